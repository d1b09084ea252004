// Co-op missions of the scripted world, driven through the real online and realtime clients:
// deploy, the session peer with its squad mate, extraction settling the loot into the
// operative's inventory once, and the refusals that must leave the world as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "core/items.h"
#include "fake_online_service.h"
#include "loopback_session_peer.h"
#include "online/online_client.h"
#include "online/realtime_client.h"
#include "scripted_session_pump.h"
#include "scripted_world.h"
#include "scripted_world_missions.h"
#include "test_clock.h"
#include "test_support.h"

namespace vn::test {
namespace {

// The world's session clock: the peer and the client exchange real datagrams, so the world's
// timers follow the steady clock they run on.
std::int64_t missionTestNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The world outlives the service, whose threads answer from it until stopped.
struct MissionWorldFixture {
    LoopbackSessionPeer peer;
    ScriptedWorld world;
    FakeOnlineService service;
    ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    OnlineClient client;
    ScriptedSessionPump session;

    MissionWorldFixture() {
        world.state = makeScriptedWorld(peer.endpoint());
        serveScriptedWorld(service, world);
    }

    void signInAsKestrel() {
        ASSERT_TRUE(client.login("pilot@vantrel.test", "vantrel")) << client.lastError;
        ASSERT_TRUE(client.selectCharacter(101)) << client.lastError;
    }

    void pumpOnce(int waitMs) { pumpScriptedSession(peer, world, session, missionTestNowMs(), waitMs); }

