// The shots, lights, pickups and world effects of one scene frame for a full room, without a
// window: 56 enemies, 200 shots and 24 enemy shots in flight, and every effect list at its cap
// (gore at the highest level). Each iteration fills a fresh frame, as the game builds one per
// frame, so the list allocations are timed with the fills; frame_pct is the share of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

#include "combat_sandbox.h"
#include "game/effects_frame.h"
#include "game/rules/bullets.h"
#include "game/rules/enemy_spawning.h"

namespace {

using namespace vn;

constexpr double FRAME_SECONDS = 0.0167;
constexpr std::size_t FULL_ROOM = 56;
constexpr std::size_t SHOTS = 200;
constexpr std::size_t ENEMY_SHOTS = 24;
constexpr std::size_t HAZARD_POOLS = 8;
constexpr std::size_t FIRE_PATCHES = 16;
constexpr std::size_t GRENADES = 4;
constexpr std::size_t ORBS = 4;
constexpr std::size_t ARCS = 12;
constexpr std::size_t CACHES = 3;
constexpr int HIGHEST_GORE = 3;

void fillRoom(CombatSandbox& s) {
    s.frontend.settings.goreLevel = HIGHEST_GORE;
    s.loadRoom(WarehouseRoom::InsertionBay);
    EnemyScene scene = s.enemyScene();
    const EnemyType kinds[] = {EnemyType::Infested, EnemyType::Runner, EnemyType::Spitter, EnemyType::Stalker,
                               EnemyType::Crawler, EnemyType::Brute};
    int id = 900;
    for (int ty = 6; ty < 27 && s.core.enemies.size() < FULL_ROOM; ty += 3) {
        for (int tx = 12; tx < 43 && s.core.enemies.size() < FULL_ROOM; tx += 4) {
            const Vec2 at{(static_cast<float>(tx) + 0.5f) * 32.0f, (static_cast<float>(ty) + 0.5f) * 32.0f};
            if (!s.core.world.canStand(at, 12.0f)) continue;
            const EnemyType type = kinds[static_cast<std::size_t>(id) % std::size(kinds)];
            spawnRoomEnemy(scene, type, at.x / 32.0f, at.y / 32.0f, 400, id++);
        }
    }
    const Vec2 from = s.core.playerPos;
    for (std::size_t i = 0; i < SHOTS; ++i) {
        const Vec2 target = s.core.enemies[i % s.core.enemies.size()].pos;
        Bullet b;
        b.pos = target - normalize(target - from) * (6.0f + static_cast<float>(i % 25) * 24.0f);
        b.vel = normalize(target - from) * BULLET_SPEED;
        b.life = 1.2f;
        b.active = true;
        s.core.bullets.push_back(b);
    }
    for (std::size_t i = 0; i < ENEMY_SHOTS; ++i) {
        const Vec2 at = s.core.enemies[(i * 3) % s.core.enemies.size()].pos;
        s.core.enemyProjectiles.push_back(EnemyProjectile{at, normalize(from - at) * 155.0f, 2.5f, 9, 5.0f, true, 0});
    }
    const Vec2 mid{500.0f, 400.0f};
    for (std::size_t i = 0; i < HAZARD_POOLS; ++i) s.core.hazardZones.push_back(HazardZone{mid, 26.0f, 3.0f, 0.2f});
    for (std::size_t i = 0; i < FIRE_PATCHES; ++i) s.core.fireZones.push_back(FireZone{mid, 22.0f, 3.2f, 0.2f});
    for (std::size_t i = 0; i < GRENADES; ++i) s.core.grenades.push_back(GrenadeProjectile{mid, {}, 1.0f, 0, true});
    for (std::size_t i = 0; i < ORBS; ++i) s.core.pulseOrbs.push_back(PulseOrb{mid, {}, 0.5f, 0.6f, true});
    for (std::size_t i = 0; i < ARCS; ++i) s.core.grenadeFxList.push_back(EmpArc{mid, from, 0.2f, 0.3f, 1});
    s.core.burstEffects.assign(BURST_EFFECTS_RESERVE, BurstEffect{mid, 0, 0.3f, 0.6f});
    s.core.fx.assign(FX_RESERVE, Fx{mid, Vec2{10.0f, 0.0f}, 1, 0.3f, 0.4f, 1.0f});
    s.core.lights.assign(LIGHTS_RESERVE, TransientLight{mid, 80.0f, {255, 200, 120}, 0.1f, 0.2f, false});
    s.core.impactMarks.assign(IMPACT_MARK_CAP, ImpactMark{mid, Vec2{0, 1}, 0, 8.0f, 8.0f, 1.0f});
    Pickup drop;
    drop.pos = mid;
    drop.active = true;
    s.core.pickups.assign(PICKUPS_RESERVE, drop);
    s.core.lootCaches.assign(CACHES, LootCache{mid, 2, false, "CACHE"});
    roomBloodDecals(s.mission).assign(bloodDecalCap(HIGHEST_GORE), BloodDecal{mid, 1, 1.0f, 0.8f});
    roomGibs(s.mission).assign(gibCap(HIGHEST_GORE), Gib{mid, Vec2{}, 5, 10.0f, 0.0f, 0.0f, true, 0, 1.0f, 0});
}

void BM_EffectsFrameFullRoom(benchmark::State& state) {
    CombatSandbox s;
    fillRoom(s);
    const OnlinePvpState match;
    const EffectsFrameSources sources{s.core, s.mission, s.online, s.pvp, match, 0, false};
    double fillSeconds = 0.0;
    std::size_t records = 0;
    for (auto _ : state) {
        Scene3DGLFrame frame;
        const auto start = std::chrono::steady_clock::now();
        fillProjectileLightFrame(frame, sources);
        fillEffectsFrame(frame, sources);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(frame.worldFx.data());
        state.SetIterationTime(took.count());
        fillSeconds += took.count();
        records = frame.projectiles.size() + frame.lights.size() + frame.pickups.size() + frame.worldFx.size();
    }
    state.counters["enemies"] = static_cast<double>(s.core.enemies.size());
    state.counters["records"] = static_cast<double>(records);
    state.counters["frame_pct"] =
        benchmark::Counter(100.0 * fillSeconds / FRAME_SECONDS, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EffectsFrameFullRoom)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
