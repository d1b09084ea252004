// A signed-in play of the stations and the arena on the real game object against the local
// service's scripted world: research a blueprint at the research station, craft at the
// fabricator, mod the pistol at the workbench, claim a delivery from the dropbox, then queue for
// a deathmatch from the PvP panel and win it against the scripted opponents over the session
// peer. After each step the requests the service recorded and the world's own state are
// checked; the match's result then shows in the season record the PvP panel reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/panel_codes.h"
#include "frame_60hz.h"
#include "drawn_figure_aim.h"
#include "game/rules/combat/player_movement.h"
#include "game/rules/safe_room/safe_room_layout.h"
#include "online_play_fixture.h"
#include "scripted_session_pump.h"
#include "scripted_world_pvp.h"
#include "test_clock.h"

namespace vn {
namespace {

constexpr int KESTREL_SCRAP = 2400;
constexpr int RESEARCH_PRICE_SCRAP = 500;
constexpr int MEDKIT_RECIPE_SCRAP = 35;  // recipe 0, COMBAT MEDKIT
constexpr int REFLEX_OPTIC_BIT = 8;
constexpr int GLOBAL_HUB_SAFE_ROOM = 3;
constexpr int SAFE_ROOM_MENU_DROPBOX = 1;
using test::FRAME_60HZ;
constexpr int ARENA_MAX_FRAMES = 60 * 90;  // game time; far more than five kills take
// The first opponent holds right of the spawn.
constexpr Vec2 FIRST_OPPONENT_FEET{test::SCRIPTED_PVP_OPPONENT_X, test::SCRIPTED_PVP_SPAWN_Y};
constexpr std::size_t RIFLE_SLOT = 1;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int stashIndexOf(const Profile& profile, const std::string& uuid) {
    for (std::size_t i = 0; i < profile.stash.size(); ++i) {
        if (profile.stash[i].uuid == uuid) return static_cast<int>(i);
    }
    return -1;
}

class OnlineStationsArenaPlay : public ::testing::Test {
protected:
    test::OnlinePlayWorld play;

    void SetUp() override { ASSERT_TRUE(play.start("Vantrel stations and arena play test")); }
    Game& game() { return play.game(); }
    const std::string& status() { return game().online.statusText; }

