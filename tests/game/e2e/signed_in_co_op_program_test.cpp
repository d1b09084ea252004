// The whole signed-in game on the real program: the scripted world of the local service runs in
// this process (the loopback service, and the session peer pumped on a thread of its own), and
// the program, started with a private home, is played with keys and the mouse: log in, pick the
// operative, enter the own safe room, upgrade a module at the upgrade terminal, join the party
// whose leader then deploys the co-op mission, fight beside the scripted squad mate until the
// personal loot drops and is picked up, follow the leader's extraction and come home. What the
// service and the session peer recorded, and the world's inventory afterwards, are checked;
// pixels are not. Every wait is bounded and a program that hangs is killed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fake_online_service.h"
#include "loopback_session_peer.h"
#include "scripted_session_pump.h"
#include "scripted_world.h"
#include "scripted_world_missions.h"
#include "program_launcher.h"

namespace vn::test {
namespace {

using e2e::LaunchedGame;
using e2e::PrivateXServer;
using e2e::ProgramClock;
using e2e::ProgramDisplay;
using std::chrono::milliseconds;

constexpr std::int64_t KESTREL_ID = 101;
constexpr std::int64_t VESPER_INVITE_ID = 8001;
// The upgrade terminal stands within reach of the spot where the room puts the operative
// (320, 176): 44.8 world units above it, so no walking is needed to use it.
constexpr float UPGRADE_TERMINAL_X_TILES = 10.0f;
constexpr float UPGRADE_TERMINAL_Y_TILES = 4.1f;
// The invite box's ACCEPT button, in fractions of the window (the 640 x 360 canvas at 274, 216).
constexpr float SIGNED_ACCEPT_X = 274.0f / 640.0f;
constexpr float SIGNED_ACCEPT_Y = 216.0f / 360.0f;
// The attack counter's place in a state packet "S|ticket|room|x|y|...|attacks|sequence|ready".
constexpr int SIGNED_STATE_ATTACK_FIELD = 29;

// The session peer's clock: it trades real datagrams with the program, which runs on real time.
std::int64_t signedNowMs() {
    return std::chrono::duration_cast<milliseconds>(ProgramClock::now().time_since_epoch()).count();
}

// The world, the service answering from it and the session peer pumped on its own thread.
struct SignedLocalService {
    LoopbackSessionPeer peer;
    ScriptedWorld world;
    FakeOnlineService service;
    std::atomic<bool> pumping{true};
    std::thread pump;

    SignedLocalService() {
        world.state = makeScriptedWorld(peer.endpoint());
        world.state.characters[0].base.modules = {{"upgrade", UPGRADE_TERMINAL_X_TILES, UPGRADE_TERMINAL_Y_TILES, 0}};
        serveScriptedWorld(service, world);
        pump = std::thread([this] {
            ScriptedSessionPump session;
            while (pumping) pumpScriptedSession(peer, world, session, signedNowMs(), 20);
        });
    }
    ~SignedLocalService() {
        pumping = false;
        pump.join();
        service.stop();
    }

    template <typename Read>
    auto read(Read reader) {
        std::lock_guard<std::mutex> hold(world.lock);
        return reader(world.state);
    }

    std::size_t count(const std::string& route) const { return service.requestsFor(route).size(); }

