// Item operations: measured adds, grid movement, equipping and unequipping with their
// refusals, pack and stash transfers, weapon mods, run consumption, medkits, the context
// action, salvage with its arming record, salvage values and armour set bonuses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "fake_online_service.h"
#include "test_clock.h"
#include "game/rules/items/inventory_ops.h"
#include "game/service/online_inventory_ops.h"
#include "game/service/online_mirror.h"
#include "test_support.h"

namespace vn {
namespace {

// Checks the item operations twice, first by the local rules and then against a local fake of the
// service. Both fixtures bind an InventoryContext to their own state, so an operation changes the
// profile or run pack, the status text, the sounds and the safe-room panel, and the tests read
// those back. In local tests a change ends in the save callback. Online, the request goes out
// first and the loadout callback brings back the answer, except for run items sent in the
// background, which are taken at once. Salvage also depends on the context's clock between two
// presses.
ItemStack item(ItemType type, Rarity rarity = Rarity::common, int count = 1, std::uint64_t seed = 0) {
    ItemStack s;
    s.type = type;
    s.rarity = rarity;
    s.count = count;
    s.seed = seed;
    return s;
}

// Gives n separate stacks of one item each, which is how the tests fill a container to an exact
// number of cells. n must not be negative, since it is cast to an unsigned size.
std::vector<ItemStack> fill(ItemType type, int n) { return std::vector<ItemStack>(static_cast<std::size_t>(n), item(type)); }

struct InventoryFixture : ::testing::Test {
    std::unique_ptr<GameplayCoreState> core = std::make_unique<GameplayCoreState>();
    DragState drag;
    SafeRoomUiState safeRoomUi;
    std::unique_ptr<OnlineRuntimeState> online = std::make_unique<OnlineRuntimeState>();
    CombatLoadoutState combat;
    std::unique_ptr<OnlineClient> client = std::make_unique<OnlineClient>();
    std::vector<SoundCue> sounds;
    int saves = 0;
    // The context is bound to the members above, so it has to stay declared after them. The
    // loadout callback is left empty because nothing is mirrored here, the save callback counts
    // and reports success, and the last one returns the 100 that the shield test expects as full
    // energy.
    InventoryContext ctx{*core, drag,  safeRoomUi, *online, combat, inventoryServiceFor(*client), sounds, {}, [this] {
                             ++saves;
                             return true;
                         },
                         [] { return 100.0f; }};

