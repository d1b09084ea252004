// The interaction key in a safe room the service hosts: each station opens at once on what the
// game holds and asks for what it shows to be read again (the read goes through the request
// queue, off the frame); the deployment pad opens its map at once and reads the party and the
// routes the same way: a party member's press toggles readiness instead, and the map closes;
// upgrades are for the room's owner.
#pragma once

#include <optional>
#include <string>

#include "game/rules/safe_room/safe_room_interaction.h"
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

// What the station in reach leaves the game to do, in this order.
struct SafeRoomOnlineSteps {
    bool openSecureStorage = false;     // the online storage screen, its page reset
    std::optional<std::string> status;  // the online status line
    std::optional<StationRead> read;    // a station's read, sent through the request queue
    bool useDeploymentPad = false;      // the pad's reads sent (askDeploymentPad)
};

SafeRoomOnlineSteps interactSafeRoomOnline(SafeRoomInteraction& ctx, const OnlineClient& client);

// How far the deployment pad's requests got: the party read, then a member's readiness or the
// leader's (or a lone player's) routes.
enum class DeploymentPadStep { partyFailed, readyFailed, readySet, routesFailed, mapReady };
struct DeploymentPadAnswer {
    DeploymentPadStep step = DeploymentPadStep::partyFailed;
    bool inParty = false;  // in a party of more than one
    bool ready = false;    // readySet: the readiness asked for
    std::string error;     // the service's reason of a failed read
};
// On the worker: the party read, then READY for a member or the routes read.
DeploymentPadAnswer askDeploymentPad(OnlineClient& worker);

// The banner the pad's answer gives, and whether it closes the map opened for the press: only a
// map that can be used stays open.
struct DeploymentPadWords {
    std::string text;
    float seconds = 0.0f;
    bool closesMap = false;
};
DeploymentPadWords deploymentPadWords(const DeploymentPadAnswer& answer);

}  // namespace vn
