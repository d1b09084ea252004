// What the status line and the banner show of a failure: the reason's codes, the game's own and
// every one the stand-in services send, in words, the transport's texts as they are, and the rest
// of the line as it is; and when a run's HUD shows the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "core/panel_codes.h"
#include "game/rules/game_state.h"
#include "game/rules/online/online_status.h"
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
        // The transport's own sentences, at sign-in, presence and the trip home.
        {"PRESENCE ERROR: Couldn't connect to server", "PRESENCE ERROR: CANNOT REACH THE SERVICE"},
        {"Could not connect to server", "CANNOT REACH THE SERVICE"},
        {"LOGIN FAILED: Couldn't resolve host name", "LOGIN FAILED: SERVICE ADDRESS NOT FOUND"},
        {"SAFE ROOM VISIT ERROR: Timeout was reached", "SAFE ROOM VISIT ERROR: THE SERVICE DID NOT ANSWER IN TIME"},
        // The session link's codes, those with the system's error number too.
        {"REALTIME OFFLINE: realtime_handshake_timeout", "REALTIME OFFLINE: SESSION SERVER DID NOT ANSWER"},
        {"X: realtime_recv_111", "X: SESSION LINK RECEIVE FAILED"},
        {"X: realtime_send_22", "X: SESSION LINK SEND FAILED"},
        {"X: realtime_not_open", "X: NO SESSION LINK"},
        // A code no table names and codes inside longer words stay.
        {"MISSION JOIN ERROR: instance_full", "MISSION JOIN ERROR: instance_full"},
        {"X: my_realtime_not_open", "X: my_realtime_not_open"},
        {"X: my_invalid_response_code", "X: my_invalid_response_code"},
        {"X: invalid_response2", "X: invalid_response2"},
        {"invalid_response", unreadable},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(reasonInWords(c.text), c.shown) << c.text;
}

// Each code reads as its own words, never as those of a code it begins, ends or shares a start
// with; a code's start or a longer code has none.
TEST(ServiceErrorWords, EachCodeReadsAsItsOwnWords) {
    struct Case {
        const char* code;
        std::string words;
    } cases[] = {
        {"unknown_route", "THE SERVICE DOES NOT KNOW THIS REQUEST"},
        {"unknown_route_key", "NO SUCH ROUTE"},
        {"item_not_equipped", "ITEM IS NOT EQUIPPED"},
        {"item_not_equippable", "ITEM CANNOT BE EQUIPPED"},
        {"invalid_item", "NO SUCH ITEM"},
        {"invalid_mission", "NO SUCH MISSION"},
        {"mission_not_found", "MISSION GONE"},
        {"base_module_max_level", "MODULE ALREADY AT MAX LEVEL"},
        {"base_upgrade_requirements_not_met", "UPGRADE REQUIREMENTS NOT MET"},
        {"invalid_login_response", "THE SERVICE SENT AN ANSWER THE GAME CANNOT READ"},
        {"unknown_route_keys", ""},
        {"unknown", ""},
        {"invalid_", ""},
        {"item_not", ""},
        {"not_found", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(serviceErrorWords(c.code), c.words) << c.code;
}

bool codeCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

// The word right after each `before` in the folder's files whose names start with fileStart,
// with its opening quote when it has one.
std::set<std::string> wordsAfter(const std::filesystem::path& folder, const std::string& before,
                                 const std::string& fileStart = "") {
    std::set<std::string> words;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.path().filename().string().starts_with(fileStart)) continue;
        const std::string text = test::readFile(entry.path());
        for (std::size_t at = text.find(before); at != std::string::npos; at = text.find(before, at + 1)) {
            std::size_t start = at + before.size();
            const bool quoted = start < text.size() && text[start] == '"';
            if (quoted) ++start;
            std::size_t end = start;
            while (end < text.size() && codeCharacter(text[end])) ++end;
            words.insert((quoted ? "\"" : "") + text.substr(start, end - start));
        }
    }
    return words;
}

