// Esc on a co-op deploy's loading screen over plain records, with no game object and no window:
// a deploy or its session link still out is given up there, the room kept and said so, its wait
// ended so DEPLOY works again, and the party's deployment not followed back into; any other
// loading screen (the mission's end, the trip home) is not the deploy's to leave.
#include <gtest/gtest.h>

#include <string>

#include "game/rules/online/online_wait.h"
#include "game/run/mission_context_game.h"
#include "mission_context_rig_game.h"

namespace vn {
namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(MissionDeployGiveUp, EscLeavesOnlyTheDeploysOwnLoadingScreenAndKeepsTheRoom) {
    struct Case {
        const char* name;
        OnlineWaitFor out;  // the request out on the mission channel
        bool loadingShown;
        bool partyDeployed;  // the party's deployment the service holds
        bool givenUp;
    } cases[] = {
        {"the deploy's requests", OnlineWaitFor::missionStart, true, false, true},
        {"the session link's handshake", OnlineWaitFor::missionLink, true, true, true},
        {"the deploy with no loading screen", OnlineWaitFor::missionStart, false, false, false},
        {"the mission's end", OnlineWaitFor::missionEnd, true, true, false},
        {"the trip home", OnlineWaitFor::tripHome, true, false, false},
        {"nothing out", OnlineWaitFor::nothing, true, false, false},
    };
    constexpr std::int64_t PARTY_INSTANCE = 7021;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionContextRig rig;
        if (c.out != OnlineWaitFor::nothing) {
            ASSERT_NE(beginRequest(rig.waits, onlineRequest(c.out, WaitChannel::mission), UiScreen::InWorld), 0u);
        }
        rig.mission.loadingActive = c.loadingShown;
        rig.client.mission.active = c.partyDeployed;
        rig.client.mission.instanceId = c.partyDeployed ? PARTY_INSTANCE : 0;
        rig.online.partyDeployFailures = 2;
        rig.online.statusText = "BEFORE";

        EXPECT_EQ(giveUpOnlineDeploy(rig.context()), c.givenUp);
        if (c.givenUp) {
            EXPECT_FALSE(channelBusy(rig.waits, WaitChannel::mission));
            EXPECT_FALSE(rig.mission.loadingActive);
            EXPECT_TRUE(endsWith(rig.online.statusText, "SAFE ROOM KEPT")) << rig.online.statusText;
            EXPECT_EQ(rig.online.partyDeployFailures, 0);
            EXPECT_EQ(rig.online.lastFinishedMissionInstanceId, c.partyDeployed ? PARTY_INSTANCE : 0);
        } else {
            EXPECT_EQ(channelBusy(rig.waits, WaitChannel::mission), c.out != OnlineWaitFor::nothing);
            EXPECT_EQ(rig.mission.loadingActive, c.loadingShown);
            EXPECT_EQ(rig.online.statusText, "BEFORE");
            EXPECT_EQ(rig.online.partyDeployFailures, 2);
            EXPECT_EQ(rig.online.lastFinishedMissionInstanceId, 0);
        }
    }
}

}  // namespace
}  // namespace vn
