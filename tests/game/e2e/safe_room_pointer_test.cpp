// Mouse input on a real game object through the dispatcher: the safe room's top bar, the base
// builder and clicks in the room, the PvP, records and channels overlays, the station panels'
// buttons, and dragging items between pack, stash, equipment and the run's discard box, against
// a loopback stand-in of the online service.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "game/game.h"
#include "game/rules/items/pointer_hits.h"
#include "game_fixture.h"
#include "item_grids.h"
#include "item_stacks.h"
#include "render/hud_canvas.h"
#include "test_support.h"
#include "press_points.h"

namespace vn {
namespace {

bool sent(const std::vector<test::FakeRequest>& requests, const std::string& text) {
    for (const auto& r : requests) {
        if (r.body.find(text) != std::string::npos || r.query.find(text) != std::string::npos) return true;
    }
    return false;
}

class SafeRoomPointer : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel pointer test"));
        fx.settleAfterEachInput = true;
        game->core.sceneMode = SceneMode::SafeRoom;
        game->setUi(UiScreen::InWorld);
    }

    // A click, and the answers to what it asked the service.
    void click(float hx, float hy, Uint8 button = SDL_BUTTON_LEFT) {
        fx.click(hx, hy, button);
        EXPECT_TRUE(test::settleOnlineRequests(*game));
    }
    void clickMiddle(const CanvasRect& b) { click((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2); }
    void dragItem(float fromX, float fromY, float toX, float toY) { fx.dragItem(fromX, fromY, toX, toY); }
    void enterOnlineSafeRoom(bool owner = true) {
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = 77;
        game->onlineClient.visitIsOwner = owner;
        game->online.onlineSafeRoomActive = true;
    }
    const std::string& status() const { return game->online.statusText; }
    void openPanel(int panel) {
        game->core.inventoryOpen = true;
        game->safeRoomUi.stationPanel = panel;
    }
};

// Canvas points inside each top-bar button: the middle of each row and column.
constexpr float centreY(const CanvasRect& r) { return (r.y0 + r.y1) / 2; }
constexpr float centreX(const CanvasRect& r) { return (r.x0 + r.x1) / 2; }
constexpr float TOP = centreY(TOP_BAR_GRID.box(0)), BOTTOM = centreY(TOP_BAR_GRID.box(TOP_BAR_COLUMNS));
constexpr std::array<float, 5> COL{centreX(TOP_BAR_GRID.box(0)), centreX(TOP_BAR_GRID.box(1)),
                                   centreX(TOP_BAR_GRID.box(2)), centreX(TOP_BAR_GRID.box(3)),
                                   centreX(TOP_BAR_GRID.box(4))};

TEST_F(SafeRoomPointer, TopBarButtonsOpenTheirPanelsAndAskTheService) {
    enterOnlineSafeRoom();
    service.answer("pvp/status", R"({"ok":true,"season_name":"IRON TIDE"})");
    service.answer("safe_room/customization", R"({"ok":true,"tiles":[],"inventory":[],"decor":[]})");
    game->onlineClient.channel = 7;

    click(COL[0], TOP);
    EXPECT_TRUE(game->core.inventoryOpen);
    EXPECT_EQ(game->safeRoomUi.stationPanel, PANEL_NONE);
    EXPECT_EQ(game->drag.inventoryFocus, 1);

    click(COL[1], TOP);  // the gear panel now covers the bar
    EXPECT_FALSE(game->safeRoomUi.builderActive);
    game->core.inventoryOpen = false;
    game->online.chatEntryOpen = true;
    click(COL[1], TOP);
    EXPECT_FALSE(game->online.chatEntryOpen);  // the builder closes what is open
    EXPECT_TRUE(game->safeRoomUi.builderActive);
    EXPECT_EQ(game->safeRoomUi.builderMode, 1);
    EXPECT_EQ(status(), "BUILD MODE // DECOR");
    EXPECT_EQ(service.requestsFor("safe_room/customization").size(), 1u);
    click(COL[1], TOP);
    EXPECT_FALSE(game->safeRoomUi.builderActive);
    EXPECT_EQ(status(), "BASE BUILDER CLOSED");

    struct Case {
        float x, y;
        int overlay;
    };
    const Case toggles[] = {{COL[3], TOP, PANEL_OVERLAY_RECORDS},
                            {COL[4], TOP, PANEL_OVERLAY_SHOP},
                            {COL[0], BOTTOM, PANEL_OVERLAY_SOCIAL},
                            {COL[1], BOTTOM, PANEL_OVERLAY_PARTY},
                            {COL[2], BOTTOM, PANEL_OVERLAY_CHANNELS}};
    for (const Case& c : toggles) {
        click(c.x, c.y);
        EXPECT_EQ(game->online.openOverlay, c.overlay) << c.x << "," << c.y;
        click(c.x, c.y);
        EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_NONE) << c.x << "," << c.y;
    }
    EXPECT_EQ(service.requestsFor("records/state").size(), 2u);  // records and shop, on opening only
    EXPECT_FALSE(service.requestsFor("channels/list").empty());

    click(COL[2], BOTTOM);  // channel 7 lies on the second page of six
    EXPECT_EQ(game->online.channelPage, 1);

    click(COL[3], BOTTOM);
    EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_PVP);
    EXPECT_EQ(status(), "PVP ARENA // IRON TIDE");

    service.answer("inventory/list", R"({"ok":true,"items":[],"blueprints":[]})");
    click(COL[2], TOP);
    EXPECT_EQ(game->frontend.ui, UiScreen::AuctionHouse);
    EXPECT_EQ(status(), "GLOBAL AUCTION HOUSE // LIVE MARKET");
    EXPECT_FALSE(service.requestsFor("inventory/list").empty());

    game->setUi(UiScreen::InWorld);
    click(COL[4], BOTTOM);
    EXPECT_EQ(game->frontend.ui, UiScreen::Settings);
    EXPECT_EQ(game->closingStep().screen, screenNumber(UiScreen::InWorld));  // back to the room
}

TEST_F(SafeRoomPointer, TheBarUnderAFullPanelTakesNoClicks) {
    enterOnlineSafeRoom();
    service.answer("pvp/status", R"({"ok":true,"season_name":"IRON TIDE"})");
    // The workbench's pack and stash tabs (y 43-63) reach up under the bar's second row (y 32-52).
    openPanel(PANEL_WORKBENCH);
    click(400, 45);  // pack tab, under PARTY
    EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_NONE);
    EXPECT_EQ(game->drag.inventoryFocus, 1);
    click(460, 45);  // stash tab, under CHANNEL
    EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_NONE);
    EXPECT_TRUE(game->safeRoomUi.workbenchFlag[0]);
    EXPECT_EQ(game->drag.inventoryFocus, 2);

    struct Cover {
        const char* name;
        int panel;  // a station panel, or -1 for the skill tree
    };
    const Cover covers[] = {{"gear", PANEL_CHARACTER},
                            {"locker", PANEL_LOCKER},
                            {"workbench", PANEL_WORKBENCH},
                            {"fabricator", PANEL_FABRICATOR},
                            {"research", PANEL_RESEARCH},
                            {"upgrade", PANEL_UPGRADE},
                            {"deployment", PANEL_DEPLOYMENT},
                            {"skill tree", -1}};
    for (const Cover& c : covers) {
        for (float y : {TOP, BOTTOM}) {
            for (float x : COL) {
                SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(x) + "," + std::to_string(y));
                game->setUi(UiScreen::InWorld);
                game->core.inventoryOpen = false;
                game->combatLoadout.skillScreenOpen = false;
                if (c.panel >= 0) {
                    openPanel(c.panel);
                } else {
                    game->combatLoadout.skillScreenOpen = true;
                }
                click(x, y);
                EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_NONE);
                EXPECT_FALSE(game->safeRoomUi.builderActive);
                EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
            }
        }
    }
    // With the panels closed the same points are the bar's again.
    game->core.inventoryOpen = false;
    game->combatLoadout.skillScreenOpen = false;
    click(COL[1], BOTTOM);
    EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_PARTY);
}

TEST_F(SafeRoomPointer, TheSecondRowUnderAWideOverlayTakesNoClicks) {
    enterOnlineSafeRoom();
    service.answer("pvp/status", R"({"ok":true,"season_name":"IRON TIDE"})");
    // The records, shop and arena overlays are drawn from y 40, over the bar's second row (y 32-52),
    // which is then not drawn: its points belong to the overlay.
    for (int overlay : {PANEL_OVERLAY_RECORDS, PANEL_OVERLAY_SHOP, PANEL_OVERLAY_PVP}) {
        for (float x : COL) {
            SCOPED_TRACE(std::to_string(overlay) + " at " + std::to_string(x));
            game->setUi(UiScreen::InWorld);
            game->online.openOverlay = overlay;
            click(x, BOTTOM);
            EXPECT_EQ(game->online.openOverlay, overlay);
            EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
        }
    }
    // The first row stays above the overlay and still answers.
    game->online.openOverlay = PANEL_OVERLAY_SHOP;
    click(COL[3], TOP);
    EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_RECORDS);
}

