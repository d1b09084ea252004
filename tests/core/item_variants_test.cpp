/*
 * Checks how a 64-bit seed, an item type and a rarity turn into stats, a name and two display
 * lines. The high word of the seed is the family, which picks the affix kinds and the name parts;
 * the low word sets the strength of the rolls and the serial number. Some tests pin exact results
 * for chosen seeds, others draw seeds from a generator with a fixed start and check limits and
 * relations. The display lines are mostly rebuilt from the stats of the same seed, so text and
 * numbers are held together. Melee stats are compared with the same weapon at seed 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/item_variants.h"

namespace vn {
namespace {

// Puts the family in the upper half and the roll in the lower, so seedOf(1, 2) is 4294967298. The
// cast has to come before the shift, because shifting a 32-bit value by 32 is undefined.
std::uint64_t seedOf(std::uint32_t high, std::uint32_t low) { return (std::uint64_t(high) << 32) | low; }

// Pins one complete result. Rarity 2 gives three affixes, and their order in affixKinds is part of
// the expectation. The serial 102 in the name is the low word 2 plus 100, and the R marks the
// rarity.
TEST(ItemVariants, RareRifleReference) {
    const std::uint64_t seed = seedOf(1, 2);
    ASSERT_EQ(seed, 4294967298ull);
    const VariantStats s = variantStats(ItemType::rifle, Rarity::rare, seed);
    EXPECT_EQ(s.affixCount, 3);
    EXPECT_EQ(s.affixKinds[0], 5);
    EXPECT_EQ(s.affixKinds[1], 4);
    EXPECT_EQ(s.affixKinds[2], 6);
    EXPECT_EQ(s.damagePct, 10);
    EXPECT_EQ(s.fireRatePct, 8);
    EXPECT_EQ(s.magazinePct, 4);
    EXPECT_EQ(s.reloadPct, 6);
    EXPECT_EQ(s.quality, 81);
    // The rifle's rolls must not reach the armor, mod or shield fields.
    EXPECT_EQ(s.damageReductionPct + s.moveSpeedPct + s.calibrationPct + s.capacityPct, 0);
    EXPECT_EQ(variantName(ItemType::rifle, Rarity::rare, seed), "KOVAC WARDEN // VIGIL-102 R");
    EXPECT_EQ(variantStatLine1(ItemType::rifle, Rarity::rare, seed), "DMG +10%  ROF +8%");
    EXPECT_EQ(variantStatLine2(ItemType::rifle, Rarity::rare, seed), "MAG +4%  RELOAD +6%");
}

// The common counterpart: a single affix, kind 4, raises both damage and reload by 3. The low word
// 1 gives serial 101, and a common item has no suffix after it. Stats that were not rolled still
// print, as +0%.
TEST(ItemVariants, CommonPistolReference) {
    const std::uint64_t seed = seedOf(7, 1);
    ASSERT_EQ(seed, 30064771073ull);
    const VariantStats s = variantStats(ItemType::pistol, Rarity::common, seed);
    EXPECT_EQ(s.affixCount, 1);
    EXPECT_EQ(s.affixKinds[0], 4);
    EXPECT_EQ(s.damagePct, 3);
    EXPECT_EQ(s.reloadPct, 3);
    EXPECT_EQ(s.fireRatePct, 0);
    EXPECT_EQ(s.magazinePct, 0);
    EXPECT_EQ(s.quality, 64);
    EXPECT_EQ(variantName(ItemType::pistol, Rarity::common, seed), "VANTA EXECUTOR // SABLE-101");
    EXPECT_EQ(variantStatLine1(ItemType::pistol, Rarity::common, seed), "DMG +3%  ROF +0%");
    EXPECT_EQ(variantStatLine2(ItemType::pistol, Rarity::common, seed), "MAG +0%  RELOAD +3%");
}

TEST(ItemVariants, PlainItemsHaveNoVariant) {
    // Seed 0, non-procedural types and values beyond 45 all give the catalogue item.
    struct Case { int type; std::uint64_t seed; };
    const Case cases[] = {{13, 0}, {34, 0}, {9, 0}, {0, 123456789}, {15, 99}, {46, seedOf(3, 3)}, {47, 5}, {60, 5}};
    for (const Case& c : cases) {
        // The tests run at prototype rarity, so a high rarity alone must not bring out a variant
        // either.
        SCOPED_TRACE(c.type);
        const ItemType t = toItemType(c.type);
        const VariantStats s = variantStats(t, Rarity::prototype, c.seed);
        EXPECT_EQ(s.affixCount, 0);
        EXPECT_EQ(s.quality, 0);
        EXPECT_EQ(s.damagePct + s.fireRatePct + s.magazinePct + s.reloadPct + s.damageReductionPct, 0);
        EXPECT_EQ(variantName(t, Rarity::prototype, c.seed), itemName(t));
        EXPECT_EQ(variantStatLine1(t, Rarity::prototype, c.seed), "LEGACY STANDARD PATTERN");
        EXPECT_EQ(variantStatLine2(t, Rarity::prototype, c.seed), "");
    }
}

TEST(ItemVariants, NamedFamiliesAddFixedBonusesAndTexts) {
    // Weapon mods roll calibration only and shields never touch the firearm or armor fields,
    // so what shows there is exactly the family bonus.
    const std::uint64_t carapace = seedOf(0x15012011, 77);
    const VariantStats mod = variantStats(ItemType::apAmmoKit, Rarity::rare, carapace);
    // Fixed bonus of this family, including the penalty on movement. It is added although the item
    // is a weapon mod, whose own rolls go to calibration.
    EXPECT_EQ(mod.damageReductionPct, 13);
    EXPECT_EQ(mod.moveSpeedPct, -2);
    EXPECT_GT(mod.calibrationPct, 0);
    // A named family replaces the whole generated name. The low word 77 would otherwise end it in
    // -177, followed by R for the rare rarity.
    EXPECT_EQ(variantName(ItemType::apAmmoKit, Rarity::rare, carapace), "SENTINEL ASSAULT CARAPACE // PROTOTYPE");
    EXPECT_EQ(variantStatLine2(ItemType::tacticalArmor, Rarity::common, carapace), "ASSAULT PLATING // DR +13% // HEAVY");

    const std::uint64_t pulse = seedOf(0x15011004, 5);
    // A shield picks up weapon bonuses here, because the family adds them whatever procedural type
    // carries the seed.
    const VariantStats shield = variantStats(ItemType::kineticShield, Rarity::prototype, pulse);
    EXPECT_EQ(shield.magazinePct, 10);
    EXPECT_EQ(shield.damagePct, 12);
    EXPECT_EQ(shield.fireRatePct, 8);
    EXPECT_EQ(shield.reloadPct, 0);
    EXPECT_EQ(variantName(ItemType::pulseCannon, Rarity::common, pulse), "PX-90 SELENE PULSE // SENTINEL TECH");
    // The second line also comes from the family, so a shield shows damage and fire rate in place
    // of its usual EFFECT and REBOOT.
    EXPECT_EQ(variantStatLine2(ItemType::kineticShield, Rarity::prototype, pulse),
              "SENTINEL CORE // DMG +12% // ROF +8%");

    // A third family with other bonuses: movement and bio resistance. The zero damage below shows
    // that the bonus of the previous family belongs to that family and not to shields.
    const std::uint64_t reactor = seedOf(0x15012033, 1);
    const VariantStats rig = variantStats(ItemType::voidShield, Rarity::common, reactor);
    EXPECT_EQ(rig.moveSpeedPct, 8);
    EXPECT_EQ(rig.bioResistPct, 18);
    EXPECT_EQ(rig.damagePct, 0);

    // Plain items and non-procedural types ignore the family entirely.
    EXPECT_EQ(variantName(ItemType::fragGrenade, Rarity::common, reactor), "FRAG GRENADE");
    EXPECT_EQ(variantStats(ItemType::fragGrenade, Rarity::common, reactor).moveSpeedPct, 0);
}

// Builds the expected text for one stat. Zero and positive values get a plus sign, while a
// negative value brings its own minus from to_string: 0 becomes " +0%" and -2 becomes " -2%" after
// the label.
std::string signedText(const char* label, int v) {
    return std::string(label) + (v >= 0 ? " +" : " ") + std::to_string(v) + "%";
}

TEST(ItemVariants, NegativeTotalsPrintTheirOwnSign) {
    // The carapace family takes 2 from movement; small common rolls leave a negative total.
    bool sawNegative = false;
    for (std::uint32_t low = 1; low < 200; ++low) {
        const std::uint64_t seed = seedOf(0x15012011, low);
        const VariantStats s = variantStats(ItemType::tacticalArmor, Rarity::common, seed);
        // Remembers whether any roll ended below zero. Without this and the check after the loop,
        // the test could pass without having met the case it is named for.
        sawNegative = sawNegative || s.moveSpeedPct < 0;
        EXPECT_EQ(variantStatLine1(ItemType::tacticalArmor, Rarity::common, seed),
                  signedText("DR", s.damageReductionPct) + "  " + signedText("MOVE", s.moveSpeedPct));
    }
    EXPECT_TRUE(sawNegative);
}

// Armor and shield affixes against their effect tables: per case the rolled kinds and
// magnitudes v (from the family and low word), then the totals the tables give for them. Each
// row of both tables appears, on each side of its thresholds.
TEST(ItemVariants, ArmorAffixTable) {
    // kinds lists the affixes in the order they are rolled, and its length is the expected affix
    // count. The four numbers after it are totals over those affixes, not values per affix.
    struct Case {
        ItemType type;
        Rarity rarity;
        std::uint32_t high, low;
        std::vector<int> kinds;
        int damageReduction, moveSpeed, noise, bioResist;
    };
    // In these rows the strength follows the low word and the rarity: common items get v 6 from
    // low word 1, 4 from 2 and 3 from 8. To reach another threshold, change the low word and keep
    // the high word, which holds the kind in place. Kind 4, for instance, gives 1 and 2 at v 4,
    // but 2 and 3 at v 6.
    const Case cases[] = {
        // kinds 0; v 3
        {ItemType::tacticalArmor, Rarity::common, 9, 8, {0}, 1, 0, 0, 0},
        // kinds 0; v 6
        {ItemType::combatHelmet, Rarity::common, 9, 1, {0}, 3, 0, 0, 0},
        // kinds 1; v 4
        {ItemType::scoutRig, Rarity::common, 10, 2, {1}, 0, 1, 0, 0},
        // kinds 1; v 6
        {ItemType::tacticalArmor, Rarity::common, 10, 1, {1}, 0, 2, 0, 0},
        // kinds 2; v 6
        {ItemType::combatHelmet, Rarity::common, 2, 1, {2}, 0, 0, 6, 0},
        // kinds 3; v 6
        {ItemType::scoutRig, Rarity::common, 3, 1, {3}, 0, 0, 0, 6},
        // kinds 4; v 4
        {ItemType::tacticalArmor, Rarity::common, 7, 2, {4}, 1, 0, 0, 2},
        // kinds 4; v 6
        {ItemType::combatHelmet, Rarity::common, 7, 1, {4}, 2, 0, 0, 3},
        // kinds 5; v 4
        {ItemType::scoutRig, Rarity::common, 1, 2, {5}, 0, 1, 2, 0},
        // kinds 5; v 6
        {ItemType::tacticalArmor, Rarity::common, 1, 1, {5}, 0, 2, 3, 0},
        // kinds 6; v 4
        {ItemType::combatHelmet, Rarity::common, 6, 2, {6}, 1, 1, 0, 0},
        // kinds 6; v 6
        {ItemType::scoutRig, Rarity::common, 6, 1, {6}, 2, 1, 0, 0},
        // kinds 6, 1; v 10, 5
        {ItemType::tacticalArmor, Rarity::uncommon, 6, 1, {6, 1}, 3, 3, 0, 0},
    };
    for (const Case& c : cases) {
        const std::uint64_t seed = seedOf(c.high, c.low);
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " seed " << c.high << ":" << c.low);
        const VariantStats s = variantStats(c.type, c.rarity, seed);
        // Must stop the test on a mismatch, because the loop below reads affixKinds up to the
        // expected length.
        ASSERT_EQ(s.affixCount, static_cast<int>(c.kinds.size()));
        for (std::size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(s.affixKinds[i], c.kinds[i]) << i;
        EXPECT_EQ(s.damageReductionPct, c.damageReduction);
        EXPECT_EQ(s.moveSpeedPct, c.moveSpeed);
        EXPECT_EQ(s.noisePct, c.noise);
        EXPECT_EQ(s.bioResistPct, c.bioResist);
        // Armor rolls must leave the weapon, mod and shield fields at zero, so an effect added to
        // the wrong field is caught here.
        EXPECT_EQ(s.damagePct + s.fireRatePct + s.magazinePct + s.reloadPct + s.calibrationPct + s.capacityPct +
                      s.rechargePct + s.rebootPct + s.effectPct + s.procChancePct,
                  0);
        EXPECT_EQ(variantStatLine1(c.type, c.rarity, seed),
                  signedText("DR", c.damageReduction) + "  " + signedText("MOVE", c.moveSpeed));
        // Noise is stored as a positive reduction and printed behind a fixed minus sign: 6 reads
        // as -6%, and 0 as -0%.
        EXPECT_EQ(variantStatLine2(c.type, c.rarity, seed),
                  "NOISE -" + std::to_string(c.noise) + "%  BIO +" + std::to_string(c.bioResist) + "%");
    }
}

// Rows with two affixes also confirm the single ones. Kind 1 gives recharge 9 at v 6, and in the
// row with kinds 7 and 1 it gives 8 at v 5, since kind 7 does not touch recharge. The same high
// word can mean another kind than for armor: 10 starts with kind 7 here and with kind 1 there.
TEST(ItemVariants, ShieldAffixTable) {
    struct Case {
        ItemType type;
        Rarity rarity;
        std::uint32_t high, low;
        std::vector<int> kinds;
        int capacity, recharge, reboot, effect, procChance;
    };
    const Case cases[] = {
        // kinds 0; v 6
        {ItemType::kineticShield, Rarity::common, 2, 1, {0}, 10, 0, 0, 0, 0},
        // kinds 1; v 6
        {ItemType::infernoShield, Rarity::common, 9, 1, {1}, 0, 9, 0, 0, 0},
        // kinds 2; v 6
        {ItemType::cryoShield, Rarity::common, 1, 1, {2}, 0, 0, 6, 0, 0},
        // kinds 3; v 6
        {ItemType::arcShield, Rarity::common, 6, 1, {3}, 0, 0, 0, 10, 0},
        // kinds 4; v 3
        {ItemType::toxicShield, Rarity::common, 7, 8, {4}, 0, 0, 0, 0, 1},
        // kinds 4; v 6
        {ItemType::vampiricShield, Rarity::common, 7, 1, {4}, 0, 0, 0, 0, 3},
        // kinds 5; v 4
        {ItemType::reflectorShield, Rarity::common, 8, 2, {5}, 3, 2, 0, 0, 0},
        // kinds 5; v 6
        {ItemType::phaseShield, Rarity::common, 8, 1, {5}, 3, 3, 0, 0, 0},
        // kinds 5, 3; v 10, 5
        {ItemType::blastShield, Rarity::uncommon, 8, 1, {5, 3}, 5, 5, 0, 9, 0},
        // kinds 6; v 4
        {ItemType::voidShield, Rarity::common, 22, 2, {6}, 0, 2, 2, 0, 0},
        // kinds 6; v 6
        {ItemType::kineticShield, Rarity::common, 22, 1, {6}, 0, 3, 3, 0, 0},
        // kinds 7; v 4
        {ItemType::infernoShield, Rarity::common, 10, 2, {7}, 0, 0, 0, 3, 1},
        // kinds 7; v 6
        {ItemType::cryoShield, Rarity::common, 10, 1, {7}, 0, 0, 0, 3, 2},
        // kinds 7, 1; v 10, 5
        {ItemType::arcShield, Rarity::uncommon, 10, 1, {7, 1}, 0, 8, 0, 5, 3},
        // kinds 8; v 6
        {ItemType::toxicShield, Rarity::common, 4, 1, {8}, 2, 0, 0, 3, 0},
        // kinds 8, 7; v 8, 9
        {ItemType::vampiricShield, Rarity::uncommon, 4, 12, {8, 7}, 2, 0, 0, 8, 3},
        // kinds 8, 7; v 10, 5
        {ItemType::reflectorShield, Rarity::uncommon, 4, 1, {8, 7}, 3, 0, 0, 8, 1},
    };
    for (const Case& c : cases) {
        const std::uint64_t seed = seedOf(c.high, c.low);
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " seed " << c.high << ":" << c.low);
        const VariantStats s = variantStats(c.type, c.rarity, seed);
        ASSERT_EQ(s.affixCount, static_cast<int>(c.kinds.size()));
        for (std::size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(s.affixKinds[i], c.kinds[i]) << i;
        EXPECT_EQ(s.capacityPct, c.capacity);
        EXPECT_EQ(s.rechargePct, c.recharge);
        EXPECT_EQ(s.rebootPct, c.reboot);
        EXPECT_EQ(s.effectPct, c.effect);
        EXPECT_EQ(s.procChancePct, c.procChance);
        EXPECT_EQ(s.damagePct + s.fireRatePct + s.magazinePct + s.reloadPct + s.damageReductionPct +
                      s.moveSpeedPct + s.noisePct + s.bioResistPct + s.calibrationPct,
                  0);
        EXPECT_EQ(variantStatLine1(c.type, c.rarity, seed),
                  signedText("CAP", c.capacity) + "  " + signedText("RECH", c.recharge));
        // Effect comes before reboot in the text. The proc chance appears in neither line, so only
        // the field check above covers it.
        EXPECT_EQ(variantStatLine2(c.type, c.rarity, seed),
                  signedText("EFFECT", c.effect) + "  " + signedText("REBOOT", c.reboot));
    }
}

// Properties over random seeds: the family (high word) alone fixes the affix kinds and the
// generated name parts; the rarity only decides how many kinds are used and how strong they are.
TEST(ItemVariants, FamilyDecidesKindsAndNamePartsWhateverTheRoll) {
    // A fixed start value makes each run draw the same seeds, so a failure can be repeated.
    std::mt19937_64 rng(20240611);
    const ItemType types[] = {ItemType::recoilStabilizer, ItemType::scoutRig, ItemType::pistol, ItemType::rifle,
                              ItemType::shotgun, ItemType::pulseCannon, ItemType::laserCannon,
                              ItemType::flamethrower, ItemType::phaseShield, ItemType::fireAxe};
    for (int n = 0; n < 400; ++n) {
        const std::uint64_t a = rng();
        // Keeps the family of a and draws a new low word, which gives two seeds that may differ
        // only in their roll.
        const std::uint64_t b = variantFamilyKey(a) | (rng() & 0xFFFFFFFFull);
        // Seed 0 means a plain item without affixes. The range of high words takes in the named
        // families used above, such as 0x15012011; their fixed names carry no serial, so the name
        // checks below would fail for them.
        if (a == 0 || b == 0 || ((a >> 32) >= 0x15011001ull && (a >> 32) <= 0x15012033ull)) continue;
        const ItemType t = types[n % std::size(types)];
        // Number of affix kinds by item group: 9 for shields, 7 for armor, 5 for weapon mods and 8
        // for the weapons in the list. Kinds run from 0, so each must stay below this number.
        const int kindCount = isShieldItem(t) ? 9 : (t == ItemType::scoutRig ? 7 : (t == ItemType::recoilStabilizer ? 5 : 8));
        // Lives outside the rarity loop so that each rarity can be compared with the one before it
        // for the same seed.
        VariantStats previous;
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(testing::Message() << "type " << int(t) << " rarity " << r << " seed " << a);
            const VariantStats sa = variantStats(t, toRarity(r), a);
            const VariantStats sb = variantStats(t, toRarity(r), b);
            // One more affix per rarity step, from 1 for common to 4 for prototype.
            ASSERT_EQ(sa.affixCount, std::min(r + 1, 4));
            for (int i = 0; i < sa.affixCount; ++i) {
                EXPECT_EQ(sa.affixKinds[i], sb.affixKinds[i]);
                EXPECT_LT(sa.affixKinds[i], kindCount);
                // An item never holds the same kind twice.
                for (int j = 0; j < i; ++j) EXPECT_NE(sa.affixKinds[i], sa.affixKinds[j]);
                // A higher rarity extends the kinds of a lower one, never reorders them.
                if (i < previous.affixCount) {
                    EXPECT_EQ(sa.affixKinds[i], previous.affixKinds[i]);
                }
            }
            // The quality range moves up and widens with rarity: 35 to 70 for common and 59 to 100
            // for prototype. The reference rifle fits with 81 in 51 to 90.
            EXPECT_GE(sa.quality, 8 * r + 35);
            EXPECT_LE(sa.quality, 10 * r + 70);
            // Name: maker, chassis and mark come from the family; the serial from the low word.
            const std::string na = variantName(t, toRarity(r), a);
            const std::string nb = variantName(t, toRarity(r), b);
            const std::string suffix = r == 2 ? " R" : (r == 3 ? " X-PROT" : "");
            // The serial lies between 100 and 999, so it always has three digits. Low words that
            // are 900 apart share a serial.
            const std::string tailA = "-" + std::to_string((a & 0xFFFFFFFFull) % 900 + 100) + suffix;
            const std::string tailB = "-" + std::to_string((b & 0xFFFFFFFFull) % 900 + 100) + suffix;
            // Guards the substr calls below: the sizes are unsigned, so a name shorter than its
            // tail would wrap to a huge position and substr would throw.
            ASSERT_GT(na.size(), tailA.size());
            ASSERT_GT(nb.size(), tailB.size());
            EXPECT_EQ(na.substr(na.size() - tailA.size()), tailA);
            // With serial and suffix cut off, the names of both seeds must be identical, since
            // they share a family.
            EXPECT_EQ(na.substr(0, na.size() - tailA.size()), nb.substr(0, nb.size() - tailB.size()));
            previous = sa;
        }
    }
}

TEST(ItemVariants, WeaponModsRollCalibrationOnly) {
    std::mt19937_64 rng(7);
    for (int n = 0; n < 200; ++n) {
        // Setting the lowest bit rules out seed 0, which would give a plain item with no
        // calibration.
        const std::uint64_t seed = rng() | 1;
        // Named families add bonuses outside calibration, such as the 13 damage reduction above,
        // which would break the zero check below.
        if ((seed >> 32) >= 0x15011001ull && (seed >> 32) <= 0x15012033ull) continue;
        const int r = n % 4;
        const VariantStats s = variantStats(ItemType::reflexOptic, toRarity(r), seed);
        // Each affix adds v + 2 with v in 2(r+1)+1 .. 4(r+1)+2.
        const int count = std::min(r + 1, 4);
        // Common has one affix worth 5 to 8, so the total is 5 to 8. Prototype has four worth 11
        // to 20 each, so 44 to 80.
        EXPECT_GE(s.calibrationPct, count * (2 * (r + 1) + 3));
        EXPECT_LE(s.calibrationPct, count * (4 * (r + 1) + 4));
        EXPECT_EQ(s.damagePct + s.fireRatePct + s.magazinePct + s.reloadPct + s.damageReductionPct +
                      s.moveSpeedPct + s.noisePct + s.bioResistPct + s.capacityPct + s.rechargePct +
                      s.rebootPct + s.effectPct + s.procChancePct,
                  0);
        EXPECT_EQ(variantStatLine1(ItemType::reflexOptic, toRarity(r), seed), signedText("CALIBRATION", s.calibrationPct));
        EXPECT_EQ(variantStatLine2(ItemType::reflexOptic, toRarity(r), seed),
                  "QUALITY " + std::to_string(s.quality) + " / 100");
    }
}

TEST(ItemVariants, MeleeBaseRowsScaledByRarity) {
    struct Case { ItemType type; Rarity rarity; int damage; float attackTime, reach, coneCos, knockback; int crit, bleed, pierce; };
    const Case cases[] = {
        {ItemType::combatKnife, Rarity::common, 24, 0.34f, 46, 0.42f, 58, 8, 18, 0},
        // 82 * 1.36 = 111.52; (1 - 0.09) * 0.92; 62 + 4; 1.16 * 210
        {ItemType::sledgehammer, Rarity::rare, 112, 0.91f * 0.92f, 66, 0.27f, 243.6f, 11, 16, 36},
        // 74 * 1.68 = 124.32; (1 - 0.135) * 0.68; 60 + 6; 1.24 * 176
        {ItemType::arcShockMaul, Rarity::prototype, 124, 0.865f * 0.68f, 66, 0.30f, 218.24f, 19, 23, 50},
        // 38 * 1.16 = 44.08
        {ItemType::tacticalMachete, Rarity::uncommon, 44, 0.955f * 0.46f, 56, 0.36f, 88.56f, 10, 33, 10},
        // Not a melee weapon: the knife row.
        {ItemType::pistol, Rarity::common, 24, 0.34f, 46, 0.42f, 58, 8, 18, 0},
        // Rarity bytes beyond 3 scale like a prototype in every term: 82 * 1.68 = 137.76;
        // (1 - 0.135) * 0.92; 62 + 6; 1.24 * 210; 5 + 9, 6 + 15, 24 + 18
        {ItemType::sledgehammer, toRarity(23), 138, 0.865f * 0.92f, 68, 0.27f, 260.4f, 14, 21, 42},
        {ItemType::combatKnife, toRarity(255), 40, 0.865f * 0.34f, 52, 0.42f, 71.92f, 17, 33, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        const MeleeStats m = meleeStats(c.type, c.rarity, 0);
        EXPECT_EQ(m.damage, c.damage);
        // The expected value is itself a product of floats, so a small tolerance absorbs the
        // rounding.
        EXPECT_NEAR(m.attackTime, c.attackTime, 1e-5);
        EXPECT_FLOAT_EQ(m.reach, c.reach);
        EXPECT_FLOAT_EQ(m.coneCos, c.coneCos);
        EXPECT_NEAR(m.knockback, c.knockback, 1e-3);
        EXPECT_EQ(m.critPct, c.crit);
        EXPECT_EQ(m.bleedPct, c.bleed);
        EXPECT_EQ(m.armorPiercePct, c.pierce);
    }
}

TEST(ItemVariants, SeededMeleeStaysWithinItsBounds) {
    std::mt19937_64 rng(99);
    for (int n = 0; n < 300; ++n) {
        const std::uint64_t seed = rng() | 1;
        // Walks through types 34 to 45, which are the melee weapons.
        const ItemType t = toItemType(34 + n % 12);
        const Rarity r = toRarity(n % 4);
        // The same weapon and rarity without a roll, as the baseline for the limits below.
        const MeleeStats plain = meleeStats(t, r, 0);
        const MeleeStats m = meleeStats(t, r, seed);
        const VariantStats s = variantStats(t, r, seed);
        EXPECT_GE(m.damage, 1);
        // A roll may cut the attack time to 72 percent of the baseline or lengthen it to 110
        // percent. The extra factors leave room for float rounding at the limits. For a baseline
        // of 0.34 that is about 0.245 to 0.374.
        EXPECT_GE(m.attackTime, plain.attackTime * 0.72f * 0.9999f);
        EXPECT_LE(m.attackTime, plain.attackTime * 1.1f * 1.0001f);
        EXPECT_EQ(m.reach, plain.reach);
        EXPECT_EQ(m.critPct, plain.critPct);
        // The roll applies to the baseline damage after that was rounded to a whole number, and
        // the result is rounded again. A baseline of 24 with +10% gives 26.4, so 26. Doing both in
        // one step could differ by one.
        EXPECT_EQ(m.damage, std::max(1, int(std::round((1.0f + 0.01f * s.damagePct) * plain.damage))));
        const std::string line1 = variantStatLine1(t, r, seed);
        // Melee lines show final figures instead of percentages. SPD is 100 divided by the attack
        // time, so a faster weapon shows a larger number: 0.34 reads as 294.
        EXPECT_EQ(line1, "DMG " + std::to_string(m.damage) + "  SPD " +
                             std::to_string(int(std::round(100.0f / m.attackTime))));
        EXPECT_EQ(variantStatLine2(t, r, seed), "REACH " + std::to_string(int(std::round(m.reach))) + "  CRIT " +
                                                   std::to_string(m.critPct) + "%");
    }
}

TEST(ItemVariants, SeededMeleeBeyondPrototypeReadsAsPrototype) {
    std::mt19937_64 rng(23);
    for (int n = 0; n < 60; ++n) {
        const std::uint64_t seed = rng() | 1;
        const ItemType t = toItemType(34 + n % 12);
        // 4 is the first value past prototype and 255 the largest a byte holds. At 23 an unlimited
        // step of 0.045 would reach 1.035 and push the attack time below zero, which the first
        // check in the loop body would catch.
        for (int rarity : {4, 23, 255}) {
            SCOPED_TRACE(testing::Message() << "type " << int(t) << " rarity " << rarity << " seed " << seed);
            const MeleeStats high = meleeStats(t, toRarity(rarity), seed);
            const MeleeStats prototype = meleeStats(t, Rarity::prototype, seed);
            EXPECT_GT(high.attackTime, 0.0f);
            EXPECT_EQ(high.damage, prototype.damage);
            EXPECT_FLOAT_EQ(high.attackTime, prototype.attackTime);
            EXPECT_FLOAT_EQ(high.reach, prototype.reach);
            EXPECT_EQ(high.critPct, prototype.critPct);
            // The texts must match as well, since they are worked out from the type, rarity and
            // seed passed to them and not from the stats above.
            EXPECT_EQ(variantStatLine1(t, toRarity(rarity), seed), variantStatLine1(t, Rarity::prototype, seed));
            EXPECT_EQ(variantStatLine2(t, toRarity(rarity), seed), variantStatLine2(t, Rarity::prototype, seed));
        }
    }
}

TEST(ItemVariants, ExoticAndShieldLinesUseTheirLabels) {
    const std::uint64_t seed = seedOf(42, 4242);
    struct Case { ItemType type; const char* first; const char* second; };
    // The four weapons share the fields magazinePct and reloadPct, and only the words in front of
    // them change. The first line reads DMG and ROF for each of them.
    const Case cases[] = {{ItemType::pulseCannon, "BLAST", "RECOVERY"},
                          {ItemType::laserCannon, "ENERGY", "RECHARGE"},
                          {ItemType::flamethrower, "FUEL", "REFILL"},
                          {ItemType::shotgun, "MAG", "RELOAD"}};
    for (const Case& c : cases) {
        const VariantStats s = variantStats(c.type, Rarity::rare, seed);
        EXPECT_EQ(variantStatLine2(c.type, Rarity::rare, seed),
                  signedText(c.first, s.magazinePct) + "  " + signedText(c.second, s.reloadPct));
        EXPECT_EQ(variantStatLine1(c.type, Rarity::rare, seed),
                  signedText("DMG", s.damagePct) + "  " + signedText("ROF", s.fireRatePct));
    }
    // Shields and armor take their second line from other fields than weapons do, so they are
    // checked apart from the table.
    const VariantStats sh = variantStats(ItemType::arcShield, Rarity::prototype, seed);
    EXPECT_EQ(variantStatLine1(ItemType::arcShield, Rarity::prototype, seed),
              signedText("CAP", sh.capacityPct) + "  " + signedText("RECH", sh.rechargePct));
    EXPECT_EQ(variantStatLine2(ItemType::arcShield, Rarity::prototype, seed),
              signedText("EFFECT", sh.effectPct) + "  " + signedText("REBOOT", sh.rebootPct));
    const VariantStats ar = variantStats(ItemType::combatHelmet, Rarity::uncommon, seed);
    EXPECT_EQ(variantStatLine2(ItemType::combatHelmet, Rarity::uncommon, seed),
              "NOISE -" + std::to_string(ar.noisePct) + "%  BIO +" + std::to_string(ar.bioResistPct) + "%");
    // Other procedural types use their short name as chassis.
    const std::string helmet = variantName(ItemType::combatHelmet, Rarity::uncommon, seed);
    // Looks for the chassis part alone, so the test does not depend on which maker or mark the
    // family picks.
    EXPECT_NE(helmet.find(" HELMET // "), std::string::npos) << helmet;
}

}  // namespace
}  // namespace vn
