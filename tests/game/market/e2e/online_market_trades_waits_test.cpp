// The rest of the market with a slow or silent service: SELL, MY LISTINGS, TRADE HISTORY and the
// dropbox read as they open, a listing put up and cancelled, a delivery claimed. The frames keep
// coming while they wait, the tour ends where the undelayed one does with the same requests, a
// request that times out says so on the screen it was sent from and opens nothing, a control
// pressed again while its request is out sends nothing, and an answer for a screen the player
// left updates the state and opens nothing. No request is made on the frame thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "game/rules/online/online_wait.h"
#include "../../e2e/online_wait_rig.h"
#include "../../e2e/safe_room_service_stock.h"

namespace vn {
namespace {

using test::FakeRequest;
using test::OnlineWaitRig;

constexpr int BOOK_SCRAP = 900;
constexpr int BOOK_LISTING_FEE = 10;

// The market's side of the service, changed as the player trades: the stash, the own listings
// and the deliveries waiting, each by item.
struct MarketBook {
    struct Entry {
        std::int64_t id;
        std::string uuid;
    };
    std::mutex lock;
    int scrap = BOOK_SCRAP;
    std::vector<std::string> stash = {"it-2"};
    std::vector<Entry> listings;
    std::vector<Entry> mailbox = {{5, "it-3"}};
    std::int64_t nextId = 40;

    static void take(std::vector<Entry>& from, std::int64_t id, std::string& uuid) {
        const auto found = std::find_if(from.begin(), from.end(), [id](const Entry& e) { return e.id == id; });
        if (found == from.end()) return;
        uuid = found->uuid;
        from.erase(found);
    }
    std::string document(const std::string& extra = "") const {
        std::string items = R"({"uuid":"it-1","type":13,"rarity":0,"quantity":1,"location":"equipped","slot":"rifle"})";
        for (const std::string& uuid : stash) {
            items += R"(,{"uuid":")" + uuid + R"(","type":3,"rarity":0,"quantity":1,"location":"stash"})";
        }
        std::string mail;
        for (const Entry& e : mailbox) {
            mail += (mail.empty() ? "" : ",") + (R"({"id":)" + std::to_string(e.id)) +
                    R"(,"kind":"market_return","type":3,"rarity":0,"quantity":1})";
        }
        return R"({"ok":true)" + extra + R"(,"scrap":)" + std::to_string(scrap) + R"(,"items":[)" + items +
               R"(],"mailbox":[)" + mail + R"(],"blueprints":[]})";
    }
    std::string own() const {
        std::string list;
        for (const Entry& e : listings) {
            list += (list.empty() ? "" : ",") + (R"({"listing_id":)" + std::to_string(e.id)) +
                    R"(,"seller":"KIT","type":3,"rarity":0,"quantity":1,"price":500,"own":true})";
        }
        return R"({"ok":true,"listings":[)" + list + "]}";
    }

