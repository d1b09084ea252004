// MARKET and a purchase with a slow service: the frames keep coming while the market waits, the
// tour ends where the undelayed one does with the same requests, and an answer for a screen the
// player left updates the state and opens nothing. The silent service and a second press are
// cases of the flows table (online_flows_table_test.cpp). No request is made on the frame thread.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "../../e2e/online_wait_rig.h"

namespace vn {
namespace {

using test::OnlineWaitRig;

// The safe-room menu's MARKET, the market menu's browse card, a browse row and BUY with two
// listings on the page (filters 0..2, rows 3 and 4, PREV, NEXT, BUY, BACK).
constexpr int MENU_MARKET_ENTRY = 4;
constexpr int BROWSE_CARD_ENTRY = 0;
constexpr int FIRST_ROW_ENTRY = 3;
constexpr int BUY_ENTRY = 7;
constexpr int MY_LISTINGS_CARD_ENTRY = 2;

constexpr int SCRAP_BEFORE = 900;
constexpr int SCRAP_AFTER = 600;  // the 300 S listing bought

const std::string LISTINGS =
    R"({"ok":true,"total":2,"listings":[)"
    R"({"listing_id":1,"seller":"VOSS","type":13,"rarity":1,"variant":0,"quantity":1,"price":300,"own":false},)"
    R"({"listing_id":2,"seller":"QUILL","type":3,"rarity":0,"variant":0,"quantity":1,"price":150,"own":false}]})";
const std::string MARKET_INVENTORY =
    R"({"ok":true,"scrap":900,"items":[{"uuid":"it-1","type":13,"rarity":0,"quantity":1,)"
    R"("location":"equipped","slot":"rifle"}],"blueprints":[]})";
const std::string BOUGHT =
    R"({"ok":true,"scrap":600,"items":[{"uuid":"it-1","type":13,"rarity":0,"quantity":1,)"
    R"("location":"equipped","slot":"rifle"},{"uuid":"it-9","type":13,"rarity":1,"quantity":1,)"
    R"("location":"stash"}],"blueprints":[]})";

// Where a press is made from and what it waits for.
enum class MarketPress { market, browse, buy };

struct MarketRig : OnlineWaitRig {
    void startInRoom() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(signInAndEnter());
        fx.service->answer("inventory/list", MARKET_INVENTORY);
        fx.service->answer("market/list", LISTINGS);
        fx.service->answer("market/buy", BOUGHT);
    }
    UiScreen screenOf(MarketPress p) {
        switch (p) {
            case MarketPress::market: return UiScreen::OnlineSafeRoom;
            case MarketPress::browse: return UiScreen::AuctionHouse;
            case MarketPress::buy: break;
        }
        return UiScreen::AuctionBrowse;
    }
    int entryOf(MarketPress p) {
        switch (p) {
            case MarketPress::market: return MENU_MARKET_ENTRY;
            case MarketPress::browse: return BROWSE_CARD_ENTRY;
            case MarketPress::buy: break;
        }
        return BUY_ENTRY;
    }
    // Presses and lets each answer arrive until the screen the press p is made from shows, with
    // the listing to buy chosen.
    void walkTo(MarketPress p) {
        if (p == MarketPress::market) {
            game().setUi(UiScreen::OnlineSafeRoom);
            return;
        }
        press(UiScreen::OnlineSafeRoom, MENU_MARKET_ENTRY);
        ASSERT_GE(framesUntil([&] { return idle(); }), 0);
        ASSERT_EQ(game().frontend.ui, UiScreen::AuctionHouse) << game().online.statusText;
        if (p == MarketPress::browse) return;
        press(UiScreen::AuctionHouse, BROWSE_CARD_ENTRY);
        ASSERT_GE(framesUntil([&] { return idle(); }), 0);
        ASSERT_EQ(game().frontend.ui, UiScreen::AuctionBrowse) << game().online.statusText;
        press(UiScreen::AuctionBrowse, FIRST_ROW_ENTRY);
        ASSERT_EQ(game().online.marketBrowseSelected, 0);
    }
    // The press, on the screen as it stands (a browse press keeps the chosen listing).
    void pressOn(MarketPress p) { pressHere(entryOf(p)); }
    // In the room, then BUY pressed with the service answering latencyMs late, a frame on.
    void startWithBuyOut(int latencyMs) {
        ASSERT_NO_FATAL_FAILURE(startInRoom());
        ASSERT_NO_FATAL_FAILURE(walkTo(MarketPress::buy));
        fx.service->latencyMs.store(latencyMs);
        pressOn(MarketPress::buy);
        frame();
    }
};

struct MarketEnd {
    UiScreen ui;
    std::string status;
    int scrap;
    std::size_t inventory;
    int browsePage;
    std::vector<std::string> requests;  // the market's, route and body of each, in order

