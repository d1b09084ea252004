#include <gtest/gtest.h>

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "core/app_paths.h"
#include "online_fixture.h"
#include "test_clock.h"

namespace vn {
namespace {

using test::OnlineFixture;

// A loopback port with nothing listening on it: bound once to get a free number, then closed.
int closedLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing leaves `sin_port` at 0, which asks the system to pick a free port during `bind`.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // Reads back the port that `bind` chose. `length` is both input and output: it has to hold the
    // size of the buffer before the call.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    // The port is stored in network byte order, so it is converted before it goes into a URL.
    return ntohs(address.sin_port);
}

// The API address comes from the environment, else from the first line of its data file with
// blanks trimmed, else from the loopback default. The website follows the same order, but its last
// resort is derived from the API address: the last "api.php" becomes "index.php", and an address
// without that name is used unchanged. A blank first line selects the default even when the second
// line holds an address.
TEST(OnlineEndpoints, EnvironmentThenDataFileThenLoopbackDefault) {
    struct Case {
        const char* name;
        // For the variables, nullopt and an empty string are separate inputs that must give the
        // same result. For the two files below, nullopt means that the file is not written at all.
        std::optional<std::string> envApi;
        std::optional<std::string> envWebsite;
        std::optional<std::string> serverFile;
        std::optional<std::string> websiteFile;
        std::string apiUrl;
        std::string websiteUrl;
    } cases[] = {
        {"environment wins", "http://env.test/x/api.php", std::nullopt, "http://file.test/api.php\n", std::nullopt,
         "http://env.test/x/api.php", "http://env.test/x/index.php"},
        {"empty environment counts as unset", "", "", "  http://file.test/v/api.php  \n", std::nullopt,
         "http://file.test/v/api.php", "http://file.test/v/index.php"},
        {"blank first line gives the default", std::nullopt, std::nullopt, "\nhttp://file.test/api.php\n",
         std::nullopt, "http://127.0.0.1/vantrel/api.php", "http://127.0.0.1/vantrel/index.php"},
        {"nothing configured", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         "http://127.0.0.1/vantrel/api.php", "http://127.0.0.1/vantrel/index.php"},
        {"only the last api.php is replaced", "http://h/api.php/x/api.php", std::nullopt, std::nullopt, std::nullopt,
         "http://h/api.php/x/api.php", "http://h/api.php/x/index.php"},
        {"endpoint without api.php", "http://h/service", std::nullopt, std::nullopt, std::nullopt,
         "http://h/service", "http://h/service"},
        {"website from the environment", "http://h/api.php", "http://site.test/", std::nullopt,
         "http://file-site.test/\n", "http://h/api.php", "http://site.test/"},
        {"website from its data file", "http://h/api.php", std::nullopt, std::nullopt, " http://file-site.test/ \n",
         "http://h/api.php", "http://file-site.test/"},
    };
    for (const Case& c : cases) {
        // A new directory per row, so a file written for one row cannot answer for the next.
        test::TempDir dir;
        if (c.serverFile) test::writeFile(dir / "online_server.txt", *c.serverFile);
        if (c.websiteFile) test::writeFile(dir / "online_website.txt", *c.websiteFile);
        // Both variables are set up in every row, even for nullopt, so values from the machine
        // running the tests do not decide the outcome.
        test::ScopedEnv api("VANTREL_API_URL", c.envApi);
        test::ScopedEnv website("VANTREL_WEBSITE_URL", c.envWebsite);
        const OnlineEndpoints endpoints = configureOnlineEndpoints(dir.path);
        EXPECT_EQ(endpoints.apiUrl, c.apiUrl) << c.name;
        EXPECT_EQ(endpoints.websiteUrl, c.websiteUrl) << c.name;
    }
}

TEST(OnlineEndpoints, ClientTakesEndpointAtConstruction) {
    // Has to be in place before the client is constructed, since that is when the address is read.
    test::ScopedEnv api("VANTREL_API_URL", "http://127.0.0.1:1/a/api.php");
    test::ScopedEnv website("VANTREL_WEBSITE_URL", std::nullopt);
    OnlineClient client;
    EXPECT_EQ(client.apiUrl, "http://127.0.0.1:1/a/api.php");
    // The website comes from the install directory's data file when one ships, else from the endpoint.
    EXPECT_EQ(client.websiteUrl, configureOnlineEndpoints(installDir() / "data").websiteUrl);
    EXPECT_TRUE(client.transportAvailable());
}

// Each byte outside letters, digits and "-._~" becomes a percent sign and two uppercase hex
// digits. A space is %20, not a plus. Encoding works on bytes rather than characters, so the two
// UTF-8 bytes C3 A4 give %C3%A4. The row with a NUL passes its length of 3 explicitly, because the
// literal would otherwise end after "x".
TEST(OnlineTransport, UrlEncodeKeepsOnlyUnreservedBytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"a b", "a%20b"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a+b&c=d/e?", "a%2Bb%26c%3Dd%2Fe%3F"},
        {"\xC3\xA4", "%C3%A4"},
        {std::string("x\0y", 3), "x%00y"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(urlEncode(text), expected) << text;
    }
}

TEST(OnlineTransport, PostSendsFormHeadersAndUserAgent) {
    OnlineFixture f;
    f.service.answer("chat/send", R"({"ok":true,"id":9})");
    f.client.token = "tok123";
    // Old values in `lastError` and `answer` show that a successful call clears the first and
    // replaces the second instead of appending to it.
    f.client.lastError = "stale";
    std::string answer = "old contents";
    // The caller encodes each value on its own. `post` sends the form as given, and encoding the
    // whole string would also turn its "&" and "=" separators into data.
    const std::string form = "character_id=5&scope=global&message=" + urlEncode("a b");
    ASSERT_TRUE(f.client.post("chat/send", form, answer, true));
    EXPECT_EQ(f.client.lastError, "");
    EXPECT_EQ(answer, R"({"ok":true,"id":9})");

    const auto requests = f.service.requests();
    ASSERT_EQ(requests.size(), 1u);
    const test::FakeRequest& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    // The route travels in the query even for a POST, with its slash left unencoded.
    EXPECT_EQ(r.target, "/vantrel/api.php?action=chat/send");
    EXPECT_EQ(r.body, "character_id=5&scope=global&message=a%20b");
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
    // The token goes out twice, once as a bearer credential and once in a header of its own, and
    // the service sees the same value in both.
    EXPECT_EQ(r.header("Authorization"), "Bearer tok123");
    EXPECT_EQ(r.header("X-Vantrel-Token"), "tok123");
    EXPECT_EQ(r.header("User-Agent"), "Vantrel/0.16.117");
    EXPECT_FALSE(r.hasHeader("Cookie"));
}

// The two token headers need both a non-empty token and the authenticate flag. Without either one
// the request is still sent and succeeds, just without those headers.
TEST(OnlineTransport, AuthHeadersOnlyWithTokenAndAuthentication) {
    struct Case {
        const char* name;
        std::string token;
        bool authenticate;
        bool expectHeaders;
    } cases[] = {
        {"token and authenticate", "t", true, true},
        {"empty token", "", true, false},
        {"authenticate off", "t", false, false},
    };
    for (const Case& c : cases) {
        OnlineFixture f;
        f.service.answer("logout", R"({"ok":true})");
        f.service.answer("character/list", R"({"ok":true})");
        f.client.token = c.token;
        std::string answer;
        EXPECT_TRUE(f.client.post("logout", "", answer, c.authenticate)) << c.name;
        EXPECT_TRUE(f.client.get("character/list", "", answer, c.authenticate)) << c.name;
        // Covers the POST and the GET of this row, so both methods have to follow the same rule.
        for (const test::FakeRequest& r : f.service.requests()) {
            EXPECT_EQ(r.hasHeader("Authorization"), c.expectHeaders) << c.name << " " << r.method;
            EXPECT_EQ(r.hasHeader("X-Vantrel-Token"), c.expectHeaders) << c.name << " " << r.method;
            if (c.expectHeaders) {
                EXPECT_EQ(r.header("Authorization"), "Bearer " + c.token);
            }
        }
    }
}

// A form of tens of thousands of bytes must reach the service without being cut.
TEST(OnlineTransport, LargeFormArrivesWhole) {
    OnlineFixture f;
    f.service.answer("safe_room/tile_color_batch", R"({"ok":true})");
    f.client.token = "tok";
    // Each encoded tile is 13 characters (12%2C7%2C3%3B). Starting from 21, the loop stops after
    // 3076 tiles at 40009 characters.
    std::string form = "character_id=5&tiles=";
    while (form.size() < 40000) form += urlEncode("12,7,3;");
    std::string answer;
    ASSERT_TRUE(f.client.post("safe_room/tile_color_batch", form, answer, true)) << f.client.lastError;
    const auto requests = f.service.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, form);
}

