/*
 * Steps enemies through single AI frames with chosen timers, positions and worlds, and checks the
 * state, timers, sounds and movement that come out. The status tests hand a local enemy straight
 * to updateEnemyAiStatusRuntime, where a true result means the enemy's frame is over. The later
 * tests put enemies into core.enemies and run updateEnemies; the vector holds copies, so results
 * are read back from it and not from the local the test built. Chase calls for brutes, crawlers
 * and wardens end in recording hooks, and burn or bleed damage reaches hit points through the
 * damage hook. Many expected numbers are a rate times the step, so the two must change together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemy_ai_fixture.h"
#include "game/rules/enemies/enemy_ai.h"
#include "game/rules/enemies/enemy_attacks.h"
#include "game/rules/enemies/enemy_senses.h"
#include "game/rules/enemies/enemy_steering.h"

namespace vn {
namespace {

using test::EnemyAiFixture;

// The frame counts in the search tests rest on this step as well: 4.8 s of searching is 96 frames
// of 0.05 s.
constexpr float AI_STEP = 0.05f;  // seconds: long enough for every timer to move visibly

// Reads the enemy inside the scene, since the local a test pushed is only a copy and stays as it
// was.
int stateOf(EnemyAiFixture& f, std::size_t i = 0) { return f.core.enemies[i].awareState; }

// ---- Status runtime ----

TEST(EnemyStatus, CorpseCountsDownAndDoesNothingElse) {
    EnemyAiFixture f;
    std::vector<Enemy> spawned;
    // Dead and with no corpse time given by the test: the update claims the frame and even the hit
    // flash stands still.
    Enemy gone = f.enemy(EnemyType::Infested, Vec2{600, 600});
    gone.alive = false;
    gone.hitFlash = 0.5f;
    EXPECT_TRUE(updateEnemyAiStatusRuntime(f.ai, gone, AI_STEP, spawned));
    EXPECT_FLOAT_EQ(gone.hitFlash, 0.5f);

    // With corpse time left, only the corpse timer and the hit flash run down; the melee cooldown
    // keeps its full second, because a dead enemy takes no part in the ordinary countdown.
    Enemy corpse = f.enemy(EnemyType::Infested, Vec2{600, 600});
    corpse.alive = false;
    corpse.corpseTimer = 1.0f;
    corpse.hitFlash = 0.5f;
    corpse.meleeCooldown = 1.0f;
    EXPECT_TRUE(updateEnemyAiStatusRuntime(f.ai, corpse, AI_STEP, spawned));
    EXPECT_FLOAT_EQ(corpse.corpseTimer, 1.0f - AI_STEP);
    EXPECT_FLOAT_EQ(corpse.hitFlash, 0.5f - AI_STEP);
    EXPECT_FLOAT_EQ(corpse.meleeCooldown, 1.0f);
}

// All timers start at the same value, so one skipped or counted twice shows up as a difference
// from 0.95.
TEST(EnemyStatus, TimersCountDownToZeroAndWoundsHoldTheirTimers) {
    EnemyAiFixture f;
    std::vector<Enemy> spawned;
    Enemy e = f.enemy(EnemyType::Infested, Vec2{600, 600});
    float* timers[] = {&e.meleeCooldown, &e.rangedCooldown, &e.dashTimer, &e.coilTimer, &e.missileTimer,
                       &e.droneTimer, &e.hitPulse, &e.hasteTimer, &e.rageTimer, &e.specialTimer, &e.trailTimer,
                       &e.rootTimer};
    for (float* t : timers) *t = 1.0f;
    // Shorter than the step: 0.02 - 0.05 has to stop at 0 and not go on to -0.03.
    e.attackTimer = 0.02f;
    EXPECT_FALSE(updateEnemyAiStatusRuntime(f.ai, e, AI_STEP, spawned));
    for (float* t : timers) EXPECT_FLOAT_EQ(*t, 1.0f - AI_STEP);
    EXPECT_FLOAT_EQ(e.attackTimer, 0.0f);

    Enemy wounded = f.enemy(EnemyType::Infested, Vec2{600, 600});
    // Two lost limbs, each holding its own timer. Both read a full 1.0 after the update, not 0.95,
    // so the effect of a lost limb cannot run out while the status bit is set.
    wounded.statusBits = LOST_RIGHT_ARM | LOST_LEFT_LEG;
    wounded.attackKind = 1;
    wounded.attackTimer = 0.5f;
    updateEnemyAiStatusRuntime(f.ai, wounded, AI_STEP, spawned);
    EXPECT_FLOAT_EQ(wounded.stunTimer2, 1.0f);
    EXPECT_FLOAT_EQ(wounded.slowTimer, 1.0f);
    // A committed attack owns the pose timer.
    EXPECT_FLOAT_EQ(wounded.attackTimer, 0.5f);
}

// One damage-over-time effect: burn picks which timer and tick pair the test sets, yOffset is
// where the damage point lies relative to the enemy's y, and interval is the wait until the next
// tick.
struct DotCase {
    const char* name;
    bool burn;
    int damage;
    int source;
    float yOffset;
    float interval;
};

TEST(EnemyStatus, BurningAndBleedingTickDamage) {
    const DotCase cases[] = {
        {"burning", true, 3, 4, -12.0f, 0.55f},
        {"bleeding", false, 4, 12, -10.0f, 0.62f},
    };
    for (const DotCase& c : cases) {
        EnemyAiFixture f;
        std::vector<Enemy> spawned;
        // With 50 hit points the first tick cannot kill, so the update must return false although
        // damage was dealt.
        Enemy e = f.enemy(EnemyType::Infested, Vec2{600, 600}, 50);
        (c.burn ? e.burnTimer : e.bleedTimer) = 2.0f;
        (c.burn ? e.burnTick : e.bleedTick) = 0.01f;
        // The tick counter of 0.01 runs out within this 0.05 step. It restarts at the whole
        // interval, 0.55 or 0.62, and the 0.04 of overshoot is not carried over.
        EXPECT_FALSE(updateEnemyAiStatusRuntime(f.ai, e, AI_STEP, spawned)) << c.name;
        ASSERT_EQ(f.damages.size(), 1u) << c.name;
        EXPECT_EQ(f.damages[0].damage, c.damage) << c.name;
        EXPECT_EQ(f.damages[0].source, c.source) << c.name;
        EXPECT_EQ(f.damages[0].zone, HitZone::Torso) << c.name;
        EXPECT_FLOAT_EQ(f.damages[0].point.y, 600.0f + c.yOffset) << c.name;
        EXPECT_FLOAT_EQ(c.burn ? e.burnTick : e.bleedTick, c.interval) << c.name;

        // The next tick waits the whole interval; a killing tick ends the enemy's frame.
        updateEnemyAiStatusRuntime(f.ai, e, AI_STEP, spawned);
        EXPECT_EQ(f.damages.size(), 1u) << c.name;
        // Hit points equal to the tick's damage bring the enemy to exactly 0. The fixture's hook
        // then clears alive, and the update has to notice that after the hook returns.
        e.hp = c.damage;
        (c.burn ? e.burnTick : e.bleedTick) = 0.0f;
        EXPECT_TRUE(updateEnemyAiStatusRuntime(f.ai, e, AI_STEP, spawned)) << c.name;
        EXPECT_FALSE(e.alive) << c.name;
    }
}

TEST(EnemyStatus, ImpactAndStunHoldTheEnemyAndCancelItsAttack) {
    EnemyAiFixture f;
    std::vector<Enemy> spawned;
    Enemy hit = f.enemy(EnemyType::Infested, Vec2{600, 600});
    // A hit that is still recoiling drops the running attack and its pose timer, then lets the
    // enemy slide to a stop: 10 x exp(-0.5) is about 6.07 after one step.
    hit.recoilTimer = 0.2f;
    hit.attackKind = 2;
    hit.attackElapsed = 0.1f;
    hit.attackTimer = 0.4f;
    hit.velocity = Vec2{10, 0};
    EXPECT_TRUE(updateEnemyAiStatusRuntime(f.ai, hit, AI_STEP, spawned));
    EXPECT_EQ(hit.attackKind, 0);
    EXPECT_FLOAT_EQ(hit.attackTimer, 0.0f);
    EXPECT_NEAR(hit.velocity.x, 10.0f * std::exp(-10.0f * AI_STEP), 1e-4f);
    EXPECT_NEAR(hit.animClock, 2.2f * AI_STEP, 1e-6f);

    Enemy stunned = f.enemy(EnemyType::Infested, Vec2{600, 600});
    // A stun also cancels the attack but brakes harder, 10 x exp(-0.65) or about 5.22, and runs
    // the animation clock slower, 0.06 against 0.11 per step.
    stunned.stunTimer = 1.0f;
    stunned.attackKind = 1;
    stunned.velocity = Vec2{10, 0};
    EXPECT_TRUE(updateEnemyAiStatusRuntime(f.ai, stunned, AI_STEP, spawned));
    EXPECT_EQ(stunned.attackKind, 0);
    EXPECT_NEAR(stunned.velocity.x, 10.0f * std::exp(-13.0f * AI_STEP), 1e-4f);
    EXPECT_NEAR(stunned.animClock, 1.2f * AI_STEP, 1e-6f);
}

TEST(EnemyStatus, NestHookClaimsTheEnemy) {
    EnemyAiFixture f;
    std::vector<Enemy> spawned;
    int nestCalls = 0;
    // The hook itself decides by type which enemies it owns. The runtime asks it for the walker
    // too, which is why two calls are expected, and goes on only when it answers false.
    f.ai.hooks.updateCrawlerNestAiRuntime = [&](Enemy& e, float, std::vector<Enemy>&) {
        ++nestCalls;
        return e.type == static_cast<std::int32_t>(EnemyType::CrawlerNest);
    };
    Enemy nest = f.enemy(EnemyType::CrawlerNest, Vec2{600, 600});
    Enemy walker = f.enemy(EnemyType::Infested, Vec2{600, 600});
    EXPECT_TRUE(updateEnemyAiStatusRuntime(f.ai, nest, AI_STEP, spawned));
    EXPECT_FALSE(updateEnemyAiStatusRuntime(f.ai, walker, AI_STEP, spawned));
    EXPECT_EQ(nestCalls, 2);
}

TEST(EnemyStatus, TierThreeRegeneratesWholePointsAndKeepsTheRest) {
    EnemyAiFixture f;
    std::vector<Enemy> spawned;
    f.core.profile.level = 20;  // 1 + 0.035 x 20 = 1.7 per second
    Enemy e = f.enemy(EnemyType::Runner, Vec2{600, 600}, 100);
    e.eliteTier = 3;
    e.hp = 90;
    // A one-second step earns 1.7 points: one whole point goes to the hit points and 0.7 waits in
    // regenCarry.
    updateEnemyAiStatusRuntime(f.ai, e, 1.0f, spawned);
    EXPECT_EQ(e.hp, 91);
    EXPECT_NEAR(e.regenCarry, 0.7f, 1e-5f);
    // Two seconds of flash outlast the one-second step, so healing is blocked for the whole
    // update. Without the block, 0.7 + 1.7 = 2.4 would have added two points.
    e.hitFlash = 2.0f;
    updateEnemyAiStatusRuntime(f.ai, e, 1.0f, spawned);
    EXPECT_EQ(e.hp, 91);
    // At full health with no flash, healing is allowed again but must not lift the enemy above the
    // 100 it was built with.
    e.hp = 100;
    e.hitFlash = 0.0f;
    updateEnemyAiStatusRuntime(f.ai, e, 1.0f, spawned);
    EXPECT_EQ(e.hp, 100);
}

// ---- Awareness ----

// The operative far out of every sight range and nothing to hear: an engaged walker searches
// for 4.8 s, walks home and forgets.
TEST(EnemyAwarenessTimeline, EngagedThenSearchThenReturnThenIdle) {
    EnemyAiFixture f;
    // About 781 units from the enemy, so neither sight nor close range can interfere with the
    // timers under test.
    f.core.playerPos = Vec2{100.0f, 100.0f};
    Enemy e = f.engagedEnemy(EnemyType::Infested, Vec2{700.0f, 600.0f});
    e.homePos = Vec2{760.0f, 600.0f};
    e.targetPos = Vec2{700.0f, 620.0f};
    f.core.enemies.push_back(e);

    updateEnemies(f.ai, AI_STEP);
    // Losing sight drops an engaged enemy from state 3 to 4 in the very first update.
    EXPECT_EQ(stateOf(f), 4);
    int frame = 1;
    // Together with the update above this makes 95 frames, or 4.75 s, all of them still inside the
    // 4.8 s search.
    for (; frame < 95; ++frame) {
        updateEnemies(f.ai, AI_STEP);
        ASSERT_EQ(stateOf(f), 4) << "frame " << frame;
    }
    // Frame 96 is where the timer reaches zero. The second update leaves room for rounding in the
    // repeated subtraction and for a change of state seen one frame late.
    updateEnemies(f.ai, AI_STEP);
    updateEnemies(f.ai, AI_STEP);
    EXPECT_EQ(stateOf(f), 5);
    // The limit of 400 frames, 20 s, ends the loop if the walk home never arrives; the checks
    // below then fail instead of the test hanging.
    for (int i = 0; i < 400 && stateOf(f) == 5; ++i) updateEnemies(f.ai, AI_STEP);
    const Enemy& home = f.core.enemies[0];
    EXPECT_EQ(home.awareState, 0);
    EXPECT_FLOAT_EQ(home.awareness, 0.0f);
    EXPECT_LE(length(home.pos - home.homePos), 10.0f);
    EXPECT_FLOAT_EQ(home.navGoal.x, home.homePos.x);
    // Searching, returning and forgetting make no sound; the alert cry belongs to becoming
    // engaged.
    EXPECT_TRUE(f.sounds.empty());
}

TEST(EnemyAwarenessTimeline, ThreatAnalysisShortensTheSearch) {
    EnemyAiFixture f;
    f.core.playerPos = Vec2{100.0f, 100.0f};
    f.core.profile.skillRanks[SKILL_THREAT_ANALYSIS] = 5;  // 1.9 x faster: 4.8 s last 2.53 s
    Enemy e = f.engagedEnemy(EnemyType::Infested, Vec2{700.0f, 600.0f});
    // Home is 200 away, so the enemy cannot arrive and fall back to idle within the two frames in
    // which state 5 is expected.
    e.homePos = Vec2{900.0f, 600.0f};
    f.core.enemies.push_back(e);
    // 4.8 / 1.9 is 2.53 s or 50.5 frames: after 50 the search still runs, after 52 it is over.
    for (int frame = 0; frame < 50; ++frame) updateEnemies(f.ai, AI_STEP);
    EXPECT_EQ(stateOf(f), 4);
    for (int frame = 0; frame < 2; ++frame) updateEnemies(f.ai, AI_STEP);
    EXPECT_EQ(stateOf(f), 5);
}

TEST(EnemyAwarenessTimeline, HeardPulseOverridesTheSearchAtOnce) {
    EnemyAiFixture f;
    f.core.playerPos = Vec2{100.0f, 100.0f};
    Enemy e = f.idleEnemy(EnemyType::Infested, Vec2{700.0f, 600.0f});
    e.awareState = 4;
    // Three seconds of search remain, so the change of state can only come from the pulse and not
    // from the timer running out.
    e.stateTimer = 3.0f;
    f.core.enemies.push_back(e);
    f.core.soundPulses.push_back(SoundPulse{Vec2{760.0f, 600.0f}, 150.0f, 0.5f, 0.5f});
    updateEnemies(f.ai, AI_STEP);
    const Enemy& after = f.core.enemies[0];
    EXPECT_EQ(after.awareState, 2);
    // The state timer is set to 4.1 before the frame's countdown, so one step is already gone. The
    // enemy also starts walking in this same update, as the position check shows.
    EXPECT_NEAR(after.stateTimer, 4.1f - AI_STEP, 1e-5f);
    EXPECT_FLOAT_EQ(after.targetPos.x, 760.0f);
    EXPECT_FLOAT_EQ(after.navGoal.x, 760.0f);
    EXPECT_FLOAT_EQ(after.awareness, 0.12f);
    EXPECT_GT(after.pos.x, 700.0f);
}

TEST(EnemyAwarenessTimeline, UnseenAwarenessFadesWithTheFrameTime) {
    EnemyAiFixture f;
    f.core.playerPos = Vec2{100.0f, 100.0f};
    Enemy e = f.idleEnemy(EnemyType::Infested, Vec2{700.0f, 600.0f});
    e.awareState = 1;
    e.awareness = 0.5f;
    // Longer than the 0.75 s the test runs, so the state does not expire and cut the fading short.
    e.stateTimer = 2.0f;
    f.core.enemies.push_back(e);
    updateEnemies(f.ai, 0.25f);
    EXPECT_NEAR(f.core.enemies[0].awareness, 0.46f, 1e-5f);  // 0.5 - 0.16 x 0.25
    // A step twice as long takes twice as much, 0.08 after 0.04; a fixed loss per frame would fail
    // one of the two checks.
    updateEnemies(f.ai, 0.5f);
    EXPECT_NEAR(f.core.enemies[0].awareness, 0.38f, 1e-5f);
}

TEST(EnemyAwarenessTimeline, SightRaisesAwarenessSuspicionFirstThenEngagement) {
    EnemyAiFixture f;
    // 100 away, facing the operative: +1.25 per second, engaged above 0.55.
    Enemy e = f.idleEnemy(EnemyType::Infested, f.core.playerPos + Vec2{100.0f, 0.0f});
    e.facing = Vec2{-1.0f, 0.0f};
    f.core.enemies.push_back(e);
    // 1.25 x 0.2 = 0.25 makes the enemy suspicious only. The next update brings 0.5, still under
    // 0.55, and the third 0.75, which engages it.
    updateEnemies(f.ai, 0.2f);
    EXPECT_EQ(stateOf(f), 1);
    EXPECT_NEAR(f.core.enemies[0].awareness, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(f.core.enemies[0].stateTimer, 2.4f - 0.2f);
    updateEnemies(f.ai, 0.2f);
    updateEnemies(f.ai, 0.2f);
    EXPECT_EQ(stateOf(f), 3);
    ASSERT_EQ(f.sounds.size(), 1u);
    EXPECT_EQ(f.sounds[0].sfx, Sfx::enemyAlert);
    EXPECT_FLOAT_EQ(f.sounds[0].pitch, 1.0f);
    // The enemy is already engaged here, so the cry must not repeat: it goes with entering the
    // state, not with being in it.
    updateEnemies(f.ai, 0.2f);
    EXPECT_EQ(f.sounds.size(), 1u);
}

TEST(EnemyAwarenessTimeline, CloseSightEngagesAtTheLowerThreshold) {
    EnemyAiFixture f;
    // 50 away: +3.2 per second; 0.32 is above the close threshold 0.22.
    Enemy e = f.idleEnemy(EnemyType::Infested, f.core.playerPos + Vec2{50.0f, 0.0f});
    e.facing = Vec2{-1.0f, 0.0f};
    f.core.enemies.push_back(e);
    // 3.2 x 0.1 = 0.32 would not pass the 0.55 needed further out, so engaging after a single step
    // proves the lower threshold was used.
    updateEnemies(f.ai, 0.1f);
    EXPECT_EQ(stateOf(f), 3);
}

// Type and world choose the cry. Only the two warden rows are louder, 0.96 against 0.78.
struct AlertCase {
    const char* name;
    EnemyType type;
    bool lunar;
    Sfx sfx;
    float volume;
};

TEST(EnemyAlert, AlertCryByTypeAndWorld) {
    const AlertCase cases[] = {
        {"facility walker", EnemyType::Infested, false, Sfx::enemyAlert, 0.78f},
        {"lunar walker", EnemyType::Infested, true, Sfx::lunarHusk, 0.78f},
        {"lunar stalker", EnemyType::Stalker, true, Sfx::lunarStalker, 0.78f},
        {"lunar nest", EnemyType::CrawlerNest, true, static_cast<Sfx>(45), 0.78f},
        {"facility warden", EnemyType::Warden, false, Sfx::bossRoar, 0.96f},
        {"lunar warden", EnemyType::Warden, true, Sfx::lunarSentinel, 0.96f},
    };
    for (const AlertCase& c : cases) {
        EnemyAiFixture f;
        if (c.lunar) f.lunar();
        // At the operative's own position the world volume is the full volume.
        Enemy e = f.enemy(c.type, f.core.playerPos);
        // Called directly, without raising awareness first, so the test covers types that may
        // never reach the engaged state by sight.
        playEnemyAlert(f.ai, e);
        ASSERT_EQ(f.sounds.size(), 1u) << c.name;
        EXPECT_EQ(f.sounds[0].sfx, c.sfx) << c.name;
        EXPECT_FLOAT_EQ(f.sounds[0].volume, c.volume) << c.name;
    }
}

// ---- The pass ----

TEST(EnemyPass, StaggerCancelsTheAttackAndSkipsEverythingElse) {
    EnemyAiFixture f;
    Enemy e = f.engagedEnemy(EnemyType::Infested, f.core.playerPos + Vec2{15.0f, 0.0f});
    e.pos = f.core.playerPos + Vec2{25.0f, 0.0f};
    e.staggerTimer = 0.5f;
    e.attackKind = 1;
    e.attackElapsed = 0.2f;
    e.attackDuration = 0.6f;
    e.attackImpactAt = 0.3f;
    e.attackTimer = 0.4f;
    e.velocity = Vec2{20.0f, 0.0f};
    f.core.enemies.push_back(e);
    // Stagger comes before the attack update: the swing is wiped instead of advanced. The velocity
    // is damped to 20 x exp(-0.4), about 13.4, yet it does not move the enemy, whose position
    // stays the same.
    updateEnemies(f.ai, AI_STEP);
    const Enemy& after = f.core.enemies[0];
    EXPECT_EQ(after.attackKind, 0);
    EXPECT_FLOAT_EQ(after.attackElapsed, 0.0f);
    EXPECT_FALSE(after.attackImpactDone);
    EXPECT_FLOAT_EQ(after.attackTimer, 0.0f);
    EXPECT_NEAR(after.velocity.x, 20.0f * std::exp(-8.0f * AI_STEP), 1e-4f);
    EXPECT_NEAR(after.animClock, 2.0f * AI_STEP, 1e-6f);
    EXPECT_FLOAT_EQ(after.pos.x, e.pos.x);
    EXPECT_TRUE(f.hurts.empty());
}

TEST(EnemyPass, RunningAttackTakesTheFrame) {
    EnemyAiFixture f;
    Enemy e = f.engagedEnemy(EnemyType::Infested, f.core.playerPos + Vec2{60.0f, 0.0f});
    // This attack has no lunge and its impact is 0.32 s away, so any change of position after one
    // step would have to come from the chase code.
    ASSERT_TRUE(beginEnemyAttack(e, EnemyAttackKind::InfestedAttack, 0.62f, 0.32f, f.core.playerPos));
    f.core.enemies.push_back(e);
    updateEnemies(f.ai, AI_STEP);
    EXPECT_FLOAT_EQ(f.core.enemies[0].attackElapsed, AI_STEP);
    EXPECT_FLOAT_EQ(f.core.enemies[0].pos.x, e.pos.x);
}

TEST(EnemyPass, ChaseTypesGoThroughTheirHooksAndEveryLiveEnemyThroughThePhaseHook) {
    EnemyAiFixture f;
    f.core.enemies.push_back(f.engagedEnemy(EnemyType::Brute, f.core.playerPos + Vec2{100.0f, 0.0f}));
    f.core.enemies.push_back(f.engagedEnemy(EnemyType::Crawler, f.core.playerPos + Vec2{0.0f, 80.0f}));
    f.core.enemies.push_back(f.engagedEnemy(EnemyType::Warden, f.core.playerPos + Vec2{-120.0f, 0.0f}));
    // The fourth enemy is dead. The phase hook must be called for the three living ones only,
    // while the corpse still goes through the pass.
    Enemy corpse = f.enemy(EnemyType::Infested, Vec2{700, 700});
    corpse.alive = false;
    corpse.corpseTimer = 2.0f;
    f.core.enemies.push_back(corpse);
    updateEnemies(f.ai, AI_STEP);
    ASSERT_EQ(f.chases.size(), 3u);
    EXPECT_EQ(f.chases[0].who, "brute");
    EXPECT_NEAR(f.chases[0].distance, 100.0f, 1e-3f);
    EXPECT_EQ(f.chases[1].who, "crawler");
    // The crawler's hook receives its place in core.enemies instead of a distance, so the order of
    // the pushes above matters.
    EXPECT_EQ(f.chases[1].index, 1u);
    EXPECT_EQ(f.chases[2].who, "warden");
    EXPECT_NEAR(f.chases[2].distance, 120.0f, 1e-3f);
    EXPECT_EQ(f.wardenPhaseCalls, 3);
}

TEST(EnemyPass, EnemiesBornDuringThePassJoinAfterItAndWaitAFrame) {
    EnemyAiFixture f;
    int nestCalls = 0;
    f.ai.hooks.updateCrawlerNestAiRuntime = [&](Enemy& e, float, std::vector<Enemy>& spawned) {
        ++nestCalls;
        if (e.type != static_cast<std::int32_t>(EnemyType::CrawlerNest)) return false;
        Enemy child = f.idleEnemy(EnemyType::Crawler, e.pos + Vec2{30.0f, 0.0f});
        // Newborns go into the separate list because growing core.enemies during the pass could
        // move its storage and leave the reference e dangling.
        spawned.push_back(child);
        spawned.push_back(child);
        return true;
    };
    f.core.enemies.push_back(f.idleEnemy(EnemyType::CrawlerNest, Vec2{700, 700}));
    f.core.enemies.push_back(f.idleEnemy(EnemyType::Infested, Vec2{800, 700}));
    updateEnemies(f.ai, AI_STEP);
    // Two calls for the two original enemies: the children join the list without being updated, so
    // they still stand exactly 30 beside the nest.
    EXPECT_EQ(nestCalls, 2);
    ASSERT_EQ(f.core.enemies.size(), 4u);
    EXPECT_EQ(f.core.enemies[2].type, static_cast<std::int32_t>(EnemyType::Crawler));
    EXPECT_FLOAT_EQ(f.core.enemies[2].pos.x, 730.0f);
}

// ---- Engaged behaviour ----

TEST(EnemyEngaged, MeleeTypesStrikeOnlyInsideTheirReachAndSetTheirCooldown) {
    struct Case {
        const char* what;
        EnemyType type;
        bool lunar;
        float distance;
        int attackKind;  // 0: no strike this frame
        float duration, impactAt, cooldown;
    };
    // In the striking rows the cooldown outlasts the attack, 1.02 against 0.62 for the first, so a
    // pause follows before the next strike. It is set after this frame's countdown and therefore
    // reads its full value.
    const Case cases[] = {
        {"facility walker", EnemyType::Infested, false, 20.0f, 1, 0.62f, 0.32f, 1.02f},
        {"lunar walker", EnemyType::Infested, true, 20.0f, 1, 0.68f, 0.36f, 1.16f},
        {"facility runner within 23", EnemyType::Runner, false, 22.0f, 2, 0.54f, 0.28f, 0.84f},
        {"lunar runner within 23", EnemyType::Runner, true, 22.0f, 2, 0.58f, 0.30f, 0.92f},
        // Between 23 and 36 a runner neither slashes nor dashes.
        {"runner at 30", EnemyType::Runner, false, 30.0f, 0, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyAiFixture f;
        if (c.lunar) f.lunar();
        f.core.enemies.push_back(f.engagedEnemy(c.type, f.core.playerPos + Vec2{c.distance, 0.0f}));
        updateEnemies(f.ai, AI_STEP);
        const Enemy& e = f.core.enemies[0];
        EXPECT_EQ(e.attackKind, c.attackKind);
        EXPECT_FLOAT_EQ(e.attackDuration, c.duration);
        EXPECT_FLOAT_EQ(e.attackImpactAt, c.impactAt);
        EXPECT_FLOAT_EQ(e.meleeCooldown, c.cooldown);
        // The dash stays unused in all rows, which for the runner at 30 shows that it really waits
        // instead of choosing its other attack.
        EXPECT_FLOAT_EQ(e.dashTimer, 0.0f);
    }
}

TEST(EnemyEngaged, SpitterFiresAndCoolsDownByWorldAndMark) {
    struct Case {
        bool lunar;
        float painted;
        float cooldown;
    } cases[] = {{false, 0.0f, 1.75f}, {true, 0.0f, 1.95f}, {true, 2.0f, 1.12f}};
    for (const Case& c : cases) {
        EnemyAiFixture f;
        if (c.lunar) f.lunar();
        // A painted operative shortens the lunar spitter's pause from 1.95 to 1.12.
        f.core.targetPainted = c.painted;
        f.core.enemies.push_back(f.engagedEnemy(EnemyType::Spitter, f.core.playerPos + Vec2{150.0f, 0.0f}));
        updateEnemies(f.ai, AI_STEP);
        const Enemy& e = f.core.enemies[0];
        EXPECT_EQ(e.attackKind, 3);
        EXPECT_FLOAT_EQ(e.rangedCooldown, c.cooldown);
        // Holding ground between 105 and 205.
        EXPECT_FLOAT_EQ(e.pos.x, f.core.playerPos.x + 150.0f);
    }
}

TEST(EnemyEngaged, SpitterTooCloseBacksAwayWithoutFiring) {
    EnemyAiFixture f;
    // 70 is below the 105 where a spitter holds its ground. It retreats while still facing the
    // operative, so movement and facing point in opposite directions.
    f.core.enemies.push_back(f.engagedEnemy(EnemyType::Spitter, f.core.playerPos + Vec2{70.0f, 0.0f}));
    updateEnemies(f.ai, AI_STEP);
    const Enemy& e = f.core.enemies[0];
    EXPECT_EQ(e.attackKind, 0);
    EXPECT_GT(e.pos.x, f.core.playerPos.x + 70.0f);
    EXPECT_FLOAT_EQ(e.facing.x, -1.0f);
}

TEST(EnemyEngaged, RunnerDashesFromTheFlank) {
    EnemyAiFixture f;
    // At 60 a runner is beyond its slash and inside its dash range. The dash moves it in the same
    // frame and sets a 0.32 pose timer that outlasts the 0.28 of movement.
    f.core.enemies.push_back(f.engagedEnemy(EnemyType::Runner, f.core.playerPos + Vec2{60.0f, 0.0f}));
    updateEnemies(f.ai, AI_STEP);
    const Enemy& e = f.core.enemies[0];
    EXPECT_FLOAT_EQ(e.dashTimer, 0.28f);
    EXPECT_FLOAT_EQ(e.rangedCooldown, 2.1f);
    EXPECT_FLOAT_EQ(e.attackTimer, 0.32f);
    EXPECT_LT(e.pos.x, f.core.playerPos.x + 60.0f);
}

TEST(EnemyEngaged, LunarStalkerPaintsTheOperative) {
    EnemyAiFixture f;
    f.lunar();
    // The aim fixes which side counts as behind, so the flanking goal below can be worked out: 48
    // back along x and 28 to the side along y.
    f.core.aimDir = Vec2{1.0f, 0.0f};
    f.core.enemies.push_back(f.engagedEnemy(EnemyType::Stalker, f.core.playerPos + Vec2{90.0f, 0.0f}));
    updateEnemies(f.ai, AI_STEP);
    const Enemy& e = f.core.enemies[0];
    EXPECT_FLOAT_EQ(e.dashTimer, 0.52f);
    EXPECT_FLOAT_EQ(e.rangedCooldown, 3.15f);
    EXPECT_FLOAT_EQ(f.core.targetPainted, 4.8f);
    EXPECT_EQ(f.core.statusText, "EVA STALKER // TARGET PAINTED");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 0.72f);
    // Behind the aim and to the stalker's side: (300 - 48, 300 + 28).
    EXPECT_FLOAT_EQ(e.navGoal.x, 252.0f);
    EXPECT_FLOAT_EQ(e.navGoal.y, 328.0f);
    bool cried = false;
    // Searches all sounds instead of counting them, as the frame may play others besides the
    // stalker's cry.
    for (const auto& s : f.sounds) cried = cried || s.sfx == Sfx::lunarStalker;
    EXPECT_TRUE(cried);
}

TEST(EnemyEngaged, FacilityStalkerOutOfLungeRangeOnlyFlanks) {
    EnemyAiFixture f;
    // The same 90 as in the lunar test. Here it is out of range, so neither the dash nor the mark
    // may appear.
    f.core.enemies.push_back(f.engagedEnemy(EnemyType::Stalker, f.core.playerPos + Vec2{90.0f, 0.0f}));
    updateEnemies(f.ai, AI_STEP);
    EXPECT_FLOAT_EQ(f.core.enemies[0].dashTimer, 0.0f);
    EXPECT_FLOAT_EQ(f.core.targetPainted, 0.0f);
}

}  // namespace
}  // namespace vn
