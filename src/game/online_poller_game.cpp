// The safe-room poller thread: start, stop, the per-frame hand-over and the tile-paint queue.
#include "game/game.h"

namespace vn {

// Placeholder: the poller thread comes with the online safe room; nothing is started.
void Game::startOnlineSafePoller() {}

void Game::stopOnlineSafePoller() {
    for (auto& flag : online.pollerEnable) flag.store(false);
    if (online.poller.joinable()) {
        online.poller.request_stop();
        online.poller.join();
    }
}

// Placeholder: see above; nothing is handed over.
void Game::consumeOnlineSafePoller() {}

// Placeholder: see above; the paint is not saved.
void Game::queueOnlineBasePaint(int, int, int) {}

}  // namespace vn
