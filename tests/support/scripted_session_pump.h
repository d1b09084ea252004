// The session peer's side of the scripted world, one round at a time: it acknowledges the
// running arena match, else the latest visit or mission, sends the scripted players (and loot)
// of that match, room or mission every 100 ms, sends the match's events as they happen and
// hands what the game sends to the mission and the match. The local service program and the
// program tests run it in a loop on one thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "loopback_session_peer.h"
#include "scripted_world.h"

namespace vn::test {

struct ScriptedSessionPump {
    std::int64_t nextSnapshotMs = 0;
    // How many of the peer's captures the world has been given; whoever empties the captures
    // sets it back to 0.
    std::size_t capturesRead = 0;
};

// One round: sends a snapshot when one is due, waits up to waitMs for datagrams and gives the
// new ones to the world.
void pumpScriptedSession(LoopbackSessionPeer& peer, ScriptedWorld& world, ScriptedSessionPump& pump, std::int64_t nowMs,
                         int waitMs);

}  // namespace vn::test
