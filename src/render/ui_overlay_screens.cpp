// The 2D layer of every interface frame: the common frame (art, dimming, header, version,
// footer), the pieces the screens share (title, text field, item cell, item detail) and the
// front-end screens: title, continue run, settings, credits, pause, warnings and loading; the
// online screens have their bodies in their own files. The screens' buttons and rows but the
// title's are their declared controls, drawn as declared.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/menu_screen_layout.h"
#include "core/settings_labels.h"
#include "core/utf8_cut.h"
#include "core/utf8_decode.h"
#include "render/hud_canvas.h"
#include "render/hud_paint.h"

namespace vn {

namespace {

using Rgb = std::array<float, 3>;
using Rgba = std::array<float, 4>;

constexpr const char* VERSION_TEXT = "v0.16.117";
constexpr const char* RIGHTS_NOTICE = "(C) 2026 THE VANTREL PROJECT - ALL RIGHTS RESERVED";
constexpr const char* MAKER_LINE = "A GAME BY THE VANTREL PROJECT";
constexpr const char* TEXT_CARET = "_";
// A menu text field's text: its scale, and how far in from the field's sides it keeps.
constexpr float TEXT_FIELD_SCALE = 1.0f;
constexpr float TEXT_FIELD_INSET = 12.0f;

void text(const Renderer3DGL& r, const std::string& s, float x, float y, float scale, const Rgb& c, float a = 1.0f) {
    r.hudText(s, x, y, scale, c[0], c[1], c[2], a);
}

void panel(const Renderer3DGL& r, float x, float y, float w, float h, const Rgba& fillColor, const Rgba& line) {
    r.hudRect(x, y, w, h, fillColor[0], fillColor[1], fillColor[2], fillColor[3], false);
    r.hudRect(x, y, w, h, line[0], line[1], line[2], line[3], true);
}

// The default panel colours with the screen's two alphas.
void plainPanel(const Renderer3DGL& r, float x, float y, float w, float h, float fillAlpha, float lineAlpha) {
    panel(r, x, y, w, h, {0.008f, 0.021f, 0.022f, fillAlpha}, {0.23f, 0.45f, 0.39f, lineAlpha});
}

constexpr Rgb HINT{0.36f, 0.52f, 0.49f};

void drawTitleScreen(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    const CanvasRect& box = TITLE_PANEL;
    panel(r, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0, {0.008f, 0.02f, 0.021f, 0.92f},
          {0.25f, 0.47f, 0.40f, 0.84f});
    r.drawControls(f.controls, f.time);
    text(r, "ONLINE WORLD // PERSISTENT OPERATIVES", 245, TITLE_TAG_LINE_Y, 0.88f, {0.46f, 0.63f, 0.59f});
}

void drawContinueRunScreen(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("CONTINUE RUN");
    const CanvasRect& box = CONTINUE_RUN_PANEL;
    panel(r, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0, {0.006f, 0.018f, 0.02f, 0.96f},
          {0.24f, 0.47f, 0.40f, 0.92f});
    if (f.hasActiveGame) {
        text(r, "LOCAL RUN DATA DETECTED", 184, 136, 1.0f, {0.76f, 0.91f, 0.80f});
    } else {
        text(r, "NO LOCAL RUN DATA", 184, 136, 1.0f, {0.55f, 0.61f, 0.58f});
    }
    r.drawControls(f.controls, f.time);
}

// A settings file that was not written says so on every settings screen.
void settingsStatusLine(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    paint::lineText(r, f.onlineStatus, SETTINGS_STATUS_LINE, 0.72f, {0.92f, 0.56f, 0.44f, 1.0f});
}

void drawSettingsScreen(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    settingsStatusLine(r, f);
    r.drawScreenTitle("SETTINGS");
    panel(r, 118, 106, 404, 190, {0.008f, 0.021f, 0.022f, 0.92f}, {0.24f, 0.46f, 0.40f, 0.88f});
    r.drawControls(f.controls, f.time);
}

void drawGraphicsScreen(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    settingsStatusLine(r, f);
    r.drawScreenTitle("SETTINGS / GRAPHICS", 72);
    plainPanel(r, 100, 72, 440, 242, 0.94f, 0.90f);
    r.drawControls(f.controls, f.time);
    text(r, "LEFT / RIGHT CHANGE - APPLIES IMMEDIATELY", 208, 329, 0.88f, HINT);
}

void drawSoundScreen(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    settingsStatusLine(r, f);
    r.drawScreenTitle("SETTINGS / SOUND");
    plainPanel(r, 100, 78, 440, 236, 0.94f, 0.90f);
    r.drawControls(f.controls, f.time);
    text(r, "LEFT / RIGHT 5% // CLICK BAR TO SET", 227, 329, 0.88f, HINT);
}

constexpr float CAPTURE_BOX_X = 124.0f;
constexpr float CAPTURE_BOX_W = 392.0f;
constexpr float CAPTURE_REFUSAL_SCALE = 0.82f;

void drawKeyboardScreen(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    settingsStatusLine(r, f);
    r.drawScreenTitle("SETTINGS / KEYBOARD", 48);
    plainPanel(r, 98, 48, 444, 300, 0.95f, 0.90f);  // down past the buttons under thirteen rows
    r.drawControls(f.controls, f.time);
    // The binding rows are all the controls but RESET DEFAULTS and BACK under them.
    const int n = std::max(static_cast<int>(f.controls.size()) - KEYBOARD_BUTTONS_UNDER_NO_ROWS.count, 0);
    // Fire is fixed to the mouse: a row of the list, after the bound ones, drawn dim as one that
    // takes no press.
    const CanvasRect fire = keyboardFireRow(n);
    const float fireTextY = fire.y0 + (rectHeight(fire) - HUD_LINE_HEIGHT) / 2.0f;
    panel(r, fire.x0, fire.y0, rectWidth(fire), rectHeight(fire), {0.01f, 0.03f, 0.03f, 0.5f},
          {0.14f, 0.22f, 0.21f, 0.8f});
    text(r, "FIRE", fire.x0 + 14.0f, fireTextY, 1.0f, {0.40f, 0.50f, 0.48f});
    text(r, "MOUSE 1", fire.x1 - 16.0f - r.hudTextWidth("MOUSE 1", 1.0f), fireTextY, 1.0f, {0.50f, 0.58f, 0.56f});
    if (f.captureAction >= 0) {
        // The question covers the list whole: the list is dimmed and the box is opaque.
        r.hudRect(98, 48, 444, 300, 0.0f, 0.0f, 0.0f, 0.55f, false);
        panel(r, CAPTURE_BOX_X, 126, CAPTURE_BOX_W, 86, {0.0f, 0.012f, 0.014f, 1.0f}, {0.40f, 0.78f, 0.68f, 1.0f});
        text(r, "PRESS A KEY", 245, 149, 2.0f, {0.76f, 0.95f, 0.87f});
        text(r, "ESC CANCEL // DUPLICATES ARE SWAPPED", 204, 181, 0.88f, {0.43f, 0.60f, 0.57f});
        // A refused key says why, centred under the hint, while the capture waits for another.
        if (!f.captureRefusal.empty()) {
            const float width = r.hudTextWidth(f.captureRefusal, CAPTURE_REFUSAL_SCALE);
            text(r, f.captureRefusal, CAPTURE_BOX_X + (CAPTURE_BOX_W - width) / 2.0f, 197, CAPTURE_REFUSAL_SCALE,
                 {0.92f, 0.56f, 0.44f});
        }
    }
}

void drawGameplayScreen(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    settingsStatusLine(r, f);
    r.drawScreenTitle("SETTINGS / GAMEPLAY");
    plainPanel(r, 100, 112, 440, 138, 0.94f, 0.90f);  // as wide as the settings row on it
    r.drawControls(f.controls, f.time);
    text(r, goreLevelDescription(f.goreLevel), 196, 282, 0.82f, {0.35f, 0.50f, 0.47f});
}

void drawCreditsScreen(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("CREDITS");
    plainPanel(r, 104, 110, 432, 176, 0.88f, 0.90f);
    text(r, "VANTREL", 252, 134, 2.0f, {0.65f, 0.86f, 0.80f});
    text(r, MAKER_LINE, 226, 174, 0.9f, {0.62f, 0.78f, 0.72f});
    text(r, "ONLINE CO-OP EXTRACTION SHOOTER", 235, 193, 0.9f, {0.52f, 0.69f, 0.66f});
    text(r, "SURVIVE // LOOT // EXTRACT", 258, 212, 0.9f, {0.52f, 0.69f, 0.66f});
    text(r, "THANK YOU FOR PLAYING", 270, 231, 0.9f, {0.48f, 0.65f, 0.60f});
    r.drawControls(f.controls, f.time);
}

void drawPauseScreen(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("PAUSED");
    plainPanel(r, PAUSE_PANEL.x0, PAUSE_PANEL.y0, rectWidth(PAUSE_PANEL), rectHeight(PAUSE_PANEL), 0.95f, 0.92f);
    r.drawControls(f.controls, f.time);
    // A leave or QUIT pressed here says what it waits for.
    paint::lineText(r, f.onlineStatus, PAUSE_STATUS_LINE, 0.72f, {0.50f, 0.68f, 0.63f, 1.0f});
}

// A warning line centred on the panel, however long the place's words are.
void centredWarningLine(const Renderer3DGL& r, const std::string& line, float y, float scale, Rgb color) {
    const float middle = (WARNING_PANEL.x0 + WARNING_PANEL.x1) / 2.0f;
    text(r, line, middle - r.hudTextWidth(line, scale) / 2.0f, y, scale, color);
}

void drawWarningScreen(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.drawScreenTitle("WARNING");
    const CanvasRect& box = WARNING_PANEL;
    panel(r, box.x0, box.y0, rectWidth(box), rectHeight(box), {0.008f, 0.021f, 0.022f, 0.96f},
          {0.58f, 0.28f, 0.13f, 0.96f});
    // The lines are the place's: what leaving loses there, or what a new run keeps.
    centredWarningLine(r, f.warningQuestion, 154, 2.0f, {0.90f, 0.68f, 0.52f});
    centredWarningLine(r, f.warningLine, 184, 0.88f, {0.62f, 0.70f, 0.66f});
    r.drawControls(f.controls, f.time);
    // A QUIT or leave answered here says what it waits for.
    paint::lineText(r, f.onlineStatus, WARNING_STATUS_LINE, 0.72f, {0.50f, 0.68f, 0.63f, 1.0f});
}

void drawLoadingScreen(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    r.hudRect(0, 0, HUD_CANVAS_W, HUD_CANVAS_H, 0.001f, 0.004f, 0.005f, 0.62f, false);
    panel(r, 28, 266, 584, 70, {0.006f, 0.018f, 0.02f, 0.96f}, {0.28f, 0.46f, 0.40f, 0.96f});
    text(r, f.loadingTitle.empty() ? std::string("LOADING") : f.loadingTitle, 44, 278, 1.45f,
         {0.84f, 0.93f, 0.86f});
    text(r, f.loadingStep, 44, 302, 0.72f, {0.56f, 0.73f, 0.65f});
    r.hudRect(44, 320, 552, 8, 0.06f, 0.10f, 0.10f, 0.99f, false);
    r.hudRect(44, 320, 552.0f * loadingShare(f.loadingProgress), 8, 0.78f, 0.23f, 0.13f, 1.0f, false);
    text(r, std::to_string(loadingPercent(f.loadingProgress)) + "%", 558, 302, 0.65f, {0.88f, 0.80f, 0.70f});
}

// The footer starts in the bottom-right corner; a line too long for it ends at the right
// margin instead, and one wider than the canvas is scaled down to fit.
void drawFooter(const Renderer3DGL& r, const std::string& line) {
    constexpr float MARGIN = 6.0f;
    float scale = 0.70f;
    float width = r.hudTextWidth(line, scale);
    const float room = HUD_CANVAS_W - 2.0f * MARGIN;
    if (width > room) {
        scale *= room / width;
        width = r.hudTextWidth(line, scale);
    }
    const float x = std::min(438.0f, HUD_CANVAS_W - MARGIN - width);
    r.hudText(line, x, CANVAS_FOOTER_Y, scale, 0.38f, 0.48f, 0.45f, 0.88f);
}

// The game's name, its underline and the tag line in the top-left corner. Full size where the
// screen leaves room above its first panel, otherwise a smaller block that ends above it.
struct HeaderLayout {
    float nameY, nameScale, barY, tagY, tagScale;
};
constexpr HeaderLayout FULL_HEADER{22, 2.55f, 49, 57, 0.78f};
constexpr HeaderLayout COMPACT_HEADER{5, 1.9f, 26, 30, 0.70f};
// How far the underline runs past the name; short enough to stay clear of a centred title.
constexpr float UNDERLINE_OVERRUN = 16.0f;

float headerBottom(const HeaderLayout& l) { return l.tagY + HUD_LINE_HEIGHT * l.tagScale; }

void drawHeaderBlock(const Renderer3DGL& r, float room, float pulse) {
    constexpr float GAP = 2.0f;
    const HeaderLayout& l = headerBottom(FULL_HEADER) <= room - GAP ? FULL_HEADER : COMPACT_HEADER;
    r.hudText("VANTREL", 26, l.nameY, l.nameScale, 0.90f, 0.94f, 0.91f, 1.0f);
    const float barW = r.hudTextWidth("VANTREL", l.nameScale) + UNDERLINE_OVERRUN;
    r.hudRect(25, l.barY, barW, 2, 0.92f, 0.34f, 0.08f, 0.82f + 0.18f * pulse, false);
    r.hudText("EXTRACT OR DIE", 27, l.tagY, l.tagScale, 0.70f, 0.76f, 0.70f, 1.0f);
}

void drawWholePicture(const Renderer3DGL& r, const Renderer3DGL::GLTexture& picture) {
    if (picture.id == 0) return;
    r.hudSprite(picture, 0, picture.width, picture.height, 0, 0, HUD_CANVAS_W, HUD_CANVAS_H, 1.0f);
}

}  // namespace

RarityStyle rarityStyle(int rarity) {
    if (rarity <= 0) return {'C', {0.80f, 0.84f, 0.81f}};
    if (rarity == 1) return {'U', {0.40f, 0.87f, 0.59f}};
    if (rarity == 2) return {'R', {0.35f, 0.69f, 1.0f}};
    return {rarity == 3 ? 'P' : 'C', {0.92f, 0.46f, 1.0f}};
}

float loadingShare(float progress) {
    if (!(progress > 0.0f)) return 0.0f;  // also NaN
    return progress < 1.0f ? progress : 1.0f;
}

int loadingPercent(float progress) { return static_cast<int>(std::lround(loadingShare(progress) * 100.0f)); }

bool caretBlinkOn(float seconds) {
    const double halfSeconds = std::floor(2.0 * static_cast<double>(seconds));
    return std::isfinite(halfSeconds) && std::fmod(halfSeconds, 2.0) == 0.0;
}

std::string fittingTail(const std::string& text, float room, bool typing, float time,
                        const std::function<float(std::string_view)>& width) {
    const float free = room - (typing ? width(TEXT_CARET) : 0.0f);
    std::size_t start = text.size();
    while (start > 0) {
        std::size_t before = start - 1;  // where the character ending at `start` begins
        while (before > 0 && utf8ContinuationByte(static_cast<unsigned char>(text[before]))) --before;
        if (width(std::string_view(text).substr(before)) > free) break;
        start = before;
    }
    std::string shown = text.substr(start);
    if (typing && caretBlinkOn(time)) shown += TEXT_CARET;
    return shown;
}

std::string textFieldShown(const Renderer3DGL& r, const std::string& value, bool masked, bool selected, float time,
                           float room) {
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < value.size(); pos += decodeUtf8(value, pos).bytes) ++characters;
    const std::string text = masked ? std::string(characters, '*') : value;
    const std::string shown = fittingTail(text, room, selected, time, [&r](std::string_view s) {
        return r.hudTextWidth(std::string(s), TEXT_FIELD_SCALE);
    });
    return shown.empty() ? std::string(1, selected ? '_' : ' ') : shown;
}

