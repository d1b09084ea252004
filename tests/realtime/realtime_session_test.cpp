// Opening, closing, the handshake and sender checks against a loopback session peer.
#include "test_clock.h"
#include "loopback_session_peer.h"
#include "online/realtime_client.h"
#include "realtime_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "online/transport_thread_guard.h"

namespace vn {
namespace {

using test::LoopbackSessionPeer;
using test::ManualClock;

constexpr std::int64_t kInstance = 55;
constexpr std::int64_t kPlayer = 7;

struct RealtimeSession : ::testing::Test {
    ManualClock clock;
    LoopbackSessionPeer peer;
    RealtimeClient client;
    std::vector<std::uint64_t> helloTimes;  // manual-clock time of every hello the client sent
    bool peerAnswers = true;

    void SetUp() override {
        peer.instanceId = kInstance;
        peer.playerId = kPlayer;
        test::useManualClock(client, clock, [this] {
            // The client sends at most one hello per round, before its pause.
            const bool newHello = client.packetsSent > helloTimes.size();
            if (newHello) helloTimes.push_back(clock.ms - 10);
            peer.pump(newHello && peerAnswers ? 50 : 0);
        });
    }

    void openClient() {
        ASSERT_TRUE(client.open(peer.endpoint(), "tkt", kInstance, kPlayer)) << client.lastError;
    }
};

TEST_F(RealtimeSession, OpenRejectsEndpointsWithoutHostOrPort) {
    for (const char* endpoint : {"127.0.0.1", ":9000", "127.0.0.1:", "", ":"}) {
        ASSERT_TRUE(client.open(peer.endpoint(), "tkt", kInstance, kPlayer));
        EXPECT_FALSE(client.open(endpoint, "tkt", kInstance, kPlayer)) << endpoint;
        EXPECT_EQ(client.lastError, "bad_realtime_endpoint") << endpoint;
        EXPECT_EQ(client.socketFd, -1) << "a failed open leaves the client closed: " << endpoint;
    }
}

// Rounds of the handshake until it is over, the peer given its turn between them (its wait for a
// datagram paces the loop); waiting while the host is looked up, which takes no time of the
// client's clock. A hang guard of the machine's clock ends a lookup that never answers.
RealtimeClient::HandshakeRound roundsUntilOver(RealtimeClient& client, LoopbackSessionPeer& peer) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const RealtimeClient::HandshakeRound round = client.handshakeRound();
        if (round != RealtimeClient::HandshakeRound::waiting) return round;
        if (std::chrono::steady_clock::now() >= guard) return round;
        peer.pump(1);
    }
}

// A port that must be looked up is asked off the caller's thread like a host name; the lookup's
// failure ends the handshake with its own reason.
TEST_F(RealtimeSession, AnUnresolvablePortFailsTheHandshake) {
    ASSERT_TRUE(client.open("127.0.0.1:no-such-service-name", "tkt", kInstance, kPlayer));
    EXPECT_EQ(client.socketFd, -1);
    EXPECT_TRUE(client.isOpen());
    EXPECT_EQ(roundsUntilOver(client, peer), RealtimeClient::HandshakeRound::failed);
    EXPECT_EQ(client.lastError, "realtime_dns_failed");
    EXPECT_FALSE(client.isOpen());
}

// The caller's thread (the one drawing the frames) never looks a host up: the host name is
// resolved on a thread of the link's own while the handshake's rounds wait, and the link then
// connects as a numeric address does.
TEST_F(RealtimeSession, AHostNameIsLookedUpOffTheCallersThread) {
    std::vector<std::string> onThisThread;
    forbidTransportOnThread(std::this_thread::get_id(), [&](const std::string& route) { onThisThread.push_back(route); });
    const std::string endpoint = "localhost:" + std::to_string(peer.port());
    ASSERT_TRUE(client.open(endpoint, "tkt", kInstance, kPlayer)) << client.lastError;
    EXPECT_TRUE(client.isOpen());
    const RealtimeClient::HandshakeRound round = roundsUntilOver(client, peer);
    allowTransportOnEveryThread();
    EXPECT_EQ(onThisThread, std::vector<std::string>{});
    ASSERT_EQ(round, RealtimeClient::HandshakeRound::done) << client.lastError;
    EXPECT_GE(client.socketFd, 0);
    ASSERT_TRUE(peer.waitForCaptured(1, test::HANG_GUARD_MS));
    EXPECT_EQ(peer.captured().front(), "Q|tkt");
}

