// The skill tree overlay and the admin console panel, checked from the recorded canvas calls:
// header numbers and the experience bar, tabs and headings, the row and card looks, the detail
// box, the respec box and the action label, the status strip, and the console's line limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run_hud_frames.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::RecordingRenderer;

// Keeps one recording renderer per test and looks things up in its log by text or by corner
// position. The console tests use the same fixture but call their own draw method.
class SkillOverlay : public ::testing::Test {
protected:
    // Clears the log first, so the checks see only the latest frame. Tests draw several times, and
    // a record pointer taken from t.text belongs to the log, so it must not be used after the next
    // draw.
    void draw(const Scene3DGLFrame& f) {
        t.log.records.clear();
        t.r.drawSkillOverlay2D(f);
    }
    // A default frame with only the open flag set; each test fills in just what it checks.
    static Scene3DGLFrame open() {
        Scene3DGLFrame f;
        f.skillUiOpen = true;
        return f;
    }
    bool has(const std::string& s) const { return t.text(s) != nullptr; }
    // Finds rectangles by their exact top left corner, filled or outlined, whatever their size.
    // Several can share a corner, such as a bar and its fill, so callers check the count before
    // they index. The plain float compare works because the positions used are whole numbers.
    std::vector<UiDrawRecord> rectsAt(float x, float y, bool outline) const {
        std::vector<UiDrawRecord> out;
        for (const auto& rec : t.of(UiDrawKind::Rect)) {
            if (rec.x == x && rec.y == y && rec.outline == outline) out.push_back(rec);
        }
        return out;
    }

    RecordingRenderer t;
};

TEST_F(SkillOverlay, ClosedDrawsNothing) {
    Scene3DGLFrame f;
    draw(f);
    EXPECT_TRUE(t.log.records.empty());
}

// With no controls in the frame the panel still stands: nine empty rows, an empty detail box
// and no action; the declared tree's confirm button words the selected entry's action.
TEST_F(SkillOverlay, EmptyTreeShowsNineEmptyRowsAndInvestLabel) {
    Scene3DGLFrame f = open();
    draw(f);
    EXPECT_EQ(t.text("INVEST 1 POINT"), nullptr);
    // Rows start at y 78 and stand 25 apart, each 22 high, which leaves a gap of 3. The last one,
    // i = 8, is at 278.
    for (int i = 0; i < 9; ++i) {
        const auto fill = rectsAt(24, 78.0f + 25.0f * i, false);
        ASSERT_EQ(fill.size(), 1u) << i;
        EXPECT_FLOAT_EQ(fill[0].w, 370);
        EXPECT_FLOAT_EQ(fill[0].h, 22);
        EXPECT_FLOAT_EQ(fill[0].color[2], 0.05f);
    }
    // A tenth row would start at y 303, so nothing filled may begin there.
    EXPECT_TRUE(rectsAt(24, 78.0f + 25.0f * 9, false).empty());
    // Detail box drawn, nothing in it.
    for (const auto& rec : t.of(UiDrawKind::Text)) EXPECT_NE(rec.y, 88) << rec.text;
    // The same frame drawn again with controls, so the label can only have come from them.
    f.skillControls = test::declaredSkillTree(0, 0);
    draw(f);
    const auto* invest = t.text("INVEST 1 POINT");
    ASSERT_NE(invest, nullptr) << "INVEST 1 POINT";
    EXPECT_FLOAT_EQ(invest->x, 446);
    EXPECT_TRUE(has("LMB SELECTS ONLY   ENTER / E CONFIRMS   K CLOSE"));
}

