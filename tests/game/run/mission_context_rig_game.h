// The records a mission context is built over, with no game object and no window, for the run
// family's tests of presses and answers.
#pragma once

#include <array>
#include <cstdint>

#include "core/panel_order.h"
#include "game/rules/screens/panel_stack.h"
#include "game/run/mission_context_game.h"

namespace vn {

// What the outlets were asked to do is counted.
struct MissionContextRig {
    // The context's callbacks hold a pointer to this rig, so the rig has to outlive the context
    // and must not be moved while one is in use.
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
    SafeRoomUiState safeRoomUi;
    DragState drag;
    QuitLeave quitLeave;
    std::array<std::int32_t, 10> colorsSent{};
    bool playerDowned = false;
    bool deployLinkBaseStateRead = false;
    // Only a starting point: shown() copies it and overwrites five of its flags from the other
    // records, so setting those five here has no effect.
    PanelScreenState panels{.missionScreen = true};
    int givenUp = 0;
    int tripsHome = 0;

    // The tests begin their requests from this same screen.
    MissionContextRig() { frontend.ui = UiScreen::InWorld; }

    // Worked out from the records at each call, so a test sets playerDowned or the online and
    // arena flags and never has to keep the panels in step.
    ShownPanels shown() const {
        PanelScreenState state = panels;
        state.downed = playerDowned;
        state.homeTripFailed = online.homeTripFailed;
        state.onlineMission = online.onlineMissionActive;
        state.pvpMatch = pvp.pvpMatchActive;
        state.scoreboardHeld = pvp.pvpHudToggle;
        return shownPanels(state);
    }

    // The shown panels are worked out as the context is built; after changing a record, ask for a
    // new context. Both service desks are given the same queue and waits.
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
            RoomContext{ServiceDesk{client, queue, waits, online, frontend, [this](UiScreen screen, int) { frontend.ui = screen; }},
                        safeRoomUi, core, combatLoadout, drag, pvp, mission, realtime, quitLeave, playerDowned, audio,
                        colorsSent, [] { return std::uint64_t{0}; }, HudPanel::None, {}, {}, {}, {}},
            [] { return std::uint64_t{0}; },
            shown(),
            MISSION_PANELS,
            {},
            [this] { ++givenUp; },
            [this] { ++tripsHome; },
            [](const MissionSteps&) {}};
    }
};

}  // namespace vn
