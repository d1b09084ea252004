// Immediate-mode widgets on the interface canvas: buttons with their five looks, settings rows
// and volume bars. Hover and press come from polling the mouse; clicks are the game's business.
#include <algorithm>
#include <cmath>

#include "core/menu_screen_layout.h"
#include "render/hud_canvas.h"

namespace vn {

namespace {

using Rgba = std::array<float, 4>;

// The colours that change with a button's look. The shadow and the accent bars are not among them:
// uiButton picks those itself.
struct ButtonColors {
    Rgba body;
    Rgba border;
    Rgba topLine;
    Rgba label;
};

// Shared by the pressed and hovered looks, and by a selected or chosen button while the pointer is
// on it.
constexpr Rgba TOP_LINE_LIT{0.28f, 0.54f, 0.44f, 0.72f};
constexpr Rgba PRESS_BAR{0.32f, 0.92f, 0.6f, 0.88f};

// Selected and Chosen hide the pointer's state in the look itself, so hovered and pressed come in
// separately and still change the top line and the label there. The other looks ignore both flags.
ButtonColors buttonColors(UiButtonLook look, bool hovered, bool pressed) {
    switch (look) {
        case UiButtonLook::Disabled:
            return {{0.01f, 0.018f, 0.017f, 0.72f}, {0.18f, 0.23f, 0.22f, 0.58f}, {0.08f, 0.12f, 0.11f, 0.38f},
                    {0.31f, 0.38f, 0.37f, 0.78f}};
        case UiButtonLook::Selected:
        case UiButtonLook::Chosen:
            return {{0.035f, 0.105f, 0.082f, 0.99f}, {0.72f, 0.93f, 0.78f, 1.0f},
                    hovered ? TOP_LINE_LIT : Rgba{0.44f, 0.76f, 0.64f, 0.72f},
                    pressed ? Rgba{0.98f, 1.0f, 0.92f, 1.0f} : Rgba{0.95f, 0.98f, 0.87f, 1.0f}};
        case UiButtonLook::Pressed:
            return {{0.055f, 0.145f, 0.11f, 0.99f}, {0.82f, 0.96f, 0.86f, 1.0f}, TOP_LINE_LIT,
                    {0.98f, 1.0f, 0.92f, 1.0f}};
        case UiButtonLook::Hovered:
            return {{0.028f, 0.08f, 0.064f, 0.97f}, {0.48f, 0.74f, 0.62f, 1.0f}, TOP_LINE_LIT,
                    {0.86f, 0.98f, 0.91f, 1.0f}};
        // Idle leaves the switch for the return below, which also gives any value outside the
        // listed looks a full set of colours.
        case UiButtonLook::Idle:
            break;
    }
    return {{0.012f, 0.036f, 0.032f, 0.9f}, {0.25f, 0.44f, 0.38f, 0.96f}, {0.12f, 0.28f, 0.24f, 0.72f},
            {0.74f, 0.87f, 0.8f, 1.0f}};
}

void fill(const Renderer3DGL& r, float x, float y, float w, float h, const Rgba& c) {
    r.hudRect(x, y, w, h, c[0], c[1], c[2], c[3], false);
}

void outline(const Renderer3DGL& r, float x, float y, float w, float h, const Rgba& c) {
    r.hudRect(x, y, w, h, c[0], c[1], c[2], c[3], true);
}

}  // namespace

// The order of the tests is the priority: a focused button that is also chosen and under the
// pointer is Selected. Pressed must come before Hovered, since uiHovered reports a press only
// together with a hover and the press would otherwise never show.
UiButtonLook uiButtonLookFor(bool selected, bool disabled, bool hovered, bool pressed, bool chosen) {
    if (disabled) return UiButtonLook::Disabled;
    if (selected) return UiButtonLook::Selected;
    if (chosen) return UiButtonLook::Chosen;
    if (pressed) return UiButtonLook::Pressed;
    if (hovered) return UiButtonLook::Hovered;
    return UiButtonLook::Idle;
}

UiLabelFit uiFitButtonLabel(const Renderer3DGL& r, const std::string& label, float w, float h) {
    UiLabelFit fit;
    // Buttons 25 units high or more start from the larger text; the inset is then kept free on
    // both sides of the label.
    fit.scale = h >= 25.0f ? 1.12f : 0.92f;
    fit.width = r.hudTextWidth(label, fit.scale);
    const float available = w - 2.0f * UI_BUTTON_LABEL_INSET;
    if (fit.width > available) {
        // A label 150 wide at 1.12 with 100 available gets 1.12 * 100 / 150, about 0.75. A width
        // of 1 or less is not divided by, which keeps a zero or tiny width from blowing up the
        // scale.
        fit.scale = fit.width > 1.0f ? fit.scale * available / fit.width : fit.scale * available;
        // A button narrower than its two insets gives a negative scale, which ends here too; the
        // negated test would also catch NaN.
        if (!(fit.scale > HUD_MIN_TEXT_SCALE)) fit.scale = HUD_MIN_TEXT_SCALE;
        // Measured anew because uiButton centres the label by this width, and at the smallest
        // scale it may still exceed the available room.
        fit.width = r.hudTextWidth(label, fit.scale);
    }
    return fit;
}

float uiVolumeFillWidth(int value) {
    // Out-of-range values are held to the ends: 50 gives 46, 33 gives 30.36 rounded to 30, and 130
    // gives the full 92.
    const int v = std::clamp(value, 0, 100);
    return static_cast<float>(std::lround(static_cast<double>(v) * 92.0 / 100.0));
}

bool Renderer3DGL::uiHovered(float x, float y, float w, float h, bool* pressed) const {
    // Cleared before any return, so the caller's flag is defined on every path; pressed may be
    // null.
    if (pressed) *pressed = false;
    float cx = 0.0f, cy = 0.0f;
    bool leftDown = false;
    // A pointer set in the log replaces the real mouse. It is taken as canvas units and needs no
    // window.
    if (uiLog && uiLog->pointerSet) {
        cx = uiLog->pointerX;
        cy = uiLog->pointerY;
        leftDown = uiLog->pointerDown;
    } else {
        if (!window || !presented) return false;
        float mx = 0.0f, my = 0.0f;
        const SDL_MouseButtonFlags buttons = SDL_GetMouseState(&mx, &my);
        int pw = 0, ph = 0;
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        // A window without any size would make the divisions below divide by zero.
        if (pw <= 0 || ph <= 0) return false;
        cx = mx * HUD_CANVAS_W / static_cast<float>(pw);
        cy = my * HUD_CANVAS_H / static_cast<float>(ph);
        leftDown = (buttons & SDL_BUTTON_LMASK) != 0;
    }
    const bool hovered = uiPointInRect(cx, cy, x, y, w, h);
    // The button counts as pressed only while the pointer is on it. This reads the held state, not
    // a click, so a press begun elsewhere and dragged here counts as well.
    if (hovered && pressed) *pressed = leftDown;
    return hovered;
}

void Renderer3DGL::uiButton(const std::string& label, float x, float y, float w, float h, bool selected,
                            bool disabled, bool chosen) const {
    bool hovered = false;
    bool pressed = false;
    // A disabled button is never polled, so it neither sinks nor lights up under the pointer.
    if (!disabled) hovered = uiHovered(x, y, w, h, &pressed);
    const UiButtonLook look = uiButtonLookFor(selected, disabled, hovered, pressed, chosen);
    // The record holds the rectangle as asked for, without the one-unit shift of a press. Logging
    // does not replace drawing, which goes on below.
    if (uiLog) {
        UiDrawRecord rec;
        rec.kind = UiDrawKind::Button;
        rec.x = x, rec.y = y, rec.w = w, rec.h = h;
        rec.selected = selected || chosen;  // drawn lit; the look tells the focus from the choice
        rec.disabled = disabled;
        rec.pressed = pressed;
        rec.look = look;
        rec.text = label;
        uiLog->records.push_back(std::move(rec));
    }

    const float bx = x;
    const float bw = w;
    // A press moves the top down by one and takes one off the height, so the bottom edge stays
    // put: y 100 and h 20 become 101 and 19, still ending at 120.
    const float by = pressed ? y + 1.0f : y;
    const float bh = pressed ? std::max(h - 1.0f, 1.0f) : h;
    const ButtonColors c = buttonColors(look, hovered, pressed);
    // The shadow goes first and the body covers all but its right and lower rim.
    fill(*this, bx + 2.0f, by + 2.0f, bw, bh, {0.0f, 0.0f, 0.0f, 0.36f});
    fill(*this, bx, by, bw, bh, c.body);
    outline(*this, bx, by, bw, bh, c.border);
    fill(*this, bx + 2.0f, by + 2.0f, bw - 4.0f, 1.0f, c.topLine);
    // Leaves three units free above and below the accent bar: a height of 20 gives a bar of 14.
    const float barH = std::max(bh - 6.0f, 1.0f);
    if (look == UiButtonLook::Selected) {
        fill(*this, bx + 3.0f, by + 3.0f, 3.0f, barH, {0.92f, 0.39f, 0.08f, 1.0f});
        fill(*this, bx + 7.0f, by + bh - 3.0f, bw - 12.0f, 1.0f, {0.46f, 0.76f, 0.6f, 0.6f});
    } else if (look == UiButtonLook::Chosen) {
        fill(*this, bx + 3.0f, by + 3.0f, 2.0f, barH, CHOSEN_EDGE_BAR);
    } else if (look == UiButtonLook::Pressed) {
        // Only while the button is held down: a bar under a pointer that merely rests on a button
        // would read as a second focus beside the keys' one.
        fill(*this, bx + 3.0f, by + 3.0f, 2.0f, barH, PRESS_BAR);
    }

    // Fitted to the unpressed height. With bh, a button 25 high would fall to 24 while held and
    // its label would jump from 1.12 to 0.92.
    const UiLabelFit fit = uiFitButtonLabel(*this, label, w, h);
    const float lineH = HUD_LINE_HEIGHT * fit.scale;
    // Centred down the pressed box, so the label sinks by half a unit with the button.
    hudText(label, x + (w - fit.width) * 0.5f, by + (bh - lineH) * 0.5f, fit.scale, c.label[0], c.label[1],
            c.label[2], c.label[3]);
}

void Renderer3DGL::uiSettingRow(const std::string& label, const std::string& value, float y, bool selected) const {
    uiSettingRow(label, value, settingRowOnLine(y), selected);
}

void Renderer3DGL::uiSettingRow(const std::string& label, const std::string& value, const CanvasRect& row,
                                bool selected) const {
    // On its line; a row lower than the line's text (the keyboard's) takes it at its middle, off
    // its lower edge.
    const float lineY = settingRowLine(row);
    // The text keeps two units clear of the row's lower edge; if its usual line would come closer,
    // it is centred in the row's height instead.
    const float y = lineY + HUD_LINE_HEIGHT > row.y1 - 2.0f ? row.y0 + (rectHeight(row) - HUD_LINE_HEIGHT) / 2.0f : lineY;
    const float w = rectWidth(row), h = rectHeight(row);
    if (uiLog) {
        UiDrawRecord rec;
        rec.kind = UiDrawKind::SettingRow;
        rec.x = row.x0, rec.y = row.y0, rec.w = w, rec.h = h;
        rec.selected = selected;
        rec.text = label;
        rec.value = value;
        uiLog->records.push_back(std::move(rec));
    }
    const float labelX = row.x0 + 14.0f, valueRight = row.x1 - 16.0f;
    if (selected) {
        fill(*this, row.x0, row.y0, w, h, {0.025f, 0.095f, 0.085f, 0.94f});
        outline(*this, row.x0, row.y0, w, h, {0.54f, 0.82f, 0.7f, 0.92f});
        fill(*this, row.x0 + 3.0f, row.y0 + 3.0f, 3.0f, h - 6.0f, {0.78f, 0.37f, 0.1f, 1.0f});
        hudText(label, labelX, y, 1.0f, 0.72f, 0.9f, 0.82f, 1.0f);
        // The value is right-aligned: its width is taken off the right edge, so longer values grow
        // to the left.
        hudText(value, valueRight - hudTextWidth(value, 1.0f), y, 1.0f, 0.92f, 0.96f, 0.9f, 1.0f);
    } else {
        fill(*this, row.x0, row.y0, w, h, {0.01f, 0.035f, 0.036f, 0.68f});
        outline(*this, row.x0, row.y0, w, h, {0.16f, 0.28f, 0.26f, 0.92f});
        hudText(label, labelX, y, 1.0f, 0.5f, 0.64f, 0.61f, 1.0f);
        hudText(value, valueRight - hudTextWidth(value, 1.0f), y, 1.0f, 0.66f, 0.75f, 0.72f, 1.0f);
    }
}

void Renderer3DGL::uiVolumeBar(int value, const CanvasRect& track) const {
    const float width = uiVolumeFillWidth(value);
    if (uiLog) {
        UiDrawRecord rec;
        rec.kind = UiDrawKind::VolumeBar;
        rec.x = track.x0 + 1.0f, rec.y = track.y0 + 1.0f, rec.w = width, rec.h = rectHeight(track) - 2.0f;
        // The index keeps the value as given, while the logged width comes from the clamped one:
        // 130 is logged as index 130 with width 92.
        rec.index = value;
        uiLog->records.push_back(std::move(rec));
    }
    fill(*this, track.x0, track.y0, rectWidth(track), rectHeight(track), {0.02f, 0.04f, 0.042f, 0.98f});
    // The fill's width does not follow the track's. With the one-unit margin on each side, a track
    // must be at least 94 wide to hold a full bar.
    fill(*this, track.x0 + 1.0f, track.y0 + 1.0f, width, rectHeight(track) - 2.0f, {0.33f, 0.72f, 0.62f, 0.98f});
}

}  // namespace vn
