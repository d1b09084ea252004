// Review shots of an arena match played on the real game object: the service stand-in reports
// the match, the loopback session peer shakes hands and scripts the server's events, and the
// frames go through the main loop's update. Every picture is Game::render's own frame.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>

#include "game/rules/online/online_status.h"
#include "game/rules/screens/ui_rules.h"
#include "game_fixture.h"
#include "game_frame_shot.h"
#include "loopback_session_peer.h"
#include "review_shots.h"

namespace vn {
namespace {

constexpr std::int64_t ARENA_SHOT_ME = 77;
constexpr std::int64_t ARENA_SHOT_INSTANCE = 8100;

class PvpArenaShots : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake, GameDisplay::window};
    test::FakeOnlineService& service = *fx.service;
    test::LoopbackSessionPeer peer;
    std::unique_ptr<Game>& game = fx.game;
    std::array<bool, SDL_SCANCODE_COUNT> keys{};
    Vec2 aimAt{900.0f, 512.0f};
    bool fireHeld = false;

    void SetUp() override {
        ASSERT_TRUE(fx.start("Vantrel arena shots", test::shotOptions().installDir));
        game->onlineClient.token = "session-token";
        game->onlineClient.characterId = ARENA_SHOT_ME;
        game->onlineClient.characterName = "KIT";
        peer.instanceId = ARENA_SHOT_INSTANCE;
        peer.playerId = ARENA_SHOT_ME;
        peer.startThread();
        service.answer("pvp/match/leave", R"({"ok":true})");
    }
    void TearDown() override { peer.stopThread(); }

    void shot(const std::string& name) { test::shotGameFrame(*game, name); }
    void play(float seconds) {
        test::playGameFrames(
            *game, seconds,
            [&] {
                FrameInput input;
                input.keys = keys.data();
                input.mouseView = aimAt - game->camera;
                input.clickFlag = fireHeld;
                return input;
            },
            std::chrono::milliseconds(1));
    }
    void startMatch(const std::string& mode, int team, const std::string& players) {
        service.answerOnce(
            "pvp/status",
            R"({"ok":true,"rank":"GOLD","rank_points":1234,"match_id":41,"instance_id":)" +
                std::to_string(ARENA_SHOT_INSTANCE) + R"(,"match_mode":")" + mode +
                R"(","match_status":"active","team":)" + std::to_string(team) +
                R"(,"flag_a_state":"home","flag_b_state":"dropped","score_limit":5,"spawn_x":600,"spawn_y":512,"realtime_ticket":"shot-ticket","realtime_endpoint":")" +
                peer.endpoint() + R"(","match_players":)" + players + "}");
        ASSERT_TRUE(game->onlineClient.refreshPvpStatus());
        game->beginOnlinePvpMatch();
        ASSERT_TRUE(game->pvp.pvpMatchActive) << game->online.statusText;
    }
    void rivals(float x1, float x2) {
        RealtimePlayerState a;
        a.playerId = 9;
        a.name = "REX";
        a.level = 12;
        a.x = x1;
        a.y = 532.0f;
        a.hp = 125;
        a.maxHp = 125;
        a.aimX = -1.0f;
        a.aimY = 0.0f;
        a.bodyColor = 1;
        RealtimePlayerState b = a;
        b.playerId = 10;
        b.name = "AMY";
        b.x = x2;
        b.y = 420.0f;
        b.bodyColor = 3;
        game->realtime.players = {a, b};
    }
    void event(const std::string& text) {
        peer.send(text);
        play(0.1f);
    }
    std::string combat(std::int64_t subject, int hp, std::int64_t actor, int a, int b, int elim, int resp, int over,
                       const std::string& label, const std::string& victim) {
        return "Z|" + std::to_string(ARENA_SHOT_INSTANCE) + "|" + std::to_string(subject) + "|" +
               std::to_string(hp) + "|125|" + std::to_string(actor) + "|" + std::to_string(a) + "|" +
               std::to_string(b) + "|" + std::to_string(elim) + "|" + std::to_string(resp) + "|" +
               std::to_string(over) + "|" + label + "|" + victim;
    }
};

