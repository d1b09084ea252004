// What an item cell says about one stack: its name, its rarity and quantity line, its melee icon
// and the tooltip lines under it. Two sets share one vocabulary: the full set of the safe-room
// panels and the shorter set of the run backpack. Pure over the stack and the item tables.
#pragma once

#include <string>
#include <vector>

#include "core/inventory.h"
#include "core/item_variants.h"

namespace vn {

enum class StatLineSet { Panel, Hud };

// Tooltip labels are padded to this many characters before the value.
inline constexpr std::size_t STAT_LABEL_WIDTH = 13;
// Longest cell title of a panel and of the run backpack.
inline constexpr std::size_t PANEL_TITLE_LIMIT = 28;
inline constexpr std::size_t HUD_TITLE_LIMIT = 30;

// A firearm's numbers as its tooltip shows them (weapon 0 pistol, 1 rifle, 2 shotgun; tier 0..3).
struct FirearmStatNumbers {
    long damage = 0;  // per bullet or pellet
    long roundsPerMinute = 0;
    long magazine = 0;
    long reloadMs = 0;
};
FirearmStatNumbers firearmStatNumbers(int weapon, int tier, const VariantStats& vs);

// The seeded variant name of a procedural stack, else the catalogue name.
std::string itemCellName(const ItemStack& stack);
// Rarity name, " // QTY " and the count.
std::string itemCellLine(const ItemStack& stack);
// The melee weapon's icon (0..11), -1 for anything else.
int itemMeleeIcon(ItemType type);
// Appends the tooltip lines of the set to lines; every stack ends with its QUALITY line.
void appendItemStatLines(std::vector<std::string>& lines, const ItemStack& stack, StatLineSet set);

}  // namespace vn
