// What the social overlay's three bottom buttons do, and the word drawn on each, for each set of
// buttons the overlay shows: the FRIENDS tab on a friend, the FRIENDS tab on a friend request
// waiting for this player's answer, and the PLAYERS tab. The overlay's controls take each button's
// word and action from this one table, so a button always says what a press on it does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vn {

enum class SocialButtonAction {
    acceptFriend,
    addFriend,
    partyInvite,
    whisper,
    visit,  // a party member's room at once, anyone else's by knocking
};

struct SocialButton {
    SocialButtonAction action;
    const char* label;
};

// The button sets.
inline constexpr std::int32_t SOCIAL_BUTTONS_FRIEND = 0;  // also a request this player sent, or no row
inline constexpr std::int32_t SOCIAL_BUTTONS_FRIEND_REQUEST = 1;
inline constexpr std::int32_t SOCIAL_BUTTONS_PLAYER = 2;

// Left, middle and right button, by set.
inline constexpr std::array<std::array<SocialButton, 3>, 3> SOCIAL_OVERLAY_BUTTON_SETS{{
    {{{SocialButtonAction::partyInvite, "INVITE"},
      {SocialButtonAction::whisper, "MSG"},
      {SocialButtonAction::visit, "VISIT"}}},
    {{{SocialButtonAction::acceptFriend, "ACCEPT"},
      {SocialButtonAction::whisper, "MSG"},
      {SocialButtonAction::visit, "VISIT"}}},
    {{{SocialButtonAction::addFriend, "ADD"},
      {SocialButtonAction::partyInvite, "INVITE"},
      {SocialButtonAction::whisper, "MSG"}}},
}};

// An unknown set reads as the friends' buttons.
constexpr const SocialButton& socialOverlayButton(std::int32_t set, int button) {
    const std::int32_t row = set == SOCIAL_BUTTONS_FRIEND_REQUEST || set == SOCIAL_BUTTONS_PLAYER ? set
                                                                                               : SOCIAL_BUTTONS_FRIEND;
    return SOCIAL_OVERLAY_BUTTON_SETS[static_cast<std::size_t>(row)][static_cast<std::size_t>(button)];
}

}  // namespace vn
