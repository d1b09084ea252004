// A co-op mission against a loopback stand-in of the online service and of the session server:
// deploying (loadout, party and leader gates, create or join, the handshake), the objectives,
// keeping the link (stall, reconnect, a vanished instance), the per-frame exchange (the send
// gate, downed and revived, the squad extraction, the other operatives) and the three endings.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "test_clock.h"
#include "broken_final_room.h"
#include "coop_mission_answers.h"
#include "fake_online_service.h"
#include "game/rules/online/online_status.h"
#include "game/rules/lunar_theme.h"
#include "game/service/online_mission_flow.h"
#include "loopback_session_peer.h"
#include "peer_paced_realtime.h"
#include "test_support.h"

namespace vn {
namespace {

constexpr std::int64_t COOP_CHARACTER = 5;
constexpr std::int64_t COOP_INSTANCE = 41;
// The value needs 61 bits, more than the 53 a double holds exactly, so the comparison at the run's
// start also shows that the seed went through the JSON answer and the client without losing its
// low digits.
constexpr std::int64_t COOP_SEED = 0x1234567890ABCDEFLL;
// The handshake notices its limit within one pause between its rounds; this covers that pause.
constexpr std::uint64_t COOP_HANDSHAKE_PAUSE_SLACK_MS = 50;

// The instance id is written out in the text and has to stay equal to COOP_INSTANCE. Tests lean on
// the other values too: relay_mask 5 is binary 101, so two relays are online, and party_size 2
// feeds the status line although the member list is empty.
std::string coopMissionJson(const std::string& missionKey = "warehouse_13") {
    return R"({"ok":true,"mission":{"instance_id":41,"mission_key":")" + missionKey + R"(","seed":)" +
           std::to_string(COOP_SEED) +
           R"(,"party_size":2,"difficulty_mode":"hard","relay_mask":5,"boss_defeated":false,"members":[]}})";
}

// The status line keeps the first 74 characters.
std::string coopClipped(const std::string& text) { return text.substr(0, ONLINE_STATUS_MAX); }

// A deploy as the game sends it: opened on the frame, asked on the worker (here the same client),
// completed with the answer.
CoopDeployStep deployAsTheGameDoes(CoopMissionScene& s, MissionSteps& steps) {
    // A deploy that does not open also returns done, so done means only that nothing is left to
    // wait for. Callers tell success from refusal by onlineMissionActive, not by this result.
    if (!openCoopDeploy(s)) return CoopDeployStep::done;
    // The order is taken from the mission after the deploy has opened, and the asking part gets
    // only the client and that order. It never touches the scene, which is what lets the game run
    // it away from the frame.
    return completeCoopDeploy(s, askCoopDeploy(s.client, coopDeployOrder(s.mission)), steps);
}

// The mission's end as the game sends it; state is "extracted", "dead" or "left".
MissionSteps endMissionAsTheGameDoes(CoopMissionScene& s, const std::string& state, bool returnToSafeRoom) {
    // With no mission to end, the empty steps make the caller do nothing, so a repeated end sends
    // no request.
    if (!openCoopMissionEnd(s)) return {};
    // The order is kept in a variable because the asking and the completing must both work from
    // the same one: the completion reads the answer against what was sent.
    const CoopMissionEndOrder order = coopMissionEndOrder(s, state);
    return completeCoopMissionEnd(s, order, askCoopMissionEnd(s.client, order), returnToSafeRoom);
}

// Owns everything a scene refers to. The service handlers and the scene hooks capture this, so a
// fixture must stay where it was built and outlive its scenes. The state blocks are public so that
// a test can set up leftovers before a step and read the result after it.
struct CoopFlowFixture {
    // Declared before the environment override because that one is initialised from this service's
    // URL, and members are built in the order they are declared.
    test::FakeOnlineService service;
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    test::ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    test::LoopbackSessionPeer peer;
    OnlineClient client;
    RealtimeClient realtime;
    std::unique_ptr<GameplayCoreState> core = std::make_unique<GameplayCoreState>();
    std::unique_ptr<MissionRuntimeState> mission = std::make_unique<MissionRuntimeState>();
    std::unique_ptr<CombatLoadoutState> combat = std::make_unique<CombatLoadoutState>();
    std::unique_ptr<OnlineRuntimeState> online = std::make_unique<OnlineRuntimeState>();
    std::unique_ptr<SafeRoomUiState> safeRoomUi = std::make_unique<SafeRoomUiState>();
    std::unique_ptr<PvpRuntimeState> pvp = std::make_unique<PvpRuntimeState>();
    DragState drag;
    bool downed = false;
    // Separate from the clock below: the send gate, the reconnect delays and the revive repeat are
    // measured here, while the link's silence and the handshake limit are measured on realtimeMs.
    // Moving one leaves the other untouched, so a test must move the one its limit uses.
    std::uint64_t ticks = 1000000;       // the game's pacing clock
    std::uint64_t realtimeMs = 5000000;  // the realtime client's steady clock
    // Decides what mission/status reports. Creating a mission sets it; a test sets it beforehand
    // to offer an instance that can be joined, or clears it during a mission to make the instance
    // vanish.
    bool missionExists = false;
    std::string missionKey = "warehouse_13";
    std::vector<std::string> calls;
    std::vector<std::string> steps;  // the loading screen's steps, as each is drawn done
    // The step count at the previous redraw. Comparing with it tells a newly finished step from a
    // redraw that only changed the text.
    int stepsDrawn = 0;
    std::vector<std::string> loadingNotes;  // the loading screen's note at each redraw
    // Copied inside the run hook along with the flag below, so they show what was already in place
    // when the run began and not what was filled in later.
    std::int64_t seedAtRunStart = 0;
    bool missionActiveAtRunStart = false;
    std::vector<Enemy*> wardenDeaths;
    OnlineWaits waits;
    // The operatives no longer heard whose mission and party read the game sent.
    std::vector<std::int64_t> partnersGoneRead;

    // Sets up the case that deploys without trouble: a signed-in operative, one weapon equipped,
    // no party and no instance. A test changes one of these answers afterwards to reach a
    // particular refusal, so these defaults must keep passing every gate.
    CoopFlowFixture() {
        client.token = "tok";
        client.characterId = COOP_CHARACTER;
        peer.instanceId = COOP_INSTANCE;
        peer.playerId = COOP_CHARACTER;
        test::paceRealtimeByPeer(realtime, peer, realtimeMs);
        service.answer("inventory/list",
                       R"({"ok":true,"items":[{"uuid":"w1","type":13,"location":"equipped"}],"blueprints":[]})");
        service.answer("party/status", R"({"ok":true,"party":null,"invites":[]})");
        // The answer is built at each request from the fixture's current fields, so a test can
        // change missionExists or missionKey after construction and the next status read follows.
        service.handle("mission/status", [this](const test::FakeRequest&) {
            return test::FakeAnswer{200, missionExists ? coopMissionJson(missionKey) : R"({"ok":true,"mission":null})"};
        });
        // The session answer is made once, here, and captured by value. The handler also turns
        // missionExists on, which is why the status read that follows a create finds the instance.
        service.handle("mission/create", [this, session = test::coopSessionAnswer(peer.endpoint())](
                                             const test::FakeRequest&) {
            missionExists = true;
            return test::FakeAnswer{200, session};
        });
        test::answerCoopMissionRoutes(service, peer.endpoint());
        // The flag has to be up before a deploy, otherwise the stop that comes before the new
        // poller could not be seen.
        markPollerRunning();
    }

    // A poller marked running, and whether it was stopped since.
    void markPollerRunning() { online->pollerEnable[POLLER_CHAT].store(true); }
    // One poller flag stands for the whole poller. The per-frame exchange also lowers this flag
    // while the chat panel is hidden, so the result means a stopped poller only in tests that
    // leave the panel shown.
    bool pollerStopped() const { return !online->pollerEnable[POLLER_CHAT].load(); }

