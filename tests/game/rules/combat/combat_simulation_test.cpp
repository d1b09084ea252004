// A scripted fight without a window: the insertion bay is loaded, the operative walks up to each
// enemy in turn, aims and fires until the room is clear, and the kills' experience lifts the level.
// The enemies stand (their AI is off), so the operative's hit points change only by the level-up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat_sandbox.h"
#include "frame_60hz.h"
#include "game/rules/skill_index.h"
#include "game/rules/combat/weapon_geometry.h"

namespace vn {
namespace {

using test::FRAME_60HZ;
// Close enough that every shot arrives long before its life runs out.
constexpr float FIRING_RANGE = 260.0f;
constexpr int ROOM_CLEAR_FRAME_LIMIT = 60 * 90;

// Where the shots go: the middle of the body.
Vec2 torso(const Enemy& e) { return e.pos + Vec2{0.0f, -11.0f}; }

const Enemy* firstAlive(const GameplayCoreState& core) {
    for (const Enemy& e : core.enemies) {
        if (e.alive) return &e;
    }
    return nullptr;
}

// One scripted frame: walk at the first live enemy until it is in range and in sight, then
// stand, aim from the muzzle and hold the trigger; press RELOAD whenever the magazine is empty.
void scriptedFrame(CombatSandbox& s, const Enemy& target) {
    GameplayCoreState& core = s.core;
    const Vec2 aimPoint = torso(target);
    const Vec2 roughAim = normalize(aimPoint - core.playerPos);
    const Vec2 muzzle = gameplayMuzzleFromPlayer(core.playerPos, roughAim, core.weaponSlot, 0);
    core.aimDir = normalize(aimPoint - muzzle);
    const bool inSight = core.world.lineClear(muzzle, aimPoint);
    const bool inRange = length(aimPoint - core.playerPos) < FIRING_RANGE;
    holdToward(s, inSight && inRange ? Vec2{} : roughAim);
    const bool empty = core.magAmmo[static_cast<std::size_t>(core.weaponSlot)] == 0;
    s.core.reloadPressed = empty;
    s.frame(FRAME_60HZ, inSight && inRange);
}

struct FightCase {
    const char* name;
    int weaponSlot;
    int fieldIntelRank;
    int startLevel;
    int startXp;
    int startHp;
    int endLevel;
    int endXp;
    int endHp;
};

class ClearingTheInsertionBay : public ::testing::TestWithParam<FightCase> {};

// The bay holds two Infested (24 XP each), a Runner (30) and two Crawlers (10 each): 98 XP.
// FIELD INTEL rank 1 rounds each kill's x1.05 on its own: 25 + 25 + 32 + 11 + 11 = 104.
// Leaving level 1 takes 220, level 2 takes 220 + 62 + 3 = 285; a level-up heals 12.
TEST_P(ClearingTheInsertionBay, KillsEveryEnemyAndLevelsUp) {
    const FightCase& c = GetParam();
    CombatSandbox s;
    s.core.profile.level = c.startLevel;
    s.core.profile.xp = c.startXp;
    s.core.profile.skillRanks[SKILL_FIELD_INTEL] = c.fieldIntelRank;
    s.core.playerHp = c.startHp;
    s.core.weaponSlot = c.weaponSlot;
    s.nowMs = 50000;
    s.enemiesAct = false;
    s.loadRoom(WarehouseRoom::InsertionBay);
    ASSERT_EQ(s.core.enemies.size(), 5u);

    int frames = 0;
    while (const Enemy* target = firstAlive(s.core)) {
        ASSERT_LT(frames++, ROOM_CLEAR_FRAME_LIMIT)
            << "still fighting; " << target->hp << " hp left on the current target";
        scriptedFrame(s, *target);
    }
    // The step that saw the last death marked the room.
    for (const Enemy& e : s.core.enemies) EXPECT_FALSE(e.alive);
    EXPECT_TRUE(s.mission.roomCleared[0]);
    EXPECT_EQ(s.core.profile.level, c.endLevel);
    EXPECT_EQ(s.core.profile.xp, c.endXp);
    EXPECT_EQ(s.core.playerHp, c.endHp);
    EXPECT_EQ(s.frontend.levelUpCount, 1);
    EXPECT_EQ(s.frontend.levelUpTick, 50000u);
    EXPECT_EQ(s.frontend.levelUpUntilTick, 52600u);
    EXPECT_TRUE(s.online.progressionDirty);
}

INSTANTIATE_TEST_SUITE_P(
    Fights, ClearingTheInsertionBay,
    ::testing::Values(
        // 130 + 98 = 228: level 2 with 8 over.
        FightCase{"rifle", 1, 0, 1, 130, 80, 2, 8, 92},
        // Healing stops at the 100 maximum.
        FightCase{"pistol", 0, 0, 1, 130, 95, 2, 8, 100},
        // 200 + 104 = 304 at level 2: level 3 with 19 over.
        FightCase{"rifle with field intel", 1, 1, 2, 200, 40, 3, 19, 52}),
    [](const ::testing::TestParamInfo<FightCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

// Without a level-up the experience only accumulates: 98 on top of 10 stays below 220.
TEST(ClearingTheInsertionBay, ExperienceAccumulatesBelowTheNextLevel) {
    CombatSandbox s;
    s.core.profile.xp = 10;
    s.enemiesAct = false;
    s.loadRoom(WarehouseRoom::InsertionBay);
    int frames = 0;
    while (const Enemy* target = firstAlive(s.core)) {
        ASSERT_LT(frames++, ROOM_CLEAR_FRAME_LIMIT);
        scriptedFrame(s, *target);
    }
    EXPECT_EQ(s.core.profile.level, 1);
    EXPECT_EQ(s.core.profile.xp, 108);
    EXPECT_EQ(s.core.playerHp, 100);
    EXPECT_EQ(s.frontend.levelUpTick, 0u);
}

}  // namespace
}  // namespace vn
