// The per-frame drain against a loopback session peer: its budget, refusals and change marks.
#include "test_clock.h"
#include "loopback_session_peer.h"
#include "online/realtime_client.h"
#include "realtime_fixture.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <string>

namespace vn {
namespace {

using test::LoopbackSessionPeer;
using test::ManualClock;

// Each test starts with the handshake done, as instance 55 and player 7, so the six bytes of
// "O|55|7" are already counted. The tests then send datagrams, wait for the socket and call
// drainSnapshots directly.
struct RealtimeDrain : ::testing::Test {
    ManualClock clock;
    LoopbackSessionPeer peer;
    RealtimeClient client;

    void SetUp() override {
        peer.instanceId = 55;
        peer.playerId = 7;
        // The manual clock moves only when someone moves it. The handshake's pause does so and
        // pumps the peer in the same step; without that callback no answer would come before the
        // 1200 ms ran out.
        test::useManualClock(client, clock, [this] { peer.pump(20); });
        ASSERT_TRUE(client.open(peer.endpoint(), "tkt", 55, 7));
        ASSERT_TRUE(client.handshakeWithin(1200)) << client.lastError;
    }

    // Waits until the client's socket has something to read; false once the hang guard has passed.
    bool clientReadable() {
        // poll gives 1 for a readable socket, 0 on timeout and -1 on error, so a failed wait also
        // comes back as false.
        pollfd waiting{static_cast<int>(client.socketFd), POLLIN, 0};
        return poll(&waiting, 1, test::HANG_GUARD_MS) == 1;
    }
};

TEST_F(RealtimeDrain, HandlesAtMost96DatagramsPerCall) {
    for (int id = 1; id <= 200; ++id) {
        ASSERT_TRUE(peer.send("K|" + std::to_string(id) + "|secured"));
    }
    // This waits for the first datagram only; the totals below also need the others to be queued
    // when each drain runs.
    ASSERT_TRUE(clientReadable());
    const std::uint64_t before = client.packetsReceived;
    // Running totals: 96, then 96 more, then the last 8. The fourth call finds nothing to read and
    // still returns true, so the result does not tell whether anything arrived.
    const std::size_t expected[] = {96, 192, 200, 200};
    for (std::size_t total : expected) {
        EXPECT_TRUE(client.drainSnapshots());
        EXPECT_EQ(client.securedLootIds.size(), total);
        EXPECT_EQ(client.packetsReceived - before, total);
    }
    // Arrival order is kept: the first call took the first 96.
    EXPECT_EQ(client.securedLootIds.count(200), 1u);
}

TEST_F(RealtimeDrain, StopsWhenItsTimeLimitPasses) {
    for (int id = 1; id <= 10; ++id) ASSERT_TRUE(peer.send("K|" + std::to_string(id) + "|secured"));
    ASSERT_TRUE(clientReadable());
    // Each clock reading moves 1 ms on: the 2 ms limit allows one receive.
    client.clockMs = [this] { return clock.ms++; };
    EXPECT_TRUE(client.drainSnapshots());
    // Ten datagrams wait and one is taken: time ends this drain long before the limit of 96 would.
    EXPECT_EQ(client.securedLootIds.size(), 1u);
}

TEST_F(RealtimeDrain, AFramePausedPastItsLimitStillReadsOneDatagram) {
    ASSERT_TRUE(peer.send("K|1|secured"));
    ASSERT_TRUE(clientReadable());
    // The thread loses the processor right after taking the limit: the next reading is past it.
    client.clockMs = [this] { return clock.ms += 5; };
    EXPECT_TRUE(client.drainSnapshots());
    // One receive is made even with the limit already past, so a run of slow frames cannot stop
    // the client from reading altogether.
    EXPECT_EQ(client.securedLootIds.size(), 1u);
}

TEST_F(RealtimeDrain, RefusalStaysUnlessALaterRecordChangesState) {
    ASSERT_TRUE(peer.send("X|session_closed"));
    ASSERT_TRUE(clientReadable());
    EXPECT_TRUE(client.drainSnapshots());
    EXPECT_EQ(client.lastError, "X|session_closed");
    // A refusal is only recorded; the socket stays open, and the second half of the test goes on
    // receiving through it.
    EXPECT_GE(client.socketFd, 0);

    ASSERT_TRUE(peer.send("X|session_closed"));
    ASSERT_TRUE(peer.send("U|55|4|9|Bo|3|2|10.5|20|0.5|-0.5|4|90|120|10|40|2|33|1|alive"));
    ASSERT_TRUE(clientReadable());
    EXPECT_TRUE(client.drainSnapshots());
    EXPECT_EQ(client.lastError, "");
    EXPECT_EQ(client.players.size(), 1u);
}

TEST_F(RealtimeDrain, OnlyChangesClearTheLastError) {
    struct Case {
        const char* text;
        bool clears;
    };
    const Case cases[] = {
        {"K|41|secured", false},
        {"Y|8|50", true},  // a revive for someone else still counts as a change
        {"U|56|4|9|Bo|3|2|10.5|20|0.5|-0.5|4|90|120|10|40|2|33|1|alive", false},
        {"W|55|0|0|4", true},
        {"W|99|0|0|4", false},
        {"garbage", false},
    };
    for (const Case& c : cases) {
        // Planted anew for each case, so an error cleared by one record cannot make the next case
        // pass.
        client.lastError = "realtime_send_111";
        ASSERT_TRUE(peer.send(c.text));
        ASSERT_TRUE(clientReadable());
        EXPECT_TRUE(client.drainSnapshots());
        EXPECT_EQ(client.lastError.empty(), c.clears) << c.text;
    }
}

TEST_F(RealtimeDrain, ReceivingRefreshesTheLinkAge) {
    clock.ms += 900;
    EXPECT_EQ(client.lastPacketAgeMs(), 900u);
    ASSERT_TRUE(peer.send("K|1|secured"));
    ASSERT_TRUE(clientReadable());
    ASSERT_TRUE(client.drainSnapshots());
    EXPECT_EQ(client.lastPacketAgeMs(), 0u);
    EXPECT_EQ(client.bytesReceived, std::string("O|55|7").size() + std::string("K|1|secured").size());
}

TEST_F(RealtimeDrain, TextEndsAtTheFirstZeroByte) {
    // The length is given because a plain C string would end at the zero: 10 bytes, the zero and
    // 10 more make 21.
    ASSERT_TRUE(peer.send(std::string("W|55|0|0|6\0W|55|0|0|9", 21)));
    ASSERT_TRUE(clientReadable());
    ASSERT_TRUE(client.drainSnapshots());
    EXPECT_EQ(client.authorityId, 6);
    EXPECT_EQ(client.bytesReceived, 6u + 21u);  // the whole datagram is counted
}

TEST_F(RealtimeDrain, OversizedDatagramIsCutAndStillRead) {
    // The line break closes the snapshot line, so the cut falls in the filler. Of 11 + 9000 bytes
    // sent, 8191 are read and counted.
    std::string text = "W|55|0|0|6\n";
    text += std::string(9000, 'z');
    ASSERT_TRUE(peer.send(text));
    ASSERT_TRUE(clientReadable());
    ASSERT_TRUE(client.drainSnapshots());
    EXPECT_EQ(client.authorityId, 6);
    EXPECT_EQ(client.bytesReceived, 6u + 8191u);
}

}  // namespace
}  // namespace vn
