#include "scripted_session_pump.h"

#include <mutex>
#include <string>
#include <vector>

#include "scripted_world_missions.h"

namespace vn::test {
namespace {

constexpr std::int64_t kSnapshotEveryMs = 100;

}  // namespace

void pumpScriptedSession(LoopbackSessionPeer& peer, ScriptedWorld& world, ScriptedSessionPump& pump, std::int64_t nowMs,
                         int waitMs) {
    std::string snapshot;
    {
        std::lock_guard<std::mutex> hold(world.lock);
        scriptedSessionIds(world.state, peer.instanceId, peer.playerId);
        if (nowMs >= pump.nextSnapshotMs) {
            snapshot = scriptedMissionSnapshot(world.state, nowMs);
            if (snapshot.empty()) snapshot = scriptedVisitorSnapshot(world.state, nowMs);
        }
    }
    if (!snapshot.empty()) {
        peer.send(snapshot);  // nothing goes out before the game's first hello
        pump.nextSnapshotMs = nowMs + kSnapshotEveryMs;
    }
    peer.pump(waitMs);
    const std::vector<std::string> captured = peer.captured();
    if (captured.size() < pump.capturesRead) pump.capturesRead = 0;
    std::lock_guard<std::mutex> hold(world.lock);
    for (std::size_t i = pump.capturesRead; i < captured.size(); ++i) scriptedMissionHeard(world.state, captured[i]);
    pump.capturesRead = captured.size();
}

}  // namespace vn::test
