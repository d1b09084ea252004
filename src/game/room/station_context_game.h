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
    // The offline economy (the profile, the loot dice and the profile's save) the stations' actions
    // run in outside a room the service hosts, and the copies of the service's records into the
    // profile after a good action online (the base state's among them).
    std::function<LocalEconomy()> localEconomy;
    OnlineProfileCopies profileCopies;
    std::function<void()> applyBaseState;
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
    // The character panel, its style page's locker and the secure locker (the gear and style
    // families): their lists, and a press of the left button on one of their controls.
    std::function<ControlList()> characterPanelControls;
    std::function<ControlList()> styleLockerControls;
    std::function<ControlList()> lockerControls;
    std::function<void(const UiControl& control)> pressGearControl;
    std::function<void(const UiControl& control)> pressStyleControl;
    // The inventory's context action on the chosen item (equip, store, install, remove, move) and
    // the workbench's salvage of it.
    std::function<void()> inventoryContextAction;
    std::function<void()> salvageSelectedWorkbenchItem;
    // The deployment map: a difficulty chosen, the deploy, and whether a route's signal is in.
    std::function<void(int difficulty)> selectDeploymentDifficulty;
    std::function<void()> deploySelectedDestination;
    std::function<bool(int destination)> deploymentSignalAcquired;
    // Enter on the builder panel's focused control (the builder pointer's press).
    std::function<void()> pressBuilderFocus;
};

StationContext stationContextOf(Game& game);

}  // namespace vn
