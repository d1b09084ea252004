// The layout rules of the safe-room HUD that the game's click handling shares with the drawing:
// the prompt box and which 3D preview (if any) goes where. Pure and total: any frame value gives a defined answer.
#pragma once

#include <string>

#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "render/scene_frame.h"

namespace vn {

// Left edge and width of the interaction prompt's box for a measured prompt width. Centred on
// the canvas, except where the chat would cover its start: beside the open chat box, and never
// left of that same place while the closed chat button (10..286 wide, along the bottom) shows.
inline constexpr float SAFE_ROOM_PROMPT_BESIDE_CHAT_X = 298.0f;
struct SafeRoomPromptBox {
    float x = 0.0f;
    float w = 0.0f;
};
SafeRoomPromptBox safeRoomPromptBox(float promptTextWidth, bool chatExpanded, bool chatShown);

// The banner's line: from x 200, or beside the open chat box or the builder panel, which are
// drawn after it and would cover its start.
inline constexpr float SAFE_ROOM_BANNER_X = 200.0f;
inline constexpr float SAFE_ROOM_BANNER_Y = 288.0f;
float safeRoomBannerX(const Scene3DGLFrame& frame);

// The 3D preview the frame asks for, and its canvas rectangle.
enum class SafeRoomPreviewKind : std::uint8_t { None, Operative, WeaponSkin };
struct SafeRoomPreview {
    SafeRoomPreviewKind kind = SafeRoomPreviewKind::None;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};
SafeRoomPreview safeRoomPreviewFor(const Scene3DGLFrame& frame);

}  // namespace vn
