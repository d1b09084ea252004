/*
 * Runs an update or repair on a detached worker thread and publishes its progress through one
 * mutex-guarded Shared record, which the interface reads as copies. Starting a job claims the busy
 * flag; the worker then checks the server, compares versions, applies the plan and either hands a
 * new launcher to the helper or confirms the installed version. The mutex is held only for short
 * updates, never across network or file work. A repair takes the same steps as an update and
 * differs only in the words shown.
 */
#include "launcher/update_job.h"

#include "launcher/launcher_text.h"
#include "launcher/process_start.h"
#include "launcher/update/update_names.h"
#include "launcher/update/updater.h"
#include "launcher/update_words.h"

#include <unistd.h>

#include <ctime>
#include <thread>
#include <utility>

namespace vn {
namespace {

namespace fs = std::filesystem;

// Ends a job: busy drops under the same lock that stores the final state and words, so no reader
// sees an idle record with stale text. It locks the mutex itself, so a caller must not hold it.
void finish(Shared& shared, UpdateUiState state, const std::string& status, const std::string& detail) {
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.busy = false;
    shared.state = static_cast<std::int32_t>(state);
    shared.status = status;
    shared.detail = detail;
}

// Starts the update helper to put the staged launcher in place once this process has ended.
void handOverToHelper(const UpdateJob& job, const fs::path& stagedLauncher) {
    // By now apply has installed the other planned files, so if the release brought a new helper,
    // that is the one started here.
    const fs::path helper = job.installDir / update::helperBinaryName();
    const std::string launcher = (job.installDir / update::launcherBinaryName()).string();
    const bool started =
        startProgram(helper.parent_path(), helper,
                     {"--wait-pid", std::to_string(getpid()), "--replace", stagedLauncher.string(), "--target",
                      launcher, "--relaunch", launcher});
    // This job does not end the process itself; it raises quitRequested, which snapshot passes on.
    if (started) {
        std::lock_guard<std::mutex> lock(job.shared->mutex);
        job.shared->state = static_cast<std::int32_t>(UpdateUiState::Restarting);
        job.shared->status = "LAUNCHER UPDATED";
        job.shared->detail = "RESTARTING...";
        job.shared->quitRequested = true;  // busy stays set: no new job before the process ends
        return;
    }
    // busy is cleared, so REPAIR and REFRESH stay available and the launcher keeps running.
    finish(*job.shared, UpdateUiState::Failed, "LAUNCHER SELF-UPDATE FAILED", "COULD NOT START UPDATE HELPER");
}

}  // namespace

// Copies all fields under one lock, so the caller can read the result at leisure without blocking
// the worker.
Snapshot snapshot(Shared& shared) {
    std::lock_guard<std::mutex> lock(shared.mutex);
    Snapshot copy;
    copy.state = shared.state;
    copy.status = shared.status;
    copy.detail = shared.detail;
    copy.latestVersion = shared.latestVersion;
    copy.releaseNotes = shared.releaseNotes;
    copy.doneBytes = shared.doneBytes;
    copy.totalBytes = shared.totalBytes;
    copy.updatePending = shared.updatePending;
    copy.updateRequired = shared.updateRequired;
    copy.busy = shared.busy;
    copy.quitRequested = shared.quitRequested;
    copy.failedChecks = shared.failedChecks;
    return copy;
}

// Seconds since local midnight: 13:05:09 gives 46800 + 300 + 9 = 47109. A failed conversion gives
// 0, the same value as midnight. localtime_r fills a local struct, so the worker shares no static
// buffer with other threads.
int localTimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

// A version learned earlier wins even while a new check runs, because starting a job does not
// clear it.
std::string latestVersionText(const Snapshot& snap) {
    if (!snap.latestVersion.empty()) return snap.latestVersion;
    if (snap.busy || snap.state == static_cast<std::int32_t>(UpdateUiState::Starting)) return "CHECKING";
    return "UNKNOWN";
}

// The worker keeps a raw pointer to `shared` and is never joined, so the record must outlive the
// job. The other arguments are copied into the job.
void beginUpdateJob(Shared& shared, const fs::path& installDir, const std::string& channel, bool repair,
                    const std::string& keyFingerprint, TimeOfDayClock clock) {
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        // Test and set happen under one lock, so of two simultaneous calls only one starts a job
        // and the other returns without effect.
        if (shared.busy) return;
        shared.busy = true;
        shared.state = static_cast<std::int32_t>(UpdateUiState::Checking);
        shared.status = repair ? "CHECKING GAME FILES..." : "CHECKING FOR UPDATES...";
        shared.detail.clear();
        shared.doneBytes = 0;
        shared.totalBytes = 0;
    }
    std::thread(runUpdateJob, UpdateJob{&shared, installDir, channel, repair, keyFingerprint, std::move(clock)})
        .detach();
}

