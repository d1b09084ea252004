/*
 * Judges what the end of a leave means for the player and runs QUIT's wait. After beginQuitLeave,
 * the wait ends through checkQuitDeadline or quitLeaveAnswered, whichever comes first. Both do
 * nothing once quitLeaving is false, so a late answer cannot undo a stop.
 */
#include "game/rules/online/online_leave.h"

#include <algorithm>

namespace vn {

bool leaveKeepsPlayer(const OnlineLeaveOutcome& outcome) {
    // These flags outrank the step: a room leave that went unanswered does not keep the player,
    // though a refused one does.
    if (outcome.sessionRefused || outcome.unanswered) return false;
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

std::string leaveUnansweredWords(OnlineLeaveStep refusedAt) {
    switch (refusedAt) {
        case OnlineLeaveStep::progression: return "PROGRESSION NOT SAVED // ";
        case OnlineLeaveStep::match:
        case OnlineLeaveStep::mission:
        case OnlineLeaveStep::room:
        case OnlineLeaveStep::session:
        case OnlineLeaveStep::done: break;
    }
    return "";
}

void beginQuitLeave(QuitLeave& quit, std::int64_t timeoutMs) {
    quit.waiting = true;
    // A negative timeout becomes 0, since the later cast to unsigned would turn it into a huge
    // wait.
    quit.timeoutMs = timeoutMs > 0 ? timeoutMs : 0;
    quit.deadlineMs = 0;
    quit.stop = false;
}

bool quitLeaving(const QuitLeave& quit) { return quit.waiting && !quit.stop; }

void checkQuitDeadline(QuitLeave& quit, std::uint64_t nowMs, bool leaveOut) {
    if (!quitLeaving(quit) || !leaveOut) return;
    // A deadline of 0 would read as the leave not out yet.
    if (quit.deadlineMs == 0) quit.deadlineMs = std::max<std::uint64_t>(1, nowMs + static_cast<std::uint64_t>(quit.timeoutMs));
    // The deadline itself counts as past: a leave out at 1000 with a timeout of 5000 stops on the
    // frame at 6000.
    if (nowMs >= quit.deadlineMs) quit.stop = true;
}

void quitLeaveAnswered(QuitLeave& quit, const OnlineLeaveOutcome& outcome) {
    if (!quitLeaving(quit)) return;
    if (leaveKeepsPlayer(outcome)) {
        // Only the wait ends; stop stays false, and another QUIT has to start again with
        // beginQuitLeave.
        quit.waiting = false;
        return;
    }
    quit.stop = true;
}

}  // namespace vn
