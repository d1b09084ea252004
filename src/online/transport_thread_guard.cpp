/*
 * Holds one forbidden thread and its handler under a mutex, plus an atomic flag that lets
 * checkTransportThread return without locking while no thread is forbidden.
 */
#include "online/transport_thread_guard.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace vn {
namespace {

std::atomic<bool> guardOn{false};
std::mutex guardMutex;
std::thread::id forbiddenThread;
TransportThreadViolation violationHandler;

}  // namespace

void forbidTransportOnThread(std::thread::id frameThread, TransportThreadViolation onViolation) {
    std::lock_guard lock(guardMutex);
    forbiddenThread = frameThread;
    violationHandler = std::move(onViolation);
    guardOn.store(true);
}

void allowTransportOnEveryThread() {
    std::lock_guard lock(guardMutex);
    guardOn.store(false);
    forbiddenThread = std::thread::id();
    violationHandler = nullptr;
}

void checkTransportThread(const std::string& route) {
    if (!guardOn.load()) return;
    TransportThreadViolation handler;
    {
        std::lock_guard lock(guardMutex);
        if (std::this_thread::get_id() != forbiddenThread) return;
        // Copied so that the handler runs after the lock is released; a handler that calls
        // allowTransportOnEveryThread would otherwise lock guardMutex a second time on the same
        // thread.
        handler = violationHandler;
    }
    if (handler) {
        handler(route);
        return;
    }
    std::fprintf(stderr, "request \"%s\" made on the frame thread\n", route.c_str());
    std::abort();
}

}  // namespace vn
