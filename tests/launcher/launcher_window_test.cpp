#include "test_clock.h"
#include "launcher/launcher_window.h"

#include "test_support.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using vn::LauncherButton;

TEST(LauncherWindow, ButtonsHitInsideClosedRanges) {
    struct Case {
        float x, y;
        LauncherButton button;
    };
    // Edges belong to the button: (720, 515) and (980, 577) hit Play, but x 719.9 and y 577.1
    // miss. Repair ends at x 846 and Refresh begins at 854, so 847 and 853 fall in the gap and hit
    // nothing.
    const Case cases[] = {
        {720, 515, LauncherButton::Play},    {980, 577, LauncherButton::Play},    {850, 540, LauncherButton::Play},
        {719.9f, 515, LauncherButton::None}, {980, 577.1f, LauncherButton::None}, {720, 452, LauncherButton::Repair},
        {846, 494, LauncherButton::Repair},  {847, 470, LauncherButton::None},    {853, 452, LauncherButton::None},
        {854, 452, LauncherButton::Refresh}, {980, 494, LauncherButton::Refresh}, {900, 500, LauncherButton::None},
        {100, 100, LauncherButton::None},
    };
    for (const Case& c : cases) EXPECT_EQ(vn::launcherButtonAt(c.x, c.y), c.button) << c.x << "," << c.y;
}

// PLAY says what holds it, and Enter and a press start the game only when it says PLAY.
TEST(LauncherWindow, PlaySaysWhatHoldsItAndTakesAPressOnlyWhenFree) {
    struct Case {
        bool busy, updateRequired;
        vn::PlayLook look;
        const char* label;
        bool takesPress;
    };
    // A required update outranks a running job: with both flags set the label is UPDATE REQUIRED,
    // not PLEASE WAIT.
    const Case cases[] = {
        {false, false, vn::PlayLook::play, "PLAY", true},
        {true, false, vn::PlayLook::wait, "PLEASE WAIT", false},
        {false, true, vn::PlayLook::updateRequired, "UPDATE REQUIRED", false},
        {true, true, vn::PlayLook::updateRequired, "UPDATE REQUIRED", false},
    };
    for (const Case& c : cases) {
        vn::Snapshot snap;
        snap.busy = c.busy;
        snap.updateRequired = c.updateRequired;
        const vn::PlayButton play = vn::playButtonOf(snap);
        EXPECT_EQ(play.look, c.look) << c.label;
        EXPECT_STREQ(play.label, c.label);
        EXPECT_EQ(play.takesPress, c.takesPress) << c.label;
    }
}

TEST(LauncherWindow, ServerNotesReplaceLocalNotesOnlyWhenLongerThan79Bytes) {
    vn::Snapshot snap;
    const std::string local = "local notes";
    snap.releaseNotes = std::string(79, 'r');
    EXPECT_EQ(vn::shownNotes(snap, local), local);
    snap.releaseNotes = std::string(80, 'r');
    EXPECT_EQ(vn::shownNotes(snap, local), snap.releaseNotes);
}

TEST(LauncherWindow, HeadingLines) {
    // "Vantrel v" is matched as a prefix, with nothing needed after it; the single words must
    // match the whole line.
    for (const char* line : {"LAUNCHER", "WEBSITE", "PACKAGING", "ADDED", "IMPROVED", "FIXED", "Vantrel v1.2", "Vantrel v"}) {
        EXPECT_TRUE(vn::isNotesHeading(line)) << line;
    }
    // Case, a trailing colon and a leading space each stop a match, and an empty line is no
    // heading.
    for (const char* line : {"Fixed", "FIXED:", " ADDED", "Vantrel 1.2", "vantrel v1", "- ADDED", ""}) {
        EXPECT_FALSE(vn::isNotesHeading(line)) << line;
    }
}

