// What every control list's drawing shares, whatever its own look.
#pragma once

#include "core/ui_control.h"

namespace vn {

// A pending control as it is drawn: dim, its label running dots, a step every third of a second.
UiControl workingLook(const UiControl& c, float time);

}  // namespace vn
