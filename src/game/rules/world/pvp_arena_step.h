// One frame of the local player in the PvP arena after the realtime exchange: timers, the
// start countdown, waiting for a respawn (and giving up on a lost one), the result display, movement, aim and camera, the
// pickups and the weapons. The fight's outcome is the server's; weapons and effects reach the
// game through callbacks.
#pragma once

#include <cstdint>
#include <functional>

#include "core/settings.h"
#include "core/sfx.h"
#include "core/vec2.h"
#include "game/rules/frame_step.h"
#include "game/rules/game_state.h"

namespace vn {

inline constexpr float PVP_MOVE_SPEED = 120.36f;
inline constexpr float PVP_MOVE_RATE = 18.0f;
inline constexpr float PVP_BODY_RADIUS = 7.0f;
inline constexpr float PVP_CAMERA_RATE = 11.0f;
inline constexpr float PVP_EMPTY_CLICK_COOLDOWN = 0.2f;
inline constexpr float PVP_SHAKE_DECAY = 5.5f;
// The session sends a respawn once, as one datagram that nothing acknowledges: when it has not
// come this long after the respawn time, it is taken as lost.
inline constexpr std::uint64_t PVP_RESPAWN_EVENT_GRACE_MS = 3000;

struct PvpArenaScene {
    GameplayCoreState& core;
    PvpRuntimeState& pvp;
    CombatLoadoutState& combat;
    const AppSettings& settings;
    bool& playerDowned;
    Vec2& camera;
    std::function<void()> fire;
    std::function<void()> reload;
    std::function<void()> firePvpExotic;
    std::function<void()> updatePickups;
    std::function<void(float)> updateBullets;
    std::function<void(float)> updateEffects;   // effects and transient lights
    std::function<void()> finishMatch;          // a finished match returns by itself
    std::function<void(Sfx, float)> playSound;  // empty: silent
    // The eliminated player's respawn event is overdue: the caller asks again or respawns the
    // player, and must end the wait either way, or it is called again the next frame.
    std::function<void()> respawnOverdue;
    // Ignored under the pause menu: the operative stands where it is, keeps its aim and fires nothing,
    // while its rounds in flight, its reload and the match's clocks go on.
    PlayerInput input = PlayerInput::taken;
};

// True while an eliminated player waits past the respawn time and its grace.
bool pvpRespawnOverdue(const PvpRuntimeState& pvp, bool playerDowned, std::uint64_t nowMs);

// Every callback may be empty. keys is indexed by scancode (may be null); mouse is in the
// 640 x 360 canvas.
void stepPvpArena(PvpArenaScene& s, float dt, const bool* keys, Vec2 mouse, bool fireHeld, std::uint64_t nowMs);

// The weapons part of the step: fire, the reload key's press (core.reloadPressed, taken here) and
// the reload clock.
void stepPvpArenaWeapons(PvpArenaScene& s, float dt, bool fireHeld);

}  // namespace vn
