// The local service program itself, started as a player starts it: on the two ports it is given
// it prints the addresses to use and answers there, the online client's sign-in on the service
// port and a session hello on the session port; a stop request ends it cleanly. Told to, it
// answers late or not at all; it refuses values it cannot use with its usage line.
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "online/online_client.h"
#include "program_progress.h"
#include "test_support.h"

namespace vn {
namespace {

using Clock = std::chrono::steady_clock;
// How long one look at the program's output or the hello's answer waits before asking whether
// the program still gets on (program_progress.h): a step waits as long as it does.
constexpr int kLookMs = 100;

// A loopback socket of the kind on the port the system picks; -1 on failure.
int boundLoopback(int kind, std::uint16_t& port) {
    const int fd = socket(AF_INET, kind | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

constexpr int kSlowAnswerMs = 120;
constexpr long kHeldRequestLimitMs = 300;  // the client gives up on a held request this soon

// The program beside this test program, where every tree builds it (the sanitizer trees too, to
// play the game under them); empty when it is missing.
std::filesystem::path localServiceProgram() {
    std::error_code ec;
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "vantrel_local_service";
    return std::filesystem::exists(program) ? program : std::filesystem::path();
}

// The service program as a child with its output and errors on one pipe; killed if still
// running at the end.
struct LocalServiceProcess {
    pid_t pid = -1;  // -1 once its exit is collected
    int output = -1;
    std::string printed;
    std::optional<int> exited;  // the exit code once collected: 128 + the signal's number when one ended it

    LocalServiceProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
        const std::string path = program.string();
        std::vector<const char*> argv{path.c_str()};
        for (const std::string& argument : arguments) argv.push_back(argument.c_str());
        argv.push_back(nullptr);
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(ends[1], STDOUT_FILENO);
            dup2(ends[1], STDERR_FILENO);
            execv(path.c_str(), const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        close(ends[1]);
        output = ends[0];
    }
    ~LocalServiceProcess() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (output >= 0) close(output);
    }
    LocalServiceProcess(const LocalServiceProcess&) = delete;
    LocalServiceProcess& operator=(const LocalServiceProcess&) = delete;

    // Collects the program's exit once it is there; without WNOHANG waits for it. Once collected
    // every thread of the program is gone and all it wrote is in the pipe.
    bool collectExit(int options) {
        if (exited) return true;
        int status = 0;
        pid_t got = -1;
        do {
            got = waitpid(pid, &status, options);
        } while (got < 0 && errno == EINTR);
        if (got != pid || !(WIFEXITED(status) || WIFSIGNALED(status))) return false;
        exited = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid = -1;
        return true;
    }

    // Takes what the program has written, waiting as long as it gets on: Read::data, or
    // Read::ended once the program has closed its output, or Read::stuck. A program that has
    // ended is never stuck: its exit is collected and what is left in the pipe read, however late
    // the pipe's end shows beside its exit (a program ending on a busy machine may end between a
    // look at the pipe and a look at the program). Its output closes when the last of its threads
    // has gone, not when the first has.
    enum class Read { data, ended, stuck };
    Read readMore() {
        test::ProgramProgress watch(pid);
        pollfd waiting{output, POLLIN, 0};
        int ready = 0;
        while (!exited && (ready = poll(&waiting, 1, kLookMs)) <= 0) {
            if (ready < 0 && errno != EINTR) return Read::ended;
            if (!watch.gettingOn() && !(watch.ended && collectExit(0))) return Read::stuck;
        }
        // Once the program is collected, only what it left in the pipe is still to come: read
        // without waiting, as anything else holding the pipe open is none of the program's.
        if (exited) fcntl(output, F_SETFL, fcntl(output, F_GETFL) | O_NONBLOCK);
        char buffer[512];
        const ssize_t got = read(output, buffer, sizeof buffer);
        if (got <= 0) return Read::ended;
        printed.append(buffer, static_cast<std::size_t>(got));
        return Read::data;
    }

    // Reads the output until it holds the text; false when it ends or the program stops getting
    // on first.
    bool readUntil(const std::string& text) {
        while (printed.find(text) == std::string::npos) {
            if (readMore() != Read::data) return false;
        }
        return true;
    }

    // Asks the program to stop and collects its exit code; nothing when it stops getting on
    // still running (the destructor kills it).
    std::optional<int> stop() {
        if (pid > 0) kill(pid, SIGTERM);
        return exitCode();
    }

    // Reads the output to its end and collects the exit code; nothing when the program stops
    // getting on still running.
    std::optional<int> exitCode() {
        Read read = Read::data;
        while (read == Read::data) read = readMore();
        if (read == Read::stuck || !collectExit(0)) return std::nullopt;
        return exited;
    }
};

TEST(LocalServiceProgram, PrintsAndAnswersOnTheTwoPortsItIsGiven) {
    const std::filesystem::path program = localServiceProgram();
    ASSERT_FALSE(program.empty()) << "vantrel_local_service is not built beside the tests";

    // Two free ports with different numbers, so that one given in place of the other shows.
    std::uint16_t port = 0;
    std::uint16_t sessionPort = 0;
    const int heldTcp = boundLoopback(SOCK_STREAM, port);
    int heldUdp = boundLoopback(SOCK_DGRAM, sessionPort);
    if (heldUdp >= 0 && sessionPort == port) {
        const int other = boundLoopback(SOCK_DGRAM, sessionPort);
        close(heldUdp);
        heldUdp = other;
    }
    ASSERT_GE(heldTcp, 0);
    ASSERT_GE(heldUdp, 0);
    ASSERT_NE(port, sessionPort);
    close(heldTcp);
    close(heldUdp);

    LocalServiceProcess service(
        program, {"--quiet", "--port", std::to_string(port), "--session-port", std::to_string(sessionPort), "--listen",
                  "127.0.0.1"});
    ASSERT_GT(service.pid, 0);
    ASSERT_TRUE(service.readUntil("Ctrl-C stops the service.\n")) << service.printed;
    const std::string apiUrl = "http://127.0.0.1:" + std::to_string(port) + "/vantrel/api.php";
    EXPECT_NE(service.printed.find("  service:  " + apiUrl + "\n"), std::string::npos) << service.printed;
    for (const char* account : {"pilot@vantrel.test", "wren@vantrel.test"}) {
        EXPECT_NE(service.printed.find("  sign in:  " + std::string(account) + " / vantrel\n"), std::string::npos)
            << service.printed;
    }
    EXPECT_NE(service.printed.find("  sessions: 127.0.0.1:" + std::to_string(sessionPort) + " (udp)\n"),
              std::string::npos)
        << service.printed;

    // The service port signs the scripted account in.
    {
        test::ScopedEnv api{"VANTREL_API_URL", apiUrl};
        test::ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
        OnlineClient client;
        EXPECT_TRUE(client.login("pilot@vantrel.test", "vantrel")) << client.lastError;
        EXPECT_EQ(client.accountName, "pilot");
    }

    // The session port acknowledges a hello.
    std::uint16_t ownPort = 0;
    const int udp = boundLoopback(SOCK_DGRAM, ownPort);
    ASSERT_GE(udp, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(sessionPort);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::string hello = "Q|RT-check";
    ASSERT_EQ(sendto(udp, hello.data(), hello.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
              static_cast<ssize_t>(hello.size()));
    // The hello is answered when the program gets to it.
    pollfd waiting{udp, POLLIN, 0};
    std::string answer;
    test::ProgramProgress watch(service.pid);
    int ready = poll(&waiting, 1, kLookMs);
    while (ready == 0 && watch.gettingOn()) ready = poll(&waiting, 1, kLookMs);
    if (ready > 0) {
        char buffer[512];
        const ssize_t got = recv(udp, buffer, sizeof buffer, 0);
        if (got > 0) answer.assign(buffer, static_cast<std::size_t>(got));
    }
    close(udp);
    EXPECT_EQ(answer.rfind("O|", 0), 0u) << "hello answered with \"" << answer << "\"";

    EXPECT_EQ(service.stop(), 0);
    EXPECT_NE(service.printed.find("Stopped.\n"), std::string::npos) << service.printed;
}

TEST(LocalServiceProgram, AnswersLateThenHangsAsItIsTold) {
    const std::filesystem::path program = localServiceProgram();
    ASSERT_FALSE(program.empty()) << "vantrel_local_service is not built beside the tests";
    LocalServiceProcess service(program, {"--quiet", "--latency-ms", std::to_string(kSlowAnswerMs), "--hang-after", "1"});
    ASSERT_GT(service.pid, 0);
    ASSERT_TRUE(service.readUntil("Ctrl-C stops the service.\n")) << service.printed;
    EXPECT_NE(service.printed.find("  latency:  every answer " + std::to_string(kSlowAnswerMs) + " ms late\n"),
              std::string::npos)
        << service.printed;
    EXPECT_NE(service.printed.find("  hangs:    after 1 answered request\n"), std::string::npos) << service.printed;
    const std::string marker = "  service:  ";
    const auto at = service.printed.find(marker);
    ASSERT_NE(at, std::string::npos) << service.printed;
    const auto from = at + marker.size();
    const std::string apiUrl = service.printed.substr(from, service.printed.find('\n', from) - from);

    test::ScopedEnv api{"VANTREL_API_URL", apiUrl};
    test::ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    OnlineClient client;  // the usual time limit: a busy machine never turns the slow answer into none
    std::string answer;
    const auto asked = Clock::now();
    EXPECT_TRUE(client.post("login", "email=pilot%40vantrel.test&password=vantrel", answer, false)) << client.lastError;
    // The program holds each answer by its own clock, in its own process: a floor is all that can
    // be seen of it from here, and a busy machine only makes the wait longer.
    EXPECT_GE(Clock::now() - asked, std::chrono::milliseconds(kSlowAnswerMs));
    EXPECT_NE(answer.find("\"token\""), std::string::npos) << answer;
    client.transferTimeoutMs = kHeldRequestLimitMs;  // the held request is given up this soon
    EXPECT_FALSE(client.post("login", "email=pilot%40vantrel.test&password=vantrel", answer, false));
    EXPECT_EQ(client.lastError, curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));

    EXPECT_EQ(service.stop(), 0) << "a held request does not keep the program from stopping";
}

TEST(LocalServiceProgram, RefusesValuesItCannotUseWithItsUsage) {
    const std::filesystem::path program = localServiceProgram();
    ASSERT_FALSE(program.empty()) << "vantrel_local_service is not built beside the tests";
    const std::vector<std::vector<std::string>> refused = {
        {"--latency-ms"},        {"--latency-ms", "-1"},          {"--latency-ms", "120ms"},
        {"--latency-ms", ""},    {"--latency-ms", "3000000000"},  {"--hang-after"},
        {"--hang-after", "-1"},  {"--hang-after", "x"},           {"--hang-after", "99999999999999999999"},
        {"--listen"},            {"--listen", "localhost"},       {"--listen", "127.0.0.256"},
    };
    for (const std::vector<std::string>& arguments : refused) {
        SCOPED_TRACE(arguments.size() > 1 ? arguments[0] + " " + arguments[1] : arguments[0]);
        LocalServiceProcess service(program, arguments);
        ASSERT_GT(service.pid, 0);
        EXPECT_EQ(service.exitCode(), 2);
        EXPECT_NE(service.printed.find("usage: "), std::string::npos) << service.printed;
        EXPECT_NE(service.printed.find("[--latency-ms N] [--hang-after N]"), std::string::npos) << service.printed;
    }
}

// The reads of a started program's output: a program that has ended is waited for until its exit
// is collected and never taken for a stuck one, whether its output's end shows before its exit or
// after. A process the program left behind holding its output open keeps the pipe from ending
// after the program has ended, as a program ending on a busy machine may end between a look at
// its pipe and a look at it.
TEST(LocalServiceProcessReads, AnEndedProgramIsCollectedNeverTakenForStuck) {
    struct Case {
        const char* script;
        bool leavesOneBehind;  // the one left behind is named on the first line
        int exitCode;
    };
    const Case cases[] = {
        {"echo said; exit 3", false, 3},
        {"tail -f /dev/null & echo $!; echo said; exit 3", true, 3},
        {"echo said; kill -KILL $$", false, 128 + SIGKILL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        LocalServiceProcess program("/bin/sh", {"-c", c.script});
        ASSERT_GT(program.pid, 0);
        EXPECT_EQ(program.exitCode(), c.exitCode);
        EXPECT_NE(program.printed.find("said\n"), std::string::npos) << program.printed;
        const int leftBehind = std::atoi(program.printed.c_str());
        if (c.leavesOneBehind && leftBehind > 0) kill(leftBehind, SIGKILL);
    }
}

}  // namespace
}  // namespace vn
