// A loopback service that keeps one character's items, blueprints, scrap, base levels and decor
// and answers the safe room's item, crafting, upgrade and builder requests from them, so that
// every refresh the game makes reads back what the last action did. Shared by the walk-through
// tests and the review shots of the safe room.
#pragma once

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "fake_online_service.h"

namespace vn::test {

// One row of the stock. Tests and makeInStash fill it by position in braces, so a new field
// belongs at the end and the order of the present ones has to stay.
struct SafeRoomStockItem {
    std::string uuid;
    int type = 0;
    int rarity = 0;
    std::string location;  // "inventory", "stash" or "equipped"
    std::string slot;      // the equipment slot name while equipped
    int modsMask = 0;
    int quantity = 1;
};

// One kind of decor. Its row stays in the list when the quantity reaches 0, because
// customization() looks up the names of placed pieces here.
struct SafeRoomStockDecor {
    int decorId = 0;
    std::string name;
    int quantity = 0;  // in stock: not placed
    int rarity = 0;
};

struct SafeRoomStockPlacement {
    int id = 0;
    int decorId = 0;
    std::string x, y;  // tile units as the client sent them
    int rotation = 0;
};

struct SafeRoomStockBlueprint {
    int type = 0;
    int rarity = 0;
    int family = 0;  // the service's family number
    std::string source;
};

// Prices the stand-in charges; the real service has its own, the game only shows the answer.
inline constexpr int SAFE_ROOM_STOCK_UPGRADE_PRICE = 180;
inline constexpr int SAFE_ROOM_STOCK_CRAFT_PRICE = 35;
inline constexpr int SAFE_ROOM_STOCK_RESEARCH_PRICE = 500;
inline constexpr int SAFE_ROOM_STOCK_BLUEPRINT_PRICE = 702;

// The value of one key of a form body; empty when absent.
inline std::string safeRoomStockField(const std::string& body, const std::string& key) {
    const std::string prefix = key + "=";
    std::size_t at = 0;
    while (at < body.size()) {
        // The last field has no '&' after it, so find gives npos and min cuts it back to the
        // body's length; the next step then moves past the end and stops the loop.
        const std::size_t end = std::min(body.find('&', at), body.size());
        // The key is compared only at the start of a field, so "id" does not match inside
        // "decor_id=3". With "type=13&rarity=1" and key "rarity", the second field starts at 8 and
        // ends at 16; the prefix is 7 long, so one character from 15 on is returned: "1". The
        // first of two equal keys wins, and the value comes back as sent, with no decoding.
        if (body.compare(at, prefix.size(), prefix) == 0) return body.substr(at + prefix.size(), end - at - prefix.size());
        at = end + 1;
    }
    return "";
}

// An absent or empty field reads as -1, which is no module or recipe number here, so such a
// request is refused by the normal checks. Text that does not begin with a number makes std::stoi
// throw.
inline int safeRoomStockNumber(const std::string& body, const std::string& key) {
    const std::string text = safeRoomStockField(body, key);
    return text.empty() ? -1 : std::stoi(text);
}

// Holds the state and turns requests into changes and answers. A test fills the fields first, then
// calls serve(), whose handlers take the lock and run one method each. An action checks the
// request, changes the fields and builds its answer from the new values, so the next read agrees
// with it. The stock has to outlive the service, since the handlers keep a pointer to it.
struct SafeRoomServiceStock {
    // The service answers on its own threads; every field is read and written under this lock.
    mutable std::mutex lock;
    std::vector<SafeRoomStockItem> items;
    std::vector<SafeRoomStockBlueprint> blueprints;
    int scrap = 0;
    int baseLevel = 3;
    int workbenchLevel = 1;
    int fabricatorLevel = 1;
    // Only ever counts up, so a uuid is not handed out again even after its item has been removed
    // from the list.
    int made = 0;  // items the stations have made, for fresh uuids
    std::vector<SafeRoomStockDecor> decor;
    std::vector<SafeRoomStockPlacement> placements;
    // Spliced into customization() as it stands, so it needs its own key and no comma at either
    // end.
    std::string modulesJson = R"("modules":[])";  // the floor plan, as a JSON member