    Profile& profile() { return core->profile; }
    void inSafeRoom() { core->sceneMode = SceneMode::SafeRoom; }
    // Signing in does not by itself make the operations online: the safe room's online flag stays
    // unset, so signed-in tests still follow the local rules and save.
    void signIn() {
        client->token = "t";
        client->characterId = 7;
    }
    const std::string& status() { return core->statusText; }
};

TEST(AddMeasured, AddsTheLargestPartThatFits) {
    struct Case {
        int existing;  // non-stackable stacks already held
        ItemType type;
        int count;
        std::size_t capacity;
        int added;
    };
    // Besides the limits marked below, a count of zero or less adds nothing instead of taking
    // items away.
    const Case cases[] = {
        {0, ItemType::ammo556, 100, 16, 100},
        {15, ItemType::ammo556, 500, 16, 240},  // one free stack of at most 240
        {16, ItemType::ammo556, 10, 16, 0},
        {14, ItemType::rifle, 5, 16, 2},        // two free stacks, one rifle each
        {0, ItemType::ammo556, 0, 16, 0},
        {0, ItemType::ammo556, -4, 16, 0},
    };
    for (const Case& c : cases) {
        std::vector<ItemStack> inv = fill(ItemType::pistol, c.existing);
        EXPECT_EQ(addMeasured(inv, item(c.type, Rarity::common, c.count), c.capacity), c.added);
        // The returned number has to match what really landed in the container, so a caller can
        // take exactly that much from the source.
        EXPECT_EQ(countItem(inv, c.type), c.added);
    }
}

TEST(InventoryMove, StaysInsideTheFocusedGrid) {
    struct Case {
        int sel, focus, dx, dy, expected;
    };
    // Focus 1 has 16 cells in rows of 4, focus 2 has 36 in rows of 6. Columns stop at the edge, so
    // 3 going right stays 3 and 6 going right by 5 ends at 11. A step below the last row lands on
    // the last cell: 13 + 4 = 17 becomes 15, and 30 + 6 = 36 becomes 35. From 5, left and down
    // gives 8. Any other focus leaves the selection alone.
    const Case cases[] = {
        {3, 1, 1, 0, 3},   {0, 1, 0, -1, 0}, {13, 1, 0, 1, 15}, {5, 1, -1, 1, 8},
        {30, 2, 0, 1, 35}, {6, 2, 5, 0, 11}, {7, 0, 1, 1, 7},   {7, 3, 1, 1, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(movedInventorySelection(c.sel, c.focus, c.dx, c.dy), c.expected);
}

TEST_F(InventoryFixture, StashOutsideTheSafeRoomFailsSilently) {
    profile().stash = {item(ItemType::rifle)};
    core->statusText = "UNCHANGED";
    // The stash resolves to null outside the safe room, and the equip and transfer below fail on
    // that without touching the status text.
    EXPECT_EQ(resolveInventoryArea(ctx, InventoryArea::Stash), nullptr);
    // In a run the pack area means the run pack, not the profile's field pack.
    EXPECT_EQ(resolveInventoryArea(ctx, InventoryArea::Pack), &core->runPack);
    // A value outside the enum's pack and stash also gives null, so callers have to check the
    // pointer.
    EXPECT_EQ(resolveInventoryArea(ctx, static_cast<InventoryArea>(3)), nullptr);
    EXPECT_FALSE(equipFromInventory(ctx, InventoryArea::Stash, 0));
    EXPECT_FALSE(transferInventoryItem(ctx, InventoryArea::Stash, 0, InventoryArea::Pack));
    EXPECT_EQ(status(), "UNCHANGED");
    EXPECT_EQ(profile().stash.size(), 1u);
}

TEST_F(InventoryFixture, TransferIntoAFullPackMovesWhatFits) {
    inSafeRoom();
    signIn();
    // Fifteen pistols leave one free cell out of sixteen, enough for one ammo stack of up to 240.
    profile().pack = fill(ItemType::pistol, 15);
    profile().stash = {item(ItemType::ammo556, Rarity::common, 240), item(ItemType::ammo556, Rarity::common, 200)};
    // The first stash stack (240) fits a single free pack stack entirely.
    EXPECT_TRUE(transferInventoryItem(ctx, InventoryArea::Stash, 0, InventoryArea::Pack));
    EXPECT_EQ(countItem(profile().pack, ItemType::ammo556), 240);
    EXPECT_EQ(countItem(profile().stash, ItemType::ammo556), 200);
    EXPECT_EQ(saves, 1);
    // Pack now full: nothing fits.
    EXPECT_FALSE(transferInventoryItem(ctx, InventoryArea::Stash, 0, InventoryArea::Pack));
    // The pack now holds sixteen stacks and its ammo stack is at the limit of 240, so there is
    // neither a free cell nor room to top up.
    EXPECT_EQ(status(), "FIELD PACK FULL");
    // A full stash.
    profile().stash = fill(ItemType::rifle, 36);
    // A pistol cannot join a stack of rifles, so it needs a free cell, and all 36 of the locker
    // are taken.
    EXPECT_FALSE(transferInventoryItem(ctx, InventoryArea::Pack, 0, InventoryArea::Stash));
    EXPECT_EQ(status(), "SECURE LOCKER FULL");
    EXPECT_EQ(profile().pack.size(), 16u);
}

TEST_F(InventoryFixture, PartialTransferLeavesTheRestInTheSource) {
    inSafeRoom();
    profile().pack = fill(ItemType::pistol, 15);
    // Sixteen stacks are held now, so ammo can only top up this one: 240 - 230 = 10.
    profile().pack.push_back(item(ItemType::ammo556, Rarity::common, 230));
    profile().stash = {item(ItemType::rifle), item(ItemType::ammo556, Rarity::common, 100)};
    core->inventorySelection = 1;
    // The pack has no free stack; only the 10 that top up its 230 fit.
    EXPECT_TRUE(transferInventoryItem(ctx, InventoryArea::Stash, 1, InventoryArea::Pack));
    EXPECT_EQ(countItem(profile().pack, ItemType::ammo556), 240);
    ASSERT_EQ(profile().stash.size(), 2u);
    // The source keeps 100 - 10 = 90. As its stack still exists, the selection stays on it.
    EXPECT_EQ(profile().stash[1].count, 90);
    EXPECT_EQ(core->inventorySelection, 1);
}

TEST_F(InventoryFixture, MeleeOverMeleeIntoAFullContainerKeepsTheOldOne) {
    inSafeRoom();
    profile().melee = LoadoutModule{true, ItemType::combatKnife, Rarity::rare, 55};
    profile().pack = fill(ItemType::rifle, 15);
    // The axe goes in at index 3 and brings the pack to its full sixteen cells, so the swap must
    // reuse the axe's own cell.
    profile().pack.insert(profile().pack.begin() + 3, item(ItemType::fireAxe, Rarity::uncommon, 1, 99));
    // Taking the axe frees its cell, so the knife fits there: a successful swap.
    EXPECT_TRUE(equipFromInventory(ctx, InventoryArea::Pack, 3));
    EXPECT_EQ(profile().melee.type, ItemType::fireAxe);
    EXPECT_EQ(profile().pack[3].type, ItemType::combatKnife);
    EXPECT_EQ(profile().pack[3].seed, 55u);
    EXPECT_EQ(status(), std::string(itemShort(ItemType::fireAxe)) + " MELEE EQUIPPED");

    // A container over its capacity refuses the old weapon: everything stays as it was.
    profile().pack = fill(ItemType::rifle, 17);
    // Seventeen items are held. Taking the sledgehammer out still leaves sixteen, so there is no
    // cell for the axe being worn.
    profile().pack[2] = item(ItemType::sledgehammer, Rarity::common, 1, 5);
    const auto before = profile().pack;
    EXPECT_FALSE(equipFromInventory(ctx, InventoryArea::Pack, 2));
    EXPECT_EQ(status(), "PACK FULL");
    EXPECT_EQ(profile().melee.type, ItemType::fireAxe);
    // The refusal must undo the whole swap: the pack keeps its size, the hammer its cell and the
    // axe its place in the melee slot.
    ASSERT_EQ(profile().pack.size(), before.size());
    EXPECT_EQ(profile().pack[2].type, ItemType::sledgehammer);
}

TEST_F(InventoryFixture, FirearmSwapReturnsTheOldWeaponWithItsMods) {
    inSafeRoom();
    signIn();
    LoadoutWeapon& old = profile().weapons[0];
    old.rarity = Rarity::uncommon;
    // Mask 3 sets bits 0 and 1, matching the seeds 11 and 22 at those indexes. The new pistol's
    // mask 8 is bit 3, with seed 44 at index 3.
    old.modsMask = 3;
    old.seed = 1234;
    old.modSeeds = {11, 22, 0, 0};
    old.uuid = "old";
    profile().weaponEquipped[0] = true;
    ItemStack fresh = item(ItemType::pistol, Rarity::prototype, 1, 777);
    fresh.modsMask = 8;
    fresh.modSeeds = {0, 0, 0, 44};
    profile().pack = {item(ItemType::ammo9mm, Rarity::common, 10), fresh};
    // Another slot is in hand before the swap; equipping the pistol must bring slot 0 into the
    // hand.
    core->weaponSlot = 2;
    EXPECT_TRUE(equipFromInventory(ctx, InventoryArea::Pack, 1));
    EXPECT_EQ(profile().weapons[0].rarity, Rarity::prototype);
    EXPECT_EQ(profile().weapons[0].modsMask, 8);
    EXPECT_EQ(profile().weapons[0].modSeeds[3], 44u);
    EXPECT_EQ(core->weaponSlot, 0);
    ASSERT_EQ(profile().pack.size(), 2u);
    // The old pistol takes the cell the new one left, and carries its mask, mod seeds and uuid
    // with it, so nothing fitted to it is lost.
    const ItemStack& back = profile().pack[1];
    EXPECT_EQ(back.type, ItemType::pistol);
    EXPECT_EQ(back.modsMask, 3);
    EXPECT_EQ(back.modSeeds[1], 22u);
    EXPECT_EQ(back.uuid, "old");
    EXPECT_EQ(status(), std::string(itemShort(ItemType::pistol)) + " SWAPPED");
    EXPECT_EQ(saves, 1);
}

TEST_F(InventoryFixture, ArmourShieldAndExoticExchanges) {
    inSafeRoom();
    // Both helmets are told apart by seed: 500 is worn and goes to the pack, 600 is in the pack
    // and gets worn.
    profile().gear[1] = LoadoutGear{Rarity::rare, true, 500};
    profile().pack = {item(ItemType::combatHelmet, Rarity::common, 1, 600)};
    EXPECT_TRUE(equipFromInventory(ctx, InventoryArea::Pack, 0));
    EXPECT_EQ(profile().gear[1].seed, 600u);
    ASSERT_EQ(profile().pack.size(), 1u);
    EXPECT_EQ(profile().pack[0].seed, 500u);
    EXPECT_EQ(profile().pack[0].rarity, Rarity::rare);

    // Leftover energy and a running timer from before must not carry over to the new shield: it
    // starts at the full 100 with the timer at 0.
    combat.shieldEnergy = 3.0f;
    combat.shieldTimer = 2.0f;
    profile().pack = {item(ItemType::arcShield, Rarity::uncommon, 1, 9)};
    EXPECT_TRUE(equipFromInventory(ctx, InventoryArea::Pack, 0));
    EXPECT_TRUE(profile().shield.equipped);
    EXPECT_EQ(profile().shield.type, ItemType::arcShield);
    EXPECT_FLOAT_EQ(combat.shieldEnergy, 100.0f);
    EXPECT_FLOAT_EQ(combat.shieldTimer, 0.0f);

    // An index of -1 means no exotic is worn, so the first equip reads EQUIPPED and gives nothing
    // back, while the second returns the laser cannon and reads SWAPPED.
    profile().exoticIndex = -1;
    profile().pack = {item(ItemType::laserCannon, Rarity::rare, 1, 31)};
    EXPECT_TRUE(equipFromInventory(ctx, InventoryArea::Pack, 0));
    EXPECT_EQ(profile().exoticIndex, 1);
    EXPECT_TRUE(combat.exoticSelected);
    EXPECT_EQ(status(), std::string(itemShort(ItemType::laserCannon)) + " EQUIPPED");
    profile().pack = {item(ItemType::flamethrower, Rarity::common, 1, 41)};
    EXPECT_TRUE(equipFromInventory(ctx, InventoryArea::Pack, 0));
    EXPECT_EQ(profile().exoticIndex, 2);
    ASSERT_EQ(profile().pack.size(), 1u);
    EXPECT_EQ(profile().pack[0].type, ItemType::laserCannon);
    EXPECT_EQ(profile().pack[0].seed, 31u);
    EXPECT_EQ(status(), std::string(itemShort(ItemType::flamethrower)) + " SWAPPED");

    // Something that cannot be worn.
    profile().pack = {item(ItemType::combatMedkit)};
    core->statusText = "KEEP";
    // An item with no slot is refused without a message here; the words for it come from
    // inventoryContextAction.
    EXPECT_FALSE(equipFromInventory(ctx, InventoryArea::Pack, 0));
    EXPECT_EQ(status(), "KEEP");
}

TEST_F(InventoryFixture, UnequipMovesSlotsIntoPackOrStash) {
    inSafeRoom();
    profile().weaponEquipped = {true, true, false};
    profile().weapons[0].seed = 71;
    core->weaponSlot = 0;
    profile().exoticIndex = -1;
    profile().shield.equipped = false;
    struct Case {
        int slot;
        bool ok;
        std::string status;
    };
    // The cases run in order on one profile. Slot 8 appears twice for that reason: the first call
    // stores the melee weapon and the second finds the slot empty. Slots 0 to 2 are the firearms,
    // 6 the exotic and 7 the shield.
    const Case cases[] = {
        {6, false, "EXOTIC SLOT EMPTY"},
        {7, false, "SHIELD SLOT EMPTY"},
        {2, false, "WEAPON SLOT EMPTY"},
        {0, true, std::string(itemShort(ItemType::pistol)) + " STORED"},
        {8, true, "MELEE WEAPON STORED"},
        {8, false, "MELEE SLOT EMPTY"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unequipEquipmentSlot(ctx, c.slot), c.ok) << c.slot;
        EXPECT_EQ(status(), c.status);
    }
    // Slot 0 was in hand when it was stored, so the hand moves on to slot 1.
    EXPECT_EQ(core->weaponSlot, 1);  // the first still equipped
    EXPECT_EQ(countItem(profile().pack, ItemType::pistol), 1);
    // The seed travels with the weapon, so the stored pistol is the same one that was worn.
    EXPECT_EQ(profile().pack[0].seed, 71u);
    EXPECT_FALSE(profile().melee.equipped);

    // Into the stash with the locker flag, refused when full.
    safeRoomUi.stationPanelFlag = true;
    profile().stash = fill(ItemType::rifle, 36);
    EXPECT_FALSE(unequipEquipmentSlot(ctx, 1));
    EXPECT_EQ(status(), "SECURE STASH FULL");
    // A refusal because of a full stash must leave the weapon worn, or it would be in neither
    // place.
    EXPECT_TRUE(profile().weaponEquipped[1]);

    // Outside the safe room nothing happens.
    core->sceneMode = SceneMode::Run;
    core->statusText = "KEEP";
    EXPECT_FALSE(unequipEquipmentSlot(ctx, 1));
    EXPECT_EQ(status(), "KEEP");
}

TEST_F(InventoryFixture, ModInstallChecksInOrder) {
    inSafeRoom();
    core->weaponSlot = 1;
    // The other two slots are filled, so the refusal is about the slot in hand, slot 1. It comes
    // first, even though the item at index 0 is a valid mod.
    profile().weaponEquipped = {true, false, true};
    profile().pack = {item(ItemType::extendedMag, Rarity::rare, 1, 88), item(ItemType::apAmmoKit), item(ItemType::rifle)};
    EXPECT_FALSE(installModFromInventory(ctx, InventoryArea::Pack, 0));
    EXPECT_EQ(status(), "EQUIP A WEAPON FIRST");

    profile().weaponEquipped[1] = true;
    profile().workbenchLevel = 1;
    // With a weapon in hand, the next check is whether the item is a mod at all; a rifle is not.
    // The workbench level is asked after that.
    EXPECT_FALSE(installModFromInventory(ctx, InventoryArea::Pack, 2));
    EXPECT_EQ(status(), "SELECT A WEAPON MOD");
    EXPECT_FALSE(installModFromInventory(ctx, InventoryArea::Pack, 1));
    EXPECT_EQ(status(), "WORKBENCH LV2 REQUIRED FOR ADVANCED MODS");
    // Of the three refusals so far, the workbench one is the only one with a sound.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].id, Sfx::uiBack);

    EXPECT_TRUE(installModFromInventory(ctx, InventoryArea::Pack, 0));
    EXPECT_EQ(status(), "MOD INSTALLED ON RIFLE");
    // The extended magazine is mod 1, so it sets 1 << 1 = 2 and its seed and rarity go to index 1.
    EXPECT_EQ(profile().weapons[1].modsMask, 2);
    EXPECT_EQ(profile().weapons[1].modSeeds[1], 88u);
    EXPECT_EQ(profile().weapons[1].modRarities[1], Rarity::rare);
    // The fitted magazine has left the pack, so the next one pushed lands at index 2.
    EXPECT_EQ(profile().pack.size(), 2u);

    profile().pack.push_back(item(ItemType::extendedMag));
    EXPECT_FALSE(installModFromInventory(ctx, InventoryArea::Pack, 2));
    EXPECT_EQ(status(), "MOD ALREADY INSTALLED");
    // The index is past the end of the pack. The status still shows the previous refusal because
    // this call writes none.
    EXPECT_FALSE(installModFromInventory(ctx, InventoryArea::Pack, 9));  // silent
    EXPECT_EQ(status(), "MOD ALREADY INSTALLED");
}

TEST_F(InventoryFixture, ModRemovalGoesToTheStash) {
    inSafeRoom();
    core->weaponSlot = 1;
    LoadoutWeapon& rifle = profile().weapons[1];
    // Mask 4 is bit 2, so the mod's seed and rarity sit at index 2.
    rifle.modsMask = 4;
    rifle.modSeeds[2] = 321;
    rifle.modRarities[2] = Rarity::prototype;
    profile().stash = fill(ItemType::pistol, 36);
    EXPECT_FALSE(removeInstalledMod(ctx, 2));
    EXPECT_EQ(status(), "SECURE LOCKER FULL");
    // The locker's room is checked before the mod comes off, so a refusal leaves it fitted.
    EXPECT_EQ(rifle.modsMask, 4);
    profile().stash.clear();
    EXPECT_TRUE(removeInstalledMod(ctx, 2));
    EXPECT_EQ(status(), "MOD REMOVED TO LOCKER");
    EXPECT_EQ(rifle.modsMask, 0);
    // The seed is cleared along with the bit, while the stored item takes seed 321 and the rarity.
    EXPECT_EQ(rifle.modSeeds[2], 0u);
    ASSERT_EQ(profile().stash.size(), 1u);
    EXPECT_EQ(profile().stash[0].type, ItemType::apAmmoKit);
    EXPECT_EQ(profile().stash[0].seed, 321u);
    EXPECT_EQ(profile().stash[0].rarity, Rarity::prototype);
    EXPECT_FALSE(removeInstalledMod(ctx, 2));  // bit clear: nothing happens
    profile().weaponEquipped[1] = false;
    // No mod is fitted at index 0 either, but the missing weapon is found first and gets a
    // message.
    EXPECT_FALSE(removeInstalledMod(ctx, 0));
    EXPECT_EQ(status(), "NO WEAPON EQUIPPED");
}

TEST_F(InventoryFixture, RunConsumptionSpansStacks) {
    core->runPack = {item(ItemType::fragGrenade, Rarity::common, 2), item(ItemType::combatMedkit),
                     item(ItemType::fragGrenade, Rarity::uncommon, 3)};
    // Asking for none succeeds and takes nothing.
    EXPECT_TRUE(consumeRunItem(ctx, ItemType::fragGrenade, 0));
    // Six are wanted and five are held over two stacks. The total is checked first, so a shortage
    // does not take a part of them.
    EXPECT_FALSE(consumeRunItem(ctx, ItemType::fragGrenade, 6));
    EXPECT_EQ(countItem(core->runPack, ItemType::fragGrenade), 5);
    // Two come from the first stack and one from the second, 3 - 1 = 2 left, and the uncommon
    // stack moves up to index 1.
    EXPECT_TRUE(consumeRunItem(ctx, ItemType::fragGrenade, 3));
    ASSERT_EQ(core->runPack.size(), 2u);  // the emptied first stack is compacted away
    EXPECT_EQ(core->runPack[1].count, 2);
    EXPECT_EQ(core->runPack[1].rarity, Rarity::uncommon);
}

TEST_F(InventoryFixture, MedkitHealsOnlyBelowMaximum) {
    core->sceneMode = SceneMode::Run;
    profile().skillRanks[9] = 2;   // maximum 116
    profile().skillRanks[11] = 5;  // heals round(45 x 1.6) = 72
    core->runPack = {item(ItemType::combatMedkit, Rarity::common, 2)};
    core->playerHp = 116;
    useMedkit(ctx);
    EXPECT_EQ(status(), "HEALTH FULL");
    EXPECT_EQ(countItem(core->runPack, ItemType::combatMedkit), 2);
    core->playerHp = 30;
    useMedkit(ctx);
    // 30 + 72 = 102, still below the maximum. The next kit would reach 174 and is held at 116.
    EXPECT_EQ(core->playerHp, 102);
    EXPECT_EQ(status(), "MEDKIT USED");
    useMedkit(ctx);
    EXPECT_EQ(core->playerHp, 116);
    // Both kits are spent by now, yet the message is about health: full health is checked before
    // the pack is searched for a kit.
    useMedkit(ctx);
    EXPECT_EQ(status(), "HEALTH FULL");
    core->playerHp = 50;
    useMedkit(ctx);
    EXPECT_EQ(status(), "NO MEDKIT");
    EXPECT_EQ(core->playerHp, 50);
}

TEST_F(InventoryFixture, ContextActionInARun) {
    core->sceneMode = SceneMode::Run;
    core->inventoryOpen = true;
    drag.inventoryFocus = 1;
    core->runPack = {item(ItemType::rifle), item(ItemType::empGrenade)};
    core->inventorySelection = 1;
    inventoryContextAction(ctx);
    // Using a grenade in a run selects it for throwing, here as type 2, and does not take it from
    // the pack.
    EXPECT_EQ(combat.grenadeType, 2);
    EXPECT_EQ(status(), std::string("GRENADE SELECTED // ") + itemName(ItemType::empGrenade) + " // G THROW");
    core->inventorySelection = 0;
    inventoryContextAction(ctx);
    EXPECT_EQ(status(), "EXTRACT TO MANAGE THIS ITEM");
    // With the inventory closed the action does nothing, so a stray key press cannot change the
    // status.
    core->inventoryOpen = false;
    core->statusText = "KEEP";
    inventoryContextAction(ctx);
    EXPECT_EQ(status(), "KEEP");
}

TEST_F(InventoryFixture, ContextActionInTheSafeRoomFollowsThePanel) {
    inSafeRoom();
    core->inventoryOpen = true;
    drag.inventoryFocus = 1;
    profile().pack = {item(ItemType::extendedMag), item(ItemType::combatMedkit)};
    // With panel 0 the action tries to equip, and an item that cannot be worn gets a reason: mods
    // are sent to the workbench, a medkit is refused outright.
    safeRoomUi.stationPanel = 0;
    core->inventorySelection = 0;
    inventoryContextAction(ctx);
    EXPECT_EQ(status(), "USE WORKBENCH TO INSTALL MOD");
    core->inventorySelection = 1;
    inventoryContextAction(ctx);
    EXPECT_EQ(status(), "THIS ITEM CANNOT BE EQUIPPED");
    safeRoomUi.stationPanel = 1;  // locker: pack to stash
    inventoryContextAction(ctx);
    EXPECT_EQ(countItem(profile().stash, ItemType::combatMedkit), 1);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().id, Sfx::uiConfirm);
    EXPECT_FLOAT_EQ(sounds.back().volume, 0.46f);
}

// Stands at the workbench, panel 2, with the focus on the pack. The clock is fixed at 10000 ms and
// moves when a test sets it, so the arming window can be tested to the millisecond.
struct SalvageFixture : InventoryFixture {
    void SetUp() override {
        inSafeRoom();
        safeRoomUi.stationPanel = 2;
        drag.inventoryFocus = 1;
        ctx.nowMs = 10000;
    }
};

TEST_F(SalvageFixture, RawScrapIsBanked) {
    profile().pack = {item(ItemType::salvageScrap, Rarity::common, 30)};
    profile().stash = {item(ItemType::salvageScrap, Rarity::common, 12)};
    profile().scrap = 5;
    core->inventorySelection = 0;
    // Raw scrap is banked at the first press with no arming, from pack and stash together: 30 + 12
    // = 42, added to the 5 already held.
    salvageSelectedWorkbenchItem(ctx);
    EXPECT_EQ(status(), "BANKED 42 SCRAP");
    EXPECT_EQ(profile().scrap, 47);
    EXPECT_TRUE(profile().pack.empty());
}

TEST_F(SalvageFixture, SecondPressWithinTheWindowSalvages) {
    profile().pack = {item(ItemType::combatMedkit, Rarity::rare), item(ItemType::fragGrenade, Rarity::common, 2)};
    profile().scrap = 0;
    core->inventorySelection = 0;
    salvageSelectedWorkbenchItem(ctx);
    EXPECT_EQ(status(), "SALVAGE ARMED // PRESS X OR CLICK AGAIN TO DESTROY // +32 SCRAP");
    EXPECT_EQ(profile().pack.size(), 2u);
    // Another item arms instead.
    core->inventorySelection = 1;
    // The second item is armed a second later, which replaces the first item's record, since one
    // record is kept for the whole bench.
    ctx.nowMs = 11000;
    salvageSelectedWorkbenchItem(ctx);
    EXPECT_EQ(status(), "SALVAGE ARMED // PRESS X OR CLICK AGAIN TO DESTROY // +16 SCRAP");
    // Back to the first: armed again, not salvaged.
    core->inventorySelection = 0;
    salvageSelectedWorkbenchItem(ctx);
    EXPECT_EQ(profile().pack.size(), 2u);
    // Within 3.5 s: salvaged.
    ctx.nowMs = 11000 + 3500;
    // The last arming was at 11000, so this press falls exactly on the expiry at 14500 and still
    // counts.
    salvageSelectedWorkbenchItem(ctx);
    EXPECT_EQ(status(), std::string("SALVAGED ") + itemName(ItemType::combatMedkit) + " // +32 SCRAP");
    EXPECT_EQ(profile().scrap, 32);
    ASSERT_EQ(profile().pack.size(), 1u);
    // The arming is cleared after a salvage. Otherwise the next press could destroy the item that
    // moved into index 0.
    EXPECT_EQ(safeRoomUi.salvageArmIndex, -1);
    EXPECT_EQ(safeRoomUi.salvageArmExpiryMs, 0u);
}

TEST_F(SalvageFixture, ALatePressOnlyArmsAgain) {
    profile().pack = {item(ItemType::combatMedkit)};
    core->inventorySelection = 0;
    salvageSelectedWorkbenchItem(ctx);
    // One millisecond past the 3500 ms window: the press arms again, and its expiry counts from
    // the new time.
    ctx.nowMs += 3501;
    salvageSelectedWorkbenchItem(ctx);
    EXPECT_EQ(profile().pack.size(), 1u);
    EXPECT_EQ(profile().scrap, 0);
    EXPECT_EQ(safeRoomUi.salvageArmExpiryMs, ctx.nowMs + 3500);
}

TEST_F(SalvageFixture, TheLastWeaponIsKept) {
    // No firearm or exotic is worn, so the shotgun in the pack is the last weapon. The check runs
    // before arming and leaves no record behind.
    profile().weaponEquipped = {false, false, false};
    profile().exoticIndex = -1;
    profile().pack = {item(ItemType::shotgun)};
    core->inventorySelection = 0;
    salvageSelectedWorkbenchItem(ctx);
    EXPECT_EQ(status(), "CANNOT SALVAGE YOUR LAST WEAPON");
    EXPECT_EQ(safeRoomUi.salvageArmIndex, -1);
    profile().weaponEquipped[0] = true;
    // With a pistol worn the same shotgun is no longer the last weapon, and the press arms it at
    // index 0.
    salvageSelectedWorkbenchItem(ctx);
    EXPECT_EQ(safeRoomUi.salvageArmIndex, 0);
}

TEST_F(SalvageFixture, WrongFocusOrSelection) {
    // Focus 3 is neither pack nor stash. Focus 2 is the stash, where index 4 names no item, and
    // that gives the other message.
    drag.inventoryFocus = 3;
    salvageSelectedWorkbenchItem(ctx);
    EXPECT_EQ(status(), "SELECT AN ITEM FROM PACK OR STASH");
    drag.inventoryFocus = 2;
    core->inventorySelection = 4;
    salvageSelectedWorkbenchItem(ctx);
    EXPECT_EQ(status(), "SELECT AN ITEM TO SALVAGE");
}

TEST(SalvageValue, BaseTimesRarityTimesCount) {
    struct Case {
        ItemStack stack;
        int value;
    };
    // The value is a base times a rarity factor times the count, rounded at the end: two uncommon
    // grenades give 8 x 1.8 x 2 = 28.8, so 29. A count of 0 is valued as one item, and a weapon's
    // count is ignored, so five pulse cannons in one stack are priced as one.
    const Case cases[] = {
        {item(ItemType::combatMedkit, Rarity::rare), 32},
        {item(ItemType::ammo556, Rarity::common, 30), 60},
        {item(ItemType::fragGrenade, Rarity::uncommon, 2), 29},  // 28.8
        {item(ItemType::helium3Cell, Rarity::prototype), 132},
        {item(ItemType::rifle), 42},  // no seed: no quality factor
        {item(ItemType::encryptedBlueprint, Rarity::uncommon), 9},
        {item(ItemType::flamerFuelCell, Rarity::common, 0), 6},
        {item(ItemType::kineticShield, Rarity::prototype), 348},
        {item(ItemType::pulseCannon, Rarity::common, 5), 72},  // not stackable
    };
    for (const Case& c : cases) EXPECT_EQ(localSalvageValue(c.stack), c.value) << toInt(c.stack.type);
    // With a seed, the quality roll raises it.
    const ItemStack seeded = item(ItemType::tacticalArmor, Rarity::uncommon, 1, 0x1234567890ull);
    // The quality is held to 0 to 100, so it adds at most 0.0035 x 100 = 35 percent to 38 x 1.8.
    const int q = std::clamp(variantStats(seeded.type, seeded.rarity, seeded.seed).quality, 0, 100);
    EXPECT_EQ(localSalvageValue(seeded), static_cast<int>(std::lround(38.0f * 1.8f * (1.0f + 0.0035f * static_cast<float>(q)))));
}

TEST(GearStats, SetBonusOnlyWithAllThreePiecesOfOneSet) {
    Profile p;
    const std::uint64_t low = 0x0000ABCDull;
    // The three seeds share their low half and have neighbouring high halves, which makes them one
    // set. The third piece starts unequipped, so at first the set is incomplete.
    p.gear[0] = LoadoutGear{Rarity::rare, true, (0x15012031ull << 32) | low};
    p.gear[1] = LoadoutGear{Rarity::rare, true, (0x15012032ull << 32) | low};
    p.gear[2] = LoadoutGear{Rarity::rare, false, (0x15012033ull << 32) | low};
    VariantStats base;
    // Adds up the stats of the two worn pieces alone, as the plain sum to compare against. The
    // gear at index g has item type 9 + g.
    for (int g = 0; g < 3; ++g) {
        const VariantStats s = variantStats(toItemType(9 + g), Rarity::rare, p.gear[static_cast<std::size_t>(g)].seed);
        if (g < 2) {
            base.damageReductionPct += s.damageReductionPct;
            base.moveSpeedPct += s.moveSpeedPct;
            base.noisePct += s.noisePct;
            base.bioResistPct += s.bioResistPct;
        }
    }
    // Two worn pieces give exactly that sum: a partial set earns nothing, and the unequipped rig
    // adds none of its own stats.
    VariantStats two = equippedGearVariantStats(p);
    EXPECT_EQ(two.damageReductionPct, base.damageReductionPct);
    EXPECT_EQ(two.bioResistPct, base.bioResistPct);
    EXPECT_EQ(two.damagePct, 0);

    p.gear[2].equipped = true;
    const VariantStats rig = variantStats(ItemType::scoutRig, Rarity::rare, p.gear[2].seed);
    const VariantStats all = equippedGearVariantStats(p);
    // The third piece adds its own stats and the full set adds 12 damage reduction, 10 speed, 8
    // noise and 12 bio resistance on top.
    EXPECT_EQ(all.damageReductionPct, base.damageReductionPct + rig.damageReductionPct + 12);
    EXPECT_EQ(all.moveSpeedPct, base.moveSpeedPct + rig.moveSpeedPct + 10);
    EXPECT_EQ(all.noisePct, base.noisePct + rig.noisePct + 8);
    EXPECT_EQ(all.bioResistPct, base.bioResistPct + rig.bioResistPct + 12);

    // Mixed families: no bonus.
    p.gear[2].seed = (0x15011003ull << 32) | low;
    // A new seed changes the rig's own roll as well, so its stats are worked out again before the
    // sum without a bonus is checked.
    const VariantStats rig2 = variantStats(ItemType::scoutRig, Rarity::rare, p.gear[2].seed);
    EXPECT_EQ(equippedGearVariantStats(p).damageReductionPct, base.damageReductionPct + rig2.damageReductionPct);
}

}  // namespace
}  // namespace vn


namespace vn {
namespace {

// The online branches against a loopback service.
struct OnlineInventoryFixture : ::testing::Test {
    test::TransportOnTestClock requestClock;  // first: a busy machine never times out the fake's answers
    test::FakeOnlineService service;
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    std::unique_ptr<GameplayCoreState> core = std::make_unique<GameplayCoreState>();
    DragState drag;
    SafeRoomUiState safeRoomUi;
    std::unique_ptr<OnlineRuntimeState> online = std::make_unique<OnlineRuntimeState>();
    CombatLoadoutState combat;
    std::unique_ptr<OnlineClient> client = std::make_unique<OnlineClient>();
    std::vector<SoundCue> sounds;
    // Counts how often an answer was accepted and its loadout applied; it staying at 0 shows that
    // a refusal changed nothing.
    int applied = 0;
    InventoryContext ctx{*core, drag,  safeRoomUi, *online, combat, inventoryServiceFor(*client), sounds,
                         [this] { ++applied; },
                         [] { return true; },
                         [] { return 100.0f; }};

