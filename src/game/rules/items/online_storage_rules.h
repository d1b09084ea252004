// The rules of the online safe-room item screens (dropbox, secure storage, workbench): page
// sizes and counts, the stash page price, what can be equipped directly, the melee icon of a
// cell and what a keyboard entry of a paged list means. Free functions over plain values; none of
// them fails.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/grid_layout.h"
#include "core/inventory.h"
#include "core/menu_rules.h"
#include "core/online_records.h"

namespace vn {

inline constexpr int STORAGE_LIST_PER_PAGE = 7;
inline constexpr int WORKBENCH_LIST_PER_PAGE = 7;
inline constexpr int PACK_CELLS = gridCells(SECURE_STORAGE_PACK_GRID);
inline constexpr int STASH_CELLS_PER_PAGE = gridCells(SECURE_STORAGE_STASH_GRID);
inline constexpr int WORKBENCH_SALVAGE_CELLS = gridCells(WORKBENCH_SALVAGE_GRID);
inline constexpr int STORAGE_TITLE_MAX = 28;
inline constexpr int STORAGE_LINE_MAX = 34;
inline constexpr int WORKBENCH_TITLE_MAX = 27;

inline constexpr const char* LOCATION_PACK = "inventory";
inline constexpr const char* LOCATION_STASH = "stash";
inline constexpr const char* LOCATION_EQUIPPED = "equipped";

// The storage grids a chosen cell lies in.
inline constexpr int STORAGE_SIDE_PACK = 0;
inline constexpr int STORAGE_SIDE_STASH = 1;

// Scrap price of the next secure-stash page: 150 + 100 x (pages - 1), pages at least 1.
int stashPagePrice(int stashPages);
// The refusal of +PAGE the screen gives without asking the service, when the scrap it shows is
// below the price of the next page (the service charges the same price); empty otherwise.
std::string stashPageRefusal(int scrap, int stashPages);
// Stash pages shown: max(stashPages, 1).
int stashPagesShown(int stashPages);
// The shown stash page kept inside 0..pages-1.
int clampStashPage(int page, int stashPages);

// Whether the service's field pack holds as many items as it has cells: one more unequipped or
// taken from the stash would have no cell to be drawn in, so the game refuses it before asking,
// with the words the offline pack gives.
bool onlinePackFull(const std::vector<OnlineInventoryItem>& items);
inline constexpr const char* PACK_FULL_WORDS = "FIELD PACK FULL";

// The cells of one side, the field pack (LOCATION_PACK) or the stash, as the GEAR panel and secure
// storage both draw them: for each cell the index in `inventory` of the item drawn there, -1 for
// an empty cell. `shown` are the cells the player last saw, matched by uuid. An item still on the
// side keeps its cell; one that arrives takes the first cell whose item left or that stood empty,
// and the rest follow in the service's order; a cell whose item left with nothing to take it stays
// empty, so no other item moves; empty cells at the end are dropped. Only the side's first `most`
// items in the service's order are drawn (the pack has no more cells).
std::vector<int> keptItemCells(const std::vector<ItemStack>& shown, const std::vector<OnlineInventoryItem>& inventory,
                               std::string_view location, std::size_t most);

// The melee icon of an item cell: type - 34 (0..11) for a melee weapon, else -1.
int itemCellMeleeIcon(int type);

// The line of a dropbox delivery of scrap.
std::string scrapDeliveryLine(int scrap);
// The status after a delivery was claimed, saying where it went: scrap to the balance, an item to
// the secure stash (where the service puts it).
std::string dropboxClaimStatus(const OnlineMailboxEntry& claimed);

}  // namespace vn
