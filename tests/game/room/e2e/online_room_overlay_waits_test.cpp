// The safe room's records and shop overlays with a slow or silent service: an achievement's reward
// claimed, the community event's reward claimed, a title equipped, a requisition offer bought, a
// credits package's checkout created. The frames keep coming while they wait,
// the presses end where the undelayed ones do with the same requests, a request that times out
// says so and Esc closes the overlay, a control pressed again while its request is out sends
// nothing, and an answer that arrives after the overlay was closed updates the records, opens
// nothing (no checkout in the browser) and leaves what the game took in meanwhile. No request is made on the frame thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/online_storage_shop.h"
#include "game/rules/online/online_wait.h"
#include "../../e2e/online_wait_rig.h"
#include "../../e2e/safe_room_service_stock.h"
#include "game/room/safe_room_overlays_game.h"

namespace vn {
namespace {

using test::FakeAnswer;
using test::FakeRequest;
using test::OnlineWaitRig;

constexpr std::int32_t ROOM_ACHIEVEMENT_ID = 10;
constexpr std::int32_t ROOM_EVENT_ID = 3;
constexpr std::int32_t ROOM_RAT_TITLE = 1;
constexpr std::int32_t ROOM_VETERAN_TITLE = 2;
constexpr std::int32_t ROOM_OFFER_ID = 40;
constexpr int ROOM_CREDITS = 500;
constexpr int ROOM_OFFER_PRICE = 120;
constexpr const char* ROOM_CHECKOUT_URL = "https://pay.example.test/checkout/9";

// The records as the service keeps them, changed as the player claims, equips and buys.
struct RecordsBook {
    std::mutex lock;
    bool achievementClaimed = false;
    bool eventClaimed = false;
    std::int32_t equipped = ROOM_RAT_TITLE;
    int credits = ROOM_CREDITS;
    bool coatOwned = false;  // the offer's skin, once bought

    std::string document() const {
        const auto flag = [](bool on) { return on ? std::string("true") : std::string("false"); };
        return R"({"ok":true,"tessark_credits":)" + std::to_string(credits) + R"(,"achievements":[{"id":)" +
               std::to_string(ROOM_ACHIEVEMENT_ID) +
               R"(,"key":"first","name":"FIRST BLOOD","progress":1,"target":1,"completed":true,"claimed":)" +
               flag(achievementClaimed) + R"(}],"events":[{"id":)" + std::to_string(ROOM_EVENT_ID) +
               R"(,"key":"hunt","name":"SIGNAL HUNT","status":"active","global_progress":500,"global_target":500,)"
               R"("contribution":5,"min_contribution":1,"claimed":)" +
               flag(eventClaimed) + R"(}],"titles":[{"id":)" + std::to_string(ROOM_RAT_TITLE) +
               R"(,"title_key":"rat","name":"RAT","equipped":)" + flag(equipped == ROOM_RAT_TITLE) + R"(},{"id":)" +
               std::to_string(ROOM_VETERAN_TITLE) + R"(,"title_key":"vet","name":"VETERAN","equipped":)" +
               flag(equipped == ROOM_VETERAN_TITLE) + R"(}],"requisition_items":[{"id":)" + std::to_string(ROOM_OFFER_ID) +
               R"(,"name":"ASH COAT","price_tc":)" + std::to_string(ROOM_OFFER_PRICE) +
               R"(,"reward_kind":"player_skin","reward_id":200}],"tc_packages":[{"id":7,"sku":"tc_small","name":"PACK S"}]})";
    }

    void buy() {
        credits -= ROOM_OFFER_PRICE;
        coatOwned = true;
    }
    std::string looks() const {
        return std::string(R"({"ok":true,"player_skins":[)") + (coatOwned ? R"({"id":200,"source":"requisition"})" : "") +
               R"(],"weapon_skins":[]})";
    }

