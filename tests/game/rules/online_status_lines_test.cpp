// What the status line and the banner show of a failure: the reason's codes, the game's own and
// every one the stand-in services send, in words, the transport's texts as they are, and the rest
// of the line as it is; and when a run's HUD shows the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "game/rules/game_state.h"
#include "game/rules/online_status.h"
#include "game/rules/service_error_words.h"
#include "test_support.h"

namespace vn {
namespace {

TEST(ServiceErrorWords, OwnCodesBecomeWordsOthersStay) {
    const std::string unreadable = "THE SERVICE SENT AN ANSWER THE GAME CANNOT READ";
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"LOGIN FAILED: invalid_login_response", "LOGIN FAILED: " + unreadable},
        {"INVENTORY ERROR: invalid_inventory_response", "INVENTORY ERROR: " + unreadable},
        {"SAFE ROOM VISIT ERROR: invalid_safe_room_response", "SAFE ROOM VISIT ERROR: " + unreadable},
        {"PARTY // invalid_party_response", "PARTY // " + unreadable},
        {"X: invalid_response", "X: " + unreadable},
        {"X: answer_too_large", "X: THE SERVICE SENT AN ANSWER TOO LARGE TO READ"},
        {"REALTIME: bad_realtime_endpoint", "REALTIME: THE SERVICE GAVE A BAD SESSION ADDRESS"},
        {"MISSION STATUS ERROR: network_error", "MISSION STATUS ERROR: THE SERVICE FAILED WITHOUT SAYING WHY"},
        // The service's codes.
        {"SHOP ERROR: not_enough_tessark_credits", "SHOP ERROR: NOT ENOUGH TESSARK CREDITS"},
        {"PARTY ERROR: party_required", "PARTY ERROR: NOT IN A PARTY"},
        {"PARTY ERROR: already_in_party", "PARTY ERROR: ALREADY IN THE PARTY"},
        {"LOGIN FAILED: auth_required", "LOGIN FAILED: SIGNED OUT // SIGN IN AGAIN"},
        // A code no table names, the transport's texts and codes inside longer words stay.
        {"MISSION JOIN ERROR: instance_full", "MISSION JOIN ERROR: instance_full"},
        {"PRESENCE ERROR: Couldn't connect to server", "PRESENCE ERROR: Couldn't connect to server"},
        {"X: my_invalid_response_code", "X: my_invalid_response_code"},
        {"X: invalid_response2", "X: invalid_response2"},
        {"invalid_response", unreadable},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(reasonInWords(c.text), c.shown) << c.text;
}

// Every refusal code in the sources of the stand-in services (tests/support, tools/local_service)
// and every code the online client (src/online/online_*) gives a request itself, collected from
// the sources, so that a new code without words fails here.
std::set<std::string> codesIn(const std::filesystem::path& folder, const std::regex& pattern,
                              const std::string& fileStart = "") {
    std::set<std::string> codes;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.path().filename().string().starts_with(fileStart)) continue;
        const std::string text = test::readFile(entry.path());
        for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m) codes.insert((*m)[1]);
    }
    return codes;
}

TEST(ServiceErrorWords, EveryCodeTheStandInsAndTheClientGiveReadsAsWords) {
    const std::filesystem::path root = test::sourceDir();
    // refusal("code", ...) and refused("code"), and the raw answer of an unscripted route.
    const std::regex refusal(R"re(\brefus(?:al|ed)\(\s*"([a-z0-9_]+)")re");
    const std::regex rawAnswer(R"re(\\"error\\":\\"([a-z0-9_]+)\\")re");
    // A refusal whose code is not written out would go unseen here.
    const std::regex anyRefusal(R"re(\brefus(?:al|ed)\(\s*([^\s)]*))re");
    std::set<std::string> codes;
    for (const char* folder : {"tests/support", "tools/local_service"}) {
        for (const std::regex* pattern : {&refusal, &rawAnswer}) {
            const std::set<std::string> found = codesIn(root / folder, *pattern);
            codes.insert(found.begin(), found.end());
        }
        for (const std::string& argument : codesIn(root / folder, anyRefusal)) {
            EXPECT_TRUE(argument.starts_with('"') || argument == "const") << argument;  // a call, or the helper itself
        }
    }
    // The stand-ins' own names for codes the game reads specially, and the plain refusals.
    for (const char* known : {"not_enough_scrap", "unknown_route", "party_required", "already_owned"}) {
        EXPECT_TRUE(codes.contains(known)) << known;
    }
    const std::set<std::string> client =
        codesIn(root / "src/online", std::regex(R"re(lastError = "([a-z0-9_]+)")re"), "online_");
    EXPECT_TRUE(client.contains("character_required"));
    codes.insert(client.begin(), client.end());
    for (const std::string& code : codes) {
        EXPECT_NE(serviceErrorWords(code), "") << code;
        EXPECT_EQ(reasonInWords("X: " + code).find(code), std::string::npos) << code;
    }
}

// A callsign may read like a code ("network_error" is a valid one): the status line and the
// banner show the line they are given, and only the reason put into words goes through the words.
TEST(ServiceErrorWords, StatusLineAndBannerShowANameThatReadsLikeACodeAsItIs) {
    OnlineRuntimeState online;
    setOnlineStatus(online, "FRIEND ADDED: network_error");
    EXPECT_EQ(online.statusText, "FRIEND ADDED: network_error");
    setOnlineStatus(online, "PARTY INVITE SENT TO invalid_party_response");
    EXPECT_EQ(online.statusText, "PARTY INVITE SENT TO invalid_party_response");
    // The words count toward the line's 74 characters, not the code.
    setOnlineStatus(
        online, "REALTIME ERROR // SAFE ROOM KEPT // " + reasonInWords("bad_realtime_endpoint") + " // RETRY LATER");
    EXPECT_EQ(online.statusText, "REALTIME ERROR // SAFE ROOM KEPT // THE SERVICE GAVE A BAD SESSION ADDRESS");

    const auto core = std::make_unique<GameplayCoreState>();
    setBannerLine(*core, "answer_too_large OPENED // EXPLOSIVES SECURED", 1.8f);
    EXPECT_EQ(core->statusText, "answer_too_large OPENED // EXPLOSIVES SECURED");
    EXPECT_FLOAT_EQ(core->statusTimer, 1.8f);
}

// The run's HUD shows the status line during an online run (the session's end, a service that
// stopped answering), while it is fresh; an offline run shows none.
TEST(RunHudOnlineStatus, ShownFreshDuringAnOnlineRun) {
    struct Case {
        const char* name;
        bool mission;
        bool arena;
        bool faded;
        bool shown;
    } cases[] = {
        {"co-op mission", true, false, false, true},
        {"arena match", false, true, false, true},
        {"offline run", false, false, false, false},
        {"faded line", true, false, true, false},
    };
    for (const Case& c : cases) {
        OnlineRuntimeState online;
        online.onlineMissionActive = c.mission;
        setOnlineStatus(online, "SESSION EXPIRED // SIGN IN AGAIN AFTER THIS RUN");
        if (c.faded) online.statusTimer = 0.0f;
        EXPECT_EQ(runHudOnlineStatus(online, c.arena),
                  c.shown ? "SESSION EXPIRED // SIGN IN AGAIN AFTER THIS RUN" : "")
            << c.name;
    }
}

}  // namespace
}  // namespace vn
