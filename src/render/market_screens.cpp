// The five player-market screens: the menu with its four cards, the listing browser with its
// filters, the sell form, the player's own listings and the trade history. Cards and browser
// rows also follow the mouse (hover brightens, holding the button sinks them one unit).
#include <string>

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

void marketPanel(const Renderer3DGL& r, float x, float y, float w, float h) {
    panel(r, x, y, w, h, {0.006f, 0.018f, 0.02f, 0.97f}, {0.24f, 0.47f, 0.40f, 0.92f});
}

std::string num(std::int32_t v) { return std::to_string(v); }

std::string pageLine(std::int32_t page, std::int32_t pages) { return "PAGE " + num(page + 1) + " / " + num(pages); }

void button(const Renderer3DGL& r, const Ui3DGLFrame& f, const std::string& label, float x, float y, float w,
            float h, int index, bool disabled = false) {
    r.uiButton(label, x, y, w, h, f.selection == index, disabled);
}

constexpr Rgb PAGE_TEXT{0.49f, 0.65f, 0.59f};
constexpr Rgb EMPTY_TEXT{0.42f, 0.58f, 0.54f};
constexpr Rgb STATUS_TEXT{0.52f, 0.67f, 0.63f};
constexpr Rgb PRICE_TEXT{0.92f, 0.76f, 0.40f};

void drawMarketMenu(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("GLOBAL AUCTION HOUSE", 46);
    marketPanel(r, 34, 46, 572, 298);
    text(r, "BLACK MARKET EXCHANGE // ALL CHANNELS", 50, 58, 0.88f, {0.80f, 0.90f, 0.84f});
    text(r, "BALANCE", 478, 58, 0.64f, {0.48f, 0.63f, 0.59f});
    text(r, num(f.marketBalance) + " SCRAP", 478, 72, 0.76f, {0.93f, 0.78f, 0.39f});
    panel(r, 50, 92, 540, 58, {0.015f, 0.043f, 0.039f, 0.97f}, {0.32f, 0.54f, 0.45f, 0.96f});
    text(r, "LIVE PLAYER AUCTIONS", 68, 105, 1.35f, {0.87f, 0.94f, 0.88f});
    text(r, "BUY GEAR // LIST LOOT // DELIVERY TO SAFE ROOM STORAGE", 68, 130, 0.68f, {0.52f, 0.69f, 0.63f});

    static const char* const TITLES[4] = {"BROWSE AUCTIONS", "SELL ITEM", "MY LISTINGS", "TRADE HISTORY"};
    static const char* const SUBTITLES[4] = {"SEARCH ACTIVE LISTINGS", "CREATE A PLAYER LISTING",
                                             "MANAGE ACTIVE SALES", "PURCHASES + SALES"};
    for (int i = 0; i < 4; ++i) {
        const float x = 50.0f + 272.0f * static_cast<float>(i % 2);
        const float top = 166.0f + 66.0f * static_cast<float>(i / 2);
        bool pressed = false;
        const bool hovered = r.uiHovered(x, top, 260, 54, &pressed);
        const float y = pressed ? top + 1.0f : top;
        fill(r, x + 2, y + 2, 260, 54, {0.0f, 0.0f, 0.0f, 0.35f});
        Rgb titleColor{0.69f, 0.81f, 0.73f};
        if (f.selection == i) {
            panel(r, x, y, 260, 54, {0.035f, 0.11f, 0.086f, 0.98f}, {0.74f, 0.88f, 0.71f, 0.98f});
            fill(r, x + 4, y + 5, 3, 44, {0.92f, 0.39f, 0.08f, 1.0f});
            titleColor = {0.91f, 0.95f, 0.87f};
        } else if (hovered) {
            panel(r, x, y, 260, 54, {0.025f, 0.075f, 0.06f, 0.98f}, {0.46f, 0.72f, 0.60f, 0.98f});
            fill(r, x + 4, y + 5, 2, 44, {0.32f, 0.92f, 0.60f, 0.90f});
            titleColor = {0.84f, 0.94f, 0.86f};
        } else {
            panel(r, x, y, 260, 54, {0.014f, 0.045f, 0.041f, 0.98f}, {0.27f, 0.42f, 0.36f, 0.98f});
        }
        text(r, TITLES[i], x + 14, y + 12, 0.76f, titleColor);
        // The subtitle follows the pointer only, not the keyboard selection.
        text(r, SUBTITLES[i], x + 14, y + 31, 0.58f, hovered ? Rgb{0.58f, 0.76f, 0.67f} : Rgb{0.48f, 0.64f, 0.57f});
    }
    button(r, f, "BACK TO SAFE ROOM", 424, 304, 166, 24, 4);
    const Rgb note{0.53f, 0.68f, 0.62f};
    text(r, "2% LISTING FEE", 54, 315, 0.56f, note);
    text(r, "5% SALE TAX", 176, 315, 0.56f, note);
    text(r, "ESCROW PROTECTED", 284, 315, 0.56f, note);
    // A card whose request failed says why here, where the other market screens report.
    text(r, f.onlineStatus, 184, 330, 0.62f, STATUS_TEXT);
}

