// Player movement: speeds by gear, skills and room, the velocity blend, the wall slide, the walk
// phase, footsteps with their noise, the gear-set looks, and the aim direction.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "core/item_variants.h"
#include "frame_60hz.h"
#include "game/rules/items/inventory_ops.h"
#include "game/rules/combat/player_movement.h"
#include "rule_calls.h"

namespace vn {
namespace {

using test::PlayedSound;

using test::FRAME_60HZ;

// The family key of each set's armour piece; the helmet and the rig follow at +1 and +2.
std::uint64_t setArmorKey(GearSet set) {
    switch (set) {
        case GearSet::Sentinel: return 0x15012011u;
        case GearSet::Apex: return 0x15012031u;
        case GearSet::Trail: return 0x15012021u;
        case GearSet::Eva: return 0x15011001u;
    }
    // Reached only by a value outside the four cases. No set uses key 0.
    return 0;
}

// The key fills the upper 32 bits and a fixed 0x77 the lower ones. For the trail helmet, piece 1,
// the key is 0x15012022 and the seed 0x1501202200000077. The arithmetic must be 64 bits wide, or
// the shift would lose the key.
std::uint64_t setSeed(GearSet set, int piece) {
    return ((setArmorKey(set) + static_cast<std::uint64_t>(piece)) << 32) | 0x77u;
}

// Holds the state that one movement frame reads and writes, and records the sounds and music
// requests. As in the melee fixture the callbacks capture this, so it is not to be copied while a
// context is in use.
struct MovementFixture {
    GameplayCoreState core;
    MissionRuntimeState mission;
    CombatLoadoutState combat;
    AppSettings settings = defaultSettings();
    std::vector<PlayedSound> sounds;
    std::vector<bool> bossMusic;
    // Indexed by key code, not by action; hold does the translation.
    std::array<bool, KEY_STATE_COUNT> keys{};
    float clock = 0.0f;

    MovementFixture() {
        core.world.clearRoom(0);
        core.playerPos = Vec2{400.0f, 500.0f};
        core.playerVel = Vec2{};
    }

    // Built anew for each step, so changes a test makes between two steps are in place for the
    // next one.
    MovementContext context() {
        return MovementContext{core, mission, combat, settings, clock,
                               [this](Sfx s, float v, float p, float q) { sounds.push_back({s, v, p, q}); },
                               [this](bool on) { bossMusic.push_back(on); }};
    }

    // Goes through the bindings in settings, so the tests do not depend on which keys are the
    // defaults. A key stays down until it is released with down = false.
    void hold(KeyAction action, bool down = true) { keys[static_cast<std::size_t>(bindingFor(settings, action))] = down; }

    // The clock moves on only after the update, so a frame sees the time at which it begins.
    void step(float dt = FRAME_60HZ) {
        MovementContext m = context();
        updateRuntimePlayerMovement(m, dt, keys.data());
        clock += dt;
    }

    // Rounds the number of frames. One second at 0.001 gives 1000 steps, where plain truncation
    // could lose one to a float quotient just below the whole number.
    void run(float seconds, float dt = FRAME_60HZ) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i) step(dt);
    }

    // Puts pieces 0, 1 and 2 into the gear slots of the same number, which is the order the set
    // check wants.
    void wear(GearSet set, Rarity rarity = Rarity::common) {
        for (int g = 0; g < 3; ++g) core.profile.gear[static_cast<std::size_t>(g)] = LoadoutGear{rarity, true, setSeed(set, g)};
    }

    // Takes tile coordinates; tile (10, 10) covers 320 to 352 on both axes.
    void wall(int tx, int ty) { core.world.objects[static_cast<std::size_t>(World::index(tx, ty))] = 16; }
};

// ---- Speeds ----

struct MoveSpeedCase {
    const char* name;
    int conditioning;
    int adrenal;
    int hp;
    bool rigWorn;
    Rarity rigRarity;
    const char* missionId;
    int room;
    // Counts down during the run like the other timers, so the slowed row uses 100 to outlast the
    // 1.5 seconds.
    float slowTimer;
    float expected;
};

// Has no state of its own; the test body builds a movement fixture for each row.
class SteadySpeed : public ::testing::TestWithParam<MoveSpeedCase> {};

