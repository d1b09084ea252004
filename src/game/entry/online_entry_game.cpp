// Login, the operative bay, character creation, leaving online, the entry screens' frame and
// the style locker.
#include <algorithm>
#include <array>
#include <vector>

#include "core/app_paths.h"
#include "game/entry/front_screens_game.h"
#include "game/game.h"
#include "game/room/room_visits_game.h"
#include "game/room/station_screens_game.h"
#include "game/room/station_context_game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/controls.h"
#include "game/entry/online_entry_frame_game.h"
#include "game/run/mission_context_game.h"
#include "game/entry/online_entry_rules.h"
#include "game/rules/online_entry_style.h"
#include "game/rules/online_leave.h"
#include "game/rules/safe_room_frame_rules.h"
#include "game/requests/online_status_game.h"
#include "game/rules/online_status.h"
#include "game/rules/service_error_words.h"
#include "game/rules/utf8_text.h"
#include "game/service/online_session_loss.h"
#include "game/service/online_visit_session.h"

namespace vn {

void Game::signInAnswered(std::uint64_t chain, OnlineClientAnswer answer) {
    // A sign-in the player walked away from keeps no session: the service is told to end it.
    const bool current = requestShown(waits, WaitChannel::entry, chain, frontend.ui);
    endRequest(waits, WaitChannel::entry, chain);
    if (!current) {
        if (answer.ok) sendSignOut(onlineRequests, answer.state);
        return;
    }
    takeCachedState(onlineClient, std::move(answer.state));
    if (!answer.ok) {
        setOnlineStatus("LOGIN FAILED: " + reasonInWords(onlineClient.lastError));
        return;
    }
    saveRememberedOnlineEmail();
    online.passwordInput.clear();
    online.characterIndex = 0;
    disarmOperativeDelete(online);
    if (onlineClient.characters.empty()) {
        online.characterCreateOpen = true;
        online.characterNameInput.clear();
        setOnlineStatus("CREATE YOUR FIRST OPERATIVE");
    } else {
        online.characterCreateOpen = false;
        setOnlineStatus("SELECT OPERATIVE");
    }
    setUi(UiScreen::OperativeBay);
}

void Game::pressOperativeDelete() {
    if (onlineClient.characters.empty()) {
        setOnlineStatus("NO CHARACTER TO DELETE");
        return;
    }
    // A copy: a successful delete replaces the list.
    const OnlineCharacterSummary chosen = onlineClient.characters[static_cast<std::size_t>(online.characterIndex)];
    const std::uint64_t now = nowMs();
    if (!operativeDeleteConfirms(online, chosen.id, now)) {
        armOperativeDelete(online, chosen.id, now);
        setOnlineStatus("DELETE " + chosen.name + "? PRESS DELETE AGAIN WITHIN 5 SEC");
        return;
    }
    const std::uint64_t chain = beginEntryRequest(serviceDeskOf(*this), OnlineWaitFor::deleteOperative, ControlAction::deleteOperative);
    if (chain == 0) return;
    sendOnlineRequest(
        onlineRequests, onlineClient,
        [game = onlineClient, id = chosen.id, name = chosen.name](OnlineClient& worker) {
            return askDeleteOperative(worker, game, id, name);
        },
        [this, chain](OnlineClientAnswer answer) { operativeDeleteAnswered(chain, std::move(answer)); },
        requestKindOf(OnlineWaitFor::deleteOperative));
}

void Game::operativeDeleteAnswered(std::uint64_t chain, OnlineClientAnswer answer) {
    const bool current = requestShown(waits, WaitChannel::entry, chain, frontend.ui);
    endRequest(waits, WaitChannel::entry, chain);
    // Signed out meanwhile: the list belonged to that session.
    if (answer.state.token != onlineClient.token) return;
    takeCharacterCallState(onlineClient, answer.state);
    if (!answer.ok) {
        if (current) setOnlineStatus("DELETE ERROR: " + reasonInWords(onlineClient.lastError));
        return;
    }
    disarmOperativeDelete(online);
    const int n = static_cast<int>(onlineClient.characters.size());
    online.characterIndex = n <= 1 ? 0 : clampOperativeIndex(online.characterIndex, n);
    if (!current) return;
    if (n == 0) {
        online.characterCreateOpen = true;
        online.characterNameInput.clear();
    }
    setOnlineStatus("OPERATIVE DELETED PERMANENTLY");
    setUi(UiScreen::OperativeBay);
}

void Game::createOnlineCharacterAndEnter() {
    if (utf8CharCount(online.characterNameInput) < OPERATIVE_NAME_MIN_CHARS) {
        setOnlineStatus("CHARACTER NAME MUST BE 3-28 CHARACTERS");
        return;
    }
    const std::uint64_t chain = beginEntryRequest(serviceDeskOf(*this), OnlineWaitFor::createOperative, ControlAction::createOperative);
    if (chain == 0) return;  // one call at a time
    sendOnlineRequest(
        onlineRequests, onlineClient,
        [game = onlineClient, name = online.characterNameInput](OnlineClient& worker) {
            return askCreateOperative(worker, game, name);
        },
        [this, chain](OnlineClientAnswer answer) { operativeCreateAnswered(chain, std::move(answer)); },
        requestKindOf(OnlineWaitFor::createOperative));
}

void Game::operativeCreateAnswered(std::uint64_t chain, OnlineClientAnswer answer) {
    // The form closed by Esc is left as well: the new operative then waits in the list.
    const bool current = requestShown(waits, WaitChannel::entry, chain, frontend.ui) && online.characterCreateOpen;
    endRequest(waits, WaitChannel::entry, chain);
    if (answer.state.token != onlineClient.token) return;
    takeCharacterCallState(onlineClient, answer.state);
    if (!current) return;
    if (!answer.ok) {
        // The typed name stays for another try.
        setOnlineStatus("CHARACTER ERROR: " + reasonInWords(onlineClient.lastError));
        return;
    }
    online.characterCreateOpen = false;
    online.characterNameInput.clear();
    // The bay shows the card of the operative entering the room, not the one highlighted before.
    online.characterIndex = operativeIndexOf(onlineClient.characters, onlineClient.characterId, online.characterIndex);
    enterOnlineWorld();
}

// The leave the pressed control waits for; its answer carries the chain and the session it ends.
// It goes ahead of the reads, and however the service answers it is over within the
// transfer timeout from when it goes out.
void Game::sendOnlineLeave(OnlineWaitFor what, ControlAction pressed, const OnlineLeavePlan& plan) {
    UiControl control;
    control.action = pressed;
    const OnlineRequestRecord request = onlineRequest(what, WaitChannel::leave, &control);
    // QUIT takes the leave over from LOG OUT's or LEAVE's; a second LOG OUT or LEAVE sends nothing.
    const std::uint64_t chain = what == OnlineWaitFor::quit ? takeOverChannel(waits, request, frontend.ui)
                                                            : beginChannelRequest(serviceDeskOf(*this), request);
    if (chain == 0) return;
    setOnlineStatus(onlineWaitWords(what));
    OnlineLeavePlan bounded = plan;
    bounded.budgetMs = onlineClient.transferTimeoutMs;
    sendOnlineRequest(
        onlineRequests, onlineClient,
        [state = onlineClient, bounded](OnlineClient& worker) { return askLeaveOnline(worker, state, bounded); },
        [this, chain, token = onlineClient.token, signsOut = plan.session](OnlineLeaveAnswer answer) {
            if (signsOut) {
                onlineLeaveAnswered(chain, token, std::move(answer));
            } else {
                roomLeaveAnswered(roomContextOf(*this), chain, token, std::move(answer));
            }
        },
        OnlineRequestKind::leave);
}

namespace {

// A LOG OUT the service did not answer in time: the game signs out here all the same and opens
// the sign-in screen with the words; the service keeps what it holds for the next sign-in.
void signOutUnanswered(Game& game, const std::string& words) {
    game.endOnlinePlayHere();
    game.setOnlineStatus(words);
    game.setUi(UiScreen::OnlineAccount, 0);
    game.syncTextInput();
}

}  // namespace

void Game::leaveOnline() {
    // The mission is ended as leaving it ends it; the sign-out follows its answer. Each step
    // says why it failed; signing out stops there and keeps its words.
    if (online.onlineMissionActive) {
        if (channelBusy(waits, WaitChannel::mission)) return;  // its end is already out: seen through first
        UiControl logOut;
        logOut.action = ControlAction::logOut;
        const std::uint64_t chain =
            beginChannelRequest(serviceDeskOf(*this), onlineRequest(OnlineWaitFor::signOut, WaitChannel::leave, &logOut));
        if (chain == 0) return;  // its leave is out: a second press sends nothing
        sendOnlineMissionEnd(missionContextOf(*this), "left", false, [this, chain] { missionLeftForSignOut(chain); }, OnlineRequestKind::leave);
        // Not sent (the session was refused, say): the mission is settled here and now.
        if (!channelBusy(waits, WaitChannel::mission)) missionLeftForSignOut(chain);
        return;
    }
    if (onlineClient.token.empty()) {
        endOnlinePlayHere();
        return;
    }
    OnlineLeavePlan plan;
    plan.room = online.onlineSafeRoomActive;
    plan.readBay = plan.room;
    sendOnlineLeave(OnlineWaitFor::signOut, ControlAction::logOut, plan);
}

void Game::missionLeftForSignOut(std::uint64_t chain) {
    if (!endRequest(waits, WaitChannel::leave, chain)) return;  // QUIT's leave took over
    if (online.onlineMissionActive && serviceDidNotAnswer(onlineClient.lastError)) {
        // Not answered in time: the run is given up here and the player told what went unsaved.
        const OnlineLeaveStep step = online.progressionDirty ? OnlineLeaveStep::progression : OnlineLeaveStep::mission;
        const std::string words =
            "LOGGED OUT // " + leaveUnansweredWords(step) + reasonInWords(onlineClient.lastError);
        dropUnansweredMission(missionContextOf(*this));
        signOutUnanswered(*this, words);
        return;
    }
    if (online.onlineMissionActive) return;  // kept for a retry, with the failed step's words
    leaveOnline();
}

void Game::onlineLeaveAnswered(std::uint64_t chain, const std::string& token, OnlineLeaveAnswer answer) {
    endRequest(waits, WaitChannel::leave, chain);
    // The session ended meanwhile (it expired): nothing of it is held any more.
    const bool sameSession = onlineClient.token == token;
    const OnlineLeaveOutcome outcome =
        sameSession ? answer.outcome : OnlineLeaveOutcome{OnlineLeaveStep::done, true};
    const bool quitting = quitLeaving(quitLeave);
    quitLeaveAnswered(quitLeave, outcome);
    if (!sameSession || quitLeave.stop) return;
    if (outcome.unanswered) {
        signOutUnanswered(*this, "LOGGED OUT // " + leaveUnansweredWords(outcome.refusedAt) +
                                     reasonInWords(answer.state.lastError));
        return;
    }
    if (leaveKeepsPlayer(outcome)) {
        onlineClient.lastError = answer.state.lastError;
        setOnlineStatus(leaveRefusedWords(outcome.refusedAt) + reasonInWords(onlineClient.lastError));
        if (outcome.refusedAt == OnlineLeaveStep::room) {
            // The reason may be the service's refusal as well as the link: the banner names neither.
            setBannerLine(core, "SAFE ROOM NOT LEFT", VISIT_LEAVE_FAILED_BANNER_S);
        }
        if (quitting) setUi(UiScreen::InWorld);
        return;
    }
    endOnlinePlayHere();
}

void Game::endOnlinePlayHere() {
    if (online.onlineSafeRoomActive) {
        stopOnlineSafePoller();
        online.onlineSafeRoomActive = false;
        online.remoteActors.clear();
    }
    realtime.close();
    forgetAccount(onlineClient, online);
    endSessionWaits(waits);
    leavePlaceBehind(roomContextOf(*this), Place::SignedOut);
    setOnlineStatus("LOGGED OUT");
    setUi(UiScreen::Title, 0);
    frontend.bindingCaptureAction = -1;
    audio.setFrontendMode(true);
    syncTextInput();
}

void Game::quitFromPlay(bool& running) {
    if (quitLeaving(quitLeave)) return;  // its leave is out: a second press sends nothing
    if (onlineClient.token.empty()) {
        running = false;
        return;
    }
    OnlineLeavePlan plan;
    plan.match = pvp.pvpMatchActive;
    // A mission end already out (LOG OUT's, an extraction's) is served first: not asked twice.
    plan.mission = online.onlineMissionActive && waitOn(waits, WaitChannel::mission).what != OnlineWaitFor::missionEnd;
    const Profile& profile = core.profile;
    plan.level = profile.level;
    plan.xp = profile.xp;
    plan.skillRanks = profile.skillRanks;
    plan.majorSkills = profile.majorSkills;
    // A room leave already out is served first: the queue keeps the order.
    plan.room = online.onlineSafeRoomActive && waitOn(waits, WaitChannel::leave).what != OnlineWaitFor::roomLeave;
    // However the service answers, the game ends within the transfer timeout from when the leave
    // goes out.
    beginQuitLeave(quitLeave, onlineClient.transferTimeoutMs);
    const ControlAction pressed =
        frontend.ui == UiScreen::ConfirmAbandonRun ? ControlAction::confirmLeave : ControlAction::quitGame;
    sendOnlineLeave(OnlineWaitFor::quit, pressed, plan);
}

void Game::endRefusedOnlineSession() {
    LostSessionScene s{onlineClient, realtime, online, core, combatLoadout,
                       online.onlineMissionActive || pvp.pvpMatchActive};
    s.stopPoller = [this] { stopOnlineSafePoller(); };
    s.setUi = [this](UiScreen screen) { setUi(screen); };
    s.frontendAudio = [this] { audio.setFrontendMode(true); };
    s.leavePlaceBehind = [this](Place entering) { leavePlaceBehind(roomContextOf(*this), entering); };
    if (vn::endRefusedOnlineSession(s)) endSessionWaits(waits);
}

void Game::saveRememberedOnlineEmail() {
    saveRememberedEmail(rememberedEmailPath(userDataDir()), online.emailInput, online.rememberEmail);
}

bool Game::fillOnlineEntryUiFrame(Ui3DGLFrame& frame) {
    const std::string status =
        clipOnline(onlineStatusAt(online, onlineStatusPlaceNow(frontend.ui, shownPanels())), ONLINE_STATUS_MAX);
    const bool filled = fillOnlineEntryFrame(frame, screenNumber(frontend.ui), frontend.uiSelection, onlineClient,
                                             online, status, onlineChatScopeLabel());
    markFrontPendingControls(*this, frame.controls);
    return filled;
}

// A left press on the style page walks the same list as its keys, and moves their focus onto the
// control pressed; a blank point or a page step drawn dim does nothing.
void Game::handleCharacterStylePointer(float x, float y, unsigned char button) {
    if (button != SDL_BUTTON_LEFT) return;
    const StationContext stations = stationContextOf(*this);
    const ControlList controls = keyedPanelControls(stations);
    pressPanelControl(stations, controls, controlAt(controls, x, y));
}

}  // namespace vn
