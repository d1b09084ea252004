/*
 * Tests where user data and saves live, and how saves from the old folder beside the program are
 * carried over. The first tests call the path functions directly under a controlled environment,
 * and the fixture tests pass a temporary install folder to migrateLegacySaveFilesFrom(). The last
 * group is built only when a probe program is supplied, and runs a copy of it as a separate
 * process, because the install directory of the test program itself cannot be moved.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "core/app_paths.h"
#include "test_support.h"

namespace vn {
namespace {

namespace fs = std::filesystem;

TEST(AppPaths, UserDataDirFollowsTheEnvironment) {
    struct Case { std::optional<std::string> xdg, home; fs::path expected; };
    // XDG_DATA_HOME wins, then HOME, then a folder beside the program. An empty variable counts
    // the same as an unset one.
    const Case cases[] = {
        {"/x/data", "/home/u", "/x/data/vantrel"},
        {"", "/home/u", "/home/u/.local/share/vantrel"},
        {std::nullopt, "/home/u", "/home/u/.local/share/vantrel"},
        {"relative/dir", "/home/u", "relative/dir/vantrel"},  // used unchanged
        {std::nullopt, std::nullopt, installDir() / "userdata"},
        {"", "", installDir() / "userdata"},
    };
    for (const Case& c : cases) {
        test::ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        test::ScopedEnv home("HOME", c.home);
        // The environment changes with each case, so the path has to be worked out on every call;
        // a remembered first answer would fail the second case.
        EXPECT_EQ(userDataDir(), c.expected);
        EXPECT_EQ(userSaveDir(), c.expected / "saves");
    }
}

TEST(AppPaths, InstallDirIsTheExecutablesDirectory) {
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(installDir(), exe.parent_path());
}

// A fake install folder and a separate data folder under one temporary directory. Members
// initialise in declaration order, so dir must come first and install before legacy. Setting
// XDG_DATA_HOME is what makes the migration write into saves, keeping the real user's data out of
// the tests.
struct MigrationFixture : ::testing::Test {
    test::TempDir dir;
    fs::path install = dir / "install";
    fs::path legacy = install / "save";
    fs::path saves = dir / "data" / "vantrel" / "saves";
    test::ScopedEnv xdg{"XDG_DATA_HOME", (dir / "data").string()};
};

TEST_F(MigrationFixture, CopiesEachMissingFileOnce) {
    test::writeFile(legacy / "settings_v01.cfg", "old settings");
    migrateLegacySaveFilesFrom(install);
    EXPECT_EQ(test::readFile(saves / "settings_v01.cfg"), "old settings");
    // A legacy file that does not exist is skipped and leaves nothing behind.
    EXPECT_FALSE(fs::exists(saves / "profile_v07.sav"));

    // Later the legacy profile appears: it is copied; the settings already there are kept.
    test::writeFile(legacy / "profile_v07.sav", "old profile");
    // Changing the source makes a second copy visible: if migration ran again for this file, the
    // old text checked below would be gone.
    test::writeFile(legacy / "settings_v01.cfg", "changed legacy settings");
    migrateLegacySaveFilesFrom(install);
    EXPECT_EQ(test::readFile(saves / "profile_v07.sav"), "old profile");
    EXPECT_EQ(test::readFile(saves / "settings_v01.cfg"), "old settings");
    // The legacy files stay where they were.
    EXPECT_TRUE(fs::exists(legacy / "profile_v07.sav"));
}

TEST_F(MigrationFixture, NeverOverwritesAnExistingSave) {
    test::writeFile(saves / "profile_v07.sav", "current profile");
    test::writeFile(legacy / "profile_v07.sav", "old profile");
    migrateLegacySaveFilesFrom(install);
    EXPECT_EQ(test::readFile(saves / "profile_v07.sav"), "current profile");
    // A dangling link in the save directory counts as a file there too.
    fs::create_symlink(dir / "nowhere", saves / "settings_v01.cfg");
    test::writeFile(legacy / "settings_v01.cfg", "old settings");
    migrateLegacySaveFilesFrom(install);
    // Writing through the dangling link would create its target, so the missing target shows that
    // the link was left alone. A plain existence check follows links and would report the name as
    // free.
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST_F(MigrationFixture, WithoutLegacyFolderOnlyCreatesTheSaveDir) {
    // The install folder does not exist at all here, and that must not be an error.
    migrateLegacySaveFilesFrom(install);
    EXPECT_TRUE(fs::is_directory(saves));
    EXPECT_TRUE(fs::is_empty(saves));
    // Other files in the legacy folder are not copied.
    test::writeFile(legacy / "other.txt", "x");
    migrateLegacySaveFilesFrom(install);
    EXPECT_TRUE(fs::is_empty(saves));
}

#ifdef VANTREL_PATHS_PROBE
// Runs a copy of the probe program from a temporary install directory, where "/proc/self/exe"
// points into a folder the test controls.
struct ProbeRun {
    // The first two lines the probe prints, in that order.
    std::string installDir;
    std::string dataDir;
};

// Copies the probe into the install folder, runs it through the shell and reads its output back.
// The envPrefix goes in front of the command unquoted, so it can hold an env call with its
// options. The paths are wrapped in single quotes and must not contain one themselves.
ProbeRun runProbe(const fs::path& install, const fs::path& outFile, const std::string& envPrefix) {
    fs::create_directories(install);
    const fs::path probe = install / "probe";
    // It has to be a real copy: with a symlink, /proc/self/exe would resolve to the original
    // program's folder.
    fs::copy_file(VANTREL_PATHS_PROBE, probe, fs::copy_options::overwrite_existing);
    const std::string cmd = envPrefix + " '" + probe.string() + "' > '" + outFile.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::istringstream out(test::readFile(outFile));
    ProbeRun run;
    std::getline(out, run.installDir);
    std::getline(out, run.dataDir);
    return run;
}

TEST(AppPathsProgram, CopiesLegacySavesFromBesideTheExecutable) {
    test::TempDir dir;
    // The kernel reports the executable's path with symlinks resolved, so the temporary path is
    // resolved too before the two are compared. Only the existing part can go through canonical(),
    // so "game" is added afterwards.
    const fs::path install = fs::canonical(dir.path) / "game";
    test::writeFile(install / "save" / "profile_v07.sav", "legacy profile");
    test::writeFile(install / "save" / "settings_v01.cfg", "legacy settings");
    const fs::path home = dir / "home";
    // One save already exists at the destination and the other does not, so a single run covers
    // both keeping and copying.
    test::writeFile(home / ".local" / "share" / "vantrel" / "saves" / "settings_v01.cfg", "newer settings");
    const ProbeRun run = runProbe(install, dir / "out.txt", "env -u XDG_DATA_HOME HOME='" + home.string() + "'");
    EXPECT_EQ(run.installDir, install.string());
    EXPECT_EQ(run.dataDir, (home / ".local" / "share" / "vantrel").string());
    const fs::path saves = home / ".local" / "share" / "vantrel" / "saves";
    EXPECT_EQ(test::readFile(saves / "profile_v07.sav"), "legacy profile");
    EXPECT_EQ(test::readFile(saves / "settings_v01.cfg"), "newer settings");
}

TEST(AppPathsProgram, WithoutHomeTheDataLivesInTheInstallDir) {
    test::TempDir dir;
    const fs::path install = fs::canonical(dir.path) / "game";
    test::writeFile(install / "save" / "settings_v01.cfg", "legacy settings");
    // With both variables removed the data folder falls back to userdata inside the install
    // folder, and the legacy saves must still be copied there.
    const ProbeRun run = runProbe(install, dir / "out.txt", "env -u XDG_DATA_HOME -u HOME");
    EXPECT_EQ(run.dataDir, (install / "userdata").string());
    EXPECT_EQ(test::readFile(install / "userdata" / "saves" / "settings_v01.cfg"), "legacy settings");
}
#endif

}  // namespace
}  // namespace vn
