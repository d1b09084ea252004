// The safe room's deployment terminal: the destinations, the difficulty gate, whether a route
// is open, deploying and unlocking routes. The service calls of a signed-in player come in
// through the context's callbacks, so these rules stay headless.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/online_records.h"
#include "game/rules/game_state.h"
#include "game/rules/items/world_loot.h"

namespace vn {

inline constexpr int DEPLOYMENT_DESTINATION_COUNT = 5;
// Destinations from this index on can be unlocked but have no world to deploy into yet.
inline constexpr int FIRST_PENDING_DESTINATION = 2;

inline constexpr int DIFFICULTY_NORMAL = 0;
inline constexpr int DIFFICULTY_HARD = 1;
inline constexpr int DIFFICULTY_HERO = 2;
inline constexpr int HERO_LEVEL_REQUIRED = 50;

struct DeploymentDestination {
    const char* name;
    const char* routeKey;
    int teleporterLevel;
    int safeRoomLevel;
    int unlockCost;  // scrap
};

// The destination at an index clamped to the table.
const DeploymentDestination& deploymentDestination(int index);
// "HERO", "HARD" or "NORMAL".
const char* difficultyWord(int difficulty);

// Who is asking and what the service last said about the routes.
struct DeploymentAccess {
    bool admin = false;
    bool signedIn = false;  // a session token and a character
    const std::vector<OnlineTeleporterRoute>* routes = nullptr;
};

bool deploymentSignalAcquired(const Profile& profile, const DeploymentAccess& access, int destination);

// The terminal's state and outlets.
struct DeploymentContext {
    GameplayCoreState& core;  // profile and banner
    MissionRuntimeState& mission;
    DeploymentAccess access;
    std::vector<SoundCue>& sounds;
    std::function<void()> beginMissionTravel;  // offline deployment
    std::function<void()> deployOnline;        // the party flow of a signed-in player
    // Sends the unlock of a destination's route to the service; its answer comes back through
    // routeUnlockAnswered. Empty: the unlock fails at once.
    std::function<void(int destination)> sendRouteUnlock;
};

void selectDeploymentDifficulty(DeploymentContext& ctx, int difficulty);
void deploySelectedDestination(DeploymentContext& ctx);
void unlockSelectedDeploymentRoute(DeploymentContext& ctx);
// The service's answer to a route unlock (or the offline unlock, always agreed): the banner says
// the route is open, with the relay's sound, or why it is not.
void routeUnlockAnswered(GameplayCoreState& core, std::vector<SoundCue>& sounds, int destination, bool agreed,
                         const std::string& error);

}  // namespace vn
