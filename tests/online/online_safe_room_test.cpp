/*
 * Checks the client's handling of safe rooms: visiting and leaving a room, reading and upgrading
 * the own base, expanding it, and the teleporter routes. Two sets of values run through the tests:
 * the character's own level and scrap, and the base fields, which describe whichever room was read
 * last. Reads of the own base keep both sets in step, while a visit fills the base fields from the
 * owner's room and leaves the character's values alone. A visit also opens a realtime session that
 * a successful leave must end.
 */
#include <gtest/gtest.h>

#include <functional>

#include "online_fixture.h"

namespace vn {
namespace {

using test::OnlineFixture;

// A signed-in client with a chosen character, which the character-scoped requests need before they
// send anything. Level 2 and scrap 300 differ from a new client's 1 and 0, so tests can tell a
// fallback to the own values from a plain default.
struct SafeRoomPlayer : OnlineFixture {
    SafeRoomPlayer() {
        client.token = "tok";
        client.characterId = 5;
        client.safeRoomLevel = 2;
        client.scrap = 300;
    }
    // An open visit of character 9's room with a realtime session.
    void visiting() {
        client.visitInstanceId = 77;
        client.visitOwnerId = 9;
        client.visitOwnerName = "Rex";
        client.visitRoomLevel = 4;
        client.visitIsOwner = false;
        client.visitActive = true;
        client.realtimeTicket = "TK";
        client.realtimeEndpoint = "127.0.0.1:7000";
    }
};

// The state after a visit has ended. The room level goes back to 1, not 0. The realtime ticket and
// endpoint are left to the callers, because they are cleared when an open visit ends but kept when
// none was open.
void expectNoVisit(const OnlineClient& c) {
    EXPECT_EQ(c.visitInstanceId, 0);
    EXPECT_EQ(c.visitOwnerId, 0);
    EXPECT_EQ(c.visitOwnerName, "");
    EXPECT_EQ(c.visitRoomLevel, 1);
    EXPECT_FALSE(c.visitIsOwner);
    EXPECT_FALSE(c.visitActive);
}

// An owner id below 1 stands for the own room: 0 and -1 are both sent as character 5, while 9 is
// sent as it is.
TEST(OnlineSafeRoom, VisitNamesOwnCharacterForOwnerBelowOne) {
    const std::pair<std::int64_t, const char*> cases[] = {{0, "5"}, {-1, "5"}, {9, "9"}};
    for (const auto& [owner, sent] : cases) {
        SafeRoomPlayer f;
        // The answer needs a non-zero instance id, since a visit without one counts as refused.
        f.service.answer("safe_room/visit", R"({"ok":true,"instance_id":3})");
        ASSERT_TRUE(f.client.visitSafeRoom(owner));
        const auto requests = f.service.requestsFor("safe_room/visit");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].body, std::string("character_id=5&owner_character_id=") + sent);
    }
}

