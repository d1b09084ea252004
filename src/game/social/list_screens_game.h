// The list screens (channels, players, friends, safe-room access, party): what they show, gathered
// from the online client and the screens' pages, their controls for the frame, what a press on one
// does, and the screens opened with their lists read afresh.
#pragma once

#include "core/ui_control.h"
#include "game/rules/game_state.h"
#include "game/social/list_screens.h"
#include "game/social/social_context_game.h"
#include "online/online_client.h"

namespace vn {

// Views into the client's lists: valid while the client's lists are unchanged.
ListScreensState listScreensStateOf(const OnlineClient& client, const OnlineRuntimeState& online);
// PREV or NEXT on screen's paged list: false on a screen with no paged list.
bool stepListScreenPage(OnlineRuntimeState& online, const OnlineClient& onlineClient, UiScreen screen, int step);

// The list screen's controls for this frame, a control whose request is out marked pending.
ControlList listScreenControlsOf(const SocialView& view);
// A press on the selected control; it runs only when the control takes a press.
void pressListScreenControl(const SocialContext& ctx);
void runListScreenAction(const SocialContext& ctx, const UiControl& control);
// A row of the safe-room access list: a visit where the room is open, else an answer to its request.
void answerAccessRow(const SocialContext& ctx, const UiControl& pressed);
void openAccessList(const SocialContext& ctx, const UiControl& pressed);

// The hub's list screens, as its entries and the world's hotkeys open them.
void openChannelsScreen(const SocialContext& ctx);
void openPlayersScreen(const SocialContext& ctx);
void openFriendsScreen(const SocialContext& ctx);
void openPartyScreen(const SocialContext& ctx);

}  // namespace vn
