// Leaving online play (LOG OUT, QUIT): what the service is asked to let go of, in order (the
// match or the mission, then the room, then the session), and how QUIT waits for it. QUIT's wait
// is bounded by the transfer timeout: past it the game stops, whatever the service did.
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
};

// True when the player stays where they are: a mission or the room the service would not let go
// of. A match ends here whatever the service said, and a refused session's places are gone.
bool leaveKeepsPlayer(const OnlineLeaveOutcome& outcome);

// The status line of a refused leave, before the reason.
std::string leaveRefusedWords(OnlineLeaveStep refusedAt);

struct QuitLeave {
    std::uint64_t deadlineMs = 0;  // 0: no QUIT waits
    bool stop = false;             // the game ends once this frame is done
};

void beginQuitLeave(QuitLeave& quit, std::uint64_t nowMs, std::int64_t timeoutMs);
bool quitLeaving(const QuitLeave& quit);
// Once a frame: past the deadline the game stops without the service's answer.
void checkQuitDeadline(QuitLeave& quit, std::uint64_t nowMs);
// The leave's answer: the game stops unless it keeps the player (then the reason is shown).
void quitLeaveAnswered(QuitLeave& quit, const OnlineLeaveOutcome& outcome);

}  // namespace vn
