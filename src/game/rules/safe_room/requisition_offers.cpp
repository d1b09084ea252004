/*
 * Builds the shop's texts for offers and credit packages and answers whether an offer is already
 * owned. The functions keep no state and read only the records passed in. Reward kinds are matched
 * by their exact key strings, so a new kind falls through to the general label, stays out of the
 * price line and counts as not owned until it is added here.
 */
#include "game/rules/safe_room/requisition_offers.h"

#include <algorithm>
#include <array>
#include <climits>

#include "game/rules/screens/utf8_text.h"

namespace vn {
namespace {

struct PricedKind {
    const char* kind;
    const char* words;
};

// The order here is the order of the parts in the price line. Titles and decor are sold without a
// "from" price because they have no row.
constexpr std::array<PricedKind, 3> PRICED_KINDS{{
    {"player_skin", "PLAYER SKINS"},
    {"weapon_skin", "WEAPON SKINS"},
    {"bundle", "COMPLETE BUNDLES"},
}};

bool holds(const std::vector<OnlineOwnedCosmetic>& owned, std::int32_t id) {
    return std::any_of(owned.begin(), owned.end(), [id](const OnlineOwnedCosmetic& c) { return c.id == id; });
}

}  // namespace

std::string creditPackagePrice(const std::string& currency, int priceCents) {
    constexpr int CENTS_PER_UNIT = 100;
    constexpr int CENTS_NEEDING_ZERO = 10;
    // A negative price shows as 0.00; this also keeps the remainder below from going negative.
    const int cents = std::max(0, priceCents);
    const int part = cents % CENTS_PER_UNIT;
    // 499 becomes "4.99". For 1205 the part is 5, so the zero is put in front and the text reads
    // "12.05", not "12.5".
    return currency + " " + std::to_string(cents / CENTS_PER_UNIT) + "." + (part < CENTS_NEEDING_ZERO ? "0" : "") +
           std::to_string(part);
}

std::string creditPackageCredits(const OnlineTcPackage& package) {
    std::string credits = std::to_string(package.credits);
    if (package.bonusCredits > 0) credits += " +" + std::to_string(package.bonusCredits) + " BONUS";
    return credits + " TC";
}

std::string requisitionKindLabel(const std::string& rewardKind) {
    if (rewardKind == "bundle") return "BUNDLE // TITLE + PLAYER + WEAPON";
    if (rewardKind == "player_skin") return "PLAYER SKIN";
    if (rewardKind == "weapon_skin") return "WEAPON SKIN";
    if (rewardKind == "title") return "TITLE";
    if (rewardKind == "decor") return "BASE DECOR";
    // A kind this build has no word for: its key in capitals, with spaces for underscores.
    std::string words = upperCaseText(rewardKind);
    // For example "wall_lamp" reads "WALL LAMP".
    std::replace(words.begin(), words.end(), '_', ' ');
    return words;
}

std::string shopPriceLine(const std::vector<OnlineRequisitionItem>& offers) {
    std::string line;
    for (const PricedKind& priced : PRICED_KINDS) {
        // INT32_MAX stands for "no offer of this kind seen", so such a kind is skipped and leaves
        // no stray separator.
        std::int32_t lowest = INT32_MAX;
        for (const OnlineRequisitionItem& offer : offers) {
            if (offer.rewardKind == priced.kind) lowest = std::min(lowest, offer.priceTc);
        }
        if (lowest == INT32_MAX) continue;
        // The separator goes in front of each part but the first one written, whichever kind that
        // is.
        if (!line.empty()) line += " // ";
        line += std::string(priced.words) + " FROM " + std::to_string(lowest) + " TC";
    }
    return line;
}

bool requisitionOwned(const OnlineRequisitionItem& offer, const OnlineCustomizationState& look,
                      const std::vector<OnlineTitle>& titles) {
    // Ids are looked up only in the list of the offer's own kind, so a weapon skin with the same
    // number does not make a player skin owned.
    if (offer.rewardKind == "player_skin") return holds(look.ownedPlayerSkins, offer.rewardId);
    if (offer.rewardKind == "weapon_skin") return holds(look.ownedWeaponSkins, offer.rewardId);
    if (offer.rewardKind == "title") {
        return std::any_of(titles.begin(), titles.end(), [&](const OnlineTitle& t) { return t.id == offer.rewardId; });
    }
    return false;
}

}  // namespace vn
