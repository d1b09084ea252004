// The menu screens that declare their controls as a list, by family (the front screens and the
// menus: the entry's; the list screens: the social family's; the market and the dropbox; secure
// storage and the workbench): each family's screens, its control list, a press on its focused
// control and its frame fill, declared once in one table that the keys, the pointer, the press and
// the drawing all read. The other screens still take their rows.
#pragma once

#include <optional>

#include "core/ui_control.h"
#include "core/ui_screen.h"
#include "game/requests/game_steps_game.h"

namespace vn {

struct Game;
struct Ui3DGLFrame;

struct ScreenFamily {
    bool (*owns)(UiScreen screen);
    ControlList (*controls)(const Game& game);
    // A press on the focused control; pointerX, where a pointer pressed it (a slider's track
    // reads it). What it leaves to the game comes back as the step.
    GameStep (*press)(Game& game, bool& running, std::optional<float> pointerX);
    // The screen's interface frame, its controls among them.
    void (*fill)(Game& game, Ui3DGLFrame& frame);
    // Left (-1) or Right (+1) on a focused stepper that takes it; none for a family without
    // steppers (a setting's and a volume's steps are the entry's own controls' actions).
    GameStep (*stepStepper)(Game& game, int delta);
};

// The family whose screen this is; none for a screen that declares no controls (the world).
const ScreenFamily* screenFamilyOf(UiScreen screen);
bool screenDeclaresControls(UiScreen screen);

}  // namespace vn
