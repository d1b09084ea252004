// The base builder on the safe-room HUD: the placement banner while an object is being
// placed, otherwise the tool panel with its four pages and the preview box. Its controls are
// drawn as the game declared them, in the builder's own look.
#include "render/safe_room_builder_panel.h"

#include <algorithm>
#include <string>

#include "core/builder_codes.h"
#include "core/builder_panel_layout.h"
#include "core/panel_order.h"
#include "render/control_looks.h"
#include "render/hud_canvas.h"
#include "render/hud_paint.h"

namespace vn {

const char* builderSnapText(int snapCode) {
    if (snapCode == 0) return "1.00";
    if (snapCode == 1) return "0.50";
    return "0.25";
}

namespace {

using paint::Rgba;
using paint::fill;
using paint::box;
using paint::text;

constexpr Rgba HEADING{0.55f, 0.72f, 0.65f, 1};
constexpr Rgba ROW_FILL{0.012f, 0.032f, 0.03f, 0.97f};
constexpr Rgba ROW_EDGE{0.25f, 0.42f, 0.36f, 0.98f};

// Every tool page's heading and lines start at the left edge of its boxes.
constexpr float PAGE_X = 28.0f;
constexpr float PAGE_HEADING_Y = 116.0f;

// A face dimmed for a control that takes no press.
constexpr Rgba DIM_FILL{0.025f, 0.03f, 0.03f, 0.98f};
constexpr Rgba DIM_EDGE{0.28f, 0.32f, 0.30f, 1.0f};
constexpr Rgba DIM_TEXT{0.46f, 0.50f, 0.48f, 1};

// The control the game declared with this action; none when it declared none.
const UiControl* declared(const ControlList& controls, ControlAction action) {
    for (const UiControl& c : controls) {
        if (c.action == action) return &c;
    }
    return nullptr;
}

// A bottom button: its face and label in its own colours while it takes a press, dim when not.
void bottomButton(const Renderer3DGL& r, const UiControl* c, float labelDx, Rgba face, Rgba edge, Rgba label) {
    if (c == nullptr) return;
    box(r, c->box, c->enabled ? face : DIM_FILL, c->enabled ? edge : DIM_EDGE);
    text(r, c->label, c->box.x0 + labelDx, c->box.y0 + 7, 0.42f, c->enabled ? label : DIM_TEXT);
}

// The outline of a box of the layout, over what is drawn in it.
void outline(const Renderer3DGL& r, const CanvasRect& at, Rgba c) {
    r.hudRect(at.x0, at.y0, rectWidth(at), rectHeight(at), c.r, c.g, c.b, c.a, true);
}

void placementBanner(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    const CanvasRect& at = BUILDER_PLACEMENT_BANNER;
    box(r, at, {0.004f, 0.015f, 0.017f, 0.94f},
        f.builderTargetValid ? Rgba{0.28f, 0.62f, 0.48f, 0.98f} : Rgba{0.58f, 0.22f, 0.18f, 0.98f});
    text(r, "PLACEMENT MODE", at.x0 + 14, at.y0 + 8, 0.62f, {0.88f, 0.95f, 0.88f, 1});
    text(r, f.builderTargetValid ? "LMB CONFIRM   RMB CANCEL   WHEEL ROTATE" : "INVALID POSITION   MOVE CURSOR",
         at.x0 + 14, at.y0 + 22, 0.45f, {0.72f, 0.84f, 0.74f, 1});
}

void paintPage(const Renderer3DGL& r, const ControlList& controls) {
    text(r, "FLOOR COLOR", PAGE_X, PAGE_HEADING_Y, 0.5f, HEADING);
    for (const UiControl& swatch : controls) {
        if (swatch.action != ControlAction::chooseFloorColor) continue;
        const CanvasRect& at = swatch.box;
        const std::int64_t colour = std::clamp<std::int64_t>(swatch.argument, 0, std::ssize(BUILDER_FLOOR_PALETTE) - 1);
        const auto& c = BUILDER_FLOOR_PALETTE[static_cast<std::size_t>(colour)];
        fill(r, at, {c[0], c[1], c[2], 0.98f});
        outline(r, at, {0.32f, 0.42f, 0.36f, 1.0f});
        if (swatch.chosen) outline(r, at, {0.98f, 0.82f, 0.54f, 1.0f});
    }
    text(r, "LMB PAINT FLOOR", PAGE_X, 230, 0.47f, {0.72f, 0.86f, 0.72f, 1});
}

void decorPage(const Renderer3DGL& r, const ControlList& controls) {
    text(r, "DECOR INVENTORY", PAGE_X, PAGE_HEADING_Y, 0.5f, HEADING);
    for (const UiControl& row : controls) {
        if (row.action != ControlAction::chooseDecorRow) continue;
        const CanvasRect& at = row.box;
        if (row.chosen) {
            box(r, at, {0.05f, 0.13f, 0.10f, 0.97f}, {0.62f, 0.86f, 0.68f, 0.98f});
        } else {
            box(r, at, ROW_FILL, ROW_EDGE);
        }
        const std::string name = (row.chosen ? "> " : "  ") + row.label.substr(0, 18);
        text(r, name, at.x0 + 6, at.y0 + 7, 0.42f,
             row.chosen ? Rgba{0.95f, 0.98f, 0.90f, 1} : Rgba{0.80f, 0.89f, 0.80f, 1});
        text(r, row.value, at.x0 + 138, at.y0 + 7, 0.39f, {0.64f, 0.76f, 0.67f, 1});
    }
}

void modulePage(const Renderer3DGL& r, const ControlList& controls) {
    text(r, "FUNCTIONAL MODULES", PAGE_X, PAGE_HEADING_Y, 0.5f, HEADING);
    for (const UiControl& tile : controls) {
        if (tile.action != ControlAction::chooseBuilderModule) continue;
        const CanvasRect& at = tile.box;
        box(r, at, tile.chosen ? Rgba{0.055f, 0.15f, 0.12f, 0.97f} : ROW_FILL, ROW_EDGE);
        text(r, tile.label, at.x0 + 6, at.y0 + 10, 0.34f, {0.80f, 0.89f, 0.80f, 1});
    }
    text(r, "LMB WORLD = MOVE MODULE", PAGE_X, 262, 0.42f, {0.74f, 0.85f, 0.70f, 1});
}

// The name of the decor the page has selected: the stock row on the DECOR page, the placed decor
// picked in the room on the SELECT page; empty when none is.
std::string selectedDecorName(const Scene3DGLFrame& f, int tool) {
    if (tool != BUILDER_TOOL_DECOR && tool != BUILDER_TOOL_SELECT) return {};
    return f.builderPickName;
}

void selectPage(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    text(r, "SELECT / MOVE DECOR", PAGE_X, PAGE_HEADING_Y, 0.5f, HEADING);
    text(r, "CLICK DECOR IN WORLD", PAGE_X, 136, 0.43f, {0.72f, 0.86f, 0.72f, 1});
    text(r, "CLICK NEW POSITION TO MOVE", PAGE_X, 153, 0.40f, {0.63f, 0.77f, 0.67f, 1});
    text(r, "RIGHT CLICK = REMOVE", PAGE_X, 170, 0.40f, {0.82f, 0.55f, 0.48f, 1});
    if (f.builderItem != 0) {
        // The pick by the name the room shows it under, never by its placement number.
        const std::string name = selectedDecorName(f, BUILDER_TOOL_SELECT);
        text(r, name.empty() ? std::string("SELECTED") : "SELECTED // " + name.substr(0, 18), PAGE_X, 196, 0.48f,
             {0.95f, 0.82f, 0.42f, 1});
    }
}

// The preview's object name: the module on the module page, else the selected object's text,
// else the selected decor, else the prompt to pick something.
std::string previewName(const Scene3DGLFrame& f, int tool) {
    if (tool == BUILDER_TOOL_MODULES) {
        return BUILDER_MODULE_NAMES[static_cast<std::size_t>(std::clamp(f.builderSelection[4], 0, 7))];
    }
    if (!f.entryText.empty()) return f.entryText;
    if (std::string name = selectedDecorName(f, tool); !name.empty()) return name;
    return "SELECT OBJECT";
}

// B's question in the preview box's place: what it costs, and YES and NO with NO chosen first.
void expansionQuestionBox(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls) {
    const CanvasRect& panel = BUILDER_PREVIEW_PANEL;
    box(r, panel, {0.02f, 0.012f, 0.008f, 0.97f}, {0.86f, 0.62f, 0.30f, 1.0f});
    text(r, "NEW ROOM", panel.x0 + 12, panel.y0 + 10, 0.6f, {0.95f, 0.86f, 0.66f, 1});
    text(r, f.builderQuestion, panel.x0 + 12, panel.y0 + 34, 0.46f, {0.98f, 0.92f, 0.78f, 1});
    text(r, "THE SCRAP IS SPENT AT ONCE", panel.x0 + 12, panel.y0 + 52, 0.40f, {0.74f, 0.66f, 0.56f, 1});
    text(r, "LEFT / RIGHT CHOOSE // ENTER ANSWERS", panel.x0 + 12, panel.y0 + 128, 0.36f, {0.66f, 0.70f, 0.64f, 1});
    for (const UiControl& answer : controls) {
        if (answer.action != ControlAction::answerExpansion) continue;
        const CanvasRect& at = answer.box;
        const bool chosen = answer.chosen;
        if (!answer.enabled) {
            box(r, at, DIM_FILL, chosen ? Rgba{0.98f, 0.86f, 0.52f, 1.0f} : DIM_EDGE);
            text(r, answer.label, at.x0 + 20, at.y0 + 8, 0.46f, DIM_TEXT);
            continue;
        }
        box(r, at, chosen ? Rgba{0.10f, 0.16f, 0.10f, 0.98f} : Rgba{0.02f, 0.04f, 0.04f, 0.98f},
            chosen ? Rgba{0.98f, 0.86f, 0.52f, 1.0f} : Rgba{0.34f, 0.44f, 0.40f, 1.0f});
        text(r, answer.label, at.x0 + 20, at.y0 + 8, 0.46f,
             chosen ? Rgba{0.98f, 0.95f, 0.86f, 1} : Rgba{0.70f, 0.78f, 0.72f, 1});
    }
}

void previewBox(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls, int tool) {
    if (declared(controls, ControlAction::answerExpansion) != nullptr) {
        expansionQuestionBox(r, f, controls);
        return;
    }
    const CanvasRect& panel = BUILDER_PREVIEW_PANEL;
    box(r, panel, {0.006f, 0.017f, 0.019f, 0.96f}, {0.32f, 0.55f, 0.46f, 0.98f});
    text(r, "PREVIEW", panel.x0 + 12, panel.y0 + 10, 0.6f, {0.80f, 0.91f, 0.81f, 1});
    text(r, previewName(f, tool), panel.x0 + 12, panel.y0 + 29, 0.48f, {0.88f, 0.94f, 0.86f, 1});
    const char* detail = tool == BUILDER_TOOL_PAINT     ? "FLOOR TILE"
                         : tool == BUILDER_TOOL_MODULES ? "FUNCTIONAL MODULE"
                                                        : "DECOR OBJECT";
    text(r, detail, panel.x0 + 12, panel.y0 + 44, 0.40f, {0.60f, 0.74f, 0.66f, 1});
    const CanvasRect& thumb = BUILDER_PREVIEW_THUMBNAIL;
    box(r, thumb, {0.015f, 0.036f, 0.037f, 0.98f}, {0.28f, 0.46f, 0.40f, 0.98f});
    // A flat pictogram: a floor tile in the chosen colour, or a block with a lit strip.
    if (tool == BUILDER_TOOL_PAINT) {
        const auto& c = BUILDER_FLOOR_PALETTE[static_cast<std::size_t>(std::clamp(f.builderSelection[0], 0, 11))];
        fill(r, thumb.x0 + 22, thumb.y0 + 26, 72, 40, {c[0], c[1], c[2], 0.98f});
    } else {
        fill(r, thumb.x0 + 32, thumb.y0 + 22, 52, 40, {0.18f, 0.26f, 0.25f, 0.98f});
        const bool module = tool == BUILDER_TOOL_MODULES;
        fill(r, thumb.x0 + 40, thumb.y0 + 32, 36, 8,
             module ? Rgba{0.30f, 0.86f, 0.78f, 0.98f} : Rgba{0.92f, 0.62f, 0.26f, 0.98f});
    }
    // The paint page declares none: the floor is painted in the room itself.
    const UiControl* action = declared(controls, ControlAction::startBuilderPlacement);
    if (action == nullptr) return;
    const CanvasRect& at = action->box;
    box(r, at, action->enabled ? Rgba{0.02f, 0.07f, 0.05f, 0.98f} : DIM_FILL,
        action->enabled ? Rgba{0.44f, 0.74f, 0.58f, 1.0f} : DIM_EDGE);
    text(r, action->label, at.x0 + 22, at.y0 + 8, 0.46f, action->enabled ? Rgba{0.88f, 0.96f, 0.86f, 1} : DIM_TEXT);
}

void builderPanel(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls) {
    const int tool = f.builderSelection[5];
    const CanvasRect& panel = BUILDER_PANEL;
    box(r, panel, {0.004f, 0.014f, 0.016f, 0.985f}, {0.34f, 0.57f, 0.47f, 0.98f});
    text(r, "SAFE ROOM BUILDER", panel.x0 + 12, panel.y0 + 10, 0.76f, {0.88f, 0.95f, 0.88f, 1});
    text(r, f.builderKeyLine, BUILDER_KEY_LINE_X, panel.y0 + 12, 0.40f, {0.92f, 0.78f, 0.52f, 1});
    for (const UiControl& tab : controls) {
        if (tab.action != ControlAction::chooseBuilderTool) continue;
        const CanvasRect& at = tab.box;
        box(r, at, tab.chosen ? Rgba{0.06f, 0.17f, 0.13f, 0.98f} : Rgba{0.015f, 0.04f, 0.035f, 0.98f},
            {0.30f, 0.45f, 0.38f, 1.0f});
        text(r, tab.label, at.x0 + 6, at.y0 + 7, 0.42f, {0.84f, 0.92f, 0.84f, 1});
    }
    switch (tool) {
        case BUILDER_TOOL_PAINT: paintPage(r, controls); break;
        case BUILDER_TOOL_DECOR: decorPage(r, controls); break;
        case BUILDER_TOOL_MODULES: modulePage(r, controls); break;
        case BUILDER_TOOL_SELECT: selectPage(r, f); break;
        default: break;
    }
    const Rgba buttonFill{0.02f, 0.06f, 0.05f, 0.98f};
    const Rgba buttonEdge{0.38f, 0.66f, 0.54f, 1.0f};
    const Rgba buttonText{0.84f, 0.93f, 0.85f, 1};
    bottomButton(r, declared(controls, ControlAction::rotateBuilderPiece), 8, buttonFill, buttonEdge, buttonText);
    bottomButton(r, declared(controls, ControlAction::stepBuilderSnap), 14, buttonFill, buttonEdge, buttonText);
    bottomButton(r, declared(controls, ControlAction::removePickedDecor), 14, {0.08f, 0.03f, 0.03f, 0.98f},
                 {0.70f, 0.34f, 0.28f, 1.0f}, {0.92f, 0.72f, 0.68f, 1});
    text(r, "ROT " + std::to_string(f.builderSelection[2]) + " // SNAP " + builderSnapText(f.builderSelection[3]),
         BUILDER_STATUS_LINE.x0, BUILDER_STATUS_LINE.y0 + 2, 0.39f, {0.70f, 0.80f, 0.72f, 1});
    if (const UiControl* close = declared(controls, ControlAction::close)) {
        const bool lit = close->enabled;
        box(r, close->box, lit ? Rgba{0.02f, 0.05f, 0.05f, 0.98f} : DIM_FILL, lit ? Rgba{0.30f, 0.45f, 0.38f, 1.0f} : DIM_EDGE);
        text(r, close->label, close->box.x0 + 16, close->box.y0 + 5, 0.39f, lit ? Rgba{0.76f, 0.84f, 0.77f, 1} : DIM_TEXT);
    }
    previewBox(r, f, controls, tool);
    // The walking keys' focus, over whichever look its control has.
    for (const UiControl& c : controls) {
        if (c.selected) r.uiFocusMark(c.box);
    }
}

}  // namespace

void Renderer3DGL::drawSafeRoomBuilderPanel(const Scene3DGLFrame& frame) const {
    if (panelShown(frame.shown, HudPanel::PlacementBanner)) {
        placementBanner(*this, frame);
    } else {
        // A control whose save is out is drawn working.
        builderPanel(*this, frame, shownLooks(frame.builderControls, frame.sceneTime));
    }
}

}  // namespace vn
