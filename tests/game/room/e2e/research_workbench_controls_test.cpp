// The research station and the workbench panels in the room, walked control by control as the real
// game object declares, draws and presses them: each control is drawn at its box with its label,
// lit exactly when it holds the focus and dim exactly when disabled; a press at its centre and one
// unit inside each corner does its work exactly when it is enabled, judged by the game's state and
// the fake service's request log; presses on blank points of a panel do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/hud_layout.h"
#include "core/panel_codes.h"
#include "game/room/station_screens_game.h"
#include "game/room/station_context_game.h"
#include "game/game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/items/pointer_hits.h"
#include "game/room/station_screens.h"
#include "../../e2e/game_fixture.h"
#include "../../e2e/station_panel_test.h"
#include "press_points.h"
#include "render/hud_canvas.h"

namespace vn {
namespace {

using BenchPanelCase = test::StationPanelCase;

// Stacks the service knows, so that an analysis is asked of it.
std::vector<ItemStack> benchStacks(int count) {
    std::vector<ItemStack> out;
    for (int i = 0; i < count; ++i) {
        ItemStack s;
        s.type = ItemType::combatMedkit;
        s.count = 1;
        s.uuid = "stack-" + std::to_string(i);
        out.push_back(s);
    }
    return out;
}

void benchBlueprints(Game& g, int count) { g.core.profile.blueprints.assign(static_cast<std::size_t>(count), Blueprint{}); }

// The research station on each tab: the experiment; the pack and the stash with an item chosen;
// the archive of 12 blueprints (two pages) on either page, and of 3 (one page, both steps dim).
std::vector<BenchPanelCase> researchStates() {
    const auto state = [](int tab, bool stash, int chosen, int blueprints, int page) {
        return [=](Game& g) {
            g.core.profile.pack = benchStacks(3);
            g.core.profile.stash = benchStacks(5);
            benchBlueprints(g, blueprints);
            g.safeRoomUi.researchTab = tab;
            g.safeRoomUi.researchFromStash = stash;
            g.core.inventorySelection = chosen;
            g.drag.inventoryFocus = stash ? AREA_STASH : AREA_PACK;
            g.safeRoomUi.researchPage = page;
            g.safeRoomUi.researchSelection = page * BLUEPRINT_ROWS_PER_PAGE + 1;
        };
    };
    return {
        {"experiment", state(0, false, 1, 0, 0)},
        {"reverse engineer, pack", state(1, false, 1, 0, 0)},
        {"reverse engineer, stash", state(1, true, 4, 0, 0)},
        {"archive, first of two pages", state(2, false, 1, 12, 0)},
        {"archive, last page", state(2, false, 1, 12, 1)},
        {"archive, one page", state(2, false, 1, 3, 0)},
    };
}

// The workbench on its gear (pack and stash, the rifle's slot empty, a mod installed and one
// chosen) and on its blueprints (12: two pages, the scrap for none or for all).
std::vector<BenchPanelCase> workbenchStates() {
    const auto gear = [](bool stash, int chosenItem, int chosenMod) {
        return [=](Game& g) {
            g.core.profile.pack = benchStacks(3);
            g.core.profile.stash = benchStacks(5);
            g.core.profile.weaponEquipped = {true, false, true};
            g.core.profile.weapons[0].modsMask = 1u << 1;
            g.core.weaponSlot = 0;
            g.safeRoomUi.workbenchFlag = {stash, false};
            g.core.inventorySelection = chosenItem;
            g.drag.inventoryFocus = chosenMod >= 0 ? AREA_MOD_SLOTS : (stash ? AREA_STASH : AREA_PACK);
            g.drag.inventoryCursor = chosenMod;
        };
    };
    const auto blueprints = [](int page, int scrap) {
        return [=](Game& g) {
            benchBlueprints(g, 12);
            g.core.profile.scrap = scrap;
            g.safeRoomUi.workbenchFlag = {false, true};
            g.safeRoomUi.workbenchPage = page;
            g.safeRoomUi.workbenchSelection = page * BLUEPRINT_ROWS_PER_PAGE + 1;
            g.drag.inventoryFocus = AREA_NONE;
        };
    };
    return {
        {"gear, pack, an item chosen", gear(false, 1, -1)},
        {"gear, stash, a mod slot chosen", gear(true, 2, 2)},
        {"blueprints, first page, no scrap", blueprints(0, 0)},
        {"blueprints, last page, scrap to spare", blueprints(1, 100000)},
    };
}

// A drawn box: its corner and size.
using BenchBox = std::array<float, 4>;

// The focus mark drawn on one box alone.
std::vector<BenchBox> marked(const CanvasRect& b) { return {BenchBox{b.x0, b.y0, rectWidth(b), rectHeight(b)}}; }

// What a press on the workbench can change.
struct WorkbenchOutcome {
    int weapon = 0;
    bool fromStash = false, blueprints = false;
    int focus = 0, cursor = 0, chosenItem = 0, chosenBlueprint = 0, page = 0;
    std::string banner;
    std::size_t salvages = 0, crafts = 0;
    bool operator==(const WorkbenchOutcome&) const = default;
};

// What a press on the research station can change.
struct ResearchOutcome {
    int tab = 0;
    bool fromStash = false;
    int chosenItem = 0, focus = 0, chosenBlueprint = 0, page = 0;
    std::size_t experiments = 0, analyses = 0, requests = 0;
    bool operator==(const ResearchOutcome&) const = default;
};

class ResearchWorkbenchControls : public test::StationPanelTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startOwnerVisit("Vantrel research and workbench controls test"));
        // Refused, so that no answer changes the profile between presses.
        service.answer("blueprint/research", R"({"ok":false,"error":"not_enough_scrap"})", 409);
        service.answer("blueprint/reverse_engineer", R"({"ok":false,"error":"not_found"})", 409);
    }

    ResearchOutcome researchOutcome() const {
        return {game->safeRoomUi.researchTab,
                game->safeRoomUi.researchFromStash,
                game->core.inventorySelection,
                game->drag.inventoryFocus,
                game->safeRoomUi.researchSelection,
                game->safeRoomUi.researchPage,
                service.requestsFor("blueprint/research").size(),
                service.requestsFor("blueprint/reverse_engineer").size(),
                service.requests().size()};
    }

    WorkbenchOutcome workbenchOutcome() const {
        return {game->core.weaponSlot,
                game->safeRoomUi.workbenchFlag[0],
                game->safeRoomUi.workbenchFlag[1],
                game->drag.inventoryFocus,
                game->drag.inventoryCursor,
                game->core.inventorySelection,
                game->safeRoomUi.workbenchSelection,
                game->safeRoomUi.workbenchPage,
                game->core.statusText,
                service.requestsFor("workbench/salvage").size(),
                service.requestsFor("blueprint/craft").size()};
    }

    // What a press on a research control leaves, judged from before it: its work when it is
    // enabled, nothing when it is not (only the page steps are ever dim).
    ResearchOutcome researchAfter(const UiControl& control, const ResearchOutcome& before) const {
        ResearchOutcome expected = before;
        const int argument = static_cast<int>(control.argument);
        switch (control.action) {
            case ControlAction::showResearchTab:
                expected.tab = argument;
                expected.chosenItem = 0;
                break;
            case ControlAction::runExperiment:
                expected.experiments = 1;
                expected.requests = service.requests().size();  // the experiment and its refreshes
                break;
            case ControlAction::showResearchSide:
                expected.fromStash = argument == 1;
                expected.focus = argument == 1 ? AREA_STASH : AREA_PACK;
                expected.chosenItem = 0;
                break;
            case ControlAction::chooseResearchItem: expected.chosenItem = argument; break;
            case ControlAction::reverseEngineerItem:
                expected.analyses = 1;
                expected.requests = service.requests().size();  // the analysis and its refreshes
                break;
            case ControlAction::chooseArchiveBlueprint: expected.chosenBlueprint = argument; break;
            case ControlAction::pageStep:
                if (control.enabled) expected.page += argument;
                break;
            default: ADD_FAILURE() << "an action the research station does not have"; break;
        }
        return expected;
    }

    // What a press on a workbench control leaves, judged from before it and from what it left
    // where that is the action's own word (a banner) or a service's answer.
    WorkbenchOutcome workbenchAfter(const UiControl& control, const WorkbenchOutcome& before,
                                    const WorkbenchOutcome& after, bool right) const {
        WorkbenchOutcome expected = before;
        const int argument = static_cast<int>(control.argument);
        // The right button picks a mod slot or a cell (and works on it); nothing else.
        const bool picks =
            control.action == ControlAction::chooseModSlot || control.action == ControlAction::chooseWorkbenchItem;
        if (right && !picks) return expected;
        switch (control.action) {
            case ControlAction::chooseWorkbenchWeapon:
                if (argument == 1) expected.banner = after.banner;  // the empty slot says how to fill it
                else expected.weapon = argument;
                if (argument == 1) EXPECT_FALSE(after.banner.empty());
                break;
            case ControlAction::showWorkbenchSide:
                expected.fromStash = argument == 1;
                expected.focus = argument == 1 ? AREA_STASH : AREA_PACK;
                expected.chosenItem = 0;
                expected.cursor = -1;
                break;
            case ControlAction::showWorkbenchBlueprints:
                expected.blueprints = true;
                expected.focus = AREA_NONE;
                break;
            case ControlAction::chooseModSlot:
                expected.focus = AREA_MOD_SLOTS;
                expected.cursor = argument;
                if (right) expected = after;  // the install or removal is the context action's
                EXPECT_EQ(after.cursor, argument);
                break;
            case ControlAction::chooseWorkbenchItem:
                expected.focus = before.fromStash ? AREA_STASH : AREA_PACK;
                expected.chosenItem = argument;
                expected.cursor = -1;
                if (right) {
                    expected.banner = after.banner;  // the context action's word on it
                    expected.salvages = after.salvages;
                }
                break;
            case ControlAction::salvageWorkbenchItem:
                // The first press arms the salvage (or says what to choose); it asks nothing yet.
                expected.banner = after.banner;
                EXPECT_FALSE(after.banner.empty());
                break;
            case ControlAction::showWorkbenchGear:
                expected.blueprints = false;
                expected.fromStash = false;
                expected.focus = AREA_PACK;
                expected.chosenItem = 0;
                break;
            case ControlAction::chooseWorkbenchBlueprint: expected.chosenBlueprint = argument; break;
            case ControlAction::craftChosenBlueprint:
                expected.banner = after.banner;
                expected.crafts = after.crafts;
                break;
            case ControlAction::pageStep:
                if (control.enabled) expected.page += argument;
                break;
            default: ADD_FAILURE() << "an action the workbench does not have"; break;
        }
        return expected;
    }

    // The boxes the focus mark is drawn at (corner and size), in drawing order.
    std::vector<BenchBox> focusMarks() const {
        std::vector<BenchBox> out;
        for (const UiDrawRecord& r : log.records) {
            if (r.kind == UiDrawKind::FocusMark) out.push_back({r.x, r.y, r.w, r.h});
        }
        return out;
    }

    // The panel's control list as the game declares it now.
    ControlList panelControls(int panel) const {
        return panel == PANEL_RESEARCH ? researchControls(stationContextOf(*game)) : workbenchPanelControls(stationContextOf(*game));
    }

    // Where a workbench control's label is written; cells have none.
    const UiDrawRecord* workbenchLabel(const UiControl& c) const {
        const CanvasRect& b = c.box;
        switch (c.action) {
            case ControlAction::chooseWorkbenchWeapon: return textAt(b.x0 + 10, b.y0 + 13);
            case ControlAction::showWorkbenchSide: return textAt(c.argument == 0 ? 360 : 446, 49);
            case ControlAction::showWorkbenchBlueprints: return textAt(555, 49);
            case ControlAction::chooseModSlot: return textAt(38, b.y0 + 8);
            case ControlAction::salvageWorkbenchItem: return textAt(390, 323);
            case ControlAction::showWorkbenchGear: return textAt(358, 49);
            case ControlAction::chooseWorkbenchBlueprint: return textAt(36, b.y0 + 6);
            case ControlAction::craftChosenBlueprint: return textAt(430, 306);
            case ControlAction::pageStep: return textAt(b.x0 + 10, 328);
            default: return nullptr;
        }
    }

    // Where a research control's label is written; cells have none.
    const UiDrawRecord* researchLabel(const UiControl& c) const {
        const CanvasRect& b = c.box;
        switch (c.action) {
            case ControlAction::showResearchTab: return textAt(b.x0 + 8, b.y0 + 8);
            case ControlAction::runExperiment: return textAt(72, 135);
            case ControlAction::showResearchSide: return textAt(c.argument == 0 ? 358 : 454, 85);
            case ControlAction::reverseEngineerItem: return textAt(420, 311);
            case ControlAction::chooseArchiveBlueprint: return textAt(32, b.y0 + 6);
            case ControlAction::pageStep: return textAt(b.x0 + 10, 328);
            default: return nullptr;
        }
    }
};