TEST_P(SteadySpeed, HoldingOneKeyReachesTheSpeedOfGearSkillAndRoom) {
    const MoveSpeedCase& c = GetParam();
    MovementFixture f;
    f.core.profile.skillRanks[SKILL_CONDITIONING] = static_cast<std::uint8_t>(c.conditioning);
    f.core.profile.skillRanks[SKILL_ADRENAL_RESPONSE] = static_cast<std::uint8_t>(c.adrenal);
    f.core.playerHp = c.hp;
    if (c.rigWorn) f.core.profile.gear[GEAR_RIG] = LoadoutGear{c.rigRarity, true, 0};
    // The expected speeds assume that seed 0 rolls no speed bonus. If that changed, the rig rows
    // would fail for a reason that has nothing to do with movement.
    ASSERT_EQ(equippedGearVariantStats(f.core.profile).moveSpeedPct, 0) << "plain gear has no rolled speed";
    f.mission.missionId = c.missionId;
    f.mission.room = c.room;
    f.mission.slowTimer = c.slowTimer;
    f.core.playerPos = Vec2{100.0f, 500.0f};
    f.hold(KeyAction::moveRight);
    // Long enough for the blend to settle. With the weaker lunar grip of 8 the remaining gap is
    // exp(-12) of the speed, under 0.001 and well inside the tolerance of 0.01.
    f.run(1.5f);
    EXPECT_NEAR(f.core.playerVel.x, c.expected, 0.01f) << c.name;
    EXPECT_FLOAT_EQ(f.core.playerVel.y, 0.0f);
}

// The skills add up before they scale the speed: 10 % and 9 % give 1.19, about 140.4, while
// multiplying them would give 1.199, about 141.5. Health 35 and 36 stand on both sides of the
// adrenal limit, and the two mission names show that an open room number counts only in the lunar
// mission.
INSTANTIATE_TEST_SUITE_P(
    Table, SteadySpeed,
    ::testing::Values(
        MoveSpeedCase{"plain", 0, 0, 100, false, Rarity::common, "warehouse_13", 2, 0.0f, 118.0f},
        MoveSpeedCase{"conditioning 5", 5, 0, 100, false, Rarity::common, "warehouse_13", 2, 0.0f, 118.0f * 1.1f},
        MoveSpeedCase{"common rig", 0, 0, 100, true, Rarity::common, "warehouse_13", 2, 0.0f, 118.0f * 1.025f},
        MoveSpeedCase{"rare rig", 0, 0, 100, true, Rarity::rare, "warehouse_13", 2, 0.0f, 118.0f * 1.075f},
        MoveSpeedCase{"prototype rig", 0, 0, 100, true, Rarity::prototype, "warehouse_13", 2, 0.0f, 118.0f * 1.1f},
        MoveSpeedCase{"adrenal at 35 hp", 0, 3, 35, false, Rarity::common, "warehouse_13", 2, 0.0f, 118.0f * 1.09f},
        MoveSpeedCase{"adrenal at 36 hp", 0, 3, 36, false, Rarity::common, "warehouse_13", 2, 0.0f, 118.0f},
        MoveSpeedCase{"conditioning and adrenal", 5, 3, 20, false, Rarity::common, "warehouse_13", 2, 0.0f,
                      118.0f * 1.19f},
        MoveSpeedCase{"lunar open room 1", 0, 0, 100, false, Rarity::common, "lunar_outpost", 1, 0.0f, 118.0f * 1.1f},
        MoveSpeedCase{"lunar open room 3", 0, 0, 100, false, Rarity::common, "lunar_outpost", 3, 0.0f, 118.0f * 1.1f},
        MoveSpeedCase{"lunar open room 6", 0, 0, 100, false, Rarity::common, "lunar_outpost", 6, 0.0f, 118.0f * 1.1f},
        MoveSpeedCase{"lunar closed room 2", 0, 0, 100, false, Rarity::common, "lunar_outpost", 2, 0.0f, 118.0f},
        MoveSpeedCase{"facility room 3", 0, 0, 100, false, Rarity::common, "warehouse_13", 3, 0.0f, 118.0f},
        MoveSpeedCase{"slowed", 0, 0, 100, false, Rarity::common, "warehouse_13", 2, 100.0f, 118.0f * 0.68f}));

// The limit is a share of maximum health, not a fixed 35: 140 x 0.35 = 49, so 49 gets the bonus
// and 50 does not.
TEST(PlayerMovement, VitalityRaisesTheAdrenalThresholdWithMaxHp) {
    Profile p;
    p.skillRanks[SKILL_VITALITY] = 5;  // max HP 140: the threshold is 49
    p.skillRanks[SKILL_ADRENAL_RESPONSE] = 2;
    MissionRuntimeState mission;
    EXPECT_EQ(playerMaxHp(p), 140);
    EXPECT_NEAR(playerBaseSpeed(p, VariantStats{}, 49, mission), 118.0f * 1.06f, 0.001f);
    EXPECT_NEAR(playerBaseSpeed(p, VariantStats{}, 50, mission), 118.0f, 0.001f);
}

