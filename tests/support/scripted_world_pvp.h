// The arena of the scripted world: the PvP routes (status, queue, leaving a match) and the
// session peer's side of a match. Two operatives of two accounts who queue for the same mode
// within the pairing window meet each other; a lone queuer meets two scripted opponents once the
// window has passed, in deathmatch or capture the flag. One match runs at a time: a queue
// while others fight ("arena_busy_match"), or while another mode forms ("arena_busy_queue"), is
// refused. The opponents walk short
// loops in the line of the operative's spawn, fire at it and take the hits the game reports;
// the match ends at the score limit, and its result joins the operative's season record. One of
// two people who leaves forfeits the match, whoever queued first: the other wins, and its game
// hears who left ("LEFT", the leaver the actor) as the match's end; the arena stays held until
// that game has seen the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scripted_world.h"

namespace vn::test {

// How long a lone queuer waits for a second person before the scripted opponents step in, on
// the service's clock (the transport's: the test clock in tests).
inline constexpr std::int64_t SCRIPTED_PVP_PAIRING_WINDOW_MS = 5000;
inline constexpr int SCRIPTED_PVP_DEATHMATCH_LIMIT = 5;  // kills
inline constexpr int SCRIPTED_PVP_CTF_LIMIT = 3;         // captures
// Where the operative starts in deathmatch and where the first opponent holds, in the arena's
// open top lane, so a shot straight to the right finds it.
inline constexpr float SCRIPTED_PVP_SPAWN_X = 240.0f;
inline constexpr float SCRIPTED_PVP_SPAWN_Y = 176.0f;
inline constexpr float SCRIPTED_PVP_OPPONENT_X = 480.0f;
// An ended match whose other game never comes back to read the status holds the arena no longer.
inline constexpr std::int64_t SCRIPTED_PVP_ENDED_HOLD_MS = 15000;
inline constexpr int SCRIPTED_PVP_WIN_POINTS = 30;
inline constexpr int SCRIPTED_PVP_LOSS_POINTS = 10;

// Whom the session peer acknowledges while a match runs; false without one.
bool scriptedPvpSessionIds(const ScriptedWorldState& world, std::int64_t& instanceId, std::int64_t& playerId);
// Whether the operative fights in the running match of that instance: the player who queued
// first, or another account's operative matched against it.
bool scriptedPvpInMatch(const ScriptedWorldState& world, std::int64_t instanceId, std::int64_t playerId);
// The real opponent of the running match; 0 when its opponents are all scripted.
std::int64_t scriptedPvpRealOpponent(const ScriptedWorldState& world);

// One datagram a game sent during the match, its sender named by the ticket: a state packet
// moves that operative, a hit ("J|ticket|target|damage|...") wounds the one it names, a flag
// action ("T|ticket") takes or scores a flag.
void scriptedPvpHeard(ScriptedWorldState& world, const std::string& datagram, std::int64_t nowMs);

// The opponents' side at nowMs: respawns, their shots at the operative, their flag captures.
void scriptedPvpStep(ScriptedWorldState& world, std::int64_t nowMs);

// The match events waiting for the session peer, each its own datagram; taking empties them.
std::vector<std::string> scriptedPvpTakeEvents(ScriptedWorldState& world);
// The same for the real opponent's game: in a deathmatch its events carry its own kills.
std::vector<std::string> scriptedPvpTakeOpponentEvents(ScriptedWorldState& world);

// The session snapshot of the running match: the standing opponents. Empty without a match.
std::string scriptedPvpSnapshot(const ScriptedWorldState& world, std::int64_t nowMs);

}  // namespace vn::test
