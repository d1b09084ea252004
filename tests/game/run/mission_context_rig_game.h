// The records a mission context is built over, with no game object and no window, for the run
// family's tests of presses and answers.
#pragma once

#include <cstdint>

#include "core/panel_order.h"
#include "game/rules/screens/panel_stack.h"
#include "game/run/mission_context_game.h"

namespace vn {

// What the outlets were asked to do is counted.
struct MissionContextRig {
    OnlineClient client;
    OnlineRequestQueue queue;
    OnlineWaits waits;
    OnlineRuntimeState online;
    FrontendState frontend;
    GameplayCoreState core;
    MissionRuntimeState mission;
    PvpRuntimeState pvp;
    CombatLoadoutState combatLoadout;
    RealtimeClient realtime;
    AudioSystem audio;
    Vec2 camera;
    bool playerDowned = false;
    bool deployLinkBaseStateRead = false;
    PanelScreenState panels{.missionScreen = true};
    int givenUp = 0;
    int tripsHome = 0;

    MissionContextRig() { frontend.ui = UiScreen::InWorld; }

    ShownPanels shown() const {
        PanelScreenState state = panels;
        state.downed = playerDowned;
        state.homeTripFailed = online.homeTripFailed;
        state.onlineMission = online.onlineMissionActive;
        state.pvpMatch = pvp.pvpMatchActive;
        state.scoreboardHeld = pvp.pvpHudToggle;
        return shownPanels(state);
    }

    MissionContext context() {
        return MissionContext{
            ServiceDesk{client, queue, waits, online, frontend, [this](UiScreen screen, int) { frontend.ui = screen; }},
            core,
            mission,
            pvp,
            combatLoadout,
            realtime,
            audio,
            camera,
            playerDowned,
            deployLinkBaseStateRead,
            [] { return std::uint64_t{0}; },
            [this] { return shown(); },
            [this](float hx, float hy) { return topmostPanelAt(panelStack(MISSION_PANELS, shown()), hx, hy); },
            {},
            [this] { ++givenUp; },
            [this] { ++tripsHome; },
            {},
            {},
            {},
            {}};
    }
};

}  // namespace vn
