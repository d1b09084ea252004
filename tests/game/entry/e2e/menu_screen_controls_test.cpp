// The menu screens (continue run, settings and its pages, credits, pause, the warnings, the player
// and friend cards, the online safe-room menu) walked control by control, as the real game object declares, draws and
// presses them, each warning and card under every place that opens it: each control is drawn at
// its box with its label, dim exactly when disabled and with the focus shown exactly when
// selected; a press at its centre and one unit inside each corner, and Enter on it, do something
// exactly when it is enabled, judged by the game's state and the fake service's request log;
// presses on blank points of a panel do nothing. Windowless: the drawing is the interface's
// record.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "game/entry/menu_screens_game.h"
#include "core/menu_screen_layout.h"
#include "core/social_screen_layout.h"
#include "game/game.h"
#include "game/rules/screens/controls.h"
#include "game/service/online_poller.h"
#include "friend_records.h"
#include "../../e2e/control_walk.h"
#include "../../e2e/game_fixture.h"
#include "press_points.h"
#include "render/hud_canvas.h"

namespace vn::menu_screen_walk {
namespace {

// Where a screen is opened from: the screens passed through on the way (the last one opens it)
// and what the place is.
struct ScreenCase {
    std::string name;
    std::vector<UiScreen> path;  // ends with the screen walked
    std::function<void(Game&)> setup;
};

UiScreen screenOf(const ScreenCase& c) { return c.path.back(); }

OnlinePlayerInfo player(std::int64_t id, const char* name) {
    OnlinePlayerInfo p;
    p.id = id;
    p.name = name;
    p.level = 9;
    p.channel = 2;
    return p;
}

OnlineFriendInfo mate(const char* status, bool incoming, bool online, int channel) {
    return test::friendRecord(90, "HALDEN", status, incoming, online, channel);
}

void offlineRun(Game& g) { g.core.sceneMode = SceneMode::Run; }
void offlineRoom(Game& g) { g.core.sceneMode = SceneMode::SafeRoom; }
void onlineRoom(Game& g) {
    g.core.sceneMode = SceneMode::SafeRoom;
    g.online.onlineSafeRoomActive = true;
}
void coopMission(Game& g) {
    g.core.sceneMode = SceneMode::Run;
    g.online.onlineMissionActive = true;
}
void arenaMatch(Game& g) {
    g.core.sceneMode = SceneMode::Run;
    g.pvp.pvpMatchActive = true;
}
void settledMission(Game& g) {
    coopMission(g);
    g.online.homeTripFailed = true;
}

// Every menu screen, each warning and card under every place that opens it, in states with
// controls both enabled and disabled.
std::vector<ScreenCase> menuScreens() {
    using S = UiScreen;
    const auto none = [](Game&) {};
    const auto withFriend = [](OnlineFriendInfo f) {
        return [f](Game& g) {
            g.onlineClient.friends = {f};
            g.online.friendsCursor = 0;
        };
    };
    const auto playerCard = [](std::vector<OnlineFriendInfo> friends, int cursor) {
        return [friends, cursor](Game& g) {
            g.onlineClient.players = {player(90, "HALDEN"), player(91, "SORREL")};
            g.onlineClient.friends = friends;
            g.online.playersCursor = cursor;
        };
    };
    const auto then = [](std::function<void(Game&)> a, std::function<void(Game&)> b) {
        return [a, b](Game& g) {
            a(g);
            b(g);
        };
    };
    std::vector<ScreenCase> out = {
        {"continue run, no saved run", {S::Title, S::ContinueRun}, none},
        {"continue run, a saved run", {S::Title, S::ContinueRun}, [](Game& g) { g.frontend.hasActiveGame = true; }},
        {"settings from the title", {S::Title, S::Settings}, none},
        {"settings from the pause menu", {S::InWorld, S::Pause, S::Settings}, offlineRun},
        {"graphics", {S::Title, S::Settings, S::SettingsGraphics}, none},
        {"sound", {S::Title, S::Settings, S::SettingsSound}, none},
        {"keyboard", {S::Title, S::Settings, S::SettingsKeyboard}, none},
        {"gameplay", {S::Title, S::Settings, S::SettingsGameplay}, none},
        {"credits", {S::Title, S::Credits}, none},
        {"online safe-room menu", {S::GlobalWorld, S::OnlineSafeRoom}, none},
        {"pause in an offline run", {S::InWorld, S::Pause}, offlineRun},
        {"pause in the offline safe room", {S::InWorld, S::Pause}, offlineRoom},
        {"pause in the online safe room", {S::InWorld, S::Pause}, onlineRoom},
        {"pause in a co-op mission", {S::InWorld, S::Pause}, coopMission},
        {"pause in an arena match", {S::InWorld, S::Pause}, arenaMatch},
        {"new run warning", {S::Title, S::ContinueRun, S::ConfirmNewRun}, none},
        {"player card, a stranger", {S::GlobalWorld, S::Players, S::PlayerCard}, playerCard({}, 1)},
        {"player card, a friend", {S::GlobalWorld, S::Players, S::PlayerCard},
         playerCard({mate("accepted", false, true, 2)}, 0)},
        {"player card, the player gone from the list", {S::GlobalWorld, S::Players, S::PlayerCard},
         playerCard({}, 5)},
    };
    // The leave warning: asked by the pause menu's leave entry and its QUIT, and by the arena's
    // leave key, in each place that asks it.
    const std::pair<const char*, std::function<void(Game&)>> places[] = {
        {"an offline run", offlineRun},
        {"a co-op mission", coopMission},
        {"an arena match", arenaMatch},
        {"a mission whose trip home failed", settledMission},
    };
    for (const auto& [place, setup] : places) {
        out.push_back({std::string("leave warning, pause's leave entry, ") + place,
                       {S::InWorld, S::Pause, S::ConfirmAbandonRun}, setup});
        out.push_back({std::string("leave warning, pause's QUIT, ") + place, {S::InWorld, S::Pause, S::ConfirmAbandonRun},
                       then(setup, [](Game& g) { g.frontend.quitAfterLeave = true; })});
    }
    out.push_back({"leave warning from the arena's leave key", {S::InWorld, S::ConfirmAbandonRun}, arenaMatch});
    // The friend card: opened from the hub's friends list and from the room's.
    const std::pair<const char*, OnlineFriendInfo> standings[] = {
        {"incoming request", mate("pending", true, true, 2)},
        {"outgoing request", mate("pending", false, true, 2)},
        {"friend online in a channel", mate("accepted", false, true, 2)},
        {"friend online in no channel", mate("accepted", false, true, 0)},
        {"friend offline", mate("accepted", false, false, 2)},
    };
    for (const auto& [standing, entry] : standings) {
        out.push_back({std::string("friend card from the hub, ") + standing, {S::GlobalWorld, S::Friends, S::FriendCard},
                       withFriend(entry)});
        out.push_back({std::string("friend card from the room, ") + standing, {S::InWorld, S::Friends, S::FriendCard},
                       then(onlineRoom, withFriend(entry))});
    }
    out.push_back({"friend card, the friend gone from the list", {S::GlobalWorld, S::Friends, S::FriendCard},
                   [](Game& g) { g.online.friendsCursor = 3; }});
    return out;
}

// What a press can change, apart from the selection.
struct MenuOutcome {
    UiScreen ui = UiScreen::Title;
    SceneMode scene = SceneMode::Run;
    bool running = true;
    int windowMode = 0, vsync = 0, localSteam = 0, resolution = 0, gore = 0, capture = -1;
    std::array<int, 4> volumes{};
    int firstBinding = 0;
    std::size_t requests = 0;
    std::int64_t whisperTo = 0;
    std::string status;
    bool operator==(const MenuOutcome&) const = default;
};

constexpr int MOVED_BINDING = SDL_SCANCODE_P;

class MenuScreenControls : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    std::unique_ptr<Game>& game = fx.game;
    UiDrawLog log;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel menu screen controls test"));
        // Hover looks read a point off the canvas, so only the selection lights a control.
        log.recordOnly = true;
        log.pointerSet = true;
        log.pointerX = -100;
        log.pointerY = -100;
        for (const char* route : {"friends/accept", "friends/request", "party/invite", "safe_room/invite",
                                  "safe_room/knock", "safe_room/leave"}) {
            service.answer(route, R"({"ok":true})");
        }
        service.answer("channels/switch", R"({"ok":true,"channel":2,"online":9})");
        service.answer("inventory/list", R"({"ok":true,"items":[],"blueprints":[]})");  // MARKET opens on it
    }

