// A real game object against the scripted online world on loopback: the service answers every
// route from the world's own state and the session peer acknowledges the game's hello for the
// latest visit. The game starts on the title screen, signed out; the player's keys and clicks
// go through dispatchEvent. Shared by the signed-in walk-through and its review shots.
#pragma once

#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cstdint>
#include <mutex>
#include <string>

#include "game/game.h"
#include "game/requests/online_requests_game.h"
#include "game/service/online_visit_realtime.h"
#include "game_fixture.h"
#include "loopback_session_peer.h"
#include "safe_room_walker.h"
#include "scripted_world.h"

namespace vn::test {

inline constexpr const char* ONLINE_PLAY_EMAIL = "pilot@vantrel.test";
inline constexpr const char* ONLINE_PLAY_PASSWORD = "vantrel";
inline constexpr std::int64_t ONLINE_PLAY_KESTREL = 101;
inline constexpr int ONLINE_PLAY_MENU_STEPS = 40;  // more than any screen's entries

inline SDL_Event onlinePlayText(const char* text) {
    SDL_Event event{};
    event.type = SDL_EVENT_TEXT_INPUT;
    event.text.text = text;
    return event;
}

struct OnlinePlayWorld {
    // Declared before the game fixture: the service answering from the world stops first.
    LoopbackSessionPeer peer;
    ScriptedWorld world;
    GameFixture fx;
    std::uint64_t linkMs = 900000;
    std::uint64_t now = 50000;

    explicit OnlinePlayWorld(GameDisplay display = GameDisplay::windowless) : fx(OnlineService::fake, display) {}

    ::testing::AssertionResult start(const char* title) {
        {
            std::lock_guard<std::mutex> hold(world.lock);
            world.state = makeScriptedWorld(peer.endpoint());
            // The med bay and the power core on the top row, clear of the stations' reach, as the
            // walker expects.
            world.state.characters[0].base.modules = {{"medbay", 7.6f, 2.7f, 0}, {"power_core", 17.5f, 2.7f, 90}};
        }
        ::testing::AssertionResult shown = fx.start(title);
        if (!shown) return shown;
        serveScriptedWorld(*fx.service, world);
        Game& game = *fx.game;
        game.onlineClient.transferTimeoutMs = 3000;
        game.realtime.clockMs = [this] { return linkMs; };
        game.realtime.sleepMs = [this](int ms) {
            {
                std::lock_guard<std::mutex> hold(world.lock);
                peer.instanceId = world.state.lastVisitInstanceId;
                peer.playerId = world.state.lastVisitPlayerId;
            }
            peer.pump(5);
            linkMs += static_cast<std::uint64_t>(ms);
        };
        game.setUi(UiScreen::Title, 0);
        return ::testing::AssertionSuccess();
    }

    Game& game() { return *fx.game; }
    // A key and the frames that apply what it asked the service; a QUIT whose leave is done ends
    // the loop, as the frame loop does.
    void press(int scancode) {
        fx.press(scancode);
        EXPECT_TRUE(settleOnlineRequests(*fx.game)) << "the service's answers did not come";
        endLoopIfQuit(fx.game->quitLeave, fx.running);
    }
    void type(const char* text) { fx.send(onlinePlayText(text)); }
    // Moves the menu cursor with the arrow keys to the entry, then presses Enter on it.
    ::testing::AssertionResult choose(int entry) {
        for (int step = 0; step < ONLINE_PLAY_MENU_STEPS && game().frontend.uiSelection != entry; ++step) {
            press(game().frontend.uiSelection < entry ? SDL_SCANCODE_DOWN : SDL_SCANCODE_UP);
        }
        if (game().frontend.uiSelection != entry) {
            return ::testing::AssertionFailure() << "the cursor stops at " << game().frontend.uiSelection
                                                 << " short of entry " << entry;
        }
        press(SDL_SCANCODE_RETURN);
        return ::testing::AssertionSuccess();
    }
    // Signs in from the title screen with the first operative and enters its own room.
    ::testing::AssertionResult signInAndEnterTheRoom() {
        if (!choose(0)) return ::testing::AssertionFailure() << "no account screen";
        type(ONLINE_PLAY_EMAIL);
        press(SDL_SCANCODE_RETURN);
        type(ONLINE_PLAY_PASSWORD);
        press(SDL_SCANCODE_RETURN);  // Enter in the password logs in
        if (game().frontend.ui != UiScreen::OperativeBay || !choose(0) || game().frontend.ui != UiScreen::InWorld ||
            !game().online.onlineSafeRoomActive) {
            return ::testing::AssertionFailure() << "not in the room: " << game().online.statusText;
        }
        return ::testing::AssertionSuccess();
    }
    // Frames of the visit on the test's clocks: the realtime link and the poller's results.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            now += 16;
            linkMs += 16;
            OnlineVisit visit = game().onlineVisit();
            game().actOnVisitSteps(updateOnlineSafeRoomRealtime(visit, 0.016f, now));
            game().updateFx(0.016f);
        }
        game().consumeOnlineSafePoller();
    }
    // The service's view of the own operative.
    ScriptedOperative kestrel() {
        std::lock_guard<std::mutex> hold(world.lock);
        return world.state.characters[0];
    }
    std::vector<FakeRequest> requestsFor(const std::string& route) const { return fx.service->requestsFor(route); }
};

}  // namespace vn::test