void Renderer3DGL::drawScreenTitle(const std::string& title, float above) const {
    constexpr float SCALE = 2.0f;
    constexpr float GAP = 2.0f;
    const float width = hudTextWidth(title, SCALE);
    const float y = std::min(53.0f, above - GAP - HUD_LINE_HEIGHT * SCALE);
    headerRoom = std::min(headerRoom, above);
    hudText(title, (HUD_CANVAS_W - width) * 0.5f, y, SCALE, 0.78f, 0.88f, 0.83f, 1.0f);
}

void Renderer3DGL::drawTextField(const std::string& label, const std::string& value, const CanvasRect& box,
                                 bool selected, bool masked, float time, bool allSelected, int caretBack) const {
    const float w = rectWidth(box), h = rectHeight(box);
    // A caret inside the text is a bar between its characters, not the "_" after them.
    const bool caretInside = selected && !allSelected && caretBack > 0 && !value.empty();
    const std::string shown =
        textFieldShown(*this, value, masked, selected && !caretInside, time, w - 2.0f * TEXT_FIELD_INSET);
    const float y = textFieldLine(box);
    if (uiLog) {
        UiDrawRecord rec;
        rec.kind = UiDrawKind::TextField;
        rec.x = box.x0, rec.y = box.y0, rec.w = w, rec.h = h;
        rec.selected = selected;
        rec.index = masked ? 1 : 0;
        rec.text = label;
        rec.value = shown;
        uiLog->records.push_back(std::move(rec));
    }
    // Just above its own box: a field 38 below another keeps its label clear of that box.
    hudText(label, box.x0, y - 14, 0.86f, 0.45f, 0.62f, 0.58f, 1.0f);
    hudRect(box.x0, box.y0, w, h, 0.006f, 0.02f, 0.021f, 0.94f, false);
    if (allSelected && !value.empty()) {
        // The selected text on a highlight, as wide as the text shown.
        const float textWidth = std::min(hudTextWidth(shown, TEXT_FIELD_SCALE), w - 2.0f * TEXT_FIELD_INSET);
        hudRect(box.x0 + TEXT_FIELD_INSET - 1.0f, y + 3.0f, textWidth + 2.0f, HUD_LINE_HEIGHT * TEXT_FIELD_SCALE + 2.0f,
                0.16f, 0.40f, 0.33f, 0.96f, false);
    }
    if (caretInside && caretBlinkOn(time)) {
        // After the characters of the shown tail that stand before the caret (none when the caret
        // lies left of the tail).
        std::size_t before = 0;
        std::size_t characters = 0;
        for (std::size_t pos = 0; pos < shown.size(); pos += decodeUtf8(shown, pos).bytes) ++characters;
        const std::size_t back = static_cast<std::size_t>(caretBack);
        for (std::size_t i = 0; i + back < characters; ++i) before += decodeUtf8(shown, before).bytes;
        const float x = box.x0 + TEXT_FIELD_INSET + hudTextWidth(shown.substr(0, before), TEXT_FIELD_SCALE);
        hudRect(x, y + 4.0f, 1.0f, HUD_LINE_HEIGHT * TEXT_FIELD_SCALE, 0.85f, 0.96f, 0.88f, 1.0f, false);
    }
    if (selected) {
        hudRect(box.x0, box.y0, w, h, 0.58f, 0.84f, 0.72f, 0.96f, true);
        hudText(shown, box.x0 + TEXT_FIELD_INSET, y + 5, TEXT_FIELD_SCALE, 0.85f, 0.96f, 0.88f, 1.0f);
    } else {
        hudRect(box.x0, box.y0, w, h, 0.20f, 0.34f, 0.31f, 0.96f, true);
        hudText(shown, box.x0 + TEXT_FIELD_INSET, y + 5, TEXT_FIELD_SCALE, 0.64f, 0.76f, 0.72f, 1.0f);
    }
}

