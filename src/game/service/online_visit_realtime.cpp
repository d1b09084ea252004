#include "game/service/online_visit_realtime.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/items.h"
#include "core/panel_codes.h"
#include "game/rules/online/online_status.h"
#include "game/rules/combat/player_scene.h"
#include "game/rules/service_error_words.h"
#include "game/rules/combat/shield.h"
#include "game/rules/world/state_packet_gate.h"
#include "game/rules/combat/weapon_geometry.h"
#include "game/service/online_visit_start.h"
#include "game/service/online_mission_rules.h"
#include "game/service/online_poller.h"

namespace vn {
namespace {

constexpr int ITEM_TYPE_MAX = ITEM_TYPE_COUNT - 1;
constexpr int RARITY_MAX = RARITY_COUNT - 1;
constexpr float AIM_MIN_LENGTH = 0.01f;
constexpr std::uint64_t TICK_ERROR_SHOW_PERIOD_S = 5;

// Slots others can be shown holding: the firearms and the melee weapon.
bool keepsSlot(int slot) {
    return (slot >= WEAPON_PISTOL && slot <= WEAPON_SHOTGUN) || slot == REMOTE_ACTOR_MELEE_SLOT;
}

// While queued, or with the arena's overlay open, the arena's status is asked once a second.
void watchPvp(OnlineVisit& visit, std::uint64_t now, VisitSteps& steps) {
    OnlineClient& client = visit.client;
    if (now < visit.pvp.pvpStatusNextPollMs) return;
    if (!client.pvp.queued && visit.online.openOverlay != PANEL_OVERLAY_PVP) return;
    visit.pvp.pvpStatusNextPollMs = now + VISIT_PVP_POLL_MS;
    steps.askArenaStatus = true;
}

// True when the party's deployment is to be joined and the frame is over.
bool watchPartyDeployment(OnlineVisit& visit, std::uint64_t now, VisitSteps& steps) {
    OnlineClient& client = visit.client;
    OnlineRuntimeState& online = visit.online;
    if (!client.mission.active) {
        online.lastFinishedMissionInstanceId = 0;
        online.partyDeployFailures = 0;
        return false;
    }
    const std::int64_t instance = client.mission.instanceId;
    if (online.lastFinishedMissionInstanceId > 0 && online.lastFinishedMissionInstanceId != instance) {
        online.lastFinishedMissionInstanceId = 0;
    }
    // Leaving the party is how the player ends the retries of a refused deployment.
    if (client.partyId <= 0) online.partyDeployFailures = 0;
    if (client.partyId <= 0 || online.onlineMissionActive || now < online.partyDeployCheckMs) return false;
    online.partyDeployCheckMs = now + VISIT_PARTY_DEPLOY_CHECK_MS;
    if (instance == online.lastFinishedMissionInstanceId) return false;
    steps.joinPartyDeployment = "PARTY DEPLOYMENT DETECTED // JOINING INSTANCE #" + std::to_string(instance);
    return true;
}

// The reconnect's link answered, or not: restored, or closed for the next attempt.
bool roomLinkAnswered(OnlineVisit& visit, bool up) {
    OnlineRuntimeState& online = visit.online;
    RealtimeClient& realtime = visit.realtime;
    if (!up) {
        setOnlineStatus(online, "SAFE ROOM REALTIME RECONNECT FAILED // " + reasonInWords(realtime.lastError));
        realtime.close();
        return false;
    }
    online.lastRealtimeTickMs = 0;
    online.remoteActors.clear();
    online.safeRoomReconnectAttempts = 0;
    online.safeRoomReconnectNextMs = 0;
    setOnlineStatus(online, "SAFE ROOM REALTIME RESTORED");
    return true;
}

// True when the link is up (again) and the frame goes on.
bool keepLinkUp(OnlineVisit& visit, std::uint64_t now, VisitSteps& steps) {
    OnlineRuntimeState& online = visit.online;
    RealtimeClient& realtime = visit.realtime;
    // A reconnect's handshake goes on a round a frame and says how it went in the reconnect's words.
    if (realtime.isOpen() && realtime.handshakeUntilMs != 0 && online.safeRoomReconnectAttempts > 0) {
        const RealtimeClient::HandshakeRound round = realtime.handshakeRound();
        if (round == RealtimeClient::HandshakeRound::waiting) return false;
        return roomLinkAnswered(visit, round == RealtimeClient::HandshakeRound::done);
    }
    // A link still shaking hands has nothing to send yet; one that gave up is closed and reconnects.
    if (realtime.isOpen() && !continueVisitHandshake(visit)) return false;
    if (realtime.isOpen()) {
        online.safeRoomReconnectAttempts = 0;
        online.safeRoomReconnectNextMs = 0;
        return true;
    }
    if (now < online.safeRoomReconnectNextMs) return false;
    if (channelBusy(visit.waits, WaitChannel::link)) return false;
    const std::uint64_t delay = visitReconnectDelayMs(online.safeRoomReconnectAttempts);
    online.safeRoomReconnectAttempts += 1;
    online.safeRoomReconnectNextMs = now + delay;
    // Its answer reopens the link (reopenRoomLink) in a later frame.
    steps.askLinkTicket = true;
    return false;
}

bool sendLocalTick(OnlineVisit& visit) {
    const GameplayCoreState& core = visit.core;
    const Profile& profile = core.profile;
    const OnlineClient& client = visit.client;
    const bool shield = shieldEquipped(profile);
    const int shieldNow = shield ? static_cast<int>(std::ceil(visit.combatLoadout.shieldEnergy)) : 0;
    const int shieldCap = shield ? static_cast<int>(std::ceil(shieldMaxEnergy(profile))) : 0;
    const RealtimeWeaponAppearance shown =
        realtimeWeaponAppearance(profile, core.weaponSlot, visit.combatLoadout.exoticSelected, visit.pvp.pvpMatchActive,
                                 visit.pvp.pvpExotic, visit.nowMs() < visit.online.meleeSwingUntilMs);
    const OnlineCustomizationState& look = client.customization;
    return visit.realtime.tick(0, core.playerPos.x, core.playerPos.y, core.aimDir.x, core.aimDir.y, core.playerFacing,
                               core.playerHp, playerMaxHp(profile), shieldNow, shieldCap, shown.slot, shown.itemType, shown.rarity,
                               static_cast<unsigned long>(shown.seed),
                               look.bodyColor, look.armorColor, look.helmetColor, look.accentColor, look.visorColor,
                               look.gloveColor, look.bootColor, look.shoulderColor, look.backpackColor,
                               look.glowColor, look.playerSkinId, look.weaponSkinId, client.records.equippedTitle,
                               visit.online.realtimeShotSeq, visitLocalReady(client));
}

// Closing the socket is what starts the reconnect; a link that failed, was refused or went
// silent would otherwise stay open and dead for the rest of the visit.
void dropLink(OnlineVisit& visit, const std::string& cause) {
    visit.realtime.close();
    setOnlineStatus(visit.online, "SAFE ROOM REALTIME LOST // " + reasonInWords(cause));
}

// The link part of a frame: kept up or reconnected, the own state sent, the others' taken.
void keepLinkFrame(OnlineVisit& visit, float dt, std::uint64_t now, VisitSteps& steps) {
    OnlineRuntimeState& online = visit.online;
    if (!online.onlineSafeRoomActive || visit.core.sceneMode != SceneMode::SafeRoom) return;
    if (visit.leaving) return;
    if (!keepLinkUp(visit, now, steps)) return;

    smoothRemoteActors(online.remoteActors, dt);

    if (!statePacketDue(now, online.lastRealtimeTickMs, VISIT_TICK_GAP_MS)) return;
    online.lastRealtimeTickMs = now;
    RealtimeClient& realtime = visit.realtime;
    if (!sendLocalTick(visit)) {
        if ((now / 1000) % TICK_ERROR_SHOW_PERIOD_S == 0) {
            setOnlineStatus(online, "SAFE ROOM REALTIME: " + reasonInWords(realtime.lastError));
        }
        realtime.close();
        return;
    }
    if (realtime.lastError.rfind("X|", 0) == 0) {
        dropLink(visit, realtime.lastError);
        return;
    }
    if (realtime.lastPacketAgeMs() > VISIT_REALTIME_STALL_MS) {
        dropLink(visit, "NO PACKETS");
        return;
    }
    online.remoteActors =
        rebuildRemoteActors(online.remoteActors, realtime.players, visit.client.characterId, steps.attacks);
}

}  // namespace

std::int64_t linkTicketOwner(const OnlineClient& client) {
    return client.visitOwnerId > 0 ? client.visitOwnerId : client.characterId;
}

bool reopenRoomLink(OnlineVisit& visit, bool visited) {
    OnlineRuntimeState& online = visit.online;
    OnlineClient& client = visit.client;
    if (!visited) {
        setOnlineStatus(online, "SAFE ROOM REALTIME WAIT // " + reasonInWords(client.lastError));
        return false;
    }
    if (client.realtimeTicket.empty() || client.realtimeEndpoint.empty()) {
        setOnlineStatus(online, "SAFE ROOM REALTIME WAIT // TICKET MISSING");
        return false;
    }
    // As when the room was entered: a session server that does not answer within the frame is
    // waited for a round a frame from here on (keepLinkUp).
    const std::string note = connectVisitRealtime(visit.realtime, client);
    if (note == VISIT_REALTIME_CONNECTING) return false;
    return roomLinkAnswered(visit, note.empty());
}

std::uint64_t visitReconnectDelayMs(int attempts) {
    const std::uint64_t grown =
        VISIT_RECONNECT_FIRST_DELAY_MS + VISIT_RECONNECT_DELAY_STEP_MS * static_cast<std::uint64_t>(std::max(attempts, 0));
    return std::min(grown, VISIT_RECONNECT_DELAY_MAX_MS);
}

RemoteOnlineActor reportedRemoteActor(const RemoteOnlineActor* known, const RealtimePlayerState& p) {
    const Vec2 pos{p.x, p.y};
    RemoteOnlineActor a;
    if (known != nullptr) {
        a = *known;
    } else {
        a.displayPos = pos;
    }
    a.playerId = p.playerId;
    a.name = p.name;
    a.level = p.level;
    a.title = p.title;
    a.roomIndex = 0;
    a.netPos = pos;
    const float aimLength = std::sqrt(p.aimX * p.aimX + p.aimY * p.aimY);
    a.aimDir = aimLength < AIM_MIN_LENGTH ? Vec2{1.0f, 0.0f} : Vec2{p.aimX / aimLength, p.aimY / aimLength};
    a.dir8 = std::clamp(p.dir8, 0, 7);
    a.hp = p.hp;
    a.maxHp = p.maxHp <= 0 ? 1 : p.maxHp;
    a.shield = p.shield;
    a.shieldMax = p.shieldMax;
    a.ready = p.ready;
    a.weaponItemType = static_cast<std::uint8_t>(std::clamp(p.weaponItemType, 0, ITEM_TYPE_MAX));
    a.weaponRarity = static_cast<std::uint8_t>(std::clamp(p.weaponRarity, 0, RARITY_MAX));
    a.weaponSeed = p.weaponSeed;
    a.colors = {p.bodyColor, p.armorColor, p.helmetColor, p.accentColor, p.visorColor,
                p.gloveColor, p.bootColor, p.shoulderColor, p.backpackColor, p.glowColor};
    a.playerSkinId = p.playerSkinId;
    a.weaponSkinId = p.weaponSkinId;
    a.attackCounter = p.attackCounter;
    if (keepsSlot(p.weaponSlot)) a.weaponSlot = p.weaponSlot;
    return a;
}

std::vector<RemoteOnlineActor> rebuildRemoteActors(const std::vector<RemoteOnlineActor>& previous,
                                                   const std::vector<RealtimePlayerState>& players,
                                                   std::int64_t localPlayerId, RemoteAttackEffects& attacks) {
    std::vector<RemoteOnlineActor> actors;
    actors.reserve(players.size());
    for (const RealtimePlayerState& p : players) {
        if (p.playerId <= 0 || p.playerId == localPlayerId) continue;
        const auto known = std::find_if(previous.begin(), previous.end(),
                                        [&](const RemoteOnlineActor& r) { return r.playerId == p.playerId; });
        RemoteOnlineActor a = reportedRemoteActor(known != previous.end() ? &*known : nullptr, p);
        if (a.attackCounter != a.shotsShown) {
            a.shotsShown = a.attackCounter;
            a.muzzleFlash = REMOTE_ACTOR_MUZZLE_FLASH;
            replayRemoteAttack(a, p.weaponSlot, attacks);
        }
        actors.push_back(std::move(a));
    }
    return actors;
}

bool visitLocalReady(const OnlineClient& client) {
    for (const OnlinePartyMember& member : client.partyMembers) {
        if (member.id == client.characterId) return member.online && member.ready;
    }
    return client.partyId <= 0;
}

VisitSteps updateOnlineSafeRoomRealtime(OnlineVisit& visit, float dt, std::uint64_t now) {
    OnlineRuntimeState& online = visit.online;
    VisitSteps steps;
    if (!online.onlineSafeRoomActive || visit.core.sceneMode != SceneMode::SafeRoom) return steps;
    steerSafeRoomPoller(online, true);
    const SafeRoomPollHandOver handOver =
        consumeSafeRoomPoll(online, visit.client, visit.safeRoomUi.builderActive, visit.nowMs());
    steps.applyPolledMission = handOver.missionApplied;
    if (!handOver.status.empty()) setOnlineStatus(online, handOver.status);
    watchPvp(visit, now, steps);
    if (watchPartyDeployment(visit, now, steps)) return steps;
    keepLinkFrame(visit, dt, now, steps);
    return steps;
}

VisitSteps keepOnlineSafeRoomLink(OnlineVisit& visit, float dt, std::uint64_t now) {
    VisitSteps steps;
    keepLinkFrame(visit, dt, now, steps);
    return steps;
}

void partyDeploymentTried(OnlineVisit& visit) {
    OnlineRuntimeState& online = visit.online;
    online.partyDeployFailures = online.onlineMissionActive ? 0 : online.partyDeployFailures + 1;
    // The wait runs from the end of the attempt: a join that used up its whole time-out is not
    // followed by the next one at once, and its refusal stays on the status line meanwhile.
    online.partyDeployCheckMs = visit.nowMs() + VISIT_PARTY_DEPLOY_CHECK_MS;
}

}  // namespace vn
