// The online status line and the chat scope keys.
#pragma once

#include <string>

#include "core/ui_screen.h"
#include "game/rules/game_state.h"

namespace vn {

inline constexpr int ONLINE_STATUS_MAX = 74;
// Long enough to read a full line of 74 characters.
inline constexpr float ONLINE_STATUS_SHOWN_SECONDS = 6.0f;

// Where a status line belongs: a screen's number, or the base builder over the safe room.
inline constexpr int ONLINE_STATUS_PLACE_BUILDER = UI_SCREEN_COUNT;
// A line set in this frame and not yet given its place: it shows wherever the frame ends.
inline constexpr int ONLINE_STATUS_PLACE_UNPLACED = -1;

// The online status line: the first 74 characters of text (a failure's reason already in words,
// reasonInWords), shown over the world for ONLINE_STATUS_SHOWN_SECONDS from now. It belongs to the
// place the frame ends on (placeOnlineStatus), so a press that changes screen and reports its
// result is read on the screen it lands on.
void setOnlineStatus(OnlineRuntimeState& online, const std::string& text);
// The place the player is on: the builder while it is open over the world, else the screen.
int onlineStatusPlace(int screen, bool builderOpen);
// At the end of each frame: a line set during it takes the place the player is on now.
void placeOnlineStatus(OnlineRuntimeState& online, int place);
// Whether the status line shows at place: a screen shows its own line or none.
bool onlineStatusShowsAt(const OnlineRuntimeState& online, int place);
// What an online screen shows of the status line at place: its own line, fresh or not.
std::string onlineStatusAt(const OnlineRuntimeState& online, int place);
// What the world shows of the status line: the text while it is fresh, else nothing.
std::string freshOnlineStatus(const OnlineRuntimeState& online);
// The fresh line, only at its own place.
std::string freshOnlineStatusAt(const OnlineRuntimeState& online, int place);
// What a run's HUD shows of the status line: the fresh line while the run is an online one (a
// co-op mission or an arena match), so service trouble and the session's end are read there too;
// nothing in an offline run.
std::string runHudOnlineStatus(const OnlineRuntimeState& online, bool arenaMatch);
std::string runHudOnlineStatusAt(const OnlineRuntimeState& online, bool arenaMatch, int place);
// The status line of a refused or failed arena request (status read, queue join or leave): the
// reason in words (reasonInWords).
std::string pvpErrorStatus(const std::string& reason);
// Route key of a chat scope.
std::string onlineChatScopeKey(int scope);

}  // namespace vn
