// The skill tree overlay of a scene frame: header numbers, skill rows and major rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/room/skill_tree_controls.h"
#include "game/room/skill_ui_frame_game.h"

namespace vn {
namespace {

// Maximum ranks of a tree's nine rows, as every tree has them.
constexpr int TREE_MAX_RANKS[9] = {5, 5, 5, 5, 3, 3, 3, 3, 3};

// Entry `entry` of the frame's skill tree controls (0..8 a row, 9 and 10 a major card, 11 the respec).
const UiControl& entryOf(const Scene3DGLFrame& frame, int entry) {
    // Entries stand after the four tree tabs, so entry 4 is control 8 and the respec is control
    // 15. at() throws when the list is short, as for a closed screen, instead of reading past its
    // end. The result refers into the frame, so the frame must outlive it.
    return frame.skillControls.at(static_cast<std::size_t>(skillEntryControl(entry)));
}

// Holds the inputs of a skill screen fill by value. A test changes the fields first and then calls
// fill(), which starts from a fresh frame each time, so nothing carries over from an earlier fill.
struct SkillFixture {
    Profile profile;
    CombatLoadoutState loadout;
    SceneMode sceneMode = SceneMode::SafeRoom;

    // A closed screen fills nothing, so the fixture opens it for every test but the one that
    // closes it again.
    SkillFixture() { loadout.skillScreenOpen = true; }

