// The market screens' controls: where each lies, in the keys' order, what it does and whether it
// takes a press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/market_screen_layout.h"
#include "core/ui_screen.h"
#include "expect_box.h"
#include "game/rules/controls.h"
#include "game/rules/market_screens.h"

namespace vn {
namespace {

using test::expectBox;

struct HistoryCase {
    int count;
    int page;
    bool previous;  // PREV takes a press
    bool next;      // NEXT takes a press
};

// Eight trades a page: 0 and 8 trades are one page, 9 are two, 17 are three.
TEST(MarketScreens, HistoryIsPrevNextBackWithTheStepsEnabledWhileThereIsAPageThatWay) {
    const std::vector<HistoryCase> cases = {
        {0, 0, false, false}, {8, 0, false, false}, {9, 0, false, true},
        {9, 1, true, false},  {17, 1, true, true},  {17, 5, true, false},  // a page past the end shows the last
    };
    for (const HistoryCase& c : cases) {
        const ControlList controls = marketScreenControls(UiScreen::TradeHistory, {c.count, c.page}, 1);
        ASSERT_EQ(controls.size(), 3u) << c.count;
        const UiControl& prev = controls[0];
        const UiControl& next = controls[1];
        const UiControl& back = controls[2];
        EXPECT_EQ(prev.label, "PREV");
        EXPECT_EQ(prev.kind, ControlKind::pageStep);
        EXPECT_EQ(prev.action, ControlAction::pageStep);
        EXPECT_EQ(prev.argument, -1);
        expectBox(prev.box, MARKET_HISTORY_PAGE_BUTTONS.box(0));
        EXPECT_EQ(prev.enabled, c.previous) << c.count << " page " << c.page;
        EXPECT_EQ(next.label, "NEXT");
        EXPECT_EQ(next.argument, +1);
        expectBox(next.box, MARKET_HISTORY_PAGE_BUTTONS.box(1));
        EXPECT_EQ(next.enabled, c.next) << c.count << " page " << c.page;
        EXPECT_EQ(back.label, "BACK");
        EXPECT_EQ(back.action, ControlAction::close);
        expectBox(back.box, MARKET_HISTORY_BACK_BUTTON);
        EXPECT_TRUE(back.enabled);
        // The focus is on the selected control alone, dim or not.
        EXPECT_FALSE(prev.selected);
        EXPECT_TRUE(next.selected);
        EXPECT_FALSE(back.selected);
    }
}

TEST(MarketScreens, HistoryRowsAreNotControls) {
    // The rows are read, not pressed: a point on one lands on no control.
    const ControlList controls = marketScreenControls(UiScreen::TradeHistory, {8, 0}, 0);
    const CanvasRect row = MARKET_HISTORY_ROWS.box(0);
    EXPECT_EQ(controlAt(controls, (row.x0 + row.x1) / 2, (row.y0 + row.y1) / 2), -1);
    EXPECT_EQ(controlAt(controls, MARKET_HISTORY_BACK_BUTTON.x0 + 1, MARKET_HISTORY_BACK_BUTTON.y0 + 1), 2);
}

TEST(MarketScreens, OtherScreensAreNotBuiltHere) {
    EXPECT_TRUE(hasMarketControls(UiScreen::TradeHistory));
    EXPECT_FALSE(hasMarketControls(UiScreen::AuctionBrowse));
    EXPECT_TRUE(marketScreenControls(UiScreen::AuctionBrowse, {}, 0).empty());
}

}  // namespace
}  // namespace vn
