// The room's stations and the field pack opened with a slow or silent service: each opens at once
// on what the game holds while what it shows is read through the request queue. The frames keep
// coming, the reads end as the undelayed ones do, a read that times out says so and Esc closes,
// opening again while the read is out sends nothing, and an answer after closing is applied and
// opens nothing. No request is made on the frame thread.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "game/rules/online/online_wait.h"
#include "../../e2e/online_wait_rig.h"
#include "game/room/room_hud_controls_game.h"

namespace vn {
namespace {


// Where the player stands to reach each station of the room's own layout.
constexpr Vec2 AT_LOCKER{81.6f + 40.0f, 145.6f};
constexpr Vec2 AT_WORKBENCH{288.0f, 251.2f - 40.0f};
constexpr Vec2 AT_UPGRADE{323.2f, 86.4f + 40.0f};
constexpr Vec2 AT_FABRICATOR{416.0f, 249.6f - 40.0f};
constexpr Vec2 AT_RESEARCH{160.0f, 251.2f - 40.0f};

constexpr int SCRAP_HELD = 500;
constexpr int SCRAP_READ = 4321;
constexpr int LEVEL_HELD = 5;
constexpr int LEVEL_READ = 4;

struct StationOpen {
    const char* name;
    Vec2 at;  // where to stand; the pack opens with its key instead
    bool pack;
    const char* route;
    std::size_t requests;  // how many on route one opening sends
    OnlineWaitFor waits;
    const char* timeoutWords;  // on the banner
    std::function<bool(const Game&)> arrived;
};

bool inventoryRead(const Game& g) { return g.core.profile.scrap == SCRAP_READ; }
bool baseStateRead(const Game& g) { return g.core.profile.fabricatorLevel == LEVEL_READ; }

const StationOpen OPENS[] = {
    {"locker", AT_LOCKER, false, "inventory/list", 1, OnlineWaitFor::stationOpen,
     "SECURE STORAGE ERROR // THE SERVICE DID NOT ANSWER IN TIME", inventoryRead},
    // The inventory's document carries the archive too: one read gives both.
    {"workbench", AT_WORKBENCH, false, "inventory/list", 1, OnlineWaitFor::stationOpen,
     "WORKBENCH SYNC ERROR // THE SERVICE DID NOT ANSWER IN TIME", inventoryRead},
    {"upgrade grid", AT_UPGRADE, false, "safe_room/state", 1, OnlineWaitFor::stationOpen, "BASE STATE ERROR",
     baseStateRead},
    {"fabricator", AT_FABRICATOR, false, "inventory/list", 1, OnlineWaitFor::stationOpen,
     "FABRICATOR SYNC ERROR // THE SERVICE DID NOT ANSWER IN TIME", inventoryRead},
    {"research station", AT_RESEARCH, false, "inventory/list", 1, OnlineWaitFor::stationOpen,
     "RESEARCH SYNC ERROR // THE SERVICE DID NOT ANSWER IN TIME", inventoryRead},
    {"field pack", {}, true, "inventory/list", 1, OnlineWaitFor::packOpen,
     "INVENTORY SYNC ERROR // THE SERVICE DID NOT ANSWER IN TIME", inventoryRead},
};

struct OpenRig : test::OnlineWaitRig {
    std::mutex lock;

    void startInRoom() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(signInAndEnter());
        auto route = [&](const char* name, std::string body) {
            test::serveFromBook(*fx.service, lock, name, [body](const test::FakeRequest&) { return body; });
        };
        route("inventory/list",
              R"({"ok":true,"scrap":)" + std::to_string(SCRAP_READ) + R"(,"items":[],"blueprints":[]})");
        route("safe_room/state", R"({"ok":true,"base_level":)" + std::to_string(LEVEL_READ) +
                                     R"(,"workbench_level":3,"fabricator_level":)" + std::to_string(LEVEL_READ) +
                                     R"(,"power_core_level":4,"teleporter_level":1,"med_bay_level":1,)"
                                     R"("extracts":0,"expansion_level":0,"scrap":)" +
                                     std::to_string(SCRAP_READ) + "}");
        OnlineClient& client = game().onlineClient;
        client.visitIsOwner = true;
        client.expansionLevel = 0;
        client.moduleLayout.clear();
        Profile& profile = game().core.profile;
        profile.safeRoomLevel = LEVEL_HELD;
        profile.fabricatorLevel = LEVEL_HELD;
        profile.scrap = SCRAP_HELD;
    }
    void open(const StationOpen& c) {
        if (c.pack) {
            fx.press(fx.bound(KeyAction::inventory));
        } else {
            game().core.playerPos = c.at;
            game().interactSafeRoom();
        }
    }
    bool shown() { return game().core.inventoryOpen || game().frontend.ui == UiScreen::SecureStorage; }
};

struct OpenEnd {
    bool arrived;
    bool shown;
    bool waitingWordsGone;
    std::vector<std::string> requests;
    bool operator==(const OpenEnd&) const = default;
};

TEST(OnlineStationOpenWaits, ASlowServiceNeverHoldsAFrameAndTheReadsEndAsWithAQuickOne) {
    for (const StationOpen& c : OPENS) {
        SCOPED_TRACE(c.name);
        std::vector<OpenEnd> ends;
        for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
            SCOPED_TRACE(latency);
            OpenRig t;
            ASSERT_NO_FATAL_FAILURE(t.startInRoom());
            const std::size_t from = t.beginRun(latency);
            ASSERT_NO_FATAL_FAILURE(t.open(c));
            EXPECT_TRUE(t.shown());  // at once, on what the game holds
            ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
            if (latency > 0) t.expectDrewThroughTheWaits(c.name, latency, 20);
            ends.push_back({c.arrived(t.game()), t.shown(),
                            t.game().online.statusText != onlineWaitWords(c.waits),
                            t.requestLog(from, {"inventory/list", "safe_room/state"})});
        }
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_TRUE(ends[0].arrived);
        EXPECT_TRUE(ends[0].shown);
        EXPECT_EQ(ends[0].requests.size(), c.requests);
        EXPECT_TRUE(ends[0].waitingWordsGone);
        EXPECT_TRUE(ends[0] == ends[1]);
    }
}

