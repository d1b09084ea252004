// A friends-list entry as the service answers it, for tests that set how two players stand.
#pragma once

#include <cstdint>

#include "core/online_records.h"

namespace vn::test {

inline OnlineFriendInfo friendRecord(std::int64_t id, const char* name, const char* status, bool incoming, bool online,
                                     int channel) {
    OnlineFriendInfo f;
    f.id = id;
    f.name = name;
    f.status = status;
    f.incoming = incoming;
    f.online = online;
    f.channel = channel;
    return f;
}

}  // namespace vn::test
