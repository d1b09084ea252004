// The safe room builder's panel and the deployment map walked control by control on the real game
// object: each control is drawn at its box with its label, dim exactly when disabled and lit
// exactly when it is the chosen one; a press at its centre and one unit inside each corner does
// its work exactly when it takes a press, judged by the game's state and the fake service's
// request log; presses on blank points of the panels do nothing. The map's keys walk its controls
// with the focus mark on the focused one, and Enter acts exactly where a press does.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/builder_codes.h"
#include "core/builder_panel_layout.h"
#include "core/hud_layout.h"
#include "core/panel_codes.h"
#include "game/room/station_context_game.h"
#include "game/game.h"
#include "game/room/builder_panel_controls.h"
#include "game/rules/screens/controls.h"
#include "game/rules/safe_room/deployment.h"
#include "game/room/deployment_map_controls.h"
#include "game/room/safe_room_panel_controls_game.h"
#include "../../e2e/focus_marks.h"
#include "../../e2e/game_fixture.h"
#include "press_points.h"
#include "render/hud_canvas.h"

namespace vn {
namespace {

struct BuilderWalkCase {
    const char* name;
    std::function<void(Game&)> setup;
};

// Ten decor entries in stock, the third and the last used up; the decor row `row` chosen.
void decorStock(Game& g, int row) {
    for (int i = 0; i < 10; ++i) {
        const int left = i == 2 || i == 9 ? 0 : 2;
        g.onlineClient.decorStock.push_back(OnlineDecorStock{100 + i, "DECOR " + std::to_string(i), left, 0});
    }
    g.safeRoomUi.builderDecorIndex = row;
}

void tool(Game& g, int t) { g.safeRoomUi.builderMode = t; }

// Every page, the SELECT page with and without a picked decor, and a page under B's question.
std::vector<BuilderWalkCase> builderCases() {
    return {
        {"paint page, colour 6",
         [](Game& g) {
             tool(g, BUILDER_TOOL_PAINT);
             g.safeRoomUi.builderColor = 6;
         }},
        {"decor page, ten in stock, a placeable row chosen",
         [](Game& g) {
             tool(g, BUILDER_TOOL_DECOR);
             decorStock(g, 1);
         }},
        {"decor page, a used-up row chosen",
         [](Game& g) {
             tool(g, BUILDER_TOOL_DECOR);
             decorStock(g, 2);
         }},
        {"decor page, no stock", [](Game& g) { tool(g, BUILDER_TOOL_DECOR); }},
        {"module page, research chosen",
         [](Game& g) {
             tool(g, BUILDER_TOOL_MODULES);
             g.safeRoomUi.builderSelection = 5;
         }},
        {"select page, nothing picked", [](Game& g) { tool(g, BUILDER_TOOL_SELECT); }},
        {"select page, a decor picked",
         [](Game& g) {
             tool(g, BUILDER_TOOL_SELECT);
             g.safeRoomUi.builderPickedDecorId = 4097;
         }},
        {"decor page under the question, NO chosen",
         [](Game& g) {
             tool(g, BUILDER_TOOL_DECOR);
             decorStock(g, 0);
             g.safeRoomUi.expansionAsked = true;
         }},
        {"select page under the question, YES chosen",
         [](Game& g) {
             tool(g, BUILDER_TOOL_SELECT);
             g.safeRoomUi.builderPickedDecorId = 4097;
             g.safeRoomUi.expansionAsked = true;
             g.safeRoomUi.expansionYesChosen = true;
         }},
    };
}

// What a press on the builder can change.
struct BuilderWalkOutcome {
    bool open = false;
    int tool = 0, color = 0, module = 0, decorRow = 0, rotation = 0, snap = 0;
    bool placing = false;
    int placeKind = 0;
    std::int64_t picked = 0;
    bool asked = false, yesChosen = false;
    std::string status;
    std::size_t removals = 0, expansions = 0, requests = 0;
    bool operator==(const BuilderWalkOutcome&) const = default;
};

struct MapWalkCase {
    const char* name;
    std::function<void(Game&)> setup;
};

// A base at teleporter and safe-room level `levels`, with `scrap`, the world and difficulty chosen.
std::function<void(Game&)> mapState(int levels, int scrap, int world, int difficulty, int extracts, int level) {
    return [=](Game& g) {
        Profile& p = g.core.profile;
        p.teleporterLevel = p.safeRoomLevel = levels;
        p.scrap = scrap;
        p.extracts = extracts;
        p.level = level;
        g.mission.deploySelection = world;
        g.mission.deployDifficulty = difficulty;
    };
}

// DERELICT SHIP's route as the service lists it once unlocked.
OnlineTeleporterRoute shipUnlocked() { return {"derelict_ship", "DERELICT SHIP", 3, 3, 1800, true}; }

// Each kind of deploy button (deploy, unlock within reach and not, a pending world, a route out of
// reach) and each difficulty open and locked.
std::vector<MapWalkCase> mapCases() {
    return {
        {"a new base on W13, HARD and HERO locked", mapState(1, 0, 0, 0, 0, 1)},
        {"LUNA wants 900 scrap, 100 at hand, HARD open", mapState(2, 100, 1, 1, 1, 9)},
        {"LUNA's 900 scrap at hand", mapState(2, 5000, 1, 0, 0, 9)},
        {"SHIP out of the teleporter's reach", mapState(2, 5000, 2, 0, 0, 9)},
        {"SHIP unlocked, its world pending, HERO open",
         [](Game& g) {
             mapState(3, 5000, 2, 2, 1, 50)(g);
             g.onlineClient.teleporterRoutes = {shipUnlocked()};
         }},
    };
}

// What a press on the map can change.
struct MapWalkOutcome {
    int world = 0, difficulty = 0;
    std::string banner;
    std::size_t deploys = 0, unlocks = 0, requests = 0;
    bool operator==(const MapWalkOutcome&) const = default;
};

class BuilderAndMapControls : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    UiDrawLog log;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel builder and map controls test"));
        // Refused, so that no answer changes the room between presses.
        service.answer("safe_room/decor_remove", R"({"ok":false,"error":"not_found"})", 404);
        service.answer("safe_room/expand", R"({"ok":false,"error":"not_enough_scrap"})", 409);
        // A deploy stops at the party's check and an unlock is refused: the map stays as it was.
        service.answer("party/status", R"({"ok":false,"error":"server_busy"})", 503);
        service.answer("safe_room/teleporter_unlock", R"({"ok":false,"error":"not_enough_scrap"})", 409);
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
        game->onlineClient.characterName = "KIT";
        game->onlineClient.visitActive = true;
        game->onlineClient.visitIsOwner = true;
        log.pointerSet = true;
        log.pointerX = -100;
        log.pointerY = -100;
    }

