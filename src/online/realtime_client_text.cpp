#include "online/realtime_client_text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vn::realtime {

std::vector<std::string_view> split(std::string_view text, char delimiter) {
    std::vector<std::string_view> fields;
    // Sized once: a full snapshot line has some forty fields.
    fields.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), delimiter)) + 1);
    // One pass over the bytes: fields are a few bytes long, shorter than a search call costs.
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != delimiter) continue;
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    if (start < text.size()) fields.push_back(text.substr(start));
    return fields;
}

namespace {

// Fields this long or longer are copied to the heap to terminate them; numbers are far shorter.
constexpr std::size_t kTerminatedOnStack = 64;

// Hands read a terminated copy of text: a view's field ends at its delimiter, not at a NUL, and
// the C conversions would otherwise read on into the next field (even past a line break, as
// they skip white space). A NUL inside text ends the copy where it ends the C string.
template <typename Read>
auto readTerminated(std::string_view text, Read read) {
    if (text.size() < kTerminatedOnStack) {
        char buffer[kTerminatedOnStack];
        std::memcpy(buffer, text.data(), text.size());
        buffer[text.size()] = '\0';
        return read(buffer);
    }
    const std::string copy(text);
    return read(copy.c_str());
}

}  // namespace

int toInt(std::string_view text, int fallback) {
    return readTerminated(text, [fallback](const char* begin) {
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(begin, &end, 10);
        if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX) return fallback;
        return static_cast<int>(value);
    });
}

std::int64_t toI64(std::string_view text, std::int64_t fallback) {
    return readTerminated(text, [fallback](const char* begin) {
        char* end = nullptr;
        errno = 0;
        const long long value = std::strtoll(begin, &end, 10);
        if (end == begin || errno == ERANGE) return fallback;
        return static_cast<std::int64_t>(value);
    });
}

std::uint64_t toU64(std::string_view text, std::uint64_t fallback) {
    return readTerminated(text, [fallback](const char* begin) {
        char* end = nullptr;
        errno = 0;
        const unsigned long long value = std::strtoull(begin, &end, 10);
        if (end == begin || errno == ERANGE) return fallback;
        return static_cast<std::uint64_t>(value);
    });
}

float toFloat(std::string_view text, float fallback) {
    return readTerminated(text, [fallback](const char* begin) {
        char* end = nullptr;
        errno = 0;
        const float value = std::strtof(begin, &end);
        // Infinity and not-a-number spellings parse, but a position or aim that is not finite
        // would poison every later computation with it, so they read as unreadable.
        if (end == begin || errno == ERANGE || !std::isfinite(value)) return fallback;
        return value;
    });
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
