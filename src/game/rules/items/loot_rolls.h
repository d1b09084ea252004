// The loot rolls of a run: one random item stack for a loot source of a given tier, and the
// 64-bit variant seed that turns a procedural item into a rolled variant. Both draw only from
// the engines passed in, so a run's loot follows from its seeds. Nothing here fails; a tier
// below 0 rolls as tier 0.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "core/inventory.h"
#include "core/profile.h"
#include "game/rules/skill_index.h"

namespace vn {

// The profile and mission values a loot roll reads.
struct LootRollInputs {
    int scavengerRank = 0;   // more scrap per rank
    int fortuneRank = 0;     // better rarity per rank
    bool treasureHunter = false;
    bool lunarOutpost = false;  // rarity thresholds one tier higher
};

LootRollInputs lootRollInputs(const Profile& profile, const std::string& missionId);

// Rarity of a roll r in 0..999 for the effective tier e and FORTUNE rank.
Rarity lootRarityForRoll(int r, int effectiveTier, int fortuneRank);

// One stack for a source of tier `tier`. Category, rarity roll, counts and picks come from
// rngLoot; only the rarity upgrade roll comes from rngRoll, and only when it can matter.
ItemStack rollLoot(std::mt19937& rngLoot, std::mt19937& rngRoll, int tier, const LootRollInputs& inputs);

// Two non-zero 32-bit halves from rngLoot, high half first (the high half is the family key).
std::uint64_t rollVariantSeed(std::mt19937& rngLoot);

}  // namespace vn
