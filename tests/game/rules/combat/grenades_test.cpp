/*
 * Checks throwing, cycling and detonating grenades by calling the three rule functions on
 * hand-built state and comparing what they leave behind. A fixture owns the game state and a scene
 * that refers to it, and the scene's callbacks append each blast, break, hit, consumed item and
 * sound to lists instead of carrying them out. A recorded hit therefore takes no health and a
 * recorded blast moves nobody, so the timers and velocities seen on an enemy come from the grenade
 * rules themselves. Detonation tests skip the flight and pass a ready projectile straight in.
 */
#include "game/rules/combat/grenades.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/rules/combat/explosions.h"
#include "placed_enemies.h"

namespace vn {
namespace {

struct BlastCall {
    Vec2 center;
    float radius;
    int damage;
    int source;
    bool hurtsPlayer;
};

struct BreakCall {
    int x;
    int y;
    int amount;
};

struct HitCall {
    int enemyIndex;
    int damage;
    int source;
};

// The scene works on this object's own state and its lambdas capture this, so a fixture must stay
// where it was built: a copy or move would leave the callbacks writing into the old object. The
// scene is declared last so that the members it is built from already exist.
struct GrenadeFixture {
    GameplayCoreState core;
    CombatLoadoutState combat;
    MissionRuntimeState mission;
    PvpRuntimeState pvp;
    std::vector<BlastCall> blasts;
    std::vector<BreakCall> breaks;
    std::vector<HitCall> hits;
    std::vector<ItemType> consumed;
    std::vector<Sfx> sounds;
    std::vector<float> pitches;
    // Answer the consume callback gives. The requested type is recorded before this is returned,
    // so a refused request still shows up in the consumed list.
    bool consumeAnswer = true;
    GrenadeScene scene{
        core,
        combat,
        mission,
        pvp,
        false,
        3,
        [this](Sfx sfx, float, float, float pitch) {
            sounds.push_back(sfx);
            pitches.push_back(pitch);
        },
        [this](ItemType type, int) {
            consumed.push_back(type);
            return consumeAnswer;
        },
        [this](Vec2 c, float radius, int damage, int source, bool hurts) {
            blasts.push_back(BlastCall{c, radius, damage, source, hurts});
        },
        [this](int x, int y, int amount, Vec2) { breaks.push_back(BreakCall{x, y, amount}); },
        [this](Enemy& e, Vec2, int damage, HitZone, int source) {
            // The subtraction gives an index only while the enemy is an element of core.enemies; a
            // hit on a copy would make it meaningless.
            hits.push_back(HitCall{static_cast<int>(&e - core.enemies.data()), damage, source});
        },
    };

    GrenadeFixture() {
        core.world.clearRoom(0);
        core.playerPos = Vec2{300.0f, 300.0f};
        // Unit length (0.36 + 0.64 = 1), so a thrown speed splits into 0.6 and 0.8 of its value
        // without any scaling.
        core.aimDir = Vec2{0.6f, 0.8f};
        // Starts blank, so an empty text after a call proves that the call showed no message.
        core.statusText.clear();
        // Tests keep the references returned by addEnemy while adding more enemies. With room for
        // 16 the vector does not reallocate and those references stay valid; a test needing more
        // must raise this first.
        core.enemies.reserve(16);
    }

    // Pushes a separate stack on every call and never merges equal types, which lets the cycle
    // test check that the counts of several stacks are summed.
    void carry(ItemType type, int count) {
        ItemStack stack;
        stack.type = type;
        stack.count = count;
        core.runPack.push_back(stack);
    }

