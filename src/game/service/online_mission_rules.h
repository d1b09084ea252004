// The co-op mission's rules over the service and realtime records: the deploy gates, the
// reconnect delay, the extraction manifest and return summary, the squad extraction signal, the
// other operatives smoothed and rebuilt from the session's player list, the self-revive and the
// weapon shown to others. Plain functions, no window, no network calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/inventory.h"
#include "core/online_records.h"
#include "core/profile.h"
#include "game/rules/game_state.h"
#include "game/rules/world.h"
#include "online/realtime_client.h"

namespace vn {

inline constexpr int MISSION_HANDSHAKE_MS = 4500;
// The footer of the loading screen while the mission's end is saved: the run's progression and
// loot go to the service first, so the screen stays until it answers (or its time limit passes).
inline constexpr const char* MISSION_END_NOTE = "SAVING THE RUN // THIS CANNOT BE LEFT MIDWAY";
// The deploy's footer: the screen waits for the service to open the mission, and Esc gives the
// deploy up (the safe room is kept).
inline constexpr const char* DEPLOY_NOTE = "THE SERVICE IS OPENING THE MISSION // ESC TO CANCEL THE DEPLOYMENT";
// The deploy's footer after failures refused attempts at following the party's deployment: DEPLOY_NOTE
// for the first, then that it is a retry, counted.
std::string deployNote(std::int32_t failures);
inline constexpr int MISSION_RECONNECT_HANDSHAKE_MS = 1200;
// A link silent for longer than this counts as stalled.
inline constexpr std::uint64_t MISSION_STALL_MS = 4200;
// Wait after a reconnect before stale enemies and loot are cleaned up.
inline constexpr std::uint64_t MISSION_RESYNC_DELAY_MS = 700;
// State goes out on the first frame after this many milliseconds: at most 20 a second.
inline constexpr std::uint64_t MISSION_SEND_GATE_MS = 49;
inline constexpr int MISSION_LOADING_STEPS = 15;
inline constexpr const char* DEFAULT_MISSION_KEY = "warehouse_13";
// The weapon slot others see during a melee swing.
inline constexpr int MELEE_SWING_SLOT = 14;
// Rooms past this one are sent and compared as room 0.
inline constexpr int REALTIME_LAST_ROOM = 10;
inline constexpr std::int32_t SCRAP_ITEM_TYPE = 0;
inline constexpr const char* LOCAL_LOOT_UUID = "local";

// "hero", "hard" or "normal" for a deploy difficulty.
const char* difficultyRequestValue(int deployDifficulty);
// 2 for "hero", 1 for "hard", 0 otherwise.
int threatLevelOfDifficultyMode(const std::string& mode);

// True when an equipped service item is a firearm or an exotic.
bool hasEquippedMissionWeapon(const std::vector<OnlineInventoryItem>& inventory);

// Why a party member may not deploy yet; empty when it may. Only asked while no instance runs.
std::string partyDeployRefusal(std::int64_t partyId, std::int64_t partyLeaderId, std::int64_t characterId,
                               const std::vector<OnlinePartyMember>& members);

// Wait before the next reconnect after attemptsBefore failed ones: 1200, 2100, 3000 ... 8000 ms.
std::uint64_t missionReconnectDelayMs(int attemptsBefore);

// The loot picked up during the mission: "type,rarity,count,seed" per item, joined by ";".
std::string missionLootManifest(const std::vector<ItemStack>& runPack);
// Scrap picked up during the mission, counted only when the operative died.
int recoveredMissionScrap(const std::string& state, const std::vector<ItemStack>& runPack);
// What the return to the safe room reports after an extraction or a fall, in units (a stack of
// three counts three), counted from what the pack held as the mission ended and what the service
// holds after it. A stack brought from the safe room is secured as far as the service still holds
// it; loot picked up in the mission is secured only by an extraction, which settled it; the med
// bay's medkits, lent for the run with no id of the service's, count neither way. Scrap is
// counted apart: what was banked or recovered. Leaving without either counts nothing.
BunkerTransfer missionReturnSummary(const std::string& state, const std::vector<ItemStack>& runPack,
                                    const std::vector<OnlineInventoryItem>& heldAfter, int recovered);
// The status line of a finished mission.
std::string missionFinishStatus(const std::string& state);

// The room index the session server knows: rooms past the last one count as room 0.
int realtimeRoomIndex(int room);

// True when a non-leader must follow the leader out: the boss fell, the player stands and no
// travel runs, and the leader's mission state says it left.
bool leaderSignalsExtraction(std::int64_t partyId, std::int64_t partyLeaderId, std::int64_t characterId,
                             bool bossDefeated, bool downed, int travelPhase,
                             const std::vector<OnlineMissionMember>& missionMembers);

// Moves the other operatives in the player's room toward their last reported spots.
void smoothRemoteActors(std::vector<RemoteOnlineActor>& actors, int roomIndex, float dt);

// A shot of another operative that the local world must replay.
struct RemoteShotReplay {
    Vec2 pos;  // the operative's drawn position
    Vec2 aim;
    int slot = 0;
};

// The other operatives as the session's player list describes them, keeping what the drawn
// ones had; shots fired since the last rebuild are appended to shots.
std::vector<RemoteOnlineActor> rebuildRemoteActors(const std::vector<RemoteOnlineActor>& existing,
                                                   const std::vector<RealtimePlayerState>& players,
                                                   std::int64_t ownId, std::vector<RemoteShotReplay>& shots);

// What the status line says of another operative no longer heard in the mission: "JUNIPER LEFT
// THE MISSION" when the mission's members no longer list it, "JUNIPER LOST // CONNECTION" while
// they still do (lost to the session, or not yet read as gone).
std::string partnerGoneWords(const RemoteOnlineActor& gone, const std::vector<OnlineMissionMember>& missionMembers);

// Adds the mission's members as the service lists them now, and the partners the session shows in
// it, to the squad that deployed (OnlineRuntimeState::missionSquadIds), which keeps one who has
// left the mission since.
void rememberMissionSquad(std::vector<std::int64_t>& squadIds, const std::vector<OnlineMissionMember>& missionMembers,
                          const std::vector<RemoteOnlineActor>& partners);

// Hit points after a party member's revive of hp: the RECOVERY DRILL bonus, capped at the
// maximum; at least 1.
int selfReviveHp(int hp, const Profile& profile);

// The ready flag sent with the player's state.
bool missionReadyFlag(const std::vector<OnlinePartyMember>& members, std::int64_t characterId,
                      std::int64_t partyId);

struct RealtimeWeaponAppearance {
    int slot = 0;
    int itemType = 0;
    int rarity = 0;
    std::uint64_t seed = 0;
};

// The weapon others see in the player's hands.
RealtimeWeaponAppearance realtimeWeaponAppearance(const Profile& profile, int weaponSlot, bool exoticSelected,
                                                  bool pvpMatchActive, int pvpExotic, bool meleeSwinging);

// Lights the relay terminals of the current room when the mask says its relay is up.
void showOnlineRelays(World& world, int room, std::int32_t relayMask);

}  // namespace vn
