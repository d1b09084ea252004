/*
 * Checks crafting from archived blueprints, paid research that adds a random blueprint, and
 * reverse engineering that turns an owned item into one. A typical test fills in the profile of a
 * `BpFixture`, takes an economy from it, makes one call, then reads both the returned report and
 * the profile, since a refusal or failed save must leave materials as they were. The economy works
 * on the fixture's own profile and random generator, so the fixture has to outlive it. Selections
 * go in as plain ints that the calls may move, which is why the tests check them too.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/item_variants.h"
#include "core/items.h"
#include "game/rules/safe_room/blueprints.h"
#include "item_stacks.h"

namespace vn {
namespace {

using test::seededStack;
using test::stackOf;

// Starts with safe room level 3, enough for research and reverse engineering, and workbench level
// 1, enough for common patterns, so a test sets just the values it is about. The fixed generator
// seed makes the rolls repeatable.
struct BpFixture {
    Profile profile;
    std::mt19937 rng{3};
    bool saveSucceeds = true;
    int saves = 0;
    BpFixture() {
        profile.safeRoomLevel = 3;
        profile.workbenchLevel = 1;
        profile.powerCoreLevel = 1;
    }
    LocalEconomy economy() {
        // The save callback captures `this`: it counts attempts in `saves` and returns
        // `saveSucceeds` as it stands at the time of the save. An economy must not be used after
        // its fixture is gone.
        return LocalEconomy{profile, rng, [this] {
                                ++saves;
                                return saveSucceeds;
                            }};
    }
};

TEST(BlueprintRules, WorkbenchLevelByRarity) {
    EXPECT_EQ(workbenchNeededFor(Rarity::common), 1);
    EXPECT_EQ(workbenchNeededFor(Rarity::uncommon), 2);
    EXPECT_EQ(workbenchNeededFor(Rarity::rare), 3);
    EXPECT_EQ(workbenchNeededFor(Rarity::prototype), 4);
}

// In each row one requirement falls short while the others are met, so the status names the gate
// that refused. The rare rifle needs workbench 3 and has 2, with 9999 scrap to spare. The medkit
// has its levels but 40 scrap, and the reported 5 missing puts its price at 45.
TEST(BlueprintCraft, RefusalsInOrder) {
    struct Case {
        Blueprint bp;
        int bench, power, scrap;
        const char* status;
        float seconds;
    };
    const Case cases[] = {
        {{ItemType::rifle, Rarity::rare, 0x1234ull << 32, false}, 2, 5, 9999, "WORKBENCH LV3 REQUIRED FOR THIS PATTERN", 1.8f},
        {{ItemType::pulseCannon, Rarity::common, 0x55ull << 32, false}, 4, 3, 9999, "POWER CORE UPGRADE REQUIRED", 1.7f},
        {{ItemType::flamethrower, Rarity::common, 0x55ull << 32, false}, 4, 2, 9999, "POWER CORE UPGRADE REQUIRED", 1.7f},
        {{ItemType::combatMedkit, Rarity::common, 0, false}, 1, 1, 40, "NEED 5 MORE SCRAP", 1.6f},
    };
    for (const Case& c : cases) {
        BpFixture f;
        f.profile.workbenchLevel = c.bench;
        f.profile.powerCoreLevel = c.power;
        f.profile.scrap = c.scrap;
        f.profile.blueprints.push_back(c.bp);
        LocalEconomy e = f.economy();
        const auto r = craftBlueprint(e, 0);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->status, c.status);
        EXPECT_FLOAT_EQ(r->seconds, c.seconds) << c.status;
        EXPECT_FALSE(r->playsSound) << c.status;
        // A refusal has to come before any payment, so scrap is compared with the starting amount
        // and the stash must still be empty.
        EXPECT_EQ(f.profile.scrap, c.scrap);
        EXPECT_TRUE(f.profile.stash.empty());
    }
}

TEST(BlueprintCraft, OutOfRangeDoesNothing) {
    BpFixture f;
    // The archive is empty here, so index 0 is already one past the end. Such a call gives an
    // empty optional, with no report to show, unlike a refusal, which carries a status.
    LocalEconomy e = f.economy();
    EXPECT_FALSE(craftBlueprint(e, 0).has_value());
    EXPECT_FALSE(craftBlueprint(e, -1).has_value());
}

TEST(BlueprintCraft, NotSignedInRestoresMaterials) {
    BpFixture f;
    f.profile.scrap = 500;
    f.profile.blueprints.push_back({ItemType::fragGrenade, Rarity::common, 0, false});
    // Passes an empty save callback in place of the fixture's. The craft must then end like a
    // failed save: 500 scrap again, nothing in the stash and the pattern still archived.
    LocalEconomy e{f.profile, f.rng, {}};
    const auto r = craftBlueprint(e, 0);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status, "FABRICATION SAVE FAILED // MATERIALS RESTORED");
    EXPECT_FLOAT_EQ(r->seconds, 2.0f);
    EXPECT_EQ(r->sfx, Sfx::uiBack);
    EXPECT_FLOAT_EQ(r->volume, 0.5f);
    EXPECT_EQ(f.profile.scrap, 500);
    EXPECT_TRUE(f.profile.stash.empty());
    EXPECT_EQ(f.profile.blueprints.size(), 1u);
}

TEST(BlueprintCraft, KeepsTheFamilyAndNeverUsesUpThePattern) {
    BpFixture f;
    f.profile.workbenchLevel = 3;
    f.profile.scrap = 2000;
    // The family sits in the upper 32 bits with the lower half zero, the form that
    // `variantFamilyKey` is compared with below.
    const std::uint64_t family = 0xABCD1234ull << 32;
    f.profile.blueprints.push_back({ItemType::rifle, Rarity::rare, family, true});
    for (int i = 0; i < 2; ++i) {
        // The economy is new in each pass but draws from the same `f.rng`, so the second rifle
        // gets another seed. Reseeding between the crafts would make the two equal and break the
        // inequality check below.
        LocalEconomy e = f.economy();
        const auto r = craftBlueprint(e, 0);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->sfx, Sfx::uiConfirm);
        EXPECT_FLOAT_EQ(r->seconds, 2.2f);
    }
    ASSERT_EQ(f.profile.stash.size(), 2u);
    // The price is taken from `blueprintCraftCost` rather than written out, so a change of prices
    // leaves this check valid. What it pins is that two crafts pay exactly twice.
    EXPECT_EQ(f.profile.scrap, 2000 - 2 * blueprintCraftCost(f.profile.blueprints[0]));
    for (const ItemStack& made : f.profile.stash) {
        EXPECT_EQ(made.type, ItemType::rifle);
        EXPECT_EQ(made.rarity, Rarity::rare);
        EXPECT_EQ(variantFamilyKey(made.seed), family);
        // The lower 32 bits tell apart items of one family, and zero is not allowed there.
        // Together with the family check, this splits the seed into a fixed upper half and a
        // rolled lower half.
        EXPECT_NE(made.seed & 0xFFFFFFFFu, 0u);
    }
    EXPECT_NE(f.profile.stash[0].seed, f.profile.stash[1].seed);
    EXPECT_EQ(f.profile.blueprints.size(), 1u);
    EXPECT_EQ(f.saves, 2);
}

TEST(BlueprintCraft, GrenadesComeInPairsAndBankedScrapPays) {
    BpFixture f;
    f.profile.scrap = 0;
    // All the scrap is a stack of 75 in the pack and the profile's own counter is 0. The craft
    // must draw on the stack, and since the pack ends empty, the pair of grenades takes all 75.
    f.profile.pack.push_back(stackOf(ItemType::salvageScrap, 75));
    f.profile.blueprints.push_back({ItemType::fragGrenade, Rarity::common, 0, false});
    LocalEconomy e = f.economy();
    const auto r = craftBlueprint(e, 0);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status, std::string("FABRICATED // ") + itemName(ItemType::fragGrenade));
    EXPECT_EQ(f.profile.scrap, 0);
    EXPECT_TRUE(f.profile.pack.empty());
    EXPECT_EQ(countItem(f.profile.stash, ItemType::fragGrenade), 2);
    // A grenade has no variants, so its seed stays 0.
    EXPECT_EQ(f.profile.stash[0].seed, 0u);
}

TEST(Research, RefusalsChargeNothing) {
    BpFixture low;
    low.profile.safeRoomLevel = 2;
    // Plenty of scrap leaves the safe room level as the sole reason for the refusal. The second
    // fixture turns this round: level 3, but 499 scrap, one below the price.
    low.profile.scrap = 5000;
    int selection = -1;
    LocalEconomy e1 = low.economy();
    ActionReport r = experimentalResearch(e1, selection);
    EXPECT_EQ(r.status, "SAFE ROOM LV3 REQUIRED");
    EXPECT_FALSE(r.playsSound);
    EXPECT_EQ(low.profile.scrap, 5000);

    BpFixture poor;
    poor.profile.scrap = 499;
    LocalEconomy e2 = poor.economy();
    r = experimentalResearch(e2, selection);
    EXPECT_EQ(r.status, "RESEARCH REQUIRES 500 SCRAP");
    EXPECT_FLOAT_EQ(r.seconds, 1.6f);
    EXPECT_EQ(r.sfx, Sfx::uiBack);
    EXPECT_TRUE(poor.profile.blueprints.empty());
    EXPECT_EQ(selection, -1);
}

TEST(Research, NewBlueprintIsNeverAKnownFamily) {
    // Every non-procedural pick of every rarity is known, so any roll landing there must be
    // rolled again; the archive only grows by new families.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        BpFixture f;
        f.rng.seed(seed);
        f.profile.scrap = 1000;
        for (ItemType t : RESEARCH_ITEMS) {
            if (isProceduralItem(t)) continue;
            // Casts 0 to 3 to cover the four rarities. Family 0 is the value that non-procedural
            // blueprints carry, so these entries match whatever such item a roll could give.
            for (int r = 0; r < 4; ++r) f.profile.blueprints.push_back({t, static_cast<Rarity>(r), 0, false});
        }
        // A copy, taken before the call, because the archive itself grows and could no longer show
        // what was known beforehand.
        const std::vector<Blueprint> known = f.profile.blueprints;
        int selection = 0;
        LocalEconomy e = f.economy();
        const ActionReport report = experimentalResearch(e, selection);
        ASSERT_EQ(f.profile.blueprints.size(), known.size() + 1) << report.status;
        const Blueprint& added = f.profile.blueprints.back();
        for (const Blueprint& k : known) EXPECT_FALSE(sameBlueprintFamily(added, k));
        EXPECT_FALSE(added.captured);
        // Ties the two facts both ways: a procedural item must have a nonzero family, and any
        // other item must have 0.
        EXPECT_EQ(isProceduralItem(added.type), added.family != 0);
        // The new blueprint is appended and selected, so its index equals the old size.
        EXPECT_EQ(selection, static_cast<int>(known.size()));
        EXPECT_EQ(f.profile.scrap, 500);
        EXPECT_EQ(report.sfx, Sfx::relayActivate);
        // `rfind` with start position 0 can match just at the beginning, which makes this a prefix
        // test. The item name after it depends on the roll.
        EXPECT_EQ(report.status.rfind("BLUEPRINT DISCOVERED // ", 0), 0u);
    }
}

TEST(Research, CandidatesComeFromThePickTables) {
    std::mt19937 rng(99);
    for (int i = 0; i < 500; ++i) {
        const Blueprint bp = rollResearchCandidate(rng);
        const int t = static_cast<int>(bp.type);
        // Taken together the ranges admit the enum values 1 and 5 to 33. A roll of 0, 2 to 4, or
        // 34 and up fails. Because these are raw numbers, reordering `ItemType` means changing
        // this line.
        const bool listed = (t >= 12 && t <= 14) || (t >= 20 && t <= 22) || (t >= 5 && t <= 8) ||
                            (t >= 24 && t <= 33) || (t >= 9 && t <= 11) || t == 1 || (t >= 15 && t <= 19) || t == 23;
        EXPECT_TRUE(listed) << t;
        if (isProceduralItem(bp.type)) {
            // Both halves of a rolled family must be nonzero, each checked by itself, since a test
            // of the whole number would miss one empty half.
            EXPECT_NE(bp.family >> 32, 0u);
            EXPECT_NE(bp.family & 0xFFFFFFFFu, 0u);
        }
    }
}

TEST(Research, FailedSaveRestoresScrap) {
    BpFixture f;
    f.saveSucceeds = false;
    f.profile.scrap = 800;
    f.profile.blueprints.push_back({ItemType::combatMedkit, Rarity::common, 0, false});
    f.profile.blueprints.push_back({ItemType::cryoGrenade, Rarity::rare, 0, false});
    int selection = 0;
    LocalEconomy e = f.economy();
    const ActionReport r = experimentalResearch(e, selection);
    EXPECT_EQ(r.status, "RESEARCH SAVE FAILED // SCRAP RESTORED");
    EXPECT_FLOAT_EQ(r.seconds, 1.9f);
    EXPECT_EQ(f.profile.scrap, 800);
    EXPECT_EQ(f.profile.blueprints.size(), 2u);
    // The selection started at 0 and does not return there. It ends on index 1, the last of the
    // two blueprints left once the new one is taken out again.
    EXPECT_EQ(selection, 1);
}

TEST(ReverseEngineer, SafeRoomLevelIsTestedBeforeTheSelection) {
    BpFixture f;
    f.profile.safeRoomLevel = 2;
    // Index 9 points past the empty pack, so this call breaks both rules and the first status
    // shows which is tested first. Raising the level afterwards on the same economy works because
    // it reads the fixture's profile directly.
    int inv = 9, research = 0;
    LocalEconomy e = f.economy();
    EXPECT_EQ(reverseEngineerSelected(e, false, inv, research).status, "SAFE ROOM LV3 REQUIRED");
    f.profile.safeRoomLevel = 3;
    const ActionReport r = reverseEngineerSelected(e, false, inv, research);
    EXPECT_EQ(r.status, "SELECT AN ITEM TO ANALYZE");
    EXPECT_FLOAT_EQ(r.seconds, 1.4f);
}

TEST(ReverseEngineer, MaterialsHaveNoResearchValue) {
    for (ItemType t : {ItemType::salvageScrap, ItemType::ammo9mm, ItemType::shells12g, ItemType::encryptedBlueprint,
                       ItemType::helium3Cell}) {
        BpFixture f;
        // The selected stack exists, so the refusal can come just from its type. The count of 3
        // must survive.
        f.profile.pack.push_back(stackOf(t, 3));
        int inv = 0, research = 0;
        LocalEconomy e = f.economy();
        EXPECT_EQ(reverseEngineerSelected(e, false, inv, research).status, "MATERIAL HAS NO RESEARCH VALUE");
        EXPECT_EQ(f.profile.pack[0].count, 3);
        EXPECT_TRUE(f.profile.blueprints.empty());
    }
}

TEST(ReverseEngineer, OneOfAStackLeavesTheSelection) {
    BpFixture f;
    f.profile.stash.push_back(stackOf(ItemType::combatMedkit, 1));
    f.profile.stash.push_back(stackOf(ItemType::empGrenade, 3, Rarity::uncommon));
    f.profile.stash.push_back(stackOf(ItemType::combatMedkit, 1));
    // Selects the middle stack, with `true` choosing the stash and `false` the pack. One of the
    // three grenades is used, the stack stays at index 1, and so the inventory selection has no
    // reason to move.
    int inv = 1, research = -1;
    LocalEconomy e = f.economy();
    const ActionReport r = reverseEngineerSelected(e, true, inv, research);
    EXPECT_EQ(r.status, "REVERSE ENGINEERING COMPLETE // BLUEPRINT ARCHIVED");
    EXPECT_FLOAT_EQ(r.seconds, 2.5f);
    EXPECT_EQ(r.sfx, Sfx::relayActivate);
    EXPECT_FLOAT_EQ(r.volume, 0.76f);
    EXPECT_FLOAT_EQ(r.pitch, 0.92f);
    EXPECT_EQ(f.profile.stash[1].count, 2);
    EXPECT_EQ(inv, 1);
    ASSERT_EQ(f.profile.blueprints.size(), 1u);
    EXPECT_EQ(f.profile.blueprints[0].type, ItemType::empGrenade);
    EXPECT_EQ(f.profile.blueprints[0].rarity, Rarity::uncommon);
    EXPECT_EQ(f.profile.blueprints[0].family, 0u);
    EXPECT_TRUE(f.profile.blueprints[0].captured);
    EXPECT_EQ(research, 0);

    // The same family again is refused and nothing is used up.
    int again = 1;
    const ActionReport twice = reverseEngineerSelected(e, true, again, research);
    EXPECT_EQ(twice.status, "BLUEPRINT FAMILY ALREADY ARCHIVED");
    EXPECT_FLOAT_EQ(twice.volume, 0.48f);
    EXPECT_EQ(f.profile.stash[1].count, 2);
}

TEST(ReverseEngineer, LastItemMovesTheSelectionAndSeedZeroGetsAFamily) {
    BpFixture f;
    f.profile.blueprints.push_back({ItemType::combatMedkit, Rarity::common, 0, false});
    f.profile.pack.push_back(stackOf(ItemType::combatMedkit, 2, Rarity::rare));
    f.profile.pack.push_back(stackOf(ItemType::scoutRig, 1, Rarity::rare));
    // The rig is the single item of the last stack, so analyzing it removes the stack and leaves
    // index 1 past the end. The selection must step back to 0, while the research selection moves
    // to the new blueprint at 1.
    int inv = 1, research = 0;
    LocalEconomy e = f.economy();
    reverseEngineerSelected(e, false, inv, research);
    EXPECT_EQ(f.profile.pack.size(), 1u);
    EXPECT_EQ(inv, 0);
    ASSERT_EQ(f.profile.blueprints.size(), 2u);
    EXPECT_EQ(research, 1);
    EXPECT_NE(f.profile.blueprints[1].family >> 32, 0u) << "a procedural item without a seed gets a fresh family";
}

TEST(ReverseEngineer, ProceduralItemKeepsItsSeedAsFamily) {
    BpFixture f;
    const std::uint64_t seed = 0x00C0FFEE12345678ull;
    f.profile.pack.push_back(seededStack(ItemType::pistol, seed, Rarity::uncommon));
    int inv = 0, research = 0;
    LocalEconomy e = f.economy();
    reverseEngineerSelected(e, false, inv, research);
    ASSERT_EQ(f.profile.blueprints.size(), 1u);
    // Compares all 64 bits: the blueprint takes over the item's seed whole, including the lower
    // half.
    EXPECT_EQ(f.profile.blueprints[0].family, seed);
    EXPECT_TRUE(f.profile.pack.empty());
    // With the pack now empty, the selection rests at 0 and does not become -1.
    EXPECT_EQ(inv, 0);
}

TEST(ReverseEngineer, FailedSaveRestoresItemAndSelection) {
    BpFixture f;
    f.saveSucceeds = false;
    f.profile.blueprints.push_back({ItemType::combatMedkit, Rarity::common, 0, false});
    f.profile.pack.push_back(stackOf(ItemType::fragGrenade, 1));
    f.profile.pack.push_back(stackOf(ItemType::cryoGrenade, 1));
    // The chosen stack holds one grenade, so the attempt would remove it and shift the selection.
    // After the failed save the grenade must be back at index 1, with both selections at their old
    // values.
    int inv = 1, research = 0;
    LocalEconomy e = f.economy();
    const ActionReport r = reverseEngineerSelected(e, false, inv, research);
    EXPECT_EQ(r.status, "RESEARCH SAVE FAILED // ITEM RESTORED");
    EXPECT_FLOAT_EQ(r.seconds, 1.9f);
    EXPECT_EQ(r.sfx, Sfx::uiBack);
    ASSERT_EQ(f.profile.pack.size(), 2u);
    EXPECT_EQ(f.profile.pack[1].type, ItemType::cryoGrenade);
    EXPECT_EQ(inv, 1);
    EXPECT_EQ(f.profile.blueprints.size(), 1u);
    EXPECT_EQ(research, 0);
}

}  // namespace
}  // namespace vn
