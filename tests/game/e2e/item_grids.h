// The item grids of the safe room's panels as drawn, and a point well inside a cell, for tests
// that press or drag items where the player sees them.
#pragma once

namespace vn::test {

// A grid's origin, columns and pitch in canvas units.
struct Grid {
    int x, y, columns, pitch;
};
inline constexpr Grid RUN_PACK{86, 70, 4, 42};
inline constexpr Grid LOCKER_PACK{42, 76, 4, 46};
inline constexpr Grid LOCKER_STASH{342, 62, 6, 38};
inline constexpr Grid CHARACTER_PACK{402, 70, 4, 43};
inline constexpr Grid CHARACTER_STASH{376, 70, 6, 38};

inline float cellX(const Grid& g, int i) { return static_cast<float>(g.x + g.pitch * (i % g.columns) + 10); }
inline float cellY(const Grid& g, int i) { return static_cast<float>(g.y + g.pitch * (i / g.columns) + 10); }

}  // namespace vn::test
