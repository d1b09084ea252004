// A co-op mission's start, its end and the trip home, the arena queue, an arena match's end and
// the world map's presence check, and the realtime reconnect in the room and in a mission, with a
// slow or silent service: the frames keep coming while they wait, the tour ends where the
// undelayed one does with the same requests, a request that times out says so, a second press
// while one is out sends nothing, and an answer for a closed panel opens nothing. No request is
// made on the frame thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <SDL3/SDL.h>

#include "game/entry/menu_screens_game.h"
#include "coop_mission_answers.h"
#include "core/panel_codes.h"
#include "game/entry/front_screens_game.h"
#include "game/game.h"
#include "game/run/loading_screen_frame_game.h"
#include "game/rules/world/pvp_arena_step.h"
#include "game/rules/screens/ui_rules.h"
#include "game/service/online_heartbeat.h"
#include "online_mission_wait_rig.h"
#include "game/service/online_mission_rules.h"
#include "game/service/online_pvp_match.h"
#include "game/service/online_visit_start.h"

namespace vn {
namespace {

using test::ARENA_MATCH_ID;
using test::MissionWaitsRig;
using test::SILENT_TIMEOUT_MS;
using test::TIMEOUT_WORDS_SLACK_MS;

// The operative carries 200 rounds of 5.56 with the rifle worn (the rig's stand-in). The run start
// loads 120 of them (the reserve of 120 fills up to 240), so the consume leaves 80.
constexpr std::int32_t ROUNDS_CARRIED = 200;
constexpr std::int32_t ROUNDS_LOADED = 120;
constexpr std::int32_t RUN_START_RIFLE_RESERVE = 120;
// The arena status once the match is over.
constexpr const char* ARENA_RESULT = R"({"ok":true,"rank":"GOLD","rank_points":1290,"match_id":0})";
// Far enough on that a respawn due at 1 ms is overdue with its grace.
constexpr std::uint64_t ARENA_CLOCK_AHEAD_MS = 100000;

// The routes only these chains ask: the room's poller asks the others (presence, party, mission
// status, chat) and the room's arena watch the arena status, each at its own pace, so they are
// left out of the comparison.
const std::set<std::string> CHAIN_ROUTES = {
    "inventory/list",  "mission/create",  "mission/join",   "safe_room/state",
    "progression/save", "mission/extract_loot", "mission/leave", "character/list",
    "safe_room/visit", "safe_room/customization", "pvp/queue/join", "pvp/queue/leave",
    "inventory/consume_batch"};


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
    for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
        SCOPED_TRACE(latency);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startWithMission());
        ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
        t.fx.service->clearRequests();
        t.fx.service->latencyMs.store(latency);
        t.framesRun = 0;

        ASSERT_NO_FATAL_FAILURE(t.pressDeploy());
        ASSERT_GE(t.framesUntil([&] { return t.deployed(); }), 0) << t.game().online.statusText;
        EXPECT_EQ(t.game().online.statusText, "ONLINE CO-OP // INSTANCE #9 // 1 OPERATIVE // NORMAL");
        // The run loaded the rounds the service agreed to, and the client holds what it left.
        EXPECT_EQ(t.game().core.reserveAmmo[1], RUN_START_RIFLE_RESERVE + ROUNDS_LOADED);
        EXPECT_EQ(t.roundsInRunPack(), ROUNDS_CARRIED - ROUNDS_LOADED);
        EXPECT_EQ(t.roundsAtService(), ROUNDS_CARRIED - ROUNDS_LOADED);
        EXPECT_EQ(t.fx.service->requestsFor("inventory/consume_batch").size(), 1u);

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
        t.game().online.lastHeartbeatTick = t.game().nowMs() - HEARTBEAT_PERIOD_MS;
        t.fx.service->answer("presence/heartbeat", R"({"ok":true,"channel":4,"online":9})");
        t.frame();
        ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().onlineClient.channel == 4; }), 0);

        if (latency > 0) {
            EXPECT_GT(t.framesRun, test::leastFramesAt(60, latency));  // it waited, drawing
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
         "DEPLOY ERROR: THE SERVICE DID NOT ANSWER IN TIME", UiScreen::GlobalWorld},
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
        t.silenceService();
        ASSERT_NO_FATAL_FAILURE(c.press(t));
        // The travel to the extraction takes its fade before it asks: the limit counts from the ask.
        ASSERT_GE(t.framesUntil([&] { return !t.idle(); }), 0);
        t.expectStatusInTime(c.words);
        EXPECT_EQ(t.game().frontend.ui, c.sentFrom);
        EXPECT_FALSE(t.game().mission.loadingActive) << "the loading screen went with the answer";
    }
}