void Renderer3DGL::drawItemCell(const UiItem3DGL* item, float x, float y, float size, bool selected) const {
    if (uiLog) {
        UiDrawRecord rec;
        rec.kind = UiDrawKind::ItemCell;
        rec.x = x, rec.y = y, rec.w = size, rec.h = size;
        rec.selected = selected;
        rec.index = item ? std::clamp(item->icon, 0, 23) : -1;
        if (item) rec.text = item->title;
        uiLog->records.push_back(std::move(rec));
    }
    if (selected) {
        hudRect(x, y, size, size, 0.15f, 0.27f, 0.20f, 0.98f, false);
        hudRect(x, y, size, size, 0.73f, 0.90f, 0.69f, 0.98f, true);
    } else {
        hudRect(x, y, size, size, 0.045f, 0.10f, 0.085f, 0.98f, false);
        hudRect(x, y, size, size, 0.25f, 0.40f, 0.34f, 0.98f, true);
    }
    if (!item) return;
    // Melee items share their atlas frame with a pistol; they get the drawn knife instead.
    if (item->meleeIcon >= 0) {
        paint::meleePicture(*this, item->meleeIcon, x, y, size);
    } else if (worldItems.id != 0) {
        hudSprite(worldItems, std::clamp(item->icon, 0, 23), 32, 32, x + 4, y + 4, size - 8, size - 8, 0.96f);
    }
    const RarityStyle rarity = rarityStyle(item->rarity);
    hudText(std::string(1, rarity.letter), x + 2, y + size - 8, 0.58f, rarity.color[0], rarity.color[1],
            rarity.color[2], 1.0f);
    if (item->count > 1) {
        hudText(std::to_string(item->count), x + size - 10, y + size - 8, 0.58f, 0.88f, 0.93f, 0.87f, 1.0f);
    }
}

