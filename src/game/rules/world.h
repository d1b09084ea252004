// The tile grid of the room the player is in: four byte layers of 48 x 32 tiles and the room's
// extraction point, with the object-kind properties and the movement, standing and sight tests
// every actor and bullet uses. Nothing here fails: writes outside the inner grid are ignored and
// positions outside the grid (or not numbers at all) count as blocked.
#pragma once

#include <array>
#include <cstdint>

#include "core/object_codes.h"
#include "core/vec2.h"

namespace vn {

// Object code of one tile; 0 is empty.
using ObjectKind = std::uint8_t;

// Stops movement, standing and line of sight.
bool blocks(ObjectKind kind);
// Can be shot apart (the hits live in World::breakableHits).
bool isDestructibleObject(ObjectKind kind);
// Carries a light of its own in the 3D world.
bool hasWorldEmissive(ObjectKind kind);

struct World {
    static constexpr int WIDTH = 48;
    static constexpr int HEIGHT = 32;
    static constexpr int TILES = WIDTH * HEIGHT;
    static constexpr int TILE_SIZE = 32;  // world units per tile side

    std::array<std::uint8_t, TILES> floor{};
    std::array<ObjectKind, TILES> objects{};
    std::array<std::uint8_t, TILES> overlay{};
    std::array<std::uint8_t, TILES> breakableHits{};
    Vec2 extractionPoint{1168.0f, 528.0f};

    static constexpr int index(int x, int y) { return y * WIDTH + x; }

    // Puts an object in a tile of the inner grid (1..46 x 1..30); the outer ring is left alone.
    // Destructible kinds get their full hits; any other kind keeps the hits the tile had.
    void place(int x, int y, ObjectKind kind);
    // A 2 x 2 forklift with its top-left quarter at (x, y); quarters off the inner grid are dropped.
    void forklift(int x, int y);

    bool blocked(float px, float py) const;
    // Tests the four corners of the square of half-size radius around p.
    bool canStand(Vec2 p, float radius) const;
    // Samples the path every 5 units, skipping the first 10 units and the last stretch.
    bool lineClear(Vec2 a, Vec2 b) const;
    // Empties objects and hits and puts the extraction point back; floor and overlay are left
    // for the layout builder, which writes all of both.
    void clearRoom(int seed);

    // Draws one facility room (room_layouts.cpp). relaysOnline lights the room's relay terminal
    // once enough relays are up; bossDefeated adds the final room's breakable at (32, 16).
    void buildWarehouseRoom(WarehouseRoom room, int relaysOnline, bool bossDefeated);
    // Draws the PvP arena (room_layouts.cpp).
    void buildPvpArena();
};

// The world position of a tile's centre.
Vec2 tileCentre(int x, int y);

}  // namespace vn
