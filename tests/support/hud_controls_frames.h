// The controls a frame of the room's HUD carries as the game declares them: the top bar's and the
// chat panel's and the style locker's, for frames built by hand in the display tests and the
// review shots.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/chat_panel_layout.h"
#include "core/chat_quick_emoji.h"
#include "core/hud_layout.h"
#include "core/menu_rules.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "core/ui_control.h"
#include "render/scene_frame.h"

namespace vn::test {

inline UiControl hudControl(ControlKind kind, const CanvasRect& box, std::string label, ControlAction action,
                            std::int64_t argument = 0) {
    return UiControl{.kind = kind, .box = box, .label = std::move(label), .action = action, .argument = argument};
}

// The top bar's buttons as the game declares them over the overlay shown, lit as the game lights
// them: BASE with the builder, GEAR with the character station, an overlay's button with it open.
// In another's room (not `roomOwned`) BASE reads HOME.
inline ControlList topBarControlsOf(const Scene3DGLFrame& f, bool roomOwned = true) {
    ControlList out;
    for (const TopBarButton& b : TOP_BAR_BUTTONS) {
        if (overlayHidesTopBarRow(f.shown.overlayMode, b.row)) continue;
        UiControl c = hudControl(ControlKind::button, topBarButtonBox(b), topBarButtonLabel(b, roomOwned),
                                     ControlAction::pressTopBarButton, b.panelId);
        c.chosen = (b.panelId == HUD_BUTTON_BASE && f.shown.builder) ||
                     (b.panelId == HUD_BUTTON_GEAR && f.stationPanelOpen && f.stationKind == 5) ||
                     (b.panelId >= PANEL_OVERLAY_SOCIAL && b.panelId <= PANEL_OVERLAY_PVP &&
                      b.panelId == f.shown.overlayMode);
        out.push_back(std::move(c));
    }
    return out;
}

// The chat panel's controls as the game declares them for what shows: the folded bar, or the
// scope label (`header`), the X, the entry field and the quick emoji.
inline ControlList chatControlsOf(const Scene3DGLFrame& f, const std::string& header = "CHAT // GLOBAL") {
    const ChatPanelLayout& l = chatPanelLayout(f.shown.chatInMission);
    if (f.shown.chatFolded) {
        return {hudControl(ControlKind::button, l.foldedBar, header + " // ENTER", ControlAction::unfoldChat)};
    }
    ControlList out{hudControl(ControlKind::button, l.scopeButton, header, ControlAction::cycleChatScope),
                    hudControl(ControlKind::button, l.foldButton, "X", ControlAction::foldChat),
                    hudControl(ControlKind::textField, l.entryField, "", ControlAction::openChatEntry)};
    for (int k = 0; k < l.emojiButtons.count; ++k) {
        out.push_back(hudControl(ControlKind::button, l.emojiButtons.box(k),
                                     CHAT_QUICK_EMOJI[static_cast<std::size_t>(k)], ControlAction::addChatEmoji, k));
    }
    return out;
}

// The frame with its top bar's and chat's controls declared as the game would for what it shows,
// where it declared none itself.
// The party invite card's ACCEPT and DECLINE as the game declares them, the focus on `focus` (none
// from outside the list: another panel takes the keys).
inline ControlList partyInviteControlsOf(int focus = 0) {
    ControlList out{hudControl(ControlKind::button, PARTY_INVITE_ACCEPT_BUTTON, "ACCEPT", ControlAction::answerPartyInvite, 1),
                    hudControl(ControlKind::button, PARTY_INVITE_DECLINE_BUTTON, "DECLINE",
                               ControlAction::answerPartyInvite, 0)};
    if (focus >= 0 && focus < static_cast<int>(out.size())) out[static_cast<std::size_t>(focus)].selected = true;
    return out;
}
// The return summary's CONTINUE, holding the focus.
inline ControlList returnSummaryControlsOf() {
    ControlList out{hudControl(ControlKind::button, BUNKER_RETURN_CONTINUE_BUTTON, "ENTER / ESC CONTINUE",
                               ControlAction::leaveReturnSummary)};
    out[0].selected = true;
    return out;
}

inline Scene3DGLFrame withHudControls(Scene3DGLFrame f) {
    if (f.topBarControls.empty() && f.shown.topBar) f.topBarControls = topBarControlsOf(f);
    if (f.chatControls.empty() && f.shown.chat) f.chatControls = chatControlsOf(f);
    if (f.partyInviteControls.empty() && !f.partyInviterName.empty()) f.partyInviteControls = partyInviteControlsOf();
    if (f.returnSummaryControls.empty() && f.returnSummaryVisible) f.returnSummaryControls = returnSummaryControlsOf();
    return f;
}

// The style locker's controls as the game declares them: the four tabs, `tab` lit; on the colours
// tab (2) the ten layers, `layer` chosen, and the twelve swatches, `swatch` lit; on the others up
// to nine cards named `cards` with "1300 TC" under them, card `chosen` chosen and card `worn`
// worn, the page steps enabled as page `page` of `pages` allows, APPLY / EQUIP and UNEQUIP; the
// control at `focus` holds the keys' focus.
struct StyleLockerShown {
    int tab = 0;
    std::vector<std::string> cards;
    int chosen = -1;
    int worn = -1;
    int page = 0;
    int pages = 1;
    int layer = 0;
    int swatch = -1;
    int focus = -1;  // the control holding the keys' focus
};
inline ControlList styleLockerChoicesOf(const StyleLockerShown& s) {
    ControlList out;
    const char* tabs[4] = {"OPERATIVE", "WEAPON", "COLORS", "TITLES"};
    for (int k = 0; k < 4; ++k) {
        out.push_back(hudControl(ControlKind::tab, STYLE_MODE_TABS.box(k), tabs[k], ControlAction::showStyleTab, k));
        out.back().chosen = k == s.tab;
    }
    if (s.tab == 2) {
        const char* layers[10] = {"BODY", "ARMOR", "HELMET", "DETAILS", "VISOR",
                                  "GLOVES", "BOOTS", "SHOULDERS", "BACKPACK", "GLOW"};
        for (int i = 0; i < 10; ++i) {
            out.push_back(hudControl(ControlKind::listRow, STYLE_COLOR_LAYERS.box(i), layers[i],
                                     ControlAction::chooseColorLayer, i));
            out.back().chosen = i == s.layer;
        }
        for (int i = 0; i < 12; ++i) {
            out.push_back(hudControl(ControlKind::button, STYLE_SWATCHES.box(i), "", ControlAction::paintColorLayer, i));
            out.back().chosen = i == s.swatch;
        }
        return out;
    }
    for (int i = 0; i < std::min(static_cast<int>(s.cards.size()), 9); ++i) {
        out.push_back(hudControl(ControlKind::listRow, STYLE_CARDS.box(i), s.cards[static_cast<std::size_t>(i)],
                                 ControlAction::chooseStyleCard, i));
        out.back().value = "1300 TC";
        out.back().chosen = i == s.chosen;
        out.back().detailLit = i == s.worn;
    }
    out.push_back(hudControl(ControlKind::pageStep, STYLE_PREVIOUS_PAGE, "< PREV", ControlAction::pageStep, -1));
    out.back().enabled = s.page > 0;
    out.push_back(hudControl(ControlKind::pageStep, STYLE_NEXT_PAGE, "NEXT >", ControlAction::pageStep, 1));
    out.back().enabled = s.page + 1 < s.pages;
    out.push_back(hudControl(ControlKind::button, STYLE_EQUIP_BUTTON, "APPLY / EQUIP", ControlAction::equipStyle));
    out.push_back(hudControl(ControlKind::button, STYLE_UNEQUIP_BUTTON, "UNEQUIP", ControlAction::unequipStyle));
    return out;
}
inline ControlList styleLockerControlsOf(const StyleLockerShown& s) {
    ControlList out = styleLockerChoicesOf(s);
    if (s.focus >= 0 && s.focus < static_cast<int>(out.size())) out[static_cast<std::size_t>(s.focus)].selected = true;
    return out;
}

}  // namespace vn::test