// The run start's ammunition consume left unanswered or refused: the run has started all the
// same, the frames going on; within the timeout the banner says the load failed, and the pack
// is kept whole with nothing loaded.
struct UnservedConsume {
    const char* name;
    std::function<void(test::FakeOnlineService&)> serve;
    const char* words;
};

TEST(OnlineMissionWaits, AnUnservedAmmunitionConsumeKeepsThePackAndSaysSo) {
    const UnservedConsume cases[] = {
        {"silent", [](test::FakeOnlineService& service) { service.hang("inventory/consume_batch"); },
         "AMMO LOAD ERROR // PACK PRESERVED // THE SERVICE DID NOT ANSWER IN TIME"},
        {"refused",
         [](test::FakeOnlineService& service) {
             service.answer("inventory/consume_batch", R"({"ok":false,"error":"not_enough_quantity"})");
         },
         "AMMO LOAD ERROR // PACK PRESERVED // NOT ENOUGH IN THE STACK"},
    };
    for (const UnservedConsume& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startWithMission());
        ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
        c.serve(*t.fx.service);
        t.game().onlineClient.transferTimeoutMs = SILENT_TIMEOUT_MS;
        ASSERT_NO_FATAL_FAILURE(t.pressDeploy());
        ASSERT_GE(t.framesUntil([&] { return t.game().online.onlineMissionActive; }), 0) << t.game().online.statusText;
        t.expectBannerInTime(c.words);
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);  // the run start's save behind it
        EXPECT_EQ(t.game().core.sceneMode, SceneMode::Run);
        EXPECT_EQ(t.game().core.reserveAmmo[1], RUN_START_RIFLE_RESERVE);
        EXPECT_EQ(t.roundsInRunPack(), ROUNDS_CARRIED);
        EXPECT_EQ(t.roundsAtService(), ROUNDS_CARRIED);
        EXPECT_EQ(t.fx.service->requestsFor("inventory/consume_batch").size(), 1u);
    }
}