TEST_F(ResearchWorkbenchControls, ResearchControlsAreDrawnWhereDeclaredAndActExactlyWhenEnabled) {
    int pressed = 0;
    for (const BenchPanelCase& c : researchStates()) {
        SCOPED_TRACE(c.name);
        open(PANEL_RESEARCH, c);
        const ControlList controls = researchControls(stationContextOf(*game));
        draw();
        for (const UiControl& control : controls) {
            SCOPED_TRACE(::testing::Message() << "\"" << control.label << "\" " << control.argument);
            if (control.kind == ControlKind::itemCell) {
                ASSERT_NE(fillAt(control.box), nullptr);
            } else {
                const UiDrawRecord* label = researchLabel(control);
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text, control.label);
                if (control.action == ControlAction::pageStep) EXPECT_EQ(label->color[0] > 0.6f, control.enabled);
            }
            EXPECT_EQ(focusMarks(), control.selected ? marked(control.box) : focusMarks())
                << "the focus mark on the focused control";
            if (control.kind != ControlKind::button && control.action != ControlAction::pageStep) {
                ASSERT_NE(fillAt(control.box), nullptr);
                EXPECT_EQ(fillAt(control.box)->color[1] > 0.15f, control.chosen) << "lit as chosen";
            }

            for (const test::PressPoint& p : test::pressPoints(control.box)) {
                SCOPED_TRACE(p.where);
                open(PANEL_RESEARCH, c);
                const ResearchOutcome before = researchOutcome();
                fx.click(p.x, p.y);
                ++pressed;
                const ResearchOutcome expected = researchAfter(control, before);
                EXPECT_EQ(researchOutcome(), expected);
            }
        }
    }
    RecordProperty("presses", pressed);
}

