/*
 * Checks how the online client turns answers about records, events, titles, the shop and the
 * mailbox into its own state, and which requests it sends on the way. Some tests hand a JSON text
 * straight to applyRecordsResponse. The others prepare answers on the fixture's fake service, call
 * a client method, and then compare the client's public fields with the service's request log.
 * Answers have to be prepared before the call, because the client asks for them during it. Every
 * table row builds a fresh fixture, so no state passes from one row or test to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "online_fixture.h"

namespace vn {
namespace {

using test::OnlineFixture;
using test::WithCharacter;

// A full accepted answer with each list filled. The numbers inside one object differ from each
// other, so a field read from the wrong key shows up as a wrong value. The short entries 32, 33
// and 42 are there for their targets, which are zero, missing and negative. The season object
// stands before the arrays, whose objects also use id, key and name.
const char* kRecords =
    R"({"ok":true,"season":{"id":4,"no":2,"key":"s-two","name":"Long Night","subtitle":"Second"},)"
    R"("tessark_credits":1500,"equipped_title":"THE BOLD",)"
    R"("lifetime":{"kills":12000000000,"solo_kills":2,"party_kills":3,"boss_kills":4,"extracts":5,"deaths":6},)"
    R"("session_stats":{"kills":7,"solo_kills":8,"party_kills":9,"boss_kills":10,"extracts":11,"deaths":12},)"
    R"("achievements":[{"id":31,"key":"k1","category":"combat","name":"First","description":"Kill one",)"
    R"("reward_title":"ROOKIE","reward_cosmetic_type":"player_skin","progress":1,"target":5,"reward_tc":50,)"
    R"("reward_cosmetic_id":3,"reward_item_type":7,"reward_item_qty":2,"completed":true,"claimed":false},)"
    R"({"id":32,"target":0},{"id":33}],)"
    R"("events":[{"id":41,"key":"e1","name":"Purge","description":"All","reward_title":"PURGER",)"
    R"("reward_cosmetic_type":"weapon_skin","status":"active","global_progress":900,"global_target":1000,)"
    R"("contribution":30,"min_contribution":20,"reward_tc":5,"reward_cosmetic_id":6,"reward_item_type":8,)"
    R"("reward_item_qty":1,"claimed":true},{"id":42,"global_target":-5}],)"
    R"("titles":[{"id":51,"rarity":2,"title_key":"bold","name":"THE BOLD","equipped":true}],)"
    R"("requisition_items":[{"id":61,"price_tc":300,"reward_id":9,"rarity":3,"bundle_player_skin_id":4,)"
    R"("bundle_weapon_skin_id":5,"sku":"req-61","name":"Crate","description":"Stuff","category":"bundle",)"
    R"("icon_key":"crate","reward_kind":"bundle","bundle_title_key":"boss"}],)"
    R"("tc_packages":[{"id":71,"credits":500,"bonus_credits":50,"price_cents":499,"sku":"tc-500","name":"Pouch",)"
    R"("currency":"EUR","icon_key":"pouch"}]})";

// Applies the document without any request and compares nearly every field it carries, so a
// renamed key or a swapped pair of fields fails here first.
TEST(OnlineRecords, DocumentFillsHeaderCountersAndLists) {
    OnlineFixture f;
    ASSERT_TRUE(f.client.applyRecordsResponse(kRecords));
    const OnlineRecordsState& r = f.client.records;
    EXPECT_EQ(r.seasonId, 4);
    EXPECT_EQ(r.seasonNo, 2);
    EXPECT_EQ(r.seasonKey, "s-two");
    EXPECT_EQ(r.seasonName, "Long Night");
    EXPECT_EQ(r.seasonSubtitle, "Second");
    EXPECT_EQ(r.tessarkCredits, 1500);
    EXPECT_EQ(r.equippedTitle, "THE BOLD");
    // Twelve billion is above the 32-bit range, so this counter has to stay 64 bits wide from
    // parsing to storage.
    EXPECT_EQ(r.lifetimeStats.kills, 12000000000);
    EXPECT_EQ(r.lifetimeStats.soloKills, 2);
    EXPECT_EQ(r.lifetimeStats.partyKills, 3);
    EXPECT_EQ(r.lifetimeStats.bossKills, 4);
    EXPECT_EQ(r.lifetimeStats.extracts, 5);
    EXPECT_EQ(r.lifetimeStats.deaths, 6);
    EXPECT_EQ(r.sessionStats.kills, 7);
    EXPECT_EQ(r.sessionStats.deaths, 12);

    const auto& a = f.client.achievements;
    // The size checks are ASSERT rather than EXPECT because the lines after them index into the
    // list; going on with a shorter list would read past its end.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].id, 31);
    EXPECT_EQ(a[0].key, "k1");
    EXPECT_EQ(a[0].category, "combat");
    EXPECT_EQ(a[0].name, "First");
    EXPECT_EQ(a[0].description, "Kill one");
    EXPECT_EQ(a[0].rewardTitle, "ROOKIE");
    EXPECT_EQ(a[0].rewardCosmeticType, "player_skin");
    EXPECT_EQ(a[0].progress, 1);
    EXPECT_EQ(a[0].target, 5);
    EXPECT_EQ(a[0].rewardTc, 50);
    EXPECT_EQ(a[0].rewardCosmeticId, 3);
    EXPECT_EQ(a[0].rewardItemType, 7);
    EXPECT_EQ(a[0].rewardItemQty, 2);
    EXPECT_TRUE(a[0].completed);
    EXPECT_FALSE(a[0].claimed);
    // A target has a lower bound of 1: entry 32 sends 0 and entry 33 sends none, and both read
    // back as 1. A progress ratio can therefore divide by it.
    EXPECT_EQ(a[1].target, 1);
    EXPECT_EQ(a[2].target, 1);

    const auto& e = f.client.events;
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].id, 41);
    EXPECT_EQ(e[0].status, "active");
    EXPECT_EQ(e[0].rewardCosmeticType, "weapon_skin");
    EXPECT_EQ(e[0].globalProgress, 900);
    EXPECT_EQ(e[0].globalTarget, 1000);
    EXPECT_EQ(e[0].contribution, 30);
    EXPECT_EQ(e[0].minContribution, 20);
    EXPECT_EQ(e[0].rewardItemQty, 1);
    EXPECT_TRUE(e[0].claimed);
    // The same bound holds for an event's global target, where the -5 sent becomes 1.
    EXPECT_EQ(e[1].globalTarget, 1);

    // The lists of titles, shop items and credit packages come from the same answer, so one
    // applyRecordsResponse call fills them together with the achievements and events.
    ASSERT_EQ(f.client.titles.size(), 1u);
    EXPECT_EQ(f.client.titles[0].id, 51);
    EXPECT_EQ(f.client.titles[0].rarity, 2);
    EXPECT_EQ(f.client.titles[0].titleKey, "bold");
    EXPECT_TRUE(f.client.titles[0].equipped);

    ASSERT_EQ(f.client.requisitionItems.size(), 1u);
    const OnlineRequisitionItem& q = f.client.requisitionItems[0];
    EXPECT_EQ(q.priceTc, 300);
    EXPECT_EQ(q.rewardId, 9);
    EXPECT_EQ(q.rarity, 3);
    EXPECT_EQ(q.bundlePlayerSkinId, 4);
    EXPECT_EQ(q.bundleWeaponSkinId, 5);
    EXPECT_EQ(q.sku, "req-61");
    EXPECT_EQ(q.category, "bundle");
    EXPECT_EQ(q.iconKey, "crate");
    EXPECT_EQ(q.rewardKind, "bundle");
    EXPECT_EQ(q.bundleTitleKey, "boss");

    ASSERT_EQ(f.client.tcPackages.size(), 1u);
    const OnlineTcPackage& p = f.client.tcPackages[0];
    EXPECT_EQ(p.id, 71);
    EXPECT_EQ(p.credits, 500);
    EXPECT_EQ(p.bonusCredits, 50);
    EXPECT_EQ(p.priceCents, 499);
    EXPECT_EQ(p.sku, "tc-500");
    EXPECT_EQ(p.name, "Pouch");
    EXPECT_EQ(p.currency, "EUR");
    EXPECT_EQ(p.iconKey, "pouch");
}

// The service must write the season header before the arrays whose objects reuse its keys.
TEST(OnlineRecords, HeaderAfterTheArraysIsTakenFromTheFirstAchievement) {
    OnlineFixture f;
    f.client.applyRecordsResponse(
        R"({"ok":true,"achievements":[{"id":31,"key":"k1","name":"First"}],"id":4,"key":"s","name":"Season"})");
    // The header fields are taken from the first matching key in the text. Here id 31, key k1 and
    // name First come before 4, s and Season, so the achievement's values win.
    EXPECT_EQ(f.client.records.seasonId, 31);
    EXPECT_EQ(f.client.records.seasonKey, "k1");
    EXPECT_EQ(f.client.records.seasonName, "First");
}

// Pins how a counter object is located: the reader finds the key, goes to the next opening brace
// and takes the text up to the matching closing one. If there is no such brace, the old counters
// stay. If there is one, the whole set is replaced, and counters missing from the object become 0.
TEST(OnlineRecords, CountersReadFromTheObjectAfterTheirKey) {
    OnlineRecordStats previous;
    previous.kills = 100;
    previous.deaths = 9;
    // One answer with the counters expected after it. Both sets start from previous, so an
    // expected 100 or 9 means that the old value was kept.
    struct Case {
        const char* name;
        std::string answer;
        std::int64_t lifetimeKills;
        std::int64_t lifetimeDeaths;
        std::int64_t sessionKills;
    } cases[] = {
        {"absent keys keep", R"({"ok":true})", 100, 9, 100},
        {"null takes the next object", R"({"ok":true,"lifetime":null,"session_stats":{"kills":7,"deaths":2}})", 7, 2, 7},
        {"braces inside strings", R"({"lifetime":{"note":"} {","kills":4},"session_stats":{"kills":5}})", 4, 0, 5},
        {"escaped quote in string", R"({"lifetime":{"note":"a\"}","kills":6}})", 6, 0, 100},
        {"nested object counted", R"({"lifetime":{"x":{"kills":1},"deaths":3},"kills":99})", 1, 3, 100},
        {"never closes", R"({"session_stats":{"kills":5},"lifetime":{"kills":8)", 0, 0, 5},
        {"no brace after key", R"({"ok":true,"lifetime":null})", 100, 9, 100},
    };
    // With a null lifetime, the next brace belongs to session_stats, so both sets read 7 kills.
    // Braces and escaped quotes inside strings do not count towards the match. In the nested row,
    // the inner kills of 1 is found, while the 99 lies outside the object. An object that never
    // closes gives 0 for its counters, not the old 100.
    for (const Case& c : cases) {
        OnlineFixture f;
        f.client.records.lifetimeStats = previous;
        f.client.records.sessionStats = previous;
        f.client.applyRecordsResponse(c.answer);
        EXPECT_EQ(f.client.records.lifetimeStats.kills, c.lifetimeKills) << c.name;
        EXPECT_EQ(f.client.records.lifetimeStats.deaths, c.lifetimeDeaths) << c.name;
        EXPECT_EQ(f.client.records.sessionStats.kills, c.sessionKills) << c.name;
    }
}

// A refresh is a GET that carries the selected character's id. Without a selection it fails
// locally, before anything reaches the service.
TEST(OnlineRecords, RefreshReadsStateAndRefusesWithoutCharacter) {
    WithCharacter f;
    f.service.answer("records/state", kRecords);
    ASSERT_TRUE(f.client.refreshRecords());
    EXPECT_EQ(f.client.records.tessarkCredits, 1500);
    const auto requests = f.service.requestsFor("records/state");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].params(), "character_id=5");

    OnlineFixture none;
    // The token is set so that the missing character is the one thing left to refuse; the request
    // count of 0 shows that the check runs before sending.
    none.client.token = "tok";
    EXPECT_FALSE(none.client.refreshRecords());
    EXPECT_EQ(none.client.lastError, "character_required");
    EXPECT_EQ(none.service.requestCount(), 0u);
}

// Each accepted action is followed by its reads, in order; their failures do not undo it.
TEST(OnlineRecords, ActionsApplyDocumentThenRunTheirFollowUpReads) {
    using Call = std::function<bool(OnlineClient&)>;
    // An action's route, the call that triggers it, the exact form body expected, and the reads
    // that must follow it in this order.
    struct Case {
        const char* route;
        Call call;
        const char* body;
        std::vector<std::string> followUps;
    } cases[] = {
        {"records/claim", [](OnlineClient& c) { return c.claimAchievement(31); }, "character_id=5&achievement_id=31",
         {"character/customization", "inventory/list"}},
        {"events/claim", [](OnlineClient& c) { return c.claimSessionEvent(41); }, "character_id=5&event_id=41",
         {"character/customization"}},
        {"records/equip_title", [](OnlineClient& c) { return c.equipTitle(51); }, "character_id=5&title_id=51",
         {"character/list"}},
        {"requisition/buy", [](OnlineClient& c) { return c.buyRequisitionItem(61); }, "character_id=5&item_id=61",
         {"character/customization", "safe_room/customization", "inventory/list"}},
    };
    for (const Case& c : cases) {
        // Each action runs twice, once with working follow-up reads and once with all of them
        // answering 503. The expectations are the same for both runs, which proves that the result
        // depends on the action's own answer.
        for (const bool followUpsFail : {false, true}) {
            WithCharacter f;
            // The lists start with two blank entries each, so that finding them empty later shows
            // they were replaced and not merely never filled.
            f.client.achievements.resize(2);
            f.client.events.resize(2);
            f.client.titles.resize(2);
            f.client.requisitionItems.resize(2);
            f.client.tcPackages.resize(2);
            // A claim answer without arrays empties every list.
            f.service.answer(c.route, R"({"ok":true,"tessark_credits":900})");
            for (const std::string& route : c.followUps) {
                if (followUpsFail) f.service.answer(route, R"({"ok":false,"error":"read_down"})", 503);
                else f.service.answer(route, R"({"ok":true})");
            }
            EXPECT_TRUE(c.call(f.client)) << c.route;
            EXPECT_EQ(f.client.records.tessarkCredits, 900) << c.route;
            EXPECT_TRUE(f.client.achievements.empty()) << c.route;
            EXPECT_TRUE(f.client.events.empty()) << c.route;
            EXPECT_TRUE(f.client.titles.empty()) << c.route;
            EXPECT_TRUE(f.client.requisitionItems.empty()) << c.route;
            EXPECT_TRUE(f.client.tcPackages.empty()) << c.route;

            const auto requests = f.service.requests();
            std::vector<std::string> routes;
            for (const auto& request : requests) routes.push_back(request.route);
            // The whole request log is compared, not just the expected routes, so an extra,
            // missing or reordered read fails. For a shop purchase the log holds four entries: the
            // purchase and its three reads.
            std::vector<std::string> expected{c.route};
            expected.insert(expected.end(), c.followUps.begin(), c.followUps.end());
            EXPECT_EQ(routes, expected) << c.route;
            ASSERT_FALSE(requests.empty());
            EXPECT_EQ(requests[0].method, "POST");
            EXPECT_EQ(requests[0].body, c.body);
            // One side is wrapped in std::string because comparing two char pointers would compare
            // addresses instead of text.
            if (c.route == std::string("requisition/buy")) {
                // Index 2 is the safe room read, after the purchase at 0 and the customization
                // read at 1. Visitor and owner are both character 5, so it reads the character's
                // own room.
                EXPECT_EQ(requests[2].params(), "character_id=5&owner_character_id=5");
            }
        }
    }
}

// On a refused action the client takes nothing but the error text from the answer, and it sends no
// follow-up reads.
TEST(OnlineRecords, FailedActionChangesNothingAndReadsNothingMore) {
    using Call = std::function<bool(OnlineClient&)>;
    struct Case {
        const char* route;
        Call call;
    } cases[] = {
        {"records/claim", [](OnlineClient& c) { return c.claimAchievement(1); }},
        {"events/claim", [](OnlineClient& c) { return c.claimSessionEvent(1); }},
        {"records/equip_title", [](OnlineClient& c) { return c.equipTitle(1); }},
        {"requisition/buy", [](OnlineClient& c) { return c.buyRequisitionItem(1); }},
        {"mailbox/claim", [](OnlineClient& c) { return c.claimMailbox(1); }},
    };
    for (const Case& c : cases) {
        WithCharacter f;
        f.client.applyRecordsResponse(kRecords);
        f.client.mailbox.resize(1);
        // The refusal carries a credit balance of 0 and an empty mailbox on purpose. If the client
        // applied a failed answer, the 1500 credits and the one mailbox entry would be gone below.
        f.service.answer(c.route, R"({"ok":false,"error":"not_enough_tc","tessark_credits":0,"mailbox":[]})", 400);
        EXPECT_FALSE(c.call(f.client)) << c.route;
        EXPECT_EQ(f.client.lastError, "not_enough_tc") << c.route;
        EXPECT_EQ(f.client.records.tessarkCredits, 1500) << c.route;
        EXPECT_EQ(f.client.achievements.size(), 3u) << c.route;
        EXPECT_EQ(f.client.mailbox.size(), 1u) << c.route;
        EXPECT_EQ(f.service.requestCount(), 1u) << c.route;
    }
}

// The new title is copied at once into the summary whose id equals the selected character. With 5
// selected, the first summary changes and the one with id 9 keeps OLD. With 77 selected, no
// summary matches and both stay, yet the action still succeeds.
TEST(OnlineRecords, EquipTitleUpdatesOnlyTheSelectedListedCharacter) {
    struct Case {
        std::int64_t selected;
        const char* kitTitle;
        const char* rexTitle;
    } cases[] = {{5, "THE BOLD", "OLD"}, {77, "OLD", "OLD"}};
    for (const Case& c : cases) {
        WithCharacter f;
        f.client.characterId = c.selected;
        f.client.characters.resize(2);
        f.client.characters[0].id = 5;
        f.client.characters[0].equippedTitle = "OLD";
        f.client.characters[1].id = 9;
        f.client.characters[1].equippedTitle = "OLD";
        f.service.answer("records/equip_title", R"({"ok":true,"equipped_title":"THE BOLD"})");
        // The list read fails so that the local update stays observable.
        f.service.answer("character/list", R"({"ok":false,"error":"list_down"})", 503);
        EXPECT_TRUE(f.client.equipTitle(51));
        // The title comes from the answer, since the call itself passes just the id 51.
        EXPECT_EQ(f.client.records.equippedTitle, "THE BOLD");
        EXPECT_EQ(f.client.characters[0].equippedTitle, c.kitTitle);
        EXPECT_EQ(f.client.characters[1].equippedTitle, c.rexTitle);
        EXPECT_EQ(f.service.requestsFor("character/list").size(), 1u);
    }
}

// Covers the body of a credit order and what happens to the caller's checkout string on success,
// on a missing address and on refusal.
TEST(OnlineRecords, CreditOrderEncodesSkuAndReportsCheckoutAddress) {
    struct Case {
        const char* sku;
        const char* encoded;
    } cases[] = {
        {"tc-500", "tc-500"},
        {"tc 500&package_id=1", "tc%20500%26package_id%3D1"},
    };
    for (const Case& c : cases) {
        WithCharacter f;
        f.service.answer("requisition/create_order",
                         R"({"ok":true,"checkout_url":"http://127.0.0.1/pay?o=12&s=x"})");
        std::string checkout = "old";
        ASSERT_TRUE(f.client.createTessarkCreditOrder(71, c.sku, &checkout));
        EXPECT_EQ(checkout, "http://127.0.0.1/pay?o=12&s=x");
        const auto requests = f.service.requestsFor("requisition/create_order");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].body, std::string("character_id=5&package_id=71&package_sku=") + c.encoded);
    }

    WithCharacter f;
    f.service.answer("requisition/create_order", R"({"ok":true})");
    // The string starts as old to show that a successful order without an address clears it, so a
    // caller cannot open an address left from an earlier order.
    std::string checkout = "old";
    EXPECT_TRUE(f.client.createTessarkCreditOrder(71, "tc-500", &checkout));
    EXPECT_EQ(checkout, "");  // an empty address is still an accepted order
    // The output pointer is optional: with null the order is still sent, which makes two requests
    // on this fixture.
    EXPECT_TRUE(f.client.createTessarkCreditOrder(71, "tc-500", nullptr));
    EXPECT_EQ(f.service.requestsFor("requisition/create_order").size(), 2u);

    f.service.answer("requisition/create_order", R"({"ok":false,"error":"payments_offline","checkout_url":"x"})", 503);
    // A refused order leaves the caller's string alone, even though this answer contains a
    // checkout_url.
    checkout = "kept";
    EXPECT_FALSE(f.client.createTessarkCreditOrder(71, "tc-500", &checkout));
    EXPECT_EQ(checkout, "kept");
}

// A mailbox claim answers with the inventory document, so scrap, items and the remaining mail are
// all taken from one answer. The mail ids are above 32 bits and have to survive both sending and
// parsing.
TEST(OnlineRecords, MailboxClaimAppliesTheInventoryDocument) {
    WithCharacter f;
    f.client.mailbox.resize(2);
    f.client.scrap = 100;
    f.service.answer("mailbox/claim",
                     R"({"ok":true,"scrap":240,"items":[{"uuid":"delivered"}],)"
                     R"("mailbox":[{"id":8000000005,"kind":"scrap","scrap":140}]})");
    ASSERT_TRUE(f.client.claimMailbox(8000000004));
    EXPECT_EQ(f.service.requestsFor("mailbox/claim").at(0).body, "character_id=5&mail_id=8000000004");
    // The scrap in the answer is the new balance, not an amount to add: 100 becomes 240, not 340.
    EXPECT_EQ(f.client.scrap, 240);
    ASSERT_EQ(f.client.inventory.size(), 1u);
    EXPECT_EQ(f.client.inventory[0].uuid, "delivered");
    // The two blank entries are replaced by the single mail in the answer; the list is not merged
    // or trimmed locally.
    ASSERT_EQ(f.client.mailbox.size(), 1u);
    EXPECT_EQ(f.client.mailbox[0].id, 8000000005);
    EXPECT_EQ(f.client.mailbox[0].scrap, 140);
}

}  // namespace
}  // namespace vn
