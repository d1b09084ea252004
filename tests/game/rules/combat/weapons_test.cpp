// Firearms: magazine sizes, reload times, shot cool-downs and bullet damage by slot, rarity, seed,
// mods and skills; the reload state machine; weapon selection; one shot and its pellets.
#include <gtest/gtest.h>

#include "bound_key_names.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "core/item_variants.h"
#include "core/items.h"
#include "game/rules/combat/player_movement.h"
#include "game/rules/combat/weapon_geometry.h"
#include "game/rules/combat/weapons.h"
#include "rule_calls.h"

namespace vn {
namespace {

using test::PlayedSound;

// Owns all the state a weapon rule reads or writes and records what the rules call back: sounds,
// exotic frames and flamer refills. Tests set the fields, run a rule through context() or
// update(), then look at the same fields.
struct WeaponFixture {
    GameplayCoreState core;
    CombatLoadoutState combat;
    OnlineRuntimeState online;
    AppSettings settings = defaultSettings();
    std::vector<PlayedSound> sounds;
    std::array<bool, KEY_STATE_COUNT> keys{};
    int skin = 0;
    // One entry for each frame handed to the exotic weapon: the frame time and whether the trigger
    // was held.
    std::vector<std::pair<float, bool>> exoticFrames;
    int flamerRefills = 0;

    // The room is cleared and the aim points along +x, so a shot from the default state has a
    // known origin and direction.
    WeaponFixture() {
        core.world.clearRoom(0);
        core.playerPos = Vec2{300.0f, 300.0f};
        core.aimDir = Vec2{1.0f, 0.0f};
    }

    // The callbacks capture this, so a context must not outlive its fixture, and the fixture must
    // not be moved while one is in use. Rules that run through a context change the fixture's own
    // state, which is why tests can keep one context over several calls.
    WeaponContext context() {
        return WeaponContext{core,
                             combat,
                             online,
                             settings,
                             skin,
                             [this](Sfx s, float v, float p, float q) { sounds.push_back({s, v, p, q}); },
                             test::boundKeyNames(settings),
                             [this](float dt, bool firing) { exoticFrames.emplace_back(dt, firing); },
                             [this] { ++flamerRefills; }};
    }

    // The reload key went down before the next frame.
    void pressReload() { core.reloadPressed = true; }

    // Builds a new context for each frame, so key names reflect the bindings as they are when the
    // frame runs. A test may rebind keys at any point before calling this.
    void update(float dt, bool fireHeld) {
        WeaponContext w = context();
        updateRuntimeWeapons(w, dt, fireHeld);
    }

