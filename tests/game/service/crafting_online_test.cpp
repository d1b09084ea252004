// The fabricator, blueprint, research and reverse-engineering requests in a room the service
// hosts, against a loopback stand-in of the service.
#include <gtest/gtest.h>

#include "fake_online_service.h"
#include "test_clock.h"
#include "game/rules/safe_room/blueprints.h"
#include "game/rules/safe_room/fabricator.h"
#include "online_economy_at_once.h"
#include "test_support.h"

namespace vn {
namespace {

using test::craftBlueprintOnline;
using test::craftLunarRecipeOnline;
using test::craftRecipeOnline;
using test::researchOnline;
using test::reverseEngineerOnline;

// Exercises crafting, research and reverse engineering as requests to a local fake of the service.
// A call checks its index, item or row locally, sends at most one request to its route, and on
// success runs the callbacks from copies() to bring the service's state back. The loadout callback
// here merely counts, while the blueprint one also replaces the profile's list with
// serverBlueprints, so a test must fill that list before a call that succeeds. Fabricator and
// blueprint crafts return an empty optional when there is nothing to say.
struct CraftService {
    test::TransportOnTestClock requestClock;  // first: a busy machine never times out the fake's answers
    test::FakeOnlineService service;
    test::ScopedEnv api{"VANTREL_API_URL", service.apiUrl()};
    test::ScopedEnv website{"VANTREL_WEBSITE_URL", std::nullopt};
    OnlineClient client;
    Profile profile;
    int loadoutCopies = 0;
    int blueprintCopies = 0;
    std::vector<Blueprint> serverBlueprints;

    CraftService() {
        client.token = "session-token";
        client.characterId = 12;
    }
    // The callbacks capture this fixture, so they must not be used after it is gone.
    OnlineProfileCopies copies() {
        return OnlineProfileCopies{[this] { ++loadoutCopies; },
                                   [this] {
                                       ++blueprintCopies;
                                       profile.blueprints = serverBlueprints;
                                   }};
    }
};

// An empty uuid makes an item the service cannot be asked about.
ItemStack serverItem(ItemType type, const char* uuid) {
    ItemStack s;
    s.type = type;
    s.count = 1;
    s.uuid = uuid;
    return s;
}

// An operative whose own levels, scrap and cells light every row of both books.
Profile fullyEquipped() {
    Profile p;
    p.fabricatorLevel = 5;
    p.powerCoreLevel = 5;
    p.scrap = 10000;
    ItemStack cells;
    cells.type = ItemType::helium3Cell;
    cells.count = 10;
    p.stash.push_back(cells);
    return p;
}

TEST(OnlineFabricator, SuccessAndFailureOfBothBooks) {
    CraftService f;
    f.profile = fullyEquipped();
    // Answers given with answerOnce are used up in order, so on each route the first call succeeds
    // and the second is refused.
    f.service.answerOnce("fabricator/craft", R"({"ok":true})");
    f.service.answerOnce("fabricator/craft", R"({"ok":false,"error":"fabricator_level_required"})");
    f.service.answerOnce("fabricator/lunar_craft", R"({"ok":true})");
    f.service.answerOnce("fabricator/lunar_craft", R"({"ok":false,"error":"helium3_required"})");

    auto r = craftRecipeOnline(f.client, f.profile, 3, f.copies());
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status, "FABRICATED // 12G SHELLS x12 // SECURE STASH");
    EXPECT_EQ(r->sfx, Sfx::uiConfirm);
    EXPECT_EQ(f.loadoutCopies, 1);
    r = craftRecipeOnline(f.client, f.profile, 3, f.copies());
    EXPECT_EQ(r->status, "FABRICATOR ERROR // FABRICATOR LEVEL TOO LOW");
    EXPECT_FLOAT_EQ(r->volume, 0.48f);
    // Still one: a refused craft does not run the loadout callback.
    EXPECT_EQ(f.loadoutCopies, 1);

    r = craftLunarRecipeOnline(f.client, f.profile, 4, f.copies());
    EXPECT_EQ(r->status, "LUNAR TECH FABRICATED // LZR-7 ECLIPSE");
    EXPECT_FLOAT_EQ(r->seconds, 2.1f);
    r = craftLunarRecipeOnline(f.client, f.profile, 4, f.copies());
    // This code is shown as the service wrote it, unlike the level refusal above, which has its
    // own wording.
    EXPECT_EQ(r->status, "LUNAR FAB ERROR // helium3_required");
    EXPECT_FLOAT_EQ(r->pitch, 0.94f);
    // One copy for each of the two successful crafts, counted over both books.
    EXPECT_EQ(f.loadoutCopies, 2);

