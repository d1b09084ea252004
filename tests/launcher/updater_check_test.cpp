/*
 * Exercises Updater::check against a scripted update server and a local installation directory,
 * both held by the fixture's world. A test sets up what the server serves and what is installed,
 * then calls check for the "stable" channel and compares the resulting plan, the error text and,
 * in some tests, the log of requested paths. Success replaces the plan with the files that need
 * downloading; failure leaves the plan alone and puts a reason in error. The setup must come
 * before the call, because check reads the served and installed files at that moment.
 */
#include "launcher/update/updater.h"

#include "release_fixture.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using vn::test::ReleaseFile;
using vn::test::ReleaseHeader;
using vn::update::UpdatePlan;

struct UpdaterCheck : ::testing::Test {
    vn::test::ReleaseWorld world;
    // Only the first entry is marked executable. The contents of the other two are 8 bytes each,
    // which the byte totals below rely on.
    std::vector<ReleaseFile> files = {
        {"vantrel", "game binary v2", true},
        {"assets/tiles.png", "tiles v2"},
        {"data/items.txt", "items v2"},
    };

    // A plan the tests fill before a failing check, to prove it stays as it was.
    static UpdatePlan filledPlan() {
        UpdatePlan plan;
        plan.manifest.version = "9.9.9";
        // The entry's size of 5 agrees with totalBytes, so the plan is consistent in itself and
        // any field that check rewrites shows up in expectFilledPlan.
        plan.files.push_back({{"old", std::string(64, 'a'), 5, false}, "/nowhere/old", true});
        plan.totalBytes = 5;
        plan.includesLauncher = true;
        return plan;
    }
    static void expectFilledPlan(const UpdatePlan& plan) {
        EXPECT_EQ(plan.manifest.version, "9.9.9");
        // A failed ASSERT returns from this helper only, not from the calling test; it guards the
        // files[0] access below.
        ASSERT_EQ(plan.files.size(), 1u);
        EXPECT_EQ(plan.files[0].file.path, "old");
        EXPECT_EQ(plan.totalBytes, 5u);
        EXPECT_TRUE(plan.includesLauncher);
    }
};

TEST_F(UpdaterCheck, PlansMissingAndChangedFilesOnly) {
    world.publish(ReleaseHeader{}, files);
    // This entry is executable, so it counts as current only if its execute bit is set as well as
    // its bytes being equal.
    world.installLocal(files[0]);                        // current
    world.installLocal("assets/tiles.png", "tiles v1");  // changed
    // data/items.txt missing
    auto updater = world.updater();
    UpdatePlan plan;
    // Starts non-empty to show that a successful check does not write to error, not even to clear
    // it.
    std::string error = "untouched";
    ASSERT_TRUE(updater.check("stable", plan, error)) << error;
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(plan.manifest.version, "1.2.0");
    EXPECT_EQ(plan.manifest.files.size(), 3u);
    ASSERT_EQ(plan.files.size(), 2u);
    EXPECT_EQ(plan.files[0].file.path, "assets/tiles.png");
    EXPECT_FALSE(plan.files[0].missing);
    EXPECT_EQ(plan.files[0].localPath, world.dir() / "assets/tiles.png");
    EXPECT_EQ(plan.files[1].file.path, "data/items.txt");
    EXPECT_TRUE(plan.files[1].missing);
    // The total counts the full new size of each planned file, changed or missing: "tiles v2" and
    // "items v2" give 8 + 8 = 16.
    EXPECT_EQ(plan.totalBytes, 8u + 8u);
    EXPECT_FALSE(plan.includesLauncher);
    // The comparison covers order and count: the manifest first, then its signature, and no
    // release file, since check only plans the downloads.
    const std::vector<std::string> expectedRequests = {"stable/linux/manifest.json", "stable/linux/manifest.sig"};
    EXPECT_EQ(world.server.requestedPaths(), expectedRequests);
}

TEST_F(UpdaterCheck, CurrentInstallationGivesAnEmptyPlanWithTheManifest) {
    ReleaseHeader header;
    // The doubled backslash puts a JSON escape into the manifest text, so the parsed notes must
    // hold a real line break.
    header.releaseNotes = "FIXED\\nthings";
    world.publish(header, files);
    for (const auto& f : files) world.installLocal(f);
    auto updater = world.updater();
    // Starting from a filled plan shows that success replaces the old entries, total and launcher
    // flag instead of adding to them.
    UpdatePlan plan = filledPlan();
    std::string error;
    ASSERT_TRUE(updater.check("stable", plan, error)) << error;
    EXPECT_TRUE(plan.files.empty());
    EXPECT_EQ(plan.totalBytes, 0u);
    EXPECT_FALSE(plan.includesLauncher);
    EXPECT_EQ(plan.manifest.files.size(), 3u);
    EXPECT_EQ(plan.manifest.releaseNotes, "FIXED\nthings");
}

