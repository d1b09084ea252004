// A mission's card and the arena scoreboard as controls: the card shown has its key line alone,
// worded as the key works now and holding the focus; the scoreboard's foot lets the board go.
#include <gtest/gtest.h>

#include "core/run_hud_layout.h"
#include "game/run/run_card_controls.h"

namespace vn {
namespace {

TEST(RunCardControls, TheShownCardsKeyLineSaysWhatEnterDoesNow) {
    struct Case {
        const char* name;
        RunCardState state;
        const char* label;
        ControlAction action;
        CanvasRect box;
        bool enabled = true;
    } cases[] = {
        {"downed in an offline run", {.downed = true}, "ENTER - RETURN TO SAFE ROOM", ControlAction::giveUpDowned,
         DOWNED_KEY_LINE},
        {"downed in a co-op mission", {.downed = true, .coopMission = true}, "ENTER TWICE - GIVE UP",
         ControlAction::giveUpDowned, DOWNED_KEY_LINE},
        {"the first Enter given", {.downed = true, .coopMission = true, .giveUpArmed = true}, "ENTER AGAIN - GIVE UP",
         ControlAction::giveUpDowned, DOWNED_KEY_LINE},
        // Both given: the end is out with the service, and the line never offers the give-up again.
        {"given up, saving", {.downed = true, .coopMission = true, .givenUp = true}, "GIVEN UP - SAVING PROGRESSION",
         ControlAction::giveUpDowned, DOWNED_KEY_LINE, false},
        // The failed trip home's card is the one shown, downed or not.
        {"the trip home failed", {.homeTripFailed = true, .downed = true, .coopMission = true},
         "ENTER - RETRY RETURN TO SAFE ROOM", ControlAction::retryHomeTrip, RUN_CARD_KEY_LINE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ControlList controls = runCardControls(c.state);
        ASSERT_EQ(controls.size(), 1u);
        const UiControl& k = controls[0];
        EXPECT_EQ(k.kind, ControlKind::keyLine);
        EXPECT_EQ(k.label, c.label);
        EXPECT_EQ(k.action, c.action);
        EXPECT_EQ(k.enabled, c.enabled);
        EXPECT_TRUE(k.selected);
        EXPECT_EQ(k.box.x0, c.box.x0);
        EXPECT_EQ(k.box.y0, c.box.y0);
        EXPECT_EQ(k.box.x1, c.box.x1);
        EXPECT_EQ(k.box.y1, c.box.y1);
        // On the card, and the words start where the downed card has always drawn them: (202, 202).
        EXPECT_TRUE(RUN_CARD.contains(k.box.x0, k.box.y0) && RUN_CARD.contains(k.box.x1, k.box.y1));
        EXPECT_EQ(k.box.y0 + RUN_CARD_KEY_TEXT_DY, 202);
    }
    EXPECT_EQ(DOWNED_KEY_LINE.x0, 202);
    EXPECT_TRUE(runCardControls({}).empty());
}

TEST(RunCardControls, TheScoreboardsFootClosesItUnderTheBoundKeysName) {
    const ControlList controls = scoreboardControls("I CLOSE");
    ASSERT_EQ(controls.size(), 1u);
    EXPECT_EQ(controls[0].label, "I CLOSE");
    EXPECT_EQ(controls[0].action, ControlAction::closeScoreboard);
    EXPECT_TRUE(controls[0].enabled);
    EXPECT_FALSE(controls[0].selected);  // Enter is not its key
    // Inside the board, its words where the foot was always drawn: 418, 12 above the board's foot.
    EXPECT_TRUE(PVP_SCOREBOARD.contains(controls[0].box.x0, controls[0].box.y0));
    EXPECT_TRUE(PVP_SCOREBOARD.contains(controls[0].box.x1, controls[0].box.y1));
    EXPECT_EQ(controls[0].box.x0, 418);
    EXPECT_EQ(controls[0].box.y0 + PVP_SCOREBOARD_FOOT_TEXT_DY, PVP_SCOREBOARD.y1 - 12);
}

}  // namespace
}  // namespace vn
