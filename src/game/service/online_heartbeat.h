// The global-world heartbeat: keeps the session and the world's records fresh while the
// player stands on the global world screen.
#pragma once

#include <cstdint>
#include <string>

#include "core/ui_screen.h"
#include "game/rules/game_state.h"
#include "online/online_client.h"

namespace vn {

inline constexpr std::uint64_t HEARTBEAT_PERIOD_MS = 10000;

// Due only on the global world screen, signed in with a character, once the period since the
// last attempt has passed at nowMs.
bool globalHeartbeatDue(const OnlineClient& client, const OnlineRuntimeState& online, UiScreen ui,
                        std::uint64_t nowMs);
// The heartbeat, then the chat of chatScope, the party, the mission and the inventory; false
// when the heartbeat failed, and nothing more is asked.
bool askGlobalHeartbeat(OnlineClient& client, const std::string& chatScope);
// The attempt is stamped at nowMs whether it worked or not, so a service that is down costs one
// request per period, never one per frame; a failure says so on the status line.
void settleGlobalHeartbeat(const OnlineClient& client, OnlineRuntimeState& online, bool ok, std::uint64_t nowMs);

}  // namespace vn
