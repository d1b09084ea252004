// The safe-room HUD: header, top buttons, prompt, hint bar, chat box, party list, invite popup,
// station panels, extraction summary, the online status line and the 3D previews. Drawn from the
// frame alone.
#include "render/safe_room_hud.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/chat_panel_layout.h"
#include "core/hud_layout.h"
#include "core/panel_order.h"
#include "core/run_hud_layout.h"
#include "core/safe_room_overlay_layout.h"
#include "render/chat_panel.h"
#include "render/control_looks.h"
#include "render/hud_canvas.h"
#include "render/hud_paint.h"
#include "render/safe_room_top_panels.h"

namespace vn {

SafeRoomPromptBox safeRoomPromptBox(float promptTextWidth, bool chatExpanded, bool chatShown) {
    SafeRoomPromptBox box;
    box.w = std::clamp(promptTextWidth + 24.0f, 126.0f, 300.0f);
    const float centred = (HUD_CANVAS_W - box.w) / 2.0f;
    if (chatExpanded) {
        box.x = SAFE_ROOM_PROMPT_BESIDE_CHAT_X;
    } else if (chatShown) {
        // The chat button is drawn after the prompt and would hide its first letters.
        box.x = std::max(centred, SAFE_ROOM_PROMPT_BESIDE_CHAT_X);
    } else {
        box.x = centred;
    }
    return box;
}

namespace {

// The chat unfolded to its box, which the prompt and the banner give way to.
bool chatBoxShown(const ShownPanels& shown) { return panelShown(shown, HudPanel::Chat) && !shown.chatFolded; }

}  // namespace

float safeRoomBannerX(const Scene3DGLFrame& frame) {
    const bool leftSideTaken = chatBoxShown(frame.shown) || frame.shown.builder;
    return leftSideTaken ? SAFE_ROOM_PROMPT_BESIDE_CHAT_X : SAFE_ROOM_BANNER_X;
}

SafeRoomPreview safeRoomPreviewFor(const Scene3DGLFrame& frame) {
    using K = SafeRoomPreviewKind;
    if (!frame.previewVisible) return {};
    if (frame.stationPanelOpen && frame.stationKind == STATION_OPERATIVE_LOCKER && frame.stationTab == 1) {
        return {K::Operative, 28, 132, 188, 156};
    }
    if (frame.shown.overlayMode == PANEL_OVERLAY_RECORDS) {
        return frame.previewWeapon ? SafeRoomPreview{K::WeaponSkin, 503, 111, 102, 72}
                                   : SafeRoomPreview{K::Operative, 504, 108, 100, 78};
    }
    if (frame.shown.overlayMode == PANEL_OVERLAY_SHOP) {
        return frame.previewWeapon ? SafeRoomPreview{K::WeaponSkin, 432, 132, 164, 86}
                                   : SafeRoomPreview{K::Operative, 438, 126, 152, 100};
    }
    return {};
}

namespace {

using paint::Rgba;
using paint::fill;
using paint::frameRect;
using paint::box;
using paint::text;

void drawHeader(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    box(r, SAFE_ROOM_HEADER, {0.016f, 0.035f, 0.033f, 0.92f}, {0.38f, 0.58f, 0.47f, 0.95f});
    text(r, f.roomTitle, 16, 15, 0.86f, {0.86f, 0.94f, 0.88f, 1});
    const std::string status = "LV " + std::to_string(f.playerLevel) + "  SCRAP " + std::to_string(f.hudScrap) +
                               "  EX " + std::to_string(f.hudValue) + "  SP " +
                               std::to_string(f.unspentSkillPoints);
    text(r, status, 16, 30, 0.74f, {0.66f, 0.82f, 0.71f, 1});
}

constexpr Rgba TOP_BUTTON_INERT_EDGE{0.30f, 0.42f, 0.36f, 0.98f};

// The PVP button always carries a red line at its foot: a look of its own, whatever its state, and
// no bar at its left, where a bar means a choice or the keys' focus.
bool accented(const UiControl& c) {
    return std::any_of(TOP_BAR_BUTTONS.begin(), TOP_BAR_BUTTONS.end(),
                       [&](const TopBarButton& b) { return b.accent && b.panelId == c.argument; });
}

// The top bar's buttons as the game declared them: lit (chosen) while what they open is open, dim
// while MARKET's request is out, and the focus marked on the one the keys are on.
void drawTopButtons(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    for (const UiControl& declared : f.topBarControls) {
        const UiControl c = shownLook(declared, f.sceneTime);
        const CanvasRect& b = c.box;
        const bool active = c.chosen;
        if (!c.enabled) {
            box(r, b, {0.01f, 0.027f, 0.026f, 0.97f}, TOP_BUTTON_INERT_EDGE);
        } else if (active) {
            box(r, b, {0.055f, 0.13f, 0.10f, 0.97f}, {0.74f, 0.92f, 0.70f, 0.98f});
        } else {
            box(r, b, {0.01f, 0.027f, 0.026f, 0.97f}, {0.28f, 0.48f, 0.40f, 0.98f});
        }
        const float h = b.y1 - b.y0;
        if (accented(c)) fill(r, b.x0 + 4, b.y1 - 3, (b.x1 - b.x0) - 8, 1, {1.0f, 0.25f, 0.20f, 1.0f});
        if (active) {
            // The green edge of a choice: the orange bar is the focus's alone.
            fill(r, b.x0 + 2, b.y0 + 2, 2, h - 4, {CHOSEN_EDGE_BAR[0], CHOSEN_EDGE_BAR[1], CHOSEN_EDGE_BAR[2], CHOSEN_EDGE_BAR[3]});
        }
        const Rgba labelColor = !c.enabled ? OVERLAY_INERT_TEXT
                                : active   ? Rgba{0.93f, 0.98f, 0.90f, 1}
                                           : Rgba{0.74f, 0.86f, 0.78f, 1};
        text(r, c.label, b.x0 + 7, b.y0 + 6, declared.label.size() <= 6 ? 0.6f : 0.5f, labelColor);
        if (c.selected) r.uiFocusMark(b);
    }
}

void drawPromptAndHints(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    if (!f.promptText.empty()) {
        const float width = r.hudTextWidth(f.promptText, 0.68f);
        const SafeRoomPromptBox p =
            safeRoomPromptBox(width, chatBoxShown(f.shown), panelShown(f.shown, HudPanel::Chat));
        box(r, p.x, 323, p.w, 21, {0.01f, 0.03f, 0.028f, 0.9f}, {0.28f, 0.56f, 0.44f, 0.94f});
        text(r, f.promptText, p.x + 12, 330, 0.68f, {0.88f, 1.0f, 0.91f, 1});
    } else if (!chatBoxShown(f.shown)) {
        fill(r, 350, 329, 280, 18, {0.012f, 0.03f, 0.028f, 0.78f});
        text(r, f.onlineRoom ? std::string("ENTER CHAT   SOCIAL   PARTY   MARKET") : f.keyHints.offlineRoom, 360, 335, 0.56f,
             {0.63f, 0.82f, 0.70f, 1});
    }
    // An open station panel would hide the banner; it is drawn over the panel instead.
    if (!f.bannerText.empty() && !f.stationPanelOpen) {
        text(r, f.bannerText, safeRoomBannerX(f), SAFE_ROOM_BANNER_Y, 0.82f, {0.86f, 0.94f, 0.87f, 1});
    }
}

constexpr float PARTY_ROW_TEXT_INSET = 4.0f;
constexpr float PARTY_STATE_X = 592.0f;
constexpr float PARTY_VALUE_GAP = 4.0f;
constexpr float PARTY_VALUE_SCALE = 0.4f;

void drawPartyPanel(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    const int rows = f.shown.partyRows;
    const std::size_t n = std::min(f.partyLines.size(), static_cast<std::size_t>(rows));
    box(r, safeRoomPartyList(rows), {0.006f, 0.018f, 0.02f, 0.88f}, {0.25f, 0.48f, 0.40f, 0.92f});
    text(r, partyReadyHeading(f.partyReady, f.partySize), 474, 64, 0.56f,
         {0.80f, 0.93f, 0.83f, 1});
    for (std::size_t i = 0; i < n; ++i) {
        const PanelLine3DGL& row = f.partyLines[i];
        const CanvasRect rowBox = SAFE_ROOM_PARTY_MEMBER_ROWS.box(static_cast<int>(i));
        const float textX = rowBox.x0 + PARTY_ROW_TEXT_INSET;
        const float y = rowBox.y0;
        // A row is read, not pressed (the party's actions are on the PARTY panel), so the
        // pointer does not light it.
        const Rgba quad = row.maxed ? Rgba{0.03f, 0.10f, 0.06f, 0.94f} : Rgba{0.012f, 0.035f, 0.034f, 0.94f};
        fill(r, rowBox, quad);
        text(r, row.text, textX, y + 4, 0.52f,
             row.maxed ? Rgba{0.62f, 0.96f, 0.70f, 1} : Rgba{0.77f, 0.88f, 0.79f, 1});
        // The state fits the narrow end of the row; level and hit points end just before it,
        // and give way when the name leaves them no room.
        const Rgba valueColor = row.maxed ? Rgba{0.55f, 0.90f, 0.62f, 1} : Rgba{0.68f, 0.66f, 0.56f, 1};
        text(r, row.detail, PARTY_STATE_X, y + 4, 0.44f, valueColor);
        const float valueX = PARTY_STATE_X - PARTY_VALUE_GAP - r.hudTextWidth(row.value, PARTY_VALUE_SCALE);
        if (textX + r.hudTextWidth(row.text, 0.52f) + PARTY_VALUE_GAP <= valueX) {
            text(r, row.value, valueX, y + 4.5f, PARTY_VALUE_SCALE, valueColor);
        }
    }
}

// The strip under every panel: the station results on the left, the online status line right of
// the chat and the builder, each a status strip of its own.
constexpr float STRIP_Y = SAFE_ROOM_STATUS_STRIP_Y;
constexpr float STATION_RESULT_X = 8.0f;
constexpr float STRIP_GAP = 4.0f;

void drawStatusLine(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    if (f.onlineStatus.empty()) return;
    paint::statusStrip(r, f.onlineStatus, STATUS_STRIP_X, STRIP_Y, HUD_CANVAS_W - 4.0f);
}

// A craft, a refusal or an equipped style is reported on the banner while the station stays open.
void drawStationResult(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    if (f.bannerText.empty() || !f.stationPanelOpen) return;
    paint::statusStrip(r, f.bannerText, STATION_RESULT_X, STRIP_Y, STATUS_STRIP_X - STRIP_GAP);
}

void rectBox(const Renderer3DGL& r, const CanvasRect& b, Rgba fillColor, Rgba edge) {
    box(r, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, fillColor, edge);
}

constexpr Rgba INVITE_INERT_FACE{0.02f, 0.04f, 0.04f, 0.98f};

void drawPartyInvite(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    rectBox(r, PARTY_INVITE_POPUP, {0.006f, 0.018f, 0.02f, 0.98f}, {0.58f, 0.48f, 0.24f, 0.98f});
    text(r, "PARTY INVITE", 274, 170, 1.05f, {0.96f, 0.84f, 0.54f, 1});
    text(r, f.partyInviterName, 250, 188, 0.72f, {0.78f, 0.88f, 0.82f, 1});
    // ACCEPT in green, DECLINE in red, each label 13 and 10 in from its left, 8 below its top;
    // one whose answer is out reads working and dim.
    for (const UiControl& declared : f.partyInviteControls) {
        const bool accept = declared.argument == 1;
        const UiControl c = shownLook(declared, f.sceneTime);
        const Rgba face = accept ? Rgba{0.03f, 0.12f, 0.08f, 0.98f} : Rgba{0.12f, 0.04f, 0.035f, 0.98f};
        const Rgba edge = accept ? Rgba{0.38f, 0.80f, 0.56f, 0.98f} : Rgba{0.76f, 0.30f, 0.24f, 0.98f};
        const Rgba words = accept ? Rgba{0.84f, 0.97f, 0.88f, 1} : Rgba{0.97f, 0.84f, 0.80f, 1};
        rectBox(r, c.box, c.enabled ? face : INVITE_INERT_FACE, c.enabled ? edge : TOP_BUTTON_INERT_EDGE);
        text(r, c.label, c.box.x0 + (accept ? 13.0f : 10.0f), c.box.y0 + 8, 0.7f, c.enabled ? words : OVERLAY_INERT_TEXT);
        if (c.selected) r.uiFocusMark(c.box);
    }
}

// The card counts units, a stack of three medkits as three, and says so.
std::string unitCountText(std::int32_t units) { return std::to_string(units) + (units == 1 ? " UNIT" : " UNITS"); }

void drawExtractionSummary(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    const bool extracted = f.returnExtracted;
    // Narrow enough to end left of the party list at the top right, which stays readable.
    box(r, 176, 104, 288, 154, {0.004f, 0.014f, 0.015f, 0.985f},
        extracted ? Rgba{0.22f, 0.62f, 0.44f, 0.99f} : Rgba{0.46f, 0.20f, 0.16f, 0.99f});
    if (extracted) {
        text(r, "EXTRACTION COMPLETE", 220, 122, 1.35f, {0.76f, 0.94f, 0.78f, 1});
    } else {
        text(r, "OPERATIVE RECOVERED", 207, 122, 1.35f, {0.94f, 0.6f, 0.5f, 1});
    }
    text(r, "SCRAP SECURED  " + std::to_string(f.returnTotals[0]), 190, 158, 0.72f, {0.76f, 0.87f, 0.78f, 1});
    text(r, "ITEMS SECURED  " + unitCountText(f.returnTotals[1]), 190, 181, 0.72f, {0.76f, 0.87f, 0.78f, 1});
    text(r, "LOST / UNSAVED  " + unitCountText(f.returnTotals[2]), 190, 204, 0.72f, {0.82f, 0.61f, 0.52f, 1});
    constexpr float LABEL_RIGHT = 26, LABEL_DOWN = 7;  // the label about centred on the button
    for (const UiControl& c : shownLooks(f.returnSummaryControls, f.sceneTime)) {
        litOrDim(r, c, {0.04f, 0.13f, 0.10f, 0.99f}, {0.55f, 0.84f, 0.66f, 1.0f}, {0.88f, 0.95f, 0.87f, 1},
                 c.box.x0 + LABEL_RIGHT, c.box.y0 + LABEL_DOWN, 0.6f);
        if (c.selected) r.uiFocusMark(c.box);
    }
}

void drawPreview(const Renderer3DGL& r, const Scene3DGLFrame& f, int windowW, int windowH) {
    const SafeRoomPreview p = safeRoomPreviewFor(f);
    // The previews open their own viewport and 3D state; a recording-only test has no context.
    if (p.kind == SafeRoomPreviewKind::None || !uiDrawsGl(r)) return;
    if (p.kind == SafeRoomPreviewKind::WeaponSkin) {
        r.drawWeaponSkinPreview3D(p.x, p.y, p.w, p.h, windowW, windowH, f.sceneTime, f.previewWeaponSkin,
                                  f.previewWeaponKind);
        return;
    }
    const OperativeLook3DGL& look = f.previewLook;
    const auto& s = look.paletteSlots;
    r.drawOperatorPreview3D(p.x, p.y, p.w, p.h, windowW, windowH, f.sceneTime, look.primaryColor[0],
                            look.primaryColor[1], look.primaryColor[2], look.secondaryColor[0],
                            look.secondaryColor[1], look.secondaryColor[2], f.previewSkinId, s[0], s[1], s[2], s[3],
                            s[4], s[5], s[6], s[7], 0);
}

}  // namespace

void Renderer3DGL::drawSafeRoomHudOverlay(const Scene3DGLFrame& frame, int windowW, int windowH) const {
    beginHudCanvas();
    drawPromptAndHints(*this, frame);
    // The panels from the bottom up, in the order a press looks for them from the top down, each
    // where and as the presses see it.
    for (auto panel = SAFE_ROOM_PANELS.rbegin(); panel != SAFE_ROOM_PANELS.rend(); ++panel) {
        if (!panelShown(frame.shown, *panel)) continue;
        switch (*panel) {
            case HudPanel::Header: drawHeader(*this, frame); break;
            case HudPanel::Chat: drawChatPanel(*this, frame, chatPanelLayout(frame.shown.chatInMission)); break;
            case HudPanel::PartyList: drawPartyPanel(*this, frame); break;
            case HudPanel::Overlay: drawSafeRoomTopPanel(frame); break;
            case HudPanel::TopBar: drawTopButtons(*this, frame); break;
            // One call draws the builder's boxes from the lowest up: the tool panel and the
            // preview box, or the banner alone.
            case HudPanel::BuilderTools:
            case HudPanel::PlacementBanner: drawSafeRoomBuilderPanel(frame); break;
            case HudPanel::BuilderPreview: break;
            case HudPanel::PartyInvite: drawPartyInvite(*this, frame); break;
            case HudPanel::FullPanel:
                if (frame.deployPanelOpen) drawDeploymentMap(frame);
                drawSafeRoomManagementOverlay(frame);
                drawSkillOverlay2D(frame);
                break;
            case HudPanel::AdminConsole: drawAdminConsoleOverlay(frame); break;
            case HudPanel::RunCard:  // the mission's panels are not in the room
            case HudPanel::Scoreboard:
            case HudPanel::None: break;
        }
    }
    if (frame.returnSummaryVisible) drawExtractionSummary(*this, frame);
    drawStationResult(*this, frame);
    drawStatusLine(*this, frame);
    endHudCanvas(false);
    drawPreview(*this, frame, windowW, windowH);
}

}  // namespace vn
