// The poller thread itself: starting only with a signed-in character, what start asks for,
// stopping in the middle of a slow request without waiting for it, dropping what was not handed
// over, and results reaching the main client.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "safe_room_poller_rig.h"

namespace vn {
namespace {

// A hang guard, far above what any wait here needs: it only keeps a broken poller from holding
// the test run; no verdict is taken from it.
constexpr std::chrono::seconds POLLER_HANG_GUARD{60};
// A transfer limit beyond the hang guard: a request that ends inside the guard was given up, not
// timed out.
constexpr int POLLER_UNREACHED_TRANSFER_LIMIT_MS = 10 * 60 * 1000;

template <class Condition>
bool pollerWaitFor(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + POLLER_HANG_GUARD;  // hang guard only
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // pacing: the poller runs meanwhile
    }
    return condition();
}

// A poller clock that counts who holds it: a poller thread keeps a copy for as long as it runs.
struct CountedPollerClock {
    std::shared_ptr<int> holder = std::make_shared<int>(0);
    SafeRoomPollerClock clock() const {
        const SafeRoomPollerClock steady = steadyPollerClock();
        return SafeRoomPollerClock{[steady, holder = holder] { return steady.now(); },
                                   [steady, holder = holder](std::chrono::milliseconds wait) { steady.sleep(wait); }};
    }
    // Copies of the clock kept outside this record.
    long keptElsewhere() const { return holder.use_count() - 1; }
};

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
        const CountedPollerClock counted;
        startSafeRoomPoller(rig.online, rig.main, counted.clock());
        EXPECT_FALSE(rig.online.poller.joinable());
        // No thread of any kind kept the clock, so nothing can ask the service later either.
        EXPECT_EQ(counted.keptElsewhere(), 0);
        EXPECT_EQ(rig.service.requestCount(), 0u);
    }
}

TEST(SafeRoomPollerThread, StopDuringASlowRequestReturnsWithinTheRequestTimeout) {
    PollerThreadRig rig;
    rig.main.transferTimeoutMs = POLLER_UNREACHED_TRANSFER_LIMIT_MS;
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

    stopSafeRoomPoller(rig.online);
    EXPECT_FALSE(rig.online.poller.joinable());
    for (const auto& flag : rig.online.pollerEnable) EXPECT_FALSE(flag.load());
    EXPECT_TRUE(rig.online.pollerForce[POLLER_CHAT].load());  // force flags are kept
    // The held heartbeat's limit lies beyond the hang guard: a poller that ends inside it gave
    // the request up when stopped.
    EXPECT_TRUE(pollerWaitFor([&] { return !stoppedSafeRoomPollersEnding(rig.online); }))
        << "the stopped poller waits out the held request";
}

// A stopped poller gives up a chat read that drips or never answers and ends, rather than
// waiting it out to the transfer limit: the end of the game waits for it.
TEST(SafeRoomPollerThread, StopGivesUpASlowChatReadAtOnce) {
    PollerThreadRig rig;
    test::answerEveryPolledRoute(rig.service);
    rig.service.hang("chat/read");
    rig.main.transferTimeoutMs = POLLER_UNREACHED_TRANSFER_LIMIT_MS;
    startSafeRoomPoller(rig.online, rig.main, steadyPollerClock());
    ASSERT_TRUE(pollerWaitFor([&] { return rig.service.requestsFor("chat/read").size() == 1; }));

    stopSafeRoomPoller(rig.online);
    // The read's limit lies beyond the hang guard: a poller that ends inside it gave the read up.
    EXPECT_TRUE(pollerWaitFor([&] { return !stoppedSafeRoomPollersEnding(rig.online); }))
        << "the stopped poller waits out the chat read";
    joinStoppedSafeRoomPollers(rig.online);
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
    // ends would; declared before the rig, which joins that poller when it goes. Only the hang
    // guard lets it go otherwise, and that is recorded.
    std::mutex hold;
    std::condition_variable holdChanged;
    bool asleep = false;
    bool letGo = false;
    bool guardLetGo = false;
    const SafeRoomPollerClock holding{[] { return std::chrono::steady_clock::now(); },  // the poller's own clock
                                      [&](std::chrono::milliseconds) {
                                          std::unique_lock lock(hold);
                                          asleep = true;
                                          holdChanged.notify_all();
                                          // hang guard only
                                          if (!holdChanged.wait_for(lock, POLLER_HANG_GUARD, [&] { return letGo; }))
                                              guardLetGo = true;
                                      }};
    PollerThreadRig rig;
    test::answerEveryPolledRoute(rig.service);
    startSafeRoomPoller(rig.online, rig.main, holding);
    {
        std::unique_lock lock(hold);
        // hang guard only
        ASSERT_TRUE(holdChanged.wait_for(lock, POLLER_HANG_GUARD, [&] { return asleep; }));
    }

    rig.main.token = "next-room-token";
    startSafeRoomPoller(rig.online, rig.main, steadyPollerClock());  // stops the first
    // Start came back while the first poller is still held, so it did not wait for it; a start
    // that joined it would come back only when the hang guard let go.
    {
        std::lock_guard lock(hold);
        EXPECT_FALSE(guardLetGo) << "the start waited for the held poller";
    }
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
    std::lock_guard lock(hold);
    EXPECT_FALSE(guardLetGo) << "the first poller was let go by the hang guard, not the test";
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
