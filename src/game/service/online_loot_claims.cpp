#include "game/service/online_loot_claims.h"

#include <cmath>
#include <string>

#include "game/rules/screens/utf8_text.h"
#include "game/rules/items/world_loot.h"

namespace vn {
namespace {

constexpr float GRANTED_BANNER_SECONDS = 1.7f;
constexpr float TAKEN_BANNER_SECONDS = 2.4f;

// The drop is this client's: off the floor and into the pack. A pack that filled up meanwhile
// leaves it at the operative's feet as its own loot, with the pack's refusal on the banner.
void grant(OnlineEnemySyncScene& s, const PendingLootClaim& claim, std::int64_t lootId) {
    for (Pickup& p : s.core.pickups) {
        if (p.serverLootId == lootId) p.active = false;
    }
    if (s.collectLoot && s.collectLoot(claim.item)) {
        setBannerLine(s.core, personalLootText(claim.item) + " // PERSONAL LOOT // EXTRACT TO KEEP", GRANTED_BANNER_SECONDS);
        return;
    }
    spawnWorldLoot(s.core, claim.item, s.core.playerPos, 0.0f);
}

// The partner standing nearest the drop as the session let it go, by what the session last said
// of where each one stands; empty when nobody stood near it.
std::string nearestPartner(const OnlineEnemySyncScene& s, const PendingLootClaim& claim) {
    const std::string* name = nullptr;
    float best = LOOT_TAKER_REACH;
    for (const RemoteOnlineActor& a : s.online.remoteActors) {
        if (onlineSyncRoomIndex(a.roomIndex) != onlineSyncRoomIndex(claim.room)) continue;
        const float d = std::hypot(a.netPos.x - claim.pos.x, a.netPos.y - claim.pos.y);
        if (d > best) continue;
        best = d;
        name = &a.name;
    }
    return name ? upperCaseText(*name) : std::string{};
}

void sayTaken(OnlineEnemySyncScene& s, const PendingLootClaim& claim) {
    const std::string by = claim.likelyTaker.empty() ? "CLAIMED BY A PARTNER" : "TAKEN BY " + claim.likelyTaker;
    setBannerLine(s.core, personalLootText(claim.item) + " // " + by, TAKEN_BANNER_SECONDS);
}

// The session secured this client's claim: the drop is granted here. False while it has not.
bool grantIfSecured(OnlineEnemySyncScene& s, std::int64_t lootId, const PendingLootClaim& claim) {
    if (!s.send.lootSecured || !s.send.lootSecured(lootId)) return false;
    s.online.lootClaimStamps[lootId] = LOOT_CLAIM_SECURED;
    grant(s, claim, lootId);
    return true;
}

}  // namespace

void settlePendingLootClaims(OnlineEnemySyncScene& s, const std::unordered_set<std::int64_t>& listed, bool cleanUpDue) {
    OnlineRuntimeState& online = s.online;
    const int room = onlineSyncRoomIndex(s.room);
    // The session's word is the last: a grant that comes after the drop was said to be a
    // partner's still puts it in the pack, or it would be nobody's at the extraction.
    std::erase_if(online.lootClaimsSaidTaken,
                  [&s](const auto& said) { return grantIfSecured(s, said.first, said.second); });
    for (auto it = online.pendingLootClaims.begin(); it != online.pendingLootClaims.end();) {
        const std::int64_t lootId = it->first;
        PendingLootClaim& claim = it->second;
        if (grantIfSecured(s, lootId, claim)) {
            it = online.pendingLootClaims.erase(it);
            continue;
        }
        // Still listed, the claim goes out again with the others the session still lists. A drop
        // of another room, or while a reconnect's list is not yet trusted, waits for its answer.
        const bool here = onlineSyncRoomIndex(claim.room) == room;
        if (!here || !cleanUpDue || listed.contains(lootId)) {
            if (here && cleanUpDue) claim.gone = false;
            ++it;
            continue;
        }
        if (!claim.gone) {
            claim.gone = true;
            claim.goneSinceMs = s.nowMs;
            claim.likelyTaker = nearestPartner(s, claim);
        }
        if (s.nowMs - claim.goneSinceMs >= LOOT_CLAIM_VERDICT_MS) {
            sayTaken(s, claim);
            online.lootClaimsSaidTaken[it->first] = claim;
            it = online.pendingLootClaims.erase(it);
            continue;
        }
        // Asked again: a grant whose answer was lost on the way is answered once more.
        const auto [stamp, first] = online.lootClaimStamps.try_emplace(it->first, s.nowMs + LOOT_CLAIM_RETRY_MS);
        if (!first && s.nowMs >= stamp->second) {
            if (s.send.claimLoot) s.send.claimLoot(lootId);
            stamp->second = s.nowMs + LOOT_CLAIM_RETRY_MS;
        }
        ++it;
    }
}

}  // namespace vn