TEST(OnlineSafeRoom, VisitReadsRoomLevelsLayoutAndSession) {
    SafeRoomPlayer f;
    // Both presets are missing from the answer but end differently: the expansion level keeps its
    // 2, while extracts drops from 9 to 0.
    f.client.expansionLevel = 2;
    f.client.extracts = 9;
    f.service.answer("safe_room/visit",
                     R"({"ok":true,"instance_id":77,"owner_character_id":9,"owner_name":"Rex","owner_safe_room_level":3,)"
                     R"("is_owner":false,"fabricator_level":2,"med_bay_level":3,"owner_scrap":1500,)"
                     R"("modules":[{"key":"workbench","x":3.5,"y":2,"rotation":90}],)"
                     R"("realtime_ticket":"V-1","realtime_endpoint":"127.0.0.1:7100"})");
    ASSERT_TRUE(f.client.visitSafeRoom(9));
    const OnlineClient& c = f.client;
    EXPECT_EQ(c.visitInstanceId, 77);
    EXPECT_EQ(c.visitOwnerId, 9);
    EXPECT_EQ(c.visitOwnerName, "Rex");
    EXPECT_EQ(c.visitRoomLevel, 3);
    // The answer has no base_level, so the owner's room level 3 fills both the visit's level and
    // the base level.
    EXPECT_EQ(c.baseLevel, 3);
    EXPECT_FALSE(c.visitIsOwner);
    EXPECT_TRUE(c.visitActive);
    // The workbench, power core and teleporter levels are absent from the answer and read as 1.
    EXPECT_EQ(c.workbenchLevel, 1);
    EXPECT_EQ(c.fabricatorLevel, 2);
    EXPECT_EQ(c.powerCoreLevel, 1);
    EXPECT_EQ(c.teleporterLevel, 1);
    EXPECT_EQ(c.medBayLevel, 3);
    EXPECT_EQ(c.expansionLevel, 2);  // absent: kept
    // The owner's scrap goes to the base value only. The character's own 300 is checked at the
    // end, as mixing the two would show the visitor someone else's balance.
    EXPECT_EQ(c.baseScrap, 1500);
    EXPECT_EQ(c.extracts, 0);
    ASSERT_EQ(c.moduleLayout.size(), 1u);
    EXPECT_EQ(c.moduleLayout[0].key, "workbench");
    EXPECT_FLOAT_EQ(c.moduleLayout[0].x, 3.5f);
    EXPECT_EQ(c.moduleLayout[0].rotation, 90);
    EXPECT_EQ(c.realtimeTicket, "V-1");
    EXPECT_EQ(c.realtimeEndpoint, "127.0.0.1:7100");
    // A visit describes someone's room; the own character's values stay.
    EXPECT_EQ(c.safeRoomLevel, 2);
    EXPECT_EQ(c.scrap, 300);
}

// Follows the order in which the room level is chosen: base_level 4 wins over an owner level of 3,
// the owner level is used when base_level is absent, and with neither the level is 1. Scrap falls
// back to the character's 300 when owner_scrap is absent, but an owner_scrap of 0 that was sent is
// kept as 0.
TEST(OnlineSafeRoom, VisitRoomLevelFallbacks) {
    struct Case {
        const char* answer;
        std::int32_t level;
        std::int32_t scrap;
    } cases[] = {
        {R"({"ok":true,"instance_id":1,"base_level":4,"owner_safe_room_level":3})", 4, 300},
        {R"({"ok":true,"instance_id":1,"owner_safe_room_level":3})", 3, 300},
        {R"({"ok":true,"instance_id":1,"expansion_level":1,"owner_scrap":0})", 1, 0},
    };
    for (const Case& c : cases) {
        SafeRoomPlayer f;
        // A leftover level of 6 that no case expects, so a level carried over from the room before
        // would be noticed.
        f.client.baseLevel = 6;
        f.client.moduleLayout = {OnlineModulePlacement{"fabricator", 1, 1, 0}};
        f.service.answer("safe_room/visit", c.answer);
        ASSERT_TRUE(f.client.visitSafeRoom(9)) << c.answer;
        EXPECT_EQ(f.client.visitRoomLevel, c.level) << c.answer;
        EXPECT_EQ(f.client.baseLevel, c.level) << c.answer;
        EXPECT_EQ(f.client.baseScrap, c.scrap) << c.answer;
        EXPECT_EQ(f.client.moduleLayout.size(), 1u);  // no "modules": layout kept
    }
}

// An accepted answer with instance id 0 is rejected only after its fields have been read. The
// owner name and the ticket are therefore already overwritten when the call returns false, and
// callers must go by visitActive, not by the other visit fields.
TEST(OnlineSafeRoom, VisitWithoutInstanceIsRefusedButKeepsWhatWasRead) {
    SafeRoomPlayer f;
    f.service.answer("safe_room/visit",
                     R"({"ok":true,"instance_id":0,"owner_character_id":9,"owner_name":"Rex","realtime_ticket":"X"})");
    EXPECT_FALSE(f.client.visitSafeRoom(9));
    EXPECT_EQ(f.client.lastError, "invalid_safe_room_response");
    EXPECT_FALSE(f.client.visitActive);
    EXPECT_EQ(f.client.visitOwnerName, "Rex");
    EXPECT_EQ(f.client.realtimeTicket, "X");
}

