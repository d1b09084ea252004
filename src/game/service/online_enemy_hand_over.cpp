#include "game/service/online_enemy_hand_over.h"

#include <algorithm>

#include "game/service/online_enemy_sync.h"

namespace vn {
namespace {

constexpr int TAKEN_DIR8_MAX = 7;

const RealtimeEnemyState* recordOf(const std::vector<RealtimeEnemyState>& records, int room, std::int64_t netId) {
    for (const RealtimeEnemyState& r : records) {
        if (r.roomIndex == room && r.netId == netId) return &r;
    }
    return nullptr;
}

// What the session lists of a room it knows this game is in: a living enemy of it, listed since
// the game came in.
bool freshRecords(const EnemyHandOverScene& s, int room) {
    const bool listed = std::any_of(s.serverEnemies.begin(), s.serverEnemies.end(),
                                    [room](const RealtimeEnemyState& r) { return r.roomIndex == room && r.alive; });
    return listed || s.snapshotsTaken >= s.online.enemyHandSnapshotMark + ENEMY_HAND_OVER_SNAPSHOTS;
}

// Each living enemy goes on from where the session last placed it.
void takeOver(EnemyHandOverScene& s, int room) {
    for (Enemy& e : s.core.enemies) {
        if (e.netId <= 0 || !e.alive) continue;
        const RealtimeEnemyState* r = recordOf(s.serverEnemies, room, e.netId);
        if (!r) continue;
        e.pos = Vec2{r->x, r->y};
        e.velocity = Vec2{};
        e.dir8 = std::clamp(r->dir8, 0, TAKEN_DIR8_MAX);
    }
    s.online.enemyRoomInHand = room;
}

// A new enemy's id goes past every id the room already holds: those the game that ran it before
// gave stay theirs.
void moveEnemyIdsPast(EnemyHandOverScene& s, int room) {
    for (const RealtimeEnemyState& r : s.serverEnemies) {
        if (r.roomIndex != room || r.netId < 0) continue;
        const auto id = static_cast<std::uint64_t>(r.netId);
        if (id >= s.online.nextEnemyId) s.online.nextEnemyId = id + 1;
    }
}

}  // namespace

void followEnemyAuthority(EnemyHandOverScene& s) {
    OnlineRuntimeState& online = s.online;
    const int room = onlineSyncRoomIndex(s.room);
    if (online.enemyHandRoom != room) {
        // Coming into the room: where its living enemies stood at an earlier visit is old news (a
        // death is not), and the naming may still be the last room's until the session hears
        // where the operative stands.
        std::erase_if(s.serverEnemies, [room](const RealtimeEnemyState& r) { return r.roomIndex == room && r.alive; });
        online.enemyHandRoom = room;
        online.enemyRoomInHand = -1;
        online.enemyHandSnapshotMark = s.snapshotsTaken;
    }
    moveEnemyIdsPast(s, room);
    if (!s.named) {
        online.enemyRoomInHand = -1;
        return;
    }
    if (online.enemyRoomInHand == room || !freshRecords(s, room)) return;
    takeOver(s, room);
}

bool enemyRoomInHand(const OnlineRuntimeState& online, int room) {
    return online.enemyRoomInHand >= 0 && online.enemyRoomInHand == onlineSyncRoomIndex(room);
}

void forgetEnemyHand(OnlineRuntimeState& online) {
    online.enemyRoomInHand = -1;
    online.enemyHandRoom = -1;
    online.enemyHandSnapshotMark = 0;
}

}  // namespace vn
