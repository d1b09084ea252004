// A market purchase the service did not answer within its time limit is settled once the check
// has read what the service did: bought, the words say so as an answered purchase does and the
// listing leaves the browse list; never done, the words say so and nothing was spent. Nothing
// unconfirmed stays drawn, and after signing in again the market shows the same. On the test
// clock, the stand-in keeping the market's book.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "game/market/market_actions.h"
#include "game/rules/items/online_market_rules.h"
#include "game/rules/online/online_wait.h"
#include "game/rules/screens/controls.h"
#include "../../e2e/online_wait_rig.h"

namespace vn {
namespace market_settled {
namespace {

using test::FakeAnswer;
using test::FakeRequest;
using test::OnlineWaitRig;

constexpr int BOOK_SCRAP = 2400;
constexpr int RIFLE_PRICE = 150;
constexpr std::int64_t RIFLE_LISTING = 1;
constexpr std::int64_t CELLS_LISTING = 2;
// The safe-room menu's MARKET, the market menu's browse card and the first browse row.
constexpr int MENU_MARKET_ENTRY = 4;
constexpr int BROWSE_CARD_ENTRY = 0;
constexpr int FIRST_ROW_ENTRY = 3;

// The market as the service keeps it: the listings on sale, the buyer's scrap and stash.
struct BrowseBook {
    struct Listing {
        std::int64_t id;
        std::string uuid;
        int price;
    };
    std::mutex lock;
    int scrap = BOOK_SCRAP;
    std::vector<Listing> listings = {{RIFLE_LISTING, "it-9", RIFLE_PRICE}, {CELLS_LISTING, "it-8", 300}};
    std::vector<std::string> stash;

    // The page the request asks for, MARKET_BROWSE_PER_PAGE listings to a page.
    std::string page(const FakeRequest& r) const {
        const std::size_t at = r.query.find("page=");
        const std::size_t asked = at == std::string::npos ? 0 : std::stoul(r.query.substr(at + 5));
        const std::size_t first = std::min(listings.size(), asked * MARKET_BROWSE_PER_PAGE);
        const std::size_t end = std::min(listings.size(), first + MARKET_BROWSE_PER_PAGE);
        std::string rows;
        for (std::size_t i = first; i < end; ++i) {
            const Listing& l = listings[i];
            rows += (rows.empty() ? "" : ",") + (R"({"listing_id":)" + std::to_string(l.id)) + R"(,"item_uuid":")" +
                    l.uuid + R"(","seller":"VOSS","type":13,"rarity":1,"quantity":1,"price":)" +
                    std::to_string(l.price) + R"(,"own":false})";
        }
        return R"({"ok":true,"total":)" + std::to_string(listings.size()) + R"(,"page":)" + std::to_string(asked) +
               R"(,"listings":[)" + rows + "]}";
    }
    std::string inventory() const {
        std::string items = R"({"uuid":"it-1","type":13,"rarity":0,"quantity":1,"location":"equipped","slot":"rifle"})";
        for (const std::string& uuid : stash) {
            items += R"(,{"uuid":")" + uuid + R"(","type":13,"rarity":1,"quantity":1,"location":"stash"})";
        }
        return R"({"ok":true,"scrap":)" + std::to_string(scrap) + R"(,"items":[)" + items + R"(],"blueprints":[]})";
    }
    // The purchase of the listing id, as the service makes it.
    void buy(std::int64_t id) {
        const auto found = std::find_if(listings.begin(), listings.end(), [id](const Listing& l) { return l.id == id; });
        if (found == listings.end()) return;
        scrap -= found->price;
        stash.push_back(found->uuid);
        listings.erase(found);
    }

    // goesThrough: the purchase is made and its answer held past the time limit; else the service
    // takes the request and never makes it.
    void serve(test::FakeOnlineService& service, bool goesThrough) {
        test::serveFromBook(service, lock, "market/list", [this](const FakeRequest& r) { return page(r); });
        test::serveFromBook(service, lock, "inventory/list", [this](const FakeRequest&) { return inventory(); });
        if (!goesThrough) {
            service.hang("market/buy");
            return;
        }
        service.handle("market/buy", [this](const FakeRequest& r) {
            std::lock_guard hold(lock);
            const std::string body = r.body;
            const std::size_t at = body.find("listing_id=");
            buy(std::stoll(body.substr(at + 11)));
            FakeAnswer late{200, inventory()};
            late.heldUntil = [] { return false; };
            return late;
        });
    }
};

struct SettleRig : OnlineWaitRig {
    BrowseBook book;
    // The stand-in's threads read the book: they end before it does.
    ~SettleRig() { fx.service->stop(); }

