// The game's members over travel, the deployment terminal, the room graph and the bunker
// settlement: they build the rules' contexts and bind the service, the mixer and the loading
// screen.
#include <atomic>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/room/economy_game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/items/bunker_settlement.h"
#include "game/rules/safe_room/deployment.h"
#include "game/rules/world/room_doors.h"
#include "game/rules/world/travel_fade.h"
#include "game/service/online_deployment.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"

namespace vn {
namespace {

// Connects the rules for travel, the deployment terminal, room doors and the end of a run to the
// game's service, mixer and loading screen. A terminal press goes through runDeploymentRule, which
// gives the rule a context of hooks and plays the sounds it queued once it returns. The hooks
// either begin travel at once or send a request whose answer is handled later, after the rule has
// returned. Such an answer first closes its wait channel, then checks that the session is still
// the same before it changes the live client. enterBunker is separate and runs its steps in order
// behind the loading screen.
void playCues(AudioSystem& audio, const std::vector<SoundCue>& cues) {
    for (const SoundCue& cue : cues) audio.play(cue.id, cue.volume, 0.0f, cue.pitch);
}

}  // namespace

// The rule decides whether travel may begin. When it refuses, the loading screen and both sounds
// are skipped, so a refused call shows and plays nothing here.
void Game::beginTravel(TravelTarget target, bool flag) {
    if (!vn::beginTravel(mission, core, drag, target, flag)) return;
    renderLoadingScreen();
    audio.play(Sfx::relayActivate, 0.78f, 0.0f, 0.94f);
    audio.play(Sfx::reactorPulse, 0.58f, 0.0f, 1.08f);
}

// Ends a run by moving its pack into the profile, awarding experience, saving and then preparing
// the safe room. Settlement and award come before the save, so the save is asked for once both are
// done.
void Game::enterBunker(bool extracted) {
    // Clears the amounts of the previous run before the loading screen is drawn. The real figures
    // replace these zeros once settleRunPack has run.
    core.bunkerTransfer = BunkerTransfer{0, 0, 0, extracted};
    if (mission.loadingActive) {
        mission.loadingStepText = "PROCESSING EXTRACTION";
        renderLoadingScreen();
    }
    core.bunkerTransfer = settleRunPack(core.profile, core.runPack, extracted);
    if (extracted) awardXp(220, "SUCCESSFUL EXTRACTION");
    loadingStepDone("SAVING PROGRESSION");
    // Without a signed-in character no save is requested, yet the loading steps still advance.
    if (signedInWithCharacter(onlineClient)) persistProfile();
    loadingStepDone("PREPARING SAFE ROOM");
    prepareSafeRoom(extracted ? "RUN COMPLETE - LOOT RETURNED TO FIELD PACK"
                              : "RECOVERY TEAM SALVAGED PART OF YOUR SCRAP");
    drag.bunkerReturnPending = true;
    loadingStepDone("SAFE ROOM READY");
}

namespace {

// What the party check hands back. The request works on its own OnlineClient, so the changed state
// travels with the outcome and is merged into the live client by the answer handler.
struct PartyDeployAnswer {
    OnlineDeployOutcome outcome;
    bool partyRefreshAsked = false;
    OnlineClient state;
};

// The party check before an online deploy, through the request queue: the deploy follows it
// (startMission) when the party is ready, else its banner says why not.
void sendPartyDeployCheck(const ServiceDesk& desk, GameplayCoreState& core, std::function<void()> startMission) {
    UiControl deploy;  // the map's DEPLOY waits with the party's check
    deploy.action = ControlAction::deploySelectedWorld;
    // The chain number identifies this request on the mission channel and is needed again to end
    // it. Passing the DEPLOY control lets the wait be tied to that button.
    const std::uint64_t chain =
        beginChannelRequest(desk, onlineRequest(OnlineWaitFor::missionStart, WaitChannel::mission, &deploy));
    if (chain == 0) return;  // a second press sends nothing
    say(desk, onlineWaitWords(OnlineWaitFor::missionStart));
    sendOnlineRequest(
        desk.queue, desk.client,
        [game = desk.client](OnlineClient& worker) {
            // game is a copy of the client captured when the request was made, so this work never
            // reads the live client.
            takeCachedState(worker, game);
            // deployWithParty reports through an atomic, which can't be copied into the answer, so
            // its value is moved to a plain bool once the call is over.
            std::atomic<bool> refreshAsked{false};
            PartyDeployAnswer answer;
            answer.outcome = deployWithParty(worker, refreshAsked);
            answer.partyRefreshAsked = refreshAsked;
            answer.state = worker;
            return answer;
        },
        [desk, &core, startMission = std::move(startMission), chain](const PartyDeployAnswer& answer) {
            // The wait ends before the session check. In the other order, an answer from an old
            // session would return early and leave DEPLOY waiting.
            endRequest(desk.waits, WaitChannel::mission, chain);
            if (!answerForSameSession(desk.client, answer.state)) return;
            takeQueueAnswer(desk.online, desk.client, answer.state, READ_PARTY);
            // Asks the party and mission poller to run soon, because the check itself requested a
            // party refresh.
            if (answer.partyRefreshAsked) desk.online.pollerForce[POLLER_PARTY_AND_MISSION] = true;
            const OnlineDeployOutcome& out = answer.outcome;
            // A ready party starts the mission and returns, so the banner is set only when the
            // deploy did not go ahead.
            if (out.startMission) {
                startMission();
                return;
            }
            setBannerLine(core, out.banner, out.seconds);
            say(desk, out.banner);
        },
        requestKindOf(OnlineWaitFor::missionStart));
}

struct RouteUnlockAnswer {
    bool ok = false;
    std::string error;
    OnlineClient state;
};

constexpr const char* ROUTE_UNLOCK_FAILED = "ROUTE UNLOCK FAILED";

// The route unlock through the request queue, the map's DEPLOY pending meanwhile. The answer
// takes the routes and the room's scrap over (applyBaseState puts them on the profile) even when
// the map was closed meanwhile; what the press did is said in the room.
void sendRouteUnlock(const ServiceDesk& desk, GameplayCoreState& core, AudioSystem& audio,
                     std::function<void()> applyBaseState, int destination) {
    UiControl deploy;
    deploy.action = ControlAction::deploySelectedWorld;
    const std::uint64_t chain =
        beginChannelRequest(desk, onlineRequest(OnlineWaitFor::routeUnlock, WaitChannel::routeUnlock, &deploy));
    if (chain == 0) return;  // a second press sends nothing
    say(desk, onlineWaitWords(OnlineWaitFor::routeUnlock));
    // The route key is copied into a string owned by the request, next to the client copy, so
    // later changes in the game can't affect what is sent.
    sendOnlineRequest(
        desk.queue, desk.client,
        [game = desk.client, key = std::string(deploymentDestination(destination).routeKey)](OnlineClient& worker) {
            takeCachedState(worker, game);
            RouteUnlockAnswer answer;
            answer.ok = unlockRouteOnline(worker, key, nullptr, answer.error);
            answer.state = worker;
            return answer;
        },
        [desk, &core, &audio, applyBaseState = std::move(applyBaseState), chain,
         destination](const RouteUnlockAnswer& answer) {
            // Settled unconfirmed: the routes and the scrap read again are the service's word.
            const UnconfirmedChecked settle = [desk, &core, &audio, applyBaseState, destination](SpendSettled settled) {
                // The profile is updated before the scene is checked, so a player who has left the
                // safe room still gets the route and only misses the message.
                if (settled == SpendSettled::wentThrough) applyBaseState();
                if (settled == SpendSettled::notOut || core.sceneMode != SceneMode::SafeRoom) return;
                if (settled == SpendSettled::notThrough) {
                    setBannerLine(core, notThroughWords(ROUTE_UNLOCK_FAILED), 2.4f);
                    return;
                }
                std::vector<SoundCue> sounds;
                // A spend confirmed late is reported just like a direct success, with true and no
                // error text.
                routeUnlockAnswered(core, sounds, destination, true, "");
                playCues(audio, sounds);
            };
            answerChannelRequest(desk, WaitChannel::routeUnlock, chain, answer.ok, answer.state.lastFailure, settle);
            // The status line is cleared only if it still shows this request's own wait words, so
            // a newer message survives.
            if (desk.online.statusText == onlineWaitWords(OnlineWaitFor::routeUnlock)) say(desk, "");
            if (!answerForSameSession(desk.client, answer.state)) return;
            // While the outcome is unknown neither success nor failure may be announced. The
            // settle callback above speaks once it has been checked.
            if (requestUnconfirmed(desk.waits, WaitChannel::routeUnlock, chain)) {
                if (core.sceneMode == SceneMode::SafeRoom) {
                    setBannerLine(core, unconfirmedWords(ROUTE_UNLOCK_FAILED), 2.4f);
                }
                return;
            }
            if (answer.ok) {
                // The base state must be in the live client before applyBaseState copies it to the
                // profile. The routes are taken over separately, on the next line.
                takeQueueAnswer(desk.online, desk.client, answer.state, READ_BASE_STATE);
                desk.client.teleporterRoutes = answer.state.teleporterRoutes;
                applyBaseState();
            }
            // Only the feedback depends on the scene. A successful answer has already been stored
            // by this point.
            if (core.sceneMode != SceneMode::SafeRoom) return;
            std::vector<SoundCue> sounds;
            routeUnlockAnswered(core, sounds, destination, answer.ok, answer.error);
            playCues(audio, sounds);
        },
        requestKindOf(OnlineWaitFor::routeUnlock));
}

}  // namespace

bool Game::deploymentSignalAcquired(int destination) const {
    return vn::deploymentSignalAcquired(core.profile, deploymentAccessOf(onlineClient), destination);
}

// Runs one terminal rule with the service and the travel bound, then plays its sounds.
template <typename Rule>
static void runDeploymentRule(Game& g, Rule rule) {
    // The context refers to this local vector, so it is valid only until the function returns.
    // Answers that arrive later can't use it, which is why sendRouteUnlock makes its own.
    std::vector<SoundCue> sounds;
    DeploymentContext ctx{g.core, g.mission, deploymentAccessOf(g.onlineClient), sounds, {}, {}, {}};
    ctx.beginMissionTravel = [&g] { g.beginTravel(TravelTarget::Mission, false); };
    // The inner lambda runs when the party check is answered, not during the rule. It holds g by
    // reference, so the Game has to outlive the request.
    ctx.deployOnline = [&g] { sendPartyDeployCheck(serviceDeskOf(g), g.core, [&g] { g.beginOnlineCoopMission(); }); };
    ctx.sendRouteUnlock = [&g](int destination) {
        sendRouteUnlock(serviceDeskOf(g), g.core, g.audio, [&g] { g.applyOnlineBaseStateToProfile(); }, destination);
    };
    rule(ctx);
    playCues(g.audio, sounds);
}

void Game::selectDeploymentDifficulty(int difficulty) {
    runDeploymentRule(*this, [difficulty](DeploymentContext& ctx) { vn::selectDeploymentDifficulty(ctx, difficulty); });
}

void Game::deploySelectedDestination() {
    runDeploymentRule(*this, [](DeploymentContext& ctx) { vn::deploySelectedDestination(ctx); });
}

void Game::unlockSelectedDeploymentRoute() {
    runDeploymentRule(*this, [](DeploymentContext& ctx) { vn::unlockSelectedDeploymentRoute(ctx); });
}

// True means only that the tile is a door, so callers must read lockText as well. When it returns
// false, target and entrySide keep the values the caller passed in.
bool Game::roomDoorInfo(int x, int y, WarehouseRoom& target, int& entrySide, std::string& lockText) const {
    lockText.clear();
    const std::optional<RoomDoor> door = roomDoorAt(mission.room, x, y, core.powerNodesOnline, core.bossDefeated);
    if (!door) return false;
    target = door->target;
    entrySide = door->entrySide;
    lockText = door->lockText;
    return true;
}

}  // namespace vn
