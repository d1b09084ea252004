// Login, the operative bay, character creation, leaving online, the entry screens' frame and
// the style locker.
#include <algorithm>
#include <array>
#include <vector>

#include "core/app_paths.h"
#include "game/entry/front_screens_game.h"
#include "game/entry/online_entry_game.h"
#include "game/game.h"
#include "game/room/room_visits_game.h"
#include "game/room/station_screens_game.h"
#include "game/room/station_context_game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/screens/controls.h"
#include "game/entry/online_entry_frame_game.h"
#include "game/entry/online_entry_rules.h"
#include "game/rules/safe_room/online_entry_style.h"
#include "game/rules/online/online_leave.h"
#include "game/rules/safe_room/safe_room_frame_rules.h"
#include "game/requests/online_status_game.h"
#include "game/rules/online/online_status.h"
#include "game/rules/service_error_words.h"
#include "game/rules/screens/utf8_text.h"
#include "game/service/online_poller.h"
#include "game/service/online_session_loss.h"
#include "game/service/online_visit_session.h"

namespace vn {

namespace {

constexpr float STYLE_SFX_VOLUME = 0.4f;
constexpr float STYLE_LINE_SECONDS = 1.3f;  // a refusal's line

// What the place left leaves behind (the place rule); the text input then follows the field in focus.
void leavePlaceBehind(const EntryContext& ctx, Place entering) {
    PlaceState state{ctx.core,       ctx.combatLoadout, ctx.drag,        ctx.desk.online,
                     ctx.safeRoomUi, ctx.pvp,           ctx.playerDowned};
    vn::leavePlaceBehind(state, entering);
    ctx.steps.push_back({.kind = GameStepKind::syncTextInput});
}

}  // namespace

void signInAnswered(const EntryContext& ctx, std::uint64_t chain, OnlineClientAnswer answer) {
    const ServiceDesk& desk = ctx.desk;
    OnlineRuntimeState& online = desk.online;
    // A sign-in the player walked away from keeps no session: the service is told to end it.
    const bool current = requestShown(desk.waits, WaitChannel::entry, chain, desk.frontend.ui);
    endRequest(desk.waits, WaitChannel::entry, chain);
    if (!current) {
        if (answer.ok) sendSignOut(desk.queue, answer.state);
        return;
    }
    takeCachedState(desk.client, std::move(answer.state));
    if (!answer.ok) {
        say(desk, "LOGIN FAILED: " + reasonInWords(desk.client.lastError));
        return;
    }
    saveRememberedOnlineEmail(online);
    online.passwordInput.clear();
    online.characterIndex = 0;
    disarmOperativeDelete(online);
    if (desk.client.characters.empty()) {
        online.characterCreateOpen = true;
        online.characterNameInput.clear();
        say(desk, "CREATE YOUR FIRST OPERATIVE");
    } else {
        online.characterCreateOpen = false;
        say(desk, "SELECT OPERATIVE");
    }
    desk.showScreen(UiScreen::OperativeBay, 0);
}

void pressOperativeDelete(const EntryContext& ctx) {
    const ServiceDesk& desk = ctx.desk;
    OnlineClient& onlineClient = desk.client;
    OnlineRuntimeState& online = desk.online;
    if (onlineClient.characters.empty()) {
        say(desk, "NO CHARACTER TO DELETE");
        return;
    }
    // A copy: a successful delete replaces the list.
    const OnlineCharacterSummary chosen = onlineClient.characters[static_cast<std::size_t>(online.characterIndex)];
    const std::uint64_t now = ctx.nowMs;
    if (!operativeDeleteConfirms(online, chosen.id, now)) {
        armOperativeDelete(online, chosen.id, now);
        say(desk, "DELETE " + chosen.name + "? PRESS DELETE AGAIN WITHIN 5 SEC");
        return;
    }
    const std::uint64_t chain = beginEntryRequest(desk, OnlineWaitFor::deleteOperative, ControlAction::deleteOperative);
    if (chain == 0) return;
    sendOnlineRequest(
        desk.queue, onlineClient,
        [game = onlineClient, id = chosen.id, name = chosen.name](OnlineClient& worker) {
            return askDeleteOperative(worker, game, id, name);
        },
        [ctx, chain](OnlineClientAnswer answer) { operativeDeleteAnswered(ctx, chain, std::move(answer)); },
        requestKindOf(OnlineWaitFor::deleteOperative));
}

void operativeDeleteAnswered(const EntryContext& ctx, std::uint64_t chain, OnlineClientAnswer answer) {
    const ServiceDesk& desk = ctx.desk;
    OnlineClient& onlineClient = desk.client;
    OnlineRuntimeState& online = desk.online;
    const bool current = requestShown(desk.waits, WaitChannel::entry, chain, desk.frontend.ui);
    endRequest(desk.waits, WaitChannel::entry, chain);
    // Signed out meanwhile: the list belonged to that session.
    if (answer.state.token != onlineClient.token) return;
    takeCharacterCallState(onlineClient, answer.state);
    if (!answer.ok) {
        if (current) say(desk, "DELETE ERROR: " + reasonInWords(onlineClient.lastError));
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
    say(desk, "OPERATIVE DELETED PERMANENTLY");
    desk.showScreen(UiScreen::OperativeBay, 0);
}

void Game::createOnlineCharacterAndEnter() {
    vn::createOnlineCharacterAndEnter(entryContextOf(*this));
    actOnEntrySteps();
}

void createOnlineCharacterAndEnter(const EntryContext& ctx) {
    const ServiceDesk& desk = ctx.desk;
    OnlineRuntimeState& online = desk.online;
    if (utf8CharCount(online.characterNameInput) < OPERATIVE_NAME_MIN_CHARS) {
        say(desk, "CHARACTER NAME MUST BE 3-28 CHARACTERS");
        return;
    }
    const std::uint64_t chain = beginEntryRequest(desk, OnlineWaitFor::createOperative, ControlAction::createOperative);
    if (chain == 0) return;  // one call at a time
    sendOnlineRequest(
        desk.queue, desk.client,
        [game = desk.client, name = online.characterNameInput](OnlineClient& worker) {
            return askCreateOperative(worker, game, name);
        },
        [ctx, chain](OnlineClientAnswer answer) { operativeCreateAnswered(ctx, chain, std::move(answer)); },
        requestKindOf(OnlineWaitFor::createOperative));
}

void operativeCreateAnswered(const EntryContext& ctx, std::uint64_t chain, OnlineClientAnswer answer) {
    const ServiceDesk& desk = ctx.desk;
    OnlineClient& onlineClient = desk.client;
    OnlineRuntimeState& online = desk.online;
    // The form closed by Esc is left as well: the new operative then waits in the list.
    const bool current =
        requestShown(desk.waits, WaitChannel::entry, chain, desk.frontend.ui) && online.characterCreateOpen;
    endRequest(desk.waits, WaitChannel::entry, chain);
    if (answer.state.token != onlineClient.token) return;
    takeCharacterCallState(onlineClient, answer.state);
    if (!current) return;
    if (!answer.ok) {
        // The typed name stays for another try.
        say(desk, "CHARACTER ERROR: " + reasonInWords(onlineClient.lastError));
        return;
    }
    online.characterCreateOpen = false;
    online.characterNameInput.clear();
    // The bay shows the card of the operative entering the room, not the one highlighted before.
    online.characterIndex = operativeIndexOf(onlineClient.characters, onlineClient.characterId, online.characterIndex);
    ctx.steps.push_back({.kind = GameStepKind::enterOnlineWorld});
}

// The leave the pressed control waits for; its answer carries the chain and the session it ends.
// It goes ahead of the reads, and however the service answers it is over within the
// transfer timeout from when it goes out.
void sendOnlineLeave(const EntryContext& ctx, OnlineWaitFor what, ControlAction pressed, const OnlineLeavePlan& plan) {
    const ServiceDesk& desk = ctx.desk;
    OnlineClient& onlineClient = desk.client;
    UiControl control;
    control.action = pressed;
    const OnlineRequestRecord request = onlineRequest(what, WaitChannel::leave, &control);
    // QUIT takes the leave over from LOG OUT's or LEAVE's; a second LOG OUT or LEAVE sends nothing.
    const std::uint64_t chain = what == OnlineWaitFor::quit ? takeOverChannel(desk.waits, request, desk.frontend.ui)
                                                            : beginChannelRequest(desk, request);
    if (chain == 0) return;
    say(desk, onlineWaitWords(what));
    OnlineLeavePlan bounded = plan;
    bounded.budgetMs = onlineClient.transferTimeoutMs;
    sendOnlineRequest(
        desk.queue, onlineClient,
        [state = onlineClient, bounded](OnlineClient& worker) { return askLeaveOnline(worker, state, bounded); },
        [ctx, chain, token = onlineClient.token, signsOut = plan.session](OnlineLeaveAnswer answer) {
            if (signsOut) {
                onlineLeaveAnswered(ctx, chain, token, std::move(answer));
            } else {
                ctx.steps.push_back({.kind = GameStepKind::roomLeaveAnswered,
                                     .argument = static_cast<std::int64_t>(chain),
                                     .text = token,
                                     .leaveAnswer = std::move(answer)});
            }
        },
        OnlineRequestKind::leave);
}

void signOutUnanswered(const EntryContext& ctx, const std::string& words) {
    endOnlinePlayHere(ctx);
    say(ctx.desk, words);
    ctx.desk.showScreen(UiScreen::OnlineAccount, 0);
    ctx.steps.push_back({.kind = GameStepKind::syncTextInput});
}

void Game::leaveOnline() {
    vn::leaveOnline(entryContextOf(*this));
    actOnEntrySteps();
}

void leaveOnline(const EntryContext& ctx) {
    const ServiceDesk& desk = ctx.desk;
    OnlineRuntimeState& online = desk.online;
    // The mission is ended as leaving it ends it; the sign-out follows its answer. Each step
    // says why it failed; signing out stops there and keeps its words.
    if (online.onlineMissionActive) {
        if (channelBusy(desk.waits, WaitChannel::mission)) return;  // its end is already out: seen through first
        UiControl logOut;
        logOut.action = ControlAction::logOut;
        const std::uint64_t chain =
            beginChannelRequest(desk, onlineRequest(OnlineWaitFor::signOut, WaitChannel::leave, &logOut));
        if (chain == 0) return;  // its leave is out: a second press sends nothing
        ctx.steps.push_back({.kind = GameStepKind::endMissionForSignOut, .argument = static_cast<std::int64_t>(chain)});
        return;
    }
    if (desk.client.token.empty()) {
        endOnlinePlayHere(ctx);
        return;
    }
    OnlineLeavePlan plan;
    plan.room = online.onlineSafeRoomActive;
    plan.readBay = plan.room;
    sendOnlineLeave(ctx, OnlineWaitFor::signOut, ControlAction::logOut, plan);
}

void signOutUnlessMissionEndSent(const EntryContext& ctx, std::uint64_t chain) {
    // Not sent (the session was refused, say): the mission is settled here and now.
    if (!channelBusy(ctx.desk.waits, WaitChannel::mission)) missionLeftForSignOut(ctx, chain);
}

void missionLeftForSignOut(const EntryContext& ctx, std::uint64_t chain) {
    const ServiceDesk& desk = ctx.desk;
    OnlineRuntimeState& online = desk.online;
    if (!endRequest(desk.waits, WaitChannel::leave, chain)) return;  // QUIT's leave took over
    if (online.onlineMissionActive && desk.client.lastFailure == OnlineFailure::noAnswer) {
        // Not answered in time: the run is given up here and the player told what went unsaved.
        const OnlineLeaveStep step = online.progressionDirty ? OnlineLeaveStep::progression : OnlineLeaveStep::mission;
        const std::string words =
            "LOGGED OUT // " + leaveUnansweredWords(step) + reasonInWords(desk.client.lastError);
        ctx.steps.push_back({.kind = GameStepKind::dropUnansweredMission});
        ctx.steps.push_back({.kind = GameStepKind::signOutUnanswered, .text = words});
        return;
    }
    if (online.onlineMissionActive) return;  // kept for a retry, with the failed step's words
    leaveOnline(ctx);
}

void onlineLeaveAnswered(const EntryContext& ctx, std::uint64_t chain, const std::string& token,
                         OnlineLeaveAnswer answer) {
    const ServiceDesk& desk = ctx.desk;
    OnlineClient& onlineClient = desk.client;
    QuitLeave& quitLeave = ctx.quitLeave;
    endRequest(desk.waits, WaitChannel::leave, chain);
    // The session ended meanwhile (it expired): nothing of it is held any more.
    const bool sameSession = onlineClient.token == token;
    const OnlineLeaveOutcome outcome =
        sameSession ? answer.outcome : OnlineLeaveOutcome{OnlineLeaveStep::done, true};
    const bool quitting = quitLeaving(quitLeave);
    quitLeaveAnswered(quitLeave, outcome);
    if (!sameSession || quitLeave.stop) return;
    if (outcome.unanswered) {
        signOutUnanswered(ctx, "LOGGED OUT // " + leaveUnansweredWords(outcome.refusedAt) +
                                   reasonInWords(answer.state.lastError));
        return;
    }
    if (leaveKeepsPlayer(outcome)) {
        onlineClient.lastError = answer.state.lastError;
        say(desk, leaveRefusedWords(outcome.refusedAt) + reasonInWords(onlineClient.lastError));
        if (outcome.refusedAt == OnlineLeaveStep::room) {
            // The reason may be the service's refusal as well as the link: the banner names neither.
            setBannerLine(ctx.core, "SAFE ROOM NOT LEFT", VISIT_LEAVE_FAILED_BANNER_S);
        }
        if (quitting) desk.showScreen(UiScreen::InWorld, 0);
        return;
    }
    endOnlinePlayHere(ctx);
}

void endOnlinePlayHere(const EntryContext& ctx) {
    const ServiceDesk& desk = ctx.desk;
    OnlineRuntimeState& online = desk.online;
    if (online.onlineSafeRoomActive) {
        stopSafeRoomPoller(online);
        online.onlineSafeRoomActive = false;
        online.remoteActors.clear();
    }
    ctx.realtime.close();
    forgetAccount(desk.client, online);
    endSessionWaits(desk.waits);
    leavePlaceBehind(ctx, Place::SignedOut);
    say(desk, "LOGGED OUT");
    desk.showScreen(UiScreen::Title, 0);
    desk.frontend.bindingCaptureAction = -1;
    ctx.audio.setFrontendMode(true);
    ctx.steps.push_back({.kind = GameStepKind::syncTextInput});
}

void quitFromPlay(const EntryContext& ctx, bool& running) {
    const ServiceDesk& desk = ctx.desk;
    const OnlineRuntimeState& online = desk.online;
    if (quitLeaving(ctx.quitLeave)) return;  // its leave is out: a second press sends nothing
    if (desk.client.token.empty()) {
        running = false;
        return;
    }
    OnlineLeavePlan plan;
    plan.match = ctx.pvp.pvpMatchActive && !pvpMatchDecided(ctx.pvp);
    // A mission end already out (LOG OUT's, an extraction's) is served first: not asked twice.
    plan.mission = online.onlineMissionActive && waitOn(desk.waits, WaitChannel::mission).what != OnlineWaitFor::missionEnd;
    const Profile& profile = ctx.core.profile;
    plan.level = profile.level;
    plan.xp = profile.xp;
    plan.skillRanks = profile.skillRanks;
    plan.majorSkills = profile.majorSkills;
    // A room leave already out is served first: the queue keeps the order.
    plan.room = online.onlineSafeRoomActive && waitOn(desk.waits, WaitChannel::leave).what != OnlineWaitFor::roomLeave;
    // However the service answers, the game ends within the transfer timeout from when the leave
    // goes out.
    beginQuitLeave(ctx.quitLeave, desk.client.transferTimeoutMs);
    const ControlAction pressed =
        desk.frontend.ui == UiScreen::ConfirmAbandonRun ? ControlAction::confirmLeave : ControlAction::quitGame;
    sendOnlineLeave(ctx, OnlineWaitFor::quit, pressed, plan);
}

void endRefusedOnlineSession(const EntryContext& ctx) {
    const ServiceDesk& desk = ctx.desk;
    LostSessionScene s{desk.client, ctx.realtime, desk.online, ctx.core, ctx.combatLoadout,
                       desk.online.onlineMissionActive || ctx.pvp.pvpMatchActive};
    const LostSessionSteps ended = vn::endRefusedOnlineSession(s);
    if (ended.leavePlaceFor) leavePlaceBehind(ctx, *ended.leavePlaceFor);
    if (ended.show) desk.showScreen(*ended.show, 0);
    if (ended.menuAudio) ctx.audio.setFrontendMode(true);
    if (ended.show) endSessionWaits(desk.waits);
}

void Game::saveRememberedOnlineEmail() { vn::saveRememberedOnlineEmail(online); }

void saveRememberedOnlineEmail(const OnlineRuntimeState& online) {
    saveRememberedEmail(rememberedEmailPath(userDataDir()), online.emailInput, online.rememberEmail);
}

bool Game::fillOnlineEntryUiFrame(Ui3DGLFrame& frame) {
    const std::string status = onlineScreenStatusNow(online, waits, frontend.ui, shownPanels());
    const bool filled = fillOnlineEntryFrame(frame, screenNumber(frontend.ui), frontend.uiSelection, onlineClient,
                                             online, status, onlineChatScopeLabel());
    markWaitingControls(frame.controls, waits, frontend.ui);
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
