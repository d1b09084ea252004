#include "scripted_session_pump.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "scripted_world_missions.h"
#include "scripted_world_pvp.h"

namespace vn::test {
namespace {

constexpr std::int64_t kSnapshotEveryMs = 100;
// A state packet "S|ticket|room|x|y|...|attacks|sequence|ready": the fields from the room to the
// attack counter are a P line's from its room on; a downed packet "D|ticket|room|x|y|aimX|aimY|
// dir8|slot|sequence" has the first six of them and the weapon slot.
constexpr std::size_t kStateFirst = 2;
constexpr std::size_t kStateFields = 28;  // room .. attack counter
constexpr std::size_t kStateReady = 31;
constexpr std::size_t kDownedFields = 10;
constexpr std::size_t kHpField = 6;      // within the state: room 0, x 1, y 2, aim 3-4, dir 5, hp 6
constexpr std::size_t kSlotField = 10;
constexpr std::size_t kDownedSlot = 8;   // the downed packet's weapon slot

bool wholeNumber(const std::string& text, std::int64_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0';
}

const ScriptedOperative* operativeById(const ScriptedWorldState& world, std::int64_t id) {
    for (const ScriptedOperative& op : world.characters) {
        if (op.id == id) return &op;
    }
    return nullptr;
}

// The player as the others see it: its last state under its name and level.
std::string playerLine(const ScriptedWorldState& world, const ScriptedSessionClient& c) {
    const ScriptedOperative* op = operativeById(world, c.playerId);
    std::string line = "P|" + std::to_string(c.playerId) + "|" + (op ? op->name : "OPERATIVE") + "|" +
                       std::to_string(op ? op->level : 1);
    for (std::size_t i = 0; i < kStateFields; ++i) line += "|" + c.state[i];
    return line + "|" + c.state[kStateFields] + "|" + (c.downed ? "downed" : "alive");
}

ScriptedSessionClient* clientAt(ScriptedSessionPump& pump, const std::string& address) {
    for (ScriptedSessionClient& c : pump.clients) {
        if (c.address == address) return &c;
    }
    return nullptr;
}

ScriptedSessionClient* clientOf(ScriptedSessionPump& pump, std::int64_t instanceId, std::int64_t playerId) {
    for (ScriptedSessionClient& c : pump.clients) {
        if (c.instanceId == instanceId && c.playerId == playerId) return &c;
    }
    return nullptr;
}

// The game behind a datagram, known by its address, or by a ticket that names an operative in its
// instance now. A player's game that speaks from a new address (a new link) replaces the old one.
ScriptedSessionClient* admit(ScriptedSessionPump& pump, const ScriptedWorldState& world, const LoopbackSessionPeer::Heard& heard,
                             const std::vector<std::string>& parts, std::int64_t nowMs) {
    ScriptedSessionClient* known = clientAt(pump, heard.sender);
    if (!known) {
        std::int64_t instanceId = 0;
        std::int64_t playerId = 0;
        if (parts.size() < 2 || !scriptedSessionTicket(world, parts[1], instanceId, playerId)) return nullptr;
        std::erase_if(pump.clients, [playerId](const ScriptedSessionClient& c) { return c.playerId == playerId; });
        pump.clients.push_back({heard.sender, instanceId, playerId, {}, false, nowMs, nowMs});
        known = &pump.clients.back();
    }
    if (nowMs - known->lastHeardMs > SCRIPTED_TALK_PAUSE_MS) known->talkingSinceMs = nowMs;
    known->lastHeardMs = nowMs;
    return known;
}

void forgetEndedSessions(const ScriptedWorldState& world, ScriptedSessionPump& pump) {
    std::erase_if(pump.clients, [&world](const ScriptedSessionClient& c) {
        std::int64_t instance = 0;
        std::int64_t player = 0;
        const std::string kind = world.mission.instanceId == c.instanceId ? "mission" : "RT";
        return !scriptedSessionTicket(world, kind + "-" + std::to_string(c.instanceId) + "-" + std::to_string(c.playerId),
                                      instance, player) &&
               !scriptedSessionTicket(world, "pvp-" + std::to_string(c.instanceId) + "-" + std::to_string(c.playerId),
                                      instance, player);
    });
}

// The games of a mission silent for too long are lost to it; the sweep after this round's
// snapshots then forgets them.
void loseSilentGames(ScriptedWorldState& world, const ScriptedSessionPump& pump, std::int64_t nowMs) {
    for (const ScriptedSessionClient& c : pump.clients) {
        const bool inMission = world.mission.instanceId > 0 && c.instanceId == world.mission.instanceId;
        if (!inMission || nowMs - c.lastHeardMs <= SCRIPTED_SILENT_GAME_MS) continue;
        const bool missed = std::any_of(pump.clients.begin(), pump.clients.end(), [&c](const ScriptedSessionClient& other) {
            return other.instanceId == c.instanceId && other.playerId != c.playerId &&
                   other.lastHeardMs - std::max(other.talkingSinceMs, c.lastHeardMs) > SCRIPTED_SILENT_GAME_MS;
        });
        if (missed) scriptedMissionLost(world, c.playerId);
    }
}

// Everyone in the instance but the sender hears it.
void sendToOthers(LoopbackSessionPeer& peer, const ScriptedSessionPump& pump, const ScriptedSessionClient& from,
                  const std::string& text) {
    for (const ScriptedSessionClient& c : pump.clients) {
        if (c.instanceId == from.instanceId && c.address != from.address) peer.sendTo(c.address, text);
    }
}

void sendToInstance(LoopbackSessionPeer& peer, const ScriptedSessionPump& pump, std::int64_t instanceId, const std::string& text) {
    for (const ScriptedSessionClient& c : pump.clients) {
        if (c.instanceId == instanceId) peer.sendTo(c.address, text);
    }
}

void noteState(ScriptedSessionClient& c, const std::vector<std::string>& parts) {
    if (parts[0] == "S" && parts.size() > kStateReady) {
        c.state.assign(parts.begin() + kStateFirst, parts.begin() + kStateFirst + kStateFields);
        c.state.push_back(parts[kStateReady]);
        std::int64_t hp = 0;
        c.downed = wholeNumber(c.state[kHpField], hp) && hp <= 0;
        return;
    }
    if (parts[0] == "D" && parts.size() >= kDownedFields) {
        // A downed player keeps its look from its last state; before any, a plain one.
        if (c.state.empty()) c.state = {"0", "0", "0", "1", "0", "2", "0", "100", "0", "0", "1", "0", "0", "0",
                                        "0", "0", "0", "0", "7", "11", "11", "0", "11", "7", "0", "0", "", "0", "0"};
        for (std::size_t i = 0; i < 6; ++i) c.state[i] = parts[kStateFirst + i];
        c.state[kHpField] = "0";
        c.state[kSlotField] = parts[kDownedSlot];
        c.downed = true;
    }
}

// A revive of a downed player of the same instance is granted once: the revived game takes its
// hit points from the Y record, and until its next state the others see it standing.
void revive(LoopbackSessionPeer& peer, ScriptedSessionPump& pump, const ScriptedSessionClient& from,
            const std::vector<std::string>& parts) {
    std::int64_t target = 0;
    if (parts.size() < 3 || !wholeNumber(parts[2], target) || target == from.playerId) return;
    ScriptedSessionClient* downed = clientOf(pump, from.instanceId, target);
    if (!downed || !downed->downed) return;
    downed->downed = false;
    downed->state[kHpField] = std::to_string(SCRIPTED_REVIVE_HP);
    sendToInstance(peer, pump, from.instanceId, "Y|" + std::to_string(target) + "|" + std::to_string(SCRIPTED_REVIVE_HP));
}

// The mission's enemies alive now, by net id.
std::set<std::int64_t> aliveEnemies(const ScriptedWorldState& world) {
    std::set<std::int64_t> alive;
    for (const RealtimeEnemyState& e : world.mission.enemies) {
        if (e.alive) alive.insert(e.netId);
    }
    return alive;
}

// What one datagram of a game does; the mission and the match hear it under the world's lock.
void settle(LoopbackSessionPeer& peer, ScriptedSessionPump& pump, ScriptedWorld& world,
            const LoopbackSessionPeer::Heard& heard, std::int64_t nowMs) {
    const std::vector<std::string> parts = scriptedSplit(heard.text, '|');
    std::vector<std::string> deaths;
    std::string secured;
    ScriptedSessionClient* from = nullptr;
    {
        std::lock_guard<std::mutex> hold(world.lock);
        from = admit(pump, world.state, heard, parts, nowMs);
        if (from && parts[0] == "Q") {
            peer.sendTo(from->address, "O|" + std::to_string(from->instanceId) + "|" + std::to_string(from->playerId));
        }
        const std::set<std::int64_t> before = aliveEnemies(world.state);
        const ScriptedMission& m = world.state.mission;
        scriptedMissionHeard(world.state, heard.text);
        scriptedPvpHeard(world.state, heard.text, nowMs);
        for (const RealtimeEnemyState& e : m.enemies) {
            if (!e.alive && before.contains(e.netId)) {
                deaths.push_back("D|" + std::to_string(m.instanceId) + "|" + std::to_string(e.netId) + "|" +
                                 std::to_string(e.roomIndex));
            }
        }
        // The claim that won the loot is acknowledged to its game, again for each repeat of it.
        if (from && parts[0] == "C" && m.lootClaimed && m.lootClaimerId == from->playerId && parts.size() == 3 &&
            parts[2] == std::to_string(m.lootId)) {
            secured = "K|" + parts[2] + "|secured";
        }
        if (!deaths.empty() && from) {
            for (const std::string& death : deaths) sendToInstance(peer, pump, from->instanceId, death);
        }
    }
    if (!from) return;
    if (!secured.empty()) peer.sendTo(from->address, secured);
    if (parts[0] == "S" || parts[0] == "D") noteState(*from, parts);
    if (parts[0] == "V") revive(peer, pump, *from, parts);
    // The enemy motion of a room's authority goes on to the others at once, between the snapshots.
    std::int64_t batchRoom = 0;
    if (parts[0] == "B" && parts.size() >= 4 && wholeNumber(parts[2], batchRoom)) {
        std::lock_guard<std::mutex> hold(world.lock);
        const ScriptedMission& m = world.state.mission;
        if (m.instanceId > 0 && m.instanceId == from->instanceId &&
            scriptedRoomAuthority(m, static_cast<int>(batchRoom)) == from->playerId) {
            sendToOthers(peer, pump, *from, "M|" + std::to_string(from->instanceId) + "|" + parts[2] + "|" + parts[3]);
        }
    }
}

// The snapshot one game gets: what its match, mission or room shows of the scripted world, and
// every other player of its instance.
std::string snapshotFor(const ScriptedWorldState& world, const ScriptedSessionPump& pump, const ScriptedSessionClient& c,
                        std::int64_t nowMs) {
    std::string snapshot;
    std::int64_t pvpInstance = 0;
    std::int64_t pvpPlayer = 0;
    if (scriptedPvpSessionIds(world, pvpInstance, pvpPlayer) && pvpInstance == c.instanceId) {
        snapshot = scriptedPvpSnapshot(world, nowMs);
    } else if (world.mission.instanceId > 0 && world.mission.instanceId == c.instanceId) {
        std::int64_t room = 0;
        const bool known = !c.state.empty() && wholeNumber(c.state[0], room);
        snapshot = scriptedMissionSnapshot(world, nowMs, known ? static_cast<int>(room) : -1, c.playerId);
    } else {
        snapshot = scriptedVisitorSnapshot(world, c.instanceId, c.playerId, nowMs);
    }
    if (snapshot.empty()) return {};
    for (const ScriptedSessionClient& other : pump.clients) {
        if (other.instanceId != c.instanceId || other.playerId == c.playerId || other.state.empty()) continue;
        snapshot += "\n" + playerLine(world, other);
    }
    return snapshot;
}

}  // namespace

bool scriptedSessionTicket(const ScriptedWorldState& world, const std::string& ticket, std::int64_t& instanceId,
                           std::int64_t& playerId) {
    const std::size_t last = ticket.rfind('-');
    const std::size_t middle = last == std::string::npos || last == 0 ? std::string::npos : ticket.rfind('-', last - 1);
    if (middle == std::string::npos) return false;
    const std::string kind = ticket.substr(0, middle);
    std::int64_t instance = 0;
    std::int64_t player = 0;
    if (!wholeNumber(ticket.substr(middle + 1, last - middle - 1), instance) || !wholeNumber(ticket.substr(last + 1), player)) {
        return false;
    }
    bool present = false;
    if (kind == "mission") {
        const ScriptedMission& m = world.mission;
        present = m.instanceId == instance && std::find(m.joinedIds.begin(), m.joinedIds.end(), player) != m.joinedIds.end();
    } else if (kind == "RT") {
        present = scriptedVisitedInstance(world, player) == instance ||
                  (world.lastVisitInstanceId == instance && world.lastVisitPlayerId == player);
    } else if (kind == "pvp") {
        present = scriptedPvpInMatch(world, instance, player);
    }
    if (!present) return false;
    instanceId = instance;
    playerId = player;
    return true;
}

void pumpScriptedSession(LoopbackSessionPeer& peer, ScriptedWorld& world, ScriptedSessionPump& pump, std::int64_t nowMs,
                         int waitMs) {
    std::vector<std::string> events;
    std::vector<std::string> opponentEvents;
    std::vector<std::pair<std::string, std::string>> snapshots;  // address, snapshot
    std::int64_t pvpInstance = 0;
    std::int64_t pvpPlayer = 0;
    std::int64_t pvpOpponent = 0;
    {
        std::lock_guard<std::mutex> hold(world.lock);
        // A hello answered while the peer is pumped by someone else (a game's handshake pauses)
        // goes to the latest of the sessions, as a game alone expects.
        if (!scriptedPvpSessionIds(world.state, peer.instanceId, peer.playerId)) {
            scriptedSessionIds(world.state, peer.instanceId, peer.playerId);
        }
        // The match's last events go out after it ended, too.
        pvpInstance = world.state.pvpMatch.instanceId;
        pvpPlayer = world.state.pvpMatch.playerId;
        pvpOpponent = scriptedPvpRealOpponent(world.state);
        scriptedPvpStep(world.state, nowMs);
        events = scriptedPvpTakeEvents(world.state);
        opponentEvents = scriptedPvpTakeOpponentEvents(world.state);
        if (nowMs >= pump.nextSnapshotMs) {
            for (const ScriptedSessionClient& c : pump.clients) {
                std::string snapshot = snapshotFor(world.state, pump, c, nowMs);
                if (!snapshot.empty()) snapshots.emplace_back(c.address, std::move(snapshot));
            }
        }
    }
    // The match's events go to its games, each player's own; nothing goes out before a game's
    // first hello.
    for (const std::string& event : events) {
        const ScriptedSessionClient* first = clientOf(pump, pvpInstance, pvpPlayer);
        if (!first || !peer.sendTo(first->address, event)) peer.send(event);
    }
    for (const std::string& event : opponentEvents) {
        if (const ScriptedSessionClient* other = clientOf(pump, pvpInstance, pvpOpponent)) peer.sendTo(other->address, event);
    }
    for (const auto& [address, snapshot] : snapshots) peer.sendTo(address, snapshot);
    if (!snapshots.empty()) pump.nextSnapshotMs = nowMs + kSnapshotEveryMs;
    {
        // Once its last events are out, a game whose session ended (left the room, the mission or
        // the match) is no longer served.
        std::lock_guard<std::mutex> hold(world.lock);
        loseSilentGames(world.state, pump, nowMs);
        forgetEndedSessions(world.state, pump);
    }
    peer.pump(waitMs);
    const std::vector<LoopbackSessionPeer::Heard> captured = peer.capturedWithSenders();
    if (captured.size() < pump.capturesRead) pump.capturesRead = 0;
    for (std::size_t i = pump.capturesRead; i < captured.size(); ++i) settle(peer, pump, world, captured[i], nowMs);
    pump.capturesRead = captured.size();
}

}  // namespace vn::test
