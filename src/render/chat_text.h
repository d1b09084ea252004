// Chat lines as the interface font can show them: runs of the characters the font draws, six
// emoji recognised by their exact UTF-8 bytes, and "?" for every other character. The tokenizer
// is pure and total: invalid or truncated sequences are consumed (never past the end) and shown
// as one "?".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vn {

// The emoji a chat line shows as icons (one more than the quick buttons send).
inline constexpr int CHAT_TEXT_EMOJI_COUNT = 6;

// One step of a chat line: Text is one character for the text run, its bytes as they stand (an
// ASCII control byte included, which the run shows as "?").
struct ChatToken {
    enum class Kind : std::uint8_t { Text, Emoji, Unknown };
    Kind kind = Kind::Text;
    std::size_t length = 1;  // bytes consumed
    int emoji = -1;          // 0..5 for an emoji
};

// What the text run takes for a token at byte i: its bytes for Text, "?" otherwise.
std::string_view chatTokenRunText(std::string_view text, std::size_t i, const ChatToken& token);

// The token starting at byte i (i below the text's size).
ChatToken nextChatToken(std::string_view text, std::size_t i);

// Side of an emoji icon for a text scale as passed (not clamped): 11 x scale / 0.62, at least 8.
float chatEmojiSize(float scale);

}  // namespace vn
