/*
 * Runs the updater's apply against an install folder and a fake update server, then checks the
 * files, error text and requests that result. A release is published first, a plan is built from
 * its manifest or by hand, and apply receives that plan with a progress callback, an error string
 * and an optional place for a staged launcher. Downloads collect in a "stage-" folder and replaced
 * files move to a "backup-" folder, both under ".vantrel-update"; the version marker is written
 * once the files are in place. Many tests make a late step fail and check that the earlier ones
 * were undone.
 */
#include "launcher/update/updater.h"

#include "release_fixture.h"

#include <sys/stat.h>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vn::test::ReleaseFile;
using vn::test::ReleaseHeader;
using vn::update::UpdatePlan;

using Reports = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// GoogleTest builds a new fixture for each test, so no test sees another's install folder. Tests
// that loop over cases which change the install make a ReleaseWorld per row for the same reason.
struct UpdaterApply : ::testing::Test {
    vn::test::ReleaseWorld world;

    // Publishes the release and plans every listed file, as a check of an empty install would.
    UpdatePlan planFor(const std::vector<ReleaseFile>& files, const std::string& version = "1.2.0") {
        ReleaseHeader header;
        header.version = version;
        world.publish(header, files);
        UpdatePlan plan;
        std::string error;
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a plan. The manifest text is made from the same header and files as the
        // published release, so the digests in the plan match what the server sends.
        EXPECT_TRUE(vn::update::parseManifest(vn::test::manifestText(header, files), plan.manifest, error)) << error;
        for (const auto& entry : plan.manifest.files) {
            plan.files.push_back({entry, world.dir() / entry.path, true});
            // The total adds up declared sizes, not the sizes of the bodies served. The two differ
            // when a test gives a ReleaseFile its own size.
            plan.totalBytes += static_cast<std::uint64_t>(entry.size);
        }
        return plan;
    }

    // Returns the entries of the work folder whose names start with the prefix, in no fixed order.
    // With the error code passed in, a missing work folder gives an end iterator and so an empty
    // result, not an exception.
    std::vector<fs::path> workFolders(const std::string& prefix) const {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& item : fs::directory_iterator(world.dir() / ".vantrel-update", ec)) {
            if (item.path().filename().string().rfind(prefix, 0) == 0) found.push_back(item.path());
        }
        return found;
    }

    // Subfolders may remain, since moving a file back out of a backup leaves its parent folders
    // behind. A dangling link is not a directory, so one left behind makes this false.
    static bool emptyOfFiles(const fs::path& folder) {
        for (const auto& item : fs::recursive_directory_iterator(folder)) {
            if (!item.is_directory()) return false;
        }
        return true;
    }

    // Keeps just the permission bits, so results compare directly with values such as 0755. stat
    // follows links, so for a link this is the mode of its target.
    static unsigned modeOf(const fs::path& path) {
        struct stat info {};
        stat(path.c_str(), &info);
        return info.st_mode & 0777u;
    }
};

TEST_F(UpdaterApply, InstallsBacksUpAndWritesTheMarker) {
    world.installLocal("vantrel", "game v1");
    // The old file is not executable, so the 0755 expected below can come only from the entry's
    // executable flag, not from the file being replaced.
    fs::permissions(world.dir() / "vantrel", fs::perms(0644), fs::perm_options::replace);
    world.installLocal("data/game_version", "1.1.0\n");
    const UpdatePlan plan = planFor({{"vantrel", "game v2", true}, {"assets/new/tiles.png", "tiles"}});
    auto updater = world.updater();
    // Both outputs start with a recognisable value: a successful apply must leave the error string
    // alone, yet must clear the staged path when the plan holds no launcher.
    std::string error = "untouched";
    fs::path staged = "stale";
    ASSERT_TRUE(updater.apply(plan, {}, error, &staged)) << error;
    EXPECT_EQ(error, "untouched");
    EXPECT_TRUE(staged.empty());
    EXPECT_EQ(world.local("vantrel"), "game v2");
    EXPECT_EQ(modeOf(world.dir() / "vantrel"), 0755u);
    EXPECT_EQ(world.local("assets/new/tiles.png"), "tiles");
    EXPECT_EQ(world.local("data/game_version"), "1.2.0\n");
    // After success the stage folder is gone but the backup folder stays, holding the replaced
    // file. The tiles file had no earlier version, so nothing is backed up for it.
    EXPECT_TRUE(workFolders("stage-").empty());
    const auto backups = workFolders("backup-");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(vn::test::readFile(backups[0] / "vantrel"), "game v1");
    EXPECT_FALSE(fs::exists(backups[0] / "assets/new/tiles.png"));
    // One request per file, in plan order. The manifest is not fetched again, as the plan already
    // carries it.
    const std::vector<std::string> expected = {"stable/linux/files/vantrel", "stable/linux/files/assets/new/tiles.png"};
    EXPECT_EQ(world.server.requestedPaths(), expected);
}

