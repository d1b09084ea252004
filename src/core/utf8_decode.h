// Reading UTF-8 text one character at a time, for the text drawing and the text fields. Text from
// the service or a paste may be cut short or not be UTF-8 at all: a step never leaves the text,
// and a sequence that is not a well-formed character is one invalid step.
#pragma once

#include <cstddef>
#include <string_view>

namespace vn {

struct Utf8Char {
    char32_t code = 0;      // the character, when valid
    std::size_t bytes = 0;  // the step: 0 only at or past the end
    bool valid = false;
};

// The character starting at pos. A well-formed sequence (shortest form, no surrogate, at most
// U+10FFFF) is valid with its own length; anything else is invalid and takes its lead byte and the
// continuation bytes after it, at most four bytes in all.
constexpr Utf8Char decodeUtf8(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return {};
    const auto byteAt = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    const unsigned char lead = byteAt(pos);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t wanted = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        wanted = 2, code = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        wanted = 3, code = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        wanted = 4, code = lead & 0x07u, smallest = 0x10000;
    }
    std::size_t n = 1;
    while (n < 4 && pos + n < text.size() && continuation(byteAt(pos + n)) && (wanted == 0 || n < wanted)) {
        code = (code << 6) | (byteAt(pos + n) & 0x3Fu);
        ++n;
    }
    const bool valid = wanted != 0 && n == wanted && code >= smallest && code <= 0x10FFFF &&
                       !(code >= 0xD800 && code <= 0xDFFF);
    return {valid ? code : 0, n, valid};
}

// Appends the UTF-8 bytes of a character (at most U+10FFFF).
template <typename Text>
constexpr void appendUtf8(Text& out, char32_t code) {
    const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

}  // namespace vn
