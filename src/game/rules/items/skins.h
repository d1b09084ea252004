// Cosmetic skin ids: the display name of a reward skin and which held firearm a weapon skin
// fits. Every id has a name; an id below 1 fits nothing.
#pragma once

#include <string>

namespace vn {

std::string rewardSkinName(int id);
// weaponSlot: 0 pistol, 1 rifle, 2 shotgun (the caller clamps it).
bool weaponSkinApplies(int skinId, int weaponSlot);

}  // namespace vn