TEST(PlayerMovement, RolledGearSpeedScalesTheBase) {
    Profile p;
    VariantStats stats;
    stats.moveSpeedPct = 12;
    MissionRuntimeState mission;
    EXPECT_NEAR(playerBaseSpeed(p, stats, 100, mission), 118.0f * 1.12f, 0.001f);
    p.gear[GEAR_RIG] = LoadoutGear{Rarity::uncommon, true, 0};
    // Rolled speed and the rig bonus multiply, 1.12 x 1.05 = 1.176; adding them would give 1.17.
    EXPECT_NEAR(playerBaseSpeed(p, stats, 100, mission), 118.0f * 1.12f * 1.05f, 0.001f);
}

// The direction is normalized before it is scaled, so each axis gets about 83.4. Without that two
// keys would move the player at about 166.9.
TEST(PlayerMovement, DiagonalInputMovesAtTheSpeedOfOneKey) {
    MovementFixture f;
    f.core.playerPos = Vec2{200.0f, 200.0f};
    f.hold(KeyAction::moveRight);
    f.hold(KeyAction::moveDown);
    f.run(1.5f);
    EXPECT_NEAR(length(f.core.playerVel), 118.0f, 0.01f);
    EXPECT_NEAR(f.core.playerVel.x, 118.0f / std::sqrt(2.0f), 0.01f);
    EXPECT_NEAR(f.core.playerVel.y, 118.0f / std::sqrt(2.0f), 0.01f);
}

// The blend covers 1 - exp(-grip x dt) of the way to the wanted velocity. In 0.05 s a grip of 18
// reaches about 70.0 of 118, while the lunar grip of 8 reaches only about 42.8 of a higher 129.8.
TEST(PlayerMovement, BlendApproachesTheWantedVelocityByTheGrip) {
    MovementFixture f;
    f.hold(KeyAction::moveUp);
    f.step(0.05f);
    EXPECT_NEAR(f.core.playerVel.y, -118.0f * (1.0f - std::exp(-18.0f * 0.05f)), 0.001f);
    MovementFixture lunar;
    lunar.mission.missionId = "lunar_outpost";
    lunar.mission.room = 6;
    lunar.hold(KeyAction::moveUp);
    lunar.step(0.05f);
    EXPECT_NEAR(lunar.core.playerVel.y, -118.0f * 1.1f * (1.0f - std::exp(-8.0f * 0.05f)), 0.001f);
}

TEST(PlayerMovement, OppositeKeysCancelAndTheVelocityDecaysThenSnapsToZero) {
    MovementFixture f;
    f.hold(KeyAction::moveLeft);
    f.hold(KeyAction::moveRight);
    f.core.playerVel = Vec2{100.0f, 0.0f};
    // The share of the velocity left after one frame, about 0.741 at 60 Hz. From 100 the speed is
    // about 1.11 after 15 frames and would be 0.82 after 16, so that is where the snap comes.
    const float k = std::exp(-18.0f * FRAME_60HZ);
    float expected = 100.0f;
    bool snapped = false;
    for (int frame = 0; frame < 200 && !snapped; ++frame) {
        f.step();
        expected *= k;
        if (expected < 1.0f) {
            // Compared exactly, because an exponential decay alone would never reach zero and the
            // player would creep on.
            EXPECT_EQ(f.core.playerVel.x, 0.0f) << "frame " << frame;
            snapped = true;
        } else {
            EXPECT_NEAR(f.core.playerVel.x, expected, 0.01f) << "frame " << frame;
        }
    }
    EXPECT_TRUE(snapped);
}

TEST(PlayerMovement, AirlockAndAscentHoldThePlayerStill) {
    // Pass 0 tests the airlock and pass 1 the ascent, each on its own, so one hold cannot cover
    // for the other.
    for (int which = 0; which < 2; ++which) {
        MovementFixture f;
        if (which == 0) f.mission.lunarHazard.airlockPhase = 1;
        if (which == 1) f.mission.lunarHazard.ascentActive = true;
        f.hold(KeyAction::moveRight);
        const Vec2 start = f.core.playerPos;
        f.run(0.5f);
        EXPECT_FLOAT_EQ(f.core.playerPos.x, start.x);
        EXPECT_FLOAT_EQ(f.core.playerVel.x, 0.0f);
    }
}

// ---- Walls ----

TEST(PlayerMovement, SlidesAlongAWallItRunsInto) {
    MovementFixture f;
    // Blocks the whole row, so there is no gap to slip through while sliding.
    for (int tx = 0; tx < World::WIDTH; ++tx) f.wall(tx, 10);  // y 320..352 blocked
    f.core.playerPos = Vec2{300.0f, 310.0f};
    f.hold(KeyAction::moveDown);
    f.hold(KeyAction::moveRight);
    f.run(1.0f);
    // The diagonal has about 83.4 along x, and a second of it from 300 passes 360 even with the
    // slow start.
    EXPECT_GT(f.core.playerPos.x, 360.0f) << "the x part goes on";
    EXPECT_LT(f.core.playerPos.y + PLAYER_BODY_RADIUS, 320.0f);
    EXPECT_GT(f.core.playerPos.y, 310.0f) << "closes in on the wall";
    // The blocked part of the velocity is cleared, so it does not build up against the wall.
    EXPECT_FLOAT_EQ(f.core.playerVel.y, 0.0f);
    EXPECT_TRUE(f.core.world.canStand(f.core.playerPos, PLAYER_BODY_RADIUS));
}

