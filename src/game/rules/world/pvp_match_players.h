// The rows of the arena scoreboard while a match runs. The service's status names the players
// and their counts when the match is found; from then on each elimination the session reports
// is counted here, so the rows keep up with the fight without a status read during the match.
#pragma once

#include <cstdint>
#include <vector>

#include "core/online_records.h"

namespace vn {

// One elimination: the victim's deaths and the killer's kills rise by one. An id of 0 or below
// (no killer: the arena itself) and an id no row holds are passed over.
void countPvpElimination(std::vector<OnlinePvpMatchPlayer>& players, std::int64_t victimId, std::int64_t killerId);

}  // namespace vn
