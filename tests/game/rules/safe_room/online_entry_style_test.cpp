// The style locker's controls and where they take presses, its grid pages, what equip and
// unequip send, and the colour slot replacement.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/online_entry_style.h"
#include "game/room/room_hud_controls.h"

namespace vn {
namespace {

// Where each tab's controls take presses, edges included, with a full page of cards.
TEST(OnlineEntryStyle, ControlsOfEachTabAndTheirEdges) {
    using A = ControlAction;
    // One press at x, y on the given tab, with the control it must land on. A press that hits
    // nothing is written as none with argument 0.
    struct Case {
        float x, y;
        int tab;
        A action;
        int argument;
    };
    const A none = A::none;
    // The edges fix the sizes. Cards start at 246 and end at 360, and the third starts at 486, so
    // they are 114 wide at a pitch of 120, and 361 falls in the gap between two. The same point
    // can mean different things by tab: 246, 104 picks card 0 on tab 0 but colour layer 0 on tab
    // 2.
    const Case cases[] = {
        {24, 61, 0, A::showStyleTab, 0},        {114, 81, 2, A::showStyleTab, 0},
        {120, 70, 0, A::showStyleTab, 1},       {402, 81, 1, A::showStyleTab, 3},
        {117, 70, 0, none, 0},                  // between two tabs
        {246, 104, 0, A::chooseStyleCard, 0},   {360, 152, 3, A::chooseStyleCard, 0},
        {486, 104, 1, A::chooseStyleCard, 2},   {600, 260, 0, A::chooseStyleCard, 8},
        {361, 104, 0, none, 0},                 {246, 273, 0, A::pageStep, -1},
        {396, 293, 3, A::pageStep, +1},         {606, 280, 1, A::equipStyle, 0},
        {246, 104, 2, A::chooseColorLayer, 0},  {426, 234, 2, A::chooseColorLayer, 9},
        {300, 212, 2, A::chooseColorLayer, 4},  {246, 260, 2, A::paintColorLayer, 0},
        {536, 308, 2, A::paintColorLayer, 11},  {310, 280, 2, A::paintColorLayer, 1},
        {500, 280, 2, A::paintColorLayer, 4},   {416, 280, 2, none, 0},
        {450, 280, 0, A::equipStyle, 0},        {600, 300, 2, none, 0},
        {422, 299, 0, A::unequipStyle, 0},      {606, 319, 3, A::unequipStyle, 0},
        {500, 296, 1, none, 0},                 // between equip and unequip
    };
    // Every cell needs a card, since the table also presses the last one, argument 8.
    const std::vector<StyleCard> cards(STYLE_GRID_CELLS, StyleCard{"SKIN", "OWNED", false, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " tab " << c.tab);
        StyleLockerState s;
        s.tab = c.tab;
        s.cards = cards;
        const ControlList controls = styleLockerControls(s);
        const int at = controlAt(controls, c.x, c.y);
        // controlAt answers a miss with a negative index, which must not reach the list. A default
        // UiControl takes its place, so a miss is compared as none with argument 0 like any other
        // row.
        const UiControl found = at < 0 ? UiControl{} : controls[static_cast<std::size_t>(at)];
        EXPECT_EQ(found.action, c.action);
        EXPECT_EQ(found.argument, c.argument);
    }
}

// The second argument counts the items without the "none" entry, so 9 items fill pages 0 and 1. A
// page past the end is pulled back to the last one, 5 to 1, and a negative page to 0.
TEST(OnlineEntryStyle, GridPagesCountTheNoneEntry) {
    EXPECT_EQ(clampStylePage(1, 8), 0);  // nine entries with "none": one page
    EXPECT_EQ(clampStylePage(1, 9), 1);  // ten entries: two pages
    EXPECT_EQ(clampStylePage(5, 9), 1);
    EXPECT_EQ(clampStylePage(-1, 9), 0);
}

// EQUIP never takes anything off; only UNEQUIP does, and only what is worn.
TEST(OnlineEntryStyle, EquipWearsTheChosenOneAndUnequipTakesTheWornOneOff) {
    // A worn id of 0 means nothing is worn, and a chosen id of -1 or 0 means there is nothing to
    // equip. When send is true, id 0 asks to take the item off; when it is false, the refusal
    // holds the text to show.
    struct Case {
        const char* what;
        bool equip;
        int tab, chosen, worn;
        bool send;
        int id;
        const char* refusal;
    };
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
        // The unequip press gets no chosen id. With 901 chosen and 903 worn it still sends 0, so
        // browsing another card cannot change what comes off.
        const StyleWearRequest r = c.equip ? styleEquipPress(c.tab, c.chosen, c.worn) : styleUnequipPress(c.tab, c.worn);
        EXPECT_EQ(r.send, c.send);
        EXPECT_EQ(r.id, c.id);
        EXPECT_EQ(r.refusal, c.refusal);
    }
}

// The last field of a title marks it as equipped. An empty list and a list with no mark both give
// 0, the value the two press functions take as nothing worn.
TEST(OnlineEntryStyle, TheWornTitleIsTheOneMarkedEquipped) {
    EXPECT_EQ(wornTitleId({}), 0);
    EXPECT_EQ(wornTitleId({OnlineTitle{3, 1, "a", "A", false}, OnlineTitle{14, 1, "k", "WARDEN", true}}), 14);
    EXPECT_EQ(wornTitleId({OnlineTitle{3, 1, "a", "A", false}}), 0);
}

// Slot 9 is the last of ten and takes colour 11, while the other nine keep theirs. Slot 10 is one
// past the end, so the colours must come back unchanged.
TEST(OnlineEntryStyle, RecolouringReplacesOnlyTheChosenSlot) {
    const std::array<std::int32_t, 10> colors{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::array<std::int32_t, 10> glow{0, 1, 2, 3, 4, 5, 6, 7, 8, 11};
    EXPECT_EQ(recolouredSlots(colors, 9, 11), glow);
    EXPECT_EQ(recolouredSlots(colors, 10, 11), colors);
}

}  // namespace
}  // namespace vn
