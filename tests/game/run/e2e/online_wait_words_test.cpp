// A wait's words with a slow or silent service: a leave, QUIT or the mission's end shows what it
// waits for on whatever the player sees until it ends, well past the time a status line shows
// over the world, with a later line beside them rather than over them, and the room's link the
// leave closes is not reported lost; the deploy's loading screen says it waits for the service
// and that Esc leaves it. Judged on the drawn frames at every frame of the test clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "game/game.h"
#include "game/rules/online/online_status.h"
#include "game/rules/online/online_wait.h"
#include "game/rules/screens/ui_rules.h"
#include "game/run/loading_screen_frame_game.h"
#include "game/service/online_mission_rules.h"
#include "online_mission_wait_rig.h"

namespace vn {
namespace wait_words {
namespace {

using test::MissionWaitsRig;

// The service's time limit on a request in the cases that hold a route: longer than a status line
// shows over the world, so the wait outlasts it.
constexpr long LONG_TIMEOUT_MS = 12000;
// How long a wait must have lasted for the case to show anything: past a status line's own time.
constexpr std::int64_t PAST_A_LINE_MS = static_cast<std::int64_t>(ONLINE_STATUS_SHOWN_MS) + 1000;
// A slow service, as far away as the one that made the mission's leave take 47 s.
constexpr int SLOW_MS = 3000;
// When the later answer's line comes, after the press.
constexpr std::int64_t LATE_LINE_AFTER_MS = 2000;
constexpr const char* LATE_LINE = "PARTY INVITE DECLINED";
constexpr const char* LOST_LINK = "REALTIME LOST";
constexpr int PAUSE_RESUME_ENTRY = 0;
// How long the deploy's loading screen stays up at least: a silent service's time limit, nearly.
constexpr std::int64_t DEPLOY_WAITED_MS = 5000;

// The texts the player sees now: the loading screen, the HUD over the world, or the menu shown.
std::vector<std::string> seen(MissionWaitsRig& t) {
    std::vector<std::string> texts;
    Game& game = t.game();
    if (game.mission.loadingActive) {
        const Ui3DGLFrame frame = loadingScreenFrame(game.mission, game.clock);
        return {frame.loadingTitle, frame.loadingStep, frame.footer};
    }
    UiDrawLog log;
    if (game.frontend.ui == UiScreen::InWorld) {
        log.recordOnly = true;
        t.fx.drawHud(log);
    } else {
        log = t.drawnMenus();
    }
    for (const UiDrawRecord& r : log.records) {
        if (!r.text.empty()) texts.push_back(r.text);
    }
    return texts;
}

bool seenWith(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& s : texts) all += "[" + s + "]";
    return all;
}

// Signed in and in the own room, the room's link timed by the test clock from now on with the
// session server sending nothing: a link kept meanwhile stalls in a few seconds.
void inTheRoom(MissionWaitsRig& t) {
    ASSERT_NO_FATAL_FAILURE(t.startWithMission());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    const std::int64_t from = t.clock.nowMs();
    t.game().realtime.clockMs = [&t, from] { return t.linkMs + static_cast<std::uint64_t>(t.clock.nowMs() - from); };
}

// Signed in, deployed from the hub and in the mission.
void inTheMission(MissionWaitsRig& t) {
    ASSERT_NO_FATAL_FAILURE(t.startWithMission());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    ASSERT_NO_FATAL_FAILURE(t.pressDeploy());
    ASSERT_GE(t.framesUntil([&] { return t.deployed(); }), 0) << t.game().online.statusText;
}

// The service holds route unanswered up to the long time limit.
void holdRoute(MissionWaitsRig& t, const char* route) {
    t.game().onlineClient.transferTimeoutMs = LONG_TIMEOUT_MS;
    t.fx.service->hang(route);
}

void pauseAndPress(MissionWaitsRig& t, int entry) {
    t.fx.press(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(t.game().frontend.ui, UiScreen::Pause);
    t.pressHere(entry);
}

// A mission is left or quit through the warning's YES.
void pauseAndConfirm(MissionWaitsRig& t, int entry) {
    ASSERT_NO_FATAL_FAILURE(pauseAndPress(t, entry));
    ASSERT_EQ(t.game().frontend.ui, UiScreen::ConfirmAbandonRun);
    t.pressHere(WARNING_YES_ENTRY);
}

// The places a wait is pressed from, with the service made slow or silent there.
void roomLeaveHeld(MissionWaitsRig& t) {
    ASSERT_NO_FATAL_FAILURE(inTheRoom(t));
    holdRoute(t, "safe_room/leave");
}

void missionSaveHeld(MissionWaitsRig& t) {
    ASSERT_NO_FATAL_FAILURE(inTheMission(t));
    holdRoute(t, "progression/save");
}

void missionServiceSlow(MissionWaitsRig& t) {
    ASSERT_NO_FATAL_FAILURE(inTheMission(t));
    t.delayService(SLOW_MS);
}

struct WaitWordsCase {
    const char* name;
    std::function<void(MissionWaitsRig&)> enter;  // in place, the service made slow or silent
    std::function<void(MissionWaitsRig&)> press;
    const char* words;
    WaitChannel channel;
};

TEST(OnlineWaitWords, AWaitsWordsStayDrawnUntilItEndsWithALaterLineBesideThem) {
    const WaitWordsCase cases[] = {
        {"LEAVE from the room's pause menu", roomLeaveHeld,
         [](MissionWaitsRig& t) { pauseAndPress(t, PAUSE_LEAVE_ENTRY); }, "LEAVING SAFE ROOM...", WaitChannel::leave},
        {"LEAVE, then RESUME to the room", roomLeaveHeld,
         [](MissionWaitsRig& t) {
             pauseAndPress(t, PAUSE_LEAVE_ENTRY);
             t.pressHere(PAUSE_RESUME_ENTRY);
             ASSERT_EQ(t.game().frontend.ui, UiScreen::InWorld);
         },
         "LEAVING SAFE ROOM...", WaitChannel::leave},
        {"QUIT from the room's pause menu", roomLeaveHeld,
         [](MissionWaitsRig& t) { pauseAndPress(t, PAUSE_QUIT_ENTRY); }, "QUITTING // LEAVING ONLINE PLAY...",
         WaitChannel::leave},
        {"QUIT from a mission", missionSaveHeld, [](MissionWaitsRig& t) { pauseAndConfirm(t, PAUSE_QUIT_ENTRY); },
         "QUITTING // LEAVING ONLINE PLAY...", WaitChannel::leave},
        {"RETURN TO SAFE ROOM from a mission, the save held", missionSaveHeld,
         [](MissionWaitsRig& t) { pauseAndConfirm(t, PAUSE_LEAVE_ENTRY); }, "SAVING PROGRESSION...",
         WaitChannel::mission},
        {"RETURN TO SAFE ROOM from a mission, the service slow", missionServiceSlow,
         [](MissionWaitsRig& t) { pauseAndConfirm(t, PAUSE_LEAVE_ENTRY); }, "SAVING PROGRESSION...",
         WaitChannel::mission},
    };
    for (const WaitWordsCase& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(c.enter(t));
        const std::int64_t pressedAt = t.clock.nowMs();
        ASSERT_NO_FATAL_FAILURE(c.press(t));
        ASSERT_TRUE(channelBusy(t.game().waits, c.channel));
        const OnlineWaitFor waited = waitOn(t.game().waits, c.channel).what;

        // Every frame the wait of the press is out, on the test clock: its words are seen (the
        // loading screen of the trip home says its own), and no link is reported lost.
        bool lateLineSent = false;
        bool allSeen = true;
        int framesChecked = 0;
        std::int64_t lastChecked = 0;
        const auto out = [&] {
            return waitOn(t.game().waits, c.channel).what == waited && !t.game().quitLeave.stop;
        };
        // Whether the frame drawn shows the words (and part too, when given) and no lost link.
        const auto shows = [&](const char* part) {
            const std::int64_t since = t.clock.nowMs() - pressedAt;
            const std::vector<std::string> texts = seen(t);
            const bool fine = seenWith(texts, c.words) && (part == nullptr || seenWith(texts, part)) &&
                              !seenWith(texts, LOST_LINK);
            EXPECT_TRUE(fine) << since << " ms: " << joined(texts);
            allSeen = allSeen && fine;
            ++framesChecked;
            lastChecked = since;
            return fine;
        };
        const std::int64_t took = t.framesUntil([&] {
            if (!out()) return true;
            if (!lateLineSent && t.clock.nowMs() - pressedAt >= LATE_LINE_AFTER_MS) {
                setOnlineStatus(t.game().online, LATE_LINE);
                t.frame();
                lateLineSent = true;
                if (!out()) return true;
                if (!t.game().mission.loadingActive && !shows(LATE_LINE)) return true;
            }
            if (t.game().mission.loadingActive) return false;
            return !shows(nullptr);  // one frame's failure says it
        });
        ASSERT_GE(took, 0) << t.waitState();
        if (!allSeen) continue;
        EXPECT_TRUE(lateLineSent);
        EXPECT_GT(framesChecked, 0);
        EXPECT_GE(lastChecked, PAST_A_LINE_MS) << "the wait ended before a line's time was out";
        EXPECT_EQ(t.game().online.statusText.find(LOST_LINK), std::string::npos) << t.game().online.statusText;
    }
}

// The deploy's loading screen, while the service is silent or slow, says it waits for the
// service and that Esc gives the deploy up, from the press until it closes.
struct DeployLoading {
    const char* name;
    std::function<void(MissionWaitsRig&)> serviceAway;
};

TEST(OnlineWaitWords, TheDeploysLoadingScreenSaysItWaitsForTheServiceAndThatEscLeaves) {
    const DeployLoading cases[] = {
        {"silent",
         [](MissionWaitsRig& t) { t.fx.service->hangAfter.store(static_cast<int>(t.fx.service->requestCount())); }},
        {"slow", [](MissionWaitsRig& t) { t.delayService(SLOW_MS); }},
    };
    for (const DeployLoading& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(t.startWithMission());
        ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
        c.serviceAway(t);
        const std::int64_t pressedAt = t.clock.nowMs();
        ASSERT_NO_FATAL_FAILURE(t.pressDeploy());
        ASSERT_TRUE(t.game().mission.loadingActive);
        std::int64_t shownFor = 0;
        const std::int64_t took = t.framesUntil([&] {
            if (!t.game().mission.loadingActive) return true;
            shownFor = t.clock.nowMs() - pressedAt;
            const std::string footer = loadingScreenFrame(t.game().mission, t.game().clock).footer;
            EXPECT_EQ(footer, DEPLOY_NOTE) << shownFor << " ms";
            return footer != DEPLOY_NOTE;
        });
        ASSERT_GE(took, 0) << t.waitState();
        EXPECT_GE(shownFor, DEPLOY_WAITED_MS) << "the loading screen closed before the service was waited for";
    }
}

}  // namespace
}  // namespace wait_words
}  // namespace vn
