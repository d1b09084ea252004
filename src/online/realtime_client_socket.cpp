// The session socket: opening and closing, sending one datagram, accepting datagrams only from
// the server, the handshake and the per-frame drain.
#include "online/realtime_client.h"
#include "online/realtime_client_text.h"
#include "online/transport_thread_guard.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vn {
namespace {

// receiveOne reads at most this much into a buffer one byte larger, which leaves room for the
// closing zero.
constexpr std::size_t kMaxDatagram = 8191;
constexpr int kReceiveBufferBytes = 524288;
constexpr int kSendBufferBytes = 262144;
// UDP may lose the hello or its answer, so it is sent again at this interval until the handshake
// ends.
constexpr std::uint64_t kHelloIntervalMs = 180;
constexpr int kHandshakeReadsPerRound = 8;
constexpr int kHandshakePauseMs = 10;
// Caps the datagrams read in one frame; together with the time limit it keeps a flood from holding
// up the frame.
constexpr int kDrainBudget = 96;
constexpr std::uint64_t kDrainTimeLimitMs = 2;

// A steady clock never goes back when the system time is set, so the differences taken from it
// hold.
std::uint64_t steadyNowMs() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 1000000);
}

// A signal ends nanosleep early with the rest in left, and the loop sleeps that rest. 1250 ms is
// split into 1 s and 250000000 ns, as tv_nsec must stay below one second.
void sleepResumingOnSignal(int ms) {
    timespec want{};
    want.tv_sec = ms / 1000;
    want.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    timespec left{};
    while (nanosleep(&want, &left) != 0 && errno == EINTR) want = left;
}

// The sender must be the server itself: same family, port and address.
bool senderIsPeer(const RealtimeClient& client, const sockaddr_storage& sender,
                  socklen_t senderLength) {
    // peerAddress is empty until openSocketTo has chosen an address, and until then no sender
    // matches.
    if (senderLength < 1 || client.peerAddress.empty()) return false;
    // The stored bytes are copied into a properly aligned structure before they are read as an
    // address of either family.
    sockaddr_storage peer{};
    std::memcpy(&peer, client.peerAddress.data(),
                std::min(client.peerAddress.size(), sizeof peer));
    if (sender.ss_family != peer.ss_family) return false;
    if (sender.ss_family == AF_INET) {
        // A shorter length means the kernel didn't fill in the whole address, so its fields can't
        // be compared.
        if (senderLength < static_cast<socklen_t>(sizeof(sockaddr_in))) return false;
        const auto& a = reinterpret_cast<const sockaddr_in&>(sender);
        const auto& b = reinterpret_cast<const sockaddr_in&>(peer);
        // Both sides are in network byte order, so they compare without conversion.
        return a.sin_port == b.sin_port &&
               std::memcmp(&a.sin_addr, &b.sin_addr, sizeof a.sin_addr) == 0;
    }
    if (sender.ss_family == AF_INET6) {
        if (senderLength < static_cast<socklen_t>(sizeof(sockaddr_in6))) return false;
        const auto& a = reinterpret_cast<const sockaddr_in6&>(sender);
        const auto& b = reinterpret_cast<const sockaddr_in6&>(peer);
        return a.sin6_port == b.sin6_port &&
               std::memcmp(&a.sin6_addr, &b.sin6_addr, sizeof a.sin6_addr) == 0;
    }
    return false;
}

// Tells the reading loops how to go on: rejected means read the next one, empty means stop for
// now, failed means the socket reported an error. An empty datagram from the server also gives
// empty.
enum class Receive { accepted, rejected, empty, failed };

// Reads one datagram. An accepted one is counted and its text (up to the first zero byte)
// stored in text; a failure leaves its code in lastError.
Receive receiveOne(RealtimeClient& client, std::string& text) {
    char buffer[kMaxDatagram + 1];
    sockaddr_storage sender{};
    // Goes in as the room in sender and comes back as the length of the address written there.
    socklen_t senderLength = 128;
    const ssize_t got = recvfrom(static_cast<int>(client.socketFd), buffer, kMaxDatagram, 0,
                                 reinterpret_cast<sockaddr*>(&sender), &senderLength);
    if (got < 0) {
        // The socket doesn't block, so this only means that nothing is waiting.
        if (errno == EAGAIN || errno == EWOULDBLOCK) return Receive::empty;
        client.lastError = "realtime_recv_" + std::to_string(errno);
        return Receive::failed;
    }
    // The sender is checked first: an empty datagram ends the peer's records for this frame, and a
    // stranger's must not.
    if (!senderIsPeer(client, sender, senderLength)) {
        client.packetsRejected += 1;
        return Receive::rejected;
    }
    if (got == 0) return Receive::empty;
    buffer[got] = '\0';
    client.bytesReceived += static_cast<std::uint64_t>(got);
    client.packetsReceived += 1;
    // Set for accepted datagrams only, so lastPacketAgeMs measures the silence of the server and
    // not of strangers.
    client.lastPacketMs = client.now();
    // Needs the zero put in above, or strlen would run on into bytes that were never received.
    text.assign(buffer, std::strlen(buffer));
    return Receive::accepted;
}

