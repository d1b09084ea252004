// The shots and effects of a full room's worst frame, laid into a run's state for benchmarks:
// 200 shots flying at the enemies, 24 enemy shots at the operative, and every effect list at its
// cap with gore at the highest level. The enemies themselves are placed by the caller.
#pragma once

#include <cstddef>

#include "core/vec2.h"
#include "game/rules/combat/bullets.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/game_state.h"
#include "game/rules/combat/weapons.h"

namespace vn::test {

inline constexpr std::size_t FULL_ROOM_ENEMIES = 56;
inline constexpr std::size_t FULL_ROOM_SHOTS = 200;
inline constexpr std::size_t FULL_ROOM_ENEMY_SHOTS = 24;
inline constexpr int HIGHEST_GORE = 3;

// Shots between the operative at `from` and each enemy in turn, spread along their paths.
inline void addShotsAtEnemies(GameplayCoreState& core, Vec2 from) {
    for (std::size_t i = 0; i < FULL_ROOM_SHOTS; ++i) {
        const Vec2 target = core.enemies[i % core.enemies.size()].pos;
        Bullet b;
        b.pos = target - normalize(target - from) * (6.0f + static_cast<float>(i % 25) * 24.0f);
        b.vel = normalize(target - from) * BULLET_SPEED;
        b.life = 1.2f;
        b.active = true;
        core.bullets.push_back(b);
    }
    for (std::size_t i = 0; i < FULL_ROOM_ENEMY_SHOTS; ++i) {
        const Vec2 at = core.enemies[(i * 3) % core.enemies.size()].pos;
        core.enemyProjectiles.push_back(EnemyProjectile{at, normalize(from - at) * 155.0f, 2.5f, 9, 5.0f, true, 0});
    }
}

// Every area and effect list at its cap, centred on `mid`; EMP arcs reach back to `from`.
inline void fillEffectsAtCaps(GameplayCoreState& core, MissionRuntimeState& mission, Vec2 from, Vec2 mid) {
    constexpr std::size_t HAZARD_POOLS = 8;
    constexpr std::size_t FIRE_PATCHES = 16;
    constexpr std::size_t GRENADES = 4;
    constexpr std::size_t ORBS = 4;
    constexpr std::size_t ARCS = 12;
    constexpr std::size_t CACHES = 3;
    for (std::size_t i = 0; i < HAZARD_POOLS; ++i) core.hazardZones.push_back(HazardZone{mid, 26.0f, 3.0f, 0.2f});
    for (std::size_t i = 0; i < FIRE_PATCHES; ++i) core.fireZones.push_back(FireZone{mid, 22.0f, 3.2f, 0.2f});
    for (std::size_t i = 0; i < GRENADES; ++i) core.grenades.push_back(GrenadeProjectile{mid, {}, 1.0f, 0, true});
    for (std::size_t i = 0; i < ORBS; ++i) core.pulseOrbs.push_back(PulseOrb{mid, {}, 0.5f, 0.6f, true});
    for (std::size_t i = 0; i < ARCS; ++i) core.grenadeFxList.push_back(EmpArc{mid, from, 0.2f, 0.3f, 1});
    core.burstEffects.assign(BURST_EFFECTS_RESERVE, BurstEffect{mid, 0, 0.3f, 0.6f});
    core.fx.assign(FX_RESERVE, Fx{mid, Vec2{10.0f, 0.0f}, 1, 0.3f, 0.4f, 1.0f});
    core.lights.assign(LIGHTS_RESERVE, TransientLight{mid, 80.0f, {255, 200, 120}, 0.1f, 0.2f, false});
    core.impactMarks.assign(IMPACT_MARK_CAP, ImpactMark{mid, Vec2{0, 1}, 0, 8.0f, 8.0f, 1.0f});
    Pickup drop;
    drop.pos = mid;
    drop.active = true;
    core.pickups.assign(PICKUPS_RESERVE, drop);
    core.lootCaches.assign(CACHES, LootCache{mid, 2, false, "CACHE"});
    roomBloodDecals(mission).assign(bloodDecalCap(HIGHEST_GORE), BloodDecal{mid, 1, 1.0f, 0.8f});
    roomGibs(mission).assign(gibCap(HIGHEST_GORE), Gib{mid, Vec2{}, 5, 10.0f, 0.0f, 0.0f, true, 0, 1.0f, 0});
}

}  // namespace vn::test
