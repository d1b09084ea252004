// The game's members over the interaction and relay rules: the context binds the realtime and
// online clients, the room doors, caches, XP and the mixer.
#include "game/game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/world/interaction.h"
#include "game/service/online_mission_relay.h"

namespace vn {
namespace {

// Declared ahead because the two functions need each other: the scene's hook sends the activation,
// and the answer needs a new scene.
void sendMissionRelayActivation(const ServiceDesk& desk, std::function<InteractionScene()> sceneOf,
                                const RelayActivation& asked);

// The socket state and the time are read when the scene is built, so a scene describes one moment
// and should not be kept for later use.
InteractionScene interactionScene(Game& g) {
    InteractionHooks h;
    h.pvpFlagAction = [&g] { return g.realtime.pvpFlagAction(); };
    h.revivePlayer = [&g](std::int64_t id) { return g.realtime.revivePlayer(id); };
    h.realtimeError = [&g] { return g.realtime.lastError; };
    h.inventoryContextAction = [&g] { g.inventoryContextAction(); };
    h.interactSafeRoom = [&g] { g.interactSafeRoom(); };
    h.openLootCache = [&g](LootCache& cache) { g.openLootCache(cache); };
    h.roomDoorInfo = [&g](int x, int y, WarehouseRoom& target, int& side, std::string& lockText) {
        return g.roomDoorInfo(x, y, target, side, lockText);
    };
    h.handleRelayInteraction = [&g](ObjectKind& tile, Vec2 centre) { g.handleRelayInteraction(tile, centre); };
    h.applyOnlineMissionObjectiveState = [&g] { g.applyOnlineMissionObjectiveState(); };
    // Passes a way to build a scene rather than the scene itself: the answer may arrive after
    // interact has returned and its local scene is gone.
    h.sendRelayActivation = [&g](const RelayActivation& asked) {
        sendMissionRelayActivation(serviceDeskOf(g), [&g] { return interactionScene(g); }, asked);
    };
    bindMissionRelayHooks(h, g.online);
    h.awardXp = [&g](int amount, const char* reason) { g.awardXp(amount, reason); };
    h.playSound = [&g](Sfx sfx, float volume, float pan, float pitch) { g.audio.play(sfx, volume, pan, pitch); };
    h.playWorldSfx = [&g](Sfx sfx, Vec2 pos, float volume, float pitch) { g.playWorldSfx(sfx, pos, volume, pitch); };
    return InteractionScene{g.core,         g.drag,    g.mission,
                            g.combatLoadout, g.online,
                            g.pvp,          g.playerDowned,
                            g.realtime.socketFd >= 0, g.nowMs(),
                            std::move(h)};
}

// The activation through the request queue, one at a time: a second use while it is out sends
// nothing. An answer for a mission or a session that ended is dropped.
void sendMissionRelayActivation(const ServiceDesk& desk, std::function<InteractionScene()> sceneOf,
                                const RelayActivation& asked) {
    // A chain of 0 means the request was not begun; any other value is kept to match the answer to
    // it.
    const std::uint64_t chain =
        beginChannelRequest(desk, onlineRequest(OnlineWaitFor::relayActivation, WaitChannel::relay), false);
    if (chain == 0) return;
    // Remembered now, to be compared with the mission current when the answer arrives.
    const std::int64_t mission = desk.client.mission.instanceId;
    sendOnlineRequest(
        desk.queue, desk.client,
        askOverGameState(desk.client,
                         [index = asked.relayIndex](OnlineClient& worker) { return worker.activateMissionRelay(index); }),
        [desk, sceneOf = std::move(sceneOf), chain, mission, asked](const OnlineClientAnswer& answer) {
            // Runs before the other checks so that the request is ended even when its answer is
            // then dropped. The chain lets an answer that no longer belongs to the open request be
            // turned away.
            if (!endRequest(desk.waits, WaitChannel::relay, chain)) return;
            if (!desk.online.onlineMissionActive || desk.client.mission.instanceId != mission) return;
            if (!answerForSameSession(desk.client, answer.state)) return;
            // Taken in before the scene is built, so the rule that follows works on the updated
            // state. A failed answer is not taken in but is still reported, with its error text.
            if (answer.ok) takeRelayAnswer(desk.online, desk.client, answer.state);
            InteractionScene s = sceneOf();
            relayActivationAnswered(s, asked, answer.ok, answer.state.lastError);
        },
        requestKindOf(OnlineWaitFor::relayActivation));
}

}  // namespace

void Game::interact() {
    InteractionScene s = interactionScene(*this);
    vn::interact(s);
}

// The scene's own hook leads here, so a rule that calls it runs the relay step on a second scene.
void Game::handleRelayInteraction(ObjectKind& tile, Vec2 position) {
    InteractionScene s = interactionScene(*this);
    vn::handleRelayInteraction(s, tile, position);
}

}  // namespace vn
