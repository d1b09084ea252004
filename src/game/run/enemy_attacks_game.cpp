// The game's members over the enemy attack and enemy projectile rules: each builds the context
// and calls the rule.
#include "game/game.h"
#include "game/rules/enemies/enemy_attacks.h"
#include "game/rules/enemies/enemy_projectiles.h"

namespace vn {

// The lambda sends a landed hit to Game::hurtPlayer. Callers build the enemy scene as a named
// local first, so it is still alive while the attack scene is used.
EnemyAttackScene Game::enemyAttackScene(EnemyScene& scene) {
    return EnemyAttackScene{scene, [this](int amount, Vec2 from, float knockback, DamageKind kind) {
                                hurtPlayer(amount, from, knockback, kind);
                            }};
}

bool Game::beginEnemyAttack(Enemy& e, EnemyAttackKind kind, float duration, float impactAt, Vec2 aimPoint) {
    // The vn:: prefix is needed here: inside the member, the bare name would find the member
    // itself. No scene is built, as the rule works on the enemy alone.
    return vn::beginEnemyAttack(e, kind, duration, impactAt, aimPoint);
}

bool Game::updateEnemyCommittedAttack(Enemy& e, float dt) {
    EnemyScene s = enemyScene();
    EnemyAttackScene a = enemyAttackScene(s);
    return vn::updateEnemyCommittedAttack(a, e, dt);
}

void Game::resolveEnemyAttackImpact(Enemy& e) {
    EnemyScene s = enemyScene();
    EnemyAttackScene a = enemyAttackScene(s);
    vn::resolveEnemyAttackImpact(a, e);
}

void Game::updateEnemyProjectiles(float dt) {
    EnemyScene s = enemyScene();
    EnemyAttackScene a = enemyAttackScene(s);
    vn::updateEnemyProjectiles(a, dt);
}

}  // namespace vn