    // Sets just position, kind and the active flag; velocity and fuse keep their defaults because
    // detonation is called directly. The kind is not range-checked, so tests can pass values such
    // as 9 or -1.
    GrenadeProjectile grenade(int kind, Vec2 pos) const {
        GrenadeProjectile g;
        g.pos = pos;
        g.grenadeType = kind;
        g.active = true;
        return g;
    }
};

// ---- Throw ----

TEST(GrenadeThrow, DisabledInThePvpArena) {
    GrenadeFixture f;
    f.pvp.pvpMatchActive = true;
    throwGrenade(f.scene);
    EXPECT_EQ(f.core.statusText, "PVP // GRENADES DISABLED IN ARENA CORE");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 0.9f);
    // The arena check has to come before the item is requested, or a refused throw would still
    // cost a grenade.
    EXPECT_TRUE(f.consumed.empty());
    EXPECT_TRUE(f.core.grenades.empty());
}

TEST(GrenadeThrow, NothingOutsideTheRunSceneOrWhileBusy) {
    // Each pass switches on exactly one obstacle: 0 the safe room, 1 a downed player, 2 the open
    // inventory, 3 the skill screen, 4 a cooldown of 0.1 s left. If one check were dropped, the
    // printed c tells which. Unlike the arena case, all five stay silent.
    for (int c = 0; c < 5; ++c) {
        GrenadeFixture f;
        f.core.sceneMode = c == 0 ? SceneMode::SafeRoom : SceneMode::Run;
        f.scene.playerDowned = c == 1;
        f.core.inventoryOpen = c == 2;
        f.combat.skillScreenOpen = c == 3;
        f.combat.grenadeCooldown = c == 4 ? 0.1f : 0.0f;
        throwGrenade(f.scene);
        EXPECT_TRUE(f.consumed.empty()) << c;
        EXPECT_TRUE(f.core.grenades.empty()) << c;
        EXPECT_TRUE(f.core.statusText.empty()) << c;
    }
}

TEST(GrenadeThrow, AnEmptyPackNamesTheKind) {
    const char* expected[] = {"NO FRAG GRENADE", "NO INCENDIARY GRENADE", "NO EMP GRENADE", "NO CRYO GRENADE",
                              "NO IMPLOSION GRENADE"};
    for (int kind = 0; kind < 5; ++kind) {
        GrenadeFixture f;
        // The message needs two things together: consumption refused, and no such item in the
        // pack. Here the pack is empty as well, so the name of the selected kind appears.
        f.consumeAnswer = false;
        f.combat.grenadeType = kind;
        throwGrenade(f.scene);
        EXPECT_EQ(f.core.statusText, expected[kind]);
        EXPECT_FLOAT_EQ(f.core.statusTimer, 1.2f);
        EXPECT_TRUE(f.core.grenades.empty());
    }
}

TEST(GrenadeThrow, APendingConsumptionWithItemsLeftIsSilent) {
    GrenadeFixture f;
    f.consumeAnswer = false;
    // One frag is still carried, so a refusal means the request is not settled yet rather than
    // that the player has run out. Telling the player there is none would be wrong, and no
    // projectile may appear either.
    f.carry(ItemType::fragGrenade, 1);
    throwGrenade(f.scene);
    EXPECT_TRUE(f.core.statusText.empty());
    EXPECT_TRUE(f.core.grenades.empty());
}

TEST(GrenadeThrow, ThrowsFromTheHandAlongTheAim) {
    GrenadeFixture f;
    f.combat.grenadeType = GRENADE_CRYO;
    throwGrenade(f.scene);
    ASSERT_EQ(f.consumed.size(), 1u);
    EXPECT_EQ(f.consumed[0], ItemType::cryoGrenade);
    ASSERT_EQ(f.core.grenades.size(), 1u);
    const GrenadeProjectile& g = f.core.grenades[0];
    // The grenade starts at an offset of (+9, -6) from the player at (300, 300), not on the
    // player's own position. Its velocity is the aim times 225: 0.6 x 225 = 135 and 0.8 x 225 =
    // 180.
    EXPECT_FLOAT_EQ(g.pos.x, 309.0f);
    EXPECT_FLOAT_EQ(g.pos.y, 294.0f);
    EXPECT_FLOAT_EQ(g.vel.x, 135.0f);
    EXPECT_FLOAT_EQ(g.vel.y, 180.0f);
    EXPECT_FLOAT_EQ(g.fuse, 1.05f);
    EXPECT_EQ(g.grenadeType, GRENADE_CRYO);
    EXPECT_TRUE(g.active);
    EXPECT_FLOAT_EQ(f.combat.grenadeCooldown, 0.45f);
    ASSERT_EQ(f.core.soundPulses.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].radius, 92.0f);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].life, 0.22f);
    ASSERT_EQ(f.sounds.size(), 1u);
    EXPECT_EQ(f.sounds[0], Sfx::grenadeThrow);
    EXPECT_EQ(f.core.statusText, "CRYO OUT");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 0.8f);
}

