// Leaving online play with a slow or silent service: QUIT leaves what the service holds (the
// mission, then the room) and signs out before the game stops, within the transfer timeout from
// when its leave goes out, ahead of a background read the service holds; closing the window ends
// the game at once, requests out or not; LOG OUT (from the room or from a mission), the pause
// menu's LEAVE to the bay and the operative bay's create and delete wait drawing, and a leave the
// service does not answer is left all the same. No request is made on the frame thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <future>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "game/entry/menu_screens_game.h"
#include "core/menu_rules.h"
#include "game/entry/front_screens_game.h"
#include "game/game.h"
#include "game/room/safe_room_overlays_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/entry/online_entry_rules.h"
#include "game/rules/screens/ui_rules.h"
#include "game/run/mission_context_game.h"
#include "game/service/online_heartbeat.h"
#include "../../e2e/online_wait_rig.h"

namespace vn {
namespace {

using test::OnlineWaitRig;
using test::SILENT_TIMEOUT_MS;
using test::TIMEOUT_WORDS_SLACK_MS;
constexpr int WARNING_YES_ENTRY = 0;
constexpr int PAUSE_RESUME_ENTRY = 0;
constexpr std::int64_t MISSION_INSTANCE = 31;
// Far longer than closing the window may take.
constexpr long LONG_TIMEOUT_MS = 5000;

// Tears the game down and says whether that ended. The test clock holds still meanwhile, so a
// request in flight that closing waited out would never end: ending at all shows it was given up.
bool tearDownEnds(OnlineWaitRig& t) {
    auto teardown = std::async(std::launch::async, [&t] { t.fx.game.reset(); });
    return teardown.wait_for(test::HANG_GUARD) == std::future_status::ready;  // a hang guard
}

std::vector<std::string> routesOf(const test::FakeOnlineService& service) {
    std::vector<std::string> routes;
    for (const test::FakeRequest& r : service.requests()) routes.push_back(r.route);
    return routes;
}

// The routes from the first of from on: what a leave asked, in order, without the poller's reads.
std::vector<std::string> leaveRoutes(const test::FakeOnlineService& service, const std::vector<std::string>& kept) {
    std::vector<std::string> routes;
    for (const std::string& r : routesOf(service)) {
        if (std::find(kept.begin(), kept.end(), r) != kept.end()) routes.push_back(r);
    }
    return routes;
}

bool pendingIn(const ControlList& controls, ControlAction action) {
    return std::any_of(controls.begin(), controls.end(),
                       [action](const UiControl& c) { return c.action == action && c.pending; });
}

// The control as the frame draws it, working while its request is out.
bool drawnPending(Game& game, ControlAction action) {
    Ui3DGLFrame frame;
    game.fillUiFrame(frame);
    return pendingIn(frame.controls, action);
}

// In the own room, or in a co-op mission the room was left for.
enum class Held { room, mission };

void holdMission(Game& game) {
    game.online.onlineSafeRoomActive = false;
    game.online.onlineMissionActive = true;
    game.onlineClient.mission.active = true;
    game.onlineClient.mission.instanceId = MISSION_INSTANCE;
}

// Signed in and in the room (or a mission), with a service that lets go of all of it, latencyMs
// away from then on; the requests so far and the frames timed so far forgotten.
void holdWithTheServiceAway(OnlineWaitRig& t, Held held, int latencyMs) {
    ASSERT_NO_FATAL_FAILURE(t.start());
    t.fx.service->answer("progression/save", R"({"ok":true})");
    t.fx.service->answer("mission/leave", R"({"ok":true})");
    t.fx.service->answer("logout", R"({"ok":true})");
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    if (held == Held::mission) holdMission(t.game());
    t.fx.service->latencyMs.store(latencyMs);
    t.fx.service->clearRequests();
    t.framesRun = 0;
}

// Signed in and in the room (or a mission), then the service takes every request and never
// answers, with the request time limit shortened.
void holdWithASilentService(OnlineWaitRig& t, Held held) {
    ASSERT_NO_FATAL_FAILURE(t.start());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    if (held == Held::mission) holdMission(t.game());
    t.game().onlineClient.transferTimeoutMs = SILENT_TIMEOUT_MS;
    t.fx.service->clearRequests();
    t.fx.service->hangAfter.store(0);
}

// QUIT from the pause menu, through the warning where a mission would be lost.
void pressQuit(OnlineWaitRig& t, Held held) {
    if (held == Held::room) {
        t.press(UiScreen::Pause, PAUSE_QUIT_ENTRY);
        return;
    }
    // A mission's QUIT asks first, as leaving it does.
    askBeforeLeaving(serviceDeskOf(t.game()), true);
    t.press(UiScreen::ConfirmAbandonRun, WARNING_YES_ENTRY);
}

const std::vector<std::string> LEAVE_ROUTES = {"progression/save", "mission/leave", "safe_room/leave", "logout"};
// The same with the arena's status read.
const std::vector<std::string> QUIT_ROUTES = {"pvp/status", "progression/save", "mission/leave", "safe_room/leave",
                                              "logout"};

struct QuitCase {
    const char* name;
    Held held;
    std::vector<std::string> routes;
};

TEST(OnlineLeaveWaits, QuitLeavesInOrderThenStopsWhileFramesGoOnAndASecondPressSendsNothing) {
    const QuitCase cases[] = {
        {"the own room", Held::room, {"safe_room/leave", "logout"}},
        {"a co-op mission", Held::mission, {"progression/save", "mission/leave", "logout"}},
    };
    for (const QuitCase& c : cases) {
        for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(latency));
            OnlineWaitRig t;
            ASSERT_NO_FATAL_FAILURE(holdWithTheServiceAway(t, c.held, latency));

            ASSERT_NO_FATAL_FAILURE(pressQuit(t, c.held));
            EXPECT_TRUE(t.fx.running) << "the game waits for its leave";
            EXPECT_EQ(t.game().online.statusText, "QUITTING // LEAVING ONLINE PLAY...");
            const UiScreen pressedOn = t.game().frontend.ui;
            EXPECT_TRUE(pendingIn(menuScreenControlsOf(entryScreensViewOf(t.game())), c.held == Held::mission ? ControlAction::confirmLeave
                                                                                          : ControlAction::quitGame));
            t.press(pressedOn, c.held == Held::mission ? WARNING_YES_ENTRY : PAUSE_QUIT_ENTRY);
            // Esc does not walk away from a leave under way.
            t.fx.press(SDL_SCANCODE_ESCAPE);
            EXPECT_EQ(t.game().frontend.ui, pressedOn);
            if (c.held == Held::mission) {
                // The question stays the one answered while its leave is out.
                Ui3DGLFrame asked;
                t.game().fillUiFrame(asked);
                EXPECT_EQ(asked.warningQuestion, "LEAVE THE MISSION AND QUIT?");
            }

            ASSERT_GE(t.framesUntil([&] { return t.game().quitLeave.stop; }), 0) << t.game().online.statusText;
            endLoopIfQuit(t.game().quitLeave, t.fx.running);
            EXPECT_FALSE(t.fx.running);
            EXPECT_EQ(leaveRoutes(*t.fx.service, LEAVE_ROUTES), c.routes);
            if (c.held == Held::mission) {
                const auto leaves = t.fx.service->requestsFor("mission/leave");
                ASSERT_EQ(leaves.size(), 1u);
                EXPECT_NE(leaves[0].body.find("state=left"), std::string::npos) << leaves[0].body;
                EXPECT_NE(leaves[0].body.find("instance_id=31"), std::string::npos) << leaves[0].body;
            }
        }
    }
}

