// The run scene's player and actor records, and what the actor pass makes of them.
#include <gtest/gtest.h>

#include "game/rules/combat/weapon_geometry.h"
#include "game/run/run_frame_fill_game.h"
#include "render/enemy_pose.h"
#include "test_support.h"

namespace vn {
namespace {

// Builds run-scene frames from plain gameplay state and checks the records that come out. A test
// sets fields on the fixture, then fill() wraps them in a RunFrameView and passes one
// Scene3DGLFrame through fillRunPlayerFrame and fillRunActorsFrame. State must be in place before
// fill(), since the view is made inside it. Some tests then hand the actor's values to the pose
// and held-item functions, so that a wrong number in the record shows up as a wrong pose, length
// or colour.
struct RunFrameFixture {
    test::ScopedEnv api{"VANTREL_API_URL", "http://127.0.0.1:9/api.php"};
    OnlineClient client;
    GameplayCoreState core;
    CombatLoadoutState combat;
    MissionRuntimeState mission;
    OnlineRuntimeState online;
    PvpRuntimeState pvp;

    Scene3DGLFrame fill() {
        Scene3DGLFrame frame;
        // The 12.5 is the scene time and comes out as sceneTime; the aim passed in is the core's
        // own, so the frame follows whatever aimDir the test set.
        const RunFrameView view{core, combat, mission, online, pvp, client, 12.5f, 1000, core.aimDir};
        fillRunPlayerFrame(frame, view);
        fillRunActorsFrame(frame, view);
        return frame;
    }
};

TEST(RunActorsFrame, PhasedWardenAttackReachesTheAttackPose) {
    RunFrameFixture f;
    Enemy e;
    e.type = static_cast<std::int32_t>(EnemyType::Warden);
    e.alive = true;
    // Scene units are world units over 32: 320 / 32 = 10 and 160 / 32 = 5, the x and z expected
    // below.
    e.pos = {320.0f, 160.0f};
    e.facing = {1.0f, 0.0f};
    e.bossPhase = 3;
    e.attackKind = static_cast<std::int32_t>(EnemyAttackKind::WardenSlam);
    e.attackElapsed = 0.43f;  // phase 0.43 of a 1.0 s slam: inside the strike
    e.attackDuration = 1.0f;
    e.recoilTimer = 0.11f;
    e.hitDir = {0.0f, 1.0f};
    // Two status bits are set, and the frame is expected to report two missing legs.
    e.statusBits = 8 | 16;
    // Every part starts whole, so the zeroed part 1 is the one difference and partIntact must tell
    // it from part 0.
    for (Enemy::PartHp& part : e.partHp) part.hp = part.max = 100;
    e.partHp[1].hp = 0;  // a destroyed weapon pod
    f.core.enemies.push_back(e);

    const Scene3DGLFrame frame = f.fill();
    ASSERT_EQ(frame.actors.size(), 1u);
    const Actor3DGL& a = frame.actors[0];
    EXPECT_EQ(a.kind, 7);
    EXPECT_FLOAT_EQ(a.x, 10.0f);
    EXPECT_FLOAT_EQ(a.z, 5.0f);
    EXPECT_EQ(a.attackKind, 8);
    EXPECT_NEAR(a.attackPhase, 0.43f, 1e-6f);
    EXPECT_FLOAT_EQ(a.scale, 1.18f);
    EXPECT_EQ(a.state.missingLegs, 2);
    EXPECT_EQ(a.partIntact[0], 1);
    EXPECT_EQ(a.partIntact[1], 0);

    // The actor pass: style 8 at p = 0.43 is past the wind-up (A = 1) and in the strike.
    const AttackPose pose = enemyAttackPose(a.attackKind, a.attackPhase);
    EXPECT_FLOAT_EQ(pose.A, 1.0f);
    EXPECT_NEAR(pose.B, 0.5f, 1e-5f);
    EXPECT_NEAR(pose.w, 1.0f, 1e-5f);
    EXPECT_GT(combatAttackCurve(a, 1.0f), 0.8f);
    // The recoil shove runs from its timer: 0.16 sin(pi 0.11 / 0.22) = 0.16.
    EXPECT_NEAR(enemyRecoil(a.pose[0]), 0.16f, 1e-5f);
    EXPECT_FLOAT_EQ(a.pose[2], 1.0f);
}

// The same Enemy is pushed twice and push_back copies it: the first copy keeps timer 0 and yields
// no actor, the second is half way through, 0.575 / 1.15 = 0.5.
TEST(RunActorsFrame, KilledEnemyFallsUntilItsCorpseRunsOut) {
    RunFrameFixture f;
    Enemy corpse;
    corpse.type = static_cast<std::int32_t>(EnemyType::Runner);
    corpse.corpseTimer = 0.0f;
    corpse.corpseDuration = 1.15f;
    f.core.enemies.push_back(corpse);
    corpse.corpseTimer = 0.575f;
    corpse.deathDir = {1.0f, 0.0f};
    f.core.enemies.push_back(corpse);

    const Scene3DGLFrame frame = f.fill();
    ASSERT_EQ(frame.actors.size(), 1u);
    EXPECT_EQ(frame.actors[0].variantFlag, 1);
    EXPECT_FLOAT_EQ(frame.actors[0].state.deathProgress, 0.5f);
    // Pushed toward +x, the model tips the other way.
    EXPECT_FLOAT_EQ(enemyDeathPose(frame.actors[0].state.deathProgress, frame.actors[0].state.stateA).sign, -1.0f);
}

TEST(RunActorsFrame, RemoteOperativeSkinColourAndClassReachTheHeldItem) {
    RunFrameFixture f;
    // Remote records are drawn while an online mission is active; with the flag left at its
    // default they are ignored, as the offline test shows.
    f.online.onlineMissionActive = true;
    f.mission.room = 2;
    RemoteOnlineActor r;
    r.name = "VESK";
    r.roomIndex = 2;
    r.displayPos = {64.0f, 96.0f};
    // Both positions agree, so the result does not depend on which of them is read.
    r.netPos = r.displayPos;
    r.aimDir = {-1.0f, 0.0f};
    r.weaponSlot = 2;
    r.weaponSkinId = 309;  // a shotgun skin on the shotgun
    r.weaponRarity = 3;
    r.playerSkinId = 4;
    // The first palette slot is expected to be 5, the value at index 2 of this list.
    r.colors = {2, 3, 5, 6, 7, 8, 9, 10, 11, 0};
    r.muzzleFlash = 0.05f;
    f.online.remoteActors.push_back(r);
    // Differs from r in its room alone, 3 against the mission's 2, so it is left out: three
    // records give two actors.
    RemoteOnlineActor other = r;
    other.roomIndex = 3;
    f.online.remoteActors.push_back(other);
    RemoteOnlineActor misfit = r;
    misfit.weaponSlot = 1;  // the same skin on the rifle does not fit
    f.online.remoteActors.push_back(misfit);

    const Scene3DGLFrame frame = f.fill();
    ASSERT_EQ(frame.actors.size(), 2u);
    const Actor3DGL& a = frame.actors[0];
    EXPECT_EQ(a.category, 1);
    EXPECT_EQ(a.spriteState.skinId, 4);
    EXPECT_EQ(a.spriteState.weaponSkinId, 309);
    EXPECT_EQ(a.spriteState.weaponSlot, 2);
    EXPECT_EQ(a.dir8, operativeDirection4FromDir8(6));
    EXPECT_EQ(a.stance, 0);
    EXPECT_EQ(a.look.paletteSlots[0], 5);
    EXPECT_NEAR(a.look.primaryColor[0], 53.0f / 255.0f, 1e-6f);

    // The held item: class 2 is the long one, colour code 309 is palette entry 8, rarity 3 adds
    // every attachment.
    EXPECT_FLOAT_EQ(heldItemLength(a.spriteState.weaponSlot), 0.78f);
    const std::array<float, 3> k = heldItemColor(a.spriteState.weaponSkinId);
    EXPECT_NEAR(k[0], 215.0f / 255.0f, 1e-3f);
    EXPECT_NEAR(k[1], 77.0f / 255.0f, 1e-3f);
    EXPECT_EQ(a.spriteState.weaponRarity, 3);
    // The misfit is still drawn: its skin falls back to 0, and its slot 1 gives the shorter length
    // of 0.72.
    EXPECT_EQ(frame.actors[1].spriteState.weaponSkinId, 0);
    EXPECT_FLOAT_EQ(heldItemLength(frame.actors[1].spriteState.weaponSlot), 0.72f);
}

TEST(RunActorsFrame, NoRemoteOperativesOffline) {
    RunFrameFixture f;
    f.online.remoteActors.resize(2);
    EXPECT_TRUE(f.fill().actors.empty());
}

TEST(RunPlayerFrame, WeaponLaserAndLunarBlock) {
    RunFrameFixture f;
    f.core.world = World{};  // an open floor: the laser runs its full length
    // 400 / 32 = 12.5 is the playerX expected below; the equal sceneTime comes from the fixture's
    // view, not from this position.
    f.core.playerPos = {400.0f, 400.0f};
    f.core.aimDir = {1.0f, 0.0f};
    f.core.weaponSlot = 1;
    f.core.reloading = true;
    // The timer counts what is left, so progress is 1 - 0.5 / 2.0 = 0.75.
    f.core.reloadTimer = 0.5f;
    f.core.reloadDuration = 2.0f;
    f.client.characterId = 7;
    f.client.customization.weaponSkinId = 312;  // a pistol skin while the rifle is out
    f.mission.missionId = "lunar_outpost";
    f.mission.room = 10;
    f.mission.lunarHazard.meltdownActive = true;
    f.mission.lunarHazard.meltdownGraceTimer = 9.0f;

    const Scene3DGLFrame frame = f.fill();
    EXPECT_FLOAT_EQ(frame.playerX, 12.5f);
    EXPECT_EQ(frame.weaponSkinId, 0);
    EXPECT_FLOAT_EQ(frame.reloadProgress, 0.75f);
    EXPECT_TRUE(frame.laserSight);
    EXPECT_FLOAT_EQ(frame.muzzleY, 0.6642f);
    // The muzzle is worked out again by the gameplay rule, so the drawn laser must start where
    // that rule puts the muzzle.
    const Vec2 muzzle = gameplayMuzzleFromPlayer(f.core.playerPos, f.core.aimDir, 1, 0);
    EXPECT_FLOAT_EQ(frame.muzzleX, muzzle.x / 32.0f);
    // With nothing in the way the beam runs 352 world units along +x, which is 11 scene units past
    // the muzzle.
    EXPECT_NEAR(frame.aimLaserEnd[0], (muzzle.x + 352.0f) / 32.0f, 1e-4f);
    EXPECT_FLOAT_EQ(frame.sceneTime, 12.5f);
    EXPECT_EQ(frame.locationName, "LUNAR // LUNAR RELAY CORE");
    EXPECT_EQ(frame.lunarRoom, 10);
    EXPECT_TRUE(frame.meltdownActive);
    EXPECT_FLOAT_EQ(frame.meltdownCountdown, 9.0f);
}

TEST(RunPlayerFrame, ExitPortalOpensPastTwoNodesOnceTheBossIsDown) {
    struct Case {
        int nodes;
        bool bossDown, open;
    };
    // The cases sit on both sides of the limit: two nodes are too few, three and four are enough,
    // and three without the boss down stay shut.
    for (const Case& c : {Case{2, true, false}, Case{3, true, true}, Case{4, true, true}, Case{3, false, false}}) {
        RunFrameFixture f;
        f.core.powerNodesOnline = c.nodes;
        f.core.bossDefeated = c.bossDown;
        EXPECT_EQ(f.fill().exitPortalOnline, c.open) << c.nodes << " nodes, boss down " << c.bossDown;
    }
}

TEST(RunActorsFrame, OnlyAStalkerNotEngagedIsDimmedByTheDark) {
    // Flashlight off: a stalker outside the fight glows at 0.4; everyone else keeps the full 1.
    struct Case {
        EnemyType type;
        int awareState;
        float glow;
    };
    // States 0 and 4 both count as outside the fight and state 3 as engaged. The runner shares
    // state 0 with the first stalker, so its full glow must come from its type.
    const Case cases[] = {{EnemyType::Stalker, 0, 0.4f},
                          {EnemyType::Stalker, 4, 0.4f},
                          {EnemyType::Stalker, 3, 1.0f},
                          {EnemyType::Runner, 0, 1.0f}};
    for (const Case& c : cases) {
        RunFrameFixture f;
        f.core.flashlightOn = false;
        Enemy e;
        e.type = static_cast<std::int32_t>(c.type);
        e.alive = true;
        e.pos = {300.0f, 300.0f};
        e.awareState = c.awareState;
        f.core.enemies.push_back(e);
        const Scene3DGLFrame frame = f.fill();
        ASSERT_EQ(frame.actors.size(), 1u);
        EXPECT_FLOAT_EQ(frame.actors[0].glow, c.glow) << static_cast<int>(c.type) << " state " << c.awareState;
    }
}

// No mission, room or hazard is set, so these are the values a frame carries when the lunar state
// has nothing to say.
TEST(RunPlayerFrame, FacilityKeepsTheLunarDefaults) {
    RunFrameFixture f;
    const Scene3DGLFrame frame = f.fill();
    EXPECT_EQ(frame.locationName, "LUNAR OUTPOST");
    EXPECT_FLOAT_EQ(frame.lunarMeter, 100.0f);
    EXPECT_EQ(frame.specialKind, -1);
}

}  // namespace
}  // namespace vn