// The axes are moved one after the other, x first. If y were tested from the old x, both moves
// would be allowed and the body would end inside the corner tile.
TEST(PlayerMovement, AtAConvexCornerTheSecondAxisIsTestedFromTheMovedX) {
    MovementFixture f;
    f.wall(10, 10);  // the tile 320..352 x 320..352
    // Each move alone is free; both together would put the lower right corner in the tile.
    f.core.playerPos = Vec2{312.0f, 312.0f};
    f.hold(KeyAction::moveRight);
    f.hold(KeyAction::moveDown);
    const Vec2 wanted = normalize(Vec2{1.0f, 1.0f}) * 118.0f;
    // Starting at the wanted velocity leaves the blend nothing to change, so the frame moves by
    // exactly wanted x dt, about 1.39 on each axis.
    f.core.playerVel = wanted;
    ASSERT_TRUE(f.core.world.canStand(Vec2{312.0f + wanted.x * FRAME_60HZ, 312.0f}, PLAYER_BODY_RADIUS));
    ASSERT_TRUE(f.core.world.canStand(Vec2{312.0f, 312.0f + wanted.y * FRAME_60HZ}, PLAYER_BODY_RADIUS));
    // These three checks prove the setup itself: each move is free alone and only the pair is
    // blocked. If the body radius changed they would fail first and point to the start position.
    ASSERT_FALSE(
        f.core.world.canStand(Vec2{312.0f + wanted.x * FRAME_60HZ, 312.0f + wanted.y * FRAME_60HZ}, PLAYER_BODY_RADIUS));
    f.step();
    EXPECT_FLOAT_EQ(f.core.playerPos.x, 312.0f + wanted.x * FRAME_60HZ);
    EXPECT_FLOAT_EQ(f.core.playerPos.y, 312.0f);
    EXPECT_FLOAT_EQ(f.core.playerVel.y, 0.0f);
    EXPECT_TRUE(f.core.world.canStand(f.core.playerPos, PLAYER_BODY_RADIUS));
}

TEST(PlayerMovement, NeverEndsInsideABlockingTileOverRandomRoomsAndInputs) {
    // The fixed seed makes a failure repeatable; the message names the room and frame.
    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const std::array<KeyAction, 4> moves = {KeyAction::moveUp, KeyAction::moveDown, KeyAction::moveLeft,
                                            KeyAction::moveRight};
    int framesChecked = 0;
    for (int room = 0; room < 60; ++room) {
        MovementFixture f;
        // A small walled grid of 8 x 8 tiles with random blocks inside.
        for (int ty = 2; ty <= 11; ++ty) {
            for (int tx = 2; tx <= 11; ++tx) {
                const bool border = tx == 2 || tx == 11 || ty == 2 || ty == 11;
                // A border tile is decided before the random draw, so it uses no number. Swapping
                // the two conditions would change the rooms that follow.
                if (border || unit(rng) < 0.25f) f.wall(tx, ty);
            }
        }
        bool placed = false;
        for (int attempt = 0; attempt < 200 && !placed; ++attempt) {
            // The range 96 to 352 is exactly the inner tiles 3 to 10, so the start is never
            // outside the walls.
            const Vec2 p{96.0f + unit(rng) * 256.0f, 96.0f + unit(rng) * 256.0f};
            if (f.core.world.canStand(p, PLAYER_BODY_RADIUS)) {
                f.core.playerPos = p;
                placed = true;
            }
        }
        // A crowded room may offer no free spot in 200 tries and is then skipped, because the
        // check below only means something from a valid start.
        if (!placed) continue;
        // Up to 300 on each axis, far above walking speed, to try the collision test with large
        // moves.
        f.core.playerVel = Vec2{(unit(rng) - 0.5f) * 600.0f, (unit(rng) - 0.5f) * 600.0f};
        for (int frame = 0; frame < 120; ++frame) {
            if (frame % 10 == 0) {
                for (KeyAction a : moves) f.hold(a, unit(rng) < 0.4f);
            }
            // Frames last from 0.002 to 0.062 s. At 300 the longest moves about 18.6 units on an
            // axis, less than a 32-unit tile, so a move cannot jump over a wall.
            f.step(0.002f + unit(rng) * 0.06f);
            ASSERT_TRUE(f.core.world.canStand(f.core.playerPos, PLAYER_BODY_RADIUS))
                << "room " << room << " frame " << frame << " at " << f.core.playerPos.x << ", " << f.core.playerPos.y;
            ++framesChecked;
        }
    }
    // Fails if no room gave a start, as the loop would then have passed without checking anything.
    EXPECT_GT(framesChecked, 0);
}

