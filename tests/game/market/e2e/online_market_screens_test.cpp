// The player market screens on a real game object, driven with menu keys and pointer events
// against the loopback stand-in of the online service: browsing with filters and pages, buying,
// listing with price steps, duration and fee, own listings with cancelling, and the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/items.h"
#include "core/market_screen_layout.h"
#include "core/ui_screen.h"
#include "game/rules/items/online_market_rules.h"
#include "press_points.h"
#include "../../e2e/storage_screens_fixture.h"

namespace vn {
namespace {

using namespace std::string_literals;

using test::storageInventoryJson;
using test::storageItem;
using test::StorageItemFields;

std::string listingJson(int id, const std::string& seller, int price, bool own = false, int type = 13) {
    return R"({"listing_id":)" + std::to_string(id) + R"(,"seller":")" + seller + R"(","type":)" +
           std::to_string(type) + R"(,"rarity":1,"variant":0,"quantity":1,"price":)" + std::to_string(price) +
           R"(,"own":)" + (own ? "true" : "false") + "}";
}

std::string listingsJson(int count, int total, const std::string& first = "") {
    std::string list = first;
    for (int i = 0; i < count; ++i) {
        if (!list.empty()) list += ",";
        list += listingJson(100 + i, "VOSS", 300);
    }
    return R"({"ok":true,"total":)" + std::to_string(total) + R"(,"scrap":900,"listings":[)" + list + "]}";
}

class OnlineMarketScreens : public test::StorageScreensTest {
protected:
    void key(int scancode) {
        fx.press(scancode);
        EXPECT_TRUE(test::settleOnlineRequests(*game));
    }
    std::string lastBrowseQuery() {
        const auto lists = service.requestsFor("market/list");
        return lists.empty() ? std::string() : lists.back().params();
    }
};

TEST_F(OnlineMarketScreens, BrowseWithFiltersAndPages) {
    service.answer("market/list", listingsJson(5, 12));
    show(UiScreen::AuctionHouse);
    enter(0);
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionBrowse);
    EXPECT_EQ(lastBrowseQuery(), "character_id=77&category=all&sort=newest&page=0&rarity=-1");
    Ui3DGLFrame frame = marketFrame();
    EXPECT_EQ(frame.screen, screenNumber(UiScreen::AuctionBrowse));
    EXPECT_EQ(frame.marketBalance, 900);
    EXPECT_EQ(frame.liveListings, 12);
    EXPECT_EQ(frame.browsePages, 3);
    EXPECT_EQ(rowsOf(frame).size(), 5u);
    EXPECT_EQ(frame.controls[0].label, "CATEGORY // ALL");
    EXPECT_EQ(frame.controls[1].label, "SORT // NEWEST");
    EXPECT_EQ(frame.controls[2].label, "RARITY // ALL");

    // Five listings: filters 0..2, rows 3..7, previous 8, next 9, buy 10, back 11.
    enter(9);
    EXPECT_EQ(lastBrowseQuery(), "character_id=77&category=all&sort=newest&page=1&rarity=-1");
    enter(9);
    EXPECT_EQ(game->online.marketBrowsePage, 2);
    const std::size_t browsed = service.requestsFor("market/list").size();
    enter(9);  // the third page is the last
    EXPECT_EQ(service.requestsFor("market/list").size(), browsed);
    EXPECT_EQ(game->online.marketBrowsePage, 2);
    enter(8);
    EXPECT_EQ(lastBrowseQuery(), "character_id=77&category=all&sort=newest&page=1&rarity=-1");

    // A filter goes back to page 0 and stays on its entry.
    show(UiScreen::AuctionBrowse, 1);
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(lastBrowseQuery(), "character_id=77&category=all&sort=price_asc&page=0&rarity=-1");
    EXPECT_EQ(game->frontend.uiSelection, 1);
    EXPECT_EQ(marketFrame().controls[1].label, "SORT // PRICE LOW");
    show(UiScreen::AuctionBrowse, 2);
    key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(lastBrowseQuery(), "character_id=77&category=all&sort=price_asc&page=0&rarity=3");
    EXPECT_EQ(marketFrame().controls[2].label, "RARITY // PROTOTYPE");
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(marketFrame().controls[2].label, "RARITY // ALL");
    enter(0);
    EXPECT_EQ(lastBrowseQuery(), "character_id=77&category=weapons&sort=price_asc&page=0&rarity=-1");
    EXPECT_EQ(marketFrame().controls[0].label, "CATEGORY // WEAPONS");
    EXPECT_EQ(game->frontend.uiSelection, 0);
    // While the next category's page is read, the weapons' rows are not shown under its label.
    ASSERT_EQ(rowsOf(marketFrame()).size(), 5u);
    fx.press(SDL_SCANCODE_RIGHT);
    EXPECT_NE(marketFrame().controls[0].label, "CATEGORY // WEAPONS");
    EXPECT_TRUE(rowsOf(marketFrame()).empty());
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    EXPECT_EQ(rowsOf(marketFrame()).size(), 5u);