    // Looks through everything recorded since the fixture was made. To check a single later frame,
    // clear sounds first.
    bool played(Sfx sfx) const {
        for (const PlayedSound& s : sounds) {
            if (s.sfx == sfx) return true;
        }
        return false;
    }
};

// A seed whose rolled stats satisfy the test, searched from 1 upwards.
std::uint64_t seedWhere(ItemType type, Rarity rarity, const std::function<bool(const VariantStats&)>& want) {
    // The search is deterministic and returns the lowest match. 0 means that none of the seeds 1
    // to 4999 fits; since 0 is also the seed of an unrolled item, callers must assert that the
    // result isn't 0 before using it.
    for (std::uint64_t seed = 1; seed < 5000; ++seed) {
        if (want(variantStats(type, rarity, seed))) return seed;
    }
    return 0;
}

// Gives the tables a neutral start: three weapons reset to their defaults, all of them equipped,
// and workbench level 1, which leaves base damage as it is. Each test then changes just the factor
// it is about.
Profile plainProfile() {
    Profile p;
    for (LoadoutWeapon& w : p.weapons) w = LoadoutWeapon{};
    p.weaponEquipped = {true, true, true};
    p.workbenchLevel = 1;
    return p;
}

TEST(WeaponTables, PlainItemsRollNoStats) {
    // The tables below rely on seed 0 giving the catalogue item unchanged.
    for (int slot = 0; slot < 3; ++slot) {
        // Every pairing of the three slots and four rarities is tried, since a single non-zero
        // roll would shift expected values in the tables for that pairing.
        for (int r = 0; r < 4; ++r) {
            const VariantStats s = variantStats(weaponItemType(slot), toRarity(r), 0);
            EXPECT_EQ(s.magazinePct, 0);
            EXPECT_EQ(s.reloadPct, 0);
            EXPECT_EQ(s.fireRatePct, 0);
            EXPECT_EQ(s.damagePct, 0);
        }
    }
}

// ---- Magazine sizes ----

struct MagCase {
    const char* name;
    // Passed to magSize as it stands, so it may lie outside 0..2.
    int slot;
    Rarity rarity;
    bool extendedMag;
    int expected;
};

// Each table row becomes a test of its own, so one wrong row doesn't hide the others.
class MagazineSize : public ::testing::TestWithParam<MagCase> {};

TEST_P(MagazineSize, BySlotRarityAndExtendedMagazine) {
    const MagCase& c = GetParam();
    Profile p = plainProfile();
    // The rows with slots -3 and 9 would index outside the array. Clamping here picks the same
    // weapon that magSize reads for such a slot.
    LoadoutWeapon& w = p.weapons[static_cast<std::size_t>(clampedWeaponSlot(c.slot))];
    w.rarity = c.rarity;
    // Replaces the whole mask, so no other mod can affect the result.
    if (c.extendedMag) w.modsMask = 1u << MOD_EXTENDED_MAG;
    EXPECT_EQ(magSize(p, c.slot), c.expected) << c.name;
}

// The extension joins the base before rarity scales it, and the product is rounded to nearest. For
// the prototype rifle that is (30 + 10) x 1.22 = 48.8, so 49; scaling first and adding 10
// afterwards would give 37 + 10 = 47. The extension differs by weapon: 4 rounds for the pistol, 10
// for the rifle, 2 for the shotgun.
INSTANTIATE_TEST_SUITE_P(Table, MagazineSize,
                         ::testing::Values(MagCase{"pistol", 0, Rarity::common, false, 12},
                                           MagCase{"rifle", 1, Rarity::common, false, 30},
                                           MagCase{"shotgun", 2, Rarity::common, false, 6},
                                           MagCase{"rare pistol", 0, Rarity::rare, false, 13},
                                           MagCase{"prototype pistol", 0, Rarity::prototype, false, 15},
                                           MagCase{"rare rifle", 1, Rarity::rare, false, 34},
                                           MagCase{"prototype rifle", 1, Rarity::prototype, false, 37},
                                           MagCase{"uncommon shotgun", 2, Rarity::uncommon, false, 6},
                                           // 30 x 1.05 = 31.5 exactly: a half rounds up.
                                           MagCase{"uncommon rifle", 1, Rarity::uncommon, false, 32},
                                           MagCase{"prototype shotgun", 2, Rarity::prototype, false, 7},
                                           MagCase{"pistol extended", 0, Rarity::common, true, 16},
                                           MagCase{"rifle extended", 1, Rarity::common, true, 40},
                                           MagCase{"shotgun extended", 2, Rarity::common, true, 8},
                                           MagCase{"prototype rifle extended", 1, Rarity::prototype, true, 49},
                                           MagCase{"uncommon rifle extended", 1, Rarity::uncommon, true, 42},
                                           MagCase{"below 0 is the pistol", -3, Rarity::common, false, 12},
                                           MagCase{"above 2 is the shotgun", 9, Rarity::common, false, 6}));

TEST(WeaponTables, SeededRifleAndSeededExtendedMagazine) {
    Profile p = plainProfile();
    // A roll of at least 5 % is worth at least one round on a base of 30. With a smaller one the
    // seeded size could equal the plain size, and the check would prove nothing.
    const std::uint64_t seed =
        seedWhere(ItemType::rifle, Rarity::prototype, [](const VariantStats& s) { return s.magazinePct >= 5; });
    ASSERT_NE(seed, 0u);
    const int pct = variantStats(ItemType::rifle, Rarity::prototype, seed).magazinePct;
    p.weapons[1].rarity = Rarity::prototype;
    p.weapons[1].seed = seed;
    // The rolled bonus is rounded to whole rounds before rarity applies, and the total is rounded
    // again. With a 10 % roll: 3 extra rounds, then 33 x 1.22 = 40.26, so 40.
    const int bonus = static_cast<int>(std::lround(30.0f * static_cast<float>(pct) * 0.01f));
    EXPECT_EQ(magSize(p, 1), static_cast<int>(std::lround(static_cast<float>(30 + bonus) * 1.22f)));

    const std::uint64_t modSeed =
        seedWhere(ItemType::extendedMag, Rarity::rare, [](const VariantStats& s) { return s.calibrationPct >= 10; });
    ASSERT_NE(modSeed, 0u);
    const int calibration = variantStats(ItemType::extendedMag, Rarity::rare, modSeed).calibrationPct;
    // An installed mod is described in three places: its bit in the mask, and its seed and rarity
    // in arrays indexed by the same mod number. All three have to be set for a seeded extension.
    p.weapons[1].modsMask = 1u << MOD_EXTENDED_MAG;
    p.weapons[1].modSeeds[MOD_EXTENDED_MAG] = modSeed;
    p.weapons[1].modRarities[MOD_EXTENDED_MAG] = Rarity::rare;
    EXPECT_EQ(installedModulePower(p, 1, MOD_EXTENDED_MAG), calibration);
    // Calibration scales the rifle's plain extension of 10 rounds. At the lowest accepted roll, 10
    // %, that is 11, so the check below makes sure the seed really matters.
    const int extension = static_cast<int>(std::lround(10.0f * (1.0f + 0.01f * static_cast<float>(calibration))));
    EXPECT_GT(extension, 10);
    // The weapon's bonus and the mod's extension are summed first and share one rarity factor and
    // one final rounding.
    EXPECT_EQ(magSize(p, 1), static_cast<int>(std::lround(static_cast<float>(30 + bonus + extension) * 1.22f)));
}

TEST(WeaponTables, InstalledModulePowerNeedsASeedAndClampsItsArguments) {
    Profile p = plainProfile();
    const std::uint64_t modSeed =
        seedWhere(ItemType::recoilStabilizer, Rarity::prototype, [](const VariantStats& s) { return s.calibrationPct > 0; });
    ASSERT_NE(modSeed, 0u);
    // No mask bit is set for this weapon, so the power is expected from the seed and rarity alone.
    // Whether the mod is in use is for the caller to check.
    p.weapons[0].modSeeds[0] = modSeed;
    p.weapons[0].modRarities[0] = toRarity(9);  // out of range: counts as the top rarity
    const int expected = variantStats(ItemType::recoilStabilizer, Rarity::prototype, modSeed).calibrationPct;
    EXPECT_EQ(installedModulePower(p, 0, 0), expected);
    // Both arguments are below range and clamp to 0, which leads to the same weapon and mod as the
    // line above.
    EXPECT_EQ(installedModulePower(p, -4, -1), expected);
    EXPECT_EQ(installedModulePower(p, 1, 0), 0) << "no seed, no power";
    EXPECT_EQ(installedModulePower(p, 0, 3), 0);
}

// ---- Reload times and cool-downs ----

struct TimeCase {
    // Shared by the reload and cool-down tables, which feed the same columns into different skills
    // and rules.
    const char* name;
    int slot;
    Rarity rarity;
    int skillA;  // FIELD RELOAD for reloads, VETERAN HANDLING for cool-downs
    int quickdraw;
    // Read by the cool-down test alone; reload rows leave it false.
    bool optic;
    float expected;
};

class ReloadTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ReloadTime, BySlotRarityAndSkills) {
    const TimeCase& c = GetParam();
    Profile p = plainProfile();
    p.weapons[static_cast<std::size_t>(c.slot)].rarity = c.rarity;
    p.skillRanks[SKILL_FIELD_RELOAD] = static_cast<std::uint8_t>(c.skillA);
    p.skillRanks[SKILL_QUICKDRAW] = static_cast<std::uint8_t>(c.quickdraw);
    EXPECT_NEAR(reloadDuration(p, c.slot), c.expected, 1e-5f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, ReloadTime,
                         ::testing::Values(TimeCase{"pistol", 0, Rarity::common, 0, 0, false, 0.72f},
                                           TimeCase{"rifle", 1, Rarity::common, 0, 0, false, 0.72f},
                                           TimeCase{"shotgun", 2, Rarity::common, 0, 0, false, 0.92f},
                                           TimeCase{"uncommon rifle", 1, Rarity::uncommon, 0, 0, false, 0.72f * 0.94f},
                                           TimeCase{"rare shotgun", 2, Rarity::rare, 0, 0, false, 0.92f * 0.86f},
                                           TimeCase{"prototype rifle", 1, Rarity::prototype, 0, 0, false, 0.72f * 0.74f},
                                           TimeCase{"field reload 5", 1, Rarity::common, 5, 0, false, 0.72f * 0.8f},
                                           TimeCase{"both skills", 2, Rarity::common, 5, 3, false, 0.92f * 0.71f},
                                           TimeCase{"skill cap 40 %", 0, Rarity::common, 9, 9, false, 0.72f * 0.6f}));

class ShotCooldown : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ShotCooldown, BySlotRarityOpticAndSkills) {
    const TimeCase& c = GetParam();
    Profile p = plainProfile();
    p.weapons[static_cast<std::size_t>(c.slot)].rarity = c.rarity;
    // Without a seed the optic has no calibration and gives its plain 4 %.
    if (c.optic) p.weapons[static_cast<std::size_t>(c.slot)].modsMask = 1u << MOD_REFLEX_OPTIC;
    p.skillRanks[SKILL_VETERAN_HANDLING] = static_cast<std::uint8_t>(c.skillA);
    p.skillRanks[SKILL_QUICKDRAW] = static_cast<std::uint8_t>(c.quickdraw);
    EXPECT_NEAR(shotCooldown(p, c.slot), c.expected, 1e-6f) << c.name;
}

// Built like the reload times, with rarity as one factor and the skills as another, but the skill
// total stops at 28 % here instead of 40 %. Three ranks of each take 15 %: 0.22 x 0.85 = 0.187 s.
INSTANTIATE_TEST_SUITE_P(Table, ShotCooldown,
                         ::testing::Values(TimeCase{"pistol", 0, Rarity::common, 0, 0, false, 0.22f},
                                           TimeCase{"rifle", 1, Rarity::common, 0, 0, false, 0.095f},
                                           TimeCase{"shotgun", 2, Rarity::common, 0, 0, false, 0.68f},
                                           TimeCase{"uncommon pistol", 0, Rarity::uncommon, 0, 0, false, 0.22f * 0.95f},
                                           TimeCase{"rare rifle", 1, Rarity::rare, 0, 0, false, 0.095f * 0.88f},
                                           TimeCase{"prototype shotgun", 2, Rarity::prototype, 0, 0, false, 0.68f * 0.78f},
                                           TimeCase{"plain optic", 1, Rarity::common, 0, 0, true, 0.095f * 0.96f},
                                           TimeCase{"both skills", 0, Rarity::common, 3, 3, false, 0.22f * 0.85f},
                                           TimeCase{"skill cap 28 %", 2, Rarity::common, 9, 9, false, 0.68f * 0.72f}));

TEST(WeaponTables, SeededOpticAddsAThirdOfItsCalibration) {
    Profile p = plainProfile();
    // The rare rarity belongs to the mod's roll. The shotgun itself stays common, so no rarity
    // factor appears in the expected time.
    const std::uint64_t modSeed =
        seedWhere(ItemType::reflexOptic, Rarity::rare, [](const VariantStats& s) { return s.calibrationPct >= 10; });
    ASSERT_NE(modSeed, 0u);
    const int calibration = variantStats(ItemType::reflexOptic, Rarity::rare, modSeed).calibrationPct;
    p.weapons[2].modsMask = 1u << MOD_REFLEX_OPTIC;
    p.weapons[2].modSeeds[MOD_REFLEX_OPTIC] = modSeed;
    p.weapons[2].modRarities[MOD_REFLEX_OPTIC] = Rarity::rare;
    // A plain optic's 4 % plus 0.3 for each point of calibration: 10 points make 7 %, so 0.68 x
    // 0.93 = 0.6324 s. The expected value repeats the 42 % cap because the exact roll isn't fixed.
    const float bonus = std::min(0.42f, (4.0f + 0.3f * static_cast<float>(calibration)) * 0.01f);
    EXPECT_NEAR(shotCooldown(p, 2), 0.68f * (1.0f - bonus), 1e-6f);
}

TEST(WeaponTables, FireRateBonusStopsAtFortyTwoPercent) {
    Profile p = plainProfile();
    // The two thresholds are chosen together. Even the lowest accepted rolls give 16 + 4 + 0.3 x
    // 75 = 42.5, just over the cap of 42.
    const std::uint64_t seed =
        seedWhere(ItemType::rifle, Rarity::prototype, [](const VariantStats& s) { return s.fireRatePct >= 16; });
    const std::uint64_t opticSeed =
        seedWhere(ItemType::reflexOptic, Rarity::prototype, [](const VariantStats& s) { return s.calibrationPct >= 75; });
    ASSERT_NE(seed, 0u);
    ASSERT_NE(opticSeed, 0u);
    const float raw = static_cast<float>(variantStats(ItemType::rifle, Rarity::prototype, seed).fireRatePct) + 4.0f +
                      0.3f * static_cast<float>(variantStats(ItemType::reflexOptic, Rarity::prototype, opticSeed).calibrationPct);
    // Guards the premise: below 42 the result would not show the cap at all.
    ASSERT_GT(raw, 42.0f);
    p.weapons[1].rarity = Rarity::prototype;
    p.weapons[1].seed = seed;
    p.weapons[1].modsMask = 1u << MOD_REFLEX_OPTIC;
    p.weapons[1].modSeeds[MOD_REFLEX_OPTIC] = opticSeed;
    p.weapons[1].modRarities[MOD_REFLEX_OPTIC] = Rarity::prototype;
    // The cap covers the sum of weapon roll and optic, while the prototype factor 0.78 stays
    // outside it: 0.095 x 0.78 x 0.58 = 0.042978 s.
    EXPECT_NEAR(shotCooldown(p, 1), 0.095f * 0.78f * 0.58f, 1e-6f);
}

// ---- Damage ----

struct DamageCase {
    const char* name;
    int slot;
    Rarity rarity;
    int workbench;
    int mastery;
    bool apKit;
    bool overkill;
    // Time left on the kill streak; above 0 means that a streak is running.
    float killStreak;
    int expected;
};

class BulletDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(BulletDamage, BySlotRarityBenchSkillsAndKit) {
    const DamageCase& c = GetParam();
    Profile p = plainProfile();
    p.weapons[static_cast<std::size_t>(c.slot)].rarity = c.rarity;
    if (c.apKit) p.weapons[static_cast<std::size_t>(c.slot)].modsMask = 1u << MOD_AP_KIT;
    p.workbenchLevel = c.workbench;
    p.skillRanks[SKILL_WEAPON_MASTERY] = static_cast<std::uint8_t>(c.mastery);
    p.majorSkills[MAJOR_OVERKILL] = c.overkill;
    CombatLoadoutState combat;
    // The streak lives in the combat state and not in the profile, which is why bulletDamage takes
    // both.
    combat.killStreakTimer = c.killStreak;
    EXPECT_EQ(bulletDamage(p, combat, c.slot), c.expected) << c.name;
}

// Workbench levels are held to 1..5: level 0 gives the same 34 as level 1, and level 9 the same 25
// as level 5. The plain kit multiplies by 1.1, so 22 becomes 24.2 and rounds to 24. Overkill needs
// the skill and a running streak together; either one alone leaves the pistol at 34.
INSTANTIATE_TEST_SUITE_P(
    Table, BulletDamage,
    ::testing::Values(DamageCase{"pistol", 0, Rarity::common, 1, 0, false, false, 0.0f, 34},
                      DamageCase{"rifle", 1, Rarity::common, 1, 0, false, false, 0.0f, 22},
                      DamageCase{"shotgun pellet", 2, Rarity::common, 1, 0, false, false, 0.0f, 17},
                      DamageCase{"prototype rifle", 1, Rarity::prototype, 1, 0, false, false, 0.0f, 36},
                      DamageCase{"rare pistol", 0, Rarity::rare, 1, 0, false, false, 0.0f, 46},
                      DamageCase{"uncommon shotgun", 2, Rarity::uncommon, 1, 0, false, false, 0.0f, 20},
                      DamageCase{"bench 2", 1, Rarity::common, 2, 0, false, false, 0.0f, 22},
                      DamageCase{"bench 3", 0, Rarity::common, 3, 0, false, false, 0.0f, 36},
                      DamageCase{"bench 5", 1, Rarity::common, 5, 0, false, false, 0.0f, 25},
                      DamageCase{"bench above 5", 1, Rarity::common, 9, 0, false, false, 0.0f, 25},
                      DamageCase{"bench 0", 0, Rarity::common, 0, 0, false, false, 0.0f, 34},
                      DamageCase{"mastery 5", 2, Rarity::common, 1, 5, false, false, 0.0f, 20},
                      DamageCase{"plain AP kit", 1, Rarity::common, 1, 0, true, false, 0.0f, 24},
                      DamageCase{"overkill on a streak", 0, Rarity::common, 1, 0, false, true, 2.0f, 39},
                      DamageCase{"overkill without a streak", 0, Rarity::common, 1, 0, false, true, 0.0f, 34},
                      DamageCase{"streak without overkill", 0, Rarity::common, 1, 0, false, false, 2.0f, 34},
                      DamageCase{"everything", 0, Rarity::prototype, 5, 5, true, false, 0.0f, 82}));

TEST(WeaponTables, SeededWeaponAndSeededKitScaleDamage) {
    Profile p = plainProfile();
    const std::uint64_t seed =
        seedWhere(ItemType::pistol, Rarity::rare, [](const VariantStats& s) { return s.damagePct >= 4; });
    const std::uint64_t kitSeed =
        seedWhere(ItemType::apAmmoKit, Rarity::uncommon, [](const VariantStats& s) { return s.calibrationPct >= 5; });
    ASSERT_NE(seed, 0u);
    ASSERT_NE(kitSeed, 0u);
    const int pct = variantStats(ItemType::pistol, Rarity::rare, seed).damagePct;
    const int calibration = variantStats(ItemType::apAmmoKit, Rarity::uncommon, kitSeed).calibrationPct;
    p.weapons[0].rarity = Rarity::rare;
    p.weapons[0].seed = seed;
    p.weapons[0].modsMask = 1u << MOD_AP_KIT;
    p.weapons[0].modSeeds[MOD_AP_KIT] = kitSeed;
    p.weapons[0].modRarities[MOD_AP_KIT] = Rarity::uncommon;
    // All factors multiply and the result is rounded once at the end, unlike magazine sizes, where
    // the rolled bonus is rounded first. With the lowest accepted rolls, 4 and 5: 1.04 x 1.12 x
    // 1.35 = 1.57248, and 34 times that is 53.46, so 53.
    const float factor =
        (1.0f + 0.01f * static_cast<float>(pct)) * (1.1f + 0.004f * static_cast<float>(calibration)) * 1.35f;
    EXPECT_EQ(bulletDamage(p, CombatLoadoutState{}, 0), static_cast<int>(std::lround(34.0f * factor)));
}

// ---- Selection ----

TEST(SelectWeapon, EquippedSlotBecomesActiveAndLeavesTheExotic) {
    WeaponFixture f;
    // Everything that the switch has to clear starts out set, so the zeros and falses below can't
    // simply be defaults.
    f.combat.exoticSelected = true;
    f.combat.exoticFlag = true;
    f.combat.pulseCharge = 0.7f;
    f.core.attackAnim = 0.1f;
    WeaponContext w = f.context();
    selectWeapon(w, 2);
    EXPECT_EQ(f.core.weaponSlot, 2);
    EXPECT_FALSE(f.combat.exoticSelected);
    EXPECT_FALSE(f.combat.exoticFlag);
    EXPECT_EQ(f.combat.pulseCharge, 0.0f);
    EXPECT_EQ(f.core.attackAnim, 0.0f);
    EXPECT_EQ(f.core.statusText, "SHOTGUN READY");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 1.2f);
    // The same context serves a second switch, this time from the shotgun to the pistol.
    selectWeapon(w, 0);
    EXPECT_EQ(f.core.statusText, "PISTOL READY");
}

