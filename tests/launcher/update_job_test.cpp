/*
 * Runs the launcher's update job against a fake update server and an installation folder, and
 * checks what the job reports and leaves on disk. A test publishes a release, lays out the
 * installed files, starts the job with beginUpdateJob and polls snapshots of the Shared record
 * until the job is idle or asks to quit. The job works beside the test, so gates on served files
 * hold it in a step when an intermediate state has to be seen. The last two tests start no job and
 * fill the record or a snapshot by hand.
 */
#include "test_clock.h"
#include "launcher/update_job.h"

#include "release_fixture.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using vn::Snapshot;
using vn::UpdateUiState;
using vn::test::ReleaseFile;
using vn::test::ReleaseHeader;

constexpr int kReady = static_cast<int>(UpdateUiState::Ready);

// gtest builds a new fixture object for each test, so a test may change the world, the record or
// the file list without affecting the next.
struct UpdateJob : ::testing::Test {
    vn::test::ReleaseWorld world;
    vn::Shared shared;
    std::vector<ReleaseFile> files = {{"vantrel", "game", true}, {"assets/a.png", "png"}, {"data/b.txt", "b"}};

    // The job finds its server through this file. The spaces and newline around the address mean
    // that it has to be trimmed before use.
    void SetUp() override { world.installLocal("data/update_server.txt", "  " + world.server.baseUrl() + "\n"); }

    void installAll() {
        for (const auto& f : files) world.installLocal(f);
    }

    // Runs one job on its own thread through the public entry and waits for it to finish.
    Snapshot runJob(bool repair = false) {
        vn::beginUpdateJob(shared, world.dir(), "stable", repair, world.keyFingerprint);
        // A job that hands over to the helper stays busy, so waiting for idle alone would run into
        // the timeout.
        return waitUntil([](const Snapshot& s) { return !s.busy || s.quitRequested; });
    }

    template <typename Predicate>
    Snapshot waitUntil(Predicate done) {
        Snapshot snap = vn::snapshot(shared);
        vn::test::waitUntil([&] {
            snap = vn::snapshot(shared);
            return done(snap);
        });
        // Tried again on the last snapshot to turn a timeout into a failure. It is EXPECT because
        // gtest's ASSERT macros return without a value and cannot be used in a function that
        // returns one.
        EXPECT_TRUE(done(snap)) << "timed out in state " << snap.state << " " << snap.status;
        return snap;
    }
};

// The mandatory flag alone does not force an update: the marker equals the released version and
// all files match, so nothing is pending or required.
TEST_F(UpdateJob, CurrentInstallationIsReadyEvenForAMandatoryRelease) {
    ReleaseHeader header;
    header.mandatory = true;
    world.publish(header, files);
    installAll();
    world.installLocal("data/game_version", "1.2.0\n");
    const Snapshot s = runJob();
    EXPECT_EQ(s.state, kReady);
    EXPECT_EQ(s.status, "READY TO PLAY");
    EXPECT_EQ(s.detail, "VERSION 1.2.0 // stable");
    EXPECT_EQ(s.latestVersion, "1.2.0");
    EXPECT_FALSE(s.updatePending);
    EXPECT_FALSE(s.updateRequired);
    EXPECT_FALSE(s.busy);

    const Snapshot repaired = runJob(true);  // REPAIR over the same files says they were checked
    EXPECT_EQ(repaired.status, "READY TO PLAY");
    EXPECT_EQ(repaired.detail, "ALL GAME FILES INTACT // VERSION 1.2.0");
}

// The version is judged before the files: 1.3.0 is above the served 1.2.0, so the job ends Ready
// with no bytes to fetch although no release file is present.
TEST_F(UpdateJob, NewerInstallationBlocksTheDowngrade) {
    world.publish(ReleaseHeader{}, files);  // nothing installed locally: every file differs
    world.installLocal("data/game_version", "1.3.0");
    const Snapshot s = runJob();
    EXPECT_EQ(s.state, kReady);
    EXPECT_EQ(s.detail, "INSTALLED 1.3.0 // SERVER 1.2.0 // DOWNGRADE BLOCKED");
    EXPECT_EQ(s.latestVersion, "1.2.0");
    EXPECT_FALSE(s.updatePending);
    EXPECT_FALSE(s.updateRequired);
    EXPECT_EQ(s.totalBytes, 0u);
    EXPECT_FALSE(fs::exists(world.dir() / "vantrel"));
}

