// The safe-room station panels as the frame carries them to the overlay: module upgrades with the
// room expansion offer, the fabricator's two books, the research tabs, the workbench modes and the
// locker grids, each filled on a fresh frame from a real game object.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "core/object_codes.h"
#include "game/game.h"
#include "../../e2e/game_fixture.h"
#include "item_stacks.h"
#include "test_support.h"

namespace vn {
namespace {

// The parentheses pick the vector constructor that makes n copies of one value. With identical
// stacks, the grid tests can only tell cells apart by index and count, and those are what they
// check.
std::vector<ItemStack> stacks(std::size_t n) { return std::vector<ItemStack>(n, test::stackOf(ItemType::combatMedkit)); }

// Sets the type and rarity and leaves the other fields at their defaults. The archive and
// workbench tests need just these two, because the labels, rarity words and prices they expect
// follow from them.
Blueprint blueprintOf(ItemType type, Rarity rarity) {
    Blueprint b;
    b.type = type;
    b.rarity = rarity;
    return b;
}

// The frame's controls that run `action`, in their order.
std::vector<UiControl> controlsFor(const Scene3DGLFrame& f, ControlAction action) {
    // The matches are copied out, so callers may pass a temporary, as in controlsFor(upgrade(),
    // ...), and still read the result after that frame is gone. The order is the frame's own,
    // which lets tests treat index i as the i-th tile, slot or row.
    std::vector<UiControl> out;
    for (const UiControl& c : f.stationControls) {
        if (c.action == action) out.push_back(c);
    }
    return out;
}

// Of those, the ones of one kind: an upgrade tile (a tab) or UPGRADE SELECTED (a button).
std::vector<UiControl> controlsFor(const Scene3DGLFrame& f, ControlAction action, ControlKind kind) {
    // The kind is needed because upgradeModule is run by both the six tiles and the UPGRADE
    // SELECTED button. Filtering by action alone would give seven controls and shift what the
    // tests count.
    std::vector<UiControl> out = controlsFor(f, action);
    // std::erase_if keeps the remaining elements in order, so an index into the result is still
    // the tile's place on the grid.
    std::erase_if(out, [kind](const UiControl& c) { return c.kind != kind; });
    return out;
}
std::vector<UiControl> upgradeTiles(const Scene3DGLFrame& f) {
    return controlsFor(f, ControlAction::upgradeModule, ControlKind::tab);
}

// The side switch shown: the argument of the chosen one, -1 when none is.
int chosenSide(const Scene3DGLFrame& f, ControlAction action) {
    // Stops at the first chosen control. In the callers, argument 0 is the pack side and 1 the
    // stash side, so -1 cannot be mistaken for either.
    for (const UiControl& c : controlsFor(f, action)) {
        if (c.chosen) return static_cast<int>(c.argument);
    }
    return -1;
}

// The cells whose controls are chosen.
std::vector<int> chosenCells(const Scene3DGLFrame& f, ControlAction action) {
    // Collects every chosen cell instead of the first. Comparing the result with {3} therefore
    // also proves that no second cell is highlighted, and comparing it with {} that none is.
    std::vector<int> out;
    for (const UiControl& c : controlsFor(f, action)) {
        if (c.chosen) out.push_back(static_cast<int>(c.argument));
    }
    return out;
}

// Gives the indexes of the lit rows. A test can then state a whole gate pattern as one list, such
// as {0, 1, 2}, and a row wrongly lit fails it just as a row wrongly dim does.
std::vector<int> enabledRows(const std::vector<PanelLine3DGL>& rows) {
    std::vector<int> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].enabled) out.push_back(static_cast<int>(i));
    }
    return out;
}

std::vector<std::string> rowLabels(const std::vector<PanelLine3DGL>& rows) {
    std::vector<std::string> out;
    for (const PanelLine3DGL& row : rows) out.push_back(row.text);
    return out;
}

// The fabricator's recipe rows as its controls declare them, read like the other panels' lines.
std::vector<PanelLine3DGL> recipeRows(const Scene3DGLFrame& f) {
    // Rows are picked by kind, not by action, so the same helper reads the standard and the lunar
    // book although their recipes run different actions. The book and page tabs are of kind tab
    // and are skipped.
    std::vector<PanelLine3DGL> rows;
    for (const UiControl& c : f.stationControls) {
        if (c.kind != ControlKind::listRow) continue;
        PanelLine3DGL row;
        row.text = c.label;
        row.value = c.value;
        row.detail = c.detail;
        row.selected = c.selected;
        row.enabled = c.enabled;
        rows.push_back(row);
    }
    return rows;
}

// The argument of the chosen control that runs `action` (the shown book, the shown lunar page);
// -1 when none is chosen. `count` takes how many controls run it.
int chosenArgument(const Scene3DGLFrame& f, ControlAction action, int* count = nullptr) {
    // The loop runs through all the controls even after a chosen one is found, because n must
    // count each control with this action. If several were chosen, the last would be returned.
    int chosen = -1;
    int n = 0;
    for (const UiControl& c : f.stationControls) {
        if (c.action != action) continue;
        ++n;
        if (c.chosen) chosen = static_cast<int>(c.argument);
    }
    // The count is written even when nothing is chosen. This lets the lunar page test check that
    // both page tabs still exist when the result is -1.
    if (count != nullptr) *count = n;
    return chosen;
}

