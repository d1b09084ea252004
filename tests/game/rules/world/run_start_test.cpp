// Run start and room loading: the full reset, the field pack and its ammunition, medkits, the
// best firearm, the run seed and engines, room 0 and its banners; the room load's placement,
// combat event, replayed tile memories, caches, online enemy ids and banners.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/item_variants.h"
#include "game/rules/items/loot_rolls.h"
#include "game/rules/lunar_theme.h"
#include "game/rules/combat/post_combat.h"
#include "game/rules/world/run_start.h"
#include "item_stacks.h"

namespace vn {
namespace {

using test::stackOf;

// Compares by component, so a failure tells which axis is off; `EXPECT_FLOAT_EQ` allows for a few
// units of rounding in the last place.
void expectVec(Vec2 actual, Vec2 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
}

// Owns all the state a run touches, while the hooks record what was asked of them. The state
// outlives each `RunContext`, so a test can start a run, settle its ammunition and load further
// rooms on the same objects.
struct RunFixture : ::testing::Test {
    std::unique_ptr<GameplayCoreState> core = std::make_unique<GameplayCoreState>();
    std::unique_ptr<MissionRuntimeState> mission = std::make_unique<MissionRuntimeState>();
    CombatLoadoutState combat;
    DragState drag;
    std::unique_ptr<OnlineRuntimeState> online = std::make_unique<OnlineRuntimeState>();
    // The camera and the downed flag begin away from their reset values, so a run start that
    // forgets them is noticed.
    Vec2 camera{50.0f, 60.0f};
    bool downed = true;

    std::vector<std::string> calls;  // hooks in the order they ran
    std::vector<std::pair<std::string, std::int32_t>> consumed;
    RunAmmoLoad consumeSent;  // what the consume's answer settles
    bool serviceAccepts = true;
    int persists = 0;

    // Builds a context that refers to the fixture's own state. The hooks capture `this`, so they
    // stay valid only as long as the fixture does.
    RunContext context(bool signedIn = false, std::int64_t onlineSeed = 0) {
        RunHooks hooks;
        hooks.setRunAudioModes = [this](bool lunar) { calls.push_back(lunar ? "audio lunar" : "audio facility"); };
        // The text is read from the mission state at the moment of the call, so it has to be set
        // before the loading screen is rendered.
        hooks.renderLoadingScreen = [this] { calls.push_back("render " + mission->loadingStepText); };
        hooks.loadingStepDone = [this](const std::string& text) { calls.push_back("step " + text); };
        hooks.shieldMaxEnergy = [] { return 140.0f; };
        hooks.persistProfile = [this] {
            ++persists;
            return true;
        };
        // Both arguments are copied because the answer is settled later, after the context and the
        // call that built the list are gone.
        hooks.sendAmmoConsume = [this](const std::vector<std::pair<std::string, std::int32_t>>& items,
                                       const RunAmmoLoad& load) {
            consumed = items;
            consumeSent = load;
        };
        hooks.lastError = [] { return std::string("out_of_sync"); };
        // Adds one plain enemy per call. A test that finds exactly one enemy afterwards knows the
        // list was cleared before this hook ran, not after it.
        hooks.populateRoomEnemies = [this](WarehouseRoom room, unsigned long index) {
            calls.push_back("enemies " + std::to_string(static_cast<int>(room)) + " " + std::to_string(index));
            core->enemies.push_back(Enemy{});
        };
        hooks.populateInitialSupplies = [this](bool place) { calls.push_back(place ? "supplies" : "no supplies"); };
        return RunContext{*core, *mission, combat, drag, *online, camera, downed, signedIn, onlineSeed, std::move(hooks)};
    }

