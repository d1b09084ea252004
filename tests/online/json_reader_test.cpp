/*
 * Pins down what the JSON, comma list and first-line readers return for well-formed, odd and
 * cut-off text. The JSON expectations describe a forward text search and not a parse: the first
 * quoted match of the key counts at whatever depth, and the value is taken from what follows it.
 * Failure shows only as a returned value, the caller's fallback for numbers and flags and an empty
 * result for strings and lists. The tests share no state, so each can run alone, and a table row
 * that fails prints its input.
 */
#include "online/json_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "test_support.h"

namespace vn {
namespace {

struct IntCase {
    const char* text;
    const char* key;
    std::int64_t expected;
};

TEST(JsonReader, IntReadsFirstOccurrenceAndStrictDigits) {
    const IntCase cases[] = {
        {R"({"items":[{"id":7}],"id":3})", "id", 7},            // nested first occurrence wins
        {R"({"kind":"scrap","x":1,"scrap":9})", "scrap", 1},    // quoted value taken as the key
        {R"({"a":-12})", "a", -12},
        {R"({"a": 	-12})", "a", -12},
        {R"({"a":- 12})", "a", -99},
        {R"({"a":"12"})", "a", -99},
        {R"({"a":12.9})", "a", 12},
        {R"({"a":+4})", "a", -99},
        {R"({"a":1e3})", "a", 1},
        {R"({"a":true})", "a", -99},
        {R"({"a":null})", "a", -99},
        {R"({"b":5})", "a", -99},                               // missing key
        {R"({"a")", "a", -99},                                  // nothing after the key
        {R"({"a" 5})", "a", -99},                               // no colon anywhere after it
        {R"({"a":-)", "a", -99},                                // text ends after the sign
        {R"({"a":   )", "a", -99},                              // only blanks to the end
        {R"({"a" , "b":4})", "a", 4},                           // next colon anywhere further on
        {R"({"a":0042})", "a", 42},
        {R"({"a":9223372036854775807})", "a", std::numeric_limits<std::int64_t>::max()},
        {R"({"a":-9223372036854775808})", "a", std::numeric_limits<std::int64_t>::min()},
    };
    for (const IntCase& c : cases) {
        // The fallback -99 stands in no row's text, so getting it back proves that no number was
        // read. Reading stops at the first character that is not a digit: 12.9 gives 12 and 1e3
        // gives 1, while a plus sign, a quote or a blank after the minus gives the fallback.
        EXPECT_EQ(jsonInt(c.text, c.key, -99), c.expected) << c.text;
    }
}

TEST(JsonReader, IntSaturatesOnDigitRunsBeyond64Bits) {
    // 400 digits are far more than the 19 of the largest 64-bit value, so the accumulation has to
    // stop at the limit however long the run is. The fallback 0 differs from both limits, so a
    // saturated result cannot be mistaken for a refused one.
    const std::string huge(400, '9');
    EXPECT_EQ(jsonInt(R"({"a":)" + huge + "}", "a", 0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(jsonInt(R"({"a":-)" + huge + "}", "a", 0), std::numeric_limits<std::int64_t>::min());
    // One past the maximum, and below it one past the minimum: the nearest values that must
    // saturate. The previous test reads the two limits themselves exactly.
    EXPECT_EQ(jsonInt(R"({"a":9223372036854775808})", "a", 0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(jsonInt(R"({"a":-9223372036854775809})", "a", 0), std::numeric_limits<std::int64_t>::min());
}

TEST(JsonReader, FloatReadsLikeStrtod) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {R"({"f":1.5e2})", 150.0},
        {R"({"f":"1.5"})", -7.0},
        {R"({"f":  -0.25,"g":1})", -0.25},
        {R"({"f":3})", 3.0},
        {R"({"f":.5})", 0.5},
        {R"({"f":x})", -7.0},
        {R"({"g":2.5})", -7.0},
        {R"({"f":)", -7.0},
    };
    for (const Case& c : cases) {
        // Unlike jsonInt, this reader takes a fraction, an exponent and a leading point, so 1.5e2
        // gives 150. A quoted number still gives the fallback.
        EXPECT_DOUBLE_EQ(jsonFloat(c.text, "f", -7.0), c.expected) << c.text;
    }
}

TEST(JsonReader, BoolNeedsBareWord) {
    struct Case {
        const char* text;
        bool fallback;
        bool expected;
    } cases[] = {
        {R"({"ok":true})", false, true},
        {"{\"ok\": \n\t true}", false, true},
        {R"({"ok":false})", true, false},
        {R"({"ok":"true"})", false, false},
        {R"({"ok":1})", false, false},
        {R"({"ok":null})", true, true},
        {R"({"ok":tru})", true, true},
        {R"({"other":true})", false, false},
        {R"({"ok":)", true, true},
    };
    for (const Case& c : cases) {
        // In the rows where a word is read, the fallback is the opposite of the expected value, so
        // returning the fallback unread would fail them. For null and the cut-off word the
        // fallback is true, which tells it from a plain false.
        EXPECT_EQ(jsonBool(c.text, "ok", c.fallback), c.expected) << c.text;
    }
    EXPECT_FALSE(jsonBool(R"({"x":1})", "ok"));  // the common form defaults to false
}

TEST(JsonReader, StringDecodesEscapesAndTakesNextQuotedText) {
    struct Case {
        const char* text;
        const char* key;
        std::string expected;
    } cases[] = {
        {R"({"s":"A\"B\\Z"})", "s", "A\"B\\Z"},
        {R"({"name":null,"title":"x"})", "name", "title"},
        {R"({"s":"a\nb\tc\rd"})", "s", "a\nb\tc\rd"},
        {R"({"s":"\u0041\/"})", "s", "u0041/"},
        {R"({"s":"unterminated)", "s", "unterminated"},
        {R"({"s":)", "s", ""},
        {R"({"s":5})", "s", ""},
        {R"({"t":"v"})", "s", ""},
        {R"({"s":"ends in backslash\)", "s", "ends in backslash"},
        {R"({"a":{"s":"inner"},"s":"outer"})", "s", "inner"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jsonString(c.text, c.key), c.expected) << c.text;
    }
}

// Each object comes back as its exact source text, nested objects included, and elements that are
// not objects are skipped. Braces and brackets inside strings must not count towards depth: in the
// second row the "]}" would otherwise end both the object and the scan early.
TEST(JsonReader, ObjectsCutsTopLevelObjectsOfFirstArray) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {R"({"characters":[{"id":1},5,{"id":2,"inner":{"a":1}}]})",
         {R"({"id":1})", R"({"id":2,"inner":{"a":1}})"}},
        {R"({"characters":[{"s":"]}"},{"t":"{"}]})", {R"({"s":"]}"})", R"({"t":"{"})"}},
        {R"({"characters":[]})", {}},
        {R"({"other":[{"a":1}]})", {}},
        {R"({"characters":[)", {}},
        {R"({"characters":[[{"a":1}],{"b":2}]})", {R"({"a":1})"}},  // inner "]" at depth 0 ends the scan
        {R"({"characters":[{"l":[1,2]},"x\"}",{"c":3}]})", {R"({"l":[1,2]})", R"({"c":3})"}},
        {R"({"characters":[{"a":1},{"b":2)", {R"({"a":1})"}},       // unclosed object is dropped
        {R"({"characters":7,"x":[{"a":1}]})", {R"({"a":1})"}},      // first "[" after the key
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jsonObjects(c.text, "characters"), c.expected) << c.text;
    }
}

