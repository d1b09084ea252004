// The combat rules bound to one another over one set of state records: shots damage enemies
// through the enemy damage rule, and the combat step reaches the bullets, the hit tests and the
// enemy damage rule directly. Everything outside these rules (sound, server reports, hit effects,
// drops, the player's damage and shield, and the combat step's callees that other rules own)
// stays a callback its owner binds: the game binds its members, a headless run binds rules or
// nothing. The scenes and hooks built here copy what they need and outlive the wiring.
#pragma once

#include <cstdint>
#include <functional>

#include "game/rules/combat/bullets.h"
#include "game/rules/combat/combat_step.h"
#include "game/rules/enemies/enemy_damage.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/game_state.h"

namespace vn {

struct CombatRecords {
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    CombatLoadoutState& combat;
    OnlineRuntimeState& online;
    FrontendState& frontend;
    const PvpRuntimeState& pvp;
};

// Services the combat rules call out to; an empty one does nothing.
struct CombatServices {
    bool realtimeOpen = false;  // the realtime session's socket is open
    SoundPlayer playSound;
    std::function<void(Sfx, Vec2, float, float)> playWorldSfx;  // sfx, position, volume, pitch
    std::function<std::uint64_t()> nowMs;                       // tick count of a level-up
    EnemyHitReport hitEnemy;
    PvpHitReport hitPlayer;
    std::function<void(int, int, int, Vec2)> damageBreakable;  // column, row, amount, point
    std::function<void(Enemy&, Vec2, int, HitZone, int, int, bool, bool)> applyEnemyHitReaction;
    std::function<void(const Enemy&, int, HitZone)> spawnGoreDeath;
    std::function<void(const Enemy&)> spawnEnemyDrop;
    std::function<void(int, Vec2, float, DamageKind)> hurtPlayer;
    std::function<float()> shieldMaxEnergy;
    std::function<void(int)> emitShieldImpactFx;
    std::function<void()> startLunarMeltdown;
    // Callees of the combat step that belong to other rules.
    std::function<void(Vec2, float, int)> explodePulse;  // position, charge, target index
    std::function<void(const GrenadeProjectile&)> detonateGrenade;
    std::function<void(float)> updateEnemyProjectiles;
    std::function<void()> activateRoomCombatEvent;
    std::function<void(float)> updateEnemies;
    std::function<void(float)> updateDirector;
};

struct CombatWiring {
    CombatRecords records;
    CombatServices services;
};

EnemyDamageScene enemyDamageScene(const CombatWiring& w);
// Shots hit enemies through the enemy damage rule.
BulletScene bulletScene(const CombatWiring& w);
// Bullets, hit tests and enemy damage are the rules; the other stages are the services.
CombatStepHooks combatStepHooks(const CombatWiring& w);

}  // namespace vn
