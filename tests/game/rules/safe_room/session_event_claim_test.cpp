// When a community event's reward may be claimed, and the status line that says why not: the
// shared goal and the player's own share are each met at exactly their mark, and a claimed reward
// is refused before anything else is looked at.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/rules/safe_room/session_event_claim.h"

namespace vn {
namespace {

TEST(SessionEventClaim, ClaimableOnlyWithGoalAndShareMetAndUnclaimed) {
    struct Case {
        std::int64_t progress, target, contribution, minimum;
        bool claimed;
        bool claimable;
        const char* refusal;
    } cases[] = {
        {10000, 10000, 100, 100, false, true, ""},  // both exactly at their mark
        {12000, 10000, 300, 100, false, true, ""},
        {9999, 10000, 100, 100, false, false, "EVENT NOT COMPLETE // 9999/10000"},
        {8400, 10000, 120, 100, false, false, "EVENT NOT COMPLETE // 8400/10000"},
        {8400, 10000, 40, 100, false, false, "EVENT NOT COMPLETE // 8400/10000 // YOUR SHARE 40/100"},
        {10000, 10000, 99, 100, false, false, "EVENT SHARE TOO LOW // YOUR SHARE 99/100"},
        {12000, 10000, 0, 100, false, false, "EVENT SHARE TOO LOW // YOUR SHARE 0/100"},
        {12000, 10000, 300, 100, true, false, "EVENT REWARD ALREADY CLAIMED"},
        {8400, 10000, 40, 100, true, false, "EVENT REWARD ALREADY CLAIMED"},
        {0, 0, 0, 0, false, true, ""},                                   // no goal, no share asked
        {-5, 0, 0, 0, false, false, "EVENT NOT COMPLETE // -5/1"},       // the goal shows as at least 1
    };
    for (const Case& c : cases) {
        OnlineEventRecord e;
        e.globalProgress = c.progress;
        e.globalTarget = c.target;
        e.contribution = c.contribution;
        e.minContribution = c.minimum;
        e.claimed = c.claimed;
        SCOPED_TRACE(::testing::Message() << c.progress << "/" << c.target << " share " << c.contribution << "/"
                                          << c.minimum << (c.claimed ? " claimed" : ""));
        EXPECT_EQ(sessionEventClaimable(e), c.claimable);
        EXPECT_EQ(sessionEventRefusal(e), c.refusal);
    }
}

}  // namespace
}  // namespace vn