    void serve(test::FakeOnlineService& service) {
        test::serveFromBook(service, lock, "character/customization", [this](const FakeRequest&) { return looks(); });
        auto route = [&](const char* name, std::function<void(const FakeRequest&)> change) {
            service.handle(name, [this, change](const FakeRequest& r) {
                std::lock_guard hold(lock);
                change(r);
                return FakeAnswer{200, document()};
            });
        };
        route("records/state", [](const FakeRequest&) {});
        route("records/claim", [this](const FakeRequest&) { achievementClaimed = true; });
        route("events/claim", [this](const FakeRequest&) { eventClaimed = true; });
        route("records/equip_title", [this](const FakeRequest& r) {
            equipped = std::stoi(test::safeRoomStockField(r.body, "title_id"));
        });
        route("requisition/buy", [this](const FakeRequest&) { buy(); });
        service.handle("requisition/create_order", [](const FakeRequest&) {
            return FakeAnswer{200, std::string(R"({"ok":true,"checkout_url":")") + ROOM_CHECKOUT_URL + R"("})"};
        });
    }
};

// A press of the records or the shop: the overlay (and shop tab) it is on, its control, the route
// it sends, the words once it went through, once it went through after the overlay was closed
// (none of its own for a checkout: it opens nothing) and on a timeout, and how its answer is seen in the state (a checkout changes none).
struct RecordsPress {
    const char* name;
    int overlay;
    int shopTab;
    ControlAction action;
    std::int64_t argument;
    const char* route;
    OnlineWaitFor waits;
    const char* doneWords;
    const char* leftWords;
    const char* timeoutWords;
    std::function<bool(const OnlineClient&)> arrived;
};
const RecordsPress RECORDS_PRESSES[] = {
    {"CLAIM REWARD", PANEL_OVERLAY_RECORDS, 0, ControlAction::claimAchievement, 0, "records/claim",
     OnlineWaitFor::achievementClaim, "ACHIEVEMENT CLAIMED // FIRST BLOOD", "ACHIEVEMENT CLAIMED // FIRST BLOOD",
     "RECORD ERROR: THE SERVICE DID NOT ANSWER IN TIME",
     [](const OnlineClient& c) { return c.achievements.size() == 1 && c.achievements[0].claimed; }},
    {"the event's box", PANEL_OVERLAY_RECORDS, 0, ControlAction::claimSessionEvent, 0, "events/claim",
     OnlineWaitFor::eventClaim, "SESSION EVENT REWARD CLAIMED", "SESSION EVENT REWARD CLAIMED",
     "EVENT ERROR: THE SERVICE DID NOT ANSWER IN TIME",
     [](const OnlineClient& c) { return c.events.size() == 1 && c.events[0].claimed; }},
    {"VETERAN", PANEL_OVERLAY_RECORDS, 0, ControlAction::equipTitle, 1, "records/equip_title",
     OnlineWaitFor::titleEquip, "TITLE EQUIPPED // VETERAN", "TITLE EQUIPPED // VETERAN",
     "TITLE ERROR: THE SERVICE DID NOT ANSWER IN TIME",
     [](const OnlineClient& c) { return c.titles.size() == 2 && c.titles[1].equipped && !c.titles[0].equipped; }},
    {"BUY", PANEL_OVERLAY_SHOP, SHOP_TAB_REQUISITION, ControlAction::buyShopOffer, 0, "requisition/buy",
     OnlineWaitFor::shopPurchase, "REQUISITION ACQUIRED // ASH COAT", "REQUISITION ACQUIRED // ASH COAT",
     "SHOP ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH",
     [](const OnlineClient& c) { return c.records.tessarkCredits == ROOM_CREDITS - ROOM_OFFER_PRICE; }},
    {"BUY NOW", PANEL_OVERLAY_SHOP, SHOP_TAB_CREDITS, ControlAction::buyCreditPackage, 0, "requisition/create_order",
     OnlineWaitFor::creditOrder, "SECURE CHECKOUT OPENED // PACK S", "",
     "PAYMENT ERROR // PACK S // THE SERVICE DID NOT ANSWER IN TIME", nullptr},
};

struct RecordsRig : OnlineWaitRig {
    RecordsBook book;
    std::vector<std::string> openedUrls;

