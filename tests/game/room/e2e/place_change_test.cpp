// Every path into or out of a place on a real game object, against the loopback stand-ins of the
// service and of the session server: whatever was open, pending or running in the place left
// behind (panels, overlays, cards, the return summary, the shield's reboot) is gone in the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/entry/online_entry_game.h"
#include "coop_mission_answers.h"
#include "core/panel_codes.h"
#include "game/rules/screens/panel_stack.h"
#include "../../e2e/game_fixture.h"
#include "loopback_session_peer.h"
#include "../../e2e/online_visit_sign_in.h"

namespace vn {
namespace {

constexpr std::int64_t OWN_ROOM = 77;
constexpr std::int64_t RAVENS_ROOM = 78;
constexpr std::int64_t ROOM_INSTANCE = 9;
constexpr std::int64_t MISSION_INSTANCE = 41;

std::string arenaMatchFound(const std::string& endpoint) {
    return R"({"ok":true,"rank":"GOLD","rank_points":1234,"match_id":41,"instance_id":9,)"
           R"("match_mode":"deathmatch","match_status":"active","team":0,"team_a_score":0,"team_b_score":0,)"
           R"("score_limit":10,"own_kills":0,"leader_kills":0,"spawn_x":0,"spawn_y":700,)"
           R"("realtime_ticket":"arena-ticket","realtime_endpoint":")" +
           endpoint + R"(","match_players":[]})";
}

std::string missionUnderWay() {
    return R"({"ok":true,"mission":{"instance_id":41,"mission_key":"warehouse_13","seed":7,"party_size":1,)"
           R"("difficulty_mode":"normal","relay_mask":0,"boss_defeated":false,"members":[]}})";
}

// Every panel open, every card pending and every per-run timer running, whatever the place.
void openEverything(Game& g) {
    g.core.inventoryOpen = true;
    g.drag.inventoryFocus = 1;
    g.safeRoomUi.stationPanel = PANEL_UPGRADE;
    g.combatLoadout.skillScreenOpen = true;
    g.safeRoomUi.builderActive = true;
    g.safeRoomUi.builderPlacing = true;
    g.safeRoomUi.builderPlaceKind = 1;
    g.safeRoomUi.builderPlacementValid = true;
    g.safeRoomUi.builderPaintDrag = true;
    g.online.openOverlay = PANEL_OVERLAY_PVP;
    g.online.chatEntryOpen = true;
    g.pvp.pvpHudToggle = true;
    g.playerDowned = true;
    g.online.downedGiveUpSeconds = 2.0f;
    g.drag.bunkerReturnPending = true;
    g.combatLoadout.shieldRebootTimer = 3.0f;
    g.combatLoadout.shieldTimer = 1.5f;
    g.core.reloading = true;
    g.core.reloadTimer = 0.8f;
    g.core.burnTimer = 2.0f;
    g.core.toxicTimer = 2.0f;
}

// Nothing of it is left; the return summary only where it is the arrival's own card.
void expectNothingLeft(const Game& g, bool summaryShown, const std::string& row) {
    EXPECT_FALSE(g.core.inventoryOpen) << row;
    EXPECT_EQ(g.drag.inventoryFocus, 0) << row;
    EXPECT_EQ(g.safeRoomUi.stationPanel, PANEL_NONE) << row;
    EXPECT_FALSE(g.combatLoadout.skillScreenOpen) << row;
    EXPECT_FALSE(g.safeRoomUi.builderActive) << row;
    EXPECT_FALSE(g.safeRoomUi.builderPlacing) << row;
    EXPECT_EQ(g.safeRoomUi.builderPlaceKind, 0) << row;
    EXPECT_FALSE(g.safeRoomUi.builderPlacementValid) << row;
    EXPECT_FALSE(g.safeRoomUi.builderPaintDrag) << row;
    EXPECT_EQ(g.online.openOverlay, PANEL_OVERLAY_NONE) << row;
    EXPECT_FALSE(g.online.chatEntryOpen) << row;
    EXPECT_FALSE(g.pvp.pvpHudToggle) << row;
    EXPECT_FALSE(g.playerDowned) << row;
    EXPECT_EQ(g.online.downedGiveUpSeconds, 0.0f) << row;
    EXPECT_EQ(g.drag.bunkerReturnPending, summaryShown) << row;
    EXPECT_EQ(g.combatLoadout.shieldRebootTimer, 0.0f) << row;
    EXPECT_EQ(g.combatLoadout.shieldTimer, 0.0f) << row;
    EXPECT_FALSE(g.core.reloading) << row;
    EXPECT_EQ(g.core.burnTimer, 0.0f) << row;
    EXPECT_EQ(g.core.toxicTimer, 0.0f) << row;
}

