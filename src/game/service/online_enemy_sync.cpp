/*
 * Keeps one client's enemies and pickups in step with the session server's records of the current
 * room. A pass first offers the local enemies those records lack and reports motion, then copies
 * the server's enemies onto the local list, and last lays out the loot. The steps share the id
 * sets and stamps in OnlineRuntimeState: ids noted alive while applying enemies let a later report
 * tell an enemy that died during a lost link from one not yet registered. The loot step ends a
 * resync, so it has to run after the report, which reads the same flag.
 */
#include "game/service/online_enemy_sync.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/items.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/service/online_loot_claims.h"

namespace vn {
namespace {

constexpr int LAST_SYNC_ROOM = 10;
constexpr int LAST_ENEMY_TYPE = 7;
constexpr int LAST_ELITE_TIER = 4;
constexpr int LAST_DIR8 = 7;
constexpr int LAST_ITEM_TYPE = 47;
constexpr int LAST_RARITY = 3;

// Steering of a non-authority client's enemies toward the server's positions.
constexpr float STEER_DEAD_ZONE = 0.35f;
constexpr float STEER_SNAP_DISTANCE = 95.0f;
constexpr float STEER_BLEND = 0.48f;
constexpr float STEER_VELOCITY_GAIN = 10.0f;
constexpr float STEER_VELOCITY_DECAY = 0.35f;

// An enemy the server brings in that this client never spawned.
constexpr int ENGAGED = 3;
constexpr float CREATED_CORPSE_SECONDS = 6.0f;
constexpr float CREATED_ATTACK_COOLDOWN = 0.7f;

constexpr float LOOT_COLLECT_DELAY = 0.05f;
constexpr float LOOT_BOB_STEP = 0.17f;
constexpr std::int64_t LOOT_BOB_PHASES = 13;

constexpr const char* LUNAR_MISSION = "lunar_outpost";

long idKey(std::int64_t id) { return static_cast<long>(id); }

bool batchDue(const OnlineEnemySyncScene& s) {
    return s.authority && s.nowMs - s.online.lastEnemyBatchMs > ENEMY_BATCH_GAP_MS;
}

// Stays true from resyncAfterMs until applyServerLoot clears the flag, so the enemy report and the
// loot clean-up of one pass get the same answer.
bool resyncDue(const OnlineEnemySyncScene& s) {
    return s.online.resyncPending && s.nowMs >= s.online.resyncAfterMs;
}

// The enemy died on the server while the link was down: it goes without corpse or reward.
void silence(Enemy& e) {
    e.alive = false;
    e.hp = 0;
    e.corpseTimer = 0.0f;
    // Keeps the enemy out of later registrations and stops applyServerEnemies from setting it
    // alive again should its record reappear.
    e.serverGone = true;
}

// The enemy starts out already engaged with the player. The type is clamped here because nothing
// later does it; applyServerEnemies runs copyServerNumbers straight after, which bounds health,
// tier and direction and replaces the part values.
Enemy createdEnemy(const RealtimeEnemyState& r, Vec2 player) {
    Enemy e;
    e.type = std::clamp(r.type, 0, LAST_ENEMY_TYPE);
    e.pos = Vec2{r.x, r.y};
    e.homePos = e.pos;
    e.hp = r.hp;
    e.maxHp = r.maxHp;
    e.alive = r.alive;
    e.eliteTier = r.eliteTier;
    e.dir8 = r.dir8;
    e.netId = r.netId;
    e.targetPos = player;
    e.navGoal = player;
    e.facing = normalize(player - e.pos);
    e.awareState = ENGAGED;
    e.awareness = 1.0f;
    e.corpseDuration = CREATED_CORPSE_SECONDS;
    e.deathDir = Vec2{0.0f, 1.0f};
    e.meleeCooldown = CREATED_ATTACK_COOLDOWN;
    e.partHp = {Enemy::PartHp{100, 100}, Enemy::PartHp{100, 100}, Enemy::PartHp{160, 160}};
    e.bossPhase = 1;
    e.strafeSign = 1;
    return e;
}

// A gap of 10 units sets a speed of 100 and moves the enemy 4.8 at once, leaving 5.2 for later
// passes; past 95 units it jumps to the server's place. Within 0.35 the speed drops to 35% a pass
// and the facing stays, since a gap near zero has no useful direction.
void steerTowardServer(Enemy& e, const RealtimeEnemyState& r) {
    const Vec2 delta = Vec2{r.x, r.y} - e.pos;
    const float d = length(delta);
    if (d > STEER_DEAD_ZONE) {
        e.velocity = delta * STEER_VELOCITY_GAIN;
        e.facing = normalize(delta);
        if (d > STEER_SNAP_DISTANCE) {
            e.pos = Vec2{r.x, r.y};
        } else {
            e.pos += delta * STEER_BLEND;
        }
        return;
    }
    e.velocity = e.velocity * STEER_VELOCITY_DECAY;
    e.pos += delta * STEER_BLEND;
}

void copyServerNumbers(Enemy& e, const RealtimeEnemyState& r) {
    // The maximum is raised to at least 1 first, because std::clamp needs an upper bound no lower
    // than its lower one: a record of 5 out of 0 becomes 1 out of 1. Part health below is copied
    // as it comes, so it may be negative.
    e.maxHp = std::max(r.maxHp, 1);
    e.hp = std::clamp(r.hp, 0, e.maxHp);
    e.eliteTier = std::clamp(r.eliteTier, 0, LAST_ELITE_TIER);
    e.dir8 = std::clamp(r.dir8, 0, LAST_DIR8);
    const int maxes[] = {r.part1MaxHp, r.part2MaxHp, r.part3MaxHp};
    const int hps[] = {r.part1Hp, r.part2Hp, r.part3Hp};
    for (std::size_t i = 0; i < e.partHp.size(); ++i) {
        e.partHp[i].max = std::max(maxes[i], 1);
        e.partHp[i].hp = hps[i];
    }
}

// The sentinel's components break on the server; each loss shows its banner, the last one stays.
void announceLostComponents(OnlineEnemySyncScene& s, const std::array<Enemy::PartHp, 3>& before, const Enemy& e) {
    struct Loss {
        const char* text;
        float seconds;
    };
    static constexpr Loss LOSSES[] = {{"SENTINEL // COIL POD DESTROYED", 1.35f},
                                      {"SENTINEL // MISSILE RACK DESTROYED", 1.35f},
                                      {"SENTINEL // REACTOR VANES COLLAPSED", 1.55f}};
    if (s.missionId != LUNAR_MISSION || e.type != static_cast<std::int32_t>(EnemyType::Warden)) return;
    for (std::size_t i = 0; i < e.partHp.size(); ++i) {
        // Fires on the drop from above zero to zero or less, so a component that stays broken
        // shows no second banner on the next pass.
        if (before[i].hp > 0 && e.partHp[i].hp <= 0) setBannerLine(s.core, LOSSES[i].text, LOSSES[i].seconds);
    }
}

// The pickup sent the first claim; a claim of a loot the server still lists goes out again at a
// steady pace until the server answers that it is secured.
void resendLostLootClaims(OnlineEnemySyncScene& s) {
    OnlineRuntimeState& online = s.online;
    // There is no room test here: a claim made just before changing rooms is still followed up
    // while the server lists the loot.
    for (const RealtimeLootState& r : s.serverLoot) {
        const long id = idKey(r.lootId);
        if (!online.claimedLootIds.contains(id)) continue;
        // The first sight of a claimed loot just starts the timer, as the pickup has already sent
        // a claim. Seen at 1000 ms, it is claimed again from 1500 ms on if no answer has come.
        const auto [stamp, first] = online.lootClaimStamps.try_emplace(id, s.nowMs + LOOT_CLAIM_RETRY_MS);
        if (first || stamp->second == LOOT_CLAIM_SECURED) continue;
        // Asked on each pass, not just when the timer runs out; the secured stamp then keeps this
        // claim from being asked about or sent again.
        if (s.send.lootSecured && s.send.lootSecured(r.lootId)) {
            stamp->second = LOOT_CLAIM_SECURED;
            continue;
        }
        if (s.nowMs < stamp->second) continue;
        if (s.send.claimLoot) s.send.claimLoot(r.lootId);
        stamp->second = s.nowMs + LOOT_CLAIM_RETRY_MS;
    }
}

Pickup serverLootPickup(const RealtimeLootState& r) {
    Pickup p;
    p.pos = Vec2{r.x, r.y};
    // Clamped before the cast, so a number out of range lands on the nearest end: type 60 becomes
    // 47.
    const auto type = static_cast<ItemType>(std::clamp(r.itemType, 0, LAST_ITEM_TYPE));
    p.item.type = type;
    p.item.rarity = static_cast<Rarity>(std::clamp(r.rarity, 0, LAST_RARITY));
    p.item.count = std::max(r.count, 1);
    p.item.seed = r.seed;
    p.kind = itemIcon(type);
    p.active = true;
    // The phase comes from the id, so drops with neighbouring ids bob out of step: loot 27 gives
    // 27 % 13 = 1 and starts at 0.17.
    p.bob = static_cast<float>(r.lootId % LOOT_BOB_PHASES) * LOOT_BOB_STEP;
    p.hasItem = true;
    p.collectDelay = LOOT_COLLECT_DELAY;
    p.serverLootId = r.lootId;
    return p;
}

}  // namespace

int onlineSyncRoomIndex(int room) { return room >= 0 && room <= LAST_SYNC_ROOM ? room : 0; }

void reportLocalEnemies(OnlineEnemySyncScene& s) {
    OnlineRuntimeState& online = s.online;
    const int room = onlineSyncRoomIndex(s.room);
    const bool due = batchDue(s);
    const bool resync = resyncDue(s);

    std::unordered_set<std::int64_t> known;
    for (const RealtimeEnemyState& r : s.serverEnemies) {
        if (r.roomIndex == room) known.insert(r.netId);
    }

    std::vector<RealtimeEnemyMotion> batch;
    for (Enemy& e : s.core.enemies) {
        if (e.netId <= 0) continue;
        const long id = idKey(e.netId);
        // A dead record counts as known too, so its enemy is not offered again. Living ones join
        // the batch in list order, up to ENEMY_BATCH_MAX.
        if (known.contains(e.netId)) {
            online.registeredEnemyIds.insert(id);
            if (due && e.alive && batch.size() < ENEMY_BATCH_MAX) {
                batch.push_back(RealtimeEnemyMotion{e.netId, e.pos.x, e.pos.y, e.dir8});
            }
            continue;
        }
        // An earlier pass saw this enemy alive on the server and the list lacks it after the
        // reconnect, so it is taken as dead. This must come before the registration below, which
        // would offer it as a new living enemy.
        if (resync && online.serverAliveEnemyIds.contains(id)) {
            silence(e);
            continue;
        }
        // A death the server decided is final; offering the id again would bring it back.
        if (e.serverGone) continue;
        // A corpse is never offered: the server would create it anew at full health.
        if (!e.alive) continue;
        // An offer at 2000 ms holds back the next one for this id until 2500 ms; once the server's
        // record arrives, the branch for known ids ends the offers.
        const auto stamp = online.enemySyncStamps.find(id);
        if (stamp != online.enemySyncStamps.end() && s.nowMs < stamp->second) continue;
        if (s.send.registerEnemy) {
            s.send.registerEnemy(
                EnemyRegistration{e.netId, room, e.type, e.pos.x, e.pos.y, e.maxHp, e.eliteTier, e.dir8});
        }
        online.enemySyncStamps[id] = static_cast<unsigned long>(s.nowMs + ENEMY_REGISTER_RETRY_MS);
    }

    if (!due) return;
    if (!batch.empty() && s.send.sendMotionBatch) s.send.sendMotionBatch(room, batch);
    // Stamped even when the batch was empty, so a room without living enemies waits out the gap as
    // well.
    online.lastEnemyBatchMs = s.nowMs;
}

void applyServerEnemies(OnlineEnemySyncScene& s) {
    OnlineRuntimeState& online = s.online;
    std::vector<Enemy>& enemies = s.core.enemies;
    const int room = onlineSyncRoomIndex(s.room);

    // Positions, not pointers: appending may move the list.
    std::unordered_map<std::int64_t, std::size_t> local;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (enemies[i].netId > 0) local.emplace(enemies[i].netId, i);
    }

