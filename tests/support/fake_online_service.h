// A loopback stand-in for the online service: a small HTTP/1.1 server on 127.0.0.1 with an
// ephemeral port, on its own thread, answering each "?action=<route>" with a scripted JSON body
// and recording every request it receives. Started by the constructor, stopped by stop() or the
// destructor; every wait inside is bounded, and a request that cannot be read is dropped.
// latencyMs and hangAfter make the whole service slow or silent, for trying how the game bears it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vn::test {

struct FakeRequest {
    std::string method;  // "GET" or "POST"
    std::string target;  // path and query as sent
    std::string path;    // before "?"
    std::string query;   // after "?", empty without one
    std::string route;   // the value of "action=" in the query
    std::vector<std::pair<std::string, std::string>> headers;  // in order received
    std::string body;

    // Value of the first header with this name (case-insensitive); empty when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
    // Query without the leading "action=<route>" and its "&": the request's own keys.
    std::string params() const;
};

struct FakeAnswer {
    int status = 200;
    std::string body;
    bool neverAnswer = false;  // hold the connection open without answering until the client or stop() ends it
    bool closeUnanswered = false;  // close the connection as soon as the request is read
    int dripEveryMs = 0;           // above 0: the body goes out one byte per this many ms
    // When set, the answer is held back until it returns true (or the client gives up), counted
    // as held on purpose meanwhile: a test lets it go when it chooses.
    std::function<bool()> heldUntil{};
};

struct FakeOnlineService {
    FakeOnlineService();
    // On this port of 127.0.0.1 (0: one the system chooses); throws when it is taken.
    explicit FakeOnlineService(int port);
    // On this port of another IPv4 address of the machine, as the local service offers itself to
    // a second machine of the network; throws when the address is not one.
    FakeOnlineService(int port, const std::string& host);
    ~FakeOnlineService();
    FakeOnlineService(const FakeOnlineService&) = delete;
    FakeOnlineService& operator=(const FakeOnlineService&) = delete;

    // Endpoint for the client: "http://<host>:<port>/vantrel/api.php".
    std::string apiUrl() const;
    int port() const { return port_; }

    // Scripts: queued one-shot answers of a route are used first, in order; then the route's
    // standing answer or handler; an unscripted route gets 404 {"ok":false,"error":"unknown_route"}.
    void answer(const std::string& route, std::string body, int status = 200);
    void answerOnce(const std::string& route, std::string body, int status = 200);
    void handle(const std::string& route, std::function<FakeAnswer(const FakeRequest&)> handler);
    void hang(const std::string& route);

    // A slow or silent service, set before or while serving. latencyMs: every answer goes out
    // this long after its request is read, on the transport's clock (a test's own clock where it
    // set one). hangAfter: this many requests (counted from the start) are answered, then every
    // later one is read and held unanswered like hang()'s, until the client gives up.
    static constexpr int kNeverHang = -1;
    std::atomic<int> latencyMs{0};
    std::atomic<int> hangAfter{kNeverHang};
    // Runs on the stand-in's thread as a held answer is let go, before it goes out: a test keeps
    // the stand-in from the processor there, as a busy machine may. Set before serving.
    std::function<void()> lettingGo;

    std::vector<FakeRequest> requests() const;
    std::vector<FakeRequest> requestsFor(const std::string& route) const;
    std::size_t requestCount() const;
    // True while no connection is waiting to be taken and every one taken has had its request
    // logged or was given up: a request already sent is in the log, not still on its way into it.
    bool quiet() const;
    void clearRequests();

    void stop();

private:
    FakeAnswer answerFor(const FakeRequest& request);
    void acceptLoop();
    void serveConnection(int fd);
    void forgetUnread();
    // Holds a read request unanswered until the transport's clock reaches untilMs (-1: never) and
    // release (when set) says so, or the client hangs up or the service stops; true when its
    // answer is to go out.
    bool holdAnswer(int fd, std::int64_t untilMs, const std::function<bool()>& release);
    // Waits until the service stops or the time is up, without holding up stop(); true when stopping.
    bool stopsWithin(std::chrono::milliseconds wait);

    int listenFd_ = -1;
    int port_ = 0;
    std::string host_ = "127.0.0.1";
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::condition_variable stopSignal_;
    struct Connection {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Connection> connections_;  // finished ones are joined as new ones arrive
    std::map<std::string, std::deque<FakeAnswer>> once_;
    std::map<std::string, std::function<FakeAnswer(const FakeRequest&)>> standing_;
    std::vector<FakeRequest> requests_;
    int answeredCount_ = 0;  // requests let through hangAfter; clearRequests() leaves it
    int unread_ = 0;         // connections taken whose request is not yet logged
};

// Requests that stand-ins of this process hold on purpose (slowed or silent) right now, their
// clients still waiting: a test's clock may move on while every transfer under way is one of them.
int heldRequestsInProcess();
// Of those, the slowed ones whose answer is due at nowMs and let go: they are about to go out.
int heldRequestsDue(std::int64_t nowMs);

// While alive, a slowed answer is let go not the moment the clock reaches its time but once the
// test moves the clock on from that reading (advanceTestClock lets go what is due before it
// waits for it): whatever a test does at one reading, a whole frame of a rig whose frames each
// step the clock, runs without the answers that reading made due, however soon or late a busy
// machine lets the stand-in's thread see it, and the next step brings them in. A frame count on
// the test clock is then the same on any machine.
struct SlowedAnswersGoOnSteps {
    SlowedAnswersGoOnSteps();
    ~SlowedAnswersGoOnSteps();
    SlowedAnswersGoOnSteps(const SlowedAnswersGoOnSteps&) = delete;
    SlowedAnswersGoOnSteps& operator=(const SlowedAnswersGoOnSteps&) = delete;
};
// Lets go the slowed answers due at or before nowMs that SlowedAnswersGoOnSteps holds back.
void letGoSlowedAnswersDueBy(std::int64_t nowMs);

}  // namespace vn::test
