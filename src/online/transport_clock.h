// The clock the transport times its requests by, and the requests under way. The game keeps the
// steady clock; a test points the whole process at a clock of its own, so that a request's time
// limit runs out when the test's clock says so, however busy the machine is, and the test's
// clock can hold still while an answer is on its way.
#pragma once

#include <cstdint>
#include <thread>

namespace vn {

using TransportClockMs = std::int64_t (*)();

// From now on every client without a clock of its own times its requests by clock; null: the
// steady clock again.
void useTransportClock(TransportClockMs clock);
// Milliseconds of the transport's clock: the one set by useTransportClock, or the steady clock
// (its whole milliseconds, the rest cut off).
std::int64_t transportClockNowMs();
// The same clock read with a part of a millisecond counted as a whole one: no moment it is read
// at lies after it. A clock set by useTransportClock counts whole milliseconds and reads as it is.
std::int64_t transportClockCeilMs();

// Requests of this process from the moment they start until their answer is read or they fail.
int transfersUnderWay();
// Of those, the ones made on thread.
int transfersUnderWayOn(std::thread::id thread);
// Of those, the ones whose time limit is at or before nowMs: they are about to fail as timed out.
int transfersOverdue(std::int64_t nowMs);
// Held by the transport around each request.
struct TransferUnderWay {
    TransferUnderWay();
    ~TransferUnderWay();
    TransferUnderWay(const TransferUnderWay&) = delete;
    TransferUnderWay& operator=(const TransferUnderWay&) = delete;
    // The request's time limit, on the clock it is timed by.
    void endsAt(std::int64_t limitMs);
    std::thread::id thread = std::this_thread::get_id();
    bool limited = false;
    std::int64_t limitMs = 0;
};

}  // namespace vn
