// The chat, the cards, the party and the social overlay: what needs only the online state.
#pragma once

#include "game/rules/game_state.h"

namespace vn {

// The social overlay shows tab (SOCIAL_TAB_* of core/panel_codes.h), its list read again at once.
void showSocialOverlayTab(OnlineRuntimeState& online, int tab);

}  // namespace vn
