#include "game/rules/online_market_rules.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/ui_screen.h"

namespace vn {
namespace {

constexpr const char* CATEGORY_KEYS[MARKET_CATEGORY_COUNT] = {"all",     "weapons", "shields",
                                                              "modules", "gear",    "consumables"};
constexpr const char* CATEGORY_LABELS[MARKET_CATEGORY_COUNT] = {"ALL",     "WEAPONS", "SHIELDS",
                                                                "MODULES", "GEAR",    "CONSUMABLES"};
constexpr const char* SORT_KEYS[MARKET_SORT_COUNT] = {"newest", "price_asc", "price_desc", "rarity", "ending"};
constexpr const char* SORT_LABELS[MARKET_SORT_COUNT] = {"NEWEST", "PRICE LOW", "PRICE HIGH", "RARITY", "ENDING SOON"};
constexpr const char* RARITY_LABELS[5] = {"ALL", "COMMON", "UNCOMMON", "RARE", "PROTOTYPE"};

struct Area {
    int left;
    int top;
    int right;
    int bottom;
    int entry;  // added to the row count for the areas after the rows
};

bool inside(float x, float y, const Area& a) {
    return x >= static_cast<float>(a.left) && x <= static_cast<float>(a.right) && y >= static_cast<float>(a.top) &&
           y <= static_cast<float>(a.bottom);
}

// Row i spans y top + 25 i .. top + 22 + 25 i.
int rowAt(float x, float y, int left, int right, int top, int rows) {
    for (int i = 0; i < rows; ++i) {
        if (inside(x, y, Area{left, top + 25 * i, right, top + 22 + 25 * i, 0})) return i;
    }
    return -1;
}

int firstArea(float x, float y, std::initializer_list<Area> areas, int offset) {
    for (const Area& a : areas) {
        if (inside(x, y, a)) return offset + a.entry;
    }
    return -1;
}

}  // namespace

const char* marketCategoryKey(int category) {
    return CATEGORY_KEYS[std::clamp(category, 0, MARKET_CATEGORY_COUNT - 1)];
}
const char* marketCategoryLabel(int category) {
    return CATEGORY_LABELS[std::clamp(category, 0, MARKET_CATEGORY_COUNT - 1)];
}
const char* marketSortKey(int sort) { return SORT_KEYS[std::clamp(sort, 0, MARKET_SORT_COUNT - 1)]; }
const char* marketSortLabel(int sort) { return SORT_LABELS[std::clamp(sort, 0, MARKET_SORT_COUNT - 1)]; }
const char* marketRarityLabel(int rarity) { return RARITY_LABELS[std::clamp(rarity, -1, 3) + 1]; }

int marketListingFee(int price) { return std::max(static_cast<int>(std::ceil(static_cast<double>(price) * 0.02)), 5); }

int marketSellNet(int price) { return price - static_cast<int>(std::floor(static_cast<double>(price) * 0.05)); }

int marketStartPrice(int salvageValue) {
    const long long price = static_cast<long long>(salvageValue) * 5;
    return static_cast<int>(std::clamp<long long>(price, MARKET_PRICE_MIN, MARKET_PRICE_MAX));
}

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

int marketPointerEntry(int screen, float x, float y, int rows) {
    switch (static_cast<UiScreen>(screen)) {
        case UiScreen::AuctionHouse:
            return firstArea(x, y,
                             {{50, 166, 310, 220, 0},
                              {322, 166, 582, 220, 1},
                              {50, 232, 310, 286, 2},
                              {322, 232, 582, 286, 3},
                              {424, 304, 590, 328, 4}},
                             0);
        case UiScreen::AuctionBrowse: {
            const int filter =
                firstArea(x, y, {{38, 72, 216, 120, 0}, {222, 72, 400, 120, 1}, {406, 72, 602, 120, 2}}, 0);
            if (filter >= 0) return filter;
            if (const int row = rowAt(x, y, 38, 602, 140, rows); row >= 0) return MARKET_BROWSE_FILTER_ENTRIES + row;
            return firstArea(
                x, y,
                {{38, 286, 114, 306, 3}, {120, 286, 196, 306, 4}, {352, 286, 468, 306, 5}, {476, 286, 602, 306, 6}},
                rows);
        }
        case UiScreen::MarketSell:
            if (const int row = rowAt(x, y, 52, 588, 78, rows); row >= 0) return row;
            return firstArea(x, y,
                             {{52, 250, 126, 270, 0},
                              {132, 250, 206, 270, 1},
                              {220, 250, 384, 270, 2},
                              {392, 250, 588, 270, 3},
                              {220, 284, 480, 304, 4},
                              {488, 284, 588, 304, 5}},
                             rows);
        case UiScreen::MyListings:
            if (const int row = rowAt(x, y, 52, 588, 78, rows); row >= 0) return row;
            return firstArea(
                x, y,
                {{52, 282, 128, 302, 0}, {136, 282, 212, 302, 1}, {300, 282, 470, 302, 2}, {478, 282, 588, 302, 3}},
                rows);
        case UiScreen::TradeHistory:
            return firstArea(x, y, {{52, 286, 138, 306, 0}, {146, 286, 232, 306, 1}, {478, 286, 588, 306, 2}}, rows);
        default: return -1;
    }
}

}  // namespace vn
