#include "fake_online_service.h"

#include "online/transport_clock.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iterator>
#include <set>
#include <stdexcept>

namespace vn::test {
namespace {

constexpr int kPollSliceMs = 20;
constexpr int kHoldSliceMs = 2;  // how often a held answer looks at the clock and the client
constexpr int kReadBudgetMs = 3000;             // a client that stalls mid-request is dropped
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;
constexpr std::size_t kMaxConnections = 256;

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Reads more bytes into buffer; false on close, error, stop or when the budget runs out.
bool readMore(int fd, std::string& buffer, const std::atomic<bool>& stopping, int& budgetMs) {
    while (budgetMs > 0 && !stopping) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, kPollSliceMs);
        budgetMs -= kPollSliceMs;
        if (ready < 0) return false;
        if (ready == 0) continue;
        char chunk[8192];
        const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
    return false;
}

void sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

const char* reasonText(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

bool parseHead(const std::string& head, FakeRequest& request) {
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const auto firstSpace = requestLine.find(' ');
    const auto secondSpace = requestLine.find(' ', firstSpace == std::string::npos ? 0 : firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos) return false;
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const auto question = request.target.find('?');
    request.path = request.target.substr(0, question);
    if (question != std::string::npos) request.query = request.target.substr(question + 1);

    std::size_t pos = request.query.find("action=");
    if (pos == 0 || (pos != std::string::npos && request.query[pos - 1] == '&')) {
        const std::size_t start = pos + 7;
        request.route = request.query.substr(start, request.query.find('&', start) - start);
    }

    while (lineEnd != std::string::npos && lineEnd + 2 < head.size()) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        request.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return true;
}

FakeAnswer heldAnswer() { return FakeAnswer{200, "", true}; }

// The connections whose answers are held now, each while its hold runs.
std::mutex heldMutex;
std::multiset<int> heldConnections;
std::mutex releasesMutex;
std::multiset<std::int64_t> releasesHeld;  // when the slowed answers held now go out

std::atomic<int> answersOnSteps{0};  // SlowedAnswersGoOnSteps records alive
std::atomic<std::int64_t> answersLetGoBy{0};

// Whether a slowed answer due at untilMs may go out, as far as the steps of the clock go.
bool letGoOnSteps(std::int64_t untilMs) { return answersOnSteps.load() == 0 || answersLetGoBy.load() >= untilMs; }

// True once the client has closed its end: nothing it sent is still waiting for an answer.
bool clientGone(int fd, int waitMs) {
    pollfd p{fd, POLLIN | POLLRDHUP, 0};
    const int ready = poll(&p, 1, waitMs);
    if (ready < 0) return true;
    if (ready == 0) return false;
    if ((p.revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0) return true;
    char chunk[512];
    return recv(fd, chunk, sizeof chunk, 0) <= 0;  // anything more it sends is not asked for
}

}  // namespace

// A hold counts only while its client is still there: one whose client closed its end (it gave the
// request up) would otherwise pass for the client's next request under way until the hold's next
// look, which a busy machine may put off. The closed end shows at once, so it is looked at here.
int heldRequestsInProcess() {
    std::lock_guard lock(heldMutex);
    int held = 0;
    for (const int fd : heldConnections) {
        pollfd p{fd, POLLRDHUP, 0};
        const bool closed = poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0;
        if (!closed) ++held;
    }
    return held;
}

int heldRequestsDue(std::int64_t nowMs) {
    if (answersOnSteps.load() > 0) nowMs = std::min(nowMs, answersLetGoBy.load());
    std::lock_guard lock(releasesMutex);
    return static_cast<int>(std::distance(releasesHeld.begin(), releasesHeld.upper_bound(nowMs)));
}

SlowedAnswersGoOnSteps::SlowedAnswersGoOnSteps() {
    if (answersOnSteps.fetch_add(1) == 0) answersLetGoBy.store(transportClockNowMs());
}
SlowedAnswersGoOnSteps::~SlowedAnswersGoOnSteps() { answersOnSteps.fetch_sub(1); }

void letGoSlowedAnswersDueBy(std::int64_t nowMs) {
    std::int64_t before = answersLetGoBy.load();
    while (before < nowMs && !answersLetGoBy.compare_exchange_weak(before, nowMs)) {
    }
}

std::string FakeRequest::header(const std::string& name) const {
    const std::string wanted = lower(name);
    for (const auto& [key, value] : headers) {
        if (lower(key) == wanted) return value;
    }
    return {};
}

bool FakeRequest::hasHeader(const std::string& name) const {
    const std::string wanted = lower(name);
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return lower(h.first) == wanted; });
}