TEST_F(SkillOverlay, HeaderLevelAndExperience) {
    struct Case {
        int level, xp, xpToNext;
        bool maxLevel;
        float bar;
        std::string xpText;
    };
    // The bar is 176 wide at full: 50 of 200 gives 176 x 0.25 = 44. Too much experience stops at
    // 176 and a negative amount at 0, yet the text keeps the raw numbers. MAX LEVEL shows at level
    // 50 even with 100 to go, and at level 12 when there is nothing to go, which also avoids a
    // division by zero.
    const Case cases[] = {
        {50, 10, 100, true, 0, ""},
        {12, 10, 0, true, 0, ""},
        {12, 50, 200, false, 44, "50 / 200 XP"},
        {12, 900, 200, false, 176, "900 / 200 XP"},
        {12, -20, 200, false, 0, "-20 / 200 XP"},
    };
    for (const auto& c : cases) {
        // Folds level and experience into one number to tell the cases apart: 12 and 50 give
        // 12050.
        SCOPED_TRACE(c.level * 1000 + c.xp);
        Scene3DGLFrame f = open();
        f.playerLevel = c.level;
        f.skillUiState.xp = c.xp;
        f.skillUiState.xpToNext = c.xpToNext;
        f.skillUiState.skillPoints = 3;
        f.skillUiState.majorPoints = -1;
        draw(f);
        EXPECT_TRUE(has("LV " + std::to_string(c.level) + " / 50"));
        EXPECT_EQ(has("MAX LEVEL"), c.maxLevel);
        EXPECT_TRUE(has("SKILL PTS 3   MAJOR PTS -1"));
        const auto bars = rectsAt(428, 34, false);
        // Two filled rectangles share the bar's corner, the full-width track first and the fill
        // second. The fill is recorded even at width 0, so the count stays 2 for the negative
        // case. At the maximum level neither is drawn.
        if (c.maxLevel) {
            EXPECT_TRUE(bars.empty());
        } else {
            ASSERT_EQ(bars.size(), 2u);
            EXPECT_FLOAT_EQ(bars[0].w, 176);
            EXPECT_FLOAT_EQ(bars[1].w, c.bar);
            EXPECT_TRUE(has(c.xpText));
        }
    }
}

TEST_F(SkillOverlay, TabsAndHeading) {
    struct Case {
        int tab;
        int boxSelected;  // -1: none
        const char* heading;
    };
    for (const auto& c : {Case{1, 1, "SURVIVAL / ENDURANCE"}, Case{3, 3, "MELEE / CLOSE QUARTERS"},
                          Case{0, 0, "COMBAT / ASSAULT"}}) {
        SCOPED_TRACE(c.tab);
        Scene3DGLFrame f = open();
        f.skillControls = test::declaredSkillTree(c.tab, 0);
        f.skillUiState.treeSpent = 6;
        draw(f);
        EXPECT_TRUE(has(c.heading));
        EXPECT_TRUE(has("TREE SPENT 6"));
        for (int k = 0; k < 4; ++k) {
            // Tab boxes are 90 wide and 96 apart, so they start at 24, 120, 216 and 312. The red
            // part of the outline tells the chosen one from the others.
            const auto box = rectsAt(24.0f + 96.0f * k, 45, true);
            ASSERT_EQ(box.size(), 1u);
            EXPECT_FLOAT_EQ(box[0].w, 90);
            EXPECT_FLOAT_EQ(box[0].color[0], k == c.boxSelected ? 0.68f : 0.28f);
        }
        const auto* survival = t.text("SURVIVAL");
        ASSERT_NE(survival, nullptr) << "SURVIVAL";
        // The labels have no common inset: SURVIVAL is 10 in from its box at 120, TACTICS 18 in
        // from its box at 216.
        EXPECT_FLOAT_EQ(survival->x, 130);
        const auto* tactics = t.text("TACTICS");
        ASSERT_NE(tactics, nullptr) << "TACTICS";
        EXPECT_FLOAT_EQ(tactics->x, 234);
    }
}

