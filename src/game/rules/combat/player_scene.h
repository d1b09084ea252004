// The parts of the game the operative's own rules read and write: damage taken, the shield
// module, the lingering statuses and the air supply. The Game builds one per call from its state
// groups and binds the sound output and the damage to enemies that shield reactions deal.
#pragma once

#include <functional>

#include "core/item_variants.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/game_state.h"
#include "game/rules/run_records.h"
#include "game/rules/skill_index.h"

namespace vn {

// Damage to one enemy: hit point, amount, zone, source code.
using EnemyDamage = std::function<void(Enemy&, Vec2, int, HitZone, int)>;

struct PlayerScene {
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    CombatLoadoutState& combat;
    float clock = 0.0f;              // the game clock, seconds
    bool onlineMission = false;      // an online co-op mission runs
    float onlineDamageScale = 1.0f;  // the mission's enemy power scale
    int goreLevel = 3;
    bool playerDowned = false;
    VariantStats gearStats;          // summed stats of the worn armour pieces
    SoundPlayer playSound;           // empty: silent
    EnemyDamage damageEnemy;         // empty: shield reactions deal nothing
};

int playerMaxHp(const Profile& profile);

// Resistance to toxic ground and the toxic status: medical bay base, two skills and the gear's
// bio resistance.
float toxicResistance(const Profile& profile, const VariantStats& gearStats);

// Plays a sound through the scene's output when it has one.
void playPlayerSound(const PlayerScene& s, Sfx sfx, float volume, float pan, float pitch);

}  // namespace vn
