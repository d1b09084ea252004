// The item operations' view of the service, over the game's online client.
#pragma once

#include "game/rules/items/inventory_ops.h"
#include "online/online_client.h"

namespace vn {

// The request asked of client, on whichever thread owns it; scrapGained takes what a salvage gained.
bool askInventory(OnlineClient& client, const InventoryRequest& request, std::int32_t& scrapGained);

// Each request goes straight to the client; the client must outlive the record.
InventoryService inventoryServiceFor(OnlineClient& client);

}  // namespace vn