    // Takes no lock itself: the caller holds it. The pointer is good only until items grows or
    // loses an element.
    SafeRoomStockItem* find(const std::string& uuid) {
        for (SafeRoomStockItem& item : items) {
            if (item.uuid == uuid) return &item;
        }
        return nullptr;
    }
    // For the test's own thread. It takes the lock, which is not recursive, so a handler that
    // already holds it must use find() instead.
    std::string locationOf(const std::string& uuid) {
        const std::lock_guard<std::mutex> hold(lock);
        const SafeRoomStockItem* item = find(uuid);
        return item ? item->location : "";
    }
    // The count goes up before it is used, so the first item is "made-1". The returned pointer
    // lasts until the list next changes.
    SafeRoomStockItem* makeInStash(int type, int rarity, int quantity) {
        items.push_back({"made-" + std::to_string(++made), type, rarity, "stash", "", 0, quantity});
        return &items.back();
    }

    // Text fields go in without escaping, so uuids, locations and slots must hold no quotes or
    // backslashes.
    std::string itemsJson() const {
        std::string text = "[";
        for (const SafeRoomStockItem& item : items) {
            // The text is longer than the opening bracket once an item has been written, so the
            // comma falls between items and an empty list gives "[]".
            if (text.size() > 1) text += ",";
            text += R"({"uuid":")" + item.uuid + R"(","type":)" + std::to_string(item.type) +
                    R"(,"rarity":)" + std::to_string(item.rarity) + R"(,"variant":0,"quantity":)" +
                    std::to_string(item.quantity) + R"(,"location":")" + item.location + R"(","slot":")" +
                    item.slot + R"(","mods_mask":)" + std::to_string(item.modsMask) + "}";
        }
        return text + "]";
    }
    std::string blueprintsJson() const {
        std::string text = "[";
        for (const SafeRoomStockBlueprint& bp : blueprints) {
            if (text.size() > 1) text += ",";
            text += R"({"type":)" + std::to_string(bp.type) + R"(,"rarity":)" + std::to_string(bp.rarity) +
                    R"(,"family":)" + std::to_string(bp.family) + R"(,"source":")" + bp.source + R"("})";
        }
        return text + "]";
    }
    // The inventory document every item answer carries.
    std::string document() const {
        return R"({"ok":true,"scrap":)" + std::to_string(scrap) + R"(,"items":)" + itemsJson() +
               R"(,"blueprints":)" + blueprintsJson() + R"(,"mailbox":[]})";
    }
    std::string baseState() const {
        return R"({"ok":true,"base_level":)" + std::to_string(baseLevel) + R"(,"workbench_level":)" +
               std::to_string(workbenchLevel) + R"(,"fabricator_level":)" + std::to_string(fabricatorLevel) +
               R"(,"scrap":)" + std::to_string(scrap) + "}";
    }

    std::string customization() const {
        std::string stock = "[";
        for (const SafeRoomStockDecor& d : decor) {
            if (stock.size() > 1) stock += ",";
            stock += R"({"decor_id":)" + std::to_string(d.decorId) + R"(,"name":")" + d.name + R"(","quantity":)" +
                     std::to_string(d.quantity) + R"(,"rarity":)" + std::to_string(d.rarity) + "}";
        }
        std::string placed = "[";
        for (const SafeRoomStockPlacement& pl : placements) {
            if (placed.size() > 1) placed += ",";
            const auto name = std::find_if(decor.begin(), decor.end(),
                                           [&](const SafeRoomStockDecor& d) { return d.decorId == pl.decorId; });
            // x and y go in without quotes, so the text the client sent is read back as a JSON
            // number with the same digits. A piece whose decor is not in the stock list gets an
            // empty name.
            placed += R"({"id":)" + std::to_string(pl.id) + R"(,"decor_id":)" + std::to_string(pl.decorId) +
                      R"(,"x":)" + pl.x + R"(,"y":)" + pl.y + R"(,"rotation":)" + std::to_string(pl.rotation) +
                      R"(,"color":0,"name":")" + (name != decor.end() ? name->name : "") + R"("})";
        }
        return R"({"ok":true,"tiles":[],"inventory":)" + stock + "]," + R"("decor":)" + placed + "]," + modulesJson +
               "}";
    }

    // Answers 409 with the error code the game shows. Callers return it before they change
    // anything, so a refused request costs no scrap.
    static FakeAnswer refused(const char* error) {
        return FakeAnswer{409, std::string(R"({"ok":false,"error":")") + error + R"("})"};
    }

    FakeAnswer move(const FakeRequest& r) {
        SafeRoomStockItem* item = find(safeRoomStockField(r.body, "item_uuid"));
        if (!item) return FakeAnswer{404, R"({"ok":false,"error":"item_not_found"})"};
        item->location = safeRoomStockField(r.body, "location");
        return FakeAnswer{200, document()};
    }
    FakeAnswer installMod(const FakeRequest& r) {
        SafeRoomStockItem* weapon = find(safeRoomStockField(r.body, "weapon_uuid"));
        SafeRoomStockItem* mod = find(safeRoomStockField(r.body, "mod_uuid"));
        // Item types 5 to 8 are the mods, and the weapon must be equipped; otherwise the answer is
        // the same 404 as for an unknown item.
        if (!weapon || weapon->location != "equipped" || !mod || mod->type < 5 || mod->type > 8) {
            return FakeAnswer{404, R"({"ok":false,"error":"item_not_found"})"};
        }
        // Each mod type owns one bit of the mask: type 5 gives 1, type 8 gives 8. A second mod of
        // the same type finds its bit set and is refused.
        const int bit = 1 << (mod->type - 5);
        if ((weapon->modsMask & bit) != 0) return refused("mod_slot_taken");
        weapon->modsMask |= bit;
        // Copied because remove_if shifts items while it runs, and mod would then point at another
        // item's uuid. The weapon's mask is set before this for the same reason: erasing can move
        // the weapon too.
        const std::string modUuid = mod->uuid;
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const SafeRoomStockItem& i) { return i.uuid == modUuid; }),
                    items.end());
        return FakeAnswer{200, document()};
    }
    FakeAnswer craftBlueprint(const FakeRequest& r) {
        const int type = safeRoomStockNumber(r.body, "type");
        const int rarity = safeRoomStockNumber(r.body, "rarity");
        const int family = safeRoomStockNumber(r.body, "family");
        // All three numbers have to match one stored blueprint. The blueprint is not used up: with
        // 800 scrap the first craft leaves 98, and the second is refused for scrap alone.
        const bool known = std::any_of(blueprints.begin(), blueprints.end(), [&](const SafeRoomStockBlueprint& bp) {
            return bp.type == type && bp.rarity == rarity && bp.family == family;
        });
        if (!known) return refused("blueprint_not_owned");
        if (scrap < SAFE_ROOM_STOCK_BLUEPRINT_PRICE) return refused("insufficient_scrap");
        scrap -= SAFE_ROOM_STOCK_BLUEPRINT_PRICE;
        makeInStash(type, rarity, 1);
        return FakeAnswer{200, document()};
    }
    FakeAnswer craftRecipe(const FakeRequest& r) {
        if (safeRoomStockNumber(r.body, "recipe") != 0) return refused("recipe_unknown");
        if (scrap < SAFE_ROOM_STOCK_CRAFT_PRICE) return refused("insufficient_scrap");
        scrap -= SAFE_ROOM_STOCK_CRAFT_PRICE;
        makeInStash(1, 0, 1);  // the combat medkit
        return FakeAnswer{200, document()};
    }
    FakeAnswer research() {
        if (scrap < SAFE_ROOM_STOCK_RESEARCH_PRICE) return refused("insufficient_scrap");
        scrap -= SAFE_ROOM_STOCK_RESEARCH_PRICE;
        // The family number grows with the list, 40 for the first blueprint in an empty archive
        // and 41 for the next, so repeated experiments add distinct entries.
        blueprints.push_back({8, 2, 40 + static_cast<int>(blueprints.size()), "research"});
        return FakeAnswer{200, R"({"ok":true,"scrap":)" + std::to_string(scrap) + R"(,"blueprints":)" +
                                   blueprintsJson() + "}"};
    }
    FakeAnswer upgrade(const FakeRequest& r) {
        const int module = safeRoomStockNumber(r.body, "module");
        // Picks the level to raise, so one price check and one charge serve all three modules.
        // Module 1 with 1200 scrap takes the workbench from 1 to 2 and leaves 1020.
        int* level = module == 0 ? &baseLevel : module == 1 ? &workbenchLevel : module == 2 ? &fabricatorLevel : nullptr;
        if (!level) return refused("module_unknown");
        if (scrap < SAFE_ROOM_STOCK_UPGRADE_PRICE) return refused("insufficient_scrap");
        scrap -= SAFE_ROOM_STOCK_UPGRADE_PRICE;
        ++*level;
        return FakeAnswer{200, baseState()};
    }

    FakeAnswer placeDecor(const FakeRequest& r) {
        const int decorId = safeRoomStockNumber(r.body, "decor_id");
        const auto stocked = std::find_if(decor.begin(), decor.end(),
                                          [&](const SafeRoomStockDecor& d) { return d.decorId == decorId; });
        if (stocked == decor.end() || stocked->quantity < 1) return refused("decor_not_owned");
        --stocked->quantity;
        // Placements are only ever added here, so the size gives each a fresh id, 41 for the
        // first. Code that removed one would need another way to number them.
        const int id = 40 + static_cast<int>(placements.size()) + 1;
        placements.push_back({id, decorId, safeRoomStockField(r.body, "x"), safeRoomStockField(r.body, "y"),
                              safeRoomStockNumber(r.body, "rotation")});
        return FakeAnswer{200, R"({"ok":true,"placement_id":)" + std::to_string(id) + R"(,"name":")" +
                                   stocked->name + R"("})"};
    }

    // Routes the item, crafting, base and decor requests to this stock; one-shot answers scripted on the
    // service still come first.
    void serve(FakeOnlineService& service) {
        // Wraps an action so that the lock is held from its first check until its answer is built.
        // The inner lambda copies the member pointer, as it runs long after serve() has returned.
        const auto locked = [this](FakeAnswer (SafeRoomServiceStock::*answer)(const FakeRequest&)) {
            return [this, answer](const FakeRequest& r) {
                const std::lock_guard<std::mutex> hold(lock);
                return (this->*answer)(r);
            };
        };
        service.handle("inventory/list", [this](const FakeRequest&) {
            const std::lock_guard<std::mutex> hold(lock);
            return FakeAnswer{200, document()};
        });
        service.handle("safe_room/state", [this](const FakeRequest&) {
            const std::lock_guard<std::mutex> hold(lock);
            return FakeAnswer{200, baseState()};
        });
        service.handle("safe_room/customization", [this](const FakeRequest&) {
            const std::lock_guard<std::mutex> hold(lock);
            return FakeAnswer{200, customization()};
        });
        // research() takes no request, so it does not fit locked() and takes the lock in its own
        // lambda, as the three reads above do.
        service.handle("blueprint/research", [this](const FakeRequest&) {
            const std::lock_guard<std::mutex> hold(lock);
            return research();
        });
        service.handle("inventory/move", locked(&SafeRoomServiceStock::move));
        service.handle("workbench/mod_install", locked(&SafeRoomServiceStock::installMod));
        service.handle("blueprint/craft", locked(&SafeRoomServiceStock::craftBlueprint));
        service.handle("fabricator/craft", locked(&SafeRoomServiceStock::craftRecipe));
        service.handle("safe_room/upgrade", locked(&SafeRoomServiceStock::upgrade));
        service.handle("safe_room/decor_place", locked(&SafeRoomServiceStock::placeDecor));
    }
};

}  // namespace vn::test
