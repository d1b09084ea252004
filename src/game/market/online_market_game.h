// The market screens and the dropbox, whose controls are declared as a list: the list for the
// frame, a press on the selected control and a step of a selected stepper (Left, Right), each
// running only an enabled control's action.
#pragma once

#include <span>

#include "core/ui_control.h"
#include "game/rules/game_state.h"
#include "game/market/market_screens.h"
#include "online/online_client.h"

namespace vn {

struct Game;

// Views into the client's lists and `sellable`: valid while they are unchanged.
MarketScreensState marketScreensStateOf(const OnlineClient& client, const OnlineRuntimeState& online,
                                        std::span<const int> sellable);
ControlList marketScreenControlsOf(const Game& game);
void pressMarketScreenControl(Game& game);
void stepMarketScreenControl(Game& game, int step);
// MARKET: the market opens once its inventory is read; pressed is the control that asked.
void openOnlineMarket(Game& game, const UiControl& pressed);
// The dropbox opens on its first page once the inventory (its deliveries with it) is read; BACK
// leads to the menu it was opened from.
void openOnlineDropbox(Game& game, const UiControl& pressed);

}  // namespace vn
