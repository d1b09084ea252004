// A run-pack stack thrown into the discard box in an online run with a slow or silent service:
// its discard goes through the request queue while the run goes on, the stack leaves the pack
// once the service agrees, and a refused or unanswered discard says so on the banner.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/hud_layout.h"
#include "game/game.h"
#include "../../e2e/item_grids.h"
#include "item_stacks.h"
#include "online_mission_wait_rig.h"

namespace vn {
namespace {

using test::MissionWaitsRig;
using test::SILENT_TIMEOUT_MS;

constexpr const char* DISCARDED_UUID = "gr-1";
constexpr const char* DISCARD_SENT = "item_uuid=gr-1";

ItemStack servedStack(ItemType type, const char* uuid) { return test::stackOf(type, 1, Rarity::common, uuid); }

// Deployed into the run with its pack open: a medkit the game made, then a grenade the service
// knows.
void deployWithPackOpen(MissionWaitsRig& t) {
    ASSERT_NO_FATAL_FAILURE(t.startWithMission());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    ASSERT_NO_FATAL_FAILURE(t.pressDeploy());
    ASSERT_GE(t.framesUntil([&] { return t.deployed(); }), 0) << t.game().online.statusText;
    t.fx.service->handle("inventory/discard",
                         [](const test::FakeRequest&) { return test::FakeAnswer{200, test::inventoryWith(test::CARRIED_ROUNDS)}; });
    t.game().core.runPack = {servedStack(ItemType::combatMedkit, "local"), servedStack(ItemType::fragGrenade, DISCARDED_UUID)};
    t.game().core.inventoryOpen = true;
    t.game().core.statusText.clear();
}

// The grenade (second cell) dragged into the discard box.
void discardGrenade(MissionWaitsRig& t) {
    t.fx.dragItem(test::cellX(RUN_PACK_GRID, 1), test::cellY(RUN_PACK_GRID, 1),
                  (RUN_DISCARD_BOX.x0 + RUN_DISCARD_BOX.x1) / 2, (RUN_DISCARD_BOX.y0 + RUN_DISCARD_BOX.y1) / 2);
}

bool grenadeInPack(MissionWaitsRig& t) { return countItem(t.game().core.runPack, ItemType::fragGrenade) > 0; }

TEST(OnlineRunDiscardWaits, TheStackLeavesOnceTheServiceAgreesAndNoFrameIsHeld) {
    std::vector<std::string> logs[2];
    const int latencies[] = {0, test::SLOW_RUN_SERVICE_MS};
    for (int run = 0; run < 2; ++run) {
        const int latency = latencies[run];
        SCOPED_TRACE(latency);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(deployWithPackOpen(t));
        const std::size_t from = t.beginRun(latency);
        discardGrenade(t);
        EXPECT_TRUE(grenadeInPack(t)) << "gone before the service agreed";
        // The pack changes while the discard is out: the stack is found again by its uuid.
        t.game().core.runPack.insert(t.game().core.runPack.begin(), servedStack(ItemType::ammo556, "am-9"));
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        if (latency > 0) t.expectDrewThroughTheWaits("discard", latency, 20);
        const std::vector<ItemStack>& pack = t.game().core.runPack;
        ASSERT_EQ(pack.size(), 2u);
        EXPECT_EQ(pack[0].type, ItemType::ammo556);
        EXPECT_EQ(pack[1].type, ItemType::combatMedkit);
        EXPECT_EQ(t.game().core.statusText, std::string("DISCARDED // ") + itemName(ItemType::fragGrenade));
        EXPECT_EQ(t.game().core.sceneMode, SceneMode::Run);
        logs[run] = t.expectOneRequest(from, "inventory/discard", DISCARD_SENT);
    }
    EXPECT_EQ(logs[0], logs[1]);
}

TEST(OnlineRunDiscardWaits, AnUnservedDiscardSaysSoAndKeepsTheStack) {
    const struct {
        const char* name;
        std::function<void(MissionWaitsRig&)> serve;
        const char* words;
    } cases[] = {
        {"silent", [](MissionWaitsRig& t) { t.silenceService(); }, "DISCARD FAILED // THE SERVICE DID NOT ANSWER IN TIME"},
        {"refused",
         [](MissionWaitsRig& t) {
             t.fx.service->answer("inventory/discard", R"({"ok":false,"error":"item_not_found"})");
         },
         "DISCARD FAILED // NO SUCH ITEM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(deployWithPackOpen(t));
        c.serve(t);
        t.game().onlineClient.transferTimeoutMs = SILENT_TIMEOUT_MS;
        discardGrenade(t);
        t.expectBannerInTime(c.words);
        EXPECT_TRUE(grenadeInPack(t));
        EXPECT_EQ(t.game().core.sceneMode, SceneMode::Run);
    }
}

TEST(OnlineRunDiscardWaits, ASecondDiscardWhileTheFirstIsOutSendsNothing) {
    MissionWaitsRig t;
    ASSERT_NO_FATAL_FAILURE(deployWithPackOpen(t));
    const std::size_t from = t.beginRun(test::LEFT_SCREEN_SERVICE_MS);
    discardGrenade(t);
    discardGrenade(t);
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(t.requestLog(from, {"inventory/discard"}).size(), 1u);
    const std::vector<ItemStack>& pack = t.game().core.runPack;
    ASSERT_EQ(pack.size(), 1u);
    EXPECT_EQ(pack[0].type, ItemType::combatMedkit);
}

// An answer that arrives once the run is over says nothing and takes nothing: that run is gone.
TEST(OnlineRunDiscardWaits, AnAnswerAfterTheRunEndedIsDropped) {
    MissionWaitsRig t;
    ASSERT_NO_FATAL_FAILURE(deployWithPackOpen(t));
    t.delayService(test::LEFT_SCREEN_SERVICE_MS);
    discardGrenade(t);
    t.game().online.onlineMissionActive = false;  // the run ended while the discard was out
    t.game().core.statusText.clear();
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(t.game().core.statusText, "");
    EXPECT_TRUE(grenadeInPack(t));
}

}  // namespace
}  // namespace vn
