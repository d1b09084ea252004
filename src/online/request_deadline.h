// One time bound for a group of requests made on behalf of one player action (a login, the
// character refresh): however many requests the group makes and however slowly the service
// answers, the group is over by its deadline.
#pragma once

#include <algorithm>
#include <cstdint>

#include "online/online_client.h"

namespace vn {

// While alive, every request of the client must be done by now + budgetMs, or by the deadline of
// an enclosing group when that comes first; the enclosing deadline is back when it ends.
struct RequestDeadlineScope {
    OnlineClient& client;
    std::int64_t enclosing;

    RequestDeadlineScope(OnlineClient& owner, std::int64_t budgetMs)
        : client(owner), enclosing(owner.requestDeadlineMs) {
        const std::int64_t own = client.monotonicNowMs() + budgetMs;
        client.requestDeadlineMs = enclosing == 0 ? own : std::min(enclosing, own);
    }
    ~RequestDeadlineScope() { client.requestDeadlineMs = enclosing; }
    RequestDeadlineScope(const RequestDeadlineScope&) = delete;
    RequestDeadlineScope& operator=(const RequestDeadlineScope&) = delete;
};

}  // namespace vn
