// What the social overlay's three bottom buttons do on each of its tabs, and the word drawn on
// each. The drawing and the click handling both read this one table, so a button always says
// what a press on it does.
#pragma once

#include <array>
#include <cstddef>

#include "core/panel_codes.h"

namespace vn {

enum class SocialButtonAction {
    acceptOrInvite,  // accepts a friend request waiting for this player, else invites to the party
    addFriend,
    partyInvite,
    whisper,
    visit,  // a party member's room at once, anyone else's by knocking
};

struct SocialButton {
    SocialButtonAction action;
    const char* label;
};

// Left, middle and right button, by tab (SOCIAL_TAB_FRIENDS, SOCIAL_TAB_PLAYERS).
inline constexpr std::array<std::array<SocialButton, 3>, 2> SOCIAL_OVERLAY_TAB_BUTTONS{{
    {{{SocialButtonAction::acceptOrInvite, "ACT"},
      {SocialButtonAction::whisper, "MSG"},
      {SocialButtonAction::visit, "VISIT"}}},
    {{{SocialButtonAction::addFriend, "ADD"},
      {SocialButtonAction::partyInvite, "INVITE"},
      {SocialButtonAction::whisper, "MSG"}}},
}};
static_assert(SOCIAL_TAB_FRIENDS == 0 && SOCIAL_TAB_PLAYERS == 1, "the table is indexed by tab");

constexpr const SocialButton& socialOverlayButton(int tab, int button) {
    const int row = tab == SOCIAL_TAB_PLAYERS ? SOCIAL_TAB_PLAYERS : SOCIAL_TAB_FRIENDS;
    return SOCIAL_OVERLAY_TAB_BUTTONS[static_cast<std::size_t>(row)][static_cast<std::size_t>(button)];
}

}  // namespace vn