    bool operator==(const MarketEnd&) const = default;
};

MarketEnd marketEnd(Game& game, const test::FakeOnlineService& service, std::size_t from) {
    MarketEnd end{game.frontend.ui, game.online.statusText, game.onlineClient.scrap,
                  game.onlineClient.inventory.size(), game.online.marketBrowsePage, {}};
    const std::vector<test::FakeRequest> all = service.requests();
    for (std::size_t i = from; i < all.size(); ++i) {
        const std::string& route = all[i].route;
        if (route.starts_with("market/") || route == "inventory/list") end.requests.push_back(route + " " + all[i].body);
    }
    return end;
}

TEST(OnlineMarketWaits, ASlowServiceNeverHoldsAFrameAndTheMarketAndPurchaseEndAsWithAQuickOne) {
    std::vector<MarketEnd> ends;
    for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
        SCOPED_TRACE(latency);
        MarketRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        const std::size_t from = t.fx.service->requestCount();
        t.fx.service->latencyMs.store(latency);
        t.framesRun = 0;
        ASSERT_NO_FATAL_FAILURE(t.walkTo(MarketPress::buy));
        t.pressOn(MarketPress::buy);
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        if (latency > 0) {
            EXPECT_GT(t.framesRun, test::leastFramesAt(20, latency));  // it waited, drawing
        }
        ends.push_back(marketEnd(t.game(), *t.fx.service, from));
    }
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].ui, UiScreen::AuctionBrowse);
    EXPECT_EQ(ends[0].status, "PURCHASED // ITEM DELIVERED TO SAFE ROOM STORAGE");
    EXPECT_EQ(ends[0].scrap, SCRAP_AFTER);
    EXPECT_EQ(ends[0].inventory, 2u);
    const std::vector<std::string> asked = {
        "inventory/list ",
        "market/list ",
        "market/buy character_id=77&listing_id=1",
        "market/list ",
    };
    ASSERT_EQ(ends[0].requests.size(), asked.size());
    for (std::size_t i = 0; i < asked.size(); ++i) EXPECT_TRUE(ends[0].requests[i].starts_with(asked[i])) << i;
    EXPECT_EQ(ends[0].requests, ends[1].requests);
    EXPECT_TRUE(ends[0] == ends[1]);
}

TEST(OnlineMarketWaits, AnAnswerForAScreenThatWasLeftIsAppliedAndOpensNothing) {
    struct Case {
        const char* name;
        MarketPress press;
        int scrapAfter;
        std::size_t inventoryAfter;
    };
    const Case cases[] = {
        {"MARKET", MarketPress::market, SCRAP_BEFORE, 1},
        {"BUY", MarketPress::buy, SCRAP_AFTER, 2},  // the purchase still moves the scrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarketRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        ASSERT_NO_FATAL_FAILURE(t.walkTo(c.press));
        t.game().onlineClient.scrap = 0;  // so the MARKET answer is seen to arrive
        if (c.press == MarketPress::buy) t.game().onlineClient.scrap = SCRAP_BEFORE;
        t.fx.service->latencyMs.store(200);
        t.pressOn(c.press);
        t.frame();
        t.fx.press(SDL_SCANCODE_ESCAPE);
        const UiScreen left = t.game().frontend.ui;
        EXPECT_NE(left, t.screenOf(c.press));
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_EQ(t.game().frontend.ui, left);
        EXPECT_EQ(t.game().onlineClient.scrap, c.scrapAfter);
        EXPECT_EQ(t.game().onlineClient.inventory.size(), c.inventoryAfter);
    }
}

