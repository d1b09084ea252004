// The game's own poller and mirror members on a real game object: the builder's paint, the
// hand-over's status line, the loadout mirror, and a poller still running when the game ends.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/game.h"
#include "game/service/online_mirror.h"
#include "game/rules/online/online_status.h"
#include "../../e2e/game_fixture.h"

namespace vn {
namespace {

// Drives a real Game, built over the fixture's window, renderer and display, by calling its
// members directly instead of playing frames. One test writes the poll snapshot by hand and has
// the game consume it, one mirrors a service inventory into the profile, and one starts the actual
// poller thread against the fake service and then destroys the game. The fatal assertion in SetUp
// keeps a test body from running without a window.
class OnlineCoreGame : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake};

    void SetUp() override { ASSERT_TRUE(fx.openWindow("Vantrel online core test")); }
};

TEST_F(OnlineCoreGame, BuilderPaintShowsAtOnceAndItsSaveOnlyWhileTheBuilderIsOpen) {
    Game game(fx.window, fx.renderer, fx.display);
    game.queueOnlineBasePaint(3, 4, 6);
    ASSERT_EQ(game.onlineClient.tileColors.size(), 1u);
    EXPECT_EQ(game.onlineClient.tileColors[0].color, 6);
    ASSERT_EQ(game.online.paintQueue.size(), 1u);

    setOnlineStatus(game.online, "BEFORE");
    game.safeRoomUi.builderActive = false;
    // The snapshot is written without taking the poller's mutex, as this test starts no poller
    // thread.
    game.online.pollSnapshot.paintSaved = true;
    game.online.pollSnapshot.paintSavedCount = 2;
    game.consumeOnlineSafePoller();
    EXPECT_EQ(game.online.statusText, "BEFORE");

    game.safeRoomUi.builderActive = true;
    // Raised again for a second hand-over. The 2 in the status words comes from the snapshot's
    // count, not from the queue, which got one paint.
    game.online.pollSnapshot.paintSaved = true;
    game.online.pollSnapshot.paintSavedCount = 2;
    game.consumeOnlineSafePoller();
    EXPECT_EQ(game.online.statusText, "BASE SAVED // 2 TILES");
}

TEST_F(OnlineCoreGame, LoadoutMirrorReplacesTheProfile) {
    Game game(fx.window, fx.renderer, fx.display);
    OnlineInventoryItem rifle;
    rifle.uuid = "r";
    rifle.type = 13;
    rifle.rarity = 2;
    rifle.quantity = 3;
    rifle.location = "equipped";
    // Being a copy, the medkit keeps rarity 2 and quantity 3, which its line shows as RARE and x3.
    OnlineInventoryItem medkit = rifle;
    medkit.type = 1;
    medkit.location = "inventory";
    game.onlineClient.inventory = {rifle, medkit};
    game.onlineClient.scrap = 77;
    game.applyOnlineLoadoutToProfile();
    EXPECT_EQ(game.core.profile.scrap, 77);
    EXPECT_EQ(game.core.profile.weaponEquipped, (std::array<bool, 3>{false, true, false}));
    EXPECT_FALSE(game.core.profile.melee.equipped);
    ASSERT_EQ(game.core.profile.pack.size(), 1u);
    EXPECT_EQ(onlineItemLineText(medkit), "RARE // COMBAT MEDKIT x3");
    // The indices point into the client's whole inventory: the equipped rifle is at 0, so only the
    // medkit's 1 comes back.
    EXPECT_EQ(game.onlineLocationIndices("inventory"), (std::vector<int>{1}));
    EXPECT_EQ(onlineSalvageIndicesOf(game.onlineClient.inventory), (std::vector<int>{1}));
}

TEST_F(OnlineCoreGame, EndingTheGameStopsARunningPoller) {
    fx.service->answer("presence/heartbeat", R"({"ok":true,"channel":2,"online":5})");
    auto game = std::make_unique<Game>(fx.window, fx.renderer, fx.display);
    game->onlineClient.token = "session-token";
    game->onlineClient.characterId = 42;
    game->startOnlineSafePoller();
    ASSERT_TRUE(game->online.poller.joinable());
    const auto end = std::chrono::steady_clock::now() + test::HANG_GUARD;  // a hang guard
    while (fx.service->requestsFor("presence/heartbeat").empty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // pacing while the poller asks
    }
    EXPECT_EQ(fx.service->requestsFor("presence/heartbeat").size(), 1u);
    // A std::thread destroyed while still joinable terminates the program, so a poller left
    // unjoined would end the whole test run here.
    game.reset();  // joins the thread before the state it writes is gone
}

}  // namespace
}  // namespace vn
