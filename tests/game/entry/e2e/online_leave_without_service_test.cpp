// Leaving never waits on the service's word: a leave whose request gets no answer at all (the
// service gone and its connection refused, a connection it closes unanswered, a service that
// stays silent) leaves all the same, saying what was not saved; only a refusal the service itself
// sends keeps the player where the refused step says. Over every way out: the mission's RETURN
// TO SAFE ROOM, the room's LEAVE, LOG OUT from the room, from a mission, from the hub and from the
// operative bay, QUIT from both, and leaving the arena. On the test clock; no request on the frame thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "game/entry/menu_screens_game.h"
#include "game/entry/online_entry_rules.h"
#include "game/game.h"
#include "game/requests/online_requests_game.h"
#include "game/rules/screens/ui_rules.h"
#include "../../e2e/online_wait_rig.h"

namespace vn {
namespace leave_without_service {
namespace {

using test::OnlineWaitRig;
using test::SILENT_TIMEOUT_MS;
using test::TIMEOUT_WORDS_SLACK_MS;

constexpr std::int64_t MISSION_INSTANCE = 31;
constexpr std::int64_t ARENA_MATCH = 77;

// The routes a leave asks, with the trip home and the arena's result after leaving the arena: a
// service that closes its connections closes them all.
const std::vector<std::string> LEAVE_ROUTES = {"progression/save", "mission/leave",   "safe_room/leave", "logout",
                                               "pvp/match/leave",  "safe_room/visit", "pvp/status"};

// How the service fails the leave.
enum class Failure {
    connectionRefused,  // the service is gone: nothing listens on its port
    connectionClosed,   // it takes each request and closes the connection without a word
    timeOut,            // it takes each request and never answers
    serviceRefusal,     // it answers the leave's first step and says no
};

// Where the player is, and how they leave it.
enum class Way {
    missionReturn,
    roomLeave,
    logOutOfRoom,
    logOutOfMission,
    logOutOfHub,  // the hub's LOG OUT with no room or mission held
    logOutOfBay,  // the operative bay's Esc, which logs out to the sign-in screen
    quitRoom,
    quitMission,
    arenaLeave,
};

// Words a failure with no answer puts after what was not saved.
std::string noAnswerWords(Failure failure) {
    switch (failure) {
        case Failure::connectionRefused: return "CANNOT REACH THE SERVICE";
        case Failure::connectionClosed: return "THE SERVICE CLOSED THE CONNECTION";
        case Failure::timeOut: return "THE SERVICE DID NOT ANSWER IN TIME";
        case Failure::serviceRefusal: break;
    }
    return "";
}

bool inMission(Way way) { return way == Way::missionReturn || way == Way::logOutOfMission || way == Way::quitMission; }

void holdMission(Game& game) {
    game.online.onlineSafeRoomActive = false;
    game.online.onlineMissionActive = true;
    game.onlineClient.mission.active = true;
    game.onlineClient.mission.instanceId = MISSION_INSTANCE;
    game.setUi(UiScreen::InWorld);
}

void holdArenaMatch(Game& game) {
    game.online.onlineSafeRoomActive = false;
    game.pvp.pvpMatchActive = true;
    game.pvp.pvpMatchId = ARENA_MATCH;
    game.onlineClient.pvp.matchId = ARENA_MATCH;
    game.setUi(UiScreen::InWorld);
}

// The room left behind already, nothing held at the service but the session.
void leaveRoomHere(Game& game) {
    game.stopOnlineSafePoller();
    game.online.onlineSafeRoomActive = false;
}

// The first step of the leave, which the service refuses in the refusal rows.
const char* firstStep(Way way) {
    if (inMission(way)) return "progression/save";
    if (way == Way::arenaLeave) return "pvp/match/leave";
    if (way == Way::logOutOfHub || way == Way::logOutOfBay) return "logout";
    return "safe_room/leave";
}

// From now on the service fails every request in the way asked (a refusal only the leave's first step).
void failService(OnlineWaitRig& t, Way way, Failure failure) {
    using NoAnswer = OnlineWaitRig::NoAnswer;
    switch (failure) {
        case Failure::connectionRefused: t.answerNothing(NoAnswer::connectionRefused, LEAVE_ROUTES); return;
        case Failure::connectionClosed: t.answerNothing(NoAnswer::connectionClosed, LEAVE_ROUTES); return;
        case Failure::timeOut: t.answerNothing(NoAnswer::timeOut, LEAVE_ROUTES); return;
        case Failure::serviceRefusal:
            t.game().onlineClient.transferTimeoutMs = SILENT_TIMEOUT_MS;
            t.fx.service->answerOnce(firstStep(way), R"({"ok":false,"error":"leave_locked"})", 409);
            return;
    }
}

void pressLeave(OnlineWaitRig& t, Way way) {
    switch (way) {
        case Way::missionReturn:
            // The pause menu's RETURN TO SAFE ROOM asks first.
            askBeforeLeaving(serviceDeskOf(t.game()), false);
            t.press(UiScreen::ConfirmAbandonRun, vn::WARNING_YES_ENTRY);
            return;
        case Way::roomLeave: t.press(UiScreen::Pause, PAUSE_LEAVE_ENTRY); return;
        case Way::logOutOfRoom:
        case Way::logOutOfMission:
        case Way::logOutOfHub:
            t.press(UiScreen::GlobalWorld, test::frontEntryOf(t.game(), UiScreen::GlobalWorld, ControlAction::logOut));
            return;
        case Way::logOutOfBay:
            t.game().setUi(UiScreen::OperativeBay);
            t.fx.press(SDL_SCANCODE_ESCAPE);
            return;
        case Way::quitRoom: t.press(UiScreen::Pause, PAUSE_QUIT_ENTRY); return;
        case Way::quitMission:
            askBeforeLeaving(serviceDeskOf(t.game()), true);
            t.press(UiScreen::ConfirmAbandonRun, vn::WARNING_YES_ENTRY);
            return;
        case Way::arenaLeave: t.game().finishOnlinePvpMatch(true); return;
    }
}

// Where the leave ended.
struct LeaveEnd {
    bool stopped = false;  // QUIT ended the game
    bool missionActive = false;
    bool roomActive = false;
    bool arenaActive = false;
    bool signedIn = false;
    UiScreen ui = UiScreen::Title;
    std::string status;
    bool operator==(const LeaveEnd&) const = default;
};

void PrintTo(const LeaveEnd& e, std::ostream* os) {
    *os << "{stopped " << e.stopped << ", mission " << e.missionActive << ", room " << e.roomActive << ", arena "
        << e.arenaActive << ", signed in " << e.signedIn << ", screen " << static_cast<int>(e.ui) << ", \""
        << e.status << "\"}";
}

LeaveEnd endOf(Game& game) {
    return LeaveEnd{game.quitLeave.stop,
                    game.online.onlineMissionActive,
                    game.online.onlineSafeRoomActive,
                    game.pvp.pvpMatchActive,
                    !game.onlineClient.token.empty(),
                    game.frontend.ui,
                    game.online.statusText};
}

// What each way out ends in when the service gives no answer: left all the same, with the words
// of what was not saved (the game's end for QUIT, whose words nobody reads).
LeaveEnd leftUnanswered(Way way, const std::string& why) {
    switch (way) {
        case Way::missionReturn:
            return {false, false, false, false, true, UiScreen::OperativeBay,
                    "RUN LEFT // PROGRESSION NOT SAVED // " + why};
        case Way::roomLeave:
            return {false, false, false, false, true, UiScreen::OperativeBay, "SAFE ROOM CLOSED // " + why};
        case Way::logOutOfRoom:
            return {false, false, false, false, false, UiScreen::OnlineAccount, "LOGGED OUT // " + why};
        case Way::logOutOfMission:
            return {false, false, false, false, false, UiScreen::OnlineAccount,
                    "LOGGED OUT // PROGRESSION NOT SAVED // " + why};
        case Way::logOutOfHub:
        case Way::logOutOfBay:
            return {false, false, false, false, false, UiScreen::OnlineAccount, "LOGGED OUT // " + why};
        case Way::quitRoom:
        case Way::quitMission: break;  // the game ends: nothing of it is read again
        case Way::arenaLeave:
            // The match ends here whatever the service says; the trip home meets the same silence
            // and lands in the bay, as a mission's leave does.
            return {false, false, false, false, true, UiScreen::OperativeBay, "MATCH LEFT // " + why};
    }
    return {};
}

// What each way out ends in when the service refuses its first step.
LeaveEnd keptByRefusal(Way way) {
    const std::string progression = "PROGRESSION SAVE FAILED // leave_locked";
    const std::string room = "SAFE ROOM LEAVE FAILED // leave_locked";
    switch (way) {
        case Way::missionReturn:
        case Way::quitMission: return {false, true, false, false, true, UiScreen::InWorld, progression};
        case Way::logOutOfMission: return {false, true, false, false, true, UiScreen::GlobalWorld, progression};
        case Way::roomLeave:
        case Way::quitRoom: return {false, false, true, false, true, UiScreen::InWorld, room};
        case Way::logOutOfRoom: return {false, false, true, false, true, UiScreen::GlobalWorld, room};
        // The service heard the sign-out and said no: nothing is left to keep.
        case Way::logOutOfHub: return {false, false, false, false, false, UiScreen::Title, "LOGGED OUT"};
        case Way::logOutOfBay: return {false, false, false, false, false, UiScreen::OnlineAccount, "LOGGED OUT"};
        case Way::arenaLeave: return {};  // the match is left whatever the service says: below
    }
    return {};
}

struct WayOut {
    const char* name;
    Way way;
};

const WayOut WAYS_OUT[] = {
    {"RETURN TO SAFE ROOM from a mission", Way::missionReturn},
    {"LEAVE the room", Way::roomLeave},
    {"LOG OUT from the room", Way::logOutOfRoom},
    {"LOG OUT from a mission", Way::logOutOfMission},
    {"LOG OUT from the hub", Way::logOutOfHub},
    {"LOG OUT from the operative bay", Way::logOutOfBay},
    {"QUIT from the room", Way::quitRoom},
    {"QUIT from a mission", Way::quitMission},
    {"leaving the arena", Way::arenaLeave},
};

struct FailureCase {
    const char* name;
    Failure failure;
};

const FailureCase FAILURES[] = {
    {"the connection refused", Failure::connectionRefused},
    {"the connection closed", Failure::connectionClosed},
    {"no answer in time", Failure::timeOut},
    {"the service refusing", Failure::serviceRefusal},
};

TEST(OnlineLeaveWithoutService, ALeaveWithNoAnswerLeavesAndOnlyTheServicesRefusalKeeps) {
    for (const WayOut& w : WAYS_OUT) {
        for (const FailureCase& f : FAILURES) {
            SCOPED_TRACE(std::string(w.name) + ", " + f.name);
            OnlineWaitRig t;
            ASSERT_NO_FATAL_FAILURE(t.start());
            ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
            if (inMission(w.way)) holdMission(t.game());
            if (w.way == Way::arenaLeave) holdArenaMatch(t.game());
            if (w.way == Way::logOutOfHub || w.way == Way::logOutOfBay) leaveRoomHere(t.game());
            t.fx.service->clearRequests();
            ASSERT_NO_FATAL_FAILURE(failService(t, w.way, f.failure));

            ASSERT_NO_FATAL_FAILURE(pressLeave(t, w.way));
            // Every step of the leave, and the trip home after the arena, within its time limit.
            const std::int64_t limit = 3 * (SILENT_TIMEOUT_MS + TIMEOUT_WORDS_SLACK_MS);
            ASSERT_GE(t.framesUntil([&] { return t.game().quitLeave.stop || t.idle(); }, limit), 0) << t.waitState();
            const LeaveEnd ended = endOf(t.game());
            const bool quit = w.way == Way::quitRoom || w.way == Way::quitMission;
            if (f.failure != Failure::serviceRefusal && quit) {
                EXPECT_TRUE(ended.stopped) << ended.status;
            } else if (f.failure != Failure::serviceRefusal) {
                EXPECT_EQ(ended, leftUnanswered(w.way, noAnswerWords(f.failure)));
            } else if (w.way == Way::arenaLeave) {
                EXPECT_FALSE(ended.arenaActive);
                EXPECT_TRUE(ended.roomActive) << ended.status;
            } else {
                EXPECT_EQ(ended, keptByRefusal(w.way));
            }
        }
    }
}

// The bay after a leave the service never answered lists the operative just played with the scrap
// the service last gave the game (the room's read after a purchase), not with the figure its list
// had at sign-in.
TEST(OnlineLeaveWithoutService, TheBayAfterAnUnansweredLeaveShowsTheScrapTheServiceLastGave) {
    constexpr std::int32_t SCRAP_AT_SIGN_IN = 2400;
    constexpr std::int32_t SCRAP_AFTER_PURCHASE = 2250;
    for (const Way way : {Way::missionReturn, Way::roomLeave, Way::arenaLeave}) {
        SCOPED_TRACE(static_cast<int>(way));
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(t.start());
        t.fx.service->answer("login", R"({"ok":true,"token":"session-7","id":5,"account_name":"OPS","characters":)"
                                      R"([{"id":77,"name":"KIT","level":4,"safe_room_level":3,"scrap":2400}]})");
        t.fx.service->answer("inventory/list", R"({"ok":true,"scrap":2250,"items":[],"blueprints":[]})");
        ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
        ASSERT_EQ(t.game().onlineClient.scrap, SCRAP_AFTER_PURCHASE);
        ASSERT_EQ(t.game().onlineClient.characters.at(0).scrap, SCRAP_AT_SIGN_IN);
        if (inMission(way)) holdMission(t.game());
        if (way == Way::arenaLeave) holdArenaMatch(t.game());
        ASSERT_NO_FATAL_FAILURE(failService(t, way, Failure::connectionRefused));

        ASSERT_NO_FATAL_FAILURE(pressLeave(t, way));
        const std::int64_t limit = 3 * (SILENT_TIMEOUT_MS + TIMEOUT_WORDS_SLACK_MS);
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }, limit), 0) << t.waitState();
        ASSERT_EQ(t.game().frontend.ui, UiScreen::OperativeBay) << t.game().online.statusText;
        Ui3DGLFrame bay;
        t.game().fillUiFrame(bay);
        EXPECT_EQ(bay.operativeScrap, SCRAP_AFTER_PURCHASE);
    }
}

}  // namespace
}  // namespace leave_without_service
}  // namespace vn