    // What a step left, taken as the game takes it (Game::actOnMissionSteps).
    void take(const MissionSteps& taken) {
        // The value is optional: absent means the audio mode stays as it is, and nothing is
        // logged. Entries made here follow the order of these lines and come after the hooks'
        // entries from the same step, so only the order among hook entries says anything about the
        // flow.
        if (taken.lunarMode) calls.push_back(*taken.lunarMode ? "lunar on" : "lunar off");
        for (const SoundCue& cue : taken.sounds) calls.push_back("play " + std::to_string(static_cast<int>(cue.id)));
        if (taken.syncTextInput) calls.push_back("text input");
        if (taken.show) calls.push_back("ui " + std::to_string(static_cast<int>(*taken.show)));
        if (taken.beginExtraction) {
            calls.push_back("travel " + std::to_string(static_cast<int>(TravelTarget::Extraction)) + " flagged");
        }
        for (const RemoteOnlineActor& gone : taken.partnersGone) partnersGoneRead.push_back(gone.playerId);
        if (taken.returnHome) calls.push_back("visit home");
    }

    // Builds a light view over the fixture. A new one for each call works because the state lives
    // in the fixture, so a change made through one scene is seen through the next.
    CoopMissionScene scene() {
        CoopMissionHooks h;
        h.renderLoadingScreen = [this] {
            calls.push_back("redraw");
            loadingNotes.push_back(mission->loadingNote);
            // A step done counts on the loading screen; a line replaced, or the last READY, does not.
            if (mission->loadingStepsDone > stepsDrawn && mission->loadingStepText != "READY") {
                steps.push_back(mission->loadingStepText);
            }
            // Updated at each redraw, also when the count falls back to zero as the loading screen
            // closes, so the first step of a later deploy counts as new again.
            stepsDrawn = mission->loadingStepsDone;
        };
        // Does not stop anything itself. It looks at whether the flag was already lowered and logs
        // the stop first, so a poller started over a running one would leave only the start entry.
        h.startPoller = [this] {
            // The one running before is stopped first, by the service.
            if (pollerStopped()) calls.push_back("stop poller");
            calls.push_back("start poller");
            markPollerRunning();
        };
        h.startNewRun = [this] {
            calls.push_back("run");
            seedAtRunStart = client.mission.seed;
            missionActiveAtRunStart = online->onlineMissionActive;
        };
        // Records the address and leaves the enemy as it was. The pointers are good only while
        // core->enemies is not resized, and the boss flag stays unset because the real death rule
        // does not run here.
        h.authoritativeEnemyDeath = [this](Enemy& e) { wardenDeaths.push_back(&e); };
        h.syncEnemiesAndLoot = [this] { calls.push_back("sync enemies"); };
        return CoopMissionScene{client, realtime, *core, *mission, *combat, *online, *safeRoomUi, *pvp,
                                drag,   downed,   waits,    [this] { return ticks; }, std::move(h)};
    }

