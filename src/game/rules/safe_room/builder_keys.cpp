/*
 * Turns scancodes into builder actions and keeps the parts of SafeRoomUiState behind them:
 * rotation, snap step, typing run and expansion question. builderKeyOf and builderFocusStep only
 * classify a key, while the turn, snap, typing and question functions change the state.
 * askExpansion opens the question, and a key or a button then ends it through close. No scrap is
 * charged here: the caller gets Yes and acts on it.
 */
#include "game/rules/safe_room/builder_keys.h"

#include <cstddef>

#include "game/rules/safe_room/base_modules.h"
#include "game/rules/safe_room/safe_room_builder.h"
#include "game/rules/screens/ui_rules.h"

namespace vn {
namespace {

constexpr Scancode KEY_B = 5;
constexpr Scancode KEY_G = 10;
constexpr Scancode KEY_M = 16;
constexpr Scancode KEY_R = 21;
constexpr Scancode KEY_RETURN = 40;
constexpr Scancode KEY_ESCAPE = 41;
constexpr Scancode KEY_TAB = 43;
constexpr Scancode KEY_RIGHT = 79;
constexpr Scancode KEY_LEFT = 80;
constexpr Scancode KEY_DOWN = 81;
constexpr Scancode KEY_UP = 82;
constexpr Scancode KEY_KEYPAD_ENTER = 88;

bool allBuilt(int built) { return built >= static_cast<int>(EXPANSION_COSTS.size()); }
// The number of rooms built is also the index of the next price, so callers test allBuilt first;
// with every room built the index would be one past the table. A negative count reads the first
// price.
int nextCost(int built) { return EXPANSION_COSTS[static_cast<std::size_t>(built < 0 ? 0 : built)]; }

// The choice is reset too, so no stale YES stays behind. The answer arrives by value, so clearing
// expansionYesChosen cannot change it.
ExpansionAnswer close(SafeRoomUiState& ui, bool yes) {
    ui.expansionAsked = false;
    ui.expansionYesChosen = false;
    return yes ? ExpansionAnswer::Yes : ExpansionAnswer::No;
}

}  // namespace

BuilderKey builderKeyOf(Scancode code) {
    switch (code) {
        case KEY_R: return BuilderKey::Rotate;
        case KEY_G: return BuilderKey::Snap;
        case KEY_M: return BuilderKey::Module;
        case KEY_B: return BuilderKey::AskExpansion;
        default: return BuilderKey::None;
    }
}

std::string turnBuilderPiece(SafeRoomUiState& ui, bool backwards) {
    ui.builderRotation = rotateBuilder(ui.builderRotation, backwards);
    return "ROTATION " + std::to_string(ui.builderRotation) + " DEG";
}

std::string stepBuilderSnapSize(SafeRoomUiState& ui) {
    static const char* const SNAP_NAMES[3] = {"1.00", "0.50", "0.25"};
    // The result indexes SNAP_NAMES on the next line, so the 3 must match the number of names.
    ui.builderSnap = wrapIndex(ui.builderSnap, 1, 3);
    return std::string("SNAP ") + SNAP_NAMES[ui.builderSnap] + " TILE";
}

int builderFocusStep(Scancode code) {
    switch (code) {
        case KEY_UP:
        case KEY_LEFT: return -1;
        case KEY_DOWN:
        case KEY_RIGHT: return 1;
        default: return 0;
    }
}

void startTypingRun(SafeRoomUiState& ui, std::uint64_t nowMs) {
    ui.typingRun = true;
    ui.typingLastKeyMs = nowMs;
}

bool continueTypingRun(SafeRoomUiState& ui, std::uint64_t nowMs) {
    if (!ui.typingRun) return false;
    // The limit itself still counts as typing: after a key at 10000, one at 11500 continues the
    // run and one at 11501 ends it. Adding on the right avoids an unsigned subtraction that would
    // wrap if nowMs were the smaller value.
    if (nowMs > ui.typingLastKeyMs + TYPING_REST_MS) {
        ui.typingRun = false;
        return false;
    }
    ui.typingLastKeyMs = nowMs;
    return true;
}

std::string expansionQuestion(int built) {
    if (allBuilt(built)) return {};
    return "EXPAND ROOM FOR " + std::to_string(nextCost(built)) + " SCRAP?";
}

std::string expansionKeyLine(int built) {
    if (allBuilt(built)) return "ALL EXTRA ROOMS BUILT";
    return "B EXPAND ROOM // " + std::to_string(nextCost(built)) + " SCRAP";
}

bool askExpansion(SafeRoomUiState& ui, int built) {
    if (allBuilt(built)) return false;
    endBuilderPlacement(ui);
    ui.expansionAsked = true;
    ui.expansionYesChosen = false;
    return true;
}

ExpansionAnswer answerExpansionKey(SafeRoomUiState& ui, Scancode code) {
    switch (code) {
        case KEY_LEFT:
        case KEY_RIGHT:
        // With only two choices, both directions and Tab are the same flip.
        case KEY_TAB: ui.expansionYesChosen = !ui.expansionYesChosen; return ExpansionAnswer::Open;
        case KEY_RETURN:
        case KEY_KEYPAD_ENTER: return close(ui, ui.expansionYesChosen);
        case KEY_ESCAPE: return close(ui, false);
        default: return ExpansionAnswer::Open;
    }
}

ExpansionAnswer answerExpansionButton(SafeRoomUiState& ui, bool yes) { return close(ui, yes); }

}  // namespace vn
