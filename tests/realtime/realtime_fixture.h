// Shared pieces of the realtime client tests: a manual clock the client reads instead of the
// steady clock, and a client wired to it.
#pragma once

#include "online/realtime_client.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vn::test {

struct ManualClock {
    std::uint64_t ms = 100000;
};

// Points the client's clock at the manual one; the handshake pause advances it by the pause
// and then runs onPause (e.g. to let a loopback peer answer).
inline void useManualClock(RealtimeClient& client, ManualClock& clock,
                           std::function<void()> onPause = {}) {
    client.clockMs = [&clock] { return clock.ms; };
    client.sleepMs = [&clock, onPause](int ms) {
        clock.ms += static_cast<std::uint64_t>(ms);
        if (onPause) onPause();
    };
}

// A client of mission instance 55 whose own player is 7, on a manual clock: what the records and
// snapshot tests apply their datagrams to.
struct RealtimeClientFixture : ::testing::Test {
    ManualClock clock;
    RealtimeClient client;

    void SetUp() override {
        useManualClock(client, clock);
        client.instanceId = 55;
        client.localPlayerId = 7;
    }
};

inline std::string joinFields(const std::vector<std::string>& fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += '|';
        text += fields[i];
    }
    return text;
}

}  // namespace vn::test
