// A co-op mission's start, its end and the trip home, the arena queue and the world map's
// presence check with a slow or silent service: the frames keep coming while they wait, the tour
// ends where the undelayed one does with the same requests, a request that times out says so, a
// second press while one is out sends nothing, and an answer for a closed panel opens nothing.
// No request is made on the frame thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "coop_mission_answers.h"
#include "core/panel_codes.h"
#include "game/front_screens_controls.h"
#include "game/game.h"
#include "game/service/online_heartbeat.h"
#include "online_wait_rig.h"

namespace vn {
namespace {

using test::FRAME_GAP_LIMIT_MS;
using test::SILENT_TIMEOUT_MS;
using test::TIMEOUT_WORDS_SLACK_MS;

// The mission shares room 9's session server, so the stand-in's peer answers both hellos.
constexpr const char* MISSION_WAITS_MISSION =
    R"({"ok":true,"mission":{"instance_id":9,"mission_key":"warehouse_13","seed":4242,"party_size":1,)"
    R"("difficulty_mode":"normal","relay_mask":0,"boss_defeated":false,"members":[]}})";
constexpr const char* MISSION_WAITS_NO_MISSION = R"({"ok":true,"mission":null})";

// The routes only these chains ask: the room's poller asks the others (presence, party, mission
// status, chat) and the room's arena watch the arena status, each at its own pace, so they are
// left out of the comparison.
const std::set<std::string> CHAIN_ROUTES = {
    "inventory/list",  "mission/create",  "mission/join",   "safe_room/state",
    "progression/save", "mission/extract_loot", "mission/leave", "character/list",
    "safe_room/visit", "safe_room/customization", "pvp/queue/join", "pvp/queue/leave"};

// The stand-in with a mission that exists once created and an arena queue that holds the player
// once joined.
struct MissionWaitsRig : test::OnlineWaitRig {
    std::atomic<bool> missionExists{false};
    std::atomic<bool> queued{false};

    void startWithMission() {
        ASSERT_NO_FATAL_FAILURE(start());
        test::FakeOnlineService& service = *fx.service;
        test::answerCoopMissionRoutes(service, peer.endpoint());
        service.answer("presence/heartbeat", R"({"ok":true,"channel":1,"online":2})");
        service.answer("safe_room/state", R"({"ok":true,"base_level":3,"fabricator_level":1})");
        service.handle("mission/status", [this](const test::FakeRequest&) {
            return test::FakeAnswer{200, missionExists ? MISSION_WAITS_MISSION : MISSION_WAITS_NO_MISSION};
        });
        service.handle("mission/create", [this](const test::FakeRequest&) {
            missionExists = true;
            return test::FakeAnswer{200, test::coopSessionAnswer(peer.endpoint())};
        });
        service.handle("mission/leave", [this](const test::FakeRequest&) {
            missionExists = false;
            return test::FakeAnswer{200, R"({"ok":true})"};
        });
        service.handle("pvp/queue/join", [this](const test::FakeRequest&) {
            queued = true;
            return test::FakeAnswer{200, R"({"ok":true})"};
        });
        service.handle("pvp/queue/leave", [this](const test::FakeRequest&) {
            queued = false;
            return test::FakeAnswer{200, R"({"ok":true})"};
        });
        service.handle("pvp/status", [this](const test::FakeRequest&) {
            return test::FakeAnswer{200, queued ? R"({"ok":true,"queued":true})" : R"({"ok":true,"queued":false})"};
        });
    }

