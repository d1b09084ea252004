// A press that asks the service several things fails in words that name what was pressed, with
// the reason, whichever of its requests failed: DEPLOY from the hub and from the deployment map,
// and ENTER SAFE ROOM from the operative bay, with the service gone, closing its connections or
// silent. The player stays where the press was made. On the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "game/entry/online_entry_rules.h"
#include "game/game.h"
#include "../../e2e/online_wait_rig.h"

namespace vn {
namespace press_failure_words {
namespace {

using test::OnlineWaitRig;

// Every route the presses below ask first: a service that closes its connections closes them all.
const std::vector<std::string> FIRST_ROUTES = {"inventory/list", "party/status", "presence/heartbeat"};

using NoAnswer = OnlineWaitRig::NoAnswer;

struct FailureCase {
    const char* name;
    NoAnswer how;
    const char* why;
};
const FailureCase FAILURES[] = {
    {"the connection refused", NoAnswer::connectionRefused, "CANNOT REACH THE SERVICE"},
    {"the connection closed", NoAnswer::connectionClosed, "THE SERVICE CLOSED THE CONNECTION"},
    {"no answer in time", NoAnswer::timeOut, "THE SERVICE DID NOT ANSWER IN TIME"},
};

enum class Press { hubDeploy, mapDeploy, enterSafeRoom };

struct PressCase {
    const char* name;
    Press press;
    const char* head;
    bool inRoom;  // where the player stays: the room, else the bay
};
const PressCase PRESSES[] = {
    {"DEPLOY from the hub", Press::hubDeploy, "DEPLOY ERROR: ", true},
    {"DEPLOY on the deployment map", Press::mapDeploy, "DEPLOY ERROR: ", true},
    {"ENTER SAFE ROOM", Press::enterSafeRoom, "ENTER SAFE ROOM ERROR: ", false},
};

void press(OnlineWaitRig& t, Press press) {
    switch (press) {
        case Press::hubDeploy:
            t.press(UiScreen::GlobalWorld, test::frontEntryOf(t.game(), UiScreen::GlobalWorld, ControlAction::deploy));
            return;
        case Press::mapDeploy:
            t.game().setUi(UiScreen::InWorld);
            t.game().deploySelectedDestination();
            return;
        case Press::enterSafeRoom: t.press(UiScreen::OperativeBay, BAY_ENTRY_ENTER); return;
    }
}

TEST(OnlinePressFailureWords, AFailureNamesWhatWasPressedWithTheReason) {
    for (const PressCase& p : PRESSES) {
        for (const FailureCase& f : FAILURES) {
            SCOPED_TRACE(std::string(p.name) + ", " + f.name);
            OnlineWaitRig t;
            ASSERT_NO_FATAL_FAILURE(t.start());
            ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
            t.game().stopOnlineSafePoller();
            if (!p.inRoom) {
                t.game().online.onlineSafeRoomActive = false;
                t.game().setUi(UiScreen::OperativeBay);
            }
            t.answerNothing(f.how, FIRST_ROUTES);

            press(t, p.press);
            const std::string words = std::string(p.head) + f.why;
            t.expectWordsInTime([&] { return t.game().online.statusText; }, words);
            ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0) << t.waitState();
            EXPECT_EQ(t.game().online.statusText, words);
            EXPECT_EQ(t.game().online.onlineSafeRoomActive, p.inRoom);
            EXPECT_FALSE(t.game().online.onlineMissionActive);
            EXPECT_FALSE(t.game().mission.loadingActive);
            if (!p.inRoom) EXPECT_EQ(t.game().frontend.ui, UiScreen::OperativeBay);
        }
    }
}

}  // namespace
}  // namespace press_failure_words
}  // namespace vn
