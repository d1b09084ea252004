// The interaction key in a safe room the service hosts: each station refreshes what it shows
// from the service first and opens only when that worked; the party's deployment pad toggles
// readiness for members and opens the map for the leader; upgrades are for the room's owner.
#pragma once

#include <functional>
#include <string>

#include "game/rules/economy_action.h"
#include "game/rules/safe_room_interaction.h"
#include "online/online_client.h"

namespace vn {

struct SafeRoomOnlineOutlets {
    OnlineProfileCopies copies;
    std::function<void()> applyBaseState;                  // the client's base state into the profile
    std::function<void()> openSecureStorage;               // the online storage screen, its page reset
    std::function<void(const std::string&)> onlineStatus;  // the online status line
};

void interactSafeRoomOnline(SafeRoomInteraction& ctx, OnlineClient& client, const SafeRoomOnlineOutlets& out);

}  // namespace vn
