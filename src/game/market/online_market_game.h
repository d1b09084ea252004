// The market screens and the dropbox, whose controls are declared as a list: the list for the
// frame, a press on the selected control and a step of a selected stepper (Left, Right), each
// running only an enabled control's action.
#pragma once

#include <span>

#include "core/ui_control.h"
#include "game/market/market_context_game.h"
#include "game/market/market_screens.h"
#include "game/rules/game_state.h"
#include "game/rules/online/online_wait.h"
#include "online/online_client.h"

namespace vn {

// Views into the client's lists and `sellable`: valid while they are unchanged.
MarketScreensState marketScreensStateOf(const OnlineClient& client, const OnlineRuntimeState& online,
                                        std::span<const int> sellable);
// The controls of the market screen shown, each marked as the table of waits has it.
ControlList marketScreenControlsOf(const OnlineClient& client, const OnlineRuntimeState& online,
                                   const OnlineWaits& waits, const FrontendState& frontend);
ControlList marketScreenControlsOf(const ServiceDesk& desk);
// Enter on the selected control, or a stepper stepped by step: what is left to the game.
GameStep pressMarketScreenControl(const MarketContext& ctx);
GameStep stepMarketScreenControl(const MarketContext& ctx, int step);
// MARKET: the market opens once its inventory is read; pressed is the control that asked.
void openOnlineMarket(const ServiceDesk& desk, const UiControl& pressed);
// The dropbox opens on its first page once the inventory (its deliveries with it) is read; BACK
// leads to the menu it was opened from.
void openOnlineDropbox(const ServiceDesk& desk, const UiControl& pressed);

}  // namespace vn
