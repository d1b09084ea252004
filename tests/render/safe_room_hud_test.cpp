// The safe-room HUD checked from its recorded calls without GL: the top-button contract the
// game hit-tests, which buttons show as active, the prompt box, the chat box, the party list,
// the invite popup, the extraction summary and which 3D preview is asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/builder_panel_layout.h"
#include "core/chat_panel_layout.h"
#include "core/hud_layout.h"
#include "core/panel_order.h"
#include "render/safe_room_hud.h"
#include "render/safe_room_top_panels.h"
#include "safe_room_hud_frames.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::RecordingRenderer;

// Draws the safe-room HUD into a recording renderer and looks its calls up by text, place or
// order, so no GL is needed. A test fills a frame, passes it to draw, which empties the log and
// runs the overlay, and then searches the records left behind. The order of the records is the
// order of drawing, which is how tests tell what lies over what. Pointers returned by the lookups
// point into that log, so they must be read before the next draw clears it. The preview test at
// the end needs no renderer and calls its function directly.
class SafeRoomHud : public ::testing::Test {
protected:
    // Clearing first keeps a lookup from finding a call of an earlier frame, which matters in
    // tests that draw twice to show that something has gone. Only the records are cleared: a
    // pointer position set in the log stays for the following draws. The 1280 by 720 is the size
    // passed to the renderer; the places the tests expect are in canvas units.
    void draw(const Scene3DGLFrame& f) {
        t.log.records.clear();
        t.r.drawSafeRoomHudOverlay(test::withHudControls(f), 1280, 720);
    }
    // The whole string has to match, so looking for "MARKET" does not find the hint "ENTER CHAT
    // SOCIAL   PARTY   MARKET" or a waiting label with dots after it.
    bool hasText(const std::string& s) const { return t.text(s) != nullptr; }
    // A box that is filled and outlined leaves two records, and outline picks which of them is
    // looked up. The place and size are those of the canvas, so a panel that moves by a unit is
    // not found.
    const UiDrawRecord* rect(float x, float y, float w, float h, bool outline) const {
        return t.rect(x, y, w, h, outline);
    }
    // Finds chat lines by place, since their words can be anything: x 16 and y from 245 up to but
    // not including 320. The header's texts share x 16 but lie far above that band. Each line is
    // returned with its y cut to a whole number, as "L4@245", and in drawing order, so one
    // comparison checks words, places and order.
    std::vector<std::string> chatTexts() const {
        std::vector<std::string> out;
        for (const auto& rec : t.log.records) {
            if (rec.kind == UiDrawKind::Text && rec.x == 16.0f && rec.y >= 245.0f && rec.y < 320.0f)
                out.push_back(rec.text + "@" + std::to_string(static_cast<int>(rec.y)));
        }
        return out;
    }

    RecordingRenderer t;
};

// A starting frame with the usual online panels marked as shown. The flag and the shown record are
// separate, so a test that wants another panel sets it in shown as well as filling in that panel's
// data.
Scene3DGLFrame onlineRoom() {
    Scene3DGLFrame f;
    f.onlineRoom = true;
    f.shown = test::onlineRoomShown();
    return f;
}
// The room offline shows its title box alone.
Scene3DGLFrame offlineRoom() {
    Scene3DGLFrame f;
    // The rest of the shown record keeps its defaults, so a test on this frame can add one thing,
    // such as a prompt or a banner, without the online panels around it.
    f.shown.header = true;
    return f;
}

TEST_F(SafeRoomHud, HeaderShowsTitleAndStatusNumbersInOrder) {
    Scene3DGLFrame f = offlineRoom();
    f.roomTitle = "VOSS HIDEOUT";
    // The four numbers all differ, so two of them swapped in the status line would change the
    // expected string.
    f.playerLevel = 12;
    f.hudScrap = 4350;
    f.hudValue = 77;
    f.unspentSkillPoints = 3;
    draw(f);
    const UiDrawRecord* title = t.text("VOSS HIDEOUT");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->x, 16);
    EXPECT_FLOAT_EQ(title->y, 15);
    EXPECT_FLOAT_EQ(title->scale, 0.86f);
    const UiDrawRecord* status = t.text("LV 12  SCRAP 4350  EX 77  SP 3");
    ASSERT_NE(status, nullptr);
    EXPECT_FLOAT_EQ(status->x, 16);
    EXPECT_FLOAT_EQ(status->y, 30);
    EXPECT_NE(rect(8, 8, 260, 38, false), nullptr);
    EXPECT_NE(rect(8, 8, 260, 38, true), nullptr);
}