    // The case's screen afresh along its path, control `selection` selected, nothing asked yet.
    void open(const ScreenCase& c, int selection) {
        Game& g = *game;
        // The room's poller reads the service on its own time; a press is judged by what it asks.
        g.stopOnlineSafePoller();
        joinStoppedSafeRoomPollers(g.online);
        fx.running = true;
        g.onlineClient.token = "session-token";
        g.onlineClient.characterId = 77;
        g.onlineClient.players.clear();
        g.onlineClient.friends.clear();
        g.online.playersCursor = 0;
        g.online.friendsCursor = 0;
        g.online.whisperTargetId = 0;
        g.online.onlineSafeRoomActive = false;
        g.online.onlineMissionActive = false;
        g.online.homeTripFailed = false;
        g.pvp.pvpMatchActive = false;
        g.frontend.hasActiveGame = false;
        g.frontend.quitAfterLeave = false;
        // The world map's presence check keeps its own time: not due while a control is pressed.
        g.online.lastHeartbeatTick = g.nowMs();
        g.core.sceneMode = SceneMode::Run;
        AppSettings& s = g.frontend.settings;
        s.windowMode = 0;
        s.resolutionIndex = 0;
        s.vsync = false;
        s.localSteam = 0;
        s.goreLevel = 1;
        s.masterVolume = s.musicVolume = s.ambienceVolume = s.sfxVolume = 50;
        resetBindings(s);
        s.bindings[0] = MOVED_BINDING;  // so that RESET DEFAULTS has something to do
        c.setup(g);
        for (std::size_t i = 0; i + 1 < c.path.size(); ++i) g.setUi(c.path[i], 0);
        const bool quitting = g.frontend.quitAfterLeave;
        g.setUi(screenOf(c), selection);
        g.frontend.quitAfterLeave = quitting;
        service.clearRequests();
    }

