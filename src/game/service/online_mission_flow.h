// A co-op mission's life on the game side: deploying from the safe room, keeping the session
// link alive, the server's objectives in the world, the per-frame exchange with the session
// server and the end by extraction, death or leaving. What a step leaves to the game comes back as
// its MissionSteps; the loading screen, the poller's start, the run start, the enemy sync and the
// mixer, which it calls at once, come in through hooks, so the flow runs headless against any
// service and session server.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/sfx.h"
#include "game/rules/game_state.h"
#include "game/rules/items/world_loot.h"
#include "game/rules/online/online_wait.h"
#include "game/service/online_mission_rules.h"
#include "online/online_client.h"
#include "online/realtime_client.h"

namespace vn {

// What the mission calls at once, in the middle of a step, kept as outlets; any may be empty.
struct CoopMissionHooks {
    // The loading screen drawn as each of the deploy's steps is done.
    std::function<void()> renderLoadingScreen;
    // The poller started before the run is built (it runs while the run builds), and the run
    // built from the mission's seed, which the objectives then apply to.
    std::function<void()> startPoller;
    std::function<void()> startNewRun;
    // The co-op enemies' authority: a death the session confirmed, and the session's enemies and
    // loot taken as soon as its datagrams are read.
    std::function<void(Enemy& enemy)> authoritativeEnemyDeath;
    std::function<void()> syncEnemiesAndLoot;
};

// What a mission's step leaves the game to do once it returns, taken in this order.
struct MissionSteps {
    std::optional<bool> lunarMode;  // the mixer's lunar mode for the mission deployed
    std::vector<SoundCue> sounds;   // the partners' shots replayed, a revive; centred
    bool syncTextInput = false;
    std::optional<UiScreen> show;
    bool askReconnect = false;     // the reconnect's requests, sent off the frame
    bool beginExtraction = false;  // the squad's extraction, on the leader's signal
    // Other operatives no longer heard: for each, the mission and the party read again off the
    // frame, and the status line says whether it left or was lost.
    std::vector<RemoteOnlineActor> partnersGone;
    bool returnHome = false;       // home to the own safe room, through the request queue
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
    const OnlineWaits& waits;  // whether the reconnect's requests are still out (the link's channel)
    std::function<std::uint64_t()> nowMs;  // the game's pacing clock in milliseconds
    CoopMissionHooks hooks;
};

// What the objective rule reads and writes; shared by the mission and the relay terminal.
struct MissionObjectiveScene {
    const OnlineMissionState& state;
    bool onlineMissionActive = false;
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    // The warden's confirmed death (the mission's hooks); none without a mission's.
    const CoopMissionHooks* hooks = nullptr;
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
// Into the mission, its steps (the screen shown) are left in steps.
CoopDeployStep completeCoopDeploy(CoopMissionScene& s, const CoopDeployReads& reads, MissionSteps& steps);
// A round of the deploy's handshake: into the mission once answered, refused when it runs out.
CoopDeployStep continueCoopDeployLink(CoopMissionScene& s, bool baseStateRead, MissionSteps& steps);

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
MissionSteps completeCoopMissionEnd(CoopMissionScene& s, const CoopMissionEndOrder& order,
                                    const CoopMissionEndReads& reads, bool returnToSafeRoom);
// True when the session link may be used this frame; reconnects on a spaced schedule otherwise
// (steps.askReconnect).
bool ensureMissionRealtime(CoopMissionScene& s, MissionSteps& steps);
// What the reconnect's requests found: the mission read, gone (then what the room shows read)
// or joined again for a new session ticket.
struct MissionReconnectReads {
    bool read = false;
    bool gone = false;
    bool joined = false;
};
MissionReconnectReads askMissionReconnect(OnlineClient& client);
// The link opened again on the answer; true when it is up. A mission gone sends the player home
// (steps.returnHome).
bool completeMissionReconnect(CoopMissionScene& s, const MissionReconnectReads& reads, MissionSteps& steps);
// Ends the mission here without a request: its link and the poller stop, the run is dropped.
void dropUnsavedMission(CoopMissionScene& s);
void applyMissionObjectives(MissionObjectiveScene& s);
void applyMissionObjectives(CoopMissionScene& s);
MissionSteps updateMissionRealtime(CoopMissionScene& s, float dt);
// The weapon the local operative shows to others now.
RealtimeWeaponAppearance currentWeaponAppearance(const CoopMissionScene& s);

}  // namespace vn
