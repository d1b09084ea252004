// The capture-the-flag HUD's flag states in its own words.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/rules/pvp_flag_words.h"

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

}  // namespace
}  // namespace vn
