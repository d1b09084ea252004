// The arena pickups against the tick clock: the spawn tables, the collection delay, the
// ammunition cap and the exotic weapon's schedule.
#include <gtest/gtest.h>

#include <vector>

#include "core/items.h"
#include "game/rules/world/pvp_arena_pickups.h"

namespace vn {
namespace {

// Runs the arena pickup rules against hand-picked times in milliseconds and checks what spawns,
// when it can be taken and what it gives. PvpPickupBench owns the state and one scene that stays
// bound to it, and records sounds through the scene's callback. Tests place the player on or off a
// spawn point, call step() with rising times and look up the live pickup through ammo() or
// exotic(). Collection needs several steps in a row, hence the loops of four.
struct PvpPickupBench {
    GameplayCoreState core;
    PvpRuntimeState pvp;
    CombatLoadoutState combat;
    std::vector<Sfx> sounds;
    // Members are initialised in declaration order, so the scene has to come after the state it is
    // built from. Its callback holds this object's address, so a bench must not be copied or
    // moved.
    PvpPickupScene scene{core, pvp, combat, [this](Sfx sfx) { sounds.push_back(sfx); }};

    PvpPickupBench() {
        pvp.pvpMatchActive = true;
        pvp.pvpMode = "deathmatch";
        // -1 means that no exotic is held; while one is, no new one spawns.
        pvp.pvpExotic = -1;
        core.playerPos = Vec2{100.0f, 100.0f};  // away from every spawn point
    }
    void step(std::uint64_t now) { updatePvpArenaPickups(scene, now); }
    // Returns the first active pickup whose kind lies in the range, or null. The pointer leads
    // into the pickup list, so look it up again after a step, which may add or remove records.
    const Pickup* arenaPickup(int first, int last) const {
        for (const Pickup& p : core.pickups) {
            if (p.active && p.arenaKind >= first && p.arenaKind <= last) return &p;
        }
        return nullptr;
    }
    const Pickup* ammo() const { return arenaPickup(ARENA_AMMO_FIRST, ARENA_AMMO_LAST); }
    const Pickup* exotic() const { return arenaPickup(ARENA_EXOTIC_FIRST, ARENA_EXOTIC_LAST); }
};

// The cap is the slot's base plus 10% per rank, rounded to the nearest whole: 96 gives 105.6,
// 115.2 and 124.8, hence 106, 115 and 125.
TEST(PvpArenaPickups, AmmoCapBySlotAndHarnessRank) {
    struct Case {
        int slot, rank, cap;
    };
    const Case cases[] = {
        {0, 0, 96},  {1, 0, 240}, {2, 0, 60},   // the bases
        {0, 1, 106}, {1, 1, 264}, {2, 1, 66},   // 105.6 rounds up
        {0, 2, 115}, {1, 2, 288}, {2, 2, 72},   // 115.2 rounds down
        {0, 3, 125}, {1, 3, 312}, {2, 3, 78},
    };
    for (const Case& c : cases) {
        Profile profile;
        // Rank index 16 is the one that ammoCap reads.
        profile.skillRanks[16] = static_cast<std::uint8_t>(c.rank);
        EXPECT_EQ(ammoCap(profile, c.slot), c.cap) << "slot " << c.slot << " rank " << c.rank;
    }
}

// Ammunition uses n = now / 7000, with point n mod 4 and kind 1 + n mod 3. Exotics use n = now /
// 15000, with point n mod 2 and kind 11 + n mod 3. At 45000 that is n = 6 and n = 3: the third
// ammunition point with kind 1, and the second exotic point with kind 11.
TEST(PvpArenaPickups, SpawnTablesFollowTheClock) {
    struct Case {
        std::uint64_t now;
        Vec2 ammoPos;
        int ammoKind;
        Vec2 exoticPos;
        int exoticKind;
    };
    const Case cases[] = {
        {0, {592, 272}, 1, {768, 368}, 11},
        {6999, {592, 272}, 1, {768, 368}, 11},
        {7000, {944, 272}, 2, {768, 368}, 11},
        {14000, {592, 752}, 3, {768, 368}, 11},
        {15000, {592, 752}, 3, {768, 656}, 12},
        {21000, {944, 752}, 1, {768, 656}, 12},  // n = 3: the last point, slot 0 ammunition
        {28000, {592, 272}, 2, {768, 656}, 12},
        {30000, {592, 272}, 2, {768, 368}, 13},
        {45000, {592, 752}, 1, {768, 656}, 11},
    };
    for (const Case& c : cases) {
        const ArenaSpawn ammo = arenaAmmoSpawn(c.now);
        const ArenaSpawn exotic = arenaExoticSpawn(c.now);
        EXPECT_EQ(ammo.pos.x, c.ammoPos.x) << c.now;
        EXPECT_EQ(ammo.pos.y, c.ammoPos.y) << c.now;
        EXPECT_EQ(ammo.arenaKind, c.ammoKind) << c.now;
        EXPECT_EQ(exotic.pos.x, c.exoticPos.x) << c.now;
        EXPECT_EQ(exotic.pos.y, c.exoticPos.y) << c.now;
        EXPECT_EQ(exotic.arenaKind, c.exoticKind) << c.now;
    }
}

TEST(PvpArenaPickups, FirstStepSpawnsBothWithTheirIcons) {
    PvpPickupBench b;
    b.step(21000);
    // The order matters to the checks below: ammunition is added first, then the exotic.
    ASSERT_EQ(b.core.pickups.size(), 2u);
    const Pickup& ammo = b.core.pickups[0];
    EXPECT_EQ(ammo.arenaKind, 1);
    EXPECT_EQ(ammo.pos.x, 944.0f);
    EXPECT_EQ(ammo.pos.y, 752.0f);
    EXPECT_EQ(ammo.kind, itemIcon(ItemType::ammo9mm));
    EXPECT_TRUE(ammo.active);
    EXPECT_FLOAT_EQ(ammo.bob, 0.08f);
    const Pickup& exotic = b.core.pickups[1];
    EXPECT_EQ(exotic.arenaKind, 12);  // n = 1
    EXPECT_EQ(exotic.kind, itemIcon(exoticItemFromIndex(1)));
    EXPECT_EQ(b.pvp.pvpAmmoRespawnAtMs, 28000u);
    // Spawning sets the next times to 7000 and 15000 ms from now: 21000 becomes 28000 and 36000.
    EXPECT_EQ(b.pvp.pvpExoticRespawnAtMs, 36000u);
    // An uncollected pickup stays; no second one joins it.
    b.step(60000);
    EXPECT_EQ(b.core.pickups.size(), 2u);
}

TEST(PvpArenaPickups, CaptureTheFlagHasNone) {
    PvpPickupBench b;
    b.pvp.pvpMode = "ctf";
    // Forty seconds pass several slots of both schedules, so a spawn in any of them would show.
    for (std::uint64_t now = 0; now < 40000; now += 1000) b.step(now);
    EXPECT_TRUE(b.core.pickups.empty());
}

TEST(PvpArenaPickups, TakenInTheFourthStepThatSeesIt) {
    PvpPickupBench b;
    b.core.playerPos = Vec2{592.0f + 21.0f, 272.0f};  // within reach of the first ammunition point
    b.core.reserveAmmo = {0, 0, 0};
    b.step(0);
    // The steps are 1 ms apart, so the delay is shown to count steps and not elapsed time.
    b.step(1);
    b.step(2);
    ASSERT_NE(b.ammo(), nullptr);
    EXPECT_EQ(b.core.reserveAmmo[0], 0);
    b.step(3);
    EXPECT_EQ(b.ammo(), nullptr);
    EXPECT_EQ(b.core.reserveAmmo[0], 36);
    EXPECT_EQ(b.core.statusText, "ARENA AMMO ACQUIRED");
    EXPECT_FLOAT_EQ(b.core.statusTimer, 0.9f);
    EXPECT_EQ(b.sounds, std::vector<Sfx>{Sfx::pickupAmmo});
    // The collected record is gone and the next one waits 7000 ms from the pick-up.
    EXPECT_EQ(b.pvp.pvpAmmoRespawnAtMs, 7003u);
    b.step(7002);
    EXPECT_EQ(b.ammo(), nullptr);
    b.step(7003);
    ASSERT_NE(b.ammo(), nullptr);
    // By now n is 1, so the new pickup has the second point and the next kind.
    EXPECT_EQ(b.ammo()->arenaKind, 2);
    EXPECT_EQ(b.ammo()->pos.x, 944.0f);
}

TEST(PvpArenaPickups, ReachIsTwentyTwoUnitsInclusive) {
    for (const float distance : {22.0f, 22.5f}) {
        SCOPED_TRACE(distance);
        PvpPickupBench b;
        b.core.playerPos = Vec2{592.0f + distance, 272.0f};
        for (std::uint64_t now = 0; now < 10; ++now) b.step(now);
        EXPECT_EQ(b.ammo() == nullptr, distance <= 22.0f);
    }
}

// Slots 0, 1 and 2 receive 36, 72 and 18 rounds. For slot 1, 100 + 72 = 172 fits, while 230 + 72 =
// 302 is cut to 240.
TEST(PvpArenaPickups, AmmunitionIsCappedBySlot) {
    struct Case {
        std::uint64_t now;  // picks the slot: n mod 3
        int slot;
        int reserve;
        int after;
    };
    const Case cases[] = {
        {7000, 1, 230, 240},   // cap 240
        {7000, 1, 100, 172},
        {0, 0, 90, 96},
        {14000, 2, 10, 28},
        {14000, 2, 70, 60},    // above the cap: lowered to it
    };
    for (const Case& c : cases) {
        PvpPickupBench b;
        b.core.reserveAmmo[static_cast<std::size_t>(c.slot)] = c.reserve;
        const ArenaSpawn at = arenaAmmoSpawn(c.now);
        b.core.playerPos = at.pos;
        // The first call spawns the pickup and the fourth takes it, all within the same spawn
        // slot.
        for (std::uint64_t k = 0; k < 4; ++k) b.step(c.now + k);
        EXPECT_EQ(b.core.reserveAmmo[static_cast<std::size_t>(c.slot)], c.after) << "slot " << c.slot;
    }
}

TEST(PvpArenaPickups, ExoticPickupAndItsSchedule) {
    PvpPickupBench b;
    b.core.playerPos = Vec2{768.0f, 368.0f};
    for (std::uint64_t k = 0; k < 4; ++k) b.step(k);
    EXPECT_EQ(b.pvp.pvpExotic, 0);
    EXPECT_FLOAT_EQ(b.pvp.pvpExoticAmmo, 100.0f);
    EXPECT_TRUE(b.combat.exoticSelected);
    EXPECT_EQ(b.core.statusText, "PULSE CANNON // 100%");
    EXPECT_FLOAT_EQ(b.core.statusTimer, 1.2f);
    // Taking an exotic sets a wait of 18000 ms, longer than the 15000 set when it spawns.
    EXPECT_EQ(b.pvp.pvpExoticRespawnAtMs, 3u + 18000u);
    EXPECT_EQ(b.exotic(), nullptr);

    // While it is held no exotic spawns; the ammunition schedule goes on.
    b.core.playerPos = Vec2{100.0f, 100.0f};
    // Drops the ammunition left from the first step, so the pickup found below must be a new one.
    b.core.pickups.clear();
    // Later than 18003, so the exotic's own timer has run out and only the held weapon prevents a
    // spawn.
    b.step(40000);
    EXPECT_EQ(b.exotic(), nullptr);
    EXPECT_NE(b.ammo(), nullptr);
    // Spent: the next one comes at the scheduled point.
    b.pvp.pvpExotic = -1;
    // At 45000 n is 3, an odd number, so kind 11 returns at the other point, y = 656.
    b.step(45000);
    ASSERT_NE(b.exotic(), nullptr);
    EXPECT_EQ(b.exotic()->arenaKind, 11);
    EXPECT_EQ(b.exotic()->pos.y, 656.0f);
}

TEST(PvpArenaPickups, ExoticBannersByKind) {
    const char* banners[] = {"PULSE CANNON // 100%", "LASER CANNON // 100%", "FLAMETHROWER // 100%"};
    for (int e = 0; e < 3; ++e) {
        PvpPickupBench b;
        // Kind 0 uses 45000, where n = 3 and 3 mod 3 = 0; the others use 15000 and 30000.
        const std::uint64_t now = 15000u * static_cast<std::uint64_t>(e == 0 ? 3 : e);  // n mod 3 == e
        const ArenaSpawn at = arenaExoticSpawn(now);
        ASSERT_EQ(at.arenaKind, 11 + e);
        b.core.playerPos = at.pos;
        for (std::uint64_t k = 0; k < 4; ++k) b.step(now + k);
        EXPECT_EQ(b.pvp.pvpExotic, e);
        EXPECT_EQ(b.core.statusText, banners[e]);
    }
}

}  // namespace
}  // namespace vn
