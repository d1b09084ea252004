// The in-run heads-up display over a facility, PvP or co-op mission world: vitals, shield,
// weapon slots, status line, objective panel, chat, party list, PvP layers, boss bar, banner,
// the field-pack overlay and the card of the downed operative or of the failed trip home. A pure function of the scene frame and the
// optional HUD textures; a texture that is not loaded is skipped, nothing is reported.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/chat_panel_layout.h"
#include "core/grid_layout.h"
#include "core/utf8_cut.h"
#include "core/object_codes.h"
#include "core/panel_order.h"
#include "core/run_hud_layout.h"
#include "render/chat_panel.h"
#include "render/control_looks.h"
#include "render/hud_canvas.h"
#include "render/hud_paint.h"
#include "render/render_camera.h"

namespace vn {

namespace {

using Rgba = std::array<float, 4>;

const char* const SLOT_LABELS[4] = {"PST", "RFL", "SGN", "EXO"};

// The colour of danger: ALERT on the status line and the mark toward an attacker.
constexpr Rgba ALERT_RED{0.95f, 0.34f, 0.28f, 1};

// The hit mark: a chevron of squares on a ring around the operative's body, its tip outwards.
constexpr float HIT_MARK_BODY_HEIGHT = 0.6f;  // tile units above the floor: the body's middle
constexpr float HIT_MARK_RING = 42.0f;        // canvas units from the body's middle, clear of the model
constexpr float HIT_MARK_TIP = 7.0f;          // how much farther out the tip is than the chevron's ends
constexpr float HIT_MARK_STEP = 0.13f;        // radians between the chevron's squares
constexpr float HIT_MARK_SQUARE = 4.0f;
// The way mark: the same chevron in the airlock lights' cyan, on a ring of its own.
constexpr float WAY_MARK_RING = 58.0f;
constexpr Rgba WAY_MARK_CYAN{0.12f, 0.92f, 1.0f, 0.95f};

std::string num(long long v) { return std::to_string(v); }

// Smallest whole number not below a seconds value; a NaN shows as 0 and huge values are held
// to a range a long long can take, so a corrupt frame value cannot make the conversion undefined.
long long ceilSeconds(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<long long>(std::ceil(std::clamp(v, -1.0e9f, 1.0e9f)));
}

const char* rarityLetter(int rarity) {
    switch (rarity) {
    case 1: return "U";
    case 2: return "R";
    case 3: return "P";
    default: return "C";
    }
}

std::array<float, 3> rarityColor(int rarity) {
    if (rarity >= 3) return {0.92f, 0.46f, 1.0f};
    if (rarity == 2) return {0.35f, 0.69f, 1.0f};
    if (rarity == 1) return {0.4f, 0.87f, 0.59f};
    return {0.8f, 0.84f, 0.81f};
}

std::string cut(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

struct Hud {
    const Renderer3DGL& r;
    const Scene3DGLFrame& f;

    void fill(float x, float y, float w, float h, Rgba c) const { r.hudRect(x, y, w, h, c[0], c[1], c[2], c[3], false); }
    void frame(float x, float y, float w, float h, Rgba c) const { r.hudRect(x, y, w, h, c[0], c[1], c[2], c[3], true); }
    void text(const std::string& s, float x, float y, float scale, Rgba c) const {
        r.hudText(s, x, y, scale, c[0], c[1], c[2], c[3]);
    }

    void edgeFrames() const {
        if (f.burnSeconds > 0.0f) {
            frame(1, 1, 638, 358, {0.82f, 0.18f, 0.05f, 0.42f});
            frame(3, 3, 634, 354, {0.52f, 0.09f, 0.03f, 0.2f});
        } else if (f.toxicSeconds > 0.0f) {
            frame(1, 1, 638, 358, {0.22f, 0.72f, 0.18f, 0.34f});
            frame(3, 3, 634, 354, {0.1f, 0.42f, 0.08f, 0.18f});
        } else if (f.enemyEngaged) {
            frame(1, 1, 638, 358, {0.54f, 0.14f, 0.09f, 0.16f});
        }
    }

    void hudArt() const {
        if (r.hudTexture.id == 0) return;
        const auto& t = r.hudTexture;
        r.hudSprite(t, 0, t.width, t.height, 8, 304, 216, 54, 0.22f);
        r.hudSprite(t, 0, t.width, t.height, 122, 304, 216, 54, 0.12f);
    }

    void fill(const CanvasRect& b, Rgba c) const { fill(b.x0, b.y0, rectWidth(b), rectHeight(b), c); }
    void frame(const CanvasRect& b, Rgba c) const { frame(b.x0, b.y0, rectWidth(b), rectHeight(b), c); }

    void party() const {
        if (!f.partyVisible) return;
        const int n = static_cast<int>(std::min<std::size_t>(f.partyLines.size(), 5));
        const float h = 18.0f * static_cast<float>(n) + 19.0f;
        constexpr float X = RUN_PARTY_LIST_X, Y = RUN_PARTY_LIST_Y;
        fill(X, Y, RUN_PARTY_LIST_W, h, {0.003f, 0.012f, 0.014f, 0.84f});
        frame(X, Y, RUN_PARTY_LIST_W, h, {0.25f, 0.52f, 0.42f, 0.9f});
        text(partyReadyHeading(f.partyReady, f.partySize), X + 8, Y + 5, 0.62f, {0.84f, 0.96f, 0.87f, 1});
        for (int k = 0; k < n; ++k) {
            const auto& row = f.partyLines[static_cast<std::size_t>(k)];
            const float y = Y + 19.0f + 18.0f * static_cast<float>(k);
            fill(X + 5, y, 162, 15, {0.008f, 0.026f, 0.025f, 0.86f});
            text(row.text, X + 9, y + 3, 0.54f, {0.79f, 0.9f, 0.82f, 1});
            text(row.detail, X + 132, y + 3, 0.48f, row.maxed ? Rgba{0.5f, 0.91f, 0.64f, 1} : Rgba{0.7f, 0.68f, 0.58f, 1});
        }
    }

    void statusLine() const {
        constexpr CanvasRect BAR = RUN_INFO_BAR;
        constexpr float Y = BAR.y0 + 4;
        fill(BAR.x0, BAR.y0, BAR.x1 - BAR.x0, BAR.y1 - BAR.y0, {0.026f, 0.06f, 0.066f, 0.92f});
        frame(BAR.x0, BAR.y0, BAR.x1 - BAR.x0, BAR.y1 - BAR.y0, {0.18f, 0.35f, 0.32f, 0.98f});
        text(f.flashlightOn ? f.keyHints.lightOn : f.keyHints.lightOff, 14, Y, 1.0f, {0.65f, 0.84f, 0.75f, 1});
        if (f.enemyEngaged) {
            text("ALERT", 104, Y, 1.0f, ALERT_RED);
        } else {
            text("STEALTH", 104, Y, 1.0f, {0.5f, 0.82f, 0.64f, 1});
        }
        // The power nodes online, or in an arena match, which has none, its own score.
        const std::string objective = f.objectiveCounter.empty()
                                          ? "OBJ " + num(f.objectiveStage) + "/" + num(FACILITY_POWER_NODES)
                                          : f.objectiveCounter;
        text(objective, 186, Y, 1.0f, {0.66f, 0.78f, 0.7f, 1});
        text("PACK " + num(f.packCount) + "/" + num(f.packCapacity), 252, Y, 1.0f, {0.66f, 0.78f, 0.7f, 1});
        const bool specialActive = f.slotFlags[5] != 0;
        std::string special = std::string(specialActive ? ">4 " : "4 ") + f.specialName;
        if (f.specialName != "EMPTY") special += " " + num(f.specialCharge) + "%";
        text(special, 365, Y, 1.0f, specialActive ? Rgba{0.86f, 0.94f, 0.84f, 1} : Rgba{0.64f, 0.79f, 0.7f, 1});
        text("G " + f.grenadeName + " X" + num(f.grenadeCount), 492, Y, 1.0f, {0.72f, 0.79f, 0.68f, 1});
    }

    // The online status line (service trouble, the session's end) during an online run: right of
    // the chat box and just above the info bar, on a strip of its own so it reads over the world.
    void onlineStatusLine() const {
        if (f.onlineStatus.empty()) return;
        paint::statusStrip(r, f.onlineStatus, STATUS_STRIP_X, RUN_STATUS_STRIP_Y, RUN_STATUS_STRIP_RIGHT);
    }

    // Toward the enemy whose attack last landed, fading out.
    void hitMark() const {
        if (!(f.hitMarkStrength > 0.0f)) return;
        chevronMark(f.hitMarkAngleDeg, HIT_MARK_RING, {ALERT_RED[0], ALERT_RED[1], ALERT_RED[2], clamp01(f.hitMarkStrength)});
    }

    // Along the walk to the room's way on, steady while it is shown; outside the hit mark's ring.
    void wayMark() const {
        if (!f.wayMarkShown) return;
        chevronMark(f.wayMarkAngleDeg, WAY_MARK_RING, WAY_MARK_CYAN);
    }

    // A chevron of squares on a ring round the operative's body, its tip toward angleDeg: the world
    // direction turned into the direction it shows in on screen, as the camera sees it.
    void chevronMark(float angleDeg, float ring, Rgba c) const {
        int w = 0;
        int h = 0;
        r.windowPixelSize(w, h);
        const CameraSetup cam = computeCamera(w, h, f);
        const float a = angleDeg * std::numbers::pi_v<float> / 180.0f;
        const V3 body{f.playerX, HIT_MARK_BODY_HEIGHT, f.playerZ};
        const V3 toward{f.playerX + std::cos(a), HIT_MARK_BODY_HEIGHT, f.playerZ - std::sin(a)};
        float cx = 0.0f, cy = 0.0f, tx = 0.0f, ty = 0.0f;
        if (!projectToCanvas(cam, body, cx, cy) || !projectToCanvas(cam, toward, tx, ty)) return;
        const float onScreen = std::atan2(ty - cy, tx - cx);
        for (int k = -2; k <= 2; ++k) {
            const float along = onScreen + HIT_MARK_STEP * static_cast<float>(k);
            const float radius = ring + HIT_MARK_TIP * (1.0f - 0.5f * static_cast<float>(std::abs(k)));
            fill(cx + radius * std::cos(along) - HIT_MARK_SQUARE / 2, cy + radius * std::sin(along) - HIT_MARK_SQUARE / 2,
                 HIT_MARK_SQUARE, HIT_MARK_SQUARE, c);
        }
    }

    void vitals() const {
        fill(8, 308, 108, 44, {0.025f, 0.055f, 0.062f, 0.98f});
        frame(8, 308, 108, 44, {0.32f, 0.47f, 0.42f, 1});
        const int maxHealth = std::max(f.maxHealth, 1);
        text("HP " + num(std::max(f.health, 0)) + "/" + num(maxHealth), 16, 313, 1.0f, {0.88f, 0.92f, 0.89f, 1});
        text("LV" + num(f.playerLevel), 86, 313, 1.0f, {0.63f, 0.76f, 0.7f, 1});
        fill(16, 325, 88, 5, {0.14f, 0.18f, 0.17f, 1});
        fill(16, 325, 88.0f * clamp01(static_cast<float>(f.health) / static_cast<float>(maxHealth)), 5,
             {0.72f, 0.22f, 0.19f, 1});
        if (!(f.shieldMaxEnergy > 0.1f)) {
            text("SH NONE", 16, 336, 1.0f, {0.42f, 0.53f, 0.48f, 1});
            return;
        }
        const std::string shield = f.shieldRebootSeconds > 0.0f
                                       ? "SH REBOOT " + num(ceilSeconds(f.shieldRebootSeconds))
                                       : "SH " + num(ceilSeconds(f.shieldEnergy)) + "/" + num(ceilSeconds(f.shieldMaxEnergy));
        text(shield, 16, 334, 1.0f, {0.7f, 0.84f, 0.89f, 1});
        fill(16, 344, 88, 5, {0.1f, 0.16f, 0.18f, 1});
        fill(16, 344, 88.0f * clamp01(f.shieldEnergy / f.shieldMaxEnergy), 5, {0.35f, 0.72f, 0.9f, 1});
    }

    void weaponSlots() const {
        for (int i = 0; i < 4; ++i) {
            const float x = 122.0f + 57.0f * static_cast<float>(i);
            const bool special = i == 3;
            const bool owned = special ? f.specialOwned : f.slotFlags[static_cast<std::size_t>(i)] != 0;
            const int tier = special ? f.specialRarity : f.slotWeapons[static_cast<std::size_t>(1 + i)];
            const bool active = special ? f.slotFlags[5] != 0 : (f.slotWeapons[0] == i && f.slotFlags[5] == 0);
            const int rarity = std::clamp(tier, 0, 3);
            if (active) {
                fill(x, 308, 54, 44, {0.08f, 0.18f, 0.16f, 0.98f});
                frame(x, 308, 54, 44, {0.46f, 0.88f, 0.74f, 1});
            } else {
                fill(x, 308, 54, 44, {0.026f, 0.065f, 0.073f, 0.98f});
                frame(x, 308, 54, 44, owned ? Rgba{0.23f, 0.36f, 0.32f, 1} : Rgba{0.14f, 0.2f, 0.19f, 1});
            }
            text(f.keyHints.weaponSlots[static_cast<std::size_t>(i)], x + 3, 313, 1.0f, active ? Rgba{0.92f, 0.98f, 0.88f, 1} : Rgba{0.56f, 0.65f, 0.59f, 1});
            if (!owned) {
                text("EMPTY", x + 3, 329, special ? 0.82f : 1.0f, {0.4f, 0.46f, 0.42f, 1});
                if (special) text("--", x + 4, 342, 0.82f, {0.42f, 0.5f, 0.47f, 1});
                continue;
            }
            text(special ? f.specialName : SLOT_LABELS[i], x + 3, 329, special ? 0.82f : 1.0f,
                 {0.66f, 0.76f, 0.69f, 1});
            if (!special) {
                r.hudSprite(r.worldItems, 12 + i, 32, 32, x + 28, 312, 22, 22, 0.92f);
                const std::string reserve = i == 0 ? "INF" : num(f.slotAmmo[static_cast<std::size_t>(3 + i)]);
                // On RELOAD's line: a line lower would reach past the slot's foot.
                text(num(f.slotAmmo[static_cast<std::size_t>(i)]) + "/" + reserve, x + 4, 341, 1.0f,
                     {0.74f, 0.83f, 0.78f, 1});
            } else {
                std::array<float, 3> c{0.86f, 0.25f, 0.06f};
                if (f.specialType == 0) c = {0.2f, 0.78f, 0.92f};
                if (f.specialType == 1) c = {0.14f, 0.72f, 1.0f};
                fill(x + 30, 315, 17, 6, {0.45f * c[0], 0.45f * c[1], 0.45f * c[2], 1});
                fill(x + 27, 320, 23, 5, {c[0], c[1], c[2], 0.95f});
                fill(x + 43, 317, 8, 3, {c[0], c[1], c[2], 1});
                text(num(std::max(f.specialCharge, 0)) + "%", x + 4, 342, 0.82f, {0.76f, 0.86f, 0.81f, 1});
            }
            // After the icon, which reaches into the slot's top right corner.
            text(rarityLetter(rarity), x + 44, 313, 1.0f, {0.7f, 0.82f, 0.74f, 1});
        }
    }

    void objectivePanel() const {
        fill(350, 308, 282, 44, {0.025f, 0.055f, 0.062f, 0.98f});
        frame(350, 308, 282, 44, {0.27f, 0.4f, 0.36f, 1});
        text(cut(f.objectiveText, 39), 359, 314, 1.0f, {0.74f, 0.86f, 0.79f, 1});
        if (!f.promptText.empty()) {
            text(cut(f.promptText, 39), 359, 329, 1.0f, {0.88f, 0.94f, 0.88f, 1});
        } else if (f.burnSeconds > 0.0f) {
            text("BURNING " + num(ceilSeconds(f.burnSeconds)) + "S", 359, 329, 1.0f, {1.0f, 0.56f, 0.29f, 1});
        } else if (f.toxicSeconds > 0.0f) {
            text("TOXIC " + num(ceilSeconds(f.toxicSeconds)) + "S", 359, 329, 1.0f, {0.56f, 0.9f, 0.49f, 1});
        }
        if (f.reloadBarVisible) {
            text("RELOAD", 359, 341, 1.0f, {0.59f, 0.8f, 0.67f, 1});
            fill(397, 343, 82, 4, {0.09f, 0.16f, 0.14f, 1});
            fill(397, 343, 82.0f * clamp01(f.reloadBar), 4, {0.48f, 0.87f, 0.65f, 1});
        }
    }

    void pvp() const {
        const auto& s = f.pvpScores;
        constexpr CanvasRect BOX = PVP_SCORE_BOX;
        fill(BOX.x0, BOX.y0, BOX.x1 - BOX.x0, BOX.y1 - BOX.y0, {0.01f, 0.018f, 0.024f, 0.94f});
        frame(BOX.x0, BOX.y0, BOX.x1 - BOX.x0, BOX.y1 - BOX.y0, {0.42f, 0.52f, 0.72f, 0.96f});
        if (f.pvpCtf) {
            text("TEAM A " + num(s[1]) + " - " + num(s[2]) + " TEAM B", 252, 14, 0.84f, {0.88f, 0.93f, 1.0f, 1});
            text(std::string("CAPTURE THE FLAG // TEAM ") + (s[0] == 1 ? "A" : "B"), 247, 31, 0.52f,
                 {0.64f, 0.79f, 0.89f, 1});
            text("FLAG A " + f.pvpFlagAState + "   FLAG B " + f.pvpFlagBState, 228, PVP_FLAG_LINE_Y, 0.46f,
                 {0.74f, 0.86f, 0.82f, 1});
            if (f.pvpCarryingFlag) {
                text("YOU HAVE THE ENEMY FLAG", 225, PVP_CARRIER_LINE_Y, 0.52f, {1.0f, 0.72f, 0.28f, 1});
            }
        } else {
            text("YOU " + num(s[1]) + " / " + num(s[3]) + "   LEADER " + num(s[2]), 239, 14, 0.84f,
                 {0.88f, 0.93f, 1.0f, 1});
            text("FREE FOR ALL // " + f.pvpRankTitle, 255, 31, 0.52f, {0.64f, 0.79f, 0.89f, 1});
        }
        for (std::size_t k = 0; k < std::min<std::size_t>(f.pvpFeed.size(), 5); ++k) {
            const paint::FittedLine line = paint::fitLine(r, f.pvpFeed[k], 0.48f, PVP_FEED_RIGHT - PVP_FEED_X);
            text(line.text, PVP_FEED_X, PVP_FEED_Y + RUN_TOP_LINE_STEP * static_cast<float>(k), line.scale,
                 {0.88f, 0.73f, 0.62f, 0.96f});
        }
        if (f.pvpCountdown > 0) {
            fill(252, 118, 136, 72, {0.015f, 0.022f, 0.028f, 0.94f});
            frame(252, 118, 136, 72, {0.7f, 0.62f, 0.22f, 0.98f});
            if (f.pvpCountdown < 2) {
                text("FIGHT", 282, 136, 1.65f, {1.0f, 0.86f, 0.34f, 1});
            } else {
                text(num(f.pvpCountdown - 1LL), 300, 136, 1.65f, {1.0f, 0.86f, 0.34f, 1});
            }
            text("ARENA LOCK", 286, 169, 0.58f, {0.62f, 0.75f, 0.7f, 1});
        }
        if (f.pvpScoreboardShown) scoreboard();
        if (f.pvpTimerActive) result();
    }

    void scoreboard() const {
        constexpr CanvasRect BOX = PVP_SCOREBOARD;
        fill(BOX.x0, BOX.y0, BOX.x1 - BOX.x0, BOX.y1 - BOX.y0, {0.01f, 0.018f, 0.022f, 0.97f});
        frame(BOX.x0, BOX.y0, BOX.x1 - BOX.x0, BOX.y1 - BOX.y0, {0.42f, 0.57f, 0.68f, 0.98f});
        text(f.pvpCtf ? "CTF SCOREBOARD" : "DEATHMATCH SCOREBOARD", 208, BOX.y0 + 7, 0.86f, {0.9f, 0.94f, 1.0f, 1});
        constexpr float NAME_SCALE = 0.58f;
        // A long name ends short of the kills column.
        constexpr float NAME_ROOM = PVP_SCOREBOARD_VALUE_X - 8 - PVP_SCOREBOARD_NAME_X;
        for (std::size_t k = 0; k < std::min(f.hudLines.size(), PVP_SCOREBOARD_ROWS); ++k) {
            const auto& row = f.hudLines[k];
            const float y = PVP_SCOREBOARD_FIRST_ROW_Y + PVP_SCOREBOARD_ROW_STEP * static_cast<float>(k);
            fill(BOX.x0 + 12, y - 3, BOX.x1 - BOX.x0 - 24, PVP_SCOREBOARD_ROW_STEP - 2,
                 row.maxed ? Rgba{0.06f, 0.16f, 0.14f, 0.92f} : Rgba{0.018f, 0.045f, 0.04f, 0.92f});
            text(fitted((row.maxed ? "> " : "  ") + row.text, NAME_SCALE, NAME_ROOM), PVP_SCOREBOARD_NAME_X, y,
                 NAME_SCALE, row.maxed ? Rgba{0.96f, 0.91f, 0.62f, 1} : Rgba{0.76f, 0.84f, 0.78f, 1});
            text(row.value, PVP_SCOREBOARD_VALUE_X, y, 0.54f, {0.66f, 0.78f, 0.72f, 1});
            text(row.detail, PVP_SCOREBOARD_DETAIL_X, y, 0.5f, {0.8f, 0.68f, 0.4f, 1});
        }
        for (const UiControl& c : f.scoreboardControls) {
            text(c.label, c.box.x0, c.box.y0 + PVP_SCOREBOARD_FOOT_TEXT_DY, 0.48f, {0.52f, 0.66f, 0.61f, 1});
        }
    }

    // The text cut, whole characters at a time, until it and ".." fit the width.
    std::string fitted(const std::string& s, float scale, float width) const {
        if (r.hudTextWidth(s, scale) <= width) return s;
        std::string kept = s;
        while (!kept.empty() && r.hudTextWidth(kept + "..", scale) > width) dropLastUtf8Character(kept);
        return kept + "..";
    }

    void result() const {
        const bool won = f.pvpVictory;
        fill(176, 96, 288, 150, {0.01f, 0.012f, 0.016f, 0.98f});
        frame(176, 96, 288, 150, won ? Rgba{0.72f, 0.58f, 0.16f, 1} : Rgba{0.68f, 0.16f, 0.12f, 1});
        const std::string title = !f.pvpStatus.empty() ? f.pvpStatus : (won ? "VICTORY" : "DEFEAT");
        text(title, won ? 257.0f : 261.0f, 122, 1.55f, won ? Rgba{1.0f, 0.82f, 0.25f, 1} : Rgba{0.96f, 0.38f, 0.28f, 1});
        std::string match = "UNRANKED DEATHMATCH";
        if (f.pvpCtf) {
            match = "FINAL " + num(f.pvpScores[1]) + " - " + num(f.pvpScores[2]);
        } else if (f.pvpRanked) {
            match = "RANKED ARENA // " + f.pvpRankTitle;
        }
        text(match, 246, 164, 0.72f, {0.78f, 0.86f, 0.81f, 1});
        text("RESULT SAVED // RETURNING TO BASE", 213, 205, 0.55f, {0.58f, 0.73f, 0.66f, 1});
    }

    // Centred at the top; with the party list up, moved left to end short of it, since the bar
    // would otherwise hide the list's title and first row.
    void bossBar() const {
        const float f01 = clamp01(static_cast<float>(f.wardenStats[0]) / static_cast<float>(std::max(f.wardenStats[1], 1)));
        const float x = f.partyVisible ? RUN_BOSS_BAR_BESIDE_PARTY_X : RUN_BOSS_BAR_X;
        fill(x, RUN_BOSS_BAR_Y, RUN_BOSS_BAR_W, RUN_BOSS_BAR_H, {0.025f, 0.028f, 0.03f, 0.94f});
        frame(x, RUN_BOSS_BAR_Y, RUN_BOSS_BAR_W, RUN_BOSS_BAR_H, {0.52f, 0.18f, 0.14f, 1});
        text("BLACK RELAY ABOMINATION // PHASE " + num(f.wardenStats[2]) + " / 3", x + 72, 12, 1.0f,
             {0.95f, 0.67f, 0.58f, 1});
        fill(x + 14, 25, 376, 7, {0.17f, 0.07f, 0.065f, 1});
        fill(x + 14, 25, 376.0f * f01, 7, {0.82f, 0.25f, 0.18f, 1});
    }

    // Centred on the canvas; with the party list up (or the PvP kill feed) kept left of it, since a
    // long co-op header would run under it, and drawn smaller only when even that space is too
    // narrow. Under the boss bar when one is up; lower where the top centre has boxes of its own.
    // The held scoreboard covers the banner's place, so it waits until the board is let go.
    void banner() const {
        if (f.bannerText.empty()) return;
        const bool pvp = f.pvpActive;
        if (pvp && f.pvpScoreboardShown) return;
        float x = 320.0f - 2.0f * static_cast<float>(std::min<std::size_t>(f.bannerText.size(), 60));
        float scale = 1.0f;
        if (f.partyVisible || pvp) {
            const float right = (f.partyVisible ? RUN_PARTY_LIST_X : PVP_FEED_X) - RUN_BANNER_GAP;
            const float natural = r.hudTextWidth(f.bannerText, 1.0f);
            if (natural > right - RUN_BANNER_GAP) scale = (right - RUN_BANNER_GAP) / natural;
            x = std::max(RUN_BANNER_GAP, std::min(x, right - natural * scale));
        }
        float y = f.wardenPresent ? RUN_BANNER_UNDER_BOSS_BAR_Y : RUN_BANNER_Y;
        if (pvp) y = PVP_BANNER_Y;
        if (f.worldKind == WORLD_KIND_LUNAR) y = LUNAR_BANNER_Y;
        text(f.bannerText, x, y, scale, {0.87f, 0.93f, 0.88f, 1});
    }

    // A knife drawn in place of an icon, centred on (cx, cy).
    void knife(int meleeIcon, float cx, float cy) const {
        fill(cx - 1.875f, cy + 2.8125f, 3.75f, 10.3125f, {0.1f, 0.13f, 0.13f, 0.98f});
        if (meleeIcon == 0 || meleeIcon == 2 || meleeIcon == 5 || meleeIcon == 8) {
            fill(cx - 1.875f, cy - 10.3125f, 3.75f, 15.0f, {0.76f, 0.82f, 0.8f, 0.98f});
            fill(cx + 0.9375f, cy - 9.375f, 1.875f, 13.125f, {0.3f, 0.82f, 0.91f, 0.96f});
        } else {
            fill(cx - 1.875f, cy - 7.5f, 3.75f, 14.0625f, {0.24f, 0.19f, 0.14f, 0.98f});
            fill(cx - 7.5f, cy - 11.25f, 15.0f, 5.625f, {0.62f, 0.68f, 0.66f, 0.98f});
        }
    }

    void inventoryOverlay() const {
        const auto& items = f.inventoryItems;
        const auto& cur = f.inventoryCursor;
        fill(WHOLE_CANVAS, {0.0f, 0.006f, 0.007f, 0.72f});
        fill(40, 42, 560, 276, {0.008f, 0.025f, 0.025f, 0.985f});
        frame(40, 42, 560, 276, {0.36f, 0.63f, 0.5f, 0.98f});
        text("FIELD PACK", 56, 52, 1.02f, {0.91f, 0.96f, 0.92f, 1});
        text("ACTIVE RUN", 56, 63, 0.58f, {0.5f, 0.73f, 0.63f, 1});  // clear of the first cell at y 70
        text(num(static_cast<long long>(items.size())) + " / 16", 506, 52, 0.72f, {0.61f, 0.76f, 0.68f, 1});
        // The selected cell's item, when it holds one: its detail, and the picture a drag moves.
        const GameInventoryItem3DGL* chosen = nullptr;
        const ControlList cells = shownLooks(f.packControls, f.sceneTime);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const UiControl& c = cells[i];
            const CanvasRect& b = c.box;
            const float x = b.x0;
            const float y = b.y0;
            const float side = rectWidth(b);
            // A cell with an item in it is enabled: lit when selected; an empty one shows the focus mark.
            if (c.selected && c.enabled) {
                fill(x, y, side, side, {0.15f, 0.27f, 0.2f, 0.98f});
                frame(x, y, side, side, {0.73f, 0.9f, 0.69f, 0.98f});
            } else {
                fill(x, y, side, side, {0.045f, 0.1f, 0.085f, 0.98f});
                frame(x, y, side, side, {0.25f, 0.4f, 0.34f, 0.98f});
            }
            if (c.selected && !c.enabled) r.uiFocusMark(b);
            if (i >= items.size()) continue;
            const auto& item = items[i];
            if (c.selected) chosen = &item;
            const bool melee = item.meleeIcon >= 0;
            if (melee) {
                knife(item.meleeIcon, x + 18, y + 18);
            } else if (r.worldItems.id != 0) {
                r.hudSprite(r.worldItems, std::clamp(item.icon, 0, 23), 32, 32, x + 3, y + 3, 30, 30, 0.96f);
                const auto c = rarityColor(item.rarity);
                text(rarityLetter(item.rarity), x + 2, y + 27, 0.56f, {c[0], c[1], c[2], 1});
            }
            if (item.count >= 2) text(num(item.count), x + 27, melee ? y : y + 27, 0.56f, {0.9f, 0.94f, 0.89f, 1});
        }
        fill(RUN_PACK_DETAIL_BOX, {0.018f, 0.05f, 0.043f, 0.98f});
        frame(RUN_PACK_DETAIL_BOX, {0.3f, 0.55f, 0.43f, 0.98f});
        if (chosen != nullptr) {
            const auto& item = *chosen;
            const auto c = rarityColor(item.rarity);
            text(item.title, 340, 88, 0.76f, {c[0], c[1], c[2], 1});
            text(item.line, 340, 104, 0.58f, {0.62f, 0.77f, 0.68f, 1});
            const auto shown = std::min(item.statLines.size(), static_cast<std::size_t>(RUN_PACK_DETAIL_STAT_LINES));
            for (std::size_t k = 0; k < shown; ++k) {
                const float y = RUN_PACK_STAT_LINES_Y + RUN_PACK_STAT_LINE_STEP * static_cast<float>(k);
                text(item.statLines[k], 340, y, 0.54f,
                     k == 0 ? Rgba{0.86f, 0.91f, 0.8f, 1} : Rgba{0.67f, 0.79f, 0.71f, 1});
            }
            text("RMB USE / EQUIP WHEN AVAILABLE", 340, 238, 0.5f, {0.48f, 0.64f, 0.58f, 1});
        } else {
            text("SELECT AN ITEM", 340, 108, 0.72f, {0.48f, 0.62f, 0.57f, 1});
        }
        // The discard box the drop rules hit-test.
        constexpr CanvasRect TRASH = RUN_DISCARD_BOX;
        constexpr float TRASH_W = TRASH.x1 - TRASH.x0, TRASH_H = TRASH.y1 - TRASH.y0;
        const bool dragging = cur.dragging != 0;
        if (dragging) {
            fill(82, 66, 170, 170, {0.03f, 0.13f, 0.08f, 0.18f});
            fill(TRASH.x0 - 2, TRASH.y0 - 2, TRASH_W + 4, TRASH_H + 4, {0.18f, 0.035f, 0.03f, 0.2f});
        }
        fill(TRASH.x0, TRASH.y0, TRASH_W, TRASH_H, {0.16f, 0.055f, 0.05f, 0.98f});
        frame(TRASH.x0, TRASH.y0, TRASH_W, TRASH_H, {0.86f, 0.39f, 0.31f, 0.99f});
        text("TRASH", TRASH.x0 + 14, TRASH.y0 + 13, 0.72f, {0.92f, 0.65f, 0.57f, 1});
        text(f.keyHints.packFooter, 330, 286, 0.64f, {0.76f, 0.88f, 0.8f, 1});
        if (!dragging) return;
        const bool ready = cur.dropValid != 0;
        text(ready ? "DROP READY" : "MOVING ITEM", 86, 264, 0.72f,
             ready ? Rgba{0.72f, 0.98f, 0.78f, 1} : Rgba{0.98f, 0.86f, 0.52f, 1});
        if (chosen == nullptr) return;
        const auto& item = *chosen;
        const float dx = cur.dragX;
        const float dy = cur.dragY;
        fill(dx - 22, dy - 22, 44, 44, ready ? Rgba{0.025f, 0.16f, 0.09f, 0.94f} : Rgba{0.14f, 0.035f, 0.035f, 0.94f});
        frame(dx - 22, dy - 22, 44, 44, ready ? Rgba{0.32f, 0.92f, 0.56f, 1} : Rgba{0.88f, 0.25f, 0.2f, 1});
        fill(dx - 19, dy - 19, 38, 38, {0.02f, 0.04f, 0.04f, 0.96f});
        if (item.meleeIcon >= 0) {
            knife(item.meleeIcon, dx, dy);
        } else if (r.worldItems.id != 0) {
            r.hudSprite(r.worldItems, std::clamp(item.icon, 0, 23), 32, 32, dx - 17, dy - 17, 34, 34, 0.98f);
        }
    }

    void cardBox(Rgba edge) const {
        constexpr CanvasRect C = RUN_CARD;
        fill(C.x0, C.y0, C.x1 - C.x0, C.y1 - C.y0, {0.006f, 0.01f, 0.011f, 0.96f});
        frame(C.x0, C.y0, C.x1 - C.x0, C.y1 - C.y0, edge);
    }

    void downedPanel() const {
        cardBox({0.62f, 0.17f, 0.12f, 0.99f});
        text("OPERATIVE DOWN", 220, 137, 1.75f, {0.98f, 0.55f, 0.46f, 1});
        // A squad mate revives with their own interact key, whatever this player has bound.
        centred(f.downedInCoopMission ? "PARTY CAN REVIVE YOU WITH THEIR INTERACT KEY" : "RECOVERY TEAM STANDING BY", 174,
                0.72f, {0.8f, 0.72f, 0.67f, 1});
        // A line that takes no key (the give-up being saved) is drawn dim.
        for (const UiControl& c : shownLooks(f.runCardControls, f.sceneTime)) {
            text(c.label, c.box.x0, c.box.y0 + RUN_CARD_KEY_TEXT_DY, 0.82f,
                 c.enabled ? Rgba{0.95f, 0.82f, 0.72f, 1} : Rgba{0.58f, 0.56f, 0.52f, 1});
        }
    }

    // The trip home failed: why, and the key that tries again; each line centred on the panel, a
    // long reason drawn smaller to fit.
    void homeTripPanel() const {
        cardBox({0.62f, 0.42f, 0.12f, 0.99f});
        centred("SAFE ROOM UNREACHABLE", 137, 1.75f, {0.98f, 0.78f, 0.46f, 1});
        centred(f.homeTripError, 174, 0.72f, {0.84f, 0.76f, 0.70f, 1});
        for (const UiControl& c : shownLooks(f.runCardControls, f.sceneTime)) {
            centred(c.label, c.box.y0 + RUN_CARD_KEY_TEXT_DY, 0.82f,
                    c.enabled ? Rgba{0.95f, 0.86f, 0.72f, 1} : Rgba{0.58f, 0.56f, 0.52f, 1});
        }
    }
    void centred(const std::string& s, float y, float scale, Rgba c) const {
        constexpr float PANEL_X = RUN_CARD.x0, PANEL_W = RUN_CARD.x1 - RUN_CARD.x0, PAD = RUN_CARD_PAD;
        const float natural = r.hudTextWidth(s, scale);
        const float fitted = natural > PANEL_W - 2.0f * PAD ? scale * (PANEL_W - 2.0f * PAD) / natural : scale;
        text(s, PANEL_X + (PANEL_W - r.hudTextWidth(s, fitted)) / 2.0f, y, fitted, c);
    }
};

}  // namespace

void Renderer3DGL::drawHudOverlay(const Scene3DGLFrame& frame) const {
    drawRunHud(frame, false);
}

void Renderer3DGL::drawRunHud(const Scene3DGLFrame& frame, bool lunarLayer) const {
    beginHudCanvas();
    const Hud hud{*this, frame};
    if (vignette.id != 0) hudSprite(vignette, 0, vignette.width, vignette.height, 0, 0, 640, 360, 0.52f);
    hud.edgeFrames();
    if (panelShown(frame.shown, HudPanel::FullPanel)) {
        hud.hudArt();
    } else {
        // The HUD's boxes, which no panel is: under the panels below, and hidden by a full one.
        hud.fill(0, 284, 640, 76, {0.003f, 0.009f, 0.011f, 0.16f});
        hud.fill(0, 302, 640, 58, {0.0f, 0.0f, 0.0f, 0.13f});
        hud.hudArt();
        hud.hitMark();
        hud.wayMark();
        hud.party();
        hud.statusLine();
        hud.onlineStatusLine();
        hud.vitals();
        hud.weaponSlots();
        hud.objectivePanel();
        if (frame.pvpActive) hud.pvp();
        if (frame.wardenPresent) hud.bossBar();
        hud.banner();
        if (lunarLayer) drawLunarLayer(frame);
    }
    // The panels from the bottom up, in the order a press looks for them from the top down.
    for (auto panel = MISSION_PANELS.rbegin(); panel != MISSION_PANELS.rend(); ++panel) {
        switch (*panel) {
            // The pack or the skill tree, whichever the frame carries.
            case HudPanel::FullPanel:
                if (!panelShown(frame.shown, *panel)) break;
                if (frame.inventoryMain) hud.inventoryOverlay();
                drawSkillOverlay2D(frame);
                break;
            case HudPanel::RunCard:
                if (!panelShown(frame.shown, *panel)) break;
                if (frame.homeTripFailed) {
                    hud.homeTripPanel();
                } else {
                    hud.downedPanel();
                }
                break;
            // Where the chat shows (not in an arena match, nor with no session on) is the stack's
            // rule, as for every panel here; the drawing only follows it.
            case HudPanel::Chat:
                if (panelShown(frame.shown, *panel)) {
                    drawChatPanel(*this, frame, chatPanelLayout(frame.shown.chatInMission));
                }
                break;
            default: break;
        }
    }
    endHudCanvas(true);
}

}  // namespace vn
