// The online waits: an answer opens something only for the chain in progress on the screen it was
// started from, Esc leaves only before the room is asked for, and a request holds its channel
// until its answer wherever the player goes, the control that sent it drawn working meanwhile. The table of waits: one request a channel, the
// controls that need a busy channel take no press and say why, and the end of a session ends
// every wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/social_card_buttons.h"
#include "game/market/market_actions.h"
#include "game/rules/screens/controls.h"
#include "game/rules/online/online_status.h"
#include "game/rules/online/online_wait.h"

namespace vn {
namespace {

TEST(OnlineWait, AnAnswerCountsOnlyForTheChainInProgressOnItsScreen) {
    OnlineWaits waits;
    EXPECT_FALSE(channelBusy(waits, WaitChannel::entry));
    const std::uint64_t first =
        beginRequest(waits, onlineRequest(OnlineWaitFor::signIn, WaitChannel::entry), UiScreen::OnlineAccount);
    struct Case {
        const char* name;
        std::uint64_t chain;
        UiScreen shown;
        bool current;
    } cases[] = {
        {"its chain on its screen", first, UiScreen::OnlineAccount, true},
        {"its chain, screen left", first, UiScreen::Title, false},
        {"another chain's number", first + 1, UiScreen::OnlineAccount, false},
        {"no chain", 0, UiScreen::OnlineAccount, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(requestShown(waits, WaitChannel::entry, c.chain, c.shown), c.current);
    }

    EXPECT_TRUE(endRequest(waits, WaitChannel::entry, first));
    EXPECT_FALSE(requestShown(waits, WaitChannel::entry, first, UiScreen::OnlineAccount));
    // A new chain on the same channel: the old one's late answer is not its own, and its next
    // step is taken only by its own number.
    const std::uint64_t second =
        beginRequest(waits, onlineRequest(OnlineWaitFor::worldEntry, WaitChannel::entry), UiScreen::OperativeBay);
    EXPECT_NE(second, first);
    EXPECT_FALSE(requestShown(waits, WaitChannel::entry, first, UiScreen::OperativeBay));
    EXPECT_TRUE(requestShown(waits, WaitChannel::entry, second, UiScreen::OperativeBay));
    advanceRequest(waits, WaitChannel::entry, first, OnlineWaitFor::roomEntry);
    EXPECT_EQ(waitOn(waits, WaitChannel::entry).what, OnlineWaitFor::worldEntry);
    advanceRequest(waits, WaitChannel::entry, second, OnlineWaitFor::roomEntry);
    EXPECT_EQ(waitOn(waits, WaitChannel::entry).what, OnlineWaitFor::roomEntry);
    EXPECT_TRUE(requestShown(waits, WaitChannel::entry, second, UiScreen::OperativeBay));
    EXPECT_FALSE(endRequest(waits, WaitChannel::entry, first));
    EXPECT_TRUE(channelBusy(waits, WaitChannel::entry));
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
        OnlineWaits waits;
        if (c.what != OnlineWaitFor::nothing) {
            beginRequest(waits, onlineRequest(c.what, WaitChannel::entry), UiScreen::OperativeBay);
        }
        EXPECT_EQ(waitsLeavable(waits), c.leavable);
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
        OnlineWaits waits;
        const std::uint64_t chain = beginRequest(
            waits, onlineRequest(OnlineWaitFor::marketOpen, WaitChannel::market, &market), UiScreen::OnlineSafeRoom);
        if (!c.waiting) endRequest(waits, WaitChannel::market, chain);
        ControlList controls = built;
        markWaitingControls(controls, waits, c.shown);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            EXPECT_EQ(controls[i].pending, c.pending[i]) << i;
            EXPECT_EQ(controlTakesPress(controls, static_cast<int>(i)), !c.pending[i]) << i;
        }
    }
    // A wait begun by a HUD button, with no control behind it, marks none.
    OnlineWaits hud;
    beginRequest(hud, onlineRequest(OnlineWaitFor::marketOpen, WaitChannel::market), UiScreen::OnlineSafeRoom);
    ControlList controls = built;
    markWaitingControls(controls, hud, UiScreen::OnlineSafeRoom);
    for (const UiControl& c : controls) EXPECT_FALSE(c.pending);
}

// A request holds its channel wherever the player goes until its answer is in: elsewhere the
// channel's controls take no press and say why, back on its screen the sender is drawn working,
// and the answer, arriving wherever the player is, ends the wait so the channel's controls take
// presses again.
TEST(OnlineWaits, ARequestHoldsItsChannelUntilItsAnswerWhereverThePlayerGoes) {
    struct Case {
        const char* name;
        WaitChannel channel;
        OnlineWaitFor what;
        UiControl sender;
        UiControl other;  // another control on the same channel
        UiScreen sentFrom;
        UiScreen elsewhere;
    };
    const Case cases[] = {
        {"a sign-in", WaitChannel::entry, OnlineWaitFor::signIn,
         makeControl(ControlKind::button, {}, "LOG IN", ControlAction::logIn),
         makeControl(ControlKind::button, {}, "NEW", ControlAction::newOperative), UiScreen::OnlineAccount,
         UiScreen::Title},
        {"a market purchase", WaitChannel::market, OnlineWaitFor::purchase,
         marketControl(ControlKind::button, {}, "BUY", MarketAction::buyListing),
         marketControl(ControlKind::button, {}, "CLAIM", MarketAction::claimDelivery, 2), UiScreen::AuctionBrowse,
         UiScreen::AuctionHouse},
        {"a friend request", WaitChannel::social, OnlineWaitFor::socialRequest,
         makeControl(ControlKind::button, {}, "ADD FRIEND", ControlAction::playerCardAction,
                     static_cast<std::int64_t>(PlayerCardAction::addFriend)),
         makeControl(ControlKind::button, {}, "READY", ControlAction::toggleReady), UiScreen::PlayerCard,
         UiScreen::InWorld},
        {"a shop purchase", WaitChannel::room, OnlineWaitFor::shopPurchase,
         makeControl(ControlKind::button, {}, "ACQUIRE ITEM", ControlAction::buyShopOffer, 3),
         makeControl(ControlKind::button, {}, "CLAIM REWARD", ControlAction::claimAchievement, 0), UiScreen::InWorld,
         UiScreen::Pause},
        {"a skin worn", WaitChannel::style, OnlineWaitFor::styleWear,
         makeControl(ControlKind::button, {}, "EQUIP", ControlAction::equipStyle),
         makeControl(ControlKind::button, {}, "UNEQUIP", ControlAction::unequipStyle), UiScreen::InWorld,
         UiScreen::Pause},
        {"a decor placed", WaitChannel::builder, OnlineWaitFor::decorPlace,
         makeControl(ControlKind::button, {}, "PLACE", ControlAction::startBuilderPlacement),
         makeControl(ControlKind::button, {}, "REMOVE", ControlAction::removePickedDecor), UiScreen::InWorld,
         UiScreen::Pause},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineWaits waits;
        const std::uint64_t chain = beginRequest(waits, onlineRequest(c.what, c.channel, &c.sender), c.sentFrom);
        ASSERT_NE(chain, 0u);
        const std::string refused = std::string("WAIT // ") + onlineWaitWords(c.what);

        // Away: both refuse in words, and a second request on the channel is not sent.
        ControlList away = {c.sender, c.other};
        markWaitingControls(away, waits, c.elsewhere);
        for (const UiControl& control : away) {
            EXPECT_FALSE(control.pending) << control.label;
            EXPECT_EQ(control.refusal, refused) << control.label;
        }
        EXPECT_EQ(beginRequest(waits, onlineRequest(c.what, c.channel, &c.sender), c.elsewhere), 0u);
        EXPECT_FALSE(requestShown(waits, c.channel, chain, c.elsewhere)) << "the answer would open something away";

        // Back on its screen before the answer: the sender is drawn working and takes no press.
        ControlList back = {c.sender, c.other};
        markWaitingControls(back, waits, c.sentFrom);
        EXPECT_TRUE(back[0].pending);
        EXPECT_FALSE(controlTakesPress(back, 0));
        EXPECT_FALSE(controlTakesPress(back, 1));
        EXPECT_EQ(beginRequest(waits, onlineRequest(c.what, c.channel, &c.sender), c.sentFrom), 0u);

        // The answer arrives while the player is away again: the wait ends there all the same.
        EXPECT_TRUE(endRequest(waits, c.channel, chain));
        ControlList after = {c.sender, c.other};
        markWaitingControls(after, waits, c.elsewhere);
        EXPECT_TRUE(controlTakesPress(after, 0));
        EXPECT_TRUE(controlTakesPress(after, 1));
    }
}

OnlineRequestRecord pressedOn(OnlineWaitFor what, WaitChannel channel, ControlAction action, std::int64_t argument = 0) {
    UiControl control;
    control.action = action;
    control.argument = argument;
    return onlineRequest(what, channel, &control);
}

// One request a channel at a time; the chat's lines and the colour saves may be several out; a
// busy channel leaves the others free.
TEST(OnlineWaits, OneRequestAChannelExceptWhereSeveralMayBeOut) {
    OnlineWaits waits;
    const std::uint64_t claim = beginRequest(
        waits, pressedOn(OnlineWaitFor::achievementClaim, WaitChannel::room, ControlAction::claimAchievement),
        UiScreen::InWorld);
    EXPECT_NE(claim, 0u);
    EXPECT_EQ(beginRequest(waits, pressedOn(OnlineWaitFor::shopPurchase, WaitChannel::room, ControlAction::buyShopOffer),
                           UiScreen::InWorld),
              0u);
    EXPECT_EQ(waitOn(waits, WaitChannel::room).what, OnlineWaitFor::achievementClaim);
    EXPECT_NE(beginRequest(waits, onlineRequest(OnlineWaitFor::styleWear, WaitChannel::style), UiScreen::InWorld), 0u);
    const std::uint64_t line = beginRequest(waits, onlineRequest(OnlineWaitFor::chatSend, WaitChannel::chat), UiScreen::InWorld);
    const std::uint64_t next = beginRequest(waits, onlineRequest(OnlineWaitFor::chatSend, WaitChannel::chat), UiScreen::InWorld);
    EXPECT_NE(line, 0u);
    EXPECT_GT(next, line);
    // The first line's answer leaves the channel to the last one sent.
    EXPECT_FALSE(endRequest(waits, WaitChannel::chat, line));
    EXPECT_TRUE(channelBusy(waits, WaitChannel::chat));
    EXPECT_TRUE(endRequest(waits, WaitChannel::chat, next));
    EXPECT_FALSE(channelBusy(waits, WaitChannel::chat));
    EXPECT_TRUE(endRequest(waits, WaitChannel::room, claim));
    EXPECT_NE(beginRequest(waits, pressedOn(OnlineWaitFor::shopPurchase, WaitChannel::room, ControlAction::buyShopOffer),
                           UiScreen::InWorld),
              0u);
}

// Signing out and a lost session end every wait in one rule; an answer of the old session then
// ends nothing the new one began.
TEST(OnlineWaits, TheEndOfASessionEndsEveryWaitAndItsLateAnswersEndNothingNew) {
    OnlineWaits waits;
    std::vector<std::uint64_t> old;
    for (std::size_t c = 0; c < WAIT_CHANNEL_COUNT; ++c) {
        old.push_back(beginRequest(waits, onlineRequest(OnlineWaitFor::purchase, static_cast<WaitChannel>(c)),
                                   UiScreen::InWorld));
    }
    endSessionWaits(waits);
    for (std::size_t c = 0; c < WAIT_CHANNEL_COUNT; ++c) EXPECT_FALSE(channelBusy(waits, static_cast<WaitChannel>(c)));
    const std::uint64_t fresh =
        beginRequest(waits, onlineRequest(OnlineWaitFor::achievementClaim, WaitChannel::room), UiScreen::InWorld);
    EXPECT_FALSE(endRequest(waits, WaitChannel::room, old[static_cast<std::size_t>(WaitChannel::room)]));
    EXPECT_TRUE(channelBusy(waits, WaitChannel::room));
    EXPECT_TRUE(endRequest(waits, WaitChannel::room, fresh));
}

// The controls read the table: the sender is pending on its screen, a control whose action needs
// the busy channel takes no press, and a press on either says why in the waiting words; the rest
// are untouched.
TEST(OnlineWaits, AControlOnABusyChannelTakesNoPressAndSaysWhy) {
    const ControlList built = {
        makeControl(ControlKind::button, {}, "CLAIM REWARD", ControlAction::claimAchievement, 0),
        makeControl(ControlKind::button, {}, "BUY", ControlAction::buyShopOffer, 0),
        makeControl(ControlKind::button, {}, "JOIN QUEUE", ControlAction::joinOrLeavePvpQueue),
        makeControl(ControlKind::button, {}, "CLOSE", ControlAction::close),
        makeControl(ControlKind::button, {}, "YES", ControlAction::answerExpansion, 1),
        makeControl(ControlKind::button, {}, "NO", ControlAction::answerExpansion, 0),
        makeControl(ControlKind::button, {}, "SEND", ControlAction::sendChat),
        makeControl(ControlKind::button, {}, "ADD FRIEND", ControlAction::playerCardAction,
                    static_cast<std::int64_t>(PlayerCardAction::addFriend)),
        makeControl(ControlKind::button, {}, "BACK", ControlAction::playerCardAction,
                    static_cast<std::int64_t>(PlayerCardAction::back)),
        makeControl(ControlKind::button, {}, "BACK", ControlAction::friendCardAction,
                    static_cast<std::int64_t>(FriendCardAction::back)),
    };
    struct Case {
        const char* name;
        OnlineRequestRecord request;
        UiScreen shown;
        std::vector<bool> pending;
        std::vector<std::string> refusal;
    };
    const std::string claiming = "WAIT // CLAIMING ACHIEVEMENT...";
    const std::string placing = "WAIT // PLACING DECOR...";
    const std::string socialWords = "WAIT // SENDING REQUEST...";
    const Case cases[] = {
        {"a claim out, on its screen",
         pressedOn(OnlineWaitFor::achievementClaim, WaitChannel::room, ControlAction::claimAchievement),
         UiScreen::InWorld,
         {true, false, false, false, false, false, false, false, false, false},
         {claiming, claiming, "", "", "", "", "", "", "", ""}},
        {"a claim out, another screen shown",
         pressedOn(OnlineWaitFor::achievementClaim, WaitChannel::room, ControlAction::claimAchievement),
         UiScreen::Pause,
         {false, false, false, false, false, false, false, false, false, false},
         {claiming, claiming, "", "", "", "", "", "", "", ""}},
        {"a decor save out: YES waits, NO asks nothing",
         onlineRequest(OnlineWaitFor::decorPlace, WaitChannel::builder),
         UiScreen::InWorld,
         {false, false, false, false, false, false, false, false, false, false},
         {"", "", "", "", placing, "", "", "", "", ""}},
        {"chat lines may be several out", onlineRequest(OnlineWaitFor::chatSend, WaitChannel::chat), UiScreen::InWorld,
         {false, false, false, false, false, false, false, false, false, false},
         {"", "", "", "", "", "", "", "", "", ""}},
        {"a friend request out: the card's requests wait, its BACK still closes it",
         onlineRequest(OnlineWaitFor::socialRequest, WaitChannel::social), UiScreen::PlayerCard,
         {false, false, false, false, false, false, false, false, false, false},
         {"", "", "", "", "", "", "", socialWords, "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineWaits waits;
        ASSERT_NE(beginRequest(waits, c.request, UiScreen::InWorld), 0u);
        ControlList controls = built;
        markWaitingControls(controls, waits, c.shown);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            SCOPED_TRACE(controls[i].label);
            EXPECT_EQ(controls[i].pending, c.pending[i]);
            EXPECT_EQ(controls[i].refusal, c.refusal[i]);
            EXPECT_EQ(controlTakesPress(controls, static_cast<int>(i)), !c.pending[i] && c.refusal[i].empty());
        }
    }
}

// A spending request given up at its time limit may still have gone through: its wait stays,
// unconfirmed, its control says so and takes no press (nor does another needing the channel),
// and the words say the purchase may still go through, until what the service did is read or
// its own late answer is in. A request that spends nothing, or an answer in time, ends the wait.
TEST(OnlineWaits, ASpendingRequestGivenUpAtItsTimeLimitStaysUnconfirmedUntilWhatItDidIsRead) {
    const UiControl buy = makeControl(ControlKind::button, {}, "ACQUIRE ITEM", ControlAction::buyShopOffer, 2);
    const UiControl claim = makeControl(ControlKind::button, {}, "CLAIM REWARD", ControlAction::claimAchievement, 0);
    struct Case {
        const char* name;
        OnlineWaitFor what;
        const UiControl* sender;
        bool timedOut;
        bool unconfirmed;
    };
    const Case cases[] = {
        {"a shop purchase timed out", OnlineWaitFor::shopPurchase, &buy, true, true},
        {"a module upgrade timed out, by a key", OnlineWaitFor::moduleUpgrade, nullptr, true, true},
        {"a market purchase timed out", OnlineWaitFor::purchase, nullptr, true, true},
        {"a shop purchase answered in time", OnlineWaitFor::shopPurchase, &buy, false, false},
        {"a claim timed out: it spends nothing", OnlineWaitFor::achievementClaim, &claim, true, false},
        {"a read timed out", OnlineWaitFor::overlayRead, nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineWaits waits;
        const std::uint64_t chain =
            beginRequest(waits, onlineRequest(c.what, WaitChannel::room, c.sender), UiScreen::InWorld);
        ASSERT_NE(chain, 0u);
        const RequestAnswered answered = answerRequest(waits, WaitChannel::room, chain, c.timedOut);
        EXPECT_EQ(answered, c.unconfirmed ? RequestAnswered::unconfirmed : RequestAnswered::ended);
        EXPECT_EQ(requestUnconfirmed(waits, WaitChannel::room), c.unconfirmed);
        EXPECT_EQ(channelBusy(waits, WaitChannel::room), c.unconfirmed);
        // Pressed again meanwhile: nothing is sent.
        EXPECT_EQ(beginRequest(waits, onlineRequest(c.what, WaitChannel::room, c.sender), UiScreen::InWorld) == 0,
                  c.unconfirmed);
        if (!c.unconfirmed) continue;

        ControlList controls = {buy, claim};
        markWaitingControls(controls, waits, UiScreen::InWorld);
        const bool sentByBuy = c.sender == &buy;
        EXPECT_EQ(controls[0].label, sentByBuy ? UNCONFIRMED_LABEL : "ACQUIRE ITEM");
        EXPECT_EQ(controls[0].pending, sentByBuy);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            EXPECT_FALSE(controlTakesPress(controls, static_cast<int>(i))) << i;
            EXPECT_EQ(controls[i].refusal, "WAIT // UNCONFIRMED // CHECKING...") << i;
        }

        // A late answer of another chain confirms nothing; the follow-up read of its own does.
        EXPECT_FALSE(confirmRequest(waits, WaitChannel::room, chain + 1));
        EXPECT_TRUE(requestUnconfirmed(waits, WaitChannel::room));
        EXPECT_TRUE(confirmRequest(waits, WaitChannel::room, chain));
        EXPECT_FALSE(channelBusy(waits, WaitChannel::room));
        controls = {buy, claim};
        markWaitingControls(controls, waits, UiScreen::InWorld);
        EXPECT_EQ(controls[0].label, "ACQUIRE ITEM");
        EXPECT_TRUE(controlTakesPress(controls, 0));
        EXPECT_NE(beginRequest(waits, onlineRequest(c.what, WaitChannel::room, c.sender), UiScreen::InWorld), 0u);
    }

    // The end of a session ends an unconfirmed wait too.
    OnlineWaits waits;
    const std::uint64_t chain =
        beginRequest(waits, onlineRequest(OnlineWaitFor::shopPurchase, WaitChannel::room, &buy), UiScreen::InWorld);
    answerRequest(waits, WaitChannel::room, chain, true);
    endSessionWaits(waits);
    EXPECT_FALSE(channelBusy(waits, WaitChannel::room));
    EXPECT_FALSE(requestUnconfirmed(waits, WaitChannel::room));

    // The words keep the head of the failure's own and fit the status line whole.
    EXPECT_EQ(unconfirmedWords("SHOP ERROR: "), "SHOP ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH");
    const std::string longest = unconfirmedWords("BLUEPRINT ARCHIVE ERROR // THE SERVICE DID NOT ANSWER IN TIME");
    EXPECT_EQ(longest, "BLUEPRINT ARCHIVE ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH");
    EXPECT_LE(longest.size(), static_cast<std::size_t>(ONLINE_STATUS_MAX));
}

// The check of an unconfirmed spend reads the balance and the items again: the request went
// through when anything it spends moved since it was sent (the scrap, the credits, a stack's
// count or place, a stack come or gone), and not when all is as it was. Either way its wait ends;
// only its own chain, given up unconfirmed, is settled.
TEST(OnlineWaits, TheCheckOfAnUnconfirmedSpendSaysWhetherItWentThrough) {
    OnlineInventoryItem rifle;
    rifle.uuid = "it-1";
    rifle.location = "equipped";
    OnlineInventoryItem cells;
    cells.uuid = "it-2";
    cells.quantity = 4;
    cells.location = "stash";
    const SpendingBalance sent = spendingBalanceOf(2400, 400, {rifle, cells});
    OnlineInventoryItem lamp;
    lamp.uuid = "it-9";
    lamp.location = "stash";
    OnlineInventoryItem fewerCells = cells;
    fewerCells.quantity = 3;
    OnlineInventoryItem packedCells = cells;
    packedCells.location = "backpack";
    struct Case {
        const char* name;
        SpendingBalance read;
        SpendSettled settled;
    };
    const Case cases[] = {
        {"all as it was, the items read in another order", spendingBalanceOf(2400, 400, {cells, rifle}),
         SpendSettled::notThrough},
        {"the scrap paid", spendingBalanceOf(2250, 400, {rifle, cells}), SpendSettled::wentThrough},
        {"the credits paid", spendingBalanceOf(2400, 280, {rifle, cells}), SpendSettled::wentThrough},
        {"an item delivered", spendingBalanceOf(2400, 400, {rifle, cells, lamp}), SpendSettled::wentThrough},
        {"an item gone", spendingBalanceOf(2400, 400, {rifle}), SpendSettled::wentThrough},
        {"a stack used", spendingBalanceOf(2400, 400, {rifle, fewerCells}), SpendSettled::wentThrough},
        {"a stack moved", spendingBalanceOf(2400, 400, {rifle, packedCells}), SpendSettled::wentThrough},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineWaits waits;
        OnlineRequestRecord purchase = onlineRequest(OnlineWaitFor::purchase, WaitChannel::market);
        purchase.balance = sent;
        const std::uint64_t chain = beginRequest(waits, purchase, UiScreen::AuctionBrowse);
        // Answered in time, or by another chain: nothing to settle.
        EXPECT_EQ(settleRequest(waits, WaitChannel::market, chain, c.read), SpendSettled::notOut);
        ASSERT_EQ(answerRequest(waits, WaitChannel::market, chain, true), RequestAnswered::unconfirmed);
        EXPECT_EQ(settleRequest(waits, WaitChannel::market, chain + 1, c.read), SpendSettled::notOut);
        EXPECT_TRUE(requestUnconfirmed(waits, WaitChannel::market));
        EXPECT_EQ(settleRequest(waits, WaitChannel::market, chain, c.read), c.settled);
        EXPECT_FALSE(channelBusy(waits, WaitChannel::market));
        EXPECT_EQ(settleRequest(waits, WaitChannel::market, chain, c.read), SpendSettled::notOut);
    }

    // Not through: the words keep the failure's head, say so and fit the status line whole.
    EXPECT_EQ(notThroughWords("BUY ERROR: "), "BUY ERROR // DID NOT GO THROUGH // NOTHING SPENT");
    const std::string longest = notThroughWords("BLUEPRINT ARCHIVE ERROR");
    EXPECT_EQ(longest, "BLUEPRINT ARCHIVE ERROR // DID NOT GO THROUGH // NOTHING SPENT");
    EXPECT_LE(longest.size(), static_cast<std::size_t>(ONLINE_STATUS_MAX));
}

}  // namespace
}  // namespace vn
