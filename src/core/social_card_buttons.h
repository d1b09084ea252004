// What each button of the player card and of the friend card does, and the word drawn on it, top
// to bottom. The drawing and the click handling both read these tables, so a button always says
// what a press on it does; an entry past the last reads as BACK.
#pragma once

#include <array>
#include <cstddef>

namespace vn {

enum class PlayerCardAction { addFriend, partyInvite, whisper, joinChannel, visit, back };

struct PlayerCardButton {
    PlayerCardAction action;
    const char* label;
};

inline constexpr auto PLAYER_CARD_ROWS = std::to_array<PlayerCardButton>({
    {PlayerCardAction::addFriend, "ADD FRIEND"},
    {PlayerCardAction::partyInvite, "INVITE TO PARTY"},
    {PlayerCardAction::whisper, "WHISPER"},
    {PlayerCardAction::joinChannel, "JOIN PLAYER CHANNEL"},
    {PlayerCardAction::visit, "VISIT SAFE ROOM"},
    {PlayerCardAction::back, "BACK"},
});

enum class FriendCardAction { acceptRequest, partyInvite, whisper, joinChannel, baseInvite, visit, back };

struct FriendCardButton {
    FriendCardAction action;
    const char* label;
};

inline constexpr auto FRIEND_CARD_ROWS = std::to_array<FriendCardButton>({
    {FriendCardAction::acceptRequest, "ACCEPT FRIEND REQUEST"},
    {FriendCardAction::partyInvite, "INVITE TO PARTY"},
    {FriendCardAction::whisper, "WHISPER"},
    {FriendCardAction::joinChannel, "JOIN FRIEND CHANNEL"},
    {FriendCardAction::baseInvite, "INVITE TO MY SAFE ROOM"},
    {FriendCardAction::visit, "VISIT / KNOCK SAFE ROOM"},
    {FriendCardAction::back, "BACK"},
});

constexpr PlayerCardAction playerCardAction(int entry) {
    return entry >= 0 && entry < static_cast<int>(PLAYER_CARD_ROWS.size())
               ? PLAYER_CARD_ROWS[static_cast<std::size_t>(entry)].action
               : PlayerCardAction::back;
}

constexpr FriendCardAction friendCardAction(int entry) {
    return entry >= 0 && entry < static_cast<int>(FRIEND_CARD_ROWS.size())
               ? FRIEND_CARD_ROWS[static_cast<std::size_t>(entry)].action
               : FriendCardAction::back;
}

}  // namespace vn
