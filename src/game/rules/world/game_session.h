// Moving between the title screen, the safe room and a run without playing: a new game, loading
// the saved profile, abandoning to the title, and the downed operative's way home (the online
// give-up's window is in downed_give_up.h). The rules work
// on the state groups and reach the screens, the mixer, the safe room and the service through
// hooks. A missing or damaged save never changes the current game: it returns to the title.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "core/menu_rules.h"
#include "core/sfx.h"
#include "game/rules/game_state.h"

namespace vn {

// The offline recovery's loading screen counts this many steps.
inline constexpr int BASE_RETURN_LOADING_STEPS = 4;

// Any hook may be empty.
struct SessionHooks {
    // Saves level, experience and skills; called only when signed in with a character. True when
    // stored at once; a save that is still out clears the progression mark itself once stored.
    std::function<bool()> saveProgression;
    std::function<void(const std::string& title)> prepareSafeRoom;
    std::function<void(UiScreen screen, int selection)> setUi;
    std::function<void(bool on)> setFrontendAudio;
    std::function<void()> syncTextInput;
    std::function<void(const std::string& reason, bool returnToSafeRoom)> finishOnlineMission;
    // Signs the account out and leaves its place, as quitting does.
    std::function<void()> signOut;
    // Ends the arena match; leave tells the service the player quit it.
    std::function<void(bool leave)> finishOnlinePvpMatch;
    std::function<void()> renderLoadingScreen;
    std::function<void(Sfx id, float volume, float pan, float pitch)> play;
};

struct SessionContext {
    GameplayCoreState& core;
    FrontendState& frontend;
    DragState& drag;
    MissionRuntimeState& mission;
    OnlineRuntimeState& online;
    const PvpRuntimeState& pvp;
    bool& playerDowned;
    std::filesystem::path savePath;
    bool signedInWithCharacter = false;
    SessionHooks hooks;
    // An account is signed in (with or without an operative).
    bool signedIn = false;
};

// The title's PLAY OFFLINE: the offline run's screen, on CONTINUE while a save lies on disk, else
// on NEW RUN.
void openOfflinePlay(SessionContext& ctx);
// The title's PLAY ONLINE: the offline game stays behind, so nothing of its save (level, skills,
// items) passes for the operative's where the service's copy does not replace it.
void leaveOfflineGame(SessionContext& ctx);
void beginNewGame(SessionContext& ctx);
void loadSavedGame(SessionContext& ctx);
void abandonToTitle(SessionContext& ctx);
void confirm(SessionContext& ctx);
// One frame of the banner, on the frame step dt (s). The online status line runs on the clock
// instead (online_status.h).
void stepBannerClock(GameplayCoreState& core, float dt);

}  // namespace vn