TEST(GrenadeThrow, AnOutOfRangeSelectionUsesTheClampedItemButKeepsItsValue) {
    GrenadeFixture f;
    // Valid kinds run from 0 to 4. For the item and the banner 7 is clamped to 4, implosion, but
    // the projectile carries the raw 7 onward.
    f.combat.grenadeType = 7;
    throwGrenade(f.scene);
    ASSERT_EQ(f.consumed.size(), 1u);
    EXPECT_EQ(f.consumed[0], ItemType::implosionGrenade);
    ASSERT_EQ(f.core.grenades.size(), 1u);
    EXPECT_EQ(f.core.grenades[0].grenadeType, 7);
    EXPECT_EQ(f.core.statusText, "IMPLOSION OUT");
}

// ---- Cycle ----

TEST(GrenadeCycle, TakesTheNextKindCarried) {
    // One press of the cycle key: what is carried, the selection before, and the selection and
    // banner expected after it.
    struct Case {
        const char* what;
        std::vector<std::pair<ItemType, int>> pack;
        int current;
        int expected;
        const char* banner;
    };
    // The search starts after the current kind, skips kinds not carried and wraps after 4. From 0
    // with frag and EMP it passes 1 and stops at 2; from 2 it passes 3 and 4 and returns to 0.
    // With a single kind it comes back to where it began. Two implosion stacks of 2 and 4 show as
    // x6, and with no grenades the selection stays as it was.
    const Case cases[] = {
        {"next one up", {{ItemType::fragGrenade, 2}, {ItemType::empGrenade, 3}}, 0, 2, "GRENADE // EMP x3"},
        {"wraps round", {{ItemType::fragGrenade, 2}, {ItemType::empGrenade, 3}}, 2, 0, "GRENADE // FRAG x2"},
        {"only the current", {{ItemType::cryoGrenade, 1}}, 3, 3, "GRENADE // CRYO x1"},
        {"stacks add up", {{ItemType::implosionGrenade, 2}, {ItemType::implosionGrenade, 4}}, 1, 4,
         "GRENADE // IMPLOSION x6"},
        {"negative selection", {{ItemType::incendiaryGrenade, 1}}, -3, 1, "GRENADE // INCENDIARY x1"},
        {"none carried", {{ItemType::combatMedkit, 1}}, 2, 2, "NO GRENADES IN FIELD PACK"},
    };
    for (const Case& c : cases) {
        GrenadeFixture f;
        for (const auto& [type, count] : c.pack) f.carry(type, count);
        f.combat.grenadeType = c.current;
        cycleAvailableGrenade(f.scene);
        EXPECT_EQ(f.combat.grenadeType, c.expected) << c.what;
        EXPECT_EQ(f.core.statusText, c.banner) << c.what;
        // Only the banner for an empty pack begins with NO, so the prefix is enough to choose
        // between its 1.2 s and the 1.1 s of a successful change.
        EXPECT_FLOAT_EQ(f.core.statusTimer, std::string(c.banner).starts_with("NO") ? 1.2f : 1.1f) << c.what;
    }
}

// ---- Detonation ----