// An empty query adds nothing after the route, not even a trailing "&"; a given one is joined with
// "&" because "action" already opened the query string.
TEST(OnlineTransport, GetAppendsQueryOnlyWhenGiven) {
    OnlineFixture f;
    f.service.answer("character/list", R"({"ok":true})");
    f.service.answer("character/customization", R"({"ok":true})");
    f.client.token = "tok";
    std::string answer;
    ASSERT_TRUE(f.client.get("character/list", "", answer, true));
    ASSERT_TRUE(f.client.get("character/customization", "character_id=5", answer, true));
    const auto requests = f.service.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/vantrel/api.php?action=character/list");
    EXPECT_EQ(requests[1].target, "/vantrel/api.php?action=character/customization&character_id=5");
    // A GET has no form, so it must not announce a form content type.
    EXPECT_FALSE(requests[0].hasHeader("Content-Type"));
    EXPECT_EQ(requests[0].header("User-Agent"), "Vantrel/0.16.117");
    EXPECT_EQ(requests[0].body, "");
}

// Success needs a 2xx status, a body that is one valid JSON document, and "ok" as the boolean
// true; the string "true" fails. A failure reports the body's "error", or network_error when that
// is missing or empty. The byte pair C3 28 is rejected because 28 cannot continue a UTF-8
// sequence.
TEST(OnlineTransport, AnswerTableGivesResultAndErrorText) {
    struct Case {
        int status;
        std::string body;
        bool ok;
        // For not_enough_scrap with a positive "required", the text is built from the numbers: 120
        // needed and 45 held gives 75 more. A held amount of -5 is shown as 0 but still counts in
        // the shortfall, giving 125. Holding 500 gives 0 rather than a negative number, and a
        // missing "scrap" counts as 0. With "required" at 0 or absent the plain code is kept.
        // Codes match case-sensitively, so Not_Enough_Scrap is passed through.
        std::string error;
    } cases[] = {
        {200, R"({"ok":true})", true, ""},
        {201, R"({"ok":true})", true, ""},
        {299, R"({"ok":true})", true, ""},
        {302, R"({"ok":true})", false, "network_error"},
        {200, R"({"ok":false})", false, "network_error"},
        {200, R"({"ok":"true"})", false, "network_error"},
        // A body that is not one whole JSON document is no answer, whatever "ok" it shows.
        {200, R"({"ok":true,"x":1} junk after it)", false, "invalid_response"},
        {200, R"({"ok":true,"items":[{"id":1},{"id)", false, "invalid_response"},
        {200, R"({"ok":true,"scrap":NaN})", false, "invalid_response"},
        {200, "{\"ok\":true,\"name\":\"\xC3\x28\"}", false, "invalid_response"},
        {500, R"({"ok":true})", false, "network_error"},
        {500, R"({"ok":true,"error":"db_down"})", false, "db_down"},
        {404, "", false, "network_error"},
        {200, R"({"ok":false,"error":""})", false, "network_error"},
        {200, R"({"ok":false,"error":"not_enough_scrap","required":120,"scrap":45})", false,
         "NEED 75 MORE SCRAP // COST 120 // HAVE 45"},
        {200, R"({"ok":false,"error":"not_enough_scrap","required":120,"scrap":-5})", false,
         "NEED 125 MORE SCRAP // COST 120 // HAVE 0"},
        {200, R"({"ok":false,"error":"not_enough_scrap","required":120,"scrap":500})", false,
         "NEED 0 MORE SCRAP // COST 120 // HAVE 500"},
        {200, R"({"ok":false,"error":"not_enough_scrap","required":120})", false,
         "NEED 120 MORE SCRAP // COST 120 // HAVE 0"},
        {200, R"({"ok":false,"error":"not_enough_scrap","required":0,"scrap":3})", false, "not_enough_scrap"},
        // Both numbers come from the network: the shortfall saturates instead of overflowing.
        {200, R"({"ok":false,"error":"not_enough_scrap","required":9223372036854775807,"scrap":-5})", false,
         "NEED 9223372036854775807 MORE SCRAP // COST 9223372036854775807 // HAVE 0"},
        {200, R"({"ok":false,"error":"not_enough_scrap"})", false, "not_enough_scrap"},
        {400, R"({"ok":false,"error":"base_module_max_level"})", false, "base_module_max_level"},
        {200, R"({"ok":false,"error":"base_upgrade_requirements_not_met","reason":"NEEDS POWER CORE 2"})", false,
         "NEEDS POWER CORE 2"},
        {200, R"({"ok":false,"error":"base_upgrade_requirements_not_met"})", false, "base_upgrade_requirements_not_met"},
        {200, R"({"ok":false,"error":"Not_Enough_Scrap","required":5})", false, "Not_Enough_Scrap"},
        {403, R"({"ok":false,"error":"character_locked"})", false, "character_locked"},
    };
    OnlineFixture f;
    for (const Case& c : cases) {
        // One fixture serves the whole table, so each row queues an answer for its own request
        // only.
        f.service.answerOnce("inventory/list", c.body, c.status);
        // Each row must overwrite this: successful ones with an empty string, failed ones with
        // their own text.
        f.client.lastError = "before";
        std::string answer;
        EXPECT_EQ(f.client.get("inventory/list", "character_id=1", answer, true), c.ok) << c.body;
        EXPECT_EQ(f.client.lastError, c.error) << c.status << " " << c.body;
        // The body is handed back on failure too, so a caller can still read its other fields.
        EXPECT_EQ(answer, c.body) << "the whole body stays readable";
    }
}

