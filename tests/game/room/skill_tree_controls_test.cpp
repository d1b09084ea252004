// The skill tree's controls: where each lies and in what order, what a press on it does, and
// which entries can be bought now (skill points, the tree's ranks a skill needs, major points,
// the respec price in the safe room).
#include <gtest/gtest.h>

#include <string>

#include "core/skill_screen_layout.h"
#include "expect_box.h"
#include "game/rules/screens/controls.h"
#include "game/room/skill_tree_controls.h"

namespace vn {
namespace {

using test::expectBox;

ControlList controlsOf(const Profile& profile, int tree, int entry, bool inSafeRoom = true) {
    SkillTreeState s;
    s.profile = &profile;
    s.tree = tree;
    s.entry = entry;
    s.inSafeRoom = inSafeRoom;
    return skillTreeControls(s);
}

TEST(SkillTreeControls, TabsThenEntriesThenTheConfirmButtonAtTheirBoxes) {
    Profile profile;
    profile.level = 20;
    const ControlList controls = controlsOf(profile, 1, 4);
    ASSERT_EQ(controls.size(), 17u);
    const char* tabs[] = {"COMBAT", "SURVIVAL", "TACTICS", "MELEE"};
    for (int k = 0; k < 4; ++k) {
        const UiControl& tab = controls[static_cast<std::size_t>(k)];
        EXPECT_EQ(tab.label, tabs[k]);
        EXPECT_EQ(tab.kind, ControlKind::tab);
        EXPECT_EQ(tab.action, ControlAction::selectSkillTree);
        EXPECT_EQ(tab.argument, k);
        EXPECT_TRUE(tab.enabled);
        EXPECT_EQ(tab.chosen, k == 1);
        EXPECT_FALSE(tab.selected);
        expectBox(tab.box, SKILL_TREE_TABS.box(k));
    }
    for (int entry = 0; entry <= 11; ++entry) {
        SCOPED_TRACE(entry);
        const UiControl& c = controls[static_cast<std::size_t>(4 + entry)];
        EXPECT_EQ(c.action, ControlAction::selectSkillEntry);
        EXPECT_EQ(c.argument, entry);
        EXPECT_EQ(c.chosen, entry == 4);
        EXPECT_EQ(c.selected, entry == 4);  // the keys' focus, given nowhere else
        if (entry < 9) expectBox(c.box, SKILL_ROWS.box(entry));
        if (entry == 9 || entry == 10) expectBox(c.box, SKILL_MAJOR_CARDS.box(entry - 9));
        if (entry == 11) expectBox(c.box, SKILL_RESPEC_BOX);
    }
    // The survival tree's rows and cards: its fifth skill and its first major.
    EXPECT_EQ(controls[8].label, "CONDITIONING");
    EXPECT_EQ(controls[13].label, "SECOND WIND");
    EXPECT_EQ(controls[15].label, "NEURAL RESPEC");
    const UiControl& confirm = controls.back();
    EXPECT_EQ(confirm.action, ControlAction::confirmSkillEntry);
    EXPECT_EQ(confirm.argument, 4);
    EXPECT_TRUE(confirm.enabled);
    EXPECT_FALSE(confirm.selected);
    expectBox(confirm.box, SKILL_ACTION_BUTTON);
    // Every box lies apart: a press lands on the control drawn there.
    for (int k = 0; k < static_cast<int>(controls.size()); ++k) {
        const CanvasRect& b = controls[static_cast<std::size_t>(k)].box;
        EXPECT_EQ(controlAt(controls, (b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2), k);
    }
}

TEST(SkillTreeControls, TheConfirmButtonNamesWhatItDoesForTheSelectedEntry) {
    Profile profile;
    const struct {
        int tree, entry;
        int shownEntry;  // out of range is clamped
        const char* label;
    } cases[] = {
        {0, 0, 0, "INVEST 1 POINT"},   {2, 8, 8, "INVEST 1 POINT"},  {3, 9, 9, "UNLOCK MAJOR"},
        {3, 10, 10, "UNLOCK MAJOR"},   {0, 11, 11, "CONFIRM RESPEC"}, {7, 14, 11, "CONFIRM RESPEC"},
        {-1, -3, 0, "INVEST 1 POINT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tree << "/" << c.entry);
        const ControlList controls = controlsOf(profile, c.tree, c.entry);
        EXPECT_EQ(controls.back().label, c.label);
        EXPECT_EQ(controls.back().argument, c.shownEntry);
        EXPECT_TRUE(controls[static_cast<std::size_t>(4 + c.shownEntry)].chosen);
    }
}

// The keys' focus sits on the control given, whatever is chosen: a tab, an entry or the confirm
// button; given none, or one past the list, it sits on the chosen entry.
TEST(SkillTreeControls, TheFocusSitsOnTheControlGivenElseOnTheChosenEntry) {
    Profile profile;
    const struct {
        int entry, focus, focused;
    } cases[] = {{3, 0, 0}, {3, 16, 16}, {3, 9, 9}, {3, -1, 7}, {11, 17, 15}, {-2, -1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.entry << "/" << c.focus);
        SkillTreeState s;
        s.profile = &profile;
        s.tree = 2;
        s.entry = c.entry;
        s.focus = c.focus;
        const ControlList controls = skillTreeControls(s);
        for (int k = 0; k < static_cast<int>(controls.size()); ++k) {
            EXPECT_EQ(controls[static_cast<std::size_t>(k)].selected, k == c.focused) << k;
        }
        EXPECT_TRUE(controls[2].chosen) << "the shown tree stays chosen";
    }
}

// A level gives a skill point after the first (level 1 has none); a major point every ten levels.
TEST(SkillTreeControls, AnEntryIsEnabledExactlyWhenItCanBeBoughtNow) {
    struct Case {
        const char* name;
        int level;
        int combatRanks[9];
        bool firstMajorActive;
        bool rows[9];
        bool majors[2];
    };
    const Case cases[] = {
        {"level 1: no point to spend", 1, {}, false, {}, {false, false}},
        {"level 2: the tree's first two skills", 2, {}, false, {true, true}, {false, false}},
        {"3 ranks open FIELD RELOAD", 9, {3}, false, {true, true, true}, {false, false}},
        {"the first two skills full", 12, {5, 5}, false, {false, false, true, true, true, true}, {true, false}},
        {"every point spent", 11, {5, 5}, false, {}, {true, false}},
        {"first major active, no major point", 15, {5, 5}, true, {false, false, true, true, true, true},
         {false, false}},
        {"24 tree ranks and a major point", 40, {5, 5, 5, 5, 3, 1}, true,
         {false, false, false, false, false, true, true, true, true}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile profile;
        profile.level = c.level;
        for (int r = 0; r < 9; ++r) profile.skillRanks[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(c.combatRanks[r]);
        profile.majorSkills[0] = c.firstMajorActive;
        const ControlList controls = controlsOf(profile, 0, 0);
        for (int r = 0; r < 9; ++r) EXPECT_EQ(controls[static_cast<std::size_t>(4 + r)].enabled, c.rows[r]) << "row " << r;
        for (int m = 0; m < 2; ++m) EXPECT_EQ(controls[static_cast<std::size_t>(13 + m)].enabled, c.majors[m]) << "major " << m;
    }
}

// A respec costs 300 scrap and 10 a level, and only in the safe room.
TEST(SkillTreeControls, TheRespecIsEnabledInTheSafeRoomAtItsPrice) {
    const struct {
        int level, scrap;
        bool inSafeRoom, enabled;
    } cases[] = {
        {7, 370, true, true}, {7, 369, true, false}, {7, 5000, false, false}, {1, 310, true, true}, {50, 799, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.level << " " << c.scrap << " " << c.inSafeRoom);
        Profile profile;
        profile.level = c.level;
        profile.scrap = c.scrap;
        EXPECT_EQ(controlsOf(profile, 0, 11, c.inSafeRoom)[15].enabled, c.enabled);
    }
}

}  // namespace
}  // namespace vn
