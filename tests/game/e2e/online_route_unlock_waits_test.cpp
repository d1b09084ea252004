// The deployment map's route unlock with a slow or silent service: it is asked through the request
// queue with the map's DEPLOY pending, the frames keep coming, a slow answer ends as a quick one
// does, a silent one says so in words, Esc closes the map meanwhile, and an answer after the map
// closed takes the route and the scrap over and opens nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "game/room/station_context_game.h"
#include "game/room/deployment_map_controls.h"
#include "game/rules/online/online_wait.h"
#include "game/room/safe_room_panel_controls_game.h"
#include "deployment_map_wait_rig.h"
#include "online_wait_rig.h"

namespace vn {
namespace {


// Where the player stands to reach the pad of the room's own layout.
constexpr Vec2 AT_THE_PAD{544.0f, 224.0f};
constexpr int LUNAR_ROUTE = 1;
constexpr int SCRAP_BEFORE_UNLOCK = 1000;
constexpr int SCRAP_AFTER_UNLOCK = SCRAP_BEFORE_UNLOCK - 900;  // the lunar route's price

// The room's state with the teleporter at 2 (enough for the lunar route) and scrap as given.
std::string unlockBaseState(int scrap) {
    return R"({"ok":true,"base_level":1,"workbench_level":1,"fabricator_level":0,"power_core_level":1,)"
           R"("teleporter_level":2,"med_bay_level":1,"extracts":0,"expansion_level":0,"scrap":)" +
           std::to_string(scrap) + "}";
}

struct UnlockRig : test::OnlineWaitRig {
    std::mutex lock;
    std::atomic<bool> unlocked{false};

