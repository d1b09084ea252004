// A whole arena match on a real game object: the service reports the match, the loopback
// session peer shakes hands and scripts the server's events, the game shows them and returns.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "game/run/mission_context_game.h"
#include "test_clock.h"
#include "frame_60hz.h"
#include "game/rules/combat/player_movement.h"
#include "game/rules/world/pvp_arena_step.h"
#include "game/rules/world/run_start.h"
#include "game/service/online_pvp_match.h"
#include "../../e2e/game_fixture.h"
#include "loopback_session_peer.h"

namespace vn {
namespace {

constexpr std::int64_t ARENA_ME = 77;
constexpr std::int64_t ARENA_INSTANCE = 8000;
// Where a test's own clock starts: far enough in that a respawn time with its grace lies after 0.
constexpr std::uint64_t ARENA_CLOCK_START_MS = 100000;
using test::FRAME_60HZ;

std::string arenaStatusJson(const std::string& mode, int team, int spawnX, int spawnY, int scoreLimit,
                            const std::string& endpoint, const std::string& players = "[]") {
    return R"({"ok":true,"rank":"GOLD","rank_points":1234,"match_id":41,"instance_id":)" +
           std::to_string(ARENA_INSTANCE) + R"(,"match_mode":")" + mode + R"(","match_status":"active","team":)" +
           std::to_string(team) + R"(,"team_a_score":0,"team_b_score":0,"score_limit":)" + std::to_string(scoreLimit) +
           R"(,"own_kills":1,"leader_kills":4,"spawn_x":)" + std::to_string(spawnX) + R"(,"spawn_y":)" +
           std::to_string(spawnY) + R"(,"realtime_ticket":"arena-ticket","realtime_endpoint":")" + endpoint +
           R"(","match_players":)" + players + "}";
}

// "Z|instance|subject|hp|max|actor|A|B|eliminated|respawned|over|label|victim"
std::string combatRecord(std::int64_t subject, int hp, std::int64_t actor, int a, int b, bool eliminated,
                         bool respawned, bool over, const std::string& label, const std::string& victim) {
    return "Z|" + std::to_string(ARENA_INSTANCE) + "|" + std::to_string(subject) + "|" + std::to_string(hp) +
           "|125|" + std::to_string(actor) + "|" + std::to_string(a) + "|" + std::to_string(b) + "|" +
           (eliminated ? "1" : "0") + "|" + (respawned ? "1" : "0") + "|" + (over ? "1" : "0") + "|" + label + "|" +
           victim;
}

std::string objectiveRecord(const std::string& kind, int a, int b) {
    return "O|" + std::to_string(ARENA_INSTANCE) + "|" + kind + "|79|x|" + std::to_string(a) + "|" +
           std::to_string(b) + "|0";
}

class PvpArenaMatch : public ::testing::Test {
protected:
    // The game's clock, once a test takes it over: each frame moves it on by one frame at 60 Hz,
    // however long the machine takes to run the frame. It outlives the game.
    std::uint64_t testClockMs = 0;
    bool testClock = false;
    // The session link's clock: it moves by the handshake's pauses and a frame's step a frame,
    // so no match hears its link go silent by the machine's slowness.
    std::uint64_t linkClockMs = 1;
    test::GameFixture fx{test::OnlineService::fake};
    test::FakeOnlineService& service = *fx.service;
    test::LoopbackSessionPeer peer;
    std::array<bool, KEY_STATE_COUNT> keys{};
    Vec2 mouse{600.0f, 180.0f};

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel arena match test"));
        Game& g = *fx.game;
        g.onlineClient.token = "session-token";
        g.onlineClient.characterId = ARENA_ME;
        g.online.onlineSafeRoomActive = true;
        g.core.sceneMode = SceneMode::SafeRoom;
        g.realtime.clockMs = [this] { return linkClockMs; };
        g.realtime.sleepMs = [this](int ms) {
            linkClockMs += static_cast<std::uint64_t>(ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // pacing: the peer answers meanwhile
        };
        peer.instanceId = ARENA_INSTANCE;
        peer.playerId = ARENA_ME;
        peer.startThread();
        service.answer("pvp/match/leave", R"({"ok":true})");
    }
    void TearDown() override { peer.stopThread(); }

    Game& game() { return *fx.game; }