// While BUY's answer is out the status line says it is buying.
TEST(OnlineMarketWaits, BuyingSaysSoWhileItsAnswerIsOut) {
    MarketRig t;
    ASSERT_NO_FATAL_FAILURE(t.startInRoom());
    ASSERT_NO_FATAL_FAILURE(t.walkTo(MarketPress::buy));
    t.fx.service->hang("market/buy");
    t.pressOn(MarketPress::buy);
    t.frame();
    EXPECT_EQ(t.game().online.statusText, "BUYING...");
}

// BUY's answer still out when the player steps back to the market menu: the purchase still holds
// the market's wait, so another card is refused in words and asks nothing; once BUY's answer is
// in, wherever the player is, the card asks at once.
TEST(OnlineMarketWaits, AnotherCardWaitsForALeftScreensAnswerThenAsks) {
    MarketRig t;
    ASSERT_NO_FATAL_FAILURE(t.startWithBuyOut(test::LEFT_SCREEN_SERVICE_MS));
    t.fx.press(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(t.game().frontend.ui, UiScreen::AuctionHouse);
    t.frame();
    t.pressHere(MY_LISTINGS_CARD_ENTRY);
    EXPECT_EQ(t.game().online.statusText, "WAIT // BUYING...");
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_TRUE(t.fx.service->requestsFor("market/mine").empty());
    EXPECT_EQ(t.fx.service->requestsFor("market/buy").size(), 1u);
    t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
    t.pressHere(MY_LISTINGS_CARD_ENTRY);
    EXPECT_EQ(t.game().online.statusText, "READING YOUR LISTINGS...");
}

// BUY's answer out: the browse filters' steppers read the market again, so Left and Right on one
// are refused in words with no step.
TEST(OnlineMarketWaits, AFilterSteppedByKeyWhileBuyIsOutIsRefusedInWords) {
    MarketRig t;
    ASSERT_NO_FATAL_FAILURE(t.startWithBuyOut(test::SLOW_SERVICE_MS));
    const int category = t.game().online.marketCategory;
    t.game().frontend.uiSelection = 0;  // the category's stepper
    for (const SDL_Scancode key : {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}) {
        t.game().online.statusText.clear();
        t.fx.press(key);
        EXPECT_EQ(t.game().online.statusText, "WAIT // BUYING...");
        EXPECT_EQ(t.game().online.marketCategory, category);
    }
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(t.game().online.marketCategory, category);
    EXPECT_EQ(t.fx.service->requestsFor("market/buy").size(), 1u);
}

// What reached the game's client while a market request was out (the poller's lists, here a
// friend and a chat line) stays when the market's answer arrives: the answer brings the market's
// own reads, not an older copy of everything.
TEST(OnlineMarketWaits, AMarketAnswerKeepsWhatArrivedWhileItWasOut) {
    MarketRig t;
    ASSERT_NO_FATAL_FAILURE(t.startInRoom());
    ASSERT_NO_FATAL_FAILURE(t.walkTo(MarketPress::market));
    t.fx.service->latencyMs.store(200);
    t.pressOn(MarketPress::market);
    t.frame();
    OnlineFriendInfo arrived;
    arrived.id = 4242;
    arrived.name = "Late";
    t.game().onlineClient.friends.push_back(arrived);
    OnlineChatEntry line;
    line.id = 9001;
    line.message = "arrived meanwhile";
    t.game().onlineClient.chat.push_back(line);
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(t.game().frontend.ui, UiScreen::AuctionHouse) << t.game().online.statusText;
    ASSERT_FALSE(t.game().onlineClient.friends.empty());
    EXPECT_EQ(t.game().onlineClient.friends.back().id, 4242);
    ASSERT_FALSE(t.game().onlineClient.chat.empty());
    EXPECT_EQ(t.game().onlineClient.chat.back().message, "arrived meanwhile");
}

}  // namespace
}  // namespace vn