// Keys are searched many bytes at a time: the key must be found at every offset of a long
// answer, past look-alikes that share its ends, and right up to the last byte.
TEST(JsonReader, KeyFoundAtEveryOffsetOfLongAnswers) {
    // Seventy offsets move the key across every position of a 64-byte stretch and beyond, so a
    // search that works in blocks meets it astride its block edges.
    for (std::size_t offset = 0; offset < 70; ++offset) {
        // Decoys: same first and last letter as "scrap", and the key without its closing quote.
        std::string text = "{" + std::string(offset, ' ') + R"("sap":1,"strap":2,"scrap_x":3,"scrap":)";
        text += std::to_string(offset + 100) + "}";
        // The value changes with the offset, 105 at offset 5 for example, so it cannot be confused
        // with the decoys' 1, 2 and 3.
        EXPECT_EQ(jsonInt(text, "scrap", -1), static_cast<std::int64_t>(offset + 100)) << text;
        // A key that is only the beginning of longer ones must not match: the closing quote is
        // part of what is searched for.
        EXPECT_EQ(jsonInt(text, "scra", -1), -1) << text;
        const std::string tail = std::string(offset, '.') + R"("k":)";
        // The digit is the last byte of the text, so the number has to end with the text and not
        // at a delimiter.
        EXPECT_EQ(jsonInt(tail + "5", "k", -1), 5) << tail;
        EXPECT_EQ(jsonInt(tail, "k", -1), -1) << tail;                   // nothing after the colon
        EXPECT_EQ(jsonInt(tail.substr(0, tail.size() - 1), "k", -1), -1);  // nothing after the key
    }
    const std::string longKey(100, 'k');
    // With its quotes this key takes 102 bytes, so the comparison has to run on well past the
    // first bytes that match.
    EXPECT_EQ(jsonInt(std::string(40, ' ') + "\"" + longKey + "\":8", longKey, -1), 8);
    EXPECT_EQ(jsonString(std::string(33, ' ') + R"("":"empty key")", ""), "empty key");
}