// The social overlay's opening read asks each of its lists once: the pollers are not set to ask
// them again.
TEST(OnlineStationOpenWaits, TheSocialOverlayAsksEachListOnce) {
    OpenRig t;
    ASSERT_NO_FATAL_FAILURE(t.enterRoomWithoutPolls());
    t.fx.service->answer("friends/list", R"({"ok":true,"friends":[]})");
    t.fx.service->answer("social/players", R"({"ok":true,"players":[]})");
    const std::size_t from = t.fx.service->requestCount();
    t.game().online.pollerForce[POLLER_FRIENDS].store(false);  // whatever the room's entry asked
    t.game().online.pollerForce[POLLER_PLAYERS].store(false);
    pressTopBarButton(roomContextOf(t.game()), PANEL_OVERLAY_SOCIAL);
    ASSERT_EQ(t.game().online.openOverlay, PANEL_OVERLAY_SOCIAL);
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(t.requestLog(from, {"friends/list", "social/players"}),
              (std::vector<std::string>{"friends/list ", "social/players "}));
    EXPECT_FALSE(t.game().online.pollerForce[POLLER_FRIENDS].load());
    EXPECT_FALSE(t.game().online.pollerForce[POLLER_PLAYERS].load());
}

TEST(OnlineStationOpenWaits, ASilentServiceTimesOutInWordsAndEscCloses) {
    for (const StationOpen& c : OPENS) {
        SCOPED_TRACE(c.name);
        OpenRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        t.silenceService();
        ASSERT_NO_FATAL_FAILURE(t.open(c));
        EXPECT_TRUE(t.shown());
        t.expectTimeoutSaid(onlineWaitWords(c.waits), [&] { return t.game().core.statusText; }, c.timeoutWords);
        // Nothing else says the station is online: over the room the banner alone speaks, and on
        // the locker's screen, which draws no banner, the status line says the same.
        const bool onAScreen = t.game().frontend.ui != UiScreen::InWorld;
        EXPECT_EQ(t.game().online.statusText, onAScreen ? c.timeoutWords : "");
        EXPECT_FALSE(c.arrived(t.game()));
        t.fx.press(SDL_SCANCODE_ESCAPE);
        EXPECT_FALSE(t.shown());
    }
}

TEST(OnlineStationOpenWaits, OpeningAgainWhileTheReadIsOutSendsNothing) {
    for (const StationOpen& c : OPENS) {
        SCOPED_TRACE(c.name);
        OpenRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
        const std::size_t before = t.fx.service->requestsFor(c.route).size();
        ASSERT_NO_FATAL_FAILURE(t.open(c));
        t.frame();
        t.fx.press(SDL_SCANCODE_ESCAPE);
        ASSERT_FALSE(t.shown());
        ASSERT_NO_FATAL_FAILURE(t.open(c));
        EXPECT_TRUE(t.shown());
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_EQ(t.fx.service->requestsFor(c.route).size(), before + c.requests);
        EXPECT_TRUE(c.arrived(t.game()));
    }
}

TEST(OnlineStationOpenWaits, AnAnswerAfterClosingIsAppliedAndOpensNothing) {
    for (const StationOpen& c : OPENS) {
        SCOPED_TRACE(c.name);
        OpenRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom());
        t.delayService(test::LEFT_SCREEN_SERVICE_MS);
        ASSERT_NO_FATAL_FAILURE(t.open(c));
        t.frame();
        EXPECT_EQ(t.game().online.statusText, onlineWaitWords(c.waits));
        t.fx.press(SDL_SCANCODE_ESCAPE);
        ASSERT_FALSE(t.shown());
        const UiScreen left = t.game().frontend.ui;
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_FALSE(t.shown());
        EXPECT_EQ(t.game().frontend.ui, left);
        EXPECT_TRUE(c.arrived(t.game()));
        EXPECT_NE(t.game().online.statusText, onlineWaitWords(c.waits));
    }
}

}  // namespace
}  // namespace vn
