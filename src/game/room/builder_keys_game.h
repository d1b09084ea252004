// The open builder's keys and the paint dragged over the room's floor, and the expansion its
// question's YES sends.
#pragma once

#include <cstdint>

#include <optional>

#include "core/ui_control.h"
#include "game/room/station_context_game.h"
#include "render/renderer3d_gl.h"

namespace vn {

// The open builder's key `code` pressed at nowMs (shift held or not): nothing when it did not take
// the key, else what it leaves the game to do (Enter on the panel's focused control).
std::optional<GameStep> handleBuilderKey(const StationContext& ctx, int code, std::uint64_t nowMs, bool shiftHeld);
// The builder panel's walking keys: the focus one control on or back over its list.
void moveBuilderFocus(const StationContext& ctx, int step);
// The expansion question answered YES (by control `pressed`, if any): the service builds the room
// and charges for it.
void expandRoomFromBuilder(const StationContext& ctx, ControlAction pressed = ControlAction::none,
                           std::int64_t argument = 0);
// Paints floor tiles along a drag with the left button, begun by a press in the room, while the
// builder is open, whatever its tool; the room runs 18 usable columns plus 8 for each extra room.
void paintAlongBuilderDrag(const StationContext& ctx, const Renderer3DGL& renderer, float windowX, float windowY,
                           bool leftHeld);

}  // namespace vn
