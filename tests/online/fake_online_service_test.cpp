// The loopback fake of the online service is shared by later tests: its scripting rules must hold.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "online_fixture.h"
#include "test_clock.h"

namespace vn {
namespace {

using test::FakeAnswer;
using test::FakeRequest;
using test::OnlineFixture;
using std::chrono::milliseconds;

// Waits until the stand-in has read count requests; false after the hang guard.
bool waitUntilRead(const OnlineFixture& f, std::size_t count) {
    const auto guard = std::chrono::steady_clock::now() + test::HANG_GUARD;  // a hang guard only
    while (f.service.requestCount() < count) {
        if (std::chrono::steady_clock::now() >= guard) return false;
        std::this_thread::sleep_for(milliseconds(1));  // pacing: the client's request arrives meanwhile
    }
    return true;
}

// A GET sent on a thread of its own, as the game's worker sends it: done once the call returned.
struct AskedOnAThread {
    std::atomic<bool> done{false};
    bool ok = false;
    std::string answer;
    std::thread asking;

    AskedOnAThread(OnlineFixture& f, const char* route)
        : asking([this, &f, route] {
              ok = f.client.get(route, "", answer, true);
              done = true;
          }) {}
    void join() { asking.join(); }
};

constexpr int kFakeLatencyMs = 120;
constexpr long kFakeShortTransferMs = 300;  // the client gives up on a held request this soon
constexpr int kFakeLongLatencyMs = 60000;   // far beyond any wait a test would sit out

TEST(FakeOnlineService, OneShotAnswersComeFirstThenStandingAnswer) {
    OnlineFixture f;
    f.service.answer("party/status", R"({"ok":true,"n":0})");
    f.service.answerOnce("party/status", R"({"ok":true,"n":1})");
    f.service.answerOnce("party/status", R"({"ok":false,"error":"second"})", 500);
    std::string answer;
    EXPECT_TRUE(f.client.get("party/status", "character_id=2", answer, true));
    EXPECT_EQ(answer, R"({"ok":true,"n":1})");
    EXPECT_FALSE(f.client.get("party/status", "character_id=2", answer, true));
    EXPECT_EQ(f.client.lastError, "second");
    EXPECT_TRUE(f.client.get("party/status", "character_id=2", answer, true));
    EXPECT_EQ(answer, R"({"ok":true,"n":0})");
    const auto requests = f.service.requestsFor("party/status");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "/vantrel/api.php");
    EXPECT_EQ(requests[0].query, "action=party/status&character_id=2");
    EXPECT_EQ(requests[0].params(), "character_id=2");
}

TEST(FakeOnlineService, UnscriptedRouteIsRefusedAndHandlersSeeTheRequest) {
    OnlineFixture f;
    std::string answer;
    EXPECT_FALSE(f.client.post("nowhere", "", answer, true));
    EXPECT_EQ(f.client.lastError, "unknown_route");

    f.service.handle("chat/send", [](const FakeRequest& r) {
        return FakeAnswer{200, R"({"ok":true,"echo":")" + r.body + "\"}"};
    });
    EXPECT_TRUE(f.client.post("chat/send", "message=hi", answer, true));
    EXPECT_EQ(answer, R"({"ok":true,"echo":"message=hi"})");
    EXPECT_EQ(f.service.requestCount(), 2u);
    f.service.clearRequests();
    EXPECT_EQ(f.service.requestCount(), 0u);
}

// A machine busy on every core may keep the fake's answer back for longer than the client's whole
// time limit by the machine's clock: the fixture's requests are timed by the test clock, which no
// step here moves, so the answer is still taken.
TEST(FakeOnlineService, AnAnswerLateByTheMachinesClockIsStillTaken) {
    OnlineFixture f;
    f.client.transferTimeoutMs = kFakeShortTransferMs;
    f.service.handle("party/status", [](const FakeRequest&) {
        std::this_thread::sleep_for(milliseconds(2 * kFakeShortTransferMs));  // a stand-in starved of the processor
        return FakeAnswer{200, R"({"ok":true,"n":3})"};
    });
    std::string answer;
    EXPECT_TRUE(f.client.get("party/status", "", answer, true)) << f.client.lastError;
    EXPECT_EQ(answer, R"({"ok":true,"n":3})");
}

