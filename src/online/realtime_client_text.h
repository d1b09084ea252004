// Text helpers of the realtime protocol: splitting datagram fields and reading numbers with a
// fallback. They never throw; anything unreadable or out of the type's range gives the fallback.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vn::realtime {

// Pieces between delimiters, read the way successive line reads split a stream: an empty text
// gives no field, a trailing delimiter adds no empty last field, two in a row give an empty one.
// The pieces are views into text and live as long as it does.
std::vector<std::string_view> split(std::string_view text, char delimiter);

// Decimal readers: leading white space and a sign accepted, trailing text ignored. They read
// the view alone, never the text after it.
int toInt(std::string_view text, int fallback);
std::int64_t toI64(std::string_view text, std::int64_t fallback);
std::uint64_t toU64(std::string_view text, std::uint64_t fallback);  // "-1" wraps
float toFloat(std::string_view text, float fallback);  // exponents accepted; not finite: fallback

// Splits "host:port" at the last colon; false when either side would be empty. The host is
// left as written (brackets around an IPv6 literal stay).
bool splitEndpoint(const std::string& endpoint, std::string& host, std::string& port);

// Writers of the outgoing number formats.
std::string fixed3(float value);
std::string fixed2(float value);

}  // namespace vn::realtime
