// A co-op mission's life on the game side: deploy, link upkeep, objectives, per-frame exchange
// and the end.
#include "game/service/online_mission_flow.h"

#include <algorithm>
#include <cmath>

#include "game/rules/safe_room/deployment.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/combat/explosions.h"
#include "game/rules/world/interaction.h"
#include "game/rules/lunar_theme.h"
#include "game/rules/online/online_leave.h"
#include "game/rules/online/online_status.h"
#include "game/rules/items/pack_close.h"
#include "game/rules/world/place_change.h"
#include "game/rules/combat/post_combat.h"
#include "game/rules/combat/player_scene.h"
#include "game/rules/world/run_start.h"
#include "game/rules/service_error_words.h"
#include "game/rules/world/state_packet_gate.h"
#include "game/rules/combat/weapon_geometry.h"
#include "game/service/online_enemy_hand_over.h"
#include "game/rules/combat/shield.h"
#include "game/service/online_mirror.h"
#include "game/service/online_mission_partners.h"
#include "game/service/online_poller.h"

namespace vn {
namespace {

constexpr float DEPLOY_BANNER_SECONDS = 3.0f;
constexpr float SAVE_FAILED_BANNER_SECONDS = 3.5f;
constexpr float INSTANCE_ENDED_BANNER_SECONDS = 3.0f;
constexpr float SQUAD_EXTRACTION_BANNER_SECONDS = 1.8f;
constexpr float REVIVED_BANNER_SECONDS = 2.0f;
// What a reconnect waits for its session server within the frame; the handshake goes on over the
// next frames, a round a frame, up to MISSION_RECONNECT_HANDSHAKE_MS.
constexpr int RECONNECT_HANDSHAKE_FRAME_MS = 12;
// What the deploy waits for its session server within the frame, the same share.
constexpr int DEPLOY_HANDSHAKE_FRAME_MS = RECONNECT_HANDSHAKE_FRAME_MS;
// Send errors show one second in this many, so the status line stays readable.
constexpr std::uint64_t DOWNED_ERROR_EVERY_S = 4;
constexpr std::uint64_t TICK_ERROR_EVERY_S = 5;
constexpr int FINAL_ROOM_INDEX = 10;
// Deploys in a row the service leaves unanswered before the party's deployment is followed no more.
constexpr std::int32_t PARTY_DEPLOY_UNANSWERED_TRIES = 3;
constexpr int REMOTE_SPARK_KIND = 1;
constexpr float REMOTE_SPARK_SIZE = 1.0f;

void status(CoopMissionScene& s, const std::string& text) { setOnlineStatus(s.online, text); }

void call(const std::function<void()>& hook) {
    if (hook) hook();
}

void play(MissionSteps& steps, Sfx sfx, float volume, float pitch) { steps.sounds.push_back({sfx, volume, pitch}); }

// ---- the loading screen of the deploy ----

void redraw(CoopMissionScene& s) { call(s.hooks.renderLoadingScreen); }

// A step of the loading screen done, drawn at once.
void step(CoopMissionScene& s, const std::string& text) {
    MissionRuntimeState& m = s.mission;
    if (!m.loadingActive) return;
    m.loadingStepsDone = std::min(m.loadingStepTotal, m.loadingStepsDone + 1);
    m.loadingStepText = text;
    redraw(s);
}

// Replaces the step text without counting a step.
void stepLine(CoopMissionScene& s, const std::string& text) {
    if (!s.mission.loadingActive) return;
    s.mission.loadingStepText = text;
    redraw(s);
}

void closeLoading(MissionRuntimeState& mission) {
    mission.loadingActive = false;
    mission.loadingStepTotal = 1;
    mission.loadingNote.clear();
}

// A failed deploy: the loading screen goes, the safe room stays.
void refuseDeploy(CoopMissionScene& s, const std::string& text) {
    closeLoading(s.mission);
    status(s, text);
}

// A deploy the service did not answer in time counts towards giving up following the party's
// deployment: after a few the player stays in the room, told why, instead of being taken to the
// loading screen again and again. DEPLOY still joins the mission by hand.
void countUnansweredDeploy(CoopMissionScene& s) {
    OnlineRuntimeState& online = s.online;
    if (s.client.lastFailure != OnlineFailure::noAnswer) {
        online.partyDeploysUnanswered = 0;
        return;
    }
    ++online.partyDeploysUnanswered;
    const bool following = online.partyDeployFailures > 0;
    if (!following || online.partyDeploysUnanswered < PARTY_DEPLOY_UNANSWERED_TRIES) return;
    online.lastFinishedMissionInstanceId = s.client.mission.instanceId;
    online.partyDeployFailures = 0;
    online.partyDeploysUnanswered = 0;
    status(s, "PARTY DEPLOYMENT STOPPED // " + reasonInWords(s.client.lastError));
}

// The session server did not answer the deploy's hello, or refused it.
void deployLinkFailed(CoopMissionScene& s) {
    const std::string reason = s.realtime.lastError;
    s.realtime.close();
    refuseDeploy(s, "REALTIME UNREACHABLE [" + s.client.realtimeEndpoint + "] // SAFE ROOM KEPT // " +
                        reasonInWords(reason));
}

void clearTravelKeepingProgress(MissionRuntimeState& mission) {
    mission.travelPhase = 0;
    mission.travelKind = 0;
    mission.travelFlags = 0;
}

void zeroTravel(MissionRuntimeState& mission) {
    clearTravelKeepingProgress(mission);
    mission.travelProgress = 0.0f;
}

// A vanished instance stops the travel but leaves its flags.
void stopTravel(MissionRuntimeState& mission) {
    mission.travelPhase = 0;
    mission.travelProgress = 0.0f;
    mission.travelKind = 0;
}

void clearSyncIds(OnlineRuntimeState& online) {
    online.registeredEnemyIds.clear();
    online.enemySyncStamps.clear();
    online.serverAliveEnemyIds.clear();
    online.xpAwardedEnemyIds.clear();
    online.claimedLootIds.clear();
    online.lootClaimStamps.clear();
    online.pendingLootClaims.clear();
    online.lootClaimsSaidTaken.clear();
    forgetEnemyHand(online);
}

// Everything of a mission that ends, whether the service or the player ended it.
void dropMissionState(CoopMissionScene& s) {
    s.online.onlineMissionActive = false;
    s.online.missionResultSent = false;
    s.online.downedGiveUpSeconds = 0.0f;
    s.online.missionReconnectNextMs = 0;
    s.online.missionReconnectAttempts = 0;
    s.online.remoteActors.clear();
    s.online.missionSquadIds.clear();
    clearSyncIds(s.online);
    s.core.runPack.clear();
    closePack(s.core, s.drag);
    s.combat.skillScreenOpen = false;
    s.playerDowned = false;
}

// The service refused the session: nothing of the run can be saved any more, so the mission ends
// here without requests; the lost session itself is ended once no mission is running.
void abandonMissionOfRefusedSession(CoopMissionScene& s) {
    dropUnsavedMission(s);
    status(s, "SESSION EXPIRED // RUN NOT SAVED");
}

void replayShot(CoopMissionScene& s, const RemoteShotReplay& shot, MissionSteps& steps) {
    if (shot.slot == MELEE_SWING_SLOT) {
        const Vec2 at = Vec2{shot.pos.x, shot.pos.y - 10.0f} + shot.aim * 25.0f;
        addFxParticle(s.core, at, shot.aim * 18.0f, REMOTE_SPARK_KIND, 0.14f, REMOTE_SPARK_SIZE);
        play(steps, Sfx::enemyHit, 0.2f, 1.1f);
        return;
    }
    const Vec2 muzzle = gameplayMuzzleFromPlayer(shot.pos, shot.aim, std::clamp(shot.slot, 0, 2), 0);
    addFxParticle(s.core, muzzle, shot.aim * 95.0f, REMOTE_SPARK_KIND, 0.1f, REMOTE_SPARK_SIZE);
    addTransientLight(s.core, muzzle, 62.0f, 255, 220, 130, 0.08f, false);
    play(steps, shot.slot == 0 ? Sfx::pistolShot : Sfx::rifleShot, 0.2f, 1.0f);
}

// Downed: the reduced state goes out and a party member's revive comes back. True when the
// player stands again and the normal state follows in the same frame.
bool sendDownedState(CoopMissionScene& s, std::uint64_t now, int room, MissionSteps& steps) {
    if (s.realtime.socketFd < 0) return false;
    const int slot = now < s.online.meleeSwingUntilMs ? MELEE_SWING_SLOT : s.core.weaponSlot;
    const Vec2 pos = s.core.playerPos;
    const Vec2 aim = s.core.aimDir;
    if (!s.realtime.tickDowned(room, pos.x, pos.y, aim.x, aim.y, s.core.playerFacing, slot)) {
        if ((now / 1000) % DOWNED_ERROR_EVERY_S == 0) {
            status(s, "DOWNED SYNC WAIT // " + reasonInWords(s.realtime.lastError));
        }
        return false;
    }
    const int hp = s.realtime.consumeSelfReviveHp();
    if (hp < 1) return !s.playerDowned;
    const int revived = selfReviveHp(hp, s.core.profile);
    s.core.playerHp = revived;
    s.playerDowned = false;
    s.online.downedGiveUpSeconds = 0.0f;
    setBannerLine(s.core, "REVIVED BY PARTY // " + std::to_string(revived) + " HP", REVIVED_BANNER_SECONDS);
    play(steps, Sfx::uiConfirm, 0.75f, 1.0f);
    return true;
}

bool sendPlayerState(CoopMissionScene& s, int room) {
    const RealtimeWeaponAppearance weapon = currentWeaponAppearance(s);
    const bool ready = missionReadyFlag(s.client.partyMembers, s.client.characterId, s.client.partyId);
    const Profile& profile = s.core.profile;
    const bool shielded = profile.shield.equipped;
    const float shieldMax = shielded ? shieldMaxEnergy(profile) : 0.0f;
    const int shield = shielded ? static_cast<int>(std::ceil(s.combat.shieldEnergy)) : 0;
    const int shieldCap = shielded ? static_cast<int>(std::ceil(shieldMax)) : 0;
    const OnlineCustomizationState& look = s.client.customization;
    const Vec2 pos = s.core.playerPos;
    const Vec2 aim = s.core.aimDir;
    return s.realtime.tick(room, pos.x, pos.y, aim.x, aim.y, s.core.playerFacing, s.core.playerHp,
                           playerMaxHp(profile), shield, shieldCap, weapon.slot, weapon.itemType, weapon.rarity,
                           weapon.seed, look.bodyColor, look.armorColor, look.helmetColor, look.accentColor,
                           look.visorColor, look.gloveColor, look.bootColor, look.shoulderColor,
                           look.backpackColor, look.glowColor, look.playerSkinId, look.weaponSkinId,
                           s.client.records.equippedTitle, s.online.realtimeShotSeq, ready);
}

}  // namespace

bool openCoopDeploy(CoopMissionScene& s) {
    const OnlineClient& client = s.client;
    MissionRuntimeState& mission = s.mission;
    if (client.token.empty() || client.characterId < 1) {
        status(s, "ONLINE CHARACTER REQUIRED");
        return false;
    }
    const DeploymentDestination& destination = deploymentDestination(mission.deploySelection);
    mission.loadingText = destination.name;
    mission.loadingStepText = std::string(difficultyWord(mission.deployDifficulty)) + " EXTRACTION";
    mission.loadingActive = true;
    mission.loadingStepIndex = std::clamp(mission.deploySelection + 1, 1, DEPLOYMENT_DESTINATION_COUNT);
    mission.loadingStepTotal = MISSION_LOADING_STEPS;
    mission.loadingStepsDone = 0;
    mission.loadingNote = deployNote(s.online.partyDeployFailures);
    redraw(s);
    return true;
}

CoopDeployOrder coopDeployOrder(const MissionRuntimeState& mission) {
    return CoopDeployOrder{deploymentDestination(mission.deploySelection).routeKey,
                           difficultyRequestValue(mission.deployDifficulty)};
}

CoopDeployReads askCoopDeploy(OnlineClient& client, const CoopDeployOrder& order) {
    CoopDeployReads reads;
    auto refuse = [&reads](std::string text) {
        reads.refusal = std::move(text);
        return reads;
    };
    // A step that fails is said as the DEPLOY it serves, with the reason.
    const auto failed = [&client, &refuse] { return refuse(DEPLOY_FAILED + reasonInWords(client.lastError)); };
    if (!client.refreshInventory()) return failed();
    if (!hasEquippedMissionWeapon(client.inventory)) return refuse("EQUIP AT LEAST ONE WEAPON IN YOUR SAFE ROOM");
    client.refreshParty();
    if (!client.refreshMission()) return failed();
    if (!client.mission.active) {
        const std::string refusal =
            partyDeployRefusal(client.partyId, client.partyLeaderId, client.characterId, client.partyMembers);
        if (!refusal.empty()) return refuse(refusal);
    }
    // Only a missing instance is created; an active one is joined as it stands.
    if (!client.mission.active && !client.createMission(order.routeKey, order.difficulty)) {
        return failed();
    }
    if (!client.joinMission()) return failed();
    // Read with the join, so the session link is the only thing left to wait for.
    reads.baseStateRead = client.refreshBaseState();
    return reads;
}

namespace {

// The mission's header line: the instance, the operatives in it and the difficulty.
void showCoopHeader(CoopMissionScene& s) {
    setBannerLine(s.core,
                  coopHeaderLine(s.client.mission.instanceId, s.online.coopHeaderOperatives,
                                 difficultyWord(s.mission.activeDifficulty)),
                  DEPLOY_BANNER_SECONDS);
}

// A partner who arrives after this game deployed brings the header back with the new count, so
// every game of the instance ends up showing the same one. One who leaves is only counted out.
void recountCoopOperatives(CoopMissionScene& s) {
    const int count = instanceOperativeCount(s.client.characterId, s.client.mission.partySize, s.realtime.players,
                                             s.client.missionMembers);
    const bool grew = count > s.online.coopHeaderOperatives;
    const std::string headerBefore = coopHeaderLine(s.client.mission.instanceId, s.online.coopHeaderOperatives,
                                                    difficultyWord(s.mission.activeDifficulty));
    s.online.coopHeaderOperatives = count;
    // The downed banner stays: it says how to get up.
    if (grew && !s.playerDowned) showCoopHeader(s);
    // A status line still carrying the deploy's header counts as the header does.
    if (s.online.statusText == headerBefore) {
        status(s, coopHeaderLine(s.client.mission.instanceId, count, difficultyWord(s.mission.activeDifficulty)));
    }
}

// Into the mission once its session server answered: the room is left, the run built.
void enterCoopMission(CoopMissionScene& s, bool baseStateRead, MissionSteps& steps) {
    OnlineClient& client = s.client;
    MissionRuntimeState& mission = s.mission;
    step(s, "CONNECTING REALTIME");
    // Leaving the safe room is local only: the mission join already told the service.
    if (s.online.onlineSafeRoomActive) {
        stopSafeRoomPoller(s.online);
        s.online.onlineSafeRoomActive = false;
        s.online.remoteActors.clear();
    }
    PlaceState place{s.core, s.combat, s.drag, s.online, s.safeRoomUi, s.pvp, s.playerDowned};
    leavePlaceBehind(place, Place::CoopMission);
    steps.syncTextInput = true;

    step(s, "SYNCHRONIZING SQUAD");
    mirrorOnlineProfile(client, s.core.profile, s.safeRoomUi.workbenchSelection, s.safeRoomUi.researchSelection);
    if (baseStateRead) mirrorOnlineBaseState(client, s.core.profile);

    step(s, "PREPARING COMBAT STATE");
    OnlineRuntimeState& online = s.online;
    online.onlineMissionActive = true;
    online.missionResultSent = false;
    online.downedGiveUpSeconds = 0.0f;
    online.lastRealtimeTickMs = 0;
    online.realtimeShotSeq = 0;
    online.missionReconnectAttempts = 0;
    online.missionReconnectNextMs = 0;
    online.partyDeployCheckMs = 0;
    online.reviveTargetId = 0;
    online.reviveRepeatUntilMs = 0;
    online.resyncPending = false;
    online.resyncAfterMs = 0;
    online.remoteActors.clear();
    online.missionSquadIds.clear();
    clearSyncIds(online);
    mission.activeDifficulty = threatLevelOfDifficultyMode(client.mission.difficultyMode);
    call(s.hooks.startPoller);

    // The run seed comes from the mission, so every member builds the same rooms and rolls.
    stepLine(s, "BUILDING COMBAT ZONE");
    call(s.hooks.startNewRun);

    step(s, "SYNCHRONIZING OBJECTIVES");
    applyMissionObjectives(s);

    step(s, "FINALIZING DEPLOYMENT");
    steps.show = UiScreen::InWorld;
    if (mission.loadingActive) {
        mission.loadingStepsDone = mission.loadingStepTotal;
        mission.loadingStepText = "READY";
        redraw(s);
    }
    closeLoading(mission);
    mission.loadingStepsDone = 0;

    online.coopHeaderOperatives = instanceOperativeCount(client.characterId, client.mission.partySize,
                                                         s.realtime.players, client.missionMembers);
    showCoopHeader(s);
}

}  // namespace

CoopDeployStep completeCoopDeploy(CoopMissionScene& s, const CoopDeployReads& reads, MissionSteps& steps) {
    OnlineClient& client = s.client;
    MissionRuntimeState& mission = s.mission;
    if (!reads.refusal.empty()) {
        refuseDeploy(s, reads.refusal);
        countUnansweredDeploy(s);
        return CoopDeployStep::done;
    }
    s.online.partyDeploysUnanswered = 0;
    // The requests are in: the steps they stood for are done.
    for (const char* done : {"VALIDATING LOADOUT", "ASSEMBLING FIRETEAM", "CHECKING MISSION STATUS",
                             "MISSION STATUS READY", "LOCKING DEPLOYMENT COORDINATES"}) {
        step(s, done);
    }
    mission.missionId = client.mission.missionKey.empty() ? DEFAULT_MISSION_KEY : client.mission.missionKey;
    steps.lunarMode = mission.missionId == LUNAR_MISSION_ID;
    if (client.realtimeTicket.empty() || client.realtimeEndpoint.empty()) {
        refuseDeploy(s, "REALTIME TICKET MISSING // SAFE ROOM KEPT");
        return CoopDeployStep::done;
    }
    if (!s.realtime.open(client.realtimeEndpoint, client.realtimeTicket, client.mission.instanceId,
                         client.characterId)) {
        refuseDeploy(s, "REALTIME ERROR // SAFE ROOM KEPT // " + reasonInWords(s.realtime.lastError));
        return CoopDeployStep::done;
    }
    // The session server's first answer is waited for a frame's share; a slower one a round a
    // frame (continueCoopDeployLink) while the loading screen keeps drawing.
    if (s.realtime.handshakeWithin(DEPLOY_HANDSHAKE_FRAME_MS)) {
        enterCoopMission(s, reads.baseStateRead, steps);
        return CoopDeployStep::done;
    }
    if (s.realtime.lastError != REALTIME_HANDSHAKE_TIMEOUT) {
        deployLinkFailed(s);
        return CoopDeployStep::done;
    }
    s.realtime.handshakeGoesOnFor(MISSION_HANDSHAKE_MS);
    stepLine(s, "CONNECTING REALTIME");
    return CoopDeployStep::linking;
}

CoopDeployStep continueCoopDeployLink(CoopMissionScene& s, bool baseStateRead, MissionSteps& steps) {
    switch (s.realtime.handshakeRound()) {
        case RealtimeClient::HandshakeRound::waiting: return CoopDeployStep::linking;
        case RealtimeClient::HandshakeRound::done: enterCoopMission(s, baseStateRead, steps); break;
        case RealtimeClient::HandshakeRound::failed: deployLinkFailed(s); break;
    }
    return CoopDeployStep::done;
}

namespace {

// The fresh session link answered: what the old session knew is offered to it again.
bool missionLinkRestored(CoopMissionScene& s) {
    OnlineRuntimeState& online = s.online;
    online.remoteActors.clear();
    online.lastRealtimeTickMs = 0;
    online.lastEnemyBatchMs = 0;
    // Every enemy is offered again to the fresh session, and taken over again once it names this game.
    online.registeredEnemyIds.clear();
    online.enemySyncStamps.clear();
    forgetEnemyHand(online);
    online.reviveTargetId = 0;
    online.reviveRepeatUntilMs = 0;
    online.resyncPending = true;
    online.resyncAfterMs = s.nowMs() + MISSION_RESYNC_DELAY_MS;
    online.missionReconnectNextMs = 0;
    online.missionReconnectAttempts = 0;
    status(s, "REALTIME RESTORED // INSTANCE #" + std::to_string(s.client.mission.instanceId));
    return true;
}

bool missionLinkFailed(CoopMissionScene& s) {
    status(s, "REALTIME RECONNECT FAILED // " + reasonInWords(s.realtime.lastError));
    s.realtime.close();
    return false;
}

}  // namespace

bool ensureMissionRealtime(CoopMissionScene& s, MissionSteps& steps) {
    OnlineRuntimeState& online = s.online;
    if (!online.onlineMissionActive) return false;
    const bool open = s.realtime.isOpen();
    // A reconnect's handshake that goes on over the frames: one round this frame.
    if (open && s.realtime.handshakeUntilMs != 0) {
        switch (s.realtime.handshakeRound()) {
            case RealtimeClient::HandshakeRound::waiting: return false;
            case RealtimeClient::HandshakeRound::done: return missionLinkRestored(s);
            case RealtimeClient::HandshakeRound::failed: return missionLinkFailed(s);
        }
    }
    // The session's datagrams are read later in the frame, so after a long frame (the run being
    // built, a hitch) the last one read is old while newer ones wait unread: those are taken
    // first, and only a session that really went silent counts as stalled.
    if (open && s.realtime.lastPacketAgeMs() > MISSION_STALL_MS) s.realtime.drainSnapshots();
    // Compared unsigned: an age of -1 (nothing ever heard) counts as stalled.
    if (open && s.realtime.lastPacketAgeMs() <= MISSION_STALL_MS) {
        online.missionReconnectAttempts = 0;
        return true;
    }
    const std::uint64_t now = s.nowMs();
    if (now < online.missionReconnectNextMs) return false;
    if (channelBusy(s.waits, WaitChannel::link)) return false;
    online.missionReconnectNextMs = now + missionReconnectDelayMs(online.missionReconnectAttempts);
    ++online.missionReconnectAttempts;
    status(s, open ? "REALTIME STALLED // RECONNECTING" : "REALTIME OFFLINE // RECONNECTING");
    // Its answer reopens the link (completeMissionReconnect) in a later frame.
    steps.askReconnect = true;
    return false;
}

MissionReconnectReads askMissionReconnect(OnlineClient& client) {
    MissionReconnectReads reads;
    if (!client.refreshMission()) return reads;
    reads.read = true;
    if (!client.mission.active) {
        reads.gone = true;
        client.refreshInventory();
        client.refreshCharacters();
        client.refreshBaseState();
        client.refreshParty();
        return reads;
    }
    reads.joined = client.joinMission();
    return reads;
}

bool completeMissionReconnect(CoopMissionScene& s, const MissionReconnectReads& reads, MissionSteps& steps) {
    OnlineClient& client = s.client;
    if (!reads.read) {
        status(s, "REALTIME RECONNECT WAIT // " + reasonInWords(client.lastError));
        return false;
    }
    if (reads.gone) {
        // The instance is gone: whatever was carried and not extracted is lost.
        s.realtime.close();
        stopSafeRoomPoller(s.online);
        dropMissionState(s);
        stopTravel(s.mission);
        status(s, "MISSION CLOSED BY SERVER // RETURNED TO SAFE ROOM");
        setBannerLine(s.core, "MISSION INSTANCE ENDED // UNEXTRACTED LOOT NOT SECURED", INSTANCE_ENDED_BANNER_SECONDS);
        steps.returnHome = true;
        return false;
    }
    if (!reads.joined) {
        status(s, "REALTIME RECONNECT WAIT // " + reasonInWords(client.lastError));
        return false;
    }
    s.realtime.close();
    if (!s.realtime.open(client.realtimeEndpoint, client.realtimeTicket, client.mission.instanceId,
                         client.characterId)) {
        return missionLinkFailed(s);
    }
    if (s.realtime.handshakeWithin(RECONNECT_HANDSHAKE_FRAME_MS)) return missionLinkRestored(s);
    if (s.realtime.lastError != REALTIME_HANDSHAKE_TIMEOUT) return missionLinkFailed(s);
    s.realtime.handshakeGoesOnFor(MISSION_RECONNECT_HANDSHAKE_MS);
    return false;
}

bool openCoopMissionEnd(CoopMissionScene& s) {
    if (!s.online.onlineMissionActive) return false;
    if (s.client.sessionRefused) {
        abandonMissionOfRefusedSession(s);
        return false;
    }
    // The session's answers that came while the travel faded are taken first: a drop it granted
    // meanwhile is in the pack the end carries home.
    if (s.realtime.socketFd >= 0) {
        s.realtime.drainSnapshots();
        call(s.hooks.syncEnemiesAndLoot);
    }
    // No background request may run against the mission while it is being finished.
    stopSafeRoomPoller(s.online);
    return true;
}

void dropUnsavedMission(CoopMissionScene& s) {
    s.realtime.close();
    stopSafeRoomPoller(s.online);
    dropMissionState(s);
    zeroTravel(s.mission);
}

CoopMissionEndOrder coopMissionEndOrder(const CoopMissionScene& s, const std::string& state) {
    const Profile& profile = s.core.profile;
    CoopMissionEndOrder order;
    order.state = state;
    order.level = profile.level;
    order.xp = profile.xp;
    order.skillRanks = profile.skillRanks;
    order.majorSkills = profile.majorSkills;
    // A retry after a later failure must not settle twice.
    order.settleLoot = state == "extracted" && !s.online.missionResultSent;
    order.lootManifest = missionLootManifest(s.core.runPack);
    order.recoveredScrap = recoveredMissionScrap(state, s.core.runPack);
    return order;
}

CoopMissionEndReads askCoopMissionEnd(OnlineClient& client, const CoopMissionEndOrder& order) {
    CoopMissionEndReads reads;
    reads.instanceId = client.mission.instanceId;
    if (!client.saveProgression(order.level, order.xp, order.skillRanks, order.majorSkills)) {
        reads.failed = CoopMissionEndStep::saveProgression;
        reads.unanswered = client.lastFailure == OnlineFailure::noAnswer;
        return reads;
    }
    if (order.settleLoot) {
        if (!client.settleMissionLoot(order.lootManifest)) {
            reads.failed = CoopMissionEndStep::settleLoot;
            reads.unanswered = client.lastFailure == OnlineFailure::noAnswer;
            return reads;
        }
        reads.lootSettled = true;
    }
    if (!client.leaveMission(order.state, order.recoveredScrap)) {
        reads.failed = CoopMissionEndStep::leave;
        reads.unanswered = client.lastFailure == OnlineFailure::noAnswer;
        return reads;
    }
    client.heartbeat();
    client.refreshParty();
    client.refreshMission();
    client.refreshInventory();
    client.refreshCharacters();
    client.refreshBaseState();
    // No chat read here: chat saves nothing, and the safe room's poller reads it on arrival.
    return reads;
}

std::string missionLeftUnansweredWords(const CoopMissionEndOrder& order, const CoopMissionEndReads& reads,
                                       const std::string& lastError) {
    if (order.state != "left" || reads.failed == CoopMissionEndStep::none || !reads.unanswered) return {};
    const OnlineLeaveStep unsaved =
        reads.failed == CoopMissionEndStep::saveProgression ? OnlineLeaveStep::progression : OnlineLeaveStep::mission;
    return "RUN LEFT // " + leaveUnansweredWords(unsaved) + reasonInWords(lastError);
}

MissionSteps completeCoopMissionEnd(CoopMissionScene& s, const CoopMissionEndOrder& order,
                                    const CoopMissionEndReads& reads, bool returnToSafeRoom) {
    OnlineRuntimeState& online = s.online;
    OnlineClient& client = s.client;
    // A refusal of the session met on the way: nothing more of the run can be saved.
    if (reads.failed != CoopMissionEndStep::none && client.sessionRefused) {
        abandonMissionOfRefusedSession(s);
        return {};
    }
    // A step that failed keeps the mission and the run for a retry, and says which step it was.
    auto keepRun = [&s, &client](const std::string& words, const char* banner) {
        clearTravelKeepingProgress(s.mission);
        call(s.hooks.startPoller);
        status(s, words + reasonInWords(client.lastError));
        setBannerLine(s.core, banner, SAVE_FAILED_BANNER_SECONDS);
        return MissionSteps{};
    };
    online.progressionDirty = reads.failed == CoopMissionEndStep::saveProgression;
    if (online.progressionDirty) {
        return keepRun("PROGRESSION SAVE FAILED // ", "LEVEL / SKILLS NOT SAVED // RUN KEPT // RETRY");
    }
    if (reads.failed == CoopMissionEndStep::settleLoot) {
        return keepRun("EXTRACTION NOT SAVED // ", "EXTRACTION SAVE FAILED // LOOT KEPT // RETRY EXTRACTION");
    }
    if (reads.lootSettled) online.missionResultSent = true;

    s.realtime.close();
    if (reads.failed == CoopMissionEndStep::leave) {
        return keepRun("MISSION FINALIZE FAILED // ", "SERVER SAVE FAILED // RUN STATE KEPT // PRESS ENTER TO RETRY");
    }

    online.lastFinishedMissionInstanceId = reads.instanceId;
    // The return card compares what the pack held with what the service holds afterwards.
    const std::vector<ItemStack> carried = s.core.runPack;
    s.drag.bunkerReturnPending = order.state == "extracted" || order.state == "dead";

    dropMissionState(s);
    zeroTravel(s.mission);
    s.core.bunkerTransfer = missionReturnSummary(order.state, carried, client.inventory, order.recoveredScrap);

    status(s, missionFinishStatus(order.state));
    MissionSteps steps;
    steps.returnHome = returnToSafeRoom;
    return steps;
}

void applyMissionObjectives(MissionObjectiveScene& s) {
    if (!s.onlineMissionActive || !s.state.active) return;
    GameplayCoreState& core = s.core;
    core.powerNodesOnline = relaysOnlineFromMask(s.state.relayMask);
    if (s.state.bossDefeated && !core.bossDefeated) {
        auto warden = std::find_if(core.enemies.begin(), core.enemies.end(), [](const Enemy& e) {
            return e.alive && e.type == static_cast<std::int32_t>(EnemyType::Warden);
        });
        if (warden != core.enemies.end()) {
            // The death rule marks the boss and the objective itself.
            if (s.hooks != nullptr && s.hooks->authoritativeEnemyDeath) s.hooks->authoritativeEnemyDeath(*warden);
        } else {
            core.bossDefeated = true;
            s.mission.objectiveFlags[0] = 1;
            if (s.mission.room == FINAL_ROOM_INDEX) {
                const auto finalRoom = static_cast<WarehouseRoom>(FINAL_ROOM_INDEX);
                core.world.buildWarehouseRoom(finalRoom, core.powerNodesOnline, true);
                if (s.mission.missionId == LUNAR_MISSION_ID) applyLunarWorldTheme(core.world, finalRoom);
                replayRoomTileMemories(core.world, s.mission, FINAL_ROOM_INDEX);
            }
        }
    }
    showOnlineRelays(core.world, s.mission.room, s.state.relayMask);
}

void applyMissionObjectives(CoopMissionScene& s) {
    MissionObjectiveScene objectives{s.client.mission, s.online.onlineMissionActive, s.core, s.mission, &s.hooks};
    applyMissionObjectives(objectives);
}

namespace {

// The partners as the session last listed them, with their shots replayed; one the session no
// longer lists has gone, and the player hears who, and how.
void takePartnersState(CoopMissionScene& s, MissionSteps& steps) {
    OnlineRuntimeState& online = s.online;
    const OnlineClient& client = s.client;
    std::vector<RemoteShotReplay> shots;
    std::vector<RemoteOnlineActor> drawn =
        rebuildRemoteActors(online.remoteActors, s.realtime.players, client.characterId, shots);
    for (const RemoteShotReplay& shot : shots) replayShot(s, shot, steps);
    for (const RemoteOnlineActor& before : online.remoteActors) {
        const bool stays = std::any_of(drawn.begin(), drawn.end(),
                                       [&before](const RemoteOnlineActor& a) { return a.playerId == before.playerId; });
        if (!stays) steps.partnersGone.push_back(before);
    }
    online.remoteActors = std::move(drawn);

    if (online.reviveTargetId > 0) {
        auto target = std::find_if(online.remoteActors.begin(), online.remoteActors.end(),
                                   [&](const RemoteOnlineActor& a) { return a.playerId == online.reviveTargetId; });
        if (target == online.remoteActors.end() || target->hp >= 1) {
            online.reviveTargetId = 0;
            online.reviveRepeatUntilMs = 0;
        }
    }
}

}  // namespace

MissionSteps updateMissionRealtime(CoopMissionScene& s, float dt) {
    OnlineRuntimeState& online = s.online;
    OnlineClient& client = s.client;
    MissionSteps steps;
    if (!online.onlineMissionActive || s.core.sceneMode != SceneMode::Run) return steps;
    if (!ensureMissionRealtime(s, steps)) return steps;

    steerSafeRoomPoller(online, online.onlineSafeRoomActive);
    rememberMissionSquad(online.missionSquadIds, client.missionMembers, online.remoteActors);
    const SafeRoomPollHandOver handOver =
        consumeSafeRoomPoll(online, client, s.safeRoomUi.builderActive, s.nowMs());
    if (handOver.missionApplied) applyMissionObjectives(s);
    if (!handOver.status.empty()) status(s, handOver.status);

    // What the session sent is taken before the leader's signal can start the extraction: a drop
    // granted in the same frame is in the pack the extraction carries home.
    const int room = realtimeRoomIndex(s.mission.room);
    smoothRemoteActors(online.remoteActors, room, dt);

    if (s.realtime.socketFd >= 0) {
        s.realtime.drainSnapshots();
        call(s.hooks.syncEnemiesAndLoot);
        recountCoopOperatives(s);
    }

    if (leaderSignalsExtraction(client.partyId, client.partyLeaderId, client.characterId, client.mission.bossDefeated,
                                s.playerDowned, s.mission.travelPhase, client.missionMembers)) {
        setBannerLine(s.core, "SQUAD EXTRACTION // LEADER SIGNAL RECEIVED", SQUAD_EXTRACTION_BANNER_SECONDS);
        steps.beginExtraction = true;
        return steps;
    }

    const std::uint64_t now = s.nowMs();
    if (!statePacketDue(now, online.lastRealtimeTickMs, MISSION_SEND_GATE_MS)) return steps;
    online.lastRealtimeTickMs = now;

    if (s.playerDowned && !sendDownedState(s, now, room, steps)) {
        // A downed operative still sees its partners walk, fall and leave: who can revive it, and
        // who it waits for, is what the session says now, not what it said before the fall.
        if (s.realtime.socketFd >= 0) takePartnersState(s, steps);
        followDownedBanner(s.core, online);
        return steps;
    }

    if (!sendPlayerState(s, room)) {
        if ((now / 1000) % TICK_ERROR_EVERY_S == 0) status(s, "REALTIME: " + reasonInWords(s.realtime.lastError));
        return steps;
    }
    call(s.hooks.syncEnemiesAndLoot);
    takePartnersState(s, steps);
    return steps;
}

RealtimeWeaponAppearance currentWeaponAppearance(const CoopMissionScene& s) {
    return realtimeWeaponAppearance(s.core.profile, s.core.weaponSlot, s.combat.exoticSelected, s.pvp.pvpMatchActive,
                                    s.pvp.pvpExotic, s.nowMs() < s.online.meleeSwingUntilMs);
}

}  // namespace vn
