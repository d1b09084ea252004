// Co-op missions: start, realtime link, objectives, the per-frame exchange and the end. Each
// member binds the state groups, the clients and the game's outlets to the mission flow.
#include "game/game.h"
#include "game/room/room_context_game.h"
#include "game/room/room_visits_game.h"
#include "game/requests/service_desk_game.h"
#include "game/run/mission_context_game.h"
#include "game/service/online_mission_flow.h"
#include "game/service/online_mission_rules.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"
#include "game/service/online_visit_session.h"

namespace vn {
namespace {

CoopMissionScene coopMissionScene(Game& g) {
    CoopMissionHooks h;
    h.renderLoadingScreen = [&g] { g.renderLoadingScreen(); };
    h.startPoller = [&g] { g.startOnlineSafePoller(); };
    h.startNewRun = [&g] { g.startNewRun(); };
    h.authoritativeEnemyDeath = [&g](Enemy& enemy) { g.handleAuthoritativeEnemyDeath(enemy); };
    h.syncEnemiesAndLoot = [&g] { g.syncOnlineEnemiesAndLoot(); };
    return CoopMissionScene{g.onlineClient, g.realtime,     g.core,  g.mission, g.combatLoadout, g.online, g.safeRoomUi,
                            g.pvp,          g.drag,         g.playerDowned, g.waits, g.nowMs,   std::move(h)};
}

}  // namespace

MissionContext missionContextOf(Game& game) {
    return MissionContext{
        serviceDeskOf(game),
        game.core,
        game.mission,
        game.pvp,
        game.combatLoadout,
        game.realtime,
        game.audio,
        game.camera,
        game.playerDowned,
        game.deployLinkBaseStateRead,
        roomContextOf(game),
        [&game] { return game.nowMs(); },
        game.shownPanels(),
        game.panelOrder(),
        [&game] { return coopMissionScene(game); },
        [&game] { game.confirm(); },
        [&game] { game.returnToOwnSafeRoom(); },
        [&game](const MissionSteps& steps) { game.actOnMissionSteps(steps); }};
}

namespace {

// What the deploy's requests read, and what the end's requests read (the progression saved
// returns the inventory document).
constexpr unsigned COOP_DEPLOY_READS = READ_INVENTORY | READ_PARTY | READ_MISSION | READ_BASE_STATE;
constexpr unsigned COOP_END_READS = READ_INVENTORY | READ_PARTY | READ_MISSION | READ_BASE_STATE | READ_CHARACTERS |
                                    READ_CUSTOMIZATION | READ_PRESENCE;

template <class Reads>
struct CoopAnswer {
    Reads reads;
    OnlineClient state;
};

// The loading screen the mission chain kept up goes once nothing more of it is asked.
void closeMissionLoading(const MissionContext& ctx) {
    if (channelBusy(ctx.desk.waits, WaitChannel::mission)) return;
    ctx.mission.loadingActive = false;
    ctx.mission.loadingStepTotal = 1;
    ctx.mission.loadingStepsDone = 0;
}

// Takes the answer of chain over, true when its session is still the game's: one that ended
// meanwhile has nothing left to update.
bool takeMissionAnswer(const MissionContext& ctx, std::uint64_t chain, const OnlineClient& answered, unsigned groups) {
    endRequest(ctx.desk.waits, WaitChannel::mission, chain);
    if (!answerForSameSession(ctx.desk.client, answered)) {
        closeMissionLoading(ctx);
        return false;
    }
    takeQueueAnswer(ctx.desk.online, ctx.desk.client, answered, groups);
    return true;
}

// A leave from the mission the service did not answer in time: the mission is left here all the
// same for the bay, as LEAVE leaves the room, and words say what went unsaved. The service keeps
// its own word on the run; the party's deployment of it is not followed back into.
void leaveMissionUnanswered(const MissionContext& ctx, const CoopMissionEndReads& reads, const std::string& words) {
    ctx.desk.online.progressionDirty = reads.failed == CoopMissionEndStep::saveProgression;
    dropUnansweredMission(ctx);
    ctx.desk.online.lastFinishedMissionInstanceId = reads.instanceId;
    OnlineVisit visit = ctx.room.visit();
    ctx.room.takeVisitSteps(showBayAfterRoomLeft(visit));
    say(ctx.desk, words);
}

}  // namespace

void Game::beginOnlineCoopMission(const UiControl* pressed) { vn::beginOnlineCoopMission(missionContextOf(*this), pressed); }

void beginOnlineCoopMission(const MissionContext& ctx, const UiControl* pressed) {
    // One deploy at a time: a second press sends nothing.
    const std::uint64_t chain = beginChannelRequest(
        ctx.desk, onlineRequest(OnlineWaitFor::missionStart, WaitChannel::mission, pressed), pressed != nullptr);
    if (chain == 0) return;
    CoopMissionScene s = ctx.missionScene();
    if (!openCoopDeploy(s)) {
        endRequest(ctx.desk.waits, WaitChannel::mission, chain);
        return;
    }
    say(ctx.desk, onlineWaitWords(OnlineWaitFor::missionStart));
    sendOnlineRequest(
        ctx.desk.queue, ctx.desk.client,
        [game = ctx.desk.client, order = coopDeployOrder(ctx.mission)](OnlineClient& worker) {
            takeCachedState(worker, game);
            const CoopDeployReads reads = askCoopDeploy(worker, order);
            return CoopAnswer<CoopDeployReads>{reads, worker};
        },
        [ctx, chain](const CoopAnswer<CoopDeployReads>& answer) {
            OnlineWaits& waits = ctx.desk.waits;
            // Given up on its loading screen: what was read is taken, and nothing opens.
            const bool givenUp = waitOn(waits, WaitChannel::mission).chain != chain;
            if (!takeMissionAnswer(ctx, chain, answer.state, COOP_DEPLOY_READS) || givenUp) return;
            CoopMissionScene scene = ctx.missionScene();
            MissionSteps steps;
            const CoopDeployStep deployed = completeCoopDeploy(scene, answer.reads, steps);
            ctx.takeMissionSteps(steps);
            if (deployed == CoopDeployStep::linking) {
                ctx.deployLinkBaseStateRead = answer.reads.baseStateRead;
                takeOverChannel(waits, onlineRequest(OnlineWaitFor::missionLink, WaitChannel::mission), ctx.desk.frontend.ui);
                say(ctx.desk, onlineWaitWords(OnlineWaitFor::missionLink));
                return;
            }
            // The waiting words give way to the deploy's own line; a refusal already said why.
            if (ctx.desk.online.onlineMissionActive) say(ctx.desk, ctx.core.statusText);
        },
        requestKindOf(OnlineWaitFor::missionStart));
}

bool giveUpOnlineDeploy(const MissionContext& ctx) {
    const OnlineWait& deploy = waitOn(ctx.desk.waits, WaitChannel::mission);
    const bool deploying = deploy.what == OnlineWaitFor::missionStart || deploy.what == OnlineWaitFor::missionLink;
    if (!deploying || !ctx.mission.loadingActive) return false;
    // A session link still shaking hands goes as a failed one does; the room's link comes back.
    if (deploy.what == OnlineWaitFor::missionLink) ctx.realtime.close();
    endRequest(ctx.desk.waits, WaitChannel::mission, deploy.chain);
    closeMissionLoading(ctx);
    // The party's deployment is not followed back into: DEPLOY joins it again by hand.
    const OnlineClient& client = ctx.desk.client;
    if (client.mission.active) ctx.desk.online.lastFinishedMissionInstanceId = client.mission.instanceId;
    ctx.desk.online.partyDeployFailures = 0;
    say(ctx.desk, "DEPLOYMENT CANCELLED // SAFE ROOM KEPT");
    return true;
}

void continueRealtimeLinks(const MissionContext& ctx) {
    OnlineWaits& waits = ctx.desk.waits;
    if (waitOn(waits, WaitChannel::mission).what == OnlineWaitFor::missionLink) {
        CoopMissionScene s = ctx.missionScene();
        MissionSteps steps;
        const CoopDeployStep linked = continueCoopDeployLink(s, ctx.deployLinkBaseStateRead, steps);
        ctx.takeMissionSteps(steps);
        if (linked == CoopDeployStep::done) {
            // The handshake's last round is the link's answer.
            endRequest(waits, WaitChannel::mission, waitOn(waits, WaitChannel::mission).chain);
            if (ctx.desk.online.onlineMissionActive) say(ctx.desk, ctx.core.statusText);
        }
    }
    if (waitOn(waits, WaitChannel::arena).what == OnlineWaitFor::arenaLink) {
        const RealtimeClient::HandshakeRound round = ctx.realtime.handshakeRound();
        if (round == RealtimeClient::HandshakeRound::waiting) return;
        endRequest(waits, WaitChannel::arena, waitOn(waits, WaitChannel::arena).chain);
        if (round == RealtimeClient::HandshakeRound::done) {
            enterOnlinePvpMatch(ctx);
        } else {
            refuseOnlinePvpMatch(ctx);
        }
    }
}

bool queueProgressionSave(const MissionContext& ctx, std::function<void(const std::string&)> refused) {
    const Profile& p = ctx.core.profile;
    sendOnlineRequest(
        ctx.desk.queue, ctx.desk.client,
        [game = ctx.desk.client, level = p.level, xp = p.xp, ranks = p.skillRanks,
         majors = p.majorSkills](OnlineClient& worker) {
            takeCachedState(worker, game);
            const bool ok = worker.saveProgression(level, xp, ranks, majors);
            return OnlineClientAnswer{ok, worker};
        },
        [ctx, refused = std::move(refused), level = p.level, xp = p.xp, ranks = p.skillRanks,
         majors = p.majorSkills](const OnlineClientAnswer& answer) {
            if (!answerForSameSession(ctx.desk.client, answer.state)) return;
            takeQueueAnswer(ctx.desk.online, ctx.desk.client, answer.state, READ_INVENTORY);
            if (!answer.ok) {
                // A failed save leaves the flag as it was: the mission's end saves again.
                if (refused) refused(answer.state.lastError);
                return;
            }
            // Stored: unless the profile moved on since it was sent, with a later save to come.
            const Profile& now = ctx.core.profile;
            if (now.level == level && now.xp == xp && now.skillRanks == ranks && now.majorSkills == majors) {
                ctx.desk.online.progressionDirty = false;
            }
        },
        OnlineRequestKind::write);
    return true;
}

void sendOnlineMissionEnd(const MissionContext& ctx, const std::string& state, bool returnToSafeRoom,
                          std::function<void()> afterEnd, OnlineRequestKind kind) {
    // The end already asked is seen through: nothing more is sent.
    const std::uint64_t chain =
        beginChannelRequest(ctx.desk, onlineRequest(OnlineWaitFor::missionEnd, WaitChannel::mission), false);
    if (chain == 0) return;
    CoopMissionScene s = ctx.missionScene();
    if (!openCoopMissionEnd(s)) {
        endRequest(ctx.desk.waits, WaitChannel::mission, chain);
        closeMissionLoading(ctx);
        return;
    }
    const CoopMissionEndOrder order = coopMissionEndOrder(s, state);
    say(ctx.desk, onlineWaitWords(OnlineWaitFor::missionEnd));
    if (ctx.mission.loadingActive) ctx.mission.loadingNote = MISSION_END_NOTE;
    sendOnlineRequest(
        ctx.desk.queue, ctx.desk.client,
        [game = ctx.desk.client, order](OnlineClient& worker) {
            takeCachedState(worker, game);
            const CoopMissionEndReads reads = askCoopMissionEnd(worker, order);
            return CoopAnswer<CoopMissionEndReads>{reads, worker};
        },
        [ctx, chain, order, returnToSafeRoom, afterEnd](const CoopAnswer<CoopMissionEndReads>& answer) {
            if (takeMissionAnswer(ctx, chain, answer.state, COOP_END_READS)) {
                // Only a leave for the room is settled here: LOG OUT's end signs out after it.
                const std::string unanswered =
                    returnToSafeRoom ? missionLeftUnansweredWords(order, answer.reads, answer.state.lastError) : "";
                if (unanswered.empty()) {
                    CoopMissionScene scene = ctx.missionScene();
                    ctx.takeMissionSteps(completeCoopMissionEnd(scene, order, answer.reads, returnToSafeRoom));
                } else {
                    leaveMissionUnanswered(ctx, answer.reads, unanswered);
                }
                closeMissionLoading(ctx);
            }
            if (afterEnd) afterEnd();
        },
        kind);
}

void dropUnansweredMission(const MissionContext& ctx) {
    CoopMissionScene s = ctx.missionScene();
    dropUnsavedMission(s);
}

void sendPartnerGoneRead(const ServiceDesk& desk, const RemoteOnlineActor& gone) {
    sendOnlineRequest(
        desk.queue, desk.client,
        askOverGameState(desk.client,
                         [](OnlineClient& worker) {
                             const bool mission = worker.refreshMission();
                             return worker.refreshParty() && mission;
                         }),
        [desk, gone](const OnlineClientAnswer& answer) {
            if (!answerForSameSession(desk.client, answer.state)) return;
            takeQueueAnswer(desk.online, desk.client, answer.state, READ_MISSION | READ_PARTY);
            if (!desk.online.onlineMissionActive) return;
            // A failed read leaves the mission as the game last knew it to decide.
            say(desk, partnerGoneWords(gone, desk.client.missionMembers));
        },
        OnlineRequestKind::read);
}

void sendMissionReconnect(const MissionContext& ctx) {
    const std::uint64_t chain = takeOverChannel(
        ctx.desk.waits, onlineRequest(OnlineWaitFor::realtimeReconnect, WaitChannel::link), ctx.desk.frontend.ui);
    sendOnlineRequest(
        ctx.desk.queue, ctx.desk.client,
        [game = ctx.desk.client](OnlineClient& worker) {
            takeCachedState(worker, game);
            const MissionReconnectReads reads = askMissionReconnect(worker);
            return CoopAnswer<MissionReconnectReads>{reads, worker};
        },
        [ctx, chain, instance = ctx.desk.client.mission.instanceId](const CoopAnswer<MissionReconnectReads>& answer) {
            endRequest(ctx.desk.waits, WaitChannel::link, chain);
            if (!answerForSameSession(ctx.desk.client, answer.state)) return;
            // A mission ended (or another one begun) meanwhile has no link to restore.
            if (!ctx.desk.online.onlineMissionActive || ctx.desk.client.mission.instanceId != instance) return;
            const unsigned gone = READ_INVENTORY | READ_CHARACTERS | READ_BASE_STATE | READ_PARTY;
            takeQueueAnswer(ctx.desk.online, ctx.desk.client, answer.state, READ_MISSION | (answer.reads.gone ? gone : 0u));
            CoopMissionScene scene = ctx.missionScene();
            MissionSteps steps;
            completeMissionReconnect(scene, answer.reads, steps);
            ctx.takeMissionSteps(steps);
        },
        requestKindOf(OnlineWaitFor::realtimeReconnect));
}

void Game::applyOnlineMissionObjectiveState() {
    CoopMissionScene s = coopMissionScene(*this);
    applyMissionObjectives(s);
}

void Game::updateOnlineMissionRealtime(float dt) {
    CoopMissionScene s = coopMissionScene(*this);
    actOnMissionSteps(updateMissionRealtime(s, dt));
}

void Game::actOnMissionSteps(const MissionSteps& steps) {
    if (steps.lunarMode) audio.setLunarMode(*steps.lunarMode);
    for (const SoundCue& cue : steps.sounds) audio.play(cue.id, cue.volume, 0.0f, cue.pitch);
    if (steps.syncTextInput) syncTextInput();
    if (steps.show) setUi(*steps.show);
    if (steps.askReconnect) sendMissionReconnect(missionContextOf(*this));
    if (steps.beginExtraction) beginTravel(TravelTarget::Extraction, true);
    for (const RemoteOnlineActor& gone : steps.partnersGone) sendPartnerGoneRead(serviceDeskOf(*this), gone);
    if (steps.returnHome) returnToOwnSafeRoom();
}

void Game::currentRealtimeWeaponAppearance(int& slot, int& itemType, int& rarity, unsigned long& seed) const {
    const RealtimeWeaponAppearance shown =
        realtimeWeaponAppearance(core.profile, core.weaponSlot, combatLoadout.exoticSelected, pvp.pvpMatchActive,
                                 pvp.pvpExotic, nowMs() < online.meleeSwingUntilMs);
    slot = shown.slot;
    itemType = shown.itemType;
    rarity = shown.rarity;
    seed = static_cast<unsigned long>(shown.seed);
}

}  // namespace vn
