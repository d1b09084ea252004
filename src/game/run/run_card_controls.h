// The controls of a mission's card and of the arena scoreboard for a frame. The card shown (the
// failed trip home's over the downed operative's) has one control, its key line, which holds the
// focus: Enter runs it, and so does a press on its words. The scoreboard's foot lets the board go.
#pragma once

#include <string>

#include "core/ui_control.h"

namespace vn {

// What the card shows.
struct RunCardState {
    bool homeTripFailed = false;
    bool downed = false;       // and not in an arena match, where the server respawns the player
    bool coopMission = false;  // a squad can revive: giving up takes Enter twice
    bool giveUpArmed = false;  // the first Enter of the two was given
    bool givenUp = false;      // both were: the end is out with the service, the progression saving
};

// The shown card's key line; empty when no card is shown.
ControlList runCardControls(const RunCardState& state);

// The held scoreboard's foot, named by the key that closes it ("TAB CLOSE").
ControlList scoreboardControls(std::string closeHint);

}  // namespace vn
