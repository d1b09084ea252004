#include "game/rules/remote_enemy_awareness.h"

#include <algorithm>

#include "game/rules/enemy_ai.h"
#include "game/rules/enemy_types.h"

namespace vn {

void followAuthorityAwareness(GameplayCoreState& core, const std::optional<WatchedOperative>& authority, float dt) {
    for (Enemy& e : core.enemies) {
        // A nest never notices anyone: it breeds on its own clock.
        if (!e.alive || e.type == static_cast<std::int32_t>(EnemyType::CrawlerNest)) continue;
        // It looks the way the authority turned it, which the session sends as its eight-way
        // direction; the drawn facing here follows only its steps.
        Enemy looking = e;
        looking.facing = normalize(directionVector8(std::clamp(e.dir8, 0, 7)));
        const bool seen = authority && enemySeesOperative(core.world, looking, *authority);
        const Vec2 watched = authority ? authority->pos : e.targetPos;
        // Its noises stay on the authority's side: this game hears none of them.
        updateEnemyAwareness(e, watched, seen, length(watched - e.pos), std::nullopt, dt);
    }
}

}  // namespace vn