// The consume is asked only once the session link is up: a deploy whose link is refused leaves
// the service's rounds and the pack as they were.
TEST(OnlineMissionWaits, ADeployWhoseLinkFailsTakesNoRounds) {
    MissionWaitsRig t;
    ASSERT_NO_FATAL_FAILURE(t.startWithMission());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    t.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::refuse;
    t.runLinkOnTestClock();
    ASSERT_NO_FATAL_FAILURE(t.pressDeploy());
    ASSERT_GE(t.framesUntil([&] { return t.idle() && !channelBusy(t.game().waits, WaitChannel::mission); }), 0)
        << t.game().online.statusText;
    EXPECT_FALSE(t.game().online.onlineMissionActive);
    EXPECT_TRUE(t.fx.service->requestsFor("inventory/consume_batch").empty());
    EXPECT_FALSE(t.roundsConsumed.load());
    EXPECT_EQ(t.roundsAtService(), ROUNDS_CARRIED);
    EXPECT_EQ(countItem(t.game().core.profile.pack, ItemType::ammo556), ROUNDS_CARRIED);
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
             const ControlList controls = frontScreenControlsOf(entryScreensViewOf(t.game()));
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
    ASSERT_GE(t.framesUntil([&] { return waitOn(t.game().waits, WaitChannel::mission).what == OnlineWaitFor::tripHome; }, 15000), 0)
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

// The ways an arena match ends: the result shown out, the player leaving it (YES on the warning),
// and a lost respawn whose status read finds the match over. Each goes home and reads the result.
enum class MatchEnd { resultShown, left, lostRespawn };

void endMatch(MissionWaitsRig& t, MatchEnd how) {
    switch (how) {
        case MatchEnd::resultShown: t.game().pvp.pvpReturnAtMs = 1; break;
        case MatchEnd::left:
            askBeforeLeaving(serviceDeskOf(t.game()), false);
            t.press(UiScreen::ConfirmAbandonRun, WARNING_YES_ENTRY);
            break;
        case MatchEnd::lostRespawn:
            t.game().playerDowned = true;
            t.game().pvp.pvpRespawnAtMs = 1;
            break;
    }
}

struct MatchEndCase {
    const char* name;
    MatchEnd how;
    std::vector<std::string> routes;  // of pvp/match/leave, safe_room/visit and pvp/status, in order
};

std::vector<std::string> arenaRoutes(const test::FakeOnlineService& service) {
    std::vector<std::string> routes;
    for (const test::FakeRequest& r : service.requests()) {
        if (r.route == "pvp/match/leave" || r.route == "safe_room/visit" || r.route == "pvp/status") {
            routes.push_back(r.route);
        }
    }
    return routes;
}

struct MatchEndState {
    UiScreen ui;
    std::string status;
    bool roomActive;
    bool matchActive;
    std::vector<std::string> routes;
    bool operator==(const MatchEndState&) const = default;
};

void PrintTo(const MatchEndState& s, std::ostream* out) {
    *out << "ui " << screenNumber(s.ui) << ", \"" << s.status << "\", room " << s.roomActive << ", match "
         << s.matchActive << ", routes";
    for (const std::string& r : s.routes) *out << " " << r;
}

TEST(OnlineMissionWaits, AnArenaMatchEndsHomeWithItsResultWhileTheFramesGoOn) {
    const MatchEndCase cases[] = {
        {"the result shown", MatchEnd::resultShown, {"safe_room/visit", "pvp/status"}},
        {"left by the player", MatchEnd::left, {"pvp/match/leave", "pvp/status", "safe_room/visit", "pvp/status"}},
        {"a lost respawn in a match that ended", MatchEnd::lostRespawn, {"pvp/status", "safe_room/visit", "pvp/status"}},
    };
    for (const MatchEndCase& c : cases) {
        std::vector<MatchEndState> ends;
        for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(latency));
            MissionWaitsRig t;
            ASSERT_NO_FATAL_FAILURE(t.startWithMission());
            ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
            t.fx.service->answer("pvp/match/leave", R"({"ok":true})");
            t.fx.service->answer("pvp/status", ARENA_RESULT);
            t.game().nowMs = [] { return test::TestClock::gameNowMs() + ARENA_CLOCK_AHEAD_MS; };
            ASSERT_NO_FATAL_FAILURE(t.enterMatch());
            t.fx.service->clearRequests();
            t.fx.service->latencyMs.store(latency);
            t.framesRun = 0;

            ASSERT_NO_FATAL_FAILURE(endMatch(t, c.how));
            ASSERT_GE(t.framesUntil([&] { return t.idle() && !t.game().pvp.pvpMatchActive &&
                                                 t.game().online.onlineSafeRoomActive; }),
                      0)
                << t.game().online.statusText;
            if (latency > 0) t.expectDrewThroughTheWaits(c.name, latency, 20);
            ends.push_back(MatchEndState{t.game().frontend.ui, t.game().online.statusText,
                                         t.game().online.onlineSafeRoomActive, t.game().pvp.pvpMatchActive,
                                         arenaRoutes(*t.fx.service)});
        }
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_EQ(ends[0], (MatchEndState{UiScreen::InWorld, "PVP RESULT // GOLD // 1290 RP", true, false, c.routes}))
            << c.name;
        EXPECT_EQ(ends[0], ends[1]) << c.name;
    }
}

