/*
 * Checks how skill and major points follow from the level, what makes a purchase fail, and how a
 * purchase is saved or undone. Ranks lie in one flat array, nine to a tree, so tree 1 slot 2 is
 * index 11; majors lie two to a tree, so tree 2 choice 0 is index 4. A purchase changes the
 * profile first and then calls the saver, which therefore sees the new value; if the saver fails,
 * that one change is taken back. An empty saver, passed as {}, lets the purchase stand unsaved.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/rules/safe_room/skills.h"

namespace vn {
namespace {

Profile atLevel(int level) {
    Profile p;
    p.level = level;
    return p;
}

// A saver that answers as told and records the ranks it was asked to store.
struct SaverFixture {
    bool succeeds = true;
    int calls = 0;
    std::uint8_t savedRank0 = 0;
    // Not owned; while it is null, the saver counts calls without recording a rank.
    const Profile* profile = nullptr;
    // The returned callback captures this, so the fixture must outlive it. The rank is read during
    // the call, which catches the value before a failed purchase is undone.
    ProgressionSaver saver() {
        return [this](std::string& error) {
            ++calls;
            if (profile) savedRank0 = profile->skillRanks[0];
            if (!succeeds) error = "http_503";
            return succeeds;
        };
    }
};

TEST(SkillTables, RowsAsListed) {
    EXPECT_STREQ(SKILL_DEFS[0].name, "WEAPON MASTERY");
    EXPECT_STREQ(SKILL_DEFS[7].effect, "KILLS EXTEND OVERKILL");
    EXPECT_EQ(SKILL_DEFS[7].treePoints, 16);
    EXPECT_STREQ(SKILL_DEFS[35].name, "MOMENTUM");
    EXPECT_EQ(SKILL_DEFS[35].maxRank, 3);
    EXPECT_EQ(SKILL_DEFS[35].treePoints, 18);
    EXPECT_STREQ(MAJOR_NAMES[3], "IRON WILL");
    EXPECT_STREQ(MAJOR_EFFECTS[7], "MELEE CRITS + EXECUTES HIT HARDER");
    // Every tree has the same point gates and two free openers.
    for (int tree = 0; tree < 4; ++tree) {
        for (int slot = 0; slot < 9; ++slot) {
            EXPECT_EQ(SKILL_DEFS[tree * 9 + slot].treePoints, SKILL_DEFS[slot].treePoints);
        }
    }
}

TEST(SkillPoints, FromLevelAndSpentRanks) {
    EXPECT_EQ(skillPointsAvailable(atLevel(1)), 0);
    EXPECT_EQ(majorPointsAvailable(atLevel(9)), 0);
    Profile p = atLevel(10);
    // One point per level above the first gives 9; the five ranks bought below leave 4.
    EXPECT_EQ(skillPointsAvailable(p), 9);
    EXPECT_EQ(majorPointsAvailable(p), 1);
    p.skillRanks[0] = 3;
    // Index 30 falls in tree 3, which covers 27 to 35, so treeRanks must count it there and not in
    // tree 0.
    p.skillRanks[30] = 2;
    p.majorSkills[6] = true;
    EXPECT_EQ(skillPointsAvailable(p), 4);
    EXPECT_EQ(majorPointsAvailable(p), 0);
    EXPECT_EQ(treeRanks(p, 0), 3);
    EXPECT_EQ(treeRanks(p, 3), 2);
}

TEST(BuySkill, LevelOneHasNoPoints) {
    Profile p = atLevel(1);
    const ActionReport r = buySkill(p, 0, 0, {});
    EXPECT_EQ(r.status, "NO SKILL POINTS");
    EXPECT_FLOAT_EQ(r.seconds, 1.2f);
    EXPECT_FALSE(r.playsSound);
    EXPECT_EQ(p.skillRanks[0], 0);
}

TEST(BuySkill, FirstSkillStandsWithoutSignIn) {
    Profile p = atLevel(5);
    p.skillRanks[0] = 1;
    const ActionReport r = buySkill(p, 0, 0, {});
    EXPECT_EQ(r.status, "WEAPON MASTERY 2/5");
    EXPECT_FLOAT_EQ(r.seconds, 1.4f);
    EXPECT_TRUE(r.playsSound);
    EXPECT_EQ(r.sfx, Sfx::uiConfirm);
    EXPECT_FLOAT_EQ(r.volume, 0.58f);
    EXPECT_EQ(p.skillRanks[0], 2);
}

TEST(BuySkill, TreeGateCountsEverySkillOfTheTree) {
    // Level 20 gives 19 points, more than this test spends, so the tree gate alone can refuse.
    Profile p = atLevel(20);
    p.skillRanks[9] = 1;  // VITALITY
    p.skillRanks[10] = 1;  // ARMOR MASTERY
    ActionReport r = buySkill(p, 1, 2, {});
    EXPECT_EQ(r.status, "SPEND 3 POINTS IN TREE FIRST");
    EXPECT_FLOAT_EQ(r.seconds, 1.5f);
    EXPECT_EQ(p.skillRanks[11], 0);
    p.skillRanks[0] = 5;  // another tree does not count
    EXPECT_EQ(buySkill(p, 1, 2, {}).status, "SPEND 3 POINTS IN TREE FIRST");
    // Ranks 1 + 2 now make exactly 3, and meeting the gate is enough.
    p.skillRanks[10] = 2;
    EXPECT_EQ(buySkill(p, 1, 2, {}).status, "MEDICAL TRAINING 1/5");
}

TEST(BuySkill, CombatRhythmWithExactlySixteenRanks) {
    Profile p = atLevel(30);
    p.skillRanks[0] = 5;
    p.skillRanks[1] = 5;
    p.skillRanks[2] = 5;
    // 5 + 5 + 5 + 1 = 16 ranks, just the gate of slot 7; the skill being bought adds nothing to it
    // beforehand.
    p.skillRanks[3] = 1;
    EXPECT_EQ(buySkill(p, 0, 7, {}).status, "COMBAT RHYTHM 1/3");
    EXPECT_EQ(p.skillRanks[7], 1);
}

TEST(BuySkill, MaxedSkillIsRefused) {
    // 29 points less 5 spent leaves plenty, so the refusal comes from the maximum rank.
    Profile p = atLevel(30);
    p.skillRanks[0] = 5;
    EXPECT_EQ(buySkill(p, 0, 0, {}).status, "SKILL MAXED");
    EXPECT_EQ(p.skillRanks[0], 5);
}

TEST(BuySkill, ArgumentsAreClamped) {
    Profile p = atLevel(50);
    // Four skills at 5 put 20 ranks in tree 3, past the gate of 18 for its last slot. Tree 7 and
    // slot 12 are clamped to 3 and 8, giving index 3 * 9 + 8 = 35.
    for (int slot = 27; slot < 31; ++slot) p.skillRanks[static_cast<std::size_t>(slot)] = 5;
    EXPECT_EQ(buySkill(p, 7, 12, {}).status, "MOMENTUM 1/3");
    EXPECT_EQ(p.skillRanks[35], 1);
    EXPECT_EQ(buySkill(p, -3, -1, {}).status, "WEAPON MASTERY 1/5");
}

TEST(BuySkill, SavedWithTheNewRankAndUndoneOnFailure) {
    Profile p = atLevel(5);
    SaverFixture saver;
    saver.profile = &p;
    EXPECT_EQ(buySkill(p, 0, 0, saver.saver()).status, "WEAPON MASTERY 1/5");
    EXPECT_EQ(saver.calls, 1);
    EXPECT_EQ(saver.savedRank0, 1);

    saver.succeeds = false;
    // Level 5 gives 4 points; 1 + 2 spent leaves one for the attempt that fails. This second skill
    // also shows that the undo touches only the rank just bought.
    p.skillRanks[1] = 2;
    const ActionReport r = buySkill(p, 0, 0, saver.saver());
    EXPECT_EQ(r.status, "SKILL SAVE FAILED // POINT RESTORED // http_503");
    EXPECT_FLOAT_EQ(r.seconds, 2.2f);
    EXPECT_FALSE(r.playsSound);
    EXPECT_EQ(saver.savedRank0, 2);
    EXPECT_EQ(p.skillRanks[0], 1);
    EXPECT_EQ(p.skillRanks[1], 2);
}

TEST(BuyMajor, RefusalOrder) {
    Profile p = atLevel(10);
    for (int slot = 0; slot < 5; ++slot) p.skillRanks[static_cast<std::size_t>(9 + slot)] = 5;  // 25 in tree 1
    p.level = 30;
    p.majorSkills[0] = true;
    p.majorSkills[2] = true;
    p.majorSkills[4] = true;
    // 24 tree ranks but all three major points spent: the point message wins.
    ActionReport r = buyMajor(p, 1, 1, {});
    EXPECT_EQ(r.status, "NO MAJOR POINTS");
    EXPECT_FLOAT_EQ(r.seconds, 1.3f);
    // Major index 2 is already owned and no points are left, so both refusals apply; the one for
    // an active major comes first.
    r = buyMajor(p, 1, 0, {});
    EXPECT_EQ(r.status, "MAJOR SKILL ALREADY ACTIVE");
    EXPECT_FLOAT_EQ(r.seconds, 1.2f);

    Profile q = atLevel(20);
    q.skillRanks[18] = 5;
    // 5 + 4 = 9 ranks is one short of the first major's gate of 10; the second major needs 24.
    q.skillRanks[19] = 4;
    r = buyMajor(q, 2, 0, {});
    EXPECT_EQ(r.status, "SPEND 10 POINTS IN TREE FIRST");
    EXPECT_FLOAT_EQ(r.seconds, 1.5f);
    q.skillRanks[19] = 5;
    EXPECT_EQ(buyMajor(q, 2, 5, {}).status, "SPEND 24 POINTS IN TREE FIRST") << "which above 1 is 1";
    // A choice below 0 counts as 0, so this buys index 2 * 2 + 0 = 4.
    r = buyMajor(q, 2, -4, {});
    EXPECT_EQ(r.status, "MAJOR UNLOCKED // GHOST PROTOCOL");
    EXPECT_FLOAT_EQ(r.seconds, 1.8f);
    EXPECT_EQ(r.sfx, Sfx::uiConfirm);
    EXPECT_FLOAT_EQ(r.volume, 0.72f);
    EXPECT_TRUE(q.majorSkills[4]);
}

TEST(BuyMajor, FailedSaveClearsTheMajorAgain) {
    Profile p = atLevel(10);
    // Ten ranks in tree 3 just meet the gate and level 10 gives one major point, so the purchase
    // gets as far as the saver.
    p.skillRanks[27] = 5;
    p.skillRanks[28] = 5;
    SaverFixture saver;
    saver.succeeds = false;
    const ActionReport r = buyMajor(p, 3, 0, saver.saver());
    EXPECT_EQ(r.status, "MAJOR SAVE FAILED // POINT RESTORED // http_503");
    EXPECT_FALSE(p.majorSkills[6]);
    // A failed save is not tried again.
    EXPECT_EQ(saver.calls, 1);
}

}  // namespace
}  // namespace vn
