// Co-op missions: start, realtime link, objectives, the per-frame exchange and the end. Each
// member binds the state groups, the clients and the game's outlets to the mission flow.
#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/run/online_mission_drop_game.h"
#include "game/service/online_mission_flow.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"
#include "game/service/online_visit_session.h"

namespace vn {
namespace {

CoopMissionScene coopMissionScene(Game& g) {
    CoopMissionHooks h;
    h.renderLoadingScreen = [&g] { g.renderLoadingScreen(); };
    h.loadingStepDone = [&g](const std::string& text) { g.loadingStepDone(text); };
    h.setLunarMode = [&g](bool lunar) { g.audio.setLunarMode(lunar); };
    h.startPoller = [&g] { g.startOnlineSafePoller(); };
    h.stopPoller = [&g] { g.stopOnlineSafePoller(); };
    h.consumePoller = [&g] { g.consumeOnlineSafePoller(); };
    h.syncTextInput = [&g] { g.syncTextInput(); };
    h.applyLoadoutToProfile = [&g] { g.applyOnlineLoadoutToProfile(); };
    h.applyBaseStateToProfile = [&g] { g.applyOnlineBaseStateToProfile(); };
    h.startNewRun = [&g] { g.startNewRun(); };
    h.setUi = [&g](UiScreen screen) { g.setUi(screen); };
    h.returnToOwnSafeRoom = [&g] { g.returnToOwnSafeRoom(); };
    h.authoritativeEnemyDeath = [&g](Enemy& enemy) { g.handleAuthoritativeEnemyDeath(enemy); };
    h.applyLunarTheme = [&g](WarehouseRoom room) { g.applyLunarWorldTheme(room); };
    h.syncEnemiesAndLoot = [&g] { g.syncOnlineEnemiesAndLoot(); };
    h.play = [&g](Sfx sfx, float volume, float pan, float pitch) { g.audio.play(sfx, volume, pan, pitch); };
    h.beginTravel = [&g](TravelTarget target, bool flag) { g.beginTravel(target, flag); };
    h.shieldMaxEnergy = [&g] { return g.shieldMaxEnergy(); };
    h.askReconnect = [&g] { g.sendMissionReconnect(); };
    h.reconnectOut = [&g] { return channelBusy(g.waits, WaitChannel::link); };
    return CoopMissionScene{g.onlineClient, g.realtime, g.core, g.mission,      g.combatLoadout, g.online,
                            g.safeRoomUi,   g.pvp,      g.drag, g.playerDowned, g.nowMs,         std::move(h)};
}

}  // namespace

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
void closeMissionLoading(Game& g) {
    if (channelBusy(g.waits, WaitChannel::mission)) return;
    g.mission.loadingActive = false;
    g.mission.loadingStepTotal = 1;
    g.mission.loadingStepsDone = 0;
}

// Takes the answer of chain over, true when its session is still the game's: one that ended
// meanwhile has nothing left to update.
bool takeMissionAnswer(Game& g, std::uint64_t chain, const OnlineClient& answered, unsigned groups) {
    endRequest(g.waits, WaitChannel::mission, chain);
    if (!answerForSameSession(g.onlineClient, answered)) {
        closeMissionLoading(g);
        return false;
    }
    takeQueueAnswer(g.online, g.onlineClient, answered, groups);
    return true;
}

// A leave from the mission the service did not answer in time: the mission is left here all the
// same for the bay, as LEAVE leaves the room, and words say what went unsaved. The service keeps
// its own word on the run; the party's deployment of it is not followed back into.
void leaveMissionUnanswered(Game& g, const CoopMissionEndReads& reads, const std::string& words) {
    g.online.progressionDirty = reads.failed == CoopMissionEndStep::saveProgression;
    dropUnansweredMission(g);
    g.online.lastFinishedMissionInstanceId = reads.instanceId;
    OnlineVisit visit = g.onlineVisit();
    showBayAfterRoomLeft(visit);
    g.setOnlineStatus(words);
}

}  // namespace

