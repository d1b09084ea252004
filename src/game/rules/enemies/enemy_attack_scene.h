// What the enemy attack and enemy projectile rules work on: the enemy scene (state groups and
// sound output) and the road by which damage reaches the operative. Damage to the player belongs
// to the player's status code, so it comes in as a callback: the game binds its own member, the
// tests a recorder.
#pragma once

#include <functional>

#include "game/rules/enemies/enemy_effects.h"

namespace vn {

// Damage to the operative: amount, where it came from, knockback and the kind of hit.
using PlayerHurt = std::function<void(int amount, Vec2 from, float knockback, DamageKind kind)>;

struct EnemyAttackScene {
    EnemyScene& scene;
    PlayerHurt hurtPlayer;  // empty: the operative takes nothing
};

// The lunar outpost changes many attack values.
inline bool isLunarMission(const MissionRuntimeState& mission) { return mission.missionId == "lunar_outpost"; }

}  // namespace vn
