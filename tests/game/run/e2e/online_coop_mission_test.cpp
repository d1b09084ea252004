// A co-op mission on the real game object against loopback stand-ins of the online service and
// of the session server: the leader's deploy into a run built from the mission seed, the same
// seed building the same rooms, enemies and loot in two separate games, a downed operative's
// give-up with a second Enter, the revive request's repeat gate, and the extraction's travel
// ending with the loot settled and the mission left.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "game/run/mission_context_game.h"
#include "test_clock.h"
#include "coop_mission_answers.h"
#include "frame_60hz.h"
#include "core/profile.h"
#include "game/game.h"
#include "game/rules/screens/ui_rules.h"
#include "game/rules/online/online_status.h"
#include "../../e2e/game_fixture.h"
#include "loopback_session_peer.h"

namespace vn {
namespace {

using test::FRAME_60HZ;
constexpr std::int64_t COOP_E2E_CHARACTER = 5;
constexpr std::int64_t COOP_E2E_INSTANCE = 41;

std::string coopE2eMission(std::int64_t seed) {
    return R"({"ok":true,"mission":{"instance_id":41,"mission_key":"warehouse_13","seed":)" + std::to_string(seed) +
           R"(,"party_size":1,"difficulty_mode":"normal","relay_mask":0,"boss_defeated":false,"members":[]}})";
}

// What a run start built: enough to tell two runs apart.
struct CoopRunImage {
    std::vector<std::array<std::uint8_t, World::TILES>> roomObjects;
    std::vector<std::vector<std::array<float, 4>>> roomEnemies;  // type, x, y, max hp
    std::vector<std::vector<std::array<float, 3>>> roomCaches;   // x, y, tier
    std::vector<std::uint32_t> lootDraws;
    std::vector<std::uint32_t> rollDraws;
};

struct CoopE2eGame {
    test::GameFixture fx{test::OnlineService::fake};
    test::LoopbackSessionPeer peer;

    explicit CoopE2eGame(std::int64_t seed) {
        peer.instanceId = COOP_E2E_INSTANCE;
        peer.playerId = COOP_E2E_CHARACTER;
        peer.startThread();
        test::FakeOnlineService& service = *fx.service;
        service.answer("inventory/list",
                       R"({"ok":true,"items":[{"uuid":"w1","type":12,"location":"equipped"}],"blueprints":[]})");
        service.answer("party/status", R"({"ok":true,"party":null,"invites":[]})");
        service.answerOnce("mission/status", R"({"ok":true,"mission":null})");
        service.answer("mission/status", coopE2eMission(seed));
        service.answer("mission/create", test::coopSessionAnswer(peer.endpoint()));
        test::answerCoopMissionRoutes(service, peer.endpoint());
    }
    ~CoopE2eGame() { peer.stopThread(); }

    ::testing::AssertionResult start() {
        ::testing::AssertionResult shown = fx.start("Vantrel co-op mission test");
        if (!shown) return shown;
        Game& g = *fx.game;
        g.onlineClient.token = "tok";
        g.onlineClient.characterId = COOP_E2E_CHARACTER;
        g.beginOnlineCoopMission();
        if (!test::settleOnlineRequests(g)) return ::testing::AssertionFailure() << "the deploy was never answered";
        if (!g.online.onlineMissionActive) return ::testing::AssertionFailure() << g.online.statusText;
        return ::testing::AssertionSuccess();
    }

    // The session server falls silent before a test moves the link's clock: its thread stops and
    // the link takes every answer it already sent. A handshake slowed past the hello interval sends
    // a second hello, and that answer, read after the clock moved, would count as fresh traffic.
    // Hellos of a later reconnect are answered from the link's own pause between its reads.
    void silenceSessionServer() {
        peer.stopThread();
        ASSERT_NO_FATAL_FAILURE(takeSessionAnswers());
        fx.game->realtime.sleepMs = [this](int waitMs) { peer.pump(waitMs); };
    }

