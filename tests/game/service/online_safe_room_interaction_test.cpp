// The interaction key in a safe room the service hosts, against a loopback stand-in of the
// service: each station opens at once and hands over the read of what it shows, which goes
// through the request queue; the deployment pad still asks the service itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bound_key_names.h"
#include "fake_online_service.h"
#include "game/service/online_read_groups.h"
#include "game/service/online_safe_room_interaction.h"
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
        SafeRoomOnlineOutlets out{[this] { ++storageOpened; },
                                  [this](const std::string& text) { onlineStatus.push_back(text); },
                                  [this](const StationRead& read) { reads.push_back(read); }};
        interactSafeRoomOnline(ctx, client, out);
    }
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

TEST(OnlineSafeRoomInteraction, TheDeploymentPadOpensAfterAGoodRefreshOrSaysWhy) {
    OnlineRoomFixture f;
    f.core.playerVel = {30.0f, 0.0f};
    f.interact(AT_PAD);
    EXPECT_EQ(f.ui.stationPanel, 6);
    EXPECT_EQ(f.core.statusText, "DEPLOYMENT MAP // SELECT DIFFICULTY");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 1.7f);
    EXPECT_EQ(f.core.playerVel.x, 0.0f);
    EXPECT_TRUE(f.mission.interactPrompted);
    EXPECT_FALSE(f.service.requestsFor("safe_room/teleporter_routes").empty());

    OnlineRoomFixture refused;
    refused.service.answer("safe_room/teleporter_routes", R"({"ok":false,"error":"inventory_locked"})", 409);
    refused.interact(AT_PAD);
    EXPECT_EQ(refused.ui.stationPanel, 0);
    EXPECT_FALSE(refused.core.inventoryOpen);
    EXPECT_TRUE(refused.sounds.empty());
    EXPECT_EQ(refused.core.statusText, "DEPLOYMENT SYNC ERROR // inventory_locked");
    EXPECT_FLOAT_EQ(refused.core.statusTimer, 1.7f);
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
    f.interact(AT_PAD);
    EXPECT_EQ(f.core.statusText, "READY // LEADER SELECTS MISSION");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 1.5f);
    EXPECT_TRUE(ready);
    f.interact(AT_PAD);
    EXPECT_EQ(f.core.statusText, "NOT READY");
    EXPECT_FALSE(ready);
    EXPECT_EQ(f.ui.stationPanel, 0);

    f.service.answer("party/ready", R"({"ok":false,"error":"party_locked"})", 409);
    f.interact(AT_PAD);
    EXPECT_EQ(f.core.statusText, "READY ERROR");

    f.client.characterId = 7;  // the leader opens the map
    f.interact(AT_PAD);
    EXPECT_EQ(f.ui.stationPanel, 6);
    EXPECT_EQ(f.core.statusText, "PARTY DEPLOYMENT MAP // SELECT DIFFICULTY");
}

TEST(OnlineSafeRoomInteraction, APartyOfOneDeploysAlone) {
    // The leader left: one member is no party, so the pad opens the solo map instead of asking for readiness.
    OnlineRoomFixture f;
    f.service.answer("party/status",
                     R"({"ok":true,"party":{"id":5,"leader_character_id":7,"members":[{"id":41,"ready":false}]},)"
                     R"("invites":[]})");
    f.interact(AT_PAD);
    EXPECT_EQ(f.ui.stationPanel, 6);
    EXPECT_EQ(f.core.statusText, "DEPLOYMENT MAP // SELECT DIFFICULTY");
    EXPECT_TRUE(f.service.requestsFor("party/ready").empty());
}

}  // namespace
}  // namespace vn