TEST(FakeOnlineService, LatencyDelaysEveryAnswerFromWhenItIsSet) {
    OnlineFixture f;
    f.service.answer("party/status", R"({"ok":true,"n":0})");
    std::string answer;
    ASSERT_TRUE(f.client.get("party/status", "", answer, true));
    f.service.latencyMs = kFakeLatencyMs;  // while serving
    struct Case {
        const char* route;
        bool answered;
        std::string error;
    };
    const Case cases[] = {{"party/status", true, ""}, {"nowhere", false, "unknown_route"}};
    test::TestClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        const std::size_t before = f.service.requestCount();
        AskedOnAThread asked(f, c.route);
        // Held for its latency on the test clock, however long that takes the machine: still out
        // 1 ms short of it, answered at it.
        ASSERT_TRUE(waitUntilRead(f, before + 1));
        ASSERT_TRUE(clock.advance(kFakeLatencyMs - 1));
        EXPECT_FALSE(asked.done.load());
        ASSERT_TRUE(clock.advance(1));
        asked.join();
        EXPECT_EQ(asked.ok, c.answered) << f.client.lastError;
        if (c.answered) EXPECT_EQ(asked.answer, R"({"ok":true,"n":0})");
        if (!c.answered) EXPECT_EQ(f.client.lastError, c.error);
    }
}

// A slowed answer let go by the clock may wait a while for the stand-in's thread to send it on
// a busy machine. Meanwhile a rig steps the clock as fast as it lets it (as the game rigs do each
// frame): the clock stays put until the client has its answer, which never runs out of time.
TEST(FakeOnlineService, AnAnswerLetGoIsTakenHoweverLongTheStandInTakesToSendIt) {
    OnlineFixture f;
    f.service.answer("party/status", R"({"ok":true,"n":4})");
    f.client.transferTimeoutMs = kFakeShortTransferMs;
    f.service.latencyMs = kFakeLatencyMs;
    f.service.lettingGo = [] {
        std::this_thread::sleep_for(milliseconds(2 * kFakeShortTransferMs));  // a stand-in starved of the processor
    };
    test::TestClock clock;
    const std::int64_t askedAt = clock.nowMs();
    AskedOnAThread asked(f, "party/status");
    ASSERT_TRUE(waitUntilRead(f, 1));
    while (!asked.done.load()) {
        if (!clock.advance(1)) break;  // the hang guard passed: the answer never came
    }
    asked.join();
    EXPECT_TRUE(asked.ok) << f.client.lastError;
    EXPECT_EQ(asked.answer, R"({"ok":true,"n":4})");
    EXPECT_LT(clock.nowMs() - askedAt, kFakeShortTransferMs);
}

// On steps, an answer the clock's step makes due goes out only as the clock is moved on again:
// whatever the test does at the reading that made it due (a rig's whole frame) runs without it,
// however soon a busy machine lets the stand-in's thread see that reading.
TEST(FakeOnlineService, OnStepsAnAnswerDueGoesOutAsTheClockMovesOnFromItsTime) {
    OnlineFixture f;
    f.service.answer("party/status", R"({"ok":true,"n":5})");
    f.service.latencyMs = kFakeLatencyMs;
    test::TestClock clock;
    test::SlowedAnswersGoOnSteps onSteps;
    AskedOnAThread asked(f, "party/status");
    ASSERT_TRUE(waitUntilRead(f, 1));
    ASSERT_TRUE(clock.advance(kFakeLatencyMs));  // to the answer's time
    // Everything the new reading lets through has gone through, as a machine that held the test's
    // thread back would let it: the answer is still held.
    EXPECT_TRUE(test::waitUntil([] { return test::testClockSettled(); }));
    EXPECT_EQ(test::heldRequestsInProcess(), 1);
    EXPECT_FALSE(asked.done.load());
    ASSERT_TRUE(clock.advance(1));  // moving on lets it go first
    EXPECT_EQ(test::heldRequestsInProcess(), 0);
    asked.join();
    EXPECT_TRUE(asked.ok) << f.client.lastError;
    EXPECT_EQ(asked.answer, R"({"ok":true,"n":5})");
}

