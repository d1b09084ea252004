// The cards, the party and the social overlay: what their buttons do once the press is taken.
#pragma once

#include <cstdint>
#include <string>

#include "core/social_card_buttons.h"
#include "core/ui_control.h"
#include "game/rules/game_state.h"
#include "game/social/social_context_game.h"

namespace vn {

// The social overlay shows tab (SOCIAL_TAB_* of core/panel_codes.h), its list read again at once.
void showSocialOverlayTab(OnlineRuntimeState& online, int tab);

// A card's button, once its rule let the press through.
void runPlayerCardAction(const SocialContext& ctx, PlayerCardAction action);
void runFriendCardAction(const SocialContext& ctx, FriendCardAction action);
void togglePartyReady(const SocialContext& ctx, const UiControl& pressed);
// The social overlay's buttons on the entry under its tab's cursor, and the party overlay's rows.
void runSocialOverlayButton(const SocialContext& ctx, const UiControl& pressed);
void visitPartyMemberFromOverlay(const SocialContext& ctx, int index);
void acceptPartyInviteFromOverlay(const SocialContext& ctx, const UiControl& pressed);
// An invite answered: accepted (saying joinedWords once in) or declined.
void answerPartyInvite(const SocialContext& ctx, const UiControl& pressed, std::int64_t inviteId, bool accept,
                       std::string joinedWords);
void leaveParty(const SocialContext& ctx, const UiControl& pressed);

}  // namespace vn
