// What each button of the player card and of the friend card does, and the word drawn on it, top
// to bottom (the player card's friend entry shows the word the player's friendship gives it). The
// drawing and the click handling both read these tables, so a button always says what a press on
// it does; an entry past the last reads as BACK.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace vn {

// A card's button: what a press does and the word drawn on it.
template <typename Action>
struct CardButton {
    Action action;
    const char* label;
};

enum class PlayerCardAction { addFriend, partyInvite, whisper, joinChannel, visit, back };
using PlayerCardButton = CardButton<PlayerCardAction>;

inline constexpr auto PLAYER_CARD_ROWS = std::to_array<PlayerCardButton>({
    {PlayerCardAction::addFriend, "ADD FRIEND"},
    {PlayerCardAction::partyInvite, "INVITE TO PARTY"},
    {PlayerCardAction::whisper, "WHISPER"},
    {PlayerCardAction::joinChannel, "JOIN PLAYER CHANNEL"},
    {PlayerCardAction::visit, "VISIT SAFE ROOM"},
    {PlayerCardAction::back, "BACK"},
});

enum class FriendCardAction { acceptRequest, partyInvite, whisper, joinChannel, baseInvite, visit, back };
using FriendCardButton = CardButton<FriendCardAction>;

inline constexpr auto FRIEND_CARD_ROWS = std::to_array<FriendCardButton>({
    {FriendCardAction::acceptRequest, "ACCEPT FRIEND REQUEST"},
    {FriendCardAction::partyInvite, "INVITE TO PARTY"},
    {FriendCardAction::whisper, "WHISPER"},
    {FriendCardAction::joinChannel, "JOIN FRIEND CHANNEL"},
    {FriendCardAction::baseInvite, "INVITE TO MY SAFE ROOM"},
    {FriendCardAction::visit, "VISIT / KNOCK SAFE ROOM"},
    {FriendCardAction::back, "BACK"},
});

// The most buttons a card has: the frame carries whether each takes a press.
inline constexpr std::size_t CARD_BUTTONS_MOST = std::max(PLAYER_CARD_ROWS.size(), FRIEND_CARD_ROWS.size());

constexpr std::array<bool, CARD_BUTTONS_MOST> allCardButtonsEnabled() {
    std::array<bool, CARD_BUTTONS_MOST> all{};
    for (bool& enabled : all) enabled = true;
    return all;
}

// The action of a card's entry.
template <typename Action, std::size_t N>
constexpr Action cardAction(const std::array<CardButton<Action>, N>& rows, int entry) {
    return entry >= 0 && entry < static_cast<int>(N) ? rows[static_cast<std::size_t>(entry)].action : Action::back;
}

}  // namespace vn
