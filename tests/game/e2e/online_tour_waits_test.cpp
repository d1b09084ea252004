// One evening online, end to end, with the service quick and then slow: sign in, enter the room,
// buy on the market, put an item up, answer a party invite, deploy a co-op mission and extract,
// queue for the arena, visit a friend's room and log out. With the service 300 ms away no frame is
// held and the evening ends as the quick one does, with the same requests. No request is made on
// the frame thread.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/hud_layout.h"
#include "core/panel_codes.h"
#include "game/game.h"
#include "../run/e2e/online_mission_wait_rig.h"

namespace vn {
namespace {

using test::FakeRequest;

// The room menu's MARKET, the market menu's BROWSE AUCTIONS and SELL ITEM, the first browse row,
// the player card's VISIT SAFE ROOM.
constexpr int TOUR_MENU_MARKET_ENTRY = 4;
constexpr int TOUR_BROWSE_CARD_ENTRY = 0;
constexpr int TOUR_SELL_CARD_ENTRY = 1;
constexpr int TOUR_FIRST_ROW_ENTRY = 3;
constexpr int TOUR_CARD_VISIT_ENTRY = 4;
constexpr std::int64_t TOUR_RAVEN_ID = 78;

constexpr int TOUR_SCRAP = 900;
constexpr int TOUR_PRICE = 300;  // the first listing's
constexpr int TOUR_LISTING_FEE = 10;

const std::string TOUR_LISTINGS =
    R"({"ok":true,"total":2,"listings":[)"
    R"({"listing_id":1,"seller":"VOSS","type":13,"rarity":1,"variant":0,"quantity":1,"price":300,"own":false},)"
    R"({"listing_id":2,"seller":"QUILL","type":3,"rarity":0,"variant":0,"quantity":1,"price":150,"own":false}]})";

// The stash as the evening changes it: the rifle worn, the bought item in the stash until it is
// put up.
struct TourStash {
    std::mutex lock;
    int scrap = TOUR_SCRAP;
    bool bought = false;
    bool listed = false;

    std::string document(const std::string& extra = "") const {
        std::string items = R"({"uuid":"it-1","type":13,"rarity":0,"quantity":1,"location":"equipped","slot":"rifle"})";
        if (bought && !listed) items += R"(,{"uuid":"it-9","type":13,"rarity":1,"quantity":1,"location":"stash"})";
        return R"({"ok":true)" + extra + R"(,"scrap":)" + std::to_string(scrap) + R"(,"items":[)" + items +
               R"(],"blueprints":[]})";
    }
    void serve(test::FakeOnlineService& service) {
        test::serveFromBook(service, lock, "inventory/list", [this](const FakeRequest&) { return document(); });
        service.answer("market/list", TOUR_LISTINGS);
        test::serveFromBook(service, lock, "market/buy", [this](const FakeRequest&) {
            bought = true;
            scrap -= TOUR_PRICE;
            return document();
        });
        test::serveFromBook(service, lock, "market/list_item", [this](const FakeRequest&) {
            listed = true;
            scrap -= TOUR_LISTING_FEE;
            return document(R"(,"listing_fee":)" + std::to_string(TOUR_LISTING_FEE));
        });
    }
};

// The routes the evening's presses ask; the room's poller, its arena watch and the mission's
// status ask the others at their own pace, so they are left out of the comparison.
const std::set<std::string> TOUR_ROUTES = {
    "login",          "safe_room/visit",      "safe_room/customization", "inventory/list",
    "market/list",    "market/buy",           "market/list_item",        "party/decline",
    "mission/create", "mission/join",         "safe_room/state",         "progression/save",
    "mission/extract_loot", "mission/leave",  "character/list",          "pvp/queue/join",
    "safe_room/leave", "logout"};

struct TourRig : test::MissionWaitsRig {
    TourStash stash;

    // Presses, then lets the answers in until done holds; the status line on failing.
    void step(const char* name, const std::function<void()>& press, const std::function<bool()>& done) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(press());
        ASSERT_GE(framesUntil([&] { return idle() && done(); }, 15000), 0) << game().online.statusText;
    }
    const std::string& status() { return game().online.statusText; }
    UiScreen ui() { return game().frontend.ui; }

