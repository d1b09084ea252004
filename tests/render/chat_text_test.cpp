// Chat lines: which byte sequences become emoji, which become one "?", and where the text runs
// and icons of a line land on the canvas.
#include <gtest/gtest.h>

#include <string>

#include "render/chat_text.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::RecordingRenderer;

// The line as it will show: the font's characters as they are, "?" for unknown sequences, "{n}"
// for emoji n.
std::string shown(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const ChatToken t = nextChatToken(text, i);
        // The loop moves on by length alone, so a token has to take at least one byte, and it may
        // not reach past the end of the text.
        EXPECT_GE(t.length, 1u);
        EXPECT_LE(i + t.length, text.size());
        if (t.kind == ChatToken::Kind::Emoji) {
            out += "{" + std::to_string(t.emoji) + "}";
        } else {
            // Both ordinary characters and unknown sequences come through here; the second kind
            // yields "?". The call needs the token's own start, so it stands before i is advanced.
            out += chatTokenRunText(text, i, t);
        }
        i += t.length;
    }
    return out;
}

TEST(ChatTokens, EmojiInvalidAndTruncatedSequences) {
    struct Case {
        const char* name;
        std::string text;
        std::string want;
    };
    // The strings are split after some escapes because a hex escape takes in every hex digit that
    // follows: "\xA5" "b" written as one literal would read the b as part of the number. An
    // unknown sequence is consumed by the length its first byte suggests, cut at the end of the
    // text. So 0x80 followed by "abcd" swallows a, b and c and leaves "?d", while a lone 0xC3 at
    // the end takes just itself.
    const Case cases[] = {
        {"thumbs up between words", "hi\xF0\x9F\x91\x8D ok", "hi{1} ok"},
        {"all six in table order", "\xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xE2\x9D\xA4\xF0\x9F\x94\xA5\xF0\x9F\x8E\x89\xF0\x9F\x98\x82",
         "{0}{1}{2}{3}{4}{5}"},
        {"heart then variation selector", "\xE2\x9D\xA4\xEF\xB8\x8F", "{2}?"},
        {"heart as the last three bytes", "<3 \xE2\x9D\xA4", "<3 {2}"},
        {"two-byte e acute, which the font draws", "caf\xC3\xA9!", "caf\xC3\xA9!"},
        {"l stroke, the font's too", "\xC5\x82\xC3\xB3" "d\xC5\xBA", "\xC5\x82\xC3\xB3" "d\xC5\xBA"},
        {"a CJK character it does not draw", "a\xE6\x97\xA5" "b", "a?b"},
        {"the euro sign it does not draw", "5\xE2\x82\xAC", "5?"},
        {"three-byte form", "\xE0\x83\xA9x", "?x"},
        {"four-byte form", "\xF0\x80\x83\xA9x", "?x"},
        {"other four-byte emoji", "\xF0\x9F\x98\x81", "?"},
        {"truncated emoji at the end", "go\xF0\x9F\x98", "go?"},
        {"truncated two bytes at the end", "go\xF0\x9F", "go?"},
        {"lead byte alone at the end", "go\xC3", "go?"},
        {"stray continuation byte takes four", "\x80" "abcd", "?d"},
        {"0xFF takes four", "\xFF" "abcde", "?de"},
        {"control bytes stay for the text run", "a\tb\x7F", "a\tb\x7F"},
        {"only emoji", "\xF0\x9F\x94\xA5\xF0\x9F\x94\xA5", "{3}{3}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(c.text), c.want);
    }
}

// The side is 11 x scale / 0.62 with a floor of 8. Scale 0.4 would give 7.10 and is raised to 8,
// and 1.0 gives 17.742. The floor applies up to a scale of about 0.451.
TEST(ChatTokens, IconSideFollowsTheScaleAsPassed) {
    EXPECT_FLOAT_EQ(chatEmojiSize(0.4f), 8.0f);
    EXPECT_NEAR(chatEmojiSize(1.0f), 17.742f, 5e-4f);
    EXPECT_NEAR(chatEmojiSize(0.62f), 11.0f, 1e-5f);
    EXPECT_FLOAT_EQ(chatEmojiSize(0.45f), 8.0f);  // 7.98 rounds up to the minimum
}

// Traced from x = 10: "hi" is 2 x 5.9 = 11.8 wide, so the icon starts at 21.8. It is 17.742 wide
// and followed by a gap of 2, which puts " ok" at about 41.54. The icon sits one unit above the
// text's y of 20.
TEST(ChatText, RunsAndIconsShareOnePen) {
    RecordingRenderer t;  // bitmap metrics
    t.r.hudChatText("hi\xF0\x9F\x91\x8D ok", 10, 20, 1.0f, 1, 1, 1, 0.5f);
    const auto texts = t.of(UiDrawKind::Text);
    const auto icons = t.of(UiDrawKind::Emoji);
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_EQ(icons.size(), 1u);
    const float size = 11.0f / 0.62f;
    EXPECT_EQ(texts[0].text, "hi");
    EXPECT_FLOAT_EQ(texts[0].x, 10);
    EXPECT_EQ(icons[0].index, 1);
    EXPECT_NEAR(icons[0].x, 10 + 2 * 5.9f, 1e-4f);  // left edge at the end of "hi"
    EXPECT_FLOAT_EQ(icons[0].y, 19);
    EXPECT_NEAR(icons[0].w, size, 1e-4f);
    EXPECT_FLOAT_EQ(icons[0].color[3], 0.5f);
    EXPECT_EQ(texts[1].text, " ok");
    EXPECT_NEAR(texts[1].x, icons[0].x + size + 2, 1e-4f);
}

TEST(ChatText, SmallScaleMeasuresRunsClampedButIconsAtTheMinimum) {
    RecordingRenderer t;
    t.useAtlas();
    t.r.hudChatText("A\xE6\x97\xA5\xE2\x9D\xA4" "B", 0, 0, 0.4f, 1, 1, 1, 1);  // a CJK character, then the heart
    const auto texts = t.of(UiDrawKind::Text);
    const auto icons = t.of(UiDrawKind::Emoji);
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_EQ(icons.size(), 1u);
    // The undrawable character joins the run as "?" and does not start a run of its own, so only
    // the heart splits the line.
    EXPECT_EQ(texts[0].text, "A?");
    const float k = 10.6f / 50.0f;
    // The run is measured at scale 0.52 although 0.4 was passed: (30 + 22) x 0.212 x 0.52 = 5.73.
    // The icon does use 0.4, since 0.52 would make it 9.23 wide and not the minimum of 8. The next
    // run then starts 8 + 2 further on.
    EXPECT_NEAR(icons[0].x, (30.0f + 22.0f) * k * 0.52f, 1e-4f);
    EXPECT_FLOAT_EQ(icons[0].w, 8.0f);
    EXPECT_NEAR(texts[1].x, icons[0].x + 10.0f, 1e-4f);
}

TEST(ChatText, EmptyLinesAndEmojiOnlyLinesDrawNoText) {
    RecordingRenderer t;
    t.r.hudChatText("", 0, 0, 1, 1, 1, 1, 1);
    // This also shows that the log is still empty for the second line, which is therefore counted
    // from zero without a clear.
    EXPECT_TRUE(t.log.records.empty());
    t.r.hudChatText("\xF0\x9F\x98\x80\xF0\x9F\x8E\x89", 0, 0, 1, 1, 1, 1, 1);
    EXPECT_TRUE(t.of(UiDrawKind::Text).empty());
    ASSERT_EQ(t.of(UiDrawKind::Emoji).size(), 2u);
    EXPECT_EQ(t.of(UiDrawKind::Emoji)[0].index, 0);
    EXPECT_EQ(t.of(UiDrawKind::Emoji)[1].index, 4);
}

TEST(ChatText, IconShapesUseTheirFills) {
    // Fills of the face's eyes, the thumb's three blocks and the popper's confetti, at S = 20.
    struct Case {
        int index;
        std::size_t fills;
        float firstX, firstY, firstW;
    };
    const Case cases[] = {
        {0, 2, 100 + 0.27f * 20, 50 + 0.30f * 20, 0.08f * 20},
        {5, 2, 100 + 0.27f * 20, 50 + 0.30f * 20, 0.08f * 20},
        {1, 3, 100 + 0.35f * 20, 50 + 0.43f * 20, 0.46f * 20},
        {2, 0, 0, 0, 0},
        {3, 0, 0, 0, 0},
        {4, 3, 100 + 0.15f * 20, 50 + 0.16f * 20, 0.10f * 20},
        {9, 3, 100 + 0.15f * 20, 50 + 0.16f * 20, 0.10f * 20},  // unknown index: the popper
        {-1, 3, 100 + 0.15f * 20, 50 + 0.16f * 20, 0.10f * 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // A new recorder for each icon, so the fills of earlier cases do not add to the count.
        RecordingRenderer t;
        t.r.hudEmoji(c.index, 100, 50, 20, 1);
        const auto fills = t.of(UiDrawKind::Rect);
        ASSERT_EQ(fills.size(), c.fills);
        // The heart and the flame record no rectangles, so there is no first fill to compare and
        // fills[0] would be out of range.
        if (c.fills == 0) continue;
        // For the face at (100, 50) with side 20, the first eye lands at x = 105.4, y = 56 and is
        // 1.6 wide; positions and sizes are both fractions of the side.
        EXPECT_NEAR(fills[0].x, c.firstX, 1e-4f);
        EXPECT_NEAR(fills[0].y, c.firstY, 1e-4f);
        EXPECT_NEAR(fills[0].w, c.firstW, 1e-4f);
        EXPECT_FALSE(fills[0].outline);
    }
}

}  // namespace
}  // namespace vn