    // The context is local and ends with this call, so whatever must survive the start has to be
    // in the fixture's state.
    void start(bool signedIn = false, std::int64_t onlineSeed = 0) {
        RunContext ctx = context(signedIn, onlineSeed);
        startNewRun(ctx);
    }
    // The consume's answer arrives once the run has started.
    void answerConsume() { settleRunAmmunition(*core, consumeSent, serviceAccepts, "out_of_sync"); }
    // The side picks the door the player arrives at. No start is needed first: a test may load a
    // room straight into the default state.
    void load(WarehouseRoom room, int side) {
        RunContext ctx = context();
        loadWarehouseRoom(ctx, room, side);
    }
    // Call it before `start` or `load`, which take the theme from the mission id. A run start
    // leaves the id as it is, so one call serves several runs.
    void goLunar() { mission->missionId = "lunar_outpost"; }
};

TEST(RunSeed, OfflineSeedFollowsExtractsAndDeaths) {
    struct Case {
        int extracts, deaths;
        std::uint32_t seed;
    };
    // Two extracts and one death raise the seed by 299 over that of a fresh profile. The next test
    // uses the same profile numbers and builds its expected engines from the second seed.
    for (const Case& c : {Case{0, 0, 27082677u}, Case{2, 1, 27082976u}}) {
        Profile p;
        p.extracts = c.extracts;
        p.deaths = c.deaths;
        EXPECT_EQ(offlineRunSeed(p), c.seed);
    }
}

TEST_F(RunFixture, RunStartSeedsTheLootAndRollEnginesAndLeavesTheMainEngine) {
    core->profile.extracts = 2;
    core->profile.deaths = 1;
    // The main engine is moved off its initial state, so a reseed would show up as a difference
    // from the copy taken next.
    core->rngMain.discard(17);
    const std::mt19937 mainBefore = core->rngMain;
    // Advancing the loot engine makes the equality below depend on a real reseed. `std::mt19937`
    // compares its whole state, including the position in the sequence.
    core->rngLoot.discard(5);
    start();
    // The run seed is combined with a different constant for each engine, so loot and rolls follow
    // separate sequences although they share one seed.
    EXPECT_EQ(core->rngLoot, std::mt19937(27082976u ^ 0x51A2F1u));
    EXPECT_EQ(core->rngRoll, std::mt19937(27082976u ^ 0xB16B00B5u));
    EXPECT_EQ(core->rngMain, mainBefore);
}

TEST_F(RunFixture, OnlineRunSeedIsTheMissionSeedsLowWord) {
    online->onlineMissionActive = true;
    // The seed is 3 x 2^32 + 4242, so dropping the upper 32 bits leaves 4242. The active online
    // mission selects it; the player is not signed in here.
    start(false, (std::int64_t{3} << 32) + 4242);
    EXPECT_EQ(core->rngLoot, std::mt19937(4242u ^ 0x51A2F1u));
    EXPECT_EQ(core->rngRoll, std::mt19937(4242u ^ 0xB16B00B5u));
}

TEST_F(RunFixture, AmmunitionMovesFromThePackUpToTheHarnessCapacity) {
    // `harness` is the skill rank that sets the capacity; `reserve` is ordered pistol, rifle,
    // shotgun, like the weapon slots.
    struct Case {
        const char* name;
        int harness;
        std::vector<ItemStack> pack;
        std::array<std::int32_t, 3> reserve;
        std::vector<std::pair<ItemType, int>> packAfter;
    };
    // A run starts with 120 rifle rounds and 30 shells in reserve. At rank 0 the rifle holds 240,
    // so 120 leave the first stack of 200 and 80 stay. At rank 5 it holds 360: 200 come from the
    // first stack and 40 from the second, leaving 60. Shells stop at 60: 20 and then 10 are taken,
    // leaving 15 of 25.
    const Case cases[] = {
        {"two rifle stacks, rank 0",
         0,
         {stackOf(ItemType::ammo556, 200), stackOf(ItemType::ammo556, 100)},
         {9999, 240, 30},
         {{ItemType::ammo556, 80}, {ItemType::ammo556, 100}}},
        {"rank 5 takes 240 more rounds and drops the emptied stack",
         5,
         {stackOf(ItemType::ammo556, 200), stackOf(ItemType::ammo556, 100)},
         {9999, 360, 30},
         {{ItemType::ammo556, 60}}},
        {"shells, 9 mm and other items",
         0,
         {stackOf(ItemType::ammo9mm, 50), stackOf(ItemType::shells12g, 20), stackOf(ItemType::fragGrenade, 2),
          stackOf(ItemType::shells12g, 25)},
         {9999, 120, 60},
         {{ItemType::fragGrenade, 2}, {ItemType::shells12g, 15}}},
        {"only 9 mm", 0, {stackOf(ItemType::ammo9mm, 80), stackOf(ItemType::ammo9mm, 3)}, {9999, 120, 30}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core->profile.skillRanks[SKILL_AMMO_HARNESS] = static_cast<std::uint8_t>(c.harness);
        // Level 1 adds no medkits, so the pack holds nothing but what the case put there, less the
        // ammunition.
        core->profile.medBayLevel = 1;
        core->profile.pack = c.pack;
        // The cases share one fixture, so this also checks that a new start refills the reserve
        // from its base and replaces the previous run's pack.
        start();
        EXPECT_EQ(core->reserveAmmo, c.reserve);
        ASSERT_EQ(core->runPack.size(), c.packAfter.size());
        for (std::size_t i = 0; i < c.packAfter.size(); ++i) {
            EXPECT_EQ(core->runPack[i].type, c.packAfter[i].first);
            EXPECT_EQ(core->runPack[i].count, c.packAfter[i].second);
        }
        // The pack is moved, not copied: leaving the stacks in the profile as well would duplicate
        // them.
        EXPECT_TRUE(core->profile.pack.empty());
    }
}

TEST_F(RunFixture, OnlineAmmunitionIsConsumedByTheServiceFirst) {
    online->onlineMissionActive = true;
    core->profile.medBayLevel = 1;
    // Covers both sorts of stack: r1 and s1 are known to the service, while the one marked "local"
    // and the one given no id are not and stay off the consume list.
    core->profile.pack = {stackOf(ItemType::ammo556, 100, Rarity::common, "local"),
                          stackOf(ItemType::ammo556, 50, Rarity::common, "r1"),
                          stackOf(ItemType::shells12g, 10, Rarity::common, "s1"), stackOf(ItemType::shells12g, 10)};
    start();
    // Only served stacks that give rounds are listed: 100 local rounds leave 20 of room for r1.
    const std::vector<std::pair<std::string, std::int32_t>> expected{{"r1", 20}, {"s1", 10}};
    // The rifle has room for 240 - 120 = 120 rounds. The local stack takes up 100 of it although
    // it is not listed, so r1 is asked for 20. The shotgun has room for 30, so all 10 of s1 fit.
    EXPECT_EQ(consumed, expected);
    // The run does not wait for the answer: nothing moves before the service agrees.
    EXPECT_EQ(core->reserveAmmo, (std::array<std::int32_t, 3>{9999, 120, 30}));
    EXPECT_EQ(countItem(core->runPack, ItemType::ammo556), 150);
    answerConsume();
    // Local and served rounds move together once the answer is in: 120 + 100 + 20 = 240 for the
    // rifle and 30 + 10 + 10 = 50 shells. Three stacks are emptied and dropped, and r1 keeps 50 -
    // 20 = 30.
    EXPECT_EQ(core->reserveAmmo, (std::array<std::int32_t, 3>{9999, 240, 50}));
    ASSERT_EQ(core->runPack.size(), 1u);
    EXPECT_EQ(core->runPack[0].uuid, "r1");
    EXPECT_EQ(core->runPack[0].count, 30);
    // An accepted load leaves the arrival banner alone; a refusal replaces it, as the refused-load
    // test below shows.
    EXPECT_EQ(core->statusText, "WAREHOUSE 13 // BLACK RELAY OPERATION");
}

// The pack may change while the service is asked (a stack picked up goes in front of it): the
// agreed rounds still come off the served stack they were asked for.
TEST_F(RunFixture, AgreedRoundsComeOffTheirStackWhereverItStandsByThen) {
    online->onlineMissionActive = true;
    core->profile.pack = {stackOf(ItemType::shells12g, 5, Rarity::common, "s1"),
                          stackOf(ItemType::ammo556, 200, Rarity::common, "r1")};
    start();
    // The rifle's room is 120, so r1 is asked for 120 of its 200 rounds. s1 gives all 5 of its
    // shells.
    ASSERT_EQ(consumed, (std::vector<std::pair<std::string, std::int32_t>>{{"s1", 5}, {"r1", 120}}));
    core->runPack.erase(core->runPack.begin());  // the shells dropped meanwhile
    core->runPack.insert(core->runPack.begin(), stackOf(ItemType::ammo556, 7, Rarity::common, "local"));
    // s1 stood first when the list was made, and the picked-up rifle rounds stand there now.
    // Matching by position would take shells off the wrong stack, so the match has to go by id.
    answerConsume();
    // The dropped stack gives nothing; r1 gives its 120 and keeps 80, the picked-up rounds stay.
    EXPECT_EQ(core->reserveAmmo, (std::array<std::int32_t, 3>{9999, 240, 30}));
    ASSERT_EQ(core->runPack.size(), 2u);
    EXPECT_EQ(core->runPack[0].count, 7);
    EXPECT_EQ(core->runPack[1].uuid, "r1");
    EXPECT_EQ(core->runPack[1].count, 80);
}

TEST_F(RunFixture, ARefusedOnlineLoadKeepsThePackAndItsBanner) {
    online->onlineMissionActive = true;
    // Read by `answerConsume`, not by the consume hook: the request is sent as usual and only its
    // answer is a refusal.
    serviceAccepts = false;
    core->profile.medBayLevel = 1;
    core->profile.pack = {stackOf(ItemType::ammo556, 200, Rarity::common, "r1"),
                          stackOf(ItemType::ammo9mm, 40, Rarity::common, "n1"),
                          stackOf(ItemType::shells12g, 12, Rarity::common, "s1")};
    start();
    answerConsume();
    EXPECT_EQ(core->reserveAmmo, (std::array<std::int32_t, 3>{9999, 120, 30}));
    // The rifle and shell stacks keep their full counts, but the 9 mm stack is gone despite the
    // refusal. The pistol's reserve reads 9999 either way.
    ASSERT_EQ(core->runPack.size(), 2u);
    EXPECT_EQ(core->runPack[0].count, 200);
    EXPECT_EQ(core->runPack[1].type, ItemType::shells12g);
    EXPECT_EQ(core->runPack[1].count, 12);
    // The error stays up for its own time instead of giving way to the arrival banners.
    EXPECT_EQ(core->statusText, "AMMO LOAD ERROR // PACK PRESERVED // out_of_sync");
    EXPECT_FLOAT_EQ(core->statusTimer, 2.0f);
}

TEST_F(RunFixture, OfflineLoadNeverAsksTheService) {
    core->profile.pack = {stackOf(ItemType::ammo556, 30, Rarity::common, "r1")};
    // With no online mission the rounds move during the start itself: 120 + 30 = 150. The stack
    // carries an id, so it is the mission's state and not the id that decides whether the service
    // is asked.
    serviceAccepts = false;
    start();
    EXPECT_TRUE(consumed.empty());
    EXPECT_EQ(core->reserveAmmo[1], 150);
}

TEST(MedBaySupplies, MedkitsFollowTheMedBayLevel) {
    // Level 2 gives one medkit and level 3 two; level 4 gives no more than level 3.
    for (const auto& [level, medkits] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 2}, std::pair{4, 2}}) {
        SCOPED_TRACE(level);
        std::vector<ItemStack> pack;
        addMedBaySupplies(pack, level);
        EXPECT_EQ(countItem(pack, ItemType::combatMedkit), medkits);
    }
    // A full pack gets nothing: the medkits that level 3 would give are dropped rather than
    // pushing the pack past `PACK_MAX_STACKS`.
    std::vector<ItemStack> full(PACK_MAX_STACKS, stackOf(ItemType::rifle, 1));
    addMedBaySupplies(full, 3);
    EXPECT_EQ(full.size(), PACK_MAX_STACKS);
    EXPECT_EQ(countItem(full, ItemType::combatMedkit), 0);
}

TEST(BestFirearm, HighestScoreWinsAndTheFirstSlotWinsTies) {
    struct Case {
        const char* name;
        std::array<bool, 3> equipped;
        std::array<Rarity, 3> rarity;
        int slot;
    };
    // Plain (seed 0) weapons roll no stats, so the rarity's damage factor decides.
    const Case cases[] = {
        {"all equal", {true, true, true}, {Rarity::common, Rarity::common, Rarity::common}, 0},
        {"rarer shotgun", {true, true, true}, {Rarity::common, Rarity::uncommon, Rarity::prototype}, 2},
        {"tie between rifle and shotgun", {false, true, true}, {Rarity::prototype, Rarity::rare, Rarity::rare}, 1},
        {"only the shotgun", {false, false, true}, {Rarity::prototype, Rarity::prototype, Rarity::common}, 2},
        {"nothing equipped", {false, false, false}, {Rarity::prototype, Rarity::common, Rarity::common}, 1},
    };
    // Unequipped weapons do not compete, however rare: the prototype pistol in the third case
    // loses to the tied rifle and shotgun, and the rifle wins as the earlier slot. With nothing
    // equipped the result is slot 1, not 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile p;
        p.weaponEquipped = c.equipped;
        for (std::size_t i = 0; i < 3; ++i) {
            p.weapons[i].rarity = c.rarity[i];
            p.weapons[i].seed = 0;
        }
        EXPECT_EQ(bestFirearmSlot(p), c.slot);
    }
}

