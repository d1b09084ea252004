// What the entry's screens (title, sign-in, operative bay, online hub, settings, pause, the leave
// warning) and their answers work on: the service desk, the state records they read and change,
// and outlets for the few steps that belong to other families or to the game's frame. The game
// builds one for each call (entryContextOf); its references and outlets live as long as the game,
// so an answer may keep a copy.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio_system.h"
#include "core/settings_writer.h"
#include "core/social_card_buttons.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/game_state.h"
#include "game/rules/game_session.h"
#include "game/rules/online/online_leave.h"
#include "game/rules/place_change.h"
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
    std::vector<std::string>& runDiscardsOut;                      // forgotten with the session
    const std::function<std::uint64_t()>& nowMs;                   // the game's clock, in ms
    const std::function<bool(const std::string&)>& openBrowserUrl;  // registration, the slot store

    // The game's frame: the text input follows the focused field; the settings applied; the
    // monitor's name; the step Esc, BACK and CLOSE take.
    std::function<void()> syncTextInput;
    std::function<void()> applyAudioSettings;
    std::function<void(bool save)> applyVideoSettings;
    std::function<std::string()> monitorName;
    std::function<void()> closeUi;
    // The run's session rules' context (game_session.h): the saved run, a new run, the title.
    std::function<SessionContext()> session;
    // The own room and visits: the world entered with the chosen operative, a room visited, the
    // pause menu's LEAVE of the room and its answer, the room's poller stopped, the place left behind.
    std::function<void()> enterOnlineWorld;
    std::function<void(std::int64_t ownerCharacterId)> visitSafeRoom;
    std::function<void()> leaveSafeRoom;
    std::function<void(std::uint64_t chain, const std::string& token, OnlineLeaveAnswer answer)> roomLeaveAnswered;
    std::function<void()> stopSafeRoomPoller;
    std::function<void(Place entering)> leavePlaceBehind;
    // The co-op mission: deployed by the pressed control, ended through the queue (afterEnd once
    // its answer is applied), or dropped here when its leave went unanswered.
    std::function<void(const UiControl* pressed)> deployMission;
    std::function<void(const std::string& state, bool returnToSafeRoom, std::function<void()> afterEnd,
                       OnlineRequestKind kind)>
        endMission;
    std::function<void()> dropUnansweredMission;
    // The social screens: the cards' buttons, the hub's chat and its list screens.
    std::function<void(PlayerCardAction action)> runPlayerCardAction;
    std::function<void(FriendCardAction action)> runFriendCardAction;
    std::function<std::string()> chatScopeLabel;
    std::function<void(int delta)> cycleChatScope;
    std::function<void()> sendChat;
    std::function<void(ControlAction opener)> openListScreen;  // openChannels, openPlayers, ...
};

// What the entry's control lists read: the records as they stand, and the names the game words.
struct EntryScreensView {
    const FrontendState& frontend;
    const OnlineRuntimeState& online;
    const OnlineClient& client;
    const OnlineWaits& waits;
    const PvpRuntimeState& pvp;
    std::function<std::string()> monitorName;
    std::function<std::string()> chatScopeLabel;
};

EntryContext entryContextOf(Game& game);
EntryScreensView entryScreensViewOf(const Game& game);
EntryScreensView entryScreensViewOf(const EntryContext& ctx);

}  // namespace vn
