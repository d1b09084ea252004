/*
 * Walks text one character at a time, so that counting, cutting and wrapping do not split a
 * character. utf8CharBytes sizes one character from its lead byte and the bytes after it; the
 * count, the prefix and the chat wrap step forward by that size, and clipText is built on the
 * count and the prefix. The size is at least 1 anywhere inside the text, so the loops that step by
 * it always end, even on malformed bytes.
 */
#include "game/rules/screens/utf8_text.h"

namespace vn {

namespace {

bool continuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t announcedBytes(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    return 4;
}

}  // namespace

std::size_t utf8CharBytes(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const std::size_t wanted = announcedBytes(static_cast<unsigned char>(text[pos]));
    std::size_t n = 1;
    while (n < wanted && pos + n < text.size() && continuationByte(static_cast<unsigned char>(text[pos + n]))) ++n;
    return n;
}

std::size_t utf8CharCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += utf8CharBytes(text, pos)) ++count;
    return count;
}

std::size_t utf8PrefixBytes(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < text.size(); ++i) pos += utf8CharBytes(text, pos);
    return pos;
}

std::string utf8Prefix(std::string_view text, std::size_t count) {
    return std::string(text.substr(0, utf8PrefixBytes(text, count)));
}

std::string clipText(std::string_view text, std::size_t max) {
    if (utf8CharCount(text) <= max) return std::string(text);
    // Twelve characters with max 10 keep 8 and come out 10 long with the dots; with max 2 nothing
    // is taken off, so the result is 4 long.
    const std::size_t keep = max > 2 ? max - 2 : max;
    return std::string(text.substr(0, utf8PrefixBytes(text, keep))) + "..";
}

std::string upperCaseText(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::vector<std::string> wrapChatText(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t count = 0;
    std::size_t space = std::string::npos;  // byte position in line of its last single-byte space
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t bytes = utf8CharBytes(text, pos);
        if (bytes == 1 && text[pos] == ' ') space = line.size();
        line.append(text.substr(pos, bytes));
        pos += bytes;
        if (++count < CHAT_LINE_CHARS) continue;
        if (space != std::string::npos && space >= CHAT_BREAK_MIN_BYTE) {
            lines.push_back(line.substr(0, space));
            line.erase(0, space + 1);
            // The break was at the last space, so the rest holds none and forgetting the position
            // below loses nothing. Its characters already count toward the next line.
            count = utf8CharCount(line);
        } else {
            lines.push_back(std::move(line));
            line.clear();
            count = 0;
        }
        space = std::string::npos;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace vn
