// Ways out of a co-op mission and of its deploy while the service does not answer: RETURN TO
// SAFE ROOM leaves the mission within the time limit, saying what went unsaved; a party's
// deployment the service leaves unanswered is followed three times, then no more, with words, the
// player kept in the room; and Esc leaves the deploy's loading screen. Judged by the stand-in's
// log, the game's state and the test clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "game/entry/online_entry_rules.h"
#include "game/game.h"
#include "game/run/loading_screen_frame_game.h"
#include "game/rules/screens/ui_rules.h"
#include "game/service/online_poller.h"
#include "game/service/online_mission_rules.h"
#include "game/service/online_visit_realtime.h"
#include "game/service/online_visit_start.h"
#include "online_mission_wait_rig.h"

namespace vn {
namespace mission_leave_waits {
namespace {

using test::MissionWaitsRig;
using test::SILENT_TIMEOUT_MS;
using test::TIMEOUT_WORDS_SLACK_MS;
using test::WAIT_LIMIT_MS;

// The instance the stand-in's mission runs as.
constexpr std::int64_t MISSION_INSTANCE = 9;
constexpr std::int64_t PARTY_LEADER_ID = 80;

std::vector<std::string> routesIn(const test::FakeOnlineService& service, const std::vector<std::string>& kept) {
    std::vector<std::string> routes;
    for (const test::FakeRequest& r : service.requests()) {
        if (std::find(kept.begin(), kept.end(), r.route) != kept.end()) routes.push_back(r.route);
    }
    return routes;
}

// Signed in, deployed from the hub and in the mission.
void deployIntoMission(MissionWaitsRig& t) {
    ASSERT_NO_FATAL_FAILURE(t.startWithMission());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    ASSERT_NO_FATAL_FAILURE(t.pressDeploy());
    ASSERT_GE(t.framesUntil([&] { return t.deployed(); }), 0) << t.game().online.statusText;
}

// The mission's end held by the service at one of its steps.
struct HungMissionLeave {
    const char* name;
    const char* hungRoute;
    const char* words;
    std::vector<std::string> routes;  // of the end's steps, in order
};

// Esc, RETURN TO SAFE ROOM, YES with the service hanging: within the time limit the mission is
// left for the bay all the same, in words, and nothing after the unanswered step is asked; the
// bay enters the room again.
TEST(OnlineMissionLeaveWaits, ReturnToSafeRoomWithAHangingServiceLeavesTheMissionInTimeAndSaysSo) {
    const HungMissionLeave cases[] = {
        {"the progression save", "progression/save",
         "RUN LEFT // PROGRESSION NOT SAVED // THE SERVICE DID NOT ANSWER IN TIME", {"progression/save"}},
        {"the mission's leave", "mission/leave", "RUN LEFT // THE SERVICE DID NOT ANSWER IN TIME",
         {"progression/save", "mission/leave"}},
    };
    for (const HungMissionLeave& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(deployIntoMission(t));
        t.fx.service->hang(c.hungRoute);
        t.game().onlineClient.transferTimeoutMs = SILENT_TIMEOUT_MS;
        t.fx.service->clearRequests();

        t.fx.press(SDL_SCANCODE_ESCAPE);
        ASSERT_EQ(t.game().frontend.ui, UiScreen::Pause);
        t.pressHere(PAUSE_LEAVE_ENTRY);
        ASSERT_EQ(t.game().frontend.ui, UiScreen::ConfirmAbandonRun);
        t.pressHere(vn::WARNING_YES_ENTRY);
        ASSERT_GE(t.framesUntil([&] { return !t.fx.service->requestsFor(c.hungRoute).empty(); }), 0);
        t.expectStatusInTime(c.words);
        EXPECT_EQ(t.game().frontend.ui, UiScreen::OperativeBay);
        EXPECT_FALSE(t.game().online.onlineMissionActive);
        EXPECT_FALSE(t.game().online.onlineSafeRoomActive);
        EXPECT_FALSE(t.game().mission.loadingActive);
        EXPECT_FALSE(t.game().onlineClient.token.empty()) << "still signed in";
        EXPECT_EQ(routesIn(*t.fx.service, {"progression/save", "mission/extract_loot", "mission/leave",
                                           "safe_room/visit"}),
                  c.routes);

        // The bay enters the room again, the mission left behind.
        t.press(UiScreen::OperativeBay, BAY_ENTRY_ENTER);
        ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().online.onlineSafeRoomActive; }), 0)
            << t.game().online.statusText;
        EXPECT_FALSE(t.game().online.onlineMissionActive);
        EXPECT_EQ(t.game().frontend.ui, UiScreen::InWorld);
    }
}

