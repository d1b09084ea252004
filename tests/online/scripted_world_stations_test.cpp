// The crafting stations, the base upgrades, the mailbox and the skill respec of the local
// service's scripted world, through the real online client: each action takes the scrap the
// game's tables name, puts its product into the stash the next inventory read shows or raises its
// module, and is refused, with nothing moved, when the operative falls short. Kestrel (level 12)
// starts with 2400 scrap, 24 extractions, two stash pages, safe room 3, workbench 3, fabricator 2,
// power core 3, teleporter 2, med bay 2, no extra room, and a researched pistol blueprint of
// family 0x2A11.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "scripted_world_client.h"

namespace vn::test {
namespace {

constexpr int KESTREL_SCRAP = 2400;
constexpr int ARMOR = 9, PISTOL = 12, SHOTGUN = 14, RIFLE = 13, MEDKIT = 1, AMMO_9MM = 2, EXTENDED_MAG = 6;
constexpr int REFLEX_OPTIC = 8, ENCRYPTED_BLUEPRINT = 46, HELIUM3 = 47;
constexpr int REFLEX_OPTIC_SLOT = 3;  // mod slots follow the mod types 5..8

struct Product {
    int type = -1;  // -1: nothing new in the stash
    int rarity = 0;
    int quantity = 0;
    std::uint64_t family = 0;  // upper half of the variant; 0: not checked
};

struct StationCase {
    const char* name = "";
    std::function<void(ScriptedWorldState&)> setup;
    std::function<bool(OnlineClient&)> act;
    std::string error;  // empty: the action succeeds
    int scrapSpent = 0;
    Product product;
    std::string blueprintSource;  // a new blueprint from this source; empty: none
    std::string itemGone;         // uuid the action uses up
    int raisedModule = -1;        // the base module one level higher afterwards; -1: none
};

ScriptedOperative& kestrelIn(ScriptedWorldState& w) { return w.characters[0]; }

void addItem(ScriptedWorldState& w, const std::string& uuid, int type, int quantity, const std::string& location) {
    kestrelIn(w).items.push_back(scriptedItem(uuid, type, 0, 0, quantity, location));
}

void lunarReady(ScriptedWorldState& w) {
    kestrelIn(w).base.levels[BASE_FABRICATOR] = 4;
    kestrelIn(w).base.levels[BASE_POWER_CORE] = 4;
}

const std::vector<StationCase>& stationCases() {
    // name, setup, action, error, scrap spent, product, new blueprint's source, item used up
    static const std::vector<StationCase> cases = {
        // Recipe 0 is COMBAT MEDKIT x1 for 35, recipe 1 9MM AMMO x30 for 20.
        {"fabricator medkit", nullptr, [](OnlineClient& c) { return c.craftFabricatorRecipe(0); }, "", 35, {MEDKIT, 0, 1}, "",
         ""},
        {"fabricator ammo", nullptr, [](OnlineClient& c) { return c.craftFabricatorRecipe(1); }, "", 20, {AMMO_9MM, 0, 30}, "",
         ""},
        // Recipe 14, the rare rifle, needs fabricator level 3.
        {"fabricator above its level", nullptr, [](OnlineClient& c) { return c.craftFabricatorRecipe(14); },
         "fabricator_level_required", 0, {}, "", ""},
        // Recipe 8, TACTICAL ARMOR, costs 400.
        {"fabricator short of scrap", [](ScriptedWorldState& w) { kestrelIn(w).scrap = 100; },
         [](OnlineClient& c) { return c.craftFabricatorRecipe(8); }, "NEED 300 MORE SCRAP // COST 400 // HAVE 100", 0, {}, "",
         ""},
        // Lunar recipe 0, EVA-7 SELENE ARMOR: 1400 scrap and 4 helium-3 cells, rare armour of family 0x15011001.
        {"lunar fabricator without cells", lunarReady, [](OnlineClient& c) { return c.craftLunarFabricatorRecipe(0); },
         "not_enough_helium3", 0, {}, "", ""},
        {"lunar fabricator",
         [](ScriptedWorldState& w) {
             lunarReady(w);
             addItem(w, "cells-a", HELIUM3, 1, "inventory");
             addItem(w, "cells-b", HELIUM3, 3, "stash");
         },
         [](OnlineClient& c) { return c.craftLunarFabricatorRecipe(0); }, "", 1400, {ARMOR, 2, 1, 0x15011001}, "", "cells-b"},
        {"research", nullptr, [](OnlineClient& c) { return c.researchBlueprint(); }, "", 500, {}, "research", ""},
        {"research short of scrap", [](ScriptedWorldState& w) { kestrelIn(w).scrap = 499; },
         [](OnlineClient& c) { return c.researchBlueprint(); }, "NEED 1 MORE SCRAP // COST 500 // HAVE 499", 0, {}, "", ""},
        // A common pistol pattern costs 520 (base 520 for pistols, rifles and shotguns, x1.0 for common).
        {"blueprint craft", nullptr, [](OnlineClient& c) { return c.craftBlueprint(PISTOL, 0, 0x2A11ull << 32); }, "", 520,
         {PISTOL, 0, 1, 0x2A11}, "", ""},
        {"blueprint craft short of scrap", [](ScriptedWorldState& w) { kestrelIn(w).scrap = 20; },
         [](OnlineClient& c) { return c.craftBlueprint(PISTOL, 0, 0x2A11ull << 32); },
         "NEED 500 MORE SCRAP // COST 520 // HAVE 20", 0, {}, "", ""},
        {"blueprint craft of an unknown pattern", nullptr, [](OnlineClient& c) { return c.craftBlueprint(RIFLE, 0, 0); },
         "blueprint_not_found", 0, {}, "", ""},
        {"reverse engineering", nullptr, [](OnlineClient& c) { return c.reverseEngineerBlueprint("kes-shotgun"); }, "", 0, {},
         "reverse_engineer", "kes-shotgun"},
        {"reverse engineering what is worn", nullptr, [](OnlineClient& c) { return c.reverseEngineerBlueprint("kes-rifle"); },
         "item_equipped", 0, {}, "", ""},
        {"blueprint drop archived", [](ScriptedWorldState& w) { addItem(w, "enc-1", ENCRYPTED_BLUEPRINT, 1, "inventory"); },
         [](OnlineClient& c) { return c.archiveBlueprintDrop("enc-1"); }, "", 0, {}, "enemy_drop", "enc-1"},
        {"archiving what is no blueprint drop", nullptr, [](OnlineClient& c) { return c.archiveBlueprintDrop("kes-shotgun"); },
         "item_not_blueprint_drop", 0, {}, "", ""},
        {"mail claimed into the stash", nullptr, [](OnlineClient& c) { return c.claimMailbox(9101); }, "", 0,
         {EXTENDED_MAG, 2, 1}, "", ""},
        // The upgrade panel's prices: MED BAY LV2 -> 3 costs 700, SAFE ROOM LV3 -> 4 1400 (its
        // WB3 F2 P3 T2 EX5 are all met).
        {"med bay upgrade", nullptr, [](OnlineClient& c) { return c.upgradeBaseModule(BASE_MED_BAY); }, "", 700, {}, "", "",
         BASE_MED_BAY},
        {"safe room upgrade", nullptr, [](OnlineClient& c) { return c.upgradeBaseModule(BASE_SAFE_ROOM); }, "", 1400, {}, "",
         "", BASE_SAFE_ROOM},
        {"upgrade short of scrap", [](ScriptedWorldState& w) { kestrelIn(w).scrap = 600; },
         [](OnlineClient& c) { return c.upgradeBaseModule(BASE_MED_BAY); }, "NEED 100 MORE SCRAP // COST 700 // HAVE 600", 0,
         {}, "", ""},
        // Fabricator 3 needs safe room 4; teleporter 3 a safe room of 4 and six extractions.
        {"upgrade above the safe room", nullptr, [](OnlineClient& c) { return c.upgradeBaseModule(BASE_FABRICATOR); },
         "REQ SAFE LV4", 0, {}, "", ""},
        {"upgrade short of extractions",
         [](ScriptedWorldState& w) {
             kestrelIn(w).base.levels[BASE_SAFE_ROOM] = 4;
             kestrelIn(w).extracts = 5;
         },
         [](OnlineClient& c) { return c.upgradeBaseModule(BASE_TELEPORTER); }, "REQ SAFE4 + 6 EXTRACTS", 0, {}, "", ""},
        {"upgrade at the top level", [](ScriptedWorldState& w) { kestrelIn(w).base.levels[BASE_MED_BAY] = 4; },
         [](OnlineClient& c) { return c.upgradeBaseModule(BASE_MED_BAY); }, "base_module_max_level", 0, {}, "", ""},
        // Extra rooms cost 1500, 3500 and 7000 and need safe room 2, 3 and 4.
        {"second extra room",
         [](ScriptedWorldState& w) {
             kestrelIn(w).base.expansion = 1;
             kestrelIn(w).scrap = 4000;
         },
         [](OnlineClient& c) { return c.expandSafeRoom(); }, "", 3500, {}, "", ""},
        {"third extra room above the safe room",
         [](ScriptedWorldState& w) {
             kestrelIn(w).base.expansion = 2;
             kestrelIn(w).scrap = 8000;
         },
         [](OnlineClient& c) { return c.expandSafeRoom(); }, "BASE LV4 REQUIRED", 0, {}, "", ""},
        // The storage screen offers a third stash page for 250.
        {"stash page", nullptr, [](OnlineClient& c) { return c.expandStash(); }, "", 250, {}, "", ""},
        // The skill screen prices a respec at 300 + 10 per level: 420 at Kestrel's level 12.
        {"respec", nullptr, [](OnlineClient& c) { return c.respecSkills(); }, "", 420, {}, "", ""},
        {"respec short of scrap", [](ScriptedWorldState& w) { kestrelIn(w).scrap = 400; },
         [](OnlineClient& c) { return c.respecSkills(); }, "NEED 20 MORE SCRAP // COST 420 // HAVE 400", 0, {}, "", ""},
    };
    return cases;
}

int stashCount(const OnlineClient& c, const Product& p) {
    int count = 0;
    for (const OnlineInventoryItem& item : c.inventory) {
        if (item.location == "stash" && item.type == p.type && item.rarity == p.rarity && item.quantity == p.quantity &&
            (p.family == 0 || item.variant >> 32 == p.family)) {
            ++count;
        }
    }
    return count;
}

TEST(ScriptedWorldStations, EachActionTakesItsCostAndGivesItsProductOrChangesNothing) {
    for (const StationCase& c : stationCases()) {
        SCOPED_TRACE(c.name);
        ScriptedWorldClientFixture f;
        if (c.setup) f.change([&c](ScriptedWorldState& w) { c.setup(w); return 0; });
        ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
        ASSERT_TRUE(f.client.refreshInventory()) << f.client.lastError;
        const ScriptedOperative before = f.kestrel();
        const int productsBefore = stashCount(f.client, c.product);

        const bool ok = c.act(f.client);
        EXPECT_EQ(ok, c.error.empty()) << f.client.lastError;
        if (!c.error.empty()) EXPECT_EQ(f.client.lastError, c.error);

        // The next read shows what the world kept.
        ASSERT_TRUE(f.client.refreshInventory()) << f.client.lastError;
        const ScriptedOperative after = f.kestrel();
        EXPECT_EQ(f.client.scrap, before.scrap - c.scrapSpent);
        EXPECT_EQ(after.scrap, before.scrap - c.scrapSpent);
        if (c.product.type >= 0) EXPECT_EQ(stashCount(f.client, c.product), productsBefore + 1);
        if (!c.error.empty()) EXPECT_EQ(after.items.size(), before.items.size());
        const std::size_t newBlueprints = c.blueprintSource.empty() ? 0 : 1;
        ASSERT_EQ(after.blueprints.size(), before.blueprints.size() + newBlueprints);
        if (newBlueprints) {
            EXPECT_EQ(after.blueprints.back().source, c.blueprintSource);
            ASSERT_FALSE(f.client.blueprints.empty());  // the answer carried the archive
            EXPECT_EQ(f.client.blueprints.size(), after.blueprints.size());
        }
        if (!c.itemGone.empty()) EXPECT_EQ(itemWithUuid(f.client, c.itemGone), nullptr);
        std::array<int, SCRIPTED_BASE_MODULES> levels = before.base.levels;
        if (c.raisedModule >= 0) ++levels[static_cast<std::size_t>(c.raisedModule)];
        EXPECT_EQ(after.base.levels, levels);
    }
}

TEST(ScriptedWorldStations, ReverseEngineeringArchivesTheItemsPatternOnce) {
    ScriptedWorldClientFixture f;
    f.change([](ScriptedWorldState& w) {
        // Variant 4403 like kes-shotgun: the same family (the variant's upper half).
        kestrelIn(w).items.push_back(scriptedItem("shotgun-2", SHOTGUN, 0, 4403, 1, "stash"));
        return 0;
    });
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    ASSERT_TRUE(f.client.reverseEngineerBlueprint("kes-shotgun")) << f.client.lastError;
    ASSERT_EQ(f.client.blueprints.size(), 2u);
    EXPECT_EQ(f.client.blueprints[1].type, SHOTGUN);
    EXPECT_TRUE(f.client.blueprints[1].source == "reverse_engineer");
    EXPECT_FALSE(f.client.reverseEngineerBlueprint("shotgun-2"));
    EXPECT_EQ(f.client.lastError, "blueprint_family_known");
    ASSERT_TRUE(f.client.refreshInventory());
    EXPECT_NE(itemWithUuid(f.client, "shotgun-2"), nullptr);
}

TEST(ScriptedWorldStations, ModsGoOntoTheWeaponsStackAndComeOffIntoTheStash) {
    ScriptedWorldClientFixture f;
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    // kes-optic: an uncommon reflex optic of variant 4408, in the stash.
    ASSERT_TRUE(f.client.installWeaponMod("kes-rifle", "kes-optic")) << f.client.lastError;
    const OnlineInventoryItem* rifle = itemWithUuid(f.client, "kes-rifle");
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->modsMask, 1 << REFLEX_OPTIC_SLOT);
    EXPECT_EQ(rifle->modSeeds[REFLEX_OPTIC_SLOT], 4408u);
    EXPECT_EQ(rifle->modRarities[REFLEX_OPTIC_SLOT], 1);
    EXPECT_EQ(itemWithUuid(f.client, "kes-optic"), nullptr);