    ASSERT_EQ(f.service.requestsFor("fabricator/craft").size(), 2u);
    EXPECT_NE(f.service.requestsFor("fabricator/craft")[0].body.find("recipe=3"), std::string::npos);
    // This operative meets the needs of every row, so an empty result here comes from the index
    // lying outside the book. Nothing is sent either, as the unchanged count below shows.
    EXPECT_FALSE(craftRecipeOnline(f.client, f.profile, 27, f.copies()).has_value());
    EXPECT_FALSE(craftLunarRecipeOnline(f.client, f.profile, -1, f.copies()).has_value());
    EXPECT_EQ(f.service.requestsFor("fabricator/craft").size(), 2u);
}

// A visitor crafts at its own levels: a row the panel draws disabled sends nothing and says
// nothing, so the service never has to refuse it.
TEST(OnlineFabricator, ADisabledRowSendsNoRequest) {
    // The visitor is at level 1 with 100 scrap: enough for the shells at 40, ten short of the
    // stabilizer at 110.
    Profile visitor;
    visitor.fabricatorLevel = 1;
    visitor.powerCoreLevel = 1;
    visitor.scrap = 100;
    ItemStack cells;
    cells.type = ItemType::helium3Cell;
    cells.count = 9;
    visitor.stash.push_back(cells);
    // Levels and scrap meet every row, and nine cells are enough for the recipe that takes eight
    // but one short for the one that takes ten.
    Profile lunarReady = fullyEquipped();
    lunarReady.stash[0].count = 9;
    struct Case {
        const char* what;
        bool lunar;
        int index;
        Profile profile;
        bool sends;
    } cases[] = {
        {"12G SHELLS: level 1, 40 scrap", false, 3, visitor, true},
        {"AP AMMO KIT: fabricator level 2", false, 6, visitor, false},
        {"RECOIL STABILIZER: 110 scrap of 100", false, 4, visitor, false},
        {"LUNAR LZR-7 ECLIPSE: fabricator 5, power 5", true, 4, visitor, false},
        {"LUNAR LZR-7 ECLIPSE: 10 cells of 9", true, 4, lunarReady, false},
        {"LUNAR PX-90 SELENE PULSE: 8 cells of 9", true, 3, lunarReady, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CraftService f;
        f.profile = c.profile;
        // Both routes refuse on purpose. A request that was sent still yields a report, so
        // has_value() tells a sent request from a row that was stopped locally.
        f.service.answer("fabricator/craft", R"({"ok":false,"error":"fabricator_level_required"})");
        f.service.answer("fabricator/lunar_craft", R"({"ok":false,"error":"fabricator_level_required"})");
        const auto report = c.lunar ? craftLunarRecipeOnline(f.client, f.profile, c.index, f.copies())
                                    : craftRecipeOnline(f.client, f.profile, c.index, f.copies());
        const std::size_t sent = f.service.requestsFor(c.lunar ? "fabricator/lunar_craft" : "fabricator/craft").size();
        EXPECT_EQ(sent, c.sends ? 1u : 0u);
        EXPECT_EQ(report.has_value(), c.sends);
        // The drawing reads the same rule.
        EXPECT_EQ(c.lunar ? lunarRecipeEnabled(LUNAR_RECIPES[static_cast<std::size_t>(c.index)], c.profile)
                          : recipeEnabled(fabricatorRecipes()[static_cast<std::size_t>(c.index)], c.profile),
                  c.sends);
    }
}

TEST(OnlineBlueprints, CraftSendsThePatternAndCopiesBack) {
    CraftService f;
    // The key's high half is 0x1234, which is 4660 in decimal and goes out as the family. The low
    // half is zero, so sending the whole key would not match.
    f.profile.blueprints.push_back({ItemType::rifle, Rarity::rare, 0x1234ull << 32, true});
    // A successful craft overwrites the profile's blueprints with this list. Left empty, it would
    // leave no blueprint at index 0 for the second call.
    f.serverBlueprints = f.profile.blueprints;
    f.service.answerOnce("blueprint/craft", R"({"ok":true})");
    f.service.answerOnce("blueprint/craft", R"({"ok":false,"error":"insufficient_scrap"})");
    auto r = craftBlueprintOnline(f.client, f.profile, 0, f.copies());
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->status, "FABRICATED ONLINE // DELIVERED TO SECURE STASH");
    EXPECT_EQ(f.loadoutCopies, 1);
    EXPECT_EQ(f.blueprintCopies, 1);
    const auto sent = f.service.requestsFor("blueprint/craft");
    ASSERT_EQ(sent.size(), 1u);
    // Target and body are joined, so the parameters are found whether they travel in the address
    // or in the body.
    const std::string all = sent[0].target + sent[0].body;
    EXPECT_NE(all.find("type=13"), std::string::npos);
    EXPECT_NE(all.find("rarity=2"), std::string::npos);
    // The service numbers a family by the key's high half.
    EXPECT_NE(all.find("family=4660"), std::string::npos);
    r = craftBlueprintOnline(f.client, f.profile, 0, f.copies());
    EXPECT_EQ(r->status, "FABRICATION ERROR // insufficient_scrap");
    // The archive holds one blueprint, so index 1 is past its end and gives no report.
    EXPECT_FALSE(craftBlueprintOnline(f.client, f.profile, 1, f.copies()).has_value());
}

TEST(OnlineResearch, SelectsTheNewestArchivedBlueprint) {
    CraftService f;
    // The service's list has two entries, and the new one counts as the last: a success selects
    // index 1, while the refusal before it leaves the selection at -1.
    f.serverBlueprints = {{ItemType::combatMedkit, Rarity::common, 0, false},
                          {ItemType::fragGrenade, Rarity::rare, 0, false}};
    f.service.answerOnce("blueprint/research", R"({"ok":false,"error":"research_requires_scrap"})");
    f.service.answerOnce("blueprint/research", R"({"ok":true,"scrap":100})");
    int selection = -1;
    ActionReport r = researchOnline(f.client, f.profile, selection, f.copies());
    EXPECT_EQ(r.status, "RESEARCH ERROR // research_requires_scrap");
    EXPECT_EQ(selection, -1);
    r = researchOnline(f.client, f.profile, selection, f.copies());
    EXPECT_EQ(r.status, "ONLINE BLUEPRINT DISCOVERED // ARCHIVED");
    EXPECT_FLOAT_EQ(r.pitch, 1.03f);
    EXPECT_EQ(selection, 1);
}

// An encrypted blueprint goes to the archive route and any other item here to the
// reverse-engineering route. The bool picks the container, false for the pack and true for the
// stash.
TEST(OnlineReverseEngineer, RoutesByItemKind) {
    CraftService f;
    f.profile.pack.push_back(serverItem(ItemType::encryptedBlueprint, "bp-1"));
    f.profile.stash.push_back(serverItem(ItemType::scoutRig, "rig-9"));
    f.profile.stash.push_back(serverItem(ItemType::scoutRig, ""));
    f.serverBlueprints = {{ItemType::scoutRig, Rarity::common, 7ull << 32, true}};
    f.service.answer("blueprint/archive_drop", R"({"ok":true})");
    f.service.answerOnce("blueprint/reverse_engineer", R"({"ok":false,"error":"item_not_found"})");
    f.service.answerOnce("blueprint/reverse_engineer", R"({"ok":true})");

    int inv = 0, research = -1;
    ActionReport r = reverseEngineerOnline(f.client, f.profile, false, inv, research, f.copies());
    EXPECT_EQ(r.status, "ENEMY BLUEPRINT DECRYPTED + ARCHIVED");
    EXPECT_FLOAT_EQ(r.seconds, 2.6f);
    ASSERT_EQ(f.service.requestsFor("blueprint/archive_drop").size(), 1u);
    const auto drop = f.service.requestsFor("blueprint/archive_drop")[0];
    EXPECT_NE((drop.target + drop.body).find("item_uuid=bp-1"), std::string::npos);

    // The stash holds two items, so index 2 points past them.
    inv = 2;
    r = reverseEngineerOnline(f.client, f.profile, true, inv, research, f.copies());
    EXPECT_EQ(r.status, "SELECT AN ITEM TO ANALYZE");
    // The rig with no uuid stops before the service. Had it sent a request, it would have used up
    // the queued refusal and the next call would not report a missing item.
    inv = 1;
    r = reverseEngineerOnline(f.client, f.profile, true, inv, research, f.copies());
    EXPECT_EQ(r.status, "SERVER ITEM ID MISSING // REFRESH INVENTORY");
    EXPECT_FALSE(r.playsSound);

    inv = 0;
    r = reverseEngineerOnline(f.client, f.profile, true, inv, research, f.copies());
    EXPECT_EQ(r.status, "RESEARCH ERROR // NO SUCH ITEM");
    // A refusal leaves the selection on the item, ready for another try.
    EXPECT_EQ(inv, 0);
    // Putting a medkit in front moves the rig to index 1, so the success starts from a selection
    // other than 0.
    f.profile.stash.insert(f.profile.stash.begin(), serverItem(ItemType::combatMedkit, "kit-2"));
    inv = 1;
    r = reverseEngineerOnline(f.client, f.profile, true, inv, research, f.copies());
    EXPECT_EQ(r.status, "REVERSE ENGINEERING COMPLETE // BLUEPRINT ARCHIVED");
    // The loadout callback changes no items here, so the step from 1 to 0 is made by the call
    // itself. The research selection lands on 0, the only blueprint in the service's list.
    EXPECT_EQ(inv, 0);
    EXPECT_EQ(research, 0);
}

}  // namespace
}  // namespace vn
