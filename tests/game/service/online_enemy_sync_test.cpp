// Co-op enemy and loot sync: registration until the server lists an enemy, the authority's
// motion batches, local enemies created, steered, copied and killed from the server's records,
// the server's loot laid out, and the clean-up after a reconnect. Time is passed in; the
// datagrams go to a session peer of our own on 127.0.0.1.
#include <gtest/gtest.h>


#include <string>
#include <vector>

#include "test_clock.h"
#include "core/items.h"
#include "game/rules/enemies/enemy_damage.h"
#include "game/rules/enemies/online_enemy_sync_death.h"
#include "game/rules/items/world_loot.h"
#include "game/service/online_enemy_sync.h"
#include "game/service/online_loot_claims.h"
#include "loopback_session_peer.h"

namespace vn {
namespace {

struct EnemySyncBatchSent {
    int room;
    std::vector<RealtimeEnemyMotion> entries;
};

struct EnemySyncBench {
    GameplayCoreState core;
    OnlineRuntimeState online;
    std::vector<RealtimeEnemyState> serverEnemies;
    std::vector<RealtimeLootState> serverLoot;
    std::vector<EnemyRegistration> registrations;
    std::vector<EnemySyncBatchSent> batches;
    std::vector<std::int64_t> killed;
    std::vector<std::int64_t> claimsSent;    // loot claims the sync sent again
    std::vector<std::int64_t> securedLoot;   // the server's answers not yet taken
    std::vector<ItemStack> collected;        // granted drops the pack took
    bool packTakes = true;
    bool authority = false;
    int room = 3;
    std::string missionId = "warehouse_13";

    EnemySyncBench() {
        core.playerPos = Vec2{200.0f, 100.0f};
        online.onlineMissionActive = true;
    }

    OnlineEnemySyncScene scene(std::uint64_t nowMs) {
        OnlineEnemySyncSenders send;
        send.registerEnemy = [this](const EnemyRegistration& r) { registrations.push_back(r); };
        send.sendMotionBatch = [this](int r, const std::vector<RealtimeEnemyMotion>& entries) {
            batches.push_back({r, entries});
        };
        send.claimLoot = [this](std::int64_t id) { claimsSent.push_back(id); };
        send.lootSecured = [this](std::int64_t id) { return std::erase(securedLoot, id) > 0; };
        return OnlineEnemySyncScene{core,      online, serverEnemies, serverLoot, authority, room, missionId, nowMs,
                                    std::move(send), [this](Enemy& e) { killed.push_back(e.netId); },
                                    [this](const ItemStack& stack) {
                                        if (packTakes) collected.push_back(stack);
                                        else setBannerLine(core, "PACK FULL - EXTRACT OR DROP LOOT", 1.7f);
                                        return packTakes;
                                    }};
    }

    void sync(std::uint64_t nowMs) {
        OnlineEnemySyncScene s = scene(nowMs);
        syncOnlineEnemiesAndLoot(s);
    }

    Enemy& local(std::int64_t netId, Vec2 pos = Vec2{100.0f, 100.0f}) {
        Enemy e;
        e.type = static_cast<std::int32_t>(EnemyType::Infested);
        e.pos = pos;
        e.hp = e.maxHp = 80;
        e.alive = true;
        e.netId = netId;
        e.dir8 = 3;
        e.partHp = {Enemy::PartHp{100, 100}, Enemy::PartHp{100, 100}, Enemy::PartHp{160, 160}};
        core.enemies.push_back(e);
        return core.enemies.back();
    }

    RealtimeEnemyState& listed(std::int64_t netId, Vec2 pos = Vec2{100.0f, 100.0f}, int roomIndex = 3) {
        RealtimeEnemyState r;
        r.netId = netId;
        r.roomIndex = roomIndex;
        r.x = pos.x;
        r.y = pos.y;
        r.hp = 80;
        r.maxHp = 80;
        serverEnemies.push_back(r);
        return serverEnemies.back();
    }

    Enemy* find(std::int64_t netId) {
        for (Enemy& e : core.enemies) {
            if (e.netId == netId) return &e;
        }
        return nullptr;
    }
};

TEST(OnlineEnemySync, RoomIndexIsTheCurrentRoomUpToTen) {
    EXPECT_EQ(onlineSyncRoomIndex(0), 0);
    EXPECT_EQ(onlineSyncRoomIndex(10), 10);
    EXPECT_EQ(onlineSyncRoomIndex(11), 0);
    EXPECT_EQ(onlineSyncRoomIndex(-1), 0);
}

TEST(OnlineEnemySync, RegistrationRepeatsEvery500MsUntilTheServerListsTheEnemy) {
    EnemySyncBench b;  // not the authority: every client registers
    b.local(1000301, Vec2{96.5f, 64.25f});
    struct Step {
        std::uint64_t now;
        bool listedNow;
        bool sent;
    };
    const Step steps[] = {
        {1000, false, true},   // a new id counts as stamped 0
        {1200, false, false},
        {1499, false, false},
        {1500, false, true},   // 1000 + 500
        {1999, false, false},
        {2000, false, true},
        {2100, true, false},   // listed: known from now on
        {2600, true, false},
        {5000, true, false},
    };
    std::size_t expected = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now);
        if (step.listedNow && b.serverEnemies.empty()) b.listed(1000301, Vec2{96.5f, 64.25f});
        b.sync(step.now);
        if (step.sent) ++expected;
        EXPECT_EQ(b.registrations.size(), expected);
        EXPECT_EQ(b.online.registeredEnemyIds.contains(1000301), step.listedNow);
    }
    ASSERT_FALSE(b.registrations.empty());
    const EnemyRegistration& r = b.registrations[0];
    EXPECT_EQ(r.netId, 1000301);
    EXPECT_EQ(r.roomIndex, 3);
    EXPECT_EQ(r.type, 0);
    EXPECT_FLOAT_EQ(r.x, 96.5f);
    EXPECT_FLOAT_EQ(r.y, 64.25f);
    EXPECT_EQ(r.maxHp, 80);
    EXPECT_EQ(r.dir8, 3);
    EXPECT_TRUE(b.batches.empty());  // only the authority reports motion
}