    void SetUp() override {
        client->token = "tok";
        client->characterId = 5;
        core->sceneMode = SceneMode::SafeRoom;
        // This flag, together with the token and character, puts the operations on the online
        // path. The co-op tests turn it off and set the mission's flag instead.
        online->onlineSafeRoomActive = true;
    }
};

TEST_F(OnlineInventoryFixture, ModInstallLeavesTheLocalRulesToTheServer) {
    core->weaponSlot = 1;
    core->profile.weaponEquipped[1] = true;
    core->profile.workbenchLevel = 1;          // would refuse an AP kit locally
    core->profile.weapons[1].modsMask = 4;     // and it is already fitted locally
    ItemStack kit = item(ItemType::apAmmoKit);
    kit.uuid = "m1";
    core->profile.pack = {kit};
    // The weapon's uuid is found in the client's own inventory list, by its equipped location and
    // the slot name for weapon slot 1; the profile's weapon is given none here.
    OnlineInventoryItem weapon;
    weapon.uuid = "w1";
    weapon.location = "equipped";
    weapon.slot = "rifle";
    client->inventory = {weapon};
    service.answer("workbench/mod_install", R"({"ok":true,"scrap":0,"items":[]})");
    EXPECT_TRUE(installModFromInventory(ctx, InventoryArea::Pack, 0));
    EXPECT_EQ(core->statusText, "MOD INSTALLED // SERVER SAVED");
    EXPECT_EQ(applied, 1);
    const auto requests = service.requestsFor("workbench/mod_install");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].body.find("weapon_uuid=w1"), std::string::npos);
    EXPECT_NE(requests[0].body.find("mod_uuid=m1"), std::string::npos);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].id, Sfx::uiConfirm);
}

