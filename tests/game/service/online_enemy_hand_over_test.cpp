// Who runs a co-op room's enemies: a game the session names the authority of its room takes them
// over as it last received them once the session's records of the room are fresh, a game named no
// more hands them on, and new enemy ids stay clear of those the room holds.
#include <gtest/gtest.h>

#include <vector>

#include "game/service/online_enemy_hand_over.h"

namespace vn {
namespace {

constexpr int HAND_ROOM = 3;
// The director's first id in room 3: 500,000,000 + room x 100,000.
constexpr std::uint64_t ROOM_THREE_IDS = 500300000;

struct HandOverBench {
    GameplayCoreState core;
    OnlineRuntimeState online;
    std::vector<RealtimeEnemyState> serverEnemies;
    bool named = true;
    int room = HAND_ROOM;
    std::uint64_t snapshots = 5;

    HandOverBench() {
        online.onlineMissionActive = true;
        online.nextEnemyId = ROOM_THREE_IDS;
    }

    void follow() {
        EnemyHandOverScene s{core, online, serverEnemies, named, room, snapshots};
        followEnemyAuthority(s);
    }

    // An enemy as this game spawned it at the room's load.
    Enemy& local(std::int64_t netId, Vec2 pos) {
        Enemy e;
        e.pos = pos;
        e.velocity = Vec2{30.0f, 0.0f};
        e.alive = true;
        e.hp = e.maxHp = 60;
        e.netId = netId;
        e.dir8 = 2;
        core.enemies.push_back(e);
        return core.enemies.back();
    }

    void listed(std::int64_t netId, Vec2 pos, int roomIndex = HAND_ROOM, bool alive = true) {
        RealtimeEnemyState r;
        r.netId = netId;
        r.roomIndex = roomIndex;
        r.x = pos.x;
        r.y = pos.y;
        r.hp = 41;
        r.maxHp = 60;
        r.alive = alive;
        r.dir8 = 5;
        serverEnemies.push_back(r);
    }

    bool inHand() const { return enemyRoomInHand(online, room); }

    // One enemy at (100, 100), listed there by the session after the game came into the room.
    void takeOverOne() {
        local(1300010, Vec2{100.0f, 100.0f});
        follow();
        listed(1300010, Vec2{100.0f, 100.0f});
        follow();
    }
};

TEST(EnemyHandOver, ANamedGameTakesTheRoomOverWhereTheSessionLastPlacedItsEnemies) {
    HandOverBench b;
    b.local(1300010, Vec2{100.0f, 100.0f});
    b.local(1300011, Vec2{200.0f, 100.0f});
    b.follow();  // in the room: nothing of it listed yet
    EXPECT_FALSE(b.inHand());
    b.listed(1300010, Vec2{140.0f, 90.0f});
    b.listed(1300011, Vec2{260.0f, 130.0f});
    b.follow();
    ASSERT_TRUE(b.inHand());
    for (const auto& [index, pos] : {std::pair{0u, Vec2{140.0f, 90.0f}}, std::pair{1u, Vec2{260.0f, 130.0f}}}) {
        const Enemy& e = b.core.enemies[index];
        EXPECT_FLOAT_EQ(e.pos.x, pos.x);
        EXPECT_FLOAT_EQ(e.pos.y, pos.y);
        EXPECT_FLOAT_EQ(e.velocity.x, 0.0f);
        EXPECT_EQ(e.dir8, 5);
    }
    // Running them, it keeps its own from then on.
    b.core.enemies[0].pos = Vec2{150.0f, 95.0f};
    b.follow();
    EXPECT_FLOAT_EQ(b.core.enemies[0].pos.x, 150.0f);
}

TEST(EnemyHandOver, WhatIsTakenOverIsOnlyWhatTheSessionListedSinceTheGameCameIntoTheRoom) {
    struct Case {
        const char* what;
        bool listedAgain;        // the session lists a living enemy of the room after the entry
        std::uint64_t snapshots;  // full snapshots since the entry
        bool inHand;
    };
    const Case cases[] = {
        {"records of an earlier visit only", false, 0, false},
        {"one snapshot listing nothing of the room", false, 1, false},
        {"two snapshots listing nothing of it: a cleared room", false, ENEMY_HAND_OVER_SNAPSHOTS, true},
        {"the session lists the room", true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandOverBench b;
        b.room = 2;
        b.follow();  // in room 2 first
        b.listed(1300010, Vec2{500.0f, 500.0f});  // kept from an earlier visit to room 3
        b.listed(1300011, Vec2{520.0f, 500.0f}, HAND_ROOM, false);  // and a death seen then
        b.local(1300010, Vec2{100.0f, 100.0f});
        b.room = HAND_ROOM;
        b.follow();
        EXPECT_FALSE(b.inHand());
        ASSERT_EQ(b.serverEnemies.size(), 1u) << "where the living stood at the earlier visit is not kept";
        EXPECT_EQ(b.serverEnemies[0].netId, 1300011) << "a death is kept";
        if (c.listedAgain) b.listed(1300010, Vec2{300.0f, 120.0f});
        b.snapshots += c.snapshots;
        b.follow();
        EXPECT_EQ(b.inHand(), c.inHand);
        EXPECT_FLOAT_EQ(b.core.enemies[0].pos.x, c.listedAgain ? 300.0f : 100.0f);
    }
}

TEST(EnemyHandOver, AGameNamedNoMoreHandsTheRoomOnAndTakesItAgainAsLastReceived) {
    HandOverBench b;
    b.takeOverOne();
    ASSERT_TRUE(b.inHand());
    b.named = false;  // a partner who joined earlier came into the room
    b.follow();
    EXPECT_FALSE(b.inHand());
    // Its game moved the enemy; this one followed it some of the way.
    b.serverEnemies[0].x = 180.0f;
    b.core.enemies[0].pos = Vec2{170.0f, 100.0f};
    b.follow();
    EXPECT_FALSE(b.inHand());
    b.named = true;  // the partner left
    b.follow();
    ASSERT_TRUE(b.inHand());
    EXPECT_FLOAT_EQ(b.core.enemies[0].pos.x, 180.0f);
}

TEST(EnemyHandOver, NewEnemyIdsGoPastThoseTheRoomHoldsWhoeverGaveThem) {
    HandOverBench b;
    b.named = false;
    b.follow();
    b.listed(static_cast<std::int64_t>(ROOM_THREE_IDS) + 4, Vec2{}, HAND_ROOM, false);
    b.listed(1300012, Vec2{});                                      // a spawn of the room's own list
    b.listed(500400009, Vec2{}, 4);                                 // another room's
    b.follow();
    b.listed(static_cast<std::int64_t>(ROOM_THREE_IDS) + 2, Vec2{});  // an older one, listed later
    b.follow();
    EXPECT_EQ(b.online.nextEnemyId, ROOM_THREE_IDS + 5);
}

TEST(EnemyHandOver, AFreshLinkOrMissionLooksAtTheRoomAfresh) {
    HandOverBench b;
    b.takeOverOne();
    ASSERT_TRUE(b.inHand());
    forgetEnemyHand(b.online);
    EXPECT_FALSE(b.inHand());
    b.snapshots = 0;  // a new link counts from 0
    b.listed(1300010, Vec2{90.0f, 100.0f});
    b.follow();
    EXPECT_FALSE(b.inHand()) << "what the old link listed is not fresh";
}

}  // namespace
}  // namespace vn
