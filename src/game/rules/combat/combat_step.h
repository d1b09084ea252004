// The per-frame step of a run's combat world: bullets, pulse orbs, grenades in flight, the timed
// effect lists, enemy projectiles, toxic pools and burning ground, then (with enemy authority)
// the room combat event, the enemies, the room-cleared flag and the encounter director. Without
// authority in an online mission the received enemies are only animated and follow the
// authority's awareness; an attack pose of one that ends with this game's operative in its
// reach hurts that operative, while the authority's operative is in the same room, and the room
// is cleared once they have all fallen. The callees
// belong to other rules and come in through hooks, so the order of the stages is visible to tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/item_variants.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/enemies/enemy_senses.h"
#include "game/rules/game_state.h"
#include "game/rules/run_records.h"

namespace vn {

struct CombatStepHooks {
    std::function<void(float)> updateBullets;
    std::function<float(Vec2, Vec2)> firstWorldHitT;             // 2.0: no wall on the path
    std::function<float(const Enemy&, Vec2, Vec2)> enemyBulletHit;  // 2.0: the enemy is missed
    std::function<void(Vec2, float, int)> explodePulse;            // position, charge, target index
    std::function<void(const GrenadeProjectile&)> detonateGrenade;
    std::function<void(float)> updateEnemyProjectiles;
    std::function<void(int, Vec2, float, DamageKind)> hurtPlayer;
    std::function<void(Enemy&, Vec2, int, HitZone, int)> damageEnemy;
    std::function<void()> activateRoomCombatEvent;
    std::function<void(float)> updateEnemies;
    std::function<void(float)> updateDirector;
};

// Who runs the enemies of an online mission: the realtime socket, the session's authority id (for
// the room this game's operative is in) and this client's character id.
struct EnemyAuthority {
    bool onlineMission = false;
    std::int64_t socketFd = -1;
    std::int64_t authorityId = 0;
    std::int64_t characterId = 0;
    // The operatives of this room the received enemies may go for, as the authority would see
    // them: this game's own and its partners' (the authority's among them) where the session
    // last placed them.
    std::vector<MissionOperative> operatives;
    // Named the authority, this game has taken the room's enemies over as it last received them.
    bool roomInHand = true;
};

struct CombatStepScene {
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    CombatLoadoutState& combat;
    float clock = 0.0f;
    VariantStats gearStats;  // summed stats of the worn armour pieces
    EnemyAuthority authority;
    SoundPlayer playSound;  // empty: silent
    CombatStepHooks hooks;  // an empty hook is skipped
};

// Damage source code of burning ground.
inline constexpr int FIRE_DAMAGE_SOURCE = 7;
inline constexpr float HAZARD_TICK = 0.46f;
inline constexpr float FIRE_TICK = 0.3f;

// False when an online mission runs and this client does not hold enemy authority, or holds it and
// has not yet taken the room's enemies over.
bool runsEnemySide(const EnemyAuthority& authority);
// Whether the authority's operative is among the operatives of this room, so that the received
// enemies here are being run.
bool authorityInRoom(const EnemyAuthority& authority);

// One hazard tick's damage at a toxic resistance.
int hazardTickDamage(float resistance);

// Attack reach, pose and pause of a received enemy's local attack animation.
struct RemoteAttackPose {
    float reach = 0.0f;
    float pose = 0.0f;
    float pause = 0.0f;
};
RemoteAttackPose remoteAttackPose(int enemyType);

// What a received enemy's attack does to this game's operative when its pose ends with the
// operative still in the type's reach: the damage, knockback and kind of the attack the enemy's
// own type makes where it runs (a spitter's shot, a brute's slam, a warden's sweep, ...). None
// for a type that makes no attack (the nest).
struct RemoteEnemyHit {
    int damage = 0;
    float knockback = 0.0f;
    DamageKind kind = DamageKind::Physical;
    bool needsClearLine = false;  // a wall between them spares the operative
};
std::optional<RemoteEnemyHit> remoteEnemyHit(const Enemy& e, bool lunar, int threatLevel);

// A grenade path from a to b runs into a wall or out of the room.
bool grenadePathBlocked(const World& world, Vec2 a, Vec2 b);

void updatePulseOrbs(CombatStepScene& s, float dt);
void updateGrenadesInFlight(CombatStepScene& s, float dt);
void updateHazardZones(CombatStepScene& s, float dt);
void updateFireZones(CombatStepScene& s, float dt);
void animateRemoteEnemies(CombatStepScene& s, float dt);
void updateRoomCombatEvent(CombatStepScene& s, float dt);
void updateRoomCleared(CombatStepScene& s);
// Where another game runs the room: the armed event counts down and is over when it would go off
// (the game running the room sets it off, and the enemies it brings come through the session), and
// the room is cleared once every enemy received has fallen.
void followRoomOfAuthority(CombatStepScene& s, float dt);

void updateRuntimeCombatSimulation(CombatStepScene& s, float dt);

}  // namespace vn
