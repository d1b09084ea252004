// Pointer handling of the menu screens: the declared controls of the screens that declare them
// (the sound settings' sliders among them), and the vertical row lists of the others.
#include <algorithm>

#include "game/game.h"
#include "game/rules/controls.h"
#include "game/rules/declared_screens.h"

namespace vn {

void Game::handleUiPointer(float x, float y, bool click, bool& running) {
    if (frontend.ui == UiScreen::SettingsKeyboard && frontend.bindingCaptureAction >= 0) return;
    if (handlePremiumOnlinePointer(x, y, click, running)) return;

    // The presses on screens with declared controls walk the controls they draw: the topmost one
    // under the point.
    if (screenDeclaresControls(frontend.ui)) {
        const int index = controlAt(screenControls(), x, y);
        if (index < 0) return;
        if (index != frontend.uiSelection) {
            frontend.uiSelection = index;
            audio.play(Sfx::uiMove, 0.4f, 0.0f, 1.0f);
            syncTextInput();  // onto a text field or off one
        }
        if (click) pressScreenControl(running, x);
        return;
    }

    const int screen = screenNumber(frontend.ui);
    const int row = uiRowAt(screen, x, y, menuCount(frontend.ui));
    if (row < 0) return;
    if (row != frontend.uiSelection) {
        frontend.uiSelection = row;
        audio.play(Sfx::uiMove, 0.4f, 0.0f, 1.0f);
        syncTextInput();
    }
    if (click) activateUi(running);
}

}  // namespace vn