    // The steps are taken whatever the outcome, since a refused deploy or one still linking can
    // leave sounds and screens to act on as well.
    CoopDeployStep deploy(CoopMissionScene& s) {
        MissionSteps taken;
        const CoopDeployStep step = deployAsTheGameDoes(s, taken);
        take(taken);
        return step;
    }
    // Advances the handshake by one round. It is meant to be called after deploy returned linking,
    // once a frame, until the result is something else.
    CoopDeployStep continueLink(CoopMissionScene& s) {
        MissionSteps taken;
        const CoopDeployStep step = continueCoopDeployLink(s, true, taken);
        take(taken);
        return step;
    }
    // Drops the step result, so it suits tests in which the session peer accepts or refuses at
    // once. With a silent peer the deploy is still linking on return, and those tests call deploy
    // and continueLink themselves.
    void begin() {
        CoopMissionScene s = scene();
        deploy(s);
    }
    // A frame's check of the link; a reconnect it sent is answered at once, as the game answers it
    // after the frame.
    bool ensure() {
        // Runs both halves of a link check. When no reconnect is asked for, the first result
        // stands, which may be false while a delay or a handshake is running. When one is asked
        // for, the service is questioned right away and the result tells whether the link came
        // back in the same call.
        CoopMissionScene s = scene();
        MissionSteps taken;
        const bool up = ensureMissionRealtime(s, taken);
        take(taken);
        if (!taken.askReconnect) return up;
        MissionSteps answered;
        const bool restored = completeMissionReconnect(s, askMissionReconnect(client), answered);
        take(answered);
        return restored;
    }
    void finish(const std::string& state, bool home = true) {
        CoopMissionScene s = scene();
        take(endMissionAsTheGameDoes(s, state, home));
    }
    void frame(float dt = 0.016f) {
        CoopMissionScene s = scene();
        take(updateMissionRealtime(s, dt));
    }
    void objectives() {
        CoopMissionScene s = scene();
        applyMissionObjectives(s);
    }
    // Starts a mission as a lone leader whose party has no instance yet.
    void startMission() {
        // A fatal assertion leaves only this helper, not the test that called it, so callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE. After it, calls and requests hold only what the
        // test itself causes, but the datagrams the peer captured during the handshake are kept,
        // so tests look for those by prefix.
        begin();
        ASSERT_TRUE(online->onlineMissionActive) << online->statusText;
        calls.clear();
        service.clearRequests();
    }
    bool called(const std::string& what) const { return std::find(calls.begin(), calls.end(), what) != calls.end(); }
    std::vector<std::string> routes() const {
        std::vector<std::string> out;
        for (const test::FakeRequest& r : service.requests()) out.push_back(r.route);
        return out;
    }
};

// ---- deploying ----

TEST(CoopMissionFlow, LeaderCreatesJoinsHandshakesAndStartsTheRunFromTheMissionSeed) {
    CoopFlowFixture f;
    f.mission->deployDifficulty = 1;
    // From here on, leftovers of the safe room are planted: an overlay, two actors, a claimed loot
    // id and a blueprint. Without them the later checks for empty lists would pass even if the
    // deploy cleared nothing.
    f.online->onlineSafeRoomActive = true;
    f.online->openOverlay = 2;
    f.online->remoteActors.resize(2);
    f.online->claimedLootIds.insert(9);
    f.core->profile.blueprints.push_back(Blueprint{});  // the local records, which the service's replace
    f.begin();

    // The status is read three times. The first finds no instance and leads to the create, the
    // second finds the new instance to join, and the third follows the join. The base state is
    // read last, once the session has been linked.
    EXPECT_EQ(f.routes(), (std::vector<std::string>{"inventory/list", "party/status", "mission/status", "mission/create",
                                                    "mission/status", "mission/join", "mission/status",
                                                    "safe_room/state"}));
    EXPECT_EQ(f.service.requestsFor("mission/create")[0].body,
              "character_id=5&mission_key=warehouse_13&difficulty=hard");
    // At least one and not exactly one, because the handshake may send its greeting again before
    // the answer is read.
    EXPECT_EQ(f.peer.capturedWithPrefix("Q|tk-41").size() >= 1, true);
    EXPECT_EQ(f.steps, (std::vector<std::string>{"VALIDATING LOADOUT", "ASSEMBLING FIRETEAM", "CHECKING MISSION STATUS",
                                                 "MISSION STATUS READY", "LOCKING DEPLOYMENT COORDINATES",
                                                 "CONNECTING REALTIME", "SYNCHRONIZING SQUAD", "PREPARING COMBAT STATE",
                                                 "SYNCHRONIZING OBJECTIVES", "FINALIZING DEPLOYMENT"}));

    EXPECT_TRUE(f.online->onlineMissionActive);
    EXPECT_TRUE(f.missionActiveAtRunStart);
    EXPECT_EQ(f.seedAtRunStart, COOP_SEED);
    EXPECT_GE(f.realtime.socketFd, 0);
    EXPECT_EQ(f.mission->missionId, "warehouse_13");
    EXPECT_EQ(f.mission->activeDifficulty, 1);
    EXPECT_EQ(f.core->powerNodesOnline, 2) << "relay mask 5";
    // The count of 2 comes from party_size, since the answer's member list is empty, and HARD
    // comes from the difficulty set at the top of the test, which was also sent in the create
    // request.
    EXPECT_EQ(f.core->statusText, "ONLINE CO-OP // INSTANCE #41 // 2 OPERATIVES // HARD");
    EXPECT_FLOAT_EQ(f.core->statusTimer, 3.0f);
    EXPECT_FALSE(f.mission->loadingActive);
    EXPECT_EQ(f.mission->loadingStepTotal, 1);
    EXPECT_EQ(f.mission->loadingStepsDone, 0);
    EXPECT_EQ(f.mission->loadingText, "WAREHOUSE 13");
    // The safe room was left locally and the mission's bookkeeping starts empty.
    EXPECT_FALSE(f.online->onlineSafeRoomActive);
    EXPECT_EQ(f.online->openOverlay, 0);
    EXPECT_TRUE(f.online->remoteActors.empty());
    EXPECT_TRUE(f.online->claimedLootIds.empty());
    EXPECT_TRUE(f.called("lunar off"));
    // The profile rebuilt from the service's items and records, with the base state read.
    EXPECT_TRUE(f.core->profile.blueprints.empty());
    EXPECT_EQ(f.core->profile.safeRoomLevel, 3);
    EXPECT_TRUE(f.called("ui 30"));
    // Each search finds the first entry, and comparing the iterators compares positions in the
    // log. A missing start would equal the end and fail the last comparison; a missing run would
    // not, but missionActiveAtRunStart above would have stayed false.
    const auto stop = std::find(f.calls.begin(), f.calls.end(), "stop poller");
    const auto start = std::find(f.calls.begin(), f.calls.end(), "start poller");
    const auto run = std::find(f.calls.begin(), f.calls.end(), "run");
    ASSERT_NE(stop, f.calls.end());
    EXPECT_LT(stop, start);
    EXPECT_LT(start, run);
}

TEST(CoopMissionFlow, FollowerJoinsTheActiveInstanceWithoutCreating) {
    CoopFlowFixture f;
    // The instance is there before the deploy. The party is led by operative 9, who is offline,
    // and nobody is ready, yet the deploy goes through: the ready and leader gates hold back
    // opening a mission, not joining one that is already running.
    f.missionExists = true;
    f.service.answer("party/status", R"({"ok":true,"party":{"id":4,"leader_character_id":9,"members":[)"
                                     R"({"id":5,"ready":false,"online":true},{"id":9,"ready":false,"online":false}]},)"
                                     R"("invites":[]})");
    f.begin();
    EXPECT_TRUE(f.online->onlineMissionActive) << f.online->statusText;
    EXPECT_TRUE(f.service.requestsFor("mission/create").empty());
    EXPECT_EQ(f.service.requestsFor("mission/join").size(), 1u);
    EXPECT_EQ(f.service.requestsFor("mission/join")[0].body, "character_id=5&instance_id=41");
}

TEST(CoopMissionFlow, MissionKeyNamesTheRunAndItsAudio) {
    struct Case {
        std::string key;
        std::string missionId;
        std::string audio;
    };
    // An empty key falls back to warehouse_13. Lunar audio is switched explicitly in each case,
    // off as well as on, so a mode left over from an earlier mission cannot carry into the next
    // one.
    const Case cases[] = {{"", "warehouse_13", "lunar off"},
                          {"lunar_outpost", "lunar_outpost", "lunar on"},
                          {"derelict_ship", "derelict_ship", "lunar off"}};
    for (const Case& c : cases) {
        CoopFlowFixture f;
        f.missionKey = c.key;
        f.begin();
        EXPECT_TRUE(f.online->onlineMissionActive) << c.key;
        EXPECT_EQ(f.mission->missionId, c.missionId) << c.key;
        EXPECT_TRUE(f.called(c.audio)) << c.key;
    }
}

TEST(CoopMissionFlow, RefusedDeploysKeepTheSafeRoomAndSayWhy) {
    struct Case {
        const char* name;
        // Runs on a fresh fixture before the deploy begins and replaces just the answer or field
        // that the case is about.
        std::function<void(CoopFlowFixture&)> script;
        std::string status;
        // Separates refusals decided on the spot, which must not cost a request, from those that
        // need an answer first.
        bool askedService;
    };
    // Listed in about the order the deploy meets them: identity, loadout, party, mission, session.
    // Status texts are prefixes, because several messages end in an error code or an endpoint that
    // changes from run to run.
    const std::vector<Case> cases{
        {"no operative", [](CoopFlowFixture& f) { f.client.characterId = 0; }, "ONLINE CHARACTER REQUIRED", false},
        {"no session", [](CoopFlowFixture& f) { f.client.token.clear(); }, "ONLINE CHARACTER REQUIRED", false},
        {"inventory error",
         [](CoopFlowFixture& f) { f.service.answer("inventory/list", R"({"ok":false,"error":"db_down"})", 500); },
         "DEPLOY ERROR: ", true},
        {"no weapon",
         [](CoopFlowFixture& f) {
             // The same weapon as in the default answer, moved to the stash. Owning one is
             // therefore not enough; it has to be equipped.
             f.service.answer("inventory/list",
                              R"({"ok":true,"items":[{"uuid":"w1","type":13,"location":"stash"}],"blueprints":[]})");
         },
         "EQUIP AT LEAST ONE WEAPON IN YOUR SAFE ROOM", true},
        {"party not ready",
         [](CoopFlowFixture& f) {
             // Operative 6 is marked ready but is offline and does not count, which gives 1 of 2.
             // Reading the ready flags alone would give 2 of 2 and let the deploy through.
             f.service.answer("party/status",
                              R"({"ok":true,"party":{"id":4,"leader_character_id":5,"members":[)"
                              R"({"id":5,"ready":true,"online":true},{"id":6,"ready":true,"online":false}]},"invites":[]})");
         },
         "WAITING FOR PARTY READY 1/2", true},
        {"not the leader",
         [](CoopFlowFixture& f) {
             // Both members are ready and online, so the ready gate passes and the refusal can
             // come only from the leader being operative 6 and not 5.
             f.service.answer("party/status",
                              R"({"ok":true,"party":{"id":4,"leader_character_id":6,"members":[)"
                              R"({"id":5,"ready":true,"online":true},{"id":6,"ready":true,"online":true}]},"invites":[]})");
         },
         "WAITING FOR PARTY LEADER TO DEPLOY", true},
        {"status error",
         [](CoopFlowFixture& f) { f.service.answer("mission/status", R"({"ok":false,"error":"busy"})", 503); },
         "DEPLOY ERROR: ", true},
        {"create error",
         [](CoopFlowFixture& f) { f.service.answer("mission/create", R"({"ok":false,"error":"no_slots"})", 409); },
         "DEPLOY ERROR: ", true},
        {"join error",
         [](CoopFlowFixture& f) { f.service.answer("mission/join", R"({"ok":false,"error":"full"})", 409); },
         "DEPLOY ERROR: ", true},
        {"ticket missing",
         [](CoopFlowFixture& f) {
             // The join answer has a ticket but no endpoint, and the message is the same as for a
             // missing ticket. With missionExists set, the deploy goes straight to the join.
             f.service.answer("mission/create", R"({"ok":true})");
             f.service.answer("mission/join", R"({"ok":true,"realtime_ticket":"tk"})");
             f.missionExists = true;
         },
         "REALTIME TICKET MISSING // SAFE ROOM KEPT", true},
        {"bad endpoint",
         [](CoopFlowFixture& f) {
             f.missionExists = true;
             f.service.answer("mission/join", R"({"ok":true,"realtime_ticket":"tk","realtime_endpoint":"nowhere"})");
         },
         "REALTIME ERROR // SAFE ROOM KEPT // ", true},
        {"ticket refused",
         [](CoopFlowFixture& f) { f.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::refuse; },
         "REALTIME UNREACHABLE [", true},
    };
    for (const Case& c : cases) {
        CoopFlowFixture f;
        // Set so that the check below can show a refused deploy leaves the player in the safe
        // room; it is off by default.
        f.online->onlineSafeRoomActive = true;
        c.script(f);
        f.begin();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(f.online->statusText.rfind(c.status, 0), 0u) << c.name << ": " << f.online->statusText;
        EXPECT_FALSE(f.online->onlineMissionActive) << c.name;
        EXPECT_TRUE(f.online->onlineSafeRoomActive) << c.name;
        EXPECT_FALSE(f.mission->loadingActive) << c.name;
        EXPECT_EQ(f.mission->loadingStepTotal, 1) << c.name;
        // The refused ticket is the case that matters here: a socket was opened for its handshake
        // and has to be closed again when the deploy is given up.
        EXPECT_LT(f.realtime.socketFd, 0) << c.name;
        EXPECT_FALSE(f.called("run")) << c.name;
        EXPECT_EQ(f.service.requestCount() > 0, c.askedService) << c.name;
    }
}

// A refusal the game makes itself of an answer it cannot use reads as words on the status line;
// a code the service sent reads as it was sent.
TEST(CoopMissionFlow, RefusalsOfUnusableAnswersReadAsWords) {
    struct Case {
        const char* name;
        std::function<void(CoopFlowFixture&)> script;
        std::string status;
    };
    // Texts are compared whole, unlike in the table above. An ok answer with wrong types, a
    // cut-off answer and an error page without a code each turn into a sentence, while
    // instance_full keeps the service's spelling.
    const std::vector<Case> cases{
        {"inventory of the wrong type",
         [](CoopFlowFixture& f) { f.service.answer("inventory/list", R"({"ok":true,"items":"many","blueprints":[]})"); },
         "DEPLOY ERROR: THE SERVICE SENT AN ANSWER THE GAME CANNOT READ"},
        {"truncated mission status",
         [](CoopFlowFixture& f) { f.service.answer("mission/status", R"({"ok":true,"mission":{"instance_id":4)"); },
         "DEPLOY ERROR: THE SERVICE SENT AN ANSWER THE GAME CANNOT READ"},
        {"mission status of the wrong type",
         [](CoopFlowFixture& f) {
             f.service.answer("mission/status", R"({"ok":true,"mission":{"instance_id":"forty","seed":[1]}})");
         },
         "DEPLOY ERROR: THE SERVICE SENT AN ANSWER THE GAME CANNOT READ"},
        {"an error page",
         [](CoopFlowFixture& f) { f.service.answer("mission/status", "<html><body>Bad gateway</body></html>", 500); },
         "DEPLOY ERROR: THE SERVICE FAILED WITHOUT SAYING WHY"},
        {"an unusable session address",
         [](CoopFlowFixture& f) {
             f.missionExists = true;
             f.service.answer("mission/join", R"({"ok":true,"realtime_ticket":"tk","realtime_endpoint":"nowhere"})");
         },
         "REALTIME ERROR // SAFE ROOM KEPT // THE SERVICE GAVE A BAD SESSION ADDRESS"},
        {"the service's own code",
         [](CoopFlowFixture& f) { f.service.answer("mission/join", R"({"ok":false,"error":"instance_full"})", 409); },
         "DEPLOY ERROR: instance_full"},
    };
    for (const Case& c : cases) {
        CoopFlowFixture f;
        c.script(f);
        f.begin();
        EXPECT_EQ(f.online->statusText, c.status) << c.name;
        EXPECT_FALSE(f.online->onlineMissionActive) << c.name;
    }
}

// The deploy's loading screen says it waits for the service and that Esc leaves; following the
// party's deployment again after refused attempts it says it is a retry and how to stop retrying,
// and says nothing of it once the attempt is over.
TEST(CoopMissionFlow, TheLoadingScreenOfARetriedDeploymentSaysSo) {
    // The number is the count of failures so far, so after two refusals the third attempt reads as
    // retry 2. With no failures the note names no retry and offers to cancel instead.
    const std::string retryNote = "DEPLOYMENT RETRY 2 // THE SERVICE IS OPENING THE MISSION // ESC TO STOP";
    struct Case {
        const char* name;
        std::int32_t failures;
        bool refused;
        std::string note;
    } cases[] = {
        {"first attempt", 0, true, "THE SERVICE IS OPENING THE MISSION // ESC TO CANCEL THE DEPLOYMENT"},
        {"third attempt, refused", 2, true, retryNote},
        {"third attempt, deployed", 2, false, retryNote},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoopFlowFixture f;
        f.online->partyDeployFailures = c.failures;
        if (c.refused) f.service.answer("mission/join", R"({"ok":false,"error":"instance_full"})", 409);
        f.begin();
        EXPECT_EQ(f.online->onlineMissionActive, !c.refused);
        // Without a redraw the loop below would have nothing to check and would pass for no
        // reason.
        ASSERT_FALSE(f.loadingNotes.empty());
        for (const std::string& note : f.loadingNotes) EXPECT_EQ(note, c.note);
        EXPECT_EQ(f.mission->loadingNote, "") << "the note goes with the loading screen";
    }
}

// The deploy waits a frame's share for the session server, then a round a frame: the loading
// screen stays up saying what it waits for until the 4.5 s run out.
TEST(CoopMissionFlow, SilentSessionServerIsGivenUpAfterFourAndAHalfSecondsARoundAFrame) {
    CoopFlowFixture f;
    f.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::silent;
    const std::uint64_t before = f.realtimeMs;
    // One scene serves all the frames here. It refers to the fixture's state, so changes to the
    // clock or to the peer between rounds still reach it.
    CoopMissionScene s = f.scene();
    ASSERT_EQ(f.deploy(s), CoopDeployStep::linking);
    EXPECT_LT(f.realtimeMs - before, COOP_HANDSHAKE_PAUSE_SLACK_MS) << "the first frame waits its share only";
    EXPECT_TRUE(f.mission->loadingActive);
    EXPECT_EQ(f.mission->loadingStepText, "CONNECTING REALTIME");
    constexpr std::uint64_t FRAME_MS = 16;
    // Counting frame time alone, 281 frames make 4496 ms and 282 make 4512 ms, so the limit is
    // noticed within the slack allowed below. The 10000 ms bound only ends the loop if the
    // handshake never gives up.
    while (f.continueLink(s) == CoopDeployStep::linking && f.realtimeMs - before < 10000) {
        f.realtimeMs += FRAME_MS;
    }
    const std::uint64_t waited = f.realtimeMs - before;
    EXPECT_GE(waited, 4500u);
    EXPECT_LT(waited, 4500u + COOP_HANDSHAKE_PAUSE_SLACK_MS);
    // The endpoint's length can vary, so the expected text is cut to the status line's limit in
    // the same way instead of being written out.
    EXPECT_EQ(f.online->statusText, coopClipped("REALTIME UNREACHABLE [" + f.peer.endpoint() +
                                                        "] // SAFE ROOM KEPT // SESSION SERVER DID NOT ANSWER"));
    EXPECT_FALSE(f.online->onlineMissionActive);
    EXPECT_FALSE(f.mission->loadingActive);
    EXPECT_LT(f.realtime.socketFd, 0);
}

// A session server that answers after some frames lets the deploy go on into the mission.
TEST(CoopMissionFlow, ASessionServerAnsweringLateStillDeploys) {
    CoopFlowFixture f;
    f.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::silent;
    CoopMissionScene s = f.scene();
    ASSERT_EQ(f.deploy(s), CoopDeployStep::linking);
    EXPECT_FALSE(f.online->onlineMissionActive);
    // The peer changes its behaviour between two frames of a handshake that is already open, so
    // the same deploy has to pick up the late answer without starting over.
    f.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::accept;
    int frames = 0;
    // 200 frames of 16 ms are 3200 ms, below the 4500 ms limit, so a deploy that fails to link
    // shows up as still linking and not as a timeout.
    while (f.continueLink(s) == CoopDeployStep::linking && frames < 200) {
        f.peer.pump(5);
        f.realtimeMs += 16;
        ++frames;
    }
    EXPECT_TRUE(f.online->onlineMissionActive) << f.online->statusText;
    EXPECT_EQ(f.core->profile.safeRoomLevel, 3) << "the base state read";
    EXPECT_TRUE(f.called("run"));
}

// ---- objectives ----

TEST(CoopMissionFlow, ObjectivesCountRelaysAndLightTheCurrentRoomsRelay) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    // Mask 2 has only the second bit set, and in room 5 that is the bit that lights the terminal.
    // The count drops from the 2 of the deploy's mask 5 to 1, so it is worked out anew from the
    // mask and not added up.
    f.client.mission.relayMask = 2;
    f.mission->room = 5;
    f.core->world.objects[World::index(20, 12)] = OBJECT_RELAY_TERMINAL_OFFLINE;
    f.objectives();
    EXPECT_EQ(f.core->powerNodesOnline, 1);
    EXPECT_EQ(f.core->world.objects[World::index(20, 12)], OBJECT_RELAY_TERMINAL_ONLINE);
    // Without a running mission nothing is touched.
    f.online->onlineMissionActive = false;
    // Mask 7 would raise the count to 3, so a count that stays at 1 proves that the call returned
    // early.
    f.client.mission.relayMask = 7;
    f.objectives();
    EXPECT_EQ(f.core->powerNodesOnline, 1);
}

TEST(CoopMissionFlow, BossDefeatedOnTheServerKillsTheLivingWardenThroughTheDeathRule) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    // An ordinary enemy stands before the warden in the list, so picking the first living enemy
    // would hand over the wrong address.
    Enemy grunt;
    grunt.alive = true;
    Enemy warden;
    warden.type = static_cast<int>(EnemyType::Warden);
    warden.alive = true;
    f.core->enemies = {grunt, warden};
    f.client.mission.bossDefeated = true;
    f.objectives();
    ASSERT_EQ(f.wardenDeaths.size(), 1u);
    EXPECT_EQ(f.wardenDeaths[0], &f.core->enemies[1]);
    EXPECT_FALSE(f.core->bossDefeated) << "the death rule marks the boss";
}

