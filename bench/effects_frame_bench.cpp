// The shots, lights, pickups and world effects of one scene frame for a full room, without a
// window: 56 enemies, 200 shots and 24 enemy shots in flight, and every effect list at its cap
// (gore at the highest level). Each iteration fills a fresh frame, as the game builds one per
// frame, so the list allocations are timed with the fills; frame_pct is the share of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

#include "combat_sandbox.h"
#include "game/run/effects_frame_game.h"
#include "game/rules/enemies/enemy_spawning.h"
#include "full_room_load.h"

namespace {

using namespace vn;

constexpr double FRAME_SECONDS = 0.0167;

void fillRoom(CombatSandbox& s) {
    s.frontend.settings.goreLevel = test::HIGHEST_GORE;
    s.loadRoom(WarehouseRoom::InsertionBay);
    EnemyScene scene = s.enemyScene();
    const EnemyType kinds[] = {EnemyType::Infested, EnemyType::Runner, EnemyType::Spitter, EnemyType::Stalker,
                               EnemyType::Crawler, EnemyType::Brute};
    int id = 900;
    for (int ty = 6; ty < 27 && s.core.enemies.size() < test::FULL_ROOM_ENEMIES; ty += 3) {
        for (int tx = 12; tx < 43 && s.core.enemies.size() < test::FULL_ROOM_ENEMIES; tx += 4) {
            const Vec2 at{(static_cast<float>(tx) + 0.5f) * 32.0f, (static_cast<float>(ty) + 0.5f) * 32.0f};
            if (!s.core.world.canStand(at, 12.0f)) continue;
            const EnemyType type = kinds[static_cast<std::size_t>(id) % std::size(kinds)];
            spawnRoomEnemy(scene, type, at.x / 32.0f, at.y / 32.0f, 400, id++);
        }
    }
    const Vec2 from = s.core.playerPos;
    test::addShotsAtEnemies(s.core, from);
    const Vec2 mid{500.0f, 400.0f};
    test::fillEffectsAtCaps(s.core, s.mission, from, mid);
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