// A visitor's BASE button reads HOME and takes the player back to the own room, where it opens
// the builder again.
TEST_F(SafeRoomPointer, AVisitorsBaseButtonTakesThePlayerHomeAndOfflineTheBarIsDead) {
    enterOnlineSafeRoom(false);
    service.answer("party/status", R"({"ok":true,"party":null,"invites":[]})");
    service.answer("safe_room/visit", R"({"ok":true,"instance_id":9,"owner_character_id":77,"owner_name":"KIT",)"
                                      R"("is_owner":true,"base_level":2})");
    service.answer("safe_room/customization", R"({"ok":true,"tiles":[]})");
    click(COL[1], TOP);
    EXPECT_FALSE(game->safeRoomUi.builderActive);
    const std::vector<test::FakeRequest> visits = service.requestsFor("safe_room/visit");
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_NE(visits[0].body.find("owner_character_id=77"), std::string::npos);
    EXPECT_TRUE(game->onlineClient.visitIsOwner);
    EXPECT_EQ(game->core.statusText, "YOUR SAFE ROOM // LIVE");
    click(COL[1], TOP);
    EXPECT_TRUE(game->safeRoomUi.builderActive);

    game->online.onlineSafeRoomActive = false;
    click(COL[0], TOP);
    EXPECT_FALSE(game->core.inventoryOpen);
}

TEST_F(SafeRoomPointer, BuilderToolsSwatchesListsRotationAndSnap) {
    enterOnlineSafeRoom();
    game->safeRoomUi.builderActive = true;
    game->onlineClient.decorStock = {{11, "CRATE", 2, 0}, {12, "LAMP", 0, 0}};

    struct Case {
        float x, y;
        int tool;
        const char* text;
    };
    const Case tools[] = {{49, 98, 0, "BUILD TOOL // PAINT"},   {103, 98, 1, "BUILD TOOL // DECOR"},
                          {161, 98, 2, "BUILD TOOL // MODULES"}, {221, 98, 3, "BUILD TOOL // SELECT"}};
    for (const Case& c : tools) {
        click(c.x, c.y);
        EXPECT_EQ(game->safeRoomUi.builderMode, c.tool);
        EXPECT_EQ(status(), c.text);
    }

    click(49, 98);
    click(28 + 70 + 14, 126 + 31 + 12);  // swatch 6: column 2, row 1
    EXPECT_EQ(game->safeRoomUi.builderColor, 6);

    click(161, 98);
    click(150, 200);  // right column, third row: module 5
    EXPECT_EQ(game->safeRoomUi.builderSelection, 5);
    EXPECT_EQ(status(), "PREVIEW // RESEARCH");

    click(103, 98);
    click(100, 126 + 23 + 10);
    EXPECT_EQ(game->safeRoomUi.builderDecorIndex, 1);
    EXPECT_EQ(status(), "PREVIEW // LAMP");
    click(548, 224);  // no stock in that row
    EXPECT_FALSE(game->safeRoomUi.builderPlacing);
    EXPECT_EQ(status(), "NO PLACEABLE DECOR SELECTED");

    // ROTATE and SNAP take the step R and G take, and say it as they do.
    game->safeRoomUi.builderRotation = 330;
    for (int expected : {345, 0, 15}) {
        click(59, 325);
        EXPECT_EQ(game->safeRoomUi.builderRotation, expected);
        EXPECT_EQ(status(), "ROTATION " + std::to_string(expected) + " DEG");
    }
    const std::pair<int, const char*> snaps[] = {{2, "SNAP 0.25 TILE"}, {0, "SNAP 1.00 TILE"}, {1, "SNAP 0.50 TILE"}};
    for (const auto& [expected, words] : snaps) {
        click(125, 325);
        EXPECT_EQ(game->safeRoomUi.builderSnap, expected);
        EXPECT_EQ(status(), words);
    }

    click(199, 349);
    EXPECT_FALSE(game->safeRoomUi.builderActive);
}

// The builder's boxes as drawn: each labelled box (the filled box a label is written on) and each
// tile of a page, pressed through the dispatcher one unit inside each corner and at the centre.
// Every press does that box's work.
class SafeRoomBuilderBoxes : public SafeRoomPointer {
protected:
    UiDrawLog log;

    void SetUp() override {
        SafeRoomPointer::SetUp();
        enterOnlineSafeRoom();
        service.answer("safe_room/decor_remove", R"({"ok":true})");
        service.answer("safe_room/customization", R"({"ok":true})");
    }

    // The builder open on a tool page with eight decor rows and nothing chosen yet: the indexes a
    // press sets are -1, and a decor is picked for REMOVE.
    void openBuilder(int tool) {
        game->onlineClient.decorStock.clear();
        for (int k = 0; k < 8; ++k) game->onlineClient.decorStock.push_back({20 + k, "CRATE", 1, 0});
        SafeRoomUiState& ui = game->safeRoomUi;
        ui = SafeRoomUiState{};
        ui.builderActive = true;
        ui.builderMode = tool;
        ui.builderColor = -1;
        ui.builderSelection = -1;
        ui.builderDecorIndex = -1;
        ui.builderPickedDecorId = 42;
    }
    void drawHud() { fx.drawSafeRoomHud(log); }
    // The last filled box drawn before the label that holds the label's origin.
    std::optional<CanvasRect> boxUnder(const std::string& label) const {
        for (std::size_t i = log.records.size(); i-- > 0;) {
            const UiDrawRecord& text = log.records[i];
            if (text.kind != UiDrawKind::Text || text.text != label) continue;
            for (std::size_t j = i; j-- > 0;) {
                const UiDrawRecord& b = log.records[j];
                if (b.kind != UiDrawKind::Rect || b.outline) continue;
                if (text.x < b.x || text.x > b.x + b.w || text.y < b.y || text.y > b.y + b.h) continue;
                return CanvasRect{b.x, b.y, b.x + b.w, b.y + b.h};
            }
        }
        return std::nullopt;
    }
    // The filled boxes of one size, in drawing order.
    std::vector<CanvasRect> fillsSized(float w, float h) const {
        std::vector<CanvasRect> out;
        for (const UiDrawRecord& b : log.records) {
            if (b.kind == UiDrawKind::Rect && !b.outline && b.w == w && b.h == h)
                out.push_back({b.x, b.y, b.x + b.w, b.y + b.h});
        }
        return out;
    }
    // Presses the box at its five points, each from a freshly opened page.
    void pressEverywhere(const std::string& name, int tool, const CanvasRect& b,
                         const std::function<bool(const SafeRoomUiState&)>& did) {
        for (const test::PressPoint& p : test::pressPoints(b)) {
            openBuilder(tool);
            click(p.x, p.y);
            EXPECT_TRUE(did(game->safeRoomUi)) << name << " pressed at " << p.x << "," << p.y;
        }
    }
};

