// Records, titles, skins and the requisition shop of the local service's scripted world, read
// by the real online client. Kestrel starts with 400 credits, title 1 (RECRUIT) and skin 101; its
// first achievement is due, the others are not. The first event (FOUNDRY DRIVE) stands at 8400
// of 10000 with Kestrel's share at 120 of the 100 needed; each mission kill adds 200 and each
// extraction 800. The second (LUNAR PUSH) stands at 300 of 5000, Kestrel's share at 10 of 50,
// and each extraction adds 940.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scripted_world_client.h"

namespace vn::test {
namespace {

struct ClaimCase {
    const char* name;
    bool event;  // an event claim, else an achievement claim
    int id;
    std::string error;  // empty: paid out
    int creditsGained = 0;
    std::function<void(ScriptedOperative&)> before = nullptr;  // what happened before the claim
};

void missions(ScriptedOperative& op, int kills, int extracts) {
    op.session.kills = kills;
    op.session.extracts = extracts;
}

TEST(ScriptedWorldRecords, ClaimsPayOutOnceAndOnlyWhenDue) {
    const std::vector<ClaimCase> cases = {
        {"achievement due", false, 1, "", 50},
        {"achievement not reached", false, 3, "achievement_not_completed"},
        {"achievement unknown", false, 99, "achievement_not_found"},
        {"event short of its goal", true, 1, "event_not_completed"},
        {"event 200 short after seven kills", true, 1, "event_not_completed", 0,
         [](ScriptedOperative& op) { missions(op, 7, 0); }},
        {"event reached by eight kills", true, 1, "", 75, [](ScriptedOperative& op) { missions(op, 8, 0); }},
        {"event reached by two extractions", true, 1, "", 75, [](ScriptedOperative& op) { missions(op, 0, 2); }},
        {"second event after five extractions", true, 2, "", 120, [](ScriptedOperative& op) { missions(op, 0, 5); }},
        // Reached by the others' work alone: the operative's own share is still short.
        {"event with too little contribution", true, 2, "contribution_too_low", 0,
         [](ScriptedOperative& op) { op.records.events[1].globalProgress = 5000; }},
    };
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedWorldClientFixture f;
        if (c.before) f.change([&c](ScriptedWorldState& w) { c.before(w.characters[0]); return 0; });
        ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
        const auto claim = [&] { return c.event ? f.client.claimSessionEvent(c.id) : f.client.claimAchievement(c.id); };
        EXPECT_EQ(claim(), c.error.empty()) << f.client.lastError;
        if (!c.error.empty()) EXPECT_EQ(f.client.lastError, c.error);
        ASSERT_TRUE(f.client.refreshRecords()) << f.client.lastError;
        EXPECT_EQ(f.client.records.tessarkCredits, 400 + c.creditsGained);
        if (!c.error.empty()) continue;
        // The second claim of the same reward is refused and pays nothing.
        EXPECT_FALSE(claim());
        EXPECT_EQ(f.client.lastError, "already_claimed");
        ASSERT_TRUE(f.client.refreshRecords());
        EXPECT_EQ(f.client.records.tessarkCredits, 400 + c.creditsGained);
    }
}

// Missions played through the mission routes move the community event: each extraction adds
// 800 to the progress and to Kestrel's share, and the progress stops at the goal.
TEST(ScriptedWorldRecords, ExtractionsMoveTheCommunityEventUpToItsGoal) {
    ScriptedWorldClientFixture f;
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    const struct {
        std::int64_t progress;
        std::int64_t contribution;
    } after[] = {{9200, 920}, {10000, 1720}, {10000, 2520}};
    for (const auto& expected : after) {
        ASSERT_TRUE(f.client.createMission("warehouse_13", "normal")) << f.client.lastError;
        ASSERT_TRUE(f.client.joinMission()) << f.client.lastError;
        ASSERT_TRUE(f.client.leaveMission("extracted", 0)) << f.client.lastError;
        ASSERT_TRUE(f.client.refreshRecords()) << f.client.lastError;
        ASSERT_EQ(f.client.events.size(), 2u);
        EXPECT_EQ(f.client.events[0].globalProgress, expected.progress);
        EXPECT_EQ(f.client.events[0].globalTarget, 10000);
        EXPECT_EQ(f.client.events[0].contribution, expected.contribution);
    }
    // A death moves nothing.
    ASSERT_TRUE(f.client.createMission("warehouse_13", "normal")) << f.client.lastError;
    ASSERT_TRUE(f.client.joinMission()) << f.client.lastError;
    ASSERT_TRUE(f.client.leaveMission("dead", 0)) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshRecords()) << f.client.lastError;
    EXPECT_EQ(f.client.events[0].contribution, 2520);
    EXPECT_EQ(f.client.events[1].globalProgress, 300 + 3 * 940);
}

