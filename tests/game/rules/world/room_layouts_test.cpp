// Each built room is compared with tests/game/fixtures/room_layouts.txt: the layout chapter's code
// table, maps, floor and overlay lines copied verbatim. The reader below is deliberately separate
// from the game's own layout reader, so the rooms are checked against the text, not themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/rules/world.h"
#include "test_support.h"

namespace vn {
namespace {

using test::readFile;
using test::sourceDir;

// Parses the text fixture into a code table and a list of expected grids, then checks the rooms
// and the arena that World builds against them tile by tile. loadLayoutFixture walks the text
// once, handing floor and overlay lines to their own readers, and fixture() keeps the result for
// the tests that need it. The remaining tests state their expectations in numbers: exits, relay
// terminals, the boss tile, values outside the map, the extraction point and rebuilding over an
// earlier room. Most rooms come from builtRoom, which first fills the grids with junk so that a
// tile the builder skips shows up as a difference.
struct FixtureCode {
    int code = 0;
    bool blocks = false;
    int hits = 0;  // 0 when the table says "-"
    bool light = false;
};

// One expected grid set, 48 x 32 = 1536 tiles in each layer. The arrays start at zero, and that
// zero is the expected value wherever the map has a dot or the overlay line names no tile.
struct FixtureLayout {
    std::string title;  // "Room 2, `SecurityCheck`" or "PvP arena"
    std::array<int, 1536> objects{};
    std::array<int, 1536> hits{};
    std::array<int, 1536> floor{};
    std::array<int, 1536> overlay{};
};

struct LayoutFixture {
    std::map<char, FixtureCode> codes;
    std::vector<FixtureLayout> layouts;  // rooms 0..10, then the arena
};

// Row-major index, the same order expectLayer undoes: (24, 16) gives 16 * 48 + 24 = 792. It checks
// no bounds, so x must be in 0..47 and y in 0..31.
int at(int x, int y) { return y * 48 + x; }

// "Floor: code 87 everywhere except code 88 in x 6..41, y 13..19; ...": main code, then rectangles.
void readFloor(const std::string& line, FixtureLayout& layout) {
    static const std::regex head(R"(^Floor: code (\d+)(.*)$)");
    static const std::regex rect(R"(code (\d+) in x (\d+)\.\.(\d+), y (\d+)\.\.(\d+))");
    std::smatch m;
    if (!std::regex_match(line, m, head)) {
        ADD_FAILURE() << "floor line: " << line;
        return;
    }
    // The main code goes down first because the rectangles are exceptions painted over it; where
    // two rectangles overlap, the later one wins.
    layout.floor.fill(std::stoi(m[1]));
    // The regex iterator and its matches point into this string, so it needs a named copy that
    // outlives the loop.
    const std::string rest = m[2];
    for (std::sregex_iterator it(rest.begin(), rest.end(), rect), end; it != end; ++it) {
        const std::smatch& r = *it;
        // Both ends of a range are included: x 6..41, y 13..19 paints 36 * 7 = 252 tiles.
        for (int y = std::stoi(r[4]); y <= std::stoi(r[5]); ++y) {
            for (int x = std::stoi(r[2]); x <= std::stoi(r[3]); ++x) layout.floor[at(x, y)] = std::stoi(r[1]);
        }
    }
}

// "47 at (10, 6), (18, 6); 92 at (36, 12)."
void readOverlay(const std::string& line, FixtureLayout& layout) {
    if (line.rfind("Overlay: ", 0) != 0) {
        ADD_FAILURE() << "overlay line: " << line;
        return;
    }
    std::string body = line.substr(9);
    if (!body.empty() && body.back() == '.') body.pop_back();
    std::stringstream groups(body);
    std::string group;
    static const std::regex point(R"(\((\d+), (\d+)\))");
    while (std::getline(groups, group, ';')) {
        // stoi stops at the first character that is no digit, so " 92 at (36, 12)" yields 92 and
        // the points are left to the regex.
        const int code = std::stoi(group);  // leading blank is skipped by stoi
        for (std::sregex_iterator it(group.begin(), group.end(), point), end; it != end; ++it) {
            layout.overlay[at(std::stoi((*it)[1]), std::stoi((*it)[2]))] = code;
        }
    }
}

// Fails the calling test on any line it cannot read.
LayoutFixture loadLayoutFixture() {
    LayoutFixture fixture;
    std::stringstream in(readFile(sourceDir() / "tests/game/fixtures/room_layouts.txt"));
    std::string line;
    static const std::regex codeRow(R"(^\| (\d+) \| `(.)` \| (yes|no) \| (\S+) \| (yes|no) \|$)");
    // Stays null until the first title, so map, floor and overlay lines before it are ignored. It
    // is set again after every emplace_back, since growing the vector can move the layouts.
    FixtureLayout* current = nullptr;
    bool inMap = false;
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_match(line, m, codeRow)) {
            FixtureCode code;
            code.code = std::stoi(m[1]);
            code.blocks = m[3] == "yes";
            // The dash has to be tested first, because stoi throws on text without a number.
            code.hits = m[4] == "-" ? 0 : std::stoi(m[4]);
            code.light = m[5] == "yes";
            fixture.codes[m[2].str()[0]] = code;
        } else if (line.size() > 2 && line.front() == '*' && line.back() == '*') {
            fixture.layouts.emplace_back();
            current = &fixture.layouts.back();
            // The size check above keeps size() - 3 from wrapping below zero. "*PvP arena.*" has
            // 12 characters, so 9 are kept from index 1: "PvP arena".
            current->title = line.substr(1, line.size() - 3);  // drop "*" and ".*"
        } else if (line == "```") {
            // The same fence line opens and closes a map, so each one flips the state.
            inMap = !inMap;
        } else if (inMap && current) {
            // A map line starts with a two-digit row number and one separator; its tiles begin at
            // character 3.
            const int y = std::stoi(line.substr(0, 2));
            const int firstX = current->title == "PvP arena" ? 3 : 4;
            for (std::size_t i = 3; i < line.size(); ++i) {
                const char ch = line[i];
                if (ch == '.') continue;
                // The code table must come before the maps in the text, or their characters are
                // still unknown here.
                auto found = fixture.codes.find(ch);
                if (found == fixture.codes.end()) {
                    ADD_FAILURE() << "unknown map character " << ch;
                    continue;
                }
                // Character 3 stands for column firstX, so in a room character 23 is column 4 + 23
                // - 3 = 24.
                const int x = firstX + static_cast<int>(i) - 3;
                current->objects[at(x, y)] = found->second.code;
                current->hits[at(x, y)] = found->second.hits;
            }
        } else if (current && line.rfind("Floor:", 0) == 0) {
            readFloor(line, *current);
        } else if (current && line.rfind("Overlay:", 0) == 0) {
            readOverlay(line, *current);
        }
    }
    return fixture;
}


