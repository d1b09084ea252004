// Chat scopes, the hub's chat line and the quick emoji.
#include <gtest/gtest.h>

#include <string>

#include "game/social/online_social_chat.h"
#include "game/rules/screens/utf8_text.h"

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

}  // namespace
}  // namespace vn