// Every refusal code in the sources of the stand-in services (tests/support, tools/local_service)
// and every code the online client (src/online/online_*) gives a request itself, collected from
// the sources, so that a new code without words fails here.
TEST(ServiceErrorWords, EveryCodeTheStandInsAndTheClientGiveReadsAsWords) {
    const std::filesystem::path root = test::sourceDir();
    std::set<std::string> codes;
    for (const char* folder : {"tests/support", "tools/local_service"}) {
        // refusal("code", ...) and refused("code"); a refusal whose code is not written out
        // would go unseen, so there is none but the helpers' own definitions.
        for (const char* call : {"refusal(", "refused("}) {
            for (const std::string& word : wordsAfter(root / folder, call)) {
                if (word == "const") continue;
                ASSERT_TRUE(word.starts_with('"')) << call << word;
                codes.insert(word.substr(1));
            }
        }
        // The raw answer of an unscripted route.
        const std::set<std::string> raw = wordsAfter(root / folder, R"(\"error\":\")");
        codes.insert(raw.begin(), raw.end());
    }
    // The walk finds the helpers' codes, the raw answer's and plain refusals.
    for (const char* known : {"not_enough_scrap", "invalid_mission", "unknown_route", "party_required"}) {
        EXPECT_TRUE(codes.contains(known)) << known;
    }
    const std::set<std::string> client = wordsAfter(root / "src/online", "lastError = ", "online_");
    EXPECT_TRUE(client.contains("\"character_required"));
    for (const std::string& word : client) {
        if (word.starts_with('"')) codes.insert(word.substr(1));
    }
    // The session link's own codes reach the status line too.
    const std::set<std::string> link = wordsAfter(root / "src/online", "lastError = ", "realtime_client");
    EXPECT_TRUE(link.contains("\"realtime_handshake_timeout"));
    for (const std::string& word : link) {
        if (word.starts_with('"')) codes.insert(word.substr(1));
    }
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
    constexpr std::uint64_t PLACED_AT = 40000;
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
        placeOnlineStatus(online, screenNumber(UiScreen::InWorld), PLACED_AT);
        const std::uint64_t now = c.faded ? PLACED_AT + ONLINE_STATUS_SHOWN_MS : PLACED_AT;
        EXPECT_EQ(runHudOnlineStatus(online, c.arena, now),
                  c.shown ? "SESSION EXPIRED // SIGN IN AGAIN AFTER THIS RUN" : "")
            << c.name;
    }
}

// A refused or failed arena request says why in words, after " // ".
TEST(PvpErrorStatus, TheReasonInWords) {
    struct Case {
        const char* reason;
        const char* line;
    } cases[] = {
        {"pvp_queue_closed", "PVP ERROR // ARENA QUEUE CLOSED"},
        {"pvp_offline", "PVP ERROR // ARENA OFFLINE"},
        {"invalid_mode", "PVP ERROR // NO SUCH ARENA MODE"},
        {"already_in_match", "PVP ERROR // ALREADY IN A MATCH"},
        {"character_required", "PVP ERROR // NO OPERATIVE SELECTED"},
        {"Couldn't connect to server", "PVP ERROR // CANNOT REACH THE SERVICE"},
    };
    for (const Case& c : cases) EXPECT_EQ(pvpErrorStatus(c.reason), c.line) << c.reason;
}

