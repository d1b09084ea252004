// The base builder on the safe-room HUD checked from its recorded calls without GL: banner or
// panel, the tool tabs, each tool page's rectangles, the bottom buttons and status line, and
// the preview's name and action label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/builder_panel_layout.h"
#include "render/safe_room_builder_panel.h"
#include "safe_room_hud_frames.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::RecordingRenderer;

class BuilderPanel : public ::testing::Test {
protected:
    void draw(Scene3DGLFrame f) {
        if (f.builderControls.empty()) f.builderControls = test::declaredBuilderControls(f, decor);
        t.log.records.clear();
        t.r.drawSafeRoomHudOverlay(test::withHudControls(f), 1280, 720);
    }
    const UiDrawRecord* rect(float x, float y, float w, float h, bool outline) const {
        return t.rect(x, y, w, h, outline);
    }
    void expectText(const std::string& s, float x, float y) const {
        const UiDrawRecord* rec = t.text(s);
        ASSERT_NE(rec, nullptr) << s;
        EXPECT_FLOAT_EQ(rec->x, x) << s;
        EXPECT_FLOAT_EQ(rec->y, y) << s;
    }
    static Scene3DGLFrame builder(int tool) {
        Scene3DGLFrame f;
        f.onlineRoom = true;  // the builder opens in an online room
        f.shown = test::onlineRoomShown();
        f.shown.builder = true;
        f.builderSelection = {0, 0, 0, 1, 0, tool};
        return f;
    }
    RecordingRenderer t;
    std::vector<PanelLine3DGL> decor;  // the decor page's rows, as the game declares them
};

TEST_F(BuilderPanel, PlacementBannerReplacesThePanel) {
    struct Case {
        bool accepted;
        const char* hint;
        float edgeRed;
    };
    for (const Case& c : std::vector<Case>{{true, "LMB CONFIRM   RMB CANCEL   WHEEL ROTATE", 0.28f},
                                           {false, "INVALID POSITION   MOVE CURSOR", 0.58f}}) {
        SCOPED_TRACE(c.hint);
        Scene3DGLFrame f = builder(1);
        f.builderGhost = true;
        f.shown.placing = true;
        f.builderTargetValid = c.accepted;
        draw(f);
        // Under the top buttons and left of the party list.
        expectText("PLACEMENT MODE", 114, 66);
        expectText(c.hint, 114, 80);
        const UiDrawRecord* edge = rect(100, 58, 350, 34, true);
        ASSERT_NE(edge, nullptr);
        EXPECT_FLOAT_EQ(edge->color[0], c.edgeRed);
        EXPECT_EQ(t.text("SAFE ROOM BUILDER"), nullptr);
        EXPECT_EQ(t.text("PREVIEW"), nullptr);
        EXPECT_EQ(rect(14, 56, 244, 302, true), nullptr);
    }
    draw(builder(1));
    EXPECT_NE(t.text("SAFE ROOM BUILDER"), nullptr) << "the open panel's title names the place";
    Scene3DGLFrame closed = builder(1);
    closed.shown.builder = false;
    draw(closed);
    EXPECT_EQ(t.text("SAFE ROOM BUILDER"), nullptr);
}

TEST_F(BuilderPanel, ToolTabsMarkTheActiveTool) {
    for (int tool = 0; tool < 4; ++tool) {
        SCOPED_TRACE(tool);
        draw(builder(tool));
        const char* labels[4] = {"PAINT", "DECOR", "MODULE", "SELECT"};
        // MODULE is wider for its label; SELECT follows it with the same 4-unit gap, not over it.
        const float xs[4] = {24, 78, 132, 194};
        const float ws[4] = {50, 50, 58, 50};
        for (int i = 0; i < 4; ++i) {
            const float x = xs[i];
            const float w = ws[i];
            const UiDrawRecord* tab = rect(x, 88, w, 20, false);
            ASSERT_NE(tab, nullptr) << labels[i];
            EXPECT_FLOAT_EQ(tab->color[0], i == tool ? 0.06f : 0.015f) << labels[i];
            expectText(labels[i], x + 6, 95);
        }
    }
}