// ---- Walk phase and footsteps ----

TEST(PlayerMovement, StandingStillMakesNoStepsAndNoNoise) {
    // The timer starts above zero to show that it passes zero without a step sounding: 0.5 - 2.0 =
    // -1.5.
    MovementFixture f;
    f.core.footstepTimer = 0.5f;
    f.run(2.0f);
    EXPECT_TRUE(f.sounds.empty());
    EXPECT_TRUE(f.core.soundPulses.empty());
    EXPECT_FLOAT_EQ(f.core.walkPhase, 0.0f);
    // The step timer runs on while standing, so the first step after setting off sounds at once.
    EXPECT_NEAR(f.core.footstepTimer, -1.5f, 1e-3f);
}

TEST(PlayerMovement, FullSpeedWalkKeepsTheFootstepCadenceAndCyclesTheSteps) {
    MovementFixture f;
    f.core.playerPos = Vec2{100.0f, 500.0f};
    f.hold(KeyAction::moveRight);
    f.run(1.0f, 0.001f);  // up to full speed
    f.sounds.clear();
    f.core.soundPulses.clear();
    // Read after the run-up, whose steps have already moved the counter on. The sounds recorded
    // from here line up with it one by one.
    const std::uint32_t firstIndex = f.core.footstepIndex;
    std::vector<float> stepTimes;
    float t = 0.0f;
    for (int i = 0; i < 3000; ++i) {
        const std::size_t before = f.sounds.size();
        const float phaseBefore = f.core.walkPhase;
        f.step(0.001f);
        t += 0.001f;
        // At full speed the phase advances 13 per second, the upper end of the rate that the
        // coasting test below works out.
        EXPECT_NEAR(f.core.walkPhase - phaseBefore, 13.0f * 0.001f, 0.0002f) << "full-speed phase rate";
        if (f.sounds.size() > before) stepTimes.push_back(t);
    }
    // Three seconds at 0.26 s a step give at least 11 steps; the check asks for 10.
    ASSERT_GE(stepTimes.size(), 10u);
    for (std::size_t i = 1; i < stepTimes.size(); ++i) {
        // A step can only fall on a frame, so the gap may be off by a frame or two of 0.001 s.
        EXPECT_NEAR(stepTimes[i] - stepTimes[i - 1], 0.34f - 0.08f, 0.0021f);
    }
    const std::array<Sfx, 4> cycle = {Sfx::footstepMetal1, Sfx::footstepMetal2, Sfx::footstepMetal3,
                                      Sfx::footstepMetal4};
    for (std::size_t i = 0; i < f.sounds.size(); ++i) {
        // Sound, pan and pitch all follow from this one number. The sound repeats after 4 steps,
        // the side after 2 and the pitch after 3, so the full pattern returns after 12.
        const std::uint32_t n = firstIndex + static_cast<std::uint32_t>(i);
        EXPECT_EQ(f.sounds[i].sfx, cycle[n % 4]);
        EXPECT_NEAR(f.sounds[i].volume, 0.5f, 0.001f);
        EXPECT_FLOAT_EQ(f.sounds[i].pan, n % 2 == 1 ? -0.06f : 0.06f);
        EXPECT_FLOAT_EQ(f.sounds[i].pitch, 1.0f + 0.015f * static_cast<float>(n % 3));
    }
    ASSERT_EQ(f.core.soundPulses.size(), f.sounds.size()) << "every step is heard";
    for (const SoundPulse& p : f.core.soundPulses) {
        // The pulses still have their full life at the end, so the movement update adds them but
        // does not age them.
        EXPECT_NEAR(p.radius, 84.0f, 0.05f);
        EXPECT_FLOAT_EQ(p.life, 0.18f);
        EXPECT_FLOAT_EQ(p.duration, 0.18f);
    }
}

// The rate is 7 + 6 x the share of full speed. From 59 one frame leaves about 49.3, a share of
// 0.418 and a rate of about 9.5. From 3 about 2.5 is left, too slow to count as walking, so the
// phase stays put.
TEST(PlayerMovement, CoastingAdvancesThePhaseByTheRatioOfTheMovedSpeed) {
    struct Case {
        float startSpeed;
        float expectedRate;  // from the speed after this frame's blend
    };
    const float k = std::exp(-18.0f * 0.01f);
    const float half = 59.0f * k / 118.0f;
    const Case cases[] = {{59.0f, 7.0f + 6.0f * half}, {3.0f, 0.0f}};
    for (const Case& c : cases) {
        MovementFixture f;
        f.core.playerVel = Vec2{c.startSpeed, 0.0f};
        f.step(0.01f);
        EXPECT_NEAR(f.core.walkPhase, c.expectedRate * 0.01f, 1e-5f) << c.startSpeed;
    }
}