TEST(SelectWeapon, EmptySlotKeepsTheWeaponAndNamesTheSlot) {
    WeaponFixture f;
    f.core.weaponSlot = 1;
    f.core.profile.weaponEquipped[2] = false;
    WeaponContext w = f.context();
    selectWeapon(w, 2);
    EXPECT_EQ(f.core.weaponSlot, 1);
    // Slots count from 0 in code and from 1 on screen, so slot 2 is shown as 3.
    EXPECT_EQ(f.core.statusText, "WEAPON SLOT 3 EMPTY");
    // A marker text. Slots outside 0..2 must return without touching the banner or the active
    // weapon, which differs from an empty slot, where the player is told.
    f.core.statusText = "unchanged";
    selectWeapon(w, -1);
    selectWeapon(w, 3);
    EXPECT_EQ(f.core.statusText, "unchanged");
    EXPECT_EQ(f.core.weaponSlot, 1);
}

// ---- Reload state machine ----

// Runs the weapon update until the reload completes; the frames it took.
int framesToComplete(WeaponFixture& f, float dt, bool fireHeld) {
    // Frames count from 1, and -1 means that the reload was still running after 999. The check
    // follows the update, so a reload should already be under way when this is called; with none
    // running the answer is normally 1, which says nothing about reload time.
    for (int frame = 1; frame < 1000; ++frame) {
        f.update(dt, fireHeld);
        if (!f.core.reloading) return frame;
    }
    return -1;
}

