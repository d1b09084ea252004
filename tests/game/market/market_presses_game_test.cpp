// The market's presses over its own records (the client, the request queue, the table of waits,
// the runtime state and the screen shown), with no game object and no window: what a press does
// while another of the market's requests is out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/market/market_actions.h"
#include "game/market/market_context_game.h"
#include "game/market/online_market_game.h"
#include "game/service/online_request_queue.h"

namespace vn {
namespace market_presses_test {
namespace {

OnlineMarketListing listingOf(std::int64_t id, int price) {
    OnlineMarketListing l;
    l.listingId = id;
    l.seller = "VOSS";
    l.type = 13;
    l.price = price;
    return l;
}

OnlineInventoryItem itemAt(const char* location, int salvageValue) {
    OnlineInventoryItem item;
    item.uuid = std::string("it-") + location;
    item.type = 13;
    item.location = location;
    item.salvageValue = salvageValue;
    return item;
}

constexpr std::int32_t UNMIRRORED_LEVEL = 77;  // a level no mirror of these records gives

// The records a MarketContext is made of, and what its presses left the game to do.
struct MarketRecords {
    OnlineClient client;
    OnlineRequestQueue queue;
    OnlineWaits waits;
    OnlineRuntimeState online;
    FrontendState frontend;
    // The profile the service's records are mirrored into: its level marks a mirror not made.
    Profile profile = [] {
        Profile p;
        p.level = UNMIRRORED_LEVEL;
        return p;
    }();
    SafeRoomUiState safeRoomUi;
    int closed = 0;

    MarketRecords() {
        client.scrap = 900;
        client.marketListings = {listingOf(1, 300), listingOf(2, 150)};
        client.marketTotal = 2;
        // The equipped rifle cannot be sold: the sell form's one row is the stashed item.
        client.inventory = {itemAt("equipped", 40), itemAt("stash", 300)};
        client.myMarketListings = {listingOf(5, 80), listingOf(6, 90)};
        client.mailbox = std::vector<OnlineMailboxEntry>(1);
        online.marketBrowseSelected = 0;
        online.marketSellItem = 1;
        online.marketListingsSelected = 0;
    }

    MarketContext context() {
        const ServiceDesk desk{client, queue, waits, online, frontend, [this](UiScreen screen, int selection) {
                                   frontend.ui = screen;
                                   frontend.uiSelection = selection;
                               }};
        return MarketContext{desk, profile, safeRoomUi};
    }

    // The request `what` out on the market's channel, sent from the control doing `sender` on `from`.
    void requestOut(OnlineWaitFor what, UiScreen from, MarketAction sender) {
        show(from, sender);
        const ControlList controls = marketScreenControlsOf(context().desk);
        ASSERT_NE(beginRequest(waits, onlineRequest(what, WaitChannel::market, &controls[focusOf(sender)]), from), 0u);
    }

    // The screen shown, the focus on the first control doing action.
    void show(UiScreen screen, MarketAction action) {
        frontend.ui = screen;
        frontend.uiSelection = 0;
        frontend.uiSelection = static_cast<int>(focusOf(action));
    }

    std::size_t focusOf(MarketAction action) {
        const ControlList controls = marketScreenControlsOf(context().desk);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (marketActionOf(controls[i]) == action) return i;
        }
        ADD_FAILURE() << "no control does the action on the screen shown";
        return 0;
    }

    // Enter, and the step it leaves taken as the game takes it: a stepper pressed steps on as Right does.
    void press() {
        switch (pressMarketScreenControl(context()).kind) {
            case GameStepKind::closeUi: ++closed; return;
            case GameStepKind::stepFocusedOn: stepMarketScreenControl(context(), +1); return;
            default: return;
        }
    }
};

// What the market holds that a press may change.
struct MarketMarks {
    UiScreen ui;
    int browseChosen, sellChosen, sellPrice, ownChosen, category, sort, rarity, browsePage;
    std::size_t listings;
    OnlineWait market;

