// The mark toward the enemy whose attack last landed: its direction in screen terms (the camera
// looks north, so north is up and east is right) and its fading over HIT_MARK_SECONDS.
#include <gtest/gtest.h>

#include <cmath>

#include "game/rules/hit_mark.h"

namespace vn {
namespace {

TEST(HitMark, PointsFromTheOperativeTowardTheAttackerNorthUp) {
    struct Case {
        const char* where;
        Vec2 attacker;
        float angleDeg;
    };
    // The operative at (300, 300); world y grows southwards.
    const Case cases[] = {
        {"east", {360.0f, 300.0f}, 0.0f},
        {"north-east", {320.0f, 280.0f}, 45.0f},
        {"north", {300.0f, 240.0f}, 90.0f},
        {"north-west, twice as far west", {260.0f, 280.0f}, 153.434952f},  // 180 - atan(20 / 40)
        {"west", {240.0f, 300.0f}, 180.0f},
        {"south-west", {280.0f, 320.0f}, -135.0f},
        {"south", {300.0f, 301.0f}, -90.0f},
        {"east-north-east, 30 degrees up", {300.0f + 30.0f * std::sqrt(3.0f), 270.0f}, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        HitMark mark;
        recordEnemyHit(mark, c.attacker);
        const HitMarkView view = hitMarkView(mark, {300.0f, 300.0f});
        EXPECT_TRUE(view.shown);
        EXPECT_NEAR(view.angleDeg, c.angleDeg, 1e-3f);
        EXPECT_FLOAT_EQ(view.strength, 1.0f);
    }
}

TEST(HitMark, FadesEvenlyAndIsGoneAfterItsTime) {
    HitMark mark;
    EXPECT_FALSE(hitMarkView(mark, {0.0f, 0.0f}).shown);  // no hit yet

    recordEnemyHit(mark, {0.0f, -50.0f});
    ageHitMark(mark, 0.2f);
    HitMarkView view = hitMarkView(mark, {0.0f, 0.0f});
    EXPECT_TRUE(view.shown);
    EXPECT_NEAR(view.strength, 0.75f, 1e-5f);  // 0.6 of 0.8 s left
    ageHitMark(mark, 0.5f);
    view = hitMarkView(mark, {0.0f, 0.0f});
    EXPECT_TRUE(view.shown);
    EXPECT_NEAR(view.strength, 0.125f, 1e-5f);
    ageHitMark(mark, 0.09f);
    EXPECT_TRUE(hitMarkView(mark, {0.0f, 0.0f}).shown);  // 0.79 s after the hit
    ageHitMark(mark, 0.02f);
    EXPECT_FALSE(hitMarkView(mark, {0.0f, 0.0f}).shown);  // 0.81 s after the hit
    ageHitMark(mark, 1.0f);
    EXPECT_FLOAT_EQ(mark.secondsLeft, 0.0f);

    // A new hit shows at full strength toward the new attacker.
    recordEnemyHit(mark, {50.0f, 0.0f});
    view = hitMarkView(mark, {0.0f, 0.0f});
    EXPECT_FLOAT_EQ(view.strength, 1.0f);
    EXPECT_NEAR(view.angleDeg, 0.0f, 1e-5f);
    // The direction follows the operative as it moves.
    view = hitMarkView(mark, {50.0f, 50.0f});
    EXPECT_NEAR(view.angleDeg, 90.0f, 1e-5f);
}

TEST(HitMark, AnAttackerOnTheOperativesSpotGivesNoDirection) {
    HitMark mark;
    recordEnemyHit(mark, {100.0f, 100.0f});
    EXPECT_FALSE(hitMarkView(mark, {100.0f, 100.0f}).shown);
}

}  // namespace
}  // namespace vn
