// The entry's presses and answers over its own records, with no game object and no window: the
// service is the loopback stand-in, the clock the test's own, and every outlet into another
// family is recorded instead of run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fake_online_service.h"
#include "game/entry/front_screens_game.h"
#include "game/entry/menu_screens_game.h"
#include "game/entry/online_entry_game.h"
#include "game/rules/online/online_wait.h"
#include "test_support.h"

namespace vn::entry_records {
namespace {

constexpr auto HANG_GUARD = std::chrono::seconds(30);  // only against a hang; never a verdict

constexpr const char* LOGIN_NO_OPERATIVE = R"({"ok":true,"token":"tok-2","id":3,"characters":[]})";
constexpr const char* LOGIN_TWO_OPERATIVES =
    R"({"ok":true,"token":"tok-1","id":3,"account_name":"pilot","characters":[)"
    R"({"id":11,"name":"KESTREL","level":4},{"id":12,"name":"WREN","level":2}],"character_slots":{"max":3}})";

// The records the entry works on, as the game holds them, and the context over them.
struct EntryRecords {
    test::TempDir home;
    test::ScopedEnv dataHome{"XDG_DATA_HOME", home.path.string()};
    test::FakeOnlineService service;
    OnlineClient client;
    OnlineWaits waits;
    OnlineRuntimeState online;
    FrontendState frontend;
    GameplayCoreState core;
    PvpRuntimeState pvp;
    CombatLoadoutState combat;
    DragState drag;
    MissionRuntimeState mission;
    bool playerDowned = false;
    RealtimeClient realtime;
    QuitLeave quitLeave;
    AudioSystem audio;
    SettingsWriter settingsWriter;
    std::vector<std::string> runDiscardsOut;
    SafeRoomUiState safeRoomUi;
    std::uint64_t clockMs = 100'000;
    std::vector<UiScreen> shown;     // every screen shown, in order
    std::vector<GameStep> steps;    // every step left to the game or another family, in order
    OnlineRequestQueue queue;               // last: its worker stops before the rest goes

    EntryRecords() { client.apiUrl = service.apiUrl(); }
    ~EntryRecords() { stopOnlineRequestQueue(queue); }

    EntryContext context() {
        return EntryContext{
            .desk = ServiceDesk{client, queue, waits, online, frontend,
                                [this](UiScreen screen, int selection) {
                                    frontend.ui = screen;
                                    frontend.uiSelection = selection;
                                    shown.push_back(screen);
                                }},
            .core = core,
            .pvp = pvp,
            .combatLoadout = combat,
            .realtime = realtime,
            .quitLeave = quitLeave,
            .audio = audio,
            .settingsWriter = settingsWriter,
            .runDiscardsOut = runDiscardsOut,
            .nowMs = clockMs,
            .monitorName = "TEST MONITOR",
            .drag = drag,
            .safeRoomUi = safeRoomUi,
            .playerDowned = playerDowned,
            .steps = steps,
        };
    }

    // Takes the steps the run's session rules own, over these records, as the game takes them over
    // its own; any other step left fails the test.
    void takeSessionSteps() {
        for (const GameStep& step : std::exchange(steps, {})) {
            SessionContext session{.core = core, .frontend = frontend, .drag = drag, .mission = mission,
                                   .online = online, .pvp = pvp, .playerDowned = playerDowned,
                                   .savePath = home / "save.dat"};
            switch (step.kind) {
                case GameStepKind::abandonToTitle: abandonToTitle(session); break;
                case GameStepKind::backToWorldUnlessLeft:
                    backToWorldUnlessLeft(context().desk, static_cast<UiScreen>(step.argument));
                    break;
                default: ADD_FAILURE() << "an unexpected step: " << static_cast<int>(step.kind); break;
            }
        }
    }

    // Enter on entry `at` of the front screen `screen`, as the game presses the selected control.
    void pressFront(UiScreen screen, int at) {
        frontend.ui = screen;
        frontend.uiSelection = at;
        bool running = true;
        pressFrontScreenControl(context(), running);
    }

