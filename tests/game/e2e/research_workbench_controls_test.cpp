// The research station and the workbench panels in the room, walked control by control as the real
// game object declares, draws and presses them: each control is drawn at its box with its label,
// lit exactly when it holds the focus and dim exactly when disabled; a press at its centre and one
// unit inside each corner does its work exactly when it is enabled, judged by the game's state and
// the fake service's request log; presses on blank points of a panel do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/hud_layout.h"
#include "core/panel_codes.h"
#include "game/game.h"
#include "game/rules/controls.h"
#include "game/rules/pointer_hits.h"
#include "game/rules/station_screens.h"
#include "game_fixture.h"
#include "press_points.h"
#include "render/hud_canvas.h"

namespace vn {
namespace {

struct BenchPanelCase {
    const char* name;
    std::function<void(Game&)> setup;
};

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

// What a press on the research station can change.
struct ResearchOutcome {
    int tab = 0;
    bool fromStash = false;
    int chosenItem = 0, focus = 0, chosenBlueprint = 0, page = 0;
    std::size_t experiments = 0, analyses = 0, requests = 0;
    bool operator==(const ResearchOutcome&) const = default;
};

class ResearchWorkbenchControls : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    UiDrawLog log;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel research and workbench controls test"));
        // Refused, so that no answer changes the profile between presses.
        service.answer("blueprint/research", R"({"ok":false,"error":"not_enough_scrap"})", 409);
        service.answer("blueprint/reverse_engineer", R"({"ok":false,"error":"not_found"})", 409);
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
        game->onlineClient.characterName = "KIT";
        game->onlineClient.visitActive = true;
        game->onlineClient.visitIsOwner = true;
        log.pointerSet = true;
        log.pointerX = -100;
        log.pointerY = -100;
    }

    // The owner's online safe room with the station's panel open, nothing asked yet.
    void open(int panel, const BenchPanelCase& c) {
        game->core.sceneMode = SceneMode::SafeRoom;
        game->online.onlineSafeRoomActive = true;
        game->setUi(UiScreen::InWorld);
        game->safeRoomUi = SafeRoomUiState{};
        game->drag = DragState{};
        game->online.openOverlay = PANEL_OVERLAY_NONE;
        game->core.inventoryOpen = true;
        game->safeRoomUi.stationPanel = panel;
        c.setup(*game);
        service.clearRequests();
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

    void draw() {
        Scene3DGLFrame frame;
        game->fillScene3DFrame(frame);
        log.records.clear();
        game->renderer3d.uiLog = &log;
        game->renderer3d.drawSafeRoomHudOverlay(frame, 1280, 720);
        game->renderer3d.uiLog = nullptr;
    }

    const UiDrawRecord* textAt(float x, float y) const {
        for (const UiDrawRecord& r : log.records) {
            if (r.kind == UiDrawKind::Text && r.x == x && r.y == y) return &r;
        }
        return nullptr;
    }
    const UiDrawRecord* fillAt(const CanvasRect& b) const {
        for (const UiDrawRecord& r : log.records) {
            if (r.kind == UiDrawKind::Rect && !r.outline && r.x == b.x0 && r.y == b.y0 && r.w == rectWidth(b) &&
                r.h == rectHeight(b)) {
                return &r;
            }
        }
        return nullptr;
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
        const ControlList controls = game->researchControls();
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
            if (control.kind != ControlKind::button && control.action != ControlAction::pageStep) {
                ASSERT_NE(fillAt(control.box), nullptr);
                EXPECT_EQ(fillAt(control.box)->color[1] > 0.15f, control.selected) << "lit as the focus";
            }

            for (const test::PressPoint& p : test::pressPoints(control.box)) {
                SCOPED_TRACE(p.where);
                open(PANEL_RESEARCH, c);
                const ResearchOutcome before = researchOutcome();
                fx.click(p.x, p.y);
                ++pressed;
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
            ASSERT_EQ(controlAt(game->researchControls(), b.x, b.y), -1);
            const ResearchOutcome before = researchOutcome();
            fx.click(b.x, b.y);
            EXPECT_EQ(researchOutcome(), before);
            EXPECT_TRUE(game->core.inventoryOpen);
        }
    }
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

}  // namespace
}  // namespace vn
