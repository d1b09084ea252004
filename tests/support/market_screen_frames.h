// Hand-made control lists of the market screens and the dropbox for drawing tests and review
// shots, laid out on the boxes of core/market_screen_layout.h and core/menu_screen_layout.h in
// the order the game declares them. `selected` counts from the list's first control (-1: none).
#pragma once

#include <string>
#include <vector>

#include "core/market_screen_layout.h"
#include "core/menu_screen_layout.h"
#include "list_screen_frames.h"

namespace vn::test {

// Writes the flag on every control, so an earlier selection is cleared, and an index outside the
// list, such as -1, leaves none selected. The builders call it last, because the index refers to
// the finished list.
inline void selectIn(ControlList& controls, int selected) {
    for (std::size_t i = 0; i < controls.size(); ++i) controls[i].selected = static_cast<int>(i) == selected;
}

// The menu's four cards, BACK TO SAFE ROOM and the dropbox's button.
inline ControlList marketMenuControls(int dropboxCount, int selected = -1) {
    // Titles and details are paired by card index. Both hold four texts, so MARKET_MENU_CARDS must
    // not exceed 4 unless both arrays grow with it.
    const char* const titles[] = {"BROWSE AUCTIONS", "SELL ITEM", "MY LISTINGS", "TRADE HISTORY"};
    const char* const details[] = {"SEARCH ACTIVE LISTINGS", "CREATE A PLAYER LISTING", "MANAGE ACTIVE SALES",
                                   "PURCHASES + SALES"};
    ControlList out;
    for (int i = 0; i < MARKET_MENU_CARDS; ++i) {
        UiControl card = screenControl(ControlKind::marketCard, MARKET_MENU_CARD_GRID.box(i), titles[i]);
        card.detail = details[i];
        out.push_back(card);
    }
    // The two buttons follow the cards, so BACK TO SAFE ROOM is selected by MARKET_MENU_CARDS and
    // the dropbox by the number after it.
    out.push_back(screenControl(ControlKind::button, MARKET_MENU_BACK_BUTTON, "BACK TO SAFE ROOM"));
    out.push_back(screenControl(ControlKind::button, MARKET_MENU_DROPBOX_BUTTON,
                                "DROPBOX / INCOMING  [" + std::to_string(dropboxCount) + "]"));
    selectIn(out, selected);
    return out;
}

// The texts of one browse row. A row marked own is drawn disabled by browseControls.
struct ListingText {
    std::string item, seller, price;
    bool own = false;
};

// ITEM i by SELLERi at 100 x (i + 1) S.
inline std::vector<ListingText> listingTexts(int n) {
    std::vector<ListingText> out;
    for (int i = 0; i < n; ++i) {
        // For i = 2 this gives "ITEM 2", "SELLER2" and "300 S".
        out.push_back({"ITEM " + std::to_string(i), "SELLER" + std::to_string(i), std::to_string(100 * (i + 1)) + " S"});
    }
    return out;
}

// What the browse screen shows. `chosen` is an index into rows, unlike the `selected` argument of
// browseControls, which counts the whole control list. The defaults describe an empty page with
// nothing chosen and every button but BACK disabled.
struct BrowseLook {
    std::vector<ListingText> rows;
    int chosen = -1;
    bool previous = false, next = false;
    std::string buy = "BUY";
    bool buyEnabled = false;
    std::string category = "ALL", sort = "NEWEST", rarity = "ALL";
};

// The three steppers come first, so row i is control 3 + i. With 5 rows, PREV is 8, NEXT 9, BUY 10
// and BACK 11.
inline ControlList browseControls(const BrowseLook& look, int selected = -1) {
    ControlList out = {
        screenControl(ControlKind::stepper, MARKET_BROWSE_CATEGORY_BUTTON, "CATEGORY // " + look.category),
        screenControl(ControlKind::stepper, MARKET_BROWSE_SORT_BUTTON, "SORT // " + look.sort),
        screenControl(ControlKind::stepper, MARKET_BROWSE_RARITY_BUTTON, "RARITY // " + look.rarity)};
    for (std::size_t i = 0; i < look.rows.size(); ++i) {
        const ListingText& row = look.rows[i];
        // The last argument is the enabled flag: the player's own listing stays visible but takes
        // no press.
        UiControl c = screenControl(ControlKind::listingRow, MARKET_BROWSE_ROWS.box(static_cast<int>(i)), row.item,
                                    !row.own);
        c.value = row.seller;
        c.detail = row.price;
        // Compared with the row index, not the control index, so a row can be chosen while the
        // selection sits on another control.
        c.chosen = static_cast<int>(i) == look.chosen;
        out.push_back(c);
    }
    out.push_back(screenControl(ControlKind::pageStep, MARKET_BROWSE_PAGE_BUTTONS.box(0), "PREV", look.previous));
    out.push_back(screenControl(ControlKind::pageStep, MARKET_BROWSE_PAGE_BUTTONS.box(1), "NEXT", look.next));
    // BUY follows buyEnabled alone; setting `chosen` does not enable it, so a test that wants a
    // live button sets both.
    out.push_back(screenControl(ControlKind::button, MARKET_BROWSE_BUY_BUTTON, look.buy, look.buyEnabled));
    out.push_back(screenControl(ControlKind::button, MARKET_BROWSE_BACK_BUTTON, "BACK"));
    selectIn(out, selected);
    return out;
}

// Item rows of the sell form or the own listings, on `column`.
inline ControlList itemRows(const CanvasRow& column, const std::vector<std::string>& labels, int chosen) {
    ControlList out;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        UiControl c = screenControl(ControlKind::itemRow, column.box(static_cast<int>(i)), labels[i]);
        c.chosen = static_cast<int>(i) == chosen;
        out.push_back(c);
    }
    return out;
}

