// The relay core's hazards per difficulty: quakes, meteors, vent sweeps, decompression and the
// core collapse, and what leaving the room cancels.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/rules/world/lunar_arena_hazards.h"

namespace vn {
namespace {

// Steps the relay core's hazard rules on hand-set state and checks the timers, effects and damage
// that come out. HazardFixture owns the mission, combat and core state; its step() wraps them in a
// scene whose callback logs each hit as a Hurt, so a test can read the amount, source, push and
// kind afterwards. A test isolates one hazard by setting the other timers to 100 s, far beyond the
// steps it takes, and by placing the player on or off the danger spot. What is expected then
// follows from the clock value after the step, not before it.
struct Hurt {
    int amount;
    Vec2 from;
    float knockback;
    DamageKind kind;
};

// Starts in room 10 of the lunar outpost, the place where the hazards run. A test that wants them
// off changes the room or the mission id.
struct HazardFixture {
    GameplayCoreState core;
    MissionRuntimeState mission;
    CombatLoadoutState combat;
    std::vector<Hurt> hurts;

    explicit HazardFixture(int difficulty) {
        mission.missionId = "lunar_outpost";
        mission.room = 10;
        mission.activeDifficulty = difficulty;
        core.playerPos = {768.0f, 560.0f};
    }
    void step(float dt) {
        // The scene is rebuilt for each step, but the callback appends to the fixture's own list,
        // so hits add up over a whole test.
        LunarArenaScene s{core, mission, combat, [this](int amount, Vec2 from, float knockback, DamageKind kind) {
                              hurts.push_back({amount, from, knockback, kind});
                          }};
        updateLunarArenaHazards(s, dt);
    }
    LunarHazardState& h() { return mission.lunarHazard; }
};

// The first quake comes from the timer's starting value and each later one from a reload of 9 s,
// giving 5.5, 14.5 and 23.5 on the hazard clock.
TEST(LunarArena, NormalHasOnlyTremorsEveryNineSeconds) {
    HazardFixture f(0);
    std::vector<float> quakeTimes;
    float last = f.h().quakeTimer;
    // A quarter second is exact in binary, so a hundred steps add up without drift and the quake
    // times can be compared for plain equality.
    for (int i = 0; i < 100; ++i) {  // 25 s in steps of 0.25
        f.step(0.25f);
        EXPECT_FALSE(f.h().meteorPending);
        EXPECT_FLOAT_EQ(f.h().ventTimer, 0.0f);
        EXPECT_FLOAT_EQ(f.h().decompressionTimer, 0.0f);
        // The timer otherwise only counts down, so a rise from one step to the next means that a
        // quake has just fired and reloaded it.
        if (f.h().quakeTimer > last) {
            quakeTimes.push_back(f.h().hazardClock);
            EXPECT_EQ(f.core.statusText, "LUNAR TREMOR");
            EXPECT_FLOAT_EQ(f.core.statusTimer, 0.85f);
            EXPECT_GE(f.core.screenShake, 0.52f);
        }
        last = f.h().quakeTimer;
    }
    EXPECT_EQ(quakeTimes, (std::vector<float>{5.5f, 14.5f, 23.5f}));
    EXPECT_TRUE(f.hurts.empty());
    // Twelve pieces of debris per quake. The hazard step adds effects but does not age them out,
    // so all three quakes are still in the list.
    EXPECT_EQ(f.core.fx.size(), 3u * 12u);
    EXPECT_FLOAT_EQ(f.h().meteorTimer, 4.0f);  // no meteors: the timer is never run
}

// Each row sets the quake off in a single step and reads everything it sets: banner, next
// interval, shake, vent sweep, decompression and debris.
TEST(LunarArena, QuakeByDifficulty) {
    struct Case {
        int difficulty;
        // The clock advances before the banner is chosen: 6.25 becomes 6.5, which is 0.5 into its
        // two-second period and gives the breach, while 7.25 becomes 7.5, 1.5 into it, and gives
        // the structural failure.
        float hazardClockBefore;
        const char* banner;
        float nextQuake, shake, vent, decompression;
        std::size_t debris;
    };
    const Case cases[] = {
        {0, 5.25f, "LUNAR TREMOR", 9.0f, 0.52f, 0.0f, 0.0f, 12},
        {1, 5.25f, "MOONQUAKE // CORE UNSTABLE", 6.5f, 0.82f, 1.55f, 0.0f, 17},
        // HERO: clock 6.5 is in the first half of its two-second period, 7.5 is not.
        {2, 6.25f, "HERO // HULL BREACH // DECOMPRESSION", 4.0f, 1.15f, 2.4f, 1.8f, 22},
        {2, 7.25f, "MOONQUAKE // STRUCTURAL FAILURE", 4.0f, 1.15f, 2.4f, 0.0f, 22},
        {3, 7.25f, "MOONQUAKE // STRUCTURAL FAILURE", 4.0f, 1.15f, 2.4f, 0.0f, 22},
    };
    for (const Case& c : cases) {
        HazardFixture f(c.difficulty);
        f.h().hazardClock = c.hazardClockBefore;
        // Equal to the step, so the timer reaches zero exactly and the quake must fire at zero,
        // not only below it.
        f.h().quakeTimer = 0.25f;
        // A meteor landing here would add its own particles and spoil the debris count.
        f.h().meteorTimer = 100.0f;
        f.core.playerPos = {1200.0f, 800.0f};  // off every vent lane
        f.step(0.25f);
        EXPECT_EQ(f.core.statusText, c.banner) << c.difficulty;
        EXPECT_FLOAT_EQ(f.h().quakeTimer, c.nextQuake) << c.difficulty;
        EXPECT_FLOAT_EQ(f.core.screenShake, c.shake) << c.difficulty;
        // The full length is expected, so a sweep begun by this quake must not lose the current
        // step's time. The decompression timer below follows the same rule.
        EXPECT_FLOAT_EQ(f.h().ventTimer, c.vent) << c.difficulty;
        EXPECT_FLOAT_EQ(f.h().decompressionTimer, c.decompression) << c.difficulty;
        ASSERT_EQ(f.core.fx.size(), c.debris) << c.difficulty;
        // Debris i = 1 at angle 2.39996 + t around the operative.
        const float a = 2.39996f + f.h().hazardClock;
        // Debris starts on an ellipse around the player, 58 units wide and 42 high, and drifts
        // outward at 18 along the same angle.
        EXPECT_NEAR(f.core.fx[1].pos.x, 1200.0f + std::cos(a) * 58.0f, 1e-3f);
        EXPECT_NEAR(f.core.fx[1].pos.y, 800.0f + std::sin(a) * 42.0f, 1e-3f);
        EXPECT_NEAR(f.core.fx[1].vel.x, 18.0f * std::cos(a), 1e-4f);
        EXPECT_EQ(f.core.fx[1].kind, 0);
        EXPECT_FLOAT_EQ(f.core.fx[1].life, 0.46f);
        EXPECT_FLOAT_EQ(f.core.fx[1].size, 0.55f);
    }
}

// The aim point lies on a 54 by 42 ellipse around the player, at an angle taken from the clock and
// the player's x, and is then held inside the arena bounds.
TEST(LunarArena, MeteorIsAimedNearTheOperativeAndClamped) {
    struct Case {
        int difficulty;
        Vec2 player;
        float fuse, nextMeteor;
    };
    const Case cases[] = {
        {1, {700.0f, 500.0f}, 0.88f, 5.6f},
        {2, {700.0f, 500.0f}, 0.55f, 3.1f},
        {2, {100.0f, 900.0f}, 0.55f, 3.1f},
    };
    for (const Case& c : cases) {
        HazardFixture f(c.difficulty);
        f.core.playerPos = c.player;
        f.h().quakeTimer = 100.0f;
        f.h().meteorTimer = 0.125f;
        f.h().hazardClock = 2.0f;
        f.step(0.125f);
        ASSERT_TRUE(f.h().meteorPending);
        // The clock has already moved from 2.0 to 2.125 when the aim is taken. For x = 700 the
        // angle is about 5.03, which puts the target near x = 717.
        const float a = 1.71f * 2.125f + 0.002f * c.player.x;
        // The player at (100, 900) reaches both limits whatever the angle: x can be at most 154,
        // so it becomes 256, and y is at least 858, so it becomes 800.
        EXPECT_NEAR(f.h().meteorTarget.x, std::clamp(c.player.x + 54.0f * std::cos(a), 256.0f, 1248.0f), 1e-3f);
        EXPECT_NEAR(f.h().meteorTarget.y, std::clamp(c.player.y + 42.0f * std::sin(a), 224.0f, 800.0f), 1e-3f);
        EXPECT_FLOAT_EQ(f.h().meteorTimer, c.nextMeteor);
        EXPECT_LE(f.h().meteorFuse, c.fuse);
        // The bounds accept a fuse that has already burned for the launching step as well as one
        // still at full length.
        EXPECT_GT(f.h().meteorFuse, c.fuse - 0.125f - 1e-6f);
        // No second meteor while one is pending, whatever its timer.
        const Vec2 target = f.h().meteorTarget;
        f.h().meteorTimer = -1.0f;
        // A long fuse keeps the first meteor in the air during the next step; if it landed, a new
        // launch would be allowed.
        f.h().meteorFuse = 10.0f;
        // Moving the player makes a second aim visible: from x = 800 it would fall near 836
        // instead of 717.
        f.core.playerPos = c.player + Vec2{100.0f, 0.0f};
        f.step(0.125f);
        EXPECT_FLOAT_EQ(f.h().meteorTarget.x, target.x);
    }
}

// The offset runs along y alone, so the distance is exactly the number in the row: 57 hurts and 58
// does not. Difficulty 4 gives the same numbers as 2.
TEST(LunarArena, MeteorHurtsStrictlyInsideFiftyEightUnits) {
    struct Case {
        int difficulty;
        float distance;
        int amount;
        float knockback, shake;
        std::size_t ring;
    };
    const Case cases[] = {
        {1, 57.0f, 22, 14.0f, 0.95f, 24},
        {1, 58.0f, 0, 0.0f, 0.95f, 24},
        {2, 57.0f, 34, 20.0f, 1.35f, 30},
        {2, 58.0f, 0, 0.0f, 1.35f, 30},
        {4, 10.0f, 34, 20.0f, 1.35f, 30},
    };
    for (const Case& c : cases) {
        HazardFixture f(c.difficulty);
        f.core.playerPos = {400.0f, 300.0f};  // off the vent lanes; no sweep runs anyway
        f.h().quakeTimer = 100.0f;
        f.h().meteorTimer = 100.0f;
        f.h().meteorPending = true;
        // Shorter than the step, so the meteor lands within this one call.
        f.h().meteorFuse = 0.01f;
        f.h().meteorTarget = f.core.playerPos + Vec2{0.0f, c.distance};
        f.step(0.02f);
        EXPECT_FALSE(f.h().meteorPending);
        if (c.amount == 0) {
            EXPECT_TRUE(f.hurts.empty()) << c.distance;
        } else {
            ASSERT_EQ(f.hurts.size(), 1u) << c.distance;
            EXPECT_EQ(f.hurts[0].amount, c.amount);
            EXPECT_FLOAT_EQ(f.hurts[0].knockback, c.knockback);
            // The source handed to the damage callback is the impact point, not the player's
            // position.
            EXPECT_FLOAT_EQ(f.hurts[0].from.y, f.h().meteorTarget.y);
            EXPECT_EQ(f.hurts[0].kind, DamageKind::Blast);
        }
        // Shake, light and particle ring belong to the impact and are expected on a miss too.
        EXPECT_FLOAT_EQ(f.core.screenShake, c.shake);
        ASSERT_EQ(f.core.lights.size(), 1u);
        EXPECT_FLOAT_EQ(f.core.lights[0].radius, 150.0f);
        EXPECT_EQ(f.core.lights[0].color, (std::array<std::uint8_t, 3>{255, 178, 84}));
        ASSERT_EQ(f.core.fx.size(), c.ring);
        // Particle 1 of the ring: angle 2 pi / n, speed 106.
        const float a = 2.0f * 3.14159265f / static_cast<float>(c.ring);
        // With 24 particles the angle is 15 degrees, so particle 1 flies at about (102.4, 27.4).
        EXPECT_NEAR(f.core.fx[1].vel.x, 106.0f * std::cos(a), 1e-3f);
        EXPECT_NEAR(f.core.fx[1].vel.y, 106.0f * std::sin(a), 1e-3f);
        EXPECT_EQ(f.core.fx[1].kind, 1);
        EXPECT_FLOAT_EQ(f.core.fx[1].life, 0.62f);
        EXPECT_FLOAT_EQ(f.core.fx[1].size, 1.25f);
    }
}

// The lane is the whole part of 1.45 times the clock, plus the difficulty, modulo 4. At 2.1 s on
// difficulty 2 that is 3 + 2 = 5, hence lane 1.
TEST(LunarArena, VentLanesFollowTheClockAndDifficulty) {
    EXPECT_EQ(ventLane(0.0f, 0), 0);
    EXPECT_EQ(ventLane(0.7f, 0), 1);   // 1.015
    EXPECT_EQ(ventLane(1.4f, 0), 2);   // 2.03
    EXPECT_EQ(ventLane(2.1f, 0), 3);   // 3.045
    EXPECT_EQ(ventLane(2.8f, 0), 0);   // 4.06
    EXPECT_EQ(ventLane(0.0f, 1), 1);
    EXPECT_EQ(ventLane(2.1f, 2), 1);
}

TEST(LunarArena, VentSweepHurtsOnTheLaneOncePerCooldown) {
    struct Case {
        int difficulty;
        Vec2 player;
        float cooldown;
        int amount;  // 0: not hurt
    };
    // After one step of 0.1 s the clock is 0.1: lane = difficulty (1 is row 22, 2 is column 15).
    const Case cases[] = {
        {1, {300.0f, 22.0f * 32.0f + 1.1f * 32.0f}, 0.0f, 10},
        {1, {300.0f, 22.0f * 32.0f - 1.1f * 32.0f}, 0.0f, 10},
        {1, {300.0f, 22.0f * 32.0f + 1.2f * 32.0f}, 0.0f, 0},
        {1, {300.0f, 22.0f * 32.0f}, 0.2f, 0},
        {2, {15.0f * 32.0f + 20.0f, 300.0f}, 0.0f, 16},
        {2, {15.0f * 32.0f + 40.0f, 300.0f}, 0.0f, 0},
    };
    for (const Case& c : cases) {
        HazardFixture f(c.difficulty);
        f.core.playerPos = c.player;
        f.h().quakeTimer = 100.0f;
        f.h().meteorTimer = 100.0f;
        f.h().ventTimer = 1.0f;
        // The row with 0.2 s stands on the centre of the lane, yet the cooldown outlasts the 0.1 s
        // step and blocks the hit.
        f.mission.ventHitCooldown = c.cooldown;
        f.combat.shieldTimer = 0.5f;
        f.step(0.1f);
        if (c.amount == 0) {
            EXPECT_TRUE(f.hurts.empty()) << c.player.x << "," << c.player.y;
            // The shield timer keeps its 0.5 when nothing hits; only a hit raises it to 2.0.
            EXPECT_FLOAT_EQ(f.combat.shieldTimer, 0.5f);
            continue;
        }
        ASSERT_EQ(f.hurts.size(), 1u) << c.player.x << "," << c.player.y;
        EXPECT_EQ(f.hurts[0].amount, c.amount);
        EXPECT_FLOAT_EQ(f.hurts[0].knockback, 4.0f);
        EXPECT_EQ(f.hurts[0].kind, DamageKind::Shock);
        EXPECT_FLOAT_EQ(f.combat.shieldTimer, 2.0f);
        // The cooldown reads its full 0.48 right after the hit, so it must be counted down before
        // the sweep is checked, not after.
        EXPECT_FLOAT_EQ(f.mission.ventHitCooldown, 0.48f);
    }
}

TEST(LunarArena, DecompressionDrainsAirAndPullsOutwardOnHeroOnly) {
    for (const int d : {1, 2}) {
        HazardFixture f(d);
        // Level with the centre of the pull at y = 512, so the push is purely along x: 68 * 0.125
        // = 8.5 in one step.
        f.core.playerPos = {868.0f, 512.0f};
        f.h().quakeTimer = 100.0f;
        f.h().meteorTimer = 100.0f;
        f.h().decompressionTimer = 1.0f;
        f.step(0.125f);
        // The timer runs down on both difficulties; only the loss of air and the pull depend on it
        // being 2.
        EXPECT_FLOAT_EQ(f.h().decompressionTimer, 0.875f);
        if (d == 2) {
            EXPECT_FLOAT_EQ(f.mission.lunarMeter, 100.0f - 7.0f * 0.125f);
            EXPECT_FLOAT_EQ(f.core.playerVel.x, 68.0f * 0.125f);
            EXPECT_FLOAT_EQ(f.core.playerVel.y, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(f.mission.lunarMeter, 100.0f);
            EXPECT_FLOAT_EQ(f.core.playerVel.x, 0.0f);
        }
    }
    HazardFixture f(2);
    f.h().quakeTimer = 100.0f;
    f.h().meteorTimer = 100.0f;
    f.h().decompressionTimer = 1.0f;
    // One step drains 0.875, which would leave -0.675; the meter has to stop at zero.
    f.mission.lunarMeter = 0.2f;
    f.step(0.125f);
    EXPECT_FLOAT_EQ(f.mission.lunarMeter, 0.0f);
}

// Unlike meteors and vents, the collapse also hurts on difficulty 0, with the amount rising from
// 22 to 34 at 2.
TEST(LunarArena, CoreCollapseHurtsEveryTickAfterTheGrace) {
    for (const int d : {0, 2}) {
        HazardFixture f(d);
        f.core.bossDefeated = true;
        f.h().quakeTimer = 0.1f;  // no quakes once the boss is down
        f.h().meltdownActive = true;
        f.h().meltdownGraceTimer = 0.25f;
        f.h().meltdownTickTimer = 0.0f;
        f.step(0.125f);
        EXPECT_TRUE(f.hurts.empty());
        // The shake swings with the clock: at 0.125 s the sine of 2.375 is about 0.69, so at least
        // 0.46 is expected, even during the grace.
        EXPECT_GE(f.core.screenShake, 0.32f + 0.2f * std::sin(19.0f * 0.125f) - 1e-6f);
        // This step uses up the 0.25 s of grace. The tick timer is already zero, so the first hit
        // comes at once.
        f.step(0.125f);
        ASSERT_EQ(f.hurts.size(), 1u);
        EXPECT_EQ(f.hurts[0].amount, d >= 2 ? 34 : 22);
        EXPECT_FLOAT_EQ(f.hurts[0].knockback, 0.0f);
        EXPECT_EQ(f.hurts[0].kind, DamageKind::Shock);
        EXPECT_FLOAT_EQ(f.h().meltdownTickTimer, 0.55f);
        EXPECT_EQ(f.core.statusText, "RELAY CORE COLLAPSE // EXTRACT NOW");
        EXPECT_FLOAT_EQ(f.core.statusTimer, 0.6f);
        for (int i = 0; i < 4; ++i) f.step(0.125f);  // 0.5 s: the tick still runs
        EXPECT_EQ(f.hurts.size(), 1u);
        // After four steps 0.05 s of the 0.55 s tick was left; the fifth crosses zero and brings
        // the second hit.
        f.step(0.125f);
        EXPECT_EQ(f.hurts.size(), 2u);
        // Seven steps, 0.875 s in all, have left the quake timer untouched, as it stands still
        // once the boss is defeated.
        EXPECT_FLOAT_EQ(f.h().quakeTimer, 0.1f);
    }
}

TEST(LunarArena, LeavingTheCoreCancelsWhatIsPendingAndKeepsTheClocks) {
    HazardFixture f(2);
    f.mission.room = 9;
    f.h().meteorPending = true;
    f.h().meteorFuse = 0.3f;
    f.h().ventTimer = 1.0f;
    f.h().decompressionTimer = 1.0f;
    // Both timers are shorter than the step, so a quake and a meteor would fire here if their
    // clocks ran outside the core.
    f.h().quakeTimer = 0.05f;
    f.h().meteorTimer = 0.05f;
    f.h().hazardClock = 3.0f;
    f.step(0.1f);
    EXPECT_FALSE(f.h().meteorPending);
    EXPECT_FLOAT_EQ(f.h().ventTimer, 0.0f);
    EXPECT_FLOAT_EQ(f.h().decompressionTimer, 0.0f);
    EXPECT_FLOAT_EQ(f.h().quakeTimer, 0.05f);
    EXPECT_FLOAT_EQ(f.h().meteorTimer, 0.05f);
    EXPECT_FLOAT_EQ(f.h().hazardClock, 3.0f);
    EXPECT_TRUE(f.hurts.empty());
    EXPECT_TRUE(f.core.fx.empty());

    // The facility's last room has none of it.
    HazardFixture g(2);
    // The room number is still 10, so this shows that the mission id has to match as well as the
    // room.
    g.mission.missionId = "warehouse_13";
    g.h().quakeTimer = 0.05f;
    g.step(0.1f);
    EXPECT_FLOAT_EQ(g.h().hazardClock, 0.0f);
    EXPECT_FLOAT_EQ(g.h().quakeTimer, 0.05f);
}

}  // namespace
}  // namespace vn
