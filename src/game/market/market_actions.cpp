/*
 * Builds controls that carry a market action and reads the action back from a control. The row
 * table and the MarketAction enum expand from the same list in the same order, so an action's
 * number is both its row and the code stored in the control.
 */
#include "game/market/market_actions.h"

#include <array>
#include <utility>

#include "game/rules/screens/controls.h"

namespace vn {
namespace {

// A market action's channel names the one value of ControlAction it is carried under.
namespace channel_action {
// Spelled as in the list's channel column, which the row macro puts after channel_action::.
inline constexpr ControlAction market = ControlAction::marketRequest;
inline constexpr ControlAction NONE = ControlAction::marketChoice;
}  // namespace channel_action

inline constexpr bool SPENDS = true;
inline constexpr bool KEEPS = false;

struct MarketActionRow {
    ControlAction carriedAs;
    bool spends;
};

// Read from the one list, row for row.
constexpr MarketActionRow ROWS[] = {
#define VN_MARKET_ACTION_ROW(name, channel, spends) {channel_action::channel, spends},
    VN_MARKET_ACTIONS(VN_MARKET_ACTION_ROW)
#undef VN_MARKET_ACTION_ROW
};
constexpr std::size_t MARKET_ACTION_COUNT = std::size(ROWS);

}  // namespace

UiControl marketControl(ControlKind kind, const CanvasRect& box, std::string label, MarketAction action,
                        std::int64_t argument, bool enabled) {
    const MarketActionRow& row = ROWS[static_cast<std::size_t>(action)];
    UiControl control = makeControl(kind, box, std::move(label), row.carriedAs, argument, enabled);
    control.code = static_cast<std::uint8_t>(action);
    control.spends = row.spends;
    return control;
}

std::optional<MarketAction> marketActionOf(const UiControl& control) {
    const bool market = control.action == ControlAction::marketRequest || control.action == ControlAction::marketChoice;
    // Code 0 is openScreen, so the ControlAction has to match first; with 13 actions, codes from
    // 13 up give none.
    if (!market || control.code >= MARKET_ACTION_COUNT) return std::nullopt;
    return static_cast<MarketAction>(control.code);
}

}  // namespace vn
