// Exotic weapons at a fixed step: the pulse cannon's charge, orb and cool-down, the laser's drain,
// refill and overheat lock-out, the flamethrower's puffs, fire zones, fuel and fuel cells, the
// stat multipliers, and the arena exotic's charge budget.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "core/item_variants.h"
#include "core/items.h"
#include "core/object_codes.h"
#include "game/rules/combat/exotic_weapons.h"
#include "game/rules/combat/weapon_geometry.h"
#include "game/rules/combat/weapons.h"
#include "placed_enemies.h"

namespace vn {
namespace {

// One recorded sound request. The scene's sound callback receives four values, and the fixture
// drops the third, so no test here can check it.
struct Sound {
    Sfx sfx;
    float volume;
    float pitch;
};

// One recorded enemy hit. The enemy is kept as an index into core.enemies, so tests can name a
// target by the order in which it was added. The callback also gets a hit zone, which is not
// recorded.
struct Hit {
    std::size_t enemy;
    Vec2 point;
    int damage;
    int source;
};

// Owns all the state an ExoticScene works on, plus logs of what the weapon code asked for through
// its callbacks. Scenes see this state live and their callbacks capture the fixture's address, so
// a scene must not outlive its fixture, and the fixture must not be moved while one is in use.
struct ExoticFixture {
    GameplayCoreState core;
    CombatLoadoutState combat;
    MissionRuntimeState mission;
    PvpRuntimeState pvp;
    OnlineRuntimeState online;
    float clock = 0.0f;
    std::vector<Sound> sounds;
    std::vector<Hit> hits;
    std::vector<std::array<int, 3>> breakables;  // column, row, amount
    std::vector<ItemType> consumed;              // what the run-pack road was asked for
    // Set to false, this makes the consume callback refuse every request and leave the run pack
    // untouched, as when the item service rejects a use.
    bool serviceAccepts = true;

    // Sets up a cleared room with the player aiming along +x, so distances along the aim are plain
    // x offsets. Common rarity with seed 0 keeps every multiplier at 1, which is why the tests can
    // expect bare base numbers. Pass -1 for a profile without an exotic.
    explicit ExoticFixture(int exotic) {
        core.world.clearRoom(0);
        core.playerPos = Vec2{400.0f, 400.0f};
        core.aimDir = Vec2{1.0f, 0.0f};
        core.profile.exoticIndex = exotic;
        core.profile.exoticRarity = Rarity::common;
        core.profile.exoticSeed = 0;
    }

    // Gathers the fixture's state and recording callbacks. The hit and breakable callbacks only
    // log: no health is taken and no object is removed, so targets stay as placed however often
    // they are hit.
    ExoticScene scene() {
        return ExoticScene{core,
                           combat,
                           mission,
                           pvp,
                           online,
                           clock,
                           [this](Enemy& e, Vec2 p, int damage, HitZone, int source) {
                               // The index comes from pointer subtraction, so it is meaningful
                               // only for an enemy that is an element of core.enemies.
                               hits.push_back({static_cast<std::size_t>(&e - core.enemies.data()), p, damage, source});
                           },
                           [this](int x, int y, int amount, Vec2) { breakables.push_back({x, y, amount}); },
                           [this](Sfx s, float v, float, float p) { sounds.push_back({s, v, p}); },
                           [this](ItemType type, int count) {
                               // The request is logged before it is decided, so refused ones
                               // appear in consumed too. With serviceAccepts false the && stops
                               // before consumeItem and no stack changes.
                               consumed.push_back(type);
                               return serviceAccepts && consumeItem(core.runPack, type, count);
                           }};
    }

    // One frame, with the movement step's countdown of the lock-out and the recharge delay.
    void frame(float dt, bool firing) {
        // The scene is rebuilt each frame so that it carries the current clock. The weapon update
        // runs before the countdown, so a timer set in this frame is already one dt lower when a
        // test reads it: a 0.35 lock-out reads 0.325 after a 0.025 step. Tests that need the
        // undiminished value call updateExoticWeapon directly.
        ExoticScene s = scene();
        updateExoticWeapon(s, dt, firing);
        combat.exoticCooldown = std::max(0.0f, combat.exoticCooldown - dt);
        combat.flamerRechargeDelay = std::max(0.0f, combat.flamerRechargeDelay - dt);
    }

