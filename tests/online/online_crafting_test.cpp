/*
 * Exercises the online client's blueprint and workbench calls against the fake service. A test
 * registers an answer for a route, makes the client call, then compares the form that was sent and
 * the client members left after the read. The answer has to be registered before the call.
 * WithCharacter supplies the token and character 5, so the expected forms begin with
 * character_id=5. Table tests build a new fixture per case, so neither recorded requests nor
 * client state carry over to the next row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "online_fixture.h"

namespace vn {
namespace {

using test::OnlineFixture;
using test::WithCharacter;

// Planted in the list before a call. Tests that use it compare only the list's size, so its field
// values decide nothing; they just make it a filled-in record.
OnlineBlueprint cachedBlueprint() {
    OnlineBlueprint blueprint;
    blueprint.type = 9;
    blueprint.source = "cached";
    return blueprint;
}

TEST(OnlineBlueprints, FamilyNumbersBecomeUpperHalfKeys) {
    WithCharacter f;
    f.service.answer("inventory/list",
                     R"({"ok":true,"scrap":640,"blueprints":[)"
                     R"({"type":3,"rarity":2,"family":7,"source":"reverse_engineer"},)"
                     R"({"type":5,"family":-4,"source":"research"},)"
                     R"({"type":6,"family":4294967295},)"
                     R"({}]})");
    ASSERT_TRUE(f.client.refreshBlueprints());
    ASSERT_EQ(f.client.blueprints.size(), 4u);
    EXPECT_EQ(f.client.blueprints[0].type, 3);
    EXPECT_EQ(f.client.blueprints[0].rarity, 2);
    // The service's family number lands in the upper 32 bits of the key: 7 becomes 0x700000000,
    // with the lower half zero.
    EXPECT_EQ(f.client.blueprints[0].family, 7ull << 32);
    EXPECT_EQ(f.client.blueprints[0].source, "reverse_engineer");
    // A negative family gives key 0. Shifting -4 as it stands would instead leave a huge key that
    // names some other family.
    EXPECT_EQ(f.client.blueprints[1].family, 0u);
    EXPECT_EQ(f.client.blueprints[1].rarity, 0);
    // 4294967295 is the largest 32-bit number, so it fills the upper half exactly. The shift must
    // be done on an unsigned 64-bit value.
    EXPECT_EQ(f.client.blueprints[2].family, 0xFFFFFFFF00000000ull);
    // An empty record still counts as a blueprint, which is why the size above is 4. Its fields
    // read as zero and empty text.
    EXPECT_EQ(f.client.blueprints[3].type, 0);
    EXPECT_EQ(f.client.blueprints[3].source, "");
    EXPECT_EQ(f.client.scrap, 640);
    const auto requests = f.service.requestsFor("inventory/list");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].params(), "character_id=5");
}

TEST(OnlineBlueprints, CraftSendsTheServiceFamilyNumberBack) {
    // Crafting undoes the read: the key's upper half is sent as a decimal number. For (7 << 32) |
    // 0x1234 the lower bits drop out and "7" is sent.
    struct Case {
        std::uint64_t key;
        const char* family;
    } cases[] = {
        {7ull << 32, "7"},
        {(7ull << 32) | 0x1234u, "7"},  // the lower half is not the service's
        {0xFFFFFFFF00000000ull, "4294967295"},
        {0, "0"},
    };
    for (const Case& c : cases) {
        WithCharacter f;
        f.service.answer("blueprint/craft", R"({"ok":true})");
        // Type -2 is sent as given; the client does not clamp it.
        ASSERT_TRUE(f.client.craftBlueprint(-2, 3, c.key));
        const auto requests = f.service.requestsFor("blueprint/craft");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].body, std::string("character_id=5&type=-2&rarity=3&family=") + c.family);
    }
}

TEST(OnlineBlueprints, ReadKeyRoundTripsThroughCraft) {
    WithCharacter f;
    f.service.answer("inventory/list", R"({"ok":true,"blueprints":[{"type":2,"rarity":1,"family":31}]})");
    f.service.answer("blueprint/craft", R"({"ok":true})");
    ASSERT_TRUE(f.client.refreshBlueprints());
    // Taken as a copy because the craft answer below has no blueprints key, and such an answer
    // empties the list this record comes from.
    const OnlineBlueprint read = f.client.blueprints.at(0);
    ASSERT_TRUE(f.client.craftBlueprint(read.type, read.rarity, read.family));
    EXPECT_EQ(f.service.requestsFor("blueprint/craft").at(0).body, "character_id=5&type=2&rarity=1&family=31");
}

TEST(OnlineBlueprints, AbsentArchiveKeptByRefreshButEmptiedByBlueprintActions) {
    using Call = std::function<bool(OnlineClient&)>;
    // All five answers lack a blueprints key. The refresh reads that as "no news" and keeps the
    // planted entry, while the four actions treat it as an empty archive. Sharing one reader
    // between them would break one side or the other.
    struct Case {
        const char* route;
        Call call;
        bool keepsList;
    } cases[] = {
        {"inventory/list", [](OnlineClient& c) { return c.refreshBlueprints(); }, true},
        {"blueprint/research", [](OnlineClient& c) { return c.researchBlueprint(); }, false},
        {"blueprint/archive_drop", [](OnlineClient& c) { return c.archiveBlueprintDrop("d1"); }, false},
        {"blueprint/reverse_engineer", [](OnlineClient& c) { return c.reverseEngineerBlueprint("d1"); }, false},
        {"blueprint/craft", [](OnlineClient& c) { return c.craftBlueprint(1, 0, 0); }, false},
    };
    for (const Case& c : cases) {
        WithCharacter f;
        f.client.blueprints = {cachedBlueprint()};
        f.service.answer(c.route, R"({"ok":true,"scrap":10})");
        ASSERT_TRUE(c.call(f.client)) << c.route;
        EXPECT_EQ(f.client.blueprints.size(), c.keepsList ? 1u : 0u) << c.route;
        EXPECT_EQ(f.client.scrap, 10) << c.route;
    }
}

TEST(OnlineBlueprints, ResearchTakesScrapButNotTheInventoryDocument) {
    WithCharacter f;
    // One item and two stash pages are planted so that a read of the answer's empty items list or
    // its stash_pages of 6 would show. Research takes only scrap and blueprints from its answer.
    f.client.inventory = {OnlineInventoryItem{}};
    f.client.stashPages = 2;
    f.service.answer("blueprint/research",
                     R"({"ok":true,"scrap":90,"stash_pages":6,"items":[],"blueprints":[{"type":4,"family":2}]})");
    ASSERT_TRUE(f.client.researchBlueprint());
    EXPECT_EQ(f.client.scrap, 90);
    EXPECT_EQ(f.client.inventory.size(), 1u);
    EXPECT_EQ(f.client.stashPages, 2);
    ASSERT_EQ(f.client.blueprints.size(), 1u);
    EXPECT_EQ(f.client.blueprints[0].family, 2ull << 32);
    EXPECT_EQ(f.service.requestsFor("blueprint/research").at(0).body, "character_id=5");
}

TEST(OnlineBlueprints, ArchiveAndReverseEngineerReadBothListAndDocument) {
    struct Case {
        const char* route;
        // Both calls take just the item's uuid, so one member pointer type serves the two rows.
        bool (OnlineClient::*call)(const std::string&);
    } cases[] = {
        {"blueprint/archive_drop", &OnlineClient::archiveBlueprintDrop},
        {"blueprint/reverse_engineer", &OnlineClient::reverseEngineerBlueprint},
    };
    for (const Case& c : cases) {
        WithCharacter f;
        f.client.inventory = {OnlineInventoryItem{}};
        f.service.answer(c.route, R"({"ok":true,"scrap":33,"items":[],"blueprints":[{"type":8,"source":"enemy_drop"}]})");
        ASSERT_TRUE((f.client.*c.call)("drop 1")) << c.route;
        // The planted item is gone, so these two routes do apply the answer's items list, unlike
        // research.
        EXPECT_TRUE(f.client.inventory.empty()) << c.route;
        EXPECT_EQ(f.client.scrap, 33) << c.route;
        ASSERT_EQ(f.client.blueprints.size(), 1u) << c.route;
        EXPECT_EQ(f.client.blueprints[0].source, "enemy_drop") << c.route;
        // The space in "drop 1" must travel as %20.
        EXPECT_EQ(f.service.requestsFor(c.route).at(0).body, "character_id=5&item_uuid=drop%201") << c.route;
    }
}

TEST(OnlineBlueprints, RefreshRefusesWithoutCharacter) {
    OnlineFixture f;
    // With a token present, the missing character is what the refusal is about. It is decided
    // locally: no request goes out and the planted list stays.
    f.client.token = "tok";
    f.client.blueprints = {cachedBlueprint()};
    EXPECT_FALSE(f.client.refreshBlueprints());
    EXPECT_EQ(f.client.lastError, "character_required");
    EXPECT_EQ(f.service.requestCount(), 0u);
    EXPECT_EQ(f.client.blueprints.size(), 1u);
}

TEST(OnlineWorkbench, ModSlotClampedToTheFourSlots) {
    struct Case {
        std::int32_t slot;
        // Slots are clamped to 0 through 3 before sending: 5 goes out as 3 and -1 as 0. The
        // smallest 32-bit value is written as a subtraction because 2147483648 does not fit an int
        // literal.
        const char* sent;
    } cases[] = {{5, "3"}, {-1, "0"}, {2, "2"}, {3, "3"}, {0, "0"}, {-2147483647 - 1, "0"}};
    for (const Case& c : cases) {
        WithCharacter f;
        f.service.answer("workbench/mod_remove", R"({"ok":true})");
        ASSERT_TRUE(f.client.removeWeaponMod("w 1", c.slot));
        EXPECT_EQ(f.service.requestsFor("workbench/mod_remove").at(0).body,
                  std::string("character_id=5&weapon_uuid=w%201&slot=") + c.sent);
    }
}

TEST(OnlineWorkbench, StationFormsAndDocument) {
    using Call = std::function<bool(OnlineClient&)>;
    // Uuids are percent-encoded (& as %26, = as %3D) so they cannot split the form, while a recipe
    // of -4 passes unchanged. Salvage accepts a null pointer when the caller does not want the
    // gained amount.
    struct Case {
        const char* route;
        Call call;
        const char* body;
    } cases[] = {
        {"workbench/mod_install", [](OnlineClient& c) { return c.installWeaponMod("w&1", "m=2"); },
         "character_id=5&weapon_uuid=w%261&mod_uuid=m%3D2"},
        {"fabricator/craft", [](OnlineClient& c) { return c.craftFabricatorRecipe(-4); }, "character_id=5&recipe=-4"},
        {"fabricator/lunar_craft", [](OnlineClient& c) { return c.craftLunarFabricatorRecipe(-4); },
         "character_id=5&recipe=-4"},
        {"workbench/salvage", [](OnlineClient& c) { return c.salvageItem("s1", nullptr); },
         "character_id=5&item_uuid=s1"},
    };
    for (const Case& c : cases) {
        WithCharacter f;
        f.service.answer(c.route, R"({"ok":true,"scrap":71,"items":[{"uuid":"after"}]})");
        ASSERT_TRUE(c.call(f.client)) << c.route;
        // Takes the requests of every route, so an extra call to another route would fail the
        // count as well.
        const auto requests = f.service.requests();
        ASSERT_EQ(requests.size(), 1u) << c.route;
        EXPECT_EQ(requests[0].route, c.route);
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].body, c.body) << c.route;
        EXPECT_EQ(f.client.scrap, 71) << c.route;
        ASSERT_EQ(f.client.inventory.size(), 1u) << c.route;
        EXPECT_EQ(f.client.inventory[0].uuid, "after") << c.route;
    }
}

TEST(OnlineWorkbench, SalvageReportsScrapGainedOnlyOnSuccess) {
    struct Case {
        const char* answer;
        int status;
        bool ok;
        // The odd start value separates "not written" from "written as 0". A success without
        // scrap_gained writes 0; a refused salvage leaves -7 even though its answer carries 35.
        std::int32_t gained;  // starts at -7
    } cases[] = {
        {R"({"ok":true,"scrap_gained":35,"scrap":135})", 200, true, 35},
        {R"({"ok":true,"scrap":135})", 200, true, 0},
        {R"({"ok":false,"error":"item_locked","scrap_gained":35})", 409, false, -7},
    };
    for (const Case& c : cases) {
        WithCharacter f;
        f.client.scrap = 100;
        f.service.answer("workbench/salvage", c.answer, c.status);
        std::int32_t gained = -7;
        EXPECT_EQ(f.client.salvageItem("s1", &gained), c.ok) << c.answer;
        EXPECT_EQ(gained, c.gained) << c.answer;
        // The balance comes from the answer's scrap, not from adding the gain to the old 100, and
        // a failure keeps 100.
        EXPECT_EQ(f.client.scrap, c.ok ? 135 : 100) << c.answer;
    }
}

TEST(OnlineWorkbench, FailedCraftKeepsListScrapAndDocument) {
    WithCharacter f;
    f.client.blueprints = {cachedBlueprint()};
    f.client.inventory = {OnlineInventoryItem{}};
    f.client.scrap = 45;
    f.service.answer("blueprint/craft",
                     R"({"ok":false,"error":"not_enough_scrap","required":120,"scrap":45,"blueprints":[]})", 400);
    EXPECT_FALSE(f.client.craftBlueprint(1, 1, 1ull << 32));
    // The message is worked out from the answer: required 120 minus scrap 45 leaves 75 to find.
    EXPECT_EQ(f.client.lastError, "NEED 75 MORE SCRAP // COST 120 // HAVE 45");
    // The failed answer carries an empty blueprints list, which would have cleared the entry had
    // it been applied.
    EXPECT_EQ(f.client.blueprints.size(), 1u);
    EXPECT_EQ(f.client.inventory.size(), 1u);
    EXPECT_EQ(f.client.scrap, 45);
}

}  // namespace
}  // namespace vn