// The size goes by the length of the label: MARKET and SOCIAL with six letters keep 0.6, RECORDS
// and CHANNEL with seven and SETTINGS with eight drop to 0.5. Adding or reordering a button means
// changing this list together with the table.
TEST_F(SafeRoomHud, TopButtonsFollowTheTableWithFittedLabels) {
    struct Want {
        const char* label;
        float scale;  // labels longer than six letters are drawn smaller
    };
    const std::vector<Want> want = {
        {"GEAR", 0.6f}, {"BASE", 0.6f},  {"MARKET", 0.6f},  {"RECORDS", 0.5f}, {"SHOP", 0.6f},
        {"SOCIAL", 0.6f}, {"PARTY", 0.6f}, {"CHANNEL", 0.5f}, {"PVP", 0.6f},     {"SETTINGS", 0.5f},
    };
    // The loop below indexes the table by this list's size, so unequal lengths must stop the test
    // here, before an entry past the end is read.
    ASSERT_EQ(want.size(), TOP_BAR_BUTTONS.size());
    draw(onlineRoom());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const Want& w = want[i];
        SCOPED_TRACE(w.label);
        EXPECT_STREQ(TOP_BAR_BUTTONS[i].label, w.label);
        const CanvasRect at = topBarButtonBox(TOP_BAR_BUTTONS[i]);
        // The corner comes from the shared layout, but the 66 by 20 size is written out, so a
        // change of the button size has to be made here on purpose.
        EXPECT_NE(rect(at.x0, at.y0, 66, 20, false), nullptr);
        EXPECT_NE(rect(at.x0, at.y0, 66, 20, true), nullptr);
        const UiDrawRecord* label = t.text(w.label);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->x, at.x0 + 7);
        EXPECT_FLOAT_EQ(label->y, at.y0 + 6);
        EXPECT_FLOAT_EQ(label->scale, w.scale);
    }
}

