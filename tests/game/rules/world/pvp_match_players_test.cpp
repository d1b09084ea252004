// The arena scoreboard's rows during a match: the eliminations counted on them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/rules/world/pvp_match_players.h"

namespace vn {
namespace {

// Runs countPvpElimination over a small fixed table and compares kills and deaths with totals
// worked out by hand. The table-driven cases each start from a fresh threePlayers(), so no count
// leaks into the next, while the later tests repeat the call on one table and try an empty one.
constexpr std::int64_t KIT = 77, REX = 79, WREN = 81, STRANGER = 500;

std::vector<OnlinePvpMatchPlayer> threePlayers() {
    return {{KIT, "KIT", 1, 2, 1}, {REX, "REX", 2, 0, 3}, {WREN, "WREN", 2, 4, 0}};
}

TEST(PvpScoreboard, AnEliminationCountsForTheKillerAndTheVictim) {
    struct Case {
        const char* name;
        std::int64_t victim, killer;
        // kills and deaths of KIT, REX, WREN afterwards
        std::array<int, 3> kills, deaths;
    };
    // The two sides count independently: an unknown killer still leaves the victim a death, and an
    // unknown victim still leaves the killer a kill. A death by one's own hand adds no kill, so
    // WREN stays at 4.
    const Case cases[] = {
        {"KIT eliminates REX", REX, KIT, {3, 0, 4}, {1, 4, 0}},
        {"REX eliminates KIT", KIT, REX, {2, 1, 4}, {2, 3, 0}},
        {"the arena eliminates WREN: no killer", WREN, 0, {2, 0, 4}, {1, 3, 1}},
        {"a killer id below zero", WREN, -3, {2, 0, 4}, {1, 3, 1}},
        {"WREN falls by her own hand", WREN, WREN, {2, 0, 4}, {1, 3, 1}},
        {"a killer no row names", REX, STRANGER, {2, 0, 4}, {1, 4, 0}},
        {"a victim no row names", STRANGER, KIT, {3, 0, 4}, {1, 3, 0}},
        {"no victim named", 0, KIT, {3, 0, 4}, {1, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<OnlinePvpMatchPlayer> rows = threePlayers();
        countPvpElimination(rows, c.victim, c.killer);
        ASSERT_EQ(rows.size(), 3u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].kills, c.kills[i]) << rows[i].name;
            EXPECT_EQ(rows[i].deaths, c.deaths[i]) << rows[i].name;
            EXPECT_EQ(rows[i].name, threePlayers()[i].name);
            EXPECT_EQ(rows[i].team, threePlayers()[i].team);
        }
    }
}

TEST(PvpScoreboard, EliminationsAddUpOverAMatch) {
    std::vector<OnlinePvpMatchPlayer> rows = threePlayers();
    // KIT starts with 1 death, so six more make 7; the single kill in return takes REX from 3
    // deaths to 4.
    for (int i = 0; i < 6; ++i) countPvpElimination(rows, KIT, REX);
    countPvpElimination(rows, REX, KIT);
    EXPECT_EQ(rows[0].kills, 3);
    EXPECT_EQ(rows[0].deaths, 7);
    EXPECT_EQ(rows[1].kills, 6);
    EXPECT_EQ(rows[1].deaths, 4);
}

TEST(PvpScoreboard, NoRowsNothingCounted) {
    std::vector<OnlinePvpMatchPlayer> rows;
    countPvpElimination(rows, KIT, REX);
    EXPECT_TRUE(rows.empty());
}

}  // namespace
}  // namespace vn
