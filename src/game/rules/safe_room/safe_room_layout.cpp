// Safe-room floor plan: module spots, station reach and walkable floor.
#include "game/rules/safe_room/safe_room_layout.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <string>

namespace vn {

const std::array<const char*, SAFE_MODULE_COUNT> SAFE_MODULE_KEYS{
    "locker", "workbench", "deployment", "upgrade", "fabricator", "research", "medbay", "power_core"};
const std::array<const char*, SAFE_MODULE_COUNT> SAFE_MODULE_NAMES{
    "LOCKER", "WORKBENCH", "DEPLOYMENT", "UPGRADE", "FABRICATOR", "RESEARCH", "MED BAY", "POWER CORE"};

namespace {

// Default spots in tiles.
constexpr std::array<float, SAFE_MODULE_COUNT> DEFAULT_X{2.55f, 9.0f, 17.0f, 10.1f, 13.0f, 5.0f, 2.55f, 15.6f};
constexpr std::array<float, SAFE_MODULE_COUNT> DEFAULT_Y{4.55f, 7.85f, 7.0f, 2.7f, 7.8f, 7.85f, 2.7f, 7.85f};

// Half extents in world units of the box each module blocks; the pad blocks only its posts.
constexpr std::array<float, SAFE_MODULE_COUNT> BLOCK_HALF_WIDTH{27, 48, 0, 35, 36, 32, 35, 27};
constexpr std::array<float, SAFE_MODULE_COUNT> BLOCK_HALF_DEPTH{41, 25, 0, 26, 31, 27, 27, 27};
constexpr float BLOCK_MARGIN = 7.0f;

// The deployment pad's six posts on a hexagon of radius 22.
constexpr std::array<Vec2, 6> PAD_POSTS{Vec2{22.0f, 0.0f},     Vec2{11.0f, 19.05f},  Vec2{-11.0f, 19.05f},
                                        Vec2{-22.0f, 0.0f},    Vec2{-11.0f, -19.05f}, Vec2{11.0f, -19.05f}};
constexpr float PAD_POST_HALF = 8.5f;

// Walls of the room in world units; the far wall moves out with each extra room.
constexpr float ROOM_MIN_X = 46.0f;
constexpr float ROOM_MIN_Y = 48.0f;
constexpr float ROOM_MAX_Y = 316.0f;
constexpr float ROOM_FAR_WALL_TILES = 18.55f;
constexpr float PARTITION_TILES = 19.65f;
constexpr float PARTITION_HALF = 8.0f;
constexpr float DOORWAY_MIN_Y = 131.2f;
constexpr float DOORWAY_MAX_Y = 219.2f;

// Fixed furniture of the base room (open boxes).
struct FurnitureBox {
    float minX, maxX, minY, maxY;
};
constexpr std::array<FurnitureBox, 3> FURNITURE{FurnitureBox{115, 205, 53, 119}, FurnitureBox{403, 461, 50, 126},
                                               FurnitureBox{463, 549, 50, 126}};

// Positions are single-precision: a reach measured right on its edge must not hinge on rounding.
constexpr double REACH_SLACK = 1e-3;

// Stations in focus order (the med bay and power core are not stations).
constexpr int FOCUS_STATIONS = 6;

int clampModule(int module) { return std::clamp(module, 0, SAFE_MODULE_COUNT - 1); }

Vec2 moduleCentre(const SafeRoomLayout& layout, int module) {
    const OnlineModulePlacement p = safeRoomModulePlacement(layout, module);
    return {p.x * SAFE_ROOM_TILE, p.y * SAFE_ROOM_TILE};
}

bool moduleBlocks(const SafeRoomLayout& layout, int module, Vec2 pos) {
    const Vec2 c = moduleCentre(layout, module);
    if (module == SAFE_MODULE_DEPLOYMENT) {
        return std::any_of(PAD_POSTS.begin(), PAD_POSTS.end(), [&](Vec2 offset) {
            return std::fabs(pos.x - (c.x + offset.x)) < PAD_POST_HALF &&
                   std::fabs(pos.y - (c.y + offset.y)) < PAD_POST_HALF;
        });
    }
    return std::fabs(pos.x - c.x) < BLOCK_HALF_WIDTH[module] + BLOCK_MARGIN &&
           std::fabs(pos.y - c.y) < BLOCK_HALF_DEPTH[module] + BLOCK_MARGIN;
}

// A station is reached from right beside the box it blocks, on every side, as well as within its
// reach of its centre: a long station's ends lie further from its centre than the reach.
constexpr double BESIDE_BOX_REACH = 6.0;

// The distance from `pos` to the box a station blocks (0 inside it).
double stationGap(int module, Vec2 pos, Vec2 centre) {
    const double dx = std::max(0.0, std::fabs(static_cast<double>(pos.x) - centre.x) - BLOCK_HALF_WIDTH[module] - BLOCK_MARGIN);
    const double dy = std::max(0.0, std::fabs(static_cast<double>(pos.y) - centre.y) - BLOCK_HALF_DEPTH[module] - BLOCK_MARGIN);
    return std::hypot(dx, dy);
}

bool stationInReach(int module, Vec2 pos, Vec2 centre, double fromCentre) {
    if (module == SAFE_MODULE_DEPLOYMENT) return fromCentre <= DEPLOYMENT_PAD_REACH + REACH_SLACK;
    return fromCentre <= STATION_REACH + REACH_SLACK || stationGap(module, pos, centre) <= BESIDE_BOX_REACH + REACH_SLACK;
}

}  // namespace

float safeRoomWidthTiles(int extraRooms) {
    return SAFE_ROOM_WIDTH_TILES + SAFE_ROOM_EXTRA_ROOM_TILES * static_cast<float>(std::max(extraRooms, 0));
}

OnlineModuleLevels safeRoomLevelsShown(const SafeRoomLayout& layout) {
    if (layout.visitedRoom != nullptr) return *layout.visitedRoom;
    const Profile& p = layout.profile;
    return OnlineModuleLevels{p.safeRoomLevel, p.workbenchLevel, p.fabricatorLevel,
                              p.powerCoreLevel, p.teleporterLevel, p.medBayLevel};
}

bool safeModulePresent(const SafeRoomLayout& layout, int module) {
    const OnlineModuleLevels room = safeRoomLevelsShown(layout);
    if (module == SAFE_MODULE_FABRICATOR) return room.fabricator >= 1;
    if (module == SAFE_MODULE_RESEARCH) return room.safeRoom >= 3;
    return module >= 0 && module < SAFE_MODULE_COUNT;
}

OnlineModulePlacement safeRoomModulePlacement(const SafeRoomLayout& layout, int module) {
    const int m = clampModule(module);
    const std::string key = SAFE_MODULE_KEYS[m];
    const float width = safeRoomWidthTiles(layout.extraRooms);
    const auto record = std::find_if(layout.placements.begin(), layout.placements.end(),
                                     [&](const OnlineModulePlacement& p) { return p.key == key; });
    if (record != layout.placements.end()) {
        const bool inside = std::isfinite(record->x) && std::isfinite(record->y) && record->x >= 1.0f &&
                            record->x <= width && record->y >= 1.0f && record->y <= SAFE_ROOM_DEPTH_TILES;
        if (inside) return *record;
    }
    return OnlineModulePlacement{key, DEFAULT_X[m], DEFAULT_Y[m], 0};
}

int safeRoomFocus(const SafeRoomLayout& layout, Vec2 pos) {
    int best = 0;
    double bestDistance = 0.0;
    for (int i = 0; i < FOCUS_STATIONS; ++i) {
        if (!safeModulePresent(layout, i)) continue;
        const Vec2 c = moduleCentre(layout, i);
        const double d = std::hypot(static_cast<double>(pos.x) - c.x, static_cast<double>(pos.y) - c.y);
        if (!stationInReach(i, pos, c, d)) continue;
        if (best == 0 || d < bestDistance) {
            best = i + 1;
            bestDistance = d;
        }
    }
    return best;
}

bool safeRoomCanStand(const SafeRoomLayout& layout, Vec2 pos) {
    const int extra = std::max(layout.extraRooms, 0);
    const float farWall = (SAFE_ROOM_EXTRA_ROOM_TILES * static_cast<float>(extra) + ROOM_FAR_WALL_TILES) * SAFE_ROOM_TILE;
    // Written so that NaN fails every test.
    if (!(pos.x >= ROOM_MIN_X && pos.x <= farWall && pos.y >= ROOM_MIN_Y && pos.y <= ROOM_MAX_Y)) return false;

    const bool inDoorway = pos.y >= DOORWAY_MIN_Y && pos.y <= DOORWAY_MAX_Y;
    for (int k = 0; k < extra && !inDoorway; ++k) {
        const float wall = (SAFE_ROOM_EXTRA_ROOM_TILES * static_cast<float>(k) + PARTITION_TILES) * SAFE_ROOM_TILE;
        if (std::fabs(pos.x - wall) < PARTITION_HALF) return false;
    }

    for (int i = 0; i < SAFE_MODULE_COUNT; ++i) {
        if (safeModulePresent(layout, i) && moduleBlocks(layout, i, pos)) return false;
    }

    return std::none_of(FURNITURE.begin(), FURNITURE.end(), [&](const FurnitureBox& b) {
        return pos.x > b.minX && pos.x < b.maxX && pos.y > b.minY && pos.y < b.maxY;
    });
}

Vec2 safeRoomSpawnPoint(const SafeRoomLayout& layout) {
    if (safeRoomCanStand(layout, SAFE_ROOM_SPAWN)) return SAFE_ROOM_SPAWN;
    for (int row = 2; row <= 9; ++row) {
        for (int column = 3; column <= 16; ++column) {
            const Vec2 centre{(static_cast<float>(column) + 0.5f) * SAFE_ROOM_TILE,
                              (static_cast<float>(row) + 0.5f) * SAFE_ROOM_TILE};
            if (safeRoomCanStand(layout, centre)) return centre;
        }
    }
    return SAFE_ROOM_SPAWN;
}

Vec2 safeRoomVisitorSpot(const SafeRoomLayout& layout) {
    const Vec2 host = safeRoomSpawnPoint(layout);
    const std::array<Vec2, 4> sides{Vec2{SAFE_ROOM_VISITOR_SPACING, 0.0f}, Vec2{-SAFE_ROOM_VISITOR_SPACING, 0.0f},
                                    Vec2{0.0f, SAFE_ROOM_VISITOR_SPACING}, Vec2{0.0f, -SAFE_ROOM_VISITOR_SPACING}};
    for (const Vec2 side : sides) {
        if (safeRoomCanStand(layout, host + side)) return host + side;
    }
    return host;
}

}  // namespace vn
