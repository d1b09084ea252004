// A mission relay used in an online run with a slow or silent service: its activation goes
// through the request queue while the run goes on, and the relay comes online once the service
// agrees; a refused or unanswered activation says so on the banner.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/rules/world.h"
#include "online_mission_wait_rig.h"

namespace vn {
namespace {

using test::MissionWaitsRig;
using test::SILENT_TIMEOUT_MS;
using test::FakeAnswer;
using test::FakeRequest;

// Room 5 holds relay 1; the service's mask then has that relay's bit (2): one relay online.
constexpr int RELAY_ROOM = 5;
constexpr const char* RELAY_SENT = "relay_index=1";
constexpr int RELAY_MASK_AGREED = 2;
constexpr const char* RELAY_AGREED = R"({"ok":true,"relay_mask":2,"boss_defeated":false})";
constexpr const char* RELAY_BANNER = "POWER RELAY 1 OF 3 ONLINE";
constexpr int RELAY_X = 6;
constexpr int RELAY_Y = 6;

std::size_t relayTile() { return static_cast<std::size_t>(World::index(RELAY_X, RELAY_Y)); }

// Deployed into the run, standing on an offline relay in the relay's room, no cache near.
void deployAtRelay(MissionWaitsRig& t) {
    ASSERT_NO_FATAL_FAILURE(t.startWithMission());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    ASSERT_NO_FATAL_FAILURE(t.pressDeploy());
    ASSERT_GE(t.framesUntil([&] { return t.deployed(); }), 0) << t.game().online.statusText;
    // Agreeing switches the relay on at the stand-in too: the mission read the answer brings on
    // reads it back, as it does from the service.
    t.fx.service->handle("mission/activate_relay", [&t](const FakeRequest&) {
        t.relayMask = RELAY_MASK_AGREED;
        return FakeAnswer{200, RELAY_AGREED};
    });
    Game& g = t.game();
    g.mission.room = RELAY_ROOM;
    g.core.lootCaches.clear();
    g.core.inventoryOpen = false;
    g.core.world.objects[relayTile()] = OBJECT_RELAY_TERMINAL_OFFLINE;
    g.core.playerPos = tileCentre(RELAY_X, RELAY_Y);
    g.core.powerNodesOnline = 0;
    g.core.statusText.clear();
}

void useRelay(MissionWaitsRig& t) {
    t.game().interact();
}

TEST(OnlineRelayWaits, TheRelayComesOnlineOnceTheServiceAgreesAndNoFrameIsHeld) {
    std::vector<std::string> logs[2];
    const int latencies[] = {0, test::SLOW_RUN_SERVICE_MS};
    for (int run = 0; run < 2; ++run) {
        const int latency = latencies[run];
        SCOPED_TRACE(latency);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(deployAtRelay(t));
        const std::size_t from = t.beginRun(latency);
        useRelay(t);
        EXPECT_EQ(t.game().core.world.objects[relayTile()], OBJECT_RELAY_TERMINAL_OFFLINE)
            << "online before the service agreed";
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        if (latency > 0) t.expectDrewThroughTheWaits("relay", latency, 20);
        EXPECT_EQ(t.game().core.world.objects[relayTile()], OBJECT_RELAY_TERMINAL_ONLINE);
        EXPECT_EQ(t.game().core.powerNodesOnline, 1);
        EXPECT_EQ(t.game().onlineClient.mission.relayMask, RELAY_MASK_AGREED);
        EXPECT_EQ(t.game().core.statusText, RELAY_BANNER);
        EXPECT_TRUE(t.game().online.onlineMissionActive);
        logs[run] = t.expectOneRequest(from, "mission/activate_relay", RELAY_SENT);
    }
    EXPECT_EQ(logs[0], logs[1]);
}

TEST(OnlineRelayWaits, AnUnservedActivationSaysSoAndLeavesTheRelay) {
    const struct {
        const char* name;
        std::function<void(MissionWaitsRig&)> serve;
        const char* words;
    } cases[] = {
        {"silent", [](MissionWaitsRig& t) { t.silenceService(); }, "RELAY SYNC ERROR // THE SERVICE DID NOT ANSWER IN TIME"},
        {"refused",
         [](MissionWaitsRig& t) {
             t.fx.service->answer("mission/activate_relay", R"({"ok":false,"error":"mission_required"})");
         },
         "RELAY SYNC ERROR // NO ACTIVE MISSION"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(deployAtRelay(t));
        c.serve(t);
        t.game().onlineClient.transferTimeoutMs = SILENT_TIMEOUT_MS;
        useRelay(t);
        t.expectBannerInTime(c.words);
        EXPECT_EQ(t.game().core.world.objects[relayTile()], OBJECT_RELAY_TERMINAL_OFFLINE);
        EXPECT_EQ(t.game().core.powerNodesOnline, 0);
    }
}

TEST(OnlineRelayWaits, ASecondUseWhileTheFirstIsOutSendsNothing) {
    MissionWaitsRig t;
    ASSERT_NO_FATAL_FAILURE(deployAtRelay(t));
    const std::size_t from = t.beginRun(test::LEFT_SCREEN_SERVICE_MS);
    useRelay(t);
    t.frame();
    useRelay(t);
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(t.requestLog(from, {"mission/activate_relay"}).size(), 1u);
    EXPECT_EQ(t.game().core.powerNodesOnline, 1);
    EXPECT_EQ(t.game().core.world.objects[relayTile()], OBJECT_RELAY_TERMINAL_ONLINE);
}

// An answer that arrives once the mission is over changes nothing: that run is gone.
TEST(OnlineRelayWaits, AnAnswerAfterTheMissionEndedIsDropped) {
    MissionWaitsRig t;
    ASSERT_NO_FATAL_FAILURE(deployAtRelay(t));
    t.delayService(test::LEFT_SCREEN_SERVICE_MS);
    useRelay(t);
    t.game().online.onlineMissionActive = false;  // the mission ended while the activation was out
    t.game().core.statusText.clear();
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(t.game().core.statusText, "");
    EXPECT_EQ(t.game().core.world.objects[relayTile()], OBJECT_RELAY_TERMINAL_OFFLINE);
    EXPECT_EQ(t.game().core.powerNodesOnline, 0);
}

}  // namespace
}  // namespace vn
