/*
 * Holds the rules behind the online storage screens: stash pages and their price, the pack limit,
 * the layout of item cells and the dropbox texts. The page functions all go through
 * stashPagesShown, so a count of 0 or less acts as one page throughout. keptItemCells is the
 * involved part: it merges the cells last shown with the service's current list so that items stay
 * put.
 */
#include "game/rules/items/online_storage_rules.h"

#include <algorithm>

#include "core/items.h"

namespace vn {

int stashPagesShown(int stashPages) { return std::max(stashPages, 1); }

// One page gives 150, three give 350; a count of 0 is priced like one.
int stashPagePrice(int stashPages) { return 150 + 100 * (stashPagesShown(stashPages) - 1); }

std::string stashPageRefusal(int scrap, int stashPages) {
    const int price = stashPagePrice(stashPages);
    if (scrap >= price) return {};
    return "STASH EXPAND ERROR: NOT ENOUGH SCRAP // +PAGE COSTS " + std::to_string(price);
}

// The upper bound is never below 0, as std::clamp requires.
int clampStashPage(int page, int stashPages) { return std::clamp(page, 0, stashPagesShown(stashPages) - 1); }

bool onlinePackFull(const std::vector<OnlineInventoryItem>& items) {
    const auto inPack = std::count_if(items.begin(), items.end(),
                                      [](const OnlineInventoryItem& item) { return item.location == LOCATION_PACK; });
    return inPack >= PACK_CELLS;
}

// With A, B, C shown and A, C, D served, D fills B's cell and the result draws A, D, C. Without D
// the middle cell is -1 and C still does not move.
std::vector<int> keptItemCells(const std::vector<ItemStack>& shown, const std::vector<OnlineInventoryItem>& inventory,
                               std::string_view location, std::size_t most) {
    std::vector<int> served;  // the side's items, in the service's order
    for (std::size_t i = 0; i < inventory.size() && served.size() < most; ++i) {
        if (inventory[i].location == location) served.push_back(static_cast<int>(i));
    }
    const auto uuidOf = [&](int index) -> const std::string& { return inventory[static_cast<std::size_t>(index)].uuid; };
    const auto wasShown = [&](const std::string& uuid) {
        // An item without a uuid cannot be matched to a cell, so it counts as a newcomer.
        return !uuid.empty() &&
               std::any_of(shown.begin(), shown.end(), [&](const ItemStack& cell) { return cell.uuid == uuid; });
    };
    std::vector<bool> placed(served.size(), false);
    std::vector<std::size_t> newcomers;  // not seen on this side yet, in the service's order
    for (std::size_t i = 0; i < served.size(); ++i) {
        if (!wasShown(uuidOf(served[i]))) newcomers.push_back(i);
    }
    std::size_t nextNewcomer = 0;
    std::vector<int> cells;
    cells.reserve(std::max(shown.size(), served.size()));
    for (const ItemStack& cell : shown) {
        // An index of served.size() stands for "nothing found yet" through the steps below.
        std::size_t at = served.size();
        for (std::size_t i = 0; i < served.size() && !cell.uuid.empty(); ++i) {
            // The placed check keeps one item from being drawn in two cells if a uuid is shown
            // twice.
            if (!placed[i] && uuidOf(served[i]) == cell.uuid) {
                at = i;
                break;
            }
        }
        // Newcomers were picked out beforehand, so an item whose own cell comes later is never
        // used to fill this gap.
        if (at == served.size() && nextNewcomer < newcomers.size()) at = newcomers[nextNewcomer++];
        if (at == served.size()) {
            cells.push_back(-1);  // its item left and nothing takes its place
            continue;
        }
        placed[at] = true;
        cells.push_back(served[at]);
    }
    for (; nextNewcomer < newcomers.size(); ++nextNewcomer) {
        if (!placed[newcomers[nextNewcomer]]) cells.push_back(served[newcomers[nextNewcomer]]);
    }
    while (!cells.empty() && cells.back() < 0) cells.pop_back();
    return cells;
}

int itemCellMeleeIcon(int type) {
    // The clamp comes before the conversion so that a type outside the table is not turned into an
    // ItemType.
    const int t = std::clamp(type, 0, ITEM_TYPE_COUNT - 1);
    return isMeleeItem(toItemType(t)) ? std::clamp(t - 34, 0, 11) : -1;
}

std::string scrapDeliveryLine(int scrap) { return "SCRAP DELIVERY // +" + std::to_string(scrap); }

// Scrap is told by its kind before the type is looked at; a negative type on other kinds gets the
// plain line.
std::string dropboxClaimStatus(const OnlineMailboxEntry& claimed) {
    if (claimed.kind == "scrap") return "DROPBOX DELIVERY CLAIMED // +" + std::to_string(claimed.scrap) + " SCRAP";
    if (claimed.type >= 0) return "DROPBOX DELIVERY CLAIMED // ITEM IN SECURE STASH";
    return "DROPBOX DELIVERY CLAIMED";
}

}  // namespace vn
