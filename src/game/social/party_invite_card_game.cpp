/*
 * Builds the invite card's two controls and carries a press on one of them to the answer for the
 * first pending invite. The frame and the press share one list builder, which shows a focus only
 * while the card takes the walking keys. A press at a point is turned into a control index and
 * joins the indexed press, which runs the action and, if it was answered, resets the shared
 * inviteFocus.
 */
#include "game/social/party_invite_card_game.h"

#include "game/requests/service_desk_game.h"
#include "game/rules/screens/controls.h"
#include "game/rules/screens/panel_stack.h"
#include "game/social/social_panel_controls.h"
#include "game/social/online_social_game.h"

namespace vn {

bool inviteTakesKeys(std::span<const HudPanel> order, const ShownPanels& shown) {
    return panelTakingWalkKeys(order, shown) == HudPanel::PartyInvite;
}

ControlList partyInviteControlsOf(const SocialView& view, std::span<const HudPanel> order, const ShownPanels& shown) {
    ControlList controls = partyInviteControls(inviteTakesKeys(order, shown) ? view.online.inviteFocus : -1);
    markWaitingControls(controls, view.waits, view.frontend.ui);  // the button pressed while its answer is out
    return controls;
}

namespace {

ControlList controlsNow(const SocialContext& ctx) {
    return partyInviteControlsOf(socialViewOf(ctx), ctx.panelOrder(), ctx.shownPanels());
}

}  // namespace

void pressPartyInviteControl(const SocialContext& ctx, float hx, float hy) {
    const ControlList controls = controlsNow(ctx);
    pressPartyInviteControl(ctx, controls, controlAt(controls, hx, hy));
}

void pressPartyInviteControl(const SocialContext& ctx, const ControlList& controls, int at) {
    const bool answered = pressControlAt(
        controls, at, ctx.desk.online.inviteFocus, [&ctx](const UiControl& control) { runPartyInviteAction(ctx, control); },
        [&ctx] { return controlsNow(ctx); });
    if (!answered) sayPressRefusal(ctx.desk, controls, at);
    // The next invite's card waits for the walking keys again.
    if (answered) ctx.desk.online.inviteFocus = -1;
}

void runPartyInviteAction(const SocialContext& ctx, const UiControl& control) {
    if (control.action != ControlAction::answerPartyInvite || ctx.desk.client.partyInvites.empty()) return;
    // Taken as a copy, so the id and the inviter's name hold even if the invite list changes
    // during the call.
    const OnlineInviteInfo invite = ctx.desk.client.partyInvites.front();
    // Argument 1 is ACCEPT and 0 is DECLINE, as partyInviteControls declares them.
    answerPartyInvite(ctx, control, invite.id, control.argument == 1, "JOINED PARTY FROM " + invite.inviter);
}

}  // namespace vn
