// The real game program without the online service, driven by keys on an X server of the
// test's own, with a profile from an earlier session lying in its save folder. The program only
// ever reads the local profile file: a whole session from the title (the account screen and
// back, a volume change, quit) leaves it byte for byte as it was, and every write into the save
// folder belongs to the settings file. The save folder is watched with inotify while the
// program runs, so even a rewrite with the same bytes would show.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>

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
    void SetUp() override {
        if (!fs::exists(installDir() / "vantrel")) GTEST_SKIP() << "game program not built";
    }
};

TEST_F(OfflineProfileProgram, ASessionFromTheTitleOnlyReadsTheSavedProfile) {
    PrivateXServer server;
    ASSERT_FALSE(server.name.empty()) << "Xvfb did not start";
    ProgramDisplay own(server.name);
    ASSERT_NE(own.display, nullptr);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(own.display, &eventBase, &errorBase, &major, &minor)) GTEST_SKIP() << "no XTest";
    // The pointer rests in a screen corner, off the window, so only the keys choose the rows.
    XTestFakeMotionEvent(own.display, -1, 0, 0, CurrentTime);
    XFlush(own.display);

    // The earlier session's profile goes into the save folder the program will use under its
    // private home before it starts; the watch begins right after.
    const Profile earlier = earlierSession();
    std::string savedBytes;
    std::optional<fs::file_time_type> savedTime;
    std::optional<SaveFolderWatch> watch;
    LaunchedGame game({{"DISPLAY", server.name}}, [&](const LaunchedGame& g) {
        fs::create_directories(g.saveDir());
        if (!saveProfile(earlier, g.saveDir() / PROFILE_FILE_NAME)) return;
        savedBytes = test::readFile(g.saveDir() / PROFILE_FILE_NAME);
        savedTime = fs::last_write_time(g.saveDir() / PROFILE_FILE_NAME);
        watch.emplace(g.saveDir());
    });
    const fs::path profileFile = game.saveDir() / PROFILE_FILE_NAME;
    ASSERT_TRUE(savedTime.has_value()) << "the earlier profile could not be saved";
    ASSERT_GE(watch->fd, 0);

    const Window window = own.waitFor(e2e::GAME_WINDOW_TITLE_PART, false, game.pid, std::chrono::seconds(60));
    ASSERT_NE(window, 0u) << game.errors();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    XRaiseWindow(own.display, window);
    XSetInputFocus(own.display, window, RevertToParent, CurrentTime);
    XFlush(own.display);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    const KeySym steps[] = {
        XK_Return, XK_Escape,           // title: the account screen and back
        XK_Down, XK_Return,             // SETTINGS
        XK_Down, XK_Return,             // SOUND
        XK_Left,                        // master volume 100 -> 95, saved at once
        XK_Escape, XK_Escape,           // settings, then the title
    };
    for (const KeySym key : steps) e2e::typeProgramKey(own.display, window, key);
    EXPECT_FALSE(game.waitExit(std::chrono::seconds(1)).has_value()) << game.errors();  // still on the title
    e2e::typeProgramKey(own.display, window, XK_Escape);  // Escape on the title ends the program
    ASSERT_EQ(game.waitExit(std::chrono::seconds(30)), 0) << game.errors();

    // The keys reached the program: the volume change is on disk.
    AppSettings settings;
    ASSERT_TRUE(loadSettings(settings, game.saveDir() / SETTINGS_FILE_NAME)) << game.errors();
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

}  // namespace
}  // namespace vn