    for (const RealtimeEnemyState& r : s.serverEnemies) {
        if (r.roomIndex != room) continue;
        auto found = local.find(r.netId);
        if (found == local.end()) {
            enemies.push_back(createdEnemy(r, s.core.playerPos));
            // Entered at once, so a second record with the same id updates this enemy instead of
            // creating a twin.
            found = local.emplace(r.netId, enemies.size() - 1).first;
            online.registeredEnemyIds.insert(idKey(r.netId));
        }
        // Taken after the append, which may move the list and would leave an earlier reference
        // dangling.
        Enemy& e = enemies[found->second];
        // The authority moves the enemies itself; steering them toward records that trail its own
        // reports would drag them back.
        if (!s.authority) steerTowardServer(e, r);
        const std::array<Enemy::PartHp, 3> before = e.partHp;
        copyServerNumbers(e, r);
        announceLostComponents(s, before, e);
        if (!r.alive) {
            // Runs on every pass that lists the enemy as dead, so the callback must cope with one
            // it has already handled. Clearing the alive flag is left to it.
            if (s.enemyKilled) s.enemyKilled(e);
            continue;
        }
        // Remembered for reportLocalEnemies, which after a reconnect silences the ids noted here
        // that the server no longer lists.
        online.serverAliveEnemyIds.insert(idKey(r.netId));
        if (!e.serverGone) e.alive = true;
    }
}

