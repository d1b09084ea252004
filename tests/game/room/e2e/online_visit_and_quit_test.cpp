// Another operative's room and the pause menu's QUIT and leave, on the real game object against
// the local service's scripted world: a visitor's stations work at the visitor's own levels,
// quitting tells the service what it leaves before the game stops, so that the next start finds
// its room, and a leave the service refuses is explained in the room.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "frame_60hz.h"
#include "game/rules/safe_room/fabricator.h"
#include "game/rules/safe_room/safe_room_layout.h"
#include "../../e2e/online_play_fixture.h"
#include "scripted_world_missions.h"

namespace vn {
namespace {

constexpr std::int64_t VESPER_ID = 201;
constexpr int PAUSE_LEAVE = 2;
constexpr int PAUSE_QUIT = 3;
constexpr int WARNING_YES = 0;
constexpr int WARNING_NO = 1;
// Kestrel's own base: safe room 3, fabricator 2, power core 3; Vesper's room has them at 5, 4, 5.
constexpr int KESTREL_FABRICATOR = 2;
constexpr int KESTREL_SAFE_ROOM = 3;

class VisitAndQuitPlay : public ::testing::Test {
protected:
    test::OnlinePlayWorld play;

    void SetUp() override {
        ASSERT_TRUE(play.start("Vantrel visit and quit play test"));
        play.fx.settleAfterEachInput = true;
        followSessions();
    }
    Game& game() { return play.game(); }
    const std::string& status() { return game().online.statusText; }

