// The game's members over the enemy effects rules: each builds the context and calls the rule.
#include "game/game.h"
#include "game/rules/enemies/enemy_effects.h"

namespace vn {

// The base context that the attack and chase members also start from. It is rebuilt on each call,
// so a changed gore setting or online mission is picked up by the next call. The lambda holds
// this, so the scene must not outlive the game.
EnemyScene Game::enemyScene() {
    return EnemyScene{core, mission, combatLoadout, online, onlineClient.mission, frontend.settings.goreLevel,
                      [this](Sfx sfx, float volume, float pan, float pitch) { audio.play(sfx, volume, pan, pitch); }};
}

// Takes a position where the mixer takes a pan; the scene hands the rule the mixer callback to
// play through.
void Game::playWorldSfx(Sfx sfx, Vec2 pos, float volume, float pitch) {
    EnemyScene s = enemyScene();
    vn::playWorldSfx(s, sfx, pos, volume, pitch);
}

void Game::applyEnemyHitReaction(Enemy& e, Vec2 point, int damage, HitZone zone, int source, int dealt, bool critical,
                                 bool stealth) {
    EnemyScene s = enemyScene();
    vn::applyEnemyHitReaction(s, e, point, damage, zone, source, dealt, critical, stealth);
}

void Game::addEnemyImpact(Enemy& e, Vec2 dir, float strength, float recoil) {
    EnemyScene s = enemyScene();
    vn::addEnemyImpact(s, e, dir, strength, recoil);
}

bool Game::stepEnemyImpact(Enemy& e, float dt, bool corpse) {
    EnemyScene s = enemyScene();
    return vn::stepEnemyImpact(s, e, dt, corpse);
}

void Game::spawnGoreDeath(const Enemy& e, int source, HitZone zone) {
    EnemyScene s = enemyScene();
    vn::spawnGoreDeath(s, e, source, zone);
}

void Game::addGib(Vec2 pos, int kind, float speed, float reach, bool flagged) {
    EnemyScene s = enemyScene();
    vn::addGib(s, pos, kind, speed, reach, flagged);
}

void Game::addBloodDecal(Vec2 pos, float size, int kind, float alpha) {
    EnemyScene s = enemyScene();
    vn::addBloodDecal(s, pos, size, kind, alpha);
}

// This and updateLights take the core state alone, so no scene is built.
void Game::updateFx(float dt) { vn::updateFx(core, dt); }

void Game::updateLights(float dt) { vn::updateLights(core, dt); }

}  // namespace vn
