// The base builder on the safe-room HUD: the placement banner while an object is being
// placed, otherwise the tool panel with its four pages and the preview box. Drawn from the
// frame alone; the game hit-tests the same rectangles.
#include "render/safe_room_builder_panel.h"

#include <algorithm>
#include <string>

#include "render/hud_canvas.h"
#include "render/hud_paint.h"

namespace vn {

const char* builderSnapText(int snapCode) {
    if (snapCode == 0) return "1.00";
    if (snapCode == 1) return "0.50";
    return "0.25";
}

const char* builderActionLabel(int tool) {
    switch (tool) {
        case 1: return "PLACE DECOR";
        case 2: return "MOVE MODULE";
        case 3: return "MOVE SELECTED";
        default: return "PREVIEW";
    }
}

namespace {

using paint::Rgba;
using paint::fill;
using paint::box;
using paint::text;

constexpr Rgba HEADING{0.55f, 0.72f, 0.65f, 1};
constexpr Rgba ROW_FILL{0.012f, 0.032f, 0.03f, 0.97f};
constexpr Rgba ROW_EDGE{0.25f, 0.42f, 0.36f, 0.98f};

// Under the header and the top buttons, and left of the party list, so that none of their
// labels is covered while an object is placed.
constexpr float PLACEMENT_X = 100.0f;
constexpr float PLACEMENT_Y = 58.0f;

void placementBanner(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    box(r, PLACEMENT_X, PLACEMENT_Y, 350, 34, {0.004f, 0.015f, 0.017f, 0.94f},
        f.builderTargetValid ? Rgba{0.28f, 0.62f, 0.48f, 0.98f} : Rgba{0.58f, 0.22f, 0.18f, 0.98f});
    text(r, "PLACEMENT MODE", PLACEMENT_X + 14, PLACEMENT_Y + 8, 0.62f, {0.88f, 0.95f, 0.88f, 1});
    text(r, f.builderTargetValid ? "LMB CONFIRM   RMB CANCEL   WHEEL ROTATE" : "INVALID POSITION   MOVE CURSOR",
         PLACEMENT_X + 14, PLACEMENT_Y + 22, 0.45f, {0.72f, 0.84f, 0.74f, 1});
}

void paintPage(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    text(r, "FLOOR COLOR", 28, 116, 0.5f, HEADING);
    for (int i = 0; i < 12; ++i) {
        const float x = 28.0f + 35.0f * static_cast<float>(i % 4);
        const float y = 126.0f + 31.0f * static_cast<float>(i / 4);
        const auto& c = BUILDER_FLOOR_PALETTE[static_cast<std::size_t>(i)];
        fill(r, x, y, 28, 24, {c[0], c[1], c[2], 0.98f});
        r.hudRect(x, y, 28, 24, 0.32f, 0.42f, 0.36f, 1.0f, true);
        if (i == f.builderSelection[0]) r.hudRect(x, y, 28, 24, 0.98f, 0.82f, 0.54f, 1.0f, true);
    }
    text(r, "LMB PAINT FLOOR", 28, 230, 0.47f, {0.72f, 0.86f, 0.72f, 1});
}

void decorPage(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    text(r, "DECOR INVENTORY", 28, 116, 0.5f, HEADING);
    for (std::size_t i = 0; i < f.overlayLines.size(); ++i) {
        const PanelLine3DGL& row = f.overlayLines[i];
        const float y = 126.0f + 23.0f * static_cast<float>(i);
        if (row.selected) {
            box(r, 28, y, 168, 20, {0.05f, 0.13f, 0.10f, 0.97f}, {0.62f, 0.86f, 0.68f, 0.98f});
        } else {
            box(r, 28, y, 168, 20, ROW_FILL, ROW_EDGE);
        }
        const std::string name = (row.selected ? "> " : "  ") + row.text.substr(0, 18);
        text(r, name, 34, y + 7, 0.42f, row.selected ? Rgba{0.95f, 0.98f, 0.90f, 1} : Rgba{0.80f, 0.89f, 0.80f, 1});
        text(r, row.value, 166, y + 7, 0.39f, {0.64f, 0.76f, 0.67f, 1});
    }
}

void modulePage(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    text(r, "FUNCTIONAL MODULES", 28, 116, 0.5f, HEADING);
    for (int i = 0; i < 8; ++i) {
        const float x = 28.0f + 91.0f * static_cast<float>(i % 2);
        const float y = 126.0f + 32.0f * static_cast<float>(i / 2);
        box(r, x, y, 84, 26, i == f.builderSelection[4] ? Rgba{0.055f, 0.15f, 0.12f, 0.97f} : ROW_FILL, ROW_EDGE);
        text(r, BUILDER_MODULE_NAMES[static_cast<std::size_t>(i)], x + 6, y + 10, 0.34f, {0.80f, 0.89f, 0.80f, 1});
    }
    text(r, "LMB WORLD = MOVE MODULE", 28, 262, 0.42f, {0.74f, 0.85f, 0.70f, 1});
}

void selectPage(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    text(r, "SELECT / MOVE DECOR", 28, 116, 0.5f, HEADING);
    text(r, "CLICK DECOR IN WORLD", 28, 136, 0.43f, {0.72f, 0.86f, 0.72f, 1});
    text(r, "CLICK NEW POSITION TO MOVE", 28, 153, 0.40f, {0.63f, 0.77f, 0.67f, 1});
    text(r, "RIGHT CLICK = REMOVE", 28, 170, 0.40f, {0.82f, 0.55f, 0.48f, 1});
    if (f.builderItem != 0) {
        text(r, "SELECTED #" + std::to_string(f.builderItem), 28, 196, 0.48f, {0.95f, 0.82f, 0.42f, 1});
    }
}

// The preview's object name: the module on the module page, else the selected object's text,
// else the selected decor row, else the prompt to pick something.
std::string previewName(const Scene3DGLFrame& f, int tool) {
    if (tool == 2) return BUILDER_MODULE_NAMES[static_cast<std::size_t>(std::clamp(f.builderSelection[4], 0, 7))];
    if (!f.entryText.empty()) return f.entryText;
    for (const PanelLine3DGL& row : f.overlayLines) {
        if (row.selected && tool == 1) return row.text;
    }
    return "SELECT OBJECT";
}

void previewBox(const Renderer3DGL& r, const Scene3DGLFrame& f, int tool) {
    box(r, 466, 62, 164, 178, {0.006f, 0.017f, 0.019f, 0.96f}, {0.32f, 0.55f, 0.46f, 0.98f});
    text(r, "PREVIEW", 478, 72, 0.6f, {0.80f, 0.91f, 0.81f, 1});
    text(r, previewName(f, tool), 478, 91, 0.48f, {0.88f, 0.94f, 0.86f, 1});
    const char* detail = tool == 0 ? "FLOOR TILE" : tool == 2 ? "FUNCTIONAL MODULE" : "DECOR OBJECT";
    text(r, detail, 478, 106, 0.40f, {0.60f, 0.74f, 0.66f, 1});
    box(r, 490, 124, 116, 84, {0.015f, 0.036f, 0.037f, 0.98f}, {0.28f, 0.46f, 0.40f, 0.98f});
    // A flat pictogram: a floor tile in the chosen colour, or a block with a lit strip.
    if (tool == 0) {
        const auto& c = BUILDER_FLOOR_PALETTE[static_cast<std::size_t>(std::clamp(f.builderSelection[0], 0, 11))];
        fill(r, 512, 150, 72, 40, {c[0], c[1], c[2], 0.98f});
    } else {
        fill(r, 522, 146, 52, 40, {0.18f, 0.26f, 0.25f, 0.98f});
        fill(r, 530, 156, 36, 8, tool == 2 ? Rgba{0.30f, 0.86f, 0.78f, 0.98f} : Rgba{0.92f, 0.62f, 0.26f, 0.98f});
    }
    box(r, 478, 212, 140, 24, {0.02f, 0.07f, 0.05f, 0.98f}, {0.44f, 0.74f, 0.58f, 1.0f});
    text(r, builderActionLabel(tool), 500, 220, 0.46f, {0.88f, 0.96f, 0.86f, 1});
}

void builderPanel(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    const int tool = f.builderSelection[5];
    box(r, 14, 56, 244, 300, {0.004f, 0.014f, 0.016f, 0.985f}, {0.34f, 0.57f, 0.47f, 0.98f});
    text(r, "SAFE BASE BUILDER", 26, 66, 0.76f, {0.88f, 0.95f, 0.88f, 1});
    for (int i = 0; i < 4; ++i) {
        const float x = 24.0f + 54.0f * static_cast<float>(i);
        const float w = i == 2 ? 58.0f : 50.0f;
        box(r, x, 88, w, 20, i == tool ? Rgba{0.06f, 0.17f, 0.13f, 0.98f} : Rgba{0.015f, 0.04f, 0.035f, 0.98f},
            {0.30f, 0.45f, 0.38f, 1.0f});
        text(r, BUILDER_TOOLS[static_cast<std::size_t>(i)], x + 6, 95, 0.42f, {0.84f, 0.92f, 0.84f, 1});
    }
    switch (tool) {
        case 0: paintPage(r, f); break;
        case 1: decorPage(r, f); break;
        case 2: modulePage(r, f); break;
        case 3: selectPage(r, f); break;
        default: break;
    }
    const Rgba buttonFill{0.02f, 0.06f, 0.05f, 0.98f};
    const Rgba buttonEdge{0.38f, 0.66f, 0.54f, 1.0f};
    const Rgba buttonText{0.84f, 0.93f, 0.85f, 1};
    box(r, 28, 314, 62, 22, buttonFill, buttonEdge);
    text(r, "ROTATE", 36, 321, 0.42f, buttonText);
    box(r, 94, 314, 62, 22, buttonFill, buttonEdge);
    text(r, "SNAP", 108, 321, 0.42f, buttonText);
    box(r, 160, 314, 78, 22, {0.08f, 0.03f, 0.03f, 0.98f}, {0.70f, 0.34f, 0.28f, 1.0f});
    text(r, "REMOVE", 174, 321, 0.42f, {0.92f, 0.72f, 0.68f, 1});
    text(r, "ROT " + std::to_string(f.builderSelection[2]) + " // SNAP " + builderSnapText(f.builderSelection[3]), 28,
         342, 0.39f, {0.70f, 0.80f, 0.72f, 1});
    box(r, BUILDER_CLOSE_BUTTON, {0.02f, 0.05f, 0.05f, 0.98f}, {0.30f, 0.45f, 0.38f, 1.0f});
    text(r, "CLOSE", 176, 345, 0.39f, {0.76f, 0.84f, 0.77f, 1});
    previewBox(r, f, tool);
}

}  // namespace

void Renderer3DGL::drawSafeRoomBuilderPanel(const Scene3DGLFrame& frame) const {
    if (frame.builderGhost) {
        placementBanner(*this, frame);
    } else {
        builderPanel(*this, frame);
    }
}

}  // namespace vn
