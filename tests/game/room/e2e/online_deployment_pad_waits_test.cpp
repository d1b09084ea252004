// The deployment pad with a slow or silent service: its map opens at once on the routes the game
// holds while the party and the routes (or a member's READY) are asked through the request queue.
// The frames keep coming, a slow answer ends as a quick one does, a silent one says so in words,
// Esc closes the map while it waits, the pad and DEPLOY pressed while the reads are out send
// nothing, and an answer after the map closed is taken over and opens nothing.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "game/room/station_context_game.h"
#include "game/room/deployment_map_controls.h"
#include "game/rules/online/online_wait.h"
#include "game/room/safe_room_panel_controls_game.h"
#include "../../e2e/deployment_map_wait_rig.h"
#include "../../e2e/online_wait_rig.h"

namespace vn {
namespace {


// Where the player stands to reach the pad of the room's own layout.
constexpr Vec2 AT_PAD{544.0f, 224.0f};
constexpr int LUNAR_OUTPOST = 1;

const char* const PARTY_ALONE = R"({"ok":true,"party":null,"invites":[]})";
// The player (character 77) is a member not yet ready; 7 leads.
const char* const PARTY_AS_MEMBER =
    R"({"ok":true,"party":{"id":5,"leader_character_id":7,"members":[)"
    R"({"id":7,"name":"lead","ready":true,"online":true},{"id":77,"name":"me","ready":false,"online":true}]},"invites":[]})";

struct PadRig : test::OnlineWaitRig {
    std::mutex lock;

    void startInRoom(const char* party) {
        // The room's poller reads the party on its own clock: its reads are no part of the pad's.
        ASSERT_NO_FATAL_FAILURE(enterRoomWithoutPolls());
        auto route = [&](const char* name, std::string body) {
            test::serveFromBook(*fx.service, lock, name, [body](const test::FakeRequest&) { return body; });
        };
        route("party/status", party);
        route("party/ready", R"({"ok":true})");
        route("safe_room/teleporter_routes", R"({"ok":true,"routes":[{"key":"lunar_outpost","unlocked":true}]})");
        game().onlineClient.teleporterRoutes.clear();
        game().core.statusText.clear();
        ASSERT_EQ(game().onlineClient.characterId, 77);
    }
    void usePad() {
        game().core.playerPos = AT_PAD;
        game().interactSafeRoom();
    }
    bool mapShown() { return test::deploymentMapShown(game()); }
    bool routesRead() { return game().deploymentSignalAcquired(LUNAR_OUTPOST); }
    std::vector<std::string> padLog(std::size_t from) {
        return requestLog(from, {"party/status", "party/ready", "safe_room/teleporter_routes", "mission/create"});
    }
};

struct PadEnd {
    bool mapShown;
    bool routesRead;
    std::string banner;
    std::string onlineStatus;
    std::vector<std::string> requests;
    bool operator==(const PadEnd&) const = default;
};

struct PadCase {
    const char* name;
    const char* party;
    PadEnd quick;  // the end expected, worked by hand; the slow run must end the same
};

TEST(OnlineDeploymentPadWaits, ASlowServiceNeverHoldsAFrameAndThePadEndsAsWithAQuickOne) {
    const PadCase cases[] = {
        {"alone", PARTY_ALONE,
         {true, true, "DEPLOYMENT MAP // SELECT DIFFICULTY", "",
          {"party/status ", "safe_room/teleporter_routes "}}},
        {"party member", PARTY_AS_MEMBER,
         {false, false, "READY // LEADER SELECTS MISSION", "",
          {"party/status ", "party/ready character_id=77&ready=1", "party/status "}}},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
            SCOPED_TRACE(latency);
            PadRig t;
            ASSERT_NO_FATAL_FAILURE(t.startInRoom(c.party));
            const std::size_t from = t.beginRun(latency);
            ASSERT_NO_FATAL_FAILURE(t.usePad());
            EXPECT_TRUE(t.mapShown());  // at once, on the routes the game holds
            // Said as the press sends: a quick service's answer may be in by the next frame.
            EXPECT_EQ(t.game().online.statusText, onlineWaitWords(OnlineWaitFor::deploymentPad));
            t.frame();
            ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
            if (latency > 0) t.expectDrewThroughTheWaits(c.name, latency, 20);
            const PadEnd end{t.mapShown(), t.routesRead(), t.game().core.statusText, t.game().online.statusText,
                             t.padLog(from)};
            EXPECT_TRUE(end == c.quick) << end.banner;
            EXPECT_EQ(end.requests, c.quick.requests);
        }
    }
}

TEST(OnlineDeploymentPadWaits, ASilentServiceTimesOutInWordsAndEscClosesTheMapMeanwhile) {
    {
        PadRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom(PARTY_ALONE));
        t.silenceService();
        ASSERT_NO_FATAL_FAILURE(t.usePad());
        EXPECT_TRUE(t.mapShown());
        t.expectTimeoutSaid(onlineWaitWords(OnlineWaitFor::deploymentPad), [&] { return t.game().core.statusText; },
                            "PARTY SYNC ERROR // THE SERVICE DID NOT ANSWER IN TIME");
        EXPECT_FALSE(t.mapShown());  // nothing to deploy from
        EXPECT_NE(t.game().online.statusText, onlineWaitWords(OnlineWaitFor::deploymentPad));
    }
    {
        PadRig t;
        ASSERT_NO_FATAL_FAILURE(t.startInRoom(PARTY_ALONE));
        test::expectEscClosesTheMapWhileSilent(t, [&] { t.usePad(); });
    }
}