    enter(11);
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionHouse);

    service.answer("market/list", R"({"ok":false,"error":"market_closed"})", 503);
    enter(0);
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionHouse);
    EXPECT_EQ(status(), "MARKET ERROR: " + game->onlineClient.lastError);
}

// A service that sends more listings than a page holds: the screen shows and counts five rows,
// so the entries after them are the same as for five.
TEST_F(OnlineMarketScreens, MoreListingsThanAPageShowAsAPage) {
    service.answer("market/list", listingsJson(8, 12));
    show(UiScreen::AuctionHouse);
    enter(0);
    ASSERT_EQ(game->frontend.ui, UiScreen::AuctionBrowse);
    EXPECT_EQ(rowsOf(marketFrame()).size(), 5u);
    EXPECT_EQ(game->menuCount(UiScreen::AuctionBrowse), 12);  // filters 0..2, rows 3..7, then four buttons
    enter(9);
    EXPECT_EQ(game->online.marketBrowsePage, 1);
    EXPECT_EQ(game->online.marketBrowseSelected, -1);
    enter(11);
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionHouse);
}

TEST_F(OnlineMarketScreens, SelectAndBuyAListing) {
    const std::string rows = listingJson(1, "VOSS", 300) + "," + listingJson(2, "KIT", 150, true, 3);
    service.answer("market/list", R"({"ok":true,"total":2,"scrap":900,"listings":[)" + rows + "]}");
    show(UiScreen::AuctionHouse);
    enter(0);
    Ui3DGLFrame frame = marketFrame();
    const ControlList shown = rowsOf(frame);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].label, itemName(ItemType::rifle));
    EXPECT_EQ(shown[0].value, "VOSS");
    EXPECT_EQ(shown[0].detail, "300 S");
    EXPECT_TRUE(shown[0].enabled);
    EXPECT_EQ(shown[1].value, "KIT [YOU]");
    EXPECT_FALSE(shown[1].enabled);

    // Two listings: rows 3 and 4, previous 5, next 6, buy 7, back 8. BUY is dim with nothing
    // chosen, and an own listing cannot be chosen: both do nothing.
    const std::string before = status();
    enter(7);
    EXPECT_EQ(status(), before);
    enter(4);
    EXPECT_EQ(game->online.marketBrowseSelected, -1);
    EXPECT_EQ(status(), before);
    EXPECT_EQ(game->frontend.uiSelection, 4);
    EXPECT_FALSE(marketFrame().controls[7].enabled);
    enter(7);
    EXPECT_TRUE(service.requestsFor("market/buy").empty());

    enter(3);
    EXPECT_EQ(status(), "SELECTED // "s + itemName(ItemType::rifle) + " // 300 SCRAP");
    frame = marketFrame();
    EXPECT_EQ(game->online.marketBrowseSelected, 0);
    EXPECT_EQ(frame.controls[7].label, "BUY 300 S");
    EXPECT_TRUE(frame.controls[7].enabled);
    EXPECT_TRUE(frame.controls[3].chosen);

    service.answer("market/buy", R"({"ok":false,"error":"listing_sold"})", 409);
    enter(7);
    EXPECT_EQ(status(), "BUY ERROR: " + game->onlineClient.lastError);
    EXPECT_EQ(game->online.marketBrowseSelected, 0);

    service.answer("market/buy", storageInventoryJson({storageItem("bought", 13, "stash")}, 900));
    const std::size_t browsed = service.requestsFor("market/list").size();
    enter(7);
    const auto buys = service.requestsFor("market/buy");
    ASSERT_EQ(buys.size(), 2u);
    EXPECT_EQ(buys[1].body, "character_id=77&listing_id=1");
    EXPECT_EQ(status(), "PURCHASED // ITEM DELIVERED TO SAFE ROOM STORAGE");
    EXPECT_EQ(game->online.marketBrowseSelected, -1);
    EXPECT_EQ(service.requestsFor("market/list").size(), browsed + 1);
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionBrowse);
    expectMirrorMatchesService("buy");
}

