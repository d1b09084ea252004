// The base builder on the safe-room HUD checked from its recorded calls without GL: banner or
// panel, the tool tabs, each tool page's rectangles, the bottom buttons and status line, and
// the preview's name and action label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/safe_room_builder_panel.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::RecordingRenderer;

class BuilderPanel : public ::testing::Test {
protected:
    void draw(const Scene3DGLFrame& f) {
        t.log.records.clear();
        t.r.drawSafeRoomHudOverlay(f, 1280, 720);
    }
    const UiDrawRecord* rect(float x, float y, float w, float h, bool outline) const {
        for (const auto& rec : t.log.records) {
            if (rec.kind == UiDrawKind::Rect && rec.outline == outline && rec.x == x && rec.y == y && rec.w == w &&
                rec.h == h)
                return &rec;
        }
        return nullptr;
    }
    void expectText(const std::string& s, float x, float y) const {
        const UiDrawRecord* rec = t.text(s);
        ASSERT_NE(rec, nullptr) << s;
        EXPECT_FLOAT_EQ(rec->x, x) << s;
        EXPECT_FLOAT_EQ(rec->y, y) << s;
    }
    static Scene3DGLFrame builder(int tool) {
        Scene3DGLFrame f;
        f.builderActive = true;
        f.builderSelection = {0, 0, 0, 1, 0, tool};
        return f;
    }
    RecordingRenderer t;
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
        f.builderTargetValid = c.accepted;
        draw(f);
        // Under the top buttons and left of the party list.
        expectText("PLACEMENT MODE", 114, 66);
        expectText(c.hint, 114, 80);
        const UiDrawRecord* edge = rect(100, 58, 350, 34, true);
        ASSERT_NE(edge, nullptr);
        EXPECT_FLOAT_EQ(edge->color[0], c.edgeRed);
        EXPECT_EQ(t.text("SAFE BASE BUILDER"), nullptr);
        EXPECT_EQ(t.text("PREVIEW"), nullptr);
        EXPECT_EQ(rect(14, 56, 244, 300, true), nullptr);
    }
    Scene3DGLFrame closed = builder(1);
    closed.builderActive = false;
    draw(closed);
    EXPECT_EQ(t.text("SAFE BASE BUILDER"), nullptr);
}

TEST_F(BuilderPanel, ToolTabsMarkTheActiveTool) {
    for (int tool = 0; tool < 4; ++tool) {
        SCOPED_TRACE(tool);
        draw(builder(tool));
        const char* labels[4] = {"PAINT", "DECOR", "MODULE", "SELECT"};
        for (int i = 0; i < 4; ++i) {
            const float x = 24.0f + 54.0f * i;
            const float w = i == 2 ? 58.0f : 50.0f;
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
    const std::vector<Case> cases = {{0, "FLOOR COLOR", "PREVIEW"},
                                     {1, "DECOR INVENTORY", "PLACE DECOR"},
                                     {2, "FUNCTIONAL MODULES", "MOVE MODULE"},
                                     {3, "SELECT / MOVE DECOR", "MOVE SELECTED"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        EXPECT_STREQ(builderActionLabel(c.tool), c.action);
        draw(builder(c.tool));
        expectText(c.heading, 28, 116);
        // "PREVIEW" is also the preview box title, so look for the button label by place.
        bool found = false;
        for (const auto& rec : t.of(UiDrawKind::Text)) found |= rec.text == c.action && rec.x == 500 && rec.y == 220;
        EXPECT_TRUE(found);
        EXPECT_NE(rect(478, 212, 140, 24, true), nullptr);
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
    f.overlayLines = {{"CRATE STACK", "x3", "", false, true, false},
                      {"HOLOGRAPHIC WORLD GLOBE", "x1", "", true, true, false}};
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

    f.overlayLines.clear();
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

TEST_F(BuilderPanel, SelectPageShowsThePickedDecorNumber) {
    Scene3DGLFrame f = builder(3);
    draw(f);
    expectText("CLICK DECOR IN WORLD", 28, 136);
    expectText("CLICK NEW POSITION TO MOVE", 28, 153);
    expectText("RIGHT CLICK = REMOVE", 28, 170);
    for (const auto& rec : t.of(UiDrawKind::Text)) EXPECT_NE(rec.text.rfind("SELECTED #", 0), 0u);
    f.builderItem = 4097;
    draw(f);
    expectText("SELECTED #4097", 28, 196);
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
    EXPECT_NE(rect(160, 340, 78, 14, false), nullptr);  // ends inside the panel (356)
}

}  // namespace
}  // namespace vn
