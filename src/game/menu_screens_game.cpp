// The menu screens (continue run, settings and its pages, credits, pause, the warnings, the
// player and friend cards, the online safe-room menu): their controls for the frame, and what a press on one does. A press
// runs only an enabled control's action.
#include <algorithm>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "game/game.h"
#include "game/social/online_social_game.h"
#include "game/storage/online_storage_game.h"
#include "game/requests/service_desk_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/requests/item_screen_requests_game.h"
#include "game/market/online_market_game.h"
#include "game/rules/controls.h"
#include "game/rules/menu_screens.h"
#include "game/social/social_button_rules.h"
#include "game/rules/utf8_text.h"

namespace vn {
namespace {

constexpr int VOLUME_STEP_SIGN = +1;  // Enter on a slider raises it by one step, as Right does
constexpr std::size_t KEY_NAME_CHARS = 18;

// How this player stands with the operative the card shows; noEntry when the list lost it.
Standing playerCardStandingOf(const OnlineClient& client, int cursor) {
    if (cursor < 0 || cursor >= static_cast<int>(client.players.size())) return Standing::noEntry;
    return standingWith(client.friends, client.players[static_cast<std::size_t>(cursor)].id);
}

Standing friendCardStandingOf(const OnlineClient& client, int cursor) {
    if (cursor < 0 || cursor >= static_cast<int>(client.friends.size())) return Standing::noEntry;
    return friendStanding(client.friends[static_cast<std::size_t>(cursor)]);
}

// The safe-room menu's places, each opened once the inventory is read afresh.
void openFromSafeRoomMenu(Game& game, const UiControl& pressed) {
    switch (static_cast<UiScreen>(pressed.argument)) {
        case UiScreen::SafeRoomDropbox: openOnlineDropbox(serviceDeskOf(game), pressed); return;
        case UiScreen::AuctionHouse: openOnlineMarket(serviceDeskOf(game), pressed); return;
        case UiScreen::SecureStorage:
        case UiScreen::Workbench: openOnlineStorageScreen(serviceDeskOf(game), pressed); return;
        default: return;
    }
}

}  // namespace

ControlList Game::menuScreenControls() const {
    const UiScreen screen = frontend.ui;
    if (!isMenuScreen(screen)) return {};
    const AppSettings& s = frontend.settings;
    MenuScreensState state;
    // Only what the shown screen reads: a display's name asks SDL, a card's standing reads lists.
    std::vector<std::string> actionNames;
    std::vector<std::string> bindingNames;
    switch (screen) {
        case UiScreen::ContinueRun: state.hasSavedRun = frontend.hasActiveGame; break;
        case UiScreen::SettingsGraphics:
            state.windowMode = s.windowMode;
            state.vsync = s.vsync;
            state.localSteam = s.localSteam;
            state.monitorName = monitorName();
            state.resolutionName = resolutionName(s.resolutionIndex);
            break;
        case UiScreen::SettingsSound: state.volumes = {s.masterVolume, s.musicVolume, s.ambienceVolume, s.sfxVolume}; break;
        case UiScreen::SettingsKeyboard:
            for (int action = 0; action < KEY_ACTION_COUNT; ++action) {
                actionNames.emplace_back(actionName(static_cast<KeyAction>(action)));
                const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(bindingFor(s, static_cast<KeyAction>(action))));
                bindingNames.push_back(name == nullptr || name[0] == '\0' ? "UNBOUND" : utf8Prefix(name, KEY_NAME_CHARS));
            }
            state.keyActionNames = actionNames;
            state.keyBindingNames = bindingNames;
            break;
        case UiScreen::SettingsGameplay: state.goreLevel = s.goreLevel; break;
        case UiScreen::Pause:
            state.pauseLeaveLabel =
                pauseLeaveLabel(online.onlineSafeRoomActive, online.onlineMissionActive || pvp.pvpMatchActive);
            break;
        case UiScreen::PlayerCard: state.playerCardStanding = playerCardStandingOf(onlineClient, online.playersCursor); break;
        case UiScreen::FriendCard: state.friendCardStanding = friendCardStandingOf(onlineClient, online.friendsCursor); break;
        case UiScreen::OnlineSafeRoom:
            state.dropboxCount = static_cast<int>(onlineClient.mailbox.size());
            state.inventoryCount = static_cast<int>(onlineClient.inventory.size());
            break;
        default: break;
    }
    ControlList controls = vn::menuScreenControls(screen, state, frontend.uiSelection);
    markWaitingControls(controls, waits, screen);
    return controls;
}

