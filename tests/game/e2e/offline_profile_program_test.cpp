// The real game program without the online service, driven by keys on an X server of the
// test's own, and the files it keeps in the user save folder. The program only ever reads the
// local profile file: a whole session from the title (the account screen and back, the offline
// screen and back, a volume change, quit) leaves an earlier session's profile byte for byte as it was, and every write into
// the save folder belongs to the settings file; the folder is watched with inotify while the
// program runs, so even a rewrite with the same bytes would show. An older install's "save"
// folder is copied into the empty user save folder at start-up, and its settings are the ones
// in force.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include <sys/inotify.h>
#include <unistd.h>

#include "core/profile.h"
#include "core/settings.h"
#include "program_launcher.h"

namespace vn {
namespace {

namespace fs = std::filesystem;
using e2e::LaunchedGame;
using e2e::PrivateXServer;
using e2e::ProgramDisplay;

constexpr const char* PROFILE_FILE_NAME = "profile_v07.sav";
constexpr const char* SETTINGS_FILE_NAME = "settings_v01.cfg";

// Names of the files written, created, moved, removed or changed in one folder while it is
// watched; read once the program has ended.
struct SaveFolderWatch {
    int fd = -1;

    explicit SaveFolderWatch(const fs::path& folder) {
        fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd >= 0 &&
            inotify_add_watch(fd, folder.c_str(),
                              IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE |
                                  IN_ATTRIB) < 0) {
            close(fd);
            fd = -1;
        }
    }
    ~SaveFolderWatch() {
        if (fd >= 0) close(fd);
    }
    SaveFolderWatch(const SaveFolderWatch&) = delete;
    SaveFolderWatch& operator=(const SaveFolderWatch&) = delete;

