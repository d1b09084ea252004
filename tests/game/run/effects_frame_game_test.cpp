// The run frame's shots, lights, pickups and world effects, from small run fixtures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/run/effects_frame_game.h"
#include "game/rules/combat/weapon_geometry.h"

namespace vn {
namespace {

// Small hand-built run states go through the two frame fillers, and the records that come out are
// compared with tables worked out by hand. One filler gives projectiles and lights, the other
// pickups and world effects; both read the same bundle of sources, which the fixture puts together
// from its own records. Positions go in at 32 units to a tile and come out in tiles, so 48 becomes
// 1.5. The tables are matched by index, so the order of the records is tested along with their
// values.
constexpr float EPS = 1e-5f;

struct EffectsFixture {
    GameplayCoreState core;
    MissionRuntimeState mission;
    OnlineRuntimeState online;
    PvpRuntimeState pvp;
    OnlinePvpState match;
    std::int64_t characterId = 0;
    bool visit = false;

    // The bundle is put together again for each fill, so a test may change the fixture's records
    // between two calls, as the flag marker test does with the match mode. The order of the names
    // has to follow the order EffectsFrameSources takes them in.
    EffectsFrameSources sources() const { return {core, mission, online, pvp, match, characterId, visit}; }

    // Runs only the projectile and light filler on a new frame, so nothing is left over from an
    // earlier call and the sizes count this fill alone.
    Scene3DGLFrame shots() const {
        Scene3DGLFrame frame;
        fillProjectileLightFrame(frame, sources());
        return frame;
    }
    // The counterpart for pickups and world effects; projectiles and lights are not filled here.
    Scene3DGLFrame effects() const {
        Scene3DGLFrame frame;
        fillEffectsFrame(frame, sources());
        return frame;
    }
};

// The aim has length one (0.36 + 0.64 = 1), so a tail expected as the aim times 470 is 470 long:
// 282 across and 376 down.
RemoteOnlineActor shooter(std::int64_t id, int room, int slot, float flash) {
    RemoteOnlineActor r;
    r.playerId = id;
    r.roomIndex = room;
    r.weaponSlot = slot;
    r.muzzleFlash = flash;
    r.displayPos = {320.0f, 160.0f};
    r.aimDir = {0.6f, 0.8f};
    return r;
}

Bullet bullet(Vec2 pos, Vec2 vel, bool active) {
    Bullet b;
    b.pos = pos;
    b.vel = vel;
    b.active = active;
    return b;
}

EnemyProjectile enemyShot(Vec2 pos, Vec2 vel, int kind, bool active) {
    EnemyProjectile p;
    p.pos = pos;
    p.vel = vel;
    p.kind = kind;
    p.active = active;
    return p;
}

TEST(ProjectileFrame, RemoteShotsThenBulletsThenEnemyShotsInListOrder) {
    EffectsFixture f;
    f.mission.room = 3;
    // Each actor left out fails a single condition, so a wrong count points to one rule. Two of
    // the five remain, ids 1 and 5.
    f.online.remoteActors = {
        shooter(1, 3, 1, 0.05f),   // counts
        shooter(2, 3, 1, 0.0f),    // no flash
        shooter(3, 3, 14, 0.05f),  // melee
        shooter(4, 2, 0, 0.05f),   // another room
        shooter(5, 3, 7, 0.05f),   // slot past the firearms draws as the shotgun
    };
    // The inactive bullet sits between two active ones, so the second active bullet must close the
    // gap in the output and keep its order.
    f.core.bullets = {bullet({64.0f, 32.0f}, {900.0f, -300.0f}, true), bullet({1.0f, 1.0f}, {1.0f, 1.0f}, false),
                      bullet({96.0f, 128.0f}, {0.0f, 850.0f}, true)};
    f.core.enemyProjectiles = {enemyShot({16.0f, 48.0f}, {-155.0f, 0.0f}, 2, true),
                               enemyShot({0.0f, 0.0f}, {0.0f, 0.0f}, 0, false)};

    const Scene3DGLFrame frame = f.shots();
    // Fatal on purpose: the loop below indexes the projectiles by the table's length and would
    // read past the end of a shorter list.
    ASSERT_EQ(frame.projectiles.size(), 5u);

    // The expected start is the muzzle, not the actor's position. Slot 1 goes in as weapon 1 here,
    // while the actor in slot 7 is compared with the muzzle of weapon 2.
    const Vec2 rifle = gameplayMuzzleFromPlayer({320.0f, 160.0f}, {0.6f, 0.8f}, 1, 0);
    const Vec2 shotgun = gameplayMuzzleFromPlayer({320.0f, 160.0f}, {0.6f, 0.8f}, 2, 0);
    struct Expected {
        float x, z, tailX, tailZ;
        int kind;
    };
    // Starts are in tiles, but tails stay in the units of the velocity: the bullet at (64, 32)
    // starts at (2, 1) and keeps its tail of (900, -300). The enemy shot of kind 2 is expected as
    // kind 1, because no lunar mission is set.
    const Expected expected[] = {
        {rifle.x / 32.0f, rifle.y / 32.0f, 0.6f * 470.0f, 0.8f * 470.0f, 0},
        {shotgun.x / 32.0f, shotgun.y / 32.0f, 0.6f * 470.0f, 0.8f * 470.0f, 0},
        {2.0f, 1.0f, 900.0f, -300.0f, 0},
        {3.0f, 4.0f, 0.0f, 850.0f, 0},
        {0.5f, 1.5f, -155.0f, 0.0f, 1},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const Projectile3DGL& p = frame.projectiles[i];
        EXPECT_NEAR(p.x, expected[i].x, EPS);
        EXPECT_NEAR(p.z, expected[i].z, EPS);
        // Wider than EPS because neighbouring floats near 900 are about 6e-5 apart, so 1e-5 would
        // ask for an exact match.
        EXPECT_NEAR(p.tailX, expected[i].tailX, 1e-3f);
        EXPECT_NEAR(p.tailZ, expected[i].tailZ, 1e-3f);
        EXPECT_EQ(p.kind, expected[i].kind);
    }
}

TEST(ProjectileFrame, RemoteShotRoomFollowsTheRoomRuleAndTheSafeRoomVisit) {
    struct Case {
        int missionRoom;
        bool visit;
        int remoteRoom;
        bool shown;
    };
    // In mission room 4 a remote in room 4 is shown and one in room 0 is not; a visit turns both
    // answers round. Mission rooms 11 and 15 go with remote room 0, and a remote that itself
    // reports 11 stays hidden.
    const Case cases[] = {
        {4, false, 4, true},  {4, false, 0, false}, {11, false, 0, true}, {15, false, 0, true},
        {11, false, 11, false}, {4, true, 0, true}, {4, true, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.missionRoom << " visit " << c.visit << " remote " << c.remoteRoom);
        EffectsFixture f;
        f.mission.room = c.missionRoom;
        f.visit = c.visit;
        // Slot 0 with a flash above zero passes the other conditions, which leaves the room alone
        // to decide whether the shot appears.
        f.online.remoteActors = {shooter(9, c.remoteRoom, 0, 0.1f)};
        EXPECT_EQ(f.shots().projectiles.size(), c.shown ? 1u : 0u);
    }
}

TEST(ProjectileFrame, LunarEnemyShotKindsAreTenPlusTheClampedKind) {
    struct Case {
        const char* mission;
        int kind;
        int expected;
    };
    // The kind is held between 0 and 3 before ten is added: 7 becomes 3 and gives 13, -1 becomes 0
    // and gives 10. Outside the lunar mission kinds 3 and 7 both give 1.
    const Case cases[] = {
        {"lunar_outpost", 0, 10}, {"lunar_outpost", 2, 12}, {"lunar_outpost", 3, 13},
        {"lunar_outpost", 7, 13}, {"lunar_outpost", -1, 10}, {"warehouse_13", 3, 1},
        {"warehouse_13", 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mission << " kind " << c.kind);
        EffectsFixture f;
        f.mission.missionId = c.mission;
        f.core.enemyProjectiles = {enemyShot({32.0f, 32.0f}, {10.0f, 0.0f}, c.kind, true)};
        const Scene3DGLFrame frame = f.shots();
        ASSERT_EQ(frame.projectiles.size(), 1u);
        EXPECT_EQ(frame.projectiles[0].kind, c.expected);
    }
}

TEST(LightFrame, RadiusColourAndIntensityPerLight) {
    struct Case {
        float radius;
        std::array<std::uint8_t, 3> color;
        float life, duration;
        float expRadius;
        std::array<float, 3> expColor;
        float expIntensity;
    };
    // Radius is in tiles and at least 1, so 16 / 32 = 0.5 is raised to 1. Intensity is life over
    // duration, held between 0.15 and 1: -0.2 / 0.4 gives 0.15, and 2 / 1 gives 1. The row with
    // zero duration expects 0.5 from a life of 0.0005, which fits a least duration of 0.001 and
    // keeps the division finite.
    const Case cases[] = {
        {16.0f, {255, 0, 51}, 0.5f, 1.0f, 1.0f, {1.0f, 0.0f, 0.2f}, 0.5f},    // small radius still one tile
        {96.0f, {82, 224, 255}, 0.0f, 0.48f, 3.0f, {82.0f / 255, 224.0f / 255, 1.0f}, 0.15f},  // end of life
        {32.0f, {0, 0, 0}, 2.0f, 1.0f, 1.0f, {0, 0, 0}, 1.0f},               // life above duration
        {290.0f, {10, 20, 30}, 0.0005f, 0.0f, 290.0f / 32, {10.0f / 255, 20.0f / 255, 30.0f / 255}, 0.5f},
        {64.0f, {1, 2, 3}, -0.2f, 0.4f, 2.0f, {1.0f / 255, 2.0f / 255, 3.0f / 255}, 0.15f},
    };
    // One fixture takes the whole table, so the lights must also come out in the order they were
    // added.
    EffectsFixture f;
    for (const Case& c : cases) {
        TransientLight l;
        l.pos = {48.0f, 80.0f};
        l.radius = c.radius;
        l.color = c.color;
        l.life = c.life;
        l.duration = c.duration;
        f.core.lights.push_back(l);
    }
    const Scene3DGLFrame frame = f.shots();
    ASSERT_EQ(frame.lights.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Light3DGL& l = frame.lights[i];
        EXPECT_NEAR(l.x, 1.5f, EPS);
        EXPECT_NEAR(l.z, 2.5f, EPS);
        EXPECT_NEAR(l.radius, cases[i].expRadius, EPS);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(l.color[k], cases[i].expColor[k], EPS);
        EXPECT_NEAR(l.intensity, cases[i].expIntensity, EPS);
    }
}

TEST(PickupFrame, ActivePickupsThenUnopenedCaches) {
    EffectsFixture f;
    // The rarity is set even when hasItem is false, so a test can show that it is then ignored.
    auto pickup = [](Vec2 pos, int kind, bool active, bool hasItem, Rarity rarity) {
        Pickup p;
        p.pos = pos;
        p.kind = kind;
        p.active = active;
        p.hasItem = hasItem;
        p.item.rarity = rarity;
        return p;
    };
    // The third pickup carries a prototype rarity but no item, and is expected with rarity 0. The
    // fourth has a rarity value of 6 and is expected as 3. The second is inactive and must leave
    // no record.
    f.core.pickups = {pickup({32.0f, 64.0f}, 5, true, true, Rarity::rare),
                      pickup({0.0f, 0.0f}, 6, false, true, Rarity::rare),
                      pickup({64.0f, 32.0f}, 7, true, false, Rarity::prototype),
                      pickup({16.0f, 16.0f}, 8, true, true, static_cast<Rarity>(6))};
    // A cache's number serves twice: 2 gives icon 102 and rarity 2, and 4 gives icon 104 and
    // rarity 4. The opened cache in the middle is skipped.
    f.core.lootCaches = {LootCache{{320.0f, 96.0f}, 2, false, "A"}, LootCache{{0.0f, 0.0f}, 3, true, "B"},
                         LootCache{{96.0f, 320.0f}, 4, false, "C"}};

    const Scene3DGLFrame frame = f.effects();
    struct Expected {
        float x, z;
        int icon, rarity;
        bool isCache;
    };
    const Expected expected[] = {
        {1.0f, 2.0f, 5, 2, false}, {2.0f, 1.0f, 7, 0, false}, {0.5f, 0.5f, 8, 3, false},
        {10.0f, 3.0f, 102, 2, true}, {3.0f, 10.0f, 104, 4, true},
    };
    ASSERT_EQ(frame.pickups.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const Pickup3DGL& p = frame.pickups[i];
        EXPECT_NEAR(p.x, expected[i].x, EPS);
        EXPECT_NEAR(p.z, expected[i].z, EPS);
        EXPECT_EQ(p.icon, expected[i].icon);
        EXPECT_EQ(p.rarity, expected[i].rarity);
        EXPECT_EQ(p.isCache, expected[i].isCache);
    }
}

struct FxExpect {
    int fxClass;
    float x, z, y;
    // The meaning depends on the class. The last value is a size for pools, bursts and particles;
    // the first ones hold an end point for the arc, a velocity for particles and gibs, and the
    // wall normal for impact marks.
    std::array<float, 4> params;
    float alpha;
    int kind;
};

void expectFx(const std::vector<WorldFx3DGL>& got, const std::vector<FxExpect>& expected) {
    // A fatal check in a helper leaves only the helper, not the test that called it. That is
    // enough here, since it keeps the loop from indexing past the end of got.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "record " << i);
        const WorldFx3DGL& g = got[i];
        const FxExpect& e = expected[i];
        EXPECT_EQ(g.fxClass, e.fxClass);
        EXPECT_NEAR(g.x, e.x, EPS);
        EXPECT_NEAR(g.z, e.z, EPS);
        EXPECT_NEAR(g.y, e.y, EPS);
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(g.params[k], e.params[k], EPS) << "param " << k;
        EXPECT_NEAR(g.alpha, e.alpha, EPS);
        EXPECT_EQ(g.kind, e.kind);
    }
}

TEST(EffectsFrame, EightListsInDrawOrderWithTheirValues) {
    EffectsFixture f;
    // The radius becomes the size in tiles, 48 / 32 = 1.5, and the remaining life becomes the
    // alpha: 0.7 / 1.4 = 0.5. The third pool, at 0.1 / 1.4 = 0.07, lands on the lower bound of
    // 0.2.
    f.core.hazardZones = {HazardZone{{32.0f, 64.0f}, 48.0f, 2.8f, 0.1f}, HazardZone{{64.0f, 64.0f}, 32.0f, 0.7f, 0.1f},
                          HazardZone{{96.0f, 64.0f}, 16.0f, 0.1f, 0.1f}};
    f.core.fireZones = {FireZone{{32.0f, 96.0f}, 22.0f, 4.8f, 0.04f}, FireZone{{64.0f, 96.0f}, 32.0f, 0.6f, 0.04f},
                        FireZone{{96.0f, 96.0f}, 64.0f, 0.1f, 0.04f}};
    // Life over duration is held between 0 and 1 before the look is taken from it. The second
    // burst has gone below zero and is treated as ended; the third, at 2 / 1, is treated as just
    // begun.
    f.core.burstEffects = {BurstEffect{{128.0f, 32.0f}, 2, 0.5f, 1.0f}, BurstEffect{{128.0f, 64.0f}, 4, -0.1f, 0.58f},
                           BurstEffect{{128.0f, 96.0f}, 0, 2.0f, 1.0f}, BurstEffect{{128.0f, 128.0f}, 3, 0.0f, 0.55f}};
    // The record stands at the arc's first point, (64, 96) or tile (2, 3), and the second point,
    // (128, 32), goes into the first two params as (4, 1). Alpha is 0.15 / 0.3 = 0.5.
    f.core.grenadeFxList = {EmpArc{{64.0f, 96.0f}, {128.0f, 32.0f}, 0.15f, 0.3f, 2}};
    f.core.grenades = {GrenadeProjectile{{160.0f, 32.0f}, {}, 1.0f, 3, true},
                       GrenadeProjectile{{0.0f, 0.0f}, {}, 1.0f, 1, false}};
    f.core.pulseOrbs = {PulseOrb{{192.0f, 32.0f}, {}, 0.5f, 0.7f, true}, PulseOrb{{0.0f, 0.0f}, {}, 0.5f, 0.7f, false}};
    // The second particle has zero duration and must still come out at alpha 1, not as a division
    // by zero.
    f.core.fx = {Fx{{224.0f, 32.0f}, {64.0f, -32.0f}, 2, 0.2f, 0.4f, 1.0f},
                 Fx{{224.0f, 64.0f}, {0.0f, 0.0f}, 5, 0.4f, 0.0f, 0.5f}};
    // The size is 0.075 times the stored scale: 0.65 gives 0.04875. Life above duration, 9 / 8, is
    // held at alpha 1.
    f.core.impactMarks = {ImpactMark{{256.0f, 32.0f}, {0.0f, -1.0f}, 1, 6.0f, 8.0f, 1.0f},
                          ImpactMark{{256.0f, 64.0f}, {1.0f, 0.0f}, 3, 9.0f, 8.0f, 0.65f}};

    // The class numbers do not follow the order of drawing: the arc, class 5, comes before the
    // grenade, 3, and the orb, 4. Sorting by class would break this table.
    const std::vector<FxExpect> expected = {
        // Hazard pools: life over 1.4 s, between 0.2 and 1.
        {0, 1.0f, 2.0f, 0.02f, {0, 0, 0, 1.5f}, 1.0f, 0},
        {0, 2.0f, 2.0f, 0.02f, {0, 0, 0, 1.0f}, 0.5f, 0},
        {0, 3.0f, 2.0f, 0.02f, {0, 0, 0, 0.5f}, 0.2f, 0},
        // Burning ground: life over 1.2 s, between 0.24 and 1.
        {1, 1.0f, 3.0f, 0.02f, {0, 0, 0, 22.0f / 32}, 1.0f, 0},
        {1, 2.0f, 3.0f, 0.02f, {0, 0, 0, 1.0f}, 0.5f, 0},
        {1, 3.0f, 3.0f, 0.02f, {0, 0, 0, 2.0f}, 0.24f, 0},
        // Bursts: growing as they fade; past their end full size and unseen.
        {2, 4.0f, 1.0f, 0.02f, {0, 0, 0, 0.925f}, 0.5f, 2},
        {2, 4.0f, 2.0f, 0.02f, {0, 0, 0, 1.5f}, 0.0f, 4},
        {2, 4.0f, 3.0f, 0.02f, {0, 0, 0, 0.35f}, 1.0f, 0},
        {2, 4.0f, 4.0f, 0.02f, {0, 0, 0, 1.5f}, 0.0f, 3},
        // Arc to its second point.
        {5, 2.0f, 3.0f, 0.58f, {4.0f, 1.0f, 0, 0.25f}, 0.5f, 2},
        // Grenade in flight, pulse orb.
        {3, 5.0f, 1.0f, 0.18f, {0, 0, 0, 0.18f}, 1.0f, 3},
        {4, 6.0f, 1.0f, 0.42f, {0, 0, 0, 0.26f}, 1.0f, 0},
        // Particles: velocity in tiles, small ones at the least size.
        {7, 7.0f, 1.0f, 0.12f, {2.0f, -1.0f, 0, 0.08f}, 0.5f, 2},
        {7, 7.0f, 2.0f, 0.12f, {0, 0, 0, 0.04f}, 1.0f, 5},
        // Impact marks: the wall normal as stored.
        {10, 8.0f, 1.0f, 0.54f, {0.0f, -1.0f, 0, 0.075f}, 0.75f, 1},
        {10, 8.0f, 2.0f, 0.54f, {1.0f, 0.0f, 0, 0.04875f}, 1.0f, 3},
    };
    expectFx(f.effects().worldFx, expected);
}

TEST(EffectsFrame, BurstLookAcrossItsLife) {
    struct Case {
        float t, size, alpha;
    };
    // t is the share of life left, 1 at the start and 0 at the end. Size is 0.35 + 1.15 * (1 - t),
    // so t = 0.2 gives 0.35 + 0.92 = 1.27, and alpha is t itself. Values outside 0 to 1 behave
    // like the nearer end.
    const Case cases[] = {{1.0f, 0.35f, 1.0f}, {0.0f, 1.5f, 0.0f},   {0.5f, 0.925f, 0.5f},
                          {-0.01f, 1.5f, 0.0f}, {1.2f, 0.35f, 1.0f}, {0.2f, 1.27f, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const BurstLook look = burstLook(c.t);
        EXPECT_NEAR(look.size, c.size, EPS);
        EXPECT_NEAR(look.alpha, c.alpha, EPS);
    }
}

TEST(EffectsFrame, GoreOfTheCurrentRoomOnlyAndRoomsPastTheLastUseListZero) {
    struct Case {
        int room;
        int listShown;
    };
    // Room 10 still has a list of its own, while 11 and 14 fall back to list 0, so their gore must
    // show at x = 1.
    const Case cases[] = {{3, 3}, {0, 0}, {10, 10}, {11, 0}, {14, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        EffectsFixture f;
        f.mission.room = c.room;
        for (int r = 0; r < WAREHOUSE_ROOM_COUNT; ++r) {
            // Each room's gore gets its own x, which shows in the output which list was read: list
            // 3 lies at 128, or tile 4.
            const float x = 32.0f * static_cast<float>(r + 1);
            // The stored opacity passes through unchanged. Scale 1 gives size 0.24, but scale 0.5
            // is expected at 0.132 and not at half, 0.12.
            f.mission.bloodDecals[r] = {BloodDecal{{x, 64.0f}, 2, 1.0f, 0.6f}, BloodDecal{{x, 96.0f}, 1, 0.5f, 0.9f}};
            Gib g;
            g.pos = {x, 128.0f};
            g.vel = {64.0f, -96.0f};
            g.kind = 6;
            g.lift = 48.0f;
            g.scale = 1.0f;
            // Height is added in tiles to a base of 0.035: 16 / 32 + 0.035 = 0.535. The lift
            // becomes the third param, 48 / 32 = 1.5, and the size is 0.08 times the scale.
            g.height = 16.0f;
            Gib small = g;
            small.scale = 0.6f;
            small.height = 0.0f;
            small.lift = 0.0f;
            small.vel = {};
            small.kind = 10;
            f.mission.gibs[r] = {g, small};
        }
        const float x = static_cast<float>(c.listShown + 1);
        expectFx(f.effects().worldFx, {
                                          {8, x, 2.0f, 0.02f, {0, 0, 0, 0.24f}, 0.6f, 2},
                                          {8, x, 3.0f, 0.02f, {0, 0, 0, 0.132f}, 0.9f, 1},
                                          {9, x, 4.0f, 0.535f, {2.0f, -3.0f, 1.5f, 0.08f}, 1.0f, 6},
                                          {9, x, 4.0f, 0.035f, {0, 0, 0, 0.048f}, 1.0f, 10},
                                      });
    }
}

TEST(EffectsFrame, FlagMarkersOnlyInACaptureTheFlagMatchAfterTheEightListsAndBeforeGore) {
    EffectsFixture f;
    // One impact mark and one stain stand on either side of the place where the flags belong, so
    // the full comparison shows the markers land between them.
    f.core.impactMarks = {ImpactMark{{32.0f, 32.0f}, {0.0f, 1.0f}, 0, 1.0f, 1.0f, 1.0f}};
    f.mission.bloodDecals[0] = {BloodDecal{{64.0f, 64.0f}, 0, 1.0f, 1.0f}};
    f.match.flagAState = "home";
    f.match.flagBState = "dropped";
    f.match.flagAX = 240.0f;
    f.match.flagAY = 544.0f;
    f.match.flagBX = 1296.0f;
    f.match.flagBY = 512.0f;

    struct Case {
        bool active;
        const char* mode;
        bool flags;
    };
    // A marker needs both an active match and the mode "ctf"; the other rows drop one of the two
    // conditions and must leave just the mark and the stain.
    const Case cases[] = {{true, "ctf", true}, {true, "deathmatch", false}, {false, "ctf", false}, {true, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.active << " " << c.mode);
        f.pvp.pvpMatchActive = c.active;
        f.pvp.pvpMode = c.mode;
        const std::vector<WorldFx3DGL> fx = f.effects().worldFx;
        if (!c.flags) {
            ASSERT_EQ(fx.size(), 2u);
            EXPECT_EQ(fx[0].fxClass, 10);
            EXPECT_EQ(fx[1].fxClass, 8);
            continue;
        }
        // The kind joins the flag's number and its state: flag 1 at home gives 1, and flag 2
        // dropped gives 22.
        expectFx(fx, {
                         {10, 1.0f, 1.0f, 0.54f, {0, 1.0f, 0, 0.075f}, 1.0f, 0},
                         {6, 7.5f, 17.0f, 0.04f, {0, 0, 0, 0.34f}, 1.0f, 1},
                         {6, 40.5f, 16.0f, 0.04f, {0, 0, 0, 0.34f}, 1.0f, 22},
                         {8, 2.0f, 2.0f, 0.02f, {0, 0, 0, 0.24f}, 1.0f, 0},
                     });
    }
}

TEST(EffectsFrame, FlagMarkerFollowsItsCarrier) {
    struct Case {
        const char* state;
        std::int64_t carrier;
        float x, z, y;
        int kind;
    };
    // The local player stands at (400, 300); remote 77 at (800, 200); the flag lies at (96, 160).
    const Case cases[] = {
        {"carried", 42, 12.5f, 282.0f / 32, 1.12f, 12},  // the local player
        {"carried", 77, 25.0f, 182.0f / 32, 1.12f, 12},  // a remote operative
        {"carried", 55, 3.0f, 5.0f, 1.12f, 12},          // nobody here: the reported position, raised
        {"carried", 0, 3.0f, 5.0f, 0.04f, 2},            // no carrier: at rest
        {"dropped", 77, 3.0f, 5.0f, 0.04f, 22},
        {"home", 77, 3.0f, 5.0f, 0.04f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.carrier);
        EffectsFixture f;
        f.characterId = 42;
        f.core.playerPos = {400.0f, 300.0f};
        RemoteOnlineActor other = shooter(77, 0, 1, 0.0f);
        other.displayPos = {800.0f, 200.0f};
        // Another remote comes first in the list and stands at (320, 160), so taking the first
        // actor instead of matching the id would give x = 10 and fail.
        f.online.remoteActors = {shooter(76, 0, 1, 0.0f), other};
        std::vector<WorldFx3DGL> out;
        // Called directly, so the match mode plays no part: the fixture has no active match here
        // and the marker is still appended.
        appendFlagMarker(out, f.sources(), 2, c.state, c.carrier, 96.0f, 160.0f);
        expectFx(out, {{6, c.x, c.z, c.y, {0, 0, 0, 0.34f}, 1.0f, c.kind}});
    }
}

TEST(EffectsFrame, EveryListReservedForAllItsCandidates) {
    EffectsFixture f;
    f.mission.room = 2;
    f.pvp.pvpMatchActive = true;
    f.pvp.pvpMode = "ctf";
    f.core.hazardZones.resize(3);
    f.core.fireZones.resize(4);
    f.core.burstEffects.resize(5);
    f.core.grenadeFxList.resize(2);
    f.core.grenades.resize(6);  // none active
    f.core.pulseOrbs.resize(1);
    f.core.fx.resize(40);
    f.core.impactMarks.resize(7);
    f.mission.bloodDecals[2].resize(9);
    f.mission.gibs[2].resize(11);
    f.mission.gibs[0].resize(50);  // another room's
    f.core.pickups.resize(3);
    f.core.lootCaches.resize(2);
    const Scene3DGLFrame frame = f.effects();
    // The sum leaves out the six grenades and the orb, which are inactive as first made; the 2
    // stands for the flag markers. That makes 83 records.
    EXPECT_EQ(frame.worldFx.size(), 3u + 4 + 5 + 2 + 40 + 7 + 2 + 9 + 11);
    // The room reserved must count the inactive candidates too, 83 + 6 + 1 = 90, since any of them
    // could have been active. A larger capacity is allowed, as reserve may give more than was
    // asked.
    EXPECT_GE(frame.worldFx.capacity(), 3u + 4 + 5 + 2 + 6 + 1 + 40 + 7 + 2 + 9 + 11);
    EXPECT_EQ(frame.pickups.size(), 2u);  // inactive pickups stay out, unopened caches show
    EXPECT_GE(frame.pickups.capacity(), 5u);
}

}  // namespace
}  // namespace vn
