// The game's members over the room population rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/rules/enemies/room_population.h"

namespace vn {

void Game::populateWarehouseRoomEnemies(WarehouseRoom room, unsigned long roomIndex) {
    EnemyScene s = enemyScene();
    vn::populateWarehouseRoomEnemies(s, room, roomIndex);
}

void Game::activateRoomCombatEvent() {
    EnemyScene s = enemyScene();
    vn::activateRoomCombatEvent(s);
}

void Game::startLunarMeltdown() {
    EnemyScene s = enemyScene();
    vn::startLunarMeltdown(s);
}

}  // namespace vn
