// The mission's card (the downed operative's, or the failed trip home's) and the arena
// scoreboard: their controls for the frame (run/run_card_controls.h), and the presses and the
// Enter that run them.
#include "game/game.h"
#include "game/requests/key_names_game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/downed_give_up.h"
#include "game/rules/screens/key_hints.h"
#include "game/run/run_card_controls.h"
#include "game/run/mission_context_game.h"

namespace vn {

namespace {

void runMissionCardAction(const MissionContext& ctx, const UiControl& control) {
    switch (control.action) {
        case ControlAction::giveUpDowned: ctx.giveUpDowned(); break;
        case ControlAction::retryHomeTrip: ctx.returnHome(); break;
        case ControlAction::closeScoreboard: ctx.pvp.pvpHudToggle = false; break;
        default: break;
    }
}

}  // namespace

ControlList runCardControls(const MissionContext& ctx) {
    if (!panelShown(ctx.shownPanels, HudPanel::RunCard)) return {};
    const OnlineRuntimeState& online = ctx.desk.online;
    const OnlineWaits& waits = ctx.desk.waits;
    RunCardState state;
    state.homeTripFailed = online.homeTripFailed;
    state.downed = ctx.playerDowned;
    state.coopMission = online.onlineMissionActive;
    state.giveUpArmed = downedGiveUpArmed(online);
    state.givenUp = channelBusy(waits, WaitChannel::mission) && waitOn(waits, WaitChannel::mission).what == OnlineWaitFor::missionEnd;
    ControlList controls = runCardControls(state);
    markWaitingControls(controls, waits, ctx.desk.frontend.ui);
    return controls;
}

ControlList scoreboardControls(const MissionContext& ctx) {
    if (!panelShown(ctx.shownPanels, HudPanel::Scoreboard)) return {};
    const AppSettings& settings = ctx.desk.frontend.settings;
    return scoreboardControls(keyHintTexts([&settings](KeyAction a) { return keyName(settings, a); }).packClose);
}

// The panel takes the press whether or not it lands on a control; only an enabled one runs.
void pressMissionCardAt(const MissionContext& ctx, HudPanel panel, float hx, float hy) {
    const ControlList controls = panel == HudPanel::RunCard ? runCardControls(ctx) : scoreboardControls(ctx);
    const int index = controlAt(controls, hx, hy);
    if (pressTaken(ctx.desk, controls, index)) runMissionCardAction(ctx, controls[static_cast<std::size_t>(index)]);
}

// Enter on the card runs its selected control when it takes the press.
void pressRunCardKey(const MissionContext& ctx) {
    const ControlList controls = runCardControls(ctx);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].selected && pressTaken(ctx.desk, controls, static_cast<int>(i))) {
            runMissionCardAction(ctx, controls[i]);
            return;
        }
    }
}

bool pressTakenByMissionCard(const MissionContext& ctx, bool leftDown, float hx, float hy) {
    const HudPanel under = topmostPanelAt(panelStack(ctx.panelOrder, ctx.shownPanels), hx, hy);
    if (under != HudPanel::RunCard && under != HudPanel::Scoreboard) return false;
    if (leftDown) pressMissionCardAt(ctx, under, hx, hy);
    return true;
}

}  // namespace vn
