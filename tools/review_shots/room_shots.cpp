// Review shots of the safe room and the lunar rooms through the real frame pass.
#include <filesystem>
#include <memory>
#include <string>

#include "safe_room_hud_frames.h"
#include "shot_fixture.h"

namespace vn {
namespace {

using RoomShots = test::ShotTest;

// Builds a signed-out safe room that callers then adjust. The grid is 8 columns wider per level,
// so level 0 is 20 wide, level 1 is 28 and level 2 is 36, always 11 deep; x and z must fall inside
// that. The aim points towards lower z, and sceneTime is a constant, not a clock reading.
Scene3DGLFrame safeRoom(int level, float x, float z) {
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_SAFE_ROOM;
    f.safeRoomLevel = level;
    f.gridWidth = 20 + 8 * level;
    f.gridHeight = 11;
    f.playerX = x;
    f.playerZ = z;
    f.aimX = 0.0f;
    f.aimZ = -1.0f;
    f.sceneTime = 2.6f;
    f.baseValue = 1;
    f.baseLevelHigh = true;
    f.shown.header = true;  // the offline room's title box alone
    return f;
}

TEST_F(RoomShots, SafeRoom) {
    const auto shot = [this](const Scene3DGLFrame& f, const std::string& name) { shotScene(f, name); };
    shot(safeRoom(0, 9.0f, 6.5f), "safe_room_default.png");
    shot(safeRoom(0, 16.0f, 6.0f), "safe_room_pad.png");
    shot(safeRoom(0, 4.0f, 4.0f), "safe_room_medbay.png");

    // Level 2 makes the room 36 columns wide, so the operative at x 22 and the ghost at x 24 both
    // stand inside it; the 20 columns of level 0 would hold neither.
    Scene3DGLFrame builder = safeRoom(2, 22.0f, 5.5f);
    builder.onlineRoom = true;  // the builder opens in an online room
    // This assignment replaces the whole shown set, including the header flag from safeRoom, so
    // the builder and placing flags have to be set after it.
    builder.shown = test::onlineRoomShown();
    builder.shown.builder = true;
    builder.shown.placing = true;
    builder.builderGhost = true;
    builder.builderPlaceKind = 2;
    builder.builderTargetValid = true;
    builder.builderCursor = {24.0f, 4.0f};
    shot(builder, "safe_room_builder_ghost.png");

    Scene3DGLFrame online = safeRoom(1, 8.0f, 6.0f);
    online.onlineRoom = true;
    online.shown = test::onlineRoomShown();
    const char* keys[] = {"locker", "workbench", "deployment", "upgrade", "fabricator", "research", "medbay", "power_core"};
    const float spots[8][2] = {{3.0f, 2.4f}, {8.0f, 7.6f}, {16.5f, 6.8f}, {9.5f, 2.5f},
                               {12.5f, 7.6f}, {5.0f, 7.6f}, {3.0f, 5.0f}, {13.0f, 4.5f}};
    // keys and spots pair up by index, so both lists must keep the same order and length. Index 6,
    // the medbay, is the one module turned by 90.
    for (int i = 0; i < 8; ++i) online.baseModules.push_back({keys[i], spots[i][0], spots[i][1], i == 6 ? 90 : 0});
    for (int kind = 0; kind <= 20; ++kind) {
        SafeRoomDecor3DGL d;
        d.decorId = kind;
        // Kinds 0 to 6 and 7 to 13 form two rows from x 2.0 to 10.4; kinds 14 to 20 shift 10 to
        // the right and alternate between the same two rows. Kind 17 gets x = 2 + 3 * 1.4 + 10 =
        // 16.2 and y = 4.2 + 1.6 = 5.8.
        d.x = 2.0f + static_cast<float>(kind % 7) * 1.4f + (kind >= 14 ? 10.0f : 0.0f);
        d.y = (kind < 7 || kind >= 14) ? 4.2f + static_cast<float>(kind >= 14 ? (kind - 14) % 2 : 0) * 1.6f : 5.8f;
        d.rotation = kind * 15;
        d.color = kind % 12;
        online.baseDecor.push_back(d);
    }
    shot(online, "safe_room_online_modules.png");
    // Same room and contents, with the operative moved right to where the shifted decor kinds
    // stand.
    Scene3DGLFrame decorView = online;
    decorView.playerX = 18.0f;
    decorView.playerZ = 7.0f;
    shot(decorView, "safe_room_online_decor.png");
}

// Fills one fixed 48 by 32 test map whatever the room number, so shots of different rooms differ
// by lunarRoom, fog and the fields the caller sets, not by their tiles.
Scene3DGLFrame lunar(int room, bool fog) {
    constexpr int W = 48;
    constexpr int H = 32;
    Scene3DGLFrame f;
    f.worldKind = WORLD_KIND_LUNAR;
    f.gridWidth = W;
    f.gridHeight = H;
    f.lunarRoom = room;
    f.lunarFogFlag = fog;
    f.floorTiles.assign(W * H, 0);
    f.objectCodes.assign(W * H, 0);
    // Writes cells in row-major order without a bounds check: c must stay below 48 and r below 32.
    auto at = [&](int c, int r) -> std::uint8_t& { return f.objectCodes[static_cast<std::size_t>(r * W + c)]; };
    for (int r = 0; r < H; ++r) {
        for (int c = 0; c < W; ++c) {
            f.floorTiles[static_cast<std::size_t>(r * W + c)] = static_cast<std::uint8_t>((c * 7 + r * 3) % 5);
        }
    }
    for (int c = 0; c < W; ++c) {
        at(c, 3) = c % 9 == 4 ? 53 : 16;
        at(c, 29) = 17;
    }
    // Runs after the row loop, so the bottom corners at row 29 end as 16 instead of 17.
    for (int r = 3; r < 30; ++r) {
        at(0, r) = 16;
        at(W - 1, r) = 16;
    }
    // These two replace plain 16 cells of row 3 and must follow the loop that fills it; the 53s
    // sit at columns 4, 13, 22, 31 and 40.
    at(20, 3) = 54;
    at(26, 3) = 49;
    // A partition with a door and glass.
    for (int r = 4; r < 12; ++r) at(32, r) = r == 7 ? 50 : (r == 9 || r == 10 ? 73 : 16);
    const int props[] = {18, 19, 70, 20, 22, 27, 56, 23, 25, 24, 63, 28, 67, 30, 31, 51, 52, 55, 74, 58, 59, 60, 77, 66, 71, 72, 57};
    int c = 14;
    for (const int code : props) {
        // Staggers neighbours over two rows: column 14 lands on row 5, column 15 on row 6.
        at(c, 5 + (c % 2)) = static_cast<std::uint8_t>(code);
        c += 1;
        if (c >= 31) break;
    }
    for (int i = 0; i < 6; ++i) at(14 + i, 9) = 26;
    at(12, 8) = 29;
    at(12, 9) = 29;
    f.playerX = 22.0f;
    f.playerZ = 9.0f;
    f.aimX = 0.2f;
    f.aimZ = -1.0f;
    f.sceneTime = 1.9f;
    return f;
}

TEST_F(RoomShots, LunarRooms) {
    shotScene(lunar(0, false), "lunar_objects_room0.png");
    Scene3DGLFrame airlock = lunar(0, false);
    // Column 41 puts the operative on the far side of the partition at column 32.
    airlock.playerX = 41.0f;
    airlock.playerZ = 17.0f;
    airlock.lunarFlags = {true, false};
    shotScene(airlock, "lunar_airlock.png");
    Scene3DGLFrame misty = lunar(3, true);
    misty.playerX = 24.0f;
    misty.playerZ = 14.0f;
    shotScene(misty, "lunar_room3_fog.png");
    Scene3DGLFrame walkways = lunar(6, true);
    walkways.playerX = 24.0f;
    walkways.playerZ = 10.0f;
    shotScene(walkways, "lunar_room6_walkways.png");
    Scene3DGLFrame dishes = lunar(9, false);
    dishes.playerX = 24.5f;
    dishes.playerZ = 13.0f;
    shotScene(dishes, "lunar_room9_comms.png");
    Scene3DGLFrame core = lunar(10, false);
    core.playerX = 24.5f;
    core.playerZ = 19.5f;
    core.lunarValues = {0.0f, 1.5f, 1.0f};
    core.lunarMeteorPending = true;
    // The target lies 3.5 left of the operative and 2 towards lower z.
    core.lunarMeteorTarget = {21.0f, 17.5f};
    core.lunarAscentActive = true;
    core.lunarValue = 0.8f;
    shotScene(core, "lunar_relay_core.png");
}

}  // namespace
}  // namespace vn
