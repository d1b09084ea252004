// Builder placement bounds and the ghost's snapping.
#include "game/rules/safe_room/safe_room_builder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vn {
namespace {

// Half width and half depth in tiles of each module's footprint.
constexpr std::array<float, SAFE_MODULE_COUNT> HALF_W{0.72f, 1.12f, 0.95f, 0.78f, 0.98f, 0.82f, 0.82f, 0.62f};
// Both tables are indexed by module number, so their entries must stay in the same order as the
// module codes.
constexpr std::array<float, SAFE_MODULE_COUNT> HALF_D{0.44f, 0.48f, 1.08f, 0.5f, 0.62f, 0.54f, 0.48f, 0.62f};

// Clearance to the near walls and to the far wall, in tiles.
constexpr float MODULE_NEAR_CLEARANCE = 1.55f;
constexpr float MODULE_FAR_CLEARANCE = 0.55f;
constexpr float MODULE_BACK_WALL = 9.2f;
constexpr float DECOR_NEAR = 1.35f;
constexpr float DECOR_FAR_CLEARANCE = 0.35f;
constexpr float DECOR_BACK_WALL = 9.4f;

// Bounds are sums of decimal tile sizes: a point right on one must count as inside.
constexpr float BOUND_SLACK = 1e-4f;

// Inclusive at both ends, widened by the slack. A NaN fails both comparisons and so is never
// within.
bool within(float v, float lo, float hi) { return v >= lo - BOUND_SLACK && v <= hi + BOUND_SLACK; }

}  // namespace

// Leaves the ghost, the hovered cell and the selection as they were; with the valid flag cleared,
// an old ghost position no longer counts as a place to build.
void endBuilderPlacement(SafeRoomUiState& ui) {
    ui.builderPlacing = false;
    ui.builderPlaceKind = 0;
    ui.builderPlacementValid = false;
}

void closeBuilder(SafeRoomUiState& ui) {
    endBuilderPlacement(ui);
    ui.builderActive = false;
    ui.builderPaintDrag = false;
    ui.expansionAsked = false;
    ui.expansionYesChosen = false;
    ui.typingRun = false;
    ui.builderFocus = -1;
}

// A snap outside 0..2 takes the nearest end, so -1 gives 1.0 and 7 gives 0.25, and the table is
// never read out of bounds.
float builderSnapStep(int snap) {
    constexpr std::array<float, 3> STEPS{1.0f, 0.5f, 0.25f};
    return STEPS[static_cast<std::size_t>(std::clamp(snap, 0, 2))];
}

Vec2 snapToBuilderGrid(Vec2 ground, int snap) {
    const float step = builderSnapStep(snap);
    // With a step of 0.5, x = 3.3 is 6.6 steps, rounds to 7 and lands on 3.5.
    return {std::round(ground.x / step) * step, std::round(ground.y / step) * step};
}

bool safeRoomModulePlacementValid(const SafeRoomLayout& layout, int module, float x, float y) {
    const auto m = static_cast<std::size_t>(std::clamp(module, 0, SAFE_MODULE_COUNT - 1));
    const float width = safeRoomWidthTiles(layout.extraRooms);
    // The position is the centre, so the footprint's half size is taken off both ends. Module 0
    // may have x from 0.72 + 1.55 = 2.27 and y from 1.99 to 9.2 - 0.44 = 8.76. Only the x limit
    // grows with the extra rooms.
    return within(x, HALF_W[m] + MODULE_NEAR_CLEARANCE, width - HALF_W[m] - MODULE_FAR_CLEARANCE) &&
           within(y, HALF_D[m] + MODULE_NEAR_CLEARANCE, MODULE_BACK_WALL - HALF_D[m]);
}

bool safeRoomDecorPlacementValid(const SafeRoomLayout& layout, float x, float y) {
    const float width = safeRoomWidthTiles(layout.extraRooms);
    return within(x, DECOR_NEAR, width - DECOR_FAR_CLEARANCE) && within(y, DECOR_NEAR, DECOR_BACK_WALL);
}

std::array<std::int32_t, 2> builderTileUnder(Vec2 ground) {
    // Floor comes before the cut to int, because truncation alone would put -0.3 into tile 0
    // instead of -1.
    return {truncatedInt(std::floor(ground.x)), truncatedInt(std::floor(ground.y))};
}

void updateBuilderGhost(SafeRoomUiState& ui, const SafeRoomLayout& layout, bool onGround, Vec2 ground) {
    // A NaN or infinite point counts as no ground. The ghost and hovered cell keep their last
    // values.
    if (!onGround || !std::isfinite(ground.x) || !std::isfinite(ground.y)) {
        ui.builderPlacementValid = false;
        return;
    }
    const Vec2 snapped = snapToBuilderGrid(ground, ui.builderSnap);
    ui.builderGhost = snapped;
    // Taken from the snapped point, so it can differ from builderTileUnder: at x = 2.8 with step 1
    // this cell is 3, while the tile under the pointer is 2.
    ui.builderHoverCell = {truncatedInt(std::floor(snapped.x)), truncatedInt(std::floor(snapped.y))};
    // Judged at the snapped point, where the ghost is drawn. Only when moving a module is
    // builderSelection read as a module number; every other kind uses the decoration bounds.
    ui.builderPlacementValid = ui.builderPlaceKind == PLACE_MOVE_MODULE
                                   ? safeRoomModulePlacementValid(layout, ui.builderSelection, snapped.x, snapped.y)
                                   : safeRoomDecorPlacementValid(layout, snapped.x, snapped.y);
}

}  // namespace vn