// In another player's room the BASE button is the way home and says so; the others keep theirs.
TEST_F(SafeRoomHud, AVisitorsBaseButtonReadsHome) {
    Scene3DGLFrame f = onlineRoom();
    f.topBarControls = test::topBarControlsOf(f, false);
    draw(f);
    // Entry 1 is BASE, as the label test above pins down. The table's own label stays BASE; only
    // the declared control reads otherwise, and the box does not move.
    const CanvasRect at = topBarButtonBox(TOP_BAR_BUTTONS[1]);
    const UiDrawRecord* home = t.text("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_FLOAT_EQ(home->x, at.x0 + 7);
    EXPECT_FLOAT_EQ(home->y, at.y0 + 6);
    EXPECT_EQ(t.text("BASE"), nullptr);
    EXPECT_NE(t.text("GEAR"), nullptr);
}

// The top bar is drawn as the game declared it: lit (its stripe the green of a choice) exactly where
// a button is chosen, the PVP button underlined red always (a bar at its left would read as a
// choice or the focus), dim with its label running dots while its
// request is out, the focus marked on the selected one, and only the buttons declared (a wide
// overlay covers the second row).
TEST_F(SafeRoomHud, TopButtonsAreDrawnAsDeclared) {
    // A null pending or focus means that no button is in that state. Cases that leave focus out
    // get null from its default.
    struct Case {
        const char* name;
        int overlayMode;
        std::vector<std::string> lit;
        const char* pending;
        const char* focus = nullptr;
    };
    // The cases also pair states that could hide each other: PVP with both its stripe and its
    // underline, the focus on one button while another is lit, and focus and choice on the same
    // button.
    const std::vector<Case> cases = {
        {"nothing lit", 0, {}, nullptr},
        {"social lit", 1, {"SOCIAL"}, nullptr},
        {"two lit", 0, {"BASE", "GEAR"}, nullptr},
        {"pvp lit", 0, {"PVP"}, nullptr},
        {"records over the second row", 5, {"RECORDS"}, nullptr},
        {"market waiting", 0, {}, "MARKET"},
        {"the keys on SHOP, SOCIAL lit", 1, {"SOCIAL"}, nullptr, "SHOP"},
        {"the keys on the lit BASE", 0, {"BASE"}, nullptr, "BASE"},
    };
    const std::array<float, 4> green = CHOSEN_EDGE_BAR;
    const std::array<float, 4> red{1.0f, 0.25f, 0.20f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f = onlineRoom();
        f.shown.overlayMode = c.overlayMode;
        // The controls are made from the frame after the overlay is set, so what is declared
        // belongs to the panels this case shows.
        f.topBarControls = test::topBarControlsOf(f);
        for (UiControl& b : f.topBarControls) {
            // All three states are assigned on every control, true or false, so nothing the helper
            // may have set by itself leaks into a case.
            b.chosen = std::find(c.lit.begin(), c.lit.end(), b.label) != c.lit.end();
            b.pending = c.pending != nullptr && b.label == c.pending;
            b.selected = c.focus != nullptr && b.label == c.focus;
        }
        draw(f);
        for (const TopBarButton& b : TOP_BAR_BUTTONS) {
            SCOPED_TRACE(b.label);
            const CanvasRect at = topBarButtonBox(b);
            // Rows count from 0, so row 1 is the second. A covered button must leave no stripe,
            // underline or outline at all.
            const bool covered = b.row == 1 && c.overlayMode == 5;
            const bool lit = std::find(c.lit.begin(), c.lit.end(), b.label) != c.lit.end();
            const bool pvp = std::string(b.label) == "PVP";
            // The stripe takes x 2 to 4 inside the button and the focus bar x 3 to 6. They overlap
            // by a unit, so only the exact sizes, 2 by 16 and 3 by 14, tell one from the other
            // when both are drawn.
            const UiDrawRecord* stripe = rect(at.x0 + 2, at.y0 + 2, 2, 16, false);
            EXPECT_EQ(stripe != nullptr, !covered && lit);
            // EXPECT does not end the test on a failure, so the colour is read only when the
            // stripe was found.
            if (stripe != nullptr) EXPECT_EQ(stripe->color, green);
            // The line is 58 wide, the button's 66 less 4 at either end, and starts 3 above the
            // button's foot, clear of the place where the stripe is looked for.
            const UiDrawRecord* underline = rect(at.x0 + 4, at.y1 - 3, 58, 1, false);
            EXPECT_EQ(underline != nullptr, !covered && pvp);
            if (underline != nullptr) EXPECT_EQ(underline->color, red);
            EXPECT_EQ(rect(at.x0, at.y0, 66, 20, true) != nullptr, !covered);
            const bool focused = c.focus != nullptr && std::string(b.label) == c.focus;
            EXPECT_EQ(rect(at.x0 + 3, at.y0 + 3, 3, 14, false) != nullptr, focused) << "the focus's orange bar";
            bool marked = false;
            // The focus mark is a record kind of its own, apart from the orange bar, and has to
            // cover the button's whole box. Both must appear on the focused button and on no
            // other.
            for (const UiDrawRecord& rec : t.of(UiDrawKind::FocusMark)) {
                marked = marked || (rec.x == at.x0 && rec.y == at.y0 && rec.w == 66 && rec.h == 20);
            }
            EXPECT_EQ(marked, focused);
        }
        if (c.pending != nullptr) {
            // The plain word must be gone, not drawn beneath the waiting text. The search below
            // matches only the start, the word, a space and a first dot, so the test does not
            // depend on how many dots the running label shows at that moment.
            EXPECT_EQ(t.text(c.pending), nullptr);
            const UiDrawRecord* working = nullptr;
            for (const UiDrawRecord& rec : t.log.records) {
                if (rec.kind == UiDrawKind::Text && rec.text.rfind(std::string(c.pending) + " .", 0) == 0) working = &rec;
            }
            ASSERT_NE(working, nullptr);
            EXPECT_EQ(working->color[0], OVERLAY_INERT_TEXT.r);
            EXPECT_EQ(working->color[1], OVERLAY_INERT_TEXT.g);
            // MARKET has six letters and so is drawn at 0.6. With its dots the text is longer than
            // six, yet it must not shrink to the 0.5 of long labels, or the word would change size
            // while waiting.
            EXPECT_FLOAT_EQ(working->scale, 0.6f);  // the size of the word it stands for
        }
    }
}

TEST_F(SafeRoomHud, OfflineRoomHasNoButtonsNoChatAndTheLoadoutHint) {
    Scene3DGLFrame f = offlineRoom();
    // A chat line is present on purpose: the chat must stay away because the room is offline, not
    // because there is nothing to show.
    f.chatLines = {"hello"};
    draw(f);
    for (const TopBarButton& b : TOP_BAR_BUTTONS) EXPECT_FALSE(hasText(b.label)) << b.label;
    EXPECT_FALSE(hasText("CHAT // GLOBAL // ENTER"));
    EXPECT_EQ(rect(10, 326, 276, 22, false), nullptr);
    // The hint names the pack key bound now (the frame's words): the default Tab when unfilled.
    const UiDrawRecord* hint = t.text("TAB LOADOUT   K SKILLS");
    ASSERT_NE(hint, nullptr);
    EXPECT_FLOAT_EQ(hint->x, 360);
    EXPECT_FLOAT_EQ(hint->y, 335);
    EXPECT_NE(rect(350, 329, 280, 18, false), nullptr);
    EXPECT_EQ(rect(350, 329, 280, 18, true), nullptr);

    Scene3DGLFrame rebound = offlineRoom();
    // The frame carries the whole hint as words, so a rebound key replaces the complete line and
    // the renderer only prints it.
    rebound.keyHints.offlineRoom = "I LOADOUT   K SKILLS";
    draw(rebound);
    EXPECT_TRUE(hasText("I LOADOUT   K SKILLS"));

    draw(onlineRoom());
    EXPECT_TRUE(hasText("ENTER CHAT   SOCIAL   PARTY   MARKET"));
    EXPECT_TRUE(hasText("CHAT // GLOBAL // ENTER"));
}

TEST_F(SafeRoomHud, HintBarGivesWayToPromptAndOpenChat) {
    // Two separate frames, so a prompt alone and an open chat alone are each shown to be enough to
    // remove the hint.
    Scene3DGLFrame prompt = onlineRoom();
    prompt.promptText = "E OPEN LOCKER";
    draw(prompt);
    EXPECT_FALSE(hasText("ENTER CHAT   SOCIAL   PARTY   MARKET"));
    Scene3DGLFrame chat = onlineRoom();
    chat.shown.chatFolded = false;
    draw(chat);
    EXPECT_FALSE(hasText("ENTER CHAT   SOCIAL   PARTY   MARKET"));
}

TEST_F(SafeRoomHud, PromptBoxWidthIsClampedAndPlaced) {
    struct Case {
        float textWidth;
        bool chatOpen;
        bool chatShown;
        float x, w;
    };
    // The width is the text plus 12 on both sides, held between 126 and 300: 176 gives 200, while
    // 4 gives 28 and is raised to 126. Without chat the box is centred on x 320, so 200 wide
    // starts at 220 and 300 wide at 170. With chat open or shown, either flag being enough, it
    // starts at 298, which is 12 past the chat's right edge at 286.
    const std::vector<Case> cases = {
        {4, false, false, 257, 126},      // narrow prompt: minimum width, centred
        {102, false, false, 257, 126},    // exactly at the minimum
        {176, false, false, 220, 200},    // in range
        {276, false, false, 170, 300},    // exactly at the maximum
        {400, false, false, 170, 300},    // wider text runs past the box
        {4, true, true, 298, 126},        // right of the open chat box
        {400, true, true, 298, 300},
        {4, true, false, 298, 126},
        // The closed chat button ends at x 286: the prompt keeps the open box's place beside it.
        {4, false, true, 298, 126},
        {276, false, true, 298, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textWidth);
        const SafeRoomPromptBox box = safeRoomPromptBox(c.textWidth, c.chatOpen, c.chatShown);
        EXPECT_FLOAT_EQ(box.x, c.x);
        EXPECT_FLOAT_EQ(box.w, c.w);
    }
    // Drawn with the bitmap metrics (5.9 units a byte at scale 1): one letter gets the
    // 126-wide box from x 257, its text 12 units in.
    Scene3DGLFrame f = offlineRoom();
    // One byte at scale 0.68 is about 4 units wide, so this is the first case of the table carried
    // through the real drawing.
    f.promptText = "E";
    draw(f);
    EXPECT_NE(rect(257, 323, 126, 21, false), nullptr);
    EXPECT_NE(rect(257, 323, 126, 21, true), nullptr);
    const UiDrawRecord* text = t.text("E");
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->x, 269);
    EXPECT_FLOAT_EQ(text->y, 330);
    EXPECT_FLOAT_EQ(text->scale, 0.68f);

    // In an online room the closed chat button takes the bottom left; the prompt moves beside it
    // and the button stays where the game hit-tests it.
    Scene3DGLFrame online = onlineRoom();
    online.promptText = "E";
    draw(online);
    EXPECT_NE(rect(298, 323, 126, 21, false), nullptr);
    EXPECT_NE(rect(10, 326, 276, 22, false), nullptr);
    const UiDrawRecord* beside = t.text("E");
    ASSERT_NE(beside, nullptr);
    // The same 12 units of inset as before, now counted from 298.
    EXPECT_FLOAT_EQ(beside->x, 310);
}

