// The session server of the scripted world, one round at a time. It holds every game that joined
// a session, each known by the address its datagrams come from and the ticket they carry, and
// relays between them: each player of an instance sees the others in its snapshots beside the
// scripted players of that match, room or mission; in a mission each game is named the authority
// of the room its operative stands in (the first operative still joined standing there runs that
// room's enemies), and only that one's motion moves them; hits, loot claims, revives, kills and flags
// are settled here once and sent to everyone in the instance. A snapshot goes to each game every
// 100 ms. A game in a mission that falls silent is forgotten after a while, as a lost one. The local service program and the program tests run it in a loop on one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "loopback_session_peer.h"
#include "scripted_world.h"

namespace vn::test {

// One game in a session, as the relay last heard of it.
struct ScriptedSessionClient {
    std::string address;  // where its datagrams come from, and where its answers go
    std::int64_t instanceId = 0;
    std::int64_t playerId = 0;
    // The state it last reported, as the player fields of a snapshot's P line from the room on
    // (room .. attack counter, then ready); empty until its first state.
    std::vector<std::string> state;
    bool downed = false;
    std::int64_t talkingSinceMs = 0;  // since when it has spoken without a pause
    std::int64_t lastHeardMs = 0;     // when its last datagram came
};

// A game in a mission not heard for longer than this, while another game of the mission spoke on
// without a pause all that time, has gone (its program died, its network went): the session
// forgets it and the mission counts it lost. Games that pause together (a test that holds the
// clock on one game while the other waits for the service) lose no one.
inline constexpr std::int64_t SCRIPTED_SILENT_GAME_MS = 2500;
// A game that spoke within this counts as speaking without a pause (it sends at least every 250 ms).
inline constexpr std::int64_t SCRIPTED_TALK_PAUSE_MS = 1000;

// Hit points a revive restores: half of the base 100, the rest is the medic's work.
inline constexpr int SCRIPTED_REVIVE_HP = 50;

struct ScriptedSessionPump {
    std::int64_t nextSnapshotMs = 0;
    // How many of the peer's captures the world has been given; whoever empties the captures
    // sets it back to 0.
    std::size_t capturesRead = 0;
    std::vector<ScriptedSessionClient> clients;
};

// One round: sends the snapshots when they are due, waits up to waitMs for datagrams and
// settles the new ones.
void pumpScriptedSession(LoopbackSessionPeer& peer, ScriptedWorld& world, ScriptedSessionPump& pump, std::int64_t nowMs,
                         int waitMs);

// The instance and the operative a ticket names ("mission-", "RT-" or "pvp-", then the instance
// and the operative), when that operative is in that instance now; false otherwise.
bool scriptedSessionTicket(const ScriptedWorldState& world, const std::string& ticket, std::int64_t& instanceId,
                           std::int64_t& playerId);

}  // namespace vn::test
