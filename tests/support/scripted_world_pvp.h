// The arena of the scripted world: the PvP routes (status, queue, leaving a match) and the
// session peer's side of a match. A queued operative is matched after a few status reads
// against two scripted opponents, in deathmatch or capture the flag. The opponents walk short
// loops in the line of the operative's spawn, fire at it and take the hits the game reports;
// the match ends at the score limit, and its result joins the operative's season record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scripted_world.h"

namespace vn::test {

// Status reads after joining the queue before the match is found (the game reads about once a second).
inline constexpr int SCRIPTED_PVP_READS_BEFORE_MATCH = 3;
inline constexpr int SCRIPTED_PVP_DEATHMATCH_LIMIT = 5;  // kills
inline constexpr int SCRIPTED_PVP_CTF_LIMIT = 3;         // captures
// Where the operative starts in deathmatch and where the first opponent holds, in the arena's
// open top lane, so a shot straight to the right finds it.
inline constexpr float SCRIPTED_PVP_SPAWN_X = 240.0f;
inline constexpr float SCRIPTED_PVP_SPAWN_Y = 176.0f;
inline constexpr float SCRIPTED_PVP_OPPONENT_X = 480.0f;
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
// action ("T|ticket") takes or scores a flag. Two operatives of two accounts queued for the same
// mode one after the other meet each other in the match instead of the scripted opponents.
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
