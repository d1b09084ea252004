/*
 * Turns flag states and flag events into HUD text. States go through a small table with a
 * spelled-out fallback, and event banners grow from the kind by whatever is known of the actor.
 */
#include "game/rules/world/pvp_flag_words.h"

#include "game/rules/game_state.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace vn {
namespace {

constexpr std::array<std::pair<const char*, const char*>, 3> FLAG_STATE_WORDS{{
    {"home", "HOME"},
    {"carried", "TAKEN"},
    {"dropped", "DROPPED"},
}};

}  // namespace

std::string pvpFlagStateWords(const std::string& state) {
    for (const auto& [code, words] : FLAG_STATE_WORDS) {
        if (state == code) return words;
    }
    if (state.empty()) return FLAG_STATE_UNKNOWN_WORDS;
    std::string shown;
    shown.reserve(state.size());
    for (const char c : state) {
        // std::toupper is undefined for negative values, which a plain char may hold.
        const auto byte = static_cast<unsigned char>(c);
        // An unlisted code such as "at_base" becomes "AT BASE".
        shown += c == '_' ? ' ' : static_cast<char>(std::toupper(byte));
    }
    return shown;
}

std::string pvpFlagEventBanner(const std::string& kind, std::int64_t actorId, std::int64_t ownId,
                               const std::vector<OnlinePvpMatchPlayer>& players) {
    const std::string banner = "CTF // " + kind;
    // Tested before the own id, so an unset actor of 0 cannot match an own id of 0 and read as
    // YOU.
    if (actorId <= 0) return banner;
    if (actorId == ownId) return banner + " // YOU";
    const auto actor = std::find_if(players.begin(), players.end(),
                                    [actorId](const OnlinePvpMatchPlayer& p) { return p.characterId == actorId; });
    if (actor == players.end() || actor->name.empty()) return banner;
    return banner + " // " + actor->name + " // TEAM " + (actor->team == PVP_TEAM_A ? "A" : "B");
}

}  // namespace vn
