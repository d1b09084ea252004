/*
 * Pulls single values out of JSON text by searching for a quoted key, without parsing the
 * document. The scalar readers go through afterKeyColon, skip blanks and read what stands there,
 * returning a fallback or an empty result when the key or value is missing. Lists of objects go
 * through visitJsonObjects, which tracks strings and braces and hands out each object as a view,
 * on which the same readers can then be used. Nothing is checked for being well formed. Two plain
 * text helpers, for comma-separated integers and a file's first line, share the blank test.
 */
#include "online/json_reader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vn {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// First position of pattern in text, or npos. Answers are mostly quotes, so a search keyed on
// the leading quote stops every few bytes; instead test the pattern's second and second-to-last
// bytes (the key's ends) for sixteen starting positions at once and compare only where both match.
std::size_t findPattern(std::string_view text, std::string_view pattern) {
    const std::size_t size = text.size();
    const std::size_t length = pattern.size();
    if (length == 0) return 0;
    if (length > size) return npos;
    const char* const data = text.data();
    std::size_t pos = 0;
#if defined(__SSE2__)
    // For a key such as "id" with its quotes these are the i and the d. A pattern of two bytes has
    // nothing between its ends, so its own two bytes are tested.
    const std::size_t firstAt = length > 2 ? 1 : 0;
    const std::size_t lastAt = length > 2 ? length - 2 : length - 1;
    const __m128i first = _mm_set1_epi8(pattern[firstAt]);
    const __m128i last = _mm_set1_epi8(pattern[lastAt]);
    // The load at lastAt reaches furthest, so bounding it keeps both loads inside the text.
    for (; pos + lastAt + 16 <= size; pos += 16) {
        const __m128i atFirst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos + firstAt));
        const __m128i atLast = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos + lastAt));
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(atFirst, first), _mm_cmpeq_epi8(atLast, last))));
        while (mask != 0) {
            // The lowest set bit is the earliest start, so the first occurrence is found first.
            const std::size_t candidate = pos + static_cast<std::size_t>(__builtin_ctz(mask));
            // lastAt is one short of the pattern's end, so a candidate near the end of the text
            // can lack room for the closing quote. Later candidates lie further on and can't fit
            // either.
            if (candidate + length > size) return npos;
            if (std::memcmp(data + candidate, pattern.data(), length) == 0) return candidate;
            // Clears the lowest set bit to go on to the next candidate.
            mask &= mask - 1;
        }
    }
#endif
    // Covers the starts too near the end for a full block, or the whole text when SSE2 is not
    // available.
    for (; pos + length <= size; ++pos) {
        if (data[pos] == pattern[0] && std::memcmp(data + pos, pattern.data(), length) == 0) return pos;
    }
    return npos;
}

// Position just after the quoted key, or npos when the key is missing (also when nothing
// follows the closing quote).
std::size_t afterQuotedKey(std::string_view text, std::string_view key) {
    const std::size_t patternSize = key.size() + 2;
    if (text.size() <= patternSize) return npos;  // no room for the key and anything after it
    // Keys of up to 62 bytes are quoted on the stack, so the usual lookup allocates nothing.
    char onStack[64];
    std::string onHeap;
    char* pattern = onStack;
    if (patternSize > sizeof onStack) {
        onHeap.resize(patternSize);
        pattern = onHeap.data();
    }
    pattern[0] = '"';
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!key.empty()) std::memcpy(pattern + 1, key.data(), key.size());
    pattern[patternSize - 1] = '"';
    const std::size_t at = findPattern(text, std::string_view(pattern, patternSize));
    if (at == npos) return npos;
    const std::size_t end = at + patternSize;
    // The key can still be the last thing in the text, although the text is longer than the
    // pattern.
    if (end >= text.size()) return npos;
    return end;
}

// Position just after the first colon that follows the quoted key, or npos.
std::size_t afterKeyColon(std::string_view text, std::string_view key) {
    const std::size_t start = afterQuotedKey(text, key);
    if (start == npos) return npos;
    const std::size_t colon = text.find(':', start);
    if (colon == npos) return npos;
    // This may equal the text's size when the colon comes last, so callers check before they read
    // a character.
    return colon + 1;
}

std::size_t skipSpace(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isSpace(text[pos])) ++pos;
    return pos;
}

