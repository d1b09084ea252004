// What the safe room's top bar, overlays, style locker and visits work on: the service desk, the
// state records their presses and answers read and change, and outlets for the few calls into
// other families and into the game's own members. The game builds one for each call
// (roomContextOf); its references and outlets live as long as the game, so an answer may keep a
// copy.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "audio/audio_system.h"
#include "core/ui_control.h"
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

    std::function<std::uint64_t()> nowMs;  // the game's clock, in milliseconds
    // The panel the panel stack gives the walking keys to, of those shown now.
    std::function<HudPanel()> panelTakingKeys;
    std::function<void()> syncTextInput;  // the game's text input follows the chat entry
    // A press on an overlay control another family answers: the social and party rows, the
    // channel switch and the shop's purchases.
    std::function<void(const UiControl&)> pressOfOtherFamily;
    std::function<void()> applyLoadout;                        // the service inventory into the profile
    std::function<void(std::int64_t owner)> visitRoom;         // the owner's room, through the queue
    std::function<void()> beginPvpMatch;                       // the match found starts
    std::function<OnlineVisit()> visit;                        // what the visit rules work on
};

RoomContext roomContextOf(Game& game);

}  // namespace vn
