/*
 * Checks when an enemy notices the operative, by sight and by sound, with distances and angles on
 * both sides of the limits. The sight tests place an enemy east of the operative and read a yes or
 * no from enemySeesPlayer, or the range itself from enemySightRange. The hearing tests push pulses
 * into core.soundPulses and see which one loudestHeardPulse picks, or read the muffled radius from
 * heardPulseRadius. Tests and table rows build their own fixture, so walls, light and skill ranks
 * do not carry over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "enemy_ai_fixture.h"
#include "game/rules/enemies/enemy_senses.h"

namespace vn {
namespace {

using test::EnemyAiFixture;

// One enemy placement and the answer expected from enemySeesPlayer. A turn of 0 faces the
// operative and 180 faces away.
struct SightCase {
    const char* name;
    EnemyType type;
    float distance;      // east of the operative
    float turnDegrees;   // how far the enemy's facing is turned away from the operative
    bool wallBetween;
    bool light;
    Vec2 aim;
    int lowProfile;
    bool seen;
};

// Turns v with the usual rotation matrix and keeps its length: 180 degrees takes (-1, 0) to (1,
// 0), up to float rounding.
Vec2 rotated(Vec2 v, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return Vec2{v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// Neighbouring rows straddle a limit: 170 and 180 around 175, 37 and 39 around the close range
// where facing stops mattering. LOW PROFILE applies to the whole sum, (175 + 82) x 0.75 = 192.75.
// Applied to the base alone it would give 131.25 + 82 = 213.25, and the enemy at 195 would see.
TEST(EnemySight, SightTable) {
    // Enemies stand to the east, so aiming east puts them in the beam, while aiming south leaves
    // them at a right angle to it with the smaller bonus.
    const Vec2 east{1.0f, 0.0f};
    const Vec2 south{0.0f, 1.0f};
    const SightCase cases[] = {
        {"touching sees through a wall and with its back turned", EnemyType::Infested, 0.5f, 180, true, false, east, 0, true},
        {"a nest sees nothing beyond touch", EnemyType::CrawlerNest, 0.5f, 0, false, false, east, 0, true},
        {"a nest has no sight range", EnemyType::CrawlerNest, 1.5f, 0, false, false, east, 0, false},
        {"inside the walker's 175", EnemyType::Infested, 170, 0, false, false, east, 0, true},
        {"beyond the walker's 175", EnemyType::Infested, 180, 0, false, false, east, 0, false},
        {"the spitter's 225", EnemyType::Spitter, 220, 0, false, false, east, 0, true},
        {"a wall blocks", EnemyType::Infested, 100, 0, true, false, east, 0, false},
        {"behind its back", EnemyType::Infested, 100, 180, false, false, east, 0, false},
        {"close with its back turned", EnemyType::Infested, 37, 180, false, false, east, 0, true},
        {"just outside close range with its back turned", EnemyType::Infested, 39, 180, false, false, east, 0, false},
        {"inside the walker's 57 degree half view", EnemyType::Infested, 100, 55, false, false, east, 0, true},
        {"outside the walker's 57 degree half view", EnemyType::Infested, 100, 60, false, false, east, 0, false},
        {"inside the stalker's 72 degree half view", EnemyType::Stalker, 100, 70, false, false, east, 0, true},
        {"in the beam: 175 + 82", EnemyType::Infested, 250, 0, false, true, east, 0, true},
        {"in the beam, beyond 257", EnemyType::Infested, 260, 0, false, true, east, 0, false},
        {"in the light's spill: 175 + 24", EnemyType::Infested, 195, 0, false, true, south, 0, true},
        {"beyond the spill's 199", EnemyType::Infested, 205, 0, false, true, south, 0, false},
        {"LOW PROFILE 5 leaves 0.75 of 175", EnemyType::Infested, 130, 0, false, false, east, 5, true},
        {"LOW PROFILE 5, beyond 131.25", EnemyType::Infested, 133, 0, false, false, east, 5, false},
        {"LOW PROFILE 5 shrinks the beam bonus too", EnemyType::Infested, 190, 0, false, true, east, 5, true},
        {"LOW PROFILE 5 with the beam, beyond 192.75", EnemyType::Infested, 195, 0, false, true, east, 5, false},
        {"a foreign type uses the walker's column", static_cast<EnemyType>(42), 170, 0, false, false, east, 0, true},
    };
    for (const SightCase& c : cases) {
        EnemyAiFixture f;
        f.core.flashlightOn = c.light;
        f.core.aimDir = c.aim;
        f.core.profile.skillRanks[SKILL_LOW_PROFILE] = static_cast<std::uint8_t>(c.lowProfile);
        // Crates on the tile east of the operative's tile, between it and every enemy position.
        if (c.wallBetween) f.wall(10, 9);
        Enemy e = f.enemy(c.type, f.core.playerPos + Vec2{c.distance, 0.0f});
        // Starts from (-1, 0), which looks straight back at the operative.
        e.facing = rotated(Vec2{-1.0f, 0.0f}, c.turnDegrees);
        EXPECT_EQ(enemySeesPlayer(f.core, e), c.seen) << c.name;
    }
}

// The facing is 0.05 long and points east, away from the operative, so the first check passes only
// if dir8 is used instead. Reversing dir8 then flips the answer with nothing else changed.
TEST(EnemySight, ShortFacingFallsBackToTheEightWayDirection) {
    EnemyAiFixture f;
    Enemy e = f.enemy(EnemyType::Infested, f.core.playerPos + Vec2{100.0f, 0.0f});
    e.facing = Vec2{0.05f, 0.0f};
    e.dir8 = direction8(Vec2{-1.0f, 0.0f});
    EXPECT_TRUE(enemySeesPlayer(f.core, e));
    e.dir8 = direction8(Vec2{1.0f, 0.0f});
    EXPECT_FALSE(enemySeesPlayer(f.core, e));
}

// Five ranks leave 0.75 in the table above, which is 5 percent a rank, so twenty ranks would leave
// no sight at all without the floor.
TEST(EnemySight, RangeFloorOfLowProfileIsFiftyFivePercent) {
    EnemyAiFixture f;
    Enemy e = f.enemy(EnemyType::Infested, f.core.playerPos + Vec2{100.0f, 0.0f});
    f.core.profile.skillRanks[SKILL_LOW_PROFILE] = 20;
    EXPECT_FLOAT_EQ(enemySightRange(f.core.world, e, localOperative(f.core)), 175.0f * 0.55f);
}

struct HearingCase {
    const char* name;
    Vec2 listener;
    Vec2 pulse;
    float radius;
    bool wallTile;  // crates on tile (10, 9), x 320..352
    bool heard;
};

TEST(EnemyHearing, HearingTable) {
    const HearingCase cases[] = {
        {"14 units is never muffled, even in crates", {318, 300}, {332, 300}, 16, true, true},
        {"15 units through crates is muffled to 0.58", {318, 300}, {333, 300}, 16, true, false},
        {"15 units in the open", {318, 300}, {333, 300}, 16, false, true},
        {"a wall shrinks 120 to 69.6", {300, 300}, {400, 300}, 120, true, false},
        {"a wall shrinks 200 to 116", {300, 300}, {400, 300}, 200, true, true},
        {"beyond the radius", {300, 300}, {400, 300}, 99, false, false},
        {"at the radius", {300, 300}, {400, 300}, 100, false, true},
        {"past the grid's edge counts as a wall", {20, 300}, {-60, 300}, 100, false, false},
    };
    for (const HearingCase& c : cases) {
        EnemyAiFixture f;
        if (c.wallTile) f.wall(10, 9);
        // Life equals duration, a fully fresh pulse, so age plays no part in these rows.
        f.core.soundPulses.push_back(SoundPulse{c.pulse, c.radius, 0.5f, 0.5f});
        EXPECT_EQ(loudestHeardPulse(f.core, c.listener).has_value(), c.heard) << c.name;
    }
}

TEST(EnemyHearing, FreshAndNearPulsesWinAndTheFirstWinsATie) {
    EnemyAiFixture f;
    const Vec2 listener{300.0f, 300.0f};
    // Score = life / duration x (radius - distance): 0.1 x 150 = 15 against 1.0 x 40 = 40.
    f.core.soundPulses.push_back(SoundPulse{listener + Vec2{50.0f, 0.0f}, 200.0f, 0.1f, 1.0f});
    f.core.soundPulses.push_back(SoundPulse{listener + Vec2{0.0f, 60.0f}, 100.0f, 1.0f, 1.0f});
    // The result is a position, so its coordinates tell which pulse won: y = 360 belongs to the
    // second.
    auto heard = loudestHeardPulse(f.core, listener);
    ASSERT_TRUE(heard.has_value());
    EXPECT_FLOAT_EQ(heard->y, 360.0f);

    f.core.soundPulses.clear();
    f.core.soundPulses.push_back(SoundPulse{listener + Vec2{40.0f, 0.0f}, 100.0f, 1.0f, 1.0f});
    // Both pulses score 1.0 x (100 - 40) = 60, so a later equal score must not replace the earlier
    // one.
    f.core.soundPulses.push_back(SoundPulse{listener + Vec2{0.0f, 40.0f}, 100.0f, 1.0f, 1.0f});
    heard = loudestHeardPulse(f.core, listener);
    ASSERT_TRUE(heard.has_value());
    EXPECT_FLOAT_EQ(heard->x, 340.0f);
}

// Reads the radius without comparing it to the distance: the second pulse lies 18 units off,
// beyond its radius of 16, and the full 16 still comes back.
TEST(EnemyHearing, OcclusionFromTheThirdStepOn) {
    EnemyAiFixture f;
    f.wall(10, 9);
    // The path from x = 318 samples x = 328 first: inside the crates.
    EXPECT_FLOAT_EQ(heardPulseRadius(f.core.world, {318, 300}, SoundPulse{{333, 300}, 16, 1, 1}), 16.0f * 0.58f);
    // From x = 300 the samples stop short of the pulse at 313: no crate on the way to x = 318.
    EXPECT_FLOAT_EQ(heardPulseRadius(f.core.world, {300, 300}, SoundPulse{{318, 300}, 16, 1, 1}), 16.0f);
}

}  // namespace
}  // namespace vn