TEST_F(OnlineInventoryFixture, EquipChangesNothingLocallyUntilTheServerAgrees) {
    // The rifle has no uuid, so there is nothing to name in a request, and the call is refused
    // before the service is reached.
    core->profile.pack = {item(ItemType::rifle, Rarity::rare, 1, 5)};
    EXPECT_FALSE(equipFromInventory(ctx, InventoryArea::Pack, 0));
    EXPECT_EQ(core->statusText, "ONLINE ITEM ID MISSING");
    EXPECT_EQ(service.requestCount(), 0u);

    core->profile.pack[0].uuid = "r1";
    service.answer("inventory/equip", R"({"ok":false,"error":"item_locked"})", 409);
    EXPECT_FALSE(equipFromInventory(ctx, InventoryArea::Pack, 0));
    EXPECT_FALSE(client->lastError.empty());
    // The status repeats the client's error, whatever its wording, so this test does not depend on
    // how the code is put into words.
    EXPECT_EQ(core->statusText, "EQUIP ERROR // " + client->lastError);
    EXPECT_EQ(core->profile.pack.size(), 1u);
    EXPECT_EQ(applied, 0);
}

// An item that cannot be worn is refused in words on the character screen before anything is
// sent: the service could only refuse it. A rifle in the same cell is asked for.
TEST_F(OnlineInventoryFixture, AnItemThatCannotBeWornIsRefusedBeforeAnythingIsSent) {
    struct Case {
        ItemType type;
        const char* words;  // empty: the equip is asked for
    };
    const Case cases[] = {
        {ItemType::ammo9mm, "THIS ITEM CANNOT BE EQUIPPED"},
        {ItemType::combatMedkit, "THIS ITEM CANNOT BE EQUIPPED"},
        {ItemType::fragGrenade, "THIS ITEM CANNOT BE EQUIPPED"},
        {ItemType::apAmmoKit, "USE WORKBENCH TO INSTALL MOD"},
        {ItemType::rifle, ""},
    };
    // The service would accept any of these items, so a missing request can only be the client's
    // own refusal.
    service.answer("inventory/equip", R"({"ok":true,"scrap":0,"items":[]})");
    core->inventoryOpen = true;
    drag.inventoryFocus = static_cast<int>(InventoryArea::Pack);
    for (const Case& c : cases) {
        SCOPED_TRACE(itemName(c.type));
        ItemStack stack = item(c.type);
        stack.uuid = "i1";
        core->profile.pack = {stack};
        core->inventorySelection = 0;
        core->statusText.clear();
        // All cases share one fake service, so each one compares with the number of requests
        // already recorded.
        const std::size_t before = service.requestsFor("inventory/equip").size();
        inventoryContextAction(ctx);
        const bool asked = c.words[0] == '\0';
        EXPECT_EQ(service.requestsFor("inventory/equip").size(), before + (asked ? 1 : 0));
        if (!asked) EXPECT_EQ(core->statusText, c.words);
    }
}