    // The hub's DEPLOY, pressed as the player does.
    void pressDeploy() {
        game().online.lastHeartbeatTick = SDL_GetTicks();  // the world map's check is not due meanwhile
        game().setUi(UiScreen::GlobalWorld);
        const ControlList controls = frontScreenControlsOf(game());
        const auto deploy = std::find_if(controls.begin(), controls.end(),
                                         [](const UiControl& c) { return c.action == ControlAction::deploy; });
        ASSERT_NE(deploy, controls.end());
        press(UiScreen::GlobalWorld, static_cast<int>(deploy - controls.begin()));
    }
    // JOIN QUEUE or LEAVE QUEUE on the arena panel over the room.
    void pressQueue() {
        game().setUi(UiScreen::InWorld);
        game().online.openOverlay = PANEL_OVERLAY_PVP;
        const ControlList controls = game().safeRoomOverlayControls();
        const auto queue = std::find_if(controls.begin(), controls.end(), [](const UiControl& c) {
            return c.action == ControlAction::joinOrLeavePvpQueue;
        });
        ASSERT_NE(queue, controls.end());
        const auto start = std::chrono::steady_clock::now();
        game().pressSafeRoomOverlayControl((queue->box.x0 + queue->box.x1) / 2.0f,
                                           (queue->box.y0 + queue->box.y1) / 2.0f);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        longestFrameMs = std::max<std::int64_t>(longestFrameMs, took);
    }
    bool queueControlPending() {
        const ControlList controls = game().safeRoomOverlayControls();
        return std::any_of(controls.begin(), controls.end(), [](const UiControl& c) {
            return c.action == ControlAction::joinOrLeavePvpQueue && c.pending;
        });
    }
    bool deployed() { return idle() && game().online.onlineMissionActive && game().frontend.ui == UiScreen::InWorld; }
    bool home() { return idle() && game().online.onlineSafeRoomActive && !game().online.onlineMissionActive; }
};

struct MissionTourEnd {
    UiScreen ui;
    std::string status;
    bool roomActive;
    bool missionActive;
    int scrapBanked;
    bool extracted;
    bool queued;
    int channel;
    std::vector<std::string> requests;  // the chains' own, route and body, in order

    bool operator==(const MissionTourEnd&) const = default;
};

MissionTourEnd missionTourEnd(Game& game, const test::FakeOnlineService& service) {
    MissionTourEnd end{game.frontend.ui,
                       game.online.statusText,
                       game.online.onlineSafeRoomActive,
                       game.online.onlineMissionActive,
                       game.core.bunkerTransfer.scrapBanked,
                       game.core.bunkerTransfer.extracted,
                       game.onlineClient.pvp.queued,
                       game.onlineClient.channel,
                       {}};
    for (const test::FakeRequest& r : service.requests()) {
        if (CHAIN_ROUTES.contains(r.route)) end.requests.push_back(r.route + " " + r.body);
    }
    return end;
}

// Deploy from the hub, extract, home; join the arena queue and leave it; the world map's check.
TEST(OnlineMissionWaits, ASlowServiceNeverHoldsAFrameAndTheTourEndsWhereAQuickOneDoes) {
    std::vector<MissionTourEnd> ends;
    for (const int latency : {0, 300}) {
        SCOPED_TRACE(latency);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startWithMission());
        ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
        t.fx.service->clearRequests();
        t.fx.service->latencyMs.store(latency);
        t.longestFrameMs = 0;
        t.framesRun = 0;

        ASSERT_NO_FATAL_FAILURE(t.pressDeploy());
        ASSERT_GE(t.framesUntil([&] { return t.deployed(); }), 0) << t.game().online.statusText;
        EXPECT_EQ(t.game().online.statusText, "ONLINE CO-OP // INSTANCE #9 // 1 OPERATIVES // NORMAL");

        t.game().beginTravel(TravelTarget::Extraction, true);
        ASSERT_GE(t.framesUntil([&] { return t.home(); }, 15000), 0) << t.game().online.statusText;
        EXPECT_FALSE(t.game().mission.loadingActive);
        EXPECT_TRUE(t.game().drag.bunkerReturnPending);  // the return card
        EXPECT_EQ(t.game().online.statusText, "SAFE ROOM ONLINE // REALTIME READY");

        t.fx.press(SDL_SCANCODE_RETURN);  // the return card is read
        ASSERT_NO_FATAL_FAILURE(t.pressQueue());
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_EQ(t.game().online.statusText, "PVP QUEUED // DEATHMATCH");
        ASSERT_NO_FATAL_FAILURE(t.pressQueue());
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_EQ(t.game().online.statusText, "PVP QUEUE LEFT");

        t.game().online.openOverlay = PANEL_OVERLAY_NONE;
        t.game().setUi(UiScreen::GlobalWorld, 0);
        // The world map's check is due: its period has just passed.
        t.game().online.lastHeartbeatTick = SDL_GetTicks() - HEARTBEAT_PERIOD_MS;
        t.fx.service->answer("presence/heartbeat", R"({"ok":true,"channel":4,"online":9})");
        t.frame();
        ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().onlineClient.channel == 4; }), 0);

        if (latency > 0) {
            EXPECT_GT(t.framesRun, 60);  // it waited, drawing
            std::printf("longest frame with the service %d ms away: %lld ms\n", latency,
                        static_cast<long long>(t.longestFrameMs));
            EXPECT_LT(t.longestFrameMs, FRAME_GAP_LIMIT_MS);
        }
        ends.push_back(missionTourEnd(t.game(), *t.fx.service));
    }
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].requests, ends[1].requests);
    EXPECT_EQ(ends[0].channel, 4);
    EXPECT_TRUE(ends[0] == ends[1]);
}

