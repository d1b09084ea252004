// A client pointed at a fresh loopback fake of the online service. Its requests are timed by the
// test clock, which stands still unless a test's TestClock moves it: however busy the machine, an
// answer the fake gives is never taken for a timeout.
#pragma once

#include "fake_online_service.h"
#include "online/online_client.h"
#include "test_clock.h"
#include "test_support.h"

namespace vn::test {

struct OnlineFixture {
    TransportOnTestClock requestClock;  // first: the fake and the client end before it
    FakeOnlineService service;
    ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    OnlineClient client;
};

// A client signed in and playing character 5.
struct WithCharacter : OnlineFixture {
    WithCharacter() {
        client.token = "tok";
        client.characterId = 5;
    }
};

}  // namespace vn::test