void applyServerLoot(OnlineEnemySyncScene& s) {
    OnlineRuntimeState& online = s.online;
    std::vector<Pickup>& pickups = s.core.pickups;
    const int room = onlineSyncRoomIndex(s.room);

    std::unordered_set<std::int64_t> listed;
    for (const RealtimeLootState& r : s.serverLoot) {
        if (r.roomIndex == room) listed.insert(r.lootId);
    }

    // A drop the server lists no more was taken by another operative: it goes here too, or two
    // packs would carry it. After a reconnect the list is empty until the first snapshot, so the
    // clean-up then waits for its time.
    const bool cleanUpDue = !online.resyncPending || resyncDue(s);
    settlePendingLootClaims(s, listed, cleanUpDue);
    if (cleanUpDue) {
        // Pickups without a server id can't appear in the list and must stay, hence the test for
        // an id above zero.
        std::erase_if(pickups,
                      [&listed](const Pickup& p) { return p.serverLootId > 0 && !listed.contains(p.serverLootId); });
        online.resyncPending = false;
        online.resyncAfterMs = 0;
    }

    // Inactive pickups are left out; a drop this client took is held back by claimedLootIds
    // instead, or it would reappear while the server still lists it.
    std::unordered_set<std::int64_t> lying;
    for (const Pickup& p : pickups) {
        if (p.active && p.serverLootId > 0) lying.insert(p.serverLootId);
    }
    for (const RealtimeLootState& r : s.serverLoot) {
        if (r.roomIndex != room) continue;
        if (online.claimedLootIds.contains(idKey(r.lootId)) || lying.contains(r.lootId)) continue;
        pickups.push_back(serverLootPickup(r));
        lying.insert(r.lootId);
    }
    resendLostLootClaims(s);
}

void syncOnlineEnemiesAndLoot(OnlineEnemySyncScene& s) {
    reportLocalEnemies(s);
    applyServerEnemies(s);
    applyServerLoot(s);
}

// The lambdas hold the client by reference, so it must outlive the senders and their copies.
OnlineEnemySyncSenders onlineEnemySyncSenders(RealtimeClient& realtime) {
    OnlineEnemySyncSenders send;
    send.registerEnemy = [&realtime](const EnemyRegistration& r) {
        realtime.registerEnemy(r.netId, r.roomIndex, r.type, r.x, r.y, r.maxHp, r.eliteTier, r.dir8);
    };
    send.sendMotionBatch = [&realtime](int room, const std::vector<RealtimeEnemyMotion>& entries) {
        realtime.updateEnemyAuthorityBatch(room, entries);
    };
    send.claimLoot = [&realtime](std::int64_t lootId) { realtime.claimLoot(lootId); };
    send.lootSecured = [&realtime](std::int64_t lootId) { return realtime.consumeLootClaimAck(lootId); };
    return send;
}

}  // namespace vn
