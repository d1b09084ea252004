// The game's one queue of service requests: a worker thread with its own client serves them in
// the order they were sent, and each answer waits for the frame thread, which applies it at the
// start of a frame. The frame thread never waits for the service. Leaving is the one exception to
// the order: a leave goes ahead of the reads, which it gives up, so a read the service holds never
// keeps the player from leaving.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/rules/online/online_request_kind.h"
#include "online/online_client.h"

namespace vn {

// What the frame thread does with an answer: runs at the start of a frame, after the worker has
// finished with the request.
using OnlineAnswerApply = std::function<void()>;
// What the worker does: the requests over its own client, returning how the answer is applied.
using OnlineRequestAsk = std::function<OnlineAnswerApply(OnlineClient&)>;

// Where and as whom the worker asks: the game's client as it was when the job was sent, so the
// worker's session (token, account, character) follows the game's however it changed.
struct OnlineRequestSeat {
    std::string apiUrl;
    long transferTimeoutMs = ONLINE_TRANSFER_TIMEOUT_MS;
    std::int64_t loginBudgetMs = LOGIN_BUDGET_MS;
    std::int64_t characterRefreshBudgetMs = CHARACTER_REFRESH_BUDGET_MS;
    std::string token;
    std::int64_t accountId = 0;
    std::string accountName;
    std::int64_t characterId = 0;
    std::string characterName;
    std::int32_t characterLevel = 1;
};
OnlineRequestSeat requestSeatOf(const OnlineClient& game);
// Seats the worker's client: a new token or character drops what it held for the old one.
void takeRequestSeat(OnlineClient& worker, const OnlineRequestSeat& seat);

// Moves what from holds of the service's state into into: the session, the cached copy and the
// last error. into keeps where it talks to, its time limits and hooks (a worker's abandon hook,
// a test's clock), so the same call seats a worker on the game's state and brings an answer back.
void takeCachedState(OnlineClient& into, OnlineClient from);

// An answer that carries the worker's whole client after the requests.
struct OnlineClientAnswer {
    bool ok = false;
    OnlineClient state;
};
// The worker's side of a request that needs only whether it went through: ask runs on the
// worker's client seated on a copy of the game's as it was when sent, and the answer carries the
// worker's whole client after it.
template <class Ask>
auto askOverGameState(const OnlineClient& game, Ask ask) {
    return [game, ask = std::move(ask)](OnlineClient& worker) {
        takeCachedState(worker, game);
        const bool ok = ask(worker);
        return OnlineClientAnswer{ok, worker};
    };
}
// True when the answer was asked for the session and character the game still has: one that
// ended meanwhile has nothing left to update.
bool answerForSameSession(const OnlineClient& game, const OnlineClient& answered);

struct OnlineRequestJob {
    OnlineRequestSeat seat;
    OnlineRequestAsk ask;
    OnlineRequestKind kind = OnlineRequestKind::write;
    // A read a leave was sent over: served without reaching the service, its requests failing as
    // abandoned, so its answer still ends what waits for it.
    bool givenUp = false;
};

// An answer waiting for the frame thread; one of a read given up for a leave is applied quietly.
struct OnlineAnswered {
    OnlineAnswerApply apply;
    bool givenUp = false;
};
// How the frame thread applies the answer of a read given up for a leave: the leave's words stay.
using OnlineGivenUpApply = std::function<void(const OnlineAnswerApply& apply)>;

// A send held back on the frame thread until the game's clock reaches dueMs.
struct OnlineHeldSend {
    std::uint64_t dueMs = 0;
    std::function<void()> send;
};

struct OnlineRequestQueue {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::deque<OnlineRequestJob> waiting;    // sent, not yet taken by the worker
    std::deque<OnlineAnswered> answered;     // done, not yet applied by the frame thread
    int unapplied = 0;                       // sent and not yet applied (frame thread only)
    // Frame thread only: the sends held back, and the game's clock at the last frame's start.
    std::vector<OnlineHeldSend> held;
    std::uint64_t frameNowMs = 0;
    // The job the worker is serving, under mutex: a leave sent meanwhile gives up a read.
    bool serving = false;
    OnlineRequestKind servingKind = OnlineRequestKind::write;
    bool servingGivenUp = false;  // a read given up for a leave: its answer is applied quietly
    // Set to give up the job being served; the worker's client reads it before and during each request.
    std::atomic<bool> abandonServing{false};
    // Last, so it is destroyed first: its destructor stops the worker, which gives up the request
    // in flight, and joins it while the queue is still whole.
    std::jthread worker;
};

// Frame thread. Queues the job behind every job sent before it; the worker starts with the first.
// A leave instead goes ahead of the reads waiting, and gives them up with the one being served;
// a read sent while a leave is out is given up at once, as it would reach the service after the
// leave. The sender says which the job is: requestKindOf what it asks.
void sendOnlineRequest(OnlineRequestQueue& queue, const OnlineClient& game, OnlineRequestAsk ask,
                       OnlineRequestKind kind);

// The same with the answer as a value: ask runs on the worker and returns it, apply takes it on
// the frame thread.
template <class Ask, class Apply>
void sendOnlineRequest(OnlineRequestQueue& queue, const OnlineClient& game, Ask ask, Apply apply,
                       OnlineRequestKind kind) {
    using Answer = std::invoke_result_t<Ask&, OnlineClient&>;
    sendOnlineRequest(
        queue, game,
        [ask = std::move(ask), apply = std::move(apply)](OnlineClient& client) mutable -> OnlineAnswerApply {
            auto answer = std::make_shared<Answer>(ask(client));
            return [apply, answer]() mutable { apply(std::move(*answer)); };
        },
        kind);
}

// Frame thread, once at the start of a frame: applies every answer that arrived, in the order
// the jobs were sent; one of a read given up for a leave through givenUp, when given. Returns how
// many.
int applyOnlineAnswers(OnlineRequestQueue& queue, const OnlineGivenUpApply& givenUp = {});

// Frame thread: send runs at the start of the first frame pauseMs or more after the one this is
// called in, and sends what it sends then; until it runs it counts as a job pending. A request
// asked again after a pause this way holds up neither the requests sent meanwhile nor a frame.
void holdOnlineSend(OnlineRequestQueue& queue, std::uint64_t pauseMs, std::function<void()> send);
// Frame thread, once at the start of a frame (after the answers): the game's clock now, and the
// held sends that are due run.
void sendHeldOnlineRequests(OnlineRequestQueue& queue, std::uint64_t nowMs);

// Frame thread: a job sent (or held) and its answer not applied yet.
bool onlineRequestsPending(const OnlineRequestQueue& queue);

// A leave sent and not yet taken by the worker: until then none of its requests went out.
bool onlineLeaveWaiting(OnlineRequestQueue& queue);

// Stops the worker at once: the request in flight is given up, jobs not yet served or still held
// and answers not yet applied are dropped. The queue can be used again afterwards.
void stopOnlineRequestQueue(OnlineRequestQueue& queue);

// The worker's body: serves jobs in order until stop is requested.
void serveOnlineRequests(const std::stop_token& stop, OnlineRequestQueue& queue);

}  // namespace vn