// A numeric address needs no lookup: the socket is up as open returns, and the link connects.
TEST_F(RealtimeSession, ANumericAddressOpensAtOnceAndConnects) {
    std::vector<std::string> onThisThread;
    forbidTransportOnThread(std::this_thread::get_id(), [&](const std::string& route) { onThisThread.push_back(route); });
    ASSERT_TRUE(client.open(peer.endpoint(), "tkt", kInstance, kPlayer)) << client.lastError;
    EXPECT_GE(client.socketFd, 0);
    EXPECT_EQ(client.hostLookup, nullptr);
    const RealtimeClient::HandshakeRound round = roundsUntilOver(client, peer);
    allowTransportOnEveryThread();
    EXPECT_EQ(onThisThread, std::vector<std::string>{});
    EXPECT_EQ(round, RealtimeClient::HandshakeRound::done) << client.lastError;
}

// A link closed while its host is still looked up forgets the lookup; its late answer opens
// nothing.
TEST_F(RealtimeSession, ClosingDuringTheLookupLeavesTheLinkClosed) {
    ASSERT_TRUE(client.open("localhost:" + std::to_string(peer.port()), "tkt", kInstance, kPlayer));
    client.close();
    EXPECT_FALSE(client.isOpen());
    EXPECT_EQ(client.handshakeRound(), RealtimeClient::HandshakeRound::failed);
    EXPECT_EQ(client.lastError, "realtime_not_open");
    EXPECT_EQ(client.socketFd, -1);
}

TEST_F(RealtimeSession, OpenStoresTheSessionAndStartsTheClock) {
    ASSERT_NO_FATAL_FAILURE(openClient());
    EXPECT_GE(client.socketFd, 0);
    EXPECT_EQ(client.ticket, "tkt");
    EXPECT_EQ(client.instanceId, kInstance);
    EXPECT_EQ(client.localPlayerId, kPlayer);
    EXPECT_FALSE(client.peerAddress.empty());
    EXPECT_EQ(client.peerAddress.size(), client.peerAddressLength);
    EXPECT_EQ(client.lastPacketMs, clock.ms);
    EXPECT_EQ(client.lastPacketAgeMs(), 0u);
    clock.ms += 250;
    EXPECT_EQ(client.lastPacketAgeMs(), 250u);
}

TEST_F(RealtimeSession, HandshakeAcceptedByMatchingAcknowledgement) {
    ASSERT_NO_FATAL_FAILURE(openClient());
    EXPECT_TRUE(client.handshakeWithin(1200)) << client.lastError;
    EXPECT_EQ(client.lastError, "");
    ASSERT_TRUE(peer.waitForCaptured(1, test::HANG_GUARD_MS));
    EXPECT_EQ(peer.captured().front(), "Q|tkt");
    EXPECT_EQ(client.packetsReceived, 1u);
}

TEST_F(RealtimeSession, HandshakeRefusalKeepsTheWholeDatagram) {
    peer.helloAnswer = LoopbackSessionPeer::HelloAnswer::refuse;
    peer.refuseReply = "X|ticket_expired|try again";
    ASSERT_NO_FATAL_FAILURE(openClient());
    EXPECT_FALSE(client.handshakeWithin(4500));
    EXPECT_EQ(client.lastError, "X|ticket_expired|try again");
    EXPECT_GE(client.socketFd, 0) << "a refused handshake leaves the socket to the caller";
}

