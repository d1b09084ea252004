// A realtime client run on the test's clock against the loopback session peer: each pause of
// the handshake is where the peer gets its turn, and it moves the clock on by the pause.
#pragma once

#include <cstdint>

#include "loopback_session_peer.h"
#include "online/realtime_client.h"

namespace vn::test {

inline void paceRealtimeByPeer(RealtimeClient& realtime, LoopbackSessionPeer& peer, std::uint64_t& clockMs) {
    realtime.clockMs = [&clockMs] { return clockMs; };
    realtime.sleepMs = [&peer, &clockMs](int ms) {
        peer.pump(5);
        clockMs += static_cast<std::uint64_t>(ms);
    };
}

}  // namespace vn::test
