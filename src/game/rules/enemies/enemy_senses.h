// What an enemy perceives of the operative: sight (range by type, widened by the operative's
// light, narrowed by LOW PROFILE, a field of view, walls) and hearing (the loudest sound pulse in
// reach, muffled when a wall stands between).
#pragma once

#include <optional>

#include "game/rules/game_state.h"
#include "game/rules/run_records.h"
#include "game/rules/skill_index.h"

namespace vn {

// Nearer than this an enemy feels the operative even through a wall.
inline constexpr float ENEMY_TOUCH_RANGE = 1.0f;
// Nearer than this with a clear line, an enemy sees the operative whatever way it faces.
inline constexpr float ENEMY_CLOSE_SIGHT = 38.0f;
// A wall between an enemy and a sound pulse shrinks the pulse's reach by this factor.
inline constexpr float SOUND_OCCLUSION_FACTOR = 0.58f;

// The local operative as the enemies of this game see it.
WatchedOperative localOperative(const GameplayCoreState& core);

// The reach of an enemy's sight this frame: the type's range, the light bonus when the
// operative's light is on and the line is clear, and LOW PROFILE.
float enemySightRange(const World& world, const Enemy& e, const WatchedOperative& op);
// The whole sight test.
bool enemySeesOperative(const World& world, const Enemy& e, const WatchedOperative& op);
bool enemySeesPlayer(const GameplayCoreState& core, const Enemy& e);

// A pulse's reach as heard from a point: its radius, or the muffled radius when a blocking cell
// (or the edge of the grid) lies on the path.
float heardPulseRadius(const World& world, Vec2 listener, const SoundPulse& pulse);
// The position of the loudest audible pulse (fresh and near pulses win; the first wins a tie).
std::optional<Vec2> loudestHeardPulse(const GameplayCoreState& core, Vec2 listener);

}  // namespace vn
