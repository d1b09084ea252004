// Hand grenades of the run pack: the throw with its refusals, cycling to the next kind carried,
// and the detonation of each of the five kinds (fragmentation, incendiary, EMP chain, cryo and
// implosion) with its blast, status effects, fire, breakable sweep, light, particles and noise.
// The rules work on a GrenadeScene; consuming a pack item, the blast, breakables and damage to
// enemies are callbacks, empty ones doing nothing. Refusals show only on the banner line.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "core/items.h"
#include "core/vec2.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/game_state.h"
#include "game/rules/run_records.h"

namespace vn {

// Grenade kinds: the selection index, not the item type.
inline constexpr int GRENADE_FRAG = 0;
inline constexpr int GRENADE_INCENDIARY = 1;
inline constexpr int GRENADE_EMP = 2;
inline constexpr int GRENADE_CRYO = 3;
inline constexpr int GRENADE_IMPLOSION = 4;
inline constexpr int GRENADE_KIND_COUNT = 5;

inline constexpr float GRENADE_FUSE = 1.05f;
inline constexpr float GRENADE_THROW_SPEED = 225.0f;
inline constexpr float GRENADE_COOLDOWN = 0.45f;
// The EMP arcs to this many of the nearest bodies.
inline constexpr std::size_t EMP_CHAIN_CAP = 8;

// Damage source codes of the grenade effects.
inline constexpr int FRAG_DAMAGE_SOURCE = 6;
inline constexpr int INCENDIARY_DAMAGE_SOURCE = 7;
inline constexpr int EMP_DAMAGE_SOURCE = 8;
inline constexpr int CRYO_DAMAGE_SOURCE = 9;
inline constexpr int IMPLOSION_DAMAGE_SOURCE = 10;

struct GrenadeScene {
    GameplayCoreState& core;
    CombatLoadoutState& combat;
    MissionRuntimeState& mission;
    const PvpRuntimeState& pvp;
    bool playerDowned = false;
    int goreLevel = 3;      // AppSettings::goreLevel as stored
    SoundPlayer playSound;  // empty: silent
    std::function<bool(ItemType, int)> consumeRunItem;                  // type, count; empty: refused
    std::function<void(Vec2, float, int, int, bool)> radialDamage;      // centre, radius, damage, source, hurts player
    std::function<void(int, int, int, Vec2)> damageBreakable;           // column, row, amount, point
    std::function<void(Enemy&, Vec2, int, HitZone, int)> damageEnemy;   // enemy, point, damage, zone, source
};

// Item and short name of a kind; the kind is clamped to 0..4.
ItemType grenadeItem(int kind);
const char* grenadeName(int kind);

// Damage of the k-th EMP arc (k from 0).
int empArcDamage(int k);

void throwGrenade(GrenadeScene& s);
void cycleAvailableGrenade(GrenadeScene& s);
void detonateGrenade(GrenadeScene& s, const GrenadeProjectile& g);

}  // namespace vn
