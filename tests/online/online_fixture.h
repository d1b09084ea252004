// A client pointed at a fresh loopback fake of the online service.
#pragma once

#include "fake_online_service.h"
#include "online/online_client.h"
#include "test_support.h"

namespace vn::test {

struct OnlineFixture {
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
