/*
 * Keeps a counter per polled kind so that a poll read can tell whether a queue answer overtook it.
 * The poller notes the counter before it asks the service, taking a queue answer raises it, and
 * the hand-over accepts the read only if both still match. Noting it after the request would let
 * an outdated read pass.
 */
#include "game/service/online_poll_answers.h"

#include "game/service/online_read_groups.h"

namespace vn {

unsigned readGroupsOfPolledKind(PolledKind kind) {
    switch (kind) {
        case POLLED_PRESENCE: return READ_PRESENCE;
        case POLLED_CHANNELS: return READ_CHANNELS;
        case POLLED_CHAT: return READ_CHAT;
        case POLLED_PLAYERS: return READ_PLAYERS;
        // Two groups feed this kind, so an answer with either one outdates a friends read.
        case POLLED_FRIENDS: return READ_FRIENDS | READ_ROOM_REQUESTS;
        case POLLED_PARTY: return READ_PARTY;
        case POLLED_MISSION: return READ_MISSION;
        case POLLED_KIND_COUNT: break;
    }
    return 0;
}

void countQueueAnswer(OnlineRuntimeState& online, unsigned groups) {
    for (std::size_t kind = 0; kind < POLLED_KIND_COUNT; ++kind) {
        if ((groups & readGroupsOfPolledKind(static_cast<PolledKind>(kind))) != 0) {
            online.queueAnswersTaken[kind].fetch_add(1);
        }
    }
}

void takeQueueAnswer(OnlineRuntimeState& online, OnlineClient& game, const OnlineClient& answered, unsigned groups) {
    countQueueAnswer(online, groups);
    takeReadGroups(game, answered, groups);
}

std::uint64_t pollReadStamp(const OnlineRuntimeState& online, PolledKind kind) {
    return online.queueAnswersTaken[kind].load();
}

bool pollReadCurrent(const OnlineRuntimeState& online, PolledKind kind, std::uint64_t readAfter) {
    return online.queueAnswersTaken[kind].load() == readAfter;
}

}  // namespace vn
