#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "core/unit_float.h"

namespace vn {
namespace {

// The first draws of a few seeds. Each value is the engine's 32-bit output rounded to a float
// (24 bits, to nearest, ties to even) over 2^32: 3499211612 = 0xD091BB5C keeps 0xD091BB and
// drops 0x5C, so 0x1.a12376p-1. Outputs of 2^32 - 128 and above round to 2^32 and are kept
// just below 1; the seeds 14784396 and 62871387 open with 4294967279 and 4294967082.
TEST(UnitFloat, FirstDrawsOfSeedsAreTheGamesDraws) {
    const struct {
        std::uint32_t seed;
        float draws[3];
    } cases[] = {
        // default seed: 3499211612, 581869302, 3890346734
        {5489u, {0x1.a12376p-1f, 0x1.1574f8p-3f, 0x1.cfc3f6p-1f}},
        // the main, loot and roll engines' seeds
        {26082651u, {0x1.4a3d24p-2f, 0x1.0adc52p-1f, 0x1.50d686p-1f}},
        {27082677u, {0x1.a8f994p-1f, 0x1.a4391ap-2f, 0x1.ea0936p-1f}},
        {28082661u, {0x1.6f72fap-1f, 0x1.8e0352p-5f, 0x1.6f954ep-3f}},
        {0u, {0x1.18fe16p-1f, 0x1.2f8954p-1f, 0x1.6e2d4cp-1f}},
        {4294967295u, {0x1.8fe69ap-4f, 0x1.c92412p-4f, 0x1.d323d8p-1f}},
        // 4294967279 rounds up to 1 and is kept below it; 4294967082 rounds to 1 - 2^-24
        {14784396u, {0x1.fffffep-1f, 0x1.676726p-1f, 0x1.acd842p-2f}},
        {62871387u, {0x1.fffffep-1f, 0x1.7fbeaep-1f, 0x1.a494dap-3f}},
    };
    for (const auto& c : cases) {
        std::mt19937 rng(c.seed);
        for (float want : c.draws) EXPECT_EQ(rollUnitFloat(rng), want) << "seed " << c.seed;
    }
}

TEST(UnitFloat, TenThousandthDrawOfTheDefaultSeed) {
    // The engine's 10000th output is 4123659995 = 0xF5CA0EDB: 0xF5CA0E and 0xDB, over the half
    // way mark 0x80, so it rounds up to 0xF5CA0F.
    std::mt19937 rng;
    rng.discard(9999);
    EXPECT_EQ(rollUnitFloat(rng), 0x1.eb941ep-1f);
}

// The draws are the standard library's float distribution over the same engine, value for value,
// and take one engine output each.
TEST(UnitFloat, MatchesTheLibraryDistributionOverManySeeds) {
    std::mt19937 seeds(20250611u);
    for (int s = 0; s < 2000; ++s) {
        const std::uint32_t seed = seeds();
        std::mt19937 ours(seed), theirs(seed);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < 64; ++i) ASSERT_EQ(rollUnitFloat(ours), unit(theirs)) << "seed " << seed << " draw " << i;
        ASSERT_EQ(ours, theirs) << "seed " << seed;
    }
    for (std::uint32_t seed : {14784396u, 16536550u, 62361014u, 62871387u}) {
        std::mt19937 ours(seed), theirs(seed);
        EXPECT_EQ(rollUnitFloat(ours), std::uniform_real_distribution<float>(0.0f, 1.0f)(theirs)) << "seed " << seed;
    }
}

}  // namespace
}  // namespace vn
