// The request queue's frame step and the sign-out that does not wait for the service.
#include "game/game.h"

namespace vn {

void Game::applyOnlineRequestAnswers() {
    // A screen left while it waited: what arrives for it now opens nothing.
    endOnlineWaitIfLeft(entryWait, frontend.ui);
    endOnlineWaitIfLeft(marketWait, frontend.ui);
    endOnlineWaitIfLeft(roomWait, frontend.ui);
    applyOnlineAnswers(onlineRequests);
}

std::uint64_t Game::beginEntryWait(OnlineWaitFor what) {
    const std::uint64_t chain = beginOnlineWait(entryWait, what, frontend.ui);
    setOnlineStatus(onlineWaitWords(what));
    return chain;
}

void Game::signOutOnline() {
    sendSignOut(onlineRequests, onlineClient);
    onlineClient.resetSession();
    endOnlineWait(entryWait);
    endOnlineWait(marketWait);
    endOnlineWait(roomWait);
}

}  // namespace vn