    Scene3DGLFrame fill() const {
        Scene3DGLFrame frame;
        fillSkillUi(frame, profile, loadout, sceneMode);
        return frame;
    }
};

TEST(SkillUi, ClosedScreenWritesNothing) {
    SkillFixture f;
    f.loadout.skillScreenOpen = false;
    // With the screen open, level 30 would give 29 skill points and a respec cost of 600, so the
    // zeros below show that the numbers were not written at all.
    f.profile.level = 30;
    const Scene3DGLFrame frame = f.fill();
    EXPECT_FALSE(frame.skillUiOpen);
    EXPECT_EQ(frame.skillUiState.skillPoints, 0);
    EXPECT_EQ(frame.skillUiState.respecCost, 0);
    EXPECT_TRUE(frame.skillControls.empty());
}

TEST(SkillUi, HeaderNumbers) {
    struct Case {
        const char* name;
        int level;
        int xp;
        int ranksInTree0;  // spent on WEAPON MASTERY and DEADEYE
        int majorsUnlocked;
        int skillPoints, majorPoints, xpToNext, respecCost;
    };
    // Skill points are level - 1 less the ranks spent: 12 - 1 - 5 = 6. Major points are level / 10
    // rounded down, less the majors unlocked: 20 / 10 - 1 = 1. Neither falls below 0, as the last
    // case shows. With n = level - 1 the next level asks 3n² + 62n + 220 XP, and 0 at level 50.
    // Level 0 counts as level 1 for the XP, yet its respec costs 300 + 10 * 0 = 300, not 310.
    const Case cases[] = {
        {"level 1", 1, 0, 0, 0, 0, 0, 220, 310},
        {"level 12, 5 ranks, one major", 12, 900, 5, 1, 6, 0, 3 * 121 + 62 * 11 + 220, 420},
        {"level 20, one major", 20, 5, 0, 1, 19, 1, 3 * 361 + 62 * 19 + 220, 500},
        {"level 49", 49, 0, 0, 0, 48, 4, 3 * 48 * 48 + 62 * 48 + 220, 790},
        {"level 50", 50, 77, 0, 0, 49, 5, 0, 800},
        {"level 0 reads as level 1", 0, 0, 0, 0, 0, 0, 220, 300},
        {"more ranks than levels", 3, 0, 10, 1, 0, 0, 3 * 4 + 62 * 2 + 220, 330},
    };
    for (const Case& c : cases) {
        SkillFixture f;
        f.profile.level = c.level;
        f.profile.xp = c.xp;
        // The first skill takes up to its maximum of 5 and the second the remainder, so 10 becomes
        // 5 and 5. A case above 10 would overfill the second.
        f.profile.skillRanks[0] = static_cast<std::uint8_t>(std::min(c.ranksInTree0, 5));
        f.profile.skillRanks[1] = static_cast<std::uint8_t>(c.ranksInTree0 - std::min(c.ranksInTree0, 5));
        for (int m = 0; m < c.majorsUnlocked; ++m) f.profile.majorSkills[static_cast<std::size_t>(m)] = true;
        const Scene3DGLFrame frame = f.fill();
        const SkillUiState3DGL& s = frame.skillUiState;
        EXPECT_TRUE(frame.skillUiOpen) << c.name;
        EXPECT_EQ(s.skillPoints, c.skillPoints) << c.name;
        EXPECT_EQ(s.majorPoints, c.majorPoints) << c.name;
        EXPECT_EQ(s.xp, c.xp) << c.name;
        EXPECT_EQ(s.xpToNext, c.xpToNext) << c.name;
        // The cursor is left at its default, so this also relies on tree 0 being the one shown
        // then.
        EXPECT_EQ(s.treeSpent, c.ranksInTree0) << c.name;
        EXPECT_EQ(s.respecCost, c.respecCost) << c.name;
    }
}

TEST(SkillUi, CursorTabAndSafeRoomFlag) {
    struct Case {
        int tab, row, sceneMode;
        int wantTab, wantRow;
        std::uint8_t inSafeRoom;
    };
    // Values outside the range are clamped to the nearest end: tab -3 to 0 and 9 to 3, row -1 to 0
    // and 12 to 11, the respec.
    const Case cases[] = {
        {2, 4, 1, 2, 4, 1}, {-3, -1, 0, 0, 0, 0}, {9, 12, 1, 3, 11, 1}, {3, 10, 0, 3, 10, 0},
    };
    for (const Case& c : cases) {
        SkillFixture f;
        f.loadout.skillCursor = {c.tab, c.row};
        f.sceneMode = static_cast<SceneMode>(c.sceneMode);
        const Scene3DGLFrame frame = f.fill();
        EXPECT_EQ(frame.skillUiState.inSafeRoom, c.inSafeRoom);
        // The tabs come first in the list, so control k is the tab of tree k.
        for (int k = 0; k < SKILL_TREE_COUNT; ++k) EXPECT_EQ(frame.skillControls.at(static_cast<std::size_t>(k)).chosen, k == c.wantTab) << k;
        for (int e = 0; e <= RESPEC_ENTRY; ++e) {
            EXPECT_EQ(entryOf(frame, e).chosen, e == c.wantRow) << c.row << " " << e;
            // With the keys' focus nowhere else, it sits on the chosen entry.
            EXPECT_EQ(entryOf(frame, e).selected, e == c.wantRow) << c.row << " " << e;
        }
    }
}

TEST(SkillUi, SkillRowsEnabledMaxedAndRequirement) {
    SkillFixture f;
    // Level 40 earns 39 skill points and only 8 are spent, so a row is dim here because it is full
    // or its requirement is unmet, never for want of points.
    f.profile.level = 40;
    f.loadout.skillCursor = {1, 2};
    // Survival tree (skills 9..17): VITALITY maxed at 5, ARMOR MASTERY 3 -> 8 tree points.
    f.profile.skillRanks[9] = 5;
    f.profile.skillRanks[10] = 3;
    const Scene3DGLFrame frame = f.fill();
    // The respec's index is 15: one more makes it a count, and one more is the confirm button
    // after it, 17 in all.
    ASSERT_EQ(frame.skillControls.size(), static_cast<std::size_t>(skillEntryControl(RESPEC_ENTRY) + 2));
    struct Row {
        const char* text;
        const char* value;
        const char* detail;
        bool enabled, maxed, selected;
    };
    // The requirement is written only while the tree holds fewer points than it asks: at 8 points
    // CONDITIONING shows plain "0/5", HAZARD HARDENING still shows "REQ 10".
    const Row rows[] = {
        {"VITALITY", "+8 MAX HP / RANK", "5/5", false, true, false},
        {"ARMOR MASTERY", "+3% DAMAGE REDUCTION / RANK", "3/5", true, false, false},
        {"MEDICAL TRAINING", "+12% MEDKIT HEAL / RANK", "0/5", true, false, true},
        {"TOXIN FILTER", "+7% TOXIC RESIST / RANK", "0/5", true, false, false},
        {"CONDITIONING", "+2% MOVE SPEED / RANK", "0/5", true, false, false},  // needs exactly 8
        {"HAZARD HARDENING", "-8% HAZARD DAMAGE / RANK", "0/3 // REQ 10", false, false, false},
        {"ADRENAL RESPONSE", "LOW HP MOVE BONUS / RANK", "0/3 // REQ 13", false, false, false},
        {"AMMO HARNESS", "+10% AMMO CAPACITY / RANK", "0/3 // REQ 16", false, false, false},
        {"RECOVERY DRILL", "+4% REVIVE HP / RANK", "0/3 // REQ 18", false, false, false},
    };
    for (std::size_t i = 0; i < 9; ++i) {
        const UiControl& line = entryOf(frame, static_cast<int>(i));
        EXPECT_EQ(line.label, rows[i].text) << i;
        EXPECT_EQ(line.value, rows[i].value) << i;
        EXPECT_EQ(line.detail, rows[i].detail) << i;
        EXPECT_EQ(line.enabled, rows[i].enabled) << i;
        // detailLit follows the full rank alone, so a row that can be bought but isn't full stays
        // unlit.
        EXPECT_EQ(line.detailLit, rows[i].maxed) << i;
        EXPECT_EQ(line.selected, rows[i].selected) << i;
    }
}

TEST(SkillUi, RankAtMaximumBehindAnUnmetRequirementIsMaxedAndShowsTheRequirement) {
    // Ranks bought before a respec of the tree's base skills can leave a deep skill full.
    SkillFixture f;
    // Points are plentiful at this level, so they are not what keeps the row dim.
    f.profile.level = 40;
    f.profile.skillRanks[8] = 3;  // VETERAN HANDLING, needs 18; the tree then holds only 3
    const Scene3DGLFrame frame = f.fill();
    const UiControl& line = entryOf(frame, 8);
    EXPECT_EQ(line.detail, "3/3 // REQ 18");
    EXPECT_FALSE(line.enabled);
    EXPECT_TRUE(line.detailLit);
}

TEST(SkillUi, MajorRows) {
    struct Case {
        const char* name;
        int level;
        int treePoints;  // spread over the tab's first skills
        bool slot0Unlocked;
        int cursorRow;
        const char* detail0;
        bool enabled0, maxed0, selected0;
        const char* detail1;
        bool enabled1, selected1;
    };
    // A major needs both its tree points and a free major point: level 30 with one active leaves 3
    // - 1 = 2, level 19 leaves 1 - 1 = 0. Unlike a skill row's, its requirement text stays once
    // met and gives way only to "ACTIVE".
    const Case cases[] = {
        {"9 tree points", 20, 9, false, 9, "REQ 10 TREE PTS", false, false, true, "REQ 24 TREE PTS", false, false},
        {"10 points and a major point", 20, 10, false, 10, "REQ 10 TREE PTS", true, false, false, "REQ 24 TREE PTS",
         false, true},
        {"10 points, no major point", 9, 10, false, 0, "REQ 10 TREE PTS", false, false, false, "REQ 24 TREE PTS",
         false, false},
        {"slot 0 active, 24 points", 30, 24, true, 9, "ACTIVE", false, true, true, "REQ 24 TREE PTS", true, false},
        {"slot 0 active, no point left", 19, 24, true, 9, "ACTIVE", false, true, true, "REQ 24 TREE PTS", false,
         false},
    };
    for (const Case& c : cases) {
        SkillFixture f;
        f.profile.level = c.level;
        f.loadout.skillCursor = {3, c.cursorRow};
        int left = c.treePoints;
        // Fills the rows from the top, each to its maximum: 24 becomes 5, 5, 5, 5, 3, 1. Ranks are
        // stored nine to a tree, so tree 3 starts at 27. Ranks are set directly, so a case may
        // hold more than its level earns.
        for (int row = 0; row < 9 && left > 0; ++row) {
            const int rank = std::min(left, TREE_MAX_RANKS[row]);
            f.profile.skillRanks[static_cast<std::size_t>(27 + row)] = static_cast<std::uint8_t>(rank);
            left -= rank;
        }
        // Majors are stored two to a tree, so tree 3's first is 3 * 2 = 6.
        f.profile.majorSkills[6] = c.slot0Unlocked;
        const Scene3DGLFrame frame = f.fill();
        // Stops the test if the points did not land in the shown tree, or if a case asked for more
        // than the 35 it can hold, since the checks below would then mean nothing.
        ASSERT_EQ(frame.skillUiState.treeSpent, c.treePoints) << c.name;
        const UiControl& m0 = entryOf(frame, FIRST_MAJOR_ENTRY);
        const UiControl& m1 = entryOf(frame, FIRST_MAJOR_ENTRY + 1);
        EXPECT_EQ(m0.label, "BLOOD RUSH");
        EXPECT_EQ(m0.value, "MELEE KILL: 5 HP + FAST RECOVERY");
        EXPECT_EQ(m1.label, "BRUTAL FINISHER");
        EXPECT_EQ(m1.value, "MELEE CRITS + EXECUTES HIT HARDER");
        EXPECT_EQ(m0.detail, c.detail0) << c.name;
        EXPECT_EQ(m0.enabled, c.enabled0) << c.name;
        EXPECT_EQ(m0.detailLit, c.maxed0) << c.name;
        EXPECT_EQ(m0.selected, c.selected0) << c.name;
        EXPECT_EQ(m1.detail, c.detail1) << c.name;
        EXPECT_EQ(m1.enabled, c.enabled1) << c.name;
        // No case unlocks the second major, so it stays unlit even where it can be bought.
        EXPECT_FALSE(m1.detailLit) << c.name;
        EXPECT_EQ(m1.selected, c.selected1) << c.name;
    }
}

}  // namespace
}  // namespace vn
