/*
 * Runs a UDP peer over two non-blocking sockets: the main one hears and answers clients, while the
 * second only sends, so its datagrams arrive from another port. All receiving happens in pump,
 * which records each datagram with its sender, remembers that sender as the client and answers
 * hellos through send. The getters copy those records out under the same lock, so a test can read
 * them while the background thread pumps. The hello settings are read outside that lock and belong
 * in place before startThread.
 */
#include "loopback_session_peer.h"

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vn::test {
namespace {

// Returns a bound descriptor that the caller owns and must close. A null portOut means the caller
// does not need the port.
int openLoopbackSocket(std::uint16_t port, std::uint16_t* portOut, const std::string& host = "127.0.0.1") {
    in_addr bound{};
    // The address is parsed before a socket exists, so this throw has no descriptor to release.
    // inet_pton takes numeric IPv4 text only, so a host name throws here too.
    if (inet_pton(AF_INET, host.c_str(), &bound) != 1) throw std::runtime_error("loopback peer: no such address " + host);
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) throw std::runtime_error("loopback peer: socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr = bound;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("loopback peer: bind failed" + (port > 0 ? " on port " + std::to_string(port) : std::string()));
    }
    // With port 0 the system picks the port during bind, so the real number has to be read back
    // from the socket.
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    if (portOut != nullptr) *portOut = ntohs(address.sin_port);
    // pump's receive loop ends when recvfrom fails on an empty queue; on a blocking socket it
    // would hang there instead.
    const int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    // Asks for 1048576 bytes each way so that bursts can queue between pumps; the system may grant
    // less, and the result is not checked.
    const int bufferBytes = 1 << 20;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof bufferBytes);
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bufferBytes, sizeof bufferBytes);
    return fd;
}

}  // namespace

LoopbackSessionPeer::LoopbackSessionPeer() : LoopbackSessionPeer(0) {}

LoopbackSessionPeer::LoopbackSessionPeer(std::uint16_t port) : LoopbackSessionPeer(port, "127.0.0.1") {}

LoopbackSessionPeer::LoopbackSessionPeer(std::uint16_t port, const std::string& bindHost) : host(bindHost) {
    socketFd = openLoopbackSocket(port, &boundPort, host);
    // The destructor does not run when this constructor throws, so the first socket is closed by
    // hand.
    try {
        strangerFd = openLoopbackSocket(0, nullptr);
    } catch (...) {
        ::close(socketFd);
        throw;
    }
}

LoopbackSessionPeer::~LoopbackSessionPeer() {
    // The thread polls socketFd, so it must be joined before the descriptors are closed.
    stopThread();
    ::close(socketFd);
    ::close(strangerFd);
}

std::string LoopbackSessionPeer::endpoint() const {
    return host + ":" + std::to_string(boundPort);
}

int LoopbackSessionPeer::pump(int waitMs) {
    pollfd waiting{socketFd, POLLIN, 0};
    // A timeout and a poll error both count as nothing taken.
    if (poll(&waiting, 1, waitMs) <= 0) return 0;
    int taken = 0;
    for (;;) {
        // Larger than any UDP payload over IPv4, so no datagram is cut short.
        char buffer[65536];
        sockaddr_storage sender{};
        socklen_t senderLength = sizeof sender;
        const ssize_t got = recvfrom(socketFd, buffer, sizeof buffer, 0,
                                     reinterpret_cast<sockaddr*>(&sender), &senderLength);
        // An empty datagram gives 0 and is captured like the others; only an error ends the loop.
        if (got < 0) break;
        std::string text(buffer, static_cast<std::size_t>(got));
        {
            // This block must end before answerHello, because sendOn locks the same non-recursive
            // mutex.
            std::lock_guard<std::mutex> guard(lock);
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(&sender);
            // The latest sender replaces the earlier one, so with several clients send reaches
            // whoever spoke last.
            clientAddress.assign(bytes, bytes + senderLength);
            datagrams.push_back(text);
            senders.emplace_back(reinterpret_cast<const char*>(bytes), senderLength);
        }
        taken += 1;
        if (text.rfind("Q|", 0) == 0) answerHello();
    }
    return taken;
}

