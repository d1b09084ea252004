// The poller thread itself: starting only with a signed-in character, what start asks for,
// stopping in the middle of a slow request without waiting for it, dropping what was not handed
// over, and results reaching the main client.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "safe_room_poller_rig.h"

namespace vn {
namespace {

template <class Condition>
bool pollerWaitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::milliseconds(4000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

// The game's main client, pointed at the fake service directly (not through the environment),
// so the poller reaches it only by copying where the main client talks to.
struct PollerThreadRig {
    test::FakeOnlineService service;
    OnlineClient main;
    OnlineRuntimeState online;

    PollerThreadRig() {
        main.apiUrl = service.apiUrl();
        main.token = "session-token";
        main.characterId = 42;
        main.characterName = "Vex";
        main.characterLevel = 3;
    }
    ~PollerThreadRig() { stopSafeRoomPoller(online); }
};

TEST(SafeRoomPollerThread, StartsOnlyWithASignedInCharacter) {
    struct Case {
        const char* name;
        const char* token;
        std::int64_t character;
    } cases[] = {{"signed out", "", 42}, {"no character", "t", 0}, {"negative character", "t", -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PollerThreadRig rig;
        rig.main.token = c.token;
        rig.main.characterId = c.character;
        startSafeRoomPoller(rig.online, rig.main, steadyPollerClock());
        EXPECT_FALSE(rig.online.poller.joinable());
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(rig.service.requestCount(), 0u);
    }
}

TEST(SafeRoomPollerThread, StopDuringASlowRequestReturnsWithinTheRequestTimeout) {
    PollerThreadRig rig;
    rig.main.transferTimeoutMs = 400;
    rig.service.hang("presence/heartbeat");
    rig.online.chatScope = 3;
    rig.online.pollerEnable[POLLER_PLAYERS].store(true);  // start clears the enable flags first
    startSafeRoomPoller(rig.online, rig.main, steadyPollerClock());
    ASSERT_TRUE(rig.online.poller.joinable());
    ASSERT_TRUE(pollerWaitFor([&] { return rig.service.requestsFor("presence/heartbeat").size() == 1; }));
    const test::FakeRequest heartbeat = rig.service.requestsFor("presence/heartbeat")[0];
    EXPECT_NE(heartbeat.body.find("character_id=42"), std::string::npos);
    EXPECT_NE(heartbeat.header("Authorization").find("session-token"), std::string::npos);

    // The heartbeat comes first and holds the pass, so what start asked for is still pending.
    EXPECT_TRUE(rig.online.pollerForce[POLLER_CHAT].load());
    EXPECT_TRUE(rig.online.pollerForce[POLLER_FRIENDS].load());
    EXPECT_TRUE(rig.online.pollerForce[POLLER_PARTY_AND_MISSION].load());
    EXPECT_FALSE(rig.online.pollerForce[POLLER_PLAYERS].load());
    EXPECT_TRUE(rig.online.pollerEnable[POLLER_CHAT].load());
    EXPECT_FALSE(rig.online.pollerEnable[POLLER_PLAYERS].load());
    EXPECT_EQ(rig.online.pollerChatScope.load(), 3);

    const auto before = std::chrono::steady_clock::now();
    stopSafeRoomPoller(rig.online);
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_LT(waited, std::chrono::milliseconds(400 + 1000));
    EXPECT_FALSE(rig.online.poller.joinable());
    for (const auto& flag : rig.online.pollerEnable) EXPECT_FALSE(flag.load());
    EXPECT_TRUE(rig.online.pollerForce[POLLER_CHAT].load());  // force flags are kept
}

// A stopped poller gives up a chat read that drips or never answers and ends, rather than
// waiting it out to the transfer limit: the end of the game waits for it.
TEST(SafeRoomPollerThread, StopGivesUpASlowChatReadAtOnce) {
    PollerThreadRig rig;
    test::answerEveryPolledRoute(rig.service);
    rig.service.hang("chat/read");
    rig.main.transferTimeoutMs = 20000;
    startSafeRoomPoller(rig.online, rig.main, steadyPollerClock());
    ASSERT_TRUE(pollerWaitFor([&] { return rig.service.requestsFor("chat/read").size() == 1; }));

    const auto before = std::chrono::steady_clock::now();
    stopSafeRoomPoller(rig.online);
    joinStoppedSafeRoomPollers(rig.online);
    const auto waited = std::chrono::steady_clock::now() - before;
    // The request is asked about its end at least once a second while nothing arrives.
    EXPECT_LT(waited, std::chrono::milliseconds(4000));
    EXPECT_FALSE(rig.online.poller.joinable());
    EXPECT_EQ(rig.service.requestsFor("chat/read").size(), 1u) << "nothing more was sent after the stop";
}

TEST(SafeRoomPollerThread, HiddenChatPanelStartsWithChatOff) {
    PollerThreadRig rig;
    rig.service.hang("presence/heartbeat");
    rig.main.transferTimeoutMs = 300;
    rig.online.chatPanelHidden = true;
    startSafeRoomPoller(rig.online, rig.main, steadyPollerClock());
    EXPECT_FALSE(rig.online.pollerEnable[POLLER_CHAT].load());
    EXPECT_TRUE(rig.online.pollerForce[POLLER_CHAT].load());
}

TEST(SafeRoomPollerThread, StoppingDropsASnapshotNotYetHandedOver) {
    PollerThreadRig rig;
    test::answerEveryPolledRoute(rig.service);
    startSafeRoomPoller(rig.online, rig.main, steadyPollerClock());
    ASSERT_TRUE(pollerWaitFor([&] {
        std::lock_guard lock(rig.online.pollerMutex);
        return rig.online.pollSnapshot.hasHeartbeat && rig.online.pollSnapshot.hasParty;
    }));
    stopSafeRoomPoller(rig.online);
    {
        std::lock_guard lock(rig.online.pollerMutex);
        EXPECT_FALSE(rig.online.pollSnapshot.hasHeartbeat);
        EXPECT_FALSE(rig.online.pollSnapshot.hasParty);
    }
    EXPECT_EQ(consumeSafeRoomPoll(rig.online, rig.main, true, 0).status, "");
    EXPECT_EQ(rig.main.channel, 0);
}

TEST(SafeRoomPollerThread, ResultsAndSavedPaintReachTheMainClient) {
    PollerThreadRig rig;
    test::answerEveryPolledRoute(rig.service);
    rig.main.visitActive = true;
    startSafeRoomPoller(rig.online, rig.main, steadyPollerClock());
    // What the safe-room update sets every frame.
    for (PollerFeed feed : {POLLER_FRIENDS, POLLER_PLAYERS, POLLER_CHANNELS}) rig.online.pollerEnable[feed].store(true);
    queueSafeRoomTilePaint(rig.online, rig.main, 4, 4, 6);

    std::string status;
    ASSERT_TRUE(pollerWaitFor([&] {
        const SafeRoomPollHandOver handOver = consumeSafeRoomPoll(rig.online, rig.main, true, 0);
        if (!handOver.status.empty()) status = handOver.status;
        return !status.empty() && rig.main.channel == 3 && !rig.main.chat.empty() && !rig.main.friends.empty() &&
               !rig.main.players.empty() && !rig.main.channels.empty();
    }));
    EXPECT_EQ(status, "BASE SAVED // 1 TILE");
    EXPECT_EQ(rig.main.chat[0].message, "hi");
    EXPECT_EQ(rig.main.friends[0].name, "Bo");
    EXPECT_EQ(rig.main.safeRoomRequests.size(), 1u);
    EXPECT_EQ(rig.main.players[0].name, "Cy");
    EXPECT_EQ(rig.service.requestsFor("safe_room/tile_color_batch").size(), 1u);
    stopSafeRoomPoller(rig.online);
    joinStoppedSafeRoomPollers(rig.online);
    EXPECT_TRUE(rig.online.paintQueue.empty());
}

// Leaving a room stops its poller on the frame: the frame must not wait for what the poller is
// doing, and the next room's poller runs while the stopped one still ends.
TEST(SafeRoomPollerThread, StopWaitsForNothingAndTheNextPollerRunsWhileTheStoppedOneEnds) {
    // The first poller's idle sleep holds it until the test lets go, as a request that never
    // ends would; declared before the rig, which joins that poller when it goes.
    std::mutex hold;
    std::condition_variable holdChanged;
    bool asleep = false;
    bool letGo = false;
    const SafeRoomPollerClock holding{[] { return std::chrono::steady_clock::now(); },
                                      [&](std::chrono::milliseconds) {
                                          std::unique_lock lock(hold);
                                          asleep = true;
                                          holdChanged.notify_all();
                                          holdChanged.wait_for(lock, std::chrono::seconds(5), [&] { return letGo; });
                                      }};
    PollerThreadRig rig;
    test::answerEveryPolledRoute(rig.service);
    startSafeRoomPoller(rig.online, rig.main, holding);
    {
        std::unique_lock lock(hold);
        ASSERT_TRUE(holdChanged.wait_for(lock, std::chrono::seconds(4), [&] { return asleep; }));
    }

    rig.main.token = "next-room-token";
    const auto before = std::chrono::steady_clock::now();
    startSafeRoomPoller(rig.online, rig.main, steadyPollerClock());  // stops the first
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_LT(waited, std::chrono::milliseconds(500));
    EXPECT_TRUE(rig.online.poller.joinable());
    ASSERT_TRUE(pollerWaitFor([&] {
        for (const test::FakeRequest& r : rig.service.requestsFor("presence/heartbeat")) {
            if (r.header("Authorization").find("next-room-token") != std::string::npos) return true;
        }
        return false;
    }));
    ASSERT_TRUE(pollerWaitFor([&] {
        std::lock_guard lock(rig.online.pollerMutex);
        return rig.online.pollSnapshot.hasHeartbeat;
    }));
    EXPECT_TRUE(stoppedSafeRoomPollersEnding(rig.online)) << "the first is still held";

    {
        std::lock_guard lock(hold);
        letGo = true;
    }
    holdChanged.notify_all();
    EXPECT_TRUE(pollerWaitFor([&] { return !stoppedSafeRoomPollersEnding(rig.online); }));
    EXPECT_TRUE(rig.online.poller.joinable()) << "the next poller runs on";
}

TEST(SafeRoomPollerThread, PaintQueuedWhileStoppedIsKeptForTheNextPoller) {
    PollerThreadRig rig;
    test::answerEveryPolledRoute(rig.service);
    queueSafeRoomTilePaint(rig.online, rig.main, 2, 2, 3);
    stopSafeRoomPoller(rig.online);
    ASSERT_EQ(rig.online.paintQueue.size(), 1u);
    startSafeRoomPoller(rig.online, rig.main, steadyPollerClock());
    ASSERT_TRUE(pollerWaitFor([&] { return rig.service.requestsFor("safe_room/tile_color_batch").size() == 1; }));
    EXPECT_NE(rig.service.requestsFor("safe_room/tile_color_batch")[0].body.find("tiles=2,2,3"), std::string::npos);
}

}  // namespace
}  // namespace vn