// The marker already says 1.2.0, so only comparing files can find work: vantrel has the wrong
// content, data/b.txt is missing and assets/a.png matches, which gives two files and 4 + 1 bytes.
TEST_F(UpdateJob, RepairReplacesDamagedFilesAndShowsItsOwnTexts) {
    world.publish(ReleaseHeader{}, files);
    installAll();
    world.installLocal("data/game_version", "1.2.0\n");
    world.installLocal("vantrel", "damaged");
    fs::remove(world.dir() / "data/b.txt");
    // The gated entries take over paths that publish already serves and keep the same bodies, so
    // they still match the manifest. They must be registered before the job starts, or it could
    // run past the step under test.
    vn::test::FakeUpdateFile slow;
    slow.body = "game";
    slow.released = vn::test::closedGate();  // holds the job in its download step while it is looked at
    world.server.serveFile("stable/linux/files/vantrel", slow);
    vn::test::FakeUpdateFile slowManifest;
    slowManifest.body = vn::test::manifestText(ReleaseHeader{}, files);
    slowManifest.released = vn::test::closedGate();  // and in its check step
    world.server.serveFile("stable/linux/manifest.json", slowManifest);

    vn::beginUpdateJob(shared, world.dir(), "stable", true, world.keyFingerprint);
    // Taken without waiting: the Checking state, its text and busy have to be set by the time
    // beginUpdateJob returns.
    const Snapshot checking = vn::snapshot(shared);
    EXPECT_EQ(checking.state, static_cast<int>(UpdateUiState::Checking));
    EXPECT_EQ(checking.status, "CHECKING GAME FILES...");
    EXPECT_TRUE(checking.busy);
    *slowManifest.released = true;
    const Snapshot downloading =
        waitUntil([](const Snapshot& s) { return s.state == static_cast<int>(UpdateUiState::Downloading); });
    EXPECT_EQ(downloading.status, "REPAIRING GAME FILES...");
    EXPECT_EQ(downloading.detail, "2 FILES REQUIRE UPDATE");
    EXPECT_EQ(downloading.totalBytes, 5u);  // "game" + "b"
    EXPECT_TRUE(downloading.updatePending);
    EXPECT_TRUE(downloading.busy);
    *slow.released = true;
    const Snapshot done = waitUntil([](const Snapshot& s) { return !s.busy; });
    EXPECT_EQ(done.state, kReady);
    EXPECT_EQ(done.detail, "GAME FILES REPAIRED // VERSION 1.2.0");
    EXPECT_EQ(done.doneBytes, done.totalBytes);
    EXPECT_FALSE(done.updatePending);
    EXPECT_EQ(world.local("vantrel"), "game");
    EXPECT_EQ(world.local("data/b.txt"), "b");
}

// A repair would show CHECKING GAME FILES..., so the unchanged text and the single manifest
// request together show that the second call started nothing.
TEST_F(UpdateJob, SecondRequestWhileBusyIsRefused) {
    world.publish(ReleaseHeader{}, files);
    installAll();
    world.installLocal("data/game_version", "1.2.0\n");
    vn::test::FakeUpdateFile slow;
    slow.body = vn::test::manifestText(ReleaseHeader{}, files);
    slow.released = vn::test::closedGate();  // the first job stays in its check step meanwhile
    world.server.serveFile("stable/linux/manifest.json", slow);
    vn::beginUpdateJob(shared, world.dir(), "stable", false, world.keyFingerprint);
    // Refused: the status stays the first job's.
    vn::beginUpdateJob(shared, world.dir(), "stable", true, world.keyFingerprint);
    EXPECT_EQ(vn::snapshot(shared).status, "CHECKING FOR UPDATES...");
    *slow.released = true;
    const Snapshot s = waitUntil([](const Snapshot& snap) { return !snap.busy; });
    EXPECT_EQ(s.state, kReady);
    int manifestRequests = 0;
    for (const auto& path : world.server.requestedPaths()) manifestRequests += path == "stable/linux/manifest.json";
    EXPECT_EQ(manifestRequests, 1);
}

// Version and files are judged separately: 1.2.0 is older than 1.3.0, but the files already match,
// so the job has only the marker to rewrite.
TEST_F(UpdateJob, OlderVersionWithCurrentFilesOnlyMovesTheMarker) {
    ReleaseHeader header;
    header.version = "1.3.0";
    world.publish(header, files);
    installAll();
    world.installLocal("data/game_version", "1.2.0\n");
    const Snapshot s = runJob();
    EXPECT_EQ(s.state, kReady);
    EXPECT_EQ(s.detail, "INSTALLED VERSION 1.3.0");
    EXPECT_EQ(world.local("data/game_version"), "1.3.0\n");
    EXPECT_FALSE(s.updatePending);
}

