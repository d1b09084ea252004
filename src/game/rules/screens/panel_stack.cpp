/*
 * Works out which panels a frame shows, where they lie, and which one gets a press, Esc or the
 * walking keys. shownPanels reduces the raw screen state to one ShownPanels, and the other
 * functions work from that, so drawing and input can agree. Callers pass the panel order top
 * first; the searches take the first match, so that order decides who wins.
 */
#include "game/rules/screens/panel_stack.h"

#include <algorithm>

#include "core/builder_panel_layout.h"
#include "core/chat_panel_layout.h"
#include "core/hud_layout.h"
#include "core/menu_rules.h"
#include "core/run_hud_layout.h"
#include "core/safe_room_overlay_layout.h"

namespace vn {

namespace {

bool rectsOverlap(const CanvasRect& a, const CanvasRect& b) {
    // Boxes that merely share an edge count as overlapping.
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Nothing checks the room here. The header's static_asserts cover the two screens' own lists, so
// any other list passed in must fit too.
void push(PanelStack& stack, HudPanel panel, const CanvasRect& box) { stack.entries[stack.count++] = {panel, box}; }

}  // namespace

CanvasRect panelBox(HudPanel panel, const ShownPanels& s) {
    switch (panel) {
        case HudPanel::FullPanel: return WHOLE_CANVAS;
        case HudPanel::RunCard: return RUN_CARD;
        case HudPanel::PartyInvite: return PARTY_INVITE_POPUP;
        case HudPanel::PlacementBanner: return BUILDER_PLACEMENT_BANNER;
        case HudPanel::BuilderTools: return BUILDER_PANEL;
        case HudPanel::BuilderPreview: return BUILDER_PREVIEW_PANEL;
        // The box depends on which overlay is open, so a press is tested against the width that
        // overlay has.
        case HudPanel::Overlay: return isWideOverlay(s.overlayMode) ? WIDE_OVERLAY : SIDE_OVERLAY;
        case HudPanel::PartyList: return safeRoomPartyList(s.partyRows);
        case HudPanel::Chat: {
            const ChatPanelLayout& l = chatPanelLayout(s.chatInMission);
            return s.chatFolded ? l.foldedBar : l.panel;
        }
        case HudPanel::Header: return SAFE_ROOM_HEADER;
        case HudPanel::AdminConsole: return adminConsoleBox(s.adminConsoleLines);
        case HudPanel::Scoreboard: return PVP_SCOREBOARD;
        case HudPanel::TopBar:  // a box a button, stacked one by one
        case HudPanel::None: break;
    }
    return {};
}

namespace {

void pushShown(PanelStack& stack, HudPanel panel, const ShownPanels& s) {
    if (!panelShown(s, panel)) return;
    if (panel != HudPanel::TopBar) {
        push(stack, panel, panelBox(panel, s));
        return;
    }
    for (const TopBarButton& b : TOP_BAR_BUTTONS) {
        // An open overlay can hide some rows of the top bar; their buttons are left out so they
        // take no press.
        if (!overlayHidesTopBarRow(s.overlayMode, b.row)) push(stack, panel, topBarButtonBox(b));
    }
}

}  // namespace

ShownPanels shownPanels(const PanelScreenState& state) {
    const bool mission = state.missionScreen;
    const bool safeRoom = !mission && state.onlineSafeRoom;
    ShownPanels shown;
    shown.fullPanel = state.inventoryOpen || state.skillTreeOpen;
    // The failed trip home is shown with no session on: the mission ended, the room never opened.
    shown.runCard = mission && ((state.downed && !state.pvpMatch) || state.homeTripFailed);
    shown.partyInvite = safeRoom && state.invitePending;
    shown.builder = safeRoom && state.builderOpen;
    shown.placing = state.builderPlacing;
    // Outside the online safe room an overlay still marked open counts as none, so it takes
    // neither presses nor keys.
    shown.overlayMode = safeRoom ? state.openOverlay : PANEL_OVERLAY_NONE;
    shown.topBar = safeRoom;
    // A party of one is the player alone: no list.
    if (safeRoom && state.inParty && state.partyMembers >= 2) {
        // The count sets the height of the list's box, so it stops at the rows the list has room
        // for.
        shown.partyRows = static_cast<int>(std::min<std::size_t>(state.partyMembers, SAFE_ROOM_PARTY_ROWS));
    }
    // The chat runs with a session's poller; an arena match stops it, and a mission's full panel
    // covers it with the HUD's other boxes.
    shown.chat = (state.onlineSafeRoom || state.onlineMission) && !state.pvpMatch && !(mission && shown.fullPanel);
    shown.scoreboard = mission && state.pvpMatch && state.scoreboardHeld;
    shown.chatFolded = state.chatFolded;
    shown.chatInMission = mission;
    // The header and the console are drawn in the room offline too, where no press reads the list.
    shown.header = !mission;
    // The line count is what sizes the console's box, and it differs with and without the
    // snapshot.
    if (!mission && state.adminConsoleOpen) {
        shown.adminConsoleLines =
            state.adminSnapshotLoaded ? ADMIN_CONSOLE_LINES_WITH_SNAPSHOT : ADMIN_CONSOLE_LINES_WITHOUT_SNAPSHOT;
    }
    return shown;
}

PanelStack panelStack(std::span<const HudPanel> topDown, const ShownPanels& shown) {
    PanelStack stack;
    for (const HudPanel panel : topDown) pushShown(stack, panel, shown);
    return stack;
}

HudPanel panelEscapeCloses(std::span<const HudPanel> topDown, const ShownPanels& shown) {
    for (const HudPanel panel : topDown) {
        // Panels that Esc cannot close, such as the chat or an invite, are passed over, so a
        // closable one beneath them is still found.
        if (!panelShown(shown, panel)) continue;
        switch (panel) {
            case HudPanel::FullPanel:
            case HudPanel::PlacementBanner:
            case HudPanel::BuilderTools:
            case HudPanel::BuilderPreview:
            case HudPanel::Overlay: return panel;
            default: break;
        }
    }
    return HudPanel::None;
}

HudPanel panelTakingWalkKeys(std::span<const HudPanel> topDown, const ShownPanels& shown) {
    for (const HudPanel panel : topDown) {
        if (!panelShown(shown, panel)) continue;
        switch (panel) {
            case HudPanel::FullPanel:
            case HudPanel::Overlay: return panel;
            case HudPanel::PlacementBanner:
            case HudPanel::BuilderTools:
            // The search ends here rather than moving on: the builder's panels keep the keys from
            // an overlay further down, the invite and the top bar.
            case HudPanel::BuilderPreview: return HudPanel::None;
            default: break;
        }
    }
    // Looked at only after the loop, so the invite's place in the order does not matter.
    if (panelShown(shown, HudPanel::PartyInvite)) return HudPanel::PartyInvite;
    return panelShown(shown, HudPanel::TopBar) ? HudPanel::TopBar : HudPanel::None;
}

bool chatEntryInSight(std::span<const HudPanel> topDown, const ShownPanels& shown) {
    // Judges the screen as it would be once the entry opens, on a copy with the overlay closed and
    // the chat unfolded; the caller's state is untouched.
    ShownPanels opened = shown;
    opened.overlayMode = PANEL_OVERLAY_NONE;
    opened.chatFolded = false;
    if (!panelShown(opened, HudPanel::Chat)) return false;
    const CanvasRect line = chatPanelLayout(opened.chatInMission).entryField;
    const PanelStack stack = panelStack(topDown, opened);
    // Stops at the chat itself, since panels after it in the stack lie underneath and cannot cover
    // the entry line.
    for (std::size_t i = 0; i < stack.count && stack.entries[i].panel != HudPanel::Chat; ++i) {
        if (rectsOverlap(stack.entries[i].box, line)) return false;
    }
    return true;
}

HudPanel topmostPanelAt(const PanelStack& stack, float x, float y) {
    // The stack is top first, so the first box holding the point is the one the player sees there.
    for (std::size_t i = 0; i < stack.count; ++i) {
        if (stack.entries[i].box.contains(x, y)) return stack.entries[i].panel;
    }
    return HudPanel::None;
}

}  // namespace vn