TEST_F(OnlineMarketScreens, SellWithPriceStepsDurationAndFee) {
    const std::string stock =
        storageInventoryJson({storageItem("st0", 12, "inventory", 10, "", "starter"), storageItem("w0", 13, "stash", 3),
                              storageItem("w1", 14, "inventory", 4000000), storageItem("eq", 12, "equipped")});
    service.answer("inventory/list", stock);
    game->online.marketSellItem = 2;
    show(UiScreen::AuctionHouse);
    enter(1);
    EXPECT_EQ(game->frontend.ui, UiScreen::MarketSell);
    EXPECT_EQ(game->online.marketSellItem, -1);
    Ui3DGLFrame frame = marketFrame();
    ASSERT_EQ(rowsOf(frame).size(), 2u);  // the starter kit and the worn pistol are not for sale
    EXPECT_EQ(rowsOf(frame)[0].label, "COMMON // "s + itemName(ItemType::rifle));
    EXPECT_EQ(frame.sellPages, 1);
    // Two rows, then previous 2, next 3, price 4, duration 5, list 6, back 7.
    EXPECT_EQ(frame.controls[4].label, "PRICE 500");
    EXPECT_EQ(frame.controls[5].label, "24 HOURS");
    EXPECT_EQ(frame.controls[6].label, "LIST // FEE 10 // NET 475");

    // LIST is dim with no item chosen: it does nothing.
    const std::string before = status();
    enter(6);
    EXPECT_EQ(status(), before);
    EXPECT_TRUE(service.requestsFor("market/list_item").empty());
    enter(0);
    EXPECT_EQ(game->online.marketSellItem, 1);
    EXPECT_EQ(game->online.marketSellPrice, 50);  // salvage 3 x 5 is below the floor
    EXPECT_EQ(status(), "SELECTED // SET PRICE AND DURATION BELOW");
    EXPECT_TRUE(marketFrame().controls[0].chosen);
    EXPECT_TRUE(marketFrame().controls[6].enabled);
    enter(1);
    EXPECT_EQ(game->online.marketSellPrice, 10000000);

    const struct {
        int from;
        int key;
        int to;
    } steps[] = {{109, SDL_SCANCODE_RIGHT, 119},
                 {109, SDL_SCANCODE_LEFT, 99},
                 {110, SDL_SCANCODE_RIGHT, 121},
                 {110, SDL_SCANCODE_LEFT, 99},
                 {15, SDL_SCANCODE_LEFT, 10}};
    for (const auto& s : steps) {
        game->online.marketSellPrice = s.from;
        show(UiScreen::MarketSell, 4);
        key(s.key);
        EXPECT_EQ(game->online.marketSellPrice, s.to) << s.from;
    }
    game->online.marketSellPrice = 100;
    enter(4);  // Enter on the price steps up
    EXPECT_EQ(game->online.marketSellPrice, 110);
    game->online.marketSellPrice = 100;
    frame = marketFrame();
    EXPECT_EQ(frame.controls[6].label, "LIST // FEE 5 // NET 95");

    show(UiScreen::MarketSell, 5);
    for (int hours : {48, 72, 24}) {
        key(SDL_SCANCODE_RIGHT);
        EXPECT_EQ(game->online.marketSellHours, hours);
    }
    for (int hours : {72, 48}) {
        key(SDL_SCANCODE_LEFT);
        EXPECT_EQ(game->online.marketSellHours, hours);
    }
    game->online.marketSellHours = 30;
    enter(5);
    EXPECT_EQ(game->online.marketSellHours, 48);

    service.answer("market/list_item", R"({"ok":false,"error":"price_too_low"})", 400);
    game->online.marketSellItem = 2;
    game->online.marketSellPrice = 500;
    enter(6);
    EXPECT_EQ(status(), "LIST ERROR: " + game->onlineClient.lastError);
    EXPECT_EQ(game->online.marketSellItem, 2);

    const std::string left =
        storageInventoryJson({storageItem("st0", 12, "inventory", 10, "", "starter"), storageItem("w0", 13, "stash", 3),
                              storageItem("eq", 12, "equipped")});
    service.answer("market/list_item", R"({"ok":true,"listing_fee":10,"items":[]})");
    service.answer("inventory/list", left);
    service.clearRequests();
    enter(6);
    const auto listed = service.requestsFor("market/list_item");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].body, "character_id=77&item_uuid=w1&price=500&duration_hours=48");
    EXPECT_EQ(status(), "LISTED // FEE 10 SCRAP // ITEM IN ESCROW");
    EXPECT_EQ(game->online.marketSellItem, -1);
    EXPECT_EQ(service.requestsFor("inventory/list").size(), 1u);
    EXPECT_EQ(game->frontend.ui, UiScreen::MarketSell);
    expectMirrorMatchesService("list");

    show(UiScreen::MarketSell);
    enter(6);  // one row now: back is entry 6
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionHouse);
    EXPECT_EQ(game->frontend.uiSelection, 1);
}

