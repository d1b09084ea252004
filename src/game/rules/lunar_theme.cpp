/*
 * Rewrites an already built room in place, as a fixed sequence of passes over the same tile
 * arrays. The general prop pass comes first, then the surface rooms are cleared, then the edit
 * tables add walls, exits and objects, and the relay core's floor is drawn last. The order
 * matters: clearing after the edits would wipe out the objects they placed. Table edits go through
 * writeObject and ensureExit, which ignore tiles outside the world and spare protected ones.
 */
#include "game/rules/lunar_theme.h"

#include <cmath>

#include "game/rules/lunar_theme_data.h"

namespace vn {

bool lunarMission(const MissionRuntimeState& mission) { return mission.missionId == LUNAR_MISSION_ID; }

namespace {

// Exits, inner openings, relay terminals and the like survive every re-theme edit.
bool isProtected(ObjectKind kind) {
    // This relies on the numeric order of ObjectKind: a kind inserted between the exit and the
    // return wing door becomes protected too.
    return (kind >= OBJECT_EXIT && kind <= OBJECT_RETURN_WING_DOOR) || kind == OBJECT_EXIT_PORTAL_PAD;
}

bool hasEvaSurface(int room) { return room == 1 || room == 3 || room == 6; }

void writeObject(World& world, int x, int y, ObjectKind code, int hits) {
    if (x < 0 || x >= World::WIDTH || y < 0 || y >= World::HEIGHT) return;
    const int i = World::index(x, y);
    if (isProtected(world.objects[i])) return;
    world.objects[i] = code;
    // Negative hits leave the tile's stored hit count as it was, which is how walls are written.
    // The count is kept in one byte, so it must not exceed 255.
    if (hits >= 0) world.breakableHits[i] = static_cast<std::uint8_t>(hits);
}

// An exit is cut only through an empty tile or a plain wall.
void ensureExit(World& world, int x, int y) {
    if (x < 0 || x >= World::WIDTH || y < 0 || y >= World::HEIGHT) return;
    ObjectKind& tile = world.objects[World::index(x, y)];
    if (tile == OBJECT_NONE || tile == OBJECT_WALL) tile = OBJECT_EXIT;
}

void stripWarehouseProps(World& world, int room) {
    for (int y = 4; y <= 27; ++y) {
        for (int x = 5; x <= 42; ++x) {
            const int i = World::index(x, y);
            if (hasEvaSurface(room)) {
                // The floor depends only on room and tile, so a rebuilt room looks the same. Of
                // the 23 remainders, 15 give code 10, 6 give 11 and 2 give 14. Room 1 at tile (5,
                // 4) has 222 % 23 = 15, hence 11.
                const int t = (13 * room + 209 + 31 * (y - 4) + 17 * (x - 5)) % 23;
                world.floor[i] = t <= 14 ? 10 : (t <= 20 ? 11 : 14);
            }
            ObjectKind& kind = world.objects[i];
            if (kind == OBJECT_FORKLIFT_TOP_LEFT || kind == OBJECT_PALLET_JACK || kind == OBJECT_FORKLIFT_TOP_RIGHT ||
                kind == OBJECT_FORKLIFT_BOTTOM_LEFT || kind == OBJECT_FORKLIFT_BOTTOM_RIGHT) {
                kind = OBJECT_NONE;
            } else if (kind == OBJECT_SHELF && (x + y) % 3 == 0) {
                kind = OBJECT_SHELF_PANELED;
            } else if (kind == OBJECT_FUEL_CANISTER) {
                kind = OBJECT_COOLANT_CANISTER;
            }
        }
    }
}

void clearSurface(World& world) {
    // The cleared area is one tile smaller on each side than the prop pass's, so objects on that
    // outer ring stay.
    for (int y = 5; y <= 26; ++y) {
        for (int x = 6; x <= 41; ++x) {
            ObjectKind& kind = world.objects[World::index(x, y)];
            if (!isProtected(kind)) kind = OBJECT_NONE;
        }
    }
}

void applyRoomEdits(World& world, int room) {
    const LunarRoomEdits& edits = LUNAR_ROOM_EDITS[room];
    // Walls go in first because later exits and objects can replace a wall, while a wall written
    // onto an exit is refused.
    for (std::size_t i = 0; i < edits.wallCount; ++i) writeObject(world, edits.walls[i].x, edits.walls[i].y, OBJECT_WALL, -1);
    // Rooms that do not list their exits get the west and east doors back after the walls.
    const bool listsOwnExits = room == 0 || room == 3 || room == 8 || room == 10;
    if (!listsOwnExits) {
        ensureExit(world, 4, 16);
        ensureExit(world, 43, 16);
    }
    for (std::size_t i = 0; i < edits.objectCount; ++i) {
        const LunarEdit& edit = edits.objects[i];
        if (edit.kind == LunarEditKind::Exit) {
            ensureExit(world, edit.x, edit.y);
        } else {
            writeObject(world, edit.x, edit.y, edit.code, edit.hits);
        }
    }
}

// The relay core's floor rings out from the room centre, squashed vertically.
void drawCoreFloor(World& world) {
    for (int y = 7; y <= 25; ++y) {
        for (int x = 8; x <= 40; ++x) {
            std::uint8_t code = 87;
            // Scaling the rows by 1.45 makes the rings wider than they are high: the 8.4 ring
            // reaches 8 tiles sideways but only 5 up or down.
            const float dy = static_cast<float>(y - 16) * 1.45f;
            const float dx = static_cast<float>(x - 24);
            const float d = std::sqrt(dy * dy + dx * dx);
            // Tested before the rings, so the centre row and column run unbroken through all of
            // them.
            if (x == 24 || y == 16) {
                code = 88;
            } else if (d < 4.2f) {
                code = 89;
            } else if (d < 8.4f) {
                code = (x + y) % 2 != 0 ? 90 : 85;
            } else if (d < 13.0f) {
                code = 84;
            }
            world.floor[World::index(x, y)] = code;
        }
    }
}

}  // namespace

void applyLunarWorldTheme(World& world, WarehouseRoom room) {
    const int roomIndex = static_cast<int>(room);
    stripWarehouseProps(world, roomIndex);
    // The room indexes LUNAR_ROOM_EDITS below, so a value outside the table must stop here.
    if (roomIndex < 0 || roomIndex >= static_cast<int>(LUNAR_ROOM_COUNT)) return;
    if (hasEvaSurface(roomIndex)) clearSurface(world);
    applyRoomEdits(world, roomIndex);
    if (room == WarehouseRoom::BlackRelayCore) drawCoreFloor(world);
}

}  // namespace vn