TEST_F(SkillOverlay, RowLooks) {
    struct Case {
        const char* name;
        bool selected, enabled, maxed;
        float fillG, outlineR, nameR, detailR;
    };
    // Selection decides the fill first, then enabled, then locked. The outline goes by selected,
    // maxed, enabled, locked, in that order. Name and detail follow another rule: a maxed row has
    // a bright name and gold detail even when it isn't enabled, but loses both once it is selected
    // and not enabled.
    const Case cases[] = {
        {"selected", true, false, false, 0.18f, 0.72f, 0.39f, 0.57f},
        {"selected, enabled", true, true, false, 0.18f, 0.72f, 0.76f, 0.57f},
        {"maxed, not enabled, selected", true, false, true, 0.18f, 0.72f, 0.39f, 0.57f},
        {"maxed, not enabled, not selected", false, false, true, 0.055f, 0.5f, 0.76f, 0.84f},
        {"maxed, enabled, selected", true, true, true, 0.18f, 0.72f, 0.76f, 0.84f},
        {"maxed, enabled", false, true, true, 0.095f, 0.5f, 0.76f, 0.84f},
        {"enabled", false, true, false, 0.095f, 0.3f, 0.76f, 0.57f},
        {"locked", false, false, false, 0.055f, 0.2f, 0.39f, 0.57f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Selecting entry 11 moves the cursor off the rows, so row 1 is drawn unselected without
        // another row taking part.
        Scene3DGLFrame f = open();
        // The row selected, or the respec box.
        f.skillControls = test::declaredSkillTree(0, c.selected ? 1 : 11);
        // Must come after the tree is declared, as it overwrites entry 1 of that list. Row 1 is
        // the one at y 78 + 25 = 103, read below.
        test::skillEntry(f.skillControls, 1, "STEADY AIM", "+5% ACCURACY", "2/5", c.enabled, c.maxed);
        draw(f);
        const auto fill = rectsAt(24, 103, false);
        const auto outline = rectsAt(24, 103, true);
        ASSERT_EQ(fill.size(), 1u);
        // The focused row, the chosen one here, carries the focus mark's outline too.
        ASSERT_EQ(outline.size(), c.selected ? 2u : 1u);
        EXPECT_FLOAT_EQ(fill[0].color[1], c.fillG);
        // With two outlines on the corner the first is the row's own and the second the focus
        // mark's, so only index 0 carries the look under test.
        EXPECT_FLOAT_EQ(outline[0].color[0], c.outlineR);
        const auto* name = t.text("STEADY AIM");
        ASSERT_NE(name, nullptr);
        EXPECT_FLOAT_EQ(name->x, 34);
        EXPECT_FLOAT_EQ(name->y, 110);
        EXPECT_FLOAT_EQ(name->color[0], c.nameR);
        const auto* detail = t.text("2/5");
        ASSERT_NE(detail, nullptr);
        EXPECT_FLOAT_EQ(detail->x, 292);
        EXPECT_FLOAT_EQ(detail->color[0], c.detailR);
    }
}

TEST_F(SkillOverlay, DetailBoxCardsRespecAndAction) {
    struct Case {
        int cursor;
        bool safeRoom;
        const char* action;
        bool detail;
        float respecOutlineR;
    };
    // Entries 0 to 8 are rows, 9 and 10 the two cards, 11 the respec box, and the action label
    // follows the kind under the cursor. Only cursor 1 shows the detail text, because it belongs
    // to entry 1.
    const Case cases[] = {
        {1, true, "INVEST 1 POINT", true, 0.42f},
        {5, true, "INVEST 1 POINT", false, 0.42f},  // another row: its own detail
        {9, true, "UNLOCK MAJOR", false, 0.42f},
        {10, false, "UNLOCK MAJOR", false, 0.42f},
        {11, false, "CONFIRM RESPEC", false, 0.88f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cursor);
        Scene3DGLFrame f = open();
        f.skillControls = test::declaredSkillTree(0, c.cursor, c.safeRoom);
        // The safe room state goes in twice, into the declared controls above and into the frame's
        // own state here. The two must agree for the texts checked below.
        f.skillUiState.inSafeRoom = c.safeRoom ? 1 : 0;
        f.skillUiState.respecCost = 420;
        test::skillEntry(f.skillControls, 0, "A", "", "", false, false);
        test::skillEntry(f.skillControls, 1, "OVERCLOCK", "FASTER RELOAD", "RANK 1", true, false);
        test::skillEntry(f.skillControls, 9, "JUGGERNAUT", "ARMOUR", "UNLOCKED", false, true);
        test::skillEntry(f.skillControls, 10, "PHANTOM", "CLOAK", "LV 20", false, false);
        draw(f);
        EXPECT_TRUE(has(c.action));
        const auto* title = t.text("OVERCLOCK");
        ASSERT_NE(title, nullptr);  // the row itself
        // The row shows its name whatever the cursor is on, but its description only appears in
        // the detail box when that row is selected.
        EXPECT_EQ(t.text("FASTER RELOAD") != nullptr, c.detail);
        if (c.detail) {
            const auto* reload = t.text("FASTER RELOAD");
            ASSERT_NE(reload, nullptr) << "FASTER RELOAD";
            EXPECT_FLOAT_EQ(reload->y, 105);
        }
        EXPECT_EQ(has("SAFE ROOM // 420 SCR"), c.safeRoom);
        EXPECT_EQ(has("SAFE ROOM ONLY"), !c.safeRoom);
        const auto respecOutline = rectsAt(410, 274, true);
        // Only the presence of an outline is asserted, not the count, since the entry under the
        // cursor may carry a second one. The first is the box's own.
        ASSERT_FALSE(respecOutline.empty());
        EXPECT_FLOAT_EQ(respecOutline[0].color[0], c.respecOutlineR);
        // Maxed card gold, selected card green.
        const auto maxedCard = rectsAt(410, 142, true);
        ASSERT_FALSE(maxedCard.empty());
        // Gold holds for every case, including cursor 9 where this card is the selected one: maxed
        // wins over selected on a card.
        EXPECT_FLOAT_EQ(maxedCard[0].color[0], 0.84f);
        const auto secondCard = rectsAt(410, 200, true);
        ASSERT_FALSE(secondCard.empty());
        EXPECT_FLOAT_EQ(secondCard[0].color[0], c.cursor == 10 ? 0.7f : 0.32f);
        const auto* juggernaut = t.text("JUGGERNAUT");
        ASSERT_NE(juggernaut, nullptr) << "JUGGERNAUT";
        EXPECT_FLOAT_EQ(juggernaut->color[0], 0.93f);
        const auto* level = t.text("LV 20");
        ASSERT_NE(level, nullptr) << "LV 20";
        EXPECT_FLOAT_EQ(level->y, 239);
    }
}

// Each part of the tree is drawn from the control that does its work, wherever the list declares
// it: the same tree declared back to front draws the same words at the same places.
TEST_F(SkillOverlay, PartsAreFoundByWhatTheyDoNotByTheirPlaceInTheList) {
    Scene3DGLFrame f = open();
    f.skillControls = test::declaredSkillTree(2, 9, true);
    test::skillEntry(f.skillControls, 1, "OVERCLOCK", "FASTER RELOAD", "RANK 1", true, false);
    test::skillEntry(f.skillControls, 9, "JUGGERNAUT", "ARMOUR", "UNLOCKED", false, true);
    // Turns each drawn text into its words and position, then sorts. The reversed list may be
    // drawn in another order, so the test compares what stands where and not the sequence of
    // calls.
    const auto words = [this] {
        std::vector<std::string> out;
        for (const UiDrawRecord& rec : t.of(UiDrawKind::Text)) {
            out.push_back(rec.text + " @" + std::to_string(rec.x) + "," + std::to_string(rec.y));
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    draw(f);
    const std::vector<std::string> inOrder = words();
    // These two guard the comparison: without them two frames that both lacked the row or the
    // action would count as equal.
    ASSERT_TRUE(has("OVERCLOCK"));
    ASSERT_TRUE(has("UNLOCK MAJOR"));
    // The cursor was given when the tree was declared, so reversing the list moves the selected
    // control with the others and the frame itself is left alone.
    std::reverse(f.skillControls.begin(), f.skillControls.end());
    draw(f);
    EXPECT_EQ(words(), inOrder);
}

// The screen covers the HUD's banner, so a purchase's result or refusal shows on the screen's own
// strip, over the panel, for as long as the banner would; a long line is drawn smaller to fit.
TEST_F(SkillOverlay, BannerLineShowsOnTheStatusStrip) {
    struct Case {
        std::string line;
        float scale;
    };
    // 100 bitmap glyphs at 0.66 are 389.4 wide; the strip leaves 370 - 2 x 6 = 358.
    const Case cases[] = {{"NO SKILL POINTS", 0.66f},
                          {"SPEND 10 POINTS IN TREE FIRST", 0.66f},
                          {"NEURAL RECALIBRATION COMPLETE", 0.66f},
                          {std::string(100, 'W'), 0.66f * 358.0f / 389.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Scene3DGLFrame f = open();
        f.bannerText = c.line;
        draw(f);
        // The strip starts just under the ninth row, which ends at 278 + 22 = 300, and has the
        // same left edge and width as the rows.
        const auto strip = rectsAt(24, 304, false);
        ASSERT_EQ(strip.size(), 1u);
        EXPECT_FLOAT_EQ(strip[0].w, 370);
        EXPECT_FLOAT_EQ(strip[0].h, 16);
        const auto* line = t.text(c.line);
        ASSERT_NE(line, nullptr);
        EXPECT_FLOAT_EQ(line->x, 30);
        EXPECT_FLOAT_EQ(line->y, 309);
        EXPECT_NEAR(line->scale, c.scale, 1e-4);
        // The extra 0.01 allows for float rounding when the shrunk line fills the room exactly.
        EXPECT_LE(line->w, 358.01f);
        // Drawn after the panel and the strip: the line is on top.
        EXPECT_EQ(&t.log.records.back(), line);
    }
    // Without a banner the strip itself must be absent too, not just empty.
    Scene3DGLFrame quiet = open();
    draw(quiet);
    EXPECT_TRUE(rectsAt(24, 304, false).empty());
}

// ---- Admin console ------------------------------------------------------------------------------

TEST_F(SkillOverlay, AdminConsolePanel) {
    // The box holds the lines the presses see it hold, the title bar and 15 a line, at most 12;
    // the lines the game wrote fill it from the top.
    struct Case {
        int boxLines;
        std::size_t lines;
        float height;
    };
    // The height is 44 + 15 x lines: 9 lines give 179 and 12 give 224. The first case has only
    // three texts but keeps the height for nine, and a request for 20 is cut to 12.
    for (const auto& c : {Case{9, 3, 179}, Case{9, 9, 179}, Case{12, 20, 224}, Case{20, 20, 224}}) {
        SCOPED_TRACE(c.lines);
        Scene3DGLFrame f;
        // Two fields share a name: the one under shown is the number of lines the box holds, the
        // one on the frame is the texts themselves.
        f.shown.adminConsoleLines = c.boxLines;
        for (std::size_t i = 0; i < c.lines; ++i) f.adminConsoleLines.push_back("LINE " + std::to_string(i));
        // This test doesn't go through draw(), so it has to clear the log itself before each call.
        t.log.records.clear();
        t.r.drawAdminConsoleOverlay(f);
        const auto panel = rectsAt(22, 42, false);
        ASSERT_EQ(panel.size(), 1u);
        EXPECT_FLOAT_EQ(panel[0].w, 596);
        EXPECT_FLOAT_EQ(panel[0].h, c.height);
        EXPECT_TRUE(has("SERVER ADMIN CONSOLE"));
        const auto rows = static_cast<std::size_t>(std::min(c.boxLines, 12));
        // One text is the title, the rest are lines. Three lines in a box of nine make 4 texts,
        // twenty lines in a box of twelve make 13.
        EXPECT_EQ(t.texts().size(), 1 + std::min(c.lines, rows));
        if (c.lines >= 12) {
            const auto* line11 = t.text("LINE 11");
            ASSERT_NE(line11, nullptr) << "LINE 11";
            // Lines start at y 73, so the twelfth is at 73 + 165 = 238, and a thirteenth may not
            // appear.
            EXPECT_FLOAT_EQ(line11->y, 73 + 15 * 11);
            EXPECT_FALSE(has("LINE 12"));
        }
        if (c.lines > 0) {
            const auto* line0 = t.text("LINE 0");
            ASSERT_NE(line0, nullptr) << "LINE 0";
            // The first line is brighter than the second, which shows the colour depends on the
            // line.
            EXPECT_FLOAT_EQ(line0->color[0], 1.0f);
            const auto* line1 = t.text("LINE 1");
            ASSERT_NE(line1, nullptr) << "LINE 1";
            EXPECT_FLOAT_EQ(line1->color[0], 0.72f);
        }
    }
    Scene3DGLFrame f;
    f.shown.adminConsoleLines = 9;
    // 150 characters, with the letter changing exactly at the limit: the text found must be the 92
    // x's with no y after them.
    f.adminConsoleLines = {std::string(92, 'x') + std::string(58, 'y')};
    t.log.records.clear();
    t.r.drawAdminConsoleOverlay(f);
    EXPECT_TRUE(has(std::string(92, 'x')));
    // A box of zero lines hides the whole console, title included, although the frame still holds
    // a text.
    f.shown.adminConsoleLines = 0;
    t.log.records.clear();
    t.r.drawAdminConsoleOverlay(f);
    EXPECT_TRUE(t.log.records.empty());
}

TEST_F(SkillOverlay, ConfirmHintNamesTheBoundKey) {
    Scene3DGLFrame f = open();
    // The hint is drawn word for word from the frame. The second check shows that it replaces the
    // default text and isn't drawn beside it.
    f.keyHints.skillTree = "LMB SELECTS ONLY   ENTER / Q CONFIRMS   K CLOSE";
    draw(f);
    EXPECT_TRUE(has("LMB SELECTS ONLY   ENTER / Q CONFIRMS   K CLOSE"));
    EXPECT_FALSE(has("LMB SELECTS ONLY   ENTER / E CONFIRMS   K CLOSE"));
}

}  // namespace
}  // namespace vn