// The service takes each request of the press and never answers.
struct SilentPress {
    const char* name;
    std::function<void(MissionWaitsRig&)> setUp;  // before the service falls silent
    std::function<void(MissionWaitsRig&)> press;
    const char* words;
    UiScreen sentFrom;
};

TEST(OnlineMissionWaits, ASilentServiceTimesOutInWordsWhileFramesGoOn) {
    const SilentPress cases[] = {
        {"deploy", [](MissionWaitsRig&) {}, [](MissionWaitsRig& t) { t.pressDeploy(); },
         "INVENTORY ERROR: THE SERVICE DID NOT ANSWER IN TIME", UiScreen::GlobalWorld},
        {"joining the queue", [](MissionWaitsRig&) {}, [](MissionWaitsRig& t) { t.pressQueue(); },
         "PVP ERROR // THE SERVICE DID NOT ANSWER IN TIME", UiScreen::InWorld},
        {"extraction",
         [](MissionWaitsRig& t) {
             t.pressDeploy();
             ASSERT_GE(t.framesUntil([&] { return t.deployed(); }), 0) << t.game().online.statusText;
         },
         [](MissionWaitsRig& t) { t.game().beginTravel(TravelTarget::Extraction, true); },
         "PROGRESSION SAVE FAILED // THE SERVICE DID NOT ANSWER IN TIME", UiScreen::InWorld},
    };
    for (const SilentPress& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startWithMission());
        ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
        ASSERT_NO_FATAL_FAILURE(c.setUp(t));
        t.game().onlineClient.transferTimeoutMs = SILENT_TIMEOUT_MS;
        t.fx.service->hangAfter.store(static_cast<int>(t.fx.service->requestCount()));
        t.longestFrameMs = 0;
        ASSERT_NO_FATAL_FAILURE(c.press(t));
        // The travel to the extraction takes its fade before it asks: the limit counts from the ask.
        ASSERT_GE(t.framesUntil([&] { return !t.idle(); }), 0);
        const std::int64_t took = t.framesUntil([&] { return t.game().online.statusText == c.words; },
                                                SILENT_TIMEOUT_MS + TIMEOUT_WORDS_SLACK_MS);
        EXPECT_GE(took, 0) << t.game().online.statusText;
        EXPECT_EQ(t.game().frontend.ui, c.sentFrom);
        EXPECT_FALSE(t.game().mission.loadingActive) << "the loading screen went with the answer";
        EXPECT_LT(t.longestFrameMs, FRAME_GAP_LIMIT_MS);
        std::printf("longest frame with a silent service (%s): %lld ms\n", c.name,
                    static_cast<long long>(t.longestFrameMs));
    }
}

// A second press while the first one's request is out sends nothing more.
struct DoublePress {
    const char* name;
    std::function<void(MissionWaitsRig&)> press;
    const char* route;
    std::function<bool(MissionWaitsRig&)> drawnWorking;
};