TEST(CoopMissionFlow, BossDefeatedWithoutAWardenHereSealsTheFinalRoom) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    // The run hook of the fixture spawns nothing, so there is no warden to hand to the death rule
    // and the flow has to mark the boss and rebuild the room itself.
    f.mission->room = 10;
    f.mission->missionId = "lunar_outpost";
    f.client.mission.bossDefeated = true;
    f.client.mission.relayMask = 7;
    // What broke in the room before the boss fell stays broken: one destructible, one breach.
    World sealed;
    // This is the room expected afterwards, built separately: 3 matches the three bits of mask 7.
    // The theme goes on after the build because it works on the tiles already laid, and the
    // breakage comes last. A rebuild that skipped one of these would differ in objects, overlay or
    // floor.
    sealed.buildWarehouseRoom(static_cast<WarehouseRoom>(10), 3, true);
    applyLunarWorldTheme(sealed, static_cast<WarehouseRoom>(10));  // the lunar outpost's final room
    ASSERT_TRUE(test::breakFinalRoom(*f.mission, sealed));
    f.objectives();
    EXPECT_TRUE(f.core->bossDefeated);
    EXPECT_EQ(f.mission->objectiveFlags[0], 1);
    EXPECT_EQ(f.core->powerNodesOnline, 3);
    EXPECT_EQ(f.core->world.objects, sealed.objects);
    EXPECT_EQ(f.core->world.overlay, sealed.overlay);
    EXPECT_EQ(f.core->world.floor, sealed.floor) << "rebuilt in the lunar theme";
    EXPECT_TRUE(f.wardenDeaths.empty());
}

