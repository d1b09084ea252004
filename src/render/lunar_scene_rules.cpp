// Lunar outpost rules: tables and closed-form tests of cell position, player and clock.
#include "render/lunar_scene_rules.h"

#include <algorithm>
#include <cmath>

#include "core/object_codes.h"

namespace vn {

// Worked lookup: code 19 gives index 3 and so cell 23, while code 29 gives index 13 and so -1.
// Several codes may share a cell, as 20 and 21 both show cell 3.
const std::array<std::int8_t, 68> LUNAR_PROP_CELL = {
    0, 1, 2, 23, 3, 3, 4, 5, 19, 15, 9, 7, 8, -1, 18, 17, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, 10, 11, 16, 16, 10, 17, 14, 4, 10, -1, 21, -1, -1, -1, 19, -1, -1, -1, 22, -1, -1, 2, 20, -1, 12,
    6, -1, 13, -1, -1, -1, -1, -1, -1, 21,
};

int lunarPropCell(int code) {
    if (code < OBJECT_WALL || code > LAST_PROP_CODE) return -1;
    return LUNAR_PROP_CELL[static_cast<std::size_t>(code - OBJECT_WALL)];
}

bool lunarWallCode(int code) {
    return code == OBJECT_WALL || code == OBJECT_WALL_PLATED || code == OBJECT_EXIT || code == OBJECT_LAB_DOOR ||
           code == OBJECT_RETURN_WING_DOOR || code == OBJECT_WALL_BLOCK;
}

bool lunarWallLike(int code) { return lunarWallCode(code) || code == OBJECT_DOORWAY || code == OBJECT_GLASS_PANE; }

LunarOrientation lunarOrientation(const std::vector<std::uint8_t>& codes, int width, int height, int col, int row) {
    auto wallAt = [&](int c, int r) {
        // Column and row are tested separately because the flat index alone would wrap: column -1
        // of row 5 would read the last cell of row 4.
        if (c < 0 || r < 0 || c >= width || r >= height) return false;
        const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(c);
        return i < codes.size() && lunarWallLike(codes[i]);
    };
    // Walls on both axes cancel out, so a corner or crossing gives neither direction, just like a
    // cell with no wall beside it.
    const bool vert = wallAt(col, row - 1) || wallAt(col, row + 1);
    const bool horiz = wallAt(col + 1, row) || wallAt(col - 1, row);
    return {vert && !horiz, horiz && !vert};
}

// The wedge widens with distance: its half-width is 1.61 at dz 1 and 2.05 at dz 5. Walls at or
// below the player's z stay whole.
bool lunarWallCutAway(float cx, float cz, float playerX, float playerZ) {
    const float dz = cz - playerZ;
    return dz > 0.6f && dz < 5.7f && std::fabs(cx - playerX) < 1.5f + 0.11f * dz;
}

float lunarFloorShade(int tile, int row, int col, bool fogFlag) {
    // The second modulo lifts a negative remainder into 0..3: a sum of -1 gives 3, not -1.
    const int k = ((tile + 17 * row + 11 * col) % 4 + 4) % 4;
    return (1.0f - 0.015f * static_cast<float>(k)) * (fogFlag ? 0.64f : 0.76f);
}

// Room 0, row 4, column 7 sums to 656, which is 16 times 41, so the hash is 0 and the cell gets a
// rim.
int lunarCraterHash(int room, int row, int col) { return ((17 * room + 53 * row + 185 + 37 * col) % 41 + 41) % 41; }

int lunarHazardQuarter(float clock) {
    // A clock too large for an integer (or not a number) would make the conversion undefined.
    const float v = 1.45f * clock;
    if (!std::isfinite(v)) return 0;
    const long long n = static_cast<long long>(std::clamp(v, -1.0e15f, 1.0e15f));  // truncates toward zero
    return static_cast<int>(n % 4);
}

std::array<float, 4> lunarHazardBand(int quarter) {
    if (quarter <= 1) {
        const float z = 10.0f + 12.0f * static_cast<float>(quarter);
        return {8.0f, z - 0.8f, 40.0f, z + 0.8f};
    }
    // Quarters 2 and 3 turn the band to run along z, 1.6 wide around x 15 and x 33; quarters 0 and
    // 1 run along x around z 10 and z 22.
    const float x = 15.0f + 18.0f * static_cast<float>(quarter - 2);
    return {x - 0.8f, 7.0f, x + 0.8f, 25.0f};
}

float lunarShieldRingRadius(int k, float shrink) {
    // The clamp stops the shrinking at 28 percent: ring 0 goes from 0.45 to 0.324 at shrink 2.35
    // and stays there for larger values.
    const float m = std::clamp(shrink / 2.35f, 0.0f, 1.0f);
    return (0.45f + 0.22f * static_cast<float>(k)) * (1.0f - 0.28f * m);
}

}  // namespace vn