    // Looks through the whole log, so it suits checks where other sounds may also have been
    // played. Clear sounds first to ask about a later stretch only.
    bool played(Sfx sfx) const {
        for (const Sound& s : sounds) {
            if (s.sfx == sfx) return true;
        }
        return false;
    }
};

// ---- Multipliers ----

TEST(ExoticMultipliers, PlainWithoutAnExoticAndByRarityForAPlainRoll) {
    Profile none;
    none.exoticIndex = -1;
    EXPECT_FLOAT_EQ(exoticDamageMul(none), 1.0f);
    EXPECT_FLOAT_EQ(exoticRateMul(none), 1.0f);
    EXPECT_FLOAT_EQ(exoticResourceMul(none), 1.0f);
    EXPECT_FLOAT_EQ(exoticRecoveryFactor(none), 1.0f);

    // Damage factor for each rarity tier. With seed 0 rarity scales damage alone; rate, resource
    // use and recovery stay at 1 in all four tiers.
    const std::array<float, 4> rarityMul{1.0f, 1.08f, 1.18f, 1.30f};
    for (int tier = 0; tier < 4; ++tier) {
        Profile p;
        p.exoticIndex = 1;
        p.exoticRarity = toRarity(tier);
        p.exoticSeed = 0;  // the plain catalogue item: no rolled stats
        EXPECT_FLOAT_EQ(exoticDamageMul(p), rarityMul[static_cast<std::size_t>(tier)]) << tier;
        EXPECT_FLOAT_EQ(exoticRateMul(p), 1.0f);
        EXPECT_FLOAT_EQ(exoticResourceMul(p), 1.0f);
        EXPECT_FLOAT_EQ(exoticRecoveryFactor(p), 1.0f);
    }
}

TEST(ExoticMultipliers, RolledStatsWithinTheirClamps) {
    // The expected values are rebuilt from the same variantStats roll. Rate and resource factors
    // shrink as the roll grows and stop at a floor: a 30 percent fire rate roll gives 0.70, while
    // 38 percent or more stays at 0.62. The magazine floor of 0.58 is reached at 42 percent.
    // Damage has no clamp and is multiplied by the rarity's 1.30.
    for (std::uint64_t seed = 1; seed < 400; ++seed) {
        Profile p;
        p.exoticIndex = 2;
        p.exoticRarity = Rarity::prototype;
        p.exoticSeed = seed;
        const VariantStats v = variantStats(ItemType::flamethrower, Rarity::prototype, seed);
        EXPECT_FLOAT_EQ(exoticDamageMul(p), (1.0f + static_cast<float>(v.damagePct) / 100.0f) * 1.30f);
        EXPECT_FLOAT_EQ(exoticRateMul(p), std::clamp(1.0f - static_cast<float>(v.fireRatePct) / 100.0f, 0.62f, 1.0f));
        EXPECT_FLOAT_EQ(exoticResourceMul(p),
                        std::clamp(1.0f - static_cast<float>(v.magazinePct) / 100.0f, 0.58f, 1.0f));
    }
}

// ---- Pulse cannon ----

TEST(PulseCannon, ReleaseByChargeGivesOrbSpeedAndCooldown) {
    struct Case {
        float charge;
        float speed;
        float cooldown;
    };
    // Both rows fit straight lines in the charge: speed 330 + 90 * charge and cool-down 1.15 -
    // 0.25 * charge. For 0.06 that gives 335.4 and 1.135, for a full charge 420 and 0.9. A
    // stronger shot is thus faster and also recovers sooner.
    for (const Case c : {Case{1.0f, 420.0f, 0.9f}, Case{0.06f, 335.4f, 1.135f}}) {
        ExoticFixture f(EXOTIC_PULSE_CANNON);
        f.combat.pulseCharge = c.charge;
        // Stands in for an earlier frame with fire held. The shot leaves on the change from held
        // to not held, so the update below, with firing false, is the release.
        f.combat.pulseTriggerHeld = true;
        ExoticScene s = f.scene();
        // Called directly rather than through frame(), so the cool-down can be compared before any
        // countdown.
        updateExoticWeapon(s, 0.01f, false);
        ASSERT_EQ(f.core.pulseOrbs.size(), 1u) << c.charge;
        const PulseOrb& orb = f.core.pulseOrbs[0];
        EXPECT_NEAR(length(orb.vel), c.speed, 1e-3f);
        EXPECT_NEAR(orb.vel.y, 0.0f, 1e-6f);
        EXPECT_FLOAT_EQ(orb.life, 1.5f);
        EXPECT_FLOAT_EQ(orb.charge, c.charge);
        EXPECT_TRUE(orb.active);
        const Vec2 muzzle = gameplaySpecialMuzzleFromPlayer(f.core.playerPos, f.core.aimDir, 0);
        EXPECT_FLOAT_EQ(orb.pos.x, muzzle.x);
        EXPECT_FLOAT_EQ(orb.pos.y, muzzle.y);
        EXPECT_NEAR(f.combat.exoticCooldown, c.cooldown, 1e-5f);
        EXPECT_FLOAT_EQ(f.combat.pulseCharge, 0.0f);
        EXPECT_FLOAT_EQ(f.core.attackAnim, 0.15f);
        ASSERT_EQ(f.core.lights.size(), 1u);
        EXPECT_FLOAT_EQ(f.core.lights[0].radius, 140.0f + 80.0f * c.charge);
        EXPECT_TRUE(f.core.lights[0].flag);
        ASSERT_EQ(f.sounds.size(), 1u);
        EXPECT_EQ(f.sounds[0].sfx, Sfx::pulseCharge);
        EXPECT_FLOAT_EQ(f.sounds[0].volume, 0.82f);
        EXPECT_FALSE(f.combat.pulseTriggerHeld);
    }
}

TEST(PulseCannon, ChargesOverOnePointFiveFiveSecondsAndFiresOnRelease) {
    ExoticFixture f(EXOTIC_PULSE_CANNON);
    const float dt = 0.01f;
    // 77 steps of 0.01 s are 0.77 s of the 1.55 s needed, a charge of about 0.497.
    for (int i = 0; i < 77; ++i) f.frame(dt, true);
    EXPECT_NEAR(f.combat.pulseCharge, 0.77f / 1.55f, 1e-4f);
    EXPECT_TRUE(f.core.pulseOrbs.empty());  // nothing leaves while fire is held
    // The total is now 1.77 s, past the full charge time, so the charge has to stop at 1 instead
    // of reaching about 1.14.
    for (int i = 0; i < 100; ++i) f.frame(dt, true);
    EXPECT_FLOAT_EQ(f.combat.pulseCharge, 1.0f);  // capped
    f.frame(dt, false);
    ASSERT_EQ(f.core.pulseOrbs.size(), 1u);
    EXPECT_NEAR(length(f.core.pulseOrbs[0].vel), 420.0f, 1e-3f);
}

TEST(PulseCannon, HoldingThroughTheCooldownDoesNotChargeAndAWeakReleaseKeepsTheCharge) {
    ExoticFixture f(EXOTIC_PULSE_CANNON);
    // After the 0.1 s frame 0.4 s of the lock-out is still left, so the whole held frame falls
    // inside it and must add no charge.
    f.combat.exoticCooldown = 0.5f;
    f.frame(0.1f, true);
    EXPECT_FLOAT_EQ(f.combat.pulseCharge, 0.0f);

    ExoticFixture weak(EXOTIC_PULSE_CANNON);
    // Just too weak to fire: 0.05 stays in the gun while 0.06 in the release test launches an orb.
    // The charge is kept, not reset, so the next hold can build on it.
    weak.combat.pulseCharge = 0.05f;
    weak.combat.pulseTriggerHeld = true;
    weak.frame(0.01f, false);
    EXPECT_TRUE(weak.core.pulseOrbs.empty());
    EXPECT_FLOAT_EQ(weak.combat.pulseCharge, 0.05f);
}

// ---- Laser cannon ----

TEST(LaserCannon, FullEnergyLastsAboutTwoPointNineFourSecondsThenOverheats) {
    ExoticFixture f(EXOTIC_LASER_CANNON);
    const float dt = 0.025f;  // a step whose last drain empties the pool
    int firingFrames = 0;
    // Each frame drains 34 * 0.025 = 0.85. After 117 frames 0.55 is left, and frame 118 spends it
    // while still counting as firing, which gives 2.95 s. The flag drops on the frame after that.
    // The limit of 400 only keeps a beam that never stops from hanging the test.
    for (int i = 0; i < 400; ++i) {
        f.frame(dt, true);
        if (!f.combat.exoticFlag) break;
        ++firingFrames;
    }
    const float fired = static_cast<float>(firingFrames) * dt;
    EXPECT_GE(fired, 100.0f / 34.0f);
    EXPECT_LT(fired, 100.0f / 34.0f + dt);
    EXPECT_EQ(f.core.statusText, "LASER OVERHEATED");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 1.0f);
}

TEST(LaserCannon, OverheatLockOutHoldsUntilTheRefillLiftsTheEnergy) {
    ExoticFixture f(EXOTIC_LASER_CANNON);
    // Starting empty with a step of zero isolates the lock-out: nothing can refill or count down,
    // so the full 1.1 s is visible.
    f.combat.laserEnergy = 0.0f;
    ExoticScene s = f.scene();
    updateExoticWeapon(s, 0.0f, true);  // a frame without time: nothing refills
    EXPECT_FLOAT_EQ(f.combat.exoticCooldown, 1.1f);
    EXPECT_FALSE(f.combat.exoticFlag);

    // Once the pool is off empty the lock-out runs down; the beam returns only after it.
    const float dt = 0.01f;
    int lockedFrames = 0;
    // Fire stays held throughout, so the beam must come back by itself, without a new trigger
    // press. The lock-out is 110 steps of 0.01 s, with two steps of tolerance. If the beam never
    // returned, the loop would end at 400 and the check below would fail.
    while (lockedFrames < 400) {
        f.frame(dt, true);
        if (f.combat.exoticFlag) break;
        ++lockedFrames;
    }
    EXPECT_NEAR(static_cast<float>(lockedFrames) * dt, 1.1f, 2.0f * dt);
}

TEST(LaserCannon, RefillFromEmptyToFullTakesFivePointFiveSixSeconds) {
    ExoticFixture f(EXOTIC_LASER_CANNON);
    f.combat.laserEnergy = 0.0f;
    const float dt = 0.01f;
    int frames = 0;
    // The refill is 18 per second, 0.18 a step, so the pool is full on step 556, or 5.56 s. The
    // last step would overshoot, hence the exact check for 100 afterwards.
    while (f.combat.laserEnergy < 100.0f && frames < 2000) {
        f.frame(dt, false);
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * dt, 100.0f / 18.0f, dt);
    EXPECT_FLOAT_EQ(f.combat.laserEnergy, 100.0f);
}

TEST(LaserCannon, BeamStopsAtTheWallAndEveryEnemyOnTheLineIsHit) {
    ExoticFixture f(EXOTIC_LASER_CANNON);
    // The last argument picks the weapon's muzzle: 0 for the pulse cannon, 1 for the laser, 2 for
    // the flamethrower, matching the arena exotic numbers used further down.
    const Vec2 muzzle = gameplaySpecialMuzzleFromPlayer(f.core.playerPos, f.core.aimDir, 1);
    // Feet below the beam so it crosses the torsos.
    test::addEnemy(f.core.enemies, EnemyType::Infested, muzzle + Vec2{60.0f, 26.0f}, 100);
    // Stands directly behind the first target, so a hit here shows that the beam passes through
    // enemies instead of stopping at the first.
    test::addEnemy(f.core.enemies, EnemyType::Infested, muzzle + Vec2{140.0f, 26.0f}, 100);
    test::addEnemy(f.core.enemies, EnemyType::Infested, muzzle + Vec2{140.0f, 200.0f}, 100);  // off the line
    f.frame(0.01f, true);
    EXPECT_TRUE(f.combat.exoticFlag);
    EXPECT_NEAR(f.combat.laserBeamEnd.x, muzzle.x + 430.0f, 1e-3f);  // open floor: full range
    ASSERT_EQ(f.hits.size(), 2u);
    for (const Hit& h : f.hits) {
        EXPECT_EQ(h.damage, 7);
        // The source number tells the weapons apart: laser hits carry 5, flamethrower hits 4.
        EXPECT_EQ(h.source, 5);
        EXPECT_FLOAT_EQ(f.core.enemies[h.enemy].burnTimer, 0.45f);
    }
    // frame() does not count this timer down, so it reads the full tick. The next 0.01 s frame is
    // well inside 0.075 s and must deal no damage.
    EXPECT_FLOAT_EQ(f.combat.laserTickTimer, 0.075f);
    EXPECT_TRUE(f.played(Sfx::laserLoop));
    EXPECT_EQ(f.core.fx.size(), 2u);
    // One step of drain: 34 per second for 0.01 s.
    EXPECT_FLOAT_EQ(f.combat.laserEnergy, 100.0f - 0.34f);

    // The next frame is inside the tick: no damage, the beam still drains.
    f.hits.clear();
    f.frame(0.01f, true);
    EXPECT_TRUE(f.hits.empty());

    // A wall 3 tiles ahead ends the beam there.
    ExoticFixture walled(EXOTIC_LASER_CANNON);
    // Objects are stored by tile, 32 units a side, so the muzzle position is divided down to a
    // column first. With a muzzle in column 13 the wall would be in column 16, whose left edge is
    // x = 512.
    const int wallColumn = static_cast<int>(muzzle.x) / 32 + 3;
    walled.core.world.objects[World::index(wallColumn, static_cast<int>(muzzle.y) / 32)] = OBJECT_WALL;
    walled.frame(0.01f, true);
    // The wall walk samples the path, so the end lies just inside the wall's first column.
    EXPECT_GE(walled.combat.laserBeamEnd.x, static_cast<float>(wallColumn * 32));
    EXPECT_LT(walled.combat.laserBeamEnd.x, static_cast<float>(wallColumn * 32) + 8.0f);
}

TEST(LaserCannon, BreakableUnderTheBeamEndTakesOneHit) {
    struct Case {
        ObjectKind kind;
        const char* mission;
        bool breaks;
    };
    // Kind 73 is listed under two missions because it breaks in lunar_outpost but not in
    // warehouse_13. The test therefore has to set the mission id as well as the object.
    for (const Case c : {Case{20, "warehouse_13", true}, Case{21, "warehouse_13", true}, Case{70, "warehouse_13", true},
                         Case{73, "lunar_outpost", true}, Case{73, "warehouse_13", false}}) {
        ExoticFixture f(EXOTIC_LASER_CANNON);
        f.mission.missionId = c.mission;
        const Vec2 muzzle = gameplaySpecialMuzzleFromPlayer(f.core.playerPos, f.core.aimDir, 1);
        // The tile under the full-range end: the beam ends in it whether or not the object stops it.
        const int column = static_cast<int>(muzzle.x + 430.0f) / 32;
        const int row = static_cast<int>(muzzle.y) / 32;
        f.core.world.objects[World::index(column, row)] = c.kind;
        f.frame(0.01f, true);
        if (c.breaks) {
            ASSERT_EQ(f.breakables.size(), 1u) << int(c.kind) << c.mission;
            EXPECT_EQ(f.breakables[0][0], column);
            EXPECT_EQ(f.breakables[0][1], row);
            // Breakables take 1 per tick, not the 7 dealt to enemies.
            EXPECT_EQ(f.breakables[0][2], 1);
        } else {
            EXPECT_TRUE(f.breakables.empty()) << int(c.kind) << c.mission;
        }
    }
}

// ---- Flamethrower ----

TEST(Flamethrower, FireZonesFromTheThirdPuffWhenTheClockPhaseAllows) {
    struct Case {
        float clock;
        bool blockThirdPuff;
        // Empty when no zone may appear. Otherwise the puff number also gives the place, since
        // puffs sit 17 units apart from the muzzle.
        std::optional<int> zonePuff;  // the puff whose point gets the one zone
        std::size_t puffs;
    };
    // trunc(clock * 10 + i) must be a multiple of 4.
    for (const Case c : {Case{0.1f, false, 3, 5}, Case{0.0f, false, 4, 5}, Case{0.2f, false, std::nullopt, 5},
                         Case{0.3f, false, 5, 5}, Case{0.1f, true, std::nullopt, 2},
                         Case{0.0f, true, std::nullopt, 2}}) {
        ExoticFixture f(EXOTIC_FLAMETHROWER);
        f.clock = c.clock;
        const Vec2 muzzle = gameplaySpecialMuzzleFromPlayer(f.core.playerPos, f.core.aimDir, 2);
        if (c.blockThirdPuff) {
            // Three steps of 17 units. A wall in that tile ends the stream there, so only two
            // puffs remain and none is late enough to start a zone.
            const Vec2 third = muzzle + f.core.aimDir * 51.0f;
            f.core.world.objects[World::index(static_cast<int>(third.x) / 32, static_cast<int>(third.y) / 32)] = OBJECT_WALL;
        }
        f.frame(0.01f, true);
        EXPECT_EQ(f.core.fx.size(), c.puffs) << c.clock;
        if (c.zonePuff) {
            ASSERT_EQ(f.core.fireZones.size(), 1u) << c.clock;
            const FireZone& z = f.core.fireZones[0];
            EXPECT_NEAR(z.pos.x, muzzle.x + 17.0f * static_cast<float>(*c.zonePuff), 1e-3f);
            EXPECT_FLOAT_EQ(z.radius, 22.0f);
            EXPECT_FLOAT_EQ(z.life, 3.2f);
            EXPECT_FLOAT_EQ(z.tickTimer, 0.02f);
        } else {
            EXPECT_TRUE(f.core.fireZones.empty()) << c.clock << c.blockThirdPuff;
        }
    }
}

TEST(Flamethrower, BurnsEnemiesInTheConeOnly) {
    ExoticFixture f(EXOTIC_FLAMETHROWER);
    const Vec2 muzzle = gameplaySpecialMuzzleFromPlayer(f.core.playerPos, f.core.aimDir, 2);
    // The first enemy is the only one that passes both the angle and the reach test. Each of the
    // others fails in one clear way, so a wrong hit shows which limit broke.
    test::addEnemy(f.core.enemies, EnemyType::Infested, muzzle + Vec2{60.0f, 0.0f}, 100);    // in the cone
    test::addEnemy(f.core.enemies, EnemyType::Infested, muzzle + Vec2{60.0f, 60.0f}, 100);   // 45 degrees off
    test::addEnemy(f.core.enemies, EnemyType::Infested, muzzle + Vec2{130.0f, 0.0f}, 100);   // out of reach
    test::addEnemy(f.core.enemies, EnemyType::Infested, muzzle + Vec2{-60.0f, 0.0f}, 100);   // behind
    // A phase that lays no fire zone, so the recorded hit and burn come from the cone itself.
    f.clock = 0.2f;
    f.frame(0.01f, true);
    ASSERT_EQ(f.hits.size(), 1u);
    EXPECT_EQ(f.hits[0].enemy, 0u);
    EXPECT_EQ(f.hits[0].damage, 5);
    EXPECT_EQ(f.hits[0].source, 4);
    // The hit point is raised 12 units from the enemy's position; y grows downwards.
    EXPECT_NEAR(f.hits[0].point.y, f.core.enemies[0].pos.y - 12.0f, 1e-4f);
    EXPECT_FLOAT_EQ(f.core.enemies[0].burnTimer, 3.2f);
    EXPECT_FLOAT_EQ(f.core.enemies[1].burnTimer, 0.0f);
    EXPECT_FLOAT_EQ(f.combat.flamerTickTimer, 0.12f);
    EXPECT_TRUE(f.played(Sfx::flamerLoop));
}

TEST(Flamethrower, FuelBurnsOutThenRefillsAfterTheDelay) {
    ExoticFixture f(EXOTIC_FLAMETHROWER);
    f.clock = 0.2f;
    const float burnDt = 0.025f;  // a step whose last burn empties the tank
    int frames = 0;
    // A step burns 22 * 0.025 = 0.55. After 181 steps 0.45 is left, and step 182 takes it to
    // exactly zero at 4.55 s.
    while (f.combat.flamerFuel > 0.0f && frames < 2000) {
        f.frame(burnDt, true);
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * burnDt, 100.0f / 22.0f, 2.0f * burnDt);
    EXPECT_EQ(f.core.statusText, "FLAMER EMPTY // AUTO RECHARGE");
    // The lock-out is set to 0.35 on the emptying frame and has already been counted down once by
    // frame().
    EXPECT_NEAR(f.combat.exoticCooldown, 0.35f - burnDt, 1e-5f);

    // Fire still held: no burn, no refill.
    f.frame(burnDt, true);
    EXPECT_FLOAT_EQ(f.combat.flamerFuel, 0.0f);

    // Released: the fuel waits out the 1.35 s delay from the last burning frame, then refills at
    // 7 per second.
    const float dt = 0.01f;
    int waited = 0;
    // Comparing with exactly zero works because the tank stays at zero until the first refill
    // step.
    while (f.combat.flamerFuel == 0.0f && waited < 400) {
        f.frame(dt, false);
        ++waited;
    }
    // The 1.35 s started on the last burning frame. That frame and the held one after it used up
    // two burn steps, 0.05 s, which leaves about 130 short steps. The final step is subtracted
    // because it already refills.
    EXPECT_NEAR(2.0f * burnDt + static_cast<float>(waited - 1) * dt, 1.35f, 2.0f * dt);
    EXPECT_EQ(f.core.statusText, "FLAMER RECHARGING");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 0.8f);
    // A single step of refill, 7 * 0.01.
    EXPECT_NEAR(f.combat.flamerFuel, 0.07f, 1e-5f);
}

