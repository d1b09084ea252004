// The operative's movement through a run room: the short combat timers, the four movement keys,
// the speed from gear, skills, room and gear sets, the velocity blend, the per-axis wall slide,
// the walk phase, footsteps with the noise enemies hear, and the looks of three gear sets; and
// the aim direction weapons use. Rules over a MovementContext of references to the game's state
// groups, so they run without a window. Nothing here fails.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/item_variants.h"
#include "core/profile.h"
#include "core/settings.h"
#include "core/sfx.h"
#include "core/vec2.h"
#include "game/rules/game_state.h"
#include "game/rules/items/gear_sets.h"
#include "game/rules/combat/player_scene.h"
#include "game/rules/skill_index.h"

namespace vn {

// Worn armour pieces of Profile::gear.
inline constexpr int GEAR_ARMOR = 0;
inline constexpr int GEAR_HELMET = 1;
inline constexpr int GEAR_RIG = 2;

inline constexpr float PLAYER_BASE_SPEED = 118.0f;
inline constexpr float PLAYER_BODY_RADIUS = 7.0f;
inline constexpr float PLAYER_GRIP = 18.0f;
inline constexpr float PLAYER_LOW_GRAVITY_GRIP = 8.0f;
inline constexpr float PLAYER_SLOW_FACTOR = 0.68f;
// Keyboard state arrays hold this many scancodes.
inline constexpr int KEY_STATE_COUNT = 512;

// Plays a sound: volume, pan (-1..1), pitch.
using MovementSound = std::function<void(Sfx, float, float, float)>;

struct MovementContext {
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    CombatLoadoutState& combat;
    const AppSettings& settings;
    float clock = 0.0f;                      // Game::clock, seconds
    MovementSound playSound;                 // empty: silent
    std::function<void(bool)> setBossMusic;  // the mixer's lunar boss mode; empty: none
};

// The lunar outpost's open-surface rooms: faster walking, looser grip.
bool lowGravityRoom(const MissionRuntimeState& mission);
// True while a held scancode of the keyboard state is set; a missing array holds nothing.
bool keyHeld(const bool* keys, Scancode code);

// Speed before the apex set and the slow: 118 x gear x skill x room factors.
float playerBaseSpeed(const Profile& profile, const VariantStats& gearStats, int hp, const MissionRuntimeState& mission);
// The apex set's overdrive: the set worn and 1 <= hp <= max(1, round(0.35 x max HP)).
bool apexOverdrive(const Profile& profile, int hp);
// Radius of a footstep's noise at a walk ratio (0..1).
float footstepNoiseRadius(const Profile& profile, const VariantStats& gearStats, float ratio);

// One frame of movement; keys is the keyboard state indexed by scancode.
void updateRuntimePlayerMovement(MovementContext& m, float dt, const bool* keys);

// The unit direction weapons fire along: the aim, else the 8-way facing, else right.
Vec2 resolvedAimDirection(const GameplayCoreState& core);

}  // namespace vn
