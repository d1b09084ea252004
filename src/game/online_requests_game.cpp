// The request queue's frame step and the sign-out that does not wait for the service.
#include "game/game.h"
#include "game/style_locker_requests.h"

namespace vn {

void Game::applyOnlineRequestAnswers() {
    // A screen left while it waited: what arrives for it now opens nothing.
    endOnlineWaitIfLeft(entryWait, frontend.ui);
    endOnlineWaitIfLeft(marketWait, frontend.ui);
    // The leave's answer belongs to the session wherever the player is: its wait is not ended here.
    checkQuitDeadline(quitLeave, nowMs(), !onlineLeaveWaiting(onlineRequests));
    endOnlineWaitIfLeft(socialWait, frontend.ui);
    endOnlineWaitIfLeft(roomWait, frontend.ui);
    endOnlineWaitIfLeft(styleWait, frontend.ui);
    if (!characterPanelShown(*this)) endOnlineWait(styleWait);
    if (!safeRoomUi.builderActive) endOnlineWait(builderWait);
    applyOnlineAnswers(onlineRequests);
}

void Game::endLoopIfQuit(bool& running) const {
    if (quitLeave.stop) running = false;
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
    endOnlineWait(socialWait);
    endOnlineWait(visitWait);
    endOnlineWait(overlayWait);
    for (OnlineWait* wait : {&missionWait, &arenaWait, &arenaWatchWait, &presenceWait, &linkWait}) endOnlineWait(*wait);
    endOnlineWait(roomWait);
    endOnlineWait(styleWait);
    endOnlineWait(colorSaveWait);
    endOnlineWait(builderWait);
    endOnlineWait(stationReadWait);
    endOnlineWait(runAmmoWait);
    runDiscardsOut.clear();
    endOnlineWait(relayWait);
    endOnlineWait(listReadWait);
    endOnlineWait(adminWait);
    endOnlineWait(routeUnlockWait);
    endOnlineWait(chatWait);
    endOnlineWait(respecWait);
}

}  // namespace vn
