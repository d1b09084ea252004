// The transport's own sentences reach the player in the game's words: a service that cannot be
// reached, as the network library itself says it, reads as capitals at sign-in, presence and the
// trip home, which all put the client's reason into words the same way.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fake_online_service.h"
#include "game/rules/service_error_words.h"
#include "online/online_client.h"
#include "test_support.h"

namespace vn {
namespace {

TEST(TransportWords, AnUnreachableServiceReadsInTheGamesWords) {
    std::optional<test::FakeOnlineService> gone(std::in_place);
    const std::string url = gone->apiUrl();
    gone.reset();  // nothing listens there any more
    test::ScopedEnv api{"VANTREL_API_URL", url};
    test::ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    OnlineClient client;
    client.transferTimeoutMs = 2000;
    ASSERT_FALSE(client.login("pilot@vantrel.test", "vantrel"));
    ASSERT_FALSE(client.lastError.empty());
    EXPECT_EQ(reasonInWords(client.lastError), "CANNOT REACH THE SERVICE") << client.lastError;
    EXPECT_EQ("LOGIN FAILED: " + reasonInWords(client.lastError), "LOGIN FAILED: CANNOT REACH THE SERVICE");
}

}  // namespace
}  // namespace vn
