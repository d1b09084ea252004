// An item stack in one expression, for tests that fill packs, stashes and inventories.
#pragma once

#include <cstdint>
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

// A stack of a variant item: its seed rolls the stats.
inline ItemStack seededStack(ItemType type, std::uint64_t seed, Rarity rarity = Rarity::common, int count = 1) {
    ItemStack s = stackOf(type, count, rarity);
    s.seed = seed;
    return s;
}

}  // namespace vn::test
