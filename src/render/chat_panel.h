// The in-world chat panel, drawn alike in the safe room and in a mission: folded to its bar, or
// unfolded with its title strip, the newest lines, the entry field holding the draft and the quick
// emoji. The layout says where; the frame's record of what shows says whether and which.
#pragma once

#include <string>
#include <string_view>

#include "core/chat_panel_layout.h"
#include "render/renderer3d_gl.h"
#include "render/scene_frame.h"

namespace vn {

// The scale the draft is drawn at, and how far inside the entry field it sits on every side.
inline constexpr float CHAT_DRAFT_SCALE = 0.58f;
inline constexpr float CHAT_DRAFT_INSET = 5.0f;

// The width a chat text takes when drawn by hudChatText: its ASCII runs as the font measures
// them, each recognised emoji as its icon and the gap after it.
float chatTextWidth(const Renderer3DGL& r, std::string_view text, float scale);

// What the entry field shows of the draft: the longest tail that fits `width` at the draft's
// scale, cut between UTF-8 characters, with room for the caret kept while typing so the text does
// not move as it blinks; the 1 Hz "_" caret while typing; "TYPE MESSAGE..." when that leaves
// nothing.
std::string chatDraftShown(const Renderer3DGL& r, const std::string& draft, bool typing, float sceneTime,
                           float width);

// The panel in the given layout, folded or not as `frame.shown` says.
void drawChatPanel(const Renderer3DGL& r, const Scene3DGLFrame& frame, const ChatPanelLayout& layout);

}  // namespace vn