    // In the room with the records overlay open on the achievement, nothing claimed yet.
    void startOnRecords() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(signInAndEnter());
        book.serve(*fx.service);
        ASSERT_TRUE(game().onlineClient.applyRecordsResponse(book.document()));
        game().online.openOverlay = PANEL_OVERLAY_RECORDS;
        game().online.overlayScroll[OVERLAY_SCROLL_RECORDS_PAGE] = 0;
        game().online.overlayScroll[OVERLAY_SCROLL_RECORDS_SELECTION] = 0;
        game().online.overlayScroll[OVERLAY_SCROLL_SHOP_PAGE] = 0;
        game().online.overlayScroll[OVERLAY_SCROLL_SHOP_OFFER] = 0;
        game().openBrowserUrl = [this](const std::string& url) {
            openedUrls.push_back(url);
            return true;
        };
    }
    // The press's overlay as shown, on its tab.
    void show(const RecordsPress& press) {
        game().online.openOverlay = press.overlay;
        game().online.overlayScroll[OVERLAY_SCROLL_SHOP_TAB] = press.shopTab;
    }
    // The overlay's control for press as drawn now.
    UiControl shown(const RecordsPress& press) {
        for (const UiControl& c : safeRoomOverlayControls(roomContextOf(game()))) {
            if (c.action == press.action && c.argument == press.argument) return c;
        }
        ADD_FAILURE() << press.name << " is not shown";
        return {};
    }
    // A pointer press on the control's centre on its overlay.
    void pressOn(const RecordsPress& press) {
        show(press);
        const CanvasRect box = shown(press).box;
        game().actOnStep(pressSafeRoomOverlayControl(roomContextOf(game()), (box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2));
    }
};

// The records' requests from from on: route and body of each, in order.
std::vector<std::string> recordsRequests(const test::FakeOnlineService& service, std::size_t from) {
    std::vector<std::string> asked;
    const std::vector<FakeRequest> all = service.requests();
    for (std::size_t i = from; i < all.size(); ++i) {
        const std::string& route = all[i].route;
        if (route == "records/claim" || route == "events/claim" || route == "records/equip_title" ||
            route.starts_with("requisition/")) {
            asked.push_back(route + " " + all[i].body);
        }
    }
    return asked;
}

struct RecordsEnd {
    std::string status;
    int overlay;
    bool achievementClaimed;
    bool eventClaimed;
    std::string equippedTitle;
    int credits;
    std::vector<std::string> urls;
    std::vector<std::string> requests;

    bool operator==(const RecordsEnd&) const = default;
};

TEST(OnlineRoomOverlayWaits, ASlowServiceNeverHoldsAFrameAndTheRecordsEndAsWithAQuickOne) {
    std::vector<RecordsEnd> ends;
    for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
        SCOPED_TRACE(latency);
        RecordsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startOnRecords());
        const std::size_t from = t.fx.service->requestCount();
        t.fx.service->latencyMs.store(latency);
        t.framesRun = 0;
        for (const RecordsPress& press : RECORDS_PRESSES) {
            t.pressOn(press);
            ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0) << press.name;
            EXPECT_EQ(t.game().online.statusText, press.doneWords);
        }
        if (latency > 0) t.expectDrewThroughTheWaits("in the records and the shop", latency, 100);
        const OnlineClient& c = t.game().onlineClient;
        const bool titleShown = c.titles.size() == 2;
        ends.push_back({t.game().online.statusText, t.game().online.openOverlay,
                        !c.achievements.empty() && c.achievements[0].claimed, !c.events.empty() && c.events[0].claimed,
                        titleShown && c.titles[1].equipped ? c.titles[1].name : "", c.records.tessarkCredits,
                        t.openedUrls, recordsRequests(*t.fx.service, from)});
    }
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].status, "SECURE CHECKOUT OPENED // PACK S");
    EXPECT_EQ(ends[0].overlay, PANEL_OVERLAY_SHOP);
    EXPECT_TRUE(ends[0].achievementClaimed);
    EXPECT_TRUE(ends[0].eventClaimed);
    EXPECT_EQ(ends[0].equippedTitle, "VETERAN");
    EXPECT_EQ(ends[0].credits, ROOM_CREDITS - ROOM_OFFER_PRICE);
    EXPECT_EQ(ends[0].urls, std::vector<std::string>{ROOM_CHECKOUT_URL});
    const std::vector<std::string> asked = {
        "records/claim character_id=77&achievement_id=10",
        "events/claim character_id=77&event_id=3",
        "records/equip_title character_id=77&title_id=2",
        "requisition/buy character_id=77&item_id=40",
        "requisition/create_order character_id=77&package_id=7&package_sku=tc_small",
    };
    EXPECT_EQ(ends[0].requests, asked);
    EXPECT_TRUE(ends[0] == ends[1]);
}

