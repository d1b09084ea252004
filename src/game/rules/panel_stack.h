// The press rule of overlapping panels: the panels a screen shows, top first, with the boxes they
// are drawn in (their order is core/panel_stack.h's), and the one a press at a point belongs to.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "core/panel_codes.h"
#include "core/panel_stack.h"

namespace vn {

// What the screen shows this frame.
struct ShownPanels {
    bool fullPanel = false;   // the pack, a station panel, the deployment map or the skill tree
    bool runCard = false;     // downed, or the trip home failed
    bool partyInvite = false;
    bool builder = false;     // the builder is open
    bool placing = false;     // and an object is being placed: the banner instead of its panels
    int overlayMode = PANEL_OVERLAY_NONE;
    bool topBar = false;
    int partyRows = 0;        // member rows of the party list, 0 without a party
    bool chat = false;
    bool chatFolded = false;
    bool chatInMission = false;  // the chat lifted clear of the run's info bar
    bool header = false;
};

struct StackedPanel {
    HudPanel panel = HudPanel::None;
    CanvasRect box{};
};
// Room for every panel of a screen, the top bar's buttons one by one.
inline constexpr std::size_t PANEL_STACK_ROOM = 24;
struct PanelStack {
    std::array<StackedPanel, PANEL_STACK_ROOM> entries{};
    std::size_t count = 0;
};

// The shown panels of `topDown` with their boxes, top first.
PanelStack panelStack(std::span<const HudPanel> topDown, const ShownPanels& shown);

// The panel a press at the point belongs to: the first that holds it; None in the room.
HudPanel topmostPanelAt(const PanelStack& stack, float x, float y);

}  // namespace vn