TEST_F(SafeRoomHud, BannerIsDrawnOnlyWhenSet) {
    Scene3DGLFrame f = offlineRoom();
    f.bannerText = "BASE UPGRADED";
    draw(f);
    const UiDrawRecord* banner = t.text("BASE UPGRADED");
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ(banner->x, 200);
    EXPECT_FLOAT_EQ(banner->y, 288);
    EXPECT_FLOAT_EQ(banner->scale, 0.82f);
}

// The online status line tells what an overlay action did: it is drawn on a box of its own after
// every panel, so neither the room nor an open overlay, the builder or a station hides it.
TEST_F(SafeRoomHud, StatusLineIsDrawnLastOnItsOwnBox) {
    const std::string refused = "PVP ERROR: queue_closed";
    // Seven overlays, each with and without the builder, make fourteen frames, all with the chat
    // open, so the line is tested against the panels that can be stacked with it.
    for (int overlay : {PANEL_OVERLAY_NONE, PANEL_OVERLAY_SOCIAL, PANEL_OVERLAY_PARTY, PANEL_OVERLAY_CHANNELS,
                        PANEL_OVERLAY_RECORDS, PANEL_OVERLAY_SHOP, PANEL_OVERLAY_PVP}) {
        for (bool builder : {false, true}) {
            SCOPED_TRACE("overlay " + std::to_string(overlay) + (builder ? " with the builder" : ""));
            Scene3DGLFrame f = onlineRoom();
            f.shown.overlayMode = overlay;
            f.shown.builder = builder;
            f.shown.chatFolded = false;
            f.onlineStatus = refused;
            draw(f);
            const UiDrawRecord* line = t.text(refused);
            ASSERT_NE(line, nullptr);
            // The lookup returns a pointer into the record vector, so subtracting the start gives
            // the place in the drawing order. The record just before the text must be the box made
            // for it, and that box must enclose the text on all four sides.
            const std::size_t at = static_cast<std::size_t>(line - t.log.records.data());
            const UiDrawRecord& under = t.log.records[at - 1];
            EXPECT_EQ(under.kind, UiDrawKind::Rect);
            EXPECT_LE(under.x, line->x);
            EXPECT_LE(under.y, line->y);
            EXPECT_GE(under.x + under.w, line->x + line->w);
            EXPECT_GE(under.y + under.h, line->y + line->h);
            for (std::size_t k = at + 1; k < t.log.records.size(); ++k) {
                const UiDrawRecord& later = t.log.records[k];
                // Later calls are allowed as long as they stay off the text. Boxes that merely
                // touch at an edge count as apart, because the comparisons include equality.
                const bool apart = later.x >= line->x + line->w || later.x + later.w <= line->x ||
                                   later.y >= line->y + line->h || later.y + later.h <= line->y;
                EXPECT_TRUE(apart) << "drawn over the status line: " << later.text;
            }
            EXPECT_GE(line->x, 0.0f);
            EXPECT_LE(line->x + line->w, HUD_CANVAS_W);
            EXPECT_LE(line->y + line->h, HUD_CANVAS_H);
        }
    }
}

