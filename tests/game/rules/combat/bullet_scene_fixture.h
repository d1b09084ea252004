// A run's state groups wired into a BulletScene for the bullet tests: an empty, wall-free room,
// and every enemy hit, breakable hit, PvP report and impact sound recorded.
#pragma once

#include <cstdint>
#include <vector>

#include "game/rules/combat/bullets.h"

namespace vn::test {

// Gathers the state groups a bullet step works on and keeps what the step reports in plain
// vectors. A test arranges the room through object, enemy and actor, fires with shoot, steps the
// scene, then reads the four record vectors and core. The callbacks only write down what they
// receive, so a recorded hit takes no hit points from its target.
struct RecordedEnemyHit {
    // Address of the struck element in core.enemies, so compare it before that vector grows again.
    const Enemy* enemy;
    Vec2 point;
    int damage;
    HitZone zone;
    int source;
};

struct RecordedBreakableHit {
    int column, row, amount;
    Vec2 point;
};

struct RecordedPvpHit {
    std::int64_t playerId;
    int damage, slot, zone;
    Vec2 point;
};

struct RecordedWorldSound {
    Sfx sfx;
    Vec2 pos;
    float volume, pitch;
};

struct BulletSceneFixture {
    GameplayCoreState core;
    MissionRuntimeState mission;
    PvpRuntimeState pvp;
    OnlineRuntimeState online;
    std::vector<RecordedEnemyHit> enemyHits;
    std::vector<RecordedBreakableHit> breakableHits;
    std::vector<RecordedPvpHit> pvpHits;
    std::vector<RecordedWorldSound> sounds;
    // Stays below the groups it is built from. The callbacks capture this, so a copied or moved
    // fixture would go on recording into the old one.
    BulletScene scene{
        core,
        mission,
        pvp,
        online,
        [this](Enemy& e, Vec2 point, int damage, HitZone zone, int source) {
            enemyHits.push_back(RecordedEnemyHit{&e, point, damage, zone, source});
        },
        [this](int column, int row, int amount, Vec2 point) {
            breakableHits.push_back(RecordedBreakableHit{column, row, amount, point});
        },
        [this](std::int64_t id, int damage, int slot, int zone, Vec2 point) {
            pvpHits.push_back(RecordedPvpHit{id, damage, slot, zone, point});
        },
        [this](Sfx sfx, Vec2 pos, float volume, float pitch) {
            sounds.push_back(RecordedWorldSound{sfx, pos, volume, pitch});
        },
    };

    BulletSceneFixture() { core.world.clearRoom(0); }

    // Takes tile coordinates, without a range check: (10, 15) covers x 320..351, y 480..511.
    void object(int tx, int ty, ObjectKind kind) { core.world.objects[World::index(tx, ty)] = kind; }

    // The returned reference points into core.bullets and may dangle after the next shot.
    Bullet& shoot(Vec2 pos, Vec2 vel, int damage = 10, int slot = 1, float life = 1.5f) {
        Bullet b;
        b.pos = pos;
        b.vel = vel;
        b.life = life;
        b.damage = damage;
        b.weaponSlot = slot;
        b.active = true;
        core.bullets.push_back(b);
        return core.bullets.back();
    }

    Enemy& enemy(EnemyType type, Vec2 pos) {
        Enemy e;
        e.type = static_cast<std::int32_t>(type);
        e.pos = pos;
        e.hp = e.maxHp = 100;
        e.alive = true;
        core.enemies.push_back(e);
        return core.enemies.back();
    }

    // Leaves hp at its default; a test that needs a living or downed actor sets it through the
    // returned reference.
    RemoteOnlineActor& actor(std::int64_t id, Vec2 displayPos, int team = 0) {
        RemoteOnlineActor a;
        a.playerId = id;
        a.displayPos = displayPos;
        a.team = team;
        online.remoteActors.push_back(a);
        return online.remoteActors.back();
    }
};

}  // namespace vn::test
