#include <gtest/gtest.h>

#include <string>

#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/base_modules.h"
#include "game/room/station_screens.h"
#include "module_levels.h"

namespace vn {
namespace {

Profile startingProfile() { return test::newBaseProfile(); }

// Which control a press lands on, bounds inclusive; -1 between them.
TEST(UpgradeGridControls, APressLandsOnTheControlUnderIt) {
    const struct {
        float x, y;
        int control;
    } cases[] = {
        {24, 72, 0},    {212, 180, 0}, {226, 100, 1}, {616, 72, 2},  {24, 198, 3},    {300, 306, 4},
        {500, 250, 5},  {100, 190, -1},  // between the rows
        {219, 100, -1},                  // between the first two columns
        {219, 330, UPGRADE_GRID_EXPANSION_CONTROL}, {406, 316, UPGRADE_GRID_EXPANSION_CONTROL},
        {417, 330, -1}, {428, 340, UPGRADE_GRID_BUTTON_CONTROL}, {616, 316, UPGRADE_GRID_BUTTON_CONTROL},
        {23.9f, 100, -1}, {100, 60, -1}, {617, 100, -1},
    };
    const ControlList controls = upgradeGridControls(startingProfile(), 0, 0, 0);
    ASSERT_EQ(controls.size(), 8u);
    for (const auto& c : cases) EXPECT_EQ(controlAt(controls, c.x, c.y), c.control) << c.x << "," << c.y;
}

// A tile is lit exactly while its module's next level can be bought: below the maximum, its
// requirement met, the scrap at hand (the price itself is enough).
TEST(UpgradeGridControls, ATileIsLitWhileItsUpgradeCanBeBought) {
    const struct {
        const char* name;
        int safeRoom, scrap, module;
        bool lit;
    } cases[] = {
        {"safe room to LV2 at its price of 250", 1, 250, 0, true},
        {"one scrap short", 1, 249, 0, false},
        {"fabricator at 0 never from here", 1, 100000, 2, false},
        {"workbench to LV2 needs safe room 2", 1, 100000, 1, false},
        {"workbench to LV2 with safe room 2", 2, 180, 1, true},
        {"safe room at its maximum", 5, 100000, 0, false},
    };
    for (const auto& c : cases) {
        Profile p = startingProfile();
        p.safeRoomLevel = c.safeRoom;
        p.scrap = c.scrap;
        const ControlList controls = upgradeGridControls(p, 0, c.module, 0);
        EXPECT_EQ(controls[static_cast<std::size_t>(c.module)].enabled, c.lit) << c.name;
        EXPECT_EQ(moduleUpgradeReady(p, c.module), c.lit) << c.name;
        // UPGRADE SELECTED, on this tile chosen, is lit as the tile is.
        EXPECT_EQ(controls[UPGRADE_GRID_BUTTON_CONTROL].enabled, c.lit) << c.name;
        // A dim tile has its reason, as the upgrade reports it.
        EXPECT_EQ(moduleUpgradeBlocked(p, c.module).has_value(), !c.lit) << c.name;
    }
    Profile maxed = startingProfile();
    maxed.safeRoomLevel = 5;
    const UiControl tile = upgradeGridControls(maxed, 0, 0, 0)[0];
    EXPECT_EQ(tile.label, "SAFE ROOM  LV5/5");
    EXPECT_EQ(tile.value, "MAXIMUM LEVEL");
    EXPECT_EQ(tile.detail, "ALL UPGRADES ONLINE");
}

// The expansion bar: lit exactly when a room is left to build, the safe room is at the level
// that room asks and the scrap is at hand.
TEST(UpgradeGridControls, TheExpansionBarIsLitOnlyWhenTheRoomCanBeBought) {
    const struct {
        const char* name;
        int built, safeRoom, scrap;
        bool lit;
        const char* label;
        const char* detail;
    } cases[] = {
        {"first room, price at hand", 0, 2, 1500, true, "ROOM EXPANSION 0/3", "BASE LV2 // 1500 SCRAP"},
        {"first room, one scrap short", 0, 2, 1499, false, "ROOM EXPANSION 0/3", "BASE LV2 // 1500 SCRAP"},
        {"first room, safe room too low", 0, 1, 99999, false, "ROOM EXPANSION 0/3", "BASE LV2 // 1500 SCRAP"},
        {"second room", 1, 3, 3500, true, "ROOM EXPANSION 1/3", "BASE LV3 // 3500 SCRAP"},
        {"third room, level 3 only", 2, 3, 99999, false, "ROOM EXPANSION 2/3", "BASE LV4 // 7000 SCRAP"},
        {"all built", 3, 5, 99999, false, "ROOM EXPANSION 3/3", "MAXIMUM"},
    };
    for (const auto& c : cases) {
        Profile p = startingProfile();
        p.safeRoomLevel = c.safeRoom;
        p.scrap = c.scrap;
        const UiControl bar = upgradeGridControls(p, c.built, 0, 0)[UPGRADE_GRID_EXPANSION_CONTROL];
        EXPECT_EQ(bar.enabled, c.lit) << c.name;
        EXPECT_EQ(bar.action, ControlAction::expandSafeRoom) << c.name;
        EXPECT_EQ(bar.label, c.label) << c.name;
        EXPECT_EQ(bar.detail, c.detail) << c.name;
    }
}

// The cursor's tile, clamped to the six, is the chosen one that UPGRADE SELECTED upgrades; the
// keys' focus is on whichever of the eight controls it is given, the bar and the button too.
TEST(UpgradeGridControls, TheCursorChoosesATileAndTheFocusAnyControl) {
    const struct {
        int cursor, tile, focus;
    } cases[] = {{0, 0, 0}, {4, 4, 1}, {9, 5, UPGRADE_GRID_EXPANSION_CONTROL}, {-3, 0, UPGRADE_GRID_BUTTON_CONTROL},
                 {2, 2, -1}};
    for (const auto& c : cases) {
        const ControlList controls = upgradeGridControls(startingProfile(), 0, c.cursor, c.focus);
        ASSERT_EQ(controls.size(), static_cast<std::size_t>(UPGRADE_GRID_MODULES + 2));
        for (int k = 0; k < static_cast<int>(controls.size()); ++k) {
            const UiControl& control = controls[static_cast<std::size_t>(k)];
            EXPECT_EQ(control.chosen, k == c.tile) << c.cursor << " control " << k;
            EXPECT_EQ(control.selected, k == c.focus) << c.focus << " control " << k;
        }
        EXPECT_EQ(controls[UPGRADE_GRID_BUTTON_CONTROL].argument, c.tile) << "UPGRADE SELECTED upgrades the chosen tile";
    }
}

// UPGRADE SELECTED works on the chosen tile, so it shares that tile's action and argument: a
// press on either keeps the focus on the one pressed.
TEST(UpgradeGridControls, APressKeepsTheFocusOnTheControlPressed) {
    for (const int pressed : {2, UPGRADE_GRID_BUTTON_CONTROL}) {
        const ControlList after = upgradeGridControls(startingProfile(), 0, 2, pressed);
        EXPECT_EQ(focusAfterPress(after, after[static_cast<std::size_t>(pressed)], pressed), pressed);
    }
}

// The fabricator's recipes stand in three columns of nine, filled column by column: Left and Right
// go across the columns along a row, never down one; its books stand side by side, as do the lunar
// pages.
TEST(FabricatorControls, LeftAndRightGoAcrossItsColumnsAndBooks) {
    constexpr int FIRST_ROW = 2;  // after the STANDARD and LUNAR TECH books
    const ControlList standard = fabricatorControls(startingProfile(), false, 0, 0);
    ASSERT_EQ(standard.size(), 2u + 27u);
    const struct {
        int fromRecipe, step, toRecipe;  // -1: nothing that way
    } cases[] = {{3, +1, 12}, {12, +1, 21}, {21, +1, -1}, {21, -1, 12}, {12, -1, 3}, {3, -1, -1},
                 {8, +1, 17},  {26, -1, 17}, {0, -1, -1}};
    for (const auto& c : cases) {
        const int to = controlBesideInRow(standard, FIRST_ROW + c.fromRecipe, c.step);
        EXPECT_EQ(to < 0 ? -1 : to - FIRST_ROW, c.toRecipe) << "recipe " << c.fromRecipe << " step " << c.step;
    }
    EXPECT_EQ(controlBesideInRow(standard, 0, +1), 1);  // STANDARD -> LUNAR TECH
    EXPECT_EQ(controlBesideInRow(standard, 1, -1), 0);
    EXPECT_EQ(controlBesideInRow(standard, 1, +1), -1);

    const ControlList lunar = fabricatorControls(startingProfile(), true, 0, 0);
    const int last = static_cast<int>(lunar.size()) - 1;  // PAGE 2, after PAGE 1
    ASSERT_EQ(lunar[static_cast<std::size_t>(last)].label, "PAGE 2");
    EXPECT_EQ(controlBesideInRow(lunar, last, -1), last - 1);
    EXPECT_EQ(controlBesideInRow(lunar, last - 1, +1), last);
    EXPECT_EQ(controlBesideInRow(lunar, FIRST_ROW, +1), -1);  // one column of lunar recipes
}

}  // namespace
}  // namespace vn