TEST_F(OnlineMarketScreens, OwnListingsAndCancelling) {
    std::string mine;
    for (int i = 0; i < 8; ++i) mine += (i ? "," : "") + listingJson(i + 1, "KIT", 300, true);
    service.answer("market/mine", R"({"ok":true,"listings":[)" + mine + "]}");
    game->online.marketListingsSelected = 3;
    show(UiScreen::AuctionHouse);
    enter(2);
    EXPECT_EQ(game->frontend.ui, UiScreen::MyListings);
    EXPECT_EQ(game->online.marketListingsSelected, -1);
    Ui3DGLFrame frame = marketFrame();
    EXPECT_EQ(frame.listingsPages, 2);
    ASSERT_EQ(rowsOf(frame).size(), 7u);
    EXPECT_EQ(rowsOf(frame)[0].label, "UNCOMMON // "s + itemName(ItemType::rifle) + " // 300 S // KIT");

    // Seven rows, then previous 7, next 8, cancel 9, back 10; CANCEL is dim with nothing chosen.
    const std::string before = status();
    enter(9);
    EXPECT_EQ(status(), before);
    EXPECT_TRUE(service.requestsFor("market/cancel").empty());
    enter(8);
    EXPECT_EQ(game->online.marketListingsPage, 1);
    enter(0);
    EXPECT_EQ(game->online.marketListingsSelected, 7);
    EXPECT_EQ(status(), "SELECTED // CANCEL RETURNS ITEM TO DROPBOX");
    EXPECT_TRUE(marketFrame().controls[0].chosen);

    service.answer("market/cancel", R"({"ok":false,"error":"listing_sold"})", 409);
    enter(3);  // one row on page 1: cancel is entry 3
    EXPECT_EQ(status(), "CANCEL ERROR: " + game->onlineClient.lastError);
    EXPECT_EQ(game->online.marketListingsSelected, 7);

    service.answer("market/cancel", R"({"ok":true})");
    service.answer("inventory/list",
                   storageInventoryJson({}, 500, 1, R"(,"mailbox":[{"id":4,"kind":"market_return","type":13}])"));
    service.clearRequests();
    enter(3);
    const auto cancels = service.requestsFor("market/cancel");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].body, "character_id=77&listing_id=8");
    // Where the item went and the way there.
    EXPECT_EQ(status(), "LISTING CANCELLED // ITEM RETURNED TO DROPBOX // MARKET MENU > DROPBOX");
    EXPECT_EQ(game->online.marketListingsSelected, -1);
    EXPECT_EQ(service.requestsFor("market/mine").size(), 1u);
    EXPECT_EQ(game->frontend.ui, UiScreen::MyListings);

    enter(4);  // back
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionHouse);
    EXPECT_EQ(game->frontend.uiSelection, 2);
    EXPECT_EQ(marketFrame().controls[MARKET_MENU_DROPBOX_ENTRY].label,
              "DROPBOX / INCOMING  [1]");  // the returned item, counted on the menu's way in
}

// Seven items to sell (six a page) and eight own listings (seven a page): both lists have two
// pages, the second holding one row, so NEXT is entry 7 on the first page and entry 2 on the
// last, where it stays put.
TEST_F(OnlineMarketScreens, NextStopsAtTheLastPageOfTheSellAndOwnListingsScreens) {
    holdInventory(storageInventoryJson(test::storageNumberedItems("w", 7, storageItem("", 13, "inventory", 10))));
    std::string mine;
    for (int i = 0; i < 8; ++i) mine += (i ? "," : "") + listingJson(i + 1, "KIT", 300, true);
    service.answer("market/mine", R"({"ok":true,"listings":[)" + mine + "]}");
    ASSERT_TRUE(game->onlineClient.refreshMyMarketListings());

    struct Case {
        UiScreen screen;
        int* page;
        int nextOnFirstPage;
        int nextOnLastPage;
        int Ui3DGLFrame::*framePage;
        int Ui3DGLFrame::*framePages;
    } cases[] = {
        {UiScreen::MarketSell, &game->online.marketSellPage, 7, 2, &Ui3DGLFrame::sellPage, &Ui3DGLFrame::sellPages},
        {UiScreen::MyListings, &game->online.marketListingsPage, 8, 2, &Ui3DGLFrame::listingsPage,
         &Ui3DGLFrame::listingsPages},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(screenNumber(c.screen));
        *c.page = 0;
        show(c.screen);
        EXPECT_EQ(marketFrame().*c.framePages, 2);
        enter(c.nextOnFirstPage);
        EXPECT_EQ(*c.page, 1);
        ASSERT_EQ(rowsOf(marketFrame()).size(), 1u);
        enter(c.nextOnLastPage);
        EXPECT_EQ(*c.page, 1);
        EXPECT_EQ(marketFrame().*c.framePage, 1);
        enter(c.nextOnLastPage);
        EXPECT_EQ(*c.page, 1);
    }
}

