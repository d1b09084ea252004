// The room's standing panels as control lists: the top bar's buttons, what lights them and where
// they answer; the style locker's page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/menu_rules.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/online_entry_style.h"
#include "game/room/room_hud_controls.h"

namespace vn {
namespace {

std::vector<std::string> litLabels(const ControlList& controls) {
    std::vector<std::string> out;
    for (const UiControl& c : controls) {
        if (c.chosen) out.push_back(c.label);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> chosenLabels(const ControlList& controls) {
    std::vector<std::string> out;
    for (const UiControl& c : controls) {
        if (c.chosen) out.push_back(c.label);
    }
    return out;
}

// A button is lit while what it opens is open: an overlay's button with its overlay, BASE with the
// builder, GEAR with the character station; MARKET and SETTINGS never.
TEST(TopBarControls, LitWhileWhatTheyOpenIsOpen) {
    struct Case {
        const char* name;
        int overlay;
        bool builder, character;
        std::vector<std::string> lit;
    };
    const std::vector<Case> cases = {
        {"nothing open", PANEL_OVERLAY_NONE, false, false, {}},
        {"social", PANEL_OVERLAY_SOCIAL, false, false, {"SOCIAL"}},
        {"party", PANEL_OVERLAY_PARTY, false, false, {"PARTY"}},
        {"channel", PANEL_OVERLAY_CHANNELS, false, false, {"CHANNEL"}},
        {"records", PANEL_OVERLAY_RECORDS, false, false, {"RECORDS"}},
        {"shop", PANEL_OVERLAY_SHOP, false, false, {"SHOP"}},
        {"pvp: its row lies under the arena", PANEL_OVERLAY_PVP, false, false, {}},
        {"code 4 is GEAR's as an overlay code", 4, false, false, {"GEAR"}},
        {"code 8 is not the builder", 8, false, false, {}},
        {"code 9 never", 9, false, false, {}},
        {"builder open", PANEL_OVERLAY_NONE, true, false, {"BASE"}},
        {"character station", PANEL_OVERLAY_NONE, false, true, {"GEAR"}},
        {"records with the builder", PANEL_OVERLAY_RECORDS, true, false, {"BASE", "RECORDS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TopBarState s;
        s.overlay = c.overlay;
        s.builderOpen = c.builder;
        s.characterStationOpen = c.character;
        std::vector<std::string> want = c.lit;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(litLabels(topBarControls(s)), want);
    }
}

// Ten buttons in their boxes and order, each naming what it opens; a wide overlay covers the
// second row, which then is not declared; a visitor's BASE reads HOME.
TEST(TopBarControls, ButtonsInTheirBoxesOverWhatShows) {
    for (const int overlay : {PANEL_OVERLAY_NONE, PANEL_OVERLAY_SOCIAL, PANEL_OVERLAY_RECORDS, PANEL_OVERLAY_SHOP,
                              PANEL_OVERLAY_PVP}) {
        SCOPED_TRACE(overlay);
        TopBarState s;
        s.overlay = overlay;
        const ControlList bar = topBarControls(s);
        const bool wide = overlay == PANEL_OVERLAY_RECORDS || overlay == PANEL_OVERLAY_SHOP || overlay == PANEL_OVERLAY_PVP;
        ASSERT_EQ(bar.size(), wide ? 5u : 10u);
        for (std::size_t i = 0; i < bar.size(); ++i) {
            const CanvasRect want = TOP_BAR_GRID.box(static_cast<int>(i));
            EXPECT_EQ(bar[i].box.x0, want.x0);
            EXPECT_EQ(bar[i].box.y0, want.y0);
            EXPECT_EQ(bar[i].box.x1, want.x1);
            EXPECT_EQ(bar[i].box.y1, want.y1);
            EXPECT_EQ(bar[i].label, TOP_BAR_BUTTONS[i].label);
            EXPECT_EQ(bar[i].action, ControlAction::pressTopBarButton);
            EXPECT_EQ(bar[i].argument, TOP_BAR_BUTTONS[i].panelId);
            EXPECT_TRUE(bar[i].enabled);
        }
    }
    TopBarState visiting;
    visiting.roomOwned = false;
    EXPECT_EQ(topBarControls(visiting)[1].label, "HOME");
    EXPECT_EQ(topBarControls(visiting)[1].argument, HUD_BUTTON_BASE);
    // The press a key makes names the same button.
    const UiControl market = topBarPress(HUD_BUTTON_MARKET);
    EXPECT_EQ(market.action, topBarControls(TopBarState{})[2].action);
    EXPECT_EQ(market.argument, topBarControls(TopBarState{})[2].argument);
}

// A top-bar button answers over its whole drawn box and nowhere else: not in the gaps between the
// columns (4 units) and the rows, past the bar's ends, nor at a point that is not a number.
TEST(TopBarControls, ButtonsAnswerOverTheirBoxesOnly) {
    const ControlList bar = topBarControls(TopBarState{});
    for (std::size_t i = 0; i < TOP_BAR_BUTTONS.size(); ++i) {
        SCOPED_TRACE(TOP_BAR_BUTTONS[i].label);
        const CanvasRect b = topBarButtonBox(TOP_BAR_BUTTONS[i]);
        EXPECT_EQ(controlAt(bar, b.x0, b.y0), static_cast<int>(i));
        EXPECT_EQ(controlAt(bar, b.x1, b.y1), static_cast<int>(i));
        EXPECT_EQ(controlAt(bar, (b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2), static_cast<int>(i));
    }
    const CanvasRect first = topBarButtonBox(TOP_BAR_BUTTONS.front());
    const CanvasRect last = topBarButtonBox(TOP_BAR_BUTTONS.back());
    const float nowhere[][2] = {
        {first.x1 + 2, first.y0 + 10},  // between the first two columns
        {first.x0 + 10, first.y1 + 2},  // between the rows
        {first.x0 - 1, first.y0 + 10}, {last.x1 + 1, last.y0 + 10},
        {first.x0 + 10, first.y0 - 1}, {last.x0 + 10, last.y1 + 1},
        {std::nanf(""), first.y0 + 10}, {first.x0 + 10, std::nanf("")},
    };
    for (const auto& p : nowhere) EXPECT_EQ(controlAt(bar, p[0], p[1]), -1) << p[0] << "," << p[1];
}

// The style locker's tabs, lit by the one shown; on a tab of cards, the page's cards, each naming
// its grid entry, chosen and worn as the locker stands, and the page steps enabled exactly while
// there is a page that way; on the colours tab the chosen layer and its colour's swatch lit, and
// no page steps.
TEST(StyleLockerControls, TabsCardsPageStepsAndPalette) {
    const std::vector<StyleCard> cards = {{"DEFAULT", "BASE", false, false}, {"EMBER", "OWNED", true, false},
                                          {"NIGHT OPS", "GIFT", false, true}};
    const struct {
        int page, pages;
        bool previous, next;
    } pages[] = {{0, 1, false, false}, {0, 2, false, true}, {1, 2, true, false}, {1, 3, true, true}};
    for (const auto& p : pages) {
        SCOPED_TRACE(::testing::Message() << "page " << p.page << " of " << p.pages);
        StyleLockerState s;
        s.tab = STYLE_TAB_WEAPON_SKINS;
        s.cards = cards;
        s.page = p.page;
        s.pages = p.pages;
        s.firstEntry = p.page * STYLE_GRID_CELLS;
        const ControlList controls = styleLockerControls(s);
        ASSERT_EQ(controls.size(), 4u + 3u + 4u);
        // Each card names its grid entry: nine a page, the page's first card first.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(controls[static_cast<std::size_t>(4 + i)].argument, 9 * p.page + i);
        EXPECT_EQ(chosenLabels({controls.begin(), controls.begin() + 4}), std::vector<std::string>{"WEAPON"});
        EXPECT_EQ(controls[5].label, "EMBER");
        EXPECT_EQ(controls[5].value, "OWNED");
        EXPECT_TRUE(controls[5].chosen);
        EXPECT_FALSE(controls[5].detailLit);
        EXPECT_TRUE(controls[6].detailLit);
        EXPECT_FALSE(controls[6].chosen);
        EXPECT_EQ(controls[7].label, "< PREV");
        EXPECT_EQ(controls[7].enabled, p.previous);
        EXPECT_EQ(controls[8].label, "NEXT >");
        EXPECT_EQ(controls[8].enabled, p.next);
        EXPECT_EQ(controls[9].label, "APPLY / EQUIP");
        EXPECT_EQ(controls[10].label, "UNEQUIP");
    }
    StyleLockerState colours;
    colours.tab = STYLE_TAB_COLORS;
    colours.colorLayer = 6;
    colours.layerColor = 3;
    const std::vector<std::string> words(STYLE_COLOR_SLOTS, "COLOR 1");
    colours.layerColors = words;
    const ControlList controls = styleLockerControls(colours);
    ASSERT_EQ(controls.size(), 4u + 10u + 12u);
    std::vector<std::string> lit;
    for (const UiControl& c : controls) {
        if (c.chosen) lit.push_back(c.action == ControlAction::paintColorLayer ? "swatch " + std::to_string(c.argument)
                                                                                 : c.label);
    }
    EXPECT_EQ(lit, (std::vector<std::string>{"COLORS", "BOOTS", "swatch 3"}));
    EXPECT_EQ(controls[4].value, "COLOR 1");
}

}  // namespace
}  // namespace vn
