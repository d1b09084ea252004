// The operative's safe-room frame: smoothed walk, sliding, footsteps and aim; and the builder's
// snapping and placement bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "frame_60hz.h"
#include "game/rules/safe_room/safe_room_builder.h"
#include "game/rules/safe_room/safe_room_walk.h"

namespace vn {
namespace {

// Holds the state that lasts from one step to the next. step() builds a new layout and
// SafeRoomWalk on each call, so a change to the profile, extraRooms or panelOpen between calls
// counts from the next step. Nothing here empties sounds, so cues pile up over a whole test. The
// default pointer lies to the right of the start at the same height, so the aim points right
// unless a test passes its own.
struct WalkFixture {
    GameplayCoreState core;
    MissionRuntimeState mission;
    Vec2 camera{5.0f, 5.0f};
    std::vector<OnlineModulePlacement> placements;
    int extraRooms = 0;
    std::vector<SoundCue> sounds;
    bool panelOpen = false;

    WalkFixture() { core.playerPos = {320.0f, 176.0f}; }
    SafeRoomLayout layout() const { return SafeRoomLayout{placements, core.profile, extraRooms}; }
    void step(float dt, SafeRoomMoveKeys keys, Vec2 mouse = {600.0f, 176.0f}) {
        const SafeRoomLayout l = layout();
        SafeRoomWalk walk{core, mission, camera, l, sounds, panelOpen};
        updateSafeRoom(walk, dt, keys, mouse);
    }
    float speed() const { return length(core.playerVel); }
};

// The four flags stand for up, down, left and right, in that order, and y grows downwards; the
// brace lists in the tests below rely on this.
constexpr SafeRoomMoveKeys RIGHT{false, false, false, true};
constexpr SafeRoomMoveKeys NONE{};

TEST(SafeRoomWalk, ReachesAndHoldsWalkingSpeedWithoutPassingIt) {
    WalkFixture f;
    // Starting far to the left leaves room for 2.1 s of walking, roughly 188 units, which ends
    // near x = 328.
    f.core.playerPos = {140.0f, 176.0f};
    for (int i = 0; i < 12; ++i) f.step(1.0f / 120.0f, RIGHT);  // 0.1 s
    // The speed closes in on 92 exponentially at a rate of 17 per second: after 0.1 s the gap has
    // shrunk by exp(-1.7), which gives about 75.2.
    EXPECT_NEAR(f.speed(), 92.0f * (1.0f - std::exp(-1.7f)), 0.01f);  // about 82 %
    float top = 0.0f;
    for (int i = 0; i < 240; ++i) {
        f.step(1.0f / 120.0f, RIGHT);
        top = std::max(top, f.speed());
        ASSERT_LE(f.speed(), 92.0f + 1e-3f);
    }
    EXPECT_GT(f.speed(), 91.99f);
    EXPECT_GT(top, 91.99f);
}

TEST(SafeRoomWalk, ADiagonalIsAsFastAsAStraightWalk) {
    WalkFixture f;
    // Six frames of 1/60 s make the same 0.1 s as the twelve shorter steps above and must give the
    // same speed, so the smoothing may not depend on the frame length. The total is shared between
    // the axes, about 53.2 each; 75.2 on both would add up to about 106.
    for (int i = 0; i < 6; ++i) f.step(test::FRAME_60HZ, {false, true, false, true});
    EXPECT_NEAR(f.speed(), 92.0f * (1.0f - std::exp(-1.7f)), 0.01f);
    EXPECT_NEAR(f.core.playerVel.x, f.core.playerVel.y, 1e-4f);
}

TEST(SafeRoomWalk, OppositeKeysCancel) {
    WalkFixture f;
    for (int i = 0; i < 30; ++i) f.step(test::FRAME_60HZ, {true, true, true, true});
    EXPECT_FLOAT_EQ(f.speed(), 0.0f);
    EXPECT_FLOAT_EQ(f.core.playerPos.x, 320.0f);
}

TEST(SafeRoomWalk, ReleasedKeysDecayThenStopExactly) {
    WalkFixture f;
    f.core.playerVel = {92.0f, 0.0f};
    float last = f.speed();
    int frames = 0;
    // Exponential decay alone never reaches zero, so the loop ends only because slow speeds are
    // snapped to it. The limit of 600 frames, ten seconds, keeps a missing snap from hanging the
    // test.
    while (f.speed() > 0.0f && frames < 600) {
        f.step(test::FRAME_60HZ, NONE);
        if (f.speed() > 0.0f) {
            EXPECT_LT(f.speed(), last);
            EXPECT_GE(f.speed(), 0.8f);  // anything slower is snapped to a standstill
        }
        last = f.speed();
        ++frames;
    }
    EXPECT_LT(frames, 600);
    EXPECT_EQ(f.core.playerVel.x, 0.0f);
    EXPECT_EQ(f.core.playerVel.y, 0.0f);
}

TEST(SafeRoomWalk, AnOpenPanelStopsTheOperativeAtOnceAndKeepsItsFacing) {
    WalkFixture f;
    f.core.playerVel = {60.0f, 30.0f};
    f.core.playerFacing = 6;
    f.core.fireCooldown = 0.4f;
    f.core.attackAnim = 0.5f;
    f.panelOpen = true;
    // The right key is held and the pointer is straight above, which would normally mean facing 0,
    // so an unchanged position and a facing of 6 show that both inputs are ignored. One frame of
    // ordinary countdown would take only about 0.017 off the cooldown of 0.4, so the zeros below
    // mean the timers are cleared outright.
    f.step(test::FRAME_60HZ, RIGHT, {320.0f, 0.0f});
    EXPECT_EQ(f.core.playerVel.x, 0.0f);
    EXPECT_EQ(f.core.playerVel.y, 0.0f);
    EXPECT_FLOAT_EQ(f.core.playerPos.x, 320.0f);
    EXPECT_EQ(f.core.playerFacing, 6);
    EXPECT_FLOAT_EQ(f.core.fireCooldown, 0.0f);
    EXPECT_FLOAT_EQ(f.core.attackAnim, 0.0f);
    EXPECT_FLOAT_EQ(f.camera.x, 0.0f);
    EXPECT_FLOAT_EQ(f.camera.y, 0.0f);
}

TEST(SafeRoomWalk, WalkingIntoAWallSlidesAlongIt) {
    WalkFixture f;
    f.core.playerPos = {400.0f, 310.0f};
    // The floor ends at y = 316, six units below the start, so most of this second is spent
    // against the wall. Only the blocked axis loses its velocity; x keeps its diagonal share of 92
    // / sqrt(2), about 65, which is why the bound below is 60 and not something near 92.
    for (int i = 0; i < 60; ++i) f.step(test::FRAME_60HZ, {false, true, false, true});
    EXPECT_EQ(f.core.playerVel.y, 0.0f);
    EXPECT_LE(f.core.playerPos.y, 316.0f);
    EXPECT_GT(f.core.playerPos.x, 440.0f);
    EXPECT_GT(f.core.playerVel.x, 60.0f);
}

TEST(SafeRoomWalk, TheSecondAxisIsTestedWhereTheBodyEndsUp) {
    // Up and left past the console bank's corner (115..205 x 53..119): each axis alone is free,
    // both together land inside the box.
    WalkFixture f;
    f.core.playerPos = {205.5f, 119.5f};
    // 65.05 is 92 / sqrt(2), the steady diagonal speed, so smoothing leaves it as it is and the
    // frame moves about 1.08 on each axis. x goes first to 204.42, which is free because y = 119.5
    // is still below the box. y = 118.42 must then be tested at that new x, where it is blocked;
    // tested at the old x it would pass and leave the body inside.
    f.core.playerVel = {-65.05f, -65.05f};
    f.step(test::FRAME_60HZ, {true, false, true, false});
    EXPECT_TRUE(safeRoomCanStand(f.layout(), f.core.playerPos))
        << f.core.playerPos.x << "," << f.core.playerPos.y;
    EXPECT_LT(f.core.playerPos.x, 205.0f);
    EXPECT_EQ(f.core.playerVel.y, 0.0f);
}

TEST(SafeRoomWalk, NoWalkEverEndsOnBlockedFloor) {
    // The fixed seed repeats the same walks on every run with a given standard library, so a
    // failure can be reproduced from the walk number in its message.
    std::mt19937 rng(20240611u);
    // The longest step, 1/15 s, covers about 6.1 units at full speed, so collisions are also tried
    // with coarse moves.
    std::uniform_real_distribution<float> xs(46.0f, 849.6f), ys(48.0f, 316.0f), dts(1.0f / 240.0f, 1.0f / 15.0f);
    std::uniform_int_distribution<int> keyBits(0, 15), holdFrames(5, 60);
    for (int walk = 0; walk < 150; ++walk) {
        WalkFixture f;
        // The three remainders vary the room with the walk number, and the pattern repeats every
        // twelve walks.
        f.extraRooms = walk % 2;
        f.core.profile.fabricatorLevel = walk % 3 == 0 ? 1 : 0;
        f.core.profile.safeRoomLevel = walk % 4 == 0 ? 3 : 1;
        // Draws again until the start is free, since the check after each step only means
        // something if the walk began on open floor.
        do {
            f.core.playerPos = {xs(rng), ys(rng)};
        } while (!safeRoomCanStand(f.layout(), f.core.playerPos));
        for (int burst = 0; burst < 8; ++burst) {
            // Each bit is one key, so all sixteen combinations can come up, including opposite
            // keys held together.
            const int bits = keyBits(rng);
            const SafeRoomMoveKeys keys{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
            const int frames = holdFrames(rng);
            for (int i = 0; i < frames; ++i) {
                f.step(dts(rng), keys);
                ASSERT_TRUE(safeRoomCanStand(f.layout(), f.core.playerPos))
                    << "walk " << walk << " at " << f.core.playerPos.x << "," << f.core.playerPos.y;
            }
        }
    }
}

TEST(SafeRoomWalk, FullSpeedStepsEvery038SecondsThroughTheFourMetalSounds) {
    WalkFixture f;
    f.core.playerPos = {130.0f, 176.0f};
    // Starting at full speed keeps the acceleration phase out of the step intervals.
    f.core.playerVel = {92.0f, 0.0f};
    const float dt = 0.01f;
    std::vector<float> times;
    for (int i = 1; i <= 200; ++i) {
        const std::size_t before = f.sounds.size();
        f.step(dt, RIGHT);
        if (f.sounds.size() > before) times.push_back(static_cast<float>(i) * dt);
    }
    ASSERT_EQ(times.size(), 6u);  // at 0.01 s, then every 0.38 s within 2 s
    EXPECT_NEAR(times[0], 0.01f, 1e-4f);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 0.38f - 1e-4f);
        // A sound can only fall on a step boundary, so an interval may run over 0.38 s by up to
        // one dt. Even at 0.39 s each, the sixth sound comes at 1.96 s, still inside the two
        // seconds.
        EXPECT_LE(times[i] - times[i - 1], 0.38f + dt + 1e-4f);
    }
    const Sfx order[4] = {Sfx::footstepMetal1, Sfx::footstepMetal2, Sfx::footstepMetal3, Sfx::footstepMetal4};
    for (std::size_t i = 0; i < f.sounds.size(); ++i) {
        EXPECT_EQ(f.sounds[i].id, order[i % 4]);
        EXPECT_FLOAT_EQ(f.sounds[i].volume, 0.18f);
        EXPECT_FLOAT_EQ(f.sounds[i].pitch, 1.0f);
    }
    // The index counts on past four; the sound is picked by its remainder, so the fifth step plays
    // the first sound again.
    EXPECT_EQ(f.core.footstepIndex, 6u);
}

TEST(SafeRoomWalk, SlowMovementAnimatesSilently) {
    WalkFixture f;
    f.core.playerVel = {20.0f, 0.0f};  // under a quarter of full speed
    // The timer is already overdue, so the low speed alone must be what keeps the step silent.
    f.core.footstepTimer = -1.0f;
    f.step(0.01f, NONE);
    EXPECT_TRUE(f.sounds.empty());
    EXPECT_GT(f.core.walkPhase, 0.0f);
    EXPECT_LT(f.core.footstepTimer, -1.0f);  // it keeps running down
}

TEST(SafeRoomWalk, StandingStillRunsTheStepTimerDown) {
    WalkFixture f;
    f.core.footstepTimer = 0.3f;
    f.step(0.1f, NONE);
    EXPECT_TRUE(f.sounds.empty());
    EXPECT_FLOAT_EQ(f.core.walkPhase, 0.0f);
    EXPECT_NEAR(f.core.footstepTimer, 0.2f, 1e-6f);
}

TEST(SafeRoomWalk, AimFollowsThePointerAndFallsBackToTheRight) {
    WalkFixture f;
    f.step(0.01f, NONE, {320.0f, 126.0f});
    EXPECT_NEAR(f.core.aimDir.x, 0.0f, 1e-5f);
    EXPECT_NEAR(f.core.aimDir.y, -1.0f, 1e-5f);
    EXPECT_EQ(f.core.playerFacing, 0);
    // With the pointer exactly on the operative there is no direction to normalise, so the aim
    // becomes (1, 0) instead of a division by zero. The operative has not moved, so its position
    // can serve as the pointer.
    f.step(0.01f, NONE, f.core.playerPos);
    EXPECT_FLOAT_EQ(f.core.aimDir.x, 1.0f);
    EXPECT_FLOAT_EQ(f.core.aimDir.y, 0.0f);
    EXPECT_EQ(f.core.playerFacing, 2);
}

TEST(SafeRoomWalk, TheDeploymentPromptIsForgottenAwayFromTheConsole) {
    WalkFixture f;
    f.mission.interactPrompted = true;
    // 40 units from the console point the prompt is kept, at 47 it is dropped, so the limit lies
    // between the two.
    f.core.playerPos = {544.0f + 40.0f, 224.0f};
    f.step(0.01f, NONE);
    EXPECT_TRUE(f.mission.interactPrompted);
    f.core.playerPos = {544.0f, 224.0f - 47.0f};
    f.step(0.01f, NONE);
    EXPECT_FALSE(f.mission.interactPrompted);
}

TEST(SafeRoomWalk, MovementFollowsTheBoundKeys) {
    AppSettings settings = defaultSettings();
    bool keys[512] = {};
    keys[scancode::d] = true;
    SafeRoomMoveKeys k = safeRoomMoveKeys(settings, keys);
    EXPECT_TRUE(k.right);
    EXPECT_FALSE(k.left || k.up || k.down);
    // The D key stays held, so the next check shows that rebinding takes the action away from the
    // old key as well as giving it to the new one.
    setBinding(settings, KeyAction::moveRight, 79, false);
    EXPECT_FALSE(safeRoomMoveKeys(settings, keys).right);
    keys[79] = true;
    EXPECT_TRUE(safeRoomMoveKeys(settings, keys).right);
    // Without a key array nothing counts as held.
    EXPECT_FALSE(safeRoomMoveKeys(settings, nullptr).right);
}

// placements stays empty here, so the bounds are tried with no other module in the room.
struct BuilderFixture {
    std::vector<OnlineModulePlacement> placements;
    Profile profile;
    bool valid(int extraRooms, int module, float x, float y) const {
        return safeRoomModulePlacementValid(SafeRoomLayout{placements, profile, extraRooms}, module, x, y);
    }
};

TEST(SafeRoomBuilder, ModulePlacementBounds) {
    const BuilderFixture b;
    struct Case {
        int extraRooms, module;
        float x, y;
        bool valid;
    };
    // Pairs 0.01 apart pin each edge. The limits depend on the module: the left edge is 2.27 for
    // module 0 but 2.67 for module 1. Each extra room moves the right edge by 8, from 17.58 to
    // 25.58 and 33.58. Out-of-range modules behave like the nearest real one: 12 like 7, and -1
    // like 0.
    const Case cases[] = {
        {0, 0, 2.27f, 5.0f, true},    {0, 0, 2.26f, 5.0f, false},  {0, 1, 2.67f, 5.0f, true},
        {0, 1, 2.66f, 5.0f, false},   {0, 7, 17.58f, 5.0f, true},  {0, 7, 17.59f, 5.0f, false},
        {1, 7, 25.58f, 5.0f, true},   {1, 7, 25.59f, 5.0f, false}, {2, 7, 33.58f, 5.0f, true},
        {0, 0, 5.0f, 1.99f, true},    {0, 0, 5.0f, 1.98f, false},  {0, 0, 5.0f, 8.76f, true},
        {0, 0, 5.0f, 8.77f, false},   {0, 2, 5.0f, 8.12f, true},   {0, 2, 5.0f, 8.13f, false},
        {0, 12, 17.58f, 5.0f, true},  {0, 12, 17.59f, 5.0f, false}, {0, -1, 2.27f, 5.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(b.valid(c.extraRooms, c.module, c.x, c.y), c.valid)
            << "module " << c.module << " at " << c.x << "," << c.y << " extra " << c.extraRooms;
    }
}

TEST(SafeRoomBuilder, SnapStepsAndTheGhost) {
    EXPECT_FLOAT_EQ(builderSnapStep(0), 1.0f);
    EXPECT_FLOAT_EQ(builderSnapStep(1), 0.5f);
    EXPECT_FLOAT_EQ(builderSnapStep(2), 0.25f);
    struct Case {
        int snap;
        Vec2 ground, ghost;
        int cellX, cellY;
    };
    // Each axis is rounded to the nearest step: 3.13 / 0.25 = 12.52 becomes 13 steps, or 3.25.
    // Halves go away from zero, so 2.5 gives 3 and -0.5 gives -1. The hover cell is the floor of
    // the snapped ghost, not of the pointer: in the third row the ground x of 2.5 lies in cell 2,
    // yet the cell is 3.
    const Case cases[] = {
        {2, {3.13f, 4.0f}, {3.25f, 4.0f}, 3, 4},
        {1, {3.13f, 4.26f}, {3.0f, 4.5f}, 3, 4},
        {0, {2.5f, 3.49f}, {3.0f, 3.0f}, 3, 3},
        {0, {-0.5f, 0.2f}, {-1.0f, 0.0f}, -1, 0},
    };
    const std::vector<OnlineModulePlacement> none;
    const Profile profile;
    for (const Case& c : cases) {
        SafeRoomUiState ui;
        ui.builderSnap = c.snap;
        updateBuilderGhost(ui, SafeRoomLayout{none, profile, 0}, true, c.ground);
        EXPECT_FLOAT_EQ(ui.builderGhost.x, c.ghost.x);
        EXPECT_FLOAT_EQ(ui.builderGhost.y, c.ghost.y);
        EXPECT_EQ(ui.builderHoverCell[0], c.cellX);
        EXPECT_EQ(ui.builderHoverCell[1], c.cellY);
    }
}

TEST(SafeRoomBuilder, GhostJudgesModulesAndDecorationsAndFailsOffTheGround) {
    const std::vector<OnlineModulePlacement> none;
    const Profile profile;
    const SafeRoomLayout layout{none, profile, 0};
    SafeRoomUiState ui;
    ui.builderSnap = 2;
    // The place kind decides which bounds apply, so the same ghost can be refused as a module and
    // accepted as a decoration.
    ui.builderPlaceKind = PLACE_MOVE_MODULE;
    ui.builderSelection = 0;
    updateBuilderGhost(ui, layout, true, {2.2f, 5.0f});  // snaps to 2.25, left of the locker's 2.27
    EXPECT_FALSE(ui.builderPlacementValid);
    ui.builderPlaceKind = 1;  // a decoration fits there
    updateBuilderGhost(ui, layout, true, {2.2f, 5.0f});
    EXPECT_TRUE(ui.builderPlacementValid);
    updateBuilderGhost(ui, layout, true, {18.5f, 5.0f});  // past 18.4
    EXPECT_FALSE(ui.builderPlacementValid);
    updateBuilderGhost(ui, layout, true, {1.4f, 9.3f});  // snaps to 1.5, 9.25
    EXPECT_TRUE(ui.builderPlacementValid);
    // The last result was valid, so this shows that a pointer off the ground resets the verdict
    // while the ghost stays where it was.
    updateBuilderGhost(ui, layout, false, {9.0f, 5.0f});
    EXPECT_FALSE(ui.builderPlacementValid);
    EXPECT_FLOAT_EQ(ui.builderGhost.x, 1.5f);  // unchanged by a miss
}

}  // namespace
}  // namespace vn
