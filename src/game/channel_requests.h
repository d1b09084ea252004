// A request begun on its channel of the game's table of waits, and a press on a control that
// takes none because another request is out on the channel its action needs: either says why on
// the status line, and nothing else happens (no sound, no step).
#pragma once

#include <cstdint>

#include "core/ui_control.h"
#include "game/rules/online_wait.h"

namespace vn {

struct Game;

// Whether the press on control `at` runs; when its channel is busy the status line says why.
bool pressTaken(Game& game, const ControlList& controls, int at);
// The words of a refused press on control `at`, when it has any.
void sayPressRefusal(Game& game, const ControlList& controls, int at);
// Begins request on its channel from the screen shown: the chain its answer carries, or 0 when the
// channel's request is still out (nothing is to be sent; a press the player made, pressed, says
// why, a step of the game's own says nothing).
std::uint64_t beginChannelRequest(Game& game, const OnlineRequestRecord& request, bool pressed = true);
// An item of the own online room moved, equipped or worked on (a drag's drop, the context key)
// while the room's request is out: true, and the status line says why; nothing else is to happen
// (no step of the item rules, no sound, no other words).
bool roomItemRequestRefused(Game& game);
// A step of the sign-in or entry chain the entry screens wait for, sent by the control pressed,
// said on the status line; 0 while the entry's request is still out.
std::uint64_t beginEntryRequest(Game& game, OnlineWaitFor what, ControlAction pressed = ControlAction::none);

}  // namespace vn