// Cancelling the only listing of the last page leaves the page before it, with its rows, instead
// of a page past the end that reads as no listings at all.
TEST_F(OnlineMarketScreens, CancellingTheLastPagesOnlyListingShowsThePageBefore) {
    auto mineJson = [](int count) {
        std::string mine;
        for (int i = 0; i < count; ++i) mine += (i ? "," : "") + listingJson(i + 1, "KIT", 300, true);
        return R"({"ok":true,"listings":[)" + mine + "]}";
    };
    service.answer("market/mine", mineJson(8));
    service.answer("market/cancel", R"({"ok":true})");
    service.answer("inventory/list", storageInventoryJson({}));
    show(UiScreen::AuctionHouse);
    enter(2);
    enter(8);  // next: the second page, listing 8 alone
    ASSERT_EQ(game->online.marketListingsPage, 1);
    enter(0);
    service.answer("market/mine", mineJson(7));
    enter(3);  // cancel
    EXPECT_EQ(status(), "LISTING CANCELLED // ITEM RETURNED TO DROPBOX // MARKET MENU > DROPBOX");
    EXPECT_EQ(game->online.marketListingsPage, 0);
    const Ui3DGLFrame frame = marketFrame();
    EXPECT_EQ(frame.listingsPage, 0);
    EXPECT_EQ(frame.listingsPages, 1);
    EXPECT_EQ(rowsOf(frame).size(), 7u);
    EXPECT_EQ(game->menuCount(UiScreen::MyListings), 11);  // seven rows, then its four buttons
}

// Buying the only listing of the browser's last page asks the service again for the last page
// there still is: ten listings live, five a page, so the second.
TEST_F(OnlineMarketScreens, BuyingTheLastPagesOnlyListingShowsThePageBefore) {
    int live = 11;
    service.handle("market/list", [&live](const test::FakeRequest& request) {
        const std::string params = request.params();
        const int page = params[params.find("page=") + 5] - '0';
        const int rows = std::clamp(live - page * MARKET_BROWSE_PER_PAGE, 0, MARKET_BROWSE_PER_PAGE);
        return test::FakeAnswer{200, listingsJson(rows, live)};
    });
    service.answer("market/buy", storageInventoryJson({storageItem("bought", 13, "stash")}, 900));
    show(UiScreen::AuctionHouse);
    enter(0);
    enter(9);
    enter(9);  // next twice, each page with five rows: the third page, one listing
    ASSERT_EQ(game->online.marketBrowsePage, 2);
    ASSERT_EQ(rowsOf(marketFrame()).size(), 1u);
    enter(3);   // the listing
    live = 10;  // the service no longer has it
    service.clearRequests();
    enter(6);  // buy: one row, then previous 4, next 5, buy 6
    EXPECT_EQ(status(), "PURCHASED // ITEM DELIVERED TO SAFE ROOM STORAGE");
    const auto lists = service.requestsFor("market/list");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].params(), "character_id=77&category=all&sort=newest&page=2&rarity=-1");
    EXPECT_EQ(lists[1].params(), "character_id=77&category=all&sort=newest&page=1&rarity=-1");
    EXPECT_EQ(game->online.marketBrowsePage, 1);
    const Ui3DGLFrame frame = marketFrame();
    EXPECT_EQ(frame.browsePage, 1);
    EXPECT_EQ(frame.browsePages, 2);
    EXPECT_EQ(rowsOf(frame).size(), 5u);
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionBrowse);
}

