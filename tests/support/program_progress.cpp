#include "program_progress.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace vn::test {
namespace {

// What the system says of the process: its state letter and its CPU time so far, in clock ticks.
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
    // then utime and stime.
    std::string skipped;
    for (int i = 0; i < 10; ++i) fields >> skipped;
    std::int64_t user = 0, system = 0;
    fields >> user >> system;
    if (!fields) return {};
    record.cpuTicks = user + system;
    return record;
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
        return false;
    }
    if (record.state == 'Z' || record.state == 'X') {
        givenUpBecause = std::string("process ") + std::to_string(pid) + " has ended (state " + record.state + ")";
        return false;
    }
    const std::int64_t work = record.cpuTicks + bytesOf(outputs);
    // Runnable but not running is a program waiting for a core: a busy machine, not a stuck program.
    if (work != lastWork || record.state == 'R') {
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
