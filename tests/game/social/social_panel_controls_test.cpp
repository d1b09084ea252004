// The chat panel's controls in the safe room and in a mission, folded and unfolded.
#include <gtest/gtest.h>

#include "game/rules/screens/controls.h"
#include "game/social/social_panel_controls.h"

namespace vn {
namespace {

ChatPanelState chat(bool mission, bool folded, bool entryInSight = true) {
    ChatPanelState s;
    s.inMission = mission;
    s.folded = folded;
    s.entryInSight = entryInSight;
    s.header = "CHAT // GLOBAL";
    return s;
}

// What a press at a point of the panel runs: the scope label cycles, the X folds, the field opens
// the entry, an emoji button adds its emoji; between them nothing. The mission's panel sits 66
// higher; a folded panel is its bar alone.
TEST(ChatPanelControls, PressesInTheSafeRoomAndInAMission) {
    struct Case {
        float x, y;
        bool mission, folded;
        ControlAction action;
        int emoji;
    };
    const ControlAction none = ControlAction::none;
    const Case cases[] = {
        {16, 220, false, false, ControlAction::cycleChatScope, -1},
        {94, 236, false, false, ControlAction::cycleChatScope, -1},
        {258, 228, false, false, ControlAction::foldChat, -1},
        {16, 322, false, false, ControlAction::openChatEntry, -1},
        {218, 340, false, false, ControlAction::openChatEntry, -1},
        {221, 330, false, false, none, -1},  // the gap before the first emoji
        {224, 330, false, false, ControlAction::addChatEmoji, 0},
        {245, 330, false, false, ControlAction::addChatEmoji, 1},
        {246, 330, false, false, ControlAction::addChatEmoji, 2},
        {278, 330, false, false, ControlAction::addChatEmoji, 4},
        {150, 300, false, false, none, -1},  // the lines
        {287, 300, false, false, none, -1},
        {150, 215, false, false, none, -1},
        {16, 154, true, false, ControlAction::cycleChatScope, -1},
        {16, 256, true, false, ControlAction::openChatEntry, -1},
        {16, 322, true, false, none, -1},  // below the mission panel
        {16, 220, false, true, none, -1},  // folded: the header is gone
        {100, 250, true, true, ControlAction::unfoldChat, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " mission " << c.mission << " folded " << c.folded);
        const ControlList controls = chatPanelControls(chat(c.mission, c.folded));
        const int at = controlAt(controls, c.x, c.y);
        EXPECT_EQ(at < 0 ? none : controls[static_cast<std::size_t>(at)].action, c.action);
        if (c.action == ControlAction::addChatEmoji) EXPECT_EQ(controls[static_cast<std::size_t>(at)].argument, c.emoji);
    }
}

// The folded bar is drawn (10, 326, 276, 22) in the safe room and (10, 240, 276, 22) in a mission,
// and lights under the pointer over all of it: x 10..286. A press anywhere it lights unfolds the
// panel, out to its right end, where no emoji button is drawn while the panel is folded.
TEST(ChatPanelControls, FoldedBarTakesPressesAcrossItsWholeDrawnWidth) {
    struct Case {
        float x, y;
        bool mission, unfolds;
    };
    const Case cases[] = {
        {10, 326, false, true},   {286, 326, false, true}, {10, 348, false, true},  {286, 348, false, true},
        {225, 337, false, true},  {255, 337, false, true}, {285, 330, false, true},  // right of x 224
        {9, 337, false, false},   {287, 337, false, false}, {150, 325, false, false}, {150, 349, false, false},
        {10, 240, true, true},    {286, 240, true, true},  {10, 262, true, true},   {286, 262, true, true},
        {255, 251, true, true},   {287, 251, true, false}, {150, 239, true, false}, {150, 263, true, false},
    };
    for (const Case& c : cases) {
        const ControlList controls = chatPanelControls(chat(c.mission, true));
        ASSERT_EQ(controls.size(), 1u);
        EXPECT_EQ(controls[0].label, "CHAT // GLOBAL // ENTER");
        EXPECT_EQ(controlAt(controls, c.x, c.y) == 0, c.unfolds) << c.x << "," << c.y << " mission " << c.mission;
    }
}

// The entry field takes a press only where its line can be seen; the rest of the panel still acts.
TEST(ChatPanelControls, TheEntryTakesPressesOnlyInSight) {
    for (const bool inSight : {true, false}) {
        const ControlList controls = chatPanelControls(chat(false, false, inSight));
        const int field = controlAt(controls, 100, 330);
        ASSERT_GE(field, 0);
        EXPECT_EQ(controls[static_cast<std::size_t>(field)].kind, ControlKind::textField);
        EXPECT_EQ(controlTakesPress(controls, field), inSight);
        EXPECT_TRUE(controlTakesPress(controls, controlAt(controls, 20, 225)));  // the scope label
    }
}

}  // namespace
}  // namespace vn
