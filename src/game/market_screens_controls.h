// The market screens whose controls are declared as a list: the list for the frame, and a press
// on the selected control, which runs only an enabled control's action.
#pragma once

#include "core/ui_control.h"
#include "game/rules/game_state.h"
#include "game/rules/market_screens.h"
#include "online/online_client.h"

namespace vn {

struct Game;

MarketScreensState marketScreensStateOf(const OnlineClient& client, const OnlineRuntimeState& online);
ControlList marketScreenControlsOf(const Game& game);
void pressMarketScreenControl(Game& game);

}  // namespace vn