    void buy() {
        step("MARKET", [&] { press(UiScreen::OnlineSafeRoom, TOUR_MENU_MARKET_ENTRY); },
             [&] { return ui() == UiScreen::AuctionHouse; });
        step("BROWSE AUCTIONS", [&] { press(UiScreen::AuctionHouse, TOUR_BROWSE_CARD_ENTRY); },
             [&] { return ui() == UiScreen::AuctionBrowse; });
        pressHere(TOUR_FIRST_ROW_ENTRY);
        step("BUY", [&] { pressAction(MarketAction::buyListing); }, [] { return true; });
        EXPECT_EQ(status(), "PURCHASED // ITEM DELIVERED TO SAFE ROOM STORAGE");
        EXPECT_EQ(game().onlineClient.scrap, TOUR_SCRAP - TOUR_PRICE);
    }
    void list() {
        step("SELL ITEM", [&] { press(UiScreen::AuctionHouse, TOUR_SELL_CARD_ENTRY); },
             [&] { return ui() == UiScreen::MarketSell; });
        pressAction(MarketAction::chooseSellItem);
        step("LIST", [&] { pressAction(MarketAction::listSellItem); }, [] { return true; });
        EXPECT_EQ(status(), "LISTED // FEE 10 SCRAP // ITEM IN ESCROW");
        EXPECT_EQ(game().onlineClient.scrap, TOUR_SCRAP - TOUR_PRICE - TOUR_LISTING_FEE);
    }
    // KESTREL's invite has come in: DECLINE on its banner over the room.
    void declineInvite() {
        game().setUi(UiScreen::InWorld);
        game().online.openOverlay = PANEL_OVERLAY_NONE;
        game().onlineClient.partyInvites = {OnlineInviteInfo{31, 5, "KESTREL"}};
        step("invite DECLINE", [&] { fx.clickCentre(PARTY_INVITE_DECLINE_BUTTON); },
             [] { return true; });
        EXPECT_TRUE(game().onlineClient.partyInvites.empty());
    }
    void deployAndExtract() {
        step("DEPLOY", [&] { pressDeploy(); }, [&] { return deployed(); });
        EXPECT_EQ(status(), "ONLINE CO-OP // INSTANCE #9 // 1 OPERATIVE // NORMAL");
        step("extraction", [&] { game().beginTravel(TravelTarget::Extraction, true); }, [&] { return home(); });
        EXPECT_TRUE(game().drag.bunkerReturnPending);
        fx.press(SDL_SCANCODE_RETURN);  // the return card is read
    }
    void queue() {
        step("JOIN QUEUE", [&] { pressQueue(); }, [] { return true; });
        EXPECT_EQ(status(), "PVP QUEUED // DEATHMATCH");
        game().online.openOverlay = PANEL_OVERLAY_NONE;
    }
    // RAVEN is on the players list: VISIT SAFE ROOM on his card.
    void visit() {
        fx.service->answer("safe_room/visit", test::onlineVisitAnswer(false, peer.endpoint()));
        OnlinePlayerInfo raven;
        raven.id = TOUR_RAVEN_ID;
        raven.name = "RAVEN";
        raven.channel = 1;
        game().onlineClient.players = {raven};
        game().online.playersCursor = 0;
        step("VISIT SAFE ROOM", [&] { press(UiScreen::PlayerCard, TOUR_CARD_VISIT_ENTRY); },
             [&] { return game().online.onlineSafeRoomActive && game().onlineClient.visitOwnerName == "RAVEN"; });
    }
    void logOut() {
        step("LOG OUT",
             [&] {
                 const int entry = test::frontEntryOf(game(), UiScreen::GlobalWorld, ControlAction::logOut);
                 ASSERT_GE(entry, 0);
                 press(UiScreen::GlobalWorld, entry);
             },
             [&] { return ui() == UiScreen::Title; });
    }
};

struct TourEnd {
    UiScreen ui;
    std::string status;
    int scrap;
    std::size_t inventory;
    std::int64_t partyId;
    std::size_t invites;
    bool roomActive;
    bool missionActive;
    std::string visitOwner;
    bool queued;
    std::vector<std::string> requests;  // the presses' own, route and body, in order

    bool operator==(const TourEnd&) const = default;
};

TourEnd tourEnd(Game& game, const test::FakeOnlineService& service) {
    TourEnd end{game.frontend.ui,
                game.online.statusText,
                game.onlineClient.scrap,
                game.onlineClient.inventory.size(),
                game.onlineClient.partyId,
                game.onlineClient.partyInvites.size(),
                game.online.onlineSafeRoomActive,
                game.online.onlineMissionActive,
                game.onlineClient.visitOwnerName,
                game.onlineClient.pvp.queued,
                {}};
    for (const FakeRequest& r : service.requests()) {
        if (TOUR_ROUTES.contains(r.route)) end.requests.push_back(r.route + " " + r.body);
    }
    return end;
}

TEST(OnlineTourWaits, ASlowServiceNeverHoldsAFrameAndTheEveningEndsAsWithAQuickOne) {
    std::vector<TourEnd> ends;
    for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
        SCOPED_TRACE(latency);
        TourRig t;
        ASSERT_NO_FATAL_FAILURE(t.startWithMission());
        t.stash.serve(*t.fx.service);
        t.fx.service->answer("party/decline", R"({"ok":true})");
        t.fx.service->answer("logout", R"({"ok":true})");
        t.beginRun(latency);

        ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
        ASSERT_NO_FATAL_FAILURE(t.buy());
        ASSERT_NO_FATAL_FAILURE(t.list());
        ASSERT_NO_FATAL_FAILURE(t.declineInvite());
        ASSERT_NO_FATAL_FAILURE(t.deployAndExtract());
        ASSERT_NO_FATAL_FAILURE(t.queue());
        ASSERT_NO_FATAL_FAILURE(t.visit());
        ASSERT_NO_FATAL_FAILURE(t.logOut());

        ends.push_back(tourEnd(t.game(), *t.fx.service));
    }
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].ui, UiScreen::Title);
    EXPECT_EQ(ends[0].status, "LOGGED OUT");
    EXPECT_FALSE(ends[0].roomActive);
    EXPECT_FALSE(ends[0].missionActive);
    EXPECT_EQ(ends[0].requests, ends[1].requests);
    EXPECT_TRUE(ends[0] == ends[1]);
}

}  // namespace
}  // namespace vn
