/*
 * Turns a snapshot of the market's and the dropbox's state into the controls of one frame.
 * marketScreenControls picks the screen's builder, which appends the controls in the order the
 * keys walk them, and then sets the focus by index. The builders only read the state. A control's
 * argument hands the press handler an index or a screen number, so the state must come from the
 * same lists the handler looks into, and a change of order changes what a stored selection points
 * at.
 */
#include "game/market/market_screens.h"

#include "core/market_screen_layout.h"
#include "core/list_size.h"
#include "core/menu_rules.h"
#include "core/menu_screen_layout.h"
#include "game/market/market_actions.h"
#include "game/rules/screens/controls.h"
#include "game/rules/items/online_market_rules.h"
#include "game/rules/items/online_storage_rules.h"

namespace vn {
namespace {

// Refuses -1, which stands for nothing chosen, as well as an index left behind when its list
// became shorter.
bool within(int index, const auto& list) { return index >= 0 && index < sizeOf(list); }

// The argument stays 0: BUY, LIST and CANCEL LISTING act on the choice kept in the online state,
// not on an index in the button.
UiControl button(const CanvasRect& box, std::string label, MarketAction action, bool enabled = true) {
    return marketControl(ControlKind::button, box, std::move(label), action, 0, enabled);
}

UiControl stepper(const CanvasRect& box, std::string label, MarketAction action) {
    return marketControl(ControlKind::stepper, box, std::move(label), action);
}

// Carried as ControlAction::close, so marketActionOf gives none for it and the press ends in a
// closeUi step instead of a market action.
UiControl backButton(const CanvasRect& box, std::string label = "BACK") {
    return makeControl(ControlKind::button, box, std::move(label), ControlAction::close);
}

ControlList menuControls(const MarketScreensState& s) {
    static const char* const TITLES[MARKET_MENU_CARDS] = {"BROWSE AUCTIONS", "SELL ITEM", "MY LISTINGS",
                                                          "TRADE HISTORY"};
    static const char* const DETAILS[MARKET_MENU_CARDS] = {"SEARCH ACTIVE LISTINGS", "CREATE A PLAYER LISTING",
                                                           "MANAGE ACTIVE SALES", "PURCHASES + SALES"};
    // Read by the same index as TITLES and DETAILS: card 1 is SELL ITEM and opens MarketSell. A
    // screen added here also needs a case in openFromMenu, whose default does nothing.
    static const UiScreen OPENS[MARKET_MENU_CARDS] = {UiScreen::AuctionBrowse, UiScreen::MarketSell,
                                                      UiScreen::MyListings, UiScreen::TradeHistory};
    ControlList out;
    for (int i = 0; i < MARKET_MENU_CARDS; ++i) {
        UiControl card = marketControl(ControlKind::marketCard, MARKET_MENU_CARD_GRID.box(i), TITLES[i],
                                       MarketAction::openScreen, screenNumber(OPENS[i]));
        card.detail = DETAILS[i];
        out.push_back(std::move(card));
    }
    out.push_back(backButton(MARKET_MENU_BACK_BUTTON, "BACK TO SAFE ROOM"));
    UiControl dropbox = button(MARKET_MENU_DROPBOX_BUTTON,
                               "DROPBOX / INCOMING  [" + std::to_string(s.mailbox.size()) + "]",
                               MarketAction::openScreen);
    // button() leaves the argument at 0, and openFromMenu chooses what to read and open by this
    // number.
    dropbox.argument = screenNumber(UiScreen::SafeRoomDropbox);
    out.push_back(std::move(dropbox));
    return out;
}

// The focus index depends on the number of rows. With four rows the steppers are 0 to 2, the rows
// 3 to 6, PREV 7, NEXT 8, BUY 9 and BACK 10.
ControlList browseControls(const MarketScreensState& s) {
    ControlList out = {
        stepper(MARKET_BROWSE_CATEGORY_BUTTON, std::string("CATEGORY // ") + marketCategoryLabel(s.category),
                MarketAction::stepCategory),
        stepper(MARKET_BROWSE_SORT_BUTTON, std::string("SORT // ") + marketSortLabel(s.sort),
                MarketAction::stepSort),
        stepper(MARKET_BROWSE_RARITY_BUTTON, std::string("RARITY // ") + marketRarityLabel(s.rarity),
                MarketAction::stepRarity),
    };
    // An own listing is shown but cannot be chosen: nobody buys from themselves. While the next
    // page is read the rows are the old page's: dim, they take no press (a new filter's read
    // shows none).
    for (int i = 0; i < marketBrowseRows(sizeOf(s.listings)); ++i) {
        const OnlineMarketListing& listing = s.listings[static_cast<std::size_t>(i)];
        // The argument is the plain row number, without a page offset, because listings holds just
        // the page the service sent. chooseListing looks it up in that same list.
        UiControl row = marketControl(ControlKind::listingRow, MARKET_BROWSE_ROWS.box(i), s.names.listingItem(listing),
                                      MarketAction::chooseListing, i, !listing.own && !s.browseReading);
        // Whole: the drawing cuts it only where its column ends.
        row.value = listing.seller + (listing.own ? " [YOU]" : "");
        row.detail = marketPriceText(listing.price);
        row.chosen = i == s.browseChosen;
        out.push_back(std::move(row));
    }
    // Pages are counted from the service's total, since the size of listings covers one page only.
    const ListPage page = listPageOf(s.browsePage, s.listingsTotal, MARKET_BROWSE_PER_PAGE);
    out.push_back(pagePreviousControl(page, MARKET_BROWSE_PAGE_BUTTONS.box(0)));
    out.push_back(pageNextControl(page, MARKET_BROWSE_PAGE_BUTTONS.box(1)));
    // An index at or past MARKET_BROWSE_PER_PAGE counts as nothing chosen even when the list is
    // longer; BUY then shows no price and is dim.
    const bool chosen = within(s.browseChosen, s.listings) && s.browseChosen < MARKET_BROWSE_PER_PAGE;
    const OnlineMarketListing* listing = chosen ? &s.listings[static_cast<std::size_t>(s.browseChosen)] : nullptr;
    const std::string buy = listing != nullptr && listing->price > 0 ? "BUY " + marketPriceText(listing->price) : "BUY";
    // Dim for a listing the player's scrap does not cover: the service would refuse it.
    const bool affordable = listing != nullptr && listing->price <= s.scrap;
    // affordable is false when listing is null, so the && keeps listing->own from being read
    // through a null pointer.
    out.push_back(button(MARKET_BROWSE_BUY_BUTTON, buy, MarketAction::buyListing, affordable && !listing->own));
    out.push_back(backButton(MARKET_BROWSE_BACK_BUTTON));
    return out;
}

// slot is the place on the page and sets the box; argument is the index in the whole list, which
// the press handler uses.
UiControl itemRow(const CanvasRow& column, int slot, const std::string& text, MarketAction action,
                  std::int64_t argument, bool chosen) {
    // Whole: the drawing cuts it only where the row ends.
    UiControl row = marketControl(ControlKind::itemRow, column.box(slot), text, action, argument);
    row.chosen = chosen;
    return row;
}

ControlList sellControls(const MarketScreensState& s) {
    const ListPage page = listPageOf(s.sellPage, sizeOf(s.sellable), MARKET_SELL_PER_PAGE);
    ControlList out;
    for (int i = 0; i < page.rows; ++i) {
        // Two lookups: the page position gives an entry of sellable, and that entry is an
        // inventory index. With sellable {0, 2, 5} and page.first 0, row 1 stands for inventory
        // item 2, so 2 is its argument and what sellChosen is compared with. sellable must be made
        // from this same inventory, or the second lookup can run past its end.
        const int index = s.sellable[static_cast<std::size_t>(page.first + i)];
        out.push_back(itemRow(MARKET_SELL_ROWS, i, s.names.itemLine(s.inventory[static_cast<std::size_t>(index)]),
                              MarketAction::chooseSellItem, index, index == s.sellChosen));
    }
    out.push_back(pagePreviousControl(page, MARKET_SELL_PAGE_BUTTONS.box(0)));
    out.push_back(pageNextControl(page, MARKET_SELL_PAGE_BUTTONS.box(1)));
    out.push_back(
        stepper(MARKET_SELL_PRICE_BUTTON, "PRICE " + std::to_string(s.sellPrice), MarketAction::stepSellPrice));
    out.push_back(
        stepper(MARKET_SELL_HOURS_BUTTON, std::to_string(s.sellHours) + " HOURS", MarketAction::stepSellHours));
    // Fee and net are worked out anew from sellPrice on each build, so they follow the PRICE
    // stepper. The choice is checked against the whole inventory, not the page, so LIST stays
    // enabled after paging away from the chosen item.
    out.push_back(button(MARKET_SELL_LIST_BUTTON,
                         "LIST // FEE " + std::to_string(marketListingFee(s.sellPrice)) + " // NET " +
                             std::to_string(marketSellNet(s.sellPrice)),
                         MarketAction::listSellItem, within(s.sellChosen, s.inventory)));
    out.push_back(backButton(MARKET_SELL_BACK_BUTTON));
    return out;
}

ControlList ownListingsControls(const MarketScreensState& s) {
    const ListPage page = listPageOf(s.ownListingsPage, sizeOf(s.ownListings), MARKET_LISTINGS_PER_PAGE);
    ControlList out;
    for (int i = 0; i < page.rows; ++i) {
        // Counts through the whole list: on a page that starts at 10, row 2 is listing 12, and
        // chooseOwnListing gets 12.
        const int index = page.first + i;
        const OnlineMarketListing& listing = s.ownListings[static_cast<std::size_t>(index)];
        const std::string text = s.names.itemLine(marketRecordItem(listing)) + " // " +
                                 marketPriceText(listing.price) + " // " + listing.seller;
        out.push_back(itemRow(MARKET_LISTINGS_ROWS, i, text, MarketAction::chooseOwnListing, index,
                              index == s.ownListingChosen));
    }
    out.push_back(pagePreviousControl(page, MARKET_LISTINGS_PAGE_BUTTONS.box(0)));
    out.push_back(pageNextControl(page, MARKET_LISTINGS_PAGE_BUTTONS.box(1)));
    // As with LIST, the choice may be on another page; only an index outside the own listings dims
    // the button.
    out.push_back(button(MARKET_LISTINGS_CANCEL_BUTTON, "CANCEL LISTING", MarketAction::cancelOwnListing,
                         within(s.ownListingChosen, s.ownListings)));
    out.push_back(backButton(MARKET_LISTINGS_BACK_BUTTON));
    return out;
}

// With no row controls, PREV, NEXT and BACK are at 0, 1 and 2 on each page. stepHeldPage relies on
// this when it keeps the focus on the pressed step.
ControlList historyControls(const MarketScreensState& s) {
    const ListPage page = listPageOf(s.historyPage, s.historyCount, MARKET_HISTORY_PER_PAGE);
    return {pagePreviousControl(page, MARKET_HISTORY_PAGE_BUTTONS.box(0)),
            pageNextControl(page, MARKET_HISTORY_PAGE_BUTTONS.box(1)), backButton(MARKET_HISTORY_BACK_BUTTON)};
}

std::string deliveryLine(const MarketScreensState& s, const OnlineMailboxEntry& entry) {
    // Tested before the type, so a scrap delivery is shown by its amount whatever its type field
    // holds.
    if (entry.kind == "scrap") return scrapDeliveryLine(entry.scrap);
    if (entry.type >= 0) return s.names.itemLine(marketRecordItem(entry));
    // Neither scrap nor an item type: the entry's own subject is the only text left to show.
    return entry.subject;
}

// The page steps and BACK take the slots after the page's deliveries.
ControlList dropboxControls(const MarketScreensState& s) {
    const ListPage page = listPageOf(s.dropboxPage, sizeOf(s.mailbox), DROPBOX_PER_PAGE);
    ControlList out;
    for (int i = 0; i < page.rows; ++i) {
        const int index = page.first + i;
        // Whole: the drawing cuts it only where the row ends.
        out.push_back(marketControl(ControlKind::listRow, DROPBOX_ROW_SLOTS.box(i),
                                    deliveryLine(s, s.mailbox[static_cast<std::size_t>(index)]),
                                    MarketAction::claimDelivery, index));
    }
    // These slots move with the number of deliveries: after three rows the steps take slots 3 and
    // 4 and BACK slot 5. DROPBOX_ROW_SLOTS therefore needs room for three more than a full page.
    // Because of the shift, a page step puts the focus back on the first row, and a claim looks
    // for the nearest control that takes a press.
    UiControl previous = pagePreviousControl(page, DROPBOX_ROW_SLOTS.box(page.rows));
    // Only the label is replaced; the page step's action, argument and enabled state stay as
    // pagePreviousControl set them.
    previous.label = "PREVIOUS PAGE";
    UiControl next = pageNextControl(page, DROPBOX_ROW_SLOTS.box(page.rows + 1));
    next.label = "NEXT PAGE";
    out.push_back(std::move(previous));
    out.push_back(std::move(next));
    out.push_back(backButton(DROPBOX_ROW_SLOTS.box(page.rows + 2)));
    return out;
}

}  // namespace

std::string marketPriceText(int price) { return std::to_string(price) + " S"; }

// Keep these cases in step with the switch in marketScreenControls: a screen named only here would
// be reported as having controls but get an empty list.
bool hasMarketControls(UiScreen screen) {
    switch (screen) {
        case UiScreen::AuctionHouse:
        case UiScreen::AuctionBrowse:
        case UiScreen::MarketSell:
        case UiScreen::MyListings:
        case UiScreen::TradeHistory:
        case UiScreen::SafeRoomDropbox: return true;
        default: return false;
    }
}

ControlList marketScreenControls(UiScreen screen, const MarketScreensState& state, int selection) {
    ControlList out;
    switch (screen) {
        case UiScreen::AuctionHouse: out = menuControls(state); break;
        case UiScreen::AuctionBrowse: out = browseControls(state); break;
        case UiScreen::MarketSell: out = sellControls(state); break;
        case UiScreen::MyListings: out = ownListingsControls(state); break;
        case UiScreen::TradeHistory: out = historyControls(state); break;
        case UiScreen::SafeRoomDropbox: out = dropboxControls(state); break;
        default: return out;
    }
    // Comes last because selection is an index into the finished list. Controls that wait for an
    // answer are marked afterwards by the caller, marketScreenControlsOf.
    selectControl(out, selection);
    return out;
}

}  // namespace vn
