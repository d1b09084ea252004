// The in-world chat panel on the 640 x 360 interface canvas, in its two places: the safe room's at
// the bottom left, and a mission's lifted clear of the run's info bar. Unfolded it is a box with a
// title strip (the scope label, which cycles the scope, and the "X" that folds it), the chat lines,
// and an entry row of the input field and five quick emoji buttons; folded it is a one-line bar.
// The drawing and the click handling both read these, so the two agree on where every box lies.
// Bounds are inclusive, as in canvas_rect.h.
#pragma once

#include "core/canvas_rect.h"
#include "core/chat_quick_emoji.h"

namespace vn {

// One button per quick emoji.
inline constexpr int QUICK_EMOJI_BUTTONS = static_cast<int>(CHAT_QUICK_EMOJI.size());

struct ChatPanelLayout {
    CanvasRect panel;        // the unfolded box; every press inside it belongs to the chat
    CanvasRect titleStrip;   // the band the scope label and the "X" are drawn on
    CanvasRect scopeButton;  // over the scope label
    CanvasRect foldButton;   // over the "X"
    CanvasRect entryField;   // the input field: opens the entry line
    CanvasRow emojiButtons;  // the quick emoji, left to right
    CanvasRect foldedBar;    // all that shows of a folded panel; lit and pressed as one box
};

inline constexpr ChatPanelLayout SAFE_ROOM_CHAT_PANEL{
    .panel = {10, 216, 286, 348},
    .titleStrip = {12, 218, 284, 238},
    .scopeButton = {16, 220, 94, 236},
    .foldButton = {258, 220, 278, 236},
    .entryField = {16, 322, 218, 340},
    .emojiButtons = {.first = {224, 322, 234, 340}, .stepX = 11, .count = QUICK_EMOJI_BUTTONS},
    .foldedBar = {10, 326, 286, 348},
};

// The same panel drawn dy higher, with a folded bar of its own.
constexpr ChatPanelLayout chatPanelRaised(ChatPanelLayout l, float dy, CanvasRect foldedBar) {
    for (CanvasRect* r : {&l.panel, &l.titleStrip, &l.scopeButton, &l.foldButton, &l.entryField,
                          &l.emojiButtons.first}) {
        *r = rectMoved(*r, 0, -dy);
    }
    l.foldedBar = foldedBar;
    return l;
}

// A mission lifts the panel clear of the run's info bar; its folded bar sits above the status
// strip rather than at the panel's foot.
inline constexpr float MISSION_CHAT_RAISE = 66;
inline constexpr ChatPanelLayout MISSION_CHAT_PANEL =
    chatPanelRaised(SAFE_ROOM_CHAT_PANEL, MISSION_CHAT_RAISE, {10, 240, 286, 262});

// The panel's place on the screen that shows it: a mission's interface or the safe room's. The
// frame's record of what shows says which, for the drawing and the presses alike.
constexpr const ChatPanelLayout& chatPanelLayout(bool inMission) {
    return inMission ? MISSION_CHAT_PANEL : SAFE_ROOM_CHAT_PANEL;
}

}  // namespace vn
