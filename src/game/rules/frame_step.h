// The rules of one frame that need no window: its time step, which part of the world runs,
// and the aim and camera of a run.
#pragma once

#include <cstdint>

#include "core/ui_screen.h"
#include "core/vec2.h"
#include "game/rules/game_state.h"

namespace vn {

inline constexpr float MAX_FRAME_STEP = 0.033f;

// The time step of a frame: the elapsed milliseconds as seconds, capped at 0.033 s.
float frameStep(std::uint64_t lastTicks, std::uint64_t nowTicks);

// The fire button between two frames: held is what its press sets and its release clears;
// pressed keeps a press until the next frame has read it, so a click that starts and ends
// within one frame's events still fires once.
struct FireTrigger {
    bool held = false;
    bool pressed = false;
};
// After one event moved held from heldBefore to trigger.held: a new press is kept; anything but
// the button's own release that takes the trigger (a menu, a panel, a guard) drops it too.
void noteFireEvent(FireTrigger& trigger, bool heldBefore, bool fireButtonReleased);
// Whether this frame fires: held, or pressed since the last frame. Clears the press.
bool takeFireInput(FireTrigger& trigger);

// Which part of the world runs this frame. Under the pause menu an online world goes on for the
// others: the room's, the arena's or the mission's session link keeps going (and the enemies this
// game runs fight on) while the player's own operative takes no input.
enum class WorldUpdate {
    None,
    Door,
    Travel,
    SafeRoom,
    PvpArena,
    RunFrozen,
    Run,
    SafeRoomUnderMenu,
    PvpArenaUnderMenu,
    RunUnderMenu,
};
// Whether the frame's keys, mouse and fire button reach the operative: not under the pause menu.
enum class PlayerInput { taken, ignored };
// underPauseMenu: the shown screen is the pause menu or one opened from it (pauseMenuShown).
WorldUpdate chooseWorldUpdate(UiScreen ui, bool underPauseMenu, const MissionRuntimeState& mission,
                              const GameplayCoreState& core, const PvpRuntimeState& pvp,
                              const OnlineRuntimeState& online, const CombatLoadoutState& combat, bool playerDowned);

// Aim and facing from the view point under the mouse; (1, 0) when it sits on the operative.
void applyRunAim(GameplayCoreState& core, Vec2 mouseView, Vec2 camera);
// The camera's step toward the aim-led target inside the room's bounds.
Vec2 followCamera(Vec2 camera, Vec2 playerPos, Vec2 aimDir, float dt);

}  // namespace vn
