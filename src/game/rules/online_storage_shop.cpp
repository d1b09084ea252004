/*
 * Finds which part of the shop overlay a canvas point falls on, and decides whether a checkout
 * address may be opened. shopPointerAt tests the areas in a fixed order and returns the first that
 * matches: off the panel, the tabs, what the current tab offers, then the close button. Neither
 * function keeps state, so the view passed in has to match what is drawn at the moment of the
 * press.
 */
#include "game/rules/online_storage_shop.h"

#include <cstddef>

#include "game/rules/social_button_rules.h"
#include "game/rules/ui_rules.h"

namespace vn {
namespace {

ShopPointerHit hitOf(ShopPointerArea area, int index = -1) { return ShopPointerHit{area, index}; }

// Folds only ASCII A to Z in text, so lowerPrefix has to be lower case already or it can't match.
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
    if (!WIDE_OVERLAY.contains(x, y)) return hitOf(ShopPointerArea::Outside);
    if (SHOP_TABS[SHOP_TAB_REQUISITION].contains(x, y)) return hitOf(ShopPointerArea::RequisitionTab);
    if (SHOP_TABS[SHOP_TAB_CREDITS].contains(x, y)) return hitOf(ShopPointerArea::CreditsTab);
    if (view.tab == SHOP_TAB_REQUISITION) {
        // Rows are numbered across pages: on page 2, slot 3 is item 2 * SHOP_ITEMS_PER_PAGE + 3.
        // Slots past itemCount on a part-filled last page are no hit.
        const int first = view.page * SHOP_ITEMS_PER_PAGE;
        for (int k = 0; k < SHOP_ITEMS_PER_PAGE; ++k) {
            if (SHOP_REQUISITION_LIST.box(k).contains(x, y) && first + k < view.itemCount) {
                return hitOf(ShopPointerArea::RequisitionRow, first + k);
            }
        }
        // A selection of -1, or one left over from a longer list, makes the button dead instead of
        // naming a missing item.
        if (SHOP_BUY_BUTTON.contains(x, y) && view.selection >= 0 && view.selection < view.itemCount) {
            return hitOf(ShopPointerArea::Buy, view.selection);
        }
        const int pages = pageCount(view.itemCount, SHOP_ITEMS_PER_PAGE);
        if (SHOP_PREVIOUS_BUTTON.contains(x, y) && pageStepEnabled(PageStep::previous, view.page, pages)) {
            return hitOf(ShopPointerArea::PreviousPage);
        }
        if (SHOP_NEXT_BUTTON.contains(x, y) && pageStepEnabled(PageStep::next, view.page, pages)) {
            return hitOf(ShopPointerArea::NextPage);
        }
    } else if (view.tab == SHOP_TAB_CREDITS) {
        for (int k = 0; k < SHOP_PACKAGE_CARDS; ++k) {
            if (SHOP_PACKAGE_CARD_ROW.box(k).contains(x, y) && k < view.packageCount) {
                return hitOf(ShopPointerArea::PackageCard, k);
            }
        }
    }
    if (SHOP_CLOSE_BUTTON.contains(x, y)) return hitOf(ShopPointerArea::Close);
    return hitOf(ShopPointerArea::Nothing);
}

bool checkoutAddressOpenable(std::string_view address) {
    constexpr std::string_view SCHEME = "https://";
    if (!startsWithIgnoringCase(address, SCHEME)) return false;
    const std::string_view rest = address.substr(SCHEME.size());
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    for (const char c : address) {
        // Compared unsigned, because where char is signed a byte above 0x7f is negative and would
        // count as a control character.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

}  // namespace vn
