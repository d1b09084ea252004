/*
 * Keeps item stacks in plain vectors where a count below 1 marks an empty cell. Taking units
 * closes the gaps, while clearing a cell or adding a stack leaves the other stacks where they are.
 * Taking and adding both settle whether the request can be met before the inventory changes, one
 * by counting first, the other by working on a copy. The blueprint functions derive price, output
 * and kinship from type number, rarity and family key.
 */
#include "core/inventory.h"

#include <algorithm>
#include <cstdint>

namespace vn {

std::int32_t countItem(const std::vector<ItemStack>& inv, ItemType type) {
    // Summed wide so that hand-edited counts cannot overflow; the result saturates.
    std::int64_t total = 0;
    for (const ItemStack& s : inv) {
        if (s.type == type) total += s.count;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

void compactInventory(std::vector<ItemStack>& inv) {
    inv.erase(std::remove_if(inv.begin(), inv.end(), [](const ItemStack& s) { return s.count < 1; }), inv.end());
}

bool cellEmpty(const ItemStack& cell) { return cell.count < 1; }

// The sign and range tests must come first, since the index is cast to unsigned and read only
// after them.
bool cellHoldsItem(const std::vector<ItemStack>& inv, int index) {
    return index >= 0 && index < static_cast<int>(inv.size()) && !cellEmpty(inv[static_cast<std::size_t>(index)]);
}

// An index past the end changes nothing. Emptying cell 2 of {A, empty, B} leaves just {A}, as the
// trailing gap goes too.
void emptyCell(std::vector<ItemStack>& inv, std::size_t index) {
    if (index >= inv.size()) return;
    inv[index] = ItemStack{};
    while (!inv.empty() && cellEmpty(inv.back())) inv.pop_back();
}

std::size_t cellsHeld(const std::vector<ItemStack>& inv) {
    return static_cast<std::size_t>(std::count_if(inv.begin(), inv.end(), [](const ItemStack& s) { return !cellEmpty(s); }));
}

bool consumeItem(std::vector<ItemStack>& inv, ItemType type, int n) {
    if (n < 1) return true;
    if (inv.empty()) return false;
    // Counts below 1 can only lower this total, so once it covers n the loop below is sure to find
    // n units.
    if (n > countItem(inv, type)) return false;
    int remaining = n;
    for (ItemStack& s : inv) {
        if (remaining == 0) break;
        if (s.type != type || s.count < 1) continue;
        const int take = std::min(s.count, remaining);
        s.count -= take;
        remaining -= take;
    }
    compactInventory(inv);
    return true;
}

bool addItem(std::vector<ItemStack>& inv, const ItemStack& stack, std::size_t maxStacks) {
    if (stack.count < 1) return true;
    // inv is replaced only at the end, so an early return drops the partial work. With a limit of
    // 50, adding 60 to a matching stack of 45 moves 5, then makes stacks of 50 and 5.
    std::vector<ItemStack> copy = inv;
    int remaining = stack.count;
    const bool stackable = itemStackable(stack.type);
    const int maxStack = itemMaxStack(stack.type);
    if (stackable) {
        for (ItemStack& s : copy) {
            if (remaining == 0) break;
            if (cellEmpty(s) || s.type != stack.type || s.rarity != stack.rarity || s.uuid != stack.uuid) continue;
            if (s.count >= maxStack) continue;
            const int moved = std::min(maxStack - s.count, remaining);
            s.count += moved;
            remaining -= moved;
        }
    }
    std::size_t emptyAt = 0;
    while (remaining > 0) {
        ItemStack fresh = stack;
        // Unstackable items take one cell per unit.
        fresh.count = stackable ? std::min(maxStack, remaining) : 1;
        remaining -= fresh.count;
        while (emptyAt < copy.size() && !cellEmpty(copy[emptyAt])) ++emptyAt;
        if (emptyAt < copy.size()) {
            copy[emptyAt] = std::move(fresh);
        } else if (copy.size() >= maxStacks) {
            // The limit applies to cells, gaps included, and is reached only when no gap is left
            // to fill.
            return false;
        } else {
            copy.push_back(std::move(fresh));
        }
    }
    inv = std::move(copy);
    return true;
}

// Types outside the listed ranges, such as 0, 2 to 4 and 23, keep the base of 80.
std::int32_t blueprintCraftCost(const Blueprint& bp) {
    static const float mult[4] = {1.0f, 1.35f, 1.85f, 2.65f};
    const int t = static_cast<int>(bp.type);
    int base = 80;
    if (t == 1) base = 45;
    else if (t >= 5 && t <= 8) base = 180;
    else if (t >= 9 && t <= 11) base = 320;
    else if (t >= 12 && t <= 14) base = 520;
    else if (t >= 15 && t <= 19) base = 75;
    else if (t >= 20 && t <= 22) base = 900;
    else if (t >= 24 && t <= 33) base = 420;
    else if (t >= 34 && t <= 45) base = 260;
    // Rarity bytes above 3 do not occur; they price like a prototype instead of reading past the table.
    const int r = std::min(static_cast<int>(bp.rarity), 3);
    // The cast drops the fraction: type 1 at rarity 1 gives 45 x 1.35 = 60.75, so 60.
    return static_cast<std::int32_t>(static_cast<float>(base) * mult[r]);
}

std::int32_t blueprintCraftQuantity(const Blueprint& bp) {
    const int t = static_cast<int>(bp.type);
    return t >= 15 && t <= 19 ? 2 : 1;
}

bool sameBlueprintFamily(const Blueprint& a, const Blueprint& b) {
    if (a.type != b.type || a.rarity != b.rarity) return false;
    // Only the upper 32 bits must agree; keys differing in the lower half still match.
    if (isProceduralItem(a.type)) return (a.family >> 32) == (b.family >> 32);
    return true;
}

}  // namespace vn
