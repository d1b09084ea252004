// The PvP match as the client sees it: what a starting match takes from the service's status,
// the server's match events (scores, own hit points, eliminations, respawns, flag events, the
// result), and the other players rebuilt from the session's snapshots. The server judges the
// fight; these rules only show it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/online_records.h"
#include "core/vec2.h"
#include "game/rules/game_state.h"
#include "online/realtime_client.h"

namespace vn {

inline constexpr int PVP_HANDSHAKE_WAIT_MS = 1400;
inline constexpr std::uint64_t PVP_COUNTDOWN_MS = 3200;
inline constexpr std::uint64_t PVP_RESPAWN_WAIT_MS = 5000;
inline constexpr std::uint64_t PVP_RESULT_SHOW_MS = 3600;
inline constexpr int PVP_MAX_HP = 125;
inline constexpr std::size_t PVP_KILL_FEED_LINES = 5;
inline constexpr std::array<int, 3> PVP_START_RESERVES{48, 120, 30};
// Spawn points when the service gives none, each axis alone.
inline constexpr float PVP_START_X = 1296.0f;
inline constexpr float PVP_START_X_TEAM_A = 240.0f;
inline constexpr float PVP_START_Y = 512.0f;
inline constexpr Vec2 PVP_RESPAWN_POINT{768.0f, 512.0f};
// The arena camera keeps the 640 x 360 view inside the room.
inline constexpr Vec2 PVP_CAMERA_OFFSET{320.0f, 180.0f};
inline constexpr Vec2 PVP_CAMERA_MAX{896.0f, 664.0f};
inline constexpr float PVP_REMOTE_FLASH_SECONDS = 0.11f;
// A session silent for longer than this has lost the match's link (as a co-op mission's stalls).
inline constexpr std::uint64_t PVP_LINK_LOST_MS = 4200;
inline constexpr const char* PVP_LINK_LOST_WORDS = "ARENA LINK LOST // F8 LEAVE THE MATCH";
inline constexpr const char* PVP_LINK_RESTORED_WORDS = "ARENA LINK RESTORED";

bool isCtfMode(const std::string& mode);

// The match's link this frame: lost once closed or silent beyond PVP_LINK_LOST_MS (an age that
// never began counts as silent), back when a datagram comes again. Keeps pvp.linkLost; says
// what changed, so the player is told once each way.
enum class ArenaLinkChange { none, lost, restored };
ArenaLinkChange arenaLinkStep(PvpRuntimeState& pvp, bool open, std::uint64_t lastPacketAgeMs);

// True for a match the client may enter: ids set and the status exactly "active".
bool pvpMatchStartable(const OnlinePvpState& status);
// The score block at the start: own team or 0, the two scores (or own and leader kills), the
// limit (at least 1).
std::array<std::int32_t, 4> pvpStartScores(const OnlinePvpState& status);
Vec2 pvpStartPosition(const OnlinePvpState& status);
Vec2 pvpRespawnPosition(const OnlinePvpState& status);
Vec2 pvpCameraClamp(Vec2 target);
std::string pvpStartBanner(const PvpRuntimeState& pvp);
// The line said as the countdown starts: the limit, and whether the match counts for rank as
// the service has it (a two-player match may not be what one of them asked for).
std::string pvpStartStatus(const PvpRuntimeState& pvp, bool ranked);

// The locally decided result: in CTF the own team reached the limit, in deathmatch the match
// ender is the local player.
bool pvpMatchVictory(const PvpRuntimeState& pvp, std::int64_t matchEnderId, std::int64_t ownId);

struct PvpEventScene {
    GameplayCoreState& core;
    PvpRuntimeState& pvp;
    bool& playerDowned;
    // The spawn point of a respawn; its match players count the eliminations and name who moved a flag.
    OnlinePvpState& status;
    std::int64_t ownId = 0;
};

// The local state goes out when more than 49 ms have passed since the last packet, and at once
// when none has gone out yet (last 0), however young the clock.
bool pvpStatePacketDue(std::uint64_t nowMs, std::uint64_t lastPacketMs);

// The objective event of another player who left the match: kind "LEFT", the leaver its actor.
inline constexpr const char* PVP_LEFT_EVENT = "LEFT";
bool pvpLeftEvent(const RealtimePvpEvent& e, std::int64_t ownId);
// The words naming who left, by the match players' name for the leaver, else "OPPONENT".
std::string pvpLeftWords(std::int64_t leaverId, const std::vector<OnlinePvpMatchPlayer>& players);

// Applies the server's events in arrival order; each elimination also counts on the scoreboard.
// A player who left is kept in pvp.pvpLeftIds; a match its leave ended is lost by the leaver's side
// (the leaver alone in deathmatch, its team in capture the flag), whatever the score. Returns the
// words for the status line that name who left; empty when nobody did.
std::string applyPvpEvents(PvpEventScene& s, const std::vector<RealtimePvpEvent>& events, std::uint64_t nowMs);
// What to do when the session's respawn never came (see PVP_RESPAWN_EVENT_GRACE_MS): a status
// read that names no running match, or another, means the match ended unseen; otherwise, or
// when the read failed, the player stands up as a respawn event would have it.
enum class MissedRespawn { respawn, finishMatch };
MissedRespawn missedRespawnAction(bool statusRead, const OnlinePvpState& status, std::int64_t matchId);
// The respawn the lost event would have brought: full hit points at the spawn point.
void respawnWithoutEvent(PvpEventScene& s, std::uint64_t nowMs);
// Puts a line at the front of the kill feed and keeps the five newest.
void pushPvpKillFeed(PvpRuntimeState& pvp, const std::string& line);

// The other players from the session's list: unknown ids, the own id and ids of 0 or below are
// skipped; an actor keeps its smoothing from the previous list; a changed attack counter shows
// a muzzle flash. In CTF each actor carries its team from the match players. An actor seen to
// stand up (new in the list, or back from 0 hit points) is hit only by bullets fired after
// bulletsFired, the run's count so far.
// An actor the session said fell stays down (0 hit points) while its reported state still shows
// it standing, until the session says it stood up or, were that word lost, the respawn wait has
// passed since the fall was heard (nowMs, the game's clock).
std::vector<RemoteOnlineActor> rebuildPvpRemoteActors(const std::vector<RemoteOnlineActor>& previous,
                                                      const std::vector<RealtimePlayerState>& players,
                                                      const OnlinePvpState& status, bool ctf,
                                                      std::int64_t ownId, std::uint64_t bulletsFired,
                                                      std::uint64_t nowMs);
// The session's word on the others' falls and respawns, which goes before their own states: a
// player's state travels apart from the session's events and may be seconds old on a busy
// machine. A fallen actor takes no round; one stood up takes only rounds fired from now on
// (bulletsFired, the run's count so far).
void takePvpFallsAndRespawns(std::vector<RemoteOnlineActor>& actors, const std::vector<RealtimePvpEvent>& events,
                             std::int64_t ownId, std::uint64_t bulletsFired, std::uint64_t nowMs);
// Players the session said left the match are no longer drawn.
void dropLeftPvpPlayers(std::vector<RemoteOnlineActor>& actors, const std::vector<std::int64_t>& leftIds);
// Per frame: the flash fades, the shown position follows the reported one.
void smoothPvpRemoteActors(std::vector<RemoteOnlineActor>& actors, float dt);

}  // namespace vn