// A mission or room the service refuses to let go of keeps the game running, with the reason.
TEST(OnlineLeaveWaits, AQuitTheServiceRefusesKeepsTheGameWithTheReason) {
    OnlineWaitRig t;
    ASSERT_NO_FATAL_FAILURE(t.start());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    t.fx.service->answerOnce("safe_room/leave", R"({"ok":false,"error":"instance_busy"})", 409);
    t.fx.service->clearRequests();
    ASSERT_NO_FATAL_FAILURE(pressQuit(t, Held::room));
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_FALSE(t.game().quitLeave.stop);
    EXPECT_TRUE(t.fx.running);
    EXPECT_EQ(t.game().frontend.ui, UiScreen::InWorld);
    EXPECT_EQ(t.game().online.statusText, "SAFE ROOM LEAVE FAILED // instance_busy");
    EXPECT_TRUE(t.game().online.onlineSafeRoomActive);
    EXPECT_FALSE(t.game().onlineClient.token.empty());
    EXPECT_TRUE(t.fx.service->requestsFor("logout").empty());
}

struct SilentQuitCase {
    const char* name;
    Held held;
    const char* firstRoute;  // the leave the silent service takes and never answers
};

TEST(OnlineLeaveWaits, QuitWithASilentServiceEndsWithinTheTimeoutAndTheWorkerJoinsAtOnce) {
    const SilentQuitCase cases[] = {
        {"the own room", Held::room, "safe_room/leave"},
        {"a co-op mission", Held::mission, "progression/save"},
    };
    for (const SilentQuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(holdWithASilentService(t, c.held));
        ASSERT_NO_FATAL_FAILURE(pressQuit(t, c.held));
        const std::int64_t took = t.framesUntil([&] { return t.game().quitLeave.stop; },
                                                SILENT_TIMEOUT_MS + TIMEOUT_WORDS_SLACK_MS);
        EXPECT_GE(took, 0) << t.game().online.statusText;
        const std::vector<std::string> routes = routesOf(*t.fx.service);
        EXPECT_NE(std::find(routes.begin(), routes.end(), c.firstRoute), routes.end());
        EXPECT_TRUE(tearDownEnds(t)) << "closing waited for the silent service";
    }
}

