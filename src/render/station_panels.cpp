// The safe-room station panels: the common panel frame, the item cell they share, and the six
// panels (workbench, fabrication unit, research station, upgrade grid, operative locker, secure
// locker). Drawn from the frame alone; a missing icon atlas leaves cells without pictures and
// empty lists leave empty cells.
#include <algorithm>
#include <string>
#include <vector>

#include "core/grid_layout.h"
#include "core/hud_layout.h"
#include "core/panel_order.h"
#include "render/control_looks.h"
#include "render/hud_canvas.h"
#include "render/hud_paint.h"
#include "render/safe_room_top_panels.h"

namespace vn {

namespace {

using paint::Rgba;
using paint::box;
using paint::fill;
using paint::frameRect;
using paint::text;

// Each panel calls this first. It darkens the whole canvas and then lays a nearly opaque panel
// over it, so anything drawn earlier in the panel's area would be all but hidden.
void panelHeader(const Renderer3DGL& r, const Scene3DGLFrame& f, const std::string& title) {
    fill(r, WHOLE_CANVAS, {0.0f, 0.006f, 0.007f, 0.76f});
    box(r, FULL_PANEL, {0.007f, 0.022f, 0.022f, 0.99f}, {0.28f, 0.5f, 0.41f, 0.98f});
    text(r, title, 24, 19, 1.12f, {0.86f, 0.94f, 0.87f, 1});
    text(r, "SCRAP " + std::to_string(f.scrap), 512, 22, 0.7f, {0.93f, 0.78f, 0.39f, 1});
}

// The background and edge are drawn before the item is looked at, so a null item still gives a
// visible empty cell. The cell is a square of side s, with x and y at its top left corner.
void itemCell(const Renderer3DGL& r, const GameInventoryItem3DGL* item, bool selected, float x, float y, float s) {
    if (selected) {
        fill(r, x, y, s, s, {0.13f, 0.24f, 0.18f, 0.98f});
        frameRect(r, x, y, s, s, {0.72f, 0.89f, 0.68f, 0.99f});
    } else {
        fill(r, x, y, s, s, {0.035f, 0.085f, 0.075f, 0.98f});
        frameRect(r, x, y, s, s, {0.25f, 0.39f, 0.33f, 0.99f});
    }
    if (!item) return;
    // A melee icon of zero or more wins over the ordinary icon; a negative one means the item is
    // drawn from the world item atlas instead. The atlas check guards only that second path.
    if (item->meleeIcon >= 0) {
        paint::meleePicture(r, item->meleeIcon, x, y, s);
    } else if (r.worldItems.id != 0) {
        // The clamp keeps the index within 0 to 23, so an icon of 40 shows picture 23. The picture
        // is inset by 3 on each side: a cell of side 30 gets a picture of side 24.
        r.hudSprite(r.worldItems, std::clamp(item->icon, 0, 23), 32, 32, x + 3, y + 3, s - 6, s - 6, 0.95f);
    }
    // A single item shows no number. The count is placed from the bottom right corner and drawn
    // after the picture, so it stays readable on top of it.
    if (item->count > 1) text(r, std::to_string(item->count), x + s - 10, y + s - 9, 0.52f, {0.9f, 0.94f, 0.9f, 1});
}

// The item cells a panel declares with `action`, each at its box with the item its argument (its
// cell) names, lit when chosen.
void declaredCells(const Renderer3DGL& r, const ControlList& controls, ControlAction action,
                   const std::vector<GameInventoryItem3DGL>& items) {
    // Controls of other actions are skipped, so a panel can pass its whole list and call this once
    // for each kind of cell it has.
    for (const UiControl& c : controls) {
        if (c.action != action) continue;
        // A negative argument turns into a very large index in this cast, fails the size test that
        // follows and gives an empty cell rather than a read outside the list.
        const auto k = static_cast<std::size_t>(c.argument);
        // An item of count 0 is a cell left empty among the others.
        const bool held = k < items.size() && items[k].count > 0;
        // Only the width of the box is passed on, because itemCell draws a square; a cell's box is
        // expected to be as high as it is wide.
        itemCell(r, held ? &items[k] : nullptr, c.chosen, c.box.x0, c.box.y0, rectWidth(c.box));
    }
}

// How many of the cells hold an item (an empty one among them has count 0).
std::size_t heldCells(const std::vector<GameInventoryItem3DGL>& items) {
    // Counts filled cells rather than the list's length, since the list may have gaps: counts of
    // 3, 0 and 1 give 2, though the list has three entries.
    return static_cast<std::size_t>(
        std::count_if(items.begin(), items.end(), [](const GameInventoryItem3DGL& item) { return item.count > 0; }));
}

// The focus mark on the control that holds the keys' focus, over whatever the panel drew there; an
// item cell's and a style card's leave out the bar, which would cover the item's count or the
// card's name.
void focusMark(const Renderer3DGL& r, const ControlList& controls) {
    for (const UiControl& c : controls) {
        if (c.selected) r.uiFocusMark(c.box, c.kind != ControlKind::itemCell && c.action != ControlAction::chooseStyleCard);
    }
}

// The ghost is a square of side 42 centred on the drag position, hence the offset of 21: at (100,
// 80) it covers x 79 to 121 and y 59 to 101. dragFlag turns it green, otherwise it is red.
void dragGhost(const Renderer3DGL& r, const Scene3DGLFrame& f) {
    const float dx = f.dragPos[0];
    const float dy = f.dragPos[1];
    if (f.dragFlag) {
        fill(r, dx - 21, dy - 21, 42, 42, {0.03f, 0.14f, 0.08f, 0.96f});
        frameRect(r, dx - 21, dy - 21, 42, 42, {0.34f, 0.92f, 0.58f, 1});
    } else {
        fill(r, dx - 21, dy - 21, 42, 42, {0.14f, 0.04f, 0.04f, 0.96f});
        frameRect(r, dx - 21, dy - 21, 42, 42, {0.88f, 0.28f, 0.2f, 1});
    }
    // The three dragItem numbers are read by place: [0] is the atlas icon, [1] the count and [2]
    // the melee mark. When [2] is zero or more, two plain bars stand for the item, so this picture
    // needs no atlas.
    if (f.dragItem[2] >= 0) {
        fill(r, dx - 2, dy - 14, 4, 20, {0.78f, 0.84f, 0.82f, 0.98f});
        fill(r, dx - 5, dy + 4, 10, 4, {0.15f, 0.18f, 0.17f, 0.98f});
    } else if (r.worldItems.id != 0 && f.dragItem[0] >= 0) {
        // The condition above already rules out a negative icon, so only the upper end needs
        // limiting here, to the same last picture, 23, that itemCell uses.
        r.hudSprite(r.worldItems, std::min(f.dragItem[0], 23), 32, 32, dx - 17, dy - 17, 34, 34, 0.98f);
    }
    if (f.dragItem[1] > 1) text(r, std::to_string(f.dragItem[1]), dx + 7, dy + 7, 0.52f, {0.95f, 0.98f, 0.94f, 1});
}

// Two item lists feed this panel: stationItems fills the pack cells and stationItems2 the stash
// cells. The totals 16 and 36 are fixed words, so they must be changed here if the number of cells
// changes.
void secureLocker(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls) {
    panelHeader(r, f, "SECURE LOCKER // STORAGE");
    const Rgba label{0.56f, 0.76f, 0.66f, 1};
    const Rgba counter{0.62f, 0.76f, 0.67f, 1};
    text(r, "FIELD PACK", 42, 50, 0.66f, label);
    text(r, std::to_string(heldCells(f.stationItems)) + " / 16", 181, 50, 0.56f, counter);
    text(r, "SECURE STASH", 342, 47, 0.66f, label);
    text(r, std::to_string(heldCells(f.stationItems2)) + " / 36", 564, 47, 0.56f, counter);
    declaredCells(r, controls, ControlAction::choosePackCell, f.stationItems);
    declaredCells(r, controls, ControlAction::chooseStashCell, f.stationItems2);
    text(r, "RMB FIELD PACK -> STORE     RMB STASH -> TAKE", 42, 327, 0.56f, {0.56f, 0.75f, 0.64f, 1});
    focusMark(r, controls);
    // Drawn last so that the carried item lies over the cells, the hint and the focus mark.
    if (f.dragActive) dragGhost(r, f);
}

// An upgrade tile as its control declares it: lit while it takes a press (its module can be
// upgraded now), its words dim once the module is complete, its state on the bar at its foot.
void upgradeTile(const Renderer3DGL& r, const UiControl& c) {
    // The box's width and height shape only the background. The words and the state bar sit at
    // fixed offsets, with the bar reaching 179 across and 97 down from the corner, so a smaller
    // tile would let them spill out.
    const float x = c.box.x0, y = c.box.y0, w = rectWidth(c.box), h = rectHeight(c.box);
    if (c.chosen) {
        box(r, x, y, w, h, {0.08f, 0.16f, 0.13f, 0.99f}, {0.62f, 0.88f, 0.68f, 1});
    } else {
        // The outline tells enabled from disabled only on a tile that is not chosen. A chosen tile
        // has one look for both, and its enabled state then shows in the detail's colour and the
        // bar below.
        box(r, x, y, w, h, {0.035f, 0.075f, 0.065f, 0.99f},
            c.enabled ? Rgba{0.45f, 0.7f, 0.55f, 1} : Rgba{0.28f, 0.38f, 0.32f, 1});
    }
    text(r, c.label, x + 9, y + 9, 0.68f, {0.84f, 0.93f, 0.85f, 1});
    // This line follows detailLit while the other coloured words follow enabled: the two flags are
    // independent, so a tile may be disabled and still have this line lit.
    text(r, c.value, x + 9, y + 29, 0.56f, c.detailLit ? Rgba{0.61f, 0.78f, 0.66f, 1} : Rgba{0.6f, 0.68f, 0.6f, 1});
    text(r, c.detail, x + 9, y + 49, 0.48f, c.enabled ? Rgba{0.58f, 0.78f, 0.63f, 1} : Rgba{0.72f, 0.52f, 0.44f, 1});
    if (c.enabled) {
        fill(r, x + 9, y + 72, 170, 25, {0.07f, 0.2f, 0.14f, 0.98f});
        frameRect(r, x + 9, y + 72, 170, 25, {0.6f, 0.88f, 0.69f, 1});
    } else {
        fill(r, x + 9, y + 72, 170, 25, {0.035f, 0.09f, 0.08f, 0.98f});
        frameRect(r, x + 9, y + 72, 170, 25, {0.34f, 0.42f, 0.35f, 1});
    }
    text(r, c.note, x + 17, y + 80, 0.55f, c.enabled ? Rgba{0.88f, 0.96f, 0.86f, 1} : Rgba{0.58f, 0.64f, 0.56f, 1});
}

// The room-expansion bar: its label and words at the left, its price at the right.
void expansionBar(const Renderer3DGL& r, const UiControl& d) {
    // The enabled flag alone sets the look; this bar has no separate chosen state, unlike the
    // tiles.
    if (d.enabled) {
        box(r, d.box, {0.05f, 0.16f, 0.12f, 0.99f}, {0.64f, 0.88f, 0.68f, 1});
    } else {
        box(r, d.box, {0.025f, 0.07f, 0.06f, 0.99f}, {0.34f, 0.43f, 0.35f, 1});
    }
    // Label and value are joined into one string, so a longer label pushes the value to the right.
    // The price does not move with them: it starts 270 from the bar's left edge.
    text(r, d.label + " // " + d.value, d.box.x0 + 10, d.box.y0 + 7, 0.46f,
         d.enabled ? Rgba{0.88f, 0.96f, 0.86f, 1} : Rgba{0.62f, 0.68f, 0.6f, 1});
    text(r, d.detail, d.box.x0 + 270, d.box.y0 + 7, 0.4f,
         d.enabled ? Rgba{0.94f, 0.78f, 0.35f, 1} : Rgba{0.7f, 0.56f, 0.48f, 1});
}

constexpr float UPGRADE_HINT_Y = 52;

void upgradeGrid(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls) {
    // The frame's own title wins; the built-in one is used only when that is empty.
    panelHeader(r, f, f.stationTitle.empty() ? std::string("BASE PROGRESSION // UPGRADE GRID") : f.stationTitle);
    // A module the game declares no tile for stands empty in its place.
    for (int module = 0; module < UPGRADE_TILES.count; ++module) {
        // The kind has to be tested along with the action, because the button that upgrades the
        // chosen tile carries the same action. Without that test the button could pass for a
        // missing tile, and its place would be left without a box.
        const bool declared = std::any_of(controls.begin(), controls.end(), [module](const UiControl& c) {
            return c.kind == ControlKind::tab && c.action == ControlAction::upgradeModule && c.argument == module;
        });
        if (!declared) box(r, UPGRADE_TILES.box(module), {0.035f, 0.075f, 0.065f, 0.99f}, {0.28f, 0.38f, 0.32f, 1});
    }
    // Controls are told apart by action and then by kind. The tab test must come before the bare
    // upgradeModule test, which would otherwise catch the tiles too and draw them as buttons.
    for (const UiControl& c : controls) {
        if (c.action == ControlAction::expandSafeRoom) {
            expansionBar(r, c);
        } else if (c.action == ControlAction::upgradeModule && c.kind == ControlKind::tab) {
            upgradeTile(r, c);
        } else if (c.action == ControlAction::upgradeModule) {  // UPGRADE SELECTED, on the chosen tile
            // The words are placed from the button's own box, so they follow it when the layout
            // moves it.
            litOrDim(r, c, {0.07f, 0.2f, 0.14f, 1}, {0.6f, 0.88f, 0.69f, 1}, {0.9f, 0.97f, 0.88f, 1}, c.box.x0 + 30,
                     c.box.y0 + 8, 0.65f);
        }
    }
    // The keys' hint between the title and the tiles: the foot is taken by the bar and the button.
    text(r, f.stationHint, 24, UPGRADE_HINT_Y, 0.58f, {0.53f, 0.71f, 0.61f, 1});
    focusMark(r, controls);
}

// A chosen tab's lit edge: the orange bar is the keys' focus alone.
constexpr Rgba CHOSEN_BAR{CHOSEN_EDGE_BAR[0], CHOSEN_EDGE_BAR[1], CHOSEN_EDGE_BAR[2], CHOSEN_EDGE_BAR[3]};

// Chosen wins over hovered, so pointing at the open tab changes nothing but the press shift. The
// bar inside the left edge is drawn after the box, which would cover it.
void researchTab(const Renderer3DGL& r, const UiControl& c) {
    const CanvasRect& tab = c.box;
    const float x = tab.x0;
    const float w = tab.x1 - tab.x0;
    const float h = tab.y1 - tab.y0;
    bool pressed = false;
    // The pointer is tested against the box where it was declared, not where it is drawn. Only the
    // drawing moves down by one while pressed, so the shift cannot push the tab out from under the
    // pointer.
    const bool hovered = r.uiHovered(x, tab.y0, w, h, &pressed);
    const float y = pressed ? tab.y0 + 1 : tab.y0;
    if (c.chosen) {
        box(r, x, y, w, h, {0.08f, 0.18f, 0.14f, 0.98f}, {0.66f, 0.87f, 0.68f, 1});
        fill(r, x + 3, y + 3, 2, 18, CHOSEN_BAR);
    } else if (hovered) {
        box(r, x, y, w, h, {0.05f, 0.12f, 0.1f, 0.98f}, {0.48f, 0.72f, 0.59f, 1});
        fill(r, x + 3, y + 3, 2, 18, {0.32f, 0.92f, 0.6f, 0.9f});
    } else {
        box(r, x, y, w, h, {0.03f, 0.075f, 0.065f, 0.98f}, {0.28f, 0.42f, 0.34f, 1});
    }
    text(r, c.label, x + 8, y + 8, 0.58f,
         c.chosen || hovered ? Rgba{0.88f, 0.95f, 0.86f, 1} : Rgba{0.58f, 0.65f, 0.58f, 1});
}

// Only the height of the words follows the box; their columns are fixed at 32 and 255, which lines
// up the labels and details of all rows but ties the row to its place across the panel.
void researchArchiveRow(const Renderer3DGL& r, const UiControl& c) {
    const float y = c.box.y0;
    if (c.chosen) {
        box(r, c.box, {0.09f, 0.18f, 0.14f, 0.98f}, {0.67f, 0.86f, 0.68f, 1});
    } else {
        box(r, c.box, {0.03f, 0.07f, 0.06f, 0.98f}, {0.29f, 0.42f, 0.34f, 1});
    }
    text(r, c.label, 32, y + 6, 0.56f, {0.77f, 0.88f, 0.79f, 1});
    text(r, c.detail, 255, y + 6, 0.49f, {0.58f, 0.72f, 0.63f, 1});
}

// The page of a blueprint list the frame shows, and how many it has.
std::string blueprintPageLine(const Scene3DGLFrame& f) {
    // stationValue counts pages from zero and stationValue2 is the total: 0 and 4 give "PAGE 1/4".
    return "PAGE " + std::to_string(f.stationValue + 1) + "/" + std::to_string(f.stationValue2);
}

// A blueprint list's PREV and NEXT (dim at either end) and its page line.
void blueprintPager(const Renderer3DGL& r, const UiControl& previous, const UiControl& next,
                    const std::string& pageLine) {
    constexpr float LABEL_DX = 10;
    // Both backgrounds are the same whether the step is available or not; only the colour of the
    // word changes. The words share the fixed height 328, so they do not follow the boxes up or
    // down.
    fill(r, previous.box, {0.035f, 0.09f, 0.075f, 0.98f});
    fill(r, next.box, {0.035f, 0.09f, 0.075f, 0.98f});
    const Rgba lit{0.67f, 0.81f, 0.71f, 1};
    const Rgba dim{0.34f, 0.41f, 0.37f, 1};
    text(r, previous.label, previous.box.x0 + LABEL_DX, 328, 0.54f, previous.enabled ? lit : dim);
    text(r, next.label, next.box.x0 + LABEL_DX, 328, 0.54f, next.enabled ? lit : dim);
    text(r, pageLine, 244, 328, 0.54f, {0.57f, 0.72f, 0.63f, 1});
}

// The research station's tabs and the shown tab's controls, as its control list declares them.
void researchStation(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls) {
    // One pass over the list draws everything in the order declared, so a later control lies over
    // an earlier one where they meet. Nothing is drawn for a tab whose controls are not in the
    // list.
    panelHeader(r, f, "RESEARCH STATION // BLUEPRINT DATABASE");
    const UiControl* previous = nullptr;
    const UiControl* next = nullptr;
    for (const UiControl& c : controls) {
        switch (c.action) {
            case ControlAction::showResearchTab: researchTab(r, c); break;
            case ControlAction::runExperiment:
                // The button's box comes from the control, but its label and the lines below it
                // are at fixed places in the panel, so moving the box alone would separate them.
                litOrDim(r, c, {0.025f, 0.075f, 0.065f, 0.99f}, {0.46f, 0.78f, 0.63f, 1}, {0.84f, 0.94f, 0.86f, 1}, 72,
                         135, 0.82f);
                text(r, c.value, 72, 158, 0.62f, {0.58f, 0.77f, 0.66f, 1});
                text(r, c.detail, 72, 181, 0.7f, {0.7f, 0.52f, 0.42f, 1});
                text(r, f.keyHints.researchPress, 52, 226, 0.62f, {0.56f, 0.72f, 0.63f, 1});
                break;
            case ControlAction::showResearchSide:
                // A control with argument 0 stops after its own switch. The labels and the grid
                // are left to the other side's control, which keeps them from being drawn twice
                // and from being covered by a switch drawn later.
                paint::switchTab(r, c.box, c.chosen);
                if (c.argument == 0) break;
                // After the stash's switch: the two labels and the shown side's grid.
                text(r, "FIELD PACK", 358, 85, 0.56f, {0.75f, 0.87f, 0.79f, 1});
                text(r, "SECURE STASH", 454, 85, 0.56f, {0.75f, 0.87f, 0.79f, 1});
                declaredCells(r, controls, ControlAction::chooseResearchItem, f.stationItems);
                break;
            case ControlAction::reverseEngineerItem:
                litOrDim(r, c, {0.07f, 0.19f, 0.14f, 0.99f}, {0.58f, 0.87f, 0.68f, 1}, {0.88f, 0.96f, 0.88f, 1}, 420, 311,
                         0.68f);
                break;
            case ControlAction::chooseArchiveBlueprint: researchArchiveRow(r, c); break;
            // The conditional picks which of the two pointers is set: a negative step is the
            // previous page, zero or more the next. The pointers refer to entries of the caller's
            // list, which stays alive and unchanged through this function.
            case ControlAction::pageStep: (c.argument < 0 ? previous : next) = &c; break;
            default: break;
        }
    }
    // The pager needs both steps. If the list declares just one of them, neither button nor the
    // page line appears, so a step that cannot be taken should be declared disabled rather than
    // left out.
    if (previous && next) blueprintPager(r, *previous, *next, blueprintPageLine(f));
    focusMark(r, controls);
}

// A fabricator book's tab: lit while its book is shown.
void fabricatorBookTab(const Renderer3DGL& r, const UiControl& c) {
    // Argument 1 is the lunar book and anything else takes the standard colours. Only the fill
    // depends on chosen; the outline and the words keep their book's colours when the other book
    // is shown.
    const bool lunar = c.argument == 1;
    const Rgba shown = lunar ? Rgba{0.03f, 0.17f, 0.16f, 0.98f} : Rgba{0.1f, 0.18f, 0.14f, 0.98f};
    box(r, c.box, c.chosen ? shown : Rgba{0.03f, 0.08f, 0.07f, 0.98f},
        lunar ? Rgba{0.36f, 0.76f, 0.84f, 1} : Rgba{0.38f, 0.63f, 0.52f, 1});
    text(r, c.label, c.box.x0 + 17, c.box.y0 + 7, 0.64f,
         lunar ? Rgba{0.65f, 0.9f, 0.96f, 1} : Rgba{0.83f, 0.91f, 0.84f, 1});
}

// All words are placed from the row's corner in both directions, so this look fits a row in any
// column. A disabled row dims its outline and label, but its value line keeps its colour.
void standardRecipeRow(const Renderer3DGL& r, const UiControl& c) {
    const CanvasRect& at = c.box;
    box(r, at, {0.025f, 0.065f, 0.055f, 0.98f},
        c.enabled ? Rgba{0.31f, 0.52f, 0.42f, 1} : Rgba{0.26f, 0.31f, 0.28f, 1});
    text(r, c.label, at.x0 + 7, at.y0 + 6, 0.54f,
         c.enabled ? Rgba{0.78f, 0.87f, 0.8f, 1} : Rgba{0.55f, 0.6f, 0.55f, 1});
    text(r, c.value, at.x0 + 122, at.y0 + 14, 0.45f, {0.52f, 0.67f, 0.58f, 1});
}

// Unlike the standard row, the words stand in fixed columns at 76 and 330 and follow the box only
// in height, so these rows are meant for a single column.
void lunarRecipeRow(const Renderer3DGL& r, const UiControl& c) {
    const CanvasRect& at = c.box;
    box(r, at, {0.018f, 0.055f, 0.06f, 0.98f}, c.enabled ? Rgba{0.3f, 0.69f, 0.74f, 1} : Rgba{0.36f, 0.32f, 0.28f, 1});
    text(r, c.label, 76, at.y0 + 6, 0.68f, c.enabled ? Rgba{0.83f, 0.94f, 0.95f, 1} : Rgba{0.64f, 0.58f, 0.55f, 1});
    text(r, c.value, 330, at.y0 + 6, 0.56f, {0.52f, 0.8f, 0.85f, 1});
    text(r, c.detail, 330, at.y0 + 17, 0.48f, {0.42f, 0.64f, 0.68f, 1});
}

// The books, the shown book's rows and the lunar book's pages, as the fabricator's controls
// declare them.
void fabricationUnit(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls) {
    // stationNumbers is read by place: [0] is the level in the title and [1] the H3 amount shown
    // beside the lunar book.
    panelHeader(r, f, "FABRICATION UNIT LV" + std::to_string(f.stationNumbers[0]) + "/5");
    for (const UiControl& c : controls) {
        switch (c.action) {
            case ControlAction::showFabricatorBook:
                fabricatorBookTab(r, c);
                // The H3 amount is shown only while the lunar book is the open one; its tab alone,
                // when not chosen, does not bring it up.
                if (c.argument == 1 && c.chosen) {
                    text(r, "H3 " + std::to_string(f.stationNumbers[1]), 286, 49, 0.64f, {0.65f, 0.9f, 0.96f, 1});
                }
                break;
            case ControlAction::craftRecipe: standardRecipeRow(r, c); break;
            case ControlAction::craftLunarRecipe: lunarRecipeRow(r, c); break;
            case ControlAction::showLunarPage:
                paint::switchTab(r, c.box, c.chosen);
                // The label has to follow switchTab, which draws at the same box and would
                // otherwise go over it.
                text(r, c.label, c.box.x0 + 10, c.box.y0 + 6, 0.55f, {0.75f, 0.9f, 0.9f, 1});
                break;
            default: break;
        }
    }
    text(r, f.stationHint, 18, 324, 0.58f, {0.53f, 0.71f, 0.61f, 1});
    focusMark(r, controls);
}

// Works as researchTab does: the hit test uses the declared box, and only the drawing moves down
// by one while pressed. The edge bar is longer, at 30, and a tab at rest keeps fairly bright
// words.
void workbenchTab(const Renderer3DGL& r, const UiControl& c) {
    const CanvasRect& tab = c.box;
    const float x = tab.x0;
    const float w = tab.x1 - tab.x0;
    const float h = tab.y1 - tab.y0;
    bool pressed = false;
    const bool hovered = r.uiHovered(x, tab.y0, w, h, &pressed);
    const float y = pressed ? tab.y0 + 1 : tab.y0;
    if (c.chosen) {
        box(r, x, y, w, h, {0.09f, 0.18f, 0.14f, 0.98f}, {0.66f, 0.87f, 0.68f, 1});
        fill(r, x + 3, y + 4, 2, 30, CHOSEN_BAR);
    } else if (hovered) {
        box(r, x, y, w, h, {0.055f, 0.12f, 0.1f, 0.98f}, {0.48f, 0.72f, 0.59f, 1});
        fill(r, x + 3, y + 4, 2, 30, {0.32f, 0.92f, 0.6f, 0.9f});
    } else {
        box(r, x, y, w, h, {0.03f, 0.08f, 0.07f, 0.98f}, {0.3f, 0.43f, 0.35f, 1});
    }
    text(r, c.label, x + 10, y + 13, 0.62f,
         c.chosen || hovered ? Rgba{0.9f, 0.96f, 0.88f, 1} : Rgba{0.8f, 0.9f, 0.82f, 1});
}

// A mod slot, its outline lit while its mod is installed.
void workbenchModRow(const Renderer3DGL& r, const UiControl& c) {
    // Two independent states: the fill shows which slot is chosen, the outline whether detailLit
    // is set. A slot can show both, either or neither.
    const CanvasRect& at = c.box;
    box(r, at, c.chosen ? Rgba{0.08f, 0.17f, 0.13f, 0.98f} : Rgba{0.025f, 0.07f, 0.06f, 0.98f},
        c.detailLit ? Rgba{0.5f, 0.76f, 0.57f, 1} : Rgba{0.28f, 0.42f, 0.34f, 1});
    text(r, c.label, 38, at.y0 + 8, 0.6f, {0.76f, 0.87f, 0.78f, 1});
    text(r, c.value, 205, at.y0 + 8, 0.55f, {0.49f, 0.62f, 0.54f, 1});
}

// A blueprint row, its price lit while the scrap is at hand.
void workbenchBlueprintRow(const Renderer3DGL& r, const UiControl& c) {
    // The label and price columns are fixed at 36 and 255, so every row lines up. The price colour
    // comes from detailLit and is independent of whether the row is chosen.
    const float y = c.box.y0;
    if (c.chosen) {
        box(r, c.box, {0.09f, 0.18f, 0.14f, 0.98f}, {0.68f, 0.87f, 0.69f, 1});
    } else {
        box(r, c.box, {0.03f, 0.07f, 0.06f, 0.98f}, {0.29f, 0.42f, 0.34f, 1});
    }
    text(r, c.label, 36, y + 6, 0.56f, {0.78f, 0.89f, 0.8f, 1});
    text(r, c.detail, 255, y + 6, 0.5f, c.detailLit ? Rgba{0.61f, 0.79f, 0.67f, 1} : Rgba{0.67f, 0.48f, 0.42f, 1});
}

// The workbench's gear or blueprints, as its control list declares them.
void workbench(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls) {
    // One list serves both views: each case draws what it finds, and controls of the view not
    // shown are simply absent from the list. The pointers gather controls whose words can be drawn
    // only once another control has been reached.
    panelHeader(r, f, "WORKBENCH LV" + std::to_string(f.stationNumbers[0]) + " // MODDING + BLUEPRINT FAB");
    const UiControl* pack = nullptr;
    const UiControl* stash = nullptr;
    const UiControl* previous = nullptr;
    const UiControl* next = nullptr;
    // declaredCells walks the whole list by itself, so it must run once and not once per cell:
    // with 16 cells declared, calling it for each would draw 256 cells.
    bool cellsDrawn = false;
    for (const UiControl& c : controls) {
        switch (c.action) {
            case ControlAction::chooseWorkbenchWeapon: workbenchTab(r, c); break;
            case ControlAction::showWorkbenchSide:
                // The side's label is not drawn here; its control is remembered and
                // showWorkbenchBlueprints writes both side labels along with its own.
                paint::switchTab(r, c.box, c.chosen);
                (c.argument == 0 ? pack : stash) = &c;
                break;
            case ControlAction::showWorkbenchBlueprints:
                fill(r, c.box, {0.04f, 0.11f, 0.09f, 0.98f});
                // Each label appears only if its side was met earlier in the list. A side declared
                // after this control would get its switch but no words, so the order of the list
                // matters.
                if (pack) text(r, pack->label, 360, 49, 0.56f, {0.73f, 0.86f, 0.76f, 1});
                if (stash) text(r, stash->label, 446, 49, 0.56f, {0.73f, 0.86f, 0.76f, 1});
                text(r, c.label, 555, 49, 0.5f, {0.69f, 0.84f, 0.73f, 1});
                break;
            case ControlAction::chooseModSlot: workbenchModRow(r, c); break;
            case ControlAction::chooseWorkbenchItem:
                // The first cell declared draws them all, each at its box with the item its argument names.
                if (!cellsDrawn) declaredCells(r, controls, ControlAction::chooseWorkbenchItem, f.stationItems);
                cellsDrawn = true;
                break;
            case ControlAction::salvageWorkbenchItem:
                // The button's place follows its box, but its label is fixed at (390, 323); move
                // both together.
                litOrDim(r, c, {0.08f, 0.15f, 0.1f, 0.98f}, {0.62f, 0.72f, 0.41f, 1}, {0.9f, 0.86f, 0.66f, 1}, 390, 323,
                         0.62f);
                break;
            case ControlAction::showWorkbenchGear:
                // Back to the gear: over the pack tab.
                fill(r, c.box, {0.04f, 0.1f, 0.08f, 0.98f});
                // Label and background are drawn in this one case, as this control needs nothing
                // from the others in the list.
                text(r, c.label, 358, 49, 0.58f, {0.72f, 0.86f, 0.75f, 1});
                break;
            case ControlAction::chooseWorkbenchBlueprint: workbenchBlueprintRow(r, c); break;
            case ControlAction::craftChosenBlueprint:
                litOrDim(r, c, {0.07f, 0.2f, 0.14f, 1}, {0.6f, 0.88f, 0.69f, 1}, {0.88f, 0.96f, 0.88f, 1}, 430, 306, 0.64f);
                break;
            case ControlAction::pageStep: (c.argument < 0 ? previous : next) = &c; break;
            default: break;
        }
    }
    // As at the research station, the buttons and the page line appear only when both steps are
    // declared.
    if (previous && next) blueprintPager(r, *previous, *next, blueprintPageLine(f));
    focusMark(r, controls);
}

// Indexed by the argument of a paintColorLayer control, so reordering the rows changes which
// colour a control shows. A row holds red, green and blue; the opacity is added where the swatch
// is drawn. The clamp there assumes exactly 12 rows.
constexpr float STYLE_PALETTE[12][3] = {
    {1, 1, 1},           {0.824f, 0.267f, 0.227f}, {0.208f, 0.557f, 0.796f}, {0.255f, 0.678f, 0.42f},
    {0.878f, 0.69f, 0.239f}, {0.573f, 0.322f, 0.737f}, {0.882f, 0.408f, 0.188f}, {0.243f, 0.769f, 0.757f},
    {0.843f, 0.302f, 0.541f}, {0.502f, 0.545f, 0.569f}, {0.804f, 0.843f, 0.718f}, {0.169f, 0.188f, 0.212f},
};

// Each loop picks one action from the same list, which fixes the drawing order whatever order the
// list has: equipment boxes, status lines, side switches, then item cells.
void loadoutTab(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls) {
    const Rgba heading{0.56f, 0.76f, 0.66f, 1};
    text(r, "EQUIPPED", 24, 61, 0.7f, heading);
    for (const UiControl& c : controls) {
        if (c.action != ControlAction::chooseEquipmentBox) continue;
        if (c.chosen) {
            box(r, c.box, {0.11f, 0.21f, 0.16f, 0.99f}, {0.68f, 0.88f, 0.68f, 1});
        } else {
            // The detailLit outline shows only on a box that is not chosen; the chosen look
            // replaces it.
            box(r, c.box, {0.035f, 0.08f, 0.07f, 0.99f},
                c.detailLit ? Rgba{0.46f, 0.69f, 0.52f, 1} : Rgba{0.27f, 0.4f, 0.34f, 1});
        }
        text(r, c.label, c.box.x0 + 7, c.box.y0 + 6, 0.55f, {0.82f, 0.91f, 0.83f, 1});
        text(r, c.value, c.box.x0 + 7, c.box.y0 + 17, 0.46f, {0.48f, 0.6f, 0.54f, 1});
    }
    text(r, "SURVIVAL STATUS", 24, 192, 0.66f, heading);
    // At most six lines are shown and the rest are dropped; a shorter list leaves the lower places
    // blank.
    const std::size_t rows = std::min<std::size_t>(f.stationLines.size(), 6);
    for (std::size_t k = 0; k < rows; ++k) {
        // Lines are 16 apart from y 207, so the sixth, with k at 5, stands at 287.
        const float y = 207.0f + 16.0f * static_cast<float>(k);
        text(r, f.stationLines[k].text, 28, y, 0.52f, {0.55f, 0.68f, 0.61f, 1});
        text(r, f.stationLines[k].value, 221, y, 0.52f, {0.7f, 0.87f, 0.73f, 1});
    }
    for (const UiControl& c : controls) {
        // The last argument says the button is inert, the reverse of the control's enabled flag,
        // hence the negation.
        if (c.action == ControlAction::showGearSide) paint::button(r, c.label, c.box, c.chosen, !c.enabled);
    }
    // Both calls read stationItems, whereas the secure locker keeps its stash in stationItems2. A
    // call whose action no control declares draws nothing, so the declared cells decide which side
    // is seen.
    declaredCells(r, controls, ControlAction::choosePackCell, f.stationItems);
    declaredCells(r, controls, ControlAction::chooseStashCell, f.stationItems);
    text(r, "RMB ITEM = EQUIP / SWAP   RMB EQUIPPED = STORE", 24, 332, 0.54f, {0.55f, 0.72f, 0.62f, 1});
}

// The style page's controls as the game declared them: the tabs, then the colour layers and the
// palette, or the cards, the page steps and the equip buttons.
void styleColors(const Renderer3DGL& r, const ControlList& styles) {
    // The layers and the palette are drawn in separate passes, so either group may come first in
    // the list and the result is the same.
    for (const UiControl& c : styles) {
        if (c.action != ControlAction::chooseColorLayer) continue;
        const float x = c.box.x0;
        const float y = c.box.y0;
        box(r, c.box, c.chosen ? Rgba{0.09f, 0.18f, 0.14f, 0.98f} : Rgba{0.03f, 0.07f, 0.06f, 0.98f},
            c.chosen ? Rgba{0.66f, 0.87f, 0.69f, 1} : Rgba{0.3f, 0.43f, 0.35f, 1});
        text(r, c.label, x + 6, y + 7, 0.54f, c.chosen ? Rgba{0.95f, 0.98f, 0.9f, 1} : Rgba{0.79f, 0.89f, 0.8f, 1});
        // An empty value is skipped; the label stays where it is, since the value has its own
        // offset of 105.
        if (!c.value.empty()) text(r, c.value, x + 105, y + 7, 0.48f, {0.57f, 0.72f, 0.63f, 1});
    }
    text(r, "PALETTE", 246, 245, 0.58f, {0.56f, 0.76f, 0.66f, 1});
    for (const UiControl& c : styles) {
        if (c.action != ControlAction::paintColorLayer) continue;
        // The clamp keeps any argument inside the table: -3 gives the first colour and 40 the
        // last. The bounds are for 12 rows and must change with the table.
        const float* swatch = STYLE_PALETTE[std::clamp<std::int64_t>(c.argument, 0, 11)];
        // The fill is taken up by the swatch's own colour, so only the outline can show which one
        // is chosen.
        box(r, c.box, {swatch[0], swatch[1], swatch[2], 0.98f},
            c.chosen ? Rgba{0.98f, 0.82f, 0.54f, 1} : Rgba{0.38f, 0.46f, 0.42f, 1});
    }
    text(r, "COLORS SAVE IMMEDIATELY", 246, 318, 0.54f, {0.54f, 0.72f, 0.62f, 1});
}

void styleCards(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& styles) {
    // Several passes over one list fix the order: cards first, then the page steps, then the equip
    // buttons, and the page line at the end.
    for (const UiControl& c : styles) {
        if (c.action != ControlAction::chooseStyleCard) continue;
        const float x = c.box.x0;
        const float y = c.box.y0;
        // The fill follows chosen, while the outline puts detailLit first. A card that is both
        // equipped and chosen thus has the bright fill with the orange edge, so neither state is
        // lost.
        box(r, c.box, c.chosen ? Rgba{0.1f, 0.19f, 0.15f, 0.98f} : Rgba{0.03f, 0.07f, 0.06f, 0.98f},
            c.detailLit ? Rgba{0.85f, 0.58f, 0.18f, 1}
            : c.chosen  ? Rgba{0.65f, 0.85f, 0.67f, 1}
                        : Rgba{0.28f, 0.42f, 0.34f, 1});
        text(r, c.label, x + 5, y + 7, 0.52f, {0.82f, 0.91f, 0.83f, 1});
        if (c.detailLit) {
            // The word takes the place of the card's value at the same spot, so an equipped card
            // does not show its value.
            text(r, "EQUIPPED", x + 5, y + 24, 0.45f, {0.94f, 0.73f, 0.24f, 1});
        } else {
            text(r, c.value, x + 5, y + 24, 0.45f, {0.55f, 0.69f, 0.61f, 1});
        }
    }
    for (const UiControl& c : styles) {
        // All page step backgrounds go down before any of their words, so a background cannot
        // cover a neighbouring step's label.
        if (c.action == ControlAction::pageStep) fill(r, c.box, {0.03f, 0.08f, 0.07f, 0.98f});
    }
    // A page step with no page that way is dim.
    constexpr float PAGE_WORD_DX = 10, PAGE_WORD_DY = 7;
    for (const UiControl& c : styles) {
        if (c.action != ControlAction::pageStep) continue;
        text(r, c.label, c.box.x0 + PAGE_WORD_DX, c.box.y0 + PAGE_WORD_DY, 0.52f,
             c.enabled ? Rgba{0.68f, 0.82f, 0.72f, 1} : OVERLAY_INERT_TEXT);
    }
    for (const UiControl& c : styles) {
        // Both buttons take their box from the control but their label from fixed coordinates, so
        // box and label must be moved together.
        if (c.action == ControlAction::equipStyle) {
            litOrDim(r, c, {0.05f, 0.16f, 0.11f, 0.99f}, {0.55f, 0.84f, 0.66f, 1}, {0.88f, 0.95f, 0.87f, 1}, 468, 280, 0.56f);
        } else if (c.action == ControlAction::unequipStyle) {
            litOrDim(r, c, {0.12f, 0.05f, 0.04f, 0.99f}, {0.76f, 0.39f, 0.31f, 1}, {0.95f, 0.84f, 0.8f, 1}, 489, 306, 0.56f);
        }
    }
    // The page index counts from zero, as in the blueprint lists: 2 and 5 read "PAGE 3/5". This
    // line is drawn even when no page step is declared.
    text(r, "PAGE " + std::to_string(f.stationValue + 1) + "/" + std::to_string(f.stationValue2), 246, 305, 0.5f,
         {0.53f, 0.69f, 0.6f, 1});
}

// The list itself tells which body to show: a single colour layer control anywhere in it selects
// the colours, and none selects the cards. The choice waits until the loop has seen the whole
// list.
void styleTab(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& styles) {
    bool colours = false;
    for (const UiControl& c : styles) {
        if (c.action == ControlAction::showStyleTab) {
            paint::button(r, c.label, c.box, c.chosen, !c.enabled);
        }
        // Once true it stays true, so a control after the colour layers cannot reset it.
        colours = colours || c.action == ControlAction::chooseColorLayer;
    }
    // The preview frame spans x 24 to 220 and y 92 to 298. The heading band is inset by 4 at the
    // top and on both sides, and the words are drawn after both, for the colours and the cards
    // alike.
    fill(r, 24, 92, 196, 206, {0.006f, 0.018f, 0.019f, 0.985f});
    frameRect(r, 24, 92, 196, 206, {0.34f, 0.59f, 0.48f, 0.99f});
    fill(r, 28, 96, 188, 30, {0.018f, 0.055f, 0.047f, 0.98f});
    text(r, "OPERATIVE LIVE PREVIEW", 39, 104, 0.62f, {0.78f, 0.93f, 0.84f, 1});
    text(r, "ROTATING 3D // EQUIPPED LOOK", 39, 118, 0.47f, {0.49f, 0.69f, 0.62f, 1});
    text(r, "SELECT A STYLE TO PREVIEW", 42, 280, 0.5f, {0.58f, 0.76f, 0.67f, 1});
    if (colours) {
        styleColors(r, styles);
    } else {
        styleCards(r, f, styles);
    }
}

void operativeLocker(const Renderer3DGL& r, const Scene3DGLFrame& f, const ControlList& controls,
                     const ControlList& styles) {
    panelHeader(r, f, "OPERATIVE // LOADOUT + STYLE LOCKER");
    // The page tabs come from the station's own list, not the style list, so they are drawn on
    // either page and stay available for switching back.
    for (const UiControl& c : controls) {
        if (c.action != ControlAction::showCharacterPage) continue;
        paint::button(r, c.label, c.box, c.chosen, !c.enabled);
    }
    // Tab 1 is the style page; any other number shows the loadout.
    const bool style = f.stationTab == 1;
    if (style) {
        styleTab(r, f, styles);
        // The style controls are a separate list, so they need a focus pass of their own, and only
        // while their page is shown. The station's list is marked below on both pages.
        focusMark(r, styles);
    } else {
        loadoutTab(r, f, controls);
    }
    focusMark(r, controls);
}

}  // namespace

void Renderer3DGL::drawSafeRoomManagementOverlay(const Scene3DGLFrame& frame) const {
    if (!frame.stationPanelOpen) return;
    // A control whose request is out is drawn working, on whichever panel it is.
    const ControlList controls = shownLooks(frame.stationControls, frame.sceneTime);
    // Each panel draws its own header and backdrop, so a kind with no case here leaves the canvas
    // untouched, even with the panel flagged open.
    switch (frame.stationKind) {
        case STATION_SECURE_LOCKER:
            secureLocker(*this, frame, controls);
            break;
        case STATION_UPGRADE_GRID:
            upgradeGrid(*this, frame, controls);
            break;
        case STATION_RESEARCH:
            researchStation(*this, frame, controls);
            break;
        case STATION_FABRICATION_UNIT:
            fabricationUnit(*this, frame, controls);
            break;
        case STATION_WORKBENCH:
            workbench(*this, frame, controls);
            break;
        case STATION_OPERATIVE_LOCKER:
            // This panel alone takes a second list. It goes through shownLooks with the same scene
            // time as the first, so a waiting style control gets its working look too.
            operativeLocker(*this, frame, controls, shownLooks(frame.styleLockerControls, frame.sceneTime));
            break;
        default:
            break;
    }
}

}  // namespace vn