// A match whose session server never answers the hello: the match is left and the room entered
// again through the queue, and the reason stays on the status line once the room is back.
TEST(OnlineMissionWaits, AMatchThatCannotLinkIsLeftThroughTheQueueAndSaysWhy) {
    MissionWaitsRig t;
    ASSERT_NO_FATAL_FAILURE(t.startWithMission());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    t.fx.service->answer("pvp/match/leave", R"({"ok":true})");
    t.fx.service->answer("pvp/status", ARENA_RESULT);
    t.fx.service->clearRequests();
    t.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::refuse;
    OnlinePvpState& status = t.game().onlineClient.pvp;
    status.matchId = ARENA_MATCH_ID;
    status.matchInstanceId = t.peer.instanceId;
    status.matchStatus = "active";
    status.realtimeTicket = "arena-ticket";
    status.realtimeEndpoint = t.peer.endpoint();
    t.game().beginOnlinePvpMatch();
    EXPECT_FALSE(t.game().pvp.pvpMatchActive);
    t.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::accept;  // the room's link is taken
    ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().online.onlineSafeRoomActive; }), 0)
        << t.game().online.statusText;
    // The leave reads the arena status after it.
    EXPECT_EQ(arenaRoutes(*t.fx.service),
              (std::vector<std::string>{"pvp/match/leave", "pvp/status", "safe_room/visit"}));
    EXPECT_EQ(t.game().online.statusText.rfind("PVP REALTIME ERROR // ", 0), 0u) << t.game().online.statusText;
    EXPECT_EQ(t.game().onlineClient.pvp.matchId, 0) << "the leave's status read is taken";
}

// A silent service at the match's end: the trip home says so within the timeout and its card
// stays for Enter to retry, while the frames go on.
TEST(OnlineMissionWaits, AMatchEndWithASilentServiceSaysTheTripHomeFailedInTime) {
    MissionWaitsRig t;
    ASSERT_NO_FATAL_FAILURE(t.startWithMission());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    ASSERT_NO_FATAL_FAILURE(t.enterMatch());
    t.silenceService();
    ASSERT_NO_FATAL_FAILURE(endMatch(t, MatchEnd::resultShown));
    ASSERT_GE(t.framesUntil([&] { return !t.idle(); }), 0);
    t.expectStatusInTime("SAFE ROOM VISIT ERROR: THE SERVICE DID NOT ANSWER IN TIME");
    EXPECT_TRUE(t.game().online.homeTripFailed);
    EXPECT_FALSE(t.game().pvp.pvpMatchActive);
}

// Esc on the trip home's loading screen, whose footer says so, gives the trip up for the card that
// tries it again: the service's late answer builds no room, and ENTER on the card asks once more.
TEST(OnlineMissionWaits, EscGivesUpTheTripHomeForTheCardThatRetriesIt) {
    MissionWaitsRig t;
    ASSERT_NO_FATAL_FAILURE(t.startWithMission());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    t.fx.service->answer("pvp/status", ARENA_RESULT);
    t.game().nowMs = [] { return test::TestClock::gameNowMs() + ARENA_CLOCK_AHEAD_MS; };
    ASSERT_NO_FATAL_FAILURE(t.enterMatch());
    const auto visitsSent = [&t] { return t.fx.service->requestsFor("safe_room/visit").size(); };
    const std::size_t before = visitsSent();
    t.fx.service->latencyMs.store(test::LEFT_SCREEN_SERVICE_MS);
    ASSERT_NO_FATAL_FAILURE(endMatch(t, MatchEnd::resultShown));
    ASSERT_GE(t.framesUntil([&] {
                  return waitOn(t.game().waits, WaitChannel::mission).what == OnlineWaitFor::tripHome &&
                         t.game().mission.loadingActive;
              }),
              0)
        << t.game().online.statusText;
    EXPECT_EQ(loadingScreenFrame(t.game().mission, t.game().clock).footer, TRIP_HOME_NOTE);

    t.fx.press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(t.game().mission.loadingActive);
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(visitsSent(), before + 1);
    EXPECT_FALSE(t.game().online.onlineSafeRoomActive) << "the late answer opened the room";
    EXPECT_FALSE(t.game().mission.loadingActive);
    const std::vector<std::string> drawn = t.drawnTexts();
    for (const char* words : {TRIP_HOME_CANCELLED_WORDS, "ENTER - RETRY RETURN TO SAFE ROOM"}) {
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), words), drawn.end()) << words;
    }

    t.fx.press(SDL_SCANCODE_RETURN);
    ASSERT_GE(t.framesUntil([&] { return t.home(); }), 0) << t.game().online.statusText;
    EXPECT_EQ(visitsSent(), before + 2);
    EXPECT_FALSE(t.game().online.homeTripFailed);
}