    // The owner's online safe room with the builder open, nothing asked yet.
    void openBuilder(const BuilderWalkCase& c) {
        game->core.sceneMode = SceneMode::SafeRoom;
        game->online.onlineSafeRoomActive = true;
        game->setUi(UiScreen::InWorld);
        game->safeRoomUi = SafeRoomUiState{};
        game->online.openOverlay = PANEL_OVERLAY_NONE;
        game->core.inventoryOpen = false;
        game->onlineClient.decorStock.clear();
        game->onlineClient.expansionLevel = 0;
        game->online.statusText.clear();
        game->safeRoomUi.builderActive = true;
        c.setup(*game);
        service.clearRequests();
    }

    // The owner's online safe room with the deployment map open, nothing asked yet.
    void openMap(const MapWalkCase& c) {
        game->core.sceneMode = SceneMode::SafeRoom;
        game->online.onlineSafeRoomActive = true;
        game->setUi(UiScreen::InWorld);
        game->safeRoomUi = SafeRoomUiState{};
        game->online.openOverlay = PANEL_OVERLAY_NONE;
        game->onlineClient.teleporterRoutes.clear();
        game->core.inventoryOpen = true;
        game->safeRoomUi.stationPanel = PANEL_DEPLOYMENT;
        game->core.statusText = "MAP OPEN";
        c.setup(*game);
        service.clearRequests();
    }

    MapWalkOutcome mapOutcome() const {
        return {game->mission.deploySelection,
                game->mission.deployDifficulty,
                game->core.statusText,
                service.requestsFor("party/status").size(),
                service.requestsFor("safe_room/teleporter_unlock").size(),
                service.requests().size()};
    }

