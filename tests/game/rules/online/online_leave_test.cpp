// Leaving online play: QUIT stops the game once the service let go, or at the transfer timeout
// without its answer; a mission or room the service kept keeps the player, with its words.
#include <gtest/gtest.h>

#include "game/rules/online/online_leave.h"

namespace vn {
namespace {

constexpr std::int64_t TIMEOUT_MS = 6000;

// The timeout counts from the first frame that finds the leave gone out, however long it waited
// behind requests sent before it.
TEST(OnlineLeave, QuitStopsATimeoutAfterItsLeaveWentOutWithoutAnAnswer) {
    QuitLeave quit;
    checkQuitDeadline(quit, 1'000'000, true);
    EXPECT_FALSE(quit.stop) << "no QUIT waits";
    beginQuitLeave(quit, TIMEOUT_MS);
    EXPECT_TRUE(quitLeaving(quit));
    checkQuitDeadline(quit, 1000, false);
    checkQuitDeadline(quit, 1000 + 2 * TIMEOUT_MS, false);
    EXPECT_FALSE(quit.stop) << "the leave is still waiting";
    checkQuitDeadline(quit, 20000, true);
    checkQuitDeadline(quit, 25999, true);
    EXPECT_FALSE(quit.stop);
    checkQuitDeadline(quit, 26000, true);
    EXPECT_TRUE(quit.stop);
    EXPECT_FALSE(quitLeaving(quit));
}

TEST(OnlineLeave, TheAnswerStopsTheGameUnlessAPlaceWasKept) {
    struct Case {
        const char* name;
        OnlineLeaveOutcome outcome;
        bool stops;
        const char* words;
    } cases[] = {
        {"all left", {OnlineLeaveStep::done, false}, true, ""},
        {"the match's leave refused", {OnlineLeaveStep::match, false}, true, ""},
        {"the progression refused", {OnlineLeaveStep::progression, false}, false, "PROGRESSION SAVE FAILED // "},
        {"the mission kept", {OnlineLeaveStep::mission, false}, false, "MISSION FINALIZE FAILED // "},
        {"the room kept", {OnlineLeaveStep::room, false}, false, "SAFE ROOM LEAVE FAILED // "},
        {"the room, the session expired", {OnlineLeaveStep::room, true}, true, "SAFE ROOM LEAVE FAILED // "},
        {"the sign-out refused", {OnlineLeaveStep::session, false}, true, ""},
        {"the room not answered", {OnlineLeaveStep::room, false, true}, true, "SAFE ROOM LEAVE FAILED // "},
        {"the progression not answered", {OnlineLeaveStep::progression, false, true}, true,
         "PROGRESSION SAVE FAILED // "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuitLeave quit;
        beginQuitLeave(quit, TIMEOUT_MS);
        checkQuitDeadline(quit, 0, true);
        quitLeaveAnswered(quit, c.outcome);
        EXPECT_EQ(quit.stop, c.stops);
        EXPECT_EQ(leaveKeepsPlayer(c.outcome), !c.stops);
        // A kept place ends the wait: the game goes on and the deadline no longer stops it.
        checkQuitDeadline(quit, TIMEOUT_MS, true);
        EXPECT_EQ(quit.stop, c.stops);
        EXPECT_EQ(leaveRefusedWords(c.outcome.refusedAt), c.words);
    }
}

// Left without the service's answer, the player is told what went unsaved.
TEST(OnlineLeave, AnUnansweredLeaveNamesOnlyTheProgressionAsUnsaved) {
    EXPECT_EQ(leaveUnansweredWords(OnlineLeaveStep::progression), "PROGRESSION NOT SAVED // ");
    for (const OnlineLeaveStep step : {OnlineLeaveStep::match, OnlineLeaveStep::mission, OnlineLeaveStep::room,
                                       OnlineLeaveStep::session, OnlineLeaveStep::done}) {
        EXPECT_EQ(leaveUnansweredWords(step), "");
    }
}

TEST(OnlineLeave, AnAnswerWithoutAQuitStopsNothing) {
    QuitLeave quit;
    quitLeaveAnswered(quit, OnlineLeaveOutcome{});
    EXPECT_FALSE(quit.stop);
}

}  // namespace
}  // namespace vn
