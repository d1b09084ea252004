// A run's state groups wired into a PlayerScene for the operative's rule tests: an empty room,
// the operative at a chosen point with full health, and every played sound and every hit dealt
// to an enemy recorded.
#pragma once

#include <cstdint>
#include <vector>

#include "game/rules/combat/player_scene.h"
#include "placed_enemies.h"

namespace vn::test {

struct PlayerSound {
    Sfx sfx;
    float volume;
    float pan;
    float pitch;
};

struct EnemyHit {
    std::size_t index;
    Vec2 point;
    int damage;
    HitZone zone;
    int source;
};

struct PlayerSceneFixture {
    GameplayCoreState core;
    MissionRuntimeState mission;
    CombatLoadoutState combat;
    std::vector<PlayerSound> sounds;
    std::vector<EnemyHit> enemyHits;
    PlayerScene scene{core,
                      mission,
                      combat,
                      0.0f,
                      false,
                      1.0f,
                      3,
                      false,
                      VariantStats{},
                      [this](Sfx sfx, float volume, float pan, float pitch) {
                          sounds.push_back(PlayerSound{sfx, volume, pan, pitch});
                      },
                      [this](Enemy& e, Vec2 point, int damage, HitZone zone, int source) {
                          enemyHits.push_back(EnemyHit{static_cast<std::size_t>(&e - core.enemies.data()), point,
                                                       damage, zone, source});
                      }};

    PlayerSceneFixture() {
        core.world.clearRoom(0);
        core.playerPos = Vec2{400.0f, 400.0f};
        core.playerHp = 100;
    }

    void equipShield(ItemType type, Rarity rarity = Rarity::common, float energy = -1.0f) {
        core.profile.shield = LoadoutModule{true, type, rarity, 0};
        combat.shieldEnergy = energy;
    }

    // A worn gear piece of a set family (the family key in the seed's high 32 bits).
    void wearPiece(std::size_t piece, std::uint32_t familyKey, Rarity rarity = Rarity::common) {
        core.profile.gear[piece] = LoadoutGear{rarity, true, static_cast<std::uint64_t>(familyKey) << 32};
    }

    void wearSet(std::uint32_t firstKey) {
        for (std::size_t i = 0; i < 3; ++i) wearPiece(i, firstKey + static_cast<std::uint32_t>(i));
    }

    int countSounds(Sfx sfx) const {
        int n = 0;
        for (const PlayerSound& s : sounds) n += s.sfx == sfx ? 1 : 0;
        return n;
    }
};

}  // namespace vn::test