    // The outcome a press on an enabled map control should leave, from the one before it.
    MapWalkOutcome mapWork(const UiControl& c, MapWalkOutcome o) const {
        switch (c.action) {
            case ControlAction::chooseDeployWorld: o.world = static_cast<int>(c.argument); break;
            case ControlAction::chooseDeployDifficulty: o.difficulty = static_cast<int>(c.argument); break;
            case ControlAction::deploySelectedWorld: {
                // A deploy asks for the party, an unlock for the route: each refused, in words.
                const MapWalkOutcome now = mapOutcome();
                EXPECT_EQ(now.deploys > 0, c.label == "DEPLOY");
                EXPECT_EQ(now.unlocks, c.label == "DEPLOY" ? 0u : 1u);
                EXPECT_NE(now.banner, o.banner);
                o.deploys = now.deploys;
                o.unlocks = now.unlocks;
                o.requests = now.requests;
                o.banner = now.banner;
                break;
            }
            default: ADD_FAILURE() << "an action the map does not have"; break;
        }
        return o;
    }

    BuilderWalkOutcome builderOutcome() const {
        const SafeRoomUiState& ui = game->safeRoomUi;
        return {ui.builderActive,
                ui.builderMode,
                ui.builderColor,
                ui.builderSelection,
                ui.builderDecorIndex,
                ui.builderRotation,
                ui.builderSnap,
                ui.builderPlacing,
                ui.builderPlaceKind,
                ui.builderPickedDecorId,
                ui.expansionAsked,
                ui.expansionYesChosen,
                game->online.statusText,
                service.requestsFor("safe_room/decor_remove").size(),
                service.requestsFor("safe_room/expand").size(),
                service.requests().size()};
    }

    // The outcome a press on the control should leave, worked out from the one before it.
    BuilderWalkOutcome builderWork(const UiControl& c, BuilderWalkOutcome o) const {
        static const char* const TOOL_WORDS[4] = {"BUILD TOOL // PAINT", "BUILD TOOL // DECOR", "BUILD TOOL // MODULES",
                                                  "BUILD TOOL // SELECT"};
        const int arg = static_cast<int>(c.argument);
        switch (c.action) {
            case ControlAction::chooseBuilderTool:
                o.tool = arg;
                if (arg != BUILDER_TOOL_SELECT) o.picked = 0;
                o.status = TOOL_WORDS[arg];
                break;
            case ControlAction::chooseFloorColor: o.color = arg; break;
            case ControlAction::chooseBuilderModule:
                o.module = arg;
                o.status = std::string("PREVIEW // ") + BUILDER_MODULE_NAMES[static_cast<std::size_t>(arg)];
                break;
            case ControlAction::chooseDecorRow:
                o.decorRow = arg;
                o.status = "PREVIEW // DECOR " + std::to_string(arg);
                break;
            case ControlAction::startBuilderPlacement:
                if (o.tool == BUILDER_TOOL_MODULES) {
                    o.placing = true;
                    o.placeKind = PLACE_MOVE_MODULE;
                    o.status = std::string("MOVE ") + BUILDER_MODULE_NAMES[static_cast<std::size_t>(o.module)] +
                               " // LMB CONFIRM // RMB CANCEL";
                } else if (o.tool == BUILDER_TOOL_SELECT) {
                    o.placing = true;
                    o.placeKind = PLACE_MOVE_DECOR;
                    o.status = "MOVE DECOR // LMB CONFIRM // RMB CANCEL";
                } else if (o.decorRow < static_cast<int>(game->onlineClient.decorStock.size()) &&
                           game->onlineClient.decorStock[static_cast<std::size_t>(o.decorRow)].quantity > 0) {
                    o.placing = true;
                    o.placeKind = PLACE_DECOR;
                    o.status = "PLACE DECOR // LMB CONFIRM // RMB CANCEL";
                } else {
                    o.status = "NO PLACEABLE DECOR SELECTED";
                }
                break;
            case ControlAction::rotateBuilderPiece:  // one 15 degree step and its words, as R and the wheel
                o.rotation = (o.rotation + 15) % 360;
                o.status = "ROTATION " + std::to_string(o.rotation) + " DEG";
                break;
            case ControlAction::stepBuilderSnap: {  // one step and its words, as G
                static const char* const SNAP_WORDS[3] = {"SNAP 1.00 TILE", "SNAP 0.50 TILE", "SNAP 0.25 TILE"};
                o.snap = (o.snap + 1) % 3;
                o.status = SNAP_WORDS[o.snap];
                break;
            }
            case ControlAction::removePickedDecor:
                o.removals = o.requests = 1;  // refused: the pick stays, and nothing is reloaded
                o.status = game->online.statusText;
                EXPECT_EQ(o.status.rfind("REMOVE ERROR // ", 0), 0u) << o.status;
                break;
            case ControlAction::close:
                o.open = false;
                o.asked = o.yesChosen = false;
                break;
            case ControlAction::answerExpansion:
                o.asked = o.yesChosen = false;
                if (arg == 1) {
                    o.expansions = 1;
                    o.requests = service.requests().size();  // refused, in the service's words
                    o.status = game->online.statusText;
                    EXPECT_EQ(o.status.rfind("EXPANSION ERROR // ", 0), 0u) << o.status;
                } else {
                    o.status = "EXPANSION CANCELLED";
                }
                break;
            default: ADD_FAILURE() << "an action the builder does not have"; break;
        }
        return o;
    }