TEST_F(UpdaterCheck, FolderInPlaceOfAFileIsPlannedAsMissing) {
    world.publish(ReleaseHeader{}, files);
    world.installLocal(files[0]);
    world.installLocal("data/items.txt", "items v2");
    // Makes a directory where the release has a file. The path exists, yet there is no file to
    // compare, so missing is expected to be true, unlike for a file whose bytes differ.
    std::filesystem::create_directories(world.dir() / "assets/tiles.png");
    auto updater = world.updater();
    UpdatePlan plan;
    std::string error;
    ASSERT_TRUE(updater.check("stable", plan, error)) << error;
    ASSERT_EQ(plan.files.size(), 1u);
    EXPECT_EQ(plan.files[0].file.path, "assets/tiles.png");
    EXPECT_TRUE(plan.files[0].missing);
}

TEST_F(UpdaterCheck, OnlyTheTopLevelLauncherIsFlagged) {
    struct Case {
        const char* path;
        bool launcher;
    };
    // The flag depends on the whole manifest path: the same file name inside a folder must not set
    // it.
    const Case cases[] = {{"vantrel-launcher", true}, {"bin/vantrel-launcher", false}, {"tools/x/vantrel-launcher", false}};
    for (const Case& c : cases) {
        // Each round publishes over the previous release in the same world. Nothing is installed,
        // so both entries are planned every time.
        world.publish(ReleaseHeader{}, {{c.path, "new launcher"}, {"zero.txt", "", false, 0}});
        auto updater = world.updater();
        UpdatePlan plan;
        std::string error;
        ASSERT_TRUE(updater.check("stable", plan, error)) << error;
        EXPECT_EQ(plan.includesLauncher, c.launcher) << c.path;
        ASSERT_EQ(plan.files.size(), 2u);
        // "new launcher" is 12 bytes and zero.txt adds 0.
        EXPECT_EQ(plan.totalBytes, 12u);  // the zero-size entry is planned without bytes
    }
}

TEST_F(UpdaterCheck, ExecutableEntryWithoutItsExecuteBitIsPlanned) {
    struct Case {
        const char* path;
        bool executable;
        std::filesystem::perms mode;
        bool planned;
    };
    // Bytes are equal in every row, so only the mode can put a file in the plan. The rule works
    // one way: an executable entry lacking the bit is planned, while a plain file with an extra
    // execute bit is left alone.
    const Case cases[] = {
        {"game-644", true, std::filesystem::perms(0644), true},
        {"game-755", true, std::filesystem::perms(0755), false},
        {"notes-644", false, std::filesystem::perms(0644), false},
        {"notes-755", false, std::filesystem::perms(0755), false},
    };
    std::vector<ReleaseFile> release;
    for (const Case& c : cases) {
        release.push_back({c.path, "same bytes", c.executable});
        world.installLocal(c.path, "same bytes");
        // Sets exactly the mode of the row, whatever installLocal or the umask left on the file.
        std::filesystem::permissions(world.dir() / c.path, c.mode, std::filesystem::perm_options::replace);
    }
    world.publish(ReleaseHeader{}, release);
    auto updater = world.updater();
    UpdatePlan plan;
    std::string error;
    ASSERT_TRUE(updater.check("stable", plan, error)) << error;
    std::vector<std::string> planned;
    for (const auto& p : plan.files) {
        planned.push_back(p.file.path);
        // A file planned for its mode alone is still present on disk, so it must not be reported
        // as missing.
        EXPECT_FALSE(p.missing) << p.file.path;
    }
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        if (c.planned) expected.push_back(c.path);
    }
    EXPECT_EQ(planned, expected);
}

TEST_F(UpdaterCheck, SignatureWithTrailingLineBreaksOrBlanksVerifies) {
    const std::string text = vn::test::manifestText(ReleaseHeader{}, files);
    // The signature covers the bare manifest text and is made once; only the served signature file
    // varies between rounds.
    const std::string signature = world.signer.signHex(text);
    for (const std::string tail : {"", "\n", "\r\n", "  \t \n"}) {
        world.server.serve("stable/linux/manifest.json", text);
        world.server.serve("stable/linux/manifest.sig", signature + tail);
        auto updater = world.updater();
        UpdatePlan plan;
        std::string error;
        EXPECT_TRUE(updater.check("stable", plan, error)) << "tail of " << tail.size() << ": " << error;
    }
    // Blanks are tolerated at the end only. A leading line break stays in the text and fails hex
    // decoding, before any verification. The manifest served in the last round is still in place.
    world.server.serve("stable/linux/manifest.sig", "\n" + signature);
    auto updater = world.updater();
    UpdatePlan plan;
    std::string error;
    EXPECT_FALSE(updater.check("stable", plan, error));
    EXPECT_EQ(error, "manifest_signature_invalid_hex");
}