class PlaceChange : public ::testing::Test {
public:  // the path table's rows script the stand-ins
    test::GameFixture fx{test::OnlineService::fake};
    test::LoopbackSessionPeer peer;
    std::uint64_t linkMs = 900000;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel place change test"));
        ASSERT_TRUE(test::signInForOnlineVisit(fx, peer, linkMs));
        test::FakeOnlineService& service = *fx.service;
        service.answer("logout", R"({"ok":true})");
        service.answer("mission/create", test::coopSessionAnswer(peer.endpoint()));
        test::answerCoopMissionRoutes(service, peer.endpoint());
        service.answer("inventory/list", R"({"ok":true,"items":[{"uuid":"it-1","type":13,"rarity":0,"quantity":1,)"
                                         R"("location":"equipped","slot":"rifle"}],"blueprints":[]})");
        service.answer("presence/heartbeat", R"({"ok":true,"channel":1,"online":2})");
    }
    Game& game() { return *fx.game; }
    void enterOwnRoom() {
        game().enterOnlineWorld();
        ASSERT_TRUE(test::settleOnlineRequests(game()));
        ASSERT_TRUE(game().online.onlineSafeRoomActive) << game().online.statusText;
    }
};

struct PlacePath {
    const char* name;
    bool startsInTheRoom;  // the path leaves the own room; otherwise it starts signed in, in the menus
    bool summaryShown;     // the own room's arrival keeps its return summary
    std::function<void(PlaceChange&, Game&)> take;
    std::function<bool(const Game&)> arrived;
};

