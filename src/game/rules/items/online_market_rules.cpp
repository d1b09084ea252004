/*
 * Supplies the market screens with filter texts, the prices they show and the list of items a
 * player may offer. The text lookups clamp their index, so a stray value lands on the nearest
 * entry instead of outside a table. The price functions are independent of each other: the net
 * does not take off the listing fee. Nothing here keeps state.
 */
#include "game/rules/items/online_market_rules.h"

#include <algorithm>
#include <cmath>

#include "core/market_screen_layout.h"

namespace vn {
namespace {

// Keys and labels share one index, so both tables must keep the same order. Raising a count
// without adding its string still compiles and leaves a null pointer at the end.
constexpr const char* CATEGORY_KEYS[MARKET_CATEGORY_COUNT] = {"all",     "weapons", "shields",
                                                              "modules", "gear",    "consumables"};
constexpr const char* CATEGORY_LABELS[MARKET_CATEGORY_COUNT] = {"ALL",     "WEAPONS", "SHIELDS",
                                                                "MODULES", "GEAR",    "CONSUMABLES"};
constexpr const char* SORT_KEYS[MARKET_SORT_COUNT] = {"newest", "price_asc", "price_desc", "rarity", "ending"};
constexpr const char* SORT_LABELS[MARKET_SORT_COUNT] = {"NEWEST", "PRICE LOW", "PRICE HIGH", "RARITY", "ENDING SOON"};
constexpr const char* RARITY_LABELS[5] = {"ALL", "COMMON", "UNCOMMON", "RARE", "PROTOTYPE"};

// A full page of each list fits in the rows its screen lays out.
static_assert(MARKET_BROWSE_PER_PAGE <= MARKET_BROWSE_ROWS.count);
static_assert(MARKET_SELL_PER_PAGE <= MARKET_SELL_ROWS.count);
static_assert(MARKET_LISTINGS_PER_PAGE <= MARKET_LISTINGS_ROWS.count);
static_assert(MARKET_HISTORY_PER_PAGE <= MARKET_HISTORY_ROWS.count);

}  // namespace

const char* marketCategoryKey(int category) {
    return CATEGORY_KEYS[std::clamp(category, 0, MARKET_CATEGORY_COUNT - 1)];
}
const char* marketCategoryLabel(int category) {
    return CATEGORY_LABELS[std::clamp(category, 0, MARKET_CATEGORY_COUNT - 1)];
}
const char* marketSortKey(int sort) { return SORT_KEYS[std::clamp(sort, 0, MARKET_SORT_COUNT - 1)]; }
const char* marketSortLabel(int sort) { return SORT_LABELS[std::clamp(sort, 0, MARKET_SORT_COUNT - 1)]; }
// The shift by one makes room for "ALL" at -1: rarity 2 reads entry 3, "RARE".
const char* marketRarityLabel(int rarity) { return RARITY_LABELS[std::clamp(rarity, -1, 3) + 1]; }

// Rounds up, with a floor of 5: a price of 100 costs 5, and 260 gives 5.2, so 6.
int marketListingFee(int price) { return std::max(static_cast<int>(std::ceil(static_cast<double>(price) * 0.02)), 5); }

// The cut rounds down in the seller's favour: 99 gives 4.95, so 4 is taken and 95 is left.
int marketSellNet(int price) { return price - static_cast<int>(std::floor(static_cast<double>(price) * 0.05)); }

// The product is formed in 64 bits so a large value cannot overflow before the clamp. A salvage
// value of 8 gives 40, raised to 50.
int marketStartPrice(int salvageValue) {
    const long long price = static_cast<long long>(salvageValue) * 5;
    return static_cast<int>(std::clamp<long long>(price, MARKET_PRICE_MIN, MARKET_PRICE_MAX));
}

// The result holds positions, not items, so it must be built again once the inventory changes.
std::vector<int> marketSellableIndices(const std::vector<OnlineInventoryItem>& inventory) {
    std::vector<int> indices;
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        const OnlineInventoryItem& item = inventory[i];
        if ((item.location == "inventory" || item.location == "stash") && item.kind != "starter") {
            indices.push_back(static_cast<int>(i));
        }
    }
    return indices;
}

}  // namespace vn