    // The words drawn inside a box, the last drawn there; none when nothing says `label`.
    const UiDrawRecord* labelIn(const CanvasRect& b, const std::string& label) const {
        const UiDrawRecord* found = nullptr;
        for (const UiDrawRecord& r : log.records) {
            if (r.kind == UiDrawKind::Text && r.text == label && b.contains(r.x, r.y)) found = &r;
        }
        return found;
    }
    // The boxes the focus mark is drawn at, as corner and size.
    std::vector<std::array<float, 4>> mapFocusMarks() {
        fx.drawSafeRoomHud(log);
        return test::focusMarkBoxes(log);
    }
    static std::vector<std::array<float, 4>> mapMarkedAt(const CanvasRect& b) { return test::focusMarkOnlyAt(b); }
    // The fill and the outline drawn at a box, the last of each.
    const UiDrawRecord* rectAt(const CanvasRect& b, bool outline) const {
        const UiDrawRecord* found = nullptr;
        for (const UiDrawRecord& r : log.records) {
            if (r.kind == UiDrawKind::Rect && r.outline == outline && r.x == b.x0 && r.y == b.y0 &&
                r.w == rectWidth(b) && r.h == rectHeight(b)) {
                found = &r;
            }
        }
        return found;
    }
};

TEST_F(BuilderAndMapControls, BuilderControlsAreDrawnWhereDeclaredAndActExactlyWhenTheyTakeAPress) {
    int pressed = 0;
    for (const BuilderWalkCase& c : builderCases()) {
        SCOPED_TRACE(c.name);
        openBuilder(c);
        const ControlList controls = builderPanelControlsOf(stationContextOf(*game));
        fx.drawSafeRoomHud(log);
        for (int k = 0; k < static_cast<int>(controls.size()); ++k) {
            const UiControl& control = controls[static_cast<std::size_t>(k)];
            SCOPED_TRACE(::testing::Message() << "control " << k << " \"" << control.label << "\"");
            const UiDrawRecord* face = rectAt(control.box, false);
            const UiDrawRecord* edge = rectAt(control.box, true);
            ASSERT_NE(face, nullptr);
            ASSERT_NE(edge, nullptr);
            // The words: a decor row's name after its choice mark, a swatch has none.
            std::string words = control.label;
            if (control.action == ControlAction::chooseDecorRow) {
                words = (control.chosen ? "> " : "  ") + control.label;
            }
            const UiDrawRecord* label = words.empty() ? nullptr : labelIn(control.box, words);
            if (!words.empty()) {
                ASSERT_NE(label, nullptr);
                // Bright words take a press, dim ones do not.
                EXPECT_EQ(label->color[0] > 0.6f, control.enabled);
            }
            // The chosen tool, colour, module, decor row or answer is lit.
            switch (control.action) {
                case ControlAction::chooseBuilderTool: EXPECT_EQ(face->color[0] == 0.06f, control.chosen); break;
                case ControlAction::chooseBuilderModule: EXPECT_EQ(face->color[0] == 0.055f, control.chosen); break;
                case ControlAction::chooseDecorRow: EXPECT_EQ(edge->color[0] == 0.62f, control.chosen); break;
                case ControlAction::chooseFloorColor:
                case ControlAction::answerExpansion: EXPECT_EQ(edge->color[0] == 0.98f, control.chosen); break;
                default: EXPECT_FALSE(control.chosen); break;
            }

            const bool takes = builderControlTakesPress(controls, k, game->safeRoomUi.expansionAsked);
            for (const test::PressPoint& p : test::pressPoints(control.box)) {
                SCOPED_TRACE(p.where);
                openBuilder(c);
                const BuilderWalkOutcome before = builderOutcome();
                fx.click(p.x, p.y);
                ++pressed;
                EXPECT_TRUE(test::settleOnlineRequests(*game));
                EXPECT_EQ(builderOutcome(), takes ? builderWork(control, before) : before);
            }
        }
    }
    RecordProperty("presses", pressed);
}

