/*
 * Puts item pickups on the floor and takes them off again. Starting supplies, enemy drops and
 * opened caches all go through spawnWorldLoot, which appends to core.pickups. updatePickups then
 * walks that list, counts down each collect delay, tests the distance to the player and either
 * collects the stack or, for a personal drop in an online mission, sends a claim and leaves it
 * lying. The rolls share core.rngLoot, so adding or reordering a draw changes the loot that
 * follows from the same generator state.
 */
#include "game/rules/items/world_loot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/vec2.h"
#include "game/rules/items/loot_rolls.h"

namespace vn {
namespace {

// In world units, and exclusive: a pickup exactly 16 away is not collected yet.
constexpr float PICKUP_REACH = 16.0f;

// The fields not set here, uuid and seed among them, keep the defaults of ItemStack.
ItemStack stackOf(ItemType type, Rarity rarity, int count) {
    ItemStack stack;
    stack.type = type;
    stack.rarity = rarity;
    stack.count = count;
    return stack;
}

// Each rank adds 6% before rounding to the nearest whole number, with a floor of 1. Rank 3 on an
// amount of 10 gives 11.8, so 12; an amount of 1 stays 1 through rank 8 (1.48).
int scavengedScrap(int scavengerRank, float amount) {
    const float scaled = (1.0f + 0.06f * static_cast<float>(scavengerRank)) * amount;
    return std::max(1, static_cast<int>(std::lround(scaled)));
}

// The grenade types are the consecutive values 15 to 19. collectLootItem subtracts 15 to get a
// grenadeType of 0 to 4, so this range and that offset must change together.
bool isGrenade(ItemType t) { return toInt(t) >= 15 && toInt(t) <= 19; }

// The reserve a 5.56 (rifle) or 12G stack tops up, and how much of it the harness lets it hold.
int reserveCap(const GameplayCoreState& core, bool rifle) {
    // Each harness rank adds a tenth of the base: at rank 2 the factor is 1.2, which allows 288
    // rifle rounds or 72 shells.
    const float harness = 1.0f + 0.1f * static_cast<float>(core.profile.skillRanks[SKILL_AMMO_HARNESS]);
    return static_cast<int>(std::lround(harness * (rifle ? 240.0f : 60.0f)));
}

bool isReserveAmmo(ItemType t) { return t == ItemType::ammo556 || t == ItemType::shells12g; }

// The stack as the run pack keeps it: in a mission, unsettled loot carries the placeholder uuid.
ItemStack packCopy(const OnlineRuntimeState& online, const ItemStack& stack) {
    ItemStack copy = stack;
    if (online.onlineMissionActive && copy.uuid.empty()) copy.uuid = "local";
    return copy;
}

// Whether collectLootItem would take the stack now; when not, the line says why, as it would.
bool lootFits(LootContext& ctx, const ItemStack& stack) {
    GameplayCoreState& core = ctx.core;
    // The branches follow those of collectLootItem. A type handled differently in one needs the
    // same change in the other, or the two disagree about the same stack.
    if (stack.type == ItemType::ammo9mm) return true;
    if (isReserveAmmo(stack.type)) {
        const bool rifle = stack.type == ItemType::ammo556;
        if (core.reserveAmmo[rifle ? 1 : 2] < reserveCap(core, rifle)) return true;
        setBannerLine(core, "AMMO FULL", 1.0f);
        return false;
    }
    // addItem changes the pack it is given, so the trial runs on a copy and the real pack stays as
    // it was.
    std::vector<ItemStack> trial = core.runPack;
    if (addItem(trial, packCopy(ctx.online, stack), PACK_MAX_STACKS)) return true;
    setBannerLine(core, "PACK FULL - EXTRACT OR DROP LOOT", 1.7f);
    return false;
}

// dx and dy are offsets from the cache in world units, and delay is the time in seconds before the
// pickup can be collected.
struct GuaranteedGrenade {
    ItemType type;
    Rarity rarity;
    int count;
    float dx;
    float dy;
    float delay;
};

// The explosives every cache of a room adds to its rolls.
std::vector<GuaranteedGrenade> guaranteedGrenades(int room) {
    using T = ItemType;
    using R = Rarity;
    using W = WarehouseRoom;
    switch (static_cast<W>(room)) {
        case W::InsertionBay: return {{T::fragGrenade, R::common, 1, -22, 12, 0.24f}};
        case W::StorageA:
            return {{T::fragGrenade, R::common, 1, -22, 10, 0.24f}, {T::incendiaryGrenade, R::uncommon, 1, 22, 10, 0.3f}};
        case W::SecurityCheck: return {{T::empGrenade, R::uncommon, 1, 0, 20, 0.24f}};
        case W::ProcessingHall: return {{T::incendiaryGrenade, R::uncommon, 2, 0, 20, 0.24f}};
        case W::BioContainment: return {{T::cryoGrenade, R::rare, 1, 0, 20, 0.24f}};
        case W::PowerSubstation: return {{T::empGrenade, R::uncommon, 2, 0, 20, 0.24f}};
        case W::SecretArmory:
            return {{T::fragGrenade, R::uncommon, 2, -24, 12, 0.22f},
                    {T::cryoGrenade, R::rare, 1, 0, 22, 0.28f},
                    {T::implosionGrenade, R::prototype, 1, 24, 12, 0.34f}};
        case W::RelayAntechamber:
            return {{T::fragGrenade, R::uncommon, 2, -20, 16, 0.22f}, {T::cryoGrenade, R::rare, 1, 20, 16, 0.28f}};
        default: return {};
    }
}

}  // namespace

void spawnWorldLoot(GameplayCoreState& core, const ItemStack& stack, Vec2 pos, float collectDelay) {
    Pickup p;
    p.item = stack;
    // A seed of 0 counts as not rolled yet. A stack that already has a seed keeps it and uses up
    // no draw.
    if (isProceduralItem(p.item.type) && p.item.seed == 0) p.item.seed = rollVariantSeed(core.rngLoot);
    p.pos = pos;
    p.kind = itemIcon(p.item.type);
    p.active = true;
    // The starting phase comes from the position, so neighbouring pickups do not bob in step: the
    // starting supplies at x 400, 464 and 528 on y 656 get remainders 3, 2 and 1, hence 0.51, 0.34
    // and 0.17.
    p.bob = static_cast<float>(truncatedInt(pos.x + pos.y) % 13) * 0.17f;
    p.hasItem = true;
    p.collectDelay = collectDelay;
    core.pickups.push_back(std::move(p));
}

void populateInitialWarehouseSupplies(GameplayCoreState& core, bool place) {
    if (!place) return;
    spawnWorldLoot(core, stackOf(ItemType::ammo556, Rarity::common, 30), {400.0f, 656.0f}, 0.0f);
    spawnWorldLoot(core, stackOf(ItemType::combatMedkit, Rarity::common, 1), {464.0f, 656.0f}, 0.0f);
    spawnWorldLoot(core, stackOf(ItemType::fragGrenade, Rarity::common, 2), {528.0f, 656.0f}, 0.0f);
}

void spawnEnemyDrop(GameplayCoreState& core, const MissionRuntimeState& mission, const Enemy& enemy) {
    const Vec2 at = enemy.pos;
    const int scavenger = core.profile.skillRanks[SKILL_SCAVENGER];
    const auto off = [&](float dx, float dy) { return Vec2{at.x + dx, at.y + dy}; };
    // The nest and the warden have fixed drops and return early, so neither reaches the percentage
    // draw below.
    if (enemy.type == static_cast<int>(EnemyType::CrawlerNest)) {
        spawnWorldLoot(core, stackOf(ItemType::salvageScrap, Rarity::common, 45), off(-8, 4), 0.2f);
        spawnWorldLoot(core, stackOf(ItemType::incendiaryGrenade, Rarity::uncommon, 1), off(10, -2), 0.2f);
        return;
    }
    if (enemy.type == static_cast<int>(EnemyType::Warden)) {
        spawnWorldLoot(core, stackOf(ItemType::rifle, Rarity::prototype, 1), off(-12, 0), 0.25f);
        spawnWorldLoot(core, stackOf(ItemType::apAmmoKit, Rarity::prototype, 1), off(12, 0), 0.25f);
        spawnWorldLoot(core, stackOf(ItemType::salvageScrap, Rarity::common, scavengedScrap(scavenger, 350.0f)),
                         off(0, 12), 0.25f);
        return;
    }
    // One draw decides both drops. 0 to 69 gives scrap, and anything above 88 minus 4 per salvage
    // rank gives an item: 89 to 99 at rank 0, so never both. At rank 5 the limit would be 68, and
    // a draw of 69 would give both.
    const int c = std::uniform_int_distribution<int>(0, 99)(core.rngLoot);
    if (c <= 69) {
        // The amount reuses the same draw instead of making another: c % 13 + 5 lies between 5 and
        // 17 before the scavenger bonus, so a draw of 69 gives 9. A crawler starts from 1 whatever
        // the draw.
        const int count = enemy.type == static_cast<int>(EnemyType::Crawler)
                              ? scavengedScrap(scavenger, 1.0f)
                              : scavengedScrap(scavenger, static_cast<float>(c % 13 + 5));
        spawnWorldLoot(core, stackOf(ItemType::salvageScrap, Rarity::common, count), at, 0.25f);
    }
    const int salvageInstinct = core.profile.skillRanks[SKILL_SALVAGE_INSTINCT];
    if (c > 88 - 4 * salvageInstinct) {
        // The item is rolled at tier 1, whichever enemy died.
        const ItemStack rolled =
            rollLoot(core.rngLoot, core.rngRoll, 1, lootRollInputs(core.profile, mission.missionId));
        spawnWorldLoot(core, rolled, off(10, -4), 0.25f);
    }
}

// Call it once per cache: opened is set here but not tested, and each call scatters a full set of
// loot.
void openLootCache(LootContext& ctx, LootCache& cache) {
    GameplayCoreState& core = ctx.core;
    cache.opened = true;
    const int room = ctx.mission.room;
    // A room outside 0 to 10 is recorded under room 0, which keeps the index inside the array.
    ctx.mission.roomCacheOpened[(room < 0 || room > 10) ? 0 : static_cast<std::size_t>(room)] = true;

    // The tier sets the number of rolls: tiers 0 and 1 give 2 or 3, tier 2 gives 2 to 4, and tier
    // 3 or higher gives 4 or 5.
    const int tier = cache.tier;
    // A tier below 0 would give an empty range; it rolls as the smallest cache.
    const int n = tier < 3 ? std::uniform_int_distribution<int>(2, std::max(tier / 2 + 3, 2))(core.rngLoot)
                           : std::uniform_int_distribution<int>(4, 5)(core.rngLoot);
    const LootRollInputs inputs = lootRollInputs(core.profile, ctx.mission.missionId);
    for (int i = 0; i < n; ++i) {
        // Spreads the items evenly around an ellipse 18 by 14 units in radius, turned by 0.35
        // radians. With n of 4 they lie a quarter turn apart.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n) + 0.35f;
        const Vec2 offset{18.0f * std::cos(angle), 14.0f * std::sin(angle)};
        Vec2 spot{cache.pos.x + offset.x, cache.pos.y + offset.y};
        if (!core.world.canStand(spot, 5.0f)) spot = {core.playerPos.x + offset.x, core.playerPos.y + offset.y};
        const ItemStack stack = rollLoot(core.rngLoot, core.rngRoll, tier, inputs);
        // Each item becomes collectable 0.06 seconds after the one before it, from 0.35 for the
        // first to 0.59 for a fifth.
        spawnWorldLoot(core, stack, spot, 0.35f + 0.06f * static_cast<float>(i));
    }

    for (const GuaranteedGrenade& g : guaranteedGrenades(room)) {
        Vec2 spot{cache.pos.x + g.dx, cache.pos.y + g.dy};
        // The fallback shrinks the offset to 55%, which brings every listed grenade within
        // PICKUP_REACH of the player: the longest offset, 24 by 12, is about 26.8 units and
        // becomes 14.8.
        if (!core.world.canStand(spot, 5.0f)) spot = {core.playerPos.x + 0.55f * g.dx, core.playerPos.y + 0.55f * g.dy};
        spawnWorldLoot(core, stackOf(g.type, g.rarity, g.count), spot, g.delay);
    }

    ctx.sounds.push_back({Sfx::pickupAmmo, 0.58f, 0.9f});
    TransientLight light;
    light.pos = cache.pos;
    light.radius = 78.0f;
    light.color = {87, 218, 193};
    light.life = 0.18f;
    light.duration = 0.18f;
    light.flag = false;
    core.lights.push_back(light);
}

bool collectLootItem(LootContext& ctx, const ItemStack& stack) {
    GameplayCoreState& core = ctx.core;
    // Taken without changing any reserve; returning true only clears the pickup from the floor.
    if (stack.type == ItemType::ammo9mm) {
        ctx.sounds.push_back({Sfx::pickupAmmo, 0.42f, 1.08f});
        setBannerLine(core, "9MM RESERVE UNLIMITED // DROP CLEARED", 1.0f);
        return true;
    }
    if (isReserveAmmo(stack.type)) {
        const bool rifle = stack.type == ItemType::ammo556;
        const std::size_t slot = rifle ? 1 : 2;
        const int cap = reserveCap(core, rifle);
        std::int32_t& reserve = core.reserveAmmo[slot];
        if (reserve >= cap) {
            setBannerLine(core, "AMMO FULL", 1.0f);
            return false;
        }
        // A stack that fits only in part still counts as taken. With a cap of 240, a reserve of
        // 230 and a stack of 30, 10 rounds are added and the pickup disappears.
        const int added = std::min(stack.count, cap - reserve);
        reserve += added;
        ctx.sounds.push_back({Sfx::pickupAmmo, 0.72f, 1.0f});
        setBannerLine(core, "+" + std::to_string(added) + " " + itemShort(stack.type), 1.2f);
        return true;
    }

    if (!addItem(core.runPack, packCopy(ctx.online, stack), PACK_MAX_STACKS)) {
        setBannerLine(core, "PACK FULL - EXTRACT OR DROP LOOT", 1.7f);
        return false;
    }
    ctx.sounds.push_back({stack.type == ItemType::combatMedkit ? Sfx::pickupMedkit : Sfx::pickupAmmo, 1.0f, 1.0f});
    const std::string name = std::string(rarityName(stack.rarity)) + " " + itemShort(stack.type);
    if (isGrenade(stack.type)) {
        const ItemType selected = toItemType(15 + std::clamp(ctx.combat.grenadeType, 0, 4));
        // Runs after the stack is in the pack, so collecting the selected type keeps the
        // selection. If the pack holds none of the selected type, the selection moves to the new
        // one: with type 0 selected and absent, collecting item type 17 selects 2.
        if (countItem(core.runPack, selected) < 1) ctx.combat.grenadeType = toInt(stack.type) - 15;
        setBannerLine(core, name + " x" + std::to_string(stack.count) + " // G THROW / V CYCLE", 1.8f);
    } else {
        setBannerLine(core, name, 1.4f);
    }
    return true;
}

std::string personalLootText(const ItemStack& stack) {
    if (stack.type == ItemType::salvageScrap) return "+" + std::to_string(stack.count) + " SCRAP";
    if (stack.type == ItemType::helium3Cell) return std::string(rarityName(stack.rarity)) + " HELIUM-3 CELL";
    return std::string(rarityName(stack.rarity)) + " " + itemShort(stack.type);
}

void updatePickups(LootContext& ctx, float dt) {
    GameplayCoreState& core = ctx.core;
    // Collected pickups are only marked inactive and never erased here, so the index stays valid
    // through the loop.
    for (std::size_t i = 0; i < core.pickups.size(); ++i) {
        if (!core.pickups[i].active) continue;
        {
            Pickup& p = core.pickups[i];
            p.bob += 4.0f * dt;
            // The frame that would bring the delay to zero or below goes straight on to the reach
            // test. A delay of 0.25 with a dt of 0.1 skips two frames and can be collected on the
            // third.
            if (p.collectDelay - dt > 0.0f) {
                p.collectDelay -= dt;
                continue;
            }
            p.collectDelay = 0.0f;
            const float dx = p.pos.x - core.playerPos.x;
            const float dy = p.pos.y - core.playerPos.y;
            if (std::sqrt(dx * dx + dy * dy) >= PICKUP_REACH) continue;
        }
        // A copy: collecting may not touch the pickup list, but the stack must stay valid.
        const Pickup p = core.pickups[i];
        // All three conditions are needed; outside an online mission, a drop with a server id is
        // collected directly like any other item.
        const bool personal = p.hasItem && ctx.online.onlineMissionActive && p.serverLootId >= 1;
        if (p.hasItem && !personal) {
            if (collectLootItem(ctx, p.item)) core.pickups[i].active = false;
        } else if (personal) {
            const long id = static_cast<long>(p.serverLootId);
            // Claimed already: it lies here until the session answers whose it is.
            if (ctx.online.claimedLootIds.contains(id)) continue;
            // A drop that does not fit is not recorded as claimed, so it is tested again on later
            // frames and can be claimed once there is room.
            if (!lootFits(ctx, p.item)) continue;
            // Recorded before the claim goes out, so it is never claimed twice. A partner on the
            // same drop may claim it at the same time: only the session's answer puts it in the pack.
            ctx.online.claimedLootIds.insert(id);
            PendingLootClaim& claim = ctx.online.pendingLootClaims[id];
            claim.item = p.item;
            claim.pos = p.pos;
            claim.room = ctx.mission.room;
            if (ctx.claimLoot) ctx.claimLoot(p.serverLootId);
            setBannerLine(core, personalLootText(p.item) + " // PERSONAL LOOT // CLAIM PENDING", 1.7f);
        } else {
            // A pickup without an item stands for a fixed stack: kind 1 is one medkit, any other
            // kind 30 rifle rounds.
            const ItemStack plain = p.kind == 1 ? stackOf(ItemType::combatMedkit, Rarity::common, 1)
                                                : stackOf(ItemType::ammo556, Rarity::common, 30);
            if (collectLootItem(ctx, plain)) core.pickups[i].active = false;
        }
    }
}

}  // namespace vn
