#include "online/realtime_client_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace vn {
namespace {

using realtime::split;

TEST(RealtimeSplit, FollowsLineReadRules) {
    struct Case {
        const char* text;
        std::vector<std::string_view> fields;
    };
    const Case cases[] = {
        {"", {}},
        {"abc", {"abc"}},
        {"a|b|c", {"a", "b", "c"}},
        {"a||c", {"a", "", "c"}},
        {"a|b|", {"a", "b"}},   // a trailing delimiter adds no empty field
        {"|", {""}},
        {"||", {"", ""}},
        {"|a", {"", "a"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(split(c.text, '|'), c.fields) << "text: \"" << c.text << "\"";
    }
}

TEST(RealtimeNumbers, IntegersReadLikeTheStandardConversions) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"42", 42},           {"  -17", -17},       {"+5", 5},
        {"12abc", 12},        {"abc", -99},         {"", -99},
        {"2147483647", 2147483647},                 {"2147483648", -99},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"-2147483649", -99}, {"99999999999999999999", -99},
        {"3.9", 3},           {"-", -99},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(realtime::toInt(c.text, -99), c.expected) << "text: \"" << c.text << "\"";
    }
}

TEST(RealtimeNumbers, SixtyFourBitReaders) {
    EXPECT_EQ(realtime::toI64("9223372036854775807", 0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(realtime::toI64("9223372036854775808", -1), -1);
    EXPECT_EQ(realtime::toI64("-9223372036854775808", 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(realtime::toI64(" 77x", 0), 77);
    EXPECT_EQ(realtime::toI64("x77", 5), 5);

    EXPECT_EQ(realtime::toU64("18446744073709551615", 0), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(realtime::toU64("18446744073709551616", 3), 3u);
    EXPECT_EQ(realtime::toU64("-1", 0), std::numeric_limits<std::uint64_t>::max());  // wraps
    EXPECT_EQ(realtime::toU64("", 9), 9u);
}

TEST(RealtimeNumbers, FloatsAcceptExponentsButNothingNonFinite) {
    EXPECT_FLOAT_EQ(realtime::toFloat("12.5", 0.0f), 12.5f);
    EXPECT_FLOAT_EQ(realtime::toFloat(" -3e2", 0.0f), -300.0f);
    EXPECT_FLOAT_EQ(realtime::toFloat("7.25px", 0.0f), 7.25f);
    EXPECT_FLOAT_EQ(realtime::toFloat("north", 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(realtime::toFloat("1e999", 2.0f), 2.0f);  // out of range
    // Not-finite spellings would put NaN or infinity into world positions: fallback instead.
    for (const char* text : {"inf", "-INF", "infinity", "nan", "NAN(123)", "-nan"}) {
        EXPECT_FLOAT_EQ(realtime::toFloat(text, 4.5f), 4.5f) << text;
    }
}

// A field is a view into the datagram: the readers must stop at its end, where the next field
// (or, past white space, the next line) would otherwise be read on.
TEST(RealtimeNumbers, ReadTheFieldAloneNotTheTextAfterIt) {
    struct Case {
        std::string text;
        std::size_t length;  // of the field at the start of text
        int expected;  // -9, the fallback, where the field holds nothing readable
    };
    // Fields of 63 bytes and shorter are copied on the stack to be read, longer ones to the heap:
    // padded with leading spaces, the last on the stack and the first two on the heap.
    const auto padded = [](std::size_t length) { return std::string(length - 2, ' ') + "12" + "345"; };
    const Case cases[] = {
        {"12345", 2, 12}, {" \n7", 1, -9}, {"\t\n 9", 2, -9}, {"-5", 1, -9},
        {padded(63), 63, 12}, {padded(64), 64, 12}, {padded(100), 100, 12},
        {std::string(70, ' ') + "\n5", 70, -9},  // a long field of white space, a number after it
    };
    for (const Case& c : cases) {
        const std::string_view field = std::string_view(c.text).substr(0, c.length);
        EXPECT_EQ(realtime::toInt(field, -9), c.expected) << c.length << " bytes: " << c.text;
        EXPECT_EQ(realtime::toI64(field, -9), c.expected) << c.length << " bytes: " << c.text;
        EXPECT_EQ(realtime::toU64(field, 9), c.expected < 0 ? 9u : static_cast<std::uint64_t>(c.expected))
            << c.length << " bytes: " << c.text;
        EXPECT_FLOAT_EQ(realtime::toFloat(field, -9.0f), static_cast<float>(c.expected)) << c.length << " bytes";
    }
    EXPECT_EQ(realtime::toU64(std::string_view("777").substr(0, 2), 0), 77u);
    EXPECT_FLOAT_EQ(realtime::toFloat(std::string_view("1.5e3").substr(0, 3), 0.0f), 1.5f);
}

TEST(RealtimeEndpoint, SplitsAtTheLastColon) {
    struct Case {
        const char* endpoint;
        bool ok;
        const char* host;
        const char* port;
    };
    const Case cases[] = {
        {"127.0.0.1:27015", true, "127.0.0.1", "27015"},
        {"a:b:9000", true, "a:b", "9000"},
        {"[::1]:9000", true, "[::1]", "9000"},
        {"127.0.0.1", false, "", ""},
        {":9000", false, "", ""},
        {"127.0.0.1:", false, "", ""},
        {":", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string host;
        std::string port;
        EXPECT_EQ(realtime::splitEndpoint(c.endpoint, host, port), c.ok) << c.endpoint;
        EXPECT_EQ(host, c.host) << c.endpoint;
        EXPECT_EQ(port, c.port) << c.endpoint;
    }
}

TEST(RealtimeNumbers, FixedPointWriters) {
    EXPECT_EQ(realtime::fixed3(12.5f), "12.500");
    EXPECT_EQ(realtime::fixed3(-0.25f), "-0.250");
    EXPECT_EQ(realtime::fixed2(12.5f), "12.50");
    EXPECT_EQ(realtime::fixed2(100.0f), "100.00");
}

}  // namespace
}  // namespace vn
