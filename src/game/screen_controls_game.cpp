// The shown screen's controls and a press on its selected one, through its family's row of the
// screens' table (declared_screens.h), and the one place every step a family leaves to the game
// or to another family is taken.
#include "game/entry/menu_screens_game.h"
#include "game/entry/online_entry_game.h"
#include "game/declared_screens.h"
#include "game/game.h"
#include "game/room/style_locker_requests_game.h"
#include "game/social/party_invite_card_game.h"
#include "game/storage/shop_purchases_game.h"
#include "game/requests/online_requests_game.h"
#include "game/room/room_context_game.h"
#include "game/room/room_visits_game.h"
#include "game/run/mission_context_game.h"
#include "game/run/run_start_game.h"
#include "game/social/list_screens_game.h"
#include "game/social/online_social_game.h"
#include "game/social/online_social_requests_game.h"
#include "game/social/social_context_game.h"

namespace vn {

// Finds the family of the shown screen, asks it for its controls and, on a press, carries out the
// step it hands back. Steps arrive by two routes: a press returns one directly, while others wait
// in entrySteps until they are drained. Both routes end in takeStep, which picks a member of Game
// or a call on another family's context by the step's kind. Service answers join the second route,
// as the queue is drained right after they are applied. A screen without a family has an empty
// control list, and a press on it takes no step.
ControlList Game::screenControls() const {
    const ScreenFamily* family = screenFamilyOf(frontend.ui);
    return family == nullptr ? ControlList{} : family->controls(*this);
}

void Game::pressScreenControl(bool& running, std::optional<float> pointerX) {
    // The family is looked up once, before the press, so a step that changes the screen does not
    // change which family handles this press.
    if (const ScreenFamily* family = screenFamilyOf(frontend.ui)) {
        actOnStep(family->press(*this, running, pointerX));
        // Drained after the returned step, so whatever the press or that step queued is also done
        // before the text input is synced.
        actOnEntrySteps();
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

// The number is narrowed to int once for the cases that need only that; the others get the whole
// control. An action not listed here does nothing.
void actOnOtherFamilyPress(Game& g, const UiControl& control) {
    const int argument = static_cast<int>(control.argument);
    switch (control.action) {
        case ControlAction::socialAction: runSocialOverlayButton(socialContextOf(g), control); return;
        case ControlAction::visitPartyMember: visitPartyMemberFromOverlay(socialContextOf(g), argument); return;
        case ControlAction::acceptPartyInvite: acceptPartyInviteFromOverlay(socialContextOf(g), control); return;
        case ControlAction::toggleReady: togglePartyReady(socialContextOf(g), control); return;
        case ControlAction::leaveParty: g.leaveParty(control); return;
        case ControlAction::switchChannel:
            switchChannelFor(socialContextOf(g), control, argument, "SWITCHED TO CHANNEL #" + std::to_string(argument),
                             "CHANNEL ERROR: ", false);
            return;
        case ControlAction::buyShopOffer: buyShopOffer(shopContextOf(g), argument); return;
        case ControlAction::buyCreditPackage: buyCreditPackage(shopContextOf(g), argument); return;
        default: return;
    }
}

// What step.argument means depends on the kind: a screen, a chain number, a card action or an
// index, cast without a range check, so whoever builds the step must pair the two correctly. The
// step is taken by non-const reference because some cases move from it or point into it, so one
// step is good for one run.
void takeStep(Game& g, GameStep& step) {
    switch (step.kind) {
        case GameStepKind::none: return;
        case GameStepKind::syncTextInput: g.syncTextInput(); return;
        case GameStepKind::applyVideoSettings: g.applyVideoSettings(true); return;
        case GameStepKind::closeUi: g.closeUi(); return;
        case GameStepKind::forgetQuitAfterLeave: g.frontend.quitAfterLeave = false; return;
        case GameStepKind::showScreen: g.setUi(static_cast<UiScreen>(step.argument), 0); return;
        case GameStepKind::openOfflinePlay: {
            SessionContext session = sessionContextOf(g);
            openOfflinePlay(session);
            return;
        }
        case GameStepKind::leaveOfflineGame: {
            SessionContext session = sessionContextOf(g);
            leaveOfflineGame(session);
            return;
        }
        case GameStepKind::beginNewGame: g.beginNewGame(); return;
        case GameStepKind::loadSavedGame: g.loadSavedGame(); return;
        case GameStepKind::abandonToTitle: g.abandonToTitle(); return;
        case GameStepKind::backToWorldUnlessLeft:
            backToWorldUnlessLeft(serviceDeskOf(g), static_cast<UiScreen>(step.argument));
            return;
        case GameStepKind::enterOnlineWorld: g.enterOnlineWorld(); return;
        case GameStepKind::visitSafeRoom: g.beginOnlineSafeRoomVisit(step.argument); return;
        case GameStepKind::leaveSafeRoom: g.finishOnlineSafeRoomVisit(); return;
        case GameStepKind::roomLeaveAnswered:
            // The answer is moved out, which leaves the step's leaveAnswer unusable afterwards.
            roomLeaveAnswered(roomContextOf(g), static_cast<std::uint64_t>(step.argument), step.text,
                              std::move(step.leaveAnswer));
            return;
        // The pointer leads into the step itself, so it holds only while the caller keeps that
        // step: the parameter of actOnStep or the local vector of actOnEntrySteps.
        case GameStepKind::deployMission: g.beginOnlineCoopMission(&step.pressed); return;
        case GameStepKind::endMissionForSignOut: {
            // The sign-out follows the mission's end once its answer is applied.
            const auto chain = static_cast<std::uint64_t>(step.argument);
            // The callback copies the chain number because the step is gone by the time the answer
            // is applied. It holds the game by reference, so the game must outlive the request.
            sendOnlineMissionEnd(
                missionContextOf(g), "left", false,
                [&g, chain] {
                    missionLeftForSignOut(entryContextOf(g), chain);
                    // Takes what the sign-out queued at once instead of leaving it for the next
                    // press.
                    g.actOnEntrySteps();
                },
                OnlineRequestKind::leave);
            // Reached straight after the send, not after its answer, with the same chain number
            // the callback holds.
            signOutUnlessMissionEndSent(entryContextOf(g), chain);
            return;
        }
        case GameStepKind::dropUnansweredMission: dropUnansweredMission(missionContextOf(g)); return;
        case GameStepKind::signOutUnanswered: signOutUnanswered(entryContextOf(g), step.text); return;
        case GameStepKind::runPlayerCardAction:
            runPlayerCardAction(socialContextOf(g), static_cast<PlayerCardAction>(step.argument));
            return;
        case GameStepKind::runFriendCardAction:
            runFriendCardAction(socialContextOf(g), static_cast<FriendCardAction>(step.argument));
            return;
        case GameStepKind::cycleChatScope: g.cycleOnlineChatScope(+1); return;
        case GameStepKind::sendChat: g.sendOnlineChat(); return;
        case GameStepKind::openListScreen: openListScreen(g, step.pressed.action); return;
        case GameStepKind::openBrowserUrl:
            // The step brings its own failure words, which are said only when the browser could
            // not be opened.
            if (!g.openBrowserUrl(step.text)) say(serviceDeskOf(g), step.words);
            return;
        case GameStepKind::stepFocusedOn: g.stepFocusedControl(+1); return;
        case GameStepKind::itemContextAction: g.inventoryContextAction(); return;
        case GameStepKind::openStyleLocker: openStyleLocker(roomContextOf(g), step.pressed); return;
        case GameStepKind::buySkill: g.buySkill(static_cast<int>(step.argument), step.entry); return;
        case GameStepKind::buyMajor: g.buyMajor(static_cast<int>(step.argument), step.entry); return;
        case GameStepKind::respecSkills: g.respecSkills(); return;
        case GameStepKind::pressBuilderFocus: g.pressBuilderFocus(); return;
        case GameStepKind::pressInviteControl:
            // The invite controls are built anew from the panels as they stand now, not carried
            // along in the step.
            pressPartyInviteControl(socialContextOf(g),
                                    partyInviteControlsOf(socialViewOf(g), g.panelOrder(), g.shownPanels()), step.entry);
            return;
        case GameStepKind::pressOverlayOfOtherFamily: actOnOtherFamilyPress(g, step.pressed); return;
    }
}

}  // namespace

// Taken by value, so takeStep has a copy of its own to move from. Steps queued meanwhile are not
// drained here; the caller does that, as pressScreenControl does.
void Game::actOnStep(GameStep step) { takeStep(*this, step); }

// Runs queued steps depth first: with A and B waiting, an A that queues C gives the order A, C, B.
// A step that queued itself again without end would keep this from returning.
void Game::actOnEntrySteps() {
    while (!entrySteps.empty()) {
        std::vector<GameStep> steps;
        // The queue is emptied into a local before the loop, because a step may add to entrySteps
        // while it runs, and growing the vector being walked would invalidate the loop's
        // iterators.
        steps.swap(entrySteps);
        for (GameStep& step : steps) {
            takeStep(*this, step);
            // A step's own steps come before the next one, as when it called them itself.
            actOnEntrySteps();
        }
    }
}

// Draining right after the answers means that steps queued by applying them are taken before this
// returns.
void Game::applyServiceAnswers() {
    applyOnlineRequestAnswers(requestsContextOf(*this));
    actOnEntrySteps();
}

}  // namespace vn