TEST(OnlineRoomOverlayWaits, ASilentServiceTimesOutInWordsOnTheOverlayAndEscClosesIt) {
    for (const RecordsPress& press : RECORDS_PRESSES) {
        SCOPED_TRACE(press.name);
        RecordsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startOnRecords());
        t.silenceService();
        t.pressOn(press);
        t.expectTimeoutSaid(onlineWaitWords(press.waits), [&] { return t.game().online.statusText; },
                            press.timeoutWords);
        EXPECT_EQ(t.game().online.openOverlay, press.overlay);
        EXPECT_TRUE(t.openedUrls.empty());
        if (press.arrived) EXPECT_FALSE(press.arrived(t.game().onlineClient));
        // Waiting again, Esc closes the overlay at once.
        t.pressOn(press);
        t.frame();
        t.fx.press(SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(t.game().online.openOverlay, PANEL_OVERLAY_NONE);
    }
}

TEST(OnlineRoomOverlayWaits, AControlPressedAgainWhileItsRequestIsOutSendsNothing) {
    for (const RecordsPress& press : RECORDS_PRESSES) {
        SCOPED_TRACE(press.name);
        RecordsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startOnRecords());
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
        t.pressOn(press);
        t.frame();
        const ControlList controls = safeRoomOverlayControls(roomContextOf(t.game()));
        const auto at = std::find_if(controls.begin(), controls.end(), [&](const UiControl& c) {
            return c.action == press.action && c.argument == press.argument;
        });
        ASSERT_NE(at, controls.end());
        EXPECT_TRUE(at->pending);
        EXPECT_FALSE(controlTakesPress(controls, static_cast<int>(at - controls.begin())));
        // Another of the overlay's presses waits its turn too.
        for (const RecordsPress& other : RECORDS_PRESSES) t.pressOn(other);
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_EQ(t.fx.service->requestsFor(press.route).size(), 1u);
        EXPECT_EQ(recordsRequests(*t.fx.service, 0).size(), 1u);
        EXPECT_EQ(t.game().online.statusText, press.doneWords);
        for (const UiControl& c : safeRoomOverlayControls(roomContextOf(t.game()))) EXPECT_FALSE(c.pending) << c.label;
    }
}

