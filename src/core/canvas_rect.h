// The shapes every layout header of the 640 x 360 interface canvas is written in: a box, and a
// row of equal boxes a fixed step apart. Bounds are inclusive: a box is drawn x1 - x0 wide and
// y1 - y0 high from (x0, y0), and a press on its edge hits it.
//
// Each box is named once, in one of these headers, and both the drawing and the click rules read
// it, so the two agree on where every box lies. Some boxes are only drawn (panels, banners); a
// press area that is not drawn says so where it is named.
// - menu_screen_layout.h: the title, account, operative bay, online hub, online safe-room menu,
//   dropbox, continue run, settings (graphics, sound, keyboard, gameplay), credits, pause and
//   warning screens.
// - social_screen_layout.h: the list dialog of the channels, players, friends and access lists,
//   the player and friend cards, and the party screen.
// - market_screen_layout.h: the five player-market screens.
// - safe_room_overlay_layout.h: the safe room's top bar and the overlays it opens, the side ones
//   (social, party, channels) and the wide ones (records, shop, PvP arena).
// - builder_panel_layout.h: the base builder's tool panel, preview box and placement banner.
// - chat_panel_layout.h: the in-world chat panel, in the safe room and lifted in a mission.
// - skill_screen_layout.h: the skill screen over the room.
// - hud_layout.h: the party invite popup, the safe room's title box and party list, the return
//   summary's button, the run pack's detail and discard boxes, the station panels (character and
//   style, workbench, fabricator, upgrade grid, research), the online storage and workbench
//   screens' buttons, and the deployment map.
// - grid_layout.h: every item grid, of the station panels, the run's pack and the online screens.
// - run_hud_layout.h: the in-run HUD's party list, arena score box, lunar location box, the card
//   over the middle and the info bar, whose edges its other parts keep clear of.
// - panel_order.h: the whole canvas, which the full panels cover.
// How many entries a page shows and which overlay covers what are menu rules, in menu_rules.h;
// what each button of the social overlay and of the player and friend cards does, in
// social_overlay_buttons.h and social_card_buttons.h. Which panel lies over which, drawn and
// pressed alike, is in panel_order.h.
#pragma once

namespace vn {

// The menu screens' footer line runs along the bottom of the canvas from here: panels end above it.
inline constexpr float CANVAS_FOOTER_Y = 349;
// The height a line of small text (scale 0.75 or less) takes, with a little air under it.
inline constexpr float SMALL_TEXT_LINE_ROOM = 8;

struct CanvasRect {
    float x0, y0, x1, y1;
    constexpr bool contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// A box's size, for drawing it from its corner.
constexpr float rectWidth(const CanvasRect& r) { return r.x1 - r.x0; }
constexpr float rectHeight(const CanvasRect& r) { return r.y1 - r.y0; }
// The same box moved right by dx and down by dy.
constexpr CanvasRect rectMoved(const CanvasRect& r, float dx, float dy) {
    return {r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy};
}

// `count` boxes the size of `first` a fixed step apart: a column of list rows has stepX 0, a row
// of tabs stepY 0. A grid sets `perLine`: box k then sits k % perLine steps right and
// k / perLine steps down, or, filled column by column, k % perLine steps down and k / perLine
// steps right.
struct CanvasRow {
    CanvasRect first;
    float stepX = 0, stepY = 0;
    int count = 1;
    int perLine = 0;           // in a grid, boxes to a line before the next starts; 0 for one line
    bool columnFirst = false;  // a grid filled down each column before the next

    constexpr CanvasRect box(int k) const {
        int right = k, down = k;
        if (perLine > 0) {
            right = columnFirst ? k / perLine : k % perLine;
            down = columnFirst ? k % perLine : k / perLine;
        }
        return rectMoved(first, stepX * static_cast<float>(right), stepY * static_cast<float>(down));
    }
    // The first of the boxes that holds the point; -1 in the gaps, outside, or for not-a-number.
    constexpr int boxAt(float x, float y) const {
        for (int k = 0; k < count; ++k)
            if (box(k).contains(x, y)) return k;
        return -1;
    }
};

}  // namespace vn