    // The link takes every answer the session server sent so far. They are on their way already:
    // waited for, under the hang guard only.
    void takeSessionAnswers() {
        RealtimeClient& link = fx.game->realtime;
        ASSERT_TRUE(test::waitUntil([&] {
            link.drainSnapshots();
            return link.packetsReceived >= peer.sentToClient();
        })) << "the link never took the session server's answers";
    }

    // Frames, each with its requests settled, until the mission begun to end is over.
    void framesUntilTheMissionEnds() {
        Game& g = *fx.game;
        for (int i = 0; i < 900 && g.online.onlineMissionActive; ++i) {
            frames(1);
            ASSERT_TRUE(test::settleOnlineRequests(g));
        }
        ASSERT_FALSE(g.online.onlineMissionActive) << g.online.statusText;
    }

    // The instance vanishes and the safe room will not open: the trip home fails. The link reads
    // its clock from linkMs, which must outlive the game.
    void failTheTripHome(std::uint64_t& linkMs) {
        Game& g = *fx.game;
        fx.service->answer("mission/status", R"({"ok":true,"mission":null})");
        fx.service->answer("safe_room/visit", R"({"ok":false,"error":"safe_room_busy"})", 503);
        silenceSessionServer();
        linkMs = g.realtime.lastPacketMs + 4201;
        g.realtime.clockMs = [&linkMs] { return linkMs; };
        frames(1);
        ASSERT_TRUE(test::settleOnlineRequests(g));
    }

    void frames(int count) {
        std::array<bool, SDL_SCANCODE_COUNT> keys{};
        FrameInput input;
        input.keys = keys.data();
        for (int i = 0; i < count; ++i) fx.step(FRAME_60HZ, input);
    }

