// Review shots of the screens while they wait for a slow service: the account screen signing in,
// the bay while presence and the lists are read, the loading screen while the own room is asked
// for, the market's browse page while a purchase is out and while a new category is read, the
// social overlay's first read, the pause menu's leave to the bay and the bay after CREATE. The game keeps drawing all along;
// each shot is one of those frames.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "game/game.h"
#include "core/panel_codes.h"
#include "game/entry/online_entry_rules.h"
#include "game/room/room_context_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/rules/online/online_wait.h"
#include "game/rules/screens/ui_rules.h"
#include "game_fixture.h"
#include "game_frame_shot.h"
#include "loopback_session_peer.h"
#include "online_visit_sign_in.h"
#include "review_shots.h"

namespace vn {
namespace {

constexpr int ENTRY_WAIT_SHOT_LATENCY_MS = 600;

class OnlineEntryWaitShots : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake, GameDisplay::window};
    test::LoopbackSessionPeer peer;
    std::uint64_t linkMs = 900000;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel online entry wait shots", test::shotOptions().installDir));
        test::answerOnlineVisitEntry(fx, peer, linkMs);
        fx.service->latencyMs.store(ENTRY_WAIT_SHOT_LATENCY_MS);
    }
    // Frames, drawn, until done holds (or about ten seconds went by).
    void framesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            fx.game->updateFrame(test::FRAME_60HZ, FrameInput{});
            fx.game->render();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void framesFor(int count) {
        int left = count;
        framesUntil([&left] { return left-- <= 0; });
    }
};

TEST_F(OnlineEntryWaitShots, SigningInThenEnteringTheOwnRoom) {
    Game& game = *fx.game;
    game.online.emailInput = "ops@example.test";
    game.online.passwordInput = "hunter2";
    game.setUi(UiScreen::OnlineAccount, ACCOUNT_ENTRY_LOGIN);
    fx.press(SDL_SCANCODE_RETURN);
    framesFor(10);
    test::shotGameFrame(game, "entry_wait_00_signing_in.png");
    framesUntil([&] { return !onlineRequestsPending(game.onlineRequests); });

    game.setUi(UiScreen::OperativeBay, BAY_ENTRY_ENTER);
    fx.press(SDL_SCANCODE_RETURN);
    framesFor(10);
    test::shotGameFrame(game, "entry_wait_01_entering_world.png");
    framesUntil([&] { return game.mission.loadingActive; });
    framesFor(10);
    test::shotGameFrame(game, "entry_wait_02_entering_room.png");
    framesUntil([&] { return !onlineRequestsPending(game.onlineRequests); });
    test::shotGameFrame(game, "entry_wait_03_in_the_room.png");
}

// The browse page with a listing chosen and BUY pressed: BUY is drawn working until the answer
// is in, then the scrap and the status line show the purchase.
TEST_F(OnlineEntryWaitShots, BuyingFromTheMarket) {
    Game& game = *fx.game;
    fx.service->latencyMs.store(0);
    game.online.emailInput = "ops@example.test";
    game.online.passwordInput = "hunter2";
    game.setUi(UiScreen::OnlineAccount, ACCOUNT_ENTRY_LOGIN);
    fx.press(SDL_SCANCODE_RETURN);
    framesUntil([&] { return !onlineRequestsPending(game.onlineRequests); });
    game.setUi(UiScreen::OperativeBay, BAY_ENTRY_ENTER);
    fx.press(SDL_SCANCODE_RETURN);
    framesUntil([&] { return game.online.onlineSafeRoomActive && !onlineRequestsPending(game.onlineRequests); });
    fx.service->answer("inventory/list",
                       R"({"ok":true,"scrap":900,"items":[{"uuid":"it-1","type":13,"rarity":0,"quantity":1,)"
                       R"("location":"equipped","slot":"rifle"}],"blueprints":[]})");
    fx.service->answer(
        "market/list",
        R"({"ok":true,"total":2,"listings":[)"
        R"({"listing_id":1,"seller":"VOSS","type":13,"rarity":1,"variant":0,"quantity":1,"price":300,"own":false},)"
        R"({"listing_id":2,"seller":"QUILL","type":3,"rarity":0,"variant":0,"quantity":1,"price":150,"own":false}]})");
    fx.service->answer("market/buy",
                       R"({"ok":true,"scrap":600,"items":[{"uuid":"it-1","type":13,"rarity":0,"quantity":1,)"
                       R"("location":"equipped","slot":"rifle"},{"uuid":"it-9","type":13,"rarity":1,"quantity":1,)"
                       R"("location":"stash"}],"blueprints":[]})");
    const auto pressOn = [&](UiScreen screen, int entry) {
        game.setUi(screen, entry);
        fx.press(SDL_SCANCODE_RETURN);
        framesUntil([&] { return !onlineRequestsPending(game.onlineRequests); });
    };
    pressOn(UiScreen::OnlineSafeRoom, 4);  // MARKET
    pressOn(UiScreen::AuctionHouse, 0);    // BROWSE
    game.setUi(UiScreen::AuctionBrowse, 3);  // the first listing
    fx.press(SDL_SCANCODE_RETURN);
    fx.service->latencyMs.store(ENTRY_WAIT_SHOT_LATENCY_MS);
    game.frontend.uiSelection = 7;  // BUY
    fx.press(SDL_SCANCODE_RETURN);
    framesFor(10);
    test::shotGameFrame(game, "entry_wait_04_buying.png");
    framesUntil([&] { return !onlineRequestsPending(game.onlineRequests); });
    test::shotGameFrame(game, "entry_wait_05_bought.png");
}

