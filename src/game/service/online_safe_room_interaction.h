// The interaction key in a safe room the service hosts: each station opens at once on what the
// game holds and asks for what it shows to be read again (the read goes through the request
// queue, off the frame); the party's deployment pad toggles readiness for members and opens the
// map for the leader; upgrades are for the room's owner.
#pragma once

#include <functional>
#include <string>

#include "game/rules/safe_room_interaction.h"
#include "online/online_client.h"

namespace vn {

// What a station reads again as it opens, and its words.
struct StationRead {
    unsigned groups = 0;           // the OnlineReadGroup bits it reads
    std::string failed;            // the banner's head when the read fails
    bool failedSaysReason = true;  // the reason in words after the head
    float failedSeconds = 0.0f;
    std::string status;  // the status line the station opens with, back once the read is in
};

struct SafeRoomOnlineOutlets {
    std::function<void()> openSecureStorage;               // the online storage screen, its page reset
    std::function<void(const std::string&)> onlineStatus;  // the online status line
    std::function<void(const StationRead&)> read;          // sends a station's read
};

void interactSafeRoomOnline(SafeRoomInteraction& ctx, OnlineClient& client, const SafeRoomOnlineOutlets& out);

}  // namespace vn
