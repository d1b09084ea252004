#include "test_clock.h"

#include <atomic>
#include <thread>

#include "fake_online_service.h"
#include "online/transport_clock.h"

namespace vn::test {
namespace {

std::atomic<std::int64_t> clockMs{10'000'000};
std::atomic<int> transportUsers{0};  // TransportOnTestClock records alive, a TestClock's among them
std::atomic<bool> inUse{false};

}  // namespace

std::int64_t testClockNowMs() { return clockMs.load(); }

TransportOnTestClock::TransportOnTestClock() {
    if (transportUsers.fetch_add(1) == 0) useTransportClock(&testClockNowMs);
}
TransportOnTestClock::~TransportOnTestClock() {
    if (transportUsers.fetch_sub(1) == 1) useTransportClock(nullptr);
}

TestClock::TestClock() { inUse.store(true); }
TestClock::~TestClock() { inUse.store(false); }

bool testClockInUse() { return inUse.load(); }

bool testClockSettled() {
    const std::int64_t now = clockMs.load();
    // The holds are counted before the transfers: a request that starts between the two counts
    // is then among the transfers, never taken for settled on an older hold's count.
    const int held = heldRequestsInProcess();
    const int underWay = transfersUnderWay();
    return underWay <= held && transfersOverdue(now) == 0 && heldRequestsDue(now) == 0;
}

bool advanceTestClock(std::int64_t ms, const std::function<bool()>& busy) {
    // The answers this reading made due go out before the clock leaves it.
    letGoSlowedAnswersDueBy(clockMs.load());
    const auto guard = std::chrono::steady_clock::now() + HANG_GUARD;  // a hang guard, not a verdict
    while (!testClockSettled() || (busy && busy())) {
        if (std::chrono::steady_clock::now() >= guard) return false;
        // Pacing while the worker, the poller or a stand-in finishes what is due.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    clockMs.fetch_add(ms);
    return true;
}

bool TestClock::advance(std::int64_t ms, const std::function<bool()>& busy) { return advanceTestClock(ms, busy); }

}  // namespace vn::test

namespace vn::test {

bool waitUntil(const std::function<bool()>& done) {
    const auto guard = std::chrono::steady_clock::now() + HANG_GUARD;  // a hang guard only
    while (!done()) {
        if (std::chrono::steady_clock::now() >= guard) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // pacing: the other side works meanwhile
    }
    return true;
}

}  // namespace vn::test