TEST(GrenadeDetonation, CommonPartByKind) {
    struct Case {
        int kind;
        float burstLife;
        float shake;
        float pitch;
        float pulseRadius;
    };
    // Kind 9 expects the same life, shake, pitch and pulse as frag, which pins frag's numbers as
    // the fallback, while the burst style still reports 9. Implosion alone has the wider 520
    // pulse.
    const Case cases[] = {
        {GRENADE_FRAG, 0.72f, 1.48f, 0.94f, 470.0f},       {GRENADE_INCENDIARY, 0.48f, 0.58f, 0.86f, 470.0f},
        {GRENADE_EMP, 0.70f, 0.72f, 1.20f, 470.0f},        {GRENADE_CRYO, 0.55f, 0.58f, 1.08f, 470.0f},
        {GRENADE_IMPLOSION, 0.62f, 0.78f, 0.72f, 520.0f},  {9, 0.72f, 1.48f, 0.94f, 470.0f},
    };
    for (const Case& c : cases) {
        GrenadeFixture f;
        detonateGrenade(f.scene, f.grenade(c.kind, Vec2{500.0f, 400.0f}));
        ASSERT_EQ(f.core.burstEffects.size(), 1u) << c.kind;
        EXPECT_EQ(f.core.burstEffects[0].style, c.kind);
        EXPECT_FLOAT_EQ(f.core.burstEffects[0].life, c.burstLife) << c.kind;
        EXPECT_FLOAT_EQ(f.core.burstEffects[0].duration, c.burstLife) << c.kind;
        EXPECT_FLOAT_EQ(f.core.screenShake, c.shake) << c.kind;
        ASSERT_EQ(f.sounds.size(), 1u) << c.kind;
        EXPECT_EQ(f.sounds[0], Sfx::grenadeExplode);
        EXPECT_FLOAT_EQ(f.pitches[0], c.pitch) << c.kind;
        ASSERT_FALSE(f.core.soundPulses.empty());
        // Frag and EMP add a pulse of their own before the common one, so the common pulse has to
        // be read from the back of the list.
        EXPECT_FLOAT_EQ(f.core.soundPulses.back().radius, c.pulseRadius) << c.kind;
        EXPECT_FLOAT_EQ(f.core.soundPulses.back().life, 0.48f);
    }
}

TEST(GrenadeDetonation, AnUnknownKindHasNoEffectOfItsOwn) {
    GrenadeFixture f;
    // The runner stands 10 units from the centre, where any kind's own effect would reach it, so
    // the empty lists below are not just a matter of distance.
    test::addEnemy(f.core.enemies, EnemyType::Runner, Vec2{510.0f, 400.0f}, 500);
    detonateGrenade(f.scene, f.grenade(-1, Vec2{500.0f, 400.0f}));
    EXPECT_TRUE(f.blasts.empty());
    EXPECT_TRUE(f.hits.empty());
    EXPECT_TRUE(f.core.fx.empty());
    EXPECT_TRUE(f.core.lights.empty());
}

TEST(GrenadeDetonation, FragBlastsAndSweepsEveryBreakableWithinReachEvenBehindOthers) {
    GrenadeFixture f;
    // A solid block of barrels east of the blast: tiles 16..20 on rows 11..13.
    for (int y = 11; y <= 13; ++y) {
        for (int x = 16; x <= 20; ++x) f.core.world.place(x, y, OBJECT_BARREL);
    }
    // Five tiles west of the blast, 160 units away and beyond the 104 reach, so it must not appear
    // among the breaks.
    f.core.world.place(10, 12, OBJECT_WALL);
    const Vec2 pos = tileCentre(15, 12);
    detonateGrenade(f.scene, f.grenade(GRENADE_FRAG, pos));
    ASSERT_EQ(f.blasts.size(), 1u);
    EXPECT_FLOAT_EQ(f.blasts[0].radius, 112.0f);
    EXPECT_EQ(f.blasts[0].damage, 118);
    EXPECT_EQ(f.blasts[0].source, 6);
    EXPECT_TRUE(f.blasts[0].hurtsPlayer);
    std::vector<std::pair<int, int>> expected;
    for (int y = 11; y <= 13; ++y) {
        for (int x = 16; x <= 20; ++x) {
            // Reach is measured between tile centres and no line of sight is tested, so barrels
            // behind other barrels count. The loops run row by row and then by column, which is
            // also the order the recorded breaks must have.
            if (length(tileCentre(x, y) - pos) <= 104.0f) expected.emplace_back(x, y);
        }
    }
    // Row 12 reaches three tiles out (96), the rows beside it only as far as sqrt(104^2 - 32^2).
    ASSERT_EQ(expected.size(), 9u);
    ASSERT_EQ(f.breaks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(f.breaks[i].x, expected[i].first);
        EXPECT_EQ(f.breaks[i].y, expected[i].second);
        EXPECT_EQ(f.breaks[i].amount, 3);
    }
    ASSERT_EQ(f.core.soundPulses.size(), 2u);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].radius, 610.0f);
    EXPECT_FLOAT_EQ(f.core.soundPulses[1].radius, 470.0f);
    EXPECT_EQ(f.core.fx.size(), 84u + 26u + 18u);
    ASSERT_EQ(f.core.lights.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.lights[0].radius, 360.0f);
}