TEST_F(ResearchWorkbenchControls, ResearchPressesOnBlankPointsDoNothing) {
    const struct {
        const char* name;
        float x, y;
        int tab;  // the tab it is blank on; -1 on every tab
    } blanks[] = {
        {"title strip", 320, 30, -1},
        {"between the first two tabs", 161, 58, -1},
        {"right of the tabs", 500, 58, -1},
        {"under the experiment's card", 200, 260, 0},
        {"between the pack and stash switches", 444, 90, 1},
        {"left of the grids", 200, 200, 1},
        {"between the archive pager's steps", 109, 332, 2},
        {"right of the archive rows", 500, 150, 2},
    };
    for (const BenchPanelCase& c : researchStates()) {
        SCOPED_TRACE(c.name);
        for (const auto& b : blanks) {
            SCOPED_TRACE(b.name);
            open(PANEL_RESEARCH, c);
            if (b.tab >= 0 && b.tab != game->safeRoomUi.researchTab) continue;
            ASSERT_EQ(controlAt(researchControls(stationContextOf(*game)), b.x, b.y), -1);
            const ResearchOutcome before = researchOutcome();
            fx.click(b.x, b.y);
            EXPECT_EQ(researchOutcome(), before);
            EXPECT_TRUE(game->core.inventoryOpen);
        }
    }
}

