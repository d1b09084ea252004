// A run's state groups wired into an EnemyScene for the enemy rule tests: an empty, wall-free
// room, the operative at a chosen point, and every played sound recorded.
#pragma once

#include <vector>

#include "game/rules/enemies/enemy_effects.h"
#include "rule_calls.h"

namespace vn::test {

struct EnemySceneFixture {
    GameplayCoreState core;
    MissionRuntimeState mission;
    CombatLoadoutState combat;
    OnlineRuntimeState online;
    OnlineMissionState onlineMission;
    std::vector<PlayedSound> sounds;
    EnemyScene scene{core, mission, combat, online, onlineMission, 3,
                     [this](Sfx sfx, float volume, float pan, float pitch) {
                         sounds.push_back(PlayedSound{sfx, volume, pan, pitch});
                     }};

    EnemySceneFixture() {
        core.world.clearRoom(0);
        core.playerPos = Vec2{300.0f, 300.0f};
    }

    // A blocking object (a crate stack) on one tile.
    void wall(int tx, int ty) { core.world.objects[World::index(tx, ty)] = 16; }

    Enemy enemy(EnemyType type, Vec2 pos, int hp = 100) {
        Enemy e;
        e.type = static_cast<std::int32_t>(type);
        e.pos = pos;
        e.hp = hp;
        e.maxHp = hp;
        e.alive = true;
        e.facing = Vec2{0.0f, 1.0f};
        return e;
    }
};

}  // namespace vn::test
