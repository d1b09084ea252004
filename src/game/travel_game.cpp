// The game's members over travel, the deployment terminal, the room graph and the bunker
// settlement: they build the rules' contexts and bind the service, the mixer and the loading
// screen.
#include <atomic>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/room/economy_game.h"
#include "game/requests/service_desk_game.h"
#include "game/rules/bunker_settlement.h"
#include "game/rules/deployment.h"
#include "game/rules/room_doors.h"
#include "game/rules/travel_fade.h"
#include "game/service/online_deployment.h"
#include "game/service/online_poll_answers.h"
#include "game/service/online_read_groups.h"

namespace vn {
namespace {

// Plays the cues in list order with the pan left at the centre.
void playCues(AudioSystem& audio, const std::vector<SoundCue>& cues) {
    for (const SoundCue& cue : cues) audio.play(cue.id, cue.volume, 0.0f, cue.pitch);
}

}  // namespace

// The rule decides first: when it refuses, no loading screen is drawn and no sound plays. The vn::
// is needed because the member hides the free function of the same name.
void Game::beginTravel(TravelTarget target, bool flag) {
    if (!vn::beginTravel(mission, core, drag, target, flag)) return;
    renderLoadingScreen();
    audio.play(Sfx::relayActivate, 0.78f, 0.0f, 0.94f);
    audio.play(Sfx::reactorPulse, 0.58f, 0.0f, 1.08f);
}

// Settles the finished run in a fixed order: the pack, then the experience, then the save, then
// the safe room. The save has to follow the first two or it would miss what they put into the
// profile.
void Game::enterBunker(bool extracted) {
    // The figures are zeroed before the loading screen is drawn, so that frame cannot pick up the
    // previous run's. settleRunPack supplies the real ones below.
    core.bunkerTransfer = BunkerTransfer{0, 0, 0, extracted};
    if (mission.loadingActive) {
        mission.loadingStepText = "PROCESSING EXTRACTION";
        renderLoadingScreen();
    }
    core.bunkerTransfer = settleRunPack(core.profile, core.runPack, extracted);
    if (extracted) awardXp(220, "SUCCESSFUL EXTRACTION");
    // The text names the step about to start, not the one just finished: the save follows this
    // line.
    loadingStepDone("SAVING PROGRESSION");
    // Without a signed-in character the save is skipped and the rest of the return goes on.
    if (signedInWithCharacter(onlineClient)) persistProfile();
    loadingStepDone("PREPARING SAFE ROOM");
    prepareSafeRoom(extracted ? "RUN COMPLETE - LOOT RETURNED TO FIELD PACK"
                              : "RECOVERY TEAM SALVAGED PART OF YOUR SCRAP");
    drag.bunkerReturnPending = true;
    loadingStepDone("SAFE ROOM READY");
}

namespace {

// Taken afresh for each rule call. The flags are copies, but routes points into the game's client,
// so the result must not be kept beyond the call.
DeploymentAccess deploymentAccess(const Game& g) {
    DeploymentAccess access;
    access.admin = g.onlineClient.isAdmin;
    access.signedIn = signedInWithCharacter(g.onlineClient);
    access.routes = &g.onlineClient.teleporterRoutes;
    return access;
}

// What the worker hands back: the outcome, whether a party read was asked for, and the worker's
// client state, from which the game takes the party records.
struct PartyDeployAnswer {
    OnlineDeployOutcome outcome;
    bool partyRefreshAsked = false;
    OnlineClient state;
};

// The party check before an online deploy, through the request queue: the deploy follows it
// when the party is ready, else its banner says why not.
void sendPartyDeployCheck(Game& g) {
    UiControl deploy;  // the map's DEPLOY waits with the party's check
    deploy.action = ControlAction::deploySelectedWorld;
    // Claims the mission channel before the request is queued.
    const std::uint64_t chain =
        beginChannelRequest(serviceDeskOf(g), onlineRequest(OnlineWaitFor::missionStart, WaitChannel::mission, &deploy));
    if (chain == 0) return;  // a second press sends nothing
    g.setOnlineStatus(onlineWaitWords(OnlineWaitFor::missionStart));
    sendOnlineRequest(
        g.onlineRequests, g.onlineClient,
        [game = g.onlineClient](OnlineClient& worker) {
            // The worker starts from the copy of the client made at the press, so it shares
            // nothing with g while the game goes on running.
            takeCachedState(worker, game);
            // An atomic cannot be copied, so its value goes into the answer as a plain bool.
            std::atomic<bool> refreshAsked{false};
            PartyDeployAnswer answer;
            answer.outcome = deployWithParty(worker, refreshAsked);
            answer.partyRefreshAsked = refreshAsked;
            answer.state = worker;
            return answer;
        },
        [&g, chain](const PartyDeployAnswer& answer) {
            // The channel is released before the session check. An answer dropped for another
            // session would otherwise leave DEPLOY waiting.
            endRequest(g.waits, WaitChannel::mission, chain);
            if (!answerForSameSession(g.onlineClient, answer.state)) return;
            takeQueueAnswer(g.online, g.onlineClient, answer.state, READ_PARTY);
            // Makes the poller read party and mission again, as the worker could only note the
            // wish and not reach the game's poller.
            if (answer.partyRefreshAsked) g.online.pollerForce[POLLER_PARTY_AND_MISSION] = true;
            const OnlineDeployOutcome& out = answer.outcome;
            // A ready party goes straight into the mission. Otherwise the outcome's banner is
            // shown for its own number of seconds and repeated on the status line.
            if (out.startMission) {
                g.beginOnlineCoopMission();
                return;
            }
            setBannerLine(g.core, out.banner, out.seconds);
            g.setOnlineStatus(out.banner);
        },
        requestKindOf(OnlineWaitFor::missionStart));
}

struct RouteUnlockAnswer {
    bool ok = false;
    std::string error;
    OnlineClient state;
};

// The route unlock through the request queue, the map's DEPLOY pending meanwhile. The answer
// takes the routes and the room's scrap over even when the map was closed meanwhile; what the
// press did is said in the room.
void sendRouteUnlock(Game& g, int destination) {
    UiControl deploy;
    deploy.action = ControlAction::deploySelectedWorld;
    const std::uint64_t chain =
        beginChannelRequest(serviceDeskOf(g), onlineRequest(OnlineWaitFor::routeUnlock, WaitChannel::routeUnlock, &deploy));
    if (chain == 0) return;  // a second press sends nothing
    g.setOnlineStatus(onlineWaitWords(OnlineWaitFor::routeUnlock));
    // The route key is copied into a string the worker owns, so it does not depend on the
    // destination table's storage.
    sendOnlineRequest(
        g.onlineRequests, g.onlineClient,
        [game = g.onlineClient, key = std::string(deploymentDestination(destination).routeKey)](OnlineClient& worker) {
            takeCachedState(worker, game);
            RouteUnlockAnswer answer;
            answer.ok = unlockRouteOnline(worker, key, {}, answer.error);
            answer.state = worker;
            return answer;
        },
        [&g, chain, destination](const RouteUnlockAnswer& answer) {
            endRequest(g.waits, WaitChannel::routeUnlock, chain);
            // Clears only this request's own waiting words and leaves any later status alone. It
            // comes before the session check, so the words go even if the answer is dropped.
            if (g.online.statusText == onlineWaitWords(OnlineWaitFor::routeUnlock)) g.setOnlineStatus("");
            if (!answerForSameSession(g.onlineClient, answer.state)) return;
            // A refused unlock changes no records. After a success the routes are copied
            // separately from the base state group, then the profile is brought in line with the
            // new base state.
            if (answer.ok) {
                takeQueueAnswer(g.online, g.onlineClient, answer.state, READ_BASE_STATE);
                g.onlineClient.teleporterRoutes = answer.state.teleporterRoutes;
                g.applyOnlineBaseStateToProfile();
            }
            // Outside the safe room the records above are already taken over, but no message or
            // sound follows.
            if (g.core.sceneMode != SceneMode::SafeRoom) return;
            std::vector<SoundCue> sounds;
            routeUnlockAnswered(g.core, sounds, destination, answer.ok, answer.error);
            playCues(g.audio, sounds);
        },
        requestKindOf(OnlineWaitFor::routeUnlock));
}

}  // namespace

bool Game::deploymentSignalAcquired(int destination) const {
    return vn::deploymentSignalAcquired(core.profile, deploymentAccess(*this), destination);
}

// Runs one terminal rule with the service and the travel bound, then plays its sounds.
template <typename Rule>
static void runDeploymentRule(Game& g, Rule rule) {
    // Rules add their sounds to this list instead of playing them, and it is played once the rule
    // returns. An unlock's answer comes later, after this list is gone, and so brings its own.
    std::vector<SoundCue> sounds;
    // The three empty callbacks are bound on the next lines, which must happen before rule(ctx) as
    // a rule may call them. They capture g and not ctx, which ends with this function.
    DeploymentContext ctx{g.core, g.mission, deploymentAccess(g), sounds, {}, {}, {}};
    ctx.beginMissionTravel = [&g] { g.beginTravel(TravelTarget::Mission, false); };
    ctx.deployOnline = [&g] { sendPartyDeployCheck(g); };
    ctx.sendRouteUnlock = [&g](int destination) { sendRouteUnlock(g, destination); };
    rule(ctx);
    playCues(g.audio, sounds);
}

void Game::selectDeploymentDifficulty(int difficulty) {
    runDeploymentRule(*this, [difficulty](DeploymentContext& ctx) { vn::selectDeploymentDifficulty(ctx, difficulty); });
}

// Returns without waiting for the service: an online deploy is only queued here and goes on in the
// answer of sendPartyDeployCheck.
void Game::deploySelectedDestination() {
    runDeploymentRule(*this, [](DeploymentContext& ctx) { vn::deploySelectedDestination(ctx); });
}

void Game::unlockSelectedDeploymentRoute() {
    runDeploymentRule(*this, [](DeploymentContext& ctx) { vn::unlockSelectedDeploymentRoute(ctx); });
}

// True means a door stands at x, y, with its lock text for the caller to look at. Without a door,
// target and entrySide keep the caller's values and only lockText is cleared.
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
