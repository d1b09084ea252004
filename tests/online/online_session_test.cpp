/*
 * Checks how a client session begins and ends: construction, login, taking over a session from
 * elsewhere, reset and logout. A login first drops the old session, posts its form without
 * credentials in the headers, checks the whole answer before keeping any of it, and then reads the
 * appearance of the listed characters under one shared deadline. Appearance reads may fail without
 * failing the login. Timing is tested with replaced clocks, so the deadline can pass without
 * waiting in real time, and a refused token is recorded in sessionRefused until a new login
 * succeeds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "online_fixture.h"
#include "online/transport_clock.h"
#include "test_clock.h"

namespace vn {
namespace {

using test::FakeAnswer;
using test::FakeRequest;
using test::OnlineFixture;

// The second character has no armour colour, and the slot maximum of 5 differs from a new client's
// 3, so the test can see that it was read.
const char* kLoginAnswer =
    R"({"ok":true,"token":"T-1","id":42,"account_name":"Ann","admin":true,)"
    R"("characters":[{"id":5,"name":"Kit","armor_color":3},{"id":9,"name":"Rex"}],"character_slots":{"used":2,"max":5}})";

// Fixes the values of a client that has read nothing yet. Most room levels start at 1, but the
// fabricator and the expansion start at 0. The reset test relies on the same starting values.
TEST(OnlineSession, ConstructionValues) {
    OnlineFixture f;
    const OnlineClient& c = f.client;
    EXPECT_EQ(c.token, "");
    EXPECT_EQ(c.lastError, "");
    EXPECT_EQ(c.characterId, 0);
    EXPECT_EQ(c.characterLevel, 1);
    EXPECT_EQ(c.stashPages, 1);
    EXPECT_EQ(c.safeRoomLevel, 1);
    EXPECT_EQ(c.visitRoomLevel, 1);
    EXPECT_EQ(c.baseLevel, 1);
    EXPECT_EQ(c.workbenchLevel, 1);
    EXPECT_EQ(c.fabricatorLevel, 0);
    EXPECT_EQ(c.powerCoreLevel, 1);
    EXPECT_EQ(c.teleporterLevel, 1);
    EXPECT_EQ(c.medBayLevel, 1);
    EXPECT_EQ(c.expansionLevel, 0);
    EXPECT_EQ(c.characterSlotMax, 3);
    EXPECT_EQ(c.scrap, 0);
    EXPECT_FALSE(c.isAdmin);
    EXPECT_FALSE(c.visitActive);
    EXPECT_TRUE(c.characters.empty());
    for (auto rank : c.skillRanks) EXPECT_EQ(rank, 0);
    for (bool major : c.majorSkills) EXPECT_FALSE(major);
    // Default records.
    EXPECT_EQ(c.mission.difficultyMode, "normal");
    EXPECT_EQ(c.mission.partySize, 1);
    EXPECT_FLOAT_EQ(c.mission.enemyCountScale, 1.0f);
    // A new client shows a rank and flags at home, whereas a status answer without these keys sets
    // them to empty strings. The two sets of defaults are separate.
    EXPECT_EQ(c.pvp.rankName, "RECRUIT");
    EXPECT_EQ(c.pvp.mmr, 1000);
    EXPECT_TRUE(c.pvp.ranked);
    EXPECT_EQ(c.pvp.scoreLimit, 25);
    EXPECT_EQ(c.pvp.flagAState, "home");
    EXPECT_FLOAT_EQ(c.pvp.flagBX, 1296.0f);
    EXPECT_EQ(c.customization.visorColor, 7);
    EXPECT_EQ(c.customization.gloveColor, 11);
    EXPECT_EQ(c.records.tessarkCredits, 0);
}

// Fills fields from many areas with values other than their defaults, so that a field the reset
// forgets is seen. A new per-account field needs a line both before and after the reset call.
TEST(OnlineSession, ResetClearsTheSessionAndEverythingReadForTheAccount) {
    OnlineFixture f;
    OnlineClient& c = f.client;
    c.token = "tok";
    c.accountName = "Ann";
    c.characterId = 5;
    c.characterLevel = 9;
    c.scrap = 300;
    c.safeRoomLevel = 4;
    c.xp = 1234;
    c.stashPages = 3;
    c.skillRanks[2] = 4;
    c.baseLevel = 3;
    c.fabricatorLevel = 2;
    c.customization.armorColor = 6;
    c.records.tessarkCredits = 77;
    c.titles.push_back(OnlineTitle{});
    c.tileColors.push_back(OnlineTileColor{1, 2, 3});
    c.characters.push_back(OnlineCharacterSummary{});
    c.characterSlotMax = 6;
    c.inventory.push_back(OnlineInventoryItem{});
    c.chat.push_back(OnlineChatEntry{});
    c.partyMembers.push_back(OnlinePartyMember{});
    c.partyId = 8;
    c.mission.instanceId = 3;
    c.mission.difficultyMode = "hero";
    c.pvp.mmr = 1500;
    c.visitRoomLevel = 4;
    c.lastError = "kept";

    c.resetSession();

    EXPECT_EQ(c.token, "");
    EXPECT_EQ(c.accountName, "");
    EXPECT_EQ(c.characterId, 0);
    EXPECT_EQ(c.characterLevel, 1);
    EXPECT_EQ(c.scrap, 0);
    EXPECT_EQ(c.safeRoomLevel, 1);
    EXPECT_EQ(c.characterSlotMax, 3);
    EXPECT_TRUE(c.characters.empty());
    EXPECT_TRUE(c.inventory.empty());
    EXPECT_TRUE(c.chat.empty());
    EXPECT_TRUE(c.partyMembers.empty());
    EXPECT_EQ(c.partyId, 0);
    EXPECT_EQ(c.mission.instanceId, 0);
    EXPECT_EQ(c.mission.difficultyMode, "normal");
    EXPECT_EQ(c.pvp.mmr, 1000);
    EXPECT_EQ(c.visitRoomLevel, 1);
    // The account's progression, base, look, room and records go with it: the next account
    // signed in on this client sees none of them before its own reads.
    const OnlineClient fresh;
    EXPECT_EQ(c.xp, 0);
    EXPECT_EQ(c.stashPages, 1);
    EXPECT_EQ(c.skillRanks[2], 0);
    EXPECT_EQ(c.baseLevel, 1);
    EXPECT_EQ(c.fabricatorLevel, 0);
    EXPECT_EQ(c.customization.armorColor, fresh.customization.armorColor);
    EXPECT_EQ(c.records.tessarkCredits, 0);
    EXPECT_TRUE(c.titles.empty());
    EXPECT_TRUE(c.tileColors.empty());
    // Where the service is and the last failure's reason stay.
    EXPECT_EQ(c.lastError, "kept");
    EXPECT_EQ(c.apiUrl, f.service.apiUrl());
}

// The level is raised to at least 1: 0 and -5 become 1, while 1 and 12 stay. Taking over a session
// sends no request.
TEST(OnlineSession, AdoptBackgroundSessionRaisesLevelToOne) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 1}, {-5, 1}, {1, 1}, {12, 12}};
    for (const auto& [level, expected] : cases) {
        OnlineFixture f;
        // Leftovers of another account. The name and the character list must be gone afterwards,
        // since the adopted session supplies neither.
        f.client.accountName = "Ann";
        f.client.characters.push_back(OnlineCharacterSummary{});
        f.client.lastError = "old";
        f.client.adoptBackgroundSession("tok", 7, "Kit", level);
        EXPECT_EQ(f.client.characterLevel, expected) << level;
        EXPECT_EQ(f.client.token, "tok");
        EXPECT_EQ(f.client.characterId, 7);
        EXPECT_EQ(f.client.characterName, "Kit");
        EXPECT_EQ(f.client.lastError, "");
        EXPECT_EQ(f.client.accountName, "");
        EXPECT_TRUE(f.client.characters.empty());
        EXPECT_EQ(f.service.requestCount(), 0u);
    }
}

// Follows a complete login from the form to the filled character list.
TEST(OnlineSession, LoginSendsFormWithoutAuthAndReadsAccountAndCharacters) {
    OnlineFixture f;
    f.service.answer("login", kLoginAnswer);
    // Answers by character id, so that an appearance stored with the wrong character would be
    // noticed: colour 2 belongs to id 5 and colour 4 to id 9.
    f.service.handle("character/customization", [](const FakeRequest& r) {
        if (r.params() == "character_id=5") return FakeAnswer{200, R"({"ok":true,"body_color":2,"equipped_title":"ACE"})"};
        return FakeAnswer{200, R"({"ok":true,"body_color":4})"};
    });
    // A token from an earlier session, which must not reach the login request: the header checks
    // below fail if it does.
    f.client.token = "previous";
    ASSERT_TRUE(f.client.login("a@b.c", "p w&x"));
    EXPECT_EQ(f.client.lastError, "");

    const auto requests = f.service.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].route, "login");
    EXPECT_EQ(requests[0].method, "POST");
    // The form values are percent-encoded: "@" becomes %40, the space %20 and "&" %26. The client
    // and protocol numbers are part of the expected text, so this line has to change together with
    // them.
    EXPECT_EQ(requests[0].body, "email=a%40b.c&password=p%20w%26x&client_version=0.16.117&protocol_version=7");
    EXPECT_FALSE(requests[0].hasHeader("Authorization"));
    EXPECT_FALSE(requests[0].hasHeader("X-Vantrel-Token"));
    // One appearance read per listed character, in list order, with the new token.
    EXPECT_EQ(requests[1].target, "/vantrel/api.php?action=character/customization&character_id=5");
    EXPECT_EQ(requests[2].target, "/vantrel/api.php?action=character/customization&character_id=9");
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer T-1");

    EXPECT_EQ(f.client.token, "T-1");
    EXPECT_EQ(f.client.accountId, 42);
    EXPECT_EQ(f.client.accountName, "Ann");
    EXPECT_TRUE(f.client.isAdmin);
    // A login lists the characters but selects none, so character-scoped requests stay refused
    // until one is chosen.
    EXPECT_EQ(f.client.characterId, 0);
    EXPECT_EQ(f.client.characterSlotMax, 5);
    ASSERT_EQ(f.client.characters.size(), 2u);
    EXPECT_EQ(f.client.characters[0].name, "Kit");
    EXPECT_EQ(f.client.characters[0].bodyColor, 2);
    EXPECT_EQ(f.client.characters[0].equippedTitle, "ACE");
    EXPECT_EQ(f.client.characters[1].bodyColor, 4);
}

// The rest of this answer is well formed, and still none of it is kept: without a token there is
// no session for the account name or the admin flag to belong to. The single request shows that no
// appearance was asked for.
TEST(OnlineSession, LoginAnswerWithoutTokenLeavesClientSignedOut) {
    OnlineFixture f;
    f.service.answer("login", R"({"ok":true,"id":42,"account_name":"Ann","admin":true,"characters":[{"id":5}]})");
    EXPECT_FALSE(f.client.login("a@b.c", "pw"));
    EXPECT_EQ(f.client.lastError, "invalid_login_response");
    EXPECT_EQ(f.client.token, "");
    EXPECT_EQ(f.client.accountName, "");
    EXPECT_FALSE(f.client.isAdmin);
    EXPECT_EQ(f.client.accountId, 0);
    EXPECT_TRUE(f.client.characters.empty());
    EXPECT_EQ(f.service.requestCount(), 1u);
}

// A login answer that does not read as one (cut short, not JSON, fields of the wrong kind or out
// of range) is a failed login: the client stays signed out, keeps nothing of it, and asks for
// no appearance.
TEST(OnlineSession, ABrokenLoginAnswerIsAFailedLoginAndNothingOfItIsKept) {
    // The unbroken answer from which most cases are derived by one change each, so a rejection can
    // be traced to that change. It is sent as it stands at the end to prove that it would be
    // accepted.
    const std::string good = R"({"ok":true,"token":"T-1","id":42,"account_name":"Ann","admin":true,)"
                             R"("characters":[{"id":5,"name":"Kit","level":4}],"character_slots":{"max":3}})";
    // Replaces the first occurrence of a piece of the good answer. The piece must appear there
    // exactly as written, because std::string::replace throws when find returns npos.
    const auto with = [&good](const std::string& from, const std::string& to) {
        std::string answer = good;
        answer.replace(answer.find(from), from.size(), to);
        return answer;
    };
    // The cases cover the token, the account and the nested character and slot fields, because one
    // bad value deep in the list must reject the whole answer. The long account name has 1048576
    // letters. The token with a line break matters because the token is later sent inside the
    // Authorization header, which a line break would end.
    const std::string cases[] = {
        good.substr(0, good.size() / 2),                             // truncated body
        good.substr(0, good.find("}],")),                            // cut inside the list
        with(R"("id":42)", R"("id":NaN)"),                           // not a JSON number
        with(R"("level":4)", R"("level":NaN)"),
        with(R"("id":42)", R"("id":-42)"),                           // negative numbers
        with(R"("level":4)", R"("level":-4)"),
        with(R"("max":3)", R"("max":-3)"),
        with(R"("id":42)", R"("id":"42")"),                          // wrong types
        with(R"("token":"T-1")", R"("token":17)"),
        with(R"("admin":true)", R"("admin":"yes")"),
        with(R"("level":4)", R"("level":"4")"),
        with(R"("characters":[{"id":5,"name":"Kit","level":4}])", R"("characters":"Kit")"),
        with(R"("level":4)", R"("level":2147483647)"),               // huge numbers
        with(R"("id":42)", R"("id":99999999999999999999)"),
        with(R"("max":3)", R"("max":2147483647)"),
        with(R"("account_name":"Ann")", "\"account_name\":\"" + std::string(1 << 20, 'A') + "\""),
        with(R"("token":"T-1")", R"("token":"T 1\r\nX-Evil: 1")"),  // not a header value
        with(R"("Ann")", "\"A\xFF\xFEn\""),                       // invalid UTF-8
        "<html><body>Welcome</body></html>",
    };
    for (const std::string& answer : cases) {
        OnlineFixture f;
        f.service.answer("login", answer);
        // Appearance reads would succeed if they were made, so the zero count below comes from the
        // client not asking.
        f.service.answer("character/customization", R"({"ok":true})");
        // The message shows at most 120 characters, as one of the answers is over a million
        // characters long.
        EXPECT_FALSE(f.client.login("a@b.c", "pw")) << answer.substr(0, 120);
        // The HTML page is the one case that starts with "<", and it is reported as a network
        // error. The other cases start with "{" and are reported as an invalid login answer.
        EXPECT_EQ(f.client.lastError, answer.front() == '<' ? "network_error" : "invalid_login_response")
            << answer.substr(0, 120);
        EXPECT_EQ(f.client.token, "");
        EXPECT_EQ(f.client.accountId, 0);
        EXPECT_EQ(f.client.accountName, "");
        EXPECT_FALSE(f.client.isAdmin);
        EXPECT_TRUE(f.client.characters.empty());
        // In the cases that change the slot maximum to -3 or 2147483647, the 3 shows that the
        // client kept its own value.
        EXPECT_EQ(f.client.characterSlotMax, 3);
        EXPECT_EQ(f.service.requestsFor("character/customization").size(), 0u);
    }
    // The same answer unbroken is a login.
    OnlineFixture f;
    f.service.answer("login", good);
    f.service.answer("character/customization", R"({"ok":true})");
    EXPECT_TRUE(f.client.login("a@b.c", "pw"));
    EXPECT_EQ(f.client.characters.size(), 1u);
}

// The old session is given up even though the new login is refused, so a failed login never leaves
// the client signed in as the previous account.
TEST(OnlineSession, FailedLoginSignsOutPreviousSession) {
    OnlineFixture f;
    f.service.answer("login", R"({"ok":false,"error":"invalid_credentials"})", 401);
    f.client.token = "old";
    f.client.characterId = 5;
    f.client.accountName = "Ann";
    EXPECT_FALSE(f.client.login("a@b.c", "wrong"));
    EXPECT_EQ(f.client.lastError, "invalid_credentials");
    EXPECT_EQ(f.client.token, "");
    EXPECT_EQ(f.client.characterId, 0);
    EXPECT_EQ(f.client.accountName, "");
}

// The appearance is an extra on top of the login. The call returns true with the reason of the
// failed read in lastError, so callers must judge a login by its result and not by an empty
// lastError.
TEST(OnlineSession, LoginStillSucceedsWhenAnAppearanceReadFails) {
    OnlineFixture f;
    f.service.answer("login", kLoginAnswer);
    f.service.answer("character/customization", R"({"ok":false,"error":"appearance_busy"})", 503);
    EXPECT_TRUE(f.client.login("a@b.c", "pw"));
    EXPECT_EQ(f.client.token, "T-1");
    EXPECT_EQ(f.client.lastError, "appearance_busy");
}

// A login answer listing eight characters, ids 1..8; the first one has its armour colour.
std::string eightCharacterLogin() {
    std::string list;
    for (int id = 1; id <= 8; ++id) {
        // Puts a comma before each entry except the first, which keeps the list valid JSON.
        if (!list.empty()) list += ",";
        list += R"({"id":)" + std::to_string(id) + R"(,"name":"C)" + std::to_string(id) + "\"";
        if (id == 1) list += R"(,"armor_color":3)";
        list += "}";
    }
    return R"({"ok":true,"token":"T-1","id":42,"characters":[)" + list + R"(],"character_slots":{"max":8}})";
}

TEST(OnlineSession, LoginIsBoundByOneDeadlineWhenAppearanceReadsNeverAnswer) {
    OnlineFixture f;
    f.service.answer("login", eightCharacterLogin());
    f.service.hang("character/customization");
    f.client.loginBudgetMs = 400;  // each read alone could wait the whole transfer time-out (6000 ms)
    // On the test clock the silent reads end only as the clock moves: the login must be back
    // once the clock has passed its budget, not one transfer limit per read later.
    test::TestClock clock;
    // A way out should the login hang: the client asks this callback whether to abandon its
    // request, and the test sets the flag when the clock's guard gives up.
    std::atomic<bool> giveUp{false};
    f.client.abandonRequest = [&giveUp] { return giveUp.load(); };
    const std::int64_t start = clock.nowMs();
    // Zero means that the login is still running. The time is stored after the result, so a
    // non-zero value tells the loop that the login has returned.
    std::atomic<std::int64_t> endedAt{0};
    bool ok = false;
    // The login blocks while its reads are silent, so it needs a thread of its own while this one
    // moves the clock.
    std::thread asking([&] {
        ok = f.client.login("a@b.c", "pw");
        endedAt = clock.nowMs();
    });
    constexpr std::int64_t STEP_MS = 50;
    // Between two of its reads the login is neither held nor done: the clock waits for it.
    const auto betweenReads = [&] { return endedAt.load() == 0 && transfersUnderWay() == 0; };
    while (endedAt.load() == 0) {
        // A false result means that the clock stopped waiting for the login, which is different
        // from the login's budget running out.
        if (!clock.advance(STEP_MS, betweenReads)) {
            giveUp = true;  // the hang guard passed: end the login so that the test can report it
            break;
        }
    }
    // The thread must be joined before any assertion can leave the test, because destroying a
    // joinable std::thread ends the program. The join also makes the plain bool ok readable here.
    asking.join();
    ASSERT_FALSE(giveUp.load()) << "the login's reads were never held by the stand-in";
    // The clock moves in steps of 50 ms, so the login may notice its deadline up to one step late:
    // 400 + 50 = 450 ms at most. Eight reads with 6000 ms each would take 48000 ms.
    EXPECT_LE(endedAt.load() - start, 400 + STEP_MS) << "the login outlived its budget by the test clock";
    EXPECT_TRUE(ok);
    EXPECT_EQ(f.client.token, "T-1");
    // The login succeeds, yet the reason of the timed-out read remains to be seen.
    EXPECT_FALSE(f.client.lastError.empty());
    EXPECT_EQ(f.client.requestDeadlineMs, 0);  // later requests have the usual limits again
    ASSERT_EQ(f.client.characters.size(), 8u);
    // No appearance arrived: every character keeps the look of the list.
    EXPECT_EQ(f.client.characters[0].armorColor, 3);
    for (std::size_t i = 1; i < 8; ++i) {
        // Compared with a default summary instead of a number, since the list gave these
        // characters no colours.
        EXPECT_EQ(f.client.characters[i].armorColor, OnlineCharacterSummary{}.armorColor) << i;
        EXPECT_EQ(f.client.characters[i].bodyColor, OnlineCharacterSummary{}.bodyColor) << i;
    }
}

// The test's clock: only the fake service moves it, by three seconds per appearance read.
std::atomic<std::int64_t> slowServiceMs{0};
// A plain function cannot capture a test's local variable, so the time it returns is kept at
// namespace scope.
std::int64_t slowServiceClock() { return slowServiceMs.load(); }

TEST(OnlineSession, AppearanceReadsPastTheLoginDeadlineAreNotMade) {
    OnlineFixture f;
    // The counter outlives a single run of the test, so it is set back before the client uses it.
    slowServiceMs = 1000;
    f.client.monotonicMs = slowServiceClock;
    f.service.answer("login", eightCharacterLogin());
    f.service.handle("character/customization", [](const FakeRequest&) {
        // Each answer costs three seconds of the client's time, without any real waiting.
        slowServiceMs += 3000;
        return FakeAnswer{200, R"({"ok":true,"body_color":6})"};
    });
    EXPECT_TRUE(f.client.login("a@b.c", "pw"));  // deadline at 1000 + 8000
    // Reads start at 1000, 4000 and 7000; at 10000 the deadline has passed.
    EXPECT_EQ(f.service.requestsFor("character/customization").size(), 3u);
    ASSERT_EQ(f.client.characters.size(), 8u);
    // The third read starts at 7000, before the deadline at 9000, and its answer arrives at 10000.
    // It is still used, so the third character has the new colour as well. The remaining five keep
    // the default.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(f.client.characters[i].bodyColor, 6) << i;
    for (std::size_t i = 3; i < 8; ++i) EXPECT_EQ(f.client.characters[i].bodyColor, OnlineCharacterSummary{}.bodyColor) << i;
    EXPECT_EQ(f.client.token, "T-1");
    // Reads that are skipped for lack of time still leave a time-out as the reason, although the
    // login returned true.
    EXPECT_EQ(f.client.lastError, "Timeout was reached");

    // Outside a login the deadline is gone: the same clock no longer stops requests.
    EXPECT_TRUE(f.client.refreshCharacterAppearance(5));
}

// "auth_required" to a request that carried the session's token means the service no longer
// knows the session; the same code to the login, or to a request without a token, does not.
TEST(OnlineSession, AnAuthRequiredRefusalOfTheTokenMarksTheSessionRefused) {
    // Both conditions are needed: the request carried a token, and the code is auth_required. The
    // second case has the token but another code, and the third has the code but no token.
    struct Case {
        const char* token;
        const char* error;
        bool refused;
    } cases[] = {
        {"tok", "auth_required", true},
        {"tok", "party_full", false},
        {"", "auth_required", false},
    };
    for (const Case& c : cases) {
        OnlineFixture f;
        f.client.token = c.token;
        f.service.answer("party/status", std::string(R"({"ok":false,"error":")") + c.error + "\"}", 401);
        EXPECT_FALSE(f.client.refreshParty());
        EXPECT_EQ(f.client.sessionRefused, c.refused) << c.token << " " << c.error;
    }
    OnlineFixture f;
    f.service.answer("login", R"({"ok":false,"error":"auth_required"})", 401);
    EXPECT_FALSE(f.client.login("a@b.c", "pw"));
    // The login request carries no token, so the same code says nothing about a session here.
    EXPECT_FALSE(f.client.sessionRefused);
    // Set by hand to show that a successful login clears the mark. Left in place, it would make
    // the new session look refused from its start.
    f.client.sessionRefused = true;
    f.service.answer("login", kLoginAnswer);
    f.service.answer("character/customization", R"({"ok":true})");
    EXPECT_TRUE(f.client.login("a@b.c", "pw"));
    EXPECT_FALSE(f.client.sessionRefused);  // a new session
}

// Without a token there is no session to end at the service, but the local state is cleared all
// the same.
TEST(OnlineSession, LogoutWithoutTokenSendsNothing) {
    OnlineFixture f;
    f.client.characterId = 5;
    f.client.characters.push_back(OnlineCharacterSummary{});
    f.client.logout();
    EXPECT_EQ(f.service.requestCount(), 0u);
    EXPECT_EQ(f.client.characterId, 0);
    EXPECT_TRUE(f.client.characters.empty());
}

// Logout clears the client whether the service agrees or not, so a failing service cannot keep a
// user signed in locally.
TEST(OnlineSession, LogoutPostsWithTokenAndResetsWhateverTheAnswer) {
    struct Case {
        int status;
        const char* body;
        const char* error;
    } cases[] = {
        {200, R"({"ok":true})", ""},
        {500, R"({"ok":false,"error":"session_gone"})", "session_gone"},
    };
    for (const Case& c : cases) {
        OnlineFixture f;
        f.service.answer("logout", c.body, c.status);
        f.client.token = "tok";
        f.client.characterId = 5;
        f.client.logout();
        const auto requests = f.service.requestsFor("logout");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "POST");
        // The form is empty because the Authorization header names the session. The token must
        // therefore still be present when the request is sent and may be cleared only afterwards.
        EXPECT_EQ(requests[0].body, "");
        EXPECT_EQ(requests[0].header("Authorization"), "Bearer tok");
        EXPECT_EQ(f.client.token, "");
        EXPECT_EQ(f.client.characterId, 0);
        // The reset leaves lastError alone, so the reason for a refused logout can still be read
        // after the session is gone.
        EXPECT_EQ(f.client.lastError, c.error);
    }
}

}  // namespace
}  // namespace vn