    std::vector<ScriptedItem> kestrelItems() {
        std::lock_guard<std::mutex> hold(world.lock);
        return world.state.characters[0].items;
    }
};

bool sendMissionState(RealtimeClient& realtime, int room, float x, float y, int attacks = 0) {
    return realtime.tick(room, x, y, 1.0f, 0.0f, 2, 100, 100, 0, 0, 2, toInt(ItemType::rifle), 2, 4402, 2, 5, 5, 9, 7,
                         11, 11, 5, 11, 7, 0, 0, "", attacks, false);
}

// A hang guard, far above what any pump here needs: no verdict is taken from it.
constexpr std::chrono::seconds MISSION_PUMP_HANG_GUARD{60};

// Pumps the peer and drains the client until done(), or the hang guard ends a broken run.
template <typename Done>
bool pumpMissionUntil(MissionWorldFixture& f, RealtimeClient& realtime, Done done) {
    const auto end = std::chrono::steady_clock::now() + MISSION_PUMP_HANG_GUARD;  // hang guard only
    while (std::chrono::steady_clock::now() < end) {
        f.pumpOnce(20);
        if (!realtime.drainSnapshots()) return false;
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // pacing: the client's datagrams arrive meanwhile
    }
    return false;
}

TEST(ScriptedWorldMission, DeployFightWithTheSquadMateExtractAndKeepTheLoot) {
    MissionWorldFixture f;
    ASSERT_NO_FATAL_FAILURE(f.signInAsKestrel());
    ASSERT_TRUE(f.client.refreshMission()) << f.client.lastError;
    EXPECT_FALSE(f.client.mission.active);

    ASSERT_TRUE(f.client.createMission("warehouse_13", "hard")) << f.client.lastError;
    EXPECT_TRUE(f.client.mission.active);
    EXPECT_FALSE(f.client.mission.joined);
    EXPECT_EQ(f.client.mission.missionKey, "warehouse_13");
    EXPECT_EQ(f.client.mission.difficultyMode, "hard");
    EXPECT_EQ(f.client.realtimeEndpoint, f.peer.endpoint());
    ASSERT_TRUE(f.client.joinMission()) << f.client.lastError;
    EXPECT_TRUE(f.client.mission.joined);
    EXPECT_EQ(f.client.mission.partySize, 2);  // the operative and the scripted squad mate
    ASSERT_EQ(f.client.missionMembers.size(), 2u);
    EXPECT_EQ(f.client.missionMembers[0].name, "Kestrel");
    EXPECT_EQ(f.client.missionMembers[1].id, SCRIPTED_SQUAD_MATE_ID);
    EXPECT_EQ(f.client.missionMembers[1].name, "Vesper");
    EXPECT_FALSE(f.client.realtimeTicket.empty());

    // A second create while the instance is open is refused; a relay sets its bit.
    OnlineClient second;
    second.token = f.client.token;
    second.characterId = 102;
    EXPECT_FALSE(second.createMission("warehouse_13", "normal"));
    EXPECT_EQ(second.lastError, "mission_already_active");
    ASSERT_TRUE(f.client.activateMissionRelay(1)) << f.client.lastError;
    EXPECT_EQ(f.client.mission.relayMask, 2);

    // The session peer acknowledges this mission and shows the squad mate behind the operative.
    RealtimeClient realtime;
    realtime.sleepMs = [&f](int) { f.pumpOnce(5); };
    ASSERT_TRUE(realtime.open(f.client.realtimeEndpoint, f.client.realtimeTicket, f.client.mission.instanceId, 101));
    // The peer answers the hello in the handshake's pauses: the limit is a hang guard only.
    ASSERT_TRUE(realtime.handshakeWithin(HANG_GUARD_MS)) << realtime.lastError;
    ASSERT_TRUE(sendMissionState(realtime, 2, 300.0f, 200.0f)) << realtime.lastError;
    ASSERT_TRUE(
        pumpMissionUntil(f, realtime, [&] { return !realtime.players.empty() && realtime.players[0].roomIndex == 2; }));
    ASSERT_EQ(realtime.players.size(), 1u);
    EXPECT_EQ(realtime.players[0].playerId, SCRIPTED_SQUAD_MATE_ID);
    EXPECT_EQ(realtime.players[0].roomIndex, 2);
    EXPECT_NEAR(realtime.players[0].x, 264.0f, 0.05f);
    EXPECT_NEAR(realtime.players[0].y, 236.0f, 0.05f);
    EXPECT_EQ(realtime.players[0].state, "alive");
    EXPECT_EQ(realtime.authorityId, 101);  // the deployed operative runs the enemies
    EXPECT_FALSE(f.peer.capturedWithPrefix("S|").empty());

    // Extraction: the manifest's stacks join the inventory once.
    const std::string manifest = "13,2,1,777001;3,0,45,0";
    ASSERT_TRUE(f.client.settleMissionLoot(manifest)) << f.client.lastError;
    EXPECT_FALSE(f.client.settleMissionLoot(manifest));
    EXPECT_EQ(f.client.lastError, "loot_already_settled");
    ASSERT_TRUE(f.client.leaveMission("extracted", 0)) << f.client.lastError;
    EXPECT_FALSE(f.client.mission.active);
    ASSERT_TRUE(f.client.refreshMission());
    EXPECT_FALSE(f.client.mission.active);

    ASSERT_TRUE(f.client.refreshInventory()) << f.client.lastError;
    const auto rifle = std::find_if(f.client.inventory.begin(), f.client.inventory.end(),
                                    [](const OnlineInventoryItem& i) { return i.variant == 777001u; });
    ASSERT_NE(rifle, f.client.inventory.end());
    EXPECT_EQ(rifle->type, toInt(ItemType::rifle));
    EXPECT_EQ(rifle->rarity, 2);
    EXPECT_EQ(rifle->location, "inventory");
    const auto ammo = std::count_if(
        f.client.inventory.begin(), f.client.inventory.end(),
        [](const OnlineInventoryItem& i) { return i.type == toInt(ItemType::ammo556) && i.quantity == 45; });
    EXPECT_EQ(ammo, 1);
    EXPECT_EQ(f.client.inventory.size(), 15u);  // the 13 it started with and the two stacks

    std::lock_guard<std::mutex> hold(f.world.lock);
    const ScriptedMissionLog& kept = f.world.state.missionLog;
    EXPECT_EQ(kept.settledManifests, std::vector<std::string>{manifest});
    EXPECT_EQ(kept.leaveStates, std::vector<std::string>{"extracted"});
    ASSERT_EQ(kept.createdInstanceIds.size(), 1u);
    EXPECT_EQ(kept.lastEndedInstanceId, kept.createdInstanceIds[0]);
    EXPECT_EQ(f.world.state.mission.instanceId, 0);
    EXPECT_EQ(scriptedMissionSnapshot(f.world.state, 1000), "");
}

// Who runs each room: the first operative still joined, in the order they joined, whose game last
// said it stands there, one that has said nothing yet standing in room 0 where missions start.
// Each game is named the authority of its own operative's room.
TEST(ScriptedWorldMission, EachRoomIsRunByTheFirstJoinedOperativeStandingInIt) {
    constexpr std::int64_t JUNIPER = SCRIPTED_JUNIPER_ID;
    struct Case {
        const char* what;
        std::vector<std::int64_t> joined;
        std::map<std::int64_t, int> rooms;
        std::array<std::int64_t, 3> roomAuthority;  // rooms 0, 1 and 2
        std::int64_t namedToKestrel;
        std::int64_t namedToJuniper;
    };
    const Case cases[] = {
        {"neither said where it stands", {101, JUNIPER}, {}, {101, 0, 0}, 101, 101},
        {"apart", {101, JUNIPER}, {{101, 0}, {JUNIPER, 1}}, {101, JUNIPER, 0}, 101, JUNIPER},
        {"together", {101, JUNIPER}, {{101, 2}, {JUNIPER, 2}}, {0, 0, 101}, 101, 101},
        {"the later one alone where the first one was", {101, JUNIPER}, {{101, 2}, {JUNIPER, 0}}, {JUNIPER, 0, 101}, 101, JUNIPER},
        {"joined the other way round", {JUNIPER, 101}, {{101, 2}, {JUNIPER, 2}}, {0, 0, JUNIPER}, JUNIPER, JUNIPER},
        {"the first one lost", {JUNIPER}, {{JUNIPER, 2}}, {0, 0, JUNIPER}, 0, JUNIPER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMission m;
        m.instanceId = 70001;
        m.joinedIds = c.joined;
        m.operativeRooms = c.rooms;
        for (int room = 0; room < 3; ++room) EXPECT_EQ(scriptedRoomAuthority(m, room), c.roomAuthority[room]) << room;
        EXPECT_EQ(scriptedAuthorityFor(m, 101), c.namedToKestrel);
        EXPECT_EQ(scriptedAuthorityFor(m, JUNIPER), c.namedToJuniper);
    }
}

// In the party the leader deploys once the operative is ready; the operative's shots bring the
// personal loot down at its feet, and its claim lets the leader finish the boss and extract.
TEST(ScriptedWorldMission, PartyLeaderDeploysOnReadyDropsLootForShotsAndExtractsOnceItIsClaimed) {
    MissionWorldFixture f;
    ASSERT_NO_FATAL_FAILURE(f.signInAsKestrel());
    ASSERT_TRUE(f.client.acceptPartyInvite(8001)) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshMission());
    EXPECT_FALSE(f.client.mission.active);  // the leader waits for the operative

    ASSERT_TRUE(f.client.setPartyReady(true)) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshMission()) << f.client.lastError;
    ASSERT_TRUE(f.client.mission.active);
    EXPECT_FALSE(f.client.mission.joined);
    EXPECT_EQ(f.client.mission.missionKey, "warehouse_13");
    EXPECT_EQ(f.client.mission.difficultyMode, "normal");
    ASSERT_EQ(f.client.missionMembers.size(), 1u);
    EXPECT_EQ(f.client.missionMembers[0].name, "Vesper");
    ASSERT_TRUE(f.client.joinMission()) << f.client.lastError;

