// The mission's card (the downed operative's, or the failed trip home's) and the arena
// scoreboard: their controls for the frame (rules/run_card_controls.h), and the presses and the
// Enter that run them.
#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/controls.h"
#include "game/rules/downed_give_up.h"
#include "game/rules/key_hints.h"
#include "game/rules/run_card_controls.h"

namespace vn {

namespace {

void runMissionCardAction(Game& game, const UiControl& control) {
    switch (control.action) {
        case ControlAction::giveUpDowned: game.confirm(); break;
        case ControlAction::retryHomeTrip: game.returnToOwnSafeRoom(); break;
        case ControlAction::closeScoreboard: game.pvp.pvpHudToggle = false; break;
        default: break;
    }
}

}  // namespace

ControlList Game::runCardControls() const {
    if (!panelShown(shownPanels(), HudPanel::RunCard)) return {};
    RunCardState state;
    state.homeTripFailed = online.homeTripFailed;
    state.downed = playerDowned;
    state.coopMission = online.onlineMissionActive;
    state.giveUpArmed = downedGiveUpArmed(online);
    state.givenUp = channelBusy(waits, WaitChannel::mission) && waitOn(waits, WaitChannel::mission).what == OnlineWaitFor::missionEnd;
    ControlList controls = vn::runCardControls(state);
    markWaitingControls(controls, waits, frontend.ui);
    return controls;
}

ControlList Game::scoreboardControls() const {
    if (!panelShown(shownPanels(), HudPanel::Scoreboard)) return {};
    return vn::scoreboardControls(keyHintTexts([this](KeyAction a) { return keyName(a); }).packClose);
}

// The panel takes the press whether or not it lands on a control; only an enabled one runs.
void Game::pressMissionCardAt(HudPanel panel, float hx, float hy) {
    const ControlList controls = panel == HudPanel::RunCard ? runCardControls() : scoreboardControls();
    const int index = controlAt(controls, hx, hy);
    if (pressTaken(serviceDeskOf(*this), controls, index)) runMissionCardAction(*this, controls[static_cast<std::size_t>(index)]);
}

// Enter on the card runs its selected control when it takes the press.
void Game::pressRunCardKey() {
    const ControlList controls = runCardControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].selected && pressTaken(serviceDeskOf(*this), controls, static_cast<int>(i))) {
            runMissionCardAction(*this, controls[i]);
            return;
        }
    }
}

}  // namespace vn
