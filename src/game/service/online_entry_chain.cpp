#include "game/service/online_entry_chain.h"

#include "game/service/online_visit_session.h"

namespace vn {

OnlineClientAnswer askSignIn(OnlineClient& worker, const std::string& email, const std::string& password) {
    const bool ok = worker.login(email, password);
    return OnlineClientAnswer{ok, worker};
}

OnlineClientAnswer askWorldEntry(OnlineClient& worker, const OnlineClient& game, const std::string& chatScope) {
    takeCachedState(worker, game);
    const bool ok = readWorldEntry(worker, chatScope);
    return OnlineClientAnswer{ok, worker};
}

OnlineVisitAnswer askRoomVisit(OnlineClient& worker, const OnlineClient& game, std::int64_t ownerCharacterId) {
    takeCachedState(worker, game);
    const SafeRoomVisitReads reads = askSafeRoomVisit(worker, ownerCharacterId);
    return OnlineVisitAnswer{reads, worker};
}

void sendSignOut(OnlineRequestQueue& queue, const OnlineClient& session) {
    if (session.token.empty()) return;
    sendOnlineRequest(queue, session, [](OnlineClient& worker) -> OnlineAnswerApply {
        worker.logout();
        return {};
    });
}

}  // namespace vn