// ---- keeping the link ----

TEST(CoopMissionFlow, LinkSilentForMoreThan4200MsIsStalled) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    // Exactly 4200 ms of silence still counts as alive and sends nothing; the one millisecond
    // added below makes it stalled.
    f.realtimeMs += 4200;
    EXPECT_TRUE(f.ensure());
    EXPECT_TRUE(f.service.requests().empty());
    f.realtimeMs += 1;
    f.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::silent;
    EXPECT_FALSE(f.ensure());
    // The handshake goes on over the frames, a round each, until its time is up.
    EXPECT_GE(f.realtime.socketFd, 0);
    EXPECT_EQ(f.online->statusText, "REALTIME STALLED // RECONNECTING");
    // The reconnect handshake has its own limit. One millisecond short of it the socket is still
    // open, and at the limit it is closed and the attempt counts as failed.
    f.realtimeMs += MISSION_RECONNECT_HANDSHAKE_MS - 1;
    EXPECT_FALSE(f.ensure());
    EXPECT_GE(f.realtime.socketFd, 0);
    f.realtimeMs += 1;
    EXPECT_FALSE(f.ensure());
    EXPECT_EQ(f.online->statusText, "REALTIME RECONNECT FAILED // SESSION SERVER DID NOT ANSWER");
    // Three calls found the link down, yet the requests were made once: while a handshake is open,
    // later calls continue it and do not ask the service again.
    EXPECT_EQ(f.routes(), (std::vector<std::string>{"mission/status", "mission/join", "mission/status"}));
    EXPECT_LT(f.realtime.socketFd, 0);
    EXPECT_EQ(f.online->missionReconnectAttempts, 1);
    // The delay is set on the game's pacing clock, which did not move in this test, although the
    // stall itself was measured on the realtime clock.
    EXPECT_EQ(f.online->missionReconnectNextMs, f.ticks + 1200);
    EXPECT_TRUE(f.online->onlineMissionActive);
}

TEST(CoopMissionFlow, DatagramsWaitingAfterALongFrameKeepTheLink) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    // The session spoke during a frame that lasted far longer than the stall limit.
    ASSERT_TRUE(f.peer.send("Y|5|50"));
    // By age alone the link would be 1800 ms past the limit. It survives because waiting datagrams
    // are read before the silence is judged, and the age then restarts from the moment of reading,
    // hence the 0 below.
    f.realtimeMs += 6000;
    EXPECT_TRUE(f.ensure());
    EXPECT_TRUE(f.service.requests().empty()) << "no reconnect for a session that spoke";
    EXPECT_EQ(f.online->missionReconnectAttempts, 0);
    EXPECT_EQ(f.realtime.lastPacketAgeMs(), 0u);

    // Silent from then on: stalled once the limit has passed since that datagram.
    f.realtimeMs += 4200;
    EXPECT_TRUE(f.ensure());
    f.realtimeMs += 1;
    f.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::silent;
    EXPECT_FALSE(f.ensure());
    f.realtimeMs += MISSION_RECONNECT_HANDSHAKE_MS;
    EXPECT_FALSE(f.ensure());
    EXPECT_EQ(f.routes(), (std::vector<std::string>{"mission/status", "mission/join", "mission/status"}));
}

TEST(CoopMissionFlow, ReconnectsAreSpacedAndRestoreTheLink) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    f.realtime.close();
    f.service.answer("mission/status", R"({"ok":false,"error":"busy"})", 503);
    EXPECT_FALSE(f.ensure());
    EXPECT_EQ(f.online->statusText.rfind("REALTIME RECONNECT WAIT // ", 0), 0u) << f.online->statusText;
    EXPECT_EQ(f.online->missionReconnectNextMs, f.ticks + 1200);
    f.service.clearRequests();
    // The first failure sets a delay of 1200 ms and the second one 2100 ms. At 1199 ms nothing is
    // sent; at 1200 ms the second attempt goes out.
    f.ticks += 1199;
    EXPECT_FALSE(f.ensure());
    EXPECT_TRUE(f.service.requests().empty()) << "no attempt before the delay";
    f.ticks += 1;
    EXPECT_FALSE(f.ensure());
    EXPECT_EQ(f.online->missionReconnectNextMs, f.ticks + 2100);
    EXPECT_EQ(f.online->missionReconnectAttempts, 2);

    f.service.handle("mission/status", [](const test::FakeRequest&) { return test::FakeAnswer{200, coopMissionJson()}; });
    // One entry goes into each piece of bookkeeping, to show which are dropped on a restored link.
    // Registered enemies are forgotten so that they can be registered again with the session,
    // while experience already awarded is kept so that a kill does not pay twice.
    f.online->registeredEnemyIds.insert(3);
    f.online->xpAwardedEnemyIds.insert(3);
    f.online->lastRealtimeTickMs = 77;
    f.online->reviveTargetId = 8;
    f.online->remoteActors.resize(1);
    f.ticks += 2100;
    EXPECT_TRUE(f.ensure());
    EXPECT_EQ(f.online->statusText, "REALTIME RESTORED // INSTANCE #41");
    EXPECT_GE(f.realtime.socketFd, 0);
    EXPECT_EQ(f.online->missionReconnectAttempts, 0);
    EXPECT_EQ(f.online->missionReconnectNextMs, 0u);
    EXPECT_TRUE(f.online->resyncPending);
    // The resync is put off by 700 ms on the pacing clock and does not run in the same call as the
    // reconnect.
    EXPECT_EQ(f.online->resyncAfterMs, f.ticks + 700);
    EXPECT_TRUE(f.online->registeredEnemyIds.empty());
    EXPECT_EQ(f.online->xpAwardedEnemyIds.size(), 1u) << "kills already awarded stay awarded";
    EXPECT_EQ(f.online->lastRealtimeTickMs, 0u);
    EXPECT_EQ(f.online->reviveTargetId, 0);
    EXPECT_TRUE(f.online->remoteActors.empty());
}

