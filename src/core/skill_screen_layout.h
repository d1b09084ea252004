// Where the skill screen ("OPERATIVE PROGRESSION") puts its boxes on the 640 x 360 interface
// canvas: the four tree tabs, the nine skill rows with the status strip under them, and in the
// right column the two major cards, the respec box and the action button. The drawing and the
// pointer both read these, so the two agree on where every box lies. All bounds are inclusive.
#pragma once

#include "core/canvas_rect.h"

namespace vn {

inline constexpr CanvasRow SKILL_TREE_TABS{.first = {24, 45, 114, 69}, .stepX = 96, .count = 4};
inline constexpr CanvasRow SKILL_ROWS{.first = {24, 78, 394, 100}, .stepY = 25, .count = 9};
// Between the last row and the hint line: the screen covers the HUD's banner, so a purchase's
// result or refusal is shown here while the status timer runs.
inline constexpr CanvasRect SKILL_STATUS_STRIP{24, 304, 394, 320};
inline constexpr CanvasRow SKILL_MAJOR_CARDS{.first = {410, 142, 614, 190}, .stepY = 58, .count = 2};
inline constexpr CanvasRect SKILL_RESPEC_BOX{410, 274, 614, 312};
inline constexpr CanvasRect SKILL_ACTION_BUTTON{410, 316, 614, 340};

}  // namespace vn
