// Driving the real game program on an X server of the test's own, for tests whose process runs
// other threads (a loopback service, a session peer) while the program starts: everything the
// child needs is prepared before the fork, so that between fork and exec it only calls what is
// safe there. Keys, text and the mouse go in through XTest, as a player's devices would.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "core/app_paths.h"
#include "test_support.h"

namespace vn::test {

using SignedClock = std::chrono::steady_clock;

// An Xvfb of the test's own, so that no other test's window takes the focus while keys are
// typed. Started with a bounded wait; stopped at scope end.
struct SignedXServer {
    pid_t pid = -1;
    std::string name;  // ":N", empty when it did not start

    SignedXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        const auto end = SignedClock::now() + std::chrono::seconds(20);
        while (pid > 0 && SignedClock::now() < end && number.find('\n') == std::string::npos) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 200) <= 0) continue;
            char buffer[32];
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got <= 0) break;
            number.append(buffer, static_cast<std::size_t>(got));
        }
        close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
        if (!number.empty()) name = ":" + number;
    }
    ~SignedXServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    SignedXServer(const SignedXServer&) = delete;
    SignedXServer& operator=(const SignedXServer&) = delete;
};

// One run of the game program with a private home and its output in files there.
struct SignedGameProcess {
    TempDir home;
    pid_t pid = -1;
    std::optional<int> exitCode;

