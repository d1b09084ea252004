// The safe room's online lists as frame rows: the base builder's decor and placement lists, the
// social, party, channel, records, shop and arena overlays with the selected entry's preview,
// and the visiting operatives. Reads the online records only; the frame is the one thing written.
#pragma once

#include <vector>

#include "core/safe_room_overlay_layout.h"
#include "game/rules/game_state.h"
#include "online/online_client.h"
#include "render/scene_frame.h"

namespace vn {

// The base builder's title and the name of the decor its page has chosen, when the builder is open
// in the online room. Its rows are its controls.
void fillSafeRoomBuilderPick(Scene3DGLFrame& frame, const OnlineClient& client, const SafeRoomUiState& ui);

struct SafeRoomOverlaySources {
    const OnlineClient& client;
    const OnlineRuntimeState& online;
    bool reading = false;  // the open overlay's lists are being read as it opened
};
// The open online overlay (social, party, channels, records, shop, arena) with its selected
// entry and preview; nothing for any other overlay code.
void fillSafeRoomOnlineOverlay(Scene3DGLFrame& frame, const SafeRoomOverlaySources& sources);

// One operative actor per remote operative standing in the room itself (room index 0).
void appendSafeRoomVisitors(Scene3DGLFrame& frame, const std::vector<RemoteOnlineActor>& visitors, bool pvpMatch);

}  // namespace vn
