/*
 * Turns the state of a mission's card into at most one key line, and a closing hint into the
 * scoreboard's foot. Each control carries the action its caller runs when it is pressed. Nothing
 * is stored here, so the lists follow the state passed in.
 */
#include "game/run/run_card_controls.h"

#include <utility>

#include "core/run_hud_layout.h"
#include "game/rules/screens/controls.h"

namespace vn {

namespace {

const char* giveUpLabel(const RunCardState& s) {
    if (!s.coopMission) return "ENTER - RETURN TO SAFE ROOM";
    return s.giveUpArmed ? "ENTER AGAIN - GIVE UP" : "ENTER TWICE - GIVE UP";
}

}  // namespace

ControlList runCardControls(const RunCardState& s) {
    ControlList out;
    // A failed trip home is tested first, so it wins even when the player is also downed.
    if (s.homeTripFailed) {
        out.push_back(makeControl(ControlKind::keyLine, RUN_CARD_KEY_LINE, "ENTER - RETRY RETURN TO SAFE ROOM",
                                  ControlAction::retryHomeTrip));
    } else if (s.downed && s.coopMission && s.givenUp) {
        // Given up: the line says so while the end is saved, and Enter has nothing left to give.
        out.push_back(makeControl(ControlKind::keyLine, DOWNED_KEY_LINE, "GIVEN UP - SAVING PROGRESSION",
                                  ControlAction::giveUpDowned, 0, false));
    } else if (s.downed) {
        out.push_back(makeControl(ControlKind::keyLine, DOWNED_KEY_LINE, giveUpLabel(s), ControlAction::giveUpDowned));
    }
    // Enter runs only a selected control, so without this the key would do nothing.
    selectControl(out, 0);
    return out;
}

ControlList scoreboardControls(std::string closeHint) {
    return {makeControl(ControlKind::keyLine, PVP_SCOREBOARD_FOOT, std::move(closeHint), ControlAction::closeScoreboard)};
}

}  // namespace vn