    MenuOutcome outcome() const {
        const AppSettings& s = game->frontend.settings;
        return {game->frontend.ui,
                game->core.sceneMode,
                fx.running,
                s.windowMode,
                s.vsync ? 1 : 0,
                s.localSteam,
                s.resolutionIndex,
                s.goreLevel,
                game->frontend.bindingCaptureAction,
                {s.masterVolume, s.musicVolume, s.ambienceVolume, s.sfxVolume},
                s.bindings[0],
                service.requests().size(),
                game->online.whisperTargetId,
                game->core.statusText + "|" + game->online.statusText};
    }

    void draw() {
        log.records.clear();
        Ui3DGLFrame frame;
        game->fillUiFrame(frame);
        game->renderer3d.uiLog = &log;
        game->renderer3d.drawUiOverlay(frame, 1280, 720);
        game->renderer3d.uiLog = nullptr;
    }

    static bool at(const UiDrawRecord& r, const CanvasRect& b) {
        return r.x == b.x0 && r.y == b.y0 && r.w == rectWidth(b) && r.h == rectHeight(b);
    }
    // The button or setting row drawn at a box.
    const UiDrawRecord* drawnAt(const CanvasRect& b) const {
        for (const UiDrawRecord& r : log.records) {
            if ((r.kind == UiDrawKind::Button || r.kind == UiDrawKind::SettingRow) && at(r, b)) return &r;
        }
        return nullptr;
    }
    // Whether the focus shows on the control drawn at a box: the selected look of an enabled one,
    // or the focus mark over a dim one.
    bool focusShownAt(const CanvasRect& b) const {
        const UiDrawRecord* drawn = drawnAt(b);
        if (drawn != nullptr && drawn->selected && !drawn->disabled) return true;
        return std::any_of(log.records.begin(), log.records.end(),
                           [&](const UiDrawRecord& r) { return r.kind == UiDrawKind::FocusMark && at(r, b); });
    }

    // The work of the control, seen after its press from `before`.
    ::testing::AssertionResult didItsWork(const UiControl& c, const ScreenCase& sc, const MenuOutcome& before) const {
        const MenuOutcome now = outcome();
        bool did = now != before;
        switch (c.action) {
            case ControlAction::close: did = now.ui == sc.path[sc.path.size() - 2]; break;
            case ControlAction::openMenuScreen:
            case ControlAction::openSafeRoomScreen: did = now.ui == static_cast<UiScreen>(c.argument); break;
            case ControlAction::captureKey: did = now.capture == c.argument; break;
            case ControlAction::resetKeys: did = now.firstBinding != MOVED_BINDING; break;
            case ControlAction::setVolume:
                did = now.volumes[static_cast<std::size_t>(c.argument)] != before.volumes[static_cast<std::size_t>(c.argument)];
                break;
            case ControlAction::resumePlay: did = now.ui == UiScreen::InWorld; break;
            case ControlAction::stepSetting:
                // With one display (none without a window) the monitor row has nowhere to step to.
                if (sc.path.back() == UiScreen::SettingsGraphics && c.argument == 1) did = now == before;
                break;
            default: break;
        }
        if (did) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "\"" << c.label << "\" did not do its work";
    }

