/*
 * Paints the chat panel for one frame from the frame's control list and the layout, keeping
 * nothing between frames. The list first goes through shownLooks; then either the folded bar is
 * painted alone, or the backdrop and after it the controls in list order. The draft is cut to the
 * entry field by a measure that walks the text with the same tokenizer hudChatText draws with, so
 * icons and "?" count at the width they are drawn.
 */
#include "render/chat_panel.h"

#include <algorithm>

#include "render/chat_text.h"
#include "render/control_looks.h"
#include "render/hud_canvas.h"
#include "render/hud_paint.h"

namespace vn {

namespace {

using paint::Rgba;

// The texts sit this far inside the boxes they belong to.
constexpr float TEXT_INSET = 4, TITLE_TEXT_DOWN = 5, FOLD_MARK_INSET = 6;
// From the panel's top: line i sits at 29 + 10 x i, so the eighth and last starts 99 down.
constexpr float LINES_DOWN = 29, LINE_STEP = 10;
constexpr float BAR_TEXT_RIGHT = 8, BAR_TEXT_DOWN = 7;
constexpr std::size_t SHOWN_LINES = 8;
constexpr const char* EMPTY_DRAFT_HINT = "TYPE MESSAGE...";

void drawFoldedBar(const Renderer3DGL& r, const UiControl& c) {
    const CanvasRect& bar = c.box;
    bool pressed = false;
    // The hover test uses the resting box, not the shifted one, so the area that answers the
    // pointer stays put while the bar is drawn pressed.
    const bool hovered = r.uiHovered(bar.x0, bar.y0, rectWidth(bar), rectHeight(bar), &pressed);
    const CanvasRect shown = pressed ? rectMoved(bar, 0, 1) : bar;
    if (hovered) {
        paint::box(r, shown, {0.008f, 0.045f, 0.04f, 0.9f}, {0.42f, 0.67f, 0.55f, 0.96f});
    } else {
        paint::box(r, shown, {0.008f, 0.024f, 0.024f, 0.9f}, {0.20f, 0.43f, 0.36f, 0.96f});
    }
    paint::text(r, c.label, shown.x0 + BAR_TEXT_RIGHT, shown.y0 + BAR_TEXT_DOWN, 0.6f, {0.70f, 0.86f, 0.77f, 1});
}

void drawEntryField(const Renderer3DGL& r, const Scene3DGLFrame& f, const CanvasRect& entry) {
    const float w = rectWidth(entry), h = rectHeight(entry);
    const bool hovered = r.uiHovered(entry.x0, entry.y0, w, h, nullptr);
    paint::fill(r, entry, {0.01f, 0.05f, 0.044f, 0.99f});
    // Typing decides the edge before hovering does, so the field keeps its brightest edge wherever
    // the pointer is.
    const Rgba edge = f.chatTyping ? Rgba{0.70f, 0.90f, 0.74f, 1.0f}
                                   : (hovered ? Rgba{0.40f, 0.66f, 0.54f, 0.98f} : Rgba{0.26f, 0.50f, 0.42f, 0.98f});
    paint::frameRect(r, entry.x0, entry.y0, w, h, edge);
    // The inset is taken off both sides: a field 200 wide leaves 190 for the draft and its caret.
    const std::string shown =
        chatDraftShown(r, f.chatInput, f.chatTyping, f.sceneTime, w - 2.0f * CHAT_DRAFT_INSET);
    const Rgba ink = f.chatTyping ? Rgba{0.89f, 0.95f, 0.86f, 1} : Rgba{0.54f, 0.7f, 0.64f, 1};
    r.hudChatText(shown, entry.x0 + CHAT_DRAFT_INSET, entry.y0 + CHAT_DRAFT_INSET, CHAT_DRAFT_SCALE, ink.r, ink.g,
                  ink.b, ink.a);
}

}  // namespace

float chatTextWidth(const Renderer3DGL& r, std::string_view text, float scale) {
    float width = 0.0f;
    std::string run;
    for (std::size_t i = 0; i < text.size();) {
        const ChatToken t = nextChatToken(text, i);
        if (t.kind == ChatToken::Kind::Emoji) {
            // At the draft's scale of 0.58 an icon is about 10.29 wide, so each adds about 12.29.
            width += chatEmojiSize(scale) + 2.0f;  // as hudChatText moves its pen past an icon
        } else {
            run += chatTokenRunText(text, i, t);
        }
        i += t.length;
    }
    // The characters between icons were gathered into one run, so the font measures them once
    // here.
    return width + r.hudTextWidth(run, scale);
}

std::string chatDraftShown(const Renderer3DGL& r, const std::string& draft, bool typing, float sceneTime,
                           float width) {
    // Measured at the same scale drawEntryField draws with; if the two differed, the cut would no
    // longer match the field.
    const std::string shown = fittingTail(draft, width, typing, sceneTime, [&r](std::string_view s) {
        return chatTextWidth(r, s, CHAT_DRAFT_SCALE);
    });
    return shown.empty() ? std::string(EMPTY_DRAFT_HINT) : shown;
}

// The panel's controls come from the game's list for the frame: the folded bar, or the scope
// label, the X, the entry field and the quick emoji.
void drawChatPanel(const Renderer3DGL& r, const Scene3DGLFrame& f, const ChatPanelLayout& l) {
    const ControlList controls = shownLooks(f.chatControls, f.sceneTime);
    if (f.shown.chatFolded) {
        for (const UiControl& c : controls) {
            if (c.action == ControlAction::unfoldChat) drawFoldedBar(r, c);
        }
        // Folded, nothing below is painted and the layout is not read.
        return;
    }
    paint::box(r, l.panel, {0.004f, 0.015f, 0.017f, 0.96f}, {0.24f, 0.48f, 0.40f, 0.98f});
    paint::fill(r, l.titleStrip, {0.014f, 0.05f, 0.044f, 0.98f});
    const float titleY = l.titleStrip.y0 + TITLE_TEXT_DOWN;
    const std::size_t shown = std::min(f.chatLines.size(), SHOWN_LINES);
    // With 20 lines this is 12, so 12 to 19 show; with 3 it is 0. The min above keeps the unsigned
    // subtraction from wrapping.
    const std::size_t first = f.chatLines.size() - shown;
    const float linesX = l.titleStrip.x0 + TEXT_INSET;
    for (const UiControl& c : controls) {
        switch (c.action) {
            case ControlAction::cycleChatScope:
                paint::text(r, c.label, l.titleStrip.x0 + TEXT_INSET, titleY, 0.68f, {0.58f, 0.91f, 0.79f, 1});
                break;
            case ControlAction::foldChat:
                paint::text(r, c.label, c.box.x0 + FOLD_MARK_INSET, titleY, 0.66f, {0.86f, 0.55f, 0.45f, 1});
                // The lines are painted at the X's turn in the list, oldest of the shown ones on
                // top. They therefore depend on a foldChat control being declared.
                for (std::size_t i = 0; i < shown; ++i) {
                    const float y = l.panel.y0 + LINES_DOWN + LINE_STEP * static_cast<float>(i);
                    r.hudChatText(f.chatLines[first + i], linesX, y, 0.54f, 0.68f, 0.79f, 0.72f, 1.0f);
                }
                break;
            case ControlAction::openChatEntry: drawEntryField(r, f, c.box); break;
            case ControlAction::addChatEmoji:
                paint::fill(r, c.box, {0.025f, 0.07f, 0.06f, 0.98f});
                r.hudChatText(c.label, c.box.x0 + 1, c.box.y0 + TEXT_INSET, 0.52f, 1, 1, 1, 1);
                break;
            default: break;
        }
    }
}

}  // namespace vn
