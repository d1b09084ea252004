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
std::vector<std::string> split(std::string_view text, char delimiter);

// Decimal readers: leading white space and a sign accepted, trailing text ignored.
int toInt(const std::string& text, int fallback);
std::int64_t toI64(const std::string& text, std::int64_t fallback);
std::uint64_t toU64(const std::string& text, std::uint64_t fallback);  // "-1" wraps
float toFloat(const std::string& text, float fallback);  // exponents accepted; not finite: fallback

// Splits "host:port" at the last colon; false when either side would be empty. The host is
// left as written (brackets around an IPv6 literal stay).
bool splitEndpoint(const std::string& endpoint, std::string& host, std::string& port);

// Writers of the outgoing number formats.
std::string fixed3(float value);
std::string fixed2(float value);

}  // namespace vn::realtime
