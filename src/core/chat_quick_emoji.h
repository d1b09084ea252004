// The chat panel's quick emoji, left to right: what each button shows and what a press on it
// appends to the message, as the UTF-8 bytes the chat line carries. The safe room's panel and a
// mission's both draw and take them from here, and a chat line shows emoji k as icon k.
#pragma once

#include <array>
#include <string_view>

namespace vn {

inline constexpr std::array<const char*, 5> CHAT_QUICK_EMOJI{
    "\xF0\x9F\x98\x80",  // grinning face
    "\xF0\x9F\x91\x8D",  // thumbs up
    "\xE2\x9D\xA4",      // heavy heart, without a variation selector
    "\xF0\x9F\x94\xA5",  // fire
    "\xF0\x9F\x8E\x89",  // party popper
};

// Every emoji a chat line shows as an icon, icon k being entry k: the quick ones, then tears of
// joy, which has no button and comes only in typed or received lines. No entry's bytes begin
// another's.
inline constexpr std::array<std::string_view, CHAT_QUICK_EMOJI.size() + 1> CHAT_SHOWN_EMOJI{
    CHAT_QUICK_EMOJI[0], CHAT_QUICK_EMOJI[1], CHAT_QUICK_EMOJI[2], CHAT_QUICK_EMOJI[3], CHAT_QUICK_EMOJI[4],
    "\xF0\x9F\x98\x82",  // face with tears of joy
};

}  // namespace vn