// The walking keys take the builder's list from none: Down reaches each control in turn, the focus
// mark drawn there alone, and Enter on it does what a press does, exactly when it takes one. Up
// from none goes to the last control. While the question waits its keys answer it, so those cases
// are walked by the question's own test.
TEST_F(BuilderAndMapControls, TheKeysWalkTheBuilderAndEnterActsExactlyWhenAPressWould) {
    int pressed = 0;
    for (const BuilderWalkCase& c : builderCases()) {
        SCOPED_TRACE(c.name);
        openBuilder(c);
        if (game->safeRoomUi.expansionAsked) continue;
        const ControlList controls = builderPanelControlsOf(stationContextOf(*game));
        EXPECT_TRUE(mapFocusMarks().empty()) << "a focus before the keys walked";
        for (int k = 0; k < static_cast<int>(controls.size()); ++k) {
            const UiControl& control = controls[static_cast<std::size_t>(k)];
            SCOPED_TRACE(::testing::Message() << "control " << k << " \"" << control.label << "\"");
            openBuilder(c);
            for (int step = 0; step <= k; ++step) fx.press(SDL_SCANCODE_DOWN);
            EXPECT_EQ(mapFocusMarks(), mapMarkedAt(control.box));
            const bool takes = builderControlTakesPress(controls, k, false);
            const BuilderWalkOutcome before = builderOutcome();
            fx.press(SDL_SCANCODE_RETURN);
            ++pressed;
            EXPECT_TRUE(test::settleOnlineRequests(*game));
            EXPECT_EQ(builderOutcome(), takes ? builderWork(control, before) : before);
            EXPECT_FALSE(game->online.chatEntryOpen);
        }
        openBuilder(c);
        fx.press(SDL_SCANCODE_UP);
        EXPECT_EQ(mapFocusMarks(), mapMarkedAt(controls.back().box));
    }
    RecordProperty("presses", pressed);
}

TEST_F(BuilderAndMapControls, BuilderPressesOnBlankPointsDoNothing) {
    const struct {
        const char* name;
        float x, y;
        bool questionOnly;  // the preview's button lies there otherwise
    } blanks[] = {
        {"the panel's title", 60, 70, false},
        {"between two tabs", 76, 98, false},
        {"between the page and the bottom buttons", 200, 300, false},
        {"between ROTATE and SNAP", 92, 325, false},
        {"between REMOVE and CLOSE", 200, 338, false},
        {"left of CLOSE", 100, 347, false},
        {"the preview's title", 500, 75, false},
        {"between YES and NO", 548, 224, true},
        {"under the preview's button", 540, 238, false},
    };
    for (const BuilderWalkCase& c : builderCases()) {
        SCOPED_TRACE(c.name);
        for (const auto& b : blanks) {
            SCOPED_TRACE(b.name);
            openBuilder(c);
            if (b.questionOnly && !game->safeRoomUi.expansionAsked) continue;
            ASSERT_EQ(controlAt(builderPanelControlsOf(stationContextOf(*game)), b.x, b.y), -1);
            const BuilderWalkOutcome before = builderOutcome();
            fx.click(b.x, b.y);
            EXPECT_EQ(builderOutcome(), before);
        }
    }
}

