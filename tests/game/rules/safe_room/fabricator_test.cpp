/*
 * Checks crafting from the two recipe tables, the ordinary book paid in scrap and the lunar
 * recipes paid in scrap and helium-3 cells. `FabFixture` sets the levels and scrap that decide
 * whether a craft passes, and its helpers make an economy, run one craft by row index and hand
 * back the report. The tests then compare stash, scrap and save count with the start. Rows are
 * addressed by raw index, so inserting or moving a recipe shifts the meaning of many cases here.
 */
#include <gtest/gtest.h>

#include <random>

#include "core/items.h"
#include "game/rules/safe_room/fabricator.h"
#include "item_stacks.h"

namespace vn {
namespace {

struct FabFixture {
    Profile profile;
    std::mt19937 rng{11};
    int saves = 0;
    bool saveSucceeds = true;
    // Takes the three values that gate a craft, in the order fabricator level, power core level,
    // scrap. All are ints, so a swapped pair would still compile.
    FabFixture(int fab, int power, int scrap) {
        profile.fabricatorLevel = fab;
        profile.powerCoreLevel = power;
        profile.scrap = scrap;
    }
    LocalEconomy economy() {
        return LocalEconomy{profile, rng, [this] {
                                ++saves;
                                return saveSucceeds;
                            }};
    }
    ActionReport craft(int index) {
        LocalEconomy e = economy();
        auto report = craftRecipe(e, index);
        // An `ASSERT_` macro returns without a value and so cannot be used in a function that
        // returns a report. `EXPECT_TRUE` records the failure instead, and `value_or` lets the
        // test go on with a default report.
        EXPECT_TRUE(report.has_value());
        return report.value_or(ActionReport{});
    }
    ActionReport craftLunar(int index) {
        LocalEconomy e = economy();
        auto report = craftLunarRecipe(e, index);
        EXPECT_TRUE(report.has_value());
        return report.value_or(ActionReport{});
    }
};

// Pins sample rows by position, which the index-based cases further down rely on. The last check
// compares addresses: two calls must return the same object, not equal copies.
TEST(FabricatorBook, RowsAsListed) {
    const auto& book = fabricatorRecipes();
    EXPECT_STREQ(book[1].name, "9MM AMMO x30");
    EXPECT_EQ(book[1].output.count, 30);
    EXPECT_EQ(book[15].output.type, ItemType::pistol);
    EXPECT_EQ(book[15].output.rarity, Rarity::prototype);
    EXPECT_EQ(book[17].fabricatorLevel, 5);
    EXPECT_EQ(book[26].scrapCost, 3100);
    EXPECT_EQ(LUNAR_RECIPES[3].helium3Cells, 8);
    EXPECT_EQ(LUNAR_RECIPES[10].familyKey, 0x15012023u);
    EXPECT_STREQ(LUNAR_RECIPES[4].name, "LZR-7 ECLIPSE");
    EXPECT_EQ(&fabricatorRecipes(), &book) << "the book is built once";
}

TEST(Fabricator, IndexOutOfRangeDoesNothing) {
    // Levels and scrap are high enough that no other gate could explain the result. Index 27 is
    // one past the last book row, 26, and 11 is one past the last lunar row, 10.
    FabFixture f(5, 5, 10000);
    LocalEconomy e = f.economy();
    EXPECT_FALSE(craftRecipe(e, -1).has_value());
    EXPECT_FALSE(craftRecipe(e, 27).has_value());
    EXPECT_FALSE(craftLunarRecipe(e, 11).has_value());
    EXPECT_EQ(f.profile.scrap, 10000);
    EXPECT_TRUE(f.profile.stash.empty());
}

// One refusal: the row to craft, the levels and scrap to start from, and the exact status and
// display time expected.
struct FabricatorGateCase {
    int index, fab, power, scrap;
    const char* status;
    float seconds;
};

// The row with index 25, fabricator 3, power 1 and no scrap fails more than one gate, and must
// report the fabricator level, which fixes that gate as the first. The last row has 34 scrap for a
// medkit that costs 35.
TEST(Fabricator, RefusalsInOrderAndNothingSpent) {
    const FabricatorGateCase cases[] = {
        {6, 1, 5, 9999, "FABRICATOR LEVEL 2 REQUIRED", 1.6f},
        {25, 4, 3, 9999, "POWER CORE UPGRADE REQUIRED", 1.6f},
        {22, 4, 3, 9999, "POWER CORE UPGRADE REQUIRED", 1.6f},
        {25, 3, 1, 0, "FABRICATOR LEVEL 4 REQUIRED", 1.6f},
        {0, 1, 1, 34, "INSUFFICIENT SCRAP", 1.4f},
    };
    for (const FabricatorGateCase& c : cases) {
        FabFixture f(c.fab, c.power, c.scrap);
        const ActionReport r = f.craft(c.index);
        EXPECT_EQ(r.status, c.status) << c.index;
        EXPECT_FLOAT_EQ(r.seconds, c.seconds) << c.index;
        EXPECT_EQ(r.sfx, Sfx::uiBack);
        EXPECT_FLOAT_EQ(r.volume, 0.48f);
        EXPECT_EQ(f.profile.scrap, c.scrap);
        EXPECT_TRUE(f.profile.stash.empty());
        // A refusal changes nothing, so it must not ask for a save either.
        EXPECT_EQ(f.saves, 0);
    }
}

TEST(Fabricator, FlamethrowerNeedsOnlyPowerCoreThree) {
    FabFixture f(3, 3, 1900);
    const ActionReport r = f.craft(24);
    EXPECT_EQ(r.status, "CRAFTED IFR-4 FLAMETHROWER");
    EXPECT_FLOAT_EQ(r.seconds, 1.7f);
    EXPECT_EQ(r.sfx, Sfx::uiConfirm);
    EXPECT_FLOAT_EQ(r.volume, 0.66f);
    EXPECT_EQ(f.profile.scrap, 0) << "exactly the cost leaves nothing";
    ASSERT_EQ(f.profile.stash.size(), 1u);
    EXPECT_EQ(f.profile.stash[0].rarity, Rarity::rare);
    EXPECT_EQ(f.saves, 1);
}

TEST(Fabricator, TopFabricatorMakesEveryExoticPrototype) {
    // Both fixtures craft the same row with the same power and scrap, so the fabricator level
    // alone decides between prototype at 5 and rare at 4.
    for (int index : {24, 25, 26}) {
        FabFixture top(5, 5, 5000);
        top.craft(index);
        ASSERT_EQ(top.profile.stash.size(), 1u);
        EXPECT_EQ(top.profile.stash[0].rarity, Rarity::prototype) << index;
        FabFixture four(4, 5, 5000);
        four.craft(index);
        ASSERT_EQ(four.profile.stash.size(), 1u);
        EXPECT_EQ(four.profile.stash[0].rarity, Rarity::rare) << index;
    }
    // Not an exotic: row rarity kept even at level 5.
    FabFixture f(5, 5, 5000);
    f.craft(4);
    EXPECT_EQ(f.profile.stash[0].rarity, Rarity::uncommon);
}

TEST(Fabricator, OnlyProceduralProductsGetAVariantSeed) {
    for (int index = 0; index < FABRICATOR_RECIPE_COUNT; ++index) {
        // A new fixture for each row keeps the product at `stash[0]`, and 10000 scrap with top
        // levels lets the whole book be crafted.
        FabFixture f(5, 5, 10000);
        f.craft(index);
        ASSERT_FALSE(f.profile.stash.empty()) << index;
        const ItemStack& made = f.profile.stash[0];
        EXPECT_EQ(made.type, fabricatorRecipes()[static_cast<std::size_t>(index)].output.type);
        if (isProceduralItem(made.type)) {
            // The upper half names the family and the lower half the single item. Neither may be
            // zero, so they are checked apart.
            EXPECT_NE(made.seed >> 32, 0u) << index;
            EXPECT_NE(made.seed & 0xFFFFFFFFu, 0u) << index;
        } else {
            EXPECT_EQ(made.seed, 0u) << index;
        }
        EXPECT_EQ(made.modsMask, 0);
        EXPECT_TRUE(made.uuid.empty());
    }
}

// Differs from blueprint crafting, where a failed save gives the materials back: here the medkit
// stays, 100 scrap becomes 65, and the report still says it was crafted.
TEST(Fabricator, FailedSaveKeepsTheCraft) {
    FabFixture f(1, 1, 100);
    f.saveSucceeds = false;
    EXPECT_EQ(f.craft(0).status, "CRAFTED COMBAT MEDKIT");
    EXPECT_EQ(f.profile.scrap, 65);
    EXPECT_EQ(countItem(f.profile.stash, ItemType::combatMedkit), 1);
}

TEST(Fabricator, FullStashRefusesUnlessTheProductStacks) {
    FabFixture f(5, 5, 1000);
    // 36 stacks fill the locker. The product of row 4 finds no stack to join, and this refusal
    // makes no sound, unlike those for level or scrap.
    for (int i = 0; i < 36; ++i) f.profile.stash.push_back(test::stackOf(ItemType::tacticalArmor, 1));
    ActionReport r = f.craft(4);
    EXPECT_EQ(r.status, "SECURE LOCKER FULL");
    EXPECT_FLOAT_EQ(r.seconds, 1.4f);
    EXPECT_FALSE(r.playsSound);
    EXPECT_EQ(f.profile.scrap, 1000);

    // Replaces one stack, so the locker is still full at 36. The 30 rounds join the 5 already
    // there to make 35, and the craft goes through for 20 scrap.
    f.profile.stash[10] = test::stackOf(ItemType::ammo9mm, 5);
    r = f.craft(1);
    EXPECT_EQ(r.status, "CRAFTED 9MM AMMO x30");
    EXPECT_EQ(f.profile.stash[10].count, 35);
    EXPECT_EQ(f.profile.scrap, 980);
}

TEST(LunarFabricator, CellsComeFromThePackFirst) {
    FabFixture f(4, 4, 1500);
    // The recipe takes 4 cells. The pack's 2 go first, then 2 of the 5 in the stash, which leaves
    // 3. Scrap falls from 1500 to 100, a price of 1400.
    f.profile.pack.push_back(test::stackOf(ItemType::helium3Cell, 2));
    f.profile.stash.push_back(test::stackOf(ItemType::helium3Cell, 2));
    f.profile.stash.push_back(test::stackOf(ItemType::helium3Cell, 3));
    const ActionReport r = f.craftLunar(0);
    EXPECT_EQ(r.status, "LUNAR TECH FABRICATED // EVA-7 SELENE ARMOR");
    EXPECT_FLOAT_EQ(r.seconds, 2.1f);
    EXPECT_EQ(r.sfx, Sfx::relayActivate);
    EXPECT_FLOAT_EQ(r.volume, 0.72f);
    EXPECT_FLOAT_EQ(r.pitch, 1.16f);
    EXPECT_EQ(countItem(f.profile.pack, ItemType::helium3Cell), 0);
    EXPECT_EQ(countItem(f.profile.stash, ItemType::helium3Cell), 3);
    EXPECT_EQ(f.profile.scrap, 100);
    EXPECT_EQ(f.saves, 1);
    const ItemStack& made = f.profile.stash.back();
    EXPECT_EQ(made.type, ItemType::tacticalArmor);
    EXPECT_EQ(made.rarity, Rarity::rare);
    EXPECT_EQ(made.count, 1);
    // The upper half of the seed is a fixed family for this recipe. The lower half is rolled from
    // 1 to 0x80000000, both ends included, so it cannot be zero.
    EXPECT_EQ(made.seed >> 32, 0x15011001u);
    const std::uint64_t low = made.seed & 0xFFFFFFFFu;
    EXPECT_GE(low, 1u);
    EXPECT_LE(low, 0x80000000u);
}

TEST(LunarFabricator, ACellLeftEmptyInTheStashTakesTheProduct) {
    // Every cell of the stash but one holds a stack; the one an equip left empty is room.
    FabFixture f(4, 4, 1500);
    // The pack holds all the cells needed, so paying for the craft cannot free a place in the
    // stash. The room has to come from the empty entry at index 7.
    f.profile.pack.push_back(test::stackOf(ItemType::helium3Cell, 20));
    for (int i = 0; i < 36; ++i) f.profile.stash.push_back(test::stackOf(ItemType::scoutRig, 1));
    f.profile.stash[7] = ItemStack{};
    const ActionReport r = f.craftLunar(0);
    EXPECT_EQ(r.status, "LUNAR TECH FABRICATED // EVA-7 SELENE ARMOR");
    // The size stays at 36, which shows that the product filled the empty entry and was not
    // appended.
    ASSERT_EQ(f.profile.stash.size(), 36u);
    EXPECT_EQ(f.profile.stash[7].type, ItemType::tacticalArmor);
    EXPECT_EQ(f.profile.stash[7].count, 1);
    EXPECT_EQ(f.profile.scrap, 100);
}

TEST(LunarFabricator, RefusalsConsumeNothing) {
    struct Case {
        int index, fab, power, scrap, packCells, stashStacks;
        const char* status;
        float seconds;
    };
    // Each row misses one requirement: 1399 scrap is one short of 1400, and 5 cells do not meet 8.
    // In the last row everything is paid for but 36 stacks leave no room, so space must be tested
    // before cells or scrap are taken.
    const Case cases[] = {
        {3, 4, 5, 9999, 20, 0, "FABRICATOR LV5 REQUIRED", 1.6f},
        {4, 5, 4, 9999, 20, 0, "POWER CORE LV5 REQUIRED", 1.6f},
        {0, 5, 5, 1399, 20, 0, "INSUFFICIENT SCRAP", 1.5f},
        {3, 5, 5, 9999, 5, 0, "NEED 8 HELIUM-3 CELLS", 1.7f},
        {0, 5, 5, 9999, 20, 36, "SECURE LOCKER FULL", 1.5f},
    };
    for (const Case& c : cases) {
        FabFixture f(c.fab, c.power, c.scrap);
        f.profile.pack.push_back(test::stackOf(ItemType::helium3Cell, c.packCells));
        for (int i = 0; i < c.stashStacks; ++i) f.profile.stash.push_back(test::stackOf(ItemType::scoutRig, 1));
        const ActionReport r = f.craftLunar(c.index);
        EXPECT_EQ(r.status, c.status) << c.index;
        EXPECT_FLOAT_EQ(r.seconds, c.seconds) << c.status;
        EXPECT_FALSE(r.playsSound) << c.status;
        EXPECT_EQ(countItem(f.profile.pack, ItemType::helium3Cell), c.packCells) << c.status;
        EXPECT_EQ(f.profile.stash.size(), static_cast<std::size_t>(c.stashStacks)) << c.status;
        EXPECT_EQ(f.profile.scrap, c.scrap) << c.status;
    }
}

}  // namespace
}  // namespace vn