TEST_F(SafeRoomHud, StatusLineFitsTheCanvasAtItsLongest) {
    Scene3DGLFrame f = onlineRoom();
    f.onlineStatus = std::string(74, 'W');
    draw(f);
    const UiDrawRecord* line = t.text(f.onlineStatus);
    ASSERT_NE(line, nullptr);
    EXPECT_GE(line->x, 0.0f);
    EXPECT_LE(line->x + line->w, HUD_CANVAS_W);
    // Without a lower limit on the scale, a line shrunk until nobody could read it would still
    // pass the two width checks above.
    EXPECT_GE(line->scale, 0.5f) << "still readable";
}

TEST_F(SafeRoomHud, ExpandedChatShowsTheNewestEightLinesOldestFirst) {
    Scene3DGLFrame f = onlineRoom();
    f.shown.chatFolded = false;
    f.chatControls = test::chatControlsOf(f, "CHAT // PARTY");
    // Eleven lines for eight places: L1 to L3 drop out, L4 takes the top at y 245, and steps of 10
    // bring L11 to 315.
    for (int i = 1; i <= 11; ++i) f.chatLines.push_back("L" + std::to_string(i));
    draw(f);
    const std::vector<std::string> want = {"L4@245", "L5@255", "L6@265", "L7@275",
                                           "L8@285", "L9@295", "L10@305", "L11@315"};
    EXPECT_EQ(chatTexts(), want);
    EXPECT_NE(rect(10, 216, 276, 132, true), nullptr);
    EXPECT_NE(t.text("CHAT // PARTY"), nullptr);
    EXPECT_NE(t.text("X"), nullptr);
    EXPECT_NE(t.text("TYPE MESSAGE..."), nullptr);
    EXPECT_EQ(rect(10, 326, 276, 22, false), nullptr);  // no collapsed button while open

    // A short chat fills from the top, so a single line sits at 245 and not next to the input
    // field.
    f.chatLines = {"only"};
    draw(f);
    EXPECT_EQ(chatTexts(), std::vector<std::string>{"only@245"});
}

TEST_F(SafeRoomHud, ExpandedChatHasFiveEmojiButtons) {
    Scene3DGLFrame f = onlineRoom();
    f.shown.chatFolded = false;
    draw(f);
    const auto emoji = t.of(UiDrawKind::Emoji);
    // The loops below index the icons by number, so a wrong count has to stop the test here.
    ASSERT_EQ(emoji.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // The buttons are 10 wide and 11 apart, which leaves one unit between them. The fifth
        // covers 268 to 278 and so stays inside the chat box, which ends at 286.
        const float x = 224.0f + 11.0f * static_cast<float>(i);
        EXPECT_NE(rect(x, 322, 10, 18, false), nullptr);
        EXPECT_FLOAT_EQ(emoji[static_cast<std::size_t>(i)].x, x + 1);
    }
    // Left to right: grinning face, thumbs up, heart, fire, party popper, the first five icons of
    // the chat line's emoji table, as the chat rules append them.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(emoji[static_cast<std::size_t>(i)].index, i);
}

TEST_F(SafeRoomHud, CollapsedChatButtonDropsOneUnitWhenPressed) {
    Scene3DGLFrame f = onlineRoom();
    // The pointer at 100, 330 lies inside the button's resting box, 10 to 286 by 326 to 348. The
    // label moves down with the box, to 334, which is 7 below the pressed top at 327.
    t.log.pointerSet = true;
    t.log.pointerX = 100;
    t.log.pointerY = 330;
    t.log.pointerDown = true;
    draw(f);
    EXPECT_NE(rect(10, 327, 276, 22, false), nullptr);
    const UiDrawRecord* label = t.text("CHAT // GLOBAL // ENTER");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->y, 334);

    // The pointer still rests on the button, so this draw shows that the drop comes from the press
    // and not from pointing at it.
    t.log.pointerDown = false;
    draw(f);
    EXPECT_NE(rect(10, 326, 276, 22, false), nullptr);
}

TEST_F(SafeRoomHud, PartyPanelShowsAtMostFiveRows) {
    Scene3DGLFrame f = onlineRoom();
    f.partyVisible = true;
    f.partyReady = 2;
    f.partySize = 7;
    // There are more members than rows, and the title must still count all of them: 2/7 comes from
    // the ready and size fields, not from the rows drawn.
    for (int i = 0; i < 7; ++i) f.partyLines.push_back({"OP" + std::to_string(i), "READY", "", false, true, i == 1});
    // The shown record sets how many rows are drawn and how tall the box is: 22 plus 20 a row, so
    // 122 for five and 62 for two. When the list changes, this count has to be changed with it, as
    // the second half of the test does.
    f.shown.partyRows = 5;  // the list's most
    draw(f);
    EXPECT_NE(rect(466, 58, 162, 122, true), nullptr);
    const UiDrawRecord* title = t.text("PARTY // READY 2/7");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->x, 474);
    EXPECT_FLOAT_EQ(title->y, 64);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const float y = 81.0f + 20.0f * static_cast<float>(i);
        EXPECT_NE(rect(472, y, 150, 17, false), nullptr);
        const UiDrawRecord* name = t.text("OP" + std::to_string(i));
        ASSERT_NE(name, nullptr);
        EXPECT_FLOAT_EQ(name->x, 476);
        EXPECT_FLOAT_EQ(name->y, y + 4);
    }
    EXPECT_FALSE(hasText("OP5"));
    EXPECT_FALSE(hasText("OP6"));

    f.partyLines.resize(2);
    f.shown.partyRows = 2;
    draw(f);
    EXPECT_NE(rect(466, 58, 162, 62, true), nullptr);
}