struct CloseCase {
    const char* name;
    bool quitFirst;  // QUIT pressed, its leave out; else LOG OUT's
};

TEST(OnlineLeaveWaits, ClosingTheWindowWithRequestsOutEndsAtOnce) {
    const CloseCase cases[] = {{"QUIT's leave out", true}, {"LOG OUT's leave out", false}};
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(t.start());
        ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
        t.game().onlineClient.transferTimeoutMs = LONG_TIMEOUT_MS;
        t.fx.service->hangAfter.store(0);
        if (c.quitFirst) {
            ASSERT_NO_FATAL_FAILURE(pressQuit(t, Held::room));
        } else {
            t.press(UiScreen::GlobalWorld, test::frontEntryOf(t.game(), UiScreen::GlobalWorld, ControlAction::logOut));
        }
        t.frame();
        ASSERT_TRUE(onlineRequestsPending(t.game().onlineRequests));
        SDL_Event quit{};
        quit.type = SDL_EVENT_QUIT;
        t.fx.send(quit);
        EXPECT_FALSE(t.fx.running);
        EXPECT_TRUE(tearDownEnds(t)) << "closing waited for the silent service";
    }
}

TEST(OnlineLeaveWaits, LogOutLeavesTheRoomThenSignsOutWhileFramesGoOn) {
    for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
        SCOPED_TRACE(latency);
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(t.start());
        t.fx.service->answer("logout", R"({"ok":true})");
        ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
        t.fx.service->latencyMs.store(latency);
        t.fx.service->clearRequests();
        const int logOut = test::frontEntryOf(t.game(), UiScreen::GlobalWorld, ControlAction::logOut);
        t.press(UiScreen::GlobalWorld, logOut);
        EXPECT_EQ(t.game().online.statusText, "LOGGING OUT...");
        EXPECT_TRUE(pendingIn(frontScreenControlsOf(entryScreensViewOf(t.game())), ControlAction::logOut));
        EXPECT_TRUE(drawnPending(t.game(), ControlAction::logOut));
        t.press(UiScreen::GlobalWorld, logOut);
        ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().frontend.ui == UiScreen::Title; }), 0)
            << t.game().online.statusText;
        EXPECT_EQ(t.game().online.statusText, "LOGGED OUT");
        EXPECT_TRUE(t.game().onlineClient.token.empty());
        EXPECT_FALSE(t.game().online.onlineSafeRoomActive);
        EXPECT_EQ(leaveRoutes(*t.fx.service, LEAVE_ROUTES), (std::vector<std::string>{"safe_room/leave", "logout"}));
    }
}

// The world map's presence check falls due while LOG OUT's sign-out is out with a slow service:
// it is not sent behind the sign-out, so nothing reaches the service once the session ended.
TEST(OnlineLeaveWaits, NoPresenceCheckFollowsALogOutFromTheWorldMap) {
    // The check falls due this long after the press, well inside the slow sign-out.
    constexpr std::uint64_t DUE_AFTER_PRESS_MS = 40;
    OnlineWaitRig t;
    ASSERT_NO_FATAL_FAILURE(t.start());
    t.fx.service->answer("logout", R"({"ok":true})");
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    t.fx.service->answer("safe_room/leave", R"({"ok":true})");
    t.game().finishOnlineSafeRoomVisit();  // the pause menu's LEAVE: to the bay, no room held
    ASSERT_GE(t.framesUntil([&] { return t.idle() && !t.game().online.onlineSafeRoomActive; }), 0)
        << t.game().online.statusText;
    ASSERT_GT(t.game().onlineClient.characterId, 0);
    const std::size_t from = t.beginRun(test::LEFT_SCREEN_SERVICE_MS);
    const int logOut = test::frontEntryOf(t.game(), UiScreen::GlobalWorld, ControlAction::logOut);
    ASSERT_GE(logOut, 0);
    t.game().online.lastHeartbeatTick = t.game().nowMs() - HEARTBEAT_PERIOD_MS + DUE_AFTER_PRESS_MS;
    t.press(UiScreen::GlobalWorld, logOut);
    ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().frontend.ui == UiScreen::Title; }), 0)
        << t.game().online.statusText;
    // The answer took that many frames on the test clock; the check was due for most of them.
    EXPECT_GE(t.framesRun, test::LEFT_SCREEN_SERVICE_MS / static_cast<int>(test::FRAME_60HZ_MS));
    EXPECT_EQ(t.requestLog(from, {"logout", "presence/heartbeat"}), (std::vector<std::string>{"logout "}));
    EXPECT_EQ(t.game().online.statusText, "LOGGED OUT");
}

// Whether the frame as drawn shows words as one text.
bool drawnText(Game& game, const std::string& words) {
    UiDrawLog log;
    log.recordOnly = true;
    Ui3DGLFrame frame;
    game.fillUiFrame(frame);
    game.renderer3d.uiLog = &log;
    game.renderer3d.drawUiOverlay(frame, 1280, 720);
    game.renderer3d.uiLog = nullptr;
    return std::any_of(log.records.begin(), log.records.end(), [&](const UiDrawRecord& r) { return r.text == words; });
}

