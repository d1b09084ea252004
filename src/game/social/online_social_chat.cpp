/*
 * Turns scope numbers, chat records and emoji indexes into text, with no state of its own. The
 * results depend on the arguments and fixed tables alone, and lengths are held in bytes or
 * characters as stated at the code.
 */
#include "game/social/online_social_chat.h"

#include <cctype>

#include "core/chat_quick_emoji.h"
#include "game/rules/screens/ui_rules.h"
#include "game/rules/screens/utf8_text.h"

namespace vn {

std::string chatScopeLabel(int scope, const std::string& whisperName) {
    switch (scope) {
        case CHAT_SCOPE_CHANNEL: return "CHANNEL";
        case CHAT_SCOPE_PARTY: return "PARTY";
        case CHAT_SCOPE_TRADE: return "TRADE";
        case CHAT_SCOPE_WHISPER: return whisperName.empty() ? "WHISPER" : "WHISPER " + whisperName;
        default: return "GLOBAL";
    }
}

int nextChatScope(int scope, int delta, bool hasRecipient) {
    const int n = hasRecipient ? 5 : 4;
    // The extra + n lifts a negative remainder: from GLOBAL, delta -1 and four scopes, -1 % 4 is
    // -1, and (-1 + 4) % 4 gives 3, TRADE.
    return ((delta + scope) % n + n) % n;
}

std::string hubChatLine(const OnlineChatEntry& entry) {
    const char tag =
        entry.scope.empty() ? '?' : static_cast<char>(std::toupper(static_cast<unsigned char>(entry.scope[0])));
    const std::string line = std::string("[") + tag + "] " + entry.sender + ": " + entry.message;
    return line.substr(0, utf8PrefixBytes(line, HUB_CHAT_LINE_CHARS));
}

std::string chatEmoji(int index) {
    if (index < 0 || index >= static_cast<int>(CHAT_QUICK_EMOJI.size())) return {};
    return CHAT_QUICK_EMOJI[static_cast<std::size_t>(index)];
}

bool appendChatEmoji(std::string& chatInput, int index) {
    const std::string emoji = chatEmoji(index);
    // An emoji goes in whole or not at all, so no cut byte sequence is left in the line.
    if (emoji.empty() || chatInput.size() + emoji.size() > CHAT_INPUT_MAX) return false;
    chatInput += emoji;
    return true;
}

}  // namespace vn