TEST_F(ResearchWorkbenchControls, WorkbenchControlsAreDrawnWhereDeclaredAndActExactlyWhenEnabled) {
    int pressed = 0;
    for (const BenchPanelCase& c : workbenchStates()) {
        SCOPED_TRACE(c.name);
        open(PANEL_WORKBENCH, c);
        const ControlList controls = workbenchPanelControls(stationContextOf(*game));
        draw();
        for (const UiControl& control : controls) {
            SCOPED_TRACE(::testing::Message() << "\"" << control.label << "\" " << control.argument);
            if (control.kind == ControlKind::itemCell) {
                ASSERT_NE(fillAt(control.box), nullptr);
            } else {
                const UiDrawRecord* label = workbenchLabel(control);
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text, control.label);
                if (control.action == ControlAction::pageStep) EXPECT_EQ(label->color[0] > 0.6f, control.enabled);
            }
            EXPECT_EQ(focusMarks(), control.selected ? marked(control.box) : focusMarks())
                << "the focus mark on the focused control";
            if (control.kind == ControlKind::listRow || control.kind == ControlKind::itemCell ||
                control.action == ControlAction::chooseWorkbenchWeapon ||
                control.action == ControlAction::showWorkbenchSide) {
                ASSERT_NE(fillAt(control.box), nullptr);
                EXPECT_EQ(fillAt(control.box)->color[1] > 0.15f, control.chosen) << "lit as chosen";
            }

            for (const bool right : {false, true}) {
                for (const test::PressPoint& p : test::pressPoints(control.box)) {
                    SCOPED_TRACE(::testing::Message() << p.where << (right ? " (right button)" : ""));
                    open(PANEL_WORKBENCH, c);
                    game->core.statusText.clear();
                    const WorkbenchOutcome before = workbenchOutcome();
                    fx.click(p.x, p.y, right ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT);
                    ++pressed;
                    const WorkbenchOutcome after = workbenchOutcome();
                    const WorkbenchOutcome expected = workbenchAfter(control, before, after, right);
                    EXPECT_EQ(after, expected);
                }
            }
        }
    }
    RecordProperty("presses", pressed);
}

