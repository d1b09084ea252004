// The six upgradeable safe-room modules: the level of each in the profile, the price and the
// requirements of its next level, the texts the upgrade panel shows, and the local upgrade with its
// all-or-nothing save. A module index below 0 means the safe room and one above 5 the med bay;
// nothing here fails.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/profile.h"
#include "game/rules/items/economy_action.h"

namespace vn {

inline constexpr int MODULE_SAFE_ROOM = 0;
inline constexpr int MODULE_WORKBENCH = 1;
inline constexpr int MODULE_FABRICATOR = 2;
inline constexpr int MODULE_POWER_CORE = 3;
inline constexpr int MODULE_TELEPORTER = 4;
inline constexpr int MODULE_MED_BAY = 5;

// Scrap of the first, second and third extra room (the service enforces it; shown in messages).
inline constexpr std::array<int, 3> EXPANSION_COSTS{1500, 3500, 7000};
// Safe-room level the panel lists as needed for each extra room.
inline constexpr std::array<int, 3> EXPANSION_SAFE_LEVELS{2, 3, 4};

int clampModuleIndex(int module);
const char* moduleDisplayName(int module);
int moduleMaxLevel(int module);
int moduleLevel(const Profile& profile, int module);
int moduleNextCost(const Profile& profile, int module);
std::string moduleUnlockText(const Profile& profile, int module);
bool moduleRequirementsMet(const Profile& profile, int module);
std::string moduleRequirementText(const Profile& profile, int module);

// Why the module's next level cannot be bought now (at its maximum, a requirement unmet, short of
// scrap), as the upgrade reports it; nothing when it can.
std::optional<ActionReport> moduleUpgradeBlocked(const Profile& profile, int module);

// The local upgrade: banks loose scrap, checks level, requirements and scrap, then raises the
// level and saves; a failed save restores the whole profile as it was before the change.
ActionReport upgradeModule(LocalEconomy& economy, int module);

}  // namespace vn
