/*
 * Checks the launcher's text helpers: trimming, wrapping notes to a width and a line limit, and
 * reading the installed version from its marker file. Wrapping gets a table of fixed cases, then
 * the line limit, then generated text held to an invariant. The version test works in a temporary
 * folder and changes the marker step by step.
 */
#include "launcher/launcher_text.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using vn::wrappedLines;

TEST(LauncherText, TrimRemovesSurroundingWhitespaceOnly) {
    EXPECT_EQ(vn::trim("\t 1.2.3 \r\n"), "1.2.3");
    EXPECT_EQ(vn::trim("\v\f a b \f\v"), "a b");
    EXPECT_EQ(vn::trim(" \n\t "), "");
    EXPECT_EQ(vn::trim(""), "");
    EXPECT_EQ(vn::trim("x"), "x");
}

struct WrapCase {
    const char* name;
    std::string text;
    std::size_t columns;
    std::size_t lines;
    Lines expected;
};

TEST(LauncherText, WrappedLinesTable) {
    // "aaaa bbbb cc" breaks because 12 characters exceed 10, while "aaaa bbbbb" is exactly 10 and
    // stays whole. A word wider than the limit is never split. The literal in the utf-8 row is cut
    // in two because "\xA9fe" would be read as one hex escape.
    const WrapCase cases[] = {
        {"empty", "", 74, 18, {}},
        {"blank", "  \n \n   ", 74, 18, {}},
        {"line feeds", "a\n\n\nb", 74, 18, {"a", "b"}},
        {"break", "aaaa bbbb cc", 10, 18, {"aaaa bbbb", "cc"}},
        {"exact fit", "aaaa bbbbb", 10, 18, {"aaaa bbbbb"}},
        {"long word", std::string(50, 'w'), 38, 4, {std::string(50, 'w')}},
        {"long word between", "ab " + std::string(12, 'w') + " cd", 10, 18, {"ab", std::string(12, 'w'), "cd"}},
        {"tab", "ab\tcd", 74, 18, {"ab cd"}},
        {"carriage return", "ab\rcd ef", 74, 18, {"abcd ef"}},
        {"utf-8", "ca\xC3\xA9" "fe x", 74, 18, {"cafe x"}},
        {"collapse", "   a    b   ", 74, 18, {"a b"}},
        {"zero lines", "a b c", 74, 0, {}},
    };
    for (const WrapCase& c : cases) EXPECT_EQ(wrappedLines(c.text, c.columns, c.lines), c.expected) << c.name;
}

TEST(LauncherText, WrappedLinesStopsAtTheLineLimit) {
    std::string text;
    Lines first18;
    for (int i = 0; i < 20; ++i) {
        text += "line" + std::to_string(i) + "\n";
        if (i < 18) first18.push_back("line" + std::to_string(i));
    }
    EXPECT_EQ(wrappedLines(text, 74, 18), first18);
    // Wrapping, not just line feeds, also stops at the limit.
    const Lines four = wrappedLines("aaaa bbbb cccc dddd eeee ffff", 9, 4);
    // Two words and a space fill the 9 columns, so six words need three lines and stay under the
    // limit of 4.
    EXPECT_EQ(four, (Lines{"aaaa bbbb", "cccc dddd", "eeee ffff"}));
    // Here the limit does cut: e, f and g are dropped.
    EXPECT_EQ(wrappedLines("a b c d e f g", 1, 4), (Lines{"a", "b", "c", "d"}));
}

TEST(LauncherText, WrappedLinesKeepWithinColumnsForOrdinaryWords) {
    // Invariant over generated texts: every line of words no longer than the width fits it, and
    // the words come out in order.
    std::string text;
    std::vector<std::string> words;
    for (int i = 0; i < 300; ++i) {
        // Lengths run from 1 to 9, so no word can exceed the 20 columns below.
        const std::string word(static_cast<std::size_t>(1 + (i * 7) % 9), static_cast<char>('a' + i % 26));
        words.push_back(word);
        text += word + ((i % 13 == 0) ? "\n" : (i % 5 == 0 ? "   " : " "));
    }
    const Lines lines = wrappedLines(text, 20, 1000);
    std::vector<std::string> seen;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 20u);
        EXPECT_FALSE(line.empty());
        std::size_t start = 0;
        // The last word ends at line.size(), which moves start past it and ends the loop. A
        // doubled or trailing space would add an empty word and fail the comparison.
        while (start <= line.size()) {
            const std::size_t space = line.find(' ', start);
            const std::size_t end = space == std::string::npos ? line.size() : space;
            seen.push_back(line.substr(start, end - start));
            start = end + 1;
        }
    }
    EXPECT_EQ(seen, words);
}

TEST(LauncherText, LocalVersionReadsTheTrimmedMarker) {
    vn::test::TempDir dir;
    // A missing marker and a blank one give the same fallback version.
    EXPECT_EQ(vn::localVersion(dir.path), "0.16.117");
    vn::test::writeFile(dir / "data/game_version", " \n");
    EXPECT_EQ(vn::localVersion(dir.path), "0.16.117");
    vn::test::writeFile(dir / "data/game_version", "1.4.0\n");
    EXPECT_EQ(vn::localVersion(dir.path), "1.4.0");
}

}  // namespace
