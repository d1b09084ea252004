// The social screens, checked from the recorded calls: the list dialog and the party screen draw
// the controls the game declared (look per kind, dim when disabled, the focus mark on the
// selected one), the cards' buttons disabled as the frame says.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "list_screen_frames.h"
#include "menu_screen_frames.h"
#include "ui_records.h"

namespace vn {
namespace {

using test::addDialogFooter;
using test::dialogRow;
using test::dialogRows;
using test::ExpectedButton;
using test::expectButtons;

// Adds builders for the panel lines used as party members to the shared screen fixture, along with
// a shorter way to look up a rectangle by its exact box.
class SocialScreens : public test::UiScreenTest {
protected:
    // The party test sets maxed for its ready members; value and detail are the two columns to the
    // right of the name.
    static PanelLine3DGL row(const std::string& text, bool selected, bool enabled, bool maxed,
                             const std::string& value = "", const std::string& detail = "") {
        PanelLine3DGL r;
        r.text = text;
        r.value = value;
        r.detail = detail;
        r.selected = selected;
        r.enabled = enabled;
        r.maxed = maxed;
        return r;
    }
    const UiDrawRecord* rect(float x, float y, float w, float h, bool outline) const {
        return t.rect(x, y, w, h, outline);
    }
    // Rows named ROW 0, ROW 1 and so on, all enabled and none selected.
    static std::vector<PanelLine3DGL> rows(int n) {
        std::vector<PanelLine3DGL> out;
        for (int i = 0; i < n; ++i) out.push_back(row("ROW " + std::to_string(i), false, true, false));
        return out;
    }
};

// ---- List dialog -----------------------------------------------------------------------------

TEST_F(SocialScreens, ListDialogTitleAndSubtitle) {
    Ui3DGLFrame f = on(UiScreen::Channels);
    draw(f);
    expectText("SOCIAL", 146, 65, 0.92f);
    // The subtitle's place is y 78, and an empty subtitle must leave no text there at all, not
    // even a blank one.
    for (const auto& rec : t.of(UiDrawKind::Text)) EXPECT_NE(rec.y, 78) << rec.text;
    EXPECT_EQ(t.text("ONLINE / GLOBAL WORLD"), nullptr);

    // The same frame drawn again: a given title replaces the SOCIAL fallback instead of joining
    // it.
    f.listTitle = "CHANNELS";
    f.listSubtitle = "PICK A CHANNEL";
    f.onlineStatus = "CHANNEL 3 JOINED";
    draw(f);
    EXPECT_EQ(t.text("SOCIAL"), nullptr);
    expectText("CHANNELS", 146, 65, 0.92f);
    expectText("PICK A CHANNEL", 146, 78, 0.58f);  // above the first row, on the title strip
    expectText("CHANNEL 3 JOINED", 146, 333, 0.56f);
}

// Each control is drawn on its box with its label, dim exactly when disabled; the focus mark
// is on the selected control, dim or not, and on no other.
TEST_F(SocialScreens, ListDialogDrawsItsControlsAsDeclared) {
    for (const UiScreen screen : {UiScreen::Channels, UiScreen::Players, UiScreen::SafeRoomAccess, UiScreen::Friends}) {
        SCOPED_TRACE(static_cast<int>(screen));
        Ui3DGLFrame f = on(screen, 0);
        f.controls = dialogRows(6);
        addDialogFooter(f.controls, screen, true, false);
        const std::size_t n = f.controls.size();
        // Gives the focus to each control in turn, disabled ones included, and checks every
        // control each time, so a mark left on a wrong one is caught too.
        for (std::size_t focus = 0; focus < n; ++focus) {
            for (std::size_t i = 0; i < n; ++i) f.controls[i].selected = i == focus;
            draw(f);
            const auto all = buttons();
            // Asserted because all and f.controls are indexed together below: the buttons are
            // expected in the order the controls were declared.
            ASSERT_EQ(all.size(), n);
            for (std::size_t i = 0; i < n; ++i) {
                const UiControl& c = f.controls[i];
                SCOPED_TRACE(c.label);
                EXPECT_EQ(all[i].text, c.label);
                EXPECT_FLOAT_EQ(all[i].x, c.box.x0);
                EXPECT_FLOAT_EQ(all[i].y, c.box.y0);
                EXPECT_FLOAT_EQ(all[i].w, rectWidth(c.box));
                EXPECT_FLOAT_EQ(all[i].h, rectHeight(c.box));
                EXPECT_EQ(all[i].disabled, !c.enabled);
                // The focus can show in two ways, as the button's Selected look or as a separate
                // mark on the same corner. Either counts, but the focused control must have one
                // and no other control may.
                const bool marked = all[i].look == UiButtonLook::Selected ||
                                    std::any_of(t.log.records.begin(), t.log.records.end(), [&](const UiDrawRecord& r) {
                                        return r.kind == UiDrawKind::FocusMark && r.x == c.box.x0 && r.y == c.box.y0;
                                    });
                EXPECT_EQ(marked, i == focus);
            }
        }
    }
}

// The dialog is drawn for its longest page: nine channels, then PREV, NEXT and CLOSE on the tenth
// line (308..329) and the status line under them (333), all inside the panel (56..342).
TEST_F(SocialScreens, AFullChannelsPageKeepsItsFooterAndStatusInsideTheDialog) {
    // Rows are 24 apart from y 92, so the ninth is at 92 + 192 = 284 and ends at 305, just above
    // the footer at 308.
    Ui3DGLFrame f = on(UiScreen::Channels);
    f.controls = dialogRows(9);
    addDialogFooter(f.controls, UiScreen::Channels, false, true);
    f.onlineStatus = "CHANNEL LIST SYNCED";
    draw(f);
    EXPECT_NE(rect(130, 56, 380, 286, false), nullptr);
    const auto all = buttons();
    ASSERT_EQ(all.size(), 12u);
    // Checks the last row and the footer only. The three footer boxes are 108 wide with gaps of
    // 12, so they run from 146 to 494, the same span as a row.
    expectButtons({all.begin() + 8, all.end()}, {{"ROW 8", 146, 284, 348, 21},
                                                 {"PREV", 146, 308, 108, 21, false, true},
                                                 {"NEXT", 266, 308, 108, 21},
                                                 {"CLOSE", 386, 308, 108, 21}});
    expectText("CHANNEL LIST SYNCED", 146, 333, 0.56f);
    EXPECT_LE(t.text("CHANNEL LIST SYNCED")->y + t.text("CHANNEL LIST SYNCED")->h, 342);
}

TEST_F(SocialScreens, ListRowsStatesValuesAndDetails) {
    // The frame selects index 3, the first footer button, while the flag is on row 0. The two
    // differ on purpose, to tell which one the drawing follows.
    Ui3DGLFrame f = on(UiScreen::Players, 3);
    f.controls = {dialogRow(0, "ALPHA", true, true, "LV 12", "ONLINE", true),
                  dialogRow(1, "BRAVO", false, false, "LV 3", "AWAY"), dialogRow(2, "CHARLIE")};
    addDialogFooter(f.controls, UiScreen::Players, false, false);
    draw(f);
    const auto all = buttons();
    ASSERT_EQ(all.size(), 6u);
    // A row's highlight is its own flag, not the frame's selection.
    expectButtons({all.begin(), all.begin() + 3}, {{"ALPHA", 146, 92, 348, 21, true, false},
                                                   {"BRAVO", 146, 116, 348, 21, false, true},
                                                   {"CHARLIE", 146, 140, 348, 21, false, false}});
    // Value and detail have fixed columns at x 390 and 448, and stand 7 below the top of their
    // row: 92 + 7 = 99, 116 + 7 = 123.
    expectText("LV 12", 390, 99, 0.52f);
    expectText("ONLINE", 448, 99, 0.52f);
    expectText("LV 3", 390, 123, 0.52f);  // a disabled row keeps its texts
    expectText("AWAY", 448, 123, 0.52f);
    EXPECT_NE(t.text("ONLINE")->color, t.text("AWAY")->color);  // a lit detail
    int texts = 0;
    // CHARLIE's row is at 140, so its value and detail would stand at y 147. Its name doesn't
    // count here, as that is part of the button record.
    for (const auto& rec : t.of(UiDrawKind::Text)) texts += rec.y == 147 ? 1 : 0;
    EXPECT_EQ(texts, 0);  // empty value and detail draw nothing
    // Index 3 is the one the frame selected, and it stays unlit because its own flag is off.
    EXPECT_FALSE(all[3].selected);
}

// ---- Cards -----------------------------------------------------------------------------------

TEST_F(SocialScreens, PlayerCardButtons) {
    Ui3DGLFrame f = on(UiScreen::PlayerCard, 3);
    f.controls = test::playerCardControls("ADD FRIEND", {}, 3);
    f.onlineStatus = "WHISPER SENT";
    draw(f);
    // The title is centred on the 640 wide canvas: 15 glyphs of 5.9 at scale 2 are 177 wide, so it
    // starts at 231.5.
    expectText("ONLINE / PLAYER", (640 - 15 * 5.9f * 2) / 2, 53, 2);
    expectText("PLAYER", 176, 104, 0.88f);
    expectText("WHISPER SENT", 154, 329, 0.58f);
    // Buttons stand 34 apart from y 131. Only the fourth is lit, matching the index 3 passed when
    // the controls were built.
    expectButtons(buttons(), {{"ADD FRIEND", 154, 131, 332, 22},
                              {"INVITE TO PARTY", 154, 165, 332, 22},
                              {"WHISPER", 154, 199, 332, 22},
                              {"JOIN PLAYER CHANNEL", 154, 233, 332, 22, true},
                              {"VISIT SAFE ROOM", 154, 267, 332, 22},
                              {"BACK", 154, 301, 332, 22}});
    // A name replaces the PLAYER fallback shown while it is empty.
    f.cardName = "GHOST";
    draw(f);
    expectText("GHOST", 176, 104, 0.88f);
    EXPECT_EQ(t.text("PLAYER"), nullptr);
}

TEST_F(SocialScreens, FriendCardNameAndStatus) {
    Ui3DGLFrame f = on(UiScreen::FriendCard);
    f.onlineStatus = "INVITE SENT";
    draw(f);
    // Centred like the title of the player card; the height works out at 42.8.
    expectText("ONLINE / FRIEND", (640 - 15 * 5.9f * 2) / 2, 66 - 2 - 21.2f, 2);  // clear of the panel
    expectText("FRIEND", 150, 82, 0.82f);
    expectText("INVITE SENT", 154, 337, 0.58f);
    f.cardName = "WREN";
    draw(f);
    expectText("WREN", 150, 82, 0.82f);
}

// ---- Party -----------------------------------------------------------------------------------

TEST_F(SocialScreens, PartyHeaderAndMembers) {
    Ui3DGLFrame f = on(UiScreen::Party);
    f.partyNumber = 42;
    f.partySize = 5;
    f.partyReady = 3;
    f.onlineStatus = "PARTY SYNCED";
    // Six rows for a party of five, with the first three ready, to show that the drawing stops at
    // five.
    for (int i = 0; i < 6; ++i) {
        f.partyRows.push_back(row("MEMBER" + std::to_string(i), false, true, i < 3, "LV" + std::to_string(10 + i),
                                  i < 3 ? "READY" + std::to_string(i) : "WAIT" + std::to_string(i)));
    }
    draw(f);
    expectText("PARTY", 158, 65, 1.0f);
    // The numbers come from the frame's own fields and not from counting rows: there are six rows
    // here, but the header says 5.
    expectText("#42   5/5   READY 3/5", 232, 66, 0.66f);
    expectText("PARTY SYNCED", 158, 335, 0.54f);
    for (int i = 0; i < 5; ++i) {
        // Members are 17 apart, so the fifth is at 94 + 68 = 162. A sixth would be at 179 and run
        // into the READY button, which starts at 174.
        const float y = 94.0f + 17.0f * i;
        expectText("MEMBER" + std::to_string(i), 158, y, 0.6f);
        expectText("LV" + std::to_string(10 + i), 316, y, 0.52f);
        expectText((i < 3 ? "READY" : "WAIT") + std::to_string(i), 446, y, 0.52f);
    }
    EXPECT_EQ(t.text("MEMBER5"), nullptr);  // a sixth member is not drawn
    EXPECT_EQ(t.text("NO ACTIVE PARTY"), nullptr);
}

TEST_F(SocialScreens, PartyButtonsWithInviteRows) {
    Ui3DGLFrame f = on(UiScreen::Party, 2);
    f.partyNumber = 7;
    f.partySize = 2;
    f.controls = test::partyControls(true, true, {"ACCEPT INVITE FROM ONYX", "INVITE WREN"}, 1);
    // Control 0 is READY, so index 2 is the second invite. Control 1 has the focus, although the
    // frame itself was made with selection 2.
    f.controls[2].enabled = false;
    draw(f);
    // The controls in the keys' order: READY, the invites, VISIT LEADER, LEAVE, CLOSE.
    expectButtons(buttons(), {{"READY", 154, 174, 160, 21},
                              {"ACCEPT INVITE FROM ONYX", 154, 198, 332, 20, true},
                              {"INVITE WREN", 154, 220, 332, 20, false, true},
                              {"VISIT LEADER", 326, 174, 160, 21},
                              {"LEAVE", 154, 244, 160, 21},
                              {"CLOSE", 326, 244, 160, 21}});
}

// With all five invites offered LEAVE and CLOSE stand under the fifth (286..306) at 310..331 and
// the status line under them (335), inside the panel (56..344).
TEST_F(SocialScreens, PartyWithEveryInviteKeepsLeaveCloseAndStatusInsideThePanel) {
    Ui3DGLFrame f = on(UiScreen::Party);
    f.partyNumber = 3;
    f.controls = test::partyControls(true, false, {"ROW 0", "ROW 1", "ROW 2", "ROW 3", "ROW 4"});
    f.onlineStatus = "PARTY SYNCED";
    draw(f);
    EXPECT_NE(rect(142, 56, 356, 288, false), nullptr);
    const auto all = buttons();
    // READY, five invites, VISIT LEADER, LEAVE and CLOSE make nine. The fifth invite is therefore
    // index 5, where the check below begins.
    ASSERT_EQ(all.size(), 9u);
    expectButtons({all.begin() + 5, all.end()}, {{"ROW 4", 154, 286, 332, 20},
                                                 {"VISIT LEADER", 326, 174, 160, 21},
                                                 {"LEAVE", 154, 310, 160, 21},
                                                 {"CLOSE", 326, 310, 160, 21}});
    expectText("PARTY SYNCED", 158, 335, 0.54f);
    // The panel ends at 56 + 288 = 344, so the status line at 335 has 9 units of room.
    EXPECT_LE(t.text("PARTY SYNCED")->y + t.text("PARTY SYNCED")->h, 344);
}

TEST_F(SocialScreens, OutsideAPartyNoMembersAndTheDeclaredDimButtons) {
    // No party number is set, and that is what puts the screen outside a party.
    Ui3DGLFrame f = on(UiScreen::Party, 0);
    f.partyRows = rows(2);  // stale members are not drawn outside a party
    f.controls = test::partyControls(false, false, {"ROW 0"}, 0);
    draw(f);
    expectText("NO ACTIVE PARTY", 158, 94, 0.72f);
    // ROW 1 is the name to look for, since ROW 0 is also the label of the invite declared above.
    EXPECT_EQ(t.text("ROW 1"), nullptr);
    // With a single invite LEAVE and CLOSE move up to 198 + 20 + 4 = 222. NOT READY is focused and
    // disabled at once.
    expectButtons(buttons(), {{"NOT READY", 154, 174, 160, 21, true, true},
                              {"ROW 0", 154, 198, 332, 20},
                              {"VISIT LEADER", 326, 174, 160, 21, false, true},
                              {"LEAVE", 154, 222, 160, 21, false, true},
                              {"CLOSE", 326, 222, 160, 21}});
    EXPECT_EQ(t.of(UiDrawKind::FocusMark).size(), 1u);  // on NOT READY, dim as it is
    // A search from position 0 backwards can only match the first character, so this says that no
    // text starts with #, as the party number in the header would.
    for (const auto& rec : t.of(UiDrawKind::Text)) EXPECT_EQ(rec.text.rfind('#', 0), std::string::npos) << rec.text;
}

}  // namespace
}  // namespace vn