TEST(FakeOnlineService, HangAfterAnswersThatManyThenHoldsEveryLaterRequest) {
    OnlineFixture f;
    f.client.transferTimeoutMs = kFakeShortTransferMs;
    const std::string timedOut = curl_easy_strerror(CURLE_OPERATION_TIMEDOUT);
    f.service.answer("party/status", R"({"ok":true,"n":0})");
    f.service.answerOnce("party/status", R"({"ok":true,"n":1})");
    f.service.answerOnce("party/status", R"({"ok":true,"n":2})");
    f.service.hangAfter = 1;
    std::string answer;
    EXPECT_TRUE(f.client.get("party/status", "", answer, true)) << f.client.lastError;
    EXPECT_EQ(answer, R"({"ok":true,"n":1})");
    test::TestClock clock;
    for (const char* route : {"party/status", "nowhere"}) {
        SCOPED_TRACE(route);
        // Held once read: the client gives it up when the test clock reaches its limit.
        const std::size_t before = f.service.requestCount();
        bool ok = true;
        std::thread asking([&] { ok = f.client.get(route, "", answer, true); });
        ASSERT_TRUE(waitUntilRead(f, before + 1));
        ASSERT_TRUE(clock.advance(kFakeShortTransferMs));
        asking.join();
        EXPECT_FALSE(ok);
        EXPECT_EQ(f.client.lastError, timedOut);
    }
    EXPECT_EQ(f.service.requestCount(), 3u) << "held requests are still read and recorded";

    // Let go while serving: the held request used up no one-shot answer.
    f.service.hangAfter = test::FakeOnlineService::kNeverHang;
    EXPECT_TRUE(f.client.get("party/status", "", answer, true)) << f.client.lastError;
    EXPECT_EQ(answer, R"({"ok":true,"n":2})");
    EXPECT_TRUE(f.client.get("party/status", "", answer, true)) << f.client.lastError;
    EXPECT_EQ(answer, R"({"ok":true,"n":0})");
}

TEST(FakeOnlineService, StopsPromptlyWhileRequestsAreHeld) {
    struct Case {
        const char* what;
        int latencyMs;
        int hangAfter;
    };
    const Case cases[] = {{"a latency longer than the client waits", kFakeLongLatencyMs, test::FakeOnlineService::kNeverHang},
                          {"hanging from the first request", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnlineFixture f;
        f.client.transferTimeoutMs = kFakeShortTransferMs;
        f.service.answer("party/status", R"({"ok":true})");
        f.service.latencyMs = c.latencyMs;
        f.service.hangAfter = c.hangAfter;
        test::TestClock clock;
        std::string answer;
        bool ok = true;
        std::thread asking([&] { ok = f.client.get("party/status", "", answer, true); });
        ASSERT_TRUE(waitUntilRead(f, 1));
        ASSERT_TRUE(clock.advance(kFakeShortTransferMs));
        asking.join();
        EXPECT_FALSE(ok);
        EXPECT_EQ(f.client.lastError, curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
        // The held answer is let go while the clock stands still: a stop that waited for it
        // would never end. The hang guard only keeps such a stop from holding the test run.
        // The destructor stops the same way.
        std::future<void> stopping = std::async(std::launch::async, [&f] { f.service.stop(); });
        const bool stopped = stopping.wait_for(test::HANG_GUARD) == std::future_status::ready;
        EXPECT_TRUE(stopped) << "the stand-in waited for its held answer before stopping";
        if (!stopped) clock.advance(kFakeLongLatencyMs);
        stopping.get();
    }
}

// A socket connected to the stand-in, nothing sent yet; -1 if it cannot connect.
int connectedTo(const test::FakeOnlineService& service) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(service.port()));
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool sendText(int fd, const std::string& text) {
    return send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

// Quiet means every request sent is in the log: a connection waiting to be taken or half read is
// not quiet, one read whole or given up is.
TEST(FakeOnlineService, IsQuietOnlyWhenEveryRequestSentIsLoggedOrDropped) {
    OnlineFixture f;
    f.service.answer("party/status", R"({"ok":true})");
    EXPECT_TRUE(f.service.quiet());

    const int asking = connectedTo(f.service);
    ASSERT_GE(asking, 0);
    EXPECT_FALSE(f.service.quiet()) << "connected, nothing sent";
    ASSERT_TRUE(sendText(asking, "GET /vantrel/api.php?action=party/status HTTP/1.1\r\n"));
    EXPECT_FALSE(f.service.quiet()) << "half the head sent";
    ASSERT_TRUE(sendText(asking, "Host: 127.0.0.1\r\n\r\n"));
    ASSERT_TRUE(test::waitUntil([&] { return f.service.quiet(); }));
    EXPECT_EQ(f.service.requestCount(), 1u);
    close(asking);

    const int leaving = connectedTo(f.service);
    ASSERT_GE(leaving, 0);
    EXPECT_FALSE(f.service.quiet()) << "a second connection, nothing sent";
    close(leaving);
    EXPECT_TRUE(test::waitUntil([&] { return f.service.quiet(); })) << "a connection closed unsent";
    EXPECT_EQ(f.service.requestCount(), 1u);
}

}  // namespace
}  // namespace vn