// A screen shows its own status line or none. A line takes the place the frame that set it ends
// on, so one set by a press that changed screen shows where the press landed; a line set on one
// screen (or in the builder, or on an overlay over the room) is not shown after the player went
// elsewhere.
TEST(OnlineStatusPlace, AScreenShowsItsOwnLineOrNone) {
    const int world = screenNumber(UiScreen::InWorld);
    const int market = screenNumber(UiScreen::AuctionHouse);
    const int room = onlineStatusPlace(world, false, PANEL_OVERLAY_NONE);
    const int builder = onlineStatusPlace(world, true, PANEL_OVERLAY_NONE);
    const int pvpOverlay = onlineStatusPlace(world, false, PANEL_OVERLAY_PVP);
    const int shopOverlay = onlineStatusPlace(world, false, PANEL_OVERLAY_SHOP);
    constexpr std::uint64_t FRAME_END = 20000;
    struct Case {
        const char* name;
        const char* line;
        int frameEnds;  // the place the frame that set the line ended on
        int shownAt;    // where the player looks later
        bool shown;
    } cases[] = {
        {"market line, then CHANNELS", "GLOBAL AUCTION HOUSE // LIVE MARKET", market,
         screenNumber(UiScreen::Channels), false},
        {"market line, then FRIENDS", "GLOBAL AUCTION HOUSE // LIVE MARKET", market,
         screenNumber(UiScreen::Friends), false},
        {"market line, then PARTY", "GLOBAL AUCTION HOUSE // LIVE MARKET", market,
         screenNumber(UiScreen::Party), false},
        {"builder line, builder closed", "BUILD MODE // DECOR", builder, room, false},
        {"dropbox claim, then market browse", "CLAIMED // COMBAT MEDKIT",
         screenNumber(UiScreen::SafeRoomDropbox), screenNumber(UiScreen::AuctionBrowse), false},
        {"arena overlay line, overlay closed", "PVP QUEUED // DEATHMATCH", pvpOverlay, room, false},
        {"arena overlay line, then the shop", "PVP ARENA // SEASON 1", pvpOverlay, shopOverlay, false},
        {"room line, then the shop", "PARTY INVITE SENT TO Halden", room, shopOverlay, false},
        {"the market's own line on the market", "GLOBAL AUCTION HOUSE // LIVE MARKET", market, market, true},
        {"builder line while the builder stays open", "BUILD MODE // DECOR", builder, builder, true},
        {"arena overlay line while it stays open", "PVP QUEUED // DEATHMATCH", pvpOverlay, pvpOverlay, true},
        // Set on the card, the card left in the same press: read where it landed.
        {"line set before the press left the card", "PARTY INVITE SENT TO Halden",
         screenNumber(UiScreen::Friends), screenNumber(UiScreen::Friends), true},
        {"builder closed by the press that set the line", "BASE BUILDER CLOSED", room, world, true},
        {"overlay closed by the press that set the line", "PVP QUEUE LEFT", room, world, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineRuntimeState online;
        // An older line placed where the player will look: the new line is not placed there by it.
        setOnlineStatus(online, "AN OLDER LINE");
        placeOnlineStatus(online, c.shownAt, FRAME_END - 1);
        setOnlineStatus(online, c.line);
        // Until its frame ends the line shows wherever the player is.
        EXPECT_EQ(onlineStatusAt(online, c.frameEnds), c.line);
        placeOnlineStatus(online, c.frameEnds, FRAME_END);
        EXPECT_EQ(onlineStatusAt(online, c.shownAt), c.shown ? c.line : "");
        EXPECT_EQ(freshOnlineStatusAt(online, c.shownAt, FRAME_END), c.shown ? c.line : "");
        online.onlineMissionActive = true;
        EXPECT_EQ(runHudOnlineStatusAt(online, false, c.shownAt, FRAME_END), c.shown ? c.line : "");
        // A later frame elsewhere does not move a placed line.
        placeOnlineStatus(online, c.shownAt, FRAME_END + 1);
        EXPECT_EQ(onlineStatusAt(online, c.frameEnds), c.line);
    }
    // The builder and the overlays are places only over the world, and the builder covers an
    // overlay left open under it.
    const int pause = screenNumber(UiScreen::Pause);
    EXPECT_EQ(onlineStatusPlace(pause, true, PANEL_OVERLAY_NONE), pause);
    EXPECT_EQ(onlineStatusPlace(pause, false, PANEL_OVERLAY_PVP), pause);
    EXPECT_EQ(onlineStatusPlace(world, true, PANEL_OVERLAY_PVP), builder);
    // Every place is a place of its own.
    std::set<int> places{room, builder};
    for (const int overlay : {PANEL_OVERLAY_SOCIAL, PANEL_OVERLAY_PARTY, PANEL_OVERLAY_CHANNELS,
                              PANEL_OVERLAY_RECORDS, PANEL_OVERLAY_SHOP, PANEL_OVERLAY_PVP}) {
        places.insert(onlineStatusPlace(world, false, overlay));
    }
    for (int screen = 0; screen < UI_SCREEN_COUNT; ++screen) places.insert(screen);
    EXPECT_EQ(places.size(), static_cast<std::size_t>(UI_SCREEN_COUNT + 7));
}

// A line belongs to its moment too: the world shows it for six seconds of the game's clock from
// the end of the frame that set it, however many frames those seconds hold, so a line the
// party's deployment left ("JOINING INSTANCE #") is gone well before thirty seconds into the
// mission. The online screens keep their own line.
TEST(OnlineStatusMoment, TheWorldShowsALineForSixSecondsOfTheClock) {
    const int world = screenNumber(UiScreen::InWorld);
    constexpr std::uint64_t PLACED_AT = 250000;
    const std::string line = "PARTY DEPLOYMENT DETECTED // JOINING INSTANCE #32";
    struct Case {
        std::uint64_t now;
        bool fresh;
    } cases[] = {
        {PLACED_AT, true},
        {PLACED_AT + 5999, true},
        {PLACED_AT + 6000, false},
        {PLACED_AT + 30000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now - PLACED_AT);
        OnlineRuntimeState online;
        online.onlineMissionActive = true;
        setOnlineStatus(online, line);
        // Set in this frame: shown whatever the clock says, until the frame ends.
        EXPECT_EQ(freshOnlineStatus(online, c.now), line);
        placeOnlineStatus(online, world, PLACED_AT);
        EXPECT_EQ(onlineStatusFresh(online, c.now), c.fresh);
        EXPECT_EQ(freshOnlineStatusAt(online, world, c.now), c.fresh ? line : "");
        EXPECT_EQ(runHudOnlineStatusAt(online, false, world, c.now), c.fresh ? line : "");
        EXPECT_EQ(onlineStatusAt(online, world), line);
        // A new line starts its own six seconds at the end of its own frame.
        setOnlineStatus(online, "PVP QUEUE LEFT");
        placeOnlineStatus(online, world, c.now);
        EXPECT_EQ(freshOnlineStatus(online, c.now + ONLINE_STATUS_SHOWN_MS - 1), "PVP QUEUE LEFT");
    }
}

// What is drawn is the outstanding wait's words, while it is out, and the latest other line
// beside them: a later line never takes their place. A wait that says nothing while out (in the
// background, or given up unconfirmed with words of its own) leaves the line as it is.
TEST(DrawnOnlineStatus, AWaitsWordsStayWithTheLatestLineBesideThem) {
    struct Case {
        const char* name;
        OnlineWaitFor what;
        WaitChannel channel;
        bool unconfirmed;
        std::string line;
        std::string drawn;
    } cases[] = {
        {"nothing out", OnlineWaitFor::nothing, WaitChannel::leave, false, "PARTY INVITE DECLINED",
         "PARTY INVITE DECLINED"},
        {"the leave's own line", OnlineWaitFor::roomLeave, WaitChannel::leave, false, "LEAVING SAFE ROOM...",
         "LEAVING SAFE ROOM..."},
        {"the line gone with its time", OnlineWaitFor::missionEnd, WaitChannel::mission, false, "",
         "SAVING PROGRESSION..."},
        {"a later answer's line", OnlineWaitFor::roomLeave, WaitChannel::leave, false, "PARTY INVITE DECLINED",
         "LEAVING SAFE ROOM... // PARTY INVITE DECLINED"},
        {"QUIT with a later line", OnlineWaitFor::quit, WaitChannel::leave, false, "PARTY INVITE DECLINED",
         "QUITTING // LEAVING ONLINE PLAY... // PARTY INVITE DECLINED"},
        {"a press refused while it waits", OnlineWaitFor::roomLeave, WaitChannel::leave, false,
         "WAIT // LEAVING SAFE ROOM...", "WAIT // LEAVING SAFE ROOM..."},
        {"a background read", OnlineWaitFor::worldPresence, WaitChannel::presence, false, "", ""},
        {"a purchase given up unconfirmed", OnlineWaitFor::purchase, WaitChannel::market, true,
         "WAIT // UNCONFIRMED // CHECKING...", "WAIT // UNCONFIRMED // CHECKING..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineWaits waits;
        if (c.what != OnlineWaitFor::nothing) {
            ASSERT_NE(beginRequest(waits, onlineRequest(c.what, c.channel), UiScreen::InWorld), 0u);
            waitOn(waits, c.channel).unconfirmed = c.unconfirmed;
        }
        EXPECT_EQ(drawnOnlineStatus(waits, c.line), c.drawn);
    }
}

// Of two waits out, the words of the first channel in the table's order stay: LOG OUT's over the
// mission's end it waits for.
TEST(DrawnOnlineStatus, TheFirstChannelsWordsOfTwoWaitsOut) {
    OnlineWaits waits;
    const UiScreen world = UiScreen::InWorld;
    ASSERT_NE(beginRequest(waits, onlineRequest(OnlineWaitFor::missionEnd, WaitChannel::mission), world), 0u);
    ASSERT_NE(beginRequest(waits, onlineRequest(OnlineWaitFor::signOut, WaitChannel::leave), world), 0u);
    EXPECT_EQ(drawnOnlineStatus(waits, "SAVING PROGRESSION..."), "LOGGING OUT... // SAVING PROGRESSION...");
    endRequest(waits, WaitChannel::leave, waitOn(waits, WaitChannel::leave).chain);
    EXPECT_EQ(drawnOnlineStatus(waits, "SAVING PROGRESSION..."), "SAVING PROGRESSION...");
}

}  // namespace
}  // namespace vn