// What would go into the service's field pack asks for a cell left in it: a worn item taken off
// and a stash item taken to the pack are refused before anything is sent while its sixteen cells
// are filled, in the offline words; with one cell left they are asked for.
TEST_F(OnlineInventoryFixture, NothingIsSentIntoAFullFieldPack) {
    OnlineInventoryItem shield;
    shield.uuid = "sh1";
    shield.type = static_cast<std::int32_t>(ItemType::kineticShield);
    shield.location = "equipped";
    shield.slot = "shield";
    OnlineInventoryItem stored;
    stored.uuid = "st1";
    stored.type = static_cast<std::int32_t>(ItemType::rifle);
    stored.location = "stash";
    ItemStack storedStack = item(ItemType::rifle);
    storedStack.uuid = "st1";
    // The local stash holds the same uuid as the stored entry, which lets index 0 be named to the
    // service.
    core->profile.stash = {storedStack};
    const std::string answer = R"({"ok":true,"scrap":0,"items":[]})";
    service.answer("inventory/unequip", answer);
    service.answer("inventory/move", answer);
    struct Case {
        const char* what;
        std::function<bool()> act;
        const char* route;
    };
    const Case cases[] = {
        {"the shield taken off", [&] { return unequipEquipmentSlot(ctx, 7); }, "inventory/unequip"},
        {"a stash item taken to the pack",
         [&] { return transferInventoryItem(ctx, InventoryArea::Stash, 0, InventoryArea::Pack); }, "inventory/move"},
    };
    for (const Case& c : cases) {
        // The full pack comes first, then one cell fewer. The list is built anew each time, so the
        // two rounds do not add up.
        for (const int carried : {16, 15}) {
            SCOPED_TRACE(std::string(c.what) + ", items in the pack " + std::to_string(carried));
            client->inventory = {shield, stored};
            for (int i = 0; i < carried; ++i) {
                OnlineInventoryItem held;
                held.uuid = "p" + std::to_string(i);
                // Room is counted from the client's list by this location, not from the profile's
                // pack, which this test leaves alone. Worn and stored entries do not count: with
                // 15 carried the list has 17 entries and the request still goes out.
                held.location = "inventory";
                client->inventory.push_back(held);
            }
            core->statusText.clear();
            const std::size_t before = service.requestsFor(c.route).size();
            const bool full = carried == 16;
            EXPECT_EQ(c.act(), !full);
            EXPECT_EQ(service.requestsFor(c.route).size(), before + (full ? 0 : 1));
            if (full) EXPECT_EQ(core->statusText, "FIELD PACK FULL");
        }
    }
}