// Calls the game's fill methods directly on a game started with an unreachable service, with no
// drawing or key presses in between. A test writes the profile and panel state, calls one of the
// helpers below, and reads the returned frame. Each helper fills a new frame, so nothing from an
// earlier fill can make a later check pass.
class StationPanelFills : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::unreachable};
    // A reference to the fixture's unique_ptr, not to the Game it holds, so it follows whatever
    // object the fixture owns at the time. Members are initialised in declaration order, so fx has
    // to stay above it.
    std::unique_ptr<Game>& game = fx.game;

    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, and the assertion also
        // returns from here at once, so neither goes on to use the game after a failed start.
        ASSERT_TRUE(fx.start("Vantrel station panel test"));
        game->core.sceneMode = SceneMode::SafeRoom;
        game->core.inventoryOpen = true;
    }
    // Returned by reference: a test's writes go straight into the game's profile, and the next
    // fill reads them.
    Profile& profile() { return game->core.profile; }

    Scene3DGLFrame upgrade() {
        Scene3DGLFrame frame;
        game->fillSafeRoomUpgradePanelFrame(frame);
        return frame;
    }
    Scene3DGLFrame fabricator() {
        Scene3DGLFrame frame;
        game->fillSafeRoomFabricatorPanelFrame(frame);
        return frame;
    }
    Scene3DGLFrame research() {
        Scene3DGLFrame frame;
        game->fillSafeRoomResearchPanelFrame(frame);
        return frame;
    }
    Scene3DGLFrame workbench() {
        Scene3DGLFrame frame;
        game->fillSafeRoomWorkbenchPanelFrame(frame);
        return frame;
    }
    Scene3DGLFrame locker() {
        Scene3DGLFrame frame;
        game->fillSafeRoomLockerPanelFrame(frame);
        return frame;
    }
};

// ---- The shared block ----

TEST_F(StationPanelFills, EachFillNamesItsLayoutAndLeavesTheCallersFieldsAlone) {
    using Fill = void (Game::*)(Scene3DGLFrame&);
    struct Case {
        const char* name;
        Fill fill;
        std::int32_t kind;
    };
    // Runs all five fills through one set of checks by way of member function pointers. A panel
    // added here is held to the same contract: set its own station kind, title and hint, and leave
    // the caller's fields as they were.
    const Case cases[] = {
        {"locker", &Game::fillSafeRoomLockerPanelFrame, STATION_SECURE_LOCKER},
        {"workbench", &Game::fillSafeRoomWorkbenchPanelFrame, STATION_WORKBENCH},
        {"fabricator", &Game::fillSafeRoomFabricatorPanelFrame, STATION_FABRICATION_UNIT},
        {"research", &Game::fillSafeRoomResearchPanelFrame, STATION_RESEARCH},
        {"upgrades", &Game::fillSafeRoomUpgradePanelFrame, STATION_UPGRADE_GRID},
    };
    // Deliberately different from the 321 put in the frame below. A fill that copied the profile's
    // scrap into the frame would leave 777 there and fail the check.
    profile().scrap = 777;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene3DGLFrame frame;
        frame.worldKind = WORLD_KIND_SAFE_ROOM;
        frame.stationPanelOpen = true;
        frame.scrap = 321;  // written by the caller, never by a panel
        ((*game).*(c.fill))(frame);
        EXPECT_EQ(frame.stationKind, c.kind);
        EXPECT_TRUE(frame.stationPanelOpen);
        EXPECT_EQ(frame.scrap, 321);
        EXPECT_EQ(frame.worldKind, WORLD_KIND_SAFE_ROOM);
        EXPECT_FALSE(frame.dragActive);
        EXPECT_FALSE(frame.stationTitle.empty());
        EXPECT_FALSE(frame.stationHint.empty());
    }
}

// ---- Module upgrades ----

