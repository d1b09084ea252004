// Item cells: names, rarity lines, melee icons and the tooltip lines of both sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/rules/combat/item_stat_lines.h"

namespace vn {
namespace {

using Lines = std::vector<std::string>;

// A seed of 0 stands for an item without a rolled variant. The mods bits combine: 5 prints STAB
// and AP, and 15 adds MAG and OPTIC.
ItemStack statItem(ItemType type, Rarity rarity = Rarity::common, int count = 1, std::uint64_t seed = 0,
                  std::uint8_t mods = 0) {
    ItemStack s;
    s.type = type;
    s.rarity = rarity;
    s.count = count;
    s.seed = seed;
    s.modsMask = mods;
    return s;
}

// Starts from an empty list because the function under test appends; the result is then its
// complete output, in order.
Lines linesOf(const ItemStack& s, StatLineSet set) {
    Lines out;
    appendItemStatLines(out, s, set);
    return out;
}

// One stack with the full text expected from each of the two line sets, so a difference between
// them is visible side by side.
struct LinesCase {
    const char* name;
    ItemStack stack;
    Lines panel;
    Lines hud;
};

// With no seed, the numbers come from the type, rarity and mods alone. The Panel set gives the
// reload time in milliseconds where the Hud set gives a percentage, and the Hud set leaves out the
// mods, knockback, bleed and armour pierce lines. The rare shield shows its rarity bonus (+20% and
// +12%) in the Panel set but +0% in the Hud set.
TEST(ItemStatLines, SeedlessStacksByFamily) {
    // Labels are padded so that values begin at column 13, counted from zero, and the comparison
    // is exact, spaces included. That covers the blank after "STAB AP ": those tags carry a
    // trailing space, while OPTIC does not. The rifle's rate is 60 / 0.095 = 631.6, rounded to
    // 632.
    const std::vector<LinesCase> cases = {
        {"rifle",
         statItem(ItemType::rifle),
         {"DAMAGE       22", "FIRE RATE    632 RPM", "MAGAZINE     30", "RELOAD       720 MS", "QUALITY      COMMON"},
         {"DAMAGE       22", "FIRE RATE    632 RPM", "MAGAZINE     30", "RELOAD MOD   -0%", "QUALITY      COMMON"}},
        {"pistol",
         statItem(ItemType::pistol),
         {"DAMAGE       34", "FIRE RATE    273 RPM", "MAGAZINE     12", "RELOAD       720 MS", "QUALITY      COMMON"},
         {"DAMAGE       34", "FIRE RATE    273 RPM", "MAGAZINE     12", "RELOAD MOD   -0%", "QUALITY      COMMON"}},
        {"shotgun",
         statItem(ItemType::shotgun),
         {"DAMAGE       17 x6", "FIRE RATE    88 RPM", "MAGAZINE     6", "RELOAD       920 MS", "QUALITY      COMMON"},
         {"DAMAGE       17 x6", "FIRE RATE    88 RPM", "MAGAZINE     6", "RELOAD MOD   -0%", "QUALITY      COMMON"}},
        {"rare rifle with stabilizer and AP kit",
         statItem(ItemType::rifle, Rarity::rare, 1, 0, 1 | 4),
         {"DAMAGE       27", "FIRE RATE    632 RPM", "MAGAZINE     30", "RELOAD       720 MS", "MODS         STAB AP ",
          "QUALITY      RARE"},
         {"DAMAGE       27", "FIRE RATE    632 RPM", "MAGAZINE     30", "RELOAD MOD   -0%", "QUALITY      RARE"}},
        {"every mod",
         statItem(ItemType::pistol, Rarity::common, 1, 0, 15),
         {"DAMAGE       34", "FIRE RATE    273 RPM", "MAGAZINE     12", "RELOAD       720 MS",
          "MODS         STAB MAG AP OPTIC", "QUALITY      COMMON"},
         {"DAMAGE       34", "FIRE RATE    273 RPM", "MAGAZINE     12", "RELOAD MOD   -0%", "QUALITY      COMMON"}},
        {"common knife",
         statItem(ItemType::combatKnife),
         {"DAMAGE       24", "ATTACK       340 MS", "REACH        46", "CRIT         8%", "KNOCKBACK    58",
          "BLEED        18%", "QUALITY      COMMON"},
         {"DAMAGE       24", "ATTACK       340 MS", "REACH        46", "CRIT         8%", "QUALITY      COMMON"}},
        {"uncommon machete",
         statItem(ItemType::tacticalMachete, Rarity::uncommon),
         {"DAMAGE       44", "ATTACK       439 MS", "REACH        56", "CRIT         10%", "KNOCKBACK    89",
          "BLEED        33%", "ARMOR PIERCE 10%", "QUALITY      UNCOMMON"},
         {"DAMAGE       44", "ATTACK       439 MS", "REACH        56", "CRIT         10%", "QUALITY      UNCOMMON"}},
        {"rare shield",
         statItem(ItemType::arcShield, Rarity::rare),
         {"CAPACITY     +20%", "RECHARGE     +12%", "REBOOT       -0%", "EFFECT       +0%", "QUALITY      RARE"},
         {"CAPACITY     +0%", "RECHARGE     +0%", "REBOOT       -0%", "EFFECT       +0%", "QUALITY      RARE"}},
        {"uncommon armor",
         statItem(ItemType::tacticalArmor, Rarity::uncommon),
         {"DAMAGE RED.  +12%", "QUALITY      UNCOMMON"},
         {"DAMAGE RED.  +12%", "QUALITY      UNCOMMON"}},
        {"prototype helmet",
         statItem(ItemType::combatHelmet, Rarity::prototype),
         {"DAMAGE RED.  +8%", "QUALITY      PROTOTYPE"},
         {"DAMAGE RED.  +8%", "QUALITY      PROTOTYPE"}},
        {"scout rig",
         statItem(ItemType::scoutRig),
         {"MOVE SPEED   +2%", "QUALITY      COMMON"},
         {"MOVE SPEED   +2%", "QUALITY      COMMON"}},
        {"extended mag",
         statItem(ItemType::extendedMag),
         {"MODULE       MAG CAPACITY", "QUALITY      COMMON"},
         {"MODULE       MAG CAPACITY", "QUALITY      COMMON"}},
        {"reflex optic",
         statItem(ItemType::reflexOptic),
         {"MODULE       AIM / FIRE RATE", "QUALITY      COMMON"},
         {"MODULE       AIM / FIRE RATE", "QUALITY      COMMON"}},
    };
    // Whole lists are compared, so a missing, extra or reordered line fails as surely as a wrong
    // number.
    for (const LinesCase& c : cases) {
        EXPECT_EQ(linesOf(c.stack, StatLineSet::Panel), c.panel) << c.name;
        EXPECT_EQ(linesOf(c.stack, StatLineSet::Hud), c.hud) << c.name;
    }
}

// These types have set texts instead of computed numbers. For scrap, ammunition, fuel, blueprints
// and helium the Hud set replaces the description with the stack count; the medkit keeps its
// description in both and shows no count.
TEST(ItemStatLines, FixedLinesByType) {
    // Order matters here: frag and incendiary list damage first in the Panel set and type first in
    // the Hud set, and implosion loses its damage line in the Hud set. Type 60 has no description
    // at all, so the Panel set is left with the quality line and the Hud set falls back to the
    // count.
    const std::vector<LinesCase> cases = {
        {"scrap", statItem(ItemType::salvageScrap, Rarity::common, 40),
         {"RESOURCE     CRAFT / UPGRADE", "QUALITY      COMMON"}, {"STACK        40", "QUALITY      COMMON"}},
        {"medkit", statItem(ItemType::combatMedkit, Rarity::common, 2),
         {"USE          RESTORE HEALTH", "QUALITY      COMMON"}, {"USE          RESTORE HEALTH", "QUALITY      COMMON"}},
        {"9mm", statItem(ItemType::ammo9mm, Rarity::common, 30),
         {"AMMO         9MM", "QUALITY      COMMON"}, {"STACK        30", "QUALITY      COMMON"}},
        {"5.56", statItem(ItemType::ammo556, Rarity::common, 60),
         {"AMMO         5.56", "QUALITY      COMMON"}, {"STACK        60", "QUALITY      COMMON"}},
        {"shells", statItem(ItemType::shells12g, Rarity::common, 12),
         {"AMMO         12 GAUGE", "QUALITY      COMMON"}, {"STACK        12", "QUALITY      COMMON"}},
        {"frag", statItem(ItemType::fragGrenade),
         {"DAMAGE       HIGH BLAST", "TYPE         FRAGMENTATION", "QUALITY      COMMON"},
         {"TYPE         FRAGMENTATION", "DAMAGE       HIGH BLAST", "QUALITY      COMMON"}},
        {"incendiary", statItem(ItemType::incendiaryGrenade),
         {"DAMAGE       FIRE / DOT", "TYPE         INCENDIARY", "QUALITY      COMMON"},
         {"TYPE         INCENDIARY", "DAMAGE       FIRE / DOT", "QUALITY      COMMON"}},
        {"emp", statItem(ItemType::empGrenade),
         {"EFFECT       SHOCK / DISRUPT", "QUALITY      COMMON"}, {"EFFECT       SHOCK / DISRUPT", "QUALITY      COMMON"}},
        {"cryo", statItem(ItemType::cryoGrenade),
         {"EFFECT       FREEZE / SLOW", "QUALITY      COMMON"}, {"EFFECT       FREEZE / SLOW", "QUALITY      COMMON"}},
        {"implosion", statItem(ItemType::implosionGrenade),
         {"DAMAGE       IMPLOSION", "EFFECT       PULL / BLAST", "QUALITY      COMMON"},
         {"EFFECT       PULL / BLAST", "QUALITY      COMMON"}},
        {"fuel", statItem(ItemType::flamerFuelCell, Rarity::common, 3),
         {"RESOURCE     FLAMER FUEL", "QUALITY      COMMON"}, {"STACK        3", "QUALITY      COMMON"}},
        {"blueprint", statItem(ItemType::encryptedBlueprint),
         {"RESEARCH     BLUEPRINT DATA", "QUALITY      COMMON"}, {"STACK        1", "QUALITY      COMMON"}},
        {"helium", statItem(ItemType::helium3Cell, Rarity::common, 5),
         {"RESOURCE     HELIUM-3", "QUALITY      COMMON"}, {"STACK        5", "QUALITY      COMMON"}},
        {"outside the catalogue", statItem(toItemType(60)), {"QUALITY      COMMON"},
         {"STACK        1", "QUALITY      COMMON"}},
    };
    for (const LinesCase& c : cases) {
        EXPECT_EQ(linesOf(c.stack, StatLineSet::Panel), c.panel) << c.name;
        EXPECT_EQ(linesOf(c.stack, StatLineSet::Hud), c.hud) << c.name;
    }
}

TEST(ItemStatLines, FirearmBonusesStopAtTheirFloors) {
    // Bonuses go in as percentages and the expected numbers come out in the units shown to the
    // player. Weapon 0 is the pistol, 1 the rifle and 2 the shotgun.
    struct Case {
        const char* name;
        int weapon;
        int fireRatePct;
        int reloadPct;
        long rpm;
        long reloadMs;
    };
    // A bonus shortens the time by its percentage until a floor is met. 42 % leaves 0.58 and 48 %
    // leaves 0.52, exactly the floors, so 50 % and 60 % give the same results: 60 / 0.0551 = 1089
    // rounds a minute. The shotgun reload stops at 920 x 0.52 = 478.4 ms, shown as 478. Negative
    // bonuses count as zero, so they cannot slow a weapon below its base.
    const std::vector<Case> cases = {
        // 0.095 s x 0.58 = 0.0551 s a shot; 0.72 s x 0.52 = 374.4 ms.
        {"rifle past both floors", 1, 50, 60, 1089, 374},
        {"rifle at 42 % / 48 %", 1, 42, 48, 1089, 374},
        {"shotgun reload floor", 2, 0, 90, 88, 478},
        {"negative bonuses keep the base", 0, -30, -25, 273, 720},
    };
    for (const Case& c : cases) {
        VariantStats vs;
        vs.fireRatePct = c.fireRatePct;
        vs.reloadPct = c.reloadPct;
        // Rarity index 0 is used so that rarity does not change the numbers and only the bonuses
        // act.
        const FirearmStatNumbers n = firearmStatNumbers(c.weapon, 0, vs);
        EXPECT_EQ(n.roundsPerMinute, c.rpm) << c.name;
        EXPECT_EQ(n.reloadMs, c.reloadMs) << c.name;
    }
    VariantStats vs;
    vs.damagePct = 10;
    vs.magazinePct = 50;
    const FirearmStatNumbers prototypePistol = firearmStatNumbers(0, 3, vs);
    EXPECT_EQ(prototypePistol.damage, 51);  // 1.36 x 34 x 1.1 = 50.864
    // 12 rounds x 1.5 = 18.
    EXPECT_EQ(prototypePistol.magazine, 18);
    vs.damagePct = -100;
    // Minus 100 % would take the damage to zero; the result is held at 1. The magazine bonus set
    // above is still in place but has no part in this number.
    EXPECT_EQ(firearmStatNumbers(2, 0, vs).damage, 1);
}

TEST(ItemStatLines, ExoticShowsEachProceduralLineOnce) {
    const ItemStack pulse = statItem(ItemType::pulseCannon, Rarity::rare, 1, 0x5A17C0DE00000123ULL);
    // The rolled lines are asked for rather than written out, so the test checks where they appear
    // and does not depend on what this seed happens to roll.
    const std::string line1 = variantStatLine1(pulse.type, pulse.rarity, pulse.seed);
    const std::string line2 = variantStatLine2(pulse.type, pulse.rarity, pulse.seed);
    ASSERT_FALSE(line1.empty());
    Lines panel = {"TYPE         PULSE CANNON", line1};
    // A variant may have no second line. It must then be left out entirely, not printed as an
    // empty row.
    if (!line2.empty()) panel.push_back(line2);
    panel.push_back("ROLE         CHARGE / BLAST");
    panel.push_back("QUALITY      RARE");
    EXPECT_EQ(linesOf(pulse, StatLineSet::Panel), panel);
    // The Hud set is the same list without its first entry, the TYPE line.
    Lines hud(panel.begin() + 1, panel.end());
    EXPECT_EQ(linesOf(pulse, StatLineSet::Hud), hud);

    // These two have no seed, so just the fixed lines are checked: TYPE must come first, while
    // ROLE may stand anywhere.
    const Lines laser = linesOf(statItem(ItemType::laserCannon), StatLineSet::Panel);
    EXPECT_EQ(laser.front(), "TYPE         LASER CANNON");
    EXPECT_NE(std::find(laser.begin(), laser.end(), "ROLE         CONTINUOUS BEAM"), laser.end());
    const Lines flamer = linesOf(statItem(ItemType::flamethrower), StatLineSet::Panel);
    EXPECT_EQ(flamer.front(), "TYPE         FLAMETHROWER");
    EXPECT_NE(std::find(flamer.begin(), flamer.end(), "ROLE         AREA DENIAL"), flamer.end());
}

// The first seed whose rolled variant passes the test; the family (high word) picks the affixes.
std::uint64_t affixSeedWhere(ItemType type, Rarity rarity, bool (*want)(const VariantStats&)) {
    for (std::uint64_t k = 1; k < 5000; ++k) {
        // Puts k in both halves, so the family changes with every try and the low word varies too.
        // For k = 1 the seed is 0x100000001.
        const std::uint64_t seed = (k << 32) | k;
        if (want(variantStats(type, rarity, seed))) return seed;
    }
    // Zero means that none of the 4999 candidates passed. It cannot be mistaken for a find, since
    // k starts at 1, and callers must check for it because a zero seed would give an item with no
    // variant.
    return 0;
}

TEST(ItemStatLines, PanelOnlyLinesStayOutOfTheBackpack) {
    // Pairs a condition on the rolled stats with the line that such a roll must produce. The
    // lambdas capture nothing, which is what lets them convert to plain function pointers.
    struct Case {
        const char* name;
        ItemType type;
        bool (*want)(const VariantStats&);
        std::string (*panelLine)(const VariantStats&);
    };
    const Case cases[] = {
        {"mod calibration", ItemType::recoilStabilizer, [](const VariantStats& v) { return v.calibrationPct >= 1; },
         [](const VariantStats& v) { return "CALIBRATION  +" + std::to_string(v.calibrationPct) + "%"; }},
        {"shield proc chance", ItemType::arcShield, [](const VariantStats& v) { return v.procChancePct >= 1; },
         [](const VariantStats& v) { return "PROC CHANCE  +" + std::to_string(v.procChancePct) + "%"; }},
        {"armour's own move speed", ItemType::tacticalArmor, [](const VariantStats& v) { return v.moveSpeedPct > 0; },
         [](const VariantStats& v) { return "MOVE SPEED   +" + std::to_string(v.moveSpeedPct) + "%"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t seed = affixSeedWhere(c.type, Rarity::rare, c.want);
        ASSERT_NE(seed, 0u);
        const ItemStack stack = statItem(c.type, Rarity::rare, 1, seed);
        // Built from the stats of the seed just found, so the expected percentage follows the roll
        // instead of being fixed here.
        const std::string wanted = c.panelLine(variantStats(c.type, Rarity::rare, seed));
        const Lines panel = linesOf(stack, StatLineSet::Panel);
        const Lines hud = linesOf(stack, StatLineSet::Hud);
        EXPECT_EQ(std::count(panel.begin(), panel.end(), wanted), 1);
        EXPECT_EQ(std::count(hud.begin(), hud.end(), wanted), 0);
        // Together with the two counts above, this shows that the wanted line is the whole
        // difference in length between the sets. Adding one to the smaller side also avoids
        // subtracting unsigned sizes.
        EXPECT_EQ(hud.size() + 1, panel.size());
    }
}

TEST(ItemStatLines, SeededFirearmAddsItsProceduralLinesBeforeQuality) {
    const ItemStack rifle = statItem(ItemType::rifle, Rarity::uncommon, 1, 0x0BADF00D00000777ULL);
    const Lines lines = linesOf(rifle, StatLineSet::Panel);
    const std::string line1 = variantStatLine1(rifle.type, rifle.rarity, rifle.seed);
    ASSERT_FALSE(line1.empty());
    // Four base lines, at least one rolled line and the quality line make six; the check also
    // guards the index 4 used next.
    ASSERT_GE(lines.size(), 6u);
    // Indices 0 to 3 hold damage, fire rate, magazine and reload. The stack has no mods, so no
    // MODS line comes between them and the first rolled line.
    EXPECT_EQ(lines[4], line1);
    EXPECT_EQ(lines.back(), "QUALITY      UNCOMMON");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line1), 1);
}

TEST(ItemCells, NamesLinesAndMeleeIcons) {
    EXPECT_EQ(itemCellName(statItem(ItemType::rifle)), "VX-12 RIFLE");
    const ItemStack seeded = statItem(ItemType::pistol, Rarity::rare, 1, 0x0123456700000042ULL);
    // A seeded weapon takes its rolled name, where the seedless rifle above keeps the catalogue
    // one.
    EXPECT_EQ(itemCellName(seeded), variantName(seeded.type, seeded.rarity, seeded.seed));
    // A medkit keeps its catalogue name even though its seed is not zero.
    EXPECT_EQ(itemCellName(statItem(ItemType::combatMedkit, Rarity::common, 1, 99)), "COMBAT MEDKIT");
    EXPECT_EQ(itemCellLine(statItem(ItemType::ammo556, Rarity::uncommon, 60)), "UNCOMMON // QTY 60");
    EXPECT_EQ(itemMeleeIcon(ItemType::combatKnife), 0);
    EXPECT_EQ(itemMeleeIcon(ItemType::arcShockMaul), 11);
    // Icons for melee weapons start at 0, so "none" has to be negative; a caller must test for -1
    // before using the value as an index.
    EXPECT_EQ(itemMeleeIcon(ItemType::rifle), -1);
}

}  // namespace
}  // namespace vn
