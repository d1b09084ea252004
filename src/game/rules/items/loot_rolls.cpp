/*
 * Turns random draws into loot. rollLoot takes a percent roll for the category and a per-mille
 * roll for the rarity, weighed by the skills and mission that lootRollInputs gathered. The engines
 * are the only state and each draw advances them, so adding, dropping or reordering draws changes
 * what a given seed yields. rollVariantSeed draws separately; rollLoot itself sets just type,
 * rarity and count.
 */
#include "game/rules/items/loot_rolls.h"

#include <algorithm>
#include <array>


namespace vn {
namespace {

constexpr std::array<ItemType, 3> LOOT_GUNS{ItemType::pistol, ItemType::rifle, ItemType::shotgun};
constexpr std::array<ItemType, 3> LOOT_GEAR{ItemType::tacticalArmor, ItemType::combatHelmet, ItemType::scoutRig};
constexpr std::array<ItemType, 4> LOOT_MODS{ItemType::recoilStabilizer, ItemType::extendedMag, ItemType::apAmmoKit,
                                            ItemType::reflexOptic};
// The implosion grenade is never rolled.
constexpr std::array<ItemType, 4> LOOT_GRENADES{ItemType::fragGrenade, ItemType::incendiaryGrenade,
                                                ItemType::empGrenade, ItemType::cryoGrenade};

// Both ends are included, and lo must not exceed hi.
int draw(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

ItemStack stackOf(ItemType type, Rarity rarity, int count) {
    ItemStack stack;
    stack.type = type;
    stack.rarity = rarity;
    stack.count = count;
    return stack;
}

}  // namespace

LootRollInputs lootRollInputs(const Profile& profile, const std::string& missionId) {
    LootRollInputs in;
    in.scavengerRank = profile.skillRanks[SKILL_SCAVENGER];
    in.fortuneRank = profile.skillRanks[SKILL_FORTUNE];
    in.treasureHunter = profile.majorSkills[MAJOR_TREASURE_HUNTER];
    in.lunarOutpost = missionId == "lunar_outpost";
    return in;
}

// The thresholds are cumulative, so they are tested from the rarest up. At tier 1 and rank 0, r
// below 5 is prototype, 5 to 54 rare, 55 to 299 uncommon and the rest common.
Rarity lootRarityForRoll(int r, int effectiveTier, int fortuneRank) {
    const int l = fortuneRank;
    int tp = 4 * l + 5, tr = 16 * l + 55, tu = 22 * l + 300;
    if (effectiveTier == 2) {
        tp = 4 * l + 22;
        tr = 16 * l + 145;
        tu = 22 * l + 460;
    } else if (effectiveTier >= 3) {
        tp = 4 * l + 72;
        tr = 16 * l + 250;
        tu = 22 * l + 520;
    }
    if (r < tp) return Rarity::prototype;
    if (r < tr) return Rarity::rare;
    if (r < tu) return Rarity::uncommon;
    return Rarity::common;
}

ItemStack rollLoot(std::mt19937& rngLoot, std::mt19937& rngRoll, int tier, const LootRollInputs& in) {
    // Negative tiers would turn the count ranges upside down.
    const int t = std::max(tier, 0);
    const int c = draw(rngLoot, 0, 99);
    const int r = draw(rngLoot, 0, 999);
    const int e = in.lunarOutpost ? t + 1 : t;
    Rarity rarity = lootRarityForRoll(r, e, in.fortuneRank);
    if (rarity != Rarity::prototype) {
        const int upgradeChance = 30 * in.fortuneRank + (in.treasureHunter ? 120 : 0);
        // With neither skill rngRoll is not advanced. Rank 3 with treasureHunter gives 90 + 120 =
        // 210 in 1000 for one step up.
        if (in.treasureHunter || upgradeChance >= 1) {
            const int u = draw(rngRoll, 1, 1000);
            if (u <= upgradeChance) rarity = toRarity(std::min(rarityTier(rarity) + 1, 3));
        }
    }

    // The cut-offs on c are running totals: 0 to 18 is scrap, 19 to 28 a medkit, and 92 to 99
    // falls through to the guns. Scrap and ammo discard the rolled rarity.
    if (c <= 18) {
        const int base = draw(rngLoot, 8 * t + 14, 14 * t + 28);
        // +6% per rank, counted in whole hundredths: in float, exact halves such as 1.3 x 45 land
        // just below .5 and round down.
        const int hundredths = (100 + 6 * in.scavengerRank) * base;
        // Adding 50 before the whole-number division rounds halves up: rank 5 and base 45 give
        // 5850, then 5900 / 100 = 59.
        return stackOf(ItemType::salvageScrap, Rarity::common, std::max(1, (hundredths + 50) / 100));
    }
    if (c <= 28) return stackOf(ItemType::combatMedkit, rarity, 1);
    if (c <= 42) return stackOf(ItemType::ammo556, Rarity::common, draw(rngLoot, 12, 8 * t + 24));
    if (c <= 50) return stackOf(ItemType::ammo9mm, Rarity::common, draw(rngLoot, 8, 18));
    if (c <= 57) return stackOf(ItemType::shells12g, Rarity::common, draw(rngLoot, 4, 2 * t + 8));
    // Tier 0 reaches only the first grenade, tier 3 and up all four; the lunar bonus tier does not
    // count here.
    if (c <= 65) return stackOf(LOOT_GRENADES[static_cast<std::size_t>(draw(rngLoot, 0, std::min(t, 3)))], rarity, 1);
    if (c <= 74) return stackOf(LOOT_MODS[static_cast<std::size_t>(draw(rngLoot, 0, 3))], rarity, 1);
    if (c <= 83) return stackOf(shieldItemFromIndex(draw(rngLoot, 0, 9)), rarity, 1);
    if (c <= 91) return stackOf(LOOT_GEAR[static_cast<std::size_t>(draw(rngLoot, 0, 2))], rarity, 1);
    return stackOf(LOOT_GUNS[static_cast<std::size_t>(draw(rngLoot, 0, 2))], rarity, 1);
}

// The halves are drawn in separate statements to fix their order, and held in 64 bits so that the
// shift by 32 is defined.
std::uint64_t rollVariantSeed(std::mt19937& rngLoot) {
    std::uniform_int_distribution<std::uint32_t> half(1u, 0xFFFFFFFFu);
    const std::uint64_t hi = half(rngLoot);
    const std::uint64_t lo = half(rngLoot);
    return (hi << 32) | lo;
}

}  // namespace vn