    RealtimeClient realtime;
    realtime.sleepMs = [&f](int) { f.pumpOnce(5); };
    ASSERT_TRUE(realtime.open(f.client.realtimeEndpoint, f.client.realtimeTicket, f.client.mission.instanceId, 101));
    // The peer answers the hello in the handshake's pauses: the limit is a hang guard only.
    ASSERT_TRUE(realtime.handshakeWithin(HANG_GUARD_MS)) << realtime.lastError;
    ASSERT_TRUE(sendMissionState(realtime, 1, 500.0f, 300.0f, SCRIPTED_SHOTS_BEFORE_LOOT - 1));
    ASSERT_TRUE(
        pumpMissionUntil(f, realtime, [&] { return !realtime.players.empty() && realtime.players[0].roomIndex == 1; }));
    EXPECT_TRUE(realtime.loot.empty());  // not enough shots yet

    ASSERT_TRUE(sendMissionState(realtime, 1, 510.0f, 300.0f, SCRIPTED_SHOTS_BEFORE_LOOT));
    ASSERT_TRUE(pumpMissionUntil(f, realtime, [&] { return !realtime.loot.empty(); }));
    const RealtimeLootState loot = realtime.loot[0];
    EXPECT_GT(loot.lootId, 0);
    EXPECT_EQ(loot.roomIndex, 1);
    EXPECT_NEAR(loot.x, 510.0f, 0.05f);
    EXPECT_NEAR(loot.y, 300.0f, 0.05f);
    EXPECT_EQ(loot.itemType, toInt(ItemType::rifle));
    EXPECT_EQ(loot.rarity, SCRIPTED_LOOT_RARITY);
    EXPECT_EQ(loot.seed, SCRIPTED_LOOT_SEED);
    ASSERT_TRUE(f.client.refreshMission());
    EXPECT_FALSE(f.client.mission.bossDefeated);
    EXPECT_EQ(f.client.missionMembers.back().state, "alive");

