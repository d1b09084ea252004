// A game without enemy authority keeps its received enemies alert or unaware by the authority's
// operative: seen by them it alerts them as the authority's own frame would, gone from the room
// it lets them lose it, and its own operative counts for nothing.
#include <gtest/gtest.h>

#include <optional>

#include "enemy_ai_fixture.h"
#include "frame_60hz.h"
#include "game/rules/enemies/enemy_types.h"
#include "game/rules/enemies/remote_enemy_awareness.h"

namespace vn {
namespace {

using test::EnemyAiFixture;

constexpr auto IDLE = static_cast<std::int32_t>(EnemyAwareness::Idle);
constexpr auto SUSPICIOUS = static_cast<std::int32_t>(EnemyAwareness::Suspicious);
constexpr auto ENGAGED = static_cast<std::int32_t>(EnemyAwareness::Engaged);
constexpr auto SEARCHING = static_cast<std::int32_t>(EnemyAwareness::Searching);

struct FollowCase {
    const char* name;
    EnemyType type;
    bool startsEngaged;
    std::optional<Vec2> authorityOffset;  // from the enemy; none: the authority is in another room
    int frames;
    std::int32_t state;
};

TEST(RemoteEnemyAwareness, FollowsTheAuthoritysOperative) {
    const FollowCase cases[] = {
        // Within 55 the threshold is 0.22 and awareness grows 3.2 a second: five frames pass it.
        {"close in view: alert after five frames", EnemyType::Infested, false, Vec2{-50.0f, 0.0f}, 5, ENGAGED},
        {"close in view: still suspicious after four", EnemyType::Infested, false, Vec2{-50.0f, 0.0f}, 4, SUSPICIOUS},
        // Beyond 82 it grows 1.25 a second to 0.55: 27 frames pass it.
        {"far in view: suspicious after 26 frames", EnemyType::Infested, false, Vec2{-120.0f, 0.0f}, 26, SUSPICIOUS},
        {"far in view: alert after 27", EnemyType::Infested, false, Vec2{-120.0f, 0.0f}, 27, ENGAGED},
        {"out of its sight: stays unaware", EnemyType::Infested, false, Vec2{-400.0f, 0.0f}, 60, IDLE},
        {"behind its back: stays unaware", EnemyType::Infested, false, Vec2{100.0f, 0.0f}, 60, IDLE},
        {"where its last step went but not where it looks: stays unaware", EnemyType::Infested, false,
         Vec2{0.0f, 100.0f}, 60, IDLE},
        {"an alert enemy that loses the operative searches", EnemyType::Infested, true, Vec2{-400.0f, 0.0f}, 1,
         SEARCHING},
        {"the authority in another room: an alert enemy searches", EnemyType::Infested, true, std::nullopt, 1,
         SEARCHING},
        {"an alert enemy that keeps it in view stays alert", EnemyType::Runner, true, Vec2{-120.0f, 0.0f}, 60, ENGAGED},
        {"a nest never notices", EnemyType::CrawlerNest, false, Vec2{-0.5f, 0.0f}, 60, IDLE},
    };
    for (const FollowCase& c : cases) {
        EnemyAiFixture f;
        // This game's own operative stands beside the enemy: only the authority's counts.
        const Vec2 at = f.core.playerPos + Vec2{20.0f, 0.0f};
        Enemy e = c.startsEngaged ? f.engagedEnemy(c.type, at) : f.idleEnemy(c.type, at);
        // Turned west by the authority; drawn here facing the way its last step went.
        e.dir8 = direction8(Vec2{-1.0f, 0.0f});
        e.facing = Vec2{0.0f, 1.0f};
        f.core.enemies = {e};
        std::optional<WatchedOperative> authority;
        if (c.authorityOffset) authority = WatchedOperative{at + *c.authorityOffset, Vec2{1.0f, 0.0f}, false, 0};
        if (!c.startsEngaged) f.core.playerPos = at + Vec2{30.0f, 0.0f};
        for (int i = 0; i < c.frames; ++i) followAuthorityAwareness(f.core, authority, test::FRAME_60HZ);
        EXPECT_EQ(f.core.enemies[0].awareState, c.state) << c.name;
    }
}

TEST(RemoteEnemyAwareness, TheAuthoritysLightWidensTheSight) {
    EnemyAiFixture f;
    const Vec2 at = f.core.playerPos;
    Enemy e = f.idleEnemy(EnemyType::Infested, at);
    e.dir8 = direction8(Vec2{-1.0f, 0.0f});
    f.core.enemies = {e};
    // 250 away: beyond the walker's 175, inside it plus the beam's 82.
    const WatchedOperative lit{at + Vec2{-250.0f, 0.0f}, Vec2{1.0f, 0.0f}, true, 0};
    for (int i = 0; i < 60; ++i) followAuthorityAwareness(f.core, lit, test::FRAME_60HZ);
    EXPECT_EQ(f.core.enemies[0].awareState, ENGAGED);
    WatchedOperative dark = lit;
    dark.flashlightOn = false;
    f.core.enemies = {e};
    for (int i = 0; i < 60; ++i) followAuthorityAwareness(f.core, dark, test::FRAME_60HZ);
    EXPECT_EQ(f.core.enemies[0].awareState, IDLE);
}

}  // namespace
}  // namespace vn