TEST_F(BuilderPanel, PageHeadingsAndActionLabels) {
    struct Case {
        int tool;
        const char* heading;
        const char* action;
    };
    // The paint page paints in the room: it has no action, and draws no button for one.
    const std::vector<Case> cases = {{0, "FLOOR COLOR", nullptr},
                                     {1, "DECOR INVENTORY", "PLACE DECOR"},
                                     {2, "FUNCTIONAL MODULES", "MOVE MODULE"},
                                     {3, "SELECT / MOVE DECOR", "MOVE SELECTED"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        EXPECT_STREQ(builderActionLabel(c.tool), c.action);
        draw(builder(c.tool));
        expectText(c.heading, 28, 116);
        // The button's label by place: "PREVIEW" is also the preview box's title.
        bool labelled = false;
        for (const auto& rec : t.of(UiDrawKind::Text)) labelled |= rec.x == 500 && rec.y == 220;
        EXPECT_EQ(labelled, c.action != nullptr);
        if (c.action != nullptr) expectText(c.action, 500, 220);
        EXPECT_EQ(rect(478, 212, 140, 24, true) != nullptr, c.action != nullptr);
        EXPECT_NE(rect(466, 62, 164, 178, true), nullptr);
        EXPECT_NE(rect(490, 124, 116, 84, true), nullptr);
    }
}

TEST_F(BuilderPanel, PaintSwatchesHighlightTheChosenColour) {
    Scene3DGLFrame f = builder(0);
    f.builderSelection[0] = 6;
    draw(f);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const float x = 28.0f + 35.0f * (i % 4), y = 126.0f + 31.0f * (i / 4);
        const UiDrawRecord* swatch = rect(x, y, 28, 24, false);
        ASSERT_NE(swatch, nullptr);
        EXPECT_FLOAT_EQ(swatch->color[0], BUILDER_FLOOR_PALETTE[static_cast<std::size_t>(i)][0]);
        int outlines = 0;
        for (const auto& rec : t.of(UiDrawKind::Rect)) outlines += rec.outline && rec.x == x && rec.y == y ? 1 : 0;
        EXPECT_EQ(outlines, i == 6 ? 2 : 1);
    }
    // Swatch 7 (fourth column, second row) carries the palette's dark red.
    EXPECT_FLOAT_EQ(rect(133, 157, 28, 24, false)->color[0], 0.62f);
    expectText("LMB PAINT FLOOR", 28, 230);
}

TEST_F(BuilderPanel, DecorRowsCutNamesAndMarkTheSelection) {
    Scene3DGLFrame f = builder(1);
    decor = {{"CRATE STACK", "x3", "", false, true, false},
                      {"HOLOGRAPHIC WORLD GLOBE", "x1", "", true, true, false}};
    f.builderPickName = "HOLOGRAPHIC WORLD GLOBE";
    draw(f);
    EXPECT_NE(rect(28, 126, 168, 20, true), nullptr);
    EXPECT_NE(rect(28, 149, 168, 20, true), nullptr);
    EXPECT_NE(t.text("  CRATE STACK"), nullptr);
    EXPECT_NE(t.text("> HOLOGRAPHIC WORLD "), nullptr);  // first 18 bytes of the name
    const UiDrawRecord* count = t.text("x3");
    ASSERT_NE(count, nullptr);
    EXPECT_FLOAT_EQ(count->x, 166);
    // The preview names the selected decor.
    const UiDrawRecord* name = t.text("HOLOGRAPHIC WORLD GLOBE");
    ASSERT_NE(name, nullptr);
    EXPECT_FLOAT_EQ(name->x, 478);
    EXPECT_FLOAT_EQ(name->y, 91);

    // Eight rows at most: a ninth would lie over the bottom buttons, where no press reaches it.
    decor.assign(10, {"CRATE STACK", "x3", "", false, true, false});
    draw(f);
    EXPECT_NE(rect(28, 287, 168, 20, true), nullptr);
    EXPECT_EQ(rect(28, 310, 168, 20, true), nullptr);

    decor.clear();
    f.builderPickName.clear();
    draw(f);
    EXPECT_NE(t.text("DECOR INVENTORY"), nullptr);
    EXPECT_EQ(rect(28, 126, 168, 20, true), nullptr);
    EXPECT_NE(t.text("SELECT OBJECT"), nullptr);
}

