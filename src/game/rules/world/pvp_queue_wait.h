// The arena queue as the PvP panel shows it while the player waits: how long the wait has run,
// and the end of a wait that brought no match.
#pragma once

#include <cstdint>
#include <string>

#include "game/rules/game_state.h"

namespace vn {

inline constexpr const char* PVP_QUEUE_ENDED_WORDS = "PVP QUEUE ENDED // NO MATCH FOUND";

// "IN QUEUE // 0:03": the whole minutes and seconds waited.
std::string pvpQueueWaitWords(std::uint64_t waitedMs);

// What a status read told of the queue. Starts the wait's count when the player is first seen
// queued and ends it otherwise; true when a wait ended without a match to enter.
bool notePvpQueueRead(PvpRuntimeState& pvp, bool queued, bool matchFound, std::uint64_t nowMs);

}  // namespace vn
