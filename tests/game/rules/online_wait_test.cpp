// The entry screens' wait: an answer opens something only for the chain in progress on the
// screen it was started from, and Esc leaves only before the room is asked for.
#include <gtest/gtest.h>

#include "game/rules/online_wait.h"

namespace vn {
namespace {

TEST(OnlineWait, AnAnswerCountsOnlyForTheChainInProgressOnItsScreen) {
    OnlineWait wait;
    EXPECT_FALSE(onlineWaiting(wait));
    const std::uint64_t first = beginOnlineWait(wait, OnlineWaitFor::signIn, UiScreen::OnlineAccount);
    struct Case {
        const char* name;
        std::uint64_t chain;
        UiScreen shown;
        bool current;
    } cases[] = {
        {"its chain on its screen", first, UiScreen::OnlineAccount, true},
        {"its chain, screen left", first, UiScreen::Title, false},
        {"another chain's number", first + 1, UiScreen::OnlineAccount, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(onlineWaitCurrent(wait, c.chain, c.shown), c.current);
    }

    endOnlineWait(wait);
    EXPECT_FALSE(onlineWaitCurrent(wait, first, UiScreen::OnlineAccount));
    // A new chain on the same screen: the old one's late answer is not its own.
    const std::uint64_t second = beginOnlineWait(wait, OnlineWaitFor::worldEntry, UiScreen::OperativeBay);
    EXPECT_NE(second, first);
    EXPECT_FALSE(onlineWaitCurrent(wait, first, UiScreen::OperativeBay));
    EXPECT_TRUE(onlineWaitCurrent(wait, second, UiScreen::OperativeBay));
    advanceOnlineWait(wait, OnlineWaitFor::roomEntry);
    EXPECT_TRUE(onlineWaitCurrent(wait, second, UiScreen::OperativeBay));
}

TEST(OnlineWait, EscLeavesOnlyBeforeTheRoomIsAskedFor) {
    struct Case {
        OnlineWaitFor what;
        bool leavable;
        const char* words;
    } cases[] = {
        {OnlineWaitFor::nothing, true, ""},
        {OnlineWaitFor::signIn, true, "CONNECTING..."},
        {OnlineWaitFor::worldEntry, true, "ENTERING SAFE ROOM..."},
        {OnlineWaitFor::roomEntry, false, "CONNECTED // ENTERING YOUR SAFE ROOM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        OnlineWait wait;
        if (c.what != OnlineWaitFor::nothing) beginOnlineWait(wait, c.what, UiScreen::OperativeBay);
        EXPECT_EQ(onlineWaitLeavable(wait), c.leavable);
        EXPECT_STREQ(onlineWaitWords(c.what), c.words);
    }
}

}  // namespace
}  // namespace vn
