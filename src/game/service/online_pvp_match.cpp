/*
 * Applies what the service reports about an arena match to the local game, both as match events
 * and as player states. Events change the own player's health and position, the score, the kill
 * feed and the banners, and they decide victory when the match ends. Other players are rebuilt
 * from the reported states, corrected by falls and respawns taken from events, stripped of those
 * who left, and then moved smoothly towards their reported positions. The two paths meet in the
 * fall time and the first-bullet mark kept on a remote actor, so a change to one has to be checked
 * against the other.
 */
#include "game/service/online_pvp_match.h"

#include <algorithm>
#include <cmath>

#include "game/rules/screens/utf8_text.h"
#include "game/rules/world/pvp_arena_step.h"
#include "game/rules/world/pvp_flag_words.h"
#include "game/rules/world/pvp_match_players.h"
#include "game/rules/world/pvp_spawn_point.h"
#include "game/rules/world/state_packet_gate.h"
#include "game/service/online_visit_realtime.h"

namespace vn {
namespace {

constexpr float ELIMINATED_BANNER_SECONDS = 1.0f;
constexpr float RESPAWN_BANNER_SECONDS = 0.9f;
constexpr float FLAG_BANNER_SECONDS = 1.1f;
constexpr float RESULT_BANNER_SECONDS = 3.4f;
constexpr std::array<const char*, 4> FLAG_EVENTS{"PICKUP", "RETURN", "CAPTURE", "AUTORETURN"};
// A reported jump longer than this is taken at once instead of smoothed.
constexpr float REMOTE_SNAP_DISTANCE = 220.0f;
constexpr float REMOTE_FOLLOW_RATE = 18.0f;
constexpr float REMOTE_STILL_DISTANCE = 1.2f;
constexpr std::uint64_t STATE_PACKET_GAP_MS = 49;

bool isFlagEvent(const std::string& label) {
    return std::find(FLAG_EVENTS.begin(), FLAG_EVENTS.end(), label) != FLAG_EVENTS.end();
}

// Handles an event whose subject is the local player, and also the one made up by
// respawnWithoutEvent. Health is taken from the event even when it is neither a fall nor a
// respawn. If both flags are set, the respawn part runs second, so the player ends up standing.
void applyOwnEvent(PvpEventScene& s, const RealtimePvpEvent& e, std::uint64_t nowMs) {
    GameplayCoreState& core = s.core;
    core.playerHp = std::clamp(e.subjectHp, 0, PVP_MAX_HP);
    if (e.eliminated) {
        s.playerDowned = true;
        core.playerVel = Vec2{};
        s.pvp.pvpRespawnAtMs = nowMs + PVP_RESPAWN_WAIT_MS;
        setBannerLine(core, "ELIMINATED // RESPAWN 5", ELIMINATED_BANNER_SECONDS);
    }
    if (e.respawned) {
        s.playerDowned = false;
        s.pvp.pvpRespawnAtMs = 0;
        // The lower bound is 1 here, not 0: a respawn reported with no health would otherwise
        // leave a standing player with zero health.
        core.playerHp = std::clamp(e.subjectHp, 1, PVP_MAX_HP);
        // The default point lies in the arena's centre block; a player put there could not move.
        core.playerPos = nearestStandingPoint(core.world, pvpRespawnPosition(s.status), PVP_BODY_RADIUS);
        setBannerLine(core, "RESPAWN // FIGHT", RESPAWN_BANNER_SECONDS);
    }
}

// A match ended by a leave is lost by the leaver's side only: in capture the flag its team.
bool wonByLeave(const PvpRuntimeState& pvp, const std::vector<OnlinePvpMatchPlayer>& players, std::int64_t leaverId) {
    // Outside capture the local player wins, because pvpLeftEvent has already ruled out the own id
    // as the leaver.
    if (!isCtfMode(pvp.pvpMode)) return true;
    // A leaver who is missing from the player list matches no entry, so that counts as a win too.
    return std::none_of(players.begin(), players.end(), [&pvp, leaverId](const OnlinePvpMatchPlayer& p) {
        return p.characterId == leaverId && p.team == pvp.ownTeam;
    });
}

}  // namespace

bool isCtfMode(const std::string& mode) { return mode == "ctf"; }

bool pvpMatchStartable(const OnlinePvpState& status) {
    return status.matchId >= 1 && status.matchInstanceId >= 1 && status.matchStatus == "active";
}

// Slot 0 holds the own team, or 0 outside capture. Slots 1 and 2 hold the scores of team A and
// team B, or own and leader kills, and slot 3 the limit. The limit is at least 1, since
// pvpMatchVictory compares with <= and a limit of 0 would be met by a score of 0.
std::array<std::int32_t, 4> pvpStartScores(const OnlinePvpState& status) {
    const std::int32_t limit = std::max(status.scoreLimit, 1);
    if (isCtfMode(status.matchMode)) return {status.team, status.teamAScore, status.teamBScore, limit};
    return {0, status.ownKills, status.leaderKills, limit};
}

// Each axis falls back by itself when its value is zero or negative: a spawn of (300, 0) gives x
// 300 and y PVP_START_Y.
Vec2 pvpStartPosition(const OnlinePvpState& status) {
    const float fallbackX = status.team == PVP_TEAM_A ? PVP_START_X_TEAM_A : PVP_START_X;
    return {status.spawnX > 0.0f ? status.spawnX : fallbackX, status.spawnY > 0.0f ? status.spawnY : PVP_START_Y};
}

// Uses the same rule for each axis as the start position, but the fallback does not depend on the
// team. The result may be blocked, so applyOwnEvent passes it through nearestStandingPoint.
Vec2 pvpRespawnPosition(const OnlinePvpState& status) {
    return {status.spawnX > 0.0f ? status.spawnX : PVP_RESPAWN_POINT.x,
            status.spawnY > 0.0f ? status.spawnY : PVP_RESPAWN_POINT.y};
}

Vec2 pvpCameraClamp(Vec2 target) {
    return {std::clamp(target.x, 0.0f, PVP_CAMERA_MAX.x), std::clamp(target.y, 0.0f, PVP_CAMERA_MAX.y)};
}

std::string pvpStartBanner(const PvpRuntimeState& pvp) {
    if (isCtfMode(pvp.pvpMode)) return std::string("PVP CTF // TEAM ") + (pvp.pvpScore[0] == PVP_TEAM_A ? "A" : "B");
    return "PVP DEATHMATCH // FREE FOR ALL";
}

std::string pvpStartStatus(const PvpRuntimeState& pvp, bool ranked) {
    return "ARENA FOUNDRY // FIRST TO " + std::to_string(pvp.pvpScore[3]) +
           (ranked ? " // RANKED" : " // UNRANKED // NO RANK POINTS");
}

// In deathmatch the player named as ending the match is the winner. In capture the own team must
// have reached the limit: with scores 3 to 1 and a limit of 3, team A wins as 3 <= 3, while team B
// loses as 3 <= 1 fails. The final scores must therefore be stored before this is called.
bool pvpMatchVictory(const PvpRuntimeState& pvp, std::int64_t matchEnderId, std::int64_t ownId) {
    if (!isCtfMode(pvp.pvpMode)) return matchEnderId == ownId;
    const std::int32_t ownScore = pvp.pvpScore[0] == PVP_TEAM_A ? pvp.pvpScore[1] : pvp.pvpScore[2];
    return pvp.pvpScore[3] <= ownScore;
}

// Reports a change once, on the call that sees it, and none while the state stays the same. A
// packet age of exactly PVP_LINK_LOST_MS still counts as connected.
ArenaLinkChange arenaLinkStep(PvpRuntimeState& pvp, bool open, std::uint64_t lastPacketAgeMs) {
    const bool lost = !open || lastPacketAgeMs > PVP_LINK_LOST_MS;
    if (lost == pvp.linkLost) return ArenaLinkChange::none;
    pvp.linkLost = lost;
    return lost ? ArenaLinkChange::lost : ArenaLinkChange::restored;
}

bool pvpStatePacketDue(std::uint64_t nowMs, std::uint64_t lastPacketMs) {
    return statePacketDue(nowMs, lastPacketMs, STATE_PACKET_GAP_MS);
}

// The newest line goes to the front, so the resize cuts off the oldest.
void pushPvpKillFeed(PvpRuntimeState& pvp, const std::string& line) {
    pvp.pvpKillFeed.insert(pvp.pvpKillFeed.begin(), line);
    if (pvp.pvpKillFeed.size() > PVP_KILL_FEED_LINES) pvp.pvpKillFeed.resize(PVP_KILL_FEED_LINES);
}

bool pvpLeftEvent(const RealtimePvpEvent& e, std::int64_t ownId) {
    // An objective event carries no subject; a player's own event never names a leave.
    return e.label == PVP_LEFT_EVENT && e.subjectId == 0 && !e.eliminated && !e.respawned && e.actorId > 0 &&
           e.actorId != ownId;
}

std::string pvpLeftWords(std::int64_t leaverId, const std::vector<OnlinePvpMatchPlayer>& players) {
    const auto leaver = std::find_if(players.begin(), players.end(),
                                     [leaverId](const OnlinePvpMatchPlayer& p) { return p.characterId == leaverId; });
    const bool named = leaver != players.end() && !leaver->name.empty();
    return upperCaseText(named ? leaver->name : std::string("OPPONENT")) + " LEFT THE MATCH";
}

// Works through the batch in order and returns the words for the last leave in it, or an empty
// string if nobody left. Within an event the scores are stored before the match end is judged,
// because the capture result is read from them.
std::string applyPvpEvents(PvpEventScene& s, const std::vector<RealtimePvpEvent>& events, std::uint64_t nowMs) {
    PvpRuntimeState& pvp = s.pvp;
    std::string said;
    for (const RealtimePvpEvent& e : events) {
        const bool left = pvpLeftEvent(e, s.ownId);
        if (left) {
            pvp.pvpLeftIds.push_back(e.actorId);
            said = pvpLeftWords(e.actorId, s.status.matchPlayers);
        }
        // Both scores below 1 means the event carries none.
        if (e.teamAScore >= 1 || e.teamBScore >= 1) {
            pvp.pvpScore[1] = e.teamAScore;
            pvp.pvpScore[2] = e.teamBScore;
        }
        if (e.subjectId == s.ownId) applyOwnEvent(s, e, nowMs);
        if (e.eliminated) {
            pushPvpKillFeed(pvp, e.label + " > " + e.victimName);
            countPvpElimination(s.status.matchPlayers, e.subjectId, e.actorId);
        } else if (isFlagEvent(e.label)) {
            setBannerLine(s.core, pvpFlagEventBanner(e.label, e.actorId, s.ownId, s.status.matchPlayers),
                          FLAG_BANNER_SECONDS);
        }
        if (e.matchOver) {
            // In a leave the actor is the leaver, so the usual test would get deathmatch wrong,
            // and in capture it would miss a win below the score limit.
            pvp.pvpVictory = left ? wonByLeave(pvp, s.status.matchPlayers, e.actorId) : pvpMatchVictory(pvp, e.actorId, s.ownId);
            pvp.pvpMessage = pvp.pvpVictory ? "VICTORY" : "DEFEAT";
            s.core.playerVel = Vec2{};
            pvp.pvpReturnAtMs = nowMs + PVP_RESULT_SHOW_MS;
            setBannerLine(s.core, "MATCH COMPLETE // " + pvp.pvpMessage, RESULT_BANNER_SECONDS);
        }
    }
    return said;
}

// A status that could not be read does not end the match. Once read, it must show the same match
// id still active; a different id finishes this match.
MissedRespawn missedRespawnAction(bool statusRead, const OnlinePvpState& status, std::int64_t matchId) {
    if (!statusRead) return MissedRespawn::respawn;
    return pvpMatchStartable(status) && status.matchId == matchId ? MissedRespawn::respawn : MissedRespawn::finishMatch;
}

// Builds the respawn event locally and sends it through applyOwnEvent, so position, health and
// banner follow the same path as a reported respawn.
void respawnWithoutEvent(PvpEventScene& s, std::uint64_t nowMs) {
    RealtimePvpEvent back;
    back.subjectId = s.ownId;
    back.subjectHp = PVP_MAX_HP;
    back.respawned = true;
    applyOwnEvent(s, back, nowMs);
}

// Builds a new list from the reported players, so an actor absent from the report disappears. The
// previous list serves to detect shots and to notice who has just stood up.
std::vector<RemoteOnlineActor> rebuildPvpRemoteActors(const std::vector<RemoteOnlineActor>& previous,
                                                      const std::vector<RealtimePlayerState>& players,
                                                      const OnlinePvpState& status, bool ctf,
                                                      std::int64_t ownId, std::uint64_t bulletsFired,
                                                      std::uint64_t nowMs) {
    std::vector<RemoteOnlineActor> rebuilt;
    rebuilt.reserve(players.size());
    for (const RealtimePlayerState& p : players) {
        if (p.playerId <= 0 || p.playerId == ownId) continue;
        const auto known = std::find_if(previous.begin(), previous.end(),
                                        [&](const RemoteOnlineActor& a) { return a.playerId == p.playerId; });
        RemoteOnlineActor a = reportedRemoteActor(known != previous.end() ? &*known : nullptr, p);
        // The team is looked up afresh on each rebuild and stays 0 outside capture or for a player
        // missing from the match list.
        a.team = 0;
        if (ctf) {
            for (const OnlinePvpMatchPlayer& m : status.matchPlayers) {
                if (m.characterId == p.playerId) a.team = m.team;
            }
        }
        // Several shots between two states give one flash, and a player seen for the first time
        // gives none, having no earlier counter to compare.
        if (known != previous.end() && p.attackCounter != known->attackCounter) a.muzzleFlash = PVP_REMOTE_FLASH_SECONDS;
        if (a.fellAtMs != 0) {
            // A state from before the fall: the session has the last word.
            if (p.hp > 0 && nowMs - a.fellAtMs < PVP_RESPAWN_WAIT_MS) a.hp = 0;
            // Positive health is believed once the full respawn wait has passed since the fall;
            // one millisecond earlier it was still forced to 0 above.
            if (a.hp > 0) a.fellAtMs = 0;
        }
        // Seen to stand up now: only rounds fired from here on may hit it.
        const bool stoodUp = known == previous.end() || (known->hp <= 0 && a.hp > 0);
        // With 12 bullets fired so far the mark becomes 13, so rounds already in flight do not
        // count against this actor.
        if (stoodUp) a.hittableFromBullet = bulletsFired + 1;
        a.shotsShown = p.attackCounter;
        rebuilt.push_back(std::move(a));
    }
    return rebuilt;
}

// The counterpart of applyOwnEvent for other players. An event about someone not in the list is
// skipped.
void takePvpFallsAndRespawns(std::vector<RemoteOnlineActor>& actors, const std::vector<RealtimePvpEvent>& events,
                             std::int64_t ownId, std::uint64_t bulletsFired, std::uint64_t nowMs) {
    for (const RealtimePvpEvent& e : events) {
        if (e.subjectId == ownId || (!e.eliminated && !e.respawned)) continue;
        const auto actor = std::find_if(actors.begin(), actors.end(),
                                        [&e](const RemoteOnlineActor& a) { return a.playerId == e.subjectId; });
        if (actor == actors.end()) continue;
        if (e.eliminated) {
            actor->hp = 0;
            // Zero means no fall is pending, so a fall at time 0 is stored as 1.
            actor->fellAtMs = std::max<std::uint64_t>(nowMs, 1);
        }
        if (e.respawned) {
            actor->hp = std::clamp(e.subjectHp, 1, PVP_MAX_HP);
            // Clearing the fall time lets the next rebuild accept positive health at once instead
            // of waiting out the respawn time.
            actor->fellAtMs = 0;
            // Set here because the next rebuild finds health already above zero and would not see
            // the actor stand up.
            actor->hittableFromBullet = bulletsFired + 1;
        }
    }
}

// Has to follow a rebuild, which adds every other reported player again without looking at who has
// left.
void dropLeftPvpPlayers(std::vector<RemoteOnlineActor>& actors, const std::vector<std::int64_t>& leftIds) {
    std::erase_if(actors, [&leftIds](const RemoteOnlineActor& a) {
        return std::find(leftIds.begin(), leftIds.end(), a.playerId) != leftIds.end();
    });
}

void smoothPvpRemoteActors(std::vector<RemoteOnlineActor>& actors, float dt) {
    for (RemoteOnlineActor& a : actors) {
        a.muzzleFlash = std::max(0.0f, a.muzzleFlash - dt);
        const Vec2 d = a.netPos - a.displayPos;
        const float dist = length(d);
        if (dist > REMOTE_SNAP_DISTANCE) {
            a.displayPos = a.netPos;
            a.walkPhase += 15.0f * dt;
            continue;
        }
        // Covers a share of the gap that depends on elapsed time, so the pace hardly varies with
        // frame rate. At 1/60 second the share is 1 - exp(-0.3), about 0.26, so a gap of 100
        // shrinks to about 74.
        a.displayPos = a.displayPos + d * (1.0f - std::exp(-REMOTE_FOLLOW_RATE * dt));
        // Uses the distance from before this step. A gap of 50 advances the walk at 12 per second,
        // and the cap of 15 is reached at 87.5.
        if (dist > REMOTE_STILL_DISTANCE) a.walkPhase += std::min(8.0f + 0.08f * dist, 15.0f) * dt;
    }
}

}  // namespace vn
