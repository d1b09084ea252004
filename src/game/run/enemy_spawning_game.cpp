// The game's members over the enemy spawning rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/rules/enemies/enemy_spawning.h"

namespace vn {

void Game::spawnRoomEnemy(EnemyType type, float tileX, float tileY, int baseHp, int id) {
    EnemyScene s = enemyScene();
    vn::spawnRoomEnemy(s, type, tileX, tileY, baseHp, id);
}

void Game::spawnCombatEventEnemy(EnemyType type, float tileX, float tileY, int baseHp, int id) {
    EnemyScene s = enemyScene();
    vn::spawnCombatEventEnemy(s, type, tileX, tileY, baseHp, id);
}

void Game::queueEnemyAiSpawn(std::vector<Enemy>& out, EnemyType type, Vec2 pos, int baseHp) {
    EnemyScene s = enemyScene();
    vn::queueEnemyAiSpawn(s, out, type, pos, baseHp);
}

void Game::spawnWarden() {
    EnemyScene s = enemyScene();
    vn::spawnWarden(s);
}

void Game::scaleEnemyForLevel(Enemy& e, int id) {
    EnemyScene s = enemyScene();
    vn::scaleEnemyForLevel(s, e, id);
}

}  // namespace vn