std::string FakeRequest::params() const {
    const std::string prefix = "action=" + route;
    if (query.rfind(prefix, 0) != 0) return query;
    if (query.size() == prefix.size()) return {};
    return query.substr(prefix.size() + 1);
}

FakeOnlineService::FakeOnlineService() : FakeOnlineService(0) {}

FakeOnlineService::FakeOnlineService(int port) : FakeOnlineService(port, "127.0.0.1") {}

FakeOnlineService::FakeOnlineService(int port, const std::string& host) : host_(host) {
    if (port < 0 || port > 65535) throw std::runtime_error("fake service: no such port");
    in_addr bound{};
    if (inet_pton(AF_INET, host.c_str(), &bound) != 1) throw std::runtime_error("fake service: no such address " + host);
    // Non-blocking: the accept is made under the lock (see quiet()) and must never wait there.
    listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0) throw std::runtime_error("fake service: socket failed");
    const int yes = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr = bound;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t length = sizeof address;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listenFd_, 32) != 0 ||
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(listenFd_);
        throw std::runtime_error("fake service: cannot listen on " + host +
                                 (port > 0 ? ":" + std::to_string(port) : std::string()));
    }
    port_ = ntohs(address.sin_port);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

FakeOnlineService::~FakeOnlineService() { stop(); }

std::string FakeOnlineService::apiUrl() const {
    return "http://" + host_ + ":" + std::to_string(port_) + "/vantrel/api.php";
}

void FakeOnlineService::answer(const std::string& route, std::string body, int status) {
    handle(route, [body = std::move(body), status](const FakeRequest&) { return FakeAnswer{status, body, false}; });
}

void FakeOnlineService::answerOnce(const std::string& route, std::string body, int status) {
    std::lock_guard lock(mutex_);
    once_[route].push_back(FakeAnswer{status, std::move(body), false});
}

void FakeOnlineService::handle(const std::string& route, std::function<FakeAnswer(const FakeRequest&)> handler) {
    std::lock_guard lock(mutex_);
    standing_[route] = std::move(handler);
}

void FakeOnlineService::hang(const std::string& route) {
    handle(route, [](const FakeRequest&) { return heldAnswer(); });
}

std::vector<FakeRequest> FakeOnlineService::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<FakeRequest> FakeOnlineService::requestsFor(const std::string& route) const {
    std::lock_guard lock(mutex_);
    std::vector<FakeRequest> matching;
    for (const FakeRequest& request : requests_) {
        if (request.route == route) matching.push_back(request);
    }
    return matching;
}

std::size_t FakeOnlineService::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

bool FakeOnlineService::quiet() const {
    std::lock_guard lock(mutex_);
    if (unread_ > 0 || listenFd_ < 0) return unread_ == 0;
    // A connection the kernel holds for the next accept is a request not yet read either.
    pollfd p{listenFd_, POLLIN, 0};
    return poll(&p, 1, 0) <= 0;
}

void FakeOnlineService::forgetUnread() {
    std::lock_guard lock(mutex_);
    --unread_;
}

void FakeOnlineService::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void FakeOnlineService::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    stopSignal_.notify_all();
    if (acceptThread_.joinable()) acceptThread_.join();
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
    std::vector<Connection> connections;
    {
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    for (Connection& connection : connections) connection.thread.join();
}

FakeAnswer FakeOnlineService::answerFor(const FakeRequest& request) {
    std::function<FakeAnswer(const FakeRequest&)> handler;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        --unread_;  // logged: no longer unread
        // Held before the scripts are asked, so a held request uses up no one-shot answer.
        const int limit = hangAfter;
        if (limit >= 0 && answeredCount_ >= limit) return heldAnswer();
        ++answeredCount_;
        auto queued = once_.find(request.route);
        if (queued != once_.end() && !queued->second.empty()) {
            FakeAnswer next = std::move(queued->second.front());
            queued->second.pop_front();
            return next;
        }
        auto standing = standing_.find(request.route);
        if (standing != standing_.end()) handler = standing->second;
    }
    if (handler) return handler(request);
    return FakeAnswer{404, "{\"ok\":false,\"error\":\"unknown_route\"}", false};
}

