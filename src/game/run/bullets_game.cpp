// The game's members over the bullet rules: each builds the context and calls the rule.
#include "game/run/combat_wiring_game.h"
#include "game/game.h"
#include "game/rules/combat/bullets.h"

namespace vn {

void Game::updateBullets(float dt) {
    BulletScene s = bulletScene(combatWiring(*this));
    vn::updateBullets(s, dt);
}

float Game::firstWorldHitT(Vec2 a, Vec2 b) const { return vn::firstWorldHitT(core.world, a, b); }

std::pair<float, HitZone> Game::enemyBulletHit(const Enemy& e, Vec2 a, Vec2 b) const {
    return vn::enemyBulletHit(e, a, b);
}

void Game::addImpactMark(Vec2 pos, Vec2 travelDir, int kind, float size, float life) {
    vn::addImpactMark(core.impactMarks, pos, travelDir, kind, size, life);
}

}  // namespace vn
