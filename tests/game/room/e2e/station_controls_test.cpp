// The station panels walked control by control, as the real game object declares, draws and
// presses them: each control is drawn at its box with its label, dim exactly when disabled and
// with the focus mark exactly when selected; a press at its centre and one unit inside each
// corner, and Enter on it, do its work exactly when it is enabled, judged by the game's state and
// the fake service's request log; presses on blank points of a panel do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/hud_layout.h"
#include "core/panel_codes.h"
#include "game/room/station_screens_game.h"
#include "game/room/station_context_game.h"
#include "game/game.h"
#include "game/rules/screens/controls.h"
#include "game/room/station_screens.h"
#include "../../e2e/game_fixture.h"
#include "../../e2e/station_panel_test.h"
#include "module_levels.h"
#include "press_points.h"
#include "render/hud_canvas.h"

namespace vn {
namespace {

using StationCase = test::StationPanelCase;

// A new operative's base, no scrap.
void newBase(Game& g) {
    test::setNewBaseLevels(g.core.profile);
    g.core.profile.extracts = 0;
    g.core.profile.scrap = 0;
}

// The upgrade grid with its cursor at both ends, its tiles and its bar lit and dim.
std::vector<StationCase> upgradeGridStates() {
    const auto state = [](int safeRoom, int scrap, int built, int cursor) {
        return [=](Game& g) {
            newBase(g);
            g.core.profile.safeRoomLevel = safeRoom;
            g.core.profile.scrap = scrap;
            g.onlineClient.expansionLevel = built;
            g.drag.inventoryCursor = cursor;
        };
    };
    return {
        {"nothing affordable, first tile", state(1, 0, 0, 0)},
        // Workbench, power core and med bay lit; safe room, fabricator and teleporter not; the bar lit.
        {"safe room 2 and scrap to spare, last tile", state(2, 100000, 0, 5)},
        {"bar dim for lack of scrap", state(2, 1000, 0, 2)},
        {"every extra room built", state(5, 100000, 3, 0)},
    };
}

// How a control of a station panel was drawn: its label where it is written, lit or dim, whether
// it shows the focus, and (an upgrade tile) whether it wears the chosen tile's face.
struct GridLook {
    bool labelled = false, lit = false, focused = false, chosen = false;
};

// The fabricator's books and lunar pages, with rows lit and dim. The standard book at
// fabricator level 2 and 400 scrap makes the cheap recipes only; the lunar book at fabricator 5,
// power core 4, 2000 scrap and 5 cells makes the first three recipes of page 1 and CRYO RECON
// MASK alone on page 2.
std::vector<StationCase> fabricatorStates() {
    const auto state = [](bool lunar, int page, int fabricator, int powerCore, int scrap) {
        return [=](Game& g) {
            newBase(g);
            g.core.profile.fabricatorLevel = fabricator;
            g.core.profile.powerCoreLevel = powerCore;
            g.core.profile.scrap = scrap;
            ItemStack cells;
            cells.type = ItemType::helium3Cell;
            cells.count = 5;
            g.core.profile.stash = {cells};
            g.safeRoomUi.upgradePanelFlag = lunar;
            g.safeRoomUi.upgradeSelection = page;
        };
    };
    return {
        {"standard book", state(false, 0, 2, 2, 400)},
        {"lunar book, first page (full)", state(true, 0, 5, 4, 2000)},
        {"lunar book, last page", state(true, 1, 5, 4, 2000)},
    };
}

// What a press can change.
struct StationOutcome {
    int cursor = 0;
    int focus = 0;
    bool lunarBook = false;
    int lunarPage = 0;
    std::size_t upgrades = 0, expansions = 0, requests = 0;
    bool operator==(const StationOutcome&) const = default;
};

class StationControls : public test::StationPanelTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startOwnerVisit("Vantrel station controls test"));
        // Refused, so that no answer changes the levels between presses.
        service.answer("safe_room/upgrade", R"({"ok":false,"error":"not_enough_scrap"})", 409);
        service.answer("safe_room/expand", R"({"ok":false,"error":"not_enough_scrap"})", 409);
        service.answer("fabricator/craft", R"({"ok":false,"error":"not_enough_scrap"})", 409);
        service.answer("fabricator/lunar_craft", R"({"ok":false,"error":"not_enough_h3"})", 409);
    }

    StationOutcome outcome() const {
        return {game->drag.inventoryCursor,
                game->safeRoomUi.panelFocus,
                game->safeRoomUi.upgradePanelFlag,
                game->safeRoomUi.upgradeSelection,
                service.requestsFor("safe_room/upgrade").size(),
                service.requestsFor("safe_room/expand").size(),
                service.requests().size()};
    }

    bool lastRequestEndsWith(const std::string& route, const std::string& tail) const {
        const auto sent = service.requestsFor(route);
        if (sent.empty()) return false;
        const std::string& body = sent.back().body;
        return body.size() >= tail.size() && body.compare(body.size() - tail.size(), tail.size(), tail) == 0;
    }

    // Control c of the fabricator as drawn: a book or page shown lit when chosen, a recipe's name
    // bright when it can be made, and the focus mark on it alone when it holds the focus.
    GridLook fabricatorLook(const UiControl& c) const {
        GridLook look;
        const CanvasRect& b = c.box;
        if (c.kind == ControlKind::tab) {
            const bool page = c.action == ControlAction::showLunarPage;
            const UiDrawRecord* label =
                page ? textAt(b.x0 + 10, b.y0 + 6) : textAt(c.argument == 0 ? 389 : 503, 49);
            const UiDrawRecord* face = fillAt(b);
            look.labelled = label != nullptr && label->text == c.label;
            look.lit = true;  // a book or a page is always there to choose
            look.chosen = face != nullptr && face->color[1] > 0.15f;
            look.focused = focusMarkOn(b);
            return look;
        }
        const bool lunar = c.action == ControlAction::craftLunarRecipe;
        const UiDrawRecord* name = lunar ? textAt(76, b.y0 + 6) : textAt(b.x0 + 7, b.y0 + 6);
        look.labelled = name != nullptr && name->text == c.label;
        look.lit = name != nullptr && name->color[0] > 0.7f;
        look.focused = focusMarkOn(b);
        return look;
    }

    // What a press, or Enter, on control k of the fabricator leaves: its book or page shown, its
    // recipe asked for when it can be made now, and the focus on it, wherever the list now holds it.
    StationOutcome fabricatorAfter(const UiControl& control, int k, const StationOutcome& before) {
        StationOutcome expected = before;
        expected.focus = k;
        const ControlList now = fabricatorControls(stationContextOf(*game));
        const auto same = std::find_if(now.begin(), now.end(), [&control](const UiControl& n) {
            return n.action == control.action && n.argument == control.argument;
        });
        EXPECT_NE(same, now.end()) << "the control pressed is gone";
        if (same != now.end()) expected.focus = static_cast<int>(same - now.begin());
        const std::string recipe = "&recipe=" + std::to_string(control.argument);
        switch (control.action) {
            case ControlAction::showFabricatorBook: expected.lunarBook = control.argument == 1; break;
            case ControlAction::showLunarPage: expected.lunarPage = static_cast<int>(control.argument); break;
            case ControlAction::craftRecipe:
            case ControlAction::craftLunarRecipe:
                if (control.enabled) {
                    const bool lunar = control.action == ControlAction::craftLunarRecipe;
                    EXPECT_TRUE(lastRequestEndsWith(lunar ? "fabricator/lunar_craft" : "fabricator/craft", recipe));
                    expected.requests = service.requests().size();  // the craft and its refreshes
                    EXPECT_GT(expected.requests, 0u);
                }
                break;
            default: ADD_FAILURE() << "an action the fabricator does not have"; break;
        }
        return expected;
    }

    // The bright outline the chosen tile has, lit or dim.
    bool chosenOutlineOn(const CanvasRect& b) const {
        return std::any_of(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) {
            return r.kind == UiDrawKind::Rect && r.outline && r.x == b.x0 && r.y == b.y0 && r.w == rectWidth(b) &&
                   r.h == rectHeight(b) && r.color[0] == 0.62f && r.color[1] == 0.88f;
        });
    }

    // Control k of the upgrade grid as drawn. A tile's state line (READY TO UPGRADE, LOCKED /
    // INSUFFICIENT, COMPLETE) reads bright when lit; the bar's line and the button's label too.
    GridLook upgradeGridLook(const UiControl& c, int k) const {
        GridLook look;
        const CanvasRect& b = c.box;
        if (k < UPGRADE_GRID_MODULES) {
            const UiDrawRecord* label = textAt(b.x0 + 9, b.y0 + 9);
            const UiDrawRecord* state = textAt(b.x0 + 17, b.y0 + 80);
            look.labelled = label != nullptr && label->text == c.label;
            look.lit = state != nullptr && state->color[0] > 0.8f;
            look.chosen = chosenOutlineOn(b);
        } else if (k == UPGRADE_GRID_EXPANSION_CONTROL) {
            const UiDrawRecord* line = textAt(34, 323);
            look.labelled = line != nullptr && line->text == c.label + " // " + c.value;
            look.lit = line != nullptr && line->color[0] > 0.8f;
        } else {
            const UiDrawRecord* label = textAt(458, 324);
            look.labelled = label != nullptr && label->text == c.label;
            look.lit = label != nullptr && label->color[0] > 0.8f;
        }
        look.focused = focusMarkOn(b);
        return look;
    }

    // The focus mark drawn at the box, and at no other.
    bool focusMarkOn(const CanvasRect& b) const {
        int marks = 0;
        bool here = false;
        for (const UiDrawRecord& r : log.records) {
            if (r.kind != UiDrawKind::FocusMark) continue;
            ++marks;
            here = here || (r.x == b.x0 && r.y == b.y0 && r.w == rectWidth(b) && r.h == rectHeight(b));
        }
        return here && marks == 1;
    }

    // From the panel just opened, the focus on its first control: the `forward` keys, taking turns,
    // step the focus on through every control and round past the last, Up and Left back; the focus
    // mark is drawn on the focused control alone, dim or not, and walking changes nothing else but
    // (`focusChoosesTile`, the upgrade grid) the chosen tile, which is each tile the focus reaches.
    void expectTheKeysWalkEveryControl(const std::function<ControlList()>& listed, const std::array<int, 3>& forward,
                                       const std::array<int, 2>& backward = {SDL_SCANCODE_UP, SDL_SCANCODE_LEFT},
                                       bool focusChoosesTile = false) {
        const StationOutcome start = outcome();
        const ControlList controls = listed();
        const int count = static_cast<int>(controls.size());
        ASSERT_GT(count, 2);
        draw();
        EXPECT_TRUE(focusMarkOn(controls[0].box)) << "from the first control";
        for (int step = 1; step <= count; ++step) {
            fx.press(forward[static_cast<std::size_t>(step % 3)]);
            const int at = step % count;
            SCOPED_TRACE(::testing::Message() << "forward to control " << at);
            draw();
            EXPECT_TRUE(focusMarkOn(controls[static_cast<std::size_t>(at)].box));
            if (focusChoosesTile && at < UPGRADE_GRID_MODULES) {
                EXPECT_TRUE(chosenOutlineOn(controls[static_cast<std::size_t>(at)].box)) << "the tile reached is chosen";
                EXPECT_EQ(game->drag.inventoryCursor, at);
            }
        }
        for (int step = 1; step <= 2; ++step) {
            fx.press(backward[static_cast<std::size_t>(step % 2)]);
            const int at = count - step;
            SCOPED_TRACE(::testing::Message() << "back to control " << at);
            draw();
            EXPECT_TRUE(focusMarkOn(controls[static_cast<std::size_t>(at)].box));
        }
        StationOutcome expected = start;
        expected.focus = count - 2;
        if (focusChoosesTile) expected.cursor = 0;  // the last tile walked; the bar and the button keep it
        EXPECT_EQ(outcome(), expected) << "moving the focus changes nothing else";
    }

    // What a press, or Enter, on control k of the upgrade grid leaves: the expansion asked for when
    // the bar is lit, the chosen tile's upgrade (Enter on a tile chooses it first) when its control
    // is lit, nothing else; the focus on the control.
    StationOutcome upgradeGridAfter(const UiControl& control, int k, const StationOutcome& before, bool enter) {
        StationOutcome expected = before;
        expected.focus = k;
        if (k < UPGRADE_GRID_MODULES) expected.cursor = k;  // a press or Enter on a tile chooses it
        if (!control.enabled) return expected;
        if (control.action == ControlAction::expandSafeRoom) {
            expected.expansions = expected.requests = 1;
            return expected;
        }
        if (k < UPGRADE_GRID_MODULES && !enter) return expected;  // a press on a tile only chooses it
        const int module = expected.cursor;
        const auto sent = service.requestsFor("safe_room/upgrade");
        EXPECT_EQ(sent.size(), 1u);
        if (!sent.empty()) EXPECT_NE(sent[0].body.find("module=" + std::to_string(module)), std::string::npos);
        expected.upgrades = expected.requests = 1;
        return expected;
    }
};

