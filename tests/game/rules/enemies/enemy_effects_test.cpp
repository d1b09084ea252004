// Hit reactions, impact slides, death bursts, the per-room gore lists and effect ageing.
#include <gtest/gtest.h>

#include <cmath>

#include "enemy_scene_fixture.h"

namespace vn {
namespace {

using test::EnemySceneFixture;

// Checks how hits, impacts and deaths turn into enemy state, particles, lights, sounds, banner
// text and per-room lists of gibs and blood decals. Each scene test builds its own
// EnemySceneFixture, sets the gore level, calls one of the free functions under test, then reads
// the results from the enemy, the core state or the mission. The operative stands at (300, 300) in
// that fixture, so directions, pans and distances are worked out from there. Randomised values are
// checked against ranges and fixed ones against worked numbers. Gore level and current room are
// inputs to the gib and decal lists, so both must be set before the call.
int roomGibCount(EnemySceneFixture& f) { return static_cast<int>(roomGibs(f.mission).size()); }
// Reads the list of the room the mission is in at that moment, so changing mission.room changes
// what is counted. The cast lets the result be compared with plain int literals.
int roomDecalCount(EnemySceneFixture& f) { return static_cast<int>(roomBloodDecals(f.mission).size()); }

// Volume is 1 - distance / 560 with a floor of 0.08, and pan is the sideways offset / 285 limited
// to 0.86 either way. At 142.5 units to the right that gives a pan of 0.5.
TEST(WorldSoundTest, VolumeFallsWithDistanceAndPanFollowsTheSide) {
    struct Case {
        Vec2 pos;
        float volume, pan;
    };
    const Vec2 listener{100.0f, 100.0f};
    // The sideways offset of 280 would give a pan of 280 / 285 = 0.98, so the limit applies. At
    // 600 units the plain formula goes below zero, so the floor applies. A purely vertical offset
    // leaves the pan at 0.
    const Case cases[] = {
        {{100.0f, 100.0f}, 1.0f, 0.0f},
        {{242.5f, 100.0f}, 1.0f - 142.5f / 560.0f, 0.5f},
        {{100.0f, 380.0f}, 0.5f, 0.0f},
        {{380.0f, 100.0f}, 0.5f, 0.86f},     // pan clamped
        {{-500.0f, 100.0f}, 0.08f, -0.86f},  // far away: the volume floor
    };
    for (const Case& c : cases) {
        const WorldSoundMix mix = worldSoundMix(c.pos, listener, 1.0f);
        EXPECT_NEAR(mix.volume, c.volume, 1e-5f);
        EXPECT_NEAR(mix.pan, c.pan, 1e-5f);
    }
    // The base volume scales the distance result: 0.6 x 0.5 = 0.3.
    EXPECT_NEAR(worldSoundMix({100.0f, 380.0f}, listener, 0.6f).volume, 0.3f, 1e-5f);
}

TEST(WorldSoundTest, PlayWorldSfxPassesThePitchAndMixesFromTheOperative) {
    EnemySceneFixture f;
    // The sound is 280 units straight below the operative, so distance halves the base volume, 0.8
    // x 0.5 = 0.4, and the pan stays centred. The pitch is handed on unchanged.
    playWorldSfx(f.scene, Sfx::enemyHit, Vec2{300.0f, 580.0f}, 0.8f, 1.1f);
    ASSERT_EQ(f.sounds.size(), 1u);
    EXPECT_EQ(f.sounds[0].sfx, Sfx::enemyHit);
    EXPECT_NEAR(f.sounds[0].volume, 0.4f, 1e-5f);
    EXPECT_NEAR(f.sounds[0].pan, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(f.sounds[0].pitch, 1.1f);
}

// Gore level 0 removes only the blood: no particles, stains or gibs. Everything that affects play
// or gives feedback must still happen, so an early return for gore 0 may not skip those steps.
TEST(HitReactionTest, GoreOffStillFlashesPushesStaggersAlertsLightsAndSounds) {
    EnemySceneFixture f;
    f.scene.goreLevel = 0;
    Enemy e = f.enemy(EnemyType::Infested, {400.0f, 300.0f});
    // The hp value feeds the pitch through its low two bits, which makes the expected 0.995
    // repeatable.
    e.hp = 77;  // 77 & 3 = 1
    // The banner is saved first because a plain torso hit must leave it as it was.
    const std::string banner = f.core.statusText;
    applyEnemyHitReaction(f.scene, e, Vec2{395.0f, 300.0f}, 20, HitZone::Torso, 0, 20, false, false);

    EXPECT_TRUE(f.core.fx.empty());
    EXPECT_EQ(roomDecalCount(f), 0);
    EXPECT_EQ(roomGibCount(f), 0);
    EXPECT_FLOAT_EQ(e.hitFlash, 0.095f);
    // The impact of 34 alone would give a pulse of 34 / 720 + 0.1 = 0.147. The hit's own 0.15 is
    // larger and must not be lowered by it.
    EXPECT_FLOAT_EQ(e.hitPulse, 0.15f);
    EXPECT_FLOAT_EQ(e.hitDir.x, 1.0f);
    EXPECT_EQ(e.lastHitZone, static_cast<int>(HitZone::Torso));
    // Two separate pushes result from one hit: impactVel drives the slide that stepEnemyImpact
    // plays out, while velocity receives the knockback. They have different strengths, 34 and 36
    // here.
    EXPECT_FLOAT_EQ(e.impactVel.x, 34.0f);
    EXPECT_FLOAT_EQ(e.recoilTimer, 0.14f);
    EXPECT_FLOAT_EQ(e.staggerTimer, 0.12f);
    EXPECT_FLOAT_EQ(e.velocity.x, 36.0f);
    EXPECT_FLOAT_EQ(e.velocity.y, 0.0f);
    // The hit alerts the enemy and sends it to the operative's position, which is why the target
    // and navigation goal are 300 and not the enemy's own x of 400.
    EXPECT_EQ(e.awareState, 3);
    EXPECT_FLOAT_EQ(e.awareness, 1.0f);
    EXPECT_FLOAT_EQ(e.stateTimer, 2.4f);
    EXPECT_FLOAT_EQ(e.targetPos.x, 300.0f);
    EXPECT_FLOAT_EQ(e.navGoal.y, 300.0f);
    ASSERT_EQ(f.core.lights.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.lights[0].radius, 34.0f);
    EXPECT_EQ(f.core.lights[0].color, (std::array<std::uint8_t, 3>{188, 42, 31}));
    EXPECT_FLOAT_EQ(f.core.lights[0].life, 0.055f);
    EXPECT_FALSE(f.core.lights[0].flag);
    ASSERT_EQ(f.sounds.size(), 1u);
    EXPECT_EQ(f.sounds[0].sfx, Sfx::enemyHit);
    // The sound is placed at the hit point, x 395, not at the enemy's centre. That is 95 units
    // from the operative, so the volume is 0.62 x 0.830 and the pan a third to the right.
    EXPECT_NEAR(f.sounds[0].volume, 0.62f * (1.0f - 95.0f / 560.0f), 1e-5f);
    EXPECT_NEAR(f.sounds[0].pan, 95.0f / 285.0f, 1e-5f);
    EXPECT_NEAR(f.sounds[0].pitch, 0.995f, 1e-5f);
    EXPECT_FLOAT_EQ(f.core.screenShake, 0.1f);
    EXPECT_EQ(f.core.statusText, banner);
}

TEST(HitReactionTest, GoreLevelOneGivesOneDropAndNoGibsOrLostParts) {
    EnemySceneFixture f;
    f.scene.goreLevel = 1;
    Enemy e = f.enemy(EnemyType::Infested, {400.0f, 300.0f});
    e.hp = 0;  // would lose the head at a higher level
    // A shotgun hit on the head of an enemy at 0 hp meets the rule for a lost head, so only the
    // gore level holds the loss back. The single particle is the level 1 spray.
    applyEnemyHitReaction(f.scene, e, Vec2{395.0f, 300.0f}, 90, HitZone::Head, 2, 90, false, false);
    ASSERT_EQ(f.core.fx.size(), 1u);
    EXPECT_EQ(f.core.fx[0].kind, 2);
    EXPECT_EQ(roomGibCount(f), 0);
    EXPECT_EQ(roomDecalCount(f), 0);
    EXPECT_EQ(e.statusBits, 0);
}

// One row of the lost-part table. The enemy's hp is given as it stands after the damage, since the
// reaction does not subtract damage itself; hpAfter differs from it only where losing the head
// kills.
struct LostPartCase {
    const char* name;
    EnemyType type;
    HitZone zone;
    int source;
    int gore;
    int hpAfterHit;
    int dealt;
    float pointX;  // enemy at x 400 facing down: smaller x is its left side
    int bits;
    int hpAfter;
};

// Rows come in pairs around each limit. Shotgun hits (source 2) take limbs from level 2; other
// sources need level 3 and a dealt damage of at least 34 for an arm, 38 for a leg and 48 for a
// head. A head also goes when the enemy is already at 0 hp, or on a shotgun hit that leaves it
// below 24 % health.
TEST(HitReactionTest, PartsAreLostOnlyByTheirRules) {
    const LostPartCase cases[] = {
        {"shotgun leg, left", EnemyType::Infested, HitZone::Leg, 2, 2, 50, 20, 390.0f, LOST_LEFT_LEG, 50},
        {"shotgun leg, right", EnemyType::Infested, HitZone::Leg, 2, 2, 50, 20, 410.0f, LOST_RIGHT_LEG, 50},
        {"shotgun arm, left", EnemyType::Runner, HitZone::Arm, 2, 2, 50, 20, 390.0f, LOST_LEFT_ARM, 50},
        {"heavy arm at level 3", EnemyType::Spitter, HitZone::Arm, 1, 3, 50, 34, 410.0f, LOST_RIGHT_ARM, 50},
        {"arm just under the bar", EnemyType::Spitter, HitZone::Arm, 1, 3, 50, 33, 410.0f, 0, 50},
        {"heavy arm only at level 3", EnemyType::Spitter, HitZone::Arm, 1, 2, 50, 80, 410.0f, 0, 50},
        {"heavy leg at level 3", EnemyType::Stalker, HitZone::Leg, 0, 3, 50, 38, 390.0f, LOST_LEFT_LEG, 50},
        {"leg just under the bar", EnemyType::Stalker, HitZone::Leg, 0, 3, 50, 37, 390.0f, 0, 50},
        {"heavy head at level 3 kills", EnemyType::Infested, HitZone::Head, 0, 3, 40, 48, 400.0f, LOST_HEAD, 0},
        {"heavy head needs level 3", EnemyType::Infested, HitZone::Head, 0, 2, 40, 48, 400.0f, 0, 40},
        {"head under the bar", EnemyType::Infested, HitZone::Head, 0, 3, 40, 47, 400.0f, 0, 40},
        {"head of a killed enemy", EnemyType::Infested, HitZone::Head, 0, 2, 0, 5, 400.0f, LOST_HEAD, 0},
        {"shotgun head below 24 %", EnemyType::Infested, HitZone::Head, 2, 2, 23, 10, 400.0f, LOST_HEAD, 0},
        {"shotgun head at 24 %", EnemyType::Infested, HitZone::Head, 2, 2, 24, 10, 400.0f, 0, 24},
        {"torso never", EnemyType::Infested, HitZone::Torso, 2, 3, 0, 99, 400.0f, 0, 0},
        {"nest never", EnemyType::CrawlerNest, HitZone::Leg, 2, 3, 50, 99, 390.0f, 0, 50},
        {"warden never", EnemyType::Warden, HitZone::Head, 2, 3, 0, 99, 400.0f, 0, 0},
        {"gore off", EnemyType::Infested, HitZone::Leg, 2, 0, 50, 99, 390.0f, 0, 50},
    };
    for (const LostPartCase& c : cases) {
        SCOPED_TRACE(c.name);
        EnemySceneFixture f;
        f.scene.goreLevel = c.gore;
        Enemy e = f.enemy(c.type, {400.0f, 300.0f});
        e.hp = c.hpAfterHit;
        // The same number is passed as damage and as dealt damage, so these rows do not tell which
        // of the two a limit is measured against.
        applyEnemyHitReaction(f.scene, e, Vec2{c.pointX, 300.0f}, c.dealt, c.zone, c.source, c.dealt, false, false);
        EXPECT_EQ(e.statusBits, c.bits);
        // Losing a head forces hp to 0 even when the hit left some: the row with 40 hp and 48
        // dealt ends at 0. Limb losses leave hp alone.
        EXPECT_EQ(e.hp, c.hpAfter);
        // The 9999 seconds make the handicap last as good as for ever. Legs use slowTimer and arms
        // use stunTimer2, so code that resets either timer would undo the effect of the lost part.
        if ((c.bits & (LOST_LEFT_LEG | LOST_RIGHT_LEG)) != 0) {
            EXPECT_FLOAT_EQ(e.slowTimer, 9999.0f);
        }
        if ((c.bits & (LOST_LEFT_ARM | LOST_RIGHT_ARM)) != 0) {
            EXPECT_FLOAT_EQ(e.stunTimer2, 9999.0f);
        }
    }
}

// Adds up the separate contributions of one hit, then repeats it to show that a lost part is
// remembered in statusBits and cannot be lost twice.
TEST(HitReactionTest, ShotgunLegHitAtGoreTwoRecordsItsGibsStainsAndShake) {
    EnemySceneFixture f;
    f.scene.goreLevel = 2;
    Enemy e = f.enemy(EnemyType::Infested, {400.0f, 300.0f});
    e.hp = 50;
    applyEnemyHitReaction(f.scene, e, Vec2{390.0f, 300.0f}, 30, HitZone::Leg, 2, 30, false, false);
    // 6 gibs of the lost leg and 5 chunks, all leg pieces.
    ASSERT_EQ(roomGibCount(f), 11);
    for (const Gib& g : roomGibs(f.mission)) EXPECT_EQ(g.kind, 6);
    // Lost-part stain, chunk stain, one stain under the enemy.
    EXPECT_EQ(roomDecalCount(f), 3);
    // 6 lost-part drops, 5 chunk drops and trunc(3 x 1.75) = 5 spray drops.
    EXPECT_EQ(f.core.fx.size(), 16u);
    // Only one shake value is left after the hit, although the lost part and the hit itself both
    // react.
    EXPECT_FLOAT_EQ(f.core.screenShake, 0.62f);
    // The lost-part light comes before the hit light.
    ASSERT_EQ(f.core.lights.size(), 2u);
    EXPECT_FLOAT_EQ(f.core.lights[0].radius, 48.0f);
    EXPECT_FLOAT_EQ(f.core.lights[0].life, 0.075f);

    // The same leg again: nothing more is lost, only chunks fly.
    applyEnemyHitReaction(f.scene, e, Vec2{390.0f, 300.0f}, 30, HitZone::Leg, 2, 30, false, false);
    EXPECT_EQ(e.statusBits, LOST_LEFT_LEG);
    // The repeated hit adds only its 5 chunks: 11 + 5 = 16. The 6 gibs of the lost leg do not come
    // again.
    EXPECT_EQ(roomGibCount(f), 16);
    EXPECT_FLOAT_EQ(e.slowTimer, 9999.0f);

    // The other leg still can go.
    applyEnemyHitReaction(f.scene, e, Vec2{410.0f, 300.0f}, 30, HitZone::Leg, 2, 30, false, false);
    // The new bit is added to the old one, so both legs stay recorded. Counting gibs here would
    // run into the level 2 cap: 16 + 11 = 27 is more than 26.
    EXPECT_EQ(e.statusBits, LOST_LEFT_LEG | LOST_RIGHT_LEG);
}

TEST(HitReactionTest, WoundedBruteEntersPainRageButNotForItsHead) {
    EnemySceneFixture f;
    f.scene.goreLevel = 2;
    // The third argument of the fixture's enemy helper sets the health, high enough here that 40
    // damage would not matter for a kill.
    Enemy brute = f.enemy(EnemyType::Brute, {400.0f, 300.0f}, 300);
    applyEnemyHitReaction(f.scene, brute, Vec2{390.0f, 300.0f}, 40, HitZone::Arm, 2, 40, false, false);
    EXPECT_EQ(brute.statusBits, LOST_LEFT_ARM);
    // Losing a limb while alive starts 7 seconds of rage and takes over the banner. A lost head is
    // left out because it goes together with 0 hp, as the second half checks.
    EXPECT_FLOAT_EQ(brute.rageTimer, 7.0f);
    EXPECT_EQ(f.core.statusText, "BRUTE // PAIN RAGE");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 0.85f);

    // A second fixture keeps the banner, lists and gore level of the first brute out of this
    // check.
    EnemySceneFixture g;
    g.scene.goreLevel = 3;
    Enemy headless = g.enemy(EnemyType::Brute, {400.0f, 300.0f}, 300);
    headless.hp = 0;
    applyEnemyHitReaction(g.scene, headless, Vec2{400.0f, 300.0f}, 10, HitZone::Head, 0, 10, false, false);
    EXPECT_EQ(headless.statusBits, LOST_HEAD);
    EXPECT_FLOAT_EQ(headless.rageTimer, 0.0f);
}

TEST(HitReactionTest, KnockbackAndStaggerByTypeAndSource) {
    struct Case {
        EnemyType type;
        int source;
        float push;
        float stagger;  // impact training rank 2: x1.2
    };
    // In the shotgun row two staggers compete and the longer one stays: the hit gives 0.19 x 1.2 =
    // 0.228, the impact of 132 gives 132 / 900 + 0.08 = 0.2267. Without the training rank the
    // impact would win.
    const Case cases[] = {
        {EnemyType::Infested, 0, 36.0f, 0.12f * 1.2f},
        {EnemyType::Infested, 2, 72.0f, 0.19f * 1.2f},
        {EnemyType::Infested, 7, 28.0f, 0.085f * 1.2f},
        {EnemyType::Brute, 0, 12.6f, 0.12f * 1.2f * 0.55f},
        {EnemyType::Brute, 4, 9.8f, 0.085f * 1.2f * 0.55f},
        {EnemyType::Warden, 0, 0.0f, 0.12f * 1.2f * 0.3f},
    };
    for (const Case& c : cases) {
        // Packs type and source into one number, so a failing row can be read from the trace: the
        // last two digits are the source.
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.source);
        EnemySceneFixture f;
        f.scene.goreLevel = 0;
        // Set before the hit, because the rank is read while the reaction runs.
        f.core.profile.skillRanks[5] = 2;
        Enemy e = f.enemy(c.type, {400.0f, 300.0f}, 500);
        applyEnemyHitReaction(f.scene, e, Vec2{395.0f, 300.0f}, 10, HitZone::Torso, c.source, 10, false, false);
        EXPECT_NEAR(e.velocity.x, c.push, 1e-4f);
        EXPECT_FLOAT_EQ(e.velocity.y, 0.0f);
        EXPECT_NEAR(e.staggerTimer, c.stagger, 1e-5f);
    }
    // A shotgun brute: push 25.2; the heavy impact (132 x 0.58 pushed) staggers it for 132 / 900 + 0.08.
    EnemySceneFixture f;
    f.scene.goreLevel = 0;
    Enemy brute = f.enemy(EnemyType::Brute, {400.0f, 300.0f}, 500);
    applyEnemyHitReaction(f.scene, brute, Vec2{395.0f, 300.0f}, 10, HitZone::Torso, 2, 10, false, false);
    EXPECT_NEAR(brute.velocity.x, 25.2f, 1e-4f);
    EXPECT_NEAR(brute.impactVel.x, 132.0f * 0.58f, 1e-3f);
    EXPECT_NEAR(brute.staggerTimer, 132.0f / 900.0f + 0.08f, 1e-5f);
}

// Each source has a base strength, and the factors for head (1.1), critical (1.18) and damage of
// 55 or more (1.12) multiply. The last row has all three: 47 x 1.1 x 1.18 x 1.12 = 68.33. The rows
// with 54 and 55 damage fix the edge of the last factor.
TEST(HitReactionTest, ImpactStrengthGrowsForHeadCriticalAndHeavyDamage) {
    struct Case {
        int source;
        HitZone zone;
        bool critical;
        int damage;
        float strength;
    };
    const Case cases[] = {
        {1, HitZone::Torso, false, 10, 47.0f},
        {3, HitZone::Torso, false, 10, 118.0f},
        {5, HitZone::Torso, false, 10, 18.0f},
        {9, HitZone::Torso, false, 10, 30.0f},
        {0, HitZone::Head, false, 10, 34.0f * 1.1f},
        {0, HitZone::Torso, true, 10, 34.0f * 1.18f},
        {0, HitZone::Torso, false, 55, 34.0f * 1.12f},
        {0, HitZone::Torso, false, 54, 34.0f},
        {1, HitZone::Head, true, 60, 47.0f * 1.1f * 1.18f * 1.12f},
    };
    for (const Case& c : cases) {
        EnemySceneFixture f;
        f.scene.goreLevel = 0;
        Enemy e = f.enemy(EnemyType::Infested, {400.0f, 300.0f}, 500);
        // An infested takes the strength unscaled and 68.33 is far below its limit of 285, so
        // impactVel.x shows the strength directly.
        applyEnemyHitReaction(f.scene, e, Vec2{395.0f, 300.0f}, c.damage, c.zone, c.source, c.damage, c.critical, false);
        EXPECT_NEAR(e.impactVel.x, c.strength, 1e-3f) << c.source << " " << c.damage;
    }
}

// One hit can earn several texts but shows one: critical first, then stealth, then headshot. A
// headshot needs at least 30 dealt, so 29 shows nothing, and torso damage has no text however high
// it is.
TEST(HitReactionTest, OneTextByPriority) {
    struct Case {
        bool critical;
        bool stealth;
        HitZone zone;
        int dealt;
        const char* text;  // null: the banner stays
        float seconds;
    };
    const Case cases[] = {
        {true, true, HitZone::Head, 40, "CRITICAL +40", 0.62f},
        {false, true, HitZone::Head, 40, "GHOST STRIKE +40", 0.62f},
        {false, false, HitZone::Head, 30, "HEADSHOT +30", 0.55f},
        {false, false, HitZone::Head, 29, nullptr, 0.0f},
        {false, false, HitZone::Torso, 80, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        EnemySceneFixture f;
        f.scene.goreLevel = 0;
        // A known banner and timer are set first, so that a row without text can prove nothing was
        // written.
        f.core.statusText = "BEFORE";
        f.core.statusTimer = 1.0f;
        Enemy e = f.enemy(EnemyType::Runner, {400.0f, 300.0f}, 500);
        applyEnemyHitReaction(f.scene, e, Vec2{395.0f, 300.0f}, c.dealt, c.zone, 1, c.dealt, c.critical, c.stealth);
        if (c.text == nullptr) {
            EXPECT_EQ(f.core.statusText, "BEFORE");
        } else {
            EXPECT_EQ(f.core.statusText, c.text);
            EXPECT_FLOAT_EQ(f.core.statusTimer, c.seconds);
        }
    }
}

// The base count is 1, 3 or 7 for levels 1 to 3, multiplied by a source factor and a body factor,
// and the result is cut down, not rounded: 7 x 2.25 = 15.75 gives 15 and 7 x 1.25 = 8.75 gives 8.
TEST(HitReactionTest, SprayCountFollowsGoreLevelSourceAndBody) {
    struct Case {
        EnemyType type;
        int source;
        int gore;
        int drops;
    };
    const Case cases[] = {
        {EnemyType::Infested, 3, 1, 1},
        {EnemyType::Infested, 0, 2, 3},
        {EnemyType::Infested, 0, 3, 7},
        {EnemyType::Infested, 3, 3, 15},      // 7 x 2.25
        {EnemyType::Crawler, 0, 2, 2},        // 3 x 0.72 is 2.16
        {EnemyType::Crawler, 0, 3, 5},        // 7 x 0.72 is 5.04
        {EnemyType::CrawlerNest, 0, 3, 8},    // 7 x 1.25
        {EnemyType::Warden, 2, 3, 12},        // 7 x 1.75
        {EnemyType::Infested, 6, 3, 15},      // 7 x 2.2
        {EnemyType::Infested, 8, 3, 7},       // factor 1
        {EnemyType::Infested, 11, 3, 7},      // no factor of its own
        {EnemyType::Infested, 0, 5, 7},       // above 3 counts as 3
        {EnemyType::Infested, 0, -2, 0},      // negative: gore off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.source * 10 + c.gore);
        EnemySceneFixture f;
        // Out-of-range levels are set on purpose: the code must clamp them itself and not trust
        // the setting to lie within 0 to 3.
        f.scene.goreLevel = c.gore;
        Enemy e = f.enemy(c.type, {400.0f, 300.0f}, 500);
        // A torso hit that leaves 500 hp or so loses no part and throws no chunks, so the
        // particles counted are spray alone.
        applyEnemyHitReaction(f.scene, e, Vec2{395.0f, 300.0f}, 10, HitZone::Torso, c.source, 10, false, false);
        EXPECT_EQ(static_cast<int>(f.core.fx.size()), c.drops);
    }
}

TEST(HitReactionTest, SprayDropsFlyAwayFromTheOperativeWithinTheirRanges) {
    EnemySceneFixture f;
    f.scene.goreLevel = 3;
    Enemy e = f.enemy(EnemyType::Infested, {400.0f, 300.0f}, 500);
    applyEnemyHitReaction(f.scene, e, Vec2{395.0f, 300.0f}, 10, HitZone::Torso, 0, 10, false, false);
    ASSERT_EQ(f.core.fx.size(), 7u);
    for (const Fx& d : f.core.fx) {
        EXPECT_EQ(d.kind, 2);
        // Life starts equal to duration, so a new drop begins with its full share of time left.
        EXPECT_FLOAT_EQ(d.life, d.duration);
        EXPECT_GE(d.life, 0.2f * 1.2f - 1e-6f);
        EXPECT_LT(d.life, 0.52f * 1.2f);
        EXPECT_FLOAT_EQ(d.size, 1.2f);
        // Each drop has 18 taken off its vertical speed. Adding it back leaves the bare spray
        // velocity, whose length can be compared with 105 x 0.72 to 105 x 1.3.
        const Vec2 v = d.vel + Vec2{0.0f, 18.0f};
        EXPECT_GE(length(v), 0.72f * 105.0f - 1e-3f);
        EXPECT_LT(length(v), 1.3f * 105.0f);
        // The spread around the direction away from the operative stays under a quarter turn, so
        // no drop flies back to the left.
        EXPECT_GT(v.x, 0.0f);  // the operative stands to the left
    }
    // Two stains of 0.62 under the enemy at level 3.
    ASSERT_EQ(roomDecalCount(f), 2);
    for (const BloodDecal& d : roomBloodDecals(f.mission)) {
        EXPECT_FLOAT_EQ(d.size, 0.62f);
        EXPECT_LE(std::fabs(d.pos.x - 400.0f), 11.0f);
        // The scatter is flattened to 0.55 vertically, about 6 units against 11 sideways.
        EXPECT_LE(std::fabs(d.pos.y - 300.0f), 11.0f * 0.55f + 1e-4f);
        EXPECT_GE(d.kind, 0);
        EXPECT_LE(d.kind, 3);
    }
}

// Speed is scaled by type (brute 0.58, crawler 1.18), then clamped. Stagger and pulse use the
// unscaled strength: a brute hit with 100 slides at 58 but staggers for 100 / 900 + 0.08 = 0.19.
// They have limits of their own, 0.28 and 0.34, which a strength of 400 reaches.
TEST(EnemyImpactTest, PushIsScaledClampedAndStaggersOnlyLivingEnemiesHitHard) {
    struct Case {
        const char* name;
        EnemyType type;
        bool alive;
        float strength;
        float pushX;
        float stagger;
        float pulse;
    };
    const Case cases[] = {
        {"clamped to 285", EnemyType::Infested, true, 400.0f, 285.0f, 0.28f, 0.34f},
        {"brute scaled", EnemyType::Brute, true, 100.0f, 58.0f, 100.0f / 900.0f + 0.08f, 100.0f / 720.0f + 0.1f},
        {"brute clamped to 175", EnemyType::Brute, true, 400.0f, 175.0f, 0.28f, 0.34f},
        {"crawler scaled", EnemyType::Crawler, true, 50.0f, 59.0f, 0.0f, 50.0f / 720.0f + 0.1f},
        {"light hit, no stagger", EnemyType::Runner, true, 92.0f, 92.0f, 0.0f, 92.0f / 720.0f + 0.1f},
        {"corpse, no stagger", EnemyType::Runner, false, 200.0f, 200.0f, 0.0f, 0.34f},
        {"nest unmoved", EnemyType::CrawlerNest, true, 400.0f, 0.0f, 0.0f, 0.0f},
        {"warden only pulses", EnemyType::Warden, true, 400.0f, 0.0f, 0.0f, 0.08f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemySceneFixture f;
        Enemy e = f.enemy(c.type, {400.0f, 300.0f});
        e.alive = c.alive;
        // The direction is deliberately not of length 1. A push of 285 and not 855 shows that it
        // is normalised before use.
        addEnemyImpact(f.scene, e, Vec2{3.0f, 0.0f}, c.strength, 0.2f);
        EXPECT_NEAR(e.impactVel.x, c.pushX, 1e-3f);
        EXPECT_FLOAT_EQ(e.impactVel.y, 0.0f);
        EXPECT_NEAR(e.staggerTimer, c.stagger, 1e-5f);
        EXPECT_NEAR(e.hitPulse, c.pulse, 1e-5f);
        // Nests and wardens are never set sliding, so they get no recoil time either; a warden
        // still gets a short pulse of 0.08.
        const bool moves = c.type != EnemyType::CrawlerNest && c.type != EnemyType::Warden;
        EXPECT_FLOAT_EQ(e.recoilTimer, moves ? 0.2f : 0.0f);
    }
}

// A zero direction cannot be normalised and would otherwise give an invalid velocity. The first
// fallback is the line from operative to enemy; when both share one position that is zero too, and
// the push goes right.
TEST(EnemyImpactTest, DegenerateDirectionFallsBackAwayFromTheOperativeThenRight) {
    EnemySceneFixture f;
    Enemy below = f.enemy(EnemyType::Infested, {300.0f, 400.0f});
    addEnemyImpact(f.scene, below, Vec2{}, 50.0f, 0.1f);
    EXPECT_NEAR(below.impactVel.y, 50.0f, 1e-4f);
    EXPECT_NEAR(below.hitDir.y, 1.0f, 1e-6f);

    Enemy onTop = f.enemy(EnemyType::Infested, f.core.playerPos);
    addEnemyImpact(f.scene, onTop, Vec2{}, 50.0f, 0.1f);
    EXPECT_NEAR(onTop.impactVel.x, 50.0f, 1e-4f);
}

// The step moves with the speed it started with and damps afterwards: 100 x 0.1 gives 10 units,
// then the speed falls by exp(-7.4 x dt) to about 47.7. A corpse uses 5.4 in place of 7.4, keeps
// about 58.3 and so slides farther.
TEST(EnemySlideTest, FreeSlideMovesAndDecays) {
    EnemySceneFixture f;
    Enemy e = f.enemy(EnemyType::Infested, {200.0f, 200.0f});
    e.impactVel = {100.0f, 0.0f};
    e.recoilTimer = 0.3f;
    // The return value tells whether the slide is still going on after this step.
    EXPECT_TRUE(stepEnemyImpact(f.scene, e, 0.1f, false));
    EXPECT_NEAR(e.pos.x, 210.0f, 1e-4f);
    EXPECT_NEAR(e.impactVel.x, 100.0f * std::exp(-0.74f), 1e-3f);
    EXPECT_NEAR(e.recoilTimer, 0.2f, 1e-6f);

    Enemy corpse = f.enemy(EnemyType::Infested, {200.0f, 200.0f});
    corpse.impactVel = {100.0f, 0.0f};
    stepEnemyImpact(f.scene, corpse, 0.1f, true);
    EXPECT_NEAR(corpse.impactVel.x, 100.0f * std::exp(-0.54f), 1e-3f);
}

// Covers three ways to come to rest: too slow at the start, too slow after damping, and slow
// enough for the velocity to be cleared.
TEST(EnemySlideTest, StillEnemyReportsNothingAndSlowSlideStops) {
    EnemySceneFixture f;
    Enemy e = f.enemy(EnemyType::Infested, {200.0f, 200.0f});
    e.impactVel = {1.5f, 0.0f};
    e.slamCooldown = 0.1f;
    EXPECT_FALSE(stepEnemyImpact(f.scene, e, 0.1f, false));
    // A start speed below 2 ends the step before anything is updated, so the slam cool-down does
    // not run down either.
    EXPECT_FLOAT_EQ(e.slamCooldown, 0.1f);
    EXPECT_FLOAT_EQ(e.pos.x, 200.0f);

    // Speed 6.5 decays below 6 and the recoil is over: the slide ends.
    e.impactVel = {6.5f, 0.0f};
    EXPECT_FALSE(stepEnemyImpact(f.scene, e, 0.1f, false));
    // Below length 2 the velocity is dropped.
    e.impactVel = {2.1f, 0.0f};
    stepEnemyImpact(f.scene, e, 0.1f, false);
    EXPECT_FLOAT_EQ(e.impactVel.x, 0.0f);
}

TEST(EnemySlideTest, FastSlideIntoAWallSlams) {
    EnemySceneFixture f;
    // Cells are 32 units wide, so column 13 starts at 13 x 32 = 416. The enemy's y of 304 is the
    // middle of row 9, so the slide meets the wall squarely.
    f.wall(13, 9);  // x 416..447, y 288..319
    Enemy e = f.enemy(EnemyType::Infested, {400.0f, 304.0f});
    e.impactVel = {100.0f, 0.0f};
    EXPECT_FALSE(stepEnemyImpact(f.scene, e, 0.1f, false));
    EXPECT_FLOAT_EQ(e.pos.x, 400.0f);
    // A blocked slide turns back with a tenth of its speed, 100 to -10, and is then damped in the
    // same step to about -4.8. That is under 6, which is why the step reports the slide as over.
    EXPECT_NEAR(e.impactVel.x, -10.0f * std::exp(-0.74f), 1e-4f);
    EXPECT_FLOAT_EQ(e.slamCooldown, 0.18f);
    EXPECT_FLOAT_EQ(e.hitPulse, 0.22f);
    EXPECT_FLOAT_EQ(e.staggerTimer, 0.12f);
    EXPECT_FLOAT_EQ(f.core.screenShake, 0.26f);
    ASSERT_EQ(f.core.fx.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(f.core.fx[i].kind, 3);
        EXPECT_FLOAT_EQ(f.core.fx[i].life, 0.22f);
        EXPECT_FLOAT_EQ(f.core.fx[i].size, 0.62f);
        // The sparks get faster one by one: 28, 33, 38, 43 and 48. They are not random, so exact
        // speeds can be checked.
        EXPECT_NEAR(length(f.core.fx[i].vel), 28.0f + 5.0f * static_cast<float>(i), 1e-3f);
    }
    EXPECT_NEAR(f.core.fx[0].vel.x, 28.0f, 1e-4f);
    ASSERT_EQ(roomDecalCount(f), 1);
    EXPECT_EQ(roomBloodDecals(f.mission)[0].kind, 0);
    EXPECT_FLOAT_EQ(roomBloodDecals(f.mission)[0].size, 0.48f);
    EXPECT_FLOAT_EQ(roomBloodDecals(f.mission)[0].alpha, 0.72f);

    // Within the cool-down a second blocked step does not slam again.
    e.impactVel = {100.0f, 0.0f};
    // The short step uses up only 0.05 of the 0.18 cool-down. Without it, an enemy pressed against
    // a wall would throw sparks and shake the screen every frame.
    stepEnemyImpact(f.scene, e, 0.05f, false);
    EXPECT_EQ(f.core.fx.size(), 5u);
}

TEST(EnemySlideTest, CorpseHasASmallerBodyAndSlamsWithThreeSparks) {
    EnemySceneFixture f;
    f.wall(13, 9);
    Enemy living = f.enemy(EnemyType::Runner, {400.0f, 304.0f});
    living.impactVel = {90.0f, 0.0f};
    // Copied before either one moves, so the two differ only in being alive.
    Enemy corpse = living;
    corpse.alive = false;
    stepEnemyImpact(f.scene, living, 0.1f, false);
    EXPECT_FLOAT_EQ(living.pos.x, 400.0f);  // its edge would reach x 416
    stepEnemyImpact(f.scene, corpse, 0.1f, true);
    // The corpse reaches 5 units from its centre, so at 409 it ends before the wall at 416. The
    // living body is wider and is stopped at the same distance.
    EXPECT_NEAR(corpse.pos.x, 409.0f, 1e-4f);  // edge at 414 still fits

    EnemySceneFixture g;
    g.wall(13, 9);
    Enemy body = g.enemy(EnemyType::Runner, {405.0f, 304.0f});
    body.alive = false;
    body.impactVel = {100.0f, 0.0f};
    // From 405 the corpse would reach 415 + 5 = 420, which is inside the wall, so this time it
    // slams. Sparks and shake are smaller than for a living enemy, and a corpse is not staggered.
    stepEnemyImpact(g.scene, body, 0.1f, true);
    EXPECT_EQ(g.core.fx.size(), 3u);
    EXPECT_FLOAT_EQ(g.core.screenShake, 0.16f);
    EXPECT_FLOAT_EQ(body.staggerTimer, 0.0f);
}

TEST(GoreListsTest, CapsDropTheOldestAndFollowTheGoreLevel) {
    EnemySceneFixture f;
    f.scene.goreLevel = 3;
    // The size doubles as a serial number. After 241 additions the front has size 1, which proves
    // that number 0, the oldest, was removed.
    for (int i = 0; i < 241; ++i) addBloodDecal(f.scene, Vec2{100.0f, 100.0f}, static_cast<float>(i), 1, 1.0f);
    ASSERT_EQ(roomDecalCount(f), 240);
    EXPECT_FLOAT_EQ(roomBloodDecals(f.mission).front().size, 1.0f);
    EXPECT_FLOAT_EQ(roomBloodDecals(f.mission).back().size, 240.0f);

    struct Case {
        int gore;
        int decals;
        int gibs;
    };
    // Levels are clamped to 0 to 3, so 7 acts as 3 and -1 as 0. Level 1 keeps stains but no gibs.
    const Case cases[] = {{0, 0, 0}, {1, 28, 0}, {2, 72, 26}, {3, 240, 110}, {7, 240, 110}, {-1, 0, 0}};
    for (const Case& c : cases) {
        EnemySceneFixture g;
        g.scene.goreLevel = c.gore;
        for (int i = 0; i < 300; ++i) {
            addBloodDecal(g.scene, Vec2{100.0f, 100.0f}, 1.0f, 0, 1.0f);
            // The x position marks the order of creation. With 110 kept out of 300, the front must
            // be number 190; with 26 kept, number 274.
            addGib(g.scene, Vec2{static_cast<float>(i), 100.0f}, 5, 50.0f, 1.0f, false);
        }
        EXPECT_EQ(roomDecalCount(g), c.decals) << c.gore;
        EXPECT_EQ(roomGibCount(g), c.gibs) << c.gore;
        if (c.gibs > 0) {
            EXPECT_FLOAT_EQ(roomGibs(g.mission).front().pos.x, static_cast<float>(300 - c.gibs));
        }
    }
}

// Records go to the list of the room set at the time of the call, so mission.room must be right
// before anything is added. Room 11 has no list of its own and uses list 0.
TEST(GoreListsTest, EachRoomKeepsItsOwnAndHighRoomsShareListZero) {
    EnemySceneFixture f;
    f.mission.room = 3;
    addBloodDecal(f.scene, Vec2{100.0f, 100.0f}, 0.5f, 1, 1.0f);
    f.mission.room = 4;
    addBloodDecal(f.scene, Vec2{100.0f, 100.0f}, 0.5f, 1, 1.0f);
    addBloodDecal(f.scene, Vec2{100.0f, 100.0f}, 0.5f, 1, 1.0f);
    EXPECT_EQ(f.mission.bloodDecals[3].size(), 1u);
    EXPECT_EQ(f.mission.bloodDecals[4].size(), 2u);
    f.mission.room = 11;
    addGib(f.scene, Vec2{100.0f, 100.0f}, 5, 50.0f, 1.0f, false);
    EXPECT_EQ(f.mission.gibs[0].size(), 1u);
}

TEST(GoreListsTest, NothingIsRecordedOutsideTheRunScene) {
    EnemySceneFixture f;
    // The scene mode is checked inside both functions, so callers need not check it themselves.
    f.core.sceneMode = SceneMode::SafeRoom;
    addBloodDecal(f.scene, Vec2{100.0f, 100.0f}, 0.5f, 1, 1.0f);
    addGib(f.scene, Vec2{100.0f, 100.0f}, 5, 50.0f, 1.0f, false);
    EXPECT_EQ(roomDecalCount(f), 0);
    EXPECT_EQ(roomGibCount(f), 0);
}

// A stain that lands in a solid cell gets one move of 8 units toward the operative, and is kept
// only if the new spot is free. From 420 it reaches 412, outside the wall; from 430 it reaches
// 422, still inside, and is dropped.
TEST(GoreListsTest, StainInAWallMovesTowardTheOperativeOrIsDropped) {
    EnemySceneFixture f;
    f.wall(13, 9);  // x 416..447
    addBloodDecal(f.scene, Vec2{420.0f, 300.0f}, 0.5f, 7, 0.8f);
    ASSERT_EQ(roomDecalCount(f), 1);
    const BloodDecal d = roomBloodDecals(f.mission)[0];
    EXPECT_NEAR(d.pos.x, 412.0f, 1e-4f);
    EXPECT_NEAR(d.pos.y, 300.0f, 1e-4f);
    EXPECT_EQ(d.kind, 3);  // kinds above 3 are 3
    EXPECT_FLOAT_EQ(d.alpha, 0.8f);

    addBloodDecal(f.scene, Vec2{430.0f, 300.0f}, 0.5f, 1, 1.0f);  // still inside after 8 units
    addBloodDecal(f.scene, Vec2{-100.0f, 300.0f}, 0.5f, 1, 1.0f);  // off the grid, still off
    EXPECT_EQ(roomDecalCount(f), 1);
}

// Kinds are clamped to 4 to 10, and a flagged gib becomes kind 10 whatever was asked for. Bleed is
// 3 at level 3 and 0 at level 2; the flag lowers 3 to 1 and never takes it below 0.
TEST(GoreListsTest, GibRecordTakesItsKindBleedAndRanges) {
    struct Case {
        int gore;
        int kind;
        bool flagged;
        int expectKind;
        int bleed;
    };
    const Case cases[] = {
        {3, 2, false, 4, 3}, {3, 12, false, 10, 3}, {3, 6, true, 10, 1}, {2, 7, false, 7, 0}, {2, 7, true, 10, 0},
    };
    for (const Case& c : cases) {
        EnemySceneFixture f;
        f.scene.goreLevel = c.gore;
        addGib(f.scene, Vec2{100.0f, 120.0f}, c.kind, 100.0f, 2.0f, c.flagged);
        ASSERT_EQ(roomGibCount(f), 1);
        const Gib& g = roomGibs(f.mission)[0];
        EXPECT_EQ(g.kind, c.expectKind);
        EXPECT_EQ(g.bleed, c.bleed);
        EXPECT_FLOAT_EQ(g.pos.x, 100.0f);
        EXPECT_FALSE(g.landed);
        EXPECT_EQ(g.state, 0);
        // Several ranges share the spread of 0.72 to 1.28 around the given value. Lower ends are
        // included, with a small tolerance for float rounding, and upper ends are not.
        EXPECT_GE(g.reach, 2.0f * 0.72f - 1e-5f);
        EXPECT_LT(g.reach, 2.0f * 1.28f);
        EXPECT_GE(g.spin, 7.0f);
        EXPECT_LT(g.spin, 18.0f);
        EXPECT_GE(g.lift, 52.0f);
        EXPECT_LT(g.lift, 112.0f);
        EXPECT_GE(g.scale, 0.45f + 0.35f * 0.72f - 1e-5f);
        EXPECT_LT(g.scale, 0.45f + 0.35f * 1.28f);
        EXPECT_LT(length(g.vel), 100.0f * 1.28f + 1e-3f);
    }
}

// Sources 3, 6 and 10 share the explosive count. Against the other sources, the shotgun adds 2
// gibs at level 2 and 4 at level 3, and source 5 takes away 2 at both. The largest rows, 12 and
// 34, stay below the list caps of 26 and 110, so the counts are not trimmed.
TEST(GoreDeathTest, GibCountsByLevelTypeAndSource) {
    struct Case {
        int gore;
        EnemyType type;
        int explosive, shotgun, source5, other;
    };
    const Case cases[] = {
        {2, EnemyType::Warden, 12, 10, 6, 8},   {2, EnemyType::Brute, 12, 10, 6, 8},
        {2, EnemyType::Runner, 8, 7, 3, 5},     {2, EnemyType::Crawler, 8, 7, 3, 5},
        {3, EnemyType::Infested, 19, 16, 10, 12}, {3, EnemyType::Stalker, 19, 16, 10, 12},
        {3, EnemyType::Brute, 25, 20, 14, 16},  {3, EnemyType::Crawler, 12, 12, 6, 8},
        {3, EnemyType::CrawlerNest, 22, 18, 12, 14}, {3, EnemyType::Warden, 34, 26, 20, 22},
    };
    for (const Case& c : cases) {
        const std::pair<int, int> sourceCounts[] = {{3, c.explosive}, {6, c.explosive}, {10, c.explosive},
                                                    {2, c.shotgun},   {5, c.source5},   {0, c.other},
                                                    {8, c.other}};
        for (auto [source, count] : sourceCounts) {
            SCOPED_TRACE(c.gore * 1000 + static_cast<int>(c.type) * 100 + source);
            EnemySceneFixture f;
            f.scene.goreLevel = c.gore;
            const Enemy e = f.enemy(c.type, {600.0f, 500.0f});
            spawnGoreDeath(f.scene, e, source, HitZone::Torso);
            EXPECT_EQ(roomGibCount(f), count);
            // The number of stains depends on the level alone here, not on type or source.
            EXPECT_EQ(roomDecalCount(f), c.gore == 2 ? 2 : 4);
        }
    }
}

// Even an explosive kill with a head hit gives no gibs at level 1, only one stain, here of size
// 0.72 x 1.25 = 0.9 and at most 18.75 units to the side.
TEST(GoreDeathTest, LowLevelsLeaveOnlyStains) {
    EnemySceneFixture f;
    f.scene.goreLevel = 1;
    const Enemy e = f.enemy(EnemyType::Brute, {600.0f, 500.0f});
    spawnGoreDeath(f.scene, e, 3, HitZone::Head);
    EXPECT_EQ(roomDecalCount(f), 1);
    EXPECT_EQ(roomGibCount(f), 0);
    // Level 1 stain of a brute: 0.72 x 1.25, within 15 x 1.25 sideways.
    EXPECT_FLOAT_EQ(roomBloodDecals(f.mission)[0].size, 0.72f * 1.25f);
    EXPECT_LE(std::fabs(roomBloodDecals(f.mission)[0].pos.x - 600.0f), 15.0f * 1.25f);

    EnemySceneFixture g;
    g.scene.goreLevel = 0;
    // The enemy made by the first fixture can be used with this scene because it is a separate
    // value and is only read.
    spawnGoreDeath(g.scene, e, 3, HitZone::Head);
    EXPECT_EQ(roomDecalCount(g), 0);
}

// The position in the list decides the kind for some gibs: slot 0 is the head piece after a head
// hit, slots 1 and 2 are kinds 5 and 6, slots 5 and 10 are kind 9. The rest vary from 7 to 9, so
// only their range is checked.
TEST(GoreDeathTest, GibKindsFollowTheirSlotsAndFlaggedSources) {
    EnemySceneFixture f;
    f.scene.goreLevel = 3;
    const Enemy runner = f.enemy(EnemyType::Runner, {600.0f, 500.0f});
    spawnGoreDeath(f.scene, runner, 0, HitZone::Head);
    const std::vector<Gib>& gibs = roomGibs(f.mission);
    ASSERT_EQ(gibs.size(), 12u);
    EXPECT_EQ(gibs[0].kind, 4);
    EXPECT_EQ(gibs[1].kind, 5);
    EXPECT_EQ(gibs[2].kind, 6);
    EXPECT_EQ(gibs[5].kind, 9);
    EXPECT_EQ(gibs[10].kind, 9);
    for (int i : {3, 4, 6, 7, 8, 9, 11}) {
        EXPECT_GE(gibs[i].kind, 7);
        EXPECT_LE(gibs[i].kind, 9);
    }
    for (const Gib& g : gibs) {
        EXPECT_LE(std::fabs(g.pos.x - 600.0f), 15.0f * 0.35f + 1e-3f);
        // Gibs start 10 units above the enemy's position with a vertical scatter of 2.7, so y lies
        // between 487.3 and 492.7.
        EXPECT_GE(g.pos.y, 500.0f - 15.0f * 0.18f - 10.0f - 1e-3f);
        EXPECT_LE(g.pos.y, 500.0f + 15.0f * 0.18f - 10.0f + 1e-3f);
        EXPECT_GE(g.reach, 0.9f * 0.72f - 1e-5f);
        EXPECT_LT(g.reach, 0.9f * 1.28f);
        // Source 0 has factor 1: speed 168 at most x1.28 per axis.
        EXPECT_LT(length(g.vel), 168.0f * 1.28f + 1e-3f);
    }

    EnemySceneFixture t;
    t.scene.goreLevel = 3;
    spawnGoreDeath(t.scene, runner, 0, HitZone::Torso);
    // Without a head hit, slot 0 gives no head piece and becomes kind 9.
    EXPECT_EQ(roomGibs(t.mission)[0].kind, 9);

    EnemySceneFixture flagged;
    flagged.scene.goreLevel = 3;
    // Source 7 flags every gib, which overrides the slot rules, the head piece included.
    spawnGoreDeath(flagged.scene, runner, 7, HitZone::Head);
    for (const Gib& g : roomGibs(flagged.mission)) {
        EXPECT_EQ(g.kind, 10);
        EXPECT_EQ(g.bleed, 1);
    }

    EnemySceneFixture crawler;
    crawler.scene.goreLevel = 3;
    // A crawler has no separate head or limb pieces, so even a head hit gives only kinds 7 to 9.
    spawnGoreDeath(crawler.scene, crawler.enemy(EnemyType::Crawler, {600.0f, 500.0f}), 0, HitZone::Head);
    for (const Gib& g : roomGibs(crawler.mission)) {
        EXPECT_GE(g.kind, 7);
        EXPECT_LE(g.kind, 9);
    }
}

// Ageing moves a particle with its old speed, then damps it by exp(-5.5 x dt), and removes what
// has run out. The middle particle expires here, and the one after it must still be aged in the
// same pass: its y goes from 5 to 6.
TEST(EffectAgeingTest, ParticlesMoveDampAndExpireInOrder) {
    GameplayCoreState core;
    core.fx.push_back(Fx{{0.0f, 0.0f}, {100.0f, 0.0f}, 1, 0.5f, 0.5f, 1.0f});
    core.fx.push_back(Fx{{0.0f, 0.0f}, {0.0f, 0.0f}, 2, 0.05f, 0.5f, 1.0f});
    core.fx.push_back(Fx{{5.0f, 5.0f}, {0.0f, 10.0f}, 3, 0.3f, 0.5f, 1.0f});
    // Its life equals the time step exactly, so a mark that reaches zero is removed at once and
    // not kept for one more frame.
    core.impactMarks.push_back(ImpactMark{{}, {}, 0, 0.1f, 1.0f, 1.0f});
    core.impactMarks.push_back(ImpactMark{{}, {}, 1, 0.2f, 1.0f, 1.0f});
    updateFx(core, 0.1f);
    ASSERT_EQ(core.fx.size(), 2u);
    EXPECT_EQ(core.fx[0].kind, 1);
    EXPECT_EQ(core.fx[1].kind, 3);
    EXPECT_NEAR(core.fx[0].life, 0.4f, 1e-6f);
    EXPECT_NEAR(core.fx[0].pos.x, 10.0f, 1e-5f);
    EXPECT_NEAR(core.fx[0].vel.x, 100.0f * std::exp(-0.55f), 1e-3f);
    EXPECT_NEAR(core.fx[1].pos.y, 6.0f, 1e-5f);
    ASSERT_EQ(core.impactMarks.size(), 1u);
    EXPECT_EQ(core.impactMarks[0].kind, 1);

    // Lights only lose life; the 0.05 one ends within the step and the other keeps 0.5 - 0.1 =
    // 0.4. The radius tells which of them is left.
    core.lights.push_back(TransientLight{{}, 10.0f, {}, 0.05f, 0.05f, false});
    core.lights.push_back(TransientLight{{}, 20.0f, {}, 0.5f, 0.5f, true});
    updateLights(core, 0.1f);
    ASSERT_EQ(core.lights.size(), 1u);
    EXPECT_FLOAT_EQ(core.lights[0].radius, 20.0f);
    EXPECT_NEAR(core.lights[0].life, 0.4f, 1e-6f);
}

}  // namespace
}  // namespace vn
