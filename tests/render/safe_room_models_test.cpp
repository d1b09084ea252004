// The safe room's GL-free rules: the room shell (width, floor tiles, see-through panels,
// posters, dust), the decor and station model tables with their key and gate rules, and the
// animated points of the deployment station and the deployment pad.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/render_camera.h"
#include "render/safe_room_models.h"

namespace vn {
namespace {

// ---- Room shell ------------------------------------------------------------------------------

TEST(SafeRoomShell, WidthFollowsTheClampedExpansionLevel) {
    // The inputs below 0 and above 3 pin both ends of the clamp: -4 gives the width of level 0 and
    // 9 that of level 3. In between, each level adds 8 columns, so level 2 gives 20 + 2 * 8 = 36.
    const std::vector<std::pair<int, int>> cases = {{-4, 20}, {0, 20}, {1, 28}, {2, 36}, {3, 44}, {9, 44}};
    for (const auto& [level, width] : cases) {
        // Names the input in the failure output, since the same expectation runs for each row of
        // the table.
        SCOPED_TRACE(level);
        EXPECT_EQ(safeRoomWidth(level), width);
    }
}

TEST(SafeRoomShell, FloorTilesFollowTheBasePatternAndTheThreeZones) {
    struct Case {
        int x, z, tile;
    };
    // The base pattern gives tile 1 when (x + 2z) mod 7 is 0, otherwise tile 2 when (3x + z) mod 9
    // is 0, otherwise 0. Zones come first: at (7, 6), 3 * 7 + 6 = 27 would give tile 2, yet 4 is
    // expected, and at (3, 2), 3 + 4 = 7 would give tile 1, yet 5 is expected. Rows just past a
    // zone's edge must fall back to the base pattern, as (7, 3) does with 0.
    const std::vector<Case> cases = {
        {0, 0, 1},   // both base tests hold: the mod-7 test wins
        {3, 0, 2},   // (3x + z) mod 9 = 0
        {1, 0, 0},   // neither
        {7, 6, 4},   // the rows 6..8 zone overrides the base pattern
        {15, 5, 6},  {15, 8, 6}, {43, 7, 6},
        {15, 9, 2},  // row 9 lies outside the zone
        {3, 2, 5},   {1, 1, 5},  {6, 3, 5}, {7, 3, 0},
        {11, 8, 4},  {12, 8, 1},  // just outside the rows 6..8 zone: (x + 2z) mod 7 = 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
        EXPECT_EQ(safeRoomFloorTile(c.x, c.z), c.tile);
    }
}

// The pairs at 2.04 and 2.06 bracket the limit along one axis. The diagonal pairs show that the
// distance is Euclidean: an offset of 1.5 on both axes would pass a per-axis check, but its length
// of 2.12 is out of reach.
TEST(SafeRoomShell, PanelsTurnSeeThroughOnlyStrictlyWithinReach) {
    EXPECT_TRUE(safeRoomPanelSeeThrough(5.5f, 0.43f, 5.5f, 2.0f));    // 1.57 away
    EXPECT_TRUE(safeRoomPanelSeeThrough(5.5f, 0.43f, 7.54f, 0.43f));  // 2.04 away
    EXPECT_FALSE(safeRoomPanelSeeThrough(5.5f, 0.43f, 7.56f, 0.43f)); // 2.06 away
    EXPECT_FALSE(safeRoomPanelSeeThrough(0.0f, 0.0f, 1.5f, 1.5f));    // 2.12 away on the diagonal
    EXPECT_TRUE(safeRoomPanelSeeThrough(0.0f, 0.0f, 1.4f, 1.4f));     // 1.98 away
}

TEST(SafeRoomShell, PostersAlternateWithTileNineEverySixColumns) {
    std::vector<int> columns;
    std::vector<int> nines;
    // Posters are sampled on odd columns, and the bound leaves out the last column: width 20 gives
    // x < 19, so 17 is the final one.
    for (int x = 1; x < safeRoomWidth(0) - 1; x += 2) {
        columns.push_back(x);
        if (safeRoomPosterTile(x) == 9) nines.push_back(x);
        else EXPECT_EQ(safeRoomPosterTile(x), 8) << x;
    }
    EXPECT_EQ(columns, (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15, 17}));
    // Tile 9 falls where x mod 6 is 1, which is every third odd column; the other sampled columns
    // must show tile 8.
    EXPECT_EQ(nines, (std::vector<int>{1, 7, 13}));
}

TEST(SafeRoomShell, DustDriftsAlongXAndZAndKeepsItsHeight) {
    for (int j = 0; j < 34; ++j) {
        const RoomPoint a = safeRoomDustMote(j, 0.0f);
        const RoomPoint b = safeRoomDustMote(j, 10.0f);
        // Height must not depend on the clock, so two readings ten apart have to agree, while x
        // and z are free to change.
        EXPECT_FLOAT_EQ(a.y, b.y);
        EXPECT_GE(a.x, 1.0f);
        EXPECT_LT(a.x, 19.0f);
        EXPECT_GE(a.z, 1.0f);
        EXPECT_LT(a.z, 10.0f);
    }
    const RoomPoint m = safeRoomDustMote(1, 0.0f);
    EXPECT_NEAR(m.x, 3.83f, 1e-5f);
    EXPECT_NEAR(m.y, 0.57f, 1e-5f);
    EXPECT_NEAR(m.z, 2.91f, 1e-5f);
    const RoomPoint later = safeRoomDustMote(1, 100.0f);
    // Against the position at clock 0, this mote has shifted by 3.0 in x and 1.8 in z. The
    // tolerance is wider than at clock 0 because the larger clock value brings more float
    // rounding.
    EXPECT_NEAR(later.x, 6.83f, 1e-4f);
    EXPECT_NEAR(later.z, 4.71f, 1e-4f);
}

// ---- Decor models ------------------------------------------------------------------------------

TEST(SafeRoomDecor, UnknownKindsDrawThePaintedCube) {
    // -1 and 21 sit just outside the valid range 0..20. The smallest int is written as a
    // subtraction because the literal 2147483648 does not fit an int; its wider type would break
    // the deduction of the braced list.
    for (const int kind : {-1, 21, 1000, -2147483647 - 1}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(decorModelKind(kind), 0);
        const auto boxes = decorModelBoxes(kind);
        // This has to be an ASSERT: an EXPECT would carry on after a wrong count, and boxes[0] on
        // an empty list is undefined behaviour.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].paint);
        EXPECT_FLOAT_EQ(boxes[0].sizeX, 0.58f);
        EXPECT_FLOAT_EQ(boxes[0].height, 0.64f);
        EXPECT_TRUE(decorModelGlows(kind).empty());
    }
    for (int kind = 0; kind <= 20; ++kind) EXPECT_EQ(decorModelKind(kind), kind);
}

TEST(SafeRoomDecor, PaintIndicesClampIntoThePalette) {
    // Indices outside the palette stop at its ends instead of wrapping round: a negative one gives
    // the dark end colour, a too large one the light end colour.
    const auto low = tintPaletteColor(-5);
    const auto high = tintPaletteColor(40);
    EXPECT_FLOAT_EQ(low[0], 0.2f);
    EXPECT_FLOAT_EQ(low[1], 0.24f);
    EXPECT_FLOAT_EQ(low[2], 0.25f);
    EXPECT_FLOAT_EQ(high[0], 0.86f);
    EXPECT_FLOAT_EQ(high[1], 0.88f);
    EXPECT_FLOAT_EQ(high[2], 0.84f);
}

TEST(SafeRoomDecor, OnlyKindsZeroAndSixFollowThePaint) {
    // The paint flag may sit on a box or on a glow, so both lists are folded into one result per
    // kind. The comparison works both ways: a flag lost from kind 0 or 6 fails, and so does one
    // added to another kind. A new paintable kind has to be added to the condition.
    for (int kind = 0; kind <= 20; ++kind) {
        bool painted = false;
        for (const RoomBox& b : decorModelBoxes(kind)) painted = painted || b.paint;
        for (const RoomGlow& g : decorModelGlows(kind)) painted = painted || g.paint;
        EXPECT_EQ(painted, kind == 0 || kind == 6) << kind;
    }
}

TEST(SafeRoomDecor, LoopRowsUnrollInTheirOrder) {
    // Kind 8: the base, then four posts turned 0, 90, 180, 270 degrees.
    const auto posts = decorModelBoxes(8);
    ASSERT_EQ(posts.size(), 5u);
    // -1 marks a box without a turn. It has to stay distinct from 0, which is the real angle of
    // the first post.
    EXPECT_EQ(posts[0].turnDeg, -1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(posts[static_cast<std::size_t>(i + 1)].turnDeg, 90 * i);
        // The four posts share one z, so their turn angle is what spreads them around the base.
        EXPECT_FLOAT_EQ(posts[static_cast<std::size_t>(i + 1)].z, 0.28f);
    }
    // Kind 10: six leaves, 60 degrees apart.
    const auto leaves = decorModelBoxes(10);
    ASSERT_EQ(leaves.size(), 7u);
    // Leaf k sits at index k + 1, after the first box, so index 6 is leaf 5 at 5 * 60 = 300
    // degrees.
    EXPECT_EQ(leaves[6].turnDeg, 300);
    // Kind 9: rod and bar pairs for k = -1, 0, 1.
    const auto board = decorModelBoxes(9);
    ASSERT_EQ(board.size(), 7u);
    const float rodX[3] = {-0.27f, 0.0f, 0.27f};
    for (int k = 0; k < 3; ++k) {
        // Here k counts from 0, so the pairs take indices 1 and 2, 3 and 4, 5 and 6. A table that
        // listed the rods first and the bars afterwards would fail.
        const RoomBox& rod = board[static_cast<std::size_t>(1 + 2 * k)];
        const RoomBox& bar = board[static_cast<std::size_t>(2 + 2 * k)];
        EXPECT_NEAR(rod.x, rodX[k], 1e-6f);
        EXPECT_FLOAT_EQ(rod.height, 0.62f);
        EXPECT_NEAR(bar.x, rodX[k] + 0.08f, 1e-6f);
        EXPECT_FLOAT_EQ(bar.y, 0.78f);
    }
    // Kind 13: the straps at -0.34 then 0.34.
    const auto chest = decorModelBoxes(13);
    ASSERT_EQ(chest.size(), 4u);
    EXPECT_FLOAT_EQ(chest[2].x, -0.34f);
    EXPECT_FLOAT_EQ(chest[3].x, 0.34f);
    // Kind 18: a 3 x 3 grid, rows outer, columns inner.
    const auto shelf = decorModelBoxes(18);
    ASSERT_EQ(shelf.size(), 10u);
    EXPECT_NEAR(shelf[1].x, -0.19f, 1e-6f);
    EXPECT_NEAR(shelf[1].y, 0.28f, 1e-6f);
    // Index 3 is the last column of the first row. With columns as the outer loop it would still
    // have x = -0.19, so this line is what tells the two orders apart. Index 9 = 1 + 3 * 2 + 2 is
    // the last cell of the last row.
    EXPECT_NEAR(shelf[3].x, 0.19f, 1e-6f);
    EXPECT_NEAR(shelf[9].x, 0.19f, 1e-6f);
    EXPECT_NEAR(shelf[9].y, 0.82f, 1e-6f);
    EXPECT_FLOAT_EQ(shelf[9].z, 0.22f);
}

TEST(SafeRoomDecor, GlowTable) {
    struct Case {
        int kind;
        std::size_t count;
        float y, half, a;
    };
    const std::vector<Case> cases = {
        {3, 1, 0.45f, 0.08f, 0.12f}, {4, 1, 1.02f, 0.15f, 0.28f}, {6, 1, 0.7f, 0.2f, 0.32f},
        {16, 1, 0.95f, 0.22f, 0.34f}, {20, 2, 0.82f, 0.2f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto glows = decorModelGlows(c.kind);
        // A wrong count ends the whole test, not just this row, so the kinds after it are not
        // checked in that run. The loop compares the first glow only; the second glow of kind 20
        // is checked below.
        ASSERT_EQ(glows.size(), c.count);
        EXPECT_FLOAT_EQ(glows[0].y, c.y);
        EXPECT_FLOAT_EQ(glows[0].halfSize, c.half);
        EXPECT_FLOAT_EQ(glows[0].a, c.a);
    }
    EXPECT_FLOAT_EQ(decorModelGlows(4)[0].x, 0.42f);  // at the lamp arm's end, in the object's frame
    EXPECT_FLOAT_EQ(decorModelGlows(20)[1].y, 0.98f);
    EXPECT_FLOAT_EQ(decorModelGlows(20)[1].r, 1.0f);
    for (const int kind : {0, 1, 2, 5, 9, 10, 13, 14, 15, 18}) EXPECT_TRUE(decorModelGlows(kind).empty()) << kind;
}

TEST(SafeRoomDecor, SlatsTurnAt190DegreesPerSecond) {
    // The angle is 90 degrees per slat plus 190 per second: slat 1 at 0.5 s gives 90 + 95 = 185.
    EXPECT_FLOAT_EQ(decorSlatAngleDeg(0, 0.0f), 0.0f);  // straight above the axis
    EXPECT_FLOAT_EQ(decorSlatAngleDeg(3, 0.0f), 270.0f);
    EXPECT_FLOAT_EQ(decorSlatAngleDeg(0, 1.0f), 190.0f);
    EXPECT_FLOAT_EQ(decorSlatAngleDeg(1, 0.5f), 185.0f);
}

// ---- Module stations ----------------------------------------------------------------------------

TEST(SafeRoomStations, KeysMatchExactly) {
    // Case, a trailing space and a suffix must each defeat the match. The last key passes its
    // length of 8 explicitly; without it the string would end at the embedded zero and become
    // plain "locker", which does match.
    const std::vector<std::pair<std::string, SafeStation>> cases = {
        {"locker", SafeStation::Locker},         {"workbench", SafeStation::Workbench},
        {"deployment", SafeStation::Deployment}, {"upgrade", SafeStation::Upgrade},
        {"fabricator", SafeStation::Fabricator}, {"research", SafeStation::Research},
        {"medbay", SafeStation::MedBay},         {"power_core", SafeStation::PowerCore},
        {"Locker", SafeStation::None},           {"MEDBAY", SafeStation::None},
        {"locker ", SafeStation::None},          {"power_core2", SafeStation::None},
        {"", SafeStation::None},                 {std::string("locker\0x", 8), SafeStation::None},
    };
    for (const auto& [key, station] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(stationForKey(key), station);
    }
    // The position of a key in the table must equal the numeric value of its station. Reordering
    // the keys or the enumerators alone breaks this, so change both together.
    for (std::size_t i = 0; i < SAFE_STATION_KEYS.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(stationForKey(SAFE_STATION_KEYS[i])), i);
    }
}

TEST(SafeRoomStations, FabricatorAndResearchAreGated) {
    // Each gate reads one argument and ignores the other: the fabricator needs a number above 0
    // whatever the flag says, and research needs the flag whatever the number is.
    EXPECT_FALSE(stationDrawn(SafeStation::Fabricator, 0, true));
    EXPECT_FALSE(stationDrawn(SafeStation::Fabricator, -3, true));
    EXPECT_TRUE(stationDrawn(SafeStation::Fabricator, 1, false));
    EXPECT_TRUE(stationDrawn(SafeStation::Fabricator, 9, false));
    EXPECT_FALSE(stationDrawn(SafeStation::Research, 5, false));
    EXPECT_TRUE(stationDrawn(SafeStation::Research, 0, true));
    // None stays undrawn with both gates open, while the six ungated stations below are drawn with
    // both closed.
    EXPECT_FALSE(stationDrawn(SafeStation::None, 5, true));
    for (const SafeStation s : {SafeStation::Locker, SafeStation::Workbench, SafeStation::Deployment,
                                SafeStation::Upgrade, SafeStation::MedBay, SafeStation::PowerCore}) {
        EXPECT_TRUE(stationDrawn(s, 0, false));
    }
    EXPECT_TRUE(stationModelBoxes(SafeStation::None).empty());
}

TEST(SafeRoomStations, ModelRowsUnrollLoopsAndScreenPanels) {
    // Locker: plinth, four rows for each of k = -1, 0, 1, then the top.
    const auto locker = stationModelBoxes(SafeStation::Locker);
    // 1 + 3 * 4 + 1 = 14. Row r of door k, both counted from 0, sits at index 1 + 4k + r, so the
    // last door's fourth row is 1 + 8 + 3 = 12.
    ASSERT_EQ(locker.size(), 14u);
    EXPECT_FLOAT_EQ(locker[1].x, -0.43f);
    // The handle is offset 0.12 towards +x from its door: -0.43 + 0.12 = -0.31. The status light
    // of the last door mirrors it: 0.43 - 0.12 = 0.31.
    EXPECT_NEAR(locker[3].x, -0.31f, 1e-6f);  // handle of k = -1
    EXPECT_NEAR(locker[12].x, 0.31f, 1e-6f);  // status light of k = 1
    EXPECT_FLOAT_EQ(locker[13].y, 1.45f);
    // A screen panel is a bezel and a face 0.02 up, 0.024 forward, 0.84 w wide and 0.76 h high.
    const auto medbay = stationModelBoxes(SafeStation::MedBay);
    ASSERT_EQ(medbay.size(), 8u);
    const RoomBox& bezel = medbay[6];
    const RoomBox& face = medbay[7];
    EXPECT_FLOAT_EQ(bezel.sizeX, 0.22f);
    EXPECT_FLOAT_EQ(bezel.sizeZ, 0.035f);
    EXPECT_FLOAT_EQ(bezel.r, 0.035f);
    // By the panel rule, the expected face position puts the bezel at y = 0.79 and z = 0.365. The
    // forward shift keeps the face in front of the bezel.
    EXPECT_NEAR(face.y, 0.81f, 1e-6f);
    EXPECT_NEAR(face.z, 0.389f, 1e-6f);
    EXPECT_NEAR(face.sizeX, 0.84f * 0.22f, 1e-6f);
    EXPECT_NEAR(face.height, 0.76f * 0.16f, 1e-6f);
    EXPECT_FLOAT_EQ(face.g, 0.62f);
    // Workbench legs: lx outer, lz inner; seven hanging tools 0.25 apart.
    const auto bench = stationModelBoxes(SafeStation::Workbench);
    ASSERT_EQ(bench.size(), 21u);
    // Legs fill indices 1 to 4. Since z changes first, x flips only at index 3.
    EXPECT_FLOAT_EQ(bench[1].x, -0.82f);
    EXPECT_FLOAT_EQ(bench[1].z, -0.24f);
    EXPECT_FLOAT_EQ(bench[2].z, 0.24f);
    EXPECT_FLOAT_EQ(bench[3].x, 0.82f);
    // The tools fill indices 8 to 14, from -0.75 to -0.75 + 6 * 0.25 = 0.75.
    EXPECT_FLOAT_EQ(bench[8].x, -0.75f);
    EXPECT_FLOAT_EQ(bench[14].x, 0.75f);
    // Power core: four turned posts and four fins inside the rotor frame.
    const auto core = stationModelBoxes(SafeStation::PowerCore);
    ASSERT_EQ(core.size(), 11u);
    int rotor = 0;
    // Counting the flag catches a post wrongly put into the rotor frame as well as a fin left out
    // of it.
    for (const RoomBox& b : core) rotor += b.rotor ? 1 : 0;
    EXPECT_EQ(rotor, 4);
    EXPECT_EQ(core[4].turnDeg, 270);
    EXPECT_FALSE(core[4].rotor);
    EXPECT_TRUE(core[9].rotor);
    EXPECT_FLOAT_EQ(powerCoreRotorDeg(2.0f), 130.0f);
    // Deployment: one pylon's three boxes first, then the console and its screen.
    const auto deploy = stationModelBoxes(SafeStation::Deployment);
    ASSERT_EQ(deploy.size(), 6u);
    EXPECT_FLOAT_EQ(deploy[0].z, 0.7f);
    // The constant is the index of the first box after the pylon, here the console. Inserting a
    // box before it without updating the constant would make this read the wrong box.
    EXPECT_FLOAT_EQ(deploy[DEPLOYMENT_PYLON_BOXES].z, -0.9f);
    // Gated stations carry the full model.
    EXPECT_EQ(stationModelBoxes(SafeStation::Fabricator).size(), 9u);
    EXPECT_EQ(stationModelBoxes(SafeStation::Research).size(), 10u);
    EXPECT_EQ(stationModelBoxes(SafeStation::Upgrade).size(), 9u);
}

TEST(SafeRoomStations, DeploymentRingsStartAtAngleZeroAndRingOneTurnsTheOtherWay) {
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const StationRing ring = deploymentStationRing(k);
        const RoomPoint v = deploymentStationRingVertex(k, 0, 0.0f);
        EXPECT_NEAR(v.x, 0.36f + 0.12f * static_cast<float>(k), 1e-6f);
        // An absolute tolerance is needed around zero, where EXPECT_FLOAT_EQ accepts only a few
        // representable steps and a tiny trigonometric residue would fail.
        EXPECT_NEAR(v.z, 0.0f, 1e-6f);
        EXPECT_NEAR(v.y, 0.1f + 0.035f * static_cast<float>(k), 1e-6f);
        EXPECT_FLOAT_EQ(ring.lineWidth, k == 0 ? 2.4f : 1.3f);
        EXPECT_NEAR(ring.alpha, 0.32f - 0.07f * static_cast<float>(k), 1e-6f);
    }
    // Only the signs are compared, so the speeds may be tuned freely as long as ring 1 turns
    // against its two neighbours.
    EXPECT_GT(deploymentStationRing(1).spin, 0.0f);
    EXPECT_LT(deploymentStationRing(0).spin, 0.0f);
    EXPECT_LT(deploymentStationRing(2).spin, 0.0f);
}