TEST_F(BuilderAndMapControls, MapControlsAreDrawnWhereDeclaredAndActExactlyWhenEnabled) {
    int pressed = 0;
    for (const MapWalkCase& c : mapCases()) {
        SCOPED_TRACE(c.name);
        openMap(c);
        const ControlList controls = deploymentMapControlsOf(stationContextOf(*game));
        ASSERT_EQ(controls.size(), 9u);
        fx.drawSafeRoomHud(log);
        for (const UiControl& control : controls) {
            SCOPED_TRACE(::testing::Message() << "\"" << control.label << "\"");
            const UiDrawRecord* label = labelIn(control.box, control.label);
            ASSERT_NE(label, nullptr);
            if (control.action == ControlAction::chooseDeployWorld) {
                // The chosen world's node is drawn larger, at the middle of the area it answers in.
                const float cx = (control.box.x0 + control.box.x1) / 2, cy = (control.box.y0 + control.box.y1) / 2;
                EXPECT_EQ(rectAt({cx - 9, cy - 9, cx + 9, cy + 9}, true) != nullptr, control.chosen);
                EXPECT_EQ(rectAt({cx - 7, cy - 7, cx + 7, cy + 7}, true) != nullptr, !control.chosen);
            } else {
                const UiDrawRecord* face = rectAt(control.box, false);
                ASSERT_NE(face, nullptr);
                EXPECT_EQ(label->color[0] > 0.8f, control.enabled);
                if (control.action == ControlAction::chooseDeployDifficulty) {
                    EXPECT_EQ(face->color[0] == 0.06f, control.chosen);
                } else {
                    EXPECT_EQ(face->color[0] == 0.05f, control.enabled);  // lit while it acts
                }
            }

            for (const test::PressPoint& p : test::pressPoints(control.box)) {
                SCOPED_TRACE(p.where);
                openMap(c);
                const MapWalkOutcome before = mapOutcome();
                fx.click(p.x, p.y);
                ++pressed;
                EXPECT_TRUE(test::settleOnlineRequests(*game));
                EXPECT_EQ(mapOutcome(), control.enabled ? mapWork(control, before) : before);
            }
        }
        // Enter and the interact key act as a press on the deploy button does, and the focus mark
        // stays on the chosen world.
        const UiControl& deploy = controls[static_cast<std::size_t>(DEPLOYMENT_MAP_DEPLOY_CONTROL)];
        for (const int key : {static_cast<int>(SDL_SCANCODE_RETURN), fx.bound(KeyAction::interact)}) {
            SCOPED_TRACE(::testing::Message() << "key " << key);
            openMap(c);
            const MapWalkOutcome before = mapOutcome();
            fx.press(key);
            ++pressed;
            EXPECT_TRUE(test::settleOnlineRequests(*game));
            EXPECT_EQ(mapOutcome(), deploy.enabled ? mapWork(deploy, before) : before);
            EXPECT_EQ(mapFocusMarks(), mapMarkedAt(controls[static_cast<std::size_t>(before.world)].box));
        }
    }
    RecordProperty("presses", pressed);
}

