// A power relay used in an online mission against a loopback stand-in of the online service: the
// request, the relay count taken from the answer's mask, the refresh request, and a refusal that
// leaves the run as it was.
#include <gtest/gtest.h>

#include "fake_online_service.h"
#include "test_clock.h"
#include "game/rules/world/interaction.h"
#include "game/service/online_mission_relay.h"
#include "game/service/online_mission_flow.h"
#include "test_support.h"

namespace vn {
namespace {

struct RelayFixture {
    test::TransportOnTestClock requestClock;  // first: a busy machine never times out the fake's answers
    test::FakeOnlineService service;
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    test::ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    OnlineClient client;
    GameplayCoreState core;
    DragState drag;
    MissionRuntimeState mission;
    CombatLoadoutState combat;
    OnlineRuntimeState online;
    PvpRuntimeState pvp;
    int xp = 0;

    RelayFixture() {
        client.token = "tok";
        client.characterId = 5;
        client.mission.instanceId = 7;
        client.mission.active = true;
        online.onlineMissionActive = true;
    }
    // The relay at (10, 10) used in room; the activation asked of the service and its answer
    // taken over as the game takes it. Returns the tile as the answer left it.
    ObjectKind use(int room) {
        mission.room = room;
        InteractionScene* scene = nullptr;
        InteractionHooks hooks;
        hooks.applyOnlineMissionObjectiveState = [this] {
            MissionObjectiveScene objectives{client.mission, online.onlineMissionActive, core, mission};
            applyMissionObjectives(objectives);
        };
        hooks.sendRelayActivation = [this, &scene](const RelayActivation& asked) {
            OnlineClient worker = client;
            const bool ok = worker.activateMissionRelay(asked.relayIndex);
            takeRelayAnswer(online, client, worker);
            relayActivationAnswered(*scene, asked, ok, worker.lastError);
        };
        bindMissionRelayHooks(hooks, online);
        hooks.awardXp = [this](int amount, const char*) { xp += amount; };
        InteractionScene s{core, drag, mission, combat, online, pvp, false, true, 0, std::move(hooks)};
        scene = &s;
        ObjectKind& tile = core.world.objects[static_cast<std::size_t>(World::index(10, 10))];
        tile = OBJECT_RELAY_TERMINAL_OFFLINE;
        handleRelayInteraction(s, tile, {400.0f, 400.0f});
        return tile;
    }
};

TEST(OnlineRelay, ServerMaskSetsTheCountAndAsksForARefresh) {
    RelayFixture f;
    f.service.answer("mission/activate_relay", R"({"ok":true,"relay_mask":6,"boss_defeated":false})");
    EXPECT_EQ(f.use(5), OBJECT_RELAY_TERMINAL_ONLINE);
    const auto requests = f.service.requestsFor("mission/activate_relay");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "character_id=5&instance_id=7&relay_index=1");
    EXPECT_EQ(f.core.powerNodesOnline, 2);
    EXPECT_TRUE(f.online.pollerForce[POLLER_PARTY_AND_MISSION].load());
    EXPECT_EQ(f.core.statusText, "BIO ROUTE STABILIZED");
    EXPECT_EQ(f.xp, 45);
}

TEST(OnlineRelay, RefusalLeavesCountAndTile) {
    RelayFixture f;
    f.core.powerNodesOnline = 1;
    f.service.answer("mission/activate_relay", R"({"ok":false,"error":"relay_locked"})", 409);
    EXPECT_EQ(f.use(7), OBJECT_RELAY_TERMINAL_OFFLINE);
    EXPECT_EQ(f.core.powerNodesOnline, 1);
    EXPECT_FALSE(f.online.pollerForce[POLLER_PARTY_AND_MISSION].load());
    EXPECT_EQ(f.core.statusText, "RELAY SYNC ERROR // " + f.client.lastError);
    EXPECT_FALSE(f.client.lastError.empty());
    EXPECT_EQ(f.xp, 0);
}

// The relay answer carries the server's objectives: with the boss already down they mark the
// objective and light this room's relay, as the mission's objective rule does.
TEST(OnlineRelay, AnswerWithTheBossDownMarksTheObjectiveAndLightsTheRelay) {
    RelayFixture f;
    f.service.answer("mission/activate_relay", R"({"ok":true,"relay_mask":2,"boss_defeated":true})");
    f.core.world.objects[World::index(30, 9)] = OBJECT_RELAY_TERMINAL_OFFLINE;
    EXPECT_EQ(f.use(5), OBJECT_RELAY_TERMINAL_ONLINE);
    EXPECT_TRUE(f.core.bossDefeated);
    EXPECT_EQ(f.mission.objectiveFlags[0], 1);
    EXPECT_EQ(f.core.world.objects[World::index(30, 9)], OBJECT_RELAY_TERMINAL_ONLINE);
}

TEST(OnlineRelay, RoomWithoutRelayAsksNothing) {
    RelayFixture f;
    EXPECT_EQ(f.use(4), OBJECT_RELAY_TERMINAL_OFFLINE);
    EXPECT_EQ(f.service.requestCount(), 0u);
    EXPECT_EQ(f.core.statusText, "RELAY ID ERROR");
}

}  // namespace
}  // namespace vn