// What shows while an answer is out: a new category's page, the social overlay's lists, the leave
// to the bay, and the new operative entering the room after CREATE.
TEST_F(OnlineEntryWaitShots, ReadingANewCategoryTheSocialListsAndLeavingToTheBay) {
    Game& game = *fx.game;
    fx.service->latencyMs.store(0);
    game.online.emailInput = "ops@example.test";
    game.online.passwordInput = "hunter2";
    game.setUi(UiScreen::OnlineAccount, ACCOUNT_ENTRY_LOGIN);
    fx.press(SDL_SCANCODE_RETURN);
    framesUntil([&] { return !onlineRequestsPending(game.onlineRequests); });
    game.setUi(UiScreen::OperativeBay, BAY_ENTRY_ENTER);
    fx.press(SDL_SCANCODE_RETURN);
    framesUntil([&] { return game.online.onlineSafeRoomActive && !onlineRequestsPending(game.onlineRequests); });
    fx.service->answer(
        "market/list",
        R"({"ok":true,"total":2,"listings":[)"
        R"({"listing_id":1,"seller":"VOSS","type":13,"rarity":1,"variant":0,"quantity":1,"price":300,"own":false},)"
        R"({"listing_id":2,"seller":"QUILL","type":3,"rarity":0,"variant":0,"quantity":1,"price":150,"own":false}]})");
    fx.service->answer("character/create", R"({"ok":true,"characters":[{"id":77,"name":"KIT","level":4},)"
                                           R"({"id":79,"name":"NOVA","level":1}],"character":{"id":79}})");
    const auto pressOn = [&](UiScreen screen, int entry) {
        game.setUi(screen, entry);
        fx.press(SDL_SCANCODE_RETURN);
        framesUntil([&] { return !onlineRequestsPending(game.onlineRequests); });
    };
    pressOn(UiScreen::OnlineSafeRoom, 4);  // MARKET
    pressOn(UiScreen::AuctionHouse, 0);    // BROWSE
    fx.service->latencyMs.store(ENTRY_WAIT_SHOT_LATENCY_MS);
    game.setUi(UiScreen::AuctionBrowse, 0);  // CATEGORY
    fx.press(SDL_SCANCODE_RIGHT);
    framesFor(10);
    test::shotGameFrame(game, "entry_wait_06_browse_new_category.png");
    framesUntil([&] { return !onlineRequestsPending(game.onlineRequests); });

    game.setUi(UiScreen::InWorld);
    pressTopBarButton(roomContextOf(game), PANEL_OVERLAY_SOCIAL);
    framesFor(10);
    test::shotGameFrame(game, "entry_wait_07_social_overlay_reading.png");
    framesUntil([&] { return !onlineRequestsPending(game.onlineRequests); });
    pressTopBarButton(roomContextOf(game), PANEL_OVERLAY_SOCIAL);  // closes

    game.setUi(UiScreen::Pause, PAUSE_LEAVE_ENTRY);
    fx.press(SDL_SCANCODE_RETURN);
    framesFor(10);
    test::shotGameFrame(game, "entry_wait_08_pause_leaving_to_the_bay.png");
    framesUntil([&] { return !onlineRequestsPending(game.onlineRequests); });

    game.online.characterIndex = 0;
    game.setUi(UiScreen::OperativeBay, BAY_ENTRY_NEW);
    fx.press(SDL_SCANCODE_RETURN);
    game.online.characterNameInput = "NOVA";
    game.setUi(UiScreen::OperativeBay, CREATE_ENTRY_CONFIRM);
    fx.press(SDL_SCANCODE_RETURN);
    framesUntil([&] { return waitOn(game.waits, WaitChannel::entry).what == OnlineWaitFor::worldEntry; });
    framesFor(10);
    test::shotGameFrame(game, "entry_wait_09_bay_entering_new_operative.png");
    framesUntil([&] { return !onlineRequestsPending(game.onlineRequests); });
}

}  // namespace
}  // namespace vn
