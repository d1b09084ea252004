// The scripted world of the local service served on the loopback service and read by the real
// online client. The world outlives the service, whose threads answer from it until stopped.
#pragma once

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

#include "fake_online_service.h"
#include "online/online_client.h"
#include "scripted_world.h"
#include "test_support.h"

namespace vn::test {

struct ScriptedWorldClientFixture {
    ScriptedWorld world;
    FakeOnlineService service;
    ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    OnlineClient client;

    explicit ScriptedWorldClientFixture(const std::string& realtimeEndpoint = "127.0.0.1:9") {
        world.state = makeScriptedWorld(realtimeEndpoint);
        serveScriptedWorld(service, world);
    }

    // Signed in with Kestrel selected.
    bool signInAsKestrel() { return client.login("pilot@vantrel.test", "vantrel") && client.selectCharacter(101); }

    template <typename Change>
    auto change(Change changer) {
        std::lock_guard<std::mutex> hold(world.lock);
        return changer(world.state);
    }

    ScriptedOperative kestrel() { return change([](ScriptedWorldState& w) { return w.characters[0]; }); }
};

// Another game's client, signed in to the other account with Juniper selected.
inline bool signInAsJuniper(OnlineClient& other) {
    return other.login("wren@vantrel.test", "vantrel") && other.selectCharacter(SCRIPTED_JUNIPER_ID);
}

inline const OnlineInventoryItem* itemWithUuid(const OnlineClient& client, const std::string& uuid) {
    const auto found = std::find_if(client.inventory.begin(), client.inventory.end(),
                                    [&uuid](const OnlineInventoryItem& item) { return item.uuid == uuid; });
    return found == client.inventory.end() ? nullptr : &*found;
}

}  // namespace vn::test