TEST(BestFirearm, ScoresAreSinglePrecisionSoAnExactTieKeepsTheFirstSlot) {
    // A plain uncommon pistol scores 100 x 1.15 = 115. This common rifle rolls damage +6, no rate
    // bonus and quality 60: 2 x 6 + 100 + 0 + 0.05 x 60 = 115 as well, so the pistol keeps it.
    Profile p;
    p.weaponEquipped = {true, true, false};
    p.weapons[0].rarity = Rarity::uncommon;
    p.weapons[0].seed = 0;
    p.weapons[1].rarity = Rarity::common;
    p.weapons[1].seed = 107374182543ull;
    const VariantStats rifle = variantStats(ItemType::rifle, Rarity::common, p.weapons[1].seed);
    // These checks hold the premise of the tie. If the stat rolls for this seed change, the test
    // stops here instead of failing on the slot with no hint why.
    ASSERT_EQ(rifle.damagePct, 6);
    ASSERT_EQ(rifle.fireRatePct, 0);
    ASSERT_EQ(rifle.quality, 60);
    // In double precision 100 x 1.15 comes out just under 115, and the rifle's 115 would win. In
    // single precision the product rounds to exactly 115, and an equal score does not displace the
    // earlier slot.
    EXPECT_EQ(bestFirearmSlot(p), 0);
}

