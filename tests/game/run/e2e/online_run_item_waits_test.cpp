// An item used up in an online run with a slow or silent service: the medkit heals at once while
// its consume goes through the request queue, the frames keep coming, and a refused or unanswered
// consume says so on the banner within the timeout.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/rules/skill_index.h"
#include "online_mission_wait_rig.h"

namespace vn {
namespace {

using test::MissionWaitsRig;
using test::SILENT_TIMEOUT_MS;

constexpr std::int32_t MEDKITS_CARRIED = 2;
constexpr int HURT_HP = 40;
// One medkit with no medical training heals 45.
constexpr int HEALED_HP = HURT_HP + 45;
// The consume of one medkit of the served stack "mk-1", its ':' escaped in the form.
constexpr const char* ONE_MEDKIT_SENT = "items=mk-1%3A1";

// Deployed into the run (its ammunition consume answered), hurt, with served medkits in the pack.
void deployHurtWithMedkits(MissionWaitsRig& t) {
    ASSERT_NO_FATAL_FAILURE(t.startWithMission());
    ASSERT_NO_FATAL_FAILURE(t.signInAndEnter());
    ASSERT_NO_FATAL_FAILURE(t.pressDeploy());
    ASSERT_GE(t.framesUntil([&] { return t.deployed(); }), 0) << t.game().online.statusText;
    ItemStack medkits;
    medkits.type = ItemType::combatMedkit;
    medkits.count = MEDKITS_CARRIED;
    medkits.uuid = "mk-1";
    t.game().core.runPack.push_back(medkits);
    t.game().core.profile.skillRanks[SKILL_MEDICAL_TRAINING] = 0;
    t.game().core.playerHp = HURT_HP;
    t.game().core.statusText.clear();
}

std::vector<std::string> consumeBodies(MissionWaitsRig& t, std::size_t from) {
    std::vector<std::string> bodies;
    const auto all = t.fx.service->requestsFor("inventory/consume_batch");
    for (std::size_t i = from; i < all.size(); ++i) bodies.push_back(all[i].body);
    return bodies;
}

bool bodySends(const std::string& body, const std::string& part) { return body.find(part) != std::string::npos; }

TEST(OnlineRunItemWaits, AMedkitHealsAtOnceAndItsConsumeNeverHoldsAFrame) {
    for (const int latency : {0, test::SLOW_RUN_SERVICE_MS}) {
        SCOPED_TRACE(latency);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(deployHurtWithMedkits(t));
        const std::size_t sentBefore = t.fx.service->requestsFor("inventory/consume_batch").size();
        t.beginRun(latency);
        t.game().useMedkit();
        EXPECT_EQ(t.game().core.playerHp, HEALED_HP);
        EXPECT_EQ(countItem(t.game().core.runPack, ItemType::combatMedkit), MEDKITS_CARRIED - 1);
        EXPECT_EQ(t.game().core.statusText, "MEDKIT USED");
        ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
        if (latency > 0) t.expectDrewThroughTheWaits("medkit", latency, 20);
        const std::vector<std::string> sent = consumeBodies(t, sentBefore);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(bodySends(sent[0], ONE_MEDKIT_SENT)) << sent[0];
        EXPECT_EQ(t.game().core.statusText, "MEDKIT USED");
        EXPECT_EQ(countItem(t.game().core.runPack, ItemType::combatMedkit), MEDKITS_CARRIED - 1);
        EXPECT_EQ(t.game().core.sceneMode, SceneMode::Run);
    }
}

TEST(OnlineRunItemWaits, AnUnservedConsumeSaysSoWhileTheRunGoesOn) {
    const struct {
        const char* name;
        std::function<void(test::FakeOnlineService&)> serve;
        const char* words;
    } cases[] = {
        {"silent", [](test::FakeOnlineService& service) { service.hang("inventory/consume_batch"); },
         "SERVER INVENTORY ERROR // THE SERVICE DID NOT ANSWER IN TIME"},
        {"refused",
         [](test::FakeOnlineService& service) {
             service.answer("inventory/consume_batch", R"({"ok":false,"error":"not_enough_quantity"})");
         },
         "SERVER INVENTORY ERROR // NOT ENOUGH IN THE STACK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MissionWaitsRig t;
        ASSERT_NO_FATAL_FAILURE(deployHurtWithMedkits(t));
        c.serve(*t.fx.service);
        t.game().onlineClient.transferTimeoutMs = SILENT_TIMEOUT_MS;
        t.game().useMedkit();
        EXPECT_EQ(t.game().core.playerHp, HEALED_HP);
        t.expectBannerInTime(c.words);
        EXPECT_EQ(t.game().core.sceneMode, SceneMode::Run);
    }
}

// An answer that arrives once the run is over says nothing: the run it was about is gone.
TEST(OnlineRunItemWaits, AnAnswerAfterTheRunEndedSaysNothing) {
    MissionWaitsRig t;
    ASSERT_NO_FATAL_FAILURE(deployHurtWithMedkits(t));
    t.fx.service->answer("inventory/consume_batch", R"({"ok":false,"error":"not_enough_quantity"})");
    t.delayService(test::LEFT_SCREEN_SERVICE_MS);
    t.game().useMedkit();
    t.game().online.onlineMissionActive = false;  // the run ended while the consume was out
    t.game().core.statusText.clear();
    ASSERT_GE(t.framesUntil([&] { return t.idle(); }), 0);
    EXPECT_EQ(t.game().core.statusText, "");
}

}  // namespace
}  // namespace vn
