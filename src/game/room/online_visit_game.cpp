// Entering the online world, safe-room visits and the realtime presence of the other players:
// the members build the visit's context and call its rules.
#include <SDL3/SDL.h>

#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/room/room_visits_game.h"
#include "game/room/safe_room_overlays_game.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"
#include "game/service/online_visit_context.h"
#include "game/service/online_visit_realtime.h"
#include "game/service/online_visit_session.h"
#include "game/service/online_visit_start.h"
#include "game/rules/online/online_leave.h"
#include "game/rules/online/online_status.h"
#include "game/rules/service_error_words.h"

namespace vn {

// Carries the trips into, between and out of online safe rooms as queued requests, each tracked by
// a chain number on a wait channel. A sender claims the channel and hands a worker client its own
// copy of the game's client; the matching answer function ends the wait, drops what belongs to
// another session, takes over the state read and lets the visit rules finish. Those rules return
// VisitSteps, which actOnVisitSteps carries out on the game. The visit itself is built again from
// the game's records when an answer comes, not kept from the send.
OnlineVisit Game::onlineVisit() {
    // QUIT's last frame, its leave answered, is one of leaving too.
    const bool leaving = channelBusy(waits, WaitChannel::leave) || quitLeaving(quitLeave) || quitLeave.stop;
    // leaving is a value fixed as the visit is built, while the loading screen and the clock are
    // outlets that act when called. A visit kept for later would go on carrying the old value.
    return OnlineVisit{onlineClient, realtime, online, core, combatLoadout, mission, pvp, safeRoomUi, waits,
                       [this] { renderLoadingScreen(); }, [this] { return nowMs(); }, leaving};
}

// Carries out what a visit rule left to the game; a step that is not set does nothing. The order
// counts: the room is prepared and the old place left before the screen changes, and the poller
// starts last.
void Game::actOnVisitSteps(const VisitSteps& steps) {
    if (steps.applyPolledMission) applyOnlineMissionObjectiveState();
    if (steps.askArenaStatus) readArenaStatus(roomContextOf(*this));
    if (steps.joinPartyDeployment) {
        vn::setOnlineStatus(online, *steps.joinPartyDeployment);
        beginOnlineCoopMission();
        // Built after beginOnlineCoopMission, so that its leaving value reflects the waits as that
        // call left them.
        OnlineVisit visit = onlineVisit();
        partyDeploymentTried(visit);
    }
    if (steps.askLinkTicket) sendRoomReconnect(roomContextOf(*this));
    const RemoteAttackEffects& attacks = steps.attacks;
    if (!attacks.fx.empty() || !attacks.sounds.empty()) {
        core.fx.insert(core.fx.end(), attacks.fx.begin(), attacks.fx.end());
        core.lights.insert(core.lights.end(), attacks.lights.begin(), attacks.lights.end());
        for (const SoundCue& cue : attacks.sounds) audio.play(cue.id, cue.volume, 0.0f, cue.pitch);
    }
    if (steps.prepareRoom) prepareSafeRoom(*steps.prepareRoom);
    if (steps.leavePlaceFor) leavePlaceBehind(roomContextOf(*this), *steps.leavePlaceFor);
    if (steps.show) setUi(*steps.show);
    if (steps.startPoller) startOnlineSafePoller();
}

void enterOnlineWorld(const RoomContext& room) {
    OnlineClient& onlineClient = room.desk.client;
    // An id below 1 means no operative is chosen; this is said before any channel is claimed, so
    // no wait is left behind.
    if (onlineClient.characterId < 1) {
        say(room.desk, "SELECT OR CREATE AN OPERATIVE");
        return;
    }
    const std::uint64_t chain = beginEntryRequest(room.desk, OnlineWaitFor::worldEntry);
    // A chain of 0 means no entry request was begun, so there is nothing to send.
    if (chain == 0) return;
    // The worker's lambda copies the client and the chat scope key as they are now; the game's own
    // may change while the request is out.
    sendOnlineRequest(
        room.desk.queue, onlineClient,
        [game = onlineClient, scope = onlineChatScopeKey(room.desk.online.chatScope)](OnlineClient& worker) {
            return askWorldEntry(worker, game, scope);
        },
        [room, chain](OnlineClientAnswer answer) { worldEntryAnswered(room, chain, std::move(answer)); },
        requestKindOf(OnlineWaitFor::worldEntry));
}

void Game::enterOnlineWorld() { vn::enterOnlineWorld(roomContextOf(*this)); }

// First half of the entry: takes the world's answer and goes on to ask for the player's own room.
// Every early return ends the entry wait, since a wait left standing would keep the channel busy;
// only the path that sends the room request keeps it.
void worldEntryAnswered(const RoomContext& room, std::uint64_t chain, OnlineClientAnswer answer) {
    OnlineWaits& waits = room.desk.waits;
    OnlineRuntimeState& online = room.desk.online;
    OnlineClient& onlineClient = room.desk.client;
    if (!answerForSameSession(onlineClient, answer.state)) {
        endRequest(waits, WaitChannel::entry, chain);
        return;
    }
    // Asked while the wait still stands, as each branch below may end it.
    const bool current = requestShown(waits, WaitChannel::entry, chain, room.desk.frontend.ui);
    // What was read belongs to the session, whether or not the bay still waits for it.
    countQueueAnswer(online, EVERY_READ_GROUP);
    // The state is moved out of the answer here, so the failure words below take lastError from
    // the game's client.
    takeCachedState(onlineClient, std::move(answer.state));
    if (!current) {
        endRequest(waits, WaitChannel::entry, chain);
        return;
    }
    if (!answer.ok) {
        endRequest(waits, WaitChannel::entry, chain);
        say(room.desk, ROOM_ENTRY_FAILED + reasonInWords(onlineClient.lastError));
        return;
    }
    online.lastHeartbeatTick = room.nowMs();
    OnlineVisit visit = room.visit();
    if (!safeRoomVisitPossible(visit)) {
        endRequest(waits, WaitChannel::entry, chain);
        return;
    }
    // The same chain moves on from world entry to room entry, so both requests form one wait, and
    // the room's answer is matched against the chain that the first press began.
    advanceRequest(waits, WaitChannel::entry, chain, OnlineWaitFor::roomEntry);
    say(room.desk, onlineWaitWords(OnlineWaitFor::roomEntry));
    // Noted before the loading screen opens and carried to the answer, because the flag may have
    // changed by the time completeSafeRoomVisit needs it.
    const bool wasActive = online.onlineSafeRoomActive;
    openSafeRoomVisitLoading(visit);
    // The owner asked for is the player's own character, which is what makes this visit the entry
    // to their own room.
    sendOnlineRequest(
        room.desk.queue, onlineClient,
        [game = onlineClient, owner = onlineClient.characterId](OnlineClient& worker) {
            return askRoomVisit(worker, game, owner);
        },
        [room, chain, wasActive](OnlineVisitAnswer answer) {
            ownRoomEntryAnswered(room, chain, std::move(answer), wasActive);
        },
        requestKindOf(OnlineWaitFor::roomEntry));
}

// Second half of the entry. The answer is used only if the session is the same and the wait was
// still shown; otherwise its state is dropped and no room is built.
void ownRoomEntryAnswered(const RoomContext& room, std::uint64_t chain, OnlineVisitAnswer answer, bool wasActive) {
    OnlineWaits& waits = room.desk.waits;
    // Has to be asked before endRequest, which ends the very wait it looks at.
    const bool current = requestShown(waits, WaitChannel::entry, chain, room.desk.frontend.ui);
    endRequest(waits, WaitChannel::entry, chain);
    if (!answerForSameSession(room.desk.client, answer.state) || !current) {
        // This entry's own wait has ended by now, so a busy channel means a newer entry is out and
        // the loading screen is left to it.
        if (!channelBusy(waits, WaitChannel::entry)) room.mission.loadingActive = false;
        return;
    }
    countQueueAnswer(room.desk.online, EVERY_READ_GROUP);
    takeCachedState(room.desk.client, std::move(answer.state));
    OnlineVisit visit = room.visit();
    // Runs before the failure words below, so those are said last and not replaced by what the
    // steps say.
    room.takeVisitSteps(completeSafeRoomVisit(visit, answer.reads, wasActive));
    // The room not reached is said as the ENTER SAFE ROOM pressed, not as a visit.
    if (!answer.reads.visited) say(room.desk, ROOM_ENTRY_FAILED + reasonInWords(room.desk.client.lastError));
}

// One visit at a time: a press while one is out sends nothing.
void beginOnlineSafeRoomVisit(const RoomContext& room, std::int64_t ownerCharacterId, const std::string& greeting,
                              std::function<void()> afterVisit) {
    OnlineVisit visit = room.visit();
    // Checked before the channel is claimed, so a visit that cannot happen leaves no wait to end.
    if (!safeRoomVisitPossible(visit)) return;
    const std::uint64_t chain = beginChannelRequest(room.desk, onlineRequest(OnlineWaitFor::visit, WaitChannel::visit));
    if (chain == 0) return;
    say(room.desk, onlineWaitWords(OnlineWaitFor::visit));
    const bool wasActive = room.desk.online.onlineSafeRoomActive;
    openSafeRoomVisitLoading(visit);
    // The greeting and afterVisit are copied into the answer's lambda, as the caller's own may be
    // gone when it runs.
    sendOnlineRequest(
        room.desk.queue, room.desk.client,
        [game = room.desk.client, ownerCharacterId](OnlineClient& worker) {
            return askRoomVisit(worker, game, ownerCharacterId);
        },
        [room, chain, wasActive, greeting, afterVisit](OnlineVisitAnswer answer) {
            // afterVisit follows every answer, a refusal or one for an ended session included, so
            // it cannot take an open room for granted. When the visit was never sent it is not
            // called at all.
            visitAnswered(room, chain, std::move(answer), wasActive, greeting);
            if (afterVisit) afterVisit();
        },
        requestKindOf(OnlineWaitFor::visit));
}

void Game::beginOnlineSafeRoomVisit(std::int64_t ownerCharacterId, const std::string& greeting,
                                    std::function<void()> afterVisit) {
    vn::beginOnlineSafeRoomVisit(roomContextOf(*this), ownerCharacterId, greeting, std::move(afterVisit));
}

// Seen through whatever the player did meanwhile: once asked, the service holds the player's
// place in the room, so the room is built (or the refusal said) when the answer comes.
void visitAnswered(const RoomContext& room, std::uint64_t chain, OnlineVisitAnswer answer, bool wasActive,
                   const std::string& greeting) {
    OnlineWaits& waits = room.desk.waits;
    OnlineRuntimeState& online = room.desk.online;
    endRequest(waits, WaitChannel::visit, chain);
    if (!answerForSameSession(room.desk.client, answer.state)) {
        // An entry uses the same loading screen, so a dropped visit answer closes it only when no
        // entry is out.
        if (!channelBusy(waits, WaitChannel::entry)) room.mission.loadingActive = false;
        return;
    }
    takeQueueAnswer(online, room.desk.client, answer.state, READ_OF_VISIT);
    OnlineVisit visit = room.visit();
    room.takeVisitSteps(completeSafeRoomVisit(visit, answer.reads, wasActive));
    // Comes after the steps because the greeting is put in front of the status text they left.
    // Without an active room there is no greeting.
    if (!greeting.empty() && online.onlineSafeRoomActive) say(room.desk, greeting + online.statusText);
}

// Asks for the player's own room on the mission channel. unansweredWords decides what a missing
// answer leads to: with words, the bay is shown and says them with the reason; empty, the trip is
// marked failed unless a room is active.
void returnToOwnSafeRoom(const RoomContext& room, const std::string& unansweredWords) {
    OnlineRuntimeState& online = room.desk.online;
    // Enter on the failure card again sends nothing more while the trip is out.
    const std::uint64_t chain =
        beginChannelRequest(room.desk, onlineRequest(OnlineWaitFor::tripHome, WaitChannel::mission), false);
    if (chain == 0) return;
    OnlineVisit visit = room.visit();
    // The channel is already claimed here, so a trip that cannot start must end its wait first, or
    // the next press would find the channel taken.
    if (!safeRoomVisitPossible(visit)) {
        endRequest(room.desk.waits, WaitChannel::mission, chain);
        markTripHomeFailed(online);
        return;
    }
    const bool wasActive = online.onlineSafeRoomActive;
    openSafeRoomVisitLoading(visit, TRIP_HOME_NOTE);
    say(room.desk, onlineWaitWords(OnlineWaitFor::tripHome));
    sendOnlineRequest(
        room.desk.queue, room.desk.client,
        [game = room.desk.client, owner = room.desk.client.characterId](OnlineClient& worker) {
            return askRoomVisit(worker, game, owner);
        },
        [room, chain, wasActive, unansweredWords](OnlineVisitAnswer answer) {
            tripHomeAnswered(room, chain, std::move(answer), wasActive, unansweredWords);
        },
        requestKindOf(OnlineWaitFor::tripHome));
}

void Game::returnToOwnSafeRoom() { vn::returnToOwnSafeRoom(roomContextOf(*this)); }

// Finishes the trip home, unless the session changed or the player gave the trip up meanwhile.
void tripHomeAnswered(const RoomContext& room, std::uint64_t chain, OnlineVisitAnswer answer, bool wasActive,
                      const std::string& unansweredWords) {
    OnlineWaits& waits = room.desk.waits;
    OnlineRuntimeState& online = room.desk.online;
    MissionRuntimeState& mission = room.mission;
    // The result tells whether this chain was still waiting: after giveUpTripHome has ended it,
    // the late answer gets false here.
    const bool stillOut = endRequest(waits, WaitChannel::mission, chain);
    if (!answerForSameSession(room.desk.client, answer.state)) {
        if (!channelBusy(waits, WaitChannel::mission)) mission.loadingActive = false;
        return;
    }
    // Given up on its loading screen: the card asks for the room again, this answer opens nothing.
    if (!stillOut) return;
    // The trip home asks what a visit asks, and takes only that: what else came meanwhile stays.
    takeQueueAnswer(online, room.desk.client, answer.state, READ_OF_VISIT);
    OnlineVisit visit = room.visit();
    // Tells silence from refusal: only a room not reached with the failure noAnswer counts as
    // unanswered.
    const bool unanswered = !answer.reads.visited && answer.state.lastFailure == OnlineFailure::noAnswer;
    room.takeVisitSteps(completeSafeRoomVisit(visit, answer.reads, wasActive));
    // Three outcomes: no answer with words to say shows the bay, any other end without an active
    // room marks the trip failed, and an active room needs nothing more.
    if (unanswered && !unansweredWords.empty()) {
        room.takeVisitSteps(showBayAfterRoomLeft(visit));
        say(room.desk, unansweredWords + reasonInWords(room.desk.client.lastError));
    } else if (!online.onlineSafeRoomActive) {
        markTripHomeFailed(online);
    }
    // Puts the loading progress back to 0 of 1 steps, whichever of the outcomes above it was.
    mission.loadingStepTotal = 1;
    mission.loadingStepsDone = 0;
}

// Cancels a trip home that is still on its loading screen, and returns true when there was one.
// Only the local wait ends: the request stays out, and tripHomeAnswered later finds its chain
// ended and opens nothing.
bool giveUpTripHome(const RoomContext& room) {
    OnlineWaits& waits = room.desk.waits;
    MissionRuntimeState& mission = room.mission;
    const OnlineWait& trip = waitOn(waits, WaitChannel::mission);
    if (trip.what != OnlineWaitFor::tripHome || !mission.loadingActive) return false;
    endRequest(waits, WaitChannel::mission, trip.chain);
    mission.loadingActive = false;
    mission.loadingStepTotal = 1;
    mission.loadingStepsDone = 0;
    say(room.desk, TRIP_HOME_CANCELLED_WORDS);
    markTripHomeFailed(room.desk.online);
    return true;
}

// Seen through wherever the player went meanwhile: the service let go of the room, or kept it.
void roomLeaveAnswered(const RoomContext& room, std::uint64_t chain, const std::string& token,
                       OnlineLeaveAnswer answer) {
    OnlineRuntimeState& online = room.desk.online;
    OnlineClient& onlineClient = room.desk.client;
    // Ended before the token is compared, so a leave asked in a session that is over still frees
    // its channel.
    endRequest(room.desk.waits, WaitChannel::leave, chain);
    if (onlineClient.token != token) return;  // signed out meanwhile: nothing of it is held
    OnlineVisit visit = room.visit();
    if (answer.outcome.unanswered) {
        // Not answered in time: the room is left here all the same, and the bay says so.
        takeReadGroups(onlineClient, answer.state, 0);
        // The room is no longer active here, so there is no room to close and nothing to say.
        if (!online.onlineSafeRoomActive) return;
        room.takeVisitSteps(showBayAfterRoomLeft(visit));
        say(room.desk, "SAFE ROOM CLOSED // " + reasonInWords(onlineClient.lastError));
        return;
    }
    if (answer.outcome.refusedAt != OnlineLeaveStep::done) {
        // The mask of 0 names no read group to take from a refused leave.
        takeQueueAnswer(online, onlineClient, answer.state, 0);
        sayRoomNotLeft(visit);
        // Back to the world, unless the player left the pause menu it was asked on meanwhile.
        if (room.desk.frontend.ui == UiScreen::Pause) room.desk.showScreen(UiScreen::InWorld, 0);
        return;
    }
    takeQueueAnswer(online, onlineClient, answer.state, READ_OF_ROOM_LEAVE);
    // If the room was already left another way, the reads are still taken but the screen stays as
    // it is.
    if (online.onlineSafeRoomActive) room.takeVisitSteps(showBayAfterRoomLeft(visit));
}

// Visits the room again to reopen its realtime link. Unlike the other senders it takes its channel
// over and goes on without testing the chain for 0.
void sendRoomReconnect(const RoomContext& room) {
    const std::uint64_t chain = takeOverChannel(
        room.desk.waits, onlineRequest(OnlineWaitFor::realtimeReconnect, WaitChannel::link), room.desk.frontend.ui);
    // Fixed at the send and compared when the answer comes, which is how a change of room in
    // between is noticed.
    const std::int64_t owner = linkTicketOwner(room.desk.client);
    // The worker visits before its answer is built, so the copy of the client in the answer holds
    // what the visit read.
    sendOnlineRequest(
        room.desk.queue, room.desk.client,
        [game = room.desk.client, owner](OnlineClient& worker) {
            takeCachedState(worker, game);
            const bool ok = worker.visitSafeRoom(owner);
            return OnlineClientAnswer{ok, worker};
        },
        [room, chain, owner](const OnlineClientAnswer& answer) {
            OnlineRuntimeState& online = room.desk.online;
            OnlineClient& onlineClient = room.desk.client;
            endRequest(room.desk.waits, WaitChannel::link, chain);
            if (!answerForSameSession(onlineClient, answer.state)) return;
            // The room left (or another visited) meanwhile, or its link back another way: the
            // ticket belongs to nothing shown.
            if (!online.onlineSafeRoomActive || linkTicketOwner(onlineClient) != owner || room.realtime.isOpen()) return;
            // Read groups are taken only from a visit that succeeded; a refusal passes 0, and
            // reopenRoomLink is told the result either way.
            takeQueueAnswer(online, onlineClient, answer.state,
                            answer.ok ? READ_VISIT | READ_BASE_STATE | READ_ROOM_LAYOUT : 0u);
            OnlineVisit visit = room.visit();
            reopenRoomLink(visit, answer.ok);
        },
        requestKindOf(OnlineWaitFor::realtimeReconnect));
}

// Advances the realtime rules by dt and carries out at once the steps they return, which may
// include sending the reconnect above.
void Game::updateOnlineSafeRoomRealtime(float dt) {
    OnlineVisit visit = onlineVisit();
    actOnVisitSteps(vn::updateOnlineSafeRoomRealtime(visit, dt, nowMs()));
}

}  // namespace vn