    // A second optic finds the slot taken; the pistol is another stack.
    f.change([](ScriptedWorldState& w) {
        kestrelIn(w).items.push_back(scriptedItem("optic-2", REFLEX_OPTIC, 0, 77, 1, "stash"));
        return 0;
    });
    EXPECT_FALSE(f.client.installWeaponMod("kes-rifle", "optic-2"));
    EXPECT_EQ(f.client.lastError, "mod_slot_occupied");
    ASSERT_TRUE(f.client.refreshInventory());
    EXPECT_EQ(itemWithUuid(f.client, "kes-pistol")->modsMask, 0);
    EXPECT_FALSE(f.client.installWeaponMod("kes-rifle", "kes-medkit"));
    EXPECT_EQ(f.client.lastError, "item_not_a_mod");

    ASSERT_TRUE(f.client.removeWeaponMod("kes-rifle", REFLEX_OPTIC_SLOT)) << f.client.lastError;
    EXPECT_EQ(itemWithUuid(f.client, "kes-rifle")->modsMask, 0);
    const auto returned = std::find_if(f.client.inventory.begin(), f.client.inventory.end(), [](const OnlineInventoryItem& i) {
        return i.type == REFLEX_OPTIC && i.variant == 4408u;
    });
    ASSERT_NE(returned, f.client.inventory.end());
    EXPECT_EQ(returned->location, "stash");
    EXPECT_EQ(returned->rarity, 1);
    EXPECT_FALSE(f.client.removeWeaponMod("kes-rifle", REFLEX_OPTIC_SLOT));
    EXPECT_EQ(f.client.lastError, "mod_slot_empty");
}

TEST(ScriptedWorldStations, AdvancedModsNeedTheSecondWorkbenchLevel) {
    ScriptedWorldClientFixture f;
    f.change([](ScriptedWorldState& w) {
        kestrelIn(w).base.levels[BASE_WORKBENCH] = 1;
        return 0;
    });
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    EXPECT_FALSE(f.client.installWeaponMod("kes-rifle", "kes-optic"));
    EXPECT_EQ(f.client.lastError, "workbench_level_required");
    EXPECT_EQ(f.kestrel().items.size(), 13u);
}

TEST(ScriptedWorldStations, MailIsListedAndClaimedOnce) {
    ScriptedWorldClientFixture f;
    ASSERT_TRUE(f.signInAsKestrel()) << f.client.lastError;
    ASSERT_TRUE(f.client.refreshInventory());
    ASSERT_EQ(f.client.mailbox.size(), 2u);
    EXPECT_EQ(f.client.mailbox[1].id, 9102);
    EXPECT_EQ(f.client.mailbox[1].type, HELIUM3);
    EXPECT_EQ(f.client.mailbox[1].quantity, 2);
    EXPECT_EQ(f.client.scrap, KESTREL_SCRAP);  // the mail carries no "scrap" to mistake for the balance

    ASSERT_TRUE(f.client.claimMailbox(9102)) << f.client.lastError;
    EXPECT_EQ(f.client.mailbox.size(), 1u);
    EXPECT_FALSE(f.client.claimMailbox(9102));
    EXPECT_EQ(f.client.lastError, "mail_not_found");
    ASSERT_TRUE(f.client.refreshInventory());
    const OnlineInventoryItem* cells = itemWithUuid(f.client, "mail-h3");
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->location, "stash");
    EXPECT_EQ(cells->quantity, 2);
}

}  // namespace
}  // namespace vn::test
