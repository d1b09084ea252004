// The player market screens: the menu, browsing with filters and pages, listing an own item,
// the own listings with cancelling, and the trade history (its controls declared as a list).
#include <algorithm>

#include "core/market_screen_layout.h"
#include "game/game.h"
#include "game/market_screens_controls.h"
#include "game/rules/controls.h"
#include "game/rules/online_market_rules.h"
#include "game/rules/online_status.h"
#include "game/rules/service_error_words.h"
#include "game/service/online_mirror.h"

namespace vn {
namespace {

// Draws the market screens from the online state and turns presses on them into service requests.
// fillOnlineMarketUiFrame picks a fill function by the current screen, and activateMarketUi hands
// the selected entry number to that screen's handler. For browsing, selling and own listings both
// sides count rows with the same helpers, so an entry number names the row that was drawn. Lists
// come from the client while pages and selections sit in the online state, so a stored index holds
// only until its list is read again. Trade history presses run through a control list instead.
bool isMarketScreen(UiScreen screen) { return screen >= UiScreen::AuctionHouse && screen <= UiScreen::TradeHistory; }

// Signed, so a count compares directly with selections, where -1 stands for none.
int sizeOf(const auto& list) { return static_cast<int>(list.size()); }

// A listing or trade is named through an item made of its type, rarity, variant and quantity.
OnlineInventoryItem itemOfRecord(const auto& record) {
    OnlineInventoryItem item;
    item.type = record.type;
    item.rarity = record.rarity;
    item.variant = static_cast<std::uint64_t>(record.variant);
    item.quantity = record.quantity;
    return item;
}

// Every row starts enabled; fillBrowse switches the player's own listings off afterwards.
PanelLine3DGL marketRow(std::string text, std::string value, std::string detail, bool selected) {
    PanelLine3DGL row;
    row.text = std::move(text);
    row.value = std::move(value);
    row.detail = std::move(detail);
    row.selected = selected;
    row.enabled = true;
    return row;
}

std::string priceText(int price) { return std::to_string(price) + " S"; }

// A browse row's item: the title cut to make room for the stack size, which always shows.
constexpr std::size_t BROWSE_ITEM_MAX = 34;
std::string browseItemText(const Game& game, const OnlineMarketListing& listing) {
    const std::string count = stackCountText(listing.quantity);
    // A count text of 4 characters leaves the title 34 - 4 = 30. The subtraction is unsigned, so
    // the count text must never be longer than BROWSE_ITEM_MAX.
    return game.clipOnline(game.onlineItemTitle(itemOfRecord(listing)), BROWSE_ITEM_MAX - count.size()) + count;
}

void fillBrowse(const Game& game, Ui3DGLFrame& frame) {
    const OnlineClient& client = game.onlineClient;
    const OnlineRuntimeState& online = game.online;
    frame.liveListings = client.marketTotal;
    frame.browsePage = online.marketBrowsePage;
    // The client holds just the fetched page, so the page count comes from the service's total and
    // the rows below are read from index 0.
    frame.browsePages = pageCount(client.marketTotal, MARKET_BROWSE_PER_PAGE);
    frame.browseSelected = online.marketBrowseSelected;
    frame.categoryLabel = marketCategoryLabel(online.marketCategory);
    frame.sortLabel = marketSortLabel(online.marketSort);
    frame.rarityLabel = marketRarityLabel(online.marketRarity);
    for (int i = 0; i < marketBrowseRows(sizeOf(client.marketListings)); ++i) {
        const OnlineMarketListing& listing = client.marketListings[static_cast<std::size_t>(i)];
        const bool selected = i == online.marketBrowseSelected;
        PanelLine3DGL row = marketRow(browseItemText(game, listing),
                                      game.clipOnline(listing.seller + (listing.own ? " [YOU]" : ""), 18),
                                      priceText(listing.price), selected);
        // Drawn disabled, yet activateBrowse still lets the row be selected; buyChosenListing is
        // what turns an own listing down.
        row.enabled = !listing.own;
        frame.marketRows.push_back(std::move(row));
        // Set only when the selection is among the drawn rows; otherwise the frame keeps the value
        // it came with.
        if (selected) frame.browseSelectedPrice = listing.price;
    }
}

void fillSell(const Game& game, Ui3DGLFrame& frame) {
    const OnlineRuntimeState& online = game.online;
    // These are positions in the client's inventory, not items. Paging runs over this list, while
    // the selection is stored as an inventory position.
    const std::vector<int> sellable = game.onlineMarketSellIndices();
    frame.sellPage = online.marketSellPage;
    frame.sellSelected = online.marketSellItem;
    frame.sellPrice = online.marketSellPrice;
    frame.sellHours = online.marketSellHours;
    // Fee and net are worked out here from the price being set; the fee named after listing is the
    // one listMarketItem reports.
    frame.sellFee = marketListingFee(online.marketSellPrice);
    frame.sellNet = marketSellNet(online.marketSellPrice);
    frame.sellPages = pageCount(sizeOf(sellable), MARKET_SELL_PER_PAGE);
    // Turns the page into an offset in the sellable list: if a page held 5 rows, row 2 of page 1
    // would be sellable[5 + 2].
    const int first = online.marketSellPage * MARKET_SELL_PER_PAGE;
    for (int i = 0; i < pagedRows(sizeOf(sellable), online.marketSellPage, MARKET_SELL_PER_PAGE); ++i) {
        const int index = sellable[static_cast<std::size_t>(first + i)];
        const OnlineInventoryItem& item = game.onlineClient.inventory[static_cast<std::size_t>(index)];
        // Compared by inventory position, not by row, so the mark stays with the item when the
        // page changes.
        frame.marketRows.push_back(
            marketRow(game.clipOnline(game.onlineItemLine(item), 62), {}, {}, index == online.marketSellItem));
    }
}

void fillListings(const Game& game, Ui3DGLFrame& frame) {
    const OnlineRuntimeState& online = game.online;
    const std::vector<OnlineMarketListing>& listings = game.onlineClient.myMarketListings;
    frame.listingsPage = online.marketListingsPage;
    frame.listingsSelected = online.marketListingsSelected;
    frame.listingsPages = pageCount(sizeOf(listings), MARKET_LISTINGS_PER_PAGE);
    // The client keeps all own listings at once, so the page is cut out here, unlike browsing,
    // where each page is fetched.
    const int first = online.marketListingsPage * MARKET_LISTINGS_PER_PAGE;
    for (int i = 0; i < pagedRows(sizeOf(listings), online.marketListingsPage, MARKET_LISTINGS_PER_PAGE); ++i) {
        const OnlineMarketListing& listing = listings[static_cast<std::size_t>(first + i)];
        const std::string text =
            game.onlineItemLine(itemOfRecord(listing)) + " // " + priceText(listing.price) + " // " + listing.seller;
        // The selection counts from the start of the whole list, hence first + i; a listing chosen
        // on another page stays chosen but is not marked here.
        frame.marketRows.push_back(
            marketRow(game.clipOnline(text, 62), {}, {}, first + i == online.marketListingsSelected));
    }
}

void fillHistory(const Game& game, Ui3DGLFrame& frame) {
    const OnlineRuntimeState& online = game.online;
    const std::vector<OnlineMarketHistoryEntry>& history = game.onlineClient.marketHistory;
    frame.historyPage = online.marketHistoryPage;
    frame.historyPages = pageCount(sizeOf(history), MARKET_HISTORY_PER_PAGE);
    const int first = online.marketHistoryPage * MARKET_HISTORY_PER_PAGE;
    for (int i = 0; i < pagedRows(sizeOf(history), online.marketHistoryPage, MARKET_HISTORY_PER_PAGE); ++i) {
        const OnlineMarketHistoryEntry& entry = history[static_cast<std::size_t>(first + i)];
        // Any role other than "sold" is shown as a purchase, and the other party is then the
        // seller.
        const bool sold = entry.role == "sold";
        const std::string line = game.onlineItemLine(itemOfRecord(entry));
        frame.marketRows.push_back(marketRow(game.clipOnline((sold ? "SOLD " : "BOUGHT ") + line, 48),
                                             game.clipOnline(sold ? "TO " + entry.buyer : "FROM " + entry.seller, 20),
                                             priceText(entry.price), false));
    }
    // pressMarketScreenControl builds its list with the same function, so what is drawn and what a
    // press reaches follow one layout.
    frame.controls = marketScreenControlsOf(game);
}

// Entries 0 to 3 fetch their data first and change the screen only on success; a failed fetch
// leaves the menu up with the reason on the status line.
void activateMarketMenu(Game& game, int entry) {
    OnlineClient& client = game.onlineClient;
    OnlineRuntimeState& online = game.online;
    switch (entry) {
        case 0:
            // Set before the fetch, because refreshOnlineMarket asks for the page stored here.
            online.marketBrowsePage = 0;
            if (game.refreshOnlineMarket()) {
                game.setUi(UiScreen::AuctionBrowse);
            } else {
                game.setOnlineStatus("MARKET ERROR: " + reasonInWords(client.lastError));
            }
            return;
        case 1:
            if (!client.refreshInventory()) {
                game.setOnlineStatus("INVENTORY ERROR: " + reasonInWords(client.lastError));
                return;
            }
            online.marketSellPage = 0;
            // The inventory was just read again, so an old position could now name a different
            // item.
            online.marketSellItem = -1;
            game.setUi(UiScreen::MarketSell);
            return;
        case 2:
            if (!client.refreshMyMarketListings()) {
                game.setOnlineStatus("MARKET ERROR: " + reasonInWords(client.lastError));
                return;
            }
            online.marketListingsPage = 0;
            // Dropped for the same reason: the index belonged to the list before this refresh.
            online.marketListingsSelected = -1;
            game.setUi(UiScreen::MyListings);
            return;
        case 3:
            if (!client.refreshMarketHistory()) {
                game.setOnlineStatus("MARKET ERROR: " + reasonInWords(client.lastError));
                return;
            }
            online.marketHistoryPage = 0;
            game.setUi(UiScreen::TradeHistory);
            return;
        case MARKET_MENU_BACK_ENTRY: game.closeUi(); return;
        case MARKET_MENU_DROPBOX_ENTRY: game.openOnlineDropbox(); return;
        default: return;
    }
}

void buyChosenListing(Game& game) {
    OnlineClient& client = game.onlineClient;
    OnlineRuntimeState& online = game.online;
    const int chosen = online.marketBrowseSelected;
    // Covers both no selection (-1) and an index past the end of the present list.
    if (chosen < 0 || chosen >= sizeOf(client.marketListings)) {
        game.setOnlineStatus("SELECT A LISTING FIRST");
        return;
    }
    // A copy, so the listing's fields do not depend on what the requests below do to the list.
    const OnlineMarketListing listing = client.marketListings[static_cast<std::size_t>(chosen)];
    if (listing.own) {
        game.setOnlineStatus("YOU CANNOT BUY YOUR OWN LISTING");
        return;
    }
    if (!client.buyMarketListing(listing.listingId)) {
        game.setOnlineStatus("BUY ERROR: " + reasonInWords(client.lastError));
        return;
    }
    game.applyOnlineLoadoutToProfile();
    game.setOnlineStatus("PURCHASED // ITEM DELIVERED TO SAFE ROOM STORAGE");
    online.marketBrowseSelected = -1;
    // Reads the page again without the bought listing, stepping back if the page is gone. The
    // result is not checked, so a failed read puts no error over the purchase message here.
    game.refreshOnlineMarket();
    game.setUi(UiScreen::AuctionBrowse);
}

void changeBrowsePage(Game& game, int delta) {
    OnlineRuntimeState& online = game.online;
    const int pages = pageCount(game.onlineClient.marketTotal, MARKET_BROWSE_PER_PAGE);
    const int next = online.marketBrowsePage + delta;
    // Steps off either end do nothing: with 3 pages, a next of -1 or 3 returns before any request
    // is made.
    if (next < 0 || next >= pages) return;
    online.marketBrowsePage = next;
    if (!game.refreshOnlineMarket()) {
        game.setOnlineStatus("MARKET ERROR: " + reasonInWords(game.onlineClient.lastError));
    }
    game.setUi(UiScreen::AuctionBrowse);
}

// Entries run in drawing order: the filters, the n listing rows, then the buttons. The rows are
// counted afresh on each press, so the button numbers shift with the length of the page.
void activateBrowse(Game& game, int entry) {
    OnlineRuntimeState& online = game.online;
    const int n = marketBrowseRows(sizeOf(game.onlineClient.marketListings));
    if (entry >= 0 && entry < MARKET_BROWSE_FILTER_ENTRIES) {
        // A press on a filter counts as one step forward; adjustSetting does the change.
        game.adjustSetting(+1);
    } else if (entry >= MARKET_BROWSE_FILTER_ENTRIES && entry < n + MARKET_BROWSE_FILTER_ENTRIES) {
        online.marketBrowseSelected = entry - MARKET_BROWSE_FILTER_ENTRIES;
        const OnlineMarketListing& listing =
            game.onlineClient.marketListings[static_cast<std::size_t>(online.marketBrowseSelected)];
        game.setOnlineStatus("SELECTED // " + game.onlineItemTitle(itemOfRecord(listing)) + " // " +
                             std::to_string(listing.price) + " SCRAP");
        // Passing the entry keeps the focus on the row just pressed.
        game.setUi(UiScreen::AuctionBrowse, entry);
    } else if (entry == n + 3) {
        changeBrowsePage(game, -1);
    } else if (entry == n + 4) {
        changeBrowsePage(game, +1);
    } else if (entry == n + 5) {
        buyChosenListing(game);
    } else if (entry == n + 6) {
        game.closeUi();
    }
}

void listChosenItem(Game& game) {
    OnlineClient& client = game.onlineClient;
    OnlineRuntimeState& online = game.online;
    // The selection is an inventory position, so it is checked against the whole inventory and not
    // against the sellable list.
    if (online.marketSellItem < 0 || online.marketSellItem >= sizeOf(client.inventory)) {
        game.setOnlineStatus("SELECT AN ITEM FIRST");
        return;
    }
    const OnlineInventoryItem item = client.inventory[static_cast<std::size_t>(online.marketSellItem)];
    std::int32_t fee = 0;
    // The call fills in fee through the pointer, and the success message below shows that figure.
    if (!client.listMarketItem(item.uuid, online.marketSellPrice, online.marketSellHours, &fee)) {
        game.setOnlineStatus("LIST ERROR: " + reasonInWords(client.lastError));
        return;
    }
    game.setOnlineStatus("LISTED // FEE " + std::to_string(fee) + " SCRAP // ITEM IN ESCROW");
    // Cleared before the refresh, since the position may name another item once the listed one has
    // left the inventory.
    online.marketSellItem = -1;
    client.refreshInventory();
    // The listed item went into escrow: it must leave the local mirror too.
    game.applyOnlineLoadoutToProfile();
    game.setUi(UiScreen::MarketSell);
}

// The buttons follow the visible rows, so a short last page moves them up. With 4 rows, 4 and 5
// turn the page, 6 and 7 adjust the price and duration, 8 lists the item and 9 closes.
void activateSell(Game& game, int entry) {
    OnlineRuntimeState& online = game.online;
    const std::vector<int> sellable = game.onlineMarketSellIndices();
    const int n = sizeOf(sellable);
    const int rows = pagedRows(n, online.marketSellPage, MARKET_SELL_PER_PAGE);
    if (entry >= 0 && entry < rows) {
        const int index = sellable[static_cast<std::size_t>(online.marketSellPage * MARKET_SELL_PER_PAGE + entry)];
        online.marketSellItem = index;
        // Choosing an item replaces the price with a starting one based on its salvage value, even
        // when the same item is chosen again; the duration is left alone.
        online.marketSellPrice =
            marketStartPrice(game.onlineClient.inventory[static_cast<std::size_t>(index)].salvageValue);
        game.setOnlineStatus("SELECTED // SET PRICE AND DURATION BELOW");
        game.setUi(UiScreen::MarketSell, entry);
    } else if (entry == rows) {
        if (online.marketSellPage > 0) --online.marketSellPage;
        game.setUi(UiScreen::MarketSell);
    } else if (entry == rows + 1) {
        // Tests the page after this one: with 2 pages, page 0 moves to 1 and page 1 stays.
        if (online.marketSellPage + 1 < pageCount(n, MARKET_SELL_PER_PAGE)) ++online.marketSellPage;
        game.setUi(UiScreen::MarketSell);
    } else if (entry == rows + 2 || entry == rows + 3) {
        game.adjustSetting(+1);
    } else if (entry == rows + 4) {
        listChosenItem(game);
    } else if (entry == rows + 5) {
        game.closeUi();
    }
}

// Cancels by the service's listing id, looked up through the stored index, so the index has to
// belong to the list now held.
void cancelChosenListing(Game& game) {
    OnlineClient& client = game.onlineClient;
    OnlineRuntimeState& online = game.online;
    const int chosen = online.marketListingsSelected;
    if (chosen < 0 || chosen >= sizeOf(client.myMarketListings)) {
        game.setOnlineStatus("SELECT A LISTING FIRST");
        return;
    }
    if (!client.cancelMarketListing(client.myMarketListings[static_cast<std::size_t>(chosen)].listingId)) {
        game.setOnlineStatus("CANCEL ERROR: " + reasonInWords(client.lastError));
        return;
    }
    game.setOnlineStatus("LISTING CANCELLED // ITEM RETURNED TO DROPBOX // MARKET MENU > DROPBOX");
    // Cleared on success only; after an error the listing stays selected and the cancel can be
    // pressed again.
    online.marketListingsSelected = -1;
    client.refreshMyMarketListings();
    // The market menu's dropbox button counts the deliveries: the returned item is one.
    client.refreshInventory();
    game.setUi(UiScreen::MyListings);
}

// Laid out like the sell screen, without the price and duration entries: with 4 rows, 4 and 5 turn
// the page, 6 cancels the chosen listing and 7 closes.
void activateListings(Game& game, int entry) {
    OnlineRuntimeState& online = game.online;
    const int n = sizeOf(game.onlineClient.myMarketListings);
    const int rows = pagedRows(n, online.marketListingsPage, MARKET_LISTINGS_PER_PAGE);
    if (entry >= 0 && entry < rows) {
        // Stored as an index into the whole list, so a page change does not alter which listing a
        // cancel hits.
        online.marketListingsSelected = online.marketListingsPage * MARKET_LISTINGS_PER_PAGE + entry;
        game.setOnlineStatus("SELECTED // CANCEL RETURNS ITEM TO DROPBOX");
        game.setUi(UiScreen::MyListings, entry);
    } else if (entry == rows) {
        if (online.marketListingsPage > 0) --online.marketListingsPage;
        game.setUi(UiScreen::MyListings);
    } else if (entry == rows + 1) {
        if (online.marketListingsPage + 1 < pageCount(n, MARKET_LISTINGS_PER_PAGE)) ++online.marketListingsPage;
        game.setUi(UiScreen::MyListings);
    } else if (entry == rows + 2) {
        cancelChosenListing(game);
    } else if (entry == rows + 3) {
        game.closeUi();
    }
}

void stepHistoryPage(Game& game, int step) {
    OnlineRuntimeState& online = game.online;
    online.marketHistoryPage = pageAfterStep(online.marketHistoryPage, step, sizeOf(game.onlineClient.marketHistory),
                                             MARKET_HISTORY_PER_PAGE);
    // The page steps keep their places on every page: the focus stays on the one pressed.
    game.setUi(UiScreen::TradeHistory, game.frontend.uiSelection);
}

// Only closing and page steps do anything on these screens; for a page step the control's argument
// carries the direction.
void runMarketScreenAction(Game& game, const UiControl& control) {
    switch (control.action) {
        case ControlAction::close: game.closeUi(); break;
        case ControlAction::pageStep: stepHistoryPage(game, static_cast<int>(control.argument)); break;
        default: break;
    }
}

}  // namespace

bool Game::fillOnlineMarketUiFrame(Ui3DGLFrame& frame) {
    // On other screens the frame is left untouched, and false tells the caller so.
    if (!isMarketScreen(frontend.ui)) return false;
    frame.screen = static_cast<std::uint8_t>(screenNumber(frontend.ui));
    frame.onlineStatus = clipOnline(onlineStatusAt(online, onlineStatusPlaceNow()), ONLINE_STATUS_MAX);
    frame.marketBalance = onlineClient.scrap;
    frame.safeRoomDropboxCount = static_cast<std::int32_t>(onlineClient.mailbox.size());
    switch (frontend.ui) {
        case UiScreen::AuctionBrowse: fillBrowse(*this, frame); break;
        case UiScreen::MarketSell: fillSell(*this, frame); break;
        case UiScreen::MyListings: fillListings(*this, frame); break;
        case UiScreen::TradeHistory: fillHistory(*this, frame); break;
        // Screens without a case, the menu among them, show just the shared fields set above.
        default: break;
    }
    return true;
}

// Returns true for every market screen, even when the entry matched nothing. The bool has no name
// because no market action uses it.
bool Game::activateMarketUi(bool&) {
    if (!isMarketScreen(frontend.ui)) return false;
    const int entry = frontend.uiSelection;
    switch (frontend.ui) {
        case UiScreen::AuctionHouse: activateMarketMenu(*this, entry); break;
        case UiScreen::AuctionBrowse: activateBrowse(*this, entry); break;
        case UiScreen::MarketSell: activateSell(*this, entry); break;
        case UiScreen::MyListings: activateListings(*this, entry); break;
        default: pressMarketScreenControl(*this); break;
    }
    return true;
}

bool Game::refreshOnlineMarket() {
    // The selection is an index into the page about to be replaced, so it goes even when the fetch
    // fails.
    online.marketBrowseSelected = -1;
    // Reads the page number when called, not when defined, so the second call below asks for the
    // corrected page.
    auto fetch = [this] {
        return onlineClient.refreshMarket(marketCategoryKey(online.marketCategory), marketSortKey(online.marketSort),
                                          online.marketBrowsePage, online.marketRarity);
    };
    // The total used below has to come from this answer, so nothing is corrected after a failure.
    if (!fetch()) return false;
    // A page the listings no longer reach (the last one bought, or gone since): ask for the last
    // page there is.
    const int within = pageWithin(online.marketBrowsePage, onlineClient.marketTotal, MARKET_BROWSE_PER_PAGE);
    if (within == online.marketBrowsePage) return true;
    // If page 3 was asked for and only pages 0 to 2 are left, this becomes 2 and is fetched. That
    // answer is not checked again, so one refresh makes two requests at most.
    online.marketBrowsePage = within;
    return fetch();
}

MarketScreensState marketScreensStateOf(const OnlineClient& client, const OnlineRuntimeState& online) {
    MarketScreensState s;
    // The control layout gets only the history's size and page, not the client or the online state
    // themselves.
    s.historyCount = static_cast<int>(client.marketHistory.size());
    s.historyPage = online.marketHistoryPage;
    return s;
}

ControlList marketScreenControlsOf(const Game& game) {
    return marketScreenControls(game.frontend.ui, marketScreensStateOf(game.onlineClient, game.online),
                                game.frontend.uiSelection);
}

void pressMarketScreenControl(Game& game) {
    // Built anew from the present state rather than kept from the last drawn frame, so the press
    // is judged by what is possible now.
    const ControlList controls = marketScreenControlsOf(game);
    if (!controlTakesPress(controls, game.frontend.uiSelection)) return;  // drawn dim: does nothing
    runMarketScreenAction(game, controls[static_cast<std::size_t>(game.frontend.uiSelection)]);
}

// The positions are valid only until the inventory is next read, so callers ask for them each time
// instead of keeping them.
std::vector<int> Game::onlineMarketSellIndices() const { return marketSellableIndices(onlineClient.inventory); }

}  // namespace vn
