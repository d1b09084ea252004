// The market's and the dropbox's own actions, each declared once here: its name, the channel of
// the table of waits its request holds (NONE for one that asks nothing) and whether a press
// spends. A control carries its action as its code, under the one value of ControlAction its
// channel names (marketRequest or marketChoice), so the waits, the drawing and every press read
// the market's actions without a second list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/ui_control.h"

namespace vn {

#define VN_MARKET_ACTIONS(X)                                                                                   \
    X(openScreen, market, KEEPS) /* argument: the screen's number (a menu card, the dropbox's button) */     \
    X(stepCategory, market, KEEPS) /* the steppers run with the step asked: +1 on a press, -1 or +1 by key */ \
    X(stepSort, market, KEEPS)                                                                                 \
    X(stepRarity, market, KEEPS)                                                                               \
    X(chooseListing, NONE, KEEPS) /* argument: the listing's index among those sent */                        \
    X(buyListing, market, SPENDS)                                                                              \
    X(chooseSellItem, NONE, KEEPS) /* argument: the item's index in the inventory */                          \
    X(stepSellPrice, NONE, KEEPS)                                                                              \
    X(stepSellHours, NONE, KEEPS)                                                                              \
    X(listSellItem, market, SPENDS)                                                                            \
    X(chooseOwnListing, NONE, KEEPS) /* argument: the listing's index in the own listings */                  \
    X(cancelOwnListing, market, KEEPS)                                                                         \
    X(claimDelivery, market, KEEPS) /* argument: the delivery's index in the dropbox */

enum class MarketAction : std::uint8_t {
#define VN_MARKET_ACTION_NAME(name, channel, spends) name,
    VN_MARKET_ACTIONS(VN_MARKET_ACTION_NAME)
#undef VN_MARKET_ACTION_NAME
};

// A control of the market's screens that does action: its ControlAction, code and spending as
// the list above declares them.
UiControl marketControl(ControlKind kind, const CanvasRect& box, std::string label, MarketAction action,
                        std::int64_t argument = 0, bool enabled = true);
// The market's action a control does; none for one that is not the market's own (BACK, PREV, NEXT).
std::optional<MarketAction> marketActionOf(const UiControl& control);

}  // namespace vn