TEST(OnlineTransport, ClosedPortFailsWithLibcurlText) {
    // Set before the client is built, which then takes this address as its own.
    test::ScopedEnv api("VANTREL_API_URL",
                        "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/vantrel/api.php");
    OnlineClient client;
    std::string answer = "stale";
    EXPECT_FALSE(client.post("login", "email=a", answer, false));
    // Compared with libcurl's own text rather than a literal, since the wording belongs to the
    // library.
    EXPECT_EQ(client.lastError, curl_easy_strerror(CURLE_COULDNT_CONNECT));
    // No response arrived, so the old contents must be gone; otherwise a caller could take them
    // for an answer to this request.
    EXPECT_EQ(answer, "");
    EXPECT_FALSE(client.get("character/list", "", answer, true));
    EXPECT_EQ(client.lastError, curl_easy_strerror(CURLE_COULDNT_CONNECT));
}

TEST(OnlineTransport, SilentServerTimesOutWhenItsClockPassesTheTransferLimit) {
    // Declared before the fixture, so it is destroyed after it and exists for as long as the
    // client and service do.
    test::TestClock clock;
    OnlineFixture f;
    EXPECT_EQ(f.client.transferTimeoutMs, 6000) << "the default limit on a whole request";
    f.client.transferTimeoutMs = 400;
    f.service.hang("character/list");
    std::string answer;
    // Atomic because this thread reads it while the other may be writing. `ok` is a plain bool and
    // is read only after the join, which orders the two accesses.
    std::atomic<bool> done{false};
    bool ok = true;
    std::thread asking([&] {
        ok = f.client.get("character/list", "", answer, true);
        done = true;
    });
    // Held by the silent stand-in, the request is still out when the clock stands 1 ms short of
    // its limit, however long that took the machine; one step more and it has failed.
    const auto guard = std::chrono::steady_clock::now() + test::HANG_GUARD;  // a hang guard
    while (f.service.requestCount() == 0 && std::chrono::steady_clock::now() < guard) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // pacing until the request is read
    }
    // The clock may move only once the service has the request; otherwise the steps below could
    // pass before there is a transfer to time.
    ASSERT_EQ(f.service.requestCount(), 1u);
    ASSERT_TRUE(clock.advance(399));
    EXPECT_FALSE(done.load());
    // 399 + 1 reaches the 400 ms set above: a request fails on reaching its limit, not only after
    // going beyond it.
    ASSERT_TRUE(clock.advance(1));
    ASSERT_TRUE(clock.advance(0)) << "the request ran past its limit without noticing";
    // `ok` and `lastError` are written by the other thread, so they are read only after this.
    asking.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(f.client.lastError, curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
}

// Giving up is a separate way out of a waiting request: the client keeps asking a callback, and a
// true answer ends the call without the time limit playing a part.
TEST(OnlineTransport, AnAbandonedRequestEndsWithoutItsClockMoving) {
    test::TestClock clock;
    OnlineFixture f;
    f.service.hang("character/list");
    std::atomic<bool> abandon{false};
    // Captures the flag by reference, so setting it later on this thread is seen by the request
    // already running on the other one.
    f.client.abandonRequest = [&abandon] { return abandon.load(); };
    std::string answer;
    // The result is checked inside the thread, so no shared variable is needed for it.
    std::thread asking([&] { EXPECT_FALSE(f.client.get("character/list", "", answer, true)); });
    ASSERT_TRUE(clock.advance(0));  // held by the stand-in
    // Must come before the join, which would otherwise wait on a request that neither the service
    // nor the clock is going to end.
    abandon = true;
    asking.join();  // the clock never reached the limit: only giving up ends it
    // Differs from the timeout test, which expects libcurl's text: an abandoned request reports
    // its own constant.
    EXPECT_EQ(f.client.lastError, REQUEST_ABANDONED_ERROR);
}

}  // namespace
}  // namespace vn
