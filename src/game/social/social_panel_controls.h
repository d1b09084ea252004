// The controls of the social family's standing panels for a frame: the in-world chat panel (the
// safe room's and a mission's) and the party invite card. Each list is in drawing order; a press
// takes the topmost control under it.
#pragma once

#include <string>

#include "core/ui_control.h"

namespace vn {

struct ChatPanelState {
    bool inMission = false;
    bool folded = false;
    bool entryInSight = false;  // no panel above covers the entry line
    std::string header;         // "CHAT // " and the scope
};
// Folded, its bar alone; unfolded, the scope label, the X, the entry field and the quick emoji.
ControlList chatPanelControls(const ChatPanelState& state);

// The party invite card's ACCEPT and DECLINE, on the first pending invite; the control at `focus`
// holds the keys' focus (none from outside the list: the keys have not turned to the card).
ControlList partyInviteControls(int focus);

}  // namespace vn