TEST_F(UpdaterApply, NonExecutableEntryKeepsTheStagedFilesMode) {
    world.installLocal("notes.txt", "old");
    // The reverse of the previous test: the old file is executable and the entry is not, so
    // execute bits must not pass from the old file to the new one. Only those bits are compared,
    // because the others can depend on the umask.
    fs::permissions(world.dir() / "notes.txt", fs::perms(0755), fs::perm_options::replace);
    const UpdatePlan plan = planFor({{"notes.txt", "new"}});
    auto updater = world.updater();
    std::string error;
    ASSERT_TRUE(updater.apply(plan, {}, error, nullptr)) << error;
    EXPECT_EQ(modeOf(world.dir() / "notes.txt") & 0111u, 0u);
}

TEST_F(UpdaterApply, DowngradeGuardReadsTheMarker) {
    struct Case {
        const char* marker;  // nullptr: no marker file
        const char* version;
        bool blocked;
    };
    // Versions compare number by number: 1.2.0 to 1.10.0 is an upgrade because 10 is greater than
    // 2, although as text "1.10.0" sorts before "1.2.0". An equal version passes, a line end in
    // the marker is ignored, and an empty or missing marker blocks nothing.
    const Case cases[] = {
        {"1.3.0", "1.2.0", true}, {"1.3.0\n", "1.2.0", true}, {"1.2.0\n", "1.2.0", false},
        {nullptr, "1.2.0", false}, {"", "0.1", false},        {"1.2.0", "1.10.0", false},
    };
    for (const Case& c : cases) {
        vn::test::ReleaseWorld fresh;
        if (c.marker) fresh.installLocal("data/game_version", c.marker);
        UpdatePlan plan;
        plan.manifest.version = c.version;  // no files: the guard runs before anything else
        auto updater = fresh.updater();
        std::string error;
        const bool ok = updater.apply(plan, {}, error, nullptr);
        EXPECT_EQ(ok, !c.blocked) << (c.marker ? c.marker : "(none)") << " -> " << c.version;
        // A row can be blocked only when it has a marker, so c.marker is not null inside this
        // branch. The error names the version that was refused, not the installed one.
        if (c.blocked) {
            EXPECT_EQ(error, std::string("update_downgrade_blocked:") + c.version);
            EXPECT_EQ(fresh.local("data/game_version"), c.marker);
        } else {
            // A plan without files still succeeds and records its version.
            EXPECT_EQ(fresh.local("data/game_version"), std::string(c.version) + "\n");
        }
        // Neither outcome leaves a work folder: the guard stops before one is made, and an empty
        // plan leaves none behind.
        EXPECT_FALSE(fs::exists(fresh.dir() / ".vantrel-update"));
    }
}

TEST_F(UpdaterApply, ProgressCountsDeclaredSizesPerFile) {
    UpdatePlan plan = planFor({{"a.bin", std::string(100, 'a')}, {"b.bin", std::string(50, 'b')}});
    ASSERT_EQ(plan.totalBytes, 150u);
    auto updater = world.updater();
    Reports reports;
    std::string error;
    ASSERT_TRUE(updater.apply(plan, [&](std::uint64_t d, std::uint64_t t) { reports.emplace_back(d, t); }, error,
                              nullptr))
        << error;
    // back() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), std::make_pair(std::uint64_t{150}, std::uint64_t{150}));
    // How many reports arrive during a transfer is up to libcurl, so the test does not fix the
    // whole list. It looks for the point where the first file is complete, 100 of 150, and then
    // checks that counts before it stay at or below 100, counts after it do not drop under 100,
    // and no count goes backwards.
    const auto afterFirst = std::find(reports.begin(), reports.end(), std::make_pair(std::uint64_t{100}, std::uint64_t{150}));
    ASSERT_NE(afterFirst, reports.end());
    for (auto it = reports.begin(); it != reports.end(); ++it) {
        EXPECT_EQ(it->second, 150u);
        if (it < afterFirst) {
            EXPECT_LE(it->first, 100u);
        } else {
            EXPECT_GE(it->first, 100u);
        }
        if (it != reports.begin()) {
            EXPECT_GE(it->first, (it - 1)->first);
        }
    }
}

