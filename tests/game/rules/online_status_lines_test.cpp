// What the status line and the banner show of a failure: the reason's own codes in words, the
// service's codes and the transport's texts as they are, and the rest of the line as it is; and
// when a run's HUD shows the line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/rules/game_state.h"
#include "game/rules/online_status.h"
#include "game/rules/service_error_words.h"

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
        // The service's own codes, the transport's texts and codes inside longer words stay.
        {"MISSION JOIN ERROR: instance_full", "MISSION JOIN ERROR: instance_full"},
        {"LOGIN FAILED: auth_required", "LOGIN FAILED: auth_required"},
        {"PRESENCE ERROR: Couldn't connect to server", "PRESENCE ERROR: Couldn't connect to server"},
        {"X: my_invalid_response_code", "X: my_invalid_response_code"},
        {"X: invalid_response2", "X: invalid_response2"},
        {"invalid_response", unreadable},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(reasonInWords(c.text), c.shown) << c.text;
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