TEST(GrenadeDetonation, SweepCountsHullWindowsOnlyOnTheMoon) {
    for (const bool lunar : {false, true}) {
        GrenadeFixture f;
        // The mission id alone decides whether a glass pane is swept. The pane is one tile from
        // the blast in both passes, so distance cannot explain the difference.
        if (lunar) f.mission.missionId = "lunar_outpost";
        f.core.world.place(12, 12, OBJECT_GLASS_PANE);
        detonateGrenade(f.scene, f.grenade(GRENADE_IMPLOSION, tileCentre(13, 12)));
        EXPECT_EQ(f.breaks.size(), lunar ? 1u : 0u);
        if (lunar) {
            EXPECT_EQ(f.breaks[0].amount, 2);
        }
    }
}

TEST(GrenadeDetonation, EmpArcsToTheEightNearestWithFallingDamage) {
    GrenadeFixture f;
    const Vec2 pos{600.0f, 500.0f};
    // Ten runners (body 13) listed farthest first; edge distances 2, 14, ..., 110, all within 136.
    for (int i = 9; i >= 0; --i) {
        // The first one added gets the offset 15 + 12 x 9 = 123, edge 110, and the last gets 15,
        // edge 2. Vector order is thus the reverse of distance order, and the k-th nearest sits at
        // index 9 - k.
        test::addEnemy(f.core.enemies, EnemyType::Runner, pos + Vec2{15.0f + 12.0f * static_cast<float>(i), 0.0f}, 500);
    }
    test::addEnemy(f.core.enemies, EnemyType::Runner, pos + Vec2{0.0f, 162.0f}, 500);  // edge 149: out of the chain
    detonateGrenade(f.scene, f.grenade(GRENADE_EMP, pos));

    // The values match 42 - 3.5k with the fraction dropped: k = 1 gives 38.5 and so 38, k = 7
    // gives 17.5 and so 17.
    const int expectedDamage[] = {42, 38, 35, 31, 28, 24, 21, 17};
    ASSERT_EQ(f.hits.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(f.hits[k].enemyIndex, 9 - k) << k;  // nearest first
        EXPECT_EQ(f.hits[k].damage, expectedDamage[k]) << k;
        EXPECT_EQ(f.hits[k].source, 8);
        EXPECT_EQ(empArcDamage(k), expectedDamage[k]);
    }
    ASSERT_EQ(f.core.grenadeFxList.size(), 8u);
    EXPECT_FLOAT_EQ(f.core.grenadeFxList[0].from.x, pos.x);
    EXPECT_FLOAT_EQ(f.core.grenadeFxList[0].from.y, pos.y);
    for (int k = 0; k < 8; ++k) {
        const EmpArc& arc = f.core.grenadeFxList[k];
        const Enemy& target = f.core.enemies[static_cast<std::size_t>(9 - k)];
        EXPECT_EQ(arc.chainIndex, k);
        EXPECT_FLOAT_EQ(arc.to.x, target.pos.x);
        EXPECT_FLOAT_EQ(arc.to.y, target.pos.y - 20.0f);
        EXPECT_FLOAT_EQ(arc.life, 0.3f);
        // The first arc starts at the blast; every later one starts where the previous ended, so
        // the arcs form one unbroken chain. An arc ends 20 above its target's position, and the
        // next start inherits that shift.
        if (k > 0) {
            EXPECT_FLOAT_EQ(arc.from.x, f.core.grenadeFxList[k - 1].to.x);
            EXPECT_FLOAT_EQ(arc.from.y, f.core.grenadeFxList[k - 1].to.y);
        }
        EXPECT_FLOAT_EQ(target.stunTimer, 4.6f);
        EXPECT_FLOAT_EQ(target.staggerTimer, 1.6f);
    }
    // The ninth and tenth get only the area stun and the blast.
    for (const int i : {0, 1}) {
        // Indices 0 and 1 lie at edges 110 and 98, inside the area but beyond the eight links.
        // They get 3.3 s instead of 4.6 s and no stagger.
        EXPECT_FLOAT_EQ(f.core.enemies[static_cast<std::size_t>(i)].stunTimer, 3.3f);
        EXPECT_FLOAT_EQ(f.core.enemies[static_cast<std::size_t>(i)].staggerTimer, 0.0f);
    }
    EXPECT_FLOAT_EQ(f.core.enemies[10].stunTimer, 0.0f);
    ASSERT_EQ(f.blasts.size(), 1u);
    EXPECT_FLOAT_EQ(f.blasts[0].radius, 112.0f);
    EXPECT_EQ(f.blasts[0].damage, 24);
    EXPECT_EQ(f.blasts[0].source, 8);
    EXPECT_FALSE(f.blasts[0].hurtsPlayer);
    ASSERT_EQ(f.core.soundPulses.size(), 2u);
    EXPECT_FLOAT_EQ(f.core.soundPulses[0].radius, 540.0f);
    // 8 x (light per arc) + the blast's light; 8 x 5 sparks + 38.
    EXPECT_EQ(f.core.lights.size(), 9u);
    EXPECT_EQ(f.core.fx.size(), 40u + 38u);
}

