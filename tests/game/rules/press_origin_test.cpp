// A mouse press belongs to the screen it began on.
#include <gtest/gtest.h>

#include <vector>

#include "core/ui_screen.h"
#include "game/rules/press_origin.h"

namespace vn {
namespace {

// One mouse button event as the rule sees it: press or release, the click count it carries, and
// the screen that is shown when it arrives.
struct Event {
    bool down;
    int clicks;
    UiScreen screen;
};

// A press with a count of 0 or 1 starts afresh and sets the origin to the shown screen. A higher
// count continues the earlier click, so it keeps the old origin, and a release goes with its
// press. With no origin yet, events go through.
TEST(PressOrigin, APressReachesOnlyTheScreenItBeganOn) {
    constexpr UiScreen account = UiScreen::OnlineAccount;
    constexpr UiScreen bay = UiScreen::OperativeBay;
    constexpr UiScreen world = UiScreen::InWorld;
    struct Case {
        const char* name;
        std::vector<Event> events;
        // One answer for each event, in order. Comparing whole vectors also catches a missing
        // entry.
        std::vector<bool> reach;
    } cases[] = {
        {"a click that stays on its screen", {{true, 1, account}, {false, 1, account}}, {true, true}},
        {"a double click on one screen", {{true, 1, bay}, {false, 1, bay}, {true, 2, bay}, {false, 2, bay}},
         {true, true, true, true}},
        // LOGIN opened the bay under the pointer: the rest of the double click is LOGIN's.
        {"a double click across a screen change",
         {{true, 1, account}, {false, 1, bay}, {true, 2, bay}, {false, 2, bay}, {true, 3, bay}, {false, 3, bay}},
         {true, false, false, false, false, false}},
        {"a fresh press on the new screen", {{true, 1, account}, {false, 1, bay}, {true, 1, bay}, {false, 1, bay}},
         {true, false, true, true}},
        {"a press whose count the event leaves at 0", {{true, 0, account}, {false, 0, bay}, {true, 0, bay}},
         {true, false, true}},
        {"a menu click that enters the world", {{true, 1, UiScreen::Pause}, {false, 1, world}, {true, 2, world}},
         {true, false, false}},
        {"a release before any press", {{false, 1, world}}, {true}},
        {"a second click with no first seen", {{true, 2, bay}, {false, 2, bay}}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The origin carries the state from event to event, so it is made once per case, outside
        // the inner loop.
        PressOrigin origin;
        std::vector<bool> reached;
        for (const Event& e : c.events) {
            reached.push_back(pressReachesScreen(origin, e.down, e.clicks, screenNumber(e.screen)));
        }
        EXPECT_EQ(reached, c.reach);
    }
}

}  // namespace
}  // namespace vn