    void enter(bool goesThrough) {
        ASSERT_NO_FATAL_FAILURE(enterRoomWithoutPolls());
        book.serve(*fx.service, goesThrough);
    }
    void pressAndSettle(UiScreen screen, int entry) {
        press(screen, entry);
        ASSERT_GE(framesUntil([&] { return idle(); }), 0) << waitState();
    }
    // The browse list of the market, read afresh.
    void browse() {
        ASSERT_NO_FATAL_FAILURE(pressAndSettle(UiScreen::OnlineSafeRoom, MENU_MARKET_ENTRY));
        ASSERT_EQ(game().frontend.ui, UiScreen::AuctionHouse) << game().online.statusText;
        ASSERT_NO_FATAL_FAILURE(pressAndSettle(UiScreen::AuctionHouse, BROWSE_CARD_ENTRY));
        ASSERT_EQ(game().frontend.ui, UiScreen::AuctionBrowse) << game().online.statusText;
    }
    UiControl buyShown() {
        for (const UiControl& c : controlsShown()) {
            if (marketActionOf(c) == MarketAction::buyListing) return c;
        }
        ADD_FAILURE() << "BUY is not shown";
        return {};
    }
    bool listed(std::int64_t id) {
        const std::vector<OnlineMarketListing>& shown = game().onlineClient.marketListings;
        return std::any_of(shown.begin(), shown.end(), [id](const OnlineMarketListing& l) { return l.listingId == id; });
    }
};

TEST(OnlineMarketSettledPurchase, APurchaseGivenUpAtItsTimeLimitIsSettledInWordsAndOnTheList) {
    struct Case {
        const char* name;
        bool goesThrough;
        const char* words;
        int scrap;
        bool stillListed;
        const char* buyLabel;  // with the first row chosen again, where it still is
    };
    const Case cases[] = {
        {"it went through", true, "PURCHASED // ITEM DELIVERED TO SAFE ROOM STORAGE", BOOK_SCRAP - RIFLE_PRICE, false,
         "BUY 300 S"},
        {"it never did", false, "BUY ERROR // DID NOT GO THROUGH // NOTHING SPENT", BOOK_SCRAP, true,
         "BUY 150 S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettleRig t;
        ASSERT_NO_FATAL_FAILURE(t.enter(c.goesThrough));
        ASSERT_NO_FATAL_FAILURE(t.browse());
        t.press(UiScreen::AuctionBrowse, FIRST_ROW_ENTRY);
        ASSERT_EQ(t.game().online.marketBrowseSelected, 0);
        ASSERT_EQ(t.game().onlineClient.scrap, BOOK_SCRAP);
        t.game().onlineClient.transferTimeoutMs = test::SILENT_TIMEOUT_MS;
        // The check's reads come back a while after they are sent, on the test clock.
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);

        t.pressAction(MarketAction::buyListing);
        t.expectStatusInTime("BUY ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH");
        ASSERT_TRUE(requestUnconfirmed(t.game().waits, WaitChannel::market));
        t.pressAction(MarketAction::buyListing);
        EXPECT_EQ(t.game().online.statusText, UNCONFIRMED_WORDS);
        EXPECT_TRUE(t.drawsTextWith("UNCONFIRMED"));

        ASSERT_GE(t.framesUntil([&] { return !channelBusy(t.game().waits, WaitChannel::market) && t.idle(); }), 0)
            << t.waitState();
        EXPECT_EQ(t.game().online.statusText, c.words);
        EXPECT_EQ(t.game().onlineClient.scrap, c.scrap);
        EXPECT_EQ(t.listed(RIFLE_LISTING), c.stillListed);
        EXPECT_EQ(t.fx.service->requestsFor("market/buy").size(), 1u);
        EXPECT_FALSE(t.drawsTextWith("UNCONFIRMED"));
        const UiControl buy = t.buyShown();
        EXPECT_NE(buy.label, UNCONFIRMED_LABEL);
        EXPECT_FALSE(buy.pending);
        // Bought, nothing is chosen and BUY takes no press; never bought, the listing is still
        // chosen and BUY takes a press again.
        EXPECT_EQ(buy.enabled, !c.goesThrough);
        EXPECT_EQ(t.game().online.marketBrowseSelected, c.goesThrough ? -1 : 0);
        t.press(UiScreen::AuctionBrowse, FIRST_ROW_ENTRY);
        EXPECT_EQ(t.buyShown().label, c.buyLabel);

        // Signed in again, the market reads the same.
        t.game().onlineClient.sessionRefused = true;
        t.frame();
        ASSERT_EQ(t.game().frontend.ui, UiScreen::OnlineAccount);
        ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
        t.fx.service->latencyMs.store(0);
        ASSERT_NO_FATAL_FAILURE(t.browse());
        EXPECT_EQ(t.listed(RIFLE_LISTING), c.stillListed);
        EXPECT_TRUE(t.listed(CELLS_LISTING));
        EXPECT_EQ(t.game().onlineClient.scrap, c.scrap);
        EXPECT_EQ(t.fx.service->requestsFor("market/buy").size(), 1u);
    }
}

// The check of a purchase given up at its time limit, met by a service that closes every
// connection at once, is asked again once a second, not every frame; once the service answers
// again the purchase settles in words.
TEST(OnlineMarketSettledPurchase, ACheckRefusedAtOnceIsAskedAgainOnceASecondUntilItIsAnswered) {
    constexpr std::int64_t REFUSED_FOR_MS = 3000;
    constexpr std::int64_t RECHECK_PAUSE_MS = 1000;
    SettleRig t;
    ASSERT_NO_FATAL_FAILURE(t.enter(true));
    ASSERT_NO_FATAL_FAILURE(t.browse());
    t.press(UiScreen::AuctionBrowse, FIRST_ROW_ENTRY);
    t.game().onlineClient.transferTimeoutMs = test::SILENT_TIMEOUT_MS;
    t.pressAction(MarketAction::buyListing);
    t.answerNothing(OnlineWaitRig::NoAnswer::connectionClosed, {"inventory/list"});
    t.expectStatusInTime("BUY ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH");

    const std::size_t before = t.fx.service->requestsFor("inventory/list").size();
    EXPECT_LT(t.framesUntil([] { return false; }, REFUSED_FOR_MS), 0);
    const std::size_t checks = t.fx.service->requestsFor("inventory/list").size() - before;
    EXPECT_GE(checks, 2u);
    EXPECT_LE(checks, static_cast<std::size_t>(REFUSED_FOR_MS / RECHECK_PAUSE_MS + 1));
    EXPECT_TRUE(requestUnconfirmed(t.game().waits, WaitChannel::market));

    t.book.serve(*t.fx.service, true);
    const std::string bought = "PURCHASED // ITEM DELIVERED TO SAFE ROOM STORAGE";
    EXPECT_GE(t.framesUntil([&] { return t.game().online.statusText == bought; },
                            RECHECK_PAUSE_MS + test::TIMEOUT_WORDS_SLACK_MS),
              0)
        << t.game().online.statusText;
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0) << t.waitState();
    EXPECT_FALSE(t.listed(RIFLE_LISTING));
    EXPECT_EQ(t.fx.service->requestsFor("market/buy").size(), 1u);
}