TEST_F(SafeRoomBuilderBoxes, EveryDrawnBoxAnswersOneUnitInsideItsCornersAndAtItsCentre) {
    struct Labelled {
        const char* label;
        std::function<bool(const SafeRoomUiState&)> did;
    };
    const std::vector<Labelled> everyPage = {
        {"PAINT", [](const SafeRoomUiState& ui) { return ui.builderMode == BUILDER_TOOL_PAINT; }},
        {"DECOR", [](const SafeRoomUiState& ui) { return ui.builderMode == BUILDER_TOOL_DECOR; }},
        {"MODULE", [](const SafeRoomUiState& ui) { return ui.builderMode == BUILDER_TOOL_MODULES; }},
        {"SELECT", [](const SafeRoomUiState& ui) { return ui.builderMode == BUILDER_TOOL_SELECT; }},
        {"ROTATE", [](const SafeRoomUiState& ui) { return ui.builderRotation == 15; }},
        {"SNAP", [](const SafeRoomUiState& ui) { return ui.builderSnap == 2; }},  // from 1
        {"REMOVE", [](const SafeRoomUiState& ui) { return ui.builderPickedDecorId == 0; }},
        {"CLOSE", [](const SafeRoomUiState& ui) { return !ui.builderActive; }},
    };
    struct Tiles {
        int tool;
        float w, h;  // the size the page draws its tiles at
        int count;
        std::function<bool(const SafeRoomUiState&, int)> did;
    };
    const Tiles pages[] = {
        {BUILDER_TOOL_PAINT, 28, 24, 12, [](const SafeRoomUiState& ui, int k) { return ui.builderColor == k; }},
        {BUILDER_TOOL_DECOR, 168, 20, 8, [](const SafeRoomUiState& ui, int k) { return ui.builderDecorIndex == k; }},
        {BUILDER_TOOL_MODULES, 84, 26, 8, [](const SafeRoomUiState& ui, int k) { return ui.builderSelection == k; }},
        {BUILDER_TOOL_SELECT, 0, 0, 0, nullptr},
    };
    for (const Tiles& page : pages) {
        SCOPED_TRACE("tool " + std::to_string(page.tool));
        openBuilder(page.tool);
        drawHud();
        for (const Labelled& l : everyPage) {
            const std::optional<CanvasRect> b = boxUnder(l.label);
            ASSERT_TRUE(b.has_value()) << l.label;
            pressEverywhere(l.label, page.tool, *b, l.did);
        }
        if (page.tool == BUILDER_TOOL_MODULES) {
            const std::optional<CanvasRect> move = boxUnder("MOVE MODULE");
            ASSERT_TRUE(move.has_value());
            pressEverywhere("MOVE MODULE", page.tool, *move,
                            [](const SafeRoomUiState& ui) { return ui.builderPlacing; });
        }
        if (page.count == 0) continue;
        const std::vector<CanvasRect> tiles = fillsSized(page.w, page.h);
        ASSERT_EQ(tiles.size(), static_cast<std::size_t>(page.count));
        for (int k = 0; k < page.count; ++k) {
            pressEverywhere("tile " + std::to_string(k), page.tool, tiles[static_cast<std::size_t>(k)],
                            [&page, k](const SafeRoomUiState& ui) { return page.did(ui, k); });
        }
    }
}

TEST_F(SafeRoomPointer, PlacementsConfirmOnlyOnValidTargetsAndReachTheService) {
    enterOnlineSafeRoom();
    service.answer("safe_room/decor_place", R"({"ok":true})");
    service.answer("safe_room/module_move", R"({"ok":true})");
    service.answer("safe_room/decor_remove", R"({"ok":true})");
    service.answer("safe_room/customization", R"({"ok":true})");
    SafeRoomUiState& ui = game->safeRoomUi;
    ui.builderActive = true;
    game->onlineClient.decorStock = {{11, "CRATE", 2, 0}};
    ui.builderDecorIndex = 0;

    click(103, 98);
    click(548, 224);
    EXPECT_TRUE(ui.builderPlacing);
    EXPECT_EQ(ui.builderPlaceKind, 1);
    click(300, 200, SDL_BUTTON_RIGHT);
    EXPECT_FALSE(ui.builderPlacing);
    EXPECT_EQ(status(), "PLACEMENT CANCELLED");

    click(548, 224);
    ui.builderPlacementValid = false;
    click(300, 200);
    EXPECT_TRUE(ui.builderPlacing);
    EXPECT_EQ(status(), "INVALID POSITION // KEEP OBJECT INSIDE ROOM");
    EXPECT_TRUE(service.requestsFor("safe_room/decor_place").empty());
    ui.builderPlacementValid = true;
    ui.builderGhost = Vec2{4.5f, 3.5f};
    click(300, 200);
    EXPECT_FALSE(ui.builderPlacing);
    EXPECT_EQ(status(), "PLACED // CRATE");
    ASSERT_EQ(service.requestsFor("safe_room/decor_place").size(), 1u);
    EXPECT_TRUE(sent(service.requestsFor("safe_room/decor_place"), "11"));

    click(161, 98);
    click(150, 200);
    click(548, 224);
    EXPECT_EQ(ui.builderPlaceKind, 2);
    EXPECT_EQ(status(), "MOVE RESEARCH // LMB CONFIRM // RMB CANCEL");
    ui.builderPlacementValid = true;
    click(300, 200);
    // The client reads the room back after a move; this stand-in stores nothing, so the
    // outcome line is the client's, but the move itself went out for the selected module.
    EXPECT_EQ(status().rfind("MOVE", 0), 0u) << status();
    EXPECT_TRUE(sent(service.requestsFor("safe_room/module_move"), "research"));

    click(221, 98);
    ui.builderPickedDecorId = 42;
    click(199, 325);
    EXPECT_EQ(ui.builderPickedDecorId, 0);
    EXPECT_EQ(status(), "DECOR REMOVED");
    EXPECT_TRUE(sent(service.requestsFor("safe_room/decor_remove"), "42"));
}

// With the builder open and nothing being placed, a click in the room answers by tool; the
// ground point under the pointer is snapped (whole tiles here) before anything is looked up.
TEST_F(SafeRoomPointer, RoomClicksWithNothingBeingPlacedAnswerByTool) {
    enterOnlineSafeRoom();
    service.answer("safe_room/decor_remove", R"({"ok":true})");
    service.answer("safe_room/customization", R"({"ok":true})");
    SafeRoomUiState& ui = game->safeRoomUi;
    ui.builderActive = true;
    ui.builderSnap = 0;
    game->core.playerPos = {320.0f, 176.0f};  // mid-room, so the pointer's ground is the room's floor
    fx.draw();  // the camera that maps the pointer to the ground
    constexpr float floorX = 380, floorY = 235;  // open floor, clear of the panels
    const SDL_Event press = fx.mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, floorX, floorY);
    float gx = 0.0f, gy = 0.0f;
    ASSERT_TRUE(game->renderer3d.screenToGround(press.button.x, press.button.y, gx, gy));
    const float sx = std::round(gx), sy = std::round(gy);
    // A piece 0.84 tiles from the snapped point is within the pick reach (0.85), not the removal reach (0.82).
    const auto placeDecorAt = [this](float x, float y) {
        game->onlineClient.decorPlacements = {OnlineDecorPlacement{42, 3, x, y, 135, 6, "CRATE"}};
    };

    ui.builderMode = 1;  // decor
    click(floorX, floorY);
    EXPECT_EQ(status(), "SELECT DECOR THEN PRESS PLACE");
    ui.builderMode = 2;  // modules
    click(floorX, floorY);
    EXPECT_EQ(status(), "SELECT MODULE THEN PRESS MOVE");

    ui.builderMode = 0;  // paint the floor tile under the pointer, not under the snapped point
    ui.builderColor = 4;
    click(floorX, floorY);
    const std::array<std::int32_t, 2> cell{static_cast<std::int32_t>(std::floor(gx)),
                                           static_cast<std::int32_t>(std::floor(gy))};
    EXPECT_EQ(ui.builderHoverCell, cell);
    {
        std::lock_guard lock(game->online.paintMutex);
        ASSERT_EQ(game->online.paintQueue.size(), 1u);
        EXPECT_EQ(game->online.paintQueue[0].x, cell[0]);
        EXPECT_EQ(game->online.paintQueue[0].y, cell[1]);
        EXPECT_EQ(game->online.paintQueue[0].color, 4);
    }

    placeDecorAt(sx + 0.84f, sy);
    click(floorX, floorY, SDL_BUTTON_RIGHT);
    EXPECT_TRUE(service.requestsFor("safe_room/decor_remove").empty());
    ui.builderMode = 3;  // select
    click(floorX, floorY);
    EXPECT_EQ(ui.builderPickedDecorId, 42);
    EXPECT_EQ(ui.builderRotation, 135);
    EXPECT_EQ(ui.builderColor, 6);
    EXPECT_EQ(status(), "SELECTED // CRATE // PRESS MOVE SELECTED");

    placeDecorAt(sx, sy + 0.8f);
    click(floorX, floorY, SDL_BUTTON_RIGHT);
    EXPECT_TRUE(sent(service.requestsFor("safe_room/decor_remove"), "42"));
    EXPECT_EQ(ui.builderPickedDecorId, 0);
    EXPECT_EQ(status(), "DECOR REMOVED");
}


// The ground under a canvas point as the last drawn frame sees it.
struct GroundHit {
    bool onGround = false;
    Vec2 at{};
};
GroundHit groundAt(const test::GameFixture& fx, float hx, float hy) {
    const SDL_Event e = fx.mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, hx, hy);
    GroundHit hit;
    hit.onGround = fx.game->renderer3d.screenToGround(e.button.x, e.button.y, hit.at.x, hit.at.y);
    return hit;
}

std::vector<OnlineTileColor> takePaints(Game& game) {
    std::lock_guard lock(game.online.paintMutex);
    std::vector<OnlineTileColor> taken = std::move(game.online.paintQueue);
    game.online.paintQueue.clear();
    return taken;
}

class SafeRoomPainting : public SafeRoomPointer {
protected:
    static constexpr int COLOR = 5;
    static constexpr float ROW_Y = 260;  // open floor below the builder's right panel