// A quote closes a string only after an even number of backslashes. Two before it are one escaped
// backslash, so the brace that follows ends the object; three leave the quote escaped, and the
// next brace is still string text.
TEST(JsonReader, ObjectsSkipStringsByTheirBackslashRuns) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {R"({"characters":[{"s":"a\\"},{"b":2}]})", {R"({"s":"a\\"})", R"({"b":2})"}},   // even run closes
        {R"({"characters":[{"s":"a\\\"}"},{"b":2}]})", {R"({"s":"a\\\"}"})", R"({"b":2})"}},  // odd run escapes
        {R"({"characters":[{"s":"\"","t":"}"}]})", {R"({"s":"\"","t":"}"})"}},
        {R"({"characters":[{"s":"open\"})", {}},                              // string never closes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jsonObjects(c.text, "characters"), c.expected) << c.text;
    }
}

TEST(JsonReader, CsvIntsKeepOnePiecePerComma) {
    struct Case {
        const char* text;
        // A value outside 32 bits becomes 0 here and does not saturate as in jsonInt. The minimum
        // is written as a subtraction because 2147483648 does not fit an int literal.
        std::vector<std::int32_t> expected;
    } cases[] = {
        {"1, 2,x,,-3,", {1, 2, 0, 0, -3}},
        {"", {}},
        {",", {0}},
        {"2147483647,2147483648,-2147483648,-2147483649", {2147483647, 0, -2147483647 - 1, 0}},
        {" +7,12abc,-", {7, 12, 0}},
        {"99999999999999999999999", {0}},
    };
    for (const Case& c : cases) {
        // Pieces without a leading number count as 0, which keeps later values at their positions:
        // "1, 2,x,,-3," gives five entries. The comma at the end adds no sixth.
        EXPECT_EQ(parseCsvInts(c.text), c.expected) << c.text;
    }
}

TEST(JsonReader, FirstLineTrimmedAndNeverLater) {
    test::TempDir dir;
    struct Case {
        const char* content;
        std::string expected;
    } cases[] = {
        {"  http://host/vantrel/api.php \t\nsecond\n", "http://host/vantrel/api.php"},
        {"\nhttp://host/api.php\n", ""},
        {"", ""},
        {"value\r\n", "value"},
        {"no newline", "no newline"},
    };
    // Numbers the files f0.txt, f1.txt and so on, so no row can read what an earlier one wrote.
    int n = 0;
    for (const Case& c : cases) {
        const auto path = dir / ("f" + std::to_string(n++) + ".txt");
        test::writeFile(path, c.content);
        // An empty first line gives an empty result even when the next line holds an address;
        // blanks, tabs and a carriage return around the text are dropped.
        EXPECT_EQ(readFirstLine(path), c.expected) << c.content;
    }
    // A file that is not there reads the same as an empty one, so callers cannot tell the two
    // apart by the result.
    EXPECT_EQ(readFirstLine(dir / "missing.txt"), "");
}

}  // namespace
}  // namespace vn
