// What the shop tells the player about its offers: the prices line over the catalogue, read from
// the offers themselves, and whether the player already owns what an offer grants, so that
// neither the line nor the buy button promises what is not so.
#pragma once

#include <string>
#include <vector>

#include "core/online_records.h"

namespace vn {

// "PLAYER SKINS FROM n TC // WEAPON SKINS FROM n TC // COMPLETE BUNDLES FROM n TC", each part
// with the lowest price of that kind and only for a kind on offer; empty when none is.
std::string shopPriceLine(const std::vector<OnlineRequisitionItem>& offers);

// Offer kind as the shop shows it: known kinds get their label, others their key in capitals.
std::string requisitionKindLabel(const std::string& rewardKind);

// A credit package's price: currency, whole units and two-digit cents ("EUR 4.99").
std::string creditPackagePrice(const std::string& currency, int priceCents);
// A credit package's credits, with its bonus: "1200 +100 BONUS TC".
std::string creditPackageCredits(const OnlineTcPackage& package);

// A skin or a title the player holds; a bundle or decor is never owned here (the service decides).
bool requisitionOwned(const OnlineRequisitionItem& offer, const OnlineCustomizationState& look,
                      const std::vector<OnlineTitle>& titles);

}  // namespace vn