TEST(GrenadeDetonation, EmpHoldsTheWardenMoreBriefly) {
    GrenadeFixture f;
    Enemy& warden = test::addEnemy(f.core.enemies, EnemyType::Warden, Vec2{640.0f, 500.0f}, 500);
    detonateGrenade(f.scene, f.grenade(GRENADE_EMP, Vec2{600.0f, 500.0f}));
    EXPECT_FLOAT_EQ(warden.stunTimer, 1.55f);
    EXPECT_FLOAT_EQ(warden.staggerTimer, 0.62f);
}

TEST(GrenadeDetonation, CryoRootsBodiesWithinReach) {
    GrenadeFixture f;
    const Vec2 pos{600.0f, 500.0f};
    Enemy& near = test::addEnemy(f.core.enemies, EnemyType::Runner, pos + Vec2{117.0f, 0.0f}, 500);   // edge 104
    Enemy& far = test::addEnemy(f.core.enemies, EnemyType::Runner, pos + Vec2{-118.0f, 0.0f}, 500);   // edge 105
    Enemy& warden = test::addEnemy(f.core.enemies, EnemyType::Warden, pos + Vec2{0.0f, 60.0f}, 500);
    Enemy& dead = test::addEnemy(f.core.enemies, EnemyType::Runner, pos + Vec2{0.0f, -20.0f}, 500);
    // It lies only 20 units from the centre, so nothing but the alive flag can keep its root timer
    // at zero.
    dead.alive = false;
    detonateGrenade(f.scene, f.grenade(GRENADE_CRYO, pos));
    // Reach counts to the body's edge, not its centre: with a body of 13, offset 117 leaves 104
    // and is caught, while 118 leaves 105 and is not.
    EXPECT_FLOAT_EQ(near.rootTimer, 5.4f);
    EXPECT_FLOAT_EQ(far.rootTimer, 0.0f);
    EXPECT_FLOAT_EQ(warden.rootTimer, 2.2f);
    EXPECT_FLOAT_EQ(dead.rootTimer, 0.0f);
    ASSERT_EQ(f.blasts.size(), 1u);
    EXPECT_FLOAT_EQ(f.blasts[0].radius, 96.0f);
    EXPECT_EQ(f.blasts[0].damage, 15);
    EXPECT_EQ(f.blasts[0].source, 9);
    EXPECT_FALSE(f.blasts[0].hurtsPlayer);
    EXPECT_EQ(f.core.fx.size(), 18u);
}

