// The hazards of the lunar relay core (the outpost's last room): moonquakes with debris, vent
// sweeps along fixed lanes, hull-breach decompression, meteor strikes and, once the boss is down,
// the core collapse. Harder difficulties add hazards and shorten their timers. Damage to the
// operative goes through the player's own code, so it comes in as a callback.
#pragma once

#include <functional>

#include "game/rules/game_state.h"

namespace vn {

// A meteor hurts an operative strictly closer than this to where it lands.
inline constexpr float METEOR_BLAST_RADIUS = 58.0f;
// How far the operative's tile coordinate may be from a vent lane's line and still be swept.
inline constexpr float VENT_LANE_HALF_WIDTH = 1.15f;
// Decompression pulls away from the middle of the room.
inline constexpr Vec2 DECOMPRESSION_CENTRE{768.0f, 512.0f};

struct LunarArenaScene {
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    CombatLoadoutState& combat;
    std::function<void(int amount, Vec2 from, float knockback, DamageKind kind)> hurtPlayer;
};

// The vent lane (0..3) swept at a hazard clock and clamped difficulty: 0 and 1 are rows, 2 and 3
// columns.
int ventLane(float hazardClock, int difficulty);

void updateLunarArenaHazards(LunarArenaScene& s, float dt);

}  // namespace vn
