// The online waits: an answer opens something only for the chain in progress on the screen it was
// started from, Esc leaves only before the room is asked for, and the control that sent a request
// shows it is working until the answer is in.
#include <gtest/gtest.h>

#include <vector>

#include "game/rules/controls.h"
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
        // The market's screens and trades: nothing is left half done when the player walks away.
        {OnlineWaitFor::sellOpen, true, "READING INVENTORY..."},
        {OnlineWaitFor::ownListingsRead, true, "READING YOUR LISTINGS..."},
        {OnlineWaitFor::historyRead, true, "READING TRADE HISTORY..."},
        {OnlineWaitFor::purchase, true, "BUYING..."},
        {OnlineWaitFor::listing, true, "LISTING..."},
        {OnlineWaitFor::cancelListing, true, "CANCELLING LISTING..."},
        {OnlineWaitFor::dropboxOpen, true, "OPENING DROPBOX..."},
        {OnlineWaitFor::claim, true, "CLAIMING..."},
        // The bay's calls may be walked away from; leaving online play is seen through.
        {OnlineWaitFor::createOperative, true, "CREATING OPERATIVE..."},
        {OnlineWaitFor::deleteOperative, true, "DELETING OPERATIVE..."},
        {OnlineWaitFor::signOut, false, "LOGGING OUT..."},
        {OnlineWaitFor::quit, false, "QUITTING // LEAVING ONLINE PLAY..."},
        // Once a mission is asked for, ended or the room asked for on the way home, the service
        // holds a place: seen through. The arena queue is the account's, wherever the player goes.
        {OnlineWaitFor::missionStart, false, "DEPLOYING..."},
        {OnlineWaitFor::missionEnd, false, "SAVING PROGRESSION..."},
        {OnlineWaitFor::tripHome, false, "RETURNING TO BASE..."},
        {OnlineWaitFor::arenaJoin, true, "JOINING PVP QUEUE..."},
        {OnlineWaitFor::arenaLeave, true, "LEAVING PVP QUEUE..."},
        {OnlineWaitFor::worldPresence, true, ""},
        // The room asked to let go is seen through; a lost link's ticket is asked in the background.
        {OnlineWaitFor::roomLeave, false, "LEAVING SAFE ROOM..."},
        {OnlineWaitFor::realtimeReconnect, true, ""},
        // The deploy's handshake comes after the join: seen through. A match's start keeps the
        // player in the room meanwhile.
        {OnlineWaitFor::missionLink, false, "CONNECTING REALTIME..."},
        {OnlineWaitFor::arenaLink, true, "CONNECTING PVP REALTIME..."},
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

namespace vn {
namespace {

// The control that sent the request is the one marked, only on the screen it was sent from and
// only while the answer is out; a pending control takes no press.
TEST(OnlineWait, OnlyTheControlThatSentTheRequestIsPendingWhileItWaits) {
    const UiControl market = makeControl(ControlKind::button, {}, "MARKET", ControlAction::openSafeRoomScreen,
                                         screenNumber(UiScreen::AuctionHouse));
    const UiControl storage = makeControl(ControlKind::button, {}, "STORAGE", ControlAction::openSafeRoomScreen,
                                          screenNumber(UiScreen::SecureStorage));
    const UiControl back = makeControl(ControlKind::button, {}, "BACK", ControlAction::close);
    const ControlList built = {market, storage, back};
    struct Case {
        const char* name;
        bool waiting;
        UiScreen shown;
        std::vector<bool> pending;
    };
    const Case cases[] = {
        {"waiting on its screen", true, UiScreen::OnlineSafeRoom, {true, false, false}},
        {"the screen was left", true, UiScreen::InWorld, {false, false, false}},
        {"the answer is in", false, UiScreen::OnlineSafeRoom, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineWait wait;
        beginControlWait(wait, OnlineWaitFor::marketOpen, UiScreen::OnlineSafeRoom, market);
        if (!c.waiting) endOnlineWait(wait);
        ControlList controls = built;
        markPendingControl(controls, wait, c.shown);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            EXPECT_EQ(controls[i].pending, c.pending[i]) << i;
            EXPECT_EQ(controlTakesPress(controls, static_cast<int>(i)), !c.pending[i]) << i;
        }
    }
    // A wait begun by a HUD button, with no control behind it, marks none.
    OnlineWait hud;
    beginControlWait(hud, OnlineWaitFor::marketOpen, UiScreen::OnlineSafeRoom, UiControl{});
    ControlList controls = built;
    markPendingControl(controls, hud, UiScreen::OnlineSafeRoom);
    for (const UiControl& c : controls) EXPECT_FALSE(c.pending);
}

TEST(OnlineWait, LeavingTheScreenEndsItsWait) {
    OnlineWait wait;
    beginOnlineWait(wait, OnlineWaitFor::purchase, UiScreen::AuctionBrowse);
    endOnlineWaitIfLeft(wait, UiScreen::AuctionBrowse);
    EXPECT_TRUE(onlineWaiting(wait));
    endOnlineWaitIfLeft(wait, UiScreen::AuctionHouse);
    EXPECT_FALSE(onlineWaiting(wait));
}

}  // namespace
}  // namespace vn