TEST_F(OnlineInventoryFixture, CoopConsumptionAsksTheServerFirst) {
    online->onlineSafeRoomActive = false;
    online->onlineMissionActive = true;
    core->sceneMode = SceneMode::Run;
    ItemStack served = item(ItemType::fragGrenade, Rarity::common, 1);
    served.uuid = "g1";
    // The uuid "local" marks a stack the service does not know. Two of the three grenades wanted
    // are local, so the third has to be asked for.
    ItemStack local = item(ItemType::fragGrenade, Rarity::common, 2);
    local.uuid = "local";
    core->runPack = {local, served};
    service.answer("inventory/consume_batch", R"({"ok":false,"error":"out_of_sync"})", 409);
    EXPECT_FALSE(consumeRunItem(ctx, ItemType::fragGrenade, 3));
    EXPECT_EQ(core->statusText, "SERVER INVENTORY ERROR // " + client->lastError);
    // The refusal leaves the local two in place as well: nothing is taken until the service agrees
    // to its share.
    EXPECT_EQ(countItem(core->runPack, ItemType::fragGrenade), 3);

    // Only "local" stacks: no request at all.
    service.clearRequests();
    // Two are covered by the local stack alone, so nothing needs the service and the served
    // grenade remains.
    EXPECT_TRUE(consumeRunItem(ctx, ItemType::fragGrenade, 2));
    EXPECT_EQ(service.requestCount(), 0u);
    EXPECT_EQ(countItem(core->runPack, ItemType::fragGrenade), 1);
}

