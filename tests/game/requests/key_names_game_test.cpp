// The key names the window system gives the bindings.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include "game/requests/key_names_game.h"
#include "game/rules/screens/key_hints.h"

namespace vn {
namespace {

// Checks the text shown for a binding against SDL's own scancode names, for every code from 1 up.
TEST(KeyNames, UnboundAndAtMostEighteenCharacters) {
    AppSettings settings = defaultSettings();
    EXPECT_EQ(keyName(settings, KeyAction::interact), "E");
    EXPECT_EQ(keyName(settings, KeyAction::inventory), "TAB");  // in capitals, as the hints are
    settings.bindings[static_cast<int>(KeyAction::medkit)] = 0;
    EXPECT_EQ(keyName(settings, KeyAction::medkit), "UNBOUND");
    for (int code = 1; code < SDL_SCANCODE_COUNT; ++code) {
        // Slot 0 is written and moveUp is read back, so the loop relies on moveUp being the first
        // action.
        settings.bindings[0] = code;
        const char* raw = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
        const std::string full = raw == nullptr ? "" : raw;
        const std::string shown = keyName(settings, KeyAction::moveUp);
        if (full.empty()) {
            EXPECT_EQ(shown, "UNBOUND") << code;
        } else {
            // A name of 18 characters stays whole; one of 19 loses its last.
            EXPECT_EQ(shown, keyHintName(full.size() >= 19 ? full.substr(0, 18) : full)) << code;
        }
    }
}

}  // namespace
}  // namespace vn
