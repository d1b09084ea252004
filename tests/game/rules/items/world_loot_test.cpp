// World loot: pickup placement, starting supplies, enemy drops, cache opening, collecting
// into the reserve and the run pack, and the per-frame pickup update with personal loot.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include "game/rules/items/loot_rolls.h"
#include "game/rules/items/world_loot.h"
#include "item_stacks.h"

namespace vn {
namespace {

using test::stackOf;

// Shared state for the loot tests. ctx works on the members themselves, so a test can change
// mission, combat or the core between calls and the next call through ctx sees it. ctx is built
// from the members above it, so it has to stay declared after them.
struct LootFixture : ::testing::Test {
    std::unique_ptr<GameplayCoreState> core = std::make_unique<GameplayCoreState>();
    MissionRuntimeState mission;
    std::unique_ptr<OnlineRuntimeState> online = std::make_unique<OnlineRuntimeState>();
    CombatLoadoutState combat;
    std::vector<SoundCue> sounds;
    std::vector<std::int64_t> claims;
    std::vector<bool> recordedBeforeClaim;
    // Stands in for the session's claim call. Besides the id it notes whether that id was already
    // in claimedLootIds at the moment of the call, which could not be told from the final state
    // once the update has returned.
    LootContext ctx{*core, mission, *online, combat, sounds, [this](std::int64_t id) {
                        claims.push_back(id);
                        recordedBeforeClaim.push_back(online->claimedLootIds.count(static_cast<long>(id)) == 1);
                    }};
    // An open floor, so only the spots a test pushes off the grid count as blocked.
    void SetUp() override { core->world.objects.fill(0); }
};

// The bob phase comes from a whole-number remainder of the position, and these positions have no
// int value: 3.0e9 is already above the int maximum of 2147483647. Converting them unchecked would
// be undefined, so the spawn has to cope with them.
TEST_F(LootFixture, PickupAtAPositionThatIsNoNumberStillGetsABobPhase) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vec2 spots[] = {{nan, 5.0f}, {inf, 0.0f}, {-inf, 0.0f}, {3.0e9f, 0.0f}, {-1.0e30f, 2.0f}};
    for (const Vec2 at : spots) spawnWorldLoot(*core, stackOf(ItemType::combatMedkit, 1, Rarity::common), at, 0.0f);
    ASSERT_EQ(core->pickups.size(), 5u);
    EXPECT_FLOAT_EQ(core->pickups[0].bob, 0.0f);  // no number: no phase
    for (const Pickup& p : core->pickups) {
        EXPECT_TRUE(std::isfinite(p.bob));
        // A remainder of 13 lies between -12 and 12, so the phase is at most 12 x 0.17 = 2.04
        // either way; the small extra allows for float rounding.
        EXPECT_LE(std::fabs(p.bob), 12 * 0.17f + 1e-5f);
    }
}

TEST_F(LootFixture, SpawnedPickupTakesItsFieldsAndProceduralItemsGetASeed) {
    spawnWorldLoot(*core, stackOf(ItemType::rifle, 1, Rarity::rare), {10.0f, 5.0f}, 0.35f);
    spawnWorldLoot(*core, stackOf(ItemType::combatMedkit, 2, Rarity::common), {100.0f, 30.0f}, 0.0f);
    ItemStack seeded = stackOf(ItemType::kineticShield, 1, Rarity::uncommon);
    // Both 32-bit halves are set, so a spawn that replaced the seed or kept only its low half
    // would show in the last check.
    seeded.seed = 0x1234567800000009ull;
    spawnWorldLoot(*core, seeded, {20.0f, 20.0f}, 0.0f);
    ASSERT_EQ(core->pickups.size(), 3u);

    const Pickup& gun = core->pickups[0];
    EXPECT_TRUE(gun.active);
    EXPECT_TRUE(gun.hasItem);
    EXPECT_EQ(gun.kind, itemIcon(ItemType::rifle));
    EXPECT_FLOAT_EQ(gun.bob, 2 * 0.17f);  // (10 + 5) mod 13 = 2
    EXPECT_FLOAT_EQ(gun.collectDelay, 0.35f);
    EXPECT_EQ(gun.serverLootId, 0);
    // A procedural item that arrives without a seed is given one, and both halves of the 64-bit
    // value must be filled, not just the low 32 bits.
    EXPECT_NE(gun.item.seed >> 32, 0u);
    EXPECT_NE(gun.item.seed & 0xFFFFFFFFull, 0u);

    EXPECT_EQ(core->pickups[1].item.seed, 0u);  // a medkit is not procedural
    EXPECT_FLOAT_EQ(core->pickups[1].bob, 0.0f);  // 130 mod 13 = 0
    EXPECT_EQ(core->pickups[1].item.count, 2);
    EXPECT_EQ(core->pickups[2].item.seed, 0x1234567800000009ull);  // kept
}

TEST_F(LootFixture, StartingSuppliesOnlyWhenPlaced) {
    // The call with false comes first on an empty list, so the three pickups counted afterwards
    // can only be from the second call.
    populateInitialWarehouseSupplies(*core, false);
    EXPECT_TRUE(core->pickups.empty());
    populateInitialWarehouseSupplies(*core, true);
    ASSERT_EQ(core->pickups.size(), 3u);
    const struct {
        ItemType type;
        int count;
        float x;
    } expected[] = {{ItemType::ammo556, 30, 400}, {ItemType::combatMedkit, 1, 464}, {ItemType::fragGrenade, 2, 528}};
    for (std::size_t i = 0; i < 3; ++i) {
        const Pickup& p = core->pickups[i];
        EXPECT_EQ(p.item.type, expected[i].type);
        EXPECT_EQ(p.item.count, expected[i].count);
        EXPECT_EQ(p.item.rarity, Rarity::common);
        EXPECT_FLOAT_EQ(p.pos.x, expected[i].x);
        EXPECT_FLOAT_EQ(p.pos.y, 656.0f);
        EXPECT_FLOAT_EQ(p.collectDelay, 0.0f);
    }
}

TEST_F(LootFixture, NestAndWardenDropTheirFixedLoot) {
    // At rank 5 the scrap factor is 1 + 5 x 0.06 = 1.3. The nest's 45 would become 59 if it were
    // scaled, so a count of 45 shows that it is exempt, while the warden's 350 does grow to 455.
    core->profile.skillRanks[SKILL_SCAVENGER] = 5;
    Enemy nest;
    nest.type = static_cast<int>(EnemyType::CrawlerNest);
    nest.pos = {300.0f, 200.0f};
    spawnEnemyDrop(*core, mission, nest);
    ASSERT_EQ(core->pickups.size(), 2u);
    EXPECT_EQ(core->pickups[0].item.type, ItemType::salvageScrap);
    EXPECT_EQ(core->pickups[0].item.count, 45);  // not scaled
    EXPECT_FLOAT_EQ(core->pickups[0].pos.x, 292.0f);
    EXPECT_FLOAT_EQ(core->pickups[0].pos.y, 204.0f);
    EXPECT_EQ(core->pickups[1].item.type, ItemType::incendiaryGrenade);
    EXPECT_EQ(core->pickups[1].item.rarity, Rarity::uncommon);
    EXPECT_FLOAT_EQ(core->pickups[1].collectDelay, 0.2f);

    // Emptied so that the warden's drops start at index 0 again.
    core->pickups.clear();
    Enemy warden;
    warden.type = static_cast<int>(EnemyType::Warden);
    warden.pos = {500.0f, 400.0f};
    spawnEnemyDrop(*core, mission, warden);
    ASSERT_EQ(core->pickups.size(), 3u);
    EXPECT_EQ(core->pickups[0].item.type, ItemType::rifle);
    EXPECT_EQ(core->pickups[0].item.rarity, Rarity::prototype);
    EXPECT_FLOAT_EQ(core->pickups[0].pos.x, 488.0f);
    EXPECT_EQ(core->pickups[1].item.type, ItemType::apAmmoKit);
    EXPECT_EQ(core->pickups[2].item.count, 455);  // round(1.3 x 350)
    EXPECT_FLOAT_EQ(core->pickups[2].pos.y, 412.0f);
    EXPECT_FLOAT_EQ(core->pickups[2].collectDelay, 0.25f);
}

// Predicts each drop from the roll behind it. A roll of 0 to 69 gives scrap, and a roll above 88 -
// 4 x instinct gives an extra item. Without instinct the rolls 70 to 88 give nothing; at rank 5
// the limit falls to 68, so a roll of 69 gives both.
TEST_F(LootFixture, OrdinaryDropsFollowTheDropRoll) {
    struct Case {
        EnemyType type;
        int scavenger;
        int instinct;
    };
    const Case cases[] = {{EnemyType::Infested, 0, 0}, {EnemyType::Runner, 3, 0}, {EnemyType::Crawler, 0, 0},
                          {EnemyType::Brute, 2, 5}};
    for (const Case& tc : cases) {
        core->profile.skillRanks[SKILL_SCAVENGER] = static_cast<std::uint8_t>(tc.scavenger);
        core->profile.skillRanks[SKILL_SALVAGE_INSTINCT] = static_cast<std::uint8_t>(tc.instinct);
        for (unsigned seed = 1; seed <= 150; ++seed) {
            core->pickups.clear();
            core->rngLoot.seed(seed);
            // A second generator with the same seed repeats the drop's first draw. This holds only
            // while spawnEnemyDrop draws its 0 to 99 roll from rngLoot before anything else; an
            // earlier draw there would put the two out of step.
            std::mt19937 mirror(seed);
            const int c = std::uniform_int_distribution<int>(0, 99)(mirror);
            Enemy e;
            e.type = static_cast<int>(tc.type);
            e.pos = {320.0f, 320.0f};
            spawnEnemyDrop(*core, mission, e);
            // Counts the pickups accounted for so far. Scrap comes first in the list, so the extra
            // item is at index 1 after scrap and at index 0 without it.
            std::size_t next = 0;
            if (c <= 69) {
                ASSERT_GT(core->pickups.size(), next);
                const Pickup& scrap = core->pickups[next++];
                EXPECT_EQ(scrap.item.type, ItemType::salvageScrap);
                // The scrap amount reuses the same roll, giving 5 to 17. For a runner at Scavenger
                // 3, a roll of 20 gives 20 mod 13 + 5 = 12, then 12 x 1.18 = 14.16, rounded to 14.
                const float amount = tc.type == EnemyType::Crawler ? 1.0f : static_cast<float>(c % 13 + 5);
                const int expected = std::max(
                    1, static_cast<int>(std::lround((1.0f + 0.06f * static_cast<float>(tc.scavenger)) * amount)));
                EXPECT_EQ(scrap.item.count, expected);
                EXPECT_FLOAT_EQ(scrap.pos.x, 320.0f);
                EXPECT_FLOAT_EQ(scrap.collectDelay, 0.25f);
            }
            if (c > 88 - 4 * tc.instinct) {
                ASSERT_GT(core->pickups.size(), next);
                const Pickup& extra = core->pickups[next++];
                EXPECT_FLOAT_EQ(extra.pos.x, 330.0f);
                EXPECT_FLOAT_EQ(extra.pos.y, 316.0f);
                EXPECT_FLOAT_EQ(extra.collectDelay, 0.25f);
            }
            // The final size must equal the number expected, which also catches a drop that the
            // roll did not call for.
            EXPECT_EQ(core->pickups.size(), next) << "c=" << c;
        }
    }
}

TEST_F(LootFixture, CrawlerScrapIsOneWithoutScavenger) {
    for (unsigned seed = 1; seed <= 100; ++seed) {
        core->pickups.clear();
        core->rngLoot.seed(seed);
        Enemy e;
        e.type = static_cast<int>(EnemyType::Crawler);
        spawnEnemyDrop(*core, mission, e);
        for (const Pickup& p : core->pickups) {
            // The enemy keeps its default position. Scrap lies at the enemy's own x and the extra
            // item 10 to its right, so an x of 0 picks out the scrap drop. Seeds that roll no
            // scrap simply have nothing to check.
            if (p.item.type == ItemType::salvageScrap && p.pos.x == 0.0f) {
                EXPECT_EQ(p.item.count, 1);
            }
        }
    }
}

// Opens caches of several tiers and rooms and checks the whole result: the opened marks, the
// number, places and delays of the pickups, the added grenades, one light and one sound.
TEST_F(LootFixture, CacheRollCountByTierPlusTheRoomsGrenades) {
    struct Case {
        int tier;
        int room;
        // Inclusive bounds of the number of rolled items for the tier; the room's grenades come on
        // top of it.
        int lo, hi;
        std::vector<ItemType> grenades;
    };
    const std::vector<Case> cases = {
        {1, 0, 2, 3, {ItemType::fragGrenade}},
        {2, 3, 2, 4, {}},
        {3, 8, 4, 5, {ItemType::fragGrenade, ItemType::cryoGrenade, ItemType::implosionGrenade}},
        {4, 9, 4, 5, {ItemType::fragGrenade, ItemType::cryoGrenade}},
        {1, 12, 2, 3, {}},
        {-10, 3, 2, 2, {}},  // a broken tier still opens as the smallest cache
    };
    for (const Case& tc : cases) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            core->pickups.clear();
            core->lights.clear();
            sounds.clear();
            // A fresh mission for each seed clears the opened marks, so the check below cannot
            // pass on a mark left by the previous cache.
            mission = MissionRuntimeState{};
            mission.room = tc.room;
            core->rngLoot.seed(seed);
            std::mt19937 mirror(seed);
            // The number of items has to be the first draw openLootCache takes from rngLoot, or
            // this copy of the generator would predict another count.
            const int n = std::uniform_int_distribution<int>(tc.lo, tc.hi)(mirror);
            LootCache cache;
            cache.pos = {400.0f, 400.0f};
            cache.tier = tc.tier;
            openLootCache(ctx, cache);
            EXPECT_TRUE(cache.opened);
            // A room number above 10 is recorded in entry 0, so opening the cache of room 12 sets
            // the mark at index 0.
            EXPECT_TRUE(mission.roomCacheOpened[tc.room > 10 ? 0 : static_cast<std::size_t>(tc.room)]);
            // An assertion that stops the test here, because the loops below index the list by n
            // and by the grenade count.
            ASSERT_EQ(core->pickups.size(), static_cast<std::size_t>(n) + tc.grenades.size());
            for (int i = 0; i < n; ++i) {
                const Pickup& p = core->pickups[static_cast<std::size_t>(i)];
                // The rolled items are spread evenly over an ellipse 18 wide and 14 high from its
                // centre, starting at 0.35 radians. With three items the angles are about 0.35,
                // 2.44 and 4.54.
                const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(n) + 0.35f;
                EXPECT_NEAR(p.pos.x, 400.0f + 18.0f * std::cos(angle), 1e-3);
                EXPECT_NEAR(p.pos.y, 400.0f + 14.0f * std::sin(angle), 1e-3);
                // Items become collectable one after another, 0.06 s apart: 0.35, 0.41, 0.47 and
                // so on.
                EXPECT_FLOAT_EQ(p.collectDelay, 0.35f + 0.06f * static_cast<float>(i));
            }
            // The room's grenades are added after the rolled items and in the table's order, so
            // the first of them is at index n.
            for (std::size_t g = 0; g < tc.grenades.size(); ++g) {
                EXPECT_EQ(core->pickups[static_cast<std::size_t>(n) + g].item.type, tc.grenades[g]);
            }
            ASSERT_EQ(core->lights.size(), 1u);
            EXPECT_FLOAT_EQ(core->lights[0].radius, 78.0f);
            EXPECT_EQ(core->lights[0].color, (std::array<std::uint8_t, 3>{87, 218, 193}));
            EXPECT_FLOAT_EQ(core->lights[0].life, 0.18f);
            ASSERT_EQ(sounds.size(), 1u);
            EXPECT_EQ(sounds[0].id, Sfx::pickupAmmo);
            EXPECT_FLOAT_EQ(sounds[0].volume, 0.58f);
            EXPECT_FLOAT_EQ(sounds[0].pitch, 0.9f);
        }
    }
}