TEST(CoopMissionFlow, InstanceGoneOnTheServerReturnsToTheSafeRoomAndLosesTheCarriedLoot) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    // The status read that a stall causes now answers with no mission. That ends the run on the
    // spot: there is nothing left to join or to leave, so neither request is sent, and the pack is
    // emptied as not secured.
    f.missionExists = false;
    f.core->runPack = {ItemStack{}};
    f.core->runPack[0].count = 3;
    f.downed = true;
    f.mission->travelPhase = 1;
    f.realtimeMs += 4201;
    EXPECT_FALSE(f.ensure());
    EXPECT_EQ(f.online->statusText, "MISSION CLOSED BY SERVER // RETURNED TO SAFE ROOM");
    EXPECT_EQ(f.core->statusText, "MISSION INSTANCE ENDED // UNEXTRACTED LOOT NOT SECURED");
    EXPECT_FALSE(f.online->onlineMissionActive);
    EXPECT_TRUE(f.core->runPack.empty());
    EXPECT_FALSE(f.downed);
    EXPECT_EQ(f.mission->travelPhase, 0);
    EXPECT_LT(f.realtime.socketFd, 0);
    EXPECT_TRUE(f.pollerStopped());
    EXPECT_TRUE(f.called("visit home"));
    EXPECT_TRUE(f.service.requestsFor("mission/leave").empty());
    EXPECT_TRUE(f.service.requestsFor("mission/join").empty());
}

// ---- the per-frame exchange ----

TEST(CoopMissionFlow, StateGoesOutAtMostOnceEvery50Ms) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    f.online->pollSnapshot.paintError = "db_down";  // what the poller left for the frame
    f.frame();
    EXPECT_EQ(f.online->lastRealtimeTickMs, f.ticks);
    EXPECT_EQ(f.online->statusText.rfind("BASE SAVE RETRY // ", 0), 0u) << "the poller's results taken";
    // Waits for one datagram more than the peer has taken in so far. The count is read at the
    // call, so this has to come before anything else that makes the peer read its socket.
    EXPECT_TRUE(f.peer.waitForCaptured(f.peer.captured().size() + 1, test::HANG_GUARD_MS));
    const std::size_t sent = f.peer.capturedWithPrefix("S|").size();
    EXPECT_EQ(sent, 1u);
    const std::uint64_t first = f.ticks;
    // The player moves in each of these frames, so a frame without a send is held back by the gate
    // and not by an unchanged position.
    for (int ms : {16, 16, 17}) {  // 49 ms after the send: still gated
        f.ticks += static_cast<std::uint64_t>(ms);
        f.core->playerPos.x += 5.0f;
        f.frame();
    }
    EXPECT_EQ(f.online->lastRealtimeTickMs, first);
    f.ticks += 1;
    f.core->playerPos.x += 5.0f;
    f.frame();
    EXPECT_EQ(f.online->lastRealtimeTickMs, first + 50);
    EXPECT_TRUE(f.peer.waitForCaptured(f.peer.captured().size() + 1, test::HANG_GUARD_MS));
    // Gives the peer a little longer to take in a stray datagram, so the count of 2 below covers
    // sends that should not have happened too.
    f.peer.pump(20);
    EXPECT_EQ(f.peer.capturedWithPrefix("S|").size(), 2u);
}

TEST(CoopMissionFlow, PollerFlagsFollowTheOverlays) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    // A hidden chat panel switches its polling off, while the chosen scope is still passed on,
    // ready for when the panel shows again.
    f.online->chatPanelHidden = true;
    f.online->chatScope = 2;
    f.frame();
    EXPECT_FALSE(f.online->pollerEnable[POLLER_CHAT].load());
    EXPECT_EQ(f.online->pollerChatScope.load(), 2);
    EXPECT_FALSE(f.online->pollerEnable[POLLER_FRIENDS].load());
    f.online->chatPanelHidden = false;
    // In the safe room, overlay 1 on tab 1 polls the players only. Friends and channels stay off,
    // so just the list on screen costs requests.
    f.online->onlineSafeRoomActive = true;
    f.online->openOverlay = 1;
    f.online->overlayTab = 1;
    f.frame();
    EXPECT_TRUE(f.online->pollerEnable[POLLER_CHAT].load());
    EXPECT_FALSE(f.online->pollerEnable[POLLER_FRIENDS].load());
    EXPECT_TRUE(f.online->pollerEnable[POLLER_PLAYERS].load());
    EXPECT_FALSE(f.online->pollerEnable[POLLER_CHANNELS].load());
}

// An operative the session no longer lists has gone: the frame hands it back for the game to read
// the mission and the party again, whose answer says whether it left or was lost. The flow says
// nothing of it on its own, and hands each one back once.
TEST(CoopMissionFlow, APartnerNoLongerListedIsHandedBackOnceForTheReadThatSaysHowItWent) {
    const bool downedCases[] = {false, true};  // a downed operative still hears who went
    for (const bool downed : downedCases) {
        SCOPED_TRACE(downed ? "downed" : "standing");
        CoopFlowFixture f;
        ASSERT_NO_FATAL_FAILURE(f.startMission());
        f.downed = downed;
        // The actor is put in the drawn list but not in the session's player list, and that
        // difference is what the frame reports as gone.
        f.online->remoteActors.resize(1);
        f.online->remoteActors[0].playerId = 9;
        f.online->remoteActors[0].name = "JUNIPER";
        const std::string said = f.online->statusText;
        f.frame();
        EXPECT_EQ(f.partnersGoneRead, std::vector<std::int64_t>{9});
        EXPECT_EQ(f.online->statusText, said) << "the read's answer says it";
        EXPECT_TRUE(f.online->remoteActors.empty());
        // Passes the 50 ms gate, so the second frame does a full exchange and still has nobody
        // left to hand back.
        f.ticks += 50;
        f.frame();
        EXPECT_EQ(f.partnersGoneRead.size(), 1u) << "handed back once";
    }
}

TEST(CoopMissionFlow, DownedStateGoesOutAndAPartyReviveStandsThePlayerUp) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    f.core->profile.skillRanks[17] = 5;  // RECOVERY DRILL
    f.downed = true;
    f.online->downedGiveUpSeconds = 2.0f;
    f.online->remoteActors.resize(1);
    f.online->remoteActors[0].playerId = 9;
    f.frame();
    EXPECT_TRUE(f.peer.waitForCaptured(f.peer.captured().size() + 1, test::HANG_GUARD_MS));
    EXPECT_EQ(f.peer.capturedWithPrefix("D|").size(), 1u);
    EXPECT_TRUE(f.peer.capturedWithPrefix("S|").empty());
    EXPECT_TRUE(f.downed);
    // A downed game still follows the session: it lists no partner, so none is drawn.
    EXPECT_TRUE(f.online->remoteActors.empty()) << "the partners are rebuilt while downed";

    ASSERT_TRUE(f.peer.send("Y|5|50"));
    // The revival carries 50 health and the skill rank set above lifts it to 60. The added 50 ms
    // open the send gate, so the standing state can follow in the very frame that took the
    // revival.
    f.ticks += 50;
    f.frame();
    EXPECT_FALSE(f.downed);
    EXPECT_EQ(f.core->playerHp, 60);
    EXPECT_EQ(f.online->downedGiveUpSeconds, 0.0f);
    EXPECT_EQ(f.core->statusText, "REVIVED BY PARTY // 60 HP");
    EXPECT_FLOAT_EQ(f.core->statusTimer, 2.0f);
    EXPECT_TRUE(f.called("play " + std::to_string(static_cast<int>(Sfx::uiConfirm))));
    // The normal state follows in the same frame and the list is rebuilt from the session.
    EXPECT_TRUE(f.peer.waitForCaptured(f.peer.captured().size() + 1, test::HANG_GUARD_MS));
    f.peer.pump(20);
    EXPECT_EQ(f.peer.capturedWithPrefix("S|").size(), 1u);
    EXPECT_TRUE(f.online->remoteActors.empty());
}

