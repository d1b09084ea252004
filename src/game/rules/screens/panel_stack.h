// The press rule of overlapping panels: what a frame shows, the panels a screen shows, top first,
// with the boxes they are drawn in (their order is core/panel_order.h's), and the one a press at
// a point belongs to.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "core/panel_codes.h"
#include "core/panel_order.h"
#include "core/safe_room_overlay_layout.h"

namespace vn {

// The state a frame's panels are worked out from.
struct PanelScreenState {
    bool missionScreen = false;  // the mission's interface rather than the safe room's
    bool onlineSafeRoom = false;
    bool onlineMission = false;
    bool pvpMatch = false;
    bool inventoryOpen = false;  // the pack, a station panel or the deployment map
    bool skillTreeOpen = false;
    bool downed = false;
    bool homeTripFailed = false;
    bool invitePending = false;
    bool builderOpen = false;
    bool builderPlacing = false;
    int openOverlay = PANEL_OVERLAY_NONE;
    bool inParty = false;
    std::size_t partyMembers = 0;
    bool chatFolded = false;
    bool adminConsoleOpen = false;     // by an administrator
    bool adminSnapshotLoaded = false;  // the server snapshot the console lists
    bool scoreboardHeld = false;       // the arena scoreboard toggled open
};

// What the screen shows this frame: worked out once, for the drawing and the presses.
ShownPanels shownPanels(const PanelScreenState& state);

struct StackedPanel {
    HudPanel panel = HudPanel::None;
    CanvasRect box{};
};
// Room for every panel of a screen, the top bar's buttons one by one.
inline constexpr std::size_t PANEL_STACK_ROOM = 24;
// The most boxes a list can stack: one a panel, and the top bar one a button.
constexpr std::size_t mostStackedBoxes(std::span<const HudPanel> topDown) {
    std::size_t boxes = 0;
    for (const HudPanel panel : topDown) boxes += panel == HudPanel::TopBar ? TOP_BAR_BUTTONS.size() : 1;
    return boxes;
}
static_assert(mostStackedBoxes(SAFE_ROOM_PANELS) <= PANEL_STACK_ROOM, "the safe room's panels overflow the stack");
static_assert(mostStackedBoxes(MISSION_PANELS) <= PANEL_STACK_ROOM, "the mission's panels overflow the stack");
struct PanelStack {
    std::array<StackedPanel, PANEL_STACK_ROOM> entries{};
    std::size_t count = 0;
};

// The box a listed panel is drawn in and takes presses on, as the frame shows it; the top bar,
// stacked button by button, has none of its own.
CanvasRect panelBox(HudPanel panel, const ShownPanels& shown);

// The shown panels of `topDown` with their boxes, top first.
PanelStack panelStack(std::span<const HudPanel> topDown, const ShownPanels& shown);

// The panel a press at the point belongs to: the first that holds it; None in the room.
HudPanel topmostPanelAt(const PanelStack& stack, float x, float y);

// The panel Esc closes, as its CLOSE does: the topmost shown one that can be closed (a full
// panel, the placement banner, the builder's panels, the overlay). None when no such panel is
// open: then Esc pauses. The chat entry is a text field and takes its Esc before any panel.
HudPanel panelEscapeCloses(std::span<const HudPanel> topDown, const ShownPanels& shown);

// The panel whose control list the walking keys (the arrows, Tab, Enter and the interact key) go
// to: the topmost shown full panel or overlay; else the party invite card when it is shown, so an
// invite that arrives takes no key from a panel the player opened; else the room's top bar. None
// under the builder's panels, which have keys of their own, and when none of them is shown.
HudPanel panelTakingWalkKeys(std::span<const HudPanel> topDown, const ShownPanels& shown);

// Whether the chat entry may open: the chat is shown (opening unfolds it) and no panel drawn over
// it covers its entry line, so what is typed is seen where it goes. The open overlay does not
// count: opening the entry closes it.
bool chatEntryInSight(std::span<const HudPanel> topDown, const ShownPanels& shown);

}  // namespace vn
