/*
 * Checks how items enter and leave an inventory held as a vector of stacks, and how blueprints are
 * priced and matched. The add cases run from a table: each row hands a copy of its starting stacks
 * to addItem, then compares the return value and the list of counts. The consume and compact tests
 * edit a vector in place, so their calls depend on order: later expectations rely on refused calls
 * having left the stacks alone. The blueprint rows are independent of each other and of the
 * inventory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/inventory.h"
#include "item_stacks.h"

namespace vn {
namespace {

// Reduces an inventory to its counts in slot order, so one comparison covers the number of stacks,
// their order and how full they are. Type, rarity and uuid drop out, so a merge into the wrong
// stack shows up only through the counts: the uuid rows below expect {15, 10} in one case and {10,
// 15} in the other.
std::vector<int> counts(const std::vector<ItemStack>& inv) {
    std::vector<int> out;
    for (const ItemStack& s : inv) out.push_back(s.count);
    return out;
}

// One addItem call. maxStacks is the limit passed in, and after lists the counts expected in slot
// order. A refused row repeats its starting counts in after, because an add that does not fit as a
// whole must change nothing.
struct AddCase {
    const char* what;
    std::vector<ItemStack> before;
    ItemStack incoming;
    std::size_t maxStacks;
    bool result;
    std::vector<int> after;
};

// Matching stacks of a556 fill up to 240 before a new one opens: 250 added to 200 puts 40 in the
// old stack and 210 in a new one. The limit applies to opening stacks, so topping up works even at
// limit 0. With 240 and 230 and a limit of 2, adding 15 could place 10 but not the other 5, so
// nothing is placed.
TEST(Inventory, AddItemCases) {
    const ItemType a556 = ItemType::ammo556;
    const ItemType rifle = ItemType::rifle;
    const AddCase cases[] = {
        {"tops up to 240, rest in a new stack", {test::stackOf(a556, 200)}, test::stackOf(a556, 50), 2, true, {240, 10}},
        {"large add: one top-up and one new stack", {test::stackOf(a556, 200)}, test::stackOf(a556, 250), 2, true, {240, 210}},
        {"no free slot: refused, untouched", {test::stackOf(a556, 200)}, test::stackOf(a556, 250), 1, false, {200}},
        {"fits by topping up alone", {test::stackOf(a556, 200)}, test::stackOf(a556, 40), 1, true, {240}},
        {"limit 0 still tops up", {test::stackOf(a556, 100)}, test::stackOf(a556, 20), 0, true, {120}},
        {"needs three new stacks", {}, test::stackOf(a556, 500), 3, true, {240, 240, 20}},
        {"non-stackable needs a slot per unit", {test::stackOf(rifle, 1)}, test::stackOf(rifle, 2), 2, false, {1}},
        {"non-stackable with room", {test::stackOf(rifle, 1)}, test::stackOf(rifle, 2), 3, true, {1, 1, 1}},
        {"count 0 changes nothing", {test::stackOf(a556, 5)}, test::stackOf(a556, 0), 1, true, {5}},
        {"negative count changes nothing", {test::stackOf(a556, 5)}, test::stackOf(a556, -3), 0, true, {5}},
        {"rarity keeps stacks apart", {test::stackOf(ItemType::ammo9mm, 10, Rarity::rare)},
         test::stackOf(ItemType::ammo9mm, 5), 2, true, {10, 5}},
        {"uuid items only merge with the same uuid", {test::stackOf(a556, 10, Rarity::common, "u1"), test::stackOf(a556, 10)},
         test::stackOf(a556, 5, Rarity::common, "u1"), 3, true, {15, 10}},
        {"item without uuid skips uuid stacks", {test::stackOf(a556, 10, Rarity::common, "u1"), test::stackOf(a556, 10)},
         test::stackOf(a556, 5), 3, true, {10, 15}},
        {"different uuid opens a new stack", {test::stackOf(a556, 10, Rarity::common, "u1")},
         test::stackOf(a556, 5, Rarity::common, "u2"), 3, true, {10, 5}},
        {"full stacks are skipped", {test::stackOf(a556, 240), test::stackOf(a556, 230)}, test::stackOf(a556, 15), 2, false,
         {240, 230}},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.what);
        // addItem edits the vector it is given and the table is const, so each row works on its
        // own copy.
        std::vector<ItemStack> inv = c.before;
        EXPECT_EQ(addItem(inv, c.incoming, c.maxStacks), c.result);
        EXPECT_EQ(counts(inv), c.after);
    }
}

// The values are picked to expose a partial copy: the seed needs more than 32 bits, and the four
// mod seeds and four mod rarities differ from one another, so truncation or a changed order fails.
TEST(Inventory, NewStacksCopyEveryField) {
    ItemStack gun = test::stackOf(ItemType::shotgun, 1, Rarity::prototype, "abc-1");
    gun.modsMask = 5;
    gun.seed = 0x1234567890ull;
    gun.modSeeds = {1, 2, 3, 4};
    gun.modRarities = {Rarity::rare, Rarity::common, Rarity::uncommon, Rarity::prototype};
    std::vector<ItemStack> inv;
    ASSERT_TRUE(addItem(inv, gun, 16));
    // Ends the test unless there is exactly one stack, since the lines below index inv[0].
    ASSERT_EQ(inv.size(), 1u);
    EXPECT_EQ(inv[0].type, ItemType::shotgun);
    EXPECT_EQ(inv[0].rarity, Rarity::prototype);
    EXPECT_EQ(inv[0].modsMask, 5);
    EXPECT_EQ(inv[0].seed, 0x1234567890ull);
    EXPECT_EQ(inv[0].modSeeds, gun.modSeeds);
    EXPECT_EQ(inv[0].modRarities, gun.modRarities);
    EXPECT_EQ(inv[0].uuid, "abc-1");
}

// Consuming matches by type and ignores rarity. Taking 5 empties the first stack of 3, which is
// removed, then takes 2 of the 4 rare ones. The ammo stack keeps its relative place and so moves
// to index 0.
TEST(Inventory, ConsumeDrainsEarliestStacksFirst) {
    const ItemType med = ItemType::combatMedkit;
    std::vector<ItemStack> inv{test::stackOf(med, 3), test::stackOf(ItemType::ammo9mm, 7), test::stackOf(med, 4, Rarity::rare)};
    EXPECT_TRUE(consumeItem(inv, med, 5));
    ASSERT_EQ(inv.size(), 2u);
    EXPECT_EQ(inv[0].type, ItemType::ammo9mm);
    EXPECT_EQ(inv[1].count, 2);
    EXPECT_EQ(inv[1].rarity, Rarity::rare);
}

TEST(Inventory, ConsumeRefusalsAndNoOps) {
    const ItemType med = ItemType::combatMedkit;
    std::vector<ItemStack> inv{test::stackOf(med, 3), test::stackOf(med, 4)};
    // The stacks hold 7 together, so a request for 8 is refused and the first stack must not be
    // drained on the way.
    EXPECT_FALSE(consumeItem(inv, med, 8));
    EXPECT_EQ(counts(inv), (std::vector<int>{3, 4}));
    // Zero and negative amounts succeed without taking anything. The same holds for 0 on an empty
    // inventory further down, where asking for 1 fails.
    EXPECT_TRUE(consumeItem(inv, med, 0));
    EXPECT_TRUE(consumeItem(inv, med, -2));
    EXPECT_EQ(counts(inv), (std::vector<int>{3, 4}));
    EXPECT_FALSE(consumeItem(inv, ItemType::ammo556, 1));
    std::vector<ItemStack> empty;
    EXPECT_FALSE(consumeItem(empty, med, 1));
    EXPECT_TRUE(consumeItem(empty, med, 0));
    // A successful consume also sweeps stacks that were already empty.
    std::vector<ItemStack> withEmpty{test::stackOf(ItemType::ammo9mm, 0), test::stackOf(med, 2)};
    EXPECT_TRUE(consumeItem(withEmpty, med, 2));
    EXPECT_TRUE(withEmpty.empty());
}

TEST(Inventory, CountAndCompact) {
    std::vector<ItemStack> inv{test::stackOf(ItemType::ammo9mm, 5), test::stackOf(ItemType::ammo9mm, 0),
                               test::stackOf(ItemType::rifle, 1), test::stackOf(ItemType::ammo9mm, 7, Rarity::rare),
                               test::stackOf(ItemType::rifle, -1)};
    // Adds up one type across rarities: 5 + 0 + 7.
    EXPECT_EQ(countItem(inv, ItemType::ammo9mm), 12);
    EXPECT_EQ(countItem(inv, ItemType::shotgun), 0);
    EXPECT_EQ(countItem({}, ItemType::ammo9mm), 0);
    // Removes the stacks with counts 0 and -1 and keeps the others in order, which puts the rifle
    // at index 1.
    compactInventory(inv);
    EXPECT_EQ(counts(inv), (std::vector<int>{5, 1, 7}));
    EXPECT_EQ(inv[1].type, ItemType::rifle);
}

// Cost follows type and rarity and ends as a whole number, as 119.25 becoming 119 shows. In these
// rows types 15 and 19 yield 2 per craft and the others 1.
TEST(Blueprints, CraftCostAndQuantity) {
    struct Case { int type; int rarity; int cost; int quantity; };
    const Case cases[] = {
        {12, 2, 962, 1},  // 520 * 1.85
        {1, 3, 119, 1},   // 45 * 2.65 = 119.25
        {0, 0, 80, 1},    {3, 1, 108, 1},  {7, 0, 180, 1},  {10, 1, 432, 1},
        {15, 0, 75, 2},   {19, 3, 198, 2}, {21, 1, 1215, 1}, {23, 0, 80, 1},
        {30, 2, 777, 1},  {40, 0, 260, 1}, {46, 0, 80, 1},  {47, 3, 212, 1},
    };
    for (const Case& c : cases) {
        const Blueprint bp{toItemType(c.type), toRarity(c.rarity), 0, false};
        EXPECT_EQ(blueprintCraftCost(bp), c.cost) << c.type << "/" << c.rarity;
        EXPECT_EQ(blueprintCraftQuantity(bp), c.quantity) << c.type;
    }
}

// Type and rarity must match. For rifles the high 32 bits must match too: (5 << 32) | 1 and (5 <<
// 32) | 2 share the high word 5, while 5 and 6 differ. For the medkit that number is ignored, so 1
// << 40 and 0 still match, and the first row shows that the trailing flag does not count.
TEST(Blueprints, SameFamily) {
    struct Case { Blueprint a, b; bool same; };
    const Case cases[] = {
        {{ItemType::fragGrenade, Rarity::rare, 1, false}, {ItemType::fragGrenade, Rarity::rare, 99, true}, true},
        {{ItemType::rifle, Rarity::rare, (5ull << 32) | 1}, {ItemType::rifle, Rarity::rare, (5ull << 32) | 2}, true},
        {{ItemType::rifle, Rarity::rare, (5ull << 32)}, {ItemType::rifle, Rarity::rare, (6ull << 32)}, false},
        {{ItemType::rifle, Rarity::rare, 7}, {ItemType::rifle, Rarity::common, 7}, false},
        {{ItemType::rifle, Rarity::rare, 7}, {ItemType::pistol, Rarity::rare, 7}, false},
        {{ItemType::combatMedkit, Rarity::common, 1ull << 40}, {ItemType::combatMedkit, Rarity::common, 0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sameBlueprintFamily(c.a, c.b), c.same) << int(c.a.type) << " " << c.a.family << " " << c.b.family;
    }
}

}  // namespace
}  // namespace vn
