// The layout rules of the safe-room HUD that the game's click handling shares with the drawing:
// the ten top buttons, when a button shows as active, the prompt box, the chat input text and
// which 3D preview (if any) goes where. Pure and total: any frame value gives a defined answer.
#pragma once

#include <array>
#include <string>

#include "render/scene_frame.h"

namespace vn {

// One top button of the safe-room HUD; every button is 66 x 20 canvas units.
struct SafeRoomHudButton {
    const char* label;
    float x, y, w, h;
    std::int32_t panelId;  // compared with the open top panel; 0, 4, 8, 9 open no panel here
    bool accent;           // always striped red
};

inline constexpr std::array<SafeRoomHudButton, 10> SAFE_ROOM_HUD_BUTTONS{{
    {"GEAR", 282, 8, 66, 20, 4, false},
    {"BASE", 352, 8, 66, 20, 8, false},
    {"MARKET", 422, 8, 66, 20, 0, false},
    {"RECORDS", 492, 8, 66, 20, 5, false},
    {"SHOP", 562, 8, 66, 20, 6, false},
    {"SOCIAL", 282, 32, 66, 20, 1, false},
    {"PARTY", 352, 32, 66, 20, 2, false},
    {"CHANNEL", 422, 32, 66, 20, 3, false},
    {"PVP", 492, 32, 66, 20, 7, true},
    {"SETTINGS", 562, 32, 66, 20, 9, false},
}};

// The five emoji of the chat box's quick buttons, as the UTF-8 the chat line carries.
inline constexpr std::array<const char*, 5> SAFE_ROOM_CHAT_EMOJI{
    "\xF0\x9F\x98\x80",  // grinning face
    "\xF0\x9F\x91\x8D",  // thumbs up
    "\xE2\x9D\xA4",      // heavy black heart
    "\xF0\x9F\x94\xA5",  // fire
    "\xF0\x9F\x8E\x89",  // party popper
};

// Whether the top button with this panel id shows as active for the frame.
bool safeRoomButtonActive(const Scene3DGLFrame& frame, std::int32_t panelId);

// Left edge and width of the interaction prompt's box for a measured prompt width.
struct SafeRoomPromptBox {
    float x = 0.0f;
    float w = 0.0f;
};
SafeRoomPromptBox safeRoomPromptBox(float promptTextWidth, bool chatExpanded);

// The chat input as shown: the last 80 bytes, the 1 Hz "_" cursor while typing, or the
// "TYPE MESSAGE..." hint when that leaves nothing.
std::string safeRoomChatInputShown(const std::string& input, bool typing, float sceneTime);

// The 3D preview the frame asks for, and its canvas rectangle.
enum class SafeRoomPreviewKind : std::uint8_t { None, Operative, WeaponSkin };
struct SafeRoomPreview {
    SafeRoomPreviewKind kind = SafeRoomPreviewKind::None;
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
};
SafeRoomPreview safeRoomPreviewFor(const Scene3DGLFrame& frame);

}  // namespace vn
