// The one-line prompt for the interact key: what pressing it does right now in a run, in the safe
// room or with a panel open. It reads the same targets the interact key acts on (caches, doors,
// relays, lockdown and the outpost airlock), so the prompt never promises what the key refuses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/online_records.h"
#include "game/rules/game_state.h"

namespace vn {

// The online party the deployment portal waits on.
struct PromptParty {
    std::int64_t partyId = 0;
    std::int64_t leaderId = 0;
    std::int64_t characterId = 0;
    const std::vector<OnlinePartyMember>* members = nullptr;
};

struct PromptScene {
    const GameplayCoreState& core;
    const MissionRuntimeState& mission;
    const CombatLoadoutState& combat;
    std::string key;               // display name of the interact key
    int stationPanel = 0;          // the open safe-room panel (PANEL_*)
    int safeRoomFocus = 0;         // the station the operative stands at, 0 none
    bool onlineSafeRoom = false;   // an online safe-room visit
    bool roomOwned = false;        // the visited room is the player's own
    PromptParty party;
    std::function<bool(int x, int y, WarehouseRoom& target, int& entrySide, std::string& lockText)> roomDoorInfo;
    bool playerDowned = false;     // down or dead: the interact key does nothing in the run
};

std::string interactionPrompt(const PromptScene& s);

}  // namespace vn
