// The names the keyboard settings show for the bound keys, from the window system's key names.
#pragma once

#include <string>

#include "core/settings.h"

namespace vn {

// The display name of a binding: "UNBOUND" for no name, at most 18 characters.
std::string keyName(const AppSettings& settings, KeyAction action);
// The same name for a key by its code.
std::string scancodeName(Scancode code);

}  // namespace vn
