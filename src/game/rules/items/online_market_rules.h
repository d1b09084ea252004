// The rules of the player market screens: the filter tables, the shown listing fee and net,
// the starting price of a chosen item and page sizes (the screens' controls are built in
// market_screens.h). Free functions over plain values; none of them fails.
#pragma once

#include <string>
#include <vector>

#include "core/online_records.h"

namespace vn {

inline constexpr int MARKET_CATEGORY_COUNT = 6;
inline constexpr int MARKET_SORT_COUNT = 5;
inline constexpr int MARKET_BROWSE_PER_PAGE = 5;
inline constexpr int MARKET_SELL_PER_PAGE = 6;
inline constexpr int MARKET_LISTINGS_PER_PAGE = 7;
inline constexpr int MARKET_HISTORY_PER_PAGE = 8;
inline constexpr int MARKET_PRICE_MIN = 50;
inline constexpr int MARKET_PRICE_MAX = 10000000;

// The browse screen's rows for the listings the service sent: one a listing, at most a page's
// worth even when the service sends more, which are neither drawn nor pressed.
constexpr int marketBrowseRows(int listingsHeld) {
    return listingsHeld < 0 ? 0 : listingsHeld < MARKET_BROWSE_PER_PAGE ? listingsHeld : MARKET_BROWSE_PER_PAGE;
}

// Request keys and labels of the filters; indices are clamped to their tables.
const char* marketCategoryKey(int category);
const char* marketCategoryLabel(int category);
const char* marketSortKey(int sort);
const char* marketSortLabel(int sort);
// -1 "ALL", then the rarity names.
const char* marketRarityLabel(int rarity);

// Fee shown for listing at a price: max(ceil(price x 0.02), 5).
int marketListingFee(int price);
// What the seller is shown to receive: price - floor(price x 0.05).
int marketSellNet(int price);
// The asking price first offered for a newly chosen item: salvage value x 5 in 50..10000000.
int marketStartPrice(int salvageValue);

// Indices into the inventory of the items that may be listed: in the pack or the stash, and
// not of the kind "starter". Ascending server order.
std::vector<int> marketSellableIndices(const std::vector<OnlineInventoryItem>& inventory);

}  // namespace vn
