// A clock of the test's own for the whole process. The transport times requests by it, the
// stand-in services hold slowed answers by it, and a game set on it counts its timers by it. It
// moves only when the test moves it, and only once every request under way is one a stand-in holds
// on purpose: a quick answer never runs out of time however busy the machine is, a slowed one
// takes as many steps of the clock as its delay, and a silent one times out exactly when the
// clock passes its time limit.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace vn::test {

// The clock's milliseconds; it starts far from 0, so that no timer of the game reads as unset.
std::int64_t testClockNowMs();

// While alive, the transport times every request by the test clock, which stands still unless a
// TestClock moves it: a request then never runs out of time, however long a busy machine keeps
// its answer. Several may be alive at once (a fixture's and a rig's TestClock): the transport
// keeps the test clock until the last one ends.
struct TransportOnTestClock {
    TransportOnTestClock();
    ~TransportOnTestClock();
    TransportOnTestClock(const TransportOnTestClock&) = delete;
    TransportOnTestClock& operator=(const TransportOnTestClock&) = delete;
};

// While alive, the transport times every request by the test clock, and the test moves it.
struct TestClock {
    TransportOnTestClock transport;
    TestClock();
    ~TestClock();
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    // Moves the clock on by ms once every request under way is held by a stand-in, none has run
    // past its time limit without noticing yet, no slowed answer is due and busy() is false. False, with the clock
    // not moved, when that did not happen within the hang guard (a minute of the machine's time).
    // busy: what else must be settled first, e.g. a job a game's worker has taken but not yet sent.
    bool advance(std::int64_t ms, const std::function<bool()>& busy = {});
    std::int64_t nowMs() const { return testClockNowMs(); }
    // The milliseconds for the game's own clock (Game::nowMs).
    static std::uint64_t gameNowMs() { return static_cast<std::uint64_t>(testClockNowMs()); }
};

// Whether requests under way and held answers are settled at the clock's present reading.
bool testClockSettled();
// TestClock::advance for code that holds no TestClock of its own.
bool advanceTestClock(std::int64_t ms, const std::function<bool()>& busy = {});
// Whether a TestClock is alive: the transport and the stand-ins count on it.
bool testClockInUse();

// The hang guard of tests on the test clock: the longest a test waits, by the machine's clock, for
// something it can observe. Far above any need; reaching it means the thing never happens.
inline constexpr std::chrono::seconds HANG_GUARD{60};
inline constexpr int HANG_GUARD_MS = static_cast<int>(std::chrono::milliseconds(HANG_GUARD).count());

// Polls done until it holds; false once the hang guard has passed. For what another thread or
// process brings about by itself (a datagram taken in, a file written).
bool waitUntil(const std::function<bool()>& done);

}  // namespace vn::test