TEST_F(LootFixture, BlockedCacheSpotsFallBackToThePlayer) {
    mission.room = 8;
    core->playerPos = {600.0f, 500.0f};
    LootCache cache;
    cache.pos = {-200.0f, -200.0f};  // outside the grid: nothing can stand there
    cache.tier = 3;
    openLootCache(ctx, cache);
    const std::size_t total = core->pickups.size();
    ASSERT_GE(total, 3u);
    // Room 8 adds frag, cryo and implosion in that order, so the implosion grenade is the last
    // pickup however many items were rolled.
    const Pickup& implosion = core->pickups[total - 1];
    EXPECT_EQ(implosion.item.type, ItemType::implosionGrenade);
    EXPECT_EQ(implosion.item.rarity, Rarity::prototype);
    // The fallback is not the player's exact position but a spot beside it, here 13.2 and 6.6
    // away, at (613.2, 506.6).
    EXPECT_FLOAT_EQ(implosion.pos.x, 600.0f + 0.55f * 24.0f);
    EXPECT_FLOAT_EQ(implosion.pos.y, 500.0f + 0.55f * 12.0f);
    const Pickup& firstRoll = core->pickups[0];
    // The first roll keeps its full offset on the ellipse, only centred on the player: about
    // (616.9, 504.8). Its angle is 0.35 whatever the number of items, so the roll count need not
    // be known.
    EXPECT_NEAR(firstRoll.pos.x, 600.0f + 18.0f * std::cos(0.35f), 1e-3);
    EXPECT_NEAR(firstRoll.pos.y, 500.0f + 14.0f * std::sin(0.35f), 1e-3);
}

