// What the social screens' presses and answers reach: the service desk (the client, the queue, the
// waits, the status line, the screen shown), the records the panels shown follow, and a few outlets
// into the frame and the other families. Built for each call (socialContextOf); its references and outlets live as long as the
// game, so an answer may keep a copy.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/panel_order.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/game_state.h"
#include "game/rules/online/online_wait.h"
#include "online/online_client.h"

namespace vn {

struct Game;

// What decides the panels a screen shows, read as they stand whenever a press or an answer asks.
struct PanelRecords {
    const GameplayCoreState& core;
    const CombatLoadoutState& combatLoadout;
    const OnlineRuntimeState& online;
    const OnlineClient& client;
    const PvpRuntimeState& pvp;
    const SafeRoomUiState& safeRoomUi;
    const FrontendState& frontend;
    const bool& playerDowned;
};

// The panels shown as the records stand, the same the frame draws (Game::shownPanels).
ShownPanels shownPanelsOf(const PanelRecords& records);
// The screen's panels, top first: the mission's or the safe room's (Game::panelOrder).
std::span<const HudPanel> panelOrderOf(const OnlineRuntimeState& online, SceneMode scene);

struct SocialContext {
    ServiceDesk desk;
    const bool& playerDowned;  // the operative is down: Enter is the run card's key
    PanelRecords panels;       // the panels shown and their order, at the moment they are asked
    // The game's closeUi: a screen's BACK or CLOSE goes back where it was opened; a card whose row
    // left the list closes before the status line says so.
    std::function<void()> closeUi;
    // The game's leaveScreenStack: back to the world or the hub that opened the lists; a whisper
    // from a card then goes on where the player landed.
    std::function<void()> leaveScreenStack;
    // The game's beginOnlineSafeRoomVisit: into the owner's safe room through the request queue,
    // greeting leading the status line once in; whether its wait began is read straight after.
    std::function<void(std::int64_t ownerCharacterId, const std::string& greeting)> visitRoom;
    // The game's syncTextInput: the window's text input follows the field in focus as the chat
    // entry opens or closes.
    std::function<void()> syncTextInput;
};

SocialContext socialContextOf(Game& game);
PanelRecords panelRecordsOf(const Game& game);

// What the social screens' and panels' controls are built from, read only.
struct SocialView {
    const OnlineClient& client;
    const OnlineRuntimeState& online;
    const FrontendState& frontend;
    const OnlineWaits& waits;
};

SocialView socialViewOf(const Game& game);
SocialView socialViewOf(const SocialContext& ctx);

}  // namespace vn