    void serve(test::FakeOnlineService& service) {
        auto route = [&](const char* name, std::function<std::string(const FakeRequest&)> answer) {
            test::serveFromBook(service, lock, name, std::move(answer));
        };
        route("inventory/list", [this](const FakeRequest&) { return document(); });
        route("market/list_item", [this](const FakeRequest& r) {
            const std::string uuid = test::safeRoomStockField(r.body, "item_uuid");
            std::erase(stash, uuid);
            listings.push_back({nextId++, uuid});
            scrap -= BOOK_LISTING_FEE;
            return document(R"(,"listing_fee":)" + std::to_string(BOOK_LISTING_FEE));
        });
        route("market/mine", [this](const FakeRequest&) { return own(); });
        route("market/cancel", [this](const FakeRequest& r) {
            std::string uuid;
            take(listings, std::stoll(test::safeRoomStockField(r.body, "listing_id")), uuid);
            mailbox.push_back({nextId++, uuid});
            return std::string(R"({"ok":true})");
        });
        route("mailbox/claim", [this](const FakeRequest& r) {
            std::string uuid;
            take(mailbox, std::stoll(test::safeRoomStockField(r.body, "mail_id")), uuid);
            stash.push_back(uuid);
            return document();
        });
        route("market/history", [](const FakeRequest&) {
            return std::string(
                R"({"ok":true,"history":[{"id":1,"listing_id":3,"type":13,"rarity":0,"quantity":1,)"
                R"("seller":"KIT","buyer":"VOSS","price":400,"tax":20,"net":380,"role":"sold"}]})");
        });
    }
};

// A press of the tour: from a screen, on an entry of its list, to the screen it leads to.
struct TourStep {
    const char* name;
    UiScreen from;
    int entry;
    UiScreen to;
};

// Entries by hand from the screens' lists. The room menu: DROPBOX 1, MARKET 4. The market menu:
// SELL 1, MY LISTINGS 2, HISTORY 3, DROPBOX 5. The sell form: rows, PREV, NEXT, PRICE, HOURS,
// LIST, BACK. The own listings: rows, PREV, NEXT, CANCEL, BACK. The history: PREV, NEXT, BACK.
// The dropbox: rows, PREV, NEXT, BACK.
enum Step {
    ROOM_DROPBOX,
    FIRST_CLAIM,
    DROPBOX_BACK,
    MARKET,
    SELL,
    CHOOSE_ITEM,
    LIST,
    SELL_BACK,
    MY_LISTINGS,
    CHOOSE_LISTING,
    CANCEL,
    LISTINGS_BACK,
    HISTORY,
    HISTORY_BACK,
    MARKET_DROPBOX,
    RETURNED_CLAIM,
    STEP_COUNT,
};
const TourStep TOUR[STEP_COUNT] = {
    {"room DROPBOX", UiScreen::OnlineSafeRoom, 1, UiScreen::SafeRoomDropbox},
    {"claim", UiScreen::SafeRoomDropbox, 0, UiScreen::SafeRoomDropbox},
    {"dropbox BACK", UiScreen::SafeRoomDropbox, 2, UiScreen::OnlineSafeRoom},
    {"MARKET", UiScreen::OnlineSafeRoom, 4, UiScreen::AuctionHouse},
    {"SELL", UiScreen::AuctionHouse, 1, UiScreen::MarketSell},
    {"an item", UiScreen::MarketSell, 0, UiScreen::MarketSell},  // it-2, then it-3
    {"LIST", UiScreen::MarketSell, 6, UiScreen::MarketSell},
    {"sell BACK", UiScreen::MarketSell, 6, UiScreen::AuctionHouse},  // one row left
    {"MY LISTINGS", UiScreen::AuctionHouse, 2, UiScreen::MyListings},
    {"a listing", UiScreen::MyListings, 0, UiScreen::MyListings},
    {"CANCEL", UiScreen::MyListings, 3, UiScreen::MyListings},
    {"listings BACK", UiScreen::MyListings, 3, UiScreen::AuctionHouse},  // none left
    {"TRADE HISTORY", UiScreen::AuctionHouse, 3, UiScreen::TradeHistory},
    {"history BACK", UiScreen::TradeHistory, 2, UiScreen::AuctionHouse},
    {"market DROPBOX", UiScreen::AuctionHouse, 5, UiScreen::SafeRoomDropbox},
    {"claim the returned item", UiScreen::SafeRoomDropbox, 0, UiScreen::SafeRoomDropbox},
};

struct TradesRig : OnlineWaitRig {
    MarketBook book;

    void startInRoom() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(signInAndEnter());
        book.serve(*fx.service);
        game().setUi(UiScreen::OnlineSafeRoom);
    }
    // The press on the screen as it stands (a chosen item or listing stays chosen).
    void pressOn(Step step) {
        ASSERT_EQ(game().frontend.ui, TOUR[step].from) << TOUR[step].name << ": " << game().online.statusText;
        pressHere(TOUR[step].entry);
    }
    // The tour's presses before step, each answer let in.
    void walkTo(Step step) {
        for (int s = 0; s < step; ++s) {
            ASSERT_NO_FATAL_FAILURE(pressOn(static_cast<Step>(s)));
            ASSERT_GE(framesUntil([&] { return idle(); }), 0);
            ASSERT_EQ(game().frontend.ui, TOUR[s].to) << TOUR[s].name << ": " << game().online.statusText;
        }
    }
};

// The market's requests in the stand-in's log from from on: route and body of each, in order.
std::vector<std::string> tradeRequests(const test::FakeOnlineService& service, std::size_t from) {
    std::vector<std::string> asked;
    const std::vector<test::FakeRequest> all = service.requests();
    for (std::size_t i = from; i < all.size(); ++i) {
        const std::string& route = all[i].route;
        if (route.starts_with("market/") || route.starts_with("mailbox/") || route == "inventory/list") {
            asked.push_back(route + " " + all[i].body);
        }
    }
    return asked;
}

struct TradesEnd {
    UiScreen ui;
    std::string status;
    int scrap;
    std::size_t inventory;
    std::size_t mailbox;
    std::size_t ownListings;
    std::size_t history;
    std::vector<std::string> requests;