// Closed at once with Esc: the answer still brings the claim or the title, opens nothing, leaves
// what the game took in meanwhile, and no waiting words.
TEST(OnlineRoomOverlayWaits, AnAnswerAfterTheOverlayClosedIsAppliedAndOpensNothing) {
    for (const RecordsPress& press : RECORDS_PRESSES) {
        SCOPED_TRACE(press.name);
        RecordsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startOnRecords());
        t.fx.service->latencyMs.store(200);
        t.pressOn(press);
        t.frame();
        EXPECT_EQ(t.game().online.statusText, onlineWaitWords(press.waits));
        t.fx.press(SDL_SCANCODE_ESCAPE);
        ASSERT_EQ(t.game().online.openOverlay, PANEL_OVERLAY_NONE);
        const UiScreen left = t.game().frontend.ui;
        // Taken in while the press was out, by a request that is not the records'.
        t.game().onlineClient.marketHistory.push_back(OnlineMarketHistoryEntry{});
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_EQ(t.game().online.openOverlay, PANEL_OVERLAY_NONE);
        EXPECT_EQ(t.game().frontend.ui, left);
        if (press.arrived) EXPECT_TRUE(press.arrived(t.game().onlineClient));
        EXPECT_NE(t.game().online.statusText, onlineWaitWords(press.waits));
        if (*press.leftWords != '\0') EXPECT_EQ(t.game().online.statusText, press.leftWords);
        EXPECT_TRUE(t.openedUrls.empty());
        EXPECT_EQ(t.game().onlineClient.marketHistory.size(), 1u);
    }
}

// A purchase is paid once however the player walks about before its answer: BUY with a slow
// service, the shop closed, the pause menu opened and closed, the shop opened again and BUY
// pressed again. The purchase still holds its wait: BUY is drawn working, the second press says
// why, and one purchase reaches the service.
TEST(OnlineRoomOverlayWaits, APurchaseIsPaidOnceWhenTheShopIsLeftAndOpenedAgainBeforeItsAnswer) {
    RecordsRig t;
    ASSERT_NO_FATAL_FAILURE(t.startOnRecords());
    const RecordsPress& buy = RECORDS_PRESSES[3];
    t.fx.service->latencyMs.store(test::LEFT_SCREEN_SERVICE_MS);
    const std::size_t from = t.fx.service->requestCount();
    t.pressOn(buy);
    t.frame();
    t.fx.press(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(t.game().online.openOverlay, PANEL_OVERLAY_NONE);
    t.frame();
    t.fx.press(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(t.game().frontend.ui, UiScreen::Pause);
    t.frame();
    t.fx.press(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(t.game().frontend.ui, UiScreen::InWorld);
    t.frame();
    ASSERT_EQ(t.fx.service->requestsFor("requisition/buy").size(), 1u);
    t.show(buy);
    EXPECT_TRUE(t.shown(buy).pending);
    t.pressOn(buy);
    EXPECT_EQ(t.game().online.statusText, "WAIT // ACQUIRING REQUISITION...");
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0) << t.waitState();
    const std::vector<std::string> sent = recordsRequests(*t.fx.service, from);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].starts_with("requisition/buy ")) << sent[0];
    EXPECT_EQ(t.book.credits, ROOM_CREDITS - ROOM_OFFER_PRICE);
    EXPECT_EQ(t.game().onlineClient.records.tessarkCredits, ROOM_CREDITS - ROOM_OFFER_PRICE);
    EXPECT_FALSE(t.shown(buy).pending);
}

// A claim and at once a shop purchase: while the claim is out the shop's BUY takes no press and
// says why; only the claim reaches the service, and the credits stay as they were.
TEST(OnlineRoomOverlayWaits, APurchaseWhileAClaimIsOutIsRefusedInWords) {
    RecordsRig t;
    ASSERT_NO_FATAL_FAILURE(t.startOnRecords());
    t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
    const std::size_t from = t.fx.service->requestCount();
    t.pressOn(RECORDS_PRESSES[0]);  // CLAIM REWARD
    t.frame();
    const RecordsPress& buy = RECORDS_PRESSES[3];
    t.show(buy);
    EXPECT_EQ(t.shown(buy).refusal, "WAIT // CLAIMING ACHIEVEMENT...");
    t.pressOn(buy);
    EXPECT_EQ(t.game().online.statusText, "WAIT // CLAIMING ACHIEVEMENT...");
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    const std::vector<std::string> sent = recordsRequests(*t.fx.service, from);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].starts_with("records/claim ")) << sent[0];
    EXPECT_EQ(t.game().onlineClient.records.tessarkCredits, ROOM_CREDITS);
    EXPECT_TRUE(RECORDS_PRESSES[0].arrived(t.game().onlineClient));
    // Once the claim is in, BUY goes through.
    t.pressOn(buy);
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_TRUE(buy.arrived(t.game().onlineClient));
}