// The bay's calls: the press is pending until the answer is in and a press meanwhile sends nothing.
struct BayCase {
    const char* name;
    const char* route;
    const char* waitWords;
};

TEST(OnlineLeaveWaits, CreatingAndDeletingAnOperativeWaitDrawingAndSendOnce) {
    const BayCase cases[] = {
        {"create", "character/create", "CREATING OPERATIVE..."},
        {"delete", "character/delete", "DELETING OPERATIVE..."},
    };
    for (const BayCase& c : cases) {
        std::vector<std::vector<std::string>> logs;
        for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(latency));
            const bool create = std::string(c.name) == "create";
            OnlineWaitRig t;
            ASSERT_NO_FATAL_FAILURE(t.start());
            test::FakeOnlineService& service = *t.fx.service;
            if (create) {
                service.answer("login",
                               R"({"ok":true,"token":"session-7","id":5,"account_name":"OPS","characters":[]})");
                service.answer("character/create", R"({"ok":true,"characters":[{"id":77,"name":"KIT","level":1,)"
                                                   R"("safe_room_level":3}],"character":{"id":77}})");
            } else {
                service.answer("login", R"({"ok":true,"token":"session-7","id":5,"account_name":"OPS","characters":[)"
                                        R"({"id":77,"name":"KIT","level":4},{"id":78,"name":"RAVEN","level":2}]})");
                service.answer("character/delete",
                               R"({"ok":true,"characters":[{"id":77,"name":"KIT","level":4}]})");
            }
            t.typeLogin();
            t.press(UiScreen::OnlineAccount, ACCOUNT_ENTRY_LOGIN);
            ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().frontend.ui == UiScreen::OperativeBay; }), 0);
            service.latencyMs.store(latency);
            int entry = CREATE_ENTRY_CONFIRM;
            if (create) {
                ASSERT_TRUE(t.game().online.characterCreateOpen);
                t.game().online.characterNameInput = "KIT";
            } else {
                t.game().online.characterIndex = 1;
                entry = BAY_ENTRY_DELETE;
                t.press(UiScreen::OperativeBay, entry);  // arms the confirmation
            }
            t.press(UiScreen::OperativeBay, entry);
            EXPECT_EQ(t.game().online.statusText, c.waitWords);
            const ControlAction sent = create ? ControlAction::createOperative : ControlAction::deleteOperative;
            EXPECT_TRUE(pendingIn(frontScreenControlsOf(entryScreensViewOf(t.game())), sent));
            EXPECT_TRUE(drawnPending(t.game(), sent));
            t.press(UiScreen::OperativeBay, entry);  // while its request is out
            t.frame();
            if (create) {
                ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().online.onlineSafeRoomActive; }), 0)
                    << t.game().online.statusText;
                EXPECT_EQ(t.game().onlineClient.characterId, 77);
                EXPECT_FALSE(t.game().online.characterCreateOpen);
            } else {
                ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
                EXPECT_EQ(t.game().online.statusText, "OPERATIVE DELETED PERMANENTLY");
                ASSERT_EQ(t.game().onlineClient.characters.size(), 1u);
                EXPECT_EQ(t.game().onlineClient.characters[0].id, 77);
                EXPECT_EQ(t.game().online.characterIndex, 0);
                EXPECT_FALSE(drawnPending(t.game(), sent));
            }
            EXPECT_EQ(service.requestsFor(c.route).size(), 1u);
            // Up to the room's visit: the room's poller reads after it at its own pace.
            std::vector<std::string> log = routesOf(service);
            const auto visit = std::find(log.begin(), log.end(), "safe_room/visit");
            if (visit != log.end()) log.erase(visit + 1, log.end());
            logs.push_back(log);
        }
        ASSERT_EQ(logs.size(), 2u);
        EXPECT_EQ(logs[0], logs[1]) << c.name;
    }
}

// Signing out from the bay ends every wait, whatever channel it was on: requests still out from
// the room (a purchase, a friend request, a market read, a colour saved...) hold their channels
// until their answers, and their answers belong to the session that ended.
TEST(OnlineLeaveWaits, SigningOutFromTheBayEndsEveryWait) {
    OnlineWaitRig t;
    ASSERT_NO_FATAL_FAILURE(t.start());
    t.fx.service->answer("logout", R"({"ok":true})");
    t.typeLogin();
    t.press(UiScreen::OnlineAccount, ACCOUNT_ENTRY_LOGIN);
    ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().frontend.ui == UiScreen::OperativeBay; }), 0);
    OnlineWaits& waits = t.game().waits;
    for (std::size_t c = 0; c < WAIT_CHANNEL_COUNT; ++c) {
        const auto channel = static_cast<WaitChannel>(c);
        ASSERT_NE(beginRequest(waits, onlineRequest(OnlineWaitFor::socialRequest, channel), UiScreen::InWorld), 0u);
    }
    t.fx.press(SDL_SCANCODE_ESCAPE);  // the bay's way back signs out
    EXPECT_EQ(t.game().frontend.ui, UiScreen::OnlineAccount);
    for (std::size_t c = 0; c < WAIT_CHANNEL_COUNT; ++c) {
        EXPECT_FALSE(channelBusy(waits, static_cast<WaitChannel>(c))) << "channel " << c;
    }
}

