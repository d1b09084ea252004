/*
 * Formats the queue wait and tracks its start in queueJoinedAtMs, which repeated status reads set
 * once and clear when the player is no longer queued.
 */
#include "game/rules/world/pvp_queue_wait.h"

namespace vn {
namespace {

constexpr std::uint64_t MS_PER_SECOND = 1000;
constexpr std::uint64_t SECONDS_PER_MINUTE = 60;
constexpr std::uint64_t TWO_DIGITS = 10;

}  // namespace

std::string pvpQueueWaitWords(std::uint64_t waitedMs) {
    // Part seconds are dropped: 83500 ms gives 83 s, shown as 1:23.
    const std::uint64_t seconds = waitedMs / MS_PER_SECOND;
    const std::uint64_t minutes = seconds / SECONDS_PER_MINUTE;
    const std::uint64_t rest = seconds % SECONDS_PER_MINUTE;
    return "IN QUEUE // " + std::to_string(minutes) + ":" + (rest < TWO_DIGITS ? "0" : "") + std::to_string(rest);
}

bool notePvpQueueRead(PvpRuntimeState& pvp, bool queued, bool matchFound, std::uint64_t nowMs) {
    if (queued) {
        // The game's clock never reads 0 here: 0 stands for no wait.
        if (pvp.queueJoinedAtMs == 0) pvp.queueJoinedAtMs = nowMs;
        return false;
    }
    // Read before the reset, so the end of a wait is reported by one read only.
    const bool waited = pvp.queueJoinedAtMs != 0;
    pvp.queueJoinedAtMs = 0;
    return waited && !matchFound;
}

}  // namespace vn