    void signInAndEnterTheRoom() { ASSERT_TRUE(play.signInAndEnterTheRoom()); }
    void useStation(int module, int panel) {
        ASSERT_TRUE(test::walkToModule(play.fx, module));
        play.press(play.fx.bound(KeyAction::interact));
        ASSERT_TRUE(game().core.inventoryOpen) << game().core.statusText;
        ASSERT_EQ(game().safeRoomUi.stationPanel, panel) << game().core.statusText;
    }
    void closeStation() {
        play.press(SDL_SCANCODE_ESCAPE);
        ASSERT_FALSE(game().core.inventoryOpen);
    }
    // From the room: a ranked deathmatch queued on the PvP panel, until the match is found
    // (once the service has waited out its pairing window) and the game is in the arena.
    void queueForADeathmatch() {
        // The session peer acknowledges the match once one runs, else the room.
        game().realtime.sleepMs = [this](int ms) {
            {
                std::lock_guard<std::mutex> hold(play.world.lock);
                if (!test::scriptedPvpSessionIds(play.world.state, play.peer.instanceId, play.peer.playerId)) {
                    play.peer.instanceId = play.world.state.lastVisitInstanceId;
                    play.peer.playerId = play.world.state.lastVisitPlayerId;
                }
            }
            play.peer.pump(5);
            play.linkMs += static_cast<std::uint64_t>(ms);
        };
        play.press(SDL_SCANCODE_P);
        ASSERT_EQ(game().online.openOverlay, PANEL_OVERLAY_PVP) << status();
        play.fx.click(471, 95);  // ranked (x 466-614 y 90-120), for the rank points
        play.fx.click(199, 291);  // queue, x 194-382 y 286-320
        ASSERT_TRUE(test::settleOnlineRequests(game()));
        const auto joins = play.requestsFor("pvp/queue/join");
        ASSERT_EQ(joins.size(), 1u) << status();
        EXPECT_EQ(joins[0].body, "character_id=101&mode=deathmatch&ranked=1");
        for (int second = 0; second < 10 && !game().pvp.pvpMatchActive; ++second) {
            play.frames(70);
            // The service waits out its pairing window on the test clock: it moves with the frames.
            ASSERT_TRUE(test::advanceTestClock(70 * 16));
            ASSERT_TRUE(test::settleOnlineRequests(game()));
        }
        ASSERT_TRUE(game().pvp.pvpMatchActive) << status();
        EXPECT_EQ(game().pvp.pvpMode, "deathmatch");
        EXPECT_FALSE(play.peer.capturedWithPrefix("Q|pvp-").empty()) << "the match's hello";
        game().pvp.pvpCountdownEndMs = 0;
        play.press(play.fx.bound(KeyAction::weapon2));  // the rifle: the arena's deepest reserve
    }
    // Arena frames with fire held and the cursor on the chest of the first opponent's drawn figure,
    // the session peer pumped on the test's clock, until done holds or the frames run out.
    void fightUntil(const std::function<bool()>& done) {
        std::array<bool, KEY_STATE_COUNT> keys{};
        const int reloadKey = play.fx.bound(KeyAction::reload);
        for (int frame = 0; frame < ARENA_MAX_FRAMES && !done(); ++frame) {
            sessionMs += 16;
            play.linkMs += 16;
            test::pumpScriptedSession(play.peer, play.world, session, sessionMs, 0);
            // Reloading the emptied rifle as a player would: a press of the key.
            if (game().core.magAmmo[RIFLE_SLOT] == 0 && !game().core.reloading) play.press(reloadKey);
            Vec2 cursor;
            ASSERT_TRUE(test::mouseViewOnDrawnFigure(play.fx, FIRST_OPPONENT_FEET, test::DRAWN_CHEST_HEIGHT, cursor));
            game().updateOnlinePvpArena(FRAME_60HZ, keys.data(), cursor.x, cursor.y, true);
            std::this_thread::sleep_for(std::chrono::microseconds(300));  // the loopback datagrams' moment
        }
    }
    test::ScriptedSessionPump session;
    std::int64_t sessionMs = 1000;
};

TEST_F(OnlineStationsArenaPlay, ResearchCraftModClaimMailAndWinADeathmatch) {
    signInAndEnterTheRoom();
    if (HasFatalFailure()) return;

    // ---- Research a blueprint: 500 scrap, one more pattern in the archive ----
    useStation(SAFE_MODULE_RESEARCH, PANEL_RESEARCH);
    if (HasFatalFailure()) return;
    // In the service's room Return opens the chat; the interact key runs the experiment tab.
    play.press(play.fx.bound(KeyAction::interact));
    ASSERT_EQ(play.requestsFor("blueprint/research").size(), 1u) << game().core.statusText;
    EXPECT_EQ(game().core.statusText, "ONLINE BLUEPRINT DISCOVERED // ARCHIVED");
    ASSERT_EQ(play.kestrel().blueprints.size(), 2u);
    EXPECT_EQ(play.kestrel().blueprints[1].source, "research");
    EXPECT_EQ(play.kestrel().scrap, KESTREL_SCRAP - RESEARCH_PRICE_SCRAP);
    EXPECT_EQ(game().core.profile.blueprints.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(closeStation());

    // ---- Craft a medkit at the fabricator: the first recipe row ----
    useStation(SAFE_MODULE_FABRICATOR, PANEL_FABRICATOR);
    if (HasFatalFailure()) return;
    play.fx.click(23, 77);  // the first recipe, column x 18-212, row y 72-95
    ASSERT_TRUE(test::settleOnlineRequests(game()));
    const auto crafts = play.requestsFor("fabricator/craft");
    ASSERT_EQ(crafts.size(), 1u) << game().core.statusText;
    EXPECT_EQ(crafts[0].body, "character_id=101&recipe=0");
    const int afterCraft = KESTREL_SCRAP - RESEARCH_PRICE_SCRAP - MEDKIT_RECIPE_SCRAP;
    EXPECT_EQ(play.kestrel().scrap, afterCraft);
    EXPECT_EQ(game().core.profile.scrap, afterCraft);
    const auto stash = play.kestrel().items;
    EXPECT_TRUE(std::any_of(stash.begin(), stash.end(), [](const test::ScriptedItem& i) {
        return i.location == "stash" && i.type == 1 && i.quantity == 1;
    })) << "a medkit in the stash";
    ASSERT_NO_FATAL_FAILURE(closeStation());

    // ---- Mod the pistol at the workbench with the reflex optic from the stash ----
    play.press(play.fx.bound(KeyAction::weapon1));  // the pistol in hand
    ASSERT_EQ(game().core.weaponSlot, 0);
    useStation(SAFE_MODULE_WORKBENCH, PANEL_WORKBENCH);
    if (HasFatalFailure()) return;
    // The stash tab, x 434-548 y 43-63, where it lies over the hidden top bar's second row.
    play.fx.click(440, 46);
    const int optic = stashIndexOf(game().core.profile, "kes-optic");
    ASSERT_GE(optic, 0);
    ASSERT_LT(optic, 36) << "on the stash grid's first page";
    // A right click on the optic's cell installs it: six columns from (348, 75), 38 apart.
    play.fx.click(348.0f + 38.0f * static_cast<float>(optic % 6) + 16.0f,
                  75.0f + 38.0f * static_cast<float>(optic / 6) + 16.0f, SDL_BUTTON_RIGHT);
    // The install goes through the request queue: its answer comes in a later frame.
    ASSERT_TRUE(test::settleOnlineRequests(game()));
    const auto installs = play.requestsFor("workbench/mod_install");
    ASSERT_EQ(installs.size(), 1u) << game().core.statusText;
    EXPECT_EQ(installs[0].body, "character_id=101&weapon_uuid=kes-pistol&mod_uuid=kes-optic");
    EXPECT_EQ(game().core.statusText, "MOD INSTALLED // SERVER SAVED");
    const test::ScriptedOperative modded = play.kestrel();
    const auto pistol = std::find_if(modded.items.begin(), modded.items.end(),
                                     [](const test::ScriptedItem& i) { return i.uuid == "kes-pistol"; });
    ASSERT_NE(pistol, modded.items.end());
    EXPECT_EQ(pistol->modsMask, REFLEX_OPTIC_BIT);
    EXPECT_EQ(pistol->modSeeds[3], 4408u);
    EXPECT_EQ(game().core.profile.weapons[0].modsMask, REFLEX_OPTIC_BIT);
    ASSERT_NO_FATAL_FAILURE(closeStation());

    // ---- Claim the first dropbox delivery from the safe-room menu of the world hub ----
    game().setUi(UiScreen::GlobalWorld, GLOBAL_HUB_SAFE_ROOM);
    ASSERT_TRUE(play.choose(GLOBAL_HUB_SAFE_ROOM));
    ASSERT_EQ(game().frontend.ui, UiScreen::OnlineSafeRoom) << status();
    ASSERT_TRUE(play.choose(SAFE_ROOM_MENU_DROPBOX));
    ASSERT_EQ(game().frontend.ui, UiScreen::SafeRoomDropbox) << status();
    ASSERT_TRUE(play.choose(0));
    const auto claims = play.requestsFor("mailbox/claim");
    ASSERT_EQ(claims.size(), 1u) << status();
    EXPECT_EQ(claims[0].body, "character_id=101&mail_id=9101");
    EXPECT_EQ(status(), "DROPBOX DELIVERY CLAIMED // ITEM IN SECURE STASH");
    EXPECT_EQ(play.kestrel().mailbox.size(), 1u);
    EXPECT_GE(stashIndexOf(game().core.profile, "mail-mag"), 0) << "the delivery is in the stash";
    game().setUi(UiScreen::InWorld, 0);

    // ---- Queue for a deathmatch from the PvP panel; the match is found after three reads ----
    queueForADeathmatch();
    if (HasFatalFailure()) return;

    // ---- Fight: fire held towards the first opponent until the fifth kill ends the match ----
    const auto over = [this] {
        std::lock_guard<std::mutex> hold(play.world.lock);
        return !play.world.state.pvpResults.empty();
    };
    fightUntil([&] { return over() && !game().pvp.pvpMessage.empty(); });
    ASSERT_TRUE(over()) << game().core.statusText;
    EXPECT_EQ(game().pvp.pvpMessage, "VICTORY");
    EXPECT_FALSE(play.peer.capturedWithPrefix("J|pvp-").empty()) << "the hits the game reported";
    game().pvp.pvpReturnAtMs = 1;  // past the result banner
    const std::array<bool, KEY_STATE_COUNT> keys{};
    game().updateOnlinePvpArena(FRAME_60HZ, keys.data(), FIRST_OPPONENT_FEET.x, FIRST_OPPONENT_FEET.y, false);
    EXPECT_FALSE(game().pvp.pvpMatchActive);
    ASSERT_TRUE(test::settleOnlineRequests(game()));  // home, then the result

    // ---- What the service recorded, and the record the PvP panel reads ----
    {
        std::lock_guard<std::mutex> hold(play.world.lock);
        ASSERT_EQ(play.world.state.pvpResults.size(), 1u);
        EXPECT_TRUE(play.world.state.pvpResults[0].victory);
        EXPECT_EQ(play.world.state.pvpResults[0].kills, test::SCRIPTED_PVP_DEATHMATCH_LIMIT);
    }
    EXPECT_EQ(game().onlineClient.pvp.matchId, 0);
    EXPECT_EQ(game().onlineClient.pvp.wins, 1);
    EXPECT_EQ(game().onlineClient.pvp.matches, 1);
    EXPECT_EQ(game().onlineClient.pvp.rankPoints, test::SCRIPTED_PVP_WIN_POINTS);
    EXPECT_TRUE(has(status(), "PVP RESULT // BRONZE // 30 RP")) << status();
}

// The scoreboard during a deathmatch against the scripted opponents: the operative's first kill
// counts on its own row and on the victim's, as the service counts them, while the match runs.
TEST_F(OnlineStationsArenaPlay, AKillMovesTheKillersAndTheVictimsScoreboardRows) {
    signInAndEnterTheRoom();
    if (HasFatalFailure()) return;
    queueForADeathmatch();
    if (HasFatalFailure()) return;
    const auto rows = [this] {
        Scene3DGLFrame frame;
        game().fillFacilityHudFrame(frame);
        return frame.hudLines;
    };
    std::string ownName;
    std::vector<std::string> opponentNames;
    {
        std::lock_guard<std::mutex> hold(play.world.lock);
        ownName = play.world.state.characters[0].name;
        for (const test::ScriptedPvpOpponent& o : play.world.state.pvpMatch.opponents) opponentNames.push_back(o.name);
    }
    ASSERT_EQ(opponentNames.size(), 2u);
    const auto valueOf = [](const std::vector<PanelLine3DGL>& lines, const std::string& name) {
        for (const PanelLine3DGL& line : lines) {
            if (line.text == name) return line.value;
        }
        return std::string("no row");
    };
    const std::vector<PanelLine3DGL> before = rows();
    ASSERT_EQ(before.size(), 3u);
    for (const std::string& name : {ownName, opponentNames[0], opponentNames[1]}) {
        EXPECT_EQ(valueOf(before, name), "K 0  D 0") << name;
    }

    fightUntil([this] { return !game().pvp.pvpKillFeed.empty(); });
    ASSERT_EQ(game().pvp.pvpKillFeed.size(), 1u) << game().core.statusText;
    ASSERT_TRUE(game().pvp.pvpMatchActive);
    // The feed names the operative and whichever opponent fell.
    const std::string victimName = game().pvp.pvpKillFeed[0] == ownName + " > " + opponentNames[0] ? opponentNames[0]
                                                                                                    : opponentNames[1];
    const std::string otherName = victimName == opponentNames[0] ? opponentNames[1] : opponentNames[0];
    ASSERT_EQ(game().pvp.pvpKillFeed[0], ownName + " > " + victimName);
    const std::vector<PanelLine3DGL> after = rows();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(valueOf(after, ownName), "K 1  D 0");
    EXPECT_EQ(valueOf(after, victimName), "K 0  D 1");
    EXPECT_EQ(valueOf(after, otherName), "K 0  D 0");
    {
        // The service's own count agrees.
        std::lock_guard<std::mutex> hold(play.world.lock);
        const test::ScriptedPvpMatch& m = play.world.state.pvpMatch;
        EXPECT_EQ(m.ownKills, 1);
        EXPECT_EQ(m.ownDeaths, 0);
        for (const test::ScriptedPvpOpponent& o : m.opponents) EXPECT_EQ(o.deaths, o.name == victimName ? 1 : 0) << o.name;
    }
}

// The community event on the records screen: FOUNDRY DRIVE stands at 8400 of 10000 and each
// extraction adds 800, so after two missions extracted the event box reads CLAIM REWARD and a
// click on it pays the 75 credits once.
TEST_F(OnlineStationsArenaPlay, TwoExtractionsLetTheCommunityEventBeClaimedFromTheRecords) {
    signInAndEnterTheRoom();
    if (HasFatalFailure()) return;
    const auto recordText = [this] {
        Scene3DGLFrame frame;
        game().buildSafeRoom3DFrame(frame);
        return frame.recordText;
    };
    const auto toggleRecords = [this] {  // RECORDS on the top bar; the records are read as it opens
        play.fx.click(525, 18);
        EXPECT_TRUE(test::settleOnlineRequests(game()));
    };
    const auto clickEventBox = [this] {  // x 192-478 y 88-122, its answer let in
        play.fx.click(300, 105);
        EXPECT_TRUE(test::settleOnlineRequests(game()));
    };

    toggleRecords();
    ASSERT_EQ(game().online.openOverlay, PANEL_OVERLAY_RECORDS) << status();
    EXPECT_EQ(recordText(), "8400/10000");
    clickEventBox();
    EXPECT_TRUE(play.requestsFor("events/claim").empty()) << "not due yet";
    EXPECT_EQ(status(), "EVENT NOT COMPLETE // 8400/10000");
    toggleRecords();

    // Two missions of the operative's, each ended by an extraction.
    OnlineClient missions;
    missions.token = game().onlineClient.token;
    missions.characterId = test::ONLINE_PLAY_KESTREL;
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(missions.createMission("warehouse_13", "normal")) << missions.lastError;
        ASSERT_TRUE(missions.joinMission()) << missions.lastError;
        ASSERT_TRUE(missions.leaveMission("extracted", 0)) << missions.lastError;
    }

    toggleRecords();  // read again on opening
    ASSERT_EQ(game().online.openOverlay, PANEL_OVERLAY_RECORDS) << status();
    EXPECT_EQ(recordText(), "CLAIM REWARD");
    clickEventBox();
    ASSERT_EQ(play.requestsFor("events/claim").size(), 1u) << status();
    EXPECT_EQ(status(), "SESSION EVENT REWARD CLAIMED");
    EXPECT_EQ(recordText(), "CLAIMED");
    EXPECT_TRUE(play.kestrel().records.events[0].claimed);
    EXPECT_EQ(play.kestrel().records.tessarkCredits, 400 + 75);
    clickEventBox();  // claimed: nothing more is asked
    EXPECT_EQ(play.requestsFor("events/claim").size(), 1u);
}

}  // namespace
}  // namespace vn
