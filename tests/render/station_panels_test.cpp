// The safe-room station panels checked from their recorded calls without GL: when a panel is
// drawn, the common frame, the item cell (picture, knife classes, stack count), the secure
// locker's two grids and drag ghost, and the base upgrade grid's cards.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "safe_room_hud_frames.h"
#include "hud_controls_frames.h"
#include "render/safe_room_top_panels.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::RecordingRenderer;

// Each test fills a Scene3DGLFrame by hand, passes it to draw(), then searches the recorded calls
// in t.log.records for rectangles, texts and sprites at known canvas positions. The order of the
// records is the order of drawing, which the cell helpers below rely on. Colours are mostly
// checked by a single channel, enough to tell one state from the other.
class StationPanels : public ::testing::Test {
protected:
    // The body runs before the member t is destroyed, so the renderer is torn down with its atlas
    // fields back at their defaults and not with the values made up by withIconAtlas().
    ~StationPanels() override { t.r.worldItems = {}; }
    // The valid frames are therefore 0 to 23, the range the clamping cases count on: icon 40 must
    // come out as 23. Tests that skip this call run without an atlas.
    void withIconAtlas() { t.r.worldItems = {7, 768, 32}; }  // 24 frames of 32 x 32
    // The log is emptied first, so every lookup sees one frame only and an absent text really was
    // not drawn by this call. Record pointers taken before a second draw() must not be used after
    // it. Pointer state set on t.log is not reset here and carries over into later draws.
    void draw(const Scene3DGLFrame& f) {
        t.log.records.clear();
        t.r.drawSafeRoomManagementOverlay(f);
    }
    // Finds the first record whose box matches exactly, with no tolerance, so expected positions
    // must be computed to the same float values as the renderer's. The outline flag tells a box's
    // frame from its fill, as both share one position and size.
    std::size_t indexOfRect(float x, float y, float w, float h, bool outline) const {
        for (std::size_t i = 0; i < t.log.records.size(); ++i) {
            const auto& rec = t.log.records[i];
            if (rec.kind == UiDrawKind::Rect && rec.outline == outline && rec.x == x && rec.y == y && rec.w == w &&
                rec.h == h)
                return i;
        }
        // One past the end means not found, so a caller compares the result with the size before
        // indexing.
        return t.log.records.size();
    }
    // The same search for fills, with the not-found index turned into null. The pointer refers
    // into the log and lasts until the next draw().
    const UiDrawRecord* fillAtRect(float x, float y, float w, float h) const {
        const std::size_t i = indexOfRect(x, y, w, h, false);
        return i < t.log.records.size() ? &t.log.records[i] : nullptr;
    }
    // The records a cell drew after its background fill and frame, up to the next cell's fill.
    std::vector<UiDrawRecord> cellContents(float x, float y, float s) const {
        std::vector<UiDrawRecord> out;
        // A cell that was never drawn gives an empty list, just as a drawn cell with nothing in it
        // does.
        std::size_t i = indexOfRect(x, y, s, s, false);
        if (i >= t.log.records.size()) return out;
        // Skips two records, the cell's fill and its frame, so this holds only while the renderer
        // draws those two back to back.
        for (i += 2; i < t.log.records.size(); ++i) {
            const auto& rec = t.log.records[i];
            // The next rectangle of the cell's own size ends the contents: for the pack cell at x
            // 42 that is the 38 x 38 fill at x 88. With no later box of that size, the list runs
            // on to the end of the log.
            if (rec.kind == UiDrawKind::Rect && rec.w == s && rec.h == s) break;
            out.push_back(rec);
        }
        return out;
    }
    // The look of the switch drawn in this box: the tab on show is lit and outlined bright, as the
    // safe room's panels mark the tab on show, the others dim.
    enum class TabLook { shown, hidden, undrawn };
    // Both the fill and the outline must match one of the two colour pairs. A missing box and a
    // box with a mixed or unknown pair both give undrawn, so a comparison with shown or hidden
    // fails in either case.
    TabLook tabLook(float x, float y, float w, float h) const {
        const std::size_t fillAt = indexOfRect(x, y, w, h, false), edgeAt = indexOfRect(x, y, w, h, true);
        if (fillAt >= t.log.records.size() || edgeAt >= t.log.records.size()) return TabLook::undrawn;
        const std::array<float, 4>& fill = t.log.records[fillAt].color;
        const std::array<float, 4>& edge = t.log.records[edgeAt].color;
        using Rgba = std::array<float, 4>;
        // Exact equality works because nothing is computed on the way: the renderer has to pass on
        // these same literal values. A change of the tab colours there needs the same change here.
        if (fill == Rgba{0.06f, 0.16f, 0.13f, 0.98f} && edge == Rgba{0.74f, 0.90f, 0.70f, 1.0f}) return TabLook::shown;
        if (fill == Rgba{0.015f, 0.04f, 0.035f, 0.98f} && edge == Rgba{0.30f, 0.45f, 0.38f, 1.0f}) return TabLook::hidden;
        return TabLook::undrawn;
    }
    // Lets a test state the expected look of a pair of switches from one flag, lookFor(x) for one
    // side and lookFor(!x) for the other.
    static TabLook lookFor(bool shown) { return shown ? TabLook::shown : TabLook::hidden; }

    // An open locker with both grids declared as controls and both item lists empty. Tests add the
    // items afterwards, since the cells exist whether or not an item fills them.
    static Scene3DGLFrame locker() {
        Scene3DGLFrame f;
        f.stationPanelOpen = true;
        f.stationKind = 6;
        // The pack's cells go in before the stash's, so stationControls[0] is the top left pack
        // cell. The selection test relies on that order.
        test::addItemCellsOf(f.stationControls, LOCKER_PACK_GRID, ControlAction::choosePackCell, -1);
        test::addItemCellsOf(f.stationControls, LOCKER_STASH_GRID, ControlAction::chooseStashCell, -1);
        return f;
    }
    // The defaults give a plain single item: a count of 1 prints no number, and a melee value of
    // -1 means the picture comes from the icon. Zero is already a knife.
    static GameInventoryItem3DGL item(int icon, int count = 1, int melee = -1) {
        GameInventoryItem3DGL it;
        it.icon = icon;
        it.count = count;
        it.meleeIcon = melee;
        return it;
    }

    // GoogleTest builds a new fixture for each test, so an atlas or pointer set in one test cannot
    // reach another, while several draws inside one test share them.
    RecordingRenderer t;
};

TEST_F(StationPanels, NothingIsDrawnUnlessOpenWithAKnownKind) {
    struct Case {
        bool open;
        int kind;
        bool drawn;
    };
    // Kinds 0 and 7 sit just outside the known 1 to 6, and -1 covers a negative value. The first
    // case has a known kind but a closed panel, so the kind alone must not be enough to draw.
    const std::vector<Case> cases = {{false, 6, false}, {true, 0, false}, {true, 7, false}, {true, -1, false},
                                     {true, 1, true},   {true, 4, true},  {true, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.open) + " kind " + std::to_string(c.kind));
        Scene3DGLFrame f;
        f.stationPanelOpen = c.open;
        f.stationKind = c.kind;
        draw(f);
        // draw() cleared the log, so an empty log means that not even the screen dimming was
        // drawn.
        EXPECT_EQ(!t.log.records.empty(), c.drawn);
    }
}