// The map has one cursor, the chosen world, and the keys its hints name ("UP/DOWN MISSION //
// LEFT/RIGHT DIFFICULTY // E DEPLOY"): Down chooses the next world and Up the one before, neither
// past the map's first or last nor onto the difficulty buttons after the last world; the focus
// mark is drawn on the chosen world's node alone, the difficulty stays as chosen, and choosing
// asks the service nothing. Left and Right step the difficulty and leave the cursor.
TEST_F(BuilderAndMapControls, UpAndDownChooseTheMissionWithTheOneCursorOnIt) {
    for (const MapWalkCase& c : mapCases()) {
        SCOPED_TRACE(c.name);
        openMap(c);
        const MapWalkOutcome start = mapOutcome();
        const ControlList controls = deploymentMapControlsOf(stationContextOf(*game));
        ASSERT_EQ(static_cast<int>(controls.size()), DEPLOYMENT_MAP_DEPLOY_CONTROL + 1);
        const auto nodeOf = [&](int world) { return controls[static_cast<std::size_t>(world)].box; };
        EXPECT_EQ(mapFocusMarks(), mapMarkedAt(nodeOf(start.world))) << "on the chosen world";
        // Down to the last world and once more, then Up to the first and once more.
        for (int step = 1; step <= DEPLOYMENT_MAP_WORLDS; ++step) {
            fx.press(SDL_SCANCODE_DOWN);
            const int world = std::min(start.world + step, DEPLOYMENT_MAP_WORLDS - 1);
            SCOPED_TRACE(::testing::Message() << "down to world " << world);
            EXPECT_EQ(game->mission.deploySelection, world);
            EXPECT_EQ(game->mission.deployDifficulty, start.difficulty);
            EXPECT_EQ(mapFocusMarks(), mapMarkedAt(nodeOf(world)));
        }
        for (int step = 1; step <= DEPLOYMENT_MAP_WORLDS; ++step) {
            fx.press(SDL_SCANCODE_UP);
            const int world = std::max(DEPLOYMENT_MAP_WORLDS - 1 - step, 0);
            SCOPED_TRACE(::testing::Message() << "up to world " << world);
            EXPECT_EQ(game->mission.deploySelection, world);
            EXPECT_EQ(game->mission.deployDifficulty, start.difficulty);
            EXPECT_EQ(mapFocusMarks(), mapMarkedAt(nodeOf(world)));
        }
        EXPECT_EQ(service.requests().size(), 0u) << "choosing a mission asks nothing";
        // Right steps the difficulty on where the next one is open, and leaves the cursor.
        const int difficulty = game->mission.deployDifficulty;
        const bool nextOpen = difficulty + 1 < DEPLOYMENT_MAP_DIFFICULTIES &&
                              controls[static_cast<std::size_t>(DEPLOYMENT_MAP_WORLDS + difficulty + 1)].enabled;
        fx.press(SDL_SCANCODE_RIGHT);
        EXPECT_EQ(game->mission.deployDifficulty, nextOpen ? difficulty + 1 : difficulty);
        EXPECT_EQ(mapFocusMarks(), mapMarkedAt(nodeOf(0)));
    }
}

// LUNA chosen with a click on its node or with Down from W13, then E or Enter: the map's deploy
// button acts as its hints say ("E DEPLOY"). LUNA's route is locked with its 900 scrap at hand,
// so the press asks the service to unlock it (refused here), and the cursor stays on LUNA.
TEST_F(BuilderAndMapControls, AfterChoosingLunaEAndEnterDeploy) {
    constexpr int LUNA = 1;
    const struct {
        const char* name;
        bool byClick;
    } choices[] = {{"chosen with a click", true}, {"chosen with Down", false}};
    ASSERT_EQ(fx.bound(KeyAction::interact), SDL_SCANCODE_E) << "the key the map's hints name";
    for (const auto& choice : choices) {
        for (const int key : {static_cast<int>(SDL_SCANCODE_E), static_cast<int>(SDL_SCANCODE_RETURN)}) {
            SCOPED_TRACE(::testing::Message() << choice.name << ", key " << key);
            openMap({"LUNA within reach", mapState(2, 5000, 0, 0, 0, 9)});
            const ControlList controls = deploymentMapControlsOf(stationContextOf(*game));
            if (choice.byClick) {
                fx.clickCentre(controls[LUNA].box);
            } else {
                fx.press(SDL_SCANCODE_DOWN);
            }
            ASSERT_EQ(game->mission.deploySelection, LUNA);
            ASSERT_EQ(service.requests().size(), 0u);
            fx.press(key);
            EXPECT_TRUE(test::settleOnlineRequests(*game));
            EXPECT_EQ(service.requestsFor("safe_room/teleporter_unlock").size(), 1u);
            EXPECT_EQ(game->mission.deploySelection, LUNA);
            EXPECT_EQ(mapFocusMarks(), mapMarkedAt(controls[LUNA].box));
        }
    }
}

