// A run's state groups wired into an ExplosionScene for the blast and breakable tests: an empty
// room, the operative at a chosen point, damage that really lowers an enemy's hit points (and
// kills at 0), and every other service call recorded.
#pragma once

#include <vector>

#include "game/rules/combat/explosions.h"
#include "rule_calls.h"
#include "placed_enemies.h"

namespace vn::test {

struct ExplosionHit {
    // Points into core.enemies and serves only to tell enemies apart; it dangles if that list
    // reallocates.
    const Enemy* enemy;
    Vec2 point;
    int damage;
    HitZone zone;
    int source;
};

struct ImpactCall {
    const Enemy* enemy;
    Vec2 dir;
    float strength;
    float recoil;
};

struct LootDrop {
    ItemStack stack;
    Vec2 pos;
    float scatter;
};

struct SoundCall {
    Sfx sfx;
    float volume;
    float pitch;
};

// The callbacks capture this, so a copied or moved fixture would still record into the old object.
// Build it in the place where it is used.
struct ExplosionFixture {
    GameplayCoreState core;
    MissionRuntimeState mission;
    std::vector<ExplosionHit> hits;
    std::vector<ImpactCall> impacts;
    std::vector<PlayerHurt> hurts;
    std::vector<LootDrop> loot;
    std::vector<SoundCall> sounds;
    // Sounds played at a point in the room. The point itself is dropped; calls made without one go
    // to sounds.
    std::vector<SoundCall> worldSounds;
    int gibsAdded = 0;
    int decalsAdded = 0;
    // Declared last because its arguments and callbacks use the members above, which must be
    // constructed first. The 3 is the gore level, which a test can change afterwards through
    // scene.goreLevel.
    ExplosionScene scene{
        core,
        mission,
        3,
        [this](Sfx sfx, float volume, float, float pitch) { sounds.push_back(SoundCall{sfx, volume, pitch}); },
        [this](Enemy& e, Vec2 point, int damage, HitZone zone, int source) {
            // The damage asked for is stored before hp stops at 0, so a 270 hit on an enemy with
            // 50 hp still counts as 270.
            hits.push_back(ExplosionHit{&e, point, damage, zone, source});
            e.hp -= damage;
            if (e.hp <= 0) {
                e.hp = 0;
                e.alive = false;
                e.corpseTimer = 1.0f;
            }
        },
        [this](Enemy& e, Vec2 dir, float strength, float recoil) {
            impacts.push_back(ImpactCall{&e, dir, strength, recoil});
        },
        [this](Vec2, int, float, float, bool) { ++gibsAdded; },
        [this](Vec2, float, int, float) { ++decalsAdded; },
        [this](Sfx sfx, Vec2, float volume, float pitch) { worldSounds.push_back(SoundCall{sfx, volume, pitch}); },
        [this](int amount, Vec2 from, float knockback, DamageKind kind) {
            hurts.push_back(PlayerHurt{amount, from, knockback, kind});
        },
        [this](const ItemStack& stack, Vec2 pos, float scatter) { loot.push_back(LootDrop{stack, pos, scatter}); },
        [] { return 1.0f; },
    };

    ExplosionFixture() {
        core.world.clearRoom(0);
        core.playerPos = Vec2{40.0f, 40.0f};
        // Tests keep the references addEnemy returns and compare them with recorded addresses, so
        // going past 32 enemies could leave both dangling.
        core.enemies.reserve(32);
    }

    // Damage recorded for one enemy, summed over its hits.
    int damageTo(const Enemy& e) const {
        int sum = 0;
        for (const ExplosionHit& h : hits) {
            if (h.enemy == &e) sum += h.damage;
        }
        return sum;
    }

    int hitsOn(const Enemy& e) const {
        int n = 0;
        for (const ExplosionHit& h : hits) n += h.enemy == &e ? 1 : 0;
        return n;
    }

    ObjectKind kindAt(int x, int y) const { return core.world.objects[static_cast<std::size_t>(World::index(x, y))]; }
    // Hits the tile can still take, not hits received: a freshly put barrel reads 3.
    int hitsAt(int x, int y) const { return core.world.breakableHits[static_cast<std::size_t>(World::index(x, y))]; }
    void put(int x, int y, ObjectKind kind) { core.world.place(x, y, kind); }
};

}  // namespace vn::test
