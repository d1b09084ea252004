// Loot rolls: rarity thresholds, the order of draws on the two engines, the category table,
// the tier-dependent counts and picks, and variant seeds.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "game/rules/items/loot_rolls.h"

namespace vn {
namespace {

// Checks loot rolls by replaying them: a mirror engine with the loot engine's seed repeats its
// draws, so a test knows which numbers rollLoot received. The replay has to use the same order and
// ranges: the category from 0 to 99, the rarity from 0 to 999, then the base count for scrap. One
// draw too many or too few shifts what follows. Expected types come from typeFitsCategory and
// expected rarities from lootRarityForRoll, whose thresholds have a table test of their own. The
// upgrade roll has a second engine, which is mirrored separately.
int draw(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

TEST(LootRarity, ThresholdsByEffectiveTierAndFortune) {
    struct Case {
        int r, tier, fortune;
        Rarity expected;
    };
    // The numbers in each note are exclusive upper bounds: with 5 / 55 / 300, r = 4 is a prototype
    // and r = 5 already rare. Tiers 0 and -3 must act like 1, and tiers 4 and 5 like 3.
    const Case cases[] = {
        // tier 1 and below, FORTUNE 0: 5 / 55 / 300
        {4, 1, 0, Rarity::prototype}, {5, 1, 0, Rarity::rare}, {54, 0, 0, Rarity::rare},
        {55, 0, 0, Rarity::uncommon}, {299, 1, 0, Rarity::uncommon}, {300, 1, 0, Rarity::common},
        {999, -3, 0, Rarity::common},
        // tier 2, FORTUNE 1: 26 / 161 / 482
        {25, 2, 1, Rarity::prototype}, {26, 2, 1, Rarity::rare}, {160, 2, 1, Rarity::rare},
        {161, 2, 1, Rarity::uncommon}, {481, 2, 1, Rarity::uncommon}, {482, 2, 1, Rarity::common},
        // tier 3 and above, FORTUNE 0: 72 / 250 / 520; FORTUNE 5: 92 / 330 / 630
        {71, 3, 0, Rarity::prototype}, {72, 5, 0, Rarity::rare}, {249, 4, 0, Rarity::rare},
        {250, 3, 0, Rarity::uncommon}, {519, 3, 0, Rarity::uncommon}, {520, 3, 0, Rarity::common},
        {91, 3, 5, Rarity::prototype}, {329, 3, 5, Rarity::rare}, {629, 3, 5, Rarity::uncommon},
        {630, 3, 5, Rarity::common},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lootRarityForRoll(c.r, c.tier, c.fortune), c.expected)
            << "r=" << c.r << " tier=" << c.tier << " fortune=" << c.fortune;
    }
}

// Which item types a category roll c may give, per the category table.
bool typeFitsCategory(int c, ItemType t) {
    // The order of the tests matters, as each bound starts where the one before ended: c = 45
    // fails c <= 42 and meets c <= 50, so it is 9mm ammunition.
    const int v = toInt(t);
    if (c <= 18) return t == ItemType::salvageScrap;
    if (c <= 28) return t == ItemType::combatMedkit;
    if (c <= 42) return t == ItemType::ammo556;
    if (c <= 50) return t == ItemType::ammo9mm;
    if (c <= 57) return t == ItemType::shells12g;
    if (c <= 65) return v >= 15 && v <= 18;
    if (c <= 74) return v >= 5 && v <= 8;
    if (c <= 83) return v >= 24 && v <= 33;
    if (c <= 91) return v >= 9 && v <= 11;
    return v >= 12 && v <= 14;
}

// Scrap and the three ammunition types stay common. The gap from 19 to 28 is the medkit, which
// does take the rolled rarity.
bool keepsCommon(int c) { return c <= 18 || (c >= 29 && c <= 57); }

struct RollCase {
    int tier;
    // The braced rows fill this in the order scavenger rank, fortune rank, treasure hunter, lunar
    // outpost.
    LootRollInputs in;
};

TEST(LootRoll, FirstTwoDrawsPickCategoryAndRarityAndOtherFieldsStayZero) {
    const RollCase cases[] = {
        {0, {}}, {1, {}}, {2, {}}, {3, {}}, {4, {}},
        {2, {0, 0, false, true}},   // lunar: thresholds one tier up
        {1, {3, 0, false, false}},  // SCAVENGER does not touch rarity
    };
    for (const RollCase& rc : cases) {
        for (unsigned seed = 1; seed <= 400; ++seed) {
            // The second engine gets a different seed, so a category or rarity drawn from the
            // wrong engine would not match the mirror.
            std::mt19937 loot(seed), roll(seed * 7u), mirror(seed);
            const int c = draw(mirror, 0, 99);
            // Drawn for scrap and ammunition as well, although their rarity ignores it.
            const int r = draw(mirror, 0, 999);
            const ItemStack s = rollLoot(loot, roll, rc.tier, rc.in);
            ASSERT_TRUE(typeFitsCategory(c, s.type)) << "c=" << c << " type=" << toInt(s.type);
            // On the lunar outpost tier 2 is judged as tier 3, so r = 60 gives a prototype there,
            // being below 72.
            const int e = rc.in.lunarOutpost ? rc.tier + 1 : rc.tier;
            const Rarity expected = keepsCommon(c) ? Rarity::common : lootRarityForRoll(r, e, 0);
            EXPECT_EQ(s.rarity, expected) << "seed " << seed;
            EXPECT_EQ(s.modsMask, 0);
            EXPECT_EQ(s.seed, 0u);
            EXPECT_EQ(s.modSeeds, (std::array<std::uint64_t, 4>{}));
            EXPECT_TRUE(s.uuid.empty());
            EXPECT_GE(s.count, 1);
        }
    }
}

TEST(LootRoll, CountsAndPicksFollowThePassedTierNotTheLunarOne) {
    for (int tier = 0; tier <= 4; ++tier) {
        for (bool lunar : {false, true}) {
            // Collects the picks over 3000 seeds, enough for each allowed grenade to turn up and
            // for a forbidden one to show.
            std::set<int> grenades;
            for (unsigned seed = 1; seed <= 3000; ++seed) {
                std::mt19937 loot(seed), roll(seed);
                const ItemStack s = rollLoot(loot, roll, tier, {0, 0, false, lunar});
                const int v = toInt(s.type);
                if (s.type == ItemType::salvageScrap) {
                    // At tier 2 the scrap range is 30 to 56. The bounds use the passed tier for
                    // lunar rolls too.
                    EXPECT_GE(s.count, 8 * tier + 14);
                    EXPECT_LE(s.count, 14 * tier + 28);
                } else if (s.type == ItemType::ammo556) {
                    EXPECT_GE(s.count, 12);
                    EXPECT_LE(s.count, 8 * tier + 24);
                } else if (s.type == ItemType::ammo9mm) {
                    EXPECT_GE(s.count, 8);
                    EXPECT_LE(s.count, 18);
                } else if (s.type == ItemType::shells12g) {
                    EXPECT_GE(s.count, 4);
                    EXPECT_LE(s.count, 2 * tier + 8);
                } else {
                    EXPECT_EQ(s.count, 1);
                }
                EXPECT_NE(s.type, ItemType::implosionGrenade);
                // Accepts 19, one past the highest expected value, so a pick beyond the table
                // makes the sets differ.
                if (v >= 15 && v <= 19) grenades.insert(v);
            }
            std::set<int> expected;
            // Tier 1 allows 15 and 16, and tiers 3 and 4 both allow 15 to 18. A lunar roll at tier
            // 1 that wrongly counted as tier 2 would add 17.
            for (int g = 0; g <= std::min(tier, 3); ++g) expected.insert(15 + g);
            EXPECT_EQ(grenades, expected) << "tier " << tier << " lunar " << lunar;
        }
    }
}

TEST(LootRoll, ScavengerScalesScrapAndCountIsAtLeastOne) {
    // count = round((1 + 0.06 S) x base), base the third draw of the loot engine; in hundredths
    // that is ((100 + 6 S) x base + 50) / 100, halves rounding up.
    struct Case {
        int tier, scavenger;
    };
    int checked = 0;
    int halves = 0;
    for (const Case& k : {Case{2, 5}, Case{1, 3}, Case{2, 1}, Case{0, 0}}) {
        for (unsigned seed = 1; seed <= 600; ++seed) {
            std::mt19937 loot(seed), roll(seed), mirror(seed);
            const int c = draw(mirror, 0, 99);
            draw(mirror, 0, 999);
            const ItemStack s = rollLoot(loot, roll, k.tier, {k.scavenger, 0, false, false});
            // For other categories the third draw is not the scrap base, so the mirror would no
            // longer match.
            if (c > 18) continue;
            const int base = draw(mirror, 8 * k.tier + 14, 14 * k.tier + 28);
            // Whole numbers keep rounding errors out of the expected value: rank 3 and base 25
            // give 118 x 25 = 2950, and (2950 + 50) / 100 is 30.
            const int hundredths = (100 + 6 * k.scavenger) * base;
            if (hundredths % 100 == 50) ++halves;
            EXPECT_EQ(s.count, (hundredths + 50) / 100) << "seed " << seed << " base " << base;
            ++checked;
        }
    }
    // Without these two checks the loop could pass without having met any scrap or any exact half.
    EXPECT_GT(checked, 0);
    EXPECT_GT(halves, 0);

    // Exact halves round up: seed 227 at tier 2 draws scrap with base 45, and 1.3 x 45 = 58.5.
    {
        std::mt19937 loot(227), roll(227), mirror(227);
        ASSERT_LE(draw(mirror, 0, 99), 18);
        draw(mirror, 0, 999);
        // The standard does not fix how uniform_int_distribution maps engine output, so seed 227
        // gives 45 only with some libraries. The assertion stops the test here if the premise
        // fails.
        ASSERT_EQ(draw(mirror, 30, 56), 45);
        const ItemStack s = rollLoot(loot, roll, 2, {5, 0, false, false});
        EXPECT_EQ(s.type, ItemType::salvageScrap);
        EXPECT_EQ(s.count, 59);
    }
    // A negative tier still yields a sound stack.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // Put unchanged into the scrap formula, tier -5 would give a range from -26 to -42, which
        // runs backwards and which uniform_int_distribution does not accept.
        std::mt19937 loot(seed), roll(seed);
        EXPECT_GE(rollLoot(loot, roll, -5, {}).count, 1);
    }
}

TEST(LootRoll, UpgradeRollUsesTheSecondEngineOnlyWhenItCanMatter) {
    // FORTUNE 0 without TREASURE HUNTER: the upgrade engine is never touched.
    std::mt19937 loot(11), roll(99), untouched(99);
    for (int i = 0; i < 50; ++i) rollLoot(loot, roll, 3, {});
    // Engines compare by state, so equality means that not one number was drawn in the 50 rolls.
    EXPECT_EQ(roll, untouched);

    // TREASURE HUNTER (chance 120 / 1000): the upgrade raises a non-prototype rarity by one
    // exactly when u <= 120, and it is drawn for scrap and ammunition too.
    int raised = 0;
    for (unsigned seed = 1; seed <= 800; ++seed) {
        std::mt19937 lootA(seed), rollA(seed + 5000), mirror(seed), rollMirror(seed + 5000);
        const int c = draw(mirror, 0, 99);
        const int r = draw(mirror, 0, 999);
        const ItemStack s = rollLoot(lootA, rollA, 1, {0, 0, true, false});
        const Rarity base = lootRarityForRoll(r, 1, 0);
        // A prototype cannot go higher, so no upgrade is drawn. This depends on r alone, even when
        // the item is scrap.
        if (base == Rarity::prototype) {
            EXPECT_EQ(rollA, rollMirror);
            continue;
        }
        const int u = draw(rollMirror, 1, 1000);
        EXPECT_EQ(rollA, rollMirror) << "exactly one upgrade draw";
        // The draw was already checked above. For these categories it has no effect on the rarity.
        if (keepsCommon(c)) continue;
        // u = 120 still raises and 121 does not. Prototypes have left the loop by now, so adding
        // one stays within the rarities.
        const Rarity expected = u <= 120 ? toRarity(toInt(base) + 1) : base;
        EXPECT_EQ(s.rarity, expected);
        if (u <= 120) ++raised;
    }
    EXPECT_GT(raised, 0);
}

TEST(LootRoll, InputsComeFromTheProfileAndMission) {
    Profile p;
    // The two ranks differ, so swapping the indices would be noticed.
    p.skillRanks[20] = 4;
    p.skillRanks[21] = 2;
    p.majorSkills[5] = true;
    const LootRollInputs in = lootRollInputs(p, "lunar_outpost");
    EXPECT_EQ(in.scavengerRank, 4);
    EXPECT_EQ(in.fortuneRank, 2);
    EXPECT_TRUE(in.treasureHunter);
    EXPECT_TRUE(in.lunarOutpost);
    EXPECT_FALSE(lootRollInputs(p, "warehouse_13").lunarOutpost);
}

TEST(VariantSeed, HighHalfThenLowHalfBothNonZero) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 rng(seed), mirror(seed);
        // Starting the range at 1 is what keeps each half from being zero.
        std::uniform_int_distribution<std::uint32_t> half(1u, 0xFFFFFFFFu);
        const std::uint64_t hi = half(mirror);
        const std::uint64_t lo = half(mirror);
        const std::uint64_t s = rollVariantSeed(rng);
        // Multiplying by 2 to the 32nd moves the first draw into the upper half, so swapping the
        // draws would change the seed.
        EXPECT_EQ(s, hi * 0x100000000ull + lo);
        EXPECT_NE(s >> 32, 0u);
        EXPECT_NE(s & 0xFFFFFFFFull, 0u);
        // Equal states show that nothing beyond the two halves was drawn.
        EXPECT_EQ(rng, mirror);
    }
}

}  // namespace
}  // namespace vn
