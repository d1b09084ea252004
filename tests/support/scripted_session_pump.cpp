#include "scripted_session_pump.h"

#include <mutex>
#include <string>
#include <vector>

#include "scripted_world_missions.h"
#include "scripted_world_pvp.h"

namespace vn::test {
namespace {

constexpr std::int64_t kSnapshotEveryMs = 100;

}  // namespace

void pumpScriptedSession(LoopbackSessionPeer& peer, ScriptedWorld& world, ScriptedSessionPump& pump, std::int64_t nowMs,
                         int waitMs) {
    std::string snapshot;
    std::vector<std::string> events;
    {
        std::lock_guard<std::mutex> hold(world.lock);
        if (!scriptedPvpSessionIds(world.state, peer.instanceId, peer.playerId)) {
            scriptedSessionIds(world.state, peer.instanceId, peer.playerId);
        }
        scriptedPvpStep(world.state, nowMs);
        events = scriptedPvpTakeEvents(world.state);
        if (nowMs >= pump.nextSnapshotMs) {
            snapshot = scriptedPvpSnapshot(world.state, nowMs);
            if (snapshot.empty()) snapshot = scriptedMissionSnapshot(world.state, nowMs);
            if (snapshot.empty()) snapshot = scriptedVisitorSnapshot(world.state, nowMs);
        }
    }
    // Nothing goes out before the game's first hello.
    for (const std::string& event : events) peer.send(event);
    if (!snapshot.empty()) {
        peer.send(snapshot);
        pump.nextSnapshotMs = nowMs + kSnapshotEveryMs;
    }
    peer.pump(waitMs);
    const std::vector<std::string> captured = peer.captured();
    if (captured.size() < pump.capturesRead) pump.capturesRead = 0;
    std::lock_guard<std::mutex> hold(world.lock);
    for (std::size_t i = pump.capturesRead; i < captured.size(); ++i) {
        scriptedMissionHeard(world.state, captured[i]);
        scriptedPvpHeard(world.state, captured[i], nowMs);
    }
    pump.capturesRead = captured.size();
}

}  // namespace vn::test
