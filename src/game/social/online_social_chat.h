// Rules of the online chat: the scope labels and cycling, the hub's newest line and the quick
// emoji buttons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/online_records.h"

namespace vn {

inline constexpr int CHAT_SCOPE_GLOBAL = 0;
inline constexpr int CHAT_SCOPE_CHANNEL = 1;
inline constexpr int CHAT_SCOPE_PARTY = 2;
inline constexpr int CHAT_SCOPE_TRADE = 3;
inline constexpr int CHAT_SCOPE_WHISPER = 4;
inline constexpr std::size_t HUB_CHAT_LINE_CHARS = 66;

// "GLOBAL", "CHANNEL", "PARTY", "TRADE", or "WHISPER " + the recipient ("WHISPER" without one).
std::string chatScopeLabel(int scope, const std::string& whisperName);
// The scope delta steps away, over four scopes, or five when a whisper recipient is set.
int nextChatScope(int scope, int delta, bool hasRecipient);

// The hub's chat line: "[" + the scope's first letter in upper case ("?" when empty) + "] " +
// sender + ": " + message, cut to 66 characters (never inside one).
std::string hubChatLine(const OnlineChatEntry& entry);

// The UTF-8 bytes of quick emoji i (0..4); empty for any other i.
std::string chatEmoji(int index);
// Appends emoji i when the line stays within CHAT_INPUT_MAX bytes; false when it would not fit.
bool appendChatEmoji(std::string& chatInput, int index);

}  // namespace vn