TEST_F(UpdaterCheck, FailuresLeaveThePlanUntouched) {
    struct Case {
        const char* name;
        // Setup receives the updater as well as the world because the first case changes the
        // updater's own settings.
        std::function<void(vn::test::ReleaseWorld&, vn::update::Updater&)> setup;
        // Null stands for a failed HTTP transfer, whose text comes from libcurl.
        const char* error;
    };
    const std::string text = vn::test::manifestText(ReleaseHeader{}, files);
    const Case cases[] = {
        {"no server", [](auto&, auto& u) { u.serverUrl.clear(); }, "update_server_not_configured"},
        {"no manifest", [](auto&, auto&) {}, nullptr},
        {"no signature", [&](auto& w, auto&) { w.server.serve("stable/linux/manifest.json", text); }, nullptr},
        {"bad signature",
         [&](auto& w, auto&) {
             // The added space leaves the JSON's meaning unchanged but not its bytes, and the
             // signature is checked over the exact bytes served.
             w.server.serve("stable/linux/manifest.json", text + " ");
             w.server.serve("stable/linux/manifest.sig", w.signer.signHex(text));
         },
         "manifest_signature_verify_failed"},
        {"key missing",
         [&](auto& w, auto&) {
             w.publish(ReleaseHeader{}, files);
             // The updater already exists when setup runs, so this also shows that the key file is
             // read during check, not at construction.
             std::filesystem::remove(w.dir() / "data/update_public_key.pem");
         },
         "update_public_key_missing"},
        {"malformed",
         [&](auto& w, auto&) {
             // Correctly signed, so the failure comes from the content. The channel is absent too,
             // but the lack of files is what gets reported.
             const std::string bad = "{\"product\": \"vantrel\", \"platform\": \"linux\", \"version\": \"1\"}";
             w.server.serve("stable/linux/manifest.json", bad);
             w.server.serve("stable/linux/manifest.sig", w.signer.signHex(bad));
         },
         "manifest_has_no_files"},
        {"channel case",
         [&](auto& w, auto&) {
             ReleaseHeader h;
             // The manifest is signed and served under the "stable" path, so only a case-sensitive
             // comparison with the requested channel refuses it.
             h.channel = "Stable";
             const std::string t = vn::test::manifestText(h, files);
             w.server.serve("stable/linux/manifest.json", t);
             w.server.serve("stable/linux/manifest.sig", w.signer.signHex(t));
         },
         "manifest_channel_or_platform_mismatch"},
        {"platform",
         [&](auto& w, auto&) {
             ReleaseHeader h;
             // A valid signature is not enough: a manifest for another platform served under the
             // linux path must be refused.
             h.platform = "windows";
             const std::string t = vn::test::manifestText(h, files);
             w.server.serve("stable/linux/manifest.json", t);
             w.server.serve("stable/linux/manifest.sig", w.signer.signHex(t));
         },
         "manifest_channel_or_platform_mismatch"},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps files served or removed by one setup from affecting the
        // next.
        vn::test::ReleaseWorld fresh;
        auto updater = fresh.updater();
        c.setup(fresh, updater);
        UpdatePlan plan = filledPlan();
        std::string error;
        EXPECT_FALSE(updater.check("stable", plan, error)) << c.name;
        // Asking libcurl for its message avoids tying the test to the wording of one library
        // release.
        const std::string expected = c.error ? c.error : curl_easy_strerror(CURLE_HTTP_RETURNED_ERROR);
        EXPECT_EQ(error, expected) << c.name;
        expectFilledPlan(plan);
    }
}

TEST_F(UpdaterCheck, SignatureIsNotFetchedWhenTheManifestFails) {
    auto updater = world.updater();
    UpdatePlan plan;
    std::string error;
    EXPECT_FALSE(updater.check("stable", plan, error));
    // Nothing is published, so the manifest request fails and must be the only one in the log.
    const std::vector<std::string> expected = {"stable/linux/manifest.json"};
    EXPECT_EQ(world.server.requestedPaths(), expected);
}

TEST_F(UpdaterCheck, NoRequestWithoutAServer) {
    // Built directly instead of through world.updater(), so no server address is passed in.
    vn::update::Updater updater(world.dir(), world.keyFingerprint);
    UpdatePlan plan;
    std::string error;
    EXPECT_FALSE(updater.check("stable", plan, error));
    EXPECT_EQ(error, "update_server_not_configured");
    EXPECT_TRUE(world.server.requestedPaths().empty());
}

}  // namespace
