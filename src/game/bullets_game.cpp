// The game's members over the bullet rules: each builds the context and calls the rule.
#include "game/combat_reports.h"
#include "game/game.h"
#include "game/rules/bullets.h"

namespace vn {

// Connects the bullet rules to the game. The update gets the shared state by way of a BulletScene,
// and hits come back through its callbacks as damage to enemies and breakables, match hit reports
// and sounds.
void Game::updateBullets(float dt) {
    // Filled by position, so the order here must match BulletScene's members. The callbacks
    // capture this and serve only the call below.
    BulletScene s{
        core,
        mission,
        pvp,
        online,
        [this](Enemy& e, Vec2 point, int damage, HitZone zone, int source) {
            damageEnemy(e, point, damage, zone, source);
        },
        [this](int column, int row, int amount, Vec2 point) { damageBreakable(column, row, amount, point); },
        pvpHitReporter(realtime),
        [this](Sfx sfx, Vec2 pos, float volume, float pitch) { playWorldSfx(sfx, pos, volume, pitch); },
    };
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