TEST_F(StationControls, UpgradeGridControlsAreDrawnWhereDeclaredAndActExactlyWhenEnabled) {
    int pressed = 0;
    for (const StationCase& c : upgradeGridStates()) {
        SCOPED_TRACE(c.name);
        open(PANEL_UPGRADE, c);
        const ControlList controls = upgradeGridControls(stationContextOf(*game));
        ASSERT_EQ(controls.size(), static_cast<std::size_t>(UPGRADE_GRID_MODULES + 2));
        ASSERT_TRUE(std::any_of(controls.begin(), controls.end(), [](const UiControl& k) { return !k.enabled; }));
        draw();
        for (int k = 0; k < static_cast<int>(controls.size()); ++k) {
            const UiControl& control = controls[static_cast<std::size_t>(k)];
            SCOPED_TRACE(::testing::Message() << "control " << k << " \"" << control.label << "\"");
            const GridLook look = upgradeGridLook(control, k);
            EXPECT_TRUE(look.labelled);
            EXPECT_EQ(look.lit, control.enabled);
            EXPECT_EQ(look.focused, control.selected);
            EXPECT_EQ(look.chosen, control.chosen);

            // Pressed at its centre and inside each corner: a tile only chosen, lit or dim.
            for (const test::PressPoint& p : test::pressPoints(control.box)) {
                SCOPED_TRACE(p.where);
                open(PANEL_UPGRADE, c);
                const StationOutcome before = outcome();
                fx.click(p.x, p.y);
                ++pressed;
                EXPECT_EQ(outcome(), upgradeGridAfter(control, k, before, false));
            }

            // Enter, or the interact key, on it once the keys walked there: the walk chose each tile
            // it passed, and UPGRADE SELECTED is lit as the tile chosen last is.
            open(PANEL_UPGRADE, c);
            for (int i = 0; i < k; ++i) fx.press(SDL_SCANCODE_DOWN);
            const UiControl walkedTo = upgradeGridControls(stationContextOf(*game))[static_cast<std::size_t>(k)];
            const StationOutcome before = outcome();
            fx.press(k % 2 == 0 ? static_cast<int>(SDL_SCANCODE_RETURN) : fx.bound(KeyAction::interact));
            ++pressed;
            EXPECT_EQ(outcome(), upgradeGridAfter(walkedTo, k, before, true)) << "on Enter";
        }
    }
    RecordProperty("presses", pressed);
}

