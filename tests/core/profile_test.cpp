/*
 * Pins down the profile save format and how tolerant its reader is. Tests feed text to readProfile
 * or capture text from writeProfile through string streams; those that need real files go through
 * saveProfile and loadProfile in a temporary directory. richProfile supplies a filled profile and
 * expectSameProfile compares two of them, both for round trips and to show that a failed read
 * leaves the caller's data alone. Expected numbers are literals, because existing save files
 * depend on the exact keys, field order and limits.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/file_replace.h"
#include "core/profile.h"
#include "item_stacks.h"
#include "test_support.h"

namespace vn {
namespace {

namespace fs = std::filesystem;

// Reads into a default profile, so a field the text does not mention keeps its default. The
// profile comes back even when the read fails; pass ok when the outcome matters.
Profile loadProfileText(const std::string& text, bool* ok = nullptr) {
    Profile p;
    std::istringstream in(text);
    const bool result = readProfile(p, in);
    if (ok) *ok = result;
    return p;
}

// A profile with a distinct value in every field the file holds.
Profile richProfile() {
    Profile p;
    p.scrap = 12345;
    p.level = 37;
    p.xp = 9876;
    // Cycles through ranks 0 to 5, the full range the reader keeps, so clamping changes nothing on
    // the way back.
    for (int i = 0; i < SKILL_COUNT; ++i) p.skillRanks[i] = static_cast<std::uint8_t>(i % 6);
    for (int i = 0; i < MAJOR_SKILL_COUNT; ++i) p.majorSkills[i] = i % 3 == 0;
    p.extracts = 41;
    // Negative on purpose: deaths must come back as stored, unlike xp, which the reader raises to
    // 0.
    p.deaths = -3;
    p.safeRoomLevel = 4;
    p.workbenchLevel = 3;
    p.fabricatorLevel = 2;
    p.powerCoreLevel = 5;
    p.teleporterLevel = 4;
    // Binary 1101, a set with a gap. Rebuilding the routes from teleporter and safe room levels
    // gives an unbroken run of low bits, so 13 survives only if the stored value is used.
    p.unlockedRoutes = 13;
    p.medBayLevel = 3;
    for (int w = 0; w < 3; ++w) {
        p.weapons[w].rarity = toRarity(w + 1);
        // Gives the masks 3, 6 and 12, different for each slot and all within four mod bits.
        p.weapons[w].modsMask = static_cast<std::uint8_t>(3 << w);
        // The top bit is set, so reading the seed through a signed 64-bit number would fail.
        p.weapons[w].seed = 0xFEDCBA9876543210ull + w;
        for (int m = 0; m < 4; ++m) {
            p.weapons[w].modSeeds[m] = 1000ull * w + m + 1;
            p.weapons[w].modRarities[m] = toRarity((w + m) % 4);
        }
        // Filled in so that the round-trip test can see the uuids come back empty.
        p.weapons[w].uuid = "weapon-" + std::to_string(w);
    }
    p.weaponEquipped = {true, false, true};
    p.exoticIndex = 1;
    p.exoticRarity = Rarity::prototype;
    p.exoticSeed = 0xFFFFFFFFFFFFFFFFull;
    // Rarities run 3, 2, 1, the middle piece is not equipped, and the seeds are 77, 77 * 1024 and
    // 77 * 1048576, so swapped pieces show up in the comparison.
    for (int g = 0; g < 3; ++g) p.gear[g] = LoadoutGear{toRarity(3 - g), g != 1, 77ull << (g * 10)};
    p.shield = LoadoutModule{true, ItemType::phaseShield, Rarity::rare, 555};
    p.melee = LoadoutModule{false, ItemType::arcShockMaul, Rarity::uncommon, 666};
    ItemStack gun = test::stackOf(ItemType::rifle, 1, Rarity::rare);
    gun.modsMask = 9;
    // This is 2 to the power 32 plus 2; cut to 32 bits it would read back as 2.
    gun.seed = 4294967298ull;
    gun.modSeeds = {11, 0, 0, 44};
    gun.modRarities = {Rarity::uncommon, Rarity::common, Rarity::common, Rarity::prototype};
    gun.uuid = "stash-gun";
    // The stacks stay within their maximum and differ in type, so reading them back has nothing to
    // split or merge.
    p.stash = {gun, test::stackOf(ItemType::salvageScrap, 999), test::stackOf(ItemType::ammo9mm, 17, Rarity::rare)};
    p.pack = {test::stackOf(ItemType::combatMedkit, 4), test::stackOf(ItemType::fireAxe, 1, Rarity::prototype)};
    p.pack[1].seed = 31;
    p.blueprints = {{ItemType::shotgun, Rarity::rare, 5ull << 32, true}, {ItemType::fragGrenade, Rarity::common, 0, false}};
    return p;
}

// Order matters: stacks are compared position by position. The fatal size check keeps the loop
// from indexing past the shorter vector, but it leaves only this helper, so the calling test
// carries on.
void expectSameStacks(const std::vector<ItemStack>& a, const std::vector<ItemStack>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].type, b[i].type);
        EXPECT_EQ(a[i].rarity, b[i].rarity);
        EXPECT_EQ(a[i].count, b[i].count);
        EXPECT_EQ(a[i].modsMask, b[i].modsMask);
        EXPECT_EQ(a[i].seed, b[i].seed);
        EXPECT_EQ(a[i].modSeeds, b[i].modSeeds);
        EXPECT_EQ(a[i].modRarities, b[i].modRarities);
    }
}

// Every field except the uuids, which the file does not hold.
void expectSameProfile(const Profile& a, const Profile& b) {
    EXPECT_EQ(a.scrap, b.scrap);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.xp, b.xp);
    EXPECT_EQ(a.skillRanks, b.skillRanks);
    EXPECT_EQ(a.majorSkills, b.majorSkills);
    EXPECT_EQ(a.extracts, b.extracts);
    EXPECT_EQ(a.deaths, b.deaths);
    EXPECT_EQ(a.safeRoomLevel, b.safeRoomLevel);
    EXPECT_EQ(a.workbenchLevel, b.workbenchLevel);
    EXPECT_EQ(a.fabricatorLevel, b.fabricatorLevel);
    EXPECT_EQ(a.powerCoreLevel, b.powerCoreLevel);
    EXPECT_EQ(a.teleporterLevel, b.teleporterLevel);
    EXPECT_EQ(a.unlockedRoutes, b.unlockedRoutes);
    EXPECT_EQ(a.medBayLevel, b.medBayLevel);
    // One loop serves both arrays, since there are three weapon slots and three gear slots.
    for (int w = 0; w < 3; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(a.weapons[w].rarity, b.weapons[w].rarity);
        EXPECT_EQ(a.weapons[w].modsMask, b.weapons[w].modsMask);
        EXPECT_EQ(a.weapons[w].seed, b.weapons[w].seed);
        EXPECT_EQ(a.weapons[w].modSeeds, b.weapons[w].modSeeds);
        EXPECT_EQ(a.weapons[w].modRarities, b.weapons[w].modRarities);
        EXPECT_EQ(a.gear[w].rarity, b.gear[w].rarity);
        EXPECT_EQ(a.gear[w].equipped, b.gear[w].equipped);
        EXPECT_EQ(a.gear[w].seed, b.gear[w].seed);
    }
    EXPECT_EQ(a.weaponEquipped, b.weaponEquipped);
    EXPECT_EQ(a.exoticIndex, b.exoticIndex);
    EXPECT_EQ(a.exoticRarity, b.exoticRarity);
    EXPECT_EQ(a.exoticSeed, b.exoticSeed);
    // The pairs hold copies of the modules, and the braced list lives until the loop ends, so the
    // bound references stay valid.
    for (const auto& [x, y] : {std::pair{a.shield, b.shield}, std::pair{a.melee, b.melee}}) {
        EXPECT_EQ(x.equipped, y.equipped);
        EXPECT_EQ(x.type, y.type);
        EXPECT_EQ(x.rarity, y.rarity);
        EXPECT_EQ(x.seed, y.seed);
    }
    expectSameStacks(a.stash, b.stash);
    expectSameStacks(a.pack, b.pack);
    ASSERT_EQ(a.blueprints.size(), b.blueprints.size());
    for (std::size_t i = 0; i < a.blueprints.size(); ++i) {
        EXPECT_EQ(a.blueprints[i].type, b.blueprints[i].type);
        EXPECT_EQ(a.blueprints[i].rarity, b.blueprints[i].rarity);
        EXPECT_EQ(a.blueprints[i].family, b.blueprints[i].family);
        EXPECT_EQ(a.blueprints[i].captured, b.blueprints[i].captured);
    }
}

// Nothing here creates the nested directory, so saveProfile has to make missing parents itself.
// The last check requires that a successful save leaves no temporary file behind.
TEST(ProfileFile, SavedProfileReadsBackEqual) {
    test::TempDir dir;
    const fs::path path = dir / "nested" / "profile_v07.sav";
    const Profile original = richProfile();
    ASSERT_TRUE(saveProfile(original, path));
    Profile loaded;
    // A stale value that the load has to overwrite with 12345.
    loaded.scrap = -1;
    ASSERT_TRUE(loadProfile(loaded, path));
    expectSameProfile(original, loaded);
    EXPECT_TRUE(loaded.weapons[0].uuid.empty());
    EXPECT_TRUE(loaded.stash[0].uuid.empty());
    EXPECT_FALSE(fs::exists(replacementTempPath(path)));
}

// Compares the whole text, so a renamed key, a moved field or an extra space fails. A default
// profile has no ITEM15, PACK15 or BLUEPRINT15 lines at all.
TEST(ProfileFile, DefaultProfileWritesTheExactFormat) {
    std::ostringstream out;
    writeProfile(Profile{}, out);
    std::string skills;
    for (int i = 0; i < 36; ++i) skills += " 0";
    // What follows the slot number: equipped, rarity, mods mask, seed, then four pairs of mod
    // rarity and mod seed.
    const std::string weaponTail = " 1 0 0 0 0 0 0 0 0 0 0 0\n";
    // The unequipped shield still stores a real type, 24, because the reader accepts only types of
    // the shield family. Melee starts equipped with 34, the combat knife, and an exotic index of
    // -1 means none is carried.
    const std::string expected = "VANTREL_PROFILE 19\nSCRAP 0\nEXTRACTS 0\nDEATHS 0\nPLAYER 1 0\nSKILLS" + skills +
                                 "\nMAJORS 0 0 0 0 0 0 0 0\nBASE 1 1\nFABRICATOR 0\nBASESYSTEMS 1 1 1\nROUTES19 1\n"
                                 "WEAPON15 0" + weaponTail + "WEAPON15 1" + weaponTail + "WEAPON15 2" + weaponTail +
                                 "EXOTIC15 -1 0 0\nGEAR15 0 0 0 0 0 0 0 0 0\nSHIELD16 0 24 0 0\nMELEE17 1 34 0 0\n";
    EXPECT_EQ(out.str(), expected);
}

TEST(ProfileFile, StackAndBlueprintLines) {
    Profile p;
    ItemStack gun = test::stackOf(ItemType::pistol, 1, Rarity::rare);
    gun.modsMask = 3;
    // Equals 7 * 2^32 + 1, so both halves of the seed must reach the file.
    gun.seed = 30064771073ull;
    gun.modSeeds = {5, 6, 0, 0};
    gun.modRarities = {Rarity::uncommon, Rarity::prototype, Rarity::common, Rarity::common};
    p.stash.push_back(gun);
    p.pack.push_back(test::stackOf(ItemType::ammo556, 60));
    p.blueprints.push_back({ItemType::rifle, Rarity::uncommon, 42, true});
    std::ostringstream out;
    writeProfile(p, out);
    const std::string text = out.str();
    // Reads as type 12, rarity 2, count 1, mask 3, the seed, then the mod pairs 1 5 and 3 6:
    // rarity comes before seed. The newlines at both ends make the match cover one whole line.
    EXPECT_NE(text.find("\nITEM15 12 2 1 3 30064771073 1 5 3 6 0 0 0 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nPACK15 3 0 60 0 0 0 0 0 0 0 0 0 0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nBLUEPRINT15 13 1 42 1\n"), std::string::npos) << text;
}

// An empty cell gets no line, and lines carry no cell number, so the gap in the pack is not
// recorded: the medkit's line directly follows the ammo's.
TEST(ProfileFile, ACellLeftEmptyIsNotWritten) {
    Profile p;
    p.pack = {test::stackOf(ItemType::ammo556, 60), ItemStack{}, test::stackOf(ItemType::combatMedkit, 2)};
    p.stash = {ItemStack{}, test::stackOf(ItemType::pistol, 1)};
    std::ostringstream out;
    writeProfile(p, out);
    const std::string text = out.str();
    std::size_t packLines = 0;
    std::size_t stashLines = 0;
    // Restarting one character past the last hit is what moves the search on; starting at the hit
    // itself would find it again without end.
    for (std::size_t at = text.find("PACK15 "); at != std::string::npos; at = text.find("PACK15 ", at + 1)) ++packLines;
    for (std::size_t at = text.find("ITEM15 "); at != std::string::npos; at = text.find("ITEM15 ", at + 1)) ++stashLines;
    EXPECT_EQ(packLines, 2u) << text;
    EXPECT_EQ(stashLines, 1u) << text;
    EXPECT_NE(text.find("\nPACK15 3 0 60 "), std::string::npos) << text;
    EXPECT_NE(text.find("\nITEM15 12 0 1 "), std::string::npos) << text;
}

// Each out-of-range number lands on the nearest allowed one instead of rejecting its line: level
// 99 becomes 50, and exotic 5 with rarity 9 becomes index 2, prototype.
TEST(ProfileFile, ClampsOutOfRangeValues) {
    const Profile p = loadProfileText(
        "VANTREL_PROFILE 19\nPLAYER 99 -5\nROUTES19 0\nBASESYSTEMS 9 9 9\nBASE 0 7\nFABRICATOR 8\n"
        "EXOTIC15 5 9 3\nSHIELD16 1 50 -2 4\nMELEE17 1 3 7 8\nGEAR15 5 9 1 0 -1 2 1 2 3\n"
        "SKILLS 1 9 -3 x 4\nMAJORS 0 2 0 -1\nWEAPON15 1 0 9 300 12 7 1 -1 2 0 0 0 0\n");
    EXPECT_EQ(p.level, 50);
    EXPECT_EQ(p.xp, 0);
    // Zero is raised to 1, so the lowest route bit stays set in a loaded profile.
    EXPECT_EQ(p.unlockedRoutes, 1);
    EXPECT_EQ(p.powerCoreLevel, 5);
    EXPECT_EQ(p.teleporterLevel, 5);
    // The med bay stops at 4, while the other base modules given 9 stop at 5.
    EXPECT_EQ(p.medBayLevel, 4);
    EXPECT_EQ(p.safeRoomLevel, 1);
    EXPECT_EQ(p.workbenchLevel, 5);
    EXPECT_EQ(p.fabricatorLevel, 5);
    EXPECT_EQ(p.exoticIndex, 2);
    EXPECT_EQ(p.exoticRarity, Rarity::prototype);
    EXPECT_EQ(p.exoticSeed, 3u);
    // Types are clamped into the slot's own family, 24 to 33 for shields, so 50 becomes 33. The
    // melee value 3 rises to 34 in the same way instead of putting ammo in the melee slot.
    EXPECT_EQ(p.shield.type, ItemType::voidShield);
    EXPECT_EQ(p.shield.rarity, Rarity::common);
    EXPECT_TRUE(p.shield.equipped);
    EXPECT_EQ(p.melee.type, ItemType::combatKnife);
    EXPECT_EQ(p.melee.rarity, Rarity::prototype);
    EXPECT_TRUE(p.gear[0].equipped);
    EXPECT_EQ(p.gear[0].rarity, Rarity::prototype);
    // The line holds triples of equipped, rarity and seed; the second one is 0 -1 2.
    EXPECT_EQ(p.gear[1].rarity, Rarity::common);
    EXPECT_EQ(p.gear[2].seed, 3u);
    // Ranks parse up to the first bad token; the rest keep their value.
    EXPECT_EQ(p.skillRanks[0], 1);
    EXPECT_EQ(p.skillRanks[1], 5);
    // Here -3 is a valid number and clamps to 0, while the x after it ends the list. The lines
    // after SKILLS are still read, so a bad rank costs less than a bad number elsewhere.
    EXPECT_EQ(p.skillRanks[2], 0);
    EXPECT_EQ(p.skillRanks[3], 0);
    // Any number other than 0 counts as owned, including 2 and -1.
    EXPECT_EQ(p.majorSkills[1], true);
    EXPECT_EQ(p.majorSkills[3], true);
    EXPECT_FALSE(p.weaponEquipped[1]);
    EXPECT_EQ(p.weapons[1].rarity, Rarity::prototype);
    // 300 is clamped while it is still a wide number; narrowing it to a byte first would leave 44.
    EXPECT_EQ(p.weapons[1].modsMask, 255);
    EXPECT_EQ(p.weapons[1].seed, 12u);
    // The first mod pair is 7 1, giving prototype with seed 1, and the second is -1 2, giving
    // common with seed 2.
    EXPECT_EQ(p.weapons[1].modRarities[0], Rarity::prototype);
    EXPECT_EQ(p.weapons[1].modRarities[1], Rarity::common);
    EXPECT_EQ(p.weapons[1].modSeeds[1], 2u);
}

// Slots 3, -1 and 4 lie outside 0 to 2. Clamping them would overwrite another weapon, so the line
// is dropped in each of the three formats, and the SCRAP and DEATHS lines prove that reading
// resumes at the next key.
TEST(ProfileFile, InvalidWeaponSlotSkipsItsWholeLine) {
    const Profile p = loadProfileText("VANTREL_PROFILE 19\nWEAPON15 3 0 2 5 77 1 2 3 4 5 6 7 8\nSCRAP 5\n"
                               "WEAPON11 -1 0 3 3\nWEAPON 4 3 3\nDEATHS 2\n");
    EXPECT_EQ(p.scrap, 5);
    EXPECT_EQ(p.deaths, 2);
    for (int w = 0; w < 3; ++w) {
        EXPECT_TRUE(p.weaponEquipped[w]);
        EXPECT_EQ(p.weapons[w].rarity, Rarity::common);
        EXPECT_EQ(p.weapons[w].seed, 0u);
    }
}

// Forty rifles cannot stack, so the stash keeps the first 36 and drops the rest; the seeds 1 to 40
// show which ones stayed. The pack receives 3 * 100 rounds with a maximum of 240, which end up as
// 240 and 60.
TEST(ProfileFile, StashAndPackLimitsAndMerging) {
    std::string text = "VANTREL_PROFILE 19\n";
    for (int i = 0; i < 40; ++i) text += "ITEM15 13 0 1 0 " + std::to_string(i + 1) + " 0 0 0 0 0 0 0 0\n";
    for (int i = 0; i < 3; ++i) text += "PACK15 3 0 100 0 0 0 0 0 0 0 0 0 0\n";
    const Profile p = loadProfileText(text);
    ASSERT_EQ(p.stash.size(), 36u);
    EXPECT_EQ(p.stash.front().seed, 1u);
    EXPECT_EQ(p.stash.back().seed, 36u);
    ASSERT_EQ(p.pack.size(), 2u);
    EXPECT_EQ(p.pack[0].count, 240);
    EXPECT_EQ(p.pack[1].count, 60);
}

// Three of the six stash lines survive. Those with count 0 are skipped, and type 48 is skipped on
// an ITEM11 line although 60 on an ITEM15 line clamps to 47. ITEM11 and PACK11 lines stop after
// the mask; plain ITEM and PACK lines stop after the count.
TEST(ProfileFile, StackLinesClampAndSkip) {
    const Profile p = loadProfileText(
        "VANTREL_PROFILE 19\nITEM15 60 7 2 999 0 9 1 0 0 0 0 0 0\nITEM15 1 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "ITEM11 2 5 10 4\nITEM11 48 0 5 0\nITEM 15 2 3\nITEM 1 0 0\nPACK11 4 1 6 300\nPACK 47 9 2\n");
    ASSERT_EQ(p.stash.size(), 3u);
    EXPECT_EQ(p.stash[0].type, ItemType::helium3Cell);  // 60 clamps to 47, stackable
    EXPECT_EQ(p.stash[0].rarity, Rarity::prototype);
    EXPECT_EQ(p.stash[0].count, 2);
    EXPECT_EQ(p.stash[0].modsMask, 255);
    EXPECT_EQ(p.stash[0].modRarities[0], Rarity::prototype);
    EXPECT_EQ(p.stash[0].modSeeds[0], 1u);
    EXPECT_EQ(p.stash[1].type, ItemType::ammo9mm);
    EXPECT_EQ(p.stash[1].rarity, Rarity::prototype);
    EXPECT_EQ(p.stash[1].modsMask, 4);
    EXPECT_EQ(p.stash[2].type, ItemType::fragGrenade);
    EXPECT_EQ(p.stash[2].count, 3);
    ASSERT_EQ(p.pack.size(), 2u);
    EXPECT_EQ(p.pack[0].modsMask, 255);
    EXPECT_EQ(p.pack[1].type, ItemType::helium3Cell);
    EXPECT_EQ(p.pack[1].rarity, Rarity::prototype);
}

// Types 46 and -1 cannot have a blueprint and are skipped rather than clamped, while rarity 8
// still clamps to 3. Two identical lines stay two blueprints, since duplicates are not merged.
TEST(ProfileFile, Blueprints) {
    const Profile p = loadProfileText("VANTREL_PROFILE 19\nBLUEPRINT15 46 0 1 0\nBLUEPRINT15 13 2 99 1\n"
                               "BLUEPRINT15 13 2 99 1\nBLUEPRINT15 -1 0 0 0\nBLUEPRINT15 45 8 3 0\n");
    ASSERT_EQ(p.blueprints.size(), 3u);
    EXPECT_EQ(p.blueprints[0].type, ItemType::rifle);
    EXPECT_EQ(p.blueprints[0].family, 99u);
    EXPECT_TRUE(p.blueprints[0].captured);
    EXPECT_EQ(p.blueprints[1].family, 99u);
    EXPECT_EQ(p.blueprints[2].type, ItemType::arcShockMaul);
    EXPECT_EQ(p.blueprints[2].rarity, Rarity::prototype);
}

// Resets add up going back. Below 19 the routes are rebuilt, from 13 down the exotic goes, from 12
// down also level, xp and skills, and at 11 the base modules return to 1. In these cases the
// rebuilt routes have as many low bits set as the lower of teleporter and safe room level: 4 and 5
// give 15, 5 and 3 give 7.
TEST(ProfileFile, OlderVersionsAreUpgraded) {
    struct Case {
        const char* what;
        std::string text;
        int level, xp, skill0, exotic, fabricator, power, teleporter, medBay, routes;
    };
    // Safe room 2 and teleporter 3 rebuild the routes as 3.
    const std::string body = "PLAYER 20 500\nSKILLS 3\nEXOTIC15 1 2 9\nBASE 2 1\nBASESYSTEMS 3 3 2\n";
    const Case cases[] = {
        {"v18 teleporter 3 safe room 2", "VANTREL_PROFILE 18\nBASE 2 1\nBASESYSTEMS 1 3 1\nROUTES19 31\n",
         1, 0, 0, -1, 0, 1, 3, 1, 3},
        {"v18 teleporter 5 safe room 5", "VANTREL_PROFILE 18\nBASE 5 1\nBASESYSTEMS 1 5 1\nFABRICATOR 2\n",
         1, 0, 0, -1, 2, 1, 5, 1, 31},
        {"v18 teleporter 1", "VANTREL_PROFILE 18\nBASE 5 1\nBASESYSTEMS 1 1 1\nROUTES19 31\nFABRICATOR 1\n",
         1, 0, 0, -1, 1, 1, 1, 1, 1},
        {"v18 teleporter 4 safe room 5", "VANTREL_PROFILE 18\nBASE 5 1\nBASESYSTEMS 1 4 1\nFABRICATOR 1\n",
         1, 0, 0, -1, 1, 1, 4, 1, 15},
        {"v18 teleporter 5 safe room 3", "VANTREL_PROFILE 18\nBASE 3 1\nBASESYSTEMS 1 5 1\nFABRICATOR 1\n",
         1, 0, 0, -1, 1, 1, 5, 1, 7},
        {"v19 keeps everything", "VANTREL_PROFILE 19\n" + body + "ROUTES19 9\n", 20, 500, 3, 1, 0, 3, 3, 2, 9},
        {"v14 keeps the exotic", "VANTREL_PROFILE 14\n" + body, 20, 500, 3, 1, 0, 3, 3, 2, 3},
        {"v13 loses the exotic", "VANTREL_PROFILE 13\n" + body, 20, 500, 3, -1, 0, 3, 3, 2, 3},
        {"v12 also loses level and skills", "VANTREL_PROFILE 12\n" + body, 1, 0, 0, -1, 0, 3, 3, 2, 3},
        {"v11 resets modules", "VANTREL_PROFILE 11\n" + body, 1, 0, 0, -1, 0, 1, 1, 1, 1},
        {"v9 builds the fabricator", "VANTREL_PROFILE 9\n" + body, 1, 0, 0, -1, 1, 1, 1, 1, 1},
        {"no header is version 0", body, 1, 0, 0, -1, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool ok = false;
        const Profile p = loadProfileText(c.text, &ok);
        // An upgrade counts as success, even for text without a header. Stating a version that is
        // too old is what fails, as the next test shows.
        EXPECT_TRUE(ok);
        EXPECT_EQ(p.level, c.level);
        EXPECT_EQ(p.xp, c.xp);
        EXPECT_EQ(p.skillRanks[0], c.skill0);
        EXPECT_EQ(p.exoticIndex, c.exotic);
        EXPECT_EQ(p.fabricatorLevel, c.fabricator);
        EXPECT_EQ(p.powerCoreLevel, c.power);
        EXPECT_EQ(p.teleporterLevel, c.teleporter);
        EXPECT_EQ(p.medBayLevel, c.medBay);
        EXPECT_EQ(p.unlockedRoutes, c.routes);
        // Losing the exotic also resets its rarity to common.
        if (c.exotic < 0) {
            EXPECT_EQ(p.exoticRarity, Rarity::common);
        }
    }
    // The exotic seed survives the version-13 reset.
    EXPECT_EQ(loadProfileText("VANTREL_PROFILE 13\n" + body).exoticSeed, 9u);
}

// A header is judged wherever it stands: in the fourth case a valid 19 is followed by 5, and the
// whole read fails. Since SCRAP 3 was read before that, the reader must not touch the caller's
// profile until it knows that it succeeded.
TEST(ProfileFile, TooOldOrBadHeaderFailsAndKeepsTheCallersProfile) {
    for (const char* header : {"VANTREL_PROFILE 6", "VANTREL_PROFILE -2", "VANTREL_PROFILE abc",
                               "SCRAP 3\nVANTREL_PROFILE 19\nVANTREL_PROFILE 5",
                               // too large for a version: unparsable, so 0
                               "VANTREL_PROFILE 99999999999", "VANTREL_PROFILE -99999999999"}) {
        SCOPED_TRACE(header);
        Profile p = richProfile();
        std::istringstream in(std::string(header) + "\nSCRAP 1\nPLAYER 2 3\n");
        EXPECT_FALSE(readProfile(p, in));
        expectSameProfile(p, richProfile());
    }
}

// A bad number is not a failure: the field becomes 0, later lines are ignored and the result is
// still true. The caller therefore cannot tell a damaged file from a complete one by the return
// value.
TEST(ProfileFile, MalformedValueEndsTheReadWithWhatWasRead) {
    bool ok = false;
    const Profile p = loadProfileText("VANTREL_PROFILE 19\nSCRAP 10\nDEATHS x7\nEXTRACTS 5\n", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(p.scrap, 10);
    EXPECT_EQ(p.deaths, 0);
    EXPECT_EQ(p.extracts, 0);
    // Unknown keys are skipped with the rest of their line; the header may come later.
    const Profile q = loadProfileText("FUTURE_KEY 1 2 SCRAP 99\nSCRAP 4\nVANTREL_PROFILE 19\nPLAYER 7 8\n", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(q.scrap, 4);
    // Shows that the late header took effect, because text without one would have its level reset
    // to 1.
    EXPECT_EQ(q.level, 7);
}

// The leading BASE 3 3 gives each case values that must survive or visibly change. An oversized
// level reads as 0 and then clamps to 1, and an oversized stack count reads as 0, so that stack is
// not kept. The last case is the control: with a normal count, both the stack and the SCRAP line
// after it are read.
TEST(ProfileFile, NumbersTooLargeForTheirFieldReadAsZeroAndEndTheRead) {
    struct Case {
        const char* lines;  // after a version-19 header and "BASE 3 3"
        int scrap, extracts, level, safeRoom, workbench;
        std::size_t stashStacks;
    };
    const Case cases[] = {
        {"SCRAP 99999999999\nEXTRACTS 5\n", 0, 0, 1, 3, 3, 0},
        {"SCRAP -99999999999\nEXTRACTS 5\n", 0, 0, 1, 3, 3, 0},
        {"EXTRACTS 2\nPLAYER 99999999999 5\nSCRAP 7\n", 0, 2, 1, 3, 3, 0},
        {"BASE 99999999999 4\n", 0, 0, 1, 1, 1, 0},  // the workbench, never read, clamps to 1 as well
        {"ITEM15 0 0 99999999999 0 0 0 0 0 0 0 0 0 0\nSCRAP 7\n", 0, 0, 1, 3, 3, 0},
        {"ITEM15 0 0 5 0 0 0 0 0 0 0 0 0 0\nSCRAP 7\n", 7, 0, 1, 3, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        bool ok = false;
        const Profile p = loadProfileText(std::string("VANTREL_PROFILE 19\nBASE 3 3\n") + c.lines, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(p.scrap, c.scrap);
        EXPECT_EQ(p.extracts, c.extracts);
        EXPECT_EQ(p.level, c.level);
        EXPECT_EQ(p.safeRoomLevel, c.safeRoom);
        EXPECT_EQ(p.workbenchLevel, c.workbench);
        EXPECT_EQ(p.stash.size(), c.stashStacks);
    }
}

// The key, not the header version, selects the line layout, so old lines work under version 19.
// WEAPON11 has slot, equipped, rarity and mask; WEAPON lacks the flag, and the weapon counts as
// equipped. GEAR holds pairs of equipped and rarity. Of two EXOTIC lines the later wins, with 9
// clamped to index 2.
TEST(ProfileFile, OldLineFormats) {
    const Profile p = loadProfileText("VANTREL_PROFILE 19\nWEAPON11 2 0 3 6\nWEAPON 0 2 1\nEXOTIC 0 2\n"
                               "GEAR 1 2 0 1 1 3\nEXOTIC 9 1\n");
    EXPECT_FALSE(p.weaponEquipped[2]);
    EXPECT_EQ(p.weapons[2].rarity, Rarity::prototype);
    EXPECT_EQ(p.weapons[2].modsMask, 6);
    EXPECT_TRUE(p.weaponEquipped[0]);
    EXPECT_EQ(p.weapons[0].rarity, Rarity::rare);
    EXPECT_EQ(p.weapons[0].modsMask, 1);
    EXPECT_EQ(p.exoticIndex, 2);
    EXPECT_EQ(p.exoticRarity, Rarity::uncommon);
    EXPECT_TRUE(p.gear[0].equipped);
    EXPECT_EQ(p.gear[0].rarity, Rarity::rare);
    EXPECT_FALSE(p.gear[1].equipped);
    EXPECT_EQ(p.gear[2].rarity, Rarity::prototype);
}

// A directory is worth its own check because Linux lets one be opened for reading and fails only
// at the read, so testing that the file opened is not enough.
TEST(ProfileFile, UnreadableFilesFailAndKeepTheCallersProfile) {
    test::TempDir dir;
    Profile p = richProfile();
    EXPECT_FALSE(loadProfile(p, dir / "missing.sav"));
    EXPECT_FALSE(loadProfile(p, dir.path));  // a directory
    expectSameProfile(p, richProfile());
}

TEST(ProfileFile, FailedSaveLeavesTheOldFileIntact) {
    test::TempDir dir;
    const fs::path path = dir / "profile_v07.sav";
    ASSERT_TRUE(saveProfile(richProfile(), path));
    const std::string before = test::readFile(path);
    // Tests run as root, so permissions cannot block the write: a directory where the
    // temporary file must go does.
    fs::create_directory(replacementTempPath(path));
    // The save has to report failure once its temporary path is blocked, rather than write
    // straight over the old file.
    EXPECT_FALSE(saveProfile(Profile{}, path));
    EXPECT_EQ(test::readFile(path), before);
    // A target that is itself a directory is refused too.
    EXPECT_FALSE(saveProfile(Profile{}, dir.path));
}

TEST(ProfileFile, DefaultPathIsInTheUserSaveDir) {
    test::TempDir dir;
    // Declared after dir, so it is destroyed first, while the directory still exists.
    test::ScopedEnv xdg("XDG_DATA_HOME", dir.path.string());
    const fs::path path = defaultSavePath();
    EXPECT_EQ(path, dir.path / "vantrel" / "saves" / "profile_v07.sav");
    // The test creates no directories below dir, so asking for the default path must have made
    // them.
    EXPECT_TRUE(fs::is_directory(path.parent_path()));
}

}  // namespace
}  // namespace vn
