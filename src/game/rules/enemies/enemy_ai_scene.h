// What the per-enemy AI works on: the enemy attack scene (state groups, sound output and the road
// damage takes to the operative), the game clock that drives wander and search patterns, and the
// roads to behaviour that lives elsewhere: damage to an enemy (damage over time) and the chase
// AIs of the types with their own behaviour. The game binds its own members; the tests bind
// recorders. An empty hook does nothing (and a nest hook that is empty claims no enemy).
#pragma once

#include <functional>
#include <vector>

#include "game/rules/enemies/enemy_attack_scene.h"

namespace vn {

struct EnemyAiHooks {
    std::function<void(Enemy&, Vec2 point, int damage, HitZone zone, int source)> damageEnemy;
    std::function<bool(Enemy&, float dt, std::vector<Enemy>& spawned)> updateCrawlerNestAiRuntime;
    std::function<void(Enemy&, std::vector<Enemy>& spawned)> updateWardenAiPhase;
    std::function<void(Enemy&, unsigned long index, float dt)> updateCrawlerChaseAi;
    std::function<void(Enemy&, float distance, float dt)> updateBruteChaseAi;
    std::function<void(Enemy&, float distance, float dt, std::vector<Enemy>& spawned)> updateWardenChaseAi;
};

struct EnemyAiScene {
    EnemyAttackScene& attack;
    float clock = 0.0f;  // Game::clock, seconds
    EnemyAiHooks hooks;
    // This game's operative can still be gone for: not downed, hit points left.
    bool ownOperativeStanding = true;

    GameplayCoreState& core() { return attack.scene.core; }
    MissionRuntimeState& mission() { return attack.scene.mission; }
};

}  // namespace vn
