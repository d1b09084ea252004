// The station panels walked control by control, as the real game object declares, draws and
// presses them: each control is drawn at its box with its label, dim exactly when disabled and
// with the focus mark exactly when selected; a press at its centre and one unit inside each
// corner, and Enter on it, do its work exactly when it is enabled, judged by the game's state and
// the fake service's request log; presses on blank points of a panel do nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/hud_layout.h"
#include "core/panel_codes.h"
#include "game/game.h"
#include "game/rules/controls.h"
#include "game/rules/station_screens.h"
#include "game_fixture.h"
#include "press_points.h"
#include "render/hud_canvas.h"

namespace vn {
namespace {

struct StationCase {
    const char* name;
    std::function<void(Game&)> setup;
};

// Levels 1 but the fabricator's 0, as a new operative's.
void newBase(Game& g) {
    Profile& p = g.core.profile;
    p.safeRoomLevel = 1;
    p.workbenchLevel = 1;
    p.fabricatorLevel = 0;
    p.powerCoreLevel = 1;
    p.teleporterLevel = 1;
    p.medBayLevel = 1;
    p.extracts = 0;
    p.scrap = 0;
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

// How a control of the upgrade grid was drawn: its label where it is written, lit or dim, and
// whether the focus outline is on it.
struct GridLook {
    bool labelled = false, lit = false, focused = false;
};

// What a press can change.
struct Outcome {
    int cursor = 0;
    std::size_t upgrades = 0, expansions = 0, requests = 0;
    bool operator==(const Outcome&) const = default;
};

class StationControls : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    UiDrawLog log;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel station controls test"));
        // Refused, so that no answer changes the levels between presses.
        service.answer("safe_room/upgrade", R"({"ok":false,"error":"not_enough_scrap"})", 409);
        service.answer("safe_room/expand", R"({"ok":false,"error":"not_enough_scrap"})", 409);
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
    void open(int panel, const StationCase& c) {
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

    Outcome outcome() const {
        return {game->drag.inventoryCursor, service.requestsFor("safe_room/upgrade").size(),
                service.requestsFor("safe_room/expand").size(), service.requests().size()};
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
    // The bright outline a tile holding the focus has, lit or dim.
    bool focusOutlineOn(const CanvasRect& b) const {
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
            look.focused = focusOutlineOn(b);
        } else if (k == UPGRADE_GRID_EXPANSION_CONTROL) {
            const UiDrawRecord* line = textAt(34, 323);
            look.labelled = line != nullptr && line->text == c.label + " // " + c.value;
            look.lit = line != nullptr && line->color[0] > 0.8f;
        } else {
            const UiDrawRecord* label = textAt(458, 324);
            look.labelled = label != nullptr && label->text == c.label;
            look.lit = label != nullptr && label->color[0] > 0.8f;
        }
        return look;
    }
};

TEST_F(StationControls, UpgradeGridControlsAreDrawnWhereDeclaredAndActExactlyWhenEnabled) {
    int pressed = 0;
    for (const StationCase& c : upgradeGridStates()) {
        SCOPED_TRACE(c.name);
        open(PANEL_UPGRADE, c);
        const ControlList controls = game->upgradeGridControls();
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

            // Pressed at its centre and inside each corner.
            for (const test::PressPoint& p : test::pressPoints(control.box)) {
                SCOPED_TRACE(p.where);
                open(PANEL_UPGRADE, c);
                const Outcome before = outcome();
                fx.click(p.x, p.y);
                ++pressed;
                Outcome expected = before;
                if (k < UPGRADE_GRID_MODULES) {
                    expected.cursor = k;  // a tile press selects it, lit or dim, and asks nothing
                } else if (control.enabled && control.action == ControlAction::expandSafeRoom) {
                    expected.expansions = expected.requests = 1;
                } else if (control.enabled) {
                    const auto sent = service.requestsFor("safe_room/upgrade");
                    ASSERT_EQ(sent.size(), 1u);
                    EXPECT_NE(sent[0].body.find("module=" + std::to_string(before.cursor)), std::string::npos);
                    expected.upgrades = expected.requests = 1;
                }
                EXPECT_EQ(outcome(), expected);
            }

            // Enter on it: only a tile holds the focus, and Enter upgrades a lit tile alone.
            if (k >= UPGRADE_GRID_MODULES) continue;
            open(PANEL_UPGRADE, c);
            game->drag.inventoryCursor = k;
            fx.press(SDL_SCANCODE_RETURN);
            const auto sent = service.requestsFor("safe_room/upgrade");
            EXPECT_EQ(sent.size(), control.enabled ? 1u : 0u) << "on Enter";
            if (control.enabled && !sent.empty()) {
                EXPECT_NE(sent[0].body.find("module=" + std::to_string(k)), std::string::npos);
            }
            EXPECT_EQ(service.requests().size(), sent.size()) << "on Enter";
        }
    }
    RecordProperty("presses", pressed);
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
            ASSERT_EQ(controlAt(game->upgradeGridControls(), b.x, b.y), -1);
            const Outcome before = outcome();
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

// A tile drawn LOCKED / INSUFFICIENT: Enter or the interact key on it asks the service nothing.
TEST_F(StationControls, EnterOnADimTileAsksTheServiceNothing) {
    for (const int key : {static_cast<int>(SDL_SCANCODE_RETURN), fx.bound(KeyAction::interact)}) {
        open(PANEL_UPGRADE, {"new base, no scrap", [](Game& g) {
                                 newBase(g);
                                 g.drag.inventoryCursor = 1;  // WORKBENCH, which wants safe room 2
                             }});
        draw();
        const CanvasRect tile = UPGRADE_TILES.box(1);
        const UiDrawRecord* state = textAt(tile.x0 + 17, tile.y0 + 80);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->text, "LOCKED / INSUFFICIENT");
        fx.press(key);
        EXPECT_TRUE(service.requestsFor("safe_room/upgrade").empty()) << "key " << key;
    }
}

}  // namespace
}  // namespace vn
