/*
 * Reads numbers out of answer text into narrower or unsigned types, and writes floats as decimal
 * text. The 32-bit and float readers let jsonInt and jsonFloat do the parsing and clamp the
 * result, while the seed reader does its own scan because jsonInt would saturate. The functions
 * share no state.
 */
#include "online/answer_fields.h"

#include <algorithm>
#include <limits>
#include <locale>
#include <sstream>

#include "online/json_reader.h"

namespace vn {

std::int32_t readAnswerI32(std::string_view text, std::string_view key, std::int32_t fallback) {
    // Clamped while still 64 bits wide, since a plain cast would wrap: 3000000000 becomes
    // 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(jsonInt(text, key, fallback),
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::uint64_t readAnswerSeed(std::string_view text, std::string_view key) {
    // The quotes are part of the search, so a key does not match inside a longer name.
    std::string pattern;
    pattern.reserve(key.size() + 2);
    pattern += '"';
    pattern += key;
    pattern += '"';
    const std::size_t at = text.find(pattern);
    if (at == std::string_view::npos || at + pattern.size() >= text.size()) return 0;
    const std::size_t colon = text.find(':', at + pattern.size());
    if (colon == std::string_view::npos) return 0;
    const auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    std::size_t pos = colon + 1;
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    const bool negative = pos < text.size() && text[pos] == '-';
    if (negative) ++pos;
    if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') return 0;
    std::uint64_t value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        // Unsigned arithmetic wraps by definition: 18446744073709551615 keeps its bits here, where
        // jsonInt would give 9223372036854775807.
        value = value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
    }
    // "-1" becomes 18446744073709551615, the same bits as a signed -1.
    return negative ? 0 - value : value;
}

float readAnswerF32(std::string_view text, std::string_view key, float fallback) {
    const double value = jsonFloat(text, key, fallback);
    constexpr double limit = std::numeric_limits<float>::max();
    // Casting a double outside the float range is undefined, so the limits are applied first: 1e39
    // gives the largest float.
    if (value > limit) return std::numeric_limits<float>::max();
    if (value < -limit) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

bool answerValueIsNull(std::string_view text, std::size_t afterKey) {
    const auto skipBlanks = [&text](std::size_t pos) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r')) {
            ++pos;
        }
        return pos;
    };
    std::size_t pos = skipBlanks(afterKey);
    // The colon must be the next thing after blanks; it is not searched for further on.
    if (pos >= text.size() || text[pos] != ':') return false;
    pos = skipBlanks(pos + 1);
    return text.substr(pos, 4) == "null";
}

std::string formatFixed(float value, int decimals) {
    std::ostringstream out;
    // A new stream takes the global locale, which could write a decimal comma or group digits.
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(decimals);
    out << value;
    return out.str();
}

}  // namespace vn
