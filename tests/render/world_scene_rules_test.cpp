// The pure rules behind the facility objects, warehouse lamps, atmosphere, world effects,
// pickups and the level-up column: wall runs and cut-away limits, lamp flicker bounds, the table
// look-ups with their fallbacks, and the effect envelopes at their worked points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/world_scene_rules.h"

namespace vn {
namespace {

// ---- Wall runs and cut-away ----------------------------------------------------------------

struct WallRunCase {
    const char* name;
    std::vector<std::uint8_t> codes;  // 3 x 3 grid unless `width`/`height` say otherwise
    // The cell under test. The codes lie row by row, so cell (col, row) is entry row * width +
    // col: in a 3 x 3 grid cell (1, 1) is entry 4, its left and right neighbours are entries 3 and
    // 5, and those above and below are entries 1 and 7.
    int col, row;
    bool runX, runZ;
    int width = 3;
    int height = 3;
};

// Each axis is judged by its two neighbours, and one wall-like neighbour is enough. When both axes
// have one, they cancel and both flags come out false. In the first case 16 and 17 stand beside
// the cell with zeros above and below, so runX alone is set. At column 0 the outside already
// supplies the x axis, so a wall above or below clears both flags instead of setting runZ.
TEST(WallRun, FollowsTheWallLikeNeighboursAndTreatsTheOutsideAsWall) {
    // The last case gives five codes for nine cells, so entries 5 and 7, the right and lower
    // neighbours, lie inside the grid but past the end of the vector. The rule has to check the
    // list's length as well as the grid's size.
    const std::vector<WallRunCase> cases = {
        {"left and right walls", {0, 0, 0, 16, 50, 17, 0, 0, 0}, 1, 1, true, false},
        {"pane and doorway above and below", {0, 73, 0, 0, 50, 0, 0, 50, 0}, 1, 1, false, true},
        {"only one side is enough", {0, 0, 0, 0, 50, 57, 0, 0, 0}, 1, 1, true, false},
        {"both directions: neither", {0, 49, 0, 53, 50, 0, 0, 0, 0}, 1, 1, false, false},
        {"free standing: neither", {0, 0, 0, 0, 50, 0, 0, 0, 0}, 1, 1, false, false},
        {"non-wall neighbours do not count", {0, 20, 0, 61, 50, 72, 0, 26, 0}, 1, 1, false, false},
        {"column 0 sees the outside as wall", {0, 0, 0, 50, 0, 0, 0, 0, 0}, 0, 1, true, false},
        {"column 0 between walls above and below is never runZ", {16, 0, 0, 50, 0, 0, 16, 0, 0}, 0, 1, false, false},
        {"corner cell: outside on two sides", {50, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, false, false},
        {"one-row grid: the outside above and below makes it run along z", {0, 0, 50, 0, 0}, 2, 0, false, true, 5, 1},
        {"cells past the code list count as empty", {0, 0, 0, 0, 50}, 1, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WallRun run = wallRunAt(c.codes, c.width, c.height, c.col, c.row);
        EXPECT_EQ(run.runX, c.runX);
        EXPECT_EQ(run.runZ, c.runZ);
    }
}

// The wall-like set is the block set plus 50 and 73, so those two codes continue a run of walls
// without being wall blocks themselves. Running through 0 to 255 also catches a code that slips
// into either set by mistake.
TEST(WallRun, WallLikeAndWallBlockCodeSets) {
    for (int code = 0; code < 256; ++code) {
        const bool block = code == 16 || code == 17 || code == 49 || code == 53 || code == 54 || code == 57;
        const bool like = block || code == 50 || code == 73;
        EXPECT_EQ(isWallBlockCode(code), block) << code;
        EXPECT_EQ(isWallLikeCode(code), like) << code;
    }
}

// The wall's z minus the player's z must lie strictly between 0.52 and 5.8, and its sideways
// distance must stay inside a limit that grows with that depth. A wall at a smaller z than the
// player, such as 3.5 against 6.0, is behind and stays whole.
TEST(WallCutAway, OnlyWallsBetweenCameraAndPlayerWithExclusiveLimits) {
    struct Case {
        const char* name;
        float cx, cz, px, pz;
        bool cut;
    };
    // The limit cases put the player at z 0, so the difference is exactly the literal and no
    // rounding blurs the comparison. At depth 2.5 the sideways limit is 2.0: 7.4 - 5.5 = 1.9 is
    // cut, 7.6 - 5.5 = 2.1 is not, and 3.4 - 5.5 = -2.1 shows that the left side is held to the
    // same limit.
    const std::vector<Case> cases = {
        {"straight in front", 5.5f, 8.5f, 5.5f, 6.0f, true},
        {"exactly 0.52 in front", 5.0f, 0.52f, 5.0f, 0.0f, false},
        {"just past 0.52", 5.0f, 0.53f, 5.0f, 0.0f, true},
        {"exactly 5.8 in front", 5.0f, 5.8f, 5.0f, 0.0f, false},
        {"just short of 5.8", 5.0f, 5.79f, 5.0f, 0.0f, true},
        {"behind the player", 5.5f, 3.5f, 5.5f, 6.0f, false},
        {"inside the widening limit", 7.4f, 2.5f, 5.5f, 0.0f, true},   // limit 2.0 at dz 2.5
        {"outside the widening limit", 7.6f, 2.5f, 5.5f, 0.0f, false},
        {"to the left, outside", 3.4f, 2.5f, 5.5f, 0.0f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wallCutAway(c.cx, c.cz, c.px, c.pz), c.cut) << c.name;
    }
}

// ---- Ceiling lamps and the exit pad ----------------------------------------------------------

TEST(CeilingLamp, SteadyAtTimeZeroAndStuttersOnlyDimmed) {
    // At time 0 lamp (0, 0) sits at 0.88, halfway between the steady bounds 0.76 and 1.0 that the
    // sweep below checks.
    const CeilingLampLook zero = ceilingLampLook(0, 0, 0.0f);
    EXPECT_NEAR(zero.brightness, 0.88f, 1e-6f);
    EXPECT_FALSE(zero.stutter);
    EXPECT_FALSE(zero.sparks);
    // The phase depends on the cell, which keeps neighbouring lamps out of step: lamp (2, 1) gets
    // 3.462 + 0.913 = 4.375.
    EXPECT_NEAR(ceilingLampLook(2, 1, 0.0f).phase, 1.731f * 2 + 0.913f, 1e-5f);

    bool sawStutter = false, sawSparks = false;
    // The sweep samples 72 lamps at 400 times each, up to about 5.19, because the stutter comes
    // and goes and a single lamp or moment could miss it.
    for (int col = 0; col < 12; ++col) {
        for (int row = 0; row < 6; ++row) {
            for (int step = 0; step < 400; ++step) {
                const CeilingLampLook l = ceilingLampLook(col, row, 0.013f * static_cast<float>(step));
                // Sparks belong to a stutter: a lamp may stutter without them, but may not spark
                // while it burns steadily.
                if (l.sparks) {
                    EXPECT_TRUE(l.stutter);
                }
                if (l.stutter) {
                    sawStutter = true;
                    // A stutter scales the steady brightness by 0.22 rather than replacing it, so
                    // its range is 0.1672 to 0.22. The 1e-5 margins absorb float rounding at the
                    // two ends.
                    EXPECT_GE(l.brightness, 0.22f * 0.76f - 1e-5f);
                    EXPECT_LE(l.brightness, 0.22f * 1.0f + 1e-5f);
                } else {
                    EXPECT_GE(l.brightness, 0.76f - 1e-5f);
                    EXPECT_LE(l.brightness, 1.0f + 1e-5f);
                }
                sawSparks = sawSparks || l.sparks;
            }
        }
    }
    // These two flags keep the loop honest: without them the range checks would also pass if no
    // lamp ever stuttered or sparked.
    EXPECT_TRUE(sawStutter);
    EXPECT_TRUE(sawSparks);
}

// The parity of the ring's index picks both the direction and the speed, so the two spins differ
// in size as well as in sign. Rings 2 and 3 repeat the values of rings 0 and 1.
TEST(ExitPad, OddRingsTurnOneWayEvenRingsTheOther) {
    EXPECT_FLOAT_EQ(exitPadRingSpin(0), -0.38f);
    EXPECT_FLOAT_EQ(exitPadRingSpin(1), 0.45f);
    EXPECT_FLOAT_EQ(exitPadRingSpin(2), -0.38f);
    EXPECT_FLOAT_EQ(exitPadRingSpin(3), 0.45f);
}

// ---- Warehouse lamps -------------------------------------------------------------------------

TEST(WarehouseLamps, FixedPlacesOfTheTable) {
    const auto& lamps = warehouseLamps();
    // ASSERT ends the test on a wrong size, so the look-ups below cannot read past the table, the
    // highest being index 12.
    ASSERT_EQ(lamps.size(), 13u);
    struct Spot {
        int i;
        float x, z;
    };
    // The chosen indices pin the order of the table as well as its places: lamp 4 is still at z 8
    // while lamp 5 is already at z 16. The other lamp rules take the same index, so reordering the
    // table would move the stuttering lamps.
    for (const Spot s : {Spot{0, 8, 8}, Spot{4, 40, 8}, Spot{5, 12, 16}, Spot{7, 36, 16}, Spot{12, 40, 24}}) {
        EXPECT_FLOAT_EQ(lamps[static_cast<std::size_t>(s.i)].x, s.x) << s.i;
        EXPECT_FLOAT_EQ(lamps[static_cast<std::size_t>(s.i)].z, s.z) << s.i;
    }
}

TEST(WarehouseLamps, OnlyTheThreeStutteringLampsGoOutAndOthersStayInRange) {
    // Remembers for each lamp whether it was ever seen out, so that the check after the sweep can
    // demand exactly the right three.
    std::vector<bool> wentOut(13, false);
    // The sweep runs to about 14.2 in small steps. It has to be long enough for each stuttering
    // lamp to go out at least once, or the final check fails for that lamp.
    for (int step = 0; step < 2000; ++step) {
        const float t = 0.0071f * static_cast<float>(step);
        for (int i = 0; i < 13; ++i) {
            const WarehouseLampLook l = warehouseLampLook(i, t);
            if (l.out) {
                wentOut[static_cast<std::size_t>(i)] = true;
                EXPECT_TRUE(isStutteringWarehouseLamp(i)) << i;
            } else {
                // A lit lamp shows no sparks, and its brightness stays within 0.58 plus or minus
                // 0.18, which is 0.40 to 0.76. A lamp that is out is not held to this range.
                EXPECT_FALSE(l.sparks);
                EXPECT_GE(l.brightness, 0.4f - 1e-5f) << i;
                EXPECT_LE(l.brightness, 0.76f + 1e-5f) << i;
            }
        }
    }
    // The comparison works both ways: lamps 2, 7 and 10 must have gone out, and the other ten must
    // have stayed lit at every sampled time.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(wentOut[static_cast<std::size_t>(i)], i == 2 || i == 7 || i == 10) << i;
    // At time 0 lamp 2 has s = sin(4.34) < 0.62: lit, brightness 0.58 + 0.18 sin(4.34).
    const WarehouseLampLook first = warehouseLampLook(2, 0.0f);
    EXPECT_FALSE(first.out);
    // The sine is about -0.93, so the lamp starts near 0.412, just above the 0.4 floor.
    EXPECT_NEAR(first.brightness, 0.58f + 0.18f * std::sin(4.34f), 1e-5f);
}

// The alpha is 0.07 plus 0.08 times a pulse that runs from 0.1 to 1, so the light stays between
// 0.078 and 0.15 and does not vanish at its dimmest.
TEST(WarehouseLamps, WarningLightPulsesBetweenItsBounds) {
    for (int step = 0; step < 500; ++step) {
        const float a = warningLightAlpha(42.0f, 6.0f, 0.01f * static_cast<float>(step));
        EXPECT_GE(a, 0.07f + 0.08f * 0.1f - 1e-6f);
        EXPECT_LE(a, 0.07f + 0.08f + 1e-6f);
    }
}

// ---- Atmosphere ------------------------------------------------------------------------------

TEST(Atmosphere, HazeCodeSets) {
    // Both smaller sets lie inside the haze set, but they are not opposites: 25 is heavy and cyan
    // at once, while 30 is in neither. A code added to the heavy or cyan list therefore belongs in
    // the haze list too.
    const std::vector<int> haze = {20, 22, 23, 24, 25, 27, 28, 30, 52, 56, 58, 67, 71, 74};
    const std::vector<int> heavy = {24, 25, 28, 67};
    const std::vector<int> cyan = {20, 22, 23, 25, 27, 52, 56, 58, 71, 74};
    auto in = [](const std::vector<int>& set, int c) { return std::find(set.begin(), set.end(), c) != set.end(); };
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(isHazeCode(code), in(haze, code)) << code;
        EXPECT_EQ(isHeavyHazeCode(code), in(heavy, code)) << code;
        EXPECT_EQ(isCyanGlowCode(code), in(cyan, code)) << code;
    }
}

// The window reaches seven cells to each side of the player's cell, both ends included, and is
// then cut to the grid. At x 20.4 the cell is 20, which gives columns 13 to 27; at x 47.5 the cell
// is 47, and the right end 54 is cut to 47, the last column of 48.
TEST(Atmosphere, DustWindowIsClippedAtTheMapEdges) {
    struct Case {
        float px, pz;
        CellWindow want;
    };
    const std::vector<Case> cases = {
        {20.4f, 12.9f, {13, 27, 5, 19}},
        {0.3f, 0.3f, {0, 7, 0, 7}},
        {47.5f, 31.5f, {40, 47, 24, 31}},
    };
    for (const auto& c : cases) {
        const CellWindow w = dustWindow(c.px, c.pz, 48, 32);
        EXPECT_EQ(w.col0, c.want.col0);
        EXPECT_EQ(w.col1, c.want.col1);
        EXPECT_EQ(w.row0, c.want.row0);
        EXPECT_EQ(w.row1, c.want.row1);
    }
}

TEST(Atmosphere, DustCellsOneInEightWithinTheRing) {
    // Cell (0, 0) is of the one-in-eight pattern; its centre is (0.5, 0.5).
    struct Case {
        int col, row;
        float px, pz;
        bool takes;
    };
    // A cell needs both the pattern and the distance. The pairs around cell (0, 0) bracket the
    // ring: its inner limit on squared distance lies between 1.37 and 1.44, its outer one between
    // 61.9 and 62.09. Cell (3, 1) is at squared distance 4, well inside the ring, so the pattern
    // alone rejects it: 14 mod 8 is 6.
    const std::vector<Case> cases = {
        {0, 0, 0.5f, 0.5f + 1.2f, true},              // d2 1.44
        {0, 0, 0.5f, 0.5f + 1.17f, false},            // d2 1.37
        {0, 0, 0.5f + 7.87f, 0.5f, true},             // d2 61.9
        {0, 0, 0.5f + 7.88f, 0.5f, false},            // d2 62.09
        {3, 1, 3.5f, 3.5f, false},                     // (5 + 9) mod 8 != 0
        {1, 1, 1.5f, 4.5f, true},                      // (5 + 3) mod 8 == 0, d2 9
    };
    for (const auto& c : cases) {
        // The pattern and the squared distance are worked out again for the failure message. The
        // expected answer comes from the table alone.
        const bool pattern = (5 * c.row + 3 * c.col) % 8 == 0;
        const float dx = static_cast<float>(c.col) + 0.5f - c.px;
        const float dz = static_cast<float>(c.row) + 0.5f - c.pz;
        SCOPED_TRACE(::testing::Message() << c.col << "," << c.row << " d2 " << dx * dx + dz * dz << " pattern "
                                          << pattern);
        EXPECT_EQ(dustCellTakesPart(c.col, c.row, c.px, c.pz), c.takes);
    }
}

// ---- World effects ---------------------------------------------------------------------------

TEST(WorldFxRules, FadeClampsAndUnknownTypesDrawAsParticles) {
    EXPECT_FLOAT_EQ(fxFade(1.7f), 1.0f);
    EXPECT_FLOAT_EQ(fxFade(-0.3f), 0.0f);
    EXPECT_FLOAT_EQ(fxFade(0.4f), 0.4f);
    // The eleven known types, 0 to 10, map to themselves, and from 11 up to the byte's limit of
    // 255 the look falls back to 7.
    for (int type = 0; type <= 10; ++type) EXPECT_EQ(worldFxLook(static_cast<std::uint8_t>(type)), type);
    EXPECT_EQ(worldFxLook(11), 7);
    EXPECT_EQ(worldFxLook(255), 7);
}

// The last digit of the kind gives the team, 1 for blue, and the tens give the state, capped at 2.
// Kind 21 is blue in state 2, and kind 31 is blue with its 3 cut to 2. Kind 0 has no team digit of
// its own and takes the red colour.
TEST(WorldFxRules, FlagTeamAndState) {
    struct Case {
        int kind;
        bool blue;
        int state;
    };
    for (const Case c : {Case{1, true, 0}, Case{11, true, 1}, Case{21, true, 2}, Case{2, false, 0},
                         Case{12, false, 1}, Case{22, false, 2}, Case{0, false, 0}, Case{31, true, 2}}) {
        const FlagLook l = flagLook(c.kind);
        EXPECT_EQ(l.state, c.state) << c.kind;
        const std::array<float, 3> want =
            c.blue ? std::array<float, 3>{0.16f, 0.52f, 0.98f} : std::array<float, 3>{0.92f, 0.16f, 0.12f};
        EXPECT_EQ(l.team, want) << c.kind;
    }
}

// Kinds 0 to 5 have looks of their own. Anything else, negative values included, shares look 0,
// unlike the effect types above, whose fallback is 7.
TEST(WorldFxRules, ParticleKindsOutsideTheSetLookLikeEmbers) {
    for (int k : {6, 9, -1, 100}) EXPECT_EQ(particleLook(k), 0) << k;
    for (int k = 0; k <= 5; ++k) EXPECT_EQ(particleLook(k), k);
}

TEST(WorldFxRules, ZeroDirectionsFallBack) {
    // The fallback replaces the direction but not the length: a zero vector gives (1, 0) with
    // length 0, so a caller can still tell that there was no real direction.
    const Dir2 spark = normalisedOr(0.0f, 0.0f, 0.0001f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(spark.x, 1.0f);
    EXPECT_FLOAT_EQ(spark.z, 0.0f);
    EXPECT_FLOAT_EQ(spark.length, 0.0f);
    struct WallCase {
        float x, z, wantX, wantZ;
    };
    // The shortest accepted normal is 0.001 long, limit included: 0.0009 falls back to (0, -1),
    // while 0.001 is scaled up to (1, 0).
    for (const WallCase c : {WallCase{0.0f, 0.0f, 0.0f, -1.0f}, WallCase{0.0009f, 0.0f, 0.0f, -1.0f},
                             WallCase{0.001f, 0.0f, 1.0f, 0.0f}, WallCase{0.0f, 2.0f, 0.0f, 1.0f},
                             WallCase{-3.0f, 4.0f, -0.6f, 0.8f}}) {
        const Dir2 n = impactWallNormal(c.x, c.z);
        EXPECT_FLOAT_EQ(n.x, c.wantX) << c.x << "," << c.z;
        EXPECT_FLOAT_EQ(n.z, c.wantZ) << c.x << "," << c.z;
    }
    const Dir2 d = normalisedOr(3.0f, -4.0f, 0.0001f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(d.x, 0.6f);
    EXPECT_FLOAT_EQ(d.z, -0.8f);
    EXPECT_FLOAT_EQ(d.length, 5.0f);
}

// The atlas is cut into 32-pixel cells counted row by row, and the kind is clamped to the first or
// last cell. In the 128 x 64 atlas kind 5 is column 1 of row 1, so s runs from 0.25 to 0.5 and t
// from 0.5 to 1. The angle is (37 * cell) mod 71 - 35 and uses the clamped cell: kind 99 turns
// like cell 7, by 46 - 35 = 11 degrees.
TEST(WorldFxRules, BloodDecalCellsClampToTheAtlas) {
    struct Case {
        int kind, w, h;
        int cell;
        float s0, s1, t0, t1, angle;
    };
    const std::vector<Case> cases = {
        // 128 x 64: 4 columns, 2 rows, 8 cells.
        {5, 128, 64, 5, 0.25f, 0.5f, 0.5f, 1.0f, 8.0f},    // (37*5) mod 71 = 43
        {99, 128, 64, 7, 0.75f, 1.0f, 0.5f, 1.0f, 11.0f},  // last cell; 259 mod 71 = 46
        {-3, 128, 64, 0, 0.0f, 0.25f, 0.0f, 0.5f, -35.0f},
        // Below 64 pixels a side counts as one cell.
        {4, 32, 32, 0, 0.0f, 1.0f, 0.0f, 1.0f, -35.0f},
        {1, 48, 48, 0, 0.0f, 32.0f / 48.0f, 0.0f, 32.0f / 48.0f, -35.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const DecalCell d = bloodDecalCell(c.kind, c.w, c.h);
        EXPECT_EQ(d.cell, c.cell);
        EXPECT_FLOAT_EQ(d.s0, c.s0);
        EXPECT_FLOAT_EQ(d.s1, c.s1);
        EXPECT_FLOAT_EQ(d.t0, c.t0);
        EXPECT_FLOAT_EQ(d.t1, c.t1);
        EXPECT_FLOAT_EQ(d.angleDeg, c.angle);
    }
    // A 4096-pixel atlas has far more than 200 cells, so nothing is clamped here. The remainder
    // runs from 0 to 70, which keeps the angle within 35 degrees either way.
    for (int cell = 0; cell < 200; ++cell) {
        const float a = bloodDecalCell(cell, 4096, 4096).angleDeg;
        EXPECT_GE(a, -35.0f);
        EXPECT_LE(a, 35.0f);
    }
}

TEST(WorldFxRules, BloodSprayLiftAndImpactFadeOut) {
    // With the second argument at 0.5 the lift grows by 0.08 for each unit of the first, from 0.32
    // to 0.48, and stops growing at 2.
    EXPECT_NEAR(bloodSprayLift(3.0f, 0.5f), 0.48f, 1e-6f);
    EXPECT_NEAR(bloodSprayLift(2.0f, 0.5f), 0.48f, 1e-6f);
    EXPECT_NEAR(bloodSprayLift(1.0f, 0.5f), 0.40f, 1e-6f);
    EXPECT_NEAR(bloodSprayLift(0.0f, 0.5f), 0.32f, 1e-6f);
    EXPECT_NEAR(bloodSprayLift(1.0f, 0.0f), 0.14f, 1e-6f);
    // The fade-out is the argument divided by 0.18 and capped at 1, so 0.09 gives one half and a
    // mark stays at full strength until its last 0.18.
    EXPECT_NEAR(impactMarkFadeOut(0.09f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(impactMarkFadeOut(0.18f), 1.0f);
    EXPECT_FLOAT_EQ(impactMarkFadeOut(5.0f), 1.0f);
    EXPECT_FLOAT_EQ(impactMarkFadeOut(0.0f), 0.0f);
}

// ---- Pickups ---------------------------------------------------------------------------------

TEST(PickupRules, RarityRowsAndTheirInnerBeam) {
    const RarityBeam& green = rarityBeam(1);
    EXPECT_EQ(green.colour, (std::array<float, 3>{0.18f, 1.0f, 0.38f}));
    EXPECT_FLOAT_EQ(green.top, 2.35f);
    EXPECT_EQ(green.motes, 2);
    const RarityBeam& blue = rarityBeam(2);
    EXPECT_EQ(blue.colour, (std::array<float, 3>{0.18f, 0.58f, 1.0f}));
    EXPECT_FLOAT_EQ(blue.halfWidth, 0.05f);
    EXPECT_EQ(blue.motes, 3);
    const RarityBeam& purple = rarityBeam(3);
    EXPECT_EQ(purple.colour, (std::array<float, 3>{0.92f, 0.24f, 1.0f}));
    EXPECT_FLOAT_EQ(purple.pulseRate, 7.4f);
    EXPECT_FLOAT_EQ(purple.glowHalfSize, 0.27f);
    EXPECT_EQ(purple.motes, 5);
    // This compares addresses, not values: a rarity above 3 must return the very row of rarity 3.
    // The rule therefore has to hand out references into a lasting table rather than copies.
    EXPECT_EQ(&rarityBeam(5), &purple);
    for (int rarity = 1; rarity <= 3; ++rarity) {
        const RarityBeam& b = rarityBeam(rarity);
        // The inner beam is narrower and a little shorter than the outer one by fixed shares.
        // Green's top of 2.35 gives an inner top of 2.162, and blue's half width of 0.05 gives
        // 0.014, so changing an outer size means changing its inner one as well.
        EXPECT_NEAR(b.innerHalfWidth, 0.28f * b.halfWidth, 1e-6f) << rarity;
        EXPECT_NEAR(b.innerTop, 0.92f * b.top, 1e-5f) << rarity;
    }
}

TEST(PickupRules, PlainColoursByIconAndCrateGlow) {
    struct Case {
        int icon;
        std::array<float, 3> colour;
    };
    // Icons outside the named ones still get a colour: -3 and -4 take that of icon 0, and 103
    // takes that of icon 7.
    for (const Case c : {Case{0, {0.72f, 0.8f, 0.76f}}, Case{5, {0.85f, 0.64f, 0.18f}}, Case{6, {0.35f, 0.62f, 1.0f}},
                         Case{7, {0.78f, 0.3f, 0.72f}}, Case{-3, {0.72f, 0.8f, 0.76f}},
                         Case{-4, {0.72f, 0.8f, 0.76f}}, Case{103, {0.78f, 0.3f, 0.72f}}}) {
        EXPECT_EQ(plainPickupColour(c.icon), c.colour) << c.icon;
    }
    // The glow has two strengths: 0 counts like 1, and everything tried from 2 up gets the
    // brighter value.
    EXPECT_NEAR(lootCrateGlowAlpha(0), 0.314f, 1e-3f);
    EXPECT_NEAR(lootCrateGlowAlpha(1), 0.314f, 1e-3f);
    EXPECT_NEAR(lootCrateGlowAlpha(2), 0.354f, 1e-6f);
    EXPECT_NEAR(lootCrateGlowAlpha(9), 0.354f, 1e-6f);
}

// ---- Level-up column -------------------------------------------------------------------------

TEST(LevelUpRules, BeamSizeByLevel) {
    struct Case {
        int level;
        float top, halfWidth;
    };
    // Each level adds 1.0 to the height and 0.035 to the half width, up to level 3, so level 40
    // looks like level 3. Progress 0.5 is taken because the beam has fully risen and the height is
    // not scaled down.
    for (const Case c : {Case{1, 5.8f, 0.195f}, Case{2, 6.8f, 0.23f}, Case{3, 7.8f, 0.265f}, Case{40, 7.8f, 0.265f}}) {
        const LevelUpEnvelope e = levelUpEnvelope(0.5f, c.level);
        EXPECT_NEAR(e.top, c.top, 1e-5f) << c.level;
        EXPECT_NEAR(e.baseHalfWidth, c.halfWidth, 1e-6f) << c.level;
    }
}

// A first award that lifts the operative to a high level gains one level but reaches a tall
// column; a late multi-level award from level 0 to 2 stays short.
TEST(LevelUpRules, FrameBeamFollowsTheLevelReached) {
    struct Case {
        int gained, reached;
        float top, halfWidth;
    };
    for (const Case c : {Case{1, 7, 7.8f, 0.265f}, Case{3, 1, 5.8f, 0.195f}, Case{2, 2, 6.8f, 0.23f}}) {
        SCOPED_TRACE(c.reached);
        Scene3DGLFrame f;
        f.levelUpActive = true;
        f.levelUpProgress = 0.5f;
        // The level reached is what goes into the frame. Three levels gained on the way to level 1
        // therefore still give level 1's beam, 5.8 high.
        f.levelUpLevel = c.reached;
        const LevelUpEnvelope e = levelUpEnvelopeOf(f);
        EXPECT_NEAR(e.top, c.top, 1e-5f);
        EXPECT_NEAR(e.baseHalfWidth, c.halfWidth, 1e-6f);
    }
}

TEST(LevelUpRules, EnvelopeAtItsWorkedPoints) {
    struct Case {
        float progress;
        float rise, fade, ring;
    };
    // Progress is clamped to 0 and 1 first, so -0.5 behaves like 0 and 3.0 like 1. The rise is
    // half done at 0.07. The fade holds at 1 until 0.68 and is halfway down at 0.84, the middle of
    // the remaining 0.32. The ring is 0.35 + 1.25 * min(1, 1.55 * progress), about 0.486 at 0.07.
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 1.0f, 0.35f},
        {-0.5f, 0.0f, 1.0f, 0.35f},
        {0.07f, 0.5f, 1.0f, 0.35f + 1.25f * 1.55f * 0.07f},
        {0.68f, 1.0f, 1.0f, 1.6f},
        {0.84f, 1.0f, 0.5f, 1.6f},
        {1.0f, 1.0f, 0.0f, 1.6f},
        {3.0f, 1.0f, 0.0f, 1.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        const LevelUpEnvelope e = levelUpEnvelope(c.progress, 3);
        EXPECT_NEAR(e.rise, c.rise, 1e-5f);
        EXPECT_NEAR(e.fade, c.fade, 1e-5f);
        EXPECT_NEAR(e.ringRadius, c.ring, 1e-5f);
        // The beam's height follows the rise but not the fade: at progress 1 it still has its full
        // 7.8 while the fade is 0.
        EXPECT_NEAR(e.top, 7.8f * c.rise, 1e-5f);
    }
    // The ring stops growing at 65 % of the effect.
    EXPECT_NEAR(levelUpEnvelope(0.66f, 1).ringRadius, 1.6f, 1e-5f);
    // At 0.6 the growth factor is 0.93, so the radius is about 1.51, still short of the full 1.6.
    EXPECT_LT(levelUpEnvelope(0.6f, 1).ringRadius, 1.6f);
}

}  // namespace
}  // namespace vn