// The caps are 240 rifle rounds and 60 shells without the harness, and half as much again at rank
// 5. A stack that fits only in part still counts as taken: 230 + 30 stops at 240 and the message
// names the 10 that were added. Only a reserve already at its cap refuses.
TEST_F(LootFixture, ReserveAmmunitionTopsUpToTheHarnessCap) {
    struct Case {
        ItemType type;
        int harness;
        int reserveBefore;
        int count;
        bool taken;
        int reserveAfter;
        const char* status;
    };
    const Case cases[] = {
        {ItemType::ammo556, 0, 230, 30, true, 240, "+10 5.56"},
        {ItemType::ammo556, 0, 240, 30, false, 240, "AMMO FULL"},
        {ItemType::ammo556, 5, 240, 30, true, 270, "+30 5.56"},  // cap 360
        {ItemType::shells12g, 0, 60, 8, false, 60, "AMMO FULL"},
        {ItemType::shells12g, 5, 85, 8, true, 90, nullptr},  // cap 90
    };
    for (const Case& tc : cases) {
        core->profile.skillRanks[SKILL_AMMO_HARNESS] = static_cast<std::uint8_t>(tc.harness);
        const std::size_t slot = tc.type == ItemType::ammo556 ? 1 : 2;
        core->reserveAmmo[slot] = tc.reserveBefore;
        core->statusText.clear();
        EXPECT_EQ(collectLootItem(ctx, stackOf(tc.type, tc.count, Rarity::common)), tc.taken);
        EXPECT_EQ(core->reserveAmmo[slot], tc.reserveAfter);
        // A case without a status has its text built from the rounds really added: 85 + 8 is cut
        // to 90, so the message must say +5, not +8.
        const std::string expected =
            tc.status ? tc.status : "+" + std::to_string(tc.reserveAfter - tc.reserveBefore) + " " + itemShort(tc.type);
        EXPECT_EQ(core->statusText, expected);
        // Ammunition goes to the reserve and must not use up a place in the pack, whether it was
        // taken or refused.
        EXPECT_TRUE(core->runPack.empty());
    }
    // 9mm is unlimited: taken without touching the reserve.
    const auto before = core->reserveAmmo;
    EXPECT_TRUE(collectLootItem(ctx, stackOf(ItemType::ammo9mm, 12, Rarity::common)));
    EXPECT_EQ(core->reserveAmmo, before);
    EXPECT_EQ(core->statusText, "9MM RESERVE UNLIMITED // DROP CLEARED");
}