// A create whose form was closed by Esc opens nothing when its answer comes: the new operative
// waits in the list and the world is not entered.
TEST(OnlineLeaveWaits, ACreateAnsweredAfterTheFormClosedEntersNothing) {
    OnlineWaitRig t;
    ASSERT_NO_FATAL_FAILURE(t.start());
    test::FakeOnlineService& service = *t.fx.service;
    service.answer("character/create", R"({"ok":true,"characters":[{"id":77,"name":"KIT","level":4},)"
                                       R"({"id":79,"name":"NOVA","level":1}],"character":{"id":79}})");
    t.typeLogin();
    t.press(UiScreen::OnlineAccount, ACCOUNT_ENTRY_LOGIN);
    ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().frontend.ui == UiScreen::OperativeBay; }), 0);
    t.press(UiScreen::OperativeBay, BAY_ENTRY_NEW);
    ASSERT_TRUE(t.game().online.characterCreateOpen);
    service.latencyMs.store(200);
    t.game().online.characterNameInput = "NOVA";
    t.press(UiScreen::OperativeBay, CREATE_ENTRY_CONFIRM);
    t.frame();
    t.fx.press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(t.game().online.characterCreateOpen);
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(t.game().frontend.ui, UiScreen::OperativeBay);
    EXPECT_FALSE(t.game().online.characterCreateOpen);
    EXPECT_EQ(t.game().onlineClient.characters.size(), 2u);  // the state is updated
    EXPECT_TRUE(service.requestsFor("presence/heartbeat").empty()) << "the world was not entered";
    EXPECT_FALSE(t.game().online.onlineSafeRoomActive);
    EXPECT_EQ(service.requestsFor("character/create").size(), 1u);
}

// The pause menu's LEAVE from the room to the bay, and LOG OUT while a mission is under way (the
// mission ended as leaving it ends it, then the session): the pressed control is pending, a
// second press sends nothing, the frames keep coming, Esc does not walk away from a leave under
// way, and a slow service ends where a quick one does with the same requests.
struct LeavePress {
    const char* name;
    Held held;
    UiScreen screen;
    ControlAction control;
    const char* waitWords;
    // Where it ends.
    UiScreen endsOn;
    const char* endWords;
    bool signedIn;
    std::vector<std::string> routes;
};

int pressEntry(OnlineWaitRig& t, const LeavePress& c) {
    return c.screen == UiScreen::Pause ? PAUSE_LEAVE_ENTRY : test::frontEntryOf(t.game(), c.screen, c.control);
}

bool shownPending(Game& game, UiScreen screen, ControlAction action) {
    return screen == UiScreen::Pause ? pendingIn(menuScreenControlsOf(entryScreensViewOf(game)), action) : drawnPending(game, action);
}

const LeavePress LEAVE_PRESSES[] = {
    {"LEAVE to the bay", Held::room, UiScreen::Pause, ControlAction::leavePlace, "LEAVING SAFE ROOM...",
     UiScreen::OperativeBay, "SAFE ROOM CLOSED // SELECT OPERATIVE", true, {"safe_room/leave"}},
    {"LOG OUT in a mission", Held::mission, UiScreen::GlobalWorld, ControlAction::logOut, "SAVING PROGRESSION...",
     UiScreen::Title, "LOGGED OUT", false, {"progression/save", "mission/leave", "logout"}},
};

struct LeaveEnd {
    UiScreen ui;
    std::string status;
    bool roomActive;
    bool missionActive;
    bool signedIn;
    std::vector<std::string> routes;
    bool operator==(const LeaveEnd&) const = default;
};

TEST(OnlineLeaveWaits, LeaveToTheBayAndLogOutOfAMissionWaitDrawingAndEndAsWithAQuickService) {
    for (const LeavePress& c : LEAVE_PRESSES) {
        std::vector<LeaveEnd> ends;
        for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(latency));
            OnlineWaitRig t;
            ASSERT_NO_FATAL_FAILURE(holdWithTheServiceAway(t, c.held, latency));

            const int entry = pressEntry(t, c);
            ASSERT_GE(entry, 0);
            t.press(c.screen, entry);
            EXPECT_EQ(t.game().online.statusText, c.waitWords);
            EXPECT_TRUE(shownPending(t.game(), c.screen, c.control));
            t.press(c.screen, entry);
            // Esc does not walk away from a leave under way.
            t.fx.press(SDL_SCANCODE_ESCAPE);
            EXPECT_EQ(t.game().frontend.ui, c.screen);

            ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().frontend.ui == c.endsOn; }), 0)
                << t.game().online.statusText;
            EXPECT_FALSE(shownPending(t.game(), c.screen, c.control));
            if (latency > 0) t.expectDrewThroughTheWaits(c.name, latency, 20);
            ends.push_back(LeaveEnd{t.game().frontend.ui, t.game().online.statusText,
                                    t.game().online.onlineSafeRoomActive, t.game().online.onlineMissionActive,
                                    !t.game().onlineClient.token.empty(), leaveRoutes(*t.fx.service, LEAVE_ROUTES)});
        }
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_EQ(ends[0], (LeaveEnd{c.endsOn, c.endWords, false, false, c.signedIn, c.routes})) << c.name;
        EXPECT_EQ(ends[0], ends[1]) << c.name;
    }
}

