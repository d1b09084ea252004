// The party invite card's ACCEPT and DECLINE: their controls for the frame, and what a press on
// one does. The panel stack has given the press to the card; a press runs only an enabled
// control's action, and a blank point of the card runs nothing.
#pragma once

#include <span>

#include "core/panel_order.h"
#include "core/ui_control.h"
#include "game/social/social_context_game.h"

namespace vn {

// Whether the walking keys go to the invite card: it is the topmost panel they reach.
bool inviteTakesKeys(std::span<const HudPanel> order, const ShownPanels& shown);

ControlList partyInviteControlsOf(const SocialView& view, std::span<const HudPanel> order, const ShownPanels& shown);
// A left press at a canvas point on the card; and one on control `at` of its list (the keys' Enter).
void pressPartyInviteControl(const SocialContext& ctx, float hx, float hy);
void pressPartyInviteControl(const SocialContext& ctx, const ControlList& controls, int at);
void runPartyInviteAction(const SocialContext& ctx, const UiControl& control);

}  // namespace vn