TEST_F(LootFixture, ItemsGoIntoTheRunPackOrStayWhenItIsFull) {
    EXPECT_TRUE(collectLootItem(ctx, stackOf(ItemType::combatMedkit, 1, Rarity::rare)));
    ASSERT_EQ(core->runPack.size(), 1u);
    EXPECT_EQ(core->statusText, std::string("RARE ") + itemShort(ItemType::combatMedkit));
    EXPECT_FLOAT_EQ(core->statusTimer, 1.4f);
    EXPECT_EQ(sounds.back().id, Sfx::pickupMedkit);

    // With the medkit already inside, fifteen rifles bring the pack to its limit of 16 stacks. The
    // pistol tried next matches neither type, so no stack there could take it in.
    for (int i = 0; i < 15; ++i) core->runPack.push_back(stackOf(ItemType::rifle, 1, Rarity::common));
    const auto packBefore = core->runPack.size();
    EXPECT_FALSE(collectLootItem(ctx, stackOf(ItemType::pistol, 1, Rarity::common)));
    EXPECT_EQ(core->runPack.size(), packBefore);
    EXPECT_EQ(core->statusText, "PACK FULL - EXTRACT OR DROP LOOT");
}

// Picking up grenades changes the selection only if none of the selected kind is left. With no
// frags carried, cryo becomes kind 3; the EMP grenade then leaves that alone because cryo is in
// the pack.
TEST_F(LootFixture, GrenadePickupSelectsItOnlyWhenTheSelectedKindIsGone) {
    combat.grenadeType = 0;  // frag, none carried
    EXPECT_TRUE(collectLootItem(ctx, stackOf(ItemType::cryoGrenade, 2, Rarity::rare)));
    EXPECT_EQ(combat.grenadeType, 3);
    EXPECT_EQ(core->statusText, std::string("RARE ") + itemShort(ItemType::cryoGrenade) + " x2 // G THROW / V CYCLE");
    EXPECT_TRUE(collectLootItem(ctx, stackOf(ItemType::empGrenade, 1, Rarity::uncommon)));
    EXPECT_EQ(combat.grenadeType, 3);  // cryo still carried
}