TEST_F(PlaceChange, EveryPathLeavesNothingOfThePlaceBehind) {
    const std::vector<PlacePath> paths{
        {"sign-in into the own room", false, true, [](PlaceChange&, Game& g) {
             g.enterOnlineWorld();
             ASSERT_TRUE(test::settleOnlineRequests(g));
         },
         [](const Game& g) { return g.online.onlineSafeRoomActive && g.onlineClient.visitIsOwner; }},
        {"home to the own room", true, true, [](PlaceChange&, Game& g) {
             g.returnToOwnSafeRoom();
             ASSERT_TRUE(test::settleOnlineRequests(g));
         },
         [](const Game& g) { return g.online.onlineSafeRoomActive && g.onlineClient.visitIsOwner; }},
        {"a visit to another's room", true, false,
         [](PlaceChange& t, Game& g) {
             t.fx.service->answer("safe_room/visit", test::onlineVisitAnswer(false, t.peer.endpoint()));
             g.beginOnlineSafeRoomVisit(RAVENS_ROOM);
             ASSERT_TRUE(test::settleOnlineRequests(g));
         },
         [](const Game& g) { return g.online.onlineSafeRoomActive && !g.onlineClient.visitIsOwner; }},
        {"a co-op mission", true, false,
         [](PlaceChange& t, Game& g) {
             t.fx.service->answer("mission/status", missionUnderWay());
             t.peer.instanceId = MISSION_INSTANCE;
             g.beginOnlineCoopMission();
             ASSERT_TRUE(test::settleOnlineRequests(g));
         },
         [](const Game& g) { return g.online.onlineMissionActive && !g.online.onlineSafeRoomActive; }},
        {"an arena match", true, false,
         [](PlaceChange& t, Game& g) {
             t.fx.service->answerOnce("pvp/status", arenaMatchFound(t.peer.endpoint()));
             ASSERT_TRUE(g.onlineClient.refreshPvpStatus()) << g.onlineClient.lastError;
             g.beginOnlinePvpMatch();
             ASSERT_TRUE(test::settleOnlineRequests(g));  // a hello answered a frame late
         },
         [](const Game& g) { return g.pvp.pvpMatchActive; }},
        {"the room left for the operative bay", true, false,
         [](PlaceChange&, Game& g) {
             g.finishOnlineSafeRoomVisit();
             ASSERT_TRUE(test::settleOnlineRequests(g));
         },
         [](const Game& g) { return !g.online.onlineSafeRoomActive && g.frontend.ui == UiScreen::OperativeBay; }},
        {"sign-out", true, false,
         [](PlaceChange&, Game& g) {
             g.leaveOnline();
             ASSERT_TRUE(test::settleOnlineRequests(g));
         },
         [](const Game& g) { return g.onlineClient.token.empty() && g.frontend.ui == UiScreen::Title; }},
        {"the session lost", true, false,
         [](PlaceChange&, Game& g) {
             g.onlineClient.sessionRefused = true;
             endRefusedOnlineSession(entryContextOf(g));
             g.actOnEntrySteps();
         },
         [](const Game& g) { return g.frontend.ui == UiScreen::OnlineAccount; }},
    };
    for (const PlacePath& path : paths) {
        SCOPED_TRACE(path.name);
        ASSERT_TRUE(test::signInForOnlineVisit(fx, peer, linkMs));
        peer.instanceId = ROOM_INSTANCE;
        fx.service->answer("safe_room/visit", test::onlineVisitAnswer(true, peer.endpoint()));
        if (path.startsInTheRoom) ASSERT_NO_FATAL_FAILURE(enterOwnRoom());
        openEverything(game());
        path.take(*this, game());
        ASSERT_TRUE(path.arrived(game())) << game().online.statusText;
        expectNothingLeft(game(), path.summaryShown, path.name);

        // Back to a plain signed-out game for the next row.
        if (game().pvp.pvpMatchActive) {
            game().finishOnlinePvpMatch(true);
            ASSERT_TRUE(test::settleOnlineRequests(game()));
        }
        // LOG OUT ends a mission first, as leaving it does.
        game().leaveOnline();
        ASSERT_TRUE(test::settleOnlineRequests(game()));
        game().onlineClient.sessionRefused = false;
        game().drag.bunkerReturnPending = false;
    }
}

// The session ran out while the extraction's summary was up: signed in again, the fresh room
// shows no old card, and Esc and presses reach the room.
TEST_F(PlaceChange, ASummaryOfALostSessionIsNotShownAfterSigningInAgain) {
    ASSERT_NO_FATAL_FAILURE(enterOwnRoom());
    game().core.bunkerTransfer = BunkerTransfer{120, 8, 0, true};
    game().drag.bunkerReturnPending = true;
    game().onlineClient.sessionRefused = true;
    endRefusedOnlineSession(entryContextOf(game()));
    game().actOnEntrySteps();
    ASSERT_EQ(game().frontend.ui, UiScreen::OnlineAccount);

    ASSERT_TRUE(test::signInForOnlineVisit(fx, peer, linkMs));
    ASSERT_NO_FATAL_FAILURE(enterOwnRoom());
    EXPECT_FALSE(game().drag.bunkerReturnPending);
    fx.press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(game().frontend.ui, UiScreen::Pause);  // not swallowed by a card
}

// A co-op mission ended with the shield rebooting; the arena match after it starts with the
// shield up, not a frozen countdown (the arena never steps the shield).
TEST_F(PlaceChange, TheArenaStartsWithoutTheLastRunsShieldReboot) {
    ASSERT_NO_FATAL_FAILURE(enterOwnRoom());
    game().combatLoadout.shieldRebootTimer = 3.0f;
    fx.service->answerOnce("pvp/status", arenaMatchFound(peer.endpoint()));
    ASSERT_TRUE(game().onlineClient.refreshPvpStatus()) << game().onlineClient.lastError;
    game().beginOnlinePvpMatch();
    ASSERT_TRUE(test::settleOnlineRequests(game()));  // a hello answered a frame late
    ASSERT_TRUE(game().pvp.pvpMatchActive) << game().online.statusText;
    EXPECT_EQ(game().combatLoadout.shieldRebootTimer, 0.0f);
}

}  // namespace
}  // namespace vn