TEST(CoopMissionFlow, ReviveTargetIsForgottenOnceTheOperativeStands) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    RealtimePlayerState mate;
    mate.playerId = 9;
    mate.hp = 0;
    f.realtime.players = {mate};
    f.online->reviveTargetId = 9;
    // The repeat window still has 1150 ms to run at the second frame, so the target is cleared
    // because the operative has health again and not because the time ran out.
    f.online->reviveRepeatUntilMs = f.ticks + 1200;
    f.frame();
    EXPECT_EQ(f.online->reviveTargetId, 9) << "still down";
    f.realtime.players[0].hp = 40;
    f.ticks += 50;
    f.frame();
    EXPECT_EQ(f.online->reviveTargetId, 0);
    EXPECT_EQ(f.online->reviveRepeatUntilMs, 0u);
}

TEST(CoopMissionFlow, FollowerIsPulledIntoTheLeadersExtraction) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    f.client.partyId = 4;
    f.client.partyLeaderId = 9;
    // The pull depends on what is set here: a leader other than this operative, whose state is
    // extracted, and a defeated boss. The send time stays 0 because the frame ends before reaching
    // the send.
    f.client.mission.bossDefeated = true;
    OnlineMissionMember leader;
    leader.id = 9;
    leader.state = "extracted";
    f.client.missionMembers = {leader};
    f.frame();
    EXPECT_TRUE(f.called("travel 3 flagged"));
    EXPECT_EQ(f.core->statusText, "SQUAD EXTRACTION // LEADER SIGNAL RECEIVED");
    EXPECT_FLOAT_EQ(f.core->statusTimer, 1.8f);
    EXPECT_EQ(f.online->lastRealtimeTickMs, 0u) << "nothing more that frame";
}

TEST(CoopMissionFlow, OtherOperativesShotsAreReplayed) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    RealtimePlayerState mate;
    mate.playerId = 9;
    mate.x = 300.0f;
    mate.y = 300.0f;
    mate.weaponSlot = 0;
    // The first sight of an operative takes the counter as already shown, so four earlier shots
    // are not replayed at once. When it goes from 4 to 5 the difference is one shot: one light,
    // one flash and one sound.
    mate.attackCounter = 4;
    f.realtime.players = {mate};
    f.frame();
    ASSERT_EQ(f.online->remoteActors.size(), 1u);
    EXPECT_TRUE(f.core->lights.empty()) << "a newcomer replays no old shot";
    f.realtime.players[0].attackCounter = 5;
    f.ticks += 50;
    f.frame();
    EXPECT_EQ(f.online->remoteActors[0].shotsShown, 5);
    EXPECT_FLOAT_EQ(f.online->remoteActors[0].muzzleFlash, 0.11f);
    ASSERT_EQ(f.core->lights.size(), 1u);
    EXPECT_FLOAT_EQ(f.core->lights[0].radius, 62.0f);
    EXPECT_TRUE(f.called("play " + std::to_string(static_cast<int>(Sfx::pistolShot))));
}

// ---- the endings ----

TEST(CoopMissionFlow, ExtractionSettlesLocalLootLeavesAndGoesHome) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    // Where a stack came from is told by its uuid: local marks what was picked up in this mission,
    // a service id what was brought along.
    f.core->runPack = {ItemStack{ItemType::salvageScrap, Rarity::common, 25}, ItemStack{ItemType::rifle, Rarity::rare, 1},
                       ItemStack{ItemType::salvageScrap, Rarity::common, 40}};
    f.core->runPack[0].uuid = "local";
    f.core->runPack[1].uuid = "local";
    f.core->runPack[1].seed = 99;
    f.core->runPack[2].uuid = "srv-1";
    f.mission->travelPhase = 2;
    f.finish("extracted");
    // The order protects the run: progression first, then the loot, and the instance is left only
    // after both are stored. The reads that follow rebuild the profile for the safe room.
    EXPECT_EQ(f.routes(), (std::vector<std::string>{"progression/save", "mission/extract_loot",
                                                    "mission/leave", "presence/heartbeat", "party/status",
                                                    "mission/status", "inventory/list", "character/list",
                                                    "safe_room/state"}));
    // Decoded, the manifest is 0,0,25,0;13,2,1,99, with type, rarity, count and seed for each
    // stack. The 40 scrap with a service id is left out, since the service holds it already and
    // listing it would add it twice.
    EXPECT_EQ(f.service.requestsFor("mission/extract_loot")[0].body,
              "character_id=5&instance_id=41&manifest=0%2C0%2C25%2C0%3B13%2C2%2C1%2C99");
    EXPECT_EQ(f.service.requestsFor("mission/leave")[0].body,
              "character_id=5&instance_id=41&state=extracted&recovered_scrap=0");
    EXPECT_FALSE(f.online->onlineMissionActive);
    EXPECT_EQ(f.online->lastFinishedMissionInstanceId, COOP_INSTANCE);
    // The card counts both scrap stacks, 25 and 40, although only the 25 were sent for settling.
    // The rifle is the one item returned.
    EXPECT_EQ(f.core->bunkerTransfer.scrapBanked, 65);
    EXPECT_EQ(f.core->bunkerTransfer.itemsReturned, 1);
    EXPECT_TRUE(f.core->bunkerTransfer.extracted);
    EXPECT_TRUE(f.drag.bunkerReturnPending);
    EXPECT_TRUE(f.core->runPack.empty());
    EXPECT_EQ(f.mission->travelPhase, 0);
    EXPECT_LT(f.realtime.socketFd, 0);
    EXPECT_EQ(f.online->statusText, "CO-OP EXTRACTION COMPLETE // LOOT SECURED");
    EXPECT_TRUE(f.called("visit home"));
}

// A chat read that drips or never answers does not hold the end of the mission: chat is not
// part of saving the run, and the safe room reads it once the player is back.
TEST(CoopMissionFlow, TheMissionEndReadsNoChat) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    f.service.hang("chat/read");
    // Keeps a failing test short: if the end did read chat, the request would give up after 3
    // seconds.
    f.client.transferTimeoutMs = 3000;
    f.finish("extracted");
    EXPECT_FALSE(f.online->onlineMissionActive);
    EXPECT_EQ(f.online->statusText, "CO-OP EXTRACTION COMPLETE // LOOT SECURED");
    // The end held nothing for chat: not one read of it was sent.
    EXPECT_TRUE(f.service.requestsFor("chat/read").empty());
}

TEST(CoopMissionFlow, DeathReportsScrapPickedUpInTheMissionAndSettlesNothing) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    f.core->runPack = {ItemStack{ItemType::salvageScrap, Rarity::common, 25}, ItemStack{ItemType::rifle, Rarity::rare, 1},
                       ItemStack{ItemType::salvageScrap, Rarity::common, 40}};
    f.core->runPack[0].uuid = "local";
    f.core->runPack[1].uuid = "local";
    f.core->runPack[2].uuid = "srv-1";
    f.downed = true;
    f.finish("dead");
    EXPECT_TRUE(f.service.requestsFor("mission/extract_loot").empty());
    // Only the 25 scrap found in the mission is reported; the 40 brought along is not counted as
    // recovered. On extraction this field is 0 because the manifest carries the scrap instead.
    EXPECT_EQ(f.service.requestsFor("mission/leave")[0].body,
              "character_id=5&instance_id=41&state=dead&recovered_scrap=25");
    EXPECT_EQ(f.core->bunkerTransfer.scrapBanked, 25);
    EXPECT_EQ(f.core->bunkerTransfer.itemsLost, 1);
    EXPECT_FALSE(f.core->bunkerTransfer.extracted);
    EXPECT_TRUE(f.drag.bunkerReturnPending);
    EXPECT_FALSE(f.downed);
    EXPECT_EQ(f.online->statusText, "OPERATIVE RECOVERED // RETURNING TO BASE");
    EXPECT_TRUE(f.called("visit home"));
}

