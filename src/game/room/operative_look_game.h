// An operative's colours as the frame carries them: body and armour as RGB from the palette,
// the eight other layers as palette indices.
#pragma once

#include "core/online_records.h"
#include "render/frame_common.h"

namespace vn {

inline OperativeLook3DGL operativeLookOf(const OnlineCustomizationState& c) {
    OperativeLook3DGL look;
    look.primaryColor = cosmeticPaletteRgb(c.bodyColor);
    look.secondaryColor = cosmeticPaletteRgb(c.armorColor);
    look.paletteSlots = {c.helmetColor, c.accentColor,   c.visorColor,    c.gloveColor,
                         c.bootColor,   c.shoulderColor, c.backpackColor, c.glowColor};
    return look;
}

}  // namespace vn
