/*
 * Exercises the client's safe-room editing against a scripted service: tile colours, decor with
 * its stock, and module positions. A test fills the client's public lists, scripts an answer for a
 * path, calls a client method, then compares the sent parameters and the lists left behind. Tile
 * painting is split into a local edit and a separate batch save, while decor and module calls send
 * first and edit the lists after a good answer. A module move also reads the layout back and stays
 * pending for a while, so time comes from one shared variable that the fixture resets.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "online_fixture.h"

namespace vn {
namespace {

using test::OnlineFixture;

// The clock the client reads for pending module moves; each test sets it.
std::int64_t fakeNowMs = 0;
// A plain function, because the client is given its address and calls it whenever it needs the
// time. It reads the shared variable on every call, so a test can move time forward between two
// client calls.
std::int64_t fakeClock() { return fakeNowMs; }

// Ready-to-use player: token set, character 5, fake clock installed. The constructor also puts the
// shared clock back to 1000, so a test that moved it cannot affect the next one, and expected
// deadlines can be written as fixed numbers.
struct ClockedPlayer : OnlineFixture {
    ClockedPlayer() {
        client.token = "tok";
        client.characterId = 5;
        client.monotonicMs = &fakeClock;
        fakeNowMs = 1000;
    }
};

OnlineTileColor tile(std::int32_t x, std::int32_t y, std::int32_t color) { return OnlineTileColor{x, y, color}; }

// Compares by position, so the order of the tiles is part of what is checked. The size check must
// come first because the loop indexes both vectors. Its ASSERT returns from this helper only; the
// calling test carries on after a mismatch.
void expectTiles(const std::vector<OnlineTileColor>& actual, const std::vector<OnlineTileColor>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].x, expected[i].x) << i;
        EXPECT_EQ(actual[i].y, expected[i].y) << i;
        EXPECT_EQ(actual[i].color, expected[i].color) << i;
    }
}

// The rows that take paint are 1 to 9 and the first column is 1. The last column fits 18 + 8 *
// level, with the level held between 0 and 3: level 1 gives 26, level 3 gives 42, level 5 still
// gives 42, and level -2 behaves as 0 and gives 18.
TEST(OnlineLayout, LocalPaintAreaWidensWithExpansion) {
    struct Case {
        std::int32_t expansion;
        int x;
        int y;
        bool painted;
    } cases[] = {
        {0, 18, 9, true}, {0, 19, 1, false}, {0, 1, 1, true},  {0, 0, 1, false},  {0, 5, 0, false},
        {0, 5, 10, false}, {1, 26, 3, true}, {1, 27, 3, false}, {3, 42, 9, true},  {3, 43, 9, false},
        {5, 42, 1, true},  {5, 43, 1, false}, {-2, 18, 1, true}, {-2, 19, 1, false},
    };
    // A new player for each case starts with no tiles, so a list size of 1 or 0 tells directly
    // whether this one paint was accepted.
    for (const Case& c : cases) {
        ClockedPlayer f;
        f.client.expansionLevel = c.expansion;
        f.client.applyLocalSafeRoomTileColor(c.x, c.y, 4);
        EXPECT_EQ(f.client.tileColors.size(), c.painted ? 1u : 0u)
            << "expansion " << c.expansion << " x " << c.x << " y " << c.y;
        // Painting is a local edit only; the service hears of it when a batch is saved.
        EXPECT_EQ(f.service.requestCount(), 0u);
    }
}

// A tile position appears once in the list. Painting it again changes the entry where it stands, a
// colour below 1 takes the entry out, and a colour above 11 is stored as 11.
TEST(OnlineLayout, LocalPaintReplacesRemovesAndCapsColour) {
    ClockedPlayer f;
    OnlineClient& c = f.client;
    // Above the highest colour, so the tile is expected with 11 and not 14.
    c.applyLocalSafeRoomTileColor(3, 4, 14);
    c.applyLocalSafeRoomTileColor(5, 1, 2);
    c.applyLocalSafeRoomTileColor(6, 6, 11);
    expectTiles(c.tileColors, {tile(3, 4, 11), tile(5, 1, 2), tile(6, 6, 11)});
    c.applyLocalSafeRoomTileColor(5, 1, 7);  // in place, not appended
    expectTiles(c.tileColors, {tile(3, 4, 11), tile(5, 1, 7), tile(6, 6, 11)});
    c.applyLocalSafeRoomTileColor(3, 4, 0);  // removal keeps the others' order
    expectTiles(c.tileColors, {tile(5, 1, 7), tile(6, 6, 11)});
    // A negative colour removes the tile just as 0 does; it is not stored as a clamped 0.
    c.applyLocalSafeRoomTileColor(6, 6, -5);
    c.applyLocalSafeRoomTileColor(9, 9, -1);  // nothing there: nothing happens
    expectTiles(c.tileColors, {tile(5, 1, 7)});
}

// The batch is sent as "x,y,colour" entries joined by semicolons, in the order given. Colours are
// held to 0..11, so -3 goes out as 0 and 14 as 11. Colour 0 is sent and not dropped, since it is
// how a cleared tile reaches the service.
TEST(OnlineLayout, BatchWritesKeptTilesWithClampedColours) {
    struct Case {
        std::vector<OnlineTileColor> tiles;
        const char* list;
    } cases[] = {
        {{tile(3, 4, 7), tile(5, 1, 0)}, "3,4,7;5,1,0"},
        {{tile(2, 2, -3)}, "2,2,0"},
        {{tile(2, 2, 14)}, "2,2,11"},
        // Skipped: row 0 and 10, column 0 and 43; the widest expanded column 42 is sent.
        {{tile(1, 0, 3), tile(42, 9, 1), tile(0, 5, 3), tile(19, 5, 2), tile(43, 5, 3), tile(7, 10, 3)},
         "42,9,1;19,5,2"},
    };
    // No case sets an expansion level, yet columns 19 and 42 are sent: the batch checks against
    // the widest room, not the room's current width as local painting does.
    for (const Case& c : cases) {
        ClockedPlayer f;
        // A tile that is in none of the batches. It would vanish if the client took over the empty
        // "tiles" array of the answer, and gain neighbours if the batch were merged in.
        f.client.tileColors = {tile(1, 1, 1)};
        f.service.answer("safe_room/tile_color_batch", R"({"ok":true,"tiles":[]})");
        ASSERT_TRUE(f.client.saveSafeRoomTileColorBatch(c.tiles)) << c.list;
        const auto requests = f.service.requestsFor("safe_room/tile_color_batch");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].body, std::string("character_id=5&tiles=") + c.list);
        expectTiles(f.client.tileColors, {tile(1, 1, 1)});  // the batch never edits the local list
    }
}

// An empty batch and a batch whose tiles all fall outside the room are treated alike: there is
// nothing to save, which counts as success.
TEST(OnlineLayout, BatchWithNothingToSendSucceedsWithoutRequest) {
    const std::vector<OnlineTileColor> batches[] = {
        {},
        {tile(4, 10, 3), tile(7, 10, 1)},
        {tile(0, 3, 3)},
    };
    for (const auto& batch : batches) {
        ClockedPlayer f;
        // An old error is planted because the call must clear it even when it returns without
        // talking to the service. Otherwise a caller would read a stale reason after a success.
        f.client.lastError = "old";
        EXPECT_TRUE(f.client.saveSafeRoomTileColorBatch(batch));
        EXPECT_EQ(f.client.lastError, "");
        EXPECT_EQ(f.service.requestCount(), 0u);
    }
}

TEST(OnlineLayout, BatchFailuresLeaveReason) {
    // The plain fixture has no character id. The call is refused before anything is sent, and the
    // reason is the client's own.
    OnlineFixture none;
    none.client.token = "tok";
    EXPECT_FALSE(none.client.saveSafeRoomTileColorBatch({tile(1, 1, 1)}));
    EXPECT_EQ(none.client.lastError, "character_required");
    EXPECT_EQ(none.service.requestCount(), 0u);

    ClockedPlayer f;
    // Here the request does go out. The reason is taken from the "error" field of the body, even
    // though the status is 400.
    f.service.answer("safe_room/tile_color_batch", R"({"ok":false,"error":"tiles_rejected"})", 400);
    EXPECT_FALSE(f.client.saveSafeRoomTileColorBatch({tile(1, 1, 1)}));
    EXPECT_EQ(f.client.lastError, "tiles_rejected");
}

// A painted tile as the game paints it: shown at once, then saved in a batch with its colour clamped.
TEST(OnlineLayout, APaintedTileEditsLocallyThenSavesClampedTile) {
    const std::pair<int, const char*> cases[] = {{14, "3,4,11"}, {-3, "3,4,0"}, {6, "3,4,6"}};
    for (const auto& [color, sent] : cases) {
        ClockedPlayer f;
        f.client.tileColors = {tile(3, 4, 2)};
        f.service.answer("safe_room/tile_color_batch", R"({"ok":true})");
        // Both calls get the raw colour and each limits it by itself. With 14 the list holds 11
        // and the batch sends 11; with -3 the tile leaves the list and the batch sends 0.
        f.client.applyLocalSafeRoomTileColor(3, 4, color);
        ASSERT_TRUE(f.client.saveSafeRoomTileColorBatch({tile(3, 4, color)}));
        EXPECT_EQ(f.service.requestsFor("safe_room/tile_color_batch")[0].body,
                  std::string("character_id=5&tiles=") + sent);
        // The list was seeded with this tile, so an empty list proves that it was removed and not
        // merely left unpainted.
        if (color < 1) {
            EXPECT_TRUE(f.client.tileColors.empty());
        } else {
            expectTiles(f.client.tileColors, {tile(3, 4, std::min(color, 11))});
        }
    }
}

// The request carries rotation and colour exactly as the caller gave them, while the stored
// placement has the rotation brought into 0..359 and the colour into 0..11. Anyone changing one
// side has to keep the other as it is.
TEST(OnlineLayout, PlacingDecorStoresNormalisedCopyAndSendsValuesUnchanged) {
    ClockedPlayer f;
    // Decor 4 is listed twice to show that only its first entry pays for the placement. Decor 7
    // starts at 0 to show that placing it still succeeds and the count does not turn negative.
    f.client.decorStock = {OnlineDecorStock{4, "Lamp", 2, 1}, OnlineDecorStock{7, "Crate", 0, 0},
                           OnlineDecorStock{4, "Lamp again", 5, 1}};
    f.service.answer("safe_room/decor_place", R"({"ok":true,"placement_id":501,"name":"Crate"})");
    ASSERT_TRUE(f.client.placeSafeRoomDecor(4, 3.5f, -0.25f, -90, 14));
    ASSERT_TRUE(f.client.placeSafeRoomDecor(7, 10.0f, 2.0f, 720, -2));
    const auto requests = f.service.requestsFor("safe_room/decor_place");
    ASSERT_EQ(requests.size(), 2u);
    // Coordinates are written with two decimals, so 3.5 becomes 3.50 and 10 becomes 10.00.
    EXPECT_EQ(requests[0].body, "character_id=5&decor_id=4&x=3.50&y=-0.25&rotation=-90&color=14");
    EXPECT_EQ(requests[1].body, "character_id=5&decor_id=7&x=10.00&y=2.00&rotation=720&color=-2");

    ASSERT_EQ(f.client.decorPlacements.size(), 2u);
    const OnlineDecorPlacement& lamp = f.client.decorPlacements[0];
    EXPECT_EQ(lamp.id, 501);
    EXPECT_EQ(lamp.decorId, 4);
    EXPECT_FLOAT_EQ(lamp.x, 3.5f);
    EXPECT_FLOAT_EQ(lamp.y, -0.25f);
    // One full turn is added: -90 + 360 = 270.
    EXPECT_EQ(lamp.rotation, 270);
    EXPECT_EQ(lamp.color, 11);
    EXPECT_EQ(lamp.name, "Crate");  // the name is the service's word
    // 720 is two full turns, which leaves 0. The colour -2 is raised to 0.
    EXPECT_EQ(f.client.decorPlacements[1].rotation, 0);
    EXPECT_EQ(f.client.decorPlacements[1].color, 0);
    // Only the first stock entry of the decor is lowered, never below 0.
    EXPECT_EQ(f.client.decorStock[0].quantity, 1);
    EXPECT_EQ(f.client.decorStock[1].quantity, 0);
    EXPECT_EQ(f.client.decorStock[2].quantity, 5);
}

// A negative colour means "leave it alone": the field is missing from the request and the stored
// colour stays. Zero and above count as given and are sent.
TEST(OnlineLayout, MovingDecorSendsColourOnlyWhenGiven) {
    ClockedPlayer f;
    OnlineDecorPlacement placed;
    placed.id = 501;
    placed.decorId = 4;
    placed.color = 3;
    f.client.decorPlacements = {placed};
    // The answer holds a position and rotation that differ from the requested ones, so a client
    // that read them would fail the checks below.
    f.service.answer("safe_room/decor_move", R"({"ok":true,"x":99,"rotation":5})");

    // The rotation is stored as 450 - 360 = 90, while the request still says 450.
    ASSERT_TRUE(f.client.moveSafeRoomDecor(501, 6.0f, 7.5f, 450, -1));
    EXPECT_FLOAT_EQ(f.client.decorPlacements[0].x, 6.0f);  // the answer is not read
    EXPECT_FLOAT_EQ(f.client.decorPlacements[0].y, 7.5f);
    EXPECT_EQ(f.client.decorPlacements[0].rotation, 90);
    EXPECT_EQ(f.client.decorPlacements[0].color, 3);

    // Two turns are needed here: -450 + 720 = 270. Adding a single turn would leave -90.
    ASSERT_TRUE(f.client.moveSafeRoomDecor(501, 1.0f, 1.0f, -450, 13));
    EXPECT_EQ(f.client.decorPlacements[0].rotation, 270);
    EXPECT_EQ(f.client.decorPlacements[0].color, 13);  // stored unchanged, not clamped

    // No local placement has this id. The move is still sent and its success returned, but the
    // local list must stay untouched.
    ASSERT_TRUE(f.client.moveSafeRoomDecor(999, 2.0f, 2.0f, 0, 0));
    EXPECT_FLOAT_EQ(f.client.decorPlacements[0].x, 1.0f);

    const auto requests = f.service.requestsFor("safe_room/decor_move");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].body, "character_id=5&placement_id=501&x=6.00&y=7.50&rotation=450");
    EXPECT_EQ(requests[1].body, "character_id=5&placement_id=501&x=1.00&y=1.00&rotation=-450&color=13");
    EXPECT_EQ(requests[2].body, "character_id=5&placement_id=999&x=2.00&y=2.00&rotation=0&color=0");
}

// Removal goes by placement id, while stock is counted by decor id. Placements 1 and 3 share decor
// 4, so taking out 1 must leave 3 in place and raise the single stock entry for decor 4.
TEST(OnlineLayout, RemovingDecorReturnsItToStock) {
    ClockedPlayer f;
    OnlineDecorPlacement a;
    a.id = 1;
    a.decorId = 4;
    a.name = "Lamp";
    OnlineDecorPlacement b = a;
    b.id = 2;
    b.decorId = 9;
    b.name = "Banner";
    OnlineDecorPlacement c = a;
    c.id = 3;
    f.client.decorPlacements = {a, b, c};
    f.client.decorStock = {OnlineDecorStock{4, "Lamp", 1, 2}};
    f.service.answer("safe_room/decor_remove", R"({"ok":true})");

    // The new entry takes its decor id and name from the placement. Its quantity starts at 1 and
    // its rarity at 0.
    ASSERT_TRUE(f.client.removeSafeRoomDecor(2));  // not in stock: a new entry
    ASSERT_EQ(f.client.decorStock.size(), 2u);
    EXPECT_EQ(f.client.decorStock[1].decorId, 9);
    EXPECT_EQ(f.client.decorStock[1].name, "Banner");
    EXPECT_EQ(f.client.decorStock[1].quantity, 1);
    EXPECT_EQ(f.client.decorStock[1].rarity, 0);
    ASSERT_EQ(f.client.decorPlacements.size(), 2u);
    EXPECT_EQ(f.client.decorPlacements[0].id, 1);
    EXPECT_EQ(f.client.decorPlacements[1].id, 3);

    // Only the count changes, from 1 to 2; the known rarity of 2 must survive.
    ASSERT_TRUE(f.client.removeSafeRoomDecor(1));  // in stock: one more
    EXPECT_EQ(f.client.decorStock[0].quantity, 2);
    EXPECT_EQ(f.client.decorStock[0].rarity, 2);
    ASSERT_EQ(f.client.decorPlacements.size(), 1u);

    ASSERT_TRUE(f.client.removeSafeRoomDecor(77));  // unknown: nothing changes
    EXPECT_EQ(f.client.decorStock.size(), 2u);
    EXPECT_EQ(f.client.decorPlacements.size(), 1u);
    EXPECT_EQ(f.service.requestsFor("safe_room/decor_remove")[0].body, "character_id=5&placement_id=2");

    // From here on the same path answers with a failure. Placement 3 has to stay, because the
    // local lists may change only after the service has agreed.
    f.service.answer("safe_room/decor_remove", R"({"ok":false,"error":"gone"})", 400);
    EXPECT_FALSE(f.client.removeSafeRoomDecor(3));
    EXPECT_EQ(f.client.decorPlacements.size(), 1u);
}

// A "modules" array replaces the whole layout, even when it is empty. An answer without the array
// says nothing about the layout and leaves it as it was.
TEST(OnlineLayout, ModuleLayoutTakeOver) {
    ClockedPlayer f;
    const OnlineModulePlacement old{"workbench", 1.0f, 1.0f, 0};
    f.client.moduleLayout = {old};

    f.client.applySafeRoomModuleLayoutResponse(R"({"ok":true,"instance_id":4})");
    ASSERT_EQ(f.client.moduleLayout.size(), 1u);

    // Five objects give two modules. The one with an empty key and the one with no key are
    // skipped, and the second "fabricator" loses to the first. Fields absent from "med_bay" become
    // 0.
    f.client.applySafeRoomModuleLayoutResponse(
        R"({"modules":[{"key":"fabricator","x":4.5,"y":2,"rotation":180},{"key":"","x":9},{"x":8},)"
        R"({"key":"fabricator","x":7},{"key":"med_bay"}]})");
    ASSERT_EQ(f.client.moduleLayout.size(), 2u);
    EXPECT_EQ(f.client.moduleLayout[0].key, "fabricator");
    EXPECT_FLOAT_EQ(f.client.moduleLayout[0].x, 4.5f);
    EXPECT_FLOAT_EQ(f.client.moduleLayout[0].y, 2.0f);
    EXPECT_EQ(f.client.moduleLayout[0].rotation, 180);
    EXPECT_EQ(f.client.moduleLayout[1].key, "med_bay");
    EXPECT_FLOAT_EQ(f.client.moduleLayout[1].x, 0.0f);
    EXPECT_EQ(f.client.moduleLayout[1].rotation, 0);

    f.client.applySafeRoomModuleLayoutResponse(R"({"modules":[]})");
    EXPECT_TRUE(f.client.moduleLayout.empty());
}

// Move "med bay" to (3.5, -0.25) at 270 degrees; the service confirms and stores what it says.
TEST(OnlineLayout, ModuleMoveVerifiesReadBackWithinTolerance) {
    // The read-back is compared with the confirmed position. On either axis a difference of 0.01
    // passes, as 3.51 against 3.5 does, while 0.02 fails. Rotation has to match, and an object
    // without "x" is a mismatch. If no object has the key, the error is "missing" instead.
    struct Case {
        const char* readBack;
        bool ok;
        const char* error;
    } cases[] = {
        {R"({"ok":true,"modules":[{"key":"med bay","x":3.51,"y":-0.25,"rotation":270}]})", true, ""},
        {R"({"ok":true,"modules":[{"key":"med bay","x":3.5,"y":-0.26,"rotation":270}]})", true, ""},
        {R"({"ok":true,"modules":[{"key":"med bay","x":3.52,"y":-0.25,"rotation":270}]})", false,
         "module_persistence_verify_mismatch"},
        {R"({"ok":true,"modules":[{"key":"med bay","x":3.5,"y":-0.25,"rotation":90}]})", false,
         "module_persistence_verify_mismatch"},
        {R"({"ok":true,"modules":[{"key":"med bay","y":-0.25,"rotation":270}]})", false,
         "module_persistence_verify_mismatch"},
        // The first object with the key decides.
        {R"({"ok":true,"modules":[{"key":"med bay","x":0,"y":0,"rotation":0},{"key":"med bay","x":3.5,"y":-0.25,)"
         R"("rotation":270}]})",
         false, "module_persistence_verify_mismatch"},
        {R"({"ok":true,"modules":[{"key":"workbench","x":3.5,"y":-0.25,"rotation":270}]})", false,
         "module_persistence_verify_missing"},
        {R"({"ok":true})", false, "module_persistence_verify_missing"},
    };
    for (const Case& c : cases) {
        ClockedPlayer f;
        // The module starts away from its target, at (9, 9), and second in the list, so the checks
        // show that it was changed in place and that the list kept its length and order.
        f.client.moduleLayout = {OnlineModulePlacement{"workbench", 1, 1, 0}, OnlineModulePlacement{"med bay", 9, 9, 0}};
        f.service.answer("safe_room/module_move", R"({"ok":true})");
        f.service.answer("safe_room/customization", c.readBack);
        // The rotation is passed as -90 but the matching answers say 270, so the comparison has to
        // use the normalised angle.
        EXPECT_EQ(f.client.moveSafeRoomModule("med bay", 3.5f, -0.25f, -90), c.ok) << c.readBack;
        EXPECT_EQ(f.client.lastError, c.error) << c.readBack;
        // The confirmed position stands whatever the read-back says.
        ASSERT_EQ(f.client.moduleLayout.size(), 2u);
        EXPECT_FLOAT_EQ(f.client.moduleLayout[1].x, 3.5f);
        EXPECT_FLOAT_EQ(f.client.moduleLayout[1].y, -0.25f);
        EXPECT_EQ(f.client.moduleLayout[1].rotation, 270);
        // The move stays pending even after a matching read-back, so later layout reads are still
        // overlaid with it.
        ASSERT_EQ(f.client.pendingModuleMoves.size(), 1u);
        EXPECT_EQ(f.client.pendingModuleMoves[0].key, "med bay");
        // The clock stands at 1000 and a move stays pending for 6000 ms: 1000 + 6000 = 7000.
        EXPECT_EQ(f.client.pendingModuleMovesUntil, 7000);
        const auto requests = f.service.requests();
        // One call makes two requests in a fixed order: the move first, then the customization
        // read that checks it.
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].body, "character_id=5&module_key=med%20bay&x=3.50&y=-0.25&rotation=-90");
        EXPECT_EQ(requests[1].method, "GET");
        // No visited owner is set, so the player's own character is read as the owner.
        EXPECT_EQ(requests[1].params(), "character_id=5&owner_character_id=5");
    }
}

TEST(OnlineLayout, ModuleMoveTakesServiceConfirmationAndVisitedOwner) {
    ClockedPlayer f;
    f.client.visitOwnerId = 9;
    // An earlier pending move of another module must survive; the new one is added behind it.
    f.client.pendingModuleMoves = {OnlineModulePlacement{"workbench", 1, 1, 0}};
    // The answer corrects x from 3.5 to 4 and the rotation from 90 to 180, and gives no y, so the
    // requested 2.0 is kept. The read-back is checked against these corrected values; against the
    // requested ones it would fail.
    f.service.answer("safe_room/module_move", R"({"ok":true,"x":4,"rotation":180})");
    f.service.answer("safe_room/customization",
                     R"({"ok":true,"modules":[{"key":"teleporter","x":4.0,"y":2.0,"rotation":180}]})");
    EXPECT_TRUE(f.client.moveSafeRoomModule("teleporter", 3.5f, 2.0f, 90));
    EXPECT_EQ(f.service.requestsFor("safe_room/customization")[0].params(), "character_id=5&owner_character_id=9");
    ASSERT_EQ(f.client.moduleLayout.size(), 1u);  // appended: the layout had no such module
    EXPECT_FLOAT_EQ(f.client.moduleLayout[0].x, 4.0f);
    EXPECT_EQ(f.client.moduleLayout[0].rotation, 180);
    ASSERT_EQ(f.client.pendingModuleMoves.size(), 2u);
    EXPECT_EQ(f.client.pendingModuleMoves[1].key, "teleporter");

    // A failed read-back is reported with its own reason; a failed move changes nothing.
    ClockedPlayer g;
    // The answer holds no position at all, so the requested one is stored. That happens before the
    // read-back, which is why one module is in the layout despite the failure.
    g.service.answer("safe_room/module_move", R"({"ok":true})");
    g.service.answer("safe_room/customization", R"({"ok":false,"error":"read_down"})", 500);
    EXPECT_FALSE(g.client.moveSafeRoomModule("teleporter", 1, 1, 0));
    EXPECT_EQ(g.client.lastError, "read_down");
    EXPECT_EQ(g.client.moduleLayout.size(), 1u);

    ClockedPlayer h;
    h.service.answer("safe_room/module_move", R"({"ok":false,"error":"blocked"})", 400);
    EXPECT_FALSE(h.client.moveSafeRoomModule("teleporter", 1, 1, 0));
    EXPECT_EQ(h.client.lastError, "blocked");
    EXPECT_TRUE(h.client.moduleLayout.empty());
    EXPECT_TRUE(h.client.pendingModuleMoves.empty());
    // A refused move starts no pending period and asks for no read-back.
    EXPECT_EQ(h.client.pendingModuleMovesUntil, 0);
    EXPECT_TRUE(h.service.requestsFor("safe_room/customization").empty());
}

// While a move is pending, a layout read from the service is overlaid with it, so an answer that
// does not yet show the move cannot make the module jump back. The limit itself is outside: a move
// at 1000 still wins at 6999 but no longer at 7000.
TEST(OnlineLayout, PendingMoveWinsOverServerLayoutForSixSeconds) {
    const char* serverLayout =
        R"({"ok":true,"modules":[{"key":"workbench","x":1,"y":1,"rotation":0},{"key":"fabricator","x":2,"y":2}]})";
    struct Case {
        std::int64_t readAt;  // milliseconds after the move
        bool laidOver;
    } cases[] = {{0, true}, {5999, true}, {6000, false}, {9000, false}};
    for (const Case& c : cases) {
        ClockedPlayer f;
        fakeNowMs = 1000;
        f.service.answer("safe_room/module_move", R"({"ok":true})");
        f.service.answer("safe_room/customization", serverLayout);
        f.client.moveSafeRoomModule("workbench", 6.0f, 3.0f, 90);  // read-back mismatch: still pending
        // The result is ignored as well, because the scripted layout has no "med_bay". A failed
        // check still leaves the move pending, which the test relies on.
        f.client.moveSafeRoomModule("med_bay", 8.0f, 4.0f, 0);
        fakeNowMs = 1000 + c.readAt;
        ASSERT_TRUE(f.client.refreshSafeRoomCustomization(0));
        const auto& layout = f.client.moduleLayout;
        if (c.laidOver) {
            // The service sends two modules. The pending "workbench" replaces its entry, and the
            // pending "med_bay", unknown to the service, is appended as the third.
            ASSERT_EQ(layout.size(), 3u) << c.readAt;
            EXPECT_EQ(layout[0].key, "workbench");
            EXPECT_FLOAT_EQ(layout[0].x, 6.0f);
            EXPECT_EQ(layout[0].rotation, 90);
            EXPECT_FLOAT_EQ(layout[1].x, 2.0f);
            EXPECT_EQ(layout[2].key, "med_bay");
            EXPECT_EQ(f.client.pendingModuleMoves.size(), 2u);
        } else {
            ASSERT_EQ(layout.size(), 2u) << c.readAt;
            EXPECT_FLOAT_EQ(layout[0].x, 1.0f);
            EXPECT_EQ(layout[0].rotation, 0);
            // The first read after the limit drops the pending list, and the service's layout is
            // taken as it is.
            EXPECT_TRUE(f.client.pendingModuleMoves.empty());
        }
    }
}

// Values from the service are stored as sent: column 60, row 12, colour 14 and rotation -90 all
// lie outside what local edits would keep. Lists missing from the answer are emptied, but a
// missing "modules" or "expansion_level" keeps the old value.
TEST(OnlineLayout, CustomizationReadReplacesListsAsTheyCome) {
    ClockedPlayer f;
    f.client.expansionLevel = 2;
    f.client.tileColors = {tile(1, 1, 1)};
    f.client.moduleLayout = {OnlineModulePlacement{"workbench", 1, 1, 0}};
    // Two single-use answers are queued; the first refresh takes the full one and the second the
    // bare one.
    f.service.answerOnce("safe_room/customization",
                         R"({"ok":true,"tiles":[{"x":60,"y":12,"color":14},{"x":2}],)"
                         R"("inventory":[{"decor_id":4,"name":"Lamp","quantity":3,"rarity":2},{"decor_id":5}],)"
                         R"("decor":[{"id":501,"decor_id":4,"x":3.5,"y":-0.25,"rotation":-90,"color":12,"name":"Lamp"},)"
                         R"({"id":502}],"expansion_level":3})");
    f.service.answerOnce("safe_room/customization", R"({"ok":true})");
    ASSERT_TRUE(f.client.refreshSafeRoomCustomization(9));
    expectTiles(f.client.tileColors, {tile(60, 12, 14), tile(2, 0, 0)});
    ASSERT_EQ(f.client.decorStock.size(), 2u);
    EXPECT_EQ(f.client.decorStock[0].decorId, 4);
    EXPECT_EQ(f.client.decorStock[0].name, "Lamp");
    EXPECT_EQ(f.client.decorStock[0].quantity, 3);
    EXPECT_EQ(f.client.decorStock[0].rarity, 2);
    EXPECT_EQ(f.client.decorStock[1].quantity, 0);
    ASSERT_EQ(f.client.decorPlacements.size(), 2u);
    const OnlineDecorPlacement& lamp = f.client.decorPlacements[0];
    EXPECT_EQ(lamp.id, 501);
    EXPECT_EQ(lamp.decorId, 4);
    EXPECT_FLOAT_EQ(lamp.x, 3.5f);
    EXPECT_FLOAT_EQ(lamp.y, -0.25f);
    EXPECT_EQ(lamp.rotation, -90);
    EXPECT_EQ(lamp.color, 12);
    EXPECT_EQ(lamp.name, "Lamp");
    EXPECT_EQ(f.client.decorPlacements[1].decorId, 0);
    EXPECT_EQ(f.client.moduleLayout.size(), 1u);  // no "modules": kept
    EXPECT_EQ(f.client.expansionLevel, 3);

    ASSERT_TRUE(f.client.refreshSafeRoomCustomization(9));  // empty answer: lists emptied, level kept
    EXPECT_TRUE(f.client.tileColors.empty());
    EXPECT_TRUE(f.client.decorStock.empty());
    EXPECT_TRUE(f.client.decorPlacements.empty());
    EXPECT_EQ(f.client.expansionLevel, 3);

    // A failed read must not empty the lists, although its body lacks them just like the bare
    // answer above.
    f.service.answer("safe_room/customization", R"({"ok":false,"error":"down"})", 500);
    f.client.tileColors = {tile(1, 1, 1)};
    EXPECT_FALSE(f.client.refreshSafeRoomCustomization(9));
    EXPECT_EQ(f.client.tileColors.size(), 1u);
}

// The owner is picked in three steps: the argument if it is above 0, else the visited owner if
// there is one, else the player's own character. With 9 and 4 the argument wins, with 0 and 4 the
// visited owner, and -1 counts as not given.
TEST(OnlineLayout, CustomizationReadPicksOwner) {
    struct Case {
        std::int64_t argument;
        std::int64_t visitOwner;
        const char* sent;
    } cases[] = {{9, 4, "9"}, {0, 4, "4"}, {-1, 0, "5"}, {0, 0, "5"}};
    for (const Case& c : cases) {
        ClockedPlayer f;
        f.client.visitOwnerId = c.visitOwner;
        f.service.answer("safe_room/customization", R"({"ok":true})");
        ASSERT_TRUE(f.client.refreshSafeRoomCustomization(c.argument));
        EXPECT_EQ(f.service.requestsFor("safe_room/customization")[0].params(),
                  std::string("character_id=5&owner_character_id=") + c.sent);
    }
    // Naming an owner does not replace having a character: the read is refused locally.
    OnlineFixture none;
    none.client.token = "tok";
    EXPECT_FALSE(none.client.refreshSafeRoomCustomization(9));
    EXPECT_EQ(none.client.lastError, "character_required");
    EXPECT_EQ(none.service.requestCount(), 0u);
}

}  // namespace
}  // namespace vn
