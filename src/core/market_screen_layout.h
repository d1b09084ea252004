// Where the parts of the five player-market screens lie on the 640 x 360 interface canvas: the menu
// with its four cards, the listing browser, the sell form, the player's own listings and the trade
// history. The click rules and the drawing both read these, so the two agree on where every box
// lies. All bounds are inclusive. List rows are columns of equal boxes counted as the rows that fit
// above the screen's page line; a screen may be handed more, which follow on at the same step.
#pragma once

#include "core/canvas_rect.h"

namespace vn {

// ---- Market menu: the banner with the dropbox button, four cards in two lines of two, BACK ----
inline constexpr CanvasRect MARKET_MENU_PANEL{34, 46, 606, 344};
inline constexpr CanvasRect MARKET_MENU_BANNER{50, 92, 590, 150};
inline constexpr int MARKET_MENU_CARDS = 4;
// Card i (0 browse, 1 sell, 2 my listings, 3 trade history), two to a line.
inline constexpr CanvasRow MARKET_MENU_CARD_GRID{
    .first = {50, 166, 310, 220}, .stepX = 272, .stepY = 66, .count = MARKET_MENU_CARDS, .perLine = 2};
// BACK is the entry after the cards.
inline constexpr CanvasRect MARKET_MENU_BACK_BUTTON{424, 304, 590, 328};
inline constexpr int MARKET_MENU_BACK_ENTRY = MARKET_MENU_CARDS;
// A cancelled listing's item waits in the dropbox: its way in sits at the banner's right, the
// entry after BACK.
inline constexpr CanvasRect MARKET_MENU_DROPBOX_BUTTON{424, 108, 574, 134};
inline constexpr int MARKET_MENU_DROPBOX_ENTRY = MARKET_MENU_BACK_ENTRY + 1;

// ---- Listing browser: the filter bar, the listing rows, PREV | NEXT, BUY, BACK ----
inline constexpr CanvasRect MARKET_BROWSE_PANEL{24, 42, 616, 348};
// The three filter buttons fill the bar edge to edge, gaps between them.
inline constexpr CanvasRect MARKET_BROWSE_FILTER_BAR{38, 72, 602, 120};
inline constexpr CanvasRect MARKET_BROWSE_CATEGORY_BUTTON{38, 72, 216, 120};
inline constexpr CanvasRect MARKET_BROWSE_SORT_BUTTON{222, 72, 400, 120};
inline constexpr CanvasRect MARKET_BROWSE_RARITY_BUTTON{406, 72, 602, 120};
inline constexpr CanvasRow MARKET_BROWSE_ROWS{.first = {38, 140, 602, 162}, .stepY = 25, .count = 5};
// PREV, then NEXT.
inline constexpr CanvasRow MARKET_BROWSE_PAGE_BUTTONS{.first = {38, 286, 114, 306}, .stepX = 82, .count = 2};
inline constexpr CanvasRect MARKET_BROWSE_BUY_BUTTON{352, 286, 468, 306};
inline constexpr CanvasRect MARKET_BROWSE_BACK_BUTTON{476, 286, 602, 306};

// ---- Sell form, own listings and trade history share one panel ----
inline constexpr CanvasRect MARKET_LIST_PANEL{38, 44, 602, 348};

// ---- Sell form: the item rows, PREV | NEXT, PRICE, HOURS, then LIST and BACK below ----
inline constexpr CanvasRow MARKET_SELL_ROWS{.first = {52, 78, 588, 100}, .stepY = 25, .count = 6};
inline constexpr CanvasRow MARKET_SELL_PAGE_BUTTONS{.first = {52, 250, 126, 270}, .stepX = 80, .count = 2};
inline constexpr CanvasRect MARKET_SELL_PRICE_BUTTON{220, 250, 384, 270};
inline constexpr CanvasRect MARKET_SELL_HOURS_BUTTON{392, 250, 588, 270};
inline constexpr CanvasRect MARKET_SELL_LIST_BUTTON{220, 284, 480, 304};
inline constexpr CanvasRect MARKET_SELL_BACK_BUTTON{488, 284, 588, 304};

// ---- Own listings: the sell form's rows with room for one more, PREV | NEXT, CANCEL, BACK ----
inline constexpr CanvasRow MARKET_LISTINGS_ROWS{
    .first = MARKET_SELL_ROWS.first, .stepY = MARKET_SELL_ROWS.stepY, .count = 7};
inline constexpr CanvasRow MARKET_LISTINGS_PAGE_BUTTONS{.first = {52, 282, 128, 302}, .stepX = 84, .count = 2};
inline constexpr CanvasRect MARKET_LISTINGS_CANCEL_BUTTON{300, 282, 470, 302};
inline constexpr CanvasRect MARKET_LISTINGS_BACK_BUTTON{478, 282, 588, 302};

// ---- Trade history: rows that are read, not pressed, then PREV | NEXT and BACK ----
inline constexpr CanvasRow MARKET_HISTORY_ROWS{.first = {52, 78, 588, 98}, .stepY = 23, .count = 8};
inline constexpr CanvasRow MARKET_HISTORY_PAGE_BUTTONS{.first = {52, 286, 138, 306}, .stepX = 94, .count = 2};
inline constexpr CanvasRect MARKET_HISTORY_BACK_BUTTON{478, 286, 588, 306};

}  // namespace vn
