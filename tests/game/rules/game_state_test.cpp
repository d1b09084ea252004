// Start values of the game's state groups, what a fresh game does with them, and the reference
// views.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "game/rules/safe_room/deployment.h"
#include "game/rules/enemies/enemy_attack_scene.h"
#include "game/rules/frame_step.h"
#include "game/rules/game_state.h"
#include "game/rules/world/run_hud.h"
#include "game/rules/safe_room/safe_room_builder.h"

namespace vn {
namespace {

// Default-constructs the game's state groups and checks both the values they hold and what the
// rules answer when handed such untouched groups. The lifetime tests pin the member order of
// OnlineRuntimeState, because its poller thread works on mutexes, a snapshot and a queue owned by
// the same object. The controller tests make the eight groups first and the controller over them,
// since its views refer to those groups. Each test builds its own groups, so nothing carries over
// from one to the next.
TEST(FreshGame, TheWorldWaitsOnTheTitleThenRunsTheFirstRoom) {
    const FrontendState frontend;
    const MissionRuntimeState mission;
    const GameplayCoreState core;
    const PvpRuntimeState pvp;
    const OnlineRuntimeState online;
    const CombatLoadoutState combat;
    // The other groups are the same ones that give Run below, so here the start screen alone holds
    // the world back.
    EXPECT_EQ(chooseWorldUpdate(frontend.ui, false, mission, core, pvp, online, combat, false), WorldUpdate::None);
    // In the world: no door or travel under way, no match, nothing open, so the run steps.
    EXPECT_EQ(chooseWorldUpdate(UiScreen::InWorld, false, mission, core, pvp, online, combat, false), WorldUpdate::Run);
    // A fresh frontend already has levelUpCount 1, so that count by itself must not make a
    // level-up active.
    EXPECT_FALSE(levelUpActive(frontend, 0));
    EXPECT_FALSE(isLunarMission(mission));
}

TEST(FreshGame, TheBuilderGhostWaitsAtTheRoomCentreAndSnapsToHalfTiles) {
    const std::vector<OnlineModulePlacement> none;
    const Profile profile;
    const SafeRoomLayout layout{none, profile, 0};
    SafeRoomUiState ui;
    updateBuilderGhost(ui, layout, false, {});  // no ground under the pointer yet
    // The pointer position passed above was {}, so a ghost that followed it without ground would
    // have left the centre for 0, 0.
    EXPECT_FLOAT_EQ(ui.builderGhost.x, 9.5f);
    EXPECT_FLOAT_EQ(ui.builderGhost.y, 5.5f);
    EXPECT_EQ(ui.builderHoverCell, (std::array<std::int32_t, 2>{9, 5}));
    EXPECT_FALSE(ui.builderPlacementValid);
    updateBuilderGhost(ui, layout, true, {3.13f, 4.26f});
    // Each axis goes to the nearest half tile: 3.13 is closest to 3.0 and 4.26 to 4.5. Cutting
    // down instead of rounding would give 4.0 for y.
    EXPECT_FLOAT_EQ(ui.builderGhost.x, 3.0f);
    EXPECT_FLOAT_EQ(ui.builderGhost.y, 4.5f);
}

TEST(FreshGame, ANewProfileCanDeployToTheWarehouseOnly) {
    const GameplayCoreState core;
    const DeploymentAccess offline;
    EXPECT_TRUE(deploymentSignalAcquired(core.profile, offline, 0));
    // Starts at 1 because destination 0, the one a new profile may use, was checked just above.
    for (int destination = 1; destination < DEPLOYMENT_DESTINATION_COUNT; ++destination) {
        EXPECT_FALSE(deploymentSignalAcquired(core.profile, offline, destination)) << destination;
    }
}

TEST(FreshGame, ANewProfilesSafeRoomHasNoFabricatorOrResearchStationYet) {
    const GameplayCoreState core;
    const std::vector<OnlineModulePlacement> none;
    const SafeRoomLayout layout{none, core.profile, 0};
    EXPECT_FALSE(safeModulePresent(layout, SAFE_MODULE_FABRICATOR));
    EXPECT_FALSE(safeModulePresent(layout, SAFE_MODULE_RESEARCH));
    // The placement list is empty, so this workbench does not come from a placed online module.
    EXPECT_TRUE(safeModulePresent(layout, SAFE_MODULE_WORKBENCH));
}

TEST(GameStateDefaults, FrontendDragAndSafeRoomGroupsStartAsTheTablesSay) {
    const FrontendState frontend;
    EXPECT_FALSE(frontend.adminConsoleOpen);
    EXPECT_EQ(frontend.levelUpCount, 1);
    EXPECT_EQ(frontend.uiSelection, 0);
    EXPECT_EQ(frontend.bindingCaptureAction, -1);
    EXPECT_FALSE(frontend.hasActiveGame);
    // Compared with defaultSettings() rather than a number, so retuning the default volume needs
    // no change here.
    EXPECT_EQ(frontend.settings.musicVolume, defaultSettings().musicVolume);

    const DragState drag;
    EXPECT_EQ(drag.dragSourceArea, 0);
    // The source area starts at 0 but the target area at -1, so zeroing the whole group would not
    // bring back its fresh state.
    EXPECT_EQ(drag.dragTargetArea, -1);
    EXPECT_EQ(drag.dragTargetIndex, -1);
    EXPECT_EQ(drag.selectedSlot, -1);
    EXPECT_EQ(drag.inventoryCursor, -1);
    EXPECT_EQ(drag.inventoryFocus, 0);

    const SafeRoomUiState safe;
    // The last three entries start at -1, not 0. Comparing the whole array also fixes its length
    // at eight.
    EXPECT_EQ(safe.characterStyle, (std::array<std::int32_t, 8>{0, 0, 0, 0, 0, -1, -1, -1}));
    EXPECT_EQ(safe.builderTool, 1);
    EXPECT_EQ(safe.builderMode, 1);
    EXPECT_EQ(safe.researchSelection, -1);
    EXPECT_TRUE(safe.researchFlag);
}

TEST(GameStateDefaults, OnlineGroupStartsWithItsListDefaults) {
    // A fresh sell form's price and hours are checked with the market screens.
    const OnlineRuntimeState online;
    EXPECT_TRUE(online.rememberEmail);
    EXPECT_TRUE(online.emailInput.empty());
    EXPECT_TRUE(online.statusText.empty());
    EXPECT_EQ(online.chatScope, 0);
    EXPECT_EQ(online.workbenchItem, -1);
    EXPECT_EQ(online.storageSlot, -1);
    EXPECT_EQ(online.marketRarity, -1);
    EXPECT_EQ(online.marketBrowseSelected, -1);
    EXPECT_EQ(online.marketSellItem, -1);
    EXPECT_EQ(online.marketListingsSelected, -1);
    EXPECT_EQ(online.nextEnemyId, 500000000u);
    EXPECT_EQ(online.lastHeartbeatTick, 0u);
    // Constructing the group starts no thread. A std::jthread that is not joinable has nothing to
    // stop or join when it is destroyed.
    EXPECT_FALSE(online.poller.joinable());
    // Bound by reference because atomics cannot be copied.
    for (const auto& flag : online.pollerForce) EXPECT_FALSE(flag.load());
}

TEST(OnlineGroupLifetime, ThePollerThreadIsDeclaredAfterEverythingItShares) {
    // Members are destroyed in reverse order of declaration and laid out in it: the thread
    // object must come last so it is joined before anything it reads is destroyed.
    const OnlineRuntimeState online;
    // Takes the member by reference to get its address inside the group, not that of a copy. The
    // integer form lets members of unrelated types be compared with one another.
    const auto at = [](const auto& member) { return reinterpret_cast<std::uintptr_t>(&member); };
    const std::uintptr_t poller = at(online.poller);
    // If pollerMutex were declared after the poller, it would be destroyed first, while the thread
    // could still be locking it. The same holds for each member in this list.
    EXPECT_GT(poller, at(online.pollerMutex));
    EXPECT_GT(poller, at(online.pollSnapshot));
    EXPECT_GT(poller, at(online.paintMutex));
    EXPECT_GT(poller, at(online.paintQueue));
    EXPECT_GT(poller, at(online.pollerEnable));
    EXPECT_GT(poller, at(online.pollerForce));
    EXPECT_GT(poller, at(online.pollerChatScope));
    EXPECT_GT(poller, at(online.paintBatchOut));
    EXPECT_GT(poller, at(online.pollerFinished));
    EXPECT_GT(poller, at(online.overlayScroll));  // the last of the rest
    // Stopped pollers may still be ending: they share the same and go before it too.
    EXPECT_GT(at(online.stoppedPollers), poller);
}

// Runs a real thread that uses the group until its very last step, then destroys the group under
// it. What the thread saw is written to locals of the test, which outlive the group and can be
// checked afterwards.
TEST(OnlineGroupLifetime, AGroupDestroyedWithItsPollerRunningJoinsItFirst) {
    // No queue size can be -1, so a later 3 proves that the thread reached its flush.
    int flushedTiles = -1;
    std::string lastError;
    {
        auto online = std::make_unique<OnlineRuntimeState>();
        online->paintQueue.resize(3);
        // Declared after the group, so at the end of the block it would be destroyed before it.
        // The reset inside the block joins the thread while this flag still exists.
        std::atomic<bool> started{false};
        // The thread gets the object itself, not the unique_ptr: reset() clears the pointer before
        // it deletes the object, so going through the pointer during destruction would find null.
        OnlineRuntimeState& shared = *online;
        // std::jthread passes its own stop token to a callable that accepts one. Its destructor
        // requests a stop and then joins, and the loop below relies on that to end.
        online->poller = std::jthread([&shared, &started, &flushedTiles, &lastError](std::stop_token stop) {
            const auto pass = [&shared] {
                std::lock_guard lock(shared.pollerMutex);
                shared.pollSnapshot.pollerError = "POLL CYCLE STILL RUNNING // " + std::to_string(shared.pollerChatScope);
            };
            // Started means a pass has written its error: a stop that comes at once still finds it.
            pass();
            started = true;
            started.notify_one();
            while (!stop.stop_requested()) pass();
            // On the way out a poller still reads the snapshot and flushes the paint queue.
            {
                // The inner block releases pollerMutex before paintMutex is taken, so the thread
                // does not hold both at once.
                std::lock_guard lock(shared.pollerMutex);
                lastError = shared.pollSnapshot.pollerError;
            }
            std::lock_guard lock(shared.paintMutex);
            flushedTiles = static_cast<int>(shared.paintQueue.size());
            shared.paintQueue.clear();
        });
        // Blocks only while the flag still holds false, so it returns at once if the thread stored
        // true first.
        started.wait(false);
        online.reset();  // no explicit stop first
    }
    // The reset has joined the thread, so its writes to these plain locals are finished and
    // visible here.
    EXPECT_EQ(flushedTiles, 3);
    EXPECT_EQ(lastError, "POLL CYCLE STILL RUNNING // 0");
}

TEST(GameStateDefaults, MissionPvpAndCombatGroupsStartAsTheTablesSay) {
    // What a fresh mission's loading screen shows is checked with the loading frame.
    const MissionRuntimeState mission;
    EXPECT_EQ(mission.missionId, "warehouse_13");
    // The lunar fields have start values even though a fresh mission is not a lunar one.
    EXPECT_FLOAT_EQ(mission.lunarMeter, 100.0f);
    EXPECT_FLOAT_EQ(mission.lunarHazard.quakeTimer, 5.5f);
    EXPECT_FLOAT_EQ(mission.lunarHazard.meteorTimer, 4.0f);

    const PvpRuntimeState pvp;
    EXPECT_EQ(pvp.pvpScore[3], 25);
    EXPECT_EQ(pvp.pvpExotic, -1);

    const CombatLoadoutState combat;
    EXPECT_FLOAT_EQ(combat.laserEnergy, 100.0f);
    EXPECT_FLOAT_EQ(combat.flamerFuel, 100.0f);
    // Recharge adds fractions of energy per frame; an integer would lose them.
    CombatLoadoutState charging;
    // 0.25 is exact in binary, so two steps give exactly 0.5, while an integer field would cut
    // each step back to 0. The result also shows that shield energy starts empty, unlike the laser
    // and the flamer.
    charging.shieldEnergy += 0.25f;
    charging.shieldEnergy += 0.25f;
    EXPECT_FLOAT_EQ(charging.shieldEnergy, 0.5f);
}

TEST(GameStateDefaults, RunCoreStartsInRoomZeroWithTheFirstStatusLine) {
    const GameplayCoreState core;
    EXPECT_FLOAT_EQ(core.playerPos.x, 240.0f);
    EXPECT_FLOAT_EQ(core.playerPos.y, 848.0f);
    EXPECT_FLOAT_EQ(core.aimDir.x, 1.0f);
    // Facing 2 goes with an aim along positive x, the same pair a remote actor starts with.
    EXPECT_EQ(core.playerFacing, 2);
    EXPECT_EQ(core.playerHp, 100);
    EXPECT_EQ(core.magAmmo, (std::array<std::int32_t, 3>{12, 30, 6}));
    EXPECT_EQ(core.reserveAmmo, (std::array<std::int32_t, 3>{48, 120, 30}));
    EXPECT_EQ(core.weaponSlot, 1);
    EXPECT_EQ(core.reloadSlot, -1);
    EXPECT_TRUE(core.flashlightOn);
    EXPECT_FLOAT_EQ(core.ambientTimers[0], 1.2f);
    EXPECT_FLOAT_EQ(core.ambientTimers[1], 2.8f);
    EXPECT_FLOAT_EQ(core.directorTimer, 7.0f);
    EXPECT_FLOAT_EQ(core.ambienceTimer, 5.0f);
    EXPECT_EQ(core.statusText, "RESTORE FACILITY POWER");
    EXPECT_FLOAT_EQ(core.world.extractionPoint.x, 1360.0f);
    EXPECT_FLOAT_EQ(core.world.extractionPoint.y, 816.0f);

    // The expected room is built afresh instead of being listed, so a changed room layout needs no
    // edit here. The arguments have to describe the same room that a new core builds.
    World room0;
    room0.buildWarehouseRoom(WarehouseRoom::InsertionBay, 0, false);
    EXPECT_EQ(core.world.objects, room0.objects);
    EXPECT_EQ(core.world.floor, room0.floor);
}

TEST(GameStateDefaults, NewGameProfileHasStartingModulesAndLoadout) {
    const GameplayCoreState core;
    const Profile& p = core.profile;
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.safeRoomLevel, 1);
    EXPECT_EQ(p.workbenchLevel, 1);
    EXPECT_EQ(p.powerCoreLevel, 1);
    EXPECT_EQ(p.teleporterLevel, 1);
    EXPECT_EQ(p.medBayLevel, 1);
    EXPECT_EQ(p.weaponEquipped, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(p.exoticIndex, -1);
    // The shield has a type but is not equipped, while the melee weapon is, so a type alone does
    // not tell whether an item is worn.
    EXPECT_EQ(static_cast<int>(p.shield.type), 24);
    EXPECT_FALSE(p.shield.equipped);
    EXPECT_EQ(static_cast<int>(p.melee.type), 34);
    EXPECT_TRUE(p.melee.equipped);
}

// Each engine is compared with a reference engine of the same seed. A constructor that drew even
// one number would shift its sequence and fail, as would two engines sharing one state.
TEST(GameStateDefaults, RandomEnginesStartFromTheirFixedSeeds) {
    GameplayCoreState core;
    std::mt19937 main(26082651u);
    std::mt19937 loot(27082677u);
    std::mt19937 roll(28082661u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(core.rngMain(), main());
        EXPECT_EQ(core.rngLoot(), loot());
        EXPECT_EQ(core.rngRoll(), roll());
    }
}

struct ReserveCase {
    const char* name;
    // Lambdas without captures convert to this pointer type, so one table can read the capacity of
    // vectors with different element types.
    std::size_t (*capacity)(const GameplayCoreState&);
    // A lower bound, since a vector may allocate more than it was asked to reserve.
    std::size_t expected;
};

TEST(GameStateDefaults, HotRecordVectorsAreReservedAndKeepLargerRoom) {
    const ReserveCase cases[] = {
        {"fx", [](const GameplayCoreState& c) { return c.fx.capacity(); }, 512},
        {"lights", [](const GameplayCoreState& c) { return c.lights.capacity(); }, 128},
        {"soundPulses", [](const GameplayCoreState& c) { return c.soundPulses.capacity(); }, 96},
        {"pickups", [](const GameplayCoreState& c) { return c.pickups.capacity(); }, 128},
        {"bullets", [](const GameplayCoreState& c) { return c.bullets.capacity(); }, 256},
        {"enemyProjectiles", [](const GameplayCoreState& c) { return c.enemyProjectiles.capacity(); }, 192},
        {"impactMarks", [](const GameplayCoreState& c) { return c.impactMarks.capacity(); }, 512},
        {"burstEffects", [](const GameplayCoreState& c) { return c.burstEffects.capacity(); }, 64},
    };
    GameplayCoreState core;
    FrontendState frontend;
    DragState drag;
    OnlineRuntimeState online;
    SafeRoomUiState safe;
    MissionRuntimeState mission;
    PvpRuntimeState pvp;
    CombatLoadoutState combat;
    GameplayCoreController controller(core, frontend, drag, online, safe, mission, pvp, combat);

    // Well above the 512 in the table, so reserving again must leave the larger buffer alone.
    core.fx.reserve(2000);
    core.bullets = {};  // lost its room
    controller.reserveHotContainers();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // fx needs its own bound: checked against 512, it would pass even if the extra room had
        // been lost.
        if (std::string(c.name) == "fx") {
            EXPECT_GE(c.capacity(core), 2000u);
        } else {
            EXPECT_GE(c.capacity(core), c.expected);
        }
    }
}

// Compares addresses, not values: a view holding its own copy of a fresh group would look equal
// but miss later changes to the real one. For each view, one group is checked.
TEST(GameStateDefaults, ControllerViewsReferToTheGroups) {
    GameplayCoreState core;
    FrontendState frontend;
    DragState drag;
    OnlineRuntimeState online;
    SafeRoomUiState safe;
    MissionRuntimeState mission;
    PvpRuntimeState pvp;
    CombatLoadoutState combat;
    GameplayCoreController c(core, frontend, drag, online, safe, mission, pvp, combat);
    EXPECT_EQ(&c.enemyView.core, &core);
    EXPECT_EQ(&c.runView.mission, &mission);
    EXPECT_EQ(&c.safeRoomView.safeRoomUi, &safe);
    EXPECT_EQ(&c.onlineView.online, &online);
    EXPECT_EQ(&c.weaponView.combatLoadout, &combat);
    EXPECT_EQ(&c.grenadeView.mission, &mission);
    EXPECT_EQ(&c.goreView.online, &online);
    EXPECT_EQ(&c.bulletView.core, &core);
    EXPECT_EQ(&c.inventoryView.drag, &drag);
    EXPECT_EQ(&c.pvp, &pvp);
}

TEST(GameStateDefaults, RemoteActorAndPollSnapshotStartValues) {
    const RemoteOnlineActor actor;
    EXPECT_EQ(actor.level, 1);
    EXPECT_FLOAT_EQ(actor.aimDir.x, 1.0f);
    EXPECT_FLOAT_EQ(actor.aimDir.y, 0.0f);
    EXPECT_EQ(actor.dir8, 2);
    EXPECT_EQ(actor.hp, 100);
    EXPECT_EQ(actor.maxHp, 100);
    EXPECT_EQ(actor.weaponItemType, 13);
    EXPECT_EQ(actor.colors, (std::array<std::int32_t, 10>{0, 0, 0, 0, 7, 11, 11, 0, 11, 7}));

    OnlineRuntimeState::SafeRoomPollSnapshot snapshot;
    EXPECT_EQ(snapshot.mission.partySize, 1);
    EXPECT_EQ(snapshot.mission.difficultyMode, "normal");
    snapshot.hasChat = true;
    snapshot.chat.resize(3);
    snapshot.pollerError = "down";
    OnlineRuntimeState::SafeRoomPollSnapshot taken;
    // A plain member-wise move only copies a bool, which would leave hasChat true beside a chat
    // list already taken. The checks on the source below therefore require the assignment to reset
    // it.
    taken = std::move(snapshot);
    EXPECT_TRUE(taken.hasChat);
    EXPECT_EQ(taken.chat.size(), 3u);
    EXPECT_EQ(taken.pollerError, "down");
    EXPECT_FALSE(snapshot.hasChat);
    EXPECT_TRUE(snapshot.chat.empty());
    // The standard leaves a moved-from string valid but unspecified, so its being empty is a rule
    // of the snapshot and not of std::string.
    EXPECT_TRUE(snapshot.pollerError.empty());
}

}  // namespace
}  // namespace vn
