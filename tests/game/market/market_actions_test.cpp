// The market's own actions as its controls carry them: the table of waits tells them apart,
// each holds the channel declared with it, and the focus never falls on one that spends.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/market/market_actions.h"
#include "game/market/market_screens.h"
#include "game/rules/screens/controls.h"
#include "game/rules/online/online_wait.h"

namespace vn {
namespace market_actions_test {
namespace {

std::string titleOf(const OnlineMarketListing& l) { return "ITEM " + std::to_string(l.listingId); }
std::string lineOf(const OnlineInventoryItem& item) { return "TYPE " + std::to_string(item.type); }

OnlineMarketListing listingOf(std::int64_t id, int price) {
    OnlineMarketListing l;
    l.listingId = id;
    l.seller = "VOSS";
    l.price = price;
    return l;
}

// The browse page with two listings (the first chosen) and the sell form with two items (the
// first chosen), the player holding 900 scrap.
struct Screens {
    std::vector<OnlineMarketListing> listings = {listingOf(1, 300), listingOf(2, 150)};
    std::vector<OnlineInventoryItem> inventory = std::vector<OnlineInventoryItem>(2);
    std::vector<int> sellable = {0, 1};
    std::vector<OnlineMarketListing> own = {listingOf(5, 80)};
    std::vector<OnlineMailboxEntry> mailbox = std::vector<OnlineMailboxEntry>(1);

    MarketScreensState state() const {
        MarketScreensState s;
        s.names = {titleOf, lineOf};
        s.scrap = 900;
        s.listings = listings;
        s.listingsTotal = 2;
        s.browseChosen = 0;
        s.inventory = inventory;
        s.sellable = sellable;
        s.sellChosen = 0;
        s.sellPrice = 500;
        s.ownListings = own;
        s.ownListingChosen = 0;
        s.mailbox = mailbox;
        return s;
    }
    ControlList on(UiScreen screen) const { return marketScreenControls(screen, state(), 0); }
};

const UiControl& controlDoing(const ControlList& controls, MarketAction action) {
    for (const UiControl& c : controls) {
        if (marketActionOf(c) == action) return c;
    }
    ADD_FAILURE() << "no control does the action";
    return controls.front();
}

// The three filters share the service's action and their argument: the one pressed alone is
// drawn working while its page is read, the other two refuse in words.
TEST(MarketActions, TheFilterPressedAloneIsPendingWhileItsPageIsRead) {
    const Screens screens;
    ControlList browse = screens.on(UiScreen::AuctionBrowse);
    const UiControl sort = controlDoing(browse, MarketAction::stepSort);
    OnlineWaits waits;
    ASSERT_NE(beginRequest(waits, onlineRequest(OnlineWaitFor::marketRead, WaitChannel::market, &sort),
                           UiScreen::AuctionBrowse),
              0u);
    markWaitingControls(browse, waits, UiScreen::AuctionBrowse);
    for (const MarketAction filter : {MarketAction::stepCategory, MarketAction::stepSort, MarketAction::stepRarity}) {
        const UiControl& c = controlDoing(browse, filter);
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.pending, filter == MarketAction::stepSort);
        EXPECT_EQ(c.refusal, "WAIT // READING MARKET...");
    }
}

struct ChannelCase {
    UiScreen screen;
    MarketAction action;
    bool asksTheService;  // refused while another of the market's requests is out
};

// While a purchase is out, what asks the service waits for it; choosing a row or stepping a
// price or a duration asks nothing and still takes a press.
TEST(MarketActions, WhileAPurchaseIsOutOnlyThePressesThatAskTheServiceRefuse) {
    const ChannelCase cases[] = {
        {UiScreen::AuctionHouse, MarketAction::openScreen, true},
        {UiScreen::AuctionBrowse, MarketAction::stepCategory, true},
        {UiScreen::AuctionBrowse, MarketAction::stepRarity, true},
        {UiScreen::AuctionBrowse, MarketAction::chooseListing, false},
        {UiScreen::MarketSell, MarketAction::chooseSellItem, false},
        {UiScreen::MarketSell, MarketAction::stepSellPrice, false},
        {UiScreen::MarketSell, MarketAction::stepSellHours, false},
        {UiScreen::MarketSell, MarketAction::listSellItem, true},
        {UiScreen::MyListings, MarketAction::chooseOwnListing, false},
        {UiScreen::MyListings, MarketAction::cancelOwnListing, true},
        {UiScreen::SafeRoomDropbox, MarketAction::claimDelivery, true},
    };
    const Screens screens;
    const UiControl buy = controlDoing(screens.on(UiScreen::AuctionBrowse), MarketAction::buyListing);
    OnlineWaits waits;
    ASSERT_NE(beginRequest(waits, onlineRequest(OnlineWaitFor::purchase, WaitChannel::market, &buy),
                           UiScreen::AuctionBrowse),
              0u);
    for (const ChannelCase& c : cases) {
        ControlList controls = screens.on(c.screen);
        markWaitingControls(controls, waits, c.screen);
        const UiControl& control = controlDoing(controls, c.action);
        SCOPED_TRACE(control.label);
        EXPECT_FALSE(control.pending);
        EXPECT_EQ(control.refusal, c.asksTheService ? "WAIT // BUYING..." : "");
        const int at = static_cast<int>(&control - controls.data());
        EXPECT_EQ(controlTakesPress(controls, at), !c.asksTheService);
    }
}

// BUY and LIST spend scrap or an item: a press that changed the list never leaves the focus on
// them, while CANCEL LISTING and a claim spend nothing.
TEST(MarketActions, BuyAndListSpendAndNothingElseOfTheMarketsDoes) {
    const Screens screens;
    for (const UiScreen screen : {UiScreen::AuctionHouse, UiScreen::AuctionBrowse, UiScreen::MarketSell,
                                  UiScreen::MyListings, UiScreen::TradeHistory, UiScreen::SafeRoomDropbox}) {
        for (const UiControl& c : screens.on(screen)) {
            SCOPED_TRACE(c.label);
            const std::optional<MarketAction> action = marketActionOf(c);
            const bool spends = action == MarketAction::buyListing || action == MarketAction::listSellItem;
            EXPECT_EQ(controlSpends(c), spends);
        }
    }
    // The chosen listing's row went (bought): from BUY the focus goes to a control that spends nothing.
    const ControlList after = screens.on(UiScreen::AuctionBrowse);
    const UiControl removedRow = marketControl(ControlKind::listingRow, {}, "GONE", MarketAction::chooseListing, 7);
    const int buyAt = static_cast<int>(&controlDoing(after, MarketAction::buyListing) - after.data());
    EXPECT_FALSE(controlSpends(after[static_cast<std::size_t>(focusAfterPress(after, removedRow, buyAt))]));
}

}  // namespace
}  // namespace market_actions_test
}  // namespace vn
