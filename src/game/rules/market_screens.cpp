/*
 * Builds the trade history's buttons from one computed page, so PREV and NEXT work from the same
 * position.
 */
#include "game/rules/market_screens.h"

#include "core/market_screen_layout.h"
#include "game/rules/controls.h"
#include "game/rules/online_market_rules.h"

namespace vn {
namespace {

ControlList historyControls(const MarketScreensState& s) {
    const ListPage page = listPageOf(s.historyPage, s.historyCount, MARKET_HISTORY_PER_PAGE);
    return {pagePreviousControl(page, MARKET_HISTORY_PAGE_BUTTONS.box(0)),
            pageNextControl(page, MARKET_HISTORY_PAGE_BUTTONS.box(1)),
            makeControl(ControlKind::button, MARKET_HISTORY_BACK_BUTTON, "BACK", ControlAction::close)};
}

}  // namespace

// Must name the same screens as the branch in marketScreenControls, or a screen is reported as
// having controls and gets an empty list.
bool hasMarketControls(UiScreen screen) { return screen == UiScreen::TradeHistory; }

ControlList marketScreenControls(UiScreen screen, const MarketScreensState& state, int selection) {
    ControlList out;
    if (screen == UiScreen::TradeHistory) out = historyControls(state);
    selectControl(out, selection);
    return out;
}

}  // namespace vn
