// One rule for answers that race the poller: the poller and the request queue read the same
// kinds of the service's state on two threads, and a poll read begun before the game took a
// queue answer of the same kind is older than what that answer brought. Handed over after it,
// it would put the older state back until the next poll (the party just left, a relay switched
// off again), so it is dropped; the next poll, begun after, brings the newer state.
#pragma once

#include <cstdint>

#include "game/rules/game_state.h"
#include "online/online_client.h"

namespace vn {

// The read groups (online_read_groups.h) that bring each polled kind into the game's client.
unsigned readGroupsOfPolledKind(PolledKind kind);

// A whole client taken over from an answer (an entry's): every kind is in it.
inline constexpr unsigned EVERY_READ_GROUP = ~0u;

// Frame thread: a queue answer that brought groups into the game's client is counted for each
// polled kind among them.
void countQueueAnswer(OnlineRuntimeState& online, unsigned groups);
// The game's take of a queue answer: counted, then its groups taken (takeReadGroups).
void takeQueueAnswer(OnlineRuntimeState& online, OnlineClient& game, const OnlineClient& answered, unsigned groups);

// Poller thread: the count of kind as a read of it begins, to stamp that read with.
std::uint64_t pollReadStamp(const OnlineRuntimeState& online, PolledKind kind);
// Frame thread: whether a poll read of kind stamped readAfter may be handed over, i.e. no
// queue answer of its kind was taken since it began.
bool pollReadCurrent(const OnlineRuntimeState& online, PolledKind kind, std::uint64_t readAfter);

}  // namespace vn
