// The operative's frame in the safe room: no weapons, a smoothed walk that slides along walls,
// metal footsteps, and the aim toward the pointer. Sounds are handed back as cues; the floor is
// asked through the layout. Nothing here fails.
#pragma once

#include <vector>

#include "core/settings.h"
#include "core/vec2.h"
#include "game/rules/game_state.h"
#include "game/rules/safe_room/safe_room_layout.h"
#include "game/rules/items/world_loot.h"

namespace vn {

inline constexpr float SAFE_ROOM_WALK_SPEED = 92.0f;        // world units per second
inline constexpr float SAFE_ROOM_WALK_SMOOTHING = 17.0f;    // per second
inline constexpr float SAFE_ROOM_STOP_SPEED = 0.8f;         // slower than this with no key: stand still
inline constexpr float SAFE_ROOM_STEP_INTERVAL = 0.38f;     // seconds between footsteps
inline constexpr float SAFE_ROOM_STEP_VOLUME = 0.18f;
// The deployment prompt is forgotten once the operative walks this far from the map console.
inline constexpr Vec2 DEPLOYMENT_CONSOLE{544.0f, 224.0f};
inline constexpr float DEPLOYMENT_PROMPT_RANGE = 46.0f;

// The four movement keys as held this frame.
struct SafeRoomMoveKeys {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

// Reads the bound movement keys from a keyboard state of at least 512 entries (or none).
SafeRoomMoveKeys safeRoomMoveKeys(const AppSettings& settings, const bool* keys);

struct SafeRoomWalk {
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    Vec2& camera;
    const SafeRoomLayout& layout;
    std::vector<SoundCue>& sounds;
    // An open panel (inventory, skill screen, chat line) holds the operative still.
    bool panelOpen = false;
};

// One frame: mouse is the pointer's point in world units.
void updateSafeRoom(SafeRoomWalk& walk, float dt, SafeRoomMoveKeys keys, Vec2 mouse);

}  // namespace vn
