// The enemy scene fixture with the operative's damage recorded instead of applied, for the
// enemy attack and enemy projectile tests.
#pragma once

#include <vector>

#include "enemy_scene_fixture.h"
#include "game/rules/enemies/enemy_attack_scene.h"

namespace vn::test {

struct RecordedHurt {
    int amount;
    Vec2 from;
    float knockback;
    DamageKind kind;
};

struct EnemyAttackFixture : EnemySceneFixture {
    std::vector<RecordedHurt> hurts;
    EnemyAttackScene attack{scene, [this](int amount, Vec2 from, float knockback, DamageKind kind) {
                                hurts.push_back(RecordedHurt{amount, from, knockback, kind});
                            }};

    void lunar() { mission.missionId = "lunar_outpost"; }
};

}  // namespace vn::test
