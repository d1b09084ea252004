// The game's members over the chase rules and the encounter director: each builds the context
// and calls the rule. Steering, the push-out and breakables are the game's own members.
#include "game/game.h"
#include "game/rules/enemies/encounter_director.h"
#include "game/rules/enemies/enemy_chase.h"

namespace vn {
namespace {

// Extends an attack scene with the clock and three ways back into the game. The movement and
// push-out hooks go through Game members that build scenes of their own, so a chase rule may have
// another scene over the same state at work beneath it.
ChaseScene chaseScene(Game& g, EnemyAttackScene& a) {
    return ChaseScene{a, g.clock,
                      [&g](Enemy& e, Vec2 target, float speed, float dt) { g.moveEnemyToward(e, target, speed, dt); },
                      [&g](Enemy& e) { g.resolveEnemyPlayerOverlap(e); },
                      [&g](int tx, int ty, int amount, Vec2 hitPos) { g.damageBreakable(tx, ty, amount, hitPos); }};
}

}  // namespace

void Game::updateCrawlerChaseAi(Enemy& e, unsigned long index, float dt) {
    // Order matters: each scene is built from the one before it, and locals are destroyed in
    // reverse, so the base outlives what is built on it.
    EnemyScene s = enemyScene();
    EnemyAttackScene a = enemyAttackScene(s);
    ChaseScene c = chaseScene(*this, a);
    vn::updateCrawlerChaseAi(c, e, index, dt);
}

bool Game::updateCrawlerNestAiRuntime(Enemy& e, float dt, std::vector<Enemy>& spawned) {
    // Other enemy types leave with false before the scenes and their callbacks are built.
    if (e.type != static_cast<std::int32_t>(EnemyType::CrawlerNest)) return false;
    EnemyScene s = enemyScene();
    EnemyAttackScene a = enemyAttackScene(s);
    ChaseScene c = chaseScene(*this, a);
    return vn::updateCrawlerNestAiRuntime(c, e, dt, spawned);
}

void Game::updateBruteChaseAi(Enemy& e, float distance, float dt) {
    EnemyScene s = enemyScene();
    EnemyAttackScene a = enemyAttackScene(s);
    ChaseScene c = chaseScene(*this, a);
    vn::updateBruteChaseAi(c, e, distance, dt);
}

void Game::updateWardenAiPhase(Enemy& e, std::vector<Enemy>& spawned) {
    // Same early exit by type, here with nothing to report.
    if (e.type != static_cast<std::int32_t>(EnemyType::Warden)) return;
    EnemyScene s = enemyScene();
    EnemyAttackScene a = enemyAttackScene(s);
    ChaseScene c = chaseScene(*this, a);
    vn::updateWardenAiPhase(c, e, spawned);
}

void Game::updateWardenChaseAi(Enemy& e, float distance, float dt, std::vector<Enemy>& spawned) {
    EnemyScene s = enemyScene();
    EnemyAttackScene a = enemyAttackScene(s);
    ChaseScene c = chaseScene(*this, a);
    vn::updateWardenChaseAi(c, e, distance, dt, spawned);
}

void Game::updateDirector(float dt) {
    // The director takes the plain enemy scene, with no attack or chase hooks.
    EnemyScene s = enemyScene();
    vn::updateDirector(s, dt);
}

}  // namespace vn
