#include "game/rules/world.h"

#include <cmath>

namespace vn {
namespace {

enum : std::uint8_t {
    BLOCKS = 1,
    DESTRUCTIBLE = 2,
    EMISSIVE = 4,
};

struct KindRange {
    int first;
    int last;
    std::uint8_t flag;
};

// Every object code with a property, as inclusive code ranges. Code 24 does not block.
constexpr KindRange OBJECT_KIND_PROPERTIES[] = {
    {16, 23, BLOCKS}, {25, 29, BLOCKS}, {49, 49, BLOCKS}, {51, 57, BLOCKS}, {59, 63, BLOCKS},
    {67, 67, BLOCKS}, {70, 74, BLOCKS}, {76, 77, BLOCKS}, {80, 83, BLOCKS},
    {20, 21, DESTRUCTIBLE}, {70, 70, DESTRUCTIBLE},
    {20, 23, EMISSIVE}, {25, 25, EMISSIVE}, {27, 27, EMISSIVE}, {30, 31, EMISSIVE},
    {49, 49, EMISSIVE}, {51, 54, EMISSIVE}, {66, 66, EMISSIVE}, {74, 74, EMISSIVE},
};

constexpr std::array<std::uint8_t, 256> buildKindFlags() {
    std::array<std::uint8_t, 256> flags{};
    for (const KindRange& range : OBJECT_KIND_PROPERTIES) {
        for (int code = range.first; code <= range.last; ++code) flags[code] |= range.flag;
    }
    return flags;
}

constexpr std::array<std::uint8_t, 256> KIND_FLAGS = buildKindFlags();

// World coordinate -> tile column or row. A coordinate counts when its truncated integer lies in
// -31..(span - 1) (so -31..-1 fall in 0); the float test also rejects NaN and huge values before
// any conversion.
bool coordinateToTile(float v, int span, int& tile) {
    if (!(v > -32.0f && v < static_cast<float>(span))) return false;
    tile = static_cast<int>(v) / World::TILE_SIZE;
    return true;
}

}  // namespace

bool blocks(ObjectKind kind) { return (KIND_FLAGS[kind] & BLOCKS) != 0; }
bool isDestructibleObject(ObjectKind kind) { return (KIND_FLAGS[kind] & DESTRUCTIBLE) != 0; }
bool hasWorldEmissive(ObjectKind kind) { return (KIND_FLAGS[kind] & EMISSIVE) != 0; }

void World::place(int x, int y, ObjectKind kind) {
    if (x < 1 || x > WIDTH - 2 || y < 1 || y > HEIGHT - 2) return;
    const int i = index(x, y);
    objects[i] = kind;
    if (kind == OBJECT_BARREL) {
        breakableHits[i] = 3;
    } else if (kind == OBJECT_COOLANT_CANISTER || kind == OBJECT_FUEL_CANISTER) {
        breakableHits[i] = 2;
    }
}

void World::forklift(int x, int y) {
    place(x, y, OBJECT_FORKLIFT_TOP_LEFT);
    place(x + 1, y, OBJECT_FORKLIFT_TOP_RIGHT);
    place(x, y + 1, OBJECT_FORKLIFT_BOTTOM_LEFT);
    place(x + 1, y + 1, OBJECT_FORKLIFT_BOTTOM_RIGHT);
}

bool World::blocked(float px, float py) const {
    int tx = 0;
    int ty = 0;
    if (!coordinateToTile(px, WIDTH * TILE_SIZE, tx) || !coordinateToTile(py, HEIGHT * TILE_SIZE, ty)) return true;
    return blocks(objects[index(tx, ty)]);
}

bool World::canStand(Vec2 p, float radius) const {
    const float r = radius;
    return !blocked(p.x - r, p.y - r) && !blocked(p.x + r, p.y - r) && !blocked(p.x - r, p.y + r) &&
           !blocked(p.x + r, p.y + r);
}

bool World::lineClear(Vec2 a, Vec2 b) const {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len < 1.0f) return true;
    // An infinite or NaN path cannot be walked; treat it as obstructed.
    if (!std::isfinite(len)) return false;
    const float ux = dx / len;
    const float uy = dy / len;
    const float steps = std::trunc(len / 5.0f);
    if (steps < 3.0f) return true;
    // A path that long leaves the grid within a few hundred samples, so the cap never changes
    // the answer; it only keeps the count inside an int.
    const int n = steps > 1.0e6f ? 1000000 : static_cast<int>(steps);
    for (int i = 2; i < n; ++i) {
        const float along = 5.0f * static_cast<float>(i);
        if (blocked(a.x + ux * along, a.y + uy * along)) return false;
    }
    return true;
}

void World::clearRoom(int /*seed*/) {
    objects.fill(0);
    breakableHits.fill(0);
    extractionPoint = Vec2{1168.0f, 528.0f};
}

Vec2 tileCentre(int x, int y) {
    const float size = static_cast<float>(World::TILE_SIZE);
    return {(static_cast<float>(x) + 0.5f) * size, (static_cast<float>(y) + 0.5f) * size};
}

}  // namespace vn
