/*
 * Validates JSON text in place, without building a tree. jsonWellFormed walks the whole text once
 * as a state machine, while the field checks find one key through jsonValueStart and test the
 * value there against its declared kind and range. Both rest on the same skip functions, which
 * take a start position and return the position after the token, or npos when it is broken. The
 * field checks look at single values and leave the structure around them to jsonWellFormed.
 */
#include "online/answer_checks.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "online/json_reader.h"

namespace vn {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not valid (overlong forms,
// surrogates and code points above U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    // Bytes are compared as unsigned, since a plain char may be signed and would make lead bytes
    // negative.
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // The range allowed for the second byte; some lead bytes narrow it below. Later bytes need
    // only be continuation bytes.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only encode ASCII in two bytes, an overlong form.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After E0 a lower second byte would encode a code point below U+0800, which fits two
        // bytes. After ED a higher one would reach the surrogates from U+D800 on.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // The same for four bytes: F0 needs 90 or more to reach U+10000, and F4 at most 8F to stay
        // within U+10FFFF.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below, which index up to i + length - 1.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (!isContinuation(byte(i + k))) return 0;
    }
    return length;
}

// From the opening quote at text[i]: the position after the closing quote, or npos when the
// string is unterminated or holds a control character, a bad escape or invalid UTF-8.
std::size_t skipString(std::string_view text, std::size_t i) {
    ++i;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"') return i + 1;
        if (c < 0x20) return npos;
        if (c == '\\') {
            if (i + 1 >= text.size()) return npos;
            const char escaped = text[i + 1];
            if (escaped == 'u') {
                // The escape takes six bytes, backslash, u and four hex digits, so all of them
                // must lie inside the text before they are read.
                if (i + 6 > text.size()) return npos;
                for (std::size_t k = 2; k < 6; ++k) {
                    if (!isHex(text[i + k])) return npos;
                }
                i += 6;
                continue;
            }
            if (std::string_view("\"\\/bfnrt").find(escaped) == npos) return npos;
            i += 2;
            continue;
        }
        if (c < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0) return npos;
        i += length;
    }
    return npos;
}

// A number in JSON's grammar from text[i]: the position after it, or npos.
std::size_t skipNumber(std::string_view text, std::size_t i) {
    const std::size_t n = text.size();
    if (i < n && text[i] == '-') ++i;
    if (i >= n || !isDigit(text[i])) return npos;
    // A leading zero stands alone. For "012" the position after the 0 is returned, and
    // jsonWellFormed then fails on the 1, where it wants a comma or an end.
    if (text[i] == '0') {
        ++i;
    } else {
        while (i < n && isDigit(text[i])) ++i;
    }
    if (i < n && text[i] == '.') {
        ++i;
        // At least one digit must follow the point, so "1." fails; the exponent below has the same
        // rule, so "1e" and "1e+" fail.
        if (i >= n || !isDigit(text[i])) return npos;
        while (i < n && isDigit(text[i])) ++i;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (i >= n || !isDigit(text[i])) return npos;
        while (i < n && isDigit(text[i])) ++i;
    }
    return i;
}

// Needs i inside the text. An array or object is no scalar and gives npos.
std::size_t skipScalar(std::string_view text, std::size_t i) {
    const char c = text[i];
    if (c == '"') return skipString(text, i);
    if (c == '-' || isDigit(c)) return skipNumber(text, i);
    for (const std::string_view word : {std::string_view("true"), std::string_view("false"), std::string_view("null")}) {
        // Only the word itself is matched; what follows it, as in "truex", is for the caller to
        // refuse.
        if (text.substr(i, word.size()) == word) return i + word.size();
    }
    return npos;
}

