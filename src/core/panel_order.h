// Which panel lies over which on the screens whose panels overlap: the online safe room and a
// mission's interface. Each list runs from the top down. The drawing paints it from the bottom
// up, and a press goes to the first panel of it that is shown and holds the point: that panel
// takes the press whether or not one of its buttons is there, so a press that misses a button
// never reaches what the panel covers. Only a press that no shown panel holds goes to the room or
// the mission under the interface. The menu screens and the return summary take every press
// before these lists are read.
//
// What a frame shows is worked out once, by shownPanels() of game/rules/screens/panel_stack.h, into a
// ShownPanels record: the frame carries it to the drawing, and panelShown() below answers for
// the presses and the drawing alike whether a listed panel is up. A press works it out again at
// the press, from the same rule: the handlers act on the state as it stands then.
//
// Drawn outside the lists, over or under them; none of them takes a press:
// - the safe room's prompt bar (the interaction prompt, or the hint bar) and its banner line, under
//   every panel;
// - the return summary covers the room and takes every press while it is up (a transition guard
//   reads it before any list);
// - the station result strip and the online status strip, along the canvas's foot over every
//   panel, so they read with a full panel open too;
// - the 3D previews (the operative or a weapon skin in the locker, the records and the shop), drawn
//   in viewports of their own after the canvas, inside the panel that shows them;
// - the lunar layer (location, oxygen, warnings) is part of the mission's HUD, drawn under the
//   mission's panels and not at all while a full panel is open, like the HUD's other boxes.
#pragma once

#include <array>
#include <cstdint>

#include "core/canvas_rect.h"
#include "core/menu_rules.h"
#include "core/panel_codes.h"

namespace vn {

enum class HudPanel : std::uint8_t {
    None,             // no panel: the room or the mission under the interface
    FullPanel,        // the pack, a station panel, the deployment map or the skill tree
    RunCard,          // a mission's card of the downed operative or of the failed trip home
    PartyInvite,      // the party invite popup
    PlacementBanner,  // the builder while an object is being placed
    BuilderTools,     // the builder's tool panel
    BuilderPreview,   // the builder's preview box
    TopBar,           // the safe room's top-bar buttons, each a panel of its own
    Overlay,          // the open side or wide overlay
    PartyList,        // the party's members at the room's top right
    Chat,             // the chat panel, unfolded or folded to its bar
    Header,           // the safe room's title box
    AdminConsole,     // an administrator's read-only console at the top of the safe room
    Scoreboard,       // the arena scoreboard held open over a match
};

// The full panels cover the whole canvas and answer their presses with handlers of their own.
inline constexpr CanvasRect WHOLE_CANVAS{0, 0, 640, 360};

// The builder's panel and preview box replace the party list while they are shown; the placement
// banner does not. The top bar is drawn over a side overlay's top edge. The admin console stays
// readable over everything, so it takes the presses on its box though it answers none: what it
// covers cannot be seen to be pressed.
inline constexpr std::array<HudPanel, 11> SAFE_ROOM_PANELS{{
    HudPanel::AdminConsole, HudPanel::FullPanel, HudPanel::PartyInvite, HudPanel::PlacementBanner,
    HudPanel::BuilderPreview, HudPanel::BuilderTools, HudPanel::TopBar, HudPanel::Overlay, HudPanel::PartyList,
    HudPanel::Chat, HudPanel::Header}};

// The card stays readable over the skill tree and the pack; the chat lies under them, over the
// run's HUD boxes, which are no panels: a press on them goes to the mission. The arena scoreboard
// is drawn with those boxes, so a full panel hides it. The admin console is drawn in the safe room
// alone, so a mission stacks none.
inline constexpr std::array<HudPanel, 4> MISSION_PANELS{
    {HudPanel::RunCard, HudPanel::FullPanel, HudPanel::Scoreboard, HudPanel::Chat}};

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
    int adminConsoleLines = 0;  // lines of the open admin console, 0 while it is closed
    bool scoreboard = false;    // the arena scoreboard is held open
};

// Whether the listed panel is up: what both its drawing and its presses follow. The top bar's
// second row hides under a wide overlay button by button, as its boxes in the stack say.
constexpr bool panelShown(const ShownPanels& s, HudPanel panel) {
    switch (panel) {
        case HudPanel::None: return false;
        case HudPanel::FullPanel: return s.fullPanel;
        case HudPanel::RunCard: return s.runCard;
        case HudPanel::PartyInvite: return s.partyInvite && !overlayHidesPartyInvite(s.overlayMode);
        case HudPanel::PlacementBanner: return s.builder && s.placing;
        case HudPanel::BuilderTools:
        case HudPanel::BuilderPreview: return s.builder && !s.placing;
        case HudPanel::TopBar: return s.topBar;
        case HudPanel::Overlay: return isSideOverlay(s.overlayMode) || isWideOverlay(s.overlayMode);
        // Unless the party overlay lists the party itself or the builder's preview box stands in
        // its place.
        case HudPanel::PartyList:
            return s.partyRows > 0 && s.overlayMode != PANEL_OVERLAY_PARTY && !(s.builder && !s.placing);
        case HudPanel::Chat: return s.chat;
        case HudPanel::Header: return s.header;
        case HudPanel::AdminConsole: return s.adminConsoleLines > 0;
        case HudPanel::Scoreboard: return s.scoreboard && !s.fullPanel;
    }
    return false;
}

}  // namespace vn
