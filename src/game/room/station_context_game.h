// What the safe room's stations, its builder, the skill tree and the room's economy reach: the
// service desk, the state records they read and change, and outlets for the few steps another
// family or a member of the game takes. The game builds one for each call (stationContextOf); its
// references and outlets live as long as the game, so an answer may keep a copy.
#pragma once

#include <cstdint>
#include <functional>

#include "audio/audio_system.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/safe_room/economy_action.h"
#include "game/rules/game_state.h"
#include "game/rules/items/inventory_ops.h"
#include "game/rules/screens/key_hints.h"
#include "game/social/online_social_requests_game.h"

namespace vn {

struct Game;

// What takes the open panel's walking keys: the station panel's own list, or before it the room's
// overlay, the party invite card or the top bar (at most one of them at a time).
enum class PanelKeys { station, overlay, invite, topBar };

// What a station's key or press leaves the game to do once it returns: the skill tree's purchase
// of a skill or a major and its respec (the game's buySkill, buyMajor and respecSkills, whose saves
// go through the run's progression save), and Enter on the builder panel's focused control (the
// game's pressBuilderFocus, which answers the builder panel over the whole room).
enum class StationStepKind { none, buySkill, buyMajor, respecSkills, pressBuilderFocus };
struct StationStep {
    StationStepKind kind = StationStepKind::none;
    int tree = 0;   // the skill tree of a purchase
    int entry = 0;  // the skill's slot or the major's index in it
};

struct StationContext {
    ServiceDesk desk;
    GameplayCoreState& core;
    SafeRoomUiState& safeRoomUi;
    DragState& drag;
    MissionRuntimeState& mission;
    CombatLoadoutState& combatLoadout;
    AudioSystem& audio;
    // The offline economy (the profile, the loot dice and the profile's save) the stations' actions
    // run in outside a room the service hosts, and the copies of the service's records into the
    // profile after a good action online. Kept as an outlet: the economy's save is the game's
    // persistProfile, whose answer the action waits for at that moment.
    std::function<LocalEconomy()> localEconomy;
    OnlineProfileCopies profileCopies;
    // Closes the open station panel and what it opened.
    std::function<void()> closeOpenPanels;
    // The inventory family's answer to an item request a station sent.
    std::function<void(const InventoryAnswered& answered, bool ok, std::int32_t scrapGained)> answerInventoryRequest;
    // The name of the key bound to an action, for the hints.
    KeyNamer keyName;
    // The overlays' family: which of them takes the walking keys now, its list and a press on it.
    std::function<PanelKeys()> panelKeysTaker;
    std::function<ControlList(PanelKeys taker)> takerControls;
    std::function<void(PanelKeys taker, const ControlList& controls, int at)> pressTaker;
    // The character panel's style page's locker (the style family): its list, and a press of the
    // left button on one of its controls or the gear's.
    std::function<ControlList()> styleLockerControls;
    std::function<void(const UiControl& control)> pressGearControl;
    std::function<void(const UiControl& control)> pressStyleControl;
    // The inventory's context action on the chosen item (equip, store, install, remove, move) and
    // the workbench's salvage of it.
    std::function<void()> inventoryContextAction;
    std::function<void()> salvageSelectedWorkbenchItem;
    // The deployment map's deploy: the game's deploySelectedDestination, which starts the trip or
    // the party's deploy at once.
    std::function<void()> deploySelectedDestination;
};

StationContext stationContextOf(Game& game);

}  // namespace vn