    bool peerHeard(const std::string& prefix) const { return !peer.capturedWithPrefix(prefix).empty(); }
};

// Every route asked so far, for a failure's message.
std::string routesAsked(const SignedLocalService& local) {
    std::string routes;
    for (const FakeRequest& request : local.service.requests()) routes += request.route + " ";
    return routes;
}

// Where the first request of a route stands in the order of all requests; -1 when never sent.
long firstIndexOf(const std::vector<FakeRequest>& requests, const std::string& route, long after = -1) {
    for (std::size_t i = static_cast<std::size_t>(after + 1); i < requests.size(); ++i) {
        if (requests[i].route == route) return static_cast<long>(i);
    }
    return -1;
}

// The largest attack counter among the state packets the game sent.
int mostShotsSent(const std::vector<std::string>& states) {
    int most = 0;
    for (const std::string& packet : states) {
        std::size_t at = 0;
        int field = 0;
        while (field < SIGNED_STATE_ATTACK_FIELD && at != std::string::npos) {
            at = packet.find('|', at);
            if (at != std::string::npos) ++at;
            ++field;
        }
        if (at != std::string::npos) most = std::max(most, std::atoi(packet.c_str() + at));
    }
    return most;
}

TEST(SignedInCoOpProgram, LogInUpgradeDeployWithTheSquadFightExtractAndKeepTheLoot) {
    if (!std::filesystem::exists(installDir() / "vantrel")) GTEST_SKIP() << "game program not built";
    PrivateXServer server;
    ASSERT_FALSE(server.name.empty()) << "Xvfb did not start";
    ProgramDisplay x(server.name);
    ASSERT_NE(x.display, nullptr);
    if (!x.hasXTest()) GTEST_SKIP() << "no XTest";
    x.parkPointer();  // until the fight

    SignedLocalService local;
    LaunchedGame game({{"DISPLAY", server.name}, {"VANTREL_API_URL", local.service.apiUrl()}});
    const Window window = x.waitForGameWindow(game);
    ASSERT_NE(window, 0u) << game.report();
    ASSERT_TRUE(x.waitForDrawnFrame(game, window)) << "the title screen was never drawn\n" << game.report();
    ASSERT_TRUE(x.focusAndWait(game, window)) << game.report();
    // With VANTREL_E2E_SHOTS set to a folder, each step leaves a picture there to look into.
    const char* shots = std::getenv("VANTREL_E2E_SHOTS");
    const auto step = [&](const std::string& name) {
        int width = 0, height = 0;
        if (shots != nullptr && *shots != '\0')
            x.screenshot(window, std::filesystem::path(shots) / (name + ".png"), width, height);
    };

    // Waits for what the service, the session peer or the world saw, as long as the game gets on;
    // a failure names what was asked and what the game said.
    const auto reached = [&](const auto& condition) {
        return e2e::waitWhileRunning(game, condition);
    };
    const auto why = [&] { return routesAsked(local) + "\n" + game.errors(); };

    // ---- Log in and pick the operative ----
    // Title: ONLINE. The account screen takes typing once it is drawn: the characters typed
    // before it opened would be keys only. The keys after it are taken in the order typed.
    ASSERT_TRUE(x.pressKeyAndWaitForAnswer(game, window, XK_Return)) << game.report();
    x.typeText(window, "pilot@vantrel.test");
    x.pressKey(window, XK_Return);  // on to the password
    x.typeText(window, "vantrel");
    step("01_account");
    x.pressKey(window, XK_Return);  // Enter in the password logs in
    ASSERT_TRUE(reached([&] { return local.count("login") > 0; })) << why();
    // The bay: ENTER with Kestrel highlighted. The bay opens on the frame that takes the sign-in's
    // answer, which the program does not show outside its pixels; while the sign-in, and then
    // the visit, are out, Return is refused by design. So Return is pressed again, a second
    // apart, until the visit is asked for.
    ASSERT_TRUE(reached([&] {
        if (local.count("safe_room/visit") > 0) return true;
        x.pressKey(window, XK_Return);
        std::this_thread::sleep_for(milliseconds(1000));  // pacing: one press a second
        return local.count("safe_room/visit") > 0;
    })) << why();

    // ---- The own safe room: it runs once it sends its state to the session ----
    ASSERT_TRUE(reached([&] { return local.peerHeard("S|"); })) << why();

    step("02_safe_room");
    x.pressKey(window, XK_e);  // the upgrade terminal in reach
    // The terminal opens on a read of the room's state and takes no upgrade while it is out: a
    // request of the poller's after that read shows its answer came back.
    ASSERT_TRUE(reached([&] {
        const std::vector<FakeRequest> requests = local.service.requests();
        const long state = firstIndexOf(requests, "safe_room/state", firstIndexOf(requests, "safe_room/visit"));
        return state >= 0 && firstIndexOf(requests, "chat/read", state) >= 0;
    })) << why();
    step("03_terminal");
    x.pressKey(window, XK_e);  // upgrade the highlighted module: the safe room itself
    ASSERT_TRUE(reached([&] { return local.count("safe_room/upgrade") > 0; })) << why();
    step("04_upgraded");
    x.pressKey(window, XK_Escape);  // close the terminal

    // ---- Join Vesper's party from the invite on screen and get ready: the leader deploys ----
    // The invite comes with the room's party read; a request of the poller's after it shows the
    // read came back, and frames have run since to put the invite on screen.
    ASSERT_TRUE(reached([&] {
        const std::vector<FakeRequest> requests = local.service.requests();
        const long party = firstIndexOf(requests, "party/status", firstIndexOf(requests, "safe_room/visit"));
        return party >= 0 && firstIndexOf(requests, "party/status", party) >= 0;
    })) << why();
    x.pointAt(window, SIGNED_ACCEPT_X, SIGNED_ACCEPT_Y);
    x.button(1, true);
    std::this_thread::sleep_for(milliseconds(60));  // pacing: a click held as a player holds it
    x.button(1, false);
    // A request of the poller's after the accept shows its answer came back.
    const auto answered = [&](const char* route, const char* after) {
        const std::vector<FakeRequest> requests = local.service.requests();
        const long at = firstIndexOf(requests, route, firstIndexOf(requests, after));
        return at >= 0 && at + 1 < static_cast<long>(requests.size());
    };
    ASSERT_TRUE(reached([&] { return answered("party/accept", "safe_room/upgrade"); })) << why();
    x.parkPointer();
    x.pressKey(window, XK_F7);  // the party screen, READY highlighted
    step("05_party");
    // READY takes no press while the screen's party read is out, which the program does not show
    // outside its pixels: Return is pressed again, a second apart, until READY is asked for.
    ASSERT_TRUE(reached([&] {
        if (local.count("party/ready") > 0) return true;
        x.pressKey(window, XK_Return);
        std::this_thread::sleep_for(milliseconds(1000));  // pacing: one press a second
        return local.count("party/ready") > 0;
    })) << why();
    x.pressKey(window, XK_Escape);  // back into the room, where the party's deployment is picked up
    step("06_back_in_room");

    ASSERT_TRUE(reached([&] { return local.count("mission/join") > 0; })) << why();
    ASSERT_TRUE(reached([&] { return local.peerHeard("Q|mission-"); })) << why();
    ASSERT_TRUE(reached([&] {
        return local.peer.capturedWithPrefix("S|mission-").size() > 10;  // the run is built and ticking
    })) << why();
    step("07_mission");

    // ---- Fight: fire held to the right until the squad's kill drops the loot ----
    x.focus(window);
    x.pointAt(window, 0.75f, 0.5f);
    x.button(1, true);
    const bool dropped = reached([&] { return local.read([](auto& w) { return w.mission.lootId > 0; }); });
    x.button(1, false);
    step("08_fought");
    ASSERT_TRUE(dropped) << "shots sent: " << mostShotsSent(local.peer.capturedWithPrefix("S|")) << "\n"
                         << game.report();

    // The loot lies at the operative's feet: picked up and claimed without a step. Under the
    // sanitizers on a busy machine the snapshot that lays it out, the frame that takes it and the
    // peer's reading of the claim each may lag by seconds.
    ASSERT_TRUE(reached([&] { return local.read([](auto& w) { return w.mission.lootClaimed; }); })) << why();

    // ---- The leader extracts; the squad follows and comes home ----
    ASSERT_TRUE(reached([&] { return local.count("mission/leave") > 0; })) << why();
    // Home: the own room asked for after the mission was left (an earlier visit does not count).
    ASSERT_TRUE(reached([&] {
        const std::vector<FakeRequest> sofar = local.service.requests();
        const long left = firstIndexOf(sofar, "mission/leave");
        return left >= 0 && firstIndexOf(sofar, "safe_room/visit", left) >= 0;
    })) << why();
    step("09_home");
    EXPECT_TRUE(game.running()) << game.report();

    // ---- What the service recorded, in order ----
    const std::vector<FakeRequest> requests = local.service.requests();
    const long login = firstIndexOf(requests, "login");
    const long visit = firstIndexOf(requests, "safe_room/visit", login);
    const long upgrade = firstIndexOf(requests, "safe_room/upgrade", visit);
    const long accept = firstIndexOf(requests, "party/accept", upgrade);
    const long ready = firstIndexOf(requests, "party/ready", accept);
    const long join = firstIndexOf(requests, "mission/join", ready);
    const long settle = firstIndexOf(requests, "mission/extract_loot", join);
    const long leave = firstIndexOf(requests, "mission/leave", settle);
    const long home = firstIndexOf(requests, "safe_room/visit", leave);
    ASSERT_GE(login, 0);
    EXPECT_NE(requests[static_cast<std::size_t>(login)].body.find("email=pilot%40vantrel.test"), std::string::npos);
    ASSERT_GT(visit, login);
    EXPECT_NE(requests[static_cast<std::size_t>(visit)].body.find("character_id=101"), std::string::npos);
    ASSERT_GT(upgrade, visit);
    EXPECT_NE(requests[static_cast<std::size_t>(upgrade)].body.find("module=0"), std::string::npos);
    ASSERT_GT(accept, upgrade);
    EXPECT_NE(requests[static_cast<std::size_t>(accept)].body.find("invite_id=" + std::to_string(VESPER_INVITE_ID)),
              std::string::npos);
    ASSERT_GT(ready, accept);
    EXPECT_NE(requests[static_cast<std::size_t>(ready)].body.find("ready=1"), std::string::npos);
    ASSERT_GT(join, ready);
    ASSERT_GT(settle, join);
    // The manifest names the picked-up rifle: type, rarity, count and variant.
    const std::string manifest = requests[static_cast<std::size_t>(settle)].body;
    EXPECT_NE(manifest.find("13%2C2%2C1%2C990001"), std::string::npos) << manifest;
    ASSERT_GT(leave, settle);
    EXPECT_NE(requests[static_cast<std::size_t>(leave)].body.find("state=extracted"), std::string::npos);
    ASSERT_GT(home, leave);
    EXPECT_NE(requests[static_cast<std::size_t>(home)].body.find("character_id=101"), std::string::npos);
    EXPECT_EQ(local.count("mission/create"), 0u);  // the leader deployed, not the operative

    // ---- What the session peer recorded ----
    const std::vector<std::int64_t> created = local.read([](auto& w) { return w.missionLog.createdInstanceIds; });
    ASSERT_EQ(created.size(), 1u);
    const std::string ticket = "mission-" + std::to_string(created[0]) + "-" + std::to_string(KESTREL_ID);
    EXPECT_TRUE(local.peerHeard("Q|" + ticket)) << "no hello with the mission's ticket";
    EXPECT_GE(mostShotsSent(local.peer.capturedWithPrefix("S|" + ticket + "|")), SCRIPTED_SHOTS_BEFORE_LOOT);
    const std::vector<std::int64_t> claimed = local.read([](auto& w) { return w.missionLog.claimedLootIds; });
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_TRUE(local.peerHeard("C|" + ticket + "|" + std::to_string(claimed[0])));

    // ---- The world afterwards: the upgrade paid for, the mission over, the loot kept ----
    local.read([&](ScriptedWorldState& w) {
        const ScriptedOperative& kestrel = w.characters[0];
        EXPECT_EQ(kestrel.base.levels[BASE_SAFE_ROOM], 4);
        EXPECT_EQ(kestrel.scrap, 2400 - 1400);  // SAFE ROOM LV3 -> 4 costs 1400 on the upgrade card
        EXPECT_EQ(w.mission.instanceId, 0);
        EXPECT_EQ(w.missionLog.lastEndedInstanceId, created[0]);
        EXPECT_EQ(w.missionLog.leaveStates, std::vector<std::string>{"extracted"});
        const auto rifle = std::find_if(kestrel.items.begin(), kestrel.items.end(),
                                        [](const ScriptedItem& i) { return i.variant == SCRIPTED_LOOT_SEED; });
        EXPECT_NE(rifle, kestrel.items.end()) << "the rifle was not kept";
        if (rifle != kestrel.items.end()) {
            EXPECT_EQ(rifle->type, SCRIPTED_LOOT_TYPE);
            EXPECT_EQ(rifle->rarity, SCRIPTED_LOOT_RARITY);
            EXPECT_EQ(rifle->location, "inventory");
        }
        return 0;
    });

    kill(game.pid, SIGTERM);  // SDL turns it into the quit event
    EXPECT_EQ(game.waitExit(), 0) << game.report();
}

}  // namespace
}  // namespace vn::test