TEST_F(PvpArenaShots, Deathmatch) {
    startMatch("deathmatch", 0, R"([{"character_id":77,"name":"KIT"},{"character_id":9,"name":"REX"},)"
                                R"({"character_id":10,"name":"AMY"}])");
    rivals(720.0f, 820.0f);
    play(0.5f);
    shot("pvp_dm_countdown.png");

    game->pvp.pvpCountdownEndMs = 0;
    fireHeld = true;
    aimAt = Vec2{720.0f, 514.0f};
    play(0.6f);
    shot("pvp_dm_firing.png");
    fireHeld = false;

    event(combat(10, 0, 9, 1, 2, 1, 0, 0, "REX", "AMY"));
    event(combat(9, 0, ARENA_SHOT_ME, 1, 2, 1, 0, 0, "KIT", "REX"));
    event(combat(ARENA_SHOT_ME, 60, 9, 2, 2, 0, 0, 0, "REX", "KIT"));
    const auto right = static_cast<SDL_Scancode>(bindingFor(game->frontend.settings, KeyAction::moveDown));
    keys[right] = true;
    play(0.8f);
    keys[right] = false;
    shot("pvp_dm_feed_and_pickups.png");
    // The rows count the eliminations above: KIT 1 kill, REX 1 kill and 1 death, AMY 1 death.
    game->pvp.pvpHudToggle = true;
    shot("pvp_dm_scoreboard.png");
    game->pvp.pvpHudToggle = false;
    // Two names of the longest an operative may take in the feed, and the longest status line in
    // the widest letters: each fits the canvas and its strip.
    const std::string longName(CALLSIGN_INPUT_MAX, 'W');
    event(combat(10, 0, 9, 1, 2, 1, 0, 0, longName, longName));
    const std::string status = game->online.statusText;
    setOnlineStatus(game->online, std::string(ONLINE_STATUS_MAX, 'W'));
    shot("pvp_dm_longest_feed_and_status.png");
    setOnlineStatus(game->online, status);

    event(combat(ARENA_SHOT_ME, 0, 9, 2, 3, 1, 0, 0, "REX", "KIT"));
    play(1.2f);
    shot("pvp_dm_eliminated.png");

    event(combat(ARENA_SHOT_ME, 125, 0, 2, 3, 0, 1, 0, "REX", "KIT"));
    shot("pvp_dm_respawned.png");

    event(combat(9, 0, ARENA_SHOT_ME, 5, 3, 1, 0, 1, "KIT", "REX"));
    play(0.3f);
    shot("pvp_dm_victory.png");

    service.answer("pvp/status", R"({"ok":true,"rank":"GOLD","rank_points":1290})");
    game->pvp.pvpReturnAtMs = 1;
    play(0.1f);
    EXPECT_FALSE(game->pvp.pvpMatchActive);
    shot("pvp_dm_returned.png");
}

// The match ends but the service will not open the safe room: the reason and the retry key over
// the arena, then home on the retry.
TEST_F(PvpArenaShots, FailedTripHome) {
    startMatch("deathmatch", 0, "[]");
    game->pvp.pvpCountdownEndMs = 0;
    play(0.2f);
    service.answer("pvp/status", R"({"ok":true,"rank":"GOLD","rank_points":1290})");
    service.answer("safe_room/visit", R"({"ok":false,"error":"safe_room_busy"})", 503);
    game->pvp.pvpReturnAtMs = 1;
    play(0.1f);
    shot("pvp_trip_home_failed.png");
    service.answer("safe_room/visit", R"({"ok":true,"instance_id":9,"owner_character_id":77,"owner_name":"KIT",)"
                                      R"("is_owner":true,"base_level":2})");
    fx.press(SDL_SCANCODE_RETURN);
    shot("pvp_trip_home_waiting.png");  // the retry is out: the loading screen says what it waits for
    ASSERT_TRUE(test::settleOnlineRequests(*game));
    shot("pvp_trip_home_retried.png");
}

// The session server falls silent mid-match: past the silence limit the arena says its link is
// lost and how to leave, the two rivals standing where they were last heard.
TEST_F(PvpArenaShots, LinkLost) {
    startMatch("deathmatch", 0, "[]");
    rivals(720.0f, 820.0f);
    game->pvp.pvpCountdownEndMs = 0;
    play(0.2f);
    std::uint64_t linkMs = game->realtime.lastPacketMs;
    game->realtime.clockMs = [&linkMs] { return linkMs; };
    linkMs += 4500;
    play(0.2f);
    shot("pvp_link_lost.png");
    game->realtime.clockMs = nullptr;
}

// A match found right after a lunar mission: the arena, its score box and no lunar box.
TEST_F(PvpArenaShots, AfterALunarMission) {
    game->mission.missionId = "lunar_outpost";
    game->mission.room = 4;
    game->mission.lunarMeter = 20.0f;
    startMatch("deathmatch", 0, "[]");
    rivals(720.0f, 820.0f);
    game->pvp.pvpCountdownEndMs = 0;
    play(0.4f);
    shot("pvp_after_lunar_mission.png");
}

TEST_F(PvpArenaShots, CaptureTheFlag) {
    startMatch("ctf", 1, R"([{"character_id":77,"name":"KIT","team":1},{"character_id":9,"name":"REX","team":2},)"
                         R"({"character_id":10,"name":"AMY","team":1}])");
    rivals(720.0f, 660.0f);
    game->pvp.pvpCountdownEndMs = 0;
    play(0.3f);
    shot("pvp_ctf_start.png");
    event("O|" + std::to_string(ARENA_SHOT_INSTANCE) + "|PICKUP|10|x|0|0|0");
    shot("pvp_ctf_pickup.png");
    event("O|" + std::to_string(ARENA_SHOT_INSTANCE) + "|CAPTURE|10|x|1|0|0");
    game->pvp.pvpHudToggle = true;
    shot("pvp_ctf_capture_scoreboard.png");
    game->pvp.pvpHudToggle = false;
    event(combat(9, 0, 10, 5, 2, 0, 0, 1, "CAPTURE", "REX"));
    shot("pvp_ctf_victory.png");
}

}  // namespace
}  // namespace vn