// The link lost in the room or in a mission: the reconnect asks its ticket (the room's visit, or
// the mission read and joined again) through the queue while the frames go on, and the link is
// restored as with a quick service; a silent service leaves the reconnect waiting, in words.
enum class LinkIn { room, mission };

struct ReconnectCase {
    const char* name;
    LinkIn where;
    const char* restoredWords;
    const char* silentWords;
    std::vector<std::string> routes;  // of safe_room/visit and mission/join
};

const ReconnectCase RECONNECTS[] = {
    {"in the room", LinkIn::room, "SAFE ROOM REALTIME RESTORED",
     "SAFE ROOM REALTIME WAIT // THE SERVICE DID NOT ANSWER IN TIME", {"safe_room/visit"}},
    {"in a mission", LinkIn::mission, "REALTIME RESTORED // INSTANCE #9",
     "REALTIME RECONNECT WAIT // THE SERVICE DID NOT ANSWER IN TIME", {"mission/join"}},
};

// The ticket's requests; the mission's status read before the join is the poller's as well.
std::vector<std::string> linkRoutes(const test::FakeOnlineService& service) {
    std::vector<std::string> routes;
    for (const test::FakeRequest& r : service.requests()) {
        if (r.route == "safe_room/visit" || r.route == "mission/join") routes.push_back(r.route);
    }
    return routes;
}

void loseLink(MissionWaitsRig& t, LinkIn where) {
    if (where == LinkIn::mission) {
        ASSERT_NO_FATAL_FAILURE(t.pressDeploy());
        ASSERT_GE(t.framesUntil([&] { return t.deployed(); }), 0) << t.game().online.statusText;
    }
    t.game().stopOnlineSafePoller();  // its reads are no part of the reconnect
    t.fx.service->clearRequests();
    t.game().realtime.close();
}

TEST(OnlineMissionWaits, TheRealtimeReconnectAsksItsTicketOffTheFrame) {
    for (const ReconnectCase& c : RECONNECTS) {
        std::vector<std::vector<std::string>> logs;
        for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(latency));
            MissionWaitsRig t;
            ASSERT_NO_FATAL_FAILURE(t.startWithMission());
            ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
            ASSERT_NO_FATAL_FAILURE(loseLink(t, c.where));
            t.fx.service->latencyMs.store(latency);
            t.framesRun = 0;
            ASSERT_GE(t.framesUntil([&] { return t.game().online.statusText == c.restoredWords; }), 0)
                << t.game().online.statusText;
            EXPECT_GE(t.game().realtime.socketFd, 0);
            if (latency > 0) t.expectDrewThroughTheWaits(c.name, latency, 10);
            logs.push_back(linkRoutes(*t.fx.service));
        }
        ASSERT_EQ(logs.size(), 2u);
        EXPECT_EQ(logs[0], c.routes) << c.name;
        EXPECT_EQ(logs[0], logs[1]) << c.name;
    }
}

TEST(OnlineMissionWaits, ARealtimeReconnectWithASilentServiceWaitsInWords) {
    for (const ReconnectCase& c : RECONNECTS) {
        SCOPED_TRACE(c.name);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startWithMission());
        ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
        ASSERT_NO_FATAL_FAILURE(loseLink(t, c.where));
        t.silenceService();
        ASSERT_GE(t.framesUntil([&] { return !t.idle(); }), 0);
        t.expectStatusInTime(c.silentWords);
        EXPECT_LT(t.game().realtime.socketFd, 0);
    }
}

// The session server's handshake of a deploy and of a match's start, with the session peer slow
// to answer or silent: the frames go on, the line says what they wait for, and a handshake that
// runs out says so within its limit plus a second.
struct SlowLinkCase {
    const char* name;
    std::function<void(MissionWaitsRig&)> start;
    const char* waitingWords;
    std::int64_t limitMs;
    std::function<bool(MissionWaitsRig&)> linked;
    const char* failurePrefix;  // the failure's words start so (the endpoint or the reason follows)
};

