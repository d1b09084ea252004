// The settings file written off the frame: values held until they rested, the newest written,
// the last change written when the writer ends, failures handed to the frame once.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/settings_writer.h"

namespace vn {
namespace {

constexpr std::chrono::seconds HANG_GUARD{60};

AppSettings withMaster(int volume) {
    AppSettings s = defaultSettings();
    s.masterVolume = volume;
    return s;
}

// Records what the writer wrote and on which thread; a write can be held at its start.
struct WriteLog {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> masters;
    std::vector<std::thread::id> threads;
    bool hold = false;
    bool holding = false;
    bool fail = false;

    void attach(SettingsWriter& writer) {
        writer.write = [this](const AppSettings& s) {
            std::unique_lock lock(mutex);
            holding = true;
            changed.notify_all();
            changed.wait(lock, [this] { return !hold; });
            holding = false;
            masters.push_back(s.masterVolume);
            threads.push_back(std::this_thread::get_id());
            return !fail;
        };
    }
    void release() {
        std::lock_guard lock(mutex);
        hold = false;
        changed.notify_all();
    }
    bool waitHolding() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, HANG_GUARD, [this] { return holding; });
    }
};

TEST(SettingsWriter, ChangesAreHeldUntilTheyRestedThenWrittenOnceOffTheCallersThread) {
    WriteLog log;
    SettingsWriter writer;
    log.attach(writer);
    settingsChanged(writer, withMaster(95), 1000);
    settingsChanged(writer, withMaster(90), 1200);
    settingsChanged(writer, withMaster(85), 1400);
    EXPECT_FALSE(handOverRestedSettings(writer, 1400 + SETTINGS_SAVE_QUIET_MS - 1));
    EXPECT_FALSE(settingsWritesSettled(writer));
    EXPECT_TRUE(handOverRestedSettings(writer, 1400 + SETTINGS_SAVE_QUIET_MS));
    ASSERT_TRUE(waitForSettingsWrites(writer, HANG_GUARD));
    EXPECT_TRUE(settingsWritesSettled(writer));
    EXPECT_EQ(log.masters, std::vector<int>{85});
    ASSERT_EQ(log.threads.size(), 1u);
    EXPECT_NE(log.threads[0], std::this_thread::get_id());
    EXPECT_FALSE(handOverRestedSettings(writer, 99999)) << "nothing new to write";
}

// Values handed over while a write is under way are written once, the newest of them.
TEST(SettingsWriter, WhatWaitsBehindAWriteIsWrittenOnceWithTheNewestValues) {
    WriteLog log;
    log.hold = true;
    SettingsWriter writer;
    log.attach(writer);
    settingsChanged(writer, withMaster(95), 0);
    ASSERT_TRUE(handOverRestedSettings(writer, SETTINGS_SAVE_QUIET_MS));
    ASSERT_TRUE(log.waitHolding());
    settingsChanged(writer, withMaster(60), 5000);
    ASSERT_TRUE(handOverRestedSettings(writer, 5000 + SETTINGS_SAVE_QUIET_MS));
    settingsChanged(writer, withMaster(40), 7000);
    ASSERT_TRUE(handOverRestedSettings(writer, 7000 + SETTINGS_SAVE_QUIET_MS));
    log.release();
    ASSERT_TRUE(waitForSettingsWrites(writer, HANG_GUARD));
    EXPECT_EQ(log.masters, (std::vector<int>{95, 40}));
}

// The game ends right after a change: the change did not rest, and is written all the same.
TEST(SettingsWriter, EndingWritesTheLastChangeThatDidNotRest) {
    WriteLog log;
    {
        SettingsWriter writer;
        log.attach(writer);
        settingsChanged(writer, withMaster(70), 0);
        ASSERT_TRUE(handOverRestedSettings(writer, SETTINGS_SAVE_QUIET_MS));
        ASSERT_TRUE(waitForSettingsWrites(writer, HANG_GUARD));
        settingsChanged(writer, withMaster(65), 2000);
        finishSettingsWrites(writer);
        EXPECT_EQ(log.masters, (std::vector<int>{70, 65}));
    }
    {
        SettingsWriter writer;  // never handed anything: its end writes what it holds
        log.attach(writer);
        settingsChanged(writer, withMaster(30), 0);
    }
    EXPECT_EQ(log.masters, (std::vector<int>{70, 65, 30}));
}

TEST(SettingsWriter, AFailedWriteIsTakenByTheFrameOnce) {
    WriteLog log;
    log.fail = true;
    SettingsWriter writer;
    log.attach(writer);
    settingsChanged(writer, withMaster(50), 0);
    ASSERT_TRUE(handOverRestedSettings(writer, SETTINGS_SAVE_QUIET_MS));
    ASSERT_TRUE(waitForSettingsWrites(writer, HANG_GUARD));
    EXPECT_EQ(takeSettingsWriteFailures(writer), 1);
    EXPECT_EQ(takeSettingsWriteFailures(writer), 0);
}

}  // namespace
}  // namespace vn
