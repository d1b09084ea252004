// The global-world heartbeat against a loopback stand-in of the online service: when it runs,
// what follows a success, and how often a failing service is asked.
#include <gtest/gtest.h>

#include "core/ui_screen.h"
#include "fake_online_service.h"
#include "test_clock.h"
#include "game/rules/game_state.h"
#include "game/rules/online/online_status.h"
#include "game/service/online_heartbeat.h"
#include "test_support.h"

namespace vn {
namespace {

std::uint64_t fakeNow = 0;

// A frame's check of the heartbeat as the game makes it: due, then asked (on the worker, here the
// same client), then settled with the answer. True when it was due and asked.
bool heartbeatFrame(OnlineClient& client, OnlineRuntimeState& online, UiScreen ui) {
    const std::uint64_t sent = fakeNow;
    if (!globalHeartbeatDue(client, online, ui, sent)) return false;
    const bool ok = askGlobalHeartbeat(client, onlineChatScopeKey(online.chatScope));
    settleGlobalHeartbeat(client, online, ok, ok ? fakeNow : sent);
    return true;
}

struct SignedInClient {
    test::TransportOnTestClock requestClock;  // first: a busy machine never times out the fake's answers
    test::FakeOnlineService service;
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    test::ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    OnlineClient client;
    OnlineRuntimeState online;

    SignedInClient() {
        client.token = "session-token";
        client.characterId = 77;
        service.answer("presence/heartbeat", R"({"ok":true,"channel":3,"online":12})");
    }
};

TEST(GlobalHeartbeat, RunsOnlyOnTheGlobalWorldSignedInWithACharacterAfterThePeriod) {
    struct Case {
        const char* name;
        UiScreen ui;
        bool token;
        std::int64_t character;
        std::uint64_t now, last;
        bool expected;
    } cases[] = {
        {"due", UiScreen::GlobalWorld, true, 77, 20000, 10000, true},
        {"just under one period", UiScreen::GlobalWorld, true, 77, 20000, 10001, false},
        {"other screen", UiScreen::InWorld, true, 77, 20000, 0, false},
        {"title", UiScreen::Title, true, 77, 20000, 0, false},
        {"signed out", UiScreen::GlobalWorld, false, 77, 20000, 0, false},
        {"no character", UiScreen::GlobalWorld, true, 0, 20000, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SignedInClient f;
        if (!c.token) f.client.token.clear();
        f.client.characterId = c.character;
        f.online.lastHeartbeatTick = c.last;
        fakeNow = c.now;
        EXPECT_EQ(heartbeatFrame(f.client, f.online, c.ui), c.expected);
        EXPECT_EQ(f.service.requestsFor("presence/heartbeat").size(), c.expected ? 1u : 0u);
    }
}

TEST(GlobalHeartbeat, SuccessRefreshesChatPartyMissionAndInventoryThenStamps) {
    SignedInClient f;
    f.online.chatScope = 2;
    fakeNow = 50000;
    ASSERT_TRUE(heartbeatFrame(f.client, f.online, UiScreen::GlobalWorld));
    const auto requests = f.service.requests();
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].route, "presence/heartbeat");
    const std::string chat = requests[1].route + "?" + requests[1].params() + requests[1].body;
    EXPECT_NE(chat.find("party"), std::string::npos) << chat;  // the party chat scope is polled
    EXPECT_EQ(f.online.lastHeartbeatTick, 50000u);
    EXPECT_EQ(f.client.channel, 3);
    EXPECT_TRUE(f.online.statusText.empty());
}

TEST(GlobalHeartbeat, AStoppedServiceIsAskedOncePerPeriodNotEveryFrame) {
    SignedInClient f;
    f.service.stop();
    fakeNow = 10000;
    int requests = 0;
    // 25 seconds of 16 ms frames on the global world screen.
    for (int frame = 0; frame < 25000 / 16; ++frame) {
        fakeNow += 16;
        if (heartbeatFrame(f.client, f.online, UiScreen::GlobalWorld)) ++requests;
    }
    EXPECT_EQ(requests, 3);  // at about 10.0 s, 20.0 s and 30.0 s on the clock
    EXPECT_EQ(f.online.statusText.rfind("CONNECTION: ", 0), 0u) << f.online.statusText;
    EXPECT_GT(f.online.statusText.size(), std::string("CONNECTION: ").size());
}

}  // namespace
}  // namespace vn