TEST(PlayerMovement, MovingOnlyAgainstAWallDoesNotWalk) {
    MovementFixture f;
    f.wall(13, 15);  // x 416..448
    // The body almost touches the tile, which spans y 480 to 512, so even the small first move is
    // refused. The phase follows the distance covered, not the key held.
    f.core.playerPos = Vec2{408.5f, 490.0f};
    f.hold(KeyAction::moveRight);
    f.run(0.5f);
    EXPECT_FLOAT_EQ(f.core.walkPhase, 0.0f);
    EXPECT_TRUE(f.sounds.empty());
}

struct NoiseCase {
    const char* name;
    bool rigWorn;
    Rarity rigRarity;
    // A positive number makes the steps quieter, 30 meaning 30 % less; a negative one does not
    // make them louder.
    int noisePct;
    int silentStep;
    // The share of full speed, from which the base radius follows: 84 at 1 and 69 at 0.5.
    float ratio;
    float expected;
};

class FootstepNoise : public ::testing::TestWithParam<NoiseCase> {};

TEST_P(FootstepNoise, RadiusFollowsRigArmourAndSkill) {
    const NoiseCase& c = GetParam();
    Profile p;
    if (c.rigWorn) p.gear[GEAR_RIG] = LoadoutGear{c.rigRarity, true, 0};
    p.skillRanks[SKILL_SILENT_STEP] = static_cast<std::uint8_t>(c.silentStep);
    VariantStats stats;
    stats.noisePct = c.noisePct;
    EXPECT_NEAR(footstepNoiseRadius(p, stats, c.ratio), c.expected, 0.001f) << c.name;
}

// Rig, armour and skill multiply: 69 x 0.94 x 0.7 x 0.7 is about 31.8. Armour and skill each stop
// at 0.35 by themselves, so 80 % of quiet armour leaves 0.35 and not 0.2.
INSTANTIATE_TEST_SUITE_P(Table, FootstepNoise,
                         ::testing::Values(NoiseCase{"plain full", false, Rarity::common, 0, 0, 1.0f, 84.0f},
                                           NoiseCase{"plain half", false, Rarity::common, 0, 0, 0.5f, 69.0f},
                                           NoiseCase{"rare rig", true, Rarity::rare, 0, 0, 1.0f, 84.0f * 0.82f},
                                           NoiseCase{"quiet armour", false, Rarity::common, 30, 0, 1.0f, 84.0f * 0.7f},
                                           NoiseCase{"armour floor", false, Rarity::common, 80, 0, 1.0f, 84.0f * 0.35f},
                                           NoiseCase{"loud armour", false, Rarity::common, -20, 0, 1.0f, 84.0f},
                                           NoiseCase{"silent step 5", false, Rarity::common, 0, 5, 1.0f, 84.0f * 0.7f},
                                           NoiseCase{"skill floor", false, Rarity::common, 0, 12, 1.0f, 84.0f * 0.35f},
                                           NoiseCase{"all together", true, Rarity::common, 30, 5, 0.5f,
                                                     69.0f * 0.94f * 0.7f * 0.7f}));

// ---- Timers and awareness ----

TEST(PlayerMovement, CombatTimersRunDownAndStopAtZero) {
    // One step of 0.1 s meets timers of two kinds: those at 0.05 would go below zero and must stop
    // at exactly 0, and those at 0.5 must come down to 0.4. No set is worn, so nothing starts the
    // effect timers again.
    MovementFixture f;
    f.core.fireCooldown = 0.05f;
    f.combat.exoticCooldown = 0.5f;
    f.combat.flamerRechargeDelay = 0.05f;
    f.combat.grenadeCooldown = 0.5f;
    f.core.attackAnim = 0.05f;
    f.combat.killStreakTimer = 0.5f;
    f.mission.slowTimer = 0.05f;
    f.mission.sentinelLockTimer = 0.5f;
    f.mission.sentinelCooldown = 0.05f;
    f.mission.sentinelLinkTimer = 0.05f;
    f.mission.trailFxTimer = 0.05f;
    f.mission.apexFxTimer = 0.5f;
    f.mission.evaFxTimer = 0.05f;
    f.core.targetPainted = 0.5f;
    f.step(0.1f);
    for (float v : {f.core.fireCooldown, f.combat.flamerRechargeDelay, f.core.attackAnim, f.mission.slowTimer,
                    f.mission.sentinelCooldown, f.mission.sentinelLinkTimer, f.mission.trailFxTimer,
                    f.mission.evaFxTimer}) {
        EXPECT_EQ(v, 0.0f);
    }
    for (float v : {f.combat.exoticCooldown, f.combat.grenadeCooldown, f.combat.killStreakTimer,
                    f.mission.sentinelLockTimer, f.mission.apexFxTimer, f.core.targetPainted}) {
        EXPECT_NEAR(v, 0.4f, 1e-6f);
    }
}

