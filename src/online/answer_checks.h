// Checks that an answer of the service is what it claims to be before anything of it is kept:
// one complete, well-formed JSON document, and fields of the declared kinds within their ranges.
// A truncated body, NaN, invalid UTF-8, runaway nesting, a number too big for its field or a
// string where a number belongs then fails the request instead of being read as defaults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

namespace vn {

// Deeper nesting than any answer of the service has; more is taken as a broken answer.
inline constexpr int ANSWER_MAX_DEPTH = 32;

// True when text is exactly one JSON value (white space around it allowed): strings closed,
// escapes and UTF-8 valid, numbers in JSON's grammar (no NaN, Infinity or leading "+"),
// containers closed and nested at most maxDepth deep.
bool jsonWellFormed(std::string_view text, int maxDepth = ANSWER_MAX_DEPTH);

enum class AnswerFieldKind {
    Integer,      // a JSON integer (no fraction or exponent) within min..max
    UnsignedBits, // a JSON integer of at most 64 bits, a minus wrapping (equipment seeds)
    String,       // a JSON string whose raw length in bytes is within min..max
    Token,        // like String, and only printable ASCII without blanks (it goes into headers)
    Bool,         // true or false
    Number,       // any JSON number within min..max
    List,         // a JSON array of at most max elements, or null
};

struct AnswerField {
    std::string_view key;
    AnswerFieldKind kind = AnswerFieldKind::Integer;
    std::int64_t min = 0;
    std::int64_t max = std::numeric_limits<std::int64_t>::max();
    bool required = false;
};

inline constexpr std::int64_t I32_MAX = std::numeric_limits<std::int32_t>::max();
// More elements than any list of the service holds (items, mailbox, members, invites).
inline constexpr std::int64_t ANSWER_LIST_MAX = 2000;

// True when the field found in text (located as the scanning reader finds it: the first
// occurrence of its quoted key) has its kind and range, or is missing and not required.
bool answerFieldValid(std::string_view text, const AnswerField& field);
// answerFieldValid for every field of the list.
bool answerFieldsValid(std::string_view text, std::span<const AnswerField> fields);

}  // namespace vn
