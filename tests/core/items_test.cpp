/*
 * Checks the item lookups against a table of expected rows and against the fixed number ranges
 * that make up each item family. The lookup tests first turn a plain integer into an ItemType or
 * Rarity, so numbers without an enumerator are covered as well. No test changes shared state, so
 * they can run in any order. A change to an item's number, stack size or family has to be made in
 * the table and in the ranges below.
 */
#include <gtest/gtest.h>

#include "core/items.h"

namespace vn {
namespace {

// Expected answers for one item number, held as literals so that a changed lookup cannot change
// its own expectation.
struct CatalogueRow {
    int value;
    const char* name;
    const char* shortName;
    // Not unique: the shield modules 24 to 33 share icon 11 with the scout rig, and the melee
    // weapons 34 to 45 share icon 12 with the pistol.
    int icon;
    int maxStack;
    bool stackable;
    bool procedural;
    bool researchable;
};

// The whole published catalogue: the numbers are shared with the service and the protocol.
const CatalogueRow CATALOGUE_ROWS[] = {
    {0, "SALVAGE SCRAP", "SCRAP", 0, 999, true, false, false},
    {1, "COMBAT MEDKIT", "MEDKIT", 1, 5, true, false, true},
    {2, "9MM AMMO", "9MM", 2, 96, true, false, false},
    {3, "5.56 AMMO", "5.56", 3, 240, true, false, false},
    {4, "12G SHELLS", "12G", 4, 60, true, false, false},
    {5, "RECOIL STABILIZER", "STABILIZER", 5, 1, false, true, true},
    {6, "EXTENDED MAG", "EXT MAG", 6, 1, false, true, true},
    {7, "AP AMMO KIT", "AP KIT", 7, 1, false, true, true},
    {8, "REFLEX OPTIC", "OPTIC", 8, 1, false, true, true},
    {9, "TACTICAL ARMOR", "ARMOR", 9, 1, false, true, true},
    {10, "COMBAT HELMET", "HELMET", 10, 1, false, true, true},
    {11, "SCOUT RIG", "SCOUT RIG", 11, 1, false, true, true},
    {12, "VX-9 PISTOL", "PISTOL", 12, 1, false, true, true},
    {13, "VX-12 RIFLE", "RIFLE", 13, 1, false, true, true},
    {14, "M8 SHOTGUN", "SHOTGUN", 14, 1, false, true, true},
    {15, "FRAG GRENADE", "FRAG", 15, 6, true, false, true},
    {16, "INCENDIARY GRENADE", "INCENDIARY", 16, 6, true, false, true},
    {17, "EMP GRENADE", "EMP", 17, 6, true, false, true},
    {18, "CRYO GRENADE", "CRYO", 18, 6, true, false, true},
    {19, "IMPLOSION GRENADE", "IMPLOSION", 19, 6, true, false, true},
    {20, "PX-90 PULSE CANNON", "PULSE", 20, 1, false, true, true},
    {21, "LZR-7 LASER CANNON", "LASER", 21, 1, false, true, true},
    {22, "IFR-4 FLAMETHROWER", "FLAMER", 22, 1, false, true, true},
    {23, "FLAMER FUEL CELL", "FUEL", 23, 4, true, false, true},
    {24, "KINETIC SHIELD MODULE", "KINETIC SHIELD", 11, 1, false, true, true},
    {25, "INFERNO SHIELD MODULE", "INFERNO SHIELD", 11, 1, false, true, true},
    {26, "CRYO SHIELD MODULE", "CRYO SHIELD", 11, 1, false, true, true},
    {27, "ARC SHIELD MODULE", "ARC SHIELD", 11, 1, false, true, true},
    {28, "TOXIC SHIELD MODULE", "TOXIC SHIELD", 11, 1, false, true, true},
    {29, "VAMPIRIC SHIELD MODULE", "VAMP SHIELD", 11, 1, false, true, true},
    {30, "REFLECTOR SHIELD MODULE", "REFLECTOR", 11, 1, false, true, true},
    {31, "PHASE SHIELD MODULE", "PHASE SHIELD", 11, 1, false, true, true},
    {32, "BLAST SHIELD MODULE", "BLAST SHIELD", 11, 1, false, true, true},
    {33, "VOID SHIELD MODULE", "VOID SHIELD", 11, 1, false, true, true},
    {34, "COMBAT KNIFE", "KNIFE", 12, 1, false, true, true},
    {35, "TACTICAL MACHETE", "MACHETE", 12, 1, false, true, true},
    {36, "BREACH CROWBAR", "CROWBAR", 12, 1, false, true, true},
    {37, "FIELD HATCHET", "HATCHET", 12, 1, false, true, true},
    {38, "FIRE AXE", "FIRE AXE", 12, 1, false, true, true},
    {39, "SHOCK BATON", "BATON", 12, 1, false, true, true},
    {40, "STEEL PIPE", "PIPE", 12, 1, false, true, true},
    {41, "HEAVY CLEAVER", "CLEAVER", 12, 1, false, true, true},
    {42, "SLEDGEHAMMER", "SLEDGE", 12, 1, false, true, true},
    {43, "TACTICAL TOMAHAWK", "TOMAHAWK", 12, 1, false, true, true},
    {44, "MONOMOLECULAR KATANA", "KATANA", 12, 1, false, true, true},
    {45, "ARC SHOCK MAUL", "SHOCK MAUL", 12, 1, false, true, true},
    {46, "ENCRYPTED BLUEPRINT", "BLUEPRINT", 8, 1, false, false, false},
    {47, "HELIUM-3 CELL", "HE-3", 23, 12, true, false, false},
};

TEST(ItemCatalogue, EveryTypeMatchesItsRow) {
    // Without this count a deleted row would go unnoticed, because the loop only visits rows that
    // exist. 48 is also the loop bound in the family test and the first number with no item.
    ASSERT_EQ(std::size(CATALOGUE_ROWS), 48u);
    for (const CatalogueRow& row : CATALOGUE_ROWS) {
        SCOPED_TRACE(row.value);
        const ItemType t = toItemType(row.value);
        EXPECT_STREQ(itemName(t), row.name);
        EXPECT_STREQ(itemShort(t), row.shortName);
        EXPECT_EQ(itemIcon(t), row.icon);
        EXPECT_EQ(itemMaxStack(t), row.maxStack);
        EXPECT_EQ(itemStackable(t), row.stackable);
        EXPECT_EQ(isProceduralItem(t), row.procedural);
        EXPECT_EQ(isResearchableItem(t), row.researchable);
        // Tests the table as much as the lookup: a non-stackable row typed with a maximum above 1
        // fails here even if itemMaxStack agrees with it.
        if (!row.stackable) {
            EXPECT_EQ(itemMaxStack(t), 1);
        }
    }
}

// 48 is the first number past the catalogue and 255 the largest a byte can hold. The conversion
// must not clamp: 48 has to answer UNKNOWN, not HELIUM-3 CELL.
TEST(ItemCatalogue, ValuesBeyondTheCatalogueFallBack) {
    for (int v : {48, 100, 255}) {
        const ItemType t = toItemType(v);
        EXPECT_STREQ(itemName(t), "UNKNOWN");
        EXPECT_STREQ(itemShort(t), "ITEM");
        EXPECT_EQ(itemIcon(t), 23);
        EXPECT_FALSE(itemStackable(t));
        EXPECT_EQ(itemMaxStack(t), 1);
        EXPECT_FALSE(isProceduralItem(t));
        // An unknown value counts as researchable although it is not procedural, so
        // isResearchableItem cannot serve as a validity check.
        EXPECT_TRUE(isResearchableItem(t));
    }
}

// Rarities above 3 are named COMMON here, whereas the profile reader clamps a stored 9 down to
// prototype.
TEST(ItemCatalogue, RarityNamesWithFallback) {
    struct Case { int value; const char* name; const char* tag; };
    const Case cases[] = {{0, "COMMON", "C"}, {1, "UNCOMMON", "U"}, {2, "RARE", "R"},
                          {3, "PROTOTYPE", "P"}, {4, "COMMON", "C"}, {200, "COMMON", "C"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(rarityName(toRarity(c.value)), c.name) << c.value;
        EXPECT_STREQ(rarityShort(toRarity(c.value)), c.tag) << c.value;
    }
    EXPECT_EQ(rarityTier(Rarity::prototype), 3);
}

// A family is an unbroken run of numbers and its index is the distance from the first one: 13 is
// weapon index 1, 26 is shield index 2. Looping over the whole catalogue also proves that each
// lookup rejects the items of the other families.
TEST(ItemCatalogue, FamilyIndicesAndTheirInverses) {
    for (int v = 0; v < 48; ++v) {
        SCOPED_TRACE(v);
        const ItemType t = toItemType(v);
        EXPECT_EQ(weaponIndexFromItem(t), v >= 12 && v <= 14 ? v - 12 : -1);
        EXPECT_EQ(exoticIndexFromItem(t), v >= 20 && v <= 22 ? v - 20 : -1);
        EXPECT_EQ(modSlotFromItem(t), v >= 5 && v <= 8 ? v - 5 : -1);
        // Item 7 sits in slot 2 and so has bit 4. Items that are not mods give 0, an empty mask,
        // since shifting by their slot of -1 would be undefined.
        EXPECT_EQ(modBitFromItem(t), v >= 5 && v <= 8 ? 1 << (v - 5) : 0);
        EXPECT_EQ(shieldIndexFromItem(t), v >= 24 && v <= 33 ? v - 24 : -1);
        EXPECT_EQ(isShieldItem(t), v >= 24 && v <= 33);
        EXPECT_EQ(meleeIndexFromItem(t), v >= 34 && v <= 45 ? v - 34 : -1);
        EXPECT_EQ(isMeleeItem(t), v >= 34 && v <= 45);
        // A mod's bit is the bit of its slot.
        if (modSlotFromItem(t) >= 0) {
            EXPECT_EQ(modBitFromItem(t), 1 << modSlotFromItem(t));
            EXPECT_EQ(modItemFromSlot(modSlotFromItem(t)), t);
        }
        // The guard is needed because the inverse turns -1 into a real item, which would not equal
        // t.
        if (exoticIndexFromItem(t) >= 0) {
            EXPECT_EQ(exoticItemFromIndex(exoticIndexFromItem(t)), t);
        }
        if (shieldIndexFromItem(t) >= 0) {
            EXPECT_EQ(shieldItemFromIndex(shieldIndexFromItem(t)), t);
        }
    }
}

// Exotics use the flamethrower for a bad index on either side, while shields and mods clamp to the
// nearer end: -4 gives the first shield, 40 the last.
TEST(ItemCatalogue, OutOfRangeIndicesClampOrFallBack) {
    EXPECT_EQ(exoticItemFromIndex(-1), ItemType::flamethrower);
    EXPECT_EQ(exoticItemFromIndex(7), ItemType::flamethrower);
    EXPECT_EQ(shieldItemFromIndex(-4), ItemType::kineticShield);
    EXPECT_EQ(shieldItemFromIndex(40), ItemType::voidShield);
    EXPECT_EQ(modItemFromSlot(9), ItemType::reflexOptic);
    EXPECT_EQ(modItemFromSlot(-2), ItemType::recoilStabilizer);
}

TEST(ItemCatalogue, FamilyKeyClearsTheLowWord) {
    const std::uint64_t seed = (5ull << 32) | 7ull;
    EXPECT_EQ(variantFamilyKey(seed), 5ull << 32);
    // Seeds that fit in 32 bits all share family key 0.
    EXPECT_EQ(variantFamilyKey(0xFFFFFFFFull), 0u);
    EXPECT_EQ(variantFamilyKey(~0ull), 0xFFFFFFFF00000000ull);
}

}  // namespace
}  // namespace vn
