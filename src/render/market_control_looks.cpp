#include "render/market_control_looks.h"

#include "render/hud_canvas.h"
#include "render/hud_paint.h"

namespace vn {
namespace {

using paint::Rgba;

// Where a row's texts lie, from its box's left edge and top.
constexpr float ROW_TEXT_DX = 10;
constexpr float ROW_TEXT_DY = 6;
constexpr float LISTING_SELLER_DX = 300;
constexpr float LISTING_PRICE_DX = 462;
constexpr float COLUMN_GAP = 8;
constexpr float ITEM_ROW_SCALE = 0.61f;
constexpr float CARD_TEXT_DX = 14;
constexpr float CARD_TITLE_DY = 12;
constexpr float CARD_DETAIL_DY = 31;

constexpr Rgba ROW_BODY{0.015f, 0.045f, 0.04f, 0.98f};
constexpr Rgba ROW_BODY_CHOSEN{0.035f, 0.105f, 0.082f, 0.98f};
constexpr Rgba ROW_TEXT{0.68f, 0.80f, 0.72f, 1.0f};
constexpr Rgba ROW_TEXT_CHOSEN{0.90f, 0.94f, 0.85f, 1.0f};
// An own listing's row, which cannot be chosen.
constexpr Rgba ROW_TEXT_DIM{0.40f, 0.48f, 0.45f, 1.0f};
constexpr Rgba PRICE_TEXT{0.92f, 0.76f, 0.40f, 1.0f};

}  // namespace

void drawMarketCard(const Renderer3DGL& r, const UiControl& card) {
    const CanvasRect& box = card.box;
    const float w = rectWidth(box);
    const float h = rectHeight(box);
    const float x = box.x0;
    bool pressed = false;
    // A dim card (its request out) does not answer the pointer.
    const bool hovered = card.enabled && r.uiHovered(x, box.y0, w, h, &pressed);
    const float y = pressed ? box.y0 + 1.0f : box.y0;
    paint::fill(r, x + 2, y + 2, w, h, {0.0f, 0.0f, 0.0f, 0.35f});
    Rgba titleColor{0.69f, 0.81f, 0.73f, 1.0f};
    if (!card.enabled) {
        paint::box(r, x, y, w, h, ROW_BODY, {0.24f, 0.30f, 0.28f, 0.98f});
        titleColor = ROW_TEXT_DIM;
    } else if (card.selected) {
        paint::box(r, x, y, w, h, {0.035f, 0.11f, 0.086f, 0.98f}, {0.74f, 0.88f, 0.71f, 0.98f});
        paint::fill(r, x + 4, y + 5, 3, 44, {0.92f, 0.39f, 0.08f, 1.0f});
        titleColor = {0.91f, 0.95f, 0.87f, 1.0f};
    } else if (hovered) {
        paint::box(r, x, y, w, h, {0.025f, 0.075f, 0.06f, 0.98f}, {0.46f, 0.72f, 0.60f, 0.98f});
        paint::fill(r, x + 4, y + 5, 2, 44, {0.32f, 0.92f, 0.60f, 0.90f});
        titleColor = {0.84f, 0.94f, 0.86f, 1.0f};
    } else {
        paint::box(r, x, y, w, h, {0.014f, 0.045f, 0.041f, 0.98f}, {0.27f, 0.42f, 0.36f, 0.98f});
    }
    paint::text(r, card.label, x + CARD_TEXT_DX, y + CARD_TITLE_DY, 0.76f, titleColor);
    // The detail line follows the pointer only, not the keyboard selection.
    paint::text(r, card.detail, x + CARD_TEXT_DX, y + CARD_DETAIL_DY, 0.58f,
                hovered ? Rgba{0.58f, 0.76f, 0.67f, 1.0f} : Rgba{0.48f, 0.64f, 0.57f, 1.0f});
    if (!card.enabled && card.selected) r.uiFocusMark(box);  // the dim face alone would hide the focus
}

void drawListingRow(const Renderer3DGL& r, const UiControl& row) {
    const CanvasRect& box = row.box;
    bool pressed = false;
    // A dim row does not answer the pointer.
    const bool hovered = row.enabled && r.uiHovered(box.x0, box.y0, rectWidth(box), rectHeight(box), &pressed);
    const float y = pressed ? box.y0 + 1.0f : box.y0;
    Rgba body = ROW_BODY;
    Rgba line{0.24f, 0.38f, 0.33f, 0.96f};
    Rgba textColor = ROW_TEXT;
    Rgba valueColor = hovered ? Rgba{0.61f, 0.79f, 0.71f, 1.0f} : Rgba{0.55f, 0.72f, 0.65f, 1.0f};
    if (!row.enabled) {
        textColor = ROW_TEXT_DIM;
        valueColor = ROW_TEXT_DIM;
    } else if (row.chosen) {
        body = ROW_BODY_CHOSEN;
        line = {0.71f, 0.87f, 0.70f, 0.96f};
        textColor = ROW_TEXT_CHOSEN;
    } else if (hovered) {
        body = {0.025f, 0.075f, 0.06f, 0.98f};
        line = {0.46f, 0.70f, 0.58f, 0.96f};
        textColor = {0.82f, 0.92f, 0.84f, 1.0f};
    }
    paint::box(r, box.x0, y, rectWidth(box), rectHeight(box), body, line);
    // The item and the seller each end where the next column starts, cut with ".." only there.
    paint::text(r, paint::cutToWidth(r, row.label, 0.64f, LISTING_SELLER_DX - ROW_TEXT_DX - COLUMN_GAP),
                box.x0 + ROW_TEXT_DX, y + ROW_TEXT_DY, 0.64f, textColor);
    paint::text(r, paint::cutToWidth(r, row.value, 0.56f, LISTING_PRICE_DX - LISTING_SELLER_DX - COLUMN_GAP),
                box.x0 + LISTING_SELLER_DX, y + ROW_TEXT_DY, 0.56f, valueColor);
    paint::text(r, row.detail, box.x0 + LISTING_PRICE_DX, y + ROW_TEXT_DY, 0.60f, PRICE_TEXT);
    if (row.selected) r.uiFocusMark(box);
}

void drawItemRow(const Renderer3DGL& r, const UiControl& row) {
    const CanvasRect& box = row.box;
    paint::box(r, box.x0, box.y0, rectWidth(box), rectHeight(box), row.chosen ? ROW_BODY_CHOSEN : ROW_BODY,
               row.chosen ? Rgba{0.71f, 0.87f, 0.70f, 0.94f} : Rgba{0.24f, 0.38f, 0.33f, 0.94f});
    // The line ends inside the row, as far from its right edge as it starts from its left; cut with
    // ".." only there.
    paint::text(r, paint::cutToWidth(r, row.label, ITEM_ROW_SCALE, rectWidth(box) - 2 * ROW_TEXT_DX),
                box.x0 + ROW_TEXT_DX, box.y0 + ROW_TEXT_DY, ITEM_ROW_SCALE,
                !row.enabled ? ROW_TEXT_DIM : row.chosen ? ROW_TEXT_CHOSEN : ROW_TEXT);
    if (row.selected) r.uiFocusMark(box);
}

}  // namespace vn
