// The interaction key in a safe room the service hosts, against a loopback stand-in of the
// service: each station refreshes first and opens only when that worked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bound_key_names.h"
#include "fake_online_service.h"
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
    int loadouts = 0, blueprintSyncs = 0, baseStates = 0, storageOpened = 0;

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
        SafeRoomOnlineOutlets out{OnlineProfileCopies{[this] { ++loadouts; }, [this] { ++blueprintSyncs; }},
                                  [this] { ++baseStates; }, [this] { ++storageOpened; },
                                  [this](const std::string& text) { onlineStatus.push_back(text); }};
        interactSafeRoomOnline(ctx, client, out);
    }
};

TEST(OnlineSafeRoomInteraction, StationsOpenAfterAGoodRefresh) {
    struct Case {
        Vec2 pos;
        int panel, focus;
        std::string message;  // online status line, or the banner for the deployment map
        const char* route;
        int loadouts, blueprintSyncs, baseStates;
    };
    const Case cases[] = {
        {AT_WORKBENCH, 2, 1, "ONLINE WORKBENCH // MODDING + BLUEPRINT FAB", "inventory/list", 1, 1, 0},
        {AT_PAD, 6, 0, "DEPLOYMENT MAP // SELECT DIFFICULTY", "safe_room/teleporter_routes", 0, 0, 0},
        {AT_UPGRADE, 5, 0, "BASE UPGRADE TERMINAL // SERVER OWNED", "safe_room/state", 0, 0, 1},
        {AT_FABRICATOR, 3, 0, "ONLINE FABRICATOR // OUTPUT TO SECURE STASH", "inventory/list", 1, 0, 0},
        {AT_RESEARCH, 4, 2, "ONLINE RESEARCH STATION // PERSONAL BLUEPRINT DATABASE", "inventory/list", 1, 1, 0},
    };
    for (const Case& c : cases) {
        OnlineRoomFixture f;
        f.core.playerVel = {30.0f, 0.0f};
        f.interact(c.pos);
        SCOPED_TRACE(c.message);
        EXPECT_EQ(f.ui.stationPanel, c.panel);
        EXPECT_TRUE(f.core.inventoryOpen);
        EXPECT_EQ(f.drag.inventoryFocus, c.focus);
        EXPECT_FALSE(f.service.requestsFor(c.route).empty());
        EXPECT_EQ(f.loadouts, c.loadouts);
        EXPECT_EQ(f.blueprintSyncs, c.blueprintSyncs);
        EXPECT_EQ(f.baseStates, c.baseStates);
        ASSERT_EQ(f.sounds.size(), 1u);
        if (c.panel == 6) {
            EXPECT_EQ(f.core.statusText, c.message);
            EXPECT_FLOAT_EQ(f.core.statusTimer, 1.7f);
            EXPECT_EQ(f.core.playerVel.x, 0.0f);
            EXPECT_TRUE(f.mission.interactPrompted);
        } else {
            ASSERT_EQ(f.onlineStatus.size(), 1u);
            EXPECT_EQ(f.onlineStatus[0], c.message);
        }
    }
}

TEST(OnlineSafeRoomInteraction, TheLockerOpensTheOnlineStorageScreen) {
    OnlineRoomFixture f;
    f.interact(AT_LOCKER);
    EXPECT_EQ(f.storageOpened, 1);
    EXPECT_EQ(f.ui.stationPanel, 0);
    ASSERT_EQ(f.onlineStatus.size(), 1u);
    EXPECT_EQ(f.onlineStatus[0], "PERSONAL INVENTORY // OWNER STORAGE IS PRIVATE");
    EXPECT_EQ(f.service.requestsFor("inventory/list").size(), 1u);
}

TEST(OnlineSafeRoomInteraction, ARefusedRefreshOpensNothingAndSaysWhy) {
    struct Case {
        Vec2 pos;
        const char* route;
        std::string banner;
        float seconds;
    };
    const Case cases[] = {
        {AT_WORKBENCH, "inventory/list", "WORKBENCH SYNC ERROR // inventory_locked", 1.9f},
        {AT_FABRICATOR, "inventory/list", "FABRICATOR SYNC ERROR // inventory_locked", 1.8f},
        {AT_RESEARCH, "inventory/list", "RESEARCH SYNC ERROR // inventory_locked", 1.9f},
        {AT_UPGRADE, "safe_room/state", "BASE STATE ERROR", 1.5f},
        {AT_LOCKER, "inventory/list", "SECURE STORAGE ERROR // inventory_locked", 1.9f},
        {AT_PAD, "safe_room/teleporter_routes", "DEPLOYMENT SYNC ERROR // inventory_locked", 1.7f},
    };
    for (const Case& c : cases) {
        OnlineRoomFixture f;
        f.service.answer(c.route, R"({"ok":false,"error":"inventory_locked"})", 409);
        const Profile before = f.core.profile;
        f.interact(c.pos);
        SCOPED_TRACE(c.banner);
        EXPECT_EQ(f.ui.stationPanel, 0);
        EXPECT_FALSE(f.core.inventoryOpen);
        EXPECT_EQ(f.storageOpened, 0);
        EXPECT_EQ(f.loadouts + f.blueprintSyncs + f.baseStates, 0);
        EXPECT_TRUE(f.sounds.empty());
        EXPECT_EQ(f.core.statusText, c.banner);
        EXPECT_FLOAT_EQ(f.core.statusTimer, c.seconds);
        EXPECT_EQ(f.core.profile.scrap, before.scrap);
    }
}

TEST(OnlineSafeRoomInteraction, AServiceThatIsDownOpensNothing) {
    OnlineRoomFixture f;
    f.service.stop();
    f.interact(AT_WORKBENCH);
    EXPECT_EQ(f.ui.stationPanel, 0);
    EXPECT_FALSE(f.core.inventoryOpen);
    EXPECT_EQ(f.core.statusText.rfind("WORKBENCH SYNC ERROR // ", 0), 0u) << f.core.statusText;
    EXPECT_GT(f.core.statusText.size(), std::string("WORKBENCH SYNC ERROR // ").size());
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