TEST_F(UpdaterApply, LargerThanDeclaredFileIsCappedOnlyInTheFileReport) {
    // a.bin serves 30 bytes but declares 10, so the total is 10 + 20 = 30 while 50 bytes really
    // arrive. Apply still succeeds, because the digest belongs to the real body and the declared
    // size serves progress only.
    UpdatePlan plan = planFor({{"a.bin", std::string(30, 'a'), false, 10}, {"b.bin", std::string(20, 'b')}});
    ASSERT_EQ(plan.totalBytes, 30u);
    auto updater = world.updater();
    Reports reports;
    std::string error;
    ASSERT_TRUE(updater.apply(plan, [&](std::uint64_t d, std::uint64_t t) { reports.emplace_back(d, t); }, error,
                              nullptr))
        << error;
    // During the second file the count runs on from 30 (the first file's real size), past the
    // total; the report after each file is capped at the total.
    EXPECT_NE(std::find(reports.begin(), reports.end(), std::make_pair(std::uint64_t{50}, std::uint64_t{30})),
              reports.end());
    EXPECT_EQ(reports.back(), std::make_pair(std::uint64_t{30}, std::uint64_t{30}));
}

TEST_F(UpdaterApply, DownloadFailuresLeaveTheInstallUntouched) {
    // spoil changes the server after the release is published, so the manifest stays valid and
    // only the download goes wrong.
    struct Case {
        const char* name;
        std::function<void(vn::test::FakeUpdateServer&)> spoil;
        std::string error;
    };
    // The third of five files is the one spoiled: two downloads have succeeded by then, which
    // shows that nothing is installed until the whole set has arrived.
    const std::vector<ReleaseFile> files = {
        {"f1.txt", "one"}, {"f2.txt", "two"}, {"dir/f3.txt", "three"}, {"f4.txt", "four"}, {"f5.txt", "five"}};
    // A digest mismatch gives an engine code with the path. A failed transfer gives libcurl's own
    // sentence, without a path.
    const Case cases[] = {
        {"digest mismatch", [](auto& s) { s.serve("stable/linux/files/dir/f3.txt", "tampered"); },
         "download_hash_mismatch:dir/f3.txt"},
        {"truncated",
         [](auto& s) {
             vn::test::FakeUpdateFile cut;
             cut.body = "thr";
             // The server announces 5 bytes, the length of "three", but sends 3, which libcurl
             // reports as a partial file.
             cut.announcedLength = 5;
             s.serveFile("stable/linux/files/dir/f3.txt", cut);
         },
         curl_easy_strerror(CURLE_PARTIAL_FILE)},
        {"missing on server", [](auto& s) { s.remove("stable/linux/files/dir/f3.txt"); },
         curl_easy_strerror(CURLE_HTTP_RETURNED_ERROR)},
    };
    for (const Case& c : cases) {
        vn::test::ReleaseWorld fresh;
        fresh.installLocal("f1.txt", "old one");
        fresh.installLocal("data/game_version", "1.0\n");
        ReleaseHeader header;
        fresh.publish(header, files);
        // This must follow publish, which would otherwise put the good file back over the spoiled
        // one.
        c.spoil(fresh.server);
        UpdatePlan plan;
        std::string error;
        ASSERT_TRUE(vn::update::parseManifest(vn::test::manifestText(header, files), plan.manifest, error));
        for (const auto& entry : plan.manifest.files) plan.files.push_back({entry, fresh.dir() / entry.path, true});
        auto updater = fresh.updater();
        EXPECT_FALSE(updater.apply(plan, {}, error, nullptr)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(fresh.local("f1.txt"), "old one") << c.name;
        EXPECT_FALSE(fs::exists(fresh.dir() / "f2.txt")) << c.name;
        EXPECT_EQ(fresh.local("data/game_version"), "1.0\n") << c.name;
        // A failed download removes the stage folder but leaves the backup folder, which has to be
        // empty because no installed file had been moved yet.
        bool sawStage = false;
        bool sawBackup = false;
        for (const auto& item : fs::directory_iterator(fresh.dir() / ".vantrel-update")) {
            const std::string name = item.path().filename().string();
            sawStage = sawStage || name.rfind("stage-", 0) == 0;
            if (name.rfind("backup-", 0) == 0) {
                sawBackup = true;
                EXPECT_TRUE(fs::is_empty(item.path())) << c.name;
            }
        }
        EXPECT_FALSE(sawStage) << c.name;
        EXPECT_TRUE(sawBackup) << c.name;
    }
}

// The entries run in plan order, so three are in place when the fourth fails: a replaced file, a
// folder replaced by a file, and a file in a new folder. Undoing them must move the first two back
// from the backup and delete the third. "blocker/x.dat" has to stay last, or there would be less
// to undo.
TEST_F(UpdaterApply, InstallFailureRestoresEveryEarlierFileInReverse) {
    world.installLocal("f1.txt", "old one");
    world.installLocal("tree/inner.txt", "kept inside a folder");  // a folder where a file must go
    world.installLocal("blocker", "a file where a folder must be");
    world.installLocal("data/game_version", "1.0\n");
    const UpdatePlan plan =
        planFor({{"f1.txt", "new one"}, {"tree", "tree is a file now"}, {"fresh/new.txt", "new"}, {"blocker/x.dat", "x"}});
    auto updater = world.updater();
    std::string error;
    EXPECT_FALSE(updater.apply(plan, {}, error, nullptr));
    EXPECT_EQ(error, "update_destination_failed:blocker/x.dat");
    EXPECT_EQ(world.local("f1.txt"), "old one");
    EXPECT_EQ(world.local("tree/inner.txt"), "kept inside a folder");
    EXPECT_FALSE(fs::exists(world.dir() / "fresh/new.txt"));
    EXPECT_TRUE(fs::is_directory(world.dir() / "fresh"));  // folders made for new files stay
    EXPECT_EQ(world.local("blocker"), "a file where a folder must be");
    EXPECT_EQ(world.local("data/game_version"), "1.0\n");
    // Unlike after a failed download, the stage folder stays, still holding the file that could
    // not be installed.
    const auto stages = workFolders("stage-");
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(vn::test::readFile(stages[0] / "blocker/x.dat"), "x");  // not yet installed
    const auto backups = workFolders("backup-");
    ASSERT_EQ(backups.size(), 1u);
    // The backup folder itself remains, but what was moved into it must be back in the install.
    EXPECT_TRUE(emptyOfFiles(backups[0]));
}

TEST_F(UpdaterApply, InstallFailurePutsReplacedRelativeLinksBack) {
    // A relative link dangles once moved into the backup folder; a link may dangle already.
    struct Case {
        const char* path;
        const char* target;      // as written in the link
        const char* targetFile;  // created in the install, or nullptr for a dangling link
    };
    // A link's target is read from the link's own folder, so "libfoo.so.1" in lib means
    // lib/libfoo.so.1. Moved into the backup folder, the same text points at nothing, and a check
    // that follows links would call the backup missing. The last row dangles from the start.
    const Case cases[] = {
        {"vantrel", "bin/vantrel-1.2", "bin/vantrel-1.2"},
        {"lib/libfoo.so", "libfoo.so.1", "lib/libfoo.so.1"},
        {"lib/libgone.so", "libgone.so.0", nullptr},
    };
    std::vector<ReleaseFile> files;
    for (const Case& c : cases) {
        if (c.targetFile) world.installLocal(c.targetFile, std::string("kept ") + c.targetFile);
        fs::create_directories((world.dir() / c.path).parent_path());
        fs::create_symlink(c.target, world.dir() / c.path);
        files.push_back({c.path, std::string("new ") + c.path});
    }
    world.installLocal("blocker", "a file where a folder must be");
    // This entry comes last and fails because its parent is a file, so all three links have been
    // replaced by the time the undo starts.
    files.push_back({"blocker/x.dat", "x"});
    const UpdatePlan plan = planFor(files);
    auto updater = world.updater();
    std::string error;
    EXPECT_FALSE(updater.apply(plan, {}, error, nullptr));
    EXPECT_EQ(error, "update_destination_failed:blocker/x.dat");
    for (const Case& c : cases) {
        // With an error code, read_symlink returns an empty path for anything that is not a link.
        // A link that was not restored then shows as a mismatch for its row instead of an
        // exception.
        std::error_code notALink;
        EXPECT_EQ(fs::read_symlink(world.dir() / c.path, notALink), fs::path(c.target)) << c.path;
        // The target must keep its text too, which shows that the new file replaced the link and
        // was not written through it.
        if (c.targetFile) EXPECT_EQ(world.local(c.targetFile), std::string("kept ") + c.targetFile) << c.path;
    }
    const auto backups = workFolders("backup-");
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(emptyOfFiles(backups[0]));
}

TEST_F(UpdaterApply, PathListedTwiceNeverLosesTheOriginal) {
    world.installLocal("twice.txt", "original");
    UpdatePlan plan = planFor({{"twice.txt", "new"}});
    // The second copy finds a backup of this path already there. Moving the file again would put
    // "new" over the saved "original", so apply has to fail at that point and restore from the
    // first backup.
    plan.files.push_back(plan.files[0]);
    auto updater = world.updater();
    std::string error;
    EXPECT_FALSE(updater.apply(plan, {}, error, nullptr));
    EXPECT_EQ(error, "update_backup_failed:twice.txt");
    EXPECT_EQ(world.local("twice.txt"), "original");
}

TEST_F(UpdaterApply, MarkerWriteFailureRollsBack) {
    world.installLocal("f1.txt", "old one");
    // A folder at the marker's path reads as empty text, so the downgrade guard lets the plan
    // through and the failure comes only when the marker is written. Both files must then be
    // undone: f1.txt restored, and f2.txt removed because it had no earlier version.
    fs::create_directories(world.dir() / "data/game_version");  // the marker cannot be written
    const UpdatePlan plan = planFor({{"f1.txt", "new one"}, {"f2.txt", "two"}});
    auto updater = world.updater();
    std::string error;
    EXPECT_FALSE(updater.apply(plan, {}, error, nullptr));
    EXPECT_EQ(error, "version_marker_write_failed");
    EXPECT_EQ(world.local("f1.txt"), "old one");
    EXPECT_FALSE(fs::exists(world.dir() / "f2.txt"));
}

TEST_F(UpdaterApply, WorkFolderThatCannotBeMadeChangesNothing) {
    // A plain file with the work folder's name keeps the folder from being created. This must be
    // noticed before the first download, hence the empty request list below.
    world.installLocal(".vantrel-update", "a file in the way");
    world.installLocal("f1.txt", "old one");
    const UpdatePlan plan = planFor({{"f1.txt", "new one"}});
    auto updater = world.updater();
    std::string error;
    EXPECT_FALSE(updater.apply(plan, {}, error, nullptr));
    EXPECT_EQ(error, "update_workdir_failed");
    EXPECT_EQ(world.local("f1.txt"), "old one");
    EXPECT_TRUE(world.server.requestedPaths().empty());
}

TEST_F(UpdaterApply, LauncherIsStagedForTheHelperNotInstalled) {
    world.installLocal("vantrel-launcher", "running launcher");
    // The launcher sits between two ordinary files, so the test also shows that the entries after
    // it are still installed.
    const UpdatePlan plan = planFor({{"a.txt", "a"}, {"vantrel-launcher", "new launcher", true}, {"b.txt", "b"}});
    auto updater = world.updater();
    fs::path staged;
    std::string error;
    ASSERT_TRUE(updater.apply(plan, {}, error, &staged)) << error;
    EXPECT_EQ(world.local("a.txt"), "a");
    EXPECT_EQ(world.local("b.txt"), "b");
    EXPECT_EQ(world.local("vantrel-launcher"), "running launcher");
    // The marker already names the new version although the launcher has yet to be moved into
    // place.
    EXPECT_EQ(world.local("data/game_version"), "1.2.0\n");
    const auto stages = workFolders("stage-");
    // The stage folder outlives this successful apply because the staged path points into it.
    // Removing it would leave the helper without a file.
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(staged, stages[0] / "vantrel-launcher");
    EXPECT_EQ(vn::test::readFile(staged), "new launcher");
    EXPECT_EQ(modeOf(staged), 0755u);  // the helper moves it into place as it is
}

TEST_F(UpdaterApply, LauncherWithoutARecipientIsDropped) {
    world.installLocal("vantrel-launcher", "running launcher");
    const UpdatePlan plan = planFor({{"a.txt", "a"}, {"vantrel-launcher", "new launcher", true}, {"b.txt", "b"}});
    auto updater = world.updater();
    std::string error;
    // With nullptr there is nobody to hand the staged launcher to. Apply still succeeds, leaves
    // the old launcher in place and removes the stage folder with the new one in it.
    ASSERT_TRUE(updater.apply(plan, {}, error, nullptr)) << error;
    EXPECT_EQ(world.local("a.txt"), "a");
    EXPECT_EQ(world.local("b.txt"), "b");
    EXPECT_EQ(world.local("vantrel-launcher"), "running launcher");
    EXPECT_TRUE(workFolders("stage-").empty());
}

// The launcher is recognised by its whole path, not by its file name. A file of that name in
// "tools" is therefore installed directly, sets no staged path, and is not counted as the launcher
// by a later check.
TEST_F(UpdaterApply, LauncherNameInASubFolderIsAnOrdinaryFile) {
    world.installLocal("vantrel-launcher", "running launcher");
    world.installLocal("tools/vantrel-launcher", "old tool");
    const UpdatePlan plan = planFor({{"tools/vantrel-launcher", "new tool", true}, {"b.txt", "b"}});
    auto updater = world.updater();
    fs::path staged = "stale";
    std::string error;
    ASSERT_TRUE(updater.apply(plan, {}, error, &staged)) << error;
    EXPECT_TRUE(staged.empty());
    EXPECT_EQ(world.local("tools/vantrel-launcher"), "new tool");
    EXPECT_EQ(modeOf(world.dir() / "tools/vantrel-launcher"), 0755u);
    EXPECT_EQ(world.local("vantrel-launcher"), "running launcher");
    EXPECT_TRUE(workFolders("stage-").empty());
    UpdatePlan again;
    ASSERT_TRUE(updater.check("stable", again, error)) << error;
    EXPECT_TRUE(again.files.empty());
    EXPECT_FALSE(again.includesLauncher);
}

TEST_F(UpdaterApply, CheckAfterApplyFindsEverythingCurrent) {
    ReleaseHeader header;
    header.version = "2.0.1";
    const std::vector<ReleaseFile> files = {{"vantrel", "game", true}, {"assets/x/y.png", "png"}, {"data/z.txt", "z"}};
    world.publish(header, files);
    world.installLocal("data/z.txt", "z");
    auto updater = world.updater();
    UpdatePlan plan;
    std::string error;
    ASSERT_TRUE(updater.check("stable", plan, error)) << error;
    // Two of the three files are planned: data/z.txt already has the published content, so check
    // leaves it out.
    ASSERT_EQ(plan.files.size(), 2u);
    ASSERT_TRUE(updater.apply(plan, {}, error, nullptr)) << error;
    UpdatePlan again;
    // Check must agree with what apply just wrote, contents and execute mode alike, or the same
    // update would be offered again.
    ASSERT_TRUE(updater.check("stable", again, error)) << error;
    EXPECT_TRUE(again.files.empty());
    EXPECT_EQ(world.local("data/game_version"), "2.0.1\n");
}

TEST_F(UpdaterApply, ExecutableLeftWithoutItsModeIsRepaired) {
    // As a kill between the move into place and the mode change would leave it.
    world.installLocal("vantrel", "game");
    fs::permissions(world.dir() / "vantrel", fs::perms(0644), fs::perm_options::replace);
    world.publish(ReleaseHeader{}, {{"vantrel", "game", true}});
    auto updater = world.updater();
    UpdatePlan plan;
    std::string error;
    ASSERT_TRUE(updater.check("stable", plan, error)) << error;
    // The content is already right, so the mode alone must be enough for check to list the file.
    ASSERT_EQ(plan.files.size(), 1u);
    ASSERT_TRUE(updater.apply(plan, {}, error, nullptr)) << error;
    EXPECT_EQ(modeOf(world.dir() / "vantrel"), 0755u);
    UpdatePlan again;
    ASSERT_TRUE(updater.check("stable", again, error)) << error;
    EXPECT_TRUE(again.files.empty());
}

TEST_F(UpdaterApply, UnsafePlanPathsAreRefusedBeforeAnythingChanges) {
    // The install folder's name is part of this one, so test runs with different folders do not
    // trip over each other's files in the shared parent folder or the root.
    const std::string escapeName = "vantrel-apply-escape-" + world.dir().filename().string();
    // These paths leave the install folder, by "../" or as absolute paths, or reach places an
    // update must not touch: saved games, user data, the work folder and the public key. The empty
    // path names the install folder itself. The explicit length 27 keeps the final NUL after the
    // 26 characters of the key's path; file calls stop at that NUL and would open the real key.
    const std::vector<std::string> paths = {
        "../" + escapeName,
        "/" + escapeName,
        "save",
        "userdata/profile.json",
        ".vantrel-update/x",
        "data/update_public_key.pem",
        std::string("data/update_public_key.pem\0", 27),
        "",
    };
    for (const std::string& path : paths) {
        vn::test::ReleaseWorld fresh;
        fresh.installLocal("f1.txt", "old one");
        fresh.installLocal("save/slot1", "progress");
        const std::string key = fresh.local("data/update_public_key.pem");
        fresh.server.serve("stable/linux/f1.txt", "new one");
        fresh.server.serve("stable/linux/files/f1.txt", "new one");
        // libcurl resolves "../" in a URL before sending it, so a request for files/../name would
        // arrive as this path. Serving it, with a matching digest below, means that only the path
        // check stands between the plan and the write.
        fresh.server.serve("stable/linux/" + escapeName, "escaped");
        fresh.server.serve("stable/linux/files/" + path, "unsafe");
        // The plan is filled in by hand so that these paths reach apply without passing through
        // parseManifest.
        UpdatePlan plan;
        plan.manifest.version = "1.2.0";
        plan.manifest.channel = "stable";
        plan.manifest.platform = "linux";
        // The good file comes first. It must still be neither requested nor installed, which shows
        // that every path is checked before any work starts.
        for (const std::string& p : {std::string("f1.txt"), path}) {
            const std::string content = p == "f1.txt" ? "new one" : (p.rfind("../", 0) == 0 ? "escaped" : "unsafe");
            vn::update::ManifestFile entry{p, vn::update::sha256Bytes(content), 1, false};
            plan.files.push_back({entry, fresh.dir() / p, true});
        }
        auto updater = fresh.updater();
        std::string error;
        EXPECT_FALSE(updater.apply(plan, {}, error, nullptr)) << path;
        EXPECT_EQ(error, "update_path_unsafe:" + path) << path;
        EXPECT_FALSE(fs::exists(fresh.dir().parent_path() / escapeName)) << path;
        EXPECT_FALSE(fs::exists("/" + escapeName)) << path;
        EXPECT_EQ(fresh.local("f1.txt"), "old one") << path;
        EXPECT_EQ(fresh.local("save/slot1"), "progress") << path;
        EXPECT_EQ(fresh.local("data/update_public_key.pem"), key) << path;
        EXPECT_FALSE(fs::exists(fresh.dir() / ".vantrel-update")) << path;
        EXPECT_TRUE(fresh.server.requestedPaths().empty()) << path;
        std::error_code ec;
        fs::remove(fresh.dir().parent_path() / escapeName, ec);  // tidy up after a faulty build
        fs::remove("/" + escapeName, ec);
    }
}

TEST_F(UpdaterApply, DestinationsThroughLinkedFoldersMustStayInside) {
    // Each path looks harmless as text and passes the manifest parser; only following the links in
    // the folder shows where it leads.
    struct Case {
        const char* name;
        const char* link;    // created in the install folder
        bool outside;        // the link points at the outside folder, else at "save" inside
        const char* path;
    };
    const Case cases[] = {
        {"folder linked outside", "linked", true, "linked/x.txt"},
        {"deeper folder linked outside", "assets/linked", true, "assets/linked/sub/x.txt"},
        {"folder linked to the save folder", "alias", false, "alias/slot1"},
    };
    for (const Case& c : cases) {
        vn::test::ReleaseWorld fresh;
        vn::test::TempDir outside;
        fresh.installLocal("f1.txt", "old one");
        fresh.installLocal("save/slot1", "progress");
        fs::create_directories((fresh.dir() / c.link).parent_path());
        // The "alias" row stays inside the install but resolves to save/slot1, so being inside is
        // not enough: the resolved place must not be a protected one either.
        fs::create_directory_symlink(c.outside ? outside.path : fresh.dir() / "save", fresh.dir() / c.link);
        ReleaseHeader header;
        const std::vector<ReleaseFile> files = {{"f1.txt", "new one"}, {c.path, "written through a link"}};
        fresh.publish(header, files);
        UpdatePlan plan;
        std::string error;
        ASSERT_TRUE(vn::update::parseManifest(vn::test::manifestText(header, files), plan.manifest, error)) << c.name;
        for (const auto& entry : plan.manifest.files) plan.files.push_back({entry, fresh.dir() / entry.path, true});
        auto updater = fresh.updater();
        EXPECT_FALSE(updater.apply(plan, {}, error, nullptr)) << c.name;
        EXPECT_EQ(error, std::string("update_path_unsafe:") + c.path) << c.name;
        EXPECT_TRUE(fs::is_empty(outside.path)) << c.name;
        EXPECT_EQ(fresh.local("f1.txt"), "old one") << c.name;
        EXPECT_EQ(fresh.local("save/slot1"), "progress") << c.name;
        EXPECT_TRUE(fs::is_symlink(fresh.dir() / c.link)) << c.name;
    }
}

TEST_F(UpdaterApply, WorkFolderLinkedOutsideIsRefused) {
    vn::test::TempDir outside;
    // Through this link the staged and backed-up files would land outside the install. It has its
    // own error code, apart from the one for a folder that cannot be made, and it is refused
    // before the first request.
    fs::create_directory_symlink(outside.path, world.dir() / ".vantrel-update");
    world.installLocal("f1.txt", "old one");
    const UpdatePlan plan = planFor({{"f1.txt", "new one"}});
    auto updater = world.updater();
    std::string error;
    EXPECT_FALSE(updater.apply(plan, {}, error, nullptr));
    EXPECT_EQ(error, "update_workdir_unsafe");
    EXPECT_TRUE(fs::is_empty(outside.path));
    EXPECT_EQ(world.local("f1.txt"), "old one");
    EXPECT_TRUE(world.server.requestedPaths().empty());
}

TEST_F(UpdaterApply, LinkAtTheFileItselfIsReplacedNotWrittenThrough) {
    vn::test::TempDir outside;
    vn::test::writeFile(outside / "target.txt", "outside");
    fs::create_directories(world.dir() / "assets");
    // Only folders on the way to the file are refused as links. When the last part of the path is
    // a link, the link itself is replaced by a regular file and its target keeps its text.
    fs::create_symlink(outside / "target.txt", world.dir() / "assets/linked.txt");
    const UpdatePlan plan = planFor({{"assets/linked.txt", "inside"}});
    auto updater = world.updater();
    std::string error;
    ASSERT_TRUE(updater.apply(plan, {}, error, nullptr)) << error;
    EXPECT_EQ(vn::test::readFile(outside / "target.txt"), "outside");
    EXPECT_FALSE(fs::is_symlink(world.dir() / "assets/linked.txt"));
    EXPECT_EQ(world.local("assets/linked.txt"), "inside");
}

TEST(UpdaterFiles, ReadAndWriteWholeTexts) {
    vn::test::TempDir dir;
    // A missing file, a folder and an empty file all read as empty text, so a caller cannot tell
    // them apart by the result.
    EXPECT_EQ(vn::update::readTextFile(dir / "missing"), "");
    EXPECT_EQ(vn::update::readTextFile(dir.path), "");
    vn::test::writeFile(dir / "empty", "");
    EXPECT_EQ(vn::update::readTextFile(dir / "empty"), "");
    // The literal ends at its NUL when it is converted to a string, so "x" is not written. The
    // space and the line end must come back untrimmed, and the missing parent folders are created
    // on the way.
    ASSERT_TRUE(vn::update::writeTextFile(dir / "new/deeper/v.txt", " 1.2\r\n\0x"));
    EXPECT_EQ(vn::update::readTextFile(dir / "new/deeper/v.txt"), " 1.2\r\n");
    // Given with its length, the text keeps its NUL, so writing and reading must go by size and
    // not stop at the first zero byte.
    ASSERT_TRUE(vn::update::writeTextFile(dir / "new/deeper/v.txt", std::string("a\0b", 3)));
    EXPECT_EQ(vn::update::readTextFile(dir / "new/deeper/v.txt"), std::string("a\0b", 3));
    EXPECT_FALSE(vn::update::writeTextFile(dir / "new", "a folder"));
}

TEST(UpdaterFiles, WorkFolderStampSkipsFoldersInUse) {
    vn::test::TempDir dir;
    EXPECT_EQ(vn::update::freshWorkFolderStamp(dir / "absent", 1000), 1000u);
    fs::create_directories(dir / "stage-1000");
    fs::create_directories(dir / "backup-1001");
    vn::test::writeFile(dir / "stage-1002", "even a file");
    // The stamp counts up until neither name is taken: 1000 is used by a stage folder, 1001 by a
    // backup folder and 1002 by a plain file, which leaves 1003. A free stamp such as 999 is
    // returned unchanged.
    EXPECT_EQ(vn::update::freshWorkFolderStamp(dir.path, 1000), 1003u);
    EXPECT_EQ(vn::update::freshWorkFolderStamp(dir.path, 999), 999u);
}

}  // namespace