    void SetUp() override {
        SafeRoomPointer::SetUp();
        enterOnlineSafeRoom();
        SafeRoomUiState& ui = game->safeRoomUi;
        ui.builderActive = true;
        ui.builderMode = BUILDER_TOOL_PAINT;
        ui.builderColor = COLOR;
        ui.builderSnap = 1;  // half tiles: a point in a tile's last quarter rounds into the next one
        game->prepareSafeRoom("YOUR SAFE ROOM // LIVE");
        fx.draw();
        takePaints(*game);
    }
};

TEST_F(SafeRoomPainting, AClickPaintsTheTileUnderThePointerWhateverTheSnap) {
    int clicked = 0;
    std::array<std::int32_t, 2> last{-1, -1};
    for (float hx = 290; hx <= 630 && clicked < 8; hx += 0.5f) {
        const GroundHit hit = groundAt(fx, hx, ROW_Y);
        ASSERT_TRUE(hit.onGround) << hx;
        const float fraction = hit.at.x - std::floor(hit.at.x);
        const std::array<std::int32_t, 2> under{static_cast<std::int32_t>(std::floor(hit.at.x)),
                                                 static_cast<std::int32_t>(std::floor(hit.at.y))};
        if (fraction < 0.8f || fraction > 0.95f || under == last) continue;
        last = under;
        ++clicked;
        click(hx, ROW_Y);
        const std::vector<OnlineTileColor> painted = takePaints(*game);
        ASSERT_EQ(painted.size(), 1u) << hx;
        EXPECT_EQ(painted[0].x, under[0]) << "ground x " << hit.at.x;
        EXPECT_EQ(painted[0].y, under[1]) << "ground y " << hit.at.y;
        EXPECT_EQ(painted[0].color, COLOR);
    }
    EXPECT_EQ(clicked, 8);
}

// The builder closes the inventory; a left button pressed in the room and held still paints each
// new tile it crosses, with any tool, and a tile once.
TEST_F(SafeRoomPainting, ADragPaintsEachTileItCrossesOnce) {
    game->safeRoomUi.builderMode = BUILDER_TOOL_DECOR;
    ASSERT_FALSE(game->core.inventoryOpen);
    fx.send(fx.mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, 290, ROW_Y));  // the decor tool paints nothing on a press
    ASSERT_TRUE(takePaints(*game).empty());
    game->safeRoomUi.builderHoverCell = {0, 0};  // outside the floor, so the first tile paints
    std::vector<std::array<std::int32_t, 2>> crossed;
    for (int k = 0; k <= 20; ++k) {
        const float hx = 290 + 8.0f * static_cast<float>(k);
        const GroundHit hit = groundAt(fx, hx, ROW_Y);
        ASSERT_TRUE(hit.onGround) << hx;
        const std::array<std::int32_t, 2> under{static_cast<std::int32_t>(std::floor(hit.at.x)),
                                                 static_cast<std::int32_t>(std::floor(hit.at.y))};
        if (crossed.empty() || crossed.back() != under) crossed.push_back(under);
        fx.send(fx.mouse(SDL_EVENT_MOUSE_MOTION, hx, ROW_Y));
    }
    ASSERT_GE(crossed.size(), 3u);

    const std::vector<OnlineTileColor> painted = takePaints(*game);
    ASSERT_EQ(painted.size(), crossed.size());
    for (std::size_t i = 0; i < crossed.size(); ++i) {
        EXPECT_EQ(painted[i].x, crossed[i][0]) << i;
        EXPECT_EQ(painted[i].y, crossed[i][1]) << i;
        EXPECT_EQ(painted[i].color, COLOR);
    }
}

// A press on the builder's boxes that hits none of their controls belongs to them: it paints no
// floor under them, removes or picks no decor there, and a drag begun there paints nothing on its
// way across the room. Each point lies over the room's floor, with a placed decor under it.
TEST_F(SafeRoomPainting, PressesBetweenTheBuilderControlsLeaveTheRoomUnderThem) {
    service.answer("safe_room/decor_remove", R"({"ok":true})");
    service.answer("safe_room/customization", R"({"ok":true})");
    struct Case {
        const char* where;
        int tool;
        float x, y;
    } cases[] = {
        {"between the first two swatches", BUILDER_TOOL_PAINT, 60, 138},
        {"on the paint page's heading", BUILDER_TOOL_PAINT, 40, 118},
        {"below the swatches", BUILDER_TOOL_PAINT, 200, 250},
        {"where the paint page has no action button", BUILDER_TOOL_PAINT, 548, 224},
        {"below the select page's lines", BUILDER_TOOL_SELECT, 60, 250},
        {"on the preview box's title", BUILDER_TOOL_SELECT, 500, 75},
    };
    SafeRoomUiState& ui = game->safeRoomUi;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const GroundHit hit = groundAt(fx, c.x, c.y);
        ASSERT_TRUE(hit.onGround);
        game->onlineClient.decorPlacements = {OnlineDecorPlacement{42, 3, hit.at.x, hit.at.y, 135, 6, "CRATE"}};
        ui.builderMode = c.tool;
        ui.builderPickedDecorId = 0;
        game->online.statusText.clear();
        service.clearRequests();

        click(c.x, c.y);
        click(c.x, c.y, SDL_BUTTON_RIGHT);
        fx.send(fx.mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, c.x, c.y));
        for (float hx = 300; hx <= 420; hx += 20) fx.send(fx.mouse(SDL_EVENT_MOUSE_MOTION, hx, ROW_Y));
        fx.send(fx.mouse(SDL_EVENT_MOUSE_BUTTON_UP, 420, ROW_Y));

        EXPECT_TRUE(takePaints(*game).empty());
        EXPECT_TRUE(service.requestsFor("safe_room/decor_remove").empty());
        EXPECT_EQ(ui.builderPickedDecorId, 0);
        EXPECT_EQ(status(), "");
        EXPECT_TRUE(ui.builderActive);
        EXPECT_EQ(ui.builderMode, c.tool);
    }
}

// The invite popup takes every press on its body: over the unfolded chat the press just under
// ACCEPT leaves the chat open, and over the builder or the room it paints nothing. Neither
// answer goes out.
TEST_F(SafeRoomPainting, TheInvitePopupTakesThePressesOnItsBody) {
    game->onlineClient.partyInvites = {OnlineInviteInfo{31, 5, "KESTREL"}};
    game->online.chatPanelHidden = false;
    const std::array<std::array<float, 2>, 4> body{{{265, 232}, {230, 180}, {400, 170}, {330, 236}}};
    for (const bool builder : {false, true}) {
        game->safeRoomUi.builderActive = builder;
        for (const auto& p : body) {
            SCOPED_TRACE(std::string(builder ? "over the builder " : "") + std::to_string(p[0]) + "," +
                         std::to_string(p[1]));
            ASSERT_TRUE(groundAt(fx, p[0], p[1]).onGround);
            click(p[0], p[1]);
            EXPECT_FALSE(game->online.chatPanelHidden);
            EXPECT_TRUE(takePaints(*game).empty());
            EXPECT_EQ(game->safeRoomUi.builderActive, builder);
        }
    }
    EXPECT_TRUE(service.requestsFor("party/accept").empty());
    EXPECT_TRUE(service.requestsFor("party/decline").empty());
    EXPECT_EQ(game->onlineClient.partyInvites.size(), 1u);
}

// The builder's tool panel (8..288) covers the whole unfolded chat (10..286): where the chat's
// last emoji and fold mark lie, a press is the builder's and does nothing, nor paints the floor.
TEST_F(SafeRoomPainting, TheBuilderCoversTheWholeChat) {
    game->online.chatPanelHidden = false;
    game->online.chatInput.clear();
    for (const float y : {300.0f, 330.0f, 228.0f}) ASSERT_TRUE(groundAt(fx, 270, y).onGround) << y;
    click(270, 300);  // the chat's lines
    click(270, 330);  // the last emoji, 268..278
    click(270, 228);  // the fold mark, 258..278
    EXPECT_TRUE(takePaints(*game).empty());
    EXPECT_TRUE(game->online.chatInput.empty());
    EXPECT_FALSE(game->online.chatEntryOpen);
    EXPECT_FALSE(game->online.chatPanelHidden);
    EXPECT_TRUE(game->safeRoomUi.builderActive);
}