TEST_F(StationPanels, HeaderDimsTheScreenAndShowsTitleAndScrap) {
    Scene3DGLFrame f = locker();
    // A negative amount has to be printed with its sign, neither clamped to zero nor hidden.
    f.scrap = -15;
    draw(f);
    // Stops the test before records[0] is read from a log that is too short.
    ASSERT_GE(t.log.records.size(), 5u);
    // The dimming has to be the very first record: drawn any later, it would darken the panel as
    // well as the scene behind it.
    const auto& dim = t.log.records[0];
    EXPECT_FLOAT_EQ(dim.w, 640);
    EXPECT_FLOAT_EQ(dim.h, 360);
    EXPECT_TRUE(t.hasRect(10, 10, 620, 338, false));  // 10..630 x 10..348, above the status strips
    EXPECT_TRUE(t.hasRect(10, 10, 620, 338, true));
    const UiDrawRecord* title = t.text("SECURE LOCKER // STORAGE");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->x, 24);
    EXPECT_FLOAT_EQ(title->y, 19);
    EXPECT_FLOAT_EQ(title->scale, 1.12f);
    const UiDrawRecord* scrap = t.text("SCRAP -15");
    ASSERT_NE(scrap, nullptr);
    EXPECT_FLOAT_EQ(scrap->x, 512);
    EXPECT_FLOAT_EQ(scrap->y, 22);
}

TEST_F(StationPanels, LockerGridsPlaceEveryCellAndCountTheLists) {
    Scene3DGLFrame f = locker();
    // Twenty items are four more than the pack grid can hold, to separate the count in the heading
    // from the number of cells drawn.
    for (int i = 0; i < 20; ++i) f.stationItems.push_back(item(i));
    f.stationItems2.push_back(item(3));
    draw(f);
    // The heading gives the true length of the list against the 16 cells, so an overfull pack
    // reads 20 / 16 and not 16 / 16.
    EXPECT_NE(t.text("20 / 16"), nullptr);
    EXPECT_NE(t.text("1 / 36"), nullptr);
    EXPECT_NE(t.text("FIELD PACK"), nullptr);
    EXPECT_NE(t.text("SECURE STASH"), nullptr);
    EXPECT_NE(t.text("RMB FIELD PACK -> STORE     RMB STASH -> TAKE"), nullptr);
    // Corners and neighbours of both grids: 8-unit column gaps, touching rows.
    const std::vector<std::array<float, 2>> pack = {{42, 76}, {88, 76}, {180, 76}, {42, 114}, {180, 190}};
    // Pack columns step by 46 and rows by 38, so the last cell, column 3 of row 3, lies at 42 + 3
    // * 46 = 180 and 76 + 3 * 38 = 190.
    for (const auto& p : pack) EXPECT_TRUE(t.hasRect(p[0], p[1], 38, 38, true)) << p[0] << "," << p[1];
    // A fifth row would start at 76 + 4 * 38 = 228.
    EXPECT_FALSE(t.hasRect(42, 228, 38, 38, true));  // no fifth row for items 16..19
    // Stash columns step by 38 and rows by 33, which puts the last of the 36 cells at 342 + 5 * 38
    // = 532 and 62 + 5 * 33 = 227.
    const std::vector<std::array<float, 2>> stash = {{342, 62}, {380, 62}, {532, 62}, {342, 95}, {532, 227}};
    for (const auto& p : stash) EXPECT_TRUE(t.hasRect(p[0], p[1], 33, 33, true)) << p[0] << "," << p[1];
    // Each cell has one outline, and the two cell sizes, 38 and 33, tell the grids apart. The
    // totals catch extra cells that the spot checks above would miss.
    int packCells = 0, stashCells = 0;
    for (const auto& rec : t.of(UiDrawKind::Rect)) {
        if (rec.outline && rec.w == 38 && rec.h == 38) ++packCells;
        if (rec.outline && rec.w == 33 && rec.h == 33) ++stashCells;
    }
    EXPECT_EQ(packCells, 16);
    EXPECT_EQ(stashCells, 36);
}

TEST_F(StationPanels, CellPictureUsesTheClampedAtlasFrame) {
    withIconAtlas();
    Scene3DGLFrame f = locker();
    // One icon inside the atlas and one beyond each end: 40 is pulled down to the last frame, 23,
    // and -3 up to frame 0. A negative icon still gives a picture in a cell, while the drag ghost
    // draws none for -1.
    f.stationItems = {item(5), item(40), item(-3)};
    draw(f);
    struct Want {
        float x;
        int frame;
    };
    for (const Want& w : std::vector<Want>{{42, 5}, {88, 23}, {134, 0}}) {
        SCOPED_TRACE(w.x);
        const auto contents = cellContents(w.x, 76, 38);
        // Exactly one record: a single plain item brings no count text and no knife rectangles
        // along with its sprite.
        ASSERT_EQ(contents.size(), 1u);
        EXPECT_EQ(contents[0].kind, UiDrawKind::Sprite);
        EXPECT_EQ(contents[0].index, w.frame);
        // The picture is inset by 3 on each side, which leaves 38 - 6 = 32 units, the size of an
        // atlas frame.
        EXPECT_FLOAT_EQ(contents[0].x, w.x + 3);
        EXPECT_FLOAT_EQ(contents[0].y, 79);
        EXPECT_FLOAT_EQ(contents[0].w, 32);
        EXPECT_FLOAT_EQ(contents[0].h, 32);
    }
    // An empty cell draws only its background.
    EXPECT_TRUE(cellContents(180, 76, 38).empty());
}

TEST_F(StationPanels, CellWithoutAtlasHasNoPicture) {
    Scene3DGLFrame f = locker();
    // The same icon 5 that draws a sprite in the test above, so the missing atlas is the only
    // difference.
    f.stationItems = {item(5)};
    draw(f);
    EXPECT_TRUE(cellContents(42, 76, 38).empty());
    // Searches the whole frame, so a picture drawn outside the expected cell would be caught too.
    EXPECT_TRUE(t.of(UiDrawKind::Sprite).empty());
}

TEST_F(StationPanels, SelectedCellUsesTheHighlightColours) {
    Scene3DGLFrame f = locker();
    // Two equal items, so that any difference in colour between the cells can come from the chosen
    // flag alone.
    f.stationItems = {item(1), item(1)};
    f.stationControls[0].chosen = true;  // the chosen cell, as the locker declares it
    draw(f);
    const auto& selected = t.log.records[indexOfRect(42, 76, 38, 38, false)];
    const auto& plain = t.log.records[indexOfRect(88, 76, 38, 38, false)];
    // The red channel is enough to tell the two fills apart: 0.13 for the chosen cell, 0.035 for a
    // plain one.
    EXPECT_FLOAT_EQ(selected.color[0], 0.13f);
    EXPECT_FLOAT_EQ(plain.color[0], 0.035f);
}

TEST_F(StationPanels, StackCountShowsOnlyAboveOne) {
    Scene3DGLFrame f = locker();
    // Counts of 1 and 2 stand on either side of the limit; the 12 in the stash checks two digits
    // and the other cell size.
    f.stationItems = {item(1, 1), item(1, 2)};
    f.stationItems2 = {item(1, 12)};
    draw(f);
    // text() has to compare whole strings here, as this frame also draws 12 and the stash heading
    // 1 / 36, which both begin with the same digit.
    EXPECT_EQ(t.text("1"), nullptr);
    const UiDrawRecord* two = t.text("2");
    ASSERT_NE(two, nullptr);
    // The count hangs from the cell's lower right corner, 10 units in and 9 up, whatever the cell
    // size. For this cell that is 116, 105.
    EXPECT_FLOAT_EQ(two->x, 88 + 38 - 10);
    EXPECT_FLOAT_EQ(two->y, 76 + 38 - 9);
    EXPECT_FLOAT_EQ(two->scale, 0.52f);
    const UiDrawRecord* twelve = t.text("12");
    ASSERT_NE(twelve, nullptr);
    // The offset does not grow with the digits: 12 starts 10 units from the right edge just as a
    // single digit does, at 365.
    EXPECT_FLOAT_EQ(twelve->x, 342 + 33 - 10);
    EXPECT_FLOAT_EQ(twelve->y, 62 + 33 - 9);
}