    // In the room with the map open on a locked lunar route the player can pay for; refused, the
    // service turns the unlock down.
    void startAtTheMap(bool refused) {
        ASSERT_NO_FATAL_FAILURE(enterRoomWithoutPolls());  // the poller's reads are no part of the map's
        test::serveFromBook(*fx.service, lock, "party/status",
                            [](const test::FakeRequest&) { return R"({"ok":true,"party":null,"invites":[]})"; });
        test::serveFromBook(*fx.service, lock, "safe_room/teleporter_routes", [this](const test::FakeRequest&) {
            return std::string(R"({"ok":true,"routes":[{"key":"lunar_outpost","unlocked":)") +
                   (unlocked ? "true" : "false") + "}]}";
        });
        test::serveFromBook(*fx.service, lock, "safe_room/state", [this](const test::FakeRequest&) {
            return unlockBaseState(unlocked ? SCRAP_AFTER_UNLOCK : SCRAP_BEFORE_UNLOCK);
        });
        if (refused) {
            fx.service->handle("safe_room/teleporter_unlock", [](const test::FakeRequest&) {
                return test::FakeAnswer{409, R"({"ok":false,"error":"teleporter_route_locked"})"};
            });
        } else {
            test::serveFromBook(*fx.service, lock, "safe_room/teleporter_unlock", [this](const test::FakeRequest&) {
                unlocked = true;
                return "{\"ok\":true,\"scrap\":" + std::to_string(SCRAP_AFTER_UNLOCK) + "}";
            });
        }
        game().onlineClient.teleporterRoutes.clear();
        game().core.profile.teleporterLevel = 2;
        game().core.profile.scrap = SCRAP_BEFORE_UNLOCK;
        game().onlineClient.scrap = SCRAP_BEFORE_UNLOCK;  // as the service's room reports it
        game().core.playerPos = AT_THE_PAD;
        game().interactSafeRoom();
        ASSERT_GE(framesUntil([&] { return idle(); }), 0);
        ASSERT_TRUE(mapShown());
        game().mission.deploySelection = LUNAR_ROUTE;
        ASSERT_FALSE(routeOpen());
        game().core.statusText.clear();
    }
    void pressDeploy() {
        fx.press(SDL_SCANCODE_RETURN);
    }
    bool mapShown() { return test::deploymentMapShown(game()); }
    bool routeOpen() { return game().deploymentSignalAcquired(LUNAR_ROUTE); }
    bool deployPending() { return deploymentMapControlsOf(stationContextOf(game()))[DEPLOYMENT_MAP_DEPLOY_CONTROL].pending; }
    std::vector<std::string> unlockLog(std::size_t from) {
        return requestLog(from, {"safe_room/teleporter_unlock", "safe_room/teleporter_routes", "safe_room/state"});
    }
};

struct UnlockEnd {
    bool mapShown;
    bool routeOpen;
    int scrap;
    std::string banner;
    std::string onlineStatus;
    std::vector<std::string> requests;
    bool operator==(const UnlockEnd&) const = default;
};

const char* const UNLOCK_SENT = "safe_room/teleporter_unlock character_id=77&route_key=lunar_outpost";

TEST(OnlineRouteUnlockWaits, ASlowServiceNeverHoldsAFrameAndTheUnlockEndsAsWithAQuickOne) {
    const struct {
        const char* name;
        bool refused;
        UnlockEnd quick;  // worked by hand; the slow run must end the same
    } cases[] = {
        {"agreed", false,
         {true, true, SCRAP_AFTER_UNLOCK, "LUNAR OUTPOST // ROUTE UNLOCKED", "",
          {UNLOCK_SENT, "safe_room/teleporter_routes ", "safe_room/state "}}},
        {"refused", true,
         {true, false, SCRAP_BEFORE_UNLOCK, "ROUTE UNLOCK FAILED // ROUTE LOCKED", "", {UNLOCK_SENT}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
            SCOPED_TRACE(latency);
            UnlockRig t;
            ASSERT_NO_FATAL_FAILURE(t.startAtTheMap(c.refused));
            const std::size_t from = t.beginRun(latency);
            t.pressDeploy();
            // As the press sends it: with a quick service the answer is in by the next frame.
            EXPECT_EQ(t.game().online.statusText, onlineWaitWords(OnlineWaitFor::routeUnlock));
            EXPECT_TRUE(t.deployPending());
            ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
            if (latency > 0) t.expectDrewThroughTheWaits(c.name, latency, 20);
            const UnlockEnd end{t.mapShown(), t.routeOpen(), t.game().core.profile.scrap, t.game().core.statusText,
                                t.game().online.statusText, t.unlockLog(from)};
            EXPECT_TRUE(end == c.quick) << end.banner << " / " << end.scrap;
            EXPECT_EQ(end.requests, c.quick.requests);
            EXPECT_FALSE(t.deployPending());
        }
    }
}

TEST(OnlineRouteUnlockWaits, ASilentServiceTimesOutInWordsAndEscClosesTheMapMeanwhile) {
    {
        UnlockRig t;
        ASSERT_NO_FATAL_FAILURE(t.startAtTheMap(false));
        t.silenceService();
        t.pressDeploy();
        t.expectTimeoutSaid(onlineWaitWords(OnlineWaitFor::routeUnlock), [&] { return t.game().core.statusText; },
                            "ROUTE UNLOCK FAILED // NO ANSWER IN TIME // MAY STILL GO THROUGH");
        EXPECT_TRUE(t.mapShown());
        EXPECT_FALSE(t.routeOpen());
        EXPECT_EQ(t.game().core.profile.scrap, SCRAP_BEFORE_UNLOCK);
        EXPECT_NE(t.game().online.statusText, onlineWaitWords(OnlineWaitFor::routeUnlock));
        // The unlock may still have gone through: DEPLOY stays pending until the routes and the
        // scrap are read again, which the silent service never lets in.
        EXPECT_TRUE(t.deployPending());
        EXPECT_TRUE(requestUnconfirmed(t.game().waits, WaitChannel::routeUnlock));
    }
    {
        UnlockRig t;
        ASSERT_NO_FATAL_FAILURE(t.startAtTheMap(false));
        test::expectEscClosesTheMapWhileSilent(t, [&] { t.pressDeploy(); });
    }
}

// The unlock given up at its time limit may still have been bought: DEPLOY stays pending and a
// press on it sends nothing until the routes and the scrap are read again; then it takes one, and
// the words say the unlock never went through (the silent service never made it).
TEST(OnlineRouteUnlockWaits, AnUnlockGivenUpAtItsTimeLimitIsNotSentAgainBeforeTheRoutesAreRead) {
    UnlockRig t;
    ASSERT_NO_FATAL_FAILURE(t.startAtTheMap(false));
    t.game().onlineClient.transferTimeoutMs = test::SILENT_TIMEOUT_MS;
    t.fx.service->hang("safe_room/teleporter_unlock");
    // The reads again come back a while after they are sent, on the test clock.
    t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);
    const std::size_t before = t.fx.service->requestsFor("safe_room/teleporter_unlock").size();
    const std::size_t from = t.fx.service->requestCount();
    t.pressDeploy();
    t.expectTimeoutSaid(onlineWaitWords(OnlineWaitFor::routeUnlock), [&] { return t.game().core.statusText; },
                        "ROUTE UNLOCK FAILED // NO ANSWER IN TIME // MAY STILL GO THROUGH");
    EXPECT_TRUE(requestUnconfirmed(t.game().waits, WaitChannel::routeUnlock));
    const ControlList controls = deploymentMapControlsOf(stationContextOf(t.game()));
    EXPECT_TRUE(controls[DEPLOYMENT_MAP_DEPLOY_CONTROL].pending);
    EXPECT_EQ(controls[DEPLOYMENT_MAP_DEPLOY_CONTROL].label, UNCONFIRMED_LABEL);
    EXPECT_FALSE(controlTakesPress(controls, DEPLOYMENT_MAP_DEPLOY_CONTROL));
    t.pressDeploy();
    t.frame();
    EXPECT_EQ(t.fx.service->requestsFor("safe_room/teleporter_unlock").size(), before + 1);

    ASSERT_GE(t.framesUntil([&] { return t.idle() && !t.deployPending(); }), 0);
    EXPECT_FALSE(requestUnconfirmed(t.game().waits, WaitChannel::routeUnlock));
    EXPECT_EQ(t.fx.service->requestsFor("safe_room/teleporter_unlock").size(), before + 1);
    // What the unlock did was read: the routes and the room's scrap.
    const std::vector<std::string> log = t.unlockLog(from);
    EXPECT_NE(std::find(log.begin(), log.end(), "safe_room/teleporter_routes "), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "safe_room/state "), log.end());
    EXPECT_TRUE(controlTakesPress(deploymentMapControlsOf(stationContextOf(t.game())), DEPLOYMENT_MAP_DEPLOY_CONTROL));
    EXPECT_EQ(t.game().core.statusText, "ROUTE UNLOCK FAILED // DID NOT GO THROUGH // NOTHING SPENT");
}

// DEPLOY pressed again while the unlock is out sends nothing, also after the map was closed and
// opened again on routes the game holds.
TEST(OnlineRouteUnlockWaits, DeployPressedWhileTheUnlockIsOutSendsNothing) {
    UnlockRig t;
    ASSERT_NO_FATAL_FAILURE(t.startAtTheMap(false));
    const std::size_t from = t.beginRun(test::SLOW_SERVICE_MS);
    t.pressDeploy();
    t.frame();
    const ControlList controls = deploymentMapControlsOf(stationContextOf(t.game()));
    EXPECT_TRUE(controls[DEPLOYMENT_MAP_DEPLOY_CONTROL].pending);
    EXPECT_FALSE(controlTakesPress(controls, DEPLOYMENT_MAP_DEPLOY_CONTROL));
    t.pressDeploy();
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(t.fx.service->requestsFor("safe_room/teleporter_unlock").size(), 1u);
    EXPECT_EQ(t.unlockLog(from), (std::vector<std::string>{UNLOCK_SENT, "safe_room/teleporter_routes ",
                                                          "safe_room/state "}));
    EXPECT_TRUE(t.routeOpen());
    EXPECT_EQ(t.game().core.statusText, "LUNAR OUTPOST // ROUTE UNLOCKED");
}

TEST(OnlineRouteUnlockWaits, AnAnswerAfterTheMapClosedIsTakenOverAndOpensNothing) {
    UnlockRig t;
    ASSERT_NO_FATAL_FAILURE(t.startAtTheMap(false));
    t.delayService(test::LEFT_SCREEN_SERVICE_MS);
    t.pressDeploy();
    t.frame();
    t.fx.press(SDL_SCANCODE_ESCAPE);
    ASSERT_FALSE(t.mapShown());
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_FALSE(t.mapShown());
    EXPECT_EQ(t.game().frontend.ui, UiScreen::InWorld);
    EXPECT_TRUE(t.routeOpen());
    EXPECT_EQ(t.game().core.profile.scrap, SCRAP_AFTER_UNLOCK);
    EXPECT_EQ(t.game().core.statusText, "LUNAR OUTPOST // ROUTE UNLOCKED");
    EXPECT_NE(t.game().online.statusText, onlineWaitWords(OnlineWaitFor::routeUnlock));
}

}  // namespace
}  // namespace vn
