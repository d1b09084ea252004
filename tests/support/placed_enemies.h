// An enemy put into a rules test's world: alive, of a type, at a point, its hit points full. The
// caller names the hit points, which decide what a hit does to it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/enemy_codes.h"
#include "core/vec2.h"
#include "game/rules/run_records.h"

namespace vn::test {

// The reference stays good while the list does not grow past its reserve.
inline Enemy& addEnemy(std::vector<Enemy>& enemies, EnemyType type, Vec2 pos, int hp) {
    Enemy e;
    e.type = static_cast<std::int32_t>(type);
    e.pos = pos;
    e.hp = hp;
    e.maxHp = hp;
    e.alive = true;
    enemies.push_back(e);
    return enemies.back();
}

}  // namespace vn::test