    CoopRunImage image() {
        Game& g = *fx.game;
        CoopRunImage out;
        std::mt19937 loot = g.core.rngLoot;
        std::mt19937 roll = g.core.rngRoll;
        for (int i = 0; i < 8; ++i) {
            out.lootDraws.push_back(loot());
            out.rollDraws.push_back(roll());
        }
        for (int room = 0; room <= 10; ++room) {
            if (room > 0) g.loadWarehouseRoom(static_cast<WarehouseRoom>(room), 0);
            out.roomObjects.push_back(g.core.world.objects);
            std::vector<std::array<float, 4>> enemies;
            for (const Enemy& e : g.core.enemies) {
                enemies.push_back({static_cast<float>(e.type), e.pos.x, e.pos.y, static_cast<float>(e.maxHp)});
            }
            out.roomEnemies.push_back(enemies);
            std::vector<std::array<float, 3>> caches;
            for (const LootCache& c : g.core.lootCaches) caches.push_back({c.pos.x, c.pos.y, static_cast<float>(c.tier)});
            out.roomCaches.push_back(caches);
        }
        return out;
    }
};

CoopRunImage runImage(std::int64_t seed) {
    CoopE2eGame run(seed);
    EXPECT_TRUE(run.start());
    if (!run.fx.game->online.onlineMissionActive) return {};
    return run.image();
}

TEST(CoopMissionGame, LeaderDeploysIntoARunBuiltFromTheMissionSeed) {
    CoopE2eGame run(987654321);
    ASSERT_TRUE(run.start());
    Game& g = *run.fx.game;
    EXPECT_EQ(g.frontend.ui, UiScreen::InWorld);
    EXPECT_EQ(g.core.sceneMode, SceneMode::Run);
    EXPECT_EQ(g.mission.room, 0);
    EXPECT_FALSE(g.mission.loadingActive);
    EXPECT_EQ(g.core.statusText, "ONLINE CO-OP // INSTANCE #41 // 1 OPERATIVE // NORMAL");
    EXPECT_EQ(run.fx.service->requestsFor("mission/create").size(), 1u);
    EXPECT_GE(g.realtime.socketFd, 0);
    // A few frames of the run: the state goes out to the session server.
    // The peer's own thread takes the datagrams in; other packets (enemy registrations) may
    // arrive first, so wait for the state itself.
    run.frames(10);
    EXPECT_TRUE(test::waitUntil([&] { return !run.peer.capturedWithPrefix("S|tk-41").empty(); }));
}

TEST(CoopMissionGame, TheDirectorsReinforcementIsRegisteredWithTheSessionServer) {
    CoopE2eGame run(987654321);
    ASSERT_TRUE(run.start());
    Game& g = *run.fx.game;
    g.realtime.authorityId = COOP_E2E_CHARACTER;
    g.core.enemies.clear();
    g.core.directorTimer = 0.001f;
    const std::uint64_t nextId = g.online.nextEnemyId;
    g.updateDirector(FRAME_60HZ);
    ASSERT_EQ(g.core.enemies.size(), 1u) << "no reinforcement came";
    const Enemy reinforcement = g.core.enemies[0];
    EXPECT_EQ(reinforcement.netId, static_cast<std::int64_t>(nextId));
    EXPECT_EQ(g.online.nextEnemyId, nextId + 1);

    // The sync offers it to the session server, and once the server lists it, it is registered.
    const std::string offer = "R|tk-41|" + std::to_string(nextId) + "|0|";
    g.syncOnlineEnemiesAndLoot();
    EXPECT_TRUE(test::waitUntil([&] { return !run.peer.capturedWithPrefix(offer).empty(); }));
    RealtimeEnemyState listed;
    listed.netId = reinforcement.netId;
    listed.roomIndex = 0;
    listed.x = reinforcement.pos.x;
    listed.y = reinforcement.pos.y;
    listed.hp = listed.maxHp = reinforcement.maxHp;
    g.realtime.enemies = {listed};
    g.syncOnlineEnemiesAndLoot();
    EXPECT_TRUE(g.online.registeredEnemyIds.contains(static_cast<long>(nextId)));
}

TEST(CoopMissionGame, OneSeedBuildsTheSameRoomsEnemiesAndLootInTwoGames) {
    const CoopRunImage first = runImage(987654321);
    const CoopRunImage second = runImage(987654321);
    ASSERT_EQ(first.roomObjects.size(), 11u);
    EXPECT_EQ(first.roomObjects, second.roomObjects);
    EXPECT_EQ(first.roomEnemies, second.roomEnemies);
    EXPECT_EQ(first.roomCaches, second.roomCaches);
    EXPECT_EQ(first.lootDraws, second.lootDraws);
    EXPECT_EQ(first.rollDraws, second.rollDraws);
    std::size_t enemies = 0;
    for (const auto& room : first.roomEnemies) enemies += room.size();
    EXPECT_GT(enemies, 0u);
    // Another seed rolls other loot.
    const CoopRunImage other = runImage(123456789);
    EXPECT_NE(first.lootDraws, other.lootDraws);
}

TEST(CoopMissionGame, SecondEnterWhileDownedGivesUpOnlyWithinTheWindow) {
    CoopE2eGame run(987654321);
    ASSERT_TRUE(run.start());
    Game& g = *run.fx.game;
    g.playerDowned = true;
    run.fx.press(SDL_SCANCODE_RETURN);
    // Alone in the mission: no one to revive, only the give-up.
    EXPECT_EQ(g.core.statusText, "DOWNED // ENTER AGAIN TO GIVE UP");
    EXPECT_TRUE(g.online.onlineMissionActive);
    // The window lapsed: the next Enter only asks again.
    g.online.downedGiveUpSeconds = 0.0f;
    run.fx.press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(g.online.onlineMissionActive);
    EXPECT_TRUE(run.fx.service->requestsFor("mission/leave").empty());
    EXPECT_FLOAT_EQ(g.online.downedGiveUpSeconds, 2.5f);
    run.fx.press(SDL_SCANCODE_RETURN);
    // While the end is saved the card says it is given up, and offers the give-up no more.
    const ControlList saving = runCardControls(missionContextOf(g));
    ASSERT_EQ(saving.size(), 1u);
    EXPECT_EQ(saving[0].label, "GIVEN UP - SAVING PROGRESSION");
    EXPECT_FALSE(saving[0].enabled);
    ASSERT_TRUE(test::settleOnlineRequests(g));
    EXPECT_FALSE(g.online.onlineMissionActive);
    const auto leaves = run.fx.service->requestsFor("mission/leave");
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].body, "character_id=5&instance_id=41&state=dead&recovered_scrap=0");
    EXPECT_FALSE(g.playerDowned);
}

