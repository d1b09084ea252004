/*
 * Text and pointer rules of the chat panel: scope labels and cycling, the one-line form of a
 * message, quick emoji, and what a press on the panel means. The mission and the safe room share
 * one hit test and the same horizontal extents, and differ only in their table of rows.
 */
#include "game/rules/online_social_chat.h"

#include <cctype>

#include "game/rules/utf8_text.h"

namespace vn {

namespace {

bool within(float v, float lo, float hi) { return v >= lo && v <= hi; }

// Vertical layout of the chat panel; the mission's lies 66 pixels above the safe room's.
struct ChatPanelRows {
    float top, bottom, headerTop, headerBottom, entryTop, entryBottom, barTop, barBottom;
};
// The folded bar does not follow the 66 pixel shift: it starts at 240 here and at 326 in the safe
// room.
constexpr ChatPanelRows MISSION_CHAT_ROWS{150, 282, 154, 170, 256, 274, 240, 262};
constexpr ChatPanelRows SAFE_ROOM_CHAT_ROWS{216, 348, 220, 236, 322, 340, 326, 348};
constexpr float CHAT_PANEL_LEFT = 10;
constexpr float CHAT_PANEL_RIGHT = 286;
constexpr float CHAT_BAR_RIGHT = 224;
constexpr float CHAT_EMOJI_LEFT = 224;
constexpr float CHAT_EMOJI_STEP = 11;

}  // namespace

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
    // The second modulo brings negative steps back into range: from 0 with delta -1 and 4 scopes,
    // -1 becomes 3. A whisper scope of 4 with no recipient left wraps to 0 even when delta is 0.
    return ((delta + scope) % n + n) % n;
}

std::string hubChatLine(const OnlineChatEntry& entry) {
    // toupper is undefined for negative values, hence the cast to unsigned char first. An empty
    // scope shows as [?].
    const char tag =
        entry.scope.empty() ? '?' : static_cast<char>(std::toupper(static_cast<unsigned char>(entry.scope[0])));
    const std::string line = std::string("[") + tag + "] " + entry.sender + ": " + entry.message;
    // The limit covers the tag and sender too, so a long name leaves less room for the message.
    return line.substr(0, utf8PrefixBytes(line, HUB_CHAT_LINE_CHARS));
}

std::string chatEmoji(int index) {
    switch (index) {
        case 0: return "\xF0\x9F\x98\x80";  // grinning face
        case 1: return "\xF0\x9F\x91\x8D";  // thumbs up
        case 2: return "\xE2\x9D\xA4";      // heavy heart, no variation selector
        case 3: return "\xF0\x9F\x94\xA5";  // fire
        case 4: return "\xF0\x9F\x8E\x89";  // party popper
        default: return {};
    }
}

bool appendChatEmoji(std::string& chatInput, int index) {
    const std::string emoji = chatEmoji(index);
    // An emoji goes in whole or not at all, since a partial one would leave broken UTF-8. The
    // limit counts bytes: the heart takes 3, the others 4.
    if (emoji.empty() || chatInput.size() + emoji.size() > CHAT_INPUT_MAX_BYTES) return false;
    chatInput += emoji;
    return true;
}

ChatPanelHit chatPanelHitAt(float x, float y, bool inMission, bool folded) {
    const ChatPanelRows& r = inMission ? MISSION_CHAT_ROWS : SAFE_ROOM_CHAT_ROWS;
    // Settled first because the folded bar overlaps the entry row of the open panel.
    if (folded) {
        if (within(x, CHAT_PANEL_LEFT, CHAT_BAR_RIGHT) && within(y, r.barTop, r.barBottom)) {
            return {ChatPanelArea::unfold};
        }
        return {};
    }
    if (!within(x, CHAT_PANEL_LEFT, CHAT_PANEL_RIGHT) || !within(y, r.top, r.bottom)) return {};
    if (within(y, r.headerTop, r.headerBottom)) {
        if (within(x, 16, 94)) return {ChatPanelArea::cycleScope};
        if (within(x, 258, 278)) return {ChatPanelArea::fold};
    }
    if (within(y, r.entryTop, r.entryBottom)) {
        if (within(x, 16, 218)) return {ChatPanelArea::openEntry};
        if (within(x, CHAT_EMOJI_LEFT, CHAT_EMOJI_LEFT + CHAT_EMOJI_STEP * CHAT_QUICK_EMOJI_COUNT - 1)) {
            // Each button is 11 wide: x = 240 gives 16 / 11, so index 1. The cap holds the index
            // to the last button.
            const int i = static_cast<int>((x - CHAT_EMOJI_LEFT) / CHAT_EMOJI_STEP);
            return {ChatPanelArea::emoji, i < CHAT_QUICK_EMOJI_COUNT ? i : CHAT_QUICK_EMOJI_COUNT - 1};
        }
    }
    // A press between the controls still belongs to the panel, unlike the empty hit returned
    // outside it.
    return {ChatPanelArea::inside};
}

}  // namespace vn
