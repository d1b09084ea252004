// The five player-market screens: the menu with its four cards, the listing browser with its
// filters, the sell form, the player's own listings and the trade history. Their controls are
// drawn from the list the game declares; the screens add their panels, headings and page lines.
#include <string>

#include "core/market_screen_layout.h"
#include "render/hud_canvas.h"

namespace vn {

namespace {

using Rgb = std::array<float, 3>;
using Rgba = std::array<float, 4>;

// Text is always opaque here: Rgb has no alpha, and 1.0 is passed on.
void text(const Renderer3DGL& r, const std::string& s, float x, float y, float scale, const Rgb& c) {
    r.hudText(s, x, y, scale, c[0], c[1], c[2], 1.0f);
}

// Differs from outline only in the last argument of hudRect: false fills the rectangle, true draws
// its border.
void fill(const Renderer3DGL& r, float x, float y, float w, float h, const Rgba& c) {
    r.hudRect(x, y, w, h, c[0], c[1], c[2], c[3], false);
}

void outline(const Renderer3DGL& r, float x, float y, float w, float h, const Rgba& c) {
    r.hudRect(x, y, w, h, c[0], c[1], c[2], c[3], true);
}

void panel(const Renderer3DGL& r, float x, float y, float w, float h, const Rgba& fillColor, const Rgba& line) {
    // The fill comes first so that it cannot paint over the border.
    fill(r, x, y, w, h, fillColor);
    outline(r, x, y, w, h, line);
}

void panel(const Renderer3DGL& r, const CanvasRect& box, const Rgba& fillColor, const Rgba& line) {
    panel(r, box.x0, box.y0, rectWidth(box), rectHeight(box), fillColor, line);
}

void marketPanel(const Renderer3DGL& r, const CanvasRect& box) {
    panel(r, box, {0.006f, 0.018f, 0.02f, 0.97f}, {0.24f, 0.47f, 0.40f, 0.92f});
}

std::string num(std::int32_t v) { return std::to_string(v); }

// Pages count from 0 inside the frame and from 1 on screen: page 0 of 3 reads "PAGE 1 / 3".
std::string pageLine(std::int32_t page, std::int32_t pages) { return "PAGE " + num(page + 1) + " / " + num(pages); }

constexpr Rgb PAGE_TEXT{0.49f, 0.65f, 0.59f};
constexpr Rgb EMPTY_TEXT{0.42f, 0.58f, 0.54f};
constexpr Rgb STATUS_TEXT{0.52f, 0.67f, 0.63f};
constexpr Rgb PRICE_TEXT{0.92f, 0.76f, 0.40f};

// Later calls paint over earlier ones, so the panel and the banner must come before drawControls,
// or they would cover the cards and the banner's button.
void drawMarketMenu(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("GLOBAL AUCTION HOUSE", MARKET_MENU_PANEL.y0);
    marketPanel(r, MARKET_MENU_PANEL);
    text(r, "BLACK MARKET EXCHANGE // ALL CHANNELS", 50, 58, 0.88f, {0.80f, 0.90f, 0.84f});
    text(r, "BALANCE", 478, 58, 0.64f, {0.48f, 0.63f, 0.59f});
    text(r, num(f.marketBalance) + " SCRAP", 478, 72, 0.76f, {0.93f, 0.78f, 0.39f});
    panel(r, MARKET_MENU_BANNER, {0.015f, 0.043f, 0.039f, 0.97f}, {0.32f, 0.54f, 0.45f, 0.96f});
    text(r, "LIVE PLAYER AUCTIONS", 68, 105, 1.35f, {0.87f, 0.94f, 0.88f});
    text(r, "BUY GEAR // LIST LOOT // DELIVERY TO SAFE ROOM STORAGE", 68, 130, 0.68f, {0.52f, 0.69f, 0.63f});
    // The cards, BACK and the dropbox's button on the banner.
    r.drawControls(f.controls, f.time);
    const Rgb note{0.53f, 0.68f, 0.62f};
    text(r, "2% LISTING FEE", 54, 315, 0.56f, note);
    text(r, "5% SALE TAX", 176, 315, 0.56f, note);
    text(r, "ESCROW PROTECTED", 284, 315, 0.56f, note);
    // A card whose request failed says why here, where the other market screens report.
    text(r, f.onlineStatus, 184, 330, 0.62f, STATUS_TEXT);
}

// The list's rows say nothing when there are none: the controls are the screen's rows and buttons.
bool hasRows(const ControlList& controls, ControlKind rowKind) {
    // One row of the wanted kind is enough, so the search stops there. Buttons are in the same
    // list, which is why a non-empty list does not yet mean there are rows.
    for (const UiControl& c : controls) {
        if (c.kind == rowKind) return true;
    }
    return false;
}

void drawBrowser(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("AUCTION HOUSE / BROWSE", MARKET_BROWSE_PANEL.y0);
    marketPanel(r, MARKET_BROWSE_PANEL);
    text(r, "BALANCE " + num(f.marketBalance) + " SCRAP", 38, 52, 0.7f, {0.93f, 0.78f, 0.39f});
    // Non-empty reading words take the place of the listing count. They also replace the "no
    // auctions" line below, so an unfinished read is not reported as an empty result; rows already
    // declared stay on screen.
    const std::string count = f.browseReadingWords.empty() ? num(f.liveListings) + " LIVE LISTINGS" : f.browseReadingWords;
    text(r, count, 468, 52, 0.66f, {0.50f, 0.69f, 0.64f});
    panel(r, MARKET_BROWSE_FILTER_BAR, {0.012f, 0.036f, 0.032f, 0.98f}, {0.28f, 0.46f, 0.40f, 0.96f});
    const Rgb head{0.46f, 0.62f, 0.58f};
    text(r, "ITEM", 42, 128, 0.58f, head);
    // SELLER and PRICE stand 162 apart, as do LISTING_SELLER_DX and LISTING_PRICE_DX in
    // drawListingRow. Moving a column there means moving its heading here.
    text(r, "SELLER", 338, 128, 0.58f, head);
    text(r, "PRICE", 500, 128, 0.58f, head);
    if (!hasRows(f.controls, ControlKind::listingRow)) {
        text(r, f.browseReadingWords.empty() ? std::string("NO AUCTIONS MATCH THESE FILTERS") : f.browseReadingWords,
             184, 178, 0.7f, EMPTY_TEXT);
    }
    text(r, pageLine(f.browsePage, f.browsePages), 42, 270, 0.6f, PAGE_TEXT);
    // The rows, filters and buttons are all drawn by this call, so it follows the filter bar they
    // lie on.
    r.drawControls(f.controls, f.time);
    text(r, f.onlineStatus, 184, 330, 0.62f, STATUS_TEXT);
}

void drawSellForm(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("BLACK MARKET / SELL", MARKET_LIST_PANEL.y0);
    marketPanel(r, MARKET_LIST_PANEL);
    text(r, "SCRAP " + num(f.marketBalance), 52, 54, 0.7f, {0.93f, 0.78f, 0.39f});
    text(r, "SELECT ONE ITEM // SERVER ESCROW", 346, 54, 0.64f, {0.46f, 0.62f, 0.58f});
    // Emptiness is read from the declared controls, not from a count in the frame. The same row
    // kind serves the player's own listings, so this test works only because the list holds one
    // screen's controls at a time.
    if (!hasRows(f.controls, ControlKind::itemRow)) text(r, "NO TRADEABLE INVENTORY ITEMS", 178, 104, 0.7f, EMPTY_TEXT);
    text(r, pageLine(f.sellPage, f.sellPages), 52, 234, 0.6f, PAGE_TEXT);
    r.drawControls(f.controls, f.time);
    text(r, f.onlineStatus, 184, 330, 0.62f, STATUS_TEXT);
}

void drawMyListings(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("BLACK MARKET / MY LISTINGS", MARKET_LIST_PANEL.y0);
    marketPanel(r, MARKET_LIST_PANEL);
    text(r, "ACTIVE LISTINGS", 52, 56, 0.76f, {0.80f, 0.90f, 0.84f});
    // An own listing is declared as an itemRow too, so the browser's listingRow would find nothing
    // here and the empty line would always show.
    if (!hasRows(f.controls, ControlKind::itemRow)) text(r, "YOU HAVE NO ACTIVE LISTINGS", 190, 108, 0.7f, EMPTY_TEXT);
    text(r, pageLine(f.listingsPage, f.listingsPages), 52, 266, 0.6f, PAGE_TEXT);
    r.drawControls(f.controls, f.time);
    text(r, f.onlineStatus, 184, 330, 0.62f, STATUS_TEXT);
}

void drawTradeHistory(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("BLACK MARKET / TRADE HISTORY", MARKET_LIST_PANEL.y0);
    marketPanel(r, MARKET_LIST_PANEL);
    text(r, "COMPLETED PURCHASES + SALES", 52, 56, 0.76f, {0.80f, 0.90f, 0.84f});
    // Past trades are plain lines in marketRows, not controls, so this screen draws the rows
    // itself and hasRows cannot tell whether there are any.
    const int n = static_cast<int>(f.marketRows.size());
    for (int i = 0; i < n; ++i) {
        const PanelLine3DGL& row = f.marketRows[static_cast<std::size_t>(i)];
        // Every entry gets a box with no limit on the index, so marketRows must hold one page's
        // worth, not the whole history.
        const CanvasRect box = MARKET_HISTORY_ROWS.box(i);
        const float y = box.y0;
        panel(r, box, {0.015f, 0.045f, 0.04f, 0.98f}, {0.24f, 0.38f, 0.33f, 0.94f});
        // Only y follows the row's box; the three column positions are fixed canvas units. If the
        // layout moves the rows sideways, these must be moved by hand.
        text(r, row.text, 62, y + 5, 0.57f, {0.68f, 0.80f, 0.72f});
        text(r, row.value, 414, y + 5, 0.52f, {0.52f, 0.68f, 0.61f});
        text(r, row.detail, 522, y + 5, 0.55f, PRICE_TEXT);
    }
    if (n == 0) text(r, "NO COMPLETED TRADES YET", 204, 108, 0.7f, EMPTY_TEXT);
    text(r, pageLine(f.historyPage, f.historyPages), 52, 270, 0.6f, PAGE_TEXT);
    r.drawControls(f.controls, f.time);
    // A fixed note takes the place where the other market screens print onlineStatus, so a status
    // message does not appear on this one.
    text(r, "SALE PROCEEDS = SCRAP BALANCE // PURCHASES = SAFE ROOM STORAGE", 164, 330, 0.56f, {0.44f, 0.61f, 0.57f});
}

}  // namespace

// The case labels need screenNumber to be a constant expression. A screen number outside these
// five draws nothing, so a new market screen needs its own case here.
void Renderer3DGL::drawMarketScreen(const Ui3DGLFrame& frame) const {
    switch (frame.screen) {
        case screenNumber(UiScreen::AuctionHouse): drawMarketMenu(*this, frame); break;
        case screenNumber(UiScreen::AuctionBrowse): drawBrowser(*this, frame); break;
        case screenNumber(UiScreen::MarketSell): drawSellForm(*this, frame); break;
        case screenNumber(UiScreen::MyListings): drawMyListings(*this, frame); break;
        case screenNumber(UiScreen::TradeHistory): drawTradeHistory(*this, frame); break;
        default: break;
    }
}

}  // namespace vn
