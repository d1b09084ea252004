/*
 * Checks the updater's HTTP functions against a fake server on this machine: joining addresses,
 * reading a body into memory and downloading to a file with progress reports. The calls block, so
 * their results can be checked as soon as they return. A failure gives false and a text, which is
 * libcurl's own sentence for a transfer error and a fixed code for a destination that cannot be
 * opened.
 */
#include "launcher/update/update_net.h"

#include "fake_update_server.h"
#include "test_support.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using vn::update::httpDownload;
using vn::update::httpGet;
using vn::update::joinUrl;

TEST(UpdateNet, JoinUrlLooksOnlyAtTheSeam) {
    struct Case {
        const char* base;
        const char* part;
        const char* joined;
    };
    const Case cases[] = {
        {"http://h/u/", "x/manifest.json", "http://h/u/x/manifest.json"},
        {"http://h/u", "x", "http://h/u/x"},
        {"http://h/u/", "/x", "http://h/u/x"},
        {"http://h/u", "/x", "http://h/u/x"},
        {"http://h/u//", "/x", "http://h/u//x"},
        {"http://h/u", "https://other/y", "https://other/y"},
        {"http://h/u", "http://other/y", "http://other/y"},
        {"http://h/u", "HTTP://other/y", "http://h/u/HTTP://other/y"},
        {"", "x", "x"},
        {"", "/x", "/x"},
        {"http://h/u", "", "http://h/u"},
    };
    for (const Case& c : cases) EXPECT_EQ(joinUrl(c.base, c.part), c.joined) << c.base << " + " << c.part;
}

TEST(UpdateNet, GetReadsTheBodyAndSendsTheLauncherAgent) {
    vn::test::FakeUpdateServer server;
    server.serve("stable/linux/manifest.json", "{\"a\": 1}");
    // Old content shows that the body is replaced and not appended to.
    std::string body = "old";
    std::string error = "untouched";
    ASSERT_TRUE(httpGet(server.baseUrl() + "/stable/linux/manifest.json", body, error));
    EXPECT_EQ(body, "{\"a\": 1}");
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(server.lastUserAgent(), "VantrelLauncher/1.0.3");
}

TEST(UpdateNet, HttpErrorsFailWithLibcurlsText) {
    vn::test::FakeUpdateServer server;
    std::string body;
    std::string error;
    EXPECT_FALSE(httpGet(server.baseUrl() + "/missing", body, error));
    // The expected text is asked from libcurl because its wording can differ between versions.
    EXPECT_EQ(error, curl_easy_strerror(CURLE_HTTP_RETURNED_ERROR));

    vn::test::TempDir dir;
    error.clear();
    EXPECT_FALSE(httpDownload(server.baseUrl() + "/missing", dir / "out.bin", {}, error));
    EXPECT_EQ(error, curl_easy_strerror(CURLE_HTTP_RETURNED_ERROR));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.bin"));
}

TEST(UpdateNet, DownloadCreatesFoldersAndReportsProgress) {
    vn::test::FakeUpdateServer server;
    // Far above libcurl's default write size of 16 KB, so the file is put together from several
    // writes.
    const std::string content(300000, 'q');
    server.serve("f/big.bin", content);
    vn::test::TempDir dir;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
    std::string error;
    const auto destination = dir / "a" / "b" / "big.bin";
    ASSERT_TRUE(httpDownload(server.baseUrl() + "/f/big.bin", destination,
                             [&](std::uint64_t done, std::uint64_t total) { reports.emplace_back(done, total); },
                             error))
        << error;
    EXPECT_EQ(vn::test::readFile(destination), content);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), std::make_pair(std::uint64_t{300000}, std::uint64_t{300000}));
    // Reports may repeat a value but never go back; how many arrive is left open.
    for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i].first, reports[i - 1].first);
}

// Without an announced length the total is unknown and stays 0 in each report, so code that shows
// progress must not divide by it.
TEST(UpdateNet, UnannouncedLengthGivesTotalZero) {
    vn::test::FakeUpdateServer server;
    vn::test::FakeUpdateFile file;
    file.body = std::string(5000, 'z');
    file.omitLength = true;
    server.serveFile("f/stream.bin", file);
    vn::test::TempDir dir;
    std::uint64_t lastDone = 0;
    bool sawNonZeroTotal = false;
    std::string error;
    ASSERT_TRUE(httpDownload(server.baseUrl() + "/f/stream.bin", dir / "s.bin",
                             [&](std::uint64_t done, std::uint64_t total) {
                                 lastDone = done;
                                 sawNonZeroTotal = sawNonZeroTotal || total != 0;
                             },
                             error))
        << error;
    EXPECT_FALSE(sawNonZeroTotal);
    EXPECT_EQ(lastDone, 5000u);
}

// The server announces 100 bytes but sends 9. The partial file has to be gone afterwards, or it
// could be taken for a complete download.
TEST(UpdateNet, TruncatedTransferFailsAndRemovesThePartialFile) {
    vn::test::FakeUpdateServer server;
    vn::test::FakeUpdateFile file;
    file.body = "only part";
    file.announcedLength = 100;
    server.serveFile("f/cut.bin", file);
    vn::test::TempDir dir;
    std::string error;
    EXPECT_FALSE(httpDownload(server.baseUrl() + "/f/cut.bin", dir / "cut.bin", {}, error));
    EXPECT_EQ(error, curl_easy_strerror(CURLE_PARTIAL_FILE));
    EXPECT_FALSE(std::filesystem::exists(dir / "cut.bin"));
}

// Covers a destination that is itself a folder and one whose parent is a plain file. The empty
// request list shows that the destination is opened before the server is contacted.
TEST(UpdateNet, UnwritableDestinationFailsBeforeAnyTraffic) {
    vn::test::FakeUpdateServer server;
    server.serve("f/x", "x");
    vn::test::TempDir dir;
    std::filesystem::create_directories(dir / "taken");
    std::string error;
    EXPECT_FALSE(httpDownload(server.baseUrl() + "/f/x", dir / "taken", {}, error));
    EXPECT_EQ(error, "download_destination_unwritable");
    vn::test::writeFile(dir / "plain", "file");
    EXPECT_FALSE(httpDownload(server.baseUrl() + "/f/x", dir / "plain" / "below", {}, error));
    EXPECT_EQ(error, "download_destination_unwritable");
    EXPECT_TRUE(server.requestedPaths().empty());
}

TEST(UpdateNet, RefusedConnectionFails) {
    int port = 0;
    {
        // The port is free again once this block ends, so the request below finds no listener.
        vn::test::FakeUpdateServer server;
        port = server.port();
    }
    std::string body;
    std::string error;
    EXPECT_FALSE(httpGet("http://127.0.0.1:" + std::to_string(port) + "/x", body, error));
    EXPECT_EQ(error, curl_easy_strerror(CURLE_COULDNT_CONNECT));
}

}  // namespace
