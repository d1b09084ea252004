/*
 * Paints rectangles, outlines, buttons and single lines of text on the HUD canvas through the
 * renderer's hudRect, hudText and uiButton. The overloads that take a CanvasRect turn its two
 * corners into a position and a size, then pass on to the plain ones. The text helpers measure
 * with hudTextWidth before they draw or return, so a string is shrunk or cut against the room it
 * really has. Nothing is stored between calls.
 */
#include "render/hud_paint.h"

#include <algorithm>

#include "core/run_hud_layout.h"
#include "core/utf8_cut.h"
#include "render/hud_canvas.h"

namespace vn::paint {

void fill(const Renderer3DGL& r, float x, float y, float w, float h, Rgba c) {
    r.hudRect(x, y, w, h, c.r, c.g, c.b, c.a, false);
}

void frameRect(const Renderer3DGL& r, float x, float y, float w, float h, Rgba c) {
    r.hudRect(x, y, w, h, c.r, c.g, c.b, c.a, true);
}

void box(const Renderer3DGL& r, float x, float y, float w, float h, Rgba fillColor, Rgba outline) {
    fill(r, x, y, w, h, fillColor);
    frameRect(r, x, y, w, h, outline);
}

void text(const Renderer3DGL& r, const std::string& s, float x, float y, float scale, Rgba c) {
    r.hudText(s, x, y, scale, c.r, c.g, c.b, c.a);
}

void fill(const Renderer3DGL& r, const CanvasRect& at, Rgba c) { fill(r, at.x0, at.y0, at.x1 - at.x0, at.y1 - at.y0, c); }

void box(const Renderer3DGL& r, const CanvasRect& at, Rgba fillColor, Rgba outline) {
    box(r, at.x0, at.y0, at.x1 - at.x0, at.y1 - at.y0, fillColor, outline);
}

void switchTab(const Renderer3DGL& r, const CanvasRect& at, bool shown) {
    box(r, at, shown ? TAB_SHOWN_FILL : TAB_HIDDEN_FILL, shown ? TAB_SHOWN_EDGE : TAB_HIDDEN_EDGE);
}

void lineText(const Renderer3DGL& r, const std::string& s, const CanvasRect& line, float scale, Rgba c) {
    const float natural = r.hudTextWidth(s, scale);
    const float room = rectWidth(line);
    // Text 120 wide at scale 0.9 in a box 100 wide is drawn at 0.9 * 100 / 120 = 0.75. Unlike
    // fitLine this has no smallest scale and cuts nothing.
    text(r, s, line.x0, line.y0, natural > room ? scale * room / natural : scale, c);
}

void button(const Renderer3DGL& r, const std::string& label, const CanvasRect& at, bool chosen, bool disabled) {
    // uiButton takes selected, disabled, chosen in that order; selected stays false because it
    // stands for the keys' focus.
    r.uiButton(label, at.x0, at.y0, at.x1 - at.x0, at.y1 - at.y0, false, disabled, chosen);
}

std::string cutToWidth(const Renderer3DGL& r, const std::string& s, float scale, float room) {
    if (r.hudTextWidth(s, scale) <= room) return s;
    // The dots are measured with the text on each pass. When even they are too wide the loop ends
    // on the empty string and ".." is returned alone.
    std::string kept = s;
    while (!kept.empty() && r.hudTextWidth(kept + "..", scale) > room) dropLastUtf8Character(kept);
    return kept + "..";
}

FittedLine fitLine(const Renderer3DGL& r, const std::string& s, float scale, float room) {
    const float natural = r.hudTextWidth(s, scale);
    if (natural <= room) return {s, scale};
    // Text is never drawn below the smallest scale: what is still too wide then loses its end.
    FittedLine fitted{s, std::max(scale * room / natural, HUD_MIN_TEXT_SCALE)};
    // Measured again at the final scale. No dots are added, and the empty check ends the loop when
    // room is zero or negative.
    while (!fitted.text.empty() && r.hudTextWidth(fitted.text, fitted.scale) > room) {
        dropLastUtf8Character(fitted.text);
    }
    return fitted;
}

void statusStrip(const Renderer3DGL& r, const std::string& line, float x, float y, float right) {
    constexpr float PAD = 4.0f, SCALE = 0.62f;
    const FittedLine fitted = fitLine(r, line, SCALE, right - x - 2.0f * PAD);
    // The strip hugs the fitted text, not the whole span up to right.
    const float w = r.hudTextWidth(fitted.text, fitted.scale) + 2.0f * PAD;
    box(r, x, y, w, STATUS_STRIP_H, {0.01f, 0.03f, 0.028f, 0.94f}, {0.30f, 0.56f, 0.45f, 0.96f});
    text(r, fitted.text, x + PAD, y + 2.0f, fitted.scale, {0.90f, 0.97f, 0.88f, 1});
}

// The knife picture of a melee item, in units of a 32-unit cell around the cell's centre.
void meleePicture(const Renderer3DGL& r, int meleeIcon, float x, float y, float s) {
    // A cell of 64 gives u = 2, so the 4 by 11 handle is drawn 8 by 22.
    const float u = s / 32.0f;
    const float cx = x + s / 2.0f;
    const float cy = y + s / 2.0f;
    // The handle comes first; each head below reaches past its top and covers the joint.
    fill(r, cx - 2 * u, cy + 3 * u, 4 * u, 11 * u, {0.1f, 0.13f, 0.13f, 0.98f});
    switch (meleeIcon) {
        case 0:
        case 2:
        case 5:
        case 8:
            fill(r, cx - 2 * u, cy - 11 * u, 4 * u, 16 * u, {0.76f, 0.82f, 0.8f, 0.98f});
            fill(r, cx + u, cy - 10 * u, 2 * u, 14 * u, {0.3f, 0.82f, 0.91f, 0.96f});
            break;
        case 1:
        case 4:
        case 9:
            fill(r, cx - 2 * u, cy - 12 * u, 4 * u, 18 * u, {0.28f, 0.36f, 0.36f, 0.98f});
            fill(r, cx - 3 * u, cy - 13 * u, 6 * u, 4 * u, {0.2f, 0.84f, 0.94f, 0.98f});
            break;
        default:
            fill(r, cx - 2 * u, cy - 8 * u, 4 * u, 15 * u, {0.24f, 0.19f, 0.14f, 0.98f});
            fill(r, cx - 8 * u, cy - 12 * u, 16 * u, 6 * u, {0.62f, 0.68f, 0.66f, 0.98f});
            break;
    }
}

}  // namespace vn::paint
