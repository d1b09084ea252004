// Aim laser, skin fit, reload and melee progress, enemy pose values, the walk cycle and the lunar
// room block.
#include <gtest/gtest.h>

#include <cmath>

#include "game/rules/world/run_frame_rules.h"

namespace vn {
namespace {

// Code 16 is one of the kinds `blocksAimLaser` accepts, so a single tile of it is enough to stop
// the ray.
constexpr ObjectKind WALL = 16;

// A default `World` has nothing in the way, so the walk runs to its cap of 11 tiles of 32 units:
// 11 x 32 = 352.
TEST(AimLaser, OpenMapReachesElevenTiles) {
    World world;
    EXPECT_FLOAT_EQ(aimLaserWallLength(world, {400.0f, 400.0f}, {1.0f, 0.0f}), 352.0f);
}

// The reported length is 3 less than the walk distance d that finds the wall: 18 gives 15 and 30
// gives 27.
TEST(AimLaser, WallLengthsByDistance) {
    struct Case {
        float wallAhead;  // distance of the wall sample from the muzzle
        float length;
    };
    // The first sample is 10 units out and only the walk at d = 18 tests it: length 15.
    // A wall first met at sample 25 (i = 5) is found by the walk at d = 30: length 27.
    for (const Case c : {Case{10.0f, 15.0f}, Case{25.0f, 27.0f}}) {
        World world;
        const Vec2 muzzle{400.0f, 400.0f};
        const Vec2 p = muzzle + Vec2{c.wallAhead, 0.0f};
        // Positions become tiles by dividing by 32 and truncating: 410 falls in column 12 and 425
        // in column 13, both in row 12.
        world.objects[World::index(static_cast<int>(p.x / 32.0f), static_cast<int>(p.y / 32.0f))] = WALL;
        // Only that one tile blocks: the muzzle's tile itself is open.
        EXPECT_FLOAT_EQ(aimLaserWallLength(world, muzzle, {1.0f, 0.0f}), c.length) << c.wallAhead;
    }
}

TEST(AimLaser, GridEdgeBlocks) {
    // Truncation goes towards zero, so -30 / 32 still gives column 0 while -35 / 32 gives -1. The
    // length is again d - 3 = 57.
    World world;
    // Aiming left from x = 20: the sample at x = -30 is still inside, x = -35 is out (i = 11, d = 60).
    EXPECT_FLOAT_EQ(aimLaserWallLength(world, {20.0f, 400.0f}, {-1.0f, 0.0f}), 57.0f);
}

TEST(AimLaser, WallCodes) {
    // The two lists hold neighbours from both sides of a change, such as 15 and 16, 23 and 24, or
    // 48 and 49, so a range edge that moves by one code fails here.
    for (int c : {16, 23, 25, 29, 49, 51, 57, 59, 63, 67, 70, 74, 76, 77, 80, 83}) {
        EXPECT_TRUE(blocksAimLaser(static_cast<ObjectKind>(c))) << c;
    }
    for (int c : {0, 15, 24, 30, 48, 50, 58, 64, 66, 68, 69, 75, 78, 79, 84}) {
        EXPECT_FALSE(blocksAimLaser(static_cast<ObjectKind>(c))) << c;
    }
}

// A zero vector has no direction to normalise, so the function falls back to the unit vector along
// +x instead of dividing by zero.
TEST(AimLaser, ZeroAimShootsAlongPlusX) {
    const Vec2 d = aimLaserDirection({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(d.x, 1.0f);
    EXPECT_FLOAT_EQ(d.y, 0.0f);
}

// Sets the three fields the laser reads and leaves the others at their defaults; the pose tests
// below fill in their own timers on top.
Enemy enemyAt(EnemyType type, Vec2 pos, bool alive = true) {
    Enemy e;
    e.type = static_cast<std::int32_t>(type);
    e.pos = pos;
    e.alive = alive;
    return e;
}

TEST(AimLaser, EnemyCircleCutsWhereTheRayEntersIt) {
    const Vec2 muzzle{100.0f, 100.0f};
    const Vec2 dir{1.0f, 0.0f};
    struct Case {
        EnemyType type;
        float length;
    };
    // An enemy centred 100 units ahead on the ray: the cut is 100 - r.
    for (const Case c : {Case{EnemyType::Warden, 85.0f}, Case{EnemyType::Brute, 89.0f},
                         Case{EnemyType::CrawlerNest, 88.0f}, Case{EnemyType::Crawler, 93.0f}}) {
        // The expected cuts imply radii of 15 for the Warden, 11 for the Brute, 12 for the nest
        // and 7 for the Crawler. The 352 passed in is the wall length, which the cut may only
        // shorten.
        const std::vector<Enemy> enemies{enemyAt(c.type, {200.0f, 100.0f})};
        EXPECT_FLOAT_EQ(aimLaserEnemyCut(enemies, muzzle, dir, 352.0f), c.length);
    }
}

TEST(AimLaser, EnemiesBehindDeadOrBeyondTheEndDoNotCut) {
    const Vec2 muzzle{100.0f, 100.0f};
    const Vec2 dir{1.0f, 0.0f};
    // The first Warden is centred 5 units behind the muzzle, so its 15-unit circle even covers the
    // muzzle, yet it is ignored. The third is entered at 300 - 15 = 285, past the 200-unit end.
    const std::vector<Enemy> enemies{enemyAt(EnemyType::Warden, {95.0f, 100.0f}),
                                     enemyAt(EnemyType::Warden, {150.0f, 100.0f}, false),
                                     enemyAt(EnemyType::Warden, {400.0f, 100.0f}),
                                     enemyAt(EnemyType::Crawler, {160.0f, 108.0f})};
    // Only the crawler 8 units off the ray misses its 7-unit circle; the rest do not count.
    EXPECT_FLOAT_EQ(aimLaserEnemyCut(enemies, muzzle, dir, 200.0f), 200.0f);
}

TEST(WeaponSkin, FitsOnlyItsSlot) {
    struct Case {
        int skin;
        int slot;
        int shown;
    };
    // A result of 0 means no skin is shown. It covers a skin made for another slot, a slot past
    // the three weapons, and skin ids of zero or below.
    for (const Case c : {Case{309, 1, 0}, Case{309, 2, 309}, Case{312, 0, 312}, Case{312, 1, 0}, Case{301, 1, 301},
                         Case{301, 0, 0}, Case{0, 1, 0}, Case{-4, 1, 0}, Case{301, 3, 0}}) {
        EXPECT_EQ(fittedWeaponSkin(c.skin, c.slot), c.shown) << c.skin << " slot " << c.slot;
    }
}

// The value is 1 - timer / duration, clamped to 0..1, so 0.25 s left of 1 s reads 0.75. A zero
// duration gives 0 rather than a division by zero.
TEST(ReloadProgress, Table) {
    EXPECT_FLOAT_EQ(reloadProgressValue(false, 0.5f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(reloadProgressValue(true, 0.5f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(reloadProgressValue(true, 0.25f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(reloadProgressValue(true, -0.1f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(reloadProgressValue(true, 1.5f, 1.0f), 0.0f);
}

TEST(MeleeSwing, ProgressWhileSwingingOnly) {
    EXPECT_FALSE(meleeSwingView(false, 150, 100, 300).swinging);
    // The arguments after the flag are now, start and end: (150 - 100) / (300 - 100) = 0.25. The
    // end is exclusive, so at 300 the swing is already over and progress drops to 0.
    const MeleeSwingView mid = meleeSwingView(true, 150, 100, 300);
    EXPECT_TRUE(mid.swinging);
    EXPECT_FLOAT_EQ(mid.progress, 0.25f);
    const MeleeSwingView over = meleeSwingView(true, 300, 100, 300);
    EXPECT_FALSE(over.swinging);
    EXPECT_FLOAT_EQ(over.progress, 0.0f);
    // The index is the kind minus 34, clamped to 0..11: 40 gives 6, 99 stops at 11 and 3 is raised
    // to 0.
    EXPECT_EQ(meleeKindIndex(34), 0);
    EXPECT_EQ(meleeKindIndex(40), 6);
    EXPECT_EQ(meleeKindIndex(99), 11);
    EXPECT_EQ(meleeKindIndex(3), 0);
}

TEST(MuzzleHeight, ByWeapon) {
    struct Case {
        bool special;
        int kind;
        int slot;
        bool holds;
        bool swinging;
        float y;
        bool laser;
    };
    // Special kinds 0 to 2 have their own heights; kind 5 falls back to the height of slot 0,
    // 0.6683. The laser sight needs an ordinary weapon that is held and not in mid-swing.
    for (const Case c : {Case{true, 0, 1, true, false, 0.6396f, false}, Case{true, 1, 1, true, false, 0.6314f, false},
                         Case{true, 2, 0, true, false, 0.6478f, false}, Case{true, 5, 0, true, false, 0.6683f, false},
                         Case{false, -1, 0, true, false, 0.6683f, true}, Case{false, -1, 2, true, false, 0.6642f, true},
                         Case{false, -1, 1, false, false, 0.6642f, false},
                         Case{false, -1, 1, true, true, 0.6642f, false}}) {
        const MuzzleHeightView v = muzzleHeightView(c.special, c.kind, c.slot, c.holds, c.swinging);
        EXPECT_NEAR(v.muzzleY, c.y, 1e-4f) << c.kind << " " << c.slot;
        EXPECT_EQ(v.laserSight, c.laser) << c.kind << " " << c.slot;
    }
}

TEST(EnemyPoseValues, DeathAttackSlamAndFall) {
    Enemy e = enemyAt(EnemyType::Warden, {0.0f, 0.0f}, false);
    // The corpse timer counts down, so progress is 1 - 0.6 / 2.4 = 0.75. Setting `alive`
    // afterwards forces 0 although both timers keep their values.
    e.corpseTimer = 0.6f;
    e.corpseDuration = 2.4f;
    EXPECT_FLOAT_EQ(enemyDeathProgress(e), 0.75f);
    e.alive = true;
    EXPECT_FLOAT_EQ(enemyDeathProgress(e), 0.0f);

    e.attackKind = static_cast<std::int32_t>(EnemyAttackKind::WardenSlam);
    e.attackElapsed = 0.3f;
    e.attackDuration = 1.2f;
    EXPECT_FLOAT_EQ(enemyAttackPhase(e), 0.25f);
    e.attackElapsed = 2.0f;
    EXPECT_FLOAT_EQ(enemyAttackPhase(e), 1.0f);
    // Kind 0 means no attack, so the phase is 0 even though the elapsed time and duration are left
    // over from the slam.
    e.attackKind = 0;
    EXPECT_FLOAT_EQ(enemyAttackPhase(e), 0.0f);

    // The phase-change heave starts at 0.65 s: the model reads it as 1 and it runs down to 0.
    e.specialTimer = 0.65f;
    EXPECT_FLOAT_EQ(wardenSlamValue(e), 1.0f);
    e.specialTimer = 0.325f;
    EXPECT_FLOAT_EQ(wardenSlamValue(e), 0.5f);
    Enemy brute = enemyAt(EnemyType::Brute, {});
    brute.specialTimer = 0.65f;
    EXPECT_FLOAT_EQ(wardenSlamValue(brute), 0.0f);

    // The side follows the sign of the x component: 1 for a push towards +x, 0 towards -x.
    e.deathDir = {0.8f, 0.6f};
    EXPECT_EQ(enemyFallSide(e), 1);
    e.deathDir = {-0.8f, 0.6f};
    EXPECT_EQ(enemyFallSide(e), 0);
}

TEST(EnemyPoseValues, AlertOnlyWhileEngaged) {
    Enemy e = enemyAt(EnemyType::Runner, {});
    e.awareness = 0.7f;
    // Awareness stays at 0.7 throughout; the state alone decides whether it is shown, with 1
    // giving 0 and 3 passing it through.
    e.awareState = 1;
    EXPECT_FLOAT_EQ(enemyAlertValue(e), 0.0f);
    e.awareState = 3;
    EXPECT_FLOAT_EQ(enemyAlertValue(e), 0.7f);
}

TEST(StalkerReveal, DarkBeamAndOffBeam) {
    World world;
    const Vec2 player{400.0f, 400.0f};
    const Vec2 aim{1.0f, 0.0f};
    // 0.4 is the floor glow. With the beam flag off, even a target straight ahead gets nothing
    // above it.
    EXPECT_FLOAT_EQ(stalkerRevealGlow(world, player, aim, false, 0, {500.0f, 400.0f}), 0.4f);
    // Behind the operative: outside the cone.
    EXPECT_FLOAT_EQ(stalkerRevealGlow(world, player, aim, true, 0, {200.0f, 400.0f}), 0.4f);
    // Straight down the beam: lamp (414, 377), target (514, 377): dist 100, cos 1, spot 1,
    // g = 0.28 + 0.72 sqrt(1 - 100/430).
    const float g = 0.28f + 0.72f * std::sqrt(1.0f - 100.0f / 430.0f);
    // g is about 0.911, so the glow is about 0.946, still under the cap of 1 that the five ranks
    // reach below.
    EXPECT_NEAR(stalkerRevealGlow(world, player, aim, true, 0, {514.0f, 395.0f}), 0.4f + 0.6f * g, 1e-5f);
    // Five PHOTONICS ranks push it past 1.
    EXPECT_FLOAT_EQ(stalkerRevealGlow(world, player, aim, true, 5, {514.0f, 395.0f}), 1.0f);
    // Beyond 405 units: dark.
    EXPECT_FLOAT_EQ(stalkerRevealGlow(world, player, aim, true, 5, {830.0f, 395.0f}), 0.4f);
}

TEST(RemoteOperatives, FacingCodeAndRoomFilter) {
    // Codes run 0 for -y, 2 for +x, 4 for +y and 6 for -x, taken from the larger component. A tie
    // such as (1, 1) goes to the vertical axis, and no movement reads as 4.
    EXPECT_EQ(remoteFacingCode({0.0f, 0.0f}), 4);
    EXPECT_EQ(remoteFacingCode({2.0f, 1.0f}), 2);
    EXPECT_EQ(remoteFacingCode({-2.0f, 1.0f}), 6);
    EXPECT_EQ(remoteFacingCode({1.0f, 1.0f}), 4);
    EXPECT_EQ(remoteFacingCode({1.0f, -2.0f}), 0);
    EXPECT_EQ(remoteActorRoomFilter(true, false, false, 5), 5);
    EXPECT_EQ(remoteActorRoomFilter(true, false, false, 11), 0);
    EXPECT_EQ(remoteActorRoomFilter(true, true, false, 5), 0);
    EXPECT_EQ(remoteActorRoomFilter(false, false, true, 5), 0);
}

TEST(WalkCycle, PhaseWrapsIntoTheEightFrames) {
    struct Case {
        float phase;
        int frame;
    };
    // The phase is floored before wrapping by 8: 19.5 becomes 19 and then 3, and -9 becomes 7. NaN
    // and infinities need their own check because converting them to an integer is undefined.
    const Case cases[] = {
        {0.0f, 0}, {3.9f, 3}, {7.99f, 7}, {8.0f, 0}, {19.5f, 3},  // whole steps counted, wrapped
        {-1.0f, 7}, {-9.0f, 7}, {-8.0f, 0},                        // a negative phase wraps forward
        {NAN, 0}, {INFINITY, 0}, {-INFINITY, 0},                   // broken phases stand still
    };
    for (const Case& c : cases) EXPECT_EQ(walkFrameOf(c.phase), c.frame) << c.phase;
}

TEST(LunarRoom, NamesAndFlags) {
    struct Case {
        int room;
        int shown;
        bool fog;
        bool pressure;
        const char* name;
    };
    // Rooms outside 0..10 are shown as room 0 with both flags off, but under the outpost's general
    // name instead of the airlock's.
    for (const Case c : {Case{0, 0, false, false, "LUNAR // LUNAR AIRLOCK"},
                         Case{3, 3, true, false, "LUNAR // HABITAT SPINE"},
                         Case{7, 7, false, true, "LUNAR // FUSION SUBSTATION"},
                         Case{10, 10, false, false, "LUNAR // LUNAR RELAY CORE"},
                         Case{11, 0, false, false, "LUNAR // LUNAR OUTPOST"},
                         Case{-1, 0, false, false, "LUNAR // LUNAR OUTPOST"}}) {
        const LunarRoomView v = lunarRoomView(c.room);
        EXPECT_EQ(v.room, c.shown) << c.room;
        EXPECT_EQ(v.openFog, c.fog) << c.room;
        EXPECT_EQ(v.pressureRoom, c.pressure) << c.room;
        EXPECT_EQ(v.locationName, c.name);
    }
}

}  // namespace
}  // namespace vn
