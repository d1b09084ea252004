// What the safe room's stations, its builder, the skill tree and the room's economy reach: the
// service desk, the state records they read and change, and outlets for the few steps another
// family or a member of the game takes. The game builds one for each call (stationContextOf); its
// references and outlets live as long as the game, so an answer may keep a copy.
#pragma once

#include <functional>
#include <string>

#include "audio/audio_system.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/economy_action.h"
#include "game/rules/game_state.h"
#include "game/rules/safe_room_layout.h"
#include "render/renderer3d_gl.h"

namespace vn {

struct Game;

struct StationContext {
    ServiceDesk desk;
    GameplayCoreState& core;
    SafeRoomUiState& safeRoomUi;
    DragState& drag;
    MissionRuntimeState& mission;
    CombatLoadoutState& combatLoadout;
    AudioSystem& audio;
    // The game's members the skill tree's confirm runs: a skill, a major, the respec.
    std::function<void(int tree, int slot)> buySkill;
    std::function<void(int tree, int which)> buyMajor;
    std::function<void()> respecSkills;
};

StationContext stationContextOf(Game& game);

// Signed in with an operative chosen: the profile's saves go to the service.
bool signedInWithCharacter(const OnlineClient& client);
// An economy action's report: the banner line and, when it has one, its sound.
void showActionReport(GameplayCoreState& core, AudioSystem& audio, const ActionReport& report);
void showActionReport(const StationContext& ctx, const ActionReport& report);

// The rooms the service added to the own room; offline (and outside a visit) none.
int safeRoomExtraRooms(const OnlineClient& client);
// The floor plan as it stands: the online layout and extra rooms count only while signed in with
// a safe-room visit active; in someone else's room its stations stand by its levels.
SafeRoomLayout safeRoomLayout(const OnlineClient& client, const OnlineRuntimeState& online, const Profile& profile);
// The builder's ghost under the pointer at the window point, on the ground of layout.
void updateBuilderGhost(const Renderer3DGL& renderer, SafeRoomUiState& ui, const SafeRoomLayout& layout, float windowX,
                        float windowY);

}  // namespace vn