TEST(Flamethrower, TooLittleFuelNeitherBurnsNorRefillsWhileHeld) {
    ExoticFixture f(EXOTIC_FLAMETHROWER);
    // Too little to ignite, although the burn-out test above does spend a last 0.45, so the
    // cut-off lies between the two.
    f.combat.flamerFuel = 0.15f;
    f.frame(0.01f, true);
    EXPECT_FLOAT_EQ(f.combat.flamerFuel, 0.15f);
    EXPECT_TRUE(f.core.fx.empty());
    f.frame(0.01f, false);
    // Nothing was burnt, so no recharge delay was started and the first released frame refills at
    // once: 0.15 + 0.07.
    EXPECT_NEAR(f.combat.flamerFuel, 0.22f, 1e-5f);
}

TEST(FlamerFuelCell, RefillsFromTheRunPackOrRefuses) {
    ExoticFixture f(EXOTIC_FLAMETHROWER);
    f.combat.flamerFuel = 30.0f;
    // A delay still running, to show that a fuel cell cancels it.
    f.combat.flamerRechargeDelay = 1.0f;
    f.core.runPack.push_back(ItemStack{ItemType::flamerFuelCell, Rarity::common, 1});
    ExoticScene s = f.scene();
    reloadFlamer(s);
    // A cell is worth 50 at base recovery, so 30 becomes 80.
    EXPECT_FLOAT_EQ(f.combat.flamerFuel, 80.0f);
    EXPECT_FLOAT_EQ(f.combat.flamerRechargeDelay, 0.0f);
    EXPECT_FLOAT_EQ(f.core.reloadTimer, 0.55f);
    EXPECT_EQ(f.core.statusText, "FLAMER FUEL +50");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 1.1f);
    ASSERT_EQ(f.sounds.size(), 1u);
    EXPECT_EQ(f.sounds[0].sfx, Sfx::reload);
    EXPECT_FLOAT_EQ(f.sounds[0].volume, 0.72f);
    EXPECT_FLOAT_EQ(f.sounds[0].pitch, 0.86f);
    EXPECT_EQ(countItem(f.core.runPack, ItemType::flamerFuelCell), 0);
    EXPECT_EQ(f.consumed, std::vector<ItemType>{ItemType::flamerFuelCell});  // the run pack's common road

    // Capped at full.
    f.combat.flamerFuel = 70.0f;
    // The same scene is used again: it sees edits made directly to the fixture. Here 70 + 50 would
    // be 120 and is cut to 100.
    f.core.runPack.push_back(ItemStack{ItemType::flamerFuelCell, Rarity::common, 1});
    reloadFlamer(s);
    EXPECT_FLOAT_EQ(f.combat.flamerFuel, 100.0f);

    // No cell: refused, no fuel, no sound.
    f.combat.flamerFuel = 10.0f;
    f.sounds.clear();
    // Both cells are spent by now, so this call takes the refusal path. It still sets a reload
    // time, but a shorter one of 0.4 s.
    reloadFlamer(s);
    EXPECT_FLOAT_EQ(f.combat.flamerFuel, 10.0f);
    EXPECT_EQ(f.core.statusText, "NO FLAMER FUEL");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 1.2f);
    EXPECT_FLOAT_EQ(f.core.reloadTimer, 0.4f);
    EXPECT_TRUE(f.sounds.empty());
}

