// Chase behaviour of the crawler, nest, brute and warden: where they steer and how fast, when
// they begin their attacks and with which timings, what they spawn (with the local caps and the
// blocked spots skipped), the warden's phases and the lunar systems: repair, EMP pulse, cover
// breach, tactical link, coil, missiles, drones and the arc surge.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "enemy_attack_fixture.h"
#include "game/rules/enemies/enemy_chase.h"

namespace vn {
namespace {

using Kind = EnemyAttackKind;
constexpr float PI = std::numbers::pi_v<float>;

// One steering request from the chase code: the point to head for and the speed. The time step is
// dropped, so the tests check intent and not the distance covered.
struct RecordedMove {
    Vec2 target;
    float speed;
};

// One request to break cover, kept as tile coordinates, the damage amount and a world position.
// Nothing is removed from the world here.
struct RecordedBreach {
    int tx, ty, amount;
    Vec2 at;
};

// Adds a chase scene to the attack fixture and replaces its movement, push and breach calls with
// recorders. An enemy therefore stays where the test put it, however long the step, unless
// afterMove moves it. The recorders capture this, so the fixture must not be copied or moved: the
// copy's scene would still write into the first object.
struct ChaseFixture : test::EnemyAttackFixture {
    std::vector<RecordedMove> moves;
    std::vector<RecordedBreach> breaches;
    int pushes = 0;
    std::function<void(Enemy&)> afterMove;  // lets a test place the enemy where the step took it
    // The clock starts at 0, so spawn rings that turn with it begin at angle 0 unless a test sets
    // another value.
    ChaseScene chase{attack, 0.0f,
                     [this](Enemy& e, Vec2 target, float speed, float) {
                         moves.push_back(RecordedMove{target, speed});
                         // An empty std::function throws when called, so the hook runs only in
                         // tests that set it.
                         if (afterMove) afterMove(e);
                     },
                     [this](Enemy&) { ++pushes; },
                     [this](int tx, int ty, int amount, Vec2 at) {
                         breaches.push_back(RecordedBreach{tx, ty, amount, at});
                     }};

