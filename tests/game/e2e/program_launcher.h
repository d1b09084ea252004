// Starting the real game program for a test: a child process with a private home folder, its
// output captured in files, on the test's display or on an X server of the test's own; looking
// up its windows and typing keys into them through XTest. Every wait on the program lasts as long
// as the program gets on and no longer (program_progress.h); a program still running when its
// record goes out of scope is killed.
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// X11's null resource is a macro named None, a name the game's enumerations use: test files
// compiled in the same batch after this one need the game's.
#undef None

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include "core/app_paths.h"
#include "program_progress.h"
#include "test_support.h"

namespace vn::e2e {

using ProgramClock = std::chrono::steady_clock;

// Part of the title of the game's OpenGL window.
inline constexpr const char* GAME_WINDOW_TITLE_PART = "// OpenGL";

// One run of the game program with its output captured in files.
struct LaunchedGame {
    test::TempDir home;
    // The program started; it runs in its own folder, which is its install folder.
    std::filesystem::path program = installDir() / "vantrel";
    pid_t pid = -1;
    std::optional<int> exitCode;  // 128 + the signal's number when a signal ended it
    int endSignal = 0;             // the signal that ended it, 0 when it exited
    // Why the last wait on the program gave it up, when one did.
    std::string waitGivenUpBecause;

    // prepare runs in the test before the program starts, with the private home in place: to
    // lay out files the program finds at start-up, or to start another copy of the program.
    // Everything the child needs is made before the fork: the test may run other threads (a
    // loopback service, a session peer), so between fork and exec the child only calls what is
    // safe there.
    explicit LaunchedGame(const std::vector<std::pair<std::string, std::string>>& extraEnv = {},
                          const std::function<void(LaunchedGame&)>& prepare = {}) {
        if (prepare) prepare(*this);
        const std::filesystem::path bin = program.parent_path();
        const std::string programText = program.string();
        // User data goes to the test's own folder, never the real home; the test's values win.
        std::vector<std::pair<std::string, std::string>> values = {
            {"HOME", home.path.string()},
            {"XDG_DATA_HOME", dataHome().string()},
            {"XDG_RUNTIME_DIR", home.path.string()},
            {"VANTREL_AUDIO_DRIVER", "dummy"},
            {"SDL_AUDIO_DRIVER", "dummy"},
            {"LIBGL_ALWAYS_SOFTWARE", "1"},
            {"VANTREL_API_URL", "http://127.0.0.1:9/vantrel/api.php"},
        };
        for (const auto& extra : extraEnv) {
            const auto same = std::find_if(values.begin(), values.end(),
                                           [&](const auto& value) { return value.first == extra.first; });
            if (same != values.end()) same->second = extra.second;
            else values.push_back(extra);
        }
        std::vector<std::string> texts;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            const std::string key = entry.substr(0, entry.find('='));
            const bool replaced = std::any_of(values.begin(), values.end(),
                                              [&](const auto& value) { return value.first == key; });
            if (!replaced) texts.push_back(entry);
        }
        for (const auto& [name, value] : values) texts.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& text : texts) envp.push_back(text.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(programText.c_str()), nullptr};

