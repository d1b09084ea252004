// Chat wrap and text clip by characters: line lengths, where a line breaks, and service text that
// is cut short or is not UTF-8 at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/online/online_status.h"
#include "game/rules/screens/utf8_text.h"

namespace vn {
namespace {

using Lines = std::vector<std::string>;

// The piece is appended whole each time, so a multi-byte character stays intact. Zero times gives
// an empty string.
std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Every byte of text is in the lines, in order, except the spaces the wrap drops at a break.
void expectNothingLost(const std::string& text, const Lines& lines) {
    // pos is the byte offset of the first byte not yet matched. A space is skipped only while the
    // line does not match at pos, so a line that itself begins with a space still matches. compare
    // shortens its range at the end of text, so a line longer than the remainder fails to match
    // and pos cannot pass text.size().
    std::size_t pos = 0;
    for (const std::string& line : lines) {
        while (pos < text.size() && text.compare(pos, line.size(), line) != 0 && text[pos] == ' ') ++pos;
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // input.
        ASSERT_EQ(text.compare(pos, line.size(), line), 0) << "line not found in order: " << line;
        pos += line.size();
    }
    while (pos < text.size() && text[pos] == ' ') ++pos;
    // Spaces may be left after the last line, but another byte left there means the wrap lost the
    // end of the text.
    EXPECT_EQ(pos, text.size());
}

// The result is the smaller of what the lead byte announces and what really follows as
// continuation bytes. A byte that cannot start a sequence counts as one character by itself.
TEST(Utf8CharBytes, TakesWhatTheLeadAnnouncesButNeverMoreThanRemains) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t expected;
    };
    // Some literals are split in two because a hex escape takes every hex digit after it: without
    // the gap, the a of "ab" would become part of the \x9F escape. In "\xE9 ok" the lead announces
    // three bytes, but a space follows, so the answer is 1.
    const Case cases[] = {
        {"ascii", "a", 1},
        {"two bytes", "\xC3\xA9", 2},
        {"three bytes", "\xE2\x82\xAC", 3},
        {"four bytes", "\xF0\x9F\x94\xA5", 4},
        {"two cut after the lead", "\xC3", 1},
        {"three cut after two", "\xE2\x82", 2},
        {"three cut after the lead", "\xE2", 1},
        {"four cut after three", "\xF0\x9F\x94", 3},
        {"four cut after the lead", "\xF0", 1},
        {"lead followed by ascii", "\xE9 ok", 1},
        {"four bytes cut by ascii", "\xF0\x9F" "ab", 2},
        {"stray continuation byte", "\x80" "a", 1},
        {"invalid lead 0xFF", "\xFF" "abc", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8CharBytes(c.text, 0), c.expected) << c.name;
        // At the end of the text the size is 0, so a loop that advances by this result needs its
        // own end test or it would stand still.
        EXPECT_EQ(utf8CharBytes(c.text, c.text.size()), 0u) << c.name;
    }
}

TEST(ChatWrap, LongLineWithOnlyEarlySpacesIsCutHardAt47) {
    const std::string text = "[G] ab: " + std::string(92, 'x');  // spaces at bytes 3 and 7 only
    ASSERT_EQ(text.size(), 100u);
    // Both spaces lie before byte 13 and cannot be a break, so the cuts fall at bytes 47 and 94
    // and leave a last line of 6.
    const Lines lines = wrapChatText(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], text.substr(0, 47));
    EXPECT_EQ(lines[1], text.substr(47, 47));
    EXPECT_EQ(lines[2], text.substr(94));
}

TEST(ChatWrap, BreaksAtTheLastSpaceFromByte13AndCarriesTheRest) {
    // The prefix is 8 bytes and the a's end at 28, so the space sits at byte 28 of 59. It is
    // dropped at the break, and the 30 b's fit on the second line.
    const std::string text = "[G] ab: " + std::string(20, 'a') + " " + std::string(30, 'b');
    EXPECT_EQ(wrapChatText(text), (Lines{"[G] ab: " + std::string(20, 'a'), std::string(30, 'b')}));
}

