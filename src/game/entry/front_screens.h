// The front screens' controls for a frame: the title menu; the account screen (EMAIL, PASSWORD,
// REMEMBER EMAIL, LOGIN, CREATE ACCOUNT, BACK); the operative bay (ENTER SAFE ROOM, then PREV,
// NEXT, NEW, DELETE, SLOT +) and its create form (CALLSIGN, CREATE, CANCEL); and the online hub
// (the chat field and scope, its six entries, DEPLOY and LOG OUT). The list's order is the keys'
// order; a control's index is the selection.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/ui_control.h"
#include "core/ui_screen.h"
#include "game/rules/screens/ui_rules.h"

namespace vn {

// What the front screens show, read from the online client and the screens' fields.
struct FrontScreensState {
    std::string_view email;
    std::string_view password;
    bool rememberEmail = false;
    bool createOpen = false;
    std::string_view callsign;
    int operatives = 0;
    int operativeSlots = 0;
    std::string_view chatDraft;
    std::string_view chatScopeLabel;
    // The field whose whole text is selected: drawn so, the next text typed replacing it.
    MenuTextField allSelected = MenuTextField::None;
    // The field holding the focus, and its caret in characters before the end of its text.
    MenuTextField caretField = MenuTextField::None;
    int caretBack = 0;
    bool instanceActive = false;
    std::int64_t instanceId = 0;
    std::int64_t partyId = 0;
    bool partyLeader = false;
    bool partyAllReady = false;
    int partyReady = 0;
    int partyMembers = 0;
};

// The screens whose controls are built here.
bool isFrontScreen(UiScreen screen);
// The screen's controls in the keys' order, control `selection` holding the focus; empty for a
// screen that is not a front screen, and for the bay with no operative and no form open.
ControlList frontScreenControls(UiScreen screen, const FrontScreensState& state, int selection);

}  // namespace vn
