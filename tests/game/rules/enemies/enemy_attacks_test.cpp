// Committed enemy attacks: the begin clamps and refusals, the wind-up (aim tracking, telegraph,
// lunge), exactly one impact, and the impact tables: hit tests, damage, knockback, shake, sound
// and the shots each ranged attack launches.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy_attack_fixture.h"
#include "game/rules/enemies/enemy_attacks.h"

namespace vn {
namespace {

using test::EnemyAttackFixture;
using Kind = EnemyAttackKind;

// Puts an enemy straight into an attack without beginEnemyAttack, so an impact can be resolved
// with no wind-up, clamps or aim tracking. Phase 1 and three undamaged parts are the neutral
// start; tests change only what they are about.
Enemy attacker(EnemyAttackFixture& f, EnemyType type, Kind kind, Vec2 pos) {
    Enemy e = f.enemy(type, pos);
    e.attackKind = static_cast<std::int32_t>(kind);
    e.bossPhase = 1;
    // The third part matters for damage: at 0 hit points it halves the arc surge, so it has to
    // start above 0 here.
    e.partHp = {Enemy::PartHp{100, 100}, Enemy::PartHp{100, 100}, Enemy::PartHp{160, 160}};
    return e;
}

TEST(EnemyAttackBeginTest, DurationAndImpactClamps) {
    struct Case {
        float duration, impactAt;
        float expectDuration, expectImpact, expectTimer;
    };
    // The duration is first raised to at least 0.12, then the impact is held between 0.04 and 0.03
    // before that end. For 0.05 / 0.06 the raised duration leaves room up to 0.09, so 0.06
    // survives. The pose timer is 1.35 times the raised duration, 0.162 for 0.12. In the last row
    // comparisons with NaN are false, so the clamp must be ordered to fall back to 0.04.
    const Case cases[] = {
        {0.62f, 0.32f, 0.62f, 0.32f, 1.35f * 0.62f},
        {0.50f, 0.49f, 0.50f, 0.47f, 1.35f * 0.50f},  // at most 0.03 before the end
        {0.50f, 0.01f, 0.50f, 0.04f, 1.35f * 0.50f},  // never before 0.04
        {0.12f, 0.30f, 0.12f, 0.09f, 0.162f},         // 0.12 itself takes the short rule
        {0.05f, 0.06f, 0.12f, 0.06f, 0.162f},
        {0.05f, 0.00f, 0.12f, 0.04f, 0.162f},
        {-1.0f, 2.00f, 0.12f, 0.09f, 0.162f},
        {0.62f, NAN, 0.62f, 0.04f, 1.35f * 0.62f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " / " << c.impactAt);
        EnemyAttackFixture f;
        Enemy e = f.enemy(EnemyType::Infested, {100.0f, 100.0f});
        // Leftovers of an earlier attack: velocity, progress and the done flag must all be
        // cleared, or the new attack would slide, start half way or skip its impact.
        e.velocity = {20.0f, 5.0f};
        e.attackProgress = 0.5f;
        e.attackImpactDone = true;
        // The aim lies straight above the enemy, 60 units towards smaller y, which gives the
        // facing (0, -1) and direction 0.
        ASSERT_TRUE(beginEnemyAttack(e, Kind::InfestedAttack, c.duration, c.impactAt, {100.0f, 40.0f}));
        EXPECT_EQ(e.attackKind, 1);
        EXPECT_FLOAT_EQ(e.attackElapsed, 0.0f);
        EXPECT_FLOAT_EQ(e.attackDuration, c.expectDuration);
        EXPECT_FLOAT_EQ(e.attackImpactAt, c.expectImpact);
        EXPECT_FLOAT_EQ(e.attackTimer, c.expectTimer);
        EXPECT_FALSE(e.attackImpactDone);
        EXPECT_FLOAT_EQ(e.attackProgress, 0.0f);
        EXPECT_FLOAT_EQ(e.velocity.x, 0.0f);
        EXPECT_FLOAT_EQ(e.velocity.y, 0.0f);
        EXPECT_FLOAT_EQ(e.attackAim.y, 40.0f);
        EXPECT_FLOAT_EQ(e.facing.x, 0.0f);
        EXPECT_FLOAT_EQ(e.facing.y, -1.0f);
        EXPECT_EQ(e.dir8, 0);
    }
}

TEST(EnemyAttackBeginTest, AimOnTheEnemyKeepsItsFacing) {
    EnemyAttackFixture f;
    Enemy e = f.enemy(EnemyType::Runner, {100.0f, 100.0f});
    e.facing = {1.0f, 0.0f};
    e.dir8 = 2;
    // Only 0.005 from the enemy, the aim is too near to give a usable direction. The attack still
    // starts, but the old facing and its dir8 stay together instead of turning into a zero or
    // random vector.
    ASSERT_TRUE(beginEnemyAttack(e, Kind::RunnerAttack, 0.54f, 0.28f, {100.005f, 100.0f}));
    EXPECT_FLOAT_EQ(e.facing.x, 1.0f);
    EXPECT_EQ(e.dir8, 2);
}

TEST(EnemyAttackBeginTest, RefusedWhileAttackingStaggeredOrStunned) {
    enum Block { Attacking, Staggered, Stunned };
    // Each reason is tried alone, so any single one must be enough to refuse the attack, even a
    // stagger with just 0.05 s left.
    for (Block block : {Attacking, Staggered, Stunned}) {
        SCOPED_TRACE(block);
        EnemyAttackFixture f;
        Enemy e = f.enemy(EnemyType::Infested, {100.0f, 100.0f});
        e.velocity = {20.0f, 5.0f};
        e.attackTimer = 0.2f;
        if (block == Attacking) e.attackKind = 2;
        if (block == Staggered) e.staggerTimer = 0.05f;
        if (block == Stunned) e.stunTimer = 1.0f;
        // A copy taken after the setup: a refusal has to leave the enemy as it was, including its
        // velocity, which a successful start would set to zero.
        const Enemy before = e;
        EXPECT_FALSE(beginEnemyAttack(e, Kind::InfestedAttack, 0.62f, 0.32f, {300.0f, 300.0f}));
        EXPECT_EQ(e.attackKind, before.attackKind);
        EXPECT_FLOAT_EQ(e.attackTimer, before.attackTimer);
        EXPECT_FLOAT_EQ(e.attackDuration, before.attackDuration);
        EXPECT_FLOAT_EQ(e.velocity.x, 20.0f);
        EXPECT_FLOAT_EQ(e.facing.y, before.facing.y);
    }
}

TEST(EnemyAttackRunTest, NoAttackRunningReturnsFalseAndChangesNothing) {
    EnemyAttackFixture f;
    Enemy e = f.enemy(EnemyType::Infested, {100.0f, 100.0f});
    e.velocity = {10.0f, 0.0f};
    // False tells the caller that the enemy is free to act. The velocity must not be damped on
    // this path, or idle enemies would be slowed by an attack they are not making.
    EXPECT_FALSE(updateEnemyCommittedAttack(f.attack, e, 0.1f));
    EXPECT_FLOAT_EQ(e.velocity.x, 10.0f);
    EXPECT_TRUE(f.core.fx.empty());
}

TEST(EnemyAttackRunTest, AimFollowsTheOperativeUntilSeventyTwoPercentOfTheImpactTime) {
    EnemyAttackFixture f;
    f.core.playerPos = {300.0f, 100.0f};
    Enemy e = f.enemy(EnemyType::Infested, {100.0f, 100.0f});
    // The impact at 0.5 puts the end of tracking at 0.72 x 0.5 = 0.36, and the two updates below
    // land on either side of it.
    ASSERT_TRUE(beginEnemyAttack(e, Kind::InfestedAttack, 1.0f, 0.5f, f.core.playerPos));
    f.core.playerPos = {300.0f, 140.0f};
    ASSERT_TRUE(updateEnemyCommittedAttack(f.attack, e, 0.35f));  // 0.35 < 0.36
    EXPECT_FLOAT_EQ(e.attackAim.y, 140.0f);
    // While an attack runs, the pose timer is rewritten as the time left, 1.0 - 0.35, and no
    // longer follows the 1.35 it was given at the start.
    EXPECT_FLOAT_EQ(e.attackTimer, 0.65f);
    f.core.playerPos = {300.0f, 200.0f};
    ASSERT_TRUE(updateEnemyCommittedAttack(f.attack, e, 0.02f));  // 0.37: the aim is locked
    EXPECT_FLOAT_EQ(e.attackAim.y, 140.0f);
}

TEST(EnemyAttackRunTest, FacingBlendsATurnTowardTheAimEachFrame) {
    EnemyAttackFixture f;
    // Straight below the enemy, while the attack begins with an aim to the right, so the wanted
    // direction jumps by a quarter turn.
    f.core.playerPos = {100.0f, 400.0f};
    Enemy e = f.enemy(EnemyType::Infested, {100.0f, 100.0f});
    ASSERT_TRUE(beginEnemyAttack(e, Kind::InfestedAttack, 1.0f, 0.5f, {400.0f, 100.0f}));
    ASSERT_FLOAT_EQ(e.facing.x, 1.0f);
    // The aim jumps to the operative below; the facing moves 28 % of the way, not by dt.
    updateEnemyCommittedAttack(f.attack, e, 0.001f);
    // Mixing 0.72 of (1, 0) with 0.28 of (0, 1) gives a vector about 0.773 long; scaled back to
    // length 1 the facing is near (0.932, 0.362).
    const float len = std::sqrt(0.72f * 0.72f + 0.28f * 0.28f);
    EXPECT_NEAR(e.facing.x, 0.72f / len, 1e-5f);
    EXPECT_NEAR(e.facing.y, 0.28f / len, 1e-5f);
    EXPECT_EQ(e.dir8, direction8(e.facing));
}

TEST(EnemyAttackRunTest, VelocityDecaysDuringTheAttack) {
    EnemyAttackFixture f;
    f.core.playerPos = {600.0f, 100.0f};
    Enemy e = f.enemy(EnemyType::Infested, {100.0f, 100.0f});
    ASSERT_TRUE(beginEnemyAttack(e, Kind::InfestedAttack, 1.0f, 0.5f, f.core.playerPos));
    // Set after the attack begins, because beginning it clears the velocity.
    e.velocity = {50.0f, 0.0f};
    updateEnemyCommittedAttack(f.attack, e, 0.1f);
    // The damping rate is 18 per second: over 0.1 s that is exp(-1.8), leaving about 8.26 of the
    // 50.
    EXPECT_NEAR(e.velocity.x, 50.0f * std::exp(-1.8f), 1e-4f);
}

TEST(EnemyAttackRunTest, LungeStepsGrowThroughTheWindowForTheLungingKinds) {
    // Duration 0.54, impact 0.28: the window runs from 0.1736 to 0.34.
    struct Case {
        Kind kind;
        EnemyType type;
        float k;
    };
    // k is the step at the end of the window for each lunging kind. Kinds with 0 must stay where
    // they are through the same three updates.
    const Case cases[] = {
        {Kind::RunnerAttack, EnemyType::Runner, 4.8f},   {Kind::CrawlerAttack, EnemyType::Crawler, 3.8f},
        {Kind::StalkerAttack, EnemyType::Stalker, 2.2f}, {Kind::WardenSweep, EnemyType::Warden, 1.8f},
        {Kind::InfestedAttack, EnemyType::Infested, 0.0f}, {Kind::BruteAttack, EnemyType::Brute, 0.0f},
        {Kind::SpitterAttack, EnemyType::Spitter, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EnemyAttackFixture f;
        f.core.playerPos = {600.0f, 300.0f};
        Enemy e = f.enemy(c.type, {200.0f, 300.0f});
        ASSERT_TRUE(beginEnemyAttack(e, c.kind, 0.54f, 0.28f, f.core.playerPos));
        updateEnemyCommittedAttack(f.attack, e, 0.1f);  // before the window
        EXPECT_FLOAT_EQ(e.pos.x, 200.0f);
        updateEnemyCommittedAttack(f.attack, e, 0.1f);  // elapsed 0.2
        // The share of the window already passed: (0.2 - 0.1736) / (0.34 - 0.1736) is about 0.159,
        // so the runner's step is about 0.76 and the stalker's about 0.35.
        const float p = (0.2f - 0.62f * 0.28f) / (0.34f - 0.62f * 0.28f);
        EXPECT_NEAR(e.pos.x, 200.0f + p * c.k, 1e-3f);
        EXPECT_FLOAT_EQ(e.pos.y, 300.0f);
        // This update also passes the impact time. The operative is about 400 away, so the strike
        // cannot reach, and the position must keep the earlier step without gaining another.
        updateEnemyCommittedAttack(f.attack, e, 0.2f);  // elapsed 0.4: past the window
        EXPECT_NEAR(e.pos.x, 200.0f + p * c.k, 1e-3f);
    }
}

TEST(EnemyAttackRunTest, LungeStopsAtAWall) {
    EnemyAttackFixture f;
    f.core.playerPos = {600.0f, 300.0f};
    f.wall(6, 9);  // x 192..223: a runner at 184 with radius 7 reaches it with any step
    // The right edge is at 191.5, half a unit short of the wall, so the lunge step of about 0.76
    // would enter it.
    Enemy e = f.enemy(EnemyType::Runner, {184.5f, 300.0f});
    ASSERT_TRUE(beginEnemyAttack(e, Kind::RunnerAttack, 0.54f, 0.28f, f.core.playerPos));
    // A single 0.2 update starts inside the lunge window. The blocked step is dropped whole: the
    // runner stays at 184.5 and does not creep up to the wall.
    updateEnemyCommittedAttack(f.attack, e, 0.2f);
    EXPECT_FLOAT_EQ(e.pos.x, 184.5f);
}

TEST(EnemyAttackRunTest, OneImpactPerAttackThenTheAttackEndsAndFreesTheEnemy) {
    EnemyAttackFixture f;
    f.core.playerPos = {115.0f, 100.0f};
    Enemy e = f.enemy(EnemyType::Infested, {100.0f, 100.0f});
    ASSERT_TRUE(beginEnemyAttack(e, Kind::InfestedAttack, 0.62f, 0.32f, f.core.playerPos));
    int frames = 0;
    bool held = true;
    // An attack of 0.62 s takes about 62 frames of 0.01 s; the limit of 100 only stops the loop if
    // the attack never ends.
    while (held && frames < 100) {
        held = updateEnemyCommittedAttack(f.attack, e, 0.01f);
        ++frames;
        // Checked up to 0.31, one frame before the impact at 0.32, so rounding in the summed time
        // cannot make the test fail.
        if (e.attackElapsed < 0.31f && held) {
            EXPECT_TRUE(f.hurts.empty());
        }
    }
    EXPECT_FALSE(held);
    EXPECT_EQ(f.hurts.size(), 1u);
    EXPECT_EQ(f.sounds.size(), 1u);
    // Ending the attack clears the kind, the elapsed time and the done flag together. A done flag
    // left set would take the impact away from the next attack.
    EXPECT_EQ(e.attackKind, 0);
    EXPECT_FLOAT_EQ(e.attackElapsed, 0.0f);
    EXPECT_FALSE(e.attackImpactDone);
    EXPECT_FLOAT_EQ(e.attackTimer, 0.0f);
    // The frame that ended the attack leaves the enemy free to begin the next one.
    EXPECT_TRUE(beginEnemyAttack(e, Kind::InfestedAttack, 0.62f, 0.32f, f.core.playerPos));
}

TEST(EnemyAttackRunTest, ALongFrameStillHitsOnceAndEndsTheAttack) {
    EnemyAttackFixture f;
    f.core.playerPos = {115.0f, 100.0f};
    Enemy e = f.enemy(EnemyType::Infested, {100.0f, 100.0f});
    ASSERT_TRUE(beginEnemyAttack(e, Kind::InfestedAttack, 0.62f, 0.32f, f.core.playerPos));
    // One update jumps over both the impact at 0.32 and the end at 0.62. The impact has to be
    // resolved before the attack is closed, or a slow frame would cancel the hit.
    EXPECT_FALSE(updateEnemyCommittedAttack(f.attack, e, 2.0f));
    EXPECT_EQ(f.hurts.size(), 1u);
    EXPECT_EQ(e.attackKind, 0);
}

TEST(EnemyAttackRunTest, TelegraphEveryIntervalOfTheWindUpOnly) {
    EnemyAttackFixture f;
    f.core.playerPos = {600.0f, 100.0f};  // far: the impact adds no sparks
    Enemy e = f.enemy(EnemyType::Infested, {100.0f, 100.0f});
    ASSERT_TRUE(beginEnemyAttack(e, Kind::InfestedAttack, 0.62f, 0.32f, f.core.playerPos));
    // Frames of 0.05 s: telegraphs at 0.05, 0.15 and 0.25; the impact comes at 0.35.
    while (updateEnemyCommittedAttack(f.attack, e, 0.05f)) {
    }
    // Three for the whole attack: the frames at 0.10, 0.20 and 0.30 add none, and nothing is drawn
    // after the impact.
    ASSERT_EQ(f.core.fx.size(), 3u);
    // The strike's spark: 10 ahead and 6 to the side of the facing (1, 0).
    EXPECT_NEAR(f.core.fx[0].pos.x, 110.0f, 1e-3f);
    // Only the size of the sideways offset is checked, so the spark may lie on either side of the
    // facing.
    EXPECT_NEAR(std::fabs(f.core.fx[0].pos.y - 100.0f), 6.0f, 1e-3f);
}

TEST(EnemyAttackImpactTest, HitOrMissByDistanceAndWall) {
    // Enemy at (90, 300); a wall in tile x 3 (96..127) stands between it and x >= 128.
    struct Case {
        Kind kind;
        EnemyType type;
        float playerX;
        bool wall;
        bool hit;
    };
    // Rows come in pairs just inside and exactly at the reach, measured from x 90: 23 for the
    // infested, 29 runner, 27 stalker, 38 brute, 31 crawler, 43 sweep, 60 slam and 118 surge. The
    // exact distance is a miss, so the comparison must be strictly less. Among the walled rows
    // only the sweep is stopped.
    const Case cases[] = {
        {Kind::InfestedAttack, EnemyType::Infested, 112.9f, false, true},
        {Kind::InfestedAttack, EnemyType::Infested, 113.0f, false, false},
        {Kind::RunnerAttack, EnemyType::Runner, 118.9f, false, true},
        {Kind::RunnerAttack, EnemyType::Runner, 119.0f, false, false},
        {Kind::StalkerAttack, EnemyType::Stalker, 116.9f, false, true},
        {Kind::StalkerAttack, EnemyType::Stalker, 117.0f, false, false},
        {Kind::BruteAttack, EnemyType::Brute, 127.9f, true, true},  // the slam ignores walls
        {Kind::BruteAttack, EnemyType::Brute, 128.0f, false, false},
        {Kind::CrawlerAttack, EnemyType::Crawler, 120.9f, false, true},
        {Kind::CrawlerAttack, EnemyType::Crawler, 121.0f, false, false},
        {Kind::WardenSweep, EnemyType::Warden, 132.9f, false, true},
        {Kind::WardenSweep, EnemyType::Warden, 132.9f, true, false},  // behind the wall
        {Kind::WardenSweep, EnemyType::Warden, 133.0f, false, false},
        {Kind::WardenSlam, EnemyType::Warden, 149.9f, true, true},
        {Kind::WardenSlam, EnemyType::Warden, 150.0f, false, false},
        {Kind::WardenArcSurge, EnemyType::Warden, 207.9f, true, true},
        {Kind::WardenArcSurge, EnemyType::Warden, 208.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " at " << c.playerX << (c.wall ? " walled" : ""));
        EnemyAttackFixture f;
        if (c.wall) f.wall(3, 9);
        f.core.playerPos = {c.playerX, 300.0f};
        Enemy e = attacker(f, c.type, c.kind, {90.0f, 300.0f});
        // Resolved directly, so the checks concern the hit test alone and no lunge shifts the
        // enemy from x 90 before the distance is measured.
        resolveEnemyAttackImpact(f.attack, e);
        EXPECT_EQ(f.hurts.size(), c.hit ? 1u : 0u);
        EXPECT_EQ(f.sounds.size(), 1u);  // a miss still sounds
        if (c.hit && !f.hurts.empty()) {
            // The damage is reported as coming from the enemy's own position, not from a point
            // ahead of it, because knockback and the hit mark need the striker's side.
            EXPECT_FLOAT_EQ(f.hurts[0].from.x, 90.0f);
            EXPECT_FLOAT_EQ(f.hurts[0].from.y, 300.0f);
        }
        // A strike that lands points the HUD's hit mark at the striker; a miss leaves none.
        EXPECT_FLOAT_EQ(f.core.enemyHitMark.secondsLeft, c.hit ? HIT_MARK_SECONDS : 0.0f);
        if (c.hit) EXPECT_FLOAT_EQ(f.core.enemyHitMark.from.x, 90.0f);
    }
}

TEST(EnemyAttackImpactTest, DamagePerKindPhaseWeaknessAndThreatLevel) {
    // One damage rule per row. weakened sets stunTimer2, raging sets rageTimer and thirdPartDown
    // empties the third part; threat goes into activeDifficulty, where values below 0 count as 0
    // and those above 2 as 2.
    struct Case {
        Kind kind;
        bool lunar, weakened, raging;
        int phase, threat;
        bool thirdPartDown;
        int damage;
    };
    // The surge adds 4 for threat 1 and 10 for threat 2 to its phase base of 17 or 24. A destroyed
    // third part then halves the sum and drops the fraction: (17 + 10) / 2 = 13, whereas halving
    // first would give 18. Weakness lowers the walker, runner, stalker, brute and sweep, but
    // leaves the crawler at 6.
    const Case cases[] = {
        {Kind::InfestedAttack, false, false, false, 1, 0, false, 10},
        {Kind::InfestedAttack, true, false, false, 1, 0, false, 12},
        {Kind::InfestedAttack, true, true, false, 1, 0, false, 7},
        {Kind::RunnerAttack, false, false, false, 1, 0, false, 13},
        {Kind::RunnerAttack, true, false, false, 1, 0, false, 15},
        {Kind::RunnerAttack, false, true, false, 1, 0, false, 9},
        {Kind::StalkerAttack, false, false, false, 1, 0, false, 16},
        {Kind::StalkerAttack, true, false, false, 1, 0, false, 18},
        {Kind::StalkerAttack, true, true, false, 1, 0, false, 10},
        {Kind::BruteAttack, false, false, false, 1, 0, false, 20},
        {Kind::BruteAttack, true, false, false, 1, 0, false, 24},
        {Kind::BruteAttack, false, false, true, 1, 0, false, 25},
        {Kind::BruteAttack, true, false, true, 1, 0, false, 29},
        {Kind::BruteAttack, false, true, false, 1, 0, false, 14},
        {Kind::BruteAttack, true, true, true, 1, 0, false, 14},  // a wounded arm outweighs the rage
        {Kind::CrawlerAttack, false, false, false, 1, 0, false, 6},
        {Kind::CrawlerAttack, true, false, false, 1, 0, false, 7},
        {Kind::CrawlerAttack, false, true, false, 1, 0, false, 6},
        {Kind::WardenSweep, false, false, false, 1, 0, false, 25},
        {Kind::WardenSweep, false, false, false, 2, 0, false, 30},
        {Kind::WardenSweep, false, false, false, 3, 2, false, 38},
        {Kind::WardenSweep, false, true, false, 3, 0, false, 22},
        {Kind::WardenSlam, false, false, false, 1, 0, false, 31},
        {Kind::WardenSlam, false, false, false, 2, 2, false, 31},
        {Kind::WardenSlam, true, false, false, 3, 0, false, 42},
        {Kind::WardenSlam, false, true, false, 3, 0, false, 42},
        {Kind::WardenArcSurge, true, false, false, 2, 0, false, 17},
        {Kind::WardenArcSurge, true, false, false, 2, 1, false, 21},
        {Kind::WardenArcSurge, true, false, false, 2, 2, false, 27},
        {Kind::WardenArcSurge, true, false, false, 2, 5, false, 27},
        {Kind::WardenArcSurge, true, false, false, 3, 0, false, 24},
        {Kind::WardenArcSurge, true, false, false, 3, 1, false, 28},
        {Kind::WardenArcSurge, true, false, false, 3, 2, false, 34},
        {Kind::WardenArcSurge, true, false, false, 2, 2, true, 13},
        {Kind::WardenArcSurge, true, false, false, 3, 1, true, 14},
        {Kind::WardenArcSurge, true, false, false, 2, -1, true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " lunar " << c.lunar << " weak "
                                        << c.weakened << " rage " << c.raging << " phase " << c.phase << " threat "
                                        << c.threat << " part3 " << c.thirdPartDown);
        EnemyAttackFixture f;
        if (c.lunar) f.lunar();
        f.mission.activeDifficulty = c.threat;
        // Kinds numbered 7 and up get a warden's body, the rest a brute's, even for a runner's or
        // a crawler's strike. The expected damage therefore follows from the kind, not from the
        // enemy's type.
        const EnemyType type = static_cast<int>(c.kind) >= 7 ? EnemyType::Warden : EnemyType::Brute;
        Enemy e = attacker(f, type, c.kind, {300.0f, 300.0f});
        e.bossPhase = c.phase;
        if (c.weakened) e.stunTimer2 = 2.6f;
        if (c.raging) e.rageTimer = 7.0f;
        if (c.thirdPartDown) e.partHp[2].hp = 0;
        // 10 away is within the reach of each melee kind, the shortest being 23, so every row must
        // record exactly one hit.
        f.core.playerPos = {310.0f, 300.0f};
        resolveEnemyAttackImpact(f.attack, e);
        ASSERT_EQ(f.hurts.size(), 1u);
        EXPECT_EQ(f.hurts[0].amount, c.damage);
    }
}

TEST(EnemyAttackImpactTest, KnockbackAndDamageKindPerKind) {
    struct Case {
        Kind kind;
        bool lunar;
        float knockback;
        DamageKind damageKind;
    };
    // The world can change the kind of damage as well as the push: the brute's slam is Physical in
    // the facility and Blast on the moon. The crawler and the surge deal Shock.
    const Case cases[] = {
        {Kind::InfestedAttack, false, 5.0f, DamageKind::Physical}, {Kind::InfestedAttack, true, 8.0f, DamageKind::Physical},
        {Kind::RunnerAttack, false, 9.0f, DamageKind::Physical},   {Kind::RunnerAttack, true, 14.0f, DamageKind::Physical},
        {Kind::StalkerAttack, false, 14.0f, DamageKind::Physical}, {Kind::StalkerAttack, true, 18.0f, DamageKind::Physical},
        {Kind::BruteAttack, false, 22.0f, DamageKind::Physical},   {Kind::BruteAttack, true, 30.0f, DamageKind::Blast},
        {Kind::CrawlerAttack, false, 4.0f, DamageKind::Shock},     {Kind::WardenSweep, false, 30.0f, DamageKind::Physical},
        {Kind::WardenSlam, true, 35.0f, DamageKind::Blast},        {Kind::WardenArcSurge, true, 18.0f, DamageKind::Shock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " lunar " << c.lunar);
        EnemyAttackFixture f;
        if (c.lunar) f.lunar();
        // The body is an infested for every kind, so knockback and damage kind have to come from
        // the attack.
        Enemy e = attacker(f, EnemyType::Infested, c.kind, {300.0f, 300.0f});
        f.core.playerPos = {310.0f, 300.0f};
        resolveEnemyAttackImpact(f.attack, e);
        ASSERT_EQ(f.hurts.size(), 1u);
        EXPECT_FLOAT_EQ(f.hurts[0].knockback, c.knockback);
        EXPECT_EQ(f.hurts[0].kind, c.damageKind);
    }
}

TEST(EnemyAttackImpactTest, LunarCrawlerDrainsTheShieldInsteadOfHurting) {
    struct Case {
        bool lunar;
        float shield, shieldTimer;
        float expectShield, expectTimer;
        int hurt;  // 0: no damage
    };
    // A lunar crawler takes 7 from the shield, 20 to 13, and raises its timer to at least 1.8.
    // With only 5 left the shield stops at 0 and the missing 2 are not passed on as damage. An
    // empty shield gives an ordinary hit of 7 and leaves the timer alone, and in the facility the
    // shield is not drained at all.
    const Case cases[] = {
        {true, 20.0f, 0.5f, 13.0f, 1.8f, 0},
        {true, 5.0f, 3.0f, 0.0f, 3.0f, 0},  // not below 0; the timer only rises
        {true, 0.0f, 0.0f, 0.0f, 0.0f, 7},
        {false, 20.0f, 0.0f, 20.0f, 0.0f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lunar << " shield " << c.shield);
        EnemyAttackFixture f;
        if (c.lunar) f.lunar();
        f.combat.shieldEnergy = c.shield;
        f.combat.shieldTimer = c.shieldTimer;
        f.core.playerPos = {320.0f, 300.0f};
        Enemy e = attacker(f, EnemyType::Crawler, Kind::CrawlerAttack, {300.0f, 300.0f});
        resolveEnemyAttackImpact(f.attack, e);
        // The hurt callback of the fixture only records, so a change in shield energy can come
        // only from the drain itself.
        EXPECT_FLOAT_EQ(f.combat.shieldEnergy, c.expectShield);
        EXPECT_FLOAT_EQ(f.combat.shieldTimer, c.expectTimer);
        // Drained or hurt, the operative was struck: the mark points at the crawler.
        EXPECT_FLOAT_EQ(f.core.enemyHitMark.secondsLeft, HIT_MARK_SECONDS);
        EXPECT_FLOAT_EQ(f.core.enemyHitMark.from.x, 300.0f);
        // Zero in the table stands for a drain: no damage call, but a light of radius 44 at the
        // operative to show the shield being hit.
        if (c.hurt == 0) {
            EXPECT_TRUE(f.hurts.empty());
            ASSERT_EQ(f.core.lights.size(), 1u);
            EXPECT_FLOAT_EQ(f.core.lights[0].pos.x, 320.0f);
            EXPECT_FLOAT_EQ(f.core.lights[0].radius, 44.0f);
        } else {
            ASSERT_EQ(f.hurts.size(), 1u);
            EXPECT_EQ(f.hurts[0].amount, c.hurt);
        }
    }
}

TEST(EnemyAttackImpactTest, ShakeFloorsAndSoundsAtRange) {
    // The operative 100 away: no spark burst, and every melee kind misses.
    struct Case {
        Kind kind;
        bool lunar, raging;
        int phase, threat;
        float shake;
        Sfx sfx;
        float volume, pitch;
    };
    // Kinds that shake only on a hit show 0 here, while the brute and the warden's sweep and slam
    // shake the screen even when they miss. Rage lifts the brute to 0.86 in both worlds and sets
    // the same pitch of 1.02, overriding the difference between the worlds. The warden's slam,
    // volley and surge sound higher in phase 3 than in phase 2.
    const Case cases[] = {
        {Kind::InfestedAttack, false, false, 1, 0, 0.0f, Sfx::enemyAttack, 0.74f, 1.0f},
        {Kind::InfestedAttack, true, false, 1, 0, 0.0f, Sfx::enemyAttack, 0.74f, 0.84f},
        {Kind::RunnerAttack, false, false, 1, 0, 0.0f, Sfx::enemyAttack, 0.82f, 1.06f},
        {Kind::RunnerAttack, true, false, 1, 0, 0.0f, Sfx::lunarRunner, 0.82f, 1.08f},
        {Kind::SpitterAttack, false, false, 1, 0, 0.0f, Sfx::enemyAttack, 0.82f, 0.9f},
        {Kind::SpitterAttack, true, false, 1, 0, 0.0f, Sfx::lunarCryo, 0.82f, 0.9f},
        {Kind::StalkerAttack, false, false, 1, 0, 0.0f, Sfx::enemyAttack, 0.82f, 0.92f},
        {Kind::StalkerAttack, true, false, 1, 0, 0.0f, Sfx::lunarStalker, 0.82f, 1.0f},
        {Kind::BruteAttack, false, false, 1, 0, 0.66f, Sfx::enemyAttack, 0.98f, 0.78f},
        {Kind::BruteAttack, true, false, 1, 0, 0.82f, Sfx::lunarExcavator, 0.98f, 0.9f},
        {Kind::BruteAttack, false, true, 1, 0, 0.86f, Sfx::enemyAttack, 0.98f, 1.02f},
        {Kind::BruteAttack, true, true, 1, 0, 0.86f, Sfx::lunarExcavator, 0.98f, 1.02f},
        {Kind::CrawlerAttack, false, false, 1, 0, 0.0f, Sfx::crawlerAttack, 0.54f, 1.12f},
        {Kind::CrawlerAttack, true, false, 1, 0, 0.0f, Sfx::crawlerAttack, 0.54f, 1.28f},
        {Kind::WardenSweep, false, false, 1, 0, 0.62f, Sfx::bossRoar, 0.94f, 0.88f},
        {Kind::WardenSweep, true, false, 1, 0, 0.62f, Sfx::lunarSentinel, 0.94f, 0.88f},
        {Kind::WardenSlam, false, false, 2, 0, 0.9f, Sfx::bossRoar, 1.0f, 0.94f},
        {Kind::WardenSlam, true, false, 3, 0, 0.9f, Sfx::lunarSentinel, 1.0f, 1.08f},
        {Kind::WardenCoilVolley, true, false, 2, 1, 0.34f, Sfx::lunarCoil, 1.0f, 1.0f},
        {Kind::WardenCoilVolley, true, false, 3, 2, 0.56f, Sfx::lunarCoil, 1.0f, 1.16f},
        {Kind::WardenMissileFan, true, false, 3, 2, 0.0f, Sfx::lunarMissile, 0.98f, 0.86f},
        {Kind::WardenArcSurge, true, false, 2, 0, 0.48f, Sfx::electricArc, 0.94f, 1.02f},
        {Kind::WardenArcSurge, true, false, 3, 0, 0.48f, Sfx::electricArc, 0.94f, 1.18f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " lunar " << c.lunar << " rage " << c.raging
                                        << " phase " << c.phase);
        EnemyAttackFixture f;
        if (c.lunar) f.lunar();
        f.mission.activeDifficulty = c.threat;
        // 100 is also beyond the 72 within which the spark burst would raise the shake on its own
        // and hide the strike's value.
        f.core.playerPos = {400.0f, 300.0f};
        Enemy e = attacker(f, EnemyType::Infested, c.kind, {300.0f, 300.0f});
        e.bossPhase = c.phase;
        if (c.raging) e.rageTimer = 3.0f;
        resolveEnemyAttackImpact(f.attack, e);
        EXPECT_FLOAT_EQ(f.core.screenShake, c.shake);
        ASSERT_EQ(f.sounds.size(), 1u);
        EXPECT_EQ(f.sounds[0].sfx, c.sfx);
        // World volume falls in a straight line and reaches zero at 560. At 100 about 82 % is
        // left, so 0.74 becomes about 0.61.
        EXPECT_NEAR(f.sounds[0].volume, c.volume * (1.0f - 100.0f / 560.0f), 1e-5f);
        EXPECT_FLOAT_EQ(f.sounds[0].pitch, c.pitch);
    }
}

TEST(EnemyAttackImpactTest, MeleeShakeRisesOnAHitOnly) {
    // These floors lie below the close-range burst's 0.48, which any hit also triggers, so the
    // rows are checked directly; a miss at range leaving the shake alone is in the table above.
    struct Case {
        Kind kind;
        float floor;
    };
    for (const Case& c : {Case{Kind::InfestedAttack, 0.24f}, Case{Kind::RunnerAttack, 0.34f},
                          Case{Kind::StalkerAttack, 0.32f}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EnemyAttackFixture f;
        f.core.playerPos = {310.0f, 300.0f};
        Enemy e = attacker(f, EnemyType::Infested, c.kind, {300.0f, 300.0f});
        resolveEnemyAttackImpact(f.attack, e);
        // The shake takes the larger of the two values and does not add them: the infested's 0.24
        // and the burst's 0.48 give 0.48, not 0.72.
        EXPECT_FLOAT_EQ(f.core.screenShake, 0.48f);
        EXPECT_EQ(f.hurts.size(), 1u);
        EXPECT_EQ(enemyStrike(e, false, 0).shakeFloor, c.floor);
        // The flag keeps these three strikes from shaking the screen on a miss, unlike the
        // brute's.
        EXPECT_TRUE(enemyStrike(e, false, 0).shakeOnHitOnly);
    }
}

TEST(EnemyAttackImpactTest, CloseRangeSparkBurstFromTheOperative) {
    struct Case {
        EnemyType type;
        Kind kind;
        float distance;
        int sparks;
        float baseSpeed, shake;
    };
    // The burst depends on distance alone: at 50 the brute's strike misses, its reach being 38,
    // and the sparks still fly. The limit of 72 is exclusive, and brutes and wardens get the
    // larger, faster burst and the stronger shake.
    const Case cases[] = {
        {EnemyType::Spitter, Kind::SpitterAttack, 71.9f, 8, 56.0f, 0.48f},
        {EnemyType::Spitter, Kind::SpitterAttack, 72.0f, 0, 0.0f, 0.0f},
        {EnemyType::Brute, Kind::BruteAttack, 50.0f, 14, 92.0f, 0.92f},
        {EnemyType::Warden, Kind::WardenMissileFan, 60.0f, 14, 92.0f, 0.92f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at " << c.distance);
        EnemyAttackFixture f;
        f.core.playerPos = {300.0f + c.distance, 300.0f};
        Enemy e = attacker(f, c.type, c.kind, {300.0f, 300.0f});
        resolveEnemyAttackImpact(f.attack, e);
        // Keeps only sparks starting exactly at the operative, since the same impact may add
        // others at the enemy or its muzzle.
        std::vector<Fx> burst;
        for (const Fx& fx : f.core.fx)
            if (fx.pos.x == f.core.playerPos.x && fx.pos.y == 300.0f) burst.push_back(fx);
        // Must stop the test on a mismatch, because the loop below checks the speed of each spark
        // by its index. The speeds repeat in threes: 56, 68, 80 and again 56 for the spitter.
        ASSERT_EQ(burst.size(), static_cast<std::size_t>(c.sparks));
        for (std::size_t i = 0; i < burst.size(); ++i)
            EXPECT_NEAR(length(burst[i].vel), c.baseSpeed + 12.0f * static_cast<float>(i % 3), 1e-3f);
        EXPECT_FLOAT_EQ(f.core.screenShake, c.shake);
    }
}

TEST(EnemyAttackImpactTest, RingsOfTheHeavyStrikes) {
    struct Case {
        EnemyType type;
        Kind kind;
        bool raging;
        int ring;
        float speed, lightRadius;
    };
    // A light radius of 0 means that the radius is not checked, not that there is no light: each
    // of these strikes adds exactly one. Rage gives the brute half as many sparks again, 15 for
    // 10.
    const Case cases[] = {
        {EnemyType::Brute, Kind::BruteAttack, false, 10, 58.0f, 0.0f},
        {EnemyType::Brute, Kind::BruteAttack, true, 15, 58.0f, 0.0f},
        {EnemyType::Warden, Kind::WardenSlam, false, 12, 74.0f, 0.0f},
        {EnemyType::Warden, Kind::WardenArcSurge, false, 14, 92.0f, 170.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EnemyAttackFixture f;
        f.lunar();
        // 300 away, out of every reach and of the close burst, so the effects counted below belong
        // to the ring alone.
        f.core.playerPos = {600.0f, 300.0f};
        Enemy e = attacker(f, c.type, c.kind, {300.0f, 300.0f});
        if (c.raging) e.rageTimer = 1.0f;
        resolveEnemyAttackImpact(f.attack, e);
        ASSERT_EQ(f.core.fx.size(), static_cast<std::size_t>(c.ring));
        for (const Fx& fx : f.core.fx) {
            EXPECT_FLOAT_EQ(fx.pos.x, 300.0f);
            EXPECT_NEAR(length(fx.vel), c.speed, 1e-3f);
        }
        ASSERT_EQ(f.core.lights.size(), 1u);
        EXPECT_FLOAT_EQ(f.core.lights[0].pos.x, 300.0f);
        if (c.lightRadius > 0.0f) {
            EXPECT_FLOAT_EQ(f.core.lights[0].radius, c.lightRadius);
        }
    }
}

// One volley: the first fields set the scene, those from count on describe what must be launched.
// spread is in radians and 0 for a single shot, where it has no effect.
struct ShotCase {
    Kind kind;
    bool lunar, painted;
    int phase, threat;
    std::size_t count;
    float speed;
    int damage;
    float life, size;
    int shotKind;
    float spread;  // angle between neighbouring shots
};

// Compares a whole volley with an even fan around the line from origin to aimAt. Angles are
// compared as atan2 returns them, so a fan must not cross the jump at pi. The widest used here,
// nine shots 0.105 apart, spans 0.42 to each side of about 2.38 and stays below it.
void expectShots(const ShotCase& c, const std::vector<EnemyProjectile>& shots, Vec2 origin, Vec2 aimAt) {
    // A wrong count leaves only this helper, as a fatal assertion does not end the calling test;
    // the caller's own checks still run.
    ASSERT_EQ(shots.size(), c.count);
    const float centre = std::atan2(aimAt.y - origin.y, aimAt.x - origin.x);
    // Half the fan lies on each side of the centre: three shots 0.075 apart start at -0.075, two
    // shots 0.045 apart at -0.0225, so an even count has no shot on the centre line.
    const float first = centre - c.spread * 0.5f * static_cast<float>(c.count - 1);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const EnemyProjectile& p = shots[i];
        EXPECT_NEAR(p.pos.x, origin.x, 1e-3f);
        EXPECT_NEAR(p.pos.y, origin.y, 1e-3f);
        EXPECT_NEAR(length(p.vel), c.speed, 1e-2f);
        EXPECT_NEAR(std::atan2(p.vel.y, p.vel.x), first + c.spread * static_cast<float>(i), 1e-4f);
        EXPECT_EQ(p.damage, c.damage);
        EXPECT_FLOAT_EQ(p.life, c.life);
        EXPECT_FLOAT_EQ(p.size, c.size);
        EXPECT_TRUE(p.active);
        EXPECT_EQ(p.kind, c.shotKind);
    }
}

TEST(EnemyAttackShotsTest, SpitterShot) {
    // The mark counts only in the lunar world, where it raises speed from 172 to 228 and damage
    // from 11 to 16. The second row has both a mark and threat 2 in the facility and still expects
    // the plain 155 and 9.
    const ShotCase cases[] = {
        {Kind::SpitterAttack, false, false, 1, 0, 1, 155.0f, 9, 2.5f, 5.0f, 0, 0.0f},
        {Kind::SpitterAttack, false, true, 1, 2, 1, 155.0f, 9, 2.5f, 5.0f, 0, 0.0f},
        {Kind::SpitterAttack, true, false, 1, 0, 1, 172.0f, 11, 2.5f, 5.0f, 1, 0.0f},
        {Kind::SpitterAttack, true, true, 1, 0, 1, 228.0f, 16, 2.5f, 5.0f, 1, 0.0f},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "lunar " << c.lunar << " painted " << c.painted);
        EnemyAttackFixture f;
        if (c.lunar) f.lunar();
        f.mission.activeDifficulty = c.threat;
        if (c.painted) f.core.targetPainted = 2.0f;
        f.core.playerPos = {500.0f, 420.0f};
        Enemy e = attacker(f, EnemyType::Spitter, c.kind, {300.0f, 300.0f});
        // Deliberately not the direction to the operative, so the test can tell the two apart: the
        // muzzle follows the facing, the shot flies at the target.
        e.facing = {0.6f, 0.8f};
        resolveEnemyAttackImpact(f.attack, e);
        // Works out to (307.2, 281.4): the offset along the facing is 12 wide but only 8 deep, and
        // the muzzle sits 25 higher on the screen.
        const Vec2 muzzle{300.0f + 12.0f * 0.6f, 300.0f + 8.0f * 0.8f - 25.0f};
        // The shot aims 8 above the operative's position, at y 412 instead of 420.
        expectShots(c, f.core.enemyProjectiles, muzzle, {500.0f, 412.0f});
        // The muzzle flash and the forward spray of 5 sparks from 5 ahead of the muzzle.
        ASSERT_EQ(f.core.lights.size(), 1u);
        EXPECT_NEAR(f.core.lights[0].pos.x, muzzle.x, 1e-3f);
        // Exactly five, with speeds from 34 to 62 in steps of 7. The operative is too far away for
        // the close burst to add to them.
        ASSERT_EQ(f.core.fx.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(length(f.core.fx[i].vel), 34.0f + 7.0f * static_cast<float>(i), 1e-3f);
    }
}

TEST(EnemyAttackShotsTest, WardenCoilVolley) {
    // Threat adds a shot per level up to three, multiplies the speed by 1.15 or 1.32 and adds 5 or
    // 12 damage: 26 + 12 = 38 in phase 2, 34 + 12 = 46 in phase 3. Threat 4 gives the same as 2
    // would and -1 the same as 0.
    const ShotCase cases[] = {
        {Kind::WardenCoilVolley, true, false, 2, 0, 1, 285.0f, 26, 2.2f, 6.0f, 2, 0.0f},
        {Kind::WardenCoilVolley, true, false, 2, 1, 2, 285.0f * 1.15f, 31, 2.2f, 6.0f, 2, 0.045f},
        {Kind::WardenCoilVolley, true, false, 2, 2, 3, 285.0f * 1.32f, 38, 2.2f, 6.0f, 2, 0.075f},
        {Kind::WardenCoilVolley, true, false, 3, 0, 1, 340.0f, 34, 2.2f, 6.0f, 2, 0.0f},
        {Kind::WardenCoilVolley, true, false, 3, 1, 2, 340.0f * 1.15f, 39, 2.2f, 6.0f, 2, 0.045f},
        {Kind::WardenCoilVolley, true, false, 3, 4, 3, 340.0f * 1.32f, 46, 2.2f, 6.0f, 2, 0.075f},
        {Kind::WardenCoilVolley, true, false, 2, -1, 1, 285.0f, 26, 2.2f, 6.0f, 2, 0.0f},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " threat " << c.threat);
        EnemyAttackFixture f;
        f.lunar();
        f.mission.activeDifficulty = c.threat;
        f.core.playerPos = {700.0f, 700.0f};
        Enemy e = attacker(f, EnemyType::Warden, c.kind, {880.0f, 528.0f});
        e.bossPhase = c.phase;
        resolveEnemyAttackImpact(f.attack, e);
        // The left pod, 42 to the left of the warden and 34 above it. The coil shots are aimed
        // from the pod itself at a point 12 above the operative's position, so they converge on
        // the target.
        const Vec2 pod{838.0f, 494.0f};
        expectShots(c, f.core.enemyProjectiles, pod, {700.0f, 688.0f});
        // The volley ends with a light at its pod.
        ASSERT_FALSE(f.core.lights.empty());
        // The last light is the one checked, because other lights may be added earlier in the same
        // impact.
        EXPECT_FLOAT_EQ(f.core.lights.back().pos.x, pod.x);
        EXPECT_FLOAT_EQ(f.core.lights.back().pos.y, pod.y);
    }
}

TEST(EnemyAttackShotsTest, WardenMissileFan) {
    // Each threat level adds two missiles to the three of phase 2 or the five of phase 3, which
    // keeps the count odd, so one always flies along the centre line. Damage grows by 2 and then
    // 6, speed by the same 1.15 and 1.32 as the coil volley.
    const ShotCase cases[] = {
        {Kind::WardenMissileFan, true, false, 2, 0, 3, 132.0f, 14, 3.8f, 8.0f, 3, 0.105f},
        {Kind::WardenMissileFan, true, false, 2, 1, 5, 132.0f * 1.15f, 16, 3.8f, 8.0f, 3, 0.105f},
        {Kind::WardenMissileFan, true, false, 2, 2, 7, 132.0f * 1.32f, 20, 3.8f, 8.0f, 3, 0.105f},
        {Kind::WardenMissileFan, true, false, 3, 0, 5, 150.0f, 18, 3.8f, 8.0f, 3, 0.105f},
        {Kind::WardenMissileFan, true, false, 3, 1, 7, 150.0f * 1.15f, 20, 3.8f, 8.0f, 3, 0.105f},
        {Kind::WardenMissileFan, true, false, 3, 2, 9, 150.0f * 1.32f, 24, 3.8f, 8.0f, 3, 0.105f},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " threat " << c.threat);
        EnemyAttackFixture f;
        f.lunar();
        f.mission.activeDifficulty = c.threat;
        f.core.playerPos = {700.0f, 700.0f};
        Enemy e = attacker(f, EnemyType::Warden, c.kind, {880.0f, 528.0f});
        e.bossPhase = c.phase;
        resolveEnemyAttackImpact(f.attack, e);
        // Launched from the right pod, the fan centred on the line from the warden's own position.
        const Vec2 pod{922.0f, 494.0f};
        // Uses the warden's position and not the pod's, so the middle missile flies parallel to
        // the line between warden and operative instead of straight at the operative.
        const Vec2 centreDir = normalize(Vec2{700.0f - 880.0f, 700.0f - 528.0f});
        // expectShots needs a point to aim at, so one is placed along the centre direction from
        // the pod. Its distance of 100 has no influence on the angle.
        expectShots(c, f.core.enemyProjectiles, pod, pod + centreDir * 100.0f);
        // Firing deals no damage by itself; the operative can be hurt only later, by the missiles.
        EXPECT_TRUE(f.hurts.empty());
    }
}

TEST(EnemyAttackShotsTest, MeleeKindsLaunchNothing) {
    for (Kind kind : {Kind::InfestedAttack, Kind::RunnerAttack, Kind::StalkerAttack, Kind::BruteAttack,
                      Kind::CrawlerAttack, Kind::WardenSweep, Kind::WardenSlam, Kind::WardenArcSurge}) {
        EnemyAttackFixture f;
        Enemy e = attacker(f, EnemyType::Infested, kind, {300.0f, 300.0f});
        // Asks for the shots directly, without resolving an impact. An empty list is the rule for
        // all strikes that hit by distance; only the spitter, the coil volley and the missile fan
        // return any.
        EXPECT_TRUE(enemyAttackShots(e, {320.0f, 300.0f}, true, 2, true).empty());
    }
}

TEST(EnemyAttackRunTest, SpitterAttackLaunchesItsShotAtTheImpact) {
    EnemyAttackFixture f;
    f.core.playerPos = {500.0f, 300.0f};
    Enemy e = f.enemy(EnemyType::Spitter, {300.0f, 300.0f});
    ASSERT_TRUE(beginEnemyAttack(e, Kind::SpitterAttack, 0.76f, 0.44f, f.core.playerPos));
    // 0.43 is just short of the impact at 0.44, so the projectile list must still be empty.
    updateEnemyCommittedAttack(f.attack, e, 0.43f);
    EXPECT_TRUE(f.core.enemyProjectiles.empty());
    // At 0.45 the impact is passed and the shot leaves. At 0.65 the attack is still running, as it
    // lasts 0.76, and only the done flag keeps it from firing again.
    updateEnemyCommittedAttack(f.attack, e, 0.02f);
    EXPECT_EQ(f.core.enemyProjectiles.size(), 1u);
    updateEnemyCommittedAttack(f.attack, e, 0.2f);
    EXPECT_EQ(f.core.enemyProjectiles.size(), 1u);
}

}  // namespace
}  // namespace vn
