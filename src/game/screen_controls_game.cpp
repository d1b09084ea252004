// The menu screens that declare their controls, whichever family declares them (the list
// screens, the market, the front screens, the menus, the storage screens): the current screen's list for the frame,
// and a press on its selected control. Keys, pointer presses and the drawing all come here, so
// no screen is told apart from another in more than one place. The steps a press or an answer
// of the entry leaves to the game and the other families are taken here too.
#include "game/entry/front_screens_game.h"
#include "game/entry/menu_screens_game.h"
#include "game/entry/online_entry_game.h"
#include "game/game.h"
#include "game/requests/online_requests_game.h"
#include "game/room/room_context_game.h"
#include "game/room/room_visits_game.h"
#include "game/run/mission_context_game.h"
#include "game/run/run_start_game.h"
#include "game/social/online_social_game.h"
#include "game/social/list_screens_game.h"
#include "game/market/online_market_game.h"
#include "game/entry/front_screens.h"
#include "game/social/list_screens.h"
#include "game/market/market_screens.h"
#include "game/entry/menu_screens.h"
#include "game/storage/storage_screen_controls.h"
#include "game/storage/online_storage_game.h"

namespace vn {

ControlList Game::screenControls() const {
    const UiScreen screen = frontend.ui;
    if (isListScreen(screen)) return listScreenControlsOf(socialViewOf(*this));
    if (hasMarketControls(screen)) return marketScreenControlsOf(onlineClient, online, waits, frontend);
    if (isMenuScreen(screen)) return menuScreenControlsOf(entryScreensViewOf(*this));
    if (isFrontScreen(screen)) return frontScreenControlsOf(entryScreensViewOf(*this));
    if (isStorageScreen(screen)) return storageScreenControlsOf(storageStateOf(*this));
    return {};
}

void Game::pressScreenControl(bool& running, std::optional<float> pointerX) {
    const UiScreen screen = frontend.ui;
    if (isListScreen(screen)) {
        pressListScreenControl(socialContextOf(*this));
    } else if (hasMarketControls(screen)) {
        switch (pressMarketScreenControl(marketContextOf(*this))) {
            case MarketStep::none: break;
            case MarketStep::closeScreen: closeUi(); break;
            case MarketStep::stepFocusedOn: stepFocusedControl(+1); break;
        }
    } else if (isMenuScreen(screen)) {
        pressMenuScreenControl(entryContextOf(*this), running, pointerX);  // a slider's track reads where it was pressed
        actOnEntrySteps();
    } else if (isFrontScreen(screen)) {
        pressFrontScreenControl(entryContextOf(*this), running);
        actOnEntrySteps();
    } else if (isStorageScreen(screen)) {
        pressStorageScreenControl(storageContextOf(*this));
    }
    syncTextInput();  // onto a text field or off one
}

namespace {

void openListScreen(Game& g, ControlAction opener) {
    switch (opener) {
        case ControlAction::openChannels: openChannelsScreen(socialContextOf(g)); return;
        case ControlAction::openPlayers: openPlayersScreen(socialContextOf(g)); return;
        case ControlAction::openFriends: openFriendsScreen(socialContextOf(g)); return;
        case ControlAction::openParty: openPartyScreen(socialContextOf(g)); return;
        default: return;
    }
}

void actOnEntryStep(Game& g, EntryStep& step) {
    switch (step.kind) {
        case EntryStepKind::syncTextInput: g.syncTextInput(); return;
        case EntryStepKind::applyVideoSettings: g.applyVideoSettings(true); return;
        case EntryStepKind::closeUi: g.closeUi(); return;
        case EntryStepKind::forgetQuitAfterLeave: g.frontend.quitAfterLeave = false; return;
        case EntryStepKind::showScreen: g.setUi(static_cast<UiScreen>(step.argument), 0); return;
        case EntryStepKind::openOfflinePlay: {
            SessionContext session = sessionContextOf(g);
            openOfflinePlay(session);
            return;
        }
        case EntryStepKind::leaveOfflineGame: {
            SessionContext session = sessionContextOf(g);
            leaveOfflineGame(session);
            return;
        }
        case EntryStepKind::beginNewGame: g.beginNewGame(); return;
        case EntryStepKind::loadSavedGame: g.loadSavedGame(); return;
        case EntryStepKind::abandonToTitle: g.abandonToTitle(); return;
        case EntryStepKind::backToWorldUnlessLeft:
            backToWorldUnlessLeft(serviceDeskOf(g), static_cast<UiScreen>(step.argument));
            return;
        case EntryStepKind::enterOnlineWorld: g.enterOnlineWorld(); return;
        case EntryStepKind::visitSafeRoom: g.beginOnlineSafeRoomVisit(step.argument); return;
        case EntryStepKind::leaveSafeRoom: g.finishOnlineSafeRoomVisit(); return;
        case EntryStepKind::roomLeaveAnswered:
            roomLeaveAnswered(roomContextOf(g), static_cast<std::uint64_t>(step.argument), step.text,
                              std::move(step.leaveAnswer));
            return;
        case EntryStepKind::deployMission: g.beginOnlineCoopMission(&step.pressed); return;
        case EntryStepKind::endMissionForSignOut: {
            // The sign-out follows the mission's end once its answer is applied.
            const auto chain = static_cast<std::uint64_t>(step.argument);
            sendOnlineMissionEnd(
                missionContextOf(g), "left", false,
                [&g, chain] {
                    missionLeftForSignOut(entryContextOf(g), chain);
                    g.actOnEntrySteps();
                },
                OnlineRequestKind::leave);
            signOutUnlessMissionEndSent(entryContextOf(g), chain);
            return;
        }
        case EntryStepKind::dropUnansweredMission: dropUnansweredMission(missionContextOf(g)); return;
        case EntryStepKind::signOutUnanswered: signOutUnanswered(entryContextOf(g), step.text); return;
        case EntryStepKind::runPlayerCardAction:
            runPlayerCardAction(socialContextOf(g), static_cast<PlayerCardAction>(step.argument));
            return;
        case EntryStepKind::runFriendCardAction:
            runFriendCardAction(socialContextOf(g), static_cast<FriendCardAction>(step.argument));
            return;
        case EntryStepKind::cycleChatScope: g.cycleOnlineChatScope(+1); return;
        case EntryStepKind::sendChat: g.sendOnlineChat(); return;
        case EntryStepKind::openListScreen: openListScreen(g, step.pressed.action); return;
        case EntryStepKind::openBrowserUrl:
            if (!g.openBrowserUrl(step.text)) say(serviceDeskOf(g), step.words);
            return;
    }
}

}  // namespace

void Game::actOnEntrySteps() {
    while (!entrySteps.empty()) {
        std::vector<EntryStep> steps;
        steps.swap(entrySteps);
        for (EntryStep& step : steps) {
            actOnEntryStep(*this, step);
            // A step's own steps come before the next one, as when it called them itself.
            actOnEntrySteps();
        }
    }
}

void Game::applyServiceAnswers() {
    applyOnlineRequestAnswers(requestsContextOf(*this));
    actOnEntrySteps();
}

}  // namespace vn
