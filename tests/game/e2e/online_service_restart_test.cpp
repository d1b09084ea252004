// The local service killed and started again on the same address while the game stands in its
// online safe room: the new service knows no session, so the game must not wait on its link
// for ever but take the player to the account screen with the reason, and signing in there
// must reach the service again.
#include <gtest/gtest.h>

#include <mutex>

#include "game/entry/online_entry_game.h"
#include "online_play_fixture.h"

namespace vn {
namespace {

constexpr int RESTART_FRAME_BUDGET = 3000;  // 48 s of the test's link clock; the loss shows in far fewer

// The account screen keeps the address typed before; the password is typed each time.
void signIn(test::OnlinePlayWorld& play) {
    if (play.game().online.emailInput.empty()) play.type(test::ONLINE_PLAY_EMAIL);
    play.press(SDL_SCANCODE_RETURN);  // on to the password
    play.type(test::ONLINE_PLAY_PASSWORD);
    play.press(SDL_SCANCODE_RETURN);  // Enter in the password logs in
}

TEST(OnlineServiceRestart, AServiceBackOnTheSameAddressSendsThePlayerToSignInWithTheReason) {
    test::OnlinePlayWorld play;
    ASSERT_TRUE(play.start("Vantrel online service restart test"));
    Game& game = play.game();
    ASSERT_TRUE(play.choose(0));
    ASSERT_EQ(game.frontend.ui, UiScreen::OnlineAccount);
    signIn(play);
    ASSERT_EQ(game.frontend.ui, UiScreen::OperativeBay) << game.online.statusText;
    ASSERT_TRUE(play.choose(0));
    ASSERT_EQ(game.frontend.ui, UiScreen::InWorld) << game.online.statusText;
    ASSERT_TRUE(game.online.onlineSafeRoomActive);
    play.frames(30);
    ASSERT_TRUE(game.online.onlineSafeRoomActive);

    // Killed: the world and its sessions go with it. Started again on the same port, afresh.
    const int port = play.fx.service->port();
    play.fx.service.reset();
    {
        std::lock_guard<std::mutex> hold(play.world.lock);
        play.world.state = test::makeScriptedWorld(play.peer.endpoint());
    }
    play.fx.service.emplace(port);
    test::serveScriptedWorld(*play.fx.service, play.world);

    for (int frame = 0; frame < RESTART_FRAME_BUDGET && game.frontend.ui != UiScreen::OnlineAccount; ++frame) {
        endRefusedOnlineSession(entryContextOf(game));  // as every frame of the main loop does first
        game.actOnEntrySteps();
        play.frames(1);
        // The lost link's ticket is asked through the request queue: its answer meets the refusal.
        ASSERT_TRUE(test::settleOnlineRequests(game));
    }
    ASSERT_EQ(game.frontend.ui, UiScreen::OnlineAccount) << game.online.statusText;
    EXPECT_EQ(game.online.statusText, "SESSION EXPIRED // SIGN IN AGAIN");
    EXPECT_FALSE(game.online.onlineSafeRoomActive);
    EXPECT_TRUE(game.onlineClient.token.empty());

    // The same address answers the new sign-in.
    signIn(play);
    ASSERT_EQ(game.frontend.ui, UiScreen::OperativeBay) << game.online.statusText;
    EXPECT_EQ(play.requestsFor("login").size(), 1u);  // the restarted service's first
}

}  // namespace
}  // namespace vn
