// The service-hosted branches of the safe-room economy. The game calls these instead of the
// local rules when the safe room it stands in is hosted by the service. Each action is asked on
// the request queue's worker (ask...) and reported on the frame thread once the state its requests
// read is in the game's client (...Report); what is refused before asking sends nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/profile.h"
#include "game/rules/items/economy_action.h"
#include "online/online_client.h"

namespace vn {

// What a station's requests came to, as the worker asked them.
struct StationAsked {
    bool ok = false;         // the upgrade, expansion, fabrication or research went through
    bool refreshed = false;  // the module upgrade's read of the room's levels went through too
    std::int32_t balance = 0;  // the scrap its own answer left, before any read after it
    std::int32_t gained = 0;   // the scrap a salvage gained
};

// The upgrade in a room the service hosts: only the owner may ask (a refusal otherwise), and the
// service decides. The worker upgrades, then reads the room's levels and the operatives.
std::optional<ActionReport> moduleUpgradeRefusal(const OnlineClient& client);
StationAsked askModuleUpgrade(OnlineClient& worker, int module);
// before is the module's level as the upgrade was sent; the client's base state is copied into
// the profile after a good read.
ActionReport moduleUpgradeReport(const StationAsked& asked, const OnlineClient& client, Profile& profile, int module,
                                 int before);

// The expansion button: asks the service for one more room. Returns the online status line;
// built is set when the room was bought (the caller then plays the confirmation).
struct ExpansionOutcome {
    std::string onlineStatus;
    bool built = false;
};
// At the top nothing is asked.
std::optional<ExpansionOutcome> expansionRefusal(const OnlineClient& client);
// Buys the room, then reads the room's levels and layout.
StationAsked askRoomExpansion(OnlineClient& worker);
// built is how many extra rooms there were as it was sent.
ExpansionOutcome roomExpansionReport(const StationAsked& asked, const OnlineClient& client, Profile& profile, int built);

// Blueprint crafting, research and reverse engineering: the service checks levels and prices; the
// profile is rebuilt from its answer only after success. Nothing (no request) for a blueprint
// index out of range.
struct BlueprintCraft {
    std::int32_t type = 0;
    std::int32_t rarity = 0;
    std::uint64_t family = 0;
};
std::optional<BlueprintCraft> blueprintCraftOf(const Profile& profile, int index);
StationAsked askBlueprintCraft(OnlineClient& worker, const BlueprintCraft& craft);
ActionReport blueprintCraftReport(const StationAsked& asked, const OnlineClient& client, const OnlineProfileCopies& copies);

// An experiment, then the inventory read again.
StationAsked askResearch(OnlineClient& worker);
ActionReport researchReport(const StationAsked& asked, const OnlineClient& client, const Profile& profile,
                            int& researchSelection, const OnlineProfileCopies& copies);

// The item to analyze: an enemy blueprint is archived, anything else reverse engineered. A
// refusal, without asking, when no item with a service id is chosen.
struct ReverseEngineering {
    std::string uuid;
    bool encrypted = false;
};
std::optional<ActionReport> reverseEngineerRefusal(const Profile& profile, bool fromStash, int inventorySelection);
ReverseEngineering reverseEngineeringOf(const Profile& profile, bool fromStash, int inventorySelection);
StationAsked askReverseEngineer(OnlineClient& worker, const ReverseEngineering& item);
ActionReport reverseEngineerReport(const StationAsked& asked, const ReverseEngineering& item,
                                   const OnlineClient& client, const Profile& profile, int& inventorySelection,
                                   int& researchSelection, const OnlineProfileCopies& copies);

// The service crafts in a room it hosts, at the operative's own levels (profile). Not asked
// (false) for an index out of range or a row the panel draws disabled (recipeEnabled,
// lunarRecipeEnabled).
bool recipeAskable(const Profile& profile, int index, bool lunar);
StationAsked askRecipeCraft(OnlineClient& worker, int index, bool lunar);
ActionReport recipeCraftReport(const StationAsked& asked, const OnlineClient& client, int index, bool lunar,
                               const OnlineProfileCopies& copies);

}  // namespace vn
