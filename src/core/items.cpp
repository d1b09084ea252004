/*
 * Answers questions about an item or rarity from its number: a table supplies names and stack
 * limits, and contiguous number ranges supply categories and equipment indexes. The index
 * functions subtract the start of their range and return -1 outside it, while the reverse
 * functions accept any int and settle on a real item. Since ranges stand in for categories, the
 * enum's numbering, the table's rows and the bounds used here have to change together.
 */
#include "core/items.h"

#include <algorithm>

namespace vn {

namespace {

struct CatalogueEntry {
    const char* name;
    const char* shortName;
    int icon;
    int maxStack;
};

// The row index is the item type's number, so a row out of place gives types the wrong names and
// limits. Too few rows would still compile and leave null names at the end.
const CatalogueEntry CATALOGUE[ITEM_TYPE_COUNT] = {
    {"SALVAGE SCRAP", "SCRAP", 0, 999},  // 0 salvageScrap
    {"COMBAT MEDKIT", "MEDKIT", 1, 5},  // 1 combatMedkit
    {"9MM AMMO", "9MM", 2, 96},  // 2 ammo9mm
    {"5.56 AMMO", "5.56", 3, 240},  // 3 ammo556
    {"12G SHELLS", "12G", 4, 60},  // 4 shells12g
    {"RECOIL STABILIZER", "STABILIZER", 5, 1},  // 5 recoilStabilizer
    {"EXTENDED MAG", "EXT MAG", 6, 1},  // 6 extendedMag
    {"AP AMMO KIT", "AP KIT", 7, 1},  // 7 apAmmoKit
    {"REFLEX OPTIC", "OPTIC", 8, 1},  // 8 reflexOptic
    {"TACTICAL ARMOR", "ARMOR", 9, 1},  // 9 tacticalArmor
    {"COMBAT HELMET", "HELMET", 10, 1},  // 10 combatHelmet
    {"SCOUT RIG", "SCOUT RIG", 11, 1},  // 11 scoutRig
    {"VX-9 PISTOL", "PISTOL", 12, 1},  // 12 pistol
    {"VX-12 RIFLE", "RIFLE", 13, 1},  // 13 rifle
    {"M8 SHOTGUN", "SHOTGUN", 14, 1},  // 14 shotgun
    {"FRAG GRENADE", "FRAG", 15, 6},  // 15 fragGrenade
    {"INCENDIARY GRENADE", "INCENDIARY", 16, 6},  // 16 incendiaryGrenade
    {"EMP GRENADE", "EMP", 17, 6},  // 17 empGrenade
    {"CRYO GRENADE", "CRYO", 18, 6},  // 18 cryoGrenade
    {"IMPLOSION GRENADE", "IMPLOSION", 19, 6},  // 19 implosionGrenade
    {"PX-90 PULSE CANNON", "PULSE", 20, 1},  // 20 pulseCannon
    {"LZR-7 LASER CANNON", "LASER", 21, 1},  // 21 laserCannon
    {"IFR-4 FLAMETHROWER", "FLAMER", 22, 1},  // 22 flamethrower
    {"FLAMER FUEL CELL", "FUEL", 23, 4},  // 23 flamerFuelCell
    {"KINETIC SHIELD MODULE", "KINETIC SHIELD", 11, 1},  // 24 kineticShield
    {"INFERNO SHIELD MODULE", "INFERNO SHIELD", 11, 1},  // 25 infernoShield
    {"CRYO SHIELD MODULE", "CRYO SHIELD", 11, 1},  // 26 cryoShield
    {"ARC SHIELD MODULE", "ARC SHIELD", 11, 1},  // 27 arcShield
    {"TOXIC SHIELD MODULE", "TOXIC SHIELD", 11, 1},  // 28 toxicShield
    {"VAMPIRIC SHIELD MODULE", "VAMP SHIELD", 11, 1},  // 29 vampiricShield
    {"REFLECTOR SHIELD MODULE", "REFLECTOR", 11, 1},  // 30 reflectorShield
    {"PHASE SHIELD MODULE", "PHASE SHIELD", 11, 1},  // 31 phaseShield
    {"BLAST SHIELD MODULE", "BLAST SHIELD", 11, 1},  // 32 blastShield
    {"VOID SHIELD MODULE", "VOID SHIELD", 11, 1},  // 33 voidShield
    {"COMBAT KNIFE", "KNIFE", 12, 1},  // 34 combatKnife
    {"TACTICAL MACHETE", "MACHETE", 12, 1},  // 35 tacticalMachete
    {"BREACH CROWBAR", "CROWBAR", 12, 1},  // 36 breachCrowbar
    {"FIELD HATCHET", "HATCHET", 12, 1},  // 37 fieldHatchet
    {"FIRE AXE", "FIRE AXE", 12, 1},  // 38 fireAxe
    {"SHOCK BATON", "BATON", 12, 1},  // 39 shockBaton
    {"STEEL PIPE", "PIPE", 12, 1},  // 40 steelPipe
    {"HEAVY CLEAVER", "CLEAVER", 12, 1},  // 41 heavyCleaver
    {"SLEDGEHAMMER", "SLEDGE", 12, 1},  // 42 sledgehammer
    {"TACTICAL TOMAHAWK", "TOMAHAWK", 12, 1},  // 43 tacticalTomahawk
    {"MONOMOLECULAR KATANA", "KATANA", 12, 1},  // 44 monomolecularKatana
    {"ARC SHOCK MAUL", "SHOCK MAUL", 12, 1},  // 45 arcShockMaul
    {"ENCRYPTED BLUEPRINT", "BLUEPRINT", 8, 1},  // 46 encryptedBlueprint
    {"HELIUM-3 CELL", "HE-3", 23, 12},  // 47 helium3Cell
};

int raw(ItemType t) { return static_cast<int>(t); }
// Both ends are included.
bool inRange(ItemType t, int lo, int hi) { return raw(t) >= lo && raw(t) <= hi; }

}  // namespace

// Switching on the plain number lets a byte outside 0 to 3 read as common.
const char* rarityName(Rarity r) {
    switch (static_cast<int>(r)) {
        case 1: return "UNCOMMON";
        case 2: return "RARE";
        case 3: return "PROTOTYPE";
        default: return "COMMON";
    }
}

const char* rarityShort(Rarity r) {
    switch (static_cast<int>(r)) {
        case 1: return "U";
        case 2: return "R";
        case 3: return "P";
        default: return "C";
    }
}

// Passes the number through, without the fallback to common that the two text functions have.
int rarityTier(Rarity r) { return static_cast<int>(r); }

// ItemType is an unsigned byte and cannot be negative, so the upper check alone keeps the index
// inside the table.
const char* itemName(ItemType t) { return raw(t) < ITEM_TYPE_COUNT ? CATALOGUE[raw(t)].name : "UNKNOWN"; }
const char* itemShort(ItemType t) { return raw(t) < ITEM_TYPE_COUNT ? CATALOGUE[raw(t)].shortName : "ITEM"; }

// Shields share one icon and melee weapons another, while types up to 23 use their own number. The
// final cap therefore matters only for numbers past 47.
int itemIcon(ItemType t) {
    if (isShieldItem(t)) return 11;
    if (isMeleeItem(t)) return 12;
    if (t == ItemType::encryptedBlueprint) return 8;
    if (t == ItemType::helium3Cell) return 23;
    return std::min(raw(t), 23);
}

bool itemStackable(ItemType t) {
    // One bit per stackable type. The set bits are exactly the types whose maxStack is above 1, so
    // a change to either belongs in both.
    constexpr unsigned long long mask = (1ull << 0) | (1ull << 1) | (1ull << 2) | (1ull << 3) | (1ull << 4) |
                                        (1ull << 15) | (1ull << 16) | (1ull << 17) | (1ull << 18) |
                                        (1ull << 19) | (1ull << 23) | (1ull << 47);
    // The range check has to come first: shifting a 64-bit value by 64 or more is undefined, and
    // the byte can hold up to 255.
    return raw(t) < ITEM_TYPE_COUNT && ((mask >> raw(t)) & 1ull) != 0;
}

int itemMaxStack(ItemType t) { return raw(t) < ITEM_TYPE_COUNT ? CATALOGUE[raw(t)].maxStack : 1; }

int weaponIndexFromItem(ItemType t) { return inRange(t, 12, 14) ? raw(t) - 12 : -1; }
int exoticIndexFromItem(ItemType t) { return inRange(t, 20, 22) ? raw(t) - 20 : -1; }

// Any index other than 0 or 1 gives the flamethrower, including the -1 that exoticIndexFromItem
// returns for other items.
ItemType exoticItemFromIndex(int index) {
    if (index == 0) return ItemType::pulseCannon;
    if (index == 1) return ItemType::laserCannon;
    return ItemType::flamethrower;
}

// Bits 1, 2, 4 and 8 for types 5 to 8, in the order of modSlotFromItem: apAmmoKit is slot 2 and
// bit 4. Other types give 0, which leaves a mask unchanged when combined with OR.
std::uint8_t modBitFromItem(ItemType t) {
    return inRange(t, 5, 8) ? static_cast<std::uint8_t>(1u << (raw(t) - 5)) : 0;
}

int modSlotFromItem(ItemType t) { return inRange(t, 5, 8) ? raw(t) - 5 : -1; }

// Out-of-range slots move to the nearest end, so -1 gives the recoil stabilizer; check for -1
// before passing on a result of modSlotFromItem.
ItemType modItemFromSlot(int slot) {
    static const ItemType mods[4] = {ItemType::recoilStabilizer, ItemType::extendedMag, ItemType::apAmmoKit,
                                     ItemType::reflexOptic};
    return mods[std::clamp(slot, 0, 3)];
}

int shieldIndexFromItem(ItemType t) { return isShieldItem(t) ? raw(t) - 24 : -1; }
// Clamping keeps the result within types 24 to 33, so -1 becomes the kinetic shield and not an
// item of another category.
ItemType shieldItemFromIndex(int index) { return toItemType(std::clamp(index, 0, 9) + 24); }
bool isShieldItem(ItemType t) { return inRange(t, 24, 33); }
int meleeIndexFromItem(ItemType t) { return isMeleeItem(t) ? raw(t) - 34 : -1; }
bool isMeleeItem(ItemType t) { return inRange(t, 34, 45); }

// The gaps leave out the grenades at 15 to 19 and the fuel cell at 23. Types accepted here can
// carry a variant seed, and itemClass needs a matching range for each.
bool isProceduralItem(ItemType t) { return inRange(t, 5, 14) || inRange(t, 20, 22) || inRange(t, 24, 45); }

// Lists the exceptions only, so a newly added type, or a number past 47, counts as researchable.
bool isResearchableItem(ItemType t) {
    switch (raw(t)) {
        case 0: case 2: case 3: case 4: case 46: case 47: return false;
        default: return true;
    }
}

// The kept bits stay in place: 0x1501100100000007 becomes 0x1501100100000000, so seeds that differ
// only in their low half give the same key.
std::uint64_t variantFamilyKey(std::uint64_t seed) { return seed & 0xFFFFFFFF00000000ull; }

}  // namespace vn
