/*
 * Each request under way is a TransferUnderWay object: its constructor enters its thread in one
 * multiset, endsAt enters its limit in another, and its destructor takes out what was entered. The
 * counting functions read both sets under the same mutex.
 */
#include "online/transport_clock.h"

#include <atomic>
#include <iterator>
#include <chrono>
#include <mutex>
#include <set>

namespace vn {
namespace {

std::atomic<TransportClockMs> injectedClock{nullptr};
std::mutex limitsMutex;
// Requests may share a limit, hence a multiset. A request that has not called endsAt is absent
// here but still counted in threadsUnderWay.
std::multiset<std::int64_t> limitsUnderWay;
std::multiset<std::thread::id> threadsUnderWay;

}  // namespace

void useTransportClock(TransportClockMs clock) { injectedClock.store(clock); }

std::int64_t transportClockNowMs() {
    if (const TransportClockMs clock = injectedClock.load()) return clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t transportClockCeilMs() {
    if (const TransportClockMs clock = injectedClock.load()) return clock();
    return std::chrono::ceil<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int transfersUnderWay() {
    std::lock_guard lock(limitsMutex);
    return static_cast<int>(threadsUnderWay.size());
}

int transfersOverdue(std::int64_t nowMs) {
    std::lock_guard lock(limitsMutex);
    // A limit equal to nowMs counts: limits 100, 200 and 300 at nowMs 200 give 2.
    return static_cast<int>(std::distance(limitsUnderWay.begin(), limitsUnderWay.upper_bound(nowMs)));
}

int transfersUnderWayOn(std::thread::id thread) {
    std::lock_guard lock(limitsMutex);
    return static_cast<int>(threadsUnderWay.count(thread));
}

TransferUnderWay::TransferUnderWay() {
    std::lock_guard lock(limitsMutex);
    threadsUnderWay.insert(thread);
}

TransferUnderWay::~TransferUnderWay() {
    std::lock_guard lock(limitsMutex);
    // Erasing through find removes one entry; erasing by value would drop other requests' equal
    // limits too.
    if (limited) limitsUnderWay.erase(limitsUnderWay.find(limitMs));
    threadsUnderWay.erase(threadsUnderWay.find(thread));
}

void TransferUnderWay::endsAt(std::int64_t ms) {
    std::lock_guard lock(limitsMutex);
    // A repeated call replaces the earlier limit.
    if (limited) limitsUnderWay.erase(limitsUnderWay.find(limitMs));
    limited = true;
    limitMs = ms;
    limitsUnderWay.insert(ms);
}

}  // namespace vn
