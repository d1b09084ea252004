// The deployment terminal's party check and route unlock against a loopback stand-in of the
// online service.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "fake_online_service.h"
#include "test_clock.h"
#include "game/service/online_deployment.h"
#include "test_support.h"

namespace vn {
namespace {

// Runs deployWithParty and unlockRouteOnline against scripted answers. Each test builds this
// fixture, sets the JSON for the endpoints it needs, makes one call, then checks both the returned
// outcome and the requests the fake service recorded. The client acts as character 41, so a
// party's leader id decides which road a deployment takes: 41 leads, another id waits. Answers
// must be set before the call, as the requests go out during it.
struct DeployFixture {
    test::TransportOnTestClock requestClock;  // first: a busy machine never times out the fake's answers
    test::FakeOnlineService service;
    // Needs service declared above it: members are initialised in declaration order, and this one
    // asks the service for its address.
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    test::ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    OnlineClient client;
    std::atomic<bool> refreshRequest{false};

    DeployFixture() {
        client.token = "session-token";
        client.characterId = 41;
    }
};

// Builds one member record, so member(7, true, false) gives id 7, name op7, ready true, online
// false. The text is joined without escaping, which suits the plain ids and flags used here.
std::string member(int id, bool ready, bool online) {
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"op" + std::to_string(id) +
           "\",\"ready\":" + (ready ? "true" : "false") + ",\"online\":" + (online ? "true" : "false") + "}";
}

// members goes into the array as it is, so callers put the commas between records themselves.
std::string party(int leader, const std::string& members) {
    return R"({"ok":true,"party":{"id":5,"leader_character_id":)" + std::to_string(leader) + R"(,"members":[)" +
           members + R"(]},"invites":[]})";
}

TEST(OnlineDeploy, SoloStartsTheMissionAfterASync) {
    DeployFixture f;
    f.service.answer("party/status", R"({"ok":true,"party":null,"invites":[]})");
    const OnlineDeployOutcome out = deployWithParty(f.client, f.refreshRequest);
    EXPECT_TRUE(out.startMission);
    EXPECT_TRUE(out.banner.empty());
    // Two status requests are expected even without a party, so a change that saves or adds a
    // round trip fails here.
    EXPECT_EQ(f.service.requestsFor("party/status").size(), 2u);
    EXPECT_TRUE(f.service.requestsFor("party/ready").empty());
}

TEST(OnlineDeploy, SoloSyncFailureIsShownWithTheError) {
    DeployFixture f;
    f.service.answer("party/status", R"({"ok":false,"error":"party_db_down"})");
    const OnlineDeployOutcome out = deployWithParty(f.client, f.refreshRequest);
    EXPECT_FALSE(out.startMission);
    EXPECT_EQ(out.banner, "DEPLOY ERROR: party_db_down");
    EXPECT_FLOAT_EQ(out.seconds, 1.9f);
}

TEST(OnlineDeploy, MemberWhoIsNotTheLeaderWaits) {
    DeployFixture f;
    // Character 41 is not ready here, yet no ready request may go out: readying on deployment
    // belongs to the leader's road.
    f.service.answer("party/status", party(7, member(7, true, true) + "," + member(41, false, true)));
    const OnlineDeployOutcome out = deployWithParty(f.client, f.refreshRequest);
    EXPECT_FALSE(out.startMission);
    EXPECT_EQ(out.banner, "PARTY LEADER CONTROLS DEPLOYMENT");
    EXPECT_FLOAT_EQ(out.seconds, 1.7f);
    EXPECT_TRUE(f.service.requestsFor("party/ready").empty());
}

TEST(OnlineDeploy, LeaderReadiesAndWaitsForTheParty) {
    DeployFixture f;
    f.service.answer("party/ready", R"({"ok":true})");
    // The first status must show the leader unready, or no ready request would be sent; later
    // status requests get the standing answer below.
    f.service.answerOnce("party/status",
                         party(41, member(41, false, true) + "," + member(7, true, true) + "," + member(9, true, false)));
    // Once readied, the leader counts; member 9 is still offline.
    f.service.answer("party/status",
                     party(41, member(41, true, true) + "," + member(7, true, true) + "," + member(9, true, false)));
    const OnlineDeployOutcome out = deployWithParty(f.client, f.refreshRequest);
    ASSERT_EQ(f.service.requestsFor("party/ready").size(), 1u);
    EXPECT_NE(f.service.requestsFor("party/ready")[0].body.find("ready=1"), std::string::npos);
    EXPECT_TRUE(f.refreshRequest.load());
    EXPECT_FALSE(out.startMission);
    // A member counts when both ready and online: 41 and 7 do, while 9 is ready but offline, which
    // makes 2 of 3.
    EXPECT_EQ(out.banner, "WAITING FOR ONLINE PARTY 2/3");
    EXPECT_FLOAT_EQ(out.seconds, 2.0f);
}

TEST(OnlineDeploy, ReadyLeaderOfAReadyPartyStarts) {
    DeployFixture f;
    f.service.answer("party/status", party(41, member(41, true, true) + "," + member(7, true, true)));
    const OnlineDeployOutcome out = deployWithParty(f.client, f.refreshRequest);
    EXPECT_TRUE(out.startMission);
    EXPECT_TRUE(f.service.requestsFor("party/ready").empty());
    // The refresh flag goes up after an accepted ready request; here none was needed, and in the
    // refusal test below it stays down too.
    EXPECT_FALSE(f.refreshRequest.load());
}

TEST(OnlineDeploy, ReadyRefusalStops) {
    DeployFixture f;
    f.service.answer("party/status", party(41, member(41, false, true) + "," + member(7, true, true)));
    // The status alone would let the leader ready up, so the stop and its banner come from this
    // refusal.
    f.service.answer("party/ready", R"({"ok":false,"error":"party_locked"})");
    const OnlineDeployOutcome out = deployWithParty(f.client, f.refreshRequest);
    EXPECT_FALSE(out.startMission);
    EXPECT_EQ(out.banner, "DEPLOY ERROR: party_locked");
    EXPECT_FLOAT_EQ(out.seconds, 1.9f);
    EXPECT_FALSE(f.refreshRequest.load());
}

TEST(OnlineRouteUnlock, SuccessCopiesTheBaseStateAndFailureQuotesTheError) {
    DeployFixture f;
    f.service.answer("safe_room/teleporter_unlock", R"({"ok":true,"scrap":100})");
    f.service.answer("safe_room/teleporter_routes",
                     R"({"ok":true,"scrap":100,"routes":[{"key":"lunar_outpost","unlocked":true}]})");
    f.service.answer("safe_room/state", R"({"ok":true,"base_level":2,"scrap":100})");
    f.client.visitIsOwner = true;
    Profile profile;
    std::string error;
    EXPECT_TRUE(unlockRouteOnline(f.client, "lunar_outpost", &profile, error));
    // Level 2 appears in the safe_room/state answer alone, so this shows that answer reached the
    // profile. Scrap is 100 in all three answers and cannot tell them apart.
    EXPECT_EQ(profile.safeRoomLevel, 2);
    EXPECT_EQ(profile.scrap, 100);
    ASSERT_EQ(f.service.requestsFor("safe_room/teleporter_unlock").size(), 1u);
    EXPECT_NE(f.service.requestsFor("safe_room/teleporter_unlock")[0].body.find("route_key=lunar_outpost"),
              std::string::npos);

    // A second fixture gives the failure its own service and client. It is built while f still
    // lives, so its address replaces f's until it is destroyed first, at the end of the test.
    DeployFixture g;
    g.service.answer("safe_room/teleporter_unlock", R"({"ok":false,"error":"insufficient_scrap"})");
    g.client.visitIsOwner = true;
    Profile untouched;
    EXPECT_FALSE(unlockRouteOnline(g.client, "derelict_ship", &untouched, error));
    EXPECT_EQ(error, "insufficient_scrap");
    // Compared with a default Profile, so the check holds whatever the defaults are: a refused
    // unlock must write nothing.
    EXPECT_EQ(untouched.safeRoomLevel, Profile{}.safeRoomLevel);
    EXPECT_EQ(untouched.scrap, Profile{}.scrap);
}

}  // namespace
}  // namespace vn
