// The run HUD frame after the fill, from a real game object on the test's display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include "game/game.h"
#include "../../e2e/game_fixture.h"
#include "item_stacks.h"
#include "test_support.h"

namespace vn {
namespace {

// Each test builds a Game on the fixture's window and renderer, writes world, profile, loadout,
// online and match state straight into its members, then calls fillFacilityHudFrame and checks the
// plain values left in the frame. No update step runs between the writes and the fill, so timers
// and energies are compared exactly as set. Later phases of a test usually change a few fields and
// fill a new frame, which ties a changed result to those fields. One test skips the frame and
// calls makeSafeRoomPanelItem directly.
class RunHudFrame : public ::testing::Test {
protected:
    test::GameFixture fx{test::OnlineService::unreachable};
    // References rather than copies: they are bound before SetUp opens the window, so they show
    // the pointers the fixture holds afterwards.
    SDL_Window*& window = fx.window;
    SDL_Renderer*& renderer = fx.renderer;

    // A fatal failure in SetUp keeps the test body from running, so no Game is built without a
    // window.
    void SetUp() override { ASSERT_TRUE(fx.openWindow("Vantrel run HUD test")); }
};

// A run in room 4 with the player at the centre of tile (10, 10) and nothing in reach.
void prepareRun(Game& g) {
    // This overwrites the room, player position, enemies, caches, world objects and status timer,
    // so a test that needs its own values for these must set them after the call.
    g.core.sceneMode = SceneMode::Run;
    g.core.world.objects.fill(OBJECT_NONE);
    g.core.playerPos = tileCentre(10, 10);
    g.core.enemies.clear();
    g.core.lootCaches.clear();
    g.mission.room = 4;
    g.core.statusTimer = 0.0f;
}

TEST_F(RunHudFrame, HealthSlotsAmmoAndTheRunPack) {
    Game g(window, renderer, fx.display);
    prepareRun(g);
    g.core.playerHp = 77;
    g.core.profile.level = 6;
    g.core.profile.skillRanks[9] = 5;
    // The frame joins both arrays into one slotAmmo list, magazines first: 9, 21, 4, then reserves
    // 0, 90, 18.
    g.core.magAmmo = {9, 21, 4};
    g.core.reserveAmmo = {0, 90, 18};
    g.core.weaponSlot = 5;
    g.core.profile.weaponEquipped = {true, false, true};
    g.core.profile.weapons[0].rarity = Rarity::rare;
    g.core.profile.weapons[2].rarity = Rarity::prototype;
    g.core.profile.melee = {true, ItemType::fireAxe, Rarity::uncommon, 0};
    g.combatLoadout.exoticSelected = true;
    g.combatLoadout.grenadeType = 7;
    g.core.profile.exoticIndex = 1;
    g.core.profile.exoticRarity = Rarity::rare;
    // The fraction is cut off, not rounded: 55.8 is expected as a charge of 55.
    g.combatLoadout.laserEnergy = 55.8f;
    g.core.profile.pack = {test::stackOf(ItemType::implosionGrenade, 9)};  // the bunker pack is not the run's
    // Two implosion stacks hold 2 + 1 = 3 grenades. The three stacks hold four items in all, so
    // the expected packCount of 3 counts stacks and not units.
    g.core.runPack = {test::stackOf(ItemType::implosionGrenade, 2), test::stackOf(ItemType::combatMedkit, 1),
                      test::stackOf(ItemType::implosionGrenade, 1)};
    // One node online gives stage 1, while the text names the node still to be reached, NODE 2.
    g.core.powerNodesOnline = 1;

    Scene3DGLFrame f;
    g.fillFacilityHudFrame(f);
    EXPECT_EQ(f.health, 77);
    EXPECT_EQ(f.maxHealth, 140);
    EXPECT_EQ(f.playerLevel, 6);
    EXPECT_EQ(f.slotAmmo, (std::array<std::int32_t, 6>{9, 21, 4, 0, 90, 18}));
    EXPECT_EQ(f.slotFlags[0], 1);
    EXPECT_EQ(f.slotFlags[1], 0);
    EXPECT_EQ(f.slotFlags[2], 1);
    EXPECT_EQ(f.slotFlags[3], 1);
    EXPECT_EQ(f.slotFlags[4], 0);
    EXPECT_EQ(f.slotFlags[5], 1);
    EXPECT_EQ(f.slotWeapons, (std::array<std::int32_t, 5>{2, 2, 0, 3, 1}));
    EXPECT_EQ(f.grenadeName, "IMPLOSION");
    EXPECT_EQ(f.grenadeCount, 3);
    EXPECT_EQ(f.packCount, 3);
    EXPECT_EQ(f.packCapacity, 16);
    EXPECT_EQ(f.specialName, "LASER");
    EXPECT_EQ(f.specialCharge, 55);
    EXPECT_TRUE(f.specialOwned);
    EXPECT_EQ(f.specialRarity, 2);
    EXPECT_EQ(f.specialType, 1);
    EXPECT_EQ(f.objectiveStage, 1);
    EXPECT_EQ(f.objectiveText, "ADVANCE TO BIO CONTAINMENT // NODE 2");
    EXPECT_EQ(f.objectiveCounter, "");  // the info bar shows the stage
    EXPECT_FALSE(f.inventoryMain);
    EXPECT_TRUE(f.inventoryItems.empty());
    EXPECT_FALSE(f.reloadBarVisible);
    EXPECT_EQ(f.reloadBar, 0.0f);
    EXPECT_FALSE(f.wardenPresent);

    g.pvp.pvpMatchActive = true;
    // No grenade has a negative type, so the name falls back to FRAG. The count is 0 because the
    // run pack holds only implosion grenades and a medkit.
    g.combatLoadout.grenadeType = -2;
    Scene3DGLFrame pvp;
    g.fillFacilityHudFrame(pvp);
    // The profile is the same as in the first fill, where the maximum was 140; only the match flag
    // brings it to 125.
    EXPECT_EQ(pvp.maxHealth, 125);
    EXPECT_EQ(pvp.grenadeName, "FRAG");
    EXPECT_EQ(pvp.grenadeCount, 0);
    // The arena has no nodes: the facility's node count left on the core is not shown.
    EXPECT_EQ(pvp.objectiveText, "ELIMINATE OPERATIVES // FIRST TO 25");
    EXPECT_EQ(pvp.objectiveCounter, "KILLS 0/25");
}

TEST_F(RunHudFrame, BackpackCellsCarryTheHudStatLines) {
    Game g(window, renderer, fx.display);
    prepareRun(g);
    g.core.inventoryOpen = true;
    g.core.inventorySelection = 1;
    g.drag.dragging = true;
    g.drag.dragDrawPos = {120.0f, 64.0f};
    g.drag.dragSourceArea = 2;
    g.drag.dragTargetArea = 3;
    g.drag.dragTargetValid = true;
    g.core.runPack = {test::stackOf(ItemType::ammo556, 60, Rarity::uncommon), test::stackOf(ItemType::shotgun, 1),
                      test::stackOf(ItemType::combatKnife, 1)};

    Scene3DGLFrame f;
    g.fillFacilityHudFrame(f);
    EXPECT_TRUE(f.inventoryMain);
    // The pack's cells as the pack declares them: the shotgun's selected, three holding an item.
    ASSERT_EQ(f.packControls.size(), 16u);
    // Controls cover the whole capacity of 16, empty cells included, whereas inventoryItems below
    // has one entry for each of the three stacks.
    for (std::size_t i = 0; i < f.packControls.size(); ++i) {
        EXPECT_EQ(f.packControls[i].selected, i == 1) << i;
        EXPECT_EQ(f.packControls[i].enabled, i < 3) << i;
    }
    EXPECT_EQ(f.inventoryCursor.dragging, 1);
    EXPECT_EQ(f.inventoryCursor.dragX, 120.0f);
    EXPECT_EQ(f.inventoryCursor.dragY, 64.0f);
    EXPECT_EQ(f.inventoryCursor.sourceArea, 2);
    EXPECT_EQ(f.inventoryCursor.targetArea, 3);
    EXPECT_EQ(f.inventoryCursor.dropValid, 1);
    ASSERT_EQ(f.inventoryItems.size(), 3u);
    const GameInventoryItem3DGL& ammo = f.inventoryItems[0];
    EXPECT_EQ(ammo.title, "5.56 AMMO");
    EXPECT_EQ(ammo.line, "UNCOMMON // QTY 60");
    EXPECT_EQ(ammo.count, 60);
    EXPECT_EQ(ammo.rarity, 1);
    EXPECT_EQ(ammo.icon, 3);
    EXPECT_EQ(ammo.meleeIcon, -1);
    // Labels are padded with spaces so that values start at the fourteenth character, and the
    // comparison is exact: STACK takes 5 + 8 and QUALITY takes 7 + 6.
    EXPECT_EQ(ammo.statLines, (std::vector<std::string>{"STACK        60", "QUALITY      UNCOMMON"}));
    const GameInventoryItem3DGL& shotgun = f.inventoryItems[1];
    EXPECT_EQ(shotgun.statLines,
              (std::vector<std::string>{"DAMAGE       17 x6", "FIRE RATE    88 RPM", "MAGAZINE     6",
                                        "RELOAD MOD   -0%", "QUALITY      COMMON"}));
    // The knife's melee icon is 0, a valid index, which is why items that are not melee weapons
    // carry -1 instead.
    EXPECT_EQ(f.inventoryItems[2].meleeIcon, 0);
    // prepareRun left nothing in reach, so this prompt does not come from a world object.
    EXPECT_EQ(f.promptText, "E USE");

    // In the safe room the run overlay stays shut.
    g.core.sceneMode = SceneMode::SafeRoom;
    // inventoryOpen is still true here; only the scene mode differs from the first fill.
    Scene3DGLFrame room;
    g.fillFacilityHudFrame(room);
    EXPECT_FALSE(room.inventoryMain);
    EXPECT_TRUE(room.inventoryItems.empty());
    EXPECT_TRUE(room.packControls.empty());
}

TEST_F(RunHudFrame, PanelItemsCarryTheFullStatLines) {
    Game g(window, renderer, fx.display);
    ItemStack shotgun = test::stackOf(ItemType::shotgun, 1, Rarity::common);
    // Bit 1 alone is set, and it appears as MAG in the MODS line. The trailing space in that
    // expected string is part of the match.
    shotgun.modsMask = 2;
    const GameInventoryItem3DGL item = g.makeSafeRoomPanelItem(shotgun);
    EXPECT_EQ(item.title, "M8 SHOTGUN");
    EXPECT_EQ(item.line, "COMMON // QTY 1");
    EXPECT_EQ(item.meleeIcon, -1);
    // Unlike the backpack cell for the same weapon, the panel gives the reload as a time in
    // milliseconds and adds a MODS line.
    EXPECT_EQ(item.statLines,
              (std::vector<std::string>{"DAMAGE       17 x6", "FIRE RATE    88 RPM", "MAGAZINE     6",
                                        "RELOAD       920 MS", "MODS         MAG ", "QUALITY      COMMON"}));
    const GameInventoryItem3DGL sledge = g.makeSafeRoomPanelItem(test::stackOf(ItemType::sledgehammer, 1));
    EXPECT_EQ(sledge.meleeIcon, 8);
}

TEST_F(RunHudFrame, PromptBannerTimersAndBoss) {
    Game g(window, renderer, fx.display);
    prepareRun(g);
    // One tile to the right of the player, who stands on (10, 10), so the relay is in reach.
    g.core.world.objects[static_cast<std::size_t>(World::index(11, 10))] = OBJECT_RELAY_TERMINAL_OFFLINE;
    g.core.statusText = "POWER RELAY 1 OF 3 ONLINE";
    g.core.statusTimer = 1.0f;
    g.combatLoadout.shieldRebootTimer = 2.5f;
    g.core.burnTimer = 1.5f;
    g.core.toxicTimer = 0.75f;
    g.core.reloading = true;
    g.core.reloadDuration = 0.8f;
    // The timer has run past zero while reloading is still set. A remaining share of -0.2 / 0.8 =
    // -0.25 would push an unclamped bar to 1.25; the frame must stop at 1.0.
    g.core.reloadTimer = -0.2f;
    g.online.onlineMissionActive = true;
    RemoteOnlineActor partner;  // standing by: it can revive
    partner.playerId = 7;
    g.online.remoteActors = {partner};
    Enemy runner;
    runner.alive = true;
    runner.type = 1;
    // State 3 counts as engaged. The last phase lowers this enemy to 2 and expects enemyEngaged to
    // clear, even though the living warden remains.
    runner.awareState = 3;
    Enemy deadWarden;
    deadWarden.type = 7;
    deadWarden.hp = 10;
    Enemy warden;
    warden.alive = true;
    warden.type = 7;
    warden.hp = 640;
    warden.maxHp = 900;
    warden.bossPhase = 2;
    // The dead warden stands before the living one, so taking the first enemy of type 7 would
    // report 10 health instead of 640. The runner must stay at index 0, which is changed later.
    g.core.enemies = {runner, deadWarden, warden};

    // Standing, the relay is offered; downed, the interact key does nothing, so nothing is.
    Scene3DGLFrame standing;
    g.fillFacilityHudFrame(standing);
    EXPECT_EQ(standing.promptText, "E ACTIVATE RELAY");
    g.playerDowned = true;
    Scene3DGLFrame f;
    g.fillFacilityHudFrame(f);
    EXPECT_EQ(f.promptText, "");
    EXPECT_EQ(f.bannerText, "POWER RELAY 1 OF 3 ONLINE");
    EXPECT_EQ(f.shieldRebootSeconds, 2.5f);
    EXPECT_EQ(f.burnSeconds, 1.5f);
    EXPECT_EQ(f.toxicSeconds, 0.75f);
    EXPECT_TRUE(f.reloadBarVisible);
    EXPECT_EQ(f.reloadBar, 1.0f);
    EXPECT_TRUE(f.downedInCoopMission);
    // The card's key line asks what the banner asks.
    const auto keyLine = [](const Scene3DGLFrame& frame) {
        return frame.runCardControls.size() == 1 ? frame.runCardControls[0].label : std::string("(none)");
    };
    EXPECT_EQ(keyLine(f), "ENTER TWICE - GIVE UP");
    EXPECT_TRUE(f.enemyEngaged);
    EXPECT_TRUE(f.wardenPresent);
    EXPECT_EQ(f.wardenStats, (std::array<std::int32_t, 3>{640, 900, 2}));
    // A positive value means the first press is still armed, which turns ENTER TWICE into ENTER
    // AGAIN.
    g.online.downedGiveUpSeconds = 1.0f;  // the first Enter was pressed a moment ago
    Scene3DGLFrame armed;
    g.fillFacilityHudFrame(armed);
    EXPECT_EQ(keyLine(armed), "ENTER AGAIN - GIVE UP");
    // The partner goes down too: the card no longer promises the party's revive.
    g.online.remoteActors[0].hp = 0;
    Scene3DGLFrame alone;
    g.fillFacilityHudFrame(alone);
    EXPECT_FALSE(alone.downedInCoopMission);
    // The give-up timer still holds 1.0, so the armed wording stays although no partner can
    // revive.
    EXPECT_EQ(keyLine(alone), "ENTER AGAIN - GIVE UP");

    // The status text is left in place, so the empty banner follows from the timer alone. The
    // player is still downed, but outside an online mission a single press is enough.
    g.core.statusTimer = 0.0f;
    g.online.onlineMissionActive = false;
    g.core.enemies[0].awareState = 2;
    Scene3DGLFrame later;
    g.fillFacilityHudFrame(later);
    EXPECT_EQ(later.bannerText, "");
    EXPECT_FALSE(later.downedInCoopMission);
    EXPECT_EQ(keyLine(later), "ENTER - RETURN TO SAFE ROOM");
    EXPECT_FALSE(later.enemyEngaged);
}

TEST_F(RunHudFrame, RoomDoorPromptUsesTheRoomGraph) {
    Game g(window, renderer, fx.display);
    prepareRun(g);
    // Replaces room 4 from prepareRun, so that the room number matches the map built on the next
    // line. Building must follow prepareRun, which clears all objects.
    g.mission.room = 0;
    g.core.world.buildWarehouseRoom(WarehouseRoom::InsertionBay, 0, false);
    // Stand beside the first room-linking door the room graph knows.
    for (int y = 1; y < World::HEIGHT - 1; ++y) {
        for (int x = 1; x < World::WIDTH - 1; ++x) {
            WarehouseRoom target = WarehouseRoom::InsertionBay;
            int side = 0;
            std::string lock;
            // Both tiles that are not room doors and doors with a lock text are passed over. The
            // outputs are declared anew for each tile, so no lock text carries over from the
            // previous one.
            if (!g.roomDoorInfo(x, y, target, side, lock) || !lock.empty()) continue;
            g.core.playerPos = tileCentre(x, y);
            Scene3DGLFrame f;
            g.fillFacilityHudFrame(f);
            EXPECT_EQ(f.promptText, "E ENTER STORAGE A");
            // The first open door in row order decides the test; the failure after the loops is
            // reached only if the scan finds none.
            return;
        }
    }
    FAIL() << "room 0 has no open door to another room";
}

TEST_F(RunHudFrame, ShieldLevelUpAndScoreboard) {
    Game g(window, renderer, fx.display);
    prepareRun(g);
    g.core.profile.shield = {false, ItemType::kineticShield, Rarity::common, 0};
    // Energy is left in the loadout on purpose: without an equipped module the frame must show 0
    // and not 30.
    g.combatLoadout.shieldEnergy = 30.0f;
    Scene3DGLFrame bare;
    g.fillFacilityHudFrame(bare);
    EXPECT_EQ(bare.shieldEnergy, 0.0f);
    EXPECT_EQ(bare.shieldMaxEnergy, 0.0f);
    EXPECT_FALSE(bare.levelUpActive);
    EXPECT_EQ(bare.levelUpProgress, 1.0f);

    g.core.profile.shield.equipped = true;
    Scene3DGLFrame shielded;
    g.fillFacilityHudFrame(shielded);
    EXPECT_EQ(shielded.shieldEnergy, 30.0f);
    EXPECT_EQ(shielded.shieldMaxEnergy, g.shieldMaxEnergy());
    // Guards the comparison above, which would also hold if both sides were zero.
    EXPECT_GT(shielded.shieldMaxEnergy, 0.0f);

    g.core.profile.level = 9;
    const std::uint64_t now = SDL_GetTicks();
    g.frontend.levelUpTick = now;
    // The 60-second window keeps progress below 1.0 even if the fill comes noticeably later than
    // this clock reading.
    g.frontend.levelUpUntilTick = now + 60000;
    g.frontend.levelUpCount = 0;
    g.pvp.pvpMatchActive = true;
    g.pvp.pvpMode = "ctf";
    g.pvp.pvpScore = {1, 3, 2, 5};
    g.pvp.pvpHudToggle = true;
    g.pvp.pvpVictory = true;
    g.pvp.pvpMessage = "FLAG TAKEN";
    g.pvp.pvpCountdownEndMs = now + 600000;
    g.pvp.pvpReturnAtMs = now + 600000;
    g.onlineClient.characterId = 42;
    // Matches the local character id, which makes this player the flag carrier. The same id marks
    // the player's own scoreboard row as maxed.
    g.onlineClient.pvp.flagBCarrierId = 42;
    g.onlineClient.pvp.flagAState = "home";
    g.onlineClient.pvp.flagBState = "carried";
    g.onlineClient.pvp.matchPlayers = {{42, "KESTREL", 1, 4, 2}, {43, "WREN", 2, 1, 5}};

    Scene3DGLFrame f;
    g.fillFacilityHudFrame(f);
    // The arena has no shield: the equipped module shows none there.
    EXPECT_EQ(f.shieldEnergy, 0.0f);
    EXPECT_EQ(f.shieldMaxEnergy, 0.0f);
    EXPECT_TRUE(f.levelUpActive);
    EXPECT_EQ(f.levelUpLevel, 9);
    EXPECT_LT(f.levelUpProgress, 1.0f);
    EXPECT_TRUE(f.pvpActive);
    EXPECT_TRUE(f.pvpCtf);
    EXPECT_EQ(f.pvpScores, (std::array<std::int32_t, 4>{1, 3, 2, 5}));
    EXPECT_TRUE(f.pvpScoreboardShown);
    EXPECT_TRUE(f.pvpVictory);
    EXPECT_TRUE(f.pvpCarryingFlag);
    EXPECT_EQ(f.pvpFlagAState, "HOME");  // the HUD's words for the service's codes
    EXPECT_EQ(f.pvpFlagBState, "TAKEN");
    EXPECT_EQ(f.pvpStatus, "FLAG TAKEN");
    // The fill reads the clock after now was taken, so slightly less than 600 seconds may remain;
    // the range allows for that second.
    EXPECT_GE(f.pvpCountdown, 599);
    EXPECT_LE(f.pvpCountdown, 600);
    EXPECT_TRUE(f.pvpTimerActive);
    ASSERT_EQ(f.hudLines.size(), 2u);
    EXPECT_EQ(f.hudLines[0].text, "KESTREL");
    // The row {42, KESTREL, 1, 4, 2} reads as id, name, team, kills, deaths; team 1 becomes TEAM A
    // and team 2 TEAM B.
    EXPECT_EQ(f.hudLines[0].value, "K 4  D 2");
    EXPECT_EQ(f.hudLines[0].detail, "TEAM A");
    EXPECT_TRUE(f.hudLines[0].maxed);
    EXPECT_TRUE(f.hudLines[0].enabled);
    EXPECT_EQ(f.hudLines[1].detail, "TEAM B");
    EXPECT_FALSE(f.hudLines[1].maxed);

    // The players keep their team numbers, so the FFA label comes from the mode alone.
    g.pvp.pvpMode = "dm";
    Scene3DGLFrame ffa;
    g.fillFacilityHudFrame(ffa);
    EXPECT_FALSE(ffa.pvpCtf);
    EXPECT_EQ(ffa.hudLines[0].detail, "FFA");
}

}  // namespace
}  // namespace vn
