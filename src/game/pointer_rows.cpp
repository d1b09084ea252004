// Pointer handling of the menu screens that declare their controls (the sound settings' sliders
// among them); the storage, workbench and market screens take presses on boxes of their own.
#include "game/game.h"
#include "game/rules/screens/controls.h"
#include "game/declared_screens.h"

namespace vn {

void Game::handleUiPointer(float x, float y, bool click, bool& running) {
    if (frontend.ui == UiScreen::SettingsKeyboard && frontend.bindingCaptureAction >= 0) return;
    if (handlePremiumOnlinePointer(x, y, click, running)) return;

    // The presses on screens with declared controls walk the controls they draw: the topmost one
    // under the point.
    if (!screenDeclaresControls(frontend.ui)) return;
    const int index = controlAt(screenControls(), x, y);
    if (index < 0) return;
    if (index != frontend.uiSelection) {
        frontend.uiSelection = index;
        audio.play(Sfx::uiMove, 0.4f, 0.0f, 1.0f);
        syncTextInput();  // onto a text field or off one
    }
    if (click) pressScreenControl(running, x);
}

}  // namespace vn
