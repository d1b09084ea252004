// The online status line and the chat scope keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ui_screen.h"
#include "game/rules/game_state.h"
#include "game/rules/online/online_wait.h"

namespace vn {

inline constexpr int ONLINE_STATUS_MAX = 74;
// Long enough to read a full line of 74 characters.
inline constexpr std::uint64_t ONLINE_STATUS_SHOWN_MS = 6000;

// Where a status line belongs: a screen's number; over the world, the base builder or an open
// overlay, each a place of its own numbered after the screens.
inline constexpr int ONLINE_STATUS_PLACE_BUILDER = UI_SCREEN_COUNT;
constexpr int onlineStatusOverlayPlace(int overlay) { return ONLINE_STATUS_PLACE_BUILDER + overlay; }
// A line set in this frame and not yet given its place: it shows wherever the frame ends.
inline constexpr int ONLINE_STATUS_PLACE_UNPLACED = -1;

// The online status line: the first 74 characters of text (a failure's reason already in words,
// reasonInWords). It belongs to the place and the moment the frame ends on (placeOnlineStatus),
// so a press that changes screen and reports its result is read on the screen it lands on, and
// the world shows it for ONLINE_STATUS_SHOWN_MS of the clock from then, however slow the frames.
void setOnlineStatus(OnlineRuntimeState& online, const std::string& text);
// The place the player is on: the builder while it is open over the world, else the overlay open
// over it, else the screen.
int onlineStatusPlace(int screen, bool builderOpen, int overlay);
// At the end of each frame: a line set during it takes the place the player is on now, and shows
// over the world until ONLINE_STATUS_SHOWN_MS after nowMs.
void placeOnlineStatus(OnlineRuntimeState& online, int place, std::uint64_t nowMs);
// Whether the status line shows at place: a screen shows its own line or none.
bool onlineStatusShowsAt(const OnlineRuntimeState& online, int place);
// Whether there is a fresh line at nowMs: one set in this frame, or placed less than its time ago.
bool onlineStatusFresh(const OnlineRuntimeState& online, std::uint64_t nowMs);
// What an online screen shows of the status line at place: its own line, fresh or not.
std::string onlineStatusAt(const OnlineRuntimeState& online, int place);
// What the world shows of the status line: the text while it is fresh, else nothing.
std::string freshOnlineStatus(const OnlineRuntimeState& online, std::uint64_t nowMs);
// The fresh line, only at its own place.
std::string freshOnlineStatusAt(const OnlineRuntimeState& online, int place, std::uint64_t nowMs);
// What a run's HUD shows of the status line: the fresh line while the run is an online one (a
// co-op mission or an arena match), so service trouble and the session's end are read there too;
// nothing in an offline run.
std::string runHudOnlineStatus(const OnlineRuntimeState& online, bool arenaMatch, std::uint64_t nowMs);
std::string runHudOnlineStatusAt(const OnlineRuntimeState& online, bool arenaMatch, int place, std::uint64_t nowMs);
// The status line as drawn: while a wait with words is out (outstandingWaitWords), its words,
// with line (what the place shows of the status line) after them when it says something else; a
// later answer's line so goes beside the wait's words, never over them. Else line alone.
std::string drawnOnlineStatus(const OnlineWaits& waits, const std::string& line);
// The service's refusals of a queue while the arena holds others ("arena_busy_match", ...).
inline constexpr std::string_view ARENA_BUSY_CODE_PREFIX = "arena_busy_";
// The status line of a refused or failed arena request (status read, queue join or leave): the
// reason in words (reasonInWords), after "PVP ERROR // " unless the arena is busy.
std::string pvpErrorStatus(const std::string& reason);
// Route key of a chat scope.
std::string onlineChatScopeKey(int scope);

}  // namespace vn
