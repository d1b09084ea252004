/*
 * Builds the scenes and hooks of the combat step from one CombatWiring. Bullets and burning ground
 * get the same enemy damage rule, each with its own copy of the scene. The scenes refer to the
 * core record instead of owning it, so that record must outlive the hooks.
 */
#include "game/rules/combat/combat_wiring.h"

#include <utility>

namespace vn {

// Initialised by position, so a field added to or moved in EnemyDamageScene needs the same change
// at the same place here.
EnemyDamageScene enemyDamageScene(const CombatWiring& w) {
    const CombatRecords& r = w.records;
    const CombatServices& s = w.services;
    return EnemyDamageScene{r.core,
                            r.mission,
                            r.combat,
                            r.online,
                            r.frontend,
                            s.realtimeOpen,
                            s.playSound,
                            s.nowMs,
                            s.hitEnemy,
                            s.applyEnemyHitReaction,
                            s.spawnGoreDeath,
                            s.spawnEnemyDrop,
                            s.hurtPlayer,
                            s.shieldMaxEnergy,
                            s.emitShieldImpactFx,
                            s.startLunarMeltdown};
}

namespace {

std::function<void(Enemy&, Vec2, int, HitZone, int)> enemyDamageRule(const CombatWiring& w) {
    // The scene is built once and kept in the closure, not rebuilt for each hit; mutable lets the
    // call receive it as a non-const object.
    return [scene = enemyDamageScene(w)](Enemy& e, Vec2 point, int damage, HitZone zone, int source) mutable {
        vn::damageEnemy(scene, e, point, damage, zone, source);
    };
}

}  // namespace

BulletScene bulletScene(const CombatWiring& w) {
    const CombatRecords& r = w.records;
    return BulletScene{r.core,
                       r.mission,
                       r.pvp,
                       r.online,
                       enemyDamageRule(w),
                       w.services.damageBreakable,
                       w.services.hitPlayer,
                       w.services.playWorldSfx};
}

CombatStepHooks combatStepHooks(const CombatWiring& w) {
    const CombatServices& s = w.services;
    CombatStepHooks hooks;
    hooks.updateBullets = [scene = bulletScene(w)](float dt) mutable { vn::updateBullets(scene, dt); };
    // A miss comes back as NO_HIT_T, 2.0, which must stay equal to the NO_HIT of the combat step.
    hooks.firstWorldHitT = [&world = w.records.core.world](Vec2 a, Vec2 b) { return vn::firstWorldHitT(world, a, b); };
    // Only the contact parameter is kept, since an orb's burst takes the enemy's index and not the
    // zone.
    hooks.enemyBulletHit = [](const Enemy& e, Vec2 a, Vec2 b) { return vn::enemyBulletHit(e, a, b).first; };
    hooks.explodePulse = s.explodePulse;
    hooks.detonateGrenade = s.detonateGrenade;
    hooks.updateEnemyProjectiles = s.updateEnemyProjectiles;
    hooks.hurtPlayer = s.hurtPlayer;
    hooks.damageEnemy = enemyDamageRule(w);
    hooks.activateRoomCombatEvent = s.activateRoomCombatEvent;
    hooks.updateEnemies = s.updateEnemies;
    hooks.updateDirector = s.updateDirector;
    return hooks;
}

}  // namespace vn
