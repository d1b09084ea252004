#include "game/rules/enemies/remote_enemy_awareness.h"

#include <algorithm>

#include "game/rules/enemies/enemy_ai.h"
#include "game/rules/enemies/enemy_target.h"
#include "game/rules/enemies/enemy_types.h"

namespace vn {
namespace {

void followWatched(GameplayCoreState& core, Enemy& e, const std::optional<WatchedOperative>& watchedOp, float dt) {
    // It looks the way the authority turned it, which the session sends as its eight-way
    // direction; the drawn facing here follows only its steps.
    Enemy looking = e;
    looking.facing = normalize(directionVector8(std::clamp(e.dir8, 0, 7)));
    const bool seen = watchedOp && enemySeesOperative(core.world, looking, *watchedOp);
    const Vec2 watched = watchedOp ? watchedOp->pos : e.targetPos;
    // Its noises stay on the authority's side: this game hears none of them.
    updateEnemyAwareness(e, watched, seen, length(watched - e.pos), std::nullopt, dt);
}

// A nest never notices anyone: it breeds on its own clock.
bool watches(const Enemy& e) { return e.alive && e.type != static_cast<std::int32_t>(EnemyType::CrawlerNest); }

}  // namespace

void followAuthorityAwareness(GameplayCoreState& core, const std::optional<WatchedOperative>& authority, float dt) {
    for (Enemy& e : core.enemies) {
        if (watches(e)) followWatched(core, e, authority, dt);
    }
}

void followAuthorityAwareness(GameplayCoreState& core, const std::vector<MissionOperative>& operatives, float dt) {
    for (Enemy& e : core.enemies) {
        if (!watches(e)) continue;
        const std::optional<std::size_t> chosen = chooseEnemyTarget(e.pos, operatives);
        followWatched(core, e, chosen ? std::optional<WatchedOperative>(operatives[*chosen].look) : std::nullopt, dt);
    }
}

}  // namespace vn
