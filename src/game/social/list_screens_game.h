// What the list screens show, gathered from the online client and the screens' pages, and their page steps.
#pragma once

#include "game/rules/game_state.h"
#include "game/social/list_screens.h"
#include "online/online_client.h"

namespace vn {

// Views into the client's lists: valid while the client's lists are unchanged.
ListScreensState listScreensStateOf(const OnlineClient& client, const OnlineRuntimeState& online);
// PREV or NEXT on screen's paged list: false on a screen with no paged list.
bool stepListScreenPage(OnlineRuntimeState& online, const OnlineClient& onlineClient, UiScreen screen, int step);

}  // namespace vn