TEST_F(StationPanels, MeleeCellsDrawOneOfThreeKnives) {
    withIconAtlas();  // a melee item never uses the atlas
    // A 32-unit cell makes u = 1; the first stash cell is 33, so use the pack's 38 and scale.
    const float s = 38, u = s / 32.0f, cx = 42 + s / 2, cy = 76 + s / 2;
    struct Case {
        int melee;
        std::array<float, 4> blade;  // second rect
        std::array<float, 4> tip;    // third rect
    };
    // Three shapes, each reached by two melee values: 0 and 8, 4 and 9, 3 and 17. Checking two
    // values per shape shows that the class is worked out from the number and that larger values
    // are still accepted.
    const std::vector<Case> cases = {
        {0, {cx - 2 * u, cy - 11 * u, 4 * u, 16 * u}, {cx + u, cy - 10 * u, 2 * u, 14 * u}},
        {8, {cx - 2 * u, cy - 11 * u, 4 * u, 16 * u}, {cx + u, cy - 10 * u, 2 * u, 14 * u}},
        {4, {cx - 2 * u, cy - 12 * u, 4 * u, 18 * u}, {cx - 3 * u, cy - 13 * u, 6 * u, 4 * u}},
        {9, {cx - 2 * u, cy - 12 * u, 4 * u, 18 * u}, {cx - 3 * u, cy - 13 * u, 6 * u, 4 * u}},
        {3, {cx - 2 * u, cy - 8 * u, 4 * u, 15 * u}, {cx - 8 * u, cy - 12 * u, 16 * u, 6 * u}},
        {17, {cx - 2 * u, cy - 8 * u, 4 * u, 15 * u}, {cx - 8 * u, cy - 12 * u, 16 * u, 6 * u}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.melee);
        Scene3DGLFrame f = locker();
        // Icon 5 would be a valid atlas frame, so a melee value that failed to take priority would
        // show up as a sprite.
        f.stationItems = {item(5, 1, c.melee)};
        draw(f);
        const auto contents = cellContents(42, 76, s);
        // Exactly three rectangles, which also rules out a sprite or a stack count in the cell.
        ASSERT_EQ(contents.size(), 3u);
        // The grip is the same for all three shapes and is drawn first. It starts at cy + 3u,
        // while the blades reach down to between cy + 5u and cy + 7u, so the blade covers the top
        // of the grip.
        const std::array<float, 4> grip = {cx - 2 * u, cy + 3 * u, 4 * u, 11 * u};
        const std::array<std::array<float, 4>, 3> want = {grip, c.blade, c.tip};
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(contents[k].kind, UiDrawKind::Rect);
            EXPECT_FALSE(contents[k].outline);
            EXPECT_FLOAT_EQ(contents[k].x, want[k][0]);
            EXPECT_FLOAT_EQ(contents[k].y, want[k][1]);
            EXPECT_FLOAT_EQ(contents[k].w, want[k][2]);
            EXPECT_FLOAT_EQ(contents[k].h, want[k][3]);
        }
    }
}

TEST_F(StationPanels, DragGhostFollowsTheCursorAndTheDropState) {
    withIconAtlas();
    struct Case {
        const char* name;
        bool allowed;
        // In the order icon, stack count, melee value, with -1 for no icon and for not melee.
        std::array<int, 3> dragItem;
        bool knife;
        int spriteFrame;  // -1: no sprite
        // Null means the case makes no check on the count text.
        const char* count;
    };
    // The refused stack also tests the clamp, icon 30 giving frame 23, and the last case pairs a
    // valid icon with a melee value to show that the knife replaces the sprite.
    const std::vector<Case> cases = {
        {"allowed icon", true, {7, 1, -1}, false, 7, nullptr},
        {"refused stack", false, {30, 5, -1}, false, 23, "5"},
        {"no icon", true, {-1, 1, -1}, false, -1, nullptr},
        {"melee plain knife", true, {7, 1, 2}, true, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f = locker();
        f.dragActive = true;
        f.dragFlag = c.allowed;
        f.dragPos = {300, 200};
        f.dragItem = c.dragItem;
        draw(f);
        // The ghost is a 42-unit box centred on the cursor: 300 - 21 = 279 and 200 - 21 = 179. No
        // grid cell has that size, so the search cannot hit one by mistake.
        const std::size_t ghost = indexOfRect(279, 179, 42, 42, false);
        ASSERT_LT(ghost, t.log.records.size());
        // The fill is redder when the drop would be refused, 0.14 against 0.03, so the player sees
        // the answer before letting go.
        EXPECT_FLOAT_EQ(t.log.records[ghost].color[0], c.allowed ? 0.03f : 0.14f);
        EXPECT_TRUE(t.hasRect(279, 179, 42, 42, true));
        // Compared with c.knife and not just expected, so the cases without a melee item also
        // prove that no knife is drawn.
        EXPECT_EQ(t.hasRect(298, 186, 4, 20, false), c.knife);
        EXPECT_EQ(t.hasRect(295, 204, 10, 4, false), c.knife);
        const auto sprites = t.of(UiDrawKind::Sprite);
        if (c.spriteFrame < 0) {
            EXPECT_TRUE(sprites.empty());
        } else {
            ASSERT_EQ(sprites.size(), 1u);
            EXPECT_EQ(sprites[0].index, c.spriteFrame);
            // The picture is inset by 4 on each side of the ghost: 279 + 4 = 283, and 42 - 8 = 34
            // wide.
            EXPECT_FLOAT_EQ(sprites[0].x, 283);
            EXPECT_FLOAT_EQ(sprites[0].y, 183);
            EXPECT_FLOAT_EQ(sprites[0].w, 34);
        }
        if (c.count) {
            const UiDrawRecord* n = t.text(c.count);
            ASSERT_NE(n, nullptr);
            // 14 units in from the ghost's right and bottom edges: 321 - 14 = 307 and 221 - 14 =
            // 207. This is a wider margin than in a grid cell.
            EXPECT_FLOAT_EQ(n->x, 307);
            EXPECT_FLOAT_EQ(n->y, 207);
        }
    }
    // A cursor position without dragActive must not bring up a ghost, since the position alone
    // does not say that an item is held.
    Scene3DGLFrame idle = locker();
    idle.dragPos = {300, 200};
    draw(idle);
    EXPECT_FALSE(t.hasRect(279, 179, 42, 42, false));
}

// ---- Base upgrade grid -------------------------------------------------------------------

Scene3DGLFrame upgradeGrid() {
    Scene3DGLFrame f;
    f.stationPanelOpen = true;
    // Kind 4 selects the upgrade grid. The frame starts with no title and no controls, so each
    // test adds just what it looks at.
    f.stationKind = 4;
    return f;
}

TEST_F(StationPanels, UpgradeGridTitleDefaultsWhenEmpty) {
    draw(upgradeGrid());
    EXPECT_NE(t.text("BASE PROGRESSION // UPGRADE GRID"), nullptr);
    Scene3DGLFrame f = upgradeGrid();
    f.stationTitle = "BASE LV 3 // UPGRADES";
    draw(f);
    EXPECT_NE(t.text("BASE LV 3 // UPGRADES"), nullptr);
    // The given title has to replace the default one, not be drawn over it.
    EXPECT_EQ(t.text("BASE PROGRESSION // UPGRADE GRID"), nullptr);
}

// An upgrade tile as the game declares it: its words, its state, chosen, taking a press, its words
// lit while levels remain.
UiControl upgradeTile(int i, std::string label, std::string value, std::string detail, std::string state, bool chosen,
                      bool enabled, bool lit) {
    UiControl c;
    c.kind = ControlKind::tab;
    // The box comes from the shared tile table, so the slot number i fixes the place on the panel:
    // three tiles to a row, two rows.
    c.box = UPGRADE_TILES.box(i);
    c.label = std::move(label);
    c.value = std::move(value);
    c.detail = std::move(detail);
    // The state words travel in note and the price line in detail. The detail has its own lit flag
    // because it does not follow enabled: GENERATOR below takes no press but keeps its detail lit.
    c.note = std::move(state);
    c.chosen = chosen;
    c.enabled = enabled;
    c.detailLit = lit;
    c.action = ControlAction::upgradeModule;
    c.argument = i;
    return c;
}
UiControl upgradeButton() {
    UiControl c;
    c.box = UPGRADE_BUTTON;
    c.label = "UPGRADE SELECTED";
    // The button carries the same action as the tiles, but leaves kind and argument at their
    // defaults, as it stands for the selected tile and not for a slot of its own.
    c.action = ControlAction::upgradeModule;
    return c;
}

TEST_F(StationPanels, UpgradeCardsStateTextAndEmptySlots) {
    Scene3DGLFrame f = upgradeGrid();
    // Three of the six slots are filled, one for each state: buyable, complete and locked. No
    // expansion bar is declared, which the checks at the end depend on.
    f.stationControls = {
        upgradeTile(0, "MEDBAY", "LV 2 / 3", "NEEDS 900 SCRAP", "READY TO UPGRADE", true, true, true),
        upgradeTile(1, "ARMORY", "LV 3 / 3", "DONE", "COMPLETE", false, false, false),
        upgradeTile(2, "GENERATOR", "LV 1 / 3", "NEEDS BASE LV 2", "LOCKED / INSUFFICIENT", false, false, true),
        upgradeButton(),
    };
    f.stationHint = "LMB SELECT // E OR BUTTON UPGRADE";
    draw(f);
    // The keys' hint is drawn clear of the tiles, the expansion bar and the button.
    const UiDrawRecord* hint = t.text("LMB SELECT // E OR BUTTON UPGRADE");
    ASSERT_NE(hint, nullptr);
    EXPECT_GT(hint->y, 19 + 12);  // under the title
    // The hint's lower edge, taken as 10.6 units of height per unit of scale, may touch the top of
    // the first row of tiles but not pass it.
    EXPECT_LE(hint->y + 10.6f * hint->scale, UPGRADE_TILES.box(0).y0);
    const float xs[3] = {24, 226, 428};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Slots run left to right, then down: slot 4 is column 1 of the second row, at 226, 198.
        // All six frames are drawn even though only three tiles are declared.
        const float x = xs[i % 3], y = i < 3 ? 72.0f : 198.0f;
        EXPECT_TRUE(t.hasRect(x, y, 188, 108, true));
        EXPECT_EQ(t.hasRect(x + 9, y + 72, 170, 25, true), i < 3);  // empty cards have no state bar
    }
    struct Want {
        const char* state;
        float x, y;
    };
    // The state text sits 8 units inside its bar, and the bar 9 across and 72 down from the card's
    // corner: 24 + 9 + 8 = 41 and 72 + 72 + 8 = 152.
    for (const Want& w : std::vector<Want>{{"READY TO UPGRADE", 41, 152},
                                           {"COMPLETE", 243, 152},
                                           {"LOCKED / INSUFFICIENT", 445, 152}}) {
        SCOPED_TRACE(w.state);
        const UiDrawRecord* rec = t.text(w.state);
        ASSERT_NE(rec, nullptr);
        EXPECT_FLOAT_EQ(rec->x, w.x);
        EXPECT_FLOAT_EQ(rec->y, w.y);
    }
    const UiDrawRecord* name = t.text("ARMORY");
    ASSERT_NE(name, nullptr);
    // The name is inset by 9 both ways from the second card's corner at 226, 72.
    EXPECT_FLOAT_EQ(name->x, 235);
    EXPECT_FLOAT_EQ(name->y, 81);
    // A complete card that can't be bought shows its state in the dim colour.
    EXPECT_FLOAT_EQ(t.text("COMPLETE")->color[0], 0.58f);
    // No detail row: no strip, the upgrade button stays.
    EXPECT_FALSE(t.hasRect(24, 316, 382, 24, true));
    EXPECT_TRUE(t.hasRect(428, 316, 188, 24, true));
    EXPECT_NE(t.text("UPGRADE SELECTED"), nullptr);
}