    explicit SignedGameProcess(const std::vector<std::pair<std::string, std::string>>& env) {
        const std::filesystem::path bin = installDir();
        const std::string program = (bin / "vantrel").string();
        // The environment of the child: this one with the private home and the test's values.
        std::vector<std::pair<std::string, std::string>> values = {
            {"HOME", home.path.string()},
            {"XDG_DATA_HOME", (home.path / "data").string()},
            {"XDG_RUNTIME_DIR", home.path.string()},
            {"VANTREL_AUDIO_DRIVER", "dummy"},
            {"SDL_AUDIO_DRIVER", "dummy"},
            {"LIBGL_ALWAYS_SOFTWARE", "1"},
        };
        values.insert(values.end(), env.begin(), env.end());
        std::vector<std::string> texts;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            const std::string key = entry.substr(0, entry.find('='));
            bool replaced = false;
            for (const auto& [name, value] : values) replaced = replaced || name == key;
            if (!replaced) texts.push_back(entry);
        }
        for (const auto& [name, value] : values) texts.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& text : texts) envp.push_back(text.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

        const int out = open((home / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err = open((home / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        pid = fork();
        if (pid == 0) {
            if (chdir(bin.c_str()) != 0) _exit(120);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            execve(program.c_str(), argv, envp.data());
            _exit(127);
        }
        close(out);
        close(err);
    }

    ~SignedGameProcess() {
        if (pid > 0 && !exitCode) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    SignedGameProcess(const SignedGameProcess&) = delete;
    SignedGameProcess& operator=(const SignedGameProcess&) = delete;

    bool running() {
        if (exitCode) return false;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return false;
        }
        return true;
    }

    std::optional<int> waitExit(std::chrono::seconds timeout) {
        const auto end = SignedClock::now() + timeout;
        while (running() && SignedClock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return exitCode;
    }

    std::string errors() const { return readFile(home / "stderr.txt"); }
};

// One deadline for a whole played session: each wait takes its own bound or what is left,
// whichever is shorter, so the session as a whole ends in time.
struct SignedBudget {
    SignedClock::time_point end;
    explicit SignedBudget(std::chrono::seconds total) : end(SignedClock::now() + total) {}
    std::chrono::milliseconds upTo(std::chrono::milliseconds step) const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - SignedClock::now());
        return std::max(std::chrono::milliseconds(0), std::min(step, left));
    }
};

// Polls the condition every 50 ms until it holds, the timeout passes or the game has ended.
template <typename Condition>
bool signedWaitUntil(SignedGameProcess& game, std::chrono::milliseconds timeout, Condition condition) {
    const auto end = SignedClock::now() + timeout;
    while (SignedClock::now() < end) {
        if (condition()) return true;
        if (!game.running()) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

inline int signedIgnoreXError(Display*, XErrorEvent*) { return 0; }

// The test's X connection: finds the program's window and plays keys, text and the mouse on it.
struct SignedDisplay {
    Display* display = nullptr;

    explicit SignedDisplay(const std::string& name) : display(XOpenDisplay(name.c_str())) {
        XSetErrorHandler(signedIgnoreXError);
    }
    ~SignedDisplay() {
        if (display != nullptr) XCloseDisplay(display);
    }
    SignedDisplay(const SignedDisplay&) = delete;
    SignedDisplay& operator=(const SignedDisplay&) = delete;

    long windowPid(Window window) const {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                               &type, &format, &items, &after, &data) == Success &&
            data != nullptr && items == 1) {
            pid = *reinterpret_cast<const long*>(data);
        }
        if (data != nullptr) XFree(data);
        return pid;
    }

    // A viewable window of the process that carries its pid, depth first.
    Window find(Window root, long pid) const {
        Window rootOut = 0, parentOut = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(display, root, &rootOut, &parentOut, &children, &count)) return 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            XWindowAttributes attributes{};
            if (windowPid(children[i]) == pid && XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && attributes.width >= 320) {
                found = children[i];
            }
            if (found == 0) found = find(children[i], pid);
        }
        if (children != nullptr) XFree(children);
        return found;
    }

    Window waitForWindow(SignedGameProcess& game, std::chrono::milliseconds timeout) const {
        Window window = 0;
        signedWaitUntil(game, timeout, [&] {
            window = find(DefaultRootWindow(display), static_cast<long>(game.pid));
            return window != 0;
        });
        return window;
    }

    void focus(Window window) const {
        XRaiseWindow(display, window);
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XFlush(display);
    }

    // One press and release, then a few frames of the software-rendered game.
    void key(Window window, KeySym symbol, int settleMs = 300) const {
        focus(window);
        const KeyCode code = XKeysymToKeycode(display, symbol);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    }

    // Printable ASCII typed key by key, with Shift where the character needs it.
    void type(Window window, const std::string& text) const {
        focus(window);
        const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
        for (const char c : text) {
            const KeySym symbol = static_cast<KeySym>(static_cast<unsigned char>(c));
            const KeyCode code = XKeysymToKeycode(display, symbol);
            const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != symbol;
            if (shifted) XTestFakeKeyEvent(display, shift, True, CurrentTime);
            XTestFakeKeyEvent(display, code, True, CurrentTime);
            XTestFakeKeyEvent(display, code, False, CurrentTime);
            if (shifted) XTestFakeKeyEvent(display, shift, False, CurrentTime);
            XFlush(display);
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }

    // The pointer to a point given in fractions of the window's size.
    void pointAt(Window window, float fx, float fy) const {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, window, &attributes)) return;
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), static_cast<int>(attributes.width * fx),
                              static_cast<int>(attributes.height * fy), &x, &y, &child);
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XFlush(display);
    }

    // The window's pixels as a binary PPM, for looking into a failure; false when unreadable.
    bool shot(Window window, const std::filesystem::path& path) const {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, window, &attributes)) return false;
        // Read from the screen: a GL window's own contents may not be readable.
        int left = 0, top = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
        XImage* image =
            XGetImage(display, DefaultRootWindow(display), left, top, static_cast<unsigned>(attributes.width),
                      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image == nullptr) return false;
        std::string bytes =
            "P6\n" + std::to_string(attributes.width) + " " + std::to_string(attributes.height) + "\n255\n";
        for (int y = 0; y < attributes.height; ++y) {
            for (int x = 0; x < attributes.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                bytes += static_cast<char>((pixel >> 16) & 0xFF);
                bytes += static_cast<char>((pixel >> 8) & 0xFF);
                bytes += static_cast<char>(pixel & 0xFF);
            }
        }
        XDestroyImage(image);
        writeFile(path, bytes);
        return true;
    }

    void button(unsigned number, bool down) const {
        XTestFakeButtonEvent(display, number, down ? True : False, CurrentTime);
        XFlush(display);
    }
};

}  // namespace vn::test
