// The safe-room poller thread: start, stop, the per-frame hand-over and the tile-paint queue.
#include "game/game.h"
#include "game/service/online_poller.h"
#include "game/rules/online/online_status.h"

namespace vn {

void Game::startOnlineSafePoller() { startSafeRoomPoller(online, onlineClient, steadyPollerClock()); }

void Game::stopOnlineSafePoller() { stopSafeRoomPoller(online); }

void Game::consumeOnlineSafePoller() {
    const SafeRoomPollHandOver handOver = consumeSafeRoomPoll(online, onlineClient, safeRoomUi.builderActive, nowMs());
    if (handOver.missionApplied) applyOnlineMissionObjectiveState();
    if (!handOver.status.empty()) vn::setOnlineStatus(online, handOver.status);
}

void Game::queueOnlineBasePaint(int x, int y, int color) { queueSafeRoomTilePaint(online, onlineClient, x, y, color); }

}  // namespace vn