// In an online mission an item that arrives without a uuid gets the marker "local" as it enters
// the pack, while one that has a uuid keeps it.
TEST_F(LootFixture, CoopPickupsWithoutServerIdAreMarkedLocal) {
    online->onlineMissionActive = true;
    EXPECT_TRUE(collectLootItem(ctx, stackOf(ItemType::kineticShield, 1, Rarity::common)));
    ItemStack withId = stackOf(ItemType::pistol, 1, Rarity::common);
    withId.uuid = "abc";
    EXPECT_TRUE(collectLootItem(ctx, withId));
    ASSERT_EQ(core->runPack.size(), 2u);
    EXPECT_EQ(core->runPack[0].uuid, "local");
    EXPECT_EQ(core->runPack[1].uuid, "abc");
}

TEST_F(LootFixture, DelayAndReachGateCollection) {
    core->playerPos = {300.0f, 300.0f};
    // This one lies right on the player, so its delay alone holds it back. Four steps of 0.1 s
    // take 0.35 to 0.25, 0.15, 0.05 and then past zero, and only the fourth collects it.
    spawnWorldLoot(*core, stackOf(ItemType::combatMedkit, 1, Rarity::common), {300.0f, 300.0f}, 0.35f);
    spawnWorldLoot(*core, stackOf(ItemType::combatMedkit, 1, Rarity::common), {316.0f, 300.0f}, 0.0f);
    spawnWorldLoot(*core, stackOf(ItemType::combatMedkit, 1, Rarity::common), {300.0f, 315.9f}, 0.0f);
    // Read before the update because the starting phase depends on the position, here 600 mod 13 =
    // 2 times 0.17. The phase then advances by 4 per second, so 0.1 s adds 0.4.
    const float bob0 = core->pickups[0].bob;
    updatePickups(ctx, 0.1f);
    EXPECT_TRUE(core->pickups[0].active);
    EXPECT_NEAR(core->pickups[0].collectDelay, 0.25f, 1e-5);
    EXPECT_NEAR(core->pickups[0].bob, bob0 + 0.4f, 1e-5);
    EXPECT_TRUE(core->pickups[1].active);   // exactly 16 away
    EXPECT_FALSE(core->pickups[2].active);  // just inside
    updatePickups(ctx, 0.1f);
    updatePickups(ctx, 0.1f);
    EXPECT_TRUE(core->pickups[0].active);  // 0.05 s left
    updatePickups(ctx, 0.1f);
    EXPECT_FALSE(core->pickups[0].active);
    EXPECT_EQ(core->pickups.size(), 3u);  // inactive pickups stay in the list
}