TEST_F(BuilderPanel, ModuleGridHighlightsTheSelectedModuleAndNamesIt) {
    Scene3DGLFrame f = builder(2);
    f.builderSelection[4] = 5;
    draw(f);
    const char* names[8] = {"LOCKER", "WORKBENCH", "DEPLOYMENT", "UPGRADE",
                            "FABRICATOR", "RESEARCH", "MED BAY", "POWER CORE"};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(names[i]);
        const float x = 28.0f + 91.0f * (i % 2), y = 126.0f + 32.0f * (i / 2);
        const UiDrawRecord* cell = rect(x, y, 84, 26, false);
        ASSERT_NE(cell, nullptr);
        EXPECT_FLOAT_EQ(cell->color[0], i == 5 ? 0.055f : 0.012f);
        EXPECT_NE(t.text(names[i]), nullptr);
    }
    // The preview names the module too: RESEARCH is drawn twice.
    int research = 0;
    for (const auto& rec : t.of(UiDrawKind::Text)) research += rec.text == "RESEARCH" ? 1 : 0;
    EXPECT_EQ(research, 2);
    expectText("LMB WORLD = MOVE MODULE", 28, 262);
}

// The SELECT page's rows are the placed decor, the picked one selected: the page and the preview
// name the pick as the room shows it, never by its placement number.
TEST_F(BuilderPanel, SelectPageAndPreviewNameThePickedDecor) {
    Scene3DGLFrame f = builder(3);
    decor = {{"WALL LAMP", "PLACED #4096", "CLICK IN WORLD", false, true, false},
                      {"CRATE STACK", "PLACED #4097", "CLICK IN WORLD", false, true, false}};
    draw(f);
    expectText("CLICK DECOR IN WORLD", 28, 136);
    expectText("CLICK NEW POSITION TO MOVE", 28, 153);
    expectText("RIGHT CLICK = REMOVE", 28, 170);
    for (const auto& rec : t.of(UiDrawKind::Text)) EXPECT_NE(rec.text.rfind("SELECTED", 0), 0u) << rec.text;
    expectText("SELECT OBJECT", 478, 91);

    f.builderItem = 4097;
    decor[1] = {"CRATE STACK", "PLACED #4097", "SELECTED", true, true, false};
    f.builderPickName = "CRATE STACK";
    draw(f);
    expectText("SELECTED // CRATE STACK", 28, 196);
    expectText("CRATE STACK", 478, 91);
    EXPECT_EQ(t.text("SELECT OBJECT"), nullptr);
    for (const auto& rec : t.of(UiDrawKind::Text)) EXPECT_EQ(rec.text.find("4097"), std::string::npos) << rec.text;
}