// While the reads are out the map's DEPLOY is pending: Enter on it sends no deploy, and the pad
// used again (after Esc) opens the map without asking again.
TEST(OnlineDeploymentPadWaits, ThePadAndDeployPressedWhileTheReadsAreOutSendNothing) {
    PadRig t;
    ASSERT_NO_FATAL_FAILURE(t.startInRoom(PARTY_ALONE));
    const std::size_t from = t.beginRun(test::SLOW_SERVICE_MS);
    ASSERT_NO_FATAL_FAILURE(t.usePad());
    t.frame();
    const ControlList controls = deploymentMapControlsOf(stationContextOf(t.game()));
    ASSERT_LT(DEPLOYMENT_MAP_DEPLOY_CONTROL, static_cast<int>(controls.size()));
    EXPECT_TRUE(controls[DEPLOYMENT_MAP_DEPLOY_CONTROL].pending);
    t.fx.press(SDL_SCANCODE_RETURN);
    t.fx.press(SDL_SCANCODE_ESCAPE);
    ASSERT_FALSE(t.mapShown());
    ASSERT_NO_FATAL_FAILURE(t.usePad());
    EXPECT_TRUE(t.mapShown());
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(t.padLog(from),
              (std::vector<std::string>{"party/status ", "safe_room/teleporter_routes "}));
    EXPECT_TRUE(t.mapShown());
    EXPECT_TRUE(t.routesRead());
    EXPECT_EQ(t.game().core.statusText, "DEPLOYMENT MAP // SELECT DIFFICULTY");
    EXPECT_FALSE(deploymentMapControlsOf(stationContextOf(t.game()))[DEPLOYMENT_MAP_DEPLOY_CONTROL].pending);
}

TEST(OnlineDeploymentPadWaits, AnAnswerAfterTheMapClosedIsTakenOverAndOpensNothing) {
    PadRig t;
    ASSERT_NO_FATAL_FAILURE(t.startInRoom(PARTY_ALONE));
    t.delayService(test::LEFT_SCREEN_SERVICE_MS);
    ASSERT_NO_FATAL_FAILURE(t.usePad());
    t.frame();
    t.fx.press(SDL_SCANCODE_ESCAPE);
    ASSERT_FALSE(t.mapShown());
    const std::string banner = t.game().core.statusText;
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_FALSE(t.mapShown());
    EXPECT_EQ(t.game().frontend.ui, UiScreen::InWorld);
    EXPECT_TRUE(t.routesRead());
    EXPECT_EQ(t.game().core.statusText, banner);
    EXPECT_NE(t.game().online.statusText, onlineWaitWords(OnlineWaitFor::deploymentPad));
}

}  // namespace
}  // namespace vn
