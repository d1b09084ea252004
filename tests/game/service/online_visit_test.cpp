// Online safe-room visits against a loopback stand-in of the service and of the session server:
// the visit start with its loading steps and handshake, the presence ticks, the other visitors,
// the lost link and its reconnect, and leaving. The realtime clock and the game's clock are the
// test's own, so nothing here waits for real time beyond the loopback round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "test_clock.h"
#include "fake_online_service.h"
#include "game/rules/online/online_status.h"
#include "game/service/online_entry_chain.h"
#include "game/service/online_leave_chain.h"
#include "game/service/online_pvp_match.h"
#include "game/service/online_read_groups.h"
#include "game/service/online_visit_realtime.h"
#include "game/service/online_visit_session.h"
#include "game/service/online_visit_start.h"
#include "loopback_session_peer.h"
#include "peer_paced_realtime.h"
#include "test_support.h"

namespace vn {
namespace {

constexpr std::int64_t VISIT_OWN_ID = 77;
constexpr std::int64_t VISIT_OTHER_ID = 78;
constexpr std::int64_t VISIT_INSTANCE = 9;
constexpr float VISIT_FRAME_S = 0.01f;
constexpr std::uint64_t VISIT_FRAME_MS = 10;

std::string visitAnswer(std::int64_t owner, const std::string& endpoint, const std::string& ticket = "TK9") {
    const bool own = owner == VISIT_OWN_ID;
    std::string body = R"({"ok":true,"instance_id":9,"owner_character_id":)" + std::to_string(owner) +
                       R"(,"owner_name":")" + (own ? "KIT" : "RAVEN") + R"(","is_owner":)" + (own ? "true" : "false") +
                       R"(,"base_level":3,"workbench_level":2,"fabricator_level":0,"power_core_level":0,)"
                       R"("teleporter_level":2,"med_bay_level":0,"owner_scrap":900,"extracts":4)";
    if (!ticket.empty()) body += R"(,"realtime_ticket":")" + ticket + R"(","realtime_endpoint":")" + endpoint + "\"";
    return body + "}";
}

std::vector<std::string> visitFields(const std::string& text) {
    std::vector<std::string> out(1);
    for (const char c : text) {
        if (c == '|') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// A player line of a full snapshot, in the short layout the server sends for the safe room.
std::string playerLine(std::int64_t id, float x, float y, int attackCounter = 0, int slot = 1) {
    return "P|" + std::to_string(id) + "|RAVEN|6|0|" + std::to_string(x) + "|" + std::to_string(y) + "|0|1|4|90|120|0|0|" +
           std::to_string(slot) + "|" + std::to_string(attackCounter) + "|1|idle";
}

// A visit as the game sends it: refused before asking without an operative, the loading screen
// opened, the visit's requests asked (on the worker, here the same client), completed with them.
VisitSteps visitAsTheGameDoes(OnlineVisit& visit, std::int64_t ownerCharacterId) {
    if (!safeRoomVisitPossible(visit)) return {};
    const bool wasActive = visit.online.onlineSafeRoomActive;
    openSafeRoomVisitLoading(visit);
    return completeSafeRoomVisit(visit, askSafeRoomVisit(visit.client, ownerCharacterId), wasActive);
}

// The pause menu's LEAVE of a room as the game sends it: the leave chain on a worker's client,
// its answer taken over and shown as the game shows it.
VisitSteps leaveRoomAsTheGameDoes(OnlineVisit& visit) {
    OnlineLeavePlan plan;
    plan.room = true;
    plan.readBay = true;
    plan.session = false;
    OnlineClient worker;
    const OnlineLeaveAnswer answer = askLeaveOnline(worker, visit.client, plan);
    if (answer.outcome.refusedAt != OnlineLeaveStep::done) {
        takeReadGroups(visit.client, answer.state, 0);
        sayRoomNotLeft(visit);
        return {};
    }
    takeReadGroups(visit.client, answer.state, READ_OF_ROOM_LEAVE);
    if (visit.online.onlineSafeRoomActive) return showBayAfterRoomLeft(visit);
    return {};
}

struct VisitFlowFixture {
    test::TransportOnTestClock requestClock;  // first: a busy machine never times out the fake's answers
    test::FakeOnlineService service;
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    test::ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    test::LoopbackSessionPeer peer;
    OnlineClient client;
    RealtimeClient realtime;
    OnlineRuntimeState online;
    GameplayCoreState core;
    CombatLoadoutState combat;
    MissionRuntimeState mission;
    PvpRuntimeState pvp;
    std::uint64_t linkMs = 500000;  // the realtime client's clock
    std::uint64_t now = 20000;      // the game's clock
    std::vector<std::string> loadingSteps;
    std::vector<std::string> calls;
    std::vector<std::string> rooms;
    RemoteAttackEffects shown;
    int attackBatches = 0;
    SafeRoomUiState safeRoomUi;
    OnlineWaits waits;
    OnlineVisit visit{client, realtime, online, core, combat, mission, pvp, safeRoomUi, waits,
                      [this] { loadingSteps.push_back(mission.loadingStepText); }, [this] { return now; }};
    // What the game does on joining the party's deployment: its deploy, sent through the queue.
    std::function<void()> joinDeployment = [this] { calls.push_back("beginCoopMission"); };
    // What a frame sent to the request queue, answered after the frame as the game answers it.
    bool pvpStatusAsked = false;
    bool linkTicketAsked = false;

    VisitFlowFixture() {
        client.token = "session-7";
        client.characterId = VISIT_OWN_ID;
        client.characterName = "KIT";
        OnlineInventoryItem item;
        item.uuid = "it-1";
        item.type = 13;
        item.location = "equipped";
        client.inventory.push_back(item);
        peer.instanceId = VISIT_INSTANCE;
        peer.playerId = VISIT_OWN_ID;
        core.sceneMode = SceneMode::Run;
        // The handshake's pauses are where the session server gets its turn, on the test's clock.
        test::paceRealtimeByPeer(realtime, peer, linkMs);
        service.answer("party/status", R"({"ok":true,"party":null,"invites":[]})");
        service.answer("character/customization", R"({"ok":true})");
        service.answer("safe_room/customization", R"({"ok":true,"tiles":[]})");
        service.answer("safe_room/visit", visitAnswer(VISIT_OTHER_ID, peer.endpoint()));
        service.answer("safe_room/leave", R"({"ok":true})");
    }

    // A visit without its realtime link, the reconnect put off: what is left to watch is the
    // poller and the service.
    void enterWithoutRealtime() {
        service.answer("safe_room/visit", visitAnswer(VISIT_OTHER_ID, peer.endpoint(), ""));
        visitRoom(VISIT_OTHER_ID);
        online.safeRoomReconnectNextMs = UINT64_MAX;
    }

    // In the visit without its link, in a party whose instance 32 is deploying, the next check due.
    void partyDeploying() {
        enterWithoutRealtime();
        client.partyId = 4;
        client.mission.active = true;
        client.mission.instanceId = 32;
        online.partyDeployCheckMs = 0;
    }

    // What a step left, taken as the game takes it (Game::actOnVisitSteps).
    void take(const VisitSteps& steps) {
        if (steps.askArenaStatus) pvpStatusAsked = true;
        if (steps.joinPartyDeployment) {
            setOnlineStatus(online, *steps.joinPartyDeployment);
            joinDeployment();
            partyDeploymentTried(visit);
        }
        if (steps.askLinkTicket) linkTicketAsked = true;
        const RemoteAttackEffects& attacks = steps.attacks;
        if (!attacks.fx.empty() || !attacks.sounds.empty()) {
            attackBatches += 1;
            shown.fx.insert(shown.fx.end(), attacks.fx.begin(), attacks.fx.end());
            shown.lights.insert(shown.lights.end(), attacks.lights.begin(), attacks.lights.end());
            shown.sounds.insert(shown.sounds.end(), attacks.sounds.begin(), attacks.sounds.end());
        }
        if (steps.prepareRoom) {
            rooms.push_back(*steps.prepareRoom);
            core.sceneMode = SceneMode::SafeRoom;
        }
        if (steps.leavePlaceFor) calls.push_back("leavePlace " + std::to_string(static_cast<int>(*steps.leavePlaceFor)));
        if (steps.show) calls.push_back("setUi " + std::to_string(static_cast<int>(*steps.show)));
        if (steps.startPoller) calls.push_back("startPoller");
    }
    void visitRoom(std::int64_t ownerCharacterId) { take(visitAsTheGameDoes(visit, ownerCharacterId)); }
    void leaveRoom() { take(leaveRoomAsTheGameDoes(visit)); }
    // A poller marked running, and whether it was stopped since.
    void markPollerRunning() { online.pollerEnable[POLLER_CHAT].store(true); }
    bool pollerStopped() const { return !online.pollerEnable[POLLER_CHAT].load(); }

    bool called(const std::string& name) const { return std::find(calls.begin(), calls.end(), name) != calls.end(); }

    // One frame on both clocks.
    void frame() {
        now += VISIT_FRAME_MS;
        linkMs += VISIT_FRAME_MS;
        take(updateOnlineSafeRoomRealtime(visit, VISIT_FRAME_S, now));
        answerWhatTheFrameAsked();
    }
    // The arena status read starts a match that became active; the room's ticket reopens the link.
    void answerWhatTheFrameAsked() {
        if (std::exchange(pvpStatusAsked, false) && client.refreshPvpStatus() && pvpMatchStartable(client.pvp)) {
            calls.push_back("beginPvpMatch");
        }
        if (std::exchange(linkTicketAsked, false)) reopenRoomLink(visit, client.visitSafeRoom(linkTicketOwner(client)));
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // The server's snapshot of the instance with these player lines; the local player is listed too.
    void sendSnapshot(const std::vector<std::string>& lines) {
        std::string text = "W|9|0|0|0\n" + playerLine(VISIT_OWN_ID, 300.0f, 176.0f);
        for (const std::string& line : lines) text += "\n" + line;
        ASSERT_TRUE(peer.send(text));
    }
    const RemoteOnlineActor* actor(std::int64_t id) const {
        for (const RemoteOnlineActor& a : online.remoteActors) {
            if (a.playerId == id) return &a;
        }
        return nullptr;
    }
};

// ---- Visit start ----

TEST(OnlineVisitStart, OtherRoomWalksTheLoadingStepsAndConnectsWithinTheHandshakeWait) {
    VisitFlowFixture f;
    // The visitor's own base, which this session has not read yet.
    f.service.answer("safe_room/state", R"({"ok":true,"base_level":2,"workbench_level":1,"fabricator_level":1,)"
                                        R"("power_core_level":2,"teleporter_level":1,"med_bay_level":1,"scrap":55,)"
                                        R"("extracts":6})");
    const std::uint64_t before = f.linkMs;
    f.core.profile.blueprints.push_back(Blueprint{});  // the local records, which the service's replace
    f.markPollerRunning();
    f.visitRoom(VISIT_OTHER_ID);

    EXPECT_EQ(f.loadingSteps,
              (std::vector<std::string>{"CONNECTING TO BASE", "LOCATING SAFE ROOM", "OPENING AIRLOCK", "REALTIME READY",
                                        "APPLYING BASE STATE", "PREPARING SAFE ROOM", "BASE LAYOUT VERIFIED", "READY"}));
    EXPECT_FALSE(f.mission.loadingActive);
    EXPECT_EQ(f.mission.loadingStepsDone, VISIT_LOADING_STEPS);
    EXPECT_EQ(f.mission.loadingText, "SAFE ROOM");

    EXPECT_GE(f.realtime.socketFd, 0);
    EXPECT_LT(f.linkMs - before, static_cast<std::uint64_t>(VISIT_HANDSHAKE_MS));
    const std::vector<std::string> hellos = f.peer.capturedWithPrefix("Q|");
    ASSERT_FALSE(hellos.empty());
    EXPECT_EQ(hellos.front(), "Q|TK9");

    const std::vector<test::FakeRequest> visits = f.service.requestsFor("safe_room/visit");
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_NE(visits[0].body.find("owner_character_id=78"), std::string::npos);
    // Raven is in no party with the visitor.
    EXPECT_EQ(f.rooms, std::vector<std::string>{"VISITING RAVEN // SAFE ROOM"});
    EXPECT_TRUE(f.online.onlineSafeRoomActive);
    EXPECT_EQ(f.online.statusText, "SAFE ROOM ONLINE // REALTIME READY");
    EXPECT_TRUE(f.core.profile.blueprints.empty());  // the profile rebuilt from the service's records
    EXPECT_TRUE(f.called("startPoller"));
    EXPECT_FALSE(f.pollerStopped());  // no room was running
    EXPECT_TRUE(f.called("leavePlace " + std::to_string(static_cast<int>(Place::Visit))));
    EXPECT_TRUE(f.called("setUi 30"));

    // Another operative's room: the profile keeps the visitor's own levels, extractions and scrap,
    // read before the visit, and takes none of the room's, nor its scrap (900) or extracts.
    EXPECT_EQ(f.service.requestsFor("safe_room/state").size(), 1u);
    const Profile& p = f.core.profile;
    EXPECT_EQ(p.safeRoomLevel, 2);
    EXPECT_EQ(p.workbenchLevel, 1);
    EXPECT_EQ(p.fabricatorLevel, 1);
    EXPECT_EQ(p.powerCoreLevel, 2);
    EXPECT_EQ(p.teleporterLevel, 1);
    EXPECT_EQ(p.medBayLevel, 1);
    EXPECT_EQ(p.scrap, 55);
    EXPECT_EQ(p.extracts, 6);
    // The room itself is drawn by its own levels.
    EXPECT_EQ(f.client.visitModules.safeRoom, 3);
    EXPECT_EQ(f.client.visitModules.workbench, 2);
}

TEST(OnlineVisitStart, APartyMembersRoomIsNamedAPartyRoom) {
    VisitFlowFixture f;
    f.service.answer("party/status", R"({"ok":true,"party":{"id":4,"leader_character_id":78,"members":[)"
                                     R"({"id":78,"name":"RAVEN","online":true},{"id":77,"name":"KIT","online":true}]},)"
                                     R"("invites":[]})");
    f.visitRoom(VISIT_OTHER_ID);
    EXPECT_EQ(f.rooms, std::vector<std::string>{"VISITING RAVEN // PARTY SAFE ROOM"});
}

TEST(OnlineVisitStart, OwnRoomTakesScrapAndExtractsToo) {
    VisitFlowFixture f;
    f.service.answer("safe_room/visit", visitAnswer(VISIT_OWN_ID, f.peer.endpoint()));
    f.visitRoom(VISIT_OWN_ID);
    EXPECT_EQ(f.rooms, std::vector<std::string>{"YOUR SAFE ROOM // LIVE"});
    EXPECT_EQ(f.core.profile.scrap, 900);
    EXPECT_EQ(f.core.profile.extracts, 4);
}

TEST(OnlineVisitStart, TheLoadingScreenShowsTheSafeRoomPictureEvenAfterADeploy) {
    VisitFlowFixture f;
    f.mission.loadingStepIndex = 4;  // left by a co-op deploy to the fourth destination
    std::vector<int> pictures;
    f.visit.renderLoading = [&f, &pictures] { pictures.push_back(f.mission.loadingStepIndex); };
    f.visitRoom(VISIT_OTHER_ID);
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures, std::vector<int>(pictures.size(), 0));
}

TEST(OnlineVisitStart, DegradedVisitsStillEnterTheRoomWithTheirReason) {
    struct Case {
        const char* name;
        bool ticket;
        bool peerAnswers;
        bool inventory;
        bool layout;
        const char* step;
        const char* status;
    };
    const Case cases[] = {
        {"no ticket", false, true, true, true, "REALTIME DEGRADED", "SAFE ROOM ONLINE // REALTIME TICKET MISSING"},
        // The room opens at once; its link goes on shaking hands over the frames.
        {"silent server", true, false, true, true, "REALTIME DEGRADED", "SAFE ROOM ONLINE // REALTIME CONNECTING"},
        {"empty inventory, ready", true, true, false, true, "REALTIME READY",
         "SAFE ROOM ONLINE // INVENTORY SYNC PENDING"},
        {"empty inventory, no ticket", false, true, false, true, "REALTIME DEGRADED",
         "SAFE ROOM ONLINE // INVENTORY SYNC PENDING // REALTIME TICKET MISSING"},
        // The status line keeps 74 characters, which this prefix already fills.
        {"layout refused", true, true, true, false, "REALTIME READY",
         "SAFE ROOM ONLINE // MODULE LAYOUT LOADED FROM VISIT // CUSTOMIZATION WARN:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisitFlowFixture f;
        if (!c.ticket) f.service.answer("safe_room/visit", visitAnswer(VISIT_OTHER_ID, f.peer.endpoint(), ""));
        if (!c.peerAnswers) f.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::silent;
        if (!c.inventory) f.client.inventory.clear();
        if (!c.layout) f.service.answer("safe_room/customization", R"({"ok":false,"error":"layout_down"})", 500);
        f.core.profile.blueprints.push_back(Blueprint{});
        f.visitRoom(VISIT_OTHER_ID);
        EXPECT_EQ(f.online.statusText, c.status);
        EXPECT_TRUE(f.online.onlineSafeRoomActive);
        EXPECT_EQ(f.rooms.size(), 1u);
        ASSERT_GE(f.loadingSteps.size(), 4u);
        EXPECT_EQ(f.loadingSteps[3], c.step);
        EXPECT_EQ(f.loadingSteps[6], c.layout ? "BASE LAYOUT VERIFIED" : "BASE LAYOUT FALLBACK");
        EXPECT_EQ(f.realtime.socketFd >= 0, c.ticket);
        // The profile is rebuilt from the service's items only once they were read.
        EXPECT_EQ(f.core.profile.blueprints.empty(), c.inventory);
        if (c.peerAnswers) continue;
        // Its time run out with no answer, the link closes and says why.
        EXPECT_FALSE(continueVisitHandshake(f.visit));
        f.linkMs += VISIT_HANDSHAKE_MS;
        EXPECT_TRUE(continueVisitHandshake(f.visit));
        EXPECT_EQ(f.online.statusText, "SAFE ROOM ONLINE // REALTIME OFFLINE: SESSION SERVER DID NOT ANSWER");
        EXPECT_LT(f.realtime.socketFd, 0);
    }
}

TEST(OnlineVisitStart, RefusedVisitLeavesTheRunningVisitAsItWas) {
    VisitFlowFixture f;
    f.visitRoom(VISIT_OTHER_ID);
    ASSERT_GE(f.realtime.socketFd, 0);
    f.calls.clear();
    f.service.answer("safe_room/visit", R"({"ok":false,"error":"room_locked"})", 403);
    f.visitRoom(80);
    EXPECT_EQ(f.online.statusText, "SAFE ROOM VISIT ERROR: room_locked");
    EXPECT_FALSE(f.mission.loadingActive);
    EXPECT_TRUE(f.online.onlineSafeRoomActive);
    EXPECT_GE(f.realtime.socketFd, 0);
    EXPECT_TRUE(f.calls.empty());
}

TEST(OnlineVisitStart, AnotherRoomRestartsThePollerAndTheLink) {
    VisitFlowFixture f;
    f.visitRoom(VISIT_OTHER_ID);
    f.online.remoteActors.push_back(RemoteOnlineActor{});
    f.calls.clear();
    f.markPollerRunning();
    f.service.answer("safe_room/visit", visitAnswer(VISIT_OWN_ID, f.peer.endpoint()));
    f.visitRoom(VISIT_OWN_ID);
    EXPECT_TRUE(f.pollerStopped());
    EXPECT_TRUE(f.called("startPoller"));
    EXPECT_TRUE(f.online.remoteActors.empty());
    EXPECT_GE(f.realtime.socketFd, 0);
    EXPECT_EQ(f.rooms.back(), "YOUR SAFE ROOM // LIVE");
}

TEST(OnlineVisitStart, SignedOutOrWithoutOperativeIsRefusedBeforeAnyRequest) {
    for (const bool signedOut : {true, false}) {
        VisitFlowFixture f;
        if (signedOut) f.client.token.clear();
        else f.client.characterId = 0;
        f.visitRoom(VISIT_OTHER_ID);
        EXPECT_EQ(f.online.statusText, "ONLINE CHARACTER REQUIRED");
        EXPECT_EQ(f.service.requestCount(), 0u);
        EXPECT_TRUE(f.loadingSteps.empty());
    }
}

TEST(OnlineVisitWatch, ThePollerFollowsTheChatPanelAndTheOpenOverlay) {
    struct Case {
        const char* name;
        bool chatHidden;
        int overlay;
        int tab;
        std::array<bool, 4> enabled;  // chat, friends, players, channels
    };
    const Case cases[] = {
        {"nothing open", false, 0, 0, {true, false, false, false}},
        {"chat collapsed", true, 0, 0, {false, false, false, false}},
        {"social, friends tab", false, 1, 0, {true, true, false, false}},
        {"social, players tab", false, 1, 1, {true, false, true, false}},
        {"channels", true, 3, 1, {false, false, false, true}},
        {"arena overlay", false, 7, 1, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisitFlowFixture f;
        f.enterWithoutRealtime();
        f.online.chatPanelHidden = c.chatHidden;
        f.online.openOverlay = c.overlay;
        f.online.overlayTab = c.tab;
        f.online.chatScope = 3;
        f.frame();
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(f.online.pollerEnable[i].load(), c.enabled[i]) << i;
        EXPECT_EQ(f.online.pollerChatScope.load(), 3);
    }
}

// ---- Presence ----

TEST(OnlineVisitPresence, TicksGoOutAtMostEveryFiftyMillisecondsWithTheLocalState) {
    VisitFlowFixture f;
    f.visitRoom(VISIT_OTHER_ID);
    f.core.profile.skillRanks[9] = 2;
    f.online.realtimeShotSeq = 5;
    f.peer.clearCaptured();
    for (int i = 0; i < 100; ++i) {
        f.core.playerPos = {200.0f + static_cast<float>(i), 150.0f};  // a new state every frame
        f.frame();
    }
    // 100 frames of 10 ms: a tick on the first frame and every fifth after it.
    ASSERT_TRUE(f.peer.waitForCaptured(20, test::HANG_GUARD_MS));
    f.peer.pump(50);
    const std::vector<std::string> ticks = f.peer.capturedWithPrefix("S|");
    ASSERT_EQ(ticks.size(), 20u);
    EXPECT_EQ(ticks.front().rfind("S|TK9|0|200.000|150.000|", 0), 0u) << ticks.front();
    EXPECT_EQ(ticks[1].rfind("S|TK9|0|205.000|150.000|", 0), 0u) << ticks[1];
    const std::vector<std::string> fields = visitFields(ticks.front());
    ASSERT_GE(fields.size(), 12u);
    EXPECT_EQ(fields[8], "100");  // hit points
    EXPECT_EQ(fields[9], "116");  // 100 + 8 per rank of the vitality skill
    // Attack counter, sequence and ready (no party: ready) close the packet.
    EXPECT_EQ(fields[fields.size() - 3], "5");
    EXPECT_EQ(fields.back(), "1");
}

TEST(OnlineVisitPresence, AVisitorAppearsGlidesJumpsAndLeaves) {
    VisitFlowFixture f;
    f.visitRoom(VISIT_OTHER_ID);
    f.frames(5);
    ASSERT_NO_FATAL_FAILURE(f.sendSnapshot({playerLine(VISIT_OTHER_ID, 100.0f, 120.0f)}));
    f.frames(5);
    const RemoteOnlineActor* raven = f.actor(VISIT_OTHER_ID);
    ASSERT_NE(raven, nullptr);
    EXPECT_EQ(f.online.remoteActors.size(), 1u);  // the local player is not a visitor
    EXPECT_EQ(raven->name, "RAVEN");
    EXPECT_EQ(raven->level, 6);
    EXPECT_EQ(raven->maxHp, 120);
    EXPECT_FLOAT_EQ(raven->displayPos.x, 100.0f);
    EXPECT_FLOAT_EQ(raven->displayPos.y, 120.0f);
    EXPECT_FLOAT_EQ(raven->aimDir.x, 0.0f);
    EXPECT_FLOAT_EQ(raven->aimDir.y, 1.0f);

    // A step of 30 units: each frame closes 1 - e^(-14 x 0.01) of what is left, never overshooting.
    ASSERT_NO_FATAL_FAILURE(f.sendSnapshot({playerLine(VISIT_OTHER_ID, 130.0f, 120.0f)}));
    f.frames(5);
    raven = f.actor(VISIT_OTHER_ID);
    ASSERT_NE(raven, nullptr);
    ASSERT_FLOAT_EQ(raven->netPos.x, 130.0f);
    float previous = raven->displayPos.x;
    EXPECT_GT(previous, 100.0f);
    EXPECT_LT(previous, 130.0f);
    for (int i = 0; i < 5; ++i) {
        const float left = 130.0f - previous;
        const float phase = raven->walkPhase;
        f.frame();
        raven = f.actor(VISIT_OTHER_ID);
        ASSERT_NE(raven, nullptr);
        EXPECT_NEAR(130.0f - raven->displayPos.x, left * std::exp(-14.0f * VISIT_FRAME_S), 1e-3f);
        EXPECT_GT(raven->walkPhase, phase);
        previous = raven->displayPos.x;
    }

    // More than 120 units away: shown there at once.
    ASSERT_NO_FATAL_FAILURE(f.sendSnapshot({playerLine(VISIT_OTHER_ID, 400.0f, 120.0f)}));
    f.frames(10);
    raven = f.actor(VISIT_OTHER_ID);
    ASSERT_NE(raven, nullptr);
    EXPECT_FLOAT_EQ(raven->displayPos.x, 400.0f);

    // No longer listed for longer than the server's expiry: gone.
    f.linkMs += 3600;
    ASSERT_NO_FATAL_FAILURE(f.sendSnapshot({}));
    f.frames(10);
    EXPECT_EQ(f.actor(VISIT_OTHER_ID), nullptr);
    EXPECT_TRUE(f.online.remoteActors.empty());
    EXPECT_GE(f.realtime.socketFd, 0);
}

TEST(OnlineVisitPresence, AnAttackCounterThatJumpsReplaysOneAttack) {
    VisitFlowFixture f;
    f.visitRoom(VISIT_OTHER_ID);
    f.frames(5);
    ASSERT_NO_FATAL_FAILURE(f.sendSnapshot({playerLine(VISIT_OTHER_ID, 100.0f, 120.0f, 0, 0)}));
    f.frames(5);
    ASSERT_NE(f.actor(VISIT_OTHER_ID), nullptr);
    EXPECT_EQ(f.attackBatches, 0);
    ASSERT_NO_FATAL_FAILURE(f.sendSnapshot({playerLine(VISIT_OTHER_ID, 100.0f, 120.0f, 3, 0)}));
    f.frames(5);
    EXPECT_EQ(f.attackBatches, 1);
    ASSERT_EQ(f.shown.fx.size(), 1u);
    ASSERT_EQ(f.shown.sounds.size(), 1u);
    EXPECT_EQ(f.shown.sounds[0].id, Sfx::pistolShot);
    EXPECT_EQ(f.actor(VISIT_OTHER_ID)->shotsShown, 3);
}

// ---- The lost link ----

TEST(OnlineVisitLink, ASilentServerIsDroppedAndReconnectedOnTheGrowingDelay) {
    VisitFlowFixture f;
    f.visitRoom(VISIT_OTHER_ID);
    ASSERT_NO_FATAL_FAILURE(f.sendSnapshot({playerLine(VISIT_OTHER_ID, 100.0f, 120.0f)}));
    f.frames(5);
    ASSERT_NE(f.actor(VISIT_OTHER_ID), nullptr);
    ASSERT_EQ(f.service.requestsFor("safe_room/visit").size(), 1u);

    // The server goes quiet: nothing is heard for more than 4.2 s.
    f.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::silent;
    int frame = 0;
    while (f.realtime.socketFd >= 0 && frame < 1000) {
        f.frame();
        ++frame;
    }
    ASSERT_LT(frame, 1000) << "the silent link was never closed";
    EXPECT_GT(frame * VISIT_FRAME_MS, VISIT_REALTIME_STALL_MS - 100);
    EXPECT_LE(frame * VISIT_FRAME_MS, VISIT_REALTIME_STALL_MS + 100);
    EXPECT_EQ(f.online.statusText, "SAFE ROOM REALTIME LOST // NO PACKETS");

    // The first attempt runs in the next frame with a fresh visit answer; the server stays silent,
    // and its handshake is waited for a round a frame until its time is up.
    f.frame();
    const std::uint64_t firstAttempt = f.now;
    EXPECT_EQ(f.service.requestsFor("safe_room/visit").size(), 2u);
    EXPECT_EQ(f.online.safeRoomReconnectAttempts, 1);
    EXPECT_EQ(f.online.safeRoomReconnectNextMs, firstAttempt + 1800);
    EXPECT_GE(f.realtime.socketFd, 0);
    while (f.realtime.socketFd >= 0 && f.now - firstAttempt < VISIT_HANDSHAKE_MS + 100) f.frame();
    EXPECT_EQ(f.online.statusText, "SAFE ROOM REALTIME RECONNECT FAILED // SESSION SERVER DID NOT ANSWER");
    EXPECT_LT(f.realtime.socketFd, 0);
    EXPECT_GE(f.now - firstAttempt, static_cast<std::uint64_t>(VISIT_HANDSHAKE_MS) - 100);
    EXPECT_EQ(f.online.safeRoomReconnectAttempts, 1);
    // Visitors are kept but not moved while the link is down.
    ASSERT_EQ(f.online.remoteActors.size(), 1u);

    // The next attempts follow 1.8 s and then 3.0 s after the one before.
    while (f.service.requestsFor("safe_room/visit").size() < 3) f.frame();
    EXPECT_EQ(f.now - firstAttempt, 1800u);
    const std::uint64_t secondAttempt = f.now;
    EXPECT_EQ(f.online.safeRoomReconnectNextMs, secondAttempt + 3000);

    // The server answers again: the next attempt restores the link and the series starts over.
    f.peer.helloAnswer = test::LoopbackSessionPeer::HelloAnswer::accept;
    while (f.service.requestsFor("safe_room/visit").size() < 4) f.frame();
    EXPECT_EQ(f.now - secondAttempt, 3000u);
    EXPECT_EQ(f.online.statusText, "SAFE ROOM REALTIME RESTORED");
    EXPECT_GE(f.realtime.socketFd, 0);
    EXPECT_EQ(f.online.safeRoomReconnectAttempts, 0);
    EXPECT_EQ(f.online.safeRoomReconnectNextMs, 0u);
    EXPECT_TRUE(f.online.remoteActors.empty());

    // Presence resumes and the visitor comes back with the server's next snapshot.
    f.peer.clearCaptured();
    f.core.playerPos = {222.0f, 150.0f};
    f.frames(6);
    ASSERT_TRUE(f.peer.waitForCaptured(1, test::HANG_GUARD_MS));
    EXPECT_FALSE(f.peer.capturedWithPrefix("S|TK9|0|222.000|").empty());
    ASSERT_NO_FATAL_FAILURE(f.sendSnapshot({playerLine(VISIT_OTHER_ID, 110.0f, 120.0f)}));
    f.frames(6);
    EXPECT_NE(f.actor(VISIT_OTHER_ID), nullptr);
}

TEST(OnlineVisitLink, ARefusalFromTheServerDropsTheLink) {
    VisitFlowFixture f;
    f.visitRoom(VISIT_OTHER_ID);
    f.frames(5);
    ASSERT_TRUE(f.peer.send("X|ticket_expired"));
    for (int i = 0; i < 10 && f.realtime.socketFd >= 0; ++i) f.frame();
    EXPECT_LT(f.realtime.socketFd, 0);
    EXPECT_EQ(f.online.statusText, "SAFE ROOM REALTIME LOST // X|ticket_expired");
    // The next frame asks for a fresh ticket and the server takes it.
    f.frame();
    EXPECT_EQ(f.service.requestsFor("safe_room/visit").size(), 2u);
    EXPECT_EQ(f.online.statusText, "SAFE ROOM REALTIME RESTORED");
    EXPECT_GE(f.realtime.socketFd, 0);
}

TEST(OnlineVisitLink, AFailedTickDropsTheLinkAndShowsTheErrorOneSecondInFive) {
    for (const std::uint64_t second : {25u, 26u}) {
        SCOPED_TRACE(second);
        VisitFlowFixture f;
        f.visitRoom(VISIT_OTHER_ID);
        f.now = second * 1000 - VISIT_FRAME_MS;
        f.frame();
        // An address the socket cannot send to makes the next send fail.
        f.realtime.peerAddressLength = 1;
        f.core.playerPos.x += 5.0f;  // a new state, so it is sent at once
        f.online.lastRealtimeTickMs = 0;
        f.online.safeRoomReconnectNextMs = UINT64_MAX;  // hold the reconnect back to look at the drop
        f.now = second * 1000 - VISIT_FRAME_MS;
        f.frame();
        EXPECT_LT(f.realtime.socketFd, 0);
        if (second % 5 == 0) {
            EXPECT_EQ(f.online.statusText, "SAFE ROOM REALTIME: SESSION LINK SEND FAILED");
        } else {
            EXPECT_EQ(f.online.statusText, "SAFE ROOM ONLINE // REALTIME READY");
        }
    }
}

TEST(OnlineVisitLink, ReconnectDelaysGrowByStepsUpToTenSeconds) {
    const std::pair<int, std::uint64_t> cases[] = {{0, 1800}, {1, 3000}, {2, 4200}, {3, 5400}, {6, 9000}, {7, 10000}, {40, 10000}};
    for (const auto& [attempts, delay] : cases) EXPECT_EQ(visitReconnectDelayMs(attempts), delay) << attempts;
}

// ---- Watching the party and the arena ----

TEST(OnlineVisitWatch, APartyDeploymentIsJoinedUnlessItIsTheMissionJustFinished) {
    VisitFlowFixture f;
    f.enterWithoutRealtime();
    f.client.partyId = 4;
    f.client.mission.active = true;
    f.client.mission.instanceId = 31;
    f.online.lastFinishedMissionInstanceId = 31;
    f.frame();
    EXPECT_FALSE(f.called("beginCoopMission"));
    EXPECT_EQ(f.online.partyDeployCheckMs, f.now + 2500);

    f.client.mission.instanceId = 32;
    f.frame();  // a new instance clears the finished one at once but waits for the next check
    EXPECT_EQ(f.online.lastFinishedMissionInstanceId, 0);
    EXPECT_FALSE(f.called("beginCoopMission"));
    while (!f.called("beginCoopMission") && f.now < 40000) f.frame();
    EXPECT_EQ(f.online.statusText, "PARTY DEPLOYMENT DETECTED // JOINING INSTANCE #32");

    f.client.mission.active = false;
    f.online.lastFinishedMissionInstanceId = 32;
    f.frame();
    EXPECT_EQ(f.online.lastFinishedMissionInstanceId, 0);
}

TEST(OnlineVisitWatch, AFailedDeploymentWaitsFromTheEndOfTheAttemptWithItsErrorShown) {
    VisitFlowFixture f;
    f.partyDeploying();
    // Each attempt is a join that runs into its six-second time-out and is refused.
    std::vector<std::uint64_t> attempts;
        f.joinDeployment = [&f, &attempts] {
        attempts.push_back(f.now);
        f.now += 6000;
        setOnlineStatus(f.online, "MISSION JOIN ERROR: Timeout was reached");
    };
    f.frame();
    ASSERT_EQ(attempts.size(), 1u);
    const std::uint64_t firstEnd = attempts[0] + 6000;
    while (f.now + VISIT_FRAME_MS < firstEnd + 2500) {
        f.frame();
        ASSERT_EQ(attempts.size(), 1u) << "retried at " << f.now;
        EXPECT_EQ(f.online.statusText, "MISSION JOIN ERROR: Timeout was reached");
    }
    f.frame();
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(attempts[1], firstEnd + 2500);
}

// A deployment the service keeps refusing is tried again every few seconds; the attempts in a row
// are counted for the loading screen, and leaving the party ends them.
TEST(OnlineVisitWatch, LeavingThePartyEndsTheRetriesOfARefusedDeployment) {
    VisitFlowFixture f;
    f.partyDeploying();
    std::vector<std::int32_t> failuresSeen;
    f.joinDeployment = [&f, &failuresSeen] {
        failuresSeen.push_back(f.online.partyDeployFailures);
        setOnlineStatus(f.online, "MISSION JOIN ERROR: instance_full");
    };
    while (failuresSeen.size() < 3 && f.now < 60000) f.frame();
    EXPECT_EQ(failuresSeen, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(f.online.partyDeployFailures, 3);

    f.client.partyId = 0;  // the party was left
    f.client.partyMembers.clear();
    const std::uint64_t left = f.now;
    while (f.now < left + 10000) f.frame();
    EXPECT_EQ(failuresSeen.size(), 3u) << "no attempt after leaving";
    EXPECT_EQ(f.online.partyDeployFailures, 0);

    // A deployment that starts ends the count too.
    f.client.partyId = 4;
    f.online.partyDeployFailures = 2;
    f.joinDeployment = [&f] { f.online.onlineMissionActive = true; };
    f.online.partyDeployCheckMs = 0;
    f.frame();
    EXPECT_EQ(f.online.partyDeployFailures, 0);
}

TEST(OnlineVisitWatch, WhileQueuedThePvpStatusIsPolledEverySecondAndOnlyAnActiveMatchStarts) {
    VisitFlowFixture f;
    f.enterWithoutRealtime();
    f.client.pvp.queued = true;
    f.service.answer("pvp/status", R"({"ok":true,"queued":true,"match_id":12,"instance_id":5,"match_status":"forming"})");
    f.frames(150);  // 1.5 s
    EXPECT_EQ(f.service.requestsFor("pvp/status").size(), 2u);
    EXPECT_FALSE(f.called("beginPvpMatch"));
    f.service.answer("pvp/status", R"({"ok":true,"queued":true,"match_id":12,"instance_id":5,"match_status":"active"})");
    f.frames(60);
    EXPECT_TRUE(f.called("beginPvpMatch"));
}

// ---- Entering and leaving ----

// The world's entry as the worker asks it: presence first, then the lists the world shows.
TEST(OnlineVisitSession, EnteringTheWorldReadsPresenceFirstThenTheLists) {
    VisitFlowFixture f;
    f.service.answer("presence/heartbeat", R"({"ok":true,"channel":1,"online":3})");
    OnlineClient worker;
    const OnlineClientAnswer answer = askWorldEntry(worker, f.client, "party");
    EXPECT_TRUE(answer.ok);
    const std::vector<test::FakeRequest> requests = f.service.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().route, "presence/heartbeat");
    for (const char* route : {"channels/list", "chat/read", "party/status", "inventory/list", "character/customization",
                              "records/state"}) {
        EXPECT_FALSE(f.service.requestsFor(route).empty()) << route;
    }
    EXPECT_EQ(answer.state.channel, 1);
}

TEST(OnlineVisitSession, EnteringTheWorldAsksNothingMoreAfterAFailedPresence) {
    VisitFlowFixture down;
    down.service.answer("presence/heartbeat", R"({"ok":false,"error":"session_expired"})", 401);
    OnlineClient worker;
    const OnlineClientAnswer answer = askWorldEntry(worker, down.client, "party");
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.state.lastError, "session_expired");
    EXPECT_EQ(down.service.requestCount(), 1u);
}

TEST(OnlineVisitSession, LeavingClosesEverythingAndAFailedLeaveKeepsTheVisit) {
    VisitFlowFixture f;
    f.visitRoom(VISIT_OTHER_ID);
    f.online.remoteActors.push_back(RemoteOnlineActor{});

    f.service.answer("safe_room/leave", R"({"ok":false,"error":"instance_busy"})", 500);
    f.calls.clear();
    f.markPollerRunning();
    f.leaveRoom();
    EXPECT_EQ(f.online.statusText, "SAFE ROOM LEAVE FAILED // instance_busy");
    EXPECT_EQ(f.core.statusText, "SAFE ROOM NOT LEFT");
    EXPECT_FLOAT_EQ(f.core.statusTimer, 2.6f);
    EXPECT_TRUE(f.online.onlineSafeRoomActive);
    EXPECT_GE(f.realtime.socketFd, 0);
    EXPECT_TRUE(f.calls.empty());
    EXPECT_FALSE(f.pollerStopped());

    f.service.answer("safe_room/leave", R"({"ok":true})");
    f.leaveRoom();
    EXPECT_EQ(f.online.statusText, "SAFE ROOM CLOSED // SELECT OPERATIVE");
    EXPECT_FALSE(f.online.onlineSafeRoomActive);
    EXPECT_LT(f.realtime.socketFd, 0);
    EXPECT_TRUE(f.online.remoteActors.empty());
    EXPECT_TRUE(f.pollerStopped());
    EXPECT_TRUE(f.called("leavePlace " + std::to_string(static_cast<int>(Place::OperativeBay))));
    ASSERT_FALSE(f.calls.empty());
    EXPECT_EQ(f.calls.back(), "setUi 2");
    EXPECT_FALSE(f.service.requestsFor("character/list").empty());
}

}  // namespace
}  // namespace vn

namespace vn {
namespace {

TEST(OnlineVisitActorsRebuild, PlayersBecomeActorsWithTheirDrawnStateCarriedOver) {
    RemoteOnlineActor known;
    known.playerId = 78;
    known.displayPos = {10.0f, 20.0f};
    known.walkPhase = 2.5f;
    known.weaponSlot = REMOTE_ACTOR_MELEE_SLOT;
    known.shotsShown = 4;
    known.attackCounter = 4;
    known.auxValue = 6;

    RealtimePlayerState local;
    local.playerId = VISIT_OWN_ID;
    RealtimePlayerState nobody;
    nobody.playerId = 0;
    RealtimePlayerState raven;
    raven.playerId = 78;
    raven.x = 40.0f;
    raven.y = 20.0f;
    raven.aimX = 3.0f;
    raven.aimY = 4.0f;
    raven.dir8 = 11;
    raven.maxHp = 0;
    raven.weaponSlot = 5;  // not a slot others can be shown with: the last one stays
    raven.weaponItemType = 60;
    raven.weaponRarity = 3;
    raven.attackCounter = 4;
    RealtimePlayerState newcomer;
    newcomer.playerId = 90;
    newcomer.x = 70.0f;
    newcomer.y = 80.0f;
    newcomer.aimX = 0.001f;
    newcomer.aimY = 0.0f;
    newcomer.weaponSlot = 0;
    newcomer.visorColor = 3;

    RemoteAttackEffects attacks;
    const std::vector<RemoteOnlineActor> actors =
        rebuildRemoteActors({known}, {local, nobody, raven, newcomer}, VISIT_OWN_ID, attacks);
    ASSERT_EQ(actors.size(), 2u);
    const RemoteOnlineActor& r = actors[0];
    EXPECT_EQ(r.playerId, 78);
    EXPECT_FLOAT_EQ(r.displayPos.x, 10.0f);
    EXPECT_FLOAT_EQ(r.netPos.x, 40.0f);
    EXPECT_FLOAT_EQ(r.walkPhase, 2.5f);
    EXPECT_FLOAT_EQ(r.aimDir.x, 0.6f);
    EXPECT_FLOAT_EQ(r.aimDir.y, 0.8f);
    EXPECT_EQ(r.dir8, 7);
    EXPECT_EQ(r.maxHp, 1);
    EXPECT_EQ(r.weaponSlot, REMOTE_ACTOR_MELEE_SLOT);
    EXPECT_EQ(r.weaponItemType, 47);
    EXPECT_EQ(r.weaponRarity, 3);
    EXPECT_EQ(r.auxValue, 6);
    const RemoteOnlineActor& n = actors[1];
    EXPECT_EQ(n.playerId, 90);
    EXPECT_FLOAT_EQ(n.displayPos.x, 70.0f);
    EXPECT_FLOAT_EQ(n.displayPos.y, 80.0f);
    EXPECT_FLOAT_EQ(n.aimDir.x, 1.0f);
    EXPECT_FLOAT_EQ(n.aimDir.y, 0.0f);
    EXPECT_EQ(n.weaponSlot, 0);
    EXPECT_EQ(n.colors[4], 3);
    EXPECT_TRUE(attacks.fx.empty());  // counters unchanged: nothing replayed

    // A listed player left out of the next list is gone.
    const std::vector<RemoteOnlineActor> after = rebuildRemoteActors(actors, {newcomer}, VISIT_OWN_ID, attacks);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].playerId, 90);
}

TEST(OnlineVisitActorsRebuild, EveryFirearmSlotAndTheMeleeSlotAreShownOthersKeepTheLast) {
    // The safe-room visit, the co-op mission and the PvP match all read remote players this way.
    struct Case {
        int reported, shown;
    };
    const Case cases[] = {{0, 0}, {2, 2}, {REMOTE_ACTOR_MELEE_SLOT, REMOTE_ACTOR_MELEE_SLOT}, {3, 1}, {-1, 1},
                          {REMOTE_ACTOR_MELEE_SLOT + 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reported);
        RemoteOnlineActor known;
        known.playerId = 78;
        known.weaponSlot = 1;
        RealtimePlayerState p;
        p.playerId = 78;
        p.weaponSlot = c.reported;
        EXPECT_EQ(reportedRemoteActor(&known, p).weaponSlot, c.shown);
    }
}

TEST(OnlineVisitActorsRebuild, ReadyFlagFollowsTheOwnPartyEntry) {
    struct Case {
        const char* name;
        std::int64_t partyId;
        bool listed;
        bool online;
        bool ready;
        bool expected;
    };
    const Case cases[] = {
        {"no party", 0, false, false, false, true},
        {"party without own entry", 4, false, false, false, false},
        {"ready and online", 4, true, true, true, true},
        {"ready but offline", 4, true, false, true, false},
        {"online, not ready", 4, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineClient client;
        client.characterId = VISIT_OWN_ID;
        client.partyId = c.partyId;
        OnlinePartyMember other;
        other.id = 80;
        other.ready = true;
        other.online = true;
        client.partyMembers.push_back(other);
        if (c.listed) {
            OnlinePartyMember own;
            own.id = VISIT_OWN_ID;
            own.online = c.online;
            own.ready = c.ready;
            client.partyMembers.push_back(own);
        }
        EXPECT_EQ(visitLocalReady(client), c.expected);
    }
}

}  // namespace
}  // namespace vn