TEST_F(RealtimeSession, HandshakeIgnoresAcknowledgementsForSomeoneElse) {
    for (const char* reply : {"O|56|7", "O|55|8", "O|55", "O|x|7"}) {
        peer.acceptReply = reply;
        ASSERT_NO_FATAL_FAILURE(openClient());
        const std::uint64_t start = clock.ms;
        EXPECT_FALSE(client.handshakeWithin(1200)) << reply;
        EXPECT_EQ(client.lastError, "realtime_handshake_timeout") << reply;
        EXPECT_EQ(clock.ms - start, 1200u) << reply;
    }
}

TEST_F(RealtimeSession, HandshakeCompletesOnASnapshotNamingTheInstance) {
    struct Case {
        const char* reply;
        std::int64_t authority;
        std::size_t players;
    };
    const Case cases[] = {
        {"W|55|0|0|9", 9, 0},
        {"W|55|0|0\nP|9|Bo|3|0|1|2|1|0|2|100|100|0|0|1|0|0|idle", 0, 1},  // P of 18 fields
    };
    for (const Case& c : cases) {
        peer.acceptReply = c.reply;
        ASSERT_NO_FATAL_FAILURE(openClient());
        EXPECT_TRUE(client.handshakeWithin(1200)) << c.reply;
        EXPECT_EQ(client.authorityId, c.authority);
        EXPECT_EQ(client.players.size(), c.players);
    }
}

// A game's clock stands still within a frame: the short wait still ends, after about as many
// pauses as it waits for, with the link open for the frames.
TEST_F(RealtimeSession, AShortHandshakeWaitEndsOnAClockThatStandsStill) {
    constexpr int SHORT_WAIT_MS = 12;
    peer.helloAnswer = LoopbackSessionPeer::HelloAnswer::silent;
    int pauses = 0;
    client.sleepMs = [&pauses](int) { ++pauses; };
    ASSERT_NO_FATAL_FAILURE(openClient());
    const std::uint64_t start = clock.ms;
    EXPECT_FALSE(client.handshakeWithin(SHORT_WAIT_MS));
    EXPECT_EQ(client.lastError, REALTIME_HANDSHAKE_TIMEOUT);
    EXPECT_GE(pauses, 1);
    EXPECT_LE(pauses, SHORT_WAIT_MS);  // pauses of a millisecond or more
    EXPECT_EQ(clock.ms, start);
    EXPECT_GE(client.socketFd, 0);
}

