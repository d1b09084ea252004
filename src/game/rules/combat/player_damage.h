// Every hit on the operative in a run: difficulty and level scaling, the shield module
// (negation, absorption, break and reboot), the sentinel plating, armour, second wind, hit
// points, feedback and knockback. A player brought to 0 is downed by the post-combat step.
#pragma once

#include "game/rules/combat/player_scene.h"

namespace vn {

// Armour reduction never goes past this share of a hit.
inline constexpr float MAX_ARMOR_REDUCTION = 0.68f;

// The hit after level, difficulty and online scaling (at least 1).
int scaledPlayerDamage(const PlayerScene& s, int amount);
// The armour reduction R of the current loadout and state (uncapped).
float playerArmorReduction(const PlayerScene& s);

void hurtPlayer(PlayerScene& s, int amount, Vec2 from, float knockback, DamageKind kind);

}  // namespace vn