TEST_F(StationPanelFills, UpgradeRowsCarryLevelsCostsUnlocksRequirementsAndState) {
    Profile& p = profile();
    p.safeRoomLevel = 2;
    p.workbenchLevel = 2;
    p.fabricatorLevel = 1;
    p.powerCoreLevel = 2;
    p.teleporterLevel = 1;
    p.medBayLevel = 4;
    p.extracts = 2;
    p.scrap = 650;  // exactly the safe room's next price
    // Past the last of the six tiles (0 to 5). The cursor is clamped for display, so MED BAY, the
    // last tile, is the one expected to be chosen.
    game->drag.inventoryCursor = 9;

    const Scene3DGLFrame f = upgrade();
    EXPECT_EQ(f.stationKind, STATION_UPGRADE_GRID);
    EXPECT_EQ(f.stationTitle, "BASE PROGRESSION // UPGRADE GRID");
    EXPECT_EQ(f.stationHint, "LMB SELECT // E OR BUTTON UPGRADE");

    struct Row {
        const char* text;
        const char* value;
        const char* detail;
        const char* state;
        bool selected, enabled, maxed;
    };
    // Only SAFE ROOM is ready: its requirements are met and 650 scrap pays its price of 650
    // exactly. WORKBENCH, FABRICATOR and TELEPORTER cost 500, 350 and 450, which the scrap would
    // cover, so it is their safe room requirement that locks them. POWER CORE, at 750, fails on
    // both counts. MED BAY ends at level 4, where the other modules go to 5.
    const Row expected[] = {
        {"SAFE ROOM  LV2/5", "RESEARCH STATION // 65% SCRAP", "REQ WB2 PWR2 EX2 // COST 650", "READY TO UPGRADE", false,
         true, false},
        {"WORKBENCH  LV2/5", "+5% WEAPON DAMAGE", "REQ SAFE LV3 // COST 500", "LOCKED / INSUFFICIENT", false, false,
         false},
        {"FABRICATOR  LV1/5", "AP / OPTIC / TACTICAL GEAR", "REQ SAFE LV3 // COST 350", "LOCKED / INSUFFICIENT", false,
         false, false},
        {"POWER CORE  LV2/5", "PORTAL CAPACITY", "REQ SAFE LV3 // COST 750", "LOCKED / INSUFFICIENT", false, false, false},
        {"TELEPORTER  LV1/5", "LUNAR COORDINATES", "REQ SAFE3 + 3 EXTRACTS // COST 450", "LOCKED / INSUFFICIENT", false,
         false, false},
        {"MED BAY  LV4/4", "MAXIMUM LEVEL", "ALL UPGRADES ONLINE", "COMPLETE", true, false, true},
    };
    const std::vector<UiControl> tiles = upgradeTiles(f);
    // Fatal on purpose: the loop below indexes six tiles, and a shorter list would be read out of
    // bounds.
    ASSERT_EQ(tiles.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const UiControl& tile = tiles[i];
        EXPECT_EQ(tile.label, expected[i].text);
        EXPECT_EQ(tile.value, expected[i].value);
        EXPECT_EQ(tile.detail, expected[i].detail);
        EXPECT_EQ(tile.note, expected[i].state);
        EXPECT_EQ(tile.chosen, expected[i].selected);
        EXPECT_EQ(tile.enabled, expected[i].enabled);
        EXPECT_EQ(tile.detailLit, !expected[i].maxed);  // its words dim once complete
    }
    const std::vector<UiControl> button = controlsFor(f, ControlAction::upgradeModule, ControlKind::button);
    ASSERT_EQ(button.size(), 1u);
    EXPECT_EQ(button[0].label, "UPGRADE SELECTED");
}