// ---- tests

const LayoutFixture& fixture() {
    // Loaded on the first call, so a line that cannot be read is reported in whichever test asks
    // first; later calls reuse the same data.
    static const LayoutFixture loaded = loadLayoutFixture();
    return loaded;
}

World builtRoom(int room, int relays = 0, bool boss = false) {
    World w;
    w.floor.fill(200);    // junk the builder must overwrite
    w.overlay.fill(200);
    w.objects.fill(200);
    w.breakableHits.fill(200);
    w.buildWarehouseRoom(static_cast<WarehouseRoom>(room), relays, boss);
    return w;
}

// Compares one layer and names the first few differing tiles.
template <typename Built>
void expectLayer(const Built& built, const std::array<int, 1536>& expected, const char* layer) {
    int reported = 0;
    // Stops after five differences, so a shifted map does not flood the log with up to 1536
    // failures.
    for (int i = 0; i < World::TILES && reported < 5; ++i) {
        if (static_cast<int>(built[i]) != expected[i]) {
            ADD_FAILURE() << layer << " at (" << i % 48 << ", " << i / 48 << "): built " << static_cast<int>(built[i])
                          << ", map " << expected[i];
            ++reported;
        }
    }
}

TEST(RoomLayoutsTest, CodeTableAgreesWithTheObjectKindPredicates) {
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(fixture().codes.empty());
    for (const auto& [ch, code] : fixture().codes) {
        const auto kind = static_cast<ObjectKind>(code.code);
        EXPECT_EQ(blocks(kind), code.blocks) << ch;
        EXPECT_EQ(isDestructibleObject(kind), code.hits > 0) << ch;
        EXPECT_EQ(hasWorldEmissive(kind), code.light) << ch;
    }
}