// Here the service itself refuses, so nothing of the answer is read and the visit that was already
// open, with its ticket, carries on.
TEST(OnlineSafeRoom, FailedVisitChangesNothing) {
    SafeRoomPlayer f;
    f.visiting();
    f.service.answer("safe_room/visit", R"({"ok":false,"error":"visit_denied"})", 403);
    EXPECT_FALSE(f.client.visitSafeRoom(12));
    EXPECT_EQ(f.client.lastError, "visit_denied");
    EXPECT_EQ(f.client.visitInstanceId, 77);
    EXPECT_EQ(f.client.visitOwnerName, "Rex");
    EXPECT_EQ(f.client.realtimeTicket, "TK");
}

TEST(OnlineSafeRoom, LeaveWithoutVisitSendsNothingAndKeepsTicket) {
    SafeRoomPlayer f;
    f.visiting();
    // visitActive alone decides whether there is a visit to leave. The instance id is still 77
    // here, and yet no request goes out.
    f.client.visitActive = false;  // a refused visit left its values behind
    ASSERT_TRUE(f.client.leaveSafeRoom());
    EXPECT_EQ(f.service.requestCount(), 0u);
    expectNoVisit(f.client);
    // The ticket stays because no open visit was ended.
    EXPECT_EQ(f.client.realtimeTicket, "TK");
    EXPECT_EQ(f.client.realtimeEndpoint, "127.0.0.1:7000");
}

TEST(OnlineSafeRoom, LeaveOpenVisitNamesInstanceAndEndsSession) {
    SafeRoomPlayer f;
    f.visiting();
    f.service.answer("safe_room/leave", R"({"ok":true})");
    ASSERT_TRUE(f.client.leaveSafeRoom());
    const auto requests = f.service.requestsFor("safe_room/leave");
    ASSERT_EQ(requests.size(), 1u);
    // The leave names the instance being left, so the id must still be set when the form is built
    // and may be cleared only afterwards.
    EXPECT_EQ(requests[0].body, "character_id=5&instance_id=77");
    expectNoVisit(f.client);
    EXPECT_EQ(f.client.realtimeTicket, "");
    EXPECT_EQ(f.client.realtimeEndpoint, "");

    // When the service refuses the leave, the visit stays open with its instance id and ticket, so
    // a second attempt can still name instance 77.
    SafeRoomPlayer g;
    g.visiting();
    g.service.answer("safe_room/leave", R"({"ok":false,"error":"leave_failed"})", 500);
    EXPECT_FALSE(g.client.leaveSafeRoom());
    EXPECT_EQ(g.client.lastError, "leave_failed");
    EXPECT_TRUE(g.client.visitActive);
    EXPECT_EQ(g.client.visitInstanceId, 77);
    EXPECT_EQ(g.client.realtimeTicket, "TK");
}

// Reading the own base fills each level with the answer's value or a default, and then copies base
// level and scrap to the character.
TEST(OnlineSafeRoom, BaseStateReadsModulesAndUpdatesCharacter) {
    struct Case {
        const char* answer;
        std::int32_t base, workbench, fabricator, powerCore, teleporter, medBay, expansion, scrap, extracts;
    } cases[] = {
        {R"({"ok":true,"base_level":4,"workbench_level":3,"fabricator_level":2,"power_core_level":5,)"
         R"("teleporter_level":2,"med_bay_level":4,"expansion_level":2,"scrap":820,"extracts":17})",
         4, 3, 2, 5, 2, 4, 2, 820, 17},
        // Absent keys: the own level and scrap, 0 expansion even over an expanded room.
        {R"({"ok":true})", 2, 1, 0, 1, 1, 1, 0, 300, 0},
    };
    for (const Case& c : cases) {
        SafeRoomPlayer f;
        // These presets make a default distinguishable from a kept value: the empty answer must
        // bring the expansion from 3, the fabricator from 4 and extracts from 9 down to 0. A
        // visit, by contrast, keeps the expansion level when the key is absent.
        f.client.expansionLevel = 3;
        f.client.fabricatorLevel = 4;
        f.client.extracts = 9;
        f.service.answer("safe_room/state", c.answer);
        ASSERT_TRUE(f.client.refreshBaseState()) << c.answer;
        EXPECT_EQ(f.client.baseLevel, c.base);
        EXPECT_EQ(f.client.workbenchLevel, c.workbench);
        EXPECT_EQ(f.client.fabricatorLevel, c.fabricator);
        EXPECT_EQ(f.client.powerCoreLevel, c.powerCore);
        EXPECT_EQ(f.client.teleporterLevel, c.teleporter);
        EXPECT_EQ(f.client.medBayLevel, c.medBay);
        EXPECT_EQ(f.client.expansionLevel, c.expansion);
        EXPECT_EQ(f.client.baseScrap, c.scrap);
        EXPECT_EQ(f.client.extracts, c.extracts);
        // Unlike after a visit, the character's own level and scrap follow the base, because this
        // room is the character's.
        EXPECT_EQ(f.client.safeRoomLevel, c.base);
        EXPECT_EQ(f.client.scrap, c.scrap);
        EXPECT_EQ(f.service.requestsFor("safe_room/state")[0].params(), "character_id=5");
    }
}