// A session the service refused while a claim is out ends every wait at once, as signing out
// does: nothing stays pending or busy for the next sign-in, and the claim's late answer opens
// nothing.
TEST(OnlineRoomOverlayWaits, ALostSessionEndsEveryWaitItHeld) {
    RecordsRig t;
    ASSERT_NO_FATAL_FAILURE(t.startOnRecords());
    t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
    t.pressOn(RECORDS_PRESSES[0]);  // CLAIM REWARD
    ASSERT_TRUE(channelBusy(t.game().waits, WaitChannel::room));
    t.game().onlineClient.sessionRefused = true;
    t.frame();
    EXPECT_EQ(t.game().frontend.ui, UiScreen::OnlineAccount);
    for (std::size_t c = 0; c < WAIT_CHANNEL_COUNT; ++c) {
        EXPECT_FALSE(channelBusy(t.game().waits, static_cast<WaitChannel>(c))) << c;
    }
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(t.game().frontend.ui, UiScreen::OnlineAccount);
    EXPECT_NE(t.game().online.statusText, "ACHIEVEMENT CLAIMED // FIRST BLOOD");
}

// The service takes the purchase and charges for it, but answers beyond the time limit: the game
// gives up on the answer and cannot tell whether the offer was bought. ACQUIRE ITEM then says it is
// being checked and takes no press, the words say the purchase may still go through, and once the
// balance and the items are read again the credits show one charge only (400 -> 280), however often
// the player pressed meanwhile.
TEST(OnlineRoomOverlayWaits, APurchaseGivenUpAtItsTimeLimitIsNotPaidTwice) {
    RecordsRig t;
    ASSERT_NO_FATAL_FAILURE(t.startOnRecords());
    constexpr int CREDITS_BEFORE = 400;
    {
        std::lock_guard hold(t.book.lock);
        t.book.credits = CREDITS_BEFORE;
    }
    ASSERT_TRUE(t.game().onlineClient.applyRecordsResponse(t.book.document()));
    t.game().onlineClient.transferTimeoutMs = test::SILENT_TIMEOUT_MS;
    // Charged when the service takes the request; its answer never comes in time.
    t.fx.service->handle("requisition/buy", [&t](const FakeRequest&) {
        std::lock_guard hold(t.book.lock);
        t.book.credits -= ROOM_OFFER_PRICE;
        FakeAnswer late{200, t.book.document()};
        late.heldUntil = [] { return false; };
        return late;
    });
    const RecordsPress& buy = RECORDS_PRESSES[3];
    ASSERT_EQ(buy.action, ControlAction::buyShopOffer);
    const std::size_t from = t.fx.service->requestCount();

    t.pressOn(buy);
    t.expectTimeoutSaid(onlineWaitWords(buy.waits), [&] { return t.game().online.statusText; },
                        "SHOP ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH");
    // Until the check is in, the control says so and a press on it sends nothing.
    EXPECT_TRUE(requestUnconfirmed(t.game().waits, WaitChannel::room));
    EXPECT_EQ(t.shown(buy).label, UNCONFIRMED_LABEL);
    EXPECT_TRUE(t.shown(buy).pending);
    for (int i = 0; i < 3; ++i) t.pressOn(buy);
    ASSERT_GE(t.framesUntil([&] { return !channelBusy(t.game().waits, WaitChannel::room) && t.idle(); }), 0);
    EXPECT_EQ(t.fx.service->requestsFor("requisition/buy").size(), 1u);
    EXPECT_EQ(recordsRequests(*t.fx.service, from).size(), 1u);
    EXPECT_EQ(t.game().onlineClient.records.tessarkCredits, CREDITS_BEFORE - ROOM_OFFER_PRICE);
    EXPECT_NE(t.shown(buy).label, UNCONFIRMED_LABEL);
    EXPECT_FALSE(t.shown(buy).pending);
}

