// The style locker's hit rectangles, grid pages, what equip and unequip send, and the colour slot
// replacement.
#include <gtest/gtest.h>

#include <array>

#include "game/rules/online_entry_style.h"

namespace vn {
namespace {

// Feeds fixed inputs to the style locker's rules and compares plain return values, with no fixture
// or state shared between the tests. A press goes from a point and tab to a control and index,
// then from a grid cell to an entry, and finally from the chosen and worn ids to a request or a
// refusal. Index -1 marks a hit that has no numbered item, and id 0 stands for nothing worn. The
// larger tests loop over tables, so a new case is normally a new row.
TEST(OnlineEntryStyle, ControlsOfEachTabAndTheirEdges) {
    struct Case {
        float x, y;
        int tab;
        StyleControl control;
        int index;
    };
    // The same point can mean different things on different tabs: (246, 104) is cell 0 on tab 0
    // but colour slot 0 on tab 2. Tab 2 has swatches where the other tabs have the equip button,
    // so the tab must be settled before the lower rectangles are tested. Paired corners such as
    // (24, 61) and (114, 81) pin both ends of a box as inclusive.
    const Case cases[] = {
        {24, 61, 0, StyleControl::tab, 0},           {114, 81, 2, StyleControl::tab, 0},
        {120, 70, 0, StyleControl::tab, 1},          {402, 81, 1, StyleControl::tab, 3},
        {117, 70, 0, StyleControl::none, -1},        // between two tabs
        {246, 104, 0, StyleControl::cell, 0},        {360, 152, 3, StyleControl::cell, 0},
        {486, 104, 1, StyleControl::cell, 2},        {600, 260, 0, StyleControl::cell, 8},
        {361, 104, 0, StyleControl::none, -1},       {246, 273, 0, StyleControl::previousPage, -1},
        {396, 293, 3, StyleControl::nextPage, -1},   {606, 280, 1, StyleControl::equip, -1},
        {246, 104, 2, StyleControl::colorSlot, 0},   {426, 234, 2, StyleControl::colorSlot, 9},
        {300, 212, 2, StyleControl::colorSlot, 4},   {246, 260, 2, StyleControl::swatch, 0},
        {536, 308, 2, StyleControl::swatch, 11},     {310, 280, 2, StyleControl::swatch, 1},
        {500, 280, 2, StyleControl::swatch, 4},      {416, 280, 2, StyleControl::none, -1},
        {450, 280, 0, StyleControl::equip, -1},      {600, 300, 2, StyleControl::none, -1},
        {422, 299, 0, StyleControl::unequip, -1},    {606, 319, 3, StyleControl::unequip, -1},
        {500, 296, 1, StyleControl::none, -1},       // between equip and unequip
    };
    for (const Case& c : cases) {
        const StyleHit hit = styleLockerHitAt(c.x, c.y, c.tab);
        EXPECT_EQ(hit.control, c.control) << c.x << "," << c.y << " tab " << c.tab;
        EXPECT_EQ(hit.index, c.index) << c.x << "," << c.y << " tab " << c.tab;
    }
}

TEST(OnlineEntryStyle, GridPagesCountTheNoneEntry) {
    EXPECT_EQ(clampStylePage(1, 8), 0);  // nine entries with "none": one page
    EXPECT_EQ(clampStylePage(1, 9), 1);  // ten entries: two pages
    EXPECT_EQ(clampStylePage(5, 9), 1);
    EXPECT_EQ(clampStylePage(-1, 9), 0);
    EXPECT_EQ(styleGridEntry(0, 0, 0), 0);   // "none" is always there
    EXPECT_EQ(styleGridEntry(0, 1, 0), -1);
    // Page 1 starts at 1 * 9 + 0 = entry 9, the last of entries 0 to 9. The next cell would be
    // entry 10, which does not exist, so it gives -1.
    EXPECT_EQ(styleGridEntry(1, 0, 9), 9);
    EXPECT_EQ(styleGridEntry(1, 1, 9), -1);
}

// EQUIP never takes anything off; only UNEQUIP does, and only what is worn.
TEST(OnlineEntryStyle, EquipWearsTheChosenOneAndUnequipTakesTheWornOneOff) {
    struct Case {
        const char* what;
        bool equip;
        int tab, chosen, worn;
        bool send;
        int id;
        const char* refusal;
    };
    // An unequip that is sent carries id 0, the same id a refusal leaves behind, so send has to be
    // read before id.
    const Case cases[] = {
        {"another skin", true, STYLE_TAB_PLAYER_SKINS, 901, 903, true, 901, ""},
        {"a skin with none worn", true, STYLE_TAB_WEAPON_SKINS, 905, 0, true, 905, ""},
        {"the worn skin", true, STYLE_TAB_PLAYER_SKINS, 903, 903, false, 0, "OPERATIVE SKIN ALREADY EQUIPPED"},
        {"the worn weapon skin", true, STYLE_TAB_WEAPON_SKINS, 7, 7, false, 0, "WEAPON SKIN ALREADY EQUIPPED"},
        {"the worn title", true, STYLE_TAB_TITLES, 14, 14, false, 0, "TITLE ALREADY EQUIPPED"},
        {"nothing chosen", true, STYLE_TAB_PLAYER_SKINS, -1, 903, false, 0, "SELECT AN OPERATIVE SKIN TO EQUIP"},
        {"the none entry", true, STYLE_TAB_WEAPON_SKINS, 0, 7, false, 0, "SELECT A WEAPON SKIN TO EQUIP"},
        {"no title chosen", true, STYLE_TAB_TITLES, -1, 0, false, 0, "SELECT A TITLE TO EQUIP"},
        {"off a worn skin", false, STYLE_TAB_PLAYER_SKINS, 901, 903, true, 0, ""},
        {"off a worn title", false, STYLE_TAB_TITLES, -1, 14, true, 0, ""},
        {"off with none worn", false, STYLE_TAB_WEAPON_SKINS, 7, 0, false, 0, "NO WEAPON SKIN EQUIPPED"},
        {"off with no title", false, STYLE_TAB_TITLES, 14, 0, false, 0, "NO TITLE EQUIPPED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The unequip rule is not given the chosen id: with 901 chosen and 903 worn it still takes
        // off what is worn.
        const StyleWearRequest r = c.equip ? styleEquipPress(c.tab, c.chosen, c.worn) : styleUnequipPress(c.tab, c.worn);
        EXPECT_EQ(r.send, c.send);
        EXPECT_EQ(r.id, c.id);
        EXPECT_EQ(r.refusal, c.refusal);
    }
}

TEST(OnlineEntryStyle, TheWornTitleIsTheOneMarkedEquipped) {
    EXPECT_EQ(wornTitleId({}), 0);
    // The equipped title stands second, so returning the first id in the list would fail here.
    EXPECT_EQ(wornTitleId({OnlineTitle{3, 1, "a", "A", false}, OnlineTitle{14, 1, "k", "WARDEN", true}}), 14);
    EXPECT_EQ(wornTitleId({OnlineTitle{3, 1, "a", "A", false}}), 0);
}

TEST(OnlineEntryStyle, RecolouringReplacesOnlyTheChosenSlot) {
    const std::array<std::int32_t, 10> colors{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::array<std::int32_t, 10> glow{0, 1, 2, 3, 4, 5, 6, 7, 8, 11};
    EXPECT_EQ(recolouredSlots(colors, 9, 11), glow);
    // Slot 10 is one past the last of the ten slots, so the colours come back unchanged.
    EXPECT_EQ(recolouredSlots(colors, 10, 11), colors);
}

}  // namespace
}  // namespace vn
