// Key names for hint tests, as the window system names the keys the tests bind (letters, digits,
// Tab), so a rule can be run under the default bindings and under a rebound set without SDL.
#pragma once

#include <string>

#include "core/settings.h"
#include "game/rules/screens/key_hints.h"

namespace vn::test {

inline std::string windowSystemKeyName(Scancode code) {
    if (code >= scancode::a && code < scancode::a + 26) return std::string(1, static_cast<char>('A' + (code - scancode::a)));
    if (code >= scancode::num1 && code < scancode::num1 + 9) return std::string(1, static_cast<char>('1' + (code - scancode::num1)));
    if (code == scancode::num1 + 9) return "0";
    if (code == scancode::tab) return "Tab";
    return "";
}

inline KeyNamer boundKeyNames(const AppSettings& settings) {
    return [settings](KeyAction action) { return windowSystemKeyName(bindingFor(settings, action)); };
}

// INVENTORY on I and INTERACT on Q, the rest at their defaults.
inline AppSettings reboundInventoryAndInteract() {
    AppSettings s = defaultSettings();
    s.bindings[static_cast<std::size_t>(KeyAction::inventory)] = scancode::a + ('I' - 'A');
    s.bindings[static_cast<std::size_t>(KeyAction::interact)] = scancode::a + ('Q' - 'A');
    return s;
}

}  // namespace vn::test
