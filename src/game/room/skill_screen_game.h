// The skill tree screen: its controls for the frame, its keys and the pointer on it, and the paid
// skill reset (respec) sent to the service.
#pragma once

#include "core/ui_control.h"
#include "game/room/station_context_game.h"

namespace vn {

ControlList skillTreeControls(const StationContext& ctx);
// The keys walk the tree's controls: Up and Left move the focus back, Down, Right and Tab on, round
// past either end; Enter or the interact key presses the focused control; Esc closes the screen.
// A purchase or the respec pressed is left to the game (the step returned).
GameStep handleSkillScreenKey(const StationContext& ctx, int scancode);
void moveSkillFocus(const StationContext& ctx, int step);
// The pointer chooses whatever it lands on and takes the focus there; only an enabled control runs.
GameStep handleSkillScreenPointer(const StationContext& ctx, float x, float y);
// Enter on the focused control.
GameStep actOnSkillCursor(const StationContext& ctx);
GameStep runSkillTreeAction(const StationContext& ctx, const UiControl& control);
// The respec through the request queue.
void sendOnlineRespec(const StationContext& ctx);

}  // namespace vn