        const int out = open((home / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err = open((home / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        pid = fork();
        if (pid == 0) {
            if (chdir(bin.c_str()) != 0) _exit(120);
            dup2(out, STDOUT_FILENO);
            dup2(err, STDERR_FILENO);
            signal(SIGINT, SIG_DFL);
            signal(SIGTERM, SIG_DFL);
            execve(programText.c_str(), argv, envp.data());
            _exit(127);
        }
        close(out);
        close(err);
    }

    ~LaunchedGame() {
        if (pid > 0 && !exitCode) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    LaunchedGame(const LaunchedGame&) = delete;
    LaunchedGame& operator=(const LaunchedGame&) = delete;

    std::filesystem::path dataHome() const { return home.path / "data"; }
    // The program's save folder under the private data home.
    std::filesystem::path saveDir() const { return dataHome() / "vantrel" / "saves"; }

    // False once the program has ended; its exit code is then kept.
    bool running() {
        if (exitCode) return false;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            endSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + endSignal;
            return false;
        }
        return true;
    }

    // How the program stands, for a failure message: still running (and why the last wait gave it
    // up), or how it ended; then its standard error.
    std::string report() {
        std::string state;
        if (running()) {
            state = "the program is still running";
            if (!waitGivenUpBecause.empty()) state += "; the wait gave it up: " + waitGivenUpBecause;
        } else if (endSignal != 0) {
            const char* name = strsignal(endSignal);
            state = "the program was ended by signal " + std::to_string(endSignal) + " (" +
                    (name != nullptr ? name : "unknown") + ")";
        } else {
            state = "the program exited with code " + std::to_string(*exitCode);
        }
        return state + "\nits standard error:\n" + errors();
    }

    // The watch on how the program gets on, from now: its CPU time and its two output files.
    test::ProgramProgress progress() const {
        return test::ProgramProgress(pid, {home / "stdout.txt", home / "stderr.txt"});
    }

    // Waits for the program to end, as long as it gets on; the exit code, or nothing.
    std::optional<int> waitExit() {
        test::ProgramProgress watch = progress();
        test::waitOnProgram(watch, [&] { return !running(); });
        waitGivenUpBecause = watch.givenUpBecause;
        return exitCode;
    }

    std::string errors() const { return test::readFile(home / "stderr.txt"); }
    std::string output() const { return test::readFile(home / "stdout.txt"); }
};

// Polls the condition every 50 ms until it holds; false once the program has ended or stopped
// getting on first. The answer is the one the last poll saw: a window's pixels, say, may read
// otherwise a moment later (another test's window over it on a shared display), and a look taken
// again would undo what was seen.
template <typename Condition>
bool waitWhileRunning(LaunchedGame& game, Condition condition) {
    test::ProgramProgress watch = game.progress();
    bool held = false;
    test::waitOnProgram(watch, [&] {
        held = condition();
        return held || !game.running();
    });
    game.waitGivenUpBecause = watch.givenUpBecause;
    return held;
}

// Windows of the program come and go while the tests look at them; a vanished window is not
// an error here.
inline int ignoreProgramXError(Display*, XErrorEvent*) { return 0; }

struct ProgramDisplay {
    Display* display = XOpenDisplay(nullptr);
    ProgramDisplay() { XSetErrorHandler(ignoreProgramXError); }
    explicit ProgramDisplay(const std::string& name) : display(XOpenDisplay(name.c_str())) {
        XSetErrorHandler(ignoreProgramXError);
    }
    ~ProgramDisplay() {
        if (display != nullptr) XCloseDisplay(display);
    }
    ProgramDisplay(const ProgramDisplay&) = delete;
    ProgramDisplay& operator=(const ProgramDisplay&) = delete;

    // The UTF-8 title when the window has one, else the plain one.
    std::string titleOf(Window window) const {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::string title;
        if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 256, False,
                               XInternAtom(display, "UTF8_STRING", False), &type, &format, &items, &after,
                               &data) == Success &&
            data != nullptr) {
            title.assign(reinterpret_cast<const char*>(data), items);
        }
        if (data != nullptr) XFree(data);
        if (!title.empty()) return title;
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name != nullptr) {
            title = name;
            XFree(name);
        }
        return title;
    }