TEST(RoomLayoutsTest, EveryBuiltGridEqualsItsMapFloorAndOverlay) {
    // Must be an ASSERT: the loop indexes twelve layouts, and a shorter list would be read past
    // its end.
    ASSERT_EQ(fixture().layouts.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const FixtureLayout& expected = fixture().layouts[i];
        SCOPED_TRACE(expected.title);
        World w;
        // Indices 0 to 10 are warehouse rooms and 11 is the arena, which has its own builder and
        // so needs the junk fill repeated here.
        if (i < 11) {
            w = builtRoom(i);
        } else {
            w.floor.fill(200);
            w.overlay.fill(200);
            w.objects.fill(200);
            w.breakableHits.fill(200);
            w.buildPvpArena();
        }
        expectLayer(w.objects, expected.objects, "object");
        expectLayer(w.breakableHits, expected.hits, "hits");
        expectLayer(w.floor, expected.floor, "floor");
        expectLayer(w.overlay, expected.overlay, "overlay");
    }
}

TEST(RoomLayoutsTest, ExitsStandWhereTheRoomGraphNeedsThem) {
    struct Case {
        int room;
        std::vector<std::pair<int, int>> exits;
    };
    const std::pair<int, int> west{4, 16}, east{43, 16};
    const Case cases[] = {
        {0, {east}},         {1, {west, east}}, {2, {west, east}}, {3, {west, east, {24, 28}}},
        {4, {west, east}},   {5, {west, east}}, {6, {west, east}}, {7, {west, east}},
        {8, {{24, 3}}},      {9, {west, east}}, {10, {west}},
    };
    for (const Case& c : cases) {
        // Three relays and a defeated boss, so the exits are checked with the run state at its
        // fullest.
        const World w = builtRoom(c.room, 3, true);
        std::vector<std::pair<int, int>> found;
        for (int y = 0; y < World::HEIGHT; ++y) {
            for (int x = 0; x < World::WIDTH; ++x) {
                if (w.objects[World::index(x, y)] == 49) found.emplace_back(x, y);
            }
        }
        // The scan goes row by row while pairs sort by x first. Room 3 is found as (4, 16), (43,
        // 16), (24, 28), so both lists are sorted before comparing; an extra exit fails as well as
        // a missing one.
        std::sort(found.begin(), found.end());
        std::vector<std::pair<int, int>> expected = c.exits;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected) << "room " << c.room;
    }
}

TEST(RoomLayoutsTest, RelayTerminalLightsOnceEnoughRelaysAreOnline) {
    struct Case {
        WarehouseRoom room;
        int relays;
        int code;
    };
    // The terminal turns from 51 to 52 at one relay in SecurityCheck, two in BioContainment and
    // three in PowerSubstation. More than enough keeps it at 52, and a negative count reads as too
    // few.
    const Case cases[] = {
        {WarehouseRoom::SecurityCheck, 0, 51},   {WarehouseRoom::SecurityCheck, 1, 52},
        {WarehouseRoom::SecurityCheck, 3, 52},   {WarehouseRoom::BioContainment, 1, 51},
        {WarehouseRoom::BioContainment, 2, 52},  {WarehouseRoom::PowerSubstation, 2, 51},
        {WarehouseRoom::PowerSubstation, 3, 52}, {WarehouseRoom::PowerSubstation, -1, 51},
    };
    for (const Case& c : cases) {
        const World w = builtRoom(static_cast<int>(c.room), c.relays);
        EXPECT_EQ(w.objects[World::index(24, 16)], c.code) << static_cast<int>(c.room) << " relays " << c.relays;
        EXPECT_EQ(w.breakableHits[World::index(24, 16)], 0);
    }
}

TEST(RoomLayoutsTest, RunStateChangesOnlyTheTerminalAndTheBossTile) {
    for (int room = 0; room <= 10; ++room) {
        const World base = builtRoom(room, 0, false);
        for (int relays = 0; relays <= 3; ++relays) {
            for (bool boss : {false, true}) {
                const World w = builtRoom(room, relays, boss);
                for (int i = 0; i < World::TILES; ++i) {
                    // Only these tiles may depend on relays or the boss flag: the terminal at (24,
                    // 16) in rooms 2, 5 and 7, and (32, 16) in room 10. All other tiles must equal
                    // the base build in all four layers.
                    const bool terminal = i == World::index(24, 16) && (room == 2 || room == 5 || room == 7);
                    const bool bossTile = i == World::index(32, 16) && room == 10;
                    if (terminal || bossTile) continue;
                    ASSERT_EQ(w.objects[i], base.objects[i]) << room << " tile " << i;
                    ASSERT_EQ(w.breakableHits[i], base.breakableHits[i]) << room << " tile " << i;
                    ASSERT_EQ(w.floor[i], base.floor[i]) << room << " tile " << i;
                    ASSERT_EQ(w.overlay[i], base.overlay[i]) << room << " tile " << i;
                }
            }
        }
    }
}