// One address the endpoint's host resolved to, as a socket is opened on it.
struct PeerCandidate {
    int family = 0;
    int socketType = 0;
    int protocol = 0;
    std::vector<std::uint8_t> address;
};

// The endpoint's addresses; with AI_NUMERICHOST only a numeric address is taken, with no lookup.
bool lookUpPeer(const std::string& host, const std::string& port, int flags, std::vector<PeerCandidate>& peers) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    hints.ai_flags = flags;
    addrinfo* results = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &results) != 0 || results == nullptr) {
        if (results != nullptr) freeaddrinfo(results);
        return false;
    }
    for (const addrinfo* entry = results; entry != nullptr; entry = entry->ai_next) {
        // The address bytes are copied because freeaddrinfo releases the whole list before the
        // caller uses them.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(entry->ai_addr);
        peers.push_back({entry->ai_family, entry->ai_socktype, entry->ai_protocol,
                         std::vector<std::uint8_t>(bytes, bytes + entry->ai_addrlen)});
    }
    freeaddrinfo(results);
    return true;
}

// The socket on the first address one opens on; false with the reason in lastError.
bool openSocketTo(RealtimeClient& client, const std::vector<PeerCandidate>& peers) {
    int fd = -1;
    const PeerCandidate* chosen = nullptr;
    // Opening a UDP socket contacts nobody, so this finds the first address family the system
    // supports, not the first host that answers.
    for (const PeerCandidate& peer : peers) {
        fd = ::socket(peer.family, peer.socketType, peer.protocol);
        if (fd >= 0) {
            chosen = &peer;
            break;
        }
    }
    if (chosen == nullptr) {
        client.lastError = "realtime_socket_failed";
        return false;
    }
    // The flags are read first so that setting O_NONBLOCK keeps the others. The handshake and the
    // drain rely on it: on a blocking socket their last read would wait for the next datagram and
    // hold up the frame.
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        ::close(fd);
        client.lastError = "realtime_nonblock_failed";
        return false;
    }
    // The results are not checked: if the system refuses a size, the socket still works with the
    // one it has.
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kReceiveBufferBytes, sizeof kReceiveBufferBytes);
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSendBufferBytes, sizeof kSendBufferBytes);
    // Stored only when nothing can fail any more, so a failed attempt leaves the client without a
    // socket or peer.
    client.peerAddress = chosen->address;
    client.peerAddressLength = static_cast<std::uint32_t>(chosen->address.size());
    client.socketFd = fd;
    return true;
}

}  // namespace

// Shared by the lookup thread and the client under the mutex. found and peers mean something only
// once done is true.
struct RealtimeHostLookup {
    std::mutex mutex;
    bool done = false;
    bool found = false;
    std::vector<PeerCandidate> peers;
};

namespace {

// The lookup runs on a thread of its own that outlives a link closed meanwhile: the record is
// shared, and the thread only ever writes its answer into it.
std::shared_ptr<RealtimeHostLookup> startHostLookup(const std::string& host, const std::string& port) {
    auto lookup = std::make_shared<RealtimeHostLookup>();
    // Everything is captured by value, so the thread needs nothing from the client, which may be
    // gone before the resolver answers.
    std::thread([lookup, host, port] {
        checkTransportThread("realtime host lookup " + host);
        std::vector<PeerCandidate> peers;
        const bool found = lookUpPeer(host, port, 0, peers);
        // Locked only after the slow lookup, so a frame asking for the answer waits no longer than
        // these few assignments take.
        std::lock_guard lock(lookup->mutex);
        lookup->found = found;
        lookup->peers = std::move(peers);
        lookup->done = true;
    }).detach();
    return lookup;
}

}  // namespace

// Both the clock and the pause can be replaced. Without a clock now() uses the steady one, and
// without a pause handshakeWithin doesn't sleep.
RealtimeClient::RealtimeClient() : clockMs(steadyNowMs), sleepMs(sleepResumingOnSignal) {}

RealtimeClient::~RealtimeClient() { close(); }

std::uint64_t RealtimeClient::now() const { return clockMs ? clockMs() : steadyNowMs(); }

