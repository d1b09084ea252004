// Co-op enemy authority and loot sync: the session server keeps the shared truth about the
// enemies and the loot of each room; every client registers the enemies the server still lacks,
// the authority client reports enemy motion in batches, and every client creates, steers, copies
// and kills its local enemies from the server's records and lays out the server's loot.
// The rules work on plain records; what leaves for the server and the death of an enemy are
// callbacks (onlineEnemySyncSenders binds the first to a realtime client). Nothing here fails.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "game/rules/game_state.h"
#include "game/rules/run_records.h"
#include "online/realtime_client.h"

namespace vn {

// An enemy is offered to the server again this long after an unanswered registration.
inline constexpr std::uint64_t ENEMY_REGISTER_RETRY_MS = 500;
// Motion batches go out when more than this has passed since the last (at most 10 a second).
inline constexpr std::uint64_t ENEMY_BATCH_GAP_MS = 99;
inline constexpr std::size_t ENEMY_BATCH_MAX = 48;
// A loot claim travels as one datagram and may be lost: while the server still lists a loot this
// client took and has not answered that it is secured, the claim goes out again this often.
inline constexpr std::uint64_t LOOT_CLAIM_RETRY_MS = 500;
// The stamp of a claim the server answered: it is never sent again.
inline constexpr std::uint64_t LOOT_CLAIM_SECURED = UINT64_MAX;

// One registration of a local enemy with the session server.
struct EnemyRegistration {
    std::int64_t netId = 0;
    int roomIndex = 0;
    int type = 0;
    float x = 0.0f;
    float y = 0.0f;
    int maxHp = 1;
    int eliteTier = 0;
    int dir8 = 0;
};

struct OnlineEnemySyncSenders {
    std::function<void(const EnemyRegistration&)> registerEnemy;
    std::function<void(int, const std::vector<RealtimeEnemyMotion>&)> sendMotionBatch;  // room, entries
    std::function<void(std::int64_t)> claimLoot;     // sends the claim of a loot id again
    std::function<bool(std::int64_t)> lootSecured;   // takes the server's answer that a claim is secured
};

struct OnlineEnemySyncScene {
    GameplayCoreState& core;       // enemies, pickups, player position, banner
    OnlineRuntimeState& online;    // the id sets, resync and batch stamps
    const std::vector<RealtimeEnemyState>& serverEnemies;
    const std::vector<RealtimeLootState>& serverLoot;
    bool authority = false;        // this client runs the enemy AI of the session
    int room = 0;                  // the mission's current room
    std::string_view missionId;
    std::uint64_t nowMs = 0;       // SDL ticks
    OnlineEnemySyncSenders send;
    std::function<void(Enemy&)> enemyKilled;  // the server reports this enemy killed
    // Takes a drop the session granted this client into the pack; false when it does not fit.
    std::function<bool(const ItemStack&)> collectLoot;
};

// The room index the session knows: the current room when it is 0..10, else 0.
int onlineSyncRoomIndex(int room);

// Registration of the enemies the server lacks, silencing of those killed while the link was
// down, and the authority's motion batch.
void reportLocalEnemies(OnlineEnemySyncScene& s);
// Creates, steers, copies and kills local enemies from the server's enemies of the room.
void applyServerEnemies(OnlineEnemySyncScene& s);
// The session's answers to this client's pending loot claims (online_loot_claims.h), the
// reconnect clean-up of stale loot, then new loot from the server's list for the room, and the
// claims of taken loot the server still lists sent again (LOOT_CLAIM_RETRY_MS).
void applyServerLoot(OnlineEnemySyncScene& s);
// All three, in that order.
void syncOnlineEnemiesAndLoot(OnlineEnemySyncScene& s);

// Senders that hand registrations, batches and loot claims to the realtime client.
OnlineEnemySyncSenders onlineEnemySyncSenders(RealtimeClient& realtime);

}  // namespace vn