// The module number is limited to 0 through 5 before it is sent: 9 goes out as 5 and -2 as 0,
// while 0, 3 and 5 are unchanged.
TEST(OnlineSafeRoom, UpgradeClampsModuleAndLeavesExpansion) {
    const std::pair<int, const char*> cases[] = {{9, "5"}, {-2, "0"}, {3, "3"}, {0, "0"}, {5, "5"}};
    for (const auto& [module, sent] : cases) {
        SafeRoomPlayer f;
        // The answer below says "expansion_level":0, and the client must still hold 2 afterwards:
        // an upgrade does not take the expansion level from its answer.
        f.client.expansionLevel = 2;
        f.service.answer("safe_room/upgrade",
                         R"({"ok":true,"base_level":3,"power_core_level":2,"expansion_level":0,"scrap":100})");
        ASSERT_TRUE(f.client.upgradeBaseModule(module));
        EXPECT_EQ(f.service.requestsFor("safe_room/upgrade")[0].body, std::string("character_id=5&module=") + sent);
        EXPECT_EQ(f.client.baseLevel, 3);
        EXPECT_EQ(f.client.powerCoreLevel, 2);
        EXPECT_EQ(f.client.expansionLevel, 2);
        EXPECT_EQ(f.client.safeRoomLevel, 3);
        EXPECT_EQ(f.client.scrap, 100);
        EXPECT_EQ(f.client.baseScrap, 100);
    }
    SafeRoomPlayer f;
    f.service.answer("safe_room/upgrade", R"({"ok":false,"error":"not_enough_scrap","required":500,"scrap":300})", 400);
    EXPECT_FALSE(f.client.upgradeBaseModule(1));
    // The error code is turned into a readable message with the missing amount worked out: 500
    // required minus 300 held gives 200. The character's scrap stays at 300.
    EXPECT_EQ(f.client.lastError, "NEED 200 MORE SCRAP // COST 500 // HAVE 300");
    EXPECT_EQ(f.client.scrap, 300);
}

// An expansion overwrites only what the answer contains. The first answer sets level 2 and scrap
// 40, and the second, empty one must leave both in place.
TEST(OnlineSafeRoom, ExpandKeepsValuesTheAnswerLeavesOut) {
    SafeRoomPlayer f;
    f.client.expansionLevel = 1;
    f.client.baseScrap = 250;
    f.service.answerOnce("safe_room/expand", R"({"ok":true,"expansion_level":2,"scrap":40})");
    f.service.answerOnce("safe_room/expand", R"({"ok":true})");
    ASSERT_TRUE(f.client.expandSafeRoom());
    EXPECT_EQ(f.client.expansionLevel, 2);
    EXPECT_EQ(f.client.baseScrap, 40);
    EXPECT_EQ(f.client.scrap, 40);
    // Pulls the two scrap values apart. The next answer has no scrap, so the base value 40 is kept
    // and copied over the 999, which shows that the base value is the fallback and not the
    // character's.
    f.client.scrap = 999;
    ASSERT_TRUE(f.client.expandSafeRoom());
    EXPECT_EQ(f.client.expansionLevel, 2);
    EXPECT_EQ(f.client.baseScrap, 40);
    EXPECT_EQ(f.client.scrap, 40);
    EXPECT_EQ(f.service.requestsFor("safe_room/expand")[0].body, "character_id=5");
}