void LoopbackSessionPeer::answerHello() {
    switch (helloAnswer) {
        case HelloAnswer::accept:
            // With instanceId 7 and playerId 3 the default reply is "O|7|3".
            send(acceptReply.empty()
                     ? "O|" + std::to_string(instanceId) + "|" + std::to_string(playerId)
                     : acceptReply);
            break;
        case HelloAnswer::refuse:
            send(refuseReply);
            break;
        case HelloAnswer::silent:
            break;
    }
}

// The count covers everything held since the last clearCaptured, not just new arrivals. With
// waitMs 0 it checks once and returns without pumping.
bool LoopbackSessionPeer::waitForCaptured(std::size_t count, int waitMs) {
    // waitMs is a hang guard for a datagram on its way, or a short look that nothing more comes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        if (captured().size() >= count) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        if (running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // pacing: the peer's thread takes it in
        } else {
            pump(static_cast<int>(left.count()));
        }
    }
}

// Copies the address under the lock and sends after releasing it, so a send never holds up
// capturing.
bool LoopbackSessionPeer::sendOn(int fd, const std::string& text) {
    std::vector<std::uint8_t> address;
    {
        std::lock_guard<std::mutex> guard(lock);
        address = clientAddress;
    }
    if (address.empty()) return false;
    const ssize_t sent = sendto(fd, text.data(), text.size(), 0,
                                reinterpret_cast<const sockaddr*>(address.data()),
                                static_cast<socklen_t>(address.size()));
    return sent == static_cast<ssize_t>(text.size());
}

// Only full sends through the main socket are counted; sendFromStranger calls sendOn directly and
// leaves the count alone.
bool LoopbackSessionPeer::send(const std::string& text) {
    if (!sendOn(socketFd, text)) return false;
    sentCount += 1;
    return true;
}

// The sender text is the raw socket address stored by pump, handed back to sendto unchanged. The
// remembered client stays as it was.
bool LoopbackSessionPeer::sendTo(const std::string& sender, const std::string& text) {
    if (sender.empty()) return false;
    const ssize_t sent = sendto(socketFd, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(sender.data()),
                                static_cast<socklen_t>(sender.size()));
    if (sent != static_cast<ssize_t>(text.size())) return false;
    sentCount += 1;
    return true;
}

bool LoopbackSessionPeer::sendFromStranger(const std::string& text) {
    return sendOn(strangerFd, text);
}

std::vector<std::string> LoopbackSessionPeer::captured() const {
    std::lock_guard<std::mutex> guard(lock);
    return datagrams;
}

std::vector<LoopbackSessionPeer::Heard> LoopbackSessionPeer::capturedWithSenders() const {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<Heard> heard;
    heard.reserve(datagrams.size());
    for (std::size_t i = 0; i < datagrams.size(); ++i) heard.push_back({datagrams[i], senders[i]});
    return heard;
}

std::vector<std::string> LoopbackSessionPeer::capturedWithPrefix(const std::string& prefix) const {
    std::vector<std::string> matching;
    for (const std::string& text : captured()) {
        if (text.rfind(prefix, 0) == 0) matching.push_back(text);
    }
    return matching;
}

// Both lists are emptied together to keep their indexes paired. The client address stays, so send
// still works afterwards.
void LoopbackSessionPeer::clearCaptured() {
    std::lock_guard<std::mutex> guard(lock);
    datagrams.clear();
    senders.clear();
}

void LoopbackSessionPeer::startThread() {
    // The exchange makes a second start a no-op, so a running worker is not overwritten.
    if (running.exchange(true)) return;
    worker = std::thread([this] {
        while (running) pump(5);
    });
}

void LoopbackSessionPeer::stopThread() {
    // Only the call that flips the flag joins, so the destructor may follow an explicit stop. The
    // worker's 5 ms poll limit bounds how long an idle thread takes to notice.
    if (!running.exchange(false)) return;
    if (worker.joinable()) worker.join();
}

}  // namespace vn::test