// The installed 1.2.0 is below the minimum 1.2.5, which makes the update required without the
// mandatory flag. A failed install must not clear that.
TEST_F(UpdateJob, FailedInstallOfARequiredUpdateKeepsPlayRefused) {
    ReleaseHeader header;
    header.version = "1.3.0";
    header.minimumOnlineVersion = "1.2.5";
    world.publish(header, files);
    // Replaces the served body after the manifest was made, so the download itself works but its
    // content no longer matches the entry.
    world.server.serve("stable/linux/files/assets/a.png", "tampered");
    world.installLocal("data/game_version", "1.2.0\n");
    const Snapshot s = runJob();
    EXPECT_EQ(s.state, static_cast<int>(UpdateUiState::Failed));
    EXPECT_EQ(s.status, "UPDATE FAILED - TRY AGAIN");
    EXPECT_EQ(s.detail, "DOWNLOADED FILE IS DAMAGED // assets/a.png");
    EXPECT_TRUE(s.updatePending);
    EXPECT_TRUE(s.updateRequired);
    EXPECT_EQ(s.totalBytes, 4u + 3u + 1u);
    EXPECT_FALSE(s.busy);
}

// Both jobs write to one record. The first learns of release 1.3.0 and fails to install it; the
// second gets no manifest and must keep the version, notes and flags, while the byte total returns
// to 0.
TEST_F(UpdateJob, UnreachableServiceKeepsTheLastKnownRelease) {
    ReleaseHeader header;
    header.version = "1.3.0";
    header.mandatory = true;
    header.releaseNotes = "notes";
    world.publish(header, files);
    world.installLocal("data/game_version", "1.2.0\n");
    world.server.serve("stable/linux/files/vantrel", "broken");  // first job fails to install
    Snapshot s = runJob();
    ASSERT_EQ(s.state, static_cast<int>(UpdateUiState::Failed));

    fs::remove(world.dir() / "data/update_server.txt");
    s = runJob();
    EXPECT_EQ(s.state, static_cast<int>(UpdateUiState::ServiceUnavailable));
    EXPECT_EQ(s.status, "UPDATE SERVICE UNAVAILABLE");
    // rfind from position 0 can match only at the start, which makes this a prefix test. The text
    // goes on with a time that varies, as no clock is passed in.
    EXPECT_EQ(s.detail.rfind("NO UPDATE SERVER CONFIGURED // CHECKED ", 0), 0u) << s.detail;
    EXPECT_EQ(s.latestVersion, "1.3.0");
    EXPECT_EQ(vn::latestVersionText(s), "1.3.0");
    EXPECT_EQ(s.releaseNotes, "notes");
    EXPECT_TRUE(s.updatePending);
    EXPECT_TRUE(s.updateRequired);
    EXPECT_EQ(s.totalBytes, 0u);
}

// The game files are installed by the job itself, but a changed launcher is only staged and left
// to the helper process. busy stays set along with quitRequested, so no other job can start before
// the launcher quits.
TEST_F(UpdateJob, NewLauncherIsHandedToTheUpdateHelper) {
    fs::copy_file(VANTREL_FAKE_UPDATE_HELPER, world.dir() / "vantrel-update-helper");
    fs::permissions(world.dir() / "vantrel-update-helper", fs::perms(0755), fs::perm_options::replace);
    files.push_back({"vantrel-launcher", "new launcher", true});
    world.publish(ReleaseHeader{}, files);
    const Snapshot s = runJob();
    EXPECT_EQ(s.state, static_cast<int>(UpdateUiState::Restarting));
    EXPECT_EQ(s.status, "LAUNCHER UPDATED");
    EXPECT_EQ(s.detail, "RESTARTING...");
    EXPECT_TRUE(s.quitRequested);
    EXPECT_TRUE(s.busy);
    EXPECT_EQ(world.local("vantrel"), "game");

    const fs::path argsFile = world.dir() / "helper_args.txt";
    vn::test::waitUntil([&] { return fs::exists(argsFile); });  // the helper stand-in writes it
    const std::string args = vn::test::readFile(argsFile);
    fs::path staged;
    for (const auto& item : fs::directory_iterator(world.dir() / ".vantrel-update")) {
        if (item.path().filename().string().rfind("stage-", 0) == 0) staged = item.path() / "vantrel-launcher";
    }
    ASSERT_FALSE(staged.empty());
    const std::string launcher = (world.dir() / "vantrel-launcher").string();
    // One line each: the installation folder, the helper's name and its arguments. The process id
    // is the test's own, since the job runs inside this process, and the launcher path is both the
    // target and the program to start again.
    const std::string expected = world.dir().string() + "\nvantrel-update-helper\n--wait-pid\n" +
                                 std::to_string(getpid()) + "\n--replace\n" + staged.string() + "\n--target\n" +
                                 launcher + "\n--relaunch\n" + launcher + "\n";
    EXPECT_EQ(args, expected);
    EXPECT_EQ(vn::test::readFile(staged), "new launcher");
}