TEST(FlamerFuelCell, ACellTheRoadRefusesGivesNoFuelAndKeepsItsOwnLine) {
    ExoticFixture f(EXOTIC_FLAMETHROWER);
    f.combat.flamerFuel = 10.0f;
    f.core.runPack.push_back(ItemStack{ItemType::flamerFuelCell, Rarity::common, 1});
    f.serviceAccepts = false;
    // Plays the part of a message left by the refused request. reloadFlamer must leave it standing
    // and not replace it with its own "NO FLAMER FUEL", because the pack does hold a cell.
    f.core.statusText = "SERVER INVENTORY ERROR // out_of_sync";
    ExoticScene s = f.scene();
    reloadFlamer(s);
    EXPECT_FLOAT_EQ(f.combat.flamerFuel, 10.0f);
    EXPECT_EQ(countItem(f.core.runPack, ItemType::flamerFuelCell), 1);
    EXPECT_EQ(f.core.statusText, "SERVER INVENTORY ERROR // out_of_sync");
    EXPECT_FLOAT_EQ(f.core.reloadTimer, 0.4f);
    EXPECT_TRUE(f.sounds.empty());
}

TEST(FlamerFuelCell, RecoveryScalesTheFuelAndShortensTheReloadOnlyAboveOne) {
    int checked = 0;
    for (std::uint64_t seed = 1; seed < 3000 && checked < 40; ++seed) {
        const VariantStats v = variantStats(ItemType::flamethrower, Rarity::prototype, seed);
        // Rolls without a reload stat would only repeat the base case. The search stops once 40
        // useful seeds have been checked.
        if (v.reloadPct == 0) continue;
        ExoticFixture f(EXOTIC_FLAMETHROWER);
        f.core.profile.exoticRarity = Rarity::prototype;
        f.core.profile.exoticSeed = seed;
        f.combat.flamerFuel = 0.0f;
        f.core.runPack.push_back(ItemStack{ItemType::flamerFuelCell, Rarity::common, 1});
        ExoticScene s = f.scene();
        reloadFlamer(s);
        // A 20 percent roll gives 60 fuel and a reload of 0.55 / 1.2, about 0.458 s. The time
        // divisor is held between 1 and 1.75, so a reload never takes longer than 0.55 s nor less
        // than about 0.3143 s, while the fuel uses the unclamped factor up to a full tank.
        const float recovery = 1.0f + static_cast<float>(v.reloadPct) / 100.0f;
        EXPECT_NEAR(f.combat.flamerFuel, std::min(100.0f, 50.0f * recovery), 1e-4f) << seed;
        EXPECT_NEAR(f.core.reloadTimer, 0.55f / std::clamp(recovery, 1.0f, 1.75f), 1e-5f) << seed;
        EXPECT_GE(f.core.reloadTimer, 0.3142f);
        EXPECT_LE(f.core.reloadTimer, 0.55f);
        EXPECT_EQ(f.core.statusText, "FLAMER FUEL +50");  // fixed whatever the recovery
        ++checked;
    }
    // Fails the test if no seed rolled a reload stat, since the loop would then have checked
    // nothing.
    EXPECT_GT(checked, 0);
}

