// The base builder's codes, shared by the game's rules and the renderer: the tool whose page is
// shown (SafeRoomUiState::builderMode, Scene3DGLFrame::builderSelection[5]; tool i is tab i of
// BUILDER_TOOL_TABS) and what is being placed (builderPlaceKind; 0 while nothing is), with the
// names the panel gives its tools, modules and tool pages' action buttons.
#pragma once

#include <array>

namespace vn {

inline constexpr int BUILDER_TOOL_PAINT = 0;
inline constexpr int BUILDER_TOOL_DECOR = 1;
inline constexpr int BUILDER_TOOL_MODULES = 2;
inline constexpr int BUILDER_TOOL_SELECT = 3;

inline constexpr int PLACE_DECOR = 1;
inline constexpr int PLACE_MOVE_MODULE = 2;
inline constexpr int PLACE_MOVE_DECOR = 3;

inline constexpr std::array<const char*, 4> BUILDER_TOOLS{"PAINT", "DECOR", "MODULE", "SELECT"};

inline constexpr std::array<const char*, 8> BUILDER_MODULE_NAMES{
    "LOCKER", "WORKBENCH", "DEPLOYMENT", "UPGRADE", "FABRICATOR", "RESEARCH", "MED BAY", "POWER CORE"};

// The preview's action button label for a tool page; none on the paint page, which has no button.
constexpr const char* builderActionLabel(int tool) {
    switch (tool) {
        case BUILDER_TOOL_DECOR: return "PLACE DECOR";
        case BUILDER_TOOL_MODULES: return "MOVE MODULE";
        case BUILDER_TOOL_SELECT: return "MOVE SELECTED";
        default: return nullptr;
    }
}

}  // namespace vn
