/*
 * Passes settings from the frame to a writing thread through two slots: held, which only the
 * frame's functions touch, and waiting, which the mutex guards. handOver moves the first into the
 * second and starts the thread if none is running; writeUntilEnded empties the second and makes
 * the write outside the lock, so the frame is not blocked by the file. The destructor goes through
 * finishSettingsWrites, which joins the thread before the members it uses are destroyed.
 */
#include "core/settings_writer.h"

#include <utility>

namespace vn {
namespace {

void writeUntilEnded(SettingsWriter& writer) {
    std::unique_lock lock(writer.mutex);
    for (;;) {
        writer.wake.wait(lock, [&writer] { return writer.waiting.has_value() || writer.ending; });
        if (!writer.waiting) return;  // ending, with everything written
        const AppSettings values = *std::exchange(writer.waiting, std::nullopt);
        // Set under the same lock that emptied waiting, so settingsWritesSettled cannot see a gap
        // between taking the values and writing them.
        writer.writing = true;
        lock.unlock();
        const bool ok = writer.write(values);
        lock.lock();
        writer.writing = false;
        writer.writesDone += 1;
        if (!ok) writer.failuresUnreported += 1;
        writer.idle.notify_all();
    }
}

void handOver(SettingsWriter& writer) {
    if (!writer.held) return;
    {
        std::lock_guard lock(writer.mutex);
        writer.waiting = std::exchange(writer.held, std::nullopt);
    }
    if (!writer.thread.joinable()) {
        writer.ending = false;
        writer.thread = std::thread(writeUntilEnded, std::ref(writer));
    }
    writer.wake.notify_one();
}

}  // namespace

SettingsWriter::~SettingsWriter() { finishSettingsWrites(*this); }

void settingsChanged(SettingsWriter& writer, const AppSettings& s, std::uint64_t nowMs) {
    writer.held = s;
    writer.lastChangeMs = nowMs;
}

bool handOverRestedSettings(SettingsWriter& writer, std::uint64_t nowMs) {
    // A change at 5000 is handed over from 6000 on; another at 5400 moves that to 6400.
    if (!writer.held || nowMs < writer.lastChangeMs + SETTINGS_SAVE_QUIET_MS) return false;
    handOver(writer);
    return true;
}

int takeSettingsWriteFailures(SettingsWriter& writer) {
    std::lock_guard lock(writer.mutex);
    return std::exchange(writer.failuresUnreported, 0);
}

bool settingsWritesSettled(SettingsWriter& writer) {
    std::lock_guard lock(writer.mutex);
    return !writer.held && !writer.waiting && !writer.writing;
}

bool waitForSettingsWrites(SettingsWriter& writer, std::chrono::milliseconds limit) {
    std::unique_lock lock(writer.mutex);
    // Values still held do not count here, so they neither delay the wait nor make it fail.
    return writer.idle.wait_for(lock, limit, [&writer] { return !writer.waiting && !writer.writing; });
}

void finishSettingsWrites(SettingsWriter& writer) {
    handOver(writer);
    if (!writer.thread.joinable()) return;
    {
        std::lock_guard lock(writer.mutex);
        writer.ending = true;
    }
    writer.wake.notify_one();
    writer.thread.join();
}

}  // namespace vn
