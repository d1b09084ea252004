// The base builder's codes, shared by the game's rules and the renderer: the tool whose page is
// shown (SafeRoomUiState::builderMode, Scene3DGLFrame::builderSelection[5]; tool i is tab i of
// BUILDER_TOOL_TABS) and what is being placed (builderPlaceKind; 0 while nothing is).
#pragma once

namespace vn {

inline constexpr int BUILDER_TOOL_PAINT = 0;
inline constexpr int BUILDER_TOOL_DECOR = 1;
inline constexpr int BUILDER_TOOL_MODULES = 2;
inline constexpr int BUILDER_TOOL_SELECT = 3;

inline constexpr int PLACE_DECOR = 1;
inline constexpr int PLACE_MOVE_MODULE = 2;
inline constexpr int PLACE_MOVE_DECOR = 3;

}  // namespace vn
