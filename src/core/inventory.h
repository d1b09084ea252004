// Item stacks, crafting blueprints, the loadout slot records of the profile, and the inventory
// operations on a plain std::vector<ItemStack>. Operations report failure by their bool
// result and then leave the inventory exactly as it was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/items.h"

namespace vn {

struct ItemStack {
    ItemType type = ItemType::salvageScrap;
    Rarity rarity = Rarity::common;
    std::int32_t count = 0;
    std::uint8_t modsMask = 0;   // bit (1 << slot) per installed weapon mod
    std::uint64_t seed = 0;      // variant seed; 0 for plain items
    std::array<std::uint64_t, 4> modSeeds{};
    std::array<Rarity, 4> modRarities{};
    std::string uuid{};          // online service id; empty for local-only items
};

struct Blueprint {
    ItemType type = ItemType::salvageScrap;   // produced item, below 46
    Rarity rarity = Rarity::common;
    std::uint64_t family = 0;                 // variant family key or seed of the product
    bool captured = false;                    // reverse engineered or dropped, not researched
};

// Firearm slot of the profile; the item type follows from the slot (pistol, rifle, shotgun).
struct LoadoutWeapon {
    Rarity rarity = Rarity::common;
    std::uint8_t modsMask = 0;
    std::uint64_t seed = 0;
    std::array<std::uint64_t, 4> modSeeds{};
    std::array<Rarity, 4> modRarities{};
    std::string uuid;   // carried with the slot; never written to the profile file
};

// Armor piece slot; the item type follows from the slot (armor, helmet, rig).
struct LoadoutGear {
    Rarity rarity = Rarity::common;
    bool equipped = false;
    std::uint64_t seed = 0;
};

// Shield module or melee weapon slot.
struct LoadoutModule {
    bool equipped = false;
    ItemType type = ItemType::kineticShield;
    Rarity rarity = Rarity::common;
    std::uint64_t seed = 0;
};

using Inventory = std::vector<ItemStack>;

std::int32_t countItem(const std::vector<ItemStack>& inv, ItemType type);
// Drops the empty cells: every stack after one moves up.
void compactInventory(std::vector<ItemStack>& inv);
// A cell of a container whose stacks keep their cells (the safe room's pack and stash through an
// equip) holds nothing when its count is below 1.
bool cellEmpty(const ItemStack& cell);
// Whether index names a cell of inv that holds a stack.
bool cellHoldsItem(const std::vector<ItemStack>& inv, int index);
// Empties the cell at index and leaves every other stack in its own cell; empty cells at the end
// are dropped, so the container never ends in one.
void emptyCell(std::vector<ItemStack>& inv, std::size_t index);
// How many cells hold a stack.
std::size_t cellsHeld(const std::vector<ItemStack>& inv);
// Removes n units of the type, earliest stacks first; false (unchanged) when short.
bool consumeItem(std::vector<ItemStack>& inv, ItemType type, int n);
// Stores the whole stack (topping up matching stacks, then new ones in the first empty cells and
// after the last, up to maxStacks) or nothing: on false the inventory is unchanged.
bool addItem(std::vector<ItemStack>& inv, const ItemStack& stack, std::size_t maxStacks);

std::int32_t blueprintCraftCost(const Blueprint& bp);
std::int32_t blueprintCraftQuantity(const Blueprint& bp);
bool sameBlueprintFamily(const Blueprint& a, const Blueprint& b);

}  // namespace vn