// The rows are read, not pressed: the pointer over one, pressed or not, leaves its look as it is.
TEST_F(SafeRoomHud, PartyRowsAreNotLitUnderThePointer) {
    Scene3DGLFrame f = onlineRoom();
    f.partyVisible = true;
    f.partyLines = {{"VESPER", "", "READY", false, true, true}, {"QUILL", "", "WAIT", false, true, false}};
    f.shown.partyRows = 2;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const float y = 81.0f + 20.0f * static_cast<float>(i);
        t.log.pointerSet = false;
        draw(f);
        ASSERT_NE(rect(472, y, 150, 17, false), nullptr);
        // The colour is copied, not pointed to, because the next draws clear the record it came
        // from. Each row is compared with its own plain look, as the two rows may differ in
        // colour.
        const auto plain = rect(472, y, 150, 17, false)->color;
        for (const bool down : {false, true}) {
            t.log.pointerSet = true;
            t.log.pointerX = 540;
            t.log.pointerY = y + 8;
            t.log.pointerDown = down;
            draw(f);
            ASSERT_NE(rect(472, y, 150, 17, false), nullptr);
            EXPECT_EQ(rect(472, y, 150, 17, false)->color, plain) << (down ? "pressed" : "pointed at");
        }
    }
    t.log.pointerSet = false;
    t.log.pointerDown = false;
}

// The panel is 162 wide: the state word goes where the row ends and the level and hit points
// sit before it, all inside the row (472..622).
TEST_F(SafeRoomHud, PartyRowsShowTheStateAndKeepTheirTextsInsideTheRow) {
    Scene3DGLFrame f = onlineRoom();
    f.partyVisible = true;
    // The state words and the values differ from row to row because texts are looked up by their
    // words; two equal ones could not be told apart.
    f.partyLines = {{"L // VESPER", "LV15 // HP 100/100", "READY", false, true, true},
                    {"QUILL", "LV9 // HP 100/100", "WAIT", false, true, false},
                    {"KESTREL", "LV12", "OFF", false, true, false}};
    f.shown.partyRows = 3;
    draw(f);
    for (std::size_t i = 0; i < f.partyLines.size(); ++i) {
        const PanelLine3DGL& row = f.partyLines[i];
        SCOPED_TRACE(row.text);
        const float y = 81.0f + 20.0f * static_cast<float>(i);
        const UiDrawRecord* state = t.text(row.detail);
        ASSERT_NE(state, nullptr);
        EXPECT_FLOAT_EQ(state->x, 592);
        EXPECT_FLOAT_EQ(state->y, y + 4);
        EXPECT_LE(state->x + state->w, 622);
        const UiDrawRecord* value = t.text(row.value);
        ASSERT_NE(value, nullptr);
        // Together with the next check this fixes the order along the row, name, then value, then
        // state, with no text running into the one after it.
        EXPECT_LE(value->x + value->w, state->x);
        EXPECT_GE(value->x, t.text(row.text)->x + t.text(row.text)->w);
    }
}

// The side panels start at y 42, inside the second button row (32..52): the buttons are drawn
// again over them and keep their labels readable.
TEST_F(SafeRoomHud, TopButtonsStayOverTheSidePanels) {
    for (const int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        Scene3DGLFrame f = onlineRoom();
        f.shown.overlayMode = id;
        draw(f);
        // Starting at the record count means "not found", which the assertion after the loop
        // catches. CHANNEL may be recorded both before and after the panel, so its last record is
        // kept: only a label drawn after the panel is left readable.
        std::size_t panel = t.log.records.size();
        std::size_t lastChannel = 0;
        for (std::size_t i = 0; i < t.log.records.size(); ++i) {
            const UiDrawRecord& rec = t.log.records[i];
            if (rec.kind == UiDrawKind::Rect && !rec.outline && rec.x == SIDE_OVERLAY.x0 && rec.y == SIDE_OVERLAY.y0) {
                panel = i;
            }
            if (rec.kind == UiDrawKind::Text && rec.text == "CHANNEL") lastChannel = i;
        }
        ASSERT_LT(panel, t.log.records.size());
        EXPECT_GT(lastChannel, panel);
    }
}

TEST_F(SafeRoomHud, PartyPanelStepsAsideForTheFullPartyPanel) {
    Scene3DGLFrame f = onlineRoom();
    f.partyVisible = true;
    f.partyLines = {{"OP", "", "", false, true, false}, {"VOSS", "", "", false, true, false}};
    f.shown.partyRows = 2;
    // The two lines and the row count stay the same in both halves, so the overlay alone decides:
    // 2 takes the small list away, and 1 leaves it in place.
    f.shown.overlayMode = 2;
    draw(f);
    EXPECT_EQ(rect(466, 58, 162, 62, true), nullptr);
    f.shown.overlayMode = 1;
    draw(f);
    EXPECT_NE(rect(466, 58, 162, 62, true), nullptr);
}