    // The process id SDL records on a window, -1 when it has none.
    long recordedPid(Window window) const {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                               XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
            data != nullptr && items == 1) {
            pid = *reinterpret_cast<const long*>(data);
        }
        if (data != nullptr) XFree(data);
        return pid;
    }

    // A window's process; a dialog without one of its own counts as its owner's.
    long ownerPid(Window window) const {
        const long own = recordedPid(window);
        if (own >= 0) return own;
        Window owner = 0;
        if (XGetTransientForHint(display, window, &owner) && owner != 0) return recordedPid(owner);
        return -1;
    }

    // Depth-first search for a viewable window of the process whose title matches. Other GUI
    // tests may have windows of the same title open on this display at the same time.
    Window find(Window root, const std::string& title, bool exact, long pid) const {
        Window parentOut = 0, rootOut = 0;
        Window* children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(display, root, &rootOut, &parentOut, &children, &count)) return 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            const std::string text = titleOf(children[i]);
            if (!text.empty()) {
                XWindowAttributes attributes{};
                const bool shown = XGetWindowAttributes(display, children[i], &attributes) &&
                                   attributes.map_state == IsViewable;
                if (shown && (exact ? text == title : text.find(title) != std::string::npos) &&
                    ownerPid(children[i]) == pid) {
                    found = children[i];
                }
            }
            if (found == 0) found = find(children[i], title, exact, pid);
        }
        if (children != nullptr) XFree(children);
        return found;
    }

    // The program's window whose title is (or holds) the one given, waiting as long as the program
    // runs and gets on; 0 when it never shows.
    Window waitFor(LaunchedGame& game, const std::string& title, bool exact) const {
        Window window = 0;
        waitWhileRunning(game, [&] {
            window = find(DefaultRootWindow(display), title, exact, static_cast<long>(game.pid));
            return window != 0;
        });
        return window;
    }

    // The game's window; 0 when it never shows.
    Window waitForGameWindow(LaunchedGame& game) const { return waitFor(game, GAME_WINDOW_TITLE_PART, false); }

    bool hasXTest() const {
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        return XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
    }

    // The pointer to a screen corner, off the window, so that only keys choose rows.
    void parkPointer() const {
        XTestFakeMotionEvent(display, -1, 0, 0, CurrentTime);
        XFlush(display);
    }

    void focus(Window window) const {
        XRaiseWindow(display, window);
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XFlush(display);
    }

    // Focuses the window and waits until the X server reports the keyboard focus on it, so that
    // the keys typed next go there; false when the program ends or stops getting on first.
    bool focusAndWait(LaunchedGame& game, Window window) const {
        return waitWhileRunning(game, [&] {
            focus(window);
            Window focused = 0;
            int revert = 0;
            XGetInputFocus(display, &focused, &revert);
            return focused == window;
        });
    }

    // The window's pixels, row by row (0xRRGGBB); empty when they cannot be read.
    std::vector<std::uint32_t> pixels(Window window) const {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, window, &attributes)) return {};
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (image == nullptr) return {};
        std::vector<std::uint32_t> out;
        out.reserve(static_cast<std::size_t>(attributes.width) * static_cast<std::size_t>(attributes.height));
        // Read straight from the image where its pixels are whole words: a pixel call each is
        // slow enough, polled by several tests at once, to starve the programs they watch.
        const bool words = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
        for (int y = 0; y < attributes.height; ++y) {
            const char* rowBytes = image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
            const auto* row = reinterpret_cast<const std::uint32_t*>(rowBytes);
            for (int x = 0; x < attributes.width; ++x) {
                // The front screens' accent line under the game's name pulses on its own, under
                // the full header or the compact one: both places are left out, so that a change
                // means the screen answered.
                const bool underName = x * 1280 < 320 * attributes.width;
                const bool fullLine = y * 720 >= 94 * attributes.height && y * 720 < 106 * attributes.height;
                const bool compactLine = y * 720 >= 48 * attributes.height && y * 720 < 60 * attributes.height;
                const bool accentLine = underName && (fullLine || compactLine);
                const std::uint32_t pixel = words ? row[x] : static_cast<std::uint32_t>(XGetPixel(image, x, y));
                out.push_back(accentLine ? 0u : pixel & 0xFFFFFFu);
            }
        }
        XDestroyImage(image);
        return out;
    }

    // Waits until the program has drawn a frame into the window: its pixels hold more than one
    // colour. False when the program ends or stops getting on first.
    bool waitForDrawnFrame(LaunchedGame& game, Window window) const {
        return waitWhileRunning(game, [&] {
            const std::vector<std::uint32_t> now = pixels(window);
            return std::any_of(now.begin(), now.end(), [&](std::uint32_t p) { return p != now.front(); });
        });
    }

    // Waits until the window shows something other than the pixels given: the program took
    // the key typed after they were read and drew its answer. For the front screens, which hold
    // still while no key comes. False when the program ends or stops getting on first.
    bool waitForChange(LaunchedGame& game, Window window, const std::vector<std::uint32_t>& before) const {
        return waitWhileRunning(game, [&] {
            const std::vector<std::uint32_t> now = pixels(window);
            return !now.empty() && now != before;
        });
    }

    // The window's pixels once two reads in a row agree: a screen still fading in or out is
    // not taken for the one a key will change. Empty when the program ends or stops getting on
    // first.
    std::vector<std::uint32_t> stillPixels(LaunchedGame& game, Window window) const {
        std::vector<std::uint32_t> last = pixels(window);
        std::vector<std::uint32_t> still;
        waitWhileRunning(game, [&] {
            std::vector<std::uint32_t> now = pixels(window);
            if (!now.empty() && now == last) still = now;
            last = std::move(now);
            return !still.empty();
        });
        return still;
    }

    // One key on a front screen, and the wait for the screen to answer it.
    bool pressKeyAndWaitForAnswer(LaunchedGame& game, Window window, KeySym symbol) const {
        const std::vector<std::uint32_t> before = stillPixels(game, window);
        if (before.empty()) return false;
        pressKey(window, symbol);
        return waitForChange(game, window, before);
    }

    // Presses and releases one key, as a player's keyboard would. The program takes keys in
    // the order typed; a test that needs the answer first waits for it. The focus is set each
    // time: other GUI tests may open windows on the same display meanwhile.
    void pressKey(Window window, KeySym symbol) const {
        focus(window);
        const KeyCode code = XKeysymToKeycode(display, symbol);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // pacing: a key held as a player holds it
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XFlush(display);
    }

    // Printable ASCII typed key by key, with Shift where the character needs it.
    void typeText(Window window, const std::string& text) const {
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
            std::this_thread::sleep_for(std::chrono::milliseconds(40));  // pacing: one key after another
        }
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

    void button(unsigned number, bool down) const {
        XTestFakeButtonEvent(display, number, down ? True : False, CurrentTime);
        XFlush(display);
    }

    // What a window manager sends when the player clicks the close button.
    void requestClose(Window window) const {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }

    // Saves the window's pixels as a PNG; false when they cannot be read.
    bool screenshot(Window window, const std::filesystem::path& path, int& width, int& height) const {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, window, &attributes)) return false;
        width = attributes.width;
        height = attributes.height;
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                  AllPlanes, ZPixmap);
        if (image == nullptr) return false;
        SDL_Surface* surface = SDL_CreateSurface(width, height, SDL_PIXELFORMAT_XRGB8888);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < width; ++x) row[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu;
        }
        XDestroyImage(image);
        const bool saved = IMG_SavePNG(surface, path.string().c_str());
        SDL_DestroySurface(surface);
        return saved;
    }
};

// Waits for text on the program's standard error, as long as the program runs and gets on.
inline bool waitForErrorText(LaunchedGame& game, const std::string& text) {
    return waitWhileRunning(game, [&] { return game.errors().find(text) != std::string::npos; });
}

// An X server of the test's own, so that no other test's window can take the keyboard focus
// while keys are typed. Waited for as long as it takes to say its display (a busy machine may take
// many seconds), and no longer than it runs: its pipe closes when it exits without a display.
// Stopped at scope end. -noreset keeps it from
// resetting (and refusing connections meanwhile) when its last client, such as a probe of the
// test's own, disconnects just before the game connects.
struct PrivateXServer {
    pid_t pid = -1;
    std::string name;  // ":N", empty when it did not start

    PrivateXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        while (pid > 0 && number.find('\n') == std::string::npos) {
            char buffer[32];
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;  // it exited without a display
            number.append(buffer, static_cast<std::size_t>(got));
        }
        close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
        if (!number.empty()) name = ":" + number;
    }
    ~PrivateXServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
};

}  // namespace vn::e2e
