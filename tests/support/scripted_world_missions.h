// Co-op missions in the scripted world: the mission routes of the online client, the session
// peer's side of a mission (whom it acknowledges, the squad mate it shows) and the loot the
// extraction settles into the operative's inventory.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "scripted_world.h"

namespace vn::test {

// The mission the world starts with: none open, Vesper ready to come along as the squad mate.
inline constexpr std::int64_t SCRIPTED_SQUAD_MATE_ID = 201;

// The answer to one "mission/..." route for the own operative self; fields are the request's.
FakeAnswer answerScriptedMission(ScriptedWorldState& world, const std::string& route,
                                 const std::map<std::string, std::string>& fields, ScriptedOperative& self);

// Whom the session peer acknowledges now: the open mission's first joined operative, else the
// latest safe-room visit.
void scriptedSessionIds(const ScriptedWorldState& world, std::int64_t& instanceId, std::int64_t& playerId);

// The room and position of a player state packet ("S|ticket|room|x|y|..."); false for any other.
bool scriptedStatePosition(const std::string& packet, int& room, float& x, float& y);

// The session snapshot of the open mission: its header (the deployed operative simulates the
// enemies) and the squad mate a little behind the operative's last reported position, firing
// every second. Empty without a joined mission.
std::string scriptedMissionSnapshot(const ScriptedWorldState& world, std::int64_t nowMs, int room, float x, float y);

}  // namespace vn::test
