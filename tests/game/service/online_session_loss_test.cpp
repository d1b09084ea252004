// A session the service no longer knows: the game leaves the online world for the account screen
// with the reason, but lets a run in progress end first.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "fake_online_service.h"
#include "test_clock.h"
#include "game/service/online_session_loss.h"
#include "test_support.h"

namespace vn {
namespace {

struct LostSessionFixture {
    test::TransportOnTestClock requestClock;  // first: a busy machine never times out the fake's answers
    test::FakeOnlineService service;
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    test::ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    OnlineClient client;
    RealtimeClient realtime;
    OnlineRuntimeState online;
    GameplayCoreState core;
    CombatLoadoutState combat;
    DragState drag;
    SafeRoomUiState safeRoomUi;
    PvpRuntimeState pvp;
    bool downed = false;
    std::vector<std::string> calls;

    LostSessionFixture() {
        client.token = "tok";
        client.characterId = 5;
        client.partyId = 3;
        online.onlineSafeRoomActive = true;
        online.openOverlay = 2;
        online.chatInput = "half a line";
        online.remoteActors.push_back(RemoteOnlineActor{});
        core.inventoryOpen = true;
        drag.bunkerReturnPending = true;  // the extraction's summary was up
    }
    bool end(bool runActive) {
        LostSessionScene s{client, realtime, online, core, combat, runActive};
        online.pollerEnable[POLLER_CHAT].store(true);  // the room's poller, running
        const LostSessionSteps ended = endRefusedOnlineSession(s);
        if (!online.pollerEnable[POLLER_CHAT].load()) calls.push_back("stop poller");
        // Taken as the game takes them.
        if (ended.leavePlaceFor) {
            calls.push_back(*ended.leavePlaceFor == Place::SignedOut ? "signed out" : "another place");
            PlaceState place{core, combat, drag, online, safeRoomUi, pvp, downed};
            leavePlaceBehind(place, *ended.leavePlaceFor);
        }
        if (ended.show) calls.push_back("ui " + std::to_string(static_cast<int>(*ended.show)));
        if (ended.menuAudio) calls.push_back("menu audio");
        return ended.show.has_value();
    }
};

TEST(OnlineSessionLoss, ARefusedTokenTakesThePlayerBackToTheAccountScreen) {
    LostSessionFixture f;
    f.service.answer("party/status", R"({"ok":false,"error":"auth_required"})", 401);
    EXPECT_FALSE(f.client.refreshParty());
    EXPECT_TRUE(f.end(false));
    EXPECT_EQ(f.calls, (std::vector<std::string>{"stop poller", "signed out", "ui 1", "menu audio"}));
    EXPECT_EQ(f.online.statusText, "SESSION EXPIRED // SIGN IN AGAIN");
    EXPECT_EQ(f.client.token, "");
    EXPECT_EQ(f.client.characterId, 0);
    EXPECT_EQ(f.client.partyId, 0);
    EXPECT_FALSE(f.client.sessionRefused);
    EXPECT_FALSE(f.online.onlineSafeRoomActive);
    EXPECT_EQ(f.online.openOverlay, 0);
    EXPECT_EQ(f.online.chatInput, "");
    EXPECT_TRUE(f.online.remoteActors.empty());
    EXPECT_FALSE(f.core.inventoryOpen);
    EXPECT_FALSE(f.drag.bunkerReturnPending);
    // The token is dead: nothing more is sent, no logout either.
    EXPECT_EQ(f.service.requestCount(), 1u);
    // Once signed out, the next frames do nothing.
    f.calls.clear();
    EXPECT_FALSE(f.end(false));
    EXPECT_TRUE(f.calls.empty());
}

TEST(OnlineSessionLoss, OtherRefusalsKeepTheSession) {
    LostSessionFixture f;
    f.service.answer("party/status", R"({"ok":false,"error":"party_not_found"})", 404);
    EXPECT_FALSE(f.client.refreshParty());
    EXPECT_FALSE(f.end(false));
    EXPECT_TRUE(f.calls.empty());
    EXPECT_EQ(f.client.token, "tok");
}

TEST(OnlineSessionLoss, DuringARunItIsOnlySaid) {
    LostSessionFixture f;
    f.service.answer("party/status", R"({"ok":false,"error":"auth_required"})", 401);
    f.client.refreshParty();
    EXPECT_FALSE(f.end(true));
    EXPECT_EQ(f.online.statusText, "SESSION EXPIRED // SIGN IN AGAIN AFTER THIS RUN");
    EXPECT_TRUE(f.calls.empty());
    EXPECT_EQ(f.client.token, "tok");
    EXPECT_TRUE(f.end(false));  // the run is over
    EXPECT_EQ(f.online.statusText, "SESSION EXPIRED // SIGN IN AGAIN");
}

// What the account read goes with its session: the next account signed in on this game sees
// none of it before its own reads come.
TEST(OnlineSessionLoss, WhatTheAccountReadGoesWithTheSession) {
    LostSessionFixture f;
    f.client.records.tessarkCredits = 500;
    f.client.records.equippedTitle = "VETERAN";
    f.client.achievements.push_back(OnlineAchievement{});
    f.client.titles.push_back(OnlineTitle{});
    f.client.customization.armorColor = 9;
    f.client.tileColors.push_back(OnlineTileColor{3, 4, 7});
    f.client.decorPlacements.push_back(OnlineDecorPlacement{});
    f.client.baseLevel = 4;
    f.client.xp = 900;
    f.online.whisperTargetId = 31;
    f.online.whisperTargetName = "WREN";
    f.online.paintQueue.push_back(OnlineTileColor{5, 5, 2});  // not saved yet: it was the account's room
    f.client.sessionRefused = true;
    ASSERT_TRUE(f.end(false));
    const OnlineClient fresh;
    EXPECT_EQ(f.client.records.tessarkCredits, 0);
    EXPECT_EQ(f.client.records.equippedTitle, "");
    EXPECT_TRUE(f.client.achievements.empty());
    EXPECT_TRUE(f.client.titles.empty());
    EXPECT_EQ(f.client.customization.armorColor, fresh.customization.armorColor);
    EXPECT_TRUE(f.client.tileColors.empty());
    EXPECT_TRUE(f.client.decorPlacements.empty());
    EXPECT_EQ(f.client.baseLevel, 1);
    EXPECT_EQ(f.client.xp, 0);
    EXPECT_EQ(f.online.whisperTargetId, 0);
    EXPECT_EQ(f.online.whisperTargetName, "");
    EXPECT_TRUE(f.online.paintQueue.empty());
}

// A refusal the poller met is the session's end too, though the main client has not met one.
TEST(OnlineSessionLoss, ARefusalThePollerMetEndsTheSession) {
    LostSessionFixture f;
    {
        std::lock_guard lock(f.online.pollerMutex);
        f.online.pollSnapshot.sessionRefused = true;
    }
    EXPECT_TRUE(f.end(false));
    EXPECT_EQ(f.online.statusText, "SESSION EXPIRED // SIGN IN AGAIN");
    EXPECT_EQ(f.client.token, "");
    EXPECT_EQ(f.service.requestCount(), 0u);
    f.calls.clear();
    EXPECT_FALSE(f.end(false));  // taken once
}

}  // namespace
}  // namespace vn
