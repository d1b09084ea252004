// The frame-thread guard: once a thread is named, each request made on it is reported with its
// route, still goes out, and requests of other threads are not reported.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "fake_online_service.h"
#include "online/online_client.h"
#include "online/transport_thread_guard.h"

namespace vn {
namespace {

struct GuardOff {
    ~GuardOff() { allowTransportOnEveryThread(); }
};

TEST(TransportThreadGuard, ReportsRequestsOnTheNamedThreadOnly) {
    test::FakeOnlineService service;
    service.answer("presence/heartbeat", R"({"ok":true,"channel":2,"online":5})");
    service.answer("channels/list", R"({"ok":true,"online":5,"channels":[]})");
    OnlineClient client;
    client.apiUrl = service.apiUrl();
    client.token = "t";
    client.characterId = 7;
    GuardOff off;
    std::vector<std::string> reported;
    forbidTransportOnThread(std::this_thread::get_id(), [&](const std::string& route) { reported.push_back(route); });

    std::thread([&client] { client.heartbeat(); }).join();
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(client.refreshChannels());  // a GET, reported and still made
    EXPECT_TRUE(client.heartbeat());        // a POST
    EXPECT_EQ(reported, (std::vector<std::string>{"channels/list", "presence/heartbeat"}));

    allowTransportOnEveryThread();
    EXPECT_TRUE(client.heartbeat());
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_EQ(service.requestCount(), 4u);
}

TEST(TransportThreadGuardDeathTest, WithoutAHandlerARequestOnTheNamedThreadEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            OnlineClient client;
            client.apiUrl = "http://127.0.0.1:9/vantrel/api.php";
            forbidTransportOnThread(std::this_thread::get_id());
            std::string answer;
            client.get("channels/list", "", answer, false);
        },
        "request \"channels/list\" made on the frame thread");
}

}  // namespace
}  // namespace vn
