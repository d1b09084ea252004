// The interaction key in a safe room the service hosts, against a loopback stand-in of the
// service: each station, the deployment pad with it, opens at once and hands over the read of
// what it shows, which goes through the request queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bound_key_names.h"
#include "fake_online_service.h"
#include "game/service/online_read_groups.h"
#include "game/service/online_safe_room_interaction.h"
#include "test_clock.h"
#include "test_support.h"

namespace vn {
namespace {

constexpr Vec2 AT_LOCKER{81.6f + 40.0f, 145.6f};
constexpr Vec2 AT_WORKBENCH{288.0f, 251.2f - 40.0f};
constexpr Vec2 AT_PAD{544.0f, 224.0f};
constexpr Vec2 AT_UPGRADE{323.2f, 86.4f + 40.0f};
constexpr Vec2 AT_FABRICATOR{416.0f, 249.6f - 40.0f};
constexpr Vec2 AT_RESEARCH{160.0f, 251.2f - 40.0f};

struct OnlineRoomFixture {
    // First: requests are timed by the test clock, which stands still here, so a busy machine
    // never turns the stand-in's answer into a timeout; the stand-in ends before it.
    test::TransportOnTestClock requestClock;
    test::FakeOnlineService service;
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    test::ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    OnlineClient client;
    GameplayCoreState core;
    DragState drag;
    SafeRoomUiState ui;
    MissionRuntimeState mission;
    std::vector<OnlineModulePlacement> placements;
    std::vector<SoundCue> sounds;
    std::vector<std::string> onlineStatus;
    std::vector<StationRead> reads;
    int storageOpened = 0;
    int padAsked = 0;

    OnlineRoomFixture() {
        client.token = "session-token";
        client.characterId = 41;
        client.visitIsOwner = true;
        client.transferTimeoutMs = 2000;
        core.profile.fabricatorLevel = 1;
        core.profile.safeRoomLevel = 3;
        service.answer("inventory/list", R"({"ok":true,"items":[],"blueprints":[]})");
        service.answer("safe_room/state", R"({"ok":true,"base_level":3,"fabricator_level":1})");
        service.answer("safe_room/teleporter_routes", R"({"ok":true,"routes":[]})");
        service.answer("party/status", R"({"ok":true,"party":null,"invites":[]})");
    }

