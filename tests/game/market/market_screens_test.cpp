// The market screens' controls: where each lies, in the keys' order, what it does and whether it
// takes a press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/market_screen_layout.h"
#include "core/menu_screen_layout.h"
#include "core/ui_screen.h"
#include "expect_box.h"
#include "game/rules/screens/controls.h"
#include "game/market/market_actions.h"
#include "game/market/market_screens.h"

namespace vn {
namespace {

using test::expectBox;

// One history page to build: how many trades there are and which page is asked for, counted from
// 0. The page may lie past the end, so the flags describe the page really shown.
struct HistoryCase {
    int count;
    int page;
    bool previous;  // PREV takes a press
    bool next;      // NEXT takes a press
};

// Eight trades a page: 0 and 8 trades are one page, 9 are two, 17 are three.
TEST(MarketScreens, HistoryIsPrevNextBackWithTheStepsEnabledWhileThereIsAPageThatWay) {
    // With 17 trades the pages are 0, 1 and 2. Page 1 can step both ways, while page 5 is shown as
    // page 2, so PREV works and NEXT does not. Eight and nine trades are the two sides of the
    // first page break.
    const std::vector<HistoryCase> cases = {
        {0, 0, false, false}, {8, 0, false, false}, {9, 0, false, true},
        {9, 1, true, false},  {17, 1, true, true},  {17, 5, true, false},  // a page past the end shows the last
    };
    for (const HistoryCase& c : cases) {
        // The last argument is the focused entry, here 1 for NEXT. The state carries no naming
        // functions, since this screen puts no row labels among its controls.
        const ControlList controls = marketScreenControls(UiScreen::TradeHistory, {.historyCount = c.count, .historyPage = c.page}, 1);
        // The count is three even with no trades: a step that leads nowhere is dimmed and not left
        // out, so BACK stays at index 2. It is an ASSERT because the lines below index the list.
        ASSERT_EQ(controls.size(), 3u) << c.count;
        const UiControl& prev = controls[0];
        const UiControl& next = controls[1];
        const UiControl& back = controls[2];
        EXPECT_EQ(prev.label, "PREV");
        EXPECT_EQ(prev.kind, ControlKind::pageStep);
        EXPECT_EQ(prev.action, ControlAction::pageStep);
        // The argument is the direction of the step, -1 here and +1 for NEXT, and not the number
        // of the page to open.
        EXPECT_EQ(prev.argument, -1);
        expectBox(prev.box, MARKET_HISTORY_PAGE_BUTTONS.box(0));
        EXPECT_EQ(prev.enabled, c.previous) << c.count << " page " << c.page;
        EXPECT_EQ(next.label, "NEXT");
        EXPECT_EQ(next.argument, +1);
        expectBox(next.box, MARKET_HISTORY_PAGE_BUTTONS.box(1));
        EXPECT_EQ(next.enabled, c.next) << c.count << " page " << c.page;
        EXPECT_EQ(back.label, "BACK");
        EXPECT_EQ(back.action, ControlAction::close);
        expectBox(back.box, MARKET_HISTORY_BACK_BUTTON);
        EXPECT_TRUE(back.enabled);
        // The focus is on the selected control alone, dim or not.
        EXPECT_FALSE(prev.selected);
        // In the case of 0 trades NEXT is disabled and still holds the focus, so being selected
        // must not depend on being enabled.
        EXPECT_TRUE(next.selected);
        EXPECT_FALSE(back.selected);
    }
}

TEST(MarketScreens, HistoryRowsAreNotControls) {
    // The rows are read, not pressed: a point on one lands on no control.
    const ControlList controls = marketScreenControls(UiScreen::TradeHistory, {.historyCount = 8}, 0);
    // The centre of the first row is tested, well away from its edges, and -1 is the answer for a
    // point on no control.
    const CanvasRect row = MARKET_HISTORY_ROWS.box(0);
    EXPECT_EQ(controlAt(controls, (row.x0 + row.x1) / 2, (row.y0 + row.y1) / 2), -1);
    // The same lookup must find BACK, one unit inside its corner, at index 2. Without this check a
    // lookup that answered -1 everywhere would pass the test.
    EXPECT_EQ(controlAt(controls, MARKET_HISTORY_BACK_BUTTON.x0 + 1, MARKET_HISTORY_BACK_BUTTON.y0 + 1), 2);
}

// The yes-or-no question and the builder are checked apart: six screens belong to the market, and
// a screen that does not gets an empty list from the builder, not a failure.
TEST(MarketScreens, OtherScreensAreNotBuiltHere) {
    for (const UiScreen screen : {UiScreen::AuctionHouse, UiScreen::AuctionBrowse, UiScreen::MarketSell,
                                  UiScreen::MyListings, UiScreen::TradeHistory, UiScreen::SafeRoomDropbox}) {
        EXPECT_TRUE(hasMarketControls(screen)) << screenNumber(screen);
    }
    EXPECT_FALSE(hasMarketControls(UiScreen::SecureStorage));
    EXPECT_TRUE(marketScreenControls(UiScreen::Channels, {}, 0).empty());
}

// Builds the label from the listing's id alone, so a row's text shows which listing it was made
// from: id 2 gives ITEM 2.
std::string titleOf(const OnlineMarketListing& l) { return "ITEM " + std::to_string(l.listingId); }
// The same for an item, by its type. Tests that give each item its own type can read the item back
// from the label.
std::string lineOf(const OnlineInventoryItem& item) { return "TYPE " + std::to_string(item.type); }

// A state with both naming functions set and the rest at its defaults. Tests that build rows start
// from it and fill in just the fields they are about.
MarketScreensState named() {
    MarketScreensState s;
    s.names = {titleOf, lineOf};
    return s;
}

// The own flag also picks the seller, KIT for the player and VOSS for another, so the two can be
// told apart in a row's text. The item type is left at its default, which the own listings' labels
// show as TYPE 0.
OnlineMarketListing listing(std::int64_t id, bool own, int price = 300) {
    OnlineMarketListing l;
    l.listingId = id;
    l.seller = own ? "KIT" : "VOSS";
    l.price = price;
    l.own = own;
    return l;
}

// Gives the labels in the keys' order, so one comparison checks both the wording and the order,
// and a failure prints the whole list.
std::vector<std::string> labelsOf(const ControlList& controls) {
    std::vector<std::string> out;
    for (const UiControl& c : controls) out.push_back(c.label);
    return out;
}

TEST(MarketScreens, MenuIsTheCardsThenBackThenTheDropbox) {
    MarketScreensState s = named();
    const std::vector<OnlineMailboxEntry> mail(3);
    s.mailbox = mail;
    // Entry 5 is the dropbox button, the last of the six, and the [3] in its label is the number
    // of deliveries in the mailbox.
    const ControlList controls = marketScreenControls(UiScreen::AuctionHouse, s, 5);
    EXPECT_EQ(labelsOf(controls), (std::vector<std::string>{"BROWSE AUCTIONS", "SELL ITEM", "MY LISTINGS",
                                                            "TRADE HISTORY", "BACK TO SAFE ROOM",
                                                            "DROPBOX / INCOMING  [3]"}));
    // Where closing the dropbox puts the focus back: on its button.
    ASSERT_EQ(controls.size(), static_cast<std::size_t>(MARKET_MENU_DROPBOX_ENTRY + 1));
    EXPECT_TRUE(controls[MARKET_MENU_DROPBOX_ENTRY].selected);
    expectBox(controls[MARKET_MENU_DROPBOX_ENTRY].box, MARKET_MENU_DROPBOX_BUTTON);
    EXPECT_EQ(controls[MARKET_MENU_BACK_ENTRY].action, ControlAction::close);
    // The screens in the order of the cards, with the dropbox's last. A control that opens a
    // screen carries that screen's number as its argument.
    const UiScreen opens[] = {UiScreen::AuctionBrowse, UiScreen::MarketSell, UiScreen::MyListings,
                              UiScreen::TradeHistory, UiScreen::SafeRoomDropbox};
    // Only the four cards are walked here. The entry after them is BACK, which closes and opens no
    // screen, so the dropbox's target is checked on its own below.
    for (int i = 0; i < 4; ++i) {
        expectBox(controls[static_cast<std::size_t>(i)].box, MARKET_MENU_CARD_GRID.box(i));
        EXPECT_EQ(controls[static_cast<std::size_t>(i)].argument, screenNumber(opens[i]));
    }
    EXPECT_EQ(controls[MARKET_MENU_DROPBOX_ENTRY].argument, screenNumber(opens[4]));
}

// A seller's name is given whole, the drawing cutting it only where its column ends.
TEST(MarketScreens, ASellersNameIsGivenWhole) {
    // The second listing is the player's own, to show that the [YOU] mark is added after a long
    // name without shortening it. The rows start at index 3, after the three filters.
    std::vector<OnlineMarketListing> listings = {listing(1, false), listing(2, true)};
    listings[0].seller = "NIGHTOWL_7-XQQQQQQQQQQQQQQQQ";  // 28 letters, the longest callsign
    listings[1].seller = "KESTREL_OF_THE_NORTH_WING";
    MarketScreensState s = named();
    s.listings = listings;
    s.listingsTotal = 2;
    const ControlList controls = marketScreenControls(UiScreen::AuctionBrowse, s, 0);
    EXPECT_EQ(controls[3].value, "NIGHTOWL_7-XQQQQQQQQQQQQQQQQ");
    EXPECT_EQ(controls[4].value, "KESTREL_OF_THE_NORTH_WING [YOU]");
}

// An own listing's row is dim; BUY takes a press only with a listing of another chosen whose
// price the player's scrap covers, and says its price.
TEST(MarketScreens, BrowseRowsAndBuy) {
    // The indexes matter below: 0 is another's at 450, 1 is the player's own at the default 300,
    // and 2 is another's at a price of 0.
    const std::vector<OnlineMarketListing> listings = {listing(1, false, 450), listing(2, true), listing(3, false, 0)};
    struct Case {
        int chosen;
        const char* buy;
        bool buyEnabled;
        int scrap = 1000;
    };
    // Choice 7 is past the three rows and counts as none. The own listing still puts its price on
    // BUY but keeps it dim. A price of 0 is left out of the label and can be bought with 0 scrap.
    // Scrap of 450 just covers a price of 450, and 449 is one short.
    for (const Case& c : {Case{-1, "BUY", false}, Case{0, "BUY 450 S", true}, Case{1, "BUY 300 S", false},
                          Case{2, "BUY", true}, Case{7, "BUY", false}, Case{0, "BUY 450 S", true, 450},
                          Case{0, "BUY 450 S", false, 449}, Case{2, "BUY", true, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.chosen << " with " << c.scrap << " scrap");
        MarketScreensState s = named();
        s.scrap = c.scrap;
        s.listings = listings;
        s.listingsTotal = 3;
        s.browseChosen = c.chosen;
        const ControlList controls = marketScreenControls(UiScreen::AuctionBrowse, s, 0);
        // Three filters, three rows, then PREV, NEXT, BUY and BACK. The rows are therefore 3 to 5,
        // PREV 6, NEXT 7 and BUY 8, the indexes used below.
        ASSERT_EQ(controls.size(), 3u + 3u + 4u);
        EXPECT_EQ(controls[0].kind, ControlKind::stepper);
        EXPECT_EQ(controls[0].label, "CATEGORY // ALL");
        EXPECT_EQ(controls[2].label, "RARITY // ALL");
        for (int i = 0; i < 3; ++i) {
            const UiControl& row = controls[static_cast<std::size_t>(3 + i)];
            EXPECT_EQ(row.kind, ControlKind::listingRow);
            expectBox(row.box, MARKET_BROWSE_ROWS.box(i));
            EXPECT_EQ(row.label, "ITEM " + std::to_string(i + 1));
            EXPECT_EQ(row.enabled, i != 1);
            // The mark follows the choice alone: with choice 1 the own row is both dim and chosen,
            // and with -1 or 7 no row is marked.
            EXPECT_EQ(row.chosen, i == c.chosen);
            // The argument is the row's index in the listings and not the listing's id, which here
            // is one higher.
            EXPECT_EQ(row.argument, i);
        }
        EXPECT_EQ(controls[4].value, "KIT [YOU]");
        EXPECT_EQ(controls[3].detail, "450 S");
        const UiControl& buy = controls[8];
        EXPECT_EQ(buy.label, c.buy);
        EXPECT_EQ(buy.enabled, c.buyEnabled);
        EXPECT_FALSE(controls[6].enabled);  // PREV on the only page
        EXPECT_FALSE(controls[7].enabled);
    }
}

// While the page for new filters is read, the rows shown are the old filters': dim, they take
// no press; the steppers and BACK still do. The keys' places stay where they were.
TEST(MarketScreens, BrowseRowsAreDimWhileTheNextPageIsRead) {
    const std::vector<OnlineMarketListing> listings = {listing(1, false, 450), listing(3, false)};
    MarketScreensState s = named();
    s.listings = listings;
    s.listingsTotal = 2;
    // The listings stay in the state while this is set. The flag alone must dim their rows,
    // because neither of them is the player's own.
    s.browseReading = true;
    const ControlList controls = marketScreenControls(UiScreen::AuctionBrowse, s, 0);
    ASSERT_EQ(controls.size(), 3u + 2u + 4u);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const UiControl& c = controls[i];
        SCOPED_TRACE(c.label);
        const bool row = c.kind == ControlKind::listingRow;
        // PREV and NEXT share the page step action, while BUY is told by its market action. That
        // leaves the three filters and BACK for the other branch.
        if (row || c.action == ControlAction::pageStep || marketActionOf(c) == MarketAction::buyListing) {
            EXPECT_FALSE(c.enabled);
        } else {
            EXPECT_TRUE(c.enabled);
        }
    }
}

TEST(MarketScreens, BrowseShowsAPageOfRowsWhateverTheServiceSends) {
    std::vector<OnlineMarketListing> listings;
    // Eight listings are sent for a page that holds five, so the last three must get no row.
    for (int i = 0; i < 8; ++i) listings.push_back(listing(i, false));
    MarketScreensState s = named();
    s.listings = listings;
    // The pages are counted from this total and not from the listings received. At five a page 12
    // make three pages, so page 1 has one on each side; the eight received would make two, and
    // NEXT would be dim.
    s.listingsTotal = 12;
    s.browsePage = 1;
    const ControlList controls = marketScreenControls(UiScreen::AuctionBrowse, s, 0);
    ASSERT_EQ(controls.size(), 3u + 5u + 4u);
    EXPECT_TRUE(controls[8].enabled);  // PREV from the middle page
    EXPECT_TRUE(controls[9].enabled);  // NEXT to the third
}

// Six items a page: the page's rows carry their inventory index; LIST takes a press with an
// item chosen and shows the fee and net of the price.
TEST(MarketScreens, SellRowsStepsAndList) {
    std::vector<OnlineInventoryItem> inventory(9);
    for (int i = 0; i < 9; ++i) inventory[static_cast<std::size_t>(i)].type = 100 + i;
    // Index 1 is missing, so a row's place and its inventory index differ from the second row on.
    // The second page holds indexes 7 and 8, labelled TYPE 107 and TYPE 108.
    const std::vector<int> sellable = {0, 2, 3, 4, 5, 6, 7, 8};  // eight: two pages
    struct Case {
        int page, chosen;
        std::size_t rows;
        bool previous, next, list;
    };
    // Page 4 is past the end and shows page 1. Its chosen item, index 2, lies on page 0, and LIST
    // still takes a press: the choice need not be on the page shown.
    for (const Case& c : {Case{0, -1, 6, false, true, false}, Case{1, 8, 2, true, false, true},
                          Case{4, 2, 2, true, false, true}}) {
        SCOPED_TRACE(c.page);
        MarketScreensState s = named();
        s.inventory = inventory;
        s.sellable = sellable;
        s.sellPage = c.page;
        s.sellChosen = c.chosen;
        s.sellPrice = 500;
        s.sellHours = 48;
        const ControlList controls = marketScreenControls(UiScreen::MarketSell, s, 0);
        ASSERT_EQ(controls.size(), c.rows + 6);
        // The place in the sellable list of the page's first row. Page 4 also starts at 6, since
        // it is shown as page 1.
        const int first = c.page == 0 ? 0 : 6;
        for (std::size_t i = 0; i < c.rows; ++i) {
            const int index = sellable[static_cast<std::size_t>(first) + i];
            EXPECT_EQ(controls[i].kind, ControlKind::itemRow);
            EXPECT_EQ(controls[i].label, "TYPE " + std::to_string(100 + index));
            EXPECT_EQ(controls[i].argument, index);
            EXPECT_EQ(controls[i].chosen, index == c.chosen);
        }
        // Counts from the first control after the rows, whose number changes with the page: PREV
        // 0, NEXT 1, price 2, hours 3, LIST 4, BACK 5.
        const auto at = [&](std::size_t k) { return controls[c.rows + k]; };
        EXPECT_EQ(at(0).enabled, c.previous);
        EXPECT_EQ(at(1).enabled, c.next);
        EXPECT_EQ(at(2).label, "PRICE 500");
        EXPECT_EQ(at(2).kind, ControlKind::stepper);
        EXPECT_EQ(at(3).label, "48 HOURS");
        // At a price of 500 the net is 25 lower, so it is not the price less the fee shown, which
        // would be 490. The text is the same with no item chosen.
        EXPECT_EQ(at(4).label, "LIST // FEE 10 // NET 475");
        EXPECT_EQ(at(4).enabled, c.list);
        EXPECT_EQ(at(5).label, "BACK");
        expectBox(at(5).box, MARKET_SELL_BACK_BUTTON);
    }
}

TEST(MarketScreens, OwnListingsRowsAndCancel) {
    std::vector<OnlineMarketListing> mine;
    for (int i = 0; i < 8; ++i) mine.push_back(listing(i, true, 90));
    struct Case {
        int page, chosen;
        std::size_t rows;
        bool cancel;
    };
    // Eight listings at seven a page leave one on page 1, index 7, and choosing it enables CANCEL
    // LISTING. Index 8 is one past the last and counts as no choice.
    for (const Case& c : {Case{0, -1, 7, false}, Case{1, 7, 1, true}, Case{0, 8, 7, false}}) {
        MarketScreensState s = named();
        s.ownListings = mine;
        s.ownListingsPage = c.page;
        s.ownListingChosen = c.chosen;
        const ControlList controls = marketScreenControls(UiScreen::MyListings, s, 0);
        ASSERT_EQ(controls.size(), c.rows + 4);
        // The item is named by its type, as lineOf does, and not by the listing's id. The text is
        // the same on both pages, so the argument below is what tells the rows apart.
        EXPECT_EQ(controls[0].label, "TYPE 0 // 90 S // KIT");
        // The index runs over the whole list and not over the page, so the first row of page 1
        // carries 7.
        EXPECT_EQ(controls[0].argument, c.page * 7);
        EXPECT_EQ(controls[0].chosen, c.page * 7 == c.chosen);
        EXPECT_EQ(controls[c.rows + 2].label, "CANCEL LISTING");
        EXPECT_EQ(controls[c.rows + 2].enabled, c.cancel);
    }
}

// The page steps and BACK take the slots after the page's deliveries.
TEST(MarketScreens, DropboxRowsThenItsPageSteps) {
    // Nine deliveries at eight a page leave one for the second. The first three take their labels
    // in different ways: from the scrap amount, from the item's type and from the subject.
    std::vector<OnlineMailboxEntry> mail(9);
    mail[0].kind = "scrap";
    mail[0].scrap = 120;
    mail[1].type = 13;
    mail[2].subject = std::string(60, 'Z');
    mail[8].subject = "LAST";
    MarketScreensState s = named();
    s.mailbox = mail;
    ControlList controls = marketScreenControls(UiScreen::SafeRoomDropbox, s, 0);
    ASSERT_EQ(controls.size(), 8u + 3u);
    EXPECT_EQ(controls[0].label, "SCRAP DELIVERY // +120");
    EXPECT_EQ(controls[1].label, "TYPE 13");
    EXPECT_EQ(controls[2].label, std::string(60, 'Z'));  // whole: the drawing cuts it where the row ends
    EXPECT_EQ(labelsOf(controls)[8], "PREVIOUS PAGE");
    EXPECT_FALSE(controls[8].enabled);
    EXPECT_TRUE(controls[9].enabled);
    // With eight rows in slots 0 to 7 the steps take 8 and 9, and BACK takes 10.
    expectBox(controls[10].box, DROPBOX_ROW_SLOTS.box(10));
    s.dropboxPage = 1;
    // The list is built from the state as it is at the call, so the new page shows only after
    // building again.
    controls = marketScreenControls(UiScreen::SafeRoomDropbox, s, 0);
    ASSERT_EQ(controls.size(), 1u + 3u);
    EXPECT_EQ(controls[0].label, "LAST");
    // The argument is the index in the mailbox, 8, though the delivery is in the first row of its
    // page.
    EXPECT_EQ(controls[0].argument, 8);
    EXPECT_EQ(controls[1].label, "PREVIOUS PAGE");
    // With one row on the page the steps move up to slots 1 and 2, so their indexes change from
    // page to page, unlike those of the history screen.
    expectBox(controls[1].box, DROPBOX_ROW_SLOTS.box(1));
    EXPECT_TRUE(controls[1].enabled);
    EXPECT_FALSE(controls[2].enabled);
}

}  // namespace
}  // namespace vn