void Game::beginOnlineCoopMission(const UiControl* pressed) {
    // One deploy at a time: a second press sends nothing.
    const std::uint64_t chain = beginChannelRequest(
        serviceDeskOf(*this), onlineRequest(OnlineWaitFor::missionStart, WaitChannel::mission, pressed), pressed != nullptr);
    if (chain == 0) return;
    CoopMissionScene s = coopMissionScene(*this);
    if (!openCoopDeploy(s)) {
        endRequest(waits, WaitChannel::mission, chain);
        return;
    }
    setOnlineStatus(onlineWaitWords(OnlineWaitFor::missionStart));
    sendOnlineRequest(
        onlineRequests, onlineClient,
        [game = onlineClient, order = coopDeployOrder(mission)](OnlineClient& worker) {
            takeCachedState(worker, game);
            const CoopDeployReads reads = askCoopDeploy(worker, order);
            return CoopAnswer<CoopDeployReads>{reads, worker};
        },
        [this, chain](const CoopAnswer<CoopDeployReads>& answer) {
            // Given up on its loading screen: what was read is taken, and nothing opens.
            const bool givenUp = waitOn(waits, WaitChannel::mission).chain != chain;
            if (!takeMissionAnswer(*this, chain, answer.state, COOP_DEPLOY_READS) || givenUp) return;
            CoopMissionScene scene = coopMissionScene(*this);
            if (completeCoopDeploy(scene, answer.reads) == CoopDeployStep::linking) {
                deployLinkBaseStateRead = answer.reads.baseStateRead;
                takeOverChannel(waits, onlineRequest(OnlineWaitFor::missionLink, WaitChannel::mission), frontend.ui);
                setOnlineStatus(onlineWaitWords(OnlineWaitFor::missionLink));
                return;
            }
            // The waiting words give way to the deploy's own line; a refusal already said why.
            if (online.onlineMissionActive) setOnlineStatus(core.statusText);
        },
        requestKindOf(OnlineWaitFor::missionStart));
}

bool Game::giveUpOnlineDeploy() {
    const OnlineWait& deploy = waitOn(waits, WaitChannel::mission);
    const bool deploying = deploy.what == OnlineWaitFor::missionStart || deploy.what == OnlineWaitFor::missionLink;
    if (!deploying || !mission.loadingActive) return false;
    // A session link still shaking hands goes as a failed one does; the room's link comes back.
    if (deploy.what == OnlineWaitFor::missionLink) realtime.close();
    endRequest(waits, WaitChannel::mission, deploy.chain);
    closeMissionLoading(*this);
    // The party's deployment is not followed back into: DEPLOY joins it again by hand.
    if (onlineClient.mission.active) online.lastFinishedMissionInstanceId = onlineClient.mission.instanceId;
    online.partyDeployFailures = 0;
    setOnlineStatus("DEPLOYMENT CANCELLED // SAFE ROOM KEPT");
    return true;
}

void Game::continueRealtimeLinks() {
    if (waitOn(waits, WaitChannel::mission).what == OnlineWaitFor::missionLink) {
        CoopMissionScene s = coopMissionScene(*this);
        if (continueCoopDeployLink(s, deployLinkBaseStateRead) == CoopDeployStep::done) {
            // The handshake's last round is the link's answer.
            endRequest(waits, WaitChannel::mission, waitOn(waits, WaitChannel::mission).chain);
            if (online.onlineMissionActive) setOnlineStatus(core.statusText);
        }
    }
    if (waitOn(waits, WaitChannel::arena).what == OnlineWaitFor::arenaLink) {
        const RealtimeClient::HandshakeRound round = realtime.handshakeRound();
        if (round == RealtimeClient::HandshakeRound::waiting) return;
        endRequest(waits, WaitChannel::arena, waitOn(waits, WaitChannel::arena).chain);
        if (round == RealtimeClient::HandshakeRound::done) {
            enterOnlinePvpMatch();
        } else {
            refuseOnlinePvpMatch();
        }
    }
}

bool Game::queueProgressionSave(std::function<void(const std::string&)> refused) {
    const Profile& p = core.profile;
    sendOnlineRequest(
        onlineRequests, onlineClient,
        [game = onlineClient, level = p.level, xp = p.xp, ranks = p.skillRanks,
         majors = p.majorSkills](OnlineClient& worker) {
            takeCachedState(worker, game);
            const bool ok = worker.saveProgression(level, xp, ranks, majors);
            return OnlineClientAnswer{ok, worker};
        },
        [this, refused = std::move(refused), level = p.level, xp = p.xp, ranks = p.skillRanks,
         majors = p.majorSkills](const OnlineClientAnswer& answer) {
            if (!answerForSameSession(onlineClient, answer.state)) return;
            takeQueueAnswer(online, onlineClient, answer.state, READ_INVENTORY);
            if (!answer.ok) {
                // A failed save leaves the flag as it was: the mission's end saves again.
                if (refused) refused(answer.state.lastError);
                return;
            }
            // Stored: unless the profile moved on since it was sent, with a later save to come.
            const Profile& now = core.profile;
            if (now.level == level && now.xp == xp && now.skillRanks == ranks && now.majorSkills == majors) {
                online.progressionDirty = false;
            }
        },
        OnlineRequestKind::write);
    return true;
}

