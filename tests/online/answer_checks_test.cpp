/*
 * Tests the checks applied to JSON answers and the reading of records from them. jsonWellFormed
 * judges the text alone, answerFieldsValid compares an object with a table of kinds and ranges,
 * and the record functions use a single table both to validate an object and to fill a struct.
 * Validation and reading are separate calls, so the tests try refused input on the validators and
 * give the readers valid input only.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/answer_checks.h"
#include "online/answer_records.h"

namespace vn {
namespace {

TEST(AnswerChecks, WellFormedDocuments) {
    // Exactly at the depth limit and still accepted; the extra pair of brackets in tooDeep goes
    // one level over it.
    const std::string deep = std::string(ANSWER_MAX_DEPTH, '[') + std::string(ANSWER_MAX_DEPTH, ']');
    const std::string tooDeep = "[" + deep + "]";
    // Whitespace around the document is accepted, and so is a bare string or array at the top
    // level. A second value after the first is refused.
    struct Case {
        std::string text;
        bool wellFormed;
    } cases[] = {
        {R"({"ok":true,"a":[1,-2.5e3,0,"x\"\\\/\b\f\n\r\t\u00e9",null,false,{}],"b":{}})", true},
        {" \n{\"ok\":true}\r\n ", true},
        {"\"caf\xC3\xA9 \xF0\x9F\x94\xA5\"", true},
        {deep, true},
        {tooDeep, false},
        {"", false},
        {"{", false},
        {R"({"a":1,})", false},
        {R"({"a" 1})", false},
        {R"({"a":1]})", false},
        {R"([1,2})", false},
        {R"({"a":01})", false},
        {R"({"a":+1})", false},
        {R"({"a":1.})", false},
        {R"({"a":NaN})", false},
        {R"({"a":Infinity})", false},
        {R"({"a":"tab	inside"})", false},
        {R"({"a":"\x"})", false},
        {R"({"a":"\u12G4"})", false},
        {"\"\xC0\xAF\"", false},          // overlong
        {"\"\xED\xA0\x80\"", false},      // surrogate
        {"\"\xF4\x90\x80\x80\"", false},  // above U+10FFFF
        {"\"\xE2\x82\"", false},          // cut sequence
        {R"({"a":1}{"b":2})", false},
        {R"({"a":tru})", false},
    };
    for (const Case& c : cases) EXPECT_EQ(jsonWellFormed(c.text), c.wellFormed) << c.text;
}

TEST(AnswerChecks, FieldsOfTheirKindWithinTheirRange) {
    // The two numbers bound the value of an Integer but the length of a String or Token: "Kitty"
    // has 5 characters and fails the limit of 4. The final true makes level the only required
    // field.
    const AnswerField fields[] = {
        {"level", AnswerFieldKind::Integer, 1, 50, true},
        {"name", AnswerFieldKind::String, 0, 4},
        {"token", AnswerFieldKind::Token, 1, 8},
        {"seed", AnswerFieldKind::UnsignedBits},
        {"flag", AnswerFieldKind::Bool},
        {"items", AnswerFieldKind::List},
    };
    // Several rows sit just past a limit. 18446744073709551615 is the largest unsigned 64-bit
    // value, so one more is refused, and -9223372036854775809 is one below the signed 64-bit
    // minimum. 5e1 equals 50 and would be in range, but an Integer may not be written with an
    // exponent.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {R"({"level":50,"name":"Kit","token":"a.b-c","seed":18446744073709551615,"flag":false,"items":[]})", true},
        {R"({"level":1})", true},
        {R"({"name":"Kit"})", false},  // required level missing
        {R"({"level":51})", false},
        {R"({"level":0})", false},
        {R"({"level":-9223372036854775809})", false},
        {R"({"level":5e1})", false},
        {R"({"level":"5"})", false},
        {R"({"level":5,"name":"Kitty"})", false},
        {R"({"level":5,"name":null})", false},
        {R"({"level":5,"token":"a b"})", false},
        {R"({"level":5,"token":""})", false},
        {R"({"level":5,"seed":18446744073709551616})", false},
        {R"({"level":5,"seed":-1})", true},  // wraps when read
        {R"({"level":5,"seed":1.5})", false},
        {R"({"level":5,"flag":1})", false},
        {R"({"level":5,"items":{}})", false},
    };
    for (const Case& c : cases) EXPECT_EQ(answerFieldsValid(c.text, fields), c.valid) << c.text;
}

// A record of every member kind, with defaults a reader must keep for missing fields.
struct Sample {
    // None of the defaults is zero, empty or false, so a reader that blanks missing fields is
    // caught.
    std::int64_t id = -1;
    std::int32_t level = 1;
    std::string name = "unnamed";
    bool online = true;
};
// Pairs each check with the member it fills. The range on level keeps accepted values well inside
// its 32 bits; id has no explicit range.
constexpr AnswerRecordField<Sample> SAMPLE_FIELDS[] = {
    {{"id", AnswerFieldKind::Integer}, &Sample::id},
    {{"level", AnswerFieldKind::Integer, 1, 50}, &Sample::level},
    {{"name", AnswerFieldKind::String, 0, 8}, &Sample::name},
    {{"online", AnswerFieldKind::Bool}, &Sample::online},
};

TEST(AnswerRecords, OneListChecksAndReads) {
    const Sample full = readAnswerRecord<Sample>(R"({"id":9000000000,"level":50,"name":"Kit","online":false})",
                                                 SAMPLE_FIELDS);
    // Larger than 32 bits can hold, so a reader that narrows the number on the way fails here.
    EXPECT_EQ(full.id, 9000000000);
    EXPECT_EQ(full.level, 50);
    EXPECT_EQ(full.name, "Kit");
    EXPECT_FALSE(full.online);

    // No field in the table is required, so an empty object is valid and yields the defaults.
    const Sample empty = readAnswerRecord<Sample>("{}", SAMPLE_FIELDS);
    EXPECT_EQ(empty.id, -1);
    EXPECT_EQ(empty.level, 1);
    EXPECT_EQ(empty.name, "unnamed");
    EXPECT_TRUE(empty.online);

    // Each refused row breaks one field only: a value over 50, a quoted number, a 12-character
    // name against a limit of 8, and a string for a Bool.
    struct Case {
        const char* object;
        bool valid;
    } cases[] = {
        {R"({"id":3,"level":2,"name":"Kit","online":true})", true},
        {"{}", true},
        {R"({"level":51})", false},
        {R"({"id":"3"})", false},
        {R"({"name":"far too long"})", false},
        {R"({"online":"yes"})", false},
    };
    for (const Case& c : cases) EXPECT_EQ(answerRecordValid<Sample>(c.object, SAMPLE_FIELDS), c.valid) << c.object;
}

TEST(AnswerRecords, AListIsValidOnlyWhenEveryRecordIs) {
    const char* good = R"({"list":[{"id":1,"name":"A"},{"id":2,"name":"B"}]})";
    // A broken record anywhere in the list spoils it, whatever follows it.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {good, true},
        {R"({"list":[]})", true},
        {R"({"list":[{"level":0}]})", false},
        {R"({"list":[{"level":0},{"id":2}]})", false},
        {R"({"list":[{"id":"1"},{"id":2},{"id":3}]})", false},
        {R"({"list":[{"id":1},{"name":"far too long"},{"id":3}]})", false},
        {R"({"list":[{"id":1},{"id":2},{"level":0}]})", false},
    };
    // The broken record appears alone, first, in the middle and last, so a validator that keeps
    // only one record's verdict fails some row.
    for (const Case& c : cases) EXPECT_EQ(answerRecordsValid<Sample>(c.text, "list", SAMPLE_FIELDS), c.valid) << c.text;
    const std::vector<Sample> read = readAnswerRecords<Sample>(good, "list", SAMPLE_FIELDS);
    // Stops the test before read[1] is accessed if a record was lost.
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].id, 2);
    EXPECT_EQ(read[1].name, "B");
    // The second record has no level, so it keeps the default of 1.
    EXPECT_EQ(read[1].level, 1);
}

}  // namespace
}  // namespace vn
