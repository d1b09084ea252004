/*
 * Turns inventory requests into calls on the online client and wraps that client as the service
 * record the item rules use. A request is answered before send returns, so the callback runs
 * inside the call.
 */
#include "game/service/online_inventory_ops.h"

namespace vn {

bool askInventory(OnlineClient& client, const InventoryRequest& request, std::int32_t& scrapGained) {
    switch (request.ask) {
        case InventoryAsk::equip: return client.equipItem(request.itemUuid);
        case InventoryAsk::unequip: return client.unequipItem(request.itemUuid);
        case InventoryAsk::move: return client.moveItem(request.itemUuid, request.location);
        case InventoryAsk::salvage: return client.salvageItem(request.itemUuid, &scrapGained);
        case InventoryAsk::installMod: return client.installWeaponMod(request.itemUuid, request.modUuid);
        case InventoryAsk::removeMod: return client.removeWeaponMod(request.itemUuid, request.modSlot);
    }
    // Reached with a value outside the cases: nothing is asked and it counts as failed.
    return false;
}

InventoryService inventoryServiceFor(OnlineClient& client) {
    // The lambdas copy this pointer, so they work on the caller's client itself and see its later
    // changes.
    OnlineClient* c = &client;
    InventoryService service;
    service.signedIn = [c] { return !c->token.empty() && c->characterId >= 1; };
    service.items = [c]() -> const std::vector<OnlineInventoryItem>& { return c->inventory; };
    service.send = [c](InventoryContext& ctx, const InventoryRequest& request, InventoryAnswered answered) {
        // Stays 0 for requests other than a salvage.
        std::int32_t gained = 0;
        const bool ok = askInventory(*c, request, gained);
        answered(ctx, ok, gained, c->lastError);
        return ok;
    };
    service.consumeItems = [c](const std::vector<std::pair<std::string, std::int32_t>>& items) {
        return c->consumeItems(items);
    };
    service.lastError = [c] { return c->lastError; };
    return service;
}

}  // namespace vn
