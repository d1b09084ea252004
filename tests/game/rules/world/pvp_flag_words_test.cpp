// The capture-the-flag HUD's flag states in its own words, and who a flag event's banner names.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/rules/world/pvp_flag_words.h"

namespace vn {
namespace {

// Every state the session reports, and states the table does not know.
TEST(PvpFlagWords, EveryStateInTheHudsWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"home", "HOME"},
        {"carried", "TAKEN"},
        {"dropped", "DROPPED"},
        {"", "UNKNOWN"},
        {"returning", "RETURNING"},
        {"at_stand", "AT STAND"},
        {"Carried", "CARRIED"},  // only the exact codes have words of their own
        {"HOME", "HOME"},
    };
    for (const auto& [state, words] : cases) EXPECT_EQ(pvpFlagStateWords(state), words) << state;
}

// A flag event's banner says who moved the flag: the player, or another by name and team; an
// event whose actor the match does not know (none, an automatic return) names nobody.
TEST(PvpFlagWords, AFlagEventNamesWhoDidIt) {
    constexpr std::int64_t ME = 77;
    const std::vector<OnlinePvpMatchPlayer> players = {
        {77, "Kit", 1, 0, 0}, {78, "Amy", 1, 0, 0}, {79, "Rex", 2, 0, 0}, {80, "", 2, 0, 0}};
    struct Case {
        const char* kind;
        std::int64_t actor;
        const char* banner;
    } cases[] = {
        {"CAPTURE", 79, "CTF // CAPTURE // Rex // TEAM B"},
        {"CAPTURE", 78, "CTF // CAPTURE // Amy // TEAM A"},
        {"CAPTURE", ME, "CTF // CAPTURE // YOU"},
        {"PICKUP", 79, "CTF // PICKUP // Rex // TEAM B"},
        {"RETURN", 78, "CTF // RETURN // Amy // TEAM A"},
        {"AUTORETURN", 0, "CTF // AUTORETURN"},
        {"CAPTURE", 0, "CTF // CAPTURE"},
        {"CAPTURE", -3, "CTF // CAPTURE"},
        {"CAPTURE", 91, "CTF // CAPTURE"},  // not one of the match's players
        {"CAPTURE", 80, "CTF // CAPTURE"},  // a player with no name
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pvpFlagEventBanner(c.kind, c.actor, ME, players), c.banner) << c.kind << " by " << c.actor;
    }
}

}  // namespace
}  // namespace vn
