// Which menu screens declare their controls as a list (the list screens, the market, the front
// screens, the menus, the secure storage and the workbench): the keys and the pointer walk those lists; the other screens still take
// their rows.
#pragma once

#include "core/ui_screen.h"

namespace vn {

bool screenDeclaresControls(UiScreen screen);

}  // namespace vn
