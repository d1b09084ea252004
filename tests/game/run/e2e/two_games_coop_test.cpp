// Two real game objects, windowless, signed in to the local service's two accounts and playing one
// co-op mission together over the session server's relay, everything on the test's clock: each
// signs in through its own screens, the two party up, the leader deploys and the member joins.
// Judged from both games: each draws the other where it stands, the enemies stand where the
// authority moves them and die once, an operative alone in a room is fought there by its own game
// and clears its lockdown, the room changes hands when the two meet in it, an item picked up by one is gone for the other and lands in
// one pack only, even when both stand on it at once, and each extraction keeps what its game
// showed, and a downed operative is revived by the other. Then, from their rooms: one
// visits the other's room, and the two meet in the arena, in a deathmatch and in capture the
// flag, whose kills, flags and end both games see alike.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/profile.h"
#include "frame_60hz.h"
#include "core/panel_codes.h"
#include "core/safe_room_overlay_layout.h"
#include "game/room/room_context_game.h"
#include "game/room/room_hud_controls_game.h"
#include "game/rules/world/interaction.h"
#include "game/rules/screens/ui_rules.h"
#include "game/social/online_world_ui_game.h"
#include "../../e2e/drawn_figure_aim.h"
#include "game/rules/enemies/enemy_types.h"
#include "game/rules/combat/player_movement.h"
#include "game/rules/combat/player_scene.h"
#include "game/run/mission_context_game.h"
#include "game/service/online_pvp_match.h"
#include "game/rules/safe_room/safe_room_layout.h"
#include "game/room/safe_room_overlays_game.h"
#include "scripted_world_pvp.h"
#include "../../e2e/game_fixture.h"
#include "loopback_session_peer.h"
#include "online/online_client.h"
#include "../../e2e/online_play_fixture.h"
#include "scripted_session_pump.h"
#include "scripted_world.h"
#include "scripted_world_missions.h"
#include "test_clock.h"

namespace vn {
namespace {

using test::FRAME_60HZ;
using test::FRAME_60HZ_MS;

constexpr std::int64_t TWO_KESTREL = 101;
constexpr std::int64_t TWO_JUNIPER = test::SCRIPTED_JUNIPER_ID;
// Well past both the session's 2.5 s for a silent game and the game's 3.5 s for a silent partner.
constexpr int PAUSED_STAY_FRAMES = 60 * 7;
// How far an operative walks in one frame: the drawn other may be this far from where it stands.
constexpr float TWO_FRAME_TRAVEL = PLAYER_BASE_SPEED * FRAME_60HZ;

// One person's game: its fixture and what the person holds down.
struct TwoGamesPlayer {
    std::unique_ptr<test::GameFixture> fx;
    std::array<bool, SDL_SCANCODE_COUNT> keys{};
    Vec2 aimAt;
    bool fire = false;

    Game& game() { return *fx->game; }
    void hold(KeyAction action, bool on) { keys[static_cast<std::size_t>(fx->bound(action))] = on; }
    void releaseAll() { keys.fill(false); fire = false; }
};

// The local service of two people: the world, its service answering each game, the session relay
// on loopback, and both games on the one test clock.
struct TwoGamesRig {
    test::TestClock clock;  // first: everything below goes before it
    test::LoopbackSessionPeer peer;
    test::ScriptedWorld world;
    test::ScriptedSessionPump session;
    TwoGamesPlayer pilot;
    TwoGamesPlayer wren;

    ~TwoGamesRig() {
        // Both games go before either fixture lets SDL go.
        if (wren.fx) wren.fx->game.reset();
        if (pilot.fx) pilot.fx->game.reset();
        wren.fx.reset();
        pilot.fx.reset();
    }

    void relay() { test::pumpScriptedSession(peer, world, session, clock.nowMs(), 0); }

    // Each game is made after the other is up: a fixture points the game it starts at its own
    // data folder and its own service, which answers from the shared world.
    ::testing::AssertionResult start() {
        {
            std::lock_guard<std::mutex> hold(world.lock);
            world.state = test::makeScriptedWorld(peer.endpoint());
        }
        for (TwoGamesPlayer* p : {&pilot, &wren}) {
            p->fx = std::make_unique<test::GameFixture>(test::OnlineService::fake);
            ::testing::AssertionResult shown = p->fx->start("Vantrel two games test");
            if (!shown) return shown;
            test::serveScriptedWorld(*p->fx->service, world);
            Game& g = p->game();
            g.nowMs = &test::TestClock::gameNowMs;
            g.realtime.clockMs = &test::TestClock::gameNowMs;
            g.realtime.sleepMs = [this](int ms) {
                relay();
                EXPECT_TRUE(clock.advance(ms)) << "a request under way was never answered";
            };
            g.setUi(UiScreen::Title, 0);
        }
        return ::testing::AssertionSuccess();
    }

    bool workersBusy() { return test::requestWorkerBusy(pilot.game()) || test::requestWorkerBusy(wren.game()); }

    // A key of one person, and the frames that apply what it asked the service.
    void press(TwoGamesPlayer& p, int scancode) {
        p.fx->press(scancode);
        EXPECT_TRUE(test::settleOnlineRequests(p.game())) << "the service's answers did not come";
    }
    ::testing::AssertionResult choose(TwoGamesPlayer& p, int entry) {
        for (int step = 0; step < test::ONLINE_PLAY_MENU_STEPS && p.game().frontend.uiSelection != entry; ++step) {
            press(p, p.game().frontend.uiSelection < entry ? SDL_SCANCODE_DOWN : SDL_SCANCODE_UP);
        }
        if (p.game().frontend.uiSelection != entry) return ::testing::AssertionFailure() << "no entry " << entry;
        press(p, SDL_SCANCODE_RETURN);
        return ::testing::AssertionSuccess();
    }
    // Signs in from the title with the account's first operative and enters its own room.
    ::testing::AssertionResult signIn(TwoGamesPlayer& p, const char* email) {
        if (!choose(p, 0)) return ::testing::AssertionFailure() << "no account screen";
        p.fx->send(test::onlinePlayText(email));
        press(p, SDL_SCANCODE_RETURN);
        p.fx->send(test::onlinePlayText("vantrel"));
        press(p, SDL_SCANCODE_RETURN);
        Game& g = p.game();
        if (g.frontend.ui != UiScreen::OperativeBay || !choose(p, 0) || g.frontend.ui != UiScreen::InWorld ||
            !g.online.onlineSafeRoomActive) {
            return ::testing::AssertionFailure() << email << " is not in its room: " << g.online.statusText;
        }
        return ::testing::AssertionSuccess();
    }

