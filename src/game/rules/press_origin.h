// Which screen a mouse press belongs to: the one it began on. Its release on another screen, and
// the later presses of a quick series (a double click) begun on another screen, reach nothing,
// so a double click on LOGIN does not also press ENTER SAFE ROOM on the screen LOGIN opened.
#pragma once

namespace vn {

struct PressOrigin {
    int screen = -1;       // the screen the last left press began on; -1 before any
    bool dropped = false;  // that press reached nothing, so neither does its release
};

// A left-button press (down) or release on `screen`; `clicks` is the press's place in a quick
// series (2 for the second press of a double click; 0 and 1 begin one). True when the event goes
// on to the screen.
bool pressReachesScreen(PressOrigin& origin, bool down, int clicks, int screen);

}  // namespace vn
