/*
 * Names monitors for the settings row and keeps a resolution index within the sizes the desktop
 * can hold.
 */
#include "game/rules/screens/display_rules.h"

#include <algorithm>

#include "core/settings.h"
#include "game/rules/screens/ui_rules.h"
#include "game/rules/screens/utf8_text.h"

namespace vn {

std::string monitorLabel(const std::string& displayName, int index) {
    if (displayName.empty()) return "MONITOR " + std::to_string(std::max(index, 0) + 1);
    std::string text = displayName.substr(0, utf8PrefixBytes(displayName, 25));
    // Only ASCII letters are raised; the bytes of a multi-byte UTF-8 character never fall in this
    // range.
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

bool resolutionFits(int index, int desktopWidth, int desktopHeight) {
    return resolutionWidth(index) <= desktopWidth && resolutionHeight(index) <= desktopHeight;
}

int resolutionsOffered(int desktopWidth, int desktopHeight) {
    // Size 0 counts without a test, and the loop stops at the first size that does not fit, which
    // relies on the ascending order.
    int offered = 1;
    while (offered < RESOLUTION_COUNT && resolutionFits(offered, desktopWidth, desktopHeight)) ++offered;
    return offered;
}

int stepResolution(int index, int delta, int desktopWidth, int desktopHeight) {
    const int offered = resolutionsOffered(desktopWidth, desktopHeight);
    // The index is clamped first because the desktop may now offer fewer sizes.
    return wrapIndex(std::clamp(index, 0, offered - 1), delta, offered);
}

int fittingResolution(int index, int desktopWidth, int desktopHeight) {
    return std::clamp(index, 0, resolutionsOffered(desktopWidth, desktopHeight) - 1);
}

}  // namespace vn
