// The keys the game keeps for itself: fixed in the world, in a panel or in the builder, so the
// keyboard settings never hand one to an action that could not have it there. Numbered like
// SDL3's scancodes, as the bindings are.
#pragma once

#include <array>

#include "core/settings.h"

namespace vn {

struct ReservedKey {
    Scancode code;
    const char* use;          // what the game keeps it for, in the game's words
    bool walkable = false;    // the movement actions may still take it: it moves the cursor alike
};

inline constexpr std::array<ReservedKey, 22> RESERVED_KEYS{{
    {5, "ROOM EXPANSION"},            // B, in the builder
    {10, "GRENADES"},                 // G throws
    {14, "THE SKILL TREE"},           // K
    {16, "THE MARKET"},               // M, and the builder's module
    {19, "PVP"},                      // P
    {25, "GRENADES"},                 // V cycles
    {27, "SALVAGE"},                  // X, at the workbench
    {33, "THE EXOTIC SLOT"},          // 4
    {40, "CONFIRM AND CHAT"},         // Return
    {41, "MENUS"},                    // Escape
    {61, "THE CHAT"},                 // F4
    {62, "CHANNELS"},                 // F5
    {63, "FRIENDS"},                  // F6
    {64, "THE PARTY"},                // F7
    {65, "LEAVING A MATCH"},          // F8
    {68, "THE ADMIN CONSOLE"},        // F11 and F12
    {69, "THE ADMIN CONSOLE"},
    {79, "PANEL CURSORS", true},            // the four arrows
    {80, "PANEL CURSORS", true},
    {81, "PANEL CURSORS", true},
    {82, "PANEL CURSORS", true},
    {88, "CONFIRM AND CHAT"},         // keypad Enter
}};

constexpr bool isMoveAction(KeyAction action) {
    return action == KeyAction::moveUp || action == KeyAction::moveDown || action == KeyAction::moveLeft ||
           action == KeyAction::moveRight;
}

// What the game keeps the key for when the action asks for it; nullptr for a key the action may
// have. The arrows, which move the panels' cursors, may still move the operative.
constexpr const char* reservedKeyUse(Scancode code, KeyAction action) {
    for (const ReservedKey& key : RESERVED_KEYS) {
        if (key.code == code) return key.walkable && isMoveAction(action) ? nullptr : key.use;
    }
    return nullptr;
}

}  // namespace vn
