// The upgrade panel's service-hosted actions against a loopback stand-in of the online service.
#include <gtest/gtest.h>

#include "fake_online_service.h"
#include "test_clock.h"
#include "game/rules/safe_room/base_modules.h"
#include "online_economy_at_once.h"
#include "test_support.h"

namespace vn {
namespace {

using test::expandSafeRoomOnline;
using test::upgradeModuleOnline;

// Checks the owner's module upgrades and room expansions as requests to a local fake of the
// service. A test prepares answers by route, calls upgradeModuleOnline or expandSafeRoomOnline,
// then looks at three things: the words and sound reported, what was copied into the profile, and
// which requests the fake recorded. An upgrade takes two steps, the upgrade itself and then a
// refresh of the safe room's state, and both need an answer before the profile changes.
struct ServiceFixture {
    test::TransportOnTestClock requestClock;  // first: a busy machine never times out the fake's answers
    test::FakeOnlineService service;
    // The service is declared above, so its address exists by the time this variable is set from
    // it.
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    test::ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    OnlineClient client;
    Profile profile;

    // Signed in as the owner of the base being visited; the visitor test turns visitIsOwner off
    // again.
    ServiceFixture() {
        client.token = "session-token";
        client.characterId = 41;
        client.visitIsOwner = true;
    }
};

// Ownership is checked on the client first, so the refusal costs no request.
TEST(OnlineModuleUpgrade, VisitorIsRefusedWithoutAsking) {
    ServiceFixture f;
    f.client.visitIsOwner = false;
    const ActionReport r = upgradeModuleOnline(f.client, f.profile, 0);
    EXPECT_EQ(r.status, "ONLY THE BASE OWNER CAN UPGRADE");
    EXPECT_FLOAT_EQ(r.seconds, 1.8f);
    EXPECT_EQ(r.sfx, Sfx::uiBack);
    EXPECT_EQ(f.service.requestCount(), 0u);
}

TEST(OnlineModuleUpgrade, ServiceErrorIsShownAfterThePrefix) {
    ServiceFixture f;
    f.service.answer("safe_room/upgrade", R"({"ok":false,"error":"insufficient_scrap"})");
    const ActionReport r = upgradeModuleOnline(f.client, f.profile, 0);
    EXPECT_EQ(r.status, "UPGRADE ERROR // insufficient_scrap");
    EXPECT_FLOAT_EQ(r.seconds, 2.1f);
    EXPECT_EQ(f.profile.safeRoomLevel, 1);
    // A fresh Profile gives the value to compare with, so the check holds whatever the default
    // scrap is.
    EXPECT_EQ(f.profile.scrap, Profile{}.scrap) << "nothing copied";
}

// A refusal reads as its words after the prefix; a missing requirement the service names is shown
// as the service wrote it.
TEST(OnlineModuleUpgrade, RefusalsReadAsWords) {
    // The first two answers carry a code that has its own wording. The third repeats the second's
    // code but adds a reason, and the reason takes the place of the wording.
    struct Case {
        const char* answer;
        const char* status;
    } cases[] = {
        {R"({"ok":false,"error":"base_module_max_level"})", "UPGRADE ERROR // MODULE ALREADY AT MAX LEVEL"},
        {R"({"ok":false,"error":"base_upgrade_requirements_not_met"})", "UPGRADE ERROR // UPGRADE REQUIREMENTS NOT MET"},
        {R"({"ok":false,"error":"base_upgrade_requirements_not_met","reason":"REQ SAFE LV4"})",
         "UPGRADE ERROR // REQ SAFE LV4"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so the previous answer cannot be served again.
        ServiceFixture f;
        f.service.answer("safe_room/upgrade", c.answer);
        EXPECT_EQ(upgradeModuleOnline(f.client, f.profile, 0).status, c.status) << c.answer;
    }
}

TEST(OnlineModuleUpgrade, SuccessCopiesTheServerLevels) {
    ServiceFixture f;
    f.profile.scrap = 0;  // no local check: the service decides
    f.service.answer("safe_room/upgrade", R"({"ok":true,"base_level":2,"fabricator_level":1,"scrap":10})");
    // This answers the refresh that follows the upgrade; without it the outcome is the refresh
    // failure tested further down.
    f.service.answer("safe_room/state", R"({"ok":true,"base_level":2,"fabricator_level":1,"scrap":10})");
    // The module index is brought into range before it is sent: -4 goes out as module=0.
    const ActionReport r = upgradeModuleOnline(f.client, f.profile, -4);
    EXPECT_EQ(r.status, "SAFE ROOM LV2 ONLINE // SERVER SAVED");
    EXPECT_FLOAT_EQ(r.seconds, 2.4f);
    EXPECT_EQ(r.sfx, Sfx::relayActivate);
    // The service's levels and the owner's scrap copied into the profile.
    EXPECT_EQ(f.profile.safeRoomLevel, 2);
    EXPECT_EQ(f.profile.scrap, 10);
    ASSERT_EQ(f.service.requestsFor("safe_room/upgrade").size(), 1u);
    EXPECT_NE(f.service.requestsFor("safe_room/upgrade")[0].body.find("module=0"), std::string::npos);
    // The character list is asked for once as well. No answer was prepared for it, and the upgrade
    // still counts as a success.
    EXPECT_EQ(f.service.requestsFor("character/list").size(), 1u);
}

// Success is judged by the level, not by ok alone: the service accepts, but level 1 before and
// level 1 after is reported as unchanged.
TEST(OnlineModuleUpgrade, UnchangedLevelIsReported) {
    ServiceFixture f;
    f.service.answer("safe_room/upgrade", R"({"ok":true,"base_level":1,"scrap":10})");
    f.service.answer("safe_room/state", R"({"ok":true,"base_level":1,"scrap":10})");
    const ActionReport r = upgradeModuleOnline(f.client, f.profile, 0);
    EXPECT_EQ(r.status, "UPGRADE STATE UNCHANGED");
    EXPECT_FLOAT_EQ(r.seconds, 1.5f);
}

// No answer is prepared for the state route, so the refresh fails. The upgrade's own answer names
// level 2 and 10 scrap, yet neither is copied, while the sound is still the one for success.
TEST(OnlineModuleUpgrade, FailedRefreshCopiesNothingButSaysTheUpgradeWasSaved) {
    ServiceFixture f;
    f.service.answer("safe_room/upgrade", R"({"ok":true,"base_level":2,"scrap":10})");
    const Profile before = f.profile;
    const ActionReport r = upgradeModuleOnline(f.client, f.profile, 0);
    EXPECT_EQ(f.profile.safeRoomLevel, before.safeRoomLevel);
    EXPECT_EQ(f.profile.scrap, before.scrap);
    EXPECT_EQ(r.status, "SAFE ROOM UPGRADED // SERVER SAVED // REFRESH FAILED");
    EXPECT_EQ(r.sfx, Sfx::relayActivate);
}

TEST(SafeRoomExpansion, AtTheTopNothingIsAsked) {
    ServiceFixture f;
    // Level 3 is the top: the call stops before any request, even with 9000 scrap at hand.
    f.client.expansionLevel = 3;
    f.profile.scrap = 9000;
    const ExpansionOutcome out = expandSafeRoomOnline(f.client, f.profile);
    EXPECT_EQ(out.onlineStatus, "BASE EXPANSION MAX");
    EXPECT_FALSE(out.built);
    EXPECT_EQ(f.service.requestCount(), 0u);
    EXPECT_EQ(f.profile.scrap, 9000);
}

// Going from level 1 to 2 is shown at 3500 scrap, and the balance in the answer agrees with it:
// 5000 - 3500 = 1500.
TEST(SafeRoomExpansion, PriceOfTheRoomJustBuiltAndServerBalance) {
    ServiceFixture f;
    f.client.expansionLevel = 1;
    f.profile.scrap = 5000;
    f.service.answer("safe_room/expand", R"({"ok":true,"expansion_level":2,"scrap":1500})");
    const ExpansionOutcome out = expandSafeRoomOnline(f.client, f.profile);
    EXPECT_EQ(out.onlineStatus, "NEW EXTRA ROOM BUILT // -3500 SCRAP");
    EXPECT_TRUE(out.built);
    EXPECT_EQ(f.profile.scrap, 1500);
}

// A refusal leaves built false and the 700 scrap as it was, and its code is turned into words
// after the prefix.
TEST(SafeRoomExpansion, ServiceErrorKeepsScrap) {
    ServiceFixture f;
    f.profile.scrap = 700;
    f.service.answer("safe_room/expand", R"({"ok":false,"error":"safe_room_level_required"})");
    const ExpansionOutcome out = expandSafeRoomOnline(f.client, f.profile);
    EXPECT_EQ(out.onlineStatus, "EXPANSION ERROR // SAFE ROOM LEVEL TOO LOW");
    EXPECT_FALSE(out.built);
    EXPECT_EQ(f.profile.scrap, 700);
}

}  // namespace
}  // namespace vn
