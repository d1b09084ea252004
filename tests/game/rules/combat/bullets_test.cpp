// Shots in flight: the grid walk, the body-part circles, what a shot's segment ends on, the
// PvP pass-through of team-mates, wall impacts and the capped, merging impact marks.
#include <gtest/gtest.h>

#include "bullet_scene_fixture.h"

namespace vn {
namespace {

using test::BulletSceneFixture;

// Pins the numbers of bullet flight, first in the two hit tests alone, then in updateBullets, then
// in the list of impact marks. A hit is a fraction t of the path from a to b, and 2.0 stands for
// no hit because it lies past the end at 1. The updateBullets tests arrange a room, fire, step
// once by 0.1 s and then look at which shots are left, what the fixture recorded and which effects
// were added to core. At speed 1000 that step covers 100 units, so t 0.2 from x 300 is x 320.
constexpr ObjectKind CRATE_WALL = 16;
constexpr ObjectKind PANEL = 17;
constexpr ObjectKind BARREL = 20;
constexpr ObjectKind GLASS = 73;

// Checks the axes separately; the default tolerance admits expected values rounded to three
// decimals, such as 303.511.
void expectNear(Vec2 got, Vec2 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

// The short rows are 10 units long, which makes 5 steps of 0.2. From x 1530 the steps land on
// 1532, 1534 and 1536, so the third is the first one outside: 0.6. From y -25 they land on -27,
// -29, -31 and -33; -31 still counts as inside, so the fourth gives 0.8. From y 1020 the second
// step reaches 1024, which gives 0.4.
TEST(FirstWorldHitT, WalksTheGridInTwoUnitStepsAndStopsAtWallsAndTheRoomEdge) {
    struct Case {
        const char* what;
        Vec2 a, b;
        float t;
    };
    // A crate stack on tile (5, 3) (x 160..191, y 96..127) and one on tile (0, 6).
    const Case cases[] = {
        {"open floor", {100, 112}, {150, 112}, 2.0f},
        {"into the wall: the 30th of 50 steps", {100, 112}, {200, 112}, 0.6f},
        {"leaving on the right: first step past 1535", {1530, 500}, {1540, 500}, 0.6f},
        {"leaving at the top: first step below -31", {100, -25}, {100, -35}, 0.8f},
        {"leaving at the bottom", {100, 1020}, {100, 1030}, 0.4f},
        {"-31..-1 fall in column 0", {-20, 200}, {-10, 200}, 0.2f},
        {"zero length inside a wall", {170, 112}, {170, 112}, 0.0f},
        {"zero length on open floor", {300, 300}, {300.0005f, 300}, 2.0f},
        {"zero length outside the room", {1600, 10}, {1600, 10}, 0.0f},
        {"the start point is not tested", {160, 112}, {140, 112}, 2.0f},
    };
    // The rows share this room, so a new row must keep clear of both crates unless it means to
    // meet one.
    BulletSceneFixture f;
    f.object(5, 3, CRATE_WALL);
    f.object(0, 6, CRATE_WALL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One step more or less changes t by at least 0.02 in these rows, so this tolerance
        // forgives rounding but not a wrong step.
        EXPECT_NEAR(firstWorldHitT(f.core.world, c.a, c.b), c.t, 1e-5f);
    }
}

// The long paths measure 200 units, so t x 200 is the distance to the circle's edge. The Infested
// torso rows fit a circle of radius 14 centred 26 above the enemy's position: at y 464 the path
// passes 10 from the centre, the half chord is sqrt(196 - 100) = 9.798, and the entry lies at x
// 490.202. The crawler's two hits agree on a radius of 13 round (500, 489): x 487 from the side, y
// 476 from above.
TEST(EnemyBulletHit, GivesTheNearestCircleAndItsZone) {
    struct Case {
        const char* what;
        EnemyType type;
        Vec2 a, b;
        float t;
        // None goes together with t 2.0; a row that expects a miss has to state both.
        HitZone zone;
    };
    // Every enemy stands at (500, 500).
    const Case cases[] = {
        {"infested, from above: head", EnemyType::Infested, {500, 400}, {500, 600}, 0.2625f, HitZone::Head},
        {"brute, from above: head", EnemyType::Brute, {500, 400}, {500, 600}, 0.22f, HitZone::Head},
        {"warden, from above: head", EnemyType::Warden, {500, 400}, {500, 600}, 0.175f, HitZone::Head},
        {"infested, chest height: torso before head", EnemyType::Infested, {400, 464}, {600, 464},
         (90.2020f) / 200.0f, HitZone::Torso},
        {"infested, shoulder height: the left arm", EnemyType::Infested, {400, 475}, {600, 475}, 0.4f,
         HitZone::Arm},
        {"infested, knee height: the left leg", EnemyType::Infested, {400, 490}, {600, 490}, 0.425f,
         HitZone::Leg},
        {"brute, above the arms: torso", EnemyType::Brute, {400, 455}, {600, 455}, 85.7170f / 200.0f,
         HitZone::Torso},
        {"crawler through its only circle", EnemyType::Crawler, {400, 489}, {600, 489}, 0.435f, HitZone::Torso},
        {"crawler from above is never a head shot", EnemyType::Crawler, {500, 400}, {500, 600}, 0.38f,
         HitZone::Torso},
        {"crawler nest", EnemyType::CrawlerNest, {400, 478}, {600, 478}, 0.38f, HitZone::Torso},
        {"crawler missed", EnemyType::Crawler, {400, 300}, {600, 300}, 2.0f, HitZone::None},
        {"infested missed", EnemyType::Infested, {400, 300}, {600, 300}, 2.0f, HitZone::None},
        {"head and torso both touched at t 0: the head", EnemyType::Infested, {500, 463}, {500, 463}, 0.0f,
         HitZone::Head},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulletSceneFixture f;
        // The position is at the foot of the body. y grows downward, so legs, torso and head are
        // met at ever smaller y.
        const Enemy& e = f.enemy(c.type, {500, 500});
        const auto [t, zone] = enemyBulletHit(e, c.a, c.b);
        // Over 200 units this tolerance is 0.2 units, enough for entry points worked out by hand.
        EXPECT_NEAR(t, c.t, 1e-3f);
        EXPECT_EQ(zone, c.zone);
    }
}

// The ways a step can leave a shot. InFlight is the one that keeps it in the list; Expired removes
// it without a hit or a mark, while the other three leave exactly one trace of their own kind.
enum class Ends { InFlight, Expired, Enemy, Breakable, Wall };

// The shot's segment runs from pos to pos + vel x 0.1, and contacts compete by their t along it.
// With the enemy at (315, 530) the torso centre is at y 504, 8 below the shot at y 496, so the
// half chord is sqrt(196 - 64) = 11.489 and the entry x is 303.511. That is t 0.035, well before
// the barrel's 0.2.
TEST(UpdateBullets, EachSegmentEndsOnItsNearestValidContact) {
    struct Case {
        const char* what;
        // A plain function pointer, so a row's lambda can capture nothing and has to do its work
        // through the fixture it is given.
        void (*setup)(BulletSceneFixture&);
        Vec2 pos, vel;
        float life;
        Ends ends;
        // Where a surviving shot ends up, or the point of its contact or mark. An Expired row's
        // value is not compared with anything.
        Vec2 endPos;
        // From here on the members matter only to the end they describe: index and zone for Enemy,
        // column and row for Breakable. Other rows can leave them out.
        std::size_t enemyIndex = 0;
        HitZone zone = HitZone::None;
        int column = 0, row = 0;
    };
    auto nothing = [](BulletSceneFixture&) {};
    const Case cases[] = {
        {"open floor: the shot flies on", nothing, {300, 300}, {1000, 0}, 1.5f, Ends::InFlight, {400, 300}},
        {"life reaching exactly 0: gone without moving or hitting",
         [](BulletSceneFixture& f) { f.enemy(EnemyType::Infested, {315, 330}); }, {300, 300}, {1000, 0}, 0.1f,
         Ends::Expired, {300, 300}},
        {"an enemy behind a barrel: the barrel",
         [](BulletSceneFixture& f) {
             f.object(10, 15, BARREL);
             // The torso is entered near x 358.5, t 0.585, long after the barrel's edge at x 320,
             // t 0.2.
             f.enemy(EnemyType::Infested, {370, 530});
         },
         {300, 496}, {1000, 0}, 1.5f, Ends::Breakable, {320, 496}, 0, HitZone::None, 10, 15},
        {"an enemy before a barrel: the enemy",
         [](BulletSceneFixture& f) {
             f.object(10, 15, BARREL);
             f.enemy(EnemyType::Infested, {315, 530});
         },
         {300, 496}, {1000, 0}, 1.5f, Ends::Enemy, {303.511f, 496}, 0, HitZone::Torso},
        {"a barrel one step (0.014) past a wall corner: the barrel",
         [](BulletSceneFixture& f) {
             // The path of 141.4 units is cut into 71 steps of 1.408 along either axis. Step 7
             // lands at (352.86, 481.14) on the wall tile, step 8 at (354.27, 479.73) on the
             // barrel tile. The barrel wins although the wall comes first, so a breakable may
             // trail the wall by this small margin; the next row shows that a whole tile is too
             // much.
             f.object(11, 15, CRATE_WALL);
             f.object(11, 14, BARREL);
         },
         {343, 491}, {1000, -1000}, 1.5f, Ends::Breakable, {343 + 800.0f / 71, 491 - 800.0f / 71}, 0,
         HitZone::None, 11, 14},
        {"a barrel a tile past a wall: the wall",
         [](BulletSceneFixture& f) {
             // The wall starts at t 0.2 and the barrel at x 352, t 0.52, a gap far beyond the
             // one-step margin of the row above.
             f.object(10, 15, CRATE_WALL);
             f.object(11, 15, BARREL);
         },
         {300, 496}, {1000, 0}, 1.5f, Ends::Wall, {320, 496}},
        {"an enemy behind a wall: the wall",
         [](BulletSceneFixture& f) {
             // This wall begins at x 352, t 0.52, just ahead of the torso at t 0.585, so the order
             // is decided by distance and not by a clear gap.
             f.object(11, 15, CRATE_WALL);
             f.enemy(EnemyType::Infested, {370, 530});
         },
         {300, 496}, {1000, 0}, 1.5f, Ends::Wall, {352, 496}},
        {"leaving the room: stops at the first step outside", nothing, {1530, 500}, {100, 0}, 1.5f, Ends::Wall,
         {1536, 500}},
        {"leaving the room upward", nothing, {100, -25}, {0, -100}, 1.5f, Ends::Wall, {100, -33}},
        {"zero length inside a wall: the wall at the start point",
         [](BulletSceneFixture& f) { f.object(5, 3, CRATE_WALL); }, {170, 112}, {0, 0}, 1.5f, Ends::Wall,
         {170, 112}},
        {"zero length on open floor stays", nothing, {170, 112}, {0, 0}, 1.5f, Ends::InFlight, {170, 112}},
        {"head and torso at the same t: a head shot",
         [](BulletSceneFixture& f) { f.enemy(EnemyType::Infested, {500, 500}); }, {500, 463}, {0, 0}, 1.5f,
         Ends::Enemy, {500, 463}, 0, HitZone::Head},
        {"two enemies at the same t: the earlier in the list",
         [](BulletSceneFixture& f) {
             // Both enemies share a position, so t cannot separate them; the row's default
             // enemyIndex 0 asks for the first one added.
             f.enemy(EnemyType::Infested, {500, 500});
             f.enemy(EnemyType::Infested, {500, 500});
         },
         {400, 474}, {1000, 0}, 1.5f, Ends::Enemy, {480.072f, 474}, 0, HitZone::Arm},
        {"a dead enemy is passed",
         [](BulletSceneFixture& f) { f.enemy(EnemyType::Infested, {350, 330}).alive = false; }, {300, 300},
         {1000, 0}, 1.5f, Ends::InFlight, {400, 300}},
        {"glass outside the lunar outpost is a wall", [](BulletSceneFixture& f) { f.object(10, 15, GLASS); },
         {300, 496}, {1000, 0}, 1.5f, Ends::Wall, {320, 496}},
        {"glass in the lunar outpost breaks",
         [](BulletSceneFixture& f) {
             f.object(10, 15, GLASS);
             // The same tile kind changes from wall to breakable by the mission id alone, which is
             // why the id must be set before the step.
             f.mission.missionId = "lunar_outpost";
         },
         {300, 496}, {1000, 0}, 1.5f, Ends::Breakable, {320, 496}, 0, HitZone::None, 10, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulletSceneFixture f;
        c.setup(f);
        // Damage 17 and slot 1 are checked again below as the damage and source of an enemy hit.
        f.shoot(c.pos, c.vel, 17, 1, c.life);
        updateBullets(f.scene, 0.1f);

        const bool stays = c.ends == Ends::InFlight;
        // Has to be an ASSERT, since the next line indexes the list.
        ASSERT_EQ(f.core.bullets.size(), stays ? 1u : 0u);
        if (stays) expectNear(f.core.bullets[0].pos, c.endPos);
        EXPECT_EQ(f.enemyHits.size(), c.ends == Ends::Enemy ? 1u : 0u);
        EXPECT_EQ(f.breakableHits.size(), c.ends == Ends::Breakable ? 1u : 0u);
        // Together with the two counts above this shows that a shot has a single outcome: a wall
        // mark beside an enemy or breakable hit would fail here.
        EXPECT_EQ(f.core.impactMarks.size(), c.ends == Ends::Wall ? 1u : 0u);
        if (c.ends == Ends::Enemy && f.enemyHits.size() == 1) {
            const auto& hit = f.enemyHits[0];
            // Compares addresses, so with two identical enemies it still tells which one was
            // struck. No enemy is added after setup, so the recorded address still holds.
            EXPECT_EQ(hit.enemy, &f.core.enemies[c.enemyIndex]);
            EXPECT_EQ(hit.zone, c.zone);
            EXPECT_EQ(hit.damage, 17);
            EXPECT_EQ(hit.source, 1);
            expectNear(hit.point, c.endPos);
        }
        if (c.ends == Ends::Breakable && f.breakableHits.size() == 1) {
            const auto& hit = f.breakableHits[0];
            EXPECT_EQ(hit.column, c.column);
            EXPECT_EQ(hit.row, c.row);
            // Slot 1 takes 1 off a breakable; the next test covers slot 2, which takes 2.
            EXPECT_EQ(hit.amount, 1);
            expectNear(hit.point, c.endPos);
        }
        if (c.ends == Ends::Wall && f.core.impactMarks.size() == 1) expectNear(f.core.impactMarks[0].pos, c.endPos);
    }
}

// The shots at y 100 and 200 cross open floor and stay, while the slot 2 shot between them meets
// the barrel and drops out of the middle of the list. What is left keeps its firing order, damage
// 5 and then 6.
TEST(UpdateBullets, ShotgunPelletsBreakTwiceAsHardAndFinishedShotsLeaveTheRestInOrder) {
    BulletSceneFixture f;
    f.object(10, 15, BARREL);
    f.shoot({100, 100}, {1000, 0}, 5, 0);
    f.shoot({300, 496}, {1000, 0}, 5, 2);
    f.shoot({100, 200}, {1000, 0}, 6, 1);
    updateBullets(f.scene, 0.1f);
    ASSERT_EQ(f.breakableHits.size(), 1u);
    EXPECT_EQ(f.breakableHits[0].amount, 2);
    ASSERT_EQ(f.core.bullets.size(), 2u);
    EXPECT_EQ(f.core.bullets[0].damage, 5);
    EXPECT_EQ(f.core.bullets[1].damage, 6);
}

// The shot flies right and meets the tile's left edge at (320, 496), so the normal points back at
// the shooter and the sparks fan out along the face. The later table leaves this pair of crate
// wall and shotgun out, so its 13 sparks and light radius of 76 are checked here alone.
TEST(UpdateBullets, WallImpactOfAShotgunPelletOnAPlainWall) {
    BulletSceneFixture f;
    f.object(10, 15, CRATE_WALL);
    f.shoot({300, 496}, {1000, 0}, 5, 2);
    updateBullets(f.scene, 0.1f);

    ASSERT_EQ(f.core.impactMarks.size(), 1u);
    const ImpactMark& mark = f.core.impactMarks[0];
    EXPECT_EQ(mark.kind, 0);
    EXPECT_FLOAT_EQ(mark.size, 1.42f);
    EXPECT_FLOAT_EQ(mark.life, 22.0f);
    expectNear(mark.normal, {-1, 0});

    // 13 sparks, then the flash.
    ASSERT_EQ(f.core.fx.size(), 14u);
    const Fx& first = f.core.fx[0];
    EXPECT_EQ(first.kind, 1);
    expectNear(first.vel, {-26, -82});  // s = (0 - 6) / 6 x 82 along (0, 1)
    EXPECT_FLOAT_EQ(first.size, 1.48f);
    EXPECT_NEAR(first.life, 0.13f, 1e-6f);
    // Index 4 gives (4 - 6) / 6 x 82 = -27.33 along the wall. The speed away from the wall and the
    // life change with the index too, from 26 to 54 and from 0.13 to 0.148.
    const Fx& fifth = f.core.fx[4];
    expectNear(fifth.vel, {-54, -82.0f * 2 / 6});
    EXPECT_NEAR(fifth.life, 0.148f, 1e-6f);
    // The flash follows the sparks, so with 13 of them at 0..12 it sits at index 13.
    const Fx& flash = f.core.fx[13];
    EXPECT_EQ(flash.kind, 5);
    expectNear(flash.vel, {-24, 0});
    EXPECT_FLOAT_EQ(flash.life, 0.4f);
    EXPECT_FLOAT_EQ(flash.size, 1.28f);

    ASSERT_EQ(f.core.lights.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.lights[0].radius, 76.0f);
    EXPECT_FLOAT_EQ(f.core.lights[0].life, 0.095f);
    EXPECT_EQ(f.core.lights[0].color, (std::array<std::uint8_t, 3>{255, 178, 74}));
    EXPECT_FLOAT_EQ(f.core.screenShake, 0.27f);

    ASSERT_EQ(f.sounds.size(), 1u);
    EXPECT_EQ(f.sounds[0].sfx, Sfx::bulletImpactMetal);
    EXPECT_FLOAT_EQ(f.sounds[0].volume, 0.72f);
    // The pitch comes from the point of impact, so firing at another height would change the
    // expected value, here 1.02.
    EXPECT_NEAR(f.sounds[0].pitch, 0.92f + 0.025f * 4, 1e-6f);  // k = 320 + 496 = 816, 816 mod 7 = 4
}

// Separates what follows the weapon from what follows the tile. In these rows the mark size goes
// by slot alone, 0.86, 1.08 or 1.42, and the mark life by the mark's kind, 7 for glass and 22
// otherwise. The number of sparks depends on both. The light keeps radius 52 on glass with either
// weapon and is absent on panels.
TEST(UpdateBullets, WallImpactByObjectKind) {
    struct Case {
        const char* what;
        ObjectKind kind;
        int slot;
        int markKind;
        float markLife, markSize;
        // Sparks without the flash, so core.fx must hold one entry more.
        std::size_t sparks;
        int sparkKind, flashKind;
        float lightRadius;  // 0: no light
    };
    const Case cases[] = {
        {"panel, pistol", PANEL, 0, 1, 22.0f, 0.86f, 4, 5, 5, 0.0f},
        {"panel 60, shotgun", 60, 2, 1, 22.0f, 1.42f, 7, 5, 5, 0.0f},
        {"glass, rifle", GLASS, 1, 2, 7.0f, 1.08f, 8, 3, 3, 52.0f},
        {"glass, shotgun", GLASS, 2, 2, 7.0f, 1.42f, 12, 3, 3, 52.0f},
        {"crate wall, rifle", CRATE_WALL, 1, 0, 22.0f, 1.08f, 7, 1, 5, 46.0f},
        {"crate wall, pistol", CRATE_WALL, 0, 0, 22.0f, 0.86f, 4, 1, 5, 46.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulletSceneFixture f;
        // No mission id is set, so glass acts as a wall here and leaves a mark instead of
        // breaking.
        f.object(10, 15, c.kind);
        f.shoot({300, 496}, {1000, 0}, 5, c.slot);
        updateBullets(f.scene, 0.1f);
        ASSERT_EQ(f.core.impactMarks.size(), 1u);
        EXPECT_EQ(f.core.impactMarks[0].kind, c.markKind);
        EXPECT_FLOAT_EQ(f.core.impactMarks[0].life, c.markLife);
        EXPECT_FLOAT_EQ(f.core.impactMarks[0].size, c.markSize);
        ASSERT_EQ(f.core.fx.size(), c.sparks + 1);
        EXPECT_EQ(f.core.fx[0].kind, c.sparkKind);
        // Reading the last entry finds the flash whatever the number of sparks.
        EXPECT_EQ(f.core.fx.back().kind, c.flashKind);
        if (c.lightRadius > 0.0f) {
            ASSERT_EQ(f.core.lights.size(), 1u);
            EXPECT_FLOAT_EQ(f.core.lights[0].radius, c.lightRadius);
        } else {
            EXPECT_TRUE(f.core.lights.empty());
        }
        // The shake belongs to slot 2 whatever tile is struck; the other slots leave it at exactly
        // 0.
        EXPECT_FLOAT_EQ(f.core.screenShake, c.slot == 2 ? 0.27f : 0.0f);
    }
}

// The shot runs along y 478 through the centre of the actor's circle, so it enters at 390 - 15 =
// 375, t 0.75. A report needs an active match and an actor with hit points left. The team matters
// only in ctf, and there only when both share a team other than 0, which is why the deathmatch row
// with equal teams still reports.
TEST(UpdateBullets, PvpShotsReportRemotePlayersAndPassTeamMatesInCaptureTheFlag) {
    struct Case {
        const char* what;
        const char* mode;
        bool matchActive;
        int ownTeam, actorTeam, actorHp;
        bool barrelBehind, wallInFront;
        bool reported;
    };
    const Case cases[] = {
        {"deathmatch: any living actor", "deathmatch", true, 1, 1, 100, false, false, true},
        {"ctf: a team-mate is passed", "ctf", true, 1, 1, 100, false, false, false},
        {"ctf: the other team is hit", "ctf", true, 1, 2, 100, false, false, true},
        {"ctf: team 0 is nobody's team-mate", "ctf", true, 0, 0, 100, false, false, true},
        {"a downed actor cannot be hit", "deathmatch", true, 0, 0, 0, false, false, false},
        {"outside a match actors are not targets", "deathmatch", false, 0, 0, 100, false, false, false},
        {"a barrel behind the player is not hit", "deathmatch", true, 0, 0, 100, true, false, true},
        {"a wall does", "deathmatch", true, 0, 0, 100, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulletSceneFixture f;
        f.pvp.pvpMatchActive = c.matchActive;
        f.pvp.pvpMode = c.mode;
        f.pvp.ownTeam = c.ownTeam;
        // The actor's circle: centre (390, 478), radius 15; an enemy stands just behind it.
        f.actor(12, {390, 496}, c.actorTeam).hp = c.actorHp;
        f.enemy(EnemyType::Infested, {420, 518});
        // This tile begins at x 384, behind the near edge of the circle at 375, so the actor is
        // reached first.
        if (c.barrelBehind) f.object(12, 14, BARREL);
        // This tile begins at x 320, t 0.2, and ends the shot before the actor.
        if (c.wallInFront) f.object(10, 14, CRATE_WALL);
        f.shoot({300, 478}, {1000, 0}, 23, 1);
        updateBullets(f.scene, 0.1f);
        if (c.reported) {
            ASSERT_EQ(f.pvpHits.size(), 1u);
            EXPECT_EQ(f.pvpHits[0].playerId, 12);
            EXPECT_EQ(f.pvpHits[0].damage, 23);
            EXPECT_EQ(f.pvpHits[0].slot, 1);
            EXPECT_EQ(f.pvpHits[0].zone, 0);
            expectNear(f.pvpHits[0].point, {375, 478});
            EXPECT_TRUE(f.enemyHits.empty());
            EXPECT_TRUE(f.breakableHits.empty());
            EXPECT_EQ(f.online.remoteActors[0].hp, c.actorHp);  // no local damage
            // A single effect and a single light: the shot that struck a player adds none of the
            // sparks of a wall impact.
            ASSERT_EQ(f.core.fx.size(), 1u);
            EXPECT_EQ(f.core.fx[0].kind, 3);
            expectNear(f.core.fx[0].vel, {-35, 0});
            ASSERT_EQ(f.core.lights.size(), 1u);
            EXPECT_FLOAT_EQ(f.core.lights[0].radius, 42.0f);
            EXPECT_TRUE(f.core.bullets.empty());
        } else {
            // Only the missing report is checked; what the shot met instead differs from row to
            // row and is left open.
            EXPECT_TRUE(f.pvpHits.empty());
        }
    }
}

// The arguments after the list are position, travel direction, kind, size and life. The stored
// normal is the direction scaled to length 1 and reversed: (3, 4) has length 5 and becomes (-0.6,
// -0.8).
TEST(AddImpactMark, MergesNearbyMarksOfTheSameKindAndKeepsAtMost96) {
    std::vector<ImpactMark> marks;
    addImpactMark(marks, {100, 100}, {3, 4}, 0, 1.0f, 22.0f);
    ASSERT_EQ(marks.size(), 1u);
    expectNear(marks[0].normal, {-0.6f, -0.8f}, 1e-6f);
    EXPECT_FLOAT_EQ(marks[0].duration, 22.0f);

    // Ages the mark by hand, so that the life of 7 read afterwards can only come from the refresh.
    marks[0].life = 3.0f;
    addImpactMark(marks, {106.9f, 100}, {1, 0}, 0, 0.5f, 7.0f);  // same kind, 6.9 away: refreshed
    ASSERT_EQ(marks.size(), 1u);
    expectNear(marks[0].pos, {106.9f, 100});
    expectNear(marks[0].normal, {-1, 0});
    EXPECT_FLOAT_EQ(marks[0].life, 7.0f);
    EXPECT_FLOAT_EQ(marks[0].duration, 7.0f);
    EXPECT_FLOAT_EQ(marks[0].size, 1.0f);  // the larger size stays

    addImpactMark(marks, {106.9f, 100}, {1, 0}, 1, 0.5f, 7.0f);  // another kind: its own mark
    addImpactMark(marks, {113.9f, 100}, {0, 0}, 0, 0.5f, 7.0f);  // exactly 7 away: its own mark
    ASSERT_EQ(marks.size(), 3u);
    expectNear(marks[2].normal, {0, -1});  // no travel direction

    marks.clear();
    // Marks 10 apart are beyond the merge distance of 7, so the 96 calls give 96 marks and fill
    // the list exactly to its limit.
    for (int i = 0; i < 96; ++i) addImpactMark(marks, {10.0f * static_cast<float>(i), 0}, {1, 0}, 0, 1.0f, 5.0f);
    ASSERT_EQ(marks.size(), 96u);
    // Far from the others, so it cannot merge and has to make room. The oldest mark at (0, 0)
    // goes, which puts (10, 0) at the front and the new one at the back.
    addImpactMark(marks, {0, 500}, {1, 0}, 0, 1.0f, 5.0f);
    ASSERT_EQ(marks.size(), 96u);
    expectNear(marks.front().pos, {10, 0});
    expectNear(marks.back().pos, {0, 500});
}

}  // namespace
}  // namespace vn