// Down, Right and Tab step the focus on through the tiles, the expansion bar and UPGRADE SELECTED,
// Up and Left back, round past either end; the focus mark is drawn on the focused control alone,
// dim or not, each tile reached is the chosen one, and walking asks the service nothing.
TEST_F(StationControls, UpgradeGridKeysWalkEveryControlWithTheFocusMarkOnIt) {
    for (const StationCase& c : upgradeGridStates()) {
        SCOPED_TRACE(c.name);
        open(PANEL_UPGRADE, c);
        ASSERT_EQ(upgradeGridControls(stationContextOf(*game)).size(), static_cast<std::size_t>(UPGRADE_GRID_MODULES + 2));
        expectTheKeysWalkEveryControl([this] { return upgradeGridControls(stationContextOf(*game)); },
                                      {SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT, SDL_SCANCODE_TAB},
                                      {SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, true);
    }
}

TEST_F(StationControls, UpgradeGridPressesOnBlankPointsDoNothing) {
    const struct {
        const char* name;
        float x, y;
    } blanks[] = {
        {"title strip", 320, 30},
        {"between the first two tiles", 219, 100},
        {"between the tile rows", 100, 190},
        {"between the bar and the button", 417, 330},
        {"below the button", 520, 346},
    };
    for (const StationCase& c : upgradeGridStates()) {
        SCOPED_TRACE(c.name);
        for (const auto& b : blanks) {
            SCOPED_TRACE(b.name);
            open(PANEL_UPGRADE, c);
            ASSERT_EQ(controlAt(upgradeGridControls(stationContextOf(*game)), b.x, b.y), -1);
            const StationOutcome before = outcome();
            fx.click(b.x, b.y);
            EXPECT_EQ(outcome(), before);
            EXPECT_TRUE(game->core.inventoryOpen);
        }
    }
}

TEST_F(StationControls, FabricatorControlsAreDrawnWhereDeclaredAndActExactlyWhenEnabled) {
    int pressed = 0;
    for (const StationCase& c : fabricatorStates()) {
        SCOPED_TRACE(c.name);
        open(PANEL_FABRICATOR, c);
        const ControlList controls = fabricatorControls(stationContextOf(*game));
        ASSERT_TRUE(std::any_of(controls.begin(), controls.end(), [](const UiControl& k) { return !k.enabled; }));
        ASSERT_TRUE(std::any_of(controls.begin(), controls.end(),
                                [](const UiControl& k) { return k.enabled && k.kind == ControlKind::listRow; }));
        draw();
        for (int k = 0; k < static_cast<int>(controls.size()); ++k) {
            const UiControl& control = controls[static_cast<std::size_t>(k)];
            SCOPED_TRACE(::testing::Message() << "control " << k << " \"" << control.label << "\"");
            const GridLook look = fabricatorLook(control);
            EXPECT_TRUE(look.labelled);
            EXPECT_EQ(look.lit, control.enabled);
            EXPECT_EQ(look.focused, control.selected);
            if (control.kind == ControlKind::tab) EXPECT_EQ(look.chosen, control.chosen);

            for (const test::PressPoint& p : test::pressPoints(control.box)) {
                SCOPED_TRACE(p.where);
                open(PANEL_FABRICATOR, c);
                // From the other book or page, so that a missed press leaves it there.
                if (control.action == ControlAction::showFabricatorBook) game->safeRoomUi.upgradePanelFlag = control.argument == 0;
                if (control.action == ControlAction::showLunarPage) game->safeRoomUi.upgradeSelection = 1 - static_cast<int>(control.argument);
                const StationOutcome before = outcome();
                fx.click(p.x, p.y);
                ++pressed;
                EXPECT_EQ(outcome(), fabricatorAfter(control, k, before));
            }

            // Enter, or the interact key, on it once the keys walked there.
            open(PANEL_FABRICATOR, c);
            for (int i = 0; i < k; ++i) fx.press(SDL_SCANCODE_DOWN);
            const StationOutcome before = outcome();
            fx.press(k % 2 == 0 ? static_cast<int>(SDL_SCANCODE_RETURN) : fx.bound(KeyAction::interact));
            ++pressed;
            EXPECT_EQ(outcome(), fabricatorAfter(control, k, before)) << "on Enter";
        }
    }
    RecordProperty("presses", pressed);
}

// Down and Tab step the focus on through the books, the shown book's rows and the lunar pages, Up
// back, round past either end (Left and Right go across the columns); the focus mark is drawn on
// the focused control alone, dim or not, and walking shows no other book or page and asks nothing.
TEST_F(StationControls, FabricatorKeysWalkEveryControlWithTheFocusMarkOnIt) {
    for (const StationCase& c : fabricatorStates()) {
        SCOPED_TRACE(c.name);
        open(PANEL_FABRICATOR, c);
        expectTheKeysWalkEveryControl([this] { return fabricatorControls(stationContextOf(*game)); },
                                      {SDL_SCANCODE_DOWN, SDL_SCANCODE_TAB, SDL_SCANCODE_DOWN},
                                      {SDL_SCANCODE_UP, SDL_SCANCODE_UP});
    }
}

TEST_F(StationControls, FabricatorPressesOnBlankPointsDoNothing) {
    const struct {
        const char* name;
        float x, y;
        bool lunarOnly;  // a standard row lies there
    } blanks[] = {
        {"title strip", 200, 30, false},
        {"between the books", 483, 52, false},
        {"between two standard columns", 216, 80, false},
        {"between the lunar pages", 506, 310, true},
        {"under the last row", 300, 340, false},
    };
    for (const StationCase& c : fabricatorStates()) {
        SCOPED_TRACE(c.name);
        for (const auto& b : blanks) {
            SCOPED_TRACE(b.name);
            open(PANEL_FABRICATOR, c);
            if (b.lunarOnly && !game->safeRoomUi.upgradePanelFlag) continue;
            ASSERT_EQ(controlAt(fabricatorControls(stationContextOf(*game)), b.x, b.y), -1);
            const StationOutcome before = outcome();
            fx.click(b.x, b.y);
            EXPECT_EQ(outcome(), before);
            EXPECT_TRUE(game->core.inventoryOpen);
        }
    }
}

// ---- The faults these panels had, each seen as the player met it ----

// The expansion bar is dim for lack of scrap: a press on it asks the service nothing.
TEST_F(StationControls, ADimExpansionBarAsksTheServiceNothing) {
    open(PANEL_UPGRADE, {"base level 2, 1000 scrap", [](Game& g) {
                             newBase(g);
                             g.core.profile.safeRoomLevel = 2;
                             g.core.profile.scrap = 1000;  // the first room costs 1500
                             g.onlineClient.expansionLevel = 0;
                         }});
    draw();
    const UiDrawRecord* bar = textAt(34, 323);
    ASSERT_NE(bar, nullptr);
    EXPECT_LT(bar->color[0], 0.8f) << "drawn dim";
    fx.clickCentre(UPGRADE_EXPANSION_BAR);
    EXPECT_TRUE(service.requestsFor("safe_room/expand").empty());
    EXPECT_EQ(game->online.statusText.find("EXPANSION ERROR"), std::string::npos);
}

// A tile drawn LOCKED / INSUFFICIENT, chosen: UPGRADE SELECTED is drawn dim with it, and Enter or
// the interact key on the tile, or Enter or a click on UPGRADE SELECTED, says why on the banner and
// asks the service nothing.
TEST_F(StationControls, ALockedTileAndUpgradeSelectedSayWhyAndAskTheServiceNothing) {
    const struct {
        const char* name;
        int safeRoom;
        const char* why;
    } locks[] = {
        {"short of scrap", 2, "NEED 180 MORE SCRAP"},
        {"safe room too low", 1, "REQ SAFE LV2"},
    };
    enum class Press { enterOnTile, interactOnTile, enterOnButton, clickOnButton };
    for (const auto& lock : locks) {
        for (const Press press : {Press::enterOnTile, Press::interactOnTile, Press::enterOnButton, Press::clickOnButton}) {
            SCOPED_TRACE(::testing::Message() << lock.name << ", press " << static_cast<int>(press));
            open(PANEL_UPGRADE, {lock.name, [&lock](Game& g) {
                                     newBase(g);
                                     g.core.profile.safeRoomLevel = lock.safeRoom;
                                     g.drag.inventoryCursor = 1;  // WORKBENCH
                                 }});
            game->core.statusText.clear();
            draw();
            const CanvasRect tile = UPGRADE_TILES.box(1);
            const UiDrawRecord* state = textAt(tile.x0 + 17, tile.y0 + 80);
            ASSERT_NE(state, nullptr);
            EXPECT_EQ(state->text, "LOCKED / INSUFFICIENT");
            const UiControl button = upgradeGridControls(stationContextOf(*game))[UPGRADE_GRID_BUTTON_CONTROL];
            EXPECT_FALSE(button.enabled) << "UPGRADE SELECTED is dim with the locked tile chosen";
            switch (press) {
                case Press::enterOnTile:
                    fx.press(SDL_SCANCODE_DOWN);
                    fx.press(SDL_SCANCODE_RETURN);
                    break;
                case Press::interactOnTile:
                    fx.press(SDL_SCANCODE_DOWN);
                    fx.press(fx.bound(KeyAction::interact));
                    break;
                case Press::enterOnButton:
                    game->safeRoomUi.panelFocus = UPGRADE_GRID_BUTTON_CONTROL;
                    fx.press(SDL_SCANCODE_RETURN);
                    break;
                case Press::clickOnButton: fx.clickCentre(UPGRADE_BUTTON); break;
            }
            EXPECT_EQ(game->drag.inventoryCursor, 1);
            EXPECT_TRUE(service.requestsFor("safe_room/upgrade").empty());
            EXPECT_EQ(game->core.statusText, lock.why);
        }
    }
}

// One cursor on the upgrade grid: with SAFE ROOM chosen, the keys walk to MED BAY and it is drawn
// chosen, SAFE ROOM no longer; Enter there, then UPGRADE SELECTED by Enter and by the interact key,
// each upgrade MED BAY.
TEST_F(StationControls, TheKeysMoveTheChosenTileAndEveryUpgradeKeyWorksOnIt) {
    constexpr int SAFE_ROOM = 0;
    constexpr int MED_BAY = 5;
    open(PANEL_UPGRADE, {"safe room 2 and scrap to spare, SAFE ROOM chosen", [](Game& g) {
                             newBase(g);
                             g.core.profile.safeRoomLevel = 2;
                             g.core.profile.scrap = 100000;
                             g.drag.inventoryCursor = SAFE_ROOM;
                         }});
    for (int i = 0; i < MED_BAY; ++i) fx.press(SDL_SCANCODE_DOWN);
    draw();
    EXPECT_TRUE(chosenOutlineOn(UPGRADE_TILES.box(MED_BAY)));
    EXPECT_FALSE(chosenOutlineOn(UPGRADE_TILES.box(SAFE_ROOM)));
    ASSERT_TRUE(upgradeGridControls(stationContextOf(*game))[MED_BAY].enabled);
    fx.press(SDL_SCANCODE_RETURN);
    fx.press(SDL_SCANCODE_DOWN);  // the expansion bar
    fx.press(SDL_SCANCODE_DOWN);  // UPGRADE SELECTED
    ASSERT_EQ(game->safeRoomUi.panelFocus, UPGRADE_GRID_BUTTON_CONTROL);
    draw();
    EXPECT_TRUE(chosenOutlineOn(UPGRADE_TILES.box(MED_BAY)));
    fx.press(SDL_SCANCODE_RETURN);
    fx.press(fx.bound(KeyAction::interact));
    const auto sent = service.requestsFor("safe_room/upgrade");
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& request : sent) EXPECT_NE(request.body.find("module=5"), std::string::npos) << request.body;
}

}  // namespace
}  // namespace vn
