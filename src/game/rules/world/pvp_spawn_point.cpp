/*
 * Finds a standing place by trying the point itself, then scanning the centres of the whole grid
 * for the nearest free one.
 */
#include "game/rules/world/pvp_spawn_point.h"

#include <limits>

namespace vn {

Vec2 nearestStandingPoint(const World& world, Vec2 point, float radius) {
    if (world.canStand(point, radius)) return point;
    Vec2 best = point;
    float bestDistance = std::numeric_limits<float>::max();
    for (int y = 0; y < World::HEIGHT; ++y) {
        for (int x = 0; x < World::WIDTH; ++x) {
            const Vec2 centre = tileCentre(x, y);
            const float dx = centre.x - point.x;
            const float dy = centre.y - point.y;
            // Squared distance gives the same order without a root.
            const float distance = dx * dx + dy * dy;
            // The cheap distance test goes first and spares most standing checks.
            if (distance < bestDistance && world.canStand(centre, radius)) {
                best = centre;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace vn
