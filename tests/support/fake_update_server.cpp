/*
 * Answers HTTP requests on the loopback interface from a map of scripted files, with plain sockets
 * and one background thread. The constructor binds, listens and starts the thread, which takes a
 * connection, reads the request head, looks up the path and sends one answer before it accepts the
 * next. The test's thread changes files and reads the recorded requests under the same mutex the
 * server thread takes. Waits for input and for a gate are cut into short slices, so stop() can end
 * them and join the thread.
 */
#include "fake_update_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <stdexcept>

namespace vn::test {
namespace {

constexpr int kPollSliceMs = 20;
// Spent one slice per poll round, even when data arrives at once: 3000 / 20 allows at most 150
// reads for a request head.
constexpr int kReadBudgetMs = 3000;
constexpr std::size_t kMaxHeadBytes = 64 * 1024;
const std::string kBasePath = "/updates/";

void sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL turns a client that hung up into an error return; without it SIGPIPE could
        // end the whole test process.
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

std::string lower(std::string text) {
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

FakeUpdateServer::FakeUpdateServer() {
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("fake update server: socket failed");
    const int yes = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listenFd_, 16) != 0) {
        // The destructor does not run when a constructor throws, so the socket is closed here.
        close(listenFd_);
        throw std::runtime_error("fake update server: bind failed");
    }
    socklen_t length = sizeof address;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, since the thread uses listenFd_ at once.
    thread_ = std::thread([this] { acceptLoop(); });
}

FakeUpdateServer::~FakeUpdateServer() { stop(); }

void FakeUpdateServer::stop() {
    // The exchange lets only the first call through, so an explicit stop() followed by the
    // destructor joins and closes once.
    if (stopping_.exchange(true)) return;
    // Joined before the close, so the thread never polls a descriptor that is already closed.
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
}

std::string FakeUpdateServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/updates"; }

void FakeUpdateServer::serve(const std::string& path, std::string body) {
    FakeUpdateFile file;
    file.body = std::move(body);
    serveFile(path, std::move(file));
}

void FakeUpdateServer::serveFile(const std::string& path, FakeUpdateFile file) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces an earlier entry for the same path; an answer already being prepared keeps its own
    // copy.
    files_[path] = std::move(file);
}

void FakeUpdateServer::remove(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_.erase(path);
}

std::vector<std::string> FakeUpdateServer::requestedPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requested_;
}

std::string FakeUpdateServer::lastUserAgent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return userAgent_;
}

void FakeUpdateServer::acceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // A timeout or an error both lead back to the stopping_ check.
        if (poll(&p, 1, kPollSliceMs) <= 0) continue;
        const int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        serveConnection(fd);
        close(fd);
    }
}

void FakeUpdateServer::serveConnection(int fd) {
    std::string head;
    int budget = kReadBudgetMs;
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (budget <= 0 || stopping_ || head.size() > kMaxHeadBytes) return;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, kPollSliceMs);
        budget -= kPollSliceMs;
        if (ready < 0) return;
        if (ready == 0) continue;
        char chunk[4096];
        const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) return;
        head.append(chunk, static_cast<std::size_t>(got));
    }
    const std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const std::size_t first = requestLine.find(' ');
    const std::size_t second = requestLine.find(' ', first + 1);
    if (first == std::string::npos || second == std::string::npos) return;
    std::string target = requestLine.substr(first + 1, second - first - 1);
    // "/updates/stable/a.json" becomes "stable/a.json"; a target outside the base is kept whole,
    // with its leading slash.
    std::string path = target.rfind(kBasePath, 0) == 0 ? target.substr(kBasePath.size()) : target;

    std::string agent;
    const std::string lowered = lower(head);
    const std::size_t agentAt = lowered.find("\r\nuser-agent:");
    if (agentAt != std::string::npos) {
        // 13 is the length of "\r\nuser-agent:". Lowering keeps the length, so the offset found in
        // the lowered copy also fits head, where the value keeps its case.
        const std::size_t start = head.find_first_not_of(' ', agentAt + 13);
        agent = head.substr(start, head.find("\r\n", start) - start);
    }

    FakeUpdateFile file;
    file.status = 404;
    file.body = "not found";
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the gate below, so a test can see that a request arrived while its
        // answer is still held.
        requested_.push_back(path);
        userAgent_ = agent;
        const auto found = files_.find(path);
        // Copied so the lock is not held during the wait and the send; the copy still shares the
        // gate with the test.
        if (found != files_.end()) file = found->second;
    }
    while (file.released && !file.released->load() && !stopping_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollSliceMs));  // pacing: held until released
    }
    std::string answer = "HTTP/1.1 " + std::to_string(file.status) + (file.status < 400 ? " OK" : " Error") + "\r\n";
    answer += "Connection: close\r\nContent-Type: application/octet-stream\r\n";
    if (!file.omitLength) {
        const long long length =
            file.announcedLength >= 0 ? file.announcedLength : static_cast<long long>(file.body.size());
        answer += "Content-Length: " + std::to_string(length) + "\r\n";
    }
    answer += "\r\n";
    answer += file.body;
    sendAll(fd, answer);
    shutdown(fd, SHUT_WR);
}

}  // namespace vn::test
