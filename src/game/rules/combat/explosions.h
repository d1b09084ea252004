// Area blasts of a run: the pulse-cannon orb's explosion, the generic radial blast that grenades
// and exploding objects share, and the breakable objects of the room grid (canisters, barrels
// and, on the moon, hull windows) with their hit points, destruction, fire, loot and the
// per-room tile memories that keep them broken when the room is entered again. The rules work
// on an ExplosionScene; services other code owns (damage to enemies and the player, hit
// reactions, gore, loot placement, sound) are callbacks, empty ones doing nothing. Nothing here
// fails: tiles off the grid or not breakable are ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/inventory.h"
#include "core/sfx.h"
#include "core/vec2.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/game_state.h"
#include "game/rules/lunar_theme.h"
#include "game/rules/room_tile_memory.h"
#include "game/rules/run_records.h"
#include "game/rules/world.h"

namespace vn {

// Burst effect styles of the blasts (grenade blasts use the grenade kind 0..4).
inline constexpr int BURST_FUEL_CANISTER = 1;
inline constexpr int BURST_COOLANT_CANISTER = 3;
inline constexpr int BURST_PULSE = 4;

// Damage source codes of the area effects.
inline constexpr int PULSE_DAMAGE_SOURCE = 3;
inline constexpr int COOLANT_BLAST_SOURCE = 9;
inline constexpr int FUEL_BLAST_SOURCE = 11;

// Lifetime of a pulse orb from its launch.
inline constexpr float PULSE_ORB_LIFE = 1.5f;

struct ExplosionScene {
    GameplayCoreState& core;
    MissionRuntimeState& mission;
    int goreLevel = 3;  // AppSettings::goreLevel as stored
    SoundPlayer playSound;  // sfx, volume, pan, pitch
    std::function<void(Enemy&, Vec2, int, HitZone, int)> damageEnemy;  // enemy, point, damage, zone, source
    std::function<void(Enemy&, Vec2, float, float)> addEnemyImpact;    // enemy, direction, strength, recoil
    std::function<void(Vec2, int, float, float, bool)> addGib;         // position, kind, speed, reach, flagged
    std::function<void(Vec2, float, int, float)> addBloodDecal;        // position, size, kind, alpha
    std::function<void(Sfx, Vec2, float, float)> playWorldSfx;         // sfx, position, volume, pitch
    std::function<void(int, Vec2, float, DamageKind)> hurtPlayer;      // amount, from, knockback, kind
    std::function<void(const ItemStack&, Vec2, float)> spawnWorldLoot; // stack, position, scatter
    std::function<float()> exoticDamageMul;  // the equipped exotic's damage factor; empty: 1
};

// The object on the tile can be broken (kind 73 only on the moon); false off the grid.
bool isBreakableTile(const World& world, int tx, int ty, bool lunar);
// Hit points a breakable kind has when its stored count is 0.
int breakableFullHits(ObjectKind kind);

void addSoundPulse(GameplayCoreState& core, Vec2 pos, float radius, float life);
void addBurstEffect(GameplayCoreState& core, Vec2 pos, int style, float life);
void addFireZone(GameplayCoreState& core, Vec2 pos, float radius, float life, float tickTimer);

// The second drop of a destroyed barrel for a loot roll 0..99; none for the top third.
std::optional<ItemStack> barrelLootExtra(int roll);

// Radius and damage of a pulse explosion at a charge, with the equipped exotic's stats.
struct PulseBlast {
    float radius = 0.0f;
    int damage = 0;
};
PulseBlast pulseBlast(const ExplosionScene& s, float charge);

void explodePulse(ExplosionScene& s, Vec2 pos, float charge, int hitIndex);
void radialDamage(ExplosionScene& s, Vec2 center, float radius, int damage, int source, bool hurtsPlayer);
void damageBreakable(ExplosionScene& s, int tx, int ty, int amount, Vec2 hitPos);

}  // namespace vn