// Sent in the background the run does not wait: the items are taken at once, only the served
// stacks' share is sent, nothing reaches the transport here, and a later refusal says why.
TEST_F(OnlineInventoryFixture, CoopConsumptionSentInTheBackgroundTakesTheItemsAtOnce) {
    online->onlineSafeRoomActive = false;
    online->onlineMissionActive = true;
    core->sceneMode = SceneMode::Run;
    ItemStack local = item(ItemType::fragGrenade, Rarity::common, 2);
    local.uuid = "local";
    ItemStack served = item(ItemType::fragGrenade, Rarity::common, 4);
    served.uuid = "g1";
    core->runPack = {local, served};
    core->statusText.clear();
    std::vector<std::vector<std::pair<std::string, std::int32_t>>> sent;
    // Setting this callback switches the consumption to the background path; the one above left it
    // unset and waited for the answer.
    ctx.sendRunConsume = [&](const std::vector<std::pair<std::string, std::int32_t>>& items) { sent.push_back(items); };
    // The local stack comes first and gives both of its grenades, so one is taken from the served
    // stack: 6 - 3 = 3 remain, and the message names g1 with 1.
    EXPECT_TRUE(consumeRunItem(ctx, ItemType::fragGrenade, 3));
    EXPECT_EQ(countItem(core->runPack, ItemType::fragGrenade), 3);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<std::pair<std::string, std::int32_t>>{{"g1", 1}}));
    EXPECT_EQ(service.requestCount(), 0u);
    EXPECT_EQ(core->statusText, "");

    // An accepted answer has nothing to add, since the items are already gone. A refusal reports
    // its reason in words.
    runConsumeAnswered(*core, true, "");
    EXPECT_EQ(core->statusText, "");
    runConsumeAnswered(*core, false, "not_enough_quantity");
    EXPECT_EQ(core->statusText, "SERVER INVENTORY ERROR // NOT ENOUGH IN THE STACK");
}

// Every kind of slot, into an empty slot and over a worn item: the equipped item's cell is left
// empty (or takes the item swapped out), no other item moves and the selection stays on its cell,
// both by the local rules and once the service's answer is mirrored (which lists the pack in its
// own order, the item swapped out last).
struct EquipCellsCase {
    const char* name;
    ItemType type;       // the item equipped from cell 2
    ItemType wornType;   // the item worn before, for a swap
    const char* slot;    // the service's slot name
    bool swap;
};
// Each kind of slot appears twice, once empty and once worn. Apart from armour and the rifle, the
// worn type differs from the new one, so a swap that returned the wrong item would show by its
// type.
const EquipCellsCase EQUIP_CELLS_CASES[] = {
    {"armour, empty slot", ItemType::tacticalArmor, ItemType::tacticalArmor, "armor", false},
    {"armour, swap", ItemType::tacticalArmor, ItemType::tacticalArmor, "armor", true},
    {"melee, empty slot", ItemType::tacticalMachete, ItemType::combatKnife, "melee", false},
    {"melee, swap", ItemType::tacticalMachete, ItemType::combatKnife, "melee", true},
    {"shield, empty slot", ItemType::arcShield, ItemType::kineticShield, "shield", false},
    {"shield, swap", ItemType::arcShield, ItemType::kineticShield, "shield", true},
    {"firearm, empty slot", ItemType::rifle, ItemType::rifle, "rifle", false},
    {"firearm, swap", ItemType::rifle, ItemType::rifle, "rifle", true},
    {"exotic, empty slot", ItemType::flamethrower, ItemType::laserCannon, "exotic", false},
    {"exotic, swap", ItemType::flamethrower, ItemType::laserCannon, "exotic", true},
};

