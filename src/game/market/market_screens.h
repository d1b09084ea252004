// The market screens' controls for a frame, and the safe room's dropbox beside them. The list's
// order is the keys' order; a control's index is the selection.
// - menu: the four cards, BACK, then the dropbox's button;
// - browse: the CATEGORY, SORT and RARITY steppers, a row per listing sent (an own one dim, and
//   all of them while the next page is read), PREV | NEXT, BUY (while a listing of another is
//   chosen) and BACK;
// - sell: the page's item rows, PREV | NEXT, the PRICE and HOURS steppers, LIST (while an item
//   is chosen) and BACK;
// - own listings: the page's rows, PREV | NEXT, CANCEL LISTING (while one is chosen) and BACK;
// - trade history: PREV | NEXT and BACK; its rows are read, not pressed;
// - dropbox: the page's deliveries, PREVIOUS PAGE, NEXT PAGE and BACK in the slots after them.
#pragma once

#include <span>
#include <string>

#include "core/online_records.h"
#include "core/ui_control.h"
#include "core/ui_screen.h"

namespace vn {

// How the game names what the market shows; the names are made above the rules.
struct MarketNames {
    // A browse row's item: its title, cut to leave room for the stack size.
    std::string (*listingItem)(const OnlineMarketListing& listing) = nullptr;
    // An item's line: rarity, name and stack size.
    std::string (*itemLine)(const OnlineInventoryItem& item) = nullptr;
};

// What the market screens show, read from the online client and the screens' pages. A chosen
// index is -1 when nothing is chosen.
struct MarketScreensState {
    int historyCount = 0;
    int historyPage = 0;
    std::int32_t scrap = 0;
    std::span<const OnlineMarketListing> listings;  // the browse page the service sent
    int listingsTotal = 0;
    int browsePage = 0;
    int browseChosen = -1;
    int category = 0;
    int sort = 0;
    int rarity = -1;
    bool browseReading = false;  // a page for new filters or another page is being read
    std::span<const OnlineInventoryItem> inventory;
    std::span<const int> sellable;  // the inventory's indices that may be listed
    int sellPage = 0;
    int sellChosen = -1;  // an inventory index
    int sellPrice = 0;
    int sellHours = 24;
    std::span<const OnlineMarketListing> ownListings;
    int ownListingsPage = 0;
    int ownListingChosen = -1;
    std::span<const OnlineMailboxEntry> mailbox;
    int dropboxPage = 0;
    MarketNames names;
};

// An item made of a listing's, a trade's or a delivery's type, rarity, variant and quantity, to
// be named like one.
template <typename Record>
OnlineInventoryItem marketRecordItem(const Record& record) {
    OnlineInventoryItem item;
    item.type = record.type;
    item.rarity = record.rarity;
    item.variant = static_cast<std::uint64_t>(record.variant);
    item.quantity = record.quantity;
    return item;
}

// "N S": a price as the market's rows show it.
std::string marketPriceText(int price);

// The screens whose controls are built here.
bool hasMarketControls(UiScreen screen);
// The screen's controls in the keys' order, control `selection` holding the focus; empty for a
// screen whose controls are not built here.
ControlList marketScreenControls(UiScreen screen, const MarketScreensState& state, int selection);

}  // namespace vn
