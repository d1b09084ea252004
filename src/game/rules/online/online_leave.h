// Leaving online play (LEAVE, LOG OUT, QUIT): what the service is asked to let go of, in order
// (the match or the mission, then the room, then the session), and how QUIT waits for it. A leave
// the service does not answer in time is left all the same: the service's state is the truth for
// the next sign-in. QUIT's wait is bounded by the transfer timeout counted from when its leave
// goes out: past it the game stops, whatever the service did.
#pragma once

#include <cstdint>
#include <string>

namespace vn {

enum class OnlineLeaveStep {
    match,
    progression,  // the mission's levels and skills, saved before it is left
    mission,
    room,
    session,
    done,
};

// Where a leave ended: done, or the step the service refused (nothing after it was asked).
struct OnlineLeaveOutcome {
    OnlineLeaveStep refusedAt = OnlineLeaveStep::done;
    bool sessionRefused = false;  // the service no longer knows the session: it holds nothing
    bool unanswered = false;      // the service did not answer the failed step in time
};

// True when the player stays where they are: a mission or the room the service would not let go
// of. A match ends here whatever the service said, a refused session's places are gone, and a
// service that did not answer keeps no one.
bool leaveKeepsPlayer(const OnlineLeaveOutcome& outcome);

// The status line once online play is left; a sign-out the service never heard says so after it.
inline constexpr const char* LOGGED_OUT_WORDS = "LOGGED OUT";
// The words of a leave left without the service's answer, before the reason: what went unsaved.
std::string leaveUnansweredWords(OnlineLeaveStep refusedAt);

// The status line of a refused leave, before the reason.
std::string leaveRefusedWords(OnlineLeaveStep refusedAt);

struct QuitLeave {
    bool waiting = false;          // QUIT waits for its leave
    std::int64_t timeoutMs = 0;    // counted from when the leave goes out
    std::uint64_t deadlineMs = 0;  // 0: the leave not out yet
    bool stop = false;             // the game ends once this frame is done
};

void beginQuitLeave(QuitLeave& quit, std::int64_t timeoutMs);
bool quitLeaving(const QuitLeave& quit);
// Once a frame, with whether the leave has gone out: the deadline starts the first frame it has,
// and past it the game stops without the service's answer.
void checkQuitDeadline(QuitLeave& quit, std::uint64_t nowMs, bool leaveOut);
// The leave's answer: the game stops unless it keeps the player (then the reason is shown).
void quitLeaveAnswered(QuitLeave& quit, const OnlineLeaveOutcome& outcome);

}  // namespace vn
