/*
 * Takes the counts as they stand at the call, so a later change to the client's lists shows only
 * when it is called again.
 */
#include "game/service/online_list_sizes.h"

#include <algorithm>

namespace vn {

OnlineListSizes onlineListSizesOf(const OnlineClient& client) {
    auto size = [](const auto& list) { return static_cast<int>(list.size()); };
    OnlineListSizes lists;
    lists.mailbox = size(client.mailbox);
    lists.serverItems = size(client.inventory);
    // Only the two locations onlineSalvageIndicesOf also collects: two pack items, one stashed and
    // one elsewhere give 3 here but 4 in serverItems.
    lists.workbenchItems = static_cast<int>(std::count_if(client.inventory.begin(), client.inventory.end(), [](const auto& item) {
        return item.location == "inventory" || item.location == "stash";
    }));
    lists.marketListings = size(client.marketListings);
    lists.myMarketListings = size(client.myMarketListings);
    lists.marketHistory = size(client.marketHistory);
    lists.channels = size(client.channels);
    lists.players = size(client.players);
    lists.friends = size(client.friends);
    lists.safeRoomRequests = size(client.safeRoomRequests);
    lists.partyInvites = size(client.partyInvites);
    return lists;
}

}  // namespace vn
