// The game object built for real on the test's display: what it reads at start-up, the state
// of its first frame, and travel and rendering through the real renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "game/game.h"
#include "game_fixture.h"
#include "test_support.h"

namespace vn {
namespace {

namespace fs = std::filesystem;

// Each test builds its own Game on the real window and renderer that the fixture opens in SetUp,
// with no service answering, and then reads or sets the game's fields directly. Files a test
// writes into its data folder must be there before the Game is constructed, because start-up reads
// them. The Game is a local of the test body, so it ends before the fixture destroys the window
// and quits SDL. Whole frames mostly run through onFrameThread, which fails the test if a request
// is made on that thread.
class GameObject : public ::testing::Test {
protected:
    // SetUp opens only the window, so fx.game stays null here: fixture helpers that go through it,
    // such as press, click or draw, cannot be used in these tests.
    test::GameFixture fx{test::OnlineService::unreachable, GameDisplay::window};
    // References, because the fixture's pointers are still null when this object is built and are
    // filled in by openWindow. They must be declared after fx.
    SDL_Window*& window = fx.window;
    SDL_Renderer*& renderer = fx.renderer;

    // A fatal failure here makes gtest skip the test body, so no Game is built on a null window.
    // openWindow also moves the working directory to the install tree.
    void SetUp() override { ASSERT_TRUE(fx.openWindow("Vantrel game object test")); }
    fs::path userFile(const std::string& relative) const { return fx.home.path / "vantrel" / relative; }
};

TEST_F(GameObject, FirstFrameIsTheTitleWithRoomZeroAndTheFirstStatusLine) {
    Game game(window, renderer);
    EXPECT_EQ(game.frontend.ui, UiScreen::Title);
    EXPECT_EQ(game.frontend.uiSelection, 0);
    EXPECT_FALSE(game.frontend.hasActiveGame);
    EXPECT_EQ(game.core.statusText, "RESTORE FACILITY POWER");
    // The expected objects come from a second world built the same way, so the check follows the
    // room's layout rather than a copied list.
    World room0;
    room0.buildWarehouseRoom(WarehouseRoom::InsertionBay, 0, false);
    EXPECT_EQ(game.core.world.objects, room0.objects);
    EXPECT_TRUE(game.renderer3d.active);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN, 0u);  // the bootstrap window is hidden
    EXPECT_TRUE(game.online.rememberEmail);
    EXPECT_TRUE(game.online.emailInput.empty());
    EXPECT_NO_THROW(fx.onFrameThread([&] { game.render(); }));
}

TEST_F(GameObject, ReadsSettingsAndTheRememberedEmailAtStartUp) {
    AppSettings settings = defaultSettings();
    settings.displayIndex = 3;  // the test display has one monitor
    settings.masterVolume = 50;
    settings.musicVolume = 17;
    fs::create_directories(userFile("saves"));
    ASSERT_TRUE(saveSettings(settings, userFile("saves/settings_v01.cfg")));
    // The line ending is part of the case: the address must come back without its carriage return
    // and newline.
    test::writeFile(userFile("online/remember_email.txt"), "pilot@example.test\r\n");

    Game game(window, renderer);
    // Only the index that names no monitor falls back to 0; the saved volumes beside it are kept.
    EXPECT_EQ(game.frontend.settings.displayIndex, 0);
    EXPECT_EQ(game.frontend.settings.masterVolume, 50);
    // Master and music volume multiply: 0.50 x 0.17 = 0.085.
    EXPECT_NEAR(game.audio.musicVolume, 0.085f, 1e-6f);
    EXPECT_EQ(game.online.emailInput, "pilot@example.test");
    EXPECT_TRUE(game.online.rememberEmail);
}

TEST_F(GameObject, TravelToAMissionRunsItsActionOnceAndFinishesTheLoadingScreen) {
    Game game(window, renderer);
    game.frontend.ui = UiScreen::InWorld;
    // Travel is set up by hand at the start of the fade out (phase 1) instead of through
    // beginTravel.
    game.mission.travelPhase = 1;
    game.mission.travelKind = static_cast<int>(TravelTarget::Mission);
    game.mission.loadingActive = true;
    game.mission.loadingStepTotal = 3;
    FrameInput input;
    input.keys = SDL_GetKeyboardState(nullptr);
    // The action starts the run, which writes the status line: a marker written before each
    // frame shows the frames the action ran in.
    const std::string marker = "NO RUN STARTED";
    int frames = 0;
    std::vector<int> actionFrames;
    std::vector<int> fadeOutEnds;
    const auto frame = [&] {
        // Read before the update, so the one frame that moves from phase 1 to phase 2 can be told
        // apart.
        const int phaseBefore = game.mission.travelPhase;
        game.core.statusText = marker;
        fx.onFrameThread([&] { game.updateFrame(0.033f, input); });
        ++frames;
        if (game.core.statusText != marker) actionFrames.push_back(frames);
        if (phaseBefore == 1 && game.mission.travelPhase == 2) fadeOutEnds.push_back(frames);
    };

    frame();  // 0.033 of 0.46 s: still fading out
    EXPECT_EQ(game.mission.travelPhase, 1);
    EXPECT_TRUE(actionFrames.empty());
    while (frames < 15 && game.mission.travelPhase == 1) frame();
    EXPECT_EQ(game.mission.travelPhase, 2);
    // 13 steps give 0.429 s, still short of the fade; 14 give 0.462 s.
    EXPECT_EQ(frames, 14);  // 14 x 0.033 s is the first step past 0.46 s
    EXPECT_EQ(game.mission.loadingStepText, "READY");
    EXPECT_EQ(game.mission.loadingStepsDone, 3);
    EXPECT_NO_THROW(fx.onFrameThread([&] { game.render(); }));  // the loading screen while it is active

    while (frames < 60 && game.mission.travelPhase != 0) frame();
    EXPECT_EQ(game.mission.travelPhase, 0);
    EXPECT_FALSE(game.mission.loadingActive);
    for (int extra = 0; extra < 5; ++extra) frame();  // and not again once travel is over
    // The marker is rewritten before every frame, so a second run of the action would add another
    // entry here.
    EXPECT_EQ(actionFrames, std::vector<int>{14});
    EXPECT_EQ(fadeOutEnds, std::vector<int>{14});
    EXPECT_NO_THROW(fx.onFrameThread([&] { game.render(); }));  // the run scene
}

TEST_F(GameObject, DownedRecoveryTravelSettlesTheRunPackIntoTheBunker) {
    Game game(window, renderer);
    game.frontend.ui = UiScreen::InWorld;
    game.core.profile.scrap = 10;
    game.core.profile.safeRoomLevel = 2;
    game.core.profile.skillRanks[17] = 1;  // RECOVERY DRILL
    ItemStack scrap;
    scrap.type = ItemType::salvageScrap;
    scrap.count = 100;
    ItemStack medkit;
    medkit.type = ItemType::combatMedkit;
    medkit.count = 2;
    game.core.runPack = {scrap, medkit};
    game.beginTravel(TravelTarget::Base, false);
    EXPECT_EQ(game.mission.loadingStepText, "RETURNING TO BASE");
    game.beginTravel(TravelTarget::Mission, false);  // ignored while the first one runs
    EXPECT_EQ(game.mission.travelKind, static_cast<int>(TravelTarget::Base));
    FrameInput input;
    input.keys = SDL_GetKeyboardState(nullptr);
    // The cap of 60 frames turns a travel that never ends into a failed phase check instead of a
    // hang.
    for (int frames = 0; frames < 60 && game.mission.travelPhase != 0; ++frames) {
        fx.onFrameThread([&] { game.updateFrame(0.033f, input); });
    }
    EXPECT_EQ(game.mission.travelPhase, 0);
    EXPECT_EQ(game.core.bunkerTransfer.scrapBanked, 54);
    // The pack held 102 items, 100 scrap and 2 medkits; 54 were banked, which leaves 48.
    EXPECT_EQ(game.core.bunkerTransfer.itemsLost, 48);
    EXPECT_FALSE(game.core.bunkerTransfer.extracted);
    // The 10 scrap already owned plus the 54 banked.
    EXPECT_EQ(game.core.profile.scrap, 64);
    EXPECT_EQ(game.core.profile.extracts, 0);
    EXPECT_TRUE(game.core.runPack.empty());
    EXPECT_TRUE(game.drag.bunkerReturnPending);
    EXPECT_EQ(game.core.sceneMode, SceneMode::SafeRoom);
}

TEST_F(GameObject, AClosedWindowEndsTheLoopBeforeTheFrameUpdatesOrDraws) {
    struct Case {
        const char* name;
        bool closeTheGameWindow;  // else a quit request for the whole program
    };
    for (const Case& c : {Case{"game window closed", true}, Case{"quit requested", false}}) {
        SCOPED_TRACE(c.name);
        Game game(window, renderer);
        game.frontend.ui = UiScreen::InWorld;
        // One step short of full fade out: this frame's update would run the travel action
        // and draw the loading screen.
        game.mission.travelPhase = 1;
        game.mission.travelKind = static_cast<int>(TravelTarget::Mission);
        game.mission.travelProgress = 0.99f;
        game.mission.loadingActive = true;
        game.mission.loadingStepTotal = 3;
        // Events left over from opening the windows are dropped, so the close pushed below is what
        // the frame finds in the queue.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_EVENT_FIRST, SDL_EVENT_LAST);

        SDL_Event close{};
        if (c.closeTheGameWindow) {
            close.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
            close.window.windowID = game.renderer3d.windowId;
        } else {
            close.type = SDL_EVENT_QUIT;
        }
        ASSERT_TRUE(SDL_PushEvent(&close)) << SDL_GetError();
        FrameLoopState loop;
        // Dates the last frame 33 ms back, so an update, if one ran, would have real time to add
        // and would show in the clock and the travel progress.
        loop.lastTicks = SDL_GetTicks() - 33;
        const float clockBefore = game.clock;
        // Starts true so that a frame that throws cannot pass the check for false.
        bool more = true;
        EXPECT_NO_THROW(more = game.runFrame(loop));
        EXPECT_FALSE(more);
        EXPECT_FALSE(loop.running);
        EXPECT_EQ(game.clock, clockBefore);  // no update ran
        EXPECT_EQ(game.mission.travelPhase, 1);
        EXPECT_FLOAT_EQ(game.mission.travelProgress, 0.99f);
        EXPECT_EQ(game.mission.loadingStepsDone, 0);
    }
}

TEST_F(GameObject, LoadingStepsNeverCountPastTheTotal) {
    Game game(window, renderer);
    game.loadingStepDone("IGNORED");  // no loading screen: nothing changes
    EXPECT_EQ(game.mission.loadingStepsDone, 0);
    EXPECT_TRUE(game.mission.loadingStepText.empty());

    game.mission.loadingActive = true;
    game.mission.loadingStepTotal = 2;
    game.loadingStepDone("ONE");
    game.loadingStepDone("TWO");
    game.loadingStepDone("THREE");
    // The third step leaves the count at the total of 2, yet its text still replaces the last one.
    EXPECT_EQ(game.mission.loadingStepsDone, 2);
    EXPECT_EQ(game.mission.loadingStepText, "THREE");

    // The count of 2 now exceeds a total of 0, and the screen must still draw.
    game.mission.loadingStepTotal = 0;
    EXPECT_NO_THROW(game.renderLoadingScreen());
}

TEST_F(GameObject, DirectorSendsReinforcementsInRunRooms) {
    Game game(window, renderer);
    game.core.sceneMode = SceneMode::Run;
    game.core.playerPos = Vec2{800.0f, 528.0f};
    // At zero the next wave is due at once; sending it sets the timer to 10 again.
    game.core.directorTimer = 0.0f;
    game.core.ambienceTimer = 3.0f;
    game.updateDirector(0.01f);
    ASSERT_EQ(game.core.enemies.size(), 1u);
    EXPECT_GE(length(game.core.enemies[0].pos - game.core.playerPos), 250.0f);
    EXPECT_EQ(game.core.directorWave, 1);
    EXPECT_FLOAT_EQ(game.core.directorTimer, 10.0f);

    // A running warden fight holds it back.
    game.core.wardenActive = true;
    // Made due again, so that only the warden flag can be what holds the wave back.
    game.core.directorTimer = 0.0f;
    game.updateDirector(0.01f);
    EXPECT_EQ(game.core.enemies.size(), 1u);
}

TEST_F(GameObject, BlueprintMirrorClampsRarityAndStationCursors) {
    Game game(window, renderer);
    const auto remote = [](std::int32_t type, std::int32_t rarity, const char* source) {
        OnlineBlueprint bp;
        bp.type = type;
        bp.rarity = rarity;
        // A value above 32 bits: a copy through a narrower integer would lose the 7 and fail the
        // family check.
        bp.family = std::uint64_t{7} << 32;
        bp.source = source;
        return bp;
    };
    // Types 46 and -1 carry valid rarities, so it is their type that drops them, while 45 stays.
    // The other five keep their order; rarity 9 is clamped to prototype and -2 to common.
    game.onlineClient.blueprints = {remote(12, 9, "research"),      remote(46, 1, "research"),
                                    remote(13, -2, "enemy_drop"),   remote(-1, 0, "research"),
                                    remote(45, 3, "reverse_engineer"), remote(9, 1, "shop"),
                                    remote(10, 2, "research")};
    game.safeRoomUi.workbenchSelection = 9;
    game.safeRoomUi.researchSelection = -3;
    game.syncOnlineBlueprintsToProfile();
    const std::vector<Blueprint>& list = game.core.profile.blueprints;
    // Fatal, since the loop below indexes five-entry tables by the list's size.
    ASSERT_EQ(list.size(), 5u);
    const int types[] = {12, 13, 45, 9, 10};
    const Rarity rarities[] = {Rarity::prototype, Rarity::common, Rarity::prototype, Rarity::uncommon, Rarity::rare};
    // Enemy drops and reverse engineering count as captured; research and shop do not.
    const bool captured[] = {false, true, true, false, false};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(toInt(list[i].type), types[i]) << i;
        EXPECT_EQ(list[i].rarity, rarities[i]) << i;
        EXPECT_EQ(list[i].captured, captured[i]) << i;
        EXPECT_EQ(list[i].family, std::uint64_t{7} << 32) << i;
    }
    // Cursor 9 is pulled back to the last of five entries, index 4, and -3 up to 0.
    EXPECT_EQ(game.safeRoomUi.workbenchSelection, 4);
    EXPECT_EQ(game.safeRoomUi.researchSelection, 0);

    // The list shrinks under a cursor that was valid before: 3 must become 0 with one entry left.
    game.onlineClient.blueprints = {remote(12, 0, "research")};
    game.safeRoomUi.workbenchSelection = 3;
    game.safeRoomUi.researchSelection = -1;
    game.syncOnlineBlueprintsToProfile();
    EXPECT_EQ(game.core.profile.blueprints.size(), 1u);
    EXPECT_EQ(game.safeRoomUi.workbenchSelection, 0);
    EXPECT_EQ(game.safeRoomUi.researchSelection, 0);
}

TEST_F(GameObject, RenderingWithoutARendererReportsIt) {
    Game game(window, renderer);
    game.renderer3d.active = false;
    try {
        fx.onFrameThread([&] { game.render(); });
        // Reached only when render returns normally. The two messages differ, so each check also
        // shows which path threw.
        ADD_FAILURE() << "render should throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "OpenGL 3D renderer lost");
    }
    try {
        game.renderLoadingScreen();
        ADD_FAILURE() << "the loading screen should throw";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "OpenGL loading renderer unavailable");
    }
    // Put back so the Game is destroyed with the flag as start-up left it.
    game.renderer3d.active = true;
}

}  // namespace
}  // namespace vn
