#include "game/rules/items/online_storage_rules.h"

#include <algorithm>

#include "core/items.h"

namespace vn {

int stashPagesShown(int stashPages) { return std::max(stashPages, 1); }

int stashPagePrice(int stashPages) { return 150 + 100 * (stashPagesShown(stashPages) - 1); }

std::string stashPageRefusal(int scrap, int stashPages) {
    const int price = stashPagePrice(stashPages);
    if (scrap >= price) return {};
    return "STASH EXPAND ERROR: NOT ENOUGH SCRAP // +PAGE COSTS " + std::to_string(price);
}

int clampStashPage(int page, int stashPages) { return std::clamp(page, 0, stashPagesShown(stashPages) - 1); }

bool onlinePackFull(const std::vector<OnlineInventoryItem>& items) {
    const auto inPack = std::count_if(items.begin(), items.end(),
                                      [](const OnlineInventoryItem& item) { return item.location == LOCATION_PACK; });
    return inPack >= PACK_CELLS;
}

int itemCellMeleeIcon(int type) {
    const int t = std::clamp(type, 0, ITEM_TYPE_COUNT - 1);
    return isMeleeItem(toItemType(t)) ? std::clamp(t - 34, 0, 11) : -1;
}

std::string scrapDeliveryLine(int scrap) { return "SCRAP DELIVERY // +" + std::to_string(scrap); }

std::string dropboxClaimStatus(const OnlineMailboxEntry& claimed) {
    if (claimed.kind == "scrap") return "DROPBOX DELIVERY CLAIMED // +" + std::to_string(claimed.scrap) + " SCRAP";
    if (claimed.type >= 0) return "DROPBOX DELIVERY CLAIMED // ITEM IN SECURE STASH";
    return "DROPBOX DELIVERY CLAIMED";
}

}  // namespace vn
