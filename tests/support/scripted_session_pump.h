// The session peer's side of the scripted world, one round at a time: it acknowledges the
// latest visit or mission, sends the scripted players of that room or mission every 100 ms and
// takes what the game sends. The local service program and the program tests run it in a loop.
#pragma once

#include <cstdint>

#include "loopback_session_peer.h"
#include "scripted_world.h"

namespace vn::test {

struct ScriptedSessionPump {
    std::int64_t nextSnapshotMs = 0;
    // Where the game last said it stands, for the squad mate to follow.
    int room = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::size_t statesSeen = 0;
};

// One round: waits up to waitMs for datagrams. Call it from one thread only.
void pumpScriptedSession(LoopbackSessionPeer& peer, ScriptedWorld& world, ScriptedSessionPump& pump,
                         std::int64_t nowMs, int waitMs);

}  // namespace vn::test