TEST_F(SafeRoomHud, PartyInvitePopup) {
    Scene3DGLFrame f = onlineRoom();
    f.partyInviterName = "KESTREL INVITES YOU";
    f.shown.partyInvite = true;
    draw(f);
    EXPECT_NE(rect(214, 158, 212, 82, true), nullptr);
    const UiDrawRecord* who = t.text("KESTREL INVITES YOU");
    ASSERT_NE(who, nullptr);
    EXPECT_FLOAT_EQ(who->x, 250);
    EXPECT_FLOAT_EQ(who->y, 188);
    // The popup spans x 214 to 426, and its two buttons stand 22 in from either side with 16
    // between them. The labels have insets of their own, 13 for ACCEPT and 10 for DECLINE.
    EXPECT_NE(rect(236, 204, 76, 24, true), nullptr);
    EXPECT_NE(rect(328, 204, 76, 24, true), nullptr);
    const UiDrawRecord* accept = t.text("ACCEPT");
    const UiDrawRecord* decline = t.text("DECLINE");
    ASSERT_NE(accept, nullptr);
    ASSERT_NE(decline, nullptr);
    EXPECT_FLOAT_EQ(accept->x, 249);
    EXPECT_FLOAT_EQ(decline->x, 338);

    f.partyInviterName.clear();  // no invite pending
    f.shown.partyInvite = false;
    draw(f);
    EXPECT_FALSE(hasText("PARTY INVITE"));
}

TEST_F(SafeRoomHud, ExtractionSummaryTitleFollowsTheOutcome) {
    Scene3DGLFrame f = offlineRoom();
    f.returnSummaryVisible = true;
    f.returnExtracted = true;
    // The totals are scrap, items secured and items lost, in that order.
    f.returnTotals = {640, 9, 2};
    draw(f);
    const UiDrawRecord* title = t.text("EXTRACTION COMPLETE");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->x, 220);
    EXPECT_FLOAT_EQ(title->y, 122);
    EXPECT_FLOAT_EQ(title->scale, 1.35f);
    EXPECT_NE(t.text("SCRAP SECURED  640"), nullptr);
    // The counts say they are units.
    EXPECT_NE(t.text("ITEMS SECURED  9 UNITS"), nullptr);
    EXPECT_NE(t.text("LOST / UNSAVED  2 UNITS"), nullptr);
    EXPECT_NE(t.text("ENTER / ESC CONTINUE"), nullptr);
    EXPECT_FALSE(hasText("OPERATIVE RECOVERED"));

    f.returnExtracted = false;
    // A lost count of 1 checks the singular, "1 UNIT", against the plural of the first half.
    f.returnTotals = {0, 6, 1};
    draw(f);
    const UiDrawRecord* recovered = t.text("OPERATIVE RECOVERED");
    ASSERT_NE(recovered, nullptr);
    // Both titles have nineteen letters but start at different places, 220 and 207, so the start
    // cannot be worked out from the length alone.
    EXPECT_FLOAT_EQ(recovered->x, 207);
    EXPECT_NE(t.text("ITEMS SECURED  6 UNITS"), nullptr);
    EXPECT_NE(t.text("LOST / UNSAVED  1 UNIT"), nullptr);
    EXPECT_FALSE(hasText("EXTRACTION COMPLETE"));

    f.returnSummaryVisible = false;
    draw(f);
    EXPECT_FALSE(hasText("OPERATIVE RECOVERED"));
}

TEST_F(SafeRoomHud, StationPanelIsDrawnOverTheHud) {
    Scene3DGLFrame f = onlineRoom();
    // The panel is set in two places, as shown and as the open station with its kind. The room
    // title is left unfilled, and the header then reads "SAFE ROOM", which the test uses to place
    // the HUD in the drawing order.
    f.shown.fullPanel = true;
    f.stationPanelOpen = true;
    f.stationKind = 6;
    draw(f);
    const UiDrawRecord* title = t.text("SECURE LOCKER // STORAGE");
    const UiDrawRecord* header = t.text("SAFE ROOM");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(header, nullptr);
    EXPECT_GT(title - t.log.records.data(), header - t.log.records.data());
}

TEST_F(SafeRoomHud, AdminConsoleIsDrawnOverThePanels) {
    Scene3DGLFrame f = onlineRoom();
    f.adminConsoleLines = {"ADMIN // ops // F12 CLOSE // F11 REFRESH"};
    f.shown.adminConsoleLines = ADMIN_CONSOLE_LINES_WITHOUT_SNAPSHOT;
    f.shown.fullPanel = true;
    f.stationPanelOpen = true;
    f.stationKind = 6;
    draw(f);
    // All places of the title are collected, not just the first, so a console drawn a second time
    // would fail the count.
    std::vector<std::size_t> consoles;
    std::size_t locker = 0;
    for (std::size_t i = 0; i < t.log.records.size(); ++i) {
        const auto& rec = t.log.records[i];
        if (rec.kind != UiDrawKind::Text) continue;
        if (rec.text == "SERVER ADMIN CONSOLE") consoles.push_back(i);
        if (rec.text == "SECURE LOCKER // STORAGE") locker = i;
    }
    ASSERT_EQ(consoles.size(), 1u);
    EXPECT_GT(consoles[0], locker);
}