TEST_F(StationPanels, UpgradeGridShowsSixCardsAndTheDetailStrip) {
    Scene3DGLFrame f = upgradeGrid();
    for (int i = 0; i < 6; ++i) {
        // A full grid with empty value, detail and state words, so that the names alone are under
        // test and blank words do no harm.
        f.stationControls.push_back(upgradeTile(i, "CARD" + std::to_string(i), "", "", "", false, false, true));
    }
    // Declaring this control is what makes the strip appear. The test above leaves it out and
    // finds no box at the same place.
    UiControl bar;
    bar.box = UPGRADE_EXPANSION_BAR;
    bar.label = "MEDBAY";
    bar.value = "LV 3";
    bar.detail = "COST 900";
    bar.action = ControlAction::expandSafeRoom;
    f.stationControls.push_back(bar);
    f.stationControls.push_back(upgradeButton());
    draw(f);
    for (int i = 0; i < 6; ++i) EXPECT_NE(t.text("CARD" + std::to_string(i)), nullptr) << i;
    EXPECT_TRUE(t.hasRect(24, 316, 382, 24, true));
    // Label and value are joined into one text with the separator between them, while the cost is
    // a text of its own further right.
    const UiDrawRecord* strip = t.text("MEDBAY // LV 3");
    ASSERT_NE(strip, nullptr);
    EXPECT_FLOAT_EQ(strip->x, 34);
    EXPECT_FLOAT_EQ(strip->y, 323);
    const UiDrawRecord* cost = t.text("COST 900");
    ASSERT_NE(cost, nullptr);
    EXPECT_FLOAT_EQ(cost->x, 294);
}

// ---- Research station --------------------------------------------------------------------

// The research station on a tab, its controls declared for the frame's items and lines.
Scene3DGLFrame research(int tab, bool stash = false, std::vector<GameInventoryItem3DGL> items = {},
                        std::vector<PanelLine3DGL> lines = {}) {
    Scene3DGLFrame f;
    f.stationPanelOpen = true;
    f.stationKind = 3;
    f.stationTab = tab;
    // The controls must be made before the two moves below, since they are built from the same
    // items and lines, which are left without their contents afterwards.
    f.stationControls = test::researchControlsOf(tab, stash, items, -1, lines);
    f.stationItems = std::move(items);
    f.stationLines = std::move(lines);
    return f;
}

TEST_F(StationPanels, ResearchTabsMarkTheOpenTabAndDropWhilePressed) {
    draw(research(1));
    EXPECT_NE(t.text("RESEARCH STATION // BLUEPRINT DATABASE"), nullptr);
    const char* labels[3] = {"EXPERIMENT", "REVERSE ENGINEER", "ARCHIVE"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(labels[i]);
        // The tabs are 132 wide with gaps of 10, so they start at 24, 166 and 308.
        const float x = 24.0f + 142.0f * i;
        EXPECT_TRUE(t.hasRect(x, 46, 132, 24, true));
        EXPECT_EQ(t.hasRect(x + 3, 49, 2, 18, false), i == 1);  // the open tab's lit edge, not the focus's bar
        const UiDrawRecord* label = t.text(labels[i]);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->x, x + 8);
        EXPECT_FLOAT_EQ(label->y, 54);
    }
    // Pressing on the archive tab lowers it one unit and gives it the hover stripe.
    t.log.pointerSet = true;
    t.log.pointerX = 320;
    t.log.pointerY = 50;
    t.log.pointerDown = true;
    draw(research(1));
    // The whole tab moves by one unit together: box from 46 to 47, stripe from 49 to 50 and label
    // from 54 to 55.
    EXPECT_TRUE(t.hasRect(308, 47, 132, 24, true));
    EXPECT_TRUE(t.hasRect(311, 50, 2, 18, false));
    EXPECT_FLOAT_EQ(t.text("ARCHIVE")->y, 55);
}

