// The run scene's shots, lights, pickups and world effects: the transient lists of a run turned
// into the frame's projectiles, lights, pickups and worldFx records, in the order the renderer
// draws them. Every output list is reserved once for all its candidates before anything is
// appended. Positions become tile units (world units / 32).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/online_records.h"
#include "game/rules/game_state.h"
#include "render/scene_frame.h"

namespace vn {

// Shot kinds of the frame: an operative's bullet, an enemy shot, and the lunar enemy shots
// (base plus the shot's own kind 0..3).
inline constexpr std::int32_t SHOT_KIND_OPERATIVE = 0;
inline constexpr std::int32_t SHOT_KIND_ENEMY = 1;
inline constexpr std::int32_t SHOT_KIND_LUNAR_BASE = 10;

// Remote operatives swinging a melee weapon fire no shot.
inline constexpr std::int32_t REMOTE_MELEE_SLOT = 14;
// Length of a remote operative's shot streak along its aim, world units.
inline constexpr float REMOTE_SHOT_TAIL = 470.0f;

// Flag marker kinds: the team (1 or 2), plus one of these.
inline constexpr std::int32_t FLAG_MARKER_CARRIED = 10;
inline constexpr std::int32_t FLAG_MARKER_DROPPED = 20;

// Loot cache records carry 100 + tier as their icon.
inline constexpr std::int32_t CACHE_ICON_BASE = 100;

// What the two fills read.
struct EffectsFrameSources {
    const GameplayCoreState& core;
    const MissionRuntimeState& mission;
    const OnlineRuntimeState& online;
    const PvpRuntimeState& pvp;
    const OnlinePvpState& pvpMatch;   // flag states, carriers and positions of a match
    std::int64_t activeCharacterId = 0;  // the local player's online character, 0 offline
    bool safeRoomVisit = false;          // in the online safe room: remote operatives all count as in room 0
};

// Remote operatives' shots, the player's bullets and enemy shots; then the transient lights.
void fillProjectileLightFrame(Scene3DGLFrame& frame, const EffectsFrameSources& sources);

// Pickups and loot caches; then zones, bursts, arcs, grenades, orbs, particles, impact marks,
// capture-the-flag markers and the current room's blood decals and gibs.
void fillEffectsFrame(Scene3DGLFrame& frame, const EffectsFrameSources& sources);

// One capture-the-flag marker for a team (1 or 2) from its reported state, carrier and world
// position; a carried flag rides above its carrier when the carrier is known here.
void appendFlagMarker(std::vector<WorldFx3DGL>& out, const EffectsFrameSources& sources, std::int32_t team,
                      const std::string& state, std::int64_t carrierId, float x, float z);

// The fire-burst size and alpha at a life fraction t (life / duration): growing as it fades; a
// burst past its end is full size and invisible.
struct BurstLook {
    float size = 0.0f;
    float alpha = 0.0f;
};
BurstLook burstLook(float t);

}  // namespace vn
