// Signing in and entering the own room with a slow or silent service: the frames keep coming
// while the screens wait, the tour ends where the undelayed one does with the same requests, a
// request that times out says so on the screen it was sent from, and Esc leaves a waiting screen
// with nothing opened by the late answer. No request is made on the frame thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <SDL3/SDL.h>

#include "game/game.h"
#include "game/entry/online_entry_rules.h"
#include "../../e2e/game_fixture.h"
#include "loopback_session_peer.h"
#include "../../e2e/online_visit_sign_in.h"
#include "../../e2e/online_wait_rig.h"

namespace vn {
namespace {

using EntryWaitRig = test::OnlineWaitRig;
using test::SILENT_TIMEOUT_MS;
using test::TIMEOUT_WORDS_SLACK_MS;

struct TourEnd {
    UiScreen ui;
    std::string status;
    std::int64_t characterId;
    std::string token;
    bool roomActive;
    bool visitIsOwner;
    std::size_t inventory;
    int channel;
    std::vector<std::string> requests;  // route and body of each, in order

    bool operator==(const TourEnd&) const = default;
};

TourEnd tourEnd(Game& game, const test::FakeOnlineService& service) {
    TourEnd end{game.frontend.ui,
                game.online.statusText,
                game.onlineClient.characterId,
                game.onlineClient.token,
                game.online.onlineSafeRoomActive,
                game.onlineClient.visitIsOwner,
                game.onlineClient.inventory.size(),
                game.onlineClient.channel,
                {}};
    for (const test::FakeRequest& r : service.requests()) end.requests.push_back(r.route + " " + r.body);
    // The room's own reads end the entry; what the room's poller asks after them comes at its own pace.
    const auto last = std::find_if(end.requests.rbegin(), end.requests.rend(),
                                   [](const std::string& r) { return r.starts_with("safe_room/customization "); });
    end.requests.erase(last.base(), end.requests.end());
    return end;
}

TEST(OnlineEntryWaits, ASlowServiceNeverHoldsAFrameAndEndsWhereAQuickOneDoes) {
    std::vector<TourEnd> ends;
    for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
        SCOPED_TRACE(latency);
        EntryWaitRig tour;
        ASSERT_NO_FATAL_FAILURE(tour.start());
        tour.fx.service->latencyMs.store(latency);
        ASSERT_NO_FATAL_FAILURE(tour.signInAndEnter());
        EXPECT_EQ(tour.game().onlineClient.characterId, 77);
        EXPECT_EQ(tour.game().frontend.ui, UiScreen::InWorld);
        if (latency > 0) {
            EXPECT_GT(tour.framesRun, test::leastFramesAt(20, latency));  // it waited, drawing
        }
        ends.push_back(tourEnd(tour.game(), *tour.fx.service));
    }
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].requests, ends[1].requests);
    EXPECT_EQ(ends[0].status, "SAFE ROOM ONLINE // REALTIME READY");
    EXPECT_TRUE(ends[0] == ends[1]);
}

TEST(OnlineEntryWaits, WhileSigningInTheScreenSaysSoAndASecondPressSendsNothing) {
    EntryWaitRig t;
    ASSERT_NO_FATAL_FAILURE(t.start());
    test::GameFixture& fx = t.fx;
    auto game = [&t]() -> Game& { return t.game(); };
    auto typeLogin = [&t] { t.typeLogin(); };
    auto press = [&t](UiScreen screen, int entry) { t.press(screen, entry); };
    auto frame = [&t] { t.frame(); };
    auto idle = [&t] { return t.idle(); };
    fx.service->latencyMs.store(150);
    typeLogin();
    press(UiScreen::OnlineAccount, ACCOUNT_ENTRY_LOGIN);
    EXPECT_EQ(game().online.statusText, "CONNECTING...");
    frame();
    press(UiScreen::OnlineAccount, ACCOUNT_ENTRY_LOGIN);
    EXPECT_EQ(game().frontend.ui, UiScreen::OnlineAccount);
    ASSERT_GE(t.framesUntil([&] { return idle(); }), 0);
    EXPECT_EQ(fx.service->requestsFor("login").size(), 1u);
    EXPECT_EQ(game().frontend.ui, UiScreen::OperativeBay);
    EXPECT_EQ(game().online.statusText, "SELECT OPERATIVE");
}