TEST_F(StationPanels, ResearchExperimentCardShowsItsControl) {
    // With no changes to the controls, the card shows the words the helper gave it.
    draw(research(0));
    EXPECT_TRUE(t.hasRect(52, 118, 296, 86, true));
    struct Want {
        const char* text;
        float x, y;
    };
    for (const Want& w : std::vector<Want>{{"EXPERIMENTAL RESEARCH", 72, 135},
                                           {"DISCOVER A NEW BLUEPRINT FAMILY", 72, 158},
                                           {"500 SCRAP", 72, 181},
                                           {"CLICK PANEL OR PRESS E", 52, 226}}) {
        const UiDrawRecord* rec = t.text(w.text);
        ASSERT_NE(rec, nullptr) << w.text;
        EXPECT_FLOAT_EQ(rec->x, w.x);
        EXPECT_FLOAT_EQ(rec->y, w.y);
    }
    Scene3DGLFrame f = research(0);
    // The experiment card is the last control on this tab, so back() reaches it. A control added
    // after it in the helper would break this.
    f.stationControls.back().label = "PROTOTYPE OPTICS";
    f.stationControls.back().detail = "750 SCRAP";
    draw(f);
    EXPECT_NE(t.text("PROTOTYPE OPTICS"), nullptr);
    EXPECT_NE(t.text("750 SCRAP"), nullptr);
    // The new words replace the old ones, which shows that the panel prints what the control says
    // and has no fixed text of its own.
    EXPECT_EQ(t.text("EXPERIMENTAL RESEARCH"), nullptr);
}

TEST_F(StationPanels, ResearchGridFollowsTheChosenSide) {
    struct Case {
        bool stash;
        std::size_t cells;
        float side, x0, y0, dx, dy;
        int columns;
    };
    // The pack side is 4 columns of 37-unit cells and the stash side 6 columns of 33-unit cells.
    // The stash has 30 cells here, five rows, not the 36 of the locker and the workbench.
    for (const Case& c : std::vector<Case>{{false, 16, 37, 390, 108, 43, 37, 4}, {true, 30, 33, 350, 108, 38, 33, 6}}) {
        SCOPED_TRACE(c.stash);
        // One item only, so most of the counted cells are empty: the grid's size must not depend
        // on how many items there are.
        draw(research(1, c.stash, {item(2, 3)}));
        std::size_t cells = 0;
        for (const auto& rec : t.of(UiDrawKind::Rect)) cells += rec.outline && rec.w == c.side && rec.h == c.side ? 1 : 0;
        EXPECT_EQ(cells, c.cells);
        // The last cell's place checks the column count and both steps at once. For the pack, 15
        // is column 3 of row 3, at 390 + 129 = 519 and 108 + 111 = 219; for the stash, 29 is
        // column 5 of row 4, at 540, 240.
        const std::size_t last = c.cells - 1;
        EXPECT_TRUE(t.hasRect(c.x0, c.y0, c.side, c.side, true));
        EXPECT_TRUE(t.hasRect(c.x0 + c.dx * static_cast<float>(last % c.columns),
                            c.y0 + c.dy * static_cast<float>(last / c.columns), c.side, c.side, true));
        EXPECT_NE(t.text("3"), nullptr);  // the first cell's stack count
        EXPECT_EQ(tabLook(350, 78, 92, 22), lookFor(!c.stash));  // FIELD PACK
        EXPECT_EQ(tabLook(446, 78, 128, 22), lookFor(c.stash));  // SECURE STASH
        EXPECT_NE(t.text("ANALYZE SELECTED"), nullptr);
    }
}

TEST_F(StationPanels, ResearchArchiveRowsAndPager) {
    std::vector<PanelLine3DGL> lines;
    // Only row 2 is selected. Rows step by 23, so it lies at 82 + 2 * 23 = 128, where the
    // highlighted fill is checked below.
    for (int k = 0; k < 14; ++k) lines.push_back({"BP" + std::to_string(k), "", "RIFLE", k == 2, true, false});
    Scene3DGLFrame f = research(2, false, {}, lines);
    // The page number counts from zero and stationValue2 is the number of pages, so 0 of 3 reads
    // PAGE 1/3.
    f.stationValue = 0;
    f.stationValue2 = 3;
    draw(f);
    EXPECT_TRUE(t.hasRect(24, 82, 360, 20, true));
    // 82 + 13 * 23 = 381, below the panel's bottom edge at 348: the rows given are drawn without a
    // cut at the panel's end.
    EXPECT_TRUE(t.hasRect(24, 381, 360, 20, true));  // row 13 runs past the panel
    EXPECT_FLOAT_EQ(fillAtRect(24, 128, 360, 20)->color[0], 0.09f);
    const UiDrawRecord* page = t.text("PAGE 1/3");
    ASSERT_NE(page, nullptr);
    EXPECT_FLOAT_EQ(page->x, 244);
    // The pager is drawn after (over) the rows.
    EXPECT_GT(page, t.text("BP13"));
    // On the first page PREV is dim and NEXT lit, as their controls say.
    const UiDrawRecord* previous = t.text("< PREV");
    const UiDrawRecord* next = t.text("NEXT >");
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(previous->x, 34);
    EXPECT_FLOAT_EQ(next->x, 122);
    // Limits in place of exact values: the test asks that the one be dim and the other bright, and
    // leaves the shades free.
    EXPECT_LT(previous->color[0], 0.5f);
    EXPECT_GT(next->color[0], 0.6f);
}

// ---- Fabrication unit --------------------------------------------------------------------

// The fabricator on a book, its rows as these lines declare them (on the lunar book, page 1 lit).
Scene3DGLFrame fabrication(int tab, const std::vector<PanelLine3DGL>& lines = {}) {
    Scene3DGLFrame f;
    f.stationPanelOpen = true;
    f.stationKind = 2;
    // The unit's level and the H3 stock: they come out as LV3/5 in the title and H3 42 on the
    // lunar book.
    f.stationNumbers = {3, 42};
    f.stationHint = "LMB FABRICATE";
    // The book reaches the panel through its controls alone. stationTab is left as it is, so the
    // two books differ in nothing else.
    f.stationControls = test::fabricatorControlsOf(lines, tab == 1);
    return f;
}

TEST_F(StationPanels, FabricationStandardTabShowsThreeColumnsOfNine) {
    // The book's 27 recipes: the rows fill its three columns.
    std::vector<PanelLine3DGL> lines;
    // Entry 4 is the only one disabled, for the check on dimmed text below.
    for (int i = 0; i < 27; ++i) lines.push_back({"E" + std::to_string(i), "x", "", false, i != 4, false});
    draw(fabrication(0, lines));
    EXPECT_NE(t.text("FABRICATION UNIT LV3/5"), nullptr);
    EXPECT_TRUE(t.hasRect(18, 72, 194, 23, true));
    // Entries run down a column first, nine to each, with columns 205 apart and rows 27 apart.
    // Entry 26 is column 2, row 8: 18 + 410 = 428 and 72 + 216 = 288.
    EXPECT_TRUE(t.hasRect(223, 72, 194, 23, true));   // entry 9 starts the second column
    EXPECT_TRUE(t.hasRect(428, 288, 194, 23, true));  // entry 26, the last drawn
    EXPECT_NE(t.text("E26"), nullptr);
    EXPECT_FLOAT_EQ(t.text("E9")->x, 230);
    EXPECT_FLOAT_EQ(t.text("E9")->y, 78);
    EXPECT_FLOAT_EQ(t.text("E4")->color[0], 0.55f);  // a disabled entry is dimmed
    // The H3 stock belongs to the lunar book only, although the frame carries the number here as
    // well.
    EXPECT_EQ(t.text("H3 42"), nullptr);
    const UiDrawRecord* hint = t.text("LMB FABRICATE");
    ASSERT_NE(hint, nullptr);
    EXPECT_FLOAT_EQ(hint->x, 18);
    EXPECT_FLOAT_EQ(hint->y, 324);
}

