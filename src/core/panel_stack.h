// Which panel lies over which on the screens whose panels overlap: the online safe room and a
// mission's interface. Each list runs from the top down. The drawing paints it from the bottom
// up, and a press goes to the first panel of it that is shown and holds the point: that panel
// takes the press whether or not one of its buttons is there, so a press that misses a button
// never reaches what the panel covers. Only a press that no shown panel holds goes to the room or
// the mission under the interface. The menu screens and the return summary take every press
// before these lists are read.
#pragma once

#include <array>
#include <cstdint>

#include "core/canvas_rect.h"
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
};

// The full panels cover the whole canvas and answer their presses with handlers of their own.
inline constexpr CanvasRect WHOLE_CANVAS{0, 0, 640, 360};

// The builder's panel and preview box replace the party list while they are shown; the placement
// banner does not. The top bar is drawn over a side overlay's top edge.
inline constexpr std::array<HudPanel, 10> SAFE_ROOM_PANELS{{
    HudPanel::FullPanel, HudPanel::PartyInvite, HudPanel::PlacementBanner, HudPanel::BuilderPreview,
    HudPanel::BuilderTools, HudPanel::TopBar, HudPanel::Overlay, HudPanel::PartyList, HudPanel::Chat,
    HudPanel::Header}};

// The party list shows unless the party overlay lists the party itself or the builder's preview
// box stands in its place.
constexpr bool partyListShown(int overlayMode, bool builderPanelShown) {
    return overlayMode != PANEL_OVERLAY_PARTY && !builderPanelShown;
}

// The card stays readable over the skill tree; the chat lies under the run's other boxes.
inline constexpr std::array<HudPanel, 3> MISSION_PANELS{{HudPanel::RunCard, HudPanel::FullPanel, HudPanel::Chat}};

}  // namespace vn
