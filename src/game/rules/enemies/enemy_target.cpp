/*
 * Settles which operative an enemy goes for and resolves that choice for later readers.
 * chooseTargetOf gathers the candidates, takes the nearest standing one and stores its id on the
 * enemy; enemyTarget turns the id back into a current look and position. As only the id is kept, a
 * partner's place is read fresh from sessionPartners on each call.
 */
#include "game/rules/enemies/enemy_target.h"

#include <algorithm>

namespace vn {
namespace {

const MissionOperative* partnerById(const std::vector<MissionOperative>& partners, std::int64_t id) {
    // The returned pointer leads into the vector, so it must not outlive a change to the list.
    const auto found =
        std::find_if(partners.begin(), partners.end(), [id](const MissionOperative& p) { return p.id == id; });
    return found == partners.end() ? nullptr : &*found;
}

}  // namespace

std::optional<std::size_t> chooseEnemyTarget(Vec2 from, const std::vector<MissionOperative>& operatives) {
    std::optional<std::size_t> best;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < operatives.size(); ++i) {
        if (!operatives[i].standing) continue;
        const float d = length(operatives[i].look.pos - from);
        // The strict comparison keeps the earlier entry when two distances are equal.
        if (!best || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

MissionOperative ownMissionOperative(const GameplayCoreState& core, bool downed) {
    return MissionOperative{OWN_OPERATIVE_ID, localOperative(core), !downed && core.playerHp > 0};
}

void chooseTargetOf(const EnemyScene& s, Enemy& e, bool ownStanding) {
    const std::vector<MissionOperative>& partners = s.online.sessionPartners;
    if (partners.empty()) {
        e.targetOperativeId = ownStanding ? OWN_OPERATIVE_ID : NO_TARGET_OPERATIVE;
        return;
    }
    std::vector<MissionOperative> candidates;
    candidates.reserve(partners.size() + 1);
    // The own operative goes in first and so wins a tie with a partner at the same distance.
    candidates.push_back(ownMissionOperative(s.core, !ownStanding));
    candidates.insert(candidates.end(), partners.begin(), partners.end());
    const std::optional<std::size_t> chosen = chooseEnemyTarget(e.pos, candidates);
    // The index belongs to candidates, which is shifted by one against partners.
    e.targetOperativeId = chosen ? candidates[*chosen].id : NO_TARGET_OPERATIVE;
}

std::optional<WatchedOperative> enemyTarget(const EnemyScene& s, const Enemy& e) {
    if (e.targetOperativeId == NO_TARGET_OPERATIVE) return std::nullopt;
    // An id that matches no listed partner falls through to this game's operative.
    if (e.targetOperativeId != OWN_OPERATIVE_ID) {
        if (const MissionOperative* partner = partnerById(s.online.sessionPartners, e.targetOperativeId)) {
            return partner->look;
        }
    }
    return localOperative(s.core);
}

Vec2 enemyTargetPos(const EnemyScene& s, const Enemy& e) {
    const std::optional<WatchedOperative> target = enemyTarget(s, e);
    return target ? target->pos : s.core.playerPos;
}

bool targetsOwnOperative(const Enemy& e) { return e.targetOperativeId == OWN_OPERATIVE_ID; }

}  // namespace vn
