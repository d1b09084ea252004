// The online safe room's secure storage and workbench screens, whose controls are declared as a
// list: the list for the frame and Enter on the focused control.
#pragma once

#include "core/ui_control.h"

namespace vn {

struct Game;

ControlList storageScreenControlsOf(const Game& game);
void pressStorageScreenControl(Game& game);

}  // namespace vn
