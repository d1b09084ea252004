// What the safe room's top bar, overlays, style locker and visits work on: the service desk, the
// state records their presses and answers read and change, and outlets for the few calls into the
// game's own members. The game builds one for each call
// (roomContextOf); its references and outlets live as long as the game, so an answer may keep a
// copy.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "audio/audio_system.h"
#include "core/ui_control.h"
#include "game/requests/game_steps_game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/game_state.h"
#include "game/rules/online/online_leave.h"
#include "game/rules/screens/panel_stack.h"
#include "game/service/online_visit_context.h"
#include "online/realtime_client.h"

namespace vn {

struct Game;

struct RoomContext {
    ServiceDesk desk;  // the client, the queue, the waits, the status line and the screen shown
    SafeRoomUiState& safeRoomUi;
    GameplayCoreState& core;
    CombatLoadoutState& combatLoadout;
    DragState& drag;
    PvpRuntimeState& pvp;
    MissionRuntimeState& mission;
    RealtimeClient& realtime;
    const QuitLeave& quitLeave;
    bool& playerDowned;
    AudioSystem& audio;
    // The colours the last colour save sent: the next one builds on them while it is out.
    std::array<std::int32_t, 10>& colorsSent;

    // The game's clock, in milliseconds: kept as an outlet, an answer taken later reads the time
    // it is taken at.
    std::function<std::uint64_t()> nowMs;
    // The panel the panel stack gives the walking keys to, of those shown as the context is built.
    HudPanel panelTakingKeys = HudPanel::None;
    // The game's syncTextInput: the window's text input follows the chat entry at once.
    std::function<void()> syncTextInput;
    // The game's beginOnlinePvpMatch (the run's), for a match the arena's status read finds: the
    // match starts as its answer is applied.
    std::function<void()> beginPvpMatch;
    // The game's onlineVisit: what the visit rules work on (the game's loading screen and clock),
    // built over the whole game when a visit step runs; and the game's actOnVisitSteps, what the
    // step leaves to the game (the room prepared and shown, the poller, the reads it asks).
    std::function<OnlineVisit()> visit;
    std::function<void(const VisitSteps&)> takeVisitSteps;
};

RoomContext roomContextOf(Game& game);

}  // namespace vn
