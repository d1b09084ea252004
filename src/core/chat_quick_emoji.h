// The chat panel's quick emoji, left to right: what each button shows and what a press on it
// appends to the message, as the UTF-8 bytes the chat line carries. The safe room's panel and a
// mission's both draw and take them from here, and a chat line shows emoji k as icon k.
#pragma once

#include <array>

namespace vn {

inline constexpr std::array<const char*, 5> CHAT_QUICK_EMOJI{
    "\xF0\x9F\x98\x80",  // grinning face
    "\xF0\x9F\x91\x8D",  // thumbs up
    "\xE2\x9D\xA4",      // heavy heart, without a variation selector
    "\xF0\x9F\x94\xA5",  // fire
    "\xF0\x9F\x8E\x89",  // party popper
};

}  // namespace vn