// Each group of state is first given a value that differs from the reset one, so a field the start
// forgets keeps its old value and fails its check.
TEST_F(RunFixture, RunStartResetsThePlayerAndTheRun) {
    core->profile.skillRanks[9] = 3;  // VITALITY
    core->profile.pack = {stackOf(ItemType::fragGrenade, 2)};
    core->profile.medBayLevel = 2;
    core->profile.shield.equipped = true;
    core->playerHp = 4;
    core->magAmmo = {1, 1, 1};
    core->sceneMode = SceneMode::SafeRoom;
    core->inventoryOpen = true;
    core->reloading = true;
    core->powerNodesOnline = 3;
    core->wardenActive = true;
    core->bossDefeated = true;
    core->directorWave = 4;
    core->bullets.push_back(Bullet{});
    core->shieldBeams.push_back(ShieldBeam{});
    core->pickups.push_back(Pickup{});
    core->burstEffects.push_back(BurstEffect{});
    core->grenadeFxList.push_back(EmpArc{});
    drag.dragging = true;
    drag.selectedSlot = 4;
    online->downedGiveUpSeconds = 0.9f;
    mission->room = 7;
    mission->roomCleared[4] = true;
    // The room memories are set for several different rooms because the start has to wipe them for
    // the whole map, not just for room 0, which it loads.
    mission->roomCacheOpened[0] = true;
    mission->roomBreachedTiles[2][100] = 1;
    mission->roomDestroyedTiles[0][100] = 1;
    mission->gibs[5].push_back(Gib{});
    mission->lunarMeter = 12.0f;
    mission->lunarHazard.airlockOpen = true;
    mission->lunarHazard.quakeTimer = 0.1f;
    combat.roomEvent.kind = 3;
    combat.laserEnergy = 5.0f;
    combat.exoticSelected = true;

    start();

    EXPECT_FALSE(downed);
    // Three ranks of 8 health each on top of 100 give 124, so the skill has to be applied before
    // the health is filled.
    EXPECT_EQ(core->playerHp, 124);
    EXPECT_EQ(core->magAmmo, (std::array<std::int32_t, 3>{12, 30, 6}));
    // The same point `roomEntryPosition` gives for side 0, so a run begins at the left door of
    // room 0.
    expectVec(core->playerPos, Vec2{208.0f, 528.0f});
    expectVec(core->playerVel, Vec2{});
    EXPECT_EQ(core->sceneMode, SceneMode::Run);
    EXPECT_FALSE(core->inventoryOpen);
    EXPECT_FALSE(core->reloading);
    // -1 stands for no slot in the reload and drag state; 0 would name a real slot, the first one.
    EXPECT_EQ(core->reloadSlot, -1);
    EXPECT_FALSE(drag.dragging);
    EXPECT_EQ(drag.selectedSlot, -1);
    EXPECT_EQ(drag.dragTargetArea, -1);
    EXPECT_EQ(online->downedGiveUpSeconds, 0.0f);
    EXPECT_EQ(core->powerNodesOnline, 0);
    EXPECT_FALSE(core->wardenActive);
    EXPECT_FALSE(core->bossDefeated);
    EXPECT_EQ(core->directorWave, 0);
    EXPECT_FLOAT_EQ(core->directorTimer, 6.5f);
    EXPECT_FLOAT_EQ(core->ambienceTimer, 4.5f);
    EXPECT_EQ(core->ambientTimers, (std::array<float, 2>{0.55f, 1.8f}));
    EXPECT_TRUE(core->bullets.empty());
    EXPECT_TRUE(core->shieldBeams.empty());
    EXPECT_TRUE(core->burstEffects.empty());
    EXPECT_TRUE(core->grenadeFxList.empty());
    EXPECT_EQ(mission->room, 0);
    EXPECT_EQ(mission->roomCleared, (std::array<bool, WAREHOUSE_ROOM_COUNT>{}));
    EXPECT_EQ(mission->roomCacheOpened, (std::array<bool, WAREHOUSE_ROOM_COUNT>{}));
    EXPECT_EQ(mission->roomBreachedTiles[2][100], 0);
    EXPECT_EQ(mission->roomDestroyedTiles[0][100], 0);
    EXPECT_TRUE(mission->gibs[5].empty());
    EXPECT_FLOAT_EQ(mission->lunarMeter, 100.0f);
    EXPECT_FALSE(mission->lunarHazard.airlockOpen);
    EXPECT_FLOAT_EQ(mission->lunarHazard.quakeTimer, 5.5f);
    EXPECT_FLOAT_EQ(mission->lunarHazard.meteorTimer, 4.0f);
    EXPECT_EQ(combat.roomEvent.kind, 0);
    EXPECT_FLOAT_EQ(combat.laserEnergy, 100.0f);
    EXPECT_FALSE(combat.exoticSelected);
    // The full charge is the value the `shieldMaxEnergy` hook returns, with the shield equipped in
    // the profile above.
    EXPECT_FLOAT_EQ(combat.shieldEnergy, 140.0f);
    expectVec(camera, Vec2{});

    // The pack moved into the run with the med bay's medkit; room 0 built with no power.
    ASSERT_EQ(core->runPack.size(), 2u);
    EXPECT_EQ(core->runPack[0].type, ItemType::fragGrenade);
    EXPECT_EQ(core->runPack[1].type, ItemType::combatMedkit);
    EXPECT_EQ(core->runPack[1].count, 1);
    // Room 0 built directly with the same arguments is the reference. Comparing objects, floor and
    // overlay shows that no remembered tile from the earlier run was replayed onto it.
    World room0;
    room0.buildWarehouseRoom(WarehouseRoom::InsertionBay, 0, false);
    EXPECT_EQ(core->world.objects, room0.objects);
    EXPECT_EQ(core->world.floor, room0.floor);
    EXPECT_EQ(core->world.overlay, room0.overlay);

    ASSERT_EQ(core->lootCaches.size(), 1u);
    EXPECT_EQ(core->lootCaches[0].name, "INSERTION SUPPLY");
    expectVec(core->lootCaches[0].pos, Vec2{400.0f, 336.0f});
    EXPECT_EQ(core->lootCaches[0].tier, 1);
    EXPECT_FALSE(core->lootCaches[0].opened);
    EXPECT_EQ(core->enemies.size(), 1u);  // the population hook's, after the run's own clearing
    EXPECT_EQ(core->statusText, "WAREHOUSE 13 // BLACK RELAY OPERATION");
    // The start's own banner has to be set after room 0 is loaded, because the room load writes an
    // arrival banner of 1.8 s into the same text and timer.
    EXPECT_FLOAT_EQ(core->statusTimer, 2.8f);
    // This start is not signed in, so the profile is not saved; the loading-step test covers the
    // signed-in case.
    EXPECT_EQ(persists, 0);
}

