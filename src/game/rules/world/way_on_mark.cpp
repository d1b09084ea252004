#include "game/rules/world/way_on_mark.h"

#include <array>
#include <deque>
#include <vector>

#include "game/rules/enemies/enemy_attack_scene.h"
#include "game/rules/hit_mark.h"
#include "game/rules/world/interaction.h"

namespace vn {
namespace {

// A tile is walkable when an operative a little wider than its body stands at its centre.
constexpr float WALK_CLEARANCE = 10.0f;
constexpr int NO_TILE = -1;
constexpr int LOOK_AHEAD_TILES = 12;
constexpr int UNSEEN = -2;

bool walkable(const World& world, int x, int y) {
    if (x < 0 || y < 0 || x >= World::WIDTH || y >= World::HEIGHT) return false;
    return world.canStand(tileCentre(x, y), WALK_CLEARANCE);
}

// A clear line as wide as a walking operative: its middle and both its sides, so a line that
// only grazes a corner does not count.
bool walkLineClear(const World& world, Vec2 from, Vec2 to) {
    const Vec2 d = to - from;
    const float len = length(d);
    if (len < 0.5f) return true;
    const Vec2 side{-d.y / len * WALK_CLEARANCE, d.x / len * WALK_CLEARANCE};
    return world.lineClear(from, to) && world.lineClear(from + side, to + side) &&
           world.lineClear(from - side, to - side);
}

}  // namespace

bool lunarAirlockSealed(const MissionRuntimeState& mission) {
    return lunarAirlockGuards(mission, WarehouseRoom::StorageA);
}

Vec2 walkLeadPoint(const World& world, Vec2 from, int goalX, int goalY) {
    const Vec2 goalPoint = tileCentre(goalX, goalY);
    const int sx = static_cast<int>(from.x / World::TILE_SIZE);
    const int sy = static_cast<int>(from.y / World::TILE_SIZE);
    if (sx < 0 || sy < 0 || sx >= World::WIDTH || sy >= World::HEIGHT) return goalPoint;
    // Breadth first from the goal, so each tile knows its next step toward it.
    std::vector<int> next(World::TILES, UNSEEN);
    std::deque<int> queue;
    const int goal = World::index(goalX, goalY);
    next[static_cast<std::size_t>(goal)] = NO_TILE;
    queue.push_back(goal);
    const int start = World::index(sx, sy);
    constexpr std::array<std::array<int, 2>, 4> STEPS{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    while (!queue.empty() && next[static_cast<std::size_t>(start)] == UNSEEN) {
        const int at = queue.front();
        queue.pop_front();
        for (const auto& s : STEPS) {
            const int nx = at % World::WIDTH + s[0];
            const int ny = at / World::WIDTH + s[1];
            const int n = World::index(nx, ny);
            if (nx < 0 || ny < 0 || nx >= World::WIDTH || ny >= World::HEIGHT) continue;
            if (next[static_cast<std::size_t>(n)] != UNSEEN) continue;
            if (n != start && !walkable(world, nx, ny)) continue;
            next[static_cast<std::size_t>(n)] = at;
            queue.push_back(n);
        }
    }
    if (next[static_cast<std::size_t>(start)] == UNSEEN) return goalPoint;
    // Along the walk, the last tile still seen in a clear line, looking no farther ahead than the
    // direction needs.
    Vec2 lead = goalPoint;
    int ahead = 0;
    for (int at = next[static_cast<std::size_t>(start)]; at != NO_TILE && ahead < LOOK_AHEAD_TILES;
         at = next[static_cast<std::size_t>(at)], ++ahead) {
        const Vec2 centre = tileCentre(at % World::WIDTH, at / World::WIDTH);
        if (ahead > 0 && !walkLineClear(world, from, centre)) break;
        lead = centre;
    }
    return lead;
}

WayMarkView wayMarkView(const MissionRuntimeState& mission, const World& world, Vec2 operative) {
    WayMarkView view;
    if (!lunarAirlockSealed(mission) || mission.lunarHazard.airlockPhase != 0) return view;
    if (length(AIRLOCK_HATCH_POS - operative) < TILE_REACH) return view;
    view.toward = walkLeadPoint(world, operative, AIRLOCK_HATCH_TILE_X, AIRLOCK_HATCH_TILE_Y);
    view.shown = true;
    view.angleDeg = screenAngleDeg(operative, view.toward);
    return view;
}

}  // namespace vn