// In the room, in a party whose leader has deployed, the room's poller stopped so the deploys'
// reads are the only ones.
void inRoomWithTheLeaderDeployed(MissionWaitsRig& t) {
    ASSERT_NO_FATAL_FAILURE(t.startWithMission());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    t.game().stopOnlineSafePoller();
    joinStoppedSafeRoomPollers(t.game().online);
    OnlineClient& client = t.game().onlineClient;
    client.partyId = 9;
    client.partyLeaderId = PARTY_LEADER_ID;
    OnlinePartyMember me;
    me.id = client.characterId;
    me.name = client.characterName;
    me.online = true;
    me.ready = true;
    OnlinePartyMember leader;
    leader.id = PARTY_LEADER_ID;
    leader.name = "LEAD";
    leader.online = true;
    leader.ready = true;
    client.partyMembers = {me, leader};
    client.mission.active = true;
    client.mission.instanceId = MISSION_INSTANCE;
    t.game().setUi(UiScreen::InWorld);
}

// The deploys the party's deployment sent since the log was cleared: each reads the inventory first.
std::size_t deploysSent(const MissionWaitsRig& t) { return t.fx.service->requestsFor("inventory/list").size(); }

// The service falls silent with the leader deployed: the game follows three times, then stops
// with words, and stays in the room with no loading screen while the checks keep falling due.
TEST(OnlineMissionLeaveWaits, APartyDeploymentTheServiceDoesNotAnswerStopsAfterAFewTries) {
    // Far more than the tries' time limits and the checks between them.
    constexpr std::int64_t FOLLOW_LIMIT_MS = 30000;
    // Unanswered deploys in a row the game follows before it gives the party's deployment up.
    constexpr std::size_t FOLLOWED_TRIES = 3;
    MissionWaitsRig t;
    ASSERT_NO_FATAL_FAILURE(inRoomWithTheLeaderDeployed(t));
    t.fx.service->clearRequests();
    t.silenceService();
    const std::string stopped = "PARTY DEPLOYMENT STOPPED // THE SERVICE DID NOT ANSWER IN TIME";
    ASSERT_GE(t.framesUntil([&] { return t.game().online.statusText == stopped; }, FOLLOW_LIMIT_MS), 0)
        << t.game().online.statusText << ", deploys " << deploysSent(t);
    const std::size_t tries = deploysSent(t);
    EXPECT_EQ(tries, FOLLOWED_TRIES);

    // Several checks later: no further deploy, the room kept.
    const std::int64_t until = t.clock.nowMs() + 3 * static_cast<std::int64_t>(VISIT_PARTY_DEPLOY_CHECK_MS);
    ASSERT_GE(t.framesUntil([&] { return t.clock.nowMs() >= until; }), 0);
    EXPECT_EQ(deploysSent(t), tries);
    EXPECT_EQ(t.game().online.statusText, stopped);
    EXPECT_EQ(t.game().frontend.ui, UiScreen::InWorld);
    EXPECT_TRUE(t.game().online.onlineSafeRoomActive);
    EXPECT_FALSE(t.game().online.onlineMissionActive);
    EXPECT_FALSE(t.game().mission.loadingActive);
}

// Esc on the deploy's loading screen while the silent service is asked: the screen goes at once,
// the room is kept and says so; the deploy's late answer opens nothing, the party's deployment is
// not followed back into, and DEPLOY sends a new deploy.
struct DeployLeft {
    const char* name;
    std::function<void(MissionWaitsRig&)> deploy;
    UiScreen from;
};