// In a co-op mission the downed card lies over the lifted chat: a press on it neither folds the
// open chat (its fold mark is under the card) nor unfolds the folded bar below its foot. The
// folded bar lies whole below the card, so a press on it is the chat's.
TEST_F(SafeRoomPointer, TheDownedCardCoversTheChat) {
    game->core.sceneMode = SceneMode::Run;
    game->online.onlineMissionActive = true;
    game->playerDowned = true;
    struct Case {
        const char* point;
        bool folded;
        float x, y;
    } cases[] = {
        {"over the fold mark", false, 265, 160},
        {"the card's foot above the folded bar", true, 200, 236},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        game->online.chatPanelHidden = c.folded;
        click(c.x, c.y);
        EXPECT_EQ(game->online.chatPanelHidden, c.folded);
    }
    game->online.chatPanelHidden = true;
    click(200, 241);
    EXPECT_FALSE(game->online.chatPanelHidden) << "the folded bar's top, beside the card";
    // With no card the fold mark is the chat's.
    game->playerDowned = false;
    click(265, 160);
    EXPECT_TRUE(game->online.chatPanelHidden);
}

// The trip home fails after the mission has ended and before the room opens: no session is on.
// The card takes the presses on it, left and right; the field beside it is still the field's.
TEST_F(SafeRoomPointer, TheFailedTripCardTakesThePressesOnIt) {
    game->core.sceneMode = SceneMode::Run;
    game->online.onlineMissionActive = false;
    game->online.onlineSafeRoomActive = false;
    game->online.homeTripFailed = true;
    game->online.homeTripError = "SAFE ROOM OFFLINE";
    for (const Uint8 button : {Uint8{SDL_BUTTON_LEFT}, Uint8{SDL_BUTTON_RIGHT}}) {
        fx.clickFlag = false;
        fx.send(fx.mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, 320, 180, button));  // the card's middle
        EXPECT_FALSE(fx.clickFlag) << int{button};
    }
    fx.clickFlag = false;
    fx.send(fx.mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, 600, 300));  // right of the card (126..514)
    EXPECT_TRUE(fx.clickFlag);
}

TEST_F(SafeRoomPointer, PvpOverlayModesQueueAndClose) {
    enterOnlineSafeRoom();
    service.answer("pvp/queue/join", R"({"ok":true})");
    service.answer("pvp/status", R"({"ok":true,"season_name":"IRON TIDE"})");
    game->online.openOverlay = PANEL_OVERLAY_PVP;
    clickMiddle(PVP_CTF_BUTTON);
    EXPECT_EQ(game->pvp.queueMode, 1);
    clickMiddle(PVP_RANKED_BUTTON);
    EXPECT_TRUE(game->pvp.queueRanked);
    clickMiddle(PVP_QUEUE_BUTTON);
    EXPECT_EQ(status(), "PVP QUEUED // CAPTURE THE FLAG");
    ASSERT_EQ(service.requestsFor("pvp/queue/join").size(), 1u);
    EXPECT_TRUE(sent(service.requestsFor("pvp/queue/join"), "ctf"));
    clickMiddle(PVP_DEATHMATCH_BUTTON);
    EXPECT_EQ(game->pvp.queueMode, 0);
    clickMiddle(PVP_CLOSE_BUTTON);
    EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_NONE);
}

TEST_F(SafeRoomPointer, RecordsOverlaySelectsPagesClaimsAndEquipsTitles) {
    enterOnlineSafeRoom();
    service.answer("records/claim", R"({"ok":true})");
    service.answer("records/equip_title", R"({"ok":true})");
    // A successful request reloads the records from the answer; the lists are set again after it.
    const auto fillRecords = [this] {
        auto& achievements = game->onlineClient.achievements;
        achievements.assign(8, OnlineAchievement{});
        for (int i = 0; i < 8; ++i) {
            achievements[static_cast<std::size_t>(i)].id = 100 + i;
            achievements[static_cast<std::size_t>(i)].name = "FEAT " + std::to_string(i);
        }
        achievements[2].completed = true;
        game->onlineClient.titles.assign(1, OnlineTitle{});
        game->onlineClient.titles[0].id = 9;
        game->onlineClient.titles[0].name = "WARDEN";
    };
    fillRecords();
    game->online.openOverlay = PANEL_OVERLAY_RECORDS;

    clickMiddle(RECORDS_LIST.box(2));
    EXPECT_EQ(game->online.overlayScroll[OVERLAY_SCROLL_RECORDS_SELECTION], 2);
    // The chip takes its clicks down to its drawn bottom edge, above the chip of the third title.
    const CanvasRect& chip = RECORDS_TITLE_BUTTONS.box(0);
    click(chip.x0, chip.y1);
    EXPECT_EQ(status(), "TITLE EQUIPPED // WARDEN");
    fillRecords();
    click(chip.x0 + 4, chip.y0 - 1);  // above the chip: nothing asked
    EXPECT_EQ(service.requestsFor("records/equip_title").size(), 1u);
    clickMiddle(RECORDS_TITLE_BUTTONS.box(1));  // no second title: nothing asked
    EXPECT_EQ(service.requestsFor("records/equip_title").size(), 1u);

    clickMiddle(RECORDS_NEXT_BUTTON);
    EXPECT_EQ(game->online.overlayScroll[OVERLAY_SCROLL_RECORDS_PAGE], 1);
    EXPECT_EQ(game->online.overlayScroll[OVERLAY_SCROLL_RECORDS_SELECTION], 6);
    clickMiddle(RECORDS_NEXT_BUTTON);  // the last page
    EXPECT_EQ(game->online.overlayScroll[OVERLAY_SCROLL_RECORDS_PAGE], 1);
    clickMiddle(RECORDS_LIST.box(1));  // the second row of page 1 is entry 7
    EXPECT_EQ(game->online.overlayScroll[OVERLAY_SCROLL_RECORDS_SELECTION], 7);
    clickMiddle(RECORDS_PREVIOUS_BUTTON);
    EXPECT_EQ(game->online.overlayScroll[OVERLAY_SCROLL_RECORDS_PAGE], 0);
    EXPECT_EQ(game->online.overlayScroll[OVERLAY_SCROLL_RECORDS_SELECTION], 0);
    const std::string before = status();
    clickMiddle(RECORDS_CLAIM_BUTTON);  // entry 0 is not completed: the claim is disabled and does nothing
    EXPECT_TRUE(service.requestsFor("records/claim").empty());
    EXPECT_EQ(status(), before);
    clickMiddle(RECORDS_LIST.box(2));
    clickMiddle(RECORDS_CLAIM_BUTTON);
    EXPECT_EQ(status(), "ACHIEVEMENT CLAIMED // FEAT 2");
    EXPECT_TRUE(sent(service.requestsFor("records/claim"), "102"));
    fillRecords();
    game->onlineClient.achievements[2].claimed = true;
    clickMiddle(RECORDS_CLAIM_BUTTON);  // claimed once: disabled, nothing more asked
    EXPECT_EQ(status(), "ACHIEVEMENT CLAIMED // FEAT 2");
    EXPECT_EQ(service.requestsFor("records/claim").size(), 1u);
    clickMiddle(RECORDS_CLOSE_BUTTON);
    EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_NONE);
}

// A press on the community event's box always answers: the claim once it is due, else the status
// line says why not, with the shared progress and the player's own share; nothing is asked of
// the service before the claim is due.
TEST_F(SafeRoomPointer, RecordsEventBoxClaimsWhenDueAndElseSaysWhyNot) {
    enterOnlineSafeRoom();
    service.answer("events/claim", R"({"ok":true})");
    game->online.openOverlay = PANEL_OVERLAY_RECORDS;
    struct Case {
        std::int64_t progress, target, contribution, minimum;
        bool claimed;
        const char* status;
        std::size_t claims;  // requests sent
    };
    const Case cases[] = {
        {8400, 10000, 120, 100, false, "EVENT NOT COMPLETE // 8400/10000", 0},
        {9999, 10000, 100, 100, false, "EVENT NOT COMPLETE // 9999/10000", 0},
        {8400, 10000, 40, 100, false, "EVENT NOT COMPLETE // 8400/10000 // YOUR SHARE 40/100", 0},
        {10000, 10000, 99, 100, false, "EVENT SHARE TOO LOW // YOUR SHARE 99/100", 0},
        {12000, 10000, 0, 100, false, "EVENT SHARE TOO LOW // YOUR SHARE 0/100", 0},
        {12000, 10000, 300, 100, true, "EVENT REWARD ALREADY CLAIMED", 0},
        {10000, 10000, 100, 100, false, "SESSION EVENT REWARD CLAIMED", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        service.clearRequests();
        game->online.statusText.clear();
        OnlineEventRecord e;
        e.id = 41;
        e.name = "FOUNDRY DRIVE";
        e.globalProgress = c.progress;
        e.globalTarget = c.target;
        e.contribution = c.contribution;
        e.minContribution = c.minimum;
        e.claimed = c.claimed;
        game->onlineClient.events = {e};
        clickMiddle(RECORDS_EVENT_BOX);
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(service.requestsFor("events/claim").size(), c.claims);
        EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_RECORDS);
    }
}

