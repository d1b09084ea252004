// The run's start and the title's game entries on the real game object: a new game, abandoning
// and continuing with and without a save in a temporary data folder, a damaged save, a run start
// whose online ammunition load the service refuses, a door, and the downed operative's give-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <SDL3/SDL.h>

#include "core/profile.h"
#include "game/rules/screens/ui_rules.h"
#include "game/rules/combat/weapons.h"
#include "game/game.h"
#include "../../e2e/game_fixture.h"
#include "test_support.h"

namespace vn {
namespace {

class RunStart : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    bool& running = fx.running;

    void SetUp() override { ASSERT_TRUE(fx.start("Vantrel run start test")); }

    void press(int scancode) { fx.press(scancode); }
    void activate(UiScreen screen, int entry) {
        game->setUi(screen, entry);
        game->activateUi(running);
    }
};

TEST_F(RunStart, TitleEntriesFollowWhetherASaveExists) {
    game->core.profile.scrap = 880;
    activate(UiScreen::ConfirmNewRun, 0);
    EXPECT_TRUE(game->frontend.hasActiveGame);
    EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
    EXPECT_EQ(game->core.sceneMode, SceneMode::SafeRoom);  // the safe room
    EXPECT_EQ(game->core.profile.scrap, 0);
    EXPECT_NO_THROW(fx.draw());

    // No save on disk: abandoning offers a new game.
    game->abandonToTitle();
    EXPECT_EQ(game->frontend.ui, UiScreen::Title);
    EXPECT_EQ(game->frontend.uiSelection, 1);
    EXPECT_FALSE(game->frontend.hasActiveGame);

    Profile saved;
    saved.scrap = 250;
    saved.extracts = 3;
    ASSERT_TRUE(saveProfile(saved, defaultSavePath()));
    game->abandonToTitle();
    EXPECT_EQ(game->frontend.uiSelection, 1);  // PLAY OFFLINE, which leads to CONTINUE
    EXPECT_TRUE(game->frontend.hasActiveGame);
    EXPECT_EQ(game->core.profile.scrap, 250);

    game->playerDowned = true;
    activate(UiScreen::ContinueRun, 0);
    EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
    EXPECT_EQ(game->core.sceneMode, SceneMode::SafeRoom);
    EXPECT_FALSE(game->playerDowned);
    EXPECT_EQ(game->core.profile.extracts, 3);
    EXPECT_TRUE(game->core.bunkerTransfer.extracted);
    EXPECT_NO_THROW(fx.draw());
}

// With no account and no service: the title's PLAY OFFLINE leads to a new run, and with a save on
// disk to continuing it; the service is never asked.
TEST_F(RunStart, PlayOfflineFromTheTitleStartsANewRunOrContinuesTheSave) {
    game->setUi(UiScreen::Title, 0);
    press(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_RETURN);  // PLAY OFFLINE, no save on disk
    ASSERT_EQ(game->frontend.ui, UiScreen::ContinueRun);
    EXPECT_FALSE(game->frontend.hasActiveGame);
    EXPECT_EQ(game->frontend.uiSelection, 1);  // NEW RUN: CONTINUE has nothing to load
    // An offline run is never written to disk, so a new one replaces nothing: NEW RUN starts it
    // without a question.
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
    EXPECT_EQ(game->core.sceneMode, SceneMode::SafeRoom);
    EXPECT_EQ(game->core.statusText, "NEW PROFILE - PREPARE YOUR FIRST EXTRACTION");

    // Back to the title by the pause menu's leave entry; a save now lies on disk.
    Profile saved;
    saved.scrap = 250;
    ASSERT_TRUE(saveProfile(saved, defaultSavePath()));
    game->setUi(UiScreen::Pause, PAUSE_LEAVE_ENTRY);
    press(SDL_SCANCODE_RETURN);
    ASSERT_EQ(game->frontend.ui, UiScreen::Title);
    EXPECT_EQ(game->frontend.uiSelection, 1);  // PLAY OFFLINE
    press(SDL_SCANCODE_RETURN);
    ASSERT_EQ(game->frontend.ui, UiScreen::ContinueRun);
    EXPECT_EQ(game->frontend.uiSelection, 0);  // CONTINUE
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(game->frontend.ui, UiScreen::InWorld);
    EXPECT_EQ(game->core.sceneMode, SceneMode::SafeRoom);
    EXPECT_EQ(game->core.profile.scrap, 250);
    EXPECT_EQ(service.requestCount(), 0u);
    EXPECT_TRUE(running);
}

// QUIT in the pause menu asks first only where there is a run to lose: in the offline safe room it
// quits at once, in an offline run it asks.
TEST_F(RunStart, PauseQuitAsksOnlyWhereARunWouldBeLost) {
    struct Case {
        const char* name;
        bool inRun;
        UiScreen shown;
        bool runningAfter;
    } cases[] = {
        {"the offline safe room", false, UiScreen::Pause, false},
        {"an offline run", true, UiScreen::ConfirmAbandonRun, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        running = true;
        game->beginNewGame();
        if (c.inRun) game->startNewRun();
        ASSERT_EQ(game->core.sceneMode, c.inRun ? SceneMode::Run : SceneMode::SafeRoom);
        press(SDL_SCANCODE_ESCAPE);
        ASSERT_EQ(game->frontend.ui, UiScreen::Pause);
        game->setUi(UiScreen::Pause, PAUSE_QUIT_ENTRY);
        press(SDL_SCANCODE_RETURN);
        EXPECT_EQ(game->frontend.ui, c.shown);
        EXPECT_EQ(running, c.runningAfter);
        EXPECT_EQ(game->frontend.quitAfterLeave, c.inRun);
        game->frontend.quitAfterLeave = false;
    }
}

TEST_F(RunStart, ADamagedSaveReturnsToTheTitleWithoutAGame) {
    test::writeFile(defaultSavePath(), "VANTREL_PROFILE -3\nSCRAP 999999\n");
    game->frontend.hasActiveGame = true;
    game->core.profile.scrap = 14;
    activate(UiScreen::ContinueRun, 0);
    EXPECT_EQ(game->frontend.ui, UiScreen::Title);
    EXPECT_EQ(game->frontend.uiSelection, 1);
    EXPECT_FALSE(game->frontend.hasActiveGame);
    EXPECT_EQ(game->core.profile.scrap, 14);
    EXPECT_NO_THROW(fx.draw());
}

TEST_F(RunStart, RefusedOnlineAmmunitionKeepsThePackAndShowsWhy) {
    service.answer("inventory/consume_batch", R"({"ok":false,"error":"out_of_sync"})", 409);
    game->onlineClient.token = "session-token";
    game->onlineClient.characterId = 77;
    game->online.onlineMissionActive = true;
    ItemStack rifleRounds;
    rifleRounds.type = ItemType::ammo556;
    rifleRounds.count = 200;
    rifleRounds.uuid = "r1";
    game->core.profile.pack = {rifleRounds};
    game->frontend.ui = UiScreen::InWorld;

    game->startNewRun();
    EXPECT_EQ(game->core.sceneMode, SceneMode::Run);  // the run does not wait for the answer
    ASSERT_TRUE(test::settleOnlineRequests(*game));

    ASSERT_EQ(service.requestsFor("inventory/consume_batch").size(), 1u);
    EXPECT_NE(service.requestsFor("inventory/consume_batch")[0].body.find("r1%3A120"), std::string::npos);
    EXPECT_EQ(game->core.statusText, "AMMO LOAD ERROR // PACK PRESERVED // out_of_sync");
    EXPECT_FLOAT_EQ(game->core.statusTimer, 2.0f);
    EXPECT_EQ(game->core.reserveAmmo, (std::array<std::int32_t, 3>{9999, 120, 30}));
    ASSERT_EQ(game->core.runPack.size(), 1u);
    EXPECT_EQ(game->core.runPack[0].count, 200);
    EXPECT_EQ(game->core.sceneMode, SceneMode::Run);
    EXPECT_EQ(game->mission.room, 0);
    EXPECT_NO_THROW(fx.draw());
}

TEST_F(RunStart, OfflineDeploymentToTheOutpostBuildsTheLunarRun) {
    game->core.profile.unlockedRoutes = 0b11;
    game->mission.deploySelection = 1;
    game->frontend.ui = UiScreen::InWorld;
    game->core.sceneMode = SceneMode::SafeRoom;  // at the safe room's terminal
    game->deploySelectedDestination();
    EXPECT_EQ(game->mission.loadingText, "LUNAR OUTPOST");
    for (int i = 0; i < 200 && game->mission.travelPhase != 0; ++i) game->updateTravel(0.02f);
    EXPECT_EQ(game->mission.travelPhase, 0);
    EXPECT_EQ(game->core.sceneMode, SceneMode::Run);
    EXPECT_EQ(game->mission.missionId, "lunar_outpost");
    EXPECT_EQ(game->core.statusText, "LUNAR OUTPOST // EXTRACTION OPERATION");
    EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(RunStart, AFlamerCellBurntOnlineIsTakenFromTheServiceInventory) {
    service.answer("inventory/consume_batch", R"({"ok":true,"items":[],"blueprints":[]})");
    game->onlineClient.token = "session-token";
    game->onlineClient.characterId = 77;
    game->online.onlineMissionActive = true;
    game->frontend.ui = UiScreen::InWorld;
    game->core.profile.exoticIndex = EXOTIC_FLAMETHROWER;
    ItemStack cell;
    cell.type = ItemType::flamerFuelCell;
    cell.count = 1;
    cell.uuid = "fc1";
    game->core.runPack = {cell};
    game->combatLoadout.flamerFuel = 20.0f;

    game->reloadFlamer();
    ASSERT_TRUE(test::settleOnlineRequests(*game));  // the consume goes out through the request queue
    ASSERT_EQ(service.requestsFor("inventory/consume_batch").size(), 1u);
    EXPECT_NE(service.requestsFor("inventory/consume_batch")[0].body.find("fc1%3A1"), std::string::npos);
    EXPECT_EQ(countItem(game->core.runPack, ItemType::flamerFuelCell), 0);
    EXPECT_FLOAT_EQ(game->combatLoadout.flamerFuel, 70.0f);
    EXPECT_EQ(game->core.statusText, "FLAMER FUEL +50");

    // With no cell left the refusal is the old one and the service is not asked.
    game->reloadFlamer();
    EXPECT_EQ(service.requestsFor("inventory/consume_batch").size(), 1u);
    EXPECT_EQ(game->core.statusText, "NO FLAMER FUEL");
    EXPECT_FLOAT_EQ(game->combatLoadout.flamerFuel, 70.0f);
}

TEST_F(RunStart, OfflineRunThroughADoorAndADownedGiveUp) {
    game->frontend.ui = UiScreen::InWorld;
    game->startNewRun();
    EXPECT_EQ(game->core.statusText, "WAREHOUSE 13 // BLACK RELAY OPERATION");
    ASSERT_EQ(game->core.lootCaches.size(), 1u);
    EXPECT_EQ(game->core.lootCaches[0].name, "INSERTION SUPPLY");
    EXPECT_EQ(service.requestCount(), 0u);  // offline: nothing asked of the service
    EXPECT_NO_THROW(fx.draw());

    game->loadWarehouseRoom(WarehouseRoom::StorageA, 0);
    EXPECT_EQ(game->mission.room, 1);
    EXPECT_EQ(game->core.statusText, "WAREHOUSE 13 // STORAGE A");
    EXPECT_EQ(game->combatLoadout.roomEvent.kind, 1);
    EXPECT_NO_THROW(fx.draw());

    game->playerDowned = true;
    game->confirm();
    EXPECT_EQ(game->mission.travelPhase, 1);
    EXPECT_EQ(game->mission.travelKind, static_cast<int>(TravelTarget::Base));
    EXPECT_EQ(game->mission.travelFlags, 0);
    EXPECT_EQ(game->mission.loadingStepText, "RETURNING TO BASE");
    EXPECT_EQ(game->mission.loadingText, "SAFE ROOM");
    game->confirm();  // ignored while the fade runs
    EXPECT_EQ(game->mission.travelPhase, 1);
    EXPECT_FLOAT_EQ(game->mission.travelProgress, 0.0f);
}

}  // namespace
}  // namespace vn