// Entering a room waits for the link no longer than a frame's share; the handshake then goes on
// a round a frame, a hello every 180 ms, until the server answers or its time runs out.
TEST_F(RealtimeSession, AHandshakeCutShortGoesOnARoundAFrameUntilItsTimeRunsOut) {
    using Round = RealtimeClient::HandshakeRound;
    constexpr int SHORT_WAIT_MS = 12;
    constexpr int GOES_ON_MS = 1200;
    constexpr std::uint64_t FRAME_MS = 16;
    struct Case {
        const char* name;
        bool answersLater;
        Round end;
    };
    const Case cases[] = {{"answered later", true, Round::done}, {"never answered", false, Round::failed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.helloAnswer = LoopbackSessionPeer::HelloAnswer::silent;
        peerAnswers = false;
        ASSERT_NO_FATAL_FAILURE(openClient());
        const std::uint64_t start = clock.ms;
        EXPECT_FALSE(client.handshakeWithin(SHORT_WAIT_MS));
        EXPECT_EQ(client.lastError, REALTIME_HANDSHAKE_TIMEOUT);
        EXPECT_LT(clock.ms - start, static_cast<std::uint64_t>(SHORT_WAIT_MS + 10 + 1));  // one pause past it at most
        EXPECT_GE(client.socketFd, 0) << "the link stays open for the frames";
        client.handshakeGoesOnFor(GOES_ON_MS);
        const std::uint64_t goesOnFrom = clock.ms;
        if (c.answersLater) peer.helloAnswer = LoopbackSessionPeer::HelloAnswer::accept;
        const std::size_t sentBefore = client.packetsSent;
        Round round = Round::waiting;
        while (round == Round::waiting && clock.ms - goesOnFrom <= GOES_ON_MS + FRAME_MS) {
            clock.ms += FRAME_MS;
            const std::size_t sent = client.packetsSent;
            round = client.handshakeRound();
            peer.pump(client.packetsSent > sent ? 50 : 0);
        }
        EXPECT_EQ(round, c.end);
        EXPECT_EQ(client.handshakeUntilMs, 0u);
        if (c.answersLater) {
            EXPECT_EQ(client.lastError, "");
            EXPECT_LT(clock.ms - goesOnFrom, 2 * 180u + 2 * FRAME_MS);  // the next hello or the one after
        } else {
            EXPECT_EQ(client.lastError, REALTIME_HANDSHAKE_TIMEOUT);
            EXPECT_GE(clock.ms - goesOnFrom, static_cast<std::uint64_t>(GOES_ON_MS));
            // A hello every 180 ms of the frames.
            const std::size_t hellos = client.packetsSent - sentBefore;
            EXPECT_GE(hellos, static_cast<std::size_t>(GOES_ON_MS / 180));
            EXPECT_LE(hellos, static_cast<std::size_t>(GOES_ON_MS / 180 + 1));
        }
    }
}

TEST_F(RealtimeSession, SilentServerTimesOutAfterTheWait) {
    struct Case {
        int requested;
        std::uint64_t waited;
    };
    const Case cases[] = {{100, 100}, {1200, 1200}, {2000, 2000}};
    peer.helloAnswer = LoopbackSessionPeer::HelloAnswer::silent;
    peerAnswers = false;
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(openClient());
        helloTimes.clear();
        peer.clearCaptured();
        const std::uint64_t start = clock.ms;
        EXPECT_FALSE(client.handshakeWithin(c.requested));
        EXPECT_EQ(client.lastError, "realtime_handshake_timeout");
        EXPECT_EQ(clock.ms - start, c.waited) << c.requested;
        // Hellos at 0, 180, 360 ... ms until the wait runs out.
        const std::size_t hellos = static_cast<std::size_t>((c.waited + 179) / 180);
        ASSERT_EQ(helloTimes.size(), hellos) << c.requested;
        for (std::size_t i = 0; i < hellos; ++i) {
            EXPECT_EQ(helloTimes[i] - start, i * 180) << "hello " << i;
        }
        ASSERT_TRUE(peer.waitForCaptured(hellos, test::HANG_GUARD_MS));
        EXPECT_EQ(peer.capturedWithPrefix("Q|tkt").size(), hellos);
    }
}

TEST_F(RealtimeSession, HandshakeAndSendOnAClosedClient) {
    EXPECT_FALSE(client.handshakeWithin(1200));
    EXPECT_EQ(client.lastError, "realtime_not_open");
    client.lastError.clear();
    EXPECT_FALSE(client.sendPacket("S|x"));
    EXPECT_EQ(client.lastError, "realtime_not_open");
}

TEST_F(RealtimeSession, DatagramsFromAStrangerOnlyCountAsRejected) {
    ASSERT_NO_FATAL_FAILURE(openClient());
    ASSERT_TRUE(client.handshakeWithin(1200));
    const std::uint64_t received = client.packetsReceived;
    const std::uint64_t bytes = client.bytesReceived;
    ASSERT_TRUE(peer.sendFromStranger("W|55|0|0|9"));
    ASSERT_TRUE(peer.sendFromStranger("X|session_over"));
    ASSERT_TRUE(peer.sendFromStranger("Y|7|50"));
    // An empty datagram from a stranger does not end the drain before the peer's record.
    ASSERT_TRUE(peer.sendFromStranger(""));
    const std::string fromPeer = "W|" + std::to_string(kInstance) + "|0|0|0";
    ASSERT_TRUE(peer.send(fromPeer));
    EXPECT_TRUE(client.drainSnapshots());
    EXPECT_EQ(client.packetsRejected, 4u);
    EXPECT_EQ(client.packetsReceived, received + 1);
    EXPECT_EQ(client.bytesReceived, bytes + fromPeer.size());
    EXPECT_EQ(client.authorityId, 0);
    EXPECT_EQ(client.lastError, "");
    EXPECT_EQ(client.pendingSelfReviveHp, 0);
}

