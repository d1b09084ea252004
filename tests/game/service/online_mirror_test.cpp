// The local profile as a mirror of the service's inventory, progression, base state and
// blueprints, and the item titles, lines and index filters of the online screens.
#include <gtest/gtest.h>

#include "core/item_variants.h"
#include "core/items.h"
#include "fake_online_service.h"
#include "test_clock.h"
#include "game/service/online_mirror.h"
#include "test_support.h"

namespace vn {
namespace {

// The defaults give a common, seedless stack of one. The mod mask, mod seeds and mod rarities keep
// whatever OnlineInventoryItem starts with, so a test that needs them sets them on the returned
// item.
OnlineInventoryItem mirrorItem(const std::string& uuid, int type, const std::string& location, int rarity = 0,
                               std::uint64_t variant = 0, int quantity = 1) {
    OnlineInventoryItem item;
    item.uuid = uuid;
    item.type = type;
    item.rarity = rarity;
    item.variant = variant;
    item.quantity = quantity;
    item.location = location;
    return item;
}

// A profile with everything worn and filled, so a rebuild that keeps anything shows it.
Profile mirrorWornProfile() {
    Profile p;
    // These numbers differ from what the empty-inventory test expects after a rebuild: scrap 900
    // against 250, level 9 against 1, extracts 4 against 0, workbench 3 against 1, routes 7
    // against 1. A field the rebuild forgot to write would therefore fail there.
    p.scrap = 900;
    p.level = 9;
    p.extracts = 4;
    p.deaths = 3;
    p.workbenchLevel = 3;
    p.fabricatorLevel = 2;
    p.unlockedRoutes = 7;
    p.weaponEquipped = {true, true, true};
    // Slot 1 alone gets a rarity and a uuid; the empty-inventory test looks at this slot to see
    // that a weapon is reset in full and not just marked as not worn.
    p.weapons[1].rarity = Rarity::rare;
    p.weapons[1].uuid = "old";
    p.exoticIndex = 1;
    for (LoadoutGear& g : p.gear) g.equipped = true;
    p.shield.equipped = true;
    p.melee = LoadoutModule{true, ItemType::fireAxe, Rarity::rare, 5};
    // The sizes matter too: the base state test expects three pack cells afterwards, to show that
    // reading module levels leaves the items alone.
    p.pack.resize(3);
    p.stash.resize(4);
    p.blueprints.resize(2);
    return p;
}

// Checks stackFromOnlineItem field by field: numbers from the service are brought into range,
// while the uuid, the seed and the mod seeds pass through unchanged.
TEST(OnlineMirror, ServiceItemBecomesAClampedStack) {
    // Going by the rows, type is held to 0..47, rarity to 0..3, the mask to 0..15, and quantity
    // has a floor of 1. The mask is clamped and not cut to its low bits: 255 gives 15 either way,
    // but -1 must give 0, where -1 & 15 would give 15 and switch on all four mods.
    struct Case {
        const char* name;
        int type, rarity, quantity, modsMask;
        int wantType, wantRarity, wantCount, wantMask;
    } cases[] = {
        {"in range", 13, 2, 3, 5, 13, 2, 3, 5},
        {"type 60 is 47, rarity -2 is 0, quantity 0 is 1, mask 255 is 15", 60, -2, 0, 255, 47, 0, 1, 15},
        {"negative type and mask, rarity 9", -4, 9, -7, -1, 0, 3, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The variant needs more than 32 bits, so a seed narrowed on its way into the stack would
        // fail the comparison below.
        OnlineInventoryItem item = mirrorItem("u-1", c.type, "stash", c.rarity, 0xabcdef12345ULL, c.quantity);
        item.modsMask = c.modsMask;
        item.modSeeds = {11, 22, 33, 44};
        item.modRarities = {0, 1, 2, 3};
        const ItemStack s = stackFromOnlineItem(item);
        EXPECT_EQ(toInt(s.type), c.wantType);
        EXPECT_EQ(toInt(s.rarity), c.wantRarity);
        EXPECT_EQ(s.count, c.wantCount);
        EXPECT_EQ(s.modsMask, c.wantMask);
        EXPECT_EQ(s.seed, 0xabcdef12345ULL);
        EXPECT_EQ(s.uuid, "u-1");
        // Mod seeds and rarities are carried over for all four places whatever the mask says: the
        // second and third rows end with a mask of 0 and still expect 11, 22, 33, 44.
        EXPECT_EQ(s.modSeeds, (std::array<std::uint64_t, 4>{11, 22, 33, 44}));
        EXPECT_EQ(s.modRarities, (std::array<Rarity, 4>{Rarity::common, Rarity::uncommon, Rarity::rare,
                                                        Rarity::prototype}));
    }
}

TEST(OnlineMirror, ModRarityOutOfRangeIsHeldToPrototype) {
    OnlineInventoryItem item = mirrorItem("u", 12, "equipped");
    // Each place is clamped by itself: 7 and 255 lie above the top rarity and become 3, prototype,
    // while 0 and 3 are in range and stay as they are.
    item.modRarities = {7, 255, 0, 3};
    const ItemStack s = stackFromOnlineItem(item);
    EXPECT_EQ(s.modRarities, (std::array<Rarity, 4>{Rarity::prototype, Rarity::prototype, Rarity::common,
                                                    Rarity::prototype}));
}

// The loadout mirror is a rebuild and not a merge: with no items in the client, whatever the worn
// profile had on or stored must be gone, and progression must come from the client alone.
TEST(OnlineMirror, EmptyInventoryLeavesNothingWornAndTheDefaults) {
    OnlineClient client;
    client.scrap = 250;
    // Level 0 and experience -40 lie below their floors and are expected as 1 and 0 in the
    // profile.
    client.characterLevel = 0;
    client.xp = -40;
    client.safeRoomLevel = 3;
    // Two ranks far apart in the array, compared as whole arrays below, would show a copy that
    // stops early or shifts the entries.
    client.skillRanks[7] = 2;
    client.skillRanks[35] = 5;
    client.majorSkills[0] = true;
    Profile p = mirrorWornProfile();
    mirrorOnlineLoadout(client, p);

    EXPECT_EQ(p.weaponEquipped, (std::array<bool, 3>{false, false, false}));
    // -1 means that no exotic is worn; 0 would not do, since it is a valid index.
    EXPECT_EQ(p.exoticIndex, -1);
    for (const LoadoutGear& g : p.gear) EXPECT_FALSE(g.equipped);
    EXPECT_FALSE(p.shield.equipped);
    EXPECT_FALSE(p.melee.equipped);
    // An empty melee slot still holds a definite module: a common combat knife with seed 0, so the
    // worn profile's rare fire axe with seed 5 leaves no trace behind the cleared flag.
    EXPECT_EQ(p.melee.type, ItemType::combatKnife);
    EXPECT_EQ(p.melee.rarity, Rarity::common);
    EXPECT_EQ(p.melee.seed, 0u);
    EXPECT_EQ(p.weapons[1].rarity, Rarity::common);
    EXPECT_TRUE(p.weapons[1].uuid.empty());
    EXPECT_TRUE(p.pack.empty());
    EXPECT_TRUE(p.stash.empty());
    EXPECT_TRUE(p.blueprints.empty());

    EXPECT_EQ(p.scrap, 250);
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.xp, 0);
    EXPECT_EQ(p.skillRanks, client.skillRanks);
    EXPECT_EQ(p.majorSkills, client.majorSkills);
    EXPECT_EQ(p.safeRoomLevel, 3);
    // No base state was set on this client, so the worn profile's 4 extracts, 3 deaths, workbench
    // 3 and fabricator 2 must give way to the starting values. The fabricator starts at 0, the
    // other modules at 1.
    EXPECT_EQ(p.extracts, 0);
    EXPECT_EQ(p.deaths, 0);
    EXPECT_EQ(p.workbenchLevel, 1);
    EXPECT_EQ(p.fabricatorLevel, 0);
    EXPECT_EQ(p.powerCoreLevel, 1);
    EXPECT_EQ(p.teleporterLevel, 1);
    EXPECT_EQ(p.medBayLevel, 1);
    EXPECT_EQ(p.unlockedRoutes, 1);
}

TEST(OnlineMirror, ProgressionIsCopiedAndHugeExperienceSaturates) {
    // The service's experience is 64 bits wide and the profile's is 32. The last row, 2^40, must
    // stop at 2147483647; a plain narrowing would keep its low 32 bits, which are all zero, and
    // show a veteran with no experience.
    struct Case {
        std::int64_t xp;
        std::int32_t want;
    } cases[] = {{1234, 1234}, {0, 0}, {-1, 0}, {std::int64_t{1} << 40, 2147483647}};
    for (const Case& c : cases) {
        OnlineClient client;
        client.xp = c.xp;
        client.characterLevel = 17;
        // This differs from the base state mirror, which is expected to raise an owner's scrap of
        // -50 to 0.
        client.scrap = -5;  // taken as it is
        // Safe room level 0 is raised to 1, the same floor the base state mirror keeps.
        client.safeRoomLevel = 0;
        Profile p;
        mirrorOnlineLoadout(client, p);
        EXPECT_EQ(p.xp, c.want) << c.xp;
        EXPECT_EQ(p.level, 17);
        EXPECT_EQ(p.scrap, -5);
        EXPECT_EQ(p.safeRoomLevel, 1);
    }
}

TEST(OnlineMirror, PackKeepsTheFirstSixteenAndTheStashIsWhole) {
    OnlineClient client;
    // Four more than the pack holds: p16 to p19 must be dropped from the end, without pushing out
    // earlier stacks and without spilling into the stash.
    for (int i = 0; i < 20; ++i) client.inventory.push_back(mirrorItem("p" + std::to_string(i), 1, "inventory"));
    for (int i = 0; i < 40; ++i) client.inventory.push_back(mirrorItem("s" + std::to_string(i), 2, "stash", 1, 0, 30));
    // Neither of these two belongs anywhere in the profile. "market" is no place of the player's,
    // and "Stash" differs in case, so the exact sizes 16 and 40 below also prove that locations
    // are compared letter for letter.
    client.inventory.push_back(mirrorItem("elsewhere", 3, "market"));
    client.inventory.push_back(mirrorItem("case", 3, "Stash"));
    Profile p;
    mirrorOnlineLoadout(client, p);
    ASSERT_EQ(p.pack.size(), 16u);
    for (std::size_t i = 0; i < p.pack.size(); ++i) EXPECT_EQ(p.pack[i].uuid, "p" + std::to_string(i));
    ASSERT_EQ(p.stash.size(), 40u);
    EXPECT_EQ(p.stash[0].uuid, "s0");
    EXPECT_EQ(p.stash[39].uuid, "s39");
    EXPECT_EQ(p.stash[39].count, 30);
    EXPECT_EQ(p.stash[39].rarity, Rarity::uncommon);
}

// An answer never moves a stack from under the pointer: each stack the player saw keeps its cell
// whatever order the service lists them in; a stack that arrives (the worn rifle swapped back out
// of a full pack) takes the cell the equipped one left; a stack gone with nothing arriving closes
// its cell empty (no later stack moves up), and an empty cell at the end is dropped; arrivals
// beyond the freed cells follow in the service's order.
TEST(OnlineMirror, TheCellsKeepTheirPlacesThroughAnAnswer) {
    struct Case {
        const char* what;
        std::vector<std::string> shown;   // the pack's uuids before the answer
        std::vector<std::string> served;  // the service's pack, in its order
        std::vector<std::string> cells;   // the pack after it
    };
    const Case cases[] = {
        {"a swap in a full pack", {"a", "b", "c", "d"}, {"old", "a", "b", "d"}, {"a", "b", "old", "d"}},
        {"the service's own order", {"a", "b", "c"}, {"c", "a", "b"}, {"a", "b", "c"}},
        {"an equip with nothing back", {"a", "b", "c"}, {"c", "a"}, {"a", "", "c"}},
        {"the last cell equipped", {"a", "b", "c"}, {"b", "a"}, {"a", "b"}},
        {"an empty cell taken by an arrival", {"a", "", "c"}, {"c", "x", "a"}, {"a", "x", "c"}},
        {"two arrivals, one freed cell", {"a", "b", "c"}, {"y", "x", "a", "c"}, {"a", "y", "c", "x"}},
        {"nothing seen before", {}, {"b", "a"}, {"b", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnlineClient client;
        Profile p;
        // The same cells are laid out in the pack and in the stash, so one table row checks that
        // both containers follow the same placing rule.
        for (const std::string& uuid : c.shown) {
            ItemStack stack;
            stack.uuid = uuid;
            stack.count = uuid.empty() ? 0 : 1;  // "" is a cell left empty
            p.pack.push_back(stack);
            p.stash.push_back(stack);
        }
        // Pack and stash entries alternate in the answer, so each container has to pick out its
        // own items and keep their relative order.
        for (const std::string& uuid : c.served) {
            client.inventory.push_back(mirrorItem(uuid, static_cast<int>(ItemType::rifle), "inventory"));
            client.inventory.push_back(mirrorItem(uuid + "/s", static_cast<int>(ItemType::rifle), "stash"));
        }
        // The suffix matches the one given to the served stash items and keeps the uuids of the
        // two containers apart, so a stack put in the wrong one shows. Empty cells must keep an
        // empty uuid, or they would count as stacks the player saw.
        for (ItemStack& s : p.stash) {
            if (!s.uuid.empty()) s.uuid += "/s";
        }
        // Traced for two arrivals and one freed cell: a and c are still served and keep cells 0
        // and 2, b is gone and frees cell 1, y comes first in the service's order and takes it,
        // and x finds no free cell and is appended, giving a, y, c, x.
        mirrorOnlineLoadout(client, p);
        std::vector<std::string> pack;
        std::vector<std::string> stash;
        std::vector<std::string> stashExpected;
        for (const ItemStack& s : p.pack) pack.push_back(s.uuid);
        for (const ItemStack& s : p.stash) stash.push_back(s.uuid);
        for (const std::string& uuid : c.cells) stashExpected.push_back(uuid.empty() ? uuid : uuid + "/s");
        // Whole vectors are compared, so an empty cell left at the end fails on length even when
        // each stack is in its place.
        EXPECT_EQ(pack, c.cells);
        EXPECT_EQ(stash, stashExpected);
    }
}

// Worn items are routed by type number alone: here 12 and 13 go to weapon slots 0 and 1, 21 to the
// exotic, 9 and 11 to gear 0 and 2, 29 to the shield, and 38 and 44 both to melee. Two items for
// one slot are settled by server order, not by rarity.
TEST(OnlineMirror, EquippedItemsGoToTheirSlotsByTypeAndTheLastOneWins) {
    OnlineClient client;
    OnlineInventoryItem pistol = mirrorItem("pistol", 12, "equipped", 1, 101);
    pistol.modsMask = 6;
    pistol.modSeeds = {1, 2, 3, 4};
    pistol.modRarities = {3, 2, 1, 0};
    client.inventory = {
        pistol,
        mirrorItem("rifle-a", 13, "equipped", 1, 201),
        mirrorItem("rifle-b", 13, "equipped", 3, 202),  // later in server order: wins
        mirrorItem("laser", 21, "equipped", 2, 301),
        mirrorItem("armor", 9, "equipped", 2, 401, 5),  // the quantity is ignored
        mirrorItem("rig", 11, "equipped", 1, 402),
        mirrorItem("shield", 29, "equipped", 3, 501),
        mirrorItem("axe", 38, "equipped", 1, 601),
        mirrorItem("katana", 44, "equipped", 2, 602),
        mirrorItem("medkit", 1, "equipped", 0, 0),  // nothing to wear it in
        mirrorItem("stashed-shotgun", 14, "stash", 3, 700),
    };
    Profile p;
    mirrorOnlineLoadout(client, p);

    // The third slot stays unworn: the type 14 item with seed 700 lies in the stash, and only the
    // location "equipped" puts an item on.
    EXPECT_EQ(p.weaponEquipped, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(p.weapons[0].rarity, Rarity::uncommon);
    EXPECT_EQ(p.weapons[0].seed, 101u);
    EXPECT_EQ(p.weapons[0].modsMask, 6);
    EXPECT_EQ(p.weapons[0].modSeeds, (std::array<std::uint64_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(p.weapons[0].modRarities, (std::array<Rarity, 4>{Rarity::prototype, Rarity::rare, Rarity::uncommon,
                                                               Rarity::common}));
    // A worn weapon does not carry the service's uuid, unlike stacks in the pack and the stash,
    // which keep theirs. Code that needs the uuid of a worn item has to look in the client's
    // inventory.
    EXPECT_TRUE(p.weapons[0].uuid.empty());
    EXPECT_EQ(p.weapons[1].rarity, Rarity::prototype);
    EXPECT_EQ(p.weapons[1].seed, 202u);
    EXPECT_TRUE(p.weapons[1].uuid.empty());
    EXPECT_EQ(p.weapons[2].seed, 0u);

    // The exotic is held apart from the three weapon flags, by index, rarity and seed, so wearing
    // the laser changes none of weaponEquipped.
    EXPECT_EQ(p.exoticIndex, 1);
    EXPECT_EQ(p.exoticRarity, Rarity::rare);
    EXPECT_EQ(p.exoticSeed, 301u);

    EXPECT_TRUE(p.gear[0].equipped);
    EXPECT_EQ(p.gear[0].rarity, Rarity::rare);
    EXPECT_EQ(p.gear[0].seed, 401u);
    EXPECT_FALSE(p.gear[1].equipped);
    EXPECT_TRUE(p.gear[2].equipped);
    EXPECT_EQ(p.gear[2].seed, 402u);

    EXPECT_TRUE(p.shield.equipped);
    EXPECT_EQ(p.shield.type, ItemType::vampiricShield);
    EXPECT_EQ(p.shield.rarity, Rarity::prototype);
    EXPECT_EQ(p.shield.seed, 501u);

    // Both the axe and the katana are marked equipped; the katana comes later in the list and
    // replaces type, rarity and seed together.
    EXPECT_TRUE(p.melee.equipped);
    EXPECT_EQ(p.melee.type, ItemType::monomolecularKatana);
    EXPECT_EQ(p.melee.rarity, Rarity::rare);
    EXPECT_EQ(p.melee.seed, 602u);

    // The equipped medkit has no slot to go to, and it must not fall back into the pack either.
    EXPECT_TRUE(p.pack.empty());
    ASSERT_EQ(p.stash.size(), 1u);
    EXPECT_EQ(p.stash[0].uuid, "stashed-shotgun");
}

// The whole path from the service's JSON through refreshInventory into the client, and from there
// into a profile that was full before, so parsing and rebuilding are checked together.
TEST(OnlineMirror, InventoryAnswerFromTheServiceRebuildsTheProfile) {
    test::TransportOnTestClock requestClock;  // first: a busy machine never times out the fake's answers
    test::FakeOnlineService service;
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    OnlineClient client;
    client.token = "t";
    client.characterId = 5;
    service.answer("inventory/list",
                   R"({"ok":true,"scrap":321,"level":6,"xp":4500,"safe_room_level":2,"skill_ranks":"1,0,3",)"
                   R"("major_skills":"0,1","items":[)"
                   R"({"uuid":"r1","type":13,"rarity":2,"variant":77,"quantity":1,"location":"equipped"},)"
                   R"({"uuid":"m1","type":1,"rarity":0,"quantity":4,"location":"inventory"},)"
                   R"({"uuid":"s1","type":9,"rarity":1,"variant":8,"quantity":1,"location":"stash"}]})");
    ASSERT_TRUE(client.refreshInventory()) << client.lastError;
    Profile p = mirrorWornProfile();
    mirrorOnlineLoadout(client, p);
    EXPECT_EQ(p.scrap, 321);
    EXPECT_EQ(p.level, 6);
    EXPECT_EQ(p.xp, 4500);
    EXPECT_EQ(p.safeRoomLevel, 2);
    EXPECT_EQ(p.skillRanks[0], 1);
    EXPECT_EQ(p.skillRanks[2], 3);
    EXPECT_TRUE(p.majorSkills[1]);
    EXPECT_EQ(p.weaponEquipped, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(p.weapons[1].seed, 77u);
    // The worn profile came in with three pack cells and four stash cells. One item arrives for
    // each container, and the cells left over at the end are dropped, so both sizes come down to
    // 1.
    ASSERT_EQ(p.pack.size(), 1u);
    EXPECT_EQ(p.pack[0].count, 4);
    ASSERT_EQ(p.stash.size(), 1u);
    EXPECT_EQ(p.stash[0].type, ItemType::tacticalArmor);
    // The tactical armor in the answer lies in the stash, so the gear the old profile wore is
    // taken off and not replaced.
    EXPECT_FALSE(p.gear[0].equipped);
}

TEST(OnlineMirror, BaseStateFromTheServiceSetsModuleLevelsAndOwnerScrap) {
    test::TransportOnTestClock requestClock;  // first: a busy machine never times out the fake's answers
    test::FakeOnlineService service;
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    // The last row shows the floors: base, workbench, power core, teleporter and med bay stop at
    // 1, the fabricator at 0 because it may not be built yet, and scrap and extracts at 0.
    struct Case {
        const char* name;
        const char* answer;
        bool owner;
        int safeRoom, workbench, fabricator, powerCore, teleporter, medBay, scrap, extracts;
    } cases[] = {
        {"own room",
         R"({"ok":true,"base_level":4,"workbench_level":3,"fabricator_level":2,"power_core_level":2,)"
         R"("teleporter_level":3,"med_bay_level":2,"scrap":640,"extracts":9,"expansion_level":1})",
         true, 4, 3, 2, 2, 3, 2, 640, 9},
        {"in someone else's room scrap is kept and the state read's own extracts count",
         R"({"ok":true,"base_level":5,"workbench_level":2,"fabricator_level":1,"power_core_level":4,)"
         R"("teleporter_level":2,"med_bay_level":3,"scrap":640,"extracts":9})",
         false, 5, 2, 1, 4, 2, 3, 900, 9},
        {"levels below the floor are raised",
         R"({"ok":true,"base_level":0,"workbench_level":-1,"fabricator_level":-3,"power_core_level":0,)"
         R"("teleporter_level":-2,"med_bay_level":0,"scrap":-50,"extracts":-2})",
         true, 1, 1, 0, 1, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineClient client;
        client.token = "t";
        client.characterId = 5;
        // Ownership is set by hand since these answers do not carry it. It decides whose scrap the
        // answer's 640 is: an owner takes it, while a visitor keeps the 900 from the worn profile.
        client.visitIsOwner = c.owner;
        service.answer("safe_room/state", c.answer);
        ASSERT_TRUE(client.refreshBaseState()) << client.lastError;
        Profile p = mirrorWornProfile();
        mirrorOnlineBaseState(client, p);
        EXPECT_EQ(p.safeRoomLevel, c.safeRoom);
        EXPECT_EQ(p.workbenchLevel, c.workbench);
        EXPECT_EQ(p.fabricatorLevel, c.fabricator);
        EXPECT_EQ(p.powerCoreLevel, c.powerCore);
        EXPECT_EQ(p.teleporterLevel, c.teleporter);
        EXPECT_EQ(p.medBayLevel, c.medBay);
        EXPECT_EQ(p.scrap, c.scrap);
        EXPECT_EQ(p.extracts, c.extracts);
        // Nothing but the levels and the owner's counts changes.
        EXPECT_EQ(p.pack.size(), 3u);
        EXPECT_EQ(p.level, 9);
    }
}

// Another player's room is visited, left, and the items rebuilt after: at every step the profile
// holds the player's own module levels and extractions, never the visited room's.
TEST(OnlineMirror, TheOwnModuleLevelsAndExtractionsStayThroughAVisitAndAfterIt) {
    test::TransportOnTestClock requestClock;  // first: a busy machine never times out the fake's answers
    test::FakeOnlineService service;
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    OnlineClient client;
    client.token = "t";
    client.characterId = 5;
    service.answer("safe_room/state", R"({"ok":true,"base_level":3,"workbench_level":3,"fabricator_level":2,)"
                                      R"("power_core_level":3,"teleporter_level":2,"med_bay_level":2,"scrap":640,)"
                                      R"("extracts":3})");
    // Each level and the extracts count differ from the player's own in the answer above, for
    // example fabricator 4 against 2 and extracts 40 against 3, so a single value leaking from the
    // visited room is caught.
    service.answer("safe_room/visit", R"({"ok":true,"instance_id":9,"owner_character_id":201,"owner_name":"Vesper",)"
                                      R"("is_owner":false,"base_level":5,"workbench_level":5,"fabricator_level":4,)"
                                      R"("power_core_level":5,"teleporter_level":3,"med_bay_level":3,"owner_scrap":5200,)"
                                      R"("extracts":40})");
    service.answer("safe_room/leave", R"({"ok":true})");
    ASSERT_TRUE(client.refreshBaseState()) << client.lastError;
    // The order of this list must match the one in own below; a failure prints only the numbers,
    // without field names.
    const auto ownLevels = [](const Profile& p) {
        return std::vector<int>{p.safeRoomLevel, p.workbenchLevel,  p.fabricatorLevel, p.powerCoreLevel,
                                p.teleporterLevel, p.medBayLevel, p.extracts};
    };
    const std::vector<int> own{3, 3, 2, 3, 2, 2, 3};
    // A new profile each time, so values mirrored at an earlier step cannot hide a wrong one. The
    // client is captured by reference and read as it stands at each call, and the two mirrors run
    // with the items first and the base state second.
    const auto mirrored = [&] {
        Profile p;
        mirrorOnlineLoadout(client, p);
        mirrorOnlineBaseState(client, p);
        return p;
    };
    EXPECT_EQ(ownLevels(mirrored()), own) << "own room read";
    ASSERT_TRUE(client.visitSafeRoom(201)) << client.lastError;
    // While visiting, the client's plain level fields hold the other room's values. A mirror that
    // copied them would give fabricator 4, so the expected 2 has to come from what the client kept
    // of the player's own read.
    EXPECT_EQ(client.fabricatorLevel, 4) << "the block describes the visited room";
    EXPECT_EQ(ownLevels(mirrored()), own) << "in Vesper's room";
    ASSERT_TRUE(client.leaveSafeRoom()) << client.lastError;
    EXPECT_EQ(ownLevels(mirrored()), own) << "after leaving it";
}

TEST(OnlineMirror, BlueprintsFromTheServiceAreFilteredAndCursorsFollow) {
    test::TransportOnTestClock requestClock;  // first: a busy machine never times out the fake's answers
    test::FakeOnlineService service;
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    OnlineClient client;
    client.token = "t";
    client.characterId = 5;
    // Seven entries are served and five reach the profile. Types 46 and -1 are left out and not
    // clamped, unlike item stacks, where a type is pulled into range; 45 is the highest type kept
    // here. Rarity is still clamped: 9 becomes prototype and -2 becomes common.
    service.answer("inventory/list",
                   R"({"ok":true,"blueprints":[)"
                   R"({"type":12,"rarity":9,"family":7,"source":"research"},)"
                   R"({"type":46,"rarity":1,"family":7,"source":"research"},)"
                   R"({"type":13,"rarity":-2,"family":7,"source":"enemy_drop"},)"
                   R"({"type":-1,"rarity":0,"family":7,"source":"research"},)"
                   R"({"type":45,"rarity":3,"family":7,"source":"reverse_engineer"},)"
                   R"({"type":9,"rarity":1,"family":7,"source":"shop"},)"
                   R"({"type":10,"rarity":2,"family":7,"source":"research"}]})");
    ASSERT_TRUE(client.refreshBlueprints()) << client.lastError;
    Profile p = mirrorWornProfile();
    // Both cursors start outside the list on purpose. With five blueprints the valid range is
    // 0..4, so 9 comes back as 4 and -3 as 0.
    std::int32_t workbench = 9;
    std::int32_t research = -3;
    mirrorOnlineBlueprints(client, p, workbench, research);
    ASSERT_EQ(p.blueprints.size(), 5u);
    const int types[] = {12, 13, 45, 9, 10};
    const Rarity rarities[] = {Rarity::prototype, Rarity::common, Rarity::prototype, Rarity::uncommon, Rarity::rare};
    // Captured follows the source: "enemy_drop" and "reverse_engineer" set it, "research" and
    // "shop" do not. The entries line up with the five types kept, not with the seven served.
    const bool captured[] = {false, true, true, false, false};
    for (std::size_t i = 0; i < p.blueprints.size(); ++i) {
        EXPECT_EQ(toInt(p.blueprints[i].type), types[i]) << i;
        EXPECT_EQ(p.blueprints[i].rarity, rarities[i]) << i;
        EXPECT_EQ(p.blueprints[i].captured, captured[i]) << i;
        // The service's family number goes into the upper 32 bits, so 7 becomes 30064771072 and
        // the lower half stays zero.
        EXPECT_EQ(p.blueprints[i].family, std::uint64_t{7} << 32) << i;
    }
    EXPECT_EQ(workbench, 4);
    EXPECT_EQ(research, 0);
}

TEST(OnlineMirror, StationCursorsWithOneOrNoBlueprintAreZero) {
    // With no blueprints the last index would be -1, yet the cursor must still come back as 0.
    // With one, 0 is the only valid index, so 3 is pulled down and -1 raised to the same place.
    for (std::size_t count : {0u, 1u}) {
        OnlineClient client;
        client.blueprints.resize(count);
        Profile p;
        std::int32_t workbench = 3;
        std::int32_t research = -1;
        mirrorOnlineBlueprints(client, p, workbench, research);
        EXPECT_EQ(p.blueprints.size(), count);
        EXPECT_EQ(workbench, 0) << count;
        EXPECT_EQ(research, 0) << count;
    }
}

// A line is the rarity name, " // " and the title, followed by " x" and the quantity only when
// that is above 1: the medkits show x3, while quantities 1 and 0 show nothing. A seed changes the
// title only for procedural types, so the medkit keeps its plain name.
TEST(OnlineMirror, TitlesAndLines) {
    const std::uint64_t seed = 0x1234567890ULL;
    struct Case {
        const char* name;
        OnlineInventoryItem item;
        std::string title;
        std::string line;
    } cases[] = {
        {"seeded rifle", mirrorItem("a", 13, "stash", 2, seed, 1), variantName(ItemType::rifle, Rarity::rare, seed),
         "RARE // " + variantName(ItemType::rifle, Rarity::rare, seed)},
        {"plain rifle without a seed", mirrorItem("b", 13, "stash", 2, 0, 1), "VX-12 RIFLE", "RARE // VX-12 RIFLE"},
        {"medkit is not procedural", mirrorItem("c", 1, "stash", 0, seed, 3), "COMBAT MEDKIT",
         "COMMON // COMBAT MEDKIT x3"},
        {"quantity 0 shows no count", mirrorItem("d", 2, "stash", 1, 0, 0), "9MM AMMO", "UNCOMMON // 9MM AMMO"},
        {"rarity out of range reads as prototype", mirrorItem("e", 9, "stash", 7, 0, 2), "TACTICAL ARMOR",
         "PROTOTYPE // TACTICAL ARMOR x2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(onlineItemTitleText(c.item), c.title);
        EXPECT_EQ(onlineItemLineText(c.item), c.line);
    }
    // The seeded rows take their expected text from variantName itself, so they would also pass if
    // it returned the plain name; this line makes sure that the seed really changes it.
    EXPECT_NE(variantName(ItemType::rifle, Rarity::rare, seed), "VX-12 RIFLE");
}

TEST(OnlineMirror, IndexFiltersKeepServerOrderAndCompareWholeLocations) {
    // The near misses "Stash" and "stash " stand among the real locations, so a comparison that
    // ignores case or trims spaces would add 3 or 4 to the lists below.
    std::vector<OnlineInventoryItem> inventory = {
        mirrorItem("0", 1, "stash"),     mirrorItem("1", 1, "equipped"), mirrorItem("2", 1, "inventory"),
        mirrorItem("3", 1, "Stash"),     mirrorItem("4", 1, "stash "),   mirrorItem("5", 1, "inventory"),
        mirrorItem("6", 1, "market"),    mirrorItem("7", 1, "stash"),
    };
    // The results are positions in the full inventory, not in the filtered list, so they can be
    // used to index it directly. Salvage takes stash and pack items together in server order and
    // leaves out what is worn.
    EXPECT_EQ(onlineSalvageIndicesOf(inventory), (std::vector<int>{0, 2, 5, 7}));
    EXPECT_EQ(onlineLocationIndicesOf(inventory, "stash"), (std::vector<int>{0, 7}));
    EXPECT_EQ(onlineLocationIndicesOf(inventory, "equipped"), (std::vector<int>{1}));
    EXPECT_EQ(onlineLocationIndicesOf(inventory, "inventory"), (std::vector<int>{2, 5}));
    // An empty location is no wildcard: it selects nothing from this inventory.
    EXPECT_TRUE(onlineLocationIndicesOf(inventory, "").empty());
    EXPECT_TRUE(onlineSalvageIndicesOf({}).empty());
    EXPECT_TRUE(onlineLocationIndicesOf({}, "stash").empty());
}

}  // namespace
}  // namespace vn