TEST_F(SafeRoomPointer, ChannelsOverlaySwitchesAndPages) {
    enterOnlineSafeRoom();
    service.answer("channels/switch", R"({"ok":true,"channel":8,"online":3})");
    std::string list = R"({"ok":true,"online":3,"channels":[)";
    for (int c = 1; c <= 8; ++c) {
        list += (c > 1 ? "," : "") + std::string(R"({"channel":)") + std::to_string(c) + R"(,"players":1,"capacity":20})";
    }
    service.answer("channels/list", list + "]}");
    game->onlineClient.channels.resize(8);
    for (int i = 0; i < 8; ++i) game->onlineClient.channels[static_cast<std::size_t>(i)].channel = i + 1;
    game->online.openOverlay = PANEL_OVERLAY_CHANNELS;

    clickMiddle(CHANNELS_NEXT_BUTTON);
    EXPECT_EQ(game->online.channelPage, 1);
    clickMiddle(CHANNELS_NEXT_BUTTON);  // two pages only
    EXPECT_EQ(game->online.channelPage, 1);
    clickMiddle(SIDE_OVERLAY_LIST.box(1));  // page 1, row 1: channel 8
    EXPECT_EQ(status(), "SWITCHED TO CHANNEL #8");
    EXPECT_TRUE(sent(service.requestsFor("channels/switch"), "8"));
    click(SIDE_OVERLAY_LIST.first.x0 - 5, 200);  // left of the rows, inside the panel: used, nothing happens
    EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_CHANNELS);
    clickMiddle(CHANNELS_PREVIOUS_BUTTON);
    EXPECT_EQ(game->online.channelPage, 0);
    clickMiddle(CHANNELS_CLOSE_BUTTON);
    EXPECT_EQ(game->online.openOverlay, PANEL_OVERLAY_NONE);
}

// ---- Station panels: every point below is inside (or just outside) a box of the panel's layout ----

TEST_F(SafeRoomPointer, WorkbenchTabsWeaponButtonsModRowsAndBlueprintPages) {
    Profile& p = game->core.profile;
    p.weaponEquipped = {true, false, true};
    p.blueprints.assign(12, Blueprint{});
    game->core.weaponSlot = 0;
    openPanel(PANEL_WORKBENCH);
    SafeRoomUiState& ui = game->safeRoomUi;

    click(440, 50);  // stash side, x 434-548
    EXPECT_TRUE(ui.workbenchFlag[0]);
    EXPECT_EQ(game->drag.inventoryFocus, 2);
    click(430, 63);  // pack side, x 348-430, bottom edge
    EXPECT_FALSE(ui.workbenchFlag[0]);
    EXPECT_EQ(game->drag.inventoryFocus, 1);

    click(224, 54);  // slot 2, x 224-314 y 54-92
    EXPECT_EQ(game->core.weaponSlot, 2);
    click(216, 92);  // slot 1 is empty
    EXPECT_EQ(game->core.weaponSlot, 2);
    EXPECT_EQ(game->core.statusText, "WEAPON SLOT EMPTY - USE TAB LOADOUT");
    EXPECT_FLOAT_EQ(game->core.statusTimer, 1.4f);
    click(120, 70);  // between slots 0 and 1: nothing
    EXPECT_EQ(game->core.weaponSlot, 2);

    click(28, 225);  // mod row 3, y 225-250
    EXPECT_EQ(game->drag.inventoryFocus, 4);
    EXPECT_EQ(game->drag.inventoryCursor, 3);
    click(328, 157);  // mod row 0, y 132-157
    EXPECT_EQ(game->drag.inventoryCursor, 0);
    click(200, 160, SDL_BUTTON_RIGHT);  // the gap between rows 0 and 1: nothing
    EXPECT_EQ(game->drag.inventoryCursor, 0);

    click(552, 43);  // blueprint mode, x 552-622
    EXPECT_TRUE(ui.workbenchFlag[1]);
    EXPECT_EQ(ui.workbenchPage, 0);
    EXPECT_EQ(game->drag.inventoryFocus, 0);
    click(100, 78 + 23 * 2);  // row 2
    EXPECT_EQ(ui.workbenchSelection, 2);
    click(100, 99 + 23 * 2);  // below row 2, above row 3: nothing
    EXPECT_EQ(ui.workbenchSelection, 2);
    click(116, 322);  // next page, x 116-198 y 322-342
    EXPECT_EQ(ui.workbenchPage, 1);
    click(198, 342);  // only two pages for 12 blueprints
    EXPECT_EQ(ui.workbenchPage, 1);
    click(368, 98 + 23);  // page 1, row 1: blueprint 11
    EXPECT_EQ(ui.workbenchSelection, 11);
    click(600, 50);  // where the gear view draws the BLUEPRINT tab; this view draws nothing there
    EXPECT_EQ(ui.workbenchPage, 1);
    EXPECT_EQ(ui.workbenchSelection, 11);
    click(100, 78 + 23 * 2);  // page 1, row 2: no blueprint 12
    EXPECT_EQ(ui.workbenchSelection, 11);
    click(110, 342);  // previous, x 28-110
    EXPECT_EQ(ui.workbenchPage, 0);
    click(440, 50);  // the stash tab does not answer in blueprint mode
    EXPECT_TRUE(ui.workbenchFlag[1]);
    click(348, 43);  // the pack tab leaves it
    EXPECT_FALSE(ui.workbenchFlag[1]);
    EXPECT_FALSE(ui.workbenchFlag[0]);
    EXPECT_EQ(game->drag.inventoryFocus, 1);
}

TEST_F(SafeRoomPointer, FabricatorLunarTabPagesAndRows) {
    // Level, power, scrap and cells for the three recipes pressed: each press makes its row's.
    Profile& p = game->core.profile;
    p.fabricatorLevel = 5;
    p.powerCoreLevel = 5;
    p.scrap = 10000;
    p.pack.clear();
    p.stash.clear();
    ItemStack cells;
    cells.type = ItemType::helium3Cell;
    cells.count = 30;
    p.stash.push_back(cells);
    openPanel(PANEL_FABRICATOR);
    SafeRoomUiState& ui = game->safeRoomUi;

    click(486, 42);  // lunar tab, x 486-616 y 42-64
    EXPECT_TRUE(ui.upgradePanelFlag);
    click(66, 86 + 34 * 4);  // page 0, row 4: LZR-7 ECLIPSE
    EXPECT_EQ(game->core.statusText, "LUNAR TECH FABRICATED // LZR-7 ECLIPSE");
    click(574, 320);  // page 1, x 510-574 y 300-320
    EXPECT_EQ(ui.upgradeSelection, 1);
    click(300, 86);  // page 1, row 0: recipe 6
    EXPECT_EQ(game->core.statusText, "LUNAR TECH FABRICATED // SENTINEL ASSAULT CROWN");
    click(300, 114 + 34 * 3);  // row 3: recipe 9
    EXPECT_EQ(game->core.statusText, "LUNAR TECH FABRICATED // CRYO RECON MASK");
    game->core.statusText.clear();
    click(300, 86);  // recipe 6 again: the 250 scrap left are too few, so the row is dim and does nothing
    EXPECT_EQ(game->core.statusText, "");
    click(300, 86 + 34 * 5);  // row 5 would be recipe 11: there is none
    EXPECT_EQ(game->core.statusText, "");
    click(300, 116);  // between rows 0 and 1: nothing
    EXPECT_EQ(game->core.statusText, "");
    click(440, 300);  // page 0, x 440-502
    EXPECT_EQ(ui.upgradeSelection, 0);
    click(372, 64);  // standard tab, x 372-480
    EXPECT_FALSE(ui.upgradePanelFlag);
}