TEST(SafeRoomStations, DriftingPointsKeepTheirRadiusAndStayInTheirBand) {
    // The function returns the position and writes the opacity here, so after each call the value
    // belongs to the point just asked for.
    float alpha = 0.0f;
    for (const float t : {0.0f, 0.7f, 3.1f, 40.0f}) {
        SCOPED_TRACE(t);
        const RoomPoint inner = deploymentStationPoint(7, t, alpha);
        // The distance from the station's axis leaves out y, and it must come out the same at each
        // clock value: the points circle and rise without drifting in or out.
        EXPECT_NEAR(std::hypot(inner.x, inner.z), 0.24f, 1e-5f);
        const RoomPoint outer = deploymentStationPoint(6, t, alpha);
        EXPECT_NEAR(std::hypot(outer.x, outer.z), 0.66f, 1e-5f);
        for (int j = 0; j < 22; ++j) {
            const RoomPoint p = deploymentStationPoint(j, t, alpha);
            EXPECT_GE(p.y, 0.12f);
            // The upper bound is strict because the height wraps: 0.12 + 0.92 = 1.04 is already
            // the bottom again.
            EXPECT_LT(p.y, 1.04f);
            EXPECT_GE(alpha, 0.08f - 1e-6f);
            EXPECT_LE(alpha, 0.76f + 1e-6f);
        }
    }
    // Point 0 rises with the clock and wraps back to the bottom after 0.92 / 0.38 seconds.
    EXPECT_NEAR(deploymentStationPoint(0, 0.0f, alpha).y, 0.12f, 1e-6f);
    EXPECT_NEAR(deploymentStationPoint(0, 1.0f, alpha).y, 0.5f, 1e-6f);
    // At 2.5 s the rise is 0.38 * 2.5 = 0.95, which is past 0.92, so 0.03 remains and the height
    // is 0.15.
    EXPECT_NEAR(deploymentStationPoint(0, 2.5f, alpha).y, 0.12f + 0.95f - 0.92f, 1e-5f);
    const RoomPoint cross = deploymentStationCross(3, 0.0f);
    EXPECT_NEAR(cross.x, -0.62f, 1e-5f);
    EXPECT_NEAR(cross.z, 0.0f, 1e-5f);
}

