// Ways out of a co-op mission while the service does not answer: RETURN TO SAFE ROOM leaves the
// mission within the time limit, saying what went unsaved. Judged by the stand-in's log, the
// game's state and the test clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "game/game.h"
#include "game/rules/ui_rules.h"
#include "online_mission_wait_rig.h"

namespace vn {
namespace mission_leave_waits {
namespace {

using test::MissionWaitsRig;
using test::SILENT_TIMEOUT_MS;
using test::TIMEOUT_WORDS_SLACK_MS;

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
// left for the bay all the same, in words, and nothing after the unanswered step is asked.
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
    }
}

}  // namespace
}  // namespace mission_leave_waits
}  // namespace vn
