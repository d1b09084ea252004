// The enemy codes shared by the game's rules and the renderer: what an enemy is and which attack
// it has committed to. The rules store them as plain integers in their records and frames.
#pragma once

#include <cstdint>

namespace vn {

enum class EnemyType : std::int32_t {
    Infested = 0,
    Runner = 1,
    Spitter = 2,
    Stalker = 3,
    Brute = 4,
    Crawler = 5,
    CrawlerNest = 6,
    Warden = 7,
};

enum class EnemyAttackKind : std::int32_t {
    None = 0,
    InfestedAttack = 1,
    RunnerAttack = 2,
    SpitterAttack = 3,
    StalkerAttack = 4,
    BruteAttack = 5,
    CrawlerAttack = 6,
    WardenSweep = 7,
    WardenSlam = 8,
    WardenCoilVolley = 9,
    WardenMissileFan = 10,
    WardenArcSurge = 11,
};

}  // namespace vn
