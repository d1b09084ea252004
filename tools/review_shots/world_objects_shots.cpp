// Review shots of the facility objects, lamps, atmosphere, world effects, pickups and the
// level-up column in a showcase room through the real frame pass.
#include <cmath>
#include <filesystem>
#include <string>

#include "shot_fixture.h"

namespace vn {
namespace {

// Lays out a 48 by 32 grid of object codes by hand and draws it from several player positions,
// times and world kinds. showcaseRoom() builds the shared room; each test takes its own copy,
// changes it between shots and passes it to shotScene. Changes build up within a test, so the
// order of its shots matters, while nothing carries over from one test to another. Times are fixed
// numbers, so animated parts do not depend on the clock.
constexpr int W = 48;
constexpr int H = 32;

// Cells are stored row after row: column 2 of row 9 is 9 * 48 + 2 = 434. Nothing is checked, so a
// column of 48 would silently land in the next row, and row 32 would be past the end.
std::size_t at(int c, int r) { return static_cast<std::size_t>(r * W + c); }

// A room whose upper-left part shows every object code in a row, walls around it, a pane and
// doorway run, ceiling lamps, and the player standing in the middle of it.
Scene3DGLFrame showcaseRoom(float time) {
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_FACILITY;
    f.gridWidth = W;
    f.gridHeight = H;
    // The three layers get their full 1536 cells here, before any write through at(), which
    // indexes without growing them.
    f.floorTiles.assign(W * H, 87);
    f.objectCodes.assign(W * H, 0);
    f.overlayCodes.assign(W * H, 0);
    for (int c = 0; c < W; ++c) {
        f.objectCodes[at(c, 0)] = 16;
        f.objectCodes[at(c, H - 1)] = 16;
    }
    // Runs after the top and bottom walls, so the four corner cells end up with 17 rather than 16.
    for (int r = 0; r < H; ++r) {
        f.objectCodes[at(0, r)] = 17;
        f.objectCodes[at(W - 1, r)] = 17;
    }
    // A partition along row 4 with a doorway and glass panes in it.
    for (int c = 1; c < 16; ++c) f.objectCodes[at(c, 4)] = c == 6 ? 50 : (c >= 9 && c <= 11 ? 73 : 49);
    const int row1[] = {18, 20, 21, 22, 23, 24, 26, 27, 30, 31, 55, 56};
    // The 0 in fifth place is the value the layer was filled with, so column 6 of row 6 stays
    // empty.
    const int row2[] = {58, 59, 60, 61, 0, 62, 63, 66, 68, 71, 72, 75};
    const int row3[] = {76, 77, 83, 19, 25, 28, 29, 52, 67, 69, 70, 74};
    // The three lists go to grid rows 2, 6 and 9, in columns 2 to 13. Each must hold at least 12
    // codes, as i indexes all of them.
    for (int i = 0; i < 12; ++i) {
        f.objectCodes[at(2 + i, 2)] = static_cast<std::uint8_t>(row1[i]);
        f.objectCodes[at(2 + i * 1, 6)] = static_cast<std::uint8_t>(row2[i]);
        f.objectCodes[at(2 + i, 9)] = static_cast<std::uint8_t>(row3[i]);
    }
    // Railing runs.
    for (int c = 16; c < 20; ++c) f.objectCodes[at(c, 7)] = 26;
    for (int r = 10; r < 13; ++r) f.objectCodes[at(15, r)] = 29;
    // A wall block in front of the player, to be cut away.
    for (int c = 6; c < 10; ++c) f.objectCodes[at(c, 11)] = 53;
    // Overlays are a layer of their own. These three cells have no object code, as they lie
    // between the rows of objects.
    f.overlayCodes[at(4, 7)] = 47;
    f.overlayCodes[at(9, 7)] = 47;
    f.overlayCodes[at(12, 5)] = 47;
    f.playerX = 8.0f;
    f.playerZ = 8.2f;
    // The aim is not of unit length: 0.3 and -1.0 give about 1.04.
    f.aimX = 0.3f;
    f.aimZ = -1.0f;
    f.flashlightOn = true;
    f.exitPortalOnline = true;
    f.sceneTime = time;
    return f;
}

using WorldObjectShots = test::ShotTest;

TEST_F(WorldObjectShots, FacilityObjects) {
    Scene3DGLFrame f = showcaseRoom(3.2f);
    shotScene(f, "world_objects_near.png");
    f.playerZ = 4.2f;
    f.playerX = 7.0f;
    shotScene(f, "world_objects_back_rows.png");
    // The same frame again, with the portal off and the player moved. The zoom needs both its flag
    // and its amount set here, since showcaseRoom() sets neither.
    f.exitPortalOnline = false;
    f.playerX = 10.0f;
    f.playerZ = 4.0f;
    f.zoomActive = true;
    f.zoomAmount = 1.0f;
    shotScene(f, "world_objects_pad_offline.png");
}

TEST_F(WorldObjectShots, EffectsPickupsAndLevelUp) {
    Scene3DGLFrame f = showcaseRoom(2.4f);
    f.playerX = 30.0f;
    f.playerZ = 18.0f;
    // The position is passed as x, z, y, with the height last, and then come the four parameters.
    // In the first type 9 call below, 17.5 is z and 0.3 is the height.
    auto fx = [&](int type, float x, float z, float y, float p0, float p1, float p2, float p3, float alpha, int kind) {
        WorldFx3DGL e;
        e.fxClass = static_cast<std::uint8_t>(type);
        e.x = x;
        e.z = z;
        e.y = y;
        e.params = {p0, p1, p2, p3};
        e.alpha = alpha;
        e.kind = kind;
        f.worldFx.push_back(e);
    };
    fx(0, 26.5f, 15.5f, 0, 0, 0, 0, 0.9f, 0.8f, 0);
    fx(1, 28.5f, 15.2f, 0, 0, 0, 0, 0.7f, 1.0f, 0);
    fx(2, 32.0f, 15.2f, 0, 0, 0, 0, 1.2f, 0.55f, 0);
    fx(2, 35.0f, 16.0f, 0, 0, 0, 0, 1.0f, 0.5f, 4);
    fx(2, 26.0f, 18.5f, 0, 0, 0, 0, 1.0f, 0.6f, 2);
    fx(2, 34.0f, 19.0f, 0, 0, 0, 0, 1.0f, 0.6f, 3);
    fx(3, 31.5f, 17.0f, 0.3f, 0, 0, 0, 0, 1, 0);
    fx(4, 28.0f, 20.5f, 0.5f, 0, 0, 0, 0.35f, 1.0f, 0);
    fx(5, 31.0f, 21.0f, 0, 33.5f, 20.2f, 0, 0, 1.0f, 3);
    fx(6, 24.5f, 17.0f, 0.04f, 0, 0, 0, 0.34f, 1, 1);
    fx(6, 25.5f, 21.0f, 0.04f, 0, 0, 0, 0.34f, 1, 22);
    // Six effects 0.4 apart, from x 29.0 to 31.0, each with its own kind from 0 to 5.
    for (int k = 0; k < 6; ++k) fx(7, 29.0f + 0.4f * k, 19.0f, 0.3f, 1.0f, -0.5f, 0, 0.1f, 0.8f, k);
    for (int k = 0; k < 4; ++k) fx(8, 33.0f + 1.2f * k, 20.6f, 0, 0, 0, 0, 0.25f, 0.9f, k);
    fx(9, 33.0f, 17.5f, 0.3f, 1.0f, 0.2f, 0.5f, 0.12f, 1, 0);
    fx(9, 33.4f, 17.8f, 0.02f, 0, 0, 0, 0.12f, 1, 12);
    for (int k = 0; k < 4; ++k) fx(10, 36.0f + 0.8f * k, 16.6f, 0, 0, 1, 0, 0.08f, 1.0f, k);

    for (int i = 0; i < 5; ++i) {
        Pickup3DGL p;
        p.x = 27.0f + 1.1f * i;
        p.z = 17.5f;
        p.icon = i;
        // Rarity runs one behind the icon, from -1 to 3, so the row includes a pickup with a
        // negative rarity.
        p.rarity = i - 1;
        f.pickups.push_back(p);
    }
    Pickup3DGL crate;
    crate.x = 29.0f;
    crate.z = 16.5f;
    crate.isCache = true;
    crate.rarity = 2;
    crate.icon = 102;
    f.pickups.push_back(crate);
    shotScene(f, "world_fx_pickups.png");

    // Only the effects are cleared; the pickups and the crate remain in the level-up shot.
    f.worldFx.clear();
    f.levelUpActive = true;
    f.levelUpProgress = 0.3f;
    shotScene(f, "world_level_up.png");
}

TEST_F(WorldObjectShots, LunarAtmosphere) {
    Scene3DGLFrame f = showcaseRoom(4.0f);
    f.worldKind = WORLD_KIND_LUNAR;
    f.lunarRoom = 2;
    shotScene(f, "world_lunar_mist.png");
    // The only change from the mist shot, so any difference between the two pictures comes from
    // this flag.
    f.lunarFogFlag = true;
    shotScene(f, "world_lunar_motes.png");
}

}  // namespace
}  // namespace vn