TEST(CoopMissionGame, ReviveRequestRepeatsOnlyAfterItsGate) {
    CoopE2eGame run(987654321);
    ASSERT_TRUE(run.start());
    Game& g = *run.fx.game;
    RemoteOnlineActor mate;
    mate.playerId = 9;
    mate.hp = 0;
    mate.roomIndex = g.mission.room;
    mate.displayPos = g.core.playerPos + Vec2{20.0f, 0.0f};
    mate.netPos = mate.displayPos;
    g.online.remoteActors = {mate};
    run.peer.clearCaptured();
    run.fx.press(run.fx.bound(KeyAction::interact));
    EXPECT_EQ(g.core.statusText, "REVIVE CONFIRMED // OPERATIVE RECOVERING");
    EXPECT_EQ(g.online.reviveTargetId, 9);
    const std::uint64_t now = SDL_GetTicks();
    EXPECT_GT(g.online.reviveRepeatUntilMs, now);
    EXPECT_LE(g.online.reviveRepeatUntilMs, now + 1200);
    run.fx.press(run.fx.bound(KeyAction::interact));
    EXPECT_EQ(g.core.statusText, "REVIVE SIGNAL SENT // WAITING FOR OPERATIVE");
    EXPECT_TRUE(run.peer.waitForCaptured(1, test::HANG_GUARD_MS));
    run.peer.pump(50);
    EXPECT_EQ(run.peer.capturedWithPrefix("V|tk-41|9").size(), 1u);
    // Past the gate the request goes out again.
    g.online.reviveRepeatUntilMs = 1;
    run.fx.press(run.fx.bound(KeyAction::interact));
    EXPECT_TRUE(run.peer.waitForCaptured(2, test::HANG_GUARD_MS));
    EXPECT_EQ(run.peer.capturedWithPrefix("V|tk-41|9").size(), 2u);
}

// The line the party's deployment left ("JOINING INSTANCE #") lasts its six seconds on the game's
// clock, not a count of frames: at two frames a second, each stepping the world by the capped
// step, it is gone six seconds into the mission and stays gone.
TEST(CoopMissionGame, TheJoiningLineLeavesTheHudOnTheClockHoweverSlowTheFrames) {
    std::uint64_t clockMs = 100000;  // outlives the game, which reads it
    // The session server's stand-in answers hellos only: the link keeps a clock of its own, which
    // the slow frames do not move, so that it is not taken for stalled.
    std::uint64_t linkMs = 0;
    constexpr std::uint64_t SLOW_FRAME_MS = 500;
    CoopE2eGame run(987654321);
    ASSERT_TRUE(run.start());
    Game& g = *run.fx.game;
    g.nowMs = [&clockMs] { return clockMs; };
    linkMs = g.realtime.lastPacketMs;
    g.realtime.clockMs = [&linkMs] { return linkMs; };
    const std::string joining = "PARTY DEPLOYMENT DETECTED // JOINING INSTANCE #41";
    setOnlineStatus(g.online, joining);
    std::array<bool, SDL_SCANCODE_COUNT> keys{};
    FrameInput input;
    input.keys = keys.data();
    const auto slowFrames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            run.fx.step(MAX_FRAME_STEP, input);
            clockMs += SLOW_FRAME_MS;
        }
    };
    const auto hudLine = [&g] {
        Scene3DGLFrame f;
        g.fillFacilityHudFrame(f);
        return f.onlineStatus;
    };
    slowFrames(11);
    EXPECT_EQ(hudLine(), joining) << "5.5 s in";
    slowFrames(1);
    EXPECT_EQ(hudLine(), "") << "6 s in";
    slowFrames(48);
    EXPECT_EQ(hudLine(), "") << "30 s in";
    EXPECT_TRUE(g.online.onlineMissionActive);
}