TEST(ReloadStateMachine, EmptyPistolReloadsOnTheTriggerFromNothing) {
    WeaponFixture f;
    f.core.weaponSlot = 0;
    f.core.magAmmo[0] = 0;
    f.core.reserveAmmo[0] = 0;
    // For an empty pistol the trigger itself starts the reload. A rifle in the same state needs
    // the reload key.
    f.update(0.1f, true);
    EXPECT_TRUE(f.core.reloading);
    EXPECT_EQ(f.core.reloadSlot, 0);
    // A full magazine is granted although the reserve is 0, because the pistol isn't limited by
    // its reserve.
    EXPECT_EQ(f.core.reloadAmount, 12);
    EXPECT_FLOAT_EQ(f.core.reloadDuration, 0.72f);
    EXPECT_EQ(f.core.statusText, "RELOADING // 720 MS");
    EXPECT_TRUE(f.played(Sfx::reload));
    EXPECT_FALSE(f.played(Sfx::dryFire)) << "the pistol never dry-fires";
    EXPECT_TRUE(f.core.bullets.empty());
    // Started at 0.72 and already 0.1 into it: six more frames leave 0.02, the seventh completes.
    EXPECT_EQ(framesToComplete(f, 0.1f, true), 7);
    // The trigger was still held in the completing frame. A full 12 shows that this frame fires no
    // shot of its own.
    EXPECT_EQ(f.core.magAmmo[0], 12);
    EXPECT_EQ(f.core.reserveAmmo[0], 0) << "the pistol draws on no reserve";
    // -1 stands for no reload in progress; slot 0 can't, because it is the pistol.
    EXPECT_EQ(f.core.reloadSlot, -1);
    EXPECT_EQ(f.core.reloadAmount, 0);
    EXPECT_EQ(f.core.statusText, "RELOAD COMPLETE");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 0.65f);
}

