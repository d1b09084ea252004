// The game's member over the combat step: it reads the enemy authority from the online and
// realtime clients and binds each stage's callee to the member that owns it.
#include "game/game.h"
#include "game/rules/combat_step.h"

namespace vn {

void Game::updateRuntimeCombatSimulation(float dt) {
    CombatStepHooks hooks;
    hooks.updateBullets = [this](float step) { updateBullets(step); };
    hooks.firstWorldHitT = [this](Vec2 a, Vec2 b) { return firstWorldHitT(a, b); };
    hooks.enemyBulletHit = [this](const Enemy& e, Vec2 a, Vec2 b) { return enemyBulletHit(e, a, b).first; };
    hooks.explodePulse = [this](Vec2 at, float charge, int target) { explodePulse(at, charge, target); };
    hooks.detonateGrenade = [this](const GrenadeProjectile& g) { detonateGrenade(g); };
    hooks.updateEnemyProjectiles = [this](float step) { updateEnemyProjectiles(step); };
    hooks.hurtPlayer = [this](int amount, Vec2 from, float knockback, DamageKind kind) {
        hurtPlayer(amount, from, knockback, kind);
    };
    hooks.damageEnemy = [this](Enemy& e, Vec2 point, int damage, HitZone zone, int source) {
        damageEnemy(e, point, damage, zone, source);
    };
    hooks.activateRoomCombatEvent = [this] { activateRoomCombatEvent(); };
    hooks.updateEnemies = [this](float step) { updateEnemies(step); };
    hooks.updateDirector = [this](float step) { updateDirector(step); };

    const EnemyAuthority authority{online.onlineMissionActive, realtime.socketFd, realtime.authorityId,
                                   onlineClient.characterId};
    CombatStepScene s{core,
                      mission,
                      combatLoadout,
                      clock,
                      equippedGearVariantStats(),
                      authority,
                      [this](Sfx sfx, float volume, float pan, float pitch) { audio.play(sfx, volume, pan, pitch); },
                      std::move(hooks)};
    vn::updateRuntimeCombatSimulation(s, dt);
}

}  // namespace vn
