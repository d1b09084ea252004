// The front screens (title, account, operative bay and its create form, online hub) whose
// controls are declared as a list: what they show, the list for the frame, and a press on the
// selected control, which runs only an enabled control's action.
#pragma once

#include <string>

#include "core/ui_control.h"
#include "game/entry/entry_context_game.h"
#include "game/entry/front_screens.h"
#include "game/rules/game_state.h"
#include "online/online_client.h"

namespace vn {

// Views into the client's and the fields' texts: valid while those are unchanged.
FrontScreensState frontScreensStateOf(const OnlineClient& client, const OnlineRuntimeState& online,
                                      const std::string& chatScopeLabel);
// The control whose request (a bay call, LOG OUT) is out shows it is working and takes no press.
ControlList frontScreenControlsOf(const EntryScreensView& view);
void pressFrontScreenControl(const EntryContext& ctx, bool& running);

}  // namespace vn
