/*
 * Checks the rules for upgrading the base's modules, first as questions about a profile (price,
 * level, texts, requirements) and then as whole upgrades through a local economy. An upgrade banks
 * loose scrap, may be refused, and otherwise pays, raises the level and saves, with the change
 * undone if the save fails. The fixture owns the profile that the economy works on, so the tests
 * read the results from the fixture. Module indices outside 0 to 5 are clamped to the nearest end,
 * and several cases use them on purpose.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/rules/safe_room/base_modules.h"
#include "item_stacks.h"
#include "module_levels.h"

namespace vn {
namespace {

Profile startingProfile() { return test::newBaseProfile(); }

// A local economy whose save answer is chosen by the test and whose calls are counted.
struct EconomyFixture {
    Profile profile = startingProfile();
    // The seed is fixed so that a run repeats exactly.
    std::mt19937 rng{7};
    bool saveSucceeds = true;
    int saves = 0;
    // The save callback captures this, so the fixture must stay in place and outlive the economy
    // it returns. Both members are read when a save is asked for, which means saveSucceeds counts
    // as it stands at that moment, and a failed save is counted too.
    LocalEconomy economy() {
        return LocalEconomy{profile, rng, [this] {
                                ++saves;
                                return saveSucceeds;
                            }};
    }
};

// The level is the current one and the cost is that of the step to the next.
struct CostCase {
    int module;
    int level;
    int cost;
};

// At the top level the last price is repeated and not read past the end of the prices: 2600 for
// the safe room at both 4 and 5, 1500 for the med bay at both 3 and 4. The fabricator at level 0
// costs 0.
TEST(ModuleRules, NextCostFollowsTheNextLevelAndClampsIndices) {
    const CostCase cases[] = {
        {0, 1, 250},  {0, 2, 650},   {0, 3, 1400}, {0, 4, 2600}, {0, 5, 2600}, {1, 1, 180},  {1, 4, 2200},
        {2, 0, 0},    {2, 1, 350},   {2, 4, 3000}, {3, 2, 750},  {4, 3, 1900}, {5, 1, 250},  {5, 2, 700},
        {5, 3, 1500}, {5, 4, 1500},  {7, 2, 700},  {-1, 1, 250}, {-1, 3, 1400},
    };
    for (const CostCase& c : cases) {
        Profile p = startingProfile();
        // The clamped index only picks which field to set. The functions below get the raw index,
        // so that their own clamping is tested: 7 must read the med bay and -1 the safe room.
        const int m = clampModuleIndex(c.module);
        if (m == 0) p.safeRoomLevel = c.level;
        if (m == 1) p.workbenchLevel = c.level;
        if (m == 2) p.fabricatorLevel = c.level;
        if (m == 3) p.powerCoreLevel = c.level;
        if (m == 4) p.teleporterLevel = c.level;
        if (m == 5) p.medBayLevel = c.level;
        EXPECT_EQ(moduleNextCost(p, c.module), c.cost) << "module " << c.module << " level " << c.level;
        EXPECT_EQ(moduleLevel(p, c.module), c.level);
    }
}

// The med bay stops at 4 where the safe room goes to 5, so a limit shared by all modules would be
// wrong. Index 7 has to give the med bay's limit.
TEST(ModuleRules, NamesAndHighestLevels) {
    EXPECT_STREQ(moduleDisplayName(-1), "SAFE ROOM");
    EXPECT_STREQ(moduleDisplayName(2), "FABRICATOR");
    EXPECT_STREQ(moduleDisplayName(9), "MED BAY");
    EXPECT_EQ(moduleMaxLevel(5), 4);
    EXPECT_EQ(moduleMaxLevel(7), 4);
    EXPECT_EQ(moduleMaxLevel(0), 5);
}

struct TextCase {
    int module;
    int level;
    const char* unlock;
    const char* requirement;
};

// Both texts are looked up by the current level but speak of the step after it. At the top they
// can differ: the workbench at 5 has no further unlock but still shows its last requirement, while
// the safe room and the med bay show the maximum in both.
TEST(ModuleRules, UnlockAndRequirementTextsByCurrentLevel) {
    const TextCase cases[] = {
        {0, 0, "MAXIMUM LEVEL", "MAXIMUM LEVEL"},
        {0, 1, "FABRICATION BAY", "REQ NONE"},
        {0, 4, "SALVAGE RECOVERY 85% // MAX BASE", "REQ WB4 F3 P4 T3 M3 EX10"},
        {0, 5, "MAXIMUM LEVEL", "MAXIMUM LEVEL"},
        {1, 1, "AP + REFLEX INTERFACE", "REQ SAFE LV2"},
        {1, 4, "+15% / PROTOTYPE TUNING", "REQ SAFE5 + POWER4"},
        {1, 5, "MAXIMUM LEVEL", "REQ SAFE LV5"},
        {2, 0, "SAFE ROOM LV2 INSTALLATION", "AUTO INSTALL AT SAFE LV2"},
        {2, 4, "PROTOTYPE ARMORY", "REQ SAFE5 + POWER5"},
        {3, 3, "EXOTIC ENERGY BUS", "REQ SAFE LV4"},
        {3, 5, "MAXIMUM LEVEL", "REQ SAFE LV5"},
        {4, 3, "UNDERCITY LINK", "REQ SAFE4 + POWER4 + 9 EX"},
        {5, 3, "ADVANCED BIOFILTER", "REQ SAFE LV5"},
        {5, 4, "MAXIMUM LEVEL", "MAXIMUM LEVEL"},
    };
    for (const TextCase& c : cases) {
        Profile p = startingProfile();
        // The other modules are held at 1, the fabricator at 0, so that each row varies a single
        // level.
        p.safeRoomLevel = c.module == 0 ? c.level : 1;
        p.workbenchLevel = c.module == 1 ? c.level : 1;
        p.fabricatorLevel = c.module == 2 ? c.level : 0;
        p.powerCoreLevel = c.module == 3 ? c.level : 1;
        p.teleporterLevel = c.module == 4 ? c.level : 1;
        p.medBayLevel = c.module == 5 ? c.level : 1;
        EXPECT_EQ(moduleUnlockText(p, c.module), c.unlock) << c.module << "/" << c.level;
        EXPECT_EQ(moduleRequirementText(p, c.module), c.requirement) << c.module << "/" << c.level;
    }
}

TEST(ModuleRules, RequirementsOfTheNextLevel) {
    Profile p = startingProfile();
    EXPECT_TRUE(moduleRequirementsMet(p, 0)) << "safe room 1 to 2 needs nothing";
    EXPECT_FALSE(moduleRequirementsMet(p, 2)) << "the fabricator is never installed by hand";
    EXPECT_FALSE(moduleRequirementsMet(p, 1)) << "workbench 2 needs safe room 2";

    p.safeRoomLevel = 2;
    EXPECT_TRUE(moduleRequirementsMet(p, 1));
    EXPECT_FALSE(moduleRequirementsMet(p, 0)) << "safe room 3 needs bench, power and extracts";
    p.workbenchLevel = 2;
    p.powerCoreLevel = 2;
    // Bench and power core are now at 2, which leaves the extracts as the only thing missing: 1
    // refuses and 2 passes.
    p.extracts = 1;
    EXPECT_FALSE(moduleRequirementsMet(p, 0));
    p.extracts = 2;
    EXPECT_TRUE(moduleRequirementsMet(p, 0));

    // Med bay 3 to 4 needs safe room 5; 4 is its top.
    p.medBayLevel = 3;
    p.safeRoomLevel = 4;
    EXPECT_FALSE(moduleRequirementsMet(p, 5));
    p.safeRoomLevel = 5;
    // Index 7 is clamped to the med bay, so this is the same question as the one with 5 above, now
    // with the safe room high enough.
    EXPECT_TRUE(moduleRequirementsMet(p, 7));
    // At its top there is no next level, so the answer is no even though the safe room is still at
    // 5.
    p.medBayLevel = 4;
    EXPECT_FALSE(moduleRequirementsMet(p, 5));

    // Teleporter 1 to 2: safe room 3 and 3 extracts.
    Profile t = startingProfile();
    t.safeRoomLevel = 3;
    // The safe room is already high enough, so the two checks differ only in extracts and fix the
    // limit at 3.
    t.extracts = 2;
    EXPECT_FALSE(moduleRequirementsMet(t, 4));
    t.extracts = 3;
    EXPECT_TRUE(moduleRequirementsMet(t, 4));

    // Workbench 4 to 5: safe room 5 and power core 4.
    Profile w = startingProfile();
    w.workbenchLevel = 4;
    w.safeRoomLevel = 5;
    w.powerCoreLevel = 3;
    EXPECT_FALSE(moduleRequirementsMet(w, 1));
    w.powerCoreLevel = 4;
    EXPECT_TRUE(moduleRequirementsMet(w, 1));
}

// Scrap equal to the price is enough and leaves 250 - 250 = 0. Reaching safe room 2 also takes the
// fabricator from 0 to 1, and a single save covers both changes.
TEST(ModuleUpgrade, SafeRoomToTwoWithExactScrapInstallsTheFabricator) {
    EconomyFixture f;
    f.profile.scrap = 250;
    LocalEconomy economy = f.economy();
    const ActionReport report = upgradeModule(economy, 0);
    EXPECT_EQ(report.status, "SAFE ROOM LV2 ONLINE // FABRICATION BAY");
    EXPECT_FLOAT_EQ(report.seconds, 2.5f);
    EXPECT_TRUE(report.playsSound);
    EXPECT_EQ(report.sfx, Sfx::relayActivate);
    EXPECT_FLOAT_EQ(report.volume, 0.8f);
    EXPECT_FLOAT_EQ(report.pitch, 0.96f);
    EXPECT_EQ(f.profile.scrap, 0);
    EXPECT_EQ(f.profile.safeRoomLevel, 2);
    EXPECT_EQ(f.profile.fabricatorLevel, 1);
    EXPECT_EQ(f.saves, 1);
}

TEST(ModuleUpgrade, FailedSaveRestoresTheWholeProfile) {
    EconomyFixture f;
    f.saveSucceeds = false;
    // This is more than the price of 250, so the upgrade gets as far as the save. Without the
    // rollback 150 would be left.
    f.profile.scrap = 400;
    // The blueprint and the stash item give the restore some lists to bring back, not only
    // numbers.
    f.profile.blueprints.push_back(Blueprint{ItemType::combatMedkit, Rarity::common, 0, false});
    f.profile.stash.push_back(test::stackOf(ItemType::combatMedkit, 2, Rarity::common));
    const Profile before = f.profile;
    LocalEconomy economy = f.economy();
    // Index -1 is clamped to the safe room, the module whose upgrade also changes the fabricator,
    // so both levels have to be put back.
    const ActionReport report = upgradeModule(economy, -1);
    EXPECT_EQ(report.status, "UPGRADE ERROR // SAVE FAILED");
    EXPECT_FLOAT_EQ(report.seconds, 2.2f);
    EXPECT_EQ(report.sfx, Sfx::uiBack);
    EXPECT_FLOAT_EQ(report.volume, 0.65f);
    EXPECT_FLOAT_EQ(report.pitch, 0.92f);
    EXPECT_EQ(f.profile.scrap, 400);
    EXPECT_EQ(f.profile.safeRoomLevel, 1);
    EXPECT_EQ(f.profile.fabricatorLevel, 0);
    EXPECT_EQ(f.profile.blueprints.size(), 1u);
    EXPECT_EQ(f.profile.stash.size(), 1u);
}

// Adding 999 to a purse 10 below the limit would overflow a 32-bit number. The sum stops at
// INT32_MAX and the price of 250 is then taken from it. The stack leaves the pack whole, including
// the part that did not fit.
TEST(ModuleUpgrade, BankingLooseScrapIntoAFullPurseStopsAtTheLimit) {
    EconomyFixture f;
    f.profile.scrap = INT32_MAX - 10;
    f.profile.pack.push_back(test::stackOf(ItemType::salvageScrap, 999, Rarity::common));
    LocalEconomy economy = f.economy();
    EXPECT_EQ(upgradeModule(economy, 0).status, "SAFE ROOM LV2 ONLINE // FABRICATION BAY");
    EXPECT_EQ(f.profile.scrap, INT32_MAX - 250);
    EXPECT_EQ(countItem(f.profile.pack, ItemType::salvageScrap), 0);
}

TEST(ModuleUpgrade, NotSignedInAlwaysRollsBack) {
    EconomyFixture f;
    f.profile.scrap = 1000;
    // The save function is left empty, and the upgrade must treat that as a failed save and not
    // call it.
    LocalEconomy economy{f.profile, f.rng, {}};
    EXPECT_EQ(upgradeModule(economy, 0).status, "UPGRADE ERROR // SAVE FAILED");
    EXPECT_EQ(f.profile.safeRoomLevel, 1);
    EXPECT_EQ(f.profile.scrap, 1000);
}

// Neither place is enough alone: 150 + 60 from the pack + 40 from the stash = 250, exactly the
// price. The medkit shows that only scrap stacks are taken out.
TEST(ModuleUpgrade, LooseScrapIsBankedBeforeThePriceTest) {
    EconomyFixture f;
    f.profile.scrap = 150;
    f.profile.pack.push_back(test::stackOf(ItemType::salvageScrap, 60, Rarity::common));
    f.profile.stash.push_back(test::stackOf(ItemType::salvageScrap, 40, Rarity::common));
    f.profile.stash.push_back(test::stackOf(ItemType::combatMedkit, 1, Rarity::common));
    LocalEconomy economy = f.economy();
    EXPECT_EQ(upgradeModule(economy, 0).status, "SAFE ROOM LV2 ONLINE // FABRICATION BAY");
    EXPECT_EQ(f.profile.scrap, 0);
    EXPECT_TRUE(f.profile.pack.empty());
    ASSERT_EQ(f.profile.stash.size(), 1u);
    EXPECT_EQ(f.profile.stash[0].type, ItemType::combatMedkit);
}

// The state to return to is taken after the banking, not before it. The purse therefore keeps the
// 300 from the pack, and only the price and the new level are undone.
TEST(ModuleUpgrade, BankedScrapStaysBankedWhenTheUpgradeSaveFails) {
    EconomyFixture f;
    f.profile.pack.push_back(test::stackOf(ItemType::salvageScrap, 300, Rarity::common));
    f.saveSucceeds = false;
    LocalEconomy economy = f.economy();
    EXPECT_EQ(upgradeModule(economy, 0).status, "UPGRADE ERROR // SAVE FAILED");
    EXPECT_EQ(f.profile.scrap, 300);
    EXPECT_TRUE(f.profile.pack.empty());
    EXPECT_EQ(f.profile.safeRoomLevel, 1);
}

// The seven numbers after the module are the levels in the order of the profile's modules, with
// the purse last.
struct RefusalCase {
    const char* name;
    int module;
    int safe, bench, fab, power, tele, med, scrap;
    const char* status;
    float seconds;
    bool sound;
};

// The top level is tested before the requirements: a module at its top does not meet them either,
// yet it reports MAX LEVEL. The rows on price meet their requirements, so the shortage is what
// speaks: 250 - 249 = 1, and 180 - 100 = 80 for the workbench. The deepest debt gives a shortage
// above INT32_MAX, so the subtraction needs more than 32 bits.
TEST(ModuleUpgrade, RefusalsLeaveTheProfileUntouched) {
    const RefusalCase cases[] = {
        {"med bay at its top", 7, 5, 1, 0, 1, 1, 4, 99999, "MED BAY // MAX LEVEL", 1.7f, false},
        {"safe room at its top", 0, 5, 1, 0, 1, 1, 1, 99999, "SAFE ROOM // MAX LEVEL", 1.7f, false},
        {"fabricator by hand", 2, 1, 1, 0, 1, 1, 1, 99999, "AUTO INSTALL AT SAFE LV2", 2.1f, true},
        {"med bay needs safe 5", 5, 4, 1, 1, 1, 1, 3, 99999, "REQ SAFE LV5", 2.1f, true},
        {"one scrap short", 0, 1, 1, 0, 1, 1, 1, 249, "NEED 1 MORE SCRAP", 1.7f, true},
        {"workbench short", 1, 2, 1, 1, 1, 1, 1, 100, "NEED 80 MORE SCRAP", 1.7f, true},
        // A profile file may hold any 32-bit scrap: 250 - (-2147483648).
        {"deepest debt", 0, 1, 1, 0, 1, 1, 1, INT32_MIN, "NEED 2147483898 MORE SCRAP", 1.7f, true},
    };
    for (const RefusalCase& c : cases) {
        EconomyFixture f;
        f.profile.safeRoomLevel = c.safe;
        f.profile.workbenchLevel = c.bench;
        f.profile.fabricatorLevel = c.fab;
        f.profile.powerCoreLevel = c.power;
        f.profile.teleporterLevel = c.tele;
        f.profile.medBayLevel = c.med;
        f.profile.scrap = c.scrap;
        // Copied before the upgrade runs, because the economy changes the fixture's own profile.
        const Profile before = f.profile;
        LocalEconomy economy = f.economy();
        const ActionReport report = upgradeModule(economy, c.module);
        EXPECT_EQ(report.status, c.status) << c.name;
        EXPECT_FLOAT_EQ(report.seconds, c.seconds) << c.name;
        EXPECT_EQ(report.playsSound, c.sound) << c.name;
        // The top-level refusals are silent, so their sound fields are not looked at.
        if (c.sound) {
            EXPECT_EQ(report.sfx, Sfx::uiBack) << c.name;
            EXPECT_FLOAT_EQ(report.volume, 0.55f) << c.name;
        }
        EXPECT_EQ(f.profile.scrap, before.scrap) << c.name;
        EXPECT_EQ(f.profile.safeRoomLevel, before.safeRoomLevel) << c.name;
        EXPECT_EQ(f.profile.medBayLevel, before.medBayLevel) << c.name;
        EXPECT_EQ(f.profile.fabricatorLevel, before.fabricatorLevel) << c.name;
        // A refusal comes before the save, so nothing may be written for it.
        EXPECT_EQ(f.saves, 0) << c.name;
    }
}

}  // namespace
}  // namespace vn
