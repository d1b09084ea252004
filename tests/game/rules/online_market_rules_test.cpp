// The market screens' rules: filter tables, fee and net, the starting price, the sellable items
// and the pointer's areas of the five screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/market_screen_layout.h"
#include "core/ui_screen.h"
#include "game/rules/online_market_rules.h"
#include "game/rules/ui_rules.h"
#include "press_points.h"

namespace vn {
namespace {

// Checks the market rules as plain functions: table lookups for the filters, price arithmetic, a
// filter over the inventory, and the mapping from a pointer position to a menu entry. Entry
// numbers run on through a screen, so the buttons after a list are numbered from its row count,
// and the same count must be passed when hit testing. The pointer is tested twice, first with
// literal coordinates and then with the layout's own boxes, so a moved box and a changed hit rule
// both show up. No state passes between the tests.
TEST(OnlineMarketRules, FilterTables) {
    // Keys and labels are parallel tables: index i must name the same category in both, and a new
    // category has to go into the two lists at the same position.
    const char* categoryKeys[] = {"all", "weapons", "shields", "modules", "gear", "consumables"};
    const char* categoryLabels[] = {"ALL", "WEAPONS", "SHIELDS", "MODULES", "GEAR", "CONSUMABLES"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_STREQ(marketCategoryKey(i), categoryKeys[i]);
        EXPECT_STREQ(marketCategoryLabel(i), categoryLabels[i]);
    }
    const char* sortKeys[] = {"newest", "price_asc", "price_desc", "rarity", "ending"};
    const char* sortLabels[] = {"NEWEST", "PRICE LOW", "PRICE HIGH", "RARITY", "ENDING SOON"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(marketSortKey(i), sortKeys[i]);
        EXPECT_STREQ(marketSortLabel(i), sortLabels[i]);
    }
    EXPECT_STREQ(marketCategoryKey(9), "consumables");  // clamped to the table
    EXPECT_STREQ(marketSortKey(-3), "newest");
    const char* rarities[] = {"ALL", "COMMON", "UNCOMMON", "RARE", "PROTOTYPE"};
    // The filter starts at -1 for "ALL", so the expected label sits at filter + 1: -1 reads
    // element 0 and 3 reads element 4.
    for (int filter = -1; filter <= 3; ++filter) EXPECT_STREQ(marketRarityLabel(filter), rarities[filter + 1]);
    // Left on "ALL" is "PROTOTYPE"; right on "PROTOTYPE" returns to "ALL".
    EXPECT_STREQ(marketRarityLabel(stepMarketRarityFilter(-1, -1)), "PROTOTYPE");
    EXPECT_STREQ(marketRarityLabel(stepMarketRarityFilter(3, +1)), "ALL");
}

TEST(OnlineMarketRules, FeeNetAndStartingPrice) {
    // The fee fits 2% rounded up with a minimum of 5: 251 gives 5.02, so 6, and 100 gives 2, so 5.
    // The net fits the price less 5% rounded down: 251 loses 12 and leaves 239, while 10 loses
    // nothing. The listing fee is not part of the net, since 500 gives 475 and not 465.
    const struct {
        int price;
        int fee;
        int net;
    } cases[] = {{500, 10, 475},  {100, 5, 95},  {10, 5, 10},
                 {1000, 20, 950}, {251, 6, 239}, {10000000, 200000, 9500000}};
    for (const auto& c : cases) {
        EXPECT_EQ(marketListingFee(c.price), c.fee) << c.price;
        EXPECT_EQ(marketSellNet(c.price), c.net) << c.price;
    }
    // The starting price is five times the argument, held between 50 and 10000000: 3 gives 15 and
    // is raised to 50, 4000000 gives 20000000 and is cut to the top, and 100 gives 500 untouched.
    EXPECT_EQ(marketStartPrice(3), 50);
    EXPECT_EQ(marketStartPrice(4000000), 10000000);
    EXPECT_EQ(marketStartPrice(100), 500);
    EXPECT_EQ(marketStartPrice(0), 50);
}

TEST(OnlineMarketRules, SellableItemsSkipStarterKitAndWornItems) {
    // Sets just the two fields these cases vary; the other fields keep their defaults.
    auto item = [](const char* location, const char* kind) {
        OnlineInventoryItem i;
        i.location = location;
        i.kind = kind;
        return i;
    };
    const std::vector<OnlineInventoryItem> inventory = {
        item("inventory", "weapon"), item("stash", "starter"), item("equipped", "weapon"),
        item("stash", "gear"),       item("mailbox", "gear"),  item("inventory", ""),
    };
    // The results are positions in the full inventory, not in a shortened list, so they can index
    // the original vector. Position 1 drops out for its kind, 2 and 4 for their location. An empty
    // kind does not bar position 5.
    EXPECT_EQ(marketSellableIndices(inventory), (std::vector<int>{0, 3, 5}));
    EXPECT_TRUE(marketSellableIndices({}).empty());
}

TEST(OnlineMarketRules, PointerEntriesOfEachScreen) {
    const struct {
        UiScreen screen;
        // The number of rows shown moves the entries behind them. On the browse screen (38, 286)
        // is entry 7 with four rows, after three filters and the rows 3 to 6, but entry 3 with
        // none.
        int rows;
        float x;
        float y;
        // -1 means the press met no entry: a gap, a row that is not filled, or a screen these
        // rules do not serve, such as SecureStorage.
        int entry;
    } cases[] = {
        {UiScreen::AuctionHouse, 0, 50, 166, 0},    {UiScreen::AuctionHouse, 0, 582, 220, 1},
        {UiScreen::AuctionHouse, 0, 50, 286, 2},    {UiScreen::AuctionHouse, 0, 322, 232, 3},
        {UiScreen::AuctionHouse, 0, 590, 328, 4},   {UiScreen::AuctionHouse, 0, 316, 200, -1},
        {UiScreen::AuctionHouse, 0, 424, 108, 5},   {UiScreen::AuctionHouse, 0, 574, 134, 5},  // the dropbox
        {UiScreen::AuctionHouse, 0, 420, 120, -1},
        {UiScreen::AuctionBrowse, 4, 38, 72, 0},    {UiScreen::AuctionBrowse, 4, 300, 100, 1},
        {UiScreen::AuctionBrowse, 4, 602, 120, 2},  {UiScreen::AuctionBrowse, 4, 38, 140, 3},
        {UiScreen::AuctionBrowse, 4, 602, 237, 6},   // the fourth row's last line
        {UiScreen::AuctionBrowse, 4, 300, 240, -1},  // where a fifth row would be
        {UiScreen::AuctionBrowse, 4, 300, 163, -1},  // between rows
        {UiScreen::AuctionBrowse, 4, 38, 286, 7},   {UiScreen::AuctionBrowse, 4, 196, 306, 8},
        {UiScreen::AuctionBrowse, 4, 352, 286, 9},  {UiScreen::AuctionBrowse, 4, 602, 306, 10},
        {UiScreen::AuctionBrowse, 0, 38, 286, 3},   {UiScreen::MarketSell, 2, 52, 78, 0},
        {UiScreen::MarketSell, 2, 588, 125, 1},     {UiScreen::MarketSell, 2, 300, 130, -1},
        {UiScreen::MarketSell, 2, 52, 250, 2},      {UiScreen::MarketSell, 2, 206, 270, 3},
        {UiScreen::MarketSell, 2, 220, 250, 4},     {UiScreen::MarketSell, 2, 392, 250, 5},
        {UiScreen::MarketSell, 2, 480, 304, 6},     {UiScreen::MarketSell, 2, 488, 284, 7},
        {UiScreen::MyListings, 3, 52, 128, 2},      {UiScreen::MyListings, 3, 128, 302, 3},
        {UiScreen::MyListings, 3, 136, 282, 4},     {UiScreen::MyListings, 3, 300, 282, 5},
        {UiScreen::MyListings, 3, 588, 302, 6},
        {UiScreen::SecureStorage, 0, 50, 166, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(marketPointerEntry(screenNumber(c.screen), c.x, c.y, c.rows), c.entry)
            << screenNumber(c.screen) << " at " << c.x << "," << c.y;
    }
}

// Every box of the five screens, at a full page of rows, takes a press one unit inside each of
// its corners and at its centre to its own entry: a box hit only in part is a box drawn in one
// place and hit in another.
TEST(OnlineMarketRules, EveryBoxIsHitToItsCorners) {
    struct Case {
        UiScreen screen;
        int rows;
        CanvasRect box;
        int entry;
    };
    std::vector<Case> cases;
    for (int i = 0; i < 4; ++i) cases.push_back({UiScreen::AuctionHouse, 0, MARKET_MENU_CARD_GRID.box(i), i});
    cases.push_back({UiScreen::AuctionHouse, 0, MARKET_MENU_BACK_BUTTON, 4});
    // The dropbox button is numbered after the back button, so the cards and back keep entries 0
    // to 4.
    cases.push_back({UiScreen::AuctionHouse, 0, MARKET_MENU_DROPBOX_BUTTON, 5});

    // A full page is needed because a row beyond the given count takes no press, and its box would
    // then fail the check.
    const int browseRows = MARKET_BROWSE_PER_PAGE;
    cases.push_back({UiScreen::AuctionBrowse, browseRows, MARKET_BROWSE_CATEGORY_BUTTON, 0});
    cases.push_back({UiScreen::AuctionBrowse, browseRows, MARKET_BROWSE_SORT_BUTTON, 1});
    cases.push_back({UiScreen::AuctionBrowse, browseRows, MARKET_BROWSE_RARITY_BUTTON, 2});
    for (int i = 0; i < browseRows; ++i)
        cases.push_back({UiScreen::AuctionBrowse, browseRows, MARKET_BROWSE_ROWS.box(i), 3 + i});
    // The three filters and the rows come first, so the buttons below start at browseRows + 3. The
    // order of these pushes mirrors the entry order.
    cases.push_back({UiScreen::AuctionBrowse, browseRows, MARKET_BROWSE_PAGE_BUTTONS.box(0), browseRows + 3});
    cases.push_back({UiScreen::AuctionBrowse, browseRows, MARKET_BROWSE_PAGE_BUTTONS.box(1), browseRows + 4});
    cases.push_back({UiScreen::AuctionBrowse, browseRows, MARKET_BROWSE_BUY_BUTTON, browseRows + 5});
    cases.push_back({UiScreen::AuctionBrowse, browseRows, MARKET_BROWSE_BACK_BUTTON, browseRows + 6});

    // The sell screen has no filters above its list: row i is entry i, and the first button is
    // entry sellRows.
    const int sellRows = MARKET_SELL_PER_PAGE;
    for (int i = 0; i < sellRows; ++i) cases.push_back({UiScreen::MarketSell, sellRows, MARKET_SELL_ROWS.box(i), i});
    cases.push_back({UiScreen::MarketSell, sellRows, MARKET_SELL_PAGE_BUTTONS.box(0), sellRows});
    cases.push_back({UiScreen::MarketSell, sellRows, MARKET_SELL_PAGE_BUTTONS.box(1), sellRows + 1});
    cases.push_back({UiScreen::MarketSell, sellRows, MARKET_SELL_PRICE_BUTTON, sellRows + 2});
    cases.push_back({UiScreen::MarketSell, sellRows, MARKET_SELL_HOURS_BUTTON, sellRows + 3});
    cases.push_back({UiScreen::MarketSell, sellRows, MARKET_SELL_LIST_BUTTON, sellRows + 4});
    cases.push_back({UiScreen::MarketSell, sellRows, MARKET_SELL_BACK_BUTTON, sellRows + 5});

    // The listings screen numbers its rows from 0 too, with four buttons after them. With three
    // rows shown those would be entries 3 to 6.
    const int listingRows = MARKET_LISTINGS_PER_PAGE;
    for (int i = 0; i < listingRows; ++i)
        cases.push_back({UiScreen::MyListings, listingRows, MARKET_LISTINGS_ROWS.box(i), i});
    cases.push_back({UiScreen::MyListings, listingRows, MARKET_LISTINGS_PAGE_BUTTONS.box(0), listingRows});
    cases.push_back({UiScreen::MyListings, listingRows, MARKET_LISTINGS_PAGE_BUTTONS.box(1), listingRows + 1});
    cases.push_back({UiScreen::MyListings, listingRows, MARKET_LISTINGS_CANCEL_BUTTON, listingRows + 2});
    cases.push_back({UiScreen::MyListings, listingRows, MARKET_LISTINGS_BACK_BUTTON, listingRows + 3});

    for (const Case& c : cases) {
        for (const test::PressPoint& p : test::pressPoints(c.box)) {
            // The row count must be the one the case was built with; another count would shift the
            // expected entry of the buttons below the list.
            EXPECT_EQ(marketPointerEntry(screenNumber(c.screen), p.x, p.y, c.rows), c.entry)
                << "screen " << screenNumber(c.screen) << " entry " << c.entry << " at " << p.x << "," << p.y;
        }
    }
}

}  // namespace
}  // namespace vn