// Two runs in a row, each powered up with the boss down and the operative on the extraction
// point: the second announces the beacon and engages the portal (on the outpost: starts the
// ascent) just as the first did.
TEST_F(RunFixture, ASecondRunExtractsLikeTheFirst) {
    struct Case {
        const char* mission;
        const char* engaged;  // the banner of the frame that reaches the point
    };
    for (const Case& c : {Case{"warehouse_13", "RETURN PORTAL ENGAGED"},
                          Case{"lunar_outpost", "LUNAR ASCENT // TELEPORT LOCK ACQUIRED"}}) {
        mission->missionId = c.mission;
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(::testing::Message() << c.mission << " run " << run);
            start();
            // Both flags were left on by the first run. If the second start kept them, the beacon
            // and the portal would count as already announced and engaged.
            EXPECT_FALSE(core->extractionBeaconOn);
            EXPECT_FALSE(core->portalEngaged);
            // Sets up the conditions by hand: three nodes online, the boss down, the last room and
            // the player exactly on the extraction point.
            core->powerNodesOnline = 3;
            core->bossDefeated = true;
            mission->room = 10;
            core->playerPos = core->world.extractionPoint;
            std::vector<Sfx> played;
            bool extractionDowned = false;
            PostCombatScene scene{*core, drag, *mission, combat, *online, extractionDowned, 3, {}, {}};
            scene.playSound = [&played](Sfx sfx, float, float, float) { played.push_back(sfx); };
            // One frame of 16 ms must do everything: sound the beacon, light it and engage the
            // portal, since the player already stands on the point.
            updateRuntimePostCombat(scene, 0.016f);
            ASSERT_FALSE(played.empty());
            EXPECT_EQ(played[0], Sfx::extractionReady);
            EXPECT_TRUE(core->extractionBeaconOn);
            EXPECT_TRUE(core->portalEngaged);
            EXPECT_EQ(core->statusText, c.engaged);
            // The ascent belongs to the lunar mission alone; in the warehouse the same frame must
            // leave it off.
            EXPECT_EQ(mission->lunarHazard.ascentActive, std::string(c.mission) == "lunar_outpost");
        }
    }
}