// A purchase the service did not answer within its time limit is settled once the check has read
// what the service did: bought, the words say so as an answered purchase does and the offer shows
// as owned, taking no press; never done, the words say so, nothing was spent and ACQUIRE ITEM
// takes a press. Nothing unconfirmed stays drawn, and after signing in again the shop shows the
// same.
TEST(OnlineRoomOverlayWaits, APurchaseGivenUpAtItsTimeLimitIsSettledInWordsAndOnTheShop) {
    struct Case {
        const char* name;
        bool goesThrough;
        const char* words;
        int credits;
        const char* label;
    };
    const Case cases[] = {
        {"it went through", true, "REQUISITION ACQUIRED // ASH COAT", ROOM_CREDITS - ROOM_OFFER_PRICE, "OWNED"},
        {"it never did", false, "SHOP ERROR // DID NOT GO THROUGH // NOTHING SPENT", ROOM_CREDITS, "ACQUIRE ITEM"},
    };
    const RecordsPress& buy = RECORDS_PRESSES[3];
    ASSERT_EQ(buy.action, ControlAction::buyShopOffer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startOnRecords());
        t.game().onlineClient.transferTimeoutMs = test::SILENT_TIMEOUT_MS;
        if (c.goesThrough) {
            // Bought as the service takes the request; its answer never comes in time.
            t.fx.service->handle("requisition/buy", [&t](const FakeRequest&) {
                std::lock_guard hold(t.book.lock);
                t.book.buy();
                FakeAnswer late{200, t.book.document()};
                late.heldUntil = [] { return false; };
                return late;
            });
        } else {
            t.fx.service->hang("requisition/buy");
        }
        // The check's reads come back a while after they are sent, on the test clock.
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);

        t.pressOn(buy);
        t.expectTimeoutSaid(onlineWaitWords(buy.waits), [&] { return t.game().online.statusText; },
                            "SHOP ERROR // NO ANSWER IN TIME // MAY STILL GO THROUGH");
        ASSERT_TRUE(requestUnconfirmed(t.game().waits, WaitChannel::room));
        EXPECT_TRUE(t.drawsTextWith("UNCONFIRMED"));
        t.pressOn(buy);
        EXPECT_EQ(t.game().online.statusText, UNCONFIRMED_WORDS);

        ASSERT_GE(t.framesUntil([&] { return !channelBusy(t.game().waits, WaitChannel::room) && t.idle(); }), 0)
            << t.waitState();
        EXPECT_EQ(t.game().online.statusText, c.words);
        EXPECT_EQ(t.game().onlineClient.records.tessarkCredits, c.credits);
        EXPECT_FALSE(t.drawsTextWith("UNCONFIRMED"));
        UiControl shown = t.shown(buy);
        EXPECT_EQ(shown.label, c.label);
        EXPECT_FALSE(shown.pending);
        EXPECT_EQ(shown.enabled, !c.goesThrough);
        EXPECT_EQ(t.fx.service->requestsFor("requisition/buy").size(), 1u);

        // Signed in again, the shop reads the same.
        t.game().onlineClient.sessionRefused = true;
        t.frame();
        ASSERT_EQ(t.game().frontend.ui, UiScreen::OnlineAccount);
        t.fx.service->latencyMs.store(0);
        ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
        t.game().online.overlayScroll[OVERLAY_SCROLL_SHOP_PAGE] = 0;
        t.game().online.overlayScroll[OVERLAY_SCROLL_SHOP_OFFER] = 0;
        t.show(buy);
        shown = t.shown(buy);
        EXPECT_EQ(shown.label, c.label);
        EXPECT_EQ(shown.enabled, !c.goesThrough);
        EXPECT_EQ(t.game().onlineClient.records.tessarkCredits, c.credits);
        EXPECT_EQ(t.fx.service->requestsFor("requisition/buy").size(), 1u);
    }
}

}  // namespace
}  // namespace vn
