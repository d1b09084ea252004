// The loopback fake of the online service is shared by later tests: its scripting rules must hold.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <chrono>

#include "online_fixture.h"

namespace vn {
namespace {

using test::FakeAnswer;
using test::FakeRequest;
using test::OnlineFixture;
using std::chrono::milliseconds;
using FakeServiceClock = std::chrono::steady_clock;

constexpr int kFakeLatencyMs = 120;
constexpr long kFakeShortTransferMs = 300;  // the client gives up on a held request this soon
constexpr int kFakeLongLatencyMs = 60000;   // far beyond any wait a test would sit out
constexpr auto kFakePromptStop = milliseconds(1500);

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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        const auto start = FakeServiceClock::now();
        EXPECT_EQ(f.client.get(c.route, "", answer, true), c.answered) << f.client.lastError;
        EXPECT_GE(FakeServiceClock::now() - start, milliseconds(kFakeLatencyMs));
        if (c.answered) EXPECT_EQ(answer, R"({"ok":true,"n":0})");
        if (!c.answered) EXPECT_EQ(f.client.lastError, c.error);
    }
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
    for (const char* route : {"party/status", "nowhere"}) {
        SCOPED_TRACE(route);
        EXPECT_FALSE(f.client.get(route, "", answer, true));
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
        std::string answer;
        EXPECT_FALSE(f.client.get("party/status", "", answer, true));
        EXPECT_EQ(f.client.lastError, curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
        // The destructor stops the same way.
        const auto start = FakeServiceClock::now();
        f.service.stop();
        EXPECT_LT(FakeServiceClock::now() - start, kFakePromptStop);
    }
}

}  // namespace
}  // namespace vn