TEST(ReloadStateMachine, RifleWithThreeInReserveAndTwentyFiveMissingLoadsThree) {
    WeaponFixture f;
    f.core.weaponSlot = 1;
    f.core.magAmmo[1] = 5;
    f.core.reserveAmmo[1] = 3;
    f.pressReload();
    f.update(0.01f, false);
    ASSERT_TRUE(f.core.reloading);
    // The smaller of what is missing, 30 - 5 = 25, and what the reserve holds, 3.
    EXPECT_EQ(f.core.reloadAmount, 3);
    EXPECT_GT(framesToComplete(f, 0.05f, false), 0);
    EXPECT_EQ(f.core.magAmmo[1], 8);
    EXPECT_EQ(f.core.reserveAmmo[1], 0);
    // Drops the sound of the first reload, so the check below concerns the next frame only.
    f.sounds.clear();
    f.update(0.05f, false);
    EXPECT_FALSE(f.core.reloading) << "nothing left to load";
    EXPECT_FALSE(f.played(Sfx::reload));
}

TEST(ReloadStateMachine, ReloadKeyDoesNothingWithAFullMagazine) {
    WeaponFixture f;
    f.core.weaponSlot = 2;
    // 6 is the whole magazine of a common shotgun, so nothing is missing.
    f.core.magAmmo[2] = 6;
    f.pressReload();
    f.update(0.05f, false);
    EXPECT_FALSE(f.core.reloading);
    // Stronger than looking for the reload sound: the refused key press must make no noise at all.
    EXPECT_TRUE(f.sounds.empty());
}