TEST_F(ResearchWorkbenchControls, WorkbenchPressesOnBlankPointsDoNothing) {
    const struct {
        const char* name;
        float x, y;
        int blueprints;  // 1: blank on the blueprints alone, 0: on the gear alone, -1: on both
    } blanks[] = {
        {"title strip", 320, 30, -1},
        {"between the first two weapons", 121, 70, 0},
        {"under the mod slots", 150, 270, 0},
        {"where the BLUEPRINT tab is on the gear", 580, 52, 1},
        {"between the pager's steps", 113, 332, 1},
        {"right of the blueprint rows", 380, 150, 1},
    };
    for (const BenchPanelCase& c : workbenchStates()) {
        SCOPED_TRACE(c.name);
        for (const auto& b : blanks) {
            SCOPED_TRACE(b.name);
            open(PANEL_WORKBENCH, c);
            if (b.blueprints >= 0 && (b.blueprints == 1) != game->safeRoomUi.workbenchFlag[1]) continue;
            ASSERT_EQ(controlAt(workbenchPanelControls(stationContextOf(*game)), b.x, b.y), -1);
            const WorkbenchOutcome before = workbenchOutcome();
            fx.click(b.x, b.y);
            EXPECT_EQ(workbenchOutcome(), before);
            EXPECT_TRUE(game->core.inventoryOpen);
        }
    }
}

// Every state of both panels as their walks open it, with the panel it is on.
struct BenchKeysCase {
    int panel;
    BenchPanelCase state;
};

std::vector<BenchKeysCase> benchKeysCases() {
    std::vector<BenchKeysCase> out;
    for (const BenchPanelCase& c : researchStates()) out.push_back({PANEL_RESEARCH, c});
    for (const BenchPanelCase& c : workbenchStates()) out.push_back({PANEL_WORKBENCH, c});
    return out;
}

// Down, Right and Tab step the focus on through every control of the list, Up and Left back, round
// past either end, and the focus mark is drawn on the focused control alone, dim or not.
TEST_F(ResearchWorkbenchControls, TheKeysWalkEveryControlWithTheFocusMarkOnIt) {
    const int forward[] = {SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT, SDL_SCANCODE_TAB};
    const int backward[] = {SDL_SCANCODE_UP, SDL_SCANCODE_LEFT};
    for (const BenchKeysCase& c : benchKeysCases()) {
        SCOPED_TRACE(c.state.name);
        open(c.panel, c.state);  // the focus on the first control
        const ControlList controls = panelControls(c.panel);
        const int count = static_cast<int>(controls.size());
        ASSERT_GT(count, 1);
        for (int step = 1; step <= count; ++step) {
            fx.press(forward[step % 3]);
            const int at = step % count;
            SCOPED_TRACE(::testing::Message() << "forward to control " << at);
            draw();
            EXPECT_EQ(focusMarks(), marked(controls[static_cast<std::size_t>(at)].box));
        }
        for (int step = 1; step <= 2; ++step) {
            fx.press(backward[step % 2]);
            const int at = count - step;
            SCOPED_TRACE(::testing::Message() << "back to control " << at);
            draw();
            EXPECT_EQ(focusMarks(), marked(controls[static_cast<std::size_t>(at)].box));
        }
        EXPECT_TRUE(service.requests().empty()) << "moving the focus asks nothing";
    }
}

