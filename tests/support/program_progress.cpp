#include "program_progress.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace vn::test {
namespace {

// What the system says of the process: its state letter and its CPU time so far, in clock ticks,
// with that of the children it has collected.
struct ProcessRecord {
    char state = 0;  // 0: the process is gone
    std::int64_t cpuTicks = 0;
};

ProcessRecord processRecord(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return {};
    // "pid (name) state ppid ...": the name may hold spaces and brackets, so read after the last ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream fields(line.substr(close + 1));
    ProcessRecord record;
    fields >> record.state;
    // After the state: ppid, pgrp, session, tty, tpgid, flags, minflt, cminflt, majflt, cmajflt,
    // then utime, stime, cutime and cstime: a child's time stays counted once it is collected.
    std::string skipped;
    for (int i = 0; i < 10; ++i) fields >> skipped;
    std::int64_t user = 0, system = 0, childrenUser = 0, childrenSystem = 0;
    fields >> user >> system >> childrenUser >> childrenSystem;
    if (!fields) return {};
    record.cpuTicks = user + system + childrenUser + childrenSystem;
    return record;
}

// How many threads the process has that have not ended; 0 when it cannot be read. A first thread
// that has ended shows the process as a zombie while the others are still ending.
int threadsOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Threads:", 0) == 0) return std::atoi(line.c_str() + 8);
    }
    return 0;
}

// Whether one of the threads of pid runs or waits for a core.
bool threadRunnable(pid_t pid) {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "stat");
        std::string line;
        if (!std::getline(in, line)) continue;
        const std::size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'R') return true;
    }
    return false;
}

// The processes the threads of pid have started and not yet collected.
std::vector<pid_t> childrenOf(pid_t pid) {
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "children");
        pid_t child = 0;
        while (in >> child) children.push_back(child);
    }
    return children;
}

// The work of the processes pid has started, theirs in turn included, and whether one of them runs
// or waits for a core.
void addDescendants(pid_t pid, std::int64_t& work, bool& runnable, int depth = 0) {
    if (depth > 8) return;  // far deeper than any program a test starts
    for (const pid_t child : childrenOf(pid)) {
        const ProcessRecord record = processRecord(child);
        if (record.state == 0) continue;
        work += record.cpuTicks;
        runnable = runnable || record.state == 'R' || threadRunnable(child);
        addDescendants(child, work, runnable, depth + 1);
    }
}

std::int64_t bytesOf(const std::vector<std::filesystem::path>& files) {
    std::int64_t total = 0;
    for (const std::filesystem::path& file : files) {
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        if (!error) total += static_cast<std::int64_t>(size);
    }
    return total;
}

}  // namespace

ProgramProgress::ProgramProgress(pid_t pid, std::vector<std::filesystem::path> outputs)
    : pid(pid), outputs(std::move(outputs)), lastMoved(Clock::now()), began(lastMoved) {}

bool ProgramProgress::gettingOn() {
    const Clock::time_point now = Clock::now();
    if (now - began >= PROGRAM_BUSY_GUARD) {
        givenUpBecause = "still working but not there after the busy guard";
        return false;
    }
    const ProcessRecord record = pid > 0 ? processRecord(pid) : ProcessRecord{};
    if (record.state == 0) {
        givenUpBecause = "no readable record of process " + std::to_string(pid) + " in /proc";
        ended = true;
        return false;
    }
    const bool zombie = record.state == 'Z' || record.state == 'X';
    if (zombie && threadsOf(pid) <= 1) {
        givenUpBecause = std::string("process ") + std::to_string(pid) + " has ended (state " + record.state + ")";
        ended = true;
        return false;
    }
    std::int64_t work = record.cpuTicks + bytesOf(outputs);
    bool runnable = record.state == 'R' || threadRunnable(pid);
    addDescendants(pid, work, runnable);
    // Runnable but not running is a program waiting for a core: a busy machine, not a stuck program.
    if (work != lastWork || runnable) {
        lastWork = work;
        lastMoved = now;
        return true;
    }
    if (now - lastMoved < stallGuard) return true;
    givenUpBecause = std::string("stood still (state ") + record.state + ") for the stall guard";
    return false;
}

bool waitOnProgram(ProgramProgress& progress, const std::function<bool()>& done, std::chrono::milliseconds pause) {
    while (!done()) {
        if (!progress.gettingOn()) return done();
        std::this_thread::sleep_for(pause);  // pacing: the program runs on meanwhile
    }
    return true;
}

}  // namespace vn::test