// Bought once settled, the page is read again as an answered purchase reads it: the listing that
// was on the next page moves up, and all that remain are shown.
TEST(OnlineMarketSettledPurchase, ABoughtPurchaseSettledReadsThePageAgain) {
    constexpr std::int64_t NEXT_PAGE_LISTING = 6;
    SettleRig t;
    t.book.listings = {{RIFLE_LISTING, "it-9", RIFLE_PRICE}, {CELLS_LISTING, "it-8", 300}, {3, "it-7", 310},
                       {4, "it-6", 320},  {5, "it-5", 330}, {NEXT_PAGE_LISTING, "it-4", 340}};
    ASSERT_NO_FATAL_FAILURE(t.enter(true));
    ASSERT_NO_FATAL_FAILURE(t.browse());
    ASSERT_EQ(t.game().onlineClient.marketTotal, 6);
    ASSERT_FALSE(t.listed(NEXT_PAGE_LISTING));
    t.press(UiScreen::AuctionBrowse, FIRST_ROW_ENTRY);
    ASSERT_EQ(t.game().online.marketBrowseSelected, 0);
    t.game().onlineClient.transferTimeoutMs = test::SILENT_TIMEOUT_MS;
    t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);

    t.pressAction(MarketAction::buyListing);
    t.expectStatusInTime("BUY ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH");
    ASSERT_TRUE(requestUnconfirmed(t.game().waits, WaitChannel::market));
    ASSERT_GE(t.framesUntil([&] { return !channelBusy(t.game().waits, WaitChannel::market) && t.idle(); }), 0)
        << t.waitState();

    EXPECT_EQ(t.game().online.statusText, "PURCHASED // ITEM DELIVERED TO SAFE ROOM STORAGE");
    EXPECT_EQ(t.game().frontend.ui, UiScreen::AuctionBrowse);
    EXPECT_EQ(t.game().onlineClient.marketTotal, 5);
    EXPECT_EQ(t.game().online.marketBrowsePage, 0);
    EXPECT_EQ(t.game().onlineClient.marketListings.size(), 5u);
    EXPECT_FALSE(t.listed(RIFLE_LISTING));
    for (std::int64_t id = CELLS_LISTING; id <= NEXT_PAGE_LISTING; ++id) EXPECT_TRUE(t.listed(id)) << id;
    EXPECT_EQ(t.fx.service->requestsFor("market/buy").size(), 1u);
}

}  // namespace
}  // namespace market_settled
}  // namespace vn