TEST(PlayerMovement, TargetPaintingFadesToZero) {
    MovementFixture f;
    f.core.targetPainted = 4.8f;
    // 300 frames are 5 seconds, just longer than the 4.8 set above.
    for (int i = 0; i < 300; ++i) f.step(FRAME_60HZ);
    EXPECT_EQ(f.core.targetPainted, 0.0f);
}

// Only state 3 on a living enemy ends the calm. State 2 does not, and a dead enemy left in state 3
// is ignored. An engaged enemy sets the timer back to 0 instead of pausing it.
TEST(PlayerMovement, CalmGrowsUntilAnAliveEnemyIsEngaged) {
    MovementFixture f;
    Enemy watching;
    watching.alive = true;
    watching.awareState = 2;
    Enemy deadEngaged;
    deadEngaged.alive = false;
    deadEngaged.awareState = 3;
    f.core.enemies = {watching, deadEngaged};
    f.step(0.25f);
    f.step(0.25f);
    EXPECT_FLOAT_EQ(f.combat.calmTimer, 0.5f);
    f.core.enemies[0].awareState = 3;
    f.step(0.25f);
    EXPECT_FLOAT_EQ(f.combat.calmTimer, 0.0f);
}

TEST(PlayerMovement, BossMusicFollowsTheWardenUntilItFalls) {
    MovementFixture f;
    f.step();
    f.core.wardenActive = true;
    f.step();
    // The active flag is still set here, so the defeat has to win over it for the music to stop.
    f.core.bossDefeated = true;
    f.step();
    EXPECT_EQ(f.bossMusic, (std::vector<bool>{false, true, false}));
}

// ---- Gear sets ----

TEST(PlayerMovement, GearSetNeedsAllThreePiecesWornWithTheirKeys) {
    Profile p;
    for (int g = 0; g < 3; ++g) p.gear[static_cast<std::size_t>(g)] = LoadoutGear{Rarity::common, true, setSeed(GearSet::Trail, g)};
    EXPECT_TRUE(gearSetWorn(p, GearSet::Trail));
    EXPECT_FALSE(gearSetWorn(p, GearSet::Apex));
    p.gear[GEAR_HELMET].equipped = false;
    EXPECT_FALSE(gearSetWorn(p, GearSet::Trail));
    p.gear[GEAR_HELMET].equipped = true;
    // All three slots are filled with trail pieces, yet the set does not count: each key must be
    // in its own slot.
    p.gear[GEAR_RIG].seed = setSeed(GearSet::Trail, 1);  // the helmet's key on the rig
    EXPECT_FALSE(gearSetWorn(p, GearSet::Trail));
}

TEST(PlayerMovement, ApexOverdriveStartsAtThirtyFivePercentAndRearmsAboveFortyFive) {
    MovementFixture f;
    f.wear(GearSet::Apex);
    // Clears the text before the step, so an empty result means that this very step announced
    // nothing. The calls below build on each other, because the armed state carries over from one
    // to the next; their order matters.
    const auto bannerAfterHp = [&](int hp) {
        f.core.playerHp = hp;
        f.core.statusText.clear();
        f.step();
        return f.core.statusText;
    };
    EXPECT_EQ(bannerAfterHp(36), "");
    EXPECT_EQ(bannerAfterHp(35), "MK-IV APEX // REACTOR OVERDRIVE");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 1.35f);
    ASSERT_FALSE(f.sounds.empty());
    EXPECT_EQ(f.sounds.back().sfx, Sfx::electricArc);
    EXPECT_FLOAT_EQ(f.sounds.back().volume, 0.62f);
    EXPECT_FLOAT_EQ(f.sounds.back().pitch, 0.84f);
    EXPECT_GE(f.core.screenShake, 0.32f);
    EXPECT_EQ(bannerAfterHp(45), "");
    EXPECT_EQ(bannerAfterHp(30), "") << "healing to 45 % does not re-arm";
    EXPECT_EQ(bannerAfterHp(46), "");
    EXPECT_EQ(bannerAfterHp(35), "MK-IV APEX // REACTOR OVERDRIVE") << "above 45 % re-arms";
    EXPECT_EQ(bannerAfterHp(0), "") << "down, no overdrive";
}