// Sets all module levels, extracts and scrap for each case, then compares the full list of lit
// tiles. Every field is rewritten each time because the cases share one profile, and a value left
// over from the case before could open or close a gate.
TEST_F(StationPanelFills, UpgradeRowEnabledOnlyWithRequirementAndScrap) {
    struct Case {
        const char* name;
        int safe, bench, fab, power, tele, med, extracts, scrap, cursor;
        std::vector<int> enabled;
        int selected;
    };
    // The first two cases differ by one scrap: 649 leaves the safe room dim and 650 lights it, so
    // the price itself is enough. Cursor -3 is shown as tile 0. In the late base the safe room is
    // already at its top level and so is not lit, and power core 4 satisfies the workbench alone
    // of the three modules waiting on power. With no extracts, the teleporter stays dim even with
    // scrap to spare.
    const Case cases[] = {
        // The safe room's requirement holds; its price is 650.
        {"one short", 2, 2, 1, 2, 1, 1, 2, 649, -3, {5}, 0},
        {"exact price", 2, 2, 1, 2, 1, 1, 2, 650, -3, {0, 5}, 0},
        // Fifth levels: the bench needs power 4, the fabricator and teleporter power 5.
        {"late base", 5, 4, 4, 4, 4, 3, 9, 99999, 2, {1, 3, 5}, 2},
        // A fabricator still at 0 waits for the safe-room upgrade, scrap or not.
        {"fabricator zero", 3, 1, 0, 1, 1, 1, 0, 99999, 0, {1, 3, 5}, 0},
        {"all maxed", 5, 5, 5, 5, 5, 4, 99, 99999, 4, {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile& p = profile();
        p.safeRoomLevel = c.safe;
        p.workbenchLevel = c.bench;
        p.fabricatorLevel = c.fab;
        p.powerCoreLevel = c.power;
        p.teleporterLevel = c.tele;
        p.medBayLevel = c.med;
        p.extracts = c.extracts;
        p.scrap = c.scrap;
        game->drag.inventoryCursor = c.cursor;
        const std::vector<UiControl> tiles = upgradeTiles(upgrade());
        std::vector<int> enabled;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            if (tiles[i].enabled) enabled.push_back(static_cast<int>(i));
            EXPECT_EQ(tiles[i].chosen, static_cast<int>(i) == c.selected) << i;
            EXPECT_FALSE(!tiles[i].detailLit && tiles[i].enabled) << i;  // a complete module takes no press
        }
        // Compared as a whole list after the loop, so a failure prints every lit tile of the case
        // at once.
        EXPECT_EQ(enabled, c.enabled);
    }
}

// The number of rooms built comes from the server and counts only while signed in and visiting;
// otherwise the bar shows 0/3. Whether it is lit then depends on the safe room level and scrap
// needed for the next room.
TEST_F(StationPanelFills, ExpansionRowFollowsTheVisitedRoomAndClampsTheServerLevel) {
    struct Case {
        const char* name;
        bool signedIn, visiting;
        int level, safe, scrap;
        const char* text;
        const char* value;
        const char* detail;
        bool enabled, maxed;
    };
    const char* offer = "BUILD +8 TILE ROOM // SECURITY DOOR";
    // With n rooms built, the next needs base level n + 2 and costs 1500, 3500 or 7000 scrap. So
    // with two built, level 4 and 6999 scrap is one scrap short, while level 3 with 9000 fails on
    // the level alone. Server levels outside 0 to 3 are clamped: 9 reads as 3/3 and -4 as 0/3,
    // which offers the first room again.
    const Case cases[] = {
        {"offline", false, true, 2, 5, 99999, "ROOM EXPANSION 0/3", offer, "BASE LV2 // 1500 SCRAP", true, false},
        {"not visiting", true, false, 2, 1, 99999, "ROOM EXPANSION 0/3", offer, "BASE LV2 // 1500 SCRAP", false, false},
        {"second room", true, true, 1, 3, 3500, "ROOM EXPANSION 1/3", offer, "BASE LV3 // 3500 SCRAP", true, false},
        {"third room short", true, true, 2, 4, 6999, "ROOM EXPANSION 2/3", offer, "BASE LV4 // 7000 SCRAP", false,
         false},
        {"third room level", true, true, 2, 3, 9000, "ROOM EXPANSION 2/3", offer, "BASE LV4 // 7000 SCRAP", false,
         false},
        {"all built", true, true, 3, 5, 99999, "ROOM EXPANSION 3/3", "ALL EXTRA ROOMS BUILT", "MAXIMUM", false, true},
        {"server says nine", true, true, 9, 5, 99999, "ROOM EXPANSION 3/3", "ALL EXTRA ROOMS BUILT", "MAXIMUM", false,
         true},
        {"server says negative", true, true, -4, 2, 1500, "ROOM EXPANSION 0/3", offer, "BASE LV2 // 1500 SCRAP", true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->onlineClient.token = c.signedIn ? "token" : "";
        game->onlineClient.visitActive = c.visiting;
        game->onlineClient.expansionLevel = c.level;
        profile().safeRoomLevel = c.safe;
        profile().scrap = c.scrap;
        const std::vector<UiControl> bars = controlsFor(upgrade(), ControlAction::expandSafeRoom);
        // One bar is expected in every state, even with all rooms built: it goes dim and changes
        // its words but is not removed.
        ASSERT_EQ(bars.size(), 1u);
        const UiControl& row = bars.front();
        EXPECT_EQ(row.label, c.text);
        EXPECT_EQ(row.value, c.value);
        EXPECT_EQ(row.detail, c.detail);
        EXPECT_EQ(row.enabled, c.enabled);
        EXPECT_EQ(row.value == "ALL EXTRA ROOMS BUILT", c.maxed);
        EXPECT_FALSE(row.chosen);
    }
}

// ---- Fabricator ----

TEST_F(StationPanelFills, FabricatorStandardBookListsAll27WithTheirGates) {
    struct Case {
        const char* name;
        int fab, power, scrap;
        std::vector<int> enabled;
    };
    // The numbers are row indexes in the standard book. At power core 3, rows 22, 25 and 26 drop
    // out, and at 4 they come back. The last case has exactly the 35 scrap that COMBAT MEDKIT (row
    // 0) costs, so a price equal to the scrap at hand still lights the row.
    const Case cases[] = {
        {"no fabricator", 0, 5, 99999, {}},
        {"level one", 1, 1, 99999, {0, 1, 2, 3, 4, 5, 18}},
        // Power core 3 opens the flamethrower but not the implosion, pulse or laser rows.
        {"power three", 5, 3, 99999, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24}},
        {"full power", 5, 4, 99999, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}},
        {"thirty five scrap", 5, 5, 35, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile().fabricatorLevel = c.fab;
        profile().powerCoreLevel = c.power;
        profile().scrap = c.scrap;
        const Scene3DGLFrame f = fabricator();
        // All 27 rows are listed whatever the gates say, because a recipe out of reach is dimmed,
        // not hidden. The indexes in the cases depend on this.
        ASSERT_EQ(recipeRows(f).size(), 27u);
        EXPECT_EQ(enabledRows(recipeRows(f)), c.enabled);
        EXPECT_EQ(f.stationNumbers[0], c.fab);
    }
    // Still runs with the last case's state: fabricator 5, power core 5 and 35 scrap. The names,
    // prices and levels checked below are therefore shown even for recipes that cannot be paid
    // for, such as PROTOTYPE VX-12 at 2600.
    const Scene3DGLFrame f = fabricator();
    EXPECT_EQ(f.stationKind, STATION_FABRICATION_UNIT);
    EXPECT_EQ(f.stationTitle, "FABRICATION UNIT");
    EXPECT_EQ(chosenArgument(f, ControlAction::showFabricatorBook), 0);
    EXPECT_EQ(f.stationHint, "LMB FABRICATE // OUTPUT TO SECURE STASH");
    struct Row {
        std::size_t index;
        const char* text;
        const char* value;
        const char* detail;
    };
    const Row rows[] = {{0, "COMBAT MEDKIT", "35 SCR", "FAB LV1"},
                        {14, "RARE VX-12 RIFLE", "950 SCR", "FAB LV3"},
                        {17, "PROTOTYPE VX-12", "2600 SCR", "FAB LV5"},
                        {24, "IFR-4 FLAMETHROWER", "1900 SCR", "FAB LV3"},
                        {26, "LZR-7 LASER CANNON", "3100 SCR", "FAB LV4"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(recipeRows(f)[r.index].text, r.text);
        EXPECT_EQ(recipeRows(f)[r.index].value, r.value);
        EXPECT_EQ(recipeRows(f)[r.index].detail, r.detail);
        EXPECT_FALSE(recipeRows(f)[r.index].selected);
        EXPECT_FALSE(recipeRows(f)[r.index].maxed);
    }
}

TEST_F(StationPanelFills, FabricatorLunarPagesOfSix) {
    // This flag selects the lunar book, and upgradeSelection then holds its page. Despite their
    // names, both belong to the fabricator panel here.
    game->safeRoomUi.upgradePanelFlag = true;
    struct Case {
        int page;
        std::vector<std::string> names;
    };
    // The eleven lunar recipes split into six on page 0 and five on page 1. Pages 2 and -1 are not
    // clamped to the nearest page, unlike those of the research archive, and give an empty list.
    const Case cases[] = {
        {0,
         {"EVA-7 SELENE ARMOR", "SELENE EVA HELM", "H3 LIFE SUPPORT RIG", "PX-90 SELENE PULSE", "LZR-7 ECLIPSE",
          "SENTINEL ASSAULT CARAPACE"}},
        {1, {"SENTINEL ASSAULT CROWN", "SENTINEL CAPACITOR RIG", "CRYO RECON SHELL", "CRYO RECON MASK", "CRYO RECON PACK"}},
        {2, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        game->safeRoomUi.upgradeSelection = c.page;
        const Scene3DGLFrame f = fabricator();
        EXPECT_EQ(chosenArgument(f, ControlAction::showFabricatorBook), 1);
        int pages = 0;
        // A page past either end shows no rows and neither page lit.
        EXPECT_EQ(chosenArgument(f, ControlAction::showLunarPage, &pages), c.page == 0 || c.page == 1 ? c.page : -1);
        // Both page tabs must be there even when the page is out of range, since they are the way
        // back to a page with rows.
        EXPECT_EQ(pages, 2);
        EXPECT_EQ(rowLabels(recipeRows(f)), c.names);
    }
    game->safeRoomUi.upgradeSelection = 0;
    const Scene3DGLFrame f = fabricator();
    EXPECT_EQ(recipeRows(f)[0].value, "1400 SCR // 4 H3");
    EXPECT_EQ(recipeRows(f)[0].detail, "FAB 4 // POWER 4");
    EXPECT_EQ(recipeRows(f)[4].value, "4800 SCR // 10 H3");
    EXPECT_EQ(recipeRows(f)[4].detail, "FAB 5 // POWER 5");
}

TEST_F(StationPanelFills, FabricatorLunarRowsCountCellsInPackAndStash) {
    game->safeRoomUi.upgradePanelFlag = true;
    game->safeRoomUi.upgradeSelection = 0;
    profile().fabricatorLevel = 4;
    profile().powerCoreLevel = 4;
    // Exactly the scrap price of the first lunar recipe, which also asks for fabricator 4, power
    // core 4 and 4 cells. With those three already met, the cell count alone decides whether row 0
    // is lit.
    profile().scrap = 1400;
    struct Case {
        const char* name;
        int packCells, stashCells;
        std::vector<int> enabled;
    };
    // Three cells light only row 1, whether they lie in the pack or in the stash. Two in each make
    // four, which lights row 0 as well, so the two places are added together; neither holds enough
    // alone.
    const Case cases[] = {
        {"none", 0, 0, {}},
        {"three in the pack", 3, 0, {1}},
        {"three in the stash", 0, 3, {1}},
        {"two and two", 2, 2, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The profile lives on through the loop, so without clearing both lists the cells of
        // earlier cases would add up.
        profile().pack.clear();
        profile().stash.clear();
        // For zero cells no stack is added at all, so the first case tests truly empty lists
        // instead of a stack with a count of 0.
        if (c.packCells > 0) profile().pack.push_back(test::stackOf(ItemType::helium3Cell, c.packCells));
        if (c.stashCells > 0) profile().stash.push_back(test::stackOf(ItemType::helium3Cell, c.stashCells));
        const Scene3DGLFrame f = fabricator();
        EXPECT_EQ(f.stationNumbers[1], c.packCells + c.stashCells);
        EXPECT_EQ(enabledRows(recipeRows(f)), c.enabled);
    }
}

// ---- Research ----

// The experiment's card is lit whatever the scrap: its press runs, and the experiment's own rule
// says when the scrap is short.
TEST_F(StationPanelFills, ResearchExperimentCardIsAlwaysLit) {
    game->safeRoomUi.researchTab = 0;
    struct Case {
        bool online;
        int scrap;
    };
    // 499 is one short of the 500 SCRAP on the card and 500 is exact; the third case has no scrap
    // in an online safe room. The card must look the same in all three.
    const Case cases[] = {{false, 499}, {false, 500}, {true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scrap);
        game->online.onlineSafeRoomActive = c.online;
        profile().scrap = c.scrap;
        const Scene3DGLFrame f = research();
        EXPECT_EQ(f.stationKind, STATION_RESEARCH);
        EXPECT_EQ(f.stationTitle, "RESEARCH STATION // BLUEPRINT DATABASE");
        EXPECT_EQ(f.stationHint, "EXPERIMENT // REVERSE ENGINEER // ARCHIVE");
        EXPECT_EQ(f.stationTab, 0);
        const auto card = controlsFor(f, ControlAction::runExperiment);
        ASSERT_EQ(card.size(), 1u);
        EXPECT_EQ(card[0].label, "EXPERIMENTAL RESEARCH");
        EXPECT_EQ(card[0].value, "DISCOVER A NEW BLUEPRINT FAMILY");
        EXPECT_EQ(card[0].detail, "500 SCRAP");
        EXPECT_TRUE(card[0].enabled);
        EXPECT_TRUE(f.stationItems.empty());
    }
}

// Each side has more stacks than its grid has cells: 40 in the stash for 30 cells and 20 in the
// pack for 16. The selection, 3, fits both grids, so switching sides must keep cell 3 marked.
TEST_F(StationPanelFills, ReverseEngineeringGridLimits) {
    game->safeRoomUi.researchTab = 1;
    game->core.inventorySelection = 3;
    profile().pack = stacks(20);
    profile().stash = stacks(40);
    struct Case {
        bool fromStash;
        std::size_t cells;
    };
    for (const Case& c : {Case{true, 30}, Case{false, 16}}) {
        SCOPED_TRACE(c.fromStash);
        game->safeRoomUi.researchFromStash = c.fromStash;
        const Scene3DGLFrame f = research();
        EXPECT_EQ(f.stationTab, 1);
        EXPECT_EQ(chosenSide(f, ControlAction::showResearchSide), c.fromStash ? 1 : 0);
        EXPECT_EQ(f.stationItems.size(), c.cells);
        EXPECT_EQ(chosenCells(f, ControlAction::chooseResearchItem), std::vector<int>{3});
        EXPECT_TRUE(controlsFor(f, ControlAction::chooseArchiveBlueprint).empty());
    }
    // With fewer stacks than cells, the grid lists only what is there, with no empty cells to fill
    // it up. The selection is still 3, beyond these two stacks, and must not add a cell.
    profile().pack = stacks(2);
    game->safeRoomUi.researchFromStash = false;
    EXPECT_EQ(research().stationItems.size(), 2u);
}

TEST_F(StationPanelFills, ResearchArchivePagesOfTen) {
    profile().blueprints.assign(10, blueprintOf(ItemType::combatMedkit, Rarity::common));
    profile().blueprints.push_back(blueprintOf(ItemType::fragGrenade, Rarity::rare));
    // An index into the whole archive, not into the page shown. Index 10 is the frag grenade, the
    // first row of the second page.
    game->safeRoomUi.researchSelection = 10;
    struct Case {
        int tab, page;
        std::size_t blueprints;
        int shownPage, pages;
        std::size_t rows;
    };
    // A tab past the archive is the archive; a page past either end is the nearest one.
    const Case cases[] = {
        {2, 0, 10, 0, 1, 10}, {2, 0, 11, 0, 2, 10}, {7, 1, 11, 1, 2, 1}, {2, 2, 11, 1, 2, 1}, {2, -1, 11, 0, 2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tab) + " page " + std::to_string(c.page) + " of " + std::to_string(c.blueprints));
        // Keeps all eleven blueprints, because resize(10) drops the frag grenade for good. They
        // are put back after the fill, so the next case again starts from eleven.
        std::vector<Blueprint> all = profile().blueprints;
        profile().blueprints.resize(c.blueprints);
        game->safeRoomUi.researchTab = c.tab;
        game->safeRoomUi.researchPage = c.page;
        const Scene3DGLFrame f = research();
        profile().blueprints = all;
        EXPECT_EQ(f.stationTab, 2);
        EXPECT_EQ(f.stationValue, c.shownPage);
        EXPECT_EQ(f.stationValue2, c.pages);
        EXPECT_EQ(controlsFor(f, ControlAction::chooseArchiveBlueprint).size(), c.rows);
        // PREV and NEXT are listed on every page, in that order, and are dimmed at the ends
        // instead of removed. With ten blueprints there is a single page, so both are dim; with
        // eleven, page 0 lights NEXT and page 1 lights PREV.
        const auto steps = controlsFor(f, ControlAction::pageStep);
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_EQ(steps[0].enabled, c.shownPage > 0) << "PREV";
        EXPECT_EQ(steps[1].enabled, c.shownPage + 1 < c.pages) << "NEXT";
    }
    // A negative tab is the first: the experiment, with no archive rows.
    game->safeRoomUi.researchTab = -1;
    EXPECT_EQ(research().stationTab, 0);
    EXPECT_TRUE(controlsFor(research(), ControlAction::chooseArchiveBlueprint).empty());
    EXPECT_EQ(controlsFor(research(), ControlAction::runExperiment).size(), 1u);

    game->safeRoomUi.researchTab = 2;
    game->safeRoomUi.researchPage = 1;
    const auto rows = controlsFor(research(), ControlAction::chooseArchiveBlueprint);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].label, "FRAG GRENADE");
    EXPECT_EQ(rows[0].value, "RARE // ARCHIVED");
    // 75 x 1.85 is 138.75 and the row shows 138, so the fraction is dropped, not rounded up.
    EXPECT_EQ(rows[0].detail, "CRAFT 138 SCR");  // 75 x 1.85
    EXPECT_TRUE(rows[0].chosen);
    EXPECT_TRUE(rows[0].enabled);

    game->safeRoomUi.researchPage = 0;
    const auto first = controlsFor(research(), ControlAction::chooseArchiveBlueprint);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0].label, "COMBAT MEDKIT");
    EXPECT_EQ(first[0].value, "COMMON // ARCHIVED");
    EXPECT_EQ(first[0].detail, "CRAFT 45 SCR");
    // Row 0 of this page is archive index 0, while the selection is still 10. Had the selection
    // been compared with the row number on the page, the marks on the two pages would not fit.
    EXPECT_FALSE(first[0].chosen);
}