    // The status poll reports the match and the safe room starts it.
    void findMatch(const std::string& json) {
        service.answerOnce("pvp/status", json);
        ASSERT_TRUE(game().onlineClient.refreshPvpStatus()) << game().onlineClient.lastError;
        game().beginOnlinePvpMatch();
        // A hello not answered within the first frame's share is waited for a round a frame, up
        // to the handshake's limit.
        while (waitOn(game().waits, WaitChannel::arena).what == OnlineWaitFor::arenaLink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // pacing: the peer answers meanwhile
            ++linkClockMs;
            continueRealtimeLinks(missionContextOf(game()));
        }
    }
    void useTestClock(std::uint64_t startMs) {
        testClockMs = startMs;
        testClock = true;
        game().nowMs = [this] { return testClockMs; };
    }
    void frame(bool fireHeld = false) {
        if (testClock) testClockMs += test::FRAME_60HZ_MS;
        linkClockMs += test::FRAME_60HZ_MS;
        game().updateOnlinePvpArena(FRAME_60HZ, keys.data(), mouse.x, mouse.y, fireHeld);
    }
    // Frames until the condition holds, as many as the peer's datagrams take to cross the loopback
    // on a busy machine; false once the hang guard has passed.
    bool framesUntil(const std::function<bool()>& done) {
        const auto guard = std::chrono::steady_clock::now() + test::HANG_GUARD;  // a hang guard only
        while (std::chrono::steady_clock::now() < guard) {
            frame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // pacing: the datagrams cross meanwhile
        }
        return false;
    }
    void skipCountdown() { game().pvp.pvpCountdownEndMs = 0; }
    // F8 asks, YES leaves the match, and the way home is answered.
    void leaveWithF8() {
        service.answer("safe_room/visit", R"({"ok":true,"instance_id":9,"owner_character_id":77,"owner_name":"KIT",)"
                                          R"("is_owner":true,"base_level":2})");
        fx.press(SDL_SCANCODE_F8);
        ASSERT_EQ(game().frontend.ui, UiScreen::ConfirmAbandonRun);
        fx.press(SDL_SCANCODE_UP);
        fx.press(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(test::settleOnlineRequests(game()));
    }
};

TEST_F(PvpArenaMatch, MatchFoundShakesHandsAndSpawnsArmed) {
    Game& g = game();
    // A poller of the safe room is running: the match stops it.
    for (auto& flag : g.online.pollerEnable) flag.store(true);
    g.online.poller = std::jthread([](std::stop_token stop) {
        while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // idles until stopped
    });
    g.core.pickups.push_back(Pickup{});
    g.core.enemies.push_back(Enemy{});
    g.core.lootCaches.push_back(LootCache{});
    g.online.remoteActors.push_back(RemoteOnlineActor{});
    g.pvp.pvpHudToggle = true;
    g.pvp.pvpKillFeed = {"old"};

    const std::uint64_t before = SDL_GetTicks();
    ASSERT_NO_FATAL_FAILURE(findMatch(arenaStatusJson("deathmatch", 2, 0, 700, 0, peer.endpoint())));
    const std::uint64_t after = SDL_GetTicks();

    EXPECT_TRUE(g.pvp.pvpMatchActive);
    EXPECT_FALSE(g.online.poller.joinable());
    for (const auto& flag : g.online.pollerEnable) EXPECT_FALSE(flag.load());
    EXPECT_FALSE(g.online.onlineSafeRoomActive);
    EXPECT_FALSE(g.online.onlineMissionActive);
    EXPECT_GE(g.realtime.socketFd, 0);
    EXPECT_EQ(peer.capturedWithPrefix("Q|arena-ticket").size(), 1u);

    EXPECT_EQ(g.pvp.pvpMatchId, 41);
    EXPECT_EQ(g.pvp.pvpMode, "deathmatch");
    EXPECT_EQ(g.pvp.pvpScore, (std::array<std::int32_t, 4>{0, 1, 4, 1}));  // a limit of 0 is used as 1
    EXPECT_TRUE(g.pvp.pvpKillFeed.empty());
    EXPECT_FALSE(g.pvp.pvpHudToggle);
    EXPECT_EQ(g.pvp.pvpReturnAtMs, 0u);
    EXPECT_GE(g.pvp.pvpCountdownEndMs, before + 3200u);
    EXPECT_LE(g.pvp.pvpCountdownEndMs, after + 3200u);
    EXPECT_TRUE(g.core.pickups.empty());
    EXPECT_TRUE(g.core.enemies.empty());
    EXPECT_TRUE(g.core.lootCaches.empty());
    EXPECT_TRUE(g.online.remoteActors.empty());
    EXPECT_EQ(g.core.sceneMode, SceneMode::Run);
    EXPECT_EQ(g.mission.room, 0);
    EXPECT_EQ(g.frontend.ui, UiScreen::InWorld);

    EXPECT_EQ(g.core.playerPos.x, 1296.0f);
    EXPECT_EQ(g.core.playerPos.y, 700.0f);
    EXPECT_EQ(g.core.playerHp, 125);
    EXPECT_FALSE(g.playerDowned);
    EXPECT_EQ(g.pvp.pvpExotic, -1);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(g.core.magAmmo[static_cast<std::size_t>(slot)], g.magSize(slot)) << slot;
    }
    EXPECT_EQ(g.core.reserveAmmo, (std::array<std::int32_t, 3>{48, 120, 30}));
    EXPECT_EQ(g.camera.x, 896.0f);
    EXPECT_EQ(g.camera.y, 520.0f);
    EXPECT_EQ(g.core.statusText, "PVP DEATHMATCH // FREE FOR ALL");
    EXPECT_FLOAT_EQ(g.core.statusTimer, 2.2f);
    EXPECT_EQ(g.online.statusText, "ARENA FOUNDRY // FIRST TO 1 // RANKED");

