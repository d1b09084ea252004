// The lunar outpost's drawing rules kept free of GL so tests can check them: which prop-atlas
// cell an object shows, which neighbours count as walls, how doors and railings turn, when a wall
// is cut away for the camera, the floor shading and crater hash, and the relay core's hazard band
// and shield rings. Every function is total: codes or cells outside the grid read as empty.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vn {

// Prop-atlas cell of object codes 16..83 (index code - 16); -1 shows no face.
extern const std::array<std::int8_t, 68> LUNAR_PROP_CELL;
// Cell for any code; -1 outside 16..83.
int lunarPropCell(int code);

// Full-height wall blocks: 16, 17, 49, 53, 54, 57.
bool lunarWallCode(int code);
// Wall blocks, door frames (50) and glass panes (73) steer a neighbour's orientation.
bool lunarWallLike(int code);

// Orientation of the object at (col, row) from its wall-like neighbours; cells outside the grid
// or beyond the code vector are empty.
struct LunarOrientation {
    bool alongZ = false;
    bool alongX = false;
};
LunarOrientation lunarOrientation(const std::vector<std::uint8_t>& codes, int width, int height, int col, int row);

// A wall whose centre lies in the wedge between the player and the camera is cut down.
bool lunarWallCutAway(float cx, float cz, float playerX, float playerZ);

// Grey of a floor tile; the long misty rooms are darker.
float lunarFloorShade(int tile, int row, int col, bool fogFlag);

// Crater hash of a cell: 0 and 7 give a rim, 13 and 29 a rock.
int lunarCraterHash(int room, int row, int col);

// The hazard band's quarter from the hazard clock: trunc(1.45 v) mod 4, sign of the dividend.
int lunarHazardQuarter(float clock);
// The band's rectangle on the floor for a quarter (x0, z0, x1, z1).
std::array<float, 4> lunarHazardBand(int quarter);

// Radius of shield ring k (0..4) for the shrink value.
float lunarShieldRingRadius(int k, float shrink);

}  // namespace vn