TEST(OnlineMissionLeaveWaits, EscLeavesTheLoadingScreenOfADeployTheServiceDoesNotAnswer) {
    const DeployLeft cases[] = {
        {"DEPLOY on the hub",
         [](MissionWaitsRig& t) {
             ASSERT_NO_FATAL_FAILURE(t.startWithMission());
             ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
             t.game().stopOnlineSafePoller();
             joinStoppedSafeRoomPollers(t.game().online);
             t.fx.service->clearRequests();
             t.silenceService();
             t.pressDeploy();
         },
         UiScreen::GlobalWorld},
        {"the party's deployment followed",
         [](MissionWaitsRig& t) {
             ASSERT_NO_FATAL_FAILURE(inRoomWithTheLeaderDeployed(t));
             t.fx.service->clearRequests();
             t.silenceService();
         },
         UiScreen::InWorld},
    };
    for (const DeployLeft& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(c.deploy(t));
        ASSERT_GE(t.framesUntil([&] { return t.game().mission.loadingActive && deploysSent(t) == 1; }), 0)
            << t.game().online.statusText;

        t.fx.press(SDL_SCANCODE_ESCAPE);
        EXPECT_FALSE(t.game().mission.loadingActive);
        EXPECT_EQ(t.game().frontend.ui, c.from);
        EXPECT_EQ(t.game().online.statusText, "DEPLOYMENT CANCELLED // SAFE ROOM KEPT");

        // Past the deploy's time limit and a few of the party's checks.
        const std::int64_t until = t.clock.nowMs() + SILENT_TIMEOUT_MS + TIMEOUT_WORDS_SLACK_MS +
                                   3 * static_cast<std::int64_t>(VISIT_PARTY_DEPLOY_CHECK_MS);
        ASSERT_GE(t.framesUntil([&] { return t.clock.nowMs() >= until && t.idle(); }), 0);
        EXPECT_EQ(deploysSent(t), 1u);
        EXPECT_FALSE(t.game().mission.loadingActive);
        EXPECT_FALSE(t.game().online.onlineMissionActive);
        EXPECT_TRUE(t.game().online.onlineSafeRoomActive);
        EXPECT_EQ(t.game().online.statusText, "DEPLOYMENT CANCELLED // SAFE ROOM KEPT");

        ASSERT_NO_FATAL_FAILURE(t.pressDeploy());
        ASSERT_GE(t.framesUntil([&] { return deploysSent(t) == 2; }, SILENT_TIMEOUT_MS), 0)
            << t.game().online.statusText;
    }
}

// The loading screens over a request the service holds a place for (the room asked for after
// signing in, a visit, the mission's end being saved) say in their footer that they cannot be left:
// Esc leaves the screen as it is, and the service's silence still ends it within the time limit.
// From now on the service holds every room asked for unanswered; the rest it answers.
void holdRoomVisits(MissionWaitsRig& t) {
    t.game().onlineClient.transferTimeoutMs = SILENT_TIMEOUT_MS;
    t.fx.service->hang("safe_room/visit");
}

struct HeldLoading {
    const char* name;
    std::function<void(MissionWaitsRig&)> ask;  // signs in as needed, silences the service and asks
    const char* note;
};

TEST(OnlineMissionLeaveWaits, ALoadingScreenTheServiceHoldsAPlaceForSaysItCannotBeLeft) {
    const HeldLoading cases[] = {
        {"the room after signing in",
         [](MissionWaitsRig& t) {
             ASSERT_NO_FATAL_FAILURE(t.startWithMission());
             t.typeLogin();
             t.press(UiScreen::OnlineAccount, ACCOUNT_ENTRY_LOGIN);
             ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().frontend.ui == UiScreen::OperativeBay; }), 0);
             holdRoomVisits(t);
             t.press(UiScreen::OperativeBay, BAY_ENTRY_ENTER);
         },
         ROOM_ASKED_NOTE},
        {"a visit",
         [](MissionWaitsRig& t) {
             ASSERT_NO_FATAL_FAILURE(t.startWithMission());
             ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
             holdRoomVisits(t);
             t.game().beginOnlineSafeRoomVisit(PARTY_LEADER_ID, {});
         },
         ROOM_ASKED_NOTE},
        {"the mission's end",
         [](MissionWaitsRig& t) {
             ASSERT_NO_FATAL_FAILURE(deployIntoMission(t));
             t.silenceService();
             t.game().beginTravel(TravelTarget::Extraction, true);
         },
         MISSION_END_NOTE},
    };
    for (const HeldLoading& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(c.ask(t));
        ASSERT_GE(t.framesUntil([&] { return t.game().mission.loadingActive && !t.idle(); }), 0)
            << t.game().online.statusText;
        ASSERT_GE(t.framesUntil([&] { return loadingScreenFrame(t.game().mission, t.game().clock).footer == c.note; },
                                SILENT_TIMEOUT_MS),
                  0)
            << loadingScreenFrame(t.game().mission, t.game().clock).footer;
        t.fx.press(SDL_SCANCODE_ESCAPE);
        t.frame();
        EXPECT_TRUE(t.game().mission.loadingActive);
        EXPECT_EQ(loadingScreenFrame(t.game().mission, t.game().clock).footer, c.note);
        ASSERT_GE(t.framesUntil([&] { return !t.game().mission.loadingActive; }, WAIT_LIMIT_MS), 0);
    }
}

}  // namespace
}  // namespace mission_leave_waits
}  // namespace vn
