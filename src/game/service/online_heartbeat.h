// The global-world heartbeat: keeps the session and the world's records fresh while the
// player stands on the global world screen.
#pragma once

#include <cstdint>

#include "core/ui_screen.h"
#include "game/rules/game_state.h"
#include "online/online_client.h"

namespace vn {

inline constexpr std::uint64_t HEARTBEAT_PERIOD_MS = 10000;

// The global-world heartbeat of one frame. Runs only on the global world screen, signed in
// with a character, once the period since the last attempt has passed; a failure is stamped
// as well, so a service that is down costs one request per period, never one per frame.
// ticks is the clock (SDL_GetTicks in the game). True when a request was made.
bool stepGlobalHeartbeat(OnlineClient& client, OnlineRuntimeState& online, UiScreen ui, std::uint64_t (*ticks)());

}  // namespace vn
