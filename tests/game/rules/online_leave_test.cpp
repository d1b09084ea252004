// Leaving online play: QUIT stops the game once the service let go, or at the transfer timeout
// without its answer; a mission or room the service kept keeps the player, with its words.
#include <gtest/gtest.h>

#include "game/rules/online_leave.h"

namespace vn {
namespace {

constexpr std::int64_t TIMEOUT_MS = 6000;

TEST(OnlineLeave, QuitStopsAtTheTimeoutWithoutAnAnswer) {
    QuitLeave quit;
    checkQuitDeadline(quit, 1'000'000);
    EXPECT_FALSE(quit.stop) << "no QUIT waits";
    beginQuitLeave(quit, 1000, TIMEOUT_MS);
    EXPECT_TRUE(quitLeaving(quit));
    checkQuitDeadline(quit, 6999);
    EXPECT_FALSE(quit.stop);
    checkQuitDeadline(quit, 7000);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuitLeave quit;
        beginQuitLeave(quit, 0, TIMEOUT_MS);
        quitLeaveAnswered(quit, c.outcome);
        EXPECT_EQ(quit.stop, c.stops);
        EXPECT_EQ(leaveKeepsPlayer(c.outcome), !c.stops);
        // A kept place ends the wait: the game goes on and the deadline no longer stops it.
        checkQuitDeadline(quit, TIMEOUT_MS);
        EXPECT_EQ(quit.stop, c.stops);
        EXPECT_EQ(leaveRefusedWords(c.outcome.refusedAt), c.words);
    }
}

TEST(OnlineLeave, AnAnswerWithoutAQuitStopsNothing) {
    QuitLeave quit;
    quitLeaveAnswered(quit, OnlineLeaveOutcome{});
    EXPECT_FALSE(quit.stop);
}

}  // namespace
}  // namespace vn