// Enter (or the interact key, taking turns with it) on each control, walked to by Down, does what
// a press on it does exactly when it is enabled, and leaves the focus on it while it is listed.
TEST_F(ResearchWorkbenchControls, EnterOnEveryControlActsExactlyWhenEnabled) {
    int pressed = 0;
    for (const BenchKeysCase& c : benchKeysCases()) {
        SCOPED_TRACE(c.state.name);
        open(c.panel, c.state);
        const ControlList controls = panelControls(c.panel);
        for (int k = 0; k < static_cast<int>(controls.size()); ++k) {
            const UiControl& control = controls[static_cast<std::size_t>(k)];
            SCOPED_TRACE(::testing::Message() << "control " << k << " \"" << control.label << "\" " << control.argument);
            open(c.panel, c.state);
            for (int i = 0; i < k; ++i) fx.press(SDL_SCANCODE_DOWN);
            game->core.statusText.clear();
            const ResearchOutcome researchBefore = researchOutcome();
            const WorkbenchOutcome workbenchBefore = workbenchOutcome();
            fx.press(k % 2 == 0 ? static_cast<int>(SDL_SCANCODE_RETURN) : fx.bound(KeyAction::interact));
            ++pressed;
            if (c.panel == PANEL_RESEARCH) {
                EXPECT_EQ(researchOutcome(), researchAfter(control, researchBefore));
            } else {
                const WorkbenchOutcome after = workbenchOutcome();
                EXPECT_EQ(after, workbenchAfter(control, workbenchBefore, after, false));
            }
            // The focus stays on the control, or, where the press showed another list, on one of it.
            const ControlList now = panelControls(c.panel);
            const auto focused = std::find_if(now.begin(), now.end(), [](const UiControl& n) { return n.selected; });
            ASSERT_NE(focused, now.end());
            const bool stillListed = std::any_of(now.begin(), now.end(), [&](const UiControl& n) {
                return n.action == control.action && n.argument == control.argument;
            });
            if (stillListed) {
                EXPECT_EQ(focused->action, control.action);
                EXPECT_EQ(focused->argument, control.argument);
            }
        }
    }
    RecordProperty("presses", pressed);
}

// ---- The faults these panels had, each seen as the player met it ----

// The archive's PREV on its first page and NEXT on its last do nothing: they are drawn dim, and
// the other step lit.
TEST_F(ResearchWorkbenchControls, TheArchivesPageStepsAreDimAtEitherEnd) {
    for (const int page : {0, 1}) {
        SCOPED_TRACE(page);
        open(PANEL_RESEARCH, {"archive of 12", [page](Game& g) {
                                  benchBlueprints(g, 12);
                                  g.safeRoomUi.researchTab = 2;
                                  g.safeRoomUi.researchPage = page;
                              }});
        draw();
        const UiDrawRecord* previous = textAt(RESEARCH_PREVIOUS_PAGE.x0 + 10, 328);
        const UiDrawRecord* next = textAt(RESEARCH_NEXT_PAGE.x0 + 10, 328);
        ASSERT_NE(previous, nullptr);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(previous->color[0] > 0.6f, page == 1) << "< PREV";
        EXPECT_EQ(next->color[0] > 0.6f, page == 0) << "NEXT >";
    }
}

