// Where a firearm's muzzle and shell port sit relative to the operative, shared by firing and the
// drawing side: the model's tip depth by weapon and skin, the muzzle points of the firearms and
// the exotics, the shell ejection point and the muzzle height. Pure functions that never fail: a
// degenerate aim counts as facing right.
#pragma once

#include "core/vec2.h"

namespace vn {

// The firearm slots.
inline constexpr int WEAPON_PISTOL = 0;
inline constexpr int WEAPON_RIFLE = 1;
inline constexpr int WEAPON_SHOTGUN = 2;

// Local depth of the barrel tip in model units; a skin may lengthen the barrel.
float gameplayWeaponTipLocalZ(int weapon, int skin);
// World point of a firearm's muzzle; a negative weapon counts as the pistol.
Vec2 gameplayMuzzleFromPlayer(const Vec2& pos, const Vec2& aim, int weapon, int skin);
// World point of an exotic weapon's muzzle (0 pulse, 1 laser, others flamer).
Vec2 gameplaySpecialMuzzleFromPlayer(const Vec2& pos, const Vec2& aim, int exotic);
// World point a spent shell leaves from: behind the grip, to the weapon's right.
Vec2 gameplayEjectFromPlayer(const Vec2& pos, const Vec2& aim, int weapon);
// Height of the muzzle above the floor in model units: by firearm b (0..2), else by whether a
// (an exotic) is set.
float gameplayMuzzleHeight(int a, int b);

}  // namespace vn