    void interact(Vec2 pos) {
        core.playerPos = pos;
        const SafeRoomLayout layout{placements, core.profile, 0};
        SafeRoomInteraction ctx{core,   drag,  ui, mission, layout, sounds, [] { return 0; },
                                false, test::boundKeyNames(defaultSettings())};
        // Taken as the game takes them.
        const SafeRoomOnlineSteps steps = interactSafeRoomOnline(ctx, client);
        if (steps.openSecureStorage) ++storageOpened;
        if (steps.status) onlineStatus.push_back(*steps.status);
        if (steps.read) reads.push_back(*steps.read);
        if (steps.useDeploymentPad) ++padAsked;
    }
    // The pad's requests as the worker asks them, and the words their answer gives.
    DeploymentPadWords usePad() { return deploymentPadWords(askDeploymentPad(client)); }
};

// Each station opens on what the game holds, asks for nothing on the frame itself and hands over
// the groups it reads with its words: its status line, and the banner should the read fail.
TEST(OnlineSafeRoomInteraction, StationsOpenAtOnceAndHandOverTheirRead) {
    struct Case {
        Vec2 pos;
        int panel, focus;
        unsigned groups;
        std::string status, failed;
        bool failedSaysReason;
        float failedSeconds;
    };
    const Case cases[] = {
        {AT_WORKBENCH, 2, 1, READ_INVENTORY | READ_BLUEPRINTS, "ONLINE WORKBENCH // MODDING + BLUEPRINT FAB",
         "WORKBENCH SYNC ERROR // ", true, 1.9f},
        {AT_UPGRADE, 5, 0, READ_BASE_STATE, "BASE UPGRADE TERMINAL // SERVER OWNED", "BASE STATE ERROR", false, 1.5f},
        {AT_FABRICATOR, 3, 0, READ_INVENTORY, "ONLINE FABRICATOR // OUTPUT TO SECURE STASH",
         "FABRICATOR SYNC ERROR // ", true, 1.8f},
        {AT_RESEARCH, 4, 2, READ_INVENTORY | READ_BLUEPRINTS, "ONLINE RESEARCH STATION // PERSONAL BLUEPRINT DATABASE",
         "RESEARCH SYNC ERROR // ", true, 1.9f},
    };
    for (const Case& c : cases) {
        OnlineRoomFixture f;
        f.interact(c.pos);
        SCOPED_TRACE(c.status);
        EXPECT_EQ(f.ui.stationPanel, c.panel);
        EXPECT_TRUE(f.core.inventoryOpen);
        EXPECT_EQ(f.drag.inventoryFocus, c.focus);
        EXPECT_EQ(f.service.requestCount(), 0u);
        EXPECT_EQ(f.sounds.size(), 1u);
        ASSERT_EQ(f.onlineStatus.size(), 1u);
        EXPECT_EQ(f.onlineStatus[0], c.status);
        ASSERT_EQ(f.reads.size(), 1u);
        const StationRead& read = f.reads[0];
        EXPECT_EQ(read.groups, c.groups);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.failed, c.failed);
        EXPECT_EQ(read.failedSaysReason, c.failedSaysReason);
        EXPECT_FLOAT_EQ(read.failedSeconds, c.failedSeconds);
    }
}

TEST(OnlineSafeRoomInteraction, TheLockerOpensTheOnlineStorageScreen) {
    OnlineRoomFixture f;
    f.interact(AT_LOCKER);
    EXPECT_EQ(f.storageOpened, 1);
    EXPECT_EQ(f.ui.stationPanel, 0);
    ASSERT_EQ(f.onlineStatus.size(), 1u);
    EXPECT_EQ(f.onlineStatus[0], "PERSONAL INVENTORY // OWNER STORAGE IS PRIVATE");
    EXPECT_EQ(f.service.requestCount(), 0u);
    ASSERT_EQ(f.reads.size(), 1u);
    EXPECT_EQ(f.reads[0].groups, READ_INVENTORY);
    EXPECT_EQ(f.reads[0].failed, "SECURE STORAGE ERROR // ");
}

// The pad opens its map at once on the routes the game holds and hands over its reads: nothing
// is asked on the frame itself.
TEST(OnlineSafeRoomInteraction, TheDeploymentPadOpensItsMapAtOnceAndHandsOverItsReads) {
    OnlineRoomFixture f;
    f.core.playerVel = {30.0f, 0.0f};
    f.mission.deploySelection = 3;
    f.interact(AT_PAD);
    EXPECT_EQ(f.ui.stationPanel, 6);
    EXPECT_TRUE(f.core.inventoryOpen);
    EXPECT_EQ(f.mission.deploySelection, 0);
    EXPECT_EQ(f.core.playerVel.x, 0.0f);
    EXPECT_TRUE(f.mission.interactPrompted);
    EXPECT_EQ(f.sounds.size(), 1u);
    EXPECT_EQ(f.padAsked, 1);
    EXPECT_EQ(f.service.requestCount(), 0u);
}

std::string partyMember(int id, bool ready) {
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"op" + std::to_string(id) +
           "\",\"ready\":" + (ready ? "true" : "false") + ",\"online\":true}";
}

std::string partyOf(int leader, const std::string& members) {
    return R"({"ok":true,"party":{"id":5,"leader_character_id":)" + std::to_string(leader) + R"(,"members":[)" +
           members + R"(]},"invites":[]})";
}

// The pad's requests on the worker and the words their answer gives: the party is read first; a
// member (not the leader) toggles READY and the map closes; anyone else reads the routes, and only
// a good read keeps the map open.
TEST(OnlineSafeRoomInteraction, TheDeploymentPadReadsThePartyThenReadyOrTheRoutes) {
    struct Case {
        const char* name;
        std::string party;
        bool partyRefused;
        bool routesRefused;
        DeploymentPadStep step;
        std::size_t routeReads, readyPosts;
        const char* readyBody;  // what the READY post carries
        std::string words;
        float seconds;
        bool closesMap;
    };
    const std::string solo = R"({"ok":true,"party":null,"invites":[]})";
    const Case cases[] = {
        {"alone", solo, false, false, DeploymentPadStep::mapReady, 1, 0, "", "DEPLOYMENT MAP // SELECT DIFFICULTY",
         1.7f, false},
        {"leader", partyOf(41, partyMember(41, false) + "," + partyMember(7, true)), false, false,
         DeploymentPadStep::mapReady, 1, 0, "", "PARTY DEPLOYMENT MAP // SELECT DIFFICULTY", 1.7f, false},
        {"member not ready", partyOf(7, partyMember(7, true) + "," + partyMember(41, false)), false, false,
         DeploymentPadStep::readySet, 0, 1, "ready=1", "READY // LEADER SELECTS MISSION", 1.5f, true},
        {"member ready", partyOf(7, partyMember(7, true) + "," + partyMember(41, true)), false, false,
         DeploymentPadStep::readySet, 0, 1, "ready=0", "NOT READY", 1.5f, true},
        {"party refused", solo, true, false, DeploymentPadStep::partyFailed, 0, 0, "",
         "PARTY SYNC ERROR // party_db_down", 1.7f, true},
        {"routes refused", solo, false, true, DeploymentPadStep::routesFailed, 1, 0, "",
         "DEPLOYMENT SYNC ERROR // inventory_locked", 1.7f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineRoomFixture f;
        f.service.answer("party/ready", R"({"ok":true})");
        if (c.partyRefused) {
            f.service.answer("party/status", R"({"ok":false,"error":"party_db_down"})", 500);
        } else {
            f.service.answer("party/status", c.party);
        }
        if (c.routesRefused) {
            f.service.answer("safe_room/teleporter_routes", R"({"ok":false,"error":"inventory_locked"})", 409);
        } else {
            f.service.answer("safe_room/teleporter_routes",
                             R"({"ok":true,"routes":[{"key":"lunar_outpost","unlocked":true}]})");
        }
        const DeploymentPadAnswer answer = askDeploymentPad(f.client);
        EXPECT_EQ(answer.step, c.step);
        EXPECT_EQ(f.service.requestsFor("safe_room/teleporter_routes").size(), c.routeReads);
        const auto posts = f.service.requestsFor("party/ready");
        ASSERT_EQ(posts.size(), c.readyPosts);
        if (c.readyPosts > 0) EXPECT_NE(posts[0].body.find(c.readyBody), std::string::npos) << posts[0].body;
        if (c.step == DeploymentPadStep::mapReady) {
            ASSERT_EQ(f.client.teleporterRoutes.size(), 1u);
            EXPECT_TRUE(f.client.teleporterRoutes[0].unlocked);
        }
        const DeploymentPadWords words = deploymentPadWords(answer);
        EXPECT_EQ(words.text, c.words);
        EXPECT_FLOAT_EQ(words.seconds, c.seconds);
        EXPECT_EQ(words.closesMap, c.closesMap);
    }
}

TEST(OnlineSafeRoomInteraction, UpgradesAreForTheOwnerAlone) {
    OnlineRoomFixture f;
    f.client.visitIsOwner = false;
    f.interact(AT_UPGRADE);
    EXPECT_EQ(f.core.statusText, "BASE UPGRADES // OWNER ONLY");
    EXPECT_EQ(f.ui.stationPanel, 0);
    EXPECT_EQ(f.service.requestCount(), 0u);
}

TEST(OnlineSafeRoomInteraction, ResearchNeedsBaseLevelThree) {
    OnlineRoomFixture f;
    f.core.profile.safeRoomLevel = 2;
    f.placements = {OnlineModulePlacement{"research", 5.0f, 7.85f, 0}};
    // Below level 3 the station is not there to reach, so nothing at all happens.
    f.interact(AT_RESEARCH);
    EXPECT_EQ(f.ui.stationPanel, 0);
    EXPECT_EQ(f.service.requestCount(), 0u);
}

TEST(OnlineSafeRoomInteraction, APartyMemberTogglesReadinessAndTheLeaderOpensThePartyMap) {
    OnlineRoomFixture f;
    bool ready = false;
    f.service.handle("party/status", [&](const test::FakeRequest&) {
        return test::FakeAnswer{200, std::string(R"({"ok":true,"party":{"id":5,"leader_character_id":7,"members":[)") +
                                   R"({"id":7,"ready":true},{"id":41,"ready":)" + (ready ? "true" : "false") +
                                   "}]},\"invites\":[]}"};
    });
    f.service.handle("party/ready", [&](const test::FakeRequest& r) {
        ready = r.body.find("ready=1") != std::string::npos;
        return test::FakeAnswer{200, R"({"ok":true})"};
    });
    DeploymentPadWords words = f.usePad();
    EXPECT_EQ(words.text, "READY // LEADER SELECTS MISSION");
    EXPECT_FLOAT_EQ(words.seconds, 1.5f);
    EXPECT_TRUE(ready);
    words = f.usePad();
    EXPECT_EQ(words.text, "NOT READY");
    EXPECT_FALSE(ready);
    EXPECT_TRUE(words.closesMap);

    f.service.answer("party/ready", R"({"ok":false,"error":"party_locked"})", 409);
    EXPECT_EQ(f.usePad().text, "READY ERROR");

    f.client.characterId = 7;  // the leader opens the map
    words = f.usePad();
    EXPECT_FALSE(words.closesMap);
    EXPECT_EQ(words.text, "PARTY DEPLOYMENT MAP // SELECT DIFFICULTY");
}

TEST(OnlineSafeRoomInteraction, APartyOfOneDeploysAlone) {
    // The leader left: one member is no party, so the pad opens the solo map instead of asking for readiness.
    OnlineRoomFixture f;
    f.service.answer("party/status",
                     R"({"ok":true,"party":{"id":5,"leader_character_id":7,"members":[{"id":41,"ready":false}]},)"
                     R"("invites":[]})");
    const DeploymentPadWords words = f.usePad();
    EXPECT_FALSE(words.closesMap);
    EXPECT_EQ(words.text, "DEPLOYMENT MAP // SELECT DIFFICULTY");
    EXPECT_TRUE(f.service.requestsFor("party/ready").empty());
}

}  // namespace
}  // namespace vn
