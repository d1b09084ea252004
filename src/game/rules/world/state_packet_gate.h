// When the local player's state goes out on a realtime link: the first time at once, then only
// when more than the gap has passed since the last packet.
#pragma once

#include <cstdint>

namespace vn {

// lastPacketMs 0 means no packet has gone out since the link opened: due however young the
// clock is (a game started a moment ago).
inline bool statePacketDue(std::uint64_t nowMs, std::uint64_t lastPacketMs, std::uint64_t gapMs) {
    return lastPacketMs == 0 || nowMs - lastPacketMs > gapMs;
}

}  // namespace vn
