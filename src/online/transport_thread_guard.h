// A check tests switch on: the thread that draws the frames must never make a request nor look up
// a host name. Once a thread is named, every request or lookup made on it reports the route to
// the handler (or ends the program with the route named, without one) before going out as usual.
#pragma once

#include <functional>
#include <string>
#include <thread>

namespace vn {

using TransportThreadViolation = std::function<void(const std::string& route)>;

void forbidTransportOnThread(std::thread::id frameThread, TransportThreadViolation onViolation = {});
void allowTransportOnEveryThread();
// Called by the transport before each request.
void checkTransportThread(const std::string& route);

}  // namespace vn
