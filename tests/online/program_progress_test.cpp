// The hang guard the program tests wait under: a program is waited on while it spends CPU time,
// writes to its output or waits for a core, and given up once it has ended or stands still. The
// stall guard is set to nothing here, so that each look decides alone, on no clock.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "program_progress.h"
#include "test_clock.h"
#include "test_support.h"

namespace vn {
namespace {

// A child that spins until it is killed at scope end; stopped, it stands still as a hung program
// does: no CPU time, not waiting for a core.
struct Child {
    pid_t pid = -1;
    Child() {
        pid = fork();
        if (pid == 0) {
            for (volatile unsigned long n = 0;; n = n + 1) {
            }
        }
    }
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool stop() const {
        int status = 0;
        return kill(pid, SIGSTOP) == 0 && waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status);
    }
};

// The first look finds the program as it is; a second with nothing done tells whether it stands still.
bool secondLook(test::ProgramProgress& watch) {
    watch.stallGuard = {};
    watch.gettingOn();
    return watch.gettingOn();
}

TEST(ProgramProgress, AProgramThatDoesNothingStandsStill) {
    Child child;
    ASSERT_TRUE(child.stop());
    test::ProgramProgress watch(child.pid);
    EXPECT_FALSE(secondLook(watch));
}

TEST(ProgramProgress, AProgramThatWorksOrWaitsForACoreGetsOn) {
    Child child;
    test::ProgramProgress watch(child.pid);
    EXPECT_TRUE(secondLook(watch));
}

// A program waiting on a process it started (a sanitizer's leak check at exit runs in one) gets on
// while that one works.
TEST(ProgramProgress, AProgramWaitingOnTheWorkOfOneItStartedGetsOn) {
    const pid_t parent = fork();
    if (parent == 0) {
        setpgid(0, 0);
        const pid_t worker = fork();
        if (worker == 0) {
            for (volatile unsigned long n = 0;; n = n + 1) {
            }
        }
        waitpid(worker, nullptr, 0);
        _exit(0);
    }
    ASSERT_GT(parent, 0);
    setpgid(parent, parent);
    // Waiting for its worker: asleep, with the worker listed as its child.
    const std::filesystem::path self = "/proc/" + std::to_string(parent);
    EXPECT_TRUE(test::waitUntil([&] {
        const std::string stat = test::readFile(self / "stat");
        const std::size_t close = stat.rfind(')');
        return close != std::string::npos && stat.compare(close + 2, 1, "S") == 0 &&
               !test::readFile(self / "task" / std::to_string(parent) / "children").empty();
    }));
    test::ProgramProgress watch(parent);
    EXPECT_TRUE(secondLook(watch)) << watch.givenUpBecause;
    kill(-parent, SIGKILL);
    waitpid(parent, nullptr, 0);
}

// A program whose first thread has ended while another still works shows as a zombie: it has not
// ended, and gets on while that thread does. Python's first thread ends itself, the other spins.
TEST(ProgramProgress, AProgramWhoseFirstThreadEndedWhileAnotherWorksGetsOn) {
    const pid_t program = fork();
    if (program == 0) {
        execlp("python3", "python3", "-c",
               "import ctypes, platform, threading\n"
               "threading.Thread(target=lambda: [0 for _ in iter(int, 1)]).start()\n"
               "# the exit of the calling thread alone, not of the process\n"
               "ctypes.CDLL(None).syscall({'x86_64': 60, 'aarch64': 93}[platform.machine()], 0)\n",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(program, 0);
    const std::filesystem::path self = "/proc/" + std::to_string(program);
    const bool firstEnded = test::waitUntil([&] {
        const std::string stat = test::readFile(self / "stat");
        const std::size_t close = stat.rfind(')');
        return close != std::string::npos && stat.compare(close + 2, 1, "Z") == 0 &&
               test::readFile(self / "status").find("Threads:\t2") != std::string::npos;
    });
    if (firstEnded) {
        test::ProgramProgress watch(program);
        EXPECT_TRUE(secondLook(watch)) << watch.givenUpBecause;
        EXPECT_FALSE(watch.ended);
    }
    kill(program, SIGKILL);
    int status = 0;
    waitpid(program, &status, 0);
    ASSERT_TRUE(firstEnded) << "python3 did not end its first thread: exit status " << status;
}

TEST(ProgramProgress, AProgramWhoseOutputGrowsGetsOn) {
    Child child;
    ASSERT_TRUE(child.stop());
    test::TempDir dir;
    const std::filesystem::path log = dir / "stderr.txt";
    test::writeFile(log, "starting\n");
    test::ProgramProgress watch(child.pid, {log});
    watch.stallGuard = {};
    watch.gettingOn();
    test::writeFile(log, "starting\nwindow shown\n");
    EXPECT_TRUE(watch.gettingOn());
    EXPECT_FALSE(watch.gettingOn());
}

TEST(ProgramProgress, AProgramThatHasEndedIsGivenUp) {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    test::ProgramProgress watch(child);
    EXPECT_FALSE(watch.gettingOn());
}

}  // namespace
}  // namespace vn
