// The stations' economy actions: in a room the service hosts through the service, else over the
// local economy, each saying how it went.
#pragma once

#include "audio/audio_system.h"
#include "game/rules/safe_room/deployment.h"
#include "game/rules/items/economy_action.h"
#include "game/rules/game_state.h"
#include "online/online_client.h"

namespace vn {

struct StationContext;

// Signed in with an operative chosen: the profile's saves go to the service.
bool signedInWithCharacter(const OnlineClient& client);
// What the deployment terminal's rules may reach on the routes: the admin's, the signed-in's.
DeploymentAccess deploymentAccessOf(const OnlineClient& client);
// An economy action's report: the banner line and, when it has one, its sound.
void showActionReport(GameplayCoreState& core, AudioSystem& audio, const ActionReport& report);
void showActionReport(const StationContext& ctx, const ActionReport& report);


void upgradeModule(const StationContext& ctx, int module);
void craftRecipe(const StationContext& ctx, int index);
void craftLunarRecipe(const StationContext& ctx, int index);
void craftBlueprint(const StationContext& ctx, int index);
void experimentalResearch(const StationContext& ctx);
void reverseEngineerSelected(const StationContext& ctx);

}  // namespace vn
