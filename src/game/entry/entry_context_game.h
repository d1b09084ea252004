// What the entry's screens (title, sign-in, operative bay, online hub, settings, pause, the leave
// warning) and their answers work on: the service desk, the state records they read and change,
// and the list of steps left to other families and to the game's frame. The game builds one for
// each call (entryContextOf); its references live as long as the game, so an answer may keep a
// copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/audio_system.h"
#include "core/settings_writer.h"
#include "core/social_card_buttons.h"
#include "game/requests/game_steps_game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/game_state.h"
#include "game/rules/world/game_session.h"
#include "game/rules/online/online_leave.h"
#include "game/rules/world/place_change.h"
#include "game/service/online_leave_chain.h"
#include "online/realtime_client.h"

namespace vn {

struct Game;

struct EntryContext {
    ServiceDesk desk;                   // the client, the queue, the waits, the status line, the screen
    GameplayCoreState& core;            // the scene, the profile QUIT saves, the banner
    PvpRuntimeState& pvp;               // whether a match runs
    CombatLoadoutState& combatLoadout;  // what a refused session clears
    RealtimeClient& realtime;           // the session link, closed as the player signs out
    QuitLeave& quitLeave;               // QUIT's leave and its time limit
    AudioSystem& audio;
    SettingsWriter& settingsWriter;
    std::vector<std::string>& runDiscardsOut;  // forgotten with the session
    std::uint64_t nowMs;                       // the game's clock as the call began, in ms
    std::string monitorName;  // the chosen display's name, read only while the graphics page shows
    // What a place left leaves behind (the place rule), with the records above.
    DragState& drag;
    SafeRoomUiState& safeRoomUi;
    bool& playerDowned;
    // The steps left to the game's frame and to the other families, in order (game_steps_game.h);
    // the game takes them once the press or the frame's answers are through.
    std::vector<GameStep>& steps;
};

// What the entry's control lists read: the records as they stand, and the chosen display's name
// (asked of the window's system only while the graphics page shows).
struct EntryScreensView {
    const FrontendState& frontend;
    const OnlineRuntimeState& online;
    const OnlineClient& client;
    const OnlineWaits& waits;
    const PvpRuntimeState& pvp;
    std::string monitorName;
};

EntryContext entryContextOf(Game& game);
EntryScreensView entryScreensViewOf(const Game& game);
EntryScreensView entryScreensViewOf(const EntryContext& ctx);

}  // namespace vn