void Game::sendOnlineMissionEnd(const std::string& state, bool returnToSafeRoom, std::function<void()> afterEnd,
                                OnlineRequestKind kind) {
    // The end already asked is seen through: nothing more is sent.
    const std::uint64_t chain =
        beginChannelRequest(serviceDeskOf(*this), onlineRequest(OnlineWaitFor::missionEnd, WaitChannel::mission), false);
    if (chain == 0) return;
    CoopMissionScene s = coopMissionScene(*this);
    if (!openCoopMissionEnd(s)) {
        endRequest(waits, WaitChannel::mission, chain);
        closeMissionLoading(*this);
        return;
    }
    const CoopMissionEndOrder order = coopMissionEndOrder(s, state);
    setOnlineStatus(onlineWaitWords(OnlineWaitFor::missionEnd));
    if (mission.loadingActive) mission.loadingNote = MISSION_END_NOTE;
    sendOnlineRequest(
        onlineRequests, onlineClient,
        [game = onlineClient, order](OnlineClient& worker) {
            takeCachedState(worker, game);
            const CoopMissionEndReads reads = askCoopMissionEnd(worker, order);
            return CoopAnswer<CoopMissionEndReads>{reads, worker};
        },
        [this, chain, order, returnToSafeRoom, afterEnd](const CoopAnswer<CoopMissionEndReads>& answer) {
            if (takeMissionAnswer(*this, chain, answer.state, COOP_END_READS)) {
                // Only a leave for the room is settled here: LOG OUT's end signs out after it.
                const std::string unanswered =
                    returnToSafeRoom ? missionLeftUnansweredWords(order, answer.reads, answer.state.lastError) : "";
                if (unanswered.empty()) {
                    CoopMissionScene scene = coopMissionScene(*this);
                    completeCoopMissionEnd(scene, order, answer.reads, returnToSafeRoom);
                } else {
                    leaveMissionUnanswered(*this, answer.reads, unanswered);
                }
                closeMissionLoading(*this);
            }
            if (afterEnd) afterEnd();
        },
        kind);
}

void dropUnansweredMission(Game& game) {
    CoopMissionScene s = coopMissionScene(game);
    dropUnsavedMission(s);
}

void Game::sendMissionReconnect() {
    const std::uint64_t chain =
        takeOverChannel(waits, onlineRequest(OnlineWaitFor::realtimeReconnect, WaitChannel::link), frontend.ui);
    sendOnlineRequest(
        onlineRequests, onlineClient,
        [game = onlineClient](OnlineClient& worker) {
            takeCachedState(worker, game);
            const MissionReconnectReads reads = askMissionReconnect(worker);
            return CoopAnswer<MissionReconnectReads>{reads, worker};
        },
        [this, chain, instance = onlineClient.mission.instanceId](const CoopAnswer<MissionReconnectReads>& answer) {
            endRequest(waits, WaitChannel::link, chain);
            if (!answerForSameSession(onlineClient, answer.state)) return;
            // A mission ended (or another one begun) meanwhile has no link to restore.
            if (!online.onlineMissionActive || onlineClient.mission.instanceId != instance) return;
            const unsigned gone = READ_INVENTORY | READ_CHARACTERS | READ_BASE_STATE | READ_PARTY;
            takeQueueAnswer(online, onlineClient, answer.state, READ_MISSION | (answer.reads.gone ? gone : 0u));
            CoopMissionScene scene = coopMissionScene(*this);
            completeMissionReconnect(scene, answer.reads);
        },
        requestKindOf(OnlineWaitFor::realtimeReconnect));
}

bool Game::ensureOnlineMissionRealtime() {
    CoopMissionScene s = coopMissionScene(*this);
    return ensureMissionRealtime(s);
}

void Game::applyOnlineMissionObjectiveState() {
    CoopMissionScene s = coopMissionScene(*this);
    applyMissionObjectives(s);
}

void Game::updateOnlineMissionRealtime(float dt) {
    CoopMissionScene s = coopMissionScene(*this);
    updateMissionRealtime(s, dt);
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
