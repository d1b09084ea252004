// The interface screen state machine: switching screens, keyboard navigation, activation of
// the front-end and hub entries, and left/right adjustment of settings and market fields.
#include <algorithm>
#include <functional>

#include "core/app_paths.h"
#include "core/social_screen_layout.h"
#include "game/requests/service_desk_game.h"
#include "game/entry/front_screens_game.h"
#include "game/entry/menu_screens_game.h"
#include "game/entry/online_entry_game.h"
#include "game/game.h"
#include "game/requests/online_requests_game.h"
#include "game/requests/key_names_game.h"
#include "game/market/online_market_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/rules/screens/controls.h"
#include "game/declared_screens.h"
#include "game/rules/screens/display_rules.h"
#include "game/social/list_screens.h"
#include "game/market/market_screens.h"
#include "game/entry/menu_screens.h"
#include "game/rules/items/online_market_rules.h"
#include "game/rules/service_error_words.h"
#include "game/rules/online/social_button_rules.h"
#include "game/service/online_list_sizes.h"
#include "game/rules/online/online_status.h"

namespace vn {
namespace {

constexpr int value(UiScreen screen) { return static_cast<int>(screen); }
UiScreen screenOf(int screen) { return static_cast<UiScreen>(screen); }

}  // namespace

void Game::syncTextInput() {
    const bool focused = textFieldHasFocus();
    if (renderer3d.active) {
        renderer3d.setTextInputEnabled(focused);
        if (window != nullptr) SDL_StopTextInput(window);
    } else {
        renderer3d.setTextInputEnabled(false);
        if (window != nullptr) {
            if (focused) {
                SDL_StartTextInput(window);
            } else {
                SDL_StopTextInput(window);
            }
        }
    }
}

int Game::menuCount(UiScreen screen) const {
    // A screen that declares its controls has them as its entries: the keys walk the same list
    // the presses do.
    if (screenDeclaresControls(screen) && screen == frontend.ui) return static_cast<int>(screenControls().size());
    return vn::menuCount(value(screen), online, onlineListSizesOf(onlineClient));
}

void Game::setUi(UiScreen screen, int selection) {
    noteScreenOpened(frontend.screenOpenedFrom, frontend.ui, screen);
    // Every way onto a paged screen, after a claim, a cancel or a sale too, passes here.
    const int sellable = screen == UiScreen::MarketSell ? static_cast<int>(onlineMarketSellIndices().size()) : 0;
    keepPageWithinList(screenNumber(screen), online, onlineListSizesOf(onlineClient), sellable);
    frontend.ui = screen;
    frontend.uiSelection = std::clamp(selection, 0, std::max(menuCount(screen) - 1, 0));
    frontend.bindingCaptureAction = -1;
    audio.setFrontendMode(screen != UiScreen::Pause && screen != UiScreen::InWorld);
    syncTextInput();
}

void Game::moveUi(int delta) {
    const int count = menuCount(frontend.ui);
    if (count <= 0) return;
    const int next = menuEntryAfterStep(frontend.ui, frontend.uiSelection, delta, count);
    if (next != frontend.uiSelection) {
        frontend.uiSelection = next;
        audio.play(Sfx::uiMove, 0.46f, 0.0f, 1.0f);
    }
    syncTextInput();
}

BackStep Game::closingStep() const {
    const int screen = screenNumber(frontend.ui);
    BackStep step = backStepFor(screen, screenNumber(noteOf(frontend.screenOpenedFrom, screen)),
                                online.characterCreateOpen, !onlineClient.characters.empty());
    // The warning asked by the pause menu's QUIT goes back to QUIT, not to the leave entry.
    if (frontend.ui == UiScreen::ConfirmAbandonRun && frontend.quitAfterLeave) step.selection = PAUSE_QUIT_ENTRY;
    return step;
}

void Game::backUi(bool& running) {
    // Once a room or a mission is asked for, the entry, visit or mission is seen through: the
    // service already holds a place. So is leaving online play.
    if (!waitsLeavable(waits)) return;
    audio.play(Sfx::uiBack, 0.5f, 0.0f, 1.0f);
    const BackStep step = closingStep();
    switch (step.action) {
        case BackAction::Quit: running = false; return;
        case BackAction::CloseCreateForm:
            online.characterCreateOpen = false;
            online.characterNameInput.clear();
            vn::setOnlineStatus(online, "CREATE CANCELLED");
            break;
        case BackAction::Logout: signOutOnline(serviceDeskOf(*this), runDiscardsOut); break;
        case BackAction::None: break;
    }
    if (step.changesScreen) setUi(screenOf(step.screen), step.selection);
}

void Game::closeUi() {
    const BackStep step = closingStep();
    if (step.changesScreen) setUi(screenOf(step.screen), step.selection);
}

void Game::leaveScreenStack() {
    const BackStep step = leaveStackStep(frontend.screenOpenedFrom, screenNumber(frontend.ui));
    setUi(screenOf(step.screen), step.selection);
}

void Game::activateUi(bool& running) {
    if (screenDeclaresControls(frontend.ui)) {
        pressScreenControl(running);
        return;
    }
    syncTextInput();
}

void Game::stepFocusedControl(int delta) {
    if (delta == 0 || !screenDeclaresControls(frontend.ui)) return;
    const ControlList controls = screenControls();
    const int at = frontend.uiSelection;
    if (at < 0 || at >= static_cast<int>(controls.size())) return;
    const UiControl& focused = controls[static_cast<std::size_t>(at)];
    const bool takes = controlTakesPress(controls, at);
    switch (focused.action) {
        case ControlAction::stepSetting:
            if (takes) stepSetting(entryContextOf(*this), static_cast<SettingField>(focused.argument), delta);
            actOnEntrySteps();
            return;
        case ControlAction::setVolume:
            if (takes) stepVolume(entryContextOf(*this), static_cast<VolumeChannel>(focused.argument), delta);
            actOnEntrySteps();
            return;
        case ControlAction::cycleChatScope:
            if (!takes) return;
            audio.play(Sfx::uiMove, 0.34f, 0.0f, 1.05f);
            cycleOnlineChatScope(delta);
            return;
        default: break;
    }
    const ScreenFamily* family = screenFamilyOf(frontend.ui);
    if (focused.kind == ControlKind::stepper && family->stepStepper != nullptr) {
        if (!takes) {  // its read waits for another request: said, with no sound
            sayPressRefusal(serviceDeskOf(*this), controls, at);
            return;
        }
        audio.play(Sfx::uiMove, 0.34f, 0.0f, 1.05f);
        actOnStep(family->stepStepper(*this, delta));
        return;
    }
    // Any other control: Left and Right go to the control beside it, as the row is drawn.
    const int beside = controlBesideInRow(controls, at, delta);
    if (beside < 0) return;
    frontend.uiSelection = beside;
    audio.play(Sfx::uiMove, 0.46f, 0.0f, 1.0f);
    syncTextInput();
}

std::string Game::keyName(KeyAction action) const { return vn::keyName(frontend.settings, action); }

}  // namespace vn
