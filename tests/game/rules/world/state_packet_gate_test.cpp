#include "game/rules/world/state_packet_gate.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vn {
namespace {

TEST(StatePacketGate, TheFirstPacketGoesAtOnceThenOnlyAfterTheGap) {
    struct Case {
        std::uint64_t now, last;
        bool due;
    };
    constexpr std::uint64_t GAP = 49;
    const Case cases[] = {
        {30, 0, true},        // a link opened on a clock younger than the gap
        {0, 0, true},         // at the clock's very start
        {120000, 0, true},    // the first frame of a link opened long after the start
        {1050, 1000, true},   // more than the gap
        {1049, 1000, false},  // exactly the gap
        {1001, 1000, false},
        {1000, 1000, false},  // the same frame
    };
    for (const Case& c : cases) EXPECT_EQ(statePacketDue(c.now, c.last, GAP), c.due) << c.now << " " << c.last;
}

}  // namespace
}  // namespace vn
