// Review shots of a co-op mission on the real game object, deployed against the loopback
// stand-ins of the online service and the session server: the run just after the deploy, two
// squad mates beside the operative with one of them firing, a downed mate, the operative downed
// and asked to confirm the give-up, the squad extraction pulled by the leader's signal, and the
// party screen opened and closed in the mission.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <array>
#include <cstdio>
#include <string>

#include "coop_mission_answers.h"
#include "frame_60hz.h"
#include "game/game.h"
#include "game_fixture.h"
#include "game_frame_shot.h"
#include "loopback_session_peer.h"
#include "review_shots.h"

namespace vn {
namespace {

using test::FRAME_60HZ;

class CoopMissionShots : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::fake, GameDisplay::window};
    test::LoopbackSessionPeer peer;
    std::unique_ptr<Game>& game = fx.game;
    std::array<bool, SDL_SCANCODE_COUNT> keys{};

    void SetUp() override {
        peer.instanceId = 41;
        peer.playerId = 5;
        peer.startThread();
        test::FakeOnlineService& service = *fx.service;
        const std::string session = test::coopSessionAnswer(peer.endpoint());
        service.answer("inventory/list",
                       R"({"ok":true,"items":[{"uuid":"w1","type":13,"location":"equipped"}],"blueprints":[]})");
        service.answer("party/status", R"({"ok":true,"party":null,"invites":[]})");
        service.answerOnce("mission/status", R"({"ok":true,"mission":null})");
        service.answer("mission/status",
                       R"({"ok":true,"mission":{"instance_id":41,"mission_key":"warehouse_13","seed":424242,)"
                       R"("party_size":3,"difficulty_mode":"hard","relay_mask":1,"boss_defeated":false,"members":[]}})");
        service.answer("mission/create", session);
        service.answer("mission/join", session);
        service.answer("safe_room/state", R"({"ok":true,"base_level":3})");
        ASSERT_TRUE(fx.start("Vantrel co-op shots", test::shotOptions().installDir));
        game->onlineClient.token = "tok";
        game->onlineClient.characterId = 5;
        game->mission.deployDifficulty = 1;
        game->beginOnlineCoopMission();
        ASSERT_TRUE(test::settleOnlineRequests(*game));  // the deploy asks through the request queue
        ASSERT_TRUE(game->online.onlineMissionActive) << game->online.statusText;
    }
    void TearDown() override { peer.stopThread(); }

    void frames(int count) {
        FrameInput input;
        input.keys = keys.data();
        input.mouseView = game->core.playerPos + Vec2{120.0f, 0.0f} - game->camera;
        for (int i = 0; i < count; ++i) {
            game->updateFrame(FRAME_60HZ, input);
            SDL_Delay(16);
        }
    }

    void shot(const std::string& name) { test::shotGameFrame(*game, name); }

    RealtimePlayerState mate(std::int64_t id, const char* name, Vec2 offset, int hp) const {
        RealtimePlayerState p;
        p.playerId = id;
        p.name = name;
        p.level = 12;
        p.roomIndex = game->mission.room;
        p.x = game->core.playerPos.x + offset.x;
        p.y = game->core.playerPos.y + offset.y;
        p.hp = hp;
        p.weaponSlot = 1;
        p.weaponItemType = 13;
        p.bodyColor = static_cast<int>(id % 6);
        return p;
    }
};

// The deploy header beside a full party list at the top right.
TEST_F(CoopMissionShots, DeployHeaderBesideThePartyList) {
    frames(2);
    game->onlineClient.partyId = 4;
    game->onlineClient.partyLeaderId = 5;
    game->onlineClient.partyMembers.clear();
    for (const auto& [id, name] : std::array<std::pair<std::int64_t, const char*>, 4>{
             {{5, "KIT"}, {9, "VEGA"}, {10, "ORIN"}, {11, "NYX-LONGCALLSIGN"}}}) {
        OnlinePartyMember member;
        member.id = id;
        member.name = name;
        member.level = 12;
        member.online = true;
        member.ready = true;
        game->onlineClient.partyMembers.push_back(member);
    }
    shot("coop_header_party.png");
}

// The party screen opened with F7 in the mission, then closed with Esc: the mission is shown again.
TEST_F(CoopMissionShots, PartyScreenClosedInTheMission) {
    frames(20);
    fx.press(SDL_SCANCODE_F7);
    frames(2);
    shot("coop_party_screen.png");
    fx.press(SDL_SCANCODE_ESCAPE);
    frames(4);
    shot("coop_party_closed.png");
}

TEST_F(CoopMissionShots, DeploySquadDownedAndExtraction) {
    frames(20);
    shot("coop_01_deployed.png");

    game->realtime.players = {mate(9, "VEGA", {90.0f, -50.0f}, 100), mate(10, "ORIN", {110.0f, 40.0f}, 80)};
    frames(6);
    game->realtime.players[0].attackCounter += 1;
    game->realtime.players[0].aimX = 1.0f;
    frames(4);
    shot("coop_02_squad_firing.png");

    game->realtime.players[1].hp = 0;
    frames(4);
    shot("coop_03_mate_downed.png");

    game->playerDowned = true;
    fx.press(SDL_SCANCODE_RETURN);
    frames(2);
    shot("coop_04_player_downed.png");

    game->playerDowned = false;
    game->online.downedGiveUpSeconds = 0.0f;
    game->onlineClient.partyId = 4;
    game->onlineClient.partyLeaderId = 9;
    game->onlineClient.mission.bossDefeated = true;
    OnlineMissionMember leader;
    leader.id = 9;
    leader.state = "extracted";
    game->onlineClient.missionMembers = {leader};
    frames(12);
    shot("coop_05_squad_extraction.png");
}

}  // namespace
}  // namespace vn
