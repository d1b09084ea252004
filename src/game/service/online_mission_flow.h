// A co-op mission's life on the game side: deploying from the safe room, keeping the session
// link alive, the server's objectives in the world, the per-frame exchange with the session
// server and the end by extraction, death or leaving. The loading screen, the poller, the run
// start, the world theme, the enemy sync and the mixer come in through hooks, so the flow runs
// headless against any service and session server.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/sfx.h"
#include "game/rules/game_state.h"
#include "game/service/online_mission_rules.h"
#include "online/online_client.h"
#include "online/realtime_client.h"

namespace vn {

// What the mission reaches outside the state groups. Any hook may be empty.
struct CoopMissionHooks {
    std::function<void()> renderLoadingScreen;
    std::function<void(const std::string& text)> loadingStepDone;
    std::function<void(bool lunar)> setLunarMode;
    std::function<void()> startPoller;
    std::function<void()> stopPoller;
    std::function<void()> consumePoller;
    std::function<void()> syncTextInput;
    std::function<void()> applyLoadoutToProfile;
    std::function<void()> applyBaseStateToProfile;
    std::function<void()> startNewRun;
    std::function<void(UiScreen screen)> setUi;
    std::function<void()> returnToOwnSafeRoom;
    std::function<void(Enemy& enemy)> authoritativeEnemyDeath;
    std::function<void(WarehouseRoom room)> applyLunarTheme;
    std::function<void()> syncEnemiesAndLoot;
    std::function<void(Sfx sfx, float volume, float pan, float pitch)> play;
    std::function<void(TravelTarget target, bool flag)> beginTravel;
    std::function<float()> shieldMaxEnergy;
    // The reconnect's requests sent off the frame (the game's request queue), and whether they
    // are still out.
    std::function<void()> askReconnect;
    std::function<bool()> reconnectOut;
    // Another operative no longer heard: the mission and the party are read again off the frame
    // and the status line says whether it left or was lost.
    std::function<void(const RemoteOnlineActor& gone)> askPartnerGone;
};

struct CoopMissionScene {
    OnlineClient& client;
    RealtimeClient& realtime;
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    CombatLoadoutState& combat;
    OnlineRuntimeState& online;
    SafeRoomUiState& safeRoomUi;
    PvpRuntimeState& pvp;
    DragState& drag;
    bool& playerDowned;
    std::function<std::uint64_t()> nowMs;  // the game's pacing clock in milliseconds
    CoopMissionHooks hooks;
};

// What the objective rule reads and writes; shared by the mission and the relay terminal.
struct MissionObjectiveScene {
    const OnlineMissionState& state;
    bool onlineMissionActive = false;
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    std::function<void(Enemy& warden)> authoritativeEnemyDeath;
    std::function<void(WarehouseRoom room)> applyLunarTheme;
};

// A deploy in three parts, so the requests can be asked off the frame thread: the loading
// screen opens (false with the reason on the status line when no operative is signed in), the
// requests are asked, and their reads complete the start (the session link, the run).
bool openCoopDeploy(CoopMissionScene& s);
struct CoopDeployOrder {
    std::string routeKey;
    std::string difficulty;
};
CoopDeployOrder coopDeployOrder(const MissionRuntimeState& mission);
struct CoopDeployReads {
    std::string refusal;  // empty: the mission was joined
    bool baseStateRead = false;
};
// The inventory with its weapon check, the party, the mission created or joined, the base state.
CoopDeployReads askCoopDeploy(OnlineClient& client, const CoopDeployOrder& order);
// linking: the session server has not answered yet; its handshake goes on a round a frame.
enum class CoopDeployStep { done, linking };
CoopDeployStep completeCoopDeploy(CoopMissionScene& s, const CoopDeployReads& reads);
// A round of the deploy's handshake: into the mission once answered, refused when it runs out.
CoopDeployStep continueCoopDeployLink(CoopMissionScene& s, bool baseStateRead);

// The end in three parts, as the deploy: false when there is nothing to ask (no mission, or a
// refused session whose mission ends here locally).
bool openCoopMissionEnd(CoopMissionScene& s);
struct CoopMissionEndOrder {
    std::string state;  // "extracted", "dead" or "left"
    std::int32_t level = 1;
    std::int64_t xp = 0;
    std::array<std::uint8_t, SKILL_COUNT> skillRanks{};
    std::array<bool, MAJOR_SKILL_COUNT> majorSkills{};
    bool settleLoot = false;
    std::string lootManifest;
    int recoveredScrap = 0;
};
CoopMissionEndOrder coopMissionEndOrder(const CoopMissionScene& s, const std::string& state);
enum class CoopMissionEndStep { none, saveProgression, settleLoot, leave };
struct CoopMissionEndReads {
    CoopMissionEndStep failed = CoopMissionEndStep::none;
    bool lootSettled = false;
    std::int64_t instanceId = 0;
    bool unanswered = false;  // the failed step got no answer from the service at all
};
// The progression saved, the loot settled, the mission left, then what the safe room shows read.
CoopMissionEndReads askCoopMissionEnd(OnlineClient& client, const CoopMissionEndOrder& order);
// A leave from the mission the service did not answer (its time ran out, or it could not be
// reached) is left all the same: the words that say so and what went unsaved. Empty for an end that keeps the run for a retry (answered,
// refused, or an extraction).
std::string missionLeftUnansweredWords(const CoopMissionEndOrder& order, const CoopMissionEndReads& reads,
                                       const std::string& lastError);
void completeCoopMissionEnd(CoopMissionScene& s, const CoopMissionEndOrder& order, const CoopMissionEndReads& reads,
                            bool returnToSafeRoom);
// True when the session link may be used this frame; reconnects on a spaced schedule otherwise.
bool ensureMissionRealtime(CoopMissionScene& s);
// What the reconnect's requests found: the mission read, gone (then what the room shows read)
// or joined again for a new session ticket.
struct MissionReconnectReads {
    bool read = false;
    bool gone = false;
    bool joined = false;
};
MissionReconnectReads askMissionReconnect(OnlineClient& client);
// The link opened again on the answer; true when it is up.
bool completeMissionReconnect(CoopMissionScene& s, const MissionReconnectReads& reads);
// Ends the mission here without a request: its link and the poller stop, the run is dropped.
void dropUnsavedMission(CoopMissionScene& s);
void applyMissionObjectives(MissionObjectiveScene& s);
void applyMissionObjectives(CoopMissionScene& s);
void updateMissionRealtime(CoopMissionScene& s, float dt);
// The weapon the local operative shows to others now.
RealtimeWeaponAppearance currentWeaponAppearance(const CoopMissionScene& s);

}  // namespace vn