// A silent service: within the timeout the leave is left all the same, to the bay (LEAVE) or to
// the sign-in screen (LOG OUT, from the room or from a mission), and the screen reached says the
// service did not answer, and what went unsaved. Nothing after the unanswered step is asked: the
// service keeps what it holds for the next sign-in.
struct SilentLeave {
    const char* name;
    Held held;
    UiScreen screen;
    ControlAction control;
    UiScreen endsOn;
    const char* words;
    bool signedIn;
    std::vector<std::string> routes;
};

TEST(OnlineLeaveWaits, ALeaveTheServiceDoesNotAnswerIsLeftAllTheSameAndSaysSo) {
    const SilentLeave cases[] = {
        {"LEAVE to the bay", Held::room, UiScreen::Pause, ControlAction::leavePlace, UiScreen::OperativeBay,
         "SAFE ROOM CLOSED // THE SERVICE DID NOT ANSWER IN TIME", true, {"safe_room/leave"}},
        {"LOG OUT from the room", Held::room, UiScreen::GlobalWorld, ControlAction::logOut, UiScreen::OnlineAccount,
         "LOGGED OUT // THE SERVICE DID NOT ANSWER IN TIME", false, {"safe_room/leave"}},
        {"LOG OUT in a mission", Held::mission, UiScreen::GlobalWorld, ControlAction::logOut, UiScreen::OnlineAccount,
         "LOGGED OUT // PROGRESSION NOT SAVED // THE SERVICE DID NOT ANSWER IN TIME", false, {"progression/save"}},
    };
    for (const SilentLeave& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(holdWithASilentService(t, c.held));
        const int entry = c.screen == UiScreen::Pause ? PAUSE_LEAVE_ENTRY
                                                       : test::frontEntryOf(t.game(), c.screen, c.control);
        ASSERT_GE(entry, 0);
        t.press(c.screen, entry);
        const std::int64_t took = t.framesUntil([&] { return t.game().online.statusText == c.words; },
                                                SILENT_TIMEOUT_MS + TIMEOUT_WORDS_SLACK_MS);
        EXPECT_GE(took, 0) << t.game().online.statusText;
        EXPECT_EQ(t.game().frontend.ui, c.endsOn);
        EXPECT_TRUE(drawnText(t.game(), c.words));
        EXPECT_FALSE(t.game().online.onlineSafeRoomActive);
        EXPECT_FALSE(t.game().online.onlineMissionActive);
        EXPECT_EQ(!t.game().onlineClient.token.empty(), c.signedIn);
        EXPECT_EQ(leaveRoutes(*t.fx.service, LEAVE_ROUTES), c.routes);
    }
}

// QUIT pressed while the pause menu's LEAVE or LOG OUT is still out takes the leave over: the game
// stops only once the session is signed out at the service.
struct QuitOverLeave {
    const char* name;
    Held held;
    UiScreen screen;  // where the first leave is pressed
    ControlAction control;
};

TEST(OnlineLeaveWaits, QuitOverALeaveStillOutSignsOutBeforeTheGameStops) {
    const QuitOverLeave cases[] = {
        {"LEAVE to the bay", Held::room, UiScreen::Pause, ControlAction::leavePlace},
        {"LOG OUT from the room", Held::room, UiScreen::GlobalWorld, ControlAction::logOut},
        {"LOG OUT in a mission", Held::mission, UiScreen::GlobalWorld, ControlAction::logOut},
    };
    for (const QuitOverLeave& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(holdWithTheServiceAway(t, c.held, test::SLOW_SERVICE_MS));
        const int entry = c.screen == UiScreen::Pause ? PAUSE_LEAVE_ENTRY
                                                       : test::frontEntryOf(t.game(), c.screen, c.control);
        ASSERT_GE(entry, 0);
        t.press(c.screen, entry);
        ASSERT_TRUE(channelBusy(t.game().waits, WaitChannel::leave)) << "the first leave is out";
        ASSERT_NO_FATAL_FAILURE(pressQuit(t, c.held));
        ASSERT_GE(t.framesUntil([&] { return t.game().quitLeave.stop; }), 0) << t.game().online.statusText;
        EXPECT_FALSE(t.fx.service->requestsFor("logout").empty()) << "the game stopped still signed in";
    }
}