// ---- Workbench ----

TEST_F(StationPanelFills, WorkbenchModSlotsFollowTheActiveWeaponsMask) {
    profile().workbenchLevel = 3;
    // 5 is binary 101, so bits 0 and 2 are set: STABILIZER and AP AMMO KIT are installed and the
    // other two slots are empty. The neighbouring weapon gets a mask of 0, so reading the wrong
    // weapon would show four empty slots and fail.
    profile().weapons[2].modsMask = 5;
    profile().weapons[1].modsMask = 0;
    game->core.weaponSlot = 7;  // shown unclamped, read as the shotgun
    const Scene3DGLFrame f = workbench();
    EXPECT_EQ(f.stationKind, STATION_WORKBENCH);
    EXPECT_EQ(f.stationTitle, "WORKBENCH // MODDING + BLUEPRINT FAB");
    EXPECT_EQ(f.stationNumbers[0], 3);
    EXPECT_EQ(f.stationNumbers[1], 7);
    EXPECT_EQ(f.stationHint, "RMB MOD INSTALL/REMOVE // LMB WEAPON/TABS // X SALVAGE");
    EXPECT_TRUE(controlsFor(f, ControlAction::chooseWorkbenchBlueprint).empty());
    struct Slot {
        const char* text;
        const char* value;
        bool installed;
    };
    const Slot expected[] = {{"STABILIZER", "INSTALLED", true},
                             {"EXTENDED MAG", "EMPTY SLOT", false},
                             {"AP AMMO KIT", "INSTALLED", true},
                             {"REFLEX OPTIC", "EMPTY SLOT", false}};
    const auto slots = controlsFor(f, ControlAction::chooseModSlot);
    ASSERT_EQ(slots.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slots[i].label, expected[i].text);
        EXPECT_EQ(slots[i].value, expected[i].value);
        EXPECT_EQ(slots[i].detailLit, expected[i].installed);
        // Filled and empty slots are both enabled, since the same control installs a mod and
        // removes it; detailLit is what tells them apart.
        EXPECT_TRUE(slots[i].enabled);
    }
}