// Covers the route list and the unlock, which posts its key and then reads the list again.
TEST(OnlineSafeRoom, TeleporterRoutesAndUnlock) {
    SafeRoomPlayer f;
    f.service.answer("safe_room/teleporter_routes",
                     R"({"ok":true,"routes":[{"key":"lunar_outpost","name":"Lunar Outpost","teleporter_level":2,)"
                     R"("base_level":3,"scrap_cost":400,"unlocked":true,"available":true},{"key":"derelict_ship"}],)"
                     R"("scrap":650})");
    f.service.answer("safe_room/teleporter_unlock", R"({"ok":true,"scrap":250})");
    ASSERT_TRUE(f.client.refreshTeleporterRoutes());
    ASSERT_EQ(f.client.teleporterRoutes.size(), 2u);
    const OnlineTeleporterRoute& lunar = f.client.teleporterRoutes[0];
    EXPECT_EQ(lunar.key, "lunar_outpost");
    EXPECT_EQ(lunar.name, "Lunar Outpost");
    EXPECT_EQ(lunar.teleporterLevel, 2);
    EXPECT_EQ(lunar.baseLevel, 3);
    EXPECT_EQ(lunar.scrapCost, 400);
    EXPECT_TRUE(lunar.unlocked);
    EXPECT_TRUE(lunar.available);
    // This route has nothing but a key. Its levels default to 1, its cost to 0 and its flags to
    // false, with nothing carried over from the complete route before it.
    const OnlineTeleporterRoute& ship = f.client.teleporterRoutes[1];
    EXPECT_EQ(ship.teleporterLevel, 1);
    EXPECT_EQ(ship.baseLevel, 1);
    EXPECT_EQ(ship.scrapCost, 0);
    EXPECT_FALSE(ship.unlocked);
    EXPECT_FALSE(ship.available);
    EXPECT_EQ(f.client.scrap, 650);
    EXPECT_EQ(f.client.baseScrap, 650);

    // The key holds a space and an ampersand on purpose: without encoding, the ampersand would end
    // the route_key value and start another form field.
    ASSERT_TRUE(f.client.unlockTeleporterRoute("undercity vault&1"));
    const auto requests = f.service.requests();
    // The three requests are the first list read, the unlock and the list read that follows it.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].route, "safe_room/teleporter_unlock");
    EXPECT_EQ(requests[1].body, "character_id=5&route_key=undercity%20vault%261");
    EXPECT_EQ(requests[2].route, "safe_room/teleporter_routes");
    EXPECT_EQ(requests[2].params(), "character_id=5");
    EXPECT_EQ(f.client.scrap, 650);  // the route read comes last

    // Unlock accepted, route read failed: false with the read's reason, scrap already taken.
    SafeRoomPlayer g;
    g.service.answer("safe_room/teleporter_unlock", R"({"ok":true,"scrap":250})");
    g.service.answer("safe_room/teleporter_routes", R"({"ok":false,"error":"routes_down"})", 500);
    // Two placeholder routes show that a failed list read keeps the old list instead of emptying
    // it.
    g.client.teleporterRoutes.resize(2);
    EXPECT_FALSE(g.client.unlockTeleporterRoute("lunar_outpost"));
    EXPECT_EQ(g.client.lastError, "routes_down");
    EXPECT_EQ(g.client.scrap, 250);
    EXPECT_EQ(g.client.baseScrap, 250);
    EXPECT_EQ(g.client.teleporterRoutes.size(), 2u);
}

// These calls check for a character before sending, and the marker scrap of 10 shows that a
// refused call leaves the state as it was.
TEST(OnlineSafeRoom, CharacterScopedRequestsRefuseWithoutCharacter) {
    const std::pair<const char*, std::function<bool(OnlineClient&)>> cases[] = {
        {"state", [](OnlineClient& c) { return c.refreshBaseState(); }},
        {"upgrade", [](OnlineClient& c) { return c.upgradeBaseModule(1); }},
        {"routes", [](OnlineClient& c) { return c.refreshTeleporterRoutes(); }},
        {"unlock", [](OnlineClient& c) { return c.unlockTeleporterRoute("lunar_outpost"); }},
    };
    for (const auto& [name, call] : cases) {
        OnlineFixture f;
        f.client.token = "tok";
        f.client.scrap = 10;
        EXPECT_FALSE(call(f.client)) << name;
        EXPECT_EQ(f.client.lastError, "character_required") << name;
        EXPECT_EQ(f.client.scrap, 10);
        EXPECT_EQ(f.service.requestCount(), 0u) << name;
    }
}

}  // namespace
}  // namespace vn
