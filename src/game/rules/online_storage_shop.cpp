#include "game/rules/online_storage_shop.h"

#include <cstddef>

#include "game/rules/ui_rules.h"

namespace vn {
namespace {

bool inside(float x, float y, int left, int top, int right, int bottom) {
    return x >= static_cast<float>(left) && x <= static_cast<float>(right) && y >= static_cast<float>(top) &&
           y <= static_cast<float>(bottom);
}

ShopPointerHit hitOf(ShopPointerArea area, int index = -1) { return ShopPointerHit{area, index}; }

bool startsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerPrefix[i]) return false;
    }
    return true;
}

}  // namespace

ShopPointerHit shopPointerAt(float x, float y, const ShopOverlayView& view) {
    if (!inside(x, y, 180, 40, 632, 346)) return hitOf(ShopPointerArea::Outside);
    if (inside(x, y, 192, 76, 284, 96)) return hitOf(ShopPointerArea::RequisitionTab);
    if (inside(x, y, 288, 76, 400, 96)) return hitOf(ShopPointerArea::CreditsTab);
    if (view.tab == SHOP_TAB_REQUISITION) {
        const int first = view.page * SHOP_ITEMS_PER_PAGE;
        for (int k = 0; k < SHOP_ITEMS_PER_PAGE; ++k) {
            if (inside(x, y, 192, 102 + 34 * k, 398, 132 + 34 * k) && first + k < view.itemCount) {
                return hitOf(ShopPointerArea::RequisitionRow, first + k);
            }
        }
        if (inside(x, y, 472, 274, 612, 296) && view.selection >= 0 && view.selection < view.itemCount) {
            return hitOf(ShopPointerArea::Buy, view.selection);
        }
        if (inside(x, y, 192, 310, 258, 328) && view.page > 0) return hitOf(ShopPointerArea::PreviousPage);
        if (inside(x, y, 262, 310, 328, 328) && view.page + 1 < pageCount(view.itemCount, SHOP_ITEMS_PER_PAGE)) {
            return hitOf(ShopPointerArea::NextPage);
        }
    } else if (view.tab == SHOP_TAB_CREDITS) {
        for (int k = 0; k < SHOP_PACKAGE_CARDS; ++k) {
            if (inside(x, y, 192 + 104 * k, 108, 288 + 104 * k, 282) && k < view.packageCount) {
                return hitOf(ShopPointerArea::PackageCard, k);
            }
        }
    }
    if (inside(x, y, 542, 314, 618, 334)) return hitOf(ShopPointerArea::Close);
    return hitOf(ShopPointerArea::Nothing);
}

bool checkoutAddressOpenable(std::string_view address) {
    constexpr std::string_view SCHEME = "https://";
    if (!startsWithIgnoringCase(address, SCHEME)) return false;
    const std::string_view rest = address.substr(SCHEME.size());
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

}  // namespace vn