    bool operator==(const MarketMarks& o) const {
        return ui == o.ui && browseChosen == o.browseChosen && sellChosen == o.sellChosen &&
               sellPrice == o.sellPrice && ownChosen == o.ownChosen && category == o.category && sort == o.sort &&
               rarity == o.rarity && browsePage == o.browsePage && listings == o.listings &&
               market.what == o.market.what && market.chain == o.market.chain;
    }
};

MarketMarks marksOf(const MarketRecords& r) {
    const OnlineRuntimeState& o = r.online;
    return {r.frontend.ui,   o.marketBrowseSelected, o.marketSellItem, o.marketSellPrice, o.marketListingsSelected,
            o.marketCategory, o.marketSort,          o.marketRarity,   o.marketBrowsePage, r.client.marketListings.size(),
            waitOn(r.waits, WaitChannel::market)};
}

struct RefusedPress {
    const char* name;
    OnlineWaitFor out;  // the market's request out, and where it was sent from
    UiScreen sentFrom;
    MarketAction sentBy;
    UiScreen screen;  // the press
    MarketAction pressed;
    const char* says;
};

// One request of the market's at a time: a press that would ask the service while another is
// out sends nothing, changes nothing and says what the market waits for.
TEST(MarketPresses, APressWhileTheMarketsRequestIsOutSendsNothingAndSaysWhy) {
    const RefusedPress cases[] = {
        {"a card while a purchase is out", OnlineWaitFor::purchase, UiScreen::AuctionBrowse, MarketAction::buyListing,
         UiScreen::AuctionHouse, MarketAction::openScreen, "WAIT // BUYING..."},
        {"BUY again while its purchase is out", OnlineWaitFor::purchase, UiScreen::AuctionBrowse,
         MarketAction::buyListing, UiScreen::AuctionBrowse, MarketAction::buyListing, "WAIT // BUYING..."},
        {"CATEGORY while a claim is out", OnlineWaitFor::claim, UiScreen::SafeRoomDropbox, MarketAction::claimDelivery,
         UiScreen::AuctionBrowse, MarketAction::stepCategory, "WAIT // CLAIMING..."},
        {"LIST while a cancel is out", OnlineWaitFor::cancelListing, UiScreen::MyListings,
         MarketAction::cancelOwnListing, UiScreen::MarketSell, MarketAction::listSellItem,
         "WAIT // CANCELLING LISTING..."},
        {"CANCEL LISTING while a listing is out", OnlineWaitFor::listing, UiScreen::MarketSell,
         MarketAction::listSellItem, UiScreen::MyListings, MarketAction::cancelOwnListing, "WAIT // LISTING..."},
        {"a claim while the browse page is read", OnlineWaitFor::marketRead, UiScreen::AuctionBrowse,
         MarketAction::stepSort, UiScreen::SafeRoomDropbox, MarketAction::claimDelivery,
         "WAIT // READING MARKET..."},
    };
    for (const RefusedPress& c : cases) {
        SCOPED_TRACE(c.name);
        MarketRecords r;
        ASSERT_NO_FATAL_FAILURE(r.requestOut(c.out, c.sentFrom, c.sentBy));
        r.show(c.screen, c.pressed);
        const MarketMarks before = marksOf(r);
        r.press();
        EXPECT_EQ(r.online.statusText, c.says);
        EXPECT_FALSE(onlineRequestsPending(r.queue)) << "a request was sent";
        EXPECT_TRUE(marksOf(r) == before) << "the press changed what the market holds";
        EXPECT_EQ(r.profile.level, UNMIRRORED_LEVEL) << "the profile was mirrored again";
    }
}

struct PriceCase {
    int salvageValue;
    int startPrice;  // five times the salvage value, within 50..10000000
    int afterRight;  // one step up: 10 up to 109, a tenth of the price above
    int afterLeft;   // one step down from the start price
};

// Choosing an item and setting its price and duration ask nothing: they go on while a purchase
// is out, and send nothing themselves.
TEST(MarketPresses, TheSellFormsChoiceAndStepsGoOnWhileAPurchaseIsOut) {
    const PriceCase cases[] = {
        {4, 50, 60, 40},
        {300, 1500, 1650, 1350},
        {3000000, 10000000, 10000000, 9000000},
    };
    for (const PriceCase& c : cases) {
        SCOPED_TRACE(c.salvageValue);
        MarketRecords r;
        r.client.inventory[1].salvageValue = c.salvageValue;
        r.online.marketSellItem = -1;
        ASSERT_NO_FATAL_FAILURE(r.requestOut(OnlineWaitFor::purchase, UiScreen::AuctionBrowse, MarketAction::buyListing));

        r.show(UiScreen::MarketSell, MarketAction::chooseSellItem);
        r.press();
        EXPECT_EQ(r.online.marketSellItem, 1) << "the item's index in the inventory";
        EXPECT_EQ(r.online.marketSellPrice, c.startPrice);
        EXPECT_EQ(r.online.statusText, "SELECTED // SET PRICE AND DURATION BELOW");

        r.show(UiScreen::MarketSell, MarketAction::stepSellPrice);
        r.press();
        EXPECT_EQ(r.online.marketSellPrice, c.afterRight);
        r.online.marketSellPrice = c.startPrice;
        stepMarketScreenControl(r.context(), -1);
        EXPECT_EQ(r.online.marketSellPrice, c.afterLeft);

        EXPECT_FALSE(onlineRequestsPending(r.queue));
        EXPECT_EQ(waitOn(r.waits, WaitChannel::market).what, OnlineWaitFor::purchase);
    }
}

// The duration steps over 24, 48 and 72 hours, wrapping both ways.
TEST(MarketPresses, TheDurationWrapsOverItsThreeValues) {
    struct HoursCase {
        int from;
        int step;
        int to;
    };
    const HoursCase cases[] = {{24, +1, 48}, {48, +1, 72}, {72, +1, 24}, {24, -1, 72}, {72, -1, 48}};
    for (const HoursCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.step));
        MarketRecords r;
        r.online.marketSellHours = c.from;
        r.show(UiScreen::MarketSell, MarketAction::stepSellHours);
        stepMarketScreenControl(r.context(), c.step);
        EXPECT_EQ(r.online.marketSellHours, c.to);
    }
}

// An own listing chosen on the second row of its page, a purchase out meanwhile.
TEST(MarketPresses, AnOwnListingIsChosenWhileAPurchaseIsOut) {
    MarketRecords r;
    r.online.marketListingsSelected = -1;
    ASSERT_NO_FATAL_FAILURE(r.requestOut(OnlineWaitFor::purchase, UiScreen::AuctionBrowse, MarketAction::buyListing));
    r.show(UiScreen::MyListings, MarketAction::chooseOwnListing);
    ++r.frontend.uiSelection;
    r.press();
    EXPECT_EQ(r.online.marketListingsSelected, 1);
    EXPECT_EQ(r.online.statusText, "SELECTED // CANCEL RETURNS ITEM TO DROPBOX");
    EXPECT_EQ(r.frontend.ui, UiScreen::MyListings);
    EXPECT_FALSE(onlineRequestsPending(r.queue));
}

}  // namespace
}  // namespace market_presses_test
}  // namespace vn