TEST(RoomLayoutsTest, DefeatedBossAddsABreakableToTheFinalRoom) {
    const int tile = World::index(32, 16);
    // Both relay counts must give the same result, since only the boss flag decides this tile.
    for (int relays : {0, 3}) {
        const World open = builtRoom(10, relays, true);
        EXPECT_EQ(open.objects[tile], 20);
        EXPECT_EQ(open.breakableHits[tile], 2);
        const World sealed = builtRoom(10, relays, false);
        EXPECT_EQ(sealed.objects[tile], 0);
        EXPECT_EQ(sealed.breakableHits[tile], 0);
    }
    // Other rooms ignore the flag at that tile.
    EXPECT_EQ(builtRoom(9, 0, true).objects[tile], builtRoom(9, 0, false).objects[tile]);
}

TEST(RoomLayoutsTest, ValuesOutsideTheMapGiveAnEmptyWalledRoom) {
    // 11 is the first value past the last room; the relays and boss flag passed along must leave
    // no mark either.
    for (int room : {11, 12, 1000, -1}) {
        const World w = builtRoom(room, 3, true);
        for (int y = 0; y < World::HEIGHT; ++y) {
            for (int x = 0; x < World::WIDTH; ++x) {
                const int i = World::index(x, y);
                // The outline of the rectangle x 4..43, y 3..28. Tiles inside and outside it hold
                // no object, yet the floor code is 87 everywhere.
                const bool ring = (x >= 4 && x <= 43 && (y == 3 || y == 28)) || (y >= 3 && y <= 28 && (x == 4 || x == 43));
                ASSERT_EQ(w.objects[i], ring ? 16 : 0) << room << " (" << x << ", " << y << ")";
                ASSERT_EQ(w.floor[i], 87);
                ASSERT_EQ(w.overlay[i], 0);
                ASSERT_EQ(w.breakableHits[i], 0);
            }
        }
        EXPECT_FLOAT_EQ(w.extractionPoint.x, 1168.0f);
    }
}

TEST(RoomLayoutsTest, ExtractionPointOfRoomsAndArena) {
    World w;
    w.buildPvpArena();
    EXPECT_FLOAT_EQ(w.extractionPoint.x, 768.0f);
    EXPECT_FLOAT_EQ(w.extractionPoint.y, 512.0f);
    for (int room = 0; room <= 10; ++room) {
        // The arena puts the point at (768, 512), so a room builder that failed to set its own
        // would leave that behind and fail. With 32-unit tiles, (1168, 528) is the centre of tile
        // (36, 16).
        w.buildPvpArena();
        w.buildWarehouseRoom(static_cast<WarehouseRoom>(room), 0, false);
        EXPECT_FLOAT_EQ(w.extractionPoint.x, 1168.0f) << room;
        EXPECT_FLOAT_EQ(w.extractionPoint.y, 528.0f) << room;
    }
}

TEST(RoomLayoutsTest, RebuildingLeavesNothingOfThePreviousRoom) {
    // Build every room over every other: the result never depends on what was there before.
    for (int first = 0; first <= 11; ++first) {
        World w;
        if (first == 11) {
            w.buildPvpArena();
        } else {
            // Built with relays and the boss flag set, so the tiles that depend on them also hold
            // something the next build has to clear.
            w.buildWarehouseRoom(static_cast<WarehouseRoom>(first), 3, true);
        }
        w.buildWarehouseRoom(WarehouseRoom::ProcessingHall, 0, false);
        // Room 4 is ProcessingHall. This reference is built over junk, so both sides start from
        // different leftovers and must still agree.
        const World fresh = builtRoom(4);
        EXPECT_EQ(w.objects, fresh.objects) << first;
        EXPECT_EQ(w.breakableHits, fresh.breakableHits) << first;
        EXPECT_EQ(w.floor, fresh.floor) << first;
        EXPECT_EQ(w.overlay, fresh.overlay) << first;
    }
}

}  // namespace
}  // namespace vn
