// The safe room's floor plan as the game's records make it, and the builder's ghost on it.
#pragma once

#include "game/rules/game_state.h"
#include "game/rules/safe_room/safe_room_layout.h"
#include "online/online_client.h"
#include "render/renderer3d_gl.h"

namespace vn {

// The rooms the service added to the own room; offline (and outside a visit) none.
int safeRoomExtraRooms(const OnlineClient& client);
// The floor plan as it stands: the online layout and extra rooms count only while signed in with
// a safe-room visit active; in someone else's room its stations stand by its levels.
SafeRoomLayout safeRoomLayout(const OnlineClient& client, const OnlineRuntimeState& online, const Profile& profile);
// The builder's ghost under the pointer at the window point, on the ground of layout.
void updateBuilderGhost(const Renderer3DGL& renderer, SafeRoomUiState& ui, const SafeRoomLayout& layout, float windowX,
                        float windowY);

}  // namespace vn
