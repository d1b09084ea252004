// The front screens' control lists: what each control is, where a press lands, and when a
// control takes a press.
#include <gtest/gtest.h>

#include <string>

#include "game/rules/screens/controls.h"
#include "game/entry/front_screens.h"

namespace vn {
namespace {

// The hub's drawn boxes: the chat field 112..133 over the wider CHAT SCOPE row from 134, six
// buttons 157 + 22 i .. 177 + 22 i, DEPLOY 289..309 and LOG OUT 311..331, all but the scope row
// 154..486 wide. The operative form: the callsign field 128..155, CREATE 195..217 and CANCEL
// 237..259; the roster: ENTER SAFE ROOM 306..564 x 228..260 and five slot buttons 47 wide every
// 52 from 306, 270..295.
TEST(FrontScreenControls, APressLandsOnTheControlDrawnThere) {
    struct Case {
        UiScreen screen;
        bool form;
        float x, y;
        int control;
    } cases[] = {
        {UiScreen::GlobalWorld, false, 154, 116, 0},
        {UiScreen::GlobalWorld, false, 486, 140, 1},
        {UiScreen::GlobalWorld, false, 119, 145, 1},   // the scope row reaches past the column
        {UiScreen::GlobalWorld, false, 300, 133, 0},   // the field's foot
        {UiScreen::GlobalWorld, false, 300, 134, 1},   // the scope row, just under it
        {UiScreen::GlobalWorld, false, 153, 116, -1},  // left of the field
        {UiScreen::GlobalWorld, false, 487, 116, -1},  // right of the field
        {UiScreen::GlobalWorld, false, 300, 178, -1},  // between SEND MESSAGE and the next button
        {UiScreen::GlobalWorld, false, 300, 179, 3},
        {UiScreen::GlobalWorld, false, 300, 331, 9},   // LOG OUT's foot
        {UiScreen::GlobalWorld, false, 300, 338, -1},  // the status line below LOG OUT
        {UiScreen::GlobalWorld, false, 300, 105, -1},  // above the field
        {UiScreen::OperativeBay, true, 154, 128, 0},
        {UiScreen::OperativeBay, true, 486, 155, 0},
        {UiScreen::OperativeBay, true, 300, 205, 1},
        {UiScreen::OperativeBay, true, 300, 259, 2},
        {UiScreen::OperativeBay, true, 300, 170, -1},  // the hint under the field
        {UiScreen::OperativeBay, true, 153, 135, -1},
        {UiScreen::OperativeBay, true, 300, 125, -1},
        {UiScreen::OperativeBay, true, 300, 219, -1},
        {UiScreen::OperativeBay, true, 300, 235, -1},
        {UiScreen::OperativeBay, false, 306, 228, 0},
        {UiScreen::OperativeBay, false, 564, 260, 0},
        {UiScreen::OperativeBay, false, 330, 280, 1},
        {UiScreen::OperativeBay, false, 353, 295, 1},
        {UiScreen::OperativeBay, false, 355, 280, -1},  // between PREV and NEXT
        {UiScreen::OperativeBay, false, 358, 270, 2},
        {UiScreen::OperativeBay, false, 440, 280, 3},
        {UiScreen::OperativeBay, false, 509, 280, 4},
        {UiScreen::OperativeBay, false, 561, 280, 5},
        {UiScreen::OperativeBay, false, 562, 280, -1},
        {UiScreen::OperativeBay, false, 400, 265, -1},
        {UiScreen::OperativeBay, false, 400, 296, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << screenNumber(c.screen) << (c.form ? " form" : "") << " at " << c.x
                                          << "," << c.y);
        FrontScreensState s;
        s.operatives = 2;
        s.operativeSlots = 3;
        s.createOpen = c.form;
        EXPECT_EQ(controlAt(frontScreenControls(c.screen, s, 0), c.x, c.y), c.control);
    }
}

// PREV and NEXT need a second operative to step to, NEW a free slot; the form's way out is
// CANCEL back to the roster, or BACK TO LOGIN without an operative.
TEST(FrontScreenControls, TheOperativeBaysButtonsTakePressesOnlyWhenTheyCanAct) {
    struct Case {
        const char* name;
        int operatives, slots;
        bool stepping, adding;
    } cases[] = {
        {"one operative", 1, 3, false, true},
        {"slots full", 3, 3, true, false},
        {"more operatives than slots", 4, 3, true, false},
        {"room to spare", 2, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrontScreensState s;
        s.operatives = c.operatives;
        s.operativeSlots = c.slots;
        const ControlList bay = frontScreenControls(UiScreen::OperativeBay, s, 0);
        ASSERT_EQ(bay.size(), 6u);
        const bool enabled[6] = {true, c.stepping, c.stepping, c.adding, true, true};
        for (std::size_t k = 0; k < bay.size(); ++k) EXPECT_EQ(bay[k].enabled, enabled[k]) << bay[k].label;
        EXPECT_EQ(bay[1].argument, -1);
        EXPECT_EQ(bay[2].argument, +1);
    }
    FrontScreensState s;
    s.createOpen = true;
    s.callsign = "WREN";
    for (const int operatives : {0, 2}) {
        s.operatives = operatives;
        const ControlList form = frontScreenControls(UiScreen::OperativeBay, s, 0);
        ASSERT_EQ(form.size(), 3u);
        EXPECT_EQ(form[0].kind, ControlKind::textField);
        EXPECT_EQ(form[0].value, "WREN");
        EXPECT_EQ(form[2].label, operatives ? "CANCEL" : "BACK TO LOGIN");
        EXPECT_EQ(form[2].action, operatives ? ControlAction::cancelCreate : ControlAction::backToLogin);
    }
    // No operative and no form: nothing to press.
    s.createOpen = false;
    s.operatives = 0;
    EXPECT_TRUE(frontScreenControls(UiScreen::OperativeBay, s, 0).empty());
}

// The hub's co-op entry: a running instance first, then the party's wait states, which take no
// press.
TEST(FrontScreenControls, TheHubsDeployEntryFollowsTheParty) {
    struct Case {
        const char* name;
        bool instanceActive;
        int instanceId;
        int partyId;
        bool leader, allReady;
        int ready, members;
        std::string label;
        bool enabled;
    } cases[] = {
        {"instance for a non-leader", true, 812, 5, false, false, 1, 3, "JOIN ACTIVE INSTANCE #812", true},
        {"instance without party", true, 3, 0, true, true, 0, 0, "JOIN ACTIVE INSTANCE #3", true},
        {"member waits", false, 0, 5, false, true, 3, 3, "WAIT FOR PARTY LEADER TO DEPLOY", false},
        {"leader waits for ready", false, 0, 5, true, false, 2, 3, "WAITING FOR PARTY READY 2/3", false},
        {"leader all ready", false, 0, 5, true, true, 3, 3, "DEPLOY WAREHOUSE 13 // CO-OP", true},
        {"no party ignores flags", false, 0, 0, false, false, 0, 2, "DEPLOY WAREHOUSE 13 // CO-OP", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrontScreensState s;
        s.instanceActive = c.instanceActive;
        s.instanceId = c.instanceId;
        s.partyId = c.partyId;
        s.partyLeader = c.leader;
        s.partyAllReady = c.allReady;
        s.partyReady = c.ready;
        s.partyMembers = c.members;
        const ControlList hub = frontScreenControls(UiScreen::GlobalWorld, s, 8);
        ASSERT_EQ(hub.size(), 10u);
        EXPECT_EQ(hub[8].label, c.label);
        EXPECT_EQ(hub[8].action, ControlAction::deploy);
        EXPECT_EQ(hub[8].enabled, c.enabled);
        EXPECT_TRUE(hub[8].selected);
        EXPECT_TRUE(controlTakesPress(hub, 8) == c.enabled);
    }
}

// The account screen's fields carry their texts, the password masked, and its row the setting.
TEST(FrontScreenControls, TheAccountScreensFieldsCarryTheirTexts) {
    FrontScreensState s;
    s.email = "pilot@example.org";
    s.password = "hunter2";
    s.rememberEmail = true;
    const ControlList account = frontScreenControls(UiScreen::OnlineAccount, s, 1);
    ASSERT_EQ(account.size(), 6u);
    EXPECT_EQ(account[0].value, "pilot@example.org");
    EXPECT_FALSE(account[0].masked);
    EXPECT_EQ(account[1].value, "hunter2");
    EXPECT_TRUE(account[1].masked);
    EXPECT_TRUE(account[1].selected);
    EXPECT_EQ(account[2].kind, ControlKind::settingRow);
    EXPECT_EQ(account[2].value, "YES");
    EXPECT_FALSE(isFrontScreen(UiScreen::Settings));
    EXPECT_TRUE(frontScreenControls(UiScreen::Settings, s, 0).empty());
}

// Left and Right walk the bay's button row as it is drawn, PREV to SLOT +, and stop at its ends;
// ENTER SAFE ROOM above it has nothing beside it.
TEST(FrontScreenControls, LeftAndRightWalkTheBaysButtonRow) {
    FrontScreensState s;
    s.operatives = 2;
    s.operativeSlots = 3;
    const ControlList bay = frontScreenControls(UiScreen::OperativeBay, s, 0);
    ASSERT_EQ(bay.size(), 6u);  // ENTER SAFE ROOM, PREV, NEXT, NEW, DELETE, SLOT +
    const struct {
        int from, step, to;
    } cases[] = {{1, +1, 2}, {2, +1, 3}, {3, +1, 4}, {4, +1, 5}, {5, +1, -1},
                 {5, -1, 4}, {2, -1, 1}, {1, -1, -1}, {0, +1, -1}, {0, -1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(controlBesideInRow(bay, c.from, c.step), c.to) << bay[static_cast<std::size_t>(c.from)].label << " "
                                                                 << c.step;
    }
    EXPECT_EQ(controlBesideInRow(bay, 6, +1), -1);  // outside the list
    EXPECT_EQ(controlBesideInRow(bay, -1, +1), -1);
}

}  // namespace
}  // namespace vn
