// The item catalogue: the 48 item types and 4 rarities with their names, icons, stack limits
// and the mapping between item types and equipment slots. The numbers are shared with the
// online service and the realtime protocol. Pure lookups; out-of-range values get fallbacks.
#pragma once

#include <cstdint>

namespace vn {

enum class Rarity : std::uint8_t {
    common = 0,
    uncommon = 1,
    rare = 2,
    prototype = 3,
};

enum class ItemType : std::uint8_t {
    salvageScrap = 0,
    combatMedkit = 1,
    ammo9mm = 2,
    ammo556 = 3,
    shells12g = 4,
    recoilStabilizer = 5,
    extendedMag = 6,
    apAmmoKit = 7,
    reflexOptic = 8,
    tacticalArmor = 9,
    combatHelmet = 10,
    scoutRig = 11,
    pistol = 12,
    rifle = 13,
    shotgun = 14,
    fragGrenade = 15,
    incendiaryGrenade = 16,
    empGrenade = 17,
    cryoGrenade = 18,
    implosionGrenade = 19,
    pulseCannon = 20,
    laserCannon = 21,
    flamethrower = 22,
    flamerFuelCell = 23,
    kineticShield = 24,
    infernoShield = 25,
    cryoShield = 26,
    arcShield = 27,
    toxicShield = 28,
    vampiricShield = 29,
    reflectorShield = 30,
    phaseShield = 31,
    blastShield = 32,
    voidShield = 33,
    combatKnife = 34,
    tacticalMachete = 35,
    breachCrowbar = 36,
    fieldHatchet = 37,
    fireAxe = 38,
    shockBaton = 39,
    steelPipe = 40,
    heavyCleaver = 41,
    sledgehammer = 42,
    tacticalTomahawk = 43,
    monomolecularKatana = 44,
    arcShockMaul = 45,
    encryptedBlueprint = 46,
    helium3Cell = 47,
};

constexpr int ITEM_TYPE_COUNT = 48;
constexpr int RARITY_COUNT = 4;

// Conversions for values that arrive as plain integers (files, service records, packets).
constexpr ItemType toItemType(int v) { return static_cast<ItemType>(static_cast<std::uint8_t>(v)); }
constexpr Rarity toRarity(int v) { return static_cast<Rarity>(static_cast<std::uint8_t>(v)); }
constexpr int toInt(ItemType t) { return static_cast<int>(t); }
constexpr int toInt(Rarity r) { return static_cast<int>(r); }

const char* rarityName(Rarity r);
const char* rarityShort(Rarity r);
int rarityTier(Rarity r);

const char* itemName(ItemType t);
const char* itemShort(ItemType t);
int itemIcon(ItemType t);
bool itemStackable(ItemType t);
int itemMaxStack(ItemType t);

int weaponIndexFromItem(ItemType t);
int exoticIndexFromItem(ItemType t);
ItemType exoticItemFromIndex(int index);
std::uint8_t modBitFromItem(ItemType t);
int modSlotFromItem(ItemType t);
ItemType modItemFromSlot(int slot);
int shieldIndexFromItem(ItemType t);
ItemType shieldItemFromIndex(int index);
bool isShieldItem(ItemType t);
int meleeIndexFromItem(ItemType t);
bool isMeleeItem(ItemType t);
bool isProceduralItem(ItemType t);
bool isResearchableItem(ItemType t);

// The high 32 bits of a variant seed name its family; the low bits are cleared.
std::uint64_t variantFamilyKey(std::uint64_t seed);

}  // namespace vn
