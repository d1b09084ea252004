// The safe-room shop overlay's rules: which area of the panel a press at a canvas point hits,
// given the tab, the page and the list lengths, and which checkout addresses may be handed to
// the browser. Free functions over plain values.
#pragma once

#include <string_view>

#include "core/safe_room_overlay_layout.h"

namespace vn {

inline constexpr int SHOP_TAB_REQUISITION = 0;
inline constexpr int SHOP_TAB_CREDITS = 1;

enum class ShopPointerArea {
    Outside,  // not on the panel: the press goes on to the world
    Nothing,  // on the panel but on no live area
    RequisitionTab,
    CreditsTab,
    RequisitionRow,
    Buy,
    PreviousPage,
    NextPage,
    PackageCard,
    Close,
};

struct ShopPointerHit {
    ShopPointerArea area = ShopPointerArea::Outside;
    int index = -1;  // the requisition item of a row, or the package of a card
};

struct ShopOverlayView {
    int tab = SHOP_TAB_REQUISITION;
    int page = 0;
    int selection = -1;
    int itemCount = 0;
    int packageCount = 0;
};

ShopPointerHit shopPointerAt(float x, float y, const ShopOverlayView& view);

// The service's checkout address goes to the desktop opener only as an "https://" address with
// a host and no blanks or control characters: a file path or another scheme from a faulty or
// hostile service would open a local file or program.
bool checkoutAddressOpenable(std::string_view address);

}  // namespace vn