    // The session peer answers the world's latest session: a mission joined, else the room.
    void followSessions() {
        game().realtime.sleepMs = [this](int ms) {
            {
                std::lock_guard<std::mutex> hold(play.world.lock);
                test::scriptedSessionIds(play.world.state, play.peer.instanceId, play.peer.playerId);
            }
            play.peer.pump(5);
            play.linkMs += static_cast<std::uint64_t>(ms);
        };
    }
    void signInAndEnterTheRoom() {
        ASSERT_TRUE(play.choose(0));
        // A second start remembers the address typed before.
        if (game().online.emailInput.empty()) play.type(test::ONLINE_PLAY_EMAIL);
        play.press(SDL_SCANCODE_RETURN);
        play.type(test::ONLINE_PLAY_PASSWORD);
        play.press(SDL_SCANCODE_RETURN);  // Enter in the password logs in
        ASSERT_EQ(game().frontend.ui, UiScreen::OperativeBay) << status();
        ASSERT_TRUE(play.choose(0));
        ASSERT_EQ(game().frontend.ui, UiScreen::InWorld) << status();
        ASSERT_TRUE(game().online.onlineSafeRoomActive);
    }
    // Out of Vesper's party, Kestrel deploys on her own.
    void deployAlone() {
        {
            std::lock_guard<std::mutex> hold(play.world.lock);
            test::ScriptedWorldState& w = play.world.state;
            w.partyId = 0;
            w.partyLeaderId = 0;
            w.partyMemberIds.clear();
            w.readyIds.clear();
        }
        ASSERT_TRUE(game().onlineClient.refreshParty()) << game().onlineClient.lastError;
        game().mission.deploySelection = 0;
        game().mission.deployDifficulty = 0;
        game().beginOnlineCoopMission();
        ASSERT_TRUE(test::settleOnlineRequests(game()));
        ASSERT_TRUE(game().online.onlineMissionActive) << status();
        ASSERT_EQ(game().frontend.ui, UiScreen::InWorld);
    }
    // The process ends; a new one starts on the same display, service and session server.
    void startAgain() {
        play.fx.game.reset();
        play.fx.game = std::make_unique<Game>(play.fx.window, play.fx.renderer, play.fx.display);
        play.fx.running = true;
        game().onlineClient.transferTimeoutMs = 3000;
        game().realtime.clockMs = [this] { return play.linkMs; };
        followSessions();
        game().setUi(UiScreen::Title, 0);
    }
    Scene3DGLFrame sceneFrame() {
        Scene3DGLFrame frame;
        game().fillScene3DFrame(frame);
        return frame;
    }
};

// In Vesper's room (fabricator 4) the fabricator is hers to stand at, but it works at Kestrel's
// own level 2: the panel says LV2 and enables only the rows of level 2 and below; the room's
// title names the base's level, and nothing of her room is kept as Kestrel's after leaving.
TEST_F(VisitAndQuitPlay, AVisitorsFabricatorWorksAtTheVisitorsOwnLevel) {
    signInAndEnterTheRoom();
    if (HasFatalFailure()) return;
    game().beginOnlineSafeRoomVisit(VESPER_ID);
    ASSERT_TRUE(test::settleOnlineRequests(game()));
    ASSERT_FALSE(game().onlineClient.visitIsOwner) << status();
    EXPECT_EQ(sceneFrame().roomTitle, "VISITING Vesper // SAFE ROOM LV5");
    EXPECT_EQ(game().core.profile.fabricatorLevel, KESTREL_FABRICATOR);
    EXPECT_EQ(game().core.profile.safeRoomLevel, KESTREL_SAFE_ROOM);

    ASSERT_TRUE(test::walkToModule(play.fx, SAFE_MODULE_FABRICATOR));
    play.press(play.fx.bound(KeyAction::interact));
    ASSERT_EQ(game().safeRoomUi.stationPanel, PANEL_FABRICATOR) << game().core.statusText;
    const Scene3DGLFrame frame = sceneFrame();
    EXPECT_EQ(frame.stationNumbers[0], KESTREL_FABRICATOR);
    std::vector<UiControl> rows;  // the recipe rows as the panel's controls declare them
    for (const UiControl& c : frame.stationControls) {
        if (c.action == ControlAction::craftRecipe) rows.push_back(c);
    }
    ASSERT_EQ(rows.size(), fabricatorRecipes().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Recipe& recipe = fabricatorRecipes()[i];
        if (recipe.fabricatorLevel > KESTREL_FABRICATOR) {
            EXPECT_FALSE(rows[i].enabled) << recipe.name;
        }
    }
    EXPECT_TRUE(rows[6].enabled) << "AP AMMO KIT, fabricator level 2";

    play.press(SDL_SCANCODE_ESCAPE);
    game().finishOnlineSafeRoomVisit();
    ASSERT_TRUE(test::settleOnlineRequests(game()));
    game().applyOnlineLoadoutToProfile();
    EXPECT_EQ(game().core.profile.fabricatorLevel, KESTREL_FABRICATOR);
    EXPECT_EQ(game().core.profile.safeRoomLevel, KESTREL_SAFE_ROOM);
}

// The social overlay against the scripted world: leading a party of one's own says what became
// of the invite that waited; a knock the owner answers at once lets the player straight in, in a
// room named for no party, whose header still counts the visitor's extractions; and the top
// bar's HOME leads back to the own room.
TEST_F(VisitAndQuitPlay, AnInviteSaysWhatLapsedAKnockLetInEntersAndHomeLeadsBack) {
    constexpr int HALDEN_ROW = 2;  // Vesper, Quill, Halden are online
    constexpr int QUILL_ROW = 1;  // Vesper, Quill, Sorrel, then Halden's request
    signInAndEnterTheRoom();
    if (HasFatalFailure()) return;
    ASSERT_EQ(game().onlineClient.partyInvites.size(), 1u) << "Vesper's invite waits";
    ASSERT_TRUE(game().onlineClient.refreshPlayers()) << game().onlineClient.lastError;
    ASSERT_TRUE(game().onlineClient.refreshFriends()) << game().onlineClient.lastError;
    ASSERT_EQ(game().onlineClient.players[HALDEN_ROW].name, "Halden");
    ASSERT_EQ(game().onlineClient.friends[QUILL_ROW].name, "Quill");
    ASSERT_TRUE(game().onlineClient.refreshSafeRoomRequests()) << game().onlineClient.lastError;

    game().online.openOverlay = PANEL_OVERLAY_SOCIAL;
    game().online.overlayTab = SOCIAL_TAB_PLAYERS;
    game().online.playersCursor = HALDEN_ROW;
    play.fx.clickCentre(SIDE_OVERLAY_BUTTONS[1]);  // INVITE
    EXPECT_EQ(status(), "PARTY INVITE SENT TO Halden // INVITE FROM Vesper LAPSED");

    game().online.overlayTab = SOCIAL_TAB_FRIENDS;
    game().online.friendsCursor = QUILL_ROW;
    play.fx.clickCentre(SIDE_OVERLAY_BUTTONS[2]);  // VISIT: Quill is in no party with Kestrel
    ASSERT_FALSE(game().onlineClient.visitIsOwner) << status();
    EXPECT_EQ(game().onlineClient.visitOwnerName, "Quill");
    EXPECT_EQ(status().rfind("Quill LET YOU IN // SAFE ROOM ONLINE", 0), 0u) << status();
    EXPECT_EQ(game().core.statusText, "VISITING Quill // SAFE ROOM");
    // The header counts Kestrel's own extractions, not none and not Quill's.
    EXPECT_EQ(sceneFrame().hudValue, play.kestrel().extracts);

    game().online.openOverlay = PANEL_OVERLAY_NONE;
    play.fx.clickCentre(topBarButtonBox(TOP_BAR_BUTTONS[1]));  // HOME
    EXPECT_TRUE(game().onlineClient.visitIsOwner) << status();
    EXPECT_EQ(game().core.statusText, "YOUR SAFE ROOM // LIVE");
    EXPECT_EQ(sceneFrame().roomTitle, "YOUR SAFE ROOM // LV3");
}

// QUIT in a mission asks as leaving does; NO goes back, YES leaves the mission at the service and
// only then stops the game. The next start enters its own room with the session link up.
TEST_F(VisitAndQuitPlay, QuitInAMissionAsksLeavesAtTheServiceAndTheNextStartJoinsTheRoom) {
    signInAndEnterTheRoom();
    if (HasFatalFailure()) return;
    deployAlone();
    if (HasFatalFailure()) return;

    game().setUi(UiScreen::Pause, 0);
    ASSERT_TRUE(play.choose(PAUSE_QUIT));
    ASSERT_EQ(game().frontend.ui, UiScreen::ConfirmAbandonRun);
    EXPECT_TRUE(play.fx.running);
    EXPECT_TRUE(play.requestsFor("mission/leave").empty());
    ASSERT_TRUE(play.choose(WARNING_NO));
    EXPECT_EQ(game().frontend.ui, UiScreen::Pause);
    EXPECT_EQ(game().frontend.uiSelection, PAUSE_QUIT);
    EXPECT_TRUE(game().online.onlineMissionActive);

    ASSERT_TRUE(play.choose(PAUSE_QUIT));
    ASSERT_TRUE(play.choose(WARNING_YES));
    EXPECT_FALSE(play.fx.running);
    const auto leaves = play.requestsFor("mission/leave");
    ASSERT_EQ(leaves.size(), 1u) << status();
    EXPECT_NE(leaves[0].body.find("state=left"), std::string::npos) << leaves[0].body;
    EXPECT_FALSE(play.requestsFor("logout").empty());
    {
        std::lock_guard<std::mutex> hold(play.world.lock);
        EXPECT_EQ(play.world.state.mission.instanceId, 0) << "the service let the mission go";
    }

    startAgain();
    signInAndEnterTheRoom();
    if (HasFatalFailure()) return;
    EXPECT_EQ(status(), "SAFE ROOM ONLINE // REALTIME READY");
    EXPECT_GE(game().realtime.socketFd, 0);
}

// A mission the service still holds (the game ended without a word) does not keep the next start
// out of its own room: the room's session answers the newer visit.
TEST_F(VisitAndQuitPlay, AMissionLeftBehindDoesNotKeepTheNextStartOutOfItsRoom) {
    signInAndEnterTheRoom();
    if (HasFatalFailure()) return;
    deployAlone();
    if (HasFatalFailure()) return;

    startAgain();
    signInAndEnterTheRoom();
    if (HasFatalFailure()) return;
    EXPECT_EQ(status(), "SAFE ROOM ONLINE // REALTIME READY");
    EXPECT_GE(game().realtime.socketFd, 0);
    EXPECT_EQ(play.requestsFor("safe_room/visit").size(), 2u);
}

// LEAVE TO OPERATIVE BAY that the service refuses keeps the player in the room, and the player is
// back in it at once, reading the reason there: the pause menu draws no status line. The banner
// says the room was not left, and blames no connection the service never lost.
TEST_F(VisitAndQuitPlay, ARefusedLeaveToTheOperativeBaySaysWhyInTheRoom) {
    signInAndEnterTheRoom();
    if (HasFatalFailure()) return;
    play.fx.service->answerOnce("safe_room/leave", R"({"ok":false,"error":"instance_busy"})", 409);
    play.press(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(game().frontend.ui, UiScreen::Pause);
    ASSERT_TRUE(play.choose(PAUSE_LEAVE));
    ASSERT_EQ(play.requestsFor("safe_room/leave").size(), 1u);
    EXPECT_TRUE(game().online.onlineSafeRoomActive);
    EXPECT_EQ(game().frontend.ui, UiScreen::InWorld);

    std::array<bool, SDL_SCANCODE_COUNT> keys{};
    FrameInput input;
    input.keys = keys.data();
    play.fx.step(test::FRAME_60HZ, input);  // the line lands where the frame ends
    const Scene3DGLFrame frame = sceneFrame();
    EXPECT_EQ(frame.onlineStatus, "SAFE ROOM LEAVE FAILED // instance_busy");
    EXPECT_EQ(frame.bannerText, "SAFE ROOM NOT LEFT");
}

// QUIT in the own room leaves the room at the service and signs out before the game stops; the
// warning is not asked, as LEAVE does not ask.
TEST_F(VisitAndQuitPlay, QuitFromTheRoomLeavesItAtTheService) {
    signInAndEnterTheRoom();
    if (HasFatalFailure()) return;
    game().setUi(UiScreen::Pause, 0);
    ASSERT_TRUE(play.choose(PAUSE_QUIT));
    EXPECT_FALSE(play.fx.running);
    const auto requests = play.fx.service->requests();
    std::vector<std::string> routes;
    for (const test::FakeRequest& r : requests) {
        if (r.route == "safe_room/leave" || r.route == "logout") routes.push_back(r.route);
    }
    EXPECT_EQ(routes, (std::vector<std::string>{"safe_room/leave", "logout"}));
}

}  // namespace
}  // namespace vn
