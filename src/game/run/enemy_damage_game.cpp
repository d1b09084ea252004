// The game's members over the enemy damage rules: each builds the context and calls the rule.
#include "game/run/combat_wiring_game.h"
#include "game/game.h"
#include "game/rules/enemies/enemy_damage.h"

namespace vn {

void Game::damageEnemy(Enemy& e, Vec2 point, int damage, HitZone zone, int source) {
    EnemyDamageScene s = enemyDamageScene(combatWiring(*this));
    vn::damageEnemy(s, e, point, damage, zone, source);
}

void Game::finishEnemyDeath(Enemy& e, int source, HitZone zone) {
    EnemyDamageScene s = enemyDamageScene(combatWiring(*this));
    vn::finishEnemyDeath(s, e, source, zone);
}

void Game::handleWardenComponentDamage(Enemy& e, Vec2 point, int dealt) {
    EnemyDamageScene s = enemyDamageScene(combatWiring(*this));
    vn::handleWardenComponentDamage(s, e, point, dealt);
}

void Game::awardXp(int amount, const char* reason) {
    EnemyDamageScene s = enemyDamageScene(combatWiring(*this));
    vn::awardXp(s, amount, reason);
}

}  // namespace vn