    // A claim of another id changes nothing; the loot's own claim takes it off the floor.
    ASSERT_TRUE(realtime.claimLoot(loot.lootId + 1));
    ASSERT_TRUE(realtime.claimLoot(loot.lootId));
    ASSERT_TRUE(pumpMissionUntil(f, realtime, [&] {
        std::lock_guard<std::mutex> hold(f.world.lock);
        return f.world.state.mission.lootClaimed;
    }));
    ASSERT_TRUE(pumpMissionUntil(f, realtime, [&] { return realtime.loot.empty(); }));
    ASSERT_TRUE(f.client.refreshMission());
    EXPECT_TRUE(f.client.mission.bossDefeated);
    ASSERT_EQ(f.client.missionMembers.size(), 2u);
    EXPECT_EQ(f.client.missionMembers[1].id, 201);
    EXPECT_EQ(f.client.missionMembers[1].state, "extracted");
    // The leader says on the party's chat that it takes the squad home.
    ASSERT_TRUE(f.client.pollChat("party")) << f.client.lastError;
    ASSERT_FALSE(f.client.chat.empty());
    EXPECT_EQ(f.client.chat.back().sender, "Vesper");
    EXPECT_EQ(f.client.chat.back().message, SCRIPTED_LEADER_EXTRACTS_WORDS);

