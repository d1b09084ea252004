// Where the safe-room builder may put a module or a decoration, and the ghost that follows the
// pointer: the ground point snapped to the chosen step, the tile under it, and whether the piece
// fits there. Positions in tiles; nothing here fails.
#pragma once

#include <array>
#include <cstdint>

#include "core/builder_codes.h"
#include "core/vec2.h"
#include "game/rules/game_state.h"
#include "game/rules/safe_room/safe_room_layout.h"

namespace vn {

// Ends the placement in progress: the banner goes and the builder's panels come back.
void endBuilderPlacement(SafeRoomUiState& ui);
// Closes the builder as its CLOSE does, with the placement, the paint drag, the expansion
// question and the run of typing it held.
void closeBuilder(SafeRoomUiState& ui);

// Snap step in tiles for builderSnap 0, 1, 2 (clamped): 1, 0.5 or 0.25.
float builderSnapStep(int snap);
// The ground point rounded to that step (halves away from zero): the ghost and a room click alike.
Vec2 snapToBuilderGrid(Vec2 ground, int snap);

// Does module (clamped to 0..7) fit with its centre at (x, y)? Bounds inclusive.
bool safeRoomModulePlacementValid(const SafeRoomLayout& layout, int module, float x, float y);
bool safeRoomDecorPlacementValid(const SafeRoomLayout& layout, float x, float y);

// The whole tile under a ground point: the tile a paint click or drag colours, whatever the snap.
std::array<std::int32_t, 2> builderTileUnder(Vec2 ground);

// Moves the ghost to the snapped ground point and judges the placement; without a ground
// point (onGround false) only the placement becomes invalid.
void updateBuilderGhost(SafeRoomUiState& ui, const SafeRoomLayout& layout, bool onGround, Vec2 ground);

}  // namespace vn
