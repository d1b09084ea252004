// Co-op missions in the scripted world: the mission routes of the online client, the party
// leader who deploys once the own operative is ready, and the session peer's side of a mission
// (whom it acknowledges, the squad mate and the personal loot it shows, what it makes of the
// operative's datagrams). The loot the extraction settles joins the operative's inventory.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "scripted_world.h"

namespace vn::test {

// The squad mate of a mission an own operative creates: Vesper, who also leads the party.
inline constexpr std::int64_t SCRIPTED_SQUAD_MATE_ID = 201;
// The deployed operative's attack counter at which the squad's kill drops the personal loot.
inline constexpr int SCRIPTED_SHOTS_BEFORE_LOOT = 4;
// The personal loot: a rare rifle of this variant.
inline constexpr int SCRIPTED_LOOT_TYPE = 13;
inline constexpr int SCRIPTED_LOOT_RARITY = 2;
inline constexpr std::uint64_t SCRIPTED_LOOT_SEED = 990001;
// What the leading squad mate says on the party's chat as it takes the boss down and extracts.
inline constexpr const char* SCRIPTED_LEADER_EXTRACTS_WORDS = "BOSS DOWN // EXTRACTING THE SQUAD NOW";

// The parts of a datagram or a list between the separators, empty ones kept.
std::vector<std::string> scriptedSplit(const std::string& text, char separator);

// The answer to one "mission/..." route for the own operative self; fields are the request's.
FakeAnswer answerScriptedMission(ScriptedWorldState& world, const std::string& route,
                                 const std::map<std::string, std::string>& fields, ScriptedOperative& self);

// After a party change: a scripted party leader deploys (opens the party's mission, the mission
// key of the first unlocked route, normal) once an own operative in the party is ready. When a
// mission ends the own operatives stand down, so each deployment follows a fresh ready.
void scriptedPartyReadyChanged(ScriptedWorldState& world);

// The session server stopped hearing the operative's game: it is out of the mission (listed as
// lost, and the next in line runs the enemies) and out of sight, as a game that died would be.
void scriptedMissionLost(ScriptedWorldState& world, std::int64_t operativeId);

// Whom the session peer acknowledges now: the open mission's first joined operative, else the
// latest safe-room visit.
void scriptedSessionIds(const ScriptedWorldState& world, std::int64_t& instanceId, std::int64_t& playerId);

// Extraction settles the manifest's stacks into the operative's inventory, the personal drop
// only for the operative whose claim took it.

// Who runs the enemies of a room (its index as the session files it): the first operative still
// joined, in the order they joined, whose game last said it stands there, one that has said
// nothing yet standing in room 0 where the mission starts; 0 when nobody stands there.
std::int64_t scriptedRoomAuthority(const ScriptedMission& m, int room);
// The authority the session names to an operative's game: that of the room the operative stands in.
std::int64_t scriptedAuthorityFor(const ScriptedMission& m, std::int64_t operativeId);

// One datagram the game sent the session peer, as the mission sees it: a state packet
// ("S|ticket|room|x|y|...|attacks|sequence|ready") moves the operative and counts its shots, a
// loot claim ("C|ticket|lootId") takes the personal loot for the first operative who claims it.
// A state or a downed packet ("D|ticket|room|...") says where the operative stands. An enemy
// registration ("R|...") hands the enemy to the session (all but the sentinel), the motion
// batches ("B|ticket|room|...") of the authority of the batch's room move it and reported hits
// ("H|...") take its hit points; the killing hit counts for the operative who dealt it.
void scriptedMissionHeard(ScriptedWorldState& world, const std::string& datagram);

// The session snapshot of the open mission: its header (naming the authority of the viewer's room,
// without a viewer the first operative still joined), the squad mate a little behind the last reported position of an
// operative, firing every second, the enemies of viewerRoom (by default that operative's room)
// with the session's hit points, and the personal loot while it lies unclaimed. Empty without a
// joined mission.
std::string scriptedMissionSnapshot(const ScriptedWorldState& world, std::int64_t nowMs, int viewerRoom = -1,
                                    std::int64_t viewerId = 0);

}  // namespace vn::test
