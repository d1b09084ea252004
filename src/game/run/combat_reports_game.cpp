/*
 * Wraps the session client in callbacks that forward each hit with its point split into x and y.
 * They hold the client by reference, so it must outlive them.
 */
#include "game/run/combat_reports_game.h"

namespace vn {

PvpHitReport pvpHitReporter(RealtimeClient& realtime) {
    return [&realtime](std::int64_t playerId, int damage, int slot, int zone, Vec2 pos) {
        realtime.hitPlayer(playerId, damage, slot, zone, pos.x, pos.y);
    };
}

EnemyHitReport enemyHitReporter(RealtimeClient& realtime) {
    return [&realtime](std::int64_t netId, int room, int dealt, int source, int zone, Vec2 point) {
        realtime.hitEnemy(netId, room, dealt, source, zone, point.x, point.y);
    };
}

}  // namespace vn
