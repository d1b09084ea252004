/*
 * Passes service requests from the frame thread to one worker thread and their answers back.
 * sendOnlineRequest stores the ask with a snapshot of the session, the worker runs it on its own
 * client without holding the lock, and the function it returns waits in answered until
 * applyOnlineAnswers calls it on the frame thread. The mutex guards waiting, answered and the
 * plain serving fields; unapplied, held and frameNowMs belong to the frame thread and are used
 * without it.
 */
#include "game/service/online_request_queue.h"

#include <algorithm>

namespace vn {

OnlineRequestSeat requestSeatOf(const OnlineClient& game) {
    OnlineRequestSeat seat;
    seat.apiUrl = game.apiUrl;
    seat.transferTimeoutMs = game.transferTimeoutMs;
    seat.loginBudgetMs = game.loginBudgetMs;
    seat.characterRefreshBudgetMs = game.characterRefreshBudgetMs;
    seat.token = game.token;
    seat.accountId = game.accountId;
    seat.accountName = game.accountName;
    seat.characterId = game.characterId;
    seat.characterName = game.characterName;
    seat.characterLevel = game.characterLevel;
    return seat;
}

void takeRequestSeat(OnlineClient& worker, const OnlineRequestSeat& seat) {
    worker.apiUrl = seat.apiUrl;
    worker.transferTimeoutMs = seat.transferTimeoutMs;
    worker.loginBudgetMs = seat.loginBudgetMs;
    worker.characterRefreshBudgetMs = seat.characterRefreshBudgetMs;
    // The session is adopted only when the token or character differs, so jobs for the same
    // character keep what the worker's client already holds.
    if (worker.token != seat.token || worker.characterId != seat.characterId) {
        worker.adoptBackgroundSession(seat.token, seat.characterId, seat.characterName, seat.characterLevel);
    }
    worker.accountId = seat.accountId;
    worker.accountName = seat.accountName;
    worker.characterName = seat.characterName;
    // Levels start at 1: a seat with 0 gives 1, a seat with 7 stays 7.
    worker.characterLevel = seat.characterLevel < 1 ? 1 : seat.characterLevel;
    // A refusal belongs to the request that met it; the game keeps its own.
    worker.sessionRefused = false;
}

// into's own settings are first put into from, then the whole object is moved back. A field added
// to OnlineClient therefore travels as state by default; a new setting or hook that must stay with
// into has to be listed here.
void takeCachedState(OnlineClient& into, OnlineClient from) {
    from.apiUrl = std::move(into.apiUrl);
    from.websiteUrl = std::move(into.websiteUrl);
    from.transferTimeoutMs = into.transferTimeoutMs;
    from.requestDeadlineMs = into.requestDeadlineMs;
    from.abandonRequest = std::move(into.abandonRequest);
    from.loginBudgetMs = into.loginBudgetMs;
    from.characterRefreshBudgetMs = into.characterRefreshBudgetMs;
    from.monotonicMs = into.monotonicMs;
    into = std::move(from);
}

bool answerForSameSession(const OnlineClient& game, const OnlineClient& answered) {
    return game.token == answered.token && game.characterId == answered.characterId;
}

void serveOnlineRequests(const std::stop_token& stop, OnlineRequestQueue& queue) {
    OnlineClient client;
    // Closing the game must not wait out a slow answer that nobody will read, nor a leave a read
    // the service holds.
    client.abandonRequest = [&stop, &queue] {
        // Read without the queue's lock while a request runs, which is why abandonServing is
        // atomic.
        return stop.stop_requested() || queue.abandonServing.load();
    };
    while (true) {
        OnlineRequestJob job;
        {
            std::unique_lock lock(queue.mutex);
            // The wait returns whether a job is waiting, even after a stop. With jobs left it goes
            // on to take one, whose requests the hook above gives up, and the check after ask ends
            // the loop.
            if (!queue.wake.wait(lock, stop, [&queue] { return !queue.waiting.empty(); })) return;
            job = std::move(queue.waiting.front());
            queue.waiting.pop_front();
            queue.serving = true;
            queue.servingKind = job.kind;
            queue.servingGivenUp = job.givenUp;
            // Set under the same lock that takes the job, so a leave either marked it while it
            // waited or finds it being served.
            queue.abandonServing.store(job.givenUp);
        }
        takeRequestSeat(client, job.seat);
        OnlineAnswerApply apply = job.ask(client);
        if (stop.stop_requested()) return;
        std::lock_guard lock(queue.mutex);
        queue.serving = false;
        queue.abandonServing.store(false);
        // An empty apply becomes a function that does nothing, since calling an empty
        // std::function throws and unapplied still needs one answer per job. servingGivenUp is
        // used because a leave may have set it after the job was taken.
        queue.answered.push_back(
            OnlineAnswered{apply ? std::move(apply) : OnlineAnswerApply([] {}), queue.servingGivenUp});
    }
}

namespace {

// The caller holds the queue's lock.
bool leaveOut(const OnlineRequestQueue& queue) {
    if (queue.serving && queue.servingKind == OnlineRequestKind::leave) return true;
    return std::any_of(queue.waiting.begin(), queue.waiting.end(),
                       [](const OnlineRequestJob& j) { return j.kind == OnlineRequestKind::leave; });
}

// Under the queue's lock. A leave waits behind the writes and the leaves sent before it, and
// ahead of every read, each of which is given up.
void queueJob(OnlineRequestQueue& queue, OnlineRequestJob job) {
    if (job.kind == OnlineRequestKind::read) {
        job.givenUp = leaveOut(queue);
        queue.waiting.push_back(std::move(job));
        return;
    }
    if (job.kind != OnlineRequestKind::leave) {
        queue.waiting.push_back(std::move(job));
        return;
    }
    // Only a read is cut short; a write or an earlier leave being served runs on.
    if (queue.serving && queue.servingKind == OnlineRequestKind::read) {
        queue.servingGivenUp = true;
        queue.abandonServing.store(true);
    }
    for (OnlineRequestJob& waiting : queue.waiting) {
        if (waiting.kind == OnlineRequestKind::read) waiting.givenUp = true;
    }
    queue.waiting.push_back(std::move(job));
    // Keeps the order within both halves: with R1, W1, R2 waiting, a new leave L gives W1, L, R1,
    // R2.
    std::stable_partition(queue.waiting.begin(), queue.waiting.end(),
                          [](const OnlineRequestJob& j) { return j.kind != OnlineRequestKind::read; });
}

}  // namespace

void sendOnlineRequest(OnlineRequestQueue& queue, const OnlineClient& game, OnlineRequestAsk ask,
                       OnlineRequestKind kind) {
    {
        std::lock_guard lock(queue.mutex);
        queueJob(queue, OnlineRequestJob{requestSeatOf(game), std::move(ask), kind});
    }
    ++queue.unapplied;
    // Not joinable before the first send and again after stopOnlineRequestQueue, so either way a
    // new worker starts here.
    if (!queue.worker.joinable()) {
        queue.worker = std::jthread([&queue](const std::stop_token& stop) { serveOnlineRequests(stop, queue); });
    }
    queue.wake.notify_one();
}

int applyOnlineAnswers(OnlineRequestQueue& queue, const OnlineGivenUpApply& givenUp) {
    std::deque<OnlineAnswered> ready;
    {
        std::lock_guard lock(queue.mutex);
        // The answers are swapped out so they run without the lock: an apply that calls
        // sendOnlineRequest takes the same mutex and would deadlock.
        ready.swap(queue.answered);
    }
    int applied = 0;
    for (OnlineAnswered& answer : ready) {
        // Counted down before the apply runs, so onlineRequestsPending asked from inside it no
        // longer includes this answer.
        --queue.unapplied;
        ++applied;
        // An answer may send the next job of its chain; that job waits for a later frame.
        if (answer.givenUp && givenUp) {
            givenUp(answer.apply);
        } else {
            answer.apply();
        }
    }
    return applied;
}

void holdOnlineSend(OnlineRequestQueue& queue, std::uint64_t pauseMs, std::function<void()> send) {
    // Counted from the frame's start: at frameNowMs 1000 a pause of 250 is due at 1250, and a
    // frame at exactly 1250 runs it.
    queue.held.push_back(OnlineHeldSend{queue.frameNowMs + pauseMs, std::move(send)});
}

void sendHeldOnlineRequests(OnlineRequestQueue& queue, std::uint64_t nowMs) {
    queue.frameNowMs = nowMs;
    std::vector<OnlineHeldSend> due;
    const auto notDue = std::stable_partition(queue.held.begin(), queue.held.end(),
                                              [nowMs](const OnlineHeldSend& h) { return h.dueMs > nowMs; });
    // The due sends leave held before any runs, because a send may call holdOnlineSend and grow
    // that vector.
    due.assign(std::make_move_iterator(notDue), std::make_move_iterator(queue.held.end()));
    queue.held.erase(notDue, queue.held.end());
    // A send may hold another: that one waits for its own time.
    for (OnlineHeldSend& h : due) h.send();
}

bool onlineRequestsPending(const OnlineRequestQueue& queue) { return queue.unapplied > 0 || !queue.held.empty(); }

// Unlike leaveOut, this ignores a leave already being served.
bool onlineLeaveWaiting(OnlineRequestQueue& queue) {
    std::lock_guard lock(queue.mutex);
    return std::any_of(queue.waiting.begin(), queue.waiting.end(),
                       [](const OnlineRequestJob& j) { return j.kind == OnlineRequestKind::leave; });
}

void stopOnlineRequestQueue(OnlineRequestQueue& queue) {
    if (queue.worker.joinable()) {
        queue.worker.request_stop();
        // Joined before the lock is taken: the worker may need the mutex to wake and finish, so
        // holding it here would block both.
        queue.worker.join();
        queue.worker = std::jthread();
    }
    std::lock_guard lock(queue.mutex);
    queue.waiting.clear();
    queue.answered.clear();
    queue.held.clear();
    queue.unapplied = 0;
    queue.serving = false;
    queue.servingGivenUp = false;
    queue.abandonServing.store(false);
}

}  // namespace vn
