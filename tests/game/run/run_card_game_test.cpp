// The mission's card and the arena scoreboard pressed over plain records, with no game object and
// no window: Enter on the card runs its key line once, a given-up line and a busy mission channel
// run nothing (the busy one says why on the status line), and a pointer press on the card or the
// scoreboard is theirs wherever it lands, only the left button on a control running it.
#include <gtest/gtest.h>

#include <string>

#include "core/panel_order.h"
#include "core/run_hud_layout.h"
#include "game/rules/online/online_wait.h"
#include "game/rules/screens/panel_stack.h"
#include "game/run/mission_context_game.h"
#include "mission_context_rig_game.h"

namespace vn {
namespace {

constexpr float centreX(const CanvasRect& r) { return (r.x0 + r.x1) / 2.0f; }
constexpr float centreY(const CanvasRect& r) { return (r.y0 + r.y1) / 2.0f; }

TEST(MissionCardPresses, EnterRunsTheCardsKeyLineOnceAndNothingWhenItCannotAct) {
    struct Case {
        const char* name;
        bool downed;
        bool coopMission;
        bool tripFailed;
        OnlineWaitFor missionOut;  // the request out on the mission channel, if any
        int givenUp;
        int tripsHome;
        bool refusalSaid;  // the status line says what the press waits for
    } cases[] = {
        {"downed offline", true, false, false, OnlineWaitFor::nothing, 1, 0, false},
        {"downed in a co-op mission", true, true, false, OnlineWaitFor::nothing, 1, 0, false},
        // The failed trip home's card is the one shown, downed or not.
        {"the trip home failed", true, true, true, OnlineWaitFor::nothing, 0, 1, false},
        // Both Enters given: the end is out, and the line gives nothing more and says nothing.
        {"given up, saving", true, true, false, OnlineWaitFor::missionEnd, 0, 0, false},
        // Another mission request out: the retry waits for it, and says so rather than drop the press.
        {"the trip home failed, a trip out", false, true, true, OnlineWaitFor::tripHome, 0, 0, true},
        {"no card", false, false, false, OnlineWaitFor::nothing, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionContextRig rig;
        rig.playerDowned = c.downed;
        rig.online.onlineMissionActive = c.coopMission;
        rig.online.homeTripFailed = c.tripFailed;
        if (c.missionOut != OnlineWaitFor::nothing) {
            ASSERT_NE(beginRequest(rig.waits, onlineRequest(c.missionOut, WaitChannel::mission), UiScreen::InWorld), 0u);
        }
        rig.online.statusText = "BEFORE";
        pressRunCardKey(rig.context());
        EXPECT_EQ(rig.givenUp, c.givenUp);
        EXPECT_EQ(rig.tripsHome, c.tripsHome);
        if (c.refusalSaid) {
            EXPECT_EQ(rig.online.statusText.rfind("WAIT // ", 0), 0u) << rig.online.statusText;
        } else {
            EXPECT_EQ(rig.online.statusText, "BEFORE");
        }
    }
}

TEST(MissionCardPresses, APointerPressOnTheCardOrTheScoreboardIsTheirsWhereverItLands) {
    const float blankX = centreX(RUN_CARD);
    const float blankY = RUN_CARD.y0 + 4.0f;
    ASSERT_FALSE(DOWNED_KEY_LINE.contains(blankX, blankY));
    struct Case {
        const char* name;
        bool scoreboard;  // an arena match with the board held, else an offline run downed
        float hx, hy;
        bool leftDown;
        bool taken;
        int givenUp;
        bool boardStillHeld;
    } cases[] = {
        {"the card's key line", false, centreX(DOWNED_KEY_LINE), centreY(DOWNED_KEY_LINE), true, true, 1, false},
        {"the key line, another button", false, centreX(DOWNED_KEY_LINE), centreY(DOWNED_KEY_LINE), false, true, 0,
         false},
        {"a blank point of the card", false, blankX, blankY, true, true, 0, false},
        {"off the card", false, RUN_CARD.x0 - 20.0f, RUN_CARD.y0 - 20.0f, true, false, 0, false},
        {"the scoreboard's foot", true, centreX(PVP_SCOREBOARD_FOOT), centreY(PVP_SCOREBOARD_FOOT), true, true, 0,
         false},
        {"a blank point of the scoreboard", true, centreX(PVP_SCOREBOARD), PVP_SCOREBOARD.y0 + 4.0f, true, true, 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionContextRig rig;
        if (c.scoreboard) {
            rig.pvp.pvpMatchActive = true;
            rig.pvp.pvpHudToggle = true;
        } else {
            rig.playerDowned = true;
        }
        EXPECT_EQ(pressTakenByMissionCard(rig.context(), c.leftDown, c.hx, c.hy), c.taken);
        EXPECT_EQ(rig.givenUp, c.givenUp);
        EXPECT_EQ(rig.tripsHome, 0);
        if (c.scoreboard) EXPECT_EQ(rig.pvp.pvpHudToggle, c.boardStillHeld);
    }
}

}  // namespace
}  // namespace vn