// ---- Arena exotic ----

TEST(PvpExotic, PulsePickupWithSixtyChargeFiresThreeShotsThenDepletes) {
    // The profile has no exotic here. The arena weapon and its charge live in the pvp state alone.
    ExoticFixture f(-1);
    f.pvp.pvpExotic = 0;
    f.pvp.pvpExoticAmmo = 60.0f;
    f.combat.exoticSelected = true;
    ExoticScene s = f.scene();
    // A pulse shot costs 25. The third one fires with only 10 left and brings the charge to 0, not
    // to -15, so 60 buys three shots.
    const std::array<float, 3> left{35.0f, 10.0f, 0.0f};
    for (std::size_t shot = 0; shot < left.size(); ++shot) {
        // The shots follow one another with no time passing, although each sets a 0.48 s fire
        // cool-down. firePvpExotic does not hold back for that timer itself.
        firePvpExotic(s);
        EXPECT_FLOAT_EQ(f.pvp.pvpExoticAmmo, left[shot]) << shot;
    }
    ASSERT_EQ(f.core.bullets.size(), 3u);
    const Bullet& b = f.core.bullets[0];
    EXPECT_EQ(b.damage, 58);
    EXPECT_NEAR(length(b.vel), 338.4f, 1e-3f);
    EXPECT_FLOAT_EQ(b.life, 1.25f);
    EXPECT_EQ(b.weaponSlot, 1);
    EXPECT_EQ(b.dir8, direction8(Vec2{1.0f, 0.0f}));
    EXPECT_TRUE(b.active);
    EXPECT_EQ(f.online.realtimeShotSeq, 3);
    EXPECT_FLOAT_EQ(f.core.fireCooldown, 0.48f);
    EXPECT_FLOAT_EQ(f.core.attackAnim, 0.13f);
    // Running dry drops the weapon and also deselects the exotic slot, so the player is not left
    // holding something that cannot fire.
    EXPECT_EQ(f.pvp.pvpExotic, -1);
    EXPECT_FALSE(f.combat.exoticSelected);
    EXPECT_EQ(f.core.statusText, "EXOTIC DEPLETED // FIND A NEW SPAWN");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 1.3f);
    ASSERT_EQ(f.sounds.size(), 3u);
    EXPECT_EQ(f.sounds[0].sfx, Sfx::pulseBlast);
    EXPECT_FLOAT_EQ(f.sounds[0].volume, 0.85f);

    // The exotic is already -1, so the call must add no bullet and must not advance the shot
    // sequence.
    firePvpExotic(s);  // nothing left to fire
    EXPECT_EQ(f.core.bullets.size(), 3u);
    EXPECT_EQ(f.online.realtimeShotSeq, 3);
}