TEST_F(BuilderPanel, BottomButtonsAndStatusLine) {
    struct Case {
        int rotation, snap;
        const char* status;
    };
    const std::vector<Case> cases = {{0, 0, "ROT 0 // SNAP 1.00"},
                                     {3, 1, "ROT 3 // SNAP 0.50"},
                                     {1, 2, "ROT 1 // SNAP 0.25"},
                                     {2, -4, "ROT 2 // SNAP 0.25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Scene3DGLFrame f = builder(0);
        f.builderSelection[2] = c.rotation;
        f.builderSelection[3] = c.snap;
        draw(f);
        expectText(c.status, 28, 342);
    }
    expectText("ROTATE", 36, 321);
    expectText("SNAP", 108, 321);
    expectText("REMOVE", 174, 321);
    expectText("CLOSE", 176, 345);
    EXPECT_NE(rect(28, 314, 62, 22, true), nullptr);
    EXPECT_NE(rect(94, 314, 62, 22, true), nullptr);
    EXPECT_NE(rect(160, 314, 78, 22, true), nullptr);
    EXPECT_NE(rect(160, 340, 78, 14, false), nullptr);  // 340..354, 4 above the panel's foot at 358
}

// Everything the tool panel draws stays inside its frame, CLOSE at the bottom included.
TEST_F(BuilderPanel, ThePanelHoldsEveryBoxDrawnOnIt) {
    for (int tool = 0; tool < 4; ++tool) {
        SCOPED_TRACE(tool);
        Scene3DGLFrame f = builder(tool);
        decor.assign(8, {"CRATE STACK", "x3", "", false, true, false});
        draw(f);
        const UiDrawRecord* frame = rect(8, 56, 280, 302, true);  // 8..288 x 56..358
        ASSERT_NE(frame, nullptr);
        const UiDrawRecord* preview = rect(466, 62, 164, 178, false);
        ASSERT_NE(preview, nullptr);
        int inside = 0;
        for (const UiDrawRecord* rec = frame + 1; rec < preview; ++rec) {
            if (rec->kind != UiDrawKind::Rect) continue;
            ++inside;
            EXPECT_TRUE(rec->x >= frame->x && rec->y >= frame->y && rec->x + rec->w <= frame->x + frame->w &&
                        rec->y + rec->h <= frame->y + frame->h)
                << rec->x << "," << rec->y << " " << rec->w << "x" << rec->h;
        }
        EXPECT_GE(inside, 2 * 8);  // the tabs and the bottom buttons, filled and outlined
    }
}

// Every box the builder's click code takes is drawn as exactly that box, filled, on the page
// where it answers: the tabs, the bottom buttons and the action button on every page, and each
// page's own boxes.
TEST_F(BuilderPanel, EveryBoxTheClicksTakeIsDrawnWhereItIsNamed) {
    for (int tool = 0; tool < 4; ++tool) {
        SCOPED_TRACE(tool);
        Scene3DGLFrame f = builder(tool);
        decor.assign(8, {"CRATE STACK", "x3", "", false, true, false});
        draw(f);
        std::vector<CanvasRect> named(BUILDER_TOOL_TABS.begin(), BUILDER_TOOL_TABS.end());
        for (const CanvasRect& b : {BUILDER_ROTATE_BUTTON, BUILDER_SNAP_BUTTON, BUILDER_REMOVE_BUTTON,
                                    BUILDER_CLOSE_BUTTON})
            named.push_back(b);
        if (tool != 0) named.push_back(BUILDER_ACTION_BUTTON);  // the paint page has no action
        if (tool == 0)
            for (int i = 0; i < BUILDER_SWATCHES.count; ++i) named.push_back(BUILDER_SWATCHES.box(i));
        if (tool == 1)
            for (int k = 0; k < BUILDER_DECOR_ROWS.count; ++k) named.push_back(BUILDER_DECOR_ROWS.box(k));
        if (tool == 2)
            for (int i = 0; i < BUILDER_MODULE_TILES.count; ++i) named.push_back(BUILDER_MODULE_TILES.box(i));
        for (const CanvasRect& b : named) {
            EXPECT_NE(rect(b.x0, b.y0, rectWidth(b), rectHeight(b), false), nullptr)
                << b.x0 << "," << b.y0 << " .. " << b.x1 << "," << b.y1;
        }
    }
}

// The key that spends is named on the panel with its price, and its question takes the preview
// box's place: the price, YES and NO, NO outlined as chosen until the player moves to YES.
TEST_F(BuilderPanel, TheExpansionKeyIsNamedAndItsQuestionShowsNoChosen) {
    Scene3DGLFrame f = builder(1);
    f.builderKeyLine = "B EXPAND ROOM // 3500 SCRAP";
    draw(f);
    expectText("B EXPAND ROOM // 3500 SCRAP", BUILDER_KEY_LINE_X, BUILDER_PANEL.y0 + 12);
    EXPECT_NE(t.text("PREVIEW"), nullptr);
    EXPECT_EQ(t.text("YES"), nullptr);

    constexpr float CHOSEN_EDGE_RED = 0.98f;
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes chosen" : "no chosen");
        f.builderQuestion = "EXPAND ROOM FOR 3500 SCRAP?";
        f.builderControls = test::declaredBuilderControls(f, decor, yes);
        draw(f);
        EXPECT_NE(t.text("EXPAND ROOM FOR 3500 SCRAP?"), nullptr);
        EXPECT_EQ(t.text("PREVIEW"), nullptr);
        const UiDrawRecord* yesEdge = rect(BUILDER_QUESTION_YES.x0, BUILDER_QUESTION_YES.y0,
                                           rectWidth(BUILDER_QUESTION_YES), rectHeight(BUILDER_QUESTION_YES), true);
        const UiDrawRecord* noEdge = rect(BUILDER_QUESTION_NO.x0, BUILDER_QUESTION_NO.y0,
                                          rectWidth(BUILDER_QUESTION_NO), rectHeight(BUILDER_QUESTION_NO), true);
        ASSERT_NE(yesEdge, nullptr);
        ASSERT_NE(noEdge, nullptr);
        EXPECT_EQ(yesEdge->color[0] == CHOSEN_EDGE_RED, yes);
        EXPECT_EQ(noEdge->color[0] == CHOSEN_EDGE_RED, !yes);
        EXPECT_NE(t.text("YES"), nullptr);
        EXPECT_NE(t.text("NO"), nullptr);
    }
}

}  // namespace
}  // namespace vn