// Whether a stacked panel is drawn, and its box, come from the frame's record of what shows, the
// one the presses read, whatever else the frame holds: each panel alone, then all together.
TEST_F(SafeRoomHud, StackedPanelsAreDrawnAsTheShownRecordSays) {
    // The frame holds data for the party list, the invite and the console throughout. A panel that
    // looked at its data and not at the shown record would therefore turn up in the wrong cases.
    Scene3DGLFrame f = onlineRoom();
    f.partyVisible = true;
    f.partyLines = {{"KIT", "", "READY", false, true, true}, {"ROOK", "", "WAIT", false, true, false},
                    {"VOSS", "", "WAIT", false, true, false}};
    f.partyInviterName = "ROOK INVITES YOU";
    f.adminConsoleLines = {"ADMIN // ops // F12 CLOSE // F11 REFRESH"};
    struct Case {
        const char* name;
        CanvasRect box;  // 12 lines of the console, 3 rows of the party list
        // Each case switches on a single member of the record. The lambdas capture nothing, so
        // they convert to plain function pointers.
        void (*show)(ShownPanels&);
    };
    const Case cases[] = {
        {"header", SAFE_ROOM_HEADER, [](ShownPanels& s) { s.header = true; }},
        {"top bar", topBarButtonBox(TOP_BAR_BUTTONS[0]), [](ShownPanels& s) { s.topBar = true; }},
        {"chat", SAFE_ROOM_CHAT_PANEL.panel, [](ShownPanels& s) { s.chat = true; }},
        {"party list", safeRoomPartyList(3), [](ShownPanels& s) { s.partyRows = 3; }},
        {"builder", BUILDER_PANEL, [](ShownPanels& s) { s.builder = true; }},
        {"invite", PARTY_INVITE_POPUP, [](ShownPanels& s) { s.partyInvite = true; }},
        {"admin console", adminConsoleBox(12), [](ShownPanels& s) { s.adminConsoleLines = 12; }},
    };
    const auto drawnAt = [&](const CanvasRect& b) { return rect(b.x0, b.y0, rectWidth(b), rectHeight(b), false); };
    ShownPanels all;
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.name);
        // The record starts empty for each case, so nothing is left on from the case before.
        f.shown = ShownPanels{};
        shown.show(f.shown);
        if (std::string(shown.name) != "builder") shown.show(all);  // its preview box replaces the party list
        t.log.records.clear();
        t.r.drawSafeRoomHudOverlay(test::withHudControls(f), 1280, 720);
        // Comparing addresses asks whether this is the very case being shown: its box must be
        // there and the other six must not.
        for (const Case& c : cases) EXPECT_EQ(drawnAt(c.box) != nullptr, &c == &shown) << c.name;
    }
    f.shown = all;
    t.log.records.clear();
    t.r.drawSafeRoomHudOverlay(test::withHudControls(f), 1280, 720);
    for (const Case& c : cases) EXPECT_EQ(drawnAt(c.box) != nullptr, std::string(c.name) != "builder") << c.name;
}

// The choice is made from the frame alone, so this test needs neither the fixture nor a drawing.
TEST(SafeRoomPreview, AtMostOnePreviewInItsPlace) {
    using K = SafeRoomPreviewKind;
    struct Case {
        const char* name;
        bool visible;
        bool station5;
        int tab;
        int overlayMode;
        bool weapon;
        SafeRoomPreview want;
    };
    // The order of the choices shows where several conditions hold at once. In the second case
    // station 5 with tab 1 wins over records overlay 5 and gives an operative even with the weapon
    // flag set. With tab 0 the same station no longer counts and the overlay decides. In overlays
    // 5 and 6 the weapon flag picks both the kind and the box, for example 100 by 78 for the
    // operative in records and 102 by 72 for the weapon.
    const std::vector<Case> cases = {
        {"hidden", false, true, 1, 5, false, {}},
        {"loadout style tab", true, true, 1, 5, true, {K::Operative, 28, 132, 188, 156}},
        {"loadout other tab falls to records", true, true, 0, 5, false, {K::Operative, 504, 108, 100, 78}},
        {"records weapon", true, false, 0, 5, true, {K::WeaponSkin, 503, 111, 102, 72}},
        {"shop operative", true, false, 0, 6, false, {K::Operative, 438, 126, 152, 100}},
        {"shop weapon", true, false, 0, 6, true, {K::WeaponSkin, 432, 132, 164, 86}},
        {"no condition true", true, false, 0, 1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame f;
        f.previewVisible = c.visible;
        f.stationPanelOpen = c.station5;
        f.stationKind = c.station5 ? 5 : 0;
        f.stationTab = c.tab;
        f.shown.overlayMode = c.overlayMode;
        f.previewWeapon = c.weapon;
        const SafeRoomPreview p = safeRoomPreviewFor(f);
        EXPECT_EQ(p.kind, c.want.kind);
        EXPECT_FLOAT_EQ(p.x, c.want.x);
        EXPECT_FLOAT_EQ(p.y, c.want.y);
        EXPECT_FLOAT_EQ(p.w, c.want.w);
        EXPECT_FLOAT_EQ(p.h, c.want.h);
    }
}

}  // namespace
}  // namespace vn
