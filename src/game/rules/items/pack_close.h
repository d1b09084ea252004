// Closing the pack: one step for every path that closes it (its key, Esc, the skill tree, a door,
// a trip, a place change, a new run), so a drag in progress ends with it. The dragged item never
// leaves its cell while held, so ending the drag leaves it where it came from; a drag that
// outlived the pack would hang on the pointer when it reopens, and a plain click on the discard
// box would throw the item away.
#pragma once

#include "game/rules/game_state.h"

namespace vn {

// Ends a drag: nothing held, no source or target.
void endPackDrag(DragState& drag);

// Closes the pack (or the station panel or map shown in its place), ends any drag, and leaves
// no focus, cursor or selection behind; every opening chooses its own.
void closePack(GameplayCoreState& core, DragState& drag);

}  // namespace vn