    // The first frame sends the state packet at once; the countdown holds the player.
    keys[static_cast<std::size_t>(fx.bound(KeyAction::moveLeft))] = true;
    frame(true);
    EXPECT_TRUE(peer.waitForCaptured(2, test::HANG_GUARD_MS));
    const std::vector<std::string> states = peer.capturedWithPrefix("S|arena-ticket|");
    ASSERT_EQ(states.size(), 1u);
    // Room, position, aim, facing, then the arena's hit points of 125 and no shield.
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t bar = states[0].find('|', start);
        fields.push_back(states[0].substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    ASSERT_GE(fields.size(), 12u);
    EXPECT_EQ(fields[2], "0");
    EXPECT_EQ(fields[3], "1296.000");
    EXPECT_EQ(fields[4], "700.000");
    EXPECT_EQ(fields[8], "125");
    EXPECT_EQ(fields[9], "125");
    EXPECT_EQ(fields[10], "0");
    EXPECT_EQ(fields[11], "0");
    EXPECT_EQ(g.core.playerPos.x, 1296.0f);
    EXPECT_TRUE(g.core.bullets.empty());
}

TEST_F(PvpArenaMatch, EventsLeftByAnEarlierSessionDoNotReachTheNewMatch) {
    Game& g = game();
    // Queued by the last drain of an earlier match: the local player eliminated, that match over.
    RealtimePvpEvent stale;
    stale.subjectId = ARENA_ME;
    stale.actorId = 79;
    stale.teamAScore = 3;
    stale.teamBScore = 5;
    stale.eliminated = true;
    stale.matchOver = true;
    g.realtime.pvpEvents.push_back(stale);

    ASSERT_NO_FATAL_FAILURE(findMatch(arenaStatusJson("deathmatch", 0, 600, 512, 3, peer.endpoint())));
    ASSERT_TRUE(g.pvp.pvpMatchActive);
    const std::array<std::int32_t, 4> startScores = g.pvp.pvpScore;
    skipCountdown();
    frame();
    EXPECT_TRUE(g.pvp.pvpMatchActive);
    EXPECT_EQ(g.pvp.pvpScore, startScores);
    EXPECT_EQ(g.pvp.pvpReturnAtMs, 0u);
    EXPECT_TRUE(g.pvp.pvpMessage.empty());
    EXPECT_TRUE(g.pvp.pvpKillFeed.empty());
    EXPECT_EQ(g.core.playerHp, 125);
    EXPECT_FALSE(g.playerDowned);
}

TEST_F(PvpArenaMatch, SilentSessionServerSendsThePlayerBack) {
    peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::silent;
    ASSERT_NO_FATAL_FAILURE(findMatch(arenaStatusJson("ctf", 1, 0, 0, 3, peer.endpoint())));
    Game& g = game();
    EXPECT_FALSE(g.pvp.pvpMatchActive);
    EXPECT_LT(g.realtime.socketFd, 0);
    ASSERT_TRUE(test::settleOnlineRequests(g));  // the leave and the way home
    EXPECT_EQ(service.requestsFor("pvp/match/leave").size(), 1u);
    EXPECT_EQ(g.online.statusText, "PVP REALTIME ERROR // SESSION SERVER DID NOT ANSWER");
    EXPECT_EQ(g.core.sceneMode, SceneMode::SafeRoom);  // never entered the arena
}

TEST_F(PvpArenaMatch, InactiveMatchIsIgnored) {
    Game& g = game();
    service.answerOnce("pvp/status", R"({"ok":true,"match_id":41,"instance_id":8000,"match_status":"waiting"})");
    ASSERT_TRUE(g.onlineClient.refreshPvpStatus());
    g.beginOnlinePvpMatch();
    EXPECT_FALSE(g.pvp.pvpMatchActive);
    EXPECT_TRUE(peer.captured().empty());
    EXPECT_TRUE(g.online.onlineSafeRoomActive);
    // Finishing without a match does nothing either.
    g.finishOnlinePvpMatch(true);
    EXPECT_TRUE(service.requestsFor("pvp/match/leave").empty());
    EXPECT_EQ(service.requestsFor("pvp/status").size(), 1u);
}

TEST_F(PvpArenaMatch, ScriptedDeathmatchFromFirstBloodToVictory) {
    ASSERT_NO_FATAL_FAILURE(findMatch(arenaStatusJson("deathmatch", 0, 600, 512, 3, peer.endpoint())));
    Game& g = game();
    ASSERT_TRUE(g.pvp.pvpMatchActive);
    skipCountdown();
    frame();
    ASSERT_TRUE(peer.waitForCaptured(2, test::HANG_GUARD_MS));

    // Six eliminations among the others: the feed keeps the five newest.
    for (int i = 1; i <= 6; ++i) {
        peer.send(combatRecord(100 + i, 0, 200 + i, 0, 0, true, false, false, "Hunter" + std::to_string(i),
                               "Prey" + std::to_string(i)));
    }
    ASSERT_TRUE(framesUntil([&] { return g.pvp.pvpKillFeed.size() == 5 && g.pvp.pvpKillFeed[0] == "Hunter6 > Prey6"; }));
    EXPECT_EQ(g.pvp.pvpKillFeed[4], "Hunter2 > Prey2");

    // A hit on the local player and the kill counts of the server.
    peer.send(combatRecord(ARENA_ME, 80, 9, 2, 3, false, false, false, "Rex", "Kit"));
    ASSERT_TRUE(framesUntil([&] { return g.core.playerHp == 80; }));
    EXPECT_EQ(g.pvp.pvpScore[1], 2);
    EXPECT_EQ(g.pvp.pvpScore[2], 3);

    // Eliminated: down, counting down to the respawn, standing still.
    peer.send(combatRecord(ARENA_ME, 0, 9, 2, 4, true, false, false, "Rex", "Kit"));
    ASSERT_TRUE(framesUntil([&] { return g.playerDowned; }));
    EXPECT_EQ(g.pvp.pvpKillFeed[0], "Rex > Kit");
    EXPECT_EQ(g.core.statusText, "RESPAWN 5...");
    // The skill tree is the missions' and not the match's: K opens nothing over the countdown.
    fx.press(SDL_SCANCODE_K);
    EXPECT_FALSE(g.combatLoadout.skillScreenOpen);
    keys[static_cast<std::size_t>(fx.bound(KeyAction::moveUp))] = true;
    const Vec2 downedAt = g.core.playerPos;
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(g.core.playerPos.y, downedAt.y);
    keys.fill(false);

    // The server respawns the player at the service's spawn point.
    peer.send(combatRecord(ARENA_ME, 125, 0, 2, 4, false, true, false, "Rex", "Kit"));
    ASSERT_TRUE(framesUntil([&] { return !g.playerDowned; }));
    EXPECT_EQ(g.core.playerHp, 125);
    EXPECT_EQ(g.core.playerPos.x, 600.0f);
    EXPECT_EQ(g.core.playerPos.y, 512.0f);
    EXPECT_EQ(g.core.statusText, "RESPAWN // FIGHT");

    // The local player ends the match: a victory decided here.
    peer.send(combatRecord(9, 0, ARENA_ME, 3, 4, true, false, true, "Kit", "Rex"));
    ASSERT_TRUE(framesUntil([&] { return g.pvp.pvpReturnAtMs != 0; }));
    EXPECT_TRUE(g.pvp.pvpVictory);
    EXPECT_EQ(g.pvp.pvpMessage, "VICTORY");
    EXPECT_EQ(g.core.statusText, "MATCH COMPLETE // VICTORY");

    // After the result has shown, back to the safe room without a leave request.
    service.answer("pvp/status", R"({"ok":true,"rank":"GOLD","rank_points":1290})");
    g.pvp.pvpReturnAtMs = 1;
    frame();
    ASSERT_TRUE(test::settleOnlineRequests(g));
    EXPECT_FALSE(g.pvp.pvpMatchActive);
    EXPECT_LT(g.realtime.socketFd, 0);
    EXPECT_TRUE(g.online.remoteActors.empty());
    EXPECT_TRUE(service.requestsFor("pvp/match/leave").empty());
    EXPECT_EQ(g.online.statusText, "PVP RESULT // GOLD // 1290 RP");
}

// The session sends a respawn once, as a datagram nothing acknowledges. When it is lost the
// player would lie at HP 0 for the rest of the match; once the respawn time and its grace have
// passed, the game asks the service whether the match still runs and stands the player up.
TEST_F(PvpArenaMatch, ALostRespawnIsAskedForAgainOnceItsTimeHasPassed) {
    useTestClock(ARENA_CLOCK_START_MS);
    const std::string status = arenaStatusJson("deathmatch", 0, 600, 512, 3, peer.endpoint());
    ASSERT_NO_FATAL_FAILURE(findMatch(status));
    Game& g = game();
    ASSERT_TRUE(g.pvp.pvpMatchActive);
    skipCountdown();
    frame();
    ASSERT_TRUE(peer.waitForCaptured(2, test::HANG_GUARD_MS));

    peer.send(combatRecord(ARENA_ME, 0, 9, 0, 1, true, false, false, "Rex", "Kit"));
    ASSERT_TRUE(framesUntil([&] { return g.playerDowned; }));
    const std::size_t readsBefore = service.requestsFor("pvp/status").size();
    // The respawn time is known: a few frames later than it, within the grace, nothing is asked.
    g.pvp.pvpRespawnAtMs = testClockMs - 1;
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(g.playerDowned);
    EXPECT_EQ(service.requestsFor("pvp/status").size(), readsBefore);

    // The grace is over and the event never came: the service still holds the match.
    service.answer("pvp/status", status);
    g.pvp.pvpRespawnAtMs = testClockMs - PVP_RESPAWN_EVENT_GRACE_MS;
    frame();
    frame();  // the read is out: asked once
    ASSERT_TRUE(test::settleOnlineRequests(g));
    EXPECT_EQ(service.requestsFor("pvp/status").size(), readsBefore + 1);
    EXPECT_FALSE(g.playerDowned);
    EXPECT_EQ(g.core.playerHp, 125);
    EXPECT_EQ(g.core.playerPos.x, 600.0f);
    EXPECT_EQ(g.core.playerPos.y, 512.0f);
    EXPECT_EQ(g.pvp.pvpRespawnAtMs, 0u);
    EXPECT_EQ(g.core.statusText, "RESPAWN // FIGHT");
    EXPECT_TRUE(g.pvp.pvpMatchActive);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(service.requestsFor("pvp/status").size(), readsBefore + 1) << "asked once";

    // The state the game sends says it stands again.
    peer.clearCaptured();
    ASSERT_TRUE(framesUntil([&] { return !peer.capturedWithPrefix("S|arena-ticket|").empty(); }));
    EXPECT_NE(peer.capturedWithPrefix("S|arena-ticket|").back().find("|125|125|"), std::string::npos);

    // A late respawn event still does what it always did.
    g.core.statusText.clear();
    peer.send(combatRecord(ARENA_ME, 125, 0, 0, 1, false, true, false, "RESPAWN", "Kit"));
    ASSERT_TRUE(framesUntil([&] { return g.core.statusText == "RESPAWN // FIGHT"; }));
    EXPECT_FALSE(g.playerDowned);
}

// The match's end can be lost the same way: a status read that names no match any more sends
// the player back to the safe room.
TEST_F(PvpArenaMatch, ALostRespawnInAMatchThatHasEndedReturnsToTheSafeRoom) {
    useTestClock(ARENA_CLOCK_START_MS);
    ASSERT_NO_FATAL_FAILURE(findMatch(arenaStatusJson("ctf", 1, 0, 0, 3, peer.endpoint())));
    Game& g = game();
    ASSERT_TRUE(g.pvp.pvpMatchActive);
    skipCountdown();
    frame();
    ASSERT_TRUE(peer.waitForCaptured(2, test::HANG_GUARD_MS));
    peer.send(combatRecord(ARENA_ME, 0, 9, 1, 2, true, false, false, "Rex", "Kit"));
    ASSERT_TRUE(framesUntil([&] { return g.playerDowned; }));

    service.answer("pvp/status", R"({"ok":true,"rank":"GOLD","rank_points":1250,"match_id":0})");
    g.pvp.pvpRespawnAtMs = testClockMs - PVP_RESPAWN_EVENT_GRACE_MS;
    frame();
    ASSERT_TRUE(test::settleOnlineRequests(g));
    EXPECT_FALSE(g.pvp.pvpMatchActive);
    EXPECT_LT(g.realtime.socketFd, 0);
    EXPECT_EQ(g.online.statusText, "PVP RESULT // GOLD // 1250 RP");
}

// The HUD shows what the match flow sets: the start countdown digits, the scoreboard switch and,
// once the server ends the match, the result panel until the return.
TEST_F(PvpArenaMatch, HudCountsDownThenShowsTheResult) {
    ASSERT_NO_FATAL_FAILURE(findMatch(arenaStatusJson("deathmatch", 0, 600, 512, 3, peer.endpoint())));
    Game& g = game();
    ASSERT_TRUE(g.pvp.pvpMatchActive);

    Scene3DGLFrame start;
    g.fillFacilityHudFrame(start);
    // 3200 ms ahead: the fourth second, drawn as the digit 3.
    EXPECT_GE(start.pvpCountdown, 3);
    EXPECT_LE(start.pvpCountdown, 4);
    EXPECT_FALSE(start.pvpTimerActive);
    EXPECT_FALSE(start.pvpScoreboardShown);

    g.pvp.pvpCountdownEndMs = SDL_GetTicks() + 300;
    Scene3DGLFrame last;
    g.fillFacilityHudFrame(last);
    EXPECT_EQ(last.pvpCountdown, 1);  // "FIGHT"

    skipCountdown();
    g.pvp.pvpHudToggle = true;
    frame();
    ASSERT_TRUE(peer.waitForCaptured(2, test::HANG_GUARD_MS));
    Scene3DGLFrame fighting;
    g.fillFacilityHudFrame(fighting);
    EXPECT_EQ(fighting.pvpCountdown, 0);
    EXPECT_TRUE(fighting.pvpScoreboardShown);
    EXPECT_FALSE(fighting.pvpTimerActive);

    peer.send(combatRecord(9, 0, ARENA_ME, 3, 1, true, false, true, "Kit", "Rex"));
    ASSERT_TRUE(framesUntil([&] { return g.pvp.pvpReturnAtMs != 0; }));
    Scene3DGLFrame result;
    g.fillFacilityHudFrame(result);
    EXPECT_TRUE(result.pvpTimerActive);
    EXPECT_TRUE(result.pvpVictory);
    EXPECT_EQ(result.pvpStatus, "VICTORY");
    // The status at the start named no "ranked": a ranked match, as the service counts it, so the
    // card names the rank and not an unranked match.
    EXPECT_TRUE(result.pvpRanked);
}

TEST_F(PvpArenaMatch, LeavingTellsTheService) {
    ASSERT_NO_FATAL_FAILURE(findMatch(arenaStatusJson("deathmatch", 0, 600, 512, 3, peer.endpoint())));
    Game& g = game();
    ASSERT_TRUE(g.pvp.pvpMatchActive);
    service.answer("pvp/status", R"({"ok":false,"error":"pvp_offline"})", 503);
    g.finishOnlinePvpMatch(true);
    EXPECT_FALSE(g.pvp.pvpMatchActive);
    ASSERT_TRUE(test::settleOnlineRequests(g));
    EXPECT_EQ(service.requestsFor("pvp/match/leave").size(), 1u);
    EXPECT_NE(g.online.statusText.rfind("PVP RESULT", 0), 0u);  // a failed refresh leaves the visit's line
}

// Eliminated, Enter waits for the server's respawn; the pause menu's abandon leaves the match with
// the service and goes home to the own safe room, the match no longer held.
TEST_F(PvpArenaMatch, EnterWhileEliminatedWaitsAndAbandoningLeavesTheMatch) {
    ASSERT_NO_FATAL_FAILURE(findMatch(arenaStatusJson("deathmatch", 0, 600, 512, 3, peer.endpoint())));
    Game& g = game();
    ASSERT_TRUE(g.pvp.pvpMatchActive);
    skipCountdown();
    frame();
    ASSERT_TRUE(peer.waitForCaptured(2, test::HANG_GUARD_MS));
    peer.send(combatRecord(ARENA_ME, 0, 9, 0, 1, true, false, false, "Rex", "Kit"));
    ASSERT_TRUE(framesUntil([&] { return g.playerDowned; }));

    fx.press(SDL_SCANCODE_RETURN);
    fx.press(SDL_SCANCODE_KP_ENTER);
    frame();
    EXPECT_TRUE(g.pvp.pvpMatchActive);
    EXPECT_EQ(g.core.sceneMode, SceneMode::Run);
    EXPECT_EQ(g.mission.travelPhase, 0);
    EXPECT_FALSE(g.mission.loadingActive);
    EXPECT_EQ(g.frontend.ui, UiScreen::InWorld);
    EXPECT_TRUE(service.requestsFor("pvp/match/leave").empty());

    service.answer("safe_room/visit", R"({"ok":true,"instance_id":9,"owner_character_id":77,"owner_name":"KIT",)"
                                      R"("is_owner":true,"base_level":2})");
    fx.press(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(g.frontend.ui, UiScreen::Pause);
    fx.press(SDL_SCANCODE_DOWN);
    fx.press(SDL_SCANCODE_DOWN);
    fx.press(SDL_SCANCODE_RETURN);
    ASSERT_EQ(g.frontend.ui, UiScreen::ConfirmAbandonRun);
    fx.press(SDL_SCANCODE_UP);  // from NO, where the warning opens, to YES
    fx.press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(test::settleOnlineRequests(g));
    EXPECT_FALSE(g.pvp.pvpMatchActive);
    EXPECT_EQ(service.requestsFor("pvp/match/leave").size(), 1u);
    EXPECT_TRUE(g.online.onlineSafeRoomActive);
    EXPECT_EQ(g.core.sceneMode, SceneMode::SafeRoom);
    EXPECT_EQ(g.frontend.ui, UiScreen::InWorld);
}

// F8 asks before the match is left, as the pause menu's leave entry does, and the question opens
// on NO: Enter goes back to the match, still held, with no word to the service. Only YES leaves
// it, and the player lands in the own safe room.
TEST_F(PvpArenaMatch, F8AsksBeforeLeavingTheMatch) {
    ASSERT_NO_FATAL_FAILURE(findMatch(arenaStatusJson("deathmatch", 0, 600, 512, 3, peer.endpoint())));
    Game& g = game();
    ASSERT_TRUE(g.pvp.pvpMatchActive);
    ASSERT_EQ(g.frontend.ui, UiScreen::InWorld);

    fx.press(SDL_SCANCODE_F8);
    ASSERT_EQ(g.frontend.ui, UiScreen::ConfirmAbandonRun);
    EXPECT_EQ(g.frontend.uiSelection, 1);
    EXPECT_TRUE(g.pvp.pvpMatchActive);
    EXPECT_TRUE(service.requestsFor("pvp/match/leave").empty());
    fx.press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(g.frontend.ui, UiScreen::InWorld);
    EXPECT_TRUE(g.pvp.pvpMatchActive);
    EXPECT_TRUE(service.requestsFor("pvp/match/leave").empty());

    fx.press(SDL_SCANCODE_F8);
    fx.press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(g.frontend.ui, UiScreen::InWorld) << "Esc answers NO";
    EXPECT_TRUE(g.pvp.pvpMatchActive);

    ASSERT_NO_FATAL_FAILURE(leaveWithF8());
    EXPECT_FALSE(g.pvp.pvpMatchActive);
    EXPECT_EQ(service.requestsFor("pvp/match/leave").size(), 1u);
    EXPECT_TRUE(g.online.onlineSafeRoomActive);
    EXPECT_EQ(g.frontend.ui, UiScreen::InWorld);
}

// Once the session has ended the match, its result showing, F8 still asks but warns of no loss,
// and YES goes home without leaving the match with the service: it is over, its result booked.
TEST_F(PvpArenaMatch, F8OnADecidedMatchWarnsOfNoLossAndLeavesNothing) {
    ASSERT_NO_FATAL_FAILURE(findMatch(arenaStatusJson("deathmatch", 0, 600, 512, 3, peer.endpoint())));
    Game& g = game();
    skipCountdown();
    peer.send(combatRecord(9, 0, ARENA_ME, 3, 1, true, false, true, "Kit", "Rex"));
    ASSERT_TRUE(framesUntil([&] { return g.pvp.pvpReturnAtMs != 0; }));
    fx.press(SDL_SCANCODE_F8);
    ASSERT_EQ(g.frontend.ui, UiScreen::ConfirmAbandonRun);
    Ui3DGLFrame warning;
    g.fillUiFrame(warning);
    EXPECT_EQ(warning.warningQuestion, "LEAVE THE MATCH?");
    EXPECT_EQ(warning.warningLine, "MATCH COMPLETE // RESULT SAVED");
    fx.press(SDL_SCANCODE_ESCAPE);
    ASSERT_NO_FATAL_FAILURE(leaveWithF8());
    EXPECT_FALSE(g.pvp.pvpMatchActive);
    EXPECT_TRUE(g.online.onlineSafeRoomActive);
    EXPECT_TRUE(service.requestsFor("pvp/match/leave").empty()) << "a decided match was left with the service";
}

// After a lunar mission the arena is the facility's arena: no lunar scene, HUD box or hazard.
TEST_F(PvpArenaMatch, AMatchAfterALunarMissionIsNotLunar) {
    Game& g = game();
    g.mission.missionId = LUNAR_MISSION_ID;
    g.mission.room = 4;
    g.mission.lunarMeter = 20.0f;
    g.mission.lunarHazard.meltdownActive = true;
    ASSERT_NO_FATAL_FAILURE(findMatch(arenaStatusJson("deathmatch", 0, 600, 512, 3, peer.endpoint())));
    ASSERT_TRUE(g.pvp.pvpMatchActive);
    skipCountdown();
    frame();
    Scene3DGLFrame f;
    g.fillScene3DFrame(f);
    EXPECT_EQ(f.worldKind, 0);  // the facility's scene and HUD, without the lunar layer
    EXPECT_FALSE(f.meltdownActive);
    EXPECT_TRUE(f.pvpActive);
}

// The session server goes silent mid-match: the opponents stand where they were last heard, and
// past the link's silence limit the player is told the link is lost and how to leave, on the HUD's
// status line for as long as it stays silent. A datagram brings it back; silent again, F8 and YES
// leave the match with the service and go home.
TEST_F(PvpArenaMatch, ASilentSessionSaysTheLinkIsLostAndF8LeavesTheMatch) {
    useTestClock(ARENA_CLOCK_START_MS);
    ASSERT_NO_FATAL_FAILURE(findMatch(arenaStatusJson("deathmatch", 0, 600, 512, 3, peer.endpoint())));
    Game& g = game();
    ASSERT_TRUE(g.pvp.pvpMatchActive);
    skipCountdown();
    const std::string lost = "ARENA LINK LOST // F8 LEAVE THE MATCH";
    const auto hudStatus = [&] {
        Scene3DGLFrame hud;
        g.fillFacilityHudFrame(hud);
        return hud.onlineStatus;
    };
    // Silent for ms on the link's clock, a frame at a time.
    const auto silentFor = [&](std::uint64_t ms) {
        for (std::uint64_t t = 0; t < ms; t += test::FRAME_60HZ_MS) frame();
    };
    silentFor(4100);
    EXPECT_NE(g.online.statusText, lost) << "within the silence limit";
    EXPECT_NE(g.core.statusText, lost);
    silentFor(200);
    EXPECT_EQ(g.online.statusText, lost);
    EXPECT_EQ(g.core.statusText, lost);
    EXPECT_EQ(hudStatus(), lost);
    silentFor(40000);
    EXPECT_EQ(hudStatus(), lost) << "still said 40 s on";
    EXPECT_TRUE(g.pvp.pvpMatchActive) << "the way out is the player's";

    peer.send(combatRecord(9, 100, ARENA_ME, 0, 0, false, false, false, "Kit", "Rex"));
    ASSERT_TRUE(framesUntil([&] { return g.online.statusText == "ARENA LINK RESTORED"; }));
    silentFor(4300);
    ASSERT_EQ(hudStatus(), lost);

    ASSERT_NO_FATAL_FAILURE(leaveWithF8());
    EXPECT_FALSE(g.pvp.pvpMatchActive);
    EXPECT_EQ(service.requestsFor("pvp/match/leave").size(), 1u);
    EXPECT_TRUE(g.online.onlineSafeRoomActive);
    EXPECT_NE(g.online.statusText, lost);
}

// The match is over but the service will not open the safe room: the arena stays on screen with
// the reason and the retry key, the world holds still, and Enter tries the way home again until it
// gets there.
TEST_F(PvpArenaMatch, AFailedTripHomeSaysWhyAndEnterRetriesIt) {
    ASSERT_NO_FATAL_FAILURE(findMatch(arenaStatusJson("deathmatch", 0, 600, 512, 3, peer.endpoint())));
    Game& g = game();
    ASSERT_TRUE(g.pvp.pvpMatchActive);
    // The operative wears a shield module, which the arena leaves off, and was hit in the match.
    g.core.profile.shield = LoadoutModule{true, ItemType::kineticShield, Rarity::rare, 0};
    g.core.playerHp = 116;
    service.answer("safe_room/visit", R"({"ok":false,"error":"safe_room_busy"})", 503);
    g.finishOnlinePvpMatch(false);
    ASSERT_TRUE(test::settleOnlineRequests(g));
    EXPECT_FALSE(g.pvp.pvpMatchActive);
    EXPECT_FALSE(g.online.onlineSafeRoomActive);
    ASSERT_TRUE(g.online.homeTripFailed);
    const std::string why = "SAFE ROOM VISIT ERROR: safe_room_busy";
    EXPECT_EQ(g.online.homeTripError, why);
    Scene3DGLFrame hud;
    g.fillFacilityHudFrame(hud);
    EXPECT_TRUE(hud.homeTripFailed);
    EXPECT_EQ(hud.homeTripError, why);
    // Still in the arena, its own HUD: the arena's health ceiling over the hit points the match
    // left, no shield, the match's goal and its score box.
    EXPECT_EQ(hud.health, 116);
    EXPECT_EQ(hud.maxHealth, 125);
    EXPECT_EQ(hud.shieldMaxEnergy, 0.0f);
    EXPECT_EQ(hud.objectiveText, "ELIMINATE OPERATIVES // FIRST TO 3");
    EXPECT_TRUE(hud.pvpActive);

    // Stranded, the operative does not walk off.
    const Vec2 stood = g.core.playerPos;
    std::array<bool, KEY_STATE_COUNT> held{};
    held[static_cast<std::size_t>(fx.bound(KeyAction::moveRight))] = true;
    FrameInput input;
    input.keys = held.data();
    for (int i = 0; i < 30; ++i) fx.step(FRAME_60HZ, input);
    EXPECT_EQ(g.core.playerPos.x, stood.x);
    EXPECT_EQ(g.core.playerPos.y, stood.y);

    fx.press(SDL_SCANCODE_RETURN);  // still refused
    ASSERT_TRUE(test::settleOnlineRequests(g));
    EXPECT_EQ(service.requestsFor("safe_room/visit").size(), 2u);
    EXPECT_TRUE(g.online.homeTripFailed);

    service.answer("safe_room/visit", R"({"ok":true,"instance_id":9,"owner_character_id":77,"owner_name":"KIT",)"
                                      R"("is_owner":true,"base_level":2})");
    fx.press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(test::settleOnlineRequests(g));
    EXPECT_EQ(service.requestsFor("safe_room/visit").size(), 3u);
    EXPECT_TRUE(g.online.onlineSafeRoomActive);
    EXPECT_FALSE(g.online.homeTripFailed);
    EXPECT_EQ(g.core.sceneMode, SceneMode::SafeRoom);
    hud = Scene3DGLFrame{};
    g.fillFacilityHudFrame(hud);
    EXPECT_FALSE(hud.homeTripFailed);
    EXPECT_FALSE(hud.pvpActive);
    EXPECT_LE(hud.health, hud.maxHealth) << "home, the room's own ceiling holds the hit points";
}

TEST_F(PvpArenaMatch, CtfBannersDefeatAndTeamMatesInTheLineOfFire) {
    const std::string players =
        R"([{"character_id":77,"name":"Kit","team":1},{"character_id":78,"name":"Amy","team":1},)"
        R"({"character_id":79,"name":"Rex","team":2}])";
    ASSERT_NO_FATAL_FAILURE(findMatch(arenaStatusJson("ctf", 1, 600, 512, 3, peer.endpoint(), players)));
    Game& g = game();
    ASSERT_TRUE(g.pvp.pvpMatchActive);
    EXPECT_EQ(g.core.statusText, "PVP CTF // TEAM A");
    skipCountdown();
    frame();
    ASSERT_TRUE(peer.waitForCaptured(2, test::HANG_GUARD_MS));

    // A team-mate stands in front of a rival, both to the right where the rifle's shot passes
    // through their bodies (the muzzle sits below the aim line, the body above the feet).
    RealtimePlayerState mate;
    mate.playerId = 78;
    mate.x = 660.0f;
    mate.y = 532.0f;
    mate.hp = 125;
    RealtimePlayerState rival = mate;
    rival.playerId = 79;
    rival.x = 720.0f;
    g.realtime.players = {mate, rival};
    frame();
    ASSERT_EQ(g.online.remoteActors.size(), 2u);
    EXPECT_EQ(g.online.remoteActors[0].team, 1);
    EXPECT_EQ(g.online.remoteActors[1].team, 2);

    g.core.weaponSlot = 1;
    peer.clearCaptured();
    frame(true);
    ASSERT_EQ(g.core.bullets.size(), 1u);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_TRUE(g.core.bullets.empty());
    std::vector<std::string> reported;
    test::waitUntil([&] {
        reported = peer.capturedWithPrefix("J|arena-ticket|");
        return !reported.empty();
    });
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].rfind("J|arena-ticket|79|", 0), 0u) << reported[0];
    // The server judges the damage: nobody loses hit points here.
    EXPECT_EQ(g.online.remoteActors[1].hp, 125);
    EXPECT_EQ(g.online.remoteActors[0].hp, 125);
    EXPECT_EQ(g.core.playerHp, 125);