// Listing the only item of the sell screen's last page leaves the page before it.
TEST_F(OnlineMarketScreens, ListingTheLastPagesOnlyItemShowsThePageBefore) {
    const StorageItemFields rifle = storageItem("", 13, "inventory", 10);
    service.answer("inventory/list", storageInventoryJson(test::storageNumberedItems("w", 7, rifle)));
    service.answer("market/list_item", R"({"ok":true,"listing_fee":10,"items":[]})");
    show(UiScreen::AuctionHouse);
    enter(1);
    enter(7);  // next: the second page, w6 alone
    ASSERT_EQ(game->online.marketSellPage, 1);
    enter(0);
    service.answer("inventory/list", storageInventoryJson(test::storageNumberedItems("w", 6, rifle)));
    enter(5);  // one row, then previous 1, next 2, price 3, hours 4, list 5
    EXPECT_EQ(status(), "LISTED // FEE 10 SCRAP // ITEM IN ESCROW");
    EXPECT_EQ(game->online.marketSellPage, 0);
    const Ui3DGLFrame frame = marketFrame();
    EXPECT_EQ(frame.sellPage, 0);
    EXPECT_EQ(frame.sellPages, 1);
    EXPECT_EQ(rowsOf(frame).size(), 6u);
}

// The browser's rows show a stack's size as the own listings and the history do.
TEST_F(OnlineMarketScreens, BrowseRowsShowStackSizes) {
    auto stack = [](int id, int type, int quantity, std::uint64_t variant = 0) {
        return R"({"listing_id":)" + std::to_string(id) + R"(,"seller":"VOSS","type":)" + std::to_string(type) +
               R"(,"rarity":0,"variant":)" + std::to_string(variant) + R"(,"quantity":)" + std::to_string(quantity) +
               R"(,"price":40})";
    };
    const std::string rows = stack(1, 1, 5) + "," + stack(2, 3, 90) + "," + stack(3, 13, 1);
    service.answer("market/list", R"({"ok":true,"total":3,"scrap":900,"listings":[)" + rows + "]}");
    show(UiScreen::AuctionHouse);
    enter(0);
    const Ui3DGLFrame frame = marketFrame();
    const ControlList shown = rowsOf(frame);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].label, "COMBAT MEDKIT x5");
    EXPECT_EQ(shown[1].label, "5.56 AMMO x90");
    EXPECT_EQ(shown[2].label, itemName(ItemType::rifle));  // a single item shows no count
}

TEST_F(OnlineMarketScreens, TradeHistoryRowsAndPages) {
    std::string entries = R"({"type":13,"rarity":2,"seller":"KIT","buyer":"ROOK","price":300,"role":"sold"},)"
                          R"({"type":13,"rarity":0,"seller":"VOSS","buyer":"KIT","price":120,"role":"bought"})";
    for (int i = 0; i < 7; ++i) entries += R"(,{"type":3,"seller":"A","buyer":"KIT","price":5,"role":"bought"})";
    service.answer("market/history", R"({"ok":false,"error":"history_offline"})", 503);
    show(UiScreen::AuctionHouse);
    enter(3);
    EXPECT_EQ(status(), "MARKET ERROR: " + game->onlineClient.lastError);
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionHouse);

    service.answer("market/history", R"({"ok":true,"history":[)" + entries + "]}");
    game->online.marketHistoryPage = 1;
    enter(3);
    EXPECT_EQ(game->frontend.ui, UiScreen::TradeHistory);
    EXPECT_EQ(game->online.marketHistoryPage, 0);
    Ui3DGLFrame frame = marketFrame();
    EXPECT_EQ(frame.historyPages, 2);
    ASSERT_EQ(frame.marketRows.size(), 8u);
    EXPECT_EQ(frame.marketRows[0].text, "SOLD RARE // "s + itemName(ItemType::rifle));
    EXPECT_EQ(frame.marketRows[0].value, "TO ROOK");
    EXPECT_EQ(frame.marketRows[0].detail, "300 S");
    EXPECT_FALSE(frame.marketRows[0].selected);
    EXPECT_TRUE(frame.marketRows[0].enabled);
    EXPECT_EQ(frame.marketRows[1].text, "BOUGHT COMMON // "s + itemName(ItemType::rifle));
    EXPECT_EQ(frame.marketRows[1].value, "FROM VOSS");

    // The rows are read, not pressed: the keys walk previous 0, next 1, back 2.
    enter(1);
    EXPECT_EQ(game->online.marketHistoryPage, 1);
    EXPECT_EQ(marketFrame().marketRows.size(), 1u);
    enter(1);  // next stops at the last page
    EXPECT_EQ(game->online.marketHistoryPage, 1);
    enter(0);
    EXPECT_EQ(game->online.marketHistoryPage, 0);
    show(UiScreen::TradeHistory);
    enter(2);
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionHouse);
    EXPECT_EQ(game->frontend.uiSelection, 3);
}

