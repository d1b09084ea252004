// The deployment terminal's service calls for a signed-in player: the party check before an
// online deployment and unlocking a route on the service.
#pragma once

#include <atomic>
#include <string>

#include "game/rules/game_state.h"
#include "online/online_client.h"

namespace vn {

// What the party check decided: a banner to show, or the mission to start.
struct OnlineDeployOutcome {
    std::string banner;  // empty: nothing to show
    float seconds = 0.0f;
    bool startMission = false;
};

// Syncs the party and readies the leader; the mission starts when the operative is alone or the
// whole party is online and ready. partyRefreshRequest asks the safe-room poller for a refresh.
OnlineDeployOutcome deployWithParty(OnlineClient& client, std::atomic<bool>& partyRefreshRequest);

// Unlocks a route on the service, then refreshes the base state and copies it into the profile
// when one is given (the service takes the scrap); the game's worker gives none, its frame takes
// the read over. False with the client's error text when the unlock failed.
bool unlockRouteOnline(OnlineClient& client, const std::string& routeKey, Profile* profile, std::string& error);

}  // namespace vn
