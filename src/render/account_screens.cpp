// The two screens that lead into online play: the account screen (e-mail, password, login) and
// the operative bay (pick, create and delete operatives, enter the safe base). The 3D model in
// the bay's preview window is drawn by the UI pass after this overlay.
#include <string>

#include "core/menu_screen_layout.h"
#include "render/hud_canvas.h"
#include "render/hud_paint.h"

namespace vn {

namespace {

using Rgb = std::array<float, 3>;

void text(const Renderer3DGL& r, const std::string& s, float x, float y, float scale, const Rgb& c) {
    r.hudText(s, x, y, scale, c[0], c[1], c[2], 1.0f);
}

std::string num(std::int32_t v) { return std::to_string(v); }

void drawCreateVariant(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    text(r, "CREATE A NEW VANTREL OPERATIVE", 168, 100, 1.15f, {0.77f, 0.88f, 0.82f});
    text(r, "UNIQUE CALLSIGN // 3-28 CHARACTERS", 186, 174, 0.8f, {0.42f, 0.59f, 0.55f});
    r.drawControls(f.controls, f.time);
}

void drawRosterVariant(const Renderer3DGL& r, const Ui3DGLFrame& f) {
    // A nearly clear backing: the turning model is drawn into it after the overlay.
    r.hudRect(72, 108, 220, 184, 0.002f, 0.01f, 0.012f, 0.16f, false);
    r.hudRect(72, 108, 220, 184, 0.34f, 0.62f, 0.50f, 0.88f, true);
    text(r, "LIVE 3D OPERATIVE // AUTO ROTATE", 82, 120, 0.76f, {0.72f, 0.91f, 0.82f});
    if (f.previewSkinId > 0) {
        if (f.previewSkinId == 901) {
            text(r, "ALPHA TESTER EXCLUSIVE", 88, 278, 0.66f, {0.95f, 0.67f, 0.30f});
        } else {
            text(r, "PREMIUM SKIN EQUIPPED", 88, 278, 0.66f, {0.76f, 0.84f, 0.30f});
        }
    }

    text(r, f.operativeName, 322, 108, 1.75f, {0.86f, 0.95f, 0.89f});
    text(r, "LEVEL  " + num(f.operativeLevel), 322, 145, 1.15f, {0.68f, 0.86f, 0.78f});
    text(r, "SAFE ROOM  LV " + num(f.operativeBaseLevel), 322, 166, 0.95f, {0.53f, 0.72f, 0.65f});
    text(r, "SCRAP  " + num(f.operativeScrap), 322, 187, 0.95f, {0.92f, 0.76f, 0.36f});
    text(r, "EXTRACTS " + num(f.operativeExtracts) + "   DEATHS " + num(f.operativeDeaths), 322, 208, 0.82f,
         {0.50f, 0.65f, 0.60f});
    text(r, "TITLE  " + (f.operativeTitle.empty() ? std::string("NONE") : f.operativeTitle), 322, 218, 0.78f,
         {0.82f, 0.73f, 0.39f});

    r.drawControls(f.controls, f.time);
    text(r, "SLOT " + num(f.selectedOperative + 1) + " / " + num(f.operativeCount), 92, 304, 0.82f,
         {0.72f, 0.64f, 0.37f});
    text(r, "ESC = LOG OUT", 468, 310, 0.76f, {0.42f, 0.58f, 0.54f});
}

}  // namespace

void Renderer3DGL::drawAccountScreen(const Ui3DGLFrame& f) const {
    drawScreenTitle("ONLINE / ACCOUNT");
    paint::box(*this, ACCOUNT_PANEL, {0.004f, 0.014f, 0.016f, 0.97f}, {0.30f, 0.56f, 0.47f, 0.96f});
    hudRect(125, 81, 390, 3, 0.88f, 0.34f, 0.08f, 0.92f, false);
    text(*this, "VANTREL ACCOUNT", 154, 92, 0.82f, {0.76f, 0.89f, 0.82f});
    drawControls(f.controls, f.time);
    // Under BACK, at the column's right edge; the status line under it has the whole column.
    const float noteX = ACCOUNT_PASSWORD_NOTE_LINE.x1 - hudTextWidth("PASSWORD IS NEVER SAVED", 0.64f);
    hudText("PASSWORD IS NEVER SAVED", noteX, ACCOUNT_PASSWORD_NOTE_LINE.y0, 0.64f, 0.34f, 0.49f, 0.46f, 0.90f);
    paint::lineText(*this, f.onlineStatus, ACCOUNT_STATUS_LINE, 0.74f, {0.50f, 0.70f, 0.64f, 1.0f});
}

void Renderer3DGL::drawOperativeBayScreen(const Ui3DGLFrame& f) const {
    drawScreenTitle(f.createMode ? "ONLINE / CREATE OPERATIVE" : "ONLINE / OPERATIVE BAY", 72);
    hudRect(56, 72, 528, 270, 0.006f, 0.018f, 0.02f, 0.96f, false);
    hudRect(56, 72, 528, 270, 0.24f, 0.47f, 0.40f, 0.92f, true);
    text(*this, "OPERATIVE SLOTS  " + num(f.operativeSlotsUsed) + " / " + num(f.operativeSlotsMax), 76, 84, 0.92f,
         {0.56f, 0.76f, 0.68f});
    if (f.createMode) {
        drawCreateVariant(*this, f);
    } else if (f.operativeCount <= 0) {
        text(*this, "NO OPERATIVES", 254, 140, 1.5f, {0.84f, 0.60f, 0.43f});
        text(*this, "CREATE YOUR FIRST OPERATIVE", 213, 172, 1.0f, {0.61f, 0.78f, 0.70f});
    } else {
        drawRosterVariant(*this, f);
    }
    text(*this, f.onlineStatus, 88, 326, 0.8f, {0.50f, 0.70f, 0.64f});
}

}  // namespace vn
