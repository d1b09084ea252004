#include "online/realtime_client_text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vn::realtime {

std::vector<std::string> split(std::string_view text, char delimiter) {
    std::vector<std::string> fields;
    // Sized once: growing field by field moved every string already read several times a line.
    fields.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), delimiter)) + 1);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            break;
        }
        fields.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

int toInt(const std::string& text, int fallback) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX) return fallback;
    return static_cast<int>(value);
}

std::int64_t toI64(const std::string& text, std::int64_t fallback) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE) return fallback;
    return static_cast<std::int64_t>(value);
}

std::uint64_t toU64(const std::string& text, std::uint64_t fallback) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(begin, &end, 10);
    if (end == begin || errno == ERANGE) return fallback;
    return static_cast<std::uint64_t>(value);
}

float toFloat(const std::string& text, float fallback) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(begin, &end);
    // Infinity and not-a-number spellings parse, but a position or aim that is not finite
    // would poison every later computation with it, so they read as unreadable.
    if (end == begin || errno == ERANGE || !std::isfinite(value)) return fallback;
    return value;
}

bool splitEndpoint(const std::string& endpoint, std::string& host, std::string& port) {
    const std::size_t colon = endpoint.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == endpoint.size()) return false;
    host = endpoint.substr(0, colon);
    port = endpoint.substr(colon + 1);
    return true;
}

std::string fixed3(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(value));
    return buffer;
}

std::string fixed2(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

}  // namespace vn::realtime
