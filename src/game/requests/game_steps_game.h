// What a family's press, key or answer leaves to the game's frame or to another family: one record
// whatever the family, taken in one place by the game (Game::actOnStep). A step the entry leaves is
// queued and taken in order once the press, or the frame's answers, that left it are through
// (Game::actOnEntrySteps); one a press returns is taken as soon as the press is.
#pragma once

#include <cstdint>
#include <string>

#include "core/ui_control.h"
#include "game/service/online_leave_chain.h"

namespace vn {

enum class GameStepKind {
    none,
    // The entry's: the screens, the window and the places its presses and answers lead to.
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
    // The market's: a press that closes its screen, or steps the focused stepper on.
    stepFocusedOn,
    // The pack's: the item's context action on the box or cell it chose (right button), or the
    // style locker's read for the character panel's STYLE page (pressed: the STYLE tab, shown
    // working while the read is out), the page turning once the locker's look and records are in.
    itemContextAction,
    openStyleLocker,
    // The stations': the skill tree's purchases and respec (argument: the tree; entry: the skill's
    // slot or the major's index in it), whose saves go through the run's progression save; Enter
    // on the builder panel's focused control, answered over the whole room; Enter on the party
    // invite card's control `entry` while the card takes the walking keys (the social family's).
    buySkill,
    buyMajor,
    respecSkills,
    pressBuilderFocus,
    pressInviteControl,
    // The room's overlay: pressed, a control another family answers (the social and party rows and
    // the channel switch: the social family's; the shop's purchases: the storage family's).
    pressOverlayOfOtherFamily,
};

struct GameStep {
    GameStepKind kind = GameStepKind::none;
    std::int64_t argument = 0;
    int entry = 0;
    UiControl pressed{};
    std::string text;
    std::string words;
    OnlineLeaveAnswer leaveAnswer{};
};

}  // namespace vn
