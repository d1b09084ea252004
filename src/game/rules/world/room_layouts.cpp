// The room builders: clear the grid, lay the floors, draw the character map of the layout and
// its overlay marks, then set the few tiles that depend on the run.
#include <cstring>

#include "game/rules/world/room_layouts_data.h"
#include "game/rules/world.h"

namespace vn {
namespace {

ObjectKind codeOfMapChar(char ch) {
    for (std::size_t i = 0; i < MAP_CHAR_CODE_COUNT; ++i) {
        if (MAP_CHAR_CODES[i].ch == ch) return MAP_CHAR_CODES[i].code;
    }
    return OBJECT_NONE;  // '.' and anything unknown stay empty
}

void layFloor(World& world, const RoomLayout& layout) {
    world.floor.fill(layout.floorCode);
    for (std::size_t i = 0; i < layout.floorRectCount; ++i) {
        const FloorRect& rect = layout.floorRects[i];
        for (int y = rect.y0; y <= rect.y1; ++y) {
            for (int x = rect.x0; x <= rect.x1; ++x) {
                if (x >= 0 && x < World::WIDTH && y >= 0 && y < World::HEIGHT) world.floor[World::index(x, y)] = rect.code;
            }
        }
    }
}

// Map rows read "YY " followed by one character per tile from layout.firstX. Every code goes in
// through place, so destructibles start with their full hits; the maps stay inside the inner grid.
void drawMap(World& world, const RoomLayout& layout) {
    const char* line = layout.map;
    while (*line != '\0') {
        const char* end = std::strchr(line, '\n');
        const std::size_t length = end ? static_cast<std::size_t>(end - line) : std::strlen(line);
        if (length > 3 && line[0] >= '0' && line[0] <= '9' && line[1] >= '0' && line[1] <= '9' && line[2] == ' ') {
            const int y = (line[0] - '0') * 10 + (line[1] - '0');
            for (std::size_t column = 3; column < length; ++column) {
                const ObjectKind code = codeOfMapChar(line[column]);
                if (code != OBJECT_NONE) world.place(layout.firstX + static_cast<int>(column - 3), y, code);
            }
        }
        if (!end) break;
        line = end + 1;
    }
}

void markOverlay(World& world, const RoomLayout& layout) {
    for (std::size_t i = 0; i < layout.overlayMarkCount; ++i) {
        const OverlayMark& mark = layout.overlayMarks[i];
        if (mark.x < 1 || mark.x > World::WIDTH - 2 || mark.y < 1 || mark.y > World::HEIGHT - 2) continue;
        world.overlay[World::index(mark.x, mark.y)] = mark.code;
    }
}

void drawLayout(World& world, const RoomLayout& layout) {
    layFloor(world, layout);
    drawMap(world, layout);
    markOverlay(world, layout);
}

}  // namespace

void World::buildWarehouseRoom(WarehouseRoom room, int relaysOnline, bool bossDefeated) {
    clearRoom(0);
    floor.fill(87);
    overlay.fill(OVERLAY_NONE);
    for (int x = 4; x <= 43; ++x) {
        objects[index(x, 3)] = OBJECT_WALL;
        objects[index(x, 28)] = OBJECT_WALL;
    }
    for (int y = 3; y <= 28; ++y) {
        objects[index(4, y)] = OBJECT_WALL;
        objects[index(43, y)] = OBJECT_WALL;
    }
    // A value that is not a room of the map (above the last room, or negative) stays an empty
    // walled room.
    const int roomIndex = static_cast<int>(room);
    if (roomIndex < 0 || roomIndex > static_cast<int>(WarehouseRoom::BlackRelayCore)) return;
    drawLayout(*this, ROOM_LAYOUTS[roomIndex]);

    const int terminal = index(24, 16);
    if ((room == WarehouseRoom::SecurityCheck && relaysOnline > 0) ||
        (room == WarehouseRoom::BioContainment && relaysOnline > 1) ||
        (room == WarehouseRoom::PowerSubstation && relaysOnline > 2)) {
        objects[terminal] = OBJECT_RELAY_TERMINAL_ONLINE;
    }
    if (room == WarehouseRoom::BlackRelayCore && bossDefeated) place(32, 16, OBJECT_COOLANT_CANISTER);
}

void World::buildPvpArena() {
    clearRoom(0);
    overlay.fill(OVERLAY_NONE);
    drawLayout(*this, ROOM_LAYOUTS[PVP_ARENA_LAYOUT]);
    extractionPoint = Vec2{768.0f, 512.0f};
}

}  // namespace vn