// Nine trades: two pages. Every control of the history, pressed at its centre and one unit inside
// each corner and by Enter, acts exactly when it is enabled; a dim page step keeps the page and
// the focus where they are, and the focus mark stays on it.
TEST_F(OnlineMarketScreens, TradeHistoryControlsActExactlyWhenEnabled) {
    std::string entries = R"({"type":3,"seller":"A","buyer":"KIT","price":5,"role":"bought"})";
    for (int i = 0; i < 8; ++i) entries += R"(,{"type":3,"seller":"A","buyer":"KIT","price":5,"role":"bought"})";
    service.answer("market/history", R"({"ok":true,"history":[)" + entries + "]}");
    show(UiScreen::AuctionHouse);
    enter(3);
    ASSERT_EQ(game->frontend.ui, UiScreen::TradeHistory);

    struct Case {
        int page;       // the page shown
        int control;    // 0 PREV, 1 NEXT, 2 BACK
        bool enabled;   // worked by hand: PREV off page 0, NEXT off page 1
        int pageAfter;  // the page an enabled press leads to
    };
    const CanvasRect boxes[] = {MARKET_HISTORY_PAGE_BUTTONS.box(0), MARKET_HISTORY_PAGE_BUTTONS.box(1),
                                MARKET_HISTORY_BACK_BUTTON};
    const char* labels[] = {"PREV", "NEXT", "BACK"};
    const std::vector<Case> cases = {{0, 0, false, 0}, {0, 1, true, 1}, {1, 0, true, 0}, {1, 1, false, 1},
                                     {0, 2, true, 0}};
    for (const Case& c : cases) {
        const auto showPage = [&] {
            show(UiScreen::TradeHistory, c.control);
            game->online.marketHistoryPage = c.page;
        };
        const auto expectPressed = [&](const std::string& how) {
            if (c.control == 2) {
                EXPECT_EQ(game->frontend.ui, UiScreen::AuctionHouse) << how;
                return;
            }
            EXPECT_EQ(game->frontend.ui, UiScreen::TradeHistory) << how;
            EXPECT_EQ(game->online.marketHistoryPage, c.enabled ? c.pageAfter : c.page) << how;
            EXPECT_EQ(game->frontend.uiSelection, c.control) << how;
            const Ui3DGLFrame frame = marketFrame();
            ASSERT_EQ(frame.controls.size(), 3u) << how;
            for (int i = 0; i < 3; ++i) {
                const UiControl& drawn = frame.controls[static_cast<std::size_t>(i)];
                EXPECT_EQ(drawn.label, labels[i]);
                EXPECT_FLOAT_EQ(drawn.box.x0, boxes[i].x0);
                EXPECT_FLOAT_EQ(drawn.box.y1, boxes[i].y1);
                EXPECT_EQ(drawn.selected, i == c.control) << how << " control " << i;
            }
        };
        showPage();
        const std::size_t asked = service.requestsFor("market/history").size();
        enter(c.control);
        expectPressed("Enter on " + std::string(labels[c.control]) + " page " + std::to_string(c.page));
        for (const test::PressPoint& p : test::pressPoints(boxes[c.control])) {
            showPage();
            pressAt(p.x, p.y);
            nextFrame();
            expectPressed("press on " + std::string(labels[c.control]) + " at " + std::to_string(p.x) + "," +
                          std::to_string(p.y));
        }
        EXPECT_EQ(service.requestsFor("market/history").size(), asked);  // a page step asks nothing
    }

    // Blank points of the panel, the rows among them, run nothing and move no focus.
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{{300, 90}, {300, 296}, {60, 330}}) {
        show(UiScreen::TradeHistory, 1);
        game->online.marketHistoryPage = 0;
        pressAt(x, y);
        nextFrame();
        EXPECT_EQ(game->frontend.ui, UiScreen::TradeHistory) << x << "," << y;
        EXPECT_EQ(game->online.marketHistoryPage, 0) << x << "," << y;
        EXPECT_EQ(game->frontend.uiSelection, 1) << x << "," << y;
    }
}

TEST_F(OnlineMarketScreens, MenuLeavesToTheRoomOrTheSafeRoomMenu) {
    show(UiScreen::OnlineSafeRoom, 4);
    show(UiScreen::AuctionHouse);
    enter(4);
    EXPECT_EQ(game->frontend.ui, UiScreen::OnlineSafeRoom);
    EXPECT_EQ(game->frontend.uiSelection, 4);
    game->online.onlineSafeRoomActive = true;
    show(UiScreen::InWorld);
    show(UiScreen::AuctionHouse);
    enter(4);
    EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
}

