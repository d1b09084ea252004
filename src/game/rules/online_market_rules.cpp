/*
 * Holds the market's labels, price arithmetic and pointer mapping. Pointer presses become the same
 * entry numbers the keyboard uses, so both inputs can share one handler. The numbering depends on
 * how many rows are shown, which the caller passes in, and the buttons that follow a list move
 * with that count. Out-of-range categories, sorts and rarities are clamped to the nearest valid
 * one rather than refused.
 */
#include "game/rules/online_market_rules.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/market_screen_layout.h"
#include "core/ui_screen.h"

namespace vn {
namespace {

// Keys and labels are looked up by the same index, so a new category goes at the same position in
// both tables. A table left shorter than the count would hold null pointers at its end.
constexpr const char* CATEGORY_KEYS[MARKET_CATEGORY_COUNT] = {"all",     "weapons", "shields",
                                                              "modules", "gear",    "consumables"};
constexpr const char* CATEGORY_LABELS[MARKET_CATEGORY_COUNT] = {"ALL",     "WEAPONS", "SHIELDS",
                                                                "MODULES", "GEAR",    "CONSUMABLES"};
constexpr const char* SORT_KEYS[MARKET_SORT_COUNT] = {"newest", "price_asc", "price_desc", "rarity", "ending"};
constexpr const char* SORT_LABELS[MARKET_SORT_COUNT] = {"NEWEST", "PRICE LOW", "PRICE HIGH", "RARITY", "ENDING SOON"};
// Shifted by one against the rarity number: -1 is ALL, 0 is COMMON and 3 is PROTOTYPE.
constexpr const char* RARITY_LABELS[5] = {"ALL", "COMMON", "UNCOMMON", "RARE", "PROTOTYPE"};

// A pressable box and the keyboard entry it stands for.
struct EntryBox {
    CanvasRect box;
    int entry;
};

// The entry of the first box holding the point, plus `offset` (the row count for the buttons
// after the rows); -1 when none does.
int firstEntry(float x, float y, std::initializer_list<EntryBox> boxes, int offset) {
    for (const EntryBox& b : boxes) {
        if (b.box.contains(x, y)) return offset + b.entry;
    }
    return -1;
}

// The row under the point among the first `rows` rows of the column.
int rowAt(float x, float y, const CanvasRow& column, int rows) {
    CanvasRow shown = column;
    shown.count = rows;
    return shown.boxAt(x, y);
}

// A full page of each list fits in the rows its screen lays out.
static_assert(MARKET_BROWSE_PER_PAGE <= MARKET_BROWSE_ROWS.count);
// These fail the build when a page size grows past its layout; without them the last rows of a
// full page would have no place on screen.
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
const char* marketRarityLabel(int rarity) { return RARITY_LABELS[std::clamp(rarity, -1, 3) + 1]; }

// Two percent rounded up, but at least 5: a price of 1010 gives 20.2 and costs 21, while 100 gives
// 2 and costs 5.
int marketListingFee(int price) { return std::max(static_cast<int>(std::ceil(static_cast<double>(price) * 0.02)), 5); }

// The five percent cut is rounded down, in the seller's favour: 119 gives 5.95, so 5 is taken and
// 114 remains.
int marketSellNet(int price) { return price - static_cast<int>(std::floor(static_cast<double>(price) * 0.05)); }

int marketStartPrice(int salvageValue) {
    // Widened before multiplying, so a large salvage value cannot overflow int before the clamp
    // brings it into the price range.
    const long long price = static_cast<long long>(salvageValue) * 5;
    return static_cast<int>(std::clamp<long long>(price, MARKET_PRICE_MIN, MARKET_PRICE_MAX));
}

// Returns positions in the full inventory, not copies of the items, so the result is stale once
// the inventory is reordered or changed. Starter items are left out wherever they lie.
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

// Entry numbers follow the order filters, rows, buttons, and -1 means nothing was hit. The rows
// argument must be the number of rows on the current page, or the button numbers will not match
// the keyboard's.
int marketPointerEntry(int screen, float x, float y, int rows) {
    switch (static_cast<UiScreen>(screen)) {
        case UiScreen::AuctionHouse:
            return firstEntry(x, y,
                              {{MARKET_MENU_CARD_GRID.box(0), 0},
                               {MARKET_MENU_CARD_GRID.box(1), 1},
                               {MARKET_MENU_CARD_GRID.box(2), 2},
                               {MARKET_MENU_CARD_GRID.box(3), 3},
                               {MARKET_MENU_BACK_BUTTON, MARKET_MENU_BACK_ENTRY},
                               {MARKET_MENU_DROPBOX_BUTTON, MARKET_MENU_DROPBOX_ENTRY}},
                              0);
        case UiScreen::AuctionBrowse: {
            const int filter = firstEntry(
                x, y,
                {{MARKET_BROWSE_CATEGORY_BUTTON, 0}, {MARKET_BROWSE_SORT_BUTTON, 1}, {MARKET_BROWSE_RARITY_BUTTON, 2}},
                0);
            if (filter >= 0) return filter;
            if (const int row = rowAt(x, y, MARKET_BROWSE_ROWS, rows); row >= 0) {
                return MARKET_BROWSE_FILTER_ENTRIES + row;
            }
            // The buttons come after the filters and the shown rows, so the same button has a
            // different number on a short page than on a full one.
            return firstEntry(x, y,
                              {{MARKET_BROWSE_PAGE_BUTTONS.box(0), 0},
                               {MARKET_BROWSE_PAGE_BUTTONS.box(1), 1},
                               {MARKET_BROWSE_BUY_BUTTON, 2},
                               {MARKET_BROWSE_BACK_BUTTON, 3}},
                              MARKET_BROWSE_FILTER_ENTRIES + rows);
        }
        case UiScreen::MarketSell:
            if (const int row = rowAt(x, y, MARKET_SELL_ROWS, rows); row >= 0) return row;
            // With 4 rows shown, the rows are 0 to 3, the page buttons 4 and 5, price 6, hours 7,
            // list 8 and back 9. With no rows the page buttons start at 0.
            return firstEntry(x, y,
                              {{MARKET_SELL_PAGE_BUTTONS.box(0), 0},
                               {MARKET_SELL_PAGE_BUTTONS.box(1), 1},
                               {MARKET_SELL_PRICE_BUTTON, 2},
                               {MARKET_SELL_HOURS_BUTTON, 3},
                               {MARKET_SELL_LIST_BUTTON, 4},
                               {MARKET_SELL_BACK_BUTTON, 5}},
                              rows);
        case UiScreen::MyListings:
            if (const int row = rowAt(x, y, MARKET_LISTINGS_ROWS, rows); row >= 0) return row;
            return firstEntry(x, y,
                              {{MARKET_LISTINGS_PAGE_BUTTONS.box(0), 0},
                               {MARKET_LISTINGS_PAGE_BUTTONS.box(1), 1},
                               {MARKET_LISTINGS_CANCEL_BUTTON, 2},
                               {MARKET_LISTINGS_BACK_BUTTON, 3}},
                              rows);
        default: return -1;
    }
}

}  // namespace vn