    // Applies answers as frames do until every request sent, and every one its answer sent, is in.
    bool settle() {
        const auto end = std::chrono::steady_clock::now() + HANG_GUARD;
        while (std::chrono::steady_clock::now() < end) {
            applyOnlineAnswers(queue);
            if (!onlineRequestsPending(queue)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // pacing: the worker runs meanwhile
        }
        return false;
    }
};

constexpr int LOG_IN_ENTRY = 3;
constexpr int DELETE_ENTRY = 4;

TEST(EntryOverRecords, SignInOpensTheBayOrTheCreateFormAndRemembersTheEmail) {
    struct Case {
        const char* login;
        bool createOpen;
        const char* status;
    };
    for (const Case& c : {Case{LOGIN_NO_OPERATIVE, true, "CREATE YOUR FIRST OPERATIVE"},
                          Case{LOGIN_TWO_OPERATIVES, false, "SELECT OPERATIVE"}}) {
        SCOPED_TRACE(c.status);
        EntryRecords r;
        r.service.answer("login", c.login);
        r.online.emailInput = "pilot@example.org";
        r.online.passwordInput = "pw";
        r.online.rememberEmail = true;
        r.online.characterNameInput = "old draft";
        r.online.characterIndex = 1;
        r.online.deleteConfirmUntilMs = r.clockMs + 4000;  // armed before: a sign-in disarms it
        r.pressFront(UiScreen::OnlineAccount, LOG_IN_ENTRY);
        ASSERT_TRUE(r.settle());

        ASSERT_EQ(r.service.requestsFor("login").size(), 1u);
        EXPECT_EQ(r.frontend.ui, UiScreen::OperativeBay);
        EXPECT_EQ(r.online.characterCreateOpen, c.createOpen);
        if (c.createOpen) EXPECT_TRUE(r.online.characterNameInput.empty());
        EXPECT_EQ(r.online.statusText, c.status);
        EXPECT_TRUE(r.online.passwordInput.empty());
        EXPECT_EQ(r.online.characterIndex, 0);
        EXPECT_EQ(r.online.deleteConfirmUntilMs, 0u);
        EXPECT_EQ(test::readFile(r.home / "vantrel" / "online" / "remember_email.txt"), "pilot@example.org\n");
        EXPECT_TRUE(r.steps.empty()) << "signing in asks nothing of another family";
    }
}

TEST(EntryOverRecords, ASignInLeftBeforeItsAnswerKeepsNoSessionAndEndsItAtTheService) {
    EntryRecords r;
    r.service.answer("login", LOGIN_TWO_OPERATIVES);
    r.service.answer("logout", R"({"ok":true})");
    r.online.emailInput = "pilot@example.org";
    r.online.passwordInput = "pw";
    r.pressFront(UiScreen::OnlineAccount, LOG_IN_ENTRY);
    r.frontend.ui = UiScreen::Title;  // Esc while it waits
    ASSERT_TRUE(r.settle());  // the sign-in's answer, and the sign-out it sent

    EXPECT_EQ(r.frontend.ui, UiScreen::Title);
    EXPECT_TRUE(r.client.token.empty());
    EXPECT_TRUE(r.client.characters.empty());
    EXPECT_EQ(r.online.passwordInput, "pw");
    const std::vector<test::FakeRequest> logouts = r.service.requestsFor("logout");
    ASSERT_EQ(logouts.size(), 1u);
}

// DELETE arms the question for 5000 ms on the game's clock; a second press while it is armed
// (its last millisecond included) deletes the highlighted operative, a later one asks again.
TEST(EntryOverRecords, DeleteNeedsASecondPressWithinFiveSecondsOnTheGamesClock) {
    struct Case {
        std::uint64_t gapMs;
        bool deletes;
    };
    for (const Case& c : {Case{0, true}, Case{4999, true}, Case{5000, true}, Case{5001, false}, Case{60000, false}}) {
        SCOPED_TRACE(c.gapMs);
        EntryRecords r;
        r.service.answer("login", LOGIN_TWO_OPERATIVES);
        r.service.answer("character/delete", R"({"ok":true,"characters":[{"id":11,"name":"KESTREL"}]})");
        r.online.emailInput = "pilot@example.org";
        r.online.passwordInput = "pw";
        r.pressFront(UiScreen::OnlineAccount, LOG_IN_ENTRY);
        ASSERT_TRUE(r.settle());
        r.online.characterIndex = 1;

        r.pressFront(UiScreen::OperativeBay, DELETE_ENTRY);
        EXPECT_EQ(r.online.statusText, "DELETE WREN? PRESS DELETE AGAIN WITHIN 5 SEC");
        r.clockMs += c.gapMs;
        r.pressFront(UiScreen::OperativeBay, DELETE_ENTRY);
        ASSERT_TRUE(r.settle());

        const std::vector<test::FakeRequest> deletes = r.service.requestsFor("character/delete");
        if (!c.deletes) {
            EXPECT_TRUE(deletes.empty());
            EXPECT_EQ(r.online.statusText, "DELETE WREN? PRESS DELETE AGAIN WITHIN 5 SEC");
            EXPECT_EQ(r.client.characters.size(), 2u);
            continue;
        }
        ASSERT_EQ(deletes.size(), 1u);
        EXPECT_NE(deletes[0].body.find("character_id=12"), std::string::npos) << deletes[0].body;
        EXPECT_EQ(r.online.statusText, "OPERATIVE DELETED PERMANENTLY");
        EXPECT_EQ(r.frontend.ui, UiScreen::OperativeBay);
        EXPECT_EQ(r.online.characterIndex, 0);
        EXPECT_EQ(r.online.deleteConfirmUntilMs, 0u);
        ASSERT_EQ(r.client.characters.size(), 1u);
        EXPECT_EQ(r.client.characters[0].name, "KESTREL");
    }
}

constexpr int WARNING_NO_ENTRY = 1;

// The pause menu's LEAVE and QUIT and the leave warning's YES, offline: in a run LEAVE and QUIT
// ask first (QUIT remembered for the warning's YES); in the safe room LEAVE goes to the title and
// QUIT ends the game at once, as the warning's YES does for each.
TEST(EntryOverRecords, PauseMenuAndLeaveWarningOffline) {
    struct Case {
        SceneMode scene;
        UiScreen on;
        bool quitAsked;  // the warning was asked by QUIT
        ControlAction pressed;
        UiScreen screenAfter;
        bool quitAfterLeave;
        bool running;
    };
    const UiScreen warning = UiScreen::ConfirmAbandonRun;
    for (const Case& c : {
             Case{SceneMode::Run, UiScreen::Pause, false, ControlAction::leavePlace, warning, false, true},
             Case{SceneMode::Run, UiScreen::Pause, false, ControlAction::quitGame, warning, true, true},
             Case{SceneMode::SafeRoom, UiScreen::Pause, false, ControlAction::leavePlace, UiScreen::Title, false, true},
             Case{SceneMode::SafeRoom, UiScreen::Pause, false, ControlAction::quitGame, UiScreen::Pause, false, false},
             Case{SceneMode::Run, warning, false, ControlAction::confirmLeave, UiScreen::Title, false, true},
             Case{SceneMode::Run, warning, true, ControlAction::confirmLeave, warning, false, false},
         }) {
        SCOPED_TRACE(testing::Message() << "scene " << static_cast<int>(c.scene) << " screen "
                                        << static_cast<int>(c.on) << " action " << static_cast<int>(c.pressed));
        EntryRecords r;
        r.core.sceneMode = c.scene;
        r.frontend.ui = c.on;
        r.frontend.quitAfterLeave = c.quitAsked;
        UiControl control;
        control.action = c.pressed;
        bool running = true;
        runMenuScreenAction(r.context(), control, running, std::nullopt);
        r.takeSessionSteps();
        EXPECT_EQ(r.frontend.ui, c.screenAfter);
        EXPECT_EQ(r.frontend.quitAfterLeave, c.quitAfterLeave);
        EXPECT_EQ(running, c.running);
        if (c.screenAfter == warning && c.on != warning) EXPECT_EQ(r.frontend.uiSelection, WARNING_NO_ENTRY);
        EXPECT_EQ(r.service.requestCount(), 0u) << "offline, nothing reaches the service";
    }
}

}  // namespace
}  // namespace vn::entry_records
