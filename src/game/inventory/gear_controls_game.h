// The character panel's own controls (its tabs, and the loadout page's sides, boxes and cells) and
// the secure locker's cells, as the frame draws them, and a press on one of them.
#pragma once

#include "core/ui_control.h"
#include "game/inventory/pack_context_game.h"

namespace vn {

ControlList characterPanelControls(const PackView& pack);
ControlList lockerControls(const PackView& pack);
// A press on one of their controls: what it chose is changed now, the rest is the step returned.
GameStep pressGearControl(const PackContext& ctx, const UiControl& control, bool rightButton);

}  // namespace vn