// The pack of the cases: six items, the one to equip in cell 2, a machete after it (the item a
// second press would hit if the cells closed up).
std::vector<ItemStack> equipCellsPack(ItemType equipped) {
    const ItemType types[] = {ItemType::ammo9mm, ItemType::combatMedkit, equipped,
                              ItemType::tacticalMachete, ItemType::pistol, ItemType::fragGrenade};
    std::vector<ItemStack> pack;
    for (int i = 0; i < 6; ++i) {
        // Seeds 100 to 105 and uuids p0 to p5 make each cell recognisable, so two cells trading
        // places would be noticed even if their types matched.
        ItemStack stack = item(types[i], Rarity::common, 1, 100 + static_cast<std::uint64_t>(i));
        stack.uuid = "p" + std::to_string(i);
        pack.push_back(stack);
    }
    return pack;
}

// The case's slot worn (a swap) or empty.
void wearForCase(Profile& p, const EquipCellsCase& c) {
    // The flag is written in both directions, so a slot that a fresh Profile already fills is
    // really empty for the cases without a swap.
    const bool on = c.swap;
    if (c.type == ItemType::tacticalArmor) p.gear[0] = LoadoutGear{Rarity::rare, on, 7};
    if (isMeleeItem(c.type)) p.melee = LoadoutModule{on, c.wornType, Rarity::rare, 7};
    if (isShieldItem(c.type)) p.shield = LoadoutModule{on, c.wornType, Rarity::rare, 7};
    if (c.type == ItemType::rifle) {
        p.weaponEquipped[1] = on;
        p.weapons[1].seed = 7;
        p.weapons[1].uuid = "old";
    }
    if (c.type == ItemType::flamethrower) {
        // The index is looked up from the worn item, and -1 leaves the exotic slot empty.
        p.exoticIndex = on ? exoticIndexFromItem(c.wornType) : -1;
        p.exoticSeed = 7;
    }
}

// Cells 0, 1, 3, 4, 5 as they were, and cell 2 as the case leaves it.
void expectCellsKept(const std::vector<ItemStack>& before, const std::vector<ItemStack>& after, const EquipCellsCase& c) {
    // A container that closed up its cells fails here. ASSERT_EQ leaves this helper alone, which
    // keeps the loop below from reading past the end, while the calling test goes on.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i == 2) continue;
        EXPECT_EQ(after[i].type, before[i].type) << "cell " << i;
        EXPECT_EQ(after[i].seed, before[i].seed) << "cell " << i;
        EXPECT_EQ(after[i].uuid, before[i].uuid) << "cell " << i;
    }
    if (c.swap) {
        EXPECT_EQ(after[2].type, c.wornType);
        EXPECT_EQ(after[2].count, 1);
    } else {
        // The emptied cell stays in the list as a placeholder, which is what keeps the items after
        // it at their indexes.
        EXPECT_TRUE(cellEmpty(after[2]));
    }
}

TEST_F(InventoryFixture, AnEquipLeavesEveryOtherCellAndTheSelectionInPlace) {
    for (const EquipCellsCase& c : EQUIP_CELLS_CASES) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the profile is reset to keep a slot worn in one case out
        // of the next.
        profile() = Profile{};
        inSafeRoom();
        wearForCase(profile(), c);
        profile().pack = equipCellsPack(c.type);
        const std::vector<ItemStack> before = profile().pack;
        ctx.core.inventorySelection = 2;
        ASSERT_TRUE(equipFromInventory(ctx, InventoryArea::Pack, 2));
        expectCellsKept(before, profile().pack, c);
        EXPECT_EQ(ctx.core.inventorySelection, 2);
        // A second press on the same cell wears nothing else: the machete stays in cell 3.
        if (!c.swap) {
            // The cell is empty now, so the second press finds nothing. If the cells had closed
            // up, it would have put on the machete.
            EXPECT_FALSE(equipFromInventory(ctx, InventoryArea::Pack, 2));
            EXPECT_EQ(profile().pack[3].type, ItemType::tacticalMachete);
        }
    }
}

TEST_F(OnlineInventoryFixture, AnEquipLeavesEveryOtherCellAndTheSelectionInPlaceAfterTheAnswer) {
    // The real mirroring replaces the counting callback, so the cells checked below come out of
    // the service's list.
    ctx.applyOnlineLoadout = [this] { mirrorOnlineLoadout(*client, core->profile); };
    for (const EquipCellsCase& c : EQUIP_CELLS_CASES) {
        SCOPED_TRACE(c.name);
        const std::vector<ItemStack> pack = equipCellsPack(c.type);
        // The service's list after the equip: the pack without the equipped item, in its own
        // order (the last first), the item swapped out at its end.
        std::string items;
        // Writes one entry of the service's list as JSON, with a comma before every entry but the
        // first. The seed travels as the variant. The strings are inserted without escaping, which
        // holds because the test's uuids and names are plain.
        const auto add = [&items](const ItemStack& s, const char* location, const char* slot) {
            items += std::string(items.empty() ? "" : ",") + R"({"uuid":")" + s.uuid + R"(","type":)" +
                     std::to_string(toInt(s.type)) + R"(,"rarity":0,"variant":)" + std::to_string(s.seed) +
                     R"(,"quantity":1,"location":")" + location + R"(","slot":")" + slot + R"("})";
        };
        // Runs from the last cell to the first, so the order of the list disagrees with the cells.
        // The mirror therefore cannot take an item's cell from its place in the list.
        for (int i = 5; i >= 0; --i) {
            const ItemStack& s = pack[static_cast<std::size_t>(i)];
            add(s, i == 2 ? "equipped" : "inventory", i == 2 ? c.slot : "");
        }
        if (c.swap) {
            ItemStack old = item(c.wornType, Rarity::common, 1, 7);
            old.uuid = "old";
            add(old, "inventory", "");
        }
        service.answer("inventory/equip", R"({"ok":true,"scrap":0,"items":[)" + items + "]}");
        // The list route gives the same items as the equip answer, so a refresh after the equip
        // sees the same state.
        service.answer("inventory/list", R"({"ok":true,"scrap":0,"items":[)" + items + "]}");

        // The worn item is not set up locally in this test. What ends up in cell 2 after a swap
        // can therefore come from the service's list alone.
        core->profile = Profile{};
        core->profile.pack = pack;
        core->inventorySelection = 2;
        ASSERT_TRUE(equipFromInventory(ctx, InventoryArea::Pack, 2));
        expectCellsKept(pack, core->profile.pack, c);
        // The uuid shows that cell 2 holds the very item the service listed last, moved into the
        // cell the equipped one left.
        if (c.swap) EXPECT_EQ(core->profile.pack[2].uuid, "old");
        EXPECT_EQ(core->inventorySelection, 2);
    }
}

}  // namespace
}  // namespace vn