void drawBrowser(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("AUCTION HOUSE / BROWSE", 42);
    marketPanel(r, 24, 42, 592, 306);
    text(r, "BALANCE " + num(f.marketBalance) + " SCRAP", 38, 52, 0.7f, {0.93f, 0.78f, 0.39f});
    text(r, num(f.liveListings) + " LIVE LISTINGS", 468, 52, 0.66f, {0.50f, 0.69f, 0.64f});
    panel(r, 38, 72, 564, 48, {0.012f, 0.036f, 0.032f, 0.98f}, {0.28f, 0.46f, 0.40f, 0.96f});
    button(r, f, "CATEGORY // " + f.categoryLabel, 38, 72, 178, 48, 0);
    button(r, f, "SORT // " + f.sortLabel, 222, 72, 178, 48, 1);
    button(r, f, "RARITY // " + f.rarityLabel, 406, 72, 196, 48, 2);
    const Rgb head{0.46f, 0.62f, 0.58f};
    text(r, "ITEM", 42, 128, 0.58f, head);
    text(r, "SELLER", 338, 128, 0.58f, head);
    text(r, "PRICE", 500, 128, 0.58f, head);

    const int n = static_cast<int>(f.marketRows.size());
    for (int i = 0; i < n; ++i) {
        const PanelLine3DGL& row = f.marketRows[static_cast<std::size_t>(i)];
        const float top = 140.0f + 25.0f * static_cast<float>(i);
        bool pressed = false;
        const bool hovered = r.uiHovered(38, top, 564, 22, &pressed);
        const float y = pressed ? top + 1.0f : top;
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
        panel(r, 38, y, 564, 22, body, line);
        text(r, row.text, 48, y + 6, 0.64f, textColor);
        text(r, row.value, 338, y + 6, 0.56f, valueColor);
        text(r, row.detail, 500, y + 6, 0.60f, PRICE_TEXT);
    }
    if (n == 0) text(r, "NO AUCTIONS MATCH THESE FILTERS", 184, 178, 0.7f, EMPTY_TEXT);

    text(r, pageLine(f.browsePage, f.browsePages), 42, 270, 0.6f, PAGE_TEXT);
    button(r, f, "PREV", 38, 286, 76, 20, n + 3, f.browsePage <= 0);
    button(r, f, "NEXT", 120, 286, 76, 20, n + 4, f.browsePage + 1 >= f.browsePages);
    const std::string buy = f.browseSelectedPrice > 0 ? "BUY " + num(f.browseSelectedPrice) + " S" : "BUY";
    button(r, f, buy, 352, 286, 116, 20, n + 5, f.browseSelected < 0);
    button(r, f, "BACK", 476, 286, 126, 20, n + 6);
    text(r, f.onlineStatus, 184, 330, 0.62f, STATUS_TEXT);
}

// The plain selectable rows of the sell form and the own-listings screen.
void drawPlainRows(const Renderer3DGL& r, const std::vector<PanelLine3DGL>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = 78.0f + 25.0f * static_cast<float>(i);
        const PanelLine3DGL& row = rows[i];
        if (row.selected) {
            panel(r, 52, y, 536, 22, {0.035f, 0.105f, 0.082f, 0.98f}, {0.71f, 0.87f, 0.70f, 0.94f});
        } else {
            panel(r, 52, y, 536, 22, {0.015f, 0.045f, 0.04f, 0.98f}, {0.24f, 0.38f, 0.33f, 0.94f});
        }
        text(r, row.text, 62, y + 6, 0.61f, row.selected ? Rgb{0.90f, 0.94f, 0.85f} : Rgb{0.68f, 0.80f, 0.72f});
    }
}

