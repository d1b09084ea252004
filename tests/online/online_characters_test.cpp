/*
 * Checks how the online client keeps its character list, the selected character and that
 * character's look in step with the service. A list answer fills the summaries, selecting copies
 * one summary into the client's top-level fields, and appearance reads update a summary and, for
 * the selected character, the client's customization as well. Most tests start from SignedIn,
 * select character 5, prepare an answer and call one operation. They then look at the client's
 * fields, lastError and the fake service's request log. Selecting must come before operations that
 * act on the current character, which otherwise refuse without sending anything.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "online_fixture.h"

namespace vn {
namespace {

using test::FakeAnswer;
using test::FakeRequest;
using test::OnlineFixture;

// Two characters of a signed-in account; customization reads answer with nothing.
struct SignedIn : OnlineFixture {
    SignedIn() {
        client.token = "tok";
        // The list is applied directly, not fetched, so the request log starts empty and tests can
        // count from zero. No character is selected yet; a test that needs one calls
        // selectCharacter itself.
        client.applyCharacterListResponse(
            R"({"characters":[{"id":5,"name":"Kit","level":4,"xp":900,"scrap":120,"safe_room_level":2,"armor_color":3},)"
            R"({"id":9,"name":"Rex","level":2}]})");
        service.answer("character/customization", R"({"ok":true})");
    }
};

// An entry needs an id other than 0 to be listed, so NoId and Zero are dropped and two of the four
// remain. Ada sends almost nothing and shows the fallbacks, while Bo sends explicit values that
// must win over them.
TEST(OnlineCharacters, ListSkipsObjectsWithoutIdAndAppliesFallbacks) {
    OnlineFixture f;
    f.client.applyCharacterListResponse(
        R"({"ok":true,"characters":[{"name":"NoId"},{"id":0,"name":"Zero"},)"
        R"({"id":3,"name":"Ada","armor_color":5},{"id":4,"name":"Bo","armor_color":5,"helmet_color":1,"shoulder_color":2,)"
        R"("visor_color":3,"armor_variant":123456789012,"xp":77,"safe_room_level":6,"deaths":2}]})");
    ASSERT_EQ(f.client.characters.size(), 2u);
    const OnlineCharacterSummary& ada = f.client.characters[0];
    EXPECT_EQ(ada.id, 3);
    EXPECT_EQ(ada.name, "Ada");
    EXPECT_EQ(ada.level, 1);
    EXPECT_EQ(ada.armorColor, 5);
    // Helmet and shoulder colors fall back to the armor color, here 5. Visor and glow fall back to
    // 7, and gloves, boots and backpack to 11, whatever the armor is.
    EXPECT_EQ(ada.helmetColor, 5);
    EXPECT_EQ(ada.shoulderColor, 5);
    EXPECT_EQ(ada.visorColor, 7);
    EXPECT_EQ(ada.gloveColor, 11);
    EXPECT_EQ(ada.bootColor, 11);
    EXPECT_EQ(ada.backpackColor, 11);
    EXPECT_EQ(ada.glowColor, 7);
    EXPECT_EQ(ada.safeRoomLevel, 1);
    const OnlineCharacterSummary& bo = f.client.characters[1];
    EXPECT_EQ(bo.helmetColor, 1);
    EXPECT_EQ(bo.shoulderColor, 2);
    EXPECT_EQ(bo.visorColor, 3);
    // The variant is above the 32-bit range, so cutting it down while parsing would change it.
    EXPECT_EQ(bo.armorVariant, 123456789012u);
    EXPECT_EQ(bo.xp, 77);
    EXPECT_EQ(bo.safeRoomLevel, 6);
    EXPECT_EQ(bo.deaths, 2);
}

// Equipment seeds use all 64 bits: one above the signed limit must not saturate, or the
// character bay would roll different stats for the worn piece.
TEST(OnlineCharacters, EquipmentSeedsKeepAllSixtyFourBits) {
    OnlineFixture f;
    f.client.token = "tok";
    f.service.answer("character/list",
                     R"({"ok":true,"characters":[{"id":3,"name":"Ada","armor_variant":10376293545756590087,)"
                     R"("helmet_variant":18446744073709551615,"utility_variant":9223372036854775808}]})");
    ASSERT_TRUE(f.client.refreshCharacters());
    ASSERT_EQ(f.client.characters.size(), 1u);
    // The decimal values sent are these hexadecimal ones: the first has its top bit and some low
    // bits set, the second is the largest 64-bit value, and the third is 2^63, one above the
    // signed maximum. A signed parse or a detour through double would lose bits.
    EXPECT_EQ(f.client.characters[0].armorVariant, 0x9000000100000007ull);
    EXPECT_EQ(f.client.characters[0].helmetVariant, 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(f.client.characters[0].utilityVariant, 0x8000000000000000ull);
}

// A list in which any field is of the wrong kind or outside its range is no list: the one held
// before stays, slots included.
TEST(OnlineCharacters, ABrokenListLeavesTheHeldListAndSlots) {
    // Each answer has a single fault, so each row tests one rule. The level 4294967297 is 2^32 + 1
    // and would pass as 1 if it were cut to 32 bits before the range check. The variant
    // 18446744073709551616 is 2^64, one more than fits. The last three rows have a valid character
    // but broken slots, which still rejects the whole answer.
    const char* broken[] = {
        R"({"characters":[{"id":3,"level":4294967297}]})",
        R"({"characters":[{"id":3,"level":2147483647}]})",
        R"({"characters":[{"id":3,"level":0}]})",
        R"({"characters":[{"id":3,"scrap":-5}]})",
        R"({"characters":[{"id":-3}]})",
        R"({"characters":[{"id":"3"}]})",
        R"({"characters":[{"id":3.5}]})",
        R"({"characters":[{"id":3,"body_color":12}]})",
        R"({"characters":[{"id":3,"glow_color":-1}]})",
        R"({"characters":[{"id":3,"armor_rarity":4}]})",
        R"({"characters":[{"id":3,"name":7}]})",
        R"({"characters":[{"id":3,"utility_variant":18446744073709551616}]})",
        R"({"characters":[{"id":3,"xp":true}]})",
        R"({"characters":{"id":3}})",
        R"({"characters":[{"id":3}],"character_slots":{"max":-4}})",
        R"({"characters":[{"id":3}],"character_slots":{"max":99999999999}})",
        R"({"characters":[{"id":3}],"character_slots":{"max":"6"}})",
    };
    for (const char* answer : broken) {
        OnlineFixture f;
        // A valid list with 5 slots is held first. The new answer has to be checked completely
        // before anything is stored, or the held name or slot count would change below.
        f.client.applyCharacterListResponse(R"({"characters":[{"id":8,"name":"Held"}],"character_slots":{"max":5}})");
        EXPECT_FALSE(f.client.applyCharacterListResponse(answer)) << answer;
        EXPECT_EQ(f.client.lastError, "invalid_character_response") << answer;
        ASSERT_EQ(f.client.characters.size(), 1u) << answer;
        EXPECT_EQ(f.client.characters[0].name, "Held") << answer;
        EXPECT_EQ(f.client.characterSlotMax, 5) << answer;
    }
}

// A max of 2 is raised to 3. A slots object without max also gives 3, even if 7 was held before;
// the 7 stays just when the whole object is absent.
TEST(OnlineCharacters, SlotMaxNeverBelowThreeAndKeptWhenAbsent) {
    struct Case {
        const char* answer;
        std::int32_t before;
        std::int32_t expected;
    } cases[] = {
        {R"({"characters":[],"character_slots":{"max":2}})", 3, 3},
        {R"({"characters":[],"character_slots":{"max":6}})", 3, 6},
        {R"({"characters":[],"character_slots":{"used":1}})", 7, 3},
        {R"({"characters":[]})", 7, 7},
        {R"({"max":9,"characters":[],"character_slots":{"max":4}})", 3, 4},  // "max" after the key
    };
    for (const Case& c : cases) {
        OnlineFixture f;
        f.client.characterSlotMax = c.before;
        EXPECT_TRUE(f.client.applyCharacterListResponse(c.answer));
        EXPECT_EQ(f.client.characterSlotMax, c.expected) << c.answer;
    }
}

// A list answer of count characters with ids 1..count, and the account's slots.
std::string characterListAnswer(int count, int slots) {
    std::string answer = R"({"ok":true,"characters":[)";
    // With a five-digit id, an entry and its comma take 24 bytes, and most of the 100000 ids used
    // below have five digits. The extra 64 cover the text around the array.
    answer.reserve(static_cast<std::size_t>(count) * 24 + 64);
    for (int id = 1; id <= count; ++id) {
        if (id > 1) answer += ',';
        answer += R"({"id":)" + std::to_string(id) + R"(,"name":"C"})";
    }
    return answer + R"(],"character_slots":{"max":)" + std::to_string(slots) + "}}";
}

// The list is cut to the account's slots, which also bounds the appearance reads that follow.
// Slots of 2 still give 3 characters because of the lower bound, and the last row checks the
// largest slot count the client accepts.
TEST(OnlineCharacters, RefreshReadsNoMoreCharactersThanTheSlotsHold) {
    struct Case {
        int slots;
        std::size_t listed;
    } cases[] = {{5, 5}, {2, 3}, {CHARACTER_SLOT_CEILING, static_cast<std::size_t>(CHARACTER_SLOT_CEILING)}};
    // Built once with a placeholder max of 0, because making 100000 entries for each row would be
    // slow; every row changes a copy.
    const std::string hugeList = characterListAnswer(100000, 0);
    for (const Case& c : cases) {
        OnlineFixture f;
        f.client.token = "tok";
        std::string answer = hugeList;
        // The placeholder is 7 characters long. Searching from the end finds it at once, as the
        // slots object closes the answer.
        answer.replace(answer.rfind("\"max\":0"), 7, "\"max\":" + std::to_string(c.slots));
        f.service.answer("character/list", answer);
        f.service.answer("character/customization", R"({"ok":true,"body_color":4})");
        EXPECT_TRUE(f.client.refreshCharacters()) << c.slots;
        ASSERT_EQ(f.client.characters.size(), c.listed) << c.slots;
        // Ids run from 1 upwards in list order, so the last id equals the list size if the first
        // entries were kept. The same holds for the last appearance read.
        EXPECT_EQ(f.client.characters.back().id, static_cast<std::int64_t>(c.listed));
        const auto reads = f.service.requestsFor("character/customization");
        ASSERT_EQ(reads.size(), c.listed) << c.slots;
        EXPECT_EQ(reads.back().params(), "character_id=" + std::to_string(c.listed));
    }
}

// The test's clock for the refresh: only the fake service moves it, by 3 s per appearance read.
std::atomic<std::int64_t> refreshClockMs{0};
std::int64_t refreshClock() { return refreshClockMs.load(); }

// The refresh takes one deadline for the list and all appearance reads together, so a long list
// cannot stretch it. Reads that no longer fit are left out, and the characters stay listed with
// their default look.
TEST(OnlineCharacters, RefreshIsBoundByOneDeadlineWhateverTheListLength) {
    OnlineFixture f;
    f.client.token = "tok";
    // The clock is a global shared by the whole test program, so it is set to a known start before
    // the client gets it.
    refreshClockMs = 1000;
    f.client.monotonicMs = refreshClock;
    // Twenty slots for twenty characters, so the deadline is what stops the reads and not the slot
    // limit.
    f.service.answer("character/list", characterListAnswer(20, 20));
    f.service.handle("character/customization", [](const FakeRequest&) {
        // The clock moves before the answer is returned. The third read starts at 7000, inside the
        // limit of 9000, and ends at 10000; its color is still applied, but no fourth read starts.
        refreshClockMs += 3000;
        return FakeAnswer{200, R"({"ok":true,"body_color":6})"};
    });
    EXPECT_TRUE(f.client.refreshCharacters());  // deadline at 1000 + 8000
    // Reads start at 1000, 4000 and 7000; at 10000 the refresh is over.
    EXPECT_EQ(f.service.requestsFor("character/customization").size(), 3u);
    // Running out of time is reported through lastError, while the refresh itself returned true
    // because the list had been read.
    EXPECT_EQ(f.client.lastError, "Timeout was reached");
    ASSERT_EQ(f.client.characters.size(), 20u);
    EXPECT_EQ(f.client.characters[2].bodyColor, 6);
    EXPECT_EQ(f.client.characters[3].bodyColor, OnlineCharacterSummary{}.bodyColor);
    EXPECT_EQ(f.client.requestDeadlineMs, 0);  // later requests have the usual limits again
}

// The id is looked up before anything is cleared, so a failed selection leaves the party and
// inventory as they were.
TEST(OnlineCharacters, SelectUnlistedChangesNothing) {
    SignedIn f;
    f.client.partyId = 4;
    f.client.inventory.push_back(OnlineInventoryItem{});
    EXPECT_FALSE(f.client.selectCharacter(77));
    EXPECT_EQ(f.client.lastError, "character_not_found");
    EXPECT_EQ(f.client.characterId, 0);
    EXPECT_EQ(f.client.partyId, 4);
    EXPECT_EQ(f.client.inventory.size(), 1u);
}

// Selecting works from the held list alone. It copies the summary into the top-level fields and
// clears what belonged to the previous character, such as party, mission, visit, items and mail.
TEST(OnlineCharacters, SelectTakesCharacterAndDropsCharacterScopedState) {
    SignedIn f;
    OnlineClient& c = f.client;
    // Everything that should be cleared gets a non-default value first; otherwise the checks below
    // would pass without any clearing.
    c.channel = 3;
    c.partyId = 4;
    c.partyLeaderId = 5;
    c.mission.instanceId = 8;
    c.mission.active = true;
    c.visitInstanceId = 6;
    c.visitOwnerName = "Zed";
    c.visitRoomLevel = 3;
    c.visitActive = true;
    c.inventory.push_back(OnlineInventoryItem{});
    c.blueprints.push_back(OnlineBlueprint{});
    c.mailbox.push_back(OnlineMailboxEntry{});
    // Owned skins and the tester flag are set here because selecting must leave them: it
    // overwrites the look inside customization but not the whole object.
    c.customization.ownedPlayerSkins.push_back(OnlineOwnedCosmetic{2, "shop"});
    c.customization.alphaTester = true;
    c.lastError = "old";
    ASSERT_TRUE(c.selectCharacter(5));
    EXPECT_EQ(c.characterId, 5);
    EXPECT_EQ(c.characterName, "Kit");
    EXPECT_EQ(c.characterLevel, 4);
    EXPECT_EQ(c.xp, 900);
    EXPECT_EQ(c.scrap, 120);
    EXPECT_EQ(c.safeRoomLevel, 2);
    EXPECT_EQ(c.customization.armorColor, 3);
    // The list gave just an armor color of 3, so the helmet color of 3 is the fallback made when
    // the list was parsed.
    EXPECT_EQ(c.customization.helmetColor, 3);
    EXPECT_EQ(c.customization.ownedPlayerSkins.size(), 1u);
    EXPECT_TRUE(c.customization.alphaTester);
    EXPECT_EQ(c.channel, 0);
    EXPECT_EQ(c.partyId, 0);
    EXPECT_EQ(c.partyLeaderId, 0);
    EXPECT_EQ(c.mission.instanceId, 0);
    EXPECT_FALSE(c.mission.active);
    EXPECT_EQ(c.visitInstanceId, 0);
    EXPECT_EQ(c.visitOwnerName, "");
    // A room level resets to 1, not 0.
    EXPECT_EQ(c.visitRoomLevel, 1);
    EXPECT_FALSE(c.visitActive);
    EXPECT_TRUE(c.inventory.empty());
    EXPECT_TRUE(c.blueprints.empty());
    EXPECT_TRUE(c.mailbox.empty());
    EXPECT_EQ(c.lastError, "");
    EXPECT_EQ(f.service.requestCount(), 0u);
}

// After creating a character, the client applies the returned list, takes the first id in the
// answer as the new character and selects it. The selection can fail even though the service
// accepted the creation.
TEST(OnlineCharacters, EnsureCharacterSelectsCreatedOne) {
    struct Case {
        const char* answer;
        bool ok;
        std::int64_t selected;
        std::size_t listed;
    } cases[] = {
        {R"({"ok":true,"character":{"id":12,"name":"New"},"characters":[{"id":5},{"id":12,"name":"New"}]})", true, 12, 2},
        {R"({"ok":true,"characters":[{"id":12,"name":"New"}]})", true, 12, 1},  // first "id" of the whole answer
        {R"({"ok":true,"character":{"id":30},"characters":[{"id":5}]})", false, 0, 1},
        {R"({"ok":true,"character":{"name":"x"},"characters":[]})", false, 0, 0},
    };
    // In the third row, id 30 is not in the returned list, so the selection fails while the list
    // with id 5 is still stored. In the last row there is no id at all. Both failures end in
    // invalid_character_response with nothing selected.
    for (const Case& c : cases) {
        OnlineFixture f;
        f.service.answer("character/create", c.answer);
        f.client.token = "tok";
        EXPECT_EQ(f.client.ensureCharacter("New One"), c.ok) << c.answer;
        EXPECT_EQ(f.client.characterId, c.selected) << c.answer;
        EXPECT_EQ(f.client.characters.size(), c.listed) << c.answer;
        EXPECT_EQ(f.client.lastError, c.ok ? "" : "invalid_character_response");
        const auto requests = f.service.requestsFor("character/create");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].body, "name=New%20One");
    }
}

// The list in the answer replaces the held one, but the selection is cleared by comparing ids, not
// by looking into that list. Deleting 5 clears it although the answer still lists 5; deleting 9
// leaves 5 selected.
TEST(OnlineCharacters, DeleteClearsSelectionOnlyForSelectedCharacter) {
    struct Case {
        std::int64_t deleted;
        std::int64_t selectedAfter;
    } cases[] = {{9, 5}, {5, 0}};
    for (const Case& c : cases) {
        SignedIn f;
        f.service.answer("character/delete", R"({"ok":true,"characters":[{"id":5,"name":"Kit"}]})");
        ASSERT_TRUE(f.client.selectCharacter(5));
        f.client.xp = 900;
        ASSERT_TRUE(f.client.deleteCharacter(c.deleted, "Rex & co"));
        EXPECT_EQ(f.client.characterId, c.selectedAfter);
        ASSERT_EQ(f.client.characters.size(), 1u);
        EXPECT_EQ(f.client.characters[0].id, 5);
        if (c.selectedAfter == 0) {
            // The cleared state has level and room level at 1, the lowest valid values, while
            // scrap goes to 0.
            EXPECT_EQ(f.client.characterName, "");
            EXPECT_EQ(f.client.characterLevel, 1);
            EXPECT_EQ(f.client.scrap, 0);
            EXPECT_EQ(f.client.safeRoomLevel, 1);
            EXPECT_EQ(f.client.xp, 900);
        } else {
            EXPECT_EQ(f.client.characterName, "Kit");
            EXPECT_EQ(f.client.scrap, 120);
        }
        const auto requests = f.service.requestsFor("character/delete");
        ASSERT_EQ(requests.size(), 1u);
        // The name typed as confirmation is encoded, so its ampersand arrives as %26 and does not
        // start a new field.
        EXPECT_EQ(requests[0].body, "character_id=" + std::to_string(c.deleted) + "&confirm_name=Rex%20%26%20co");
    }
}

TEST(OnlineCharacters, FailedDeleteKeepsListAndSelection) {
    SignedIn f;
    f.service.answer("character/delete", R"({"ok":false,"error":"confirm_name_mismatch"})", 400);
    ASSERT_TRUE(f.client.selectCharacter(5));
    EXPECT_FALSE(f.client.deleteCharacter(5, "wrong"));
    EXPECT_EQ(f.client.lastError, "confirm_name_mismatch");
    EXPECT_EQ(f.client.characterId, 5);
    EXPECT_EQ(f.client.characters.size(), 2u);
}

// One failed appearance read does not stop the others. The overall result is false, and lastError
// keeps the first failure, so later errors or successes must not overwrite it.
TEST(OnlineCharacters, RefreshAllRequestsEveryCharacterAndReportsFirstFailure) {
    OnlineFixture f;
    f.client.token = "tok";
    f.client.applyCharacterListResponse(
        R"({"characters":[{"id":1},{"id":2},{"id":3},{"id":4}],"character_slots":{"max":4}})");
    f.service.handle("character/customization", [](const FakeRequest& r) {
        // Characters 2 and 3 fail with different texts, which is what lets the test tell the first
        // error from the last.
        if (r.params() == "character_id=2") return FakeAnswer{500, R"({"ok":false,"error":"boom"})"};
        if (r.params() == "character_id=3") return FakeAnswer{500, R"({"ok":false,"error":"bang"})"};
        return FakeAnswer{200, R"({"ok":true,"glow_color":1})"};
    });
    EXPECT_FALSE(f.client.refreshAllCharacterAppearances());
    EXPECT_EQ(f.client.lastError, "boom");
    const auto requests = f.service.requestsFor("character/customization");
    ASSERT_EQ(requests.size(), 4u);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].params(), "character_id=" + std::to_string(i + 1));
    }
    EXPECT_EQ(f.client.characters[0].glowColor, 1);
    EXPECT_EQ(f.client.characters[3].glowColor, 1);
    // The character whose read failed keeps the glow color from the list, here the fallback 7.
    EXPECT_EQ(f.client.characters[1].glowColor, 7);

    // With no characters there is nothing to read: the call succeeds and clears an older error.
    OnlineFixture empty;
    empty.client.lastError = "old";
    EXPECT_TRUE(empty.client.refreshAllCharacterAppearances());
    EXPECT_EQ(empty.client.lastError, "");
}

// An appearance answer changes just the colors and skins it names. The title is the exception:
// this answer has none, so OLD becomes empty.
TEST(OnlineCharacters, AppearanceReadKeepsMissingValuesAndReplacesTitle) {
    SignedIn f;
    f.client.characters[0].equippedTitle = "OLD";
    f.client.characters[0].gloveColor = 4;
    ASSERT_TRUE(f.client.selectCharacter(5));
    f.service.answer("character/customization", R"({"ok":true,"body_color":9,"weapon_skin_id":3})");
    ASSERT_TRUE(f.client.refreshCharacterAppearance(5));
    const OnlineCharacterSummary& kit = f.client.characters[0];
    EXPECT_EQ(kit.bodyColor, 9);
    EXPECT_EQ(kit.weaponSkinId, 3);
    EXPECT_EQ(kit.armorColor, 3);
    EXPECT_EQ(kit.helmetColor, 3);
    EXPECT_EQ(kit.gloveColor, 4);
    EXPECT_EQ(kit.equippedTitle, "");
    EXPECT_EQ(f.client.customization.bodyColor, 9);  // the selected character's look follows
    EXPECT_EQ(f.client.customization.weaponSkinId, 3);

    EXPECT_FALSE(f.client.refreshCharacterAppearance(0));
    EXPECT_EQ(f.client.lastError, "character_required");
    // An unlisted id is sent to the service first, and the error comes when no summary matches it.
    // That makes two reads here, for 5 and for 44, while id 0 is refused before sending.
    EXPECT_FALSE(f.client.refreshCharacterAppearance(44));
    EXPECT_EQ(f.client.lastError, "character_not_found");
    EXPECT_EQ(f.service.requestsFor("character/customization").size(), 2u);  // none for id 0
}

// After a list refresh, the selected character's new summary is copied into customization. The
// shoulder color of 8 follows the armor color, as the list sends none, and the appearance answer
// names no colors that could change it.
TEST(OnlineCharacters, RefreshCharactersCopiesSelectedAppearance) {
    SignedIn f;
    ASSERT_TRUE(f.client.selectCharacter(5));
    f.service.answer("character/list",
                     R"({"ok":true,"characters":[{"id":5,"name":"Kit","armor_color":8,"accent_color":2}]})");
    ASSERT_TRUE(f.client.refreshCharacters());
    EXPECT_EQ(f.client.customization.armorColor, 8);
    EXPECT_EQ(f.client.customization.shoulderColor, 8);
    EXPECT_EQ(f.client.customization.accentColor, 2);
    EXPECT_EQ(f.service.requestsFor("character/list")[0].target, "/vantrel/api.php?action=character/list");
    // The new list holds one character, so one appearance read follows it.
    EXPECT_EQ(f.service.requestsFor("character/customization").size(), 1u);
}

TEST(OnlineCharacters, CharacterScopedOperationsRefuseWithoutSelection) {
    SignedIn f;
    EXPECT_FALSE(f.client.refreshCustomization());
    EXPECT_EQ(f.client.lastError, "character_required");
    // The error is cleared between the calls, so each refusal has to set it again by itself.
    f.client.lastError.clear();
    EXPECT_FALSE(f.client.saveCustomization(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0));
    EXPECT_EQ(f.client.lastError, "character_required");
    f.client.lastError.clear();
    EXPECT_FALSE(f.client.equipCosmetic("player_skin", 2));
    EXPECT_EQ(f.client.lastError, "character_required");
    EXPECT_EQ(f.service.requestCount(), 0u);
}

// Unlike an appearance read of a summary, this read replaces the whole look, and values missing
// from the answer go to their fallbacks. The weapon skin held as 6 therefore becomes 0.
TEST(OnlineCharacters, RefreshCustomizationReadsFallbacksAndOwnedSkins) {
    SignedIn f;
    ASSERT_TRUE(f.client.selectCharacter(5));
    f.client.customization.weaponSkinId = 6;
    f.service.answer("character/customization",
                     R"({"ok":true,"armor_color":4,"alpha_tester":true,)"
                     R"("player_skins":[{"id":3,"source":"achievement"},{"id":0,"source":"bad"},{"source":"none"}],)"
                     R"("weapon_skins":[{"id":8,"source":"shop"}]})");
    ASSERT_TRUE(f.client.refreshCustomization());
    const OnlineCustomizationState& c = f.client.customization;
    EXPECT_EQ(c.bodyColor, 0);
    EXPECT_EQ(c.armorColor, 4);
    EXPECT_EQ(c.helmetColor, 4);
    EXPECT_EQ(c.shoulderColor, 4);
    EXPECT_EQ(c.visorColor, 7);
    EXPECT_EQ(c.backpackColor, 11);
    EXPECT_EQ(c.weaponSkinId, 0);
    EXPECT_TRUE(c.alphaTester);
    // Of the three player skins, the one with id 0 and the one without an id are dropped.
    ASSERT_EQ(c.ownedPlayerSkins.size(), 1u);
    EXPECT_EQ(c.ownedPlayerSkins[0].id, 3);
    EXPECT_EQ(c.ownedPlayerSkins[0].source, "achievement");
    ASSERT_EQ(c.ownedWeaponSkins.size(), 1u);
    EXPECT_EQ(c.ownedWeaponSkins[0].source, "shop");
    EXPECT_EQ(f.client.characters[0].armorColor, 4);  // the listed summary follows
    EXPECT_EQ(f.client.characters[1].armorColor, 0);
    EXPECT_EQ(f.service.requestsFor("character/customization")[0].params(), "character_id=5");
}

// The values go out as given, and the limits apply when the result is stored. A value echoed by
// the service wins over the one sent; the others are taken from the call and clamped to their
// range.
TEST(OnlineCharacters, SaveSendsValuesUnchangedAndClampsWhenNotEchoed) {
    SignedIn f;
    ASSERT_TRUE(f.client.selectCharacter(5));
    f.client.customization.weaponSkinId = 6;
    f.service.answer("character/customization_save", R"({"ok":true,"armor_color":2})");
    // The follow-up list read fails so that the read-back values stay observable.
    f.service.answer("character/list", R"({"ok":false,"error":"list_down"})", 500);
    ASSERT_TRUE(f.client.saveCustomization(14, 5, -2, 3, 4, 5, 6, 7, 8, 9, -4));
    const auto saves = f.service.requestsFor("character/customization_save");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].body,
              "character_id=5&body_color=14&armor_color=5&helmet_color=-2&accent_color=3&visor_color=4"
              "&glove_color=5&boot_color=6&shoulder_color=7&backpack_color=8&glow_color=9&player_skin_id=-4");
    const OnlineCustomizationState& c = f.client.customization;
    // Body 14 is cut to 11, and helmet -2 and skin -4 are raised to 0. Armor was sent as 5, but
    // the service echoed 2. The weapon skin is not part of this request, so the held 6 stays.
    EXPECT_EQ(c.bodyColor, 11);
    EXPECT_EQ(c.armorColor, 2);
    EXPECT_EQ(c.helmetColor, 0);
    EXPECT_EQ(c.glowColor, 9);
    EXPECT_EQ(c.playerSkinId, 0);
    EXPECT_EQ(c.weaponSkinId, 6);
    EXPECT_EQ(f.service.requestsFor("character/list").size(), 1u);  // the list is read again
    EXPECT_EQ(f.client.lastError, "list_down");
}

// The save is complete once its own answer is accepted. The failed list read shows in lastError
// but not in the return value, so lastError alone does not tell whether the save worked.
TEST(OnlineCharacters, SaveStaysSuccessfulWhenFollowUpListFails) {
    SignedIn f;
    ASSERT_TRUE(f.client.selectCharacter(5));
    f.service.answer("character/customization_save", R"({"ok":true})");
    f.service.answer("character/list", R"({"ok":false,"error":"list_down"})", 500);
    ASSERT_TRUE(f.client.saveCustomization(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2));
    EXPECT_EQ(f.client.lastError, "list_down");
    EXPECT_EQ(f.client.characters[0].bodyColor, 1);  // copied into the summary before the re-read
    EXPECT_EQ(f.client.characters[0].glowColor, 10);
    EXPECT_EQ(f.client.characters[0].playerSkinId, 2);
}

// Here the limit applies before sending, unlike when saving colors: -3 goes out as 0. The answer
// to the equip call is not used for the look, which is read again instead.
TEST(OnlineCharacters, EquipCosmeticSendsNonNegativeIdAndRereadsCustomization) {
    struct Case {
        std::int32_t id;
        const char* sent;
    } cases[] = {{-3, "0"}, {0, "0"}, {12, "12"}};
    for (const Case& c : cases) {
        SignedIn f;
        ASSERT_TRUE(f.client.selectCharacter(5));
        f.service.answer("character/cosmetic_equip", R"({"ok":true})");
        f.service.answer("character/list", R"({"ok":true,"characters":[{"id":5}]})");
        ASSERT_TRUE(f.client.equipCosmetic("player_skin", c.id));
        const auto requests = f.service.requests();
        // At least three and not exactly three, because a successful list refresh goes on to read
        // the appearance of each listed character.
        ASSERT_GE(requests.size(), 3u);
        EXPECT_EQ(requests[0].route, "character/cosmetic_equip");
        EXPECT_EQ(requests[0].body, std::string("character_id=5&kind=player_skin&cosmetic_id=") + c.sent);
        EXPECT_EQ(requests[1].route, "character/customization");
        EXPECT_EQ(requests[2].route, "character/list");
    }
}

// The customization read is the step that brings the new look to the client, so its failure fails
// the call and the list is not requested.
TEST(OnlineCharacters, EquipFailsOnlyWhenCustomizationReadFails) {
    SignedIn f;
    ASSERT_TRUE(f.client.selectCharacter(5));
    f.service.answer("character/cosmetic_equip", R"({"ok":true})");
    f.service.answer("character/customization", R"({"ok":false,"error":"read_failed"})", 500);
    EXPECT_FALSE(f.client.equipCosmetic("weapon_skin", 4));
    EXPECT_EQ(f.client.lastError, "read_failed");
    EXPECT_TRUE(f.service.requestsFor("character/list").empty());

    SignedIn g;
    ASSERT_TRUE(g.client.selectCharacter(5));
    g.service.answer("character/cosmetic_equip", R"({"ok":true})");
    g.service.answer("character/list", R"({"ok":false,"error":"list_down"})", 500);
    // The list read comes last and its result is ignored, so a failure there still counts as an
    // equipped cosmetic.
    EXPECT_TRUE(g.client.equipCosmetic("weapon_skin", 4));
}

}  // namespace
}  // namespace vn
