// The safe-room shop overlay's pointer rule: which area of the panel a press at a canvas point
// hits, given the tab, the page and the list lengths. A free function over plain values.
#pragma once

namespace vn {

inline constexpr int SHOP_TAB_REQUISITION = 0;
inline constexpr int SHOP_TAB_CREDITS = 1;
inline constexpr int SHOP_ITEMS_PER_PAGE = 6;
inline constexpr int SHOP_PACKAGE_CARDS = 4;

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

}  // namespace vn
