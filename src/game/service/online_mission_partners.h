// The other operatives of a co-op mission as the session server last reported them: the partners
// this game's enemies may go for, and how many operatives the instance holds for the mission's
// header line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/online_records.h"
#include "game/rules/run_records.h"
#include "online/realtime_client.h"

namespace vn {

// A partner stands while it has hit points and the session does not report it downed.
bool sessionPlayerStanding(const RealtimePlayerState& player);

// The session's players in this game's room (room as realtimeRoomIndex gives it), without this
// game's own character, as operatives enemies may go for. Their light and LOW PROFILE are not
// relayed: the light counts as on and LOW PROFILE as no rank.
std::vector<MissionOperative> sessionPartners(const std::vector<RealtimePlayerState>& players, std::int64_t selfId,
                                              int room);

// Whether this game runs the enemies of its room (a co-op mission, its link open, the session
// naming it the authority and the room taken over): they fight on against the partners while its
// own operative is down.
bool runsEnemiesWhileDowned(bool onlineMissionActive, const RealtimeClient& realtime, std::int64_t selfId,
                            bool roomInHand);

// The operatives of the instance: this game's own and every other one the session server lists in
// any room or the service lists as a member of the mission, and never fewer than the service's
// party size of the instance.
int instanceOperativeCount(std::int64_t selfId, int partySize, const std::vector<RealtimePlayerState>& players,
                           const std::vector<OnlineMissionMember>& members);

// The mission's header line: "ONLINE CO-OP // INSTANCE #" id " // " the count and OPERATIVE (one)
// or OPERATIVES, then the difficulty word.
std::string coopHeaderLine(std::int64_t instanceId, int operatives, const char* difficultyWord);

}  // namespace vn
