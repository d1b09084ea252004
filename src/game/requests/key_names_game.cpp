/*
 * Turns a bound key into its display text, by way of SDL's scancode names and the key hints'
 * wording.
 */
#include "game/requests/key_names_game.h"

#include <SDL3/SDL.h>

#include "game/rules/screens/key_hints.h"

namespace vn {

std::string keyName(const AppSettings& settings, KeyAction action) { return scancodeName(bindingFor(settings, action)); }

std::string scancodeName(Scancode code) {
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    if (name == nullptr || name[0] == '\0') return "UNBOUND";
    std::string text = name;
    // Cut before the hint wording is applied: 18 characters stay whole, 19 lose one.
    if (text.size() >= 19) text.resize(18);
    return keyHintName(text);
}

}  // namespace vn