// ---- Deployment pad ----------------------------------------------------------------------------

TEST(SafeRoomPad, StartOfTheAnimation) {
    // Pad points are in room coordinates around the centre (17, 7), unlike the station points
    // above, which are measured from the station's own origin. At clock 0 the foot lies 0.08 from
    // that centre along x.
    const PadBeam beam = padBeam(0, 0.0f);
    EXPECT_NEAR(beam.foot.x, 17.08f, 1e-5f);
    EXPECT_NEAR(beam.foot.y, 0.22f, 1e-6f);
    EXPECT_NEAR(beam.foot.z, 7.0f, 1e-6f);
    EXPECT_NEAR(beam.top.y, 1.56f, 1e-6f);
    float size = 0.0f;
    float alpha = 0.0f;
    const RoomPoint mote = padMote(0, 0.0f, size, alpha);
    EXPECT_NEAR(mote.x, 17.08f, 1e-5f);
    EXPECT_NEAR(mote.y, 0.2f, 1e-6f);
    EXPECT_NEAR(mote.z, 7.0f, 1e-6f);
    EXPECT_NEAR(alpha, 0.48f, 1e-6f);
    EXPECT_NEAR(size, 0.018f, 1e-7f);
    // Only the size matters here, so the returned position is dropped. Mote 2 is three times as
    // large as mote 0: 3 * 0.018 = 0.054.
    padMote(2, 0.0f, size, alpha);
    EXPECT_NEAR(size, 0.054f, 1e-7f);
    EXPECT_FLOAT_EQ(PAD_RINGS[1].speedDeg, -118.0f);
    EXPECT_FLOAT_EQ(PAD_RINGS[4].squash, 0.42f);
}

