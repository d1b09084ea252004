// The settings file written off the frame thread. Each change is held on the frame until the
// player has let the settings rest for SETTINGS_SAVE_QUIET_MS (holding Right on a slider steps it
// many times and writes it once); the newest values then go to a thread of the writer's own,
// which writes whatever is newest when it gets to it. Ending the writer writes what is still held
// or waiting before the thread stops, so nothing changed before the game ends is lost.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "core/settings.h"

namespace vn {

// How long the settings must rest before they are written.
inline constexpr std::uint64_t SETTINGS_SAVE_QUIET_MS = 1000;
// The status line of a write that failed: the values stay in use and the next change tries again.
inline constexpr const char* SETTINGS_NOT_SAVED_STATUS = "SETTINGS NOT SAVED // THE FILE COULD NOT BE WRITTEN";

struct SettingsWriter {
    // How one write is made, on the writer's thread; true when the file holds the values.
    std::function<bool(const AppSettings&)> write = [](const AppSettings& s) {
        return saveSettings(s, defaultSettingsPath());
    };

    // The frame's side: the newest values not yet handed over, and when they last changed.
    std::optional<AppSettings> held;
    std::uint64_t lastChangeMs = 0;

    // Shared with the thread, under mutex.
    std::mutex mutex;
    std::condition_variable wake;  // values handed over, or the end asked for
    std::condition_variable idle;  // a write finished
    std::optional<AppSettings> waiting;  // handed over, not yet taken by the thread
    bool writing = false;
    bool ending = false;
    std::uint64_t writesDone = 0;   // writes made, failed or not
    int failuresUnreported = 0;     // failed writes the frame has not said yet
    std::thread thread;

    SettingsWriter() = default;
    ~SettingsWriter();
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;
};

// On the frame: the settings changed to s at nowMs; they are written once they rested.
void settingsChanged(SettingsWriter& writer, const AppSettings& s, std::uint64_t nowMs);
// Once a frame: hands the held values to the thread once they rested (starting it the first
// time). True when it handed them over.
bool handOverRestedSettings(SettingsWriter& writer, std::uint64_t nowMs);
// Once a frame: how many writes failed since the last call.
int takeSettingsWriteFailures(SettingsWriter& writer);
// Whether nothing is held, waiting or being written.
bool settingsWritesSettled(SettingsWriter& writer);
// Waits (up to limit, a hang guard) until the values handed over are written; true when they are.
bool waitForSettingsWrites(SettingsWriter& writer, std::chrono::milliseconds limit);
// Hands over what is held, waits for it to be written and stops the thread: at the game's end.
void finishSettingsWrites(SettingsWriter& writer);

}  // namespace vn