TEST_F(SafeRoomPointer, ResearchTabsSidesGridAndArchivePages) {
    Profile& p = game->core.profile;
    p.blueprints.assign(11, Blueprint{});
    openPanel(PANEL_RESEARCH);
    SafeRoomUiState& ui = game->safeRoomUi;

    click(166, 46);  // tab 1, x 166-298 y 46-70
    EXPECT_EQ(ui.researchTab, 1);
    EXPECT_EQ(game->core.inventorySelection, 0);
    click(446, 100);  // stash side, x 446-574 y 78-100
    EXPECT_TRUE(ui.researchFromStash);
    EXPECT_EQ(game->drag.inventoryFocus, 2);
    click(test::cellX(RESEARCH_STASH_GRID, 26), test::cellY(RESEARCH_STASH_GRID, 26));  // column 2, row 4
    EXPECT_EQ(game->core.inventorySelection, 26);
    // Where a sixth row would lie, above the reverse button: the stash grid has five.
    click(test::cellX(RESEARCH_STASH_GRID, 30), test::cellY(RESEARCH_STASH_GRID, 30));
    EXPECT_EQ(game->core.inventorySelection, 26);
    click(442, 78);  // pack side, x 350-442
    EXPECT_FALSE(ui.researchFromStash);
    EXPECT_EQ(game->drag.inventoryFocus, 1);
    click(test::cellX(RESEARCH_PACK_GRID, 7), test::cellY(RESEARCH_PACK_GRID, 7));
    EXPECT_EQ(game->core.inventorySelection, 7);

    click(308, 70);  // tab 2, x 308-440
    EXPECT_EQ(ui.researchTab, 2);
    click(384, 82 + 23 * 9);  // archive row 9, x 24-384
    EXPECT_EQ(ui.researchSelection, 9);
    click(112, 322);  // next, x 112-194 y 322-342
    EXPECT_EQ(ui.researchPage, 1);
    click(112, 322);
    EXPECT_EQ(ui.researchPage, 1);
    click(24, 102);  // page 1, row 0: blueprint 10
    EXPECT_EQ(ui.researchSelection, 10);
    click(24, 125);  // page 1, row 1: none
    EXPECT_EQ(ui.researchSelection, 10);
    click(106, 342);  // previous, x 24-106
    EXPECT_EQ(ui.researchPage, 0);
}

// The keyboard's grid follows the chosen side after a tab click and after a grid-cell click: a
// step down from cell 0 lands on 4 in the pack (four wide) and on 6 in the stash (six wide).
TEST_F(SafeRoomPointer, ResearchFocusFollowsTheChosenSideAfterATabOrCellClick) {
    struct Case {
        bool fromStash;
        float cellX, cellY;  // inside cell 0 of that side's grid
        int focus;
        int belowCellZero;
    } cases[] = {
        {false, 390 + 5, 108 + 5, AREA_PACK, 4},
        {true, 350 + 5, 108 + 5, AREA_STASH, 6},
    };
    openPanel(PANEL_RESEARCH);
    SafeRoomUiState& ui = game->safeRoomUi;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromStash ? "stash" : "pack");
        const int otherSide = c.focus == AREA_PACK ? AREA_STASH : AREA_PACK;
        ui.researchTab = 0;
        ui.researchFromStash = c.fromStash;
        game->drag.inventoryFocus = otherSide;
        game->core.inventorySelection = 3;
        click(232, 58);  // tab 1, x 166-298 y 46-70
        ASSERT_EQ(ui.researchTab, 1);
        EXPECT_EQ(game->drag.inventoryFocus, c.focus);
        EXPECT_EQ(game->core.inventorySelection, 0);
        game->inventoryMove(0, 1);
        EXPECT_EQ(game->core.inventorySelection, c.belowCellZero);

        game->drag.inventoryFocus = otherSide;
        game->core.inventorySelection = 3;
        click(c.cellX, c.cellY);
        EXPECT_EQ(game->drag.inventoryFocus, c.focus);
        EXPECT_EQ(game->core.inventorySelection, 0);
        game->inventoryMove(0, 1);
        EXPECT_EQ(game->core.inventorySelection, c.belowCellZero);
    }
}

TEST_F(SafeRoomPointer, DeploymentNodesDifficultiesAndTheDeployButton) {
    Profile& p = game->core.profile;
    p.unlockedRoutes = 0b111;
    openPanel(PANEL_DEPLOYMENT);
    MissionRuntimeState& m = game->mission;

    click(302 + 24, 181 - 22);  // node 2 at (302, 181), the corner of its box
    EXPECT_EQ(m.deploySelection, 2);
    click(258 - 25, 268);  // one past node 4's box
    EXPECT_EQ(m.deploySelection, 2);
    click(108, 260 + 22);  // node 3
    EXPECT_EQ(m.deploySelection, 3);
    click(92, 116);  // node 0
    EXPECT_EQ(m.deploySelection, 0);
    click(258, 98);  // node 1
    EXPECT_EQ(m.deploySelection, 1);

    m.deployDifficulty = 2;
    click(398, 236);  // difficulty 0, x 398-465 y 236-260
    EXPECT_EQ(m.deployDifficulty, 0);
    const std::string said = game->core.statusText;
    click(607, 260);  // difficulty 2 needs level 50: drawn dim, it takes no press
    EXPECT_EQ(m.deployDifficulty, 0);
    EXPECT_EQ(game->core.statusText, said);
    click(467, 248);  // between buttons 0 and 1: nothing
    EXPECT_EQ(m.deployDifficulty, 0);

    // A world whose data is pending: its button is drawn dim and takes no press, nor Enter.
    m.deploySelection = 2;
    click(420, 278);  // deploy, x 420-600 y 278-308
    fx.press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->core.statusText, said);
    EXPECT_EQ(game->core.sceneMode, SceneMode::SafeRoom);
}

TEST_F(SafeRoomPointer, CharacterStyleTabSeedsTheEditorFromTheServiceAndTakesItsClicks) {
    game->onlineClient.token = "session-token";
    game->onlineClient.characterId = 77;
    service.answer("character/customization", R"({"ok":true,"player_skin_id":905,"weapon_skin_id":302})");
    service.answer("records/state",
                   R"({"ok":true,"titles":[{"id":8,"name":"A"},{"id":9,"name":"B","equipped":true}]})");
    openPanel(PANEL_CHARACTER);
    SafeRoomUiState& ui = game->safeRoomUi;

    click(132, 37);  // style tab, x 132-236 y 37-57
    EXPECT_EQ(ui.stationSelection, 1);
    EXPECT_EQ(service.requestsFor("character/customization").size(), 1u);
    EXPECT_EQ(service.requestsFor("records/state").size(), 1u);
    EXPECT_EQ(ui.characterStyle[5], 905);
    EXPECT_EQ(ui.characterStyle[6], 302);
    EXPECT_EQ(ui.characterStyle[7], 9);

    click(24 + 96 * 2 + 10, 70);  // the editor's colour tab, (24 + 96 k, 61, 90, 20)
    EXPECT_EQ(ui.characterStyle[1], 2);
    click(100, 45, SDL_BUTTON_RIGHT);  // the right button on the loadout tab goes to the editor too
    EXPECT_EQ(ui.stationSelection, 1);
    click(128, 57);  // loadout tab, x 24-128
    EXPECT_EQ(ui.stationSelection, 0);
}

using test::cellX;
using test::cellY;

TEST_F(SafeRoomPointer, LockerDragsTransferBothWaysAndAMissIsNoChange) {
    game->core.inventoryOpen = true;
    game->safeRoomUi.stationPanel = PANEL_LOCKER;
    Profile& p = game->core.profile;
    p.pack = {test::stackOf(ItemType::combatHelmet), test::stackOf(ItemType::rifle)};
    p.stash.clear();

    dragItem(cellX(LOCKER_PACK_GRID, 1), cellY(LOCKER_PACK_GRID, 1), cellX(LOCKER_STASH_GRID, 4),
             cellY(LOCKER_STASH_GRID, 4));
    ASSERT_EQ(p.stash.size(), 1u);
    EXPECT_EQ(p.stash[0].type, ItemType::rifle);
    EXPECT_EQ(p.pack.size(), 1u);
    EXPECT_EQ(game->drag.inventoryFocus, 2);
    EXPECT_FALSE(game->drag.dragPressed);

    dragItem(cellX(LOCKER_STASH_GRID, 0), cellY(LOCKER_STASH_GRID, 0), cellX(LOCKER_PACK_GRID, 3),
             cellY(LOCKER_PACK_GRID, 3));
    EXPECT_TRUE(p.stash.empty());
    ASSERT_EQ(p.pack.size(), 2u);
    EXPECT_EQ(game->drag.inventoryFocus, 1);

    const std::vector<ItemStack> pack = p.pack;
    dragItem(cellX(LOCKER_PACK_GRID, 0), cellY(LOCKER_PACK_GRID, 0), 250, 330);  // on no grid
    dragItem(cellX(LOCKER_PACK_GRID, 0), cellY(LOCKER_PACK_GRID, 0), 42 + 40, 76 + 5);  // in a gap
    ASSERT_EQ(p.pack.size(), pack.size());
    EXPECT_EQ(p.pack[0].type, pack[0].type);
    EXPECT_TRUE(p.stash.empty());
    EXPECT_EQ(game->drag.dragSourceArea, 0);
    EXPECT_EQ(game->drag.dragTargetIndex, -1);
}

