// One combat step of a full room, without a window: 56 engaged enemies, 200 shots in flight
// (some landing this frame), and the effect lists at their caps. Each iteration starts from the
// same prepared room, so only the step itself is timed; frame_pct is its share of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstddef>

#include "combat_sandbox.h"
#include "game/rules/bullets.h"
#include "game/rules/enemy_spawning.h"

namespace {

using namespace vn;

constexpr float DT = 1.0f / 60.0f;
constexpr double FRAME_SECONDS = 0.0167;
constexpr std::size_t FULL_ROOM = 56;
constexpr std::size_t SHOTS = 200;
constexpr std::size_t ENEMY_SHOTS = 24;
constexpr std::size_t HAZARD_POOLS = 8;
constexpr std::size_t FIRE_PATCHES = 16;

void fillRoom(CombatSandbox& s) {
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
    // Tough enough that the step's hits wound rather than kill, except a few that die with their
    // gore, drops and experience.
    for (std::size_t i = 0; i < s.core.enemies.size(); ++i) {
        Enemy& e = s.core.enemies[i];
        e.awareState = 3;  // engaged
        e.maxHp = 5000;
        e.hp = i % 7 == 0 ? 10 : e.maxHp;
    }

    // Shots from the operative toward the enemies, spread along their paths.
    const Vec2 from = s.core.playerPos;
    for (std::size_t i = 0; i < SHOTS; ++i) {
        const Enemy& target = s.core.enemies[i % s.core.enemies.size()];
        const Vec2 dir = normalize(target.pos + Vec2{0.0f, -11.0f} - from);
        const float back = 6.0f + static_cast<float>(i % 25) * 24.0f;
        Bullet b;
        b.pos = target.pos + Vec2{0.0f, -11.0f} - dir * back;
        b.vel = dir * BULLET_SPEED;
        b.life = 1.2f;
        b.damage = 22;
        b.weaponSlot = 1;
        b.active = true;
        s.core.bullets.push_back(b);
    }
    for (std::size_t i = 0; i < ENEMY_SHOTS; ++i) {
        const Enemy& shooter = s.core.enemies[(i * 3) % s.core.enemies.size()];
        EnemyProjectile p;
        p.pos = shooter.pos;
        p.vel = normalize(from - shooter.pos) * 155.0f;
        p.life = 2.5f;
        p.damage = 9;
        p.size = 5.0f;
        p.active = true;
        s.core.enemyProjectiles.push_back(p);
    }
    for (std::size_t i = 0; i < HAZARD_POOLS; ++i) {
        s.core.hazardZones.push_back(HazardZone{s.core.enemies[i].pos, 26.0f, 5.0f, 0.2f});
    }
    for (std::size_t i = 0; i < FIRE_PATCHES; ++i) {
        // Half of them tick this frame over an enemy.
        s.core.fireZones.push_back(FireZone{s.core.enemies[i * 2].pos, 22.0f, 3.2f, i % 2 == 0 ? 0.01f : 0.2f});
    }

    // The effect lists full: what a long fight leaves behind.
    const int gore = effectiveGoreLevel(s.frontend.settings.goreLevel);
    for (std::size_t i = 0; i < IMPACT_MARK_CAP; ++i) {
        s.core.impactMarks.push_back(ImpactMark{Vec2{150.0f + 9.0f * static_cast<float>(i), 140.0f}, Vec2{0, 1}, 0,
                                                8.0f, 8.0f, 1.0f});
    }
    roomBloodDecals(s.mission).assign(bloodDecalCap(gore), BloodDecal{Vec2{600.0f, 500.0f}, 1, 1.0f, 0.8f});
    roomGibs(s.mission).assign(gibCap(gore), Gib{Vec2{620.0f, 520.0f}, Vec2{}, 1, 10.0f, 0.0f, 0.0f, true, 0, 1.0f, 0});
    s.core.fx.assign(FX_RESERVE - 64, Fx{Vec2{500.0f, 400.0f}, Vec2{10.0f, 0.0f}, 1, 0.3f, 0.3f, 1.0f});
    s.core.lights.assign(LIGHTS_RESERVE - 32, TransientLight{Vec2{500.0f, 400.0f}, 80.0f, {255, 200, 120}, 0.1f, 0.1f, false});
    s.core.soundPulses.assign(SOUND_PULSES_RESERVE - 16, SoundPulse{Vec2{500.0f, 400.0f}, 200.0f, 0.2f, 0.2f});
    s.core.burstEffects.assign(BURST_EFFECTS_RESERVE, BurstEffect{Vec2{500.0f, 400.0f}, 0, 0.3f, 0.3f});
}

void restore(CombatSandbox& to, const CombatSandbox& from) {
    to.core = from.core;
    to.mission = from.mission;
    to.combat = from.combat;
    to.frontend = from.frontend;
    to.clock = from.clock;
}

void BM_CombatStepFullRoom(benchmark::State& state) {
    CombatSandbox prepared;
    fillRoom(prepared);
    CombatSandbox s;
    double stepSeconds = 0.0;
    for (auto _ : state) {
        restore(s, prepared);
        const auto start = std::chrono::steady_clock::now();
        s.combatStep(DT);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(s.core.bullets.data());
        state.SetIterationTime(took.count());
        stepSeconds += took.count();
    }
    state.counters["enemies"] = static_cast<double>(prepared.core.enemies.size());
    state.counters["frame_pct"] =
        benchmark::Counter(100.0 * stepSeconds / FRAME_SECONDS, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CombatStepFullRoom)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