TEST_F(StationPanels, FabricationLunarTabRowsAndPageButtons) {
    struct Case {
        int page;
        bool first, second;  // which page switch is lit
    };
    // Page 2 has no switch of its own, so neither of the two may be lit.
    for (const Case& c : std::vector<Case>{{0, true, false}, {1, false, true}, {2, false, false}}) {
        SCOPED_TRACE(c.page);
        Scene3DGLFrame f = fabrication(1, {{"CRYO CELL", "H3 4", "COOLS THE CORE", false, true, false},
                                           {"ARC LANCE", "H3 9", "NEEDS LV4", false, false, false}});
        // The helper lights the first page, so the choice is set again for each case. Only the
        // page switches are touched; other controls keep their state.
        for (UiControl& control : f.stationControls) {
            if (control.action == ControlAction::showLunarPage) control.chosen = control.argument == c.page;
        }
        draw(f);
        EXPECT_NE(t.text("H3 42"), nullptr);
        EXPECT_TRUE(t.hasRect(66, 86, 508, 28, true));
        // Rows are 28 high and step by 34: 86 + 34 = 120.
        EXPECT_TRUE(t.hasRect(66, 120, 508, 28, true));
        EXPECT_FLOAT_EQ(t.text("COOLS THE CORE")->y, 103);
        EXPECT_EQ(tabLook(440, 300, 62, 20), lookFor(c.first));
        EXPECT_EQ(tabLook(510, 300, 64, 20), lookFor(c.second));
        EXPECT_NE(t.text("LMB FABRICATE"), nullptr);
    }
    // A lunar book with no recipes still shows its page switches, but draws no empty row frames.
    Scene3DGLFrame empty = fabrication(1);
    draw(empty);
    EXPECT_NE(t.text("PAGE 1"), nullptr);
    EXPECT_FALSE(t.hasRect(66, 86, 508, 28, true));
}

// ---- Workbench ---------------------------------------------------------------------------

// The workbench on its gear or blueprints, its controls declared for these rows and mod slots.
Scene3DGLFrame workbench(int weapon, bool blueprints = false, bool stash = false,
                         const std::vector<PanelLine3DGL>& rows = {}, const std::vector<PanelLine3DGL>& mods = {}) {
    Scene3DGLFrame f;
    f.stationPanelOpen = true;
    f.stationKind = 1;
    // The workbench level, shown as LV4 in the title, followed by the chosen weapon's number.
    f.stationNumbers = {4, weapon};
    f.stationControls = test::workbenchControlsOf(blueprints, stash, weapon, {}, rows, mods);
    return f;
}

TEST_F(StationPanels, WorkbenchTitleTabsAndModSlots) {
    // Weapon 1 is the rifle. Only two of the four mod slots are given, to see how the others are
    // drawn.
    draw(workbench(1, false, false, {},
                   {{"SCOPE", "4X", "", true, true, false}, {"BARREL", "LONG", "", false, true, true}}));
    EXPECT_NE(t.text("WORKBENCH LV4 // MODDING + BLUEPRINT FAB"), nullptr);
    const char* labels[3] = {"PISTOL", "RIFLE", "SHOTGUN"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(labels[i]);
        const float x = 28.0f + 98.0f * i;
        EXPECT_TRUE(t.hasRect(x, 54, 90, 38, true));
        // Comparing with i == 1 also proves that the two other weapons have no lit edge.
        EXPECT_EQ(t.hasRect(x + 3, 58, 2, 30, false), i == 1);  // the chosen weapon's lit edge
        EXPECT_FLOAT_EQ(t.text(labels[i])->x, x + 10);
        EXPECT_FLOAT_EQ(t.text(labels[i])->y, 67);
    }
    // Four slot frames are drawn whatever the number of mods, 31 apart: 132, 163, 194 and 225.
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(t.hasRect(28, 132.0f + 31.0f * k, 300, 25, true)) << k;
    EXPECT_FLOAT_EQ(fillAtRect(28, 132, 300, 25)->color[0], 0.08f);   // selected slot
    EXPECT_FLOAT_EQ(fillAtRect(28, 194, 300, 25)->color[0], 0.025f);  // empty slot 2
    const UiDrawRecord* value = t.text("LONG");
    ASSERT_NE(value, nullptr);
    EXPECT_FLOAT_EQ(value->x, 205);
    // BARREL is slot 1, at 163, and its value is written 8 units below the slot's top.
    EXPECT_FLOAT_EQ(value->y, 171);
    EXPECT_NE(t.text("SALVAGE SELECTED [X]"), nullptr);
    EXPECT_EQ(t.text("FABRICATE BLUEPRINT"), nullptr);

    for (const int outside : {-1, 3}) {
        draw(workbench(outside));
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(t.hasRect(28.0f + 98.0f * i + 3, 58, 3, 30, false)) << outside;
    }
}

TEST_F(StationPanels, WorkbenchGridFollowsTheChosenSide) {
    struct Case {
        bool stash;
        std::size_t cells;
        float side;
        float lastX, lastY;
    };
    // The last pack cell lies at 348 + 129 = 477 and 75 + 111 = 186, the last stash cell at 348 +
    // 190 = 538 and 75 + 165 = 240. Unlike the research station, the workbench shows all 36 stash
    // cells.
    for (const Case& c : std::vector<Case>{{false, 16, 37, 348 + 43 * 3, 75 + 37 * 3},
                                           {true, 36, 33, 348 + 38 * 5, 75 + 33 * 5}}) {
        SCOPED_TRACE(c.stash);
        draw(workbench(0, false, c.stash));
        std::size_t cells = 0;
        for (const auto& rec : t.of(UiDrawKind::Rect)) cells += rec.outline && rec.w == c.side && rec.h == c.side ? 1 : 0;
        EXPECT_EQ(cells, c.cells);
        EXPECT_TRUE(t.hasRect(348, 75, c.side, c.side, true));
        EXPECT_TRUE(t.hasRect(c.lastX, c.lastY, c.side, c.side, true));
        EXPECT_EQ(tabLook(348, 43, 82, 20), lookFor(!c.stash));  // PACK
        EXPECT_EQ(tabLook(434, 43, 114, 20), lookFor(c.stash));  // STASH
    }
}

TEST_F(StationPanels, WorkbenchBlueprintModeListsEveryRow) {
    Scene3DGLFrame f = workbench(0, true, false,
                                 {{"RIFLE BP", "", "READY", true, true, false}, {"SHOTGUN BP", "", "NEED 40", false, false, false}});
    // Counted from zero, so page 1 of 3 must read PAGE 2/3.
    f.stationValue = 1;
    f.stationValue2 = 3;
    draw(f);
    // The pager says which page of how many, as the archive's does.
    const UiDrawRecord* page = t.text("PAGE 2/3");
    ASSERT_NE(page, nullptr);
    EXPECT_FLOAT_EQ(page->x, 244);
    EXPECT_NE(t.text("< GEAR"), nullptr);
    EXPECT_TRUE(t.hasRect(28, 78, 340, 20, true));
    EXPECT_TRUE(t.hasRect(28, 101, 340, 20, true));
    // The detail's colour follows the row's enabled flag: red is 0.61 for the row that can be made
    // and 0.67 for the one that cannot.
    EXPECT_FLOAT_EQ(t.text("READY")->color[0], 0.61f);
    EXPECT_FLOAT_EQ(t.text("NEED 40")->color[0], 0.67f);
    EXPECT_FLOAT_EQ(t.text("NEED 40")->x, 255);
    EXPECT_NE(t.text("FABRICATE BLUEPRINT"), nullptr);
    EXPECT_NE(t.text("< PREV"), nullptr);
    // Blueprint mode replaces the gear view, so neither its weapon tabs nor its salvage button may
    // remain.
    EXPECT_EQ(t.text("PISTOL"), nullptr);
    EXPECT_EQ(t.text("SALVAGE SELECTED [X]"), nullptr);
}

