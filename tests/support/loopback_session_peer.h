// A stand-in session server for tests: a UDP socket on 127.0.0.1 (an ephemeral port) that
// answers hellos ("Q|" + ticket) as told, sends scripted datagrams to the client, and captures
// every datagram the client sends. It can be pumped from the test's own thread (deterministic,
// e.g. from a client's sleep hook) or run on a background thread. Socket failures throw
// std::runtime_error at construction; later send or receive trouble is ignored and shows up as
// missing captures.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vn::test {

struct LoopbackSessionPeer {
    enum class HelloAnswer { accept, refuse, silent };

    // How hellos are answered: accept sends acceptReply (by default "O|" + instance + "|" +
    // player), refuse sends refuseReply, silent sends nothing.
    HelloAnswer helloAnswer = HelloAnswer::accept;
    std::int64_t instanceId = 0;
    std::int64_t playerId = 0;
    std::string acceptReply;  // empty: the default acknowledgement above
    std::string refuseReply = "X|ticket_rejected";

    LoopbackSessionPeer();
    // On this port of 127.0.0.1 (0: one the system chooses); throws when it is taken.
    explicit LoopbackSessionPeer(std::uint16_t port);
    // On this port of another IPv4 address of the machine; throws when the address is not one.
    LoopbackSessionPeer(std::uint16_t port, const std::string& host);
    ~LoopbackSessionPeer();
    LoopbackSessionPeer(const LoopbackSessionPeer&) = delete;
    LoopbackSessionPeer& operator=(const LoopbackSessionPeer&) = delete;

    // "<host>:<port>", the endpoint text a client opens.
    std::string endpoint() const;
    std::uint16_t port() const { return boundPort; }

    // Receives what is waiting: waits up to waitMs for the first datagram, then takes every
    // datagram already queued without waiting. Captures each and answers hellos. Returns how
    // many datagrams it took.
    int pump(int waitMs);

    // Pumps until at least count datagrams have been captured in total or waitMs passed.
    bool waitForCaptured(std::size_t count, int waitMs);

    // Sends one datagram to the client (the sender of the last datagram received); false when
    // no client has spoken yet.
    bool send(const std::string& text);
    // Sends the same datagram from a second socket on another port, as a stranger would.
    bool sendFromStranger(const std::string& text);
    // How many datagrams the peer itself has sent to the client (hello answers included), so a
    // test can drain until the client has taken them all: loopback delivery may lag behind the
    // send on a loaded machine.
    std::size_t sentToClient() const { return sentCount.load(); }

    // Every datagram received so far, in arrival order, and the ones starting with a prefix.
    std::vector<std::string> captured() const;
    // The same datagrams with who sent each (the sender's address as bytes, for sendTo): a
    // session peer with several clients answers each one.
    struct Heard {
        std::string text;
        std::string sender;
    };
    std::vector<Heard> capturedWithSenders() const;
    // Sends one datagram to a sender of capturedWithSenders; false when that fails.
    bool sendTo(const std::string& sender, const std::string& text);
    std::vector<std::string> capturedWithPrefix(const std::string& prefix) const;
    void clearCaptured();

    // Background mode: a thread pumps every few milliseconds until stopThread or destruction.
    void startThread();
    void stopThread();

    int socketFd = -1;
    int strangerFd = -1;
    std::uint16_t boundPort = 0;
    std::string host = "127.0.0.1";

private:
    mutable std::mutex lock;
    std::vector<std::string> datagrams;
    std::vector<std::string> senders;  // beside datagrams, one each
    std::vector<std::uint8_t> clientAddress;
    std::thread worker;
    std::atomic<bool> running{false};
    std::atomic<std::size_t> sentCount{0};

    void answerHello();
    bool sendOn(int fd, const std::string& text);
};

}  // namespace vn::test