// Both runs wear the same pieces, so the rig's own bonus cancels out in the ratio and only the
// overdrive is left.
TEST(PlayerMovement, ApexOverdriveAddsATenthToTheSpeed) {
    const auto speedAtHp = [](int hp) {
        MovementFixture f;
        f.wear(GearSet::Apex);
        f.core.playerHp = hp;
        f.core.playerPos = Vec2{100.0f, 500.0f};
        f.hold(KeyAction::moveRight);
        f.run(1.5f);
        return f.core.playerVel.x;
    };
    EXPECT_NEAR(speedAtHp(35) / speedAtHp(36), 1.1f, 0.0005f);
}

TEST(PlayerMovement, ApexOverdriveSparksThreeTimesATenthWithALight) {
    MovementFixture f;
    f.wear(GearSet::Apex);
    f.core.playerHp = 20;
    f.step(0.01f);
    ASSERT_EQ(f.core.fx.size(), 3u);
    for (const Fx& fx : f.core.fx) {
        EXPECT_EQ(fx.kind, 1);
        EXPECT_FLOAT_EQ(fx.life, 0.18f);
        EXPECT_FLOAT_EQ(fx.size, 0.65f);
        EXPECT_NEAR(length(fx.vel), 28.0f, 0.001f);
    }
    ASSERT_EQ(f.core.lights.size(), 1u);
    EXPECT_FLOAT_EQ(f.core.lights[0].radius, 54.0f);
    EXPECT_FLOAT_EQ(f.core.lights[0].pos.y, f.core.playerPos.y - 18.0f);
    // The first burst set a wait of 0.1 s. After this step 0.05 is left, and the following step of
    // 0.06 uses it up and lets three more sparks out.
    f.step(0.05f);
    EXPECT_EQ(f.core.fx.size(), 3u) << "the cool-down of 0.1 s holds";
    f.step(0.06f);
    EXPECT_EQ(f.core.fx.size(), 6u);
}

TEST(PlayerMovement, TrailSetLeavesParticlesBehindARunner) {
    MovementFixture f;
    f.wear(GearSet::Trail);
    f.core.playerPos = Vec2{100.0f, 500.0f};
    f.hold(KeyAction::moveRight);
    f.run(0.5f);
    ASSERT_FALSE(f.core.fx.empty());
    for (const Fx& fx : f.core.fx) {
        EXPECT_EQ(fx.kind, 1);
        EXPECT_FLOAT_EQ(fx.life, 0.24f);
        EXPECT_FLOAT_EQ(fx.size, 0.55f);
        EXPECT_LT(fx.vel.x, 0.0f) << "drifts backwards";
    }
    const Fx& last = f.core.fx.back();
    // The newest particle is checked against the player's final position, so it was set down
    // behind the direction of travel.
    EXPECT_LT(last.pos.x, f.core.playerPos.x);
}

TEST(PlayerMovement, EvaSetRaisesDustOnlyInTheOpenLunarRooms) {
    // Room 1 is open and room 2 closed, the same split as in the speed table. No key is held, so
    // the dust does not depend on walking.
    for (int room : {1, 2}) {
        MovementFixture f;
        f.wear(GearSet::Eva);
        f.mission.missionId = "lunar_outpost";
        f.mission.room = room;
        f.step();
        if (room == 2) {
            EXPECT_TRUE(f.core.fx.empty());
            continue;
        }
        ASSERT_EQ(f.core.fx.size(), 1u);
        EXPECT_FLOAT_EQ(f.core.fx[0].pos.y, f.core.playerPos.y - 29.0f);
        EXPECT_FLOAT_EQ(f.core.fx[0].vel.y, -12.0f);
        EXPECT_FLOAT_EQ(f.core.fx[0].size, 0.42f);
        EXPECT_FLOAT_EQ(f.mission.evaFxTimer, 0.34f);
    }
}

// ---- Aim ----

TEST(ResolvedAim, UsesTheAimThenTheFacingThenRight) {
    // Facing counts in eighths of a turn from up at 0, with right at 2. Numbers out of range are
    // clamped, not wrapped: 9 becomes 7, up and left, where wrapping would give 1, and -4 becomes
    // 0, where wrapping would give 4. An aim as short as 0.0005 is treated as none.
    struct Case {
        Vec2 aim;
        int facing;
        Vec2 expected;
    };
    const float h = 1.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {{3.0f, 4.0f}, 0, {0.6f, 0.8f}},
        {{0.0f, 0.0f}, 2, {1.0f, 0.0f}},
        {{0.0f, 0.0f}, 0, {0.0f, -1.0f}},
        {{0.0005f, 0.0f}, 3, {h, h}},
        {{0.0f, 0.0f}, 9, {-h, -h}},
        {{0.0f, 0.0f}, -4, {0.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        GameplayCoreState core;
        core.aimDir = c.aim;
        core.playerFacing = c.facing;
        const Vec2 d = resolvedAimDirection(core);
        EXPECT_NEAR(d.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(d.y, c.expected.y, 1e-5f);
    }
}

}  // namespace
}  // namespace vn