    const std::string manifest = "13,2,1,990001";
    ASSERT_TRUE(f.client.settleMissionLoot(manifest)) << f.client.lastError;
    ASSERT_TRUE(f.client.leaveMission("extracted", 0)) << f.client.lastError;
    const std::vector<ScriptedItem> items = f.kestrelItems();
    const auto kept =
        std::find_if(items.begin(), items.end(), [](const ScriptedItem& i) { return i.variant == SCRIPTED_LOOT_SEED; });
    ASSERT_NE(kept, items.end());
    EXPECT_EQ(kept->type, toInt(ItemType::rifle));
    EXPECT_EQ(kept->location, "inventory");
    EXPECT_EQ(kept->kind, "weapon");
    std::lock_guard<std::mutex> hold(f.world.lock);
    EXPECT_EQ(f.world.state.missionLog.claimedLootIds, std::vector<std::int64_t>{loot.lootId});
    EXPECT_EQ(f.world.state.mission.instanceId, 0);
}

// A mission played through: an enemy the operative registered dies of the hits it reports, the
// kill's experience is saved, and the extraction and a later death are counted where the game
// reads them back: the records' lifetime and session counters and the base state. Kestrel
// starts at level 12 with 506 experience (two fifths of the 1265 that level 12 needs), 240
// kills, 24 extractions and 4 deaths.
TEST(ScriptedWorldMission, KillsExtractionsAndDeathsAreCountedAndTheLevelReadsBack) {
    MissionWorldFixture f;
    ASSERT_NO_FATAL_FAILURE(f.signInAsKestrel());
    ASSERT_TRUE(f.client.refreshInventory()) << f.client.lastError;
    EXPECT_EQ(f.client.characterLevel, 12);
    EXPECT_EQ(f.client.xp, 506);

    ASSERT_TRUE(f.client.createMission("warehouse_13", "normal")) << f.client.lastError;
    ASSERT_TRUE(f.client.joinMission()) << f.client.lastError;
    RealtimeClient realtime;
    realtime.sleepMs = [&f](int) { f.pumpOnce(5); };
    ASSERT_TRUE(realtime.open(f.client.realtimeEndpoint, f.client.realtimeTicket, f.client.mission.instanceId, 101));
    // The peer answers the hello in the handshake's pauses: the limit is a hang guard only.
    ASSERT_TRUE(realtime.handshakeWithin(HANG_GUARD_MS)) << realtime.lastError;
    ASSERT_TRUE(sendMissionState(realtime, 1, 400.0f, 300.0f)) << realtime.lastError;

    // The session takes the enemy over at full health; 25 and 25 of its 40 hit points kill it.
    constexpr std::int64_t enemyId = 7;
    ASSERT_TRUE(realtime.registerEnemy(enemyId, 1, 0, 460.0f, 300.0f, 40, 0, 6));
    ASSERT_TRUE(pumpMissionUntil(f, realtime, [&] { return !realtime.enemies.empty(); }));
    EXPECT_EQ(realtime.enemies[0].netId, enemyId);
    EXPECT_EQ(realtime.enemies[0].hp, 40);
    EXPECT_TRUE(realtime.enemies[0].alive);
    ASSERT_TRUE(realtime.hitEnemy(enemyId, 1, 25, 0, 1, 460.0f, 300.0f));
    ASSERT_TRUE(pumpMissionUntil(f, realtime, [&] { return !realtime.enemies.empty() && realtime.enemies[0].hp == 15; }));
    EXPECT_TRUE(realtime.enemies[0].alive);
    ASSERT_TRUE(realtime.hitEnemy(enemyId, 1, 25, 0, 1, 460.0f, 300.0f));
    ASSERT_TRUE(pumpMissionUntil(f, realtime, [&] { return !realtime.enemies.empty() && !realtime.enemies[0].alive; }));
    EXPECT_EQ(realtime.killedEnemyIds.count(enemyId), 1u);
    // Hits on the dead and registering it again change nothing: one kill.
    ASSERT_TRUE(realtime.hitEnemy(enemyId, 1, 25, 0, 1, 460.0f, 300.0f));
    ASSERT_TRUE(realtime.registerEnemy(enemyId, 1, 0, 460.0f, 300.0f, 40, 0, 6));
    for (int i = 0; i < 5; ++i) f.pumpOnce(10);

    // An infested's kill is worth 24 experience: 530 of the 1265, still level 12.
    const std::array<std::uint8_t, 36> ranks = f.client.skillRanks;
    const std::array<bool, 8> majors = f.client.majorSkills;
    ASSERT_TRUE(f.client.saveProgression(12, 530, ranks, majors)) << f.client.lastError;
    ASSERT_TRUE(f.client.settleMissionLoot("")) << f.client.lastError;
    ASSERT_TRUE(f.client.leaveMission("extracted", 0)) << f.client.lastError;

    ASSERT_TRUE(f.client.refreshRecords()) << f.client.lastError;
    EXPECT_EQ(f.client.records.lifetimeStats.kills, 241);
    EXPECT_EQ(f.client.records.lifetimeStats.extracts, 25);
    EXPECT_EQ(f.client.records.lifetimeStats.deaths, 4);
    EXPECT_EQ(f.client.records.sessionStats.kills, 1);
    EXPECT_EQ(f.client.records.sessionStats.extracts, 1);
    EXPECT_EQ(f.client.records.sessionStats.deaths, 0);
    ASSERT_TRUE(f.client.refreshBaseState()) << f.client.lastError;
    EXPECT_EQ(f.client.extracts, 25);
    ASSERT_TRUE(f.client.refreshCharacters()) << f.client.lastError;
    EXPECT_EQ(f.client.characters[0].level, 12);
    EXPECT_EQ(f.client.characters[0].xp, 530);

    // The next mission ends in a death: counted once, the extractions stay.
    ASSERT_TRUE(f.client.createMission("lunar_outpost", "normal")) << f.client.lastError;
    ASSERT_TRUE(f.client.joinMission()) << f.client.lastError;
    ASSERT_TRUE(f.client.leaveMission("dead", 0)) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshRecords()) << f.client.lastError;
    EXPECT_EQ(f.client.records.lifetimeStats.kills, 241);
    EXPECT_EQ(f.client.records.lifetimeStats.extracts, 25);
    EXPECT_EQ(f.client.records.lifetimeStats.deaths, 5);
    EXPECT_EQ(f.client.records.sessionStats.deaths, 1);
    ASSERT_TRUE(f.client.refreshBaseState()) << f.client.lastError;
    EXPECT_EQ(f.client.extracts, 25);
}

