// The swing of the equipped melee weapon: its cooldown and swing times, the pick of one target
// by the distance to its body's edge inside the swing's cone and reach with a clear line, the
// critical and bleed rolls, the melee skills and their texts. The rule works on a MeleeScene;
// damage to the enemy is a callback. Refusals show only on the banner line; nothing here fails.
#pragma once

#include <cstdint>
#include <functional>

#include "core/item_variants.h"
#include "core/vec2.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/game_state.h"
#include "game/rules/run_records.h"
#include "game/rules/skill_index.h"

namespace vn {

// Damage source code of a melee hit.
inline constexpr int MELEE_DAMAGE_SOURCE = 14;

struct MeleeScene {
    GameplayCoreState& core;
    OnlineRuntimeState& online;
    const PvpRuntimeState& pvp;
    bool playerDowned = false;
    std::uint64_t nowMs = 0;  // tick count the swing starts at
    SoundPlayer playSound;    // empty: silent
    std::function<void(Enemy&, Vec2, int, HitZone, int)> damageEnemy;  // enemy, point, damage, zone, source
};

// Index of the enemy a swing from origin along aimDir strikes, or -1.
int meleeTarget(const GameplayCoreState& core, Vec2 origin, Vec2 aimDir, float reach, float coneCos);

// Damage of a swing that landed, before the target's own factors: base, skill and critical.
int meleeBaseDamage(const Profile& profile, const MeleeStats& stats, bool critical);
// The target's factors on top: heavy bodies and the finishing blow, rounded after each step.
int meleeTargetDamage(const Profile& profile, const Enemy& target, int damage);

void meleeAttack(MeleeScene& s);

}  // namespace vn
