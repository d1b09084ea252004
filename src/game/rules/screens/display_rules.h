// The graphics settings' display rules: the monitor's name as the settings row shows it, and the
// window sizes a desktop can hold. The fixed size list is ascending, so the sizes that fit are a
// leading run of it; the smallest is always offered, so the list is never empty.
#pragma once

#include <string>

namespace vn {

// The display's name in capitals, cut to 25 characters (never inside a multi-byte one);
// "MONITOR " + (index + 1) for an unnamed display.
std::string monitorLabel(const std::string& displayName, int index);

// Whether the windowed size `index` fits inside a desktop of the given size.
bool resolutionFits(int index, int desktopWidth, int desktopHeight);
// How many sizes the setting offers: those that fit, at least the smallest.
int resolutionsOffered(int desktopWidth, int desktopHeight);
// LEFT / RIGHT on the resolution row: the next offered size, wrapping among the offered ones.
int stepResolution(int index, int delta, int desktopWidth, int desktopHeight);
// The size to apply: the chosen one when it is offered, else the largest offered.
int fittingResolution(int index, int desktopWidth, int desktopHeight);

}  // namespace vn