// After an extraction the party stands down; readying up again sends it out on the next mission
// as the first time, without a second toggle.
TEST(ScriptedWorldMission, TheLeaderDeploysAgainOnceTheOperativeIsReadyAfterAnExtraction) {
    MissionWorldFixture f;
    ASSERT_NO_FATAL_FAILURE(f.signInAsKestrel());
    ASSERT_TRUE(f.client.acceptPartyInvite(8001)) << f.client.lastError;
    ASSERT_TRUE(f.client.setPartyReady(true)) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshMission()) << f.client.lastError;
    ASSERT_TRUE(f.client.mission.active);
    const std::int64_t first = f.client.mission.instanceId;
    ASSERT_TRUE(f.client.joinMission()) << f.client.lastError;
    ASSERT_TRUE(f.client.leaveMission("extracted", 0)) << f.client.lastError;

    ASSERT_TRUE(f.client.refreshParty()) << f.client.lastError;
    const auto own = std::find_if(f.client.partyMembers.begin(), f.client.partyMembers.end(),
                                  [](const OnlinePartyMember& m) { return m.id == 101; });
    ASSERT_NE(own, f.client.partyMembers.end());
    EXPECT_FALSE(own->ready);  // home again, not ready
    ASSERT_TRUE(f.client.refreshMission());
    EXPECT_FALSE(f.client.mission.active);

    // The player's one press of READY: the leader deploys the next mission.
    ASSERT_TRUE(f.client.setPartyReady(true)) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshMission()) << f.client.lastError;
    ASSERT_TRUE(f.client.mission.active);
    EXPECT_NE(f.client.mission.instanceId, first);
    ASSERT_EQ(f.client.missionMembers.size(), 1u);
    EXPECT_EQ(f.client.missionMembers[0].name, "Vesper");
}

