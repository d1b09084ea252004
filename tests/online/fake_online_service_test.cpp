// The loopback fake of the online service is shared by later tests: its scripting rules must hold.
#include <gtest/gtest.h>

#include "online_fixture.h"

namespace vn {
namespace {

using test::FakeAnswer;
using test::FakeRequest;
using test::OnlineFixture;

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

}  // namespace
}  // namespace vn
