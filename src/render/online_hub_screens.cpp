// The online hub (channel, counters, recent chat, chat field and the entries into the rest of
// online play) and the four menu screens of the player's own safe room: the menu, the dropbox,
// the secure storage and the workbench. Bodies only: the common frame is drawn around them.
#include <algorithm>
#include <string>

#include "core/grid_layout.h"
#include "core/menu_screen_layout.h"
#include "render/hud_canvas.h"
#include "render/hud_paint.h"

namespace vn {

namespace {

using Rgb = std::array<float, 3>;
using Rgba = std::array<float, 4>;

void text(const Renderer3DGL& r, const std::string& s, float x, float y, float scale, const Rgb& c) {
    r.hudText(s, x, y, scale, c[0], c[1], c[2], 1.0f);
}

void panel(const Renderer3DGL& r, float x, float y, float w, float h, const Rgba& fillColor, const Rgba& line) {
    r.hudRect(x, y, w, h, fillColor[0], fillColor[1], fillColor[2], fillColor[3], false);
    r.hudRect(x, y, w, h, line[0], line[1], line[2], line[3], true);
}

constexpr Rgba ONLINE_LINE{0.24f, 0.47f, 0.40f, 0.92f};

std::string num(std::int32_t v) { return std::to_string(v); }

// The item cells the screen declares with `action`, each at its box with the item its argument
// names in `items`, lit when chosen; the grid's cells no control holds stand empty.
void drawDeclaredCells(const Renderer3DGL& r, const ControlList& controls, ControlAction action,
                       const std::vector<UiItem3DGL>& items, const GridLayout& grid) {
    for (int i = 0; i < gridCells(grid); ++i) {
        const CanvasRect cell = gridCellRect(grid, i);
        const bool declared = std::any_of(controls.begin(), controls.end(), [&](const UiControl& c) {
            return c.action == action && c.box.x0 == cell.x0 && c.box.y0 == cell.y0;
        });
        if (!declared) r.drawItemCell(nullptr, cell.x0, cell.y0, rectWidth(cell), false);
    }
    for (const UiControl& c : controls) {
        if (c.action != action) continue;
        const bool named = c.argument >= 0 && static_cast<std::size_t>(c.argument) < items.size();
        r.drawItemCell(named ? &items[static_cast<std::size_t>(c.argument)] : nullptr, c.box.x0, c.box.y0,
                       rectWidth(c.box), c.chosen);
    }
}

}  // namespace

void Renderer3DGL::drawGlobalWorldScreen(const Ui3DGLFrame& f) const {
    drawScreenTitle("ONLINE / GLOBAL WORLD", 72);
    panel(*this, HUB_PANEL.x0, HUB_PANEL.y0, rectWidth(HUB_PANEL), rectHeight(HUB_PANEL), {0.006f, 0.018f, 0.02f, 0.96f},
          ONLINE_LINE);
    text(*this, "PLAYER  " + f.characterName, 98, 76, 0.86f, {0.70f, 0.86f, 0.79f});
    text(*this, "CH #" + num(f.channel), 350, 76, 0.86f, {0.92f, 0.75f, 0.34f});
    text(*this, "ONLINE " + num(f.onlineCount), 454, 76, 0.86f, {0.52f, 0.75f, 0.67f});
    text(*this, "SCRAP " + num(f.scrap) + "   DROPBOX " + num(f.dropboxCount), 98, 88, 0.72f,
         {0.52f, 0.70f, 0.63f});
    for (std::size_t i = 0; i < f.chatLines.size(); ++i) {
        // Right of the chat field's label and above its box.
        text(*this, f.chatLines[i], 180, 97.0f + 7.0f * static_cast<float>(i), 0.62f, {0.43f, 0.61f, 0.57f});
    }
    drawControls(f.controls, f.time);
    paint::lineText(*this, f.onlineStatus, HUB_STATUS_LINE, 0.72f, {0.48f, 0.67f, 0.62f, 1.0f});
}

void Renderer3DGL::drawOnlineSafeRoomScreen(const Ui3DGLFrame& f) const {
    drawScreenTitle("ONLINE / SAFE ROOM");
    panel(*this, 112, 84, 416, 238, {0.006f, 0.018f, 0.02f, 0.96f}, ONLINE_LINE);
    // The heading sits above the first button; the storage note below the last one.
    text(*this, f.characterName + " // BASE LV" + num(f.safeBaseLevel), 132, 93, 0.9f, {0.74f, 0.88f, 0.81f});
    text(*this, "SCRAP " + num(f.safeRoomScrap), 422, 93, 0.9f, {0.92f, 0.75f, 0.34f});
    text(*this, "SERVER-OWNED STORAGE // PERSONAL EQUIPMENT", 132, 280, 0.76f, {0.42f, 0.59f, 0.55f});
    drawControls(f.controls, f.time);
    text(*this, "VISITORS CANNOT TAKE YOUR ITEMS // ALL CHANGES ARE SERVER-SIDE", 132, 292, 0.72f,
         {0.42f, 0.59f, 0.55f});
    text(*this, f.onlineStatus, 132, 308, 0.76f, {0.48f, 0.67f, 0.62f});
}

void Renderer3DGL::drawDropboxScreen(const Ui3DGLFrame& f) const {
    drawScreenTitle("ONLINE / SAFE ROOM DROPBOX", 54);
    panel(*this, 92, 54, 456, 292, {0.006f, 0.018f, 0.02f, 0.97f}, ONLINE_LINE);
    int n = 0;  // the deliveries on the page, the rows before its page steps
    for (const UiControl& c : f.controls) n += c.kind == ControlKind::listRow ? 1 : 0;
    text(*this, "INCOMING DELIVERIES // " + num(n) + " ON PAGE", 112, 64, 0.78f, {0.68f, 0.84f, 0.77f});
    text(*this, "ENTER CLAIMS SELECTED DELIVERY", 360, 64, 0.62f, {0.44f, 0.61f, 0.57f});
    // Below the three page buttons, which move up to the top when the page is empty.
    if (n == 0) text(*this, "DROPBOX EMPTY", 230, 160, 1.35f, {0.37f, 0.50f, 0.47f});
    drawControls(f.controls, f.time);
    text(*this, "PAGE " + num(f.dropboxPage + 1) + " / " + num(f.dropboxPages), 112, 315, 0.68f,
         {0.43f, 0.58f, 0.54f});
    text(*this, f.onlineStatus, 112, 333, 0.7f, {0.50f, 0.68f, 0.63f});
}

void Renderer3DGL::drawSecureStorageScreen(const Ui3DGLFrame& f) const {
    drawScreenTitle("ONLINE / SECURE STORAGE", 42);
    panel(*this, 12, 42, 616, 306, {0.006f, 0.018f, 0.02f, 0.97f}, ONLINE_LINE);
    text(*this, "SECURE LOCKER // PERSONAL STORAGE", 26, 52, 1.12f, {0.83f, 0.91f, 0.84f});
    text(*this, "SCRAP " + num(f.storageScrap), 516, 54, 0.76f, {0.93f, 0.78f, 0.39f});
    text(*this, "FIELD PACK", 34, 80, 0.72f, {0.60f, 0.76f, 0.65f});
    text(*this, num(f.packCount) + " / " + num(f.packCapacity), 174, 80, 0.65f, {0.62f, 0.75f, 0.66f});
    text(*this, "SECURE STASH", 338, 80, 0.72f, {0.60f, 0.76f, 0.65f});
    text(*this, num(f.stashCount) + " / " + num(f.stashCapacity), 338, 91, 0.62f, {0.62f, 0.75f, 0.66f});
    text(*this, "PAGE " + num(f.stashPage + 1) + "/" + num(f.stashPages), 454, 94, 0.56f, {0.52f, 0.68f, 0.60f});

    drawDeclaredCells(*this, f.controls, ControlAction::choosePackItem, f.storagePackItems, SECURE_STORAGE_PACK_GRID);
    drawDeclaredCells(*this, f.controls, ControlAction::chooseStashItem, f.storageStashItems, SECURE_STORAGE_STASH_GRID);
    // The page steps, +PAGE and the transfer button, and the focus mark over the cells' grids.
    drawControls(f.controls, f.time);
    drawItemDetail(f.storageHasSelection ? &f.storageSelected : nullptr, 34, 282, 270);

    // Between the field pack and the item detail: below the detail it would cross the panel's edge.
    text(*this, "CLICK ITEM // TRANSFER // SERVER-SIDE STORAGE", 34, 267, 0.64f, {0.55f, 0.72f, 0.62f});
    paint::lineText(*this, f.onlineStatus, SECURE_STORAGE_STATUS_LINE, 0.62f, {0.50f, 0.68f, 0.63f, 1.0f});
}

void Renderer3DGL::drawWorkbenchScreen(const Ui3DGLFrame& f) const {
    drawScreenTitle("ONLINE / WORKBENCH", 42);
    panel(*this, 12, 42, 616, 306, {0.006f, 0.018f, 0.02f, 0.97f}, ONLINE_LINE);
    text(*this, "WORKBENCH LV" + num(f.workbenchLevel) + " // WEAPON SERVICE + SALVAGE", 26, 52, 1.08f,
         {0.83f, 0.91f, 0.84f});
    text(*this, "SCRAP " + num(f.workbenchScrap), 514, 54, 0.76f, {0.93f, 0.78f, 0.39f});
    text(*this, "EQUIPPED WEAPONS", 26, 82, 0.72f, {0.60f, 0.76f, 0.65f});

    static const char* const SLOTS[4] = {"PISTOL", "RIFLE", "SHOTGUN", "MELEE"};
    for (int i = 0; i < 4; ++i) {
        const float y = 98.0f + 42.0f * i;
        panel(*this, 26, y, 280, 36, {0.018f, 0.055f, 0.047f, 0.97f}, {0.25f, 0.43f, 0.35f, 0.94f});
        const UiItem3DGL* item =
            static_cast<std::size_t>(i) < f.workbenchWeapons.size() ? &f.workbenchWeapons[static_cast<std::size_t>(i)]
                                                                    : nullptr;
        if (item && item->title != "EMPTY SLOT") drawItemCell(item, 32, y + 3, 30, false);
        text(*this, SLOTS[i], 68, y + 6, 0.70f, {0.78f, 0.87f, 0.81f});
        text(*this, item ? item->title : std::string("EMPTY SLOT"), 68, y + 20, 0.60f, {0.55f, 0.70f, 0.63f});
    }

    panel(*this, 26, 270, 280, 58, {0.018f, 0.05f, 0.043f, 0.97f}, {0.26f, 0.46f, 0.37f, 0.96f});
    text(*this, "MODDING BUS", 38, 280, 0.68f, {0.60f, 0.76f, 0.65f});
    text(*this, f.workbenchLevel > 1 ? "ADVANCED SERVICE ONLINE" : "LV2 UNLOCKS ADVANCED MOD SERVICE", 38, 296,
         0.58f, {0.62f, 0.80f, 0.69f});
    text(*this, "SALVAGE RETURNS SCRAP TO CHARACTER", 38, 312, 0.56f, {0.50f, 0.67f, 0.59f});

    text(*this, "PACK + SECURE STASH", 330, 82, 0.72f, {0.60f, 0.76f, 0.65f});
    drawDeclaredCells(*this, f.controls, ControlAction::chooseSalvageItem, f.workbenchItems, WORKBENCH_SALVAGE_GRID);

    drawControls(f.controls, f.time);  // the salvage button, and the focus mark over the grid
    const bool has = f.workbenchHasSelection;
    // Between the salvage button (to y 286) and the panel's foot (348), clear of both.
    drawItemDetail(has ? &f.workbenchSelected : nullptr, 330, 288, 258);
    // The detail's third line reaches y 330, so the note sits under the modding box instead.
    text(*this, "EQUIPPED ITEMS MUST BE UNEQUIPPED FIRST", 26, 336, 0.58f, {0.55f, 0.72f, 0.62f});
}

}  // namespace vn
