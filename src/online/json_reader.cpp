#include "online/json_reader.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>

namespace vn {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Position just after the quoted key, or npos when the key is missing (also when nothing
// follows the closing quote).
std::size_t afterQuotedKey(std::string_view text, std::string_view key) {
    std::string pattern;
    pattern.reserve(key.size() + 2);
    pattern += '"';
    pattern += key;
    pattern += '"';
    const std::size_t at = text.find(pattern);
    if (at == npos) return npos;
    const std::size_t end = at + pattern.size();
    if (end >= text.size()) return npos;
    return end;
}

// Position just after the first colon that follows the quoted key, or npos.
std::size_t afterKeyColon(std::string_view text, std::string_view key) {
    const std::size_t start = afterQuotedKey(text, key);
    if (start == npos) return npos;
    const std::size_t colon = text.find(':', start);
    if (colon == npos) return npos;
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
        if (value < (lowest + digit) / 10) {
            saturated = true;
            value = lowest;
            continue;
        }
        value = value * 10 - digit;
    }
    if (negative) return value;
    if (value == lowest) return std::numeric_limits<std::int64_t>::max();
    return -value;
}

double jsonFloat(std::string_view text, std::string_view key, double fallback) {
    std::size_t pos = afterKeyColon(text, key);
    if (pos == npos) return fallback;
    pos = skipSpace(text, pos);
    std::size_t end = pos;
    while (end < text.size() && mayBelongToNumber(text[end])) ++end;
    if (end == pos) return fallback;
    const std::string number(text.substr(pos, end - pos));
    char* stop = nullptr;
    errno = 0;
    const double value = std::strtod(number.c_str(), &stop);
    if (stop == number.c_str()) return fallback;
    return value;
}

bool jsonBool(std::string_view text, std::string_view key, bool fallback) {
    std::size_t pos = afterKeyColon(text, key);
    if (pos == npos) return fallback;
    pos = skipSpace(text, pos);
    const std::string_view rest = text.substr(pos);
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
    for (std::size_t i = quote + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') break;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= text.size()) break;
        switch (text[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            default: out += text[i]; break;
        }
    }
    return out;
}

std::vector<std::string> jsonObjects(std::string_view text, std::string_view key) {
    std::vector<std::string> objects;
    const std::size_t afterKey = afterQuotedKey(text, key);
    if (afterKey == npos) return objects;
    const std::size_t bracket = text.find('[', afterKey);
    if (bracket == npos || bracket + 1 >= text.size()) return objects;

    long depth = 0;
    bool inString = false;
    bool escaped = false;
    std::size_t objectStart = npos;
    for (std::size_t i = bracket + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{') {
            if (depth == 0) objectStart = i;
            ++depth;
        } else if (c == '}') {
            if (depth == 1 && objectStart != npos) {
                objects.emplace_back(text.substr(objectStart, i - objectStart + 1));
                objectStart = npos;
            }
            --depth;
        } else if (c == ']' && depth == 0) {
            break;
        }
    }
    return objects;
}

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
        if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) negative = piece[i++] == '-';
        std::int64_t magnitude = 0;
        bool anyDigit = false;
        bool outOfRange = false;
        for (; i < piece.size() && isDigit(piece[i]); ++i) {
            anyDigit = true;
            if (outOfRange) continue;
            magnitude = magnitude * 10 + (piece[i] - '0');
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

std::string readFirstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) return {};
    std::string line;
    if (!std::getline(in, line)) return {};
    std::size_t first = 0;
    while (first < line.size() && isSpace(line[first])) ++first;
    std::size_t last = line.size();
    while (last > first && isSpace(line[last - 1])) --last;
    return line.substr(first, last - first);
}

}  // namespace vn
