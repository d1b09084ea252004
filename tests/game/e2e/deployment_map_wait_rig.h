// The deployment map over the room as the waits tests see it: whether it is shown, and Esc
// closing it while a request sent from it waits on a silent service.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include "core/panel_codes.h"
#include "online_wait_rig.h"

namespace vn::test {

inline bool deploymentMapShown(Game& game) {
    return game.core.inventoryOpen && game.safeRoomUi.stationPanel == PANEL_DEPLOYMENT;
}

// With the service silent, send asks from the map: Esc closes it at once to the room, no frame held.
inline void expectEscClosesTheMapWhileSilent(OnlineWaitRig& t, const std::function<void()>& send) {
    t.silenceService();
    ASSERT_NO_FATAL_FAILURE(send());
    t.frame();
    t.fx.press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(deploymentMapShown(t.game()));
    EXPECT_EQ(t.game().frontend.ui, UiScreen::InWorld);
    t.frame();
}

}  // namespace vn::test
