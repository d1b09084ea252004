/*
 * Builds the list of panels on screen with their boxes and finds which one a point belongs to.
 * panelStack walks the caller's top-down order and lets pushShown add the boxes of each panel that
 * is showing; topmostPanelAt then returns the first box holding the point. The order of the
 * entries is therefore the whole overlap rule, and the shown flags must match what is drawn.
 */
#include "game/rules/panel_stack.h"

#include "core/builder_panel_layout.h"
#include "core/chat_panel_layout.h"
#include "core/hud_layout.h"
#include "core/menu_rules.h"
#include "core/run_hud_layout.h"
#include "core/safe_room_overlay_layout.h"

namespace vn {

namespace {

// Entries beyond the array's room are dropped silently. As the top panels go in first, the lowest
// ones would be lost and presses on them would fall through.
void push(PanelStack& stack, HudPanel panel, const CanvasRect& box) {
    if (stack.count < stack.entries.size()) stack.entries[stack.count++] = {panel, box};
}

void pushShown(PanelStack& stack, HudPanel panel, const ShownPanels& s) {
    switch (panel) {
        case HudPanel::None: break;
        case HudPanel::FullPanel:
            if (s.fullPanel) push(stack, panel, WHOLE_CANVAS);
            break;
        case HudPanel::RunCard:
            if (s.runCard) push(stack, panel, RUN_CARD);
            break;
        case HudPanel::PartyInvite:
            if (s.partyInvite && !overlayHidesPartyInvite(s.overlayMode)) push(stack, panel, PARTY_INVITE_POPUP);
            break;
        case HudPanel::PlacementBanner:
            // While an object is being placed the banner stands in for the tools and preview
            // panels, so the three never share the stack.
            if (s.builder && s.placing) push(stack, panel, BUILDER_PLACEMENT_BANNER);
            break;
        case HudPanel::BuilderTools:
            if (s.builder && !s.placing) push(stack, panel, BUILDER_PANEL);
            break;
        case HudPanel::BuilderPreview:
            if (s.builder && !s.placing) push(stack, panel, BUILDER_PREVIEW_PANEL);
            break;
        case HudPanel::TopBar:
            if (!s.topBar) break;
            // Each button gets its own entry, so a press in a gap between two buttons goes to
            // whatever lies beneath.
            for (const TopBarButton& b : TOP_BAR_BUTTONS) {
                if (!overlayHidesTopBarRow(s.overlayMode, b.row)) push(stack, panel, topBarButtonBox(b));
            }
            break;
        case HudPanel::Overlay:
            if (isSideOverlay(s.overlayMode)) push(stack, panel, SIDE_OVERLAY);
            if (isWideOverlay(s.overlayMode)) push(stack, panel, WIDE_OVERLAY);
            break;
        case HudPanel::PartyList:
            // With zero rows there is no list to hit. The second argument is true only while the
            // builder's own panels are up, not during placement.
            if (s.partyRows > 0 && partyListShown(s.overlayMode, s.builder && !s.placing)) {
                push(stack, panel, safeRoomPartyList(s.partyRows));
            }
            break;
        case HudPanel::Chat: {
            if (!s.chat) break;
            const ChatPanelLayout& l = s.chatInMission ? MISSION_CHAT_PANEL : SAFE_ROOM_CHAT_PANEL;
            push(stack, panel, s.chatFolded ? l.foldedBar : l.panel);
            break;
        }
        case HudPanel::Header:
            if (s.header) push(stack, panel, SAFE_ROOM_HEADER);
            break;
    }
}

}  // namespace

PanelStack panelStack(std::span<const HudPanel> topDown, const ShownPanels& shown) {
    PanelStack stack;
    for (const HudPanel panel : topDown) pushShown(stack, panel, shown);
    return stack;
}

HudPanel topmostPanelAt(const PanelStack& stack, float x, float y) {
    for (std::size_t i = 0; i < stack.count; ++i) {
        if (stack.entries[i].box.contains(x, y)) return stack.entries[i].panel;
    }
    return HudPanel::None;
}

}  // namespace vn