// A background read the service holds when QUIT is pressed (the arena status in the room) is
// given up: the leave goes out at once, long before the read's own limit. A progression save the
// service holds is no read: the leave goes out once it timed out. Either way the game stops with
// the leave's answer, the mission's progression saved again before the mission is left, and
// within the timeout from when the leave went out.
struct HungQuit {
    const char* name;
    Held held;
    const char* hungRoute;
    bool givenUp;  // the hung request is a background read
    std::vector<std::string> routes;
};

TEST(OnlineLeaveWaits, QuitGoesAheadOfAHungBackgroundRequestAndEndsATimeoutAfterItsLeaveWentOut) {
    const HungQuit cases[] = {
        {"the arena status in the room", Held::room, "pvp/status", true,
         {"pvp/status", "safe_room/leave", "logout"}},
        {"a progression save in a mission", Held::mission, "progression/save", false,
         {"progression/save", "progression/save", "mission/leave", "logout"}},
    };
    for (const HungQuit& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(holdWithTheServiceAway(t, c.held, 0));
        // The first request on the route is held for good.
        auto asked = std::make_shared<std::atomic<int>>(0);
        t.fx.service->handle(c.hungRoute, [asked](const test::FakeRequest&) {
            test::FakeAnswer answer{200, R"({"ok":true})"};
            answer.neverAnswer = (*asked)++ == 0;
            return answer;
        });
        t.game().onlineClient.transferTimeoutMs = SILENT_TIMEOUT_MS;
        t.fx.service->clearRequests();
        if (c.held == Held::room) {
            readArenaStatus(roomContextOf(t.game()));
        } else {
            queueProgressionSave(missionContextOf(t.game()));
        }
        ASSERT_GE(t.framesUntil([&] { return !t.fx.service->requestsFor(c.hungRoute).empty(); }), 0);
        const std::int64_t hungAt = t.clock.nowMs();
        // The leave's requests are answered, each a while late.
        t.fx.service->latencyMs.store(test::SLOW_SERVICE_MS);

        ASSERT_NO_FATAL_FAILURE(pressQuit(t, c.held));
        const std::string& leaveRoute = c.routes[1];
        const std::size_t leaveSent = c.givenUp ? 1u : 2u;
        ASSERT_GE(t.framesUntil([&] { return t.fx.service->requestsFor(leaveRoute).size() == leaveSent; }), 0)
            << t.waitState();
        const std::int64_t sentAt = t.clock.nowMs();
        if (c.givenUp) EXPECT_LT(sentAt - hungAt, SILENT_TIMEOUT_MS) << "the leave waited for the held read";
        const std::int64_t took = t.framesUntil([&] { return t.game().quitLeave.stop; },
                                                SILENT_TIMEOUT_MS + TIMEOUT_WORDS_SLACK_MS);
        EXPECT_GE(took, 0) << t.game().online.statusText;
        // The game stopped once the service let go of everything, not before.
        EXPECT_EQ(leaveRoutes(*t.fx.service, QUIT_ROUTES), c.routes);
    }
}

// The pause menu closed by RESUME while its LEAVE is out: once asked, the service lets go of the
// room, so the leave is seen through and the bay shows when the answer is in.
TEST(OnlineLeaveWaits, ALeaveToTheBayIsSeenThroughAfterThePauseMenuClosed) {
    OnlineWaitRig t;
    ASSERT_NO_FATAL_FAILURE(holdWithTheServiceAway(t, Held::room, test::SLOW_SERVICE_MS));
    t.press(UiScreen::Pause, PAUSE_LEAVE_ENTRY);
    t.press(UiScreen::Pause, PAUSE_RESUME_ENTRY);
    EXPECT_EQ(t.game().frontend.ui, UiScreen::InWorld);
    EXPECT_TRUE(t.game().online.onlineSafeRoomActive) << "the room is left once the service says so";
    ASSERT_GE(t.framesUntil([&] { return t.idle() && t.game().frontend.ui == UiScreen::OperativeBay; }), 0)
        << t.game().online.statusText;
    EXPECT_FALSE(t.game().online.onlineSafeRoomActive);
    EXPECT_EQ(t.game().online.statusText, "SAFE ROOM CLOSED // SELECT OPERATIVE");
    EXPECT_EQ(t.fx.service->requestsFor("safe_room/leave").size(), 1u);
}

// The hub's lists opened and left (F5, F6, F7) and the field pack opened (GEAR) while the service
// holds their reads: the first read is in flight, the others wait behind it. QUIT, LOG OUT and
// LEAVE each go out within a frame of the press, the reads given up (none that waited ever
// reaches the service, none says it failed), and end as they do with nothing held, well within
// the time limit counted from the press.
constexpr long HELD_READ_TIMEOUT_MS = 3000;
const std::vector<std::string> HELD_LIST_READS = {"channels/list", "friends/list", "safe_room/requests",
                                                  "party/status", "mission/status", "inventory/list"};
