#include "scripted_session_pump.h"

#include <mutex>
#include <string>
#include <vector>

#include "scripted_world_missions.h"

namespace vn::test {
namespace {

constexpr std::int64_t kSnapshotEveryMs = 100;

}  // namespace

void pumpScriptedSession(LoopbackSessionPeer& peer, ScriptedWorld& world, ScriptedSessionPump& pump,
                         std::int64_t nowMs, int waitMs) {
    // Only the newest state packets since the last round are read: the captures may be emptied
    // between rounds by whoever keeps the log small.
    const std::vector<std::string> states = peer.capturedWithPrefix("S|");
    if (states.size() < pump.statesSeen) pump.statesSeen = 0;
    if (states.size() > pump.statesSeen) {
        scriptedStatePosition(states.back(), pump.room, pump.x, pump.y);
        pump.statesSeen = states.size();
    }
    std::string snapshot;
    {
        std::lock_guard<std::mutex> hold(world.lock);
        scriptedSessionIds(world.state, peer.instanceId, peer.playerId);
        if (nowMs >= pump.nextSnapshotMs) {
            snapshot = scriptedMissionSnapshot(world.state, nowMs, pump.room, pump.x, pump.y);
            if (snapshot.empty()) snapshot = scriptedVisitorSnapshot(world.state, nowMs);
        }
    }
    if (!snapshot.empty()) {
        peer.send(snapshot);  // nothing goes out before the game's first hello
        pump.nextSnapshotMs = nowMs + kSnapshotEveryMs;
    }
    peer.pump(waitMs);
}

}  // namespace vn::test