// An enemy killed here before any registration left (spawned and shot down while the link was
// down) must not be offered: the server would create it alive at full health and bring it back.
TEST(OnlineEnemySync, AnEnemyKilledBeforeTheServerKnewItIsNotRegistered) {
    EnemySyncBench b;
    Enemy& dead = b.local(500000001);
    dead.alive = false;
    dead.hp = -12;
    b.local(500000002);
    b.sync(1000);
    b.sync(1600);
    ASSERT_EQ(b.registrations.size(), 2u);  // the living one, twice 500 ms apart
    EXPECT_EQ(b.registrations[0].netId, 500000002);
    EXPECT_EQ(b.registrations[1].netId, 500000002);
    EXPECT_FALSE(b.find(500000001)->alive);
    EXPECT_FALSE(b.online.registeredEnemyIds.contains(500000001));
}

TEST(OnlineEnemySync, AnEnemyListedInAnotherRoomIsStillRegisteredAndRoomsAboveTenCountAsZero) {
    EnemySyncBench b;
    b.room = 11;
    b.local(1000301);
    b.listed(1000301, Vec2{100.0f, 100.0f}, 11);  // the server files it under room 11: not this room
    b.sync(1000);
    ASSERT_EQ(b.registrations.size(), 1u);
    EXPECT_EQ(b.registrations[0].roomIndex, 0);
    EXPECT_FALSE(b.online.registeredEnemyIds.contains(1000301));
}

TEST(OnlineEnemySync, AuthorityBatchesHoldAtMost48LivingEnemiesAndComeMoreThan99MsApart) {
    EnemySyncBench b;
    b.authority = true;
    for (int i = 0; i < 60; ++i) {
        Enemy& e = b.local(1000300 + i, Vec2{10.0f * static_cast<float>(i), 50.0f});
        if (i == 2) {  // a corpse whose death was applied is not reported
            e.alive = false;
            e.serverGone = true;
        }
        b.listed(1000300 + i, e.pos);
    }
    b.local(0);  // no net id: never offered
    struct Step {
        std::uint64_t now;
        bool batch;
    };
    const Step steps[] = {{99, false}, {100, true}, {150, false}, {199, false}, {200, true}, {299, false}, {400, true}};
    std::size_t expected = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now);
        b.sync(step.now);
        if (step.batch) ++expected;
        ASSERT_EQ(b.batches.size(), expected);
    }
    EXPECT_EQ(b.online.lastEnemyBatchMs, 400u);
    const EnemySyncBatchSent& first = b.batches[0];
    EXPECT_EQ(first.room, 3);
    ASSERT_EQ(first.entries.size(), 48u);
    EXPECT_EQ(first.entries[0].netId, 1000300);
    EXPECT_EQ(first.entries[2].netId, 1000303);  // the corpse is skipped
    EXPECT_EQ(first.entries[47].netId, 1000348);
    EXPECT_FLOAT_EQ(first.entries[47].x, 480.0f);
    EXPECT_TRUE(b.registrations.empty());
}

TEST(OnlineEnemySync, ADueBatchWithNothingToSayStillStampsItsTime) {
    EnemySyncBench b;
    b.authority = true;
    b.local(1000301);  // unknown to the server: registered, not batched
    b.sync(500);
    EXPECT_TRUE(b.batches.empty());
    EXPECT_EQ(b.online.lastEnemyBatchMs, 500u);
    EXPECT_EQ(b.registrations.size(), 1u);
}

TEST(OnlineEnemySync, AServerRecordWithoutALocalEnemyCreatesAnEngagedOne) {
    EnemySyncBench b;
    RealtimeEnemyState& r = b.listed(1000377, Vec2{200.0f, 140.0f});
    r.type = 12;      // clamped to 7
    r.hp = 5000;      // clamped to the maximum
    r.maxHp = 3200;
    r.eliteTier = 6;  // clamped to 4
    r.dir8 = -1;      // clamped to 0
    r.part1Hp = 40;
    r.part1MaxHp = 0;  // at least 1
    b.sync(1000);
    ASSERT_EQ(b.core.enemies.size(), 1u);
    const Enemy& e = b.core.enemies[0];
    EXPECT_EQ(e.netId, 1000377);
    EXPECT_EQ(e.type, 7);
    EXPECT_FLOAT_EQ(e.pos.x, 200.0f);  // a fresh enemy already stands where the server says
    EXPECT_FLOAT_EQ(e.pos.y, 140.0f);
    EXPECT_EQ(e.maxHp, 3200);
    EXPECT_EQ(e.hp, 3200);
    EXPECT_EQ(e.eliteTier, 4);
    EXPECT_EQ(e.dir8, 0);
    EXPECT_TRUE(e.alive);
    EXPECT_FLOAT_EQ(e.targetPos.x, 200.0f);
    EXPECT_FLOAT_EQ(e.targetPos.y, 100.0f);
    EXPECT_FLOAT_EQ(e.navGoal.y, 100.0f);
    EXPECT_FLOAT_EQ(e.facing.x, 0.0f);
    EXPECT_FLOAT_EQ(e.facing.y, -1.0f);
    EXPECT_EQ(e.awareState, 3);
    EXPECT_FLOAT_EQ(e.awareness, 1.0f);
    EXPECT_FLOAT_EQ(e.corpseDuration, 6.0f);
    EXPECT_FLOAT_EQ(e.meleeCooldown, 0.7f);
    EXPECT_EQ(e.partHp[0].hp, 40);
    EXPECT_EQ(e.partHp[0].max, 1);
    EXPECT_EQ(e.partHp[2].hp, 160);
    EXPECT_EQ(e.partHp[2].max, 160);
    EXPECT_EQ(e.bossPhase, 1);
    EXPECT_EQ(e.strafeSign, 1);
    EXPECT_TRUE(b.online.registeredEnemyIds.contains(1000377));
    EXPECT_TRUE(b.online.serverAliveEnemyIds.contains(1000377));

    // Records of other rooms are ignored; a second call creates no twin.
    b.listed(1000378, Vec2{0.0f, 0.0f}, 4);
    b.sync(1100);
    EXPECT_EQ(b.core.enemies.size(), 1u);
}