    bool operator==(const TradesEnd&) const = default;
};

TEST(OnlineMarketTradesWaits, ASlowServiceNeverHoldsAFrameAndTheTradesEndAsWithAQuickOne) {
    std::vector<TradesEnd> ends;
    for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
        SCOPED_TRACE(latency);
        TradesRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        const std::size_t from = t.fx.service->requestCount();
        t.fx.service->latencyMs.store(latency);
        t.framesRun = 0;
        ASSERT_NO_FATAL_FAILURE(t.walkTo(STEP_COUNT));
        if (latency > 0) t.expectDrewThroughTheWaits("trading", latency, 100);
        const OnlineClient& c = t.game().onlineClient;
        ends.push_back({t.game().frontend.ui, t.game().online.statusText, c.scrap, c.inventory.size(),
                        c.mailbox.size(), c.myMarketListings.size(), c.marketHistory.size(),
                        tradeRequests(*t.fx.service, from)});
    }
    ASSERT_EQ(ends.size(), 2u);
    // Both stash items and the rifle, nothing waiting, nothing listed; the fee paid.
    EXPECT_EQ(ends[0].ui, UiScreen::SafeRoomDropbox);
    EXPECT_EQ(ends[0].status, "DROPBOX DELIVERY CLAIMED // ITEM IN SECURE STASH");
    EXPECT_EQ(ends[0].scrap, BOOK_SCRAP - BOOK_LISTING_FEE);
    EXPECT_EQ(ends[0].inventory, 3u);
    EXPECT_EQ(ends[0].mailbox, 0u);
    EXPECT_EQ(ends[0].ownListings, 0u);
    EXPECT_EQ(ends[0].history, 1u);
    const std::vector<std::string> asked = {
        "inventory/list ",
        "mailbox/claim character_id=77&mail_id=5",
        "inventory/list ",
        "inventory/list ",
        "market/list_item character_id=77&item_uuid=it-2&price=50&duration_hours=24",
        "inventory/list ",
        "market/mine ",
        "market/cancel character_id=77&listing_id=40",
        "market/mine ",
        "inventory/list ",
        "market/history ",
        "inventory/list ",
        "mailbox/claim character_id=77&mail_id=41",
    };
    ASSERT_EQ(ends[0].requests.size(), asked.size());
    for (std::size_t i = 0; i < asked.size(); ++i) EXPECT_EQ(ends[0].requests[i], asked[i]) << i;
    EXPECT_TRUE(ends[0] == ends[1]);
}

// The presses that ask the service, with the route each sends first, its words on failure and
// where they show: on the screen pressed from, but the dropbox opens on the deliveries it holds.
// The market menu's SELL, MY LISTINGS and TRADE HISTORY and the dropbox's claim are rows of the
// flows table (online_flows_table_test.cpp), which runs them through these cases.
struct TradePress {
    Step step;
    const char* route;
    const char* timeoutWords;
    bool opensAnyway = false;
};
const TradePress PRESSES[] = {
    {ROOM_DROPBOX, "inventory/list", "INVENTORY ERROR: THE SERVICE DID NOT ANSWER IN TIME", true},
    {LIST, "market/list_item", "LIST ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH"},
    {CANCEL, "market/cancel", "CANCEL ERROR: THE SERVICE DID NOT ANSWER IN TIME"},
    {MARKET_DROPBOX, "inventory/list", "INVENTORY ERROR: THE SERVICE DID NOT ANSWER IN TIME", true},
};