// Each bad request is refused with its code and the world keeps its items and scrap.
TEST(ScriptedWorldMission, RefusalsLeaveTheWorldAsItWas) {
    struct Case {
        const char* what;
        std::string route;
        std::string form;  // after character_id; {I} stands for the open instance
        std::string error;
    };
    const Case cases[] = {
        {"unknown mission", "mission/create", "mission_key=moon_base&difficulty=normal", "invalid_mission"},
        {"unknown difficulty", "mission/create", "mission_key=warehouse_13&difficulty=easy", "invalid_difficulty"},
        {"another instance", "mission/join", "instance_id=1", "mission_not_found"},
        {"manifest with three fields", "mission/extract_loot", "instance_id={I}&manifest=13%2C2%2C1",
         "invalid_manifest"},
        {"manifest with an unknown type", "mission/extract_loot",
         "instance_id={I}&manifest=13%2C2%2C1%2C5%3B99%2C0%2C1%2C0", "invalid_manifest"},
        {"manifest with no count", "mission/extract_loot", "instance_id={I}&manifest=13%2C2%2C0%2C5",
         "invalid_manifest"},
        {"relay out of range", "mission/activate_relay", "instance_id={I}&relay_index=3", "invalid_relay"},
        {"unknown leave state", "mission/leave", "instance_id={I}&state=won", "invalid_state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissionWorldFixture f;
        ASSERT_NO_FATAL_FAILURE(f.signInAsKestrel());
        ASSERT_TRUE(f.client.createMission("warehouse_13", "normal"));
        ASSERT_TRUE(f.client.joinMission());
        const std::size_t itemsBefore = f.kestrelItems().size();
        std::string form = c.form;
        const std::size_t at = form.find("{I}");
        if (at != std::string::npos) form.replace(at, 3, std::to_string(f.client.mission.instanceId));
        FakeRequest request;
        request.method = "POST";
        request.route = c.route;
        request.body = "character_id=101&" + form;
        request.headers.push_back({"X-Vantrel-Token", f.client.token});
        FakeAnswer answer;
        {
            std::lock_guard<std::mutex> hold(f.world.lock);
            answer = answerScriptedWorld(f.world.state, request);
        }
        EXPECT_NE(answer.body.find("\"ok\":false"), std::string::npos) << answer.body;
        EXPECT_NE(answer.body.find("\"" + c.error + "\""), std::string::npos) << answer.body;
        EXPECT_EQ(f.kestrelItems().size(), itemsBefore);
        ASSERT_TRUE(f.client.refreshMission());
        EXPECT_TRUE(f.client.mission.active);  // the instance stays open
        EXPECT_EQ(f.client.mission.relayMask, 0);
    }
}

// A fallen operative keeps only the scrap it recovered, and the loot is not settled.
TEST(ScriptedWorldMission, DeathEndsTheMissionWithTheRecoveredScrapOnly) {
    MissionWorldFixture f;
    ASSERT_NO_FATAL_FAILURE(f.signInAsKestrel());
    ASSERT_TRUE(f.client.createMission("lunar_outpost", "normal"));
    ASSERT_TRUE(f.client.joinMission());
    const std::size_t itemsBefore = f.kestrelItems().size();
    ASSERT_TRUE(f.client.leaveMission("dead", 35)) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshCharacters());
    EXPECT_EQ(f.client.characters[0].scrap, 2400 + 35);
    EXPECT_EQ(f.kestrelItems().size(), itemsBefore);
    std::lock_guard<std::mutex> hold(f.world.lock);
    EXPECT_TRUE(f.world.state.missionLog.settledManifests.empty());
    EXPECT_EQ(f.world.state.missionLog.leaveStates, std::vector<std::string>{"dead"});
    EXPECT_EQ(f.world.state.mission.instanceId, 0);
}

}  // namespace
}  // namespace vn::test
