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

enum class ControlKind : std::uint8_t {
    button,
    listRow,
    tab,
    pageStep,
    toggle,
    textField,
    itemCell,  // a cell of an item grid: its item is picked up and dragged from it
};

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
    // The mission panels: the skill tree.
    selectSkillTree,    // argument: the tree
    selectSkillEntry,   // argument: the entry, 0..8 a skill row, 9 and 10 a major card, 11 the respec
    confirmSkillEntry,  // argument: the selected entry
    // The mission panels: the field pack.
    useRunPackItem,  // argument: the cell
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
};

using ControlList = std::vector<UiControl>;

}  // namespace vn