// ---- Operative loadout and style locker --------------------------------------------------

Scene3DGLFrame locker5(int tab, int styleMode = 0) {
    Scene3DGLFrame f;
    f.stationPanelOpen = true;
    f.stationKind = 5;
    f.stationTab = tab;
    f.stationNumbers = {0, styleMode};
    // The style controls are filled in on the style page only; on the other pages the list stays
    // empty.
    if (tab == 1) f.styleLockerControls = test::styleLockerControlsOf({.tab = styleMode});
    // Any tab other than 1 is declared as the loadout, so an unknown number such as 2 opens a
    // usable page.
    f.stationControls = test::characterPanelControlsOf({}, tab == 1 ? 1 : 0);
    return f;
}

TEST_F(StationPanels, OperativeLockerTabButtons) {
    for (const int tab : {0, 1, 2}) {
        SCOPED_TRACE(tab);
        draw(locker5(tab));
        EXPECT_NE(t.text("OPERATIVE // LOADOUT + STYLE LOCKER"), nullptr);
        const UiDrawRecord* loadout = t.button("LOADOUT");
        const UiDrawRecord* style = t.button("STYLE");
        ASSERT_NE(loadout, nullptr);
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(loadout->selected, tab != 1);
        EXPECT_EQ(style->selected, tab == 1);
        EXPECT_FLOAT_EQ(style->x, 132);
        // Here EQUIPPED belongs to the loadout page. The style page can print the same word on a
        // worn card, but this frame declares no cards, so the text tells the pages apart.
        EXPECT_EQ(t.text("EQUIPPED") != nullptr, tab != 1);
        EXPECT_EQ(t.text("OPERATIVE LIVE PREVIEW") != nullptr, tab == 1);
    }
}

TEST_F(StationPanels, LoadoutSlotsStatusAndGrid) {
    Scene3DGLFrame f = locker5(0);
    const std::vector<PanelLine3DGL> boxes = {{"HELMET", "MK2", "", true, true, false},
                                              {"VEST", "RARE", "", false, true, true}};
    // Twice as many status lines as the page shows: STAT0 to STAT5 are drawn and the rest are
    // dropped.
    for (int k = 0; k < 12; ++k) f.stationLines.push_back({"STAT" + std::to_string(k), "OK", "", false, true, false});
    f.stationControls = test::characterPanelControlsOf(boxes, 0);
    draw(f);
    const float xs[3] = {24, 136, 248}, ys[3] = {73, 111, 149};
    // Nine slot frames in three columns, 112 apart across and 38 down, even though only two slots
    // are filled.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(t.hasRect(xs[i % 3], ys[i / 3], 102, 30, true)) << i;
    EXPECT_FLOAT_EQ(fillAtRect(24, 73, 102, 30)->color[0], 0.11f);
    const UiDrawRecord* mk2 = t.text("MK2");
    ASSERT_NE(mk2, nullptr);
    EXPECT_FLOAT_EQ(mk2->x, 31);
    EXPECT_FLOAT_EQ(mk2->y, 90);
    EXPECT_NE(t.text("STAT5"), nullptr);
    EXPECT_EQ(t.text("STAT6"), nullptr);
    EXPECT_FLOAT_EQ(t.text("STAT5")->y, 287);
    EXPECT_TRUE(t.button("PACK")->selected);
    EXPECT_FALSE(t.button("STASH")->selected);
    EXPECT_TRUE(t.hasRect(402, 70, 37, 37, true));
    // 402 + 43 * 3 = 531 and 70 + 37 * 3 = 181, the last of the 4 x 4 pack cells.
    EXPECT_TRUE(t.hasRect(402 + 43 * 3, 70 + 37 * 3, 37, 37, true));
    EXPECT_NE(t.text("RMB ITEM = EQUIP / SWAP   RMB EQUIPPED = STORE"), nullptr);
    // The third argument puts the stash on show. Only the controls are replaced, so the change of
    // grid has to come from them.
    f.stationControls = test::characterPanelControlsOf(boxes, 0, true);
    draw(f);
    EXPECT_TRUE(t.button("STASH")->selected);
    EXPECT_TRUE(t.hasRect(376, 70, 33, 33, true));
    EXPECT_TRUE(t.hasRect(376 + 38 * 5, 70 + 33 * 5, 33, 33, true));
}

TEST_F(StationPanels, StyleColourModeLayersAndPalette) {
    Scene3DGLFrame f = locker5(1, 2);
    // Layer and swatch are counted from zero, so layer 6 is BOOTS and swatch 3 the fourth colour.
    f.styleLockerControls = test::styleLockerControlsOf({.tab = 2, .layer = 6, .swatch = 3});
    draw(f);
    for (int i = 0; i < 4; ++i) {
        const char* modes[4] = {"OPERATIVE", "WEAPON", "COLORS", "TITLES"};
        const UiDrawRecord* b = t.button(modes[i]);
        ASSERT_NE(b, nullptr) << modes[i];
        EXPECT_FLOAT_EQ(b->x, 24.0f + 96.0f * i);
        EXPECT_EQ(b->selected, i == 2);
    }
    const char* layers[10] = {"BODY", "ARMOR", "HELMET", "DETAILS", "VISOR",
                              "GLOVES", "BOOTS", "SHOULDERS", "BACKPACK", "GLOW"};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(layers[i]);
        // Layers fill the left column first, five to a column. Layer 6 is row 1 of the right
        // column, at 426, 104 + 27 = 131.
        const float x = i < 5 ? 246.0f : 426.0f, y = 104.0f + 27.0f * (i % 5);
        EXPECT_TRUE(t.hasRect(x, y, 170, 22, true));
        const UiDrawRecord* name = t.text(layers[i]);
        ASSERT_NE(name, nullptr);
        EXPECT_FLOAT_EQ(name->x, x + 6);
    }
    EXPECT_FLOAT_EQ(fillAtRect(426, 131, 170, 22)->color[0], 0.09f);  // layer 6 selected
    // Swatch 3 is highlighted and carries the palette's green.
    const std::size_t swatch = indexOfRect(420, 260, 50, 21, false);
    ASSERT_LT(swatch, t.log.records.size());
    EXPECT_FLOAT_EQ(t.log.records[swatch].color[1], 0.678f);
    // The record right after the swatch's fill is its frame, which is bright for the chosen
    // swatch. This holds only while the two are drawn back to back.
    EXPECT_FLOAT_EQ(t.log.records[swatch + 1].color[0], 0.98f);
    // Swatches stand six to a row, 58 apart across and 27 down: number 11 is column 5 of row 1, at
    // 246 + 290 = 536 and 260 + 27 = 287.
    EXPECT_TRUE(t.hasRect(536, 287, 50, 21, true));  // swatch 11
    EXPECT_NE(t.text("COLORS SAVE IMMEDIATELY"), nullptr);
    // Colours are saved as they are picked, so this mode has nothing to apply or take off and must
    // not show either button.
    EXPECT_EQ(t.text("APPLY / EQUIP"), nullptr);
    EXPECT_EQ(t.text("UNEQUIP"), nullptr);
}

