/*
 * Resets the pack's interface state, with closePack building on endPackDrag.
 */
#include "game/rules/items/pack_close.h"

#include "game/rules/items/pointer_hits.h"

namespace vn {

// Leaves the focus and cursor alone, so by itself it ends a drag without closing the pack.
void endPackDrag(DragState& drag) {
    // What a drag writes goes back to the record's own "nothing held".
    const DragState none;
    // Copying from a default record keeps these values in step with DragState's own initialisers.
    drag.dragging = none.dragging;
    drag.dragPressed = none.dragPressed;
    drag.dragTargetValid = none.dragTargetValid;
    drag.selectedSlot = none.selectedSlot;
    drag.dragSourceArea = none.dragSourceArea;
    drag.dragSourceIndex = none.dragSourceIndex;
    drag.dragTargetArea = none.dragTargetArea;
    drag.dragTargetIndex = none.dragTargetIndex;
}

void closePack(GameplayCoreState& core, DragState& drag) {
    core.inventoryOpen = false;
    core.inventorySelection = 0;
    drag.inventoryFocus = AREA_NONE;
    drag.inventoryCursor = -1;
    endPackDrag(drag);
}

}  // namespace vn
