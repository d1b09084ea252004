// Text cut by characters rather than bytes: the chat wrap and the clip of service text. Service
// text may be cut short or not be UTF-8 at all, so every step stays inside the text and keeps
// every byte it is given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vn {

inline constexpr std::size_t CHAT_LINE_CHARS = 47;
// A space earlier than this in a line is part of its "[S] name: " prefix, not a place to break.
inline constexpr std::size_t CHAT_BREAK_MIN_BYTE = 13;

// Bytes of the character starting at pos: the length its lead byte announces (below 0x80 one,
// 110xxxxx two, 1110xxxx three, any other four), ended early by the end of the text or by a
// byte that cannot continue a sequence. 0 only when pos is at or past the end.
std::size_t utf8CharBytes(std::string_view text, std::size_t pos);
// Characters in text, stepped as above.
std::size_t utf8CharCount(std::string_view text);
// The bytes of the first count characters of text (all of it when it has fewer).
std::size_t utf8PrefixBytes(std::string_view text, std::size_t count);
// The first count characters of text, cut between characters.
std::string utf8Prefix(std::string_view text, std::size_t count);

// The text itself when it has at most max characters; else its first max - 2 characters and
// "..", or for max 2 or less its first max characters and "..".
std::string clipText(std::string_view text, std::size_t max);

// Service text in the interface's capitals: ASCII letters raised, every other byte kept as it is.
std::string upperCaseText(std::string_view text);

// Breaks text into lines of at most 47 characters: at the last space of a full line when it lies
// at byte 13 or later (the space dropped), else hard after the 47th character.
std::vector<std::string> wrapChatText(std::string_view text);

}  // namespace vn