TEST(GrenadeDetonation, ImplosionPullsBodiesAndGibsInward) {
    GrenadeFixture f;
    // Gibs are kept per room, so the current room must match the list that the gib is pushed into
    // below.
    f.mission.room = 5;
    const Vec2 pos{600.0f, 500.0f};
    Enemy& runner = test::addEnemy(f.core.enemies, EnemyType::Runner, pos + Vec2{69.0f, 0.0f}, 500);
    Enemy& warden = test::addEnemy(f.core.enemies, EnemyType::Warden, pos + Vec2{0.0f, -69.0f}, 500);
    Enemy& centre = test::addEnemy(f.core.enemies, EnemyType::Runner, pos + Vec2{0.5f, 0.0f}, 500);
    // Exactly at the distance where the pull has faded to nothing (69 gives half strength, 138
    // gives zero), so it is neither moved nor hit.
    Enemy& outside = test::addEnemy(f.core.enemies, EnemyType::Runner, pos + Vec2{-138.0f, 0.0f}, 500);
    Gib gib;
    gib.pos = pos + Vec2{0.0f, 77.5f};
    gib.landed = true;
    f.mission.gibs[5].push_back(gib);
    detonateGrenade(f.scene, f.grenade(GRENADE_IMPLOSION, pos));

    // s = 0.5: (0.22 + 0.39) x 235 + 145 x 0.5 toward the centre.
    EXPECT_NEAR(runner.velocity.x, -(0.61f * 235.0f + 72.5f), 1e-3f);
    // The warden takes the damage, as its entry in the hits shows, but is not dragged.
    EXPECT_FLOAT_EQ(length(warden.velocity), 0.0f);
    // Half a unit from the centre the body is left alone; a direction taken from so short an
    // offset would be unreliable.
    EXPECT_FLOAT_EQ(length(centre.velocity), 0.0f);
    EXPECT_FLOAT_EQ(length(outside.velocity), 0.0f);
    ASSERT_EQ(f.hits.size(), 2u);
    EXPECT_EQ(f.hits[0].damage, 31);  // (0.35 + 0.325) x 46 = 31.05
    EXPECT_EQ(f.hits[0].source, 10);
    EXPECT_EQ(f.hits[1].enemyIndex, 1);
    const Gib& pulled = f.mission.gibs[5][0];
    // Clearing the landed flag goes with the new speed, spin and lift. The speed is 0.625 x 285 =
    // 178.125 toward the blast.
    EXPECT_FALSE(pulled.landed);
    EXPECT_NEAR(pulled.vel.y, -(0.625f * 285.0f), 1e-2f);
    EXPECT_NEAR(pulled.spin, 7.0f, 1e-4f);
    EXPECT_NEAR(pulled.lift, 56.0f, 1e-4f);
    EXPECT_EQ(f.core.fx.size(), 16u);
    EXPECT_TRUE(f.blasts.empty());
}

TEST(GrenadeDetonation, IncendiaryLeavesNineFires) {
    GrenadeFixture f;
    const Vec2 pos{600.0f, 500.0f};
    detonateGrenade(f.scene, f.grenade(GRENADE_INCENDIARY, pos));
    ASSERT_EQ(f.blasts.size(), 1u);
    EXPECT_FLOAT_EQ(f.blasts[0].radius, 58.0f);
    EXPECT_EQ(f.blasts[0].damage, 24);
    EXPECT_EQ(f.blasts[0].source, 7);
    EXPECT_TRUE(f.blasts[0].hurtsPlayer);
    ASSERT_EQ(f.core.fireZones.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        const FireZone& z = f.core.fireZones[i];
        // Nine fires 40 degrees apart, alternating between 20 and 32 units out and flattened to
        // 0.74 in y. Fire 1 lands at about (624.5, 515.2): 0.766 x 32 = 24.5 and 0.643 x 32 x 0.74
        // = 15.2. Because nine is odd, fires 8 and 0 are neighbours at the same 20.
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / 9.0f;
        const float r = i % 2 == 0 ? 20.0f : 32.0f;
        EXPECT_NEAR(z.pos.x, pos.x + std::cos(a) * r, 1e-3f) << i;
        EXPECT_NEAR(z.pos.y, pos.y + std::sin(a) * r * 0.74f, 1e-3f) << i;
        EXPECT_FLOAT_EQ(z.radius, 25.0f);
        EXPECT_FLOAT_EQ(z.life, 6.6f);
        EXPECT_FLOAT_EQ(z.tickTimer, 0.02f);
    }
    EXPECT_EQ(f.core.fx.size(), 12u);
}

}  // namespace
}  // namespace vn
