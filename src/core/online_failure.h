// How a request to the online service failed: whether the service answered at all. The transport
// sets it with every request it makes, so a leave, a deploy or a list read tells "no answer" (no
// connection, a connection refused, reset or closed, a host not found, the time limit reached, a
// request given up) from "the service said no" by this, never by the failure's text.
#pragma once

#include <cstdint>

namespace vn {

enum class OnlineFailure : std::uint8_t {
    none,      // the last request went through
    noAnswer,  // the service never answered it: the transport failed or its time ran out
    refused,   // the service answered and said no, or sent what cannot be read
};

}  // namespace vn