TEST(OnlineEnemySync, AClientThatIsNotTheAuthoritySteersTowardTheServer) {
    struct Case {
        const char* what;
        bool authority;
        Vec2 server;
        Vec2 pos;
        Vec2 velocity;
        Vec2 facing;
    };
    // Local enemy at (100, 100) with velocity (20, 0) and facing (0, 1).
    const Case cases[] = {
        {"within the dead zone", false, {100.3f, 100.0f}, {100.144f, 100.0f}, {7.0f, 0.0f}, {0.0f, 1.0f}},
        {"near", false, {110.0f, 100.0f}, {104.8f, 100.0f}, {100.0f, 0.0f}, {1.0f, 0.0f}},
        {"95 away still blends", false, {100.0f, 195.0f}, {100.0f, 145.6f}, {0.0f, 950.0f}, {0.0f, 1.0f}},
        {"far jumps", false, {100.0f, 200.0f}, {100.0f, 200.0f}, {0.0f, 1000.0f}, {0.0f, 1.0f}},
        {"the authority keeps its own", true, {100.0f, 200.0f}, {100.0f, 100.0f}, {20.0f, 0.0f}, {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemySyncBench b;
        b.authority = c.authority;
        Enemy& e = b.local(1000301);
        e.velocity = Vec2{20.0f, 0.0f};
        e.facing = Vec2{0.0f, 1.0f};
        b.listed(1000301, c.server);
        b.sync(1000);
        const Enemy& after = b.core.enemies[0];
        EXPECT_NEAR(after.pos.x, c.pos.x, 1e-3f);
        EXPECT_NEAR(after.pos.y, c.pos.y, 1e-3f);
        EXPECT_NEAR(after.velocity.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(after.velocity.y, c.velocity.y, 1e-3f);
        EXPECT_NEAR(after.facing.x, c.facing.x, 1e-5f);
        EXPECT_NEAR(after.facing.y, c.facing.y, 1e-5f);
    }
}

TEST(OnlineEnemySync, ServerNumbersAreCopiedAndAliveIsRestoredUnlessTheDeathWasApplied) {
    EnemySyncBench b;
    Enemy& e = b.local(1000301);
    e.alive = false;  // died locally before the server knew it
    Enemy& gone = b.local(1000302);
    gone.alive = false;
    gone.serverGone = true;
    RealtimeEnemyState& r = b.listed(1000301);
    r.hp = -5;
    r.maxHp = 0;
    r.eliteTier = -2;
    r.dir8 = 11;
    r.part3Hp = 70;
    r.part3MaxHp = 150;
    b.listed(1000302);
    b.sync(1000);
    const Enemy& a = *b.find(1000301);
    EXPECT_EQ(a.maxHp, 1);
    EXPECT_EQ(a.hp, 0);
    EXPECT_EQ(a.eliteTier, 0);
    EXPECT_EQ(a.dir8, 7);
    EXPECT_EQ(a.partHp[2].hp, 70);
    EXPECT_EQ(a.partHp[2].max, 150);
    EXPECT_TRUE(a.alive);
    EXPECT_FALSE(b.find(1000302)->alive);
    EXPECT_TRUE(b.online.serverAliveEnemyIds.contains(1000302));
    EXPECT_TRUE(b.killed.empty());
}

TEST(OnlineEnemySync, TheServersDeathRecordKillsTheEnemyOnceWithExperienceOnce) {
    EnemySyncBench b;
    MissionRuntimeState mission;
    CombatLoadoutState combat;
    FrontendState frontend;
    b.core.profile.level = 10;
    int deathSounds = 0;
    EnemyDamageScene damage{b.core, mission, combat, b.online, frontend, true,
                            [&deathSounds](Sfx sfx, float, float, float) { deathSounds += sfx == Sfx::enemyDeath; },
                            {}, {}, {}, {}, {}, {}, {}, {}, {}};
    b.local(1000301);
    b.local(1000302);
    b.listed(1000301);
    b.sync(1000);  // seen alive
    b.serverEnemies[0].alive = false;
    b.serverEnemies[0].hp = 0;
    RealtimeEnemyState& unseen = b.listed(1000302);
    unseen.alive = false;  // killed before this client ever saw it alive
    unseen.hp = 0;
    for (std::uint64_t now : {1100u, 1200u, 1300u}) {
        OnlineEnemySyncScene s = b.scene(now);
        s.enemyKilled = [&damage](Enemy& e) { handleAuthoritativeEnemyDeath(damage, e); };
        syncOnlineEnemiesAndLoot(s);
    }
    EXPECT_FALSE(b.find(1000301)->alive);
    EXPECT_TRUE(b.find(1000301)->serverGone);
    EXPECT_FALSE(b.find(1000302)->alive);
    EXPECT_EQ(deathSounds, 2);          // each death played once
    EXPECT_EQ(b.core.profile.xp, 24);   // only the enemy seen alive pays
    EXPECT_FALSE(b.online.serverAliveEnemyIds.contains(1000302));
}

TEST(OnlineEnemySync, SentinelComponentLossesShowTheirBannersOnTheLunarMission) {
    struct Case {
        const char* what;
        const char* mission;
        EnemyType type;
        std::array<int, 3> serverParts;
        const char* banner;
        float seconds;
    };
    const Case cases[] = {
        {"coil pod", "lunar_outpost", EnemyType::Warden, {0, 100, 160}, "SENTINEL // COIL POD DESTROYED", 1.35f},
        {"missile rack", "lunar_outpost", EnemyType::Warden, {100, -3, 160}, "SENTINEL // MISSILE RACK DESTROYED", 1.35f},
        {"pod and vanes: the last one stays", "lunar_outpost", EnemyType::Warden, {0, 100, 0},
         "SENTINEL // REACTOR VANES COLLAPSED", 1.55f},
        {"still standing", "lunar_outpost", EnemyType::Warden, {1, 100, 160}, "", 0.0f},
        {"another mission", "warehouse_13", EnemyType::Warden, {0, 0, 0}, "", 0.0f},
        {"not the warden", "lunar_outpost", EnemyType::Brute, {0, 0, 0}, "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemySyncBench b;
        b.missionId = c.mission;
        b.core.statusText = "";
        b.core.statusTimer = 0.0f;
        Enemy& e = b.local(1090300);
        e.type = static_cast<std::int32_t>(c.type);
        RealtimeEnemyState& r = b.listed(1090300);
        r.type = e.type;
        r.part1Hp = c.serverParts[0];
        r.part2Hp = c.serverParts[1];
        r.part3Hp = c.serverParts[2];
        b.sync(1000);
        EXPECT_EQ(b.core.statusText, c.banner);
        EXPECT_FLOAT_EQ(b.core.statusTimer, c.seconds);
        b.core.statusText = "";
        b.sync(1100);  // a component already at 0 does not announce again
        EXPECT_EQ(b.core.statusText, "");
    }
}

TEST(OnlineEnemySync, AfterAReconnectEnemiesKilledMeanwhileAreSilencedOnceTheCleanUpIsDue) {
    EnemySyncBench b;
    Enemy& e = b.local(1000301);
    e.corpseTimer = 0.7f;
    b.online.serverAliveEnemyIds.insert(1000301);  // seen alive before the link went down
    b.local(1000302);                               // never seen: registered as usual
    b.online.resyncPending = true;
    b.online.resyncAfterMs = 2000;

    b.sync(1999);  // not yet due: both offered to the server again
    EXPECT_TRUE(b.find(1000301)->alive);
    EXPECT_EQ(b.registrations.size(), 2u);
    EXPECT_TRUE(b.online.resyncPending);

    b.sync(2000);
    const Enemy& silenced = *b.find(1000301);
    EXPECT_FALSE(silenced.alive);
    EXPECT_EQ(silenced.hp, 0);
    EXPECT_FLOAT_EQ(silenced.corpseTimer, 0.0f);  // no corpse
    EXPECT_TRUE(silenced.serverGone);
    EXPECT_TRUE(b.find(1000302)->alive);
    EXPECT_TRUE(b.killed.empty());  // no death road, no reward
    EXPECT_FALSE(b.online.resyncPending);
    EXPECT_EQ(b.online.resyncAfterMs, 0u);

    // Its death is final: it is never offered to the server again as a new enemy, while the
    // living one still is until the server lists it.
    b.registrations.clear();
    for (std::uint64_t now : {2600u, 3100u, 3600u}) b.sync(now);
    ASSERT_EQ(b.registrations.size(), 3u);
    for (const EnemyRegistration& r : b.registrations) EXPECT_EQ(r.netId, 1000302);
    EXPECT_FALSE(b.find(1000301)->alive);
}

RealtimeLootState enemySyncLoot(std::int64_t id, int room, int type, int rarity, int count) {
    RealtimeLootState r;
    r.lootId = id;
    r.roomIndex = room;
    r.x = 40.0f + static_cast<float>(id);
    r.y = 80.0f;
    r.itemType = type;
    r.rarity = rarity;
    r.count = count;
    r.seed = 0xfeedfacecafeULL + static_cast<std::uint64_t>(id);
    return r;
}

TEST(OnlineEnemySync, ServerLootIsLaidOutOnceWithClampedItems) {
    EnemySyncBench b;
    b.serverLoot.push_back(enemySyncLoot(27, 3, 13, 2, 0));   // count 0 spawns 1
    b.serverLoot.push_back(enemySyncLoot(28, 3, 60, 9, 4));   // type and rarity clamped
    b.serverLoot.push_back(enemySyncLoot(29, 4, 13, 0, 1));   // another room
    b.serverLoot.push_back(enemySyncLoot(30, 3, 29, 1, 1));   // claimed by this client
    b.online.claimedLootIds.insert(30);
    b.sync(1000);
    ASSERT_EQ(b.core.pickups.size(), 2u);
    const Pickup& p = b.core.pickups[0];
    EXPECT_FLOAT_EQ(p.pos.x, 67.0f);
    EXPECT_FLOAT_EQ(p.pos.y, 80.0f);
    EXPECT_EQ(p.item.type, ItemType{13});
    EXPECT_EQ(p.item.rarity, Rarity::rare);
    EXPECT_EQ(p.item.count, 1);
    EXPECT_EQ(p.item.seed, 0xfeedfacecafeULL + 27);
    EXPECT_TRUE(p.item.uuid.empty());
    EXPECT_EQ(p.kind, itemIcon(ItemType{13}));
    EXPECT_TRUE(p.active);
    EXPECT_TRUE(p.hasItem);
    EXPECT_FLOAT_EQ(p.bob, 1.0f * 0.17f);  // 27 mod 13
    EXPECT_FLOAT_EQ(p.collectDelay, 0.05f);
    EXPECT_EQ(p.serverLootId, 27);
    const Pickup& q = b.core.pickups[1];
    EXPECT_EQ(q.item.type, ItemType{47});
    EXPECT_EQ(q.item.rarity, Rarity{3});
    EXPECT_EQ(q.item.count, 4);
    EXPECT_FLOAT_EQ(q.bob, 2.0f * 0.17f);

    b.sync(1100);  // already lying: no second copy
    ASSERT_EQ(b.core.pickups.size(), 2u);

    // Picked up: the pickup code marks it taken and claims it; the server's list still names
    // it, yet it never comes back.
    b.core.pickups[0].active = false;
    b.online.claimedLootIds.insert(27);
    b.sync(1200);
    EXPECT_EQ(b.core.pickups.size(), 2u);
}

// A drop the server lists no more was taken by another operative and goes at once; after a
// reconnect, whose loot list is empty until the first snapshot, only at the clean-up's time.
TEST(OnlineEnemySync, LootTheServerDropsGoesAtOnceOrAfterAReconnectAtTheCleanUp) {
    EnemySyncBench b;
    Pickup local;  // a local drop without a server id
    local.active = true;
    b.core.pickups.push_back(local);
    b.serverLoot.push_back(enemySyncLoot(41, 3, 5, 0, 1));
    b.serverLoot.push_back(enemySyncLoot(42, 3, 6, 0, 1));
    b.serverLoot.push_back(enemySyncLoot(43, 3, 7, 0, 1));
    b.sync(1000);
    ASSERT_EQ(b.core.pickups.size(), 4u);

    b.serverLoot.erase(b.serverLoot.begin());  // 41 taken by someone else
    b.sync(1100);
    ASSERT_EQ(b.core.pickups.size(), 3u);
    EXPECT_EQ(b.core.pickups[0].serverLootId, 0);
    EXPECT_EQ(b.core.pickups[1].serverLootId, 42);
    EXPECT_EQ(b.core.pickups[2].serverLootId, 43);

    b.serverLoot.erase(b.serverLoot.begin() + 1);  // 43 gone as well, while a reconnect is pending
    b.online.resyncPending = true;
    b.online.resyncAfterMs = 1700;
    b.sync(1699);
    EXPECT_EQ(b.core.pickups.size(), 3u);
    b.sync(1700);
    ASSERT_EQ(b.core.pickups.size(), 2u);
    EXPECT_EQ(b.core.pickups[0].serverLootId, 0);
    EXPECT_EQ(b.core.pickups[1].serverLootId, 42);
    EXPECT_FALSE(b.online.resyncPending);
}

TEST(OnlineEnemySync, LootPickedUpIsClaimedAndNeverLaidOutAgain) {
    EnemySyncBench b;
    MissionRuntimeState mission;
    CombatLoadoutState combat;
    std::vector<SoundCue> sounds;
    std::vector<std::int64_t> claims;
    LootContext loot{b.core, mission, b.online, combat, sounds, [&claims](std::int64_t id) { claims.push_back(id); }};
    RealtimeLootState medkit = enemySyncLoot(61, 3, 1, 0, 2);
    medkit.x = b.core.playerPos.x;
    medkit.y = b.core.playerPos.y;
    b.serverLoot.push_back(medkit);
    b.sync(1000);
    ASSERT_EQ(b.core.pickups.size(), 1u);

    updatePickups(loot, 0.1f);  // the collection delay has run down: the player claims it
    EXPECT_EQ(claims, std::vector<std::int64_t>{61});
    EXPECT_TRUE(b.online.claimedLootIds.contains(61));

    b.securedLoot = {61};
    b.sync(1100);  // granted; the server has not yet dropped it from its list
    EXPECT_FALSE(b.core.pickups[0].active);
    EXPECT_EQ(b.collected.size(), 1u);
    b.core.pickups.erase(b.core.pickups.begin());
    b.sync(1200);
    EXPECT_TRUE(b.core.pickups.empty());
}

// A claim is one datagram and may be lost on the way: while the server still lists a loot this
// client took, the claim goes out again every LOOT_CLAIM_RETRY_MS, until the server answers that
// it is secured or lists it no more. The loot is never laid out again meanwhile.
TEST(OnlineEnemySync, ALostLootClaimIsSentAgainUntilTheServerAnswers) {
    EnemySyncBench b;
    b.serverLoot.push_back(enemySyncLoot(61, 3, 1, 0, 2));
    b.serverLoot.push_back(enemySyncLoot(62, 4, 1, 0, 2));  // taken in the room before
    b.serverLoot.push_back(enemySyncLoot(63, 3, 1, 0, 2));  // not taken: nothing to claim
    b.online.claimedLootIds = {61, 62};  // both taken, both first claims lost
    b.sync(1000);  // the pickup's own claim has only just gone out
    EXPECT_TRUE(b.claimsSent.empty());
    b.sync(1499);
    EXPECT_TRUE(b.claimsSent.empty());
    b.sync(1500);
    EXPECT_EQ(b.claimsSent, (std::vector<std::int64_t>{61, 62}));
    b.sync(1999);
    EXPECT_EQ(b.claimsSent.size(), 2u);

    b.securedLoot = {61};  // the server answers for 61, still listing it
    b.sync(2000);
    EXPECT_EQ(b.claimsSent, (std::vector<std::int64_t>{61, 62, 62}));
    EXPECT_TRUE(b.securedLoot.empty());

    b.serverLoot.erase(b.serverLoot.begin() + 1);  // 62 listed no more
    b.sync(2500);
    b.sync(5000);
    EXPECT_EQ(b.claimsSent.size(), 3u);
    ASSERT_EQ(b.core.pickups.size(), 1u);  // only 63, never the taken ones
    EXPECT_EQ(b.core.pickups[0].serverLootId, 63);
}

// A personal drop claimed here, lying at the player's feet: the rare rifle of loot id 71 in room 3.
struct PendingClaimBench : EnemySyncBench {
    MissionRuntimeState mission;
    CombatLoadoutState combat;
    std::vector<SoundCue> sounds;
    std::vector<std::int64_t> claims;

    void claimTheRifle() {
        mission.room = room;
        RealtimeLootState rifle = enemySyncLoot(71, room, toInt(ItemType::rifle), 2, 1);
        rifle.x = core.playerPos.x;
        rifle.y = core.playerPos.y;
        serverLoot.push_back(rifle);
        sync(1000);
        LootContext loot{core, mission, online, combat, sounds, [this](std::int64_t id) { claims.push_back(id); }};
        updatePickups(loot, 0.1f);
        updatePickups(loot, 0.1f);  // standing on it: claimed once
    }
    RemoteOnlineActor& partner(const char* name, Vec2 at, int roomIndex) {
        RemoteOnlineActor a;
        a.playerId = 202;
        a.name = name;
        a.roomIndex = roomIndex;
        a.netPos = at;
        a.displayPos = at;
        online.remoteActors.push_back(a);
        return online.remoteActors.back();
    }
};

// Claimed is not kept: until the session grants the claim the drop stays on the floor and out of
// the pack, and the claim goes out again while the session still lists the drop; the grant puts
// it in the pack and says how it is kept.
TEST(OnlineEnemySync, AClaimedDropGoesIntoThePackOnlyWhenTheSessionGrantsIt) {
    PendingClaimBench b;
    b.claimTheRifle();
    EXPECT_EQ(b.claims, std::vector<std::int64_t>{71});
    EXPECT_EQ(b.core.statusText, "RARE RIFLE // PERSONAL LOOT // CLAIM PENDING");
    for (std::uint64_t now = 1000; now <= 3000; now += 100) b.sync(now);
    EXPECT_TRUE(b.collected.empty()) << "nothing in the pack before the session answers";
    ASSERT_EQ(b.core.pickups.size(), 1u);
    EXPECT_TRUE(b.core.pickups[0].active) << "the drop still lies there";
    EXPECT_GE(b.claimsSent.size(), 3u) << "the claim is asked again while unanswered";
    EXPECT_EQ(b.online.pendingLootClaims.count(71), 1u);

    b.securedLoot = {71};
    b.sync(3100);
    ASSERT_EQ(b.collected.size(), 1u);
    EXPECT_EQ(b.collected[0].type, ItemType::rifle);
    EXPECT_EQ(b.collected[0].seed, 0xfeedfacecafeULL + 71);
    EXPECT_FALSE(b.core.pickups[0].active);
    EXPECT_EQ(b.core.statusText, "RARE RIFLE // PERSONAL LOOT // EXTRACT TO KEEP");
    EXPECT_TRUE(b.online.pendingLootClaims.empty());
    const std::size_t asked = b.claimsSent.size();
    b.serverLoot.clear();  // the session lists it no more
    for (std::uint64_t now = 3200; now <= 6000; now += 100) b.sync(now);
    EXPECT_EQ(b.claimsSent.size(), asked) << "a granted claim is not asked again";
    EXPECT_EQ(b.collected.size(), 1u);
    EXPECT_TRUE(b.core.pickups.empty());
}

// The session lists the claimed drop no more without granting it here: it is gone from the floor
// at once, the claim is asked again for a while (a grant whose answer was lost is answered
// again), and then the drop is said to be a partner's: by name when one stood at it as it went.
TEST(OnlineEnemySync, ADropTheSessionGaveAPartnerIsSaidTakenAndNeverReachesThePack) {
    struct Case {
        const char* what;
        float partnerOffset;  // from the drop; negative: no partner
        int partnerRoom;
        std::uint64_t grantAtMs;  // 0: never
        bool packTakes;
        const char* banner;
    };
    const Case cases[] = {
        {"a partner on the drop", 6.0f, 3, 0, true, "RARE RIFLE // TAKEN BY JUNIPER"},
        {"a partner far off", 300.0f, 3, 0, true, "RARE RIFLE // CLAIMED BY A PARTNER"},
        {"a partner in another room", 6.0f, 4, 0, true, "RARE RIFLE // CLAIMED BY A PARTNER"},
        {"nobody", -1.0f, 3, 0, true, "RARE RIFLE // CLAIMED BY A PARTNER"},
        {"the grant's answer lost, answered when asked again", 6.0f, 3, 1600, true,
         "RARE RIFLE // PERSONAL LOOT // EXTRACT TO KEEP"},
        {"granted into a pack filled meanwhile", 6.0f, 3, 1600, false, "PACK FULL - EXTRACT OR DROP LOOT"},
        {"granted only after it was said taken", 6.0f, 3, 1100 + LOOT_CLAIM_VERDICT_MS + 300, true,
         "RARE RIFLE // PERSONAL LOOT // EXTRACT TO KEEP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PendingClaimBench b;
        b.claimTheRifle();
        b.packTakes = c.packTakes;
        if (c.partnerOffset >= 0.0f) {
            b.partner("Juniper", b.core.playerPos + Vec2{c.partnerOffset, 0.0f}, c.partnerRoom);
        }
        b.serverLoot.clear();  // the session's next snapshot lists it no more
        b.sync(1100);
        EXPECT_TRUE(b.core.pickups.empty()) << "gone from the floor at once";
        if (!b.online.remoteActors.empty()) b.online.remoteActors[0].netPos = Vec2{900.0f, 900.0f};  // walks off
        for (std::uint64_t now = 1200; now <= 1100 + LOOT_CLAIM_VERDICT_MS + 500; now += 100) {
            if (now == c.grantAtMs) b.securedLoot = {71};
            b.sync(now);
        }
        EXPECT_EQ(b.core.statusText, c.banner);
        EXPECT_TRUE(b.online.pendingLootClaims.empty());
        EXPECT_EQ(b.online.claimedLootIds.count(71), 1u) << "never laid out again";
        if (c.grantAtMs == 0) {
            EXPECT_TRUE(b.collected.empty());
            EXPECT_TRUE(b.core.pickups.empty());
            EXPECT_GE(b.claimsSent.size(), 1u) << "the claim was asked again before the verdict";
        } else if (c.packTakes) {
            EXPECT_EQ(b.collected.size(), 1u);
        } else {
            // Granted, yet no room: it lies at the operative's feet as its own loot.
            ASSERT_EQ(b.core.pickups.size(), 1u);
            EXPECT_TRUE(b.core.pickups[0].active);
            EXPECT_EQ(b.core.pickups[0].serverLootId, 0);
            EXPECT_EQ(b.core.pickups[0].item.type, ItemType::rifle);
            EXPECT_FLOAT_EQ(b.core.pickups[0].pos.x, b.core.playerPos.x);
        }
    }
}

// The session lists the claimed drop no more, then lists it again (a snapshot that came late),
// then no more: the wait for the verdict starts again as it goes again, and runs whole before the
// drop is said to be a partner's.
TEST(OnlineEnemySync, ADropListedAgainWaitsTheWholeVerdictTimeAfterItGoesAgain) {
    PendingClaimBench b;
    b.claimTheRifle();
    const std::string pending = b.core.statusText;
    const RealtimeLootState rifle = b.serverLoot.back();
    b.serverLoot.clear();
    std::uint64_t now = 1100;
    for (; now < 1100 + LOOT_CLAIM_VERDICT_MS - 100; now += 100) b.sync(now);
    b.serverLoot.push_back(rifle);  // listed again, just before the verdict
    b.sync(now);
    now += 100;
    b.serverLoot.clear();  // and gone again
    const std::uint64_t goneAgain = now;
    for (; now < goneAgain + LOOT_CLAIM_VERDICT_MS; now += 100) {
        b.sync(now);
        ASSERT_EQ(b.online.pendingLootClaims.count(71), 1u) << "said a partner's " << now - goneAgain << " ms after it went again";
        ASSERT_EQ(b.core.statusText, pending);
    }
    b.sync(goneAgain + LOOT_CLAIM_VERDICT_MS);
    EXPECT_TRUE(b.online.pendingLootClaims.empty());
    EXPECT_EQ(b.core.statusText, "RARE RIFLE // CLAIMED BY A PARTNER");
    EXPECT_TRUE(b.collected.empty());
}

// The same rules against a real realtime client and a session peer of our own: the packets the
// server receives, and the server's records reaching the game through the client's views.
struct EnemySyncSession {
    test::LoopbackSessionPeer peer;
    RealtimeClient client;

    EnemySyncSession() { EXPECT_TRUE(client.open(peer.endpoint(), "tkt", 55, 7)) << client.lastError; }

    std::vector<std::string> sent(std::size_t count) {
        EXPECT_TRUE(peer.waitForCaptured(count, test::HANG_GUARD_MS));
        return peer.captured();
    }

    // The peer answers; the client drains until it has taken every datagram the peer sent, this
    // one and the hello's answer before it (loopback delivery may lag behind the send).
    void serverSays(const std::string& text) {
        ASSERT_TRUE(peer.send(text));
        bool drained = true;
        // On its way already: waited for under the hang guard only.
        ASSERT_TRUE(test::waitUntil([&] {
            drained = drained && client.drainSnapshots();
            return !drained || client.packetsReceived >= peer.sentToClient();
        })) << "the client never received " << text;
        ASSERT_TRUE(drained) << client.lastError;
    }

    OnlineEnemySyncScene scene(EnemySyncBench& b, std::uint64_t nowMs) {
        return OnlineEnemySyncScene{b.core,
                                    b.online,
                                    client.enemies,
                                    client.loot,
                                    client.authorityId == 7,
                                    b.room,
                                    b.missionId,
                                    nowMs,
                                    onlineEnemySyncSenders(client),
                                    [&b](Enemy& e) { b.killed.push_back(e.netId); },
                                    {}};
    }
};

TEST(OnlineEnemySyncSession, RegistrationAndBatchPacketsAsTheServerReceivesThem) {
    EnemySyncSession session;
    EnemySyncBench b;
    Enemy& e = b.local(1000301, Vec2{96.5f, 64.25f});
    e.maxHp = 120;
    e.eliteTier = 2;
    e.dir8 = 5;
    {
        OnlineEnemySyncScene s = session.scene(b, 1000);
        syncOnlineEnemiesAndLoot(s);
    }
    auto packets = session.sent(1);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], "R|tkt|1000301|3|0|96.50|64.25|120|2|5");

    // The server lists the enemy and names this client its authority.
    ASSERT_NO_FATAL_FAILURE(session.serverSays(
        "W|55|0|0|7\n"
        "E|1000301|3|0|96.5|64.25|120|120|1|2|5|100|100|100|100|160|160"));
    b.local(1000302, Vec2{-3.0f, 7.25f}).dir8 = 9;  // written as 7
    ASSERT_NO_FATAL_FAILURE(session.serverSays(
        "W|55|0|0|7\n"
        "E|1000301|3|0|96.5|64.25|120|120|1|2|5|100|100|100|100|160|160\n"
        "E|1000302|3|0|-3|7.25|80|80|1|0|7|100|100|100|100|160|160"));
    {
        OnlineEnemySyncScene s = session.scene(b, 1200);
        syncOnlineEnemiesAndLoot(s);
    }
    packets = session.sent(2);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[1], "B|tkt|3|1000301,96.50,64.25,5;1000302,-3.00,7.25,7");
    EXPECT_TRUE(b.online.registeredEnemyIds.contains(1000302));
}

TEST(OnlineEnemySyncSession, AHitOnAServerOwnedEnemyIsSentAndTheServersDeathKillsItOnce) {
    EnemySyncSession session;
    EnemySyncBench b;
    MissionRuntimeState mission;
    mission.room = 3;
    CombatLoadoutState combat;
    FrontendState frontend;
    b.core.profile.level = 10;
    int deaths = 0;
    EnemyDamageScene damage{b.core,
                            mission,
                            combat,
                            b.online,
                            frontend,
                            session.client.socketFd >= 0,
                            [&deaths](Sfx sfx, float, float, float) { deaths += sfx == Sfx::enemyDeath; },
                            {},
                            [&session](std::int64_t netId, int room, int dealt, int source, int zone, Vec2 point) {
                                session.client.hitEnemy(netId, room, dealt, source, zone, point.x, point.y);
                            },
                            {}, {}, {}, {}, {}, {}, {}};
    b.local(1000301, Vec2{96.5f, 64.25f});
    session.client.sendPacket("Q|tkt");  // the peer learns where the client is
    ASSERT_TRUE(session.peer.waitForCaptured(1, test::HANG_GUARD_MS));
    ASSERT_NO_FATAL_FAILURE(session.serverSays("W|55|0|0|9\nE|1000301|3|0|96.5|64.25|80|80|1|0|3|100|100|100|100|160|160"));
    auto sync = [&](std::uint64_t now) {
        OnlineEnemySyncScene s = session.scene(b, now);
        s.enemyKilled = [&damage](Enemy& e) { handleAuthoritativeEnemyDeath(damage, e); };
        syncOnlineEnemiesAndLoot(s);
    };
    sync(1000);
    ASSERT_TRUE(b.online.registeredEnemyIds.contains(1000301));

    damageEnemy(damage, b.core.enemies[0], Vec2{96.0f, 50.0f}, 30, HitZone::Torso, 1);
    auto packets = session.sent(2);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[1], "H|tkt|1000301|3|30|1|2|96.00|50.00|1");
    EXPECT_EQ(b.core.enemies[0].hp, 80);  // not applied here: the server decides
    EXPECT_TRUE(b.core.enemies[0].alive);

    ASSERT_NO_FATAL_FAILURE(session.serverSays("D|55|1000301|3"));
    for (std::uint64_t now : {1100u, 1200u}) sync(now);
    EXPECT_FALSE(b.core.enemies[0].alive);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(b.core.profile.xp, 24);
    ASSERT_EQ(b.core.enemies.size(), 1u);
}

TEST(OnlineEnemySyncSession, LootFromTheServerSnapshotAppearsInTheRoom) {
    EnemySyncSession session;
    EnemySyncBench b;
    session.client.sendPacket("Q|tkt");
    ASSERT_TRUE(session.peer.waitForCaptured(1, test::HANG_GUARD_MS));
    ASSERT_NO_FATAL_FAILURE(session.serverSays("W|55|0|0|9\nL|88|3|320.5|96|13|1|0|4242\nL|89|5|0|0|13|1|1|0"));
    OnlineEnemySyncScene s = session.scene(b, 1000);
    syncOnlineEnemiesAndLoot(s);
    ASSERT_EQ(b.core.pickups.size(), 1u);
    EXPECT_EQ(b.core.pickups[0].serverLootId, 88);
    EXPECT_FLOAT_EQ(b.core.pickups[0].pos.x, 320.5f);
    EXPECT_EQ(b.core.pickups[0].item.count, 1);
    EXPECT_EQ(b.core.pickups[0].item.seed, 4242u);
}

// The claim of a taken loot the server still lists reaches the server again, and the server's
// answer that the loot is secured ends it.
TEST(OnlineEnemySyncSession, ALootClaimGoesOutAgainUntilTheServerSaysItIsSecured) {
    EnemySyncSession session;
    EnemySyncBench b;
    session.client.sendPacket("Q|tkt");
    ASSERT_TRUE(session.peer.waitForCaptured(1, test::HANG_GUARD_MS));
    ASSERT_NO_FATAL_FAILURE(session.serverSays("W|55|0|0|9\nL|88|3|320.5|96|13|1|0|4242"));
    b.online.claimedLootIds.insert(88);  // taken; its claim was lost on the way
    const auto sync = [&](std::uint64_t now) {
        OnlineEnemySyncScene s = session.scene(b, now);
        syncOnlineEnemiesAndLoot(s);
    };
    sync(1000);
    sync(1000 + LOOT_CLAIM_RETRY_MS);
    const std::vector<std::string> packets = session.sent(2);
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[1], "C|tkt|88");

    ASSERT_NO_FATAL_FAILURE(session.serverSays("K|88|secured"));
    sync(1000 + 2 * LOOT_CLAIM_RETRY_MS);
    sync(1000 + 3 * LOOT_CLAIM_RETRY_MS);
    // No third claim: a short look, as a claim already sent would be on the loopback by then.
    EXPECT_FALSE(session.peer.waitForCaptured(3, 200));
    EXPECT_TRUE(b.core.pickups.empty());
}

}  // namespace
}  // namespace vn