TEST(OnlineMarketTradesWaits, ASilentServiceTimesOutInWordsOnTheScreenPressedFromAndOpensNothing) {
    for (const TradePress& c : PRESSES) {
        SCOPED_TRACE(TOUR[c.step].name);
        TradesRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        ASSERT_NO_FATAL_FAILURE(t.walkTo(c.step));
        t.silenceService();
        const UiScreen from = TOUR[c.step].from;
        const std::size_t inventory = t.game().onlineClient.inventory.size();
        t.pressOn(c.step);
        t.expectStatusInTime(c.timeoutWords);
        EXPECT_EQ(t.game().frontend.ui, c.opensAnyway ? TOUR[c.step].to : from);
        EXPECT_EQ(t.game().onlineClient.inventory.size(), inventory);
        // Waiting again, Esc leaves at once.
        t.game().setUi(from);
        t.pressOn(c.step);
        t.frame();
        t.fx.press(SDL_SCANCODE_ESCAPE);
        EXPECT_NE(t.game().frontend.ui, from);
    }
}

TEST(OnlineMarketTradesWaits, AControlPressedAgainWhileItsRequestIsOutSendsNothing) {
    for (const TradePress& c : PRESSES) {
        SCOPED_TRACE(TOUR[c.step].name);
        TradesRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        ASSERT_NO_FATAL_FAILURE(t.walkTo(c.step));
        t.expectOneRequestForTwoPresses([&] { t.pressOn(c.step); }, TOUR[c.step].entry, c.route);
        EXPECT_EQ(t.game().frontend.ui, TOUR[c.step].to) << t.game().online.statusText;
    }
}

// Left at once with Esc: the answer still brings what it read or did (a claim still moves the
// item, a listing still takes it into escrow), opens nothing, and leaves no waiting words.
TEST(OnlineMarketTradesWaits, AnAnswerForAScreenThatWasLeftIsAppliedAndOpensNothing) {
    struct Case {
        Step step;
        OnlineWaitFor waits;
        std::function<void(OnlineClient&)> forget;  // so a read is seen to arrive
        std::function<bool(const OnlineClient&)> arrived;
    };
    const auto none = [](OnlineClient&) {};
    const Case cases[] = {
        {ROOM_DROPBOX, OnlineWaitFor::dropboxOpen, [](OnlineClient& c) { c.mailbox.clear(); },
         [](const OnlineClient& c) { return c.mailbox.size() == 1; }},
        {FIRST_CLAIM, OnlineWaitFor::claim, none,
         [](const OnlineClient& c) { return c.mailbox.empty() && c.inventory.size() == 3; }},
        {SELL, OnlineWaitFor::sellOpen, [](OnlineClient& c) { c.inventory.clear(); },
         [](const OnlineClient& c) { return c.inventory.size() == 3; }},
        {LIST, OnlineWaitFor::listing, none,
         [](const OnlineClient& c) { return c.inventory.size() == 2 && c.scrap == BOOK_SCRAP - BOOK_LISTING_FEE; }},
        {MY_LISTINGS, OnlineWaitFor::ownListingsRead, [](OnlineClient& c) { c.myMarketListings.clear(); },
         [](const OnlineClient& c) { return c.myMarketListings.size() == 1; }},
        {CANCEL, OnlineWaitFor::cancelListing, none,
         [](const OnlineClient& c) { return c.myMarketListings.empty() && c.mailbox.size() == 1; }},
        {HISTORY, OnlineWaitFor::historyRead, [](OnlineClient& c) { c.marketHistory.clear(); },
         [](const OnlineClient& c) { return c.marketHistory.size() == 1; }},
        {MARKET_DROPBOX, OnlineWaitFor::dropboxOpen, [](OnlineClient& c) { c.mailbox.clear(); },
         [](const OnlineClient& c) { return c.mailbox.size() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TOUR[c.step].name);
        TradesRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        ASSERT_NO_FATAL_FAILURE(t.walkTo(c.step));
        c.forget(t.game().onlineClient);
        ASSERT_NO_FATAL_FAILURE(t.expectLeavingWhileItWaits([&] { t.pressOn(c.step); }, TOUR[c.step].from, c.waits));
        EXPECT_TRUE(c.arrived(t.game().onlineClient));
    }
}

}  // namespace
}  // namespace vn
