// The pure hit rules of the pointer: which item cell or equipment box lies under a canvas point,
// where a dragged item may be dropped and what the drop does. Free functions over the shared
// canvas layout; none of them fails.
#pragma once

#include <cstdint>
#include <vector>

#include "core/builder_codes.h"
#include "core/grid_layout.h"
#include "core/hud_layout.h"
#include "core/online_records.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"

namespace vn {

// Drag and focus areas: the two inventory areas, then the equipment boxes and the mod rows.
inline constexpr int AREA_NONE = 0;
inline constexpr int AREA_PACK = 1;
inline constexpr int AREA_STASH = 2;
inline constexpr int AREA_EQUIPMENT = 3;
inline constexpr int AREA_MOD_SLOTS = 4;

// The equipment box (slot 0..8) under the point, -1 none.
int equipmentBoxAt(float x, float y);

// The channels overlay page that holds a channel: six a page, channel 1 on page 0.
int channelPageFor(int channel);

// The placed decor nearest to (x, y) within maxDistance tiles; -1 when none is that close.
int nearestDecorPlacement(const std::vector<OnlineDecorPlacement>& placements, float x, float y, float maxDistance);

// What lies under the pointer while an item is held, and whether it may be dropped there.
struct DragTargetQuery {
    bool inSafeRoom = false;
    bool onlineSafeRoom = false;
    int stationPanel = 0;
    int characterTab = 0;  // 0 loadout, 1 style
    bool characterShowsStash = false;
    bool workbenchFromStash = false;
    bool workbenchBlueprintMode = false;
    int sourceArea = AREA_NONE;
};
struct DragTarget {
    int area = AREA_NONE;
    int index = -1;
    bool valid = false;
};
DragTarget dragTargetAt(const DragTargetQuery& query, float x, float y);

// What a valid drop from the source area onto the target area does.
enum class DropAction : std::uint8_t { None, Transfer, Equip, Unequip, Refocus };
DropAction dropActionFor(int sourceArea, int targetArea);

}  // namespace vn