TEST(OnlineMissionWaits, AControlPressedTwiceWhileItsRequestIsOutSendsOne) {
    const DoublePress cases[] = {
        {"deploy", [](MissionWaitsRig& t) { t.pressDeploy(); }, "mission/create",
         [](MissionWaitsRig& t) {
             const ControlList controls = frontScreenControlsOf(t.game());
             return std::any_of(controls.begin(), controls.end(), [](const UiControl& c) {
                 return c.action == ControlAction::deploy && c.pending;
             });
         }},
        {"join queue", [](MissionWaitsRig& t) { t.pressQueue(); }, "pvp/queue/join",
         [](MissionWaitsRig& t) { return t.queueControlPending(); }},
    };
    for (const DoublePress& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startWithMission());
        ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
        t.fx.service->latencyMs.store(150);
        ASSERT_NO_FATAL_FAILURE(c.press(t));
        t.frame();
        EXPECT_TRUE(c.drawnWorking(t)) << "the control shows it is working";
        ASSERT_NO_FATAL_FAILURE(c.press(t));
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_EQ(t.fx.service->requestsFor(c.route).size(), 1u);
        EXPECT_FALSE(c.drawnWorking(t)) << "and no longer once the answer is in";
    }
}

// The arena panel closed while its join is out: the queue is joined all the same, and the panel
// stays closed.
TEST(OnlineMissionWaits, AJoinAnsweredAfterItsPanelClosedIsTakenAndOpensNothing) {
    MissionWaitsRig t;
    ASSERT_NO_FATAL_FAILURE(t.startWithMission());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    t.fx.service->latencyMs.store(200);
    ASSERT_NO_FATAL_FAILURE(t.pressQueue());
    EXPECT_EQ(t.game().online.statusText, "JOINING PVP QUEUE...");
    t.frame();
    t.fx.press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(t.game().online.openOverlay, PANEL_OVERLAY_NONE);
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_TRUE(t.game().onlineClient.pvp.queued);
    EXPECT_EQ(t.game().online.openOverlay, PANEL_OVERLAY_NONE);
    EXPECT_EQ(t.game().frontend.ui, UiScreen::InWorld);
    EXPECT_LT(t.longestFrameMs, FRAME_GAP_LIMIT_MS);
}

// What reached the game's client while the trip home was out (here a friend and a chat line, as
// the poller or another answer brings them) stays when the room's answer arrives: the trip home
// takes what a visit reads, not an older copy of everything.
TEST(OnlineMissionWaits, TheTripHomeKeepsWhatArrivedWhileItWasOut) {
    MissionWaitsRig t;
    ASSERT_NO_FATAL_FAILURE(t.startWithMission());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    ASSERT_NO_FATAL_FAILURE(t.pressDeploy());
    ASSERT_GE(t.framesUntil([&] { return t.deployed(); }), 0) << t.game().online.statusText;
    t.fx.service->latencyMs.store(200);
    t.game().beginTravel(TravelTarget::Extraction, true);
    ASSERT_GE(t.framesUntil([&] { return t.game().missionWait.what == OnlineWaitFor::tripHome; }, 15000), 0)
        << t.game().online.statusText;
    OnlineFriendInfo arrived;
    arrived.id = 4242;
    arrived.name = "Late";
    t.game().onlineClient.friends.push_back(arrived);
    OnlineChatEntry line;
    line.id = 9001;
    line.message = "arrived meanwhile";
    t.game().onlineClient.chat.push_back(line);
    ASSERT_GE(t.framesUntil([&] { return t.home(); }), 0) << t.game().online.statusText;
    ASSERT_FALSE(t.game().onlineClient.friends.empty());
    EXPECT_EQ(t.game().onlineClient.friends.back().id, 4242);
    ASSERT_FALSE(t.game().onlineClient.chat.empty());
    EXPECT_EQ(t.game().onlineClient.chat.back().message, "arrived meanwhile");
}

}  // namespace
}  // namespace vn