TEST_F(LootFixture, FullReserveLeavesThePickupAndRepeatsTheMessage) {
    core->playerPos = {300.0f, 300.0f};
    // Exactly the shell cap without the harness, so not one of the six shells fits.
    core->reserveAmmo[2] = 60;
    spawnWorldLoot(*core, stackOf(ItemType::shells12g, 6, Rarity::common), {300.0f, 300.0f}, 0.0f);
    for (int i = 0; i < 2; ++i) {
        // Clearing the text before each frame shows that the message is written again every time
        // the player stands on the drop, not merely left over.
        core->statusText.clear();
        updatePickups(ctx, 0.016f);
        EXPECT_TRUE(core->pickups[0].active);
        EXPECT_EQ(core->statusText, "AMMO FULL");
    }
}

// A pickup that carries no item is decided by its kind: 1 gives one medkit, and 7 gives 30 rifle
// rounds. They are pushed into the list directly because spawnWorldLoot makes pickups that carry
// an item.
TEST_F(LootFixture, ItemlessPickupsAreMedkitOrRifleAmmo) {
    core->playerPos = {300.0f, 300.0f};
    core->reserveAmmo[1] = 0;
    Pickup medkit;
    medkit.pos = {300.0f, 300.0f};
    medkit.kind = 1;
    medkit.active = true;
    Pickup ammo = medkit;
    ammo.kind = 7;
    core->pickups.push_back(medkit);
    core->pickups.push_back(ammo);
    updatePickups(ctx, 0.016f);
    EXPECT_FALSE(core->pickups[0].active);
    EXPECT_FALSE(core->pickups[1].active);
    EXPECT_EQ(countItem(core->runPack, ItemType::combatMedkit), 1);
    EXPECT_EQ(core->reserveAmmo[1], 30);
}

