// Co-op enemy authority and loot sync with the session server: the room's enemies are taken over
// or handed on first, as the session names the authority.
#include "game/run/combat_wiring_game.h"
#include "game/game.h"
#include "game/rules/enemies/online_enemy_sync_death.h"
#include "game/service/online_enemy_hand_over.h"
#include "game/service/online_enemy_sync.h"

namespace vn {

void Game::syncOnlineEnemiesAndLoot() {
    if (!online.onlineMissionActive || realtime.socketFd < 0) return;
    EnemyHandOverScene hand{core,         online, realtime.enemies, realtime.authorityId == onlineClient.characterId,
                            mission.room, realtime.snapshotsTaken};
    followEnemyAuthority(hand);
    OnlineEnemySyncScene s{core,
                           online,
                           realtime.enemies,
                           realtime.loot,
                           enemyRoomInHand(online, mission.room),
                           mission.room,
                           mission.missionId,
                           nowMs(),
                           onlineEnemySyncSenders(realtime),
                           [this](Enemy& e) { handleAuthoritativeEnemyDeath(e); },
                           [this](const ItemStack& stack) { return collectLootItem(stack); }};
    vn::syncOnlineEnemiesAndLoot(s);
}

void Game::handleAuthoritativeEnemyDeath(Enemy& enemy) {
    EnemyDamageScene s = enemyDamageScene(combatWiring(*this));
    vn::handleAuthoritativeEnemyDeath(s, enemy);
}

}  // namespace vn