void runUpdateJob(UpdateJob job) {
    Shared& shared = *job.shared;
    update::Updater updater(job.installDir, job.keyFingerprint);
    // Read anew for each job, so a changed server address takes effect at the next check without a
    // restart.
    updater.serverUrl = trim(update::readTextFile(job.installDir / "data" / "update_server.txt"));
    update::UpdatePlan plan;
    std::string error;
    // Taken before the check, which can block for minutes, so the message names the time the
    // attempt began.
    const int triedAt = job.clock ? job.clock() : localTimeOfDay();
    if (!updater.check(job.channel, plan, error)) {
        int failedChecks = 0;
        {
            std::lock_guard<std::mutex> lock(shared.mutex);
            // Counts this failure too, so the first one in a row passes 1; a successful check
            // resets the count. The version and pending flags from an earlier check stay as they
            // were.
            failedChecks = ++shared.failedChecks;
        }
        // A repair compares the files with the release, so without the release nothing was checked.
        finish(shared, UpdateUiState::ServiceUnavailable,
               job.repair ? "GAME FILES NOT CHECKED" : "UPDATE SERVICE UNAVAILABLE",
               checkFailureDetail(error, failedChecks, triedAt));
        return;
    }

    const std::string local = localVersion(job.installDir);
    const std::string& latest = plan.manifest.version;
    const int order = update::compareVersion(local, latest);
    // Local 1.0.2 against 1.0.3 is pending even when no file differs, since apply must still write
    // the version marker. At equal versions, one missing or changed file is enough.
    const bool pending = order < 0 || (order == 0 && !plan.files.empty());
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.failedChecks = 0;
        shared.latestVersion = latest;
        shared.releaseNotes = plan.manifest.releaseNotes;
        shared.updatePending = pending;
        if (order > 0) {
            shared.updateRequired = false;
            shared.totalBytes = 0;
        } else {
            const std::string& minimum = plan.manifest.minimumOnlineVersion;
            // Only a pending update can be required. With local 1.0.2 and a minimum of 1.0.3 it
            // is, even if the manifest is not mandatory.
            shared.updateRequired = pending && (plan.manifest.mandatory ||
                                                (!minimum.empty() && update::compareVersion(local, minimum) < 0));
            shared.totalBytes = pending ? plan.totalBytes : 0;
        }
    }
    // A newer installation stops here, even for a repair: its files would differ from the older
    // release, and applying the plan would downgrade them.
    if (order > 0) {
        {
            std::lock_guard<std::mutex> lock(shared.mutex);
            shared.updatePending = false;
        }
        finish(shared, UpdateUiState::Ready, "READY TO PLAY",
               "INSTALLED " + local + " // SERVER " + latest + " // DOWNGRADE BLOCKED");
        return;
    }
    if (!pending) {
        finish(shared, UpdateUiState::Ready, "READY TO PLAY",
               job.repair ? "ALL GAME FILES INTACT // VERSION " + local : "VERSION " + local + " // " + job.channel);
        return;
    }

    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.state = static_cast<std::int32_t>(UpdateUiState::Downloading);
        shared.status = job.repair ? "REPAIRING GAME FILES..." : "DOWNLOADING UPDATE...";
        shared.detail = std::to_string(plan.files.size()) + " FILES REQUIRE UPDATE";
    }
    Shared* record = &shared;
    // Called on the worker thread from inside apply and takes the mutex each time, so apply must
    // run without the lock held or it would deadlock.
    auto progress = [record](std::uint64_t done, std::uint64_t total) {
        std::lock_guard<std::mutex> lock(record->mutex);
        record->doneBytes = done;
        record->totalBytes = total;
    };
    fs::path stagedLauncher;
    if (!updater.apply(plan, progress, error, &stagedLauncher)) {
        // updatePending keeps the value set after the check, so the update still shows as pending
        // after a failure.
        finish(shared, UpdateUiState::Failed, "UPDATE FAILED - TRY AGAIN", updateFailureWords(error));
        return;
    }
    // Set only when the plan held the launcher's own executable. The other files and the version
    // marker are already in place; if the helper cannot start, a later check finds the old
    // launcher's hash still differing and plans it again.
    if (!stagedLauncher.empty()) {
        handOverToHelper(job, stagedLauncher);
        return;
    }

    const std::string installed = localVersion(job.installDir);
    // Reads the version back from the installation instead of trusting apply's result. The
    // comparison is by number, so "1.0" and "1.0.0" count as equal.
    if (update::compareVersion(installed, latest) != 0) {
        {
            std::lock_guard<std::mutex> lock(shared.mutex);
            shared.updatePending = true;
        }
        finish(shared, UpdateUiState::Failed, "VERSION MARKER UPDATE FAILED",
               "EXPECTED " + latest + " // FOUND " + installed);
        return;
    }
    {
        // The flags are settled before finish clears busy, so a reader that sees the job ended
        // with success no longer sees the update as pending or required.
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.latestVersion = latest;
        shared.updatePending = false;
        shared.updateRequired = false;
        shared.doneBytes = shared.totalBytes;
    }
    finish(shared, UpdateUiState::Ready, "READY TO PLAY",
           (job.repair ? "GAME FILES REPAIRED // VERSION " : "INSTALLED VERSION ") + installed);
}

}  // namespace vn
