// The local profile as a mirror of the service: items, progression, base levels and blueprints
// rebuilt from the online client's last answers, and the item titles, lines and index filters the
// online screens share. Reads the client only; sends nothing and writes no file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/inventory.h"
#include "core/online_records.h"
#include "core/profile.h"
#include "online/online_client.h"

namespace vn {

inline constexpr int ONLINE_MOD_MASK_MAX = 15;
inline constexpr int BLUEPRINT_TYPE_MAX = 45;

// A service item as a local stack: type, rarity and mod mask clamped into range, at least one.
ItemStack stackFromOnlineItem(const OnlineInventoryItem& item);

// Replaces the whole profile with the client's progression and items: nothing worn except what
// the service lists as equipped, the pack capped, the stash whole, no blueprints. The pack and
// the stash keep the cells of the profile's own (keptItemCells), so an answer never moves an
// item from under the pointer.
void mirrorOnlineLoadout(const OnlineClient& client, Profile& profile);

// The player's own module levels and extractions, whichever room was read last; scrap only while
// in the player's own room.
void mirrorOnlineBaseState(const OnlineClient& client, Profile& profile);

// Replaces the blueprint list and keeps the two station cursors inside it.
void mirrorOnlineBlueprints(const OnlineClient& client, Profile& profile, std::int32_t& workbenchSelection,
                            std::int32_t& researchSelection);

// The whole profile rebuilt from the client's records: the items, then the room's levels and the
// blueprints (the item rebuild starts from a default profile), the items' balance kept.
void mirrorOnlineProfile(const OnlineClient& client, Profile& profile, std::int32_t& workbenchSelection,
                         std::int32_t& researchSelection);

// The variant name of a seeded item, else the plain item name.
std::string onlineItemTitleText(const OnlineInventoryItem& item);
// "RARE // <title> x3"; no count for a single item.
std::string onlineItemLineText(const OnlineInventoryItem& item);
// The stack size as the item lines end with it: " x3"; empty for a single item.
std::string stackCountText(int quantity);

// Indices into the inventory, ascending: the pack and the stash; one exact location.
std::vector<int> onlineSalvageIndicesOf(const std::vector<OnlineInventoryItem>& inventory);
std::vector<int> onlineLocationIndicesOf(const std::vector<OnlineInventoryItem>& inventory,
                                         const std::string& location);

}  // namespace vn
