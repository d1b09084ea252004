// Seeded item variants: the stat modifiers, display name and tooltip lines of a procedural
// item, recomputed from (item type, rarity, 64-bit seed) every time. Nothing is stored or
// cached; seed 0 is the plain catalogue item. Pure functions that never fail.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/items.h"

namespace vn {

struct VariantStats {
    std::int32_t damagePct = 0;
    std::int32_t fireRatePct = 0;
    std::int32_t magazinePct = 0;
    std::int32_t reloadPct = 0;
    std::int32_t damageReductionPct = 0;
    std::int32_t moveSpeedPct = 0;
    std::int32_t noisePct = 0;
    std::int32_t bioResistPct = 0;
    std::int32_t calibrationPct = 0;
    std::int32_t capacityPct = 0;
    std::int32_t rechargePct = 0;
    std::int32_t rebootPct = 0;
    std::int32_t effectPct = 0;
    std::int32_t procChancePct = 0;
    std::int32_t quality = 0;
    std::array<std::uint8_t, 4> affixKinds{};
    std::int32_t affixCount = 0;
};

struct MeleeStats {
    std::int32_t damage = 0;
    float attackTime = 0.0f;
    float reach = 0.0f;
    float coneCos = 0.0f;
    float knockback = 0.0f;
    std::int32_t critPct = 0;
    std::int32_t bleedPct = 0;
    std::int32_t armorPiercePct = 0;
};

VariantStats variantStats(ItemType type, Rarity rarity, std::uint64_t seed);
MeleeStats meleeStats(ItemType type, Rarity rarity, std::uint64_t seed);
std::string variantName(ItemType type, Rarity rarity, std::uint64_t seed);
std::string variantStatLine1(ItemType type, Rarity rarity, std::uint64_t seed);
std::string variantStatLine2(ItemType type, Rarity rarity, std::uint64_t seed);

}  // namespace vn