TEST_F(BuilderAndMapControls, MapPressesOnBlankPointsDoNothing) {
    const struct {
        const char* name;
        float x, y;
    } blanks[] = {
        {"the title", 200, 30},
        {"the home node", 182, 186},
        {"right of W13's area", 117, 116},
        {"the world's name", 450, 100},
        {"between NORMAL and HARD", 466.5f, 248},
        {"below DEPLOY", 510, 311},
    };
    for (const MapWalkCase& c : mapCases()) {
        SCOPED_TRACE(c.name);
        for (const auto& b : blanks) {
            SCOPED_TRACE(b.name);
            openMap(c);
            ASSERT_EQ(controlAt(deploymentMapControlsOf(stationContextOf(*game)), b.x, b.y), -1);
            const MapWalkOutcome before = mapOutcome();
            fx.click(b.x, b.y);
            EXPECT_EQ(mapOutcome(), before);
            EXPECT_TRUE(game->core.inventoryOpen);
        }
    }
}

// ---- The faults the builder and the map had, each seen as the player met it ----

// HERO drawn dim below level 50: a press on it said why and played the refusal; it does nothing now.
TEST_F(BuilderAndMapControls, ADimDifficultyTakesNoPress) {
    openMap({"a new base", mapState(1, 0, 0, 0, 0, 1)});
    fx.drawSafeRoomHud(log);
    const UiDrawRecord* hero = labelIn(DEPLOY_DIFFICULTY_BUTTONS.box(DIFFICULTY_HERO), "HERO");
    ASSERT_NE(hero, nullptr);
    EXPECT_LT(hero->color[0], 0.8f) << "drawn dim";
    fx.clickCentre(DEPLOY_DIFFICULTY_BUTTONS.box(DIFFICULTY_HERO));
    EXPECT_EQ(game->core.statusText, "MAP OPEN");
    EXPECT_EQ(game->mission.deployDifficulty, 0);
}

// SHIP's world is pending: its button is drawn dim, and a press or Enter on it said so again.
TEST_F(BuilderAndMapControls, ADimDeployButtonTakesNoPressNorEnter) {
    const MapWalkCase pending{"SHIP pending", [](Game& g) {
                                  mapState(3, 5000, 2, 0, 0, 9)(g);
                                  g.onlineClient.teleporterRoutes = {shipUnlocked()};
                              }};
    openMap(pending);
    fx.drawSafeRoomHud(log);
    const UiDrawRecord* label = labelIn(DEPLOY_BUTTON, "WORLD DATA PENDING");
    ASSERT_NE(label, nullptr);
    EXPECT_LT(label->color[0], 0.8f) << "drawn dim";
    fx.clickCentre(DEPLOY_BUTTON);
    EXPECT_EQ(game->core.statusText, "MAP OPEN");
    fx.press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->core.statusText, "MAP OPEN");
    EXPECT_EQ(service.requests().size(), 0u);
}

// LUNA's route wants 900 scrap and 5000 are at hand: the button that unlocks it was drawn as dim
// as a locked one. It is lit now.
TEST_F(BuilderAndMapControls, TheButtonThatUnlocksARouteIsDrawnLit) {
    openMap({"LUNA within reach", mapState(2, 5000, 1, 0, 0, 9)});
    fx.drawSafeRoomHud(log);
    const UiDrawRecord* label = labelIn(DEPLOY_BUTTON, "ROUTE LOCKED");
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->color[0], 0.8f);
    EXPECT_NE(labelIn(DEPLOY_BUTTON, "UNLOCK 900 SCRAP"), nullptr);
}

// ---- The builder's ----

// REMOVE with no decor picked did nothing on a press, drawn as lit as with one: it is dim now.
// MOVE SELECTED likewise.
TEST_F(BuilderAndMapControls, WithNothingPickedRemoveAndMoveSelectedAreDrawnDim) {
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "a decor picked" : "nothing picked");
        openBuilder({"select page", [picked](Game& g) {
                         tool(g, BUILDER_TOOL_SELECT);
                         g.safeRoomUi.builderPickedDecorId = picked ? 4097 : 0;
                     }});
        fx.drawSafeRoomHud(log);
        const UiDrawRecord* remove = labelIn(BUILDER_REMOVE_BUTTON, "REMOVE");
        const UiDrawRecord* move = labelIn(BUILDER_ACTION_BUTTON, "MOVE SELECTED");
        ASSERT_NE(remove, nullptr);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(remove->color[0] > 0.6f, picked);
        EXPECT_EQ(move->color[0] > 0.6f, picked);
    }
}

}  // namespace
}  // namespace vn