TEST(LauncherWindow, ProgressRatioAndPercent) {
    struct Case {
        std::uint64_t done, total;
        int percent;
    };
    // Percentages are cut, not rounded: 2 of 3 gives 66. More bytes done than the total stays at
    // 100, and a total of 0 gives 0 instead of dividing by it.
    const Case cases[] = {{0, 100, 0}, {50, 100, 50}, {1, 3, 33}, {2, 3, 66}, {150, 100, 100}, {100, 100, 100}, {5, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(vn::progressPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
    EXPECT_FLOAT_EQ(vn::progressRatio(150, 100), 1.0f);
}

TEST(LauncherWindow, LocalNotesComeFromTheFirstNonEmptyFile) {
    vn::test::TempDir dir;
    // With no notes file at all, the text is built from the version passed in, and fromFile stays
    // false so that callers can tell it from real notes.
    const vn::LocalNotes none = vn::chooseLocalNotes(dir.path, "1.4");
    EXPECT_EQ(none.text, "Vantrel 1.4\n- Current build ready.");
    EXPECT_FALSE(none.fromFile);
    // Files are added from the lowest priority up, so each new one takes over: PATCH_NOTES.txt,
    // then the versioned file, then data/patch_notes.txt.
    vn::test::writeFile(dir / "PATCH_NOTES.txt", "generic\n");
    EXPECT_EQ(vn::chooseLocalNotes(dir.path, "1.4").text, "generic");
    EXPECT_TRUE(vn::chooseLocalNotes(dir.path, "1.4").fromFile);
    vn::test::writeFile(dir / "PATCH_NOTES_v1.4.txt", "  versioned  ");
    EXPECT_EQ(vn::chooseLocalNotes(dir.path, "1.4").text, "versioned");
    // The version is part of the file name, so 1.5 passes over the 1.4 notes and falls back to the
    // generic file.
    EXPECT_EQ(vn::chooseLocalNotes(dir.path, "1.5").text, "generic");
    vn::test::writeFile(dir / "data/patch_notes.txt", " \n\t");  // blank: skipped
    EXPECT_EQ(vn::chooseLocalNotes(dir.path, "1.4").text, "versioned");
    vn::test::writeFile(dir / "data/patch_notes.txt", "ADDED\n- data notes");
    EXPECT_EQ(vn::chooseLocalNotes(dir.path, "1.4").text, "ADDED\n- data notes");
}

// The line under the notes never claims notes the window does not show.
TEST(LauncherWindow, NotesSourceLineSaysWhereTheShownNotesCameFrom) {
    const vn::LocalNotes file{"ADDED\n- data notes", true};
    const vn::LocalNotes none{"Vantrel 1.4\n- Current build ready.", false};
    vn::Snapshot snap;
    snap.releaseNotes = std::string(79, 'r');  // too short to replace the local notes
    // The source line has to switch at the same length as shownNotes, between 79 and 80 bytes, or
    // it would name the wrong origin.
    EXPECT_EQ(vn::notesSourceLine(snap, file), "PATCH NOTES BUNDLED WITH THIS RELEASE");
    EXPECT_EQ(vn::notesSourceLine(snap, none), "NO PATCH NOTES IN THIS INSTALL // REFRESH ASKS THE UPDATE SERVER");
    snap.releaseNotes = std::string(80, 'r');
    EXPECT_EQ(vn::notesSourceLine(snap, file), "PATCH NOTES FROM THE UPDATE SERVER");
    EXPECT_EQ(vn::notesSourceLine(snap, none), "PATCH NOTES FROM THE UPDATE SERVER");
}

TEST(LauncherWindow, MissingGameOnPlayIsReportedOnlyWhenAsked) {
    vn::test::TempDir dir;
    vn::Shared shared;
    shared.latestVersion = "1.2.0";
    shared.updatePending = true;
    // With the last argument false, a failed start returns false but leaves the status at
    // STARTING...; with true it is turned into the Failed state checked below.
    EXPECT_FALSE(vn::startGame(shared, dir.path, false));
    EXPECT_EQ(vn::snapshot(shared).status, "STARTING...");
    EXPECT_FALSE(vn::startGame(shared, dir.path, true));
    const vn::Snapshot s = vn::snapshot(shared);
    EXPECT_EQ(s.state, static_cast<int>(vn::UpdateUiState::Failed));
    EXPECT_EQ(s.status, "GAME EXECUTABLE MISSING");
    EXPECT_EQ(s.detail, (dir.path / "vantrel").string());
    // The failure report must keep what was already known about the update, so both values set at
    // the top are expected back.
    EXPECT_EQ(s.latestVersion, "1.2.0");
    EXPECT_TRUE(s.updatePending);
}

TEST(LauncherWindow, PlayStartsTheGameInItsOwnFolder) {
    vn::test::TempDir dir;
    // The script uses relative paths, so started.txt appears in this folder only if the game was
    // started there. The move at the end keeps the wait below from seeing a file that is still
    // being written.
    vn::test::writeFile(dir / "vantrel", "#!/bin/sh\npwd > started.part && mv started.part started.txt\n");
    fs::permissions(dir / "vantrel", fs::perms(0755), fs::perm_options::replace);
    vn::Shared shared;
    ASSERT_TRUE(vn::gameExecutablePresent(dir.path));
    EXPECT_TRUE(vn::startGame(shared, dir.path, true));
    vn::test::waitUntil([&] { return fs::exists(dir / "started.txt"); });  // the game stand-in writes it
    EXPECT_EQ(vn::test::readFile(dir / "started.txt"), dir.path.string() + "\n");
    EXPECT_EQ(vn::snapshot(shared).status, "STARTING...");
}

TEST(LauncherWindow, GameThatCannotBeExecutedIsReportedAndTheLauncherStays) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> place;
        bool starts;
    };
    // The first two rows put something at the game's path that exists but cannot be executed, so
    // the failure has to come from the launch itself. The last row shows that the same script does
    // start once its mode is 0755.
    const Case cases[] = {
        {"file without execute bits",
         [](const fs::path& game) {
             vn::test::writeFile(game, "#!/bin/sh\ntouch started.txt\n");
             fs::permissions(game, fs::perms(0644), fs::perm_options::replace);
         },
         false},
        {"folder", [](const fs::path& game) { fs::create_directories(game); }, false},
        {"executable script",
         [](const fs::path& game) {
             vn::test::writeFile(game, "#!/bin/sh\ntouch started.txt\n");
             fs::permissions(game, fs::perms(0755), fs::perm_options::replace);
         },
         true},
    };
    for (const Case& c : cases) {
        vn::test::TempDir dir;
        const fs::path game = dir / "vantrel";
        c.place(game);
        // This holds for the folder and the 0644 file too: it tells only that something is at the
        // path, not that it can run.
        ASSERT_TRUE(vn::gameExecutablePresent(dir.path)) << c.name;
        EXPECT_EQ(vn::launchProcess(game), c.starts) << c.name;
        if (c.starts) {
            vn::test::waitUntil([&] { return fs::exists(dir / "started.txt"); });  // the game stand-in writes it
            EXPECT_TRUE(fs::exists(dir / "started.txt")) << c.name;
            // The checks after this point are about the failure report, so the row that starts is
            // done here.
            continue;
        }
        vn::Shared shared;
        EXPECT_FALSE(vn::startGame(shared, dir.path, true)) << c.name;
        const vn::Snapshot s = vn::snapshot(shared);
        EXPECT_EQ(s.state, static_cast<int>(vn::UpdateUiState::Failed)) << c.name;
        // The status is the same as for a file that is not there; the detail gives the path to
        // look at.
        EXPECT_EQ(s.status, "GAME EXECUTABLE MISSING") << c.name;
        EXPECT_EQ(s.detail, game.string()) << c.name;
    }
}

// Draws frames into a software renderer and reads back pixels the layout fixes.
struct DrawnFrame : ::testing::Test {
    vn::test::TempDir dir;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    void SetUp() override {
        // The size has to cover the fixed coordinates the tests sample, up to (1030, 630).
        surface = SDL_CreateSurface(1040, 640, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer draws into the surface, so it is destroyed first. TearDown also runs when
        // an assertion in SetUp failed, which is why either pointer may still be null.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_DestroySurface(surface);
    }

    void draw(const vn::Snapshot& snap) {
        vn::drawLauncherFrame(renderer, snap, dir.path, {"local notes", true});
        // SDL queues drawing commands; presenting flushes them into the surface, and pixel() would
        // otherwise read an older frame.
        SDL_RenderPresent(renderer);
    }

    // Reads the surface, not the renderer, so draw() must come first. Alpha is dropped, and a
    // failed read comes back as black.
    std::array<int, 3> pixel(int x, int y) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_ReadSurfacePixel(surface, x, y, &r, &g, &b, &a);
        return {r, g, b};
    }
};

TEST_F(DrawnFrame, PanelsAndPlayButtonFollowTheSnapshot) {
    vn::Snapshot snap;
    draw(snap);
    EXPECT_EQ(pixel(1, 1), (std::array<int, 3>{8, 13, 17}));
    EXPECT_EQ(pixel(30, 30), (std::array<int, 3>{12, 19, 24}));
    EXPECT_EQ(pixel(50, 590), (std::array<int, 3>{17, 26, 31}));
    EXPECT_EQ(pixel(300, 174), (std::array<int, 3>{72, 110, 101}));
    EXPECT_EQ(pixel(1030, 630), (std::array<int, 3>{7, 11, 14}));
    // Two pixels inside Play's top left corner at (720, 515), so the sample shows the button's
    // fill rather than its label. The next check does the same for Repair, whose corner is at
    // (720, 452).
    EXPECT_EQ(pixel(722, 517), (std::array<int, 3>{157, 38, 31}));
    EXPECT_EQ(pixel(722, 454), (std::array<int, 3>{31, 45, 54}));
    EXPECT_EQ(pixel(725, 326), (std::array<int, 3>{7, 11, 14}));  // no progress bar at 0 bytes

    snap.busy = true;
    draw(snap);
    EXPECT_EQ(pixel(722, 517), (std::array<int, 3>{38, 48, 54}));
    // busy is still set, so this also checks that the required update wins in the colour, as it
    // does in playButtonOf.
    snap.updateRequired = true;
    draw(snap);
    EXPECT_EQ(pixel(722, 517), (std::array<int, 3>{111, 35, 31}));
}

TEST_F(DrawnFrame, ProgressBarFillsByTheRatio) {
    vn::Snapshot snap;
    // 50 of 100 bytes is half: the bar is filled at x 845 and empty at 855, so the fill has to end
    // between them.
    snap.doneBytes = 50;
    snap.totalBytes = 100;
    draw(snap);
    EXPECT_EQ(pixel(725, 326), (std::array<int, 3>{192, 53, 43}));
    EXPECT_EQ(pixel(845, 326), (std::array<int, 3>{192, 53, 43}));
    EXPECT_EQ(pixel(855, 326), (std::array<int, 3>{31, 43, 50}));
    EXPECT_EQ(pixel(978, 330), (std::array<int, 3>{31, 43, 50}));
}

}  // namespace