TEST_F(StationPanelFills, WorkbenchHighlightsOnlyWhereTheFocusAgrees) {
    profile().pack = stacks(20);
    profile().stash = stacks(37);
    // The selection and the cursor both hold 2 in every case, so only the focus can decide whether
    // cell 2, mod slot 2 or nothing is highlighted.
    game->core.inventorySelection = 2;
    game->drag.inventoryCursor = 2;
    struct Case {
        const char* name;
        bool fromStash;
        int focus;
        std::size_t cells;
        std::vector<int> cell;
        int modRow;
    };
    // Focus 1 is the pack, 2 the stash and 4 the mod slots. A grid marks its cell only when the
    // focus names the side being shown, so stash focus over the pack grid marks nothing. The cell
    // counts also check the limits: 16 of 20 pack stacks and 36 of 37 stash stacks.
    const Case cases[] = {
        {"pack focused", false, 1, 16, {2}, -1},
        {"stash focus on the pack grid", false, 2, 16, {}, -1},
        {"stash focused", true, 2, 36, {2}, -1},
        {"pack focus on the stash grid", true, 1, 36, {}, -1},
        {"mod slots focused", false, 4, 16, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first flag shows the stash instead of the pack, and the second switches to blueprint
        // mode, which has to stay off for the grid and the mod slots to appear.
        game->safeRoomUi.workbenchFlag = {c.fromStash, false};
        game->drag.inventoryFocus = c.focus;
        const Scene3DGLFrame f = workbench();
        EXPECT_EQ(chosenSide(f, ControlAction::showWorkbenchSide), c.fromStash ? 1 : 0);
        EXPECT_EQ(f.stationItems.size(), c.cells);
        EXPECT_EQ(chosenCells(f, ControlAction::chooseWorkbenchItem), c.cell);
        const auto slots = controlsFor(f, ControlAction::chooseModSlot);
        ASSERT_EQ(slots.size(), 4u);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(slots[i].chosen, static_cast<int>(i) == c.modRow) << i;
        }
    }
}

