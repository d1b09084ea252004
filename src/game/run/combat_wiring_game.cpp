/*
 * Builds the bridge over which the combat rules act on one Game. A service table is filled with
 * lambdas that forward to the game's members, its mixer and its clock, two hit reporters are made
 * from the realtime client, and the table is joined to the game's state groups. The lambdas hold
 * the Game by reference, so it must outlive the wiring and its copies.
 */
#include "game/run/combat_wiring_game.h"

#include "game/run/combat_reports_game.h"
#include "game/game.h"

namespace vn {

CombatWiring combatWiring(Game& g) {
    CombatServices s;
    // Sampled once, while nowMs below is asked at call time: a wiring kept across a connect or
    // disconnect still reports the old value. Descriptor 0 counts as open.
    s.realtimeOpen = g.realtime.socketFd >= 0;
    s.playSound = [&g](Sfx sfx, float volume, float pan, float pitch) { g.audio.play(sfx, volume, pan, pitch); };
    s.playWorldSfx = [&g](Sfx sfx, Vec2 pos, float volume, float pitch) { g.playWorldSfx(sfx, pos, volume, pitch); };
    s.nowMs = [&g] { return g.nowMs(); };
    s.hitEnemy = enemyHitReporter(g.realtime);
    s.hitPlayer = pvpHitReporter(g.realtime);
    s.damageBreakable = [&g](int column, int row, int amount, Vec2 point) {
        g.damageBreakable(column, row, amount, point);
    };
    s.applyEnemyHitReaction = [&g](Enemy& e, Vec2 point, int damage, HitZone zone, int source, int dealt,
                                   bool critical, bool stealth) {
        g.applyEnemyHitReaction(e, point, damage, zone, source, dealt, critical, stealth);
    };
    s.spawnGoreDeath = [&g](const Enemy& e, int source, HitZone zone) { g.spawnGoreDeath(e, source, zone); };
    s.spawnEnemyDrop = [&g](const Enemy& e) { g.spawnEnemyDrop(e); };
    s.hurtPlayer = [&g](int amount, Vec2 from, float knockback, DamageKind kind) {
        g.hurtPlayer(amount, from, knockback, kind);
    };
    s.shieldMaxEnergy = [&g] { return g.shieldMaxEnergy(); };
    s.emitShieldImpactFx = [&g](int strength) { g.emitShieldImpactFx(strength); };
    s.startLunarMeltdown = [&g] { g.startLunarMeltdown(); };
    s.explodePulse = [&g](Vec2 at, float charge, int target) { g.explodePulse(at, charge, target); };
    s.detonateGrenade = [&g](const GrenadeProjectile& grenade) { g.detonateGrenade(grenade); };
    s.updateEnemyProjectiles = [&g](float dt) { g.updateEnemyProjectiles(dt); };
    s.activateRoomCombatEvent = [&g] { g.activateRoomCombatEvent(); };
    s.updateEnemies = [&g](float dt) { g.updateEnemies(dt); };
    s.updateDirector = [&g](float dt) { g.updateDirector(dt); };
    // The table is moved since nothing reads it afterwards.
    return CombatWiring{CombatRecords{g.core, g.mission, g.combatLoadout, g.online, g.frontend, g.pvp}, std::move(s)};
}

}  // namespace vn