TEST(ChatWrap, SpaceAtByte13BreaksButAtByte12DoesNot) {
    struct Case {
        std::size_t spaceAt;
        Lines expected;
    };
    // With 60 ASCII characters, byte and character positions agree and the text is always too long
    // for one line of 47, so a break has to be chosen.
    const auto text = [](std::size_t spaceAt) {
        std::string t(60, 'z');
        t[spaceAt] = ' ';
        return t;
    };
    // With the space at 12 the line is cut hard and the space stays inside the first line. At 13
    // the space is dropped, leaving 13 characters before it and 60 - 14 = 46 after it, which fit
    // on one line.
    const Case cases[] = {
        {12, {text(12).substr(0, 47), text(12).substr(47)}},
        {13, {std::string(13, 'z'), std::string(46, 'z')}},
        {46, {std::string(46, 'z'), std::string(13, 'z')}},  // the 47th character itself is the space
    };
    for (const Case& c : cases) EXPECT_EQ(wrapChatText(text(c.spaceAt)), c.expected) << c.spaceAt;
}

TEST(ChatWrap, OnlyTheLastSpaceOfAFullLineCounts) {
    // The prefix takes 9 bytes, so the usable spaces are at bytes 19 and 30. The break falls at
    // 30, and the space at 19 stays in the first line.
    const std::string text = "[T] kes: " + std::string(10, 'a') + " " + std::string(10, 'b') + " " +
                             std::string(30, 'c');
    EXPECT_EQ(wrapChatText(text), (Lines{"[T] kes: " + std::string(10, 'a') + " " + std::string(10, 'b'),
                                         std::string(30, 'c')}));
}

// The limit of 47 counts characters, so the first line holds 7 of prefix and 40 pieces whatever
// their size. With four-byte pieces that line is 7 + 160 = 167 bytes long.
TEST(ChatWrap, MultiByteCharactersCountOnceAndAreNeverSplit) {
    struct Case {
        const char* name;
        std::string piece;
    };
    const Case cases[] = {{"two bytes", "\xC3\xA9"}, {"three bytes", "\xE2\x82\xAC"}, {"four bytes", "\xF0\x9F\x94\xA5"}};
    for (const Case& c : cases) {
        const std::string text = "[G] a: " + repeat(c.piece, 60);  // 7 + 60 characters
        const Lines lines = wrapChatText(text);
        ASSERT_EQ(lines.size(), 2u) << c.name;
        EXPECT_EQ(lines[0], "[G] a: " + repeat(c.piece, 40)) << c.name;
        EXPECT_EQ(lines[1], repeat(c.piece, 20)) << c.name;
    }
}

TEST(ChatWrap, TextCutInsideASequenceKeepsEveryByteAndReadsNoFurther) {
    struct Case {
        const char* name;
        std::string tail;
    };
    const Case cases[] = {
        {"two-byte cut after its lead", "\xC3"},
        {"three-byte cut after its lead", "\xE2"},
        {"three-byte cut after two", "\xE2\x82"},
        {"four-byte cut after its lead", "\xF0"},
        {"four-byte cut after three", "\xF0\x9F\x94"},
    };
    // Each tail ends before its lead byte's announced length, so a wrap that trusted the lead
    // would read past the end of the string.
    for (const Case& c : cases) {
        // The cut sequence falls last on a short line, then exactly on the 47th character of a full one.
        const std::string shortText = "[G] ab: hi " + c.tail;
        // The space before the tail is no reason to break, because the whole text fits on one
        // line.
        EXPECT_EQ(wrapChatText(shortText), Lines{shortText}) << c.name;
        // 8 of prefix and 38 q's make 46 characters, and the cut sequence counts as the 47th
        // whether it has one byte or three.
        const std::string fullText = "[G] ab: " + std::string(38, 'q') + c.tail;
        ASSERT_EQ(utf8CharCount(fullText), 47u) << c.name;
        EXPECT_EQ(wrapChatText(fullText), Lines{fullText}) << c.name;
    }
}