TEST(PvpExotic, RowsOfTheLaserAndFlamer) {
    struct Case {
        int exotic;
        int damage;
        float speed;
        float cost;
        float cooldown;
        Sfx sound;
    };
    // Starting from 100, one shot leaves 91 for the laser and 93 for the flamer. Charge remains,
    // so the weapon must stay equipped.
    for (const Case c : {Case{1, 34, 470.0f, 9.0f, 0.14f, Sfx::laserLoop}, Case{2, 26, 470.0f, 7.0f, 0.11f, Sfx::flamerLoop}}) {
        ExoticFixture f(-1);
        f.pvp.pvpExotic = c.exotic;
        f.pvp.pvpExoticAmmo = 100.0f;
        ExoticScene s = f.scene();
        firePvpExotic(s);
        ASSERT_EQ(f.core.bullets.size(), 1u);
        EXPECT_EQ(f.core.bullets[0].damage, c.damage);
        EXPECT_NEAR(length(f.core.bullets[0].vel), c.speed, 1e-3f);
        EXPECT_FLOAT_EQ(f.pvp.pvpExoticAmmo, 100.0f - c.cost);
        EXPECT_FLOAT_EQ(f.core.fireCooldown, c.cooldown);
        EXPECT_EQ(f.sounds.at(0).sfx, c.sound);
        EXPECT_EQ(f.pvp.pvpExotic, c.exotic);
    }
}

TEST(PvpExotic, NothingWithoutAnExoticOrCharge) {
    // Either gap is enough to stop the shot: charge without a weapon, or a weapon without charge.
    for (const auto& [exotic, ammo] : {std::pair{-1, 50.0f}, std::pair{1, 0.0f}}) {
        ExoticFixture f(-1);
        f.pvp.pvpExotic = exotic;
        f.pvp.pvpExoticAmmo = ammo;
        ExoticScene s = f.scene();
        firePvpExotic(s);
        EXPECT_TRUE(f.core.bullets.empty());
        EXPECT_EQ(f.online.realtimeShotSeq, 0);
    }
}

}  // namespace
}  // namespace vn