TEST(ReloadStateMachine, EmptyRifleDryFiresWithTheMeleeHint) {
    WeaponFixture f;
    f.core.weaponSlot = 1;
    f.core.magAmmo[1] = 0;
    f.core.reserveAmmo[1] = 0;
    f.update(0.01f, true);
    // A fatal check, because back() on an empty list would be undefined.
    ASSERT_TRUE(f.played(Sfx::dryFire));
    EXPECT_FLOAT_EQ(f.sounds.back().volume, 0.56f);
    EXPECT_FLOAT_EQ(f.sounds.back().pitch, 0.97f);
    // The full 0.22 s is left after a 0.01 s frame, so the frame that sets the cool-down doesn't
    // count against it. A reload is different: its first frame already shortens the timer.
    EXPECT_FLOAT_EQ(f.core.fireCooldown, 0.22f);
    EXPECT_EQ(f.core.statusText, "NO AMMO // C MELEE OR 1 PISTOL");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 0.9f);
    EXPECT_FALSE(f.core.reloading);
}

// An empty magazine over a full reserve wants a reload, not melee: the hint names the bound key.
TEST(ReloadStateMachine, EmptyMagazineWithAReserveSaysReload) {
    struct Case {
        const char* name;
        Scancode reloadKey;
        Scancode meleeKey;
        int reserve;
        const char* expected;
    };
    // The reserve decides which hint is shown, and a single round is enough for the reload one.
    // Letter scancodes follow each other from a, so T is a + 19 and Q is a + 16.
    const Case cases[] = {
        {"reserve, default keys", scancode::r, scancode::c, 86, "MAGAZINE EMPTY // R RELOAD"},
        {"reserve, reload on T", scancode::a + ('T' - 'A'), scancode::c, 1, "MAGAZINE EMPTY // T RELOAD"},
        {"no reserve, melee on Q", scancode::r, scancode::a + ('Q' - 'A'), 0, "NO AMMO // Q MELEE OR 1 PISTOL"},
    };
    for (const Case& c : cases) {
        WeaponFixture f;
        // Must happen before update(), which turns the bindings into key names when it builds the
        // context.
        f.settings.bindings[static_cast<std::size_t>(KeyAction::reload)] = c.reloadKey;
        f.settings.bindings[static_cast<std::size_t>(KeyAction::quickMelee)] = c.meleeKey;
        f.core.weaponSlot = 1;
        f.core.magAmmo[1] = 0;
        f.core.reserveAmmo[1] = c.reserve;
        f.update(0.01f, true);
        EXPECT_EQ(f.core.statusText, c.expected) << c.name;
        // The dry-fire click comes with either hint: a rifle doesn't reload on the trigger even
        // when it has a reserve.
        EXPECT_TRUE(f.played(Sfx::dryFire)) << c.name;
    }
}

TEST(ReloadStateMachine, UnequippedSlotRefusesTheShot) {
    WeaponFixture f;
    f.core.weaponSlot = 1;
    f.core.profile.weaponEquipped[1] = false;
    f.update(0.01f, true);
    EXPECT_EQ(f.core.statusText, "NO WEAPON EQUIPPED");
    // The refusal sets a cool-down of its own, so holding the trigger doesn't repeat the refusal
    // on each frame.
    EXPECT_FLOAT_EQ(f.core.fireCooldown, 0.28f);
    EXPECT_TRUE(f.core.bullets.empty());
}

TEST(ReloadStateMachine, SwitchingWeaponsDoesNotCancelAReload) {
    WeaponFixture f;
    f.core.weaponSlot = 1;
    f.core.magAmmo[1] = 0;
    f.core.reserveAmmo[1] = 100;
    WeaponContext w = f.context();
    // Called directly, so the reload starts without any time passing.
    reload(w);
    ASSERT_TRUE(f.core.reloading);
    selectWeapon(w, 0);
    // The pistol is now active, loaded and has its trigger held. Only the running reload can be
    // what keeps it from firing.
    f.core.magAmmo[0] = 12;
    EXPECT_GT(framesToComplete(f, 0.05f, true), 0);
    EXPECT_TRUE(f.core.bullets.empty()) << "no shot while the reload runs";
    // The rounds go to the slot in which the reload began, not to the active one: 30 move from the
    // reserve of 100, leaving 70.
    EXPECT_EQ(f.core.magAmmo[1], 30);
    EXPECT_EQ(f.core.reserveAmmo[1], 70);
}

TEST(ReloadStateMachine, ReloadTimeRoundsIntoTheBanner) {
    WeaponFixture f;
    f.core.weaponSlot = 2;
    f.core.magAmmo[2] = 0;
    f.core.reserveAmmo[2] = 10;
    f.core.profile.weapons[2].rarity = Rarity::prototype;  // 0.92 x 0.74 = 0.6808 s
    WeaponContext w = f.context();
    reload(w);
    // 680.8 ms is rounded to nearest for display; cutting it off would show 680.
    EXPECT_EQ(f.core.statusText, "RELOADING // 681 MS");
    // The prototype magazine holds 6 x 1.22 = 7.32, so 7, and the reserve of 10 covers it.
    EXPECT_EQ(f.core.reloadAmount, 7);
}

// ---- Firing ----

