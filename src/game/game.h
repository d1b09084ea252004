// The one game object: it owns the bootstrap window handles (not the windows), the 2D texture
// set, the mixer, the OpenGL renderer, the state groups and the online and realtime clients,
// and its member functions run the frame: events, update and render. Built once on main's
// stack. Construction throws std::runtime_error when a required asset or the OpenGL renderer
// cannot start; everything after that reports to the player through the status lines.
#pragma once

#include <cstdint>
#include <string>

#include <SDL3/SDL.h>

#include "audio/audio_system.h"
#include "game/assets.h"
#include "game/game_state.h"
#include "game/world.h"
#include "online/online_client.h"
#include "online/realtime_client.h"
#include "render/renderer3d_gl.h"

namespace vn {

inline constexpr int ONLINE_STATUS_MAX = 74;
inline constexpr std::uint64_t HEARTBEAT_PERIOD_MS = 10000;
inline constexpr float MAX_FRAME_STEP = 0.033f;

// ---- Rules of the frame, free so they can be checked without a window ----

// The time step of a frame: the elapsed milliseconds as seconds, capped at 0.033 s.
float frameStep(std::uint64_t lastTicks, std::uint64_t nowTicks);

// The three group volumes (music, ambience, effects) the settings give, each master x track.
struct MixVolumes {
    float music = 0.0f;
    float ambience = 0.0f;
    float effects = 0.0f;
};
MixVolumes mixVolumesFor(const AppSettings& settings);

// Reads the remembered login e-mail: the first line without trailing CR/LF. False (fields
// untouched) when the file is missing or holds no line at all.
bool readRememberedEmail(const std::string& path, std::string& email, bool& rememberEmail);

// The travel fade times for a power core level.
float travelFadeOutSeconds(int powerCoreLevel);
float travelFadeInSeconds(int powerCoreLevel);

// Advances the door fade by one frame; true exactly on the frame the target room must load.
bool advanceDoorTransition(MissionRuntimeState& mission, float dt);

// Advances the travel fade by one frame. Returns the travel kind on the frame it reaches full
// fade out (the caller then runs that kind's action), TravelTarget::None otherwise.
TravelTarget advanceTravelFade(MissionRuntimeState& mission, float dt, int powerCoreLevel);
void resetTravel(MissionRuntimeState& mission);

// Which part of the world runs this frame.
enum class WorldUpdate { None, Door, Travel, SafeRoom, PvpArena, RunFrozen, Run };
WorldUpdate chooseWorldUpdate(int ui, const MissionRuntimeState& mission, const GameplayCoreState& core,
                              const PvpRuntimeState& pvp, const OnlineRuntimeState& online,
                              const CombatLoadoutState& combat, bool playerDowned);

// Aim and facing from the view point under the mouse; (1, 0) when it sits on the operative.
void applyRunAim(GameplayCoreState& core, Vec2 mouseView, Vec2 camera);
// The camera's step toward the aim-led target inside the room's bounds.
Vec2 followCamera(Vec2 camera, Vec2 playerPos, Vec2 aimDir, float dt);

// The online status line: the first 74 characters of text.
void setOnlineStatusText(OnlineRuntimeState& online, const std::string& text);
// Route key of a chat scope.
std::string chatScopeKey(int scope);

// The global-world heartbeat of one frame. Runs only on the global world screen, signed in
// with a character, once the period since the last attempt has passed; a failure is stamped
// as well, so a service that is down costs one request per period, never one per frame.
// ticks is the clock (SDL_GetTicks in the game). True when a request was made.
bool stepGlobalHeartbeat(OnlineClient& client, OnlineRuntimeState& online, int ui, std::uint64_t (*ticks)());

// Room names shown in the interface.
const char* warehouseRoomName(WarehouseRoom room);
const char* lunarRoomName(int room);

// The administrator console lines of a scene frame (nothing unless an admin has it open).
struct AdminConsoleSources {
    const OnlineClient& onlineClient;
    const RealtimeClient& realtime;
    const GameplayCoreState& core;
    const MissionRuntimeState& mission;
    OnlineRuntimeState& online;  // its paint-queue lock is taken
    bool consoleOpen = false;
};
void fillAdminConsoleLines(Scene3DGLFrame& frame, const AdminConsoleSources& sources);

// The friends, player card, friend card, safe-room access and party screens (15..19).
void fillSocialListFrame(Ui3DGLFrame& frame, int screen, int selection, const OnlineClient& onlineClient,
                         const OnlineRuntimeState& online);

// What the frame loop hands to the update each frame.
struct FrameInput {
    const bool* keys = nullptr;
    Vec2 mouseView;
    bool clickFlag = false;
};

struct Game {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    Assets assets;
    AudioSystem audio;
    Renderer3DGL renderer3d;
    Vec2 camera;
    float clock = 0.0f;
    bool playerDowned = false;
    FrontendState frontend;
    DragState drag;
    OnlineRuntimeState online;
    SafeRoomUiState safeRoomUi;
    MissionRuntimeState mission;
    PvpRuntimeState pvp;
    CombatLoadoutState combatLoadout;
    GameplayCoreState core;
    GameplayCoreController coreController;
    OnlineClient onlineClient;
    RealtimeClient realtime;