TEST(ScriptedWorldRecords, DocumentReadsWithItsHeaderAheadOfTheLists) {
    ScriptedWorldClientFixture f;
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshRecords()) << f.client.lastError;
    EXPECT_EQ(f.client.records.seasonId, 1);
    EXPECT_EQ(f.client.records.seasonName, "SEASON 1 // FIRST LIGHT");
    EXPECT_EQ(f.client.records.tessarkCredits, 400);
    ASSERT_EQ(f.client.achievements.size(), 3u);
    EXPECT_TRUE(f.client.achievements[0].completed);
    EXPECT_FALSE(f.client.achievements[1].completed);  // no arena win yet
    EXPECT_EQ(f.client.achievements[2].target, 20000);
    ASSERT_EQ(f.client.events.size(), 2u);
    EXPECT_EQ(f.client.events[0].contribution, 120);
    ASSERT_EQ(f.client.titles.size(), 1u);
    EXPECT_EQ(f.client.titles[0].name, "RECRUIT");
    EXPECT_EQ(f.client.requisitionItems.size(), 4u);
    EXPECT_TRUE(f.client.tcPackages.empty());
}

TEST(ScriptedWorldRecords, EarnedTitleIsEquippedAndShownOnTheOperative) {
    ScriptedWorldClientFixture f;
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    EXPECT_FALSE(f.client.equipTitle(2));
    EXPECT_EQ(f.client.lastError, "title_not_owned");
    ASSERT_TRUE(f.client.claimAchievement(1)) << f.client.lastError;  // rewards SURVIVOR, title 2
    ASSERT_TRUE(f.client.equipTitle(2)) << f.client.lastError;
    EXPECT_EQ(f.client.records.equippedTitle, "SURVIVOR");
    ASSERT_TRUE(f.client.refreshCustomization());
    ASSERT_TRUE(f.client.refreshCharacters());
    EXPECT_EQ(f.client.characters[0].equippedTitle, "SURVIVOR");
    ASSERT_TRUE(f.client.equipTitle(0));
    EXPECT_EQ(f.client.records.equippedTitle, "");
}

TEST(ScriptedWorldRecords, RequisitionSpendsCreditsOnceAndTheSkinCanBeWorn) {
    ScriptedWorldClientFixture f;
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    EXPECT_FALSE(f.client.equipCosmetic("player_skin", 204));
    EXPECT_EQ(f.client.lastError, "cosmetic_not_owned");
    ASSERT_TRUE(f.client.buyRequisitionItem(1)) << f.client.lastError;  // BLOOD RAVEN, skin 204, 300 credits
    EXPECT_EQ(f.client.records.tessarkCredits, 100);
    EXPECT_FALSE(f.client.buyRequisitionItem(1));
    EXPECT_EQ(f.client.lastError, "already_owned");
    EXPECT_FALSE(f.client.buyRequisitionItem(3));  // 500 credits
    EXPECT_EQ(f.client.lastError, "not_enough_tessark_credits");
    ASSERT_TRUE(f.client.equipCosmetic("player_skin", 204)) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshCustomization());
    EXPECT_EQ(f.client.customization.playerSkinId, 204);
    ASSERT_EQ(f.client.customization.ownedPlayerSkins.size(), 2u);
    EXPECT_EQ(f.client.customization.ownedPlayerSkins[1].id, 204);
    EXPECT_EQ(f.kestrel().records.boughtItemIds, std::vector<int>{1});
}

}  // namespace
}  // namespace vn::test
