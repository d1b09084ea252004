// The pack's glue beside the item rules: the run pack's cells as the frame draws them, an item
// request's answer, and the pack's read on the service as it opens.
#pragma once

#include <cstdint>

#include "core/ui_control.h"
#include "game/inventory/pack_context_game.h"

namespace vn {

// The run pack's cells, each marked while the request it waits for is out.
ControlList runPackControls(const PackView& pack);
// An item request's answer, in the item rules' context built now; its sounds are played.
void answerInventoryRequest(const PackContext& ctx, const InventoryAnswered& answered, bool ok, std::int32_t scrapGained);
// The item rules' moves between the pack, the stash and the equipment, in their context built now;
// their sounds are played.
bool equipFromInventory(const PackContext& ctx, InventoryArea area, int index);
void unequipEquipmentSlot(const PackContext& ctx, int slot);
bool transferInventoryItem(const PackContext& ctx, InventoryArea from, int index, InventoryArea to);
// The item's context action on the chosen cell or box (equip, store, install, remove, move); in a
// run an empty cell does nothing.
void inventoryContextAction(const PackContext& ctx);
// The workbench's salvage of the chosen item.
void salvageSelectedWorkbenchItem(const PackContext& ctx);

}  // namespace vn
