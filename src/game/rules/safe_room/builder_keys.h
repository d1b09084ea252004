// The builder's own keys while it is open: R turns the piece, G steps the snap, M the module, and
// B, the one key that spends, only asks "EXPAND ROOM FOR 1500 SCRAP?" with NO chosen. The open
// builder covers the chat, so an Enter there opens nothing: the letters typed right after it are
// typing, and reach none of these keys.
#pragma once

#include <cstdint>
#include <string>

#include "core/settings.h"
#include "game/rules/game_state.h"

namespace vn {

enum class BuilderKey { None, Rotate, Snap, Module, AskExpansion };
BuilderKey builderKeyOf(Scancode code);
// Turning the piece and stepping the snap, whichever input asks (R or the wheel, G, the ROTATE and
// SNAP buttons): one step each, and the words the player reads, "ROTATION 15 DEG" and
// "SNAP 0.25 TILE". The piece turns 15 degrees, backwards with Shift or the wheel turned down.
std::string turnBuilderPiece(SafeRoomUiState& ui, bool backwards);
std::string stepBuilderSnapSize(SafeRoomUiState& ui);
// The walking keys over the builder's list: -1 for Up and Left, +1 for Down and Right, else 0.
int builderFocusStep(Scancode code);

// A run of typing ends once the keyboard rests this long between two presses.
inline constexpr std::uint64_t TYPING_REST_MS = 1500;
// An Enter that opened nothing begins a run at nowMs.
void startTypingRun(SafeRoomUiState& ui, std::uint64_t nowMs);
// A fresh key at nowMs: true while it belongs to the run, which it then holds open from nowMs;
// after a longer rest the run is over and the key is the builder's again.
bool continueTypingRun(SafeRoomUiState& ui, std::uint64_t nowMs);

// The question for the next extra room after `built` rooms, "EXPAND ROOM FOR 1500 SCRAP?"; empty
// once all are built.
std::string expansionQuestion(int built);
// The builder panel's line naming the key that asks: "B EXPAND ROOM // 1500 SCRAP", or
// "ALL EXTRA ROOMS BUILT".
std::string expansionKeyLine(int built);

// B: asks, with NO chosen, ending a placement in progress so the question shows; false (nothing
// asked) once all rooms are built.
bool askExpansion(SafeRoomUiState& ui, int built);

enum class ExpansionAnswer { Open, Yes, No };
// A key while the question is up: it takes every key. Left, Right and Tab move the choice, Enter
// answers the chosen one, Esc answers NO; any other key does nothing. The answer closes it.
ExpansionAnswer answerExpansionKey(SafeRoomUiState& ui, Scancode code);
// The question's YES or NO button pressed: that answer, and the question closes.
ExpansionAnswer answerExpansionButton(SafeRoomUiState& ui, bool yes);

}  // namespace vn