// The session link's own clock is moved past the stall limit; the frame loop notices it.
TEST(CoopMissionGame, StalledLinkIsRestoredFromTheFrameLoop) {
    std::uint64_t linkMs = 0;  // outlives the game, whose link reads it
    CoopE2eGame run(987654321);
    ASSERT_TRUE(run.start());
    Game& g = *run.fx.game;
    run.silenceSessionServer();
    linkMs = g.realtime.lastPacketMs + 4200;
    g.realtime.clockMs = [&linkMs] { return linkMs; };
    run.frames(1);
    EXPECT_EQ(g.online.missionReconnectAttempts, 0) << "4200 ms of silence is still healthy";
    run.fx.service->clearRequests();
    linkMs += 1;
    run.frames(1);
    // The mission's read and join come through the request queue; the link opens on their answer.
    ASSERT_TRUE(test::settleOnlineRequests(g));
    EXPECT_EQ(g.online.statusText, "REALTIME RESTORED // INSTANCE #41");
    EXPECT_EQ(run.fx.service->requestsFor("mission/join").size(), 1u);
    EXPECT_TRUE(g.online.onlineMissionActive);
    EXPECT_TRUE(g.online.resyncPending);
}

TEST(CoopMissionGame, StalledLinkOfAVanishedInstanceEndsTheMission) {
    std::uint64_t linkMs = 0;  // outlives the game, whose link reads it
    CoopE2eGame run(987654321);
    ASSERT_TRUE(run.start());
    Game& g = *run.fx.game;
    run.fx.service->answer("mission/status", R"({"ok":true,"mission":null})");
    ItemStack found;
    found.type = ItemType::salvageScrap;
    found.count = 12;
    found.uuid = "local";
    g.core.runPack.push_back(found);
    run.silenceSessionServer();
    linkMs = g.realtime.lastPacketMs + 4201;
    g.realtime.clockMs = [&linkMs] { return linkMs; };
    run.frames(1);
    ASSERT_TRUE(test::settleOnlineRequests(g));  // the reconnect's mission read
    EXPECT_FALSE(g.online.onlineMissionActive);
    EXPECT_EQ(g.core.statusText, "MISSION INSTANCE ENDED // UNEXTRACTED LOOT NOT SECURED");
    EXPECT_TRUE(g.core.runPack.empty());
    EXPECT_LT(g.realtime.socketFd, 0);
    EXPECT_TRUE(run.fx.service->requestsFor("mission/leave").empty());
}

