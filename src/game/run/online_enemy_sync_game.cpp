// Co-op enemy authority and loot sync with the session server.
#include "game/run/combat_wiring_game.h"
#include "game/game.h"
#include "game/rules/enemies/online_enemy_sync_death.h"
#include "game/service/online_enemy_sync.h"

namespace vn {

void Game::syncOnlineEnemiesAndLoot() {
    if (!online.onlineMissionActive || realtime.socketFd < 0) return;
    OnlineEnemySyncScene s{core,
                           online,
                           realtime.enemies,
                           realtime.loot,
                           realtime.authorityId == onlineClient.characterId,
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