// Every character strtod could consume: digits, signs, the point, exponent and hex letters,
// "inf"/"nan" and the parenthesised nan payload.
bool mayBelongToNumber(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' ||
           c == '-' || c == '(' || c == ')' || c == '_';
}

}  // namespace

std::int64_t jsonInt(std::string_view text, std::string_view key, std::int64_t fallback) {
    std::size_t pos = afterKeyColon(text, key);
    if (pos == npos) return fallback;
    pos = skipSpace(text, pos);
    if (pos >= text.size()) return fallback;
    bool negative = false;
    if (text[pos] == '-') {
        negative = true;
        ++pos;
        if (pos >= text.size()) return fallback;
    }
    if (!isDigit(text[pos])) return fallback;
    // Accumulate as a negative number so that the 64-bit minimum is reachable; saturate instead
    // of overflowing on a digit run from the network.
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    bool saturated = false;
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
        if (saturated) continue;
        const int digit = text[pos] - '0';
        // Tells whether the next step would pass the minimum, without computing it. At
        // -922337203685477580 a digit 8 lands exactly on the minimum and is taken; a digit 9
        // saturates.
        if (value < (lowest + digit) / 10) {
            saturated = true;
            value = lowest;
            continue;
        }
        value = value * 10 - digit;
    }
    if (negative) return value;
    // The minimum has no positive counterpart, so negating it would overflow. A positive
    // 9223372036854775808 or more ends here as the maximum.
    if (value == lowest) return std::numeric_limits<std::int64_t>::max();
    return -value;
}

// Gives npos also when only blanks follow the colon, so a result other than npos can be used as an
// index.
std::size_t jsonValueStart(std::string_view text, std::string_view key) {
    const std::size_t pos = afterKeyColon(text, key);
    if (pos == npos) return npos;
    const std::size_t start = skipSpace(text, pos);
    return start < text.size() ? start : npos;
}

double jsonFloat(std::string_view text, std::string_view key, double fallback) {
    std::size_t pos = afterKeyColon(text, key);
    if (pos == npos) return fallback;
    pos = skipSpace(text, pos);
    std::size_t end = pos;
    while (end < text.size() && mayBelongToNumber(text[end])) ++end;
    if (end == pos) return fallback;
    // strtod needs a terminated string and the view has none. The run may hold more than the
    // number; strtod stops where the number ends.
    const std::string number(text.substr(pos, end - pos));
    char* stop = nullptr;
    errno = 0;
    const double value = std::strtod(number.c_str(), &stop);
    // Nothing was consumed, as for true or null, whose letters pass mayBelongToNumber. A number
    // too big for a double is returned as infinity, which readAnswerF32 then clamps.
    if (stop == number.c_str()) return fallback;
    return value;
}

bool jsonBool(std::string_view text, std::string_view key, bool fallback) {
    std::size_t pos = afterKeyColon(text, key);
    if (pos == npos) return fallback;
    pos = skipSpace(text, pos);
    const std::string_view rest = text.substr(pos);
    // The bare word is needed: a quoted "true" or a 1 gives the fallback.
    if (rest.substr(0, 4) == "true") return true;
    if (rest.substr(0, 5) == "false") return false;
    return fallback;
}