    // Health and phase are set separately, so a test can pair any health with any stored phase,
    // for example 600 of 1000 while still in phase 1, and then watch the change of phase. All
    // three parts start whole; a test that wants a part gone sets its hp to 0.
    Enemy warden(Vec2 pos, int hp, int maxHp, int phase) {
        Enemy w = enemy(EnemyType::Warden, pos, maxHp);
        w.hp = hp;
        w.bossPhase = phase;
        w.partHp = {Enemy::PartHp{100, 100}, Enemy::PartHp{100, 100}, Enemy::PartHp{160, 160}};
        return w;
    }
    // Crawlers alive at distance r from a point, spread around it.
    void crawlersAround(Vec2 at, int count, float r) {
        for (int i = 0; i < count; ++i) {
            // Spaces the crawlers evenly on a circle, so each one is r from the point and a test
            // can put the whole group just inside or just outside a radius. With a count of 0 the
            // loop body never runs, so the division is never reached.
            const float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(count);
            core.enemies.push_back(enemy(EnemyType::Crawler, at + Vec2{std::cos(a) * r, std::sin(a) * r}, 18));
        }
    }
};

// Compares each axis on its own with a strict limit, so a difference equal to eps already fails.
bool near(Vec2 a, Vec2 b, float eps = 1e-3f) { return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps; }

// ---- Crawler ----

TEST(CrawlerChaseTest, FiveCrawlersFanOutAroundTheOperative) {
    // Crawler straight west of the operative: n = (1, 0), the fan runs along y.
    const float offsets[] = {-18.0f, -9.0f, 0.0f, 9.0f, 18.0f, -18.0f, -9.0f, 0.0f};
    // Indices 5 to 7 show the fan repeating every five crawlers: index 5 gets the offset of index
    // 0, -18. The offsets are 9 apart and centred on slot 2.
    for (unsigned long index = 0; index < 8; ++index) {
        ChaseFixture f;
        Enemy c = f.enemy(EnemyType::Crawler, Vec2{200.0f, 300.0f});
        updateCrawlerChaseAi(f.chase, c, index, 0.016f);
        ASSERT_EQ(f.moves.size(), 1u);
        // The target lies 22 short of the operative, who stands at x 300: 300 - 22 = 278. The fan
        // offset is added across the line of approach, here on y.
        EXPECT_TRUE(near(f.moves[0].target, Vec2{278.0f, 300.0f + offsets[index]})) << index;
        EXPECT_FLOAT_EQ(f.moves[0].speed, 148.0f);
        EXPECT_EQ(f.pushes, 1);
    }
}

TEST(CrawlerChaseTest, HasteRaisesTheSwarmSpeed) {
    ChaseFixture f;
    Enemy c = f.enemy(EnemyType::Crawler, Vec2{200.0f, 300.0f});
    c.hasteTimer = 0.5f;
    updateCrawlerChaseAi(f.chase, c, 0, 0.016f);
    // Haste multiplies the base speed by 1.28: 148 x 1.28 = 189.44.
    EXPECT_FLOAT_EQ(f.moves.at(0).speed, 189.44f);
}

// The distance that decides the bite has to be read again after the movement call. With the
// distance from before the step, the first case (40, then 20) would miss its bite and the third
// (20, then 30) would bite at empty air.
TEST(CrawlerChaseTest, BiteIsMeasuredAfterTheMove) {
    struct Case {
        bool lunar;
        float startDistance, distanceAfterMove;
        bool bites;
        float duration, impact, cooldown;
    };
    // Reach ends below 27. The impact falls at half the duration, and the cooldown outlasts the
    // whole attack: 0.68 against 0.48, and 0.62 against 0.44 on the moon.
    const Case cases[] = {
        {false, 40.0f, 20.0f, true, 0.48f, 0.24f, 0.68f},
        {true, 40.0f, 20.0f, true, 0.44f, 0.22f, 0.62f},
        {false, 20.0f, 30.0f, false, 0, 0, 0},  // it was close, the step took it out of reach
        {false, 40.0f, 27.0f, false, 0, 0, 0},  // 27 itself is out of reach
    };
    for (const Case& k : cases) {
        ChaseFixture f;
        if (k.lunar) f.lunar();
        // Stands in for the real movement: the enemy is put at the wanted distance during the move
        // call, before the chase code goes on to its bite check.
        f.afterMove = [&](Enemy& e) { e.pos = f.core.playerPos - Vec2{k.distanceAfterMove, 0.0f}; };
        Enemy c = f.enemy(EnemyType::Crawler, f.core.playerPos - Vec2{k.startDistance, 0.0f});
        updateCrawlerChaseAi(f.chase, c, 2, 0.016f);
        if (k.bites) {
            EXPECT_EQ(c.attackKind, static_cast<int>(Kind::CrawlerAttack));
            EXPECT_FLOAT_EQ(c.attackDuration, k.duration);
            EXPECT_FLOAT_EQ(c.attackImpactAt, k.impact);
            EXPECT_FLOAT_EQ(c.meleeCooldown, k.cooldown);
        } else {
            EXPECT_EQ(c.attackKind, 0);
            EXPECT_EQ(c.meleeCooldown, 0.0f);
        }
    }
}

// At distance 10 the bite is in reach and off cooldown, so only the stagger can refuse it. The
// cooldown may be set only once the attack has begun; otherwise a staggered crawler would pay for
// a bite it never made and stay harmless after recovering.
TEST(CrawlerChaseTest, RefusedBiteSetsNoCooldown) {
    ChaseFixture f;
    Enemy c = f.enemy(EnemyType::Crawler, f.core.playerPos - Vec2{10.0f, 0.0f});
    c.staggerTimer = 0.2f;
    updateCrawlerChaseAi(f.chase, c, 0, 0.016f);
    EXPECT_EQ(c.attackKind, 0);
    EXPECT_EQ(c.meleeCooldown, 0.0f);
}

// The amount is 5.5 percent of the patient's maximum, rounded, at least 5, and the result is
// capped at that maximum. The patient stands 40 away, within repair reach.
TEST(CrawlerRepairTest, LunarCrawlerMendsTheNearestHurtEnemy) {
    struct Case {
        int hp, maxHp, expectHp;
    };
    const Case cases[] = {
        {100, 200, 111},  // 0.055 x 200 = 11
        {195, 200, 200},  // capped at the maximum
        {10, 50, 15},     // 2.75 rounds to 3: the floor of 5 holds
        {100, 400, 122},  // 22
    };
    for (const Case& k : cases) {
        ChaseFixture f;
        f.lunar();
        f.core.enemies.push_back(f.enemy(EnemyType::Brute, Vec2{140.0f, 100.0f}, k.maxHp));
        f.core.enemies.back().hp = k.hp;
        f.core.enemies.push_back(f.enemy(EnemyType::Crawler, Vec2{100.0f, 100.0f}, 18));
        // The reference is taken after the last push_back, because a growing vector may move its
        // elements and leave earlier references dangling. The crawler must also be in the list
        // itself, next to its patient.
        Enemy& c = f.core.enemies.back();
        updateCrawlerChaseAi(f.chase, c, 0, 0.016f);
        EXPECT_EQ(f.core.enemies[0].hp, k.expectHp) << k.hp << "/" << k.maxHp;
        // The repair uses rangedCooldown as its timer, so a crawler mends at most one enemy per
        // 1.1 seconds.
        EXPECT_FLOAT_EQ(f.core.enemies[1].rangedCooldown, 1.1f);
        EXPECT_EQ(f.core.fx.size(), 4u);
        ASSERT_FALSE(f.core.lights.empty());
        EXPECT_FLOAT_EQ(f.core.lights.back().radius, 54.0f);
    }
}

// Each setup changes one condition of a repair that would otherwise happen. The last two show that
// the nearest hurt enemy is picked first and its type judged afterwards: a hurt warden or crawler
// at 30 ends the search, and the spitter at 60 is not taken instead.
TEST(CrawlerRepairTest, WhoIsNotMended) {
    enum Setup { Facility, CoolingDown, OutOfReach, WardenNearest, CrawlerNearest };
    for (Setup setup : {Facility, CoolingDown, OutOfReach, WardenNearest, CrawlerNearest}) {
        ChaseFixture f;
        if (setup != Facility) f.lunar();
        const Vec2 at{100.0f, 100.0f};
        // A hurt spitter 60 away, unless it is out of reach.
        const float reach = setup == OutOfReach ? 75.0f : 60.0f;
        f.core.enemies.push_back(f.enemy(EnemyType::Spitter, at + Vec2{reach, 0.0f}, 100));
        f.core.enemies.back().hp = 50;
        if (setup == WardenNearest || setup == CrawlerNearest) {
            const EnemyType t = setup == WardenNearest ? EnemyType::Warden : EnemyType::Crawler;
            // Both neighbours are hurt, 400 of 1000, so they do qualify as the nearest patient and
            // are turned down only for their type.
            f.core.enemies.push_back(f.enemy(t, at + Vec2{0.0f, 30.0f}, 1000));
            f.core.enemies.back().hp = 400;
        }
        f.core.enemies.push_back(f.enemy(EnemyType::Crawler, at, 18));
        Enemy& c = f.core.enemies.back();
        if (setup == CoolingDown) c.rangedCooldown = 0.3f;
        updateCrawlerChaseAi(f.chase, c, 0, 0.016f);
        EXPECT_EQ(f.core.enemies[0].hp, 50) << setup;
        if (setup == WardenNearest || setup == CrawlerNearest) {
            EXPECT_EQ(f.core.enemies[1].hp, 400) << setup;
        }
    }
}

// Whole and dead enemies are passed over before the nearest is chosen, unlike the hurt warden of
// the test above, which blocks the repair. Here the whole warden at 10 and the dead infested at 20
// do not keep the runner at 50 from being mended.
TEST(CrawlerRepairTest, UnhurtAndDeadNeighboursAreNotTargets) {
    ChaseFixture f;
    f.lunar();
    const Vec2 at{100.0f, 100.0f};
    f.core.enemies.push_back(f.enemy(EnemyType::Warden, at + Vec2{10.0f, 0.0f}, 1000));  // whole: no target
    f.core.enemies.push_back(f.enemy(EnemyType::Infested, at + Vec2{20.0f, 0.0f}, 100));
    f.core.enemies.back().hp = 30;
    f.core.enemies.back().alive = false;
    f.core.enemies.push_back(f.enemy(EnemyType::Runner, at + Vec2{50.0f, 0.0f}, 200));
    f.core.enemies.back().hp = 40;
    f.core.enemies.push_back(f.enemy(EnemyType::Crawler, at, 18));
    updateCrawlerChaseAi(f.chase, f.core.enemies.back(), 0, 0.016f);
    EXPECT_EQ(f.core.enemies[1].hp, 30);
    // 5.5 percent of 200 is 11, so 40 becomes 51.
    EXPECT_EQ(f.core.enemies[2].hp, 51);
}

// ---- Crawler nest ----

TEST(CrawlerNestTest, OnlyANestIsHeldAndItStandsStill) {
    // The return value tells the caller whether the enemy was a nest and has been dealt with. For
    // any other type it is false and the enemy keeps its velocity, so the usual chase can still
    // run.
    ChaseFixture f;
    std::vector<Enemy> spawned;
    Enemy other = f.enemy(EnemyType::Infested, Vec2{100.0f, 100.0f});
    other.velocity = Vec2{5.0f, 0.0f};
    EXPECT_FALSE(updateCrawlerNestAiRuntime(f.chase, other, 0.1f, spawned));
    EXPECT_FLOAT_EQ(other.velocity.x, 5.0f);

    Enemy nest = f.enemy(EnemyType::CrawlerNest, Vec2{100.0f, 100.0f}, 150);
    nest.velocity = Vec2{5.0f, 3.0f};
    // Long enough that the 0.1 step does not finish it, which keeps the brood out of this test.
    nest.nestTimer = 1.0f;
    nest.animClock = 1.0f;
    EXPECT_TRUE(updateCrawlerNestAiRuntime(f.chase, nest, 0.1f, spawned));
    EXPECT_EQ(nest.velocity.x, 0.0f);
    EXPECT_EQ(nest.velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(nest.nestTimer, 0.9f);
    // The animation clock runs at five times real time: 1.0 + 0.1 x 5 = 1.5.
    EXPECT_FLOAT_EQ(nest.animClock, 1.5f);
    EXPECT_TRUE(spawned.empty());
}

// The cap is checked once for the whole brood and not for each crawler. With nine nearby in the
// facility all three still hatch, which makes twelve; with ten, none do.
TEST(CrawlerNestTest, BroodRespectsTheLocalCap) {
    struct Case {
        bool lunar;
        int nearCrawlers;
        float nearDistance;
        std::size_t expectSpawned;
        int expectHp;
        float expectTimer;
    };
    const Case cases[] = {
        {false, 0, 100.0f, 3, 18, 3.6f},
        {true, 0, 100.0f, 4, 22, 2.75f},
        {false, 9, 200.0f, 3, 18, 3.6f},
        {false, 10, 200.0f, 0, 0, 3.6f},   // ten within 260: none, the timer still restarts
        {true, 12, 250.0f, 0, 0, 2.75f},
        {false, 10, 270.0f, 3, 18, 3.6f},  // farther than 260 they do not count
    };
    for (const Case& k : cases) {
        ChaseFixture f;
        if (k.lunar) f.lunar();
        // Keeps the operative more than 800 away, far outside the range of the lunar nest's EMP
        // pulse, so only the brood acts.
        f.core.playerPos = Vec2{1200.0f, 900.0f};
        f.chase.clock = 0.5f;
        const Vec2 at{500.0f, 500.0f};
        f.crawlersAround(at, k.nearCrawlers, k.nearDistance);
        Enemy nest = f.enemy(EnemyType::CrawlerNest, at, 150);
        // Less than the 0.1 step, so the brood falls due in this very call.
        nest.nestTimer = 0.05f;
        std::vector<Enemy> spawned;
        updateCrawlerNestAiRuntime(f.chase, nest, 0.1f, spawned);
        ASSERT_EQ(spawned.size(), k.expectSpawned) << k.nearCrawlers;
        // The ring is divided by the full brood size of the place, not by the number that actually
        // hatched.
        const int count = k.lunar ? 4 : 3;
        for (std::size_t i = 0; i < spawned.size(); ++i) {
            // The clock turns the ring by 1.7 radians per second, here 0.85, and the crawlers
            // share the circle evenly. The ring is flattened, 34 wide and 26 high.
            const float a = 1.7f * 0.5f + static_cast<float>(i) * 2.0f * PI / static_cast<float>(count);
            EXPECT_TRUE(near(spawned[i].pos, at + Vec2{34.0f * std::cos(a), 26.0f * std::sin(a)}));
            EXPECT_EQ(spawned[i].type, static_cast<int>(EnemyType::Crawler));
            EXPECT_EQ(spawned[i].maxHp, k.expectHp);
        }
        // The timer is set to the full interval, not topped up: the 0.05 by which the step overran
        // is not carried over. It also restarts when the cap held the brood back, so a crowded
        // nest waits a whole interval before it tries again.
        EXPECT_FLOAT_EQ(nest.nestTimer, k.expectTimer);
        // One sound for the whole brood, and none when nothing hatches.
        EXPECT_EQ(f.sounds.size(), k.expectSpawned > 0 ? 1u : 0u);
        if (k.expectSpawned > 0) {
            EXPECT_EQ(f.sounds[0].sfx, Sfx::nestSpawn);
        }
    }
}

TEST(CrawlerNestTest, DeadCrawlersDoNotCountAndBlockedSpotsAreSkipped) {
    ChaseFixture f;
    f.core.playerPos = Vec2{1200.0f, 900.0f};
    const Vec2 at{500.0f, 500.0f};
    // Twelve within 100 would be over the cap of ten if the dead were counted.
    f.crawlersAround(at, 12, 100.0f);
    for (Enemy& c : f.core.enemies) c.alive = false;
    // With the clock at 0 the first spot is nest + (34, 0): wall its tile.
    f.wall(static_cast<int>((at.x + 34.0f) / 32.0f), static_cast<int>(at.y / 32.0f));
    Enemy nest = f.enemy(EnemyType::CrawlerNest, at, 150);
    std::vector<Enemy> spawned;
    updateCrawlerNestAiRuntime(f.chase, nest, 0.1f, spawned);
    // A blocked spot costs that crawler; no other place is tried for it.
    ASSERT_EQ(spawned.size(), 2u);
    // The survivors keep their own angles. The first one in the list is number 1 of three, at 120
    // degrees, and does not move up into the blocked place at angle 0.
    const float a1 = 2.0f * PI / 3.0f;
    EXPECT_TRUE(near(spawned[0].pos, at + Vec2{34.0f * std::cos(a1), 26.0f * std::sin(a1)}));
}

// The pulse takes up to 14 from the shield, never below 0. What decides the damage is the shield
// before the drain: 5 is enough to absorb the pulse although it empties, while 4.9 is lost and the
// operative is hurt as well.
TEST(CrawlerNestTest, LunarEmpPulseDrainsTheShieldAndHurtsABareOperative) {
    struct Case {
        float shield, expectShield;
        bool hurt;
    };
    const Case cases[] = {{20.0f, 6.0f, false}, {14.0f, 0.0f, false}, {5.0f, 0.0f, false}, {4.9f, 0.0f, true},
                          {0.0f, 0.0f, true}};
    for (const Case& k : cases) {
        ChaseFixture f;
        f.lunar();
        f.combat.shieldEnergy = k.shield;
        f.combat.shieldTimer = 1.0f;
        // 130 is inside the pulse range; the next test shows 140 to be outside.
        Enemy nest = f.enemy(EnemyType::CrawlerNest, f.core.playerPos + Vec2{130.0f, 0.0f}, 150);
        // Holds the brood back, so the pulse is the only thing the nest does in this step.
        nest.nestTimer = 2.0f;
        std::vector<Enemy> spawned;
        updateCrawlerNestAiRuntime(f.chase, nest, 0.016f, spawned);
        EXPECT_FLOAT_EQ(f.combat.shieldEnergy, k.expectShield) << k.shield;
        EXPECT_FLOAT_EQ(f.combat.shieldTimer, 2.8f);
        EXPECT_FLOAT_EQ(nest.rangedCooldown, 4.4f);
        EXPECT_EQ(f.core.statusText, "NANITE HIVE // EMP PULSE");
        EXPECT_FLOAT_EQ(f.core.statusTimer, 0.72f);
        // Drained or hurt, the pulse came from the nest: the hit mark points at it.
        EXPECT_FLOAT_EQ(f.core.enemyHitMark.secondsLeft, HIT_MARK_SECONDS);
        EXPECT_FLOAT_EQ(f.core.enemyHitMark.from.x, nest.pos.x);
        ASSERT_EQ(f.hurts.size(), k.hurt ? 1u : 0u) << k.shield;
        if (k.hurt) {
            EXPECT_EQ(f.hurts[0].amount, 4);
            EXPECT_FLOAT_EQ(f.hurts[0].knockback, 2.0f);
            EXPECT_EQ(f.hurts[0].kind, DamageKind::Shock);
        }
    }
}

TEST(CrawlerNestTest, NoPulseOffTheMoonOutOfRangeOrCoolingDown) {
    enum Setup { Facility, Far, Cooling };
    for (Setup setup : {Facility, Far, Cooling}) {
        ChaseFixture f;
        if (setup != Facility) f.lunar();
        f.combat.shieldEnergy = 30.0f;
        // Only the Far setup leaves the range. The other two stand at 100, so the place or the
        // cooldown alone must stop the pulse.
        Enemy nest = f.enemy(EnemyType::CrawlerNest, f.core.playerPos + Vec2{setup == Far ? 140.0f : 100.0f, 0.0f});
        nest.nestTimer = 2.0f;
        if (setup == Cooling) nest.rangedCooldown = 1.0f;
        std::vector<Enemy> spawned;
        updateCrawlerNestAiRuntime(f.chase, nest, 0.016f, spawned);
        // A pulse would show here as 16, since it drains 14 from a shield of 30.
        EXPECT_FLOAT_EQ(f.combat.shieldEnergy, 30.0f) << setup;
    }
}

// ---- Brute ----

TEST(BruteChaseTest, ChargeWindowAndTimings) {
    struct Case {
        bool lunar;
        float distance;
        bool wall;
        bool charges;
    };
    const Case cases[] = {
        {false, 100.0f, false, true}, {true, 100.0f, false, true}, {false, 58.0f, false, false},
        {false, 185.0f, false, false}, {false, 184.0f, false, true}, {false, 120.0f, true, false},
    };
    for (const Case& k : cases) {
        ChaseFixture f;
        if (k.lunar) f.lunar();
        Enemy b = f.enemy(EnemyType::Brute, f.core.playerPos - Vec2{k.distance, 0.0f}, 225);
        // Walls tile (7, 9), x 224 to 256, which lies between the brute at x 180 and the operative
        // at x 300.
        if (k.wall) f.wall(static_cast<int>((f.core.playerPos.x - 50.0f) / 32.0f), static_cast<int>(300.0f / 32.0f));
        updateBruteChaseAi(f.chase, b, k.distance, 0.016f);
        ASSERT_EQ(f.moves.size(), 1u);
        if (k.charges) {
            EXPECT_FLOAT_EQ(b.dashTimer, k.lunar ? 0.86f : 0.62f);
            EXPECT_FLOAT_EQ(b.rangedCooldown, k.lunar ? 4.25f : 3.7f);
            EXPECT_FLOAT_EQ(b.attackTimer, 0.36f);
            // The movement of the step that begins the charge already uses the charge speed, so
            // the charge has to be decided before the move call. The walking speed is 40.
            EXPECT_FLOAT_EQ(f.moves[0].speed, k.lunar ? 142.0f : 118.0f);
            ASSERT_EQ(f.sounds.size(), 1u);
            EXPECT_EQ(f.sounds[0].sfx, k.lunar ? Sfx::lunarExcavator : Sfx::enemyAttack);
            EXPECT_FLOAT_EQ(f.sounds[0].pitch, k.lunar ? 0.92f : 0.78f);
            if (k.lunar) {
                EXPECT_EQ(f.core.statusText, "EXCAVATOR // DRILL CHARGE");
                EXPECT_FLOAT_EQ(f.core.screenShake, 0.28f);
            }
        } else {
            EXPECT_EQ(b.dashTimer, 0.0f) << k.distance;
            EXPECT_FLOAT_EQ(f.moves[0].speed, 40.0f);
        }
        // Walking or charging, the brute heads for the operative's own position, without the
        // offsets of the crawler fan.
        EXPECT_TRUE(near(f.moves[0].target, f.core.playerPos));
    }
}

TEST(BruteChaseTest, NoChargeWhileCoolingDown) {
    ChaseFixture f;
    Enemy b = f.enemy(EnemyType::Brute, f.core.playerPos - Vec2{100.0f, 0.0f}, 225);
    // More than the 0.016 step, so the cooldown is still running even though 100 lies well inside
    // the charge window.
    b.rangedCooldown = 0.1f;
    updateBruteChaseAi(f.chase, b, 100.0f, 0.016f);
    EXPECT_EQ(b.dashTimer, 0.0f);
    EXPECT_FLOAT_EQ(f.moves.at(0).speed, 40.0f);
}

// The slam reaches at 30 and no longer at 34. Both distances are below the charge window, so the
// two attacks do not compete here, and the recorder leaves the brute in place, so the distance is
// the same after the move.
TEST(BruteChaseTest, SlamTimings) {
    for (bool lunar : {false, true}) {
        ChaseFixture f;
        if (lunar) f.lunar();
        Enemy b = f.enemy(EnemyType::Brute, f.core.playerPos - Vec2{30.0f, 0.0f}, 225);
        b.rangedCooldown = 1.0f;
        updateBruteChaseAi(f.chase, b, 30.0f, 0.016f);
        EXPECT_EQ(b.attackKind, static_cast<int>(Kind::BruteAttack));
        EXPECT_FLOAT_EQ(b.attackDuration, lunar ? 1.02f : 0.94f);
        EXPECT_FLOAT_EQ(b.attackImpactAt, lunar ? 0.61f : 0.56f);
        EXPECT_FLOAT_EQ(b.meleeCooldown, lunar ? 1.72f : 1.52f);
    }
    ChaseFixture f;
    Enemy b = f.enemy(EnemyType::Brute, f.core.playerPos - Vec2{34.0f, 0.0f}, 225);
    b.rangedCooldown = 1.0f;
    updateBruteChaseAi(f.chase, b, 34.0f, 0.016f);
    EXPECT_EQ(b.attackKind, 0);
}

// Breaking cover takes all three: the moon, a running charge and a breakable object in the cell
// ahead. Barrels and both canisters break; a wall does not.
TEST(BruteChaseTest, LunarChargeBreachesCoverAhead) {
    struct Case {
        bool lunar;
        ObjectKind kind;
        bool dashing;
        bool breaches;
    };
    const Case cases[] = {
        {true, OBJECT_BARREL, true, true},         {true, OBJECT_COOLANT_CANISTER, true, true},
        {true, OBJECT_FUEL_CANISTER, true, true},  {true, OBJECT_WALL, true, false},
        {false, OBJECT_BARREL, true, false},       {true, OBJECT_BARREL, false, false},
    };
    for (const Case& k : cases) {
        ChaseFixture f;
        if (k.lunar) f.lunar();
        // The brute 200 west of the operative (no charge from there); the cell 34 ahead is (134, 300).
        const Vec2 at = f.core.playerPos - Vec2{200.0f, 0.0f};
        f.core.world.objects[World::index(4, 9)] = k.kind;
        Enemy b = f.enemy(EnemyType::Brute, at, 225);
        // Sets the charge by hand. From 200 the brute could not start one, so the breach is seen
        // without the start's own message and shake.
        b.dashTimer = k.dashing ? 0.3f : 0.0f;
        b.rangedCooldown = 2.0f;
        updateBruteChaseAi(f.chase, b, 200.0f, 0.016f);
        // The chase code only reports the breach through the callback; the damage to the object is
        // left to whoever supplied it.
        ASSERT_EQ(f.breaches.size(), k.breaches ? 1u : 0u) << static_cast<int>(k.kind);
        if (k.breaches) {
            EXPECT_EQ(f.breaches[0].tx, 4);
            EXPECT_EQ(f.breaches[0].ty, 9);
            EXPECT_EQ(f.breaches[0].amount, 3);
            // The breach shakes harder than the start of a charge, which gives 0.28.
            EXPECT_FLOAT_EQ(f.core.screenShake, 0.45f);
            EXPECT_EQ(f.core.statusText, "EXCAVATOR // COVER BREACH");
            EXPECT_FLOAT_EQ(f.core.statusTimer, 0.48f);
        }
    }
}

// ---- Warden phases ----

TEST(WardenPhaseTest, PhaseByRemainingHealth) {
    struct Case {
        int hp, maxHp, phase;
    };
    const Case cases[] = {{1000, 1000, 1}, {667, 1000, 1}, {666, 1000, 2}, {334, 1000, 2},
                          {333, 1000, 3}, {0, 1000, 3},    {5, 0, 1},      {0, 0, 3}};
    for (const Case& k : cases) EXPECT_EQ(wardenPhaseForHealth(k.hp, k.maxHp), k.phase) << k.hp << "/" << k.maxHp;
}

// The third reinforcement, a stalker, comes only above level 24, which is why 24 and 25 are both
// tried.
TEST(WardenPhaseTest, PhaseTwoBringsItsReinforcementsOnce) {
    for (int level : {1, 24, 25}) {
        ChaseFixture f;
        f.core.profile.level = level;
        const Vec2 at{700.0f, 500.0f};
        // 600 of 1000 belongs to phase 2 while the stored phase is still 1. It is this difference
        // that sets off the entry effects.
        Enemy w = f.warden(at, 600, 1000, 1);
        std::vector<Enemy> spawned;
        updateWardenAiPhase(f.chase, w, spawned);
        EXPECT_EQ(w.bossPhase, 2);
        EXPECT_TRUE(w.reinforced);
        EXPECT_FLOAT_EQ(w.specialTimer, 0.65f);
        EXPECT_FLOAT_EQ(f.core.screenShake, 0.88f);
        EXPECT_EQ(f.core.statusText, "WARDEN PHASE 2 - REINFORCEMENTS");
        EXPECT_FLOAT_EQ(f.core.statusTimer, 2.5f);
        ASSERT_EQ(spawned.size(), level > 24 ? 3u : 2u) << level;
        EXPECT_EQ(spawned[0].type, static_cast<int>(EnemyType::Runner));
        EXPECT_TRUE(near(spawned[0].pos, at + Vec2{-48.0f, 24.0f}));
        EXPECT_EQ(spawned[1].type, static_cast<int>(EnemyType::Infested));
        EXPECT_TRUE(near(spawned[1].pos, at + Vec2{48.0f, 24.0f}));
        // The hit points are pinned at level 1 only; the other levels check types and places.
        if (level == 1) {
            EXPECT_EQ(spawned[0].maxHp, 46);
            EXPECT_EQ(spawned[1].maxHp, 62);
        }
        if (level > 24) {
            EXPECT_EQ(spawned[2].type, static_cast<int>(EnemyType::Stalker));
            EXPECT_TRUE(near(spawned[2].pos, at + Vec2{0.0f, -52.0f}));
        }
        ASSERT_EQ(f.sounds.size(), 1u);
        EXPECT_EQ(f.sounds[0].sfx, Sfx::bossRoar);

        // Staying in phase 2 fires nothing more.
        spawned.clear();
        // Cleared so that a second entry into the phase would show up again as 0.88.
        f.core.screenShake = 0.0f;
        updateWardenAiPhase(f.chase, w, spawned);
        EXPECT_TRUE(spawned.empty());
        EXPECT_EQ(f.core.screenShake, 0.0f);
    }
}

// One heavy hit can carry the warden past phase 2. Only the effects of the phase it lands in are
// played, so reinforced stays false and the phase 2 group never appears.
TEST(WardenPhaseTest, JumpFromOneToThreeSkipsThePhaseTwoReinforcements) {
    ChaseFixture f;
    const Vec2 at{700.0f, 500.0f};
    Enemy w = f.warden(at, 300, 1000, 1);
    std::vector<Enemy> spawned;
    updateWardenAiPhase(f.chase, w, spawned);
    EXPECT_EQ(w.bossPhase, 3);
    EXPECT_FALSE(w.reinforced);
    EXPECT_FLOAT_EQ(f.core.screenShake, 1.15f);
    EXPECT_EQ(f.core.statusText, "WARDEN PHASE 3 - RAGE");
    const int expectHp[] = {68, 58, 58, 68, 58, 58};
    ASSERT_EQ(spawned.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        // Six spots 60 degrees apart on a flattened ring, 86 wide and 62 high. The clock does not
        // turn it, so the first stands straight to the east.
        const float a = static_cast<float>(i) * PI / 3.0f;
        EXPECT_TRUE(near(spawned[i].pos, at + Vec2{86.0f * std::cos(a), 62.0f * std::sin(a)})) << i;
        EXPECT_EQ(spawned[i].maxHp, expectHp[i]) << i;
    }
    EXPECT_EQ(spawned[0].type, static_cast<int>(EnemyType::Stalker));
    EXPECT_EQ(spawned[1].type, static_cast<int>(EnemyType::Runner));
    EXPECT_EQ(spawned[2].type, static_cast<int>(EnemyType::Infested));
    EXPECT_EQ(spawned[3].type, static_cast<int>(EnemyType::Stalker));
    EXPECT_EQ(spawned[4].type, static_cast<int>(EnemyType::Infested));
    EXPECT_EQ(spawned[5].type, static_cast<int>(EnemyType::Runner));

    // The phase never falls back, even when health comes back.
    w.hp = 1000;
    spawned.clear();
    updateWardenAiPhase(f.chase, w, spawned);
    EXPECT_EQ(w.bossPhase, 3);
    EXPECT_TRUE(spawned.empty());
}

// Runs the same warden through both changes in a row. On the moon each phase brings its own group,
// led by a crawler nest with more hit points than the rest.
TEST(WardenPhaseTest, LunarAddsAndMessages) {
    ChaseFixture f;
    f.lunar();
    const Vec2 at{700.0f, 500.0f};
    Enemy w = f.warden(at, 600, 1000, 1);
    std::vector<Enemy> spawned;
    updateWardenAiPhase(f.chase, w, spawned);
    EXPECT_EQ(f.core.statusText, "SENTINEL MK-IV // WEAPON PODS DEPLOYED");
    EXPECT_EQ(f.sounds.at(0).sfx, Sfx::lunarSentinel);
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(spawned[0].type, static_cast<int>(EnemyType::CrawlerNest));
    EXPECT_EQ(spawned[0].maxHp, 180);
    EXPECT_EQ(spawned[1].type, static_cast<int>(EnemyType::Spitter));
    EXPECT_EQ(spawned[1].maxHp, 82);
    EXPECT_EQ(spawned[2].type, static_cast<int>(EnemyType::Stalker));
    EXPECT_EQ(spawned[2].maxHp, 74);

    // 200 of 1000 is below a third, so the warden goes from phase 2 to phase 3.
    w.hp = 200;
    spawned.clear();
    updateWardenAiPhase(f.chase, w, spawned);
    EXPECT_EQ(f.core.statusText, "SENTINEL MK-IV // REACTOR VANES OPEN");
    const EnemyType types[] = {EnemyType::CrawlerNest, EnemyType::Crawler, EnemyType::Runner,
                               EnemyType::Stalker,     EnemyType::Runner,  EnemyType::Crawler};
    const int hps[] = {220, 64, 64, 82, 64, 64};
    ASSERT_EQ(spawned.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(spawned[i].type, static_cast<int>(types[i])) << i;
        EXPECT_EQ(spawned[i].maxHp, hps[i]) << i;
    }
}

// Walls the runner's spot at (652, 524). The infested and the stalker keep their order and places,
// and reinforced is set all the same, so the missing runner is not made up for later.
TEST(WardenPhaseTest, BlockedSpotsAreSkippedWithoutTryingAnother) {
    ChaseFixture f;
    f.core.profile.level = 30;
    const Vec2 at{700.0f, 500.0f};
    const Vec2 left = at + Vec2{-48.0f, 24.0f};
    f.wall(static_cast<int>(left.x / 32.0f), static_cast<int>(left.y / 32.0f));
    Enemy w = f.warden(at, 600, 1000, 1);
    std::vector<Enemy> spawned;
    updateWardenAiPhase(f.chase, w, spawned);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0].type, static_cast<int>(EnemyType::Infested));
    EXPECT_EQ(spawned[1].type, static_cast<int>(EnemyType::Stalker));
    EXPECT_TRUE(w.reinforced);
}

TEST(WardenPhaseTest, TheLunarNestNeedsAWiderFooting) {
    ChaseFixture f;
    f.lunar();
    // The nest spot is (664, 524); the wall tile from x 672 is 8 units off: enough room for the
    // 6-unit footing, not for the nest's 10.
    const Vec2 at{712.0f, 500.0f};
    f.wall(21, 16);
    Enemy w = f.warden(at, 600, 1000, 1);
    std::vector<Enemy> spawned;
    updateWardenAiPhase(f.chase, w, spawned);
    ASSERT_EQ(spawned.size(), 2u);
    // The spitter coming first shows that the nest is the one left out: the footing depends on the
    // type being spawned.
    EXPECT_EQ(spawned[0].type, static_cast<int>(EnemyType::Spitter));
}

TEST(WardenPhaseTest, OtherTypesAreLeftAlone) {
    ChaseFixture f;
    Enemy b = f.enemy(EnemyType::Brute, Vec2{700.0f, 500.0f}, 1000);
    // For a warden 100 of 1000 would be phase 3, so only the type check leaves this one at phase
    // 1.
    b.hp = 100;
    b.bossPhase = 1;
    std::vector<Enemy> spawned;
    updateWardenAiPhase(f.chase, b, spawned);
    EXPECT_EQ(b.bossPhase, 1);
    EXPECT_TRUE(spawned.empty());
}

// ---- Warden chase ----

TEST(WardenChaseTest, CooldownFactorHasItsFloor) {
    EXPECT_FLOAT_EQ(wardenCooldownFactor(1), 0.995f);
    EXPECT_FLOAT_EQ(wardenCooldownFactor(40), 0.8f);
    EXPECT_FLOAT_EQ(wardenCooldownFactor(56), 0.72f);
    EXPECT_FLOAT_EQ(wardenCooldownFactor(80), 0.72f);
}

// Slam and charge share rangedCooldown, so one delays the other. The level factor at 56 is 0.72,
// which gives 2.25 x 0.72 = 1.62 for the phase 2 slam, 1.35 x 0.72 = 0.972 in phase 3, and 2.75 or
// 1.55 x 0.72 for the charge.
TEST(WardenChaseTest, SlamAndChargeCooldownsAtTheLevelFloor) {
    struct Case {
        int phase;
        float distance;
        bool slam;
        float expectCooldown;
    };
    const Case cases[] = {{2, 50.0f, true, 1.62f}, {3, 50.0f, true, 0.972f}, {1, 100.0f, false, 1.98f},
                          {2, 100.0f, false, 1.98f}, {3, 100.0f, false, 1.116f}};
    for (const Case& k : cases) {
        ChaseFixture f;
        f.core.profile.level = 56;
        // Health stays at 500 of 1000 while the phase varies: the chase goes by the stored phase
        // and does not work it out again from health.
        Enemy w = f.warden(f.core.playerPos - Vec2{k.distance, 0.0f}, 500, 1000, k.phase);
        // Keeps the sweep from being chosen in place of the slam or charge.
        w.meleeCooldown = 1.0f;
        std::vector<Enemy> spawned;
        updateWardenChaseAi(f.chase, w, k.distance, 0.016f, spawned);
        EXPECT_NEAR(w.rangedCooldown, k.expectCooldown, 1e-5f) << k.phase << " " << k.distance;
        if (k.slam) {
            EXPECT_EQ(w.attackKind, static_cast<int>(Kind::WardenSlam));
            EXPECT_FLOAT_EQ(w.attackDuration, k.phase == 3 ? 0.88f : 1.05f);
            EXPECT_FLOAT_EQ(w.attackImpactAt, k.phase == 3 ? 0.49f : 0.62f);
        } else {
            EXPECT_FLOAT_EQ(w.dashTimer, 0.72f);
            EXPECT_FLOAT_EQ(f.moves.at(0).speed, k.phase == 3 ? 285.0f : 235.0f);
        }
    }
}

// Each phase has its base speed, raised by 0.25 percent per level up to level 50. So level 50
// gives 78 x 1.125, and level 70 gives the same.
TEST(WardenChaseTest, ChaseSpeedByPhaseAndLevel) {
    struct Case {
        int phase, level;
        float speed;
    };
    const Case cases[] = {{1, 1, 78.0f * 1.0025f}, {2, 1, 104.0f * 1.0025f}, {3, 1, 138.0f * 1.0025f},
                          {1, 50, 78.0f * 1.125f}, {1, 70, 78.0f * 1.125f}};
    for (const Case& k : cases) {
        ChaseFixture f;
        f.core.profile.level = k.level;
        Enemy w = f.warden(f.core.playerPos - Vec2{70.0f, 0.0f}, 500, 1000, k.phase);
        std::vector<Enemy> spawned;
        updateWardenChaseAi(f.chase, w, 70.0f, 0.016f, spawned);  // too far to slam, too near to charge
        EXPECT_EQ(w.dashTimer, 0.0f);
        EXPECT_FLOAT_EQ(f.moves.at(0).speed, k.speed) << k.phase << " " << k.level;
    }
}

// Each phase sweeps faster and more often than the one before. The sweep uses meleeCooldown, so it
// stays available while rangedCooldown holds back the slam.
TEST(WardenChaseTest, PhaseOneNeverSlamsAndSweepsUpClose) {
    struct Case {
        int phase;
        float duration, impact, cooldown;
    };
    const Case cases[] = {{1, 0.84f, 0.45f, 0.82f}, {2, 0.74f, 0.39f, 0.66f}, {3, 0.62f, 0.32f, 0.48f}};
    for (const Case& k : cases) {
        ChaseFixture f;
        Enemy w = f.warden(f.core.playerPos - Vec2{30.0f, 0.0f}, 500, 1000, k.phase);
        w.rangedCooldown = 1.0f;  // no slam
        std::vector<Enemy> spawned;
        updateWardenChaseAi(f.chase, w, 30.0f, 0.016f, spawned);
        EXPECT_EQ(w.attackKind, static_cast<int>(Kind::WardenSweep)) << k.phase;
        EXPECT_FLOAT_EQ(w.attackDuration, k.duration);
        EXPECT_FLOAT_EQ(w.attackImpactAt, k.impact);
        EXPECT_FLOAT_EQ(w.meleeCooldown, k.cooldown);
    }
    ChaseFixture f;
    // Both cooldowns are at rest, and at 50 the later phases would slam. Phase 1 has no slam and
    // 50 is too far for its sweep, so nothing begins and no cooldown is spent.
    Enemy w = f.warden(f.core.playerPos - Vec2{50.0f, 0.0f}, 900, 1000, 1);
    std::vector<Enemy> spawned;
    updateWardenChaseAi(f.chase, w, 50.0f, 0.016f, spawned);
    EXPECT_EQ(w.attackKind, 0);
    EXPECT_EQ(w.rangedCooldown, 0.0f);
}

// The link reaches every other living enemy at any distance tested here: the nest is more than
// 1100 from the warden. Dead enemies and the warden itself are left out.
TEST(WardenChaseTest, TacticalLinkHastesTheOthers) {
    for (int phase : {2, 3}) {
        ChaseFixture f;
        f.lunar();
        f.core.enemies.push_back(f.enemy(EnemyType::Runner, Vec2{100.0f, 100.0f}));
        f.core.enemies.back().rangedCooldown = 2.0f;
        f.core.enemies.push_back(f.enemy(EnemyType::CrawlerNest, Vec2{900.0f, 100.0f}));
        f.core.enemies.back().nestTimer = 3.0f;
        f.core.enemies.back().rangedCooldown = 0.2f;
        f.core.enemies.push_back(f.enemy(EnemyType::Infested, Vec2{100.0f, 900.0f}));
        f.core.enemies.back().alive = false;
        f.core.enemies.push_back(f.warden(f.core.playerPos - Vec2{500.0f, 0.0f}, 500, 1000, phase));
        // Taken after the last push_back, since an earlier reference could be left dangling when
        // the vector grows.
        Enemy& w = f.core.enemies.back();
        // Keeps coil, missiles and drones waiting, so that the status text read below is the one
        // set by the link.
        w.coilTimer = w.missileTimer = w.droneTimer = 5.0f;
        w.hasteTimer = 0.0f;
        std::vector<Enemy> spawned;
        updateWardenChaseAi(f.chase, w, 500.0f, 0.016f, spawned);
        const float haste = phase == 3 ? 7.0f : 5.0f;
        EXPECT_FLOAT_EQ(f.core.enemies[0].hasteTimer, haste);
        // The link shortens a ranged cooldown to at most 0.45 and never lengthens one: 2.0 becomes
        // 0.45, while the nest's 0.2 stays.
        EXPECT_FLOAT_EQ(f.core.enemies[0].rangedCooldown, 0.45f);
        // The nest's 3.0 seconds drop to 0, so its next brood falls due at once.
        EXPECT_FLOAT_EQ(f.core.enemies[1].nestTimer, 0.0f);
        EXPECT_FLOAT_EQ(f.core.enemies[1].rangedCooldown, 0.2f);
        EXPECT_EQ(f.core.enemies[2].hasteTimer, 0.0f);
        EXPECT_EQ(f.core.enemies[3].hasteTimer, 0.0f);
        // Phase 3 repeats the link sooner, after 5 seconds instead of 7.5, and its haste lasts
        // longer, 7 instead of 5.
        EXPECT_FLOAT_EQ(f.mission.sentinelLinkTimer, phase == 3 ? 5.0f : 7.5f);
        EXPECT_EQ(f.core.statusText, phase == 3 ? "SENTINEL // SWARM OVERDRIVE" : "SENTINEL // TACTICAL LINK");
    }
}

// Each setup takes away one condition of the link: the moon, phase 2 or later, or an expired
// timer. Other attacks may still begin here, so the test looks only at the runner's haste.
TEST(WardenChaseTest, NoLinkOffTheMoonInPhaseOneOrWhileItsTimerRuns) {
    enum Setup { Facility, PhaseOne, TimerRunning };
    for (Setup setup : {Facility, PhaseOne, TimerRunning}) {
        ChaseFixture f;
        if (setup != Facility) f.lunar();
        if (setup == TimerRunning) f.mission.sentinelLinkTimer = 1.0f;
        f.core.enemies.push_back(f.enemy(EnemyType::Runner, Vec2{100.0f, 100.0f}));
        f.core.enemies.push_back(f.warden(f.core.playerPos - Vec2{500.0f, 0.0f}, 500, 1000, setup == PhaseOne ? 1 : 2));
        std::vector<Enemy> spawned;
        updateWardenChaseAi(f.chase, f.core.enemies.back(), 500.0f, 0.016f, spawned);
        EXPECT_EQ(f.core.enemies[0].hasteTimer, 0.0f) << setup;
    }
}

// Both weapons are ready, and the coil goes first as long as its part stands. Only the weapon used
// starts its timer: after a coil volley missileTimer is still 0, so the missiles stay ready.
// Threat levels 1 and 2 shorten the wait to 0.78 and 0.58 of the base.
TEST(WardenChaseTest, CoilVolleyFirstThenMissilesWhenTheCoilIsGone) {
    struct Case {
        int threat;
        bool coilStanding;
        Kind expectKind;
        float expectCoil, expectMissile;
    };
    const Case cases[] = {
        {0, true, Kind::WardenCoilVolley, 3.3f, 0.0f},
        {1, true, Kind::WardenCoilVolley, 3.3f * 0.78f, 0.0f},
        {2, true, Kind::WardenCoilVolley, 3.3f * 0.58f, 0.0f},
        {0, false, Kind::WardenMissileFan, 0.0f, 5.6f},
        {2, false, Kind::WardenMissileFan, 0.0f, 5.6f * 0.58f},
    };
    for (const Case& k : cases) {
        ChaseFixture f;
        f.lunar();
        f.mission.activeDifficulty = k.threat;
        // Keeps the tactical link, and with the next timer the drones, from acting in the same
        // step.
        f.mission.sentinelLinkTimer = 5.0f;
        Enemy w = f.warden(f.core.playerPos - Vec2{200.0f, 0.0f}, 500, 1000, 2);
        w.droneTimer = 5.0f;
        // Part 0 carries the coil; without hit points it can no longer fire.
        if (!k.coilStanding) w.partHp[0].hp = 0;
        std::vector<Enemy> spawned;
        updateWardenChaseAi(f.chase, w, 200.0f, 0.016f, spawned);
        EXPECT_EQ(w.attackKind, static_cast<int>(k.expectKind));
        EXPECT_NEAR(w.coilTimer, k.expectCoil, 1e-5f);
        EXPECT_NEAR(w.missileTimer, k.expectMissile, 1e-5f);
        if (k.expectKind == Kind::WardenCoilVolley) {
            EXPECT_FLOAT_EQ(w.attackDuration, 0.92f);
            EXPECT_FLOAT_EQ(w.attackImpactAt, 0.54f);
            EXPECT_EQ(f.core.statusText, "SENTINEL // COIL CHARGING");
        } else {
            EXPECT_FLOAT_EQ(w.attackDuration, 1.05f);
            EXPECT_FLOAT_EQ(w.attackImpactAt, 0.61f);
            EXPECT_EQ(f.core.statusText, "SENTINEL // MISSILE LOCK");
        }
        EXPECT_TRUE(f.moves.empty());  // the begun attack holds it
    }
}

// A wave has 2 drones in phase 2 and 3 in phase 3, plus one per threat level, and a threat of 5
// counts as 2. The interval is 9.5 or 6.5 seconds times the threat factor, so threat 1 in phase 2
// gives 9.5 x 0.78 = 7.41.
TEST(WardenChaseTest, DefenceDronesFollowTheThreatLevel) {
    struct Case {
        int threat, phase, crawlersNear;
        std::size_t expectDrones;
        int expectHp;
        float expectInterval;
    };
    // The cap on nearby crawlers grows with threat and phase: at threat 0 in phase 2 two are
    // allowed and three are not, while at threat 2 in phase 3 nine are allowed and ten are not. It
    // is checked before the wave, which then comes complete and may go past it.
    const Case cases[] = {
        {0, 2, 0, 2, 24, 9.5f},  {1, 2, 0, 3, 24, 7.41f}, {2, 2, 0, 4, 24, 5.51f}, {0, 3, 0, 3, 30, 6.5f},
        {1, 3, 0, 4, 30, 5.07f}, {2, 3, 0, 5, 30, 3.77f}, {0, 2, 2, 2, 24, 9.5f},  {0, 2, 3, 0, 0, 9.5f},
        {2, 2, 7, 0, 0, 5.51f},  {2, 3, 9, 5, 30, 3.77f}, {2, 3, 10, 0, 0, 3.77f}, {5, 2, 6, 4, 24, 5.51f},
    };
    for (const Case& k : cases) {
        ChaseFixture f;
        f.lunar();
        f.mission.activeDifficulty = k.threat;
        f.mission.sentinelLinkTimer = 5.0f;
        const Vec2 at = f.core.playerPos + Vec2{400.0f, 0.0f};
        f.crawlersAround(at, k.crawlersNear, 200.0f);
        Enemy w = f.warden(at, 500, 1000, k.phase);
        w.coilTimer = w.missileTimer = 5.0f;
        // Together with the coil and missile timers this leaves the drones as the only thing the
        // warden can start.
        w.rangedCooldown = 5.0f;
        std::vector<Enemy> spawned;
        updateWardenChaseAi(f.chase, w, 400.0f, 0.016f, spawned);
        ASSERT_EQ(spawned.size(), k.expectDrones) << k.threat << " " << k.phase << " " << k.crawlersNear;
        for (std::size_t i = 0; i < spawned.size(); ++i) {
            EXPECT_EQ(spawned[i].type, static_cast<int>(EnemyType::Crawler));
            // Offline threat levels also scale hit points; the base shows at level 0.
            if (k.threat == 0) {
                EXPECT_EQ(spawned[i].maxHp, k.expectHp);
            }
            // The angle advances by half a turn, so the drones alternate between two spots, 64
            // east and 64 west of the warden. Numbers 0, 2 and 4 share the first. The wider
            // tolerance leaves room for rounding in the sine and cosine.
            const float a = static_cast<float>(i) * PI;
            EXPECT_TRUE(near(spawned[i].pos, at + Vec2{64.0f * std::cos(a), 42.0f * std::sin(a)}, 1e-2f));
        }
        if (k.expectDrones > 0) {
            EXPECT_EQ(f.core.statusText, "SENTINEL // DEFENSE DRONES DEPLOYED");
        }
        // The interval restarts even when the cap kept the drones back, so a full field delays the
        // next attempt by a whole interval.
        EXPECT_FLOAT_EQ(w.droneTimer, k.expectInterval);
    }
}

// With the other lunar systems waiting, the surge is chosen at 150. It ends the warden's step at
// once: no move is requested and no charge begins, so the operative sees it stand still while it
// charges up.
TEST(WardenChaseTest, ArcSurgeSkipsTheFrameMovement) {
    for (int phase : {2, 3}) {
        ChaseFixture f;
        f.lunar();
        f.mission.sentinelLinkTimer = 5.0f;
        Enemy w = f.warden(f.core.playerPos - Vec2{150.0f, 0.0f}, 500, 1000, phase);
        w.coilTimer = w.missileTimer = w.droneTimer = 5.0f;
        std::vector<Enemy> spawned;
        updateWardenChaseAi(f.chase, w, 150.0f, 0.016f, spawned);
        EXPECT_EQ(w.attackKind, static_cast<int>(Kind::WardenArcSurge));
        EXPECT_FLOAT_EQ(w.attackDuration, phase == 3 ? 0.9f : 1.04f);
        EXPECT_FLOAT_EQ(w.attackImpactAt, phase == 3 ? 0.54f : 0.64f);
        // The surge spends rangedCooldown, the timer also used by slam and charge, so neither can
        // follow it directly.
        EXPECT_FLOAT_EQ(w.rangedCooldown, phase == 3 ? 1.25f : 1.85f);
        EXPECT_EQ(f.core.statusText,
                  phase == 3 ? "SENTINEL // MAGNETIC OVERLOAD CHARGING" : "SENTINEL // ARC SURGE CHARGING");
        EXPECT_FLOAT_EQ(f.core.statusTimer, 0.8f);
        EXPECT_TRUE(f.moves.empty());
        EXPECT_EQ(w.dashTimer, 0.0f);
    }
}

}  // namespace
}  // namespace vn