    ::testing::AssertionResult didNothing(const UiControl& c, const MenuOutcome& before, int k) const {
        if (outcome() == before && game->frontend.uiSelection == k) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the disabled \"" << c.label << "\" acted";
    }
};

TEST_F(MenuScreenControls, EveryControlIsDrawnWhereDeclaredAndActsExactlyWhenEnabled) {
    int pressed = 0;
    for (const ScreenCase& c : menuScreens()) {
        SCOPED_TRACE(::testing::Message() << c.name << " (screen " << screenNumber(screenOf(c)) << ")");
        open(c, 0);
        const ControlList controls = menuScreenControlsOf(entryScreensViewOf(*game));
        ASSERT_FALSE(controls.empty());
        ASSERT_EQ(game->menuCount(screenOf(c)), static_cast<int>(controls.size()));
        for (int k = 0; k < static_cast<int>(controls.size()); ++k) {
            const UiControl& control = controls[static_cast<std::size_t>(k)];
            SCOPED_TRACE(::testing::Message() << "control " << k << " \"" << control.label << "\"");

            // Drawn with control k selected: every control at its box, dim exactly when disabled,
            // the focus on k alone.
            open(c, k);
            draw();
            const ControlList selected = menuScreenControlsOf(entryScreensViewOf(*game));
            for (int j = 0; j < static_cast<int>(selected.size()); ++j) {
                const UiControl& other = selected[static_cast<std::size_t>(j)];
                const UiDrawRecord* drawn = drawnAt(other.box);
                ASSERT_NE(drawn, nullptr) << "\"" << other.label << "\" not drawn at its box";
                EXPECT_EQ(drawn->text, other.label);
                EXPECT_EQ(drawn->value, other.value);
                EXPECT_EQ(drawn->disabled, !other.enabled) << other.label;
                EXPECT_EQ(focusShownAt(other.box), j == k) << "focus on control " << j;
            }

            // Pressed at its centre and inside each corner, and by Enter.
            pressed += test::pressEveryWay(
                fx, control, k, [&](int selection) { open(c, selection); }, [&] { return outcome(); },
                [&](const MenuOutcome& before) {
                    return control.enabled ? didItsWork(control, c, before) : didNothing(control, before, k);
                });
        }
    }
    RecordProperty("presses", pressed);
}

TEST_F(MenuScreenControls, PressesOnBlankPointsOfAPanelDoNothing) {
    for (const ScreenCase& c : menuScreens()) {
        SCOPED_TRACE(c.name);
        open(c, 0);
        const ControlList controls = menuScreenControlsOf(entryScreensViewOf(*game));
        ASSERT_FALSE(controls.empty());
        const CanvasRect first = controls.front().box;
        const CanvasRect last = controls.back().box;
        const std::pair<float, float> blanks[] = {
            {(first.x0 + first.x1) / 2, first.y0 - 3},  // above the first control
            {(last.x0 + last.x1) / 2, last.y1 + 3},     // below the last
            {first.x0 - 4, (first.y0 + first.y1) / 2},  // left of the column
        };
        for (const auto& [x, y] : blanks) {
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            open(c, 0);
            ASSERT_EQ(controlAt(menuScreenControlsOf(entryScreensViewOf(*game)), x, y), -1);
            const MenuOutcome before = outcome();
            fx.click(x, y);
            EXPECT_TRUE(outcome() == before);
            EXPECT_EQ(game->frontend.uiSelection, 0);
        }
    }
}

