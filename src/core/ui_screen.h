// The interface screens by number, shared by the game's rules and the frames it draws.
#pragma once

#include <cstdint>

namespace vn {

// Screen numbers; a byte in the game state and in the frame.
enum class UiScreen : std::uint8_t {
    Title = 0,
    OnlineAccount = 1,
    OperativeBay = 2,
    GlobalWorld = 3,
    OnlineSafeRoom = 4,
    SafeRoomDropbox = 5,
    SecureStorage = 6,
    Workbench = 7,
    AuctionHouse = 8,
    AuctionBrowse = 9,
    MarketSell = 10,
    MyListings = 11,
    TradeHistory = 12,
    Channels = 13,
    Players = 14,
    PlayerCard = 15,
    Friends = 16,
    FriendCard = 17,
    SafeRoomAccess = 18,
    Party = 19,
    ContinueRun = 20,
    Settings = 21,
    SettingsGraphics = 22,
    SettingsSound = 23,
    SettingsKeyboard = 24,
    SettingsGameplay = 25,
    Credits = 26,
    Pause = 27,
    ConfirmNewRun = 28,
    ConfirmAbandonRun = 29,
    InWorld = 30,
};
inline constexpr int UI_SCREEN_COUNT = 31;

// The number of a screen, for the rules and frames that take any number (unknown ones show nothing).
constexpr int screenNumber(UiScreen screen) { return static_cast<int>(screen); }

}  // namespace vn
