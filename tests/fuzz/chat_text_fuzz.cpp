// Feeds arbitrary bytes to the chat wrap and the text clip, as the chat and status lines get them
// from the service. Besides any crash or sanitizer report, a finding is a wrapped line of no or
// more than 47 characters, a byte lost or moved by the wrap (only one space may go, at a break),
// or a clip that is not the text itself or a whole-character prefix of it followed by "..".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/screens/utf8_text.h"

namespace {

std::string withoutSpaces(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c != ' ') out.push_back(c);
    }
    return out;
}

void checkWrap(std::string_view text) {
    const std::vector<std::string> lines = vn::wrapChatText(text);
    std::string joined;
    for (const std::string& line : lines) {
        if (line.empty() || vn::utf8CharCount(line) > vn::CHAT_LINE_CHARS) std::abort();
        joined += line;
    }
    // At most one space goes at each break; every other byte stays, in order.
    if (joined.size() > text.size() || joined.size() + lines.size() < text.size()) std::abort();
    if (withoutSpaces(joined) != withoutSpaces(text)) std::abort();
}

void checkClip(std::string_view text, std::size_t max) {
    const std::string clipped = vn::clipText(text, max);
    const std::size_t chars = vn::utf8CharCount(text);
    if (chars <= max) {
        if (clipped != text) std::abort();
        return;
    }
    const std::size_t keep = max > 2 ? max - 2 : max;
    if (clipped.size() < 2 || clipped.compare(clipped.size() - 2, 2, "..") != 0) std::abort();
    const std::string_view prefix = std::string_view(clipped).substr(0, clipped.size() - 2);
    if (text.substr(0, prefix.size()) != prefix) std::abort();
    if (vn::utf8CharCount(prefix) != keep) std::abort();
    // A cut at a character boundary leaves both halves with the characters of the whole.
    if (vn::utf8CharCount(prefix) + vn::utf8CharCount(text.substr(prefix.size())) != chars) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    checkWrap(all);
    if (size > 0) checkClip(all.substr(1), data[0] % 80);
    return 0;
}