// The market menu, which the room opens, is the room's way into the dropbox: by key or press, to
// the dropbox's first page with the deliveries fresh; Esc and the dropbox's own BACK lead back to
// the menu's DROPBOX, and the menu's BACK to the room.
TEST_F(OnlineMarketScreens, MenuOpensTheDropboxAndTheRoomTakesThePlayerBack) {
    game->online.onlineSafeRoomActive = true;
    game->core.sceneMode = SceneMode::SafeRoom;
    service.answer("inventory/list",
                   storageInventoryJson({}, 500, 1, R"(,"mailbox":[{"id":4,"kind":"scrap","scrap":120}])"));
    for (const bool byPointer : {false, true}) {
        SCOPED_TRACE(byPointer ? "pressed" : "entered");
        game->online.dropboxPage = 2;
        service.clearRequests();
        show(UiScreen::InWorld);
        show(UiScreen::AuctionHouse);
        if (byPointer) {
            pressAt(500, 120);
        } else {
            enter(5);
        }
        EXPECT_EQ(game->frontend.ui, UiScreen::SafeRoomDropbox);
        EXPECT_EQ(game->online.dropboxPage, 0);
        EXPECT_EQ(service.requestsFor("inventory/list").size(), 1u);
        ASSERT_EQ(rowsOf(storageFrame()).size(), 1u);
        EXPECT_EQ(rowsOf(storageFrame())[0].label, "SCRAP DELIVERY // +120");
        if (byPointer) {
            enter(3);  // one delivery: previous, next, then BACK
        } else {
            fx.press(SDL_SCANCODE_ESCAPE);
        }
        EXPECT_EQ(game->frontend.ui, UiScreen::AuctionHouse);
        EXPECT_EQ(game->frontend.uiSelection, MARKET_MENU_DROPBOX_ENTRY);
        enter(4);
        EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
    }
}

// Claiming the last delivery leaves the page with its dim page steps and BACK: the focus goes to
// BACK, the nearest control that works, never onto a dim PREVIOUS PAGE.
TEST_F(OnlineMarketScreens, AfterTheLastClaimTheFocusIsOnBackNotOnADimPageStep) {
    game->online.onlineSafeRoomActive = true;
    game->core.sceneMode = SceneMode::SafeRoom;
    holdInventory(storageInventoryJson({}, 500, 1, R"(,"mailbox":[{"id":4,"kind":"scrap","scrap":120}])"));
    service.answer("mailbox/claim", storageInventoryJson({}, 620, 1, R"(,"mailbox":[])"));  // the claim's answer
    show(UiScreen::SafeRoomDropbox);
    enter(0);
    ASSERT_EQ(service.requestsFor("mailbox/claim").size(), 1u);
    ASSERT_EQ(game->frontend.ui, UiScreen::SafeRoomDropbox);
    const ControlList controls = game->screenControls();
    ASSERT_EQ(controls.size(), 3u);  // PREVIOUS PAGE, NEXT PAGE, BACK
    ASSERT_GE(game->frontend.uiSelection, 0);
    const UiControl& focused = controls[static_cast<std::size_t>(game->frontend.uiSelection)];
    EXPECT_EQ(focused.label, "BACK");
    EXPECT_TRUE(focused.enabled);
}

TEST_F(OnlineMarketScreens, PointerMovesTheCursorAndAPressActs) {
    service.answer("market/list", listingsJson(2, 2));
    show(UiScreen::AuctionHouse);
    pointTo(330, 170);  // the sell tile
    EXPECT_EQ(game->frontend.uiSelection, 1);
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionHouse);
    pointTo(500, 310);  // back
    EXPECT_EQ(game->frontend.uiSelection, 4);
    pressAt(60, 170);  // the browse tile
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionBrowse);

    pointTo(300, 140 + 25 + 5);  // the second listing row
    EXPECT_EQ(game->frontend.uiSelection, 4);
    EXPECT_EQ(game->online.marketBrowseSelected, -1);
    pressAt(300, 140 + 5);
    EXPECT_EQ(game->online.marketBrowseSelected, 0);
    service.answer("market/buy", storageInventoryJson({}));
    pressAt(360, 290);  // buy
    EXPECT_EQ(service.requestsFor("market/buy").size(), 1u);
    EXPECT_EQ(status(), "PURCHASED // ITEM DELIVERED TO SAFE ROOM STORAGE");
    pressAt(500, 300);  // back
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionHouse);
}

}  // namespace
}  // namespace vn
