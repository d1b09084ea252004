// One control of a screen as the game declares it for a frame: what it is, where it lies on the
// interface canvas, what it says, whether it takes a press and whether it holds the focus, and
// what pressing it does. The screen's rules build the list, the renderer draws it as it is, and
// pointer presses and keys walk the same list, so a control is declared in one place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/canvas_rect.h"

namespace vn {

// A setting row shows its label at the left and its value at the right.
enum class ControlKind : std::uint8_t { button, listRow, tab, pageStep, toggle, textField, settingRow };

// What a press does, named; the argument says on what.
enum class ControlAction : std::uint8_t {
    none,
    close,              // the screen's CLOSE
    pageStep,           // argument: -1 for PREV, +1 for NEXT
    switchChannel,      // argument: the channel number
    openPlayerCard,     // argument: the player's index in the players list
    openFriendCard,     // argument: the friend's index in the friends list
    openAccessList,     // the friends list's BASE INVITES
    answerAccessRow,    // argument: the request's index in the access list
    toggleReady,
    acceptPartyInvite,  // argument: the invite's index
    visitPartyLeader,
    leaveParty,
    // The title, the account screen, the operative bay and its create form, the online hub.
    playOnline,
    playOffline,
    openSettings,
    openCredits,
    quitGame,
    editText,  // a text field: typed into, not run; argument: the field's place on its screen
    toggleRememberEmail,
    logIn,
    openRegistration,
    enterWithOperative,
    stepOperative,  // argument: -1 for PREV, +1 for NEXT
    newOperative,
    deleteOperative,
    openSlotStore,
    createOperative,
    cancelCreate,
    backToLogin,
    cycleChatScope,
    sendChat,
    openSafeRoomMenu,
    openChannels,
    openPlayers,
    openFriends,
    openParty,
    deploy,
    logOut,
};

struct UiControl {
    ControlKind kind = ControlKind::button;
    CanvasRect box{};
    std::string label;
    // A list row's value and detail columns, and whether its detail is lit (online, current, ready).
    std::string value;
    std::string detail;
    bool detailLit = false;
    bool enabled = true;
    bool selected = false;
    ControlAction action = ControlAction::none;
    std::int64_t argument = 0;
    // A text field's text is shown as one "*" a character.
    bool masked = false;
};

using ControlList = std::vector<UiControl>;

}  // namespace vn
