/*
 * Runs the arena's ammunition and exotic pickups one step at a time on the caller's clock. A step
 * looks for active arena pickups, spawns the missing ones that are due, then ages each pickup and
 * collects those in reach. Collecting only marks a pickup inactive and sets the next due time; the
 * list itself shrinks at the end of the step.
 */
#include "game/rules/world/pvp_arena_pickups.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/items.h"
#include "game/rules/items/loot_rolls.h"

namespace vn {
namespace {

// Indexed by arena kind minus ARENA_EXOTIC_FIRST, so the order must follow the exotic kinds.
constexpr std::array<const char*, 3> EXOTIC_BANNERS{"PULSE CANNON // 100%", "LASER CANNON // 100%",
                                                    "FLAMETHROWER // 100%"};
constexpr std::array<ItemType, 3> AMMO_ITEMS{ItemType::ammo9mm, ItemType::ammo556, ItemType::shells12g};
constexpr float EXOTIC_FULL_CHARGE = 100.0f;
constexpr float AMMO_BANNER_SECONDS = 0.9f;
constexpr float EXOTIC_BANNER_SECONDS = 1.2f;

bool isArenaAmmo(int kind) { return kind >= ARENA_AMMO_FIRST && kind <= ARENA_AMMO_LAST; }
bool isArenaExotic(int kind) { return kind >= ARENA_EXOTIC_FIRST && kind <= ARENA_EXOTIC_LAST; }

void play(PvpPickupScene& s, Sfx sfx) {
    if (s.playSound) s.playSound(sfx);
}

void spawnArenaPickup(GameplayCoreState& core, const ArenaSpawn& spawn) {
    Pickup p;
    p.pos = spawn.pos;
    // A kind outside the ammunition range is taken as an exotic; the two schedule functions yield
    // no others.
    const ItemType shown = isArenaAmmo(spawn.arenaKind)
                               ? AMMO_ITEMS[static_cast<std::size_t>(spawn.arenaKind - ARENA_AMMO_FIRST)]
                               : exoticItemFromIndex(spawn.arenaKind - ARENA_EXOTIC_FIRST);
    p.kind = itemIcon(shown);
    p.active = true;
    p.bob = 0.0f;
    p.item = ItemStack{};
    p.collectDelay = ARENA_PICKUP_DELAY;
    p.arenaKind = spawn.arenaKind;
    core.pickups.push_back(std::move(p));
}

void collect(PvpPickupScene& s, Pickup& p, std::uint64_t nowMs) {
    GameplayCoreState& core = s.core;
    if (isArenaAmmo(p.arenaKind)) {
        const int slot = p.arenaKind - ARENA_AMMO_FIRST;
        std::int32_t& reserve = core.reserveAmmo[static_cast<std::size_t>(slot)];
        // A pickup is used up even when little or nothing fits: with no harness rank, 80 rounds in
        // slot 0 plus 36 give 96, not 116.
        reserve = std::min(reserve + ARENA_AMMO_AMOUNTS[static_cast<std::size_t>(slot)], ammoCap(core.profile, slot));
        play(s, Sfx::pickupAmmo);
        setBannerLine(core, "ARENA AMMO ACQUIRED", AMMO_BANNER_SECONDS);
        p.active = false;
        // Replaces the due time set at the spawn, so the full period runs from the collection:
        // spawned at 14000 and taken at 16000, the next is due at 23000.
        s.pvp.pvpAmmoRespawnAtMs = nowMs + ARENA_AMMO_PERIOD_MS;
    } else if (isArenaExotic(p.arenaKind)) {
        const int exotic = p.arenaKind - ARENA_EXOTIC_FIRST;
        s.pvp.pvpExotic = exotic;
        s.pvp.pvpExoticAmmo = EXOTIC_FULL_CHARGE;
        s.combat.exoticSelected = true;
        play(s, Sfx::uiConfirm);
        setBannerLine(core, EXOTIC_BANNERS[static_cast<std::size_t>(exotic)], EXOTIC_BANNER_SECONDS);
        p.active = false;
        s.pvp.pvpExoticRespawnAtMs = nowMs + ARENA_EXOTIC_AFTER_PICKUP_MS;
    }
}

}  // namespace

ArenaSpawn arenaAmmoSpawn(std::uint64_t nowMs) {
    // The clock picks point and kind, with no counter to keep. At 35000 ms n is 5, which gives
    // point 1 and kind 3, the shells. Four points against three kinds repeat only after twelve
    // periods.
    const std::uint64_t n = nowMs / ARENA_AMMO_PERIOD_MS;
    return {ARENA_AMMO_POINTS[n % ARENA_AMMO_POINTS.size()], static_cast<int>(n % 3) + ARENA_AMMO_FIRST};
}

ArenaSpawn arenaExoticSpawn(std::uint64_t nowMs) {
    const std::uint64_t n = nowMs / ARENA_EXOTIC_PERIOD_MS;
    return {ARENA_EXOTIC_POINTS[n % ARENA_EXOTIC_POINTS.size()], static_cast<int>(n % 3) + ARENA_EXOTIC_FIRST};
}

int ammoCap(const Profile& profile, int slot) {
    const std::size_t s = static_cast<std::size_t>(std::clamp(slot, 0, 2));
    const double harness = 1.0 + 0.1 * profile.skillRanks[SKILL_AMMO_HARNESS];
    // Rounded to the nearest round: slot 0 at rank 3 holds 96 x 1.3 = 124.8, so 125.
    return static_cast<int>(std::lround(RESERVE_BASE_CAPACITY[s] * harness));
}

void updatePvpArenaPickups(PvpPickupScene& s, std::uint64_t nowMs) {
    if (s.pvp.pvpMode == "ctf") return;
    GameplayCoreState& core = s.core;
    PvpRuntimeState& pvp = s.pvp;
    bool ammoPresent = false;
    bool exoticPresent = false;
    for (const Pickup& p : core.pickups) {
        if (!p.active) continue;
        ammoPresent = ammoPresent || isArenaAmmo(p.arenaKind);
        exoticPresent = exoticPresent || isArenaExotic(p.arenaKind);
    }
    if (!ammoPresent && nowMs >= pvp.pvpAmmoRespawnAtMs) {
        spawnArenaPickup(core, arenaAmmoSpawn(nowMs));
        pvp.pvpAmmoRespawnAtMs = nowMs + ARENA_AMMO_PERIOD_MS;
    }
    // While the player still holds an exotic no new one appears, even when its time has passed.
    if (!exoticPresent && pvp.pvpExotic < 0 && nowMs >= pvp.pvpExoticRespawnAtMs) {
        spawnArenaPickup(core, arenaExoticSpawn(nowMs));
        pvp.pvpExoticRespawnAtMs = nowMs + ARENA_EXOTIC_PERIOD_MS;
    }
    // Runs after the spawns, so a new pickup's delay starts in the same step. Collecting must not
    // add or remove elements here, as that would invalidate the loop's iterators.
    for (Pickup& p : core.pickups) {
        if (!p.active) continue;
        p.bob += ARENA_PICKUP_BOB_STEP;
        // Single precision on purpose: 0.15 - 3 x 0.05 stays just above 0, so a pickup is
        // taken in the fourth step that sees it.
        if (p.collectDelay - ARENA_PICKUP_DELAY_STEP > 0.0f) {
            p.collectDelay -= ARENA_PICKUP_DELAY_STEP;
            continue;
        }
        p.collectDelay = 0.0f;
        if (length(core.playerPos - p.pos) <= ARENA_PICKUP_REACH) collect(s, p, nowMs);
    }
    std::erase_if(core.pickups, [](const Pickup& p) { return !p.active; });
}

}  // namespace vn