TEST(ChatWrap, InvalidLeadBytesKeepTheRestOfTheLine) {
    // A lone lead byte must not swallow the space after it, so the break still falls there.
    const std::string text = "[G] ab: " + std::string(10, 'x') + "\xE9 " + std::string(40, 'y');
    EXPECT_EQ(wrapChatText(text), (Lines{"[G] ab: " + std::string(10, 'x') + "\xE9", std::string(40, 'y')}));

    const std::string junk[] = {
        "\xFF\xFE\xFD hello there " + std::string(50, 'k'),
        "[G] a: \x80\x80\x80\x80\x80 " + repeat("\xBF" "a", 40),
        "[?] : " + repeat("\xF8 w", 30),
        std::string(47, '\xC3'),
    };
    // For these inputs the exact lines are not fixed, only two rules: no line exceeds the
    // character limit, and nothing but spaces at a break goes missing.
    for (const std::string& t : junk) {
        const Lines lines = wrapChatText(t);
        for (const std::string& line : lines) EXPECT_LE(utf8CharCount(line), CHAT_LINE_CHARS);
        expectNothingLost(t, lines);
    }
}

TEST(ChatWrap, EmptyTextGivesNoLines) { EXPECT_TRUE(wrapChatText("").empty()); }

TEST(ClipText, KeepsShortTextAndCutsLongTextAtACharacter) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string expected;
    };
    // Text of at most max characters comes back unchanged. Longer text keeps max - 2 characters
    // and gains two dots, so 75 characters at 74 become 72 and the dots. For a max of 1 or 2 there
    // is no room for that: max characters are kept and the dots come on top, so "abcdef" at 2
    // gives four characters.
    const Case cases[] = {
        {"abc", 5, "abc"},
        {"abcde", 5, "abcde"},
        {"abcdef", 5, "abc.."},
        {"abcdef", 2, "ab.."},
        {"abcdef", 1, "a.."},
        {"abcdef", 0, ".."},
        {"", 0, ""},
        {std::string(75, 'A'), 74, std::string(72, 'A') + ".."},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 5, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4, "\xC3\xA9\xC3\xA9.."},
        {"\xE2\x82\xAC\xF0\x9F\x94\xA5xyz", 4, "\xE2\x82\xAC\xF0\x9F\x94\xA5.."},
        {"\xF0\x9F\x94\xA5\xF0\x9F\x94\xA5\xF0\x9F\x94\xA5", 2, "\xF0\x9F\x94\xA5\xF0\x9F\x94\xA5.."},
        // Service text cut inside a sequence: the piece counts as one character and is never split.
        {"ab\xE2\x82", 3, "ab\xE2\x82"},
        {"\xC3\xA9\xE2\x82\xF0\x9F\x94", 3, "\xC3\xA9\xE2\x82\xF0\x9F\x94"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F", 2, "\xC3\xA9\xE2\x82\xAC.."},
        {"\xE2\x82\xE2\x82\xE2\x82x", 3, "\xE2\x82.."},
        {"\xFF" "abcd", 4, "\xFF" "a.."},
    };
    for (const Case& c : cases) EXPECT_EQ(clipText(c.text, c.max), c.expected) << c.text << " / " << c.max;
}

TEST(OnlineStatusLine, CutsAt74CharactersNotInsideOne) {
    OnlineRuntimeState online;
    // This is 75 characters in 76 bytes. A cut at 74 bytes would leave half of the two-byte
    // letter; the cut at 74 characters keeps it, drops the B and adds no dots.
    const std::string text = std::string(73, 'A') + "\xC3\xA9" + "B";
    setOnlineStatus(online, text);
    EXPECT_EQ(online.statusText, std::string(73, 'A') + "\xC3\xA9");
}

// The accented letter stays lower case: neither of its bytes lies in the ASCII range a to z, so a
// change byte by byte leaves it whole.
TEST(Utf8Text, UpperCaseRaisesOnlyAsciiLetters) {
    const struct {
        const char* text;
        const char* upper;
    } cases[] = {
        {"in 30 days", "IN 30 DAYS"},
        {"silver // Arena_1", "SILVER // ARENA_1"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9T\xC3\xA9"},  // the bytes of a UTF-8 letter kept
        {"", ""},
        {"a-z", "A-Z"},        // both ends of the range
        {"`{@[", "`{@["},      // the bytes just outside the lower and upper case ranges
        {"AZ", "AZ"},
    };
    for (const auto& c : cases) EXPECT_EQ(upperCaseText(c.text), c.upper) << c.text;
}

}  // namespace
}  // namespace vn