void drawSellForm(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("BLACK MARKET / SELL", 44);
    marketPanel(r, 38, 44, 564, 304);
    text(r, "SCRAP " + num(f.marketBalance), 52, 54, 0.7f, {0.93f, 0.78f, 0.39f});
    text(r, "SELECT ONE ITEM // SERVER ESCROW", 346, 54, 0.64f, {0.46f, 0.62f, 0.58f});
    drawPlainRows(r, f.marketRows);
    const int n = static_cast<int>(f.marketRows.size());
    if (n == 0) text(r, "NO TRADEABLE INVENTORY ITEMS", 178, 104, 0.7f, EMPTY_TEXT);
    text(r, pageLine(f.sellPage, f.sellPages), 52, 234, 0.6f, PAGE_TEXT);
    button(r, f, "PREV", 52, 250, 74, 20, n, f.sellPage <= 0);
    button(r, f, "NEXT", 132, 250, 74, 20, n + 1, f.sellPage + 1 >= f.sellPages);
    button(r, f, "PRICE " + num(f.sellPrice), 220, 250, 164, 20, n + 2);
    button(r, f, num(f.sellHours) + " HOURS", 392, 250, 196, 20, n + 3);
    button(r, f, "LIST // FEE " + num(f.sellFee) + " // NET " + num(f.sellNet), 220, 284, 260, 20, n + 4,
           f.sellSelected < 0);
    button(r, f, "BACK", 488, 284, 100, 20, n + 5);
    text(r, f.onlineStatus, 184, 330, 0.62f, STATUS_TEXT);
}

void drawMyListings(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("BLACK MARKET / MY LISTINGS", 44);
    marketPanel(r, 38, 44, 564, 304);
    text(r, "ACTIVE LISTINGS", 52, 56, 0.76f, {0.80f, 0.90f, 0.84f});
    drawPlainRows(r, f.marketRows);
    const int n = static_cast<int>(f.marketRows.size());
    if (n == 0) text(r, "YOU HAVE NO ACTIVE LISTINGS", 190, 108, 0.7f, EMPTY_TEXT);
    text(r, pageLine(f.listingsPage, f.listingsPages), 52, 266, 0.6f, PAGE_TEXT);
    button(r, f, "PREV", 52, 282, 76, 20, n, f.listingsPage <= 0);
    button(r, f, "NEXT", 136, 282, 76, 20, n + 1, f.listingsPage + 1 >= f.listingsPages);
    button(r, f, "CANCEL LISTING", 300, 282, 170, 20, n + 2, f.listingsSelected < 0);
    button(r, f, "BACK", 478, 282, 110, 20, n + 3);
    text(r, f.onlineStatus, 184, 330, 0.62f, STATUS_TEXT);
}

void drawTradeHistory(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("BLACK MARKET / TRADE HISTORY", 44);
    marketPanel(r, 38, 44, 564, 304);
    text(r, "COMPLETED PURCHASES + SALES", 52, 56, 0.76f, {0.80f, 0.90f, 0.84f});
    const int n = static_cast<int>(f.marketRows.size());
    for (int i = 0; i < n; ++i) {
        const PanelLine3DGL& row = f.marketRows[static_cast<std::size_t>(i)];
        const float y = 78.0f + 23.0f * static_cast<float>(i);
        panel(r, 52, y, 536, 20, {0.015f, 0.045f, 0.04f, 0.98f}, {0.24f, 0.38f, 0.33f, 0.94f});
        text(r, row.text, 62, y + 5, 0.57f, {0.68f, 0.80f, 0.72f});
        text(r, row.value, 414, y + 5, 0.52f, {0.52f, 0.68f, 0.61f});
        text(r, row.detail, 522, y + 5, 0.55f, PRICE_TEXT);
    }
    if (n == 0) text(r, "NO COMPLETED TRADES YET", 204, 108, 0.7f, EMPTY_TEXT);
    text(r, pageLine(f.historyPage, f.historyPages), 52, 270, 0.6f, PAGE_TEXT);
    button(r, f, "PREV", 52, 286, 86, 20, n, f.historyPage <= 0);
    button(r, f, "NEXT", 146, 286, 86, 20, n + 1, f.historyPage + 1 >= f.historyPages);
    button(r, f, "BACK", 478, 286, 110, 20, n + 2);
    text(r, "SOLD PROCEEDS = SCRAP MAIL // PURCHASES = ITEM MAIL", 164, 330, 0.56f, {0.44f, 0.61f, 0.57f});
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