// True doesn't yet mean there is a socket: for a host name only the lookup has begun, and
// handshakeRound opens the socket once the answer is in.
bool RealtimeClient::open(const std::string& endpoint, const std::string& ticketText,
                          std::int64_t instance, std::int64_t localPlayer) {
    // Also clears what the lines below leave out: the killed enemies, attack counters and
    // last-seen times. Kept over, they would make enemies of the new instance dead from the start
    // wherever ids repeat.
    close();
    std::string host;
    std::string port;
    if (!realtime::splitEndpoint(endpoint, host, port)) {
        lastError = "bad_realtime_endpoint";
        return false;
    }
    ticket = ticketText;
    instanceId = instance;
    localPlayerId = localPlayer;
    authorityId = 0;
    stateSequence = 0;
    hitSequence = 0;
    players.clear();
    enemies.clear();
    loot.clear();
    securedLootIds.clear();
    // Counts the opening as a packet, so the age of the last one starts at 0 and not at the
    // maximum.
    lastPacketMs = now();
    lastStateSendMs = 0;
    lastDownedSendMs = 0;
    lastStateBody.clear();
    lastDownedBody.clear();
    packetsSent = 0;
    packetsReceived = 0;
    bytesSent = 0;
    bytesReceived = 0;
    packetsRejected = 0;
    snapshotsTaken = 0;
    pendingSelfReviveHp = 0;
    lastError.clear();

    std::vector<PeerCandidate> peers;
    if (!lookUpPeer(host, port, AI_NUMERICHOST | AI_NUMERICSERV, peers)) {
        // A name: asked of the resolver off this thread, which may be the one drawing the frames.
        hostLookup = startHostLookup(host, port);
        return true;
    }
    if (openSocketTo(*this, peers)) return true;
    const std::string reason = lastError;
    close();
    lastError = reason;
    return false;
}

// May be called again on a closed client, as open() and the destructor do. The last error and the
// traffic counters are left alone, so they can still be read afterwards.
void RealtimeClient::close() {
    if (socketFd >= 0) ::close(static_cast<int>(socketFd));
    socketFd = -1;
    // A lookup still under way ends on its own thread; its answer is no longer wanted.
    hostLookup.reset();
    helloDueMs = 0;
    handshakeUntilMs = 0;
    peerAddress.clear();
    peerAddressLength = 0;
    ticket.clear();
    instanceId = 0;
    localPlayerId = 0;
    authorityId = 0;
    stateSequence = 0;
    hitSequence = 0;
    players.clear();
    enemies.clear();
    loot.clear();
    securedLootIds.clear();
    killedEnemyIds.clear();
    playerAttackCounters.clear();
    playerLastSeenMs.clear();
    lastPacketMs = 0;
    lastStateSendMs = 0;
    lastDownedSendMs = 0;
    lastStateBody.clear();
    lastDownedBody.clear();
    pendingSelfReviveHp = 0;
}

bool RealtimeClient::sendPacket(const std::string& packet) {
    // Also the case while the host name is still being looked up.
    if (socketFd < 0) {
        lastError = "realtime_not_open";
        return false;
    }
    const ssize_t sent = sendto(static_cast<int>(socketFd), packet.data(), packet.size(), 0,
                                reinterpret_cast<const sockaddr*>(peerAddress.data()),
                                static_cast<socklen_t>(peerAddressLength));
    if (sent < 0) {
        // A full send buffer loses the datagram the way the network might.
        if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
        lastError = "realtime_send_" + std::to_string(errno);
        return false;
    }
    if (static_cast<std::size_t>(sent) < packet.size()) {
        lastError = "realtime_partial_send";
        return false;
    }
    packetsSent += 1;
    bytesSent += packet.size();
    return true;
}

// The blocking form of the handshake: it repeats handshakeRound with pauses until the round is
// done or fails, or the wait is over. A wait of 0 or less times out without a single round.
bool RealtimeClient::handshakeWithin(int waitMs) {
    if (!isOpen()) {
        lastError = "realtime_not_open";
        return false;
    }
    const std::uint64_t limit = now() + static_cast<std::uint64_t>(std::max(waitMs, 0));
    // Makes the hello due at once, even if one was sent shortly before.
    helloDueMs = 0;
    // The pauses count too: on a clock that stands still within a frame (a game's own clock) the
    // wait still ends once it paused for waitMs.
    int pausedMs = 0;
    for (;;) {
        // With waitMs 50 on a clock that stands still, five rounds with five pauses of 10 ms bring
        // pausedMs to 50, and the sixth pass ends here.
        if (now() >= limit || pausedMs >= waitMs) {
            lastError = "realtime_handshake_timeout";
            return false;
        }
        const HandshakeRound round = handshakeRound();
        if (round != HandshakeRound::waiting) return round == HandshakeRound::done;
        if (sleepMs) sleepMs(kHandshakePauseMs);
        pausedMs += kHandshakePauseMs;
    }
}

