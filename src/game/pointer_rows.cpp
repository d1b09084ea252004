// Pointer handling of the menu screens: the operative bay's, party screen's, list dialogs' and
// cards' areas, the vertical row lists and the volume sliders of the sound settings.
#include <algorithm>

#include "core/app_paths.h"
#include "game/game.h"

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
    // The social screens' areas are their drawn boxes, not rows: the party screen and the list
    // dialogs put buttons side by side, and a card's buttons have gaps between them.
    const int screen = screenNumber(frontend.ui);
    const bool card = frontend.ui == UiScreen::PlayerCard || frontend.ui == UiScreen::FriendCard;
    if (frontend.ui == UiScreen::Party || isListDialog(screen) || card) {
        const int entry = frontend.ui == UiScreen::Party
                              ? partyScreenEntryAt(x, y, static_cast<int>(onlineClient.partyInvites.size()))
                          : card ? socialCardEntryAt(screen, x, y)
                                 : listDialogEntryAt(screen, x, y, menuCount(frontend.ui));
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