TEST_F(StationPanelFills, WorkbenchBlueprintModePagesAndPrices) {
    // Blueprint mode, first with no blueprints: the mod slots and the item grid give way to the
    // blueprint list, which is empty, while the two page steps stay on the panel.
    game->safeRoomUi.workbenchFlag = {false, true};
    {
        const Scene3DGLFrame f = workbench();
        EXPECT_TRUE(controlsFor(f, ControlAction::chooseWorkbenchBlueprint).empty());
        EXPECT_TRUE(controlsFor(f, ControlAction::chooseModSlot).empty());
        EXPECT_TRUE(f.stationItems.empty());
        const auto steps = controlsFor(f, ControlAction::pageStep);  // one page: neither step
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_FALSE(steps[0].enabled);
        EXPECT_FALSE(steps[1].enabled);
        EXPECT_EQ(f.stationHint, "SELECT BLUEPRINT // E OR BUTTON FABRICATE");
    }
    // The hint names the interact key that fabricates, as bound now.
    setBinding(game->frontend.settings, KeyAction::interact, SDL_SCANCODE_O, true);
    EXPECT_EQ(workbench().stationHint, "SELECT BLUEPRINT // O OR BUTTON FABRICATE");
    // Back to E, so that the rest of the test runs with the binding it began with.
    setBinding(game->frontend.settings, KeyAction::interact, SDL_SCANCODE_E, true);
    // Ten grenades fill page 0, which pushes the two medkits, at indexes 10 and 11, onto page 1.
    // The page boundary is therefore tested along with the prices.
    profile().blueprints.assign(10, blueprintOf(ItemType::fragGrenade, Rarity::common));
    profile().blueprints.push_back(blueprintOf(ItemType::combatMedkit, Rarity::common));
    profile().blueprints.push_back(blueprintOf(ItemType::combatMedkit, Rarity::uncommon));
    // Exactly the price of the common medkit and 15 short of the uncommon one at 60, so the two
    // rows show both sides of the price check.
    profile().scrap = 45;
    game->safeRoomUi.workbenchPage = 1;
    // Counts through the whole blueprint list, as the archive's selection does: 11 is the second
    // row of page 1.
    game->safeRoomUi.workbenchSelection = 11;
    const Scene3DGLFrame f = workbench();
    const auto steps = controlsFor(f, ControlAction::pageStep);  // the last of two pages
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_TRUE(steps[0].enabled);
    EXPECT_FALSE(steps[1].enabled);
    EXPECT_EQ(f.stationValue, 1);  // its page line: PAGE 2/2
    EXPECT_EQ(f.stationValue2, 2);
    struct Row {
        const char* text;
        const char* value;
        const char* detail;
        bool selected, enabled;
    };
    const Row expected[] = {{"COMBAT MEDKIT", "COMMON", "CRAFT 45 SCR", false, true},
                            {"COMBAT MEDKIT", "UNCOMMON", "CRAFT 60 SCR", true, false}};
    const auto rows = controlsFor(f, ControlAction::chooseWorkbenchBlueprint);
    ASSERT_EQ(rows.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].label, expected[i].text);
        EXPECT_EQ(rows[i].value, expected[i].value);
        EXPECT_EQ(rows[i].detail, expected[i].detail);
        EXPECT_EQ(rows[i].chosen, expected[i].selected);
        EXPECT_EQ(rows[i].detailLit, expected[i].enabled);  // the price lit while the scrap is at hand
    }
    game->safeRoomUi.workbenchPage = 0;
    EXPECT_EQ(controlsFor(workbench(), ControlAction::chooseWorkbenchBlueprint).size(), 10u);
}

