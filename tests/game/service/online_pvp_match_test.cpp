// The match as the client shows it: the start from the service's status, the server's events
// and the other players rebuilt from the session's list.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/service/online_pvp_match.h"

namespace vn {
namespace {

// The bench hands PVP_ME to the scene as the own player, so an event about this id changes local
// hit points, position and the downed flag, while one about PVP_RIVAL must leave them alone.
constexpr std::int64_t PVP_ME = 7;
constexpr std::int64_t PVP_RIVAL = 9;

// All three conditions are needed: a match id, an instance id and the status "active" in exactly
// that spelling. One row breaks each id, and three rows break the status, including the
// capitalised "Active".
TEST(OnlinePvpMatch, OnlyAnActiveMatchWithBothIdsStarts) {
    struct Case {
        std::int64_t matchId, instanceId;
        const char* status;
        bool starts;
    };
    const Case cases[] = {{4, 80, "active", true},  {0, 80, "active", false}, {4, 0, "active", false},
                          {4, 80, "queued", false}, {4, 80, "Active", false}, {4, 80, "", false}};
    for (const Case& c : cases) {
        OnlinePvpState s;
        s.matchId = c.matchId;
        s.matchInstanceId = c.instanceId;
        s.matchStatus = c.status;
        EXPECT_EQ(pvpMatchStartable(s), c.starts) << c.matchId << " " << c.instanceId << " " << c.status;
    }
}

// Each axis is decided by itself: a coordinate above zero is used, otherwise the default steps in.
// The default x is 240 for team 1 and 1296 for any other team, the default y is 512. So (0, 700)
// for team 2 starts at (1296, 700), and (-3, -1) counts as no spawn at all.
TEST(OnlinePvpMatch, StartPositionFallsBackPerAxis) {
    struct Case {
        float spawnX, spawnY;
        int team;
        float x, y;
    };
    const Case cases[] = {
        {0, 700, 2, 1296, 700}, {0, 0, 1, 240, 512},   {0, 0, 2, 1296, 512}, {0, 0, 0, 1296, 512},
        {500, 0, 1, 500, 512},  {-3, -1, 1, 240, 512}, {300, 400, 1, 300, 400},
    };
    for (const Case& c : cases) {
        OnlinePvpState s;
        s.spawnX = c.spawnX;
        s.spawnY = c.spawnY;
        s.team = c.team;
        const Vec2 p = pvpStartPosition(s);
        EXPECT_EQ(p.x, c.x) << c.spawnX << "," << c.spawnY << " team " << c.team;
        EXPECT_EQ(p.y, c.y) << c.spawnX << "," << c.spawnY << " team " << c.team;
    }
    // A respawn falls back per axis too, but its default x is 768 whatever the team: team 1 comes
    // back there and not at its start x of 240.
    OnlinePvpState none;
    none.team = 1;
    EXPECT_EQ(pvpRespawnPosition(none).x, 768.0f);
    EXPECT_EQ(pvpRespawnPosition(none).y, 512.0f);
    none.spawnY = 300.0f;
    EXPECT_EQ(pvpRespawnPosition(none).x, 768.0f);
    EXPECT_EQ(pvpRespawnPosition(none).y, 300.0f);
}

// The four score slots change meaning with the mode. In "ctf" they are own team, team A, team B
// and limit; in any other mode, the empty one included, they are 0, own kills, leader's kills and
// limit. A limit of 0 or -4 is raised to 1. Any team but 1 is named TEAM B, which is why team 0
// shows that banner.
TEST(OnlinePvpMatch, StartScoresBannerAndStatus) {
    struct Case {
        const char* mode;
        int team, limit;
        std::array<std::int32_t, 4> scores;
        const char* banner;
        bool ranked;
        const char* status;
    };
    const Case cases[] = {
        {"ctf", 1, 5, {1, 2, 3, 5}, "PVP CTF // TEAM A", true, "ARENA FOUNDRY // FIRST TO 5 // RANKED"},
        {"ctf", 2, 0, {2, 2, 3, 1}, "PVP CTF // TEAM B", false, "ARENA FOUNDRY // FIRST TO 1 // UNRANKED // NO RANK POINTS"},
        {"ctf", 0, -4, {0, 2, 3, 1}, "PVP CTF // TEAM B", true, "ARENA FOUNDRY // FIRST TO 1 // RANKED"},
        {"deathmatch", 1, 25, {0, 6, 11, 25}, "PVP DEATHMATCH // FREE FOR ALL", false,
         "ARENA FOUNDRY // FIRST TO 25 // UNRANKED // NO RANK POINTS"},
        {"", 2, 10, {0, 6, 11, 10}, "PVP DEATHMATCH // FREE FOR ALL", true, "ARENA FOUNDRY // FIRST TO 10 // RANKED"},
    };
    for (const Case& c : cases) {
        OnlinePvpState s;
        s.matchMode = c.mode;
        s.team = c.team;
        s.scoreLimit = c.limit;
        s.teamAScore = 2;
        s.teamBScore = 3;
        s.ownKills = 6;
        s.leaderKills = 11;
        PvpRuntimeState pvp;
        // Banner and status line are built from this runtime state and not from the service's
        // status, so mode and scores must be filled in first. The number after FIRST TO is the
        // fourth score slot.
        pvp.pvpMode = c.mode;
        pvp.pvpScore = pvpStartScores(s);
        EXPECT_EQ(pvp.pvpScore, c.scores) << c.mode << " team " << c.team;
        EXPECT_EQ(pvpStartBanner(pvp), c.banner) << c.mode << " team " << c.team;
        EXPECT_EQ(pvpStartStatus(pvp, c.ranked), c.status) << c.mode << " team " << c.team;
    }
}

// Each argument is a player position less half the view, 320 by 180, which gives the view's top
// left corner. Near the left edge 240 - 320 = -80 becomes 0; at the far corner (976, 720) becomes
// (896, 664). A corner inside those limits passes unchanged.
TEST(OnlinePvpMatch, CameraStaysInsideTheArena) {
    EXPECT_EQ(pvpCameraClamp(Vec2{240.0f - 320.0f, 512.0f - 180.0f}).x, 0.0f);
    EXPECT_EQ(pvpCameraClamp(Vec2{1296.0f - 320.0f, 900.0f - 180.0f}).x, 896.0f);
    EXPECT_EQ(pvpCameraClamp(Vec2{1296.0f - 320.0f, 900.0f - 180.0f}).y, 664.0f);
    EXPECT_EQ(pvpCameraClamp(Vec2{400.0f, 300.0f}).y, 300.0f);
}

// A packet is due once the gap reaches 50 ms, so 1050 after 1000 is due and 1049 is not. A last
// time of 0 means nothing was sent yet and is due at any clock value: the plain gap of 30 ms in
// the last row would not be enough.
TEST(OnlinePvpMatch, StatePacketEveryFiftyMilliseconds) {
    struct Case {
        std::uint64_t now, last;
        bool due;
    };
    const Case cases[] = {{1050, 1000, true}, {1049, 1000, false}, {1000, 1000, false},
                          {120000, 0, true},   // the first frame after the start sends at once
                          {30, 0, true}};      // even on a clock younger than the gap
    for (const Case& c : cases) EXPECT_EQ(pvpStatePacketDue(c.now, c.last), c.due) << c.now << " " << c.last;
}

// Everything an event can touch, joined in one scene. Tests change the fields directly, between
// events as well, and the scene sees those changes.
struct PvpEventBench {
    GameplayCoreState core;
    PvpRuntimeState pvp;
    bool playerDowned = false;
    OnlinePvpState status;
    // Bound to this bench's own members, so a copied bench would still act on the original's
    // state. Make a new bench per case instead of copying one.
    PvpEventScene scene{core, pvp, playerDowned, status, PVP_ME};