    std::set<std::string> touchedNames() const {
        std::set<std::string> names;
        alignas(inotify_event) std::array<char, 8192> buffer{};
        for (;;) {
            const ssize_t got = read(fd, buffer.data(), buffer.size());
            if (got <= 0) break;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                if (event->len > 0) names.insert(event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }
};

// A profile an earlier session could have left: progress, module levels, a stash and a field
// pack with scrap and ammunition, so a settled or rewritten file could not pass for it.
Profile earlierSession() {
    Profile p;
    p.scrap = 333;
    p.level = 4;
    p.xp = 120;
    p.extracts = 2;
    p.deaths = 1;
    p.safeRoomLevel = 2;
    p.fabricatorLevel = 1;
    p.skillRanks[9] = 1;  // VITALITY
    p.stash.push_back(ItemStack{ItemType::combatMedkit, Rarity::common, 3});
    p.pack.push_back(ItemStack{ItemType::salvageScrap, Rarity::common, 40});
    p.pack.push_back(ItemStack{ItemType::ammo556, Rarity::common, 90});
    return p;
}

class OfflineProfileProgram : public ::testing::Test {
protected:
    // An X server of the test's own, so that no other test's window takes the keyboard focus.
    PrivateXServer server;
    std::optional<ProgramDisplay> own;

    void SetUp() override {
        if (!fs::exists(installDir() / "vantrel")) GTEST_SKIP() << "game program not built";
        ASSERT_FALSE(server.name.empty()) << "Xvfb did not start";
        own.emplace(server.name);
        ASSERT_NE(own->display, nullptr);
        if (!own->hasXTest()) GTEST_SKIP() << "no XTest";
        own->parkPointer();
    }

    // The program's window once it shows its first screen, raised and focused for the keys; 0
    // when it never gets there.
    Window focusedWindowOf(LaunchedGame& game) {
        const Window window = own->waitFor(game, e2e::GAME_WINDOW_TITLE_PART, false);
        if (window == 0 || !own->waitForDrawnFrame(game, window) || !own->focusAndWait(game, window)) return 0;
        return window;
    }

    // Keys on the front screens, each answered on screen before the next is typed.
    void type(LaunchedGame& game, Window window, std::initializer_list<KeySym> keys) {
        for (const KeySym key : keys) {
            ASSERT_TRUE(own->pressKeyAndWaitForAnswer(game, window, key)) << "key " << key << "\n" << game.report();
        }
    }
};

TEST_F(OfflineProfileProgram, ASessionFromTheTitleOnlyReadsTheSavedProfile) {
    // The earlier session's profile goes into the save folder the program will use under its
    // private home before it starts; the watch begins right after.
    const Profile earlier = earlierSession();
    std::string savedBytes;
    std::optional<fs::file_time_type> savedTime;
    std::optional<SaveFolderWatch> watch;
    LaunchedGame game({{"DISPLAY", server.name}}, [&](LaunchedGame& g) {
        fs::create_directories(g.saveDir());
        if (!saveProfile(earlier, g.saveDir() / PROFILE_FILE_NAME)) return;
        savedBytes = test::readFile(g.saveDir() / PROFILE_FILE_NAME);
        savedTime = fs::last_write_time(g.saveDir() / PROFILE_FILE_NAME);
        watch.emplace(g.saveDir());
    });
    const fs::path profileFile = game.saveDir() / PROFILE_FILE_NAME;
    ASSERT_TRUE(savedTime.has_value()) << "the earlier profile could not be saved";
    ASSERT_GE(watch->fd, 0);

    const Window window = focusedWindowOf(game);
    ASSERT_NE(window, 0u) << game.report();
    ASSERT_NO_FATAL_FAILURE(type(game, window, {
                     XK_Return, XK_Escape,  // title: the account screen and back
                     XK_Down, XK_Return,    // PLAY OFFLINE, with the earlier session on disk
                     XK_Escape,             // back to the title
                     XK_Down, XK_Return,    // SETTINGS
                     XK_Down, XK_Return,    // SOUND
                     XK_Left,               // master volume 100 -> 95, saved by the time the program ends
                     XK_Escape, XK_Escape,  // settings, then the title
                 }));
    // Every key was taken and the title is drawn again: the program is still running.
    EXPECT_TRUE(game.running()) << game.report();
    own->pressKey(window, XK_Escape);  // Escape on the title ends the program
    ASSERT_EQ(game.waitExit(), 0) << game.report();

    // The keys reached the program: the volume change is on disk.
    AppSettings settings;
    ASSERT_TRUE(loadSettings(settings, game.saveDir() / SETTINGS_FILE_NAME)) << game.report();
    EXPECT_EQ(settings.masterVolume, 95);

    // The profile was never written: same bytes, same time, nothing in the folder touched it,
    // and the core reader gives back the earlier session as it was.
    EXPECT_EQ(test::readFile(profileFile), savedBytes);
    EXPECT_EQ(fs::last_write_time(profileFile), *savedTime);
    for (const std::string& name : watch->touchedNames()) {
        EXPECT_EQ(name.rfind(SETTINGS_FILE_NAME, 0), 0u) << "the session wrote " << name;
    }
    Profile reread;
    ASSERT_TRUE(loadProfile(reread, profileFile));
    EXPECT_EQ(reread.scrap, earlier.scrap);
    EXPECT_EQ(reread.level, earlier.level);
    EXPECT_EQ(reread.xp, earlier.xp);
    EXPECT_EQ(reread.extracts, earlier.extracts);
    EXPECT_EQ(reread.deaths, earlier.deaths);
    EXPECT_EQ(reread.safeRoomLevel, earlier.safeRoomLevel);
    ASSERT_EQ(reread.pack.size(), 2u);
    EXPECT_EQ(reread.pack[0].type, ItemType::salvageScrap);
    EXPECT_EQ(reread.pack[0].count, 40);
    EXPECT_EQ(reread.pack[1].type, ItemType::ammo556);
    EXPECT_EQ(reread.pack[1].count, 90);
    ASSERT_EQ(reread.stash.size(), 1u);
    EXPECT_EQ(reread.stash[0].count, 3);
}

TEST_F(OfflineProfileProgram, SavesOfAnOlderInstallAreCopiedAtStartUpAndItsSettingsUsed) {
    // A copy of the program in an install folder of its own, whose "save" folder holds the files
    // an older release kept there; the user data folder is still empty.
    test::TempDir install;
    const fs::path legacy = install / "save";
    const Profile earlier = earlierSession();
    AppSettings olderSettings = defaultSettings();
    olderSettings.masterVolume = 40;
    std::string legacyProfileBytes;
    std::string legacySettingsBytes;
    LaunchedGame game({{"DISPLAY", server.name}}, [&](LaunchedGame& g) {
        std::error_code error;
        fs::copy_file(installDir() / "vantrel", install / "vantrel", error);
        fs::create_directory_symlink(installDir() / "assets", install / "assets", error);
        fs::create_directory_symlink(installDir() / "data", install / "data", error);
        fs::create_directories(legacy, error);
        if (!saveProfile(earlier, legacy / PROFILE_FILE_NAME) ||
            !saveSettings(olderSettings, legacy / SETTINGS_FILE_NAME)) {
            return;
        }
        legacyProfileBytes = test::readFile(legacy / PROFILE_FILE_NAME);
        legacySettingsBytes = test::readFile(legacy / SETTINGS_FILE_NAME);
        g.program = install / "vantrel";
    });
    ASSERT_EQ(game.program, install / "vantrel") << "the older install could not be laid out";

    const Window window = focusedWindowOf(game);
    ASSERT_NE(window, 0u) << game.report();
    ASSERT_NO_FATAL_FAILURE(type(game, window, {
                           XK_Down, XK_Down, XK_Return,  // SETTINGS
                           XK_Down, XK_Return,           // SOUND
                           XK_Left,               // master volume down a step from what the program loaded
                           XK_Escape, XK_Escape,  // settings, then the title
                       }));
    own->pressKey(window, XK_Escape);  // and the program ends
    ASSERT_EQ(game.waitExit(), 0) << game.report();

    // The older settings were the ones in force (40, not the default 100, one step down); the
    // profile came over as it was and was never rewritten; the old folder is left alone.
    AppSettings settings;
    ASSERT_TRUE(loadSettings(settings, game.saveDir() / SETTINGS_FILE_NAME)) << game.report();
    EXPECT_EQ(settings.masterVolume, 35);
    EXPECT_EQ(test::readFile(game.saveDir() / PROFILE_FILE_NAME), legacyProfileBytes);
    EXPECT_EQ(test::readFile(legacy / PROFILE_FILE_NAME), legacyProfileBytes);
    EXPECT_EQ(test::readFile(legacy / SETTINGS_FILE_NAME), legacySettingsBytes);
    Profile copied;
    ASSERT_TRUE(loadProfile(copied, game.saveDir() / PROFILE_FILE_NAME));
    EXPECT_EQ(copied.scrap, earlier.scrap);
    EXPECT_EQ(copied.deaths, earlier.deaths);
    EXPECT_EQ(copied.pack.size(), earlier.pack.size());
}

}  // namespace
}  // namespace vn
