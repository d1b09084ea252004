#include "game/service/online_leave_chain.h"

#include <optional>

#include "game/service/online_visit_session.h"
#include "online/request_deadline.h"

namespace vn {

namespace {

// The first step the service refused, or none.
OnlineLeaveStep leaveInOrder(OnlineClient& worker, const OnlineLeavePlan& plan) {
    // A refused match leave ends it here all the same: the service ends it without the player.
    if (plan.match) worker.leavePvpMatch();
    if (plan.mission) {
        if (!worker.saveProgression(plan.level, plan.xp, plan.skillRanks, plan.majorSkills)) {
            return OnlineLeaveStep::progression;
        }
        if (!worker.leaveMission("left", 0)) return OnlineLeaveStep::mission;
    }
    if (plan.room) {
        if (!worker.leaveSafeRoom()) return OnlineLeaveStep::room;
        if (plan.readBay) readBayAfterRoom(worker);
    }
    return OnlineLeaveStep::done;
}

}  // namespace

OnlineLeaveAnswer askLeaveOnline(OnlineClient& worker, const OnlineClient& game, const OnlineLeavePlan& plan) {
    takeCachedState(worker, game);
    std::optional<RequestDeadlineScope> bound;
    if (plan.budgetMs > 0) bound.emplace(worker, plan.budgetMs);
    OnlineLeaveAnswer answer;
    answer.outcome.refusedAt = leaveInOrder(worker, plan);
    answer.outcome.sessionRefused = worker.sessionRefused;
    answer.outcome.unanswered =
        answer.outcome.refusedAt != OnlineLeaveStep::done && worker.lastFailure == OnlineFailure::noAnswer;
    const bool kept = leaveKeepsPlayer(answer.outcome);
    // The reason of a kept place outlives the sign-out, which would clear it.
    std::string reason = worker.lastError;
    // A service that did not answer in time is not asked again: its time is spent.
    if (!kept && plan.session && !answer.outcome.unanswered) {
        worker.logout();
        // Not heard: online play is left here all the same, and the words say so.
        if (worker.lastFailure == OnlineFailure::noAnswer) {
            answer.outcome.refusedAt = OnlineLeaveStep::session;
            answer.outcome.unanswered = true;
            reason = worker.lastError;
        }
    }
    answer.state = worker;
    answer.state.lastError = reason;
    return answer;
}

}  // namespace vn