TEST(Fire, PistolShotMakesOneBulletAndItsEffects) {
    WeaponFixture f;
    f.core.weaponSlot = 0;
    f.core.magAmmo[0] = 5;
    // Length 2 on purpose: the speed of 470 below holds only if the aim is normalised before use.
    f.core.aimDir = Vec2{0.0f, 2.0f};
    f.update(0.01f, true);
    ASSERT_EQ(f.core.bullets.size(), 1u);
    const Vec2 aim{0.0f, 1.0f};
    // Computed with the geometry function itself, so a change to the muzzle distances needs no
    // change here.
    const Vec2 muzzle = gameplayMuzzleFromPlayer(f.core.playerPos, aim, 0, 0);
    const Bullet& b = f.core.bullets[0];
    EXPECT_FLOAT_EQ(b.pos.x, muzzle.x);
    EXPECT_FLOAT_EQ(b.pos.y, muzzle.y);
    EXPECT_FLOAT_EQ(b.vel.x, 0.0f);
    EXPECT_FLOAT_EQ(b.vel.y, 470.0f);
    // Both position and life are still those of a new bullet, so the weapon update doesn't move or
    // age the bullets it makes.
    EXPECT_FLOAT_EQ(b.life, 1.5f);
    EXPECT_EQ(b.damage, 34);
    EXPECT_EQ(b.dir8, 4);
    EXPECT_EQ(b.weaponSlot, 0);
    EXPECT_TRUE(b.active);
    EXPECT_EQ(f.core.magAmmo[0], 4);
    EXPECT_FLOAT_EQ(f.core.fireCooldown, 0.22f);
    EXPECT_FLOAT_EQ(f.core.attackAnim, 0.095f);
    ASSERT_FALSE(f.sounds.empty());
    EXPECT_EQ(f.sounds[0].sfx, Sfx::pistolShot);
    EXPECT_FLOAT_EQ(f.sounds[0].volume, 0.84f);
    ASSERT_EQ(f.core.soundPulses.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].radius, 245.0f);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].life, 0.34f);
    ASSERT_EQ(f.core.lights.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.lights[0].radius, 118.0f);
    EXPECT_FLOAT_EQ(f.core.lights[0].life, 0.085f);
    EXPECT_EQ(f.core.lights[0].color, (std::array<std::uint8_t, 3>{255, 181, 72}));
    EXPECT_GE(f.core.screenShake, 0.1f);
    // The order in the list matters to the checks that follow: first the effect of kind 0, then
    // the one at the ejection point, then kind 5.
    ASSERT_EQ(f.core.fx.size(), 3u);
    EXPECT_EQ(f.core.fx[0].kind, 0);
    EXPECT_FLOAT_EQ(f.core.fx[0].size, 1.15f);
    EXPECT_EQ(f.core.fx[1].kind, 4);
    const Vec2 eject = gameplayEjectFromPlayer(f.core.playerPos, aim, 0);
    EXPECT_FLOAT_EQ(f.core.fx[1].pos.x, eject.x);
    // Aiming along +y puts the right-hand side at -x, so the shell flies 34 to the right and 7
    // backwards.
    EXPECT_FLOAT_EQ(f.core.fx[1].vel.x, -34.0f);
    EXPECT_FLOAT_EQ(f.core.fx[1].vel.y, -7.0f);
    EXPECT_EQ(f.core.fx[2].kind, 5);
    EXPECT_FLOAT_EQ(f.core.fx[2].vel.y, -8.0f);
    // Only 0.1 s of the 0.22 s cool-down has passed and the trigger is still held.
    f.update(0.1f, true);
    EXPECT_EQ(f.core.bullets.size(), 1u) << "the cool-down holds the next shot";
}

TEST(Fire, ShotgunFiresSixPelletsAtTheSpreadAngles) {
    // Offsets in radians from the aim, mirrored around it. No pellet flies exactly along the aim
    // line.
    const std::array<float, 6> spread = {-0.115f, -0.072f, -0.03f, 0.03f, 0.072f, 0.115f};
    for (const bool stabilizer : {false, true}) {
        WeaponFixture f;
        f.core.weaponSlot = 2;
        f.core.magAmmo[2] = 6;
        f.core.aimDir = Vec2{0.0f, -1.0f};
        if (stabilizer) f.core.profile.weapons[2].modsMask = 1u << MOD_RECOIL_STABILIZER;
        f.update(0.01f, true);
        ASSERT_EQ(f.core.bullets.size(), 6u);
        // A plain stabilizer scales all six offsets alike, which brings the outermost from 0.115
        // to 0.0828.
        const float m = stabilizer ? 0.72f : 1.0f;
        // Aiming along -y puts the centre at about -1.571, far from the jump between -pi and pi,
        // so the angles can be compared directly.
        const float centre = std::atan2(-1.0f, 0.0f);
        for (std::size_t i = 0; i < 6; ++i) {
            const Bullet& b = f.core.bullets[i];
            EXPECT_NEAR(std::atan2(b.vel.y, b.vel.x), centre + m * spread[i], 1e-5f) << i;
            EXPECT_NEAR(length(b.vel), 470.0f, 0.01f);
            EXPECT_FLOAT_EQ(b.life, 0.62f);
            EXPECT_EQ(b.damage, 17);
            EXPECT_EQ(b.weaponSlot, 2);
            // The facing comes from each pellet's own velocity and not from the shared aim.
            EXPECT_EQ(b.dir8, direction8(b.vel));
        }
        // Six pellets cost one round. The damage of 17 above is for each pellet, so a full hit is
        // worth 102.
        EXPECT_EQ(f.core.magAmmo[2], 5);
        EXPECT_FLOAT_EQ(f.core.attackAnim, 0.16f);
        EXPECT_GE(f.core.screenShake, 0.46f);
        EXPECT_FLOAT_EQ(f.core.soundPulses[0].radius, 380.0f);
    }
}

TEST(Fire, SeededStabilizerNarrowsTheSpreadDownToHalf) {
    struct Case {
        int calibration;
        float outerAngle;  // 0.115 x clamp(0.72 - 0.006 x calibration, 0.5, 0.72)
    };
    // At 36 the factor is 0.72 - 0.216 = 0.504, just above the floor. The floor is reached at a
    // calibration of about 36.7, so 45 tests the clamp itself.
    const Case cases[] = {
        {30, 0.0621f},  // 0.115 x 0.54
        {36, 0.05796f},  // 0.115 x 0.504
        {45, 0.0575f},  // 0.72 - 0.27 = 0.45, held at half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calibration);
        // Here the roll must match exactly, because the expected angles are written out for one
        // calibration each.
        const std::uint64_t modSeed = seedWhere(ItemType::recoilStabilizer, Rarity::rare, [&](const VariantStats& s) {
            return s.calibrationPct == c.calibration;
        });
        ASSERT_NE(modSeed, 0u);
        Profile p = plainProfile();
        p.weapons[2].modsMask = 1u << MOD_RECOIL_STABILIZER;
        // Index 0 is the stabilizer's own place in the mod arrays, matching the mask bit set
        // above.
        p.weapons[2].modSeeds[0] = modSeed;
        p.weapons[2].modRarities[0] = Rarity::rare;
        // Aiming along +x makes the centre angle 0, so the returned angles are the offsets
        // themselves. The first and last are the outermost pair.
        const auto angles = shotgunPelletAngles(p, Vec2{1.0f, 0.0f});
        EXPECT_NEAR(angles[0], -c.outerAngle, 1e-6f);
        EXPECT_NEAR(angles[5], c.outerAngle, 1e-6f);
    }
}