TEST(SafeRoomPad, BeamWidthsAndMotesRiseWhileTheyFade) {
    for (int k = 0; k < 9; ++k) EXPECT_FLOAT_EQ(padBeam(k, 1.3f).width, k <= 2 ? 3.0f : 1.4f) << k;
    for (int i = 0; i < 52; ++i) {
        float size = 0.0f;
        float alpha = 0.0f;
        const RoomPoint m = padMote(i, 2.7f, size, alpha);
        EXPECT_GE(m.y, 0.2f);
        EXPECT_LT(m.y, 1.72f);
        // Higher means fainter: alpha falls linearly from 0.48 at 0.2 to 0 at 1.72.
        EXPECT_NEAR(alpha, 0.48f * (1.0f - (m.y - 0.2f) / 1.52f), 1e-4f);
    }
}

TEST(SafeRoomPad, ArcsRunFromEachPylonToNearTheCentre) {
    for (int b = 0; b < 4; ++b) {
        SCOPED_TRACE(b);
        const RoomPoint start = padArcPoint(b, 0, 1.1f);
        // Point 0 must match the pylon without any jitter, so that the arc stays attached to it at
        // whatever time it is drawn.
        EXPECT_FLOAT_EQ(start.x, PAD_PYLONS[static_cast<std::size_t>(b)][0]);
        EXPECT_FLOAT_EQ(start.y, 0.7f);
        const RoomPoint end = padArcPoint(b, 4, 1.1f);
        // The jitter phase combines the clock, the arc index and the point index, here 4, so the
        // arcs do not shake in step. These factors must match those in padArcPoint.
        const float s = std::sin(21.0f * 1.1f + 4.2f * static_cast<float>(b) + 2.6f * 4.0f);
        EXPECT_NEAR(end.x, 17.0f + 0.07f * s, 1e-4f);
        EXPECT_NEAR(end.y, 0.7f, 1e-5f);
        // The jitter has opposite signs in x and z, so the end swings along a diagonal through the
        // centre, by at most 0.07 on each axis.
        EXPECT_NEAR(end.z, 7.0f - 0.07f * s, 1e-4f);
        EXPECT_NEAR(padArcPoint(b, 2, 1.1f).y, 0.9f, 1e-5f);  // the arc's top halfway
    }
}

}  // namespace
}  // namespace vn