// ITEM 0 .. ITEM n-1.
inline std::vector<std::string> itemLabels(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("ITEM " + std::to_string(i));
    return out;
}

// What the sell form shows. Fee and net are printed as given and not worked out from price, so a
// test supplies figures that agree with each other.
struct SellLook {
    std::vector<std::string> rows;
    int chosen = -1;
    bool previous = false, next = false;
    int price = 0, hours = 24, fee = 0, net = 0;
};

// The rows lead the list. With 4 rows, PREV is 4, NEXT 5, the price 6, the hours 7, LIST 8 and
// BACK 9.
inline ControlList sellControls(const SellLook& look, int selected = -1) {
    ControlList out = itemRows(MARKET_SELL_ROWS, look.rows, look.chosen);
    out.push_back(screenControl(ControlKind::pageStep, MARKET_SELL_PAGE_BUTTONS.box(0), "PREV", look.previous));
    out.push_back(screenControl(ControlKind::pageStep, MARKET_SELL_PAGE_BUTTONS.box(1), "NEXT", look.next));
    out.push_back(screenControl(ControlKind::stepper, MARKET_SELL_PRICE_BUTTON, "PRICE " + std::to_string(look.price)));
    out.push_back(screenControl(ControlKind::stepper, MARKET_SELL_HOURS_BUTTON, std::to_string(look.hours) + " HOURS"));
    // A fee of 5 and a net of 95 read "LIST // FEE 5 // NET 95". The button is enabled by `chosen`
    // being 0 or more; whether that row exists is not checked.
    out.push_back(screenControl(ControlKind::button, MARKET_SELL_LIST_BUTTON,
                                "LIST // FEE " + std::to_string(look.fee) + " // NET " + std::to_string(look.net),
                                look.chosen >= 0));
    out.push_back(screenControl(ControlKind::button, MARKET_SELL_BACK_BUTTON, "BACK"));
    selectIn(out, selected);
    return out;
}

// Here `chosen` counts rows and `selected` counts all controls. With 2 rows, PREV is 2, NEXT 3,
// CANCEL LISTING 4 and BACK 5.
inline ControlList ownListingsControls(const std::vector<std::string>& rows, int chosen, bool previous, bool next,
                                       int selected = -1) {
    ControlList out = itemRows(MARKET_LISTINGS_ROWS, rows, chosen);
    out.push_back(screenControl(ControlKind::pageStep, MARKET_LISTINGS_PAGE_BUTTONS.box(0), "PREV", previous));
    out.push_back(screenControl(ControlKind::pageStep, MARKET_LISTINGS_PAGE_BUTTONS.box(1), "NEXT", next));
    // Cancelling needs a chosen row, so -1 draws the button disabled.
    out.push_back(screenControl(ControlKind::button, MARKET_LISTINGS_CANCEL_BUTTON, "CANCEL LISTING", chosen >= 0));
    out.push_back(screenControl(ControlKind::button, MARKET_LISTINGS_BACK_BUTTON, "BACK"));
    selectIn(out, selected);
    return out;
}

// The trade history's PREV | NEXT | BACK.
inline ControlList historyControls(bool previous, bool next, int selected = -1) {
    // The list has a fixed length, so each control gets its selected flag directly and selectIn is
    // not needed.
    return {screenControl(ControlKind::pageStep, MARKET_HISTORY_PAGE_BUTTONS.box(0), "PREV", previous, selected == 0),
            screenControl(ControlKind::pageStep, MARKET_HISTORY_PAGE_BUTTONS.box(1), "NEXT", next, selected == 1),
            screenControl(ControlKind::button, MARKET_HISTORY_BACK_BUTTON, "BACK", true, selected == 2)};
}

// The dropbox's deliveries, then PREVIOUS PAGE, NEXT PAGE and BACK in the slots after them.
inline ControlList dropboxControls(const std::vector<std::string>& lines, bool previous, bool next, int selected = -1) {
    ControlList out;
    const int n = static_cast<int>(lines.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(screenControl(ControlKind::listRow, DROPBOX_ROW_SLOTS.box(i), lines[static_cast<std::size_t>(i)]));
    }
    // The buttons share the slot column with the deliveries and shift with their number. With 3
    // lines they take slots 3, 4 and 5; with none, slots 0, 1 and 2. Slot and control index are
    // the same number throughout, so `selected` can be read as a slot.
    out.push_back(screenControl(ControlKind::pageStep, DROPBOX_ROW_SLOTS.box(n), "PREVIOUS PAGE", previous));
    out.push_back(screenControl(ControlKind::pageStep, DROPBOX_ROW_SLOTS.box(n + 1), "NEXT PAGE", next));
    out.push_back(screenControl(ControlKind::button, DROPBOX_ROW_SLOTS.box(n + 2), "BACK"));
    selectIn(out, selected);
    return out;
}

}  // namespace vn::test
