// The game's members over the enemy AI rules: each builds the context and calls the rule. The
// hooks bind the members of damage to enemies and of the chase AIs.
#include "game/game.h"
#include "game/rules/enemies/enemy_ai.h"
#include "game/rules/enemies/enemy_attacks.h"
#include "game/rules/enemies/enemy_steering.h"

namespace vn {
namespace {

EnemyAiHooks enemyAiHooks(Game& g) {
    EnemyAiHooks h;
    h.damageEnemy = [&g](Enemy& e, Vec2 point, int damage, HitZone zone, int source) {
        g.damageEnemy(e, point, damage, zone, source);
    };
    h.updateCrawlerNestAiRuntime = [&g](Enemy& e, float dt, std::vector<Enemy>& spawned) {
        return g.updateCrawlerNestAiRuntime(e, dt, spawned);
    };
    h.updateWardenAiPhase = [&g](Enemy& e, std::vector<Enemy>& spawned) { g.updateWardenAiPhase(e, spawned); };
    h.updateCrawlerChaseAi = [&g](Enemy& e, unsigned long index, float dt) { g.updateCrawlerChaseAi(e, index, dt); };
    h.updateBruteChaseAi = [&g](Enemy& e, float distance, float dt) { g.updateBruteChaseAi(e, distance, dt); };
    h.updateWardenChaseAi = [&g](Enemy& e, float distance, float dt, std::vector<Enemy>& spawned) {
        g.updateWardenChaseAi(e, distance, dt, spawned);
    };
    return h;
}

}  // namespace

void Game::updateEnemies(float dt) {
    EnemyScene s = enemyScene();
    EnemyAttackScene a = enemyAttackScene(s);
    EnemyAiScene ai{a, clock, enemyAiHooks(*this)};
    // A downed operative is left alone: the enemies turn to the partners still standing.
    ai.ownOperativeStanding = !playerDowned && core.playerHp > 0;
    vn::updateEnemies(ai, dt);
}

bool Game::updateEnemyAiStatusRuntime(Enemy& e, float dt, std::vector<Enemy>& spawned) {
    EnemyScene s = enemyScene();
    EnemyAttackScene a = enemyAttackScene(s);
    EnemyAiScene ai{a, clock, enemyAiHooks(*this)};
    return vn::updateEnemyAiStatusRuntime(ai, e, dt, spawned);
}

void Game::updateEnemyAiNavigationState(Enemy& e, unsigned long index, float dt) {
    EnemyScene s = enemyScene();
    EnemyAttackScene a = enemyAttackScene(s);
    EnemyAiScene ai{a, clock, {}};
    vn::updateEnemyAiNavigationState(ai, e, index, dt);
}

void Game::moveEnemyToward(Enemy& e, Vec2 target, float speed, float dt) {
    EnemyScene s = enemyScene();
    EnemyAttackScene a = enemyAttackScene(s);
    EnemyAiScene ai{a, clock, {}};
    vn::moveEnemyToward(ai, e, target, speed, dt);
}

void Game::resolveEnemyPlayerOverlap(Enemy& e) {
    EnemyScene s = enemyScene();
    EnemyAttackScene a = enemyAttackScene(s);
    EnemyAiScene ai{a, clock, {}};
    vn::resolveEnemyPlayerOverlap(ai, e);
}

}  // namespace vn