void Renderer3DGL::drawItemDetail(const UiItem3DGL* item, float x, float y, float w) const {
    if (uiLog) {
        UiDrawRecord rec;
        rec.kind = UiDrawKind::ItemDetail;
        rec.x = x, rec.y = y, rec.w = w, rec.h = 58;
        if (item) rec.text = item->title;
        uiLog->records.push_back(std::move(rec));
    }
    hudRect(x, y, w, 58, 0.018f, 0.05f, 0.043f, 0.97f, false);
    hudRect(x, y, w, 58, 0.26f, 0.46f, 0.37f, 0.96f, true);
    if (!item) {
        hudText("SELECT AN ITEM", x + 10, y + 20, 0.78f, 0.46f, 0.59f, 0.55f, 1.0f);
        return;
    }
    const RarityStyle rarity = rarityStyle(item->rarity);
    hudText(item->title, x + 10, y + 8, 0.76f, rarity.color[0], rarity.color[1], rarity.color[2], 1.0f);
    hudText(item->line, x + 10, y + 25, 0.62f, 0.59f, 0.74f, 0.66f, 1.0f);
    hudText(item->equipped ? "EQUIPPED" : "SERVER-SIDE ITEM", x + 10, y + 42, 0.58f, 0.42f, 0.59f, 0.54f, 1.0f);
}