// Routes only the lists' reads ask (a leave's own reads ask the party and the inventory as well).
const std::vector<std::string> LIST_ONLY_ROUTES = {"friends/list", "safe_room/requests", "mission/status"};

struct LeaveBehindReads {
    const char* name;
    UiScreen screen;
    ControlAction control;
    std::function<bool(Game&)> ended;
    const char* endWords;  // nullptr: the game stops
    std::vector<std::string> routes;  // the leave's own steps
};

TEST(OnlineLeaveWaits, ALeaveGoesOutWithinAFrameOfThePressWhateverListReadsTheServiceHolds) {
    const LeaveBehindReads cases[] = {
        {"QUIT", UiScreen::Pause, ControlAction::quitGame, [](Game& g) { return g.quitLeave.stop; }, nullptr,
         {"safe_room/leave", "logout"}},
        {"LOG OUT", UiScreen::GlobalWorld, ControlAction::logOut,
         [](Game& g) { return g.frontend.ui == UiScreen::Title; }, "LOGGED OUT", {"safe_room/leave", "logout"}},
        {"LEAVE", UiScreen::Pause, ControlAction::leavePlace,
         [](Game& g) { return g.frontend.ui == UiScreen::OperativeBay; }, "SAFE ROOM CLOSED // SELECT OPERATIVE",
         {"safe_room/leave"}},
    };
    for (const LeaveBehindReads& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineWaitRig t;
        ASSERT_NO_FATAL_FAILURE(t.enterRoomWithoutPolls());
        test::FakeOnlineService& service = *t.fx.service;
        // A read asked before the leave is pressed is held until the game gives it up; the
        // leave's own reads are answered.
        auto leavePressed = std::make_shared<std::atomic<bool>>(false);
        for (const std::string& route : HELD_LIST_READS) {
            service.handle(route, [leavePressed](const test::FakeRequest&) {
                test::FakeAnswer answer{200, R"({"ok":true})"};
                answer.neverAnswer = !leavePressed->load();
                return answer;
            });
        }
        service.answer("safe_room/leave", R"({"ok":true})");
        service.answer("logout", R"({"ok":true})");
        t.game().onlineClient.transferTimeoutMs = HELD_READ_TIMEOUT_MS;
        service.clearRequests();

        for (const int hotkey : {SDL_SCANCODE_F5, SDL_SCANCODE_F6, SDL_SCANCODE_F7}) {
            t.game().setUi(UiScreen::InWorld);
            t.fx.press(hotkey);
            ASSERT_NE(t.game().frontend.ui, UiScreen::InWorld) << "the hotkey opened no list";
            t.frame();
            t.fx.press(SDL_SCANCODE_ESCAPE);
        }
        t.game().setUi(UiScreen::InWorld);
        pressTopBarButton(roomContextOf(t.game()), HUD_BUTTON_GEAR);
        ASSERT_GE(t.framesUntil([&] { return service.requestsFor("channels/list").size() == 1; }), 0);
        const std::string bannerBefore = t.game().core.statusText;

        const int entry = c.screen == UiScreen::Pause
                              ? (c.control == ControlAction::quitGame ? PAUSE_QUIT_ENTRY : PAUSE_LEAVE_ENTRY)
                              : test::frontEntryOf(t.game(), c.screen, c.control);
        ASSERT_GE(entry, 0);
        leavePressed->store(true);
        t.press(c.screen, entry);
        // The next frame finds the leave taken by the request worker, its requests on their way;
        // the stand-in has it long before a held read's time limit could have run out.
        t.frame();
        EXPECT_FALSE(onlineLeaveWaiting(t.game().onlineRequests)) << "the leave waits behind the reads";
        const std::int64_t sent = t.framesUntil([&] { return !service.requestsFor("safe_room/leave").empty(); });
        ASSERT_GE(sent, 0) << t.waitState();
        EXPECT_LT(sent, static_cast<std::int64_t>(HELD_READ_TIMEOUT_MS / 2)) << "the leave waited behind the reads";
        const std::int64_t ended = t.framesUntil([&] { return c.ended(t.game()); }, HELD_READ_TIMEOUT_MS);
        EXPECT_GE(ended, 0) << t.waitState();
        if (c.endWords != nullptr) {
            ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0) << t.waitState();
            EXPECT_EQ(t.game().online.statusText, c.endWords);
        }
        EXPECT_EQ(t.game().core.statusText, bannerBefore) << "a read given up for the leave spoke";
        EXPECT_EQ(leaveRoutes(service, {"safe_room/leave", "logout"}), c.routes);
        EXPECT_EQ(service.requestsFor("channels/list").size(), 1u);
        EXPECT_EQ(leaveRoutes(service, LIST_ONLY_ROUTES), std::vector<std::string>{}) << "a read that waited went out";
    }
}

}  // namespace
}  // namespace vn
