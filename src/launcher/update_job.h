// The launcher's update job: one check-and-install run on a detached background thread, so the
// window never waits on the network. The job and the window share one record under a mutex;
// the window draws from a copy taken once per frame. At most one job runs at a time. Every
// failure ends the job in a readable state (service unavailable or failed) with `busy` cleared.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

namespace vn {

enum class UpdateUiState : std::int32_t {
    Starting = 0,
    Checking = 1,
    Downloading = 2,
    Ready = 3,
    ServiceUnavailable = 4,
    Failed = 5,
    Restarting = 6,
};

struct Shared {
    std::mutex mutex;  // guards every other field
    std::int32_t state = static_cast<std::int32_t>(UpdateUiState::Starting);
    std::string status = "STARTING...";
    std::string detail;
    std::string latestVersion;
    std::string releaseNotes;
    std::uint64_t doneBytes = 0;
    std::uint64_t totalBytes = 0;
    bool updatePending = false;
    bool updateRequired = false;
    bool busy = false;
    bool quitRequested = false;
    std::int32_t failedChecks = 0;  // checks failed one after another since the last good one
};

struct Snapshot {
    std::int32_t state = 0;
    std::string status;
    std::string detail;
    std::string latestVersion;
    std::string releaseNotes;
    std::uint64_t doneBytes = 0;
    std::uint64_t totalBytes = 0;
    bool updatePending = false;
    bool updateRequired = false;
    bool busy = false;
    bool quitRequested = false;
    std::int32_t failedChecks = 0;
};

// Seconds since local midnight: when a check was tried. Tests pass their own.
using TimeOfDayClock = std::function<int()>;
int localTimeOfDay();

// What a job thread owns: its own copies of everything but the record.
struct UpdateJob {
    Shared* shared = nullptr;
    std::filesystem::path installDir;
    std::string channel;
    bool repair = false;
    std::string keyFingerprint;  // of the public key file the manifest's signature must verify with
    TimeOfDayClock clock;
};

Snapshot snapshot(Shared& shared);

// Starts a job unless one is running (then does nothing). The record must outlive the job.
void beginUpdateJob(Shared& shared, const std::filesystem::path& installDir, const std::string& channel,
                    bool repair, const std::string& keyFingerprint, TimeOfDayClock clock = localTimeOfDay);

// The LATEST line: the version of the last good check; "CHECKING" while a check runs or before
// the first; "UNKNOWN" when no check running has found one.
std::string latestVersionText(const Snapshot& snap);

// The job's body, run on the job thread; `busy` must already be set for it.
void runUpdateJob(UpdateJob job);

}  // namespace vn
