// The interaction key in the safe room: which station the operative reaches and the panel it
// opens, with the inventory focus each panel starts on, the scrap banked on the way and the
// banner. This is the room the game hosts itself; the service-hosted room reuses the station and
// panel helpers (src/game/service). Nothing here fails.
#pragma once

#include <functional>
#include <vector>

#include "core/panel_codes.h"
#include "game/rules/screens/key_hints.h"
#include "game/rules/game_state.h"
#include "game/rules/safe_room/safe_room_layout.h"
#include "game/rules/items/world_loot.h"

namespace vn {

inline constexpr SoundCue STATION_OPEN_SOUND{Sfx::uiConfirm, 0.58f, 1.0f};
inline constexpr SoundCue RESEARCH_OPEN_SOUND{Sfx::uiConfirm, 0.62f, 0.96f};

inline constexpr int RESEARCH_TAB_COUNT = 3;
// The research station opens with the focus on the shown tab's first control (the experiment's
// card, the pack switch or the first archive row), after its tabs.
inline constexpr int RESEARCH_OPENING_FOCUS = RESEARCH_TAB_COUNT;

struct SafeRoomInteraction {
    GameplayCoreState& core;
    DragState& drag;
    SafeRoomUiState& safeRoomUi;
    MissionRuntimeState& mission;
    const SafeRoomLayout& layout;
    std::vector<SoundCue>& sounds;
    std::function<int()> bankLooseScrap;  // returns the scrap banked
    bool playerDowned = false;
    KeyNamer keyName;  // the bound keys, for the banners
};

// The station index (0..5) the operative reaches, or -1; nothing while downed.
int safeRoomStationInReach(const SafeRoomInteraction& ctx);

// Opens a panel with the inventory open and the focus pair that panel starts on.
void openStationPanel(SafeRoomInteraction& ctx, int panel);
// The workbench and research panels start from their first rows; a selection stays inside the
// blueprint list (0 for an empty one).
void resetWorkbenchPanel(SafeRoomInteraction& ctx);
void resetResearchPanel(SafeRoomInteraction& ctx);

// The interaction key in a room the game hosts itself.
void interactSafeRoom(SafeRoomInteraction& ctx);

}  // namespace vn