TEST_F(StationPanels, StyleCardsShowNineAndMarkTheEquippedOne) {
    Scene3DGLFrame f = locker5(1, 0);
    std::vector<std::string> skins;
    // Two more skins than the nine cards of a page, so SKIN9 and SKIN10 must not appear.
    for (int i = 0; i < 11; ++i) skins.push_back("SKIN" + std::to_string(i));
    f.styleLockerControls = test::styleLockerControlsOf({.tab = 0, .cards = skins, .chosen = 4, .worn = 1, .page = 1, .pages = 2});
    // The page text is read from these two numbers, while .page and .pages above go to the
    // controls, so both must be given the same page.
    f.stationValue = 1;
    f.stationValue2 = 2;
    draw(f);
    EXPECT_TRUE(t.hasRect(246, 104, 114, 48, true));
    EXPECT_TRUE(t.hasRect(486, 212, 114, 48, true));  // card 8
    EXPECT_NE(t.text("SKIN8"), nullptr);
    EXPECT_EQ(t.text("SKIN9"), nullptr);
    const UiDrawRecord* equipped = t.text("EQUIPPED");
    ASSERT_NE(equipped, nullptr);
    // The mark is on the worn card, number 1 at 366, 104, and not on the chosen card 4: wearing
    // and choosing are separate states.
    EXPECT_FLOAT_EQ(equipped->x, 371);
    EXPECT_FLOAT_EQ(equipped->y, 128);
    EXPECT_FLOAT_EQ(fillAtRect(366, 158, 114, 48)->color[0], 0.1f);  // card 4 selected
    EXPECT_NE(t.text("PAGE 2/2"), nullptr);
    EXPECT_NE(t.text("APPLY / EQUIP"), nullptr);
    // Taking off has a button of its own, under the one that equips.
    EXPECT_TRUE(t.hasRect(422, 299, 184, 20, true));
    EXPECT_NE(t.text("UNEQUIP"), nullptr);
}

// A page step with no page that way is drawn dim, as it takes no press: < PREV on the first page,
// NEXT > on the last, both on a page alone.
TEST_F(StationPanels, StylePageStepsAreDimWhereThereIsNoPageThatWay) {
    const struct {
        // The page counts from zero and pages is the total, so page 1 of 3 is the middle one, with
        // a step open both ways.
        int page, pages;
        bool previous, next;
    } cases[] = {{0, 1, false, false}, {0, 2, false, true}, {1, 2, true, false}, {1, 3, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "page " << c.page << " of " << c.pages);
        Scene3DGLFrame f = locker5(1, 0);
        f.styleLockerControls = test::styleLockerControlsOf({.tab = 0, .cards = {"DEFAULT"}, .page = c.page, .pages = c.pages});
        draw(f);
        for (const auto& [word, enabled] : {std::pair{"< PREV", c.previous}, std::pair{"NEXT >", c.next}}) {
            const UiDrawRecord* drawn = t.text(word);
            ASSERT_NE(drawn, nullptr) << word;
            // The comparison works both ways: a dim step must have the inert colour, and an open
            // step must not.
            EXPECT_EQ(drawn->color[0] == OVERLAY_INERT_TEXT.r && drawn->color[1] == OVERLAY_INERT_TEXT.g, !enabled)
                << word;
        }
    }
}

// On the style page the focus mark is drawn on the control holding the keys' focus alone, a page
// tab, a card, a dim page step or a swatch, whatever is lit: the chosen card keeps its lit face and
// the focused one its plain face, its name clear of the mark's bar.
TEST_F(StationPanels, StylePageDrawsTheFocusMarkOnTheFocusedControlAlone) {
    const std::vector<std::string> cards = {"DEFAULT", "EMBER", "NIGHT OPS", "TIDE", "ASH"};
    // The focus number counts through the locker's list in order. On the first tab that is four
    // mode tabs, five cards, then the page steps, so < PREV is 4 + 5 = 9. On the colours tab it is
    // four mode tabs, ten layers, then the swatches, so swatch 7 is 21.
    const struct {
        const char* name;
        int tab;
        int focus;  // in the locker's list; -1 for the LOADOUT page tab
        CanvasRect marked;
    } cases[] = {
        {"the LOADOUT tab", 0, -1, CHARACTER_LOADOUT_TAB},
        {"the third card", 0, 4 + 2, STYLE_CARDS.box(2)},
        {"a dim < PREV", 0, 4 + 5, STYLE_PREVIOUS_PAGE},
        {"the WEAPON tab", 0, 1, STYLE_MODE_TABS.box(1)},
        {"an unlit swatch", 2, 4 + 10 + 7, STYLE_SWATCHES.box(7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f = locker5(1, c.tab);
        f.styleLockerControls =
            test::styleLockerControlsOf({.tab = c.tab, .cards = cards, .chosen = 4, .pages = 1, .swatch = 0, .focus = c.focus});
        // The LOADOUT page tab is not in the locker's list but first among the panel's own
        // controls, so its focus is set there. Here selected carries the focus and chosen the lit
        // state.
        if (c.focus < 0) f.stationControls[0].selected = true;
        draw(f);
        std::vector<std::array<float, 4>> marks;
        for (const UiDrawRecord& r : t.log.records) {
            if (r.kind == UiDrawKind::FocusMark) marks.push_back({r.x, r.y, r.w, r.h});
        }
        const CanvasRect& b = c.marked;
        // Comparing the whole list demands exactly one mark, in the right place; a second mark
        // anywhere would fail.
        EXPECT_EQ(marks, (std::vector<std::array<float, 4>>{{b.x0, b.y0, rectWidth(b), rectHeight(b)}}));
        // The bar at its left, left out over a card, where it would cover the card's name.
        const bool card = c.tab == 0 && c.focus >= 4 && c.focus < 4 + static_cast<int>(cards.size());
        EXPECT_EQ(t.hasRect(b.x0 + 3, b.y0 + 3, 3, rectHeight(b) - 6, false), !card);
        // The shown page tab and the shown style tab are lit with their choice, without the focus's
        // orange bar: one focus on the panel.
        std::size_t orangeBars = 0;
        for (const UiDrawRecord& r : t.of(UiDrawKind::Rect)) {
            // The focus bar is known by its width of 3 and its orange colour; the lit edge of a
            // shown tab is not counted.
            orangeBars += !r.outline && r.w == 3 && r.color[0] == 0.92f && r.color[1] == 0.39f ? 1 : 0;
        }
        EXPECT_EQ(orangeBars, card ? 0u : 1u);
        if (c.tab == 0) {
            // The chosen card is lit in every case on this tab, and card 2 stays plain even in the
            // case where it holds the focus.
            EXPECT_FLOAT_EQ(fillAtRect(366, 158, 114, 48)->color[0], 0.1f);  // card 4, chosen
            EXPECT_FLOAT_EQ(fillAtRect(486, 104, 114, 48)->color[0], 0.03f);  // card 2, not chosen
        }
    }
    // With no focus given, no control may carry a mark, not even the lit ones.
    draw(locker5(1, 0));
    for (const UiDrawRecord& r : t.log.records) EXPECT_NE(r.kind, UiDrawKind::FocusMark);
}

TEST_F(StationPanels, ResearchPressHintNamesTheBoundKey) {
    Scene3DGLFrame f = research(0);
    // The hint is taken from the frame as it stands, so a rebound key shows up without any change
    // to the controls.
    f.keyHints.researchPress = "CLICK PANEL OR PRESS Q";
    draw(f);
    EXPECT_NE(t.text("CLICK PANEL OR PRESS Q"), nullptr);
    EXPECT_EQ(t.text("CLICK PANEL OR PRESS E"), nullptr);
}

}  // namespace
}  // namespace vn
