// What the safe room's stations, its builder, the skill tree and the room's economy reach: the
// service desk, the state records they read and change, and outlets for the few steps another
// family or a member of the game takes. The game builds one for each call (stationContextOf); its
// references and outlets live as long as the game, so an answer may keep a copy.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "audio/audio_system.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/items/economy_action.h"
#include "game/rules/game_state.h"
#include "game/rules/items/inventory_ops.h"
#include "game/rules/screens/key_hints.h"
#include "game/inventory/pack_context_game.h"
#include "game/room/room_context_game.h"
#include "game/rules/screens/panel_stack.h"
#include "game/social/online_social_requests_game.h"

namespace vn {

struct Game;

// What takes the open panel's walking keys: the station panel's own list, or before it the room's
// overlay, the party invite card or the top bar (at most one of them at a time).
enum class PanelKeys { station, overlay, invite, topBar };

struct StationContext {
    ServiceDesk desk;
    GameplayCoreState& core;
    SafeRoomUiState& safeRoomUi;
    DragState& drag;
    MissionRuntimeState& mission;
    CombatLoadoutState& combatLoadout;
    AudioSystem& audio;
    // The room's overlays, top bar and style locker, and the pack and the gear (the inventory
    // family's), whose lists and presses the station panels show and pass on.
    RoomContext room;
    PackContext pack;
    // Which of the room's panels takes the walking keys, and the panels the invite card's list is
    // read over, as the context is built.
    PanelKeys keysTaker = PanelKeys::station;
    std::span<const HudPanel> panelOrder;
    ShownPanels shownPanels;
    // The offline economy (the profile, the loot dice and the profile's save) the stations' actions
    // run in outside a room the service hosts, and the copies of the service's records into the
    // profile after a good action online. Kept as an outlet: the economy's save is the game's
    // persistProfile, whose answer the action waits for at that moment.
    std::function<LocalEconomy()> localEconomy;
    OnlineProfileCopies profileCopies;
    // The name of the key bound to an action, for the hints.
    KeyNamer keyName;
    // The deployment map's deploy: the game's deploySelectedDestination, which starts the trip or
    // the party's deploy at once.
    std::function<void()> deploySelectedDestination;
};

StationContext stationContextOf(Game& game);

}  // namespace vn
