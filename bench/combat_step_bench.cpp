// One combat step of a full room, without a window: 56 engaged enemies, 200 shots in flight
// (some landing this frame), and the effect lists at their caps. Each iteration starts from the
// same prepared room, so only the step itself is timed; frame_pct is its share of a 60 Hz frame.
// The enemy side runs for real: the fight variants first let the enemies chase the operative and
// swing at it for a while, then time a step with them crowding and attacking, alone and with
// the area weapons' lists loaded too.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "combat_sandbox.h"
#include "frame_60hz.h"
#include "game/rules/combat/bullets.h"
#include "game/rules/enemies/enemy_spawning.h"
#include "game/rules/combat/grenades.h"

namespace {

using namespace vn;

using test::FRAME_60HZ;
constexpr double FRAME_SECONDS = 0.0167;
constexpr std::size_t FULL_ROOM = 56;
constexpr std::size_t SHOTS = 200;
constexpr std::size_t ENEMY_SHOTS = 24;
constexpr std::size_t HAZARD_POOLS = 8;
constexpr std::size_t FIRE_PATCHES = 16;
// The area weapons' lists have no hard caps; these are more than a frantic fight keeps alive at
// once (a pulse orb lives 1.5 s and takes at least 0.96 s to charge, a grenade's fuse is 1.05 s
// against a 0.45 s throw cooldown, the flamer leaves a 3.2 s fire patch every few puffs).
constexpr std::size_t PULSE_ORBS = 8;
constexpr std::size_t GRENADES = 8;
constexpr std::size_t FIRE_ZONES = 64;
// Seconds the enemies chase and strike before the timed step, and the operative's hit points
// that outlast them.
constexpr int WARM_UP_FRAMES = 90;
constexpr int UNBREAKABLE_HP = 1000000;
// The character ids of the game that runs a co-op room and of this one.
constexpr std::int64_t ANOTHER_GAME = 101;
constexpr std::int64_t THIS_GAME = 111;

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
    to.authority = from.authority;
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
        s.combatStep(FRAME_60HZ);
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

// The full room after the enemies have closed in: every one engaged and chasing, the nearest
// in the middle of their attacks.
void crowdIn(CombatSandbox& s) {
    fillRoom(s);
    s.core.bullets.clear();
    s.core.playerHp = UNBREAKABLE_HP;
    for (Enemy& e : s.core.enemies) e.hp = e.maxHp;
    for (int i = 0; i < WARM_UP_FRAMES; ++i) s.frame(FRAME_60HZ, false);
    // Those that lost sight of the operative on the way are put back on its trail.
    for (Enemy& e : s.core.enemies) {
        if (e.alive) e.awareState = 3;
    }
}

// Pulse orbs, grenades and fire patches over the crowd; some orbs burst and some grenades go off
// in the timed step.
void loadAreaWeapons(CombatSandbox& s) {
    const std::size_t n = s.core.enemies.size();
    for (std::size_t i = 0; i < PULSE_ORBS; ++i) {
        const Enemy& e = s.core.enemies[(i * 5) % n];
        const Vec2 dir = normalize(e.pos - s.core.playerPos);
        s.core.pulseOrbs.push_back(PulseOrb{e.pos - dir * 30.0f, dir * 260.0f, i % 2 == 0 ? 0.01f : 1.2f, 1.0f, true});
    }
    for (std::size_t i = 0; i < GRENADES; ++i) {
        const Enemy& e = s.core.enemies[(i * 7 + 3) % n];
        s.core.grenades.push_back(GrenadeProjectile{e.pos, Vec2{20.0f, 10.0f}, i % 2 == 0 ? 0.01f : 0.8f,
                                                    static_cast<std::int32_t>(i % GRENADE_KIND_COUNT), true});
    }
    for (std::size_t i = 0; i < FIRE_ZONES; ++i) {
        const Enemy& e = s.core.enemies[i % n];
        s.core.fireZones.push_back(FireZone{e.pos + Vec2{static_cast<float>(i % 3) * 8.0f, 0.0f}, 22.0f, 3.2f,
                                            i % 2 == 0 ? 0.01f : 0.2f});
    }
}

int attacking(const CombatSandbox& s) {
    int n = 0;
    for (const Enemy& e : s.core.enemies) n += e.alive && e.attackKind != 0 ? 1 : 0;
    return n;
}

void timeSteps(benchmark::State& state, const CombatSandbox& prepared) {
    CombatSandbox s;
    double stepSeconds = 0.0;
    for (auto _ : state) {
        restore(s, prepared);
        const auto start = std::chrono::steady_clock::now();
        s.combatStep(FRAME_60HZ);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(s.core.enemies.data());
        state.SetIterationTime(took.count());
        stepSeconds += took.count();
    }
    int engaged = 0;
    for (const Enemy& e : prepared.core.enemies) engaged += e.alive && e.awareState == 3 ? 1 : 0;
    state.counters["enemies"] = static_cast<double>(prepared.core.enemies.size());
    state.counters["engaged"] = engaged;
    state.counters["attacking"] = attacking(prepared);
    state.counters["frame_pct"] =
        benchmark::Counter(100.0 * stepSeconds / FRAME_SECONDS, benchmark::Counter::kAvgIterations);
}

void BM_CombatStepEnemiesAttacking(benchmark::State& state) {
    CombatSandbox prepared;
    crowdIn(prepared);
    timeSteps(state, prepared);
}
BENCHMARK(BM_CombatStepEnemiesAttacking)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CombatStepEnemiesAttackingAreaWeapons(benchmark::State& state) {
    CombatSandbox prepared;
    crowdIn(prepared);
    loadAreaWeapons(prepared);
    state.counters["pulse_orbs"] = static_cast<double>(prepared.core.pulseOrbs.size());
    state.counters["grenades"] = static_cast<double>(prepared.core.grenades.size());
    state.counters["fire_zones"] = static_cast<double>(prepared.core.fireZones.size());
    timeSteps(state, prepared);
}
BENCHMARK(BM_CombatStepEnemiesAttackingAreaWeapons)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The crowd and the area weapons of a co-op room another game runs, the partner's operative
// beside this one: here the received enemies are animated, strike a pose, follow the awareness
// the other game would give them and clear the room as they fall.
void BM_CombatStepRoomRunByAnotherGame(benchmark::State& state) {
    CombatSandbox prepared;
    crowdIn(prepared);
    loadAreaWeapons(prepared);
    MissionOperative partner;
    partner.id = ANOTHER_GAME;
    partner.look.pos = prepared.core.playerPos + Vec2{30.0f, 0.0f};
    partner.look.aimDir = Vec2{1.0f, 0.0f};
    partner.look.flashlightOn = true;
    partner.standing = true;
    MissionOperative own = partner;
    own.id = OWN_OPERATIVE_ID;
    own.look.pos = prepared.core.playerPos;
    prepared.authority = EnemyAuthority{true, 7, ANOTHER_GAME, THIS_GAME, {own, partner}};
    timeSteps(state, prepared);
}
BENCHMARK(BM_CombatStepRoomRunByAnotherGame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
