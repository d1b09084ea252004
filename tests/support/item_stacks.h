// An item stack in one expression, for tests that fill packs, stashes and inventories.
#pragma once

#include <string>
#include <utility>

#include "core/inventory.h"

namespace vn::test {

inline ItemStack stackOf(ItemType type, int count = 1, Rarity rarity = Rarity::common, std::string uuid = {}) {
    ItemStack s;
    s.type = type;
    s.count = count;
    s.rarity = rarity;
    s.uuid = std::move(uuid);
    return s;
}

}  // namespace vn::test
