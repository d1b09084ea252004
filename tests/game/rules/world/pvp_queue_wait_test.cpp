// The arena queue's wait as the PvP panel words it, and the end of a wait without a match.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/rules/online/online_status.h"
#include "game/rules/world/pvp_queue_wait.h"

namespace vn {
namespace {

TEST(PvpQueueWait, TheWaitReadsInWholeMinutesAndSeconds) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "IN QUEUE // 0:00"},       {999, "IN QUEUE // 0:00"},     {3000, "IN QUEUE // 0:03"},
        {59999, "IN QUEUE // 0:59"},   {60000, "IN QUEUE // 1:00"},   {125400, "IN QUEUE // 2:05"},
    };
    for (const auto& [waited, words] : cases) EXPECT_EQ(pvpQueueWaitWords(waited), words) << waited;
}

// Each read says whether the player waits and whether a match was found: the count starts with the
// first read that finds it queued, and a wait that ends without a match is one to say.
TEST(PvpQueueWait, AWaitThatEndsWithoutAMatchIsToldAndOneThatEndsInAMatchIsNot) {
    struct Read {
        bool queued, matchFound;
        std::uint64_t nowMs;
        std::uint64_t joinedAfter;
        bool endedWithoutMatch;
    };
    const std::vector<std::vector<Read>> series = {
        {{true, false, 5000, 5000, false}, {true, false, 6000, 5000, false}, {false, true, 7000, 0, false}},
        {{true, false, 5000, 5000, false}, {false, false, 9000, 0, true}, {false, false, 10000, 0, false}},
        {{false, false, 5000, 0, false}, {false, true, 6000, 0, false}},
    };
    for (std::size_t k = 0; k < series.size(); ++k) {
        PvpRuntimeState pvp;
        for (const Read& r : series[k]) {
            EXPECT_EQ(notePvpQueueRead(pvp, r.queued, r.matchFound, r.nowMs), r.endedWithoutMatch) << k << " @" << r.nowMs;
            EXPECT_EQ(pvp.queueJoinedAtMs, r.joinedAfter) << k << " @" << r.nowMs;
        }
    }
}

// A busy arena is told in its own words; every other refusal after "PVP ERROR // ".
TEST(PvpQueueWait, ABusyArenaIsNoErrorOfThePlayers) {
    EXPECT_EQ(pvpErrorStatus("arena_busy_match"), "ARENA BUSY // OTHERS ARE IN A MATCH");
    EXPECT_EQ(pvpErrorStatus("arena_busy_queue"), "ARENA BUSY // ANOTHER MODE IS FORMING");
    EXPECT_EQ(pvpErrorStatus("already_in_match"), "PVP ERROR // ALREADY IN A MATCH");
}

}  // namespace
}  // namespace vn