TEST_F(SafeRoomPointer, CharacterScreenDragsEquipAndUnequip) {
    game->core.inventoryOpen = true;
    game->safeRoomUi.stationPanel = PANEL_CHARACTER;
    Profile& p = game->core.profile;
    p.pack = {test::stackOf(ItemType::combatHelmet)};
    p.gear[1].equipped = false;

    // Helmet onto the helmet box (row 1, column 1).
    dragItem(cellX(CHARACTER_PACK_GRID, 0), cellY(CHARACTER_PACK_GRID, 0), 136 + 50, 99 + 15);
    EXPECT_TRUE(p.gear[1].equipped);
    EXPECT_TRUE(p.pack.empty());
    EXPECT_EQ(game->drag.inventoryFocus, 3);
    EXPECT_EQ(game->drag.inventoryCursor, 4);

    // The pistol box back onto the pack.
    ASSERT_TRUE(p.weaponEquipped[0]);
    dragItem(24 + 50, 61 + 15, cellX(CHARACTER_PACK_GRID, 2), cellY(CHARACTER_PACK_GRID, 2));
    EXPECT_FALSE(p.weaponEquipped[0]);
    ASSERT_EQ(p.pack.size(), 1u);
    EXPECT_EQ(p.pack[0].type, ItemType::pistol);
    EXPECT_EQ(game->drag.inventoryFocus, 1);

    // A medkit on a box is refused with its own line and stays in the pack.
    p.pack = {test::stackOf(ItemType::combatMedkit)};
    dragItem(cellX(CHARACTER_PACK_GRID, 0), cellY(CHARACTER_PACK_GRID, 0), 24 + 50, 137 + 15);
    EXPECT_EQ(game->core.statusText, "ITEM CANNOT BE EQUIPPED");
    ASSERT_EQ(p.pack.size(), 1u);
    EXPECT_EQ(p.pack[0].type, ItemType::combatMedkit);
}

TEST_F(SafeRoomPointer, OnlineEquipmentCannotBeDroppedOnTheStash) {
    enterOnlineSafeRoom();
    game->core.inventoryOpen = true;
    game->safeRoomUi.stationPanel = PANEL_CHARACTER;
    game->safeRoomUi.stationPanelFlag = true;  // the stash side is shown
    game->core.profile.weapons[0].uuid = "pistol-1";
    service.answer("inventory/unequip", R"({"ok":true,"items":[],"mailbox":[]})");
    dragItem(24 + 50, 61 + 15, cellX(CHARACTER_STASH_GRID, 0), cellY(CHARACTER_STASH_GRID, 0));
    EXPECT_TRUE(game->core.profile.weaponEquipped[0]);
    EXPECT_TRUE(service.requestsFor("inventory/unequip").empty());
}

// Both stashes take a drop on each of their six rows, the last row's last cell among them; the
// selection follows to the cell dropped on.
TEST_F(SafeRoomPointer, BothStashesTakeADropOnEveryRow) {
    game->core.inventoryOpen = true;
    Profile& p = game->core.profile;
    for (const int cell : {0, 7, 14, 21, 28, 35}) {
        SCOPED_TRACE(cell);
        game->safeRoomUi.stationPanel = PANEL_LOCKER;
        p.pack = {test::stackOf(ItemType::rifle)};
        p.stash.clear();
        dragItem(cellX(LOCKER_PACK_GRID, 0), cellY(LOCKER_PACK_GRID, 0), cellX(LOCKER_STASH_GRID, cell),
                 cellY(LOCKER_STASH_GRID, cell));
        EXPECT_EQ(p.stash.size(), 1u);
        EXPECT_EQ(game->core.inventorySelection, cell);

        game->safeRoomUi.stationPanel = PANEL_CHARACTER;
        game->safeRoomUi.stationPanelFlag = true;  // the stash side is shown
        p.weaponEquipped[0] = true;
        p.stash.clear();
        dragItem(24 + 50, 61 + 15, cellX(CHARACTER_STASH_GRID, cell), cellY(CHARACTER_STASH_GRID, cell));
        EXPECT_FALSE(p.weaponEquipped[0]);
        EXPECT_EQ(game->core.inventorySelection, cell);
    }
}

TEST_F(SafeRoomPointer, RunPackDragIntoTheDiscardBoxDiscards) {
    game->core.sceneMode = SceneMode::Run;
    game->core.inventoryOpen = true;
    game->core.runPack = {test::stackOf(ItemType::combatMedkit), test::stackOf(ItemType::fragGrenade)};

    dragItem(cellX(RUN_PACK_GRID, 0), cellY(RUN_PACK_GRID, 0), 300, 300);  // outside: no change
    EXPECT_EQ(game->core.runPack.size(), 2u);

    dragItem(cellX(RUN_PACK_GRID, 1), cellY(RUN_PACK_GRID, 1), 534, 257);
    ASSERT_EQ(game->core.runPack.size(), 1u);
    EXPECT_EQ(game->core.runPack[0].type, ItemType::combatMedkit);
    EXPECT_EQ(game->core.statusText, std::string("DISCARDED // ") + itemName(ItemType::fragGrenade));
}

// The pack closed with an item picked up and the button still held: the drag ends with it, so
// after reopening a plain click on the discard box throws nothing away, here or at the service.
TEST_F(SafeRoomPointer, ClosingThePackWhileAnItemIsHeldPutsItBack) {
    const struct {
        const char* closer;
        std::vector<int> keys;  // what closes the pack and then leaves the world in view
    } cases[] = {
        {"escape", {SDL_SCANCODE_ESCAPE}},
        {"pack key", {fx.bound(KeyAction::inventory)}},
        {"skill tree", {SDL_SCANCODE_K, SDL_SCANCODE_K}},
    };
    game->onlineClient.token = "session-token";
    game->onlineClient.characterId = 77;
    game->online.onlineMissionActive = true;
    service.answer("inventory/discard", R"({"ok":true,"items":[],"mailbox":[]})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closer);
        game->core.sceneMode = SceneMode::Run;
        game->core.inventoryOpen = true;
        game->core.runPack = {test::stackOf(ItemType::combatMedkit), test::stackOf(ItemType::fragGrenade)};
        game->core.runPack[1].uuid = "srv-grenade";
        game->core.statusText.clear();

        fx.send(fx.mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, cellX(RUN_PACK_GRID, 1), cellY(RUN_PACK_GRID, 1)));
        ASSERT_TRUE(game->drag.dragging);
        for (const int key : c.keys) fx.press(key);
        ASSERT_FALSE(game->core.inventoryOpen);
        EXPECT_FALSE(game->drag.dragging);

        fx.press(fx.bound(KeyAction::inventory));
        ASSERT_TRUE(game->core.inventoryOpen);
        clickMiddle(RUN_DISCARD_BOX);
        ASSERT_EQ(game->core.runPack.size(), 2u);
        EXPECT_EQ(game->core.runPack[1].type, ItemType::fragGrenade);
        EXPECT_EQ(game->core.statusText.find("DISCARDED"), std::string::npos) << game->core.statusText;
        fx.press(fx.bound(KeyAction::inventory));
    }
    EXPECT_TRUE(service.requestsFor("inventory/discard").empty());
}

TEST_F(SafeRoomPointer, SignedInPackToStashAndBackAsksTheServiceEachWay) {
    enterOnlineSafeRoom();
    service.answer("inventory/move", R"({"ok":true,"items":[],"mailbox":[]})");
    game->core.inventoryOpen = true;
    game->safeRoomUi.stationPanel = PANEL_LOCKER;
    Profile& p = game->core.profile;
    p.pack = {test::stackOf(ItemType::rifle, 1, Rarity::common, "rifle-1")};
    p.stash.clear();

    dragItem(cellX(LOCKER_PACK_GRID, 0), cellY(LOCKER_PACK_GRID, 0), cellX(LOCKER_STASH_GRID, 0),
             cellY(LOCKER_STASH_GRID, 0));
    EXPECT_EQ(game->core.statusText, "ITEM STORED IN SECURE STASH");

    // The service's answer is what moves the item; put it where the service said.
    p.pack.clear();
    p.stash = {test::stackOf(ItemType::rifle, 1, Rarity::common, "rifle-1")};
    dragItem(cellX(LOCKER_STASH_GRID, 0), cellY(LOCKER_STASH_GRID, 0), cellX(LOCKER_PACK_GRID, 0),
             cellY(LOCKER_PACK_GRID, 0));
    EXPECT_EQ(game->core.statusText, "ITEM MOVED TO FIELD PACK");

    const auto moves = service.requestsFor("inventory/move");
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_NE(moves[0].body.find("item_uuid=rifle-1"), std::string::npos);
    EXPECT_NE(moves[0].body.find("location=stash"), std::string::npos);
    EXPECT_NE(moves[1].body.find("location=inventory"), std::string::npos);
}

}  // namespace
}  // namespace vn
