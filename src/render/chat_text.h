// Chat lines as the interface font can show them: printable ASCII runs, six emoji recognised by
// their exact UTF-8 bytes, and "?" for every other character. The tokenizer is pure and total:
// invalid or truncated sequences are consumed (never past the end) and shown as one "?".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vn {

// The emoji a chat line shows as icons (one more than the quick buttons send).
inline constexpr int CHAT_TEXT_EMOJI_COUNT = 6;

// One step of a chat line.
struct ChatToken {
    enum class Kind : std::uint8_t { Ascii, Emoji, Unknown };
    Kind kind = Kind::Ascii;
    std::size_t length = 1;  // bytes consumed
    int emoji = -1;          // 0..5 for an emoji
    char ascii = '?';        // the byte for Ascii (control bytes included), "?" otherwise
};

// The token starting at byte i (i below the text's size).
ChatToken nextChatToken(std::string_view text, std::size_t i);

// Side of an emoji icon for a text scale as passed (not clamped): 11 x scale / 0.62, at least 8.
float chatEmojiSize(float scale);

}  // namespace vn
