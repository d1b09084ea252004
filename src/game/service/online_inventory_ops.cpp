#include "game/service/online_inventory_ops.h"

namespace vn {

InventoryService inventoryServiceFor(OnlineClient& client) {
    OnlineClient* c = &client;
    InventoryService service;
    service.signedIn = [c] { return !c->token.empty() && c->characterId >= 1; };
    service.items = [c]() -> const std::vector<OnlineInventoryItem>& { return c->inventory; };
    service.equipItem = [c](const std::string& uuid) { return c->equipItem(uuid); };
    service.unequipItem = [c](const std::string& uuid) { return c->unequipItem(uuid); };
    service.moveItem = [c](const std::string& uuid, const std::string& location) { return c->moveItem(uuid, location); };
    service.consumeItems = [c](const std::vector<std::pair<std::string, std::int32_t>>& items) {
        return c->consumeItems(items);
    };
    service.salvageItem = [c](const std::string& uuid, std::int32_t* scrap) { return c->salvageItem(uuid, scrap); };
    service.installWeaponMod = [c](const std::string& weapon, const std::string& mod) {
        return c->installWeaponMod(weapon, mod);
    };
    service.removeWeaponMod = [c](const std::string& weapon, std::int32_t slot) {
        return c->removeWeaponMod(weapon, slot);
    };
    service.lastError = [c] { return c->lastError; };
    return service;
}

}  // namespace vn