// The integer written at text[start..end), when it is one and fits 64 bits.
bool readInteger(std::string_view number, std::int64_t& value) {
    // Expects a non-empty number that skipNumber accepted, so only digits are left after the sign
    // once these are ruled out. "1.0" and "1e3" are refused although their values are whole.
    if (number.find_first_of(".eE") != npos) return false;
    const bool negative = number.front() == '-';
    std::uint64_t magnitude = 0;
    for (std::size_t i = negative ? 1 : 0; i < number.size(); ++i) {
        const auto digit = static_cast<std::uint64_t>(number[i] - '0');
        // Tested before multiplying, as the product could wrap unnoticed. With magnitude
        // 1844674407370955161 a next digit 5 gives exactly the 64-bit maximum and passes; a 6
        // lowers the quotient by one and fails.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!negative) {
        if (magnitude > limit) return false;
        value = static_cast<std::int64_t>(magnitude);
        return true;
    }
    if (magnitude > limit + 1) return false;
    // The minimum's magnitude is one more than the signed maximum, so it can't be cast and then
    // negated like the others.
    value = magnitude == limit + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
    return true;
}

// True when the array opening at text[open] holds at most max elements.
bool listLengthAtMost(std::string_view text, std::size_t open, std::int64_t max) {
    // Counts the first element when something other than a blank or the end appears at depth 1,
    // and each further one by its comma at that depth. For [1,[2,3],4] with max 2 the inner comma
    // lies at depth 2 and is ignored; the second outer comma makes 3 and fails.
    std::int64_t elements = 0;
    long depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Strings leave the loop body early, so a string as first element has to be counted
            // here.
            if (depth == 1 && elements == 0) elements = 1;
            // Jumping over the string keeps brackets and commas inside it from being counted. The
            // step back below makes up for the loop's own increment.
            i = skipString(text, i);
            if (i == npos) return false;
            --i;
            continue;
        }
        if (depth == 1 && elements == 0 && !isBlank(c) && c != ']') elements = 1;
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') {
            if (--depth == 0) return true;
        }
        if (c == ',' && depth == 1 && ++elements > max) return false;
    }
    return elements <= max;
}

// Needs start inside the text, as jsonValueStart gives it. An array or object makes end npos,
// which every kind but List refuses; List does not look at end.
bool fieldValid(std::string_view text, std::size_t start, const AnswerField& field) {
    const std::size_t end = skipScalar(text, start);
    switch (field.kind) {
        case AnswerFieldKind::Integer: {
            if (end == npos || (text[start] != '-' && !isDigit(text[start]))) return false;
            std::int64_t value = 0;
            if (!readInteger(text.substr(start, end - start), value)) return false;
            return value >= field.min && value <= field.max;
        }
        case AnswerFieldKind::UnsignedBits: {
            // A leading minus wraps modulo 2^64 when read, so it is allowed.
            const std::size_t first = text[start] == '-' ? start + 1 : start;
            // For this kind min and max are not consulted; the only limit is 64 bits. The first
            // digit may be preceded by one minus, and a string or word fails here.
            if (end == npos || first >= end || !isDigit(text[first])) return false;
            const std::string_view digits = text.substr(first, end - first);
            if (digits.find_first_of(".eE") != npos) return false;
            std::uint64_t value = 0;
            for (const char c : digits) {
                const auto digit = static_cast<std::uint64_t>(c - '0');
                if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
                value = value * 10 + digit;
            }
            return true;
        }
        case AnswerFieldKind::String:
        case AnswerFieldKind::Token: {
            if (end == npos || text[start] != '"') return false;
            const std::string_view raw = text.substr(start + 1, end - start - 2);
            const auto length = static_cast<std::int64_t>(raw.size());
            if (length < field.min || length > field.max) return false;
            if (field.kind == AnswerFieldKind::String) return true;
            for (const char c : raw) {
                // Bytes above ASCII fail whether char is signed (they are negative) or not (they
                // exceed '~'). With backslashes refused too, the raw bytes are the token itself
                // and need no unescaping.
                if (c <= ' ' || c > '~' || c == '\\') return false;
            }
            return true;
        }
        case AnswerFieldKind::Bool:
            return end != npos && (text.substr(start, 4) == "true" || text.substr(start, 5) == "false");
        case AnswerFieldKind::Number: {
            if (end == npos || (text[start] != '-' && !isDigit(text[start]))) return false;
            // strtod needs a terminated string, hence the copy. A value too big for a double
            // becomes infinity and fails the upper bound.
            const double value = std::strtod(std::string(text.substr(start, end - start)).c_str(), nullptr);
            return value >= static_cast<double>(field.min) && value <= static_cast<double>(field.max);
        }
        // null stands for an empty list.
        case AnswerFieldKind::List:
            return text.substr(start, 4) == "null" || (text[start] == '[' && listLengthAtMost(text, start, field.max));
    }
    return false;
}

}  // namespace

