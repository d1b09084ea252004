// What an online safe-room visit works on: the main service client, the realtime link, the
// state groups it reads and writes, and the game's outlets for everything that needs the window,
// the mixer, the poller thread or another part of the online flow.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/ui_screen.h"
#include "game/rules/game_state.h"
#include "game/rules/safe_room/online_visit_actors.h"
#include "game/rules/world/place_change.h"
#include "online/online_client.h"
#include "online/realtime_client.h"

namespace vn {

struct OnlineVisitOutlets {
    std::function<void()> renderLoading;  // draws the loading screen at once
    std::function<void()> startPoller;
    std::function<void()> stopPoller;
    std::function<void()> consumePoller;
    std::function<void()> applyLoadout;  // the service inventory into the profile
    std::function<void(const std::string&)> prepareSafeRoom;
    std::function<void()> syncTextInput;
    // Closes what the place being left leaves behind (the place rule), text input included.
    std::function<void(Place entering)> leavePlaceBehind;
    std::function<void(UiScreen)> setUi;
    // Asks the arena status off the frame; its answer starts a match that became active.
    std::function<void()> readPvpStatus;
    std::function<void()> beginCoopMission;
    // The lost link's ticket asked again off the frame (the game's request queue), and whether
    // that is still out.
    std::function<void()> askLinkTicket;
    std::function<bool()> linkTicketOut;
    // Whether the room is being left (LEAVE, LOG OUT or QUIT out, or QUIT ending the game): the
    // service closes the room's link for it, so the link rests meanwhile and its silence is not
    // reported lost.
    std::function<bool()> leaving;
    // The game's clock in milliseconds, read again after a blocking attempt such as a deployment.
    std::function<std::uint64_t()> nowMs;
    // Slot, item type, rarity and seed of the weapon others see in the local operative's hands.
    std::function<void(int&, int&, int&, unsigned long&)> weaponAppearance;
    std::function<void(const RemoteAttackEffects&)> showAttacks;
};

struct OnlineVisit {
    OnlineClient& client;
    RealtimeClient& realtime;
    OnlineRuntimeState& online;
    GameplayCoreState& core;
    CombatLoadoutState& combatLoadout;
    MissionRuntimeState& mission;
    PvpRuntimeState& pvp;
    OnlineVisitOutlets out;
};

}  // namespace vn