// Each case makes the helper impossible to start and runs the job twice on one record. Both tries
// must end idle and without a quit request, because a record left busy refuses the next job.
TEST_F(UpdateJob, HelperThatCannotStartKeepsTheLauncherUsable) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> placeHelper;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}},
        {"not executable",
         [](const fs::path& helper) {
             fs::copy_file(VANTREL_FAKE_UPDATE_HELPER, helper);
             fs::permissions(helper, fs::perms(0644), fs::perm_options::replace);
         }},
        {"a folder", [](const fs::path& helper) { fs::create_directories(helper); }},
    };
    files.push_back({"vantrel-launcher", "new launcher", true});
    for (const Case& c : cases) {
        vn::test::ReleaseWorld fresh;
        vn::Shared record;
        fresh.installLocal("data/update_server.txt", fresh.server.baseUrl());
        fresh.publish(ReleaseHeader{}, files);
        c.placeHelper(fresh.dir() / "vantrel-update-helper");
        for (int attempt = 0; attempt < 2; ++attempt) {  // and again: the launcher is still usable
            vn::beginUpdateJob(record, fresh.dir(), "stable", false, fresh.keyFingerprint);
            Snapshot s = vn::snapshot(record);
            vn::test::waitUntil([&] {
                s = vn::snapshot(record);
                return !s.busy || s.quitRequested;
            });
            EXPECT_EQ(s.state, static_cast<int>(UpdateUiState::Failed)) << c.name << " " << s.status;
            EXPECT_EQ(s.status, "LAUNCHER SELF-UPDATE FAILED") << c.name;
            EXPECT_EQ(s.detail, "COULD NOT START UPDATE HELPER") << c.name;
            EXPECT_FALSE(s.quitRequested) << c.name;
            EXPECT_FALSE(s.busy) << c.name;
            if (s.busy || s.quitRequested) break;
        }
        int manifestRequests = 0;
        for (const auto& path : fresh.server.requestedPaths()) manifestRequests += path == "stable/linux/manifest.json";
        // One request per attempt, so 2 shows that the second attempt was not refused as busy.
        EXPECT_EQ(manifestRequests, 2) << c.name;
        EXPECT_EQ(fresh.local("vantrel"), "game") << c.name;  // the rest of the release is installed
    }
}

// Started without an update server: the check fails at once. LATEST then says the version is
// unknown instead of CHECKING, and every retry (REFRESH or REPAIR) shows on screen as another
// failed try with its time.
TEST_F(UpdateJob, RetriedCheckWithoutAServerSaysItFailedAgain) {
    fs::remove(world.dir() / "data/update_server.txt");
    // Seconds since midnight: 32400 + 300 + 7 = 32707, shown as 09:05:07.
    int now = 9 * 3600 + 5 * 60 + 7;
    // Holds now by reference, so raising it moves the job's clock. Change it only between runs, as
    // the job may read it from its own thread.
    auto clock = [&now] { return now; };
    auto run = [&](bool repair) {
        vn::beginUpdateJob(shared, world.dir(), "stable", repair, world.keyFingerprint, clock);
        return waitUntil([](const Snapshot& s) { return !s.busy; });
    };
    EXPECT_EQ(vn::latestVersionText(vn::snapshot(shared)), "CHECKING");
    Snapshot s = run(false);
    EXPECT_EQ(s.state, static_cast<int>(UpdateUiState::ServiceUnavailable));
    EXPECT_EQ(s.status, "UPDATE SERVICE UNAVAILABLE");
    EXPECT_EQ(s.detail, "NO UPDATE SERVER CONFIGURED // CHECKED 09:05:07 // ONLINE LOGIN STILL REQUIRED");
    EXPECT_EQ(vn::latestVersionText(s), "UNKNOWN");

    now += 53;
    s = run(false);
    EXPECT_EQ(s.detail, "NO UPDATE SERVER CONFIGURED // TRY 2 FAILED AT 09:06:00 // ONLINE LOGIN STILL REQUIRED");
    EXPECT_EQ(vn::latestVersionText(s), "UNKNOWN");
    now += 1;
    s = run(true);
    EXPECT_EQ(s.state, static_cast<int>(UpdateUiState::ServiceUnavailable));
    EXPECT_EQ(s.status, "GAME FILES NOT CHECKED");  // REPAIR's own words, not REFRESH's
    EXPECT_EQ(s.detail, "NO UPDATE SERVER CONFIGURED // TRY 3 FAILED AT 09:06:01 // ONLINE LOGIN STILL REQUIRED");

    // A good check ends the run of failures: the next failure is a first one again.
    world.installLocal("data/update_server.txt", world.server.baseUrl());
    world.publish(ReleaseHeader{}, files);
    installAll();
    world.installLocal("data/game_version", "1.2.0\n");
    s = run(false);
    ASSERT_EQ(s.state, kReady);
    EXPECT_EQ(vn::latestVersionText(s), "1.2.0");
    fs::remove(world.dir() / "data/update_server.txt");
    s = run(false);
    // The clock has not moved since the third failure, so the time is the same; CHECKED in place
    // of TRY 4 shows that the count began anew.
    EXPECT_EQ(s.detail, "NO UPDATE SERVER CONFIGURED // CHECKED 09:06:01 // ONLINE LOGIN STILL REQUIRED");
    EXPECT_EQ(vn::latestVersionText(s), "1.2.0");  // the last good check's release stays shown
}