// The deploy's handshake and the match start's.
std::vector<SlowLinkCase> slowLinkCases() {
    return {
        {"deploy", [](MissionWaitsRig& t) { t.pressDeploy(); }, "CONNECTING REALTIME...", MISSION_HANDSHAKE_MS,
         [](MissionWaitsRig& t) { return t.deployed() && !channelBusy(t.game().waits, WaitChannel::mission); },
         "REALTIME UNREACHABLE ["},
        {"match start",
         [](MissionWaitsRig& t) {
             OnlinePvpState& status = t.game().onlineClient.pvp;
             status.matchId = ARENA_MATCH_ID;
             status.matchInstanceId = t.peer.instanceId;
             status.matchStatus = "active";
             status.matchMode = "deathmatch";
             status.realtimeTicket = "arena-ticket";
             status.realtimeEndpoint = t.peer.endpoint();
             t.game().beginOnlinePvpMatch();
         },
         "CONNECTING PVP REALTIME...", PVP_HANDSHAKE_WAIT_MS, [](MissionWaitsRig& t) { return t.game().pvp.pvpMatchActive; },
         "PVP REALTIME ERROR // SESSION SERVER DID NOT ANSWER"},
    };
}

TEST(OnlineMissionWaits, ASlowOrSilentSessionServerNeverHoldsAFrame) {
    // The peer that answers late stays silent this long, then answers the next hello.
    constexpr std::int64_t LATE_ANSWER_MS = 600;
    for (const SlowLinkCase& c : slowLinkCases()) {
        for (const bool answersLate : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (answersLate ? " answered late" : " silent"));
            MissionWaitsRig t;
            ASSERT_NO_FATAL_FAILURE(t.startWithMission());
            ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
            t.fx.service->answer("pvp/match/leave", R"({"ok":true})");
            t.fx.service->answer("pvp/status", ARENA_RESULT);
            t.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::silent;
            t.runLinkOnTestClock();
            const std::int64_t pressed = t.clock.nowMs();
            ASSERT_NO_FATAL_FAILURE(c.start(t));
            ASSERT_GE(t.framesUntil([&] { return t.game().online.statusText == c.waitingWords; }, 2000), 0)
                << t.game().online.statusText;
            if (answersLate) {
                t.framesUntil([&] { return t.clock.nowMs() >= pressed + LATE_ANSWER_MS; });
                t.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::accept;
                EXPECT_GE(t.framesUntil([&] { return c.linked(t); }, c.limitMs), 0) << t.game().online.statusText;
            } else {
                const std::int64_t took = t.framesUntil(
                    [&] { return t.game().online.statusText.rfind(c.failurePrefix, 0) == 0; },
                    c.limitMs + TIMEOUT_WORDS_SLACK_MS);
                EXPECT_GE(took, 0) << t.game().online.statusText;
                EXPECT_FALSE(c.linked(t));
            }
        }
    }
}

// A game on a clock of its own times its session link by that clock too: with the session server
// silent, the handshake is still waiting a frame before its limit has passed on the game's clock,
// however long the machine took over those frames, and has given up in words once it passed.
TEST(OnlineMissionWaits, ASilentSessionServerRunsOutOnTheGamesClock) {
    for (const SlowLinkCase& c : slowLinkCases()) {
        SCOPED_TRACE(c.name);
        MissionWaitsRig t;
        t.linkOnItsOwnClock = false;  // the link keeps the clock the game gave it
        ASSERT_NO_FATAL_FAILURE(t.startWithMission());
        ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
        t.fx.service->answer("pvp/match/leave", R"({"ok":true})");
        t.fx.service->answer("pvp/status", ARENA_RESULT);
        t.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::silent;
        t.linkOnTestClock = true;  // the peer takes its turn each frame
        const std::int64_t pressed = t.clock.nowMs();
        ASSERT_NO_FATAL_FAILURE(c.start(t));
        ASSERT_GE(t.framesUntil([&] { return t.clock.nowMs() >= pressed + c.limitMs - static_cast<std::int64_t>(test::FRAME_60HZ_MS); }), 0);
        EXPECT_EQ(t.game().online.statusText, c.waitingWords);
        EXPECT_FALSE(c.linked(t));
        const std::int64_t took = t.framesUntil(
            [&] { return t.game().online.statusText.rfind(c.failurePrefix, 0) == 0; }, TIMEOUT_WORDS_SLACK_MS);
        EXPECT_GE(took, 0) << t.game().online.statusText;
        EXPECT_FALSE(c.linked(t));
    }
}

}  // namespace
}  // namespace vn