bool FakeOnlineService::holdAnswer(int fd, std::int64_t untilMs, const std::function<bool()>& release) {
    {
        std::lock_guard lock(heldMutex);
        heldConnections.insert(fd);
    }
    // Only an answer the clock alone lets go is due at a time; one the test releases is not.
    const bool dueByClock = untilMs >= 0 && !release;
    if (dueByClock) {
        std::lock_guard lock(releasesMutex);
        releasesHeld.insert(untilMs);
    }
    bool released = false;
    while (!stopping_) {
        if (untilMs >= 0 && transportClockNowMs() >= untilMs && (!dueByClock || letGoOnSteps(untilMs)) &&
            (!release || release())) {
            released = true;
            break;
        }
        if (clientGone(fd, kHoldSliceMs)) break;
    }
    // No longer held first, then no longer due: an answer let go is on its way to a client still
    // waiting for it, and in between it counts as one or the other, so the test clock stays put
    // however long a busy machine keeps this thread from sending it.
    {
        std::lock_guard lock(heldMutex);
        heldConnections.erase(heldConnections.find(fd));
    }
    if (released && lettingGo) lettingGo();
    if (dueByClock) {
        std::lock_guard lock(releasesMutex);
        releasesHeld.erase(releasesHeld.find(untilMs));
    }
    return released;
}

bool FakeOnlineService::stopsWithin(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return stopSignal_.wait_for(lock, wait, [this] { return stopping_.load(); });
}

void FakeOnlineService::acceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (poll(&p, 1, kPollSliceMs) <= 0) continue;
        // Taken and counted as unread in one step under the lock: quiet() finds it in the kernel's
        // queue or in the count, never between the two.
        std::lock_guard lock(mutex_);
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        for (auto it = connections_.begin(); it != connections_.end();) {
            if (*it->done) {
                it->thread.join();
                it = connections_.erase(it);
            } else {
                ++it;
            }
        }
        if (connections_.size() >= kMaxConnections) {
            close(fd);
            continue;
        }
        ++unread_;
        auto done = std::make_shared<std::atomic<bool>>(false);
        connections_.push_back(Connection{std::thread([this, fd, done] {
                                              serveConnection(fd);
                                              *done = true;
                                          }),
                                          done});
    }
}

void FakeOnlineService::serveConnection(int fd) {
    // A connection given up before its request was read in full is no longer unread either.
    const auto dropUnread = [&] {
        close(fd);
        forgetUnread();
    };
    int budgetMs = kReadBudgetMs;
    std::string buffer;
    std::size_t headEnd = std::string::npos;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (buffer.size() > kMaxHeaderBytes || !readMore(fd, buffer, stopping_, budgetMs)) {
            dropUnread();
            return;
        }
    }
    FakeRequest request;
    if (!parseHead(buffer.substr(0, headEnd + 2), request)) {
        dropUnread();
        return;
    }
    std::size_t contentLength = 0;
    const std::string lengthText = request.header("Content-Length");
    if (!lengthText.empty()) {
        try {
            contentLength = std::stoul(lengthText);
        } catch (...) {
            contentLength = kMaxBodyBytes + 1;
        }
    }
    if (contentLength > kMaxBodyBytes) {
        dropUnread();
        return;
    }
    if (lower(request.header("Expect")) == "100-continue") sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
    buffer.erase(0, headEnd + 4);
    while (buffer.size() < contentLength) {
        if (!readMore(fd, buffer, stopping_, budgetMs)) {
            dropUnread();
            return;
        }
    }
    request.body = buffer.substr(0, contentLength);

    // Read with its part of a millisecond counted whole: an answer held until readAtMs + latency on
    // the clock's whole milliseconds is held at least the whole latency.
    const std::int64_t readAtMs = transportClockCeilMs();
    const FakeAnswer reply = answerFor(request);
    const int delayMs = latencyMs;
    const bool answers = !reply.neverAnswer && delayMs <= 0 && !reply.heldUntil;
    const std::int64_t untilMs = reply.neverAnswer ? -1 : readAtMs + std::max(delayMs, 0);
    if (!answers && !holdAnswer(fd, untilMs, reply.neverAnswer ? std::function<bool()>() : reply.heldUntil)) {
        close(fd);
        return;
    }
    if (reply.closeUnanswered) {
        close(fd);
        return;
    }
    std::string response = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonText(reply.status) + "\r\n";
    response += "Content-Type: application/json\r\n";
    response += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n";
    if (reply.dripEveryMs > 0) {
        sendAll(fd, response);
        // Until the client gives up (the send fails) or the service stops.
        for (const char byte : reply.body) {
            if (stopsWithin(std::chrono::milliseconds(reply.dripEveryMs))) break;
            if (send(fd, &byte, 1, MSG_NOSIGNAL) != 1) break;
        }
        close(fd);
        return;
    }
    response += reply.body;
    sendAll(fd, response);
    shutdown(fd, SHUT_WR);
    close(fd);
}

}  // namespace vn::test
