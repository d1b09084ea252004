// The game program started for real on the test's display (Xvfb with Mesa in CI) with SDL's
// dummy audio: it shows its window, quits with code 0 on a quit event and on a window close,
// and exits with code 2 and the reason on standard error when its renderer cannot start.
// Every wait is bounded; a program that hangs is killed and the test fails.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "program_launcher.h"

namespace vn {
namespace {

namespace fs = std::filesystem;
using e2e::GAME_WINDOW_TITLE_PART;
using e2e::PrivateXServer;
using e2e::LaunchedGame;
using e2e::ProgramDisplay;

class GameProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(installDir() / "vantrel")) GTEST_SKIP() << "game program not built";
        ASSERT_NE(x.display, nullptr) << "no display: run under Xvfb";
    }
    ProgramDisplay x;
};

TEST_F(GameProgram, ShowsItsWindowAndQuitsWithZeroOnAQuitEvent) {
    LaunchedGame game;
    const Window window = x.waitFor(game, GAME_WINDOW_TITLE_PART, false);
    ASSERT_NE(window, 0u) << game.report();
    ASSERT_TRUE(x.waitForDrawnFrame(game, window)) << "the title screen was never drawn\n" << game.report();

    int width = 0;
    int height = 0;
    const fs::path shot = installDir() / "e2e_title_screen.png";
    EXPECT_TRUE(x.screenshot(window, shot, width, height));
    EXPECT_GE(width, 640);
    EXPECT_GE(height, 360);
    EXPECT_FALSE(game.exitCode.has_value());

    kill(game.pid, SIGTERM);  // SDL turns it into the quit event
    EXPECT_EQ(game.waitExit(), 0) << game.report();
    EXPECT_NE(game.output().find("Vantrel SDL audio driver: dummy"), std::string::npos) << game.output();
}

TEST_F(GameProgram, ClosingTheWindowQuitsNormally) {
    LaunchedGame game;
    const Window window = x.waitFor(game, GAME_WINDOW_TITLE_PART, false);
    ASSERT_NE(window, 0u) << game.report();
    ASSERT_TRUE(x.waitForDrawnFrame(game, window)) << "the title screen was never drawn\n" << game.report();
    x.requestClose(window);
    EXPECT_EQ(game.waitExit(), 0) << game.report();
    EXPECT_EQ(game.errors().find("renderer lost"), std::string::npos) << game.report();
}

// A wait on the program answers with what its last look saw: a sight that held then (a drawn
// frame) and reads otherwise a moment later (another test's window put over it) still ends the
// wait as seen.
TEST_F(GameProgram, AWaitAnswersWithWhatItsLastLookSaw) {
    LaunchedGame game;
    int looks = 0;
    EXPECT_TRUE(e2e::waitWhileRunning(game, [&] { return ++looks == 1; })) << game.report();
}

TEST_F(GameProgram, ARendererThatCannotStartEndsWithCodeTwoAndTheReason) {
    const std::vector<std::pair<std::string, std::string>> noGl = {{"SDL_OPENGL_LIBRARY", "/nonexistent/libGL.so.1"}};
    LaunchedGame game(noGl);
    ASSERT_TRUE(e2e::waitForErrorText(game, "OpenGL 3D renderer initialization failed"))
        << game.report();
    // The error box waits for the player; close it as they would.
    const Window box = x.waitFor(game, "Vantrel", true);
    ASSERT_NE(box, 0u);
    x.requestClose(box);
    EXPECT_EQ(game.waitExit(), 2) << game.report();
}

TEST_F(GameProgram, ANewPlayerChangesAVolumeAndRebindsAKeyFromTheTitle) {
    PrivateXServer server;
    ASSERT_FALSE(server.name.empty()) << "Xvfb did not start";
    ProgramDisplay own(server.name);  // not the shared display of the other tests
    ASSERT_NE(own.display, nullptr);
    if (!own.hasXTest()) GTEST_SKIP() << "no XTest";
    own.parkPointer();
    LaunchedGame game({{"DISPLAY", server.name}});
    const Window window = own.waitFor(game, GAME_WINDOW_TITLE_PART, false);
    ASSERT_NE(window, 0u) << game.report();
    ASSERT_TRUE(own.waitForDrawnFrame(game, window)) << "the title screen was never drawn\n" << game.report();
    ASSERT_TRUE(own.focusAndWait(game, window)) << game.report();

    // Each key is answered on screen before the next: the selection moves, a screen opens or
    // closes, the volume or the binding shown changes.
    const KeySym steps[] = {
        XK_Down, XK_Down, XK_Return,    // title: SETTINGS, under PLAY OFFLINE
        XK_Down, XK_Return,             // settings: SOUND
        XK_Left,                        // master volume 100 -> 95
        XK_Escape,                      // back to the settings, on SOUND
        XK_Down, XK_Return,             // KEYBOARD
        XK_Return, XK_i,                // capture MOVE UP and press I
        XK_Escape, XK_Escape,           // settings, then the title
    };
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        ASSERT_TRUE(own.pressKeyAndWaitForAnswer(game, window, steps[step]))
            << "step " << step << ", key " << steps[step] << "\n" << game.report();
    }
    // Every key was taken and the title is drawn again: the program is still running.
    EXPECT_TRUE(game.running()) << game.report();

    own.pressKey(window, XK_Escape);  // Escape on the title ends the program
    EXPECT_EQ(game.waitExit(), 0) << game.report();
    // The changes are on disk once the program ended, however soon after them it was quit.
    const fs::path file = game.home / "data" / "vantrel" / "saves" / "settings_v01.cfg";
    AppSettings saved;
    ASSERT_TRUE(loadSettings(saved, file)) << game.report();
    EXPECT_EQ(saved.masterVolume, 95);
    EXPECT_EQ(bindingFor(saved, KeyAction::moveUp), SDL_SCANCODE_I);
    EXPECT_EQ(bindingFor(saved, KeyAction::moveDown), SDL_SCANCODE_S);
}

}  // namespace
}  // namespace vn
