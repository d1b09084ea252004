// What an online safe-room visit works on: the main service client, the realtime link and the
// state groups it reads and writes. What a visit's step leaves to the game (the room prepared and
// shown, the poller started, a read to send, a deployment to join, the others' attacks to show)
// comes back as the step's VisitSteps, which the caller acts on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/ui_screen.h"
#include "game/rules/game_state.h"
#include "game/rules/online/online_wait.h"
#include "game/rules/safe_room/online_visit_actors.h"
#include "game/rules/world/place_change.h"
#include "online/online_client.h"
#include "online/realtime_client.h"

namespace vn {

struct OnlineVisit {
    OnlineClient& client;
    RealtimeClient& realtime;
    OnlineRuntimeState& online;
    GameplayCoreState& core;
    CombatLoadoutState& combatLoadout;
    MissionRuntimeState& mission;
    PvpRuntimeState& pvp;
    // The workbench's and research's choices the profile rebuilt from the service keeps in range,
    // and whether the builder is open, which holds the poller's room layout back.
    SafeRoomUiState& safeRoomUi;
    // Whether the lost link's ticket is still asked (the link's channel).
    const OnlineWaits& waits;
    // Called at once, kept as outlets: the loading screen drawn while a step of the entry is under
    // way, and the game's clock in milliseconds, read again after a step that may block.
    std::function<void()> renderLoading;
    std::function<std::uint64_t()> nowMs;
    // Whether the room is being left (LEAVE, LOG OUT or QUIT out, or QUIT ending the game): the
    // service closes the room's link for it, so the link rests meanwhile and its silence is not
    // reported lost.
    bool leaving = false;
};

// What a visit's step leaves the game to do once it returns, taken in this order.
struct VisitSteps {
    bool applyPolledMission = false;  // the poller's mission read: the objectives follow it
    bool askArenaStatus = false;      // off the frame; its answer starts a match that became active
    // The party's deployment joined: the words said first, then the deploy begun, then the
    // attempt counted (partyDeploymentTried).
    std::optional<std::string> joinPartyDeployment;
    bool askLinkTicket = false;       // the lost link's ticket, asked again off the frame
    RemoteAttackEffects attacks;      // the others' attacks: their flashes, lights and sounds
    // A room entered or left: the room prepared with its banner, what the place left leaves
    // behind, the screen shown and the poller started.
    std::optional<std::string> prepareRoom;
    std::optional<Place> leavePlaceFor;
    std::optional<UiScreen> show;
    bool startPoller = false;
};

}  // namespace vn
