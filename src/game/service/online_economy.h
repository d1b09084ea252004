// The service-hosted branches of the safe-room economy. The game calls these instead of the
// local rules when the safe room it stands in is hosted by the service.
#pragma once

#include <optional>
#include <string>

#include "core/profile.h"
#include "game/rules/economy_action.h"
#include "online/online_client.h"

namespace vn {

// The upgrade in a room the service hosts: only the owner may ask, and the service decides.
// applyBaseState copies the client's base state into the profile after a good refresh.
ActionReport upgradeModuleOnline(OnlineClient& client, const Profile& profile, int module,
                                 const std::function<void()>& applyBaseState);

// The expansion button: asks the service for one more room. Returns the online status line;
// built is set when the room was bought (the caller then plays the confirmation).
struct ExpansionOutcome {
    std::string onlineStatus;
    bool built = false;
};
ExpansionOutcome expandSafeRoomOnline(OnlineClient& client, Profile& profile);

// Blueprint crafting, research and reverse engineering: the service checks levels and prices; the profile is rebuilt
// from its answer only after success.
std::optional<ActionReport> craftBlueprintOnline(OnlineClient& client, const Profile& profile, int index,
                                                 const OnlineProfileCopies& copies);
ActionReport researchOnline(OnlineClient& client, const Profile& profile, int& researchSelection,
                            const OnlineProfileCopies& copies);
ActionReport reverseEngineerOnline(OnlineClient& client, const Profile& profile, bool fromStash, int& inventorySelection,
                                   int& researchSelection, const OnlineProfileCopies& copies);

// The service crafts in a room it hosts, at the operative's own levels (profile). Nothing (no
// report, no request) for an index out of range or a row the panel draws disabled
// (recipeEnabled, lunarRecipeEnabled).
std::optional<ActionReport> craftRecipeOnline(OnlineClient& client, const Profile& profile, int index,
                                              const OnlineProfileCopies& copies);
std::optional<ActionReport> craftLunarRecipeOnline(OnlineClient& client, const Profile& profile, int index,
                                                   const OnlineProfileCopies& copies);

}  // namespace vn