void Game::pressMenuScreenControl(bool& running, std::optional<float> pointerX) {
    const ControlList controls = menuScreenControls();
    if (!pressTaken(serviceDeskOf(*this), controls, frontend.uiSelection)) return;  // drawn dim: does nothing
    runMenuScreenAction(controls[static_cast<std::size_t>(frontend.uiSelection)], running, pointerX);
}

void Game::setVolumeFromSlider(VolumeChannel channel, std::optional<float> pointerX) {
    AppSettings& s = frontend.settings;
    int* const volumes[4] = {&s.masterVolume, &s.musicVolume, &s.ambienceVolume, &s.sfxVolume};
    const auto k = static_cast<std::size_t>(channel);
    if (k >= 4) return;
    if (!pointerX) {
        stepVolume(channel, VOLUME_STEP_SIGN);
        return;
    }
    *volumes[k] = soundSliderValue(*volumes[k], *pointerX);
    applyAudioSettings();
    settingsChanged(settingsWriter, s, nowMs());
    audio.play(Sfx::uiMove, 0.28f, 0.0f, 1.0f);
}

void Game::leaveFromPauseMenu() {
    frontend.quitAfterLeave = false;
    if (online.onlineSafeRoomActive) {
        // The pause menu stays, its LEAVE working, until the service answers.
        finishOnlineSafeRoomVisit();
    } else if (core.sceneMode == SceneMode::SafeRoom) {
        abandonToTitle();
    } else {
        askBeforeLeaving(false);
    }
}

void Game::quitFromPauseMenu(bool& running) {
    // Quitting a run, a mission or a match asks first, as leaving it does.
    if (!online.onlineSafeRoomActive && core.sceneMode != SceneMode::SafeRoom) {
        askBeforeLeaving(true);
        return;
    }
    frontend.quitAfterLeave = false;
    quitFromPlay(running);
}

void Game::answerLeaveWarning(bool& running) {
    if (frontend.quitAfterLeave) {
        quitFromPlay(running);
    } else {
        abandonToTitle();
        // Never left on the warning, which would ask about the next place: a failed trip home
        // asks about a settled mission, and a second Enter would answer that.
        backToWorldUnlessLeft(UiScreen::ConfirmAbandonRun);
    }
    frontend.quitAfterLeave = false;
}

void Game::runMenuScreenAction(const UiControl& control, bool& running, std::optional<float> pointerX) {
    const int argument = static_cast<int>(control.argument);
    switch (control.action) {
        case ControlAction::close: {
            // The leave warning's NO goes back to the entry that asked (closing reads the quit), then forgets it.
            const bool warning = frontend.ui == UiScreen::ConfirmAbandonRun;
            closeUi();
            if (warning) frontend.quitAfterLeave = false;
            break;
        }
        case ControlAction::continueRun: loadSavedGame(); break;
        case ControlAction::openMenuScreen: {
            const auto screen = static_cast<UiScreen>(argument);
            setUi(screen, openingEntry(screen));
            break;
        }
        case ControlAction::stepSetting: stepSetting(static_cast<SettingField>(control.argument), +1); break;
        case ControlAction::setVolume: setVolumeFromSlider(static_cast<VolumeChannel>(control.argument), pointerX); break;
        case ControlAction::captureKey:
            frontend.bindingCaptureAction = argument;
            frontend.bindingRefusedKey = 0;
            break;
        case ControlAction::resetKeys:
            resetBindings(frontend.settings);
            settingsChanged(settingsWriter, frontend.settings, nowMs());
            break;
        case ControlAction::resumePlay: setUi(UiScreen::InWorld); break;
        case ControlAction::leavePlace: leaveFromPauseMenu(); break;
        case ControlAction::quitGame: quitFromPauseMenu(running); break;
        case ControlAction::beginNewRun: beginNewGame(); break;
        case ControlAction::confirmLeave: answerLeaveWarning(running); break;
        case ControlAction::playerCardAction: runPlayerCardAction(socialContextOf(*this), static_cast<PlayerCardAction>(argument)); break;
        case ControlAction::friendCardAction: runFriendCardAction(socialContextOf(*this), static_cast<FriendCardAction>(argument)); break;
        case ControlAction::enterOwnSafeRoom: beginOnlineSafeRoomVisit(onlineClient.characterId); break;
        case ControlAction::openSafeRoomScreen: openFromSafeRoomMenu(*this, control); break;
        default: break;
    }
}

}  // namespace vn