    void step(TwoGamesPlayer& p) {
        FrameInput input;
        input.keys = p.keys.data();
        input.mouseView = p.aimAt - p.game().camera;
        input.clickFlag = p.fire;
        p.fx->step(FRAME_60HZ, input);
    }
    // One frame of both games on one step of the clock, the session server between them.
    void frame() {
        relay();
        EXPECT_TRUE(clock.advance(FRAME_60HZ_MS, [this] { return workersBusy(); })) << "a request was never answered";
        step(pilot);
        relay();
        step(wren);
        pilot.game().applyServiceAnswers();
        wren.game().applyServiceAnswers();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Frames until done holds, at most limit of them.
    template <typename Done>
    bool framesUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // Both games started and signed in, each in its own room.
    ::testing::AssertionResult startSignedIn() {
        if (::testing::AssertionResult up = start(); !up) return up;
        if (::testing::AssertionResult in = signIn(pilot, "pilot@vantrel.test"); !in) return in;
        return signIn(wren, "wren@vantrel.test");
    }

    // Both signed in, in one party led by the pilot, deployed into one mission.
    void deployTogether() {
        ASSERT_TRUE(startSignedIn());
        // The invite and its answer as each person's party screen would send them, on each one's
        // own session.
        OnlineClient pilotSide;
        pilotSide.token = pilot.game().onlineClient.token;
        pilotSide.characterId = TWO_KESTREL;
        ASSERT_TRUE(pilotSide.inviteParty(TWO_JUNIPER)) << pilotSide.lastError;
        OnlineClient wrenSide;
        wrenSide.token = wren.game().onlineClient.token;
        wrenSide.characterId = TWO_JUNIPER;
        ASSERT_TRUE(wrenSide.refreshParty()) << wrenSide.lastError;
        ASSERT_EQ(wrenSide.partyInvites.size(), 1u);
        ASSERT_TRUE(wrenSide.acceptPartyInvite(wrenSide.partyInvites[0].id)) << wrenSide.lastError;
        ASSERT_TRUE(wrenSide.setPartyReady(true)) << wrenSide.lastError;
        ASSERT_TRUE(pilotSide.setPartyReady(true)) << pilotSide.lastError;

        Game& leader = pilot.game();
        leader.mission.deploySelection = 0;
        leader.mission.deployDifficulty = 0;
        leader.beginOnlineCoopMission();
        ASSERT_TRUE(test::settleOnlineRequests(leader));
        ASSERT_TRUE(leader.online.onlineMissionActive) << leader.online.statusText;
        // The member's game joins the party's instance, as it does once its poller sees it.
        Game& member = wren.game();
        member.beginOnlineCoopMission();
        ASSERT_TRUE(test::settleOnlineRequests(member));
        ASSERT_TRUE(member.online.onlineMissionActive) << member.online.statusText;
        ASSERT_EQ(member.onlineClient.mission.instanceId, leader.onlineClient.mission.instanceId);
        ASSERT_EQ(member.mission.missionId, leader.mission.missionId);
        ASSERT_TRUE(framesUntil(
            [&] { return leader.realtime.authorityId == TWO_KESTREL && member.realtime.authorityId == TWO_KESTREL; }, 120));
    }
};

const RemoteOnlineActor* drawnOther(Game& g, std::int64_t id) {
    const auto found = std::find_if(g.online.remoteActors.begin(), g.online.remoteActors.end(),
                                    [id](const RemoteOnlineActor& a) { return a.playerId == id; });
    return found == g.online.remoteActors.end() ? nullptr : &*found;
}

float apart(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::map<std::int64_t, const Enemy*> enemiesById(const Game& g) {
    std::map<std::int64_t, const Enemy*> byId;
    for (const Enemy& e : g.core.enemies) {
        if (e.netId > 0) byId[e.netId] = &e;
    }
    return byId;
}

// One arena frame of both games on one step of the clock. Kestrel stands still. Juniper, when it
// fires, puts the cursor on the chest of Kestrel's figure where its game draws it, from the east,
// and fires only while Kestrel stands, as a player saving rounds would.
void arenaFrame(TwoGamesRig& rig, bool wrenFires) {
    Game& pilot = rig.pilot.game();
    Game& wren = rig.wren.game();
    rig.relay();
    EXPECT_TRUE(rig.clock.advance(FRAME_60HZ_MS, [&] { return rig.workersBusy(); }));
    const std::array<bool, KEY_STATE_COUNT> still{};
    pilot.updateOnlinePvpArena(FRAME_60HZ, still.data(), pilot.core.playerPos.x + 100.0f, pilot.core.playerPos.y, false);
    rig.relay();
    Vec2 cursor{wren.core.playerPos.x + 100.0f, wren.core.playerPos.y};
    bool firing = false;
    if (wrenFires) {
        // The emptied rifle reloaded as a player would: a press of the key.
        if (wren.core.magAmmo[1] == 0 && !wren.core.reloading) rig.wren.fx->press(rig.wren.fx->bound(KeyAction::reload));
        const RemoteOnlineActor* target = drawnOther(wren, TWO_KESTREL);
        const Vec2 feet = target ? target->displayPos : Vec2{test::SCRIPTED_PVP_SPAWN_X, test::SCRIPTED_PVP_SPAWN_Y};
        EXPECT_TRUE(test::mouseViewOnDrawnFigure(*rig.wren.fx, feet, test::DRAWN_CHEST_HEIGHT, cursor));
        firing = target != nullptr && target->hp > 0;
    }
    wren.updateOnlinePvpArena(FRAME_60HZ, still.data(), cursor.x, cursor.y, firing);
    pilot.applyServiceAnswers();
    wren.applyServiceAnswers();
}

// Both open the PvP panel, pick the mode and queue, one after the other.
void queueBoth(TwoGamesRig& rig, const CanvasRect& mode) {
    for (TwoGamesPlayer* p : {&rig.pilot, &rig.wren}) {
        rig.press(*p, SDL_SCANCODE_P);
        ASSERT_EQ(p->game().online.openOverlay, PANEL_OVERLAY_PVP) << p->game().online.statusText;
        p->fx->clickCentre(mode);
        p->fx->clickCentre(PVP_QUEUE_BUTTON);
        ASSERT_TRUE(test::settleOnlineRequests(p->game()));
    }
    ASSERT_TRUE(rig.framesUntil([&] { return rig.pilot.game().pvp.pvpMatchActive && rig.wren.game().pvp.pvpMatchActive; },
                                60 * 10))
        << rig.pilot.game().online.statusText << " / " << rig.wren.game().online.statusText;
}

// Both signed in and in their own rooms, the two made friends through each one's own session.
class TwoGamesRooms : public ::testing::Test {
protected:
    TwoGamesRig rig;
    void SetUp() override {
        ASSERT_TRUE(rig.startSignedIn());
        OnlineClient pilotSide;
        pilotSide.token = pilot().onlineClient.token;
        pilotSide.characterId = TWO_KESTREL;
        ASSERT_TRUE(pilotSide.requestFriend(TWO_JUNIPER)) << pilotSide.lastError;
        OnlineClient wrenSide;
        wrenSide.token = wren().onlineClient.token;
        wrenSide.characterId = TWO_JUNIPER;
        ASSERT_TRUE(wrenSide.acceptFriend(TWO_KESTREL)) << wrenSide.lastError;
    }
    Game& pilot() { return rig.pilot.game(); }
    Game& wren() { return rig.wren.game(); }
};

// Juniper visits Kestrel's room: the visiting game lays out the owner's floor paint and decor
// and draws Kestrel where it stands in its room; Kestrel's game draws the visitor.
TEST_F(TwoGamesRooms, AVisitorSeesTheOwnersLayoutAndTheOwnerAndTheOwnerSeesTheVisitor) {
    {
        std::lock_guard<std::mutex> hold(rig.world.lock);
        test::ScriptedBase& kestrels = rig.world.state.characters[0].base;
        kestrels.decor = {{7201, 4, "WALL LAMP", 5.5f, 6.0f, 90, 3}};
    }
    wren().beginOnlineSafeRoomVisit(TWO_KESTREL);
    ASSERT_TRUE(test::settleOnlineRequests(wren()));
    ASSERT_TRUE(wren().onlineClient.visitActive) << wren().online.statusText;
    EXPECT_EQ(wren().onlineClient.visitOwnerId, TWO_KESTREL);
    EXPECT_EQ(wren().onlineClient.visitOwnerName, "Kestrel");
    EXPECT_FALSE(wren().onlineClient.visitIsOwner);
    std::vector<std::array<int, 3>> paint;
    for (const OnlineTileColor& t : wren().onlineClient.tileColors) paint.push_back({t.x, t.y, t.color});
    EXPECT_EQ(paint, (std::vector<std::array<int, 3>>{{3, 3, 4}, {4, 3, 4}, {5, 3, 4}}));
    ASSERT_EQ(wren().onlineClient.decorPlacements.size(), 1u);
    EXPECT_EQ(wren().onlineClient.decorPlacements[0].decorId, 4);

    // Kestrel walks a little in its room and stands; each game draws the other where it is.
    rig.pilot.hold(KeyAction::moveRight, true);
    rig.frames(20);
    rig.pilot.releaseAll();
    ASSERT_TRUE(rig.framesUntil(
        [&] {
            const RemoteOnlineActor* owner = drawnOther(wren(), TWO_KESTREL);
            const RemoteOnlineActor* visitor = drawnOther(pilot(), TWO_JUNIPER);
            return owner && visitor && apart(owner->displayPos, pilot().core.playerPos) <= TWO_FRAME_TRAVEL &&
                   apart(visitor->displayPos, wren().core.playerPos) <= TWO_FRAME_TRAVEL;
        },
        120))
        << "the owner and the visitor do not see each other where they stand";
    EXPECT_EQ(drawnOther(wren(), TWO_KESTREL)->name, "Kestrel");
}

// Both queue for a deathmatch on their PvP panels, one after the other, and meet in the arena:
// Juniper fires at Kestrel until the fifth kill ends the match. The kills agree in both games,
// and the match ends for both, a victory for one and a defeat for the other.
TEST_F(TwoGamesRooms, TwoPeopleQueuedTogetherFightOneDeathmatchThatEndsTheSameInBothGames) {
    ASSERT_NO_FATAL_FAILURE(queueBoth(rig, PVP_DEATHMATCH_BUTTON));
    EXPECT_EQ(pilot().pvp.pvpMode, "deathmatch");
    EXPECT_EQ(pilot().onlineClient.pvp.matchInstanceId, wren().onlineClient.pvp.matchInstanceId);
    rig.press(rig.wren, rig.wren.fx->bound(KeyAction::weapon2));  // the rifle: the arena's deepest reserve

    bool over = false;
    for (int frame = 0; frame < 60 * 120 && !over; ++frame) {
        arenaFrame(rig, true);
        over = !pilot().pvp.pvpMessage.empty() && !wren().pvp.pvpMessage.empty();
    }
    ASSERT_TRUE(over) << "kills " << wren().pvp.pvpScore[1] << ": " << wren().core.statusText;
    EXPECT_EQ(wren().pvp.pvpMessage, "VICTORY");
    EXPECT_EQ(pilot().pvp.pvpMessage, "DEFEAT");
    // Juniper's own kills, and the leader's as Kestrel's game counts them.
    EXPECT_EQ(wren().pvp.pvpScore[1], test::SCRIPTED_PVP_DEATHMATCH_LIMIT);
    EXPECT_EQ(pilot().pvp.pvpScore[1], 0);
    EXPECT_EQ(pilot().pvp.pvpScore[2], test::SCRIPTED_PVP_DEATHMATCH_LIMIT);
    ASSERT_FALSE(wren().pvp.pvpKillFeed.empty());
    EXPECT_EQ(wren().pvp.pvpKillFeed, pilot().pvp.pvpKillFeed);
    EXPECT_EQ(wren().pvp.pvpKillFeed.front(), "Juniper > Kestrel");
    std::lock_guard<std::mutex> hold(rig.world.lock);
    ASSERT_EQ(rig.world.state.pvpResults.size(), 2u);
    EXPECT_FALSE(rig.world.state.pvpResults[0].victory);
    EXPECT_EQ(rig.world.state.pvpResults[0].deaths, test::SCRIPTED_PVP_DEATHMATCH_LIMIT);
    EXPECT_TRUE(rig.world.state.pvpResults[1].victory);
    EXPECT_EQ(rig.world.state.pvpResults[1].kills, test::SCRIPTED_PVP_DEATHMATCH_LIMIT);
}

// Both queue for capture the flag and meet on two teams: Juniper takes Kestrel's flag at its base
// and scores it at its own, three times. Both games count the same captures, and the match ends
// for both, a victory for Juniper's team and a defeat for Kestrel's.
TEST_F(TwoGamesRooms, TwoPeopleInCaptureTheFlagSeeTheSameFlagsAndTheSameEnd) {
    ASSERT_NO_FATAL_FAILURE(queueBoth(rig, PVP_CTF_BUTTON));
    ASSERT_EQ(pilot().pvp.pvpMode, "ctf");
    ASSERT_EQ(wren().pvp.pvpMode, "ctf");
    EXPECT_NE(pilot().pvp.ownTeam, wren().pvp.ownTeam);
    ASSERT_TRUE(rig.framesUntil([&] { return wren().nowMs() >= wren().pvp.pvpCountdownEndMs; }, 60 * 10));
    const OnlinePvpState flags = wren().onlineClient.pvp;
    const auto flagAction = [&](float x, float y, const std::function<bool(const test::ScriptedPvpMatch&)>& done) {
        wren().core.playerPos = Vec2{x, y};  // the walk across the arena, skipped
        for (int i = 0; i < 10; ++i) arenaFrame(rig, false);
        wren().core.playerPos = Vec2{x, y};
        arenaFrame(rig, false);
        rig.wren.fx->press(rig.wren.fx->bound(KeyAction::interact));
        bool seen = false;
        for (int i = 0; i < 120 && !seen; ++i) {
            arenaFrame(rig, false);
            std::lock_guard<std::mutex> hold(rig.world.lock);
            seen = done(rig.world.state.pvpMatch);
        }
        return seen;
    };
    for (int capture = 1; capture <= test::SCRIPTED_PVP_CTF_LIMIT; ++capture) {
        ASSERT_TRUE(flagAction(flags.flagAX, flags.flagAY,
                               [](const test::ScriptedPvpMatch& m) { return m.opponents[0].carryingFlag; }))
            << "capture " << capture << ": the flag was not taken";
        ASSERT_TRUE(flagAction(flags.flagBX, flags.flagBY,
                               [capture](const test::ScriptedPvpMatch& m) { return m.teamBScore == capture; }))
            << "capture " << capture << ": the flag was not scored";
    }
    bool over = false;
    for (int frame = 0; frame < 60 * 10 && !over; ++frame) {
        arenaFrame(rig, false);
        over = !pilot().pvp.pvpMessage.empty() && !wren().pvp.pvpMessage.empty();
    }
    ASSERT_TRUE(over);
    EXPECT_EQ(pilot().pvp.pvpMessage, "DEFEAT");
    EXPECT_EQ(wren().pvp.pvpMessage, "VICTORY");
    for (Game* g : {&pilot(), &wren()}) {
        EXPECT_EQ(g->pvp.pvpScore[1], 0);
        EXPECT_EQ(g->pvp.pvpScore[2], test::SCRIPTED_PVP_CTF_LIMIT);
    }
}

class TwoGamesCoop : public ::testing::Test {
protected:
    TwoGamesRig rig;
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(rig.deployTogether()); }
    Game& pilot() { return rig.pilot.game(); }
    Game& wren() { return rig.wren.game(); }
};

TEST_F(TwoGamesCoop, EachGameDrawsTheOtherWhereItStands) {
    EXPECT_EQ(pilot().mission.room, 0);
    EXPECT_EQ(wren().mission.room, 0);
    // Both walk, each its own way, then stand.
    rig.pilot.hold(KeyAction::moveRight, true);
    rig.wren.hold(KeyAction::moveDown, true);
    rig.frames(30);
    rig.pilot.releaseAll();
    rig.wren.releaseAll();
    rig.frames(40);
    for (auto [viewer, other, otherId] : {std::tuple{&pilot(), &wren(), TWO_JUNIPER}, std::tuple{&wren(), &pilot(), TWO_KESTREL}}) {
        const RemoteOnlineActor* drawn = drawnOther(*viewer, otherId);
        ASSERT_NE(drawn, nullptr) << "game of " << viewer->onlineClient.characterName << " draws no " << otherId;
        EXPECT_EQ(drawn->roomIndex, other->mission.room);
        EXPECT_LE(apart(drawn->displayPos, other->core.playerPos), TWO_FRAME_TRAVEL)
            << viewer->onlineClient.characterName << " draws " << drawn->name << " at " << drawn->displayPos.x << ","
            << drawn->displayPos.y << ", it stands at " << other->core.playerPos.x << "," << other->core.playerPos.y;
    }
    EXPECT_EQ(drawnOther(pilot(), TWO_JUNIPER)->name, "Juniper");
    EXPECT_EQ(drawnOther(wren(), TWO_KESTREL)->name, "Kestrel");
}

// The nearest enemy standing in the game's room, or none.
const Enemy* nearestStanding(const Game& g, std::int64_t skipId = 0) {
    const Enemy* best = nullptr;
    for (const Enemy& e : g.core.enemies) {
        if (!e.alive || e.netId <= 0 || e.netId == skipId) continue;
        if (!best || apart(e.pos, g.core.playerPos) < apart(best->pos, g.core.playerPos)) best = &e;
    }
    return best;
}

bool deadIn(const Game& g, std::int64_t id) {
    const auto byId = enemiesById(g);
    const auto found = byId.find(id);
    return found != byId.end() && !found->second->alive;
}

int packCount(const Game& g, std::uint64_t seed) {
    int count = 0;
    for (const ItemStack& stack : g.core.runPack) count += stack.seed == seed ? 1 : 0;
    return count;
}

bool lootLying(const Game& g, std::int64_t lootId) {
    return std::any_of(g.core.pickups.begin(), g.core.pickups.end(),
                       [lootId](const Pickup& p) { return p.active && p.serverLootId == lootId; });
}

TEST_F(TwoGamesCoop, BothFightAndTheEnemiesStandAndDieAlikeInBothGames) {
    // Each fires at the enemy nearest to it until that one is down in both games.
    const Enemy* pilotsTarget = nearestStanding(pilot());
    ASSERT_NE(pilotsTarget, nullptr);
    const std::int64_t pilotTarget = pilotsTarget->netId;
    const Enemy* wrensTarget = nearestStanding(wren(), pilotTarget);
    ASSERT_NE(wrensTarget, nullptr);
    const std::int64_t wrenTarget = wrensTarget->netId;
    const bool bothDown = rig.framesUntil(
        [&] {
            for (auto [p, target] : {std::pair{&rig.pilot, pilotTarget}, std::pair{&rig.wren, wrenTarget}}) {
                const auto byId = enemiesById(p->game());
                const auto found = byId.find(target);
                p->fire = found != byId.end() && found->second->alive;
                if (p->fire) p->aimAt = found->second->pos;
            }
            return deadIn(pilot(), pilotTarget) && deadIn(wren(), pilotTarget) && deadIn(pilot(), wrenTarget) &&
                   deadIn(wren(), wrenTarget);
        },
        60 * 30);
    rig.pilot.releaseAll();
    rig.wren.releaseAll();
    ASSERT_TRUE(bothDown) << "the targets are not down in both games";
    rig.frames(30);

    // The enemies stand alive or dead alike in both, and where the authority moved them: within
    // the ground the fastest of them covers between two motion batches (a tenth of a second each).
    const auto authority = enemiesById(pilot());
    const auto follower = enemiesById(wren());
    int dead = 0;
    for (const auto& [id, e] : authority) {
        const auto other = follower.find(id);
        ASSERT_NE(other, follower.end()) << "enemy " << id << " is missing in the member's game";
        EXPECT_EQ(e->alive, other->second->alive) << "enemy " << id;
        dead += e->alive ? 0 : 1;
        if (e->alive) {
            EXPECT_LE(apart(e->pos, other->second->pos), 2.0f * 0.1f * PLAYER_BASE_SPEED) << "enemy " << id;
        }
    }
    // Each death was settled once: the kills the service counted are the dead ones.
    {
        std::lock_guard<std::mutex> hold(rig.world.lock);
        int killed = 0;
        for (const test::ScriptedOperative& op : rig.world.state.characters) killed += op.session.kills;
        EXPECT_EQ(killed, dead);
    }
}

bool alertIn(const Enemy& e) { return e.alive && e.awareState == static_cast<std::int32_t>(EnemyAwareness::Engaged); }

// The leader's game runs the enemies and they notice the leader as it fights. The member's game
// only receives them, yet shows each one alert or unaware as the leader's game does: a difference
// lasts no longer than two motion batches (a tenth of a second each) take to bring the enemy
// where the leader's game has it.
TEST_F(TwoGamesCoop, EachEnemyIsAlertOrUnawareAlikeInBothGames) {
    // The member's game watches for the leader from the first frame both know who leads; a second
    // lets what the leader's enemies noticed before then build up in the member's game too.
    rig.frames(60);
    constexpr int LAG_FRAMES = 2 * 6;  // two batch gaps at 60 frames a second
    std::map<std::int64_t, int> apartFor;
    std::map<std::int64_t, int> longestApart;
    int leaderAlertFrames = 0;
    // The leader lets what noticed it come for three seconds, then fires at the one nearest to it
    // until it is down.
    std::int64_t targetId = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        if (frame == 60 * 3) {
            const Enemy* nearest = nearestStanding(pilot());
            ASSERT_NE(nearest, nullptr);
            targetId = nearest->netId;
        }
        const auto leaderView = enemiesById(pilot());
        const auto target = leaderView.find(targetId);
        rig.pilot.fire = target != leaderView.end() && target->second->alive;
        if (rig.pilot.fire) rig.pilot.aimAt = target->second->pos;
        rig.frame();
        const auto authority = enemiesById(pilot());
        const auto follower = enemiesById(wren());
        bool anyAlert = false;
        for (const auto& [id, e] : authority) {
            const auto other = follower.find(id);
            if (other == follower.end() || !e->alive || !other->second->alive) continue;
            anyAlert = anyAlert || alertIn(*e);
            int& run = apartFor[id];
            run = alertIn(*e) == alertIn(*other->second) ? 0 : run + 1;
            longestApart[id] = std::max(longestApart[id], run);
        }
        leaderAlertFrames += anyAlert ? 1 : 0;
    }
    rig.pilot.releaseAll();
    // The fight alerted the room in the leader's game for a good while: the comparison means something.
    EXPECT_GE(leaderAlertFrames, 60 * 2);
    for (const auto& [id, frames] : longestApart) {
        EXPECT_LE(frames, LAG_FRAMES) << "enemy " << id << " was alert in one game and not in the other for " << frames
                                      << " frames";
    }
}

// A way the operative can walk on for a while from where it stands.
KeyAction openWay(const Game& g) {
    const std::pair<KeyAction, Vec2> ways[] = {{KeyAction::moveDown, {0.0f, 1.0f}},
                                               {KeyAction::moveRight, {1.0f, 0.0f}},
                                               {KeyAction::moveUp, {0.0f, -1.0f}},
                                               {KeyAction::moveLeft, {-1.0f, 0.0f}}};
    for (const auto& [key, dir] : ways) {
        bool open = true;
        for (float step = 8.0f; step <= 120.0f && open; step += 8.0f) {
            open = g.core.world.canStand(g.core.playerPos + dir * step, 10.0f);
        }
        if (open) return key;
    }
    return KeyAction::moveDown;
}

// Walks the person's operative to the spot, a few units at most away; false when it never gets there.
bool walkTo(TwoGamesRig& rig, TwoGamesPlayer& p, Vec2 spot, float within) {
    const bool there = rig.framesUntil(
        [&] {
            const Vec2 d = spot - p.game().core.playerPos;
            p.keys.fill(false);
            if (std::abs(d.x) > within / 2) p.hold(d.x > 0 ? KeyAction::moveRight : KeyAction::moveLeft, true);
            if (std::abs(d.y) > within / 2) p.hold(d.y > 0 ? KeyAction::moveDown : KeyAction::moveUp, true);
            return apart(spot, p.game().core.playerPos) < within;
        },
        60 * 20);
    p.keys.fill(false);
    return there;
}

// The member fires while it walks, and the drop its shots bring down lies in both games; the
// leader takes it. It is gone from the member's game, and the member walking over the spot
// takes nothing.
TEST_F(TwoGamesCoop, ADropTakenByOneIsGoneForTheOtherAndLandsInOnePack) {
    // The member's pack is full while the drop comes down beside it, so it lies there for the
    // leader to take; the member gets its pack back before it walks over the spot.
    const std::vector<ItemStack> carried = wren().core.runPack;
    for (std::uint64_t seed = 1; wren().core.runPack.size() < PACK_MAX_STACKS; ++seed) {
        ItemStack filler;
        filler.type = ItemType::shotgun;
        filler.count = 1;  // a cell of count 0 holds nothing: the pack would not be full
        filler.seed = 700000 + seed;
        filler.uuid = "filler-" + std::to_string(seed);
        wren().core.runPack.push_back(filler);
    }
    const KeyAction away = openWay(wren());
    rig.wren.hold(away, true);
    std::int64_t lootId = 0;
    ASSERT_TRUE(rig.framesUntil(
        [&] {
            rig.wren.fire = true;
            rig.wren.aimAt = wren().core.playerPos + Vec2{200.0f, 0.0f};
            std::lock_guard<std::mutex> hold(rig.world.lock);
            lootId = rig.world.state.mission.lootId;
            return lootId > 0;
        },
        60 * 10))
        << "the member's shots never brought the drop down";
    rig.wren.fire = false;
    rig.frames(20);  // walking on, away from it
    rig.wren.releaseAll();
    ASSERT_TRUE(rig.framesUntil([&] { return lootLying(pilot(), lootId) && lootLying(wren(), lootId); }, 120))
        << "the drop does not lie in both games";
    const Vec2 spot = [&] {
        std::lock_guard<std::mutex> hold(rig.world.lock);
        return Vec2{rig.world.state.mission.lootX, rig.world.state.mission.lootY};
    }();

    ASSERT_TRUE(walkTo(rig, rig.pilot, spot, 6.0f));
    ASSERT_TRUE(rig.framesUntil([&] { return packCount(pilot(), test::SCRIPTED_LOOT_SEED) == 1; }, 60));
    EXPECT_TRUE(rig.framesUntil([&] { return !lootLying(wren(), lootId); }, 60)) << "the drop still lies in the member's game";
    wren().core.runPack = carried;
    ASSERT_TRUE(walkTo(rig, rig.wren, spot, 6.0f));
    rig.frames(20);
    EXPECT_EQ(packCount(wren(), test::SCRIPTED_LOOT_SEED), 0);
    EXPECT_EQ(packCount(pilot(), test::SCRIPTED_LOOT_SEED), 1);
    std::lock_guard<std::mutex> hold(rig.world.lock);
    EXPECT_EQ(rig.world.state.missionLog.claimedLootIds, std::vector<std::int64_t>{lootId});
    EXPECT_EQ(rig.world.state.mission.lootClaimerId, TWO_KESTREL);
}

TEST_F(TwoGamesCoop, ADownedOperativeIsRevivedByTheOther) {
    rig.frames(10);
    wren().core.playerHp = 0;  // a blow the test deals
    ASSERT_TRUE(rig.framesUntil([&] { return wren().playerDowned; }, 10));
    ASSERT_TRUE(rig.framesUntil(
        [&] {
            const RemoteOnlineActor* seen = drawnOther(pilot(), TWO_JUNIPER);
            return seen && seen->hp <= 0;
        },
        60))
        << "the leader's game never saw the member down";

    // The leader walks over and uses interact beside it.
    const bool beside = rig.framesUntil(
        [&] {
            const Vec2 d = wren().core.playerPos - pilot().core.playerPos;
            rig.pilot.releaseAll();
            if (std::abs(d.x) > 12.0f) rig.pilot.hold(d.x > 0 ? KeyAction::moveRight : KeyAction::moveLeft, true);
            if (std::abs(d.y) > 12.0f) rig.pilot.hold(d.y > 0 ? KeyAction::moveDown : KeyAction::moveUp, true);
            return apart(wren().core.playerPos, pilot().core.playerPos) < 24.0f;
        },
        600);
    rig.pilot.releaseAll();
    ASSERT_TRUE(beside);
    rig.frames(10);
    rig.pilot.fx->press(rig.pilot.fx->bound(KeyAction::interact));
    ASSERT_TRUE(rig.framesUntil([&] { return !wren().playerDowned; }, 120)) << wren().core.statusText;
    // The session gives back half the base hit points; Juniper has no rank in RECOVERY DRILL.
    EXPECT_EQ(wren().core.playerHp, test::SCRIPTED_REVIVE_HP);
    ASSERT_TRUE(rig.framesUntil(
        [&] {
            const RemoteOnlineActor* seen = drawnOther(pilot(), TWO_JUNIPER);
            return seen && seen->hp == test::SCRIPTED_REVIVE_HP;
        },
        60));
}

// The pack filled with shotguns of its own, so nothing more goes in while it walks; what it
// carried before comes back with restorePack.
std::vector<ItemStack> fillPack(Game& g) {
    const std::vector<ItemStack> carried = g.core.runPack;
    for (std::uint64_t seed = 1; g.core.runPack.size() < PACK_MAX_STACKS; ++seed) {
        ItemStack filler;
        filler.type = ItemType::shotgun;
        filler.seed = 700000 + seed;
        filler.uuid = "filler-" + std::to_string(seed);
        filler.count = 1;  // a held stack: a cell of none is an empty cell
        g.core.runPack.push_back(filler);
    }
    return carried;
}

std::string nameOf(std::int64_t id) { return id == TWO_KESTREL ? "KESTREL" : "JUNIPER"; }

// What each game said and held while the two stood on one drop.
struct DropRace {
    std::int64_t lootId = 0;
    std::int64_t winner = 0;
    std::map<std::int64_t, bool> saidKept;  // by operative: the line ever said "EXTRACT TO KEEP"
    std::map<std::int64_t, int> mostHeld;   // by operative: the most copies its pack ever held
};

// The member's shots bring the drop down beside it while its pack is full; both operatives walk
// onto it with full packs, then both packs are given back in one go, so the two games claim it
// in the same frame, before the session has answered either. Frames run until the session's
// answer shows in both games: the drop in a pack, and a game saying who has it.
void bothStandOnTheDrop(TwoGamesRig& rig, DropRace& race) {
    Game& pilot = rig.pilot.game();
    Game& wren = rig.wren.game();
    const std::vector<ItemStack> wrenCarried = fillPack(wren);
    const KeyAction away = openWay(wren);
    rig.wren.hold(away, true);
    ASSERT_TRUE(rig.framesUntil(
        [&] {
            rig.wren.fire = true;
            rig.wren.aimAt = wren.core.playerPos + Vec2{200.0f, 0.0f};
            std::lock_guard<std::mutex> hold(rig.world.lock);
            race.lootId = rig.world.state.mission.lootId;
            return race.lootId > 0;
        },
        60 * 10))
        << "the member's shots never brought the drop down";
    rig.wren.fire = false;
    rig.frames(20);
    rig.wren.releaseAll();
    ASSERT_TRUE(rig.framesUntil([&] { return lootLying(pilot, race.lootId) && lootLying(wren, race.lootId); }, 120))
        << "the drop does not lie in both games";
    const Vec2 spot = [&] {
        std::lock_guard<std::mutex> hold(rig.world.lock);
        return Vec2{rig.world.state.mission.lootX, rig.world.state.mission.lootY};
    }();
    const std::vector<ItemStack> pilotCarried = fillPack(pilot);
    ASSERT_TRUE(walkTo(rig, rig.pilot, spot, 6.0f));
    ASSERT_TRUE(walkTo(rig, rig.wren, spot, 6.0f));
    ASSERT_TRUE(lootLying(pilot, race.lootId) && lootLying(wren, race.lootId)) << "a full pack took the drop";

    pilot.core.runPack = pilotCarried;
    wren.core.runPack = wrenCarried;
    const auto watch = [&] {
        for (auto [g, id] : {std::pair{&pilot, TWO_KESTREL}, std::pair{&wren, TWO_JUNIPER}}) {
            race.saidKept[id] = race.saidKept[id] || g->core.statusText.find("EXTRACT TO KEEP") != std::string::npos;
            race.mostHeld[id] = std::max(race.mostHeld[id], packCount(*g, test::SCRIPTED_LOOT_SEED));
        }
    };
    rig.frame();
    watch();
    // Both claimed before either heard the session's answer.
    EXPECT_TRUE(pilot.online.claimedLootIds.contains(race.lootId));
    EXPECT_TRUE(wren.online.claimedLootIds.contains(race.lootId));
    const auto saysTaken = [](const Game& g) {
        return g.core.statusText.find(" // TAKEN BY ") != std::string::npos ||
               g.core.statusText.find("CLAIMED BY A PARTNER") != std::string::npos;
    };
    const bool answered = rig.framesUntil(
        [&] {
            watch();
            const int held = packCount(pilot, test::SCRIPTED_LOOT_SEED) + packCount(wren, test::SCRIPTED_LOOT_SEED);
            return held >= 1 && (saysTaken(pilot) || saysTaken(wren));
        },
        60 * 5);
    rig.frames(30);  // what follows the answers: nothing more may change
    watch();
    EXPECT_TRUE(answered) << "the drop is in no pack, or no game says who has it: " << pilot.core.statusText << " / "
                          << wren.core.statusText;
    std::lock_guard<std::mutex> hold(rig.world.lock);
    race.winner = rig.world.state.mission.lootClaimerId;
    const std::vector<std::string> claims = rig.peer.capturedWithPrefix("C|");
    for (std::int64_t id : {TWO_KESTREL, TWO_JUNIPER}) {
        const std::string from = "-" + std::to_string(id) + "|" + std::to_string(race.lootId);
        EXPECT_TRUE(std::any_of(claims.begin(), claims.end(), [&](const std::string& c) { return c.ends_with(from); }))
            << "no claim from " << id;
    }
}

// Both stand on the drop at once and both games claim it: it lands in the pack of the one the
// session granted it to, in both games' views; the other game never holds it nor says it is
// kept, and says who has it.
TEST_F(TwoGamesCoop, ADropBothStandOnAtOnceLandsInThePackTheSessionGrantsAndTheOtherSaysWhoHasIt) {
    DropRace race;
    ASSERT_NO_FATAL_FAILURE(bothStandOnTheDrop(rig, race));
    ASSERT_TRUE(race.winner == TWO_KESTREL || race.winner == TWO_JUNIPER) << "the session granted it to " << race.winner;
    const std::int64_t loser = race.winner == TWO_KESTREL ? TWO_JUNIPER : TWO_KESTREL;
    Game& winnersGame = race.winner == TWO_KESTREL ? pilot() : wren();
    Game& losersGame = race.winner == TWO_KESTREL ? wren() : pilot();

    EXPECT_EQ(packCount(winnersGame, test::SCRIPTED_LOOT_SEED), 1);
    EXPECT_EQ(packCount(losersGame, test::SCRIPTED_LOOT_SEED), 0);
    EXPECT_EQ(race.mostHeld[loser], 0) << "the loser's pack held it for a while";
    EXPECT_FALSE(race.saidKept[loser]) << "the loser's game said it was kept";
    EXPECT_TRUE(race.saidKept[race.winner]);
    EXPECT_EQ(losersGame.core.statusText, "RARE RIFLE // TAKEN BY " + nameOf(race.winner));
    for (Game* g : {&pilot(), &wren()}) EXPECT_FALSE(lootLying(*g, race.lootId));
}

// The stacks a game shows as carried home: its pack's loot of this mission, by type and variant.
std::multiset<std::pair<int, std::uint64_t>> shownKept(const Game& g) {
    std::multiset<std::pair<int, std::uint64_t>> kept;
    for (const ItemStack& stack : g.core.runPack) {
        if (stack.uuid == "local" && stack.count > 0) kept.insert({toInt(stack.type), stack.seed});
    }
    return kept;
}

// After the two stood on one drop, both extract: the service keeps for each exactly what that
// game showed as carried home, the drop in the winner's inventory only, and nobody's extraction
// is refused.
TEST_F(TwoGamesCoop, AfterADropBothStoodOnEachExtractionKeepsExactlyWhatItsGameShowedAsKept) {
    DropRace race;
    ASSERT_NO_FATAL_FAILURE(bothStandOnTheDrop(rig, race));
    std::map<std::int64_t, std::multiset<std::pair<int, std::uint64_t>>> shown;
    std::map<std::int64_t, std::set<std::string>> held;
    {
        std::lock_guard<std::mutex> hold(rig.world.lock);
        for (const test::ScriptedOperative& op : rig.world.state.characters) {
            for (const test::ScriptedItem& item : op.items) held[op.id].insert(item.uuid);
        }
    }
    for (auto [g, id] : {std::pair{&pilot(), TWO_KESTREL}, std::pair{&wren(), TWO_JUNIPER}}) {
        shown[id] = shownKept(*g);
        sendOnlineMissionEnd(missionContextOf(*g), "extracted", true);
        ASSERT_TRUE(test::settleOnlineRequests(*g));
        rig.frames(10);
        EXPECT_FALSE(g->online.onlineMissionActive) << nameOf(id) << ": " << g->online.statusText;
        EXPECT_EQ(g->online.statusText.find("EXTRACTION NOT SAVED"), std::string::npos) << g->online.statusText;
    }
    EXPECT_EQ(shown[race.winner].count({test::SCRIPTED_LOOT_TYPE, test::SCRIPTED_LOOT_SEED}), 1u);
    std::lock_guard<std::mutex> hold(rig.world.lock);
    for (const test::ScriptedOperative& op : rig.world.state.characters) {
        if (op.id != TWO_KESTREL && op.id != TWO_JUNIPER) continue;
        std::multiset<std::pair<int, std::uint64_t>> settled;
        for (const test::ScriptedItem& item : op.items) {
            if (!held[op.id].contains(item.uuid)) settled.insert({item.type, item.variant});
        }
        EXPECT_EQ(settled, shown[op.id]) << nameOf(op.id) << " came home with other stacks than its game showed";
    }
}

// The leader deployed alone and the member joined it: once both are in, both games' headers count
// the two operatives of the instance.
TEST_F(TwoGamesCoop, BothGamesHeadersCountTheTwoOperativesOfTheInstance) {
    const std::string header =
        "ONLINE CO-OP // INSTANCE #" + std::to_string(pilot().onlineClient.mission.instanceId) + " // 2 OPERATIVES // NORMAL";
    EXPECT_TRUE(rig.framesUntil([&] { return pilot().core.statusText == header; }, 60)) << pilot().core.statusText;
    EXPECT_EQ(wren().core.statusText, header);
    // The status line the deploy left counts them the same: the leader's was said alone.
    EXPECT_EQ(pilot().online.statusText, header);
    EXPECT_EQ(wren().online.statusText, header);
}

// A spot beside the point where an operative can stand, within a few steps of it; none when the
// ground around is all blocked.
std::optional<Vec2> standingSpotBeside(const Game& g, Vec2 at, float apartBy) {
    for (const Vec2 dir : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
        const Vec2 spot = at + dir * apartBy;
        if (g.core.world.canStand(spot, 10.0f) && g.core.world.lineClear(at, spot)) return spot;
    }
    return std::nullopt;
}

// The member stands beside an enemy while the leader, whose game runs the enemies, stands far
// from all of them: the enemies go for the member and their blows land in the member's game.
TEST_F(TwoGamesCoop, TheEnemiesGoForTheMemberStandingNearThemWhileTheLeaderIsFarAway) {
    rig.frames(10);
    // The enemy farthest from the leader, alive in both games.
    const Enemy* farthest = nullptr;
    for (const Enemy& e : pilot().core.enemies) {
        if (!e.alive || e.netId <= 0 || e.type == static_cast<std::int32_t>(EnemyType::CrawlerNest)) continue;
        if (!farthest || apart(e.pos, pilot().core.playerPos) > apart(farthest->pos, pilot().core.playerPos)) {
            farthest = &e;
        }
    }
    ASSERT_NE(farthest, nullptr);
    ASSERT_GT(apart(farthest->pos, pilot().core.playerPos), 300.0f) << "no enemy stands far from the leader";
    const std::optional<Vec2> spot = standingSpotBeside(wren(), farthest->pos, 26.0f);
    farthest = nullptr;  // the frames below may move the list
    ASSERT_TRUE(spot.has_value());
    wren().core.playerPos = *spot;  // the walk over, skipped
    const int leaderHp = pilot().core.playerHp;
    const int memberHp = wren().core.playerHp;

    ASSERT_TRUE(rig.framesUntil([&] { return wren().core.playerHp < memberHp || wren().playerDowned; }, 60 * 15))
        << "the member stood beside the enemies for 15 s and took no blow";
    EXPECT_EQ(pilot().core.playerHp, leaderHp) << "the leader far away was hurt";
    // In the game that runs them, the enemies went for the member.
    EXPECT_TRUE(std::any_of(pilot().core.enemies.begin(), pilot().core.enemies.end(),
                            [](const Enemy& e) { return e.alive && e.targetOperativeId == TWO_JUNIPER; }));
}

// The leader, whose game runs the enemies, is down; the member stands near an enemy. The leader's
// game keeps its enemies running: they turn to the member, the one still standing.
TEST_F(TwoGamesCoop, WithTheLeaderDownTheEnemiesTurnToTheMemberStillStanding) {
    rig.frames(10);
    pilot().core.playerHp = 0;  // a blow the test deals
    ASSERT_TRUE(rig.framesUntil([&] { return pilot().playerDowned; }, 10));
    const Enemy* farthest = nullptr;
    for (const Enemy& e : pilot().core.enemies) {
        if (!e.alive || e.netId <= 0 || e.type == static_cast<std::int32_t>(EnemyType::CrawlerNest)) continue;
        if (!farthest || apart(e.pos, pilot().core.playerPos) > apart(farthest->pos, pilot().core.playerPos)) {
            farthest = &e;
        }
    }
    ASSERT_NE(farthest, nullptr);
    const std::int64_t id = farthest->netId;
    const std::optional<Vec2> spot = standingSpotBeside(wren(), farthest->pos, 34.0f);
    farthest = nullptr;  // the frames below may move the list
    ASSERT_TRUE(spot.has_value());
    wren().core.playerPos = *spot;  // the walk over, skipped
    ASSERT_TRUE(rig.framesUntil(
        [&] {
            const auto view = enemiesById(pilot());
            const auto found = view.find(id);
            return found != view.end() && found->second->targetOperativeId == TWO_JUNIPER &&
                   found->second->awareState == static_cast<std::int32_t>(EnemyAwareness::Engaged);
        },
        60 * 5))
        << "the enemy beside the member never went for it while the leader was down";
    EXPECT_TRUE(pilot().playerDowned);
    EXPECT_EQ(pilot().core.playerHp, 0);
}

// The session's enemies of a room, alive, where it last placed them, by net id.
std::map<std::int64_t, Vec2> sessionEnemiesOf(TwoGamesRig& rig, int room) {
    std::lock_guard<std::mutex> hold(rig.world.lock);
    std::map<std::int64_t, Vec2> placed;
    for (const RealtimeEnemyState& e : rig.world.state.mission.enemies) {
        if (e.roomIndex == room && e.alive) placed[e.netId] = Vec2{e.x, e.y};
    }
    return placed;
}

// How far the session's enemies of a room went at most from where they first stood in it.
float farthestWalk(const std::map<std::int64_t, Vec2>& from, const std::map<std::int64_t, Vec2>& now) {
    float most = 0.0f;
    for (const auto& [id, at] : now) {
        const auto first = from.find(id);
        if (first != from.end()) most = std::max(most, apart(first->second, at));
    }
    return most;
}

// What the enemies' blows take from the operative the test gives back after each frame, so that it
// stands through the fight; true when a blow landed since the last call.
bool hurtThenHealed(Game& g) {
    const int whole = playerMaxHp(g.core.profile);
    const bool hurt = g.core.playerHp < whole;
    g.core.playerHp = whole;
    return hurt;
}

constexpr int STORAGE_A = static_cast<int>(WarehouseRoom::StorageA);

// Juniper walks from the insertion bay into STORAGE A while Kestrel, whose game runs the bay, stays
// behind: her game is named the authority of the room she is alone in, and its enemies move and
// strike her. The lockdown holds while they stand and opens once the last of them falls.
TEST_F(TwoGamesCoop, AnOperativeAloneInARoomIsFoughtThereAndItsLockdownOpensOnceItsEnemiesFall) {
    rig.frames(10);
    wren().loadWarehouseRoom(WarehouseRoom::StorageA, 0);  // the walk through the bay, skipped
    ASSERT_EQ(wren().mission.room, STORAGE_A);
    ASSERT_TRUE(rig.framesUntil([&] { return !sessionEnemiesOf(rig, STORAGE_A).empty(); }, 60))
        << "her game never offered the room's enemies";
    const std::map<std::int64_t, Vec2> registered = sessionEnemiesOf(rig, STORAGE_A);
    bool hurt = false;
    const bool fought = rig.framesUntil(
        [&] {
            hurt = hurtThenHealed(wren()) || hurt;
            return hurt && farthestWalk(registered, sessionEnemiesOf(rig, STORAGE_A)) > 64.0f;
        },
        60 * 15);
    EXPECT_EQ(wren().realtime.authorityId, TWO_JUNIPER);
    EXPECT_EQ(pilot().realtime.authorityId, TWO_KESTREL);
    ASSERT_TRUE(fought) << (hurt ? "hurt" : "never hurt") << ", the enemies went "
                        << farthestWalk(registered, sessionEnemiesOf(rig, STORAGE_A)) << " at most";
    EXPECT_EQ(pilot().mission.room, 0);
    EXPECT_TRUE(roomDoorsLockedDown(wren().core, wren().mission, wren().combatLoadout.roomEvent));

    // The test's blows, through the road of any hit: each enemy the session holds takes one it does
    // not survive, until the room stands cleared.
    const bool cleared = rig.framesUntil(
        [&] {
            hurtThenHealed(wren());
            for (Enemy& e : wren().core.enemies) {
                if (e.alive && e.netId > 0 && wren().online.registeredEnemyIds.contains(static_cast<long>(e.netId))) {
                    wren().damageEnemy(e, e.pos, e.maxHp * 10, HitZone::Torso, 1);
                }
            }
            return wren().mission.roomCleared[STORAGE_A];
        },
        60 * 20);
    ASSERT_TRUE(cleared) << "the room's enemies fell and its lockdown still holds: " << wren().core.statusText;
    EXPECT_FALSE(roomDoorsLockedDown(wren().core, wren().mission, wren().combatLoadout.roomEvent));
    EXPECT_TRUE(sessionEnemiesOf(rig, STORAGE_A).empty());
}

// Juniper fights alone in STORAGE A, her game running its enemies, until they have moved; then
// Kestrel comes in. Kestrel, the first to have joined, now runs the room for both: his game takes
// the enemies over where hers left them, none goes back to where it first stood, and both games
// show the enemies her game knew alive, in the same places, with the same hit points.
TEST_F(TwoGamesCoop, WhenTheTwoMeetInARoomOneRanBothGamesShowItsEnemiesAlike) {
    rig.frames(10);
    wren().loadWarehouseRoom(WarehouseRoom::StorageA, 0);  // the walk through the bay, skipped
    ASSERT_TRUE(rig.framesUntil([&] { return !sessionEnemiesOf(rig, STORAGE_A).empty(); }, 60));
    const std::map<std::int64_t, Vec2> registered = sessionEnemiesOf(rig, STORAGE_A);
    ASSERT_TRUE(rig.framesUntil(
        [&] {
            hurtThenHealed(wren());
            return farthestWalk(registered, sessionEnemiesOf(rig, STORAGE_A)) > 96.0f;
        },
        60 * 15))
        << "the enemies of the room she is alone in never moved";

    pilot().loadWarehouseRoom(WarehouseRoom::StorageA, 0);  // Kestrel follows her through the door
    // Each step the session takes with the room's enemies from here on is one of walking, never a
    // jump back to where an enemy first stood.
    std::map<std::int64_t, Vec2> last = sessionEnemiesOf(rig, STORAGE_A);
    float longestStep = 0.0f;
    const auto watch = [&] {
        hurtThenHealed(wren());
        hurtThenHealed(pilot());
        const std::map<std::int64_t, Vec2> now = sessionEnemiesOf(rig, STORAGE_A);
        longestStep = std::max(longestStep, farthestWalk(last, now));
        last = now;
    };
    ASSERT_TRUE(rig.framesUntil(
        [&] {
            watch();
            return pilot().realtime.authorityId == TWO_KESTREL && wren().realtime.authorityId == TWO_KESTREL;
        },
        120));
    for (int i = 0; i < 60; ++i) {
        watch();
        rig.frame();
    }
    EXPECT_LE(longestStep, 32.0f) << "an enemy jumped " << longestStep << " as the room changed hands";

    const auto authority = enemiesById(pilot());
    const auto follower = enemiesById(wren());
    int standing = 0;
    for (const auto& [id, e] : follower) {
        const auto other = authority.find(id);
        ASSERT_NE(other, authority.end()) << "enemy " << id << " is missing in Kestrel's game";
        EXPECT_EQ(e->alive, other->second->alive) << "enemy " << id;
        if (!e->alive) continue;
        ++standing;
        EXPECT_EQ(e->hp, other->second->hp) << "enemy " << id;
        EXPECT_LE(apart(e->pos, other->second->pos), 2.0f * 0.1f * PLAYER_BASE_SPEED) << "enemy " << id;
    }
    EXPECT_GT(standing, 0);
}

// The reviver walks beside the downed operative, as drawn in its own game, and uses interact there
// until the downed one stands; false when it never does.
bool reviveBeside(TwoGamesRig& rig, TwoGamesPlayer& reviver, TwoGamesPlayer& downed, std::int64_t downedId) {
    Game& helper = reviver.game();
    Game& fallen = downed.game();
    if (!rig.framesUntil(
            [&] {
                const RemoteOnlineActor* seen = drawnOther(helper, downedId);
                return seen && seen->hp <= 0;
            },
            60)) {
        return false;
    }
    if (!walkTo(rig, reviver, fallen.core.playerPos, 24.0f)) return false;
    rig.frames(10);
    reviver.fx->press(reviver.fx->bound(KeyAction::interact));
    return rig.framesUntil([&] { return !fallen.playerDowned; }, 120);
}

// The member walks off and stands; true once the leader's game draws her where she stands.
bool memberWalksOffAndIsDrawnThere(TwoGamesRig& rig) {
    Game& leader = rig.pilot.game();
    Game& member = rig.wren.game();
    rig.wren.hold(openWay(member), true);
    rig.frames(40);
    rig.wren.releaseAll();
    return rig.framesUntil(
        [&] {
            const RemoteOnlineActor* drawn = drawnOther(leader, TWO_JUNIPER);
            return drawn && apart(drawn->displayPos, member.core.playerPos) <= TWO_FRAME_TRAVEL;
        },
        60);
}

// The leader goes down and is revived by the member several times over; afterwards its game still
// draws the member where she walks, and she can still revive it.
TEST_F(TwoGamesCoop, TheLeaderDownedAndRevivedOftenStillDrawsTheMemberWhereSheWalks) {
    rig.frames(10);
    for (int down = 1; down <= 5; ++down) {
        pilot().core.playerHp = 0;  // a blow the test deals
        ASSERT_TRUE(rig.framesUntil([&] { return pilot().playerDowned; }, 10)) << "down " << down;
        ASSERT_TRUE(reviveBeside(rig, rig.wren, rig.pilot, TWO_KESTREL))
            << "down " << down << ": the leader was not revived: " << wren().core.statusText << " / "
            << pilot().core.statusText;
        rig.frames(30);
    }
    ASSERT_TRUE(memberWalksOffAndIsDrawnThere(rig)) << "the leader's game does not draw the member where she stands";
}

// While the leader lies downed its game still takes the member's state: it draws her where she
// walks, and once she falls too its downed card no longer promises a party revive.
TEST_F(TwoGamesCoop, ADownedOperativeStillSeesItsPartnerWalkAndFallAndItsCardFollows) {
    rig.frames(10);
    pilot().core.playerHp = 0;  // a blow the test deals
    ASSERT_TRUE(rig.framesUntil([&] { return pilot().playerDowned; }, 10));
    EXPECT_EQ(pilot().core.statusText, "OPERATIVE DOWN // PARTY REVIVE AVAILABLE // ENTER TWICE TO GIVE UP");

    ASSERT_TRUE(memberWalksOffAndIsDrawnThere(rig)) << "the downed leader's game does not draw the member where she stands";

    wren().core.playerHp = 0;
    ASSERT_TRUE(rig.framesUntil([&] { return wren().playerDowned; }, 10));
    EXPECT_TRUE(rig.framesUntil(
        [&] {
            const RemoteOnlineActor* drawn = drawnOther(pilot(), TWO_JUNIPER);
            return drawn && drawn->hp <= 0 && pilot().core.statusText == "OPERATIVE DOWN // ENTER TWICE TO GIVE UP";
        },
        60))
        << "the leader's card still says: " << pilot().core.statusText;
}

// One frame of the one game still running, the session server beside it.
void frameOf(TwoGamesRig& rig, TwoGamesPlayer& p) {
    rig.relay();
    EXPECT_TRUE(rig.clock.advance(FRAME_60HZ_MS, [&p] { return test::requestWorkerBusy(p.game()); }));
    rig.step(p);
    p.game().applyServiceAnswers();
}

// The party panel of a game's world, as its frame is filled from what the game knows.
Scene3DGLFrame partyPanelOf(Game& g) {
    Scene3DGLFrame frame;
    fillOnlineWorldUi(frame, g.online, g.onlineClient);
    return frame;
}

// The line of the panel naming the operative, or none.
const PanelLine3DGL* partyLineOf(const Scene3DGLFrame& panel, const std::string& name) {
    const auto found = std::find_if(panel.partyLines.begin(), panel.partyLines.end(),
                                    [&name](const PanelLine3DGL& l) { return l.text.find(name) != std::string::npos; });
    return found == panel.partyLines.end() ? nullptr : &*found;
}

// The game of either one dies in the middle of the mission: no leave, no word from it. Within a
// few seconds the other game no longer draws it, says it was lost, and its party panel shows it
// off line; the service counts it out of the mission.
TEST(TwoGamesCoopLost, AGameThatDiesIsDroppedAndSaidInTheOtherWithinSeconds) {
    constexpr int FEW_SECONDS_FRAMES = 60 * 8;
    struct Case {
        const char* name;
        bool leaderDies;
    };
    for (const Case c : {Case{"the member's game dies", false}, Case{"the leader's game dies", true}}) {
        SCOPED_TRACE(c.name);
        TwoGamesRig rig;
        ASSERT_NO_FATAL_FAILURE(rig.deployTogether());
        TwoGamesPlayer& dying = c.leaderDies ? rig.pilot : rig.wren;
        TwoGamesPlayer& staying = c.leaderDies ? rig.wren : rig.pilot;
        const std::int64_t goneId = c.leaderDies ? TWO_KESTREL : TWO_JUNIPER;
        const std::string goneName = c.leaderDies ? "Kestrel" : "Juniper";
        const std::string goneWords = c.leaderDies ? "KESTREL LOST // CONNECTION" : "JUNIPER LOST // CONNECTION";
        rig.frames(60);
        ASSERT_NE(drawnOther(staying.game(), goneId), nullptr);

        dying.fx->game.reset();
        int frames = 0;
        while (frames < FEW_SECONDS_FRAMES && drawnOther(staying.game(), goneId) != nullptr) {
            frameOf(rig, staying);
            ++frames;
        }
        EXPECT_EQ(drawnOther(staying.game(), goneId), nullptr) << "the dead game's operative is still drawn";
        for (int i = 0; i < 60 && staying.game().online.statusText != goneWords; ++i) frameOf(rig, staying);
        EXPECT_EQ(staying.game().online.statusText, goneWords);
        EXPECT_TRUE(staying.game().online.onlineMissionActive);
        // The party panel, from the party and the mission as the service tells them now (the room
        // poller brings the game the same reads): the lost one is off line and no longer ready.
        OnlineClient reads;
        reads.token = staying.game().onlineClient.token;
        reads.characterId = staying.game().onlineClient.characterId;
        ASSERT_TRUE(reads.refreshParty()) << reads.lastError;
        ASSERT_TRUE(reads.refreshMission()) << reads.lastError;
        Scene3DGLFrame panel;
        fillOnlineWorldUi(panel, staying.game().online, reads);
        EXPECT_EQ(panel.partySize, 2);
        EXPECT_EQ(panel.partyReady, 1) << "the party panel still counts the lost one ready";
        const PanelLine3DGL* lost = partyLineOf(panel, goneName);
        ASSERT_NE(lost, nullptr);
        EXPECT_EQ(lost->detail, "OFF");
        std::lock_guard<std::mutex> hold(rig.world.lock);
        EXPECT_EQ(rig.world.state.mission.joinedIds, std::vector<std::int64_t>{reads.characterId});
    }
}

// Esc, RETURN TO SAFE ROOM and YES, as a person leaves a mission.
void leaveByPause(TwoGamesRig& rig, TwoGamesPlayer& p) {
    rig.press(p, SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(p.game().frontend.ui, UiScreen::Pause);
    ASSERT_TRUE(rig.choose(p, PAUSE_LEAVE_ENTRY));
    ASSERT_EQ(p.game().frontend.ui, UiScreen::ConfirmAbandonRun);
    ASSERT_TRUE(rig.choose(p, WARNING_YES_ENTRY));
    ASSERT_TRUE(rig.framesUntil([&] { return !p.game().online.onlineMissionActive; }, 60 * 5)) << p.game().online.statusText;
}

// The member leaves by the pause menu; the leader's game no longer draws her and says she left.
TEST_F(TwoGamesCoop, ALeaveByThePauseMenuIsSaidInTheOtherGame) {
    rig.frames(30);
    ASSERT_NE(drawnOther(pilot(), TWO_JUNIPER), nullptr);
    ASSERT_NO_FATAL_FAILURE(leaveByPause(rig, rig.wren));
    EXPECT_TRUE(rig.framesUntil([&] { return drawnOther(pilot(), TWO_JUNIPER) == nullptr; }, 60 * 6))
        << "the leader's game still draws the member who left";
    EXPECT_TRUE(rig.framesUntil([&] { return pilot().online.statusText == "JUNIPER LEFT THE MISSION"; }, 60))
        << pilot().online.statusText;
}

// The pause menu's SETTINGS entry.
constexpr int PAUSE_SETTINGS_ENTRY = 1;

// Frames of both games while check holds in each; false at the first frame it does not.
template <typename Check>
::testing::AssertionResult holdsFor(TwoGamesRig& rig, int count, Check check) {
    for (int i = 0; i < count; ++i) {
        rig.frame();
        if (::testing::AssertionResult held = check(); !held) return held << " (frame " << i << ")";
    }
    return ::testing::AssertionSuccess();
}

// The party panel of a game's world, from the party and the mission as the service tells them
// now (the room poller brings the game the same reads).
::testing::AssertionResult partyPanelNow(Game& g, Scene3DGLFrame& panel) {
    OnlineClient reads;
    reads.token = g.onlineClient.token;
    reads.characterId = g.onlineClient.characterId;
    if (!reads.refreshParty() || !reads.refreshMission()) return ::testing::AssertionFailure() << reads.lastError;
    fillOnlineWorldUi(panel, g.online, reads);
    return ::testing::AssertionSuccess();
}

// Whether the party panel of the game, from the party as the service tells it now, shows the
// operative on line.
::testing::AssertionResult partyShowsOnLine(Game& g, const std::string& name) {
    Scene3DGLFrame panel;
    if (::testing::AssertionResult read = partyPanelNow(g, panel); !read) return read;
    const PanelLine3DGL* line = partyLineOf(panel, name);
    if (line == nullptr) return ::testing::AssertionFailure() << name << " is not on the party panel";
    if (line->detail == "OFF") return ::testing::AssertionFailure() << name << " is off line on the party panel";
    return ::testing::AssertionSuccess();
}

// The member stays on the pause menu, then on its settings, then on the leave warning, each for
// longer than a silent game is kept: the leader's game still draws her, says nothing of a lost
// link and its party keeps her; her YES is then said as a leave within seconds.
TEST_F(TwoGamesCoop, AMemberLongOnThePauseMenuIsNotLostAndHerLeaveIsSaid) {
    rig.frames(30);
    ASSERT_NE(drawnOther(pilot(), TWO_JUNIPER), nullptr);
    const auto stillThere = [&]() -> ::testing::AssertionResult {
        if (drawnOther(pilot(), TWO_JUNIPER) == nullptr) return ::testing::AssertionFailure() << "her figure is gone";
        if (pilot().online.statusText == "JUNIPER LOST // CONNECTION") return ::testing::AssertionFailure() << "said lost";
        return ::testing::AssertionSuccess();
    };
    rig.press(rig.wren, SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(wren().frontend.ui, UiScreen::Pause);
    EXPECT_TRUE(holdsFor(rig, PAUSED_STAY_FRAMES, stillThere)) << "on the pause menu";
    ASSERT_TRUE(rig.choose(rig.wren, PAUSE_SETTINGS_ENTRY));
    ASSERT_EQ(wren().frontend.ui, UiScreen::Settings);
    EXPECT_TRUE(holdsFor(rig, PAUSED_STAY_FRAMES, stillThere)) << "on the settings";
    rig.press(rig.wren, SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(wren().frontend.ui, UiScreen::Pause);
    ASSERT_TRUE(rig.choose(rig.wren, PAUSE_LEAVE_ENTRY));
    ASSERT_EQ(wren().frontend.ui, UiScreen::ConfirmAbandonRun);
    EXPECT_TRUE(holdsFor(rig, PAUSED_STAY_FRAMES, stillThere)) << "on the leave warning";
    EXPECT_TRUE(partyShowsOnLine(pilot(), "Juniper"));
    {
        std::lock_guard<std::mutex> hold(rig.world.lock);
        EXPECT_EQ(rig.world.state.mission.joinedIds.size(), 2u) << "the service counted her out of the mission";
    }

    // Her YES goes as any leave by the pause menu does: out of the mission, then dropped and said.
    ASSERT_TRUE(rig.choose(rig.wren, WARNING_YES_ENTRY));
    ASSERT_TRUE(rig.framesUntil([&] { return !wren().online.onlineMissionActive; }, 60 * 5)) << wren().online.statusText;
    EXPECT_TRUE(rig.framesUntil([&] { return drawnOther(pilot(), TWO_JUNIPER) == nullptr; }, 60 * 6))
        << "the leader's game still draws the member who left";
    EXPECT_TRUE(rig.framesUntil([&] { return pilot().online.statusText == "JUNIPER LEFT THE MISSION"; }, 60))
        << pilot().online.statusText;
}

// Interact where nothing else is to be used says why no revive went out: the member stands, or
// she is down but out of reach.
TEST_F(TwoGamesCoop, InteractWithNoOneToReviveSaysWhy) {
    rig.frames(30);
    int tileX = -1;
    int tileY = -1;
    // The leader walks off until nothing around it takes the key.
    const KeyAction away = openWay(pilot());
    ASSERT_TRUE(rig.framesUntil(
        [&] {
            rig.pilot.hold(away, true);
            return apart(pilot().core.playerPos, wren().core.playerPos) > 2.0f * REVIVE_REACH &&
                   !nearestInteractiveTile(pilot().core, tileX, tileY) && nearestClosedCacheIndex(pilot().core) < 0;
        },
        60 * 5));
    rig.pilot.releaseAll();
    rig.frames(20);
    ASSERT_FALSE(nearestInteractiveTile(pilot().core, tileX, tileY));
    ASSERT_LT(nearestClosedCacheIndex(pilot().core), 0);

    rig.pilot.fx->press(rig.pilot.fx->bound(KeyAction::interact));
    EXPECT_EQ(pilot().core.statusText, "NO ONE TO REVIVE // JUNIPER IS NOT DOWN");

    wren().core.playerHp = 0;  // a blow the test deals
    ASSERT_TRUE(rig.framesUntil(
        [&] {
            const RemoteOnlineActor* seen = drawnOther(pilot(), TWO_JUNIPER);
            return seen && seen->hp <= 0;
        },
        60));
    rig.pilot.fx->press(rig.pilot.fx->bound(KeyAction::interact));
    EXPECT_EQ(pilot().core.statusText, "NO ONE TO REVIVE IN REACH // GET CLOSER TO JUNIPER");
    EXPECT_TRUE(wren().playerDowned) << "nothing revived her from afar";
}

// The member leaves first. While the leader's mission runs, her LEAVE on the party panel is
// refused in words that say who is in a mission. Once both are home, both party panels show the
// party as the service has it: stood down after the mission, alike in both games.
TEST_F(TwoGamesCoop, AfterAMissionBothPartyPanelsAgreeAndAChangeDuringOnesMissionSaysWhy) {
    rig.frames(30);
    ASSERT_NO_FATAL_FAILURE(leaveByPause(rig, rig.wren));
    ASSERT_TRUE(rig.framesUntil([&] { return wren().online.onlineSafeRoomActive; }, 60 * 5)) << wren().online.statusText;
    rig.frames(60 * 2);
    pressTopBarButton(roomContextOf(wren()), PANEL_OVERLAY_PARTY);
    ASSERT_TRUE(test::settleOnlineRequests(wren()));
    ASSERT_EQ(wren().online.openOverlay, PANEL_OVERLAY_PARTY);
    rig.wren.fx->clickCentre(PARTY_OVERLAY_BUTTONS[1]);  // LEAVE
    ASSERT_TRUE(test::settleOnlineRequests(wren()));
    EXPECT_EQ(wren().online.statusText, "PARTY ERROR: NO PARTY CHANGE // KESTREL IS IN A MISSION");
    EXPECT_EQ(wren().onlineClient.partyMembers.size(), 2u) << "the party stays as it was";

    ASSERT_NO_FATAL_FAILURE(leaveByPause(rig, rig.pilot));
    ASSERT_TRUE(rig.framesUntil([&] { return pilot().online.onlineSafeRoomActive; }, 60 * 5)) << pilot().online.statusText;
    rig.frames(30);
    // Each opens its party panel, which reads the party afresh.
    for (TwoGamesPlayer* p : {&rig.pilot, &rig.wren}) {
        if (p->game().online.openOverlay == PANEL_OVERLAY_PARTY) pressTopBarButton(roomContextOf(p->game()), PANEL_OVERLAY_PARTY);
        pressTopBarButton(roomContextOf(p->game()), PANEL_OVERLAY_PARTY);
        ASSERT_TRUE(test::settleOnlineRequests(p->game()));
        ASSERT_EQ(p->game().online.openOverlay, PANEL_OVERLAY_PARTY);
    }
    const Scene3DGLFrame leaders = partyPanelOf(pilot());
    const Scene3DGLFrame members = partyPanelOf(wren());
    ASSERT_TRUE(leaders.partyVisible);
    ASSERT_TRUE(members.partyVisible);
    EXPECT_EQ(leaders.partySize, 2);
    EXPECT_EQ(members.partySize, 2);
    EXPECT_EQ(leaders.partyReady, 0) << "the party stands down after a mission";
    EXPECT_EQ(members.partyReady, 0) << "the party stands down after a mission";
}

// The member leaves; the leader plays on. While the leader is still in the mission both PARTY
// panels show one state: two members, the leader still ready, the member home again and stood
// down.
TEST_F(TwoGamesCoop, WhileOneIsStillInTheMissionBothPartyPanelsShowOneState) {
    rig.frames(30);
    ASSERT_NO_FATAL_FAILURE(leaveByPause(rig, rig.wren));
    ASSERT_TRUE(rig.framesUntil([&] { return wren().online.onlineSafeRoomActive; }, 60 * 5)) << wren().online.statusText;
    for (int second = 0; second < 3; ++second) {
        rig.frames(60);
        ASSERT_TRUE(pilot().online.onlineMissionActive);
        Scene3DGLFrame leaders;
        Scene3DGLFrame members;
        ASSERT_TRUE(partyPanelNow(pilot(), leaders));
        ASSERT_TRUE(partyPanelNow(wren(), members));
        EXPECT_EQ(leaders.partySize, 2) << "second " << second;
        EXPECT_EQ(leaders.partyReady, 1) << "second " << second;
        EXPECT_EQ(members.partySize, 2) << "second " << second;
        EXPECT_EQ(members.partyReady, 1) << "second " << second;
    }
}

// ---- Meeting in the arena, and a visitor's arrival ----

// One person opens the PvP panel, picks the mode (and RANKED when asked) and presses JOIN QUEUE.
void queueOne(TwoGamesRig& rig, TwoGamesPlayer& p, const CanvasRect& mode, bool ranked = false) {
    rig.press(p, SDL_SCANCODE_P);
    ASSERT_EQ(p.game().online.openOverlay, PANEL_OVERLAY_PVP) << p.game().online.statusText;
    p.fx->clickCentre(mode);
    if (ranked) p.fx->clickCentre(PVP_RANKED_BUTTON);
    p.fx->clickCentre(PVP_QUEUE_BUTTON);
    ASSERT_TRUE(test::settleOnlineRequests(p.game()));
}

bool inMatchWith(Game& g, std::int64_t otherId) {
    const std::vector<OnlinePvpMatchPlayer>& players = g.onlineClient.pvp.matchPlayers;
    return g.pvp.pvpMatchActive && std::any_of(players.begin(), players.end(), [otherId](const OnlinePvpMatchPlayer& m) {
               return m.characterId == otherId;
           });
}

// The queue button of the person's PvP panel as the panel draws it.
UiControl queueButton(Game& g) {
    for (const UiControl& c : safeRoomOverlayControls(roomContextOf(g))) {
        if (c.action == ControlAction::joinOrLeavePvpQueue) return c;
    }
    return {};
}

// Two people queue for one mode seconds apart, either one first: they meet each other in the
// arena, not the scripted opponents, and each game draws the other.
TEST(TwoGamesArena, TwoPeopleQueuedSecondsApartMeetEachOtherWhicheverQueuedFirst) {
    struct Case {
        const char* name;
        bool pilotFirst;
        int gapMs;
    };
    const Case cases[] = {
        {"two seconds apart", true, 2000},
        {"two seconds apart, the other first", false, 2000},
        {"4.5 seconds apart", true, 4500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoGamesRig rig;
        ASSERT_TRUE(rig.startSignedIn());
        TwoGamesPlayer& first = c.pilotFirst ? rig.pilot : rig.wren;
        TwoGamesPlayer& second = c.pilotFirst ? rig.wren : rig.pilot;
        ASSERT_NO_FATAL_FAILURE(queueOne(rig, first, PVP_DEATHMATCH_BUTTON));
        rig.frames(c.gapMs / FRAME_60HZ_MS);
        ASSERT_FALSE(first.game().pvp.pvpMatchActive) << "the first met others before the second queued";
        ASSERT_NO_FATAL_FAILURE(queueOne(rig, second, PVP_DEATHMATCH_BUTTON));
        EXPECT_EQ(second.game().online.statusText, "PVP QUEUED // DEATHMATCH");
        ASSERT_TRUE(rig.framesUntil(
            [&] { return rig.pilot.game().pvp.pvpMatchActive && rig.wren.game().pvp.pvpMatchActive; }, 60 * 3))
            << rig.pilot.game().online.statusText << " / " << rig.wren.game().online.statusText;
        EXPECT_TRUE(inMatchWith(rig.pilot.game(), TWO_JUNIPER));
        EXPECT_TRUE(inMatchWith(rig.wren.game(), TWO_KESTREL));
        EXPECT_EQ(rig.pilot.game().onlineClient.pvp.matchInstanceId, rig.wren.game().onlineClient.pvp.matchInstanceId);
        EXPECT_TRUE(rig.framesUntil([&] { return drawnOther(rig.pilot.game(), TWO_JUNIPER) && drawnOther(rig.wren.game(), TWO_KESTREL); },
                                    60))
            << "the two do not see each other in the arena";
    }
}

// Alone in the queue, the panel says how long the wait has run and its button leaves the queue;
// once the wait is over and others fight, a second person is told the arena is busy, in words
// that say so, and its panel offers JOIN QUEUE again.
TEST_F(TwoGamesRooms, TheQueueShowsItsWaitAndABusyArenaIsSaidSo) {
    ASSERT_NO_FATAL_FAILURE(queueOne(rig, rig.pilot, PVP_DEATHMATCH_BUTTON));
    rig.frames(3100 / FRAME_60HZ_MS);
    ASSERT_TRUE(pilot().onlineClient.pvp.queued) << pilot().online.statusText;
    const UiControl waiting = queueButton(pilot());
    EXPECT_EQ(waiting.label, "LEAVE QUEUE");
    EXPECT_EQ(waiting.value, "IN QUEUE // 0:03");

    // Nobody came: the scripted opponents step in once the window has passed.
    ASSERT_TRUE(rig.framesUntil([&] { return pilot().pvp.pvpMatchActive; }, 60 * 4)) << pilot().online.statusText;
    EXPECT_TRUE(inMatchWith(pilot(), 203)) << "Halden";
    ASSERT_NO_FATAL_FAILURE(queueOne(rig, rig.wren, PVP_DEATHMATCH_BUTTON));
    EXPECT_EQ(wren().online.statusText, "ARENA BUSY // OTHERS ARE IN A MATCH");
    EXPECT_FALSE(wren().onlineClient.pvp.queued);
    const UiControl refused = queueButton(wren());
    EXPECT_EQ(refused.label, "JOIN QUEUE");
    EXPECT_TRUE(refused.value.empty());
    rig.frames(60 * 3);
    EXPECT_FALSE(wren().pvp.pvpMatchActive);
}

// Juniper keeps firing at the spot where Kestrel fell while Kestrel lies down and stops when it
// stands up: Kestrel stands up whole and no round fired before then wounds it or counts a kill.
TEST_F(TwoGamesRooms, ARespawnedOperativeStandsUpWholeAndOnlyANewShotHitsIt) {
    ASSERT_NO_FATAL_FAILURE(queueBoth(rig, PVP_DEATHMATCH_BUTTON));
    rig.press(rig.wren, rig.wren.fx->bound(KeyAction::weapon2));
    const Vec2 spot{test::SCRIPTED_PVP_SPAWN_X, test::SCRIPTED_PVP_SPAWN_Y};
    const std::array<bool, KEY_STATE_COUNT> still{};
    // One frame of both; Juniper fires at the spot while firing is true.
    const auto frame = [&](bool firing) {
        rig.relay();
        EXPECT_TRUE(rig.clock.advance(FRAME_60HZ_MS, [&] { return rig.workersBusy(); }));
        pilot().updateOnlinePvpArena(FRAME_60HZ, still.data(), pilot().core.playerPos.x + 100.0f, pilot().core.playerPos.y,
                                     false);
        rig.relay();
        if (wren().core.magAmmo[1] == 0 && !wren().core.reloading) rig.wren.fx->press(rig.wren.fx->bound(KeyAction::reload));
        Vec2 cursor;
        EXPECT_TRUE(test::mouseViewOnDrawnFigure(*rig.wren.fx, spot, test::DRAWN_CHEST_HEIGHT, cursor));
        wren().updateOnlinePvpArena(FRAME_60HZ, still.data(), cursor.x, cursor.y, firing);
        pilot().applyServiceAnswers();
        wren().applyServiceAnswers();
    };
    bool down = false;
    for (int i = 0; i < 60 * 20 && !down; ++i) {
        frame(true);
        down = pilot().playerDowned;
    }
    ASSERT_TRUE(down) << "Kestrel was never eliminated";
    for (int i = 0; i < 60 * 10 && pilot().playerDowned; ++i) frame(true);
    ASSERT_FALSE(pilot().playerDowned) << "Kestrel never stood up";
    const int kills = wren().pvp.pvpScore[1];
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(pilot().core.playerHp, PVP_MAX_HP) << "stood up wounded";
    int lowest = pilot().core.playerHp;
    for (int i = 0; i < 90; ++i) {
        frame(false);
        lowest = std::min(lowest, pilot().core.playerHp);
    }
    EXPECT_EQ(lowest, PVP_MAX_HP) << "rounds fired before the respawn wounded Kestrel";
    EXPECT_EQ(wren().pvp.pvpScore[1], kills);
    // A new shot hits again.
    EXPECT_TRUE(rig.framesUntil(
        [&] {
            frame(true);
            return pilot().core.playerHp < PVP_MAX_HP;
        },
        60 * 3));
}

// A loaded machine: each frame takes 200 ms of the clock while its step stays at the longest a
// frame may take. One fires at the spot where the other fell while it lies down, then stops when
// it stands up; the rounds fired before then are still in flight, far longer on the clock than
// the session's respawn. Whichever of the two falls, it stands up whole, and no round fired before
// then wounds it or counts a kill.
TEST(TwoGamesArena, OnSlowFramesNoRoundFiredBeforeARespawnWoundsTheRespawned) {
    constexpr std::int64_t SLOW_FRAME_MS = 200;
    struct Case {
        const char* name;
        bool pilotShoots;
    };
    for (const Case c : {Case{"Kestrel shoots Juniper", true}, Case{"Juniper shoots Kestrel", false}}) {
        SCOPED_TRACE(c.name);
        TwoGamesRig rig;
        ASSERT_TRUE(rig.startSignedIn());
        ASSERT_NO_FATAL_FAILURE(queueBoth(rig, PVP_DEATHMATCH_BUTTON));
        TwoGamesPlayer& shooter = c.pilotShoots ? rig.pilot : rig.wren;
        TwoGamesPlayer& target = c.pilotShoots ? rig.wren : rig.pilot;
        const std::int64_t targetId = c.pilotShoots ? TWO_JUNIPER : TWO_KESTREL;
        Game& shooting = shooter.game();
        Game& falling = target.game();
        rig.press(shooter, shooter.fx->bound(KeyAction::weapon2));
        const std::array<bool, KEY_STATE_COUNT> still{};
        // Where the target stands until it falls, and the spot the shooter keeps firing at.
        Vec2 spot = falling.core.playerPos;
        const auto frame = [&](bool firing) {
            rig.relay();
            EXPECT_TRUE(rig.clock.advance(SLOW_FRAME_MS, [&] { return rig.workersBusy(); }));
            falling.updateOnlinePvpArena(MAX_FRAME_STEP, still.data(), falling.core.playerPos.x + 100.0f,
                                         falling.core.playerPos.y, false);
            rig.relay();
            if (shooting.core.magAmmo[1] == 0 && !shooting.core.reloading) shooter.fx->press(shooter.fx->bound(KeyAction::reload));
            Vec2 cursor;
            EXPECT_TRUE(test::mouseViewOnDrawnFigure(*shooter.fx, spot, test::DRAWN_CHEST_HEIGHT, cursor));
            shooting.updateOnlinePvpArena(MAX_FRAME_STEP, still.data(), cursor.x, cursor.y, firing);
            applyOnlineRequestAnswers(requestsContextOf(rig.pilot.game()));
            applyOnlineRequestAnswers(requestsContextOf(rig.wren.game()));
        };
        ASSERT_TRUE(rig.framesUntil([&] { return falling.nowMs() >= falling.pvp.pvpCountdownEndMs; }, 60 * 6));
        bool down = false;
        for (int i = 0; i < 60 * 10 && !down; ++i) {
            spot = falling.core.playerPos;
            frame(true);
            down = falling.playerDowned;
        }
        ASSERT_TRUE(down) << "never eliminated";
        const int kills = shooting.pvp.pvpScore[1];
        // The shooter fires at the spot all the while the target lies down.
        int downFrames = 0;
        for (; downFrames < 60 && falling.playerDowned; ++downFrames) frame(true);
        ASSERT_FALSE(falling.playerDowned) << "never stood up";
        EXPECT_EQ(falling.core.playerHp, PVP_MAX_HP) << "stood up wounded";
        const int roundsLeft = shooting.core.magAmmo[1] + shooting.core.reserveAmmo[1];
        int lowest = falling.core.playerHp;
        for (int i = 0; i < 30; ++i) {
            frame(false);
            lowest = std::min(lowest, falling.core.playerHp);
        }
        EXPECT_EQ(shooting.core.magAmmo[1] + shooting.core.reserveAmmo[1], roundsLeft) << "a round was fired after the respawn";
        EXPECT_EQ(lowest, PVP_MAX_HP) << "rounds fired before the respawn wounded the respawned";
        EXPECT_FALSE(falling.playerDowned) << "rounds fired before the respawn felled the respawned";
        EXPECT_EQ(shooting.pvp.pvpScore[1], kills) << "a round fired before the respawn scored";
        const RemoteOnlineActor* seen = drawnOther(shooting, targetId);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->hp, PVP_MAX_HP);
    }
}

// Juniper stays on the pause menu for many seconds of a deathmatch while Kestrel fires at her:
// neither game says the link was lost, Kestrel's game draws her all along and sees her fall, and
// hers takes the match's events on the menu: she is eliminated there, and stands up whole when
// the session respawns her.
TEST_F(TwoGamesRooms, AnOperativeOnThePauseMenuStaysInTheMatchAndTakesItsEvents) {
    ASSERT_NO_FATAL_FAILURE(queueBoth(rig, PVP_DEATHMATCH_BUTTON));
    ASSERT_TRUE(rig.framesUntil([&] { return pilot().nowMs() >= pilot().pvp.pvpCountdownEndMs; }, 60 * 6));
    ASSERT_TRUE(rig.framesUntil([&] { return drawnOther(pilot(), TWO_JUNIPER) != nullptr; }, 60));
    rig.press(rig.pilot, rig.pilot.fx->bound(KeyAction::weapon2));
    rig.press(rig.wren, SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(wren().frontend.ui, UiScreen::Pause);
    const auto linkKept = [&]() -> ::testing::AssertionResult {
        if (wren().frontend.ui != UiScreen::Pause) return ::testing::AssertionFailure() << "the pause menu closed";
        for (Game* g : {&pilot(), &wren()}) {
            if (g->pvp.linkLost || g->online.statusText == PVP_LINK_LOST_WORDS) {
                return ::testing::AssertionFailure() << g->onlineClient.characterName << " says the link was lost";
            }
        }
        if (drawnOther(pilot(), TWO_JUNIPER) == nullptr) return ::testing::AssertionFailure() << "Kestrel lost her figure";
        return ::testing::AssertionSuccess();
    };
    // Kestrel fires at her figure while it stands, reloading as a player would.
    bool sawHerDown = false;
    bool downOnTheMenu = false;
    const auto kestrelFires = [&](bool firing) {
        const RemoteOnlineActor* target = drawnOther(pilot(), TWO_JUNIPER);
        if (pilot().core.magAmmo[1] == 0 && !pilot().core.reloading) rig.pilot.fx->press(rig.pilot.fx->bound(KeyAction::reload));
        Vec2 cursor;
        const bool aimed = target != nullptr &&
                           test::mouseViewOnDrawnFigure(*rig.pilot.fx, target->displayPos, test::DRAWN_CHEST_HEIGHT, cursor);
        rig.pilot.aimAt = cursor + pilot().camera;
        rig.pilot.fire = firing && aimed && target->hp > 0;
    };
    const auto pausedFrames = [&](int count, bool firing) -> ::testing::AssertionResult {
        for (int i = 0; i < count; ++i) {
            kestrelFires(firing);
            rig.frame();
            if (::testing::AssertionResult kept = linkKept(); !kept) return kept << " (frame " << i << ")";
            const RemoteOnlineActor* seen = drawnOther(pilot(), TWO_JUNIPER);
            sawHerDown = sawHerDown || (seen != nullptr && seen->hp <= 0);
            downOnTheMenu = downOnTheMenu || wren().playerDowned;
        }
        return ::testing::AssertionSuccess();
    };
    for (int i = 0; i < 60 * 20 && !downOnTheMenu; ++i) ASSERT_TRUE(pausedFrames(1, true));
    EXPECT_TRUE(downOnTheMenu) << "her game never took her elimination on the pause menu";
    rig.pilot.fire = false;
    ASSERT_TRUE(pausedFrames(PAUSED_STAY_FRAMES, false));
    EXPECT_TRUE(sawHerDown) << "Kestrel's game never saw her fall";
    ASSERT_TRUE(rig.framesUntil([&] { return !wren().playerDowned; }, 60 * 4)) << "she never stood up";
    EXPECT_EQ(wren().frontend.ui, UiScreen::Pause);
    EXPECT_EQ(wren().core.playerHp, PVP_MAX_HP);
    EXPECT_TRUE(rig.framesUntil(
        [&] {
            const RemoteOnlineActor* seen = drawnOther(pilot(), TWO_JUNIPER);
            return seen != nullptr && seen->hp == PVP_MAX_HP;
        },
        60))
        << "Kestrel's game does not see her stand up";
}

// Juniper, visiting Kestrel's room, stays on the pause menu while Kestrel walks: her game still
// takes the room's link and draws Kestrel where it stands.
TEST_F(TwoGamesRooms, AVisitorOnThePauseMenuStillSeesTheOwnerWalk) {
    wren().beginOnlineSafeRoomVisit(TWO_KESTREL);
    ASSERT_TRUE(test::settleOnlineRequests(wren()));
    ASSERT_TRUE(wren().onlineClient.visitActive) << wren().online.statusText;
    rig.frames(30);
    rig.press(rig.wren, SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(wren().frontend.ui, UiScreen::Pause);
    rig.frames(PAUSED_STAY_FRAMES);
    rig.pilot.hold(KeyAction::moveRight, true);
    rig.frames(20);
    rig.pilot.releaseAll();
    EXPECT_TRUE(rig.framesUntil(
        [&] {
            const RemoteOnlineActor* owner = drawnOther(wren(), TWO_KESTREL);
            return owner && apart(owner->displayPos, pilot().core.playerPos) <= TWO_FRAME_TRAVEL;
        },
        120))
        << "the paused visitor does not see the owner where it stands";
    EXPECT_EQ(wren().frontend.ui, UiScreen::Pause);
    EXPECT_NE(drawnOther(pilot(), TWO_JUNIPER), nullptr);
}

// Before the countdown ends each game says whether the match counts for rank, and the rank points
// of its end follow that: a match counts only when both asked for a ranked one.
TEST(TwoGamesArena, ATwoPlayerMatchSaysWhetherItIsRankedAndKeepsToIt) {
    struct Case {
        bool pilotRanked, wrenRanked, ranked;
    };
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, false, false}}) {
        SCOPED_TRACE(std::string("pilot ") + (c.pilotRanked ? "ranked" : "unranked") + ", wren " +
                     (c.wrenRanked ? "ranked" : "unranked"));
        TwoGamesRig rig;
        ASSERT_TRUE(rig.startSignedIn());
        ASSERT_NO_FATAL_FAILURE(queueOne(rig, rig.pilot, PVP_DEATHMATCH_BUTTON, c.pilotRanked));
        ASSERT_NO_FATAL_FAILURE(queueOne(rig, rig.wren, PVP_DEATHMATCH_BUTTON, c.wrenRanked));
        ASSERT_TRUE(rig.framesUntil(
            [&] { return rig.pilot.game().pvp.pvpMatchActive && rig.wren.game().pvp.pvpMatchActive; }, 60 * 3));
        const std::string said = c.ranked ? "ARENA FOUNDRY // FIRST TO 5 // RANKED"
                                          : "ARENA FOUNDRY // FIRST TO 5 // UNRANKED // NO RANK POINTS";
        for (TwoGamesPlayer* p : {&rig.pilot, &rig.wren}) {
            Game& g = p->game();
            EXPECT_LT(g.nowMs(), g.pvp.pvpCountdownEndMs);
            EXPECT_EQ(g.online.statusText, said) << g.onlineClient.characterName;
            EXPECT_EQ(g.onlineClient.pvp.ranked, c.ranked) << g.onlineClient.characterName;
        }
        // Kestrel leaves: Juniper wins. The points moved as said.
        rig.pilot.game().finishOnlinePvpMatch(true);
        ASSERT_TRUE(test::settleOnlineRequests(rig.pilot.game()));
        std::lock_guard<std::mutex> hold(rig.world.lock);
        ASSERT_EQ(rig.world.state.pvpResults.size(), 2u);
        EXPECT_EQ(rig.world.state.pvpResults[0].rankPointsChange, 0);  // Kestrel's loss, from 0 points
        EXPECT_EQ(rig.world.state.pvpResults[1].rankPointsChange, c.ranked ? test::SCRIPTED_PVP_WIN_POINTS : 0);
    }
}

// Two people meet in a deathmatch, queued 2.5 s apart, and one leaves it by the pause menu's
// RETURN TO SAFE ROOM and YES, the one who queued first or the other. The one who stays is told
// who left, its game draws the leaver no more, and its match ends as the service booked it: a win,
// its result card shown, and F8 then warns of no loss. The leaver's new queue is refused as busy
// while the other's match is held, and taken once the other is home.
TEST(TwoGamesArena, APartnerWhoLeavesTheMatchIsSaidGoneAndTheOneWhoStaysWinsIt) {
    struct Case {
        const char* name;
        bool pilotFirst;
        bool firstLeaves;
    };
    const Case cases[] = {
        {"Juniper queued first and leaves", false, true},
        {"Kestrel queued first and leaves", true, true},
        {"the second to queue leaves", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoGamesRig rig;
        ASSERT_TRUE(rig.startSignedIn());
        TwoGamesPlayer& first = c.pilotFirst ? rig.pilot : rig.wren;
        TwoGamesPlayer& second = c.pilotFirst ? rig.wren : rig.pilot;
        TwoGamesPlayer& leaving = c.firstLeaves ? first : second;
        TwoGamesPlayer& staying = c.firstLeaves ? second : first;
        const bool pilotLeaves = &leaving == &rig.pilot;
        const std::int64_t leaverId = pilotLeaves ? TWO_KESTREL : TWO_JUNIPER;
        const std::int64_t stayerId = pilotLeaves ? TWO_JUNIPER : TWO_KESTREL;
        Game& leaver = leaving.game();
        Game& stayer = staying.game();
        ASSERT_NO_FATAL_FAILURE(queueOne(rig, first, PVP_DEATHMATCH_BUTTON));
        rig.frames(2500 / FRAME_60HZ_MS);
        ASSERT_NO_FATAL_FAILURE(queueOne(rig, second, PVP_DEATHMATCH_BUTTON));
        ASSERT_TRUE(rig.framesUntil([&] { return inMatchWith(leaver, stayerId) && inMatchWith(stayer, leaverId); }, 60 * 3))
            << leaver.online.statusText << " / " << stayer.online.statusText;
        ASSERT_TRUE(rig.framesUntil([&] { return stayer.nowMs() >= stayer.pvp.pvpCountdownEndMs; }, 60 * 6));
        ASSERT_TRUE(rig.framesUntil([&] { return drawnOther(stayer, leaverId) != nullptr; }, 60));
        rig.frames(60);

        rig.press(leaving, SDL_SCANCODE_ESCAPE);
        ASSERT_EQ(leaver.frontend.ui, UiScreen::Pause);
        ASSERT_TRUE(rig.choose(leaving, PAUSE_LEAVE_ENTRY));
        ASSERT_EQ(leaver.frontend.ui, UiScreen::ConfirmAbandonRun);
        ASSERT_TRUE(rig.choose(leaving, WARNING_YES_ENTRY));
        ASSERT_TRUE(rig.framesUntil([&] { return !leaver.pvp.pvpMatchActive; }, 60 * 3)) << leaver.online.statusText;

        const std::string words = pilotLeaves ? "KESTREL LEFT THE MATCH" : "JUNIPER LEFT THE MATCH";
        EXPECT_TRUE(rig.framesUntil([&] { return stayer.online.statusText == words; }, 60 * 2))
            << "the one who stays reads: " << stayer.online.statusText;
        EXPECT_EQ(drawnOther(stayer, leaverId), nullptr) << "the leaver's figure is still drawn";
        ASSERT_TRUE(stayer.pvp.pvpMatchActive);
        EXPECT_EQ(stayer.core.statusText, "MATCH COMPLETE // VICTORY");
        Scene3DGLFrame card;
        stayer.fillFacilityHudFrame(card);
        EXPECT_TRUE(card.pvpTimerActive) << "no result card";
        EXPECT_TRUE(card.pvpVictory);
        EXPECT_EQ(card.pvpStatus, "VICTORY");
        EXPECT_EQ(card.onlineStatus, words) << "the HUD does not show who left";
        // F8 asks, and warns of no loss: the match is won already. NO goes back to the card.
        staying.fx->press(SDL_SCANCODE_F8);
        ASSERT_EQ(stayer.frontend.ui, UiScreen::ConfirmAbandonRun);
        Ui3DGLFrame warning;
        stayer.fillUiFrame(warning);
        EXPECT_EQ(warning.warningLine, "MATCH COMPLETE // RESULT SAVED");
        staying.fx->press(SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(stayer.frontend.ui, UiScreen::InWorld);

        // The leaver's queue, at once: the arena is the other's until its match is over for it.
        ASSERT_NO_FATAL_FAILURE(queueOne(rig, leaving, PVP_DEATHMATCH_BUTTON));
        EXPECT_EQ(leaver.online.statusText, "ARENA BUSY // OTHERS ARE IN A MATCH");
        ASSERT_TRUE(rig.framesUntil([&] { return !stayer.pvp.pvpMatchActive && stayer.online.onlineSafeRoomActive; }, 60 * 6))
            << stayer.online.statusText;
        rig.frames(30);
        EXPECT_EQ(stayer.onlineClient.pvp.wins, 1) << "the service booked no win for the one who stayed";
        EXPECT_EQ(leaver.onlineClient.pvp.losses, 1);
        if (leaver.online.openOverlay == PANEL_OVERLAY_PVP) rig.press(leaving, SDL_SCANCODE_P);
        ASSERT_NO_FATAL_FAILURE(queueOne(rig, leaving, PVP_DEATHMATCH_BUTTON));
        EXPECT_EQ(leaver.online.statusText, "PVP QUEUED // DEATHMATCH");
    }
}

// Juniper visits Kestrel's room while Kestrel stands where it arrived: Juniper arrives beside it,
// far enough that the two name labels stand apart, on ground it can stand on.
TEST_F(TwoGamesRooms, AVisitorArrivesBesideTheOwnerNotOnIt) {
    const Vec2 host = pilot().core.playerPos;
    wren().beginOnlineSafeRoomVisit(TWO_KESTREL);
    ASSERT_TRUE(test::settleOnlineRequests(wren()));
    ASSERT_TRUE(wren().onlineClient.visitActive) << wren().online.statusText;
    EXPECT_GE(apart(wren().core.playerPos, host), SAFE_ROOM_VISITOR_SPACING - 0.5f);
    rig.frames(30);
    const RemoteOnlineActor* visitor = drawnOther(pilot(), TWO_JUNIPER);
    ASSERT_NE(visitor, nullptr);
    EXPECT_GE(apart(visitor->displayPos, pilot().core.playerPos), SAFE_ROOM_VISITOR_SPACING - 0.5f)
        << "the owner's game draws the visitor on the owner";
}

}  // namespace
}  // namespace vn
