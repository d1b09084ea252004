// Chat scopes, the hub's chat line and the in-world chat panel's areas and emoji buttons.
#include <gtest/gtest.h>

#include <string>

#include "game/rules/online_social_chat.h"
#include "game/rules/utf8_text.h"

namespace vn {
namespace {

TEST(OnlineSocialChat, CyclingSkipsWhisperWithoutARecipient) {
    struct Case {
        int scope, delta;
        bool recipient;
        int expected;
    };
    const Case cases[] = {
        {0, -1, true, 4},  {0, -1, false, 3}, {3, +1, false, 0}, {3, +1, true, 4},
        {4, +1, true, 0},  {2, +7, false, 1}, {1, -6, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nextChatScope(c.scope, c.delta, c.recipient), c.expected)
            << c.scope << " " << c.delta << " " << c.recipient;
    }
}

TEST(OnlineSocialChat, ScopeLabels) {
    EXPECT_EQ(chatScopeLabel(0, "WREN"), "GLOBAL");
    EXPECT_EQ(chatScopeLabel(1, ""), "CHANNEL");
    EXPECT_EQ(chatScopeLabel(2, ""), "PARTY");
    EXPECT_EQ(chatScopeLabel(3, ""), "TRADE");
    EXPECT_EQ(chatScopeLabel(4, "WREN"), "WHISPER WREN");
    EXPECT_EQ(chatScopeLabel(4, ""), "WHISPER");
    EXPECT_EQ(chatScopeLabel(9, ""), "GLOBAL");
}

TEST(OnlineSocialChat, HubLineTagsTheScopeAndCutsAtACharacterBoundary) {
    EXPECT_EQ(hubChatLine({1, "channel", "WREN", "hi", 3}), "[C] WREN: hi");
    EXPECT_EQ(hubChatLine({1, "", "WREN", "hi", 3}), "[?] WREN: hi");

    // "[G] A: " is 7 characters; 60 two-byte letters follow: the line is cut after 66 characters,
    // i.e. after 59 of them, never between the two bytes of one.
    std::string message;
    for (int i = 0; i < 60; ++i) message += "\xC3\xA9";  // e with acute
    const std::string line = hubChatLine({1, "global", "A", message, 0});
    EXPECT_EQ(utf8CharCount(line), HUB_CHAT_LINE_CHARS);
    EXPECT_EQ(line.size(), 7u + 59u * 2u);
    EXPECT_EQ(line.substr(line.size() - 2), "\xC3\xA9");
}

TEST(OnlineSocialChat, EmojiButtonsKeepTheLineWithin220Bytes) {
    std::string input(217, 'a');
    std::string four = input;
    EXPECT_FALSE(appendChatEmoji(four, 0));  // 217 + 4 = 221
    EXPECT_EQ(four.size(), 217u);
    EXPECT_TRUE(appendChatEmoji(input, 2));  // the heart is three bytes: exactly 220
    EXPECT_EQ(input.size(), 220u);
    EXPECT_EQ(input.substr(217), "\xE2\x9D\xA4");
    EXPECT_FALSE(appendChatEmoji(input, 2));

    std::string empty;
    ASSERT_TRUE(appendChatEmoji(empty, 0));
    ASSERT_TRUE(appendChatEmoji(empty, 1));
    ASSERT_TRUE(appendChatEmoji(empty, 3));
    ASSERT_TRUE(appendChatEmoji(empty, 4));
    EXPECT_EQ(empty, "\xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xF0\x9F\x94\xA5\xF0\x9F\x8E\x89");
}

TEST(OnlineSocialChat, PanelAreasInTheSafeRoomAndInAMission) {
    struct Case {
        float x, y;
        bool mission, folded;
        ChatPanelArea area;
        int emoji;
    };
    const Case cases[] = {
        {16, 220, false, false, ChatPanelArea::cycleScope, -1},
        {94, 236, false, false, ChatPanelArea::cycleScope, -1},
        {258, 228, false, false, ChatPanelArea::fold, -1},
        {16, 322, false, false, ChatPanelArea::openEntry, -1},
        {218, 340, false, false, ChatPanelArea::openEntry, -1},
        {221, 330, false, false, ChatPanelArea::inside, -1},  // the gap before the first emoji
        {224, 330, false, false, ChatPanelArea::emoji, 0},
        {245, 330, false, false, ChatPanelArea::emoji, 1},
        {246, 330, false, false, ChatPanelArea::emoji, 2},
        {278, 330, false, false, ChatPanelArea::emoji, 4},
        {150, 300, false, false, ChatPanelArea::inside, -1},
        {287, 300, false, false, ChatPanelArea::outside, -1},
        {150, 215, false, false, ChatPanelArea::outside, -1},
        {16, 154, true, false, ChatPanelArea::cycleScope, -1},
        {16, 256, true, false, ChatPanelArea::openEntry, -1},
        {16, 322, true, false, ChatPanelArea::outside, -1},  // below the mission panel
        {16, 220, false, true, ChatPanelArea::outside, -1},  // folded: the header is gone
        {100, 250, true, true, ChatPanelArea::unfold, -1},
    };
    for (const Case& c : cases) {
        const ChatPanelHit hit = chatPanelHitAt(c.x, c.y, c.mission, c.folded);
        EXPECT_EQ(hit.area, c.area) << c.x << "," << c.y << " mission " << c.mission << " folded " << c.folded;
        if (c.area == ChatPanelArea::emoji) EXPECT_EQ(hit.emoji, c.emoji) << c.x;
    }
}

// The folded bar is drawn (10, 326, 276, 22) in the safe room and (10, 240, 276, 22) in a mission,
// and lights under the pointer over all of it: x 10..286. A press anywhere it lights unfolds the
// panel, out to its right end, where no emoji button is drawn while the panel is folded.
TEST(OnlineSocialChat, FoldedBarTakesPressesAcrossItsWholeDrawnWidth) {
    struct Case {
        float x, y;
        bool mission, unfolds;
    };
    const Case cases[] = {
        {10, 326, false, true},   {286, 326, false, true}, {10, 348, false, true},  {286, 348, false, true},
        {225, 337, false, true},  {255, 337, false, true}, {285, 330, false, true},  // right of x 224
        {9, 337, false, false},   {287, 337, false, false}, {150, 325, false, false}, {150, 349, false, false},
        {10, 240, true, true},    {286, 240, true, true},  {10, 262, true, true},   {286, 262, true, true},
        {255, 251, true, true},   {287, 251, true, false}, {150, 239, true, false}, {150, 263, true, false},
    };
    for (const Case& c : cases) {
        const ChatPanelHit hit = chatPanelHitAt(c.x, c.y, c.mission, true);
        EXPECT_EQ(hit.area, c.unfolds ? ChatPanelArea::unfold : ChatPanelArea::outside)
            << c.x << "," << c.y << " mission " << c.mission;
    }
}

}  // namespace
}  // namespace vn