TEST_F(RunFixture, RunStartReportsItsLoadingStepsInOrder) {
    mission->loadingActive = true;
    start(true);
    // The step texts come in after their work: the enemies and supplies hooks run before the
    // mission content step is reported. The two numbers after "enemies" are the room and its
    // index.
    const std::vector<std::string> expected{"audio facility",
                                            "render INITIALIZING RUN",
                                            "step PREPARING FIELD PACK",
                                            "step GENERATING MISSION SEED",
                                            "step BUILDING WORLD",
                                            "enemies 0 0",
                                            "supplies",
                                            "step SPAWNING MISSION CONTENT"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(persists, 1);  // signed in with a character
}

TEST_F(RunFixture, LunarRunStartRethemesRoomZero) {
    goLunar();
    start();
    EXPECT_EQ(calls.front(), "audio lunar");
    const auto at = [this](int x, int y) { return core->world.objects[World::index(x, y)]; };
    // These tiles differ by theme, so finding the lunar kinds here means the theme was applied to
    // room 0 during the start and not just on later room loads.
    EXPECT_EQ(at(9, 8), 27);
    EXPECT_EQ(at(12, 8), 22);
    EXPECT_EQ(at(38, 8), 23);
    EXPECT_EQ(at(24, 7), 26);
    EXPECT_EQ(at(18, 4), 73);
    // Hit counts sit in an array parallel to the objects under the same index. Whoever swaps an
    // object has to set its count too, or the new one would keep the toughness of the old.
    EXPECT_EQ(core->world.breakableHits[World::index(18, 4)], 5);
    EXPECT_EQ(at(35, 21), 20);
    EXPECT_EQ(core->world.breakableHits[World::index(35, 21)], 2);
    ASSERT_EQ(core->lootCaches.size(), 1u);
    EXPECT_EQ(core->lootCaches[0].name, "EVA SUPPLY CASE");
    EXPECT_EQ(core->statusText, "LUNAR OUTPOST // EXTRACTION OPERATION");
    EXPECT_FLOAT_EQ(core->statusTimer, 2.8f);
}

TEST(RoomEntry, PlayerArrivesAtTheDoorOfItsSide) {
    struct Case {
        int side;
        Vec2 pos;
    };
    // Sides 0 to 3 are left, right, top and bottom; anything else, negative values included,
    // arrives at the bottom. The points are tile centres: 208 = 6 x 32 + 16 and 528 = 16 x 32 +
    // 16.
    for (const Case& c : {Case{0, {208.0f, 528.0f}}, Case{1, {1328.0f, 528.0f}}, Case{2, {784.0f, 176.0f}},
                          Case{3, {784.0f, 848.0f}}, Case{-4, {784.0f, 848.0f}}, Case{9, {784.0f, 848.0f}}}) {
        SCOPED_TRACE(c.side);
        expectVec(roomEntryPosition(c.side), c.pos);
    }
}

TEST(RoomEntry, CombatEventsArmInTheirRoomsUnlessCleared) {
    struct Case {
        int room;
        int kind;
        float delay;
    };
    // Rooms 1, 4, 5, 6 and 7 hold event kinds 1 to 5; the others have none, which is kind 0 with
    // phase 0.
    const Case cases[] = {{0, 0, 0.0f}, {1, 1, 2.2f}, {2, 0, 0.0f}, {3, 0, 0.0f}, {4, 2, 2.0f}, {5, 3, 1.7f},
                          {6, 4, 1.5f}, {7, 5, 1.8f}, {8, 0, 0.0f}, {9, 0, 0.0f}, {10, 0, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        // The event starts with leftovers from another room, so arming has to overwrite all four
        // fields, in rooms without an event too.
        RoomCombatEvent event{4, 2, 9.0f, 3.0f};
        armRoomCombatEvent(event, static_cast<WarehouseRoom>(c.room), false);
        EXPECT_EQ(event.kind, c.kind);
        EXPECT_EQ(event.phase, c.kind == 0 ? 0 : 1);
        EXPECT_FLOAT_EQ(event.timer, c.delay);
        EXPECT_FLOAT_EQ(event.pulseTimer, 0.0f);
        // The second call finds the event just armed and must take it down again: a cleared room
        // does not merely skip the arming.
        armRoomCombatEvent(event, static_cast<WarehouseRoom>(c.room), true);
        EXPECT_EQ(event.kind, 0);
        EXPECT_EQ(event.phase, 0);
    }
}

TEST(RoomEntry, ArrivalBannersNameTheRoom) {
    struct Case {
        int room;
        bool lunar;
        const char* text;
        float seconds;
    };
    // Lunar banners stay 0.2 s longer and end with the room's condition: low gravity on the
    // surface, a pressure hazard, or sealed. Room 12 is past the map and falls back to the
    // outpost's own name and "SEALED".
    const Case cases[] = {
        {0, false, "WAREHOUSE 13 // INSERTION BAY", 1.8f},
        {10, false, "WAREHOUSE 13 // BLACK RELAY CORE", 1.8f},
        {0, true, "LUNAR OUTPOST // LUNAR AIRLOCK // SEALED", 2.0f},
        {1, true, "LUNAR OUTPOST // REGOLITH STORAGE // EVA SURFACE // LOW-G", 2.0f},
        {4, true, "LUNAR OUTPOST // HELIUM-3 PROCESSING // PRESSURE HAZARD", 2.0f},
        {6, true, "LUNAR OUTPOST // MAINTENANCE TUNNELS // EVA SURFACE // LOW-G", 2.0f},
        {9, true, "LUNAR OUTPOST // COMMS ARRAY // PRESSURE HAZARD", 2.0f},
        {10, true, "LUNAR OUTPOST // LUNAR RELAY CORE // SEALED", 2.0f},
        {12, true, "LUNAR OUTPOST // LUNAR OUTPOST // SEALED", 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto [text, seconds] = roomArrivalBanner(static_cast<WarehouseRoom>(c.room), c.lunar);
        EXPECT_EQ(text, c.text);
        EXPECT_FLOAT_EQ(seconds, c.seconds);
    }
}

TEST_F(RunFixture, EachRoomHoldsItsCacheUntilOpened) {
    struct Case {
        int room;
        bool present;
        Vec2 pos;
        int tier;
        const char* name;
        const char* lunarName;
    };
    // Rooms 6 and 10 have no cache. Position and tier are the same in both missions; the theme
    // changes the name and nothing else. The positions are tile centres, such as 400 = 12 x 32 +
    // 16.
    const Case cases[] = {
        {0, true, {400, 336}, 1, "INSERTION SUPPLY", "EVA SUPPLY CASE"},
        {1, true, {1232, 784}, 2, "CARGO CACHE", "REGOLITH CARGO CACHE"},
        {2, true, {336, 752}, 2, "SECURITY LOCKER", "OUTPOST SECURITY VAULT"},
        {3, true, {1200, 272}, 2, "TRANSIT CACHE", "HELIUM-3 TRANSIT CASE"},
        {4, true, {336, 784}, 3, "PROCESSING SAFE", "FUSION PROCESSOR SAFE"},
        {5, true, {432, 528}, 3, "BIO SAMPLE VAULT", "CRYO RESEARCH CACHE"},
        {6, false, {}, 0, "", ""},
        {7, true, {1232, 784}, 3, "POWER CACHE", "ENERGY CORE CACHE"},
        {8, true, {784, 464}, 4, "BLACK ARMORY CRATE", "LUNAR ARMORY CRATE"},
        {9, true, {464, 720}, 3, "WARDEN PREP CACHE", "SENTINEL PREP CACHE"},
        {10, false, {}, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        for (const bool lunar : {false, true}) {
            mission->missionId = lunar ? "lunar_outpost" : "warehouse_13";
            core->lootCaches.clear();
            mission->roomCacheOpened = {};
            // The context refers to the mission state and does not copy it, so the flag set
            // further down is seen by the second call through this same context.
            RunContext ctx = context();
            populateWarehouseRoomCaches(ctx, static_cast<WarehouseRoom>(c.room), static_cast<unsigned long>(c.room));
            ASSERT_EQ(core->lootCaches.size(), c.present ? 1u : 0u);
            if (c.present) {
                expectVec(core->lootCaches[0].pos, c.pos);
                EXPECT_EQ(core->lootCaches[0].tier, c.tier);
                EXPECT_EQ(core->lootCaches[0].name, lunar ? c.lunarName : c.name);
                EXPECT_FALSE(core->lootCaches[0].opened);
            }
            // The list is emptied before the second call, so a cache found afterwards could only
            // have come from that call.
            core->lootCaches.clear();
            mission->roomCacheOpened[static_cast<std::size_t>(c.room)] = true;
            populateWarehouseRoomCaches(ctx, static_cast<WarehouseRoom>(c.room), static_cast<unsigned long>(c.room));
            EXPECT_TRUE(core->lootCaches.empty());
        }
    }
}

TEST_F(RunFixture, ARoomIndexPastTheMapReadsRoomZerosCacheFlag) {
    mission->roomCacheOpened[0] = true;
    RunContext ctx = context();
    // The room picks the cache's contents and the index picks the opened flag. Index 11 is past
    // the last room, 10, so it reads the flag of room 0, which is set, and no cache appears.
    populateWarehouseRoomCaches(ctx, WarehouseRoom::CargoSpine, 11);
    EXPECT_TRUE(core->lootCaches.empty());
    mission->roomCacheOpened[0] = false;
    // The flag of room 0 is now clear, so index 40 lets the cache through, and its name is still
    // that of `CargoSpine`.
    populateWarehouseRoomCaches(ctx, WarehouseRoom::CargoSpine, 40);
    ASSERT_EQ(core->lootCaches.size(), 1u);
    EXPECT_EQ(core->lootCaches[0].name, "TRANSIT CACHE");
}

TEST_F(RunFixture, RoomLoadReplacesTheRoomAndKeepsTheRun) {
    // The start gives a complete run; the lines after it change both what a room load must keep
    // (pack, reserve, health) and what it must drop (shots, pickups, fires, effects).
    start();
    core->runPack = {stackOf(ItemType::fragGrenade, 3)};
    core->reserveAmmo = {9999, 77, 11};
    core->playerHp = 41;
    core->shieldBeams.push_back(ShieldBeam{});
    core->bullets.push_back(Bullet{});
    core->pickups.push_back(Pickup{});
    core->fireZones.push_back(FireZone{});
    core->burstEffects.push_back(BurstEffect{});
    core->playerVel = Vec2{3.0f, 4.0f};
    core->ambientTimers = {9.0f, 9.0f};
    camera = Vec2{100.0f, 100.0f};
    // Forgets the start's hook calls, so the list checked below holds those of the room load
    // alone.
    calls.clear();

    load(WarehouseRoom::ProcessingHall, 1);

    EXPECT_EQ(mission->room, 4);
    World expected;
    expected.buildWarehouseRoom(WarehouseRoom::ProcessingHall, 0, false);
    EXPECT_EQ(core->world.objects, expected.objects);
    expectVec(core->playerPos, Vec2{1328.0f, 528.0f});
    expectVec(core->playerVel, Vec2{});
    expectVec(camera, Vec2{});
    EXPECT_EQ(core->ambientTimers, (std::array<float, 2>{0.55f, 1.8f}));
    EXPECT_EQ(combat.roomEvent.kind, 2);
    EXPECT_FLOAT_EQ(combat.roomEvent.timer, 2.0f);
    EXPECT_TRUE(core->bullets.empty());
    EXPECT_TRUE(core->pickups.empty());
    EXPECT_TRUE(core->fireZones.empty());
    EXPECT_TRUE(core->burstEffects.empty());
    // Shield beams outlive a room change, unlike the bullets and effects around them; the full
    // reset of a run start is what clears them.
    EXPECT_EQ(core->shieldBeams.size(), 1u);
    EXPECT_EQ(core->runPack.size(), 1u);
    EXPECT_EQ(core->reserveAmmo, (std::array<std::int32_t, 3>{9999, 77, 11}));
    EXPECT_EQ(core->playerHp, 41);
    // A room load asks for enemies but not for the initial supplies, which belong to the run
    // start. Otherwise supplies could be gathered again by walking between rooms.
    EXPECT_EQ(calls, std::vector<std::string>{"enemies 4 4"});
    ASSERT_EQ(core->lootCaches.size(), 1u);
    EXPECT_EQ(core->lootCaches[0].name, "PROCESSING SAFE");
    EXPECT_EQ(core->statusText, "WAREHOUSE 13 // PROCESSING HALL");
    EXPECT_FLOAT_EQ(core->statusTimer, 1.8f);
}

TEST_F(RunFixture, RevisitingARoomKeepsItsOpenedCacheAndClearedFlag) {
    start();
    // Flags are set after the start, which would wipe them. Index 3 is `CargoSpine` and 5 is
    // `BioContainment`, the two rooms loaded next.
    mission->roomCacheOpened[3] = true;
    mission->roomCleared[5] = true;
    load(WarehouseRoom::CargoSpine, 0);
    EXPECT_TRUE(core->lootCaches.empty());
    load(WarehouseRoom::BioContainment, 0);
    EXPECT_EQ(combat.roomEvent.kind, 0);
    EXPECT_EQ(combat.roomEvent.phase, 0);
    // Cleared and opened are separate memories: the cleared room arms no combat event but still
    // offers its unopened cache.
    ASSERT_EQ(core->lootCaches.size(), 1u);
    EXPECT_EQ(core->lootCaches[0].name, "BIO SAMPLE VAULT");
}

TEST_F(RunFixture, RoomLoadReplaysWhatBrokeThereEarlier) {
    // A room with a destructible object to remember.
    int room = -1;
    int destructible = -1;
    // Searches the built rooms for a canister or barrel instead of naming a tile, so the test does
    // not depend on one room's layout. The loop ends with the first room that has one.
    for (int r = 0; r < WAREHOUSE_ROOM_COUNT && room < 0; ++r) {
        World w;
        w.buildWarehouseRoom(static_cast<WarehouseRoom>(r), 0, false);
        for (int i = 0; i < World::TILES; ++i) {
            const ObjectKind k = w.objects[static_cast<std::size_t>(i)];
            if (k == OBJECT_COOLANT_CANISTER || k == OBJECT_FUEL_CANISTER || k == OBJECT_BARREL) {
                room = r;
                destructible = i;
                break;
            }
        }
    }
    // Without such an object both indices would stay -1 and the array accesses below would be out
    // of range, so the test has to stop here.
    ASSERT_GE(room, 0);
    World fresh;
    fresh.buildWarehouseRoom(static_cast<WarehouseRoom>(room), 0, false);
    const std::size_t breached = static_cast<std::size_t>(World::index(10, 10));
    const std::size_t ruptured = static_cast<std::size_t>(World::index(11, 10));
    const std::size_t both = static_cast<std::size_t>(World::index(12, 10));
    const std::size_t destroyedPlain = static_cast<std::size_t>(World::index(0, 0));  // outer wall
    const auto r = static_cast<std::size_t>(room);
    mission->roomBreachedTiles[r][breached] = 1;
    // This tile is marked both breached and ruptured to fix the precedence: it must come back as a
    // plated wall, not as a pump.
    mission->roomBreachedTiles[r][both] = 1;
    mission->roomRupturedTiles[r][both] = 1;
    mission->roomRupturedTiles[r][ruptured] = 1;
    mission->roomDestroyedTiles[r][static_cast<std::size_t>(destructible)] = 1;
    mission->roomDestroyedTiles[r][destroyedPlain] = 1;
    // The same tiles of another room stay as built.
    mission->roomBreachedTiles[(r + 1) % WAREHOUSE_ROOM_COUNT][breached] = 1;

    load(static_cast<WarehouseRoom>(room), 0);
    const World& w = core->world;
    // A breached tile is rebuilt as a plated wall with overlay 45 and no hits left, so it cannot
    // be broken a second time.
    EXPECT_EQ(w.objects[breached], OBJECT_WALL_PLATED);
    EXPECT_EQ(w.overlay[breached], 45);
    EXPECT_EQ(w.breakableHits[breached], 0);
    EXPECT_EQ(w.objects[both], OBJECT_WALL_PLATED);
    // A ruptured tile becomes a pump and keeps the overlay the room was built with, unlike the
    // breached and destroyed tiles, which get overlays of their own.
    EXPECT_EQ(w.objects[ruptured], OBJECT_PUMP);
    EXPECT_EQ(w.breakableHits[ruptured], 0);
    EXPECT_EQ(w.overlay[ruptured], fresh.overlay[ruptured]);
    const auto d = static_cast<std::size_t>(destructible);
    // The destroyed object is removed and overlay 14 put in its place. The outer wall tile carries
    // the same mark but stays as built, because the replay applies it to destructible objects
    // only.
    EXPECT_EQ(w.objects[d], OBJECT_NONE);
    EXPECT_EQ(w.overlay[d], 14);
    EXPECT_EQ(w.breakableHits[d], 0);
    EXPECT_EQ(w.objects[destroyedPlain], fresh.objects[destroyedPlain]);
    EXPECT_EQ(w.overlay[destroyedPlain], fresh.overlay[destroyedPlain]);

    // Two rooms on, nothing was remembered, as the stray mark went to the room in between. The
    // result must equal a fresh build, so no change carries over from the room left behind.
    load(static_cast<WarehouseRoom>((r + 2) % WAREHOUSE_ROOM_COUNT), 0);
    World other;
    other.buildWarehouseRoom(static_cast<WarehouseRoom>((r + 2) % WAREHOUSE_ROOM_COUNT), 0, false);
    EXPECT_EQ(core->world.objects, other.objects);
}

TEST_F(RunFixture, OnlineRoomLoadRestartsTheRoomsEnemyIds) {
    online->onlineMissionActive = true;
    online->registeredEnemyIds.insert(500000007);
    online->enemySyncStamps[500000007] = 3;
    online->nextEnemyId = 500000100;
    // Ids restart at 500000000 plus 100000 per room, so room 7 begins at 500700000 and the ranges
    // of two rooms stay apart as long as a room uses fewer than 100000.
    load(WarehouseRoom::PowerSubstation, 2);
    // The old room's registrations and sync stamps have to go together with the counter: the ids
    // are handed out again on a return, and a leftover entry would match a new enemy.
    EXPECT_TRUE(online->registeredEnemyIds.empty());
    EXPECT_TRUE(online->enemySyncStamps.empty());
    EXPECT_EQ(online->nextEnemyId, 500700000u);
    load(static_cast<WarehouseRoom>(14), 2);  // past the map: counted as room 0
    EXPECT_EQ(online->nextEnemyId, 500000000u);

    online->onlineMissionActive = false;
    online->nextEnemyId = 123;
    load(WarehouseRoom::StorageA, 0);
    EXPECT_EQ(online->nextEnemyId, 123u);  // offline enemies keep no network ids
}

TEST_F(RunFixture, LunarRoomLoadRethemesAndReopensTheAirlock) {
    goLunar();
    start();
    const std::size_t hatch = static_cast<std::size_t>(World::index(43, 16));
    // Set after the start, which closes the airlock again; set earlier it would be lost and the
    // hatch tile would not be a doorway.
    mission->lunarHazard.airlockOpen = true;
    load(WarehouseRoom::InsertionBay, 1);
    EXPECT_EQ(core->world.objects[hatch], OBJECT_DOORWAY);
    EXPECT_EQ(core->statusText, "LUNAR OUTPOST // LUNAR AIRLOCK // SEALED");
    load(WarehouseRoom::CargoSpine, 0);
    World expected;
    expected.buildWarehouseRoom(WarehouseRoom::CargoSpine, 0, false);
    // The theme rewrites a room that is already built, so it has to follow the build; in the other
    // order the build would replace its tiles.
    applyLunarWorldTheme(expected, WarehouseRoom::CargoSpine);
    EXPECT_EQ(core->world.objects, expected.objects);
    EXPECT_EQ(core->world.floor, expected.floor);
    ASSERT_EQ(core->lootCaches.size(), 1u);
    EXPECT_EQ(core->lootCaches[0].name, "HELIUM-3 TRANSIT CASE");
}

}  // namespace
}  // namespace vn