void Renderer3DGL::drawUiOverlay(const Ui3DGLFrame& frame, int windowW, int windowH) const {
    (void)windowW, (void)windowH;  // every position is on the canvas
    beginHudCanvas();
    const float pulse = 0.5f + 0.5f * std::sin(2.0f * frame.time);
    const int screen = frame.screen;

    const bool artScreen = screen == screenNumber(UiScreen::Title) || screen == screenNumber(UiScreen::Credits) ||
                           screen == screenNumber(UiScreen::InWorld);
    if (screen == screenNumber(UiScreen::Title) || screen == screenNumber(UiScreen::Credits)) drawWholePicture(*this, titleBackground);
    if (screen == screenNumber(UiScreen::InWorld)) drawWholePicture(*this, loadingArt[static_cast<std::size_t>(std::clamp(frame.loadingArt, 0, 5))]);
    hudRect(0, 0, HUD_CANVAS_W, HUD_CANVAS_H, 0.002f, 0.008f, 0.009f, artScreen ? 0.30f : 0.36f, false);

    headerRoom = HUD_CANVAS_H;  // a screen title lowers it to the top of its first panel

    switch (screen) {
        case screenNumber(UiScreen::Title): drawTitleScreen(*this, frame); break;
        case screenNumber(UiScreen::OnlineAccount): drawAccountScreen(frame); break;
        case screenNumber(UiScreen::OperativeBay): drawOperativeBayScreen(frame); break;
        case screenNumber(UiScreen::GlobalWorld): drawGlobalWorldScreen(frame); break;
        case screenNumber(UiScreen::OnlineSafeRoom): drawOnlineSafeRoomScreen(frame); break;
        case screenNumber(UiScreen::SafeRoomDropbox): drawDropboxScreen(frame); break;
        case screenNumber(UiScreen::SecureStorage): drawSecureStorageScreen(frame); break;
        case screenNumber(UiScreen::Workbench): drawWorkbenchScreen(frame); break;
        case screenNumber(UiScreen::AuctionHouse):
        case screenNumber(UiScreen::AuctionBrowse):
        case screenNumber(UiScreen::MarketSell):
        case screenNumber(UiScreen::MyListings):
        case screenNumber(UiScreen::TradeHistory): drawMarketScreen(frame); break;
        case screenNumber(UiScreen::Channels):
        case screenNumber(UiScreen::Players):
        case screenNumber(UiScreen::PlayerCard):
        case screenNumber(UiScreen::Friends):
        case screenNumber(UiScreen::FriendCard):
        case screenNumber(UiScreen::SafeRoomAccess):
        case screenNumber(UiScreen::Party): drawSocialScreen(frame); break;
        case screenNumber(UiScreen::ContinueRun): drawContinueRunScreen(*this, frame); break;
        case screenNumber(UiScreen::Settings): drawSettingsScreen(*this, frame); break;
        case screenNumber(UiScreen::SettingsGraphics): drawGraphicsScreen(*this, frame); break;
        case screenNumber(UiScreen::SettingsSound): drawSoundScreen(*this, frame); break;
        case screenNumber(UiScreen::SettingsKeyboard): drawKeyboardScreen(*this, frame); break;
        case screenNumber(UiScreen::SettingsGameplay): drawGameplayScreen(*this, frame); break;
        case screenNumber(UiScreen::Credits): drawCreditsScreen(*this, frame); break;
        case screenNumber(UiScreen::Pause): drawPauseScreen(*this, frame); break;
        case screenNumber(UiScreen::ConfirmNewRun):
        case screenNumber(UiScreen::ConfirmAbandonRun): drawWarningScreen(*this, frame); break;
        case screenNumber(UiScreen::InWorld): drawLoadingScreen(*this, frame); break;
        default: break;  // values above 30 have no body
    }

    // After the body, so a panel that reaches the top cannot cut it.
    drawHeaderBlock(*this, headerRoom, pulse);
    hudText(VERSION_TEXT, 558, 24, 0.92f, 0.55f, 0.68f, 0.64f, 0.96f);
    drawFooter(*this, frame.footer.empty() ? std::string(RIGHTS_NOTICE) : frame.footer);
    endHudCanvas(false);
}

}  // namespace vn