std::string jsonString(std::string_view text, std::string_view key) {
    const std::size_t pos = afterKeyColon(text, key);
    if (pos == npos || pos >= text.size()) return {};
    const std::size_t quote = text.find('"', pos);
    if (quote == npos) return {};
    std::string out;
    std::size_t i = quote + 1;
    while (i < text.size()) {
        // Copy the run up to the next quote or backslash at once.
        std::size_t runEnd = i;
        while (runEnd < text.size() && text[runEnd] != '"' && text[runEnd] != '\\') ++runEnd;
        out.append(text.data() + i, runEnd - i);
        // A string that never closes returns what was read up to the end of the text.
        if (runEnd >= text.size() || text[runEnd] == '"') break;
        i = runEnd + 1;
        if (i >= text.size()) break;
        switch (text[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            // An escaped quote, backslash or slash stands for itself, so only the backslash before
            // it is dropped.
            default: out += text[i]; break;
        }
        ++i;
    }
    return out;
}

// Calls visit for each object directly in the list, in order, until it returns false. The views
// point into text and hold only as long as it does. For [{"a":{}},{"b":1}] there are two calls,
// the inner {} being part of the first object.
void visitJsonObjects(std::string_view text, std::string_view key,
                      const std::function<bool(std::string_view object)>& visit) {
    const std::size_t afterKey = afterQuotedKey(text, key);
    if (afterKey == npos) return;
    const std::size_t bracket = text.find('[', afterKey);
    if (bracket == npos || bracket + 1 >= text.size()) return;

    // Counts open braces only. Brackets of arrays inside an object are passed over because depth
    // is then above 0.
    long depth = 0;
    std::size_t objectStart = npos;
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t i = bracket + 1;
    while (i < size) {
        const char c = data[i];
        if (c == '"') {
            // Jump to the closing quote: the first one after an even run of backslashes. An
            // unclosed string runs to the end of the text.
            std::size_t close = i + 1;
            for (;;) {
                const void* hit = std::memchr(data + close, '"', size - close);
                if (hit == nullptr) {
                    close = size;
                    break;
                }
                close = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
                // Counts the backslashes right before the quote, stopping at the string's start.
                // One, as in a\", leaves the quote escaped and the search goes on; two, as in a\\,
                // are an escaped backslash and the quote closes the string.
                std::size_t backslashes = 0;
                while (close - backslashes > i + 1 && data[close - backslashes - 1] == '\\') ++backslashes;
                if (backslashes % 2 == 0) break;
                ++close;
            }
            // For an unclosed string this is one past the text's size, which ends the loop.
            i = close + 1;
            continue;
        }
        if (c == '{') {
            if (depth == 0) objectStart = i;
            ++depth;
        } else if (c == '}') {
            if (depth == 1 && objectStart != npos) {
                // The view includes both braces.
                if (!visit(std::string_view(data + objectStart, i - objectStart + 1))) return;
                objectStart = npos;
            }
            --depth;
        } else if (c == ']' && depth == 0) {
            // The bracket that closes the list; what comes after it belongs to other keys.
            break;
        }
        ++i;
    }
}

// Copies each object, so the result outlives text, unlike the views of visitJsonObjects.
std::vector<std::string> jsonObjects(std::string_view text, std::string_view key) {
    std::vector<std::string> objects;
    visitJsonObjects(text, key, [&objects](std::string_view object) {
        objects.emplace_back(object);
        return true;
    });
    return objects;
}

// Gives one value per piece, so positions are kept: "5,,x,7" becomes 5, 0, 0, 7. Empty text gives
// no values, and a trailing comma adds none.
std::vector<std::int32_t> parseCsvInts(std::string_view text) {
    std::vector<std::int32_t> values;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == npos) comma = text.size();
        const std::string_view piece = text.substr(start, comma - start);

        // Read like std::stoi: leading blanks, a sign, digits; no digits or out of range -> 0.
        std::size_t i = 0;
        while (i < piece.size() && isSpace(piece[i])) ++i;
        bool negative = false;
        // Takes one sign at most; after a second one no digit is found and the piece gives 0.
        if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) negative = piece[i++] == '-';
        std::int64_t magnitude = 0;
        bool anyDigit = false;
        bool outOfRange = false;
        for (; i < piece.size() && isDigit(piece[i]); ++i) {
            anyDigit = true;
            // Once out of range, the remaining digits are skipped, so a long run can't overflow
            // the magnitude.
            if (outOfRange) continue;
            magnitude = magnitude * 10 + (piece[i] - '0');
            // One above the positive maximum is let through, because -2147483648 is valid. Without
            // the minus, the check below turns it into 0.
            if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) outOfRange = true;
        }
        const std::int64_t value = negative ? -magnitude : magnitude;
        if (!anyDigit || outOfRange || value > std::numeric_limits<std::int32_t>::max() ||
            value < std::numeric_limits<std::int32_t>::min()) {
            values.push_back(0);
        } else {
            values.push_back(static_cast<std::int32_t>(value));
        }
        start = comma + 1;
    }
    return values;
}

// A file that is missing or empty gives the same empty string as a blank first line.
std::string readFirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return {};
    std::string line;
    if (!std::getline(in, line)) return {};
    std::size_t first = 0;
    while (first < line.size() && isSpace(line[first])) ++first;
    // Trimming the end also drops the carriage return that a CRLF line may leave behind.
    std::size_t last = line.size();
    while (last > first && isSpace(line[last - 1])) --last;
    return line.substr(first, last - first);
}

}  // namespace vn