// The service takes each request of the step and never answers.
struct SilentCase {
    const char* name;
    bool signingIn;  // else entering the room from the bay
    const char* words;
    UiScreen sentFrom;
};

TEST(OnlineEntryWaits, ASilentServiceTimesOutInWordsOnTheScreenItWasAskedFromWhileFramesGoOn) {
    const SilentCase cases[] = {
        {"sign-in", true, "LOGIN FAILED: THE SERVICE DID NOT ANSWER IN TIME", UiScreen::OnlineAccount},
        {"entering the room", false, "ENTER SAFE ROOM ERROR: THE SERVICE DID NOT ANSWER IN TIME", UiScreen::OperativeBay},
    };
    for (const SilentCase& c : cases) {
        SCOPED_TRACE(c.name);
        EntryWaitRig t;
        ASSERT_NO_FATAL_FAILURE(t.start());
        t.game().onlineClient.transferTimeoutMs = SILENT_TIMEOUT_MS;
        t.typeLogin();
        if (!c.signingIn) {
            t.press(UiScreen::OnlineAccount, ACCOUNT_ENTRY_LOGIN);
            ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        }
        t.fx.service->hangAfter.store(static_cast<int>(t.fx.service->requestCount()));
        t.press(c.sentFrom, c.signingIn ? ACCOUNT_ENTRY_LOGIN : BAY_ENTRY_ENTER);
        const std::int64_t took = t.framesUntil([&] { return t.game().online.statusText == c.words; },
                                                SILENT_TIMEOUT_MS + TIMEOUT_WORDS_SLACK_MS);
        EXPECT_GE(took, 0) << t.game().online.statusText;
        EXPECT_EQ(t.game().frontend.ui, c.sentFrom);
        EXPECT_FALSE(t.game().online.onlineSafeRoomActive);
    }
}

struct LeaveCase {
    const char* name;
    bool signingIn;
    UiScreen leftTo;
};

TEST(OnlineEntryWaits, EscLeavesAWaitingScreenAndTheLateAnswerOpensNothing) {
    const LeaveCase cases[] = {
        {"sign-in", true, UiScreen::Title},
        {"entering the room", false, UiScreen::OnlineAccount},  // the bay's way back signs out
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        EntryWaitRig t;
        ASSERT_NO_FATAL_FAILURE(t.start());
        t.typeLogin();
        if (!c.signingIn) {
            t.press(UiScreen::OnlineAccount, ACCOUNT_ENTRY_LOGIN);
            ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        }
        t.fx.service->latencyMs.store(200);
        const UiScreen from = c.signingIn ? UiScreen::OnlineAccount : UiScreen::OperativeBay;
        t.press(from, c.signingIn ? ACCOUNT_ENTRY_LOGIN : BAY_ENTRY_ENTER);
        t.frame();
        t.fx.press(SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(t.game().frontend.ui, c.leftTo);
        // The answer arrives for a screen that is gone: it opens nothing.
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        EXPECT_EQ(t.game().frontend.ui, c.leftTo);
        EXPECT_TRUE(t.game().onlineClient.token.empty());
        EXPECT_FALSE(t.game().online.onlineSafeRoomActive);
        EXPECT_FALSE(t.game().mission.loadingActive);
        // The session the player walked away from is ended at the service too.
        const std::vector<test::FakeRequest> logouts = t.fx.service->requestsFor("logout");
        ASSERT_EQ(logouts.size(), 1u);
        EXPECT_NE(logouts[0].header("Authorization").find("session-7"), std::string::npos);
    }
}

}  // namespace
}  // namespace vn
