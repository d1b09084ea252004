/*
 * Translates pointer positions into what lies under them and decides what a drop there means.
 * dragTargetAt picks the grids to test from the open panel, and gridTarget marks whether the
 * source may be dropped on the cell found. dropActionFor then names the action from the two areas
 * alone; it does not repeat the validity check, so the target's valid flag has to be honoured
 * separately. All of it works on values passed in and changes nothing.
 */
#include "game/rules/items/pointer_hits.h"

#include <cmath>

namespace vn {

namespace {

bool isItemArea(int area) { return area == AREA_PACK || area == AREA_STASH; }

// A drop on the pack takes items from either side and from the equipment; a drop on the stash
// takes equipment only locally, because the service always returns unequipped items to the pack.
bool dropAllowed(int targetArea, int sourceArea, bool onlineSafeRoom) {
    if (isItemArea(sourceArea)) return true;
    if (sourceArea != AREA_EQUIPMENT) return false;
    return targetArea == AREA_PACK || !onlineSafeRoom;
}

// A refused drop still reports its area and cell; only a miss returns the empty target.
DragTarget gridTarget(const GridLayout& grid, int area, float x, float y, const DragTargetQuery& q) {
    const int cell = gridCellAt(grid, x, y);
    if (cell < 0) return {};
    return DragTarget{area, cell, dropAllowed(area, q.sourceArea, q.onlineSafeRoom)};
}

}  // namespace

int equipmentBoxAt(float x, float y) { return EQUIPMENT_BOXES.boxAt(x, y); }

// Channels count from 1, so subtracting 1 keeps the last channel of a page on that page. Anything
// below 1 gives the first page.
int channelPageFor(int channel) { return channel >= 1 ? (channel - 1) / CHANNELS_OVERLAY_PER_PAGE : 0; }

int nearestDecorPlacement(const std::vector<OnlineDecorPlacement>& placements, float x, float y, float maxDistance) {
    int best = -1;
    float bestDistance = maxDistance;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const float d = std::hypot(placements[i].x - x, placements[i].y - y);
        // A placement exactly at maxDistance still counts, but after a first hit only a strictly
        // nearer one wins, so ties keep the lower index. With a limit of 2, distances 2, 1.5, 1.5
        // give index 1.
        if (d <= bestDistance && (best < 0 || d < bestDistance)) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

DragTarget dragTargetAt(const DragTargetQuery& q, float x, float y) {
    if (!q.inSafeRoom) {
        // In a run the pack is the one grid on offer, and a cell is valid whatever the source.
        const int cell = gridCellAt(RUN_PACK_GRID, x, y);
        return cell < 0 ? DragTarget{} : DragTarget{AREA_PACK, cell, true};
    }
    switch (q.stationPanel) {
        case PANEL_LOCKER: {
            const DragTarget pack = gridTarget(LOCKER_PACK_GRID, AREA_PACK, x, y, q);
            // Tests the area, not validity: a pack cell that refuses the drop must still end the
            // search.
            if (pack.area != AREA_NONE) return pack;
            return gridTarget(LOCKER_STASH_GRID, AREA_STASH, x, y, q);
        }
        case PANEL_WORKBENCH:
            if (q.workbenchBlueprintMode) return {};
            return q.workbenchFromStash ? gridTarget(WORKBENCH_STASH_GRID, AREA_STASH, x, y, q)
                                        : gridTarget(WORKBENCH_PACK_GRID, AREA_PACK, x, y, q);
        case PANEL_CHARACTER: {
            if (q.characterTab != 0) return {};
            const int box = equipmentBoxAt(x, y);
            // Equipment boxes are tested before the grids. Dragging from one box to another is
            // valid too, and dropActionFor turns it into a refocus.
            if (box >= 0) return DragTarget{AREA_EQUIPMENT, box, isItemArea(q.sourceArea) || q.sourceArea == AREA_EQUIPMENT};
            // The two grids overlap on screen: only the side on show takes the drop.
            return q.characterShowsStash ? gridTarget(CHARACTER_STASH_GRID, AREA_STASH, x, y, q)
                                         : gridTarget(CHARACTER_PACK_GRID, AREA_PACK, x, y, q);
        }
        default: return {};
    }
}

DropAction dropActionFor(int s, int t) {
    // Must come first: otherwise pack to pack would match the next test and become a transfer.
    // Only areas are compared, so a different cell of the same area also refocuses.
    if (s == t) return DropAction::Refocus;
    if (isItemArea(s) && isItemArea(t)) return DropAction::Transfer;
    if (isItemArea(s) && t == AREA_EQUIPMENT) return DropAction::Equip;
    if (s == AREA_EQUIPMENT && isItemArea(t)) return DropAction::Unequip;
    return DropAction::None;
}

}  // namespace vn
