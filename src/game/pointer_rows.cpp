// Pointer handling of the menu screens: the operative bay's areas, the declared controls of the
// list, market and menu screens (the sound settings' sliders among them), and the vertical row
// lists.
#include <algorithm>

#include "game/game.h"
#include "game/market_screens_controls.h"
#include "game/rules/controls.h"
#include "game/rules/list_screens.h"
#include "game/rules/menu_screens.h"

namespace vn {

void Game::handleUiPointer(float x, float y, bool click, bool& running) {
    if (frontend.ui == UiScreen::SettingsKeyboard && frontend.bindingCaptureAction >= 0) return;
    if (handlePremiumOnlinePointer(x, y, click, running)) return;

    if (frontend.ui == UiScreen::OperativeBay) {
        const bool form = online.characterCreateOpen;
        const int entry = operativeBayEntryAt(form, x, y);
        if (entry < 0) return;
        if (entry != frontend.uiSelection) {
            frontend.uiSelection = entry;
            if (form) {
                audio.play(Sfx::uiMove, 0.4f, 0.0f, 1.0f);
                syncTextInput();
            }
        }
        if (click) activateUi(running);
        return;
    }
    // The presses on screens with declared controls walk the controls they draw: the topmost one
    // under the point.
    const bool list = isListScreen(frontend.ui);
    const bool market = hasMarketControls(frontend.ui);
    if (list || market || isMenuScreen(frontend.ui)) {
        const ControlList controls = list     ? listScreenControls()
                                     : market ? marketScreenControlsOf(*this)
                                              : menuScreenControls();
        const int index = controlAt(controls, x, y);
        if (index < 0) return;
        if (index != frontend.uiSelection) {
            frontend.uiSelection = index;
            audio.play(Sfx::uiMove, 0.4f, 0.0f, 1.0f);
        }
        if (!click) return;
        if (list) {
            pressListScreenControl();
        } else if (market) {
            pressMarketScreenControl(*this);
        } else {
            pressMenuScreenControl(running, x);  // a slider's track reads where it was pressed
            syncTextInput();
        }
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
