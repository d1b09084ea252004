// The safe-room shop overlay's rules: its two pages, and which checkout addresses may be handed
// to the browser.
#pragma once

#include <string_view>

#include "core/safe_room_overlay_layout.h"

namespace vn {

inline constexpr int SHOP_TAB_REQUISITION = 0;
inline constexpr int SHOP_TAB_CREDITS = 1;

// The service's checkout address goes to the desktop opener only as an "https://" address with
// a host and no blanks or control characters: a file path or another scheme from a faulty or
// hostile service would open a local file or program.
bool checkoutAddressOpenable(std::string_view address);

}  // namespace vn
