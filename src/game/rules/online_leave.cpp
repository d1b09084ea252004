/*
 * Decides whether a refused leave keeps the player in place, and runs the bounded wait of QUIT.
 * beginQuitLeave arms a deadline, then either checkQuitDeadline or quitLeaveAnswered settles it,
 * whichever comes first; later calls change nothing until it is armed again.
 */
#include "game/rules/online_leave.h"

namespace vn {

bool leaveKeepsPlayer(const OnlineLeaveOutcome& outcome) {
    if (outcome.sessionRefused) return false;
    switch (outcome.refusedAt) {
        case OnlineLeaveStep::progression:
        case OnlineLeaveStep::mission:
        case OnlineLeaveStep::room: return true;
        case OnlineLeaveStep::match:
        case OnlineLeaveStep::session:
        case OnlineLeaveStep::done: break;
    }
    return false;
}

std::string leaveRefusedWords(OnlineLeaveStep refusedAt) {
    switch (refusedAt) {
        case OnlineLeaveStep::progression: return "PROGRESSION SAVE FAILED // ";
        case OnlineLeaveStep::mission: return "MISSION FINALIZE FAILED // ";
        case OnlineLeaveStep::room: return "SAFE ROOM LEAVE FAILED // ";
        case OnlineLeaveStep::match:
        case OnlineLeaveStep::session:
        case OnlineLeaveStep::done: break;
    }
    return "";
}

void beginQuitLeave(QuitLeave& quit, std::uint64_t nowMs, std::int64_t timeoutMs) {
    // A negative timeout counts as 0 so the cast cannot turn it into a huge wait. At 1000 with a
    // timeout of 5000 the game stops at the first check from 6000 on.
    quit.deadlineMs = nowMs + static_cast<std::uint64_t>(timeoutMs > 0 ? timeoutMs : 0);
    // A deadline of 0 would read as no QUIT at all.
    if (quit.deadlineMs == 0) quit.deadlineMs = 1;
    quit.stop = false;
}

bool quitLeaving(const QuitLeave& quit) { return quit.deadlineMs != 0 && !quit.stop; }

void checkQuitDeadline(QuitLeave& quit, std::uint64_t nowMs) {
    if (quitLeaving(quit) && nowMs >= quit.deadlineMs) quit.stop = true;
}

void quitLeaveAnswered(QuitLeave& quit, const OnlineLeaveOutcome& outcome) {
    // An answer that arrives after the deadline has set stop must not cancel it.
    if (!quitLeaving(quit)) return;
    if (leaveKeepsPlayer(outcome)) {
        quit.deadlineMs = 0;
        return;
    }
    quit.stop = true;
}

}  // namespace vn