// Giving up: the card counts from the pack as it fell and the service's pack once home. The
// brought medkits came back; the grenade found in the mission did not; the med bay's lent medkit
// is no loss.
TEST(CoopMissionFlow, TheGiveUpCardCountsWhatThePackHeldAndWhatCameBack) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    f.core->runPack = {ItemStack{ItemType::combatMedkit, Rarity::common, 2}, ItemStack{ItemType::combatMedkit, Rarity::rare, 1},
                       ItemStack{ItemType::fragGrenade, Rarity::common, 1}};
    // The second stack gets no uuid at all, which marks it as the lent medkit, neither brought nor
    // found. It is counted neither as returned nor as lost.
    f.core->runPack[0].uuid = "srv-med";
    f.core->runPack[2].uuid = "local";
    // Replaced after the mission has started, so it answers the read made on coming home. One
    // stack with quantity 2 gives 2 returned: the card counts pieces and not stacks.
    f.service.answer("inventory/list",
                     R"({"ok":true,"scrap":10,"items":[{"uuid":"srv-med","type":)" +
                         std::to_string(static_cast<int>(ItemType::combatMedkit)) +
                         R"(,"rarity":0,"quantity":2,"location":"inventory","kind":"consumable"}]})");
    f.downed = true;
    f.finish("dead");
    EXPECT_EQ(f.core->bunkerTransfer.itemsReturned, 2);
    EXPECT_EQ(f.core->bunkerTransfer.itemsLost, 1);
    EXPECT_TRUE(f.drag.bunkerReturnPending);
}

TEST(CoopMissionFlow, LeavingOnlinePlayDoesNotReturnToTheSafeRoom) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    f.finish("left", false);
    EXPECT_EQ(f.service.requestsFor("mission/leave")[0].body,
              "character_id=5&instance_id=41&state=left&recovered_scrap=0");
    EXPECT_FALSE(f.drag.bunkerReturnPending);
    EXPECT_EQ(f.online->statusText, "LEFT CO-OP MISSION");
    EXPECT_FALSE(f.called("visit home"));
    EXPECT_FALSE(f.online->onlineMissionActive);
    // A second finish does nothing.
    f.service.clearRequests();
    // Asks for the return home this time, so the missing requests show that an ended mission is
    // not opened again, whatever the arguments.
    f.finish("left", true);
    EXPECT_TRUE(f.service.requests().empty());
}

// The service restarted during the run: nothing of it can be saved, so when the run ends (here
// by death) the mission ends locally, without requests, and the session can go.
TEST(CoopMissionFlow, ARunEndingAfterTheSessionWasRefusedEndsTheMissionLocally) {
    const bool refusedBeforeTheEnd[] = {true, false};
    for (const bool before : refusedBeforeTheEnd) {
        CoopFlowFixture f;
        ASSERT_NO_FATAL_FAILURE(f.startMission());
        f.service.answer("progression/save", R"({"ok":false,"error":"auth_required"})", 401);
        f.service.answer("party/status", R"({"ok":false,"error":"auth_required"})", 401);
        // In the first case the refusal is known before the run ends, so not even the save is
        // tried. In the second the save is the first request to be refused, and nothing is sent
        // after it.
        if (before) f.client.refreshParty();  // what the poller hands over
        // Removes the party read just made, so the routes compared below belong to the end of the
        // run alone.
        f.service.clearRequests();
        f.finish("dead");
        EXPECT_FALSE(f.online->onlineMissionActive) << before;
        EXPECT_EQ(f.online->statusText, "SESSION EXPIRED // RUN NOT SAVED");
        EXPECT_TRUE(f.pollerStopped());
        EXPECT_FALSE(f.called("start poller"));
        EXPECT_FALSE(f.called("visit 5"));
        EXPECT_EQ(f.realtime.socketFd, -1);
        EXPECT_TRUE(f.client.sessionRefused);
        EXPECT_EQ(f.routes(), before ? std::vector<std::string>{} : std::vector<std::string>{"progression/save"});
    }
}

TEST(CoopMissionFlow, FailedSavesKeepTheMissionAndARetryDoesNotSettleTwice) {
    CoopFlowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.startMission());
    f.core->runPack = {ItemStack{ItemType::salvageScrap, Rarity::common, 25}};
    f.core->runPack[0].uuid = "local";

    // Fails once and then falls back to the normal answer. The test walks through the end in four
    // attempts, each getting one request further: save, loot, leave, then success.
    f.service.answerOnce("progression/save", R"({"ok":false,"error":"db_down"})", 500);
    f.mission->travelPhase = 2;
    f.mission->travelProgress = 0.5f;
    f.finish("extracted");
    EXPECT_TRUE(f.online->onlineMissionActive);
    // The dirty flag keeps the unsaved progress due for the next attempt. Travel is reset so that
    // the player can start the extraction again, and the loot is not touched while the save before
    // it has failed.
    EXPECT_TRUE(f.online->progressionDirty);
    EXPECT_EQ(f.mission->travelPhase, 0);
    EXPECT_EQ(f.online->statusText.rfind("PROGRESSION SAVE FAILED // ", 0), 0u);
    EXPECT_EQ(f.core->statusText, "LEVEL / SKILLS NOT SAVED // RUN KEPT // RETRY");
    EXPECT_TRUE(f.service.requestsFor("mission/extract_loot").empty());

    f.service.answerOnce("mission/extract_loot", R"({"ok":false,"error":"busy"})", 503);
    f.calls.clear();
    f.finish("extracted");
    EXPECT_FALSE(f.online->progressionDirty);
    EXPECT_TRUE(f.online->onlineMissionActive);
    EXPECT_EQ(f.online->statusText.rfind("EXTRACTION NOT SAVED // ", 0), 0u);
    EXPECT_EQ(f.core->statusText, "EXTRACTION SAVE FAILED // LOOT KEPT // RETRY EXTRACTION");
    // The session's answers are taken before the end is asked: a grant that came is carried.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"sync enemies", "stop poller", "start poller"}));
    // The mark is set only once the loot has been settled. It is what makes the later attempts go
    // past that request.
    EXPECT_FALSE(f.online->missionResultSent);

    f.service.answerOnce("mission/leave", R"({"ok":false,"error":"busy"})", 503);
    f.finish("extracted");
    EXPECT_TRUE(f.online->missionResultSent);
    EXPECT_TRUE(f.online->onlineMissionActive);
    EXPECT_EQ(f.online->statusText.rfind("MISSION FINALIZE FAILED // ", 0), 0u);
    EXPECT_EQ(f.core->statusText, "SERVER SAVE FAILED // RUN STATE KEPT // PRESS ENTER TO RETRY");
    // The pack is still held although its loot has been settled, because the mission has not been
    // closed. Only the mark above keeps the same 25 scrap from being sent again.
    EXPECT_EQ(f.core->runPack.size(), 1u);
    EXPECT_LT(f.realtime.socketFd, 0) << "the next frame reconnects";

    f.finish("extracted");
    EXPECT_FALSE(f.online->onlineMissionActive);
    EXPECT_EQ(f.service.requestsFor("mission/extract_loot").size(), 2u) << "one failed, one settled, no third";
    EXPECT_EQ(f.service.requestsFor("mission/leave").size(), 2u);
    // Banked once, 25 and not 50, after four attempts to end the same run.
    EXPECT_EQ(f.core->bunkerTransfer.scrapBanked, 25);
}

}  // namespace
}  // namespace vn