// The blueprints' PREV on the first page and NEXT on the last do nothing: they are drawn dim.
TEST_F(ResearchWorkbenchControls, TheWorkbenchBlueprintStepsAreDimAtEitherEnd) {
    for (const int page : {0, 1}) {
        SCOPED_TRACE(page);
        open(PANEL_WORKBENCH, {"blueprints of 12", [page](Game& g) {
                                   benchBlueprints(g, 12);
                                   g.safeRoomUi.workbenchFlag = {false, true};
                                   g.safeRoomUi.workbenchPage = page;
                               }});
        draw();
        const UiDrawRecord* previous = textAt(WORKBENCH_PREVIOUS_PAGE.x0 + 10, 328);
        const UiDrawRecord* next = textAt(WORKBENCH_NEXT_PAGE.x0 + 10, 328);
        ASSERT_NE(previous, nullptr);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(previous->color[0] > 0.6f, page == 1) << "< PREV";
        EXPECT_EQ(next->color[0] > 0.6f, page == 0) << "NEXT >";
    }
}

// The item cells of both panels are drawn from their controls: each at its box with the item its
// argument (its cell) names, which shows by its count, and only where a control is declared. A
// frame whose list names another item for a cell, or leaves a cell out, is drawn that way.
TEST_F(ResearchWorkbenchControls, ItemCellsAreDrawnFromTheirControls) {
    struct CellCase {
        const char* name;
        int panel;
        ControlAction action;
        bool stash;
    };
    const CellCase cases[] = {
        {"research, the pack", PANEL_RESEARCH, ControlAction::chooseResearchItem, false},
        {"research, the stash", PANEL_RESEARCH, ControlAction::chooseResearchItem, true},
        {"workbench, the pack", PANEL_WORKBENCH, ControlAction::chooseWorkbenchItem, false},
        {"workbench, the stash", PANEL_WORKBENCH, ControlAction::chooseWorkbenchItem, true},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.panel, {c.name, [&c](Game& g) {
                           // Each stack counts its place plus two: a cell shows which item it holds.
                           std::vector<ItemStack> stacks = benchStacks(5);
                           for (std::size_t i = 0; i < stacks.size(); ++i) stacks[i].count = static_cast<int>(i) + 2;
                           (c.stash ? g.core.profile.stash : g.core.profile.pack) = stacks;
                           g.safeRoomUi.researchTab = 1;
                           g.safeRoomUi.researchFromStash = c.stash;
                           g.safeRoomUi.workbenchFlag = {c.stash, false};
                           g.drag.inventoryFocus = c.stash ? AREA_STASH : AREA_PACK;
                       }});
        Scene3DGLFrame frame;
        game->fillScene3DFrame(frame);
        // The first cell names the fourth item; the second cell is left out.
        ControlList changed;
        CanvasRect first{}, second{};
        int cells = 0;
        for (const UiControl& control : frame.stationControls) {
            if (control.action != c.action) {
                changed.push_back(control);
                continue;
            }
            ++cells;
            if (control.argument == 0) {
                first = control.box;
                UiControl renamed = control;
                renamed.argument = 3;
                changed.push_back(renamed);
            } else if (control.argument == 1) {
                second = control.box;
            } else {
                changed.push_back(control);
            }
        }
        ASSERT_GT(cells, 5);
        frame.stationControls = changed;
        log.records.clear();
        game->renderer3d.uiLog = &log;
        game->renderer3d.drawSafeRoomHudOverlay(frame, 1280, 720);
        game->renderer3d.uiLog = nullptr;
        const auto countAt = [&](const CanvasRect& b) -> std::string {
            const float side = rectWidth(b);
            const UiDrawRecord* drawn = textAt(b.x0 + side - 10, b.y0 + side - 9);
            return drawn != nullptr ? drawn->text : std::string();
        };
        const auto outlined = [&](const CanvasRect& b) {
            return std::any_of(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) {
                return r.kind == UiDrawKind::Rect && r.outline && r.x == b.x0 && r.y == b.y0 && r.w == rectWidth(b);
            });
        };
        EXPECT_EQ(countAt(first), "5") << "the first cell does not show the item its control names";
        EXPECT_FALSE(outlined(second)) << "a cell with no control is drawn";
        EXPECT_EQ(countAt(second), "");
        for (const UiControl& control : changed) {
            if (control.action != c.action || control.argument < 2 || control.argument > 4) continue;
            EXPECT_EQ(countAt(control.box), std::to_string(control.argument + 2)) << "cell " << control.argument;
        }
    }
}

}  // namespace
}  // namespace vn