// Walks personal loot through its claim: the drop's id is recorded, the claim is sent, and the
// stack waits in pendingLootClaims while the drop stays on the floor and the pack stays empty.
TEST_F(LootFixture, PersonalLootIsRecordedBeforeItIsClaimedAndClaimedOnce) {
    online->onlineMissionActive = true;
    mission.room = 4;
    core->playerPos = {300.0f, 300.0f};
    spawnWorldLoot(*core, stackOf(ItemType::salvageScrap, 12, Rarity::common), {300.0f, 300.0f}, 0.0f);
    // Set after the spawn, which leaves the id at 0; a nonzero id is what sends the pickup down
    // the claim path.
    core->pickups[0].serverLootId = 77;
    spawnWorldLoot(*core, stackOf(ItemType::helium3Cell, 1, Rarity::rare), {302.0f, 300.0f}, 0.0f);
    core->pickups[1].serverLootId = 78;
    updatePickups(ctx, 0.016f);
    // Both drops are still active and within reach, so this second frame would claim them again if
    // their recorded ids did not prevent it.
    updatePickups(ctx, 0.016f);
    EXPECT_EQ(claims, (std::vector<std::int64_t>{77, 78}));
    EXPECT_EQ(recordedBeforeClaim, (std::vector<bool>{true, true}));
    // A partner on the same drop may have claimed it too: nothing is in the pack, nor said to be
    // kept, until the session answers; the drops lie where they were meanwhile.
    EXPECT_EQ(core->statusText, "RARE HELIUM-3 CELL // PERSONAL LOOT // CLAIM PENDING");
    EXPECT_TRUE(core->pickups[0].active);
    EXPECT_TRUE(core->pickups[1].active);
    EXPECT_TRUE(core->runPack.empty());
    // The waiting entry is found by the loot id and holds the stack, the position and the room
    // number of the drop.
    ASSERT_EQ(online->pendingLootClaims.size(), 2u);
    const PendingLootClaim& helium = online->pendingLootClaims.at(78);
    EXPECT_EQ(helium.item.type, ItemType::helium3Cell);
    EXPECT_EQ(helium.item.rarity, Rarity::rare);
    EXPECT_FLOAT_EQ(helium.pos.x, 302.0f);
    EXPECT_EQ(helium.room, 4);
    EXPECT_EQ(online->pendingLootClaims.at(77).item.count, 12);

    // The scrap message.
    spawnWorldLoot(*core, stackOf(ItemType::salvageScrap, 5, Rarity::common), {300.0f, 300.0f}, 0.0f);
    core->pickups[2].serverLootId = 79;
    updatePickups(ctx, 0.016f);
    EXPECT_EQ(core->statusText, "+5 SCRAP // PERSONAL LOOT // CLAIM PENDING");
    EXPECT_EQ(claims.size(), 3u);

    // A personal drop that does not fit is neither recorded nor claimed.
    for (int i = 0; i < 16; ++i) core->runPack.push_back(stackOf(ItemType::rifle, 1, Rarity::common));
    core->runPack.resize(16);
    spawnWorldLoot(*core, stackOf(ItemType::pistol, 1, Rarity::common), {300.0f, 300.0f}, 0.0f);
    core->pickups[3].serverLootId = 80;
    updatePickups(ctx, 0.016f);
    EXPECT_TRUE(core->pickups[3].active);
    EXPECT_EQ(online->claimedLootIds.count(80), 0u);
    EXPECT_EQ(online->pendingLootClaims.count(80), 0u);
    EXPECT_EQ(core->statusText, "PACK FULL - EXTRACT OR DROP LOOT");
    // Still three: the refused pistol sent nothing, and the three earlier drops, which also still
    // lie in reach, were not claimed a second time.
    EXPECT_EQ(claims.size(), 3u);
    EXPECT_EQ(core->runPack.size(), 16u);
}

}  // namespace
}  // namespace vn