// ---- Locker ----

TEST_F(StationPanelFills, LockerEmptyGridsStillShowTheHint) {
    const Scene3DGLFrame f = locker();
    EXPECT_EQ(f.stationKind, STATION_SECURE_LOCKER);
    EXPECT_EQ(f.stationTitle, "SECURE LOCKER // STORAGE");
    EXPECT_EQ(f.stationHint, "LMB DRAG PACK <-> STASH // RMB QUICK MOVE");
    EXPECT_TRUE(f.stationItems.empty());
    EXPECT_TRUE(f.stationItems2.empty());
    // An untouched frame is the yardstick for the fields the locker has no use for. If the
    // defaults change, the check still holds; it fails only when the locker fill starts writing
    // those fields.
    const Scene3DGLFrame defaults;
    EXPECT_TRUE(f.stationLines.empty());
    EXPECT_EQ(f.stationTab, defaults.stationTab);
    EXPECT_EQ(f.stationNumbers, defaults.stationNumbers);
}

// The locker lists all 40 stash stacks, with no limit like the 30 cells of the research grid or
// the 36 of the workbench.
TEST_F(StationPanelFills, LockerListsEveryStackAndHighlightsOneSide) {
    profile().pack = stacks(5);
    profile().stash = stacks(40);
    game->core.inventorySelection = 3;
    struct Case {
        int focus;
        std::vector<int> pack, stash;
    };
    // Selection 3 is valid in both lists, so the focus alone picks the side: 1 marks the pack
    // cell, 2 the stash cell, and 0 neither. Checking both lists each time also rules out the same
    // index being marked on both sides.
    const Case cases[] = {{1, {3}, {}}, {2, {}, {3}}, {0, {}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        game->drag.inventoryFocus = c.focus;
        const Scene3DGLFrame f = locker();
        EXPECT_EQ(f.stationItems.size(), 5u);
        EXPECT_EQ(f.stationItems2.size(), 40u);
        EXPECT_EQ(chosenCells(f, ControlAction::choosePackCell), c.pack);
        EXPECT_EQ(chosenCells(f, ControlAction::chooseStashCell), c.stash);
    }
}

}  // namespace
}  // namespace vn