TEST_F(RealtimeSession, StrangerCannotRefuseOrCompleteTheHandshake) {
    peer.helloAnswer = LoopbackSessionPeer::HelloAnswer::silent;
    ASSERT_NO_FATAL_FAILURE(openClient());
    ASSERT_TRUE(client.sendPacket("hello"));
    ASSERT_TRUE(peer.waitForCaptured(1, test::HANG_GUARD_MS));  // the peer now knows where the client is
    ASSERT_TRUE(peer.sendFromStranger("X|forged"));
    ASSERT_TRUE(peer.sendFromStranger("O|55|7"));
    peerAnswers = false;
    EXPECT_FALSE(client.handshakeWithin(1200));
    EXPECT_EQ(client.lastError, "realtime_handshake_timeout");
    EXPECT_EQ(client.packetsRejected, 2u);
}

TEST_F(RealtimeSession, CloseKeepsErrorCountersAndEvents) {
    ASSERT_NO_FATAL_FAILURE(openClient());
    ASSERT_TRUE(client.handshakeWithin(1200));
    ASSERT_TRUE(client.sendPacket("C|tkt|1"));
    client.lastError = "realtime_handshake_timeout";
    client.pvpEvents.push_back(RealtimePvpEvent{});
    client.killedEnemyIds.insert(4);
    client.pendingSelfReviveHp = 30;
    client.close();
    client.close();  // twice is harmless
    EXPECT_EQ(client.socketFd, -1);
    EXPECT_EQ(client.lastError, "realtime_handshake_timeout");
    EXPECT_EQ(client.packetsSent, 2u);
    EXPECT_EQ(client.packetsReceived, 1u);
    EXPECT_EQ(client.pvpEvents.size(), 1u);
    EXPECT_TRUE(client.killedEnemyIds.empty());
    EXPECT_EQ(client.pendingSelfReviveHp, 0);
    EXPECT_EQ(client.instanceId, 0);
    EXPECT_TRUE(client.ticket.empty());
    EXPECT_EQ(client.lastPacketAgeMs(), std::numeric_limits<std::uint64_t>::max());

    // Reopening restarts the counters and error; queued events survive until taken.
    ASSERT_NO_FATAL_FAILURE(openClient());
    EXPECT_EQ(client.packetsSent, 0u);
    EXPECT_EQ(client.packetsReceived, 0u);
    EXPECT_EQ(client.lastError, "");
    EXPECT_EQ(client.consumePvpEvents().size(), 1u);
}

// The way the game uses the client: the real clock and a peer answering on its own thread.
TEST(RealtimeSessionLive, BackgroundPeerAnswersARealHandshake) {
    LoopbackSessionPeer peer;
    peer.instanceId = 3;
    peer.playerId = 21;
    peer.startThread();
    RealtimeClient client;
    ASSERT_TRUE(client.open(peer.endpoint(), "live", 3, 21));
    EXPECT_TRUE(client.handshakeWithin(6000)) << client.lastError;
    ASSERT_TRUE(client.sendPacket("C|live|5"));
    EXPECT_TRUE(peer.waitForCaptured(2, test::HANG_GUARD_MS));
    peer.stopThread();
    EXPECT_EQ(peer.capturedWithPrefix("C|live|5").size(), 1u);
    EXPECT_GE(peer.capturedWithPrefix("Q|live").size(), 1u);
}

TEST_F(RealtimeSession, DrainOnAClosedClientReportsTheBadDescriptor) {
    EXPECT_FALSE(client.drainSnapshots());
    EXPECT_EQ(client.lastError, "realtime_recv_" + std::to_string(EBADF));
}

}  // namespace
}  // namespace vn
