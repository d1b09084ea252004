/*
 * Builds the pressable controls of the top bar and the chat panel from plain state, afresh on each
 * call. Each control carries its action and argument, so the code that handles a press needs no
 * knowledge of the layout.
 */
#include "game/rules/room_hud_controls.h"

#include "core/chat_panel_layout.h"
#include "core/chat_quick_emoji.h"
#include "core/menu_rules.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "game/rules/controls.h"

namespace vn {

namespace {

bool topBarButtonLit(const TopBarState& s, std::int32_t panelId) {
    if (panelId == HUD_BUTTON_BASE) return s.builderOpen;
    // When the station is closed GEAR still goes on to the overlay test below, so either one can
    // light it.
    if (panelId == HUD_BUTTON_GEAR && s.characterStationOpen) return true;
    return panelId >= PANEL_OVERLAY_SOCIAL && panelId <= PANEL_OVERLAY_PVP && panelId == s.overlay;
}

}  // namespace

// Box and label stay empty here; topBarControls fills them in for the drawn bar, and a key press
// can do without them.
UiControl topBarPress(std::int32_t panelId) {
    return makeControl(ControlKind::button, {}, "", ControlAction::pressTopBarButton, panelId);
}

ControlList topBarControls(const TopBarState& s) {
    ControlList out;
    out.reserve(TOP_BAR_BUTTONS.size());
    for (const TopBarButton& b : TOP_BAR_BUTTONS) {
        if (overlayHidesTopBarRow(s.overlay, b.row)) continue;
        UiControl c = topBarPress(b.panelId);
        c.box = topBarButtonBox(b);
        c.label = topBarButtonLabel(b, s.roomOwned);
        c.selected = topBarButtonLit(s, b.panelId);
        out.push_back(std::move(c));
    }
    return out;
}

ControlList chatPanelControls(const ChatPanelState& s) {
    const ChatPanelLayout& l = chatPanelLayout(s.inMission);
    if (s.folded) return {makeControl(ControlKind::button, l.foldedBar, s.header + " // ENTER", ControlAction::unfoldChat)};
    ControlList out;
    out.push_back(makeControl(ControlKind::button, l.scopeButton, s.header, ControlAction::cycleChatScope));
    out.push_back(makeControl(ControlKind::button, l.foldButton, "X", ControlAction::foldChat));
    // The entry opens only where its line can be seen, as Enter opens it.
    out.push_back(makeControl(ControlKind::textField, l.entryField, "", ControlAction::openChatEntry, 0, s.entryInSight));
    // The index k is also the control's argument, so the handler can tell which emoji was pressed.
    // CHAT_QUICK_EMOJI must have at least emojiButtons.count entries.
    for (int k = 0; k < l.emojiButtons.count; ++k) {
        out.push_back(makeControl(ControlKind::button, l.emojiButtons.box(k), CHAT_QUICK_EMOJI[static_cast<std::size_t>(k)],
                                  ControlAction::addChatEmoji, k));
    }
    return out;
}

}  // namespace vn