// Sets the deadline for a caller that runs handshakeRound itself, say once a frame. At 0 the
// rounds have no deadline of their own.
void RealtimeClient::handshakeGoesOnFor(int ms) { handshakeUntilMs = now() + static_cast<std::uint64_t>(std::max(ms, 0)); }

RealtimeClient::HandshakeRound RealtimeClient::handshakeRound() {
    // Each final result goes through here, so the deadline of a finished handshake can't fail a
    // later one.
    const auto end = [this](HandshakeRound how) {
        if (how != HandshakeRound::waiting) handshakeUntilMs = 0;
        return how;
    };
    if (!isOpen()) {
        lastError = "realtime_not_open";
        return end(HandshakeRound::failed);
    }
    const std::uint64_t roundStart = now();
    if (handshakeUntilMs != 0 && roundStart >= handshakeUntilMs) {
        lastError = "realtime_handshake_timeout";
        return end(HandshakeRound::failed);
    }
    if (hostLookup != nullptr) {
        std::vector<PeerCandidate> peers;
        bool found = false;
        {
            std::lock_guard lock(hostLookup->mutex);
            // The deadline stays set, so a resolver that never answers still ends in the timeout
            // above.
            if (!hostLookup->done) return HandshakeRound::waiting;
            found = hostLookup->found;
            peers = std::move(hostLookup->peers);
        }
        // Comes after the inner block because the lock must be released first: this may be the
        // last reference, and the mutex goes with the record.
        hostLookup.reset();
        if (!found) {
            lastError = "realtime_dns_failed";
            return end(HandshakeRound::failed);
        }
        if (!openSocketTo(*this, peers)) return end(HandshakeRound::failed);
    }
    // A hello sent at 1000 makes the next one due at 1180; rounds in between only read.
    if (roundStart >= helloDueMs) {
        if (!sendPacket("Q|" + ticket)) return end(HandshakeRound::failed);
        helloDueMs = roundStart + kHelloIntervalMs;
    }
    // Bounds the work of one round. Rejected datagrams use up reads too, so strangers can't keep
    // the loop going.
    for (int read = 0; read < kHandshakeReadsPerRound; ++read) {
        std::string text;
        const Receive got = receiveOne(*this, text);
        if (got == Receive::failed) return end(HandshakeRound::failed);
        if (got == Receive::empty) break;
        if (got == Receive::rejected) continue;
        if (text.rfind("O|", 0) == 0) {
            const auto fields = realtime::split(text, '|');
            // Both ids must match, so a late answer to an earlier session is skipped and the wait
            // goes on.
            if (fields.size() >= 3 && realtime::toI64(fields[1], 0) == instanceId &&
                realtime::toI64(fields[2], 0) == localPlayerId) {
                lastError.clear();
                return end(HandshakeRound::done);
            }
            continue;
        }
        if (text.rfind("X|", 0) == 0) {
            lastError = text;
            return end(HandshakeRound::failed);
        }
        // The answer itself may be lost or overtaken. A snapshot that brings an authority or a
        // player shows just as well that the server has let this client in, so the state is
        // checked and not the result.
        parseSnapshot(text);
        if (authorityId > 0 || !players.empty()) {
            lastError.clear();
            return end(HandshakeRound::done);
        }
    }
    return HandshakeRound::waiting;
}

std::uint64_t RealtimeClient::lastPacketAgeMs() const {
    // No link is open, so the age is greater than any limit it may be held against.
    if (lastPacketMs == 0) return std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t current = now();
    // A clock that reads earlier than the last packet gives 0; the unsigned difference would wrap
    // round to a huge age.
    return current < lastPacketMs ? 0 : current - lastPacketMs;
}

// The result tells whether the socket still works, not whether anything came in: a frame with
// nothing to read returns true.
bool RealtimeClient::drainSnapshots() {
    bool changed = false;
    const std::uint64_t limit = now() + kDrainTimeLimitMs;
    // The time limit is checked after a datagram, not before: a thread paused between taking
    // the limit and the first read would otherwise read nothing at all this frame.
    for (int budget = kDrainBudget; budget > 0; --budget) {
        std::string text;
        const Receive got = receiveOne(*this, text);
        if (got == Receive::failed) return false;
        if (got == Receive::empty) break;
        // A rejected datagram changes nothing but still uses up budget and time.
        if (got == Receive::accepted && applyRealtimeDatagram(*this, text)) changed = true;
        if (now() >= limit) break;
    }
    // A change in the game state shows that the link works, so an older error, even a refusal read
    // in this same drain, is dropped.
    if (changed) lastError.clear();
    return true;
}

}  // namespace vn
