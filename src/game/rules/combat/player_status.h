// The operative's lingering statuses and the outpost's air supply, ticked once per frame: toxic
// and burning damage over time, and the air meter that breaches, ruptured lines and leaks drain
// and pressurised rooms refill. Every tick hurts through hurtPlayer.
#pragma once

#include "game/rules/combat/player_scene.h"

namespace vn {

inline constexpr float AIR_METER_FULL = 100.0f;

// The air drain per second at the operative's position before worn gear lowers it (negative:
// refill). Also applies the breach suction and shows the breach and leak warnings.
float airDrainRate(PlayerScene& s, float dt);

void updatePlayerStatus(PlayerScene& s, float dt);

}  // namespace vn
