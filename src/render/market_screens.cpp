// The five player-market screens: the menu with its four cards, the listing browser with its
// filters, the sell form, the player's own listings and the trade history. Cards and browser
// rows also follow the mouse (hover brightens, holding the button sinks them one unit).
#include <string>

#include "core/market_screen_layout.h"
#include "render/hud_canvas.h"

namespace vn {

namespace {

using Rgb = std::array<float, 3>;
using Rgba = std::array<float, 4>;

void text(const Renderer3DGL& r, const std::string& s, float x, float y, float scale, const Rgb& c) {
    r.hudText(s, x, y, scale, c[0], c[1], c[2], 1.0f);
}

void fill(const Renderer3DGL& r, float x, float y, float w, float h, const Rgba& c) {
    r.hudRect(x, y, w, h, c[0], c[1], c[2], c[3], false);
}

void outline(const Renderer3DGL& r, float x, float y, float w, float h, const Rgba& c) {
    r.hudRect(x, y, w, h, c[0], c[1], c[2], c[3], true);
}

void panel(const Renderer3DGL& r, float x, float y, float w, float h, const Rgba& fillColor, const Rgba& line) {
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

std::string pageLine(std::int32_t page, std::int32_t pages) { return "PAGE " + num(page + 1) + " / " + num(pages); }

void button(const Renderer3DGL& r, const Ui3DGLFrame& f, const std::string& label, const CanvasRect& box, int index,
            bool disabled = false) {
    r.uiButton(label, box.x0, box.y0, rectWidth(box), rectHeight(box), f.selection == index, disabled);
}

constexpr Rgb PAGE_TEXT{0.49f, 0.65f, 0.59f};
constexpr Rgb EMPTY_TEXT{0.42f, 0.58f, 0.54f};
constexpr Rgb STATUS_TEXT{0.52f, 0.67f, 0.63f};
constexpr Rgb PRICE_TEXT{0.92f, 0.76f, 0.40f};

void drawMarketMenu(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("GLOBAL AUCTION HOUSE", MARKET_MENU_PANEL.y0);
    marketPanel(r, MARKET_MENU_PANEL);
    text(r, "BLACK MARKET EXCHANGE // ALL CHANNELS", 50, 58, 0.88f, {0.80f, 0.90f, 0.84f});
    text(r, "BALANCE", 478, 58, 0.64f, {0.48f, 0.63f, 0.59f});
    text(r, num(f.marketBalance) + " SCRAP", 478, 72, 0.76f, {0.93f, 0.78f, 0.39f});
    panel(r, MARKET_MENU_BANNER, {0.015f, 0.043f, 0.039f, 0.97f}, {0.32f, 0.54f, 0.45f, 0.96f});
    text(r, "LIVE PLAYER AUCTIONS", 68, 105, 1.35f, {0.87f, 0.94f, 0.88f});
    text(r, "BUY GEAR // LIST LOOT // DELIVERY TO SAFE ROOM STORAGE", 68, 130, 0.68f, {0.52f, 0.69f, 0.63f});
    button(r, f, "DROPBOX / INCOMING  [" + num(f.safeRoomDropboxCount) + "]", MARKET_MENU_DROPBOX_BUTTON,
           MARKET_MENU_DROPBOX_ENTRY);

    static const char* const TITLES[MARKET_MENU_CARDS] = {"BROWSE AUCTIONS", "SELL ITEM", "MY LISTINGS",
                                                          "TRADE HISTORY"};
    static const char* const SUBTITLES[MARKET_MENU_CARDS] = {"SEARCH ACTIVE LISTINGS", "CREATE A PLAYER LISTING",
                                                             "MANAGE ACTIVE SALES", "PURCHASES + SALES"};
    for (int i = 0; i < MARKET_MENU_CARDS; ++i) {
        const CanvasRect card = MARKET_MENU_CARD_GRID.box(i);
        const float w = rectWidth(card);
        const float h = rectHeight(card);
        const float x = card.x0;
        bool pressed = false;
        const bool hovered = r.uiHovered(x, card.y0, w, h, &pressed);
        const float y = pressed ? card.y0 + 1.0f : card.y0;
        fill(r, x + 2, y + 2, w, h, {0.0f, 0.0f, 0.0f, 0.35f});
        Rgb titleColor{0.69f, 0.81f, 0.73f};
        if (f.selection == i) {
            panel(r, x, y, w, h, {0.035f, 0.11f, 0.086f, 0.98f}, {0.74f, 0.88f, 0.71f, 0.98f});
            fill(r, x + 4, y + 5, 3, 44, {0.92f, 0.39f, 0.08f, 1.0f});
            titleColor = {0.91f, 0.95f, 0.87f};
        } else if (hovered) {
            panel(r, x, y, w, h, {0.025f, 0.075f, 0.06f, 0.98f}, {0.46f, 0.72f, 0.60f, 0.98f});
            fill(r, x + 4, y + 5, 2, 44, {0.32f, 0.92f, 0.60f, 0.90f});
            titleColor = {0.84f, 0.94f, 0.86f};
        } else {
            panel(r, x, y, w, h, {0.014f, 0.045f, 0.041f, 0.98f}, {0.27f, 0.42f, 0.36f, 0.98f});
        }
        text(r, TITLES[i], x + 14, y + 12, 0.76f, titleColor);
        // The subtitle follows the pointer only, not the keyboard selection.
        text(r, SUBTITLES[i], x + 14, y + 31, 0.58f, hovered ? Rgb{0.58f, 0.76f, 0.67f} : Rgb{0.48f, 0.64f, 0.57f});
    }
    button(r, f, "BACK TO SAFE ROOM", MARKET_MENU_BACK_BUTTON, MARKET_MENU_BACK_ENTRY);
    const Rgb note{0.53f, 0.68f, 0.62f};
    text(r, "2% LISTING FEE", 54, 315, 0.56f, note);
    text(r, "5% SALE TAX", 176, 315, 0.56f, note);
    text(r, "ESCROW PROTECTED", 284, 315, 0.56f, note);
    // A card whose request failed says why here, where the other market screens report.
    text(r, f.onlineStatus, 184, 330, 0.62f, STATUS_TEXT);
}

void drawBrowser(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("AUCTION HOUSE / BROWSE", MARKET_BROWSE_PANEL.y0);
    marketPanel(r, MARKET_BROWSE_PANEL);
    text(r, "BALANCE " + num(f.marketBalance) + " SCRAP", 38, 52, 0.7f, {0.93f, 0.78f, 0.39f});
    text(r, num(f.liveListings) + " LIVE LISTINGS", 468, 52, 0.66f, {0.50f, 0.69f, 0.64f});
    panel(r, MARKET_BROWSE_FILTER_BAR, {0.012f, 0.036f, 0.032f, 0.98f}, {0.28f, 0.46f, 0.40f, 0.96f});
    button(r, f, "CATEGORY // " + f.categoryLabel, MARKET_BROWSE_CATEGORY_BUTTON, 0);
    button(r, f, "SORT // " + f.sortLabel, MARKET_BROWSE_SORT_BUTTON, 1);
    button(r, f, "RARITY // " + f.rarityLabel, MARKET_BROWSE_RARITY_BUTTON, 2);
    const Rgb head{0.46f, 0.62f, 0.58f};
    text(r, "ITEM", 42, 128, 0.58f, head);
    text(r, "SELLER", 338, 128, 0.58f, head);
    text(r, "PRICE", 500, 128, 0.58f, head);

    const int n = static_cast<int>(f.marketRows.size());
    for (int i = 0; i < n; ++i) {
        const PanelLine3DGL& row = f.marketRows[static_cast<std::size_t>(i)];
        const CanvasRect box = MARKET_BROWSE_ROWS.box(i);
        bool pressed = false;
        const bool hovered = r.uiHovered(box.x0, box.y0, rectWidth(box), rectHeight(box), &pressed);
        const float y = pressed ? box.y0 + 1.0f : box.y0;
        Rgba body{0.015f, 0.045f, 0.04f, 0.98f};
        Rgba line{0.24f, 0.38f, 0.33f, 0.96f};
        Rgb textColor{0.68f, 0.80f, 0.72f};
        const Rgb valueColor = hovered ? Rgb{0.61f, 0.79f, 0.71f} : Rgb{0.55f, 0.72f, 0.65f};
        if (row.selected) {
            body = {0.035f, 0.105f, 0.082f, 0.98f};
            line = {0.71f, 0.87f, 0.70f, 0.96f};
            textColor = {0.90f, 0.94f, 0.85f};
        } else if (hovered) {
            body = {0.025f, 0.075f, 0.06f, 0.98f};
            line = {0.46f, 0.70f, 0.58f, 0.96f};
            textColor = {0.82f, 0.92f, 0.84f};
        }
        panel(r, box.x0, y, rectWidth(box), rectHeight(box), body, line);
        text(r, row.text, 48, y + 6, 0.64f, textColor);
        text(r, row.value, 338, y + 6, 0.56f, valueColor);
        text(r, row.detail, 500, y + 6, 0.60f, PRICE_TEXT);
    }
    if (n == 0) text(r, "NO AUCTIONS MATCH THESE FILTERS", 184, 178, 0.7f, EMPTY_TEXT);

    text(r, pageLine(f.browsePage, f.browsePages), 42, 270, 0.6f, PAGE_TEXT);
    button(r, f, "PREV", MARKET_BROWSE_PAGE_BUTTONS.box(0), n + 3, f.browsePage <= 0);
    button(r, f, "NEXT", MARKET_BROWSE_PAGE_BUTTONS.box(1), n + 4, f.browsePage + 1 >= f.browsePages);
    const std::string buy = f.browseSelectedPrice > 0 ? "BUY " + num(f.browseSelectedPrice) + " S" : "BUY";
    button(r, f, buy, MARKET_BROWSE_BUY_BUTTON, n + 5, f.browseSelected < 0);
    button(r, f, "BACK", MARKET_BROWSE_BACK_BUTTON, n + 6);
    text(r, f.onlineStatus, 184, 330, 0.62f, STATUS_TEXT);
}

// The plain selectable rows of the sell form and the own-listings screen.
void drawPlainRows(const Renderer3DGL& r, const CanvasRow& column, const std::vector<PanelLine3DGL>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CanvasRect box = column.box(static_cast<int>(i));
        const PanelLine3DGL& row = rows[i];
        if (row.selected) {
            panel(r, box, {0.035f, 0.105f, 0.082f, 0.98f}, {0.71f, 0.87f, 0.70f, 0.94f});
        } else {
            panel(r, box, {0.015f, 0.045f, 0.04f, 0.98f}, {0.24f, 0.38f, 0.33f, 0.94f});
        }
        text(r, row.text, 62, box.y0 + 6, 0.61f, row.selected ? Rgb{0.90f, 0.94f, 0.85f} : Rgb{0.68f, 0.80f, 0.72f});
    }
}

void drawSellForm(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("BLACK MARKET / SELL", MARKET_LIST_PANEL.y0);
    marketPanel(r, MARKET_LIST_PANEL);
    text(r, "SCRAP " + num(f.marketBalance), 52, 54, 0.7f, {0.93f, 0.78f, 0.39f});
    text(r, "SELECT ONE ITEM // SERVER ESCROW", 346, 54, 0.64f, {0.46f, 0.62f, 0.58f});
    drawPlainRows(r, MARKET_SELL_ROWS, f.marketRows);
    const int n = static_cast<int>(f.marketRows.size());
    if (n == 0) text(r, "NO TRADEABLE INVENTORY ITEMS", 178, 104, 0.7f, EMPTY_TEXT);
    text(r, pageLine(f.sellPage, f.sellPages), 52, 234, 0.6f, PAGE_TEXT);
    button(r, f, "PREV", MARKET_SELL_PAGE_BUTTONS.box(0), n, f.sellPage <= 0);
    button(r, f, "NEXT", MARKET_SELL_PAGE_BUTTONS.box(1), n + 1, f.sellPage + 1 >= f.sellPages);
    button(r, f, "PRICE " + num(f.sellPrice), MARKET_SELL_PRICE_BUTTON, n + 2);
    button(r, f, num(f.sellHours) + " HOURS", MARKET_SELL_HOURS_BUTTON, n + 3);
    button(r, f, "LIST // FEE " + num(f.sellFee) + " // NET " + num(f.sellNet), MARKET_SELL_LIST_BUTTON, n + 4,
           f.sellSelected < 0);
    button(r, f, "BACK", MARKET_SELL_BACK_BUTTON, n + 5);
    text(r, f.onlineStatus, 184, 330, 0.62f, STATUS_TEXT);
}

void drawMyListings(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("BLACK MARKET / MY LISTINGS", MARKET_LIST_PANEL.y0);
    marketPanel(r, MARKET_LIST_PANEL);
    text(r, "ACTIVE LISTINGS", 52, 56, 0.76f, {0.80f, 0.90f, 0.84f});
    drawPlainRows(r, MARKET_LISTINGS_ROWS, f.marketRows);
    const int n = static_cast<int>(f.marketRows.size());
    if (n == 0) text(r, "YOU HAVE NO ACTIVE LISTINGS", 190, 108, 0.7f, EMPTY_TEXT);
    text(r, pageLine(f.listingsPage, f.listingsPages), 52, 266, 0.6f, PAGE_TEXT);
    button(r, f, "PREV", MARKET_LISTINGS_PAGE_BUTTONS.box(0), n, f.listingsPage <= 0);
    button(r, f, "NEXT", MARKET_LISTINGS_PAGE_BUTTONS.box(1), n + 1, f.listingsPage + 1 >= f.listingsPages);
    button(r, f, "CANCEL LISTING", MARKET_LISTINGS_CANCEL_BUTTON, n + 2, f.listingsSelected < 0);
    button(r, f, "BACK", MARKET_LISTINGS_BACK_BUTTON, n + 3);
    text(r, f.onlineStatus, 184, 330, 0.62f, STATUS_TEXT);
}

void drawTradeHistory(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("BLACK MARKET / TRADE HISTORY", MARKET_LIST_PANEL.y0);
    marketPanel(r, MARKET_LIST_PANEL);
    text(r, "COMPLETED PURCHASES + SALES", 52, 56, 0.76f, {0.80f, 0.90f, 0.84f});
    const int n = static_cast<int>(f.marketRows.size());
    for (int i = 0; i < n; ++i) {
        const PanelLine3DGL& row = f.marketRows[static_cast<std::size_t>(i)];
        const CanvasRect box = MARKET_HISTORY_ROWS.box(i);
        const float y = box.y0;
        panel(r, box, {0.015f, 0.045f, 0.04f, 0.98f}, {0.24f, 0.38f, 0.33f, 0.94f});
        text(r, row.text, 62, y + 5, 0.57f, {0.68f, 0.80f, 0.72f});
        text(r, row.value, 414, y + 5, 0.52f, {0.52f, 0.68f, 0.61f});
        text(r, row.detail, 522, y + 5, 0.55f, PRICE_TEXT);
    }
    if (n == 0) text(r, "NO COMPLETED TRADES YET", 204, 108, 0.7f, EMPTY_TEXT);
    text(r, pageLine(f.historyPage, f.historyPages), 52, 270, 0.6f, PAGE_TEXT);
    r.drawControls(f.controls);
    text(r, "SALE PROCEEDS = SCRAP BALANCE // PURCHASES = SAFE ROOM STORAGE", 164, 330, 0.56f, {0.44f, 0.61f, 0.57f});
}

}  // namespace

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