    // Flag events show banners naming who moved the flag (Rex, 79, by the match's players); an
    // unknown kind shows none.
    peer.send(objectiveRecord("PICKUP", 0, 0));
    ASSERT_TRUE(framesUntil([&] { return g.core.statusText == "CTF // PICKUP // Rex // TEAM B"; }));
    g.core.statusText.clear();
    peer.send(objectiveRecord("DROP", 0, 0));
    peer.send(objectiveRecord("CAPTURE", 1, 2));
    ASSERT_TRUE(framesUntil([&] { return g.core.statusText == "CTF // CAPTURE // Rex // TEAM B"; }));
    EXPECT_EQ(g.pvp.pvpScore[1], 1);
    EXPECT_EQ(g.pvp.pvpScore[2], 2);

    // Team B reaches the limit: a defeat for team A, though the local player ended it.
    peer.send(combatRecord(79, 0, ARENA_ME, 2, 3, false, false, true, "CAPTURE", "Rex"));
    ASSERT_TRUE(framesUntil([&] { return g.pvp.pvpReturnAtMs != 0; }));
    EXPECT_EQ(g.pvp.pvpMessage, "DEFEAT");
    EXPECT_EQ(g.core.statusText, "MATCH COMPLETE // DEFEAT");
}

}  // namespace
}  // namespace vn
