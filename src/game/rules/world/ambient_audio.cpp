/*
 * Runs two countdowns held in the core state, slot 0 for machinery and slot 1 for enemy calls.
 * When one runs out, its player gathers the candidates of that moment, picks one at random, sends
 * it to the sound callback and re-arms its own slot. Picks and delays both draw from the shared
 * rngMain, so changing the number or order of draws shifts the results of later draws from that
 * engine.
 */
#include "game/rules/world/ambient_audio.h"

#include "core/unit_float.h"
#include "game/rules/enemies/enemy_attack_scene.h"
#include "game/rules/enemies/enemy_effects.h"
#include "game/rules/enemies/enemy_types.h"

namespace vn {
namespace {

float machineryRearm(std::mt19937& rng) { return 1.15f + 2.0f * rollUnitFloat(rng); }
float callRearm(std::mt19937& rng) { return 2.6f + 3.2f * rollUnitFloat(rng); }

// Calling an empty std::function throws, so without a callback the sound is dropped while timers
// and random draws go on unchanged.
void play(AmbientScene& s, Sfx sfx, Vec2 pos, float volume, float pitch) {
    if (s.playWorldSfx) s.playWorldSfx(sfx, pos, volume, pitch);
}

void playMachinery(AmbientScene& s) {
    const std::vector<AmbientEmitter> emitters = ambientMachineryEmitters(s.core.world, s.mission.room);
    if (!emitters.empty()) {
        const int pick = rollUniformInt(s.core.rngMain, 0, static_cast<int>(emitters.size()) - 1);
        const AmbientEmitter& e = emitters[static_cast<std::size_t>(pick)];
        play(s, e.sound, e.pos, e.volume, e.pitch);
    }
    // Re-armed even when the room has no emitters; otherwise the spent timer would rescan the
    // whole grid on each update.
    s.core.ambientTimers[0] = machineryRearm(s.core.rngMain);
}

Sfx enemyCall(const MissionRuntimeState& mission, const Enemy& e) {
    // The lunar sounds must stay consecutive in Sfx, in enemy type order from lunarHusk: type 2
    // plays lunarHusk + 2. A type out of range falls back to the growl.
    if (isLunarMission(mission) && e.type >= 0 && e.type < ENEMY_TYPE_COUNT) {
        return static_cast<Sfx>(static_cast<int>(Sfx::lunarHusk) + e.type);
    }
    return Sfx::enemyGrowl;
}

void playEnemyCall(AmbientScene& s) {
    if (s.core.enemies.empty()) {
        s.core.ambientTimers[1] = callRearm(s.core.rngMain);
        return;
    }
    std::vector<const Enemy*> callers;
    for (const Enemy& e : s.core.enemies) {
        if (!e.alive || e.type == static_cast<int>(EnemyType::CrawlerNest)) continue;
        // The limit is strict: an enemy exactly 430 units away is silent.
        if (length(e.pos - s.core.playerPos) < AMBIENT_CALL_RANGE) callers.push_back(&e);
    }
    if (!callers.empty()) {
        const int pick = rollUniformInt(s.core.rngMain, 0, static_cast<int>(callers.size()) - 1);
        const Enemy& e = *callers[static_cast<std::size_t>(pick)];
        const bool engaged = e.awareState == static_cast<int>(EnemyAwareness::Engaged);
        play(s, enemyCall(s.mission, e), e.pos, engaged ? 0.6f : 0.37f, 1.0f);
    }
    s.core.ambientTimers[1] = callRearm(s.core.rngMain);
}

}  // namespace

// Each matching tile adds its own entry, so three pumps and one generator make a pump the pick
// three times in four.
std::vector<AmbientEmitter> ambientMachineryEmitters(const World& world, int room) {
    std::vector<AmbientEmitter> emitters;
    const float size = static_cast<float>(World::TILE_SIZE);
    for (int y = 0; y < World::HEIGHT; ++y) {
        for (int x = 0; x < World::WIDTH; ++x) {
            const Vec2 centre{(static_cast<float>(x) + 0.5f) * size, (static_cast<float>(y) + 0.5f) * size};
            switch (world.objects[static_cast<std::size_t>(World::index(x, y))]) {
                case OBJECT_STEEL_CRATE:
                case OBJECT_FLOOR_FAN: emitters.push_back({Sfx::ventHiss, centre, 0.3f, 1.02f}); break;
                case OBJECT_PUMP: emitters.push_back({Sfx::ventHiss, centre, 0.3f, 0.82f}); break;
                case OBJECT_GENERATOR: emitters.push_back({Sfx::reactorPulse, centre, 0.32f, 1.04f}); break;
                case OBJECT_FURNACE: emitters.push_back({Sfx::reactorPulse, centre, 0.32f, 0.9f}); break;
                case OBJECT_SPARKING_BOX:
                    // Pitch varies by tile diagonal between 0.95, 1.0 and 1.05; tile (4, 3) gives
                    // 7 % 3 = 1, so 1.0.
                    emitters.push_back({Sfx::electricArc, centre, 0.5f, 0.95f + 0.05f * static_cast<float>((x + y) % 3)});
                    break;
                default: break;
            }
        }
    }
    if (room == static_cast<int>(WarehouseRoom::BioContainment)) {
        emitters.push_back({Sfx::enemyGrowl, {864.0f, 480.0f}, 0.3f, 0.72f});
    } else if (room == static_cast<int>(WarehouseRoom::ProcessingHall)) {
        emitters.push_back({Sfx::electricArc, {768.0f, 512.0f}, 0.34f, 1.1f});
    }
    return emitters;
}

// Re-arming overwrites the timer, so a long dt yields at most one sound per slot and the overshoot
// is lost.
void updateAmbientAudio(AmbientScene& s, float dt) {
    s.core.ambientTimers[0] -= dt;
    s.core.ambientTimers[1] -= dt;
    if (s.core.ambientTimers[0] <= 0.0f) playMachinery(s);
    if (s.core.ambientTimers[1] <= 0.0f) playEnemyCall(s);
}

}  // namespace vn
