// The enemy attack fixture with an enemy AI scene whose hooks record what they are asked: damage
// over time is applied to the enemy's hit points, the chase AIs only note their calls.
#pragma once

#include <string>
#include <vector>

#include "enemy_attack_fixture.h"
#include "game/rules/enemies/enemy_ai_scene.h"

namespace vn::test {

struct RecordedEnemyDamage {
    Vec2 point;
    int damage;
    HitZone zone;
    int source;
};

struct RecordedChase {
    std::string who;
    int type;
    float distance;
    unsigned long index;
};

struct EnemyAiFixture : EnemyAttackFixture {
    std::vector<RecordedEnemyDamage> damages;
    std::vector<RecordedChase> chases;
    int wardenPhaseCalls = 0;
    EnemyAiScene ai{attack, 0.0f, {}};

    EnemyAiFixture() {
        ai.hooks.damageEnemy = [this](Enemy& e, Vec2 point, int damage, HitZone zone, int source) {
            damages.push_back(RecordedEnemyDamage{point, damage, zone, source});
            e.hp -= damage;
            if (e.hp <= 0) e.alive = false;
        };
        ai.hooks.updateWardenAiPhase = [this](Enemy&, std::vector<Enemy>&) { ++wardenPhaseCalls; };
        ai.hooks.updateBruteChaseAi = [this](Enemy& e, float d, float) {
            chases.push_back(RecordedChase{"brute", e.type, d, 0});
        };
        ai.hooks.updateCrawlerChaseAi = [this](Enemy& e, unsigned long index, float) {
            chases.push_back(RecordedChase{"crawler", e.type, 0.0f, index});
        };
        ai.hooks.updateWardenChaseAi = [this](Enemy& e, float d, float, std::vector<Enemy>&) {
            chases.push_back(RecordedChase{"warden", e.type, d, 0});
        };
        // The operative's light is off unless a test turns it on, so sight ranges are the table's.
        core.flashlightOn = false;
    }

    // An enemy that has never noticed anything, standing at its home.
    Enemy idleEnemy(EnemyType type, Vec2 pos) {
        Enemy e = enemy(type, pos);
        e.homePos = pos;
        e.navGoal = pos;
        e.targetPos = pos;
        e.strafeSign = 1;
        e.navTimer = 5.0f;
        return e;
    }

    // An enemy already fighting, with its target where the operative stands.
    Enemy engagedEnemy(EnemyType type, Vec2 pos) {
        Enemy e = idleEnemy(type, pos);
        e.awareState = 3;
        e.awareness = 1.0f;
        e.targetPos = core.playerPos;
        e.facing = normalize(core.playerPos - pos);
        return e;
    }
};

}  // namespace vn::test
