// Which operative an enemy goes for in a co-op mission: the nearest one still standing, this
// game's own or a partner's; and the enemy pass of the game that runs the enemies chasing and
// striking at a partner while its own operative stands far away or lies downed.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "enemy_ai_fixture.h"
#include "game/rules/enemies/enemy_ai.h"
#include "game/rules/enemies/enemy_target.h"
#include "game/rules/enemies/enemy_types.h"

namespace vn {
namespace {

using test::EnemyAiFixture;

constexpr float FRAME = 1.0f / 60.0f;
constexpr std::int64_t PARTNER = 77;
constexpr std::int64_t OTHER_PARTNER = 78;

MissionOperative operative(std::int64_t id, Vec2 pos, bool standing) {
    return MissionOperative{id, WatchedOperative{pos, Vec2{1.0f, 0.0f}, true, 0}, standing};
}

TEST(EnemyTarget, TheNearestOperativeStillStandingIsChosen) {
    const Vec2 enemy{500.0f, 500.0f};
    struct Case {
        const char* name;
        std::vector<MissionOperative> operatives;
        std::optional<std::int64_t> chosen;  // none: the enemy has no one to go for
    };
    const Case cases[] = {
        {"own nearer than the partner", {operative(0, {540, 500}, true), operative(PARTNER, {620, 500}, true)}, 0},
        {"partner nearer than its own", {operative(0, {800, 500}, true), operative(PARTNER, {470, 500}, true)}, PARTNER},
        {"the nearer of two partners",
         {operative(0, {900, 500}, true), operative(PARTNER, {500, 620}, true), operative(OTHER_PARTNER, {500, 560}, true)},
         OTHER_PARTNER},
        {"a downed partner beside it is passed over",
         {operative(0, {700, 500}, true), operative(PARTNER, {505, 500}, false)}, 0},
        {"its own operative downed: the partner far away",
         {operative(0, {502, 500}, false), operative(PARTNER, {500, 900}, true)}, PARTNER},
        {"everyone downed", {operative(0, {502, 500}, false), operative(PARTNER, {500, 520}, false)}, std::nullopt},
        {"no operatives at all", {}, std::nullopt},
        {"equally near: the first listed", {operative(0, {540, 500}, true), operative(PARTNER, {460, 500}, true)}, 0},
    };
    for (const Case& c : cases) {
        const std::optional<std::size_t> chosen = chooseEnemyTarget(enemy, c.operatives);
        ASSERT_EQ(chosen.has_value(), c.chosen.has_value()) << c.name;
        if (chosen) EXPECT_EQ(c.operatives[*chosen].id, *c.chosen) << c.name;
    }
}

// The game that runs the enemies, its own operative far off to the east, a partner close to the
// west of an alert walker.
struct PartnerNearby : EnemyAiFixture {
    Vec2 partnerAt;

    PartnerNearby() {
        core.world.clearRoom(0);
        core.playerPos = Vec2{900.0f, 400.0f};
        const Vec2 at{400.0f, 400.0f};
        partnerAt = at + Vec2{-60.0f, 0.0f};
        online.sessionPartners = {operative(PARTNER, partnerAt, true)};
        Enemy e = engagedEnemy(EnemyType::Infested, at);
        e.facing = Vec2{-1.0f, 0.0f};
        e.targetPos = partnerAt;
        core.enemies = {e};
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) updateEnemies(ai, FRAME);
    }
};

TEST(EnemyTarget, TheEnemiesChaseAndStrikeAtAPartnerStandingNearerThanTheirOwnOperative) {
    PartnerNearby f;
    const float before = length(f.core.enemies[0].pos - f.partnerAt);
    f.frames(90);
    const Enemy& e = f.core.enemies[0];
    EXPECT_EQ(e.targetOperativeId, PARTNER);
    EXPECT_EQ(e.awareState, static_cast<std::int32_t>(EnemyAwareness::Engaged));
    EXPECT_LT(length(e.pos - f.partnerAt), before - 30.0f) << "it did not go for the partner";
    // It struck at the partner: its blow lands on the partner's game, never on this one's
    // operative far away.
    EXPECT_GT(e.meleeCooldown, 0.0f);
    EXPECT_TRUE(f.hurts.empty());
}

TEST(EnemyTarget, WithItsOwnOperativeDownedTheEnemyTurnsToAFartherPartner) {
    PartnerNearby f;
    f.core.playerPos = f.core.enemies[0].pos + Vec2{30.0f, 0.0f};  // downed right beside it
    f.ai.ownOperativeStanding = false;
    f.online.sessionPartners = {operative(PARTNER, f.core.enemies[0].pos + Vec2{-150.0f, 0.0f}, true)};
    f.frames(1);
    EXPECT_EQ(f.core.enemies[0].targetOperativeId, PARTNER);
    EXPECT_FLOAT_EQ(f.core.enemies[0].targetPos.x, f.online.sessionPartners[0].look.pos.x);

    // The partner goes down too: no one is left, the enemy loses its quarry and searches.
    f.online.sessionPartners[0].standing = false;
    f.frames(1);
    EXPECT_EQ(f.core.enemies[0].targetOperativeId, NO_TARGET_OPERATIVE);
    EXPECT_EQ(f.core.enemies[0].awareState, static_cast<std::int32_t>(EnemyAwareness::Searching));
    EXPECT_TRUE(f.hurts.empty());
}

// Its own operative downed beside it and no partner in its room (the session places none here):
// no operative is left for the enemy. It drops its quarry and searches instead of standing
// engaged over the body, and strikes nothing.
TEST(EnemyTarget, WithItsOwnOperativeDownedAndNoPartnerInItsRoomTheEnemySearches) {
    PartnerNearby f;
    f.online.sessionPartners.clear();
    f.core.playerPos = f.core.enemies[0].pos + Vec2{30.0f, 0.0f};
    f.core.enemies[0].targetOperativeId = OWN_OPERATIVE_ID;
    f.core.enemies[0].targetPos = f.core.playerPos;
    f.ai.ownOperativeStanding = false;
    f.frames(1);
    EXPECT_EQ(f.core.enemies[0].targetOperativeId, NO_TARGET_OPERATIVE);
    EXPECT_EQ(f.core.enemies[0].awareState, static_cast<std::int32_t>(EnemyAwareness::Searching));
    f.frames(60);
    EXPECT_NE(f.core.enemies[0].awareState, static_cast<std::int32_t>(EnemyAwareness::Engaged));
    EXPECT_TRUE(f.hurts.empty());
}

}  // namespace
}  // namespace vn
