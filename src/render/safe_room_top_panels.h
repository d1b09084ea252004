// The texts the safe-room top panels derive from the frame: the shop's kind line and package
// badges and the split of a long item description. Pure and total: unknown kinds and indices fall back to a neutral text.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "render/hud_paint.h"
#include "render/scene_frame.h"

namespace vn {

// The words of a control that takes no press: dim, as the shop's OWNED.
inline constexpr paint::Rgba OVERLAY_INERT_TEXT{0.56f, 0.66f, 0.60f, 1};

inline constexpr std::array<const char*, 4> SHOP_PACKAGE_BADGES{"STARTER", "POPULAR", "BEST VALUE", "MAX VALUE"};

// "COMPLETE BUNDLE", "PLAYER SKIN", "WEAPON SKIN", "TITLE", "BASE DECOR" for their kind keys, else "COSMETIC".
const char* shopKindLabel(const std::string& kindKey);

// The first 32 bytes of a description and the rest.
std::pair<std::string, std::string> shopDetailLines(const std::string& detail);

}  // namespace vn