// A server that refuses connections reads as not reached, not as libcurl's own sentence.
TEST_F(UpdateJob, UnreachableServerIsSaidInTheLaunchersWords) {
    int port = 0;
    {
        // Takes a port and gives it up at the end of the block, which leaves a number that refuses
        // connections.
        vn::test::FakeUpdateServer closed;
        port = closed.port();
    }
    world.installLocal("data/update_server.txt", "http://127.0.0.1:" + std::to_string(port));
    vn::beginUpdateJob(shared, world.dir(), "stable", false, world.keyFingerprint, [] { return 3600; });
    const Snapshot s = waitUntil([](const Snapshot& snap) { return !snap.busy; });
    EXPECT_EQ(s.detail, "UPDATE SERVER NOT REACHED // CHECKED 01:00:00 // ONLINE LOGIN STILL REQUIRED");
}

// A known version is shown even during a check or after a failure. Without one, the text is
// CHECKING while a check is due or running and UNKNOWN once it has failed.
TEST(UpdateJobRecord, LatestLineSaysCheckingOnlyWhileACheckCanRun) {
    struct Case {
        UpdateUiState state;
        bool busy;
        const char* latest;
        const char* shown;
    };
    const Case cases[] = {
        {UpdateUiState::Starting, false, "", "CHECKING"},
        {UpdateUiState::Checking, true, "", "CHECKING"},
        {UpdateUiState::Checking, true, "1.2.0", "1.2.0"},
        {UpdateUiState::ServiceUnavailable, false, "", "UNKNOWN"},
        {UpdateUiState::ServiceUnavailable, false, "1.2.0", "1.2.0"},
        {UpdateUiState::Failed, false, "", "UNKNOWN"},  // e.g. PLAY failed after a failed check
        {UpdateUiState::Ready, false, "1.3.0", "1.3.0"},
    };
    for (const Case& c : cases) {
        Snapshot s;
        s.state = static_cast<int>(c.state);
        s.busy = c.busy;
        s.latestVersion = c.latest;
        EXPECT_EQ(vn::latestVersionText(s), c.shown) << static_cast<int>(c.state) << " " << c.latest;
    }
}

// The numbers and the letters all differ, so a field that is skipped or mixed up with another of
// its kind is noticed. A field added to the record needs a line on both sides here.
TEST(UpdateJobRecord, SnapshotCopiesEveryField) {
    vn::Shared shared;
    EXPECT_EQ(shared.state, 0);
    EXPECT_EQ(shared.status, "STARTING...");
    shared.state = 5;
    shared.status = "S";
    shared.detail = "D";
    shared.latestVersion = "L";
    shared.releaseNotes = "R";
    shared.doneBytes = 7;
    shared.totalBytes = 9;
    shared.updatePending = true;
    shared.updateRequired = true;
    shared.busy = true;
    shared.quitRequested = true;
    shared.failedChecks = 3;
    const Snapshot s = vn::snapshot(shared);
    EXPECT_EQ(s.failedChecks, 3);
    EXPECT_EQ(s.state, 5);
    EXPECT_EQ(s.status, "S");
    EXPECT_EQ(s.detail, "D");
    EXPECT_EQ(s.latestVersion, "L");
    EXPECT_EQ(s.releaseNotes, "R");
    EXPECT_EQ(s.doneBytes, 7u);
    EXPECT_EQ(s.totalBytes, 9u);
    EXPECT_TRUE(s.updatePending && s.updateRequired && s.busy && s.quitRequested);
}

}  // namespace