bool jsonWellFormed(std::string_view text, int maxDepth) {
    // The two OrEnd states for a key or value hold only right after an opening bracket. So "[]"
    // and "{}" pass, while "[1,]" fails: after a comma a value must follow.
    enum class Want { Value, ValueOrEnd, Key, KeyOrEnd, Colon, CommaOrEnd };
    std::vector<char> open;  // the closing bracket of each container entered
    // Kept in a loop with its own stack instead of recursion, so nested input can't use up the
    // call stack.
    Want want = Want::Value;
    bool done = false;
    std::size_t i = 0;
    // The document is complete when a value ends with no container open; otherwise a comma or the
    // closing bracket has to follow.
    const auto valueEnded = [&] {
        if (open.empty()) done = true;
        else want = Want::CommaOrEnd;
    };
    // A closed container is itself a value that has ended, in the container around it or as the
    // whole document.
    const auto close = [&](char c) {
        if (open.empty() || open.back() != c) return false;
        open.pop_back();
        ++i;
        valueEnded();
        return true;
    };
    for (;;) {
        while (i < text.size() && isBlank(text[i])) ++i;
        // Text that runs out early, or is empty or blank, leaves done false and fails.
        if (i >= text.size()) return done;
        if (done) return false;  // something after the document
        const char c = text[i];
        switch (want) {
            case Want::KeyOrEnd:
                if (c == '}') {
                    if (!close('}')) return false;
                    continue;
                }
                [[fallthrough]];
            case Want::Key:
                if (c != '"') return false;
                i = skipString(text, i);
                if (i == npos) return false;
                want = Want::Colon;
                continue;
            case Want::Colon:
                if (c != ':') return false;
                ++i;
                want = Want::Value;
                continue;
            case Want::ValueOrEnd:
                if (c == ']') {
                    if (!close(']')) return false;
                    continue;
                }
                [[fallthrough]];
            case Want::Value:
                if (c == '{' || c == '[') {
                    // Checked before the bracket is entered: with maxDepth 2, "[[1]]" passes and
                    // "[[[1]]]" fails at its third bracket.
                    if (static_cast<int>(open.size()) >= maxDepth) return false;
                    open.push_back(c == '{' ? '}' : ']');
                    want = c == '{' ? Want::KeyOrEnd : Want::ValueOrEnd;
                    ++i;
                    continue;
                }
                i = skipScalar(text, i);
                if (i == npos) return false;
                valueEnded();
                continue;
            case Want::CommaOrEnd:
                if (c == ',') {
                    // open can't be empty here, because valueEnded asks for a comma only while a
                    // container is open.
                    want = open.back() == '}' ? Want::Key : Want::Value;
                    ++i;
                    continue;
                }
                // Anything but the expected closing bracket fails here, such as the brace in
                // "[1}".
                if (!close(c)) return false;
                continue;
        }
    }
}

bool answerFieldValid(std::string_view text, const AnswerField& field) {
    const std::size_t start = jsonValueStart(text, field.key);
    // A key with no colon or nothing after it counts as missing too.
    if (start == npos) return !field.required;
    return fieldValid(text, start, field);
}

// Stops at the first field that fails; an empty list of fields passes.
bool answerFieldsValid(std::string_view text, std::span<const AnswerField> fields) {
    for (const AnswerField& field : fields) {
        if (!answerFieldValid(text, field)) return false;
    }
    return true;
}

}  // namespace vn