// Where NO and Esc lead from the leave warning: back to the pause menu's entry that asked.
TEST_F(MenuScreenControls, NoOnTheLeaveWarningGoesBackToTheEntryThatAsked) {
    for (const bool quitting : {false, true}) {
        SCOPED_TRACE(quitting ? "QUIT" : "leave");
        game->core.sceneMode = SceneMode::Run;
        game->setUi(UiScreen::InWorld);
        game->setUi(UiScreen::Pause, quitting ? PAUSE_QUIT_ENTRY : PAUSE_LEAVE_ENTRY);
        fx.press(SDL_SCANCODE_RETURN);
        ASSERT_EQ(game->frontend.ui, UiScreen::ConfirmAbandonRun);
        EXPECT_EQ(game->frontend.uiSelection, WARNING_NO_ENTRY);
        fx.press(SDL_SCANCODE_RETURN);
        EXPECT_EQ(game->frontend.ui, UiScreen::Pause);
        EXPECT_EQ(game->frontend.uiSelection, quitting ? PAUSE_QUIT_ENTRY : PAUSE_LEAVE_ENTRY);
        EXPECT_FALSE(game->frontend.quitAfterLeave);
        EXPECT_TRUE(fx.running);
    }
}

// ---- The faults these screens had, each seen as the player met it ----

// A card whose player or friend left the list draws every button but BACK dim; a press or Enter
// on one of them used to close the card as BACK does.
TEST_F(MenuScreenControls, ADimCardButtonDoesNothingWhenTheCardShowsNobody) {
    struct Case {
        UiScreen list, card;
        CanvasRow column;
    } cases[] = {{UiScreen::Players, UiScreen::PlayerCard, PLAYER_CARD_BUTTON_COLUMN},
                 {UiScreen::Friends, UiScreen::FriendCard, FRIEND_CARD_BUTTON_COLUMN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(screenNumber(c.card));
        game->onlineClient.players.clear();
        game->onlineClient.friends.clear();
        game->online.playersCursor = 2;
        game->online.friendsCursor = 2;
        game->setUi(UiScreen::GlobalWorld);
        game->setUi(c.list);
        game->setUi(c.card, 2);  // WHISPER
        service.clearRequests();
        fx.press(SDL_SCANCODE_RETURN);
        EXPECT_EQ(game->frontend.ui, c.card);
        fx.clickCentre(c.column.box(1));  // INVITE TO PARTY
        EXPECT_EQ(game->frontend.ui, c.card);
        EXPECT_EQ(game->frontend.uiSelection, 1);
        EXPECT_TRUE(service.requests().empty());
        fx.clickCentre(c.column.box(c.column.count - 1));  // BACK still closes it
        EXPECT_EQ(game->frontend.ui, c.list);
    }
}

// Up or Down onto a dim control keeps the focus in sight: the focus mark is drawn on it.
TEST_F(MenuScreenControls, TheFocusShowsOnADimControl) {
    // CONTINUE without a saved run, as PLAY OFFLINE opens the screen on it, and after Up onto it.
    game->setUi(UiScreen::ContinueRun, OFFLINE_CONTINUE_ENTRY);
    draw();
    const CanvasRect cont = CONTINUE_RUN_BUTTONS.box(OFFLINE_CONTINUE_ENTRY);
    ASSERT_NE(drawnAt(cont), nullptr);
    EXPECT_TRUE(drawnAt(cont)->disabled);
    EXPECT_TRUE(focusShownAt(cont));
    game->setUi(UiScreen::ContinueRun, OFFLINE_NEW_RUN_ENTRY);
    fx.press(SDL_SCANCODE_UP);
    ASSERT_EQ(game->frontend.uiSelection, OFFLINE_CONTINUE_ENTRY);
    draw();
    EXPECT_TRUE(focusShownAt(cont));
    EXPECT_FALSE(focusShownAt(CONTINUE_RUN_BUTTONS.box(OFFLINE_NEW_RUN_ENTRY)));

    // Down from ACCEPT onto the dim INVITE TO PARTY of a friend whose request waits.
    game->onlineClient.friends = {mate("pending", true, true, 2)};
    game->online.friendsCursor = 0;
    game->setUi(UiScreen::FriendCard, 0);
    fx.press(SDL_SCANCODE_DOWN);
    ASSERT_EQ(game->frontend.uiSelection, 1);
    draw();
    const CanvasRect invite = FRIEND_CARD_BUTTON_COLUMN.box(1);
    ASSERT_NE(drawnAt(invite), nullptr);
    EXPECT_TRUE(drawnAt(invite)->disabled);
    EXPECT_TRUE(focusShownAt(invite));
    // Tab walks the same list.
    fx.press(SDL_SCANCODE_TAB);
    EXPECT_EQ(game->frontend.uiSelection, 2);
}

}  // namespace
}  // namespace vn::menu_screen_walk
