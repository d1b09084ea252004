// Pointer handling of the menu screens: the screens' declared controls, the
// cards' areas, the vertical row lists and the volume sliders of the sound settings.
#include <algorithm>

#include "core/app_paths.h"
#include "game/front_screens_controls.h"
#include "game/game.h"
#include "game/market_screens_controls.h"
#include "game/rules/controls.h"
#include "game/rules/list_screens.h"

namespace vn {

void Game::handleUiPointer(float x, float y, bool click, bool& running) {
    if (frontend.ui == UiScreen::SettingsKeyboard && frontend.bindingCaptureAction >= 0) return;
    if (handlePremiumOnlinePointer(x, y, click, running)) return;

    // The presses on screens with declared controls walk the controls they draw: the topmost one
    // under the point.
    if (isListScreen(frontend.ui) || hasMarketControls(frontend.ui) || isFrontScreen(frontend.ui)) {
        const bool list = isListScreen(frontend.ui);
        const bool front = isFrontScreen(frontend.ui);
        const int index = controlAt(list    ? listScreenControls()
                                    : front ? frontScreenControlsOf(*this)
                                            : marketScreenControlsOf(*this),
                                    x, y);
        if (index < 0) return;
        if (index != frontend.uiSelection) {
            frontend.uiSelection = index;
            audio.play(Sfx::uiMove, 0.4f, 0.0f, 1.0f);
            syncTextInput();  // onto a text field or off one
        }
        if (!click) return;
        if (list) {
            pressListScreenControl();
        } else if (front) {
            activateUi(running);
        } else {
            pressMarketScreenControl(*this);
        }
        return;
    }
    // The cards' areas are their drawn boxes, not rows: a card's buttons have gaps between them.
    const int screen = screenNumber(frontend.ui);
    if (frontend.ui == UiScreen::PlayerCard || frontend.ui == UiScreen::FriendCard) {
        const int entry = socialCardEntryAt(screen, x, y);
        if (entry < 0) return;
        if (entry != frontend.uiSelection) {
            frontend.uiSelection = entry;
            audio.play(Sfx::uiMove, 0.4f, 0.0f, 1.0f);
        }
        if (click) activateUi(running);
        return;
    }

    const int row = uiRowAt(screen, x, y, menuCount(frontend.ui));
    if (row < 0) return;
    if (row != frontend.uiSelection) {
        frontend.uiSelection = row;
        audio.play(Sfx::uiMove, 0.4f, 0.0f, 1.0f);
        syncTextInput();
    }
    if (!click) return;

    if (frontend.ui == UiScreen::SettingsSound && row <= 3) {
        AppSettings& s = frontend.settings;
        int* volumes[4] = {&s.masterVolume, &s.musicVolume, &s.ambienceVolume, &s.sfxVolume};
        *volumes[row] = soundSliderValue(*volumes[row], x);
        applyAudioSettings();
        saveSettings(s, defaultSettingsPath());
        audio.play(Sfx::uiMove, 0.28f, 0.0f, 1.0f);
        return;
    }
    activateUi(running);
}

}  // namespace vn
