#include "launcher/process_start.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vn {
namespace {

namespace fs = std::filesystem;

}  // namespace

bool startProgram(const fs::path& folder, const fs::path& program, const std::vector<std::string>& arguments) {
    // Everything the child needs is built before fork: a child of a threaded process may only
    // make exec-safe calls. The program's path is made absolute first, so the folder change
    // cannot make a relative path name another file.
    std::error_code ec;
    const fs::path absolute = fs::absolute(program, ec);
    const std::string programPath = ec ? program.string() : absolute.string();
    const std::string folderPath = folder.string();
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    words.push_back(program.filename().string());
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // A close-on-exec pipe tells the two outcomes apart: a successful exec closes it unwritten,
    // a failed one writes errno into it. Without it a program that cannot run would look started.
    int startReport[2];
    if (pipe2(startReport, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(startReport[0]);
        int failure = 0;
        if (chdir(folderPath.c_str()) != 0) {
            failure = errno;
            (void)!write(startReport[1], &failure, sizeof failure);
            _exit(126);
        }
        execv(programPath.c_str(), argv.data());
        failure = errno;
        (void)!write(startReport[1], &failure, sizeof failure);
        _exit(127);
    }
    close(startReport[1]);
    if (child < 0) {
        close(startReport[0]);
        return false;
    }
    int failure = 0;
    ssize_t got = 0;
    do {
        got = read(startReport[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    close(startReport[0]);
    const bool started = got <= 0;  // end of file: the exec went through (an unreadable pipe proves nothing)
    if (!started) {
        // The child has ended or is about to; waiting for it leaves no zombie behind.
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    return started;
}

}  // namespace vn
