// The service-hosted economy actions run as the game runs them, refused before asking, asked,
// then reported, all on one client: the worker's client and the game's are the same here.
#pragma once

#include <optional>

#include "game/rules/safe_room/base_modules.h"
#include "game/service/online_economy.h"

namespace vn::test {

// Joins the separate steps of an economy action into one blocking call for tests: a local check
// that can end it before anything is sent, the request to the service, and the report that turns
// the answer into an ActionReport or ExpansionOutcome. Values the report compares with are read
// before the request. Where a function returns an optional, an empty one means there was nothing
// to ask and no request went out.
inline ActionReport upgradeModuleOnline(OnlineClient& client, Profile& profile, int module) {
    if (const auto refusal = moduleUpgradeRefusal(client)) return *refusal;
    // The clamped index serves this lookup alone; the request and the report get module as the
    // caller gave it.
    const int before = moduleLevel(profile, clampModuleIndex(module));
    const StationAsked asked = askModuleUpgrade(client, module);
    return moduleUpgradeReport(asked, client, profile, module, before);
}

inline ExpansionOutcome expandSafeRoomOnline(OnlineClient& client, Profile& profile) {
    if (const auto refusal = expansionRefusal(client)) return *refusal;
    // Copied before the request, which gets the client by mutable reference and may change the
    // level; the report needs the old one.
    const int built = client.expansionLevel;
    const StationAsked asked = askRoomExpansion(client);
    return roomExpansionReport(asked, client, profile, built);
}

inline std::optional<ActionReport> craftBlueprintOnline(OnlineClient& client, const Profile& profile, int index,
                                                        const OnlineProfileCopies& copies) {
    const std::optional<BlueprintCraft> craft = blueprintCraftOf(profile, index);
    if (!craft) return std::nullopt;
    // The request is an argument of the report, so it has finished before the report's body runs.
    return blueprintCraftReport(askBlueprintCraft(client, *craft), client, copies);
}

inline ActionReport researchOnline(OnlineClient& client, const Profile& profile, int& researchSelection,
                                   const OnlineProfileCopies& copies) {
    // No local refusal comes first here, unlike the upgrade and expansion above: the request goes
    // out on each call.
    return researchReport(askResearch(client), client, profile, researchSelection, copies);
}

inline ActionReport reverseEngineerOnline(OnlineClient& client, const Profile& profile, bool fromStash,
                                          int& inventorySelection, int& researchSelection,
                                          const OnlineProfileCopies& copies) {
    if (const auto refusal = reverseEngineerRefusal(profile, fromStash, inventorySelection)) return *refusal;
    // Taken once and handed to both request and report, because the report holds the selection by
    // reference and may move it.
    const ReverseEngineering item = reverseEngineeringOf(profile, fromStash, inventorySelection);
    return reverseEngineerReport(askReverseEngineer(client, item), item, client, profile, inventorySelection,
                                 researchSelection, copies);
}

inline std::optional<ActionReport> craftRecipeOnline(OnlineClient& client, const Profile& profile, int index,
                                                     const OnlineProfileCopies& copies) {
    // The flag must be the same in the check, the request and the report, or an index checked
    // against one recipe list would be used on the other; false here, true in the lunar variant.
    if (!recipeAskable(profile, index, false)) return std::nullopt;
    return recipeCraftReport(askRecipeCraft(client, index, false), client, index, false, copies);
}

inline std::optional<ActionReport> craftLunarRecipeOnline(OnlineClient& client, const Profile& profile, int index,
                                                          const OnlineProfileCopies& copies) {
    if (!recipeAskable(profile, index, true)) return std::nullopt;
    return recipeCraftReport(askRecipeCraft(client, index, true), client, index, true, copies);
}

}  // namespace vn::test
