// Hang guards for a program a test starts (the game, the local service): the test waits as long
// as the program gets on, however slowly a crowded machine lets it (a sanitizer build sharing
// every core with three other programs may take minutes to draw its first frame), and gives the
// program up only once it has ended or stood still: no CPU time spent, no byte added to its
// output files and none of its threads waiting for a core, for PROGRAM_STALL_GUARD on end. A
// program that keeps working yet never gets where the test waits for is given up after
// PROGRAM_BUSY_GUARD. The work of the processes it started counts as its own: a sanitizer's leak
// check at exit runs in one while the program itself waits for it. A program whose first thread
// has ended while others are still ending gets on: it has not ended until the last one has.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace vn::test {

inline constexpr std::chrono::seconds PROGRAM_STALL_GUARD{60};
inline constexpr std::chrono::minutes PROGRAM_BUSY_GUARD{15};

// One program watched from the moment the watch is made.
struct ProgramProgress {
    using Clock = std::chrono::steady_clock;

    pid_t pid = -1;
    std::vector<std::filesystem::path> outputs;  // files the program writes as it goes
    Clock::duration stallGuard = PROGRAM_STALL_GUARD;

    explicit ProgramProgress(pid_t pid, std::vector<std::filesystem::path> outputs = {});

    // True while the program gets on: it moved (or was runnable) within the stall guard and the
    // busy guard has not passed since the watch began. A program that has ended stands still.
    bool gettingOn();
    // Why gettingOn last said no, for a failure message; empty while it has not.
    std::string givenUpBecause;
    // Whether gettingOn said no because the program has ended (or is gone): its exit is there to
    // be collected, and what it wrote is all written. False when it said no to a program standing
    // still.
    bool ended = false;

private:
    std::int64_t lastWork = -1;
    Clock::time_point lastMoved;
    Clock::time_point began;
};

// Asks done every pause until it holds; false once the program is no longer getting on (done is
// asked once more then). For a wait on what the program brings about: a window, a frame, an exit.
bool waitOnProgram(ProgramProgress& progress, const std::function<bool()>& done,
                   std::chrono::milliseconds pause = std::chrono::milliseconds(50));

}  // namespace vn::test