    // Starting values are chosen so that a change shows: a velocity above zero for the checks that
    // the player is stopped, scores of 4 and 6 that no event repeats, and an empty status text so
    // that a missing banner can be told from an old one.
    PvpEventBench() {
        pvp.pvpMatchActive = true;
        pvp.pvpMode = "deathmatch";
        pvp.pvpScore = {0, 4, 6, 10};
        core.playerHp = 125;
        core.playerPos = Vec2{300.0f, 300.0f};
        core.playerVel = Vec2{40.0f, 0.0f};
        core.statusText.clear();
    }
    // Wraps a single event in a list. Tests that need several events in one batch, or the returned
    // words, call applyPvpEvents themselves.
    void apply(const RealtimePvpEvent& e, std::uint64_t now = 50000) { applyPvpEvents(scene, {e}, now); }
};

// Subject is the player the event happens to, with the hit points left afterwards. Eliminated,
// respawned and matchOver keep their defaults, and the actor is set by the tests that need one.
// Flag events use subject 0.
RealtimePvpEvent pvpEvent(std::int64_t subject, int hp, int a, int b) {
    RealtimePvpEvent e;
    e.subjectId = subject;
    e.subjectHp = hp;
    e.teamAScore = a;
    e.teamBScore = b;
    return e;
}

// Scores are taken as a pair when at least one is above zero. So (0, 1) replaces 4:6 by 0:1, its
// zero included, while (0, 0) and (-2, 0) count as an event without scores and leave 4:6 standing.
TEST(OnlinePvpMatch, ScoresChangeUnlessTheEventCarriesNone) {
    struct Case {
        int a, b;
        std::int32_t shownA, shownB;
    };
    const Case cases[] = {{0, 0, 4, 6}, {0, 1, 0, 1}, {1, 0, 1, 0}, {-2, 0, 4, 6}, {7, 3, 7, 3}};
    for (const Case& c : cases) {
        PvpEventBench b;
        b.apply(pvpEvent(PVP_RIVAL, 50, c.a, c.b));
        EXPECT_EQ(b.pvp.pvpScore[1], c.shownA) << c.a << "," << c.b;
        EXPECT_EQ(b.pvp.pvpScore[2], c.shownB) << c.a << "," << c.b;
        EXPECT_EQ(b.core.playerHp, 125) << "another player's event leaves own hit points";
    }
}

// Reported hit points are held between 0 and 125. Reaching 0 does not put the player down: that
// takes an event marked as eliminated.
TEST(OnlinePvpMatch, OwnHitPointsAreClamped) {
    for (const auto& [sent, shown] : std::vector<std::pair<int, int>>{{90, 90}, {300, 125}, {-5, 0}, {0, 0}}) {
        PvpEventBench b;
        b.apply(pvpEvent(PVP_ME, sent, 0, 0));
        EXPECT_EQ(b.core.playerHp, shown) << sent;
        EXPECT_FALSE(b.playerDowned);
    }
}

// A respawn comes back with at least 1 and at most the arena's 125 hit points.
TEST(OnlinePvpMatch, RespawnHitPointsAreClamped) {
    const std::pair<int, int> cases[] = {{90, 90},   {125, 125}, {126, 125}, {300, 125}, {INT32_MAX, 125},
                                         {1, 1},     {0, 1},     {-40, 1},   {INT32_MIN, 1}};
    for (const auto& [sent, shown] : cases) {
        PvpEventBench b;
        // Put down first, so that the check after the event shows the respawn stood the player up.
        // The respawn mark also moves the lower limit: 0 stays 0 in an ordinary event but becomes
        // 1 here.
        b.playerDowned = true;
        RealtimePvpEvent back = pvpEvent(PVP_ME, sent, 0, 0);
        back.respawned = true;
        b.apply(back);
        EXPECT_EQ(b.core.playerHp, shown) << sent;
        EXPECT_FALSE(b.playerDowned);
    }
}

// Follows the own player through a fall and the respawn after it on the same bench, so the second
// half also shows which parts of the fall are undone.
TEST(OnlinePvpMatch, OwnEliminationAndRespawn) {
    PvpEventBench b;
    RealtimePvpEvent out = pvpEvent(PVP_ME, 0, 2, 5);
    out.eliminated = true;
    out.label = "Rex";
    out.victimName = "Kit";
    b.apply(out, 40000);
    EXPECT_TRUE(b.playerDowned);
    EXPECT_EQ(b.core.playerHp, 0);
    EXPECT_EQ(b.core.playerVel.x, 0.0f);
    // The respawn time is the event's time plus 5000 ms, matching the 5 in the status text.
    EXPECT_EQ(b.pvp.pvpRespawnAtMs, 45000u);
    EXPECT_EQ(b.core.statusText, "ELIMINATED // RESPAWN 5");
    EXPECT_FLOAT_EQ(b.core.statusTimer, 1.0f);
    EXPECT_EQ(b.pvp.pvpKillFeed, std::vector<std::string>{"Rex > Kit"});

    // Only y comes from the service, so the respawn lands at the default x of 768 and at y = 640.
    b.status.spawnX = 0.0f;
    b.status.spawnY = 640.0f;
    RealtimePvpEvent back = pvpEvent(PVP_ME, 0, 0, 0);
    back.respawned = true;
    b.apply(back, 45100);
    EXPECT_FALSE(b.playerDowned);
    EXPECT_EQ(b.pvp.pvpRespawnAtMs, 0u);
    EXPECT_EQ(b.core.playerHp, 1);  // at least 1 on respawn
    EXPECT_EQ(b.core.playerPos.x, 768.0f);
    EXPECT_EQ(b.core.playerPos.y, 640.0f);
    EXPECT_EQ(b.core.statusText, "RESPAWN // FIGHT");
    EXPECT_FLOAT_EQ(b.core.statusTimer, 0.9f);
    // The one line is the elimination from before; the respawn neither adds to the feed nor clears
    // it.
    EXPECT_EQ(b.pvp.pvpKillFeed.size(), 1u);
}

// Without a service spawn the respawn point is the arena's centre, which lies in its middle
// block: the player comes back on the nearest free tile centre instead of stuck in the block.
TEST(OnlinePvpMatch, DefaultRespawnInTheArenaIsNotInsideAWall) {
    PvpEventBench b;
    // The walls must exist before the respawn event, since the search for a free spot looks at
    // this world.
    b.core.world.buildPvpArena();
    b.playerDowned = true;
    RealtimePvpEvent back = pvpEvent(PVP_ME, 125, 0, 0);
    back.respawned = true;
    b.apply(back);
    EXPECT_FALSE(b.playerDowned);
    // With tiles 32 wide this is the centre of column 23, row 14: 23 x 32 + 16 = 752 and 14 x 32 +
    // 16 = 464. The default point (768, 512) itself is blocked.
    EXPECT_EQ(b.core.playerPos.x, 752.0f);
    EXPECT_EQ(b.core.playerPos.y, 464.0f);
    EXPECT_TRUE(b.core.world.canStand(b.core.playerPos, 7.0f));

    // A service spawn on open floor is used as it stands.
    b.status.spawnX = 600.0f;
    b.status.spawnY = 700.0f;
    b.apply(back);
    EXPECT_EQ(b.core.playerPos.x, 600.0f);
    EXPECT_EQ(b.core.playerPos.y, 700.0f);
}

// The scoreboard's rows follow the session's eliminations: the victim's deaths and the
// killer's kills. Hits that eliminate nobody, flag events and respawns count nothing.
TEST(OnlinePvpMatch, EliminationsMoveTheScoreboardRows) {
    PvpEventBench b;
    // Rows hold id, name, team, kills and deaths. They live in the status, which the scene shares,
    // so the events update them in place.
    b.status.matchPlayers = {{PVP_ME, "KIT", 0, 0, 0}, {PVP_RIVAL, "REX", 0, 0, 0}};
    RealtimePvpEvent hit = pvpEvent(PVP_RIVAL, 60, 1, 0);
    hit.actorId = PVP_ME;
    RealtimePvpEvent kill = pvpEvent(PVP_RIVAL, 0, 1, 0);
    kill.actorId = PVP_ME;
    kill.eliminated = true;
    kill.label = "KIT";
    kill.victimName = "REX";
    RealtimePvpEvent back = pvpEvent(PVP_RIVAL, 125, 1, 0);
    back.respawned = true;
    RealtimePvpEvent flag = pvpEvent(0, 0, 1, 0);
    flag.actorId = PVP_ME;
    flag.label = "CAPTURE";
    // All four events go in as one batch, in order. Only the second is marked as eliminated, so it
    // alone gives KIT a kill and REX a death.
    applyPvpEvents(b.scene, {hit, kill, back, flag}, 50000);
    EXPECT_EQ(b.status.matchPlayers[0].kills, 1);
    EXPECT_EQ(b.status.matchPlayers[0].deaths, 0);
    EXPECT_EQ(b.status.matchPlayers[1].kills, 0);
    EXPECT_EQ(b.status.matchPlayers[1].deaths, 1);

    // Then KIT falls to REX twice.
    RealtimePvpEvent out = pvpEvent(PVP_ME, 0, 1, 2);
    out.actorId = PVP_RIVAL;
    out.eliminated = true;
    b.apply(out);
    // The same event a second time counts again; nothing filters repeats. These events carry
    // neither label nor victim name, so the rows must be found by actor and subject id.
    b.apply(out);
    EXPECT_EQ(b.status.matchPlayers[0].kills, 1);
    EXPECT_EQ(b.status.matchPlayers[0].deaths, 2);
    EXPECT_EQ(b.status.matchPlayers[1].kills, 2);
    EXPECT_EQ(b.status.matchPlayers[1].deaths, 1);
}

// A respawn whose event never came: what the service's answer decides.
TEST(OnlinePvpMatch, MissedRespawnAsksWhetherTheMatchStillRuns) {
    // "read" says whether the service answered at all. Without an answer its fields mean nothing,
    // and the player is stood up instead of losing a match that may still be running. With an
    // answer, the match goes on only if the id is still 41 and the status is "active".
    struct Case {
        const char* name;
        bool read;
        std::int64_t matchId, instanceId;
        const char* status;
        MissedRespawn action;
    };
    const Case cases[] = {
        {"the match still runs", true, 41, 8000, "active", MissedRespawn::respawn},
        {"the service could not be asked", false, 0, 0, "", MissedRespawn::respawn},
        {"no match any more", true, 0, 0, "", MissedRespawn::finishMatch},
        {"another match", true, 42, 8001, "active", MissedRespawn::finishMatch},
        {"the match is over", true, 41, 8000, "finished", MissedRespawn::finishMatch},
    };
    for (const Case& c : cases) {
        OnlinePvpState status;
        status.matchId = c.matchId;
        status.matchInstanceId = c.instanceId;
        status.matchStatus = c.status;
        EXPECT_EQ(missedRespawnAction(c.read, status, 41), c.action) << c.name;
    }
}

// Covers the way out when the respawn event is lost. Called at 48000, after the respawn time of
// 45000, it must leave the same state as the event would: upright, timer cleared, full 125 hit
// points, at the service's spawn.
TEST(OnlinePvpMatch, RespawnWithoutTheEventStandsThePlayerUpAtTheSpawn) {
    PvpEventBench b;
    b.core.world.buildPvpArena();
    RealtimePvpEvent out = pvpEvent(PVP_ME, 0, 0, 0);
    out.eliminated = true;
    b.apply(out, 40000);
    ASSERT_TRUE(b.playerDowned);
    b.status.spawnX = 600.0f;
    b.status.spawnY = 700.0f;
    b.core.statusText.clear();
    respawnWithoutEvent(b.scene, 48000);
    EXPECT_FALSE(b.playerDowned);
    EXPECT_EQ(b.pvp.pvpRespawnAtMs, 0u);
    EXPECT_EQ(b.core.playerHp, 125);
    EXPECT_EQ(b.core.playerPos.x, 600.0f);
    EXPECT_EQ(b.core.playerPos.y, 700.0f);
    EXPECT_EQ(b.core.statusText, "RESPAWN // FIGHT");
    EXPECT_EQ(b.pvp.pvpKillFeed.size(), 1u) << "a respawn is no elimination";
}

// New lines go in at the front and the list is cut to five, so after six eliminations "A1 > V1" is
// the one that dropped out.
TEST(OnlinePvpMatch, KillFeedKeepsTheFiveNewest) {
    PvpEventBench b;
    for (int i = 1; i <= 6; ++i) {
        // Victims have the ids 101 to 106, none of them the own player, so the feed fills while
        // the player stays up.
        RealtimePvpEvent e = pvpEvent(100 + i, 0, 0, 0);
        e.eliminated = true;
        e.label = "A" + std::to_string(i);
        e.victimName = "V" + std::to_string(i);
        b.apply(e);
    }
    const std::vector<std::string> expected{"A6 > V6", "A5 > V5", "A4 > V4", "A3 > V3", "A2 > V2"};
    EXPECT_EQ(b.pvp.pvpKillFeed, expected);
    EXPECT_FALSE(b.playerDowned);
}

// Four exact labels raise a banner. "DROP" and the lower-case "pickup" raise none, and the status
// text the bench cleared stays empty. None of the flag events writes to the kill feed.
TEST(OnlinePvpMatch, FlagEventBanners) {
    struct Case {
        const char* label;
        const char* banner;  // empty: none
    };
    const Case cases[] = {{"PICKUP", "CTF // PICKUP"}, {"RETURN", "CTF // RETURN"},   {"CAPTURE", "CTF // CAPTURE"},
                          {"AUTORETURN", "CTF // AUTORETURN"}, {"DROP", ""}, {"pickup", ""}};
    for (const Case& c : cases) {
        PvpEventBench b;
        b.pvp.pvpMode = "ctf";
        RealtimePvpEvent e = pvpEvent(0, 0, 1, 0);
        e.label = c.label;
        b.apply(e);
        EXPECT_EQ(b.core.statusText, c.banner) << c.label;
        if (*c.banner != '\0') EXPECT_FLOAT_EQ(b.core.statusTimer, 1.1f) << c.label;
        EXPECT_TRUE(b.pvp.pvpKillFeed.empty()) << c.label;
    }
    // An elimination names the attacker in its label: a feed line, never a flag banner.
    PvpEventBench b;
    RealtimePvpEvent e = pvpEvent(PVP_RIVAL, 0, 0, 0);
    e.eliminated = true;
    e.label = "CAPTURE";
    e.victimName = "Rex";
    b.apply(e);
    EXPECT_EQ(b.core.statusText, "");
    EXPECT_EQ(b.pvp.pvpKillFeed, std::vector<std::string>{"CAPTURE > Rex"});
}

// In "ctf" the own team's score in the final event is held against the limit and the actor is
// ignored. In a deathmatch the actor is the winner, so the same 3:3 is a victory for one actor and
// a defeat for the other.
TEST(OnlinePvpMatch, ResultIsDecidedLocally) {
    struct Case {
        const char* mode;
        int team;
        int a, b;
        std::int64_t actor;
        const char* message;
    };
    const Case cases[] = {
        {"ctf", 1, 3, 0, PVP_RIVAL, "VICTORY"},  // own team A reached the limit, whoever ended it
        {"ctf", 1, 2, 3, PVP_ME, "DEFEAT"},
        {"ctf", 2, 1, 3, PVP_RIVAL, "VICTORY"},
        {"ctf", 2, 3, 1, PVP_ME, "DEFEAT"},
        {"deathmatch", 0, 3, 3, PVP_ME, "VICTORY"},
        {"deathmatch", 0, 3, 3, PVP_RIVAL, "DEFEAT"},
    };
    for (const Case& c : cases) {
        PvpEventBench b;
        b.pvp.pvpMode = c.mode;
        // First slot the own team, last slot the limit of 3. The two middle scores start at 0 and
        // are replaced by the event's own, which must happen before the result is decided.
        b.pvp.pvpScore = {c.team, 0, 0, 3};
        RealtimePvpEvent e = pvpEvent(0, 0, c.a, c.b);
        e.actorId = c.actor;
        e.matchOver = true;
        b.apply(e, 70000);
        EXPECT_EQ(b.pvp.pvpMessage, c.message) << c.mode << " team " << c.team << " " << c.a << ":" << c.b;
        EXPECT_EQ(b.pvp.pvpVictory, std::string(c.message) == "VICTORY");
        EXPECT_EQ(b.core.statusText, std::string("MATCH COMPLETE // ") + c.message);
        EXPECT_FLOAT_EQ(b.core.statusTimer, 3.4f);
        // The return is set 3600 ms after the event, a little longer than the 3.4 seconds the
        // result text stays up.
        EXPECT_EQ(b.pvp.pvpReturnAtMs, 73600u);
        EXPECT_EQ(b.core.playerVel.x, 0.0f);
    }
}

// Another player left the match: the session's objective event "LEFT" names the leaver as its
// actor. The words name who left, the leaver is kept out of the drawn players, and a match the
// leave ended is lost by the leaver's side alone, whatever the score. Another kind, or an event
// naming the own player, names nobody.
TEST(OnlinePvpMatch, AMatchEndedByALeaveIsLostByTheLeaversSideAndSaysWhoLeft) {
    // A third player on the own team, needed because a leaving team mate loses the match for the
    // own side while a leaving rival wins it.
    constexpr std::int64_t PVP_MATE = 11;
    struct Case {
        const char* name;
        const char* mode;
        int team;
        const char* label;
        std::int64_t actor;
        bool over;
        const char* message;  // empty: the match goes on
        const char* words;
    };
    const Case cases[] = {
        {"deathmatch, the rival ahead on kills", "deathmatch", 0, "LEFT", PVP_RIVAL, true, "VICTORY", "REX LEFT THE MATCH"},
        {"capture the flag, the rival's team ahead", "ctf", 1, "LEFT", PVP_RIVAL, true, "VICTORY", "REX LEFT THE MATCH"},
        {"capture the flag, a team mate left", "ctf", 1, "LEFT", PVP_MATE, true, "DEFEAT", "AMY LEFT THE MATCH"},
        {"one unknown to the match players", "deathmatch", 0, "LEFT", 12, true, "VICTORY", "OPPONENT LEFT THE MATCH"},
        {"a leave the match goes on after", "ctf", 1, "LEFT", PVP_MATE, false, "", "AMY LEFT THE MATCH"},
        {"the own player named", "deathmatch", 0, "LEFT", PVP_ME, false, "", ""},
        {"another kind", "ctf", 1, "CAPTURE", PVP_RIVAL, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PvpEventBench b;
        b.pvp.pvpMode = c.mode;
        b.pvp.ownTeam = c.team;
        // Team B leads 2:1 and nobody has reached the limit of 3, so neither result can come from
        // the scores; only the leaver's side explains it.
        b.pvp.pvpScore = {c.team, 1, 2, 3};
        b.status.matchPlayers = {{PVP_ME, "Kit", 1, 0, 0}, {PVP_RIVAL, "Rex", 2, 0, 0}, {PVP_MATE, "Amy", 1, 0, 0}};
        RealtimePvpEvent e = pvpEvent(0, 0, 1, 2);
        e.label = c.label;
        e.actorId = c.actor;
        e.matchOver = c.over;
        // The returned words name the leaver in capitals from the match rows. Id 12 has no row and
        // becomes OPPONENT; an event that names nobody returns an empty string.
        const std::string said = applyPvpEvents(b.scene, {e}, 70000);
        EXPECT_EQ(said, c.words);
        EXPECT_EQ(b.pvp.pvpMessage, c.message);
        EXPECT_EQ(pvpMatchDecided(b.pvp), c.over);
        if (c.over) {
            EXPECT_EQ(b.core.statusText, std::string("MATCH COMPLETE // ") + c.message);
            EXPECT_EQ(b.pvp.pvpReturnAtMs, 73600u);
        }
        const bool left = *c.words != '\0';
        // The leaver is remembered even when the match goes on, since later snapshots may still
        // list that player and the drawing has to leave them out.
        EXPECT_EQ(b.pvp.pvpLeftIds, left ? std::vector<std::int64_t>{c.actor} : std::vector<std::int64_t>{});

        std::vector<RemoteOnlineActor> drawn(3);
        drawn[0].playerId = PVP_RIVAL;
        drawn[1].playerId = PVP_MATE;
        drawn[2].playerId = 12;
        // Removes the remembered ids from the drawn actors, so one of the three goes after a leave
        // and all three stay otherwise.
        dropLeftPvpPlayers(drawn, b.pvp.pvpLeftIds);
        EXPECT_EQ(drawn.size(), left ? 2u : 3u);
        for (const RemoteOnlineActor& a : drawn) EXPECT_TRUE(!left || a.playerId != c.actor);
    }
}

// Hit points keep their default here; the test about falls sets them itself.
RealtimePlayerState pvpPlayer(std::int64_t id, float x, float y, int attacks) {
    RealtimePlayerState p;
    p.playerId = id;
    p.name = "P" + std::to_string(id);
    p.x = x;
    p.y = y;
    p.attackCounter = attacks;
    return p;
}

// Runs three snapshots through rebuild and smoothing in turn, feeding each result into the next.
// The rebuild takes over what the session says, and the smoothing then moves the drawn spot and
// runs down the timers.
TEST(OnlinePvpMatch, RemotePlayersCarryTeamsAndShotFlashes) {
    OnlinePvpState status;
    status.matchPlayers = {{PVP_ME, "Kit", 1, 0, 0}, {PVP_RIVAL, "Rex", 2, 0, 0}, {11, "Amy", 1, 0, 0}};
    const std::vector<RealtimePlayerState> first{pvpPlayer(PVP_ME, 1, 1, 0), pvpPlayer(PVP_RIVAL, 400, 300, 3),
                                                 pvpPlayer(11, 500, 300, 0), pvpPlayer(0, 9, 9, 0),
                                                 pvpPlayer(12, 600, 300, 0)};
    // Five players go in; the own one and id 0 are dropped, the other three keep their order. Team
    // comes from the match rows, not from the session's player.
    std::vector<RemoteOnlineActor> actors = rebuildPvpRemoteActors({}, first, status, true, PVP_ME, 0, 0);
    ASSERT_EQ(actors.size(), 3u);
    EXPECT_EQ(actors[0].playerId, PVP_RIVAL);
    EXPECT_EQ(actors[0].team, 2);
    EXPECT_EQ(actors[1].team, 1);
    EXPECT_EQ(actors[2].team, 0);  // not among the match players
    EXPECT_EQ(actors[0].displayPos.x, 400.0f);
    EXPECT_EQ(actors[0].muzzleFlash, 0.0f);  // a first sighting shows no shot

    // With the team flag off every actor gets team 0, although the same rows still carry teams 1
    // and 2.
    const std::vector<RemoteOnlineActor> dm = rebuildPvpRemoteActors({}, first, status, false, PVP_ME, 0, 0);
    for (const RemoteOnlineActor& a : dm) EXPECT_EQ(a.team, 0) << a.playerId;

    // Next snapshot: Rex fired and moved a little; Amy left.
    actors[0].walkPhase = 2.0f;
    // Rex's attack counter goes from 3 to 4, which starts one flash. Amy is missing from the list
    // and so loses her actor.
    const std::vector<RealtimePlayerState> second{pvpPlayer(PVP_RIVAL, 410, 300, 4), pvpPlayer(12, 600, 300, 0)};
    actors = rebuildPvpRemoteActors(actors, second, status, true, PVP_ME, 0, 0);
    ASSERT_EQ(actors.size(), 2u);
    EXPECT_FLOAT_EQ(actors[0].muzzleFlash, 0.11f);
    EXPECT_EQ(actors[0].displayPos.x, 400.0f);  // the shown position is kept for smoothing
    EXPECT_EQ(actors[0].netPos.x, 410.0f);
    EXPECT_FLOAT_EQ(actors[0].walkPhase, 2.0f);
    EXPECT_EQ(actors[1].muzzleFlash, 0.0f);

    const float dt = 0.05f;
    // One step of 0.05 s: the flash falls from 0.11 to 0.06, the drawn x closes about 59% of the
    // gap of 10 and ends near 405.9, and the walk phase gains (8 + 0.8) x 0.05 = 0.44.
    smoothPvpRemoteActors(actors, dt);
    EXPECT_FLOAT_EQ(actors[0].muzzleFlash, 0.06f);
    EXPECT_NEAR(actors[0].displayPos.x, 400.0f + 10.0f * (1.0f - std::exp(-18.0f * dt)), 1e-3f);
    EXPECT_NEAR(actors[0].walkPhase, 2.0f + (8.0f + 0.08f * 10.0f) * dt, 1e-5f);
    EXPECT_EQ(actors[1].walkPhase, 0.0f);  // standing still

    // A long jump is taken at once.
    const std::vector<RealtimePlayerState> third{pvpPlayer(PVP_RIVAL, 900, 300, 4)};
    actors = rebuildPvpRemoteActors(actors, third, status, true, PVP_ME, 0, 0);
    EXPECT_EQ(actors[0].muzzleFlash, 0.06f);  // no new shot
    const float before = actors[0].walkPhase;
    smoothPvpRemoteActors(actors, dt);
    EXPECT_EQ(actors[0].displayPos.x, 900.0f);
    // The gap is now about 494, and 0.08 times that would add nearly 40 to the walking speed; it
    // is capped at 15 per second in all.
    EXPECT_NEAR(actors[0].walkPhase, before + 15.0f * dt, 1e-5f);
}

// Rex's own state keeps showing him standing: it left his game before his fall reached it (on a
// busy machine a player's states run seconds behind the session's events). The session's word
// decides: fallen, he takes no round; stood up, only the rounds fired after it.
TEST(OnlinePvpMatch, TheSessionsWordOnAFallAndARespawnGoesBeforeAStateSentEarlier) {
    OnlinePvpState status;
    RealtimePlayerState rex = pvpPlayer(PVP_RIVAL, 400, 300, 0);
    // This state is never changed again: every later rebuild gets the same full hit points, so any
    // fall seen below comes from the events alone.
    rex.hp = PVP_MAX_HP;
    // The last two arguments are the newest bullet number and the time. A first sighting can be
    // hit from the bullet after that number on, hence 1 for 0.
    std::vector<RemoteOnlineActor> actors = rebuildPvpRemoteActors({}, {rex}, status, false, PVP_ME, 0, 1000);
    ASSERT_EQ(actors.size(), 1u);
    EXPECT_EQ(actors[0].hp, PVP_MAX_HP);
    EXPECT_EQ(actors[0].hittableFromBullet, 1u);

    RealtimePvpEvent fell;
    fell.subjectId = PVP_RIVAL;
    fell.actorId = PVP_ME;
    fell.eliminated = true;
    RealtimePvpEvent mine = fell;  // the own operative's events are the own game's to take
    mine.subjectId = PVP_ME;
    // The event about the own player comes first in the batch, so it also shows that skipping it
    // does not stop the next one from being taken. The fall is noted at time 2000.
    takePvpFallsAndRespawns(actors, {mine, fell}, PVP_ME, 10, 2000);
    EXPECT_EQ(actors[0].hp, 0);
    // The last of these moments is 4999 ms after the fall, still inside the respawn wait. Each
    // result is fed into the next rebuild, so the fall has to be carried over from actor to actor.
    for (const std::uint64_t now : {2001u, 4000u, 6999u}) {
        actors = rebuildPvpRemoteActors(actors, {rex}, status, false, PVP_ME, 12, now);
        EXPECT_EQ(actors[0].hp, 0) << "a state sent before the fall stood him up at " << now;
    }

    RealtimePvpEvent back;
    back.subjectId = PVP_RIVAL;
    back.subjectHp = PVP_MAX_HP;
    back.respawned = true;
    // The respawn is heard while bullet 14 is the newest, so only 15 and later may hit. From here
    // on the unchanged state with full hit points is believed again.
    takePvpFallsAndRespawns(actors, {back}, PVP_ME, 14, 7000);
    actors = rebuildPvpRemoteActors(actors, {rex}, status, false, PVP_ME, 14, 7010);
    EXPECT_EQ(actors[0].hp, PVP_MAX_HP);
    EXPECT_EQ(actors[0].hittableFromBullet, 15u) << "rounds fired before he stood up would hit him";

    // Were the respawn's word lost, his own state stands him up once the respawn wait has passed
    // since the fall was heard, and again only later rounds hit.
    takePvpFallsAndRespawns(actors, {fell}, PVP_ME, 20, 8000);
    // One millisecond before the wait is over the fall still holds; at exactly the wait, in the
    // next rebuild, the player's own state is believed. The newest bullet is 23 by then, so hits
    // count from 24.
    actors = rebuildPvpRemoteActors(actors, {rex}, status, false, PVP_ME, 22, 8000 + PVP_RESPAWN_WAIT_MS - 1);
    EXPECT_EQ(actors[0].hp, 0);
    actors = rebuildPvpRemoteActors(actors, {rex}, status, false, PVP_ME, 23, 8000 + PVP_RESPAWN_WAIT_MS);
    EXPECT_EQ(actors[0].hp, PVP_MAX_HP);
    EXPECT_EQ(actors[0].hittableFromBullet, 24u);
}

}  // namespace
}  // namespace vn
