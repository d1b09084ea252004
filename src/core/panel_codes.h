// The panel codes of the safe room shared by the game's rules and the renderer: which station
// panel is open and which online overlay covers the room.
#pragma once

namespace vn {

// Station panels (SafeRoomUiState::stationPanel). With no station open the operative's own gear
// panel shows, so that code has two names.
inline constexpr int PANEL_NONE = 0;
inline constexpr int PANEL_CHARACTER = PANEL_NONE;
inline constexpr int PANEL_LOCKER = 1;
inline constexpr int PANEL_WORKBENCH = 2;
inline constexpr int PANEL_FABRICATOR = 3;
inline constexpr int PANEL_RESEARCH = 4;
inline constexpr int PANEL_UPGRADE = 5;
inline constexpr int PANEL_DEPLOYMENT = 6;

// Online overlays (OnlineRuntimeState::openOverlay, Scene3DGLFrame::overlayMode); 4 is unused.
inline constexpr int PANEL_OVERLAY_NONE = 0;
inline constexpr int PANEL_OVERLAY_SOCIAL = 1;
inline constexpr int PANEL_OVERLAY_PARTY = 2;
inline constexpr int PANEL_OVERLAY_CHANNELS = 3;
inline constexpr int PANEL_OVERLAY_RECORDS = 5;
inline constexpr int PANEL_OVERLAY_SHOP = 6;
inline constexpr int PANEL_OVERLAY_PVP = 7;

// Tabs of the social overlay (OnlineRuntimeState::overlayTab).
inline constexpr int SOCIAL_TAB_FRIENDS = 0;
inline constexpr int SOCIAL_TAB_PLAYERS = 1;

}  // namespace vn
