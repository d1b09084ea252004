// The session's answers to this client's claims of personal drops. A drop two operatives stand on
// is claimed by both, and the session grants it to one: the granted claim puts the drop in the
// pack, and the other learns it went to a partner when the session lists it no more without
// having granted it here. Until then the claim stays pending and goes out again, so an answer
// lost on the way costs no drop; a grant that comes even later still puts it in the pack.
#pragma once

#include <cstdint>
#include <unordered_set>

#include "game/service/online_enemy_sync.h"

namespace vn {

// After the session stops listing a drop claimed here without granting it, the claim is asked
// again this long before the drop counts as a partner's.
inline constexpr std::uint64_t LOOT_CLAIM_VERDICT_MS = 3 * LOOT_CLAIM_RETRY_MS;
// A partner this near a drop as it went is the one named as having taken it.
inline constexpr float LOOT_TAKER_REACH = 64.0f;

// Settles every pending claim with what the session sent: granted ones go into the pack, ones it
// dropped for a partner are said to be taken. listed holds the loot ids the session lists for the
// room; cleanUpDue is false while a reconnect's loot list is not yet to be trusted.
void settlePendingLootClaims(OnlineEnemySyncScene& s, const std::unordered_set<std::int64_t>& listed, bool cleanUpDue);

}  // namespace vn
