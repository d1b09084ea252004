/*
 * Checks how the client reads the inventory document and which inventory and progression requests
 * it sends. Most document tests hand JSON text straight to applyInventoryResponse, while the
 * request tests go through the fake service and compare the form sent. The read follows a few
 * rules: an absent key keeps the current value, a present list replaces the old one whole, and a
 * broken record refuses the entire document. Tests plant recognisable earlier values first,
 * because otherwise "kept" could not be told from "reset to the default".
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "online_fixture.h"

namespace vn {
namespace {

using test::OnlineFixture;
using test::WithCharacter;

// Sets the uuid alone, as a marker that shows whether a list was kept or replaced; the other
// fields stay at the type's defaults.
OnlineInventoryItem itemWithUuid(const char* uuid) {
    OnlineInventoryItem item;
    item.uuid = uuid;
    return item;
}

// The mailbox counterpart of itemWithUuid, recognised by its id.
OnlineMailboxEntry mailWithId(std::int64_t id) {
    OnlineMailboxEntry entry;
    entry.id = id;
    return entry;
}

TEST(OnlineInventoryDocument, ListsReplacedOnlyWhenTheirKeyIsPresent) {
    // The two lists are independent: an answer with only "items":[] empties the items and leaves
    // mail 70 in place. A present list is not merged, so "old" disappears once a and b arrive.
    struct Case {
        const char* answer;
        std::vector<std::string> items;  // uuids after the read
        std::vector<std::int64_t> mail;  // ids after the read
    } cases[] = {
        {R"({"ok":true,"scrap":5})", {"old"}, {70}},
        {R"({"ok":true,"items":[]})", {}, {70}},
        {R"({"ok":true,"mailbox":[]})", {"old"}, {}},
        {R"({"ok":true,"items":[{"uuid":"a"},{"uuid":"b"}],"mailbox":[{"id":3}]})", {"a", "b"}, {3}},
        // A key without an array still counts as present and leaves the list empty.
        {R"({"ok":true,"items":null,"mailbox":null})", {}, {}},
    };
    for (const Case& c : cases) {
        OnlineFixture f;
        f.client.inventory = {itemWithUuid("old")};
        f.client.mailbox = {mailWithId(70)};
        // Success does not require either list to be present; even the null lists are accepted.
        EXPECT_TRUE(f.client.applyInventoryResponse(c.answer));
        // Collected in list order, so the comparison also fixes that records keep the order of the
        // document.
        std::vector<std::string> uuids;
        for (const OnlineInventoryItem& item : f.client.inventory) uuids.push_back(item.uuid);
        std::vector<std::int64_t> ids;
        for (const OnlineMailboxEntry& entry : f.client.mailbox) ids.push_back(entry.id);
        EXPECT_EQ(uuids, c.items) << c.answer;
        EXPECT_EQ(ids, c.mail) << c.answer;
    }
}

TEST(OnlineInventoryDocument, ScalarsFallBackToCurrentAndStashPagesNeverBelowOne) {
    // A scalar that is absent or of the wrong kind keeps its current value: "9" as text leaves
    // level 7 and null leaves xp 4000. The stash page count has a floor as well, so 0 and -6 both
    // become 1. The xp of 123456789012 needs more than 32 bits.
    struct Case {
        const char* answer;
        std::int32_t level;
        std::int64_t xp;
        std::int32_t safeRoomLevel;
        std::int32_t stashPages;
    } cases[] = {
        {R"({"ok":true})", 7, 4000, 3, 2},
        {R"({"ok":true,"level":9,"xp":123456789012,"safe_room_level":4,"stash_pages":5})", 9, 123456789012, 4, 5},
        {R"({"ok":true,"stash_pages":0})", 7, 4000, 3, 1},
        {R"({"ok":true,"stash_pages":-6})", 7, 4000, 3, 1},
        {R"({"ok":true,"level":"9","xp":null})", 7, 4000, 3, 2},
    };
    for (const Case& c : cases) {
        OnlineFixture f;
        // These four differ from the values the answers send, so a fallback can be told from a
        // read.
        f.client.characterLevel = 7;
        f.client.xp = 4000;
        f.client.safeRoomLevel = 3;
        f.client.stashPages = 2;
        f.client.applyInventoryResponse(c.answer);
        EXPECT_EQ(f.client.characterLevel, c.level) << c.answer;
        EXPECT_EQ(f.client.xp, c.xp) << c.answer;
        EXPECT_EQ(f.client.safeRoomLevel, c.safeRoomLevel) << c.answer;
        EXPECT_EQ(f.client.stashPages, c.stashPages) << c.answer;
    }
}

TEST(OnlineInventoryDocument, SkillRanksClampedAndPaddedWithZeros) {
    std::string forty;
    // Builds "1,2,3,4,1,2,..." with 40 entries, four more than the client holds.
    for (int i = 0; i < 40; ++i) forty += (i ? "," : "") + std::to_string(i % 4 + 1);
    std::array<std::uint8_t, 36> fortyExpected{};
    // Only the first 36 entries are expected; the last four are dropped without an error.
    for (int i = 0; i < 36; ++i) fortyExpected[i] = static_cast<std::uint8_t>(i % 4 + 1);
    std::array<std::uint8_t, 36> sevenMinusTwoThree{};
    // Ranks are clamped to 0 through 5: 7 becomes 5, -2 becomes 0 and 3 stays. Positions after the
    // third are filled with zeros, not left at their earlier ranks.
    sevenMinusTwoThree[0] = 5;
    sevenMinusTwoThree[2] = 3;
    std::array<std::uint8_t, 36> previous{};
    // Filled with 2 so that a kept array differs from a zeroed one. An empty text is a present key
    // and clears all ranks; only an absent key keeps them.
    previous.fill(2);
    std::array<std::uint8_t, 36> zeros{};

    struct Case {
        std::string answer;
        std::array<std::uint8_t, 36> expected;
    } cases[] = {
        {R"({"skill_ranks":"7,-2,3"})", sevenMinusTwoThree},
        {R"({"skill_ranks":")" + forty + R"("})", fortyExpected},
        {R"({"skill_ranks":""})", zeros},
        {R"({"skill_ranks":"x,300"})", [] {
             // The unreadable "x" counts as rank 0 but still takes up position 0, so the clamped
             // 300 lands at index 1 and not at the front.
             std::array<std::uint8_t, 36> r{};
             r[1] = 5;
             return r;
         }()},
        {R"({"level":2})", previous},  // absent: kept
    };
    for (const Case& c : cases) {
        OnlineFixture f;
        f.client.skillRanks = previous;
        f.client.applyInventoryResponse(c.answer);
        EXPECT_EQ(f.client.skillRanks, c.expected) << c.answer;
    }
}

TEST(OnlineInventoryDocument, MajorSkillsAreNonZeroFlagsOfTheFirstEight) {
    using Flags = std::array<bool, 8>;
    // All flags start true, so a position the text does not mention must be actively set to false.
    // "1,0,2" therefore leaves only the first and third set.
    const Flags previous{true, true, true, true, true, true, true, true};
    // Any non-zero number sets a flag, including -1. In the nine-entry text the eighth sets the
    // last flag and the ninth is ignored.
    struct Case {
        const char* answer;
        Flags expected;
    } cases[] = {
        {R"({"major_skills":"1,0,2"})", {true, false, true, false, false, false, false, false}},
        {R"({"major_skills":"0,0,0,0,0,0,0,1,1"})", {false, false, false, false, false, false, false, true}},
        {R"({"major_skills":"-1"})", {true, false, false, false, false, false, false, false}},
        {R"({"major_skills":""})", {}},
        {R"({"xp":1})", previous},
    };
    for (const Case& c : cases) {
        OnlineFixture f;
        f.client.majorSkills = previous;
        f.client.applyInventoryResponse(c.answer);
        EXPECT_EQ(f.client.majorSkills, c.expected) << c.answer;
    }
}

TEST(OnlineInventoryDocument, ItemFieldsModSlotsAndDefaults) {
    OnlineFixture f;
    f.client.applyInventoryResponse(
        R"({"ok":true,"items":[)"
        R"({"uuid":"w-1","type":4,"rarity":2,"variant":9007199254740993,"quantity":3,"location":"stash",)"
        R"("kind":"weapon","slot":"primary","salvage_value":45,"mods_mask":5,)"
        R"("mod_seed0":111,"mod_rarity0":1,"mod_rarity1":-1,"mod_seed2":333,"mod_rarity2":9,"mod_seed3":444,"mod_rarity3":3},)"
        R"({"uuid":"bare"}]})");
    ASSERT_EQ(f.client.inventory.size(), 2u);
    const OnlineInventoryItem& w = f.client.inventory[0];
    EXPECT_EQ(w.uuid, "w-1");
    EXPECT_EQ(w.type, 4);
    EXPECT_EQ(w.rarity, 2);
    // This is 2^53 + 1, the first whole number a double cannot hold. Reading it through a double
    // would give ...992.
    EXPECT_EQ(w.variant, 9007199254740993u);
    EXPECT_EQ(w.quantity, 3);
    EXPECT_EQ(w.location, "stash");
    EXPECT_EQ(w.kind, "weapon");
    EXPECT_EQ(w.slot, "primary");
    EXPECT_EQ(w.salvageValue, 45);
    EXPECT_EQ(w.modsMask, 5);
    // mod_seed1 is absent from the document, so its slot reads 0 while the later seeds keep their
    // own positions.
    EXPECT_EQ(w.modSeeds, (std::array<std::uint64_t, 4>{111, 0, 333, 444}));
    // Mod rarities are clamped to 0 through 3: -1 becomes 0 and 9 becomes 3. This differs from the
    // item's own rarity, where a negative number refuses the document.
    EXPECT_EQ(w.modRarities, (std::array<std::uint8_t, 4>{1, 0, 3, 3}));

    const OnlineInventoryItem& bare = f.client.inventory[1];
    EXPECT_EQ(bare.type, 0);
    EXPECT_EQ(bare.rarity, 0);
    EXPECT_EQ(bare.variant, 0u);
    // An item sent without a quantity counts as one piece, not zero.
    EXPECT_EQ(bare.quantity, 1);
    EXPECT_EQ(bare.location, "");
    EXPECT_EQ(bare.modSeeds, (std::array<std::uint64_t, 4>{}));
    EXPECT_EQ(bare.modRarities, (std::array<std::uint8_t, 4>{}));
}

// Seeds name the rolled item: every one of the 64 bits must survive the read.
TEST(OnlineInventoryDocument, SeedsKeepAllSixtyFourBits) {
    // 9223372036854775808 is one above the signed 64-bit limit, where a signed read would saturate
    // or fail. -1 is accepted and becomes the value with all bits set.
    struct Case {
        const char* value;
        std::uint64_t expected;
    } cases[] = {
        {"18446744073709551615", 18446744073709551615ull},
        {"9223372036854775808", 9223372036854775808ull},
        {"12387240110342598821", 12387240110342598821ull},
        {"360777253112", 360777253112ull},
        {"-1", 18446744073709551615ull},
    };
    for (const Case& c : cases) {
        OnlineFixture f;
        const std::string v = c.value;
        // The digits are spliced in as text, so the reader meets them exactly as written. The same
        // value goes into three fields because the variant and the mod seeds must each keep all
        // bits.
        f.client.applyInventoryResponse(R"({"items":[{"uuid":"a","variant":)" + v + R"(,"mod_seed0":)" + v +
                                        R"(,"mod_seed3":)" + v + "}]}");
        ASSERT_EQ(f.client.inventory.size(), 1u) << c.value;
        EXPECT_EQ(f.client.inventory[0].variant, c.expected) << c.value;
        EXPECT_EQ(f.client.inventory[0].modSeeds[0], c.expected) << c.value;
        // mod_seed1 was not sent, so a neighbour's seed must not spill into it.
        EXPECT_EQ(f.client.inventory[0].modSeeds[1], 0u) << c.value;
        EXPECT_EQ(f.client.inventory[0].modSeeds[3], c.expected) << c.value;
    }
}

// A seed that is no number is a broken document: nothing of it is taken.
TEST(OnlineInventoryDocument, ASeedThatIsNoNumberRefusesTheDocument) {
    // Text, null and a fraction are each refused. Seeds are stricter here than level and xp, which
    // fall back to the current value when given text or null.
    for (const char* value : {"\"77\"", "null", "1.5"}) {
        OnlineFixture f;
        f.client.inventory = {itemWithUuid("old")};
        EXPECT_FALSE(f.client.applyInventoryResponse(std::string(R"({"items":[{"uuid":"a","variant":)") + value + "}]}"));
        EXPECT_EQ(f.client.lastError, "invalid_inventory_response") << value;
        // The old item must survive, so the list cannot be cleared before the new records have
        // been read.
        ASSERT_EQ(f.client.inventory.size(), 1u) << value;
        EXPECT_EQ(f.client.inventory[0].uuid, "old") << value;
    }
}

// One broken item or mail refuses the whole document wherever it stands in its list, first
// and in the middle as much as last.
TEST(OnlineInventoryDocument, ABrokenRecordAnywhereInAListRefusesTheDocument) {
    // Each row breaks one field: quantity 0, a type sent as text, a negative rarity, a mail id
    // sent as text, a negative scrap or a numeric kind. Sound records stand beside the broken one,
    // so skipping just the bad record would show up as a changed list.
    const char* cases[] = {
        R"({"items":[{"uuid":"a","quantity":0},{"uuid":"b"}]})",
        R"({"items":[{"uuid":"a"},{"uuid":"b","type":"3"},{"uuid":"c"}]})",
        R"({"items":[{"uuid":"a","rarity":-1},{"uuid":"b"},{"uuid":"c"}]})",
        R"({"mailbox":[{"id":"4"},{"id":5}]})",
        R"({"mailbox":[{"id":4},{"id":5,"scrap":-1},{"id":6}]})",
        R"({"mailbox":[{"id":4,"kind":7},{"id":5}]})",
    };
    for (const char* answer : cases) {
        OnlineFixture f;
        f.client.inventory = {itemWithUuid("old")};
        // Both lists are planted because a fault in one must leave the other untouched too.
        f.client.mailbox = {mailWithId(70)};
        EXPECT_FALSE(f.client.applyInventoryResponse(answer)) << answer;
        EXPECT_EQ(f.client.lastError, "invalid_inventory_response") << answer;
        ASSERT_EQ(f.client.inventory.size(), 1u) << answer;
        EXPECT_EQ(f.client.inventory[0].uuid, "old") << answer;
        ASSERT_EQ(f.client.mailbox.size(), 1u) << answer;
        EXPECT_EQ(f.client.mailbox[0].id, 70) << answer;
    }
}

TEST(OnlineInventoryDocument, MailboxEntryFieldsAndDefaults) {
    OnlineFixture f;
    f.client.applyInventoryResponse(
        R"({"ok":true,"mailbox":[)"
        R"({"id":8000000001,"kind":"market_sale","item_uuid":"i-9","subject":"Sold","body":"Line\nTwo","scrap":140,)"
        R"("type":6,"rarity":3,"variant":77,"quantity":2},)"
        R"({"id":2,"kind":"scrap"}]})");
    ASSERT_EQ(f.client.mailbox.size(), 2u);
    const OnlineMailboxEntry& sale = f.client.mailbox[0];
    // The id is larger than 32 bits can hold.
    EXPECT_EQ(sale.id, 8000000001);
    EXPECT_EQ(sale.kind, "market_sale");
    EXPECT_EQ(sale.itemUuid, "i-9");
    EXPECT_EQ(sale.subject, "Sold");
    // The raw string holds a JSON escape, a backslash and an n, which the read turns into a real
    // line break.
    EXPECT_EQ(sale.body, "Line\nTwo");
    EXPECT_EQ(sale.scrap, 140);
    EXPECT_EQ(sale.type, 6);
    EXPECT_EQ(sale.rarity, 3);
    EXPECT_EQ(sale.variant, 77);
    EXPECT_EQ(sale.quantity, 2);
    const OnlineMailboxEntry& bare = f.client.mailbox[1];
    // A mail without a type reads -1, whereas an inventory item without one reads 0. Code that
    // handles both must not share one default.
    EXPECT_EQ(bare.type, -1);
    EXPECT_EQ(bare.quantity, 1);
    EXPECT_EQ(bare.scrap, 0);
    EXPECT_EQ(bare.itemUuid, "");
}

// The balance is the document's own "scrap", never a mailbox delivery's amount.
// A mailbox delivery names its item by the same 64-bit seed as an inventory item; a seed above
// the signed limit must not saturate.
TEST(OnlineInventoryDocument, MailboxSeedsKeepAllSixtyFourBits) {
    WithCharacter f;
    f.service.answer("inventory/list",
                     R"({"ok":true,"mailbox":[{"id":1,"kind":"market_return","variant":10376293545756590087},)"
                     R"({"id":2,"kind":"market_return","variant":-9}]})");
    ASSERT_TRUE(f.client.refreshInventory());
    ASSERT_EQ(f.client.mailbox.size(), 2u);
    // The variant is held in a signed field. 10376293545756590087 is above the signed limit, so it
    // is stored as the negative number with the same 64 bits, and the cast brings back
    // 0x9000000100000007. Saturating would give 0x7FFFFFFFFFFFFFFF and so name another item.
    EXPECT_EQ(static_cast<std::uint64_t>(f.client.mailbox[0].variant), 0x9000000100000007ull);
    // A value sent as negative keeps its sign.
    EXPECT_EQ(f.client.mailbox[1].variant, -9);
}

TEST(OnlineInventoryDocument, ScrapIsTheTopLevelBalance) {
    // Only a "scrap" key at the top level counts, before or after the mailbox. One nested in a
    // mail or an item leaves 50, as does one of text or null. 99999999999 is cut to the largest
    // 32-bit number, while -40 is taken as it is.
    struct Case {
        const char* answer;
        std::int32_t expected;  // balance before the read is 50
    } cases[] = {
        {R"({"ok":true,"scrap":310})", 310},
        {R"({"ok":true,"scrap":310,"mailbox":[{"id":1,"scrap":25}]})", 310},
        {R"({"ok":true,"mailbox":[{"id":1,"scrap":25}],"scrap":310})", 310},
        {R"({"ok":true,"mailbox":[{"id":1,"scrap":25}]})", 50},
        {R"({"ok":true,"items":[{"uuid":"a","extra":{"scrap":9}}]})", 50},
        {R"({"ok":true,"scrap" : -40})", -40},
        {R"({"ok":true,"scrap":"12"})", 50},
        {R"({"ok":true,"scrap":null})", 50},
        {R"({"ok":true,"kind":"scrap","x":1})", 50},  // a value that reads "scrap" is no key
        {R"({"ok":true,"note":"a \"scrap\": 3 b","scrap":8})", 8},
        {R"({"ok":true,"scrap":99999999999})", 2147483647},
        {R"({"ok":true,"scrap":)", 50},
        {"", 50},
    };
    for (const Case& c : cases) {
        OnlineFixture f;
        f.client.scrap = 50;
        // True is expected in every row, including the cut-off document and the empty text; those
        // simply leave the balance at 50.
        EXPECT_TRUE(f.client.applyInventoryResponse(c.answer));
        EXPECT_EQ(f.client.scrap, c.expected) << c.answer;
    }
}

TEST(OnlineInventoryRequests, LocalRefusalsSendNothingAndChangeNothing) {
    using Call = std::function<bool(OnlineClient&)>;
    struct Case {
        // Labels the row in failure output, since no route is ever reached.
        const char* name;
        // A location must match exactly: "Stash" and "stash " are refused, and "equipped" cannot
        // be reached by a move. A batch is checked as a whole before sending, so u2 with quantity
        // 0 also stops the valid u1 and u3.
        Call call;
        const char* error;
    } cases[] = {
        {"move Stash", [](OnlineClient& c) { return c.moveItem("u1", "Stash"); }, "invalid_inventory_location"},
        {"move empty", [](OnlineClient& c) { return c.moveItem("u1", ""); }, "invalid_inventory_location"},
        {"move padded", [](OnlineClient& c) { return c.moveItem("u1", "stash "); }, "invalid_inventory_location"},
        {"move equipped", [](OnlineClient& c) { return c.moveItem("u1", "equipped"); }, "invalid_inventory_location"},
        {"consume no uuid", [](OnlineClient& c) { return c.consumeItem("", 1); }, "invalid_item"},
        {"consume zero", [](OnlineClient& c) { return c.consumeItem("u1", 0); }, "invalid_item"},
        {"consume negative", [](OnlineClient& c) { return c.consumeItem("u1", -2); }, "invalid_item"},
        {"batch zero among valid",
         [](OnlineClient& c) { return c.consumeItems({{"u1", 1}, {"u2", 0}, {"u3", 4}}); }, "invalid_item"},
        {"batch empty uuid", [](OnlineClient& c) { return c.consumeItems({{"u1", 1}, {"", 2}}); }, "invalid_item"},
        {"discard no uuid", [](OnlineClient& c) { return c.discardItem(""); }, "invalid_item"},
    };
    for (const Case& c : cases) {
        WithCharacter f;
        f.client.inventory = {itemWithUuid("keep")};
        f.client.scrap = 12;
        EXPECT_FALSE(c.call(f.client)) << c.name;
        EXPECT_EQ(f.client.lastError, c.error) << c.name;
        // The refusal comes before any network use, so the service sees nothing.
        EXPECT_EQ(f.service.requestCount(), 0u) << c.name;
        ASSERT_EQ(f.client.inventory.size(), 1u) << c.name;
        EXPECT_EQ(f.client.scrap, 12) << c.name;
    }

    // Kept out of the table because the rows use WithCharacter, and this check needs a client with
    // a token but no character.
    OnlineFixture noCharacter;
    noCharacter.client.token = "tok";
    EXPECT_FALSE(noCharacter.client.refreshInventory());
    EXPECT_EQ(noCharacter.client.lastError, "character_required");
    EXPECT_EQ(noCharacter.service.requestCount(), 0u);
}

TEST(OnlineInventoryRequests, EmptyBatchSucceedsWithoutRequest) {
    WithCharacter f;
    // A leftover message shows that an empty batch returns before lastError is reset. Callers
    // cannot take a true result here to mean that the error text is empty.
    f.client.lastError = "earlier";
    EXPECT_TRUE(f.client.consumeItems({}));
    EXPECT_EQ(f.client.lastError, "earlier");
    EXPECT_EQ(f.service.requestCount(), 0u);
}

TEST(OnlineInventoryRequests, FormsAreEncodedInOrder) {
    using Call = std::function<bool(OnlineClient&)>;
    std::array<std::uint8_t, 36> ranks{};
    ranks[0] = 5;
    // 255 is sent unchanged. Ranks are clamped when a document is read, not when progress is
    // saved.
    ranks[1] = 255;
    ranks[35] = 3;
    std::array<bool, 8> majors{true, false, false, true, false, false, false, true};
    // Spells out all 36 ranks: two at the front, 33 zeros and a final 3, since 2 + 33 + 1 = 36.
    // %2C is the encoded comma, so the whole list stays one form value.
    const std::string encodedRanks = "5%2C255" + [] {
        std::string zeros;
        for (int i = 0; i < 33; ++i) zeros += "%2C0";
        return zeros;
    }() + "%2C3";
    const std::string encodedMajors = "1%2C0%2C0%2C1%2C0%2C0%2C0%2C1";
    // Bodies are compared as whole text, so the order of the fields matters too. A batch is joined
    // as uuid:quantity pairs with commas and then encoded, giving uuidA%3A2%2CuuidB%3A1. Saving
    // clamps the level to 1 through 50 (0 goes out as 1, 70 as 50) and raises a negative xp to 0,
    // but lets 9000000000 through.
    struct Case {
        const char* route;
        Call call;
        std::string body;
    } cases[] = {
        {"inventory/equip", [](OnlineClient& c) { return c.equipItem("a b&c"); }, "character_id=5&item_uuid=a%20b%26c"},
        {"inventory/unequip", [](OnlineClient& c) { return c.unequipItem("u-1"); }, "character_id=5&item_uuid=u-1"},
        {"inventory/move", [](OnlineClient& c) { return c.moveItem("u/1", "stash"); },
         "character_id=5&item_uuid=u%2F1&location=stash"},
        {"inventory/move", [](OnlineClient& c) { return c.moveItem("u1", "inventory"); },
         "character_id=5&item_uuid=u1&location=inventory"},
        {"inventory/stash_expand", [](OnlineClient& c) { return c.expandStash(); }, "character_id=5"},
        {"inventory/consume", [](OnlineClient& c) { return c.consumeItem("u1", 3); },
         "character_id=5&item_uuid=u1&quantity=3"},
        {"inventory/consume_batch", [](OnlineClient& c) { return c.consumeItems({{"uuidA", 2}, {"uuidB", 1}}); },
         "character_id=5&items=uuidA%3A2%2CuuidB%3A1"},
        {"inventory/consume_batch", [](OnlineClient& c) { return c.consumeItems({{"x y", 12}}); },
         "character_id=5&items=x%20y%3A12"},
        {"inventory/discard", [](OnlineClient& c) { return c.discardItem("u9"); }, "character_id=5&item_uuid=u9"},
        {"progression/respec", [](OnlineClient& c) { return c.respecSkills(); }, "character_id=5"},
        {"progression/save", [&](OnlineClient& c) { return c.saveProgression(0, -50, ranks, majors); },
         "character_id=5&level=1&xp=0&skill_ranks=" + encodedRanks + "&major_skills=" + encodedMajors},
        {"progression/save", [&](OnlineClient& c) { return c.saveProgression(70, 9000000000, ranks, majors); },
         "character_id=5&level=50&xp=9000000000&skill_ranks=" + encodedRanks + "&major_skills=" + encodedMajors},
        {"progression/save", [&](OnlineClient& c) { return c.saveProgression(23, 10, ranks, majors); },
         "character_id=5&level=23&xp=10&skill_ranks=" + encodedRanks + "&major_skills=" + encodedMajors},
    };
    for (const Case& c : cases) {
        WithCharacter f;
        f.service.answer(c.route, R"({"ok":true})");
        EXPECT_TRUE(c.call(f.client)) << c.route;
        // All routes are included, so the count of one also rules out a follow-up refresh after
        // the action.
        const auto requests = f.service.requests();
        ASSERT_EQ(requests.size(), 1u) << c.route;
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].route, c.route);
        EXPECT_EQ(requests[0].body, c.body) << c.route;
    }
}

TEST(OnlineInventoryRequests, EverySuccessfulActionAppliesTheDocument) {
    using Call = std::function<bool(OnlineClient&)>;
    struct Case {
        const char* route;
        Call call;
    } cases[] = {
        {"inventory/equip", [](OnlineClient& c) { return c.equipItem("u1"); }},
        {"inventory/unequip", [](OnlineClient& c) { return c.unequipItem("u1"); }},
        {"inventory/move", [](OnlineClient& c) { return c.moveItem("u1", "stash"); }},
        {"inventory/stash_expand", [](OnlineClient& c) { return c.expandStash(); }},
        {"inventory/consume", [](OnlineClient& c) { return c.consumeItem("u1", 1); }},
        {"inventory/consume_batch", [](OnlineClient& c) { return c.consumeItems({{"u1", 1}}); }},
        {"inventory/discard", [](OnlineClient& c) { return c.discardItem("u1"); }},
        {"progression/save", [](OnlineClient& c) { return c.saveProgression(3, 10, {}, {}); }},
        {"progression/respec", [](OnlineClient& c) { return c.respecSkills(); }},
    };
    for (const Case& c : cases) {
        WithCharacter f;
        // One answer serves every row because each of these actions reads the same document. A new
        // action that returns it belongs in this table.
        f.service.answer(c.route, R"({"ok":true,"scrap":77,"stash_pages":3,"skill_ranks":"1,2",)"
                                  R"("items":[{"uuid":"new"}],"mailbox":[]})");
        // Planted so that the answer's empty mailbox has something to clear.
        f.client.mailbox = {mailWithId(4)};
        ASSERT_TRUE(c.call(f.client)) << c.route;
        EXPECT_EQ(f.client.scrap, 77) << c.route;
        EXPECT_EQ(f.client.stashPages, 3) << c.route;
        // Index 1 of "1,2" is 2, which shows that the ranks were read in position.
        EXPECT_EQ(f.client.skillRanks[1], 2) << c.route;
        ASSERT_EQ(f.client.inventory.size(), 1u) << c.route;
        EXPECT_EQ(f.client.inventory[0].uuid, "new") << c.route;
        EXPECT_TRUE(f.client.mailbox.empty()) << c.route;
        EXPECT_EQ(f.client.lastError, "") << c.route;
    }
}

TEST(OnlineInventoryRequests, RefreshReadsTheCharactersDocument) {
    WithCharacter f;
    f.service.answer("inventory/list", R"({"ok":true,"scrap":12,"level":6,"items":[{"uuid":"a"},{"uuid":"b"}]})");
    ASSERT_TRUE(f.client.refreshInventory());
    const auto requests = f.service.requestsFor("inventory/list");
    ASSERT_EQ(requests.size(), 1u);
    // The refresh is a GET with the character among its parameters, while the actions above are
    // POSTs with a form body.
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].params(), "character_id=5");
    EXPECT_EQ(f.client.scrap, 12);
    EXPECT_EQ(f.client.characterLevel, 6);
    EXPECT_EQ(f.client.inventory.size(), 2u);
}

TEST(OnlineInventoryRequests, FailureChangesNoDocumentMember) {
    WithCharacter f;
    f.client.inventory = {itemWithUuid("keep")};
    f.client.scrap = 20;
    f.client.stashPages = 2;
    // The refused answer still carries an items list and a balance. None of it may be applied, or
    // a failed purchase would empty the inventory on screen.
    f.service.answer("inventory/stash_expand",
                     R"({"ok":false,"error":"not_enough_scrap","required":500,"scrap":20,"items":[]})", 400);
    EXPECT_FALSE(f.client.expandStash());
    // Built from the answer's numbers: 500 required minus 20 held is 480.
    EXPECT_EQ(f.client.lastError, "NEED 480 MORE SCRAP // COST 500 // HAVE 20");
    ASSERT_EQ(f.client.inventory.size(), 1u);
    EXPECT_EQ(f.client.scrap, 20);
    EXPECT_EQ(f.client.stashPages, 2);
}

TEST(OnlineInventoryRequests, PostWithoutCharacterIsLeftToTheService) {
    // Has a token but no character. Unlike refreshInventory, equipping does not refuse this
    // locally; it sends the request and reports the service's own error.
    OnlineFixture f;
    f.client.token = "tok";
    f.service.answer("inventory/equip", R"({"ok":false,"error":"character_not_found"})", 404);
    EXPECT_FALSE(f.client.equipItem("u1"));
    EXPECT_EQ(f.client.lastError, "character_not_found");
    const auto requests = f.service.requestsFor("inventory/equip");
    ASSERT_EQ(requests.size(), 1u);
    // The unset character goes out as 0, and it is the service that turns it down.
    EXPECT_EQ(requests[0].body, "character_id=0&item_uuid=u1");
}

}  // namespace
}  // namespace vn
