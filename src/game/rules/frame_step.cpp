// The frame's time step, the fire input, which part of the world runs, and the aim and camera
// of a run.
#include "game/rules/frame_step.h"

#include <algorithm>
#include <cmath>

namespace vn {

// Turns clock readings, fire-button events and the state groups into what a single frame acts on.
// noteFireEvent latches a press as events arrive and takeFireInput consumes it. chooseWorldUpdate
// returns one branch, so the order of its tests is the priority between states that hold together.
// The aim applyRunAim stores is the kind of unit vector followCamera leans toward.
float frameStep(std::uint64_t lastTicks, std::uint64_t nowTicks) {
    // Unsigned: a clock reading behind the last one wraps to a huge count, which the cap below
    // turns into a 0.033 s step, never a negative one.
    const std::uint64_t elapsed = nowTicks - lastTicks;
    return std::min(static_cast<float>(elapsed) / 1000.0f, MAX_FRAME_STEP);
}

void noteFireEvent(FireTrigger& trigger, bool heldBefore, bool fireButtonReleased) {
    if (trigger.held && !heldBefore) trigger.pressed = true;
    if (heldBefore && !trigger.held && !fireButtonReleased) trigger.pressed = false;
}

bool takeFireInput(FireTrigger& trigger) {
    const bool fire = trigger.held || trigger.pressed;
    // Cleared while held too, so letting go after a frame has read the press adds no extra shot.
    trigger.pressed = false;
    return fire;
}

namespace {

// The online world under the pause menu: it cannot be paused for the others.
WorldUpdate underPauseMenuUpdate(const MissionRuntimeState& mission, const GameplayCoreState& core,
                                 const PvpRuntimeState& pvp, const OnlineRuntimeState& online) {
    // A door or a travel fade carries no link in the world either.
    if (mission.doorPhase != 0 || mission.travelPhase != 0) return WorldUpdate::None;
    if (core.sceneMode == SceneMode::SafeRoom) {
        return online.onlineSafeRoomActive ? WorldUpdate::SafeRoomUnderMenu : WorldUpdate::None;
    }
    if (pvp.pvpMatchActive) return WorldUpdate::PvpArenaUnderMenu;
    return online.onlineMissionActive ? WorldUpdate::RunUnderMenu : WorldUpdate::None;
}

}  // namespace

WorldUpdate chooseWorldUpdate(UiScreen ui, bool underPauseMenu, const MissionRuntimeState& mission,
                              const GameplayCoreState& core, const PvpRuntimeState& pvp,
                              const OnlineRuntimeState& online, const CombatLoadoutState& combat, bool playerDowned) {
    if (ui != UiScreen::InWorld) {
        return underPauseMenu ? underPauseMenuUpdate(mission, core, pvp, online) : WorldUpdate::None;
    }
    if (mission.doorPhase != 0) return WorldUpdate::Door;
    if (mission.travelPhase != 0) return WorldUpdate::Travel;
    if (core.sceneMode == SceneMode::SafeRoom) return WorldUpdate::SafeRoom;
    if (pvp.pvpMatchActive) return WorldUpdate::PvpArena;
    // Tested after the safe room and the arena, so an open inventory or chat freezes a run but
    // neither of those.
    if (core.inventoryOpen || combat.skillScreenOpen || online.chatEntryOpen || playerDowned) {
        return WorldUpdate::RunFrozen;
    }
    return WorldUpdate::Run;
}

void applyRunAim(GameplayCoreState& core, Vec2 mouseView, Vec2 camera) {
    const Vec2 towards = mouseView + camera - core.playerPos;
    Vec2 aim = normalize(towards);
    if (length(aim) < 0.01f) aim = Vec2{1.0f, 0.0f};
    core.aimDir = aim;
    core.playerFacing = direction8(aim);
}

Vec2 followCamera(Vec2 camera, Vec2 playerPos, Vec2 aimDir, float dt) {
    // With the operative at (240, 848) aiming (1, 0), x is 240 - 320 + 32 = -48, clamped to 0, and
    // y is 668, clamped to 664.
    const Vec2 target{std::clamp(playerPos.x - 320.0f + aimDir.x * 32.0f, 0.0f, 896.0f),
                      std::clamp(playerPos.y - 180.0f + aimDir.y * 24.0f, 0.0f, 664.0f)};
    // Exponential easing: for a fixed target, two half steps land where one full step does, so the
    // frame rate does not change the camera's speed. A step of 0.033 s covers about 29% of the
    // gap.
    const float blend = 1.0f - std::exp(-10.5f * dt);
    return camera + (target - camera) * blend;
}

}  // namespace vn