TEST(Fire, OnlineShotsCountForTheRealtimeReport) {
    WeaponFixture f;
    f.core.weaponSlot = 1;
    WeaponContext w = f.context();
    // Calling fire() directly passes by the trigger handling in the update, so three shots can
    // follow each other without waiting for a cool-down.
    fire(w);
    EXPECT_EQ(f.online.realtimeShotSeq, 0);
    f.online.onlineMissionActive = true;
    fire(w);
    // The mission flag is cleared before the safe room's is set, so each is shown to count alone.
    // The first shot, with neither set, adds nothing, and the total is 2.
    f.online.onlineMissionActive = false;
    f.online.onlineSafeRoomActive = true;
    fire(w);
    EXPECT_EQ(f.online.realtimeShotSeq, 2);
}

TEST(Fire, SkinThatFitsTheWeaponMovesTheMuzzle) {
    struct Case {
        int skin;
        int slot;
        int expected;
    };
    // A skin comes back unchanged when it fits the slot's weapon and as 0 when it doesn't: 302
    // fits the shotgun but not the rifle. Zero and negative values also give 0, the plain look.
    const Case cases[] = {{312, 0, 312}, {312, 1, 0},   {302, 2, 302}, {309, 2, 309}, {302, 1, 0},
                          {320, 1, 320}, {320, 2, 0},   {0, 1, 0},     {-5, 1, 0},    {301, 1, 301}};
    for (const Case& c : cases) EXPECT_EQ(weaponSkinForSlot(c.skin, c.slot), c.expected) << c.skin << "/" << c.slot;

    WeaponFixture f;
    f.skin = 310;
    f.core.weaponSlot = 1;
    WeaponContext w = f.context();
    fire(w);
    // Skin 310 puts the rifle's tip at 1.23 instead of 0.825, which moves the muzzle 0.405 x 26.24
    // = 10.63 units further ahead. A shot that ignored the skin would miss this check clearly.
    const Vec2 muzzle = gameplayMuzzleFromPlayer(f.core.playerPos, Vec2{1.0f, 0.0f}, 1, 310);
    EXPECT_FLOAT_EQ(f.core.bullets[0].pos.x, muzzle.x);
}

// ---- The exotic slot ----

TEST(ExoticSlot, EquippedExoticRunsInsteadOfTheFirearm) {
    WeaponFixture f;
    // An index from 0 up means that an exotic is equipped, and -1 that the slot is empty. The
    // exotic runs when one is equipped and also selected.
    f.core.profile.exoticIndex = 0;
    f.combat.exoticSelected = true;
    f.core.weaponSlot = 1;
    f.update(0.02f, true);
    ASSERT_EQ(f.exoticFrames.size(), 1u);
    EXPECT_FLOAT_EQ(f.exoticFrames[0].first, 0.02f);
    EXPECT_TRUE(f.exoticFrames[0].second);
    // Rifle slot 1 is still the active firearm, but the held trigger goes to the exotic alone.
    EXPECT_TRUE(f.core.bullets.empty());
}

TEST(ExoticSlot, FlamerRefillsOnReloadWhenLowAndNoReloadRuns) {
    WeaponFixture f;
    f.core.profile.exoticIndex = EXOTIC_FLAMETHROWER;
    f.combat.exoticSelected = true;
    f.pressReload();
    f.combat.flamerFuel = 99.0f;
    // At 99 the tank counts as full enough, so the press is used up without a refill.
    f.update(0.02f, false);
    EXPECT_EQ(f.flamerRefills, 0);
    f.pressReload();
    f.combat.flamerFuel = 40.0f;
    // Fuel is now low enough, so the running reload timer is the only thing left that can refuse
    // the refill.
    f.core.reloadTimer = 0.5f;
    f.update(0.02f, false);
    EXPECT_EQ(f.flamerRefills, 0);
    f.core.reloadTimer = 0.0f;
    // Nothing stands in the way any more except that there is no new press. The refused one from
    // the frame before must not be kept and act later.
    f.update(0.02f, false);
    EXPECT_EQ(f.flamerRefills, 0) << "a press is taken by its own frame";
    f.pressReload();
    f.update(0.02f, false);
    EXPECT_EQ(f.flamerRefills, 1);
}

TEST(ExoticSlot, EmptyExoticSlotFiresTheFirearmAndIgnoresReload) {
    WeaponFixture f;
    f.core.profile.exoticIndex = -1;
    // The selection flag stays set although the slot is empty, for example after the exotic was
    // taken off. The trigger then falls back to the firearm, while the reload key is still treated
    // as the exotic's.
    f.combat.exoticSelected = true;
    f.core.weaponSlot = 1;
    f.core.magAmmo[1] = 10;
    f.pressReload();
    f.update(0.02f, true);
    // The reload key was down in the same frame, with 20 rounds missing, and the rifle fired
    // instead of starting a reload.
    EXPECT_EQ(f.core.bullets.size(), 1u);
    EXPECT_TRUE(f.exoticFrames.empty());
    f.pressReload();
    // The trigger is released, so the new press is the only input and can't have lost to a shot.
    // The magazine has room, yet no reload begins.
    f.update(0.5f, false);
    EXPECT_FALSE(f.core.reloading) << "RELOAD is not read";
}

}  // namespace
}  // namespace vn