    Game(SDL_Window* window, SDL_Renderer* renderer);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- Life cycle and settings ----
    void applyAudioSettings();
    void applyVideoSettings(bool save);

    // ---- Frame loop ----
    // One event that the renderer did not take. The quit event clears running.
    void dispatchEvent(const SDL_Event& event, bool& running, bool& clickFlag);
    void updateFrame(float dt, const FrameInput& input);
    void updateDoorTransition(float dt);
    void updateTravel(float dt);
    void updateRunStep(float dt, const FrameInput& input);

    // ---- Rendering ----
    void render();
    void renderOpenGL3DLab();
    void renderLoadingScreen();
    void loadingStepDone(const std::string& text);
    void fillSceneAdminConsole(Scene3DGLFrame& frame);
    // Screens 15..19 when no online fill claimed them.
    void fillSocialListUiFrame(Ui3DGLFrame& frame);
    std::string monitorName() const;

    // ---- Online helpers ----
    void setOnlineStatus(const std::string& text);
    std::string onlineChatScopeKey() const;
    void stopOnlineSafePoller();

    // ---- World ----
    void applyLunarWorldTheme(WarehouseRoom room);

    // ---- Calls into later parts of the game (see game_later_parts.cpp) ----
    void updateSafeRoom(float dt, const bool* keys, float mouseX, float mouseY);
    void updateOnlinePvpArena(float dt, const bool* keys, float mouseX, float mouseY, bool clickFlag);
    void updateOnlineMissionRealtime(float dt);
    void updateRuntimePlayerMovement(float dt, const bool* keys);
    void updateRuntimeWeapons(float dt, const bool* keys, bool firePressed);
    void updateRuntimeCombatSimulation(float dt);
    void updateRuntimePostCombat(float dt);
    void loadWarehouseRoom(WarehouseRoom room, int entrySide);
    void startNewRun();
    void enterBunker(bool extracted);
    void finishOnlineMission(const std::string& reason, bool returnToSafeRoom);
    void fillFacilityPlayerFrame(Scene3DGLFrame& frame);
    void fillFacilityActorsFrame(Scene3DGLFrame& frame);
    void fillFacilityProjectileLightFrame(Scene3DGLFrame& frame);
    void fillFacilityEffectsFrame(Scene3DGLFrame& frame);
    void fillFacilityHudFrame(Scene3DGLFrame& frame);
    void buildSafeRoom3DFrame(Scene3DGLFrame& frame);
    bool fillOnlineEntryUiFrame(Ui3DGLFrame& frame);
    bool fillOnlineStorageUiFrame(Ui3DGLFrame& frame);
    bool fillOnlineMarketUiFrame(Ui3DGLFrame& frame);
};

}  // namespace vn