// The instance vanished and the safe room will not open: the run world stays with the reason and
// the retry key instead of leaving the player stranded; Enter gets home once the service answers.
TEST(CoopMissionGame, AFailedTripHomeFromAVanishedInstanceOffersTheWayBack) {
    std::uint64_t linkMs = 0;  // outlives the game, whose link reads it
    CoopE2eGame run(987654321);
    ASSERT_TRUE(run.start());
    Game& g = *run.fx.game;
    test::FakeOnlineService& service = *run.fx.service;
    run.failTheTripHome(linkMs);
    ASSERT_FALSE(g.online.onlineMissionActive);
    EXPECT_FALSE(g.online.onlineSafeRoomActive);
    ASSERT_TRUE(g.online.homeTripFailed);
    EXPECT_EQ(g.online.homeTripError, "SAFE ROOM VISIT ERROR: safe_room_busy");
    Scene3DGLFrame hud;
    g.fillFacilityHudFrame(hud);
    EXPECT_TRUE(hud.homeTripFailed);

    service.answer("safe_room/visit", R"({"ok":true,"instance_id":9,"owner_character_id":5,"owner_name":"KIT",)"
                                      R"("is_owner":true,"base_level":2})");
    run.fx.press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(test::settleOnlineRequests(g));
    EXPECT_TRUE(g.online.onlineSafeRoomActive);
    EXPECT_FALSE(g.online.homeTripFailed);
    EXPECT_EQ(g.core.sceneMode, SceneMode::SafeRoom);
}

// From the failed trip home's card the pause menu's leave entry goes to the title as quitting
// would: the account signs out and the card goes with its place; the offline save on disk is
// not loaded over the operative's profile.
TEST(CoopMissionGame, ReturnToTitleFromAFailedTripHomeSignsOut) {
    std::uint64_t linkMs = 0;  // outlives the game, whose link reads it
    CoopE2eGame run(987654321);
    ASSERT_TRUE(run.start());
    Game& g = *run.fx.game;
    test::FakeOnlineService& service = *run.fx.service;
    service.answer("logout", R"({"ok":true})");
    run.failTheTripHome(linkMs);
    ASSERT_TRUE(g.online.homeTripFailed);

    Profile offline;
    offline.scrap = 4321;
    ASSERT_TRUE(saveProfile(offline, defaultSavePath()));
    g.core.profile.scrap = 77;
    g.setUi(UiScreen::Pause, PAUSE_LEAVE_ENTRY);
    run.fx.press(SDL_SCANCODE_RETURN);
    ASSERT_EQ(g.frontend.ui, UiScreen::ConfirmAbandonRun);
    g.frontend.uiSelection = 0;  // YES
    run.fx.press(SDL_SCANCODE_RETURN);
    // The sign-out goes through the request queue.
    ASSERT_TRUE(test::settleOnlineRequests(g));

    EXPECT_EQ(g.frontend.ui, UiScreen::Title);
    EXPECT_EQ(g.frontend.uiSelection, 0);  // PLAY ONLINE
    EXPECT_TRUE(g.onlineClient.token.empty());
    EXPECT_EQ(service.requestsFor("logout").size(), 1u);
    EXPECT_FALSE(g.online.homeTripFailed);
    EXPECT_EQ(g.core.profile.scrap, 77);
    EXPECT_TRUE(run.fx.running);
}

