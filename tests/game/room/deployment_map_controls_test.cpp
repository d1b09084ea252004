// The deployment map's controls: each node selects its world, a locked difficulty takes no press,
// and the deploy button is labelled by the selected world's route and takes a press only when it
// deploys or unlocks that route now.
#include <gtest/gtest.h>

#include <string>

#include "core/hud_layout.h"
#include "game/rules/screens/controls.h"
#include "game/room/deployment_map_controls.h"

namespace vn {
namespace {

TEST(DeploymentMapControls, TheDeployButtonFollowsTheSelectedRoute) {
    struct Case {
        const char* name;
        bool online, signal, levelsMet;
        int scrap;
        const char* label;
        const char* unlock;
        bool enabled;
    };
    const Case cases[] = {
        {"online", true, true, true, 0, "DEPLOY", "", true},
        {"online for an administrator", true, false, false, 0, "DEPLOY", "", true},
        {"unlocked, world pending", false, true, true, 99999, "WORLD DATA PENDING", "", false},
        {"locked, the scrap at hand", false, false, true, 1800, "ROUTE LOCKED", "UNLOCK 1800 SCRAP", true},
        {"locked, scrap short", false, false, true, 1799, "ROUTE LOCKED", "UNLOCK 1800 SCRAP", false},
        {"teleporter too low", false, false, false, 99999, "ROUTE LOCKED", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeploymentMapState s;
        s.world = 2;
        s.routeOnline[2] = c.online;
        s.routeSignal[2] = c.signal;
        s.levelsMet[2] = c.levelsMet;
        s.unlockCost[2] = 1800;
        s.scrap = c.scrap;
        const ControlList controls = deploymentMapControls(s);
        ASSERT_EQ(controls.size(), static_cast<std::size_t>(DEPLOYMENT_MAP_DEPLOY_CONTROL + 1));
        const UiControl& deploy = controls[DEPLOYMENT_MAP_DEPLOY_CONTROL];
        EXPECT_EQ(deploy.action, ControlAction::deploySelectedWorld);
        EXPECT_EQ(deploy.label, c.label);
        EXPECT_EQ(deploy.detail, c.unlock);
        EXPECT_EQ(deploy.enabled, c.enabled);
        EXPECT_EQ(controlAt(controls, 510, 293), DEPLOYMENT_MAP_DEPLOY_CONTROL);
    }
}

TEST(DeploymentMapControls, NodesAndDifficultiesTakeTheirPressesWhereDrawn) {
    DeploymentMapState s;
    s.world = 3;
    s.difficulty = 1;
    s.difficultyOpen = {true, true, false};
    const ControlList controls = deploymentMapControls(s);
    // Node k's area reaches 24 either side of its centre and 22 above and below it.
    const float nodes[5][2] = {{92, 116}, {258, 98}, {302, 181}, {108, 260}, {258, 268}};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const int at = controlAt(controls, nodes[k][0] + 24, nodes[k][1] - 22);
        ASSERT_GE(at, 0);
        EXPECT_EQ(controls[static_cast<std::size_t>(at)].action, ControlAction::chooseDeployWorld);
        EXPECT_EQ(controls[static_cast<std::size_t>(at)].argument, k);
        EXPECT_EQ(controls[static_cast<std::size_t>(at)].chosen, k == 3);
        EXPECT_EQ(controlAt(controls, nodes[k][0] + 25, nodes[k][1]), -1);
    }
    // NORMAL, HARD and HERO 67 wide on a step of 71 from x 398, y 236..260; HERO locked.
    const char* names[3] = {"NORMAL", "HARD", "HERO"};
    for (int d = 0; d < 3; ++d) {
        SCOPED_TRACE(names[d]);
        const int at = controlAt(controls, 398.0f + 71.0f * static_cast<float>(d) + 67.0f, 260);
        ASSERT_GE(at, 0);
        const UiControl& c = controls[static_cast<std::size_t>(at)];
        EXPECT_EQ(c.label, names[d]);
        EXPECT_EQ(c.argument, d);
        EXPECT_EQ(c.enabled, d != 2);
        EXPECT_EQ(c.chosen, d == 1);
        EXPECT_EQ(controlTakesPress(controls, at), d != 2);
    }
    EXPECT_EQ(controlAt(controls, 467, 248), -1);  // between NORMAL and HARD
    EXPECT_EQ(controlAt(controls, 510, 309), -1);  // under DEPLOY
}

// The keys' focus is on the control it is given, a locked difficulty and a dim deploy button
// too, apart from the chosen world and difficulty; none outside the list.
TEST(DeploymentMapControls, TheFocusIsOnTheControlGivenWhateverIsChosen) {
    for (const int focus : {-1, 0, 4, 7, DEPLOYMENT_MAP_DEPLOY_CONTROL, DEPLOYMENT_MAP_DEPLOY_CONTROL + 1}) {
        SCOPED_TRACE(focus);
        DeploymentMapState s;
        s.world = 1;
        s.difficulty = 0;
        s.difficultyOpen = {true, false, false};
        s.focus = focus;
        const ControlList controls = deploymentMapControls(s);
        for (int k = 0; k < static_cast<int>(controls.size()); ++k) {
            const UiControl& c = controls[static_cast<std::size_t>(k)];
            EXPECT_EQ(c.selected, k == focus) << k;
            EXPECT_EQ(c.chosen, k == 1 || k == DEPLOYMENT_MAP_WORLDS) << k;
        }
    }
}

}  // namespace
}  // namespace vn
