// The safe-room frame of the operative: walk, slide, footsteps and aim.
#include "game/rules/safe_room/safe_room_walk.h"

#include <array>
#include <cmath>

namespace vn {
namespace {

constexpr std::array<Sfx, 4> STEPS{Sfx::footstepMetal1, Sfx::footstepMetal2, Sfx::footstepMetal3,
                                   Sfx::footstepMetal4};
constexpr float FULL_STRIDE_RATE = 11.5f;   // walk phase per second above full speed
constexpr float STRIDE_RATE_BASE = 6.5f;    // walk phase per second at a standstill's edge
constexpr float STRIDE_RATE_SCALE = 5.0f;   // extra walk phase per second per unit of speed ratio
constexpr float ANIMATED_RATIO = 0.04f;     // slower than this the operative stands
constexpr float AUDIBLE_RATIO = 0.25f;      // slower than this the steps are silent
constexpr float NO_DIRECTION = 0.01f;

bool held(const bool* keys, Scancode code) {
    return keys != nullptr && code >= scancode::firstValid && code <= scancode::lastValid && keys[code];
}

void walkAndSlide(SafeRoomWalk& w, float dt) {
    GameplayCoreState& core = w.core;
    // One axis at a time, each tested where the operative would end up, so a corner never
    // lets the body finish inside a blocked spot.
    const float nx = core.playerPos.x + core.playerVel.x * dt;
    if (safeRoomCanStand(w.layout, {nx, core.playerPos.y})) {
        core.playerPos.x = nx;
    } else {
        core.playerVel.x = 0.0f;
    }
    const float ny = core.playerPos.y + core.playerVel.y * dt;
    if (safeRoomCanStand(w.layout, {core.playerPos.x, ny})) {
        core.playerPos.y = ny;
    } else {
        core.playerVel.y = 0.0f;
    }
}

void animateAndStep(SafeRoomWalk& w, float dt) {
    GameplayCoreState& core = w.core;
    const float ratio = length(core.playerVel) / SAFE_ROOM_WALK_SPEED;
    bool stepDue = false;
    core.footstepTimer -= dt;
    if (ratio > 1.0f) {
        core.walkPhase += FULL_STRIDE_RATE * dt;
        stepDue = core.footstepTimer <= 0.0f;
    } else if (ratio > ANIMATED_RATIO) {
        core.walkPhase += (STRIDE_RATE_SCALE * ratio + STRIDE_RATE_BASE) * dt;
        stepDue = ratio > AUDIBLE_RATIO && core.footstepTimer <= 0.0f;
    }
    if (!stepDue) return;
    w.sounds.push_back(SoundCue{STEPS[core.footstepIndex % STEPS.size()], SAFE_ROOM_STEP_VOLUME, 1.0f});
    ++core.footstepIndex;
    core.footstepTimer = SAFE_ROOM_STEP_INTERVAL;
}

}  // namespace

SafeRoomMoveKeys safeRoomMoveKeys(const AppSettings& settings, const bool* keys) {
    return SafeRoomMoveKeys{held(keys, bindingFor(settings, KeyAction::moveUp)),
                            held(keys, bindingFor(settings, KeyAction::moveDown)),
                            held(keys, bindingFor(settings, KeyAction::moveLeft)),
                            held(keys, bindingFor(settings, KeyAction::moveRight))};
}

void updateSafeRoom(SafeRoomWalk& w, float dt, SafeRoomMoveKeys keys, Vec2 mouse) {
    GameplayCoreState& core = w.core;
    w.camera = {0.0f, 0.0f};
    core.fireCooldown = 0.0f;
    core.attackAnim = 0.0f;
    if (w.panelOpen) {
        core.playerVel = {0.0f, 0.0f};
        return;
    }

    const Vec2 wish{(keys.right ? 1.0f : 0.0f) - (keys.left ? 1.0f : 0.0f),
                    (keys.down ? 1.0f : 0.0f) - (keys.up ? 1.0f : 0.0f)};
    const Vec2 dir = normalize(wish);
    const float blend = 1.0f - std::exp(-SAFE_ROOM_WALK_SMOOTHING * dt);
    core.playerVel += (dir * SAFE_ROOM_WALK_SPEED - core.playerVel) * blend;
    if (length(dir) < NO_DIRECTION && length(core.playerVel) < SAFE_ROOM_STOP_SPEED) core.playerVel = {0.0f, 0.0f};

    walkAndSlide(w, dt);
    animateAndStep(w, dt);

    const Vec2 toMouse = mouse - core.playerPos;
    core.aimDir = length(toMouse) < NO_DIRECTION ? Vec2{1.0f, 0.0f} : normalize(toMouse);
    core.playerFacing = direction8(core.aimDir);

    if (length(core.playerPos - DEPLOYMENT_CONSOLE) > DEPLOYMENT_PROMPT_RANGE) w.mission.interactPrompted = false;
}

}  // namespace vn