// The pause menu's leave asks on NO; YES leaves the mission with the service, and when the trip
// home then fails the player is back in the run with the reason and the retry key, not left on a
// warning that now asks about the settled mission: a second Enter retries the way home, signed in.
TEST(CoopMissionGame, LeavingAMissionWhoseTripHomeFailsShowsTheWayBack) {
    CoopE2eGame run(987654321);
    ASSERT_TRUE(run.start());
    Game& g = *run.fx.game;
    test::FakeOnlineService& service = *run.fx.service;
    service.answer("safe_room/visit", R"({"ok":false,"error":"safe_room_busy"})", 503);
    ASSERT_EQ(g.frontend.ui, UiScreen::InWorld);
    run.fx.press(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(g.frontend.ui, UiScreen::Pause);
    run.fx.press(SDL_SCANCODE_DOWN);
    run.fx.press(SDL_SCANCODE_DOWN);
    run.fx.press(SDL_SCANCODE_RETURN);
    ASSERT_EQ(g.frontend.ui, UiScreen::ConfirmAbandonRun);
    EXPECT_EQ(g.frontend.uiSelection, 1) << "the warning opens on NO";
    run.fx.press(SDL_SCANCODE_UP);
    run.fx.press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(test::settleOnlineRequests(g));

    ASSERT_EQ(service.requestsFor("mission/leave").size(), 1u) << g.online.statusText;
    ASSERT_FALSE(g.online.onlineMissionActive);
    ASSERT_TRUE(g.online.homeTripFailed);
    EXPECT_EQ(g.frontend.ui, UiScreen::InWorld);
    Scene3DGLFrame hud;
    g.fillFacilityHudFrame(hud);
    EXPECT_TRUE(hud.homeTripFailed);
    EXPECT_EQ(hud.homeTripError, "SAFE ROOM VISIT ERROR: safe_room_busy");

    run.fx.press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(test::settleOnlineRequests(g));
    EXPECT_EQ(service.requestsFor("safe_room/visit").size(), 2u);
    EXPECT_NE(g.frontend.ui, UiScreen::Title);
    EXPECT_EQ(g.onlineClient.token, "tok");
    EXPECT_TRUE(service.requestsFor("logout").empty());
}

TEST(CoopMissionGame, ExtractionTravelSettlesLootAndLeaves) {
    CoopE2eGame run(987654321);
    ASSERT_TRUE(run.start());
    Game& g = *run.fx.game;
    ItemStack found;
    found.type = ItemType::salvageScrap;
    found.count = 12;
    found.uuid = "local";
    g.core.runPack.push_back(found);
    g.beginTravel(TravelTarget::Extraction, true);
    ASSERT_NO_FATAL_FAILURE(run.framesUntilTheMissionEnds());
    const auto settle = run.fx.service->requestsFor("mission/extract_loot");
    ASSERT_EQ(settle.size(), 1u);
    EXPECT_EQ(settle[0].body, "character_id=5&instance_id=41&manifest=0%2C0%2C12%2C0");
    const auto leaves = run.fx.service->requestsFor("mission/leave");
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_EQ(leaves[0].body, "character_id=5&instance_id=41&state=extracted&recovered_scrap=0");
    EXPECT_TRUE(g.core.bunkerTransfer.extracted);
    EXPECT_EQ(g.core.bunkerTransfer.scrapBanked, 12);
    EXPECT_EQ(g.online.lastFinishedMissionInstanceId, COOP_E2E_INSTANCE);
    EXPECT_LT(g.realtime.socketFd, 0);
}

// The session's grant of a drop claimed here may come after the leader's signal started the
// extraction: it still lands in the pack the extraction settles, not nowhere.
TEST(CoopMissionGame, ADropGrantedWhileTheExtractionFadesIsSettledWithThePack) {
    CoopE2eGame run(987654321);
    ASSERT_TRUE(run.start());
    Game& g = *run.fx.game;
    constexpr std::int64_t LOOT_ID = 71;
    PendingLootClaim claim;
    claim.item.type = ItemType::rifle;
    claim.item.rarity = Rarity::rare;
    claim.item.count = 1;
    claim.item.seed = 4242;
    claim.pos = g.core.playerPos;
    claim.room = g.mission.room;
    g.online.claimedLootIds.insert(LOOT_ID);
    g.online.pendingLootClaims[LOOT_ID] = claim;

    g.beginTravel(TravelTarget::Extraction, true);
    run.frames(1);
    ASSERT_NE(g.mission.travelPhase, 0);
    // The grant reaches the link while the screen fades.
    ASSERT_TRUE(run.peer.send("K|" + std::to_string(LOOT_ID) + "|secured"));
    ASSERT_NO_FATAL_FAILURE(run.takeSessionAnswers());
    ASSERT_NO_FATAL_FAILURE(run.framesUntilTheMissionEnds());
    const auto settle = run.fx.service->requestsFor("mission/extract_loot");
    ASSERT_EQ(settle.size(), 1u);
    EXPECT_EQ(settle[0].body, "character_id=5&instance_id=41&manifest=13%2C2%2C1%2C4242");
}

}  // namespace
}  // namespace vn
