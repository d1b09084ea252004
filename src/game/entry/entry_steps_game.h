// What the entry's presses and answers leave to the game's frame or to another family: each a
// step in order, taken by the game (Game::actOnEntrySteps) as soon as the press, or the frame's
// answers, that left it are through.
#pragma once

#include <cstdint>
#include <string>

#include "core/ui_control.h"
#include "game/service/online_leave_chain.h"

namespace vn {

enum class EntryStepKind {
    syncTextInput,           // the window's text input follows the field in focus
    applyVideoSettings,      // the display settings applied and saved
    closeUi,                 // Esc, BACK, CLOSE: back to where the screen was opened
    forgetQuitAfterLeave,    // the leave warning closed: the QUIT it asked about is forgotten
    showScreen,              // argument: the screen, shown on its first entry
    openOfflinePlay,         // the run's session: the title's PLAY OFFLINE
    leaveOfflineGame,        // PLAY ONLINE: the offline game stays behind
    beginNewGame,
    loadSavedGame,
    abandonToTitle,
    backToWorldUnlessLeft,   // argument: the screen the leave was asked on
    enterOnlineWorld,        // with the chosen operative
    visitSafeRoom,           // argument: the owner's character id
    leaveSafeRoom,           // the pause menu's LEAVE of the room
    roomLeaveAnswered,       // argument: the chain; text: the session's token; leaveAnswer
    deployMission,           // pressed: the control
    endMissionForSignOut,    // argument: LOG OUT's chain; the sign-out follows the mission's end
    dropUnansweredMission,   // the mission's leave went unanswered: dropped here
    signOutUnanswered,       // text: the words the sign-in screen opens with
    runPlayerCardAction,     // argument: the card's action
    runFriendCardAction,
    cycleChatScope,
    sendChat,
    openListScreen,          // pressed: the control whose action names the list
    openBrowserUrl,          // text: the address; words: what the status says when it fails
};

struct EntryStep {
    EntryStepKind kind = EntryStepKind::syncTextInput;
    std::int64_t argument = 0;
    UiControl pressed{};
    std::string text;
    std::string words;
    OnlineLeaveAnswer leaveAnswer{};
};

}  // namespace vn
