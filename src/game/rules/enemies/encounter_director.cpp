#include "game/rules/enemies/encounter_director.h"

#include "game/rules/enemies/enemy_spawning.h"

namespace vn {
namespace {

// The wave counter only grows from 0, but a negative one (a record set from outside) must still
// pick an entry point inside the table.
int wrapped(int value, int n) { return ((value % n) + n) % n; }

constexpr float ARC_CUE_LIFE = 0.12f;
constexpr float NOISE_CUE_LIFE = 0.2f;

void ambientCue(EnemyScene& s) {
    GameplayCoreState& core = s.core;
    switch (rollUniformInt(core.rngLoot, 0, 2)) {
        case 0:
            if (s.playSound) s.playSound(Sfx::electricArc, 0.26f, 0.0f, 1.0f);
            addTransientLight(core, core.playerPos + Vec2{100.0f, -80.0f}, 90.0f, 255, 76, 47, ARC_CUE_LIFE, false);
            break;
        case 1:
            if (s.playSound) s.playSound(Sfx::ventHiss, 0.2f, 0.25f, 0.96f);
            break;
        default: {
            SoundPulse pulse;
            pulse.pos = core.playerPos + Vec2{180.0f, 20.0f};
            pulse.radius = 150.0f;
            pulse.life = NOISE_CUE_LIFE;
            pulse.duration = NOISE_CUE_LIFE;
            core.soundPulses.push_back(pulse);
            break;
        }
    }
}

int liveEnemies(const std::vector<Enemy>& enemies) {
    int n = 0;
    for (const Enemy& e : enemies) n += e.alive ? 1 : 0;
    return n;
}

void bringReinforcement(EnemyScene& s) {
    GameplayCoreState& core = s.core;
    const int wave = core.directorWave;
    if (liveEnemies(core.enemies) >= DIRECTOR_ALIVE_CAP) return;
    const int entry = directorEntryPoint(core.world, core.playerPos, wave);
    if (entry < 0) return;
    const Vec2 at = DIRECTOR_ENTRY_POINTS[static_cast<std::size_t>(entry)];
    const EnemyType type = directorReinforcementType(core.powerNodesOnline, wave);

    Enemy e;
    e.type = static_cast<std::int32_t>(type);
    e.pos = at;
    e.homePos = at;
    e.navGoal = at;
    e.targetPos = at;
    e.hp = directorReinforcementHp(type);
    e.maxHp = e.hp;
    e.alive = true;
    e.corpseDuration = 6.0f;
    e.deathDir = Vec2{0.0f, 1.0f};
    e.partHp = {Enemy::PartHp{100, 100}, Enemy::PartHp{100, 100}, Enemy::PartHp{160, 160}};
    e.bossPhase = 1;
    e.facing = normalize(core.playerPos - at);
    e.dir8 = direction8(e.facing);
    e.navTimer = 0.2f;
    e.strafeSign = wrapped(wave, 2) == 1 ? 1 : -1;
    e.awareState = 0;
    scaleEnemyForLevel(s, e, wave + DIRECTOR_SPAWN_NUMBER_BASE);
    // Without a network id the co-op sync never registers it: only this client would see it.
    if (s.online.onlineMissionActive) e.netId = static_cast<std::int64_t>(s.online.nextEnemyId++);
    core.enemies.push_back(e);
}

}  // namespace

EnemyType directorReinforcementType(int powerNodesOnline, int wave) {
    if (powerNodesOnline < 1) return EnemyType::Infested;
    if (powerNodesOnline == 1) return wrapped(wave, 3) == 1 ? EnemyType::Runner : EnemyType::Infested;
    if (wrapped(wave, 5) == 3) return EnemyType::Stalker;
    if (wrapped(wave, 4) == 2) return EnemyType::Spitter;
    if (wrapped(wave, 3) == 1) return EnemyType::Runner;
    return EnemyType::Infested;
}

int directorReinforcementHp(EnemyType type) {
    switch (type) {
        case EnemyType::Runner: return 48;
        case EnemyType::Spitter: return 58;
        case EnemyType::Stalker: return 54;
        default: return 68;
    }
}

float directorSpawnDelay(int wave) { return 8.0f + 2.0f * static_cast<float>(wrapped(wave, 3)); }

float directorAmbienceDelay(int wave) { return 6.0f + static_cast<float>(wrapped(wave, 4)); }

namespace {

// Rooms are walled in by a ring from tile (4, 3) to (43, 28); the grid outside it is open floor
// that no door reaches, so a reinforcement placed there could never be fought and would hold the
// room uncleared. The ring's own tiles are left to the stand test.
bool withinRoomRing(Vec2 p) {
    constexpr float TILE = static_cast<float>(World::TILE_SIZE);
    return p.x >= 4.0f * TILE && p.x < 44.0f * TILE && p.y >= 3.0f * TILE && p.y < 29.0f * TILE;
}

}  // namespace

int directorEntryPoint(const World& world, Vec2 playerPos, int wave) {
    const int count = static_cast<int>(DIRECTOR_ENTRY_POINTS.size());
    for (int j = 0; j < count; ++j) {
        const int i = wrapped(wave + j, count);
        const Vec2 at = DIRECTOR_ENTRY_POINTS[static_cast<std::size_t>(i)];
        if (withinRoomRing(at) && length(at - playerPos) >= DIRECTOR_MIN_ENTRY_DISTANCE &&
            world.canStand(at, DIRECTOR_ENTRY_CLEARANCE)) {
            return i;
        }
    }
    return -1;
}

void updateDirector(EnemyScene& s, float dt) {
    GameplayCoreState& core = s.core;
    // The director works the run's rooms; the safe room has no enemies to send.
    if (core.sceneMode != SceneMode::Run) return;
    if (core.wardenActive && !core.bossDefeated) return;
    core.directorTimer -= dt;
    core.ambienceTimer -= dt;
    if (core.ambienceTimer <= 0.0f) {
        ambientCue(s);
        core.ambienceTimer = directorAmbienceDelay(core.directorWave);
    }
    if (core.directorTimer <= 0.0f) {
        bringReinforcement(s);
        core.directorWave += 1;
        core.directorTimer = directorSpawnDelay(core.directorWave);
    }
}

}  // namespace vn
