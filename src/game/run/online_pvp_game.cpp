// The PvP arena: match start and end, the per-frame exchange and the arena pickups.
#include "game/game.h"
#include "game/room/room_visits_game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/world/pvp_arena_pickups.h"
#include "game/rules/world/pvp_arena_step.h"
#include "game/rules/world/run_start.h"
#include "game/rules/service_error_words.h"
#include "game/rules/combat/weapons.h"
#include "game/requests/arena_requests_game.h"
#include "game/run/mission_context_game.h"
#include "game/service/online_poller.h"
#include "game/service/online_pvp_match.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"
#include "game/rules/online/online_status.h"

namespace vn {
namespace {

constexpr float START_BANNER_SECONDS = 2.2f;
// A match left with the service unreachable: said in the bay before the reason.
constexpr const char* MATCH_LEFT_WORDS = "MATCH LEFT // ";
constexpr float LINK_LOST_BANNER_SECONDS = 3.0f;
// The arena state packet: room 0, the arena's hit points, no shield.
constexpr int ARENA_ROOM = 0;
constexpr int FIRST_APPEARANCE_KIND = 13;
// What the match start waits for its session server within the frame; the handshake goes on a
// round a frame (continueRealtimeLinks) up to PVP_HANDSHAKE_WAIT_MS.
constexpr int PVP_HANDSHAKE_FRAME_MS = 12;

}  // namespace

void Game::beginOnlinePvpMatch() { vn::beginOnlinePvpMatch(missionContextOf(*this)); }

void beginOnlinePvpMatch(const MissionContext& ctx) {
    const OnlinePvpState& status = ctx.desk.client.pvp;
    OnlineRuntimeState& online = ctx.desk.online;
    RealtimeClient& realtime = ctx.realtime;
    if (!pvpMatchStartable(status) || waitOn(ctx.desk.waits, WaitChannel::arena).what == OnlineWaitFor::arenaLink) return;
    stopSafeRoomPoller(ctx.desk.online);
    realtime.close();
    // Events still queued belong to an earlier session (the last frame's drain of a match, say):
    // they carry no instance, and applied here they would score or end this match.
    realtime.consumePvpEvents();
    online.remoteActors.clear();
    online.onlineMissionActive = false;
    online.onlineSafeRoomActive = false;

    if (!realtime.open(status.realtimeEndpoint, status.realtimeTicket, status.matchInstanceId,
                       ctx.desk.client.characterId)) {
        return refuseOnlinePvpMatch(ctx);
    }
    if (realtime.handshakeWithin(PVP_HANDSHAKE_FRAME_MS)) return enterOnlinePvpMatch(ctx);
    if (realtime.lastError != REALTIME_HANDSHAKE_TIMEOUT) return refuseOnlinePvpMatch(ctx);
    realtime.handshakeGoesOnFor(PVP_HANDSHAKE_WAIT_MS);
    takeOverChannel(ctx.desk.waits, onlineRequest(OnlineWaitFor::arenaLink, WaitChannel::arena), ctx.desk.frontend.ui);
    say(ctx.desk, onlineWaitWords(OnlineWaitFor::arenaLink));
}

void refuseOnlinePvpMatch(const MissionContext& ctx) {
    const std::string words = "PVP REALTIME ERROR // " + reasonInWords(ctx.realtime.lastError);
    ctx.realtime.close();
    sendPvpMatchLeave(ctx);
    // The room's own line gives way to the reason the match was not entered.
    beginOnlineSafeRoomVisit(ctx.room, ctx.desk.client.characterId, {}, [desk = ctx.desk, words] { say(desk, words); });
    say(ctx.desk, words);
}

void enterOnlinePvpMatch(const MissionContext& ctx) {
    const OnlinePvpState& status = ctx.desk.client.pvp;
    GameplayCoreState& core = ctx.core;
    PvpRuntimeState& pvp = ctx.pvp;
    leavePlaceBehind(ctx.room, Place::ArenaMatch);
    const bool ctf = isCtfMode(status.matchMode);
    pvp.pvpMatchActive = true;
    pvp.pvpMatchId = status.matchId;
    pvp.pvpMode = status.matchMode;
    pvp.pvpScore = pvpStartScores(status);
    // The bullets let team-mates through by this team.
    pvp.ownTeam = pvp.pvpScore[0];
    pvp.pvpKillFeed.clear();
    pvp.pvpRespawnAtMs = 0;
    pvp.pvpHudToggle = false;
    pvp.pvpReturnAtMs = 0;
    pvp.pvpMessage.clear();
    pvp.pvpLeftIds.clear();
    pvp.pvpCountdownEndMs = ctx.nowMs() + PVP_COUNTDOWN_MS;

    core.world.buildPvpArena();
    core.sceneMode = SceneMode::Run;
    // The last run's mission (a lunar one, say) would theme and draw the arena as its own.
    clearMissionRecord(ctx.mission);
    core.enemies.clear();
    core.lootCaches.clear();
    core.pickups.clear();
    core.grenades.clear();
    core.pulseOrbs.clear();
    core.fireZones.clear();
    core.hazardZones.clear();
    core.grenadeFxList.clear();
    ctx.audio.setPvpMode(!ctf, ctf);

    core.playerPos = pvpStartPosition(status);
    core.playerVel = Vec2{};
    core.playerHp = PVP_MAX_HP;
    ctx.playerDowned = false;
    ctx.combatLoadout.exoticSelected = false;
    ctx.combatLoadout.shieldEnergy = 0.0f;
    pvp.pvpExotic = -1;
    pvp.pvpExoticAmmo = 0.0f;
    pvp.pvpAmmoRespawnAtMs = 0;
    pvp.pvpExoticRespawnAtMs = 0;
    for (int slot = 0; slot < 3; ++slot) {
        const std::size_t s = static_cast<std::size_t>(slot);
        core.magAmmo[s] = magSize(core.profile, slot);
        core.reserveAmmo[s] = PVP_START_RESERVES[s];
    }

    ctx.camera = pvpCameraClamp(core.playerPos - PVP_CAMERA_OFFSET);
    ctx.desk.online.lastRealtimeTickMs = 0;
    ctx.desk.showScreen(UiScreen::InWorld, 0);
    setBannerLine(core, pvpStartBanner(pvp), START_BANNER_SECONDS);
    say(ctx.desk, pvpStartStatus(pvp, status.ranked));
}

void Game::finishOnlinePvpMatch(bool leave) { vn::finishOnlinePvpMatch(missionContextOf(*this), leave); }

void finishOnlinePvpMatch(const MissionContext& ctx, bool leave) {
    PvpRuntimeState& pvp = ctx.pvp;
    if (!pvp.pvpMatchActive) return;
    ctx.realtime.close();
    ctx.audio.setPvpMode(false, false);
    pvp.pvpMatchActive = false;
    ctx.desk.online.remoteActors.clear();
    pvp.pvpRespawnAtMs = 0;
    if (leave) sendPvpMatchLeave(ctx);
    // The leave, the trip home and the result are served in that order, each through the queue.
    // Left, a trip home the service never answers lands in the bay, as a mission's leave does;
    // after the match's own end it keeps the card that retries it, as after a mission's.
    returnToOwnSafeRoom(ctx.room, leave ? MATCH_LEFT_WORDS : "");
    sendArenaRequest(ctx.desk, nullptr, [](OnlineClient& worker) { return worker.refreshPvpStatus(); },
                     [desk = ctx.desk](bool ok) {
                         // A failed read leaves the trip home's line.
                         if (!ok) return;
                         const OnlinePvpState& status = desk.client.pvp;
                         say(desk, "PVP RESULT // " + status.rankName + " // " + std::to_string(status.rankPoints) +
                                       " RP");
                     },
                     requestKindOf(OnlineWaitFor::arenaWatch));
}

void sendPvpMatchLeave(const MissionContext& ctx) {
    // Refused or not, the match ends here: the service ends it without the player.
    sendArenaRequest(ctx.desk, nullptr, [](OnlineClient& worker) { return worker.leavePvpMatch(); }, {},
                     OnlineRequestKind::write);
}

void Game::updateOnlinePvpArena(float dt, const bool* keys, float mouseX, float mouseY, bool fireHeld, PlayerInput input) {
    updateOnlinePvpRealtime(dt);
    if (!pvp.pvpMatchActive) return;
    PvpArenaScene s{core,
                    pvp,
                    combatLoadout,
                    frontend.settings,
                    playerDowned,
                    camera,
                    [this] { fire(); },
                    [this] { reload(); },
                    [this] { firePvpExotic(); },
                    [this] { updatePvpArenaPickups(); },
                    [this](float step) { updateBullets(step); },
                    [this](float step) {
                        updateFx(step);
                        updateLights(step);
                    },
                    [this] { finishOnlinePvpMatch(false); },
                    [this](Sfx sfx, float volume) { audio.play(sfx, volume, 0.0f, 1.0f); },
                    [this] { askWhetherMatchRuns(missionContextOf(*this)); },
                    input};
    stepPvpArena(s, dt, keys, Vec2{mouseX, mouseY}, fireHeld, nowMs());
}

void askWhetherMatchRuns(const MissionContext& ctx) {
    // The session's respawn was lost: the service is asked whether the match still runs (its end
    // may have been lost as well). Asked once; the frames go on meanwhile.
    const OnlineRequestRecord watch = onlineRequest(OnlineWaitFor::arenaWatch, WaitChannel::arenaWatch);
    sendArenaRequest(ctx.desk, &watch, [](OnlineClient& worker) { return worker.refreshPvpStatus(); },
                     [ctx, matchId = ctx.pvp.pvpMatchId](bool read) {
                         // The match ended, or the respawn came after all, while the read was out.
                         const PvpRuntimeState& pvp = ctx.pvp;
                         if (!pvp.pvpMatchActive || pvp.pvpMatchId != matchId || !ctx.playerDowned) return;
                         OnlineClient& client = ctx.desk.client;
                         if (missedRespawnAction(read, client.pvp, matchId) == MissedRespawn::finishMatch) {
                             finishOnlinePvpMatch(ctx, false);
                             return;
                         }
                         PvpEventScene events{ctx.core, ctx.pvp, ctx.playerDowned, client.pvp, client.characterId};
                         respawnWithoutEvent(events, ctx.nowMs());
                     },
                     requestKindOf(watch.what));
}

void Game::updateOnlinePvpRealtime(float dt) {
    if (!pvp.pvpMatchActive || core.sceneMode != SceneMode::Run) return;
    const std::uint64_t now = nowMs();
    if (realtime.socketFd >= 0) realtime.drainSnapshots();
    PvpEventScene events{core, pvp, playerDowned, onlineClient.pvp, onlineClient.characterId};
    const std::vector<RealtimePvpEvent> heard = realtime.consumePvpEvents();
    const std::string left = applyPvpEvents(events, heard, now);
    if (!left.empty()) vn::setOnlineStatus(online, left);
    takePvpFallsAndRespawns(online.remoteActors, heard, onlineClient.characterId, core.bulletsFired, now);
    // A silent session leaves the opponents standing where they were last heard: the player is
    // told so, with the way out, and the line stays while the link is gone. A decided match has
    // no link left to lose: its session may end with it.
    if (!pvpMatchDecided(pvp)) {
        switch (arenaLinkStep(pvp, realtime.isOpen(), realtime.lastPacketAgeMs())) {
            case ArenaLinkChange::lost: setBannerLine(core, PVP_LINK_LOST_WORDS, LINK_LOST_BANNER_SECONDS); break;
            case ArenaLinkChange::restored: vn::setOnlineStatus(online, PVP_LINK_RESTORED_WORDS); break;
            case ArenaLinkChange::none: break;
        }
        if (pvp.linkLost && online.statusText != PVP_LINK_LOST_WORDS) vn::setOnlineStatus(online, PVP_LINK_LOST_WORDS);
    }

    if (pvpStatePacketDue(now, online.lastRealtimeTickMs)) {
        online.lastRealtimeTickMs = now;
        int slot = core.weaponSlot;
        int kind = FIRST_APPEARANCE_KIND;
        int rarity = 0;
        unsigned long seed = 0;
        currentRealtimeWeaponAppearance(slot, kind, rarity, seed);
        const OnlineCustomizationState& look = onlineClient.customization;
        // A closed link reports "realtime_not_open"; the match goes on until the player quits.
        realtime.tick(ARENA_ROOM, core.playerPos.x, core.playerPos.y, core.aimDir.x, core.aimDir.y,
                      core.playerFacing, std::max(core.playerHp, 0), PVP_MAX_HP, 0, 0, slot, kind, rarity, seed,
                      look.bodyColor, look.armorColor, look.helmetColor, look.accentColor, look.visorColor,
                      look.gloveColor, look.bootColor, look.shoulderColor, look.backpackColor, look.glowColor,
                      look.playerSkinId, look.weaponSkinId, onlineClient.records.equippedTitle,
                      online.realtimeShotSeq, false);
    }
    online.remoteActors = rebuildPvpRemoteActors(online.remoteActors, realtime.players, onlineClient.pvp,
                                                 isCtfMode(pvp.pvpMode), onlineClient.characterId, core.bulletsFired, now);
    dropLeftPvpPlayers(online.remoteActors, pvp.pvpLeftIds);
    smoothPvpRemoteActors(online.remoteActors, dt);
}

void Game::updatePvpArenaPickups() {
    PvpPickupScene s{core, pvp, combatLoadout, [this](Sfx sfx) { audio.play(sfx, 1.0f, 0.0f, 1.0f); }};
    vn::updatePvpArenaPickups(s, nowMs());
}

int Game::ammoCap(int slot) const { return vn::ammoCap(core.profile, slot); }

}  // namespace vn
